// Values no abutment can have: the defaults of a new abutment lie in their fields' ranges; a value
// outside is refused by the page with the field's message and stops the calculation.
#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "abutments/ui/tests/PllUiFixture.h"
#include "abutments/ui/tests/RibUiFixture.h"
#include "abutments/ui/tests/RtwUiFixture.h"
#include "testsupport/FoundationTopCases.h"

using plltest::PllViewTest;
using ribtest::RibViewTest;
using rtwtest::RtwViewTest;

namespace {

// Each body-page field takes the text; the page refuses it with the message, and so does Calculate.
template <class TView>
void CheckRefused(TView& view, supporttest::CThreadSafePrompt& prompt, std::initializer_list<std::pair<int, const char*>> fields,
    const char* text, const char* const* messages)
{
    EXPECT_TRUE(view.ListValuesOutOfRange().empty());  // the defaults
    CGeneralDialog& body = *view.GetPage(2);
    size_t i = 0;
    for (const auto& [id, name] : fields) {
        const std::string before = body.GetDlgItemText(id);
        body.SetDlgItemText(id, text);
        prompt.Clear();
        EXPECT_FALSE(body.ExchangeData(true)) << name;
        ASSERT_EQ(prompt.Texts().size(), 1u) << name;
        EXPECT_EQ(prompt.Texts()[0], messages[i]) << name;
        prompt.Clear();
        EXPECT_EQ(view.OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE) << name;
        EXPECT_TRUE(prompt.Contains(messages[i])) << name;
        body.SetDlgItemText(id, before);
        ++i;
    }
    EXPECT_TRUE(view.ListValuesOutOfRange().empty());
}

}  // namespace

TEST_F(PllViewTest, AColumnAbutmentRefusesNoColumnsAndColumnsOfNoWidth)
{
    const char* const messages[] = {"柱身个数必须在1到1000之间。", "柱身直径必须大于0且不大于10000。", "台帽宽度必须大于0且不大于10000。"};
    CheckRefused(*m_view, m_prompt, {{1100, "柱身个数"}, {1103, "柱身直径"}, {1108, "台帽宽度"}}, "0", messages);
}

TEST_F(RibViewTest, ARibAbutmentRefusesRibsOfNoThickness)
{
    const char* const messages[] = {"肋身厚度必须大于0且不大于10000。", "肋身高度必须在0到10000之间。"};
    CheckRefused(*m_view, m_prompt, {{1103, "肋身厚度"}, {1102, "肋身高度"}}, "-1", messages);
}

TEST_F(RtwViewTest, AWallAbutmentRefusesAWallOfNoWidth)
{
    const char* const messages[] = {"前墙宽度必须大于0且不大于10000。", "前墙高度必须在0到10000之间。"};
    CGeneralDialog& body = *m_view->GetPage(2);
    CheckRefused(*m_view, m_prompt, {{1101, "前墙宽度"}}, "0", messages);
    body.SetDlgItemText(1100, "1e300");
    EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
    EXPECT_TRUE(m_prompt.Contains(messages[1]));
}

namespace {

// The rib abutment on the shown, active main window, as a user types.
// Values typed into the body page (field, text), and the relation Calculate then refuses with the
// field it focuses ("" and 0: none, the values are taken).
struct TRowCase {
    const char* name;
    std::initializer_list<std::pair<int, const char*>> values;
    const char* message;
    int focus;
};

// Each case typed on the shown body page: Save takes the values (a relation never holds the user
// while he types), Calculate refuses the broken one with the body page shown and the field focused,
// and the data check lists it; a row that fits calculates past the body page.
template <class TViewTest>
class MemberRowTest : public TViewTest {
protected:
    void CheckMemberRows(std::initializer_list<TRowCase> cases);
};

template <class TViewTest>
void MemberRowTest<TViewTest>::CheckMemberRows(std::initializer_list<TRowCase> cases)
{
    MemberRowTest& t = *this;
    t.ShowFrameActive();
    for (const TRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGeneralDialog& body = *t.m_view->GetPage(2);
        t.ClickTab(2);
        for (const auto& [id, text] : c.values) {
            auto* edit = body.template Item<QLineEdit>(id);
            ASSERT_NE(edit, nullptr);
            TViewTest::TypeInto(edit, text);
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        t.m_prompt.Clear();
        EXPECT_TRUE(body.ExchangeData(true));
        EXPECT_TRUE(t.m_prompt.Texts().empty());
        const std::vector<std::string> listed = t.m_view->ListValuesOutOfRange();
        const bool isListed = std::find(listed.begin(), listed.end(), c.message) != listed.end();
        if (!*c.message) {
            EXPECT_TRUE(std::none_of(listed.begin(), listed.end(),
                [](const std::string& m) { return m.find("台帽之内") != std::string::npos || m.find("不少于2时") != std::string::npos; }));
            continue;
        }
        EXPECT_TRUE(isListed);
        t.ClickTab(0);
        t.m_prompt.Clear();
        EXPECT_EQ(t.m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
        EXPECT_TRUE(t.m_prompt.Contains(c.message));
        EXPECT_EQ(t.m_view->GetTabs()->GetCurSel(), 2);
        QWidget* field = body.GetDlgItem(c.focus);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 5000));
    }
}

using PllRowTest = MemberRowTest<PllViewTest>;
using RibRowTest = MemberRowTest<RibViewTest>;

class ShownRibTest : public RibViewTest {
protected:
    void SetUp() override
    {
        RibViewTest::SetUp();
        ShowFrameActive();
    }
    CTabFoundation& Foundation() const { return m_view->m_tabFoundation; }
    int ShownPage() const { return m_view->GetTabs()->GetCurSel(); }
    // The pile layout of the file: the count across the bridge.
    static double PilesAcross(const std::string& path)
    {
        CRIBabutment a;
        EXPECT_TRUE(a.LoadFromFile(path));
        int arrangement = 0;
        double nx = 0, ny = 0, sx = 0, sy = 0;
        a.m_PileGroup.GetLayout(arrangement, nx, ny, sx, sy);
        return nx;
    }
};

}  // namespace

TEST_F(ShownRibTest, TheRibCountIsRefusedWhereItIsTypedAndTheFoundationTakesOnlyACountTheRibsTook)
{
    m_prompt.Clear();
    // Under the dumbbell cap the piles across the bridge follow the ribs: the foundation page shows
    // the rib count and spacing greyed.
    ClickTab(3);
    ASSERT_EQ(ShownPage(), 3);
    EXPECT_FALSE(Foundation().IsControlEnabled(1110));
    EXPECT_FALSE(Foundation().IsControlEnabled(1112));
    EXPECT_EQ(Foundation().GetDlgItemText(1110), "3");

    ClickTab(2);
    auto* count = Body().Item<QLineEdit>(1100);
    const struct { const char* text; const char* message; } refused[] = {
        {"0", "肋身个数必须在1到1000之间。"}, {"-3", "肋身个数必须在1到1000之间。"},
        {"2.5", "肋身个数必须为整数。"}, {"1e300", "肋身个数必须在1到1000之间。"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        m_prompt.Clear();
        TypeInto(count, r.text);
        QTest::keyClick(count, Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == count; }, 5000));
        QTest::qWait(100);
        EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{r.message});
        EXPECT_EQ(count->selectedText(), count->text());
        // The foundation page is not reached, and never receives the count.
        ClickTab(3);
        EXPECT_EQ(ShownPage(), 2);
        EXPECT_EQ(Foundation().GetDlgItemText(1110), "3");
    }

    // A count the ribs take goes to the piles, on the page and into the file.
    m_prompt.Clear();
    TypeInto(count, "4");
    QTest::keyClick(count, Qt::Key_Tab);
    QTest::qWait(50);
    ClickTab(3);
    EXPECT_EQ(ShownPage(), 3);
    EXPECT_EQ(Foundation().GetDlgItemText(1110), "4");
    const std::string path = SaveAs("四肋.rba");
    EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts().front();
    EXPECT_EQ(PilesAcross(path), 4);
}

TEST_F(ShownRibTest, AStoredRibCountOfZeroIsListedAndEveryRefusalShowsTheRibCountOnItsPage)
{
    // Arrange: a file whose ribs, and so the piles across the bridge, are 0.
    const std::string path = m_files.File("零肋.rba");
    {
        CRIBabutment a;
        a.m_Ribs.m_dCount = 0;
        int arrangement = 0;
        double nx = 0, ny = 0, sx = 0, sy = 0;
        a.m_PileGroup.GetLayout(arrangement, nx, ny, sx, sy);
        a.m_PileGroup.SetLayout(arrangement, 0, ny, sx, sy);
        ASSERT_TRUE(a.SaveToFile(path));
    }
    const std::string message = "肋身个数必须在1到1000之间。";
    OpenFile(path);
    ASSERT_EQ(m_view->m_strPath, path);
    EXPECT_EQ(Body().GetDlgItemText(1100), "0");

    // The data check lists the rib count, not the piles that follow it.
    m_view->OnButtonClicked(1593);
    const std::string listing = ribtest::BookText(testsupport::ReadFileBytes(m_files.File("零肋_结果_肋式桥台_复核数据.txt")));
    EXPECT_NE(listing.find("注意：" + message), std::string::npos) << listing;
    EXPECT_EQ(listing.find("横桥向桩基列数"), std::string::npos) << listing;

    // Opened on the foundation page, Save and Calculate show the rib count on its page, focused; the
    // count typed there is kept. No book is written.
    auto* count = Body().Item<QLineEdit>(1100);
    for (bool calculate : {false, true}) {
        SCOPED_TRACE(calculate ? "计算" : "保存");
        ClickTab(3);
        ASSERT_EQ(ShownPage(), 3);
        OpenFile(path);
        ASSERT_EQ(Body().GetDlgItemText(1100), "0");
        EXPECT_FALSE(Foundation().IsControlEnabled(1110));
        Foundation().SetModified(true);
        m_prompt.Clear();
        if (calculate)
            EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
        else
            QTest::mouseClick(m_view->GetDlgItem(1595), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == count; }, 5000));
        QTest::qWait(100);
        EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{message});
        EXPECT_EQ(ShownPage(), 2);
        EXPECT_FALSE(std::filesystem::exists(m_files.File("零肋_结果_肋式桥台.txt")));
        TypeInto(count, "3");
        QTest::keyClick(count, Qt::Key_Tab);
        QTest::qWait(50);
        EXPECT_EQ(Body().GetDlgItemText(1100), "3");
    }

    // Saved, the piles follow it.
    m_prompt.Clear();
    QTest::mouseClick(m_view->GetDlgItem(1595), Qt::LeftButton);
    EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts().front();
    EXPECT_EQ(Body().GetDlgItemText(1100), "3");
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    EXPECT_EQ(PilesAcross(path), 3);
    ClickTab(3);
    EXPECT_EQ(Foundation().GetDlgItemText(1110), "3");
}

TEST_F(PllRowTest, ColumnsThatOverlapOrStandBeyondTheCapBeamAreRefusedAtCalculate)
{
    CheckMemberRows({
        {"相交", {{1100, "3"}, {1101, "1"}, {1103, "1.4"}, {1109, "20"}}, "柱身个数不少于2时，柱身间距必须不小于柱身直径。", 1101},
        {"出台帽", {{1100, "3"}, {1101, "6.4"}, {1103, "1.4"}, {1109, "13"}},
            "柱身必须位于台帽之内：(柱身个数−1)×柱身间距+柱身直径不得大于台帽长度。", 1100},
        {"一根柱宽于台帽", {{1100, "1"}, {1101, "0"}, {1103, "14"}, {1109, "13"}},
            "柱身必须位于台帽之内：(柱身个数−1)×柱身间距+柱身直径不得大于台帽长度。", 1100},
        {"贴边", {{1100, "3"}, {1101, "5.8"}, {1103, "1.4"}, {1109, "13"}}, "", 0},
    });
}

TEST_F(RibRowTest, RibsThatOverlapOrStandBeyondTheCapBeamAreRefusedAtCalculate)
{
    CheckMemberRows({
        {"相交", {{1100, "3"}, {1101, "0.5"}, {1103, "1"}, {1109, "20"}}, "肋身个数不少于2时，肋身间距必须不小于肋身厚度。", 1101},
        {"出台帽", {{1100, "3"}, {1101, "6.4"}, {1103, "1"}, {1109, "13"}},
            "肋身必须位于台帽之内：(肋身个数−1)×肋身间距+肋身厚度不得大于台帽长度。", 1100},
        {"贴边", {{1100, "3"}, {1101, "6"}, {1103, "1"}, {1109, "13"}}, "", 0},
    });
}

namespace {

using RibOnFootingTest = supporttest::FoundationTopTest<RibViewTest>;
using FrontWallOnCapTest = supporttest::FoundationTopTest<RtwViewTest>;
using FrontWallOnFootingTest = supporttest::FoundationTopTest<RtwViewTest>;
using WallFootingTest = supporttest::FoundationTopTest<RtwViewTest>;
using RibOnIrregularBlockTest = supporttest::FoundationTopTest<RibViewTest>;
using FrontWallOnIrregularBlockTest = supporttest::FoundationTopTest<RtwViewTest>;

constexpr char kOffIrregularCapTail[] = "不得超出按不规则基础尺寸居中于墩台中心的承台。";
constexpr char kOffIrregularTopTail[] = "不得超出顶层（按不规则基础尺寸居中于墩台中心的基础减去下面各层的襟边）。";

}  // namespace

// The row of ribs across the bridge on the top step of a rectangular footing: a 10 m base under two
// steps leaves 9 m (the cap beam long enough for every case).
TEST_F(RibOnFootingTest, TheRibsStandWithinTheTopStepOfTheirFooting)
{
    MakeTwoStepFooting();
    const std::string footing = "肋身必须位于扩大基础的顶层之内：(肋身个数−1)×肋身间距+肋身厚度不得大于顶层长度"
                                "（基础长度减去下面各层两侧的横桥向襟边）。";
    CheckFoundationTopCases({
        {"贴顶层", {{1101, "10"}, {1102, "6"}}, {{1100, "3"}, {1101, "4"}, {1103, "1"}, {1109, "20"}}, "", 0},
        {"出顶层", {}, {{1100, "3"}, {1101, "4.05"}, {1103, "1"}, {1109, "20"}}, footing.c_str(), 1100},
        {"一肋宽于顶层", {}, {{1100, "1"}, {1101, "0"}, {1103, "9.5"}, {1109, "20"}}, footing.c_str(), 1100},
        {"顶层内", {}, {{1100, "3"}, {1101, "3"}, {1103, "1"}, {1109, "20"}}, "", 0},
    }, {footing});
}

// The front wall's foot on the 13.8 m x 5 m rectangular cap where the plan puts it: its outer side
// 外侧至承台距离 in from the cap's end, its front edge 前缘至承台距离 behind the cap's front edge, its
// bottom thickness along the bridge; inside, touching and beyond either end.
TEST_F(FrontWallOnCapTest, TheFrontWallStandsWithinItsCapAcrossAndAlongTheBridge)
{
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());
    const std::string right = "前墙必须位于承台之内：前墙右端超出承台右端0.100m。";
    const std::string left = "前墙必须位于承台之内：前墙左端超出承台左端0.100m。";
    const std::string back = "前墙必须位于承台之内：前墙后缘超出承台后缘0.100m。";
    const std::string front = "前墙必须位于承台之内：前墙前缘超出承台前缘0.100m。";
    CheckFoundationTopCases({
        {"贴承台", {}, {{1107, "0.4"}, {1101, "13.4"}, {1106, "3.7"}, {1103, "1.3"}}, "", 0},
        {"横桥向出承台", {}, {{1107, "0.4"}, {1101, "13.5"}, {1106, "1.2"}, {1103, "1.3"}}, right.c_str(), 1107},
        {"外侧在承台外", {}, {{1107, "-0.1"}, {1101, "13"}, {1106, "1.2"}, {1103, "1.3"}}, left.c_str(), 1107},
        {"顺桥向出承台", {}, {{1107, "0.4"}, {1101, "13"}, {1106, "3.8"}, {1103, "1.3"}}, back.c_str(), 1106},
        {"前缘在承台外", {}, {{1107, "0.4"}, {1101, "13"}, {1106, "-0.1"}, {1103, "1.3"}}, front.c_str(), 1106},
        {"承台放大", {{1101, "14"}, {1102, "6"}}, {{1107, "0.4"}, {1101, "13.5"}, {1106, "3.8"}, {1103, "1.3"}}, "", 0},
        {"承台内", {{1101, "13.8"}, {1102, "5"}}, {{1107, "0.4"}, {1101, "13"}, {1106, "1.2"}, {1103, "1.3"}}, "", 0},
    }, {right, left, back, front});
}

// The front wall's foot on the top step of a two-step rectangular footing, as on a cap: a 10 m x 6 m
// base leaves a 9 m x 5 m top; a front wall 20 m wide on it is refused.
TEST_F(FrontWallOnFootingTest, TheFrontWallStandsWithinTheTopStepOfItsFooting)
{
    MakeTwoStepFooting();
    const std::string on = "前墙必须位于扩大基础的顶层之内：";
    const std::string wide = on + "前墙右端超出扩大基础顶层右端11.400m。";
    const std::string right = on + "前墙右端超出扩大基础顶层右端0.100m。";
    const std::string left = on + "前墙左端超出扩大基础顶层左端0.100m。";
    const std::string back = on + "前墙后缘超出扩大基础顶层后缘0.100m。";
    const std::string cap = "前墙必须位于承台之内：前墙右端超出承台右端11.400m。";
    CheckFoundationTopCases({
        {"贴顶层", {{1101, "10"}, {1102, "6"}}, {{1107, "0.4"}, {1101, "8.6"}, {1106, "3.7"}, {1103, "1.3"}}, "", 0},
        {"前墙宽20", {}, {{1107, "0.4"}, {1101, "20"}, {1106, "1.2"}, {1103, "1.3"}}, wide.c_str(), 1107},
        {"横桥向出顶层", {}, {{1107, "0.5"}, {1101, "8.6"}, {1106, "1.2"}, {1103, "1.3"}}, right.c_str(), 1107},
        {"外侧在基础外", {}, {{1107, "-0.1"}, {1101, "8"}, {1106, "1.2"}, {1103, "1.3"}}, left.c_str(), 1107},
        {"顺桥向出顶层", {}, {{1107, "0.4"}, {1101, "8"}, {1106, "3.8"}, {1103, "1.3"}}, back.c_str(), 1106},
        {"基础放大", {{1101, "30"}, {1102, "8"}}, {{1107, "0.4"}, {1101, "20"}, {1106, "3.8"}, {1103, "1.3"}}, "", 0},
    }, {wide, right, left, back, cap});
}

// A U or L footing as it starts (侧墙宽度 and 前墙厚度 0) has no legs: the data check lists both, and
// Calculate refuses it with the foundation page shown and the first field focused; given sizes, it
// is listed no more.
TEST_F(WallFootingTest, AUOrLFootingWithoutLegsIsRefusedAtCalculate)
{
    const std::string side = "U型、L型扩大基础必须有侧墙和前墙：侧墙宽度必须大于0。";
    const std::string front = "U型、L型扩大基础必须有侧墙和前墙：前墙厚度必须大于0。";
    CGeneralDialog& foundation = *m_view->GetPage(3);
    for (int shape : {1, 2}) {
        SCOPED_TRACE(shape == 1 ? "U" : "L");
        ClickTab(3);
        supporttest::PickEntry(foundation.Item<QComboBox>(1209), 1);
        supporttest::PickEntry(foundation.Item<QComboBox>(1208), shape);
        TypeInto(foundation.Item<QLineEdit>(1117), "0");
        TypeInto(foundation.Item<QLineEdit>(1118), "0");
        std::vector<std::string> listed = m_view->ListValuesOutOfRange();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), side), 1);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), front), 1);

        ExpectCalculateRefusedAt(side, 3, 1117);

        TypeInto(foundation.Item<QLineEdit>(1117), "1");
        listed = m_view->ListValuesOutOfRange();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), side), 0);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), front), 1);
        TypeInto(foundation.Item<QLineEdit>(1118), "1.2");
        listed = m_view->ListValuesOutOfRange();
        EXPECT_EQ(std::count(listed.begin(), listed.end(), side), 0);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), front), 0);
    }
}

// The top step's own ledges are used by nothing (the plan draws them as no outline): its fields are
// greyed and keep what the file holds through Save, to the last digit; a lower step's are edited.
TEST_F(WallFootingTest, TheTopStepsLedgesAreGreyedAndKeepTheirStoredValues)
{
    const std::string path = m_files.File("襟边.rwa");
    {
        CRTWabutment a;
        a.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
        a.m_Foundation.SetSizes(2.0, 14.0, 8.0, 0, 0, 0, 0);
        a.m_Foundation.SetLayerCount(1);
        a.m_Foundation.SetLayer(0, 0.123456, 0.654321, 1.5, 0.25, 0.75);
        ASSERT_TRUE(a.SaveToFile(path));
    }
    OpenFile(path);
    ASSERT_EQ(m_view->m_strPath, path);
    ClickTab(3);
    CGeneralDialog& foundation = *m_view->GetPage(3);
    for (int id : {1110, 1111, 1112})
        EXPECT_FALSE(foundation.IsControlEnabled(id)) << id;
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());
    QTest::mouseClick(m_view->GetDlgItem(1595), Qt::LeftButton);
    QApplication::processEvents();
    {
        CRTWabutment saved;
        ASSERT_TRUE(saved.LoadFromFile(path));
        ASSERT_EQ(saved.m_Foundation.GetLayerCount(), 1);
        double o[5] = {};
        saved.m_Foundation.GetLayer(0, o[0], o[1], o[2], o[3], o[4]);
        EXPECT_EQ(o[0], 0.123456);
        EXPECT_EQ(o[1], 0.654321);
        EXPECT_EQ(o[2], 1.5);
        EXPECT_EQ(o[3], 0.25);
        EXPECT_EQ(o[4], 0.75);
    }

    // A second step on top: the first one's ledges are taken and edited, the new top's greyed.
    QTest::mouseClick(foundation.GetDlgItem(1503), Qt::LeftButton);
    QApplication::processEvents();
    for (int id : {1110, 1111, 1112})
        EXPECT_FALSE(foundation.IsControlEnabled(id)) << id;
    QTest::mouseClick(foundation.GetDlgItem(1501), Qt::LeftButton);
    QApplication::processEvents();
    for (int id : {1110, 1111, 1112})
        EXPECT_TRUE(foundation.IsControlEnabled(id)) << id;
    TypeInto(foundation.Item<QLineEdit>(1111), "0.8");
    QTest::mouseClick(m_view->GetDlgItem(1595), Qt::LeftButton);
    QApplication::processEvents();
    CRTWabutment saved;
    ASSERT_TRUE(saved.LoadFromFile(path));
    ASSERT_EQ(saved.m_Foundation.GetLayerCount(), 2);
    EXPECT_EQ(saved.m_Foundation.Offset(0, 2), 0.8);
    EXPECT_EQ(saved.m_Foundation.Offset(0, 0), 0.123456);
    EXPECT_EQ(saved.m_Foundation.Offset(1, 0), 0.123456);  // the new step starts as the one under it
}

// The ribs on the page's irregular cap, 6 m wide and 4 m long centred on the abutment's centre, where
// the plan draws them: each its thickness across and its bottom length along from its front edge
// 顺向肋前缘到承台边缘距离 behind the cap's front; then on an irregular footing of that outline whose top
// step over two is 5 m by 3 m, the front edge measured from the base's front as the plan draws it.
TEST_F(RibOnIrregularBlockTest, TheRibsStandWithinTheIrregularCapOrTheTopOfTheIrregularFooting)
{
    const std::string fields = "由肋身个数、肋身间距、肋身厚度、肋身底长、顺向肋前缘到承台边缘距离定出的肋身";
    const std::string cap = "肋身必须位于承台之内：" + fields + kOffIrregularCapTail;
    const std::string footing = "肋身必须位于扩大基础的顶层之内：" + fields + kOffIrregularTopTail;
    PickFoundation(0, 3);
    CheckFoundationTopCases({
        {"默认肋身", {}, {}, cap.c_str(), 1100},
        {"贴承台", {}, {{1100, "2"}, {1101, "5"}, {1103, "1"}, {1105, "2"}, {1106, "0"}, {1109, "20"}}, "", 0},
        {"横桥向出承台", {}, {{1101, "5.1"}}, cap.c_str(), 1100},
        {"前缘在承台外", {}, {{1101, "5"}, {1106, "-0.1"}}, cap.c_str(), 1100},
        {"顺桥向出承台", {}, {{1106, "2.1"}}, cap.c_str(), 1100},
        {"承台内", {}, {{1106, "1"}}, "", 0},
    }, {cap, footing});
    MakeTwoStepFooting(3);
    CheckFoundationTopCases({
        {"贴顶层", {}, {{1101, "4"}, {1105, "3"}, {1106, "0.5"}}, "", 0},
        {"横桥向出顶层", {}, {{1101, "4.1"}}, footing.c_str(), 1100},
        {"顺桥向出顶层", {}, {{1101, "4"}, {1106, "0.4"}}, footing.c_str(), 1100},
    }, {cap, footing});
}

// The front wall's foot on the page's irregular cap, 6 m by 4 m: its outer side 外侧至承台距离 in from
// the cap's end, its front edge 前缘至承台距离 behind the cap's front; then on the top step, 5 m by 3 m,
// of an irregular footing of that outline, measured from the top step's end and front as on a
// rectangular footing.
TEST_F(FrontWallOnIrregularBlockTest, TheFrontWallStandsWithinTheIrregularCapOrTheTopOfTheIrregularFooting)
{
    const std::string cap = "前墙必须位于承台之内：";
    const std::string capRight = cap + "前墙右端超出承台右端0.100m。";
    const std::string capLeft = cap + "前墙左端超出承台左端0.100m。";
    const std::string capBack = cap + "前墙后缘超出承台后缘0.100m。";
    const std::string footing = "前墙必须位于扩大基础的顶层之内：";
    const std::string footingRight = footing + "前墙右端超出扩大基础顶层右端0.100m。";
    const std::string footingBack = footing + "前墙后缘超出扩大基础顶层后缘0.100m。";
    const std::vector<std::string> all = {capRight, capLeft, capBack, footingRight, footingBack};
    PickFoundation(0, 3);
    CheckFoundationTopCases({
        {"承台内", {}, {{1107, "0.5"}, {1101, "5"}, {1106, "0.5"}, {1103, "1.3"}}, "", 0},
        {"横桥向出承台", {}, {{1101, "5.6"}}, capRight.c_str(), 1107},
        {"外侧在承台外", {}, {{1107, "-0.1"}, {1101, "5"}}, capLeft.c_str(), 1107},
        {"顺桥向出承台", {}, {{1107, "0.5"}, {1106, "2.8"}}, capBack.c_str(), 1107},
        {"贴承台", {}, {{1107, "0"}, {1101, "6"}, {1106, "2.7"}}, "", 0},
    }, all);
    MakeTwoStepFooting(3);
    CheckFoundationTopCases({
        {"贴顶层", {}, {{1107, "0"}, {1101, "5"}, {1106, "0"}, {1103, "3"}}, "", 0},
        {"横桥向出顶层", {}, {{1101, "5.1"}}, footingRight.c_str(), 1107},
        {"顺桥向出顶层", {}, {{1101, "5"}, {1106, "0.1"}}, footingBack.c_str(), 1107},
    }, all);
}
