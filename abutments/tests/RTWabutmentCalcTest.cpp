// The wall abutment's calculation road without a user interface: data file, worker, stand-in service
// (operation 1003), calculation book.
#include <gtest/gtest.h>

#include <unistd.h>

#include "abutments/RTWabutment.h"
#include "abutments/tests/AbutmentTestSupport.h"
#include "model/codes/CodeContent.h"
#include "output/UnicodeTextFile.h"
#include "testsupport/SupportTestSupport.h"

namespace {

using supporttest::BookText;
using supporttest::Calculate;
using supporttest::CNotifierRecorder;
using supporttest::Contains;
using supporttest::CProgressRecorder;
using supporttest::CPromptRecorder;
using supporttest::CServiceFixture;
using supporttest::Request;

// The book's text (by default the whole bridge's form).
std::string Book(CRTWabutment& a, const std::string& path, int noHeader = 1)
{
    // The default of 1 writes the continuation form that the whole bridge's book uses, whose text
    // starts with the input echo. Pass 0 for the standalone form, which carries the header and
    // title line.
    return BookText(supporttest::WriteBook(a, path, noHeader));
}

// The order of the parts in a text.
bool InOrder(const std::string& text, const std::vector<std::string>& parts)
{
    // Each search starts just past the previous match, so the parts must appear in the given order
    // without overlapping. An empty list returns true. For example, in "abc" with parts {"b",
    // "a"}, "b" is found at 1 and the next search starts at 2, so "a" is not found and the result
    // is false.
    size_t at = 0;
    for (const std::string& p : parts) {
        at = text.find(p, at);
        if (at == std::string::npos)
            return false;
        at += p.size();
    }
    return true;
}

// Before each test the design codes are prepared. Each test gets its own temporary directory, and
// every data, result and golden path is built from it.
class RTWabutmentCalcTest : public ::testing::Test {
protected:
    void SetUp() override { abutmenttest::PrepareCodes(); }
    testsupport::TempDir m_dir;
};

// The front-wall height of 5.25 is set before saving. It must come back from the data file through
// the worker and appear in the book as "5.250m", which shows the value made the whole trip.
TEST_F(RTWabutmentCalcTest, CreateSaveCalculateAndReadTheBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    CRTWabutment a;
    a.m_FrontWall.m_dHeight = 5.25;
    const std::string data = m_dir.File("桥台.rwa");
    ASSERT_TRUE(a.SaveToFile(data));

    CNotifierRecorder notices;
    CPromptRecorder prompts;
    CProgressRecorder progress;
    const std::string result = m_dir.File("桥台_结果_墙式桥台");
    TSupportCalcRequest request = Request(data, result);
    request.progress = &progress;
    EXPECT_EQ(CRTWabutmentCalcThread(request, notices), SUPPORT_CALC_DONE);

    // The worker must report exactly these two events in this order, with no others.
    EXPECT_EQ(notices.events, "SD");
    EXPECT_EQ(progress.overallText, "墙式桥台计算");
    EXPECT_TRUE(prompts.texts.empty()) << prompts.texts[0];
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(result + ".txt");
    ASSERT_GE(bytes.size(), 2u);
    // The book is written as UTF-16 little-endian text, and these two bytes are its byte order
    // mark.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    const std::string text = BookText(bytes);
    EXPECT_TRUE(Contains(text, "\r\n\r\n\t\t\t墙式桥台计算\r\n\r\n"));
    // This checks the input echo, then the result sections and their sub-headings, in that order.
    // The verified sections include both front-wall and both side-wall sections as well as the
    // pile section.
    EXPECT_TRUE(InOrder(text, {"[桥台计算信息]", "──上部结构信息──", "──台身信息──", "<侧墙>", "<背墙>", "<搭板>",
                                  "<挡块>", "<锥坡>", "<前墙>", "前墙高度：5.250m", "──基础信息──", "[桥台计算结果]",
                                  "1>计算内容说明", "<1>验算截面\r\n    前墙顶截面\r\n    前墙底截面\r\n    桩身截面\r\n"
                                                   "    侧墙中部截面\r\n    侧墙根部截面",
                                  "2>计算结果", "<1>截面单项荷载计算", "<2>截面荷载组合计算", "<3>台身截面配筋计算",
                                  "<4>侧墙截面配筋计算", "<5>基础计算", "1)桩顶力计算：", "2)桩身截面配筋计算：",
                                  "<5>承台计算", "3)承台计算：", "(4)抗冲切验算"}));
    // No summary of its own.
    EXPECT_FALSE(Contains(text, "本桥台结果汇总"));
    EXPECT_FALSE(Contains(text, "计算失败"));

    // Output form 2: no Word book is offered (a support's hold no content); the text book is still
    // written.
    a.m_ProjectInfo.m_nOutputForm = 2;
    ASSERT_TRUE(a.SaveToFile(data));
    // Removing the previous text book means the check below can only pass if this second run wrote
    // a new one.
    std::remove((result + ".txt").c_str());
    {
        // This recorder answers yes to any prompt. Its empty text list proves that the run asked
        // no question at all.
        CPromptRecorder yes(IDYES);
        CNotifierRecorder again;
        EXPECT_EQ(CRTWabutmentCalcThread(Request(data, result), again), SUPPORT_CALC_DONE);
        EXPECT_TRUE(yes.texts.empty()) << yes.texts[0];
    }
    EXPECT_TRUE(Contains(BookText(testsupport::ReadFileBytes(result + ".txt")), "<5>基础计算"));
}

// No service fixture is created in this test, so no calculation reply arrives. The worker still
// returns done and reports the same two events. The book then holds the failure line in place of
// the result explanation.
TEST_F(RTWabutmentCalcTest, AFailedReplyStillEndsWithItsBook)
{
    CRTWabutment a;
    const std::string data = m_dir.File("a.rwa");
    ASSERT_TRUE(a.SaveToFile(data));
    CPromptRecorder prompts;
    CNotifierRecorder notices;
    EXPECT_EQ(CRTWabutmentCalcThread(Request(data, m_dir.File("a_结果_墙式桥台")), notices), SUPPORT_CALC_DONE);
    EXPECT_EQ(notices.events, "SD");
    const std::string text = BookText(testsupport::ReadFileBytes(m_dir.File("a_结果_墙式桥台.txt")));
    EXPECT_TRUE(Contains(text, "[桥台计算结果]\r\n计算失败!\r\n"));
    EXPECT_FALSE(Contains(text, "1>计算内容说明"));
}

TEST_F(RTWabutmentCalcTest, GoldenBooksOfFixedReplies)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    // Code 1's option lists are filled once, before any case runs. The short-reply test does the
    // same before its code-1 calculation.
    GetCodeContent(1)->FillOptionLists(0);
    struct TCase {
        int code;
        int foundation;
        int noHeader;
        int status;
        const char* golden;
    };
    // Each case sets the design code, the foundation kind, the header form (0 means standalone)
    // and the status written over the reply. The last field names the golden book to compare
    // against.
    const TCase cases[] = {
        {0, TFoundationBlock::RectangularCap, 1, 1, "golden_wall_code0.txt"},
        {1, TFoundationBlock::RectangularCap, 1, 1, "golden_wall_code1.txt"},
        {0, TFoundationBlock::RectangularFooting, 1, 1, "golden_wall_footing.txt"},
        {0, TFoundationBlock::RectangularCap, 1, 0, "golden_wall_status0.txt"},
        {2, TFoundationBlock::IrregularCap, 0, 1, "golden_wall_code2.txt"},
    };
    for (const TCase& c : cases) {
        CCalculationCodeScope scope(c.code);
        CRTWabutment a;
        a.m_ProjectInfo.m_nCodeIndex = c.code;
        // Fixed creation and modification times make every run build the same abutment.
        a.m_ProjectInfo.m_tCreated = CTime(1700000000);
        a.m_ProjectInfo.m_tModified = CTime(1700000000);
        a.m_Foundation.SetKind(c.foundation);
        a.m_Superstructure.m_dBrakingForce = 180;
        a.m_Superstructure.m_dSkew = 60;
        Calculate(a);
        // The status is overwritten after a complete calculation. A value of 0 takes the
        // failed-result path while every reply record stays complete, which is why CheckResults
        // still returns an empty string.
        a.m_Status.ints[0] = c.status;
        EXPECT_EQ(a.CheckResults(), "") << c.golden;
        const std::string path = m_dir.File(c.golden);
        const std::string text = Book(a, path, c.noHeader);
        if (c.noHeader == 0) {
            // The header's title line holds the program's base title, which the golden book keeps too.
            EXPECT_TRUE(Contains(text, "\t\t\t墙式桥台计算")) << c.golden;
        } else {
            // A continuation starts with the input echo and leaves the superstructure's general text out.
            EXPECT_EQ(text.rfind("\r\n\r\n[桥台计算信息]", 0), 0u) << c.golden;
        }
        supporttest::ExpectGoldenBook(testsupport::ReadFileBytes(path), "abutments/tests/data", c.golden);
        // The 2013 series (code 2) prints as the 2004 series: the pile-cap checks of a pile cap, the
        // wall tables with their rows.
        EXPECT_EQ(Contains(text, "3)承台计算："), c.code != 1 && c.status == 1 &&
                                                    (c.foundation == TFoundationBlock::RectangularCap ||
                                                        c.foundation == TFoundationBlock::IrregularCap));
        EXPECT_EQ(Contains(text, "    本桥台采用扩大基础。\r\n"), c.foundation == TFoundationBlock::RectangularFooting);
        if (c.status == 0)
            EXPECT_TRUE(Contains(text, "[桥台计算结果]\r\n计算失败!\r\n"));
        // Combination names: blanks become "+", "+-" becomes "-".
        if (c.status == 1 && c.code == 1)
            EXPECT_TRUE(Contains(text, "1.0恒载+1.0土压力-0.5车辆荷载")) << c.golden;
        if (c.status == 1 && c.code != 1) {
            EXPECT_TRUE(Contains(text, "│1.2恒载+1.4土压力")) << c.golden;
            EXPECT_TRUE(Contains(text, "<3>组合说明：\r\n    基本组合 14组")) << c.golden;
            EXPECT_TRUE(Contains(text, "(4)按正常使用极限状态计算主筋：")) << c.golden;
        }
    }
}

TEST_F(RTWabutmentCalcTest, SingleLoadTablesLeaveOutTheLastSevenCodes)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    CRTWabutment a;
    Calculate(a);
    // The lambda skips past occurrence number section+1 of this header row. It then counts the
    // line breaks up to the next blank line, and each table row begins with one of those breaks.
    // An empty table is followed directly by "\r\n\r\n", so the first break found sits at the
    // blank line and the count is 0.
    const std::string header = "\r\n──┼─────────────────────────┼──────";
    auto rows = [&](const std::string& text, int section) {
        size_t at = 0;
        for (int s = 0; s <= section; ++s)
            at = text.find(header, at) + header.size();
        const size_t end = text.find("\r\n\r\n", at);
        int n = 0;
        for (size_t p = text.find("\r\n", at); p < end; p = text.find("\r\n", p + 2))
            ++n;
        return n;
    };
    struct TCase {
        size_t codes;
        int rows;
    };
    // The expected rows equal the number of codes minus seven, and never fewer than zero. So 7 and
    // 0 codes give no rows, 8 gives one and 10 gives three.
    for (const TCase& c : {TCase{7, 0}, TCase{8, 1}, TCase{0, 0}, TCase{10, 3}}) {
        // Growing the lists fills the new entries with 2, and shrinking them drops the entries at
        // the end.
        a.m_nLoadCases.resize(c.codes, 2);
        a.m_nResultCodes.resize(c.codes, 2);
        const std::string text = Book(a, m_dir.File("rows.txt"));
        EXPECT_EQ(rows(text, 0), c.rows) << c.codes;
        EXPECT_EQ(rows(text, 4), c.rows) << c.codes;
        if (c.rows == 1)
            EXPECT_TRUE(Contains(text, header + "\r\n  0 │"));
    }
}

// Each case damages a single part of an otherwise complete reply. CheckResults must name that
// part. WriteResults must then return 0, leave no text file and prompt once.
TEST_F(RTWabutmentCalcTest, AShortReplyGivesAMessageAndNoBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    struct TCase {
        const char* name;
        void (*damage)(CRTWabutment&);
        const char* what;
    } cases[] = {
        {"front-wall bars", [](CRTWabutment& a) { a.m_Results[5].doubles.resize(205); }, "前墙配筋"},
        {"side-wall bars", [](CRTWabutment& a) { a.m_Results[9].doubles.resize(13); }, "侧墙配筋"},
        {"result list", [](CRTWabutment& a) { a.m_Results.resize(11); }, "结果记录"},
        {"pile cap record", [](CRTWabutment& a) { a.m_Results.resize(13); }, "结果记录"},
        {"section names", [](CRTWabutment& a) { a.m_Status.strings.resize(4); }, "截面名称"},
        {"side-wall texts", [](CRTWabutment& a) { a.m_strResultTexts.clear(); }, "侧墙组合说明"},
        {"side-wall codes", [](CRTWabutment& a) { a.m_nResultCodes.insert(a.m_nResultCodes.begin(), 99); }, "单项荷载"},
        {"combination rows", [](CRTWabutment& a) { a.m_ComboTable[0].resize(30); }, "荷载组合表"},
        {"pile stirrups", [](CRTWabutment& a) { a.m_Results[12].doubles.clear(); }, "桩身箍筋"},
        {"pile cap", [](CRTWabutment& a) { a.m_Results[13].ints.resize(5); }, "承台结果"},
        {"side-wall section", [](CRTWabutment& a) { a.m_Sections1.resize(4); }, "验算截面"},
    };
    for (const TCase& c : cases) {
        CRTWabutment a;
        // Only the pile-stirrups case runs under code 1 with its option lists filled. Every other
        // case uses code 0.
        const bool algerian = std::string(c.name) == "pile stirrups";
        CCalculationCodeScope scope(algerian ? 1 : 0);
        if (algerian) {
            GetCodeContent(1)->FillOptionLists(0);
            a.m_ProjectInfo.m_nCodeIndex = 1;
        }
        Calculate(a);
        c.damage(a);
        const std::string missing = a.CheckResults();
        EXPECT_FALSE(missing.empty()) << c.name;
        EXPECT_NE(missing.find(c.what), std::string::npos) << c.name << ": " << missing;
        CPromptRecorder prompts;
        const std::string base = m_dir.File(std::string("short_") + c.name);
        EXPECT_EQ(a.WriteResults(base), 0) << c.name;
        // A nonzero result from access with F_OK means the text file does not exist.
        EXPECT_NE(access((base + ".txt").c_str(), F_OK), 0) << c.name;
        ASSERT_EQ(prompts.texts.size(), 1u) << c.name;
        EXPECT_TRUE(Contains(prompts.texts[0], "计算结果不完整")) << prompts.texts[0];
        // Inside the whole bridge's book: the text before stays and a line says why.
        const std::string text = Book(a, base + "_bridge.txt");
        EXPECT_TRUE(Contains(text, "[桥台计算信息]")) << c.name;
        EXPECT_TRUE(Contains(text, "计算结果不完整")) << c.name;
    }
}

TEST_F(RTWabutmentCalcTest, SectionNamesAreCutAtWholeCharacters)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    CRTWabutment a;
    Calculate(a);
    // A name of one ASCII letter then Chinese: 6 bytes would split the third character.
    a.m_Status.strings[0] = "A前墙顶截面";
    const std::string text = Book(a, m_dir.File("names.txt"));
    EXPECT_TRUE(Contains(text, "\r\n    A前墙顶截面\r\n"));  // whole in 1>
    // The table cell stops after "A前墙", before any part of the third character, and fills the rest
    // of the cell with spaces. The numbered heading below is cut at the same place.
    EXPECT_TRUE(Contains(text, "\r\n    │            A前墙            "));
    EXPECT_TRUE(Contains(text, "\r\n1)A前墙"));
}

}  // namespace
