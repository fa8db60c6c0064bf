// The code-list combo box, the tab control, the coloured edit and the transparent image.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>

#include "model/codes/CodeContent.h"
#include "platform/ui/PictureBox.h"
#include "shell/Tabs.h"
#include "shell/controls/ComboBoxX.h"
#include "shell/controls/EditX.h"
#include "shell/controls/TransparentImageStatic.h"
#include "shell/tests/ShellFixture.h"

using namespace shelltest;

namespace {

// The fixture fills the code contents once per suite, and only when code 0's content is not yet
// filled. Each test then starts with g_nCurrentCode at 0, matching the GetCodeContent(0) lists
// that the tests compare against.
struct CodeLists : ::testing::Test {
    static void SetUpTestSuite()
    {
        if (!GetCodeContent(0)->IsFilled())
            InitializeCodeContents();
    }
    void SetUp() override { g_nCurrentCode = 0; }
};

}  // namespace

TEST_F(CodeLists, ComboKeepsTheSelectedIndexAcrossRefills)
{
    QComboBox box;
    CComboBoxX combo;
    combo.Attach(&box);
    // List 18 of code 0 must hold six entries, and the ASSERT stops the test otherwise, because
    // the later checks use index 3 and a count of 6.
    const auto& bearings = GetCodeContent(0)->GetOptionList(18);
    ASSERT_EQ(bearings.size(), 6u);
    combo.SetList(18);
    EXPECT_EQ(combo.GetCount(), 6);
    EXPECT_EQ(combo.GetCurSel(), 0);  // no selection counts as the first
    // A selection of 3 made before Refill is expected to survive the refill, and item 3 must equal
    // bearings[3].
    combo.SetCurSel(3);
    combo.Refill();
    EXPECT_EQ(combo.GetCurSel(), 3);
    EXPECT_EQ(combo.GetLBText(3), bearings[3]);
    // A list of two entries with the fifth selected: no selection.
    combo.m_ownList = {"甲", "乙"};
    // The selection of 4 is set before the two-entry own list is loaded, so it lies past the end
    // once SetList runs.
    combo.SetCurSel(4);
    combo.SetList(CComboBoxX::kOwnList);
    EXPECT_EQ(combo.GetCount(), 2);
    EXPECT_EQ(combo.GetCurSel(), -1);
    // No list: the items stay.
    box.addItem(QStringLiteral("丙"));
    combo.SetList(CComboBoxX::kNoList);
    EXPECT_EQ(combo.GetCount(), 3);
}

TEST_F(CodeLists, WideTextsWidenTheDropDownNotTheBox)
{
    QComboBox box;
    // The box is fixed at 60 pixels. The long entry must widen only the drop-down view (above
    // 200), and a later refill with a shorter list must not shrink that view again.
    box.setFixedWidth(60);
    CComboBoxX combo;
    combo.Attach(&box);
    combo.m_ownList = {"一个相当长的选项文字一个相当长的选项文字", "短"};
    combo.SetList(CComboBoxX::kOwnList);
    EXPECT_EQ(box.width(), 60);
    EXPECT_GT(box.view()->minimumWidth(), 200);
    int wide = box.view()->minimumWidth();
    combo.m_ownList = {"短"};
    combo.Refill();
    EXPECT_EQ(box.view()->minimumWidth(), wide);  // a wider drop-down stays
}

TEST(Tabs, SelectReplaceAndGetPage)
{
    RegisterTestForms();
    CTabs tabs;
    tabs.resize(600, 400);
    CTestPage p[4];
    const char* titles[] = {"通用数据", "上部数据", "台身数据", "基础数据"};
    for (int i = 0; i < 4; ++i)
        tabs.AddPage(titles[i], &p[i], CTestPage::IDD);
    tabs.CreatePages();
    tabs.show();
    EXPECT_EQ(tabs.GetPageCount(), 4);
    // GetPage returns nullptr for indices outside 0..3 on both sides.
    EXPECT_EQ(tabs.GetPage(4), nullptr);
    EXPECT_EQ(tabs.GetPage(-1), nullptr);
    EXPECT_TRUE(p[0].isVisibleTo(&tabs));
    EXPECT_FALSE(p[1].isVisibleTo(&tabs));
    // SelectPage returns the previously current index: 0 when moving from page 0 to page 2, 2 when
    // page 2 is selected again, and -1 for an index past the four pages.
    EXPECT_EQ(tabs.SelectPage(2), 0);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    EXPECT_TRUE(p[2].isVisibleTo(&tabs));
    EXPECT_FALSE(p[0].isVisibleTo(&tabs));
    EXPECT_EQ(tabs.SelectPage(2), 2);  // the current tab changes nothing
    EXPECT_EQ(tabs.GetPreviousIndex(), 0);
    EXPECT_EQ(tabs.SelectPage(7), -1);
    // The tab bar's click selects.
    tabs.TabBar()->setCurrentIndex(1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    // Replacing the current page shows the new one; another page stays hidden.
    CTestPage fresh, other;
    // Replacing the current page (index 1) creates and shows the new one. Replacing the
    // non-current page 3 leaves it hidden, and index 4 is refused because only four pages exist.
    EXPECT_TRUE(tabs.ReplacePage(1, "新页", &fresh, CTestPage::IDD, false));
    EXPECT_EQ(tabs.GetPage(1), &fresh);
    EXPECT_TRUE(fresh.IsCreated());
    EXPECT_TRUE(fresh.isVisibleTo(&tabs));
    EXPECT_EQ(tabs.TabBar()->tabText(1).toStdString(), "新页");
    EXPECT_TRUE(tabs.ReplacePage(3, "另页", &other, CTestPage::IDD, false));
    EXPECT_FALSE(other.isVisibleTo(&tabs));
    EXPECT_FALSE(tabs.ReplacePage(4, "x", &other, CTestPage::IDD, false));
}

TEST(Controls, ColouredEditAndTransparentImage)
{
    QLineEdit edit;
    CEditX x;
    x.Attach(&edit);
    QColor base = edit.palette().color(QPalette::Base);
    x.m_crBackground = ui::RGB(0, 255, 255);
    x.m_crText = ui::RGB(255, 0, 0);
    // The font takes effect at once: a height of -16 gives a pixel size of 16. The colours wait
    // for CreateBrush.
    x.SetLogFont({-16, 700, false, false, "Arial"});
    EXPECT_EQ(edit.palette().color(QPalette::Base), base);  // no brush: default colours
    EXPECT_EQ(edit.font().pixelSize(), 16);
    x.CreateBrush();
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(255, 0, 0));

    ui::CPictureBox box;
    box.resize(64, 64);
    CTransparentImageStatic img;
    img.Attach(&box);
    img.SetBitmapId(IDB_LOGO);
    // Setting the same bitmap id twice still loads it twice, so LoadCount is 2.
    img.SetBitmapId(IDB_LOGO);
    EXPECT_EQ(img.LoadCount(), 2);
    QImage shown = box.Image();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);  // the key colour is transparent
    // This scan requires at least one fully opaque pixel, so an image made wholly transparent by
    // the key colour would fail.
    bool opaque = false;
    for (int y = 0; y < shown.height(); ++y)
        for (int xx = 0; xx < shown.width(); ++xx)
            opaque |= qAlpha(shown.pixel(xx, y)) == 255;
    EXPECT_TRUE(opaque);
}
