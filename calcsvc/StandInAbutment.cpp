#include "calcsvc/StandInAbutment.h"

#include <algorithm>
#include <cmath>

#include "calcsvc/StandInStatics.h"
#include "model/codes/CodeContent.h"
#include "model/records/Soil.h"
#include "model/util/Numeric.h"

namespace {

constexpr int kComboRows = 54;
constexpr int kKinds = 5;
// FillStandInPileRows reads combination r / 5 for r up to 69, so only combination rows 0..13 feed
// the pile rows.
constexpr int kPileRows = 70;  // 14 combinations of 5 kinds
// Only some load ids get a force; the rest keep a default-constructed TTForce.
constexpr int kLoadIds = 31;

// The pile-top forces under the N and M of `f`, one per pile of the group.
std::vector<double> PileForces(const CGeneralAPData& a, const TTForce<>& f)
{
    std::vector<double> row = StandInPileForces(a.m_PileGroup, f[0], f[1], 0.0);
    // The resize pads with zeros or truncates to the pile count, and a negative count gives an
    // empty row.
    row.resize(static_cast<size_t>(std::max(a.m_PileGroup.GetCount(), 0)), 0.0);
    return row;
}

// The rows of the Algerian rules: combination row `row` of kind `state` of the section, the largest
// and the smallest force on any pile under its maximum or its minimum.
TStandInPileExtremes LimitStateExtremes(const CGeneralAPData& a, int section)
{
    // The callable captures `a` by reference, so `a` must outlive it; `.at` throws for a section
    // or row outside the tables.
    return [&a, section](int state, int row) {
        const TTCombo<>& combo = a.m_ComboTable.at(static_cast<size_t>(section)).at(static_cast<size_t>(row));
        const TTMaxMin<>& m = combo[static_cast<size_t>(state)];
        std::vector<double> f = PileForces(a, m.m_Max);
        const std::vector<double> g = PileForces(a, m.m_Min);
        f.insert(f.end(), g.begin(), g.end());
        if (f.empty())
            return std::make_pair(0.0, 0.0);
        // The extremes span the pile forces of both the maximum and the minimum of the item;
        // without piles the pair is (0, 0).
        return std::make_pair(*std::max_element(f.begin(), f.end()), *std::min_element(f.begin(), f.end()));
    };
}

}  // namespace

void FillStandInAbutmentTables(CGeneralAPData& a, const std::vector<TStandInAbutmentSection>& sections,
    const std::vector<int32_t>& loadCases, const CSoil& backfill, double top, bool friction)
{
    const std::vector<double>& loads = a.m_Superstructure.m_Reactions;
    // The loads are indexed up to 12, so at least 13 values are required; loads[11] raises
    // loads[4] and loads[5] by the impact factor.
    const double impact = 1.0 + loads[11];
    const double e = loads[12];  // the bearing line's lever arm to the section centres
    const double phi = backfill.m_dFrictionAngle * kDegToRad;
    // Active pressure coefficient tan²(45° − φ/2): φ = 30° gives Ka = 1/3.
    const double Ka = std::pow(std::tan(kPi / 4 - phi / 2), 2);
    const double gamma = backfill.m_dUnitWeight;
    const size_t count = sections.size();

    a.m_nLoadCases = loadCases;
    a.m_EnvelopeTable.assign(count, {});
    a.m_ForceTable.assign(count, {});
    std::vector<TTForce<>> permanent(count), variable(count), variableMin(count);
    for (size_t s = 0; s < count; ++s) {
        const TStandInAbutmentSection& section = sections[s];
        const double H = section.depth;
        // Example: gamma 18, H 6, Ka 1/3, width 10 gives 0.5·18·36·(1/3)·10 = 1080 kN, acting at
        // H/3 = 2 m for a moment of 2160.
        const double earth = 0.5 * gamma * H * H * Ka * section.width;
        const double surcharge = gamma * 0.8 * H * Ka * section.width;
        const double bearing = section.bearing;
        std::vector<TTForce<>> f(kLoadIds);
        f[0] = StandInForce(bearing * loads[0], bearing * loads[0] * e, 0);
        f[1] = StandInForce(bearing * loads[1], bearing * loads[1] * e, 0);
        f[2] = StandInForce(section.weight, 0, 0);
        f[3] = StandInForce(bearing * loads[2], bearing * loads[2] * e, 0);
        f[4] = StandInForce(bearing * loads[3], bearing * loads[3] * e, 0);
        f[5] = StandInForce(bearing * loads[4] * impact, bearing * loads[4] * impact * e, 0);
        f[6] = StandInForce(bearing * loads[5] * impact, bearing * loads[5] * impact * e, 0);
        // Braking is horizontal and acts with the lever arm H − top.
        f[14] = StandInForce(0, bearing * a.m_Superstructure.m_dBrakingForce * (H - top),
            bearing * a.m_Superstructure.m_dBrakingForce);
        if (friction) {
            // The friction force uses the first bearing row and the unscaled loads[0].
            const double force = a.m_Bearings.m_Row[0].friction * loads[0];
            f[15] = StandInForce(0, force * (H - top), force);
        }
        f[16] = StandInForce(0, earth * H / 3, earth);
        f[18] = StandInForce(0, surcharge * H / 2, surcharge);
        for (int id = 0; id < kLoadIds; ++id) {
            TTMaxMin<> m;
            m.m_Max = f[id];
            // The minimum equals the maximum, except for ids 5 and 18, whose minimum is zero.
            m.m_Min = StandInScaled(f[id], id == 5 || id == 18 ? 0.0 : 1.0);
            a.m_EnvelopeTable[s].push_back(m);
            a.m_ForceTable[s].push_back(f[id]);
        }
        // These three sums are what every combination row scales.
        permanent[s] = StandInSum(StandInSum(StandInSum(f[0], f[2]), f[3]), f[16]);
        variable[s] = StandInSum(StandInSum(f[5], f[14]), f[18]);
        variableMin[s] = StandInSum(f[6], f[14]);
    }

    a.m_ComboTable.assign(count, {});
    // There is one description per combination row, alternating two texts, shared by all sections.
    a.m_strTexts2.clear();
    for (int j = 0; j < kComboRows; ++j)
        a.m_strTexts2.push_back(j % 2 == 0 ? "1.2恒载 1.4汽车 -1.0温度" : "1.0恒载 1.0汽车 1.0土压力");
    for (size_t s = 0; s < count; ++s)
        for (int j = 0; j < kComboRows; ++j) {
            TTCombo<> combo;
            for (int g = 0; g < kKinds; ++g) {
                double pf = 0, vf = 0;
                StandInComboFactors(g, j, pf, vf);
                TTMaxMin<> m;
                // Max = pf·permanent + vf·variable; Min keeps the permanent part unfactored and
                // adds vf·variableMin.
                m.m_Max = StandInSum(StandInScaled(permanent[s], pf), StandInScaled(variable[s], vf));
                m.m_Min = StandInSum(permanent[s], StandInScaled(variableMin[s], vf));
                combo.m_Items.push_back(m);
            }
            a.m_ComboTable[s].push_back(combo);
        }
}

TStandInPileRows FillStandInPileRows(CGeneralAPData& a, int section)
{
    TStandInPileRows rows;
    rows.section = section;
    rows.piles = std::max(a.m_PileGroup.GetCount(), 0);
    a.m_Table2.clear();
    for (int r = 0; r < kPileRows; ++r) {
        const std::vector<double> row =
            PileForces(a, a.m_ComboTable[static_cast<size_t>(section)][static_cast<size_t>(r / 5)][static_cast<size_t>(r % 5)].m_Max);
        rows.rowMax.push_back(row.empty() ? 0.0 : *std::max_element(row.begin(), row.end()));
        rows.rowMin.push_back(row.empty() ? 0.0 : *std::min_element(row.begin(), row.end()));
        a.m_Table2.push_back(row);
    }
    // rowMax and rowMin always hold 70 entries, so these dereferences are on non-empty ranges.
    rows.pileMax = *std::max_element(rows.rowMax.begin(), rows.rowMax.end());
    rows.pileMin = *std::min_element(rows.rowMin.begin(), rows.rowMin.end());
    return rows;
}

void FillStandInPileTopRecords(CGeneralAPData& a, const TStandInPileRows& rows)
{
    const std::vector<double>& rowMax = rows.rowMax;
    const std::vector<double>& rowMin = rows.rowMin;
    std::vector<double>& R1 = a.m_Results[1].doubles;
    R1.assign(380, 0.0);
    for (int k = 0; k < kKinds; ++k)
        for (int c = 0; c < 14; ++c) {
            // Each kind owns a block of 76: maxima at 76k + c, minima at 76k + 38 + c. For kind 2,
            // combination 3, index 155 takes rowMax[17] and index 193 takes rowMin[17].
            R1[static_cast<size_t>(76 * k + c)] = rowMax[static_cast<size_t>(5 * c + k)];
            R1[static_cast<size_t>(76 * k + 38 + c)] = rowMin[static_cast<size_t>(5 * c + k)];
        }
    for (size_t i = 0; i < R1.size(); ++i)
        if (R1[i] == 0.0)
            R1[i] = rowMax[i % kPileRows] * (i % 108 < 54 ? 1.0 : 0.8);
    // Rule code index 1 is the Algerian rules.
    if (GetRuleCodeIndex(a.m_ProjectInfo.m_nCodeIndex) == 1)
        FillStandInLimitStatePileTops(a, kStandInAbutmentPileTops, LimitStateExtremes(a, rows.section));
    std::vector<double>& R2 = a.m_Results[2].doubles;
    R2.clear();
    for (int i = 0; i < 6; ++i) {
        // This yields six pairs of pileMax and pileMin, scaled by 1.0, 0.9, … 0.5.
        R2.push_back(rows.pileMax * (1.0 - 0.1 * i));
        R2.push_back(rows.pileMin * (1.0 - 0.1 * i));
    }
    SetStandInPileTopSummary(a, kStandInAbutmentPileTops);
}

void FillStandInPileSectionRecords(CGeneralAPData& a, const TStandInPileRows& rows, double H)
{
    // Pile section forces N and M (or Q): the 2004 series reads them in blocks of 38.
    for (int rec : {3, 4}) {
        // P is appended to, so the record must start empty to end with 648 values.
        std::vector<double>& P = a.m_Results[static_cast<size_t>(rec)].doubles;
        auto second = [&](int i) {
            // H is shared among the piles, reduced by 0.0005 per index and multiplied by 2.5 in
            // record 3; with no piles it is 0.
            return (1.0 - 0.0005 * i) * (rows.piles > 0 ? H / rows.piles : 0.0) * (rec == 3 ? 2.5 : 1.0);
        };
        for (int i = 0; i < 648; ++i)
            P.push_back((i % 76) < 38 ? (1.0 - 0.0005 * i) * rows.pileMax : second(i));
        if (GetRuleCodeIndex(a.m_ProjectInfo.m_nCodeIndex) == 1)
            FillStandInLimitStatePileSections(P, kStandInAbutmentPileSections, LimitStateExtremes(a, rows.section), second);
    }
}

CResult StandInAbutmentCaps(const CGeneralAPData& a, int section, double columnAcross, double columnAlong)
{
    if (!a.m_Foundation.IsPileCap()) {
        CResult none;
        none.ints = {0, 0, 0};
        return none;
    }
    TCapLoads capLoads;
    capLoads.columnAcross = columnAcross;
    capLoads.columnAlong = columnAlong;
    std::vector<CResult> caps;
    for (int m = 0; m < 14; ++m) {
        // Only kind 0's maximum of combination rows 0..13 is checked, with N from component 0 and
        // M from component 1.
        const TTForce<>& f = a.m_ComboTable[static_cast<size_t>(section)][static_cast<size_t>(m)][0].m_Max;
        capLoads.Nz = f[0];
        capLoads.Mx = f[1];
        caps.push_back(StandInCapResult(a.m_Foundation, a.m_PileGroup, capLoads));
    }
    return StandInPackedCaps(caps);
}
