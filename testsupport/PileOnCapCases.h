#pragma once
// Piles of a regular or quincunx arrangement on an 8.4 m × 5 m cap (across × along), inside, touching
// its edge and off it by their eccentricity in either direction: the table that the supports'
// foundation page and both pile calculators check their relation "every pile whole within the cap"
// against. The piles are round, 1.2 m unless said.
#include <string>

#include "model/records/PileGroup.h"

namespace testsupport {

constexpr double kTableCapAcross = 8.4;
constexpr double kTableCapAlong = 5.0;

struct TPileOnCapCase {
    const char* name;
    int arrangement;
    double nx, ny, sx, sy, eccX, eccY;
    double size;
    bool onCap;
};

// Outer piles of the regular 2 × 2 at 6.4 × 3.0 reach 3.2 + 0.6 across and 1.5 + 0.6 along.
inline const TPileOnCapCase kPileOnCapCases[] = {
    {"规则-内", TPileGroup::Regular, 2, 2, 6.4, 3.0, 0, 0, 1.2, true},
    {"规则-横向贴边", TPileGroup::Regular, 2, 2, 6.4, 3.0, 0.4, 0, 1.2, true},
    {"规则-横向偏出", TPileGroup::Regular, 2, 2, 6.4, 3.0, 0.45, 0, 1.2, false},
    {"规则-顺向贴边", TPileGroup::Regular, 2, 2, 6.4, 3.0, 0, -0.4, 1.2, true},
    {"规则-顺向偏出", TPileGroup::Regular, 2, 2, 6.4, 3.0, 0, -0.45, 1.2, false},
    {"规则-四列", TPileGroup::Regular, 4, 2, 6.4, 3.0, 0, 0, 1.2, false},
    {"规则-桩宽于承台", TPileGroup::Regular, 1, 1, 0, 0, 0, 0, 6.0, false},
    // Inner quincunx: rows at -1.9, 0, 1.9; the middle row's one pile at the centre.
    {"内梅花-顺向贴边", TPileGroup::InnerQuincunx, 2, 3, 6.4, 1.9, 0, 0, 1.2, true},
    {"内梅花-顺向偏出", TPileGroup::InnerQuincunx, 2, 3, 6.4, 1.9, 0, 0.05, 1.2, false},
    // Outer quincunx: the middle row's three piles reach 3.6 + 0.6 across.
    {"外梅花-横向贴边", TPileGroup::OuterQuincunx, 2, 3, 3.6, 1.5, 0, 0, 1.2, true},
    {"外梅花-横向偏出", TPileGroup::OuterQuincunx, 2, 3, 3.6, 1.5, -0.05, 0, 1.2, false},
};

inline std::string CaseName(const TPileOnCapCase& c) { return c.name; }

}  // namespace testsupport
