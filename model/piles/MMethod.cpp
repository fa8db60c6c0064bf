/*
 * Evaluates the alternating power series of the m-method and builds from them the deflection
 * coefficients, head flexibilities and buckling length. Factorial and MMethodProduct form each
 * series term, and MMethodSeries sums the terms. GetInfluenceCoefficients assembles the four
 * coefficient arrays at one reduced depth, and GetHeadFlexibility solves the tip condition with
 * coefficients taken at the embedded length. GetPileCalcLength works on its own and picks a factor
 * from mode, tip type and pile length.
 */
#include "model/piles/MMethod.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

double Factorial(int n)
{
    if (n < 0)
        return 1.0;
    int64_t exact = 1;
    // Exact up to 12!, which fits int64; larger n continue in double, e.g. 14! = 479001600 · 13 ·
    // 14.
    for (int i = 2; i <= n && i <= 12; ++i)
        exact *= i;
    double f = static_cast<double>(exact);
    for (int i = 13; i <= n; ++i)
        f *= i;
    return f;
}

double MMethodProduct(int k, double b, double c)
{
    if (c <= 0 || k <= 0 || b >= c)
        return 0.0;
    double p = 1.0;
    // With c = 5, b = 4 and k = 2 the product is (5 − 4)(10 − 4) = 6.
    for (int i = 1; i <= k; ++i)
        p *= c * i - b;
    return p;
}

double MMethodSeries(double x, int a, int b, int c)
{
    double sum = 0.0;
    for (int i = 1; i <= 11; ++i) {
        const int e = b + c * i;
        const double sign = (i % 2 == 0) ? 1.0 : -1.0;
        const double term = sign * MMethodProduct(i, a, c) * std::pow(x, e) / Factorial(e);
        sum += term;
        if (std::fabs(term) <= 1e-9)
            break;
    }
    return sum;
}

void GetInfluenceCoefficients(double z, TMCoefficients& A, TMCoefficients& B, TMCoefficients& C,
    TMCoefficients& D)
{
    z = std::clamp(z, 0.0, 4.0);
    auto S = [z](int a, int b) { return MMethodSeries(z, a, b, 5); };
    // At z = 0 every series is 0, so A1, B2, C3 and D4 are 1 and all other coefficients are 0.
    A = {0.0, 1.0 + S(4, 0), S(4, -1), S(4, -2), S(4, -3)};
    B = {0.0, z + S(3, 1), 1.0 + S(3, 0), S(3, -1), S(3, -2)};
    C = {0.0, z * z / 2.0 + S(2, 2), z + S(2, 1), 1.0 + S(2, 0), S(2, -1)};
    D = {0.0, z * z * z / 6.0 + S(1, 3), z * z / 2.0 + S(1, 2), z + S(1, 1), 1.0 + S(1, 0)};
}

void GetHeadFlexibility(TMCoefficients& delta, int tipType, double alpha, double EI, const TMCoefficients& A,
    const TMCoefficients& B, const TMCoefficients& C, const TMCoefficients& D, double kh)
{
    delta = {0.0, 0.0, 0.0, 0.0, 0.0};
    const double a2 = alpha * alpha;
    const double a3 = a2 * alpha;
    // A rock tip uses the coefficients 1 and 2; other tips use 3 and 4, with kh adding the
    // matching terms built from 2 and 4.
    if (tipType == 2) {
        const double det = EI * (A[2] * B[1] - A[1] * B[2]);
        delta[1] = (B[2] * D[1] - B[1] * D[2]) / (det * a3);
        delta[2] = (A[2] * D[1] - A[1] * D[2]) / (det * a2);
        delta[3] = (B[2] * C[1] - B[1] * C[2]) / (det * a2);
        delta[4] = (A[2] * C[1] - A[1] * C[2]) / (det * alpha);
        return;
    }
    const double det = EI * ((A[3] * B[4] - A[4] * B[3]) + kh * (A[2] * B[4] - A[4] * B[2]));
    delta[1] = ((B[3] * D[4] - B[4] * D[3]) + kh * (B[2] * D[4] - B[4] * D[2])) / (det * a3);
    delta[2] = ((A[3] * D[4] - A[4] * D[3]) + kh * (A[2] * D[4] - A[4] * D[2])) / (det * a2);
    delta[3] = ((B[3] * C[4] - B[4] * C[3]) + kh * (B[2] * C[4] - B[4] * C[2])) / (det * a2);
    delta[4] = ((A[3] * C[4] - A[4] * C[3]) + kh * (A[2] * C[4] - A[4] * C[2])) / (det * alpha);
}

double GetPileCalcLength(int mode, int tipType, double l0, double h, double alpha)
{
    const double r = 4.0 / alpha;
    const bool isLong = h >= r;
    const bool rock = tipType == 2;
    // For example, α = 0.5 gives r = 8, so h = 10 is long, and mode 0 with l0 = 2 gives 0.7 · (2 +
    // 8) = 7.
    if (mode == 0 || mode == 1) {
        if (isLong)
            return 0.7 * (l0 + r);
        return rock ? 0.7 * (l0 + h) : l0 + h;
    }
    if (isLong)
        return 0.5 * (l0 + r);
    return rock ? 0.5 * (l0 + h) : 0.7 * (l0 + h);
}
