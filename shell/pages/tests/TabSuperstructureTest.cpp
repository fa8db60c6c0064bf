// The superstructure page: records to controls and back, the two bearing rows, the derived bearing
// values.
#include <QComboBox>
#include <QWidget>
#include <string>

#include "shell/pages/TabSuperstructure.h"
#include "shell/pages/tests/PageTestSupport.h"

using namespace pagetest;
using namespace SuperstructureTexts;

namespace {

struct SuperstructurePage : ::testing::Test {
    void SetUp() override { PrepareCodes(); }

    // A page of the kind, built and loaded from its records.
    void Make(int kind)
    {
        page.SetStructureKind(kind);
        page.m_nSpanMode = kind;
        ASSERT_TRUE(page.Create(&host, true));
    }
    double Reaction(size_t i) const { return page.m_Superstructure.m_Reactions[i]; }
    // Records of a pier with two rows, every value distinct.
    void FillTwoRows()
    {
        auto& s = page.m_Superstructure;
        s.m_nTwoRows = 1;
        s.m_Reactions.resize(26);
        for (size_t i = 0; i < 26; ++i)
            s.m_Reactions[i] = 100.0 + double(i);
        s.m_HorizontalForces = {11, 12, 13, -1};
        s.m_TransverseActions = {21, 22, 23, -1};
        s.SetDeckWidthOverride(1, 9.5);
        auto& b = page.m_Bearings;
        b.SetRow1(4, 0.3, 0.25, 0.08, s.m_Reactions[12], 0.05, 1.1, 0);
        b.SetRow1SecondModulus(0.8);
        b.SetRow1Types(2, 1);
        b.SetRow1StopperGap(0.04);
        b.SetVerticalCapacity(1500, true);
        b.SetRow2(6, 0.35, 0.3, 0.09, s.m_Reactions[25], 0.04, 1.3, 0);
        b.SetRow2SecondModulus(0.7);
        b.SetRow2Types(3, 0);
        b.SetRow2StopperGap(0.06);
        b.SetVerticalCapacity(1700, false);
    }

    QWidget host;
    CTabSuperstructure page;
};

}  // namespace

TEST_F(SuperstructurePage, RecordsSurviveTheWayThroughTheControls)
{
    Make(2);
    FillTwoRows();
    const TSuperstructure s0 = page.m_Superstructure;
    const TBearings b0 = page.m_Bearings;
    ASSERT_TRUE(page.ExchangeData(false));
    EXPECT_TRUE(page.IsControlVisible(1500));
    EXPECT_EQ(page.GetDlgItemText(1104), "100");
    EXPECT_EQ(page.GetDlgItemText(1100), "112");
    EXPECT_EQ(page.GetDlgItemText(1103), "9.5");
    ASSERT_TRUE(page.ExchangeData(true));
    // Row 2 through the page as well.
    page.OnSwitchBearingRow();
    EXPECT_EQ(page.GetDlgItemText(1104), "113");
    EXPECT_EQ(page.GetDlgItemText(1116), "6");
    EXPECT_FALSE(page.IsControlEnabled(1115));
    ASSERT_TRUE(page.ExchangeData(true));

    EXPECT_EQ(page.m_Superstructure.m_Reactions, s0.m_Reactions);
    EXPECT_EQ(page.m_Superstructure.m_HorizontalForces, s0.m_HorizontalForces);
    EXPECT_EQ(page.m_Superstructure.m_TransverseActions, s0.m_TransverseActions);
    EXPECT_EQ(page.m_Superstructure.m_nTwoRows, 1);
    EXPECT_EQ(page.m_Superstructure.m_nOverrideFlag, 1);
    EXPECT_EQ(page.m_Superstructure.m_dOverrideWidth, 9.5);
    for (bool row1 : {true, false}) {
        const TBearingRow& a = b0.Row(row1);
        const TBearingRow& b = page.m_Bearings.Row(row1);
        EXPECT_EQ(b.count, a.count);
        EXPECT_EQ(b.area, a.area);
        EXPECT_EQ(b.totalHeight, a.totalHeight);
        EXPECT_EQ(b.rubberThickness, a.rubberThickness);
        EXPECT_EQ(b.lineDistance, a.lineDistance);
        EXPECT_EQ(b.G1, a.G1);
        EXPECT_EQ(b.G2, a.G2);
        EXPECT_EQ(b.friction, a.friction);
        EXPECT_EQ(b.vertical, a.vertical);
        EXPECT_EQ(b.type, a.type);
        EXPECT_EQ(b.stopper, a.stopper);
        EXPECT_EQ(b.stopperGap, a.stopperGap);
    }
}

TEST_F(SuperstructurePage, AnAbutmentHasOneRowAlways)
{
    Make(1);
    FillTwoRows();
    ASSERT_TRUE(page.ExchangeData(false));
    EXPECT_FALSE(page.IsControlVisible(1300));
    EXPECT_FALSE(page.IsControlVisible(1500));
    EXPECT_EQ(page.GetDlgItemText(1000), "支座线至桥台背墙距离");
    page.SetDlgItemText(1104, "7");
    ASSERT_TRUE(page.ExchangeData(true));
    EXPECT_EQ(Reaction(0), 7);
    EXPECT_EQ(Reaction(13), 113);  // row 2 untouched
    EXPECT_EQ(Reaction(25), 125);
    // Nor is a second row calculated that the page never shows.
    EXPECT_EQ(page.m_Superstructure.m_nTwoRows, 0);
    EXPECT_TRUE(page.HiddenValuesOutOfRange().empty());
}

TEST_F(SuperstructurePage, BothRowsKeepTheirValuesAcrossSwitching)
{
    Make(2);
    FillTwoRows();
    page.ExchangeData(false);
    page.SetDlgItemText(1104, "1.5");
    page.Notify(1500, ui::Clicked);  // to row 2
    EXPECT_EQ(page.GetDlgItemText(1500), kSwitchToFirst);
    EXPECT_EQ(page.GetDlgItemText(1701), kSecondRowCaption);
    page.SetDlgItemText(1104, "2.5");
    page.Notify(1500, ui::Clicked);  // back to row 1
    EXPECT_EQ(page.GetDlgItemText(1104), "1.5");
    page.ExchangeData(true);
    EXPECT_EQ(Reaction(0), 1.5);
    EXPECT_EQ(Reaction(13), 2.5);
    // Saving row 1 of a pier with two rows keeps row 2's bearing line.
    EXPECT_EQ(Reaction(25), 125);
}

TEST_F(SuperstructurePage, ClearingTwoRowsWithRowTwoShownKeepsRowOne)
{
    Make(2);
    FillTwoRows();
    page.ExchangeData(false);
    page.Notify(1500, ui::Clicked);  // row 2 shown
    page.SetDlgItemText(1104, "222");
    page.CheckDlgButton(1300, 0);
    page.Notify(1300, ui::Clicked);
    // The typed values stay with row 2; row 1 is shown and unchanged.
    EXPECT_TRUE(page.IsFirstRowShown());
    EXPECT_FALSE(page.IsControlVisible(1500));
    EXPECT_EQ(page.GetDlgItemText(1104), "100");
    EXPECT_EQ(page.GetDlgItemText(1701), kOneRowCaption);
    EXPECT_TRUE(page.IsControlEnabled(1115));
    EXPECT_EQ(Reaction(0), 100);
    EXPECT_EQ(Reaction(13), 222);
    page.ExchangeData(true);
    EXPECT_EQ(Reaction(0), 100);
    EXPECT_EQ(page.m_Superstructure.m_nTwoRows, 0);
    // The second row keeps its bearing line for the time it is ticked again.
    EXPECT_EQ(Reaction(25), 125);
    EXPECT_EQ(page.GetPictureId(), 314);
}

TEST_F(SuperstructurePage, ClearingTwoRowsKeepsASecondRowItsFieldsWouldRefuseWithoutAWord)
{
    Make(2);
    FillTwoRows();
    page.ExchangeData(false);
    page.Notify(1500, ui::Clicked);  // row 2 shown
    page.SetDlgItemText(1104, "222");
    page.SetDlgItemText(1116, "0");  // no bearings of a chosen type: refused while two rows count
    Prompts prompts;
    page.CheckDlgButton(1300, 0);
    page.Notify(1300, ui::Clicked);
    // No longer calculated, the second row is kept as it stands; the first row is shown.
    EXPECT_TRUE(prompts.texts.empty());
    EXPECT_TRUE(page.IsFirstRowShown());
    EXPECT_EQ(page.GetDlgItemText(1116), "4");
    EXPECT_EQ(Reaction(13), 222);
    EXPECT_EQ(page.m_Bearings.Row(false).count, 0);
    EXPECT_TRUE(page.HiddenValuesOutOfRange().empty());
    // Two rows again: the second row is told of where it is listed.
    page.CheckDlgButton(1300, 1);
    page.Notify(1300, ui::Clicked);
    EXPECT_EQ(page.HiddenValuesOutOfRange(), std::vector<std::string>{"第二排支座：支座数量必须在1到1000之间。"});
}

TEST_F(SuperstructurePage, CopyingARowFirstStoresWhatIsTyped)
{
    Make(2);
    FillTwoRows();
    page.ExchangeData(false);
    page.Notify(1500, ui::Clicked);  // row 2 shown, copy reads "从第一排支座复制"
    page.SetDlgItemText(1115, "55");  // reaction row 12: not copied, must stay as typed
    page.SetDlgItemText(1116, "7");   // a bearing value of row 2
    page.Notify(1501, ui::Clicked);
    EXPECT_EQ(page.GetDlgItemText(1104), "100");  // row 1 copied into row 2
    EXPECT_EQ(page.GetDlgItemText(1100), "112");  // the bearing line too
    EXPECT_EQ(page.GetDlgItemText(1115), "55");
    EXPECT_EQ(page.GetDlgItemText(1116), "7");
    EXPECT_EQ(Reaction(13 + 11), 55);
    EXPECT_EQ(Reaction(13), 100);
    EXPECT_EQ(Reaction(11), 111);
}

// A row of no bearings could carry none of the reactions it takes: the copy gives it the other
// row's bearings with them, whichever row it fills; its own bearing line stays (a row with bearings
// keeps its own bearings, above).
TEST_F(SuperstructurePage, CopyingIntoARowOfNoBearingsGivesItTheOtherRowsBearings)
{
    Make(2);
    const struct {
        const char* name;
        bool intoSecond;
        const char *count, *area;
        int type;
    } cases[] = {
        {"从第一排支座复制", true, "4", "0.3", 2},
        {"从第二排支座复制", false, "6", "0.35", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FillTwoRows();
        page.ExchangeData(false);
        if (page.IsFirstRowShown() == c.intoSecond)
            page.Notify(1500, ui::Clicked);
        ASSERT_EQ(page.GetDlgItemText(1501), c.name);
        const double ownLine = page.m_Bearings.Row(!c.intoSecond).lineDistance;
        page.SetDlgItemText(1116, "0");
        page.Notify(1501, ui::Clicked);
        EXPECT_EQ(page.GetDlgItemText(1116), c.count);
        EXPECT_EQ(page.GetDlgItemText(1117), c.area);
        EXPECT_EQ(page.Item<QComboBox>(1200)->currentIndex(), c.type);
        EXPECT_TRUE(page.IsControlVisible(1117));  // the fields of the type it took
        const TBearingRow& filled = page.m_Bearings.Row(!c.intoSecond);
        EXPECT_EQ(filled.count, std::stod(c.count));
        EXPECT_EQ(filled.lineDistance, ownLine);
        EXPECT_TRUE(page.HiddenValuesOutOfRange().empty());
        ASSERT_TRUE(page.ExchangeData(true));
    }
}

TEST_F(SuperstructurePage, DerivedBearingValues)
{
    Make(2);
    page.ExchangeData(false);
    struct Case {
        int type;
        const char* count;
        const char* reaction;
        std::vector<std::string> shown;  // k1, u1, F1, k2, u2, F2
    } cases[] = {
        // Two laminated-rubber bearings of 0.25 m2, 0.07 m rubber, G1 1.2 MPa.
        {2, "2", "0", {"4285.71", "0.0700", "300.000", "4285.71", "0.0700", "300.000"}},
        // A sliding pot bearing: friction 0.06 of the reaction per bearing (3000 kN over 2).
        {1, "2", "3000", {"-1.00", "-1.0000", "90.000", "1.00", "-1.0000", "90.000"}},
        // A chosen type has a bearing at least: a count of none is refused where it is typed, and
        // the values keep to the count last taken (the 2 of the new record).
        {1, "0", "3000", {"-1.00", "-1.0000", "90.000", "1.00", "-1.0000", "90.000"}},
    };
    for (const auto& c : cases) {
        page.m_combos[0].SetCurSel(c.type);
        page.SetDlgItemText(1117, "0.25");
        page.SetDlgItemText(1118, "0.07");
        page.SetDlgItemText(1121, "1.2");
        page.SetDlgItemText(1122, "0.06");
        page.SetDlgItemText(1132, "1000");
        page.SetDlgItemText(1104, c.reaction);
        page.SetDlgItemText(1116, c.count);
        page.Notify(1116, ui::Changed);  // a change of the count recomputes
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(page.GetDlgItemText(1123 + i), c.shown[size_t(i)]) << "type " << c.type << " value " << i;
    }
    // The type decides what is shown and what may be typed: of k1, u1, F1, k2, u2, F2 only the law
    // of a special bearing; every value the record derives is greyed.
    struct Look {
        int type;
        bool friction, rubber;
        const char* typed;  // k1 u1 F1 k2 u2 F2
    } looks[] = {
        {0, false, false, "000000"}, {1, true, false, "000000"}, {2, false, true, "000000"},
        {3, true, true, "000000"},   {4, false, false, "111111"}, {5, true, false, "100000"},
    };
    for (const Look& l : looks) {
        page.m_combos[0].SetCurSel(l.type);
        page.Notify(1200, ui::SelChange);
        EXPECT_EQ(page.IsControlVisible(1122), l.friction) << l.type;
        EXPECT_EQ(page.IsControlVisible(1117), l.rubber) << l.type;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(page.IsControlEnabled(1123 + i), l.typed[i] == '1') << "type " << l.type << " value " << i;
            EXPECT_EQ(page.IsControlEnabled(1023 + i), l.typed[i] == '1') << "type " << l.type << " label " << i;
        }
    }
}

TEST_F(SuperstructurePage, AValueTheRecordDerivesIsNeverTakenAndTheLawOfASpecialBearingSurvivesTypeSwitches)
{
    Make(2);
    page.ExchangeData(false);
    // A special fixed bearing's law typed, then the laminated-rubber fixed type: u1 is its rubber.
    page.m_combos[0].SetCurSel(4);
    page.Notify(1200, ui::SelChange);
    page.SetDlgItemText(1126, "900");
    page.m_combos[0].SetCurSel(2);
    page.Notify(1200, ui::SelChange);
    page.SetDlgItemText(1118, "0.05");
    page.Notify(1118, ui::Changed);
    EXPECT_EQ(page.GetDlgItemText(1124), "0.0500");
    // Whatever stands in a greyed field is not the user's: the record keeps its own.
    page.SetDlgItemText(1124, "0.03");
    ASSERT_TRUE(page.ExchangeData(true));
    EXPECT_EQ(page.m_Bearings.Row(true).rubberThickness, 0.05);
    ASSERT_TRUE(page.ExchangeData(false));
    EXPECT_EQ(page.GetDlgItemText(1124), "0.0500");
    // Back on the special type, the law typed before is there.
    page.m_combos[0].SetCurSel(4);
    page.Notify(1200, ui::SelChange);
    EXPECT_EQ(page.GetDlgItemText(1126), "900");
    ASSERT_TRUE(page.ExchangeData(true));
    EXPECT_EQ(page.m_Bearings.Row(true).k2, 900);
}

TEST_F(SuperstructurePage, LabelsFollowTheDesignCode)
{
    Make(2);
    EXPECT_EQ(page.GetDlgItemText(1004), "上部结构重力引起的最大支座反力");
    EXPECT_TRUE(page.IsControlVisible(1115));
    g_nCurrentCode = 1;
    page.OnCodeChanged();
    EXPECT_EQ(page.GetDlgItemText(1015), "温度荷载引起的支点反力");
    g_nCurrentCode = 2;
    page.OnCodeChanged();
    EXPECT_EQ(page.GetDlgItemText(1015), "汽车荷载冲击力系数");
    EXPECT_TRUE(page.IsControlVisible(1115));
    g_nCurrentCode = 0;
}

TEST_F(SuperstructurePage, TheLawOfASpecialBearingIsKeptWithItsRow)
{
    Make(2);
    page.m_Bearings.SetRow1Types(4, 0);
    TBearingRow& r = page.m_Bearings.Row(true);
    r.k1 = 5000;
    r.u1 = 0.02;
    r.F1 = 100;
    r.k2 = 800;
    r.u2 = 0.1;
    r.F2 = 164.0625;
    ASSERT_TRUE(page.ExchangeData(false));
    // Typed on the page (all six enabled for the special fixed type) and shown as stored and as
    // typed, to the last digit: what is not typed again is saved as it was.
    EXPECT_TRUE(page.IsControlEnabled(1126));
    EXPECT_EQ(page.GetDlgItemText(1123), "5000");
    EXPECT_EQ(page.GetDlgItemText(1128), "164.0625");
    page.SetDlgItemText(1126, "900");
    page.Notify(1116, ui::Changed);
    EXPECT_EQ(page.GetDlgItemText(1126), "900");
    ASSERT_TRUE(page.ExchangeData(true));
    EXPECT_EQ(page.m_Bearings.Row(true).k2, 900);
    EXPECT_EQ(page.m_Bearings.Row(true).F2, 164.0625);
}

TEST_F(SuperstructurePage, TheDeckWidthOfThePageIsKeptWhileItIsNotSet)
{
    Make(2);
    page.ExchangeData(false);
    page.CheckDlgButton(1301, 1);
    page.Notify(1301, ui::Clicked);
    ASSERT_TRUE(page.IsControlEnabled(1103));
    page.SetDlgItemText(1103, "9.5");
    // Cleared and saved: not the deck's width, but kept in the page's data.
    page.CheckDlgButton(1301, 0);
    page.Notify(1301, ui::Clicked);
    EXPECT_FALSE(page.IsControlEnabled(1103));
    ASSERT_TRUE(page.ExchangeData(true));
    int flag = -1;
    double width = 0;
    page.m_Superstructure.GetDeckWidthOverride(flag, width);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(width, 9.5);
    // Set again, after a reload too: the width typed before.
    ASSERT_TRUE(page.ExchangeData(false));
    page.CheckDlgButton(1301, 1);
    page.Notify(1301, ui::Clicked);
    EXPECT_EQ(page.GetDlgItemText(1103), "9.5");
}
