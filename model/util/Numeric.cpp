#include "model/util/Numeric.h"

#include <climits>
#include <cmath>
#include <utility>

double UnitFactor(int unit)
{
    switch (unit) {
    case 1:
        return 100.0;
    case 2:
        return 1000.0;
    default:
        return 1.0;
    }
}

double UnitRatio(int from, int to)
{
    return UnitFactor(to) / UnitFactor(from);
}

std::string UnitName(int unit)
{
    switch (unit) {
    case 0:
        return "m";
    case 1:
        return "cm";
    case 2:
        return "mcm";
    default:
        return {};
    }
}

double CircleArea(double r)
{
    return kPi * r * r;
}

double Circumference(double r)
{
    return 2.0 * kPi * r;
}

double CircleAreaByDiameter(double d)
{
    return CircleArea(d / 2.0);
}

double BarsArea(int n, double d)
{
    return n * CircleAreaByDiameter(d);
}

int BarCount(double area, double d)
{
    double q = area / CircleAreaByDiameter(d);
    // A zero diameter or a nonsense area gives no meaningful count.
    if (!std::isfinite(q) || q <= 0.0)
        return 0;
    if (q >= static_cast<double>(INT_MAX))
        return INT_MAX;
    int n = static_cast<int>(q);
    return q > n ? n + 1 : n;
}

double RectArea(double a, double b)
{
    return a * b;
}

double RectInertia(double b, double h)
{
    return b * h * h * h / 12.0;
}

double CircleInertia(double r)
{
    return kPi * r * r * r * r / 4.0;
}

double FrustumVolume(double h, double R, double r)
{
    return kPi * h * (R * r + r * r + R * R) / 3.0;
}

double PrismoidVolume(double h, double a1, double b1, double a2, double b2)
{
    return h * (2.0 * a1 * b1 + 2.0 * a2 * b2 + a1 * b2 + b1 * a2) / 6.0;
}

double DegToRad(double degrees)
{
    return degrees * kDegToRad;
}

double AxisLean(double skewDegrees)
{
    const double sine = std::sin(skewDegrees * kDegToRad);
    return skewDegrees > 0 && skewDegrees < 180 && std::fabs(sine) > kZeroTolerance
               ? std::cos(skewDegrees * kDegToRad) / sine
               : 0.0;
}

double SinComponent(double a, double angleDegrees)
{
    if (a < kZeroTolerance)
        return std::fabs(a);
    return a * std::sin(DegToRad(angleDegrees));
}

double LineAngle(double x1, double y1, double x2, double y2)
{
    return std::atan2(y2 - y1, x2 - x1);
}

double PointDistance(double x1, double y1, double x2, double y2)
{
    return std::hypot(x2 - x1, y2 - y1);
}

double TriangleArea(double x1, double y1, double x2, double y2, double x3, double y3)
{
    // Half the cross product: the same area as from the side lengths, but exactly zero for points on
    // one line (the side-length form can come out slightly negative under the root there).
    return 0.5 * std::fabs((x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1));
}

bool IsCollinear(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return TriangleArea(x1, y1, x2, y2, x3, y3) <= kZeroTolerance;
}

double IntPower(double x, int n)
{
    unsigned long long e = n < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(n))
                                 : static_cast<unsigned long long>(n);
    double result = 1.0;
    double base = x;
    while (e) {
        if (e & 1ULL)
            result *= base;
        base *= base;
        e >>= 1;
    }
    return n < 0 ? 1.0 / result : result;
}

double PowerSum(const std::vector<double>& x, int n)
{
    double s = 0.0;
    for (double v : x)
        s += IntPower(v, n);
    return s;
}

double WeightedPowerSum(const std::vector<double>& x, const std::vector<double>& w, int n)
{
    if (x.size() != w.size())
        return 0.0;
    double s = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
        s += w[i] * IntPower(x[i], n);
    return s;
}

int ArrayMaxIndex(const std::vector<double>& x, bool byMagnitude)
{
    if (x.empty())
        return -1;
    int best = 0;
    double bestValue = byMagnitude ? std::fabs(x[0]) : x[0];
    for (size_t i = 1; i < x.size(); ++i) {
        double v = byMagnitude ? std::fabs(x[i]) : x[i];
        if (v > bestValue) {
            bestValue = v;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void SwapValues(double& a, double& b)
{
    std::swap(a, b);
}

double CantileverDeflection(double L, double F, double M, double EI)
{
    double num = L * L * (F * L / 3.0 + M / 2.0);
    return std::fabs(EI) <= kZeroTolerance ? num : num / EI;
}

double CantileverRotation(double L, double F, double M, double EI)
{
    double num = L * (F * L / 2.0 + M);
    return std::fabs(EI) <= kZeroTolerance ? num : num / EI;
}

bool SolveGaussJordan(const Matrix& A, const Matrix& B, Matrix& X)
{
    const size_t n = A.size();
    X.clear();
    if (B.empty() || B.size() < n)
        return false;
    const size_t m = B[0].size();
    for (size_t i = 0; i < n; ++i)
        if (A[i].size() < n || B[i].size() < m)
            return false;

    Matrix M(n, std::vector<double>(n));
    // The largest magnitude of each equation as given: a pivot that vanishes against it means the
    // equation has been eliminated by the others, i.e. the system is singular.
    std::vector<double> rowScale(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) {
            M[i][j] = A[i][j];
            rowScale[i] = std::fmax(rowScale[i], std::fabs(A[i][j]));
        }
    }
    X.assign(n, std::vector<double>(m));
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < m; ++k)
            X[i][k] = B[i][k];

    auto fail = [&] {
        X.assign(n, std::vector<double>(m, 0.0));
        return false;
    };

    for (size_t i = 0; i < n; ++i) {
        if (i + 1 < n) {
            size_t g = i;
            for (size_t r = i + 1; r < n; ++r)
                if (std::fabs(M[r][i]) > std::fabs(M[g][i]))
                    g = r;
            if (g > i) {
                for (size_t j = i; j < n; ++j)
                    std::swap(M[i][j], M[g][j]);
                std::swap(X[i], X[g]);
                std::swap(rowScale[i], rowScale[g]);
            }
        }
        const double pivot = M[i][i];
        if (!std::isfinite(pivot) || pivot == 0.0 || std::fabs(pivot) <= kZeroTolerance * rowScale[i])
            return fail();
        const double r = 1.0 / pivot;
        M[i][i] = r;
        for (size_t j = i + 1; j < n; ++j)
            M[i][j] *= r;
        for (size_t k = 0; k < m; ++k)
            X[i][k] *= r;
        for (size_t o = 0; o < n; ++o) {
            if (o == i)
                continue;
            const double t = M[o][i];
            for (size_t k = i + 1; k < n; ++k) {
                double w = M[o][k] - t * M[i][k];
                if (std::fabs(M[o][k]) > kZeroTolerance && std::fabs(w / M[o][k]) < kZeroTolerance)
                    w = 0.0;
                M[o][k] = w;
            }
            for (size_t l = 0; l < m; ++l)
                X[o][l] -= t * X[i][l];
        }
    }
    for (const auto& row : X)
        for (double v : row)
            if (!std::isfinite(v))
                return fail();
    return true;
}

double RoundToDecimals(double x, int n)
{
    if (!std::isfinite(x))
        return x;
    // 10^|n| by repeated squaring in extended precision, its reciprocal for a negative n.
    long double p = 1.0L;
    long double power = 10.0L;
    for (unsigned long long k = n < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(n))
                                      : static_cast<unsigned long long>(n);
         k; k >>= 1) {
        if (k & 1ULL)
            p *= power;
        power *= power;
    }
    if (n < 0)
        p = 1.0L / p;
    if (p == 0.0L)
        return 0.0;  // rounding to a power of ten beyond every double
    if (std::isinf(p))
        return x;  // more decimals than a double holds: nothing to round
    // The sum is not rounded to double first; its integer part is taken in a floating type, so that
    // no magnitude overflows.
    const long double s = static_cast<long double>(std::fabs(x)) * p + 0.5L;
    if (s >= 18446744073709551616.0L)
        return x;  // already a whole number at that scale
    const double r = static_cast<double>(truncl(s) / p);
    // Negative values mirror the positive ones; adding 0.0 turns a negative zero into a plain zero.
    return (x < 0.0 ? -r : r) + 0.0;
}
