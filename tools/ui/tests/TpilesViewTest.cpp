// The pile internal-force calculator through its view: the form, saving ".pgf" files, the
// calculation and its book through the stand-in service, and the graph preview.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <stdexcept>

#include "drawctl/PictalAbi.h"
#include "model/CalcServiceLink.h"
#include "model/FaultFile.h"
#include "model/ProgramOptions.h"
#include "model/codes/CodeContent.h"
#include "platform/Codepage.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "platform/ui/Command.h"
#include "platform/ui/FileDialog.h"
#include "shell/MainFrame.h"
#include "shell/TalvorDoc.h"
#include "shell/ViewRegistry.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/SupportTestSupport.h"
#include "testsupport/SupportViewFixture.h"
#include "testsupport/SketchCheck.h"
#include "testsupport/PileOnCapCases.h"
#include "testsupport/TestSupport.h"
#include "tools/ui/TpilesView.h"

namespace {

class CPrompts : public IMessagePrompt {
public:
    int Show(const std::string& text, const std::string&, unsigned flags) override
    {
        texts.push_back(text);
        return (flags & 0xF) == MB_YESNO ? IDNO : IDOK;
    }
    std::vector<std::string> texts;
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PilesViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prevPrompt = SetMessagePrompt(&m_prompt);
        m_prevAnswerer = supporttest::AnswerFileDialogsFrom(m_fileAnswers);
        RegisterViewClass(253, [] { return new CTpilesView; }, "pgf");
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->Create());
        m_frame->CloseSplash();
        g_Options.editorPath = "/bin/true";
        m_frame->SelectStructure(*m_frame->FindNode(253));
        m_view = dynamic_cast<CTpilesView*>(m_frame->GetWorkForm());
        ASSERT_NE(m_view, nullptr);
    }
    void TearDown() override
    {
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame.reset();
        ui::SetFileDialogAnswerer(m_prevAnswerer);
        SetMessagePrompt(m_prevPrompt);
        SetPreviewDialogRunner(nullptr);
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
    void Choose(int id, int index)
    {
        auto* c = m_view->Item<QComboBox>(id);
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    std::string Current(int id) const { return m_view->Item<QComboBox>(id)->currentText().toStdString(); }
    std::vector<std::string> Texts(int id) const
    {
        std::vector<std::string> texts;
        for (auto* c = m_view->Item<QComboBox>(id); int(texts.size()) < c->count();)
            texts.push_back(c->itemText(int(texts.size())).toStdString());
        return texts;
    }
    // The calls of graph `view` drawn by the preview dialog.
    std::string Graph(int view)
    {
        auto* recorder = new CPictalRecorder;
        CPictal pictal(recorder);
        recorder->Release();
        SetPreviewDialogRunner([&](CGeneralView& v) { v.DrawPreview(&pictal, 0, view); });
        m_view->OnButtonClicked(1596);
        std::string calls;
        for (const TPictalCall& c : recorder->Calls())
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
    CTpilesView* m_view = nullptr;
};

TEST_F(PilesViewTest, FormSaveAndTheEarthPressureToggle)
{
    EXPECT_EQ(Text(1100), "8600");
    EXPECT_EQ(Text(1119), "0.1");
    EXPECT_EQ(m_view->m_viewNames.size(), 14u);
    EXPECT_EQ(m_view->m_viewNames[3], "弯矩图(顺)");
    EXPECT_GT(m_view->Item<QComboBox>(1204)->count(), 1);
    EXPECT_FALSE(m_view->IsControlVisible(1129));
    Choose(1204, 1);
    EXPECT_TRUE(m_view->IsControlVisible(1129));
    Choose(1204, 0);
    EXPECT_FALSE(m_view->IsControlVisible(1129));

    const std::string path = SaveAs("内力.pgf");
    ASSERT_FALSE(GetActiveDocument()->IsModified());
    m_view->Item<QAbstractButton>(1300)->click();
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    m_view->OnAppCommand(VC_SAVE);
    CTpiles back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.m_nEarthPressure, 1);
    EXPECT_EQ(back.m_Soil.m_dBaseFriction, 1.0);
    EXPECT_EQ(back.m_Soil.m_dUnitWeight, 0);

    // The irregular layout starts from the generated 3 x 2 grid.
    Choose(1202, 3);
    EXPECT_EQ(m_view->Item<QComboBox>(1203)->count(), 6);
}

TEST_F(PilesViewTest, CalculateWritesTheBookWithTheEarthPressureBlocks)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    Type(1106, "3");
    Type(1120, "10");
    Type(1121, "30");
    m_view->Item<QAbstractButton>(1300)->click();
    SaveAs("土压力.pgf");
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    EXPECT_FALSE(GetActiveDocument()->IsCalculating());
    const std::vector<uint8_t> book = testsupport::ReadFileBytes(m_files.File("土压力_结果_桩基内力计算.txt"));
    ASSERT_GE(book.size(), 2u);
    EXPECT_EQ(book[0], 0xFF);
    EXPECT_EQ(book[1], 0xFE);
    std::u16string units;
    for (size_t i = 2; i + 1 < book.size(); i += 2)
        units += static_cast<char16_t>(book[i] | (book[i + 1] << 8));
    const std::string text = Utf16ToUtf8(units);
    EXPECT_TRUE(Contains(text, "\t\t\t桩基内力计算"));
    EXPECT_TRUE(Contains(text, "桩顶至冲刷线的距离：3.000 m\r\n"));
    EXPECT_TRUE(Contains(text, "[桩顶力]")) << text;
    EXPECT_TRUE(Contains(text, "──两向合力──") || Contains(text, "两向合力"));
    EXPECT_TRUE(Contains(text, "──直接承受土压力的桩计算如下：")) << text;
    EXPECT_FALSE(Contains(text, "计算失败"));
}

TEST_F(PilesViewTest, GraphsFollowTheFormAsItStands)
{
    const std::string before = Graph(3);
    EXPECT_TRUE(Contains(before, "\"桩身弯矩变化图(顺)\"")) << before;
    EXPECT_TRUE(Contains(before, "xPolyline"));
    Type(1102, "9000");  // Mx, not saved
    const std::string after = Graph(3);
    EXPECT_TRUE(Contains(after, "\"桩身弯矩变化图(顺)\""));
    EXPECT_NE(after, before);
    EXPECT_EQ(m_view->m_strPath, "*.pgf");
    // A value that is no number: the form's message and nothing drawn.
    Type(1102, "x");
    m_prompt.texts.clear();
    EXPECT_EQ(Graph(3), "");
    EXPECT_EQ(m_prompt.texts.size(), 1u);
    // Without the service: its message and nothing drawn.
    Type(1102, "9000");
    g_CalcService.Disconnect();
    m_prompt.texts.clear();
    EXPECT_EQ(Graph(0), "");
    ASSERT_EQ(m_prompt.texts.size(), 1u);
    EXPECT_TRUE(Contains(m_prompt.texts[0], "Korvi设计系统通讯连接失败"));
}

TEST_F(PilesViewTest, AFileOfTheAlgerianCodeCalculatesAndDrawsItsCurves)
{
    // Arrange: a saved file of design code 1, opened through the view.
    CTpiles saved;
    saved.m_ProjectInfo.m_nCodeIndex = 1;
    const std::string path = m_files.File("阿尔及利亚.pgf");
    ASSERT_TRUE(saved.SaveToFile(path));
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    ASSERT_EQ(m_view->m_strPath, path);
    ASSERT_EQ(m_view->GetProjectInfo().m_nCodeIndex, 1);

    // Act and assert: 计算 writes a book with results, 内力曲线 draws from the form as it stands.
    m_view->Item<QAbstractButton>(1597)->click();
    const std::string book = supporttest::BookText(testsupport::ReadFileBytes(m_files.File("阿尔及利亚_结果_桩基内力计算.txt")));
    EXPECT_TRUE(Contains(book, "[桩顶力]")) << book;
    EXPECT_FALSE(Contains(book, "计算失败"));
    Type(1102, "9000");  // unsaved
    const std::string curves = Graph(3);
    EXPECT_TRUE(Contains(curves, "\"桩身弯矩变化图(顺)\"")) << curves;
    EXPECT_TRUE(Contains(curves, "xPolyline"));
    EXPECT_TRUE(m_prompt.texts.empty()) << m_prompt.texts.front();
}

TEST_F(PilesViewTest, AFaultInsideACommandEndsTheCommandNotTheProgram)
{
    // Arrange: the window on screen with a saved project and a value typed but not taken.
    m_frame->show();
    const std::string path = SaveAs("命令.pgf");
    Type(1100, "9999");
    m_prompt.texts.clear();

    // Act: 内力曲线 clicked; the drawing takes the typed value into the data and then fails.
    SetPreviewDialogRunner([](CGeneralView& v) {
        auto* recorder = new CPictalRecorder;
        CPictal pictal(recorder);
        recorder->Release();
        v.DrawPreview(&pictal, 0, 0);
        throw std::runtime_error("injected fault");
    });
    QTest::mouseClick(m_view->GetDlgItem(1596), Qt::LeftButton);

    // Assert: one message naming the command; the data as before it, the typed text still there.
    ASSERT_EQ(m_prompt.texts.size(), 1u);
    EXPECT_EQ(m_prompt.texts[0], ui::CommandFailureMessage("内力曲线"));
    EXPECT_EQ(m_view->GetData().m_dNz, 8600);
    EXPECT_EQ(Text(1100), "9999");
    EXPECT_EQ(m_view->m_strPath, path);

    // A menu command fails the same way (its file dialog throws, after the save question answered
    // 否) and leaves the project open.
    ui::SetFileDialogAnswerer([](const ui::FileDialogRequest&, std::string&) -> bool {
        throw std::logic_error("injected fault");
    });
    m_frame->Action(32771)->trigger();
    ASSERT_EQ(m_prompt.texts.size(), 3u) << testing::PrintToString(m_prompt.texts);
    EXPECT_EQ(m_prompt.texts[1], "当前数据已修改，是否保存？");
    EXPECT_EQ(m_prompt.texts[2], ui::CommandFailureMessage("打开"));
    EXPECT_EQ(m_view->m_strPath, path);

    // What the messages say went to the diagnostic log is in the fault file beside option.ini,
    // though the log itself is off.
    ASSERT_EQ(FaultFilePath(), m_config.File("Talvor-S/诊断日志.txt"));
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(FaultFilePath());
    const std::string faults(bytes.begin(), bytes.end());
    EXPECT_TRUE(Contains(faults, "] command \"内力曲线\" failed: St13runtime_error: injected fault\n")) << faults;
    EXPECT_TRUE(Contains(faults, "] command \"打开\" failed: St11logic_error: injected fault\n")) << faults;

    // The program goes on: the project still saves what the form holds.
    SetPreviewDialogRunner(nullptr);
    m_view->OnAppCommand(VC_SAVE);
    CTpiles back;
    ASSERT_TRUE(back.LoadFromFile(path));
    EXPECT_EQ(back.m_dNz, 9999);
}

// The plan's labels name each pile's centre as the pile editor shows it: the default group's piles
// along the bridge at 1.25 m read "1.25", in the sketch beside the form and in the layout graph.
TEST_F(PilesViewTest, PileLabelsReadThePositionsAsTheEditorShowsThem)
{
    m_frame->show();
    auto* recorder = new CPictalRecorder;
    m_view->GetPictal().Attach(recorder);
    recorder->Release();
    Choose(1202, 3);  // the irregular layout: the editor shows one pile at a time
    Choose(1203, 3);
    const std::string shown = "(" + Text(1113) + "," + Text(1114) + ")";
    EXPECT_EQ(shown, "(-3,1.25)");
    recorder->ClearCalls();
    m_view->Item<QAbstractButton>(1505)->click();  // the pile as it stands, drawn again
    std::vector<std::string> sketch;
    for (const TPictalCall& c : recorder->CallsOf(DISPID_PICTAL_XTEXT))
        sketch.push_back(c.args[2].ToString());
    EXPECT_EQ(sketch, (std::vector<std::string>{"(-3,-1.25)", "(0,-1.25)", "(3,-1.25)", shown, "(0,1.25)",
                          "(3,1.25)"}));
    const std::string graph = Graph(0);
    EXPECT_TRUE(Contains(graph, "\"" + shown + "\"")) << graph;
    EXPECT_FALSE(Contains(graph, "1.2)")) << graph;
}

}  // namespace

// The sketch of rows of 2.2 m piles 2.5 m apart: every label is written, readable in the sketch's
// window and clear of the other row's labels, the piles and the axes.
TEST_F(PilesViewTest, TheSketchLabelsCloseRowsReadablyClearOfEachOther)
{
    auto* recorder = new CPictalRecorder;
    m_view->GetPictal().Attach(recorder);
    recorder->Release();
    Type(1105, "2.2");
    Type(1111, "3");
    Type(1112, "2.5");
    recorder->ClearCalls();
    m_view->OnButtonClicked(1500);
    const std::vector<TPictalCall> calls = recorder->Calls();
    EXPECT_EQ(FindTextClashes(calls), std::vector<std::string>());
    EXPECT_EQ(RecordedTexts(calls).size(), 6u);
    EXPECT_GE(testsupport::LeastTextPixels(calls, m_view->GetDlgItem(998)->size()), 10.5);
}

TEST_F(PilesViewTest, TheDefaultsOfANewProjectLieInTheirFieldsRanges)
{
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());
}

// A stored project whose step along the pile is 0 would give empty curve tables: it opens, is listed
// and its calculation is refused with the step's message; no book is written.
TEST_F(PilesViewTest, AStoredStepOfZeroIsListedAndItsCalculationIsRefusedWithNoBook)
{
    CTpiles saved;
    saved.m_dStep = 0;
    const std::string path = m_files.File("步长.pgf");
    ASSERT_TRUE(saved.SaveToFile(path));
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    ASSERT_EQ(m_view->m_strPath, path);
    EXPECT_EQ(Text(1119), "0");
    const std::string message = "土中内力计算步长必须大于0且不大于10000。";
    EXPECT_EQ(m_view->ListValuesOutOfRange(), std::vector<std::string>{message});

    m_prompt.texts.clear();
    EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
    ASSERT_EQ(m_prompt.texts.size(), 1u);
    EXPECT_EQ(m_prompt.texts[0], message);
    EXPECT_FALSE(std::filesystem::exists(m_files.File("步长_结果_桩基内力计算.txt")));
}

// A file shows the lists of its own design code whatever file was open before (the 2013 series
// those of the 2004 series); a grade and a pile type picked there are what is stored and printed.
TEST_F(PilesViewTest, EveryFileShowsTheListsOfItsOwnCodeWhateverWasOpenBefore)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    std::string files[3];
    for (int code : {0, 1, 2})
        files[code] = supporttest::SaveProjectOfCode<CTpiles>(m_files.File(FormatC("规范%d.pgf", code)), code);
    auto open = [&](int code) {
        m_fileAnswers = {files[code]};
        m_view->OnAppCommand(VC_OPEN);
        ASSERT_EQ(m_view->m_strPath, files[code]);
    };
    const std::pair<int, int> lists[] = {{1200, 3}, {1201, 9}, {1202, 11}, {1204, 10}};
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
        Choose(1200, 6);
        Choose(1201, 0);
        const std::string grade = Current(1200), type = Current(1201);
        m_view->OnAppCommand(VC_SAVE);
        CTpiles back;
        ASSERT_TRUE(back.LoadFromFile(files[code]));
        int concrete = 0, bar = 0, diameter = 0;
        double cover = 0;
        back.m_PileGroup.GetMaterial(concrete, bar, diameter, cover);
        EXPECT_EQ(concrete, 6);
        EXPECT_EQ(back.m_PileGroup.m_nPileType, 0);
        EXPECT_EQ(m_view->OnCalculate(0), 1);
        const std::string book = supporttest::BookText(
            testsupport::ReadFileBytes(m_files.File(FormatC("规范%d_结果_桩基内力计算.txt", code))));
        EXPECT_TRUE(Contains(book, "桩基混凝土标号：" + grade + "\r\n")) << grade << "\n" << book;
        EXPECT_TRUE(Contains(book, "桩基类型：" + type + "\r\n")) << type << "\n" << book;
    }
    EXPECT_TRUE(m_prompt.texts.empty()) << m_prompt.texts.front();
}

// A quincunx lays out an odd number of rows, 3 or more, and the inner one 2 columns or more: other
// counts would be calculated as the regular arrangement, so Calculate refuses them with the count's
// message and the count shown; the counts it fits are calculated as the list shows.
TEST_F(PilesViewTest, AQuincunxItsCountsCannotLayOutIsRefusedAtCalculate)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    m_frame->show();
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    SaveAs("梅花.pgf");
    // A foundation that holds every layout of the table whole.
    Type(1124, "40");
    Type(1125, "40");
    const struct {
        int arrangement;
        const char* across;
        const char* along;
        int field;
        const char* message;
    } cases[] = {
        {1, "3", "2", 1110, "梅花排列时，顺桥向桩排数必须为不小于3的奇数。"},
        {2, "3", "2", 1110, "梅花排列时，顺桥向桩排数必须为不小于3的奇数。"},
        {2, "3", "4", 1110, "梅花排列时，顺桥向桩排数必须为不小于3的奇数。"},
        {1, "1", "3", 1109, "内梅花排列时，横桥向桩列数必须不少于2。"},
        {2, "1", "3", 0, ""},
        {1, "2", "5", 0, ""},
        {0, "3", "2", 0, ""},
    };
    for (const auto& c : cases) {
        const std::string what = FormatC("%d: %s x %s", c.arrangement, c.across, c.along);
        Type(1109, c.across);
        Type(1110, c.along);
        Choose(1202, c.arrangement);
        const std::string shown = Current(1202);
        m_prompt.texts.clear();
        if (*c.message) {
            EXPECT_EQ(m_view->ListValuesOutOfRange(), std::vector<std::string>{c.message}) << what;
            EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE) << what;
            EXPECT_EQ(m_prompt.texts, std::vector<std::string>{c.message}) << what;
            QWidget* field = m_view->GetDlgItem(c.field);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 5000)) << what;
            continue;
        }
        EXPECT_TRUE(m_view->ListValuesOutOfRange().empty()) << what;
        m_view->OnAppCommand(VC_SAVE);
        EXPECT_EQ(m_view->OnCalculate(0), 1) << what;
        EXPECT_TRUE(m_prompt.texts.empty()) << what << ": " << m_prompt.texts.front();
        const std::string book = supporttest::BookText(testsupport::ReadFileBytes(m_files.File("梅花_结果_桩基内力计算.txt")));
        EXPECT_TRUE(Contains(book, "桩基排列方式：" + shown + "\r\n")) << what << "\n" << book;
        EXPECT_TRUE(Contains(book, FormatC("顺桥向桩排数：%s,", c.along))) << what;
    }
}

// Round piles have no second side: the rectangle chosen for them starts square, a side that holds,
// and is calculated as shown.
TEST_F(PilesViewTest, ARectangleChosenForRoundPilesStartsSquare)
{
    ASSERT_EQ(Text(1105), "1.2");
    Choose(1204, 1);
    EXPECT_EQ(Text(1129), "1.2");
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty()) << m_view->ListValuesOutOfRange().front();
    SaveAs("矩形.pgf");
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    const std::string book = supporttest::BookText(testsupport::ReadFileBytes(m_files.File("矩形_结果_桩基内力计算.txt")));
    EXPECT_TRUE(Contains(book, "桩基尺寸：1.200 × 1.200 m\r\n")) << book;
}

// A rectangular pile is 1105 along the bridge and 1129 across, as its caption says and the sketch and
// the calculation take it: each spacing and the distance of two irregular piles keep the side in their
// direction, and the messages name that side.
TEST_F(PilesViewTest, RectangularPilesKeepApartByTheirSideInEachDirection)
{
    SaveAs("矩形桩.pgf");
    Type(1124, "40");
    Type(1125, "40");
    Choose(1204, 1);
    EXPECT_EQ(Text(1005), "顺桥向×横桥向边长");
    Type(1105, "1.0");
    Type(1129, "1.4");
    const std::string across = "横桥向桩列数不少于2时，横桥向桩间距必须不小于桩基横桥向边长。";
    const std::string along = "顺桥向桩排数不少于2时，顺桥向桩间距必须不小于桩基顺桥向边长。";
    const std::string irregular = "任意两根桩的横桥向中心距离小于桩基横桥向边长时，其顺桥向中心距离必须不小于桩基顺桥向边长。";
    const struct {
        const char* spacingAcross;
        const char* spacingAlong;
        std::vector<std::string> listed;
    } cases[] = {
        {"1.2", "3", {across}},
        {"1.4", "1.2", {}},
        {"1.4", "0.9", {along}},
    };
    Type(1109, "3");
    Type(1110, "2");
    for (const auto& c : cases) {
        Type(1111, c.spacingAcross);
        Type(1112, c.spacingAlong);
        EXPECT_EQ(m_view->ListValuesOutOfRange(), c.listed) << c.spacingAcross << " x " << c.spacingAlong;
    }
    // Round piles of 1.2 keep 1.2 either way.
    Choose(1204, 0);
    EXPECT_EQ(Text(1005), "桩基直径");
    Type(1105, "1.2");
    Type(1111, "1.2");
    Type(1112, "1.2");
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty()) << m_view->ListValuesOutOfRange().front();

    // Irregular piles 1.2 m apart across overlap as rectangles 1.4 across, not 1.2 m apart along.
    CTpiles saved;
    saved.SetFoundation(0, 40, 40, 5000);
    saved.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Irregular, 1.0, 1, 1, 0, 0, 28, 0, 0);
    saved.m_PileGroup.SetShape(1, 1.0, 1.4);
    saved.m_PileGroup.SetCount(3);
    saved.m_PileGroup.SetCoord(0, CCoord(0.0, 0.0));
    saved.m_PileGroup.SetCoord(1, CCoord(0.0, 1.2));
    saved.m_PileGroup.SetCoord(2, CCoord(1.2, 1.2));
    const std::string path = m_files.File("矩形桩位.pgf");
    ASSERT_TRUE(saved.SaveToFile(path));
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    ASSERT_EQ(m_view->m_strPath, path);
    EXPECT_EQ(m_view->ListValuesOutOfRange(), std::vector<std::string>{irregular});
    m_prompt.texts.clear();
    EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
    EXPECT_EQ(m_prompt.texts, std::vector<std::string>{irregular});
    EXPECT_FALSE(std::filesystem::exists(m_files.File("矩形桩位_结果_桩基内力计算.txt")));
}

TEST_F(PilesViewTest, APileCountTakesWholeNumbersOnly)
{
    SaveAs("桩列.pgf");
    for (auto [id, message] : {std::pair{1109, "横桥向桩列数必须为整数。"}, std::pair{1110, "顺桥向桩排数必须为整数。"}}) {
        const std::string before = Text(id);
        Type(id, "1.5");
        EXPECT_EQ(m_view->ListValuesOutOfRange(), std::vector<std::string>{message});
        m_prompt.texts.clear();
        EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE) << id;
        EXPECT_EQ(m_prompt.texts, std::vector<std::string>{message});
        Type(id, "2");
        EXPECT_TRUE(m_view->ListValuesOutOfRange().empty()) << id;
        Type(id, before);
    }
}

// Piles stand whole under the foundation, where the calculation lays them out: the regular and
// quincunx layouts of the shared table under an 8.4 m × 5 m foundation, and an irregular pile at
// x = 50 m under a 10 m × 6 m one; each off it is listed and its calculation refused, no book.
TEST_F(PilesViewTest, EveryPileStandsWholeUnderTheFoundation)
{
    const std::string regularOff = "每根桩必须整根位于基础之内：由横桥向桩列数、顺桥向桩排数、横桥向桩间距、顺桥向桩间距与"
                                   "桩基中心偏心x、桩基中心偏心y定出的桩位上，桩身不得超出基础横桥向尺寸和基础顺桥向尺寸所围的基础。";
    auto open = [&](CTpiles& saved, const std::string& name) {
        const std::string path = m_files.File(name + ".pgf");
        ASSERT_TRUE(saved.SaveToFile(path));
        m_fileAnswers = {path};
        m_view->OnAppCommand(VC_OPEN);
        ASSERT_EQ(m_view->m_strPath, path) << name;
    };
    for (const testsupport::TPileOnCapCase& c : testsupport::kPileOnCapCases) {
        CTpiles saved;
        saved.SetFoundation(0, testsupport::kTableCapAcross, testsupport::kTableCapAlong, 5000);
        saved.m_PileGroup.SetEccentricity(c.eccX, c.eccY);
        saved.m_PileGroup.Set(TPileGroup::Bored, c.arrangement, c.size, c.nx, c.ny, c.sx, c.sy, 28, 0, 0);
        open(saved, c.name);
        const std::vector<std::string> listed = m_view->ListValuesOutOfRange();
        if (c.onCap)
            EXPECT_TRUE(listed.empty()) << c.name << ": " << listed.front();
        else
            EXPECT_EQ(listed, std::vector<std::string>{regularOff}) << c.name;
    }

    CTpiles saved;
    saved.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Irregular, 1.2, 1, 1, 0, 0, 28, 0, 0);
    saved.m_PileGroup.SetCount(2);
    saved.m_PileGroup.SetCoord(0, CCoord(50.0, 0.0));
    saved.m_PileGroup.SetCoord(1, CCoord(-2.0, 0.0));
    open(saved, "桩位");
    const std::string message = "每根桩必须整根位于基础之内：各桩（桩基中心坐标x、桩基中心坐标y为所示桩的中心）的桩身不得超出"
                                "基础横桥向尺寸和基础顺桥向尺寸所围的基础。";
    EXPECT_EQ(m_view->ListValuesOutOfRange(), std::vector<std::string>{message});
    m_prompt.texts.clear();
    EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
    ASSERT_EQ(m_prompt.texts.size(), 1u);
    EXPECT_EQ(m_prompt.texts[0], message);
    EXPECT_FALSE(std::filesystem::exists(m_files.File("桩位_结果_桩基内力计算.txt")));
}

// 1000 × 1000 piles pass every range, but the calculation takes no more than 1300: Calculate names the
// counts before the service is asked; the largest group taken (8 × 8) calculates.
TEST_F(PilesViewTest, APileGroupLargerThanTheCalculationTakesIsRefusedWithItsCounts)
{
    SaveAs("群桩.pgf");
    Type(1124, "20");
    Type(1125, "20");
    Type(1109, "1000");
    Type(1110, "1000");
    const std::string message = "由横桥向桩列数和顺桥向桩排数排出的桩不得多于1300根。";
    EXPECT_EQ(m_view->ListValuesOutOfRange(), std::vector<std::string>{message});
    m_prompt.texts.clear();
    EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
    ASSERT_EQ(m_prompt.texts.size(), 1u);
    EXPECT_EQ(m_prompt.texts[0], message);

    Type(1109, "8");
    Type(1110, "8");
    Type(1111, "2");
    Type(1112, "2");
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());
    SaveAs("群桩.pgf");
    m_prompt.texts.clear();
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    EXPECT_TRUE(m_prompt.texts.empty()) << m_prompt.texts.front();
    const std::vector<uint8_t> book = testsupport::ReadFileBytes(m_files.File("群桩_结果_桩基内力计算.txt"));
    EXPECT_GE(book.size(), 2u);
}

// A pile whose length and depth step give more points along it than the reply holds beside the
// group passes every range but is refused at Calculate with the step shown and focused and the most
// points named, before the service is asked; so is a large group of long piles at a fine step. The
// most points accepted calculate.
TEST_F(PilesViewTest, MorePointsAlongThePileThanTheReplyHoldsAreRefusedAtTheStep)
{
    m_frame->show();
    m_frame->activateWindow();
    SaveAs("点数.pgf");
    const struct Case {
        const char* name;
        const char* across;
        const char* along;
        const char* length;
        int piles;
    } cases[] = {
        {"一根10米", "1", "1", "10", 1},
        {"40×25根200米", "40", "25", "200", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type(1124, "200");
        Type(1125, "200");
        Type(1109, c.across);
        Type(1110, c.along);
        Type(1111, "3");
        Type(1112, "3");
        Type(1107, c.length);
        Type(1119, "0.01");
        const std::string message =
            FormatC("桩长与土中内力计算步长给出的计算点不得多于%d个。", CTpiles::LargestPointCount(c.piles));
        EXPECT_EQ(m_view->ListValuesOutOfRange(), std::vector<std::string>{message});
        m_prompt.texts.clear();
        m_view->Item<QLineEdit>(1109)->setFocus();
        EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
        ASSERT_EQ(m_prompt.texts.size(), 1u);
        EXPECT_EQ(m_prompt.texts[0], message);
        QWidget* step = m_view->GetDlgItem(1119);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == step; }, 5000));
    }
    EXPECT_FALSE(std::filesystem::exists(m_files.File("点数_结果_桩基内力计算.txt")));

    // One 10 m pile at the finest step that gives no more points than accepted: calculated.
    Type(1109, "1");
    Type(1110, "1");
    Type(1107, "10");
    const int most = CTpiles::LargestPointCount(1);
    ASSERT_TRUE(m_view->ExchangeData(true));
    const CTpiles& typed = m_view->GetData();
    double step = 10.0 / most;
    while (CTpiles::DepthPointCount(typed.m_PileGroup, typed.m_Soil, step) > most)
        step *= 1.001;
    Type(1119, FormatC("%.6f", step));
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty()) << m_view->ListValuesOutOfRange().front();
    SaveAs("点数.pgf");
    m_prompt.texts.clear();
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    EXPECT_TRUE(m_prompt.texts.empty()) << m_prompt.texts.front();
    EXPECT_GE(testsupport::ReadFileBytes(m_files.File("点数_结果_桩基内力计算.txt")).size(), 2u);
}
