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

void StandInComboFactors(int kind, int row, double& permanent, double& variable)
{
    static const double kPermanent[5] = {1.2, 1.0, 1.0, 1.0, 1.0};
    static const double kVariable[5] = {1.4, 0.7, 0.4, 1.0, 1.0};
    const int g = kind < 0 || kind > 4 ? 0 : kind;
    permanent = kPermanent[g];
    variable = kVariable[g] * (1.0 - 0.01 * (row % 27));
}
