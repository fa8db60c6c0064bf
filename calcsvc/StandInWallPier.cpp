// Operation 1005 of the stand-in service: the wall pier.
//
// The request is the pier's ".mrp" stream. The reply is the support result stream with every
// position that the wall pier's book and summary read, for the 2004 series and the Algerian rules:
//   status: ints[0] 1, strings the two checked sections, doubles 802 (788..801 the summary of the
//           Algerian rules);
//   result list R[0]..R[9]: R[1]-R[4], R[6], R[8] and R[9] as operation 1004 (pile-top forces, pile
//           sections, pile bars, stirrups, the packed pile caps or K = -2 without a cap), R[5] the
//           wall's bars (72: As1 at 4j, As2 at 4j + 1, service at 48 + 4j and 49 + 4j);
//   13 load cases for both sections, 16 combination rows of 5 groups, 16 descriptions, 30 rows of
//   pile forces, the wall section (shape 0) and the pile (shape 1).
// The values are the request's loads summed down the structure: bearing reactions, the wall's
// volume, the foundation block; horizontal forces with their lever arms.
#include <memory>

#include "calcsvc/CalcService.h"
#include "calcsvc/StandInStatics.h"
#include "model/sections/ParametricSection.h"
#include "piers/MURpier.h"

namespace {

bool CalculateWallPier(const std::vector<uint8_t>& input, std::vector<uint8_t>& result, std::string& error)
{
    CMURpier pier;
    {
        CMemFile mem(input);
        CArchive ar(mem, CArchive::load);
        ar >> pier;
    }
    const TWallPierBody& wall = pier.m_WallBody;
    const TFoundationBlock& block = pier.m_Foundation;
    const double blockWeight = kStandInUnitWeight * block.GetVolume(1, 0.0, 90.0, wall.m_dBottomWidth);
    TStandInPierLoads loads;
    loads.bodyWeight = kStandInUnitWeight * wall.GetVolume(-1);
    loads.blockWeight = blockWeight;
    loads.height = wall.m_dHeight;
    loads.foundationHeight = wall.m_dHeight + block.m_dSize[0];
    if (!FillStandInLoadTables(pier, loads, error))
        return false;

    pier.m_Results.assign(10, CResult());
    for (CResult& r : pier.m_Results)
        r.ints = {1};
    TStandInFoundation foundation;
    foundation.N1 = pier.m_ComboTable[1][0][0].m_Max[0];
    foundation.M1 = pier.m_ComboTable[1][0][0].m_Max[1];
    foundation.braking = pier.m_Superstructure.m_dBrakingForce;
    foundation.height = loads.foundationHeight;
    foundation.blockWeight = blockWeight;
    foundation.columnAcross = wall.m_dBottomWidth;
    foundation.columnAlong = wall.m_dBottomThickness;
    double pileMax = 0, pileMin = 0;
    FillStandInFoundation(pier, foundation, pileMax, pileMin);
    // The wall's bars (m2) by a plain ratio of its base section.
    const double wallArea = wall.GetAreaAt(wall.m_dHeight);
    for (int i = 0; i < 72; ++i)
        pier.m_Results[5].doubles.push_back(wallArea * (0.002 + 0.0001 * (i % 4)));

    // The checked sections: the wall's base and the pile.
    pier.m_Sections1.clear();
    auto rect = std::make_unique<CSectionRectangle>();
    rect->SetLines({TLine(0, wall.m_dBottomWidth, 0), TLine(wall.m_dBottomThickness, wall.m_dBottomWidth, 0)},
        2 * wall.m_dHeight, 0);
    rect->CalcProperties();
    pier.m_Sections1.push_back(std::move(rect));
    pier.m_Sections1.push_back(StandInPileSection(pier.m_PileGroup));

    SetStandInStatus(pier, "墙身底截面", "承台顶截面", pileMax, pileMin);

    result = StandInReply(pier);
    return true;
}

const CCalcOperationRegistrar s_wallPier(CALC_OP_MUR_PIER, &CalculateWallPier);

}  // namespace
