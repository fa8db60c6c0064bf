// Operation 1003 of the stand-in service: the wall abutment.
//
// The request is the abutment's ".rwa" stream. The reply is the support result stream with every
// position that the wall abutment's book and summary read, for the 2004 series and the Algerian
// rules alike, then the wall abutment's three arrays:
//   status: ints[0] 1, strings the five checked sections (front wall top and bottom, pile, side wall
//           middle and root), doubles 3102 (3088..3101 the summary of the Algerian rules);
//   result list R[0]..R[13]: R[1] pile-top forces by kind (380), R[2] their maxima and minima (12),
//           R[3]/R[4] pile section forces (648 each), R[5]/R[6] the front-wall sections' bars (208),
//           R[7] pile bars (208), R[8]/R[9] the side-wall sections' bars (16), R[12] stirrup spacing
//           (1), R[13] 14 packed pile-cap results (for the pile caps of kinds 0 and 3);
//   20 load cases with their forces for the five sections (the side walls' codes in the result
//   codes), combination rows 0..53 of five kinds with their descriptions, five result texts for the
//   side-wall rows, 70 rows of pile forces, the five sections' shapes, the skew.
// The values are simple statics: the bearing loads, the weights of back wall, front wall, side
// walls and foundation block, the active earth pressure of the backfill.
#include <algorithm>
#include <cmath>

#include "abutments/RTWabutment.h"
#include "calcsvc/CalcService.h"
#include "calcsvc/StandInAbutment.h"
#include "calcsvc/StandInStatics.h"
#include "model/sections/ParametricSection.h"
#include "model/util/Numeric.h"

namespace {

constexpr int kSections = 5;
constexpr int kPileSection = 2;
// The load cases of the list: the last seven (seismic) are not printed.
const std::vector<int32_t> kLoadCases = {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 16, 18, 20, 21, 22, 23, 24, 25, 26};
const std::vector<int32_t> kSideWallCases = {2, 16, 18, 20, 21, 22, 23, 24, 25, 26};

std::unique_ptr<CSectionShape> Rectangle(double width, double depth, double length)
{
    auto rect = std::make_unique<CSectionRectangle>();
    rect->SetLines({TLine(0, width, 0), TLine(depth, width, 0)}, length, 0);
    rect->CalcProperties();
    return rect;
}

bool CalculateWallAbutment(const std::vector<uint8_t>& input, std::vector<uint8_t>& result, std::string& error)
{
    CRTWabutment a;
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
    const TFrontWall& fw = a.m_FrontWall;
    const TWingWall& sw = a.m_SideWalls;
    const double B = std::fabs(fw.m_dWidth);
    const double hw = fw.m_dHeight;
    const double hb = a.m_BackWall.m_dHeight;
    const double hf = a.m_Foundation.m_dSize[0];
    const double sides = sw.m_nOneSide ? 1 : 2;

    const double back = kStandInUnitWeight * hb * a.m_BackWall.m_dLength * a.m_BackWall.m_dThickness;
    const double front = kStandInUnitWeight * hw * B * (fw.m_dTopThickness + fw.GetBottomThickness()) / 2;
    const double side = kStandInUnitWeight * sides * sw.m_dThickness * sw.m_dHeight * (sw.m_dTopLength + sw.m_dBottomLength) / 2;
    const double block = kStandInUnitWeight * hf * a.m_Foundation.GetPlanLength(90.0) * a.m_Foundation.GetPlanWidth(90.0);
    const double weights[kSections] = {back + side, back + front + side, back + front + side + block, side / sides / 2,
        side / sides};
    const double depths[kSections] = {hb, hb + hw, hb + hw + hf, sw.m_dHeight / 2, sw.m_dHeight};
    std::vector<TStandInAbutmentSection> sections;
    for (int s = 0; s < kSections; ++s)  // the side walls carry no bearing loads
        sections.push_back({weights[s], depths[s], s < 3 ? B : sw.m_dTopLength, s < 3 ? 1.0 : 0.0});
    FillStandInAbutmentTables(a, sections, kLoadCases, a.m_BackfillSoil, 0.0, false);
    a.m_nResultCodes = kSideWallCases;
    a.m_strResultTexts = {"1.2恒载 1.4土压力", "1.0恒载 1.0土压力 -0.5车辆荷载", "1.0恒载 1.0土压力",
        "1.35恒载 1.5土压力", "1.0恒载 1.0土压力 1.0车辆荷载"};

    // Pile-top forces: row 5c + k for combination c of kind k, from the pile section.
    const TStandInPileRows rows = FillStandInPileRows(a, kPileSection);
    const double pileMax = rows.pileMax;
    const double pileMin = rows.pileMin;

    a.m_Results.assign(14, CResult());
    for (CResult& r : a.m_Results)
        r.ints = {1};
    FillStandInPileTopRecords(a, rows);
    FillStandInPileSectionRecords(a, rows, a.m_ComboTable[kPileSection][0][0].m_Max[2]);
    // Bar areas (m2) by plain ratios of the walls and the pile.
    const double wallArea = B * fw.GetBottomThickness();
    const double sideArea = sw.m_dThickness * sw.m_dTopLength;
    const double pileArea = kPi * a.m_PileGroup.m_dSize * a.m_PileGroup.m_dSize / 4;
    for (int i = 0; i < 208; ++i) {
        a.m_Results[5].doubles.push_back(wallArea * (0.002 + 0.0001 * (i % 4)));
        a.m_Results[6].doubles.push_back(wallArea * (0.0025 + 0.0001 * (i % 4)));
        a.m_Results[7].doubles.push_back(pileArea * (0.004 + 0.0001 * (i % 4)));
    }
    for (int i = 0; i < 16; ++i) {
        a.m_Results[8].doubles.push_back(sideArea * (0.003 + 0.0001 * (i % 4)));
        a.m_Results[9].doubles.push_back(sideArea * (0.002 + 0.0001 * (i % 4)));
    }
    a.m_Results[12].doubles = {0.2};
    a.m_Results[13] = StandInAbutmentCaps(a, kPileSection, std::max(B, 0.1), std::max(fw.GetBottomThickness(), 0.1));

    // The checked sections: the front wall at its top and bottom, the pile, the side wall's middle and
    // root.
    a.m_Sections1.clear();
    a.m_Sections1.push_back(Rectangle(B, fw.m_dTopThickness, 2 * hw));
    a.m_Sections1.push_back(Rectangle(B, fw.GetBottomThickness(), 2 * hw));
    auto pile = std::make_unique<CSectionCircle>();
    pile->SetCircle(a.m_PileGroup.m_dSize / 2, 0.7 * a.m_PileGroup.GetTotalLength(), 0);
    a.m_Sections1.push_back(std::move(pile));
    a.m_Sections1.push_back(Rectangle(sw.m_dHeight, sw.m_dThickness, sw.m_dTopLength));
    a.m_Sections1.push_back(Rectangle(sw.m_dHeight / 2, sw.m_dThickness, sw.m_dTopLength));
    a.m_dResults[0] = a.m_Superstructure.m_dSkew;

    a.m_Status = CResult();
    a.m_Status.ints = {1};
    a.m_Status.strings = {"前墙顶截面", "前墙底截面", "桩身截面", "侧墙中部截面", "侧墙根部截面"};
    a.m_Status.doubles.assign(3102, 0.0);
    SetStandInBridgeSummary(a, 3088, pileMax, pileMin);

    result = StandInReply(a);
    return true;
}

const CCalcOperationRegistrar s_wall(CALC_OP_RTW_ABUTMENT, &CalculateWallAbutment);

}  // namespace
