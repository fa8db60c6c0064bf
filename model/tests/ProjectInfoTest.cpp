// The project record: its versions, the section-layout switch carried by the archive, the design
// code it sets, its texts.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "model/ProjectInfo.h"
#include "model/tests/DataTestSupport.h"

using datatest::Bytes;
using datatest::Store;
using testsupport::Hex;

namespace {

// Each test starts from PrepareCodes and ends with g_nCurrentCode back at 0, because reading a
// record or setting its code changes that global and later checks compare against 0.
struct ProjectInfoTest : ::testing::Test {
    void SetUp() override { datatest::PrepareCodes(); }
    void TearDown() override { g_nCurrentCode = 0; }
};

// The time in the archive's form.
Bytes& Time(Bytes& b, int64_t t) {
    // A time is a marker word, then the 64-bit seconds as two 32-bit values, low half first. For
    // 1700000000 the high half is 0.
    b.I32(static_cast<int32_t>(0x8000000A));
    b.I32(static_cast<int32_t>(t & 0xFFFFFFFF)).I32(static_cast<int32_t>(t >> 32));
    return b;
}

// Reads a project record and tells which section layout the archive chose.
bool ReadInfo(const std::vector<uint8_t>& bytes, TProjectInfo& info) {
    CMemFile mem(bytes);
    CArchive ar(mem, CArchive::load);
    // Flipping the flag first means the returned layout can only come from what reading the record
    // set, not from the archive's starting state.
    ar.SetNewFileFormat(!ar.IsNewFileFormat());  // make sure the reader sets it either way
    ar >> info;
    // Every byte must be consumed, so a record read as the wrong version would also fail here.
    EXPECT_EQ(mem.Remaining(), 0u);
    return ar.IsNewFileFormat();
}

}  // namespace

TEST_F(ProjectInfoTest, CurrentRecordBytesAndRoundTrip) {
    TProjectInfo info;
    EXPECT_EQ(info.m_strName, "未知项目");
    EXPECT_EQ(info.m_Standards, std::vector<int32_t>{0});
    info.SetTexts("桥", "张", "");
    info.SetCalcSettings(0, 1, 2, 3, 1);
    info.m_Standards = {0, 1, 2};
    info.m_nRequestMode = 9;
    info.m_tCreated = CTime(1700000000);
    info.m_tModified = CTime(1700000100);

    Bytes golden;
    // The 21 ints are 5 + 1 + 3 + 11 + 1: the five settings in their stored order 1, 2, 0, 3, 1,
    // the count 3 and the standards 0, 1, 2, the eleven options, and the request mode 9.
    golden.Counts(0, 21, 3).Ints({1, 2, 0, 3, 1, 3, 0, 1, 2});
    for (int32_t o : g_Options.options)
        golden.I32(o);
    golden.I32(9).Str("桥").Str("张").Str("");
    Time(golden, 1700000000);
    Time(golden, 1700000100);
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar.SetNewFileFormat(false);
        ar << info;
        EXPECT_TRUE(ar.IsNewFileFormat());
    }
    EXPECT_EQ(Hex(mem.Data()), Hex(golden.Get()));

    TProjectInfo back;
    EXPECT_TRUE(ReadInfo(mem.Data(), back));
    EXPECT_EQ(back.m_strName, "桥");
    EXPECT_EQ(back.m_nOutputForm, 2);
    EXPECT_EQ(back.m_nClass1, 3);
    EXPECT_EQ(back.m_Standards, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(back.m_nRequestMode, 9);
    EXPECT_EQ(back.m_tModified, CTime(1700000100));
}

TEST_F(ProjectInfoTest, OlderVersionsAndOtherCounts) {
    // The older version: 3 standards, 9 ints.
    Bytes old;
    // Nine ints mark the older version: the same five settings and three standards, but no options
    // and no request mode.
    old.Counts(0, 9, 3).Ints({0, 0, 1, 1, 1, 3, 0, 1, 2}).Str("a").Str("b").Str("c");
    Time(old, 1700000000);
    Time(old, 1700000000);
    TProjectInfo info;
    info.m_nRequestMode = 4;
    // Filling the snapshot with 7 shows that reading replaces every entry, even though this
    // version stores no options.
    info.m_OptionSnapshot.fill(7);
    ReadInfo(old.Get(), info);
    EXPECT_EQ(info.m_OptionSnapshot, (std::array<int32_t, 11>{1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(info.m_nRequestMode, 0);
    EXPECT_EQ(info.m_nCodeIndex, 1);
    EXPECT_EQ(g_nCurrentCode, 1);  // reading sets the current design code
    EXPECT_EQ(info.m_strNotes, "c");

    // Two strings: the texts stay, the settings are taken.
    Bytes two;
    // Six ints and two strings: form 1 and code 0 are taken, and with no standards count the list
    // empties. The strings do not replace the texts, so the name stays "a".
    two.Counts(0, 6, 2).Ints({0, 1, 0, 0, 0, 0}).Str("x").Str("y");
    Time(two, 1700000000);
    Time(two, 1700000000);
    ReadInfo(two.Get(), info);
    EXPECT_EQ(info.m_strName, "a");
    EXPECT_EQ(info.m_nOutputForm, 1);
    EXPECT_TRUE(info.m_Standards.empty());

    // Counts of no version (and a negative number of standards) change no setting.
    for (std::vector<int32_t> ints : {std::vector<int32_t>{5, 5, 5}, std::vector<int32_t>{5, 5, 0, 5, 5, -11, 5}}) {
        Bytes other;
        other.Counts(0, static_cast<int>(ints.size()), 0);
        for (int32_t i : ints)
            other.I32(i);
        Time(other, 1700000000);
        Time(other, 1700000000);
        ReadInfo(other.Get(), info);
        EXPECT_EQ(info.m_nOutputForm, 1);
        EXPECT_EQ(info.m_nCodeIndex, 0);
    }
}

TEST_F(ProjectInfoTest, DesignCodesAndOutputFormsNoProgramWritesAreRefusedAsDamage) {
    // code, output form, refused; each in the current layout (no standards, 18 ints) and the older
    // one (6 ints).
    struct Case {
        int code, form;
        bool refused;
    } cases[] = {
        {0, 0, false}, {1, 1, false}, {2, 2, false}, {3, 0, true},   {-1, 0, true},
        {1, 5, true},  {0, -1, true}, {2, 3, true},  {1000, 2, true},
    };
    for (const Case& c : cases)
        for (int ints : {18, 6}) {
            SCOPED_TRACE(testing::Message() << "code " << c.code << ", form " << c.form << ", " << ints << " ints");
            Bytes b;
            // The form is the second int and the code the third. With 18 ints, the sixth is a
            // standards count of 0, and the twelve zeros added are the eleven options and the
            // request mode.
            b.Counts(0, ints, 3).Ints({0, c.form, c.code, 1, 1, 0});
            for (int i = 6; i < ints; ++i)
                b.I32(0);
            b.Str("桥").Str("张").Str("注");
            Time(b, 1700000000);
            Time(b, 1700000100);
            g_nCurrentCode = 0;
            TProjectInfo info;
            info.SetCalcSettings(0, 0, 1, 0, 0);
            const TProjectInfo before(info);
            CMemFile mem(b.Get());
            CArchive ar(mem, CArchive::load);
            // Codes 0 to 2 and forms 0 to 2 are read, and a value outside either range is refused.
            if (!c.refused) {
                ar >> info;
                EXPECT_EQ(info.m_nCodeIndex, c.code);
                EXPECT_EQ(info.m_nOutputForm, c.form);
                EXPECT_EQ(g_nCurrentCode, c.code);
                continue;
            }
            try {
                ar >> info;
                ADD_FAILURE() << "read";
            } catch (const CArchiveException& e) {
                // A refused value is reported as badFormat, and the checks below show it left no
                // partial record and no changed current code.
                EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
            }
            // The record and the current design code stay as they were.
            EXPECT_EQ(info.m_nCodeIndex, before.m_nCodeIndex);
            EXPECT_EQ(info.m_nOutputForm, before.m_nOutputForm);
            EXPECT_EQ(info.m_strName, before.m_strName);
            EXPECT_EQ(info.m_tModified, before.m_tModified);
            EXPECT_EQ(g_nCurrentCode, 0);
        }
}

TEST_F(ProjectInfoTest, AnOverrideGivesTheRecordsReadTheirDesignCode) {
    Bytes b;
    b.Counts(0, 6, 3).Ints({0, 0, 1, 1, 1, 0}).Str("a").Str("b").Str("c");
    Time(b, 1700000000);
    Time(b, 1700000000);
    TProjectInfo info;
    {
        // While the override lives, records read take code 2 in place of the stored 1 and make it
        // the current code. Other settings, such as class 1, still come from the bytes.
        CProjectCodeOverride bridgeCode(2);
        ReadInfo(b.Get(), info);
        EXPECT_EQ(info.m_nCodeIndex, 2);
        EXPECT_EQ(g_nCurrentCode, 2);
        EXPECT_EQ(info.m_nClass1, 1);
    }
    ReadInfo(b.Get(), info);
    EXPECT_EQ(info.m_nCodeIndex, 1);
}

TEST_F(ProjectInfoTest, SectionLayoutFollowsTheModifiedTimeOfEachArchive) {
    // The threshold is one fixed moment. A record is in the new layout only when its modified
    // time, the second time written, is strictly after it.
    const int64_t threshold = GetNewFileFormatThreshold().GetTime();
    EXPECT_EQ(threshold, CTime(2012, 12, 5, 16, 0, 0).GetTime());
    auto record = [](int64_t modified) {
        Bytes b;
        b.Counts(0, 6, 3).Ints({0, 0, 0, 0, 0, 0}).Str("a").Str("b").Str("c");
        Time(b, 1000);
        Time(b, modified);
        return b.Get();
    };
    TProjectInfo info;
    EXPECT_FALSE(ReadInfo(record(threshold - 60), info));  // 15:59
    EXPECT_FALSE(ReadInfo(record(threshold), info));       // exactly at the threshold: older
    EXPECT_TRUE(ReadInfo(record(threshold + 1), info));
    info.StampModified();
    EXPECT_TRUE(info.IsNewFileFormat());

    // Two threads reading files of both layouts at once each keep their own archive's layout.
    const std::vector<uint8_t> oldRec = record(threshold - 3600), newRec = record(threshold + 3600);
    // Each thread reads one layout 500 times and yields between reads so the two interleave. Any
    // archive that shows the other thread's layout counts as wrong.
    std::atomic<int> wrong{0};
    auto reader = [&](const std::vector<uint8_t>& bytes, bool expected) {
        // Each reader opens its own calculation code scope, so the code each read sets stays on
        // that thread.
        CCalculationCodeScope scope(0);
        for (int i = 0; i < 500; ++i) {
            TProjectInfo p;
            CMemFile mem(bytes);
            CArchive ar(mem, CArchive::load);
            ar >> p;
            std::this_thread::yield();
            if (ar.IsNewFileFormat() != expected)
                ++wrong;
        }
    };
    std::thread a(reader, std::cref(oldRec), false), b(reader, std::cref(newRec), true);
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(ProjectInfoTest, CalculationScopeKeepsTheUserInterfaceCode) {
    g_nCurrentCode = 0;
    std::thread worker([] {
        // The scope starts this thread from the interface's code 0. SetCodeIndex then changes only
        // this thread's current code, which GetCurrentCodeIndex reports.
        CCalculationCodeScope scope;
        EXPECT_EQ(GetCurrentCodeIndex(), 0);
        TProjectInfo info;
        info.SetCodeIndex(1);
        EXPECT_EQ(GetCurrentCodeIndex(), 1);
    });
    worker.join();
    // The worker's change never reaches g_nCurrentCode. On this thread, with no scope, assigning a
    // record sets the current code to the one the record carries.
    EXPECT_EQ(g_nCurrentCode, 0);
    TProjectInfo a, b;
    b.SetCodeIndex(2);
    a = b;
    EXPECT_EQ(g_nCurrentCode, 2);
}

TEST_F(ProjectInfoTest, FileTimes) {
    TProjectInfo info;
    info.m_tCreated = CTime(2020, 1, 2, 3, 4, 5);
    info.m_tModified = info.m_tCreated;
    // With equal times only the creation time is named, with seconds. Once the modified time
    // differs both are named, and the short form gives the modified time to the minute.
    EXPECT_EQ(info.GetFileTimesText(false), "文件创建时间:2020年01月02日 03:04:05.");
    info.m_tModified = CTime(2021, 6, 7, 8, 9, 10);
    EXPECT_EQ(info.GetFileTimesText(true), "2021年06月07日 08:09");
    EXPECT_EQ(info.GetFileTimesText(false), "文件创建时间:2020年01月02日 03:04:05, 最后修改时间:2021年06月07日 08:09:10.");
}

TEST_F(ProjectInfoTest, BookHeaderNamesEveryDesignCode) {
    // Files keep the four standards whatever their code; the header lists the titles the code has.
    const std::string jtgTitles = "\r\n          JTG B01-2003 公路工程技术标准"
                                  "\r\n          JTG D60-2004 公路桥涵通用设计规范"
                                  "\r\n          JTG D62-2004 公路钢筋混凝土及预应力混凝土桥涵设计规范"
                                  "\r\n          JTG D63-2007 公路桥涵地基与基础设计规范";
    const std::string jtgClasses = "\r\n环境类别：Ⅱ类 ─ 严寒地区的大气环境、使用除冰盐环境、滨海环境"
                                   "\r\n安全等级：二级 ─ 大桥、中桥、重要小桥\r\n";
    const struct {
        int code;
        const char* name;
        std::string titles;
        std::string classes;
    } cases[] = {
        {0, "中国规范(2004系列)", jtgTitles, jtgClasses},
        {1, "阿尔及利亚规范", "\r\n          BAEL 91 modi 99",
         "\r\n裂缝危害性：一般\r\n荷载持久性：小于1天\r\n"},
        // The 2013 series follows the 2004 series: its standards and its classes.
        {2, "中国规范(2013系列)", jtgTitles, jtgClasses},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        TProjectInfo info;
        info.SetTexts("某桥", "李", "无");
        // The code is the first argument of SetCalcSettings. The same four standards are kept for
        // every code, yet only the titles that code has appear.
        info.SetCalcSettings(c.code, 0, 0, 1, 1);
        info.m_Standards = {0, 1, 2, 3};
        info.m_tModified = CTime(2021, 6, 7, 8, 9, 10);
        const std::string expected = std::string("\r\n项目名称：某桥\r\n计算规范：") + c.name + c.titles +
                                     "\r\n设 计 者：李\r\n计算时间：2021年06月07日 08:09:10\r\n备    注：无\r\n";
        std::string text;
        // Each WriteText call replaces the text rather than appending to it, and a last argument
        // of 1 adds the class lines after the header.
        info.WriteText(text, nullptr, 0);
        EXPECT_EQ(text, expected);
        info.WriteText(text, nullptr, 1);
        EXPECT_EQ(text, expected + c.classes);
        EXPECT_EQ(GetCodeName(c.code), c.name);
    }
    EXPECT_EQ(GetCodeName(3), "");
    EXPECT_EQ(GetCodeName(-1), "");
}
