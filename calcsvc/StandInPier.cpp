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
    const double braking = pier.m_Superstructure.m_dBrakingForce;
    const double capWeight = body.GetIntValue() == COLUMN_TOP_CAP_BEAM
                                 ? kStandInUnitWeight * pier.m_PierCap.GetVolume(static_cast<int>(count), body.m_dSpacing,
                                       pier.m_Superstructure.m_dSkew, body.m_dSize)
                                 : 0.0;
    const double columnWeight = kStandInUnitWeight * body.GetVolume();
    const TFoundationBlock& block = pier.m_Foundation;
    const double blockWeight =
        kStandInUnitWeight * block.GetVolume(static_cast<int>(count), body.m_dSpacing, 90.0, body.m_dSize);
    const double H = body.m_dHeight + (body.GetIntValue() == COLUMN_TOP_CAP_BEAM ? pier.m_PierCap.m_dSize[0] : 0.0);
    const double Hf = H + block.m_dSize[0];

    TStandInPierLoads standIn;
    standIn.count = count;
    standIn.bodyWeight = capWeight + columnWeight;
    standIn.blockWeight = blockWeight;
    standIn.height = H;
    standIn.foundationHeight = Hf;
    if (!FillStandInLoadTables(pier, standIn, error))
        return false;

    // The foundation's results at the foundation top, and the column's bars.
    pier.m_Results.assign(10, CResult());
    for (CResult& r : pier.m_Results)
        r.ints = {1};
    TStandInFoundation foundation;
    foundation.N1 = pier.m_ComboTable[1][0][0].m_Max[0];
    foundation.M1 = pier.m_ComboTable[1][0][0].m_Max[1];
    foundation.braking = braking;
    foundation.height = Hf;
    foundation.blockWeight = blockWeight;
    foundation.columnAcross = body.m_dSize;
    foundation.columnAlong = body.m_nShape == COLUMN_RECTANGULAR ? body.m_dWidth : body.m_dSize;
    double pileMax = 0, pileMin = 0;
    FillStandInFoundation(pier, foundation, pileMax, pileMin);
    const double columnArea = body.GetSectionArea();
    for (int i = 0; i < 72; ++i)
        pier.m_Results[5].doubles.push_back(columnArea * (0.005 + 0.0001 * (i % 4)));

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
    pier.m_Sections1.push_back(StandInPileSection(pier.m_PileGroup));

    SetStandInStatus(pier, "墩柱底截面", "承台顶截面", pileMax, pileMin);

    result = StandInReply(pier);
    return true;
}

const CCalcOperationRegistrar s_pier(CALC_OP_PLL_PIER, &CalculatePier);

}  // namespace
