// Operation 1006 of the stand-in service: the thin-walled hollow (or solid slab) pier.
//
// The request is the pier's ".hrp" stream. The reply is the support result stream with every
// position that the hollow pier's book and summary read, for the 2004 series and the Algerian
// rules alike:
//   status: ints[0] 1, strings the three checked sections (0 the top of the bottom thickened
//           segment, 1 the body base, 2 the foundation base), doubles 1226 (1212..1225 the summary
//           of the Algerian rules);
//   result list R[0]..R[11]: R[1]..R[4] as operation 1004, R[5]/R[6] body bars of sections 0 and 1
//           (72 each), R[7] pile bars (72), R[10] stirrup spacing (1), R[11] the packed pile-cap
//           results (6 cap results, or K = -2);
//   13 load cases with their forces for three sections, 16 combination rows of 5 groups (the sixth
//   component the behaviour factor), 16 descriptions, 30 rows of pile forces, the body sections 0
//   and 1 and the pile section 2.
// The values are the request's loads summed down the structure: bearing reactions, pier cap, body
// to each section, foundation block; horizontal forces with their lever arms.
#include <algorithm>
#include <cmath>

#include "calcsvc/CalcService.h"
#include "calcsvc/StandInStatics.h"
#include "model/sections/ParametricSection.h"
#include "piers/HLWpier.h"

namespace {

constexpr int kLoadCaseIds = 23;
constexpr int kComboRows = 16;
constexpr int kSections = 3;
constexpr size_t kStatusDoubles = 1226;
constexpr size_t kSummary = 1212;

std::unique_ptr<CSectionShape> BodySection(const THollowPierBody& body)
{
    auto rect = std::make_unique<CSectionRectangle>();
    rect->SetLines({TLine(0, body.m_dWidth, 0), TLine(body.m_dThickness, body.m_dWidth, 0)}, 2 * body.m_dHeight, 0);
    rect->CalcProperties();
    return rect;
}

bool CalculateHollowPier(const std::vector<uint8_t>& input, std::vector<uint8_t>& result, std::string& error)
{
    CHLWpier pier;
    {
        CMemFile mem(input);
        CArchive ar(mem, CArchive::load);
        ar >> pier;
    }
    const THollowPierBody& body = pier.m_Body;
    const std::vector<double>& loads = pier.m_Superstructure.m_Reactions;
    if (loads.size() < 13) {
        error = "上部荷载数组不足13个值";
        return false;
    }
    const bool twoRows = pier.m_Superstructure.m_nTwoRows != 0 && loads.size() >= 26;
    auto reaction = [&](size_t i) { return loads[i] + (twoRows ? loads[i + 13] : 0.0); };
    const double eccentricity = twoRows ? loads[12] - loads[25] : loads[12];
    const double braking = pier.m_Superstructure.m_dBrakingForce;
    const std::vector<double>& horizontal = pier.m_Superstructure.m_HorizontalForces;
    const double temperature = horizontal.size() > 2 ? horizontal[2] : 0.0;

    const double capWeight =
        body.HasCap() ? kStandInUnitWeight * pier.m_PierCap.GetVolume(1, 0.0, pier.m_Superstructure.m_dSkew, 0.0) : 0.0;
    const double capHeight = body.HasCap() ? pier.m_PierCap.m_dSize[0] : 0.0;
    const TFoundationBlock& block = pier.m_Foundation;
    const double blockWeight = kStandInUnitWeight * block.GetVolume(1, 0.0, 90.0, body.m_dWidth);
    const double H = body.m_dHeight;
    // The depth of each section below the body top, and its lever arm below the bearings.
    const double depth[kSections] = {H - body.m_dBottomSolid - body.m_dBottomTaper, H, H};
    const double Hf = capHeight + H + block.m_dSize[0];

    // Single load cases (ids of the load-case list); the last three ids (seismic) stay zero.
    std::vector<std::vector<TTForce<>>> forces(kSections, std::vector<TTForce<>>(kLoadCaseIds));
    for (int k = 0; k < kSections; ++k) {
        const double arm = capHeight + depth[k] + (k == 2 ? block.m_dSize[0] : 0.0);
        auto at = [&](double N, double Q) { return StandInForce(N, N * eccentricity + Q * arm, Q, 0, 0); };
        std::vector<TTForce<>>& f = forces[static_cast<size_t>(k)];
        f[0] = at(reaction(0), 0);
        f[1] = at(reaction(1), 0);
        f[2] = StandInForce(capWeight + kStandInUnitWeight * body.GetVolume(depth[k]) + (k == 2 ? blockWeight : 0.0), 0, 0,
            0, 0);
        f[3] = at(reaction(2), 0);
        f[4] = at(reaction(3), 0);
        f[5] = at(reaction(4), 0);
        f[6] = at(reaction(5), 0);
        f[7] = at(reaction(10), 0);
        f[13] = at(0, temperature);
        f[14] = at(0, braking);
    }
    pier.m_nLoadCases = {0, 1, 2, 3, 4, 5, 6, 7, 14, 13, 20, 21, 22};
    pier.m_EnvelopeTable.assign(kSections, {});
    pier.m_ForceTable.assign(kSections, {});
    for (int k = 0; k < kSections; ++k) {
        for (const TTForce<>& f : forces[static_cast<size_t>(k)]) {
            TTMaxMin<> e;
            e.m_Max = f;
            e.m_Min = f;
            pier.m_EnvelopeTable[static_cast<size_t>(k)].push_back(e);
            pier.m_ForceTable[static_cast<size_t>(k)].push_back(f);
        }
    }

    // Combinations: permanent (dead load, self-weight, settlement) and variable (vehicles, braking);
    // the behaviour factor in the sixth component.
    const double q0 = body.GetBehaviourFactor() > 0 ? body.GetBehaviourFactor() : 1.0;
    pier.m_ComboTable.assign(kSections, {});
    pier.m_strTexts2.clear();
    for (int j = 0; j < kComboRows; ++j)
        pier.m_strTexts2.push_back(j % 2 == 0 ? "1.2恒载 1.4汽车 -1.0温度" : "1.0恒载 1.0汽车 1.0制动力");
    for (int k = 0; k < kSections; ++k) {
        const std::vector<TTForce<>>& f = forces[static_cast<size_t>(k)];
        const TTForce<> permanent = StandInSum(StandInSum(f[0], f[2]), f[3]);
        const TTForce<> variable = StandInSum(f[5], f[14]);
        const TTForce<> variableMin = StandInSum(f[6], f[14]);
        for (int j = 0; j < kComboRows; ++j) {
            TTCombo<> combo = StandInComboRow(permanent, variable, variableMin, j);
            for (TTMaxMin<>& e : combo.m_Items)
                e.m_Max[5] = e.m_Min[5] = q0;
            pier.m_ComboTable[static_cast<size_t>(k)].push_back(combo);
        }
    }

    // Pile-top forces and pile section forces from the foundation base.
    const double N1 = pier.m_ComboTable[2][0][0].m_Max[0];
    const double M1 = pier.m_ComboTable[2][0][0].m_Max[1];
    pier.m_Results.assign(12, CResult());
    for (CResult& r : pier.m_Results)
        r.ints = {1};
    double pileMax = 0, pileMin = 0;
    StandInPileRecords(pier, N1, M1, braking, Hf, pileMax, pileMin);
    // Bar areas (m2): body and piles by a plain ratio of their sections.
    const double bodyArea = body.m_dWidth * body.m_dThickness;
    const double pileArea = M_PI * pier.m_PileGroup.m_dSize * pier.m_PileGroup.m_dSize / 4;
    for (int i = 0; i < 72; ++i) {
        pier.m_Results[5].doubles.push_back(bodyArea * (0.002 + 0.0001 * (i % 4)));
        pier.m_Results[6].doubles.push_back(bodyArea * (0.003 + 0.0001 * (i % 4)));
        pier.m_Results[7].doubles.push_back(pileArea * (0.004 + 0.0001 * (i % 4)));
    }
    pier.m_Results[10].doubles = {0.2};
    pier.m_Results[11] = StandInPackedCaps(block, pier.m_PileGroup, N1, M1, blockWeight, body.m_dWidth,
        body.m_dThickness);

    // The checked sections: the body at sections 0 and 1, the pile.
    pier.m_Sections1.clear();
    pier.m_Sections1.push_back(BodySection(body));
    pier.m_Sections1.push_back(BodySection(body));
    pier.m_Sections1.push_back(StandInPileSection(pier.m_PileGroup));

    // The status with the section names and the summary block of the Algerian rules.
    pier.m_Status = CResult();
    pier.m_Status.ints = {1};
    pier.m_Status.strings = {"墩身变截面", "墩身底截面", "承台底截面"};
    pier.m_Status.doubles.assign(kStatusDoubles, 0.0);
    SetStandInBridgeSummary(pier, kSummary, pileMax, pileMin);

    result = StandInReply(pier);
    return true;
}

const CCalcOperationRegistrar s_hollowPier(CALC_OP_HLW_PIER, &CalculateHollowPier);

}  // namespace
