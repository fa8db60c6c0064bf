#include "model/ProgramOptions.h"

#include <sys/stat.h>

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

// A damaged file of any kind is replaced by the defaults, on disk too, and kept beside them under a
// name of its own, never over another file.
TEST(ProgramOptions, DamagedFilesGiveTheDefaultsAndAreKept)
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

    for (size_t i = 0; i < damaged.size(); ++i) {
        const std::vector<uint8_t>& bytes = damaged[i];
        WriteFileBytes(path, bytes);
        TProgramOptions o = Changed();
        TOptionsFileTrouble trouble;
        EXPECT_FALSE(LoadProgramOptions(o, path, &trouble)) << Hex(bytes);
        EXPECT_EQ(o, TProgramOptions()) << Hex(bytes);
        EXPECT_EQ(ReadFileBytes(path), DefaultFileBytes()) << Hex(bytes);
        EXPECT_FALSE(trouble.unreadable);
        // The first kept as "option.ini.damaged", each later one beside those before it.
        EXPECT_EQ(trouble.keptAs, path + ".damaged" + (i == 0 ? std::string() : "." + std::to_string(i + 1)));
        EXPECT_EQ(ReadFileBytes(trouble.keptAs), bytes) << Hex(bytes);
        EXPECT_FALSE(trouble.copied);
    }
    EXPECT_EQ(ReadFileBytes(path + ".damaged"), damaged[0]);
}

// A damaged options file reached through a symbolic link (options kept with the user's other
// settings elsewhere): the link stays and leads where it led, the damaged bytes are kept aside under
// the name the user is told, and the defaults go through the link into the file it leads to.
TEST(ProgramOptions, ADamagedFileThroughALinkKeepsTheLink)
{
    TempDir dir;
    const std::string path = dir.File("option.ini"), real = dir.File("dotfiles/talvor-options");
    std::filesystem::create_directories(dir.File("dotfiles"));
    const std::vector<uint8_t> damaged = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    WriteFileBytes(real, damaged);
    std::filesystem::create_symlink("dotfiles/talvor-options", path);
    WriteFileBytes(path + ".damaged", {1, 2, 3});  // an earlier one, never written over

    TProgramOptions o = Changed();
    TOptionsFileTrouble trouble;
    EXPECT_FALSE(LoadProgramOptions(o, path, &trouble));
    EXPECT_EQ(o, TProgramOptions());
    EXPECT_EQ(trouble.keptAs, path + ".damaged.2");
    EXPECT_TRUE(trouble.copied);
    EXPECT_FALSE(std::filesystem::is_symlink(trouble.keptAs));
    EXPECT_EQ(ReadFileBytes(trouble.keptAs), damaged);
    EXPECT_EQ(ReadFileBytes(path + ".damaged"), (std::vector<uint8_t>{1, 2, 3}));
    ASSERT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(std::filesystem::read_symlink(path), "dotfiles/talvor-options");
    EXPECT_EQ(ReadFileBytes(real), DefaultFileBytes());
}

// An options file that cannot be read (mode 000, read by an ordinary user; a named pipe or a folder
// in its place, which is never read) is left as it is: the options stay, nothing is written, and why
// is told.
TEST(ProgramOptions, AnUnreadableFileIsLeftAsItIs)
{
    TempDir dir;
    const std::string path = dir.File("option.ini");
    ASSERT_TRUE(SaveProgramOptions(Changed(), path));
    const std::vector<uint8_t> good = ReadFileBytes(path);
    // Mode 000, read by an ordinary user in a child process (root reads any file).
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const int read = testsupport::RunAsOrdinaryUser([&] {
        TProgramOptions o;
        TOptionsFileTrouble trouble;
        if (LoadProgramOptions(o, path, &trouble))
            return 1;
        return trouble.unreadable && trouble.reason == "没有读取权限" && trouble.keptAs.empty() && o == TProgramOptions() ? 0 : 2;
    });
    EXPECT_EQ(read, 0);
    chmod(path.c_str(), 0600);
    EXPECT_EQ(ReadFileBytes(path), good);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // Nothing that is a regular file in its place.
    std::filesystem::remove(path);
    for (const bool pipe : {true, false}) {
        SCOPED_TRACE(pipe ? "a named pipe" : "a folder");
        if (pipe)
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(path);
        TProgramOptions o = Changed();
        TOptionsFileTrouble trouble;
        EXPECT_FALSE(LoadProgramOptions(o, path, &trouble));
        EXPECT_TRUE(trouble.unreadable);
        EXPECT_EQ(trouble.reason, "它不是普通文件");
        EXPECT_EQ(o, Changed());
        EXPECT_EQ(std::filesystem::is_fifo(path), pipe);
        EXPECT_EQ(std::filesystem::is_directory(path), !pipe);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
        std::filesystem::remove(path);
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
