// The whole bridge's data-check listing: the default bridge's text and Word forms, the lines that
// change with the input, the bridge's own design code, and bridges the calculation refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "bridge/BridgeSupports.h"
#include "bridge/ENTbridge.h"
#include "model/codes/CodeContent.h"
#include "output/MSWord.h"
#include "output/UnicodeTextFile.h"
#include "testsupport/SupportTestSupport.h"
#include "testsupport/TestSupport.h"

namespace {

using supporttest::CPromptRecorder;
using testsupport::TempDir;

// Each test starts from a fresh temporary directory and a default bridge. SetUp fixes the modified
// time because the listing's header prints it to the minute, as "2024年05月06日 07:08", and leaves
// the seconds out.
class DataCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The codes are prepared first, then the option lists of code content 1 are filled, before
        // any test writes a listing.
        supporttest::PrepareCodes();
        GetCodeContent(1)->FillOptionLists(0);
        bridge.m_ProjectInfo.m_tModified = CTime(2024, 5, 6, 7, 8, 9);
    }
    // Some tests set g_nCurrentCode, so it is put back to 0 here and the next test starts in code
    // 0.
    void TearDown() override { g_nCurrentCode = 0; }

    // The text listing of the bridge (empty when nothing was written).
    std::string Listing()
    {
        // Writes the text form only, with a null Word document. EXPECT_TRUE is used instead of
        // ASSERT_TRUE because gtest's ASSERT macros can only return from a function that returns
        // void.
        CUnicodeTextFile file;
        EXPECT_TRUE(file.Open(dir.File("check.txt")));
        bridge.WriteDataCheck(&file, nullptr, 0, 1);
        // The file is closed before ReadFileBytes, so the read sees the whole listing.
        file.Close();
        return supporttest::BookText(testsupport::ReadFileBytes(dir.File("check.txt")));
    }

    TempDir dir;
    CENTbridge bridge;
};

// The default bridge has supports at stations 0, 25, 50, 75, 105, 135 and 165, with the transition
// pier at 3. Unit 1 therefore runs 0→75 (25 + 25 + 25 = 75) and unit 2 runs 75→165 (30 + 30 + 30 =
// 90).
TEST_F(DataCheckTest, TheDefaultBridgesListingHoldsTheWorkedLines)
{
    // The seismic classes in the words of the 2004 series, which has no military or special load
    // classes; "10^-^5" and "m^3" are the book's superscripts.
    const std::string expected = "\r\n计算内容：全桥\r\n"
                                 "项目名称：未知项目\r\n"
                                 "数据填写：未知设计者, 时间：2024年05月06日 07:08\r\n\r\n"
                                 "数据复核：____________ 时间：____________\r\n\r\n"
                                 "[桥面及活载计算参数]\r\n"
                                 "桥面宽度(总宽=左护栏+净宽+右护栏)：13.00 = 0.75 + 11.50 + 0.75\r\n"
                                 "斜角角度(右偏角)：90.00 度(100.00 grad)\r\n"
                                 "设计车道数：2\r\n"
                                 "自动计算制动力，制动车列数：2\r\n"
                                 "温度变化：30.0 ℃，收缩徐变降温值： 20.0 ℃\r\n"
                                 "线膨胀系数：1.0×10⁻⁵\r\n"
                                 "0#桥台 台后填土容重：20.0 kN/m³\r\n"
                                 "0#桥台 台后填土内摩擦角：30.0 度\r\n"
                                 "6#桥台 台后填土容重：20.0 kN/m³\r\n"
                                 "6#桥台 台后填土内摩擦角：30.0 度\r\n"
                                 "[地震计算参数]\r\n"
                                 "地震区域：8度-低\r\n"
                                 "重要性：A类\r\n"
                                 "场地土：Ⅲ类场地土\r\n"
                                 "地震加速度：0.40g\r\n"
                                 "[桥跨及各墩台基本信息]\r\n"
                                 "本桥共 2 联, 共 7 个墩台\r\n"
                                 "第 1 联总长：75.00 = 25.00 + 25.00 + 25.00\r\n"
                                 "第 2 联总长：90.00 = 30.00 + 30.00 + 30.00\r\n"
                                 "    全桥墩台信息总览\r\n"
                                 "┌──┬────┬─────────┬────┐\r\n"
                                 "│ 序 │  墩台  │      墩  台      │墩台高度│\r\n"
                                 "│ 号 │  桩号  │      类  型      │(含盖梁)│\r\n"
                                 "├──┼────┼─────────┼────┤\r\n"
                                 "│  0 │    0.00│     肋式桥台     │    5.00│\r\n"
                                 "│  1 │   25.00│     柱式桥墩     │    7.50│\r\n"
                                 "│  2 │   50.00│     柱式桥墩     │   10.00│\r\n"
                                 "│  3 │   75.00│ 柱式桥墩(过渡墩) │   11.50│\r\n"
                                 "│  4 │  105.00│     柱式桥墩     │    8.50│\r\n"
                                 "│  5 │  135.00│     柱式桥墩     │    7.00│\r\n"
                                 "│  6 │  165.00│     柱式桥台     │    2.50│\r\n"
                                 "└──┴────┴─────────┴────┘\r\n";
    // The whole listing is compared exactly, so any change to a column width, a space or a "\r\n"
    // line ending fails here.
    EXPECT_EQ(Listing(), expected);
}

TEST_F(DataCheckTest, TheLinesFollowTheInput)
{
    // Each case edits a fresh default bridge; every entry in `lines` must appear somewhere in its
    // listing as a substring.
    struct Case {
        const char* what;
        std::function<void(CENTbridge&)> edit;
        std::vector<const char*> lines;
    } cases[] = {
        {"a braking force given", [](CENTbridge& b) { b.m_Common.m_Superstructure.m_dBrakingForce = 350; },
            {"总制动力：350.000KN\r\n"}},
        {"braking worked out for three columns",
            [](CENTbridge& b) {
                // A force of -1 with three columns yields the automatic braking line with 3
                // columns, as the expected text shows.
                b.m_Common.m_Superstructure.m_dBrakingForce = -1;
                b.m_Common.m_Superstructure.m_dBrakingColumns = 3;
            },
            {"自动计算制动力，制动车列数：3\r\n"}},
        // The listing says what the run uses: the Algerian rules calculate no braking force.
        {"code 1 without a braking force uses 0", [](CENTbridge& b) { b.m_ProjectInfo.m_nCodeIndex = 1; },
            {"设计车道数：2\r\n总制动力：0.000KN（本设计规范不自动计算制动力，须填写总制动力）\r\n军事荷载："}},
        {"code 1 with a braking force given",
            [](CENTbridge& b) {
                // Under code 1 a given force is listed as given, without the note that code 1
                // needs one.
                b.m_ProjectInfo.m_nCodeIndex = 1;
                b.m_Common.m_Superstructure.m_dBrakingForce = 350;
            },
            {"总制动力：350.000KN\r\n"}},
        {"code 2 calculates the braking force as code 0", [](CENTbridge& b) { b.m_ProjectInfo.m_nCodeIndex = 2; },
            {"自动计算制动力，制动车列数：2\r\n"}},
        {"adjacent transition piers make a unit of one span", [](CENTbridge& b) { b.AP(4).SetTransitionPier(true); },
            {"本桥共 3 联, 共 7 个墩台\r\n", "第 2 联总长：30.00 = 30.00\r\n", "│  4 │  105.00│ 柱式桥墩(过渡墩) │"}},
        {"a hollow transition pier fills its 18 bytes",
            [](CENTbridge& b) {
                // Removing and inserting at index 3 keeps seven supports. The new support is given
                // station 75, so stations still increase, and is then flagged, so its row carries
                // the "(过渡墩)" suffix.
                b.RemoveAP(3);
                b.InsertAP(3, MakeSupport(2, 2));
                b.AP(3).m_dStation = 75;
                b.AP(3).SetTransitionPier(true);
            },
            {"│  3 │   75.00│薄壁空心墩(过渡墩)│"}},
        {"each abutment's own backfill, as its body page sets it",
            [](CENTbridge& b) {
                // A reference dynamic_cast throws std::bad_cast if the support is of another
                // class. The bridge-wide friction angle is set to 40, yet the listing must show 25
                // for abutment 0, so each abutment's own record is the one listed.
                dynamic_cast<CRIBabutment&>(b.AP(0)).m_BackfillSoil.m_dFrictionAngle = 25;
                dynamic_cast<CPLLabutment&>(b.AP(6)).m_BackfillSoil.m_dUnitWeight = 18;
                b.m_Common.m_Backfill.m_dFrictionAngle = 40;  // the bridge-wide record no page edits
            },
            {"0#桥台 台后填土内摩擦角：25.0 度\r\n6#桥台 台后填土容重：18.0 kN/m³\r\n"}},
        {"code 1 numbers from 1 and keeps the Algerian texts", [](CENTbridge& b) { b.m_ProjectInfo.m_nCodeIndex = 1; },
            {"│  1 │    0.00│     肋式桥台     │", "│  7 │  165.00│     柱式桥台     │", "军事荷载：M120荷载系列\r\n"}},
    };
    // The bridge is reassigned for each case, so edits never carry over from one case to the next;
    // SCOPED_TRACE labels any failure with the case's name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bridge = CENTbridge();
        c.edit(bridge);
        const std::string text = Listing();
        for (const char* line : c.lines)
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    }
}

// The copies are made after WriteDataCheck and are each initialised inside their own scope, closed
// by its braces before the next opens. The bridge's values matching code1's shows that
// WriteDataCheck initialised it in code 1.
TEST_F(DataCheckTest, TheInitialisationRunsInTheBridgesDesignCode)
{
    // The supports' self-weights and stiffnesses follow the design code their records are read in
    // (concrete unit weight and modulus); the user interface stays in code 0.
    bridge.m_ProjectInfo.m_nCodeIndex = 1;
    // Set to 0 explicitly, so the check after the call shows that WriteDataCheck left the current
    // code at 0.
    g_nCurrentCode = 0;
    bridge.WriteDataCheck(nullptr, nullptr, 0, 0);
    EXPECT_EQ(g_nCurrentCode, 0);

    CENTbridge code1 = bridge, code0 = bridge;
    {
        CCalculationCodeScope scope(1);
        code1.InitCalculation();
    }
    {
        CCalculationCodeScope scope(0);
        code0.InitCalculation();
    }
    EXPECT_EQ(bridge.m_UnitSelfWeight, code1.m_UnitSelfWeight);
    EXPECT_EQ(bridge.m_KNormal, code1.m_KNormal);
    // If the two codes gave equal weights, the equalities above would prove nothing.
    EXPECT_NE(code0.m_UnitSelfWeight, code1.m_UnitSelfWeight) << "the codes must differ for the test to mean anything";
}

// The listing is where an engineer looks for the input mistakes that make the calculation refuse a
// bridge: it is written all the same, the reason at its head; the units and their spans only when
// the supports can be cut into units.
TEST_F(DataCheckTest, ABridgeTheCalculationRefusesIsListedWithTheReasonAtItsHead)
{
    // `reason` is the text listed after "注意："; `units` says whether the "本桥共" unit summary and its
    // unit lengths are written.
    struct Case {
        const char* what;
        std::function<void(CENTbridge&)> edit;
        const char* reason;
        std::vector<const char*> lines;  // besides the reason and the deck
        bool units;
    } cases[] = {
        {"no support", [](CENTbridge& b) { b.ClearAPs(); }, "全桥计算至少需要两个墩台，本桥只有0个墩台，计算未进行！",
            {"├──┼────┼─────────┼────┤\r\n└──┴"}, false},
        {"one support",
            [](CENTbridge& b) {
                // Removes supports from the end until only the first abutment remains.
                while (b.GetAPCount() > 1)
                    b.RemoveAP(b.GetAPCount() - 1);
            },
            "全桥计算至少需要两个墩台，本桥只有1个墩台，计算未进行！", {"│  0 │    0.00│     肋式桥台     │"}, false},
        {"a transition pier at the end",
            [](CENTbridge& b) {
                // The last support is replaced by a pier at the end station and flagged as a
                // transition pier, which the first/last rule refuses.
                b.RemoveAP(6);
                b.InsertAP(6, MakeSupport(2, 0));
                b.AP(6).m_dStation = 165;
                b.AP(6).SetTransitionPier(true);
            },
            "全桥首末墩台不能设为过渡墩，计算未进行！", {"│  6 │  165.00│ 柱式桥墩(过渡墩) │"}, false},
        // Spans between stations out of order would be wrong: none are listed, the stations are.
        {"a pier before the first abutment", [](CENTbridge& b) { b.AP(1).m_dStation = -50; },
            "[1#桥墩]桩号-50.000不大于0#桥台桩号0.000，墩台桩号须自首台至末台逐个增大，计算未进行！",
            {"│  0 │    0.00│     肋式桥台     │", "│  1 │  -50.00│     柱式桥墩     │"}, false},
        {"two supports at one station", [](CENTbridge& b) { b.AP(5).m_dStation = 105; },
            "[5#桥墩]桩号105.000不大于4#桥墩桩号105.000，墩台桩号须自首台至末台逐个增大，计算未进行！",
            {"│  4 │  105.00│", "│  5 │  105.00│"}, false},
        {"a skew of 0", [](CENTbridge& b) { b.m_Common.m_Superstructure.m_dSkew = 0; },
            "斜交角0°不在0°与180°之间，计算未进行！",
            {"斜角角度(右偏角)：0.00 度(0.00 grad)\r\n",
                "[桥跨及各墩台基本信息]\r\n本桥共 2 联, 共 7 个墩台\r\n第 1 联总长：75.00 = 25.00 + 25.00 + 25.00\r\n"
                "第 2 联总长：90.00 = 30.00 + 30.00 + 30.00\r\n    全桥墩台信息总览\r\n",
                "│  6 │  165.00│     柱式桥台     │"},
            true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bridge = CENTbridge();
        // The assignment replaced the fixture's fixed time, so it is set again.
        bridge.m_ProjectInfo.m_tModified = CTime(2024, 5, 6, 7, 8, 9);
        c.edit(bridge);
        // The check below expects its texts to stay empty: the reason goes into the listing and
        // the Word document, not into recorded prompts.
        CPromptRecorder prompts;
        CMS_Word word;
        // ASSERT stops the case, since the rest writes to and reads from this document.
        ASSERT_TRUE(word.Start(false, true));
        CUnicodeTextFile file;
        ASSERT_TRUE(file.Open(dir.File("check.txt")));
        // One call writes both the text file and the Word document.
        bridge.WriteDataCheck(&file, &word, 0, 1);
        file.Close();
        const std::string text = supporttest::BookText(testsupport::ReadFileBytes(dir.File("check.txt")));

        // The reason stands between the review line and the deck section, after "注意：" and set off
        // by blank lines.
        const std::string head = "数据复核：____________ 时间：____________\r\n\r\n注意：" + std::string(c.reason) +
            "\r\n\r\n[桥面及活载计算参数]\r\n桥面宽度(总宽=左护栏+净宽+右护栏)：13.00 = 0.75 + 11.50 + 0.75\r\n";
        EXPECT_NE(text.find(head), std::string::npos) << text;
        // These sections are written whatever the reason for the refusal.
        for (const char* line : {"设计车道数：2\r\n", "温度变化：30.0 ℃，收缩徐变降温值： 20.0 ℃\r\n",
                 "[地震计算参数]\r\n地震区域：8度-低\r\n", "    全桥墩台信息总览\r\n"})
            EXPECT_NE(text.find(line), std::string::npos) << line;
        for (const char* line : c.lines)
            EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
        // The unit summary appears exactly when the case expects units.
        EXPECT_EQ(text.find("本桥共") != std::string::npos, c.units);
        if (!c.units)
            EXPECT_NE(text.find("[桥跨及各墩台基本信息]\r\n    全桥墩台信息总览\r\n"), std::string::npos);
        EXPECT_TRUE(prompts.texts.empty());

        // Only paragraphs are gathered; get_if skips tables.
        std::string words;
        for (const auto& block : word.GetDocument()->body)
            if (const auto* p = std::get_if<docx::Paragraph>(&block))
                words += p->PlainText() + "\n";
        EXPECT_NE(words.find(std::string("注意：") + c.reason), std::string::npos) << words;
        EXPECT_NE(words.find("[桥面及活载计算参数]"), std::string::npos);
    }
}

TEST_F(DataCheckTest, TheWordFormListsTheSupportsInATable)
{
    CMS_Word word;
    ASSERT_TRUE(word.Start(false, true));
    bridge.WriteDataCheck(nullptr, &word, 0, 1);
    const docx::Document& doc = *word.GetDocument();

    std::string text;
    const docx::Table* table = nullptr;
    size_t tableAt = 0;
    // Paragraph texts are joined, and the first non-paragraph block is taken as the table, with
    // its index kept for the title and page-break checks. std::get throws std::bad_variant_access
    // if that block is some other alternative.
    for (size_t b = 0; b < doc.body.size(); ++b) {
        if (const auto* p = std::get_if<docx::Paragraph>(&doc.body[b]))
            text += p->PlainText() + "\n";
        else if (!table) {
            table = &std::get<docx::Table>(doc.body[b]);
            tableAt = b;
        }
    }
    EXPECT_NE(text.find("[桥面及活载计算参数]"), std::string::npos);
    // The Word form labels the acceleration "动峰值加速度", where the text form writes "地震加速度".
    EXPECT_NE(text.find("动峰值加速度：0.40"), std::string::npos) << text;
    EXPECT_EQ(text.find("地震加速度"), std::string::npos) << "the Word form names the acceleration otherwise";
    EXPECT_NE(text.find("第 2 联总长：90.00 = 30.00 + 30.00 + 30.00"), std::string::npos);
    // The exponent of the expansion coefficient is raised, its minus a true minus sign.
    std::string raised;
    // Collects the superscript runs of the expansion-coefficient paragraph; value_or(false) counts
    // a run with no superscript setting as not raised.
    for (const auto& block : doc.body)
        if (const auto* p = std::get_if<docx::Paragraph>(&block); p && p->PlainText().find("线膨胀系数") != std::string::npos)
            for (const docx::Run& run : p->runs)
                if (run.props.superscript.value_or(false))
                    raised += run.text;
    // Here the minus is U+2212 written at normal size and then raised, where the text form uses
    // the superscript characters "⁻⁵".
    EXPECT_NE(text.find("线膨胀系数：1.0×10−5"), std::string::npos) << text;
    EXPECT_EQ(raised, "−5");

    ASSERT_NE(table, nullptr);
    // The Word table lists stations to three decimals, where the text table uses two; the heights
    // agree with the text table.
    const std::vector<std::vector<std::string>> rows = {
        {"序号", "桩号", "类型", "墩台高"},
        {"0", "0.000", "肋式桥台", "5.00"},
        {"1", "25.000", "柱式桥墩", "7.50"},
        {"2", "50.000", "柱式桥墩", "10.00"},
        {"3", "75.000", "柱式桥墩(过渡墩)", "11.50"},
        {"4", "105.000", "柱式桥墩", "8.50"},
        {"5", "135.000", "柱式桥墩", "7.00"},
        {"6", "165.000", "柱式桥台", "2.50"},
    };
    // There are 8 rows: the header plus the seven supports, each with four cells.
    ASSERT_EQ(table->rows.size(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(table->rows[r].size(), 4u);
        for (size_t c = 0; c < 4; ++c)
            EXPECT_EQ(table->rows[r][c].paragraphs.front().PlainText(), rows[r][c]) << r << ", " << c;
    }
    // "dxa" is the WordprocessingML width unit of twentieths of a point.
    EXPECT_EQ(table->widthType, "dxa");
    // The title stands just before the table, a page break just after it.
    const auto& title = std::get<docx::Paragraph>(doc.body[tableAt - 1]);
    EXPECT_NE(title.PlainText().find("全桥墩台信息总览"), std::string::npos);
    bool pageBreak = false;
    // Any run of kind PageBreak in any paragraph after the table satisfies the check.
    for (size_t b = tableAt + 1; b < doc.body.size(); ++b)
        if (const auto* p = std::get_if<docx::Paragraph>(&doc.body[b]))
            for (const docx::Run& run : p->runs)
                pageBreak = pageBreak || run.kind == docx::Run::PageBreak;
    EXPECT_TRUE(pageBreak);
}

}  // namespace
