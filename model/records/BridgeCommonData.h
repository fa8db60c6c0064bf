#pragma once
// What the whole-bridge calculation enters once for all its supports.
#include "model/records/Bearings.h"
#include "model/records/Material.h"
#include "model/records/Seismic.h"
#include "model/records/Soil.h"
#include "model/records/Superstructure.h"
#include "platform/Archive.h"

// The backfill record stays in the file for its layout; the abutments calculate with their own
// backfill (edited on their body pages), and the whole-bridge book and listing print those.
struct TBridgeCommonData {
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
