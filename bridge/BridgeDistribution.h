#pragma once
// What the whole bridge's force distribution counts, for the bridge's run and its book alike.
#include <cmath>

class CGeneralAPData;
struct TSuperstructure;

namespace bridgedist {

// The stiffness as the distribution counts it, kN/m: a support's stiffness operation answers -1
// (below 0) for bearings it cannot rate; such a value, or one that is not finite, is never used as a
// stiffness and counts as 0 in every sum, share and zero point.
inline double UsableStiffness(double k) { return std::isfinite(k) && k > 0.0 ? k : 0.0; }

// Whether the support's bearings can slide: bearing row 1 is of a sliding type.
bool CanSlide(const CGeneralAPData& support);

// The bearing row that carries a unit's deck at a support: the front row at the unit's first
// support, the back row at its last, both between (the sign convention of GetBearingLoad).
enum class ECarryingRow : int { Back = -1, Both = 0, Front = 1 };

// Where a unit's total braking force comes from: the deck's total braking force ("总制动力") when it is
// above 0; otherwise calculated from the unit's spans and braking vehicle columns where the design
// code has a braking rule (the 2004 series, and the 2013 series that follows it); otherwise none, 0
// (the Algerian rules leave the total to the engineer). The run and the data-check listing alike.
enum class EBrakingTotal : int { Entered, Calculated, None };
EBrakingTotal BrakingTotalOf(const TSuperstructure& deck, int code);

}  // namespace bridgedist
