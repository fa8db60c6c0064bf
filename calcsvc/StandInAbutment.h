#pragma once
// What the stand-in replies of the abutments share: the load tables of their checked sections from
// the bearing loads, the body weights and the backfill's active earth pressure, the combination
// tables, the pile-top force rows and the pile records built from them, and the pile-cap checks.
#include <vector>

#include "model/GeneralAPData.h"

class CSoil;

// One checked section of an abutment.
struct TStandInAbutmentSection {
    double weight = 0.0;   // the weight above the section, kN
    double depth = 0.0;    // its depth below the top of the backfill, m
    double width = 0.0;    // the width the earth pressure acts on, m
    double bearing = 1.0;  // the share of the bearing loads the section carries
};

// The load cases `loadCases`, the envelope and force tables of every section (31 load ids: bearing
// loads, the section's weight, braking and, when `friction`, bearing friction with their lever arm
// below `top`, earth pressure and its surcharge) and the combination tables (54 rows of 5 kinds)
// with their descriptions. The superstructure loads must hold at least 13 values.
void FillStandInAbutmentTables(CGeneralAPData& a, const std::vector<TStandInAbutmentSection>& sections,
    const std::vector<int32_t>& loadCases, const CSoil& backfill, double top, bool friction);

// The pile-top forces of the 70 rows (row 5c + k for combination c of kind k of `section`).
struct TStandInPileRows {
    int section = 0;  // the section whose combinations they come from
    int piles = 0;
    std::vector<double> rowMax, rowMin;  // each row's largest and smallest pile force
    double pileMax = 0.0, pileMin = 0.0;  // over all rows
};

// Fills the pile force table (m_Table2) from the combinations of `section`.
TStandInPileRows FillStandInPileRows(CGeneralAPData& a, int section);

// R[1] (pile-top forces by kind, 380; under the Algerian rules by limit state, each row's
// extremes: FillStandInLimitStatePileTops) and R[2] (their maxima and minima, 12, the summary lines
// the abutments' book prints standing under the table of R[1]: SetStandInPileTopSummary) of a
// result list of at least three records.
void FillStandInPileTopRecords(CGeneralAPData& a, const TStandInPileRows& rows);

// R[3] and R[4] (pile section forces, 648 each) under the horizontal force H; under the Algerian
// rules N is the pile-top extremes of each row (FillStandInLimitStatePileSections).
void FillStandInPileSectionRecords(CGeneralAPData& a, const TStandInPileRows& rows, double H);

// The packed results of the 14 pile-cap checks under the first kind of the first 14 combinations of
// `section`, or ints {0, 0, 0} when the foundation block is no pile cap.
CResult StandInAbutmentCaps(const CGeneralAPData& a, int section, double columnAcross, double columnAlong);
