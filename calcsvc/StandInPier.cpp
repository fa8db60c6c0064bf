// Operation 1004 of the stand-in service: the column pier.
//
// The request is the pier's ".prp" stream. The reply is the support result stream (the status
// result, the result list, the support tables) with every position that the column pier's book and
// summary read, for the 2004 series and for the Algerian rules alike:
//   status: ints[0] 1, strings the two checked sections, doubles 802 (788..801 the summary of the
//           Algerian rules);
//   result list R[0]..R[9]: R[1] pile-top forces (120), R[2] their maxima and minima (12),
//           R[3]/R[4] pile section forces (192 each), R[5] column bars (72), R[6] pile bars (72),
//           R[8] stirrup spacing (1), R[9] the packed pile-cap results (6 cap results, or -2);
//   13 load cases (ids of the load-case list) with their envelopes and forces for both sections, 16 combination rows of 5
//   groups, 16 descriptions, 30 rows of pile forces, the column and the pile section.
// The values are the request's loads summed down the structure: bearing reactions, cap beam,
// columns, foundation block; horizontal forces with their lever arms.
#include <algorithm>
#include <cmath>

#include "calcsvc/CalcService.h"
#include "calcsvc/StandInStatics.h"
#include "model/sections/ParametricSection.h"
#include "piers/PLLpier.h"

namespace {

constexpr int kLoadCaseIds = 23;
constexpr int kComboRows = 16;
constexpr int kComboGroups = 5;
constexpr double kUnitWeight = 26.0;

bool CalculatePier(const std::vector<uint8_t>& input, std::vector<uint8_t>& result, std::string& error)
{
    CPLLpier pier;
    {
        CMemFile mem(input);
        CArchive ar(mem, CArchive::load);
        ar >> pier;
    }
    const TColumnBody& body = pier.m_ColumnBody;
    const double count = std::max(body.m_dCount, 1.0);
    const std::vector<double>& loads = pier.m_Superstructure.m_Reactions;
    if (loads.size() < 13) {
        error = "上部荷载数组不足13个值";
        return false;
    }
    const bool twoRows = pier.m_Superstructure.m_nTwoRows != 0 && loads.size() >= 26;
    const double dead = loads[0] + (twoRows ? loads[13] : 0.0);
    const double live = loads[4] + (twoRows ? loads[17] : 0.0);
    const double liveMin = loads[5] + (twoRows ? loads[18] : 0.0);
    const double settlement = loads[2];
    const double eccentricity = twoRows ? loads[12] - loads[25] : loads[12];
    const double braking = pier.m_Superstructure.m_dBrakingForce;

    const double capWeight = body.GetIntValue() == COLUMN_TOP_CAP_BEAM
                                 ? kUnitWeight * pier.m_PierCap.GetVolume(static_cast<int>(count), body.m_dSpacing,
                                       pier.m_Superstructure.m_dSkew, body.m_dSize)
                                 : 0.0;
    const double columnWeight = kUnitWeight * body.GetVolume();
    const TFoundationBlock& block = pier.m_Foundation;
    const double blockWeight =
        kUnitWeight * block.GetVolume(static_cast<int>(count), body.m_dSpacing, 90.0, body.m_dSize);
    const double H = body.m_dHeight + (body.GetIntValue() == COLUMN_TOP_CAP_BEAM ? pier.m_PierCap.m_dSize[0] : 0.0);
    const double Hf = H + block.m_dSize[0];

    // Single load cases (ids of the load-case list) at the column base (per column, section 0) and
    // at the foundation top (section 1). The last three ids (seismic) stay zero.
    const std::vector<double>& horizontal = pier.m_Superstructure.m_HorizontalForces;
    const double temperature = horizontal.size() > 2 ? horizontal[2] : 0.0;
    auto at = [&](double N, double Q, double h) { return StandInForce(N / count, (N * eccentricity + Q * h) / count, Q / count, 0, 0); };
    std::vector<TTForce<>> at0(kLoadCaseIds), at1(kLoadCaseIds);
    at0[0] = at(dead, 0, H);
    at0[1] = at(loads[1] + (twoRows ? loads[14] : 0.0), 0, H);
    at0[2] = StandInForce((capWeight + columnWeight) / count, 0, 0, 0, 0);
    at0[3] = at(settlement, 0, H);
    at0[4] = at(loads[3] + (twoRows ? loads[16] : 0.0), 0, H);
    at0[5] = at(live, 0, H);
    at0[6] = at(liveMin, 0, H);
    at0[7] = at(loads[10] + (twoRows ? loads[23] : 0.0), 0, H);
    at0[13] = at(0, temperature, H);
    at0[14] = at(0, braking, H);
    for (int i = 0; i < kLoadCaseIds; ++i) {
        at1[i] = StandInScaled(at0[i], count);
        at1[i][1] += at1[i][2] * (Hf - H);  // the horizontal forces' lever arm grows by the block
    }
    at1[2][0] += blockWeight;

    pier.m_nLoadCases = {0, 1, 2, 3, 4, 5, 6, 7, 14, 13, 20, 21, 22};
    pier.m_EnvelopeTable.assign(2, {});
    pier.m_ForceTable.assign(2, {});
    for (int k = 0; k < 2; ++k) {
        const std::vector<TTForce<>>& f = k == 0 ? at0 : at1;
        for (int i = 0; i < kLoadCaseIds; ++i) {
            TTMaxMin<> e;
            e.m_Max = f[i];
            e.m_Min = StandInScaled(f[i], i == 5 ? 0.0 : 1.0);
            pier.m_EnvelopeTable[k].push_back(e);
            pier.m_ForceTable[k].push_back(f[i]);
        }
    }

    // Combinations: permanent (dead load, self-weight, settlement) and variable (vehicles, braking).
    TTForce<> permanent[2], variable[2], variableMin[2];
    for (int k = 0; k < 2; ++k) {
        const std::vector<TTForce<>>& f = k == 0 ? at0 : at1;
        permanent[k] = StandInSum(StandInSum(f[0], f[2]), f[3]);
        variable[k] = StandInSum(f[5], f[14]);
        variableMin[k] = StandInSum(f[6], f[14]);
    }
    pier.m_ComboTable.assign(2, {});
    pier.m_strTexts2.clear();
    for (int j = 0; j < kComboRows; ++j)
        pier.m_strTexts2.push_back(j % 2 == 0 ? "1.2恒载 1.4汽车 -1.0温度" : "1.0恒载 1.0汽车 1.0制动力");
    for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < kComboRows; ++j) {
            TTCombo<> combo;
            for (int g = 0; g < kComboGroups; ++g) {
                double a = 0, b = 0;
                StandInFactors(g, j, a, b);
                TTMaxMin<> e;
                e.m_Max = StandInSum(StandInScaled(permanent[k], a), StandInScaled(variable[k], b));
                e.m_Min = StandInSum(StandInScaled(permanent[k], 1.0), StandInScaled(variableMin[k], b));
                combo.m_Items.push_back(e);
            }
            pier.m_ComboTable[k].push_back(combo);
        }
    }

    // Pile-top forces and pile section forces.
    const double N1 = pier.m_ComboTable[1][0][0].m_Max[0];
    const double M1 = pier.m_ComboTable[1][0][0].m_Max[1];
    pier.m_Results.assign(10, CResult());
    for (CResult& r : pier.m_Results)
        r.ints = {1};
    double pileMax = 0, pileMin = 0;
    StandInPileRecords(pier, N1, M1, braking, Hf, pileMax, pileMin);
    // Bar areas (m2): column and piles by a plain ratio of their sections.
    const double columnArea = body.GetSectionArea();
    const double pileArea = M_PI * pier.m_PileGroup.m_dSize * pier.m_PileGroup.m_dSize / 4;
    for (int i = 0; i < 72; ++i) {
        pier.m_Results[5].doubles.push_back(columnArea * (0.005 + 0.0001 * (i % 4)));
        pier.m_Results[6].doubles.push_back(pileArea * (0.004 + 0.0001 * (i % 4)));
    }
    pier.m_Results[8].doubles = {0.2};
    // The pile cap, when the foundation block is one.
    pier.m_Results[9] = StandInPackedCaps(block, pier.m_PileGroup, N1, M1, blockWeight, body.m_dSize,
        body.m_nShape == COLUMN_RECTANGULAR ? body.m_dWidth : body.m_dSize);

    // The checked sections.
    pier.m_Sections1.clear();
    if (body.m_nShape == COLUMN_RECTANGULAR) {
        auto rect = std::make_unique<CSectionRectangle>();
        rect->SetLines({TLine(0, body.m_dSize, 0), TLine(body.m_dWidth, body.m_dSize, 0)}, 2 * body.m_dHeight, 0);
        rect->CalcProperties();
        pier.m_Sections1.push_back(std::move(rect));
    } else {
        auto circle = std::make_unique<CSectionCircle>();
        circle->SetCircle(body.m_dSize / 2, 2 * body.m_dHeight, 0);
        pier.m_Sections1.push_back(std::move(circle));
    }
    auto pile = std::make_unique<CSectionCircle>();
    pile->SetCircle(pier.m_PileGroup.m_dSize / 2, 0.7 * pier.m_PileGroup.GetTotalLength(), 0);
    pier.m_Sections1.push_back(std::move(pile));

    // The status with the section names and the summary block of the Algerian rules.
    pier.m_Status = CResult();
    pier.m_Status.ints = {1};
    pier.m_Status.strings = {"墩柱底截面", "承台顶截面"};
    pier.m_Status.doubles.assign(802, 0.0);
    for (int i = 0; i < 14; ++i)
        pier.m_Status.doubles[static_cast<size_t>(788 + i)] = i % 2 == 0 ? pileMax : pileMin;
    pier.m_Results[2].doubles[4] = pileMax;
    pier.m_Results[2].doubles[5] = pileMin;

    CMemFile out;
    {
        CArchive ar(out, CArchive::store);
        pier.SerializeResults(ar);
    }
    result = out.Data();
    return true;
}

const CCalcOperationRegistrar s_pier(CALC_OP_PLL_PIER, &CalculatePier);

}  // namespace
