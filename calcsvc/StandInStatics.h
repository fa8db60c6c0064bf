#pragma once
// Simple statics of the stand-in service: the loads of a request summed down the structure, and a
// pile cap checked with rigid-cap pile forces and plain beam and strut-and-tie estimates. The
// numbers only have to be plausible and to follow the request; the layouts are the program's.
#include <vector>

#include "model/GeneralAPData.h"
#include "model/ValueRecord.h"

struct TFoundationBlock;
struct TPileGroup;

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

// A force vector of N, Mx, Qx, My, Qy; the same scaled; the sum of two.
TTForce<> StandInForce(double N, double Mx, double Qx, double My = 0, double Qy = 0);
TTForce<> StandInScaled(const TTForce<>& f, double k);
TTForce<> StandInSum(const TTForce<>& a, const TTForce<>& b);

// Factors of the permanent and the variable loads of combination kind `kind` (0..4) in row `row`.
void StandInComboFactors(int kind, int row, double& permanent, double& variable);
