// The hollow pier's calculation road without a user interface: data file, worker, stand-in service
// (operation 1006), calculation book for hollow and slab bodies, both design codes and every
// foundation the pier stands on.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "model/ProgramOptions.h"
#include "model/ProgressSink.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportCalcWorker.h"
#include "output/UnicodeTextFile.h"
#include "piers/HLWpier.h"
#include "piers/tests/PierTestSupport.h"

namespace {

using piertest::BookText;
using piertest::Calculate;
using piertest::CNotifierRecorder;
using piertest::Contains;
using piertest::CProgressRecorder;
using piertest::CPromptRecorder;
using piertest::CServiceFixture;

void MakeSlab(CHLWpier& pier) { pier.m_Body.m_dWallAcross = pier.m_Body.m_dWidth / 2; }

// The whole bridge's form of the book (no header: the project block holds the time of the run),
// appended to what the file holds.
std::string BridgeBook(CHLWpier& pier, const std::string& path)
{
    CUnicodeTextFile file;
    if (!file.Open(path))
        return {};
    file.WriteString("前文");
    pier.WriteTextReport(&file, 1, 1, 1);
    file.Close();
    return BookText(testsupport::ReadFileBytes(path));
}

class HLWpierCalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        piertest::PrepareCodes();
        GetCodeContent(1)->FillOptionLists(0);
    }
    testsupport::TempDir m_dir;
};

TEST_F(HLWpierCalcTest, TheRoadThroughTheServiceForHollowAndSlab)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    for (bool slab : {false, true}) {
        // Arrange: a saved data file.
        CHLWpier pier;
        if (slab)
            MakeSlab(pier);
        const std::string data = m_dir.File(slab ? "slab.hrp" : "hollow.hrp");
        ASSERT_TRUE(pier.SaveToFile(data));

        // Act: the worker as the view starts it.
        CNotifierRecorder notices;
        CProgressRecorder progress;
        TSupportCalcRequest request;
        request.dataPath = data;
        request.resultName = m_dir.File(slab ? "slab_结果_薄壁空心墩" : "hollow_结果_薄壁空心墩");
        request.progress = &progress;
        request.showResults = false;
        CPromptRecorder prompts;
        EXPECT_EQ(CHLWpierCalcThread(request, notices), SUPPORT_CALC_DONE);

        // Assert: the notices, the progress text and the UTF-16LE book.
        EXPECT_EQ(notices.events, "SD");
        EXPECT_TRUE(prompts.texts.empty()) << prompts.texts[0];
        EXPECT_NE(std::find(progress.texts.begin(), progress.texts.end(), "薄壁空心桥墩计算"), progress.texts.end());
        const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(request.resultName + ".txt");
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xFE);
        const std::string text = BookText(bytes);
        EXPECT_EQ(Contains(text, "\t\t\t薄壁空心式桥墩计算"), !slab);
        EXPECT_EQ(Contains(text, "\t\t\t矩形板式桥墩计算"), slab);
        EXPECT_EQ(Contains(text, "<薄壁空心墩墩身>"), !slab);
        EXPECT_EQ(Contains(text, "<板式墩身>"), slab);
        EXPECT_EQ(Contains(text, "墩身变截面"), !slab);
        EXPECT_TRUE(Contains(text, "\r\n    墩身底截面\r\n    承台底截面"));
        EXPECT_TRUE(Contains(text, "\r\n<4>基础计算\r\n    本桥墩采用桩基础。\r\n"));
        EXPECT_TRUE(Contains(text, "\r\n\r\n<5>承台计算\r\n"));
        EXPECT_TRUE(Contains(text, "本桥墩结果汇总"));
        EXPECT_TRUE(Contains(text, "[  0]墩身-"));
        EXPECT_EQ(pier.GetTypeName(), slab ? "板式桥墩" : "薄壁空心墩");
    }
}

TEST_F(HLWpierCalcTest, GoldenBooksOfFixedReplies)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    struct Case {
        const char* name;
        bool slab;
        int code;
        int behaviour;
        void (*change)(CHLWpier&);     // before the calculation
        void (*damage)(CHLWpier&);     // of the reply
    } cases[] = {
        {"hollow_code0", false, 0, 0, nullptr, nullptr},
        {"hollow_code0_factor", false, 0, 1, nullptr, nullptr},
        {"hollow_code1", false, 1, 0, nullptr, nullptr},
        {"hollow_code1_factor", false, 1, 1, nullptr, nullptr},
        {"slab_code0", true, 0, 0, nullptr, nullptr},
        {"slab_code0_factor", true, 0, 1, nullptr, nullptr},
        {"slab_code1", true, 1, 0, nullptr, nullptr},
        {"slab_code1_factor", true, 1, 1, nullptr, nullptr},
        {"cap_K_minus2", false, 0, 0, nullptr, [](CHLWpier& p) { p.m_Results[11].ints[0] = -2; }},
        {"cap_K_0", false, 0, 0, nullptr, [](CHLWpier& p) { p.m_Results[11].ints = {0, 0, 0}; }},
        {"footing", false, 0, 0,
            [](CHLWpier& p) {
                p.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
                p.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
            },
            nullptr},
    };
    for (const Case& c : cases) {
        CCalculationCodeScope scope(c.code);
        CHLWpier pier;
        pier.m_ProjectInfo.m_nCodeIndex = c.code;
        pier.m_Body.SetBehaviourFactorFlag(c.behaviour);
        pier.m_Body.SetBehaviourFactor(2.5);
        pier.m_Superstructure.m_dBrakingForce = 180;
        if (c.slab)
            MakeSlab(pier);
        if (c.change)
            c.change(pier);
        Calculate(pier);
        if (c.damage)
            c.damage(pier);
        EXPECT_EQ(pier.CheckResults(), "") << c.name;

        const std::string path = m_dir.File(std::string(c.name) + ".txt");
        const std::string text = BridgeBook(pier, path);
        piertest::ExpectGoldenBook(testsupport::ReadFileBytes(path), "piers/tests/data",
            "hollow_book_" + std::string(c.name) + ".txt");

        // Appended without title, project block or the superstructure's general text.
        EXPECT_EQ(text.rfind("前文\r\n\r\n[桥墩计算信息]\r\n──上部结构信息──", 0), 0u) << c.name;
        EXPECT_FALSE(Contains(text, "桥墩计算\r\n\r\n")) << c.name;
        EXPECT_FALSE(Contains(text, "──上部结构信息──\r\n<上部信息>")) << c.name;
        // The behaviour factor column only in the group 2 tables of design code 1 with the flag.
        EXPECT_EQ(Contains(text, "性 能│荷载组合"), c.code == 1 && c.behaviour == 1) << c.name;
        EXPECT_EQ(Contains(text, "<1>验算截面\r\n    墩身变截面"), !c.slab) << c.name;
        EXPECT_EQ(Contains(text, "\r\n2)墩身底截"), true) << c.name;
        EXPECT_EQ(Contains(text, "\r\n1)墩身变截"), !c.slab) << c.name;
        const bool footing = c.change != nullptr;
        EXPECT_EQ(Contains(text, "\r\n<4>基础计算\r\n    本桥墩采用扩大基础。\r\n"), footing) << c.name;
        EXPECT_EQ(Contains(text, "<5>承台计算"), !footing) << c.name;
        EXPECT_EQ(Contains(text, "本桥墩采用的承台不需要验算。"), c.damage != nullptr) << c.name;
        EXPECT_EQ(Contains(text, "(4)抗冲切验算"), c.code == 0 && !footing && !c.damage) << c.name;
        EXPECT_TRUE(Contains(text, "本桥墩结果汇总")) << c.name;
    }
}

// The 2013 series prints the book of the 2004 series: for the same hollow or slab body on a pile cap
// or a footing the same parts, tables and rows (the bar tables, the piles, the cap checks and the
// summary included), and the same values for the whole bridge.
TEST_F(HLWpierCalcTest, DesignCodeTwoPrintsTheBookOfCodeZero)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    for (bool slab : {false, true})
        for (int foundation : {TFoundationBlock::RectangularCap, TFoundationBlock::RectangularFooting}) {
            SCOPED_TRACE(std::string(slab ? "slab" : "hollow") + "/" + std::to_string(foundation));
            piertest::ExpectCodeTwoAsCodeZero<CHLWpier>(
                [&](CHLWpier& pier) {
                    if (slab)
                        MakeSlab(pier);
                    pier.m_Foundation.SetKind(foundation);
                },
                m_dir.File("book.txt"));
        }
}

TEST_F(HLWpierCalcTest, AShortReplyGivesAMessageAndNoBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    struct Case {
        const char* name;
        int code;
        void (*damage)(CHLWpier&);
        const char* what;
    } cases[] = {
        {"body bars", 0, [](CHLWpier& p) { p.m_Results[6].doubles.resize(69); }, "墩身配筋"},
        {"result list", 0, [](CHLWpier& p) { p.m_Results.resize(11); }, "结果记录"},
        {"section names", 0, [](CHLWpier& p) { p.m_Status.strings.resize(2); }, "截面名称"},
        {"section shapes", 0, [](CHLWpier& p) { p.m_Sections1.resize(2); }, "验算截面"},
        {"load case id", 0, [](CHLWpier& p) { p.m_nLoadCases.insert(p.m_nLoadCases.begin(), 99); }, "单项荷载"},
        {"combination rows", 0, [](CHLWpier& p) { p.m_ComboTable[2].resize(3); }, "荷载组合表"},
        {"pile table", 0, [](CHLWpier& p) { p.m_Table2.resize(12); }, "桩顶力表"},
        {"packed caps", 0, [](CHLWpier& p) { p.m_Results[11].ints.resize(10); }, "承台结果"},
        {"behaviour factor", 1,
            [](CHLWpier& p) {
                p.m_Body.SetBehaviourFactorFlag(1);
                p.m_ComboTable[1][12].m_Items[2].m_Max.m_Value.resize(5);
            },
            "力向量"},
        {"stirrups", 1, [](CHLWpier& p) { p.m_Results[10].doubles.clear(); }, "桩身箍筋"},
    };
    for (const Case& c : cases) {
        CCalculationCodeScope scope(c.code);
        CHLWpier pier;
        pier.m_ProjectInfo.m_nCodeIndex = c.code;
        Calculate(pier);
        c.damage(pier);
        EXPECT_NE(pier.CheckResults().find(c.what), std::string::npos) << c.name << ": " << pier.CheckResults();
        CPromptRecorder prompts;
        const std::string base = m_dir.File(std::string("short_") + c.name);
        EXPECT_EQ(pier.WriteResults(base), 0) << c.name;
        EXPECT_NE(access((base + ".txt").c_str(), F_OK), 0) << c.name;
        ASSERT_EQ(prompts.texts.size(), 1u) << c.name;
        EXPECT_TRUE(Contains(prompts.texts[0], "计算结果不完整")) << prompts.texts[0];

        // Written into an open book (the whole bridge's), the text before stays and a line says why.
        const std::string text = BridgeBook(pier, base + "_bridge.txt");
        EXPECT_TRUE(Contains(text, "[桥墩计算信息]")) << c.name;
        EXPECT_TRUE(Contains(text, "计算结果不完整")) << c.name;
        EXPECT_FALSE(Contains(text, "本桥墩结果汇总")) << c.name;
    }

    // A failed run prints its failure and nothing of the results.
    CHLWpier failed;
    Calculate(failed);
    failed.m_Status.ints[0] = 0;
    EXPECT_EQ(failed.CheckResults(), "");
    const std::string text = BridgeBook(failed, m_dir.File("failed.txt"));
    EXPECT_TRUE(Contains(text, "[桥墩计算结果]\r\n计算失败!\r\n"));
    EXPECT_FALSE(Contains(text, "本桥墩结果汇总"));
}

TEST_F(HLWpierCalcTest, OutputForm2WritesNoEmptyWordBookAndStillOpensTheTextBook)
{
    CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    CHLWpier pier;
    pier.m_ProjectInfo.m_nOutputForm = 2;
    const std::string data = m_dir.File("form2.hrp");
    ASSERT_TRUE(pier.SaveToFile(data));
    // The configured editor is a script that leaves a mark with the file it was given.
    const std::string mark = m_dir.File("opened.txt");
    const std::string editor = m_dir.File("editor.sh");
    const std::string script = "#!/bin/sh\necho \"$1\" > '" + mark + "'\n";
    testsupport::WriteFileBytes(editor, std::vector<uint8_t>(script.begin(), script.end()));
    chmod(editor.c_str(), 0755);
    TProgramOptions options = g_Options;
    options.editorPath = editor;

    CNotifierRecorder notices;
    TSupportCalcRequest request;
    request.dataPath = data;
    request.resultName = m_dir.File("form2_结果_薄壁空心墩");
    request.options = options;
    request.showResults = true;
    CPromptRecorder prompts(IDYES);  // a Word question would be answered Yes
    EXPECT_EQ(CHLWpierCalcThread(request, notices), SUPPORT_CALC_DONE);
    EXPECT_EQ(notices.events, "SD");
    // The hollow pier's Word books hold no content: none is asked for or written.
    EXPECT_TRUE(prompts.texts.empty()) << prompts.texts[0];
    EXPECT_FALSE(std::filesystem::exists(request.resultName + "_桥梁下部计算书.docx"));
    // The editor runs on its own: wait until it has written its mark.
    for (int i = 0; i < 250 && testsupport::ReadFileBytes(mark).empty(); ++i)
        usleep(20000);
    const std::vector<uint8_t> opened = testsupport::ReadFileBytes(mark);
    EXPECT_TRUE(Contains(std::string(opened.begin(), opened.end()), "form2_结果_薄壁空心墩.txt"));
}

}  // namespace
