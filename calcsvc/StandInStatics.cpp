#include "calcsvc/StandInStatics.h"

#include <algorithm>
#include <cmath>

#include "model/GeneralAPData.h"
#include "model/codes/CodeContent.h"
#include "model/records/FoundationBlock.h"
#include "model/records/PileGroup.h"
#include "model/sections/ParametricSection.h"
#include "platform/Archive.h"

namespace {

constexpr double kSteel = 280000.0;     // design strength of the bars, kPa
constexpr double kConcrete = 1390.0;    // design tensile strength of the concrete, kPa
constexpr double kMinRatio = 0.0015;    // minimum reinforcement ratio

// Sizes at0/at1 and each section's envelope and force table; ids that FillStandInLoadTables never
// assigns keep a default TTForce<>.
constexpr int kLoadCaseIds = 23;
constexpr int kComboRows = 16;
constexpr int kComboGroups = 5;

}  // namespace

// Each pile gets Nz/n plus Mx·y/Σy² plus My·x/Σx², with the raw coordinates as lever arms. For
// example, four piles at (±1, ±1) with Nz = 400 and Mx = 200 give Σy² = 4, so the piles at y = 1
// take 150 and those at y = -1 take 50. An empty group gives an empty vector.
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
        // When every pile lies on y = 0, Σy² is zero and Mx is dropped instead of being divided by
        // zero; the same applies to x below.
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
    // Absolute sizes with floors keep h0 at 0.05 or more, so area() and the Md/h0 terms never
    // divide by zero.
    const double h = std::max(std::fabs(cap.m_dSize[0]), 0.1);
    const double h0 = std::max(h - 0.1, 0.05);
    const double width = std::max(std::fabs(cap.m_dSize[1]), 0.1);   // across
    const double length = std::max(std::fabs(cap.m_dSize[2]), 0.1);  // along

    CResult r;
    // One shear section on each side in each direction.
    r.ints = {1, 0, 2, 1, 1, 1, 1, n};
    // Doubles layout: [0, n) pile forces; n to n+3 required and minimum steel for each direction;
    // n+4 to n+31 four cases of 7 values; n+32 to n+39 punching pairs; n+40 to n+47 shear pairs.
    r.doubles.assign(static_cast<size_t>(n) + 48, 0.0);
    std::vector<double>& d = r.doubles;
    for (int i = 0; i < n; ++i)
        d[static_cast<size_t>(i)] = N[static_cast<size_t>(i)];

    // Moments at the column faces from the piles beyond them, on each side in each direction.
    double moment[4] = {0, 0, 0, 0};  // along left, along right, across left, across right
    double shear[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        const CCoord c = piles.GetCoord(i);
        // Piles in tension are clamped to zero so that uplift never reduces a face moment or a
        // shear.
        const double force = std::max(N[static_cast<size_t>(i)], 0.0);
        // The lever arm is measured from the column face. With columnAlong = 1 and a pile at y =
        // 1.5, ay = 1.0. A pile inside the column footprint (ay <= 0) adds nothing.
        const double ay = std::fabs(c.y) - loads.columnAlong / 2;
        const double ax = std::fabs(c.x) - loads.columnAcross / 2;
        if (ay > 0) {
            // The sign of the coordinate picks the side: a negative coordinate goes to the left
            // slot.
            moment[c.y < 0 ? 0 : 1] += force * ay;
            shear[c.y < 0 ? 0 : 1] += force;
        }
        if (ax > 0) {
            moment[c.x < 0 ? 2 : 3] += force * ax;
            shear[c.x < 0 ? 2 : 3] += force;
        }
    }
    // Steel area for a lever arm of 0.9·h0. With Md = 1000 and h0 = 1.4, this is 1000 / 352800,
    // about 0.00283 m².
    auto area = [&](double Md) { return Md / (0.9 * h0 * kSteel); };
    const double base = static_cast<double>(n);
    d[static_cast<size_t>(n) + 0] = area(std::max(moment[0], moment[1]));
    // The minimum steel is kMinRatio of the width × h0 section. With width 5 and h0 1.4, that
    // gives 0.0105 m².
    d[static_cast<size_t>(n) + 1] = kMinRatio * width * h0;
    d[static_cast<size_t>(n) + 2] = area(std::max(moment[2], moment[3]));
    d[static_cast<size_t>(n) + 3] = kMinRatio * length * h0;
    for (int c = 0; c < 4; ++c) {
        const double Md = moment[c];
        const double Dd = Md / h0;
        const double Td = Md / (0.9 * h0);
        // Case c starts at n + 4 + 7c, so the four cases fill n+4 to n+31 without overlap.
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
    // The three pile punching checks all use the largest pile force as demand; with no piles that
    // demand is 0.
    const double maxPile = n > 0 ? *std::max_element(N.begin(), N.end()) : 0.0;
    // Entries alternate demand and capacity: the column's Nz, then the corner pile, then the two
    // edge-pile cases.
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

CResult StandInPackedCaps(const std::vector<CResult>& caps)
{
    CResult r;
    // The per-cap sizes come from the first cap only, so every cap must share its layout for a
    // reader to split the flat arrays. An empty list gives ints {0, 0, 0}.
    const int nd = caps.empty() ? 0 : static_cast<int>(caps[0].doubles.size());
    const int ni = caps.empty() ? 0 : static_cast<int>(caps[0].ints.size());
    r.ints = {static_cast<int32_t>(caps.size()), nd, ni};
    for (const CResult& c : caps) {
        r.ints.insert(r.ints.end(), c.ints.begin(), c.ints.end());
        r.doubles.insert(r.doubles.end(), c.doubles.begin(), c.doubles.end());
    }
    return r;
}

bool FillStandInLoadTables(CGeneralAPData& pier, const TStandInPierLoads& loads, std::string& error)
{
    const std::vector<double>& R = pier.m_Superstructure.m_Reactions;
    // When this check fails, nothing in pier has been touched yet.
    if (R.size() < 13) {
        error = "上部荷载数组不足13个值";
        return false;
    }
    // The second bearing row is used only when its flag is set and 26 values exist. Its values sit
    // 13 places after their first-row partners (R[13] pairs with R[0]).
    const bool twoRows = pier.m_Superstructure.m_nTwoRows != 0 && R.size() >= 26;
    const double dead = R[0] + (twoRows ? R[13] : 0.0);
    const double live = R[4] + (twoRows ? R[17] : 0.0);
    const double liveMin = R[5] + (twoRows ? R[18] : 0.0);
    const double settlement = R[2];
    const double eccentricity = twoRows ? R[12] - R[25] : R[12];
    const double braking = pier.m_Superstructure.m_dBrakingForce;
    const double count = loads.count, H = loads.height, Hf = loads.foundationHeight;

    // Single load cases (ids of the load-case list) at the column base (per column, section 0) and
    // at the foundation top (section 1). The last three ids (seismic) stay zero.
    const std::vector<double>& horizontal = pier.m_Superstructure.m_HorizontalForces;
    const double temperature = horizontal.size() > 2 ? horizontal[2] : 0.0;
    // Each member's share: N/count, moment (N·e + Q·h)/count, shear Q/count. Dead load 2000 with e
    // = 0.1 and count 2 gives N = 1000 and M = 100. Braking Q = 100 at H = 8 gives M = 400 and Q =
    // 50.
    auto at = [&](double N, double Q, double h) {
        return StandInForce(N / count, (N * eccentricity + Q * h) / count, Q / count, 0, 0);
    };
    std::vector<TTForce<>> at0(kLoadCaseIds), at1(kLoadCaseIds);
    at0[0] = at(dead, 0, H);
    at0[1] = at(R[1] + (twoRows ? R[14] : 0.0), 0, H);
    // Self-weight acts through the axis, so it has no moment.
    at0[2] = StandInForce(loads.bodyWeight / count, 0, 0, 0, 0);
    at0[3] = at(settlement, 0, H);
    at0[4] = at(R[3] + (twoRows ? R[16] : 0.0), 0, H);
    at0[5] = at(live, 0, H);
    at0[6] = at(liveMin, 0, H);
    at0[7] = at(R[10] + (twoRows ? R[23] : 0.0), 0, H);
    at0[13] = at(0, temperature, H);
    at0[14] = at(0, braking, H);
    for (int i = 0; i < kLoadCaseIds; ++i) {
        // Section 1 carries the whole pier (× count), and each horizontal force gains a further
        // lever arm of Hf − H. A shear of 50 per member with count 2 and Hf − H = 2 adds 200 to
        // the moment.
        at1[i] = StandInScaled(at0[i], count);
        at1[i][1] += at1[i][2] * (Hf - H);  // the horizontal forces' lever arm grows by the block
    }
    // The block weight goes only into the self-weight case, and only at the foundation top.
    at1[2][0] += loads.blockWeight;

    pier.m_nLoadCases = {0, 1, 2, 3, 4, 5, 6, 7, 14, 13, 20, 21, 22};
    pier.m_EnvelopeTable.assign(2, {});
    pier.m_ForceTable.assign(2, {});
    for (int k = 0; k < 2; ++k) {
        const std::vector<TTForce<>>& f = k == 0 ? at0 : at1;
        for (int i = 0; i < kLoadCaseIds; ++i) {
            TTMaxMin<> e;
            e.m_Max = f[i];
            // Each envelope minimum equals its maximum, except id 5 (the live load), whose minimum
            // is zero.
            e.m_Min = StandInScaled(f[i], i == 5 ? 0.0 : 1.0);
            pier.m_EnvelopeTable[k].push_back(e);
            pier.m_ForceTable[k].push_back(f[i]);
        }
    }

    // Combinations: permanent (dead load, self-weight, settlement) and variable (vehicles, braking).
    TTForce<> permanent[2], variable[2], variableMin[2];
    for (int k = 0; k < 2; ++k) {
        const std::vector<TTForce<>>& f = k == 0 ? at0 : at1;
        // Permanent is dead load + self-weight + settlement. Variable is the live maximum plus
        // braking; its smaller counterpart uses the live minimum plus braking.
        permanent[k] = StandInSum(StandInSum(f[0], f[2]), f[3]);
        variable[k] = StandInSum(f[5], f[14]);
        variableMin[k] = StandInSum(f[6], f[14]);
    }
    pier.m_ComboTable.assign(2, {});
    pier.m_strTexts2.clear();
    // The 16 descriptions alternate between two texts by row parity.
    for (int j = 0; j < kComboRows; ++j)
        pier.m_strTexts2.push_back(j % 2 == 0 ? "1.2恒载 1.4汽车 -1.0温度" : "1.0恒载 1.0汽车 1.0制动力");
    for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < kComboRows; ++j) {
            pier.m_ComboTable[k].push_back(StandInComboRow(permanent[k], variable[k], variableMin[k], j));
        }
    }

    return true;
}

void FillStandInFoundation(CGeneralAPData& pier, const TStandInFoundation& f, double& pileMax, double& pileMin)
{
    // Fills R[1] to R[4] and m_Table2, and returns the pile-top extremes used by the status
    // summary later.
    StandInPileRecords(pier, f.N1, f.M1, f.braking, f.height, pileMax, pileMin);
    // Bar areas (m2) of the piles by a plain ratio of their section.
    const double pileArea = M_PI * pier.m_PileGroup.m_dSize * pier.m_PileGroup.m_dSize / 4;
    for (int i = 0; i < 72; ++i)
        pier.m_Results[6].doubles.push_back(pileArea * (0.004 + 0.0001 * (i % 4)));
    pier.m_Results[8].doubles = {0.2};
    // The pile cap, when the foundation block is one.
    pier.m_Results[9] = StandInPackedCaps(pier.m_Foundation, pier.m_PileGroup, f.N1, f.M1, f.blockWeight,
        f.columnAcross, f.columnAlong);
}

void SetStandInStatus(CGeneralAPData& pier, const char* section0, const char* section1, double pileMax, double pileMin)
{
    // The status is rebuilt from scratch. SetStandInBridgeSummary then reads R[2], so the
    // foundation records must already be filled.
    pier.m_Status = CResult();
    pier.m_Status.ints = {1};
    pier.m_Status.strings = {section0, section1};
    pier.m_Status.doubles.assign(802, 0.0);
    SetStandInBridgeSummary(pier, 788, pileMax, pileMin);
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
    // Every stored component is scaled, including any beyond the five that StandInForce sets.
    for (double& v : g.m_Value)
        v *= k;
    return g;
}

TTForce<> StandInSum(const TTForce<>& a, const TTForce<>& b)
{
    TTForce<> g = a;
    // Adds only over the shorter length; extra components of a are kept as they are.
    for (size_t i = 0; i < g.size() && i < b.size(); ++i)
        g[i] += b[i];
    return g;
}

// g must lie in 0..4, since it indexes the tables directly. The variable factor drops by 4% per
// row: group 0 at row 5 gives 1.4 × 0.8 = 1.12, and row 15, the last used here, gives 0.4 × the
// base factor.
void StandInFactors(int g, int j, double& permanent, double& variable)
{
    static const double kPermanent[kComboGroups] = {1.2, 1.0, 1.0, 1.0, 1.0};
    static const double kVariable[kComboGroups] = {1.4, 0.7, 0.4, 1.0, 1.0};
    permanent = kPermanent[g];
    variable = kVariable[g] * (1.0 - 0.04 * j);
}

TTCombo<> StandInComboRow(const TTForce<>& permanent, const TTForce<>& variable, const TTForce<>& variableMin, int j)
{
    TTCombo<> combo;
    for (int g = 0; g < kComboGroups; ++g) {
        double a = 0, b = 0;
        StandInFactors(g, j, a, b);
        TTMaxMin<> e;
        e.m_Max = StandInSum(StandInScaled(permanent, a), StandInScaled(variable, b));
        // The minimum always takes the permanent loads at factor 1.0, whatever the group.
        e.m_Min = StandInSum(StandInScaled(permanent, 1.0), StandInScaled(variableMin, b));
        combo.m_Items.push_back(e);
    }
    return combo;
}

void StandInPileRecords(CGeneralAPData& support, double N1, double M1, double braking, double Hf, double& pileMax,
    double& pileMin)
{
    // Pile-top forces of each combination row: 30 rows (6 rows of 5 kinds).
    const int piles = std::max(support.m_PileGroup.GetCount(), 0);
    support.m_Table2.clear();
    std::vector<double> rowMax, rowMin;
    for (int r = 0; r < 30; ++r) {
        // Row r scales N1 and M1 by 1 − 0.01r, so row 29 uses 0.71 of them. Only the along moment
        // is applied; My stays zero.
        const double k = 1.0 - 0.01 * r;
        std::vector<double> row = StandInPileForces(support.m_PileGroup, k * N1, k * M1, 0.0);
        row.resize(static_cast<size_t>(piles), 0.0);
        rowMax.push_back(row.empty() ? 0.0 : *std::max_element(row.begin(), row.end()));
        rowMin.push_back(row.empty() ? 0.0 : *std::min_element(row.begin(), row.end()));
        support.m_Table2.push_back(row);
    }

    std::vector<double>& R1 = support.m_Results[1].doubles;
    // Rows 0 and 4 of each group of five supply slots 0–5, 12–17, 96–101 and 108–113. The other
    // slots from 96 upwards stay zero.
    R1.assign(120, 0.0);
    for (int q = 0; q < 6; ++q) {
        R1[static_cast<size_t>(q)] = rowMax[static_cast<size_t>(5 * q)];
        R1[static_cast<size_t>(12 + q)] = rowMin[static_cast<size_t>(5 * q)];
        R1[static_cast<size_t>(96 + q)] = rowMax[static_cast<size_t>(5 * q + 4)];
        R1[static_cast<size_t>(108 + q)] = rowMin[static_cast<size_t>(5 * q + 4)];
    }
    // Any slot below 96 that is still zero, including one set to zero above, takes rowMax[r % 30],
    // scaled by 0.8 where r % 32 ≥ 16. For example, r = 20 gets 0.8·rowMax[20].
    for (int r = 0; r < 96; ++r)
        if (R1[static_cast<size_t>(r)] == 0.0)
            R1[static_cast<size_t>(r)] = rowMax[static_cast<size_t>(r % 30)] * (r % 32 < 16 ? 1.0 : 0.8);
    // The Algerian rules: row q of limit state t is pile-force row 5q + t, taken round; its minimum
    // is at most 0.8 of its largest force, as under the row's smaller variable loads.
    const bool algerian = GetRuleCodeIndex(support.m_ProjectInfo.m_nCodeIndex) == 1;
    const TStandInPileExtremes extremes = [&](int state, int row) {
        // The row index wraps past 29: row 9 of state 0 reads row 45 % 30 = 15. The minimum is
        // capped at 0.8 of the maximum, so max 500 with min 450 gives 400.
        const size_t r = static_cast<size_t>((5 * row + state) % 30);
        return std::make_pair(rowMax[r], std::min(rowMin[r], 0.8 * rowMax[r]));
    };
    // The Algerian columns overwrite the generic fill, and this must happen before the summary
    // below reads R[1].
    if (algerian)
        FillStandInLimitStatePileTops(support, kStandInPierPileTops, extremes);
    pileMax = *std::max_element(rowMax.begin(), rowMax.end());
    pileMin = *std::min_element(rowMin.begin(), rowMin.end());
    std::vector<double>& R2 = support.m_Results[2].doubles;
    for (int i = 0; i < 6; ++i) {
        // Appends six pairs, each 10% smaller than the previous one.
        R2.push_back(pileMax * (1.0 - 0.1 * i));
        R2.push_back(pileMin * (1.0 - 0.1 * i));
    }
    SetStandInPileTopSummary(support, kStandInPierPileTops);
    // Pile section forces N and M (and N and Q) per combination row.
    const double pileMoment = piles > 0 ? braking * Hf / piles : 0.0;
    for (int rec : {3, 4}) {
        std::vector<double>& P = support.m_Results[static_cast<size_t>(rec)].doubles;
        auto second = [&](int i) {
            const double k = 1.0 - 0.002 * i;
            // R[3] takes moments and R[4] takes shears; max(piles, 1) keeps the shear finite when
            // there are no piles.
            return rec == 3 ? k * pileMoment : k * braking / std::max(piles, 1);
        };
        for (int i = 0; i < 192; ++i)  // the 2004 series reads N and M in blocks of 12
            P.push_back((i % 24) < 12 ? (1.0 - 0.002 * i) * pileMax : second(i));
        if (algerian)
            FillStandInLimitStatePileSections(P, kStandInPierPileSections, extremes, second);
    }
}

void FillStandInLimitStatePileTops(CGeneralAPData& support, const TStandInPileTopTable& table,
    const TStandInPileExtremes& extremes)
{
    // The four printed column pairs: ELU Fondamental, ELU Accidentel and the two ELS ones.
    static const int kStates[4] = {0, 2, 1, 1};
    std::vector<double>& R1 = support.m_Results[1].doubles;
    for (int s = 0; s < 4; ++s) {
        const TStandInPileTopColumns& c = table.states[s];
        for (int r = c.first; r <= c.last; ++r) {
            const std::pair<double, double> e = extremes(kStates[s], r);
            // at() throws if a column runs past the end of R[1].
            R1.at(static_cast<size_t>(c.max + r)) = e.first;
            R1.at(static_cast<size_t>(c.min + r)) = e.second;
        }
    }
}

void FillStandInLimitStatePileSections(std::vector<double>& P, const TStandInPileSections& layout,
    const TStandInPileExtremes& extremes, const std::function<double(int)>& second)
{
    // Each row writes four values spaced by step. For the pier layout, t = 1 and c = 3 give 67 (N
    // max), 83, 99 (N min) and 115.
    const int step = layout.step;
    for (int t = 0; t < 3; ++t)
        for (int c = 0; c < layout.rows[t]; ++c) {
            const int at = layout.base[t] + c;
            const std::pair<double, double> e = extremes(t, c);
            P.at(static_cast<size_t>(at)) = e.first;
            P.at(static_cast<size_t>(at + step)) = second(at + step);
            P.at(static_cast<size_t>(at + 2 * step)) = e.second;
            P.at(static_cast<size_t>(at + 3 * step)) = second(at + 3 * step);
        }
}

void SetStandInBridgeSummary(CGeneralAPData& support, size_t at, double pileMax, double pileMin)
{
    // For each value, the summary line value (R[2]) it repeats; -1 where no table reads it.
    static const int kFrom[14] = {0, 4, 2, 1, 5, 3, 8, 10, -1, 9, 11, -1, 6, 7};
    const std::vector<double>& R2 = support.m_Results.at(2).doubles;
    std::vector<double>& d = support.m_Status.doubles;
    for (size_t i = 0; i < 14; ++i)
        d.at(at + i) = kFrom[i] >= 0 ? R2.at(static_cast<size_t>(kFrom[i])) : i % 2 == 0 ? pileMax : pileMin;
}

void SetStandInPileTopSummary(CGeneralAPData& support, const TStandInPileTopTable& table)
{
    const std::vector<double>& R1 = support.m_Results[1].doubles;
    std::vector<double>& R2 = support.m_Results[2].doubles;
    // Over the printed rows, takes the largest value of the max column and the smallest of the min
    // column, and writes them to R2[at] and R2[at + 1].
    auto extremes = [&](const TStandInPileTopColumns& c, size_t at) {
        double largest = R1[static_cast<size_t>(c.max + c.first)];
        double smallest = R1[static_cast<size_t>(c.min + c.first)];
        for (int r = c.first + 1; r <= c.last; ++r) {
            largest = std::max(largest, R1[static_cast<size_t>(c.max + r)]);
            smallest = std::min(smallest, R1[static_cast<size_t>(c.min + r)]);
        }
        R2[at] = largest;
        R2[at + 1] = smallest;
    };
    // The Algerian rules fill R[2] values 0–7; otherwise only values 4 and 5 change. The rest keep
    // what they hold.
    if (GetRuleCodeIndex(support.m_ProjectInfo.m_nCodeIndex) == 1) {
        for (size_t s = 0; s < 4; ++s)
            extremes(table.states[s], 2 * s);
    } else {
        extremes(table.kind4, 4);
    }
}

CResult StandInPackedCaps(const TFoundationBlock& block, const TPileGroup& piles, double N1, double M1,
    double blockWeight, double columnAcross, double columnAlong)
{
    CResult packed;
    // Ints of {-2, 0, 0} with no doubles mark a block that is not a pile cap.
    if (!block.IsPileCap()) {
        packed.ints = {-2, 0, 0};
        return packed;
    }
    TCapLoads capLoads;
    capLoads.columnAcross = columnAcross;
    capLoads.columnAlong = columnAlong;
    std::vector<CResult> caps;
    // Six checks with N1 and M1 reduced by 2% per step (b = 5 gives 0.9), plus the full block
    // weight each time.
    for (int b = 0; b < 6; ++b) {
        capLoads.Nz = N1 * (1.0 - 0.02 * b) + blockWeight;
        capLoads.Mx = M1 * (1.0 - 0.02 * b);
        caps.push_back(StandInCapResult(block, piles, capLoads));
    }
    return StandInPackedCaps(caps);
}

std::unique_ptr<CSectionShape> StandInPileSection(const TPileGroup& piles)
{
    auto pile = std::make_unique<CSectionCircle>();
    pile->SetCircle(piles.m_dSize / 2, 0.7 * piles.GetTotalLength(), 0);
    return pile;
}

double StandInTransverseSeismicForce(const CGeneralAPData& support)
{
    const std::vector<double>& R = support.m_Superstructure.m_Reactions;
    // Adds R[13] whenever 26 values exist, without looking at the two-row flag. With no reactions
    // the force is 0.
    double deadLoad = R.empty() ? 0.0 : R[0];
    if (R.size() >= 26)
        deadLoad += R[13];
    return support.m_Seismic.GetPeakAcceleration() * std::fabs(deadLoad);
}

std::vector<uint8_t> StandInReply(CGeneralAPData& support)
{
    support.m_dResults[CGeneralAPData::kTransverseSeismicResult] = StandInTransverseSeismicForce(support);
    CMemFile out;
    {
        CArchive ar(out, CArchive::store);
        support.SerializeResults(ar);
    }
    return out.Data();
}

void StandInComboFactors(int kind, int row, double& permanent, double& variable)
{
    static const double kPermanent[5] = {1.2, 1.0, 1.0, 1.0, 1.0};
    static const double kVariable[5] = {1.4, 0.7, 0.4, 1.0, 1.0};
    // A kind outside 0..4 falls back to kind 0. The row reduction is 1% per row modulo 27, so row
    // 30 gives 0.97.
    const int g = kind < 0 || kind > 4 ? 0 : kind;
    permanent = kPermanent[g];
    variable = kVariable[g] * (1.0 - 0.01 * (row % 27));
}
