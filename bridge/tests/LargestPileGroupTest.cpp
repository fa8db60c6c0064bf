// The largest pile group the pages accept (kLargestPileCount) is one every support's calculation
// takes: its reply holds the forces of every pile in every combination row.
#include <gtest/gtest.h>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "model/codes/CodeContent.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "testsupport/SupportTestSupport.h"

namespace {

// Whether the support calculates with nx × ny piles (regular layout) under design code `code`.
template <class TSupport>
bool CalculatesPiles(int code, int nx, int ny)
{
    TSupport support;
    support.m_ProjectInfo.m_nCodeIndex = code;
    support.m_PileGroup.SetLayout(TPileGroup::Regular, nx, ny, 1.5, 1.5);
    supporttest::CPromptRecorder prompts;
    support.PackInput();
    if (!support.RequestCalculation(TSupport::kOperation))
        return false;
    support.UnpackResults();
    return support.GetStatus() >= 1;
}

template <class TSupport>
void ExpectTheLargestGroupCalculates(int code)
{
    // The whole group in one row and in a square, and one pile more refused by the service (the
    // wall abutment's reply is the one that fills).
    EXPECT_TRUE(CalculatesPiles<TSupport>(code, kLargestPileCount, 1)) << TSupport::kOperation << " " << code;
    EXPECT_TRUE(CalculatesPiles<TSupport>(code, 8, kLargestPileCount / 8)) << TSupport::kOperation << " " << code;
}

}  // namespace

TEST(LargestPileGroup, EverySupportCalculatesTheLargestGroupThePagesAcceptUnderEveryCode)
{
    testsupport::TempDir dir;
    supporttest::CServiceFixture service(dir);
    ASSERT_TRUE(service.connected);
    for (int code : {0, 1, 2}) {
        GetCodeContent(GetRuleCodeIndex(code))->FillOptionLists(0);
        g_nCurrentCode = code;
        ExpectTheLargestGroupCalculates<CRIBabutment>(code);
        ExpectTheLargestGroupCalculates<CPLLabutment>(code);
        ExpectTheLargestGroupCalculates<CRTWabutment>(code);
        ExpectTheLargestGroupCalculates<CPLLpier>(code);
        ExpectTheLargestGroupCalculates<CMURpier>(code);
        ExpectTheLargestGroupCalculates<CHLWpier>(code);
    }
    // One pile more than the wall abutment's reply holds.
    EXPECT_FALSE(CalculatesPiles<CRTWabutment>(0, kLargestPileCount + 1, 1));
    g_nCurrentCode = 0;
}
