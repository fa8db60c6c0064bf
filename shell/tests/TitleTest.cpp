// The window title: composition and the shortening of long paths.
#include <gtest/gtest.h>

#include "platform/Codepage.h"
#include "shell/Title.h"

TEST(Title, ComposesTypeBaseAndPath)
{
    const std::string base = "Ostrelv3.0(Korvi)";
    EXPECT_EQ(ComposeTitle("", "", base), base);
    EXPECT_EQ(ComposeTitle("  ", " \t", base), base);
    EXPECT_EQ(ComposeTitle(" /w/a.rba ", " 肋式桥台 ", base), "肋式桥台 - Ostrelv3.0(Korvi) - [/w/a.rba]");
    EXPECT_EQ(ComposeTitle("*.rba", "肋式桥台", base), "肋式桥台 - Ostrelv3.0(Korvi) - [*.rba]");
}

TEST(Title, ShortensFolderByFolder)
{
    std::string dir40(40, 'd');
    struct Case {
        std::string title, expect;
    } cases[] = {
        // 144 bytes or fewer: never shortened.
        {std::string(120, 'x') + "/a/b/c.rba]", std::string(120, 'x') + "/a/b/c.rba]"},
        // Longer: folders after the first "/" go, one "..." for them all, until 80 bytes or fewer.
        {"T - B - [/" + dir40 + "1/" + dir40 + "2/" + dir40 + "3/file.rba]",
         "T - B - [/.../" + dir40 + "3/file.rba]"},
        // No folder is left to remove: the title stays longer than 80.
        {"T - B - [/" + std::string(150, 'f') + ".rba]", "T - B - [/" + std::string(150, 'f') + ".rba]"},
        {"T - B - [/" + dir40 + "/" + std::string(100, 'f') + "]", "T - B - [/.../" + std::string(100, 'f') + "]"},
        // No "/" at all: unchanged.
        {std::string(200, 'y'), std::string(200, 'y')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenTitle(c.title), c.expect) << c.title;
}

TEST(Title, MeasuresInCodePage936Bytes)
{
    // 50 Chinese characters are 100 bytes: with the rest the title passes 144 only in bytes.
    std::string han;
    for (int i = 0; i < 50; ++i)
        han += "桥";
    std::string title = "柱式桥墩 - Ostrelv3.0(Korvi) - [/home/" + han + "/" + std::string(10, 'a') + "/b.prp]";
    ASSERT_GT(Cp936Length(title), 144u);
    ASSERT_LT(Utf8ToUtf16(title).size(), 144u);  // fewer than 144 characters
    std::string s = ShortenTitle(title);
    EXPECT_EQ(s, "柱式桥墩 - Ostrelv3.0(Korvi) - [/.../aaaaaaaaaa/b.prp]");
}
