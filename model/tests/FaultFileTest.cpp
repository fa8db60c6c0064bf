// The fault file beside option.ini: every recorded fault is there, with its time, whatever the mode
// of the diagnostic log, and the file keeps its newest entries within its limit.
#include "model/FaultFile.h"

#include <filesystem>
#include <regex>

#include <gtest/gtest.h>

#include "model/ProgramOptions.h"
#include "output/VxDebug.h"
#include "testsupport/TestSupport.h"

namespace {

std::string FileText(const std::string& path)
{
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

TEST(FaultFile, EveryFaultIsAppendedWithItsTimeBesideTheOptionsWhateverTheLogsMode)
{
    testsupport::TempDir config;
    testsupport::ScopedEnv env("XDG_CONFIG_HOME", config.Path());
    ASSERT_EQ(theLog.GetMode(), 0);  // the diagnostic log is off
    EXPECT_EQ(FaultFilePath(), config.File("Talvor-S/诊断日志.txt"));
    EXPECT_EQ(std::filesystem::path(FaultFilePath()).parent_path(), std::filesystem::path(OptionsFilePath()).parent_path());

    // The folder does not exist yet: it is made.
    EXPECT_TRUE(RecordFault("command \"保存\" failed: std::logic_error: 第一个"));
    EXPECT_TRUE(RecordFault("\r\n柱式桥墩计算中止：St13runtime_error: 第二个\r\n"));

    const std::string text = FileText(FaultFilePath());
    const std::regex entries("\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] command \"保存\" failed: std::logic_error: 第一个\n"
                             "\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] 柱式桥墩计算中止：St13runtime_error: 第二个\n");
    EXPECT_TRUE(std::regex_match(text, entries)) << text;
}

TEST(FaultFile, TheFileKeepsItsNewestEntriesWithinItsLimit)
{
    testsupport::TempDir config;
    testsupport::ScopedEnv env("XDG_CONFIG_HOME", config.Path());
    // A detail longer than an entry keeps is cut, never inside a character.
    std::string longest;
    while (longest.size() < kFaultDetailLimit + 10)
        longest += "内";
    ASSERT_TRUE(RecordFault(longest));
    const std::string first = FileText(FaultFilePath());
    EXPECT_LE(first.size(), kFaultDetailLimit + 32);
    EXPECT_EQ(first.substr(first.size() - 4), "内\n");

    const std::string detail(1000, 'x');
    const size_t entries = 3 * kFaultFileLimit / detail.size();
    for (size_t i = 0; i < entries; ++i)
        ASSERT_TRUE(RecordFault("第" + std::to_string(i) + "个 " + detail));
    const std::string text = FileText(FaultFilePath());
    EXPECT_LE(text.size(), kFaultFileLimit);
    EXPECT_GE(text.size(), kFaultFileLimit / 3);
    EXPECT_EQ(text.front(), '[');  // whole entries only
    EXPECT_NE(text.find("第" + std::to_string(entries - 1) + "个 "), std::string::npos);
    EXPECT_EQ(text.find("第0个 "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(FaultFilePath() + ".tmp"));
}

TEST(FaultFile, AFileThatCannotBeWrittenIsReportedAsSuch)
{
    testsupport::TempDir config;
    // The configuration folder's place is taken by a file.
    testsupport::WriteFileBytes(config.File("Talvor-S"), {'x'});
    testsupport::ScopedEnv env("XDG_CONFIG_HOME", config.Path());
    EXPECT_FALSE(RecordFault("command \"打开\" failed"));
}

}  // namespace
