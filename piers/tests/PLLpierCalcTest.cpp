// The column pier's calculation road without a user interface: data file, worker, stand-in
// service (created by its class identifier through a temporary registry), calculation book.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "model/FaultFile.h"
#include "model/ProgramOptions.h"
#include "model/support/SupportCalcWorker.h"
#include "model/codes/CodeContent.h"
#include "piers/PLLpier.h"
#include "piers/tests/PierTestSupport.h"

namespace {

using piertest::BookText;
using piertest::Calculate;
using piertest::Contains;
using piertest::CNotifierRecorder;
using piertest::CProgressRecorder;
using piertest::CPromptRecorder;
using piertest::CServiceFixture;
using piertest::Request;

// Every test in this group gets its own temporary folder, and all the data files, result bases and
// the fault file's configuration folder below are built inside it with File.
class PLLpierCalcTest : public ::testing::Test {
protected:
    void SetUp() override { piertest::PrepareCodes(); }
    testsupport::TempDir m_dir;
};

TEST_F(PLLpierCalcTest, CreateEditSaveCalculateAndReadTheBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);

    CPLLpier pier;
    // A height that differs from the default, so that the echo line checked later proves the
    // worker read the saved file; the book prints it with three decimals as 7.250m.
    pier.m_ColumnBody.m_dHeight = 7.25;  // the user's edit
    const std::string data = m_dir.File("桥墩.prp");
    ASSERT_TRUE(pier.SaveToFile(data));

    CNotifierRecorder notices;
    CPromptRecorder prompts;
    CProgressRecorder progress;
    // The result path has no extension: the worker writes the book to this base plus ".txt", and
    // any Word books would take longer names built on the same base.
    const std::string result = m_dir.File("桥墩_结果_柱式桥墩");
    TSupportCalcRequest request = Request(data, result);
    // The progress recorder is attached after Request builds the request, so that the worker's
    // captions, span, overall text and last step are captured.
    request.progress = &progress;
    // The notice string "SD" means exactly one S notice followed by one D notice; every test here
    // expects that pair, whatever the outcome.
    EXPECT_EQ(CPLLpierCalcThread(request, notices), SUPPORT_CALC_DONE);
    EXPECT_EQ(notices.events, "SD");
    // Three captions in order: while calculating, while writing the output, and finally back to
    // the bare program title.
    EXPECT_EQ(progress.captions, (std::vector<std::string>{"Ostrel下部CAE系统正在执行计算",
                                     "Ostrel下部CAE系统正在输出结果", "Ostrel下部CAE系统"}));
    EXPECT_EQ(progress.span, 100.0);
    EXPECT_EQ(progress.overallText, "柱式桥墩计算");
    EXPECT_EQ(progress.step, 99);
    EXPECT_TRUE(prompts.texts.empty()) << prompts.texts[0];

    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(result + ".txt");
    ASSERT_GE(bytes.size(), 2u);
    // The book starts with the UTF-16 little-endian byte-order mark; BookText turns the remaining
    // bytes into text for the searches below.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    const std::string text = BookText(bytes);
    EXPECT_TRUE(Contains(text, "Ostrelv3.0(Korvi)\r\n\r\n\t\t\t柱式桥墩计算\r\n\r\n")) << text.substr(0, 200);
    // The input echo.
    EXPECT_TRUE(Contains(text, "[桥墩计算信息]"));
    EXPECT_TRUE(Contains(text, "柱身高度：7.250m"));
    // The result tables.
    EXPECT_TRUE(Contains(text, "[桥墩计算结果]"));
    EXPECT_TRUE(Contains(text, "<1>截面单项荷载计算"));
    EXPECT_TRUE(Contains(text, "<2>截面荷载组合计算"));
    EXPECT_TRUE(Contains(text, "(3)按承载能力极限状态计算主筋："));
    EXPECT_TRUE(Contains(text, "1)桩顶力计算："));
    EXPECT_TRUE(Contains(text, "本桥墩结果汇总"));
    EXPECT_TRUE(Contains(text, "墩身-承载能力As"));
    // The failure line appears only when the service gave no usable reply, so its absence shows
    // the calculation completed.
    EXPECT_FALSE(Contains(text, "计算失败"));

    // Output form 2: the Word books hold no content, so none is asked for or written.
    pier.m_ProjectInfo.m_nOutputForm = 2;
    // The pier is saved again because the worker reads its input from the data file, not from this
    // object.
    ASSERT_TRUE(pier.SaveToFile(data));
    {
        // This recorder answers any prompt with yes; an empty list of texts proves that no
        // question about the Word books was asked.
        CPromptRecorder yes(IDYES);
        CNotifierRecorder again;
        EXPECT_EQ(CPLLpierCalcThread(Request(data, result), again), SUPPORT_CALC_DONE);
        EXPECT_EQ(again.events, "SD");
        EXPECT_TRUE(yes.texts.empty()) << yes.texts[0];
    }
    EXPECT_FALSE(std::filesystem::exists(result + "_桥梁下部计算书.docx"));
    EXPECT_FALSE(std::filesystem::exists(result + "_calcul de l'infrastructure du pont.docx"));
    // The text book is still written in full with output form 2, down to the summary.
    EXPECT_TRUE(Contains(BookText(testsupport::ReadFileBytes(result + ".txt")), "本桥墩结果汇总"));
}

TEST_F(PLLpierCalcTest, TheWorkerAlwaysDeliversItsDoneNotice)
{
    // No service: the reply is empty, the status stays -1 and the book says so.
    CPLLpier pier;
    // There is no service in this test, so the calculation gets an empty reply while the worker
    // still finishes normally.
    const std::string data = m_dir.File("a.prp");
    ASSERT_TRUE(pier.SaveToFile(data));
    CPromptRecorder prompts;
    {
        CNotifierRecorder notices;
        EXPECT_EQ(CPLLpierCalcThread(Request(data, m_dir.File("a_结果_柱式桥墩")), notices), SUPPORT_CALC_DONE);
        EXPECT_EQ(notices.events, "SD");
        const std::string text = BookText(testsupport::ReadFileBytes(m_dir.File("a_结果_柱式桥墩.txt")));
        // With no reply the failure line follows the results heading directly, and no summary is
        // written after it.
        EXPECT_TRUE(Contains(text, "[桥墩计算结果]\r\n计算失败!\r\n"));
        EXPECT_FALSE(Contains(text, "本桥墩结果汇总"));
    }
    // A data file that is gone.
    {
        CNotifierRecorder notices;
        // A missing data file gives its own status, and no book file is created for it.
        EXPECT_EQ(CPLLpierCalcThread(Request(m_dir.File("gone.prp"), m_dir.File("gone")), notices), SUPPORT_CALC_NO_DATA);
        EXPECT_EQ(notices.events, "SD");
        EXPECT_NE(access(m_dir.File("gone.txt").c_str(), F_OK), 0);
    }
    // A book that cannot be written (its folder does not exist).
    {
        CNotifierRecorder notices;
        // Writing the book fails because its folder is absent; the status says so, and the notices
        // are unchanged.
        EXPECT_EQ(CPLLpierCalcThread(Request(data, m_dir.File("no/such/folder/b")), notices), SUPPORT_CALC_NO_BOOK);
        EXPECT_EQ(notices.events, "SD");
    }
}

// A fault inside the calculation ends it with a message; what the message says went to the
// diagnostic log is in the fault file beside option.ini, though the log itself is off.
TEST_F(PLLpierCalcTest, AFaultInsideTheCalculationIsWrittenToTheFaultFile)
{
    testsupport::ScopedEnv config("XDG_CONFIG_HOME", m_dir.File("config"));
    CPLLpier saved;
    const std::string data = m_dir.File("故障.prp");
    ASSERT_TRUE(saved.SaveToFile(data));
    // A standard exception yields the internal-error message, and its what() text reaches the
    // fault file; a thrown int yields the unknown-error message, which is also the only detail
    // written.
    struct Case {
        std::function<void()> fault;
        std::string message, detail;
    } cases[] = {
        {[] { throw std::logic_error("injected calculation fault"); }, "柱式桥墩计算中止：程序内部出错，详情已写入诊断日志",
            "injected calculation fault"},
        {[] { throw 42; }, "柱式桥墩计算中止：未知错误", "柱式桥墩计算中止：未知错误"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        // The fault file is removed before each case, so the text read back can only come from
        // that case.
        std::filesystem::remove(FaultFilePath());
        TCalculationSteps steps;
        steps.name = "柱式桥墩计算";
        // RunCalculation is called directly with steps whose calculate step throws, so the fault
        // occurs inside the calculation itself and not while loading or writing.
        steps.calculate = [&c](CGeneralData&) { c.fault(); };
        CPLLpier pier;
        CPromptRecorder prompts;
        CNotifierRecorder notices;
        // The fault ends the calculation with the error status, but the S and D notices are still
        // both delivered.
        EXPECT_EQ(RunCalculation(pier, steps, Request(data, m_dir.File("故障_结果")), notices), SUPPORT_CALC_ERROR);
        EXPECT_EQ(notices.events, "SD");
        EXPECT_EQ(prompts.texts, std::vector<std::string>{c.message});
        ASSERT_EQ(FaultFilePath(), m_dir.File("config/Talvor-S/诊断日志.txt"));
        const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(FaultFilePath());
        const std::string text(bytes.begin(), bytes.end());
        // Each logged line has a bracketed prefix, and the message follows it after "] ".
        EXPECT_TRUE(Contains(text, "] 柱式桥墩计算中止：")) << text;
        EXPECT_TRUE(Contains(text, c.detail)) << text;
    }
}

TEST_F(PLLpierCalcTest, GoldenBookOfOneFixedReply)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    GetCodeContent(1)->FillOptionLists(0);  // the pile group's book text names its lists from them
    // A pier on a rectangular pile cap with four piles, so that every part of the book is written.
    CPLLpier pier;
    pier.m_Foundation.SetKind(TFoundationBlock::RectangularCap);
    pier.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
    pier.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.5, 2, 2, 6.0, 3.5, 30, 0, 0);
    pier.m_Superstructure.m_dBrakingForce = 180;
    // Calculate fills the pier's results through the service, and an empty CheckResults string
    // means every part the book needs is present.
    Calculate(pier);
    EXPECT_EQ(pier.CheckResults(), "");

    // WriteBook returns the bytes it wrote, and they must match the stored golden book exactly.
    const std::vector<uint8_t> bytes = piertest::WriteBook(pier, m_dir.File("book.txt"));
    piertest::ExpectGoldenBook(bytes, "piers/tests/data", "golden_book.txt");

    const std::string text = BookText(bytes);
    EXPECT_TRUE(Contains(text, "3)承台计算："));
    EXPECT_TRUE(Contains(text, "(4)抗冲切验算"));
    EXPECT_TRUE(Contains(text, "承台-顺桥向配筋"));
    EXPECT_TRUE(Contains(text, "1.2恒载+1.4汽车-1.0温度"));
    // In this book the superstructure heading is not followed directly by that tag.
    EXPECT_FALSE(Contains(text, "──上部结构信息──\r\n<上部信息>"));
}

TEST_F(PLLpierCalcTest, AShortReplyGivesAMessageAndNoBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    // Each case damages one part of a complete reply, and CheckResults must name that part in its
    // message.
    struct Case {
        const char* name;
        void (*damage)(CPLLpier&);
        const char* what;
    } cases[] = {
        {"column bars", [](CPLLpier& p) { p.m_Results[5].doubles.resize(40); }, "墩身配筋"},
        {"result list", [](CPLLpier& p) { p.m_Results.resize(5); }, "结果记录"},
        {"section names", [](CPLLpier& p) { p.m_Status.strings.resize(1); }, "截面名称"},
        {"load case id", [](CPLLpier& p) { p.m_nLoadCases.insert(p.m_nLoadCases.begin(), 99); }, "单项荷载"},
        {"combination rows", [](CPLLpier& p) { p.m_ComboTable[0].resize(3); }, "荷载组合表"},
        {"pile table", [](CPLLpier& p) { p.m_Table2.resize(12); }, "桩顶力表"},
        {"force vector", [](CPLLpier& p) { p.m_ComboTable[0][2].m_Items[1].m_Min.m_Value.resize(2); }, "力向量"},
    };
    for (const Case& c : cases) {
        CPLLpier pier;
        Calculate(pier);
        c.damage(pier);
        EXPECT_NE(pier.CheckResults().find(c.what), std::string::npos) << c.name << ": " << pier.CheckResults();
        CPromptRecorder prompts;
        const std::string base = m_dir.File(std::string("short_") + c.name);
        // Written on its own, an incomplete result gives 0, no .txt file and exactly one prompt.
        EXPECT_EQ(pier.WriteResults(base), 0) << c.name;
        EXPECT_NE(access((base + ".txt").c_str(), F_OK), 0) << c.name;
        ASSERT_EQ(prompts.texts.size(), 1u) << c.name;
        EXPECT_TRUE(Contains(prompts.texts[0], "计算结果不完整")) << prompts.texts[0];

        // Written into an open book (the whole bridge's), the text before stays and a line says why.
        const std::string text = BookText(piertest::WriteBook(pier, base + "_bridge.txt"));
        EXPECT_TRUE(Contains(text, "[桥墩计算信息]")) << c.name;
        EXPECT_TRUE(Contains(text, "计算结果不完整")) << c.name;
        EXPECT_FALSE(Contains(text, "本桥墩结果汇总")) << c.name;
    }
}

TEST_F(PLLpierCalcTest, RepliesForBothDesignCodesAndEveryFoundation)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    struct Case {
        int code;
        int foundation;
        int shape;
        double columns;
    } cases[] = {
        {0, TFoundationBlock::TieBeam, COLUMN_ROUND, 2},
        {0, TFoundationBlock::RectangularCap, COLUMN_RECTANGULAR, 1},
        {0, TFoundationBlock::DumbbellCap, COLUMN_ROUND, 2},
        {0, TFoundationBlock::RectangularFooting, COLUMN_ROUND, 3},
        {1, TFoundationBlock::RectangularCap, COLUMN_ROUND, 2},
        {1, TFoundationBlock::TieBeam, COLUMN_RECTANGULAR, 2},
        {2, TFoundationBlock::RectangularCap, COLUMN_ROUND, 2},
    };
    for (const Case& c : cases) {
        // The scope sets the design code for this thread, and m_nCodeIndex is set to match, so the
        // pier's data and the calculation use the same code.
        CCalculationCodeScope scope(c.code);
        CPLLpier pier;
        pier.m_ProjectInfo.m_nCodeIndex = c.code;
        pier.m_Foundation.SetKind(c.foundation);
        pier.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 2.0, 1.2, 0);
        pier.m_ColumnBody.m_nShape = c.shape;
        pier.m_ColumnBody.m_dCount = c.columns;
        Calculate(pier);
        EXPECT_EQ(pier.CheckResults(), "") << c.code << "/" << c.foundation;
        std::vector<double> summary;
        pier.GetBridgeSummary(summary);
        EXPECT_NE(summary[0], 0.0) << c.code;
        const std::string text = BookText(piertest::WriteBook(pier, m_dir.File("b.txt"), 0));
        EXPECT_TRUE(Contains(text, "本桥墩结果汇总")) << c.code << "/" << c.foundation;
        // The sentence about spread footings appears only for the footing case.
        EXPECT_EQ(Contains(text, "本桥墩采用扩大基础。"), c.foundation == TFoundationBlock::RectangularFooting);
        // The pile-cap part is written only for a rectangular or dumbbell cap, and never under
        // code 1.
        EXPECT_EQ(Contains(text, "3)承台计算："), c.code != 1 && c.foundation != TFoundationBlock::TieBeam &&
                                                   c.foundation != TFoundationBlock::RectangularFooting);
    }
}

// The 2013 series prints the book of the 2004 series: for the same columns on every foundation the
// same parts, tables and rows (the bar tables, the piles, the cap checks and the summary included),
// and the same values for the whole bridge.
TEST_F(PLLpierCalcTest, DesignCodeTwoPrintsTheBookOfCodeZero)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    struct Case {
        int foundation;
        int shape;
        double columns;
    } cases[] = {
        {TFoundationBlock::TieBeam, COLUMN_ROUND, 2},
        {TFoundationBlock::RectangularCap, COLUMN_RECTANGULAR, 1},
        {TFoundationBlock::DumbbellCap, COLUMN_ROUND, 2},
        {TFoundationBlock::RectangularFooting, COLUMN_ROUND, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.foundation) + "/" + std::to_string(c.shape));
        // The helper applies the same setup to a pier under code two and to one under code zero,
        // then compares their books at the given path.
        piertest::ExpectCodeTwoAsCodeZero<CPLLpier>(
            [&](CPLLpier& pier) {
                pier.m_Foundation.SetKind(c.foundation);
                pier.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 2.0, 1.2, 0);
                pier.m_ColumnBody.m_nShape = c.shape;
                pier.m_ColumnBody.m_dCount = c.columns;
            },
            m_dir.File("book.txt"));
    }
}

}  // namespace
