/*
 * Google Test checks of the text helpers. They cover parsing with clamping, number formatting,
 * path parts with both separators and Chinese names, splitting with and without empty parts, and
 * padding and cutting measured in code-page-936 bytes.
 */
#include "model/util/Text.h"

#include <gtest/gtest.h>

#include "platform/Codepage.h"

TEST(Text, Parsing)
{
    // Leading blanks are skipped and trailing letters ignored; "x1" has no leading number, so it
    // gives 0.
    EXPECT_EQ(StrToInt("  42abc"), 42);
    EXPECT_EQ(StrToInt("-7"), -7);
    EXPECT_EQ(StrToInt("x1"), 0);
    EXPECT_EQ(StrToInt("99999999999"), INT32_MAX);  // clamped, not undefined
    // The exponent is read and the trailing "m" ignored.
    EXPECT_DOUBLE_EQ(StrToDouble(" 1.5e3m"), 1500.0);
    EXPECT_DOUBLE_EQ(StrToDouble("abc"), 0.0);
    // The first of two equal entries is found, and the comparison is case-sensitive.
    EXPECT_EQ(FindString("b", {"a", "b", "b"}), 1);
    EXPECT_EQ(FindString("B", {"a", "b"}), -1);
}

TEST(Text, NumberFormatting)
{
    struct Trim {
        double x;
        const char* text;
    } trims[] = {{1.5, "1.5"}, {2.0, "2"}, {0.0, "0"}, {10.0, "10"}, {-0.25, "-0.25"}, {100.0100, "100.01"}};
    // 100.0100 prints as "100.010000" and keeps "100.01".
    for (const auto& c : trims)
        EXPECT_EQ(FormatTrimmed(c.x), c.text) << c.x;

    struct Fixed {
        double x;
        int n;
        const char* text;
    } fixed[] = {
        {2.5, 3, "2.500"},   {-1.26, 1, "-1.3"}, {-1.25, 1, "-1.3"},  {1.25, 1, "1.3"},
        {2.5, 0, "2.5"},     {3.0, 2, "3.00"},   {-0.04, 1, "0.0"},   {123456789.126, 2, "123456789.13"},
        {0.1, 8, "0.10000000"}, {5e9, 2, "5000000000.00"},
    };
    // -0.04 rounds to zero and prints without a sign. 0.1 with eight decimals gets two zeros
    // beyond the six that "%f" gives. 5e9 is a value beyond the int range.
    for (const auto& c : fixed)
        EXPECT_EQ(FormatFixed(c.x, c.n), c.text) << c.x << " with " << c.n;
}

TEST(Text, PathParts)
{
    struct Case {
        const char* path;
        const char* dir;
        const char* ext;
        const char* title;
    } cases[] = {
        {"C:\\a\\b.txt", "C:\\a\\", ".txt", "b"},
        {"C:\\x.y\\name", "C:\\x.y\\", "", ""},
        {"/home/u/桥梁/b_1#墩.prp", "/home/u/桥梁/", ".prp", "b_1#墩"},
        {"/home/u.v/name", "/home/u.v/", "", ""},
        {"plain", "", "", "plain"},
        {"", "", "", ""},
    };
    // In "C:\x.y\name" and "/home/u.v/name" the only point lies in a folder, so the extension and
    // title are empty. Chinese file names are split at their ASCII separators only.
    for (const auto& c : cases) {
        EXPECT_EQ(GetPathDir(c.path), c.dir) << c.path;
        EXPECT_EQ(GetPathExt(c.path), c.ext) << c.path;
        EXPECT_EQ(GetPathTitle(c.path), c.title) << c.path;
    }
}

TEST(Text, Splitting)
{
    struct Case {
        const char* text;
        const char* delimiter;
        bool skipEmpty;
        std::vector<std::string> parts;
    } cases[] = {
        {"1,2,,3", ",", true, {"1", "2", "3"}},
        {"1,2,,3", ",", false, {"1", "2", "", "3"}},
        {"1,2,", ",", true, {"1", "2"}},
        {"1,2,", ",", false, {"1", "2"}},
        {"  a b  ", " ", true, {"a", "b"}},
        {"", ",", false, {}},
        {"abc", "", false, {"abc"}},
        {"桥墩,台", ",", false, {"桥墩", "台"}},
    };
    for (const auto& c : cases) {
        // parts starts with "old" to show that the call clears it. "1,2," gives two parts even
        // without skipEmpty.
        std::vector<std::string> parts {"old"};
        EXPECT_EQ(SplitString(c.text, c.delimiter, parts, c.skipEmpty), static_cast<int>(c.parts.size())) << c.text;
        EXPECT_EQ(parts, c.parts) << c.text;
    }
    std::vector<std::string> parts;
    // The empty piece between ";;" is dropped with skipEmpty. "1\t2 3;" already ends with a
    // delimiter, so nothing is appended.
    EXPECT_EQ(SplitStringAny("1,2;;3", ",;", parts, true), 3);
    EXPECT_EQ(parts, (std::vector<std::string> {"1", "2", "3"}));
    EXPECT_EQ(SplitStringAny("1\t2 3;", " \t;", parts, false), 3);
    EXPECT_EQ(parts, (std::vector<std::string> {"1", "2", "3"}));
}

TEST(Text, PaddingMeasuresCodePage936Bytes)
{
    struct Case {
        const char* text;
        int width;
        int mode;
        const char* result;
    } cases[] = {
        {"ab", 5, 2, "**ab*"},   {"ab", 5, 0, "ab***"},      {"ab", 5, 1, "***ab"},
        {"abcdef", 4, 0, "abcd"}, {"abcdef", 4, 1, "abcd"},   {"abcdef", 4, 2, "abcd"},
        {"ab", 0, 0, ""},         {"ab", -3, 1, ""},
        {"桥墩", 6, 0, "桥墩**"}, {"桥墩", 5, 2, "*桥墩"},
        // A cut never splits a character: the room left is filled.
        {"a桥墩", 4, 0, "a桥*"},  {"a桥墩", 4, 1, "*a桥"},    {"桥", 1, 0, "*"},
    };
    for (const auto& c : cases) {
        // "桥墩" is 4 bytes wide, so centring it in 5 needs one fill character, which goes in front.
        // "桥" cannot fit in width 1 and leaves a single fill character.
        std::string s = PadString(c.text, c.width, c.mode, '*');
        EXPECT_EQ(s, c.result) << c.text << " to " << c.width << " mode " << c.mode;
        if (c.width > 0) {
            // Every padded result must measure exactly the width asked for.
            EXPECT_EQ(TextWidth(s), static_cast<size_t>(c.width));
        }
    }
    // "ab" plus a two-byte character would be 4 bytes, which is over the width of 3.
    EXPECT_EQ(CutToWidth("ab桥墩", 3), "ab");
    // "C30" is 3 bytes and each of the three Chinese characters is 2 bytes: 9 in all.
    EXPECT_EQ(TextWidth("C30混凝土"), 9u);
}
