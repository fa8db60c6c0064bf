/*
 * Tests the m-method pile routines against tabulated and hand-traced values. It checks the
 * influence coefficients A to D at given reduced depths, including how depths outside 0 to 4 are
 * clamped, and the product, factorial and series helpers. It also checks head flexibilities at
 * full embedment, how they scale with alpha and EI, and the buckling length picked by mode and tip
 * condition.
 */
#include <gtest/gtest.h>

#include "model/piles/MMethod.h"

namespace {

// One reduced depth and the sixteen coefficients expected there.
struct CoefficientCase {
    double z;
    // A1..A4, B1..B4, C1..C4, D1..D4 to five decimals.
    double values[16];
};

// The last two cases check clamping: 6.5 must give the values at 4, and -1 the values at 0.
const CoefficientCase kCoefficientCases[] = {
    {0.0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
    {1.0, {0.99167, -0.04165, -0.16652, -0.49881, 0.99722, 0.98334, -0.08329, -0.33299, 0.49940, 0.99583, 0.97501,
              -0.12493, 0.16657, 0.49921, 0.99445, 0.96668}},
    {4.0, {-5.85329, -6.53312, -1.61430, 9.24375, -5.94095, -12.15789, -11.73063, -0.35784, -0.92675, -10.60840,
              -17.91863, -15.61050, 4.54767, -3.76645, -15.07545, -23.14032}},
    // Beyond the embedded length the coefficients stay those at 4; below 0 those at 0.
    {6.5, {-5.85329, -6.53312, -1.61430, 9.24375, -5.94095, -12.15789, -11.73063, -0.35784, -0.92675, -10.60840,
              -17.91863, -15.61050, 4.54767, -3.76645, -15.07545, -23.14032}},
    {-1.0, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
};

TEST(MMethodCoefficients, MatchTheTablesAtGivenDepths)
{
    for (const CoefficientCase& c : kCoefficientCases) {
        TMCoefficients A, B, C, D;
        GetInfluenceCoefficients(c.z, A, B, C, D);
        // Entry 0 of each TMCoefficients is unused and must be exactly 0. Entries 1 to 4 map to
        // values[4k + i - 1], so A1 is values[0] and B1 is values[4].
        const TMCoefficients* all[4] = {&A, &B, &C, &D};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ((*all[k])[0], 0.0);
            for (int i = 1; i <= 4; ++i)
                EXPECT_NEAR((*all[k])[i], c.values[4 * k + i - 1], 5e-6) << "z=" << c.z << " " << "ABCD"[k] << i;
        }
    }
}

TEST(MMethodSeries, ProductFactorialAndSeriesRules)
{
    EXPECT_EQ(MMethodProduct(2, 4, 5), 1.0 * 6.0);
    // A zero first argument gives an empty product.
    EXPECT_EQ(MMethodProduct(0, 4, 5), 0.0);
    EXPECT_EQ(MMethodProduct(3, 5, 5), 0.0);  // b >= c
    EXPECT_EQ(MMethodProduct(3, 1, 0), 0.0);  // c <= 0
    // A negative argument gives 1, the same as 0!.
    EXPECT_EQ(Factorial(-3), 1.0);
    EXPECT_EQ(Factorial(0), 1.0);
    EXPECT_EQ(Factorial(12), 479001600.0);
    EXPECT_DOUBLE_EQ(Factorial(20), 2432902008176640000.0);
    // Every series term vanishes at z = 0.
    EXPECT_EQ(MMethodSeries(0.0, 4, 0, 5), 0.0);
    // A1 - 1 at z = 1: -1 / 5! + 1 * 6 / 10! - 1 * 6 * 11 / 15! ...
    EXPECT_NEAR(MMethodSeries(1.0, 4, 0, 5), -1.0 / 120 + 6.0 / 3628800 - 66.0 / 1307674368000.0, 1e-15);
}

TEST(MMethodFlexibility, HeadFlexibilitiesAtFullEmbedment)
{
    TMCoefficients A, B, C, D, delta;
    GetInfluenceCoefficients(4.0, A, B, C, D);
    // Unit alpha and EI give the dimensionless values of the pile tables (the series is cut after
    // 11 terms, which moves them by less than 1e-4).
    GetHeadFlexibility(delta, 0, 1.0, 1.0, A, B, C, D, 0.0);
    // Index 0 is unused; entries 2 and 3 are the two cross flexibilities and come out equal.
    EXPECT_EQ(delta[0], 0.0);
    EXPECT_NEAR(delta[1], 2.44066, 1e-4);
    EXPECT_NEAR(delta[2], 1.62100, 1e-4);
    EXPECT_NEAR(delta[3], 1.62100, 1e-4);
    EXPECT_NEAR(delta[4], 1.75058, 1e-4);
    // The tighter check pins the truncated series value, which differs from the table's 2.44066 by
    // about 6e-5.
    EXPECT_NEAR(delta[1], 2.44060, 5e-6);
    // Tip condition 2 lowers all three flexibilities slightly compared with tip 0.
    GetHeadFlexibility(delta, 2, 1.0, 1.0, A, B, C, D, 0.0);
    EXPECT_NEAR(delta[1], 2.40074, 1e-4);
    EXPECT_NEAR(delta[2], 1.59984, 1e-4);
    EXPECT_NEAR(delta[3], 1.59984, 1e-4);
    EXPECT_NEAR(delta[4], 1.73228, 1e-4);
    // Scaling: dHH by 1 / (alpha^3 EI), dMH by 1 / (alpha^2 EI), dMM by 1 / (alpha EI).
    TMCoefficients scaled;
    // With alpha 0.5, alpha^3 is 0.125 and alpha^2 is 0.25, which are the divisors checked below.
    GetHeadFlexibility(scaled, 0, 0.5, 2.0e6, A, B, C, D, 0.0);
    GetHeadFlexibility(delta, 0, 1.0, 1.0, A, B, C, D, 0.0);
    EXPECT_NEAR(scaled[1], delta[1] / (0.125 * 2.0e6), 1e-15);
    EXPECT_NEAR(scaled[2], delta[2] / (0.25 * 2.0e6), 1e-15);
    EXPECT_NEAR(scaled[4], delta[4] / (0.5 * 2.0e6), 1e-15);
}

TEST(MMethodFlexibility, BucklingLengthByModeAndTip)
{
    // Modes 0 and 2 use h alone (10) with factors 0.7 and 0.5. Modes 1 and 3 use l0 + h = 7, and
    // tip 2 lowers their factor one step (1 to 0.7, 0.7 to 0.5).
    struct Case {
        int mode, tip;
        double l0, h, expected;
    };
    // alpha = 0.5: r = 8.
    const Case cases[] = {
        {0, 0, 2, 10, 0.7 * 10}, {1, 1, 2, 5, 7}, {0, 2, 2, 10, 0.7 * 10}, {1, 2, 2, 5, 0.7 * 7},
        {2, 0, 2, 10, 0.5 * 10}, {3, 1, 2, 5, 0.7 * 7}, {2, 2, 2, 10, 0.5 * 10}, {3, 2, 2, 5, 0.5 * 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GetPileCalcLength(c.mode, c.tip, c.l0, c.h, 0.5), c.expected) << c.mode << "/" << c.tip;
}

}  // namespace
