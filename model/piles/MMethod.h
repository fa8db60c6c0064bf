#pragma once
// Single-pile quantities of the m-method for laterally loaded elastic piles: the dimensionless
// coefficients A1..D4 of the pile's deflection line, the pile-head flexibilities at the scour line
// and the buckling length.
#include <array>

// The coefficient arrays: index 0 stays 0, indexes 1 to 4 hold the coefficients 1 to 4.
using TMCoefficients = std::array<double, 5>;

// n! (exact for n <= 12, a floating product beyond); 1 for negative n.
double Factorial(int n);
// The product over i = 1 .. k of (c i - b); 0 when c <= 0, k <= 0 or b >= c.
double MMethodProduct(int k, double b, double c);
// The sum over i = 1, 2, ... of (-1)^i MMethodProduct(i, a, c) x^(b + c i) / (b + c i)!, stopped when a
// term changes the sum by at most 1e-9 and after 11 terms at the latest.
double MMethodSeries(double x, int a, int b, int c);

// A1..A4, B1..B4, C1..C4, D1..D4 at the reduced depth z, clamped to [0, 4].
void GetInfluenceCoefficients(double z, TMCoefficients& A, TMCoefficients& B, TMCoefficients& C,
    TMCoefficients& D);

// Displacement and rotation at the scour line under a unit horizontal force and a unit moment there:
// delta[1] = dHH, [2] = dMH, [3] = dHM, [4] = dMM (index 0 stays 0). The coefficients are those at the
// reduced embedded length; tip type 2 is a pile end fixed in rock.
void GetHeadFlexibility(TMCoefficients& delta, int tipType, double alpha, double EI, const TMCoefficients& A,
    const TMCoefficients& B, const TMCoefficients& C, const TMCoefficients& D, double kh);

// Buckling length of a pile of free length l0 and embedded length h in the given group mode.
double GetPileCalcLength(int mode, int tipType, double l0, double h, double alpha);
