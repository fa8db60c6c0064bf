#pragma once
// The pile-group run that the supports' stiffness shares: the m-method analysis of a support's pile
// group under a horizontal test force.
#include "model/records/PileGroup.h"
#include "model/records/Soil.h"

// The displacement and rotation at the scour line of the pile group under a horizontal force of
// `force` kN at `leverArm` m above it, along (direction 1) or across (0) the bridge. False (both 0,
// `status` the analysis's status or -1) when the analysis fails: a negative status, too few values or
// values that are not finite.
bool PileGroupMovement(const TPileGroup& piles, const CSoil& soil, int direction, double force, double leverArm,
    double& displacement, double& rotation, int& status);
