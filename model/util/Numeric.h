#pragma once
// Numeric helpers shared by the model, the books and the shell: unit factors and names, areas,
// volumes and second moments, angle and point helpers, integer powers, the linear solver of the
// pile-group analysis, cantilever formulas and rounding. They hold no state.
// Lengths are in metres unless a unit code says otherwise; angles are in degrees where the name
// says so, radians otherwise.
#include <string>
#include <vector>

// The program's zero: magnitudes that do not exceed 2^-32 count as zero.
inline constexpr double kZeroTolerance = 2.3283064365386963e-10;
inline constexpr double kPi = 3.14159265358979323846;
// Degrees to radians (pi / 180).
inline constexpr double kDegToRad = 0.017453292519943295;

// Length unit codes: 0 metres (factor 1, "m"), 1 centimetres (100, "cm"), 2 (1000, "mcm").
// Any other code has factor 1 and an empty name.
double UnitFactor(int unit);
// The multiplier that turns a length in unit `from` into unit `to`.
double UnitRatio(int from, int to);
std::string UnitName(int unit);

double CircleArea(double r);
double Circumference(double r);
double CircleAreaByDiameter(double d);
// Area of n bars of diameter d.
double BarsArea(int n, double d);
// Bars of diameter d needed for the area (rounded up).
int BarCount(double area, double d);
double RectArea(double a, double b);
// b h^3 / 12.
double RectInertia(double b, double h);
// pi r^4 / 4.
double CircleInertia(double r);
// Frustum of a cone of height h between radii R and r.
double FrustumVolume(double h, double R, double r);
// Prismoid of height h, bottom a1 x b1, top a2 x b2.
double PrismoidVolume(double h, double a1, double b1, double a2, double b2);
double DegToRad(double degrees);
// How far the bridge axis leans across a metre along at the skew (degrees): tan(90 - skew) =
// cos(skew) / sin(skew); 0 for a skew outside (0, 180) or whose sine is zero.
double AxisLean(double skewDegrees);
// |a| when a is zero or negative (below 2^-32), else a sin(angle); the angle in degrees.
double SinComponent(double a, double angleDegrees);
// Direction of the line from point 1 to point 2, radians.
double LineAngle(double x1, double y1, double x2, double y2);
double PointDistance(double x1, double y1, double x2, double y2);
// Area of the triangle (never negative).
double TriangleArea(double x1, double y1, double x2, double y2, double x3, double y3);
// True when the triangle's area does not exceed the zero tolerance.
bool IsCollinear(double x1, double y1, double x2, double y2, double x3, double y3);
// x^n by repeated squaring; a negative n gives the reciprocal, n = 0 gives 1.
double IntPower(double x, int n);
// Sum of x_i^n.
double PowerSum(const std::vector<double>& x, int n);
// Sum of w_i x_i^n; 0 when the arrays differ in length.
double WeightedPowerSum(const std::vector<double>& x, const std::vector<double>& w, int n);
// Index of the largest element (of the largest magnitude with byMagnitude), the first on ties;
// -1 for an empty array.
int ArrayMaxIndex(const std::vector<double>& x, bool byMagnitude);
void SwapValues(double& a, double& b);
// Tip deflection of a cantilever of length L under a tip force F and moment M: L^2 (F L / 3 + M / 2) / EI;
// when EI is zero the undivided numerator.
double CantileverDeflection(double L, double F, double M, double EI);
// Tip rotation: L (F L / 2 + M) / EI; when EI is zero the undivided numerator.
double CantileverRotation(double L, double F, double M, double EI);

using Matrix = std::vector<std::vector<double>>;
// Solves A X = B by Gauss-Jordan elimination with partial pivoting; n = rows of A, m = values in
// the first row of B. Returns false (X then holds n rows of m zeros, or is empty for malformed input)
// when the system is singular (a pivot that vanishes against its row) or when A or B are too small
// for n and m (B empty, a row too short).
bool SolveGaussJordan(const Matrix& A, const Matrix& B, Matrix& X);

// x rounded to n decimals (n may be negative: to tens, hundreds...). Positive values: the integer
// part of x * 10^n + 0.5 (taken in extended precision) over 10^n, so 1.25 gives 1.3 with n = 1;
// negative values mirror them (half away from zero: -1.25 gives -1.3, -1.26 gives -1.3).
// Any magnitude is allowed; NaN and infinities come back unchanged.
double RoundToDecimals(double x, int n);
