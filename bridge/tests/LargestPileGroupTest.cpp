// The most piles each support's pages accept (kLargestPileCount of its class) is a group its own
// calculation takes under every design code, with what makes its reply the longest: a pile cap (its
// results hold every pile's force again), two bearing rows, seismic loads, a transition pier, and
// piles whose forces all differ (an irregular group: the reply compresses the least).
#include <gtest/gtest.h>

#include <functional>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "model/codes/CodeContent.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "testsupport/SupportTestSupport.h"

namespace {

enum class ELayout { Row, Square, Scattered };

// n piles: in one row across, in rows of up to 8 across, or scattered over 80 m x 80 m.
void LayPiles(TPileGroup& piles, ELayout layout, int n)
{
    if (layout == ELayout::Row) {
        piles.SetLayout(TPileGroup::Regular, n, 1, 1.5, 1.5);
    } else if (layout == ELayout::Square) {
        ASSERT_EQ(n % 8, 0);
        piles.SetLayout(TPileGroup::Regular, 8, n / 8, 1.5, 1.5);
    } else {
        supporttest::ScatterPiles(piles, n);
    }
    ASSERT_EQ(piles.GetCount(), n);
}

// Whether the support calculates with n piles laid out so under design code `code`, on a pile cap,
// with two bearing rows, seismic loads and, for a pier, as a transition pier.
template <class TSupport>
bool CalculatesPiles(int code, ELayout layout, int n)
{
    TSupport support;
    support.m_ProjectInfo.m_nCodeIndex = code;
    support.m_Foundation.SetKind(TFoundationBlock::RectangularCap);
    TSuperstructure& above = support.m_Superstructure;
    above.m_Reactions.resize(13);
    for (size_t i = 0; i < 13; ++i)
        above.m_Reactions.push_back(0.9 * above.m_Reactions[i] + 1.0);
    above.m_nTwoRows = 1;
    support.m_Seismic.SetPeakAcceleration(0.4);
    if constexpr (requires { support.m_ColumnBody; })
        support.m_ColumnBody.SetTransitionPier(1);
    if constexpr (requires { support.m_WallBody; })
        support.m_WallBody.SetTransitionPier(1);
    if constexpr (requires { support.m_Body; })
        support.m_Body.SetTransitionPier(1);
    LayPiles(support.m_PileGroup, layout, n);
    return supporttest::CalculatesQuietly(support);
}

struct TSupportCase {
    const char* name;
    int largest;
    std::function<bool(int code, ELayout layout, int n)> calculates;
};

template <class TSupport>
TSupportCase Case()
{
    return {TSupport::kTypeName, TSupport::kLargestPileCount, &CalculatesPiles<TSupport>};
}

}  // namespace

TEST(LargestPileGroup, EverySupportCalculatesTheLargestGroupItsPagesAcceptUnderEveryCode)
{
    testsupport::TempDir dir;
    supporttest::CServiceFixture service(dir);
    ASSERT_TRUE(service.connected);
    const TSupportCase cases[] = {Case<CRIBabutment>(), Case<CPLLabutment>(), Case<CRTWabutment>(), Case<CPLLpier>(),
        Case<CMURpier>(), Case<CHLWpier>()};
    for (int code : {0, 1, 2}) {
        GetCodeContent(GetRuleCodeIndex(code))->FillOptionLists(0);
        g_nCurrentCode = code;
        for (const TSupportCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " code " + std::to_string(code));
            EXPECT_TRUE(c.calculates(code, ELayout::Scattered, c.largest));
            EXPECT_TRUE(c.calculates(code, ELayout::Row, c.largest));
            EXPECT_TRUE(c.calculates(code, ELayout::Square, c.largest / 8 * 8));
        }
    }
    // The wall abutment's scattered group that overfills its reply is refused by the service.
    EXPECT_FALSE(CalculatesPiles<CRTWabutment>(0, ELayout::Scattered, 2 * CRTWabutment::kLargestPileCount));
    g_nCurrentCode = 0;
}
