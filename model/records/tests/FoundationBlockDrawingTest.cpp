// Drawings of the foundation block, recorded through a stand-in control.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <cmath>

#include "drawctl/PictalAbi.h"
#include "model/records/FoundationBlock.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

namespace {

const double kDeg = 3.14159265358979323846 / 180.0;

struct TSeg {
    double x1, y1, x2, y2;
};

class FoundationDrawing : public ::testing::Test {
protected:
    FoundationDrawing() : m_rec(new CPictalRecorder), m_pictal(m_rec) { m_rec->Release(); }

    std::vector<TSeg> Lines() const
    {
        std::vector<TSeg> out;
        for (const TPictalCall& c : m_rec->CallsOf(DISPID_PICTAL_XLINE))
            out.push_back({c.args[0].ToDouble(), c.args[1].ToDouble(), c.args[2].ToDouble(), c.args[3].ToDouble()});
        return out;
    }
    static void ExpectSeg(const TSeg& s, double x1, double y1, double x2, double y2)
    {
        EXPECT_NEAR(s.x1, x1, 1e-9);
        EXPECT_NEAR(s.y1, y1, 1e-9);
        EXPECT_NEAR(s.x2, x2, 1e-9);
        EXPECT_NEAR(s.y2, y2, 1e-9);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const TPictalCall& c : m_rec->Calls()) out.push_back(CPictalRecorder::MemberName(c.id));
        return out;
    }

    CPictalRecorder* m_rec;
    CPictal m_pictal;
};

TEST_F(FoundationDrawing, ViewZeroLeavesTheDrawingAlone)
{
    TFoundationBlock b;
    b.Draw(&m_pictal, 0, true, 0, 0, 0, 100, true, true, false, 0, 0, 90, 0);
    EXPECT_TRUE(m_rec->Calls().empty());
    b.Draw(&m_pictal, 2, true, 0, 0, 0, 100, false, false, false, 0, 0, 90, 0);
    std::vector<std::string> names = Names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "xClean");
    EXPECT_EQ(names.back(), "xUpdate");
    EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_ADDLAYER)[0].ToString(), "AddLayer(\"承台\",1)");
    b.Draw(&m_pictal, 7, false, 0, 0, 0, 100, false, false, false, 0, 0, 90, 0);
    EXPECT_EQ(Names().back(), "xUpdate");
}

TEST_F(FoundationDrawing, RectangularCapPlanWithSkew)
{
    // Width given along the skew (negative, axis-parallel flag), skew 60 degrees, scale 100.
    TFoundationBlock b;
    b.SetKind(TFoundationBlock::RectangularCap);
    b.SetSizes(1.5, -6.0, 5.0, 0, 0, 0, 0);
    b.m_nParallel = 1;
    const double x0 = 1000, y0 = 2000, k = 100, skew = 60;
    b.DrawPlan(&m_pictal, x0, y0, 0, k, true, false, false, 0, 0, skew, 0);

    const double ct = std::cos(skew * kDeg) / std::sin(skew * kDeg);
    const double B = 6.0 / std::sin(skew * kDeg), L = 5.0, e = k * L * ct / 2;
    const double xl = x0 - k * B / 2, xr = x0 + k * B / 2, yn = y0 - k * L / 2, yf = y0 + k * L / 2;
    std::vector<TSeg> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    ExpectSeg(lines[0], xl - e, yn, xr - e, yn);
    ExpectSeg(lines[1], xr - e, yn, xr + e, yf);
    ExpectSeg(lines[2], xr + e, yf, xl + e, yf);
    ExpectSeg(lines[3], xl + e, yf, xl - e, yn);
    for (const TPictalCall& c : m_rec->CallsOf(DISPID_PICTAL_XLINE)) {
        EXPECT_EQ(c.args[4].ToInt(), 0);
        EXPECT_EQ(c.args[5].ToInt(), 2);
    }

    auto dims = m_rec->CallsOf(DISPID_PICTAL_XDIMENSION);
    ASSERT_EQ(dims.size(), 2u);
    const int ds = 30;
    EXPECT_NEAR(dims[0].args[0].ToDouble(), xl - e - 1.5 * ds * ct, 1e-9);
    EXPECT_NEAR(dims[0].args[1].ToDouble(), yn - 1.5 * ds, 1e-9);
    EXPECT_NEAR(dims[0].args[2].ToDouble(), k * B, 1e-9);
    EXPECT_EQ(dims[0].args[3].ToDouble(), 0.0);
    EXPECT_EQ(dims[0].args[4].ToDouble(), skew);  // extension lines along the skew
    EXPECT_EQ(dims[0].args[5].ToString(), "");
    EXPECT_EQ(dims[0].args[6].ToInt(), ds);
    EXPECT_EQ(dims[0].args[7].ToInt(), 255);
    EXPECT_NEAR(dims[1].args[0].ToDouble(), xl - std::fabs(e), 1e-9);
    EXPECT_NEAR(dims[1].args[2].ToDouble(), k * L, 1e-9);
    EXPECT_EQ(dims[1].args[3].ToDouble(), 90.0);
    EXPECT_EQ(dims[1].args[4].ToDouble(), 90.0);

    // Turned by 30 degrees about the reference point: every end turns, the dimensions follow.
    m_rec->ClearCalls();
    b.DrawPlan(&m_pictal, x0, y0, 30, k, true, false, false, 0, 0, skew, 0);
    const double c = std::cos(30 * kDeg), s = std::sin(30 * kDeg);
    auto turnX = [&](double x, double y) { return x0 + c * (x - x0) - s * (y - y0); };
    auto turnY = [&](double x, double y) { return y0 + c * (y - y0) + s * (x - x0); };
    lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    ExpectSeg(lines[1], turnX(xr - e, yn), turnY(xr - e, yn), turnX(xr + e, yf), turnY(xr + e, yf));
    dims = m_rec->CallsOf(DISPID_PICTAL_XDIMENSION);
    ASSERT_EQ(dims.size(), 2u);
    EXPECT_NEAR(dims[0].args[0].ToDouble(), turnX(xl - e - 1.5 * ds * ct, yn - 1.5 * ds), 1e-9);
    EXPECT_EQ(dims[0].args[3].ToDouble(), 30.0);
    // Turned to 120 degrees its text would read from the left: it is drawn from its other end.
    EXPECT_NEAR(dims[1].args[3].ToDouble(), -60.0, 1e-9);
    EXPECT_EQ(dims[1].args[4].ToDouble(), 90.0);

    // Without the flag the cap is a rectangle of |s2|; without the dimension flag nothing is measured.
    m_rec->ClearCalls();
    b.m_nParallel = 0;
    b.DrawPlan(&m_pictal, 0, 0, 0, k, false, false, false, 0, 0, skew, 0);
    lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    ExpectSeg(lines[0], -300, -250, 300, -250);
    ExpectSeg(lines[1], 300, -250, 300, 250);
    EXPECT_TRUE(m_rec->CallsOf(DISPID_PICTAL_XDIMENSION).empty());
}

TEST_F(FoundationDrawing, CapBeamPlanIsShearedWhateverTheFlag)
{
    TFoundationBlock b;
    b.SetKind(TFoundationBlock::CapBeam);
    b.SetSizes(1.8, 10.0, 2.0, 1.0, 1.5, 0, 0);
    b.DrawPlan(&m_pictal, 0, 0, 0, 1, true, false, false, 0, 0, 45, 0);
    const double e = 2.0;  // kL cot 45
    std::vector<TSeg> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);  // four edges and the two taper lines
    ExpectSeg(lines[1], 5, -1, 5 + e, 1);
    ExpectSeg(lines[4], -3.5, -1, -3.5 + e, 1);
    ExpectSeg(lines[5], 3.5, -1, 3.5 + e, 1);
    EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_ADDLAYER)[0].ToString(), "AddLayer(\"盖梁\",1)");
    // At scale 1 the dimension offset is 0.
    auto dims = m_rec->CallsOf(DISPID_PICTAL_XDIMENSION);
    ASSERT_EQ(dims.size(), 2u);
    EXPECT_EQ(dims[0].args[0].ToDouble(), -5.0);
    EXPECT_EQ(dims[0].args[1].ToDouble(), -1.0);
    EXPECT_EQ(dims[0].args[6].ToInt(), 0);
}

TEST_F(FoundationDrawing, BlocksThatCannotBeDrawnDrawNothing)
{
    TFoundationBlock tie;
    tie.SetKind(TFoundationBlock::TieBeam);
    tie.SetSizes(1.2, 0, 0, 0, 0, 1.0, 0);
    struct Case {
        int count;
        double diameter;
    } cases[] = {{1, 1.5}, {3, 1.0}, {3, 0.8}};  // one column; beam as thick as, or thicker than, a column
    for (const Case& c : cases) {
        tie.DrawElevation(&m_pictal, 0, 0, 0, 100, true, true, false, c.count, 6.0, 90, c.diameter);
        tie.DrawPlan(&m_pictal, 0, 0, 0, 100, true, true, false, c.count, 6.0, 90, c.diameter);
    }
    EXPECT_TRUE(m_rec->Calls().empty());

    TFoundationBlock bell;
    bell.SetKind(TFoundationBlock::DumbbellCap);
    bell.SetSizes(1.5, 6.0, 3.0, 0, 3.0, 1.0, 0);  // two teeth of 3 fill the 6 across
    bell.DrawPlan(&m_pictal, 0, 0, 0, 100, true, true, false, 2, 0, 90, 0);
    EXPECT_TRUE(m_rec->Calls().empty());

    // Two columns of 1.5 with a beam of 1.0: each gap has a white mask and a dashed beam.
    tie.DrawElevation(&m_pictal, 0, 0, 0, 1, true, true, false, 2, 6.0, 90, 1.5);
    auto rects = m_rec->CallsOf(DISPID_PICTAL_XRECTANGLE);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].args[6].ToInt(), 0xFFFFFF);
    EXPECT_NEAR(rects[0].args[0].ToDouble(), -3 + 0.75, 1e-12);
    EXPECT_NEAR(rects[0].args[3].ToDouble(), 4.5, 1e-12);
    const double h = std::sqrt(1.5 * 1.5 - 1.0) / 2;
    EXPECT_NEAR(rects[1].args[3].ToDouble(), 6 - 2 * h, 1e-12);
    EXPECT_EQ(rects[1].args[8].ToInt(), 1);
    EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_XLINE).size(), 2u);
}

// A dumbbell cap's teeth stand under the columns at their spacing, where the piles under them are
// laid out, whatever the cap's length: four at 2.1 m on 8.4 m, 2 m wide, a web of 1.5 m.
TEST_F(FoundationDrawing, ADumbbellsTeethStandUnderTheColumns)
{
    TFoundationBlock bell;
    bell.SetKind(TFoundationBlock::DumbbellCap);
    bell.SetSizes(1.5, 8.4, 5.7, 0, 2.0, 1.5, 0);
    const auto teeth = bell.GetDumbbellTeeth(4, 2.1);
    ASSERT_EQ(teeth.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(teeth[size_t(i)].first, (i - 1.5) * 2.1 - 1.0, 1e-12) << i;
        EXPECT_NEAR(teeth[size_t(i)].second, (i - 1.5) * 2.1 + 1.0, 1e-12) << i;
    }
    bell.DrawPlan(&m_pictal, 0, 0, 0, 1, false, false, false, 4, 2.1, 90, 0);
    const std::vector<TSeg> lines = Lines();
    // Each tooth's upright sides from the web's faces to the cap's, on both sides of the axis.
    for (const auto& [left, right] : teeth)
        for (double x : {left, right})
            for (double side : {1.0, -1.0}) {
                const bool drawn = std::any_of(lines.begin(), lines.end(), [&](const TSeg& s) {
                    return std::fabs(s.x1 - x) < 1e-9 && std::fabs(s.x2 - x) < 1e-9 &&
                           std::fabs(std::min(side * s.y1, side * s.y2) - 0.75) < 1e-9 &&
                           std::fabs(std::max(side * s.y1, side * s.y2) - 2.85) < 1e-9;
                });
                EXPECT_TRUE(drawn) << x << " " << side;
            }
    // The outer teeth stop short of the ends: the web runs on to them.
    EXPECT_EQ(bell.GetPileRoom(4, 2.1, 90).size(), 5u);
    // Teeth beyond the cap's ends are cut there: two columns 7.4 apart keep 1.5 m of each 2 m tooth on the cap.
    const auto cut = bell.GetDumbbellTeeth(2, 7.4);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_NEAR(cut[1].first, 2.7, 1e-12);
    EXPECT_NEAR(cut[1].second, 4.2, 1e-12);
}

// An irregular cap stands where the calculation takes it: its levels across about the bridge axis,
// centred along on the piles' origin; parallel to a skewed bridge axis it leans as a rectangular cap
// does, about its middle. The plan draws that outline.
TEST_F(FoundationDrawing, AnIrregularCapIsCentredOnThePilesAndLeansOnlyWhenParallel)
{
    TFoundationBlock cap;
    cap.SetKind(TFoundationBlock::IrregularCap);
    cap.m_Outline.SetLines({TLine(0, 6, 0), TLine(4, 6, 0)}, 0, 0);
    const double lean = std::cos(60 * kDeg) / std::sin(60 * kDeg);
    struct Case {
        const char* name;
        int parallel;
        double skew, shear;
    } cases[] = {{"square", 0, 90, 0}, {"skewed, not parallel", 0, 60, 0}, {"skewed, parallel", 1, 60, lean}};
    for (const Case& c : cases) {
        cap.m_nParallel = c.parallel;
        const std::vector<TLoop> loops = cap.GetIrregularOutline(c.skew);
        ASSERT_EQ(loops.size(), 1u) << c.name;
        ASSERT_EQ(loops[0].size(), 4u) << c.name;
        double low = 1e9, high = -1e9;
        for (const TPoint& p : loops[0]) {
            low = std::min(low, p.y);
            high = std::max(high, p.y);
            EXPECT_NEAR(std::fabs(p.x - p.y * c.shear), 3.0, 1e-12) << c.name;
        }
        EXPECT_NEAR(low, -2.0, 1e-12) << c.name;
        EXPECT_NEAR(high, 2.0, 1e-12) << c.name;

        m_rec->ClearCalls();
        cap.DrawPlan(&m_pictal, 0, 0, 0, 100, false, false, false, 1, 0, c.skew, 0);
        const std::vector<TSeg> lines = Lines();
        ASSERT_EQ(lines.size(), 4u) << c.name;
        for (size_t i = 0; i < lines.size(); ++i) {
            const TPoint& a = loops[0][i];
            const TPoint& b = loops[0][(i + 1) % 4];
            ExpectSeg(lines[i], 100 * a.x, 100 * a.y, 100 * b.x, 100 * b.y);
        }
    }
    // Another kind has no such outline.
    cap.SetKind(TFoundationBlock::RectangularCap);
    EXPECT_TRUE(cap.GetIrregularOutline(90).empty());
}

// An irregular footing stands as the irregular cap does, its base centred along on the support's
// centre and its levels across about the bridge axis; each layer above stands back by the ledges of
// the layers under it, as its plan area takes it, and the plan draws one outline a layer there. What
// stands on the footing stands on the last, the top layer.
TEST_F(FoundationDrawing, AnIrregularFootingIsCentredAsTheCapAndEachLayerStandsBackByTheLedgesUnder)
{
    TFoundationBlock f;
    f.SetKind(TFoundationBlock::IrregularFooting);
    f.m_Outline.SetLines({TLine(0, 6, 0), TLine(4, 6, 0)}, 0, 0);
    f.SetLayerCount(3);
    f.SetLayer(0, 0.5, 0.5, 0.5, 0, 0);
    f.SetLayer(1, 0.25, 0.25, 0.25, 0, 0);
    f.SetLayer(2, 0.6, 0.6, 0.6, 0, 0);  // the top layer's own ledges set nothing back
    EXPECT_EQ(f.TopLayer(), 2);
    const double lean = std::cos(60 * kDeg) / std::sin(60 * kDeg);
    const struct {
        double across, along;  // the layer's half extents
    } layers[] = {{3.0, 2.0}, {2.5, 1.5}, {2.25, 1.25}};
    for (int parallel : {0, 1}) {
        SCOPED_TRACE(parallel);
        f.m_nParallel = parallel;
        m_rec->ClearCalls();
        f.DrawPlan(&m_pictal, 0, 0, 0, 100, false, false, false, 0, 0, 60, 0);
        const std::vector<TSeg> lines = Lines();
        ASSERT_EQ(lines.size(), 12u);
        for (int k = 0; k < 3; ++k) {
            const std::vector<TLoop> loops = f.GetIrregularOutline(60, k);
            ASSERT_EQ(loops.size(), 1u);
            ASSERT_EQ(loops[0].size(), 4u);
            for (size_t i = 0; i < 4; ++i) {
                const TPoint& a = loops[0][i];
                EXPECT_NEAR(std::fabs(a.x - a.y * (parallel ? lean : 0.0)), layers[k].across, 1e-12) << k;
                EXPECT_NEAR(std::fabs(a.y), layers[k].along, 1e-12) << k;
                const TPoint& b = loops[0][(i + 1) % 4];
                ExpectSeg(lines[4 * size_t(k) + i], 100 * a.x, 100 * a.y, 100 * b.x, 100 * b.y);
            }
            EXPECT_NEAR(f.GetLayerPlanArea(0, 0, 60, 0, k), 4 * layers[k].across * layers[k].along, 1e-12) << k;
        }
    }
    // A layer beyond the last is the top.
    EXPECT_EQ(f.GetIrregularOutline(60, 5).front().front().x, f.GetIrregularOutline(60, 2).front().front().x);
}

TEST_F(FoundationDrawing, FootingStepsDrawNestedOutlines)
{
    TFoundationBlock f;
    f.SetKind(TFoundationBlock::RectangularFooting);
    f.SetSizes(2.0, 8.0, 6.0, 0, 0, 0, 0);
    f.SetLayerCount(2);
    f.SetLayer(0, 0.5, 0.3, 0.5, 0, 0);
    f.SetLayer(1, 0.5, 0.5, 0.5, 0, 0);
    f.DrawPlan(&m_pictal, 0, 0, 0, 1, true, false, false, 0, 0, 90, 0);
    std::vector<TSeg> lines = Lines();
    ASSERT_EQ(lines.size(), 8u);  // one outline per layer
    EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_XDIMENSION).size(), 2u);  // the first pass only
    // Second pass: B 7, L 5.2, centre moved by (0.5 - 0.3) / 2 along y.
    ExpectSeg(lines[4], 3.5, 0.1 + 2.6, -3.5, 0.1 + 2.6);

    // A layer whose set-back would make the next outline negative stops the passes there.
    m_rec->ClearCalls();
    f.SetLayer(0, 4.0, 4.0, 0.5, 0, 0);
    f.DrawPlan(&m_pictal, 0, 0, 0, 1, false, false, false, 0, 0, 90, 0);
    EXPECT_EQ(Lines().size(), 4u);
}

// The plan draws as the top what the calculation takes as the top layer, and what stands on the
// footing is checked against: each layer set back by the ledges of the layers under it, the top
// layer's own ledges setting nothing back. A one-layer footing with ledges of 1.5 m across, and a
// two-layer one whose top ledges are 0.6 m, draw no outline inside their top.
TEST_F(FoundationDrawing, TheInnermostOutlineIsTheTopLayerTheCalculationTakes)
{
    const struct Case {
        const char* name;
        std::vector<std::array<double, 3>> layers;  // ledges along (front, back) and across
        double topAcross, topAlong;                 // the top layer's extents
    } cases[] = {
        {"one layer, 1.5 across", {{0.5, 0.5, 1.5}}, 8.0, 6.0},
        {"two layers, top 0.6", {{0.5, 0.5, 0.5}, {0.6, 0.6, 0.6}}, 7.0, 5.0},
        {"three layers", {{0.5, 0.3, 0.5}, {0.2, 0.2, 0.25}, {0.6, 0.6, 0.6}}, 6.5, 4.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFoundationBlock f;
        f.SetKind(TFoundationBlock::RectangularFooting);
        f.SetSizes(2.0, 8.0, 6.0, 0, 0, 0, 0);
        const int n = int(c.layers.size());
        f.SetLayerCount(n);
        for (int i = 0; i < n; ++i)
            f.SetLayer(i, c.layers[size_t(i)][0], c.layers[size_t(i)][1], c.layers[size_t(i)][2], 0, 0);
        m_rec->ClearCalls();
        f.DrawPlan(&m_pictal, 0, 0, 0, 1, false, false, false, 0, 0, 90, 0);
        const std::vector<TSeg> lines = Lines();
        ASSERT_EQ(lines.size(), 4u * size_t(n));
        // The last outline drawn: its first side runs across the bridge, its second along it.
        const TSeg& across = lines[4 * size_t(n - 1)];
        const TSeg& along = lines[4 * size_t(n - 1) + 1];
        EXPECT_NEAR(std::fabs(across.x2 - across.x1), c.topAcross, 1e-9);
        EXPECT_NEAR(std::fabs(along.y2 - along.y1), c.topAlong, 1e-9);
        EXPECT_NEAR(f.GetLayerPlanArea(0, 0, 90, 0, n - 1), c.topAcross * c.topAlong, 1e-9);
    }
}

// A layer's extent is where the plan draws the layer, in the block's own axes: a rectangular cap; a
// rectangular, U and L footing and an irregular one of two layers, set back by ledges of 0.5 m in
// front, 0.3 m behind, 0.4 m across and 0.2 m inside the legs; square, and parallel to a bridge axis
// skewed 60 degrees, whose lean undone leaves the extent as it is.
TEST_F(FoundationDrawing, EachLayersExtentIsWhereItsPlanDrawsIt)
{
    const int kinds[] = {TFoundationBlock::RectangularCap, TFoundationBlock::RectangularFooting,
        TFoundationBlock::UFooting, TFoundationBlock::LFooting, TFoundationBlock::IrregularFooting};
    for (int kind : kinds)
        for (const double skew : {90.0, 60.0}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", skew " << skew);
            TFoundationBlock f;
            f.SetKind(kind);
            f.SetSizes(2.0, 8.0, 6.0, 0, 1.5, 1.2, 0);
            f.m_Outline.SetLines({TLine(0, 6, 0), TLine(4, 6, 0)}, 0, 0);
            f.m_nParallel = skew != 90 ? 1 : 0;
            const int layers = kind == TFoundationBlock::RectangularCap ? 1 : 2;
            f.SetLayerCount(layers);
            f.SetLayer(0, 0.5, 0.3, 0.4, 0.2, 0.2);
            m_rec->ClearCalls();
            f.DrawPlan(&m_pictal, 0, 0, 0, 1, false, false, false, 0, 0, skew, 0);
            const std::vector<TSeg> lines = Lines();
            const double lean = std::cos(skew * kDeg) / std::sin(skew * kDeg) * f.m_nParallel;
            size_t from = 0;
            for (int k = 0; k < layers; ++k) {
                const size_t sides = kind == TFoundationBlock::IrregularFooting ? f.GetIrregularOutline(skew, k)[0].size()
                                     : kind == TFoundationBlock::RectangularCap ? 4
                                                                                : f.GetPlanLoops(90)[0].size();
                ASSERT_GE(lines.size(), from + sides) << k;
                double left = HUGE_VAL, right = -HUGE_VAL, front = HUGE_VAL, back = -HUGE_VAL;
                for (size_t i = from; i < from + sides; ++i) {
                    left = std::min(left, lines[i].x1 - lean * lines[i].y1);
                    right = std::max(right, lines[i].x1 - lean * lines[i].y1);
                    front = std::min(front, lines[i].y1);
                    back = std::max(back, lines[i].y1);
                }
                from += sides;
                const std::optional<TPlanExtent> e = f.GetLayerExtent(k, skew);
                ASSERT_TRUE(e) << k;
                EXPECT_NEAR(e->left, left, 1e-9) << k;
                EXPECT_NEAR(e->right, right, 1e-9) << k;
                EXPECT_NEAR(e->front, front, 1e-9) << k;
                EXPECT_NEAR(e->back, back, 1e-9) << k;
            }
            EXPECT_EQ(from, lines.size());
        }
    // No extent for a block without a plan of its own, nor for a layer the ledges leave none.
    TFoundationBlock beam;
    beam.SetKind(TFoundationBlock::CapBeam);
    EXPECT_FALSE(beam.GetLayerExtent(0, 90));
    TFoundationBlock footing;
    footing.SetKind(TFoundationBlock::RectangularFooting);
    footing.SetSizes(2.0, 8.0, 6.0, 0, 0, 0, 0);
    footing.SetLayerCount(2);
    footing.SetLayer(0, 4.0, 4.0, 0.5, 0, 0);
    EXPECT_TRUE(footing.GetLayerExtent(0, 90));
    EXPECT_FALSE(footing.GetLayerExtent(1, 90));
}

TEST_F(FoundationDrawing, SideViewOfATaperedCapBeam)
{
    TFoundationBlock b;
    b.SetKind(TFoundationBlock::CapBeam);
    b.SetSizes(2.0, 10.0, 1.6, 1.2, 2.0, 0, 0);
    b.DrawSide(&m_pictal, 0, 0, 0, 100, true, true, false, 0, 0, 90, 0);
    auto rects = m_rec->CallsOf(DISPID_PICTAL_XRECTANGLE);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].ToString(), "xRectangle(0,0,200,160,0,4,0,2,0,1)");
    EXPECT_EQ(rects[1].ToString(), "xRectangle(0,80,120,160,0,4,0,2,0,1)");
    auto dims = m_rec->CallsOf(DISPID_PICTAL_XDIMENSION);
    ASSERT_EQ(dims.size(), 4u);
    const double xl = -80 - 10;  // left of the block by w3 = 10
    EXPECT_EQ(dims[0].ToString(), "xDimension(-200,0,200,90,90,\"\",100,255,1)");  // xl - w3 - w1
    EXPECT_NEAR(dims[1].args[0].ToDouble(), xl + 10, 1e-12);
    EXPECT_EQ(dims[2].ToString(), "xDimension(-100,0,80,90,90,\"\",100,255,1)");
    EXPECT_EQ(dims[3].ToString(), "xDimension(-100,80,120,90,90,\"\",100,255,1)");

    // The height dimensions need both flags.
    m_rec->ClearCalls();
    b.DrawSide(&m_pictal, 0, 0, 0, 100, true, false, false, 0, 0, 90, 0);
    EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_XDIMENSION).size(), 1u);
}

}  // namespace
