// The wall pier's calculation road without a user interface: data file, worker, stand-in service,
// calculation book.
#include <filesystem>

#include <gtest/gtest.h>

#include <unistd.h>

#include "model/ProgramOptions.h"
#include "model/codes/CodeContent.h"
#include "model/ValueRecord.h"
#include "output/UnicodeTextFile.h"
#include "piers/MURpier.h"
#include "piers/tests/PierTestSupport.h"

namespace {

using piertest::BookText;
using piertest::Calculate;
using piertest::CNotifierRecorder;
using piertest::Contains;
using piertest::CProgressRecorder;
using piertest::CPromptRecorder;
using piertest::CServiceFixture;
using piertest::Request;
using piertest::WriteBook;

class MURpierCalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        piertest::PrepareCodes();
        // Code 1's option lists are filled for option set 0 before any test runs, because the
        // golden-book cases switch to code 1 for their calculation.
        GetCodeContent(1)->FillOptionLists(0);
    }
    // Each test writes its data files, result bases and books under this temporary directory,
    // which the fixture holds for the length of one test.
    testsupport::TempDir m_dir;
};

TEST_F(MURpierCalcTest, CreateEditSaveCalculateAndReadTheBook)
{
    // Arrange
    CServiceFixture service(m_dir);
    // Every later step needs the service; without it the worker still finishes but writes a
    // failure book, as the next test shows.
    ASSERT_TRUE(service.connected);
    CMURpier pier;
    pier.m_WallBody.m_dHeight = 7.25;
    // A non-ASCII file name, so saving, the worker's load and the result base all go through such
    // a path.
    const std::string data = m_dir.File("墩.mrp");
    ASSERT_TRUE(pier.SaveToFile(data));

    // Act
    CNotifierRecorder notices;
    CPromptRecorder prompts;
    CProgressRecorder progress;
    // The base has no extension; the worker adds ".txt" for the text book, which is where the
    // bytes are read from below.
    const std::string result = m_dir.File("墩_结果_墙式桥墩");
    TSupportCalcRequest request = Request(data, result);
    request.progress = &progress;
    // The worker takes only the request and the notifier; the pier reaches it through the saved
    // file, not through the object.
    EXPECT_EQ(CMURpierCalcThread(request, notices), SUPPORT_CALC_DONE);

    // Assert
    EXPECT_EQ(notices.events, "SD");
    EXPECT_EQ(progress.overallText, "墙式桥墩计算");
    // The streamed first prompt is built only when the expectation fails, that is when the list is
    // non-empty, so the index stays in range.
    EXPECT_TRUE(prompts.texts.empty()) << prompts.texts[0];
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(result + ".txt");
    // The size check comes first so both byte reads stay in range; FF FE is the UTF-16
    // little-endian byte order mark.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    const std::string text = BookText(bytes);
    EXPECT_TRUE(Contains(text, "\r\n\r\n\t\t\t墙式桥墩计算\r\n\r\n"));
    // The height set before saving comes back with three decimals and a metre unit, so the book is
    // built from the saved file.
    EXPECT_TRUE(Contains(text, "墙身全高：7.250m"));
    EXPECT_TRUE(Contains(text, "<5>承台计算"));
    EXPECT_TRUE(Contains(text, "本桥墩结果汇总"));
    EXPECT_FALSE(Contains(text, "计算失败"));

    // Output form 2: the Word books hold no content, so none is asked for or written; the text
    // book is written as for the other forms.
    pier.m_ProjectInfo.m_nOutputForm = 2;
    // The output form changed only on the object; saving again is what makes the worker see it.
    ASSERT_TRUE(pier.SaveToFile(data));
    // This recorder answers yes to any prompt, so a question about Word books would go ahead; its
    // empty list shows none is asked.
    CPromptRecorder yes(IDYES);
    CNotifierRecorder again;
    EXPECT_EQ(CMURpierCalcThread(Request(data, result), again), SUPPORT_CALC_DONE);
    EXPECT_TRUE(yes.texts.empty()) << yes.texts[0];
    EXPECT_FALSE(std::filesystem::exists(result + "_桥梁下部计算书.docx"));
    EXPECT_FALSE(std::filesystem::exists(result + "_calcul de l'infrastructure du pont.docx"));
    EXPECT_TRUE(Contains(BookText(testsupport::ReadFileBytes(result + ".txt")), "本桥墩结果汇总"));

}

TEST_F(MURpierCalcTest, TheWorkerAlwaysDeliversItsDoneNotice)
{
    // No service: the book says the calculation failed, the notices still come.
    CMURpier pier;
    const std::string data = m_dir.File("a.mrp");
    ASSERT_TRUE(pier.SaveToFile(data));
    CPromptRecorder prompts;
    CNotifierRecorder none;
    // Without a service the worker still returns done rather than an error, and the book carries
    // the failure marker.
    EXPECT_EQ(CMURpierCalcThread(Request(data, m_dir.File("a_结果")), none), SUPPORT_CALC_DONE);
    EXPECT_EQ(none.events, "SD");
    EXPECT_TRUE(Contains(BookText(testsupport::ReadFileBytes(m_dir.File("a_结果.txt"))), "[桥墩计算结果]\r\n计算失败!\r\n"));
    // A wall record without ints (no version writes one): the file is refused with the framework's
    // message, no book is written, and the worker still sends both notices.
    {
        CMemFile mem;
        {
            // The record set stops after the wall body's material: no ints in the body and none of
            // the later records.
            CArchive ar(mem, CArchive::store);
            ar << pier.m_ProjectInfo << pier.m_Superstructure << pier.m_Seismic;
            TValueRecord body;
            body.doubles.assign(13, 1.0);
            ar << body << pier.m_WallBody.m_material;
        }
        testsupport::WriteFileBytes(m_dir.File("noints.mrp"), mem.Data());
        // Cleared so the size check below counts only this load's message.
        prompts.texts.clear();
        CNotifierRecorder notices;
        EXPECT_EQ(CMURpierCalcThread(Request(m_dir.File("noints.mrp"), m_dir.File("noints_结果")), notices),
            SUPPORT_CALC_NO_DATA);
        EXPECT_EQ(notices.events, "SD");
        ASSERT_EQ(prompts.texts.size(), 1u);
        // A damaged record is not taken for an older file, so the older-version warning must not
        // appear.
        EXPECT_FALSE(Contains(prompts.texts[0], "老版本的数据文件"));
        EXPECT_FALSE(std::filesystem::exists(m_dir.File("noints_结果.txt")));
    }
    CNotifierRecorder gone;
    // A data file that was never written gives the same result as a refused one, and both notices
    // still come.
    EXPECT_EQ(CMURpierCalcThread(Request(m_dir.File("gone.mrp"), m_dir.File("gone")), gone), SUPPORT_CALC_NO_DATA);
    EXPECT_EQ(gone.events, "SD");
}

TEST_F(MURpierCalcTest, GoldenBooksByDesignCodeAndFoundation)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    struct Case {
        int code;
        int foundation;
        const char* golden;
    } cases[] = {
        {0, TFoundationBlock::RectangularCap, "mur_book_code0_cap.txt"},
        {0, TFoundationBlock::RectangularFooting, "mur_book_code0_footing.txt"},
        {1, TFoundationBlock::RectangularCap, "mur_book_code1_cap.txt"},
        {1, TFoundationBlock::RectangularFooting, "mur_book_code1_footing.txt"},
    };
    for (const Case& c : cases) {
        // The scope sets the calculation's code for this case only; the data's code index is set
        // too, so the file and the run agree.
        CCalculationCodeScope scope(c.code);
        CMURpier pier;
        pier.m_ProjectInfo.m_nCodeIndex = c.code;
        pier.m_Foundation.SetKind(c.foundation);
        pier.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
        pier.m_Superstructure.m_dBrakingForce = 180;
        Calculate(pier);
        // An empty string means the results are complete; checking it first keeps a golden
        // mismatch from coming from short results.
        EXPECT_EQ(pier.CheckResults(), "") << c.golden;
        const std::vector<uint8_t> bytes = WriteBook(pier, m_dir.File(c.golden));
        piertest::ExpectGoldenBook(bytes, "piers/tests/data", c.golden);
        const std::string text = BookText(bytes);
        const bool footing = c.foundation == TFoundationBlock::RectangularFooting;
        // For a footing the foundation note is followed directly by a separator, so no pile text
        // is printed there.
        EXPECT_EQ(Contains(text, "<4>基础计算\r\n    本桥墩采用扩大基础。\r\n\r\n====="), footing) << c.golden;
        EXPECT_EQ(Contains(text, "<4>基础计算\r\n    本桥墩采用桩基础。\r\n"), !footing) << c.golden;
        EXPECT_EQ(Contains(text, "<5>承台计算"), !footing) << c.golden;
        // The numbered cap check inside the foundation part appears only for code 0 on a pile cap.
        EXPECT_EQ(Contains(text, "3)承台计算："), !footing && c.code == 0) << c.golden;
        if (c.code == 0) {
            // The single-load tables leave out the last three load cases; each service table shows
            // the group its title names.
            const size_t loads = text.find("<1>截面单项荷载计算");
            const size_t combos = text.find("<2>截面荷载组合计算");
            ASSERT_LT(loads, combos);
            // Both searches are limited to the span between the single-load and the combination
            // headings, so a row 10 elsewhere in the book does not count.
            EXPECT_EQ(text.substr(loads, combos - loads).find("\r\n 10 │"), std::string::npos) << c.golden;
            EXPECT_NE(text.substr(loads, combos - loads).find("\r\n  9 │"), std::string::npos) << c.golden;
            EXPECT_TRUE(Contains(text, "墩身-正常使用As2"));
        } else {
            // For code 1 the three bar headings follow one another with nothing between them.
            EXPECT_TRUE(Contains(text, "(3)配筋：\r\n(3)主筋：\r\n(4)箍筋：")) << c.golden;
        }
    }
}

TEST_F(MURpierCalcTest, ServiceTablesShowTheGroupTheirTitlesName)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    CMURpier pier;
    Calculate(pier);
    // Mark the axial force of each group's first row in section 0.
    for (int g = 0; g < 5; ++g)
        pier.m_ComboTable[0][0].m_Items[size_t(g)].m_Max[0] = 1000.0 * (g + 1);
    const std::string text = BookText(WriteBook(pier, m_dir.File("groups.txt")));
    const size_t shortTerm = text.find("荷载│ 短期组合");
    const size_t longTerm = text.find("荷载│ 长期组合");
    ASSERT_NE(shortTerm, std::string::npos);
    ASSERT_NE(longTerm, std::string::npos);
    // Group g holds 1000 × (g + 1), so the short-term table must show 2000 (group 1) and the
    // long-term one 3000 (group 2); equal positions prove the value sits in the first row of that
    // table.
    EXPECT_EQ(text.find("\r\n  1 │   2000.00│", shortTerm), text.find("\r\n  1 │", shortTerm));
    EXPECT_EQ(text.find("\r\n  1 │   3000.00│", longTerm), text.find("\r\n  1 │", longTerm));
}

TEST_F(MURpierCalcTest, CapsThatNeedNoCheck)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    // Both values of the cap result's first int must give the no-check sentence and still a
    // complete result and a summary.
    for (int K : {-2, 0}) {
        CMURpier pier;
        Calculate(pier);
        // Three ints are kept, so the length check on the cap results still passes.
        pier.m_Results[9].ints = {K, 0, 0};
        EXPECT_EQ(pier.CheckResults(), "") << K;
        const std::string text = BookText(WriteBook(pier, m_dir.File("k.txt")));
        EXPECT_TRUE(Contains(text, "3)承台计算：\r\n    本桥墩采用的承台不需要验算。")) << K;
        EXPECT_TRUE(Contains(text, "本桥墩结果汇总")) << K;
    }
}

TEST_F(MURpierCalcTest, AShortReplyGivesAMessageAndNoBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    struct Case {
        const char* name;
        // Each case shortens or shifts one part of a full result; "what" is the name that
        // CheckResults must mention for it.
        void (*damage)(CMURpier&);
        const char* what;
    } cases[] = {
        {"wall bars", [](CMURpier& p) { p.m_Results[5].doubles.resize(60); }, "墩身配筋"},
        {"result list", [](CMURpier& p) { p.m_Results.resize(5); }, "结果记录"},
        {"section names", [](CMURpier& p) { p.m_Status.strings.resize(1); }, "截面名称"},
        {"sections", [](CMURpier& p) { p.m_Sections1.resize(1); }, "验算截面"},
        {"load case id", [](CMURpier& p) { p.m_nLoadCases.insert(p.m_nLoadCases.begin(), 99); }, "单项荷载"},
        {"combination rows", [](CMURpier& p) { p.m_ComboTable[1].resize(3); }, "荷载组合表"},
        {"pile table", [](CMURpier& p) { p.m_Table2.resize(12); }, "桩顶力表"},
        {"cap results", [](CMURpier& p) { p.m_Results[9].ints.resize(1); }, "承台结果"},
        {"force vector", [](CMURpier& p) { p.m_ComboTable[0][2].m_Items[1].m_Max.m_Value.resize(2); }, "力向量"},
    };
    for (const Case& c : cases) {
        CMURpier pier;
        Calculate(pier);
        c.damage(pier);
        EXPECT_NE(pier.CheckResults().find(c.what), std::string::npos) << c.name << ": " << pier.CheckResults();
        CPromptRecorder prompts;
        const std::string base = m_dir.File(std::string("short_") + c.name);
        // WriteResults returns 0, and access failing shows that no text book was created.
        EXPECT_EQ(pier.WriteResults(base), 0) << c.name;
        EXPECT_NE(access((base + ".txt").c_str(), F_OK), 0) << c.name;
        ASSERT_EQ(prompts.texts.size(), 1u) << c.name;
        EXPECT_TRUE(Contains(prompts.texts[0], "计算结果不完整")) << prompts.texts[0];
        // The bridge book is still written, but it carries the incomplete note in place of the
        // summary.
        const std::string text = BookText(WriteBook(pier, base + "_bridge.txt"));
        EXPECT_TRUE(Contains(text, "计算结果不完整")) << c.name;
        EXPECT_FALSE(Contains(text, "本桥墩结果汇总")) << c.name;
    }
}

TEST_F(MURpierCalcTest, AFailedPileAnalysisIsReportedInTheInputEcho)
{
    // The options are global; the copy is put back at the end so later tests see the values they
    // started with.
    const TProgramOptions saved = g_Options;
    g_Options.options[4] = 1;  // the foundation's movement counted along the bridge
    CMURpier pier;
    const std::string note = "注意：群桩按m法分析失败";
    // With the default pile group the note is absent, so its later appearance comes from the
    // emptied group.
    EXPECT_FALSE(Contains(BookText(WriteBook(pier, m_dir.File("ok.txt"))), note));
    pier.m_PileGroup.SetLayout(TPileGroup::Irregular, 0, 0, 0, 0);
    // An irregular layout with no piles cannot be analysed, which is what sets the note.
    pier.m_PileGroup.SetCount(0);
    {
        CUnicodeTextFile file;
        ASSERT_TRUE(file.Open(m_dir.File("failed.txt")));
        pier.WriteTextReport(&file, 1, 1, 0);
        file.Close();
    }
    EXPECT_TRUE(Contains(BookText(testsupport::ReadFileBytes(m_dir.File("failed.txt"))), note));
    g_Options = saved;
}

// The 2013 series prints the book of the 2004 series: for the same wall on a pile cap or a footing
// the same parts, tables and rows (the bar tables, the piles, the cap checks and the summary
// included), and the same values for the whole bridge.
TEST_F(MURpierCalcTest, DesignCodeTwoPrintsTheBookOfCodeZero)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    for (int foundation : {TFoundationBlock::RectangularCap, TFoundationBlock::RectangularFooting}) {
        // Each failure message from the shared helper then names the foundation kind being
        // compared.
        SCOPED_TRACE(foundation);
        piertest::ExpectCodeTwoAsCodeZero<CMURpier>(
            [&](CMURpier& pier) { pier.m_Foundation.SetKind(foundation); }, m_dir.File("book.txt"));
    }
}

}  // namespace
