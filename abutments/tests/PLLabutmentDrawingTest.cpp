// The column abutment's side view through the recording stand-in control.
#include <gtest/gtest.h>

#include <cmath>

#include "abutments/PLLabutment.h"
#include "abutments/tests/AbutmentTestSupport.h"
#include "drawctl/PictalAbi.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

namespace {

class PLLabutmentDrawing : public ::testing::Test {
protected:
    PLLabutmentDrawing() : m_rec(new CPictalRecorder), m_pictal(m_rec) { m_rec->Release(); }
    void SetUp() override { abutmenttest::PrepareCodes(); }

    // Whether a line from (x1, y1) to (x2, y2) was drawn.
    bool HasLine(double x1, double y1, double x2, double y2) const
    {
        for (const TPictalCall& c : m_rec->CallsOf(DISPID_PICTAL_XLINE)) {
            const double a[4] = {c.args[0].ToDouble(), c.args[1].ToDouble(), c.args[2].ToDouble(),
                c.args[3].ToDouble()};
            if (std::fabs(a[0] - x1) < 1e-9 && std::fabs(a[1] - y1) < 1e-9 && std::fabs(a[2] - x2) < 1e-9 &&
                std::fabs(a[3] - y2) < 1e-9)
                return true;
        }
        return false;
    }

    CPictalRecorder* m_rec;
    CPictal m_pictal;
};

TEST_F(PLLabutmentDrawing, SideViewColumnsConeAndGround)
{
    CPLLabutment a;
    const double F = a.m_Foundation.GetPlanLength(90.0);
    a.DrawSide(&m_pictal, 0, 0, true, true, 1, false, false);
    EXPECT_EQ(a.m_dResults[0], 90.0);

    // The bearing top at (0, 0): the cap top 0.3 lower, its front 1.2 before the back wall; the
    // columns' front edge 1.2 - 0.1 before it, from the pile top 1.5 + 1.0 below the cap top.
    EXPECT_TRUE(HasLine(-1.2, -1.8, -1.2, -0.3));
    EXPECT_TRUE(HasLine(-1.1, -2.8, -1.1, -1.8));
    EXPECT_TRUE(HasLine(-1.1 + 1.4, -2.8, -1.1 + 1.4, -1.8));
    // The cone from its top 4.2 - 0.75 behind the back wall at the ear-wall top (1.85), down to the
    // ground at the cap-beam bottom: 1.95 + 1.5 + 0.2 at 1:1.5 (no column height).
    const double D = 1.95 + 1.5 + 0.2;
    EXPECT_TRUE(HasLine(3.45, 1.85, 3.45 - D * 1.5, 1.85 - D));
    EXPECT_NEAR(a.m_dGround[0], 3.45 - D * 1.5 - 0.5, 1e-9);
    EXPECT_NEAR(a.m_dGround[1], 1 + 0.2 + F, 1e-9);
    EXPECT_NEAR(a.m_dGround[2], 1.85 - D, 1e-9);

    // Mirrored (the bridge's first abutment), at scale 100 from (500, 900): all runs the other way.
    m_rec->ClearCalls();
    a.DrawSide(&m_pictal, 500, 900, false, false, 100, false, true);
    EXPECT_TRUE(HasLine(500 + 110, 900 - 280, 500 + 110, 900 - 180));
    EXPECT_TRUE(HasLine(500 + 110 - 140, 900 - 280, 500 + 110 - 140, 900 - 180));
    EXPECT_NEAR(a.m_dGround[0], 500 - (345 - D * 150) + 50, 1e-9);
    EXPECT_NEAR(a.m_dGround[1], 500 - (100 + 20 + 100 * F), 1e-9);
    EXPECT_NEAR(a.m_dGround[2], 900 + 185 - 100 * D, 1e-9);
}

TEST_F(PLLabutmentDrawing, ViewsPlaceTheSideViewForAllOrSide)
{
    CPLLabutment a;
    for (int view : {1, 2}) {
        m_rec->ClearCalls();
        a.DrawViews(&m_pictal, true, view);
        EXPECT_TRUE(m_rec->CallsOf(DISPID_PICTAL_XLINE).empty()) << view;
        EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_ADDLAYER).size(), 1u) << view;
    }
    for (int view : {0, 3}) {
        m_rec->ClearCalls();
        a.DrawViews(&m_pictal, false, view);
        const std::vector<TPictalCall> titles = m_rec->CallsOf(DISPID_PICTAL_XTITLE);
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_NE(titles[0].ToString().find("侧面图"), std::string::npos);
        // L = 600, H = 885: the back wall's front face at (L + 400 - 420, H + 100 - 215) at the
        // bearing top; its cap beam's front edge 120 before it, 30 lower.
        const double x = 600 + 400 - 420, y = 885 + 100 - 215;
        EXPECT_TRUE(HasLine(x - 120, y - 30 - 150, x - 120, y - 30)) << view;
        EXPECT_EQ(m_rec->Calls().back().id, DISPID_PICTAL_XUPDATE);
    }
}

}  // namespace
