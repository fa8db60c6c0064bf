/*
 * Tests the conversions between UTF-8 and code page 936: round trips of Chinese and mixed text,
 * lengths counted in code page 936 bytes, prefixes cut only between characters, '?' or U+FFFD for
 * anything that cannot be carried, and UTF-16 conversion.
 */
#include "platform/Codepage.h"

#include <gtest/gtest.h>

TEST(Codepage, RoundTripsChineseThroughCodePage936)
{
    const std::string text = "柱式桥墩 C30 “承台” ×";
    const std::string bytes = Utf8ToCp936("柱式桥墩");
    EXPECT_EQ(bytes, std::string("\xD6\xF9\xCA\xBD\xC7\xC5\xB6\xD5"));
    EXPECT_EQ(Cp936ToUtf8(bytes), "柱式桥墩");
    EXPECT_EQ(Cp936ToUtf8(Utf8ToCp936(text)), text);
}

TEST(Codepage, WidthsAreCodePage936Bytes)
{
    struct Case {
        std::string text;
        size_t bytes;
    } cases[] = {{"", 0}, {"abc", 3}, {"桥墩", 4}, {"C30混凝土", 9}};
    for (const auto& c : cases)
        EXPECT_EQ(Cp936Length(c.text), c.bytes) << c.text;
}

TEST(Codepage, PrefixNeverSplitsACharacter)
{
    // Cp936Prefix keeps at most n bytes without splitting a character. With 3 bytes, "ab" fits but
    // the two-byte 桥 does not, and a limit of 1 before a two-byte character gives an empty string.
    EXPECT_EQ(Cp936Prefix("ab桥墩", 3), "ab");
    EXPECT_EQ(Cp936Prefix("ab桥墩", 4), "ab桥");
    EXPECT_EQ(Cp936Prefix("ab桥墩", 100), "ab桥墩");
    EXPECT_EQ(Cp936Prefix("桥", 1), "");
}

TEST(Codepage, UnmappableAndInvalidInputIsReplaced)
{
    EXPECT_EQ(Utf8ToCp936("a\xF0\x9F\x98\x80" "b"), "a?b");   // an emoji has no code page 936 form
    EXPECT_EQ(Utf8ToCp936("m²"), "m?");                       // books write superscripts with a caret
    EXPECT_EQ(Utf8ToCp936("a\xFF" "b"), "a?b");                // not UTF-8 at all
    EXPECT_EQ(Utf8ToCp936("a\xE6\x9F" "b"), "a?b");            // a cut UTF-8 sequence
    EXPECT_EQ(Cp936ToUtf8(std::string("a\xD6", 2)), "a\xEF\xBF\xBD");  // a cut double-byte character
}

TEST(Codepage, Utf16Conversions)
{
    EXPECT_EQ(Utf8ToUtf16("m²桥"), std::u16string(u"m\u00B2\u6865"));
    EXPECT_EQ(Utf16ToUtf8(u"m\u00B2\u6865"), "m²桥");
    // A lone high surrogate has no UTF-8 form, so it becomes U+FFFD (EF BF BD).
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}
