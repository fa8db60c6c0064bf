// Values no calculation can use, typed as a user does on the shown main window: a value outside its
// field's range is refused where it is typed with the field's message, a value inside is taken; a
// stored file that holds such a value opens, its data check lists it and its calculation is refused.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>

#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "piers/ui/tests/PierUiFixture.h"
#include "platform/ui/MessageBox.h"
#include "testsupport/FoundationTopCases.h"
#include "testsupport/SupportTestSupport.h"

using piertest::HollowPierViewTest;
using piertest::MURpierViewTest;
using piertest::PierViewTest;

namespace {

// A value typed into a field of a page, and what the user is told on leaving it ("" : taken).
struct TEntry {
    int page;
    int id;
    const char* text;
    const char* message;
};

// Types each entry into its field on the shown window and leaves it by Tab; a refused value is told
// once with the focus back in the field and nothing taken, a value inside the range is taken.
template <class TFixture>
void CheckEntries(TFixture& t, CTabsView& view, std::initializer_list<TEntry> entries)
{
    ui::CRecordingPrompt prompts;
    prompts.showBriefly = true;  // a real box takes the focus and gives it back, as for a user
    ui::CScopedPrompt scope(&prompts);
    for (const TEntry& e : entries) {
        const std::string what = std::to_string(e.id) + " = " + e.text;
        view.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.window()));
        t.ClickTab(e.page);
        CGeneralDialog& page = *view.GetPage(e.page);
        auto* edit = page.template Item<QLineEdit>(e.id);
        ASSERT_NE(edit, nullptr) << what;
        ASSERT_TRUE(edit->isVisible()) << what;
        const std::vector<double> before = page.m_doubles;
        prompts.prompts.clear();
        t.TypeInto(edit, e.text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QTest::qWait(200);
        if (*e.message) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 5000)) << what;
            ASSERT_EQ(prompts.prompts.size(), 1u) << what;
            EXPECT_EQ(prompts.prompts[0].text, e.message) << what;
            // Save and the tab switch refuse it the same way; nothing is taken.
            prompts.prompts.clear();
            EXPECT_FALSE(page.ExchangeData(true)) << what;
            ASSERT_EQ(prompts.prompts.size(), 1u) << what;
            EXPECT_EQ(prompts.prompts[0].text, e.message) << what;
            EXPECT_EQ(page.m_doubles, before) << what;
            t.ClickTab((e.page + 1) % 4);
            EXPECT_EQ(view.GetTabs()->GetCurSel(), e.page) << what;
            // Mended with the value it held, the field is left in silence.
            edit->setText(QString::number(before[size_t(e.id - 1100)], 'g', 15));
            QTest::keyClick(edit, Qt::Key_Tab);
            QTest::qWait(50);
        } else {
            EXPECT_TRUE(prompts.prompts.empty()) << what << ": " << prompts.prompts[0].text;
            EXPECT_TRUE(page.ExchangeData(true)) << what;
            EXPECT_DOUBLE_EQ(page.m_doubles[size_t(e.id - 1100)], std::stod(e.text)) << what;
        }
    }
    EXPECT_TRUE(view.ListValuesOutOfRange().empty());
}

// A pier view on the shown, active main window.
template <class TPierViewTest>
class ShownPierTest : public TPierViewTest {
protected:
    void SetUp() override
    {
        TPierViewTest::SetUp();
        this->ShowFrameActive();
    }
public:
    using TPierViewTest::ClickTab;
    using TPierViewTest::TypeInto;
};
using ColumnPierRangeTest = ShownPierTest<PierViewTest>;
using HollowPierRangeTest = ShownPierTest<HollowPierViewTest>;

}  // namespace

TEST_F(ColumnPierRangeTest, ValuesOutsideTheirFieldsAreRefusedWhereTheyAreTypedAndValuesInsideAreTaken)
{
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());  // the defaults of a new pier
    CheckEntries(*this, *m_view, {
        {0, 1100, "-3", "桥面净宽必须大于0且不大于10000。"},
        {0, 1105, "0", ""},  // no design lane: none
        {0, 1105, "1.5", "设计车道数必须为整数。"},
        {2, 1100, "0", "墩柱直径必须大于0且不大于10000。"},
        {2, 1100, "1.2", ""},
        {2, 1101, "1e300", "墩柱高度必须在0到10000之间。"},
        {2, 1101, "0", ""},  // a pier of height 0 (stiffness 0)
        {2, 1102, "0", "墩柱数必须在1到1000之间。"},
        {0, 1103, "0", "斜交角度必须大于0且小于180。"},
        {0, 1103, "180", "斜交角度必须大于0且小于180。"},
        {0, 1103, "60", ""},
        {0, 1113, "-30", ""},  // a negative span: the reactions of simply supported beams
        {2, 1102, "2.5", "墩柱数必须为整数。"},
        {2, 1112, "-1", ""},  // the transverse stiffness is calculated
        {2, 1112, "-5", "墩身横桥向刚度必须为-1或在0到1000000000之间。"},
        {2, 1112, "2e9", "墩身横桥向刚度必须为-1或在0到1000000000之间。"},
        {2, 1112, "0", ""},
        {3, 1114, "0", "桩身全长必须大于0且不大于10000。"},  // a pile in the soil
        {3, 1108, "0", "桩基直径必须大于0且不大于10000。"},
        {1, 1115, "-1", "汽车荷载冲击力系数必须在0到1000000000之间。"},
        {1, 1115, "0.3", ""},
        // The default 盆式固定支座: a chosen type has bearings, and capacities the book prints.
        {1, 1116, "0", "支座数量必须在1到1000之间。"},
        {1, 1116, "2.5", "支座数量必须为整数。"},
        {1, 1116, "3", ""},
        {1, 1132, "0", "竖向承载力必须为-1或在0.01到1000000000之间。"},
        {1, 1132, "-1", ""},  // the bearing's default
    });
    // F1 is typed for a special fixed bearing (a pot bearing's is a tenth of its vertical capacity).
    ClickTab(1);
    m_view->GetPage(1)->Item<QComboBox>(1200)->setCurrentIndex(4);
    m_view->GetPage(1)->Notify(1200, ui::SelChange);
    CheckEntries(*this, *m_view, {
        {1, 1125, "0", "水平设计承载力F1必须为-1或在0.001到1000000000之间。"},
    });
}

TEST_F(ColumnPierRangeTest, ARubberBearingTakesNoThicknessOfZeroAndItsDerivedValuesStayFinite)
{
    SaveAs("橡胶.prp");
    ui::CRecordingPrompt prompts;
    prompts.showBriefly = true;
    ui::CScopedPrompt scope(&prompts);
    ClickTab(1);
    CGeneralDialog& page = *m_view->GetPage(1);
    auto* type = page.Item<QComboBox>(1200);
    ASSERT_NE(type, nullptr);
    type->setCurrentIndex(2);  // 板式 (laminated rubber)
    page.Notify(1200, ui::SelChange);
    auto* thickness = page.Item<QLineEdit>(1118);
    ASSERT_TRUE(thickness->isVisible());
    TypeInto(page.Item<QLineEdit>(1117), "0.11");
    // Finite, and never more digits than the books print.
    auto derivedAreFinite = [&] {
        for (int id = 1123; id <= 1128; ++id) {
            const std::string text = page.GetDlgItemText(id);
            double v = 0;
            if (!text.empty() && (!ui::ParseDouble(text, v) || std::fabs(v) > ui::kLargestValue))
                return false;
        }
        return true;
    };
    // Typed character by character: no derived value is ever inf or nan, whatever is on the way.
    TypeInto(thickness, "0");
    EXPECT_TRUE(derivedAreFinite()) << page.GetDlgItemText(1123);
    QTest::keyClick(thickness, Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == thickness; }, 5000));
    const char* const message = "橡胶总厚度必须在0.001到10000之间。";  // the least the book prints
    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_EQ(prompts.prompts[0].text, message);
    EXPECT_EQ(QApplication::focusWidget(), thickness);
    EXPECT_TRUE(derivedAreFinite());

    // Save names the thickness, never the area it holds well. Held while another page is shown (as
    // a stored file's value is), the thickness is shown with its page.
    for (int from : {1, 0}) {
        if (from == 0) {
            thickness->setText("0.05");
            ClickTab(0);
            ASSERT_EQ(m_view->GetTabs()->GetCurSel(), 0);
            thickness->setText("1e-300");
        }
        prompts.prompts.clear();
        QTest::mouseClick(m_view->GetDlgItem(1595), Qt::LeftButton);  // 保存
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == thickness; }, 5000)) << from;
        QTest::qWait(100);
        ASSERT_EQ(prompts.prompts.size(), 1u) << from;
        EXPECT_EQ(prompts.prompts[0].text, message) << from;
        EXPECT_EQ(m_view->GetTabs()->GetCurSel(), 1) << from;
        EXPECT_EQ(thickness->selectedText(), thickness->text()) << from;
        EXPECT_TRUE(derivedAreFinite()) << page.GetDlgItemText(1123).size();
    }

    // The thinnest rubber with the stiffest one of the largest area: k1 beyond what the books print
    // shows nothing.
    TypeInto(page.Item<QLineEdit>(1121), "1e9");
    TypeInto(page.Item<QLineEdit>(1117), "1e4");
    TypeInto(thickness, "0.001");
    EXPECT_TRUE(derivedAreFinite()) << page.GetDlgItemText(1123);
    EXPECT_EQ(page.GetDlgItemText(1123), "");
    TypeInto(page.Item<QLineEdit>(1121), "1.2");
    TypeInto(page.Item<QLineEdit>(1117), "0.11");

    // Mended, the derived values follow it.
    prompts.prompts.clear();
    TypeInto(thickness, "0.05");
    QTest::keyClick(thickness, Qt::Key_Tab);
    QTest::qWait(50);
    EXPECT_TRUE(prompts.prompts.empty());
    EXPECT_TRUE(derivedAreFinite());
    EXPECT_FALSE(page.GetDlgItemText(1123).empty());
    EXPECT_TRUE(page.ExchangeData(true));
}

TEST_F(ColumnPierRangeTest, AStoredZeroDiameterOpensIsListedAndItsCalculationIsRefused)
{
    // Arrange: a file whose columns are 0 wide.
    const std::string path = m_files.File("零直径.prp");
    {
        CPLLpier pier;
        int shape = 0;
        double width = 0, count = 0, spacing = 0, height = 0, size = 0, edge = 0;
        pier.m_ColumnBody.GetSection(shape, width, count, spacing, height, size, edge);
        pier.m_ColumnBody.SetSection(shape, width, count, spacing, height, 0.0, edge);
        ASSERT_TRUE(pier.SaveToFile(path));
    }
    const std::string message = "墩柱直径必须大于0且不大于10000。";

    // It opens as it is.
    OpenFile(path);
    ASSERT_EQ(m_view->m_strPath, path);
    EXPECT_EQ(Body().GetDlgItemText(1100), "0");
    EXPECT_FALSE(GetActiveDocument()->IsModified());

    // The data check lists it.
    m_prompt.Clear();
    m_view->OnButtonClicked(1593);
    const std::string listing = supporttest::BookText(testsupport::ReadFileBytes(m_files.File("零直径_结果_柱式桥墩_复核数据.txt")));
    EXPECT_NE(listing.find("注意：" + message), std::string::npos) << listing;

    // The calculation is refused with the field's message, the field shown; no book is written.
    m_prompt.Clear();
    ClickTab(0);
    EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
    EXPECT_FALSE(m_view->IsCalculating());
    EXPECT_TRUE(m_prompt.Contains(message));
    EXPECT_EQ(m_view->GetTabs()->GetCurSel(), 2);
    EXPECT_FALSE(std::filesystem::exists(m_files.File("零直径_结果_柱式桥墩.txt")));

    // Mended and saved, it calculates.
    Body().SetDlgItemText(1100, "1.2");
    m_prompt.Clear();
    m_prompt.answers = {IDYES};
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    EXPECT_TRUE(std::filesystem::exists(m_files.File("零直径_结果_柱式桥墩.txt")));
}

TEST_F(HollowPierRangeTest, AHeightNoBookCanPrintIsRefusedAndAHeightOfZeroIsTaken)
{
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());
    CheckEntries(*this, *m_view, {
        {2, 1100, "1e300", "墩身高度必须在0到10000之间。"},
        {2, 1100, "0", ""},
        {2, 1103, "0", "横向壁厚必须大于0且不大于10000。"},
    });
}

TEST_F(MURpierViewTest, TheDefaultsOfANewWallPierLieInTheirRanges)
{
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());
}

// A quincunx of piles under the cap needs an odd number of rows along the bridge, 3 or more (other
// counts would be calculated as the regular arrangement): the data check lists it and Calculate
// refuses it with the count shown on the foundation page; 3 rows are taken.
TEST_F(MURpierViewTest, AQuincunxOfTwoRowsIsListedAndRefusedAtCalculateWithTheRowsShown)
{
    ShowFrameActive();
    SaveAs("梅花.mrp");
    ClickTab(3);
    CGeneralDialog& foundation = *m_view->GetPage(3);
    auto* arrangement = foundation.Item<QComboBox>(1207);
    arrangement->setFocus();
    QTest::keyClick(arrangement, Qt::Key_Down);
    ASSERT_EQ(arrangement->currentIndex(), 1);
    ASSERT_EQ(foundation.GetDlgItemText(1111), "2");
    const std::string message = "梅花排列时，顺桥向桩基列数必须为不小于3的奇数。";
    EXPECT_EQ(m_view->ListValuesOutOfRange(), std::vector<std::string>{message});

    ExpectCalculateRefusedAt(message, 3, 1111);

    // Three rows, on a cap wide enough to hold them, are laid out as the list shows.
    TypeInto(foundation.Item<QLineEdit>(1111), "3");
    TypeInto(foundation.Item<QLineEdit>(1102), "20");
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty()) << m_view->ListValuesOutOfRange().front();
}

// Values that each lie in their ranges but together make a pier no one can build: the file opens,
// the data check lists the relation, and Calculate refuses it with one of its fields shown.
TEST_F(ColumnPierRangeTest, AStoredPierWhoseValuesBreakARelationOpensIsListedAndItsCalculationIsRefused)
{
    struct Case {
        const char* name;
        std::function<void(CPLLpier&)> arrange;
        int page;
        int field;
        const char* message;
    } cases[] = {
        {"保护层", [](CPLLpier& pier) {
             double s[7] = {};
             pier.m_Foundation.GetSizes(s[0], s[1], s[2], s[3], s[4], s[5], s[6]);
             pier.m_Foundation.SetSizes(3.0, s[1], s[2], s[3], s[4], s[5], s[6]);
             int concrete = 0, bar = 0, diameter = 0;
             double cover = 0;
             pier.m_Foundation.GetMaterial(concrete, bar, diameter, cover);
             pier.m_Foundation.SetMaterial(concrete, bar, diameter, 5.0);
         },
            3, 1103, "主筋保护层必须小于系梁高度。"},  // the default foundation: piles under a tie beam
        {"柱距", [](CPLLpier& pier) {
             int shape = 0;
             double width = 0, count = 0, spacing = 0, height = 0, size = 0, edge = 0;
             pier.m_ColumnBody.GetSection(shape, width, count, spacing, height, size, edge);
             pier.m_ColumnBody.SetSection(shape, width, 2.0, 0.0, height, size, edge);
         },
            2, 1103, "墩柱数不少于2时，墩柱间距必须不小于墩柱直径。"},
        {"柱出墩帽", [](CPLLpier& pier) {  // three columns at 6.4 m under the 13 m cap beam
             int shape = 0;
             double width = 0, count = 0, spacing = 0, height = 0, size = 0, edge = 0;
             pier.m_ColumnBody.GetSection(shape, width, count, spacing, height, size, edge);
             pier.m_ColumnBody.SetSection(shape, width, 3.0, 6.4, height, size, edge);
         },
            2, 1102, "墩柱必须位于墩帽之内：(墩柱数−1)×墩柱间距+墩柱直径不得大于墩帽长度。"},
        {"柱出承台", [](CPLLpier& pier) {  // two columns at 7.5 m on an 8.4 m rectangular cap
             pier.m_Foundation.SetKind(TFoundationBlock::RectangularCap);
             int shape = 0;
             double width = 0, count = 0, spacing = 0, height = 0, size = 0, edge = 0;
             pier.m_ColumnBody.GetSection(shape, width, count, spacing, height, size, edge);
             pier.m_ColumnBody.SetSection(shape, width, 2.0, 7.5, height, size, edge);
         },
            2, 1102, "墩柱必须位于承台之内：(墩柱数−1)×墩柱间距+墩柱直径不得大于承台长度。"},
        {"单柱系梁", [](CPLLpier& pier) {  // one column over the default tie beam of the piles
             int shape = 0;
             double width = 0, count = 0, spacing = 0, height = 0, size = 0, edge = 0;
             pier.m_ColumnBody.GetSection(shape, width, count, spacing, height, size, edge);
             pier.m_ColumnBody.SetSection(shape, width, 1.0, spacing, height, size, edge);
         },
            3, 1208, "柱式桥墩不适合使用系梁!"},
        {"系梁过高", [](CPLLpier& pier) {  // a tie beam 10 m high on the 6.5 m columns
             pier.m_ColumnBody.SetTieBeams({1.0}, 10.0, 0.8);
         },
            2, 1113, "柱间系梁必须位于墩柱之内：柱间系梁高度不得大于墩柱高度，按柱间系梁道数和柱间系梁间距排下的最上一道系梁不得高于墩柱顶，最下一道系梁不得低于墩柱底。"},
        {"系梁低于柱底", [](CPLLpier& pier) {  // the third of three beams 3 m apart hangs below the foot
             pier.m_ColumnBody.SetTieBeams({3.0, 6.0, 9.0}, 1.0, 0.8);
         },
            2, 1113, "柱间系梁必须位于墩柱之内：柱间系梁高度不得大于墩柱高度，按柱间系梁道数和柱间系梁间距排下的最上一道系梁不得高于墩柱顶，最下一道系梁不得低于墩柱底。"},
        {"系梁高出柱顶", [](CPLLpier& pier) {  // a beam as high as the 6.5 m columns, its axis 1.75 m down
             pier.m_ColumnBody.SetTieBeams({1.75}, 6.5, 0.8);
         },
            2, 1113, "柱间系梁必须位于墩柱之内：柱间系梁高度不得大于墩柱高度，按柱间系梁道数和柱间系梁间距排下的最上一道系梁不得高于墩柱顶，最下一道系梁不得低于墩柱底。"},
    };
    for (const Case& c : cases) {
        const std::string path = m_files.File(std::string(c.name) + ".prp");
        {
            CPLLpier pier;
            c.arrange(pier);
            ASSERT_TRUE(pier.SaveToFile(path));
        }
        OpenFile(path);
        ASSERT_EQ(m_view->m_strPath, path) << c.name;
        EXPECT_FALSE(GetActiveDocument()->IsModified()) << c.name;

        m_prompt.Clear();
        m_view->OnButtonClicked(1593);
        const std::string listing = supporttest::BookText(
            testsupport::ReadFileBytes(m_files.File(std::string(c.name) + "_结果_柱式桥墩_复核数据.txt")));
        EXPECT_NE(listing.find(std::string("注意：") + c.message), std::string::npos) << listing;

        m_prompt.Clear();
        ClickTab(0);
        EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE) << c.name;
        EXPECT_FALSE(m_view->IsCalculating());
        EXPECT_TRUE(m_prompt.Contains(c.message)) << c.name;
        EXPECT_EQ(m_view->GetTabs()->GetCurSel(), c.page) << c.name;
        QWidget* field = m_view->GetPage(c.page)->GetDlgItem(c.field);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 5000)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(m_files.File(std::string(c.name) + "_结果_柱式桥墩.txt"))) << c.name;
    }
}

namespace {

using supporttest::FoundationTopTest;
using WallPierOnFoundationTest = FoundationTopTest<MURpierViewTest>;
using HollowPierOnFoundationTest = FoundationTopTest<HollowPierViewTest>;
using ColumnPierOnFootingTest = FoundationTopTest<PierViewTest>;

const char kBodyOnCap[] = "墩身必须位于承台之内：%s不得大于承台长度，%s不得大于承台宽度。";
const char kBodyOnFooting[] =
    "墩身必须位于扩大基础的顶层之内：%s不得大于顶层长度，%s不得大于顶层宽度（基础长度、宽度减去下面各层两侧的襟边）。";

std::string Named(const char* message, const char* across, const char* along)
{
    std::string text = message;
    text.replace(text.find("%s"), 2, across);
    text.replace(text.find("%s"), 2, along);
    return text;
}

}  // namespace

// The wall's foot (bottom width across, bottom thickness along the bridge) stands centred on the
// 8.4 m x 5 m cap, then on the top step (7.4 m x 4 m) of a footing of two steps on the same base:
// inside, touching and beyond either side, the foundation's sizes as typed on its page.
TEST_F(WallPierOnFoundationTest, TheWallStandsWithinItsCapAndTheTopStepOfItsFooting)
{
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());
    const std::string cap = Named(kBodyOnCap, "括头底部宽度", "括头底部厚度");
    const std::string footing = Named(kBodyOnFooting, "括头底部宽度", "括头底部厚度");
    CheckFoundationTopCases({
        {"承台内", {}, {{1108, "6"}, {1110, "1"}}, "", 0},
        {"贴承台", {}, {{1108, "8.4"}, {1110, "5"}}, "", 0},
        {"横桥向出承台", {}, {{1108, "8.5"}, {1110, "1"}}, cap.c_str(), 1108},
        {"顺桥向出承台", {}, {{1108, "6"}, {1110, "5.1"}}, cap.c_str(), 1108},
        {"承台放宽", {{1101, "8.5"}, {1102, "5.1"}}, {{1108, "8.5"}, {1110, "5.1"}}, "", 0},
    }, {cap, footing});
    MakeTwoStepFooting();
    CheckFoundationTopCases({
        {"贴顶层", {{1101, "8.4"}, {1102, "5"}}, {{1108, "7.4"}, {1110, "4"}}, "", 0},
        {"横桥向出顶层", {}, {{1108, "7.5"}, {1110, "1"}}, footing.c_str(), 1108},
        {"顺桥向出顶层", {}, {{1108, "6"}, {1110, "4.1"}}, footing.c_str(), 1108},
        {"顶层内", {}, {{1108, "6"}, {1110, "1"}}, "", 0},
    }, {cap, footing});
}

// A stored wall pier whose wall is wider than its cap opens, is listed and is not calculated.
TEST_F(WallPierOnFoundationTest, AStoredWallWiderThanItsCapOpensIsListedAndItsCalculationIsRefused)
{
    const std::string path = m_files.File("墙出承台.mrp");
    {
        CMURpier pier;
        pier.m_WallBody.m_dBottomWidth = 9.0;  // on the 8.4 m cap
        ASSERT_TRUE(pier.SaveToFile(path));
    }
    OpenFile(path);
    ASSERT_EQ(m_view->m_strPath, path);
    const std::string message = Named(kBodyOnCap, "括头底部宽度", "括头底部厚度");
    EXPECT_EQ(m_view->ListValuesOutOfRange(), std::vector<std::string>{message});
    m_prompt.Clear();
    EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
    EXPECT_TRUE(m_prompt.Contains(message));
    EXPECT_EQ(m_view->GetTabs()->GetCurSel(), 2);
}

// The hollow pier's body (B across, T along the bridge) on the 12.2 m x 7.6 m cap, then on the top
// step (11.2 m x 6.6 m) of a footing of two steps.
TEST_F(HollowPierOnFoundationTest, TheBodyStandsWithinItsCapAndTheTopStepOfItsFooting)
{
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());
    const std::string cap = Named(kBodyOnCap, "墩身宽度", "墩身厚度");
    const std::string footing = Named(kBodyOnFooting, "墩身宽度", "墩身厚度");
    CheckFoundationTopCases({
        {"贴承台", {}, {{1101, "12.2"}, {1102, "7.6"}}, "", 0},
        {"横桥向出承台", {}, {{1101, "12.3"}, {1102, "2.5"}}, cap.c_str(), 1101},
        {"顺桥向出承台", {}, {{1101, "8"}, {1102, "7.7"}}, cap.c_str(), 1101},
        {"承台内", {}, {{1101, "8"}, {1102, "2.5"}}, "", 0},
    }, {cap, footing});
    MakeTwoStepFooting();
    CheckFoundationTopCases({
        {"贴顶层", {{1101, "12.2"}, {1102, "7.6"}}, {{1101, "11.2"}, {1102, "6.6"}}, "", 0},
        {"横桥向出顶层", {}, {{1101, "11.3"}, {1102, "2.5"}}, footing.c_str(), 1101},
        {"顺桥向出顶层", {}, {{1101, "8"}, {1102, "6.7"}}, footing.c_str(), 1101},
    }, {cap, footing});
}

// The row of columns across the bridge on the top step of a rectangular footing: a 10 m base under
// two steps leaves 9 m.
TEST_F(ColumnPierOnFootingTest, TheColumnsStandWithinTheTopStepOfTheirFooting)
{
    MakeTwoStepFooting();
    const std::string footing = "墩柱必须位于扩大基础的顶层之内：(墩柱数−1)×墩柱间距+墩柱直径不得大于顶层长度"
                                "（基础长度减去下面各层两侧的横桥向襟边）。";
    CheckFoundationTopCases({
        {"顶层内", {{1101, "10"}, {1102, "5"}}, {{1102, "2"}, {1103, "6"}, {1100, "1.5"}}, "", 0},
        {"贴顶层", {}, {{1102, "2"}, {1103, "7.5"}, {1100, "1.5"}}, "", 0},
        {"出顶层", {}, {{1102, "2"}, {1103, "7.6"}, {1100, "1.5"}}, footing.c_str(), 1102},
        {"基础放长", {{1101, "10.1"}}, {{1102, "2"}, {1103, "7.6"}, {1100, "1.5"}}, "", 0},
    }, {footing});
}
