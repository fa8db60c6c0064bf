#pragma once
// What the whole bridge's force distribution counts, for the bridge's run and its book alike.
#include <cmath>

class CGeneralAPData;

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

}  // namespace bridgedist
