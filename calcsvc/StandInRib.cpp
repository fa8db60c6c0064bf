// Operation 1001 of the stand-in service: the rib abutment.
//
// The request is the abutment's ".rba" stream. The reply is the support result stream with every
// position that the rib abutment's book and summary read, for the 2004 series and the Algerian
// rules alike:
//   status: ints[0] 1, strings the three checked sections (cap-beam bottom, rib bottom, pile-cap
//           bottom), doubles 2942 (2928..2941 the summary of the Algerian rules);
//   result list R[0]..R[11]: R[1] pile-top forces by kind (380), R[2] their maxima and minima (12),
//           R[3]/R[4] pile section forces (648 each), R[5]/R[6] the two body sections' bars (208),
//           R[7] pile bars (208), R[10] stirrup spacing (1), R[11] 14 packed pile-cap results;
//   20 load cases with their envelopes and forces for the three sections, combination rows 0..53 of
//   five kinds with their descriptions, 70 rows of pile forces, the three sections' shapes, the four
//   result doubles (the first the skew).
// The values are simple statics: the bearing loads, the weights of cap beam, back wall, ear walls,
// ribs and foundation block, the active earth pressure of the backfill on the back of the abutment.
#include <algorithm>
#include <cmath>

#include "abutments/RIBabutment.h"
#include "calcsvc/CalcService.h"
#include "calcsvc/StandInStatics.h"
#include "model/sections/ParametricSection.h"
#include "model/util/Numeric.h"

namespace {

constexpr double kUnitWeight = 26.0;  // kN/m3, reinforced concrete
constexpr int kSections = 3;
constexpr int kComboRows = 54;
constexpr int kKinds = 5;
constexpr int kPileRows = 70;  // 14 combinations of 5 kinds
// The load cases of the list: the last seven (seismic) stay zero.
const std::vector<int32_t> kLoadCases = {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16, 18, 20, 21, 22, 23, 24, 25, 26};
constexpr int kLoadIds = 31;

// Factors of the permanent and the variable loads of kind g in row j.
void Factors(int g, int j, double& permanent, double& variable)
{
    static const double kPermanent[kKinds] = {1.2, 1.0, 1.0, 1.0, 1.0};
    static const double kVariable[kKinds] = {1.4, 0.7, 0.4, 1.0, 1.0};
    permanent = kPermanent[g];
    variable = kVariable[g] * (1.0 - 0.01 * (j % 27));
}

bool CalculateRibAbutment(const std::vector<uint8_t>& input, std::vector<uint8_t>& result, std::string& error)
{
    CRIBabutment a;
    {
        CMemFile mem(input);
        CArchive ar(mem, CArchive::load);
        ar >> a;
    }
    const std::vector<double>& loads = a.m_Superstructure.m_Reactions;
    if (loads.size() < 13) {
        error = "上部荷载数组不足13个值";
        return false;
    }
    const TRibBody& ribs = a.m_Ribs;
    const double count = std::max(ribs.m_dCount, 1.0);
    const double impact = 1.0 + loads[11];
    const double e = loads[12];  // the bearing line's lever arm to the section centres
    const double B = a.m_BackWall.m_dLength;
    const double hc = a.m_CapBeam.m_dSize[0];
    const double hr = ribs.m_dHeight;
    const double hf = a.m_Foundation.m_dSize[0];

    // Weights above each section: cap beam, back wall and ear walls; then the ribs; then the block.
    const double cap = kUnitWeight * hc * a.m_CapBeam.m_dSize[1] * a.m_CapBeam.m_dSize[2];
    const double wall = kUnitWeight * a.m_BackWall.m_dHeight * B * a.m_BackWall.m_dThickness;
    const double ears = kUnitWeight * (a.m_WingWalls.m_nOneSide ? 1 : 2) * a.m_WingWalls.m_dThickness *
                        a.m_WingWalls.m_dHeight * (a.m_WingWalls.m_dTopLength + a.m_WingWalls.m_dBottomLength) / 2;
    const double rib = kUnitWeight * count * hr * ribs.m_dThickness * (ribs.m_dTopLength + ribs.m_dBottomLength) / 2;
    const double block = kUnitWeight * hf * a.m_Foundation.GetPlanLength(90.0) * a.m_Foundation.GetPlanWidth(90.0);
    const double weights[kSections] = {cap + wall + ears, cap + wall + ears + rib, cap + wall + ears + rib + block};
    // Depth of each section below the back-wall top, for the earth pressure behind the abutment.
    const double top = a.m_BackWall.m_dHeight + a.m_WingWalls.m_dAboveBackWall;
    const double depths[kSections] = {top + hc, top + hc + hr, top + hc + hr + hf};
    const double phi = a.m_BackfillSoil.m_dFrictionAngle * kDegToRad;
    const double Ka = std::pow(std::tan(kPi / 4 - phi / 2), 2);
    const double gamma = a.m_BackfillSoil.m_dUnitWeight;

    a.m_nLoadCases = kLoadCases;
    a.m_EnvelopeTable.assign(kSections, {});
    a.m_ForceTable.assign(kSections, {});
    std::vector<TTForce<>> permanent(kSections), variable(kSections), variableMin(kSections);
    for (int s = 0; s < kSections; ++s) {
        const double H = depths[s];
        const double earth = 0.5 * gamma * H * H * Ka * B;
        const double surcharge = gamma * 0.8 * H * Ka * B;
        std::vector<TTForce<>> f(kLoadIds);
        f[0] = StandInForce(loads[0], loads[0] * e, 0);
        f[1] = StandInForce(loads[1], loads[1] * e, 0);
        f[2] = StandInForce(weights[s], 0, 0);
        f[3] = StandInForce(loads[2], loads[2] * e, 0);
        f[4] = StandInForce(loads[3], loads[3] * e, 0);
        f[5] = StandInForce(loads[4] * impact, loads[4] * impact * e, 0);
        f[6] = StandInForce(loads[5] * impact, loads[5] * impact * e, 0);
        f[14] = StandInForce(0, a.m_Superstructure.m_dBrakingForce * (H - top), a.m_Superstructure.m_dBrakingForce);
        const double friction = a.m_Bearings.m_Row[0].friction * loads[0];
        f[15] = StandInForce(0, friction * (H - top), friction);
        f[16] = StandInForce(0, earth * H / 3, earth);
        f[18] = StandInForce(0, surcharge * H / 2, surcharge);
        for (int id = 0; id < kLoadIds; ++id) {
            TTMaxMin<> m;
            m.m_Max = f[id];
            m.m_Min = StandInScaled(f[id], id == 5 || id == 18 ? 0.0 : 1.0);
            a.m_EnvelopeTable[s].push_back(m);
            a.m_ForceTable[s].push_back(f[id]);
        }
        permanent[s] = StandInSum(StandInSum(StandInSum(f[0], f[2]), f[3]), f[16]);
        variable[s] = StandInSum(StandInSum(f[5], f[14]), f[18]);
        variableMin[s] = StandInSum(f[6], f[14]);
    }

    a.m_ComboTable.assign(kSections, {});
    a.m_strTexts2.clear();
    for (int j = 0; j < kComboRows; ++j)
        a.m_strTexts2.push_back(j % 2 == 0 ? "1.2恒载 1.4汽车 -1.0温度" : "1.0恒载 1.0汽车 1.0土压力");
    for (int s = 0; s < kSections; ++s)
        for (int j = 0; j < kComboRows; ++j) {
            TTCombo<> combo;
            for (int g = 0; g < kKinds; ++g) {
                double pf = 0, vf = 0;
                Factors(g, j, pf, vf);
                TTMaxMin<> m;
                m.m_Max = StandInSum(StandInScaled(permanent[s], pf), StandInScaled(variable[s], vf));
                m.m_Min = StandInSum(permanent[s], StandInScaled(variableMin[s], vf));
                combo.m_Items.push_back(m);
            }
            a.m_ComboTable[s].push_back(combo);
        }

    // Pile-top forces: row 5c + k for combination c of kind k, from the pile-cap bottom section.
    const int piles = std::max(a.m_PileGroup.GetCount(), 0);
    a.m_Table2.clear();
    std::vector<double> rowMax, rowMin;
    for (int r = 0; r < kPileRows; ++r) {
        const TTForce<>& f = a.m_ComboTable[2][static_cast<size_t>(r / 5)][static_cast<size_t>(r % 5)].m_Max;
        std::vector<double> row = StandInPileForces(a.m_PileGroup, f[0], f[1], 0.0);
        row.resize(static_cast<size_t>(piles), 0.0);
        rowMax.push_back(row.empty() ? 0.0 : *std::max_element(row.begin(), row.end()));
        rowMin.push_back(row.empty() ? 0.0 : *std::min_element(row.begin(), row.end()));
        a.m_Table2.push_back(row);
    }
    const double pileMax = *std::max_element(rowMax.begin(), rowMax.end());
    const double pileMin = *std::min_element(rowMin.begin(), rowMin.end());

    a.m_Results.assign(12, CResult());
    for (CResult& r : a.m_Results)
        r.ints = {1};
    std::vector<double>& R1 = a.m_Results[1].doubles;
    R1.assign(380, 0.0);
    for (int k = 0; k < kKinds; ++k)
        for (int c = 0; c < 14; ++c) {
            R1[static_cast<size_t>(76 * k + c)] = rowMax[static_cast<size_t>(5 * c + k)];
            R1[static_cast<size_t>(76 * k + 38 + c)] = rowMin[static_cast<size_t>(5 * c + k)];
        }
    for (size_t i = 0; i < R1.size(); ++i)
        if (R1[i] == 0.0)
            R1[i] = rowMax[i % kPileRows] * (i % 108 < 54 ? 1.0 : 0.8);
    std::vector<double>& R2 = a.m_Results[2].doubles;
    for (int i = 0; i < 6; ++i) {
        R2.push_back(pileMax * (1.0 - 0.1 * i));
        R2.push_back(pileMin * (1.0 - 0.1 * i));
    }
    double kind4Max = rowMax[4], kind4Min = rowMin[4];
    for (int c = 0; c < 14; ++c) {
        kind4Max = std::max(kind4Max, rowMax[static_cast<size_t>(5 * c + 4)]);
        kind4Min = std::min(kind4Min, rowMin[static_cast<size_t>(5 * c + 4)]);
    }
    R2[4] = kind4Max;
    R2[5] = kind4Min;
    // Pile section forces N and M (or Q), both layouts alike.
    const double H = a.m_PileGroup.m_dSize > 0 ? a.m_ComboTable[2][0][0].m_Max[2] : 0.0;
    for (int rec : {3, 4}) {
        std::vector<double>& P = a.m_Results[static_cast<size_t>(rec)].doubles;
        for (int i = 0; i < 648; ++i) {
            const double k = 1.0 - 0.0005 * i;
            const bool force = (i % 76) < 38;
            P.push_back(force ? k * pileMax : k * (piles > 0 ? H / piles : 0.0) * (rec == 3 ? 2.5 : 1.0));
        }
    }
    // Bar areas (m2) by plain ratios of the rib group and the pile.
    const double ribArea = count * ribs.m_dThickness * (ribs.m_dTopLength + ribs.m_dBottomLength) / 2;
    const double pileArea = kPi * a.m_PileGroup.m_dSize * a.m_PileGroup.m_dSize / 4;
    for (int i = 0; i < 208; ++i) {
        a.m_Results[5].doubles.push_back(ribArea * (0.002 + 0.0001 * (i % 4)));
        a.m_Results[6].doubles.push_back(ribArea * (0.0025 + 0.0001 * (i % 4)));
        a.m_Results[7].doubles.push_back(pileArea * (0.004 + 0.0001 * (i % 4)));
    }
    a.m_Results[10].doubles = {0.2};
    CResult& R11 = a.m_Results[11];
    R11.ints = {0, 0, 0};
    if (a.m_Foundation.IsPileCap()) {
        TCapLoads capLoads;
        capLoads.columnAcross = std::max(ribs.GetOverallWidth(), 0.1);
        capLoads.columnAlong = std::max(ribs.m_dBottomLength, 0.1);
        std::vector<CResult> caps;
        for (int m = 0; m < 14; ++m) {
            const TTForce<>& f = a.m_ComboTable[2][static_cast<size_t>(m)][0].m_Max;
            capLoads.Nz = f[0];
            capLoads.Mx = f[1];
            caps.push_back(StandInCapResult(a.m_Foundation, a.m_PileGroup, capLoads));
        }
        const int nd = static_cast<int>(caps[0].doubles.size());
        const int ni = static_cast<int>(caps[0].ints.size());
        R11.ints = {14, nd, ni};
        for (const CResult& c : caps) {
            R11.ints.insert(R11.ints.end(), c.ints.begin(), c.ints.end());
            R11.doubles.insert(R11.doubles.end(), c.doubles.begin(), c.doubles.end());
        }
    }

    // The checked sections: two rib sections (the group's width and mean length) and the pile.
    const double meanLength = (ribs.m_dTopLength + ribs.m_dBottomLength) / 2;
    a.m_Sections1.clear();
    for (int s = 0; s < 2; ++s) {
        auto rect = std::make_unique<CSectionRectangle>();
        const double along = s == 0 ? ribs.m_dTopLength : meanLength;
        rect->SetLines({TLine(0, count * ribs.m_dThickness, 0), TLine(along, count * ribs.m_dThickness, 0)}, 2 * hr, 0);
        rect->CalcProperties();
        a.m_Sections1.push_back(std::move(rect));
    }
    auto pile = std::make_unique<CSectionCircle>();
    pile->SetCircle(a.m_PileGroup.m_dSize / 2, 0.7 * a.m_PileGroup.GetTotalLength(), 0);
    a.m_Sections1.push_back(std::move(pile));
    a.m_dResults[0] = a.m_Superstructure.m_dSkew;

    a.m_Status = CResult();
    a.m_Status.ints = {1};
    a.m_Status.strings = {"台帽底截面", "肋身底截面", "承台底截面"};
    a.m_Status.doubles.assign(2942, 0.0);
    for (int i = 0; i < 14; ++i)
        a.m_Status.doubles[static_cast<size_t>(2928 + i)] = i % 2 == 0 ? pileMax : pileMin;

    CMemFile out;
    {
        CArchive ar(out, CArchive::store);
        a.SerializeResults(ar);
    }
    result = out.Data();
    return true;
}

const CCalcOperationRegistrar s_rib(CALC_OP_RIB_ABUTMENT, &CalculateRibAbutment);

}  // namespace
