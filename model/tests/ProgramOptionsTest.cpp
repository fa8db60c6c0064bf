#include "model/ProgramOptions.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/Codepage.h"
#include "testsupport/TestSupport.h"

using testsupport::Hex;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

void AppendShortString(std::vector<uint8_t>& out, const std::string& utf8)
{
    std::string b = Utf8ToCp936(utf8);
    out.push_back(static_cast<uint8_t>(b.size()));
    out.insert(out.end(), b.begin(), b.end());
}

std::vector<uint8_t> DefaultFileBytes()
{
    std::vector<uint8_t> out;
    AppendShortString(out, "");
    AppendShortString(out, kDefaultWordTemplateCN);
    AppendShortString(out, kDefaultWordTemplateFR);
    for (int v : {1, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0}) {
        out.push_back(static_cast<uint8_t>(v));
        out.insert(out.end(), 3, 0);
    }
    return out;
}

TProgramOptions Changed()
{
    TProgramOptions o;
    o.editorPath = "/usr/bin/gedit";
    o.wordTemplateCN = "/home/u/模板_CN.dotx";
    o.options = {0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 1};
    return o;
}

}  // namespace

TEST(ProgramOptions, DefaultsAndTheirFile)
{
    TProgramOptions o;
    EXPECT_EQ(o.editorPath, "");
    EXPECT_EQ(o.options, (std::array<int32_t, 11> {1, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0}));

    TempDir dir;
    const std::string path = dir.File("option.ini");
    ASSERT_TRUE(SaveProgramOptions(o, path));
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    EXPECT_EQ(Hex(bytes), Hex(DefaultFileBytes()));
    EXPECT_EQ(bytes.size(), 1u + 27u + 27u + 44u);
    // Nothing but the file is left in the folder (the temporary file was renamed).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(ProgramOptions, OlderWindowsFileKeepsItsLayout)
{
    TProgramOptions o;
    o.editorPath = "C:\\WINDOWS\\NOTEPAD.EXE";
    o.wordTemplateCN = "E:\\MyWork\\下部结构计算书模板\\下部结构计算书模板_CN.dot";
    o.wordTemplateFR = "E:\\MyWork\\下部结构计算书模板\\下部结构计算书模板_FR.dot";
    TempDir dir;
    const std::string path = dir.File("option.ini");
    ASSERT_TRUE(SaveProgramOptions(o, path));
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 177u);
    EXPECT_EQ(bytes[0], 22);
    EXPECT_EQ(bytes[23], 54);
    EXPECT_EQ(bytes[78], 54);

    TProgramOptions back = Changed();
    EXPECT_TRUE(LoadProgramOptions(back, path));
    EXPECT_EQ(back, o);
    // That editor does not exist here: the desktop's default application opens the texts.
    EXPECT_EQ(back.EffectiveEditor(), "");
}

TEST(ProgramOptions, RoundTripAndMissingFile)
{
    TempDir dir;
    const std::string path = dir.File("sub/option.ini");  // the folder is created on saving
    TProgramOptions o = Changed();
    EXPECT_TRUE(LoadProgramOptions(o, path));
    EXPECT_EQ(o, Changed());  // a missing file changes nothing
    EXPECT_FALSE(std::filesystem::exists(path));

    ASSERT_TRUE(SaveProgramOptions(o, path));
    TProgramOptions back;
    EXPECT_TRUE(LoadProgramOptions(back, path));
    EXPECT_EQ(back, o);
}

// A damaged file of any kind is replaced by the defaults, on disk too.
TEST(ProgramOptions, DamagedFilesGiveTheDefaults)
{
    TempDir dir;
    const std::string path = dir.File("option.ini");
    ASSERT_TRUE(SaveProgramOptions(Changed(), path));
    const std::vector<uint8_t> good = ReadFileBytes(path);

    std::vector<std::vector<uint8_t>> damaged;
    for (size_t cut = 0; cut < good.size(); cut += 3)
        damaged.emplace_back(good.begin(), good.begin() + static_cast<long>(cut));
    std::vector<uint8_t> longer = good;  // a version with a twelfth option
    longer.insert(longer.end(), {1, 0, 0, 0});
    damaged.push_back(longer);
    damaged.push_back({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});  // absurd text length
    damaged.push_back({0xFF, 0xFE, 0xFF, 0xFF, 0xFF});              // absurd wide text

    for (const auto& bytes : damaged) {
        WriteFileBytes(path, bytes);
        TProgramOptions o = Changed();
        EXPECT_FALSE(LoadProgramOptions(o, path)) << Hex(bytes);
        EXPECT_EQ(o, TProgramOptions()) << Hex(bytes);
        EXPECT_EQ(ReadFileBytes(path), DefaultFileBytes()) << Hex(bytes);
    }
}

TEST(ProgramOptions, FailedSaveKeepsTheOldFile)
{
    TempDir dir;
    const std::string blocker = dir.File("file");
    WriteFileBytes(blocker, {1, 2, 3});
    EXPECT_FALSE(SaveProgramOptions(TProgramOptions(), blocker + "/option.ini"));
    EXPECT_EQ(ReadFileBytes(blocker), (std::vector<uint8_t> {1, 2, 3}));
}

TEST(ProgramOptions, ConfigurationFolder)
{
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";

    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(ConfigFolder(), "/tmp/cfg/Talvor-S");
    EXPECT_EQ(OptionsFilePath(), "/tmp/cfg/Talvor-S/option.ini");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(ConfigFolder(), "/home/someone/.config/Talvor-S");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(ConfigFolder(), "/home/someone/.config/Talvor-S");

    TempDir dir;
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    EXPECT_TRUE(EnsureConfigFolder());
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("Talvor-S")));

    if (oldXdg)
        setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST(ProgramOptions, EffectiveEditor)
{
    struct Case {
        const char* stored;
        const char* effective;
    } cases[] = {
        {"", ""},
        {"C:\\WINDOWS\\NOTEPAD.EXE", ""},
        {"D:/Tools/editor.exe", ""},
        {"gedit", "gedit"},
        {"/bin/sh", "/bin/sh"},
    };
    for (const auto& c : cases) {
        TProgramOptions o;
        o.editorPath = c.stored;
        EXPECT_EQ(o.EffectiveEditor(), c.effective) << c.stored;
    }
}
