#include "calcsvc/StandInStatics.h"

#include <algorithm>
#include <cmath>

#include "model/records/FoundationBlock.h"
#include "model/records/PileGroup.h"

namespace {

constexpr double kSteel = 280000.0;     // design strength of the bars, kPa
constexpr double kConcrete = 1390.0;    // design tensile strength of the concrete, kPa
constexpr double kMinRatio = 0.0015;    // minimum reinforcement ratio

}  // namespace

std::vector<double> StandInPileForces(const TPileGroup& piles, double Nz, double Mx, double My)
{
    const int n = piles.GetCount();
    std::vector<double> forces;
    if (n < 1)
        return forces;
    double sx = 0, sy = 0;
    for (int i = 0; i < n; ++i) {
        const CCoord c = piles.GetCoord(i);
        sx += c.x * c.x;
        sy += c.y * c.y;
    }
    for (int i = 0; i < n; ++i) {
        const CCoord c = piles.GetCoord(i);
        double N = Nz / n;
        if (sy > 0)
            N += Mx * c.y / sy;
        if (sx > 0)
            N += My * c.x / sx;
        forces.push_back(N);
    }
    return forces;
}

CResult StandInCapResult(const TFoundationBlock& cap, const TPileGroup& piles, const TCapLoads& loads)
{
    const std::vector<double> N = StandInPileForces(piles, loads.Nz, loads.Mx, loads.My);
    const int n = static_cast<int>(N.size());
    const double h = std::max(std::fabs(cap.m_dSize[0]), 0.1);
    const double h0 = std::max(h - 0.1, 0.05);
    const double width = std::max(std::fabs(cap.m_dSize[1]), 0.1);   // across
    const double length = std::max(std::fabs(cap.m_dSize[2]), 0.1);  // along

    CResult r;
    // One shear section on each side in each direction.
    r.ints = {1, 0, 2, 1, 1, 1, 1, n};
    r.doubles.assign(static_cast<size_t>(n) + 48, 0.0);
    std::vector<double>& d = r.doubles;
    for (int i = 0; i < n; ++i)
        d[static_cast<size_t>(i)] = N[static_cast<size_t>(i)];

    // Moments at the column faces from the piles beyond them, on each side in each direction.
    double moment[4] = {0, 0, 0, 0};  // along left, along right, across left, across right
    double shear[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        const CCoord c = piles.GetCoord(i);
        const double force = std::max(N[static_cast<size_t>(i)], 0.0);
        const double ay = std::fabs(c.y) - loads.columnAlong / 2;
        const double ax = std::fabs(c.x) - loads.columnAcross / 2;
        if (ay > 0) {
            moment[c.y < 0 ? 0 : 1] += force * ay;
            shear[c.y < 0 ? 0 : 1] += force;
        }
        if (ax > 0) {
            moment[c.x < 0 ? 2 : 3] += force * ax;
            shear[c.x < 0 ? 2 : 3] += force;
        }
    }
    auto area = [&](double Md) { return Md / (0.9 * h0 * kSteel); };
    const double base = static_cast<double>(n);
    d[static_cast<size_t>(n) + 0] = area(std::max(moment[0], moment[1]));
    d[static_cast<size_t>(n) + 1] = kMinRatio * width * h0;
    d[static_cast<size_t>(n) + 2] = area(std::max(moment[2], moment[3]));
    d[static_cast<size_t>(n) + 3] = kMinRatio * length * h0;
    for (int c = 0; c < 4; ++c) {
        const double Md = moment[c];
        const double Dd = Md / h0;
        const double Td = Md / (0.9 * h0);
        double* v = &d[static_cast<size_t>(base + 4 + 7 * c)];
        v[0] = Md;
        v[1] = area(Md);
        v[2] = Dd;
        v[3] = 2.0 * Dd + 1000.0;
        v[4] = Td / kSteel;
        v[5] = Td;
        v[6] = 1.5 * Td + 1000.0;
    }
    // Punching: the column downwards, a corner pile and the edge piles upwards.
    const double um = 2 * (loads.columnAcross + loads.columnAlong) + 4 * h0;
    const double maxPile = n > 0 ? *std::max_element(N.begin(), N.end()) : 0.0;
    const double pairs[8] = {loads.Nz, 0.7 * kConcrete * um * h0, maxPile, 0.7 * kConcrete * 2 * h0 * h0 * 4,
        maxPile, 0.7 * kConcrete * 3 * h0 * h0 * 3, maxPile, 0.7 * kConcrete * 3 * h0 * h0 * 3};
    for (int k = 0; k < 8; ++k)
        d[static_cast<size_t>(n + 32 + k)] = pairs[k];
    // Shear sections in the order along left, along right, across left, across right.
    const double capacity[4] = {0.5 * kConcrete * width * h0, 0.5 * kConcrete * width * h0,
        0.5 * kConcrete * length * h0, 0.5 * kConcrete * length * h0};
    for (int k = 0; k < 4; ++k) {
        d[static_cast<size_t>(n + 40 + 2 * k)] = shear[k];
        d[static_cast<size_t>(n + 41 + 2 * k)] = capacity[k];
    }
    return r;
}

TTForce<> StandInForce(double N, double Mx, double Qx, double My, double Qy)
{
    TTForce<> f;
    f[0] = N;
    f[1] = Mx;
    f[2] = Qx;
    f[3] = My;
    f[4] = Qy;
    return f;
}

TTForce<> StandInScaled(const TTForce<>& f, double k)
{
    TTForce<> g = f;
    for (double& v : g.m_Value)
        v *= k;
    return g;
}

TTForce<> StandInSum(const TTForce<>& a, const TTForce<>& b)
{
    TTForce<> g = a;
    for (size_t i = 0; i < g.size() && i < b.size(); ++i)
        g[i] += b[i];
    return g;
}

void StandInFactors(int g, int j, double& permanent, double& variable)
{
    static const double kPermanent[5] = {1.2, 1.0, 1.0, 1.0, 1.0};
    static const double kVariable[5] = {1.4, 0.7, 0.4, 1.0, 1.0};
    permanent = kPermanent[g];
    variable = kVariable[g] * (1.0 - 0.04 * j);
}

void StandInPileRecords(CGeneralAPData& support, double N1, double M1, double braking, double Hf, double& pileMax,
    double& pileMin)
{
    // Pile-top forces of each combination row: 30 rows (6 rows of 5 kinds).
    const int piles = std::max(support.m_PileGroup.GetCount(), 0);
    support.m_Table2.clear();
    std::vector<double> rowMax, rowMin;
    for (int r = 0; r < 30; ++r) {
        const double k = 1.0 - 0.01 * r;
        std::vector<double> row = StandInPileForces(support.m_PileGroup, k * N1, k * M1, 0.0);
        row.resize(static_cast<size_t>(piles), 0.0);
        rowMax.push_back(row.empty() ? 0.0 : *std::max_element(row.begin(), row.end()));
        rowMin.push_back(row.empty() ? 0.0 : *std::min_element(row.begin(), row.end()));
        support.m_Table2.push_back(row);
    }

    std::vector<double>& R1 = support.m_Results[1].doubles;
    R1.assign(120, 0.0);
    for (int q = 0; q < 6; ++q) {
        R1[static_cast<size_t>(q)] = rowMax[static_cast<size_t>(5 * q)];
        R1[static_cast<size_t>(12 + q)] = rowMin[static_cast<size_t>(5 * q)];
        R1[static_cast<size_t>(96 + q)] = rowMax[static_cast<size_t>(5 * q + 4)];
        R1[static_cast<size_t>(108 + q)] = rowMin[static_cast<size_t>(5 * q + 4)];
    }
    for (int r = 0; r < 96; ++r)
        if (R1[static_cast<size_t>(r)] == 0.0)
            R1[static_cast<size_t>(r)] = rowMax[static_cast<size_t>(r % 30)] * (r % 32 < 16 ? 1.0 : 0.8);
    pileMax = *std::max_element(rowMax.begin(), rowMax.end());
    pileMin = *std::min_element(rowMin.begin(), rowMin.end());
    std::vector<double>& R2 = support.m_Results[2].doubles;
    for (int i = 0; i < 6; ++i) {
        R2.push_back(pileMax * (1.0 - 0.1 * i));
        R2.push_back(pileMin * (1.0 - 0.1 * i));
    }
    // Pile section forces N and M (and N and Q) per combination row.
    const double pileMoment = piles > 0 ? braking * Hf / piles : 0.0;
    for (int rec : {3, 4}) {
        std::vector<double>& P = support.m_Results[static_cast<size_t>(rec)].doubles;
        for (int i = 0; i < 192; ++i) {
            // The 2004 series reads N and M in blocks of 12, the Algerian rules in blocks of 16.
            const bool force = support.m_ProjectInfo.m_nCodeIndex == 1 ? (i % 32) < 16 : (i % 24) < 12;
            const double k = 1.0 - 0.002 * i;
            P.push_back(force ? k * pileMax : (rec == 3 ? k * pileMoment : k * braking / std::max(piles, 1)));
        }
    }
}

CResult StandInPackedCaps(const TFoundationBlock& block, const TPileGroup& piles, double N1, double M1,
    double blockWeight, double columnAcross, double columnAlong)
{
    CResult packed;
    if (!block.IsPileCap()) {
        packed.ints = {-2, 0, 0};
        return packed;
    }
    TCapLoads capLoads;
    capLoads.columnAcross = columnAcross;
    capLoads.columnAlong = columnAlong;
    std::vector<CResult> caps;
    for (int b = 0; b < 6; ++b) {
        capLoads.Nz = N1 * (1.0 - 0.02 * b) + blockWeight;
        capLoads.Mx = M1 * (1.0 - 0.02 * b);
        caps.push_back(StandInCapResult(block, piles, capLoads));
    }
    const int nd = static_cast<int>(caps[0].doubles.size());
    const int ni = static_cast<int>(caps[0].ints.size());
    packed.ints = {6, nd, ni};
    for (const CResult& c : caps) {
        packed.ints.insert(packed.ints.end(), c.ints.begin(), c.ints.end());
        packed.doubles.insert(packed.doubles.end(), c.doubles.begin(), c.doubles.end());
    }
    return packed;
}
