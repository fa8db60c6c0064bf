/*
 * Checks the bytes CUnicodeTextFile leaves on disk. Written opens a file in a fresh temporary
 * folder, writes one string, closes the file and reads it back. Utf16Le builds the expected bytes,
 * mark included, so each caret case is compared as hex dumps. Further tests cover an empty file,
 * the superscript map on its own, and an open into a folder that does not exist.
 */
#include "output/UnicodeTextFile.h"

#include <gtest/gtest.h>

#include "testsupport/TestSupport.h"

using testsupport::Hex;
using testsupport::ReadFileBytes;
using testsupport::TempDir;

namespace {

std::vector<uint8_t> Utf16Le(std::initializer_list<char16_t> units)
{
    // Every expected file starts with FF FE, so an empty list gives the empty-file result.
    std::vector<uint8_t> out {0xFF, 0xFE};
    for (char16_t u : units) {
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

std::vector<uint8_t> Written(const std::string& text)
{
    TempDir dir;
    CUnicodeTextFile f;
    EXPECT_TRUE(f.Open(dir.File("t.txt")));
    f.WriteString(text);
    // The file is closed before it is read back, so the read sees everything written.
    f.Close();
    return ReadFileBytes(dir.File("t.txt"));
}

}  // namespace

TEST(UnicodeTextFile, NewFileHoldsOnlyTheByteOrderMark)
{
    TempDir dir;
    CUnicodeTextFile f;
    ASSERT_TRUE(f.Open(dir.File("empty.txt")));
    f.Close();
    EXPECT_EQ(Hex(ReadFileBytes(dir.File("empty.txt"))), "FF FE");
    std::string line = "x";
    // ReadString is called after Close and must still return false.
    EXPECT_FALSE(f.ReadString(line));
}

TEST(UnicodeTextFile, CaretNotation)
{
    // Cases include "^^^2" (a plain caret, then ²), "桥^桥" (a caret before a three-byte character
    // is dropped and the character kept) and "\r\n 𝛼", whose four-byte character becomes the
    // surrogate pair D835 DEFC.
    struct Case {
        const char* text;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"A^2^^B", Utf16Le({u'A', 0x00B2, u'^', u'B'})},
        {"m^2", Utf16Le({u'm', 0x00B2})},
        {"a^^b", Utf16Le({u'a', u'^', u'b'})},
        {"a^x", Utf16Le({u'a', u'x'})},
        {"end^", Utf16Le({u'e', u'n', u'd'})},
        {"^0^1^3^4^9", Utf16Le({0x2070, 0x00B9, 0x00B3, 0x2074, 0x2079})},
        {"^^^2", Utf16Le({u'^', 0x00B2})},
        {"1.0×10^-^5", Utf16Le({u'1', u'.', u'0', 0x00D7, u'1', u'0', 0x207B, 0x2075})},
        {"a-b^-", Utf16Le({u'a', u'-', u'b', 0x207B})},
        {"桥^桥", Utf16Le({0x6865, 0x6865})},
        {"\r\n 𝛼", Utf16Le({u'\r', u'\n', u' ', 0xD835, 0xDEFC})},
        {"", Utf16Le({})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(Written(c.text)), Hex(c.bytes)) << c.text;
}

TEST(UnicodeTextFile, SuperscriptMap)
{
    // Index d holds the unit for digit d: 1, 2 and 3 sit at 00B9, 00B2 and 00B3, and the others in
    // 2070 to 2079.
    const char16_t expected[] = {0x2070, 0x00B9, 0x00B2, 0x00B3, 0x2074, 0x2075, 0x2076, 0x2077, 0x2078, 0x2079};
    for (int d = 0; d < 10; ++d)
        EXPECT_EQ(CUnicodeTextFile::SuperscriptOf(static_cast<char>('0' + d)), expected[d]) << d;
    EXPECT_EQ(CUnicodeTextFile::SuperscriptOf('-'), 0x207B);
    EXPECT_EQ(CUnicodeTextFile::SuperscriptOf('^'), u'^');
    EXPECT_EQ(CUnicodeTextFile::SuperscriptOf('a'), 0);
    // '\0' is the byte WriteString passes after a trailing caret.
    EXPECT_EQ(CUnicodeTextFile::SuperscriptOf('\0'), 0);
}

TEST(UnicodeTextFile, OpenFailureIsReported)
{
    TempDir dir;
    CUnicodeTextFile f;
    // Starting from none shows that Open filled in the cause.
    CFileException e(CFileException::none, "");
    EXPECT_FALSE(f.Open(dir.File("no/such/folder/t.txt"), &e));
    EXPECT_NE(e.m_cause, CFileException::none);
    // After a failed Open the object reports that it is not open.
    EXPECT_FALSE(f.IsOpen());
}
