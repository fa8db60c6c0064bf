// The most piles each pile calculator accepts (kLargestPileCount of its class) is a group its own
// calculation takes under every design code, the piles scattered so that every pile's result
// differs (the reply compresses the least), the pile forces with the earth pressure on the free
// length.
#include <gtest/gtest.h>

#include <random>

#include "model/codes/CodeContent.h"
#include "testsupport/SupportTestSupport.h"
#include "tools/Tpiles.h"
#include "tools/Tpilescap.h"

namespace {

template <class TTool>
bool CalculatesScatteredPiles(TTool& tool, int code, int n)
{
    tool.m_ProjectInfo.m_nCodeIndex = code;
    TPileGroup& piles = tool.m_PileGroup;
    piles.SetLayout(TPileGroup::Irregular, 1, 1, 1.5, 1.5);
    piles.SetCount(n);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(-40.0, 40.0);
    for (int i = 0; i < n; ++i)
        piles.SetCoord(i, CCoord(at(random), at(random)));
    supporttest::CPromptRecorder prompts;
    tool.PackInput();
    if (!tool.RequestCalculation(TTool::kOperation))
        return false;
    tool.UnpackResults();
    return tool.GetStatus() >= 1 && prompts.texts.empty();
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
