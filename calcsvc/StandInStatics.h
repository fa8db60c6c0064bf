#pragma once
// Simple statics of the stand-in service: the loads of a request summed down the structure, and a
// pile cap checked with rigid-cap pile forces and plain beam and strut-and-tie estimates. The
// numbers only have to be plausible and to follow the request; the layouts are the program's.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/GeneralAPData.h"
#include "model/ValueRecord.h"

class CGeneralData;
class CSectionShape;
struct TFoundationBlock;
struct TPileGroup;

// The unit weight of concrete the stand-in takes for every member, kN/m3.
inline constexpr double kStandInUnitWeight = 26.0;

struct TCapLoads {
    double Nz = 0;  // vertical force at the centre of the cap bottom, kN
    double Mx = 0;  // moment along the bridge (lever arms y), kN·m
    double My = 0;  // moment across the bridge (lever arms x), kN·m
    double columnAcross = 1.0;  // column size across the bridge, m
    double columnAlong = 1.0;   // column size along the bridge, m
};

// Rigid-cap pile-top forces, one per pile in the order of the group's coordinates.
std::vector<double> StandInPileForces(const TPileGroup& piles, double Nz, double Mx, double My);

// The pile-cap result bag (ints: status 1, reserved, shear counts, pile count; n + 48 doubles: pile forces,
// reinforcement, the four reinforcement cases, punching and shear pairs).
CResult StandInCapResult(const TFoundationBlock& cap, const TPileGroup& piles, const TCapLoads& loads);

// Cap results of one layout packed into one result: ints the count, the doubles and the ints of one
// cap result, then every cap's ints; doubles every cap's doubles in turn.
CResult StandInPackedCaps(const std::vector<CResult>& caps);

// A force vector of N, Mx, Qx, My, Qy; the same scaled; the sum of two.
TTForce<> StandInForce(double N, double Mx, double Qx, double My = 0, double Qy = 0);
TTForce<> StandInScaled(const TTForce<>& f, double k);
TTForce<> StandInSum(const TTForce<>& a, const TTForce<>& b);
// The factors of the permanent and the variable loads of the piers' combination group g (0-4), row j.
void StandInFactors(int g, int j, double& permanent, double& variable);
// Row j of a combination table: for each of the 5 groups, the maximum of the permanent and the
// variable loads by the group's factors, and the minimum of the permanent loads with the smaller
// variable loads.
TTCombo<> StandInComboRow(const TTForce<>& permanent, const TTForce<>& variable, const TTForce<>& variableMin, int j);

// What the pier replies share below the body, from the first combination's N1 and M1 at the
// foundation top: the 30-row pile-top force table (6 rows of 5 kinds) and the result records R[1]
// (pile-top forces, 120), R[2] (their maxima and minima, 12), R[3] and R[4] (pile section forces N
// and M, N and Q, 192 each, in the blocks of the rules of the project's design code: the 2013 series
// gets the replies of the 2004 series). The result list must hold
// at least five records; R[2] stands under R[1] as the piers' book prints it
// (SetStandInPileTopSummary). Gives the largest and the smallest pile-top force.
void StandInPileRecords(CGeneralAPData& support, double N1, double M1, double braking, double Hf, double& pileMax,
    double& pileMin);

// Where a support's book prints the pile-top forces (R[1]) that its summary lines (R[2]) stand
// under: positions in R[1] of each printed column's first row, and the rows printed.
struct TStandInPileTopColumns {
    int max, min;     // the column of the maxima and that of the minima
    int first, last;  // the rows printed in them
};
struct TStandInPileTopTable {
    // The 2004 layout (the 2013 series alike): the grid of combination kind 4, its MAX and MIN
    // columns; the summary line is R[2] values 4 and 5.
    TStandInPileTopColumns kind4;
    // The Algerian rules: ELU Fondamental, ELU Accidentel, ELS Rare, ELS Quasi Permanent; their
    // summary lines are R[2] values 0 to 7.
    TStandInPileTopColumns states[4];
};
// The abutments' book (30 rows of the Algerian rules, 14 of the 2004 layout) and the piers' (10, 6).
inline constexpr TStandInPileTopTable kStandInAbutmentPileTops{
    {304, 342, 0, 13}, {{0, 54, 0, 29}, {246, 300, 0, 23}, {108, 162, 2, 29}, {108, 162, 0, 1}}};
inline constexpr TStandInPileTopTable kStandInPierPileTops{
    {96, 108, 0, 5}, {{0, 16, 0, 9}, {74, 90, 0, 5}, {32, 48, 2, 9}, {32, 48, 0, 1}}};

// The largest and the smallest pile-top force of row `row` of a limit state of the Algerian rules
// (`state` 0 ELU Fondamental, 1 ELS, 2 ELU Accidentel: the combination kinds of that code).
using TStandInPileExtremes = std::function<std::pair<double, double>(int state, int row)>;

// The Algerian columns of `table` in R[1]: every printed row of each limit state gets the extremes
// of that row as its maximum and minimum. R[1] must reach the last column.
void FillStandInLimitStatePileTops(CGeneralAPData& support, const TStandInPileTopTable& table,
    const TStandInPileExtremes& extremes);

// Where a support's book reads the pile section forces of the Algerian rules (R[3] N and M, R[4] N
// and Q): the rows of limit state t start at base[t], N maximum at + c, its second value at
// + step + c, N minimum at + 2 step + c, its second value at + 3 step + c.
struct TStandInPileSections {
    int base[3];
    int rows[3];
    int step;
};
inline constexpr TStandInPileSections kStandInAbutmentPileSections{{0, 216, 462}, {30, 30, 24}, 54};
inline constexpr TStandInPileSections kStandInPierPileSections{{0, 64, 138}, {10, 10, 6}, 16};

// The Algerian rows of `layout` in the pile section record `P`: N at its maximum and minimum are
// the row's pile-top extremes, the second values `second(position)`. P must reach the last row.
void FillStandInLimitStatePileSections(std::vector<double>& P, const TStandInPileSections& layout,
    const TStandInPileExtremes& extremes, const std::function<double(int)>& second);

// The 14 values from `at` of the status that the whole bridge's pile-top summary reads under the
// Algerian rules, in its order (ELU Fondamental, ELS Rare and ELU Accidentel maxima, their minima,
// the Chinese combinations 1 and 2, ELS Quasi Permanent), from the summary lines R[2] the support's
// book prints; the two values no table reads hold the largest and the smallest pile force.
void SetStandInBridgeSummary(CGeneralAPData& support, size_t at, double pileMax, double pileMin);

// The summary lines of the pile-top forces (R[2], 12 values) of the reply's design-code rules made the
// extremes of the columns the book prints above them from R[1] (`table`), so that a book never
// contradicts itself; the values no table stands over keep what they hold. R[2] must hold 12 values.
void SetStandInPileTopSummary(CGeneralAPData& support, const TStandInPileTopTable& table);

// The packed results (StandInPackedCaps above) of six pile-cap checks under N1 (plus the block's
// weight) and M1, or K = -2 when the foundation block is no pile cap.
CResult StandInPackedCaps(const TFoundationBlock& block, const TPileGroup& piles, double N1, double M1,
    double blockWeight, double columnAcross, double columnAlong);

// Factors of the permanent and the variable loads of combination kind `kind` (0..4) in row `row`.
void StandInComboFactors(int kind, int row, double& permanent, double& variable);

// What a pier's reply is built from beside its superstructure loads.
struct TStandInPierLoads {
    double count = 1.0;             // members side by side (columns); section 0 holds one of them
    double bodyWeight = 0.0;        // the body above section 0, kN
    double blockWeight = 0.0;       // the foundation block, kN
    double height = 0.0;            // from the bearings down to section 0, m
    double foundationHeight = 0.0;  // from the bearings down to the foundation bottom, m
};

// The single-load tables (13 load cases, both sections: 0 the body's base per member, 1 the
// foundation top), the combination tables (16 rows of 5 groups) and their 16 descriptions, from the
// superstructure loads summed down the structure. False (error set) when the load array holds fewer
// than 13 values.
bool FillStandInLoadTables(CGeneralAPData& pier, const TStandInPierLoads& loads, std::string& error);

// The foundation's part of a pier reply, from the first combination at the foundation top.
struct TStandInFoundation {
    double N1 = 0.0, M1 = 0.0;  // the force and moment at the foundation top
    double braking = 0.0;       // the braking force, kN
    double height = 0.0;        // its lever arm down to the pile tops, m
    double blockWeight = 0.0;   // kN
    double columnAcross = 1.0;  // the member's size on the cap across the bridge, m
    double columnAlong = 1.0;   // and along it, m
};

// StandInPileRecords, then R[6] (pile bars), R[8] (stirrup spacing) and R[9] (StandInPackedCaps)
// into a result list of at least 10 records; the largest and smallest pile force.
void FillStandInFoundation(CGeneralAPData& pier, const TStandInFoundation& f, double& pileMax, double& pileMin);

// The status: 1, the two section names and 802 doubles (788-801 the Algerian summary:
// SetStandInBridgeSummary).
void SetStandInStatus(CGeneralAPData& pier, const char* section0, const char* section1, double pileMax, double pileMin);

// The checked section of a pile: a circle of the pile's size with 0.7 of its length as the
// calculation length.
std::unique_ptr<CSectionShape> StandInPileSection(const TPileGroup& piles);

// The transverse seismic force of the support's own calculation (Ft2, kN): the peak ground
// acceleration (in g) times the dead-load reactions (value 0) of its bearing rows.
double StandInTransverseSeismicForce(const CGeneralAPData& support);

// The reply's bytes: the support's results as SerializeResults stores them, with the transverse
// seismic force (StandInTransverseSeismicForce) in its result double.
std::vector<uint8_t> StandInReply(CGeneralAPData& support);
