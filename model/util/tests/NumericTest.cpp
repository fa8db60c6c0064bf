/*
 * Google Test checks of the numeric helpers and TRotation against values worked out by hand. They
 * cover unit ratios and names, bar counts, areas and volumes, powers, sums, index searches and
 * cantilever formulas. They also cover the collinearity test, the Gauss-Jordan solver's answers
 * and failures, rounding, and a quarter turn.
 */
#include "model/util/Numeric.h"
#include "model/util/Rotation.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(Numeric, UnitsAreasAndBars)
{
    // The ratio is the factor of `to` over that of `from`: 1 / 100 for centimetres to metres, and
    // 1000 / 1 for metres to code 2.
    EXPECT_DOUBLE_EQ(UnitRatio(1, 0), 0.01);
    EXPECT_DOUBLE_EQ(UnitRatio(0, 2), 1000.0);
    EXPECT_DOUBLE_EQ(UnitFactor(7), 1.0);
    EXPECT_EQ(UnitName(1), "cm");
    EXPECT_EQ(UnitName(2), "mcm");
    EXPECT_EQ(UnitName(3), "");
    // One bar of diameter 0.02 has area pi x 0.0001 = 0.000314159... So 0.00314159 is just under
    // ten bars and gives 10, while 0.0032 is 10.19 bars and gives 11.
    EXPECT_EQ(BarCount(0.00314159, 0.02), 10);
    EXPECT_EQ(BarCount(0.0032, 0.02), 11);
    EXPECT_EQ(BarCount(0.0032, 0.0), 0);  // no diameter: no count, no overflow
    // Equal faces make both solids prisms: the prismoid is 3 x 2 x 2 = 12, and the frustum is a
    // cylinder of 3 pi. RectInertia(2, 3) = 2 x 27 / 12 = 4.5.
    EXPECT_DOUBLE_EQ(PrismoidVolume(3, 2, 2, 2, 2), 12.0);
    EXPECT_NEAR(FrustumVolume(3, 1, 1), 3 * CircleArea(1), 1e-12);
    EXPECT_DOUBLE_EQ(RectInertia(2, 3), 4.5);
}

TEST(Numeric, AnglesPowersAndIndexes)
{
    // A negative a gives its magnitude, 2; a positive one gives 2 sin 30 degrees = 1.
    EXPECT_DOUBLE_EQ(SinComponent(-2, 30), 2.0);
    EXPECT_NEAR(SinComponent(2, 30), 1.0, 1e-15);
    EXPECT_DOUBLE_EQ(IntPower(2, -3), 0.125);
    EXPECT_DOUBLE_EQ(IntPower(1.7, 0), 1.0);
    EXPECT_DOUBLE_EQ(IntPower(3, 5), 243.0);
    // The most negative exponent, whose negation does not fit in an int, is tried with base 1.
    EXPECT_DOUBLE_EQ(IntPower(1.0, INT32_MIN), 1.0);
    // 1 + 4 + 9 = 14, and 1 x 3 + 2 x 4 = 11. Arrays of different lengths give 0.
    EXPECT_DOUBLE_EQ(PowerSum({1, 2, 3}, 2), 14.0);
    EXPECT_DOUBLE_EQ(WeightedPowerSum({1, 2}, {3, 4}, 1), 11.0);
    EXPECT_DOUBLE_EQ(WeightedPowerSum({1, 2}, {3}, 1), 0.0);
    // -5 and 5 tie by magnitude and the first wins; by value, the 5 at index 2 is largest.
    EXPECT_EQ(ArrayMaxIndex({3, -5, 5}, true), 1);
    EXPECT_EQ(ArrayMaxIndex({3, -5, 5}, false), 2);
    EXPECT_EQ(ArrayMaxIndex({}, false), -1);
    EXPECT_EQ(ArrayMaxIndex({-4}, false), 0);
    // With L = 2, F = 3 and M = 0, L^2 F L / 3 = 4 x 2 = 8, left undivided.
    EXPECT_DOUBLE_EQ(CantileverDeflection(2, 3, 0, 0), 8.0);  // zero stiffness: the numerator
    // 2 (3 x 2 / 2 + 1) / 2 = 4.
    EXPECT_DOUBLE_EQ(CantileverRotation(2, 3, 1, 2), 4.0);
}

TEST(Numeric, CollinearPointsAreDetectedExactly)
{
    // Points on one line whose side lengths do not add up exactly in floating point.
    EXPECT_TRUE(IsCollinear(0, 0, 1, 1, 3, 3));
    // These three points all lie on y = 2x.
    EXPECT_TRUE(IsCollinear(0.1, 0.2, 0.3, 0.6, 0.7, 1.4));
    EXPECT_TRUE(IsCollinear(1, 1, 1, 1, 5, 2));  // two equal points
    EXPECT_FALSE(IsCollinear(0, 0, 1, 0, 0, 1));
    // A right triangle with legs 4 and 3.
    EXPECT_DOUBLE_EQ(TriangleArea(0, 0, 4, 0, 0, 3), 6.0);
    for (double k : {0.1, 0.3, 1.7, 12345.678})
        EXPECT_TRUE(IsCollinear(0, 0, k, 2 * k, 3 * k, 6 * k)) << k;
}

TEST(Numeric, GaussJordanSolves)
{
    Matrix X;
    // The first pivot is zero, so the rows must be exchanged; the solution is x = 3, y = 2.
    ASSERT_TRUE(SolveGaussJordan({{0, 1}, {1, 0}}, {{2}, {3}}, X));
    EXPECT_EQ(X, (Matrix {{3}, {2}}));

    // Several right-hand sides, rows to exchange.
    Matrix A {{2, 1, -1}, {-3, -1, 2}, {-2, 1, 2}};
    Matrix B {{8, 1}, {-11, 0}, {-3, 0}};
    ASSERT_TRUE(SolveGaussJordan(A, B, X));
    ASSERT_EQ(X.size(), 3u);
    EXPECT_NEAR(X[0][0], 2, 1e-12);
    EXPECT_NEAR(X[1][0], 3, 1e-12);
    EXPECT_NEAR(X[2][0], -1, 1e-12);
    for (size_t r = 0; r < 3; ++r) {
        double s = 0;
        for (size_t c = 0; c < 3; ++c)
            s += A[r][c] * X[c][1];
        EXPECT_NEAR(s, B[r][1], 1e-12);
    }

    // Badly scaled but regular (stiffness against flexibility-sized terms).
    ASSERT_TRUE(SolveGaussJordan({{1e6, 0}, {0, 1e-6}}, {{1e6}, {1e-6}}, X));
    EXPECT_NEAR(X[0][0], 1, 1e-12);
    EXPECT_NEAR(X[1][0], 1, 1e-9);
}

TEST(Numeric, GaussJordanReportsSingularAndMalformedSystems)
{
    struct Case {
        const char* what;
        Matrix A, B;
    } cases[] = {
        {"zero matrix", {{0, 0}, {0, 0}}, {{1}, {1}}},
        {"dependent rows", {{1, 2}, {2, 4}}, {{3}, {6}}},
        {"dependent rows, decimals", {{0.1, 0.3, 0.7}, {0.2, 0.6, 1.4}, {1, 1, 1}}, {{1}, {2}, {3}}},
        {"zero column", {{1, 0, 2}, {3, 0, 1}, {4, 0, 5}}, {{1}, {1}, {1}}},
        {"empty right-hand side", {{1}}, {}},
        {"short row of A", {{1, 2}, {3}}, {{1}, {1}}},
        {"short row of B", {{1, 0}, {0, 1}}, {{1, 2}, {1}}},
    };
    for (const auto& c : cases) {
        // X starts non-empty; after each failure, every value left in it must be finite.
        Matrix X {{99}};
        EXPECT_FALSE(SolveGaussJordan(c.A, c.B, X)) << c.what;
        for (const auto& row : X)
            for (double v : row)
                EXPECT_TRUE(std::isfinite(v)) << c.what;
    }
}

TEST(Numeric, RoundToDecimals)
{
    struct Case {
        double x;
        int n;
        double expected;
    } cases[] = {
        {1.25, 1, 1.3},    {1.24, 1, 1.2},     {2.5, 0, 3.0},      {-1.26, 1, -1.3},
        {-1.25, 1, -1.3},  {-1.24, 1, -1.2},   {-0.04, 1, 0.0},    {1234.5, -2, 1200.0},
        {1250, -2, 1300},  {0.123456789012, 10, 0.123456789},  {2.346, 2, 2.35}, {9.4247779, 2, 9.42},
        {87, -1, 90},      {-1.234, 2, -1.23}, {-1.235, 2, -1.24},      {3.0e9, 3, 3.0e9},
        {12345.6789, 10, 12345.6789},          {1e300, 20, 1e300}, {-7.5, 0, -8.0},
        {0.125, 2, 0.13},  {-0.125, 2, -0.13},  // half-way decimals held exactly
    };
    // 1234.5 to -2 decimals becomes 12.345 + 0.5, whose integer part is 12, so 1200. Likewise 1250
    // gives 13, so 1300 (half away from zero). The tolerance is relative 1e-15 plus absolute
    // 1e-10.
    for (const auto& c : cases)
        EXPECT_NEAR(RoundToDecimals(c.x, c.n), c.expected, std::fabs(c.expected) * 1e-15 + 1e-10)
            << c.x << " to " << c.n;
    EXPECT_DOUBLE_EQ(RoundToDecimals(0.123456789012, 10), 0.123456789);
    // -0.04 rounded to one decimal is zero with a clear sign bit.
    EXPECT_FALSE(std::signbit(RoundToDecimals(-0.04, 1)));  // no "-0"
    EXPECT_TRUE(std::isnan(RoundToDecimals(NAN, 2)));
    // Beyond the 32-bit range that the rounding once depended on.
    EXPECT_DOUBLE_EQ(RoundToDecimals(5.0, 10), 5.0);
    EXPECT_DOUBLE_EQ(RoundToDecimals(-3.14159, 10), -3.14159);
}

TEST(Rotation, RotatesAboutItsCentre)
{
    // A quarter turn takes (2, 2), one unit right of the centre, to one unit above it, (1, 3); the
    // centre itself stays put.
    TRotation r {1.0, 2.0, std::acos(-1.0) / 2};  // a quarter turn counter-clockwise about (1, 2)
    EXPECT_NEAR(r.RotatedX(2, 2), 1.0, 1e-15);
    EXPECT_NEAR(r.RotatedY(2, 2), 3.0, 1e-15);
    EXPECT_NEAR(r.RotatedX(1, 2), 1.0, 1e-15);
    EXPECT_NEAR(r.RotatedY(1, 2), 2.0, 1e-15);
}
