// The whole bridge through its view in the shown main window: the support panel of a new bridge,
// moving between supports, adding, deleting and copying supports, type and design-code changes, the
// simple-span option through saving and reopening, a file that does not load, and a calculation.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "abutments/ui/AbutmentBodyPages.h"
#include "abutments/ui/PLLabutmentView.h"
#include "abutments/ui/RIBabutmentView.h"
#include "abutments/ui/RTWabutmentView.h"
#include "bridge/BridgeSupports.h"
#include "bridge/ENTbridge.h"
#include "bridge/ui/BridgeView.h"
#include "bridge/ui/DlgAPDataAssist.h"
#include "model/CalcServiceLink.h"
#include "model/codes/CodeContent.h"
#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "piers/ui/HLWpierView.h"
#include "piers/ui/PierBodyPages.h"
#include "piers/ui/MURpierView.h"
#include "piers/ui/PLLpierView.h"
#include "shell/SupportBodyPages.h"
#include "shell/Tabs.h"
#include "shell/dialogs/DlgExecute.h"
#include "shell/dialogs/DlgPictal.h"
#include "shell/pages/TabSuperstructure.h"
#include "output/UnicodeTextFile.h"
#include "platform/Archive.h"
#include "platform/FormatC.h"
#include "testsupport/SupportTestSupport.h"
#include "testsupport/SupportViewFixture.h"
#include "testsupport/PreviewCheck.h"
#include "testsupport/SavedBridgeBytes.h"
#include "testsupport/ScreenFit.h"
#include "testsupport/SketchCheck.h"

namespace {

inline constexpr char kBridgeExtension[] = "brg";

// The program's body pages of the six support classes, as the program registers them at start.
const bool kPagesRegistered = (RegisterAbutmentBodyPages(), RegisterPierBodyPages(), true);

class BridgeViewTest : public supporttest::SupportViewTest<CBridgeView, 103, kBridgeExtension> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kPagesRegistered);
        SupportViewTest::SetUp();
        m_frame->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        SupportViewTest::TearDown();
        g_nCurrentCode = 0;
    }

    CENTbridge& Bridge() { return m_view->GetBridge(); }
    QComboBox* Combo(int id) const { return m_view->Item<QComboBox>(id); }
    std::string Text(int id) const { return m_view->GetDlgItemText(id); }
    bool Enabled(int id) const { return m_view->IsControlEnabled(id); }
    std::string Title(int tab) const { return m_view->m_tabs->GetTitle(tab); }

    void Click(int id)
    {
        auto* button = m_view->Item<QAbstractButton>(id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(button->isEnabled()) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Chooses an entry of a combo box by the keyboard, as a user does (each step is a choice).
    void Choose(int id, int index)
    {
        QComboBox* box = Combo(id);
        ASSERT_NE(box, nullptr);
        box->setFocus();
        // Each step is one choice; a choice the view refuses leaves the entry where it was.
        for (int step = 0; step < 50 && box->currentIndex() != index; ++step) {
            const int before = box->currentIndex();
            QTest::keyClick(box, before < index ? Qt::Key_Down : Qt::Key_Up);
            if (box->currentIndex() == before)
                break;
        }
        QApplication::processEvents();
    }

    // Chooses an entry in one step by the keyboard, as a user does: Home the first entry, End the
    // last, an arrow key a neighbour.
    void ChooseInOneStep(int id, int index)
    {
        QComboBox* box = Combo(id);
        ASSERT_NE(box, nullptr);
        const int from = box->currentIndex();
        ASSERT_TRUE(index == 0 || index == box->count() - 1 || std::abs(index - from) == 1) << index;
        box->setFocus();
        QTest::keyClick(box, index == from + 1 ? Qt::Key_Down
                             : index == from - 1 ? Qt::Key_Up
                             : index == 0       ? Qt::Key_Home
                                                : Qt::Key_End);
        QApplication::processEvents();
    }

    void ClickOn(ui::CForm& page, int id)
    {
        auto* button = page.Item<QAbstractButton>(id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    void Type(ui::CForm& page, int id, const std::string& text)
    {
        auto* edit = page.Item<QLineEdit>(id);
        ASSERT_NE(edit, nullptr) << id;
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }

    std::vector<std::string> APList() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < Combo(1230)->count(); ++i)
            names.push_back(Combo(1230)->itemText(i).toStdString());
        return names;
    }

    int BodyTemplate() const { return m_view->m_tabs->GetPage(2)->GetTemplateId(); }

    // The design code of the project changed as the project dialog does it.
    void ChangeCode(int code)
    {
        m_view->GetProjectInfo().m_nCodeIndex = code;
        g_nCurrentCode = code;
        m_view->OnCodeChanged();
        QApplication::processEvents();
    }
};

}  // namespace

TEST_F(BridgeViewTest, ANewBridgeShowsItsFirstAbutmentWithThePanelOfAnAbutment)
{
    EXPECT_EQ(m_view->m_strPath, "*.brg");
    EXPECT_EQ(m_view->GetStructureKind(), 3);
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    EXPECT_EQ(APList(), (std::vector<std::string> {"0#桥台", "1#桥墩", "2#桥墩", "3#桥墩", "4#桥墩", "5#桥墩", "6#桥台"}));
    EXPECT_EQ(Combo(1230)->currentIndex(), 0);
    ASSERT_EQ(m_view->m_tabs->GetPageCount(), 4);
    EXPECT_EQ(Title(0), "全桥通用数据");
    EXPECT_EQ(Title(1), "[0# 桥台]上部数据");
    EXPECT_EQ(Title(2), "[0# 桥台]台身数据");
    EXPECT_EQ(Title(3), "[0# 桥台]基础数据");
    EXPECT_EQ(BodyTemplate(), CTabRIB::IDD);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<CTabBODY*>(m_view->m_tabs->GetPage(i))->m_nSpanMode, 3);
    EXPECT_EQ(Text(1671), "0#台类型");
    EXPECT_EQ(Text(1070), "0#台桩号");
    EXPECT_EQ(Text(1170), "0");
    EXPECT_EQ(Text(1171), "7");
    EXPECT_EQ(Combo(1231)->currentIndex(), 0);
    EXPECT_FALSE(Enabled(1562));
    EXPECT_TRUE(Enabled(1563));
    EXPECT_FALSE(Enabled(1561));
    EXPECT_EQ(Text(1564), "复制[0#桥台]到[6#桥台]");
    EXPECT_EQ(Text(1565), "复制[6#桥台]到[0#桥台]");
    EXPECT_TRUE(Enabled(1564));
    EXPECT_TRUE(Enabled(1565));
    EXPECT_EQ(m_view->GetViewTypeName().rfind("全桥-", 0), 0u);
}

TEST_F(BridgeViewTest, NextAndPreviousWalkTheSupportsWithTheirOwnBodyPages)
{
    Click(1563);
    EXPECT_EQ(m_view->GetCurrentAP(), 1);
    EXPECT_EQ(BodyTemplate(), CTabPLR::IDD);
    EXPECT_EQ(m_view->m_tabs->GetPage(2), m_view->GetBodyPage());
    EXPECT_EQ(Title(2), "[1# 桥墩]墩身数据");
    EXPECT_EQ(Text(1671), "1#墩类型");
    EXPECT_EQ(Text(1170), "25");
    EXPECT_TRUE(Enabled(1561));
    EXPECT_TRUE(Enabled(1562));
    EXPECT_EQ(Text(1564), "复制当前桥墩");
    EXPECT_EQ(Text(1565), "粘贴桥墩");
    EXPECT_FALSE(Enabled(1565));
    for (int i = 2; i <= 6; ++i)
        Click(1563);
    EXPECT_EQ(m_view->GetCurrentAP(), 6);
    EXPECT_EQ(BodyTemplate(), CTabPLL::IDD);
    EXPECT_EQ(Title(2), "[6# 桥台]台身数据");
    EXPECT_FALSE(Enabled(1563));
    EXPECT_FALSE(Enabled(1561));
    Click(1562);
    EXPECT_EQ(m_view->GetCurrentAP(), 5);
    // Moving between supports changes nothing.
    EXPECT_FALSE(GetActiveDocument()->IsModified());
}

TEST_F(BridgeViewTest, AnEditedStationFollowsItsSupportAndAStationThatIsNoNumberKeepsTheSupportCurrent)
{
    Choose(1230, 2);
    Type(*m_view, 1170, "52.5");
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    Choose(1230, 3);
    EXPECT_DOUBLE_EQ(Bridge().AP(2).m_dStation, 52.5);
    Choose(1230, 2);
    EXPECT_EQ(Text(1170), "52.5");

    m_prompt.Clear();
    Type(*m_view, 1170, "x");
    Choose(1230, 3);
    EXPECT_EQ(m_view->GetCurrentAP(), 2);
    EXPECT_EQ(Combo(1230)->currentIndex(), 2);
    EXPECT_EQ(Text(1170), "x");
    EXPECT_TRUE(m_prompt.Contains("请输入一个数字"));
}

TEST_F(BridgeViewTest, AddingAtTheLastAbutmentPutsThePierBeforeIt)
{
    Choose(1230, 6);
    Type(*m_view, 1170, "170");
    Click(1560);
    ASSERT_EQ(Bridge().GetAPCount(), 8);
    EXPECT_EQ(m_view->GetCurrentAP(), 6);
    EXPECT_EQ(SupportClassOf(Bridge().AP(6))->kind, 2);
    EXPECT_EQ(SupportClassOf(Bridge().AP(7))->kind, 1);
    // The pier takes the abutment's station (with the edit the pages held).
    EXPECT_DOUBLE_EQ(Bridge().AP(6).m_dStation, 170);
    EXPECT_DOUBLE_EQ(Bridge().AP(7).m_dStation, 170);
    EXPECT_EQ(Combo(1230)->currentIndex(), 6);
    EXPECT_EQ(APList()[6], "6#桥墩");
    EXPECT_EQ(APList()[7], "7#桥台");
    EXPECT_EQ(Text(1171), "8");
    EXPECT_EQ(BodyTemplate(), CTabPLR::IDD);
    EXPECT_TRUE(GetActiveDocument()->IsModified());

    // Between piers the new one follows the current support.
    Choose(1230, 1);
    Click(1560);
    ASSERT_EQ(Bridge().GetAPCount(), 9);
    EXPECT_EQ(m_view->GetCurrentAP(), 2);
    EXPECT_DOUBLE_EQ(Bridge().AP(2).m_dStation, 50);
}

TEST_F(BridgeViewTest, TheCopySourceNamesItsPierAndIsForgottenWhenTheListChanges)
{
    Choose(1230, 2);
    Click(1564);
    EXPECT_FALSE(Enabled(1565));  // on the source itself
    Choose(1230, 4);
    EXPECT_EQ(Text(1565), "复制[2#桥墩]到当前桥墩");
    EXPECT_TRUE(Enabled(1565));

    // A paste asks with both numbers and copies the pier, the target keeping its station.
    Bridge().AP(2).m_Superstructure.m_dFurtherValue = 7;
    m_prompt.Clear();
    Click(1565);
    ASSERT_FALSE(m_prompt.Texts().empty());
    EXPECT_EQ(m_prompt.Texts().back(), "确定要把[2# 桥墩]复制给[4# 桥墩]吗?");
    EXPECT_DOUBLE_EQ(Bridge().AP(4).m_dStation, 105);
    EXPECT_DOUBLE_EQ(Bridge().AP(4).m_Superstructure.m_dFurtherValue, 7);
    EXPECT_TRUE(GetActiveDocument()->IsModified());

    // Deleting a pier forgets the source: nothing is left to paste, and a stale paste changes nothing.
    Choose(1230, 3);
    Click(1561);
    EXPECT_TRUE(m_prompt.Contains("确定删除 3#桥墩 吗?"));
    ASSERT_EQ(Bridge().GetAPCount(), 6);
    EXPECT_EQ(m_view->GetCurrentAP(), 3);
    EXPECT_EQ(m_view->GetCopySource(), -1);
    EXPECT_EQ(Text(1565), "粘贴桥墩");
    EXPECT_FALSE(Enabled(1565));
    const double before = Bridge().AP(3).m_dStation;
    m_prompt.Clear();
    EXPECT_FALSE(m_view->OnPastePier());
    EXPECT_TRUE(m_prompt.Texts().empty());
    EXPECT_DOUBLE_EQ(Bridge().AP(3).m_dStation, before);
    EXPECT_EQ(APList(), (std::vector<std::string> {"0#桥台", "1#桥墩", "2#桥墩", "3#桥墩", "4#桥墩", "5#桥台"}));
}

TEST_F(BridgeViewTest, TheCopyQuestionNumbersBothSupportsByTheProjectsCode)
{
    ChangeCode(1);
    Choose(1230, 6);
    m_prompt.Clear();
    Click(1565);
    ASSERT_FALSE(m_prompt.Texts().empty());
    EXPECT_EQ(m_prompt.Texts().back(), "确定要把[7# 桥台]复制给[1# 桥台]吗?");
    Choose(1230, 0);
    EXPECT_EQ(Text(1564), "复制[1#桥台]到[7#桥台]");
    m_prompt.Clear();
    Click(1564);
    ASSERT_FALSE(m_prompt.Texts().empty());
    EXPECT_EQ(m_prompt.Texts().back(), "确定要把[1# 桥台]复制给[7# 桥台]吗?");
}

TEST_F(BridgeViewTest, BothCopyChecksCopyNothingAndEachClearsTheOther)
{
    Click(1342);
    EXPECT_TRUE(m_view->IsDlgButtonChecked(1342));
    Click(1343);
    EXPECT_TRUE(m_view->IsDlgButtonChecked(1343));
    EXPECT_FALSE(m_view->IsDlgButtonChecked(1342));
    Click(1342);
    EXPECT_FALSE(m_view->IsDlgButtonChecked(1343));

    // Both set (as only a program can): the copy changes nothing. (The last abutment onto the
    // first, the current support: its pages are saved before the copy and show it afterwards.)
    m_view->CheckDlgButton(1343, 1);
    Bridge().AP(6).m_Superstructure.m_dFurtherValue = 3;
    const int firstClass = SupportClassOf(Bridge().AP(0))->subtype;
    GetActiveDocument()->SetModifiedFlag(false);
    Click(1565);
    EXPECT_EQ(SupportClassOf(Bridge().AP(0))->subtype, firstClass);
    EXPECT_NE(Bridge().AP(0).m_Superstructure.m_dFurtherValue, 3);
    EXPECT_FALSE(GetActiveDocument()->IsModified());

    // Only 1343: the superstructure data alone; the class and the body page stay.
    m_view->CheckDlgButton(1342, 0);
    Click(1565);
    EXPECT_EQ(SupportClassOf(Bridge().AP(0))->subtype, firstClass);
    EXPECT_EQ(BodyTemplate(), CTabRIB::IDD);
    EXPECT_DOUBLE_EQ(Bridge().AP(0).m_Superstructure.m_dFurtherValue, 3);
    EXPECT_TRUE(GetActiveDocument()->IsModified());

    // No check: the whole abutment with its class; the first keeps its station.
    m_view->CheckDlgButton(1343, 0);
    Bridge().AP(6).m_dStation = 165;
    Click(1565);
    EXPECT_EQ(SupportClassOf(Bridge().AP(0))->subtype, SupportClassOf(Bridge().AP(6))->subtype);
    EXPECT_EQ(BodyTemplate(), CTabPLL::IDD);
    EXPECT_EQ(Title(2), "[0# 桥台]台身数据");
    EXPECT_DOUBLE_EQ(Bridge().AP(0).m_dStation, 0);
}

TEST_F(BridgeViewTest, ATypeChangeKeepsTheStationAndThePagesEditsButTheBody)
{
    Choose(1230, 1);
    Type(*m_view, 1170, "26.5");
    // An unsaved edit of the general page (the deck's clear width) and of the superstructure page.
    m_view->m_tabs->SelectPage(0);
    Type(m_view->m_tabGeneral, 1100, "12.25");
    Choose(1231, 1);
    EXPECT_EQ(SupportClassOf(Bridge().AP(1))->subtype, 1);
    EXPECT_EQ(BodyTemplate(), CTabMUR::IDD);
    EXPECT_EQ(m_view->m_tabs->GetPage(2), m_view->GetBodyPage());
    EXPECT_EQ(Text(1170), "26.5");
    EXPECT_DOUBLE_EQ(Bridge().AP(1).m_dStation, 26.5);
    EXPECT_EQ(m_view->m_tabGeneral.GetDlgItemText(1100), "12.25");
    EXPECT_DOUBLE_EQ(Bridge().m_Common.m_Superstructure.m_dClearWidth, 12.25);
    EXPECT_EQ(Combo(1231)->currentIndex(), 1);
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    // The other supports keep their class.
    EXPECT_EQ(SupportClassOf(Bridge().AP(2))->subtype, 0);
}

TEST_F(BridgeViewTest, TheSimpleSpanOptionSurvivesSwitchingSavingAndReopening)
{
    Choose(1230, 1);
    Click(1340);
    EXPECT_TRUE(m_view->IsDlgButtonChecked(1340));
    // A pier's live-load reactions are locked on two bearing rows.
    EXPECT_FALSE(m_view->m_tabSuperstructure.IsControlEnabled(1300));
    EXPECT_TRUE(m_view->m_tabSuperstructure.IsDlgButtonChecked(1300));
    Choose(1230, 0);
    EXPECT_TRUE(m_view->IsDlgButtonChecked(1340));
    Choose(1230, 2);
    EXPECT_TRUE(m_view->IsDlgButtonChecked(1340));
    const std::string path = SaveAs("简支.brg");
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    {
        CENTbridge saved;
        ASSERT_TRUE(saved.LoadFromFile(path));
        EXPECT_EQ(saved.m_Common.m_Superstructure.m_nRowState, 1);
        EXPECT_EQ(saved.GetAPCount(), 7);
    }
    m_view->OnAppCommand(VC_NEW);
    EXPECT_FALSE(m_view->IsDlgButtonChecked(1340));
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_EQ(m_view->m_strPath, path);
    EXPECT_TRUE(m_view->IsDlgButtonChecked(1340));
    EXPECT_EQ(m_view->GetCurrentAP(), 0);
    EXPECT_FALSE(GetActiveDocument()->IsModified());
}

TEST_F(BridgeViewTest, ACodeChangeRebuildsTheFourTabsOnceWithTheCurrentSupportsBodyPage)
{
    Choose(1230, 2);
    m_view->m_tabs->SelectPage(2);
    Type(*m_view->GetBodyPage(), 1101, "9.75");
    struct Case {
        int code;
        const char* bodyTitle;
        const char* name;
    };
    const Case cases[] = {
        {0, "[2# 桥墩]墩身数据", "2#桥墩"},
        {1, "[3# 桥墩]墩身数据", "3#桥墩"},
        {2, "[2# 桥墩]墩身数据", "2#桥墩"},
        {0, "[2# 桥墩]墩身数据", "2#桥墩"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ChangeCode(c.code);
        ASSERT_EQ(m_view->m_tabs->GetPageCount(), 4);
        EXPECT_EQ(m_view->m_tabs->TabBar()->count(), 4);
        EXPECT_EQ(m_view->m_tabs->GetPage(2), m_view->GetBodyPage());
        EXPECT_EQ(BodyTemplate(), CTabPLR::IDD);
        EXPECT_EQ(Title(2), c.bodyTitle);
        EXPECT_EQ(Combo(1230)->currentText().toStdString(), c.name);
        EXPECT_EQ(m_view->GetCurrentAP(), 2);
        // The body page's edit went into the bridge and came back.
        EXPECT_EQ(m_view->GetBodyPage()->GetDlgItemText(1101), "9.75");
        EXPECT_EQ(Bridge().GetCodeIndex(), c.code);
    }
    // Only the pages of the view live under the tab control's hosts.
    int pages = 0;
    for (QObject* o : m_view->m_tabs->findChildren<CGeneralDialog*>())
        pages += o ? 1 : 0;
    EXPECT_EQ(pages, 4);
}

TEST_F(BridgeViewTest, AFileThatDoesNotLoadLeavesTheEditedBridgeAndPagesAsTheyWere)
{
    Choose(1230, 1);
    Type(*m_view, 1170, "27");
    const std::string good = SaveAs("好.brg");
    Type(*m_view, 1170, "28");
    ASSERT_TRUE(GetActiveDocument()->IsModified());
    std::vector<uint8_t> bytes = testsupport::ReadFileBytes(good);
    bytes.resize(bytes.size() / 2);
    const std::string bad = m_files.File("坏.brg");
    testsupport::WriteFileBytes(bad, bytes);

    m_prompt.Clear();
    m_prompt.answers = {IDNO};  // the edits are not saved first
    m_fileAnswers = {bad};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_FALSE(m_prompt.Texts().empty());
    EXPECT_EQ(m_view->m_strPath, good);
    EXPECT_EQ(m_view->GetCurrentAP(), 1);
    EXPECT_EQ(Text(1170), "28");
    EXPECT_EQ(Bridge().GetAPCount(), 7);
    EXPECT_EQ(BodyTemplate(), CTabPLR::IDD);
    EXPECT_TRUE(GetActiveDocument()->IsModified());

    // A bridge without supports reads, but the view has nothing to show it in: it says so.
    const std::string empty = m_files.File("空.brg");
    {
        CENTbridge bridge;
        bridge.ClearAPs();
        ASSERT_TRUE(bridge.SaveToFile(empty));
    }
    m_prompt.Clear();
    m_prompt.answers = {IDNO};
    m_fileAnswers = {empty};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_TRUE(m_prompt.Contains("中没有墩台，不能打开！"));
    EXPECT_EQ(m_view->m_strPath, good);
    EXPECT_EQ(Text(1170), "28");
    EXPECT_EQ(Bridge().GetAPCount(), 7);
}

TEST_F(BridgeViewTest, ThePreviewOffersTheBridgeViewsAndEverySupport)
{
    std::vector<std::string> names;
    SetPreviewDialogRunner([&](CGeneralView& view) { names = view.m_viewNames; });
    Click(1596);
    InstallPreviewDialog();
    EXPECT_EQ(names, (std::vector<std::string> {"布置图", "立面图", "平面图", "0#台", "1#墩", "2#墩", "3#墩", "4#墩",
                         "5#墩", "6#台"}));
}

TEST_F(BridgeViewTest, ThePreviewShowsEachSupportWholeWithRoomAtItsEdgesAndReadableTexts)
{
    // The supports' side views (after the three views of the whole bridge), at the first size, at
    // 800 x 600 and large: the piers' piles no longer run to the window's bottom edge.
    InstallPreviewDialog();
    testsupport::TPreviewExpectation expected;
    for (int i = 0; i < Bridge().GetAPCount(); ++i)
        expected.onlyViews.push_back(3 + i);
    ASSERT_FALSE(expected.onlyViews.empty());
    testsupport::WithPreview(*m_view, [&](CDlgPictal& dlg) {
        for (QSize size : {QSize(0, 0), QSize(800, 600), QSize(1600, 1000)}) {
            if (!size.isEmpty()) {
                dlg.resize(size);
                testsupport::Settle();
            }
            testsupport::CheckPreviewViews(dlg, *m_view, "bridge", expected);
        }
    });
    SetPreviewDialogRunner(nullptr);
}

// The whole bridge's elevation, short and long, at the preview's first size: the supports' names
// and the title are written readable and apart from one another and from all else written (the
// dimension texts keep the heights they are drawn with).
TEST_F(BridgeViewTest, TheBridgesElevationWritesItsNamesReadableAndApartShortOrLong)
{
    struct TCase {
        const char* what;
        int supports;
        double span;  // m
    };
    const TCase cases[] = {{"short", 3, 16.0}, {"default length", 7, 25.0}, {"long", 16, 40.0}};
    InstallPreviewDialog();
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.what);
        // Piers added after the first or deleted (the question answered), then the stations.
        while (Bridge().GetAPCount() < k.supports) {
            Choose(1230, 1);
            Click(1560);
        }
        while (Bridge().GetAPCount() > k.supports) {
            Choose(1230, 1);
            m_prompt.answers = {IDOK};
            Click(1561);
        }
        Choose(1230, 0);
        ASSERT_EQ(Bridge().GetAPCount(), k.supports);
        for (int i = 1; i < k.supports; ++i)
            Bridge().AP(i).m_dStation = Bridge().AP(0).m_dStation + i * k.span;
        testsupport::WithPreview(*m_view, [&](CDlgPictal& dlg) {
            testsupport::TPreviewExpectation expected;
            expected.onlyViews = {0, 1};
            expected.readable = 0;  // the dimensions' texts: below
            testsupport::CheckPreviewViews(dlg, *m_view, std::string("bridge-") + k.what, expected);
            // The elevation shown again, for the control's transform.
            auto* combo = dlg.Item<QComboBox>(1200);
            ASSERT_NE(combo, nullptr);
            testsupport::PressKey(combo, Qt::Key_Home);
            testsupport::PressKey(combo, Qt::Key_Down);
            testsupport::Settle();
            ASSERT_EQ(combo->currentIndex(), 1);
            static_cast<QWidget*>(dlg.m_pictal.GetWindow())->grab();
            double scale, xbase, ybase, xoffset, yoffset;
            dlg.m_pictal.GetView(scale, xbase, ybase, xoffset, yoffset);
            auto* rec = new CPictalRecorder;
            CPictal recorded(rec);
            rec->Release();
            m_view->DrawPreview(&recorded, 1, 1);
            std::vector<TPictalCall> written;
            int names = 0;
            for (const TPictalCall& c : rec->Calls()) {
                if (c.id != DISPID_PICTAL_XTEXT && c.id != DISPID_PICTAL_XTITLE)
                    continue;
                const std::string text = c.args[2].ToString();
                if (c.id == DISPID_PICTAL_XTEXT && text.back() != '#')
                    continue;  // a pile's size, a dimension's number
                names += c.id == DISPID_PICTAL_XTEXT;
                EXPECT_GE(c.args[3].ToDouble() * scale, 10.5) << c.ToString();
                written.push_back(c);
            }
            EXPECT_EQ(names, k.supports);
            EXPECT_EQ(FindTextClashes(written), std::vector<std::string>());
        });
    }
    SetPreviewDialogRunner(nullptr);
}

TEST_F(BridgeViewTest, CalculateRunsTheBridgeOnceWithTheProjectsCodeAndRefusesASecondRun)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    ChangeCode(1);
    SaveAs("全桥.brg");
    ASSERT_FALSE(GetActiveDocument()->IsModified());
    m_prompt.Clear();
    // The worker waits for this thread at its first notice, so the run still goes when the second
    // is asked for.
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    EXPECT_TRUE(m_view->IsCalculating());
    EXPECT_EQ(m_view->m_param.strResultName, m_files.File("全桥_结果_全桥"));
    EXPECT_EQ(m_view->m_param.nDesignCode, 1);
    Click(1597);
    EXPECT_TRUE(m_prompt.Contains(kCalculationRunningText));
    EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_RUNNING);
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    EXPECT_FALSE(m_view->GetProgressWindow()->isVisible());
    EXPECT_EQ(Text(1597), "计算");
    // The book under the stored type name "全桥", whatever the type shown in the panel.
    EXPECT_TRUE(std::filesystem::exists(m_files.File("全桥_结果_全桥.txt")));
}

TEST_F(BridgeViewTest, TheAssistantSeesThePagesEditsAndItsChangesReachThePages)
{
    Choose(1230, 1);
    Type(*m_view, 1170, "31");
    GetActiveDocument()->SetModifiedFlag(false);
    double seen = 0;
    bool opened = false;
    ui::CForm::ModalRunner previous = ui::CForm::SetModalRunner([&](ui::CForm& form) {
        auto* dlg = dynamic_cast<CDlgAPDataAssist*>(&form);
        if (!dlg)
            return int(IDCANCEL);
        opened = true;
        seen = Bridge().AP(1).m_dStation;
        // What an applied import does: the support's reactions change and the owner hears of it.
        Bridge().AP(1).m_Superstructure.m_Reactions[0] = 777;
        dlg->SetModified(true);
        form.Notify(IDOK, ui::Clicked);
        return form.GetEndResult();
    });
    Click(1566);
    ui::CForm::SetModalRunner(previous);
    ASSERT_TRUE(opened);
    EXPECT_DOUBLE_EQ(seen, 31);
    EXPECT_EQ(m_view->GetCurrentAP(), 1);
    EXPECT_DOUBLE_EQ(m_view->m_tabSuperstructure.m_Superstructure.m_Reactions[0], 777);
    EXPECT_EQ(Text(1170), "31");
    EXPECT_TRUE(GetActiveDocument()->IsModified());
}

TEST_F(BridgeViewTest, AFileOfAnotherCodeNumbersThePanelAndTheTabsByItsCode)
{
    const std::string path = m_files.File("阿尔及利亚.brg");
    {
        CENTbridge bridge;
        bridge.m_ProjectInfo.m_nCodeIndex = 1;
        bridge.SwitchAP(1, 1, 2, 2, 0, 0, 0);
        ASSERT_TRUE(bridge.SaveToFile(path));
    }
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    ASSERT_EQ(m_view->m_strPath, path);
    EXPECT_EQ(g_nCurrentCode, 1);
    EXPECT_EQ(APList().front(), "1#桥台");
    EXPECT_EQ(APList().back(), "7#桥台");
    EXPECT_EQ(Title(1), "[1# 桥台]上部数据");
    EXPECT_EQ(Text(1564), "复制[1#桥台]到[7#桥台]");
    Click(1563);
    EXPECT_EQ(BodyTemplate(), CTabHLW::IDD);
    EXPECT_EQ(Title(2), "[2# 桥墩]墩身数据");
    EXPECT_EQ(Text(1671), "2#墩类型");
    EXPECT_FALSE(GetActiveDocument()->IsModified());
}

TEST_F(BridgeViewTest, TheSharedPagesFollowTheDesignCodeOfEachOpenedFile)
{
    CheckSharedPagesFollowTheOpenedFiles<CENTbridge>();
}

TEST_F(BridgeViewTest, TheWindowFitsThePagesAndThePanelAndStaysOnASmallScreen)
{
    m_frame->SetScreenRoom(QSize(1920, 1200));
    m_frame->FitToWorkView();
    QApplication::processEvents();
    for (int id : {1597, 1566, 1230, 1340})
        EXPECT_TRUE(m_view->rect().contains(m_view->GetDlgItem(id)->geometry().translated(
            m_view->GetDlgItem(id)->parentWidget()->mapTo(m_view, QPoint(0, 0)))))
            << id;
    EXPECT_LE(m_frame->width(), 1920);
    EXPECT_LE(m_frame->height(), 1200);

    m_frame->SetScreenRoom(QSize(1000, 700));
    m_frame->FitToWorkView();
    QApplication::processEvents();
    EXPECT_LE(m_frame->width(), 1000);
    EXPECT_LE(m_frame->height(), 700);
    EXPECT_TRUE(m_view->rect().contains(m_view->GetDlgItem(1597)->geometry()));
    CTabs& tabs = *m_view->m_tabs;
    tabs.SelectPage(2);
    QApplication::processEvents();
    EXPECT_TRUE(tabs.Host(2)->verticalScrollBar()->isVisible());
}

// Stepping through a bridge of 9 supports and then one of 101, 前一个 and 后一个 stay where they
// are, under the mouse, whatever number the panel's labels and copy buttons name.
TEST_F(BridgeViewTest, ThePanelsButtonsKeepTheirPlaceWhileSteppingThroughALongBridge)
{
    testsupport::ShowMaximisedOnA1280x800Screen(*m_frame);
    auto place = [&](int id) { return m_view->GetDlgItem(id)->mapTo(m_frame.get(), QPoint(0, 0)); };
    const QPoint previous = place(1562), next = place(1563);
    for (const int count : {9, 101}) {
        SCOPED_TRACE(count);
        Choose(1230, 1);
        while (Bridge().GetAPCount() < count)
            Click(1560);
        ASSERT_EQ(Bridge().GetAPCount(), count);
        m_view->SelectAP(m_view->GetCurrentAP(), 0);
        QApplication::processEvents();
        for (int k = 0; k + 1 < count; ++k) {
            Click(1563);
            ASSERT_EQ(place(1562), previous) << Text(1070);
            ASSERT_EQ(place(1563), next) << Text(1070);
        }
        EXPECT_EQ(Text(1070), std::to_string(count - 1) + "#台桩号");
    }
}

// Maximised on a 1280 x 800 screen no page of any support, the body page of each pier type among
// them, needs sideways scrolling.
TEST_F(BridgeViewTest, EveryPageOfEverySupportFitsAMaximisedWindowOnA1280x800Screen)
{
    testsupport::ShowMaximisedOnA1280x800Screen(*m_frame);
    CTabs& tabs = *m_view->m_tabs;
    for (int k = 0; k < Combo(1230)->count(); ++k) {
        SCOPED_TRACE(k);
        testsupport::ExpectEveryPageFitsSideways(tabs, [&](int) { Choose(1230, k); });
    }
    Choose(1230, 1);
    for (int type = 0; type < Combo(1231)->count(); ++type) {
        SCOPED_TRACE(type);
        testsupport::ExpectEveryPageFitsSideways(tabs, [&](int) { Choose(1231, type); });
    }
}

// The backfill behind each abutment is edited on the abutment's body page; the data check and the
// book show those values, each abutment its own.
TEST_F(BridgeViewTest, TheBackfillEditedOnAnAbutmentsBodyPageReachesTheListingAndTheBook)
{
    constexpr int kFillUnitWeight = 1134, kFillFriction = 1135;  // "填土容重", "填土内摩擦角"
    m_view->m_tabs->SelectPage(2);
    Type(*m_view->GetBodyPage(), kFillFriction, "25");
    Choose(1230, 6);
    m_view->m_tabs->SelectPage(2);
    Type(*m_view->GetBodyPage(), kFillUnitWeight, "18.5");
    const std::string path = SaveAs("填土.brg");

    Click(1593);
    const std::string listing =
        supporttest::BookText(testsupport::ReadFileBytes(m_files.File("填土_结果_全桥_复核数据.txt")));
    EXPECT_NE(listing.find("0#桥台 台后填土容重：20.0 kN/m³\r\n0#桥台 台后填土内摩擦角：25.0 度\r\n"
                           "6#桥台 台后填土容重：18.5 kN/m³\r\n6#桥台 台后填土内摩擦角：30.0 度\r\n"),
        std::string::npos)
        << listing;

    // The book's bridge information, as the worker writes it from the saved file.
    CENTbridge saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    const std::string bookPath = m_files.File("填土.txt");
    {
        CUnicodeTextFile file;
        ASSERT_TRUE(file.Open(bookPath));
        saved.WriteTextReport(&file, 1, 1, 0);
        file.Close();
    }
    const std::string book = supporttest::BookText(testsupport::ReadFileBytes(bookPath));
    EXPECT_NE(book.find("<0#桥台 台后填土>\r\n土的容重:20.000kN/m³\r\n土的内摩擦角:25.0°\r\n"
                        "<6#桥台 台后填土>\r\n土的容重:18.500kN/m³\r\n土的内摩擦角:30.0°"),
        std::string::npos)
        << book;
    EXPECT_EQ(book.find("35.0°"), std::string::npos);
}

TEST_F(BridgeViewTest, TheFoundationPageShowsTheFootingOfTheCurrentSupportsKind)
{
    // A spread footing of the first shape: an abutment's has three toe distances, a pier's two.
    CTabFoundation& foundation = m_view->m_tabFoundation;
    for (int ap : {0, 1}) {
        SCOPED_TRACE(ap);
        Choose(1230, ap);
        m_view->m_tabs->SelectPage(3);
        QApplication::processEvents();
        auto* type = foundation.Item<QComboBox>(1209);
        ASSERT_NE(type, nullptr);
        type->setFocus();
        if (type->currentIndex() != 1)
            QTest::keyClick(type, Qt::Key_Down);
        QApplication::processEvents();
        ASSERT_EQ(type->currentIndex(), 1);
        auto* shape = foundation.Item<QComboBox>(1208);
        ASSERT_NE(shape, nullptr);
        shape->setFocus();
        QTest::keyClick(shape, Qt::Key_Home);
        QApplication::processEvents();
        ASSERT_EQ(shape->currentIndex(), 0);
        EXPECT_EQ(foundation.IsControlVisible(1112), ap == 0);
        EXPECT_EQ(foundation.GetDlgItemText(1010), ap == 0 ? "顺桥向河心侧" : "顺桥向");
    }
}

namespace {

// A support's class and what it stands on, as the foundation page sketches it.
struct TSketchedSupport {
    const char* name;
    int kind, subtype;
    bool footing;  // on a rectangular spread footing, else on its class's own foundation
    bool IsAbutment() const { return kind == 1; }
};
const TSketchedSupport kSketchedSupports[] = {
    {"肋式桥台", 1, 0, false},
    {"柱式桥台", 1, 1, false},
    {"墙式桥台", 1, 2, false},
    {"扩大基础上的墙式桥台", 1, 2, true},
    {"柱式桥墩", 2, 0, false},
    {"墙式桥墩", 2, 1, false},
    {"薄壁空心墩", 2, 2, false},
};

// The foundation page's drawing control as a recorder that the test holds: what the control shows,
// and what the page draws of the support it holds on an empty control (基础示意图).
class CFoundationSketch {
public:
    explicit CFoundationSketch(CTabFoundation& page) : m_page(page), m_held(new CPictalRecorder)
    {
        m_page.GetPictal()->Attach(m_held);
    }
    ~CFoundationSketch() { m_held->Release(); }
    CFoundationSketch(const CFoundationSketch&) = delete;
    CFoundationSketch& operator=(const CFoundationSketch&) = delete;

    std::vector<std::string> Shown() const { return testsupport::ShownFigures(m_held->Calls()); }
    void ClickSketchButton() const
    {
        auto* button = m_page.Item<QAbstractButton>(1506);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
    std::vector<std::string> OwnPlan() const
    {
        auto* empty = new CPictalRecorder;
        m_page.GetPictal()->Attach(empty);
        ClickSketchButton();
        const std::vector<std::string> plan = testsupport::ShownFigures(empty->Calls());
        m_page.GetPictal()->Attach(m_held);
        empty->Release();
        return plan;
    }

private:
    CTabFoundation& m_page;
    CPictalRecorder* m_held;
};

}  // namespace

// The foundation page shows the plan of the support it holds and nothing else, whichever support it
// showed before: the wall abutment's none, as in its own view (its body draws no foundation sketch),
// on a pile cap or a spread footing alike; every other's as the page draws it on an empty control.
// Each support is reached by 后一个 or 前一个 from a support of every other kind, with the page on
// screen, and with the body page on screen and the foundation page's tab clicked after (out of sight
// the page holds no plan of another support either); 基础示意图 then draws the same.
TEST_F(BridgeViewTest, TheFoundationPageShowsOnlyItsOwnSupportsPlanAfterASupportOfEveryOtherKind)
{
    CTabFoundation& foundation = m_view->m_tabFoundation;
    CFoundationSketch sketch(foundation);
    auto place = [](CENTbridge& bridge, int index, const TSketchedSupport& s) {
        ASSERT_TRUE(bridge.SwitchAP(index, index, s.kind, s.subtype, 0, 0, 0));
        if (s.footing)
            bridge.AP(index).m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
    };
    for (const TSketchedSupport& from : kSketchedSupports)
        for (const TSketchedSupport& to : kSketchedSupports) {
            if (&from == &to || (from.kind == to.kind && from.subtype == to.subtype))
                continue;
            for (const bool onScreen : {true, false}) {
                SCOPED_TRACE(std::string(to.name) + " after " + from.name + (onScreen ? "" : ", page out of sight"));
                // The two supports side by side: two abutments make the bridge alone; a pier comes
                // after the first abutment or after a first pier.
                CENTbridge bridge;
                int first = 0, second = 1;
                if (from.IsAbutment() && to.IsAbutment()) {
                    while (bridge.GetAPCount() > 2)
                        bridge.RemoveAP(1);
                } else if (to.IsAbutment()) {
                    first = 1;
                    second = 0;
                } else if (!from.IsAbutment()) {
                    first = 1;
                    second = 2;
                }
                place(bridge, first, from);
                place(bridge, second, to);
                Bridge() = bridge;
                m_view->ExchangeData(false);
                supporttest::ClickPageTab(*m_view, 3);
                for (int i = 0; i < first; ++i)
                    Click(1563);
                ASSERT_EQ(m_view->GetCurrentAP(), first);
                const std::vector<std::string> before = sketch.Shown();
                if (!onScreen)
                    supporttest::ClickPageTab(*m_view, 2);
                Click(second > first ? 1563 : 1562);
                ASSERT_EQ(m_view->GetCurrentAP(), second);
                if (!onScreen) {
                    std::vector<std::string> kept;
                    for (const std::string& figure : sketch.Shown())
                        if (std::count(before.begin(), before.end(), figure))
                            kept.push_back(figure);
                    EXPECT_EQ(kept, std::vector<std::string>());
                    supporttest::ClickPageTab(*m_view, 3);
                }
                const std::vector<std::string> own = sketch.OwnPlan();
                EXPECT_EQ(own.empty(), to.kind == 1 && to.subtype == 2);
                EXPECT_EQ(sketch.Shown(), own);
                sketch.ClickSketchButton();
                EXPECT_EQ(sketch.Shown(), own);
            }
        }
}

// Opening a file and changing the type of the support shown draw the plan of the support the page
// then holds, and only that: a wall abutment on a spread footing, first in the file, shows none after
// a column pier's piles and tie beam; the first abutment made a wall abutment shows none after the
// rib abutment's plan, and its own again once made a rib abutment again.
TEST_F(BridgeViewTest, AnOpenedFileAndAChangedTypeShowOnlyTheFoundationPlanOfTheSupportShown)
{
    CTabFoundation& foundation = m_view->m_tabFoundation;
    CFoundationSketch sketch(foundation);
    const std::string path = m_files.File("墙式桥台扩大基础.brg");
    {
        CENTbridge bridge;
        ASSERT_TRUE(bridge.SwitchAP(0, 0, 1, 2, 0, 0, 0));
        bridge.AP(0).m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
        ASSERT_TRUE(bridge.SaveToFile(path));
    }
    supporttest::ClickPageTab(*m_view, 3);
    Click(1563);
    ASSERT_FALSE(sketch.Shown().empty());  // the column pier's plan
    m_fileAnswers = {path};
    m_frame->Action(32771)->trigger();
    QApplication::processEvents();
    ASSERT_EQ(m_view->m_strPath, path);
    ASSERT_EQ(m_view->GetCurrentAP(), 0);
    EXPECT_EQ(foundation.GetDlgItemText(1000), "基础高度");
    EXPECT_EQ(sketch.Shown(), std::vector<std::string>());

    // A new bridge: its rib abutment's plan, then the type of that support changed on the panel.
    m_frame->Action(32770)->trigger();
    QApplication::processEvents();
    const std::vector<std::string> rib = sketch.OwnPlan();
    ASSERT_FALSE(rib.empty());
    ASSERT_EQ(sketch.Shown(), rib);
    Choose(1231, 2);
    ASSERT_EQ(BodyTemplate(), CTabRTW::IDD);
    EXPECT_EQ(sketch.Shown(), std::vector<std::string>());
    Choose(1231, 0);
    ASSERT_EQ(BodyTemplate(), CTabRIB::IDD);
    EXPECT_EQ(sketch.Shown(), rib);
}

// The assistant looked through and cancelled (by its button or Esc) changes nothing: the bridge saved
// before stays unmodified, so that closing the program asks nothing.
TEST_F(BridgeViewTest, ACancelledAssistantLeavesTheBridgeUnmodified)
{
    SaveAs("大桥.brg");
    const std::vector<double> reactions = Bridge().AP(1).m_Superstructure.m_Reactions;
    ui::CForm::ModalRunner previous = ui::CForm::SetModalRunner(nullptr);  // the dialog's own loop
    for (const bool byEsc : {false, true}) {
        SCOPED_TRACE(byEsc ? "Esc" : "取消");
        m_view->Item<QLineEdit>(1170)->setFocus();
        ASSERT_FALSE(GetActiveDocument()->IsModified());
        bool opened = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = dynamic_cast<CDlgAPDataAssist*>(QApplication::activeModalWidget());
            if (!dlg)
                return;
            opened = true;
            QTest::mouseClick(dlg->GetDlgItem(1501), Qt::LeftButton);  // 后一个
            QTest::mouseClick(dlg->GetDlgItem(1500), Qt::LeftButton);  // 前一个
            dlg->Item<QComboBox>(1230)->setFocus();
            QTest::keyClick(dlg->Item<QComboBox>(1230), Qt::Key_Down);
            if (byEsc)
                QTest::keyClick(dlg, Qt::Key_Escape);
            else
                QTest::mouseClick(dlg->GetDlgItem(IDCANCEL), Qt::LeftButton);
        });
        Click(1566);
        ASSERT_TRUE(opened);
        EXPECT_FALSE(GetActiveDocument()->IsModified());
    }
    ui::CForm::SetModalRunner(previous);
    EXPECT_EQ(Bridge().AP(1).m_Superstructure.m_Reactions, reactions);
}

TEST_F(BridgeViewTest, ASupportWithAValueNoCalculationCanUseStopsCalculateWithItShown)
{
    // Arrange: a new bridge, within its ranges, whose pier 1# (not shown) has columns 0 wide.
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());
    ASSERT_EQ(m_view->GetCurrentAP(), 0);
    auto* pier = dynamic_cast<CPLLpier*>(&Bridge().AP(1));
    ASSERT_NE(pier, nullptr);
    int shape = 0;
    double width = 0, count = 0, spacing = 0, height = 0, size = 0, edge = 0;
    pier->m_ColumnBody.GetSection(shape, width, count, spacing, height, size, edge);
    pier->m_ColumnBody.SetSection(shape, width, count, spacing, height, 0.0, edge);

    // The data check of the saved bridge lists it under its support; the support shown stays.
    SaveAs("零直径.brg");
    m_prompt.Clear();
    m_view->OnButtonClicked(1593);
    std::string listing;
    for (const auto& entry : std::filesystem::directory_iterator(m_files.File("")))
        if (entry.path().filename().string().find("复核数据.txt") != std::string::npos)
            listing = supporttest::BookText(testsupport::ReadFileBytes(entry.path().string()));
    EXPECT_NE(listing.find("注意：[" + Bridge().GetAPName(1) + "]墩柱直径必须大于0且不大于10000。"), std::string::npos)
        << listing.substr(0, 300);
    EXPECT_EQ(m_view->GetCurrentAP(), 0);
    EXPECT_FALSE(GetActiveDocument()->IsModified());

    // Act
    m_prompt.Clear();
    EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);

    // Assert: the pier and its field shown with the field's message; nothing runs.
    EXPECT_TRUE(m_prompt.Contains("墩柱直径必须大于0且不大于10000。"));
    EXPECT_EQ(m_view->GetCurrentAP(), 1);
    EXPECT_EQ(m_view->m_tabs->GetCurSel(), 2);
    EXPECT_FALSE(m_view->IsCalculating());
    // Mended, the check passes and the support stays shown.
    m_view->GetBodyPage()->SetDlgItemText(1100, "1.2");
    EXPECT_TRUE(m_view->CheckValuesForCalculation());
    EXPECT_EQ(m_view->GetCurrentAP(), 1);
}

TEST_F(BridgeViewTest, ABearingTypeWithNoBearingsStopsCalculateWithTheCountShown)
{
    // Arrange: pier 1# (not shown) on laminated-rubber fixed bearings, none of them.
    constexpr int kFixedRubber = 2;
    Bridge().AP(1).m_Bearings.SetRow1Types(kFixedRubber, 0);
    Bridge().AP(1).m_Bearings.Row(true).count = 0;
    SaveAs("无支座.brg");
    ASSERT_EQ(m_view->GetCurrentAP(), 0);

    // Act
    m_prompt.Clear();
    EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);

    // Assert: the pier's bearing count shown with its message, which names the pier; nothing runs.
    EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{"[" + Bridge().GetAPName(1) + "]支座数量必须在1到1000之间。"});
    EXPECT_EQ(m_view->GetCurrentAP(), 1);
    EXPECT_EQ(m_view->m_tabs->GetCurSel(), 1);
    ui::CForm& superstructure = *m_view->m_tabs->GetPage(1);
    EXPECT_EQ(superstructure.Item<QComboBox>(1200)->currentIndex(), kFixedRubber);
    EXPECT_EQ(superstructure.GetDlgItemText(1116), "0");
    EXPECT_FALSE(m_view->IsCalculating());
    // Mended, the check passes.
    superstructure.SetDlgItemText(1116, "2");
    EXPECT_TRUE(m_view->CheckValuesForCalculation());
}

// Two wall abutments, the last one's side walls standing past the back of its cap: the data check
// lists the side walls under that abutment, and Calculate refuses with the same message, naming it,
// with that abutment and the field shown; the first abutment, alike but for its side walls, passes.
TEST_F(BridgeViewTest, ARefusalAtCalculateNamesWhichOfTwoWallAbutmentsItIsAbout)
{
    // Arrange: both abutments wall abutments on a wall abutment's own cap and piles; the last one's
    // side walls 6 m long at the top, of which 2.4 m hang out, reach 6 m behind the cap's 5 m front
    // edge.
    CENTbridge bridge(Bridge());
    const int last = bridge.GetAPCount() - 1;
    const CRTWabutment own;
    for (int i : {0, last}) {
        ASSERT_TRUE(bridge.SwitchAP(i, i, 1, 2, 0, 0, 0));
        bridge.AP(i).m_Foundation = own.m_Foundation;
        bridge.AP(i).m_PileGroup = own.m_PileGroup;
    }
    auto* wall = dynamic_cast<CRTWabutment*>(&bridge.AP(last));
    ASSERT_NE(wall, nullptr);
    wall->m_SideWalls.m_dTopLength = 6;
    const std::string path = m_files.File("两座墙式桥台.brg");
    ASSERT_TRUE(bridge.SaveToFile(path));
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    ASSERT_EQ(m_view->m_strPath, path);
    ASSERT_EQ(m_view->GetCurrentAP(), 0);
    const std::string side =
        "侧墙（悬臂除外）必须位于承台之内：左侧墙后端超出承台后缘1.000m，右侧墙后端超出承台后缘1.000m。";
    const std::string named = "[" + Bridge().GetAPName(last) + "]" + side;
    EXPECT_EQ(m_view->ListValuesOutOfRange(), std::vector<std::string>{named});

    // Act: 计算 clicked on the shown window.
    ShowFrameActive();
    m_prompt.Clear();
    Click(1597);

    // Assert: the last abutment and its 侧墙悬臂长 shown with the message naming it; nothing runs.
    EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{named});
    EXPECT_EQ(m_view->GetCurrentAP(), last);
    EXPECT_EQ(m_view->m_tabs->GetCurSel(), 2);
    QWidget* cantilever = m_view->GetBodyPage()->GetDlgItem(1125);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == cantilever; }, 5000));
    EXPECT_FALSE(m_view->IsCalculating());
    // A message shown later, out of the bridge's check, names no support.
    m_prompt.Clear();
    m_view->GetBodyPage()->SetDlgItemText(1124, "5");
    EXPECT_TRUE(m_view->CheckValuesForCalculation());
    EXPECT_TRUE(m_prompt.Texts().empty());
}

// The first abutment a wall abutment on its own cap, not parallel to the bridge axis skewed at 75
// degrees: 计算 clicked in the shown window is refused with the words of the right side wall that
// leans past the cap's end, how far, the skew and the tick, naming the abutment; that abutment's
// foundation page is shown with the tick focused, and the data check lists the same words.
TEST_F(BridgeViewTest, AWallLeaningOffItsCapIsRefusedNamingItsAbutmentTheSkewAndTheTick)
{
    // Arrange
    CENTbridge bridge(Bridge());
    bridge.m_Common.m_Superstructure.m_dSkew = 75;
    const CRTWabutment own;
    ASSERT_TRUE(bridge.SwitchAP(0, 0, 1, 2, 0, 0, 0));
    bridge.AP(0).m_Foundation = own.m_Foundation;
    bridge.AP(0).m_PileGroup = own.m_PileGroup;
    const std::string path = m_files.File("斜交墙式桥台.brg");
    ASSERT_TRUE(bridge.SaveToFile(path));
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    ASSERT_EQ(m_view->m_strPath, path);
    const std::string named = "[" + Bridge().GetAPName(0) +
                              "]侧墙（悬臂除外）必须位于承台之内：右侧墙后端超出承台右端0.594m。"
                              "斜交角度为75°，未勾选“承台轴线与桥梁轴线平行”：侧墙顺桥梁轴线斜置，承台不随之斜置。";
    const std::vector<std::string> listed = m_view->ListValuesOutOfRange();
    EXPECT_NE(std::find(listed.begin(), listed.end(), named), listed.end()) << testing::PrintToString(listed);

    // Act
    m_view->m_tabs->SelectPage(0);
    m_prompt.Clear();
    Click(1597);

    // Assert
    EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{named});
    EXPECT_EQ(m_view->GetCurrentAP(), 0);
    EXPECT_EQ(m_view->m_tabs->GetCurSel(), 3);
    QWidget* tick = m_view->m_tabs->GetPage(3)->GetDlgItem(1300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == tick; }, 5000));
    EXPECT_FALSE(m_view->IsCalculating());
}

TEST_F(BridgeViewTest, UnderAFixedRubberBearingU1IsGreyedFollowsTheRubberAndIsWhatReopens)
{
    // Arrange: pier 1# on the superstructure page of the shown window, 板式固定支座 chosen.
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    Choose(1230, 1);
    QTabBar* bar = m_view->GetTabs()->TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    CTabSuperstructure& page = m_view->m_tabSuperstructure;
    constexpr int kFixedRubber = 2;
    QComboBox* type = page.Item<QComboBox>(1200);
    type->setFocus();
    while (type->currentIndex() < kFixedRubber)
        QTest::keyClick(type, Qt::Key_Down);

    // Act: the rubber typed.
    Type(page, 1118, "0.05");

    // Assert: u1 greyed with the rubber, as k1 and F1 (k1 u1 its product); no value of it is taken.
    for (int id : {1123, 1124, 1125})
        EXPECT_FALSE(page.IsControlEnabled(id)) << id;
    EXPECT_EQ(page.GetDlgItemText(1124), "0.0500");
    double k1 = 0, F1 = 0;
    ASSERT_TRUE(ui::ParseDouble(page.GetDlgItemText(1123), k1));
    ASSERT_TRUE(ui::ParseDouble(page.GetDlgItemText(1125), F1));
    EXPECT_NEAR(F1, k1 * 0.05, 0.01);
    const std::string path = SaveAs("板式.brg");
    ASSERT_TRUE(std::filesystem::exists(path));
    m_view->OnAppCommand(VC_NEW);
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    Choose(1230, 1);
    EXPECT_EQ(page.Item<QComboBox>(1200)->currentIndex(), kFixedRubber);
    EXPECT_EQ(page.GetDlgItemText(1118), "0.05");
    EXPECT_EQ(page.GetDlgItemText(1124), "0.0500");
    EXPECT_FALSE(page.IsControlEnabled(1124));
}

TEST_F(BridgeViewTest, AnUntouchedSecondRowOfAPierIsListedAndStopsCalculateWithTheRowShown)
{
    // Arrange: pier 1# (not shown) on two rows, the second as it comes.
    Bridge().AP(1).m_Superstructure.m_nTwoRows = 1;
    ASSERT_EQ(Bridge().AP(1).m_Bearings.Row(false).count, 0);
    SaveAs("两排.brg");
    ASSERT_EQ(m_view->GetCurrentAP(), 0);
    EXPECT_TRUE(m_view->ListValuesOutOfRange() ==
                std::vector<std::string>{"[" + Bridge().GetAPName(1) + "]第二排支座：支座数量必须在1到1000之间。"});

    // Act
    m_prompt.Clear();
    EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);

    // Assert: the pier, its second row and the count shown with the count's message, which names the
    // pier; nothing runs.
    EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{"[" + Bridge().GetAPName(1) + "]支座数量必须在1到1000之间。"});
    EXPECT_EQ(m_view->GetCurrentAP(), 1);
    EXPECT_EQ(m_view->m_tabs->GetCurSel(), 1);
    EXPECT_EQ(m_view->m_tabSuperstructure.GetDlgItemText(1500), SuperstructureTexts::kSwitchToFirst);
    EXPECT_EQ(m_view->m_tabSuperstructure.GetDlgItemText(1116), "0");
    EXPECT_FALSE(m_view->IsCalculating());
}

// Each support of the bridge takes as many piles as its own calculation takes (kLargestPileCount
// of its class, a column pier's 9 x 9 among them): its foundation page accepts a group of that
// many and refuses one row more at Calculate, the message naming the counts and that support's
// most (the column abutment's piles, one under each column, by its 柱身个数).
TEST_F(BridgeViewTest, EachSupportsFoundationPageRefusesMorePilesThanItsOwnCalculationTakes)
{
    const struct {
        int ap, type, body, largest;
    } cases[] = {
        {0, 0, 311, CRIBabutment::kLargestPileCount}, {0, 1, 312, CPLLabutment::kLargestPileCount},
        {0, 2, 313, CRTWabutment::kLargestPileCount}, {1, 0, 317, CPLLpier::kLargestPileCount},
        {1, 1, 316, CMURpier::kLargestPileCount}, {1, 2, 318, CHLWpier::kLargestPileCount},
    };
    CTabFoundation& foundation = m_view->m_tabFoundation;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Choose(1230, c.ap);
        Choose(1231, c.type);
        ASSERT_EQ(BodyTemplate(), c.body);
        m_view->m_tabs->SelectPage(3);
        QApplication::processEvents();
        ASSERT_EQ(foundation.Item<QComboBox>(1209)->currentIndex(), 0);
        ASSERT_EQ(foundation.Item<QComboBox>(1207)->currentIndex(), 0);
        // The first cap the support takes: a rectangular cap, on which the piles stand as laid
        // out, or the column abutment's tie beam, whose piles follow 柱身个数 of the body page.
        auto* cap = foundation.Item<QComboBox>(1208);
        cap->setFocus();
        QTest::keyClick(cap, Qt::Key_Home);
        QApplication::processEvents();
        const std::string refusal = FormatC("排出的桩不得多于%d根。", c.largest);
        auto refused = [&] {
            for (const std::string& m : foundation.BrokenRelations())
                if (m.find(refusal) != std::string::npos)
                    return true;
            return false;
        };
        int typedId = 0;
        if (const ui::CForm* body = foundation.TypedFieldOf(1110, typedId); body && !foundation.IsControlEnabled(1111)) {
            double rows = 0;
            ASSERT_TRUE(foundation.FieldValue(1111, rows));
            auto& page = const_cast<ui::CForm&>(*body);
            // Typed on the body page, the count reaches the foundation page as it is shown.
            auto typeAcross = [&](int across) {
                m_view->m_tabs->SelectPage(2);
                QApplication::processEvents();
                Type(page, typedId, std::to_string(across));
                m_view->m_tabs->SelectPage(3);
                QApplication::processEvents();
            };
            const int across = c.largest / int(rows);
            typeAcross(across);
            EXPECT_FALSE(refused());
            typeAcross(across + 1);
            EXPECT_TRUE(refused());
            typeAcross(2);
            continue;
        }
        ASSERT_EQ(cap->currentIndex(), 0);
        if (foundation.IsControlEnabled(1110))
            Type(foundation, 1110, "1");
        Type(foundation, 1113, "3");
        double across = 0;
        ASSERT_TRUE(foundation.FieldValue(1110, across));
        const int rows = c.largest / int(across);
        Type(foundation, 1111, std::to_string(rows));
        EXPECT_FALSE(refused());
        Type(foundation, 1111, std::to_string(rows + 1));
        EXPECT_TRUE(refused());
        m_prompt.Clear();
        EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
        EXPECT_TRUE(m_prompt.Contains(refusal));
        Type(foundation, 1111, "2");
    }
}

// The first line where two books differ, with the line of the first (empty when they are alike).
// The time of the calculation, which a book prints, aside.
std::string FirstDifference(const std::string& book, const std::string& first)
{
    auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        for (size_t start = 0; start < text.size();) {
            size_t end = text.find("\r\n", start);
            if (end == std::string::npos)
                end = text.size();
            if (text.compare(start, std::strlen("计算时间："), "计算时间：") != 0)
                out.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return out;
    };
    const std::vector<std::string> a = lines(book), b = lines(first);
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i])
            return FormatC("line %d: '%s' where the first book has '%s'", int(i + 1),
                i < a.size() ? a[i].c_str() : "", i < b.size() ? b[i].c_str() : "");
    return {};
}

// Nothing the user did not change is changed: the bridge saved, calculated (which loads every
// support into the pages in turn), saved with only the deck width typed, then with the width typed
// back, writes the first file again and the first book; in between each support keeps its pile
// layout, the tie-beam piers the spacing along that their page shows greyed as the beam's own "0".
TEST_F(BridgeViewTest, SavedAndCalculatedTwiceTheBridgeKeepsEveryValueTheUserDidNotChange)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    const std::string path = SaveAs("全桥.brg");
    const std::vector<uint8_t> file0 = testsupport::SavedBridgeBytes(path);
    ASSERT_FALSE(file0.empty());
    CENTbridge first;
    ASSERT_TRUE(first.LoadFromFile(path));
    auto calculate = [&] {
        m_prompt.answers = {IDYES};
        EXPECT_EQ(m_view->OnCalculate(0), 1);
        EXPECT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
        m_view->WaitForWorker();
        return testsupport::ReadFileBytes(m_files.File("全桥_结果_全桥.txt"));
    };
    const std::string text0 = supporttest::BookText(calculate());
    ASSERT_FALSE(text0.empty());
    EXPECT_NE(text0.find("桩基顺桥向排数：1，间距：1.000m"), std::string::npos);

    // Only the deck width typed and saved.
    m_view->m_tabs->SelectPage(0);
    ui::CForm& general = *m_view->m_tabs->GetPage(0);
    const std::string width = general.GetDlgItemText(1100);
    Type(general, 1100, "12");
    SaveAs("全桥.brg");
    CENTbridge second;
    ASSERT_TRUE(second.LoadFromFile(path));
    ASSERT_EQ(second.GetAPCount(), first.GetAPCount());
    for (int i = 0; i < first.GetAPCount(); ++i) {
        SCOPED_TRACE(first.GetAPName(i));
        int a0 = 0, a1 = 0;
        double v0[4], v1[4];
        first.AP(i).m_PileGroup.GetLayout(a0, v0[0], v0[1], v0[2], v0[3]);
        second.AP(i).m_PileGroup.GetLayout(a1, v1[0], v1[1], v1[2], v1[3]);
        EXPECT_EQ(a1, a0);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(v1[k], v0[k]) << k;
        EXPECT_EQ(second.AP(i).m_Foundation.GetKind(), first.AP(i).m_Foundation.GetKind());
        // Every support holds the bridge's width, not only the one shown.
        EXPECT_EQ(second.AP(i).m_Superstructure.m_dClearWidth, 12.0);
    }
    // Calculated at that width (which shows every support), then typed back: no support keeps the
    // width of the calculation.
    EXPECT_NE(supporttest::BookText(calculate()).find("桥面净宽：12.000m"), std::string::npos);

    // Typed back: the first file and, calculated again, the first book.
    Type(general, 1100, width);
    SaveAs("全桥.brg");
    EXPECT_TRUE(testsupport::SavedBridgeBytes(path) == file0);
    const std::string text1 = supporttest::BookText(calculate());
    EXPECT_EQ(FirstDifference(text1, text0), "");
    EXPECT_NE(text1.find("桩基顺桥向排数：1，间距：1.000m"), std::string::npos);
}

// A page shows every field of its choice whichever support it showed before: a footing reached
// on a long bridge from a pier without a cap or from the column abutment (whose cap beam hides the
// cap's height and materials, and greys the shape) shows its height, materials and shape as when
// it is reached from a tie-beam pier, also after the calculation's check has loaded every support.
TEST_F(BridgeViewTest, AFootingReachedFromASupportWithoutACapShowsEveryFieldOfItsChoice)
{
    Choose(1230, 1);
    while (Bridge().GetAPCount() < 101)
        Click(1560);
    ASSERT_EQ(Bridge().GetAPCount(), 101);
    struct TCase {
        const char* what;
        int footing, from, button, other, otherButton;
    };
    const TCase cases[] = {
        {"from a pier without a cap", 50, 49, 1563, 51, 1562},
        {"from the column abutment", 99, 100, 1562, 98, 1563},
    };
    Bridge().AP(49).m_Foundation.SetKind(TFoundationBlock::NoCap);
    for (const TCase& c : cases)
        Bridge().AP(c.footing).m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
    m_view->SelectAP(m_view->GetCurrentAP(), 0);
    // The piers were added at the stations of those after them: 25 m apart, the bridge can be
    // calculated.
    for (int i = 0; i < Bridge().GetAPCount(); ++i)
        Bridge().AP(i).m_dStation = 25.0 * i;
    SaveAs("百墩.brg");
    EXPECT_TRUE(m_view->CheckValuesForCalculation()) << testing::PrintToString(m_prompt.Texts());

    CTabFoundation& foundation = m_view->m_tabFoundation;
    auto arrive = [&](int from, int button) {
        m_view->SelectAP(m_view->GetCurrentAP(), from);
        m_view->m_tabs->SelectPage(3);
        QApplication::processEvents();
        Click(button);
        return supporttest::PageLook(foundation, false);
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> look = arrive(c.from, c.button);
        ASSERT_EQ(m_view->GetCurrentAP(), c.footing);
        EXPECT_EQ(foundation.GetDlgItemText(1000), "基础高度");
        for (int id : {1000, 1100, 1001, 1101, 1002, 1102, 1003, 1103, 1200, 1201, 1202, 1600, 1601, 1602})
            EXPECT_TRUE(foundation.IsControlVisible(id)) << id;
        EXPECT_TRUE(foundation.IsControlEnabled(1208));
        EXPECT_EQ(look, arrive(c.other, c.otherButton));
        ASSERT_EQ(m_view->GetCurrentAP(), c.footing);
    }
}

namespace {

// The class lines of the bridge's data-check listing and the combo of the general page that holds
// each class; whether the design code has military and special load classes.
struct TClassLine {
    const char* label;
    int combo;
    bool militaryOrSpecial;
};
const TClassLine kClassLines[] = {
    {"军事荷载：", 1201, true},
    {"特种荷载：", 1202, true},
    {"地震区域：", 1203, false},
    {"场地土：", 1204, false},
    {"重要性：", 1205, false},
};

}  // namespace

// The listing says each class in the words the general page shows for the bridge's own design code
// (the 2013 series in those of the 2004 series), whatever the user interface's code; a class the
// code does not have is not listed.
TEST_F(BridgeViewTest, TheListingNamesEachClassInTheWordsOfThePageUnderTheBridgesCode)
{
    for (int code : {0, 1, 2}) {
        SCOPED_TRACE(code);
        m_view->OnAppCommand(VC_NEW);
        ChangeCode(code);
        m_view->m_tabs->SelectPage(0);
        ui::CForm& general = m_view->m_tabGeneral;
        // Another class than a new bridge's in each combo the page shows.
        for (const TClassLine& line : kClassLines)
            if (general.IsControlVisible(line.combo)) {
                auto* box = general.Item<QComboBox>(line.combo);
                box->setFocus();
                QTest::keyClick(box, box->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
            }
        SaveAs(FormatC("规范%d.brg", code));
        g_nCurrentCode = code == 1 ? 0 : 1;  // the user interface in another code than the bridge's

        Click(1593);
        const std::string listing =
            supporttest::BookText(testsupport::ReadFileBytes(m_files.File(FormatC("规范%d_结果_全桥_复核数据.txt", code))));
        for (const TClassLine& line : kClassLines) {
            SCOPED_TRACE(line.label);
            const size_t at = listing.find(std::string("\r\n") + line.label);
            const bool has = !line.militaryOrSpecial || code == 1;
            ASSERT_EQ(at != std::string::npos, has) << listing;
            if (!has)
                continue;
            const size_t from = at + 2 + std::strlen(line.label);
            const std::string words = listing.substr(from, listing.find("\r\n", from) - from);
            const std::string shown = general.Item<QComboBox>(line.combo)->currentText().toStdString();
            EXPECT_FALSE(shown.empty());
            EXPECT_EQ(words, shown);
        }
        g_nCurrentCode = code;
    }
}

// Every type change of a support to each other type of its kind, and back (a pier on one and on
// two bearing rows, an abutment): the bearing rows stay as the user typed them, Save writes the file
// without a word, and 计算 calculates every support.
TEST_F(BridgeViewTest, EveryTypeChangeKeepsTheTypedBearingRowsAndTheBridgeSavesAndCalculates)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    ShowFrameActive();
    // From type 0, every ordered pair of the three types of a kind, ending on type 0 again.
    const std::vector<int> everyPair = {1, 2, 0, 2, 1, 0};
    const struct {
        const char* name;
        int support;
        bool twoRows;
    } cases[] = {
        {"1#, a column pier on one row", 1, false},
        {"3#, a column pier on two rows", 3, true},
        {"0#, a rib abutment", 0, false},
    };
    const std::string path = m_files.File("类型.brg");
    const std::string book = m_files.File("类型_结果_全桥.txt");
    CTabSuperstructure& page = m_view->m_tabSuperstructure;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(1230, c.support);
        ClickTab(1);
        ASSERT_EQ(page.IsDlgButtonChecked(1300) != 0, c.twoRows);
        TypeInto(page.Item<QLineEdit>(1116), "5");
        if (c.twoRows) {
            ClickOn(page, 1500);  // the second row
            TypeInto(page.Item<QLineEdit>(1116), "3");
            ClickOn(page, 1500);
        }
        for (int type : everyPair) {
            SCOPED_TRACE(testing::Message() << "type " << type);
            ChooseInOneStep(1231, type);
            ASSERT_EQ(SupportClassOf(Bridge().AP(c.support))->subtype, type);
            EXPECT_EQ(page.GetDlgItemText(1116), "5");
            EXPECT_EQ(page.IsDlgButtonChecked(1300) != 0, c.twoRows);

            m_prompt.Clear();
            m_fileAnswers = {path};
            Click(1595);
            m_fileAnswers.clear();
            EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>());
            EXPECT_FALSE(GetActiveDocument()->IsModified());
            CENTbridge saved;
            ASSERT_TRUE(saved.LoadFromFile(path));
            EXPECT_EQ(SupportClassOf(saved.AP(c.support))->subtype, type);
            EXPECT_EQ(saved.AP(c.support).m_Bearings.Row(true).count, 5);
            if (c.twoRows)
                EXPECT_EQ(saved.AP(c.support).m_Bearings.Row(false).count, 3);

            std::filesystem::remove(book);
            Click(1597);
            ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
            m_view->WaitForWorker();
            EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>());
            const std::string text = supporttest::BookText(testsupport::ReadFileBytes(book));
            EXPECT_FALSE(text.empty());
            EXPECT_EQ(text.find("计算失败"), std::string::npos);
        }
    }
}

// A value of a support that Save cannot take is refused on every road that saves or checks the
// pages, the message naming the support as the data check lists it, with that support, its page
// and the field shown and focused: pier 1#'s second row of no bearings, shown or not.
TEST_F(BridgeViewTest, EveryRoadRefusesASupportsValueNamingTheSupportWithTheFieldShown)
{
    ShowFrameActive();
    const struct {
        const char* road;
        int button;       // 0: Ctrl+S
        bool rowShown;    // the second row on the page when the road is taken
    } cases[] = {
        {"保存", 0, true}, {"保存", 0, false}, {"前一个", 1562, true}, {"后一个", 1563, true},
        {"数据复核", 1593, true}, {"数据复核", 1593, false}, {"计算", 1597, true}, {"计算", 1597, false},
    };
    CTabSuperstructure& page = m_view->m_tabSuperstructure;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.road << (c.rowShown ? ", the row shown" : ", the row not shown"));
        // Arrange: a new bridge whose pier 1# has two rows, the second of no bearings.
        m_view->OnAppCommand(VC_NEW);
        Bridge().AP(1).m_Superstructure.m_nTwoRows = 1;
        ASSERT_EQ(Bridge().AP(1).m_Bearings.Row(false).count, 0);
        Choose(1230, 1);
        ClickTab(1);
        if (c.rowShown)
            ClickOn(page, 1500);
        ASSERT_EQ(page.GetDlgItemText(1500), c.rowShown ? SuperstructureTexts::kSwitchToFirst
                                                        : SuperstructureTexts::kSwitchToSecond);
        const std::string path = m_files.File(std::string(c.road) + ".brg");

        // Act
        m_prompt.Clear();
        std::string panelUnderTheMessage;
        m_prompt.onShow = [&](const std::string&) { panelUnderTheMessage = Combo(1230)->currentText().toStdString(); };
        m_fileAnswers = {path};
        if (c.button == 0)
            QTest::keyClick(m_frame.get(), Qt::Key_S, Qt::ControlModifier);
        else
            Click(c.button);
        m_fileAnswers.clear();
        m_prompt.onShow = nullptr;

        // Assert
        EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{"[1#桥墩]支座数量必须在1到1000之间。"});
        EXPECT_EQ(panelUnderTheMessage, "1#桥墩");
        EXPECT_EQ(m_view->GetCurrentAP(), 1);
        EXPECT_EQ(Combo(1230)->currentIndex(), 1);
        EXPECT_EQ(m_view->m_tabs->GetCurSel(), 1);
        EXPECT_EQ(page.GetDlgItemText(1500), SuperstructureTexts::kSwitchToFirst);
        QWidget* count = page.GetDlgItem(1116);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == count; }, 5000));
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_FALSE(m_view->IsCalculating());
    }
}

// 添加桥墩 on 2# puts the new pier 3# at the station of the pier that follows it, now 4#: 计算 is
// refused for the station order before anything is asked, the message naming 4#, with 4# shown and
// its station focused; the data check lists the same words. Mended, the check passes.
TEST_F(BridgeViewTest, AStationOutOfOrderIsRefusedNamingItsSupportWithItsStationShown)
{
    ShowFrameActive();
    Choose(1230, 2);
    Click(1560);
    ASSERT_EQ(m_view->GetCurrentAP(), 3);
    ASSERT_DOUBLE_EQ(Bridge().AP(3).m_dStation, 75);
    ASSERT_DOUBLE_EQ(Bridge().AP(4).m_dStation, 75);
    const std::string refusal = "[4#桥墩]桩号75.000不大于3#桥墩桩号75.000，墩台桩号须自首台至末台逐个增大，计算未进行！";

    m_prompt.Clear();
    Click(1597);

    EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{refusal});
    EXPECT_EQ(m_view->GetCurrentAP(), 4);
    EXPECT_EQ(Combo(1230)->currentIndex(), 4);
    EXPECT_EQ(Text(1070), "4#墩桩号");
    QWidget* station = m_view->GetDlgItem(1170);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == station; }, 5000));
    EXPECT_FALSE(m_view->IsCalculating());
    EXPECT_TRUE(GetActiveDocument()->IsModified());

    // The data check, the bridge saved first, lists the same words.
    m_prompt.answers = {IDYES};
    m_fileAnswers = {m_files.File("桩号.brg")};
    Click(1593);
    m_fileAnswers.clear();
    const std::string listing =
        supporttest::BookText(testsupport::ReadFileBytes(m_files.File("桩号_结果_全桥_复核数据.txt")));
    EXPECT_NE(listing.find(refusal), std::string::npos) << listing.substr(0, 300);

    m_prompt.Clear();
    TypeInto(m_view->Item<QLineEdit>(1170), "90");
    EXPECT_TRUE(m_view->CheckValuesForCalculation());
    EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>());
    EXPECT_DOUBLE_EQ(Bridge().AP(4).m_dStation, 90);
}
