#pragma once
// What the whole-bridge calculation enters once for all its supports.
#include "model/records/Bearings.h"
#include "model/records/Material.h"
#include "model/records/Seismic.h"
#include "model/records/Soil.h"
#include "model/records/Superstructure.h"
#include "platform/Archive.h"

class CUnicodeTextFile;

struct TBridgeCommonData {
    // The bridge parameter text of the whole-bridge book: superstructure (whole bridge), backfill and
    // seismic blocks appended to the file; nothing without a file.
    void WriteText(CUnicodeTextFile* file) const;

    TSuperstructure m_Superstructure;
    CSoil m_Backfill;
    TSeismic m_Seismic;
    CSoil m_FoundationSoil;
    TBearings m_Bearings;
    TMaterial m_Materials[4];
};

// Superstructure, backfill, foundation soil, bearings, the four materials, then the seismic record.
CArchive& operator<<(CArchive& ar, const TBridgeCommonData& b);
CArchive& operator>>(CArchive& ar, TBridgeCommonData& b);
