/*
 * Runs the pile-group analysis after SetData has stored the group, the soil and the positions.
 * Calculate analyses direction 1 and direction 0 with CalculateDirection and merges both into one
 * result layout. GetCalculatedWidth has to run before a direction's constants are used, because it
 * sets m_nMode and the working values that ComputeConstants and the load sharing read. With a
 * positive step, Calculate passes each direction's head values to CalculateAlongDepth and combines
 * the two curves point by point as root-sum-squares. GetDepthPointCount repeats the constant and
 * depth-point logic to predict the curve length.
 */
#include "model/piles/PilesCaculate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/codes/CodeContent.h"
#include "model/util/Numeric.h"

namespace {

constexpr double kTiny = kZeroTolerance;
// More points along one pile than this are not a sensible depth step.
constexpr double kMaxDepthPoints = 1.0e6;

// The points along a pile at step dz: on its free length l0, then in the soil down to the depth
// α·z = min(α·h, 4) below which nothing is computed. False where the counts are beyond all reason.
bool DepthPoints(double l0, double alpha, double h, double dz, int& free, int& below)
{
    // With α = 0.5, h = 10 and dz = 0.1, the soil part gives min(5, 4) / 0.05 = 80 points.
    const double freeSteps = l0 > kTiny ? l0 / dz : 0.0;
    const double belowSteps = alpha > kTiny ? std::min(alpha * h, 4.0) / (alpha * dz) : 0.0;
    // The negated tests also reject NaN and infinite counts, such as those from a zero step.
    if (!(freeSteps < kMaxDepthPoints) || !(belowSteps < kMaxDepthPoints))
        return false;
    free = static_cast<int>(freeSteps);
    // Truncation drops a partial last step; the max keeps a negative embedded length from giving a
    // negative count.
    below = std::max(0, static_cast<int>(belowSteps));
    return true;
}

double Round3(double v) { return RoundToDecimals(v, 3); }

// A 3 x 3 system whose determinant is negligible against its rows cannot be solved uniquely.
bool IsSingular3(const std::vector<std::vector<double>>& a)
{
    // Cofactor expansion along the first row.
    const double det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
        - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    // By Hadamard's inequality the product of the row lengths bounds |det|, so the test compares
    // det with the scale of the rows.
    double bound = 1.0;
    for (const auto& row : a)
        bound *= std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
    // A zero row makes the bound 0, so that system counts as singular.
    return !std::isfinite(det) || !std::isfinite(bound) || bound <= 0.0 || std::fabs(det) <= kTiny * bound;
}

bool AllFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

}  // namespace

// The pile constants of one direction.
struct CPilesCaculate::TConstants {
    // Circular section of diameter D, weight and buoyant weight per length, modulus and bending
    // rigidity, free length l0 and embedded length h.
    double D = 0, A = 0, I = 0, weight = 0, buoyant = 0, E = 0, EI = 0, l0 = 0, h = 0;
    int tipType = 0;
    // C0 is the tip resistance value, b1 the calculated width, alpha the deformation coefficient,
    // alphaH the reduced embedded length capped at 4, and lp the buckling length.
    double C0 = 0, b1 = 0, alpha = 0, alphaH = 0, lp = 0;
};

CPilesCaculate::CPilesCaculate() = default;
CPilesCaculate::~CPilesCaculate() = default;

void CPilesCaculate::SetData(TPileGroup group, CSoil soil)
{
    m_PileGroup = group;
    m_Soil = soil;
    m_nCount = m_PileGroup.GetCount();
    m_Coords = m_PileGroup.m_Coords;
    // The count is held in [0, number of positions] and the positions are cut to it, so every loop
    // up to m_nCount stays inside m_Coords.
    if (m_nCount < 0)
        m_nCount = 0;
    // The analysis never reads past the stored positions.
    if (static_cast<size_t>(m_nCount) > m_Coords.size())
        m_nCount = static_cast<int32_t>(m_Coords.size());
    m_Coords.resize(static_cast<size_t>(m_nCount));
}

int CPilesCaculate::GetEffectivePileType() const
{
    const int type = m_PileGroup.m_nPileType;
    // Types 0 and 1 with an embedment above kTiny count as type 2; types 2 and above pass through
    // unchanged.
    if (type < 2 && m_PileGroup.m_dEmbedment > kTiny)
        return 2;
    return type;
}

double CPilesCaculate::GetAxialForceFactor(double z) const
{
    // le is the embedded length; at z = le/2, type 0 leaves 0.75 of the force and type 1 leaves
    // 0.5.
    const double le = m_PileGroup.m_dLength - m_PileGroup.m_dScour;
    switch (GetEffectivePileType()) {
    case 0:
        return 1.0 - z * z / (le * le);
    case 1:
        return 1.0 - z / le;
    case 2:
        return 1.0;
    default:
        return 0.0;
    }
}

double CPilesCaculate::GetCalculatedWidth(int direction)
{
    const TPileGroup& g = m_PileGroup;
    const bool along = direction == 1;
    // Along direction 1, a shape-1 pile uses its second size; every other case uses the first.
    const double d = along ? (g.m_nShape == 1 ? g.m_dSize2 : g.m_dSize) : g.m_dSize;
    double nPar = 0, sPar = 0, nAcross = 0, sAcross = 0;
    switch (g.m_nArrangement) {
    case TPileGroup::InnerQuincunx:
    case TPileGroup::OuterQuincunx: {
        // Quincunx layouts count staggered rows at half the x spacing, e.g. m_dNx = 3 gives 5 rows
        // inner and 7 rows outer.
        const double nRow = g.m_nArrangement == TPileGroup::InnerQuincunx ? 2 * g.m_dNx - 1 : 2 * g.m_dNx + 1;
        if (along) {
            nPar = g.m_dNy, sPar = g.m_dSy, nAcross = nRow, sAcross = 0.5 * g.m_dSx;
        } else {
            nPar = nRow, sPar = 0.5 * g.m_dSx, nAcross = g.m_dNy, sAcross = g.m_dSy;
        }
        break;
    }
    default:
        if (along) {
            nPar = g.m_dNy, sPar = g.m_dSy, nAcross = g.m_dNx, sAcross = g.m_dSx;
        } else {
            nPar = g.m_dNx, sPar = g.m_dSx, nAcross = g.m_dNy, sAcross = g.m_dSy;
        }
        break;
    }
    m_dNPar = nPar;
    m_dSPar = sPar;
    m_dNAcross = nAcross;
    m_dSAcross = sAcross;

    // The widths of the group along and across the load.
    double widthAcross = (nAcross - 1) * sAcross + d;
    // An irregular layout takes the span of its positions instead: x for direction 1, y for
    // direction 0.
    if (g.m_nArrangement == TPileGroup::Irregular && !m_Coords.empty()) {
        double lo = std::numeric_limits<double>::max(), hi = -lo;
        for (const CCoord& c : m_Coords) {
            const double v = along ? c.x : c.y;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        widthAcross = hi - lo;
    }

    // Group mode; an unsymmetric group overrides every other mode.
    int mode = -1;
    // Mode 0 is a single pile, mode 1 one row across the load, and mode 2 several piles parallel
    // to it; counts that fit none give −1.
    if (nPar == 1 && nAcross == 1)
        mode = 0;
    else if (nPar == 1 && nAcross > 1)
        mode = 1;
    else if (nPar > 1 && nAcross >= 1)
        mode = 2;
    // The lever arms sum to zero for a group symmetric about the axis; any nonzero sum sets mode
    // 3, even where the counts gave −1.
    double sumArms = 0;
    for (const CCoord& c : m_Coords)
        sumArms += along ? c.y : c.x;
    if (std::fabs(sumArms) > kTiny)
        mode = 3;
    m_nMode = mode;
    if (mode < 0) {
        m_dB1 = -1.0;
        return -1.0;
    }

    const double kf = g.m_nShape == 1 ? 1.0 : 0.9;
    // h1 is 3(d + 1) capped at the pile length.
    const double h1 = std::min(3.0 * (d + 1.0), g.m_dLength);
    double k = 1.0;
    if (mode == 2 || mode == 3) {
        const double l1 = sPar - d;
        // Close spacing lowers k linearly toward b2, e.g. d = 1, nPar = 3, sPar = 2, length 20: h1
        // = 6, l1 = 1, k = 0.5 + 0.5 · 1 / 3.6 ≈ 0.639.
        if (l1 < 0.6 * h1) {
            // b2 by the whole number of piles in the row parallel to the load.
            const double whole = std::trunc(nPar);
            const double b2 = whole == 1 ? 1.0 : whole == 2 ? 0.6 : whole == 3 ? 0.5 : 0.45;
            k = b2 + (1.0 - b2) * l1 / (0.6 * h1);
        }
    }
    // A circular pile (kf 0.9) with k = 1 and d = 1.2 gives 0.9 · 2.2 = 1.98, below the cap of 2d
    // = 2.4.
    double b1 = d >= 1.0 ? kf * k * (d + 1.0) : kf * k * (1.5 * d + 0.5);
    b1 = std::min(b1, 2.0 * d);
    // In modes 2 and 3 the widths of all piles across the load may not exceed the group width plus
    // 1.
    if ((mode == 2 || mode == 3) && nAcross * b1 > widthAcross + 1.0)
        b1 = (widthAcross + 1.0) / nAcross;
    m_dB1 = b1;
    return b1;
}

double CPilesCaculate::GetMinPileSpacing() const
{
    if (m_Coords.size() < 2)
        return 0.0;
    // Sweep over the positions sorted by x: only neighbours closer in x than the best distance so
    // far can be closer, which keeps regular layouts close to linear.
    std::vector<CCoord> p = m_Coords;
    std::sort(p.begin(), p.end(), [](const CCoord& a, const CCoord& b) { return a.x < b.x; });
    double best = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < p.size(); ++i) {
        for (size_t j = i + 1; j < p.size(); ++j) {
            const double dx = p[j].x - p[i].x;
            // The positions are sorted by x, so each later j is at least dx away; once dx reaches
            // best, no nearer partner remains for i.
            if (dx >= best)
                break;
            best = std::min(best, std::hypot(dx, p[j].y - p[i].y));
        }
    }
    return best;
}

void CPilesCaculate::ComputeConstants(TConstants& k, int direction)
{
    const TPileGroup& g = m_PileGroup;
    k.D = g.m_dSize;
    // The section is a circle of diameter m_dSize.
    k.A = CircleArea(k.D / 2.0);
    k.I = CircleInertia(k.D / 2.0);
    const double unitWeight = g.m_Material.GetUnitWeight();
    k.weight = unitWeight * k.A;
    // The buoyant weight takes 9.8 off the unit weight.
    k.buoyant = (unitWeight - 9.8) * k.A;
    k.E = g.m_Material.GetModulus(true);
    k.EI = k.E * k.I / GetStiffnessDivisor();
    k.l0 = g.m_dScour;
    k.h = g.m_dLength - k.l0;
    k.tipType = GetEffectivePileType();
    // A type-2 tip takes the tip value; other tips take the side value times the embedded length,
    // using at least 10.
    k.C0 = k.tipType == 2 ? m_Soil.m_dMTip : m_Soil.m_dMSide * std::max(k.h, 10.0);
    // Direction −1 skips width, α and buckling length, and so leaves m_nMode and the working
    // values of GetCalculatedWidth as they were.
    if (direction >= 0) {
        k.b1 = GetCalculatedWidth(direction);
        // α = (m b1 / EI)^(1/5).
        k.alpha = NthRoot(m_Soil.m_dMSide * k.b1 / k.EI, 5);
        k.alphaH = std::min(k.alpha * k.h, 4.0);
        k.lp = GetPileCalcLength(m_nMode, k.tipType, k.l0, k.h, k.alpha);
    }
}

CResult CPilesCaculate::CalculateDirection(double N, double M, double H, int direction)
{
    CResult r;
    r.doubles.clear();
    // This call sets m_nMode for the direction before the check below; ComputeConstants calls it
    // again with the same inputs.
    const double b1 = GetCalculatedWidth(direction);
    (void)b1;
    const int mode = m_nMode;
    r.ints.assign({mode, 0, 0, 0});
    if (mode < 0)
        return r;

    TConstants k;
    ComputeConstants(k, direction);
    TMCoefficients A, B, C, D, delta;
    GetInfluenceCoefficients(k.alphaH, A, B, C, D);
    // A kh of 0 leaves only the plain coefficient terms of the free-tip case.
    GetHeadFlexibility(delta, k.tipType, k.alpha, k.EI, A, B, C, D, 0.0);
    const double dHH = delta[1], dMH = delta[2], dHM = delta[3], dMM = delta[4];

    const int count = m_nCount;
    std::vector<double> P(static_cast<size_t>(count), 0.0), P0(static_cast<size_t>(count), 0.0);
    double a = 0, b = 0, beta = 0, Mi = 0, Hi = 0, Pmax = 0, Pmin = 0, M0 = 0, H0 = 0, P0max = 0, x0 = 0, phi0 = 0;
    const double l0 = k.l0;
    const double EI = k.EI;

    if (mode == 2 || mode == 3) {
        // The cap as a rigid body on all piles.
        const int n = count;
        double xi = 1.0, D0 = k.D;
        if (k.tipType != 2) {
            // xi weights the embedded length in the axial shortening: 1 for type 2, 0.5 for type
            // 1, 2/3 otherwise.
            xi = k.tipType == 1 ? 0.5 : 2.0 / 3.0;
            const double phi = m_Soil.m_dFrictionAngle * 3.14159265358979323846 / 180.0;
            // D0 spreads the diameter over the embedded length by the tangent of φ/4 and is held
            // to the closest pile spacing.
            D0 = k.D + 2.0 * k.h * std::tan(phi / 4.0);
            if (n >= 2)
                D0 = std::min(D0, GetMinPileSpacing());
        }
        const double A0 = CircleArea(D0 / 2.0);
        // rho1 is the axial stiffness: the shortening of the pile over l0 + xi h in series with
        // the tip compliance 1 / (C0 A0).
        const double rho1 = 1.0 / ((l0 + xi * k.h) / (k.E * k.A) + 1.0 / (k.C0 * A0));
        // Cap-level flexibilities: the free length bends as a cantilever and adds to the
        // scour-line flexibilities carried up by l0; rho2, rho3 and rho4 are the entries of the
        // inverse of this 2 x 2 matrix.
        const double fHH = l0 * l0 * l0 / (3.0 * EI) + dMM * l0 * l0 + 2.0 * dMH * l0 + dHH;
        const double fMH = l0 * l0 / (2.0 * EI) + dMM * l0 + dMH;
        const double fMM = l0 / EI + dMM;
        const double det = fHH * fMM - fMH * fMH;
        const double rho2 = fMM / det, rho3 = fMH / det, rho4 = fHH / det;

        auto arm = [direction](const CCoord& c) { return direction == 1 ? c.y : c.x; };
        double sc = 0, sc2 = 0;
        for (const CCoord& c : m_Coords) {
            sc += arm(c);
            sc2 += arm(c) * arm(c);
        }
        // Mode 2 has arms that sum to zero, so forcing sc to exactly 0 decouples the vertical
        // equation from the rotation.
        if (mode == 2)
            sc = 0;
        // The cap stiffness terms for horizontal movement a, vertical movement b and rotation
        // beta, summed over the n piles.
        const double gbb = n * rho1;
        const double gaa = n * rho2;
        const double gab = -n * rho3;
        const double gBB = rho1 * sc2 + n * rho4;
        const double gbB = rho1 * sc;

        if (mode == 2) {
            const double dd = gaa * gBB - gab * gab;
            // The 2 x 2 determinant must stand clear of the size of its leading product, and gbb
            // must be nonzero; otherwise the status is kSingularStatus.
            if (!AllFinite({dd, gbb}) || std::fabs(dd) <= kTiny * std::fabs(gaa * gBB) || std::fabs(dd) == 0.0
                || gbb == 0.0) {
                r.ints[0] = kSingularStatus;
                return r;
            }
            a = (gBB * H - gab * M) / dd;
            beta = (gaa * M - gab * H) / dd;
            b = N / gbb;
        } else {
            // Unknowns in the order a, b, beta; the rows give vertical, horizontal and moment
            // equilibrium against N, H and M.
            const std::vector<std::vector<double>> sys = {{0, gbb, gbB}, {gaa, 0, gab}, {gab, gbB, gBB}};
            if (IsSingular3(sys)) {
                r.ints[0] = kSingularStatus;
                return r;
            }
            std::vector<std::vector<double>> rhs = {{N}, {H}, {M}}, x;
            if (!SolveGaussJordan(sys, rhs, x) || x.size() != 3) {
                r.ints[0] = kSingularStatus;
                return r;
            }
            a = x[0][0];
            b = x[1][0];
            beta = x[2][0];
        }
        // Every pile head takes the same horizontal force and moment from the cap's a and beta;
        // only the axial force varies with the arm.
        Hi = a * rho2 - beta * rho3;
        Mi = beta * rho4 - a * rho3;
        for (int i = 0; i < n; ++i) {
            P[i] = rho1 * (b + beta * arm(m_Coords[i]));
            P0[i] = P[i] + l0 * k.buoyant;
        }
        if (n > 0) {
            Pmax = *std::max_element(P.begin(), P.end());
            Pmin = *std::min_element(P.begin(), P.end());
        }
        H0 = Hi;
        // Carrying the head moment down the free length adds Hi · l0 at the scour line.
        M0 = Mi + Hi * l0;
        P0max = Pmax + l0 * k.buoyant;
        // Displacement and rotation at the scour line, with phi0 taken with the opposite sign of
        // the flexibility product.
        x0 = H0 * dHH + M0 * dHM;
        phi0 = -(H0 * dMH + M0 * dMM);
    } else {
        // A single pile, or one row across the load: the piles share the loads equally.
        const double n = m_dNAcross;
        // n is the count across the load from GetCalculatedWidth; it can differ from the number of
        // stored positions.
        Mi = M / n;
        Hi = H / n;
        Pmax = Pmin = N / n;
        M0 = Mi + Hi * l0;
        H0 = Hi;
        P0max = N / n + l0 * k.buoyant;
        x0 = H0 * dHH + M0 * dHM;
        phi0 = -(H0 * dMH + M0 * dMM);
        // Head displacement and rotation: the scour-line values carried up the cantilever l0 plus
        // the bending of the cantilever itself.
        a = Hi * l0 * l0 * l0 / (3.0 * EI) + Mi * l0 * l0 / (2.0 * EI) - l0 * phi0 + x0;
        beta = Hi * l0 * l0 / (2.0 * EI) + Mi * l0 / EI - phi0;
        b = 0;
        // Loads go only to piles that exist.
        const int loaded = n < count ? static_cast<int>(n) : count;
        // The share goes to at most count positions.
        for (int i = 0; i < loaded; ++i) {
            P[i] = N / n;
            P0[i] = P0max;
        }
    }

    // Constants that leave the pile without a defined response (no lateral soil resistance, no
    // rigidity) give no result rather than undefined numbers.
    if (!AllFinite({a, b, beta, Mi, Hi, Pmax, Pmin, M0, H0, x0, phi0})) {
        r.ints[0] = kSingularStatus;
        return r;
    }
    r.ints.assign({mode, count, 4, k.tipType});
    // Slots 0 to 99 hold scalars, some twice, rounded and unrounded; from slot 100 each pile has
    // x, y, P and P0.
    r.doubles.assign(100 + 4 * static_cast<size_t>(count), 0.0);
    double* v = r.doubles.data();
    v[0] = RoundToDecimals(a, 10);
    v[1] = RoundToDecimals(b, 10);
    v[2] = RoundToDecimals(beta, 10);
    v[3] = Round3(Mi);
    v[4] = Round3(std::max(Pmax, Pmin));
    v[5] = Round3(std::min(Pmax, Pmin));
    v[6] = Round3(Hi);
    v[7] = k.alpha;
    v[8] = k.EI;
    v[9] = k.A;
    v[10] = k.I;
    v[11] = k.weight;
    v[12] = k.buoyant;
    v[13] = k.b1;
    v[14] = x0;
    v[15] = phi0;
    v[16] = M0;
    v[17] = P0max;
    v[18] = H0;
    v[23] = Mi;
    v[26] = Hi;
    v[36] = M0;
    v[38] = H0;
    v[99] = k.lp;
    for (int i = 0; i < count; ++i) {
        v[100 + 4 * i] = m_Coords[i].x;
        v[101 + 4 * i] = m_Coords[i].y;
        v[102 + 4 * i] = P[i];
        v[103 + 4 * i] = P0[i];
    }
    return r;
}

CResult CPilesCaculate::CalculateDirectionReserved(double, double, double, int)
{
    CResult r;
    r.doubles.clear();
    r.strings.clear();
    r.ints.assign({1});
    return r;
}

CResult CPilesCaculate::CalculateReserved(double, double, double, double, double, double, double, double, int)
{
    CResult r;
    r.doubles.clear();
    r.strings.clear();
    r.ints.assign({1});
    return r;
}

int CPilesCaculate::GetDepthPointCount(double step)
{
    // A step that is not above kTiny, NaN included, gives 0.
    if (!(step > kTiny) || m_nCount < 1)
        return 0;
    const double dz = std::max(step, 0.01);
    int most = 0;
    // A direction without a group mode, or with a step whose counts are refused, gives 0.
    for (int direction : {1, 0}) {
        // As CalculateDirection finds the direction's α and CalculateAlongDepth counts its points.
        TConstants k;
        ComputeConstants(k, direction);
        if (m_nMode < 0)
            return 0;
        int free = 0, below = 0;
        if (!DepthPoints(k.l0, k.alpha, k.h, dz, free, below))
            return 0;
        most = std::max(most, free + below);
    }
    return most;
}

CResult CPilesCaculate::CalculateAlongDepth(double Pmax, double Pmin, double Mtop, double Htop, double x0, double phi0,
    double M0, double P0, double H0, double alpha, double dz)
{
    (void)P0;
    TConstants k;
    // Direction −1: only the section, the lengths and the tip type are needed, since α arrives as
    // an argument.
    ComputeConstants(k, -1);
    const double l0 = k.l0;
    const double EI = k.EI;

    CResult r;
    r.ints.assign({-1, 0});
    r.doubles.assign(100, 0.0);
    if (!(dz > 0.0))
        return r;
    int w = 0, below = 0;
    if (!DepthPoints(l0, alpha, k.h, dz, w, below))
        return r;
    const int total = w + below;
    r.ints[1] = total;
    // Five values per point from slot 100: depth, moment, displacement, soil pressure and shear;
    // free-length points run in depth from −l0 upward.
    r.doubles.assign(100 + 5 * static_cast<size_t>(total), 0.0);
    double* v = r.doubles.data();

    for (int i = 0; i < w; ++i) {
        const double s = i * dz;
        double* p = v + 100 + 5 * i;
        p[0] = s - l0;
        // Above the scour line the moment grows linearly from the head moment with the head shear,
        // and displacement and pressure stay 0.
        p[1] = Mtop + Htop * s;
        p[2] = 0.0;
        p[3] = 0.0;
        p[4] = Htop;
    }
    const double a2 = alpha * alpha, a3 = a2 * alpha;
    std::vector<double> moments(static_cast<size_t>(below)), shears(static_cast<size_t>(below)),
        pressures(static_cast<size_t>(below)), displacements(static_cast<size_t>(below));
    for (int j = 0; j < below; ++j) {
        const double z = j * dz;
        TMCoefficients A, B, C, D;
        GetInfluenceCoefficients(alpha * z, A, B, C, D);
        // Displacement, moment and shear at depth z combine x0, phi0, M0 and H0 through the
        // coefficients 1, 3 and 4; the soil pressure is m · z · x.
        const double x = x0 * A[1] + phi0 * B[1] / alpha + M0 * C[1] / (a2 * EI) + H0 * D[1] / (a3 * EI);
        const double m = a2 * EI * x0 * A[3] + alpha * EI * phi0 * B[3] + M0 * C[3] + H0 * D[3] / alpha;
        const double sigma = m_Soil.m_dMSide * z * x;
        const double q = a3 * EI * x0 * A[4] + a2 * EI * phi0 * B[4] + alpha * M0 * C[4] + H0 * D[4];
        double* p = v + 100 + 5 * (w + j);
        p[0] = z;
        p[1] = m;
        p[2] = x;
        p[3] = sigma;
        p[4] = q;
        moments[j] = m;
        shears[j] = q;
        pressures[j] = sigma;
        displacements[j] = x;
    }
    // Without points below the scour line there is no largest moment to report.
    const int iMax = ArrayMaxIndex(moments, true);
    if (iMax >= 0) {
        const double depth = iMax * dz;
        // The axial forces at the depth of the largest moment are the head forces plus the buoyant
        // weight of the free length, scaled by the share left there.
        const double f = GetAxialForceFactor(depth);
        v[0] = Round3(moments[iMax]);
        v[1] = RoundToDecimals(depth, 2);
        v[2] = Round3(shears[ArrayMaxIndex(shears, true)]);
        v[3] = Round3(pressures[ArrayMaxIndex(pressures, true)]);
        v[4] = Round3(displacements[ArrayMaxIndex(displacements, true)]);
        const double p1 = f * (l0 * k.buoyant + Pmax), p2 = f * (l0 * k.buoyant + Pmin);
        v[5] = Round3(std::max(p1, p2));
        v[6] = Round3(std::min(p1, p2));
    }
    r.ints[0] = 1;
    return r;
}

CResult CPilesCaculate::Calculate(double N, double M1, double H1, double M2, double H2, double step)
{
    CResult res;
    // Status −1 with 200 zeroed slots until both directions succeed.
    res.ints.assign({-1, 0, 0, 0, 0, 0, 0});
    res.doubles.assign(200, 0.0);
    // A group without piles has nothing to analyse.
    if (m_nCount < 1)
        return res;
    const CResult r1 = CalculateDirection(N, M1, H1, 1);
    // kSingularStatus is negative too, so a singular cap also stops here.
    if (r1.ints.empty() || r1.ints[0] < 0 || r1.doubles.empty())
        return res;
    const CResult r2 = CalculateDirection(N, M2, H2, 0);
    if (r2.ints.empty() || r2.ints[0] < 0 || r2.doubles.empty())
        return res;

    // Both directions use the same positions, so direction 1's count serves both.
    const int n = r1.ints[1];
    const auto& R1 = r1.doubles;
    const auto& R2 = r2.doubles;
    res.ints[1] = n;
    res.doubles.assign(200 + 4 * static_cast<size_t>(n), 0.0);
    std::vector<double>& v = res.doubles;
    const double scour = m_PileGroup.m_dScour;
    // g is the buoyant weight of the free length per pile, and share is each pile's part of N.
    const double g = R1[12] * scour;
    const double share = N / n;

    v[1] = R1[0];
    v[2] = R1[1] + R2[1];
    v[3] = R1[2];
    v[4] = R1[3];
    v[5] = R1[6];
    v[6] = R1[14];
    v[7] = R1[15];
    v[8] = R1[16];
    v[9] = R1[18];
    // Each direction's P0max already holds the share and g, so one copy of each is taken off to
    // count them once.
    v[10] = R1[17] + R2[17] - (share + g);
    v[11] = R1[23];
    v[12] = R1[26];
    v[13] = R1[36];
    v[14] = R1[38];
    v[18] = R1[3];
    v[19] = R1[99];
    v[21] = R2[0];
    v[22] = R1[1] + R2[1];
    v[23] = R2[2];
    v[24] = R2[3];
    v[25] = R2[6];
    v[26] = R2[14];
    v[27] = R2[15];
    v[28] = R2[16];
    v[29] = R2[18];
    v[30] = v[10];
    v[38] = R2[3];
    v[39] = R2[99];
    // Slots 40 to 46 and 90 to 96 take alpha, EI, A, I, weight, buoyant weight and b1 of each
    // direction.
    for (int i = 0; i < 7; ++i) {
        v[40 + i] = R1[7 + i];
        v[90 + i] = R2[7 + i];
    }
    double top = -std::numeric_limits<double>::infinity(), bottom = std::numeric_limits<double>::infinity();
    for (int j = 0; j < n; ++j) {
        const size_t o = 200 + 4 * static_cast<size_t>(j);
        const size_t q = 100 + 4 * static_cast<size_t>(j);
        v[o] = R1[q];
        v[o + 1] = R1[q + 1];
        // The axial force sums both directions and drops the repeated share; P0 also drops the
        // repeated g.
        v[o + 2] = R1[q + 2] + R2[q + 2] - share;
        v[o + 3] = R1[q + 3] + R2[q + 3] - (share + g);
        top = std::max(top, v[o + 2]);
        bottom = std::min(bottom, v[o + 2]);
    }
    // The largest and smallest combined pile-head forces.
    v[0] = top;
    v[20] = bottom;
    res.ints[0] = 1;

    if (step <= kTiny)
        return res;
    const double dz = std::max(step, 0.01);
    // Each curve takes the combined extreme forces and its own direction's head moment, shear, x0,
    // phi0, M0, P0 value, H0 and α.
    const CResult d1 = CalculateAlongDepth(v[0], v[20], v[4], v[5], v[6], v[7], v[8], v[10], v[9], v[40], dz);
    const CResult d2 = CalculateAlongDepth(v[0], v[20], v[24], v[25], v[26], v[27], v[28], v[30], v[29], v[90], dz);
    const int g1 = d1.ints[1], g2 = d2.ints[1];
    const int m = std::min(g1, g2);
    res.ints[2] = g1;
    res.ints[3] = g2;
    res.ints[4] = m;
    const size_t list = 200 + 4 * static_cast<size_t>(n);
    // After the pile list come g1 points of direction 1, g2 of direction 0 and m combined points,
    // five values each.
    v.resize(list + 5 * static_cast<size_t>(g1 + g2 + m), 0.0);
    const auto& D1 = d1.doubles;
    const auto& D2 = d2.doubles;
    // A direction whose curve failed leaves its slots zero.
    if (d1.ints[0] > 0) {
        for (int k = 0; k < 7; ++k)
            v[50 + k] = D1[k];
        std::copy(D1.begin() + 100, D1.begin() + 100 + 5 * g1, v.begin() + list);
    }
    if (d2.ints[0] > 0) {
        for (int k = 0; k < 7; ++k)
            v[60 + k] = D2[k];
        std::copy(D2.begin() + 100, D2.begin() + 100 + 5 * g2, v.begin() + list + 5 * g1);
    }
    for (int k = 0; k < 7; ++k)
        v[80 + k] = std::sqrt(D1[k] * D1[k] + D2[k] * D2[k]);
    const size_t comb = list + 5 * static_cast<size_t>(g1 + g2);
    std::vector<double> moments(static_cast<size_t>(m)), shears(static_cast<size_t>(m)), depths(static_cast<size_t>(m));
    // The combined points pair the two curves by index up to the shorter one and take their depth
    // from direction 1.
    for (int p = 0; p < m; ++p) {
        const double* a = D1.data() + 100 + 5 * p;
        const double* b = D2.data() + 100 + 5 * p;
        double* c = v.data() + comb + 5 * p;
        c[0] = a[0];
        for (int q = 1; q < 5; ++q)
            c[q] = std::sqrt(a[q] * a[q] + b[q] * b[q]);
        depths[p] = a[0];
        moments[p] = c[1];
        shears[p] = c[4];
    }
    // Without depth points there is no largest combined moment.
    const int iMax = ArrayMaxIndex(moments, true);
    if (iMax >= 0) {
        const double depth = depths[iMax];
        const double f = GetAxialForceFactor(depth);
        v[81] = depth;
        // g is added back because v[0] and v[20] hold the combined head forces without it.
        v[85] = f * (v[0] + g);
        v[86] = f * (g + v[20]);
        // Slots 130 to 134 repeat 70 to 74; slot 72 adds m_dScour to the depth.
        v[70] = v[130] = std::fabs(moments[iMax]);
        v[71] = v[131] = v[85];
        v[72] = v[132] = depth + scour;
        v[73] = v[133] = v[86];
        v[74] = v[134] = std::fabs(shears[ArrayMaxIndex(shears, true)]);
        const double factor = m_Soil.GetMomentFactor();
        // A soil moment factor that is not positive leaves the moment unscaled.
        v[75] = factor > 0 ? factor * v[70] : v[70];
    }
    return res;
}
