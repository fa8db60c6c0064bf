/*
 * Archives the bridge-wide record field by field in a fixed order, with the seismic record last
 * rather than in its struct position and no counts or tags, so the reader has to mirror the writer
 * exactly; reading goes through records::ReadWhole.
 */
#include "model/records/BridgeCommonData.h"

#include "model/records/RecordSupport.h"

CArchive& operator<<(CArchive& ar, const TBridgeCommonData& b) {
    ar << b.m_Superstructure << b.m_Backfill << b.m_FoundationSoil << b.m_Bearings;
    for (const TMaterial& m : b.m_Materials)
        ar << m;
    return ar << b.m_Seismic;
}

namespace {

// The record as stored; operator>> reads it into a copy (records::ReadWhole).
CArchive& ReadBridgeCommonData(CArchive& ar, TBridgeCommonData& b) {
    ar >> b.m_Superstructure >> b.m_Backfill >> b.m_FoundationSoil >> b.m_Bearings;
    for (TMaterial& m : b.m_Materials)
        ar >> m;
    return ar >> b.m_Seismic;
}

}  // namespace

CArchive& operator>>(CArchive& ar, TBridgeCommonData& b) {
    return records::ReadWhole(ar, b, ReadBridgeCommonData);
}
