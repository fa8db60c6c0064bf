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
// The factors of the permanent and the variable loads of the piers' combination group g (0-4), row j.
void StandInFactors(int g, int j, double& permanent, double& variable);

// What the pier replies share below the body, from the first combination's N1 and M1 at the
// foundation top: the 30-row pile-top force table (6 rows of 5 kinds) and the result records R[1]
// (pile-top forces, 120), R[2] (their maxima and minima, 12), R[3] and R[4] (pile section forces N
// and M, N and Q, 192 each, in the blocks of the project's design code). The result list must hold
// at least five records. Gives the largest and the smallest pile-top force.
void StandInPileRecords(CGeneralAPData& support, double N1, double M1, double braking, double Hf, double& pileMax,
    double& pileMin);

// The packed results of six pile-cap checks (ints K = 6, doubles and ints of one result, then each
// result's ints; the doubles one result after the other) under N1 (plus the block's weight) and M1,
// or K = -2 when the foundation block is no pile cap.
CResult StandInPackedCaps(const TFoundationBlock& block, const TPileGroup& piles, double N1, double M1,
    double blockWeight, double columnAcross, double columnAlong);
