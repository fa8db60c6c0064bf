// The whole bridge's own calculation: units, spans and distances, stiffnesses, friction forces and
// weights per unit, then the braking and temperature distribution with sliding bearings. The
// arithmetic runs on supports of a test class whose stiffness and self-weight are set by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bridge/BridgeDistribution.h"
#include "bridge/ENTbridge.h"
#include "model/ProgramOptions.h"
#include "model/ProjectInfo.h"
#include "model/util/Numeric.h"
#include "output/VxDebug.h"
#include "platform/Codepage.h"
#include "testsupport/SupportTestSupport.h"
#include "testsupport/TestSupport.h"

namespace {

using Row = std::vector<double>;
using Rows = std::vector<Row>;

// A value no correct call asks for: a stiffness operation called with other arguments than the
// bridge's answers it, and the test sees it.
constexpr double kWrongCall = 1e30;

// A support whose stiffnesses and self-weight are given.
class CRatedSupport : public CGeneralAPData {
public:
    // The overrides return the public fields below, so a test sets transition, self-weight and
    // stiffnesses by plain assignment.
    bool IsTransitionPier() const override { return transition; }
    void SetTransitionPier(bool flag) override { transition = flag; }
    double GetSelfWeight() const override { return selfWeight; }
    // Only the call with withBearings 1 and side -1 is answered: state 1 returns normal and state
    // 0 returns seismic. Every other combination returns kWrongCall, so a changed call in the
    // bridge shows up as 1e30 in m_KNormal or m_KSeismic instead of 1e4 or 2e4.
    double GetLongitudinalStiffness(int withBearings, int state, int side) const override
    {
        if (withBearings != 1 || side != -1)
            return kWrongCall;
        return state == 1 ? normal : (state == 0 ? seismic : kWrongCall);
    }
    // Only state 0 is answered and the third argument is ignored. Mode -1 gives transverse and
    // mode 1 gives transverseInSeries, which is how the transverse-stiffness test tells 3e4 from
    // 4e4.
    double GetTransverseStiffness(int mode, int state, int) const override
    {
        if (state != 0)
            return kWrongCall;
        return mode == 1 ? transverseInSeries : (mode == -1 ? transverse : kWrongCall);
    }

    // Each stiffness default differs, so a result of 1e4, 2e4, 3e4 or 4e4 names the one the bridge
    // read. Add overwrites normal with its stiffness argument.
    bool transition = false;
    double selfWeight = 0.0;
    double normal = 1e4;
    double seismic = 2e4;
    double transverse = 3e4;          // bearings in series unless stopper blocks
    double transverseInSeries = 4e4;  // bearings always in series
};

// The bridge's diagnostic log of one block, as text.
class CLogCapture {
public:
    // Sends the global theLog to log.txt in this capture's temporary directory. The destructor
    // switches it off with mode 0, so the log does not keep pointing at the file once the capture
    // is gone.
    CLogCapture() { theLog.SetMode(VX_DEBUG::modeFile, m_dir.File("log.txt")); }
    ~CLogCapture() { theLog.SetMode(0, ""); }
    // Switches the log off before reading, so everything written so far is in the file and nothing
    // written after this call is captured. The bytes are read as UTF-16, low byte first, skipping
    // the first two bytes; an odd trailing byte is dropped by the i + 1 bound.
    std::string Text()
    {
        theLog.SetMode(0, "");
        const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(m_dir.File("log.txt"));
        std::u16string units;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
        return Utf16ToUtf8(units);
    }

private:
    // Holds the directory of log.txt for as long as the capture lives, so Text can read the file
    // at any time before destruction.
    testsupport::TempDir m_dir;
};

// Each test gets a new bridge with all supports removed, so supports come only from Add and every
// unit layout is known.
class BridgeDistributionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        supporttest::PrepareCodes();
        m_bridge = std::make_unique<CENTbridge>();
        // A freshly built CENTbridge has seven supports, as the default-bridge test shows.
        // Clearing them lets ABridgeWithoutSupportsHasNoUnit run on an empty bridge.
        m_bridge->ClearAPs();
    }

    // Appends at index GetAPCount(), so supports keep insertion order. It returns a reference to
    // the support now owned by the bridge, and that reference holds until the next ClearAPs.
    CRatedSupport& Add(double station, double stiffness = 1e4, bool transition = false)
    {
        auto support = std::make_unique<CRatedSupport>();
        support->m_dStation = station;
        support->normal = stiffness;
        support->transition = transition;
        // The reference is taken before the move, because support is empty afterwards.
        CRatedSupport& s = *support;
        m_bridge->InsertAP(m_bridge->GetAPCount(), std::move(support));
        return s;
    }

    // A unit of supports at 0, 30 and 60 m with the stiffnesses, sliding bearings where asked (pot
    // sliding, type 1) and the friction forces set after the initialisation.
    void RunUnit(int code, const Row& K, const std::vector<int>& sliding, const Row& friction)
    {
        // The code index goes into the project info as well as into the scope that the calculation
        // runs under.
        m_bridge->m_ProjectInfo.m_nCodeIndex = code;
        for (size_t j = 0; j < K.size(); ++j)
            Add(30.0 * static_cast<double>(j), K[j]).m_Bearings.m_Row[0].type = sliding[j] ? 1 : 0;
        CCalculationCodeScope scope(code);
        m_bridge->InitCalculation();
        // InitCalculation fills m_Friction from the reactions, as the friction test shows, so the
        // given forces are written after it and before the distribution. Only unit 0 is set, which
        // is the whole bridge when there is no transition pier.
        m_bridge->m_Friction[0] = friction;
        m_bridge->DistributeHorizontalForces();
    }

    std::unique_ptr<CENTbridge> m_bridge;
};

// The ASSERT on the size returns only from this helper, not from the calling test. A size mismatch
// therefore skips the element checks, but later expectations still run.
void ExpectRow(const Row& actual, const Row& expected, double tolerance, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t j = 0; j < expected.size(); ++j)
        EXPECT_NEAR(actual[j], expected[j], tolerance) << what << "[" << j << "]";
}

// --- Units --------------------------------------------------------------------------------------

TEST_F(BridgeDistributionTest, TheDefaultBridgeIsTwoUnitsMeetingAtItsTransitionPier)
{
    // A bridge built without ClearAPs has seven supports with a transition pier at index 3; the
    // progress recorder collects the steps it reports.
    CENTbridge bridge;
    supporttest::CProgressRecorder progress;
    bridge.m_pProgress = &progress;
    CCalculationCodeScope scope(0);
    bridge.InitCalculation();

    EXPECT_EQ(bridge.m_nAPs, 7);
    EXPECT_EQ(bridge.m_nTransitionPiers, 1);
    ASSERT_EQ(bridge.m_nUnits, 2);
    // Bounds hold the first support, each transition pier and the last support. Unit t covers
    // bounds[t] to bounds[t + 1] inclusive, so support 3 is listed in both units and coordinates
    // restart at 0 in each.
    EXPECT_EQ(bridge.m_UnitBounds, (std::vector<int>{0, 3, 6}));
    EXPECT_EQ(bridge.m_APTransition, (std::vector<int>{0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(bridge.m_UnitAPIndex, (std::vector<std::vector<int>>{{0, 1, 2, 3}, {3, 4, 5, 6}}));
    EXPECT_EQ(bridge.m_UnitAPCount, (std::vector<int>{4, 4}));
    EXPECT_EQ(bridge.m_Span, (Rows{{25, 25, 25}, {30, 30, 30}}));
    EXPECT_EQ(bridge.m_Coord, (Rows{{0, 25, 50, 75}, {0, 30, 60, 90}}));
    EXPECT_EQ(bridge.m_Sliding, (Rows{{1, 1, 1, 1}, {1, 1, 1, 1}}));
    EXPECT_EQ(bridge.m_SeisLong, (Rows{{0, 0, 0, 0}, {0, 0, 0, 0}}));
    EXPECT_EQ(bridge.m_SeisCoef, (Rows{{0, 0, 0, 0}, {0, 0, 0, 0}}));
    EXPECT_EQ(bridge.m_APSummary.size(), 7u);
    EXPECT_EQ(bridge.m_KTransReport, bridge.m_KTransverse);
    // The transition pier answers for both its units alike.
    EXPECT_EQ(bridge.m_KNormal[0][3], bridge.m_KNormal[1][0]);
    EXPECT_EQ(progress.texts, (std::vector<std::string>{"全桥计算进度：计算初始化", "全桥计算进度：计算初始化结束"}));
    // The progress total is 9 after initialisation and reaches 19 after the distribution.
    EXPECT_EQ(progress.overall, 9);

    bridge.DistributeHorizontalForces();
    EXPECT_EQ(progress.texts.back(), "全桥计算进度：上部温度力制动力计算分配结束");
    EXPECT_EQ(progress.overall, 19);
    for (const Row& row : bridge.m_Combined)
        for (double c : row)
            EXPECT_TRUE(std::isfinite(c));

    // A second run starts from the same state as the first.
    const Rows combined = bridge.m_Combined;
    bridge.InitCalculation();
    bridge.DistributeHorizontalForces();
    EXPECT_EQ(bridge.m_Combined, combined);
    EXPECT_EQ(bridge.m_UnitBounds, (std::vector<int>{0, 3, 6}));
}

TEST_F(BridgeDistributionTest, UnitsSpansAndDistancesFollowTheTransitionPiers)
{
    struct TCase {
        const char* name;
        Row stations;
        std::vector<int> transition;
        std::vector<int> bounds;
        Rows spans;
        Rows coords;
        Row selfWeights;  // each support weighs 100 (i + 1)
    };
    // Unit self-weights count a transition pier in both of its units. With weights 100 to 500 and
    // piers at 2 and 3, the units sum to 100 + 200 + 300 = 600, 300 + 400 = 700 and 400 + 500 =
    // 900. Spans are distances between neighbours even for decreasing stations, and a transition
    // pier first gives a unit of one support with no span.
    const TCase cases[] = {
        {"no transition pier", {0, 20, 45, 70}, {}, {0, 3}, {{20, 25, 25}}, {{0, 20, 45, 70}}, {1000}},
        {"decreasing stations", {100, 70, 40}, {}, {0, 2}, {{30, 30}}, {{0, 30, 60}}, {600}},
        {"two adjacent transition piers", {0, 30, 60, 90, 120}, {2, 3}, {0, 2, 3, 4},
            {{30, 30}, {30}, {30}}, {{0, 30, 60}, {0, 30}, {0, 30}}, {600, 700, 900}},
        {"transition pier first", {0, 30}, {0}, {0, 0, 1}, {{}, {30}}, {{0}, {0, 30}}, {100, 300}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_bridge->ClearAPs();
        for (size_t i = 0; i < c.stations.size(); ++i)
            Add(c.stations[i]).selfWeight = 100.0 * static_cast<double>(i + 1);
        for (int i : c.transition)
            m_bridge->AP(i).SetTransitionPier(true);
        m_bridge->InitCalculation();

        EXPECT_EQ(m_bridge->m_UnitBounds, c.bounds);
        EXPECT_EQ(m_bridge->m_nTransitionPiers, static_cast<int>(c.transition.size()));
        EXPECT_EQ(m_bridge->m_nUnits, static_cast<int>(c.spans.size()));
        EXPECT_EQ(m_bridge->m_Span, c.spans);
        EXPECT_EQ(m_bridge->m_Coord, c.coords);
        EXPECT_EQ(m_bridge->m_UnitSelfWeight, c.selfWeights);
        // Each unit's support list starts and ends at its bounds and has as many entries as the
        // unit has coordinates.
        for (size_t t = 0; t < c.coords.size(); ++t) {
            EXPECT_EQ(m_bridge->m_UnitAPCount[t], static_cast<int>(c.coords[t].size()));
            EXPECT_EQ(m_bridge->m_UnitAPIndex[t].front(), c.bounds[t]);
            EXPECT_EQ(m_bridge->m_UnitAPIndex[t].back(), c.bounds[t + 1]);
        }
    }
}

TEST_F(BridgeDistributionTest, ABridgeWithoutSupportsHasNoUnit)
{
    // With no supports, both steps run through without a unit and leave the unit data empty.
    m_bridge->InitCalculation();
    m_bridge->DistributeHorizontalForces();
    EXPECT_EQ(m_bridge->m_nUnits, 0);
    EXPECT_TRUE(m_bridge->m_Coord.empty());
    EXPECT_TRUE(m_bridge->m_UnitBounds.empty());
}

// --- Stiffness, friction and weights ------------------------------------------------------------

TEST_F(BridgeDistributionTest, TheTransverseStiffnessFollowsTheRunsOwnOptions)
{
    struct TCase {
        const char* name;
        int stopperSupportsOnly;  // sixth int option
        int stopperGaps;          // tenth
        int stopper;              // the support's "设置防震挡块"
        double expected;
    };
    // The sixth option keeps the stiffness only at supports with a stopper and gives 0 elsewhere;
    // the tenth switches to the in-series stiffness (mode 1). The last case sets both options with
    // no stopper and gives 0, so the sixth option is checked first.
    const TCase cases[] = {
        {"neither option", 0, 0, 1, 3e4},
        {"stopper gaps: bearings always in series", 0, 1, 0, 4e4},
        {"stopper supports only, with stoppers", 1, 0, 1, 3e4},
        {"stopper supports only, without stoppers", 1, 0, 0, 0.0},
        {"the sixth option before the tenth", 1, 1, 0, 0.0},
    };
    // One support serves all cases; each case changes only its stopper, the second argument of
    // SetRow1Types.
    Add(0).m_Bearings.SetRow1Types(0, 0);
    g_Options.options[5] = 0;  // the user interface's live options are not the run's
    g_Options.options[9] = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_bridge->AP(0).m_Bearings.SetRow1Types(0, c.stopper);
        TProgramOptions options;
        options.options[5] = c.stopperSupportsOnly;
        options.options[9] = c.stopperGaps;
        CCalculationOptionsScope scope(options);
        m_bridge->InitCalculation();
        EXPECT_EQ(m_bridge->m_KTransverse[0][0], c.expected);
        EXPECT_EQ(m_bridge->m_KTransReport[0][0], c.expected);
        // Normal and seismic stiffnesses stay at their defaults whatever the options are.
        EXPECT_EQ(m_bridge->m_KNormal[0][0], 1e4);
        EXPECT_EQ(m_bridge->m_KSeismic[0][0], 2e4);
    }
}

// Supports at 0, 30 (transition pier, two bearing rows) and 60 m. The bearing row that carries a
// unit is the front row at its first support and the back row at its last.
TEST_F(BridgeDistributionTest, FrictionAndDeckWeightByDesignCode)
{
    struct TCase {
        const char* name;
        int code;
        double firstDeadLoad;  // L(0) of the first support
        Rows friction;
        Row deckWeight;
    };
    // Under code 1 the pier's second reactions, 100 + 50 = 150, are shared between its rows in
    // proportion to the dead loads 600 and 800 out of 1400. Each share is added to its row's dead
    // load before the coefficient 0.03 is applied.
    const double mid = 0.03 * (600 + 150.0 * 600 / 1400);
    const double next = 0.03 * (800 + 150.0 * 800 / 1400);
    // Under codes 0 and 2, friction is μ times the row's dead load, e.g. 0.05 × 1000 = 50, and
    // 0.03 × 600 = 18 at the pier's back row. Deck weight adds both reactions of each carrying
    // row: 1000 + 200 + 600 + 50 = 1850 and 800 + 100 + 900 - 300 = 1500. Code 1 adds the size of
    // the second reaction to the friction load, giving 0.05 × 1200 = 60 and 0.06 × (900 + 300) =
    // 72. Its deck weight sums dead loads only, 1000 + 600 = 1600, and a zero dead load gives zero
    // friction despite a second reaction of 200.
    const TCase cases[] = {
        {"2004 series: mu L(0, q)", 0, 1000, {{50, 18}, {24, 54}}, {1850, 1500}},
        {"2013 series as the 2004 series", 2, 1000, {{50, 18}, {24, 54}}, {1850, 1500}},
        {"Algerian rules: raised by the displacement reaction", 1, 1000, {{60, mid}, {next, 72}}, {1600, 1700}},
        {"Algerian rules, no dead load at the first support", 1, 0, {{0, mid}, {next, 72}}, {600, 1700}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_bridge->ClearAPs();
        m_bridge->m_ProjectInfo.m_nCodeIndex = c.code;
        CRatedSupport& first = Add(0);
        first.m_Superstructure.m_Reactions[0] = c.firstDeadLoad;
        first.m_Superstructure.m_Reactions[1] = 200;
        first.m_Bearings.m_Row[0].friction = 0.05;
        first.selfWeight = 100;
        CRatedSupport& pier = Add(30, 1e4, true);
        pier.m_Superstructure.m_nTwoRows = 1;
        // The pier's reactions are resized to 26 so that the back row's entries at 13 and 14
        // exist.
        pier.m_Superstructure.m_Reactions.assign(26, 0.0);
        pier.m_Superstructure.m_Reactions[0] = 800;  // front row
        pier.m_Superstructure.m_Reactions[1] = 100;
        pier.m_Superstructure.m_Reactions[13] = 600;  // back row
        pier.m_Superstructure.m_Reactions[14] = 50;
        pier.m_Bearings.m_Row[0].friction = 0.03;
        pier.selfWeight = 300;
        CRatedSupport& last = Add(60);
        last.m_Superstructure.m_Reactions[0] = 900;
        last.m_Superstructure.m_Reactions[1] = -300;
        last.m_Bearings.m_Row[0].friction = 0.06;
        last.selfWeight = 200;

        // Capturing starts before InitCalculation so that its friction report lands in the file.
        CLogCapture log;
        CCalculationCodeScope scope(c.code);
        m_bridge->InitCalculation();
        ASSERT_EQ(m_bridge->m_nUnits, 2);
        ExpectRow(m_bridge->m_Friction[0], c.friction[0], 1e-9, "friction, unit 1");
        ExpectRow(m_bridge->m_Friction[1], c.friction[1], 1e-9, "friction, unit 2");
        ExpectRow(m_bridge->m_UnitDeckWeight, c.deckWeight, 1e-9, "deck weight");
        // Self-weights are 100 + 300 and 300 + 200, because the pier counts in both units under
        // every code.
        EXPECT_EQ(m_bridge->m_UnitSelfWeight, (Row{400, 500}));
        const std::string text = log.Text();
        if (c.code != 1) {
            // The 1-based Fp[2] is unit 1's second friction force, at the pier's back row: 0.03 ×
            // 600.
            EXPECT_NE(text.find("Fp[2] =18.000000 \r\n"), std::string::npos) << text;
        }
        if (c.code == 1 && c.firstDeadLoad == 0) {
            EXPECT_NE(text.find("Fp[1]：总恒载支反力 L(0,0) 为0，支座摩阻力按0计"), std::string::npos) << text;
        }
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
    }
}

// --- Distribution -------------------------------------------------------------------------------

// Units of supports at 0, 30 and 60 m; αΔT = (30 + 20) × 1e-5 by default.
TEST_F(BridgeDistributionTest, BrakingAndTemperatureForcesOfAUnit)
{
    struct TCase {
        const char* name;
        int code;
        double braking;  // "总制动力"
        double skew;
        Row K;
        std::vector<int> sliding;
        Row friction;
        double zero;
        Row B, T, C, s;
    };
    // r divides the temperature forces at a skew of 60; braking forces are not scaled.
    const double r = 1.0 / std::sin(60.0 * kDegToRad);
    // With fixed bearings the zero point is ΣK x / ΣK = (2e4 × 30 + 3e4 × 60) / 6e4 = 40. Braking
    // is shared by stiffness (300 × 1/6 = 50), and T = K × 5e-4 × |x - zero|, e.g. 1e4 × 5e-4 × 40
    // = 200. In case B the sliding support takes its 150 and the remaining 850 goes to the others
    // in the ratio 1:2; the zero point sits at 30, where 150 - 300 + 150 balances.
    const TCase cases[] = {
        {"A: fixed bearings only", 0, 300, 90, {1e4, 2e4, 3e4}, {0, 0, 0}, {0, 0, 0}, 40, {50, 100, 150},
            {200, 100, 300}, {250, 200, 450}, {0, 0, 0}},
        {"A, skew 60: temperature forces over sin 60", 0, 300, 60, {1e4, 2e4, 3e4}, {0, 0, 0}, {0, 0, 0}, 40,
            {50, 100, 150}, {200 * r, 100 * r, 300 * r}, {50 + 200 * r, 100 + 100 * r, 150 + 300 * r}, {0, 0, 0}},
        {"B: a sliding support carries its friction force, the others share the rest", 0, 1000, 90,
            {1e4, 1e4, 2e4}, {0, 1, 0}, {0, 150, 0}, 30, {850.0 / 3, 150, 1700.0 / 3}, {150, 150, 300},
            {850.0 / 3 + 150, 150, 1700.0 / 3 + 300}, {0, 1, 0}},
        {"B, skew 60: no skew factor once bearings slide", 0, 1000, 60, {1e4, 1e4, 2e4}, {0, 1, 0}, {0, 150, 0},
            30, {850.0 / 3, 150, 1700.0 / 3}, {150, 150, 300}, {850.0 / 3 + 150, 150, 1700.0 / 3 + 300},
            {0, 1, 0}},
        {"a combined force equal to the friction force slides", 0, 300, 90, {1e4, 1e4, 1e4}, {0, 1, 0},
            {0, 100, 0}, 30, {100, 100, 100}, {150, 0, 150}, {250, 100, 250}, {0, 1, 0}},
        {"code 0 without braking input: the code's braking force", 0, 0, 90, {1e4, 2e4, 3e4}, {0, 0, 0},
            {0, 0, 0}, 40, {55, 110, 165}, {200, 100, 300}, {255, 210, 465}, {0, 0, 0}},
        {"code 2 without braking input: as code 0", 2, 0, 90, {1e4, 2e4, 3e4}, {0, 0, 0}, {0, 0, 0}, 40,
            {55, 110, 165}, {200, 100, 300}, {255, 210, 465}, {0, 0, 0}},
        {"code 1 without braking input: no braking force", 1, 0, 90, {1e4, 2e4, 3e4}, {0, 0, 0}, {0, 0, 0}, 40,
            {0, 0, 0}, {200, 100, 300}, {200, 100, 300}, {0, 0, 0}},
        {"a stiffness of -1 counts as 0", 0, 300, 90, {1e4, -1, 3e4}, {0, 0, 0}, {0, 0, 0}, 45, {75, 0, 225},
            {225, 0, 225}, {300, 0, 450}, {0, 0, 0}},
        {"a unit without stiffness divides nothing", 0, 300, 90, {-1, 0, -1}, {0, 1, 0}, {0, 50, 0}, 0,
            {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_bridge->ClearAPs();
        m_bridge->m_Common.m_Superstructure.m_dBrakingForce = c.braking;
        m_bridge->m_Common.m_Superstructure.m_dSkew = c.skew;
        CLogCapture log;
        RunUnit(c.code, c.K, c.sliding, c.friction);
        // Without braking input, codes 0 and 2 still share a total of 330 by stiffness and code 1
        // shares none. A stiffness of -1 gives the zero point 3e4 × 60 / 4e4 = 45. A unit whose
        // stiffnesses sum to 0 takes its first support as the zero point, and every force there,
        // even the sliding one's, is 0.
        EXPECT_NEAR(m_bridge->m_UnitTempZero[0], c.zero, 1e-4);
        ExpectRow(m_bridge->m_Braking[0], c.B, 1e-6, "B");
        ExpectRow(m_bridge->m_TempForce[0], c.T, 2e-3, "T");
        ExpectRow(m_bridge->m_Combined[0], c.C, 2e-3, "C");
        ExpectRow(m_bridge->m_Sliding[0], c.s, 0.0, "s");
        const std::string text = log.Text();
        EXPECT_EQ(text.find("nan"), std::string::npos) << text;
        // The log must note the stiffness of -1 counted as 0 and, when the sum is 0, the
        // first-support zero point.
        if (c.K[1] < 0) {
            EXPECT_NE(text.find("Kp_正常[2] = -1.000000 kN/m：无可计刚度，在水平力分配中按0计"), std::string::npos)
                << text;
        }
        if (c.K[0] <= 0) {
            EXPECT_NE(text.find("本联墩台刚度之和为0，温度零点取本联第一个墩台"), std::string::npos) << text;
        }
    }
}

TEST_F(BridgeDistributionTest, TheBisectionStopsAtBalanceAtSameSignsOrAtItsInterval)
{
    struct TCase {
        const char* name;
        double braking;
        Row K;
        std::vector<int> sliding;
        Row friction;
        double zero;
        double tolerance;
    };
    // A case with tolerance 0 must stop on exactly the expected midpoint. In the other cases, |R|
    // < 0.01 on slope 15 puts the result within 0.01 / 15 of 80/3. On slope 5e4 + 1e5 = 1.5e5 the
    // same |R| would need 6.7e-8 m, so the interval ends the search first, within 1e-6.
    const TCase cases[] = {
        // R(30) = 0.005: the first midpoint is balanced enough.
        {"the first midpoint", 1000, {1e4, 1e4, 2e4}, {0, 1, 0}, {0, 150.005, 0}, 30, 0.0},
        // R(0) = 80, R(30) = 100, R(60) = 120.
        {"same signs at both ends and the midpoint", 300, {1e4, 1e4, 2e4}, {1, 1, 1}, {100, 10, 10}, 30, 0.0},
        // R(x) = 15 x - 400 below 60 m: on until |R(m)| < 0.01.
        {"balance", 300, {1e4, 2e4, 3e4}, {0, 0, 1}, {0, 0, 100}, 80.0 / 3, 0.01 / 15},
        // R(x) = 1.5e5 x - 6e6 + 150 above 30 m: the interval ends before the balance.
        {"the interval", 1000, {1e8, 1e8, 2e8}, {0, 1, 0}, {0, 150, 0}, (6e6 - 150) / 1.5e5, 1e-6},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_bridge->ClearAPs();
        m_bridge->m_Common.m_Superstructure.m_dBrakingForce = c.braking;
        RunUnit(0, c.K, c.sliding, c.friction);
        if (c.tolerance == 0.0) {
            EXPECT_EQ(m_bridge->m_UnitTempZero[0], c.zero);
        } else {
            EXPECT_NEAR(m_bridge->m_UnitTempZero[0], c.zero, c.tolerance);
        }
        // After the final test every sliding support carries at most its friction force and every
        // fixed one is marked as not sliding.
        for (size_t j = 0; j < 3; ++j) {
            if (c.sliding[j]) {
                EXPECT_LE(m_bridge->m_Combined[0][j], c.friction[j]);
            } else {
                EXPECT_EQ(m_bridge->m_Sliding[0][j], 0.0);
            }
        }
    }
    // All three slide at the midpoint: each carries its friction force.
    m_bridge->ClearAPs();
    m_bridge->m_Common.m_Superstructure.m_dBrakingForce = 300;
    RunUnit(0, {1e4, 1e4, 2e4}, {1, 1, 1}, {100, 10, 10});
    EXPECT_EQ(m_bridge->m_TempForce[0], (Row{100, 10, 10}));
    EXPECT_EQ(m_bridge->m_Combined[0], (Row{100, 10, 10}));
    EXPECT_EQ(m_bridge->m_Sliding[0], (Row{1, 1, 1}));
}

TEST_F(BridgeDistributionTest, TheResidualBalancesElasticAndSlidingForces)
{
    // For the two fixed supports K × 5e-4 is 5 and 10, so R(x) = 5x + 10(x - 30) - 100 = 15x - 400
    // below 60 m.
    m_bridge->m_Common.m_Superstructure.m_dBrakingForce = 300;
    RunUnit(0, {1e4, 2e4, 3e4}, {0, 0, 1}, {0, 0, 100});
    m_bridge->m_Combined[0] = {0, 0, 400};  // as the first temperature forces left them
    // Below the sliding support its friction force pushes back; elastic forces have the sign of x - x_j.
    EXPECT_NEAR(m_bridge->GetTemperatureResidual(10, 0), 15 * 10 - 400, 1e-9);
    // Each residual call also writes the unit's temperature forces for that x, so the row checked
    // after it belongs to that call.
    EXPECT_NEAR(m_bridge->m_TempForce[0][1], (10 - 30) * 5e-4 * 2e4, 1e-9);
    EXPECT_EQ(m_bridge->m_TempForce[0][2], -100);
    // At 60 the sliding support stands at x itself and already pushes with +100: 1e4 × 5e-4 × 60 +
    // 2e4 × 5e-4 × 30 + 100 = 700.
    EXPECT_NEAR(m_bridge->GetTemperatureResidual(60, 0), 300 + 300 + 100, 1e-9);
    EXPECT_EQ(m_bridge->m_TempForce[0][2], 100);
    // The bridge has only unit 0, so asking for unit 1 throws.
    EXPECT_THROW(m_bridge->GetTemperatureResidual(0, 1), std::invalid_argument);
}

}  // namespace
