// The column abutment's calculation road without a user interface: data file, worker, stand-in
// service (created by its class identifier through a temporary registry), calculation book.
#include <gtest/gtest.h>

#include <unistd.h>

#include "abutments/PLLabutment.h"
#include "abutments/tests/AbutmentTestSupport.h"
#include "model/codes/CodeContent.h"
#include "output/UnicodeTextFile.h"
#include "testsupport/SupportTestSupport.h"

namespace {

using supporttest::BookText;
using supporttest::CNotifierRecorder;
using supporttest::CProgressRecorder;
using supporttest::CPromptRecorder;
using supporttest::CServiceFixture;

// Every request in these tests asks for results not to be shown. Callers add a progress sink when
// they need one.
TSupportCalcRequest Request(const std::string& data, const std::string& result)
{
    TSupportCalcRequest r;
    r.dataPath = data;
    r.resultName = result;
    r.showResults = false;
    return r;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Counts non-overlapping occurrences: the search resumes after each match, so "aa" counts once in
// "aaa".
size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// A failed assertion here ends this helper, not the calling test.
void Calculate(CPLLabutment& a)
{
    a.PackInput();
    ASSERT_TRUE(a.RequestCalculation(CPLLabutment::kOperation)) << a.Reply().GetErrorText();
    a.UnpackResults();
    ASSERT_GE(a.GetStatus(), 1);
}

// The book of the whole bridge's form (no header: the project block holds the time of the run).
std::string Book(CPLLabutment& a, const std::string& path, int noHeader = 1)
{
    {
        CUnicodeTextFile file;
        EXPECT_TRUE(file.Open(path));
        // noHeader defaults to 1, which leaves out the project block whose run time would differ
        // from the golden files.
        a.WriteTextReport(&file, noHeader, 1, 1);
        file.Close();
    }
    return BookText(testsupport::ReadFileBytes(path));
}

void ExpectGoldenBook(const std::string& actual, const std::string& path, const std::string& name)
{
    const std::string golden = testsupport::SourceDir() + "/abutments/tests/data/" + name;
    // With TALVOR_UPDATE_GOLDEN set, the written book replaces the golden file before the
    // comparison, so that run compares the book with itself.
    if (std::getenv("TALVOR_UPDATE_GOLDEN"))
        testsupport::WriteFileBytes(golden, testsupport::ReadFileBytes(path));
    const std::string expected = BookText(testsupport::ReadFileBytes(golden));
    // at ends at the first differing byte. The message then shows up to 200 bytes starting 80
    // before it.
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    EXPECT_TRUE(actual == expected) << name << ": first difference at byte " << at << ": "
                                    << actual.substr(at > 80 ? at - 80 : 0, 200);
}

class PLLabutmentCalcTest : public ::testing::Test {
protected:
    // Each test starts under code 0 as prepared after start-up.
    void SetUp() override { abutmenttest::PrepareCodes(); }
    testsupport::TempDir m_dir;
};

TEST_F(PLLabutmentCalcTest, CreateEditSaveCalculateAndReadTheBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    CPLLabutment a;
    a.m_Columns.m_dHeight = 4.25;
    const std::string data = m_dir.File("桥台.pla");
    // The worker gets only the data path, so the 4.25 height reaches the book through this saved
    // file.
    ASSERT_TRUE(a.SaveToFile(data));

    CNotifierRecorder notices;
    CPromptRecorder prompts;
    CProgressRecorder progress;
    const std::string result = m_dir.File("桥台_结果_柱式桥台");
    TSupportCalcRequest request = Request(data, result);
    request.progress = &progress;
    EXPECT_EQ(CPLLabutmentCalcThread(request, notices), SUPPORT_CALC_DONE);

    // Exactly these two notices must arrive, in this order, with no prompt and the given progress
    // title.
    EXPECT_EQ(notices.events, "SD");
    EXPECT_EQ(progress.overallText, "柱式桥台计算");
    EXPECT_TRUE(prompts.texts.empty()) << prompts.texts[0];
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(result + ".txt");
    ASSERT_GE(bytes.size(), 2u);
    // The book starts with a UTF-16 little-endian byte-order mark.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    const std::string text = BookText(bytes);
    EXPECT_TRUE(Contains(text, "Ostrelv3.0(Korvi)\r\n\r\n\t\t\t柱式桥台计算\r\n\r\n"));
    // These parts cover the input echo, every result section and the first summary line.
    for (const char* part : {"[桥台计算信息]", "──台身信息──", "<耳墙>", "<背墙>", "<搭板>", "<挡块>", "<锥坡>",
             "台帽底面", "<柱身>", "柱身高度：4.250m", "柱身边缘距离台帽边缘的距离：0.100m", "──基础信息──",
             "[桥台计算结果]", "<1>验算截面\r\n    台帽底截面\r\n    柱身底截面\r\n\r\n<2>荷载符号的规定：",
             "2>计算结果\r\n\r\n    │            台帽底            ", "<2>截面荷载组合计算", "<3>台身截面配筋计算",
             "(1)形状：圆形, 直径D = 1.400m", "<3>桩基础计算", "1)桩顶力计算：", "2)桩身截面配筋计算：",
             "\r\n=====================================\r\n本桥台结果汇总\r\n[  0]墩身-承载能力As  : "})
        EXPECT_TRUE(Contains(text, part)) << part;
    // The column abutment's book has no failure line, single-load table, pile-cap calculation or
    // pile-cap top.
    for (const char* absent : {"计算失败", "<1>截面单项荷载计算", "3)承台计算：", "<4>基础计算", "承台顶面"})
        EXPECT_FALSE(Contains(text, absent)) << absent;

    // Output form 2: no Word book is offered (a support's hold no content); the text book is written.
    a.m_ProjectInfo.m_nOutputForm = 2;
    ASSERT_TRUE(a.SaveToFile(data));
    // Removing the old book makes the read below prove that the second run wrote it.
    std::remove((result + ".txt").c_str());
    {
        // This recorder answers yes to any prompt, but no prompt may be asked.
        CPromptRecorder yes(IDYES);
        CNotifierRecorder again;
        EXPECT_EQ(CPLLabutmentCalcThread(Request(data, result), again), SUPPORT_CALC_DONE);
        EXPECT_TRUE(yes.texts.empty()) << yes.texts[0];
    }
    EXPECT_TRUE(Contains(BookText(testsupport::ReadFileBytes(result + ".txt")), "本桥台结果汇总"));
}

// No service fixture is created here. The worker must still report done with the same notices, and
// its book must hold the failure line and no summary.
TEST_F(PLLabutmentCalcTest, AFailedReplyStillEndsWithItsBook)
{
    CPLLabutment a;
    const std::string data = m_dir.File("a.pla");
    ASSERT_TRUE(a.SaveToFile(data));
    CPromptRecorder prompts;
    CNotifierRecorder notices;
    EXPECT_EQ(CPLLabutmentCalcThread(Request(data, m_dir.File("a_结果_柱式桥台")), notices), SUPPORT_CALC_DONE);
    EXPECT_EQ(notices.events, "SD");
    const std::string text = BookText(testsupport::ReadFileBytes(m_dir.File("a_结果_柱式桥台.txt")));
    EXPECT_TRUE(Contains(text, "[桥台计算结果]\r\n计算失败!\r\n"));
    EXPECT_FALSE(Contains(text, "本桥台结果汇总"));
}

TEST_F(PLLabutmentCalcTest, GoldenBooksOfFixedReplies)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    // PrepareCodes fills only code 0's lists, so code 1's lists are filled here before its case.
    GetCodeContent(1)->FillOptionLists(0);
    struct TCase {
        int code;
        bool noFirstSection;
        const char* golden;
    };
    const TCase cases[] = {
        {0, false, "golden_column_code0.txt"},
        {0, true, "golden_column_code0_flag.txt"},
        {1, false, "golden_column_code1.txt"},
    };
    for (const TCase& c : cases) {
        // The scope sets the code used for the calculation, and the project's own index is set to
        // match.
        CCalculationCodeScope scope(c.code);
        CPLLabutment a;
        a.m_ProjectInfo.m_nCodeIndex = c.code;
        a.m_Columns.m_dHeight = 6.0;
        a.m_Superstructure.m_dBrakingForce = 180;
        a.m_Superstructure.m_dSkew = 60;
        Calculate(a);
        // The flag is set after calculating, so it changes only what the book prints, and the
        // cap-beam section and its reinforcement part drop out.
        a.m_bNoFirstSection = c.noFirstSection;
        EXPECT_EQ(a.CheckResults(), "") << c.golden;
        const std::string path = m_dir.File(c.golden);
        const std::string text = Book(a, path);
        ExpectGoldenBook(text, path, c.golden);
        // The ear wall at skew 60 prints its stored lengths (the superstructure's skew).
        EXPECT_TRUE(Contains(text, "顶部长度：4.200m")) << c.golden;
        EXPECT_EQ(Contains(text, "\r\n    台帽底截面"), !c.noFirstSection) << c.golden;
        EXPECT_EQ(Contains(text, "<3>台身截面配筋计算"), !c.noFirstSection) << c.golden;
        EXPECT_TRUE(Contains(text, "<3>桩基础计算")) << c.golden;
        if (c.code == 0 && !c.noFirstSection) {
            // With two sections each summary kind appears twice, and the largest pile-top force is
            // entry 4.
            EXPECT_EQ(Count(text, "]墩身-承载能力As  : "), 2u);
            EXPECT_EQ(Count(text, "]墩身-正常使用As  : "), 2u);
            EXPECT_TRUE(Contains(text, "[  4]最大桩顶力  : "));
        }
        if (c.code == 1)
            EXPECT_TRUE(Contains(text, "(4)箍筋："));
    }

    // A failed calculation: only its line under the heading.
    CPLLabutment failed;
    // There is no calculation here: a status whose only int is 0 prints just the failure line
    // under the results heading.
    failed.m_Status.ints = {0};
    const std::string text = Book(failed, m_dir.File("status0.txt"));
    ExpectGoldenBook(text, m_dir.File("status0.txt"), "golden_column_status0.txt");
    EXPECT_TRUE(Contains(text, "[桥台计算结果]\r\n计算失败!\r\n"));
}

TEST_F(PLLabutmentCalcTest, SevenLoadCasesPrintNoRowEightPrintOne)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    CPLLabutment a;
    Calculate(a);
    const std::string head = "\r\n编号│   (kN)      (kN)      (kNm)     (kN)      (kNm)  │    内容    \r\n"
                             "──┼─────────────────────────┼──────";
    // With seven load cases each table prints its head followed directly by a blank line.
    a.m_nLoadCases.resize(7);
    std::string text = Book(a, m_dir.File("seven.txt"));
    EXPECT_TRUE(Contains(text, head + "\r\n\r\n")) << text.substr(text.find("2>计算结果"), 600);
    EXPECT_FALSE(Contains(text, head + "\r\n  0 │"));
    // Eight entries starting with 2 give one row numbered 0 in each of the two section tables.
    a.m_nLoadCases = {2, 0, 0, 0, 0, 0, 0, 0};
    text = Book(a, m_dir.File("eight.txt"));
    // One row in each section's table, then the table ends.
    EXPECT_EQ(Count(text, head + "\r\n  0 │"), 2u) << text.substr(text.find("2>计算结果"), 600);
    // This skips past the head and its line break to the start of the row. The row's own line
    // break must be followed by another, which ends the table.
    const size_t row = text.find(head + "\r\n  0 │") + head.size() + 2;
    EXPECT_EQ(text.substr(text.find("\r\n", row), 4), "\r\n\r\n");
    // An empty load-case list does not count as an incomplete reply.
    a.m_nLoadCases.clear();
    EXPECT_EQ(a.CheckResults(), "");
}

TEST_F(PLLabutmentCalcTest, AShortReplyGivesAMessageAndNoBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    struct TCase {
        const char* name;
        void (*damage)(CPLLabutment&);
        const char* what;
    } cases[] = {
        {"column bars", [](CPLLabutment& a) { a.m_Results[5].doubles.resize(206); }, "柱身配筋"},
        {"result list", [](CPLLabutment& a) { a.m_Results.resize(7); }, "结果记录"},
        {"section names", [](CPLLabutment& a) { a.m_Status.strings.resize(1); }, "截面名称"},
        {"load case id", [](CPLLabutment& a) { a.m_nLoadCases.insert(a.m_nLoadCases.begin(), 99); }, "单项荷载"},
        {"combination rows", [](CPLLabutment& a) { a.m_ComboTable[0].resize(30); }, "荷载组合表"},
        {"pile table", [](CPLLabutment& a) { a.m_Table2.resize(60); }, "桩顶力表"},
        {"pile section", [](CPLLabutment& a) { a.m_Sections1.resize(2); }, "验算截面"},
        {"column section", [](CPLLabutment& a) { a.m_Sections1.clear(); }, "验算截面"},
    };
    // Each damage spoils one part of a complete reply, and CheckResults must name that part.
    for (const TCase& c : cases) {
        CPLLabutment a;
        Calculate(a);
        c.damage(a);
        EXPECT_NE(a.CheckResults().find(c.what), std::string::npos) << c.name << ": " << a.CheckResults();
        CPromptRecorder prompts;
        const std::string base = m_dir.File(std::string("short_") + c.name);
        // Writing the results alone returns 0, creates no text file and raises exactly one prompt
        // saying the results are incomplete.
        EXPECT_EQ(a.WriteResults(base), 0) << c.name;
        EXPECT_NE(access((base + ".txt").c_str(), F_OK), 0) << c.name;
        ASSERT_EQ(prompts.texts.size(), 1u) << c.name;
        EXPECT_TRUE(Contains(prompts.texts[0], "计算结果不完整")) << prompts.texts[0];
        // Written into an open book (the whole bridge's), the text before stays and a line says why.
        const std::string text = Book(a, base + "_bridge.txt");
        EXPECT_TRUE(Contains(text, "[桥台计算信息]")) << c.name;
        EXPECT_TRUE(Contains(text, "计算结果不完整")) << c.name;
        EXPECT_FALSE(Contains(text, "本桥台结果汇总")) << c.name;
    }
    // With the first section left out, the column bars are not read.
    CPLLabutment a;
    Calculate(a);
    // Without the flag, the cleared column bars would be reported as missing.
    a.m_Results[5].doubles.clear();
    a.m_bNoFirstSection = true;
    EXPECT_EQ(a.CheckResults(), "");
}

}  // namespace
