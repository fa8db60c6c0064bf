#include "model/support/SupportStiffness.h"

#include <cmath>

#include "model/piles/PilesCaculate.h"

bool PileGroupMovement(const TPileGroup& piles, const CSoil& soil, int direction, double force, double leverArm,
    double& displacement, double& rotation, int& status)
{
    displacement = 0.0;
    rotation = 0.0;
    CPilesCaculate analysis;
    analysis.SetData(piles, soil);
    const CResult r = direction == 1 ? analysis.Calculate(0, force * leverArm, force, 0, 0, -1.0)
                                     : analysis.Calculate(0, 0, 0, force * leverArm, force, -1.0);
    status = r.ints.empty() ? -1 : r.ints[0];
    // Direction 1: x0 and its rotation at values 6 and 7; direction 0 at 26 and 27.
    const size_t first = direction == 1 ? 6 : 26;
    if (r.ints.empty() || r.ints[0] < 0 || r.doubles.size() < first + 2 || !std::isfinite(r.doubles[first]) ||
        !std::isfinite(r.doubles[first + 1]))
        return false;
    displacement = r.doubles[first];
    rotation = r.doubles[first + 1];
    return true;
}
