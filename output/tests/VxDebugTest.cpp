#include "output/VxDebug.h"

#include <filesystem>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Prompt.h"
#include "testsupport/TestSupport.h"

using testsupport::ReadFileBytes;
using testsupport::TempDir;

namespace {

// The UTF-16 file as UTF-8-free ASCII/BMP text, without the byte-order mark.
std::u16string FileText(const std::string& path)
{
    std::vector<uint8_t> b = ReadFileBytes(path);
    std::u16string s;
    for (size_t i = 2; i + 1 < b.size(); i += 2)
        s.push_back(static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
    return s;
}

class Recorder : public IMessagePrompt {
public:
    int Show(const std::string& text, const std::string& caption, unsigned) override
    {
        texts.push_back(text);
        captions.push_back(caption);
        return IDOK;
    }
    std::vector<std::string> texts, captions;
};

}  // namespace

TEST(VxDebug, OffByDefaultAndWritesNothing)
{
    EXPECT_EQ(theLog.GetMode(), 0);
    EXPECT_FALSE(theLog.IsConsoleOpen());
    EXPECT_FALSE(theLog.IsLogFileOpen());
    theLog.Printf("配置文件%s加载失败,使用默认配置!\r\n", "x");  // goes nowhere
    EXPECT_FALSE(theLog.WriteToFile("x"));
}

TEST(VxDebug, LogFileGetsFormattedLinesCutAt2047Bytes)
{
    TempDir dir;
    const std::string path = dir.File("log.txt");
    VX_DEBUG log;
    log.SetMode(VX_DEBUG::modeFile, path);
    ASSERT_TRUE(log.IsLogFileOpen());
    // The log is the named file itself from its start (a crash keeps what reached it), no copy to
    // be put in its place later.
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    log.Printf("%d m^2 %.2f\r\n", 12, 2.5);
    log.Printf("%s", std::string(3000, 'x').c_str());
    // A cut never splits a character: 2046 bytes of x, then a three-byte character that does not fit.
    log.Printf("%s桥", std::string(2045, 'y').c_str());
    log.SetMode(0, "");
    EXPECT_FALSE(log.IsLogFileOpen());
    std::u16string expected = u"12 m\u00B2 2.50\r\n" + std::u16string(2047, u'x') + std::u16string(2045, u'y');
    EXPECT_EQ(FileText(path), expected);
}

TEST(VxDebug, EmptyNameOpensDebugTxtInTheCurrentFolder)
{
    TempDir dir;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    VX_DEBUG log;
    EXPECT_TRUE(log.SetLogFile(""));
    EXPECT_EQ(log.GetLogFileName(), "debug.txt");
    log.Close();
    std::filesystem::current_path(previous);
    EXPECT_EQ(ReadFileBytes(dir.File("debug.txt")), (std::vector<uint8_t> {0xFF, 0xFE}));
}

TEST(VxDebug, UncreatableLogFileIsShownAndLeavesTheFlagClear)
{
    TempDir dir;
    Recorder rec;
    IMessagePrompt* old = SetMessagePrompt(&rec);
    VX_DEBUG log;
    log.SetMode(VX_DEBUG::modeFile | VX_DEBUG::modeConsole, dir.File("missing/folder/log.txt"));
    SetMessagePrompt(old);
    ASSERT_EQ(rec.texts.size(), 1u);
    EXPECT_FALSE(rec.texts[0].empty());
    EXPECT_LE(rec.texts[0].size(), 255u);
    EXPECT_EQ(rec.captions[0], "错误");  // names no title of its own: that of an error
    EXPECT_FALSE(log.IsLogFileOpen());
    EXPECT_TRUE(log.IsConsoleOpen());
    log.Close();
    EXPECT_FALSE(log.IsConsoleOpen());
}

// Workers and the user interface may log at once: every line arrives whole.
TEST(VxDebug, ConcurrentLinesStayWhole)
{
    TempDir dir;
    const std::string path = dir.File("log.txt");
    VX_DEBUG log;
    log.SetMode(VX_DEBUG::modeFile, path);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&log, t] {
            for (int i = 0; i < 200; ++i)
                log.Printf("<%d:%03d>", t, i);
        });
    for (auto& th : threads)
        th.join();
    log.Close();
    std::u16string text = FileText(path);
    EXPECT_EQ(text.size(), 4u * 200u * 7u);
    for (size_t i = 0; i < text.size(); i += 7) {
        EXPECT_EQ(text[i], u'<');
        EXPECT_EQ(text[i + 6], u'>');
    }
}
