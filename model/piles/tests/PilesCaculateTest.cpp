#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "model/piles/PilesCaculate.h"
#include "model/util/Numeric.h"

namespace {

// A group of bored round piles of diameter d in a regular layout.
TPileGroup Regular(double d, double nx, double ny, double sx, double sy, double length, double scour = 0.0)
{
    TPileGroup g;
    g.Set(TPileGroup::Bored, TPileGroup::Regular, d, nx, ny, sx, sy, length, 0.0, scour);
    return g;
}

TPileGroup Irregular(double d, double nx, double ny, const std::vector<CCoord>& positions, double length)
{
    TPileGroup g;
    g.Set(TPileGroup::Bored, TPileGroup::Regular, d, nx, ny, 3.0, 3.0, length, 0.0, 0.0);
    g.m_nArrangement = TPileGroup::Irregular;
    g.SetCount(static_cast<int>(positions.size()));
    for (size_t i = 0; i < positions.size(); ++i)
        g.SetCoord(static_cast<int>(i), positions[i]);
    return g;
}

CPilesCaculate Analysis(const TPileGroup& g, double mSide = 20000.0)
{
    CSoil soil;
    soil.SetPileSoil(20.0, 35.0, 45.0, mSide, mSide);
    CPilesCaculate a;
    a.SetData(g, soil);
    return a;
}

TEST(PilesCalculatedWidth, ModesCountsAndWidths)
{
    struct Case {
        const char* name;
        TPileGroup group;
        int direction;
        int mode;
        double b1;
    };
    const double k2 = 0.6 + 0.4 * 1.3 / 3.96;  // two rows at 2.5 m, d = 1.2, L = 30
    const double k10 = 0.6 + 0.4 * 1.5 / 3.6;  // two rows at 2.5 m, d = 1.0, L = 30
    const Case cases[] = {
        {"single pile", Regular(1.2, 1, 1, 3, 3, 30), 1, 0, 0.9 * 2.2},
        {"one row across, d 1.2", Regular(1.2, 3, 1, 3, 3, 30), 1, 1, 1.98},
        {"one row across, d 0.8", Regular(0.8, 3, 1, 3, 3, 30), 1, 1, 1.53},
        {"two rows along", Regular(1.2, 1, 2, 3, 2.5, 30), 1, 2, 0.9 * k2 * 2.2},
        {"two rows seen across", Regular(1.2, 1, 2, 3, 2.5, 30), 0, 1, 1.98},
        // Five piles per row at 1.1 m: the rows share the group width across the load plus 1 m.
        {"width limit", Regular(1.0, 5, 2, 1.1, 2.5, 30), 1, 2, (4 * 1.1 + 1.0 + 1.0) / 5},
        {"wide spacing", Regular(1.0, 5, 2, 3.0, 2.5, 30), 1, 2, 0.9 * k10 * 2.0},
        {"no piles", Regular(1.2, 0, 2, 3, 3, 30), 1, -1, -1.0},
        {"unsymmetric", Irregular(1.2, 1, 2, {{0, -1}, {0, 2}}, 30), 1, 3, -99},
    };
    for (const Case& c : cases) {
        CPilesCaculate a = Analysis(c.group);
        const double b1 = a.GetCalculatedWidth(c.direction);
        EXPECT_EQ(a.GetGroupMode(), c.mode) << c.name;
        if (c.b1 != -99)
            EXPECT_NEAR(b1, c.b1, 1e-12) << c.name;
    }
    EXPECT_NEAR(k2, 0.7313, 5e-5);
}

TEST(PilesCalculatedWidth, QuincunxRowsCountHalfSpacing)
{
    TPileGroup g;
    g.Set(TPileGroup::Bored, TPileGroup::InnerQuincunx, 1.0, 3, 3, 2.0, 2.0, 30, 0, 0);
    ASSERT_EQ(g.m_nArrangement, TPileGroup::InnerQuincunx);
    CPilesCaculate a = Analysis(g);
    // Along the bridge: 3 rows at 2 m, 5 piles across at 1 m (k by three rows: b2 = 0.5).
    const double h1 = 6.0, k = 0.5 + 0.5 * 1.0 / (0.6 * h1);
    const double b1 = std::min(0.9 * k * 2.0, (4 * 1.0 + 1.0 + 1.0) / 5);
    EXPECT_NEAR(a.GetCalculatedWidth(1), b1, 1e-12);
    EXPECT_EQ(a.GetGroupMode(), 2);
}

TEST(PilesConstants, TipTypeAxialFactorAndSpacing)
{
    TPileGroup g = Regular(1.2, 3, 2, 3.25, 4.0, 20.0, 2.0);
    for (int type : {0, 1, 2}) {
        g.m_nPileType = type;
        CPilesCaculate a = Analysis(g);
        EXPECT_EQ(a.GetEffectivePileType(), type);
        EXPECT_NEAR(a.GetAxialForceFactor(18.0), type == 2 ? 1.0 : 0.0, 1e-12) << type;
        EXPECT_NEAR(a.GetAxialForceFactor(9.0), type == 0 ? 0.75 : type == 1 ? 0.5 : 1.0, 1e-12) << type;
        EXPECT_DOUBLE_EQ(a.GetMinPileSpacing(), 3.25);
    }
    g.m_nPileType = 1;
    g.m_dEmbedment = 3.0;  // a bored pile socketed in rock
    EXPECT_EQ(Analysis(g).GetEffectivePileType(), 2);

    // The sweep finds the same closest pair as comparing every pair.
    std::vector<CCoord> pts;
    for (int i = 0; i < 40; ++i)
        pts.emplace_back(std::fmod(i * 7.31, 13.0) - 6.0, std::fmod(i * 3.17, 9.0) - 4.5);
    double best = 1e300;
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            best = std::min(best, std::hypot(pts[i].x - pts[j].x, pts[i].y - pts[j].y));
    EXPECT_DOUBLE_EQ(Analysis(Irregular(1.0, 5, 8, pts, 30)).GetMinPileSpacing(), best);
    EXPECT_EQ(Analysis(Regular(1.2, 1, 1, 3, 3, 30)).GetMinPileSpacing(), 0.0);
}

// Head flexibilities of a pile as the analysis reports alpha and EI.
void Flexibility(const CResult& r, double h, TMCoefficients& delta)
{
    const double alpha = r.doubles[7], EI = r.doubles[8];
    TMCoefficients A, B, C, D;
    GetInfluenceCoefficients(std::min(alpha * h, 4.0), A, B, C, D);
    GetHeadFlexibility(delta, 1, alpha, EI, A, B, C, D, 0.0);
}

TEST(PilesAnalysis, SinglePileUnderHorizontalForce)
{
    const TPileGroup g = Regular(1.2, 1, 1, 3, 3, 30.0);
    CPilesCaculate a = Analysis(g);
    const double H = 100.0;
    const CResult r1 = a.CalculateDirection(0.0, 0.0, H, 1);
    ASSERT_EQ(r1.ints, (std::vector<int32_t> {0, 1, 4, 1}));
    ASSERT_EQ(r1.doubles.size(), 104u);
    // alpha = (m b1 / EI)^(1/5) with b1 = 1.98.
    EXPECT_NEAR(r1.doubles[13], 1.98, 1e-12);
    EXPECT_NEAR(r1.doubles[7], std::pow(20000.0 * 1.98 / r1.doubles[8], 0.2), 1e-12);
    EXPECT_NEAR(r1.doubles[9], CircleArea(0.6), 1e-15);
    EXPECT_NEAR(r1.doubles[10], CircleInertia(0.6), 1e-15);
    TMCoefficients d;
    Flexibility(r1, 30.0, d);
    // Without a free length the pile top moves as the scour line: a = x0 = H dHH, beta = -phi0 = H dMH.
    EXPECT_NEAR(r1.doubles[14], H * d[1], 1e-15);
    EXPECT_NEAR(r1.doubles[15], -H * d[2], 1e-15);
    EXPECT_NEAR(r1.doubles[0], RoundToDecimals(H * d[1], 10), 1e-15);
    EXPECT_NEAR(r1.doubles[2], RoundToDecimals(H * d[2], 10), 1e-15);
    EXPECT_EQ(r1.doubles[6], 100.0);
    EXPECT_NEAR(r1.doubles[99], 0.7 * 4.0 / r1.doubles[7], 1e-12);  // a long pile: 0.7 (l0 + 4 / alpha)

    const CResult r = a.Calculate(0.0, 0.0, H, 0.0, 0.0, -1.0);
    ASSERT_EQ(r.ints, (std::vector<int32_t> {1, 1, 0, 0, 0, 0, 0}));
    ASSERT_EQ(r.doubles.size(), 204u);
    EXPECT_EQ(r.doubles[1], r1.doubles[0]);
    EXPECT_EQ(r.doubles[6], r1.doubles[14]);
    EXPECT_EQ(r.doubles[7], r1.doubles[15]);
    EXPECT_EQ(r.doubles[26], 0.0);  // nothing across
    EXPECT_EQ(r.doubles[40], r1.doubles[7]);
    for (int i = 50; i < 90; ++i)
        EXPECT_EQ(r.doubles[i], 0.0) << i;
}

TEST(PilesAnalysis, DisplacementBeyondTheOldRoundingRange)
{
    // A cap movement of more than 0.2147483647 m rounds to 10 decimals without overflowing.
    CPilesCaculate a = Analysis(Regular(0.8, 1, 1, 3, 3, 30.0));
    const double H = 20000.0;
    const CResult r1 = a.CalculateDirection(0.0, 0.0, H, 1);
    TMCoefficients d;
    Flexibility(r1, 30.0, d);
    ASSERT_GT(H * d[1], 0.3);
    EXPECT_NEAR(r1.doubles[0], H * d[1], 1e-10);
    EXPECT_NEAR(r1.doubles[2], H * d[2], 1e-10);
    const CResult r = a.Calculate(0.0, 0.0, -H, 0.0, 0.0, -1.0);
    EXPECT_NEAR(r.doubles[1], -H * d[1], 1e-10);
}

TEST(PilesAnalysis, SymmetricTwoByTwoGroupUnderVerticalForce)
{
    const double N = 8000.0, l0 = 2.0, L = 25.0, D = 1.2;
    CPilesCaculate a = Analysis(Regular(D, 2, 2, 3.0, 3.0, L, l0));
    const CResult r = a.Calculate(N, 0.0, 0.0, 0.0, 0.0, -1.0);
    ASSERT_EQ(r.ints[0], 1);
    ASSERT_EQ(r.ints[1], 4);
    ASSERT_EQ(r.doubles.size(), 216u);
    // rho1 by hand: bored pile xi = 0.5, D0 = D + 2 h tan(phi / 4) limited to the spacing.
    const double h = L - l0, E = r.doubles[41] / r.doubles[43];
    const double D0 = std::min(D + 2 * h * std::tan(35.0 / 4 * M_PI / 180), 3.0);
    const double rho1 = 1.0 / ((l0 + 0.5 * h) / (E * CircleArea(D / 2)) + 1.0 / (20000.0 * h * CircleArea(D0 / 2)));
    EXPECT_EQ(r.doubles[1], 0.0);  // a
    EXPECT_EQ(r.doubles[3], 0.0);  // beta
    EXPECT_NEAR(r.doubles[2], 2 * RoundToDecimals(N / (4 * rho1), 10), 1e-10);  // b of both directions
    const double g = r.doubles[45] * l0;
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(r.doubles[202 + 4 * j], N / 4, 1e-6) << j;
        EXPECT_NEAR(r.doubles[203 + 4 * j], N / 4 + g, 1e-6) << j;
    }
    EXPECT_NEAR(r.doubles[0], N / 4, 1e-6);
    EXPECT_NEAR(r.doubles[20], N / 4, 1e-6);
    EXPECT_NEAR(r.doubles[10], N / 4 + g, 1e-6);
    EXPECT_EQ(r.doubles[200], -1.5);
    EXPECT_EQ(r.doubles[201], -1.5);
}

TEST(PilesAnalysis, UnsymmetricGroupKeepsTheCapInEquilibrium)
{
    // Three piles whose lever arms along the bridge do not sum to 0: b and beta are coupled.
    const TPileGroup g = Irregular(1.2, 1, 3, {{0, -3}, {0, 0}, {0, 4}}, 30.0);
    CPilesCaculate a = Analysis(g);
    const double N = 9000, M = 2500, H = 600;
    const CResult r = a.CalculateDirection(N, M, H, 1);
    ASSERT_EQ(r.ints[0], 3);
    ASSERT_EQ(r.ints[1], 3);
    double sumP = 0, sumPc = 0;
    for (int k = 0; k < 3; ++k) {
        sumP += r.doubles[102 + 4 * k];
        sumPc += r.doubles[102 + 4 * k] * r.doubles[101 + 4 * k];
    }
    const double Mi = r.doubles[23], Hi = r.doubles[26];
    EXPECT_NEAR(sumP, N, 1e-6);
    EXPECT_NEAR(3 * Hi, H, 1e-6);
    EXPECT_NEAR(sumPc + 3 * Mi, M, 1e-6);
    EXPECT_NE(r.doubles[1], 0.0);
    EXPECT_GT(r.doubles[4], r.doubles[5]);
}

TEST(PilesAnalysis, FailuresGiveANegativeStatus)
{
    // Soil without lateral resistance leaves the cap system without a solution.
    CPilesCaculate soft = Analysis(Irregular(1.2, 1, 3, {{0, -3}, {0, 0}, {0, 4}}, 30.0), 0.0);
    EXPECT_LT(soft.CalculateDirection(1000, 100, 100, 1).ints[0], 0);
    const CResult r = soft.Calculate(1000, 100, 100, 0, 0, 0.1);
    EXPECT_EQ(r.ints[0], -1);
    ASSERT_EQ(r.doubles.size(), 200u);
    for (double v : r.doubles)
        EXPECT_EQ(v, 0.0);

    // A group without piles.
    const CResult none = Analysis(Regular(1.2, 0, 2, 3, 3, 30)).Calculate(1000, 0, 100, 0, 0, -1);
    EXPECT_EQ(none.ints[0], -1);
    EXPECT_EQ(none.doubles.size(), 200u);
}

TEST(PilesAnalysis, RowLoadsGoOnlyToPilesThatExist)
{
    // Five piles across are declared, two are placed: the row shares the load by five, and only the
    // two piles get a load.
    CPilesCaculate a = Analysis(Irregular(1.2, 5, 1, {{-2, 0}, {2, 0}}, 30.0));
    const CResult r = a.CalculateDirection(1000, 0, 100, 1);
    ASSERT_EQ(r.ints[0], 1);
    ASSERT_EQ(r.doubles.size(), 108u);
    EXPECT_EQ(r.doubles[102], 200.0);
    EXPECT_EQ(r.doubles[106], 200.0);
    EXPECT_EQ(r.doubles[6], 20.0);
}

TEST(PilesAnalysis, ForcesAlongThePile)
{
    const double l0 = 2.0;
    CPilesCaculate a = Analysis(Regular(1.2, 2, 2, 3.0, 3.0, 25.0, l0));
    const CResult r = a.Calculate(4000.0, 800.0, 400.0, 0.0, 0.0, 0.005);  // raised to 0.01
    ASSERT_EQ(r.ints[0], 1);
    const int n = r.ints[1];
    const int g1 = r.ints[2], g2 = r.ints[3], m = r.ints[4];
    const double alpha = r.doubles[40];
    const int w = static_cast<int>(l0 / 0.01);
    EXPECT_EQ(g1, w + static_cast<int>(std::min(alpha * 23.0, 4.0) / (alpha * 0.01)));
    EXPECT_EQ(m, std::min(g1, g2));
    ASSERT_EQ(r.doubles.size(), 200u + 4 * n + 5u * (g1 + g2 + m));
    const double* p1 = r.doubles.data() + 200 + 4 * n;
    // The first point lies at the pile top; the first point below the scour line carries M0 and H0.
    EXPECT_NEAR(p1[0], -l0, 1e-12);
    EXPECT_NEAR(p1[1], r.doubles[4], 1e-12);
    EXPECT_NEAR(p1[4], r.doubles[5], 1e-12);
    EXPECT_NEAR(p1[5 * w], 0.0, 1e-12);
    EXPECT_NEAR(p1[5 * w + 1], r.doubles[8], 1e-9);
    EXPECT_NEAR(p1[5 * w + 4], r.doubles[9], 1e-9);
    EXPECT_NEAR(p1[5 * w + 2], r.doubles[6], 1e-15);
    // The largest moment of the direction and where it lies.
    EXPECT_GT(std::fabs(r.doubles[50]), 0.0);
    EXPECT_EQ(r.doubles[70], r.doubles[130]);
    EXPECT_NEAR(r.doubles[72], r.doubles[81] + l0, 1e-12);
    EXPECT_EQ(r.doubles[75], r.doubles[70]);  // moment factor 1

    // A step longer than the pile gives no depth points and no depth values.
    const CResult coarse = a.Calculate(4000.0, 800.0, 400.0, 0.0, 0.0, 100.0);
    EXPECT_EQ(coarse.ints[0], 1);
    EXPECT_EQ(coarse.ints[2], 0);
    EXPECT_EQ(coarse.ints[4], 0);
    EXPECT_EQ(coarse.doubles[70], 0.0);
    EXPECT_EQ(coarse.doubles.size(), 200u + 4 * n);
}

TEST(PilesAnalysis, ReservedOperationsAnswerOne)
{
    CPilesCaculate a;
    const CResult r = a.CalculateDirectionReserved(1, 2, 3, 1);
    EXPECT_EQ(r.ints, std::vector<int32_t> {1});
    EXPECT_TRUE(r.doubles.empty());
    EXPECT_EQ(a.CalculateReserved(1, 2, 3, 4, 5, 6, 7, 8, 9).ints, std::vector<int32_t> {1});
    EXPECT_EQ(a.GetStiffnessDivisor(), 1.0);
}

}  // namespace
