// The pile-cap calculator through its view: the form and its dependent controls, the plan sketch,
// the pile-by-pile editor, saving and reopening ".cap" files, and the calculation through the
// stand-in service.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "model/CalcServiceLink.h"
#include "model/ProgramOptions.h"
#include "model/codes/CodeContent.h"
#include "model/util/Text.h"
#include "platform/Codepage.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "platform/ui/FileDialog.h"
#include "shell/MainFrame.h"
#include "shell/TalvorDoc.h"
#include "shell/ViewRegistry.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/SketchCheck.h"
#include "testsupport/SupportViewFixture.h"
#include "testsupport/PileOnCapCases.h"
#include "testsupport/TestSupport.h"
#include "tools/ui/TpilescapView.h"

namespace {

// Records every prompt; answers Yes/No questions from a queue (then No), the others with OK.
class CPrompts : public IMessagePrompt {
public:
    int Show(const std::string& text, const std::string&, unsigned flags) override
    {
        texts.push_back(text);
        if ((flags & 0xF) == MB_YESNO && !answers.empty()) {
            const int a = answers.front();
            answers.erase(answers.begin());
            return a;
        }
        return (flags & 0xF) == MB_YESNO ? IDNO : IDOK;
    }
    std::vector<std::string> texts;
    std::vector<int> answers;
};

std::string BookText(const std::vector<uint8_t>& bytes)
{
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return Utf16ToUtf8(units);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PileCapViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prevPrompt = SetMessagePrompt(&m_prompt);
        m_prevAnswerer = supporttest::AnswerFileDialogsFrom(m_fileAnswers);
        RegisterViewClass(254, [] { return new CTpilescapView; }, "cap");
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->Create());
        m_frame->CloseSplash();
        g_Options.editorPath = "/bin/true";  // the book opens in an editor that does nothing
        m_frame->SelectStructure(*m_frame->FindNode(254));
        m_view = dynamic_cast<CTpilescapView*>(m_frame->GetWorkForm());
        ASSERT_NE(m_view, nullptr);
        m_recorder = new CPictalRecorder;
        m_view->GetPictal().Attach(m_recorder);
        m_recorder->Release();
    }
    void TearDown() override
    {
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame.reset();
        ui::SetFileDialogAnswerer(m_prevAnswerer);
        SetMessagePrompt(m_prevPrompt);
    }

    std::string SaveAs(const std::string& name)
    {
        const std::string path = m_files.File(name);
        m_fileAnswers = {path};
        m_view->OnButtonClicked(1595);
        return path;
    }
    void Type(int id, const std::string& text) { m_view->Item<QLineEdit>(id)->setText(QString::fromStdString(text)); }
    std::string Text(int id) const { return m_view->GetDlgItemText(id); }
    QComboBox* Combo(int id) const { return m_view->Item<QComboBox>(id); }
    void Choose(int id, int index)
    {
        Combo(id)->setCurrentIndex(index);
        emit Combo(id)->activated(index);
    }
    std::string Current(int id) const { return Combo(id)->currentText().toStdString(); }
    std::vector<std::string> Texts(int id) const
    {
        std::vector<std::string> texts;
        while (int(texts.size()) < Combo(id)->count())
            texts.push_back(Combo(id)->itemText(int(texts.size())).toStdString());
        return texts;
    }
    std::string Book(const std::string& name) const { return BookText(testsupport::ReadFileBytes(m_files.File(name))); }
    std::string Calls() const
    {
        std::string calls;
        for (const TPictalCall& c : m_recorder->Calls())
            calls += c.ToString() + "\n";
        return calls;
    }

    testsupport::TempDir m_config;
    testsupport::TempDir m_files;
    testsupport::ScopedEnv m_configEnv {"XDG_CONFIG_HOME", m_config.Path()};
    testsupport::ScopedEnv m_registryEnv {"TALVOR_REGISTRY", m_config.File("components.reg")};
    CPrompts m_prompt;
    IMessagePrompt* m_prevPrompt = nullptr;
    ui::FileDialogAnswerer m_prevAnswerer;
    std::vector<std::string> m_fileAnswers;
    std::unique_ptr<CMainFrame> m_frame;
    CTpilescapView* m_view = nullptr;
    CPictalRecorder* m_recorder = nullptr;
};

TEST_F(PileCapViewTest, DefaultFormAndSketch)
{
    EXPECT_EQ(Text(1124), "51408");
    EXPECT_EQ(Text(1100), "9");
    EXPECT_GT(Combo(1200)->count(), 0);
    EXPECT_GT(Combo(1207)->count(), 1);
    // Geology off: its controls are disabled; the editor is hidden for a regular layout.
    EXPECT_FALSE(m_view->GetDlgItem(1125)->isEnabled());
    EXPECT_FALSE(m_view->GetDlgItem(1201)->isEnabled());
    EXPECT_TRUE(m_view->GetDlgItem(1124)->isEnabled());
    EXPECT_FALSE(m_view->IsControlVisible(1203));
    EXPECT_FALSE(m_view->IsControlVisible(1500));
    EXPECT_EQ(Text(1013), "桩基中心偏心x");

    // The default sketch: a 2 x 2 group of 1.8 m piles at 5 m and 6 m, extent 6.8 by 7.8 m; the
    // axes reach 0.55 of the extent; piles, cap and column share the axes (nothing turned).
    m_view->OnButtonClicked(1596);
    const std::string calls = Calls();
    EXPECT_EQ(calls.rfind("xClean", 0), 0u) << calls;
    EXPECT_TRUE(Contains(calls, "xLine(-374,0,374,0,16776960,1,3,1)")) << calls;
    EXPECT_TRUE(Contains(calls, "xLine(0,-429,0,429,16776960,1,3,1)")) << calls;
    EXPECT_TRUE(Contains(calls, "xCircle(-250,-300,90,")) << calls;
    EXPECT_TRUE(Contains(calls, "xCircle(250,300,90,")) << calls;
    EXPECT_TRUE(Contains(calls, "xRectangle(0,0,200,300,0,8,16711935,2,0,1)")) << calls;
    EXPECT_NE(calls.find("xUpdate"), std::string::npos);
}

TEST_F(PileCapViewTest, DependentControlsAndTheGeologyToggle)
{
    Choose(1207, 1);
    EXPECT_TRUE(m_view->IsControlVisible(1131));
    EXPECT_EQ(Text(1005), "顺桥向×横桥向边长");
    Choose(1207, 0);
    EXPECT_FALSE(m_view->IsControlVisible(1131));
    SaveAs("地质.cap");
    ASSERT_FALSE(GetActiveDocument()->IsModified());
    // Saving drew the sketch of what was saved: its button is hidden until the next change.
    EXPECT_FALSE(m_view->IsControlVisible(1500));
    // The toggle alone is a change: it enables its controls, shows the sketch button and is saved.
    m_view->Item<QAbstractButton>(1300)->click();
    EXPECT_TRUE(m_view->GetDlgItem(1125)->isEnabled());
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    EXPECT_TRUE(m_view->IsControlVisible(1500));
    m_view->OnAppCommand(VC_SAVE);
    CTpilescap back;
    ASSERT_TRUE(back.LoadFromFile(m_files.File("地质.cap")));
    int flag = 0;
    back.GetGeologyFlag(flag);
    EXPECT_EQ(flag, 1);
    // The soil unit weight is written as 0.
    EXPECT_EQ(back.m_Soil.m_dUnitWeight, 0);

    Choose(1201, 2);
    EXPECT_EQ(Text(1018), "桩端岩石地基抗力系数");
    EXPECT_TRUE(m_view->IsControlVisible(1108));
    Choose(1201, 0);
    EXPECT_EQ(Text(1007), "桩身全长");
    EXPECT_FALSE(m_view->IsControlVisible(1108));
}

TEST_F(PileCapViewTest, IrregularLayoutEditedPileByPile)
{
    // From the regular 2 x 2 layout: piles 1-4 at the generated grid, pile 1 shown.
    Choose(1202, 3);
    ASSERT_EQ(Combo(1203)->count(), 4);
    EXPECT_EQ(Combo(1203)->currentIndex(), 0);
    EXPECT_TRUE(m_view->IsControlVisible(1505));
    EXPECT_EQ(Text(1013), "桩基中心坐标x");
    EXPECT_EQ(Text(1113), "-2.5");
    EXPECT_EQ(Text(1114), "-3");
    // The edit of pile 1 is kept when pile 2 is chosen.
    Type(1113, "-4");
    m_view->OnButtonClicked(1502);
    EXPECT_EQ(Combo(1203)->currentIndex(), 1);
    m_view->OnButtonClicked(1501);
    EXPECT_EQ(Text(1113), "-4");
    // "+" appends a pile at pile 4's place and shows it; "-" asks and removes the shown pile.
    m_view->OnButtonClicked(1503);
    ASSERT_EQ(Combo(1203)->count(), 5);
    EXPECT_EQ(Combo(1203)->currentIndex(), 4);
    EXPECT_EQ(Text(1113), "2.5");
    Type(1114, "9");
    m_view->OnButtonClicked(1505);
    m_prompt.answers = {IDYES};
    Choose(1203, 1);
    m_view->OnButtonClicked(1504);
    EXPECT_TRUE(Contains(m_prompt.texts.back(), "确定删除2#桩?"));
    ASSERT_EQ(Combo(1203)->count(), 4);
    EXPECT_EQ(Combo(1203)->currentIndex(), 1);

    const std::string path = SaveAs("不规则.cap");
    CTpilescap back;
    ASSERT_TRUE(back.LoadFromFile(path));
    const TPileGroup& g = back.m_PileGroup;
    ASSERT_EQ(g.GetCount(), 4);
    EXPECT_EQ(g.m_nArrangement, TPileGroup::Irregular);
    EXPECT_EQ(g.GetCoord(0).x, -4);
    EXPECT_EQ(g.GetCoord(3).y, 9);
    double ex = 1, ey = 1;
    g.GetEccentricity(ex, ey);
    EXPECT_EQ(ex, 0);
    EXPECT_EQ(ey, 0);

    // Reopened: the same piles in the editor.
    m_view->OnAppCommand(VC_NEW);
    EXPECT_FALSE(m_view->IsControlVisible(1203));
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    ASSERT_EQ(Combo(1203)->count(), 4);
    EXPECT_EQ(Text(1113), "-4");
}

TEST_F(PileCapViewTest, EachArrangementKeepsItsOwnValuesThroughARoundTrip)
{
    // Arrange: on screen, the regular 2 x 2 group moved by (0.5, -1) and saved.
    m_frame->show();
    auto typeKeys = [&](int id, const char* text) {
        QLineEdit* edit = m_view->Item<QLineEdit>(id);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
    };
    auto pick = [&](int id, Qt::Key key) {  // Home: the first arrangement, End: "不规则排列"
        Combo(id)->setFocus();
        QTest::keyClick(Combo(id), key);
        QApplication::processEvents();
    };
    auto click = [&](int id) { QTest::mouseClick(m_view->GetDlgItem(id), Qt::LeftButton); };
    typeKeys(1113, "0.5");
    typeKeys(1114, "-1");
    const std::string path = SaveAs("往返.cap");

    // Act: irregular, pile 1 moved, pile 2 shown; then regular again.
    pick(1202, Qt::Key_End);
    ASSERT_EQ(Combo(1203)->count(), 4);
    EXPECT_EQ(Text(1113), "-2");
    EXPECT_EQ(Text(1114), "-4");
    typeKeys(1113, "-7");
    typeKeys(1114, "1");
    click(1502);
    pick(1202, Qt::Key_Home);

    // Assert: the group's eccentricity is back, and what is saved is the regular group it gives.
    EXPECT_EQ(Text(1013), "桩基中心偏心x");
    EXPECT_EQ(Text(1113), "0.5");
    EXPECT_EQ(Text(1114), "-1");
    QTest::keyClick(m_frame.get(), Qt::Key_S, Qt::ControlModifier);
    {
        CTpilescap back;
        ASSERT_TRUE(back.LoadFromFile(path));
        const TPileGroup& g = back.m_PileGroup;
        EXPECT_EQ(g.m_nArrangement, TPileGroup::Regular);
        double ex = 0, ey = 0;
        g.GetEccentricity(ex, ey);
        EXPECT_EQ(std::make_pair(ex, ey), std::make_pair(0.5, -1.0));
        ASSERT_EQ(g.GetCount(), 4);
        EXPECT_EQ(std::make_pair(g.GetCoord(0).x, g.GetCoord(0).y), std::make_pair(-2.0, -4.0));
        EXPECT_EQ(std::make_pair(g.GetCoord(3).x, g.GetCoord(3).y), std::make_pair(3.0, 2.0));
    }

    // Irregular once more: the piles as they were edited, not the regular grid.
    pick(1202, Qt::Key_End);
    ASSERT_EQ(Combo(1203)->count(), 4);
    click(1501);
    EXPECT_EQ(Combo(1203)->currentIndex(), 0);
    EXPECT_EQ(Text(1113), "-7");
    EXPECT_EQ(Text(1114), "1");
    QTest::keyClick(m_frame.get(), Qt::Key_S, Qt::ControlModifier);
    CTpilescap back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.m_PileGroup.m_nArrangement, TPileGroup::Irregular);
    EXPECT_EQ(std::make_pair(back.m_PileGroup.GetCoord(0).x, back.m_PileGroup.GetCoord(0).y), std::make_pair(-7.0, 1.0));
    EXPECT_EQ(std::make_pair(back.m_PileGroup.GetCoord(1).x, back.m_PileGroup.GetCoord(1).y), std::make_pair(3.0, -4.0));
}

TEST_F(PileCapViewTest, ANonNumberStopsSaveCalculateAndSketch)
{
    const std::string path = SaveAs("数.cap");
    const std::vector<uint8_t> saved = testsupport::ReadFileBytes(path);
    Type(1102, "3.5");
    Type(1124, "abc");
    m_prompt.texts.clear();
    m_view->OnAppCommand(VC_SAVE);
    EXPECT_EQ(m_prompt.texts.size(), 1u);
    EXPECT_EQ(testsupport::ReadFileBytes(path), saved);
    // Nothing half-read reached the object.
    EXPECT_EQ(m_view->GetData().m_Cap.m_dSize[0], 3);
    m_recorder->ClearCalls();
    m_view->OnButtonClicked(1596);
    EXPECT_TRUE(m_recorder->Calls().empty());
    m_prompt.texts.clear();
    EXPECT_NE(m_view->OnCalculate(0), 1);
    EXPECT_FALSE(std::filesystem::exists(m_files.File("数_结果_承台计算.txt")));
}

TEST_F(PileCapViewTest, SaveReopenAndCalculateWritesTheBook)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    Type(1124, "40000");
    m_view->Item<QAbstractButton>(1300)->click();
    Type(1125, "120");
    const std::string path = SaveAs("承台.cap");
    m_view->OnAppCommand(VC_NEW);
    EXPECT_EQ(Text(1124), "51408");
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_EQ(Text(1124), "40000");
    EXPECT_TRUE(m_view->GetDlgItem(1125)->isEnabled());
    EXPECT_FALSE(GetActiveDocument()->IsModified());

    EXPECT_EQ(m_view->OnCalculate(0), 1);
    EXPECT_FALSE(GetActiveDocument()->IsCalculating());
    const std::vector<uint8_t> book = testsupport::ReadFileBytes(m_files.File("承台_结果_承台计算.txt"));
    ASSERT_GE(book.size(), 2u);
    EXPECT_EQ(book[0], 0xFF);
    EXPECT_EQ(book[1], 0xFE);
    const std::string text = BookText(book);
    EXPECT_TRUE(Contains(text, "\t\t\t承台计算"));
    EXPECT_TRUE(Contains(text, "承台底面中心处竖向力 Nz：40000.0 kN\r\n"));
    EXPECT_TRUE(Contains(text, "承台底面中心处水平力 Qx：120.0 kN\r\n"));
    EXPECT_TRUE(Contains(text, "[承台底面单桩竖向力设计值]")) << text;
    EXPECT_TRUE(Contains(text, "   4│")) << text;
    EXPECT_TRUE(Contains(text, "[抗冲切验算]"));
    EXPECT_FALSE(Contains(text, "计算失败"));
}

TEST_F(PileCapViewTest, FailuresOfCalculateAndOpen)
{
    Type(1124, "123");
    const std::string path = SaveAs("好.cap");
    const std::string broken = m_files.File("坏.cap");
    std::filesystem::copy_file(path, broken);
    std::filesystem::resize_file(broken, 40);
    // Opening a truncated file leaves the project on screen as it was.
    m_view->OnAppCommand(VC_NEW);
    Type(1124, "456");
    GetActiveDocument()->SetModifiedFlag(false);
    m_fileAnswers = {broken};
    m_prompt.texts.clear();
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_FALSE(m_prompt.texts.empty());
    EXPECT_EQ(m_view->m_strPath, "*.cap");
    EXPECT_EQ(Text(1124), "456");
    // A saved file that no longer loads stops the calculation: no book.
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    ASSERT_EQ(m_view->m_strPath, path);
    std::filesystem::resize_file(path, 40);
    m_prompt.texts.clear();
    EXPECT_EQ(m_view->OnCalculate(0), 2);
    EXPECT_FALSE(m_prompt.texts.empty());
    EXPECT_FALSE(std::filesystem::exists(m_files.File("好_结果_承台计算.txt")));
    // Without the service nothing runs.
    g_CalcService.Disconnect();
    EXPECT_EQ(m_view->OnCalculate(0), 99);
    EXPECT_FALSE(std::filesystem::exists(m_files.File("好_结果_承台计算.txt")));
}

TEST_F(PileCapViewTest, OutputForm2AndDesignCode2)
{
    m_view->GetProjectInfo().m_nOutputForm = 2;
    SaveAs("二.cap");
    m_prompt.texts.clear();
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    EXPECT_TRUE(m_prompt.texts.empty());  // no Word question
    EXPECT_TRUE(std::filesystem::exists(m_files.File("二_结果_承台计算.txt")));

    // The 2013 series shows the lists of the 2004 series.
    m_view->GetProjectInfo().m_nCodeIndex = 2;
    m_view->OnCodeChanged();
    for (int id : {1200, 1201, 1202, 1204, 1205, 1206, 1207})
        EXPECT_GT(Combo(id)->count(), 0) << id;
}

// The cap sketch of a tight group, 2 x 2 piles of 1.8 m at 2.5 m under the 2 x 3 m column: every
// label is written, readable in the sketch's window and clear of the other labels, the piles, the
// column, the cap and the axes.
TEST_F(PileCapViewTest, TheSketchLabelsATightGroupReadablyClearOfTheColumnAndTheAxes)
{
    Type(1111, "2.5");
    Type(1112, "2.5");
    m_recorder->ClearCalls();
    m_view->OnButtonClicked(1596);
    const std::vector<TPictalCall> calls = m_recorder->Calls();
    ASSERT_TRUE(Contains(Calls(), "xRectangle(0,0,200,300,")) << Calls();
    EXPECT_EQ(FindTextClashes(calls), std::vector<std::string>());
    std::vector<std::string> labels = RecordedTexts(calls);
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"(-1.25,-1.25)", "(-1.25,1.25)", "(1.25,-1.25)", "(1.25,1.25)"}));
    EXPECT_GE(testsupport::LeastTextPixels(calls, m_view->GetDlgItem(998)->size()), 10.5);
}

// A sketch on show follows the values: a field left, Save, Save As and Calculate each draw it again
// from what the form holds, as the show-sketch button does.
TEST_F(PileCapViewTest, TheSketchFollowsTheSpacingThroughAFieldLeftSaveSaveAsAndCalculate)
{
    m_frame->show();
    SaveAs("跟随.cap");
    // The default piles stand at 2.5 m across and 3 m along the axes.
    QLineEdit* across = m_view->Item<QLineEdit>(1111);
    across->setFocus();
    QApplication::processEvents();
    across->selectAll();
    m_recorder->ClearCalls();
    QTest::keyClicks(across, "4");
    QTest::keyClick(across, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(Contains(Calls(), "xCircle(-200,-300,90,")) << Calls();
    EXPECT_FALSE(m_view->IsControlVisible(1500));

    struct TStep {
        const char* name;
        int field;
        const char* value;
        const char* circle;
    };
    const TStep steps[] = {
        {"Save", 1111, "3", "xCircle(-150,-300,90,"},
        {"Save As", 1112, "7", "xCircle(-150,-350,90,"},
        {"Calculate", 1112, "8", "xCircle(-150,-400,90,"},
    };
    for (const TStep& k : steps) {
        SCOPED_TRACE(k.name);
        Type(k.field, k.value);
        m_recorder->ClearCalls();
        if (std::string(k.name) == "Save") {
            m_view->OnAppCommand(VC_SAVE);
        } else if (std::string(k.name) == "Save As") {
            m_fileAnswers = {m_files.File("另存.cap")};
            m_view->OnAppCommand(VC_SAVEAS);
        } else {
            m_prompt.answers = {IDYES};  // saved before it is calculated
            m_view->OnCalculate(0);
        }
        EXPECT_TRUE(Contains(Calls(), k.circle)) << Calls();
        EXPECT_FALSE(m_view->IsControlVisible(1500));
    }
}

}  // namespace

TEST_F(PileCapViewTest, AValueNoCapCanHaveStopsCalculateWithItsFieldsMessage)
{
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());  // the defaults of a new cap
    SaveAs("范围.cap");
    struct Case { int id; const char* text; const char* message; } cases[] = {
        {1100, "0", "顺桥向长度必须大于0且不大于10000。"},
        {1103, "0", "顺桥向柱数必须在1到1000之间。"},
        {1124, "1e300", "竖直轴向力 Nz必须在-1000000000到1000000000之间。"},
    };
    for (const Case& c : cases) {
        const std::string before = Text(c.id);
        Type(c.id, c.text);
        m_prompt.texts.clear();
        EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE) << c.id;
        ASSERT_EQ(m_prompt.texts.size(), 1u) << c.id;
        EXPECT_EQ(m_prompt.texts[0], c.message);
        EXPECT_FALSE(std::filesystem::exists(m_files.File("范围_结果_承台计算.txt"))) << c.id;
        Type(c.id, before);
    }
}

// Values that each lie in their ranges but together make a cap no one can build: a stored project
// opens, lists the relation and its calculation is refused with the relation's message; no book.
TEST_F(PileCapViewTest, AStoredCapWhoseValuesBreakARelationIsListedAndItsCalculationIsRefused)
{
    struct Case {
        const char* name;
        void (*arrange)(CTpilescap&);
        const char* message;
    } cases[] = {
        {"保护层", [](CTpilescap& cap) {
             cap.m_Cap.SetSizes(3.0, 8.0, 8.0, 0, 0, 0, 0);
             int concrete = 0, bar = 0, diameter = 0;
             double cover = 0;
             cap.m_Cap.GetMaterial(concrete, bar, diameter, cover);
             cap.m_Cap.SetMaterial(concrete, bar, diameter, 5.0);
         },
            "承台主筋保护层必须小于承台高度。"},
        {"重叠", [](CTpilescap& cap) {
             cap.m_Cap.SetSizes(3.0, 20.0, 20.0, 0, 0, 0, 0);
             cap.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 6.0, 3, 2, 3.0, 8.0, 20.0, 0, 0);
         },
            "横桥向桩列数不少于2时，横桥向桩间距必须不小于桩基直径。"},
        {"桩位", [](CTpilescap& cap) {
             cap.m_Cap.SetSizes(3.0, 8.0, 8.0, 0, 0, 0, 0);
             cap.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Irregular, 1.2, 1, 1, 0, 0, 20.0, 0, 0);
             cap.m_PileGroup.SetCount(2);
             cap.m_PileGroup.SetCoord(0, CCoord(50.0, 0.0));
             cap.m_PileGroup.SetCoord(1, CCoord(-2.0, 0.0));
         },
            "每根桩必须整根位于承台之内：各桩（桩基中心坐标x、桩基中心坐标y为所示桩的中心）的桩身不得超出横桥向宽度和"
            "顺桥向长度所围的承台。"},
        // One pile wider than the cap: the sketch drew its circle beyond the cap's sides.
        {"宽桩", [](CTpilescap& cap) {
             cap.m_Cap.SetSizes(3.0, 8.0, 9.0, 0, 0, 0, 0);
             cap.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 9.0, 1, 1, 0, 0, 20.0, 0, 0);
         },
            "每根桩必须整根位于承台之内：由横桥向桩列数、顺桥向桩排数、横桥向桩间距、顺桥向桩间距与桩基中心偏心x、"
            "桩基中心偏心y定出的桩位上，桩身不得超出横桥向宽度和顺桥向长度所围的承台。"},
        // More piles than the calculation's reply holds.
        {"群桩", [](CTpilescap& cap) {
             cap.m_Cap.SetSizes(3.0, 200.0, 200.0, 0, 0, 0, 0);
             cap.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.2, 100, 100, 1.5, 1.5, 20.0, 0, 0);
         },
            "由横桥向桩列数和顺桥向桩排数排出的桩不得多于7000根。"},
    };
    for (const Case& c : cases) {
        CTpilescap saved;
        c.arrange(saved);
        const std::string path = m_files.File(std::string(c.name) + ".cap");
        ASSERT_TRUE(saved.SaveToFile(path));
        m_fileAnswers = {path};
        m_view->OnAppCommand(VC_OPEN);
        ASSERT_EQ(m_view->m_strPath, path) << c.name;
        EXPECT_EQ(m_view->ListValuesOutOfRange(), std::vector<std::string>{c.message}) << c.name;

        m_prompt.texts.clear();
        EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE) << c.name;
        ASSERT_EQ(m_prompt.texts.size(), 1u) << c.name;
        EXPECT_EQ(m_prompt.texts[0], c.message);
        EXPECT_FALSE(std::filesystem::exists(m_files.File(std::string(c.name) + "_结果_承台计算.txt"))) << c.name;
    }
}

// A file shows the lists of its own design code whatever file was open before (the 2013 series
// those of the 2004 series); the cap's grade, bars and bar diameter picked there are what is stored
// and printed.
TEST_F(PileCapViewTest, EveryFileShowsTheListsOfItsOwnCodeWhateverWasOpenBefore)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    std::string files[3];
    for (int code : {0, 1, 2})
        files[code] = supporttest::SaveProjectOfCode<CTpilescap>(m_files.File(FormatC("规范%d.cap", code)), code);
    auto open = [&](int code) {
        m_fileAnswers = {files[code]};
        m_view->OnAppCommand(VC_OPEN);
        ASSERT_EQ(m_view->m_strPath, files[code]);
    };
    const std::pair<int, int> lists[] = {{1200, 3}, {1201, 9}, {1202, 11}, {1204, 3}, {1205, 4}, {1206, 5}, {1207, 10}};
    for (int before : {0, 1, 2})
        for (int code : {0, 1, 2}) {
            SCOPED_TRACE(FormatC("a file of code %d after one of code %d", code, before));
            open(before);
            open(code);
            for (auto [id, list] : lists)
                EXPECT_EQ(Texts(id), GetCodeContent(GetRuleCodeIndex(code))->GetOptionList(list)) << id;
        }

    for (int code : {1, 0, 2}) {
        SCOPED_TRACE(FormatC("picked under code %d", code));
        open(2);
        open(code);
        Choose(1204, 6);
        Choose(1205, 0);
        Choose(1206, 3);
        const std::string grade = Current(1204), bar = Current(1205), diameter = Current(1206);
        m_view->OnAppCommand(VC_SAVE);
        CTpilescap back;
        ASSERT_TRUE(back.LoadFromFile(files[code]));
        int concrete = 0, grade2 = 0, size = 0;
        double cover = 0;
        back.m_Cap.GetMaterial(concrete, grade2, size, cover);
        EXPECT_EQ(concrete, 6);
        EXPECT_EQ(grade2, 0);
        EXPECT_EQ(size, 3);
        EXPECT_EQ(m_view->OnCalculate(0), 1);
        const std::string book = Book(FormatC("规范%d_结果_承台计算.txt", code));
        EXPECT_TRUE(Contains(book, "承台混凝土标号：" + grade + "\r\n")) << grade << "\n" << book;
        EXPECT_TRUE(Contains(book, "承台主钢筋等级：" + bar + "\r\n")) << bar;
        EXPECT_TRUE(Contains(book, "承台主钢筋直径：" + diameter + "\r\n")) << diameter;
    }
    EXPECT_TRUE(m_prompt.texts.empty()) << m_prompt.texts.front();
}

// The cap's piles follow the quincunx rule of the pile calculator: a count it cannot lay out is
// refused at Calculate with the count's message, a count it fits is calculated as the list shows.
TEST_F(PileCapViewTest, AQuincunxItsRowsCannotLayOutIsRefusedAtCalculate)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    SaveAs("梅花.cap");
    // A cap that holds the three rows whole.
    Type(1100, "20");
    Type(1101, "20");
    Choose(1202, 1);
    Type(1110, "2");
    const std::string message = "梅花排列时，顺桥向桩排数必须为不小于3的奇数。";
    EXPECT_EQ(m_view->ListValuesOutOfRange(), std::vector<std::string>{message});
    m_prompt.texts.clear();
    EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
    EXPECT_EQ(m_prompt.texts, std::vector<std::string>{message});
    EXPECT_FALSE(std::filesystem::exists(m_files.File("梅花_结果_承台计算.txt")));

    Type(1110, "3");
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());
    m_view->OnAppCommand(VC_SAVE);
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    EXPECT_TRUE(Contains(Book("梅花_结果_承台计算.txt"), "桩基排列方式：内梅花排列\r\n"));
}

// The regular and quincunx layouts of the shared table on an 8.4 m × 5 m cap: a layout that puts a pile
// off the cap by its eccentricity, in either direction, is listed; one that touches the edge is not.
TEST_F(PileCapViewTest, EveryPileOfARegularOrQuincunxLayoutStandsWholeOnTheCap)
{
    for (const testsupport::TPileOnCapCase& c : testsupport::kPileOnCapCases) {
        CTpilescap saved;
        saved.m_Cap.SetSizes(3.0, testsupport::kTableCapAcross, testsupport::kTableCapAlong, 0, 0, 0, 0);
        saved.m_PileGroup.SetEccentricity(c.eccX, c.eccY);
        saved.m_PileGroup.Set(TPileGroup::Bored, c.arrangement, c.size, c.nx, c.ny, c.sx, c.sy, 20.0, 0, 0);
        const std::string path = m_files.File(std::string(c.name) + ".cap");
        ASSERT_TRUE(saved.SaveToFile(path));
        m_fileAnswers = {path};
        m_view->OnAppCommand(VC_OPEN);
        ASSERT_EQ(m_view->m_strPath, path) << c.name;
        const std::vector<std::string> listed = m_view->ListValuesOutOfRange();
        if (c.onCap)
            EXPECT_TRUE(listed.empty()) << c.name << ": " << listed.front();
        else
            EXPECT_EQ(listed, std::vector<std::string>{"每根桩必须整根位于承台之内：由横桥向桩列数、顺桥向桩排数、横桥向桩间距、"
                                                       "顺桥向桩间距与桩基中心偏心x、桩基中心偏心y定出的桩位上，桩身不得超出"
                                                       "横桥向宽度和顺桥向长度所围的承台。"})
                << c.name;
    }
}

// Every pile's coordinates stand beside it, whatever moves them out of another label's way: the
// issue's two piles, whose (1.2,-1.8) stood under the pile at (0,-3), and staggered rows whose labels
// crowd one another (round piles and square ones), where a label with no place beside its own pile
// stands within it or where it is free, joined to its pile by a leader, rather than being left out.
TEST_F(PileCapViewTest, EveryCoordinateLabelStandsBesideItsOwnPile)
{
    struct Case {
        const char* name;
        double size;
        std::vector<CCoord> piles;
        bool square = false;
    } cases[] = {
        {"斜对两桩", 0.8, {{0, -3}, {1.2, -1.8}}},
        {"斜对两大桩", 1.5, {{0, -3}, {1.2, -1.8}}},
        {"错列", 1.0, {{-3, -2}, {-1.8, -0.8}, {0, -2}, {1.2, -0.8}, {3, -2}}},
        {"斜列", 0.8, {{-3, -3}, {-1.8, -1.8}, {-0.6, -0.6}, {0.6, 0.6}, {1.8, 1.8}, {3, 3}}},
        {"错列方桩", 1.0, {{-3, -2}, {-1.8, -0.8}, {0, -2}, {1.2, -0.8}, {3, -2}}, true},
    };
    for (const Case& c : cases) {
        CTpilescap saved;
        saved.m_Cap.SetSizes(3.0, 10.0, 10.0, 0, 0, 0, 0);
        saved.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Irregular, c.size, 1, 1, 0, 0, 20.0, 0, 0);
        if (c.square)
            saved.m_PileGroup.SetShape(1, c.size, c.size);
        saved.m_PileGroup.SetCount(static_cast<int>(c.piles.size()));
        for (size_t i = 0; i < c.piles.size(); ++i)
            saved.m_PileGroup.SetCoord(static_cast<int>(i), c.piles[i]);
        const std::string path = m_files.File(std::string(c.name) + ".cap");
        ASSERT_TRUE(saved.SaveToFile(path));
        m_fileAnswers = {path};
        m_view->OnAppCommand(VC_OPEN);
        ASSERT_EQ(m_view->m_strPath, path) << c.name;

        m_recorder->ClearCalls();
        m_view->OnButtonClicked(1596);
        const std::vector<TPictalCall> calls = m_recorder->Calls();
        const std::vector<std::string> texts = RecordedTexts(calls);
        auto name = [](const CCoord& p) { return "(" + FormatTrimmed(p.x + 0.0) + "," + FormatTrimmed(p.y + 0.0) + ")"; };
        EXPECT_EQ(texts.size(), c.piles.size()) << c.name;
        for (const CCoord& p : c.piles)
            EXPECT_EQ(std::count(texts.begin(), texts.end(), name(p)), 1) << c.name << " " << name(p);
        EXPECT_EQ(FindLabelsAwayFromTheirPiles(calls, 100), std::vector<std::string>()) << c.name;
        EXPECT_EQ(FindTextClashes(calls), std::vector<std::string>()) << c.name;
    }
}
