// The general-data page: records to controls and back, the acceleration's check state, the deck sketch.
#include <QComboBox>
#include <QWidget>

#include <cmath>

#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "shell/pages/TabGeneral.h"
#include "shell/pages/tests/PageTestSupport.h"

using namespace pagetest;

namespace {

struct GeneralPage : ::testing::Test {
    void SetUp() override
    {
        PrepareCodes();
        page.m_nSpanMode = 2;
        ASSERT_TRUE(page.Create(&host, true));
        recorder = new CPictalRecorder();
        page.GetPictal()->Attach(recorder);
        recorder->Release();  // the page's wrapper holds it now
        ASSERT_TRUE(page.ExchangeData(false));
    }
    std::vector<TPictalCall> Calls(const char* member) const
    {
        std::vector<TPictalCall> out;
        for (const auto& c : recorder->Calls())
            if (std::string(CPictalRecorder::MemberName(c.id)) == member)
                out.push_back(c);
        return out;
    }

    QWidget host;
    CTabGeneral page;
    CPictalRecorder* recorder = nullptr;
};

}  // namespace

TEST_F(GeneralPage, RecordsSurviveTheWayThroughTheControls)
{
    auto& s = page.m_Superstructure;
    s.SetDeckData(12.25, 0.5, 0.625, 20, 30, 75, 1.5, 0, 0, 1, 1, 0);
    s.SetHorizontalForceData(3, 1, 150, 25, 1.2e-5);
    s.SetShrinkageDrop(15);
    page.m_Seismic.SetClasses(2, 1, 3);
    page.m_Seismic.SetPeakAcceleration(0.3);
    page.m_Seismic.SetCharacteristicPeriod(0.45);
    const TSuperstructure s0 = s;
    ASSERT_TRUE(page.ExchangeData(false));
    EXPECT_EQ(page.GetDlgItemText(1100), "12.25");
    EXPECT_EQ(page.GetDlgItemText(1111), "0.30");
    EXPECT_TRUE(page.IsDlgButtonChecked(1301));
    page.m_Superstructure = TSuperstructure();
    page.m_Seismic = TSeismic();
    ASSERT_TRUE(page.ExchangeData(true));
    EXPECT_EQ(s.m_dClearWidth, s0.m_dClearWidth);
    EXPECT_EQ(s.m_dLeftRailing, s0.m_dLeftRailing);
    EXPECT_EQ(s.m_dRightRailing, s0.m_dRightRailing);
    EXPECT_EQ(s.m_dLeftSpan, 20);
    EXPECT_EQ(s.m_dRightSpan, 30);
    EXPECT_EQ(s.m_dSkew, 75);
    EXPECT_EQ(s.m_dSlope, 1.5);
    EXPECT_EQ(s.m_nOneWay, 0);
    EXPECT_EQ(s.m_nLoadClass, 1);
    // The Algerian classes have no list under the 2004 series and keep their values.
    EXPECT_EQ(s.m_nMilitaryClass, 1);
    EXPECT_EQ(s.m_dLanes, 3);
    EXPECT_EQ(s.m_dBrakingColumns, 1);
    EXPECT_EQ(s.m_dBrakingForce, 150);
    EXPECT_EQ(s.m_dTemperatureChange, 25);
    EXPECT_EQ(s.m_dExpansion, 1.2e-5);
    EXPECT_EQ(s.m_dShrinkageDrop, 15);
    int a, b, c;
    page.m_Seismic.GetClasses(a, b, c);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(page.m_Seismic.GetPeakAcceleration(), 0.3);
    EXPECT_EQ(page.m_Seismic.GetCharacteristicPeriod(), 0.45);
}

TEST_F(GeneralPage, AccelerationCheckStateSurvivesSaveAndReload)
{
    struct Case {
        bool checked;
        const char* typed;
        int answer;        // to the question about a value below the code's minimum
        double stored;     // what the record holds after saving
        bool signBit;
        const char* shown; // edit 1111 after reloading
    } cases[] = {
        {true, "0.15", IDNO, 0.15, false, "0.15"},
        {true, "0.125", IDNO, 0.125, false, "0.125"},  // every digit, as stored
        {false, "0.15", IDNO, -0.15, true, "0.00"},
        {false, "0.125", IDNO, -0.125, true, "0.00"},
        {false, "0", IDNO, 0.0, true, "0.00"},   // -0.0 must not come back checked
        {true, "0", IDNO, 0.0, false, "0.00"},
        {true, "-0.2", IDNO, 0.0, false, "0.00"},  // kept negative on the page, stored as the minimum
        {true, "-0.2", IDYES, 0.0, false, "0.00"},
    };
    for (const auto& c : cases) {
        Prompts prompts;
        prompts.answers.push_back(c.answer);
        // Typed into the open field, then the box cleared or left set.
        page.CheckDlgButton(1301, 1);
        page.OnVaryingCheck();
        page.SetDlgItemText(1111, c.typed);
        if (c.checked) {
            page.Notify(1111, ui::KillFocus);
        } else {
            page.CheckDlgButton(1301, 0);
            page.OnVaryingCheck();
        }
        const bool asked = c.checked && c.typed[0] == '-';
        EXPECT_EQ(prompts.texts.size(), asked ? 1u : 0u) << c.typed;
        ASSERT_TRUE(page.ExchangeData(true));
        const double v = page.m_Seismic.GetPeakAcceleration();
        EXPECT_EQ(v, c.stored) << c.typed << " checked " << c.checked;
        EXPECT_EQ(std::signbit(v), c.signBit) << c.typed << " checked " << c.checked;
        // Reload into a fresh state of the page.
        page.CheckDlgButton(1301, c.checked ? 0 : 1);
        ASSERT_TRUE(page.ExchangeData(false));
        EXPECT_EQ(page.IsDlgButtonChecked(1301) != 0, c.checked) << c.typed;
        EXPECT_EQ(page.IsControlEnabled(1111), c.checked) << c.typed;
        EXPECT_EQ(page.GetDlgItemText(1111), c.shown) << c.typed;
        // Saved again untouched: the record as it was, whatever the greyed field shows.
        ASSERT_TRUE(page.ExchangeData(true));
        EXPECT_EQ(page.m_Seismic.GetPeakAcceleration(), v) << c.typed << " checked " << c.checked;
        EXPECT_EQ(std::signbit(page.m_Seismic.GetPeakAcceleration()), c.signBit) << c.typed;
    }
}

TEST_F(GeneralPage, DeckSketchPlacesTheVehicles)
{
    auto& s = page.m_Superstructure;
    struct Case {
        int oneWay;
        double lanes;
        std::vector<double> xs;  // left edges of the vehicle bodies
    } cases[] = {
        {0, -1, {-5.25, 2.75}},             // 11.5 m two-way: one lane each way, facing opposite ways
        {1, -1, {-5.25, -2.15, 0.95}},      // one-way: 11.5 / 3.5 gives 3, all from the left
        {0, 4, {-5.25, -2.15, 2.75, -0.35}},
        {0, 3, {-5.25, -2.15, 0.95}},       // odd: all from the left
    };
    for (const auto& c : cases) {
        s.SetDeckData(11.5, 0.75, 0.75, 20, 20, 90, 0, 0, c.oneWay, 0, 1, 0);
        s.m_dLanes = c.lanes;
        recorder->ClearCalls();
        page.ExchangeData(false);
        auto bodies = Calls("xRectangle");
        ASSERT_EQ(bodies.size(), c.xs.size()) << c.oneWay << " " << c.lanes;
        for (size_t i = 0; i < bodies.size(); ++i)
            EXPECT_NEAR(bodies[i].args[0].ToDouble(), c.xs[i], 1e-9) << i;
        EXPECT_EQ(page.GetDlgItemText(1704), "桥面示意图");
    }
    // Focusing the spectrum values shows their caption and draws nothing.
    recorder->ClearCalls();
    page.Notify(1112, ui::SetFocus);
    EXPECT_EQ(page.GetDlgItemText(1704), "水平设计加速度反应谱");
    EXPECT_TRUE(Calls("xLine").empty());
    EXPECT_EQ(Calls("xClean").size(), 1u);
    EXPECT_EQ(Calls("xUpdate").size(), 1u);
}

TEST_F(GeneralPage, CodeChangesOfTheLists)
{
    EXPECT_EQ(page.m_combos[0].GetListId(), 32);
    EXPECT_EQ(page.GetDlgItemText(1600), "汽车荷载");
    EXPECT_FALSE(page.IsControlVisible(1201));
    // The seismic group is hidden on a support view; the span captions follow the span mode.
    EXPECT_FALSE(page.IsControlVisible(1702));
    EXPECT_TRUE(page.IsControlVisible(1114));
    g_nCurrentCode = 1;
    page.OnCodeChanged();
    EXPECT_EQ(page.m_combos[0].GetListId(), 29);
    EXPECT_EQ(page.m_combos[1].GetListId(), 30);
    EXPECT_TRUE(page.IsControlVisible(1201));
    EXPECT_EQ(page.GetDlgItemText(1012), "支反力系数");
    // The 2013 series shows the page of the 2004 series, whatever the page showed before.
    g_nCurrentCode = 2;
    page.OnCodeChanged();
    EXPECT_EQ(page.m_combos[0].GetListId(), 32);
    EXPECT_EQ(page.GetDlgItemText(1600), "汽车荷载");
    EXPECT_FALSE(page.IsControlVisible(1201));
    g_nCurrentCode = 0;
}

// The field below the peak acceleration holds the characteristic period under the 2004 and the 2013
// series and the reaction factor under the Algerian rules: what is typed there reaches the record of
// the page's code and comes back.
TEST_F(GeneralPage, TheValueTypedBelowTheAccelerationIsKeptUnderEveryDesignCode)
{
    for (int code : {0, 1, 2}) {
        SCOPED_TRACE(code);
        g_nCurrentCode = code;
        page.OnCodeChanged();
        page.m_Seismic = TSeismic();
        page.SetDlgItemText(1112, "0.55");
        ASSERT_TRUE(page.ExchangeData(true));
        const double kept = code == 1 ? page.m_Seismic.GetReactionFactor() : page.m_Seismic.GetCharacteristicPeriod();
        EXPECT_EQ(kept, 0.55);
        page.SetDlgItemText(1112, "");
        ASSERT_TRUE(page.ExchangeData(false));
        EXPECT_EQ(page.GetDlgItemText(1112), "0.55");
    }
    g_nCurrentCode = 0;
    page.OnCodeChanged();
}

TEST_F(GeneralPage, BackInThe2004SeriesThePageIsAsItWasMade)
{
    auto look = [&] {
        std::vector<std::string> s;
        for (int id : page.ControlIds()) {
            std::string line = std::to_string(id) + (page.IsControlVisible(id) ? "+" : "-") + page.GetDlgItemText(id);
            if (auto* box = page.Item<QComboBox>(id))
                line += "#" + std::to_string(box->count());
            s.push_back(line);
        }
        return s;
    };
    const std::vector<std::string> before = look();
    g_nCurrentCode = 1;
    page.OnCodeChanged();
    page.ExchangeData(false);
    EXPECT_NE(look(), before);
    g_nCurrentCode = 0;
    page.OnCodeChanged();
    page.ExchangeData(false);
    EXPECT_EQ(look(), before);
}
