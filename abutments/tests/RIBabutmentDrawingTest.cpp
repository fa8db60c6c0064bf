// The rib abutment's side view through the recording stand-in control.
#include <gtest/gtest.h>

#include <cmath>

#include "abutments/RIBabutment.h"
#include "abutments/tests/AbutmentTestSupport.h"
#include "drawctl/PictalAbi.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

namespace {

class RIBabutmentDrawing : public ::testing::Test {
protected:
    RIBabutmentDrawing() : m_rec(new CPictalRecorder), m_pictal(m_rec) { m_rec->Release(); }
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

TEST_F(RIBabutmentDrawing, SideViewOfTheDefaultsStoresTheSkewAndTheGround)
{
    CRIBabutment a;
    const double F = a.m_Foundation.GetPlanLength(90.0);
    a.DrawSide(&m_pictal, 0, 0, true, true, 1, false, false);
    EXPECT_EQ(a.m_dResults[0], 90.0);

    // The bearing top at (0, 0): the cap top 0.3 lower; the cap's front 1.2 before the back wall.
    EXPECT_TRUE(HasLine(-1.2, -1.8, -1.2, -0.3));
    // The rib's front edge stands P = 3.9 - 1.4 + 0.1 ... from the block top at -0.3 - 1.5 - 3.5.
    EXPECT_TRUE(HasLine(-1.2 + 0.1 + 1.4, -5.3, -1.2 + 0.1 + 1.4, -1.8));
    // The cone: from its top 4.2 - 0.75 behind the back wall at the ear-wall top, falling 7.15 at 1:1.5.
    EXPECT_TRUE(HasLine(3.45, 1.85, 3.45 - 7.15 * 1.5, 1.85 - 7.15));
    EXPECT_NEAR(a.m_dGround[0], 3.45 - 7.15 * 1.5 - 0.5, 1e-9);
    EXPECT_NEAR(a.m_dGround[1], 1 + 0.2 + F, 1e-9);
    EXPECT_NEAR(a.m_dGround[2], 1.85 - 7.15, 1e-9);
    EXPECT_NEAR(a.m_dGround[3], 1.85 - 7.15, 1e-9);

    // A cone without a slope keeps the stored ground points.
    a.m_ConeSlope.m_dRatio = 0;
    a.m_dGround[0] = 11;
    a.m_dGround[3] = 12;
    a.m_Superstructure.m_dSkew = 60;
    a.DrawSide(&m_pictal, 100, 100, false, false, 100, true, true);
    EXPECT_EQ(a.m_dGround[0], 11);
    EXPECT_EQ(a.m_dGround[3], 12);
    EXPECT_EQ(a.m_dResults[0], 60.0);

    // Mirrored, the cone runs the other way.
    a.m_ConeSlope.m_dRatio = 1.5;
    a.m_Superstructure.m_dSkew = 90;
    a.DrawSide(&m_pictal, 0, 0, false, false, 1, false, true);
    EXPECT_NEAR(a.m_dGround[0], -3.45 + 7.15 * 1.5 + 0.5, 1e-9);
    EXPECT_NEAR(a.m_dGround[1], -(1 + 0.2 + F), 1e-9);
}

TEST_F(RIBabutmentDrawing, ViewsDrawTheSideOnlyForAllOrSide)
{
    CRIBabutment a;
    a.DrawViews(&m_pictal, true, 1);
    EXPECT_TRUE(m_rec->CallsOf(DISPID_PICTAL_XLINE).empty());
    EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_ADDLAYER).size(), 1u);
    m_rec->ClearCalls();
    a.DrawViews(&m_pictal, true, 3);
    const std::vector<TPictalCall> titles = m_rec->CallsOf(DISPID_PICTAL_XTITLE);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_NE(titles[0].ToString().find("侧面图"), std::string::npos);
    EXPECT_FALSE(m_rec->CallsOf(DISPID_PICTAL_XLINE).empty());
    EXPECT_EQ(m_rec->Calls().back().id, DISPID_PICTAL_XUPDATE);
}

}  // namespace
