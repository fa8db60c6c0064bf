// The rib abutment's calculation road without a user interface: data file, worker, stand-in service
// (created by its class identifier through a temporary registry), calculation book.
#include <gtest/gtest.h>

#include <unistd.h>

#include "abutments/RIBabutment.h"
#include "abutments/tests/AbutmentTestSupport.h"
#include "model/codes/CodeContent.h"
#include "output/UnicodeTextFile.h"
#include "testsupport/SupportTestSupport.h"

namespace {

using supporttest::BookText;
using supporttest::Calculate;
using supporttest::CNotifierRecorder;
using supporttest::CProgressRecorder;
using supporttest::CPromptRecorder;
using supporttest::Contains;
using supporttest::CServiceFixture;
using supporttest::Request;

// The book's text (by default the whole bridge's form).
std::string Book(CRIBabutment& a, const std::string& path, int noHeader = 1)
{
    // The book file is written by WriteBook and decoded by BookText; noHeader defaults to 1, and
    // only the every-code test below passes 0.
    return BookText(supporttest::WriteBook(a, path, noHeader));
}

class RIBabutmentCalcTest : public ::testing::Test {
protected:
    // Each test gets a fresh fixture, so PrepareCodes runs before every test and m_dir is a new
    // temporary directory holding that test's data files, results and books.
    void SetUp() override { abutmenttest::PrepareCodes(); }
    testsupport::TempDir m_dir;
};

TEST_F(RIBabutmentCalcTest, CreateEditSaveCalculateAndReadTheBook)
{
    // Arrange: the stand-in service by its class identifier; an edited abutment saved.
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    CRIBabutment a;
    a.m_Ribs.m_dHeight = 4.25;
    // The data file name is not plain ASCII, so the save, the worker's read and the derived result
    // name all go through a non-ASCII path.
    const std::string data = m_dir.File("桥台.rba");
    ASSERT_TRUE(a.SaveToFile(data));

    // Act: the worker.
    CNotifierRecorder notices;
    CPromptRecorder prompts;
    CProgressRecorder progress;
    // This is a base name without extension; the worker adds ".txt" for the book, which is read
    // back below.
    const std::string result = m_dir.File("桥台_结果_肋式桥台");
    TSupportCalcRequest request = Request(data, result);
    // Only this request carries the progress recorder; the second run below builds its request
    // without one.
    request.progress = &progress;
    // The worker's return value and the notifier's event string are both checked: the events must
    // read exactly "SD", in that order.
    EXPECT_EQ(CRIBabutmentCalcThread(request, notices), SUPPORT_CALC_DONE);

    // Assert: notices, progress, the book in UTF-16LE with every part.
    EXPECT_EQ(notices.events, "SD");
    EXPECT_EQ(progress.overallText, "肋式桥台计算");
    // The streamed texts[0] is evaluated only when the check fails, so a passing run never indexes
    // the empty list.
    EXPECT_TRUE(prompts.texts.empty()) << prompts.texts[0];
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(result + ".txt");
    ASSERT_GE(bytes.size(), 2u);
    // The first two bytes must be 0xFF 0xFE, the UTF-16LE byte order mark, before any text.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    const std::string text = BookText(bytes);
    // The heading is matched with its exact CRLF line ends and three leading tabs, not just its
    // words.
    EXPECT_TRUE(Contains(text, "Ostrelv3.0(Korvi)\r\n\r\n\t\t\t肋式桥台计算\r\n\r\n"));
    // Each part is checked on its own, and its name is streamed on failure; "肋身高度：4.250m" is the
    // 4.25 set above, printed with three decimals.
    for (const char* part : {"[桥台计算信息]", "──上部结构信息──", "──台身信息──", "<耳墙>", "<背墙>", "<搭板>", "<挡块>",
             "<锥坡>", "地面线距离承台顶面的距离", "<肋身>", "肋身高度：4.250m", "──基础信息──", "[桥台计算结果]",
             "<1>验算截面\r\n    台帽底截面\r\n    肋身底截面\r\n    承台底截面", "<1>截面单项荷载计算",
             "<2>截面荷载组合计算", "<3>台身截面配筋计算", "<4>基础计算", "1)桩顶力计算：", "2)桩身截面配筋计算：",
             "3)承台计算：", "哑铃型承台", "本桥台结果汇总", "台身-台帽底-承载能力As1", "最大桩顶力"})
        EXPECT_TRUE(Contains(text, part)) << part;
    EXPECT_FALSE(Contains(text, "计算失败"));

    // Output form 2: no Word book is offered (a support's hold no content); the text book is
    // still written.
    a.m_ProjectInfo.m_nOutputForm = 2;
    ASSERT_TRUE(a.SaveToFile(data));
    // The earlier book is removed first, so finding the summary afterwards proves the second run
    // wrote a new file.
    std::remove((result + ".txt").c_str());
    {
        // This recorder answers IDYES to any prompt; its empty list shows the run asked nothing,
        // even under output form 2.
        CPromptRecorder yes(IDYES);
        CNotifierRecorder again;
        EXPECT_EQ(CRIBabutmentCalcThread(Request(data, result), again), SUPPORT_CALC_DONE);
        EXPECT_TRUE(yes.texts.empty()) << yes.texts[0];
    }
    EXPECT_TRUE(Contains(BookText(testsupport::ReadFileBytes(result + ".txt")), "本桥台结果汇总"));
}

TEST_F(RIBabutmentCalcTest, AFailedReplyStillEndsWithItsBook)
{
    // No service: the reply is empty, the status stays -1 and the book says so.
    CRIBabutment a;
    const std::string data = m_dir.File("a.rba");
    ASSERT_TRUE(a.SaveToFile(data));
    CPromptRecorder prompts;
    CNotifierRecorder notices;
    // This test creates no CServiceFixture, yet the worker still returns SUPPORT_CALC_DONE with
    // the same "SD" events.
    EXPECT_EQ(CRIBabutmentCalcThread(Request(data, m_dir.File("a_结果_肋式桥台")), notices), SUPPORT_CALC_DONE);
    EXPECT_EQ(notices.events, "SD");
    const std::string text = BookText(testsupport::ReadFileBytes(m_dir.File("a_结果_肋式桥台.txt")));
    // The result section holds only the failure line directly after its header, and no summary
    // follows.
    EXPECT_TRUE(Contains(text, "[桥台计算结果]\r\n计算失败!\r\n"));
    EXPECT_FALSE(Contains(text, "本桥台结果汇总"));
}

TEST_F(RIBabutmentCalcTest, GoldenBooksOfOneFixedReply)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    GetCodeContent(1)->FillOptionLists(0);
    struct TCase {
        int code;
        int foundation;
        const char* golden;
    };
    const TCase cases[] = {
        {0, TFoundationBlock::RectangularCap, "golden_book_code0.txt"},
        {1, TFoundationBlock::RectangularCap, "golden_book_code1.txt"},
        {0, TFoundationBlock::RectangularFooting, "golden_book_footing.txt"},
    };
    for (const TCase& c : cases) {
        // The scope lasts one loop iteration, so each case runs under its own code, matching
        // m_nCodeIndex set on the fresh abutment.
        CCalculationCodeScope scope(c.code);
        CRIBabutment a;
        a.m_ProjectInfo.m_nCodeIndex = c.code;
        a.m_Foundation.SetKind(c.foundation);
        // Fixed sizes, piles, braking force and skew make the reply repeatable, so the written
        // book can be compared with its golden file in abutments/tests/data.
        a.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
        a.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.5, 2, 2, 6.0, 3.5, 30, 0, 0);
        a.m_Superstructure.m_dBrakingForce = 180;
        a.m_Superstructure.m_dSkew = 60;
        Calculate(a);
        EXPECT_EQ(a.CheckResults(), "") << c.golden;
        const std::string path = m_dir.File(c.golden);
        const std::string text = Book(a, path);
        supporttest::ExpectGoldenBook(testsupport::ReadFileBytes(path), "abutments/tests/data", c.golden);
        // The ear wall at skew 60 prints its stored lengths.
        EXPECT_TRUE(Contains(text, "顶部长度：4.200m")) << c.golden;
        // Only code 0 with a rectangular cap prints the cap calculation; code 1 and the footing
        // case do not.
        EXPECT_EQ(Contains(text, "3)承台计算："), c.code == 0 && c.foundation == TFoundationBlock::RectangularCap);
        EXPECT_EQ(Contains(text, "    本桥台采用扩大基础。\r\n"), c.foundation == TFoundationBlock::RectangularFooting);
    }
}

TEST_F(RIBabutmentCalcTest, EveryDesignCodeAndFoundationPrintsAWholeBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    // Three codes times four foundations gives twelve runs, each with a fresh abutment and code
    // scope.
    for (int code : {0, 1, 2})
        for (int foundation : {TFoundationBlock::RectangularCap, TFoundationBlock::DumbbellCap,
                 TFoundationBlock::IrregularCap, TFoundationBlock::RectangularFooting}) {
            CCalculationCodeScope scope(code);
            CRIBabutment a;
            a.m_ProjectInfo.m_nCodeIndex = code;
            a.m_Foundation.SetKind(foundation);
            Calculate(a);
            EXPECT_EQ(a.CheckResults(), "") << code << "/" << foundation;
            const std::string text = Book(a, m_dir.File("b.txt"), 0);
            EXPECT_TRUE(Contains(text, "本桥台结果汇总")) << code << "/" << foundation;
            // A dumbbell cap prints the cap section like the body sections.
            EXPECT_EQ(Contains(text, "承台底            \r\n荷载│  轴力 N"), foundation != TFoundationBlock::DumbbellCap)
                << code << "/" << foundation;
            // Code 2 follows the 2004 layout.
            EXPECT_EQ(Contains(text, "ELU基本组合"), code == 1);
            std::vector<double> summary;
            a.GetBridgeSummary(summary);
            // summary[0] must be nonzero for every code, including code 2.
            EXPECT_NE(summary[0], 0.0) << code;
        }
}

TEST_F(RIBabutmentCalcTest, AShortReplyGivesAMessageAndNoBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    // Each case damages one part of a complete reply by shortening or shifting it; what is the
    // text that CheckResults must contain when it names that defect.
    struct TCase {
        const char* name;
        void (*damage)(CRIBabutment&);
        const char* what;
    } cases[] = {
        {"body bars", [](CRIBabutment& a) { a.m_Results[5].doubles.resize(150); }, "台身配筋"},
        {"result list", [](CRIBabutment& a) { a.m_Results.resize(9); }, "结果记录"},
        {"section names", [](CRIBabutment& a) { a.m_Status.strings.resize(2); }, "截面名称"},
        {"load case id", [](CRIBabutment& a) { a.m_nLoadCases.insert(a.m_nLoadCases.begin(), 99); }, "单项荷载"},
        {"combination rows", [](CRIBabutment& a) { a.m_ComboTable[1].resize(10); }, "荷载组合表"},
        {"pile table", [](CRIBabutment& a) { a.m_Table2.resize(60); }, "桩顶力表"},
        {"pile cap", [](CRIBabutment& a) { a.m_Results[11].ints.resize(5); }, "承台结果"},
        {"pile section", [](CRIBabutment& a) { a.m_Sections1.resize(2); }, "验算截面"},
    };
    for (const TCase& c : cases) {
        CRIBabutment a;
        a.m_Foundation.SetKind(TFoundationBlock::RectangularCap);
        Calculate(a);
        c.damage(a);
        EXPECT_NE(a.CheckResults().find(c.what), std::string::npos) << c.name << ": " << a.CheckResults();
        CPromptRecorder prompts;
        const std::string base = m_dir.File(std::string("short_") + c.name);
        // WriteResults returns 0 and leaves no ".txt"; access with F_OK returns nonzero when the
        // file is absent, and exactly one prompt must carry the message.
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
}

TEST_F(RIBabutmentCalcTest, PileGridAndPileCapReadTheirPositions)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    CRIBabutment a;
    a.m_Foundation.SetKind(TFoundationBlock::RectangularCap);
    Calculate(a);
    // The standard combinations' grid (kind 4): row c of the pile table is 5c + 4, its maximum
    // record 1's 76 x 4 + c, its minimum 76 x 4 + 38 + c.
    a.m_Table2[5 * 3 + 4][0] = 777.77;
    a.m_Results[1].doubles[76 * 4 + 3] = 888.88;
    a.m_Results[1].doubles[76 * 4 + 38 + 3] = -99.99;
    // The cap's third combination: its punching resistance of the column at Z + 33 of its doubles.
    CResult& packed = a.m_Results[11];
    // nd and Z come from the packed ints at 1 and 3 + 7; the sum is formed as int and cast to
    // size_t for the subscript.
    const int nd = packed.ints[1];
    const int Z = packed.ints[3 + 7];
    packed.doubles[static_cast<size_t>(2 * nd + Z + 33)] = 98765.43;
    const std::string text = Book(a, m_dir.File("positions.txt"));
    // On failure, 900 characters from the pile-force heading are shown, enough to see the grid
    // row.
    EXPECT_TRUE(Contains(text, "\r\n  4 │    777.77│")) << text.substr(text.find("1)桩顶力计算"), 900);
    EXPECT_TRUE(Contains(text, "│    888.88│    -99.99\r\n"));
    // The third combination is searched from 300 characters before the " 3#│ 3│边桩向上" row, and the
    // planted value must appear after it.
    const size_t third = text.find("基本│ 1│  中心向下  │", text.find(" 3#│ 3│边桩向上") - 300);
    EXPECT_NE(text.find("98765.43", third), std::string::npos);
    // The bar line: the count and diameter of the cap's main bars.
    EXPECT_TRUE(Contains(text, "承台顺桥向配筋面积: "));
    EXPECT_TRUE(Contains(text, "), 建议配筋："));
    EXPECT_TRUE(Contains(text, "Φ"));
}

TEST_F(RIBabutmentCalcTest, AFailingPileAnalysisIsNotedInTheBook)
{
    CRIBabutment a;
    // A regular layout with zero piles in both directions makes the group analysis fail; without
    // any service, the book still carries the note.
    a.m_PileGroup.SetLayout(TPileGroup::Regular, 0, 0, 3.2, 3.5);
    const std::string text = Book(a, m_dir.File("note.txt"));
    EXPECT_TRUE(Contains(text, "注意：群桩按m法分析失败，桥台纵向刚度无法计算"));
}

}  // namespace
