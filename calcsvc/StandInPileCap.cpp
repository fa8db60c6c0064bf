// Operation 2003 of the stand-in service: the pile cap calculator. The request is the ".cap"
// stream; the reply is the status result holding the pile-cap result bag, and an empty result list.
#include "calcsvc/CalcService.h"
#include "calcsvc/StandInStatics.h"
#include "tools/Tpilescap.h"

namespace {

bool CalculatePileCap(const std::vector<uint8_t>& input, std::vector<uint8_t>& result, std::string&)
{
    CTpilescap cap;
    {
        CMemFile mem(input);
        CArchive ar(mem, CArchive::load);
        cap.Serialize(ar);
    }
    TCapLoads loads;
    loads.Nz = cap.m_dNz;
    loads.Mx = cap.m_dMx;
    loads.My = cap.m_dMy;
    loads.columnAcross = cap.m_dColumnWidthAcross;
    loads.columnAlong = cap.m_dColumnWidthAlong;
    cap.m_Status = StandInCapResult(cap.m_Cap, cap.m_PileGroup, loads);
    cap.m_Results.clear();
    CMemFile out;
    {
        CArchive ar(out, CArchive::store);
        cap.SerializeResults(ar);
    }
    result = out.Data();
    return true;
}

const CCalcOperationRegistrar s_pileCap(CALC_OP_PILE_CAP, &CalculatePileCap);

}  // namespace
