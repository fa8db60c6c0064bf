// The reinforced-concrete section calculator through its view: the three pages reconfigured by the
// general page, ".rcc" files, the design and check runs through the stand-in service, the book,
// the N-M preview, the project dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "drawctl/PictalAbi.h"
#include "model/CalcServiceLink.h"
#include "model/ProgramOptions.h"
#include "platform/Codepage.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/GridCtrl.h"
#include "platform/ui/PictureBox.h"
#include "shell/MainFrame.h"
#include "shell/TalvorDoc.h"
#include "shell/ViewRegistry.h"
#include "shell/dialogs/DlgProject.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/ScreenFit.h"
#include "testsupport/SupportViewFixture.h"
#include "testsupport/TestSupport.h"
#include "tools/Trccalc.h"
#include "tools/ui/TrccalcView.h"

namespace {

class CPrompts : public IMessagePrompt {
public:
    int Show(const std::string& text, const std::string& caption, unsigned flags) override
    {
        texts.push_back(text);
        titles.push_back(caption.empty() ? PromptTitle(flags) : caption);  // as the box shows it
        return (flags & 0xF) == MB_YESNO ? IDNO : IDOK;
    }
    int Count(const std::string& part) const
    {
        int n = 0;
        for (const std::string& t : texts)
            n += t.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> texts;
    std::vector<std::string> titles;
};

std::string BookText(const std::vector<uint8_t>& bytes)
{
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return Utf16ToUtf8(units);
}

// The N-M button where it draws no curve, and what it says there: off the check page, under a force
// without a curve (the preview disabled in both), and on a saved check that asks for no curve.
struct TCurveNotice {
    const char* what;
    int force, tab;
    bool refused;  // the preview is disabled, and the button and the command say so alike
    const char* told;
};
const TCurveNotice kCurveNotices[] = {
    {"design page", 1403, 1, true, "请切换到 复核 页面后再绘制N-M曲线"},
    {"axial compression", 1400, 2, true, "N-M曲线只对偏心受弯构件绘制，当前受力类型为“轴心受压”"},
    {"pure bending", 1402, 2, true, "当前受力类型为“纯弯”"},
    {"no curve asked for", 1403, 2, false, "未选择输出N-M曲线"},
};

class RcViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prevPrompt = SetMessagePrompt(&m_prompt);
        m_prevAnswerer = supporttest::AnswerFileDialogsFrom(m_fileAnswers);
        RegisterViewClass(256, [] { return new CTrccalcView; }, "rcc");
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->Create());
        m_frame->CloseSplash();
        g_Options.editorPath = "/bin/true";  // the book opens in an editor that does nothing
        m_frame->SelectStructure(*m_frame->FindNode(256));
        m_view = dynamic_cast<CTrccalcView*>(m_frame->GetWorkForm());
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

    CTabRCGen& General() { return m_view->m_tabGeneral; }
    CTabRCCal& Design() { return m_view->m_tabDesign; }
    CTabRCExp& Check() { return m_view->m_tabCheck; }
    void Tab(int index) { m_view->GetTabs()->SelectPage(index); }
    // A click on a radio of the general page, as the user makes it.
    void Choose(int radio)
    {
        Tab(0);
        General().CheckDlgButton(radio, 1);
        const int first = radio < 1407 ? 1400 : 1407, last = radio < 1407 ? 1406 : 1412;
        for (int id = first; id <= last; ++id)
            if (id != radio)
                General().CheckDlgButton(id, 0);
        General().Notify(radio, ui::Clicked);
    }
    std::string SaveAs(const std::string& name)
    {
        const std::string path = m_files.File(name);
        m_fileAnswers = {path};
        m_view->OnButtonClicked(1595);
        return path;
    }
    // The page and force of the case shown; a check that asks for no curve is unticked and saved.
    void ShowCurveNotice(const TCurveNotice& k)
    {
        Choose(k.force);
        Tab(k.tab);
        if (!k.refused) {
            Check().CheckDlgButton(1303, 0);
            Check().Notify(1303, ui::Clicked);
            SaveAs("无曲线.rcc");
        }
    }
    static void Type(CGeneralDialog& page, int id, const std::string& text)
    {
        page.Item<QLineEdit>(id)->setText(QString::fromStdString(text));
    }
    // Types the first load of the page's grid: its combination, N and M.
    static void TypeLoad(CTabRCSection& page, const char* combination, const char* n, const char* m)
    {
        page.LoadGrid()->SetItemText(1, 1, combination);
        page.LoadGrid()->SetItemText(1, 2, n);
        page.LoadGrid()->SetItemText(1, 3, m);
    }
    std::string Book(const std::string& name) { return BookText(testsupport::ReadFileBytes(m_files.File(name))); }

    testsupport::TempDir m_config;
    testsupport::TempDir m_files;
    testsupport::ScopedEnv m_configEnv {"XDG_CONFIG_HOME", m_config.Path()};
    testsupport::ScopedEnv m_registryEnv {"TALVOR_REGISTRY", m_config.File("components.reg")};
    CPrompts m_prompt;
    IMessagePrompt* m_prevPrompt = nullptr;
    ui::FileDialogAnswerer m_prevAnswerer;
    std::vector<std::string> m_fileAnswers;
    std::unique_ptr<CMainFrame> m_frame;
    CTrccalcView* m_view = nullptr;
};

TEST_F(RcViewTest, TheGeneralPageReconfiguresBothPagesForEveryForceAndSection)
{
    struct Case {
        int force, section;
        int loadColumns, resultColumns;
        bool as2, nmOption, lengths;
        const char* as1Label;
    } cases[] = {
        {0, 0, 2, 2, false, false, true, "As(cm2)"},
        {1, 0, 2, 3, false, false, false, "As(cm2)"},
        {2, 0, 3, 5, true, false, false, "As1(cm2)"},
        {3, 0, 4, 6, true, true, true, "As1(cm2)"},
        {3, 1, 4, 6, true, true, true, "As1(cm2)"},
        {2, 2, 3, 5, true, false, false, "As1(cm2)"},
        {0, 4, 2, 2, false, false, true, "As(cm2)"},
        {1, 4, 2, 3, false, false, false, "As(cm2)"},
        {3, 4, 4, 6, false, true, true, "As(cm2)"},
    };
    for (const Case& c : cases) {
        Choose(1407 + 0);  // a section every force allows first
        Choose(1400 + c.force);
        Choose(1407 + c.section);
        const std::string what = "force " + std::to_string(c.force) + " section " + std::to_string(c.section);
        EXPECT_EQ(Design().LoadGrid()->GetColumnCount(), c.loadColumns) << what;
        EXPECT_EQ(Check().LoadGrid()->GetColumnCount(), c.loadColumns) << what;
        EXPECT_EQ(Check().ResultGrid()->GetColumnCount(), c.resultColumns) << what;
        EXPECT_EQ(Design().IsControlVisible(1114), c.as2) << what;
        EXPECT_EQ(Check().IsControlVisible(1125), c.as2) << what;
        EXPECT_EQ(Check().IsControlVisible(1303), c.nmOption) << what;
        EXPECT_EQ(Design().IsControlVisible(1108), c.lengths) << what;
        EXPECT_EQ(Design().GetDlgItemText(1011), c.as1Label) << what;
        EXPECT_EQ(Design().IsControlVisible(1102), c.section != 4 || true) << what;
        EXPECT_EQ(Design().GetDlgItemText(1002), c.section == 4 ? "D  (cm)" : "b  (cm)") << what;
        // The section picture drawn for this section and force.
        EXPECT_EQ(Design().Item<ui::CPictureBox>(1801)->property("bitmapId").toInt(), 541 + 7 * c.section + c.force) << what;
        EXPECT_TRUE(Design().Item<ui::CPictureBox>(1801)->HasImage()) << what;
    }
}

TEST_F(RcViewTest, AHiddenChoiceNeverStaysSelected)
{
    // Pure bending hides the circular section; the circular section hides pure bending.
    Choose(1402);
    EXPECT_FALSE(General().IsControlVisible(1411));
    EXPECT_FALSE(General().IsControlVisible(1811));
    Choose(1403);
    EXPECT_TRUE(General().IsControlVisible(1411));
    Choose(1411);
    EXPECT_FALSE(General().IsControlVisible(1402));
    // While another tab is on screen, a loaded file still sets the visibility by its state.
    Tab(2);
    CTrccalc data;
    data.m_nForceType = rcc::PureBending;
    data.m_nSectionType = rcc::Circular;  // a file that holds both
    const std::string path = m_files.File("both.rcc");
    ASSERT_TRUE(data.SaveToFile(path));
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_EQ(General().m_nOptions[1], rcc::Rectangular);
    EXPECT_FALSE(General().IsControlVisible(1411));
    EXPECT_TRUE(General().IsControlVisible(1402));
    EXPECT_EQ(Design().m_nSectionType, rcc::Rectangular);

    // A click on a picture selects its radio.
    Tab(0);
    QTest::mouseClick(General().GetDlgItem(1801), Qt::LeftButton);
    EXPECT_EQ(General().IsDlgButtonChecked(1401), 1);
    EXPECT_EQ(Design().m_nForceType, rcc::AxialTension);

    // The circular section under axial tension takes the axial-tension table: no stirrups left
    // over from the spiral design of axial compression.
    Choose(1400);
    Choose(1411);
    Tab(1);
    Design().CheckDlgButton(1300, 1);
    Design().Notify(1300, ui::Clicked);
    EXPECT_TRUE(Design().IsControlVisible(1118));
    Choose(1401);
    EXPECT_FALSE(Design().IsControlVisible(1118));
    EXPECT_FALSE(Design().IsControlVisible(1122));
}

TEST_F(RcViewTest, EachTypeGroupHoldsOneChoiceWhicheverRadioOrPictureIsClickedAndTheFileFollows)
{
    // Arrange: the window on screen with a file of its own.
    m_frame->show();
    Tab(0);
    const std::string path = SaveAs("组.rcc");
    auto click = [&](int id) {
        QTest::mouseClick(General().GetDlgItem(id), Qt::LeftButton);
        QApplication::processEvents();
    };
    auto checked = [&](int first, int last) {
        std::vector<int> ids;
        for (int id = first; id <= last; ++id)
            if (General().IsDlgButtonChecked(id))
                ids.push_back(id);
        return ids;
    };
    auto saved = [&] {
        QTest::keyClick(m_frame.get(), Qt::Key_S, Qt::ControlModifier);
        CTrccalc data;
        EXPECT_TRUE(data.LoadFromFile(path));
        return std::make_pair(data.m_nForceType, data.m_nSectionType);
    };
    // Every enabled force type after every other, by its radio and by its picture, on the
    // rectangular section; then every enabled section under eccentric bending.
    struct Group {
        int radio, picture, last, other;
        std::vector<int> types;
        int otherChoice;
    };
    const Group groups[] = {
        {1400, 1800, 1406, 1407, {0, 1, 2, 3}, 1407},
        {1407, 1807, 1412, 1400, {0, 1, 2, 4}, 1403},
    };
    for (const Group& g : groups) {
        click(g.otherChoice);
        for (int from : g.types)
            for (int to : g.types)
                for (int first : {g.radio, g.picture}) {
                    SCOPED_TRACE(std::to_string(first + from) + " then " + std::to_string(first + to));
                    // Act
                    click(first + from);
                    click(first + to);
                    // Assert: one radio checked in each group, the pages and the file follow.
                    EXPECT_EQ(checked(g.radio, g.last), std::vector<int>{g.radio + to});
                    EXPECT_EQ(checked(g.other, g.other == 1400 ? 1406 : 1412).size(), 1u);
                    const int force = g.radio == 1400 ? to : rcc::Eccentric;
                    const int section = g.radio == 1400 ? rcc::Rectangular : to;
                    EXPECT_EQ(Design().m_nForceType, force);
                    EXPECT_EQ(Check().m_nSectionType, section);
                    if (from != to)
                        EXPECT_EQ(saved(), std::make_pair(force, section));
                }
    }
}

TEST_F(RcViewTest, ALoadCellWithNoNumberIsToldAndNothingIsSaved)
{
    // Arrange: eccentric bending, on screen, saved; the design page's first load row.
    m_frame->show();
    Choose(1403);
    const std::string path = SaveAs("载.rcc");
    const std::vector<uint8_t> before = testsupport::ReadFileBytes(path);
    Tab(1);
    ui::CGridCtrl* grid = Design().LoadGrid();
    const QModelIndex n = grid->model()->index(1, 2);

    // Act: "abc" typed as N, Enter.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(n).center());
    QTest::keyClicks(grid, "a");
    ASSERT_NE(grid->m_editor, nullptr);
    QTest::keyClicks(grid->m_editor, "bc");
    QTest::keyClick(grid->m_editor, Qt::Key_Return);
    for (int wait = 0; wait < 100 && m_prompt.texts.empty(); ++wait)
        QTest::qWait(10);

    // Assert: the number message once with the cell current; Save tells it again and writes
    // nothing. The blank cells of the row count as 0 and are never refused.
    EXPECT_EQ(m_prompt.texts, (std::vector<std::string>{"请输入一个数字。"}));
    EXPECT_EQ(std::make_pair(grid->GetFocusRow(), grid->GetFocusColumn()), std::make_pair(1, 2));
    // The page is not left while the cell holds it, as for a number field.
    m_prompt.texts.clear();
    QTabBar* bar = m_view->GetTabs()->TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    EXPECT_EQ(m_prompt.texts, (std::vector<std::string>{"请输入一个数字。"}));
    EXPECT_EQ(m_view->GetTabs()->GetCurSel(), 1);
    m_prompt.texts.clear();
    m_view->SetModified(true);
    QTest::keyClick(m_frame.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(m_prompt.texts, (std::vector<std::string>{"请输入一个数字。"}));
    EXPECT_EQ(testsupport::ReadFileBytes(path), before);
    grid->SetItemText(1, 2, "1500");
    grid->SetItemText(1, 3, "");
    m_prompt.texts.clear();
    QTest::keyClick(m_frame.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(m_prompt.texts.empty());
    CTrccalc saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    EXPECT_EQ(saved.m_DesignLoads[0][rcc::kLoadN], 1500);
}

TEST_F(RcViewTest, StaleLoadsAreNeverSavedAndFixedRowsFollowTheCombinationList)
{
    Choose(1402);
    Tab(1);
    Design().LoadGrid()->SetItemText(1, 1, "250");
    Design().LoadGrid()->SetItemText(1, 2, "-120");
    Tab(0);
    Choose(1403);  // a new force type: the grid shows one empty numbered row
    Tab(1);
    const std::string path = SaveAs("stale.rcc");
    CTrccalc saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    EXPECT_EQ(saved.m_DesignLoads, (std::vector<std::vector<double>>{std::vector<double>(7, 0.0)}));

    // A file with six rows for axial tension: the grid shows the four combinations.
    CTrccalc many;
    many.m_nForceType = rcc::AxialTension;
    many.m_DesignLoads.assign(6, {0, 100, 0, 0, 0, 0, 0});
    const std::string manyPath = m_files.File("many.rcc");
    ASSERT_TRUE(many.SaveToFile(manyPath));
    m_fileAnswers = {manyPath};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_EQ(Design().LoadGrid()->GetRowCount(), 5);
    EXPECT_EQ(Design().LoadGrid()->GetItemText(4, 0), "偶然组合");
    EXPECT_EQ(Design().LoadGrid()->GetItemText(4, 1), "100.00");
}

// Each force type keeps the loads typed under it: a round trip through other force types shows them
// again on both pages, and Save writes those of the force type chosen; a new project forgets them.
TEST_F(RcViewTest, EachForceTypeKeepsItsLoadsThroughARoundTrip)
{
    Choose(1403);
    Tab(1);
    TypeLoad(Design(), "基本组合", "1500", "320");
    Tab(2);
    Check().LoadGrid()->SetItemText(1, 1, "偶然组合");
    Check().LoadGrid()->SetItemText(1, 2, "900");
    Choose(1402);
    Tab(1);
    EXPECT_EQ(Design().LoadGrid()->GetItemText(1, 1), "");  // a force type not chosen before
    Design().LoadGrid()->SetItemText(1, 1, "250");
    Choose(1400);
    Choose(1403);
    Tab(1);
    EXPECT_EQ(Design().LoadGrid()->GetItemText(1, 1), "基本组合");
    EXPECT_EQ(Design().LoadGrid()->GetItemText(1, 3), "320");
    Tab(2);
    EXPECT_EQ(Check().LoadGrid()->GetItemText(1, 1), "偶然组合");
    EXPECT_EQ(Check().LoadGrid()->GetItemText(1, 2), "900");
    const std::string path = SaveAs("往返.rcc");
    CTrccalc saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    EXPECT_EQ(saved.m_DesignLoads, (std::vector<std::vector<double>>{{rcc::Basic, 1500, 320, 0, 0, 0, 0}}));
    EXPECT_EQ(saved.m_CheckLoads, (std::vector<std::vector<double>>{{rcc::Accidental, 900, 0, 0, 0, 0, 0}}));
    Choose(1402);
    Tab(1);
    EXPECT_EQ(Design().LoadGrid()->GetItemText(1, 1), "250");

    m_view->OnAppCommand(VC_NEW);
    Choose(1402);
    Tab(1);
    EXPECT_EQ(Design().LoadGrid()->GetItemText(1, 1), "");
}

TEST_F(RcViewTest, SaveReopenNewAndAnOlderFile)
{
    Choose(1403);
    Tab(1);
    Type(Design(), 1102, "45");
    Design().LoadGrid()->SetItemText(1, 2, "1500");
    Design().LoadGrid()->SetItemText(1, 3, "320");
    Tab(2);  // the section goes with the tab change
    EXPECT_EQ(Check().GetDlgItemText(1102), "45");
    Type(Check(), 1124, "3");
    Type(Check(), 1113, "20");
    EXPECT_EQ(Check().GetDlgItemText(1111), "9.42");
    Tab(0);
    General().Item<QComboBox>(1201)->setCurrentIndex(0);
    const std::string path = SaveAs("柱.rcc");
    CTrccalc saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    EXPECT_EQ(saved.m_nForceType, rcc::Eccentric);
    EXPECT_EQ(saved.m_dSection[2], 45);
    EXPECT_EQ(saved.m_DesignLoads[0][rcc::kLoadN], 1500);
    EXPECT_DOUBLE_EQ(saved.m_CheckBars[0][rcc::kBarArea], 9.42);
    // The classes of the page reach the project record (the book's class line and factor).
    EXPECT_EQ(saved.m_ProjectInfo.m_nClass2, 0);
    EXPECT_EQ(saved.m_ProjectInfo.m_nClass1, saved.m_nEnvironmentClass);

    m_view->OnAppCommand(VC_NEW);
    EXPECT_EQ(Design().GetDlgItemText(1102), "60");
    EXPECT_EQ(General().IsDlgButtonChecked(1400), 1);
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_EQ(General().IsDlgButtonChecked(1403), 1);
    Tab(1);
    EXPECT_EQ(Design().GetDlgItemText(1102), "45");
    EXPECT_EQ(Design().LoadGrid()->GetItemText(1, 2), "1500.00");
    EXPECT_FALSE(GetActiveDocument()->IsModified());

    // An older file of 13 ints: the check page gets one zero load row and the default bars.
    CTrccalc older;
    TValueRecord rec;
    rec.ints = {3, 0, 1, 1, 3, 1, 0, 10, 1, 7, 4, 5, 5};
    rec.doubles.assign(10 + 7 + 20 + 10 + 6, 1.0);
    CFile file;
    const std::string olderPath = m_files.File("older.rcc");
    file.Open(olderPath, CFile::modeWrite);
    {
        CArchive ar(file, CArchive::store);
        ar << older.m_ProjectInfo << rec;
    }
    file.Close();
    m_fileAnswers = {olderPath};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_EQ(m_view->m_strPath, olderPath);
    Tab(2);
    EXPECT_EQ(Check().m_Loads.size(), 1u);
    EXPECT_EQ(Check().GetDlgItemText(1113), "25");
    EXPECT_EQ(Check().IsDlgButtonChecked(1303), 0);
    EXPECT_EQ(Check().GetDlgItemText(1134), "100");
}

TEST_F(RcViewTest, DesignAndCheckRunsShowResultsWriteTheBookAndDrawTheCurve)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    // On the general tab: the hint, nothing sent.
    EXPECT_EQ(m_view->OnCalculate(0), 0);
    EXPECT_EQ(m_prompt.Count("请切换到 配筋 或 复核 页面后再执行计算功能!"), 1);

    Choose(1403);
    Tab(1);
    TypeLoad(Design(), "基本组合", "1500", "320");
    SaveAs("墩柱.rcc");
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    EXPECT_NE(Design().GetDlgItemText(1111).find("Φ25="), std::string::npos) << Design().GetDlgItemText(1111);
    EXPECT_NE(Design().GetDlgItemText(1115), "");
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(m_files.File("墩柱_结果_钢筋混凝土计算.txt"));
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    std::string book = BookText(bytes);
    EXPECT_NE(book.find("\t\t\t钢筋混凝土计算"), std::string::npos);
    EXPECT_NE(book.find("  1  基本组合    1500.0     320.0"), std::string::npos) << book;
    EXPECT_NE(book.find("[钢筋混凝土配筋计算结果]"), std::string::npos);
    EXPECT_EQ(book.find("计算失败"), std::string::npos);

    // The check with the N-M curve.
    Tab(2);
    TypeLoad(Check(), "基本组合", "1500", "320");
    Type(Check(), 1124, "6");
    Type(Check(), 1125, "6");
    Check().CheckDlgButton(1303, 1);
    Check().Notify(1303, ui::Clicked);
    Type(Check(), 1134, "8");
    m_view->OnButtonClicked(1595);
    EXPECT_FALSE(m_view->IsPreviewDisabled());
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    EXPECT_NE(Check().ResultGrid()->GetItemText(1, 2), "-");
    EXPECT_NE(Check().ResultGrid()->GetItemText(1, 2), "");
    EXPECT_EQ(Check().ResultGrid()->GetItemText(1, 1), "基本组合");
    book = Book("墩柱_结果_钢筋混凝土计算.txt");
    EXPECT_NE(book.find("[钢筋混凝土复核计算结果]"), std::string::npos);
    EXPECT_NE(book.find("[N-M曲线]"), std::string::npos);
    EXPECT_NE(book.find("   16 │"), std::string::npos) << book.substr(book.find("[N-M曲线]"));

    // The preview draws the curve from a second request.
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    SetPreviewDialogRunner([&](CGeneralView& view) { view.DrawPreview(&pictal, 1, 0); });
    m_view->OnButtonClicked(1596);
    const std::vector<TPictalCall> curve = recorder->CallsOf(DISPID_PICTAL_XPOLYLINE);
    ASSERT_EQ(curve.size(), 1u);
    EXPECT_EQ(curve[0].points.size(), 8u * 8);
    // Refused on the design tab.
    recorder->ClearCalls();
    Tab(1);
    EXPECT_TRUE(m_view->IsPreviewDisabled());
    m_view->OnButtonClicked(1596);
    EXPECT_TRUE(recorder->Calls().empty());

    // New clears every result.
    m_view->OnAppCommand(VC_NEW);
    EXPECT_EQ(Design().GetDlgItemText(1111), "");
    EXPECT_EQ(Check().GetDlgItemText(1115), "");
    EXPECT_EQ(Check().GetDlgItemText(1129), "");
}

// An axial compression check takes the As the page shows: the As2 bars this force type hides (the
// new file's 1 Φ25) neither add to it nor stand in for none; they are kept for the force types that
// show them.
TEST_F(RcViewTest, TheAxialCheckTakesTheShownAsAloneAndKeepsTheHiddenAs2)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    Choose(1400);
    Tab(2);
    ASSERT_FALSE(Check().IsControlVisible(1125));
    ASSERT_EQ(Check().GetDlgItemText(1125), "1");
    Check().LoadGrid()->SetItemText(1, 1, "1500");
    for (auto [count, area] : {std::pair{"10", 49.09}, std::pair{"0", 0.0}}) {
        Type(Check(), 1124, count);
        SaveAs("轴压.rcc");
        ASSERT_EQ(m_view->OnCalculate(0), 1) << count;
        const std::string book = Book("轴压_结果_钢筋混凝土计算.txt");
        EXPECT_NE(book.find(FormatC("As     = %8.2f cm²\r\n", area)), std::string::npos) << count << "\n" << book;
        CTrccalc saved;
        ASSERT_TRUE(saved.LoadFromFile(m_files.File("轴压.rcc")));
        EXPECT_EQ(saved.m_CheckBars[rcc::kBarsAs2][rcc::kBarCount], 1) << count;
        EXPECT_DOUBLE_EQ(saved.m_CheckBars[rcc::kBarsAs2][rcc::kBarArea], 4.91) << count;
    }
    // The eccentric force shows them again as they were.
    Choose(1403);
    Tab(2);
    EXPECT_TRUE(Check().IsControlVisible(1125));
    EXPECT_EQ(Check().GetDlgItemText(1125), "1");
    EXPECT_EQ(Check().GetDlgItemText(1112), "4.91");
}

TEST_F(RcViewTest, TheCurveRefusedOffTheCheckPageOrForAnotherForceSaysWhy)
{
    // The preview's button and its command, on the design page and under a force type without an
    // N-M curve: nothing is drawn, and the user is told why, once.
    bool drawn = false;
    SetPreviewDialogRunner([&](CGeneralView&) { drawn = true; });
    for (const TCurveNotice& k : kCurveNotices) {
        if (!k.refused)
            continue;
        ShowCurveNotice(k);
        ASSERT_TRUE(m_view->IsPreviewDisabled()) << k.what;
        m_prompt.texts.clear();
        m_view->OnButtonClicked(1596);
        m_view->OnAppCommand(VC_PREVIEW);
        EXPECT_EQ(m_prompt.Count(k.told), 2) << k.what;
        EXPECT_EQ(m_prompt.texts.size(), 2u) << k.what;
    }
    EXPECT_FALSE(drawn);
    // Where the curve is drawn, nothing is said before it.
    Choose(1403);
    Tab(2);
    m_prompt.texts.clear();
    m_view->OnButtonClicked(1596);
    EXPECT_EQ(m_prompt.Count("N-M曲线只对"), 0);
    EXPECT_EQ(m_prompt.Count("请切换到 复核"), 0);
}

TEST_F(RcViewTest, EveryNoticeOfTheCurveButtonIsTitledAsANotice)
{
    // Refused off the check page, refused under another force, and a saved check that asks for no
    // curve: each notice of the button carries the title of a notice, never the curve's name.
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    SetPreviewDialogRunner([&](CGeneralView& view) { view.DrawPreview(&pictal, 1, 0); });
    for (const TCurveNotice& k : kCurveNotices) {
        ShowCurveNotice(k);
        m_prompt.texts.clear();
        m_prompt.titles.clear();
        m_view->OnButtonClicked(1596);
        ASSERT_EQ(m_prompt.texts.size(), 1u) << k.what << testing::PrintToString(m_prompt.texts);
        EXPECT_NE(m_prompt.texts[0].find(k.told), std::string::npos) << k.what << m_prompt.texts[0];
        EXPECT_EQ(m_prompt.titles[0], "提醒") << k.what;
    }
    EXPECT_TRUE(recorder->CallsOf(DISPID_PICTAL_XPOLYLINE).empty());
}

TEST_F(RcViewTest, OutputFormTwoAsksForNoWordBookAndOpensTheTextBook)
{
    // The section's Word books would hold nothing: no question, no Word book; the text book is the
    // calculation book and is opened.
    ASSERT_TRUE(g_CalcService.IsConnected());
    const std::string opened = m_files.File("opened.txt");
    const std::string editor = testsupport::WriteRecordingEditor(m_files, opened);
    g_Options.editorPath = editor;
    m_view->GetProjectInfo().m_nOutputForm = 2;
    Choose(1403);
    Tab(1);
    TypeLoad(Design(), "基本组合", "1500", "320");
    SaveAs("文档.rcc");
    m_prompt.texts.clear();
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    EXPECT_TRUE(m_prompt.texts.empty()) << testing::PrintToString(m_prompt.texts);
    const std::string base = m_files.File("文档_结果_钢筋混凝土计算");
    EXPECT_NE(Book("文档_结果_钢筋混凝土计算.txt").find("[钢筋混凝土配筋计算结果]"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(base + "_桥梁下部计算书.docx"));
    EXPECT_FALSE(std::filesystem::exists(base + "_calcul de l'infrastructure du pont.docx"));
    for (int wait = 0; wait < 300 && testsupport::ReadFileBytes(opened).empty(); ++wait)
        QTest::qWait(10);
    std::vector<uint8_t> arg = testsupport::ReadFileBytes(opened);
    EXPECT_EQ(std::string(arg.begin(), arg.end()), base + ".txt");

    // 查看结果 opens it again.
    std::filesystem::remove(opened);
    m_view->OnAppCommand(VC_VIEWRESULT);
    for (int wait = 0; wait < 300 && testsupport::ReadFileBytes(opened).empty(); ++wait)
        QTest::qWait(10);
    arg = testsupport::ReadFileBytes(opened);
    EXPECT_EQ(std::string(arg.begin(), arg.end()), base + ".txt");
}

TEST_F(RcViewTest, AFailedReplyEmptiesTheResultsAndSaysSo)
{
    Choose(1403);
    Tab(1);
    Design().ClearResults();
    CResult failed;  // status -1, nothing else
    EXPECT_FALSE(Design().ShowResults(failed, {}));
    EXPECT_EQ(Design().GetDlgItemText(1110), "计算失败!");
    CResult shortStatus;
    shortStatus.ints = {1};
    shortStatus.doubles.assign(10, 0.01);
    EXPECT_FALSE(Design().ShowResults(shortStatus, {}));
    EXPECT_NE(Design().GetDlgItemText(1110).find("计算失败!"), std::string::npos);
    EXPECT_EQ(Design().GetDlgItemText(1111), "");
    CResult full;
    full.ints = {1};
    full.doubles.assign(48, 0.0);
    EXPECT_FALSE(Check().ShowResults(full, std::vector<CResult>(3)));  // a check needs its blocks
    EXPECT_NE(Check().GetDlgItemText(1110).find("计算结果不完整"), std::string::npos);
}

TEST_F(RcViewTest, TheProjectDialogShowsFormZeroAndTheTwoClassesDisabled)
{
    General().Item<QComboBox>(1200)->setCurrentIndex(2);
    General().Item<QComboBox>(1201)->setCurrentIndex(0);
    int output = -1, environment = -1, safety = -1;
    bool enabled = true;
    ui::CForm::ModalRunner previous = ui::CForm::SetModalRunner([&](ui::CForm& form) {
        output = form.Item<QComboBox>(1202)->currentIndex();
        environment = form.Item<QComboBox>(1203)->currentIndex();
        safety = form.Item<QComboBox>(1204)->currentIndex();
        enabled = form.IsControlEnabled(1202) || form.IsControlEnabled(1203) || form.IsControlEnabled(1204);
        return IDCANCEL;
    });
    m_view->OnButtonClicked(1594);
    ui::CForm::SetModalRunner(previous);
    EXPECT_EQ(output, 0);
    EXPECT_EQ(environment, 2);
    EXPECT_EQ(safety, 0);
    EXPECT_FALSE(enabled);
}

}  // namespace

namespace {

TEST_F(RcViewTest, TheCombinationOfAGrowingRowIsChosenFromItsList)
{
    Choose(1403);
    Tab(1);
    ui::CGridCtrl* grid = Design().LoadGrid();
    grid->setCurrentCell(1, 2);
    grid->setCurrentCell(1, 1);
    ASSERT_TRUE(grid->EditCell(1, 1));
    auto* combo = qobject_cast<QComboBox*>(grid->m_editor);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 4);
    combo->setCurrentIndex(3);
    grid->EndEditing();
    EXPECT_EQ(grid->GetItemText(1, 1), "偶然组合");
    EXPECT_EQ(grid->GetRowCount(), 3);  // the edited last row brought a new one
    EXPECT_EQ(grid->GetItemText(2, 0), "2");
}

}  // namespace

namespace {

// The check grid of an eccentric member walks the result list in blocks of ten: the short-term
// row and the long-term row after it share one block.
TEST_F(RcViewTest, TheCheckGridWalksTheResultBlocks)
{
    Choose(1403);
    Tab(2);
    Check().m_Loads = {{0, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0}, {2, 1, 1, 0, 0, 0, 0}, {3, 1, 1, 0, 0, 0, 0}};
    CResult status;
    status.ints = {1};
    status.doubles.assign(48, 0.01);
    std::vector<CResult> list(30);
    for (size_t e = 0; e < list.size(); ++e) {
        list[e].doubles.assign(46, 0.0);
        list[e].doubles[20] = 1000.0 + static_cast<double>(e);  // Nu
        list[e].doubles[29] = 2000.0 + static_cast<double>(e);  // Mu
        list[e].doubles[43] = 3000.0 + static_cast<double>(e);  // Mc
        list[e].doubles[40] = 0.001 * static_cast<double>(e);   // Wfk
        list[e].doubles[42] = 1000.0 * static_cast<double>(e);  // σss, kPa
    }
    ASSERT_TRUE(Check().ShowResults(status, list));
    ui::CGridCtrl* grid = Check().ResultGrid();
    ASSERT_EQ(grid->GetRowCount(), 5);
    EXPECT_EQ(grid->GetItemText(1, 2), "1000.0");   // block 0, basic
    EXPECT_EQ(grid->GetItemText(1, 3), "2000.0");
    EXPECT_EQ(grid->GetItemText(2, 5), "0.014, 14.00");  // block 1, +4
    EXPECT_EQ(grid->GetItemText(3, 5), "0.014, 14.00");  // the pair's long-term row
    EXPECT_EQ(grid->GetItemText(3, 0), "3");
    EXPECT_EQ(grid->GetItemText(4, 2), "1022.0");   // block 2, accidental +2
    EXPECT_EQ(grid->GetItemText(4, 4), "3022.0");
    EXPECT_EQ(grid->GetItemText(4, 1), "偶然组合");
    EXPECT_EQ(Check().GetDlgItemText(1115), "1.00");
    // A list one block short is refused and the grid emptied.
    list.resize(22);
    EXPECT_FALSE(Check().ShowResults(status, list));
    EXPECT_EQ(grid->GetItemText(1, 2), "");
}

// Maximised on a 1280 x 800 screen, no page of any force type needs sideways scrolling and the check
// page's results stand whole in the window.
TEST_F(RcViewTest, EveryPageFitsAMaximisedWindowOnA1280x800Screen)
{
    testsupport::ShowMaximisedOnA1280x800Screen(*m_frame);
    for (int radio = 1400; radio <= 1406; ++radio) {
        if (!General().IsControlEnabled(radio))
            continue;
        SCOPED_TRACE(radio);
        Choose(radio);
        testsupport::ExpectEveryPageFitsSideways(*m_view->GetTabs());
        QWidget* results = Check().GetDlgItem(1706);
        EXPECT_TRUE(m_frame->rect().contains(QRect(results->mapTo(m_frame.get(), QPoint(0, 0)), results->size())));
    }
}

}  // namespace

TEST_F(RcViewTest, TheDefaultsOfANewProjectLieInTheirFieldsRanges)
{
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());
}

// A stored section whose bars lie outside it (d 200 cm in a section 100 cm deep) opens, is listed
// and Calculate refuses it with the message that names both sizes, d shown.
TEST_F(RcViewTest, AStoredSectionWhoseBarsLieOutsideItIsListedAndItsCalculationIsRefused)
{
    CTrccalc data;
    data.m_dSection[0] = 200;
    data.m_dSection[3] = 100;
    const std::string path = m_files.File("保护层.rcc");
    ASSERT_TRUE(data.SaveToFile(path));
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    ASSERT_EQ(m_view->m_strPath, path);
    Tab(1);
    ASSERT_TRUE(Design().IsControlVisible(1103));
    const std::string message = "d (cm)必须小于h (cm)。";
    const std::vector<std::string> listed = m_view->ListValuesOutOfRange();
    EXPECT_NE(std::find(listed.begin(), listed.end(), message), listed.end()) << testing::PrintToString(listed);

    m_prompt.texts.clear();
    EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
    ASSERT_EQ(m_prompt.texts.size(), 1u);
    EXPECT_EQ(m_prompt.texts[0], message);
}

// The provided bars and the stirrup legs are counts: a fraction or a negative count is refused where
// it is typed, with the field's name, on the design and the check page; a whole count is taken.
TEST_F(RcViewTest, BarsAndStirrupLegsTakeWholeCountsOnly)
{
    struct Case { int tab; int id; const char* text; const char* message; } cases[] = {
        {1, 1118, "2.5", "箍筋肢数必须为整数。"}, {1, 1118, "-2", "箍筋肢数必须在0到1000之间。"}, {1, 1118, "4", ""},
        {2, 1124, "3.5", "As1根数必须为整数。"},  {2, 1124, "6", ""},
    };
    // A force type whose section takes stirrups.
    for (int radio = 1400; radio <= 1406 && !Design().IsControlVisible(1118); ++radio)
        if (General().IsControlEnabled(radio))
            Choose(radio);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " = " + c.text);
        Tab(c.tab);
        CGeneralDialog& page = c.tab == 1 ? static_cast<CGeneralDialog&>(Design()) : Check();
        ASSERT_TRUE(page.IsControlVisible(c.id));
        page.SetDlgItemText(c.id, c.text);
        m_prompt.texts.clear();
        if (*c.message) {
            EXPECT_FALSE(page.ExchangeData(true));
            EXPECT_EQ(m_prompt.texts, std::vector<std::string>{c.message});
            page.SetDlgItemText(c.id, "2");
        } else {
            EXPECT_TRUE(page.ExchangeData(true));
            EXPECT_TRUE(m_prompt.texts.empty());
        }
    }
}

// The bars' count is named in its messages as the label of its field shows it: "As" alone, "As1"
// beside As2.
TEST_F(RcViewTest, TheBarCountsMessageNamesTheFieldAsItsLabelShowsIt)
{
    std::set<std::string> labels;
    for (int radio = 1400; radio <= 1406; ++radio) {
        if (!General().IsControlEnabled(radio))
            continue;
        Choose(radio);
        Tab(2);
        if (!Check().IsControlVisible(1124))
            continue;
        const std::string label = Check().GetDlgItemText(1024);
        SCOPED_TRACE(std::to_string(radio) + ": " + label);
        labels.insert(label);
        Check().SetDlgItemText(1124, "3.5");
        m_prompt.texts.clear();
        EXPECT_FALSE(Check().ExchangeData(true));
        EXPECT_EQ(m_prompt.texts, std::vector<std::string>{label + "根数必须为整数。"});
        Check().SetDlgItemText(1124, "2");
    }
    EXPECT_EQ(labels, (std::set<std::string>{"As", "As1"}));
}

TEST_F(RcViewTest, LoadsTheGridShowsRoundedAreSavedAgainToTheLastDigit)
{
    // A design load typed with more digits than the grid prints: opened again, looked at on every
    // page and saved, it is written as it was; a load typed over is taken as typed.
    Choose(1403);
    Tab(1);
    TypeLoad(Design(), "基本组合", "1500.125", "320");
    const std::string path = SaveAs("精度.rcc");
    m_view->OnAppCommand(VC_NEW);
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    for (int tab : {0, 1, 2, 1})
        Tab(tab);
    EXPECT_EQ(Design().LoadGrid()->GetItemText(1, 2), FormatC("%.2f", 1500.125));  // as the grid prints it
    SaveAs("精度.rcc");
    CTrccalc saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    ASSERT_FALSE(saved.m_DesignLoads.empty());
    EXPECT_EQ(saved.m_DesignLoads[0][rcc::kLoadN], 1500.125);
    EXPECT_EQ(saved.m_DesignLoads[0][rcc::kLoadM], 320);

    Design().LoadGrid()->SetItemText(1, 3, "320.5");
    SaveAs("精度.rcc");
    ASSERT_TRUE(saved.LoadFromFile(path));
    EXPECT_EQ(saved.m_DesignLoads[0][rcc::kLoadN], 1500.125);
    EXPECT_EQ(saved.m_DesignLoads[0][rcc::kLoadM], 320.5);
    EXPECT_TRUE(m_prompt.texts.empty()) << m_prompt.texts[0];
}

namespace {

// Types a number into a cell of a page's load grid as the user does: a click on the cell, the keys,
// Enter (an edit of the last row brings a new one).
void TypeCell(ui::CGridCtrl* grid, int row, int col, const std::string& text)
{
    const QModelIndex at = grid->model()->index(row, col);
    grid->scrollTo(at);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
    QTest::keyClicks(grid, QString::fromStdString(text.substr(0, 1)));
    ASSERT_NE(grid->m_editor, nullptr);
    QTest::keyClicks(grid->m_editor, QString::fromStdString(text.substr(1)));
    QTest::keyClick(grid->m_editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate closes its editor on the next turn
}

// Empties a cell of a page's load grid as the user does: a double-click on it, all its text
// selected and deleted, Enter.
void ClearCell(ui::CGridCtrl* grid, int row, int col)
{
    const QModelIndex at = grid->model()->index(row, col);
    grid->scrollTo(at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
    ASSERT_NE(grid->m_editor, nullptr);
    QTest::keyClick(grid->m_editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid->m_editor, Qt::Key_Delete);
    QTest::keyClick(grid->m_editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// A numbered load row typed with its loads but no combination: the force, the page it lies on, the
// row and its loads from the first load column on, and the page 计算 is pressed on.
struct TRowWithoutCombination {
    const char* what;
    int force, tab, row;
    std::vector<const char*> loads;
    int pressedOn;
    bool calculated;  // by the stand-in once its combination is chosen
};
const TRowWithoutCombination kRowsWithoutCombination[] = {
    {"eccentric design, the first row", 1403, 1, 1, {"5000", "1000"}, 1, true},
    {"eccentric check, the row after a whole one", 1403, 2, 2, {"5000", "1000"}, 2, true},
    {"eccentric check, pressed on the design page", 1403, 2, 2, {"5000", "1000"}, 1, true},
    {"biaxial design, My alone", 1404, 1, 1, {"", "", "40"}, 1, false},
};

TEST_F(RcViewTest, ALoadRowWithoutItsCombinationIsRefusedAtCalculateWithTheCellFocused)
{
    m_frame->show();
    for (const TRowWithoutCombination& c : kRowsWithoutCombination) {
        SCOPED_TRACE(c.what);
        // Arrange: a whole first row on both pages (but where the case's row is the first), then
        // the loads of the case's row.
        m_view->OnAppCommand(VC_NEW);
        Choose(c.force);
        for (int tab : {1, 2}) {
            if (tab == c.tab && c.row == 1)
                continue;
            Tab(tab);
            CTabRCSection& page = tab == 1 ? static_cast<CTabRCSection&>(Design()) : Check();
            page.LoadGrid()->SetItemText(1, 1, "基本组合");
            TypeCell(page.LoadGrid(), 1, 2, "1500");
        }
        Tab(c.tab);
        CTabRCSection& page = c.tab == 1 ? static_cast<CTabRCSection&>(Design()) : Check();
        ui::CGridCtrl* grid = page.LoadGrid();
        for (size_t k = 0; k < c.loads.size(); ++k)
            if (*c.loads[k])
                TypeCell(grid, c.row, 2 + static_cast<int>(k), c.loads[k]);
        ASSERT_EQ(grid->GetItemText(c.row, 1), "");
        const std::string path = SaveAs("无组合.rcc");
        const std::string book = m_files.File("无组合_结果_钢筋混凝土计算.txt");
        Tab(c.pressedOn);
        const std::string message = FormatC("第%d行荷载：已填写荷载的行必须选择组合类型。", c.row);
        const std::vector<std::string> listed = m_view->ListValuesOutOfRange();
        EXPECT_NE(std::find(listed.begin(), listed.end(), message), listed.end()) << testing::PrintToString(listed);

        // Act: 计算.
        m_prompt.texts.clear();
        QTest::mouseClick(m_view->Item<QWidget>(1597), Qt::LeftButton);

        // Assert: told once, naming the row; its page shown and its combination cell current; no book.
        EXPECT_EQ(m_prompt.texts, (std::vector<std::string>{message}));
        EXPECT_EQ(m_view->GetTabs()->GetCurSel(), c.tab);
        EXPECT_EQ(std::make_pair(grid->GetFocusRow(), grid->GetFocusColumn()), std::make_pair(c.row, 1));
        EXPECT_FALSE(std::filesystem::exists(book));

        // The combination chosen, the row calculates and the book holds its result.
        grid->SetItemText(c.row, 1, "基本组合");
        m_prompt.texts.clear();
        QTest::mouseClick(m_view->Item<QWidget>(1597), Qt::LeftButton);
        EXPECT_TRUE(m_prompt.texts.empty()) << testing::PrintToString(m_prompt.texts);
        if (c.calculated) {
            const std::string text = Book("无组合_结果_钢筋混凝土计算.txt");
            EXPECT_NE(text.find(c.tab == 1 ? "[钢筋混凝土配筋计算结果]" : "[钢筋混凝土复核计算结果]"), std::string::npos);
            EXPECT_EQ(text.find("计算失败"), std::string::npos) << text;
        }
        std::filesystem::remove(book);
        std::filesystem::remove(path);
    }
}

// A load row left wholly blank between two rows typed is no load: 计算 takes the rows typed and
// the book leaves the blank one out, the rows after it keeping their numbers. Saved and opened
// again, it shows blank as it was typed and 计算 gives the same book.
TEST_F(RcViewTest, ABlankLoadRowBetweenRowsIsNoLoadBeforeAndAfterAReopen)
{
    m_frame->show();
    for (int tab : {1, 2}) {
        SCOPED_TRACE(tab == 1 ? "design" : "check");
        // Arrange: rows 1 and 3 typed; row 2 typed and emptied again.
        m_view->OnAppCommand(VC_NEW);
        Choose(1403);
        Tab(tab);
        CTabRCSection& page = tab == 1 ? static_cast<CTabRCSection&>(Design()) : Check();
        ui::CGridCtrl* grid = page.LoadGrid();
        grid->SetItemText(1, 1, "基本组合");
        TypeCell(grid, 1, 2, "1500");
        TypeCell(grid, 1, 3, "300");
        TypeCell(grid, 2, 2, "7");
        ClearCell(grid, 2, 2);
        grid->SetItemText(3, 1, "偶然组合");
        TypeCell(grid, 3, 2, "1200");
        TypeCell(grid, 3, 3, "420");
        const std::string path = SaveAs("空行.rcc");
        const std::vector<std::string> blank = {"2", "", "", ""};

        for (bool reopened : {false, true}) {
            SCOPED_TRACE(reopened ? "reopened" : "as typed");
            if (reopened) {
                m_view->OnAppCommand(VC_NEW);
                m_fileAnswers = {path};
                m_view->OnAppCommand(VC_OPEN);
                Tab(tab);
                grid = page.LoadGrid();
            }
            ASSERT_EQ(grid->GetRowCount(), 5);  // the header, three rows and the row to type into
            std::vector<std::string> second, third;
            for (int c = 0; c < 4; ++c) {
                second.push_back(grid->GetItemText(2, c));
                third.push_back(grid->GetItemText(3, c));
            }
            EXPECT_EQ(second, blank);
            EXPECT_EQ(third, reopened ? (std::vector<std::string>{"3", "偶然组合", "1200.00", "420.00"})
                                      : (std::vector<std::string>{"3", "偶然组合", "1200", "420"}));

            // Act: 计算.
            m_prompt.texts.clear();
            QTest::mouseClick(m_view->Item<QWidget>(1597), Qt::LeftButton);

            // Assert: nothing told; the book holds rows 1 and 3 under their numbers, and no row 2.
            EXPECT_TRUE(m_prompt.texts.empty()) << testing::PrintToString(m_prompt.texts);
            const std::string book = Book("空行_结果_钢筋混凝土计算.txt");
            if (tab == 1) {
                EXPECT_NE(book.find("\r\n  1  基本组合    1500.0     300.0  "), std::string::npos) << book;
                EXPECT_NE(book.find("\r\n  3  偶然组合    1200.0     420.0  "), std::string::npos) << book;
                EXPECT_EQ(book.find("\r\n  2  "), std::string::npos) << book;
                EXPECT_NE(book.find("\r\n(1)基本组合\r\n"), std::string::npos) << book;
                EXPECT_NE(book.find("\r\n(3)偶然组合\r\n"), std::string::npos) << book;
                EXPECT_EQ(book.find("(2)"), std::string::npos) << book;
            } else {
                EXPECT_NE(book.find("\r\n[1]基本组合, N = 1500.0 kN, M = 300.0 kNm\r\n"), std::string::npos) << book;
                EXPECT_NE(book.find("\r\n[3]偶然组合, N = 1200.0 kN, M = 420.0 kNm\r\n"), std::string::npos) << book;
                EXPECT_EQ(book.find("[2],"), std::string::npos) << book;
            }
            std::filesystem::remove(m_files.File("空行_结果_钢筋混凝土计算.txt"));
        }

        // The file keeps the blank row where it stood: no combination, no load.
        CTrccalc saved;
        ASSERT_TRUE(saved.LoadFromFile(path));
        const std::vector<std::vector<double>>& loads = tab == 1 ? saved.m_DesignLoads : saved.m_CheckLoads;
        ASSERT_EQ(loads.size(), 3u);
        EXPECT_EQ(loads[1], (std::vector<double>{-1, 0, 0, 0, 0, 0, 0}));
        std::filesystem::remove(path);
    }
}

}  // namespace
