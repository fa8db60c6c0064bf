// The wall abutment's three views through the recording stand-in control.
#include <gtest/gtest.h>

#include <cmath>

#include "abutments/RTWabutment.h"
#include "abutments/tests/AbutmentTestSupport.h"
#include "drawctl/PictalAbi.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

namespace {

class RTWabutmentDrawing : public ::testing::Test {
protected:
    RTWabutmentDrawing() : m_rec(new CPictalRecorder), m_pictal(m_rec) { m_rec->Release(); }
    void SetUp() override { abutmenttest::PrepareCodes(); }

    bool HasLine(double x1, double y1, double x2, double y2, double tol = 1e-9) const
    {
        for (const TPictalCall& c : m_rec->CallsOf(DISPID_PICTAL_XLINE)) {
            const double a[4] = {c.args[0].ToDouble(), c.args[1].ToDouble(), c.args[2].ToDouble(),
                c.args[3].ToDouble()};
            if (std::fabs(a[0] - x1) < tol && std::fabs(a[1] - y1) < tol && std::fabs(a[2] - x2) < tol &&
                std::fabs(a[3] - y2) < tol)
                return true;
        }
        return false;
    }
    size_t Count(int id) const { return m_rec->CallsOf(id).size(); }
    size_t CountColour(int id, size_t arg, int colour) const
    {
        size_t n = 0;
        for (const TPictalCall& c : m_rec->CallsOf(id))
            n += c.args[arg].ToInt() == colour ? 1 : 0;
        return n;
    }
    bool AllFinite() const
    {
        for (const TPictalCall& c : m_rec->Calls())
            for (const auto& a : c.args)
                if (a.GetType() == CVariant::VT_R8 && !std::isfinite(a.ToDouble()))
                    return false;
        return true;
    }

    CPictalRecorder* m_rec;
    CPictal m_pictal;
};

TEST_F(RTWabutmentDrawing, ViewsArePlacedByTheirIndexWithTheirTitles)
{
    CRTWabutment a;
    const double H = 100 * a.GetDrawingHeight(), L = 100 * a.GetLengthAlong(0), W = 100 * a.GetWidthAcross();
    struct TCase {
        int view;
        bool plan, elevation, side;
    };
    for (const TCase& c : {TCase{0, true, true, true}, TCase{1, false, true, false}, TCase{2, true, false, false},
             TCase{3, false, false, true}}) {
        m_rec->ClearCalls();
        a.DrawViews(&m_pictal, true, c.view);
        std::vector<std::string> titles;
        std::vector<std::pair<double, double>> at;
        for (const TPictalCall& t : m_rec->CallsOf(DISPID_PICTAL_XTITLE)) {
            titles.push_back(t.args[2].ToString());
            at.emplace_back(t.args[0].ToDouble(), t.args[1].ToDouble());
        }
        std::vector<std::string> expected;
        if (c.plan)
            expected.push_back("平面图");
        if (c.elevation)
            expected.push_back("立面图");
        if (c.side)
            expected.push_back("侧面图");
        EXPECT_EQ(titles, expected) << c.view;
        for (size_t i = 0; i < titles.size(); ++i) {
            const std::pair<double, double> want = titles[i] == "平面图"   ? std::pair{-400 - W / 2, -50.0}
                                                   : titles[i] == "立面图" ? std::pair{-400 - W / 2, H + 250}
                                                                           : std::pair{L / 2 + 400, H + 250};
            EXPECT_NEAR(at[i].first, want.first, 1e-9) << titles[i];
            EXPECT_NEAR(at[i].second, want.second, 1e-9) << titles[i];
        }
        EXPECT_EQ(m_rec->Calls().back().id, DISPID_PICTAL_XUPDATE);
    }
    // The elevation's foundation: centred on -400 - W/2, its bottom at 300 D + 100.
    m_rec->ClearCalls();
    a.DrawViews(&m_pictal, false, 1);
    bool block = false;
    for (const TPictalCall& r : m_rec->CallsOf(DISPID_PICTAL_XRECTANGLE))
        block = block || (std::fabs(r.args[0].ToDouble() - (-400 - W / 2 - 100 * 13.8 / 2)) < 1e-9 &&
                             std::fabs(r.args[1].ToDouble() - (300 * 1.2 + 100)) < 1e-9 && r.args[2].ToDouble() == 180);
    EXPECT_TRUE(block);
    // The side view: the bearing point at (L + 400 - Lt, H + 100 - (back wall + above)); the bearing
    // line rises from there.
    m_rec->ClearCalls();
    a.DrawViews(&m_pictal, false, 3);
    const double x = L + 400 - 500, y = H + 100 - 200;
    EXPECT_TRUE(HasLine(x - 100 * 0.6, y, x - 100 * 0.6, y + 100 * (0.9 + 1)));
}

TEST_F(RTWabutmentDrawing, PlanAtSixtyDegreesLeansItsEdgesAlongTheSkew)
{
    CRTWabutment a;
    a.m_Superstructure.m_dSkew = 60;
    const double S = 1;
    a.DrawPlan(&m_pictal, 0, 0, true, true, S, true, false);
    EXPECT_EQ(a.m_dResults[0], 60);
    const double k = 1 / std::sin(M_PI / 3), c = std::cos(M_PI / 3) / std::sin(M_PI / 3);
    const double Wf90 = 13.8, Wf = 13.8, Bf = 5;
    const double x0 = -Wf90 / 2, y0 = -(a.GetLengthAlong(0) - 5);
    // The front edge across (horizontal), the left edge leaning by c per metre along.
    EXPECT_TRUE(HasLine(x0, y0, x0 + k * Wf, y0));
    EXPECT_TRUE(HasLine(x0, y0 + Bf, x0, y0) || HasLine(x0 + c * Bf, y0 + Bf, x0, y0));
    EXPECT_TRUE(HasLine(x0 + c * Bf, y0 + Bf, x0, y0));
    // Six piles in magenta, the bearing line in green with its label.
    EXPECT_EQ(CountColour(DISPID_PICTAL_XCIRCLE, 3, 0xFF00FF), 6u);
    EXPECT_EQ(CountColour(DISPID_PICTAL_XLINE, 4, 0x8000), 1u);
    EXPECT_EQ(Count(DISPID_PICTAL_XTEXT), 1u);
    EXPECT_GT(Count(DISPID_PICTAL_XDIMENSION), 0u);

    // No dimension flag: no dimensions and no label; a footing: no piles; a damaged skew: drawn
    // square with finite numbers only.
    m_rec->ClearCalls();
    a.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
    a.m_Superstructure.m_dSkew = 0;
    a.DrawPlan(&m_pictal, 0, 0, false, true, S, true, false);
    EXPECT_EQ(Count(DISPID_PICTAL_XCIRCLE), 0u);
    EXPECT_EQ(Count(DISPID_PICTAL_XTEXT), 0u);
    EXPECT_TRUE(AllFinite());
    EXPECT_TRUE(HasLine(x0 + 13.8, y0, x0 + 13.8, y0 + Bf) || HasLine(x0 + Wf, y0, x0 + Wf, y0 + Bf));
}

TEST_F(RTWabutmentDrawing, OneSidedWallsDrawOneSideWall)
{
    CRTWabutment a;
    auto innerFaces = [&](CRTWabutment& b) {
        m_rec->ClearCalls();
        b.DrawElevation(&m_pictal, 0, 0, true, true, 1, true, false);
        size_t vertical = 0;
        for (const TPictalCall& l : m_rec->CallsOf(DISPID_PICTAL_XLINE))
            vertical += l.args[4].ToInt() == 0xFF00FF && l.args[0].ToDouble() == l.args[2].ToDouble() ? 1 : 0;
        return vertical;
    };
    EXPECT_EQ(innerFaces(a), 2u);
    a.m_SideWalls.m_nOneSide = 1;
    EXPECT_EQ(innerFaces(a), 1u);
    // The plan: one side wall's rear end across its thickness.
    m_rec->ClearCalls();
    a.DrawPlan(&m_pictal, 0, 0, true, true, 1, true, false);
    const double x0 = -13.8 / 2, y0 = -(a.GetLengthAlong(0) - 5);
    const double rear = y0 + 1.2 + 1.2 + 5;
    EXPECT_TRUE(HasLine(x0 + 0.4, rear, x0 + 0.4 + 0.8, rear));
    EXPECT_FALSE(HasLine(x0 + 0.4 + 13, rear, x0 + 0.4 + 13 - 0.8, rear));
}

TEST_F(RTWabutmentDrawing, ElevationPilesCarryTheirLengthText)
{
    CRTWabutment a;
    a.m_PileGroup.SetPileType(TPileGroup::Bored, 32.5, 0, 0);
    a.DrawElevation(&m_pictal, 0, 0, true, true, 100, false, false);
    bool text = false;
    for (const TPictalCall& d : m_rec->CallsOf(DISPID_PICTAL_XDIMENSION))
        for (const auto& arg : d.args)
            text = text || (arg.GetType() == CVariant::VT_BSTR && arg.ToString() == "3250");
    EXPECT_TRUE(text);
    // Three piles across, shortened.
    m_rec->ClearCalls();
    a.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
    a.DrawElevation(&m_pictal, 0, 0, true, true, 100, false, false);
    for (const TPictalCall& d : m_rec->CallsOf(DISPID_PICTAL_XDIMENSION))
        for (const auto& arg : d.args)
            EXPECT_FALSE(arg.GetType() == CVariant::VT_BSTR && arg.ToString() == "3250");
}

TEST_F(RTWabutmentDrawing, SideViewConeByItsRatioAndMirrored)
{
    CRTWabutment a;
    // Bearing point (0, 0): seat 0.3 lower, foundation top 5 below it, its front end 2.4 before.
    const double ys = -0.3, yt = ys - 5, xf = -2.4;
    const double wallTop = ys + 2;
    // n > 0: the top 0.75 in front of the wall's rear end (5 behind the back wall), falling to the
    // ground line at the foundation top at 1:1.5.
    a.m_ConeSlope.SetValues(1.5, 0, 0, 0.75);
    a.DrawSide(&m_pictal, 0, 0, true, true, 1, true, false);
    const double xc = 5 - 0.75, drop = wallTop - yt;
    EXPECT_TRUE(HasLine(xc, wallTop, xc - 1.5 * drop, yt));
    EXPECT_NEAR(a.m_dGround[0], std::min(xc - 1.5 * drop, xf) - 0.5, 1e-9);
    EXPECT_NEAR(a.m_dGround[1], xf + 5 + 1, 1e-9);
    EXPECT_NEAR(a.m_dGround[2], yt, 1e-9);

    // n < 0: a run of Lt + cap - rear, a drop of run / |n|, then straight down; the ground line half a
    // metre in front of the foundation; three strokes at the foot.
    m_rec->ClearCalls();
    a.m_ConeSlope.SetValues(-2, 0, 0, 0.75);
    a.DrawSide(&m_pictal, 0, 0, true, true, 1, true, false);
    const double run = 5 + 1.2 - 0.75;
    EXPECT_TRUE(HasLine(xc, wallTop, xc - run, wallTop - run / 2));
    EXPECT_TRUE(HasLine(xc - run, wallTop - run / 2, xc - run, yt));
    EXPECT_NEAR(a.m_dGround[0], xf - 0.5, 1e-9);

    // n = 0: no slope; the ground points stay.
    m_rec->ClearCalls();
    a.m_ConeSlope.SetValues(0, 0, 0, 0.75);
    a.m_dGround[0] = 11;
    a.m_dGround[2] = 12;
    a.DrawSide(&m_pictal, 0, 0, true, true, 1, true, false);
    EXPECT_EQ(a.m_dGround[0], 11);
    EXPECT_EQ(a.m_dGround[2], 12);
    EXPECT_EQ(CountColour(DISPID_PICTAL_XLINE, 4, 0xFF0000), 1u);  // the 1 m line at the top only

    // Mirrored (the first abutment): everything towards -x; the ground's toe end beyond the foundation.
    m_rec->ClearCalls();
    a.m_ConeSlope.SetValues(1.5, 0, 0, 0.75);
    a.DrawSide(&m_pictal, 0, 0, true, true, 1, true, true);
    EXPECT_TRUE(HasLine(-xc, wallTop, -xc + 1.5 * drop, yt));
    EXPECT_NEAR(a.m_dGround[0], std::max(-xc + 1.5 * drop, -xf) + 0.5, 1e-9);
    EXPECT_NEAR(a.m_dGround[1], -(xf + 5 + 1), 1e-9);
    // A skew outside (0, 180) never gives an infinity.
    a.m_Superstructure.m_dSkew = 180;
    a.DrawSide(&m_pictal, 0, 0, true, true, 1, false, true);
    a.DrawElevation(&m_pictal, 0, 0, true, true, 1, false, false);
    EXPECT_TRUE(AllFinite());
}

}  // namespace
