// The most piles each pile calculator accepts (kLargestPileCount of its class) is a group its own
// calculation takes under every design code, the piles scattered so that every pile's result
// differs (the reply compresses the least), the pile forces with the earth pressure on the free
// length.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/codes/CodeContent.h"
#include "model/piles/PilesCaculate.h"
#include "testsupport/SupportTestSupport.h"
#include "tools/Tpiles.h"
#include "tools/Tpilescap.h"

namespace {

template <class TTool>
bool CalculatesScatteredPiles(TTool& tool, int code, int n)
{
    tool.m_ProjectInfo.m_nCodeIndex = code;
    supporttest::ScatterPiles(tool.m_PileGroup, n);
    return supporttest::CalculatesQuietly(tool);
}

}  // namespace

TEST(LargestPileGroup, EachPileCalculatorCalculatesTheLargestGroupItAcceptsUnderEveryCode)
{
    testsupport::TempDir dir;
    supporttest::CServiceFixture service(dir);
    ASSERT_TRUE(service.connected);
    for (int code : {0, 1, 2}) {
        SCOPED_TRACE(code);
        GetCodeContent(GetRuleCodeIndex(code))->FillOptionLists(0);
        g_nCurrentCode = code;
        CTpiles forces;
        forces.m_nEarthPressure = 1;
        forces.m_PileGroup.m_dScour = 5;
        EXPECT_TRUE(CalculatesScatteredPiles(forces, code, CTpiles::kLargestPileCount));
        CTpilescap cap;
        EXPECT_TRUE(CalculatesScatteredPiles(cap, code, CTpilescap::kLargestPileCount));
    }
    g_nCurrentCode = 0;
}

// The most points along the pile the calculator accepts beside a group (LargestPointCount) are a
// reply its own calculation takes under every design code, at the points that compress the least:
// the earth pressure on a short free length, the piles scattered. The points counted are those the
// calculation gives each curve.
TEST(LargestPileGroup, ThePileForceCalculatorCalculatesTheMostPointsItAcceptsBesideEveryGroup)
{
    testsupport::TempDir dir;
    supporttest::CServiceFixture service(dir);
    ASSERT_TRUE(service.connected);
    for (int code : {0, 1, 2}) {
        GetCodeContent(GetRuleCodeIndex(code))->FillOptionLists(0);
        g_nCurrentCode = code;
        for (int piles : {1, 300, 800, CTpiles::kLargestPileCount}) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", " << piles << " piles");
            CTpiles forces;
            forces.m_nEarthPressure = 1;
            forces.m_dQ1 = 10;
            forces.m_dQ2 = 30;
            forces.m_PileGroup.SetShape(0, 0.8, 0.8);
            forces.m_PileGroup.SetPileType(forces.m_PileGroup.m_nPileType, 6.0, 0.0, 0.6);
            // The finest step that gives no more points than accepted beside this group.
            const int most = CTpiles::LargestPointCount(piles);
            ASSERT_GT(most, 0);
            TPileGroup group = forces.m_PileGroup;
            group.SetLayout(TPileGroup::Irregular, 1, 1, 1.5, 1.5);
            group.SetCount(piles);
            double step = 6.0 / most;
            while (CTpiles::DepthPointCount(group, forces.m_Soil, step) > most)
                step *= 1.001;
            while (CTpiles::DepthPointCount(group, forces.m_Soil, step * 0.999) <= most)
                step *= 0.999;
            const int points = CTpiles::DepthPointCount(group, forces.m_Soil, step);
            EXPECT_GE(points, most - 1);
            forces.m_dStep = step;
            EXPECT_TRUE(CalculatesScatteredPiles(forces, code, piles));
            // The count is the calculation's own: the curve blocks of the reply hold as many points.
            ASSERT_GE(forces.m_Status.ints.size(), 4u);
            EXPECT_EQ(std::max(forces.m_Status.ints[2], forces.m_Status.ints[3]), points);
        }
    }
    g_nCurrentCode = 0;
}
