// Operation 1002 of the stand-in service: the column abutment.
//
// The request is the abutment's ".pla" stream. The reply is the support result stream with every
// position that the column abutment's book and summary read, for the 2004 series and the Algerian
// rules alike, then the first-section flag byte (0):
//   status: ints[0] 1, strings the two checked sections (cap-beam bottom, column bottom), doubles
//           0..13 the summary of the Algerian rules;
//   result list R[0]..R[10]: R[1] pile-top forces by kind (380), R[2] their maxima and minima (12),
//           R[3]/R[4] pile section forces (648 each), R[5] the column bars (208), R[7] pile bars
//           (208), R[10] stirrup spacing (1);
//   20 load cases with their forces for the two sections, combination rows 0..53 of five kinds with
//   their descriptions, 70 rows of pile forces, the sections' shapes (0 and 1 the column circle, 2
//   the pile), the four result doubles (the first the skew).
// The values are simple statics: the bearing loads, the weights of cap beam, back wall, ear walls
// and columns, the active earth pressure of the backfill on the back of the abutment, braking.
#include <algorithm>
#include <cmath>

#include "abutments/PLLabutment.h"
#include "calcsvc/CalcService.h"
#include "calcsvc/StandInAbutment.h"
#include "calcsvc/StandInStatics.h"
#include "model/sections/ParametricSection.h"
#include "model/util/Numeric.h"

namespace {

constexpr int kSections = 2;
// The load cases of the list: the last seven (seismic) stay zero.
const std::vector<int32_t> kLoadCases = {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16, 18, 20, 21, 22, 23, 24, 25, 26};

bool CalculateColumnAbutment(const std::vector<uint8_t>& input, std::vector<uint8_t>& result, std::string& error)
{
    CPLLabutment a;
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
    const TColumnBody& columns = a.m_Columns;
    const double count = std::max(columns.m_dCount, 1.0);
    const double B = a.m_BackWall.m_dLength;
    const double hc = a.m_CapBeam.m_dSize[0];
    const double hcol = columns.m_dHeight;
    const double D = columns.m_dSize;

    // Weights above each section: cap beam, back wall and ear walls; then the columns.
    const double cap = kStandInUnitWeight * hc * a.m_CapBeam.m_dSize[1] * a.m_CapBeam.m_dSize[2];
    const double wall = kStandInUnitWeight * a.m_BackWall.m_dHeight * B * a.m_BackWall.m_dThickness;
    const double ears = kStandInUnitWeight * (a.m_WingWalls.m_nOneSide ? 1 : 2) * a.m_WingWalls.m_dThickness *
                        a.m_WingWalls.m_dHeight * (a.m_WingWalls.m_dTopLength + a.m_WingWalls.m_dBottomLength) / 2;
    const double column = kStandInUnitWeight * count * hcol * kPi * D * D / 4;
    const double weights[kSections] = {cap + wall + ears, cap + wall + ears + column};
    // Depth of each section below the back-wall top, for the earth pressure behind the abutment.
    const double top = a.m_BackWall.m_dHeight + a.m_WingWalls.m_dAboveBackWall;
    const double depths[kSections] = {top + hc, top + hc + hcol};
    std::vector<TStandInAbutmentSection> sections;
    for (int s = 0; s < kSections; ++s)
        sections.push_back({weights[s], depths[s], B, 1.0});
    FillStandInAbutmentTables(a, sections, kLoadCases, a.m_BackfillSoil, top, true);

    // Pile-top forces: row 5c + k for combination c of kind k, from the column bottom section.
    const TStandInPileRows rows = FillStandInPileRows(a, 1);
    const double pileMax = rows.pileMax;
    const double pileMin = rows.pileMin;

    a.m_Results.assign(11, CResult());
    for (CResult& r : a.m_Results)
        r.ints = {1};
    FillStandInPileTopRecords(a, rows);
    FillStandInPileSectionRecords(a, rows, a.m_ComboTable[1][0][0].m_Max[2]);
    // Bar areas (m2) by plain ratios of one column and one pile.
    const double columnArea = kPi * D * D / 4;
    const double pileArea = kPi * a.m_PileGroup.m_dSize * a.m_PileGroup.m_dSize / 4;
    for (int i = 0; i < 208; ++i) {
        a.m_Results[5].doubles.push_back(columnArea * (0.002 + 0.0001 * (i % 4) + 0.00001 * (i / 4)));
        a.m_Results[7].doubles.push_back(pileArea * (0.004 + 0.0001 * (i % 4)));
    }
    a.m_Results[10].doubles = {0.2};

    // The checked sections: the column circle at the cap-beam bottom and at the column bottom, the pile.
    a.m_Sections1.clear();
    for (int s = 0; s < 2; ++s) {
        auto circle = std::make_unique<CSectionCircle>();
        circle->SetCircle(D / 2, (s == 0 ? 1.4 : 2.0) * hcol, 0);
        a.m_Sections1.push_back(std::move(circle));
    }
    auto pile = std::make_unique<CSectionCircle>();
    pile->SetCircle(a.m_PileGroup.m_dSize / 2, 0.7 * a.m_PileGroup.GetTotalLength(), 0);
    a.m_Sections1.push_back(std::move(pile));
    a.m_dResults[0] = a.m_Superstructure.m_dSkew;

    a.m_Status = CResult();
    a.m_Status.ints = {1};
    a.m_Status.strings = {"台帽底截面", "柱身底截面"};
    a.m_Status.doubles.assign(14, 0.0);
    SetStandInBridgeSummary(a, 0, pileMax, pileMin);
    a.m_bNoFirstSection = false;

    result = StandInReply(a);
    return true;
}

const CCalcOperationRegistrar s_column(CALC_OP_PLL_ABUTMENT, &CalculateColumnAbutment);

}  // namespace
