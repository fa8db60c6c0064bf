#pragma once
// The bearing reactions as the reaction-force file and the reaction grids name and carry them: the
// load labels of a design code and a support's reaction set (see TReactionSet in ENTbridge.h).
#include <string>
#include <vector>

#include "bridge/ENTbridge.h"

// The layout of a reaction set: the reaction values of one bearing row (12 loads, then the bearing
// line's position), and where a set keeps its row count and kind.
constexpr int kReactionRowValues = 13;
constexpr int kBearingLineValue = 12;   // the value "支座线位置" of row 1 (row 2: + 13)
constexpr int kAbutmentSetSize = 15;    // row 1, row count, kind 1
constexpr int kPierSetSize = 28;        // rows 1 and 2, row count, kind 2
constexpr int kAbutmentSetKind = 1;
constexpr int kPierSetKind = 2;

// The number of load labels of a design code: 12 for the 2004 series, the Algerian rules and the 2013
// series (which carries the loads of the 2004 series), 0 for any other code.
int ReactionLabelCount(int code);
// The load labels of a design code followed by "支座线位置" (ReactionLabelCount(code) + 1 texts).
std::vector<std::string> ReactionLabels(int code);

// The reaction set of a support: for an abutment (category 1) row 1's 13 values, row count 1 and
// kind 1; for a pier both rows' 26 values (0 where the array holds fewer), the row count (two-row
// flag + 1) and kind 2.
TReactionSet MakeReactionSet(const CGeneralAPData& support);
