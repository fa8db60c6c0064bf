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
#include "calcsvc/StandInAbutment.h"
#include "calcsvc/StandInStatics.h"
#include "model/sections/ParametricSection.h"
#include "model/util/Numeric.h"

namespace {

constexpr int kSections = 3;
// The load cases of the list: the last seven (seismic) stay zero.
const std::vector<int32_t> kLoadCases = {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16, 18, 20, 21, 22, 23, 24, 25, 26};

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
    const double B = a.m_BackWall.m_dLength;
    const double hc = a.m_CapBeam.m_dSize[0];
    const double hr = ribs.m_dHeight;
    const double hf = a.m_Foundation.m_dSize[0];

    // Weights above each section: cap beam, back wall and ear walls; then the ribs; then the block.
    const double cap = kStandInUnitWeight * hc * a.m_CapBeam.m_dSize[1] * a.m_CapBeam.m_dSize[2];
    const double wall = kStandInUnitWeight * a.m_BackWall.m_dHeight * B * a.m_BackWall.m_dThickness;
    const double ears = kStandInUnitWeight * (a.m_WingWalls.m_nOneSide ? 1 : 2) * a.m_WingWalls.m_dThickness *
                        a.m_WingWalls.m_dHeight * (a.m_WingWalls.m_dTopLength + a.m_WingWalls.m_dBottomLength) / 2;
    const double rib = kStandInUnitWeight * count * hr * ribs.m_dThickness * (ribs.m_dTopLength + ribs.m_dBottomLength) / 2;
    const double block = kStandInUnitWeight * hf * a.m_Foundation.GetPlanLength(90.0) * a.m_Foundation.GetPlanWidth(90.0);
    const double weights[kSections] = {cap + wall + ears, cap + wall + ears + rib, cap + wall + ears + rib + block};
    // Depth of each section below the back-wall top, for the earth pressure behind the abutment.
    const double top = a.m_BackWall.m_dHeight + a.m_WingWalls.m_dAboveBackWall;
    const double depths[kSections] = {top + hc, top + hc + hr, top + hc + hr + hf};
    std::vector<TStandInAbutmentSection> sections;
    for (int s = 0; s < kSections; ++s)
        sections.push_back({weights[s], depths[s], B, 1.0});
    FillStandInAbutmentTables(a, sections, kLoadCases, a.m_BackfillSoil, top, true);

    // Pile-top forces: row 5c + k for combination c of kind k, from the pile-cap bottom section.
    const TStandInPileRows rows = FillStandInPileRows(a, 2);
    const double pileMax = rows.pileMax;
    const double pileMin = rows.pileMin;

    a.m_Results.assign(12, CResult());
    for (CResult& r : a.m_Results)
        r.ints = {1};
    FillStandInPileTopRecords(a, rows);
    FillStandInPileSectionRecords(a, rows, a.m_PileGroup.m_dSize > 0 ? a.m_ComboTable[2][0][0].m_Max[2] : 0.0);
    // Bar areas (m2) by plain ratios of the rib group and the pile.
    const double ribArea = count * ribs.m_dThickness * (ribs.m_dTopLength + ribs.m_dBottomLength) / 2;
    const double pileArea = kPi * a.m_PileGroup.m_dSize * a.m_PileGroup.m_dSize / 4;
    for (int i = 0; i < 208; ++i) {
        a.m_Results[5].doubles.push_back(ribArea * (0.002 + 0.0001 * (i % 4)));
        a.m_Results[6].doubles.push_back(ribArea * (0.0025 + 0.0001 * (i % 4)));
        a.m_Results[7].doubles.push_back(pileArea * (0.004 + 0.0001 * (i % 4)));
    }
    a.m_Results[10].doubles = {0.2};
    a.m_Results[11] = StandInAbutmentCaps(a, 2, std::max(ribs.GetOverallWidth(), 0.1), std::max(ribs.m_dBottomLength, 0.1));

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
    SetStandInBridgeSummary(a, 2928, pileMax, pileMin);

    result = StandInReply(a);
    return true;
}

const CCalcOperationRegistrar s_rib(CALC_OP_RIB_ABUTMENT, &CalculateRibAbutment);

}  // namespace
