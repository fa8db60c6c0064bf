#include "model/records/BridgeCommonData.h"

#include "model/records/RecordSupport.h"

void TBridgeCommonData::WriteText(CUnicodeTextFile* file) const {
    if (!file)
        return;
    std::string text;
    m_Superstructure.WriteText(text, file, 3);
    m_Backfill.WriteText(text, file, true);
    m_Seismic.WriteText(text, file, 3);
}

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
