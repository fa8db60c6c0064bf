// The reinforced-concrete calculator's rules that pages, book, drawing and the stand-in service
// share: shape and kind of a request, load cases and their result elements, bar proposals, and the
// reading of the N-M result.
#include <cmath>
#include <cstdlib>

#include "model/util/Numeric.h"
#include "platform/FormatC.h"
#include "tools/Trccalc.h"

namespace rcc {

// Any section type not listed maps to 3.
int ShapeCode(int sectionType)
{
    switch (sectionType) {
    case Rectangular: return 5;
    case TSection: return 4;
    case ISection: return 6;
    case BoxSection: return 2;
    case Circular: return 1;
    default: return 3;
    }
}

// Force types from AxialCompression to Eccentric pass through unchanged; any other value gives -1.
int MemberKind(int forceType)
{
    return forceType >= AxialCompression && forceType <= Eccentric ? forceType : -1;
}

bool CheckTakesAs2(int forceType, int sectionType)
{
    return (forceType == PureBending || forceType == Eccentric) && sectionType != Circular;
}

// A row is blank when its combination is negative and every later column is zero. For example,
// {-1, 0, 0} is blank but {-1, 0, 5} is not. An empty row is not blank.
bool IsBlankLoadRow(const std::vector<double>& row)
{
    if (row.empty() || row[kLoadCombination] >= 0)
        return false;
    for (size_t k = kLoadCombination + 1; k < row.size(); ++k)
        if (row[k] != 0)
            return false;
    return true;
}

std::vector<TLoadCase> GroupLoadCases(const std::vector<std::vector<double>>& loads)
{
    const auto combination = [&](size_t r) {
        // An empty row counts as combination -1.
        return loads[r].empty() ? -1 : static_cast<int>(loads[r][kLoadCombination]);
    };
    // The next row that is not blank, from r on (the table's size when there is none).
    const auto nextLoad = [&](size_t r) {
        while (r < loads.size() && IsBlankLoadRow(loads[r]))
            ++r;
        return r;
    };
    std::vector<TLoadCase> cases;
    int blanks = 0;
    for (size_t r = 0; r < loads.size(); ++r) {
        if (IsBlankLoadRow(loads[r])) {
            ++blanks;
            continue;
        }
        TLoadCase c;
        c.firstRow = c.secondRow = static_cast<int>(r);
        c.combination = combination(r);
        // The number counts skipped blank rows, so it is the position among table rows. For
        // example, rows basic, blank, short are numbered 1 and 3.
        c.number = static_cast<int>(cases.size()) + 1 + blanks;
        // A short-term row followed, past any blanks, by a long-term row becomes one two-row case.
        // The blanks between them are added to the count, and r jumps to the long-term row.
        if (const size_t next = nextLoad(r + 1);
            c.combination == ShortTerm && next < loads.size() && combination(next) == LongTerm) {
            c.rows = 2;
            c.secondRow = static_cast<int>(next);
            blanks += static_cast<int>(next - r - 1);
            r = next;
        }
        cases.push_back(c);
    }
    return cases;
}

int CombinationOffset(int combination, bool minimumSide)
{
    const int offset = combination == Basic ? 0 : combination == Accidental ? 2 : 4;
    return minimumSide ? offset + 5 : offset;
}

// Returns "-" and leaves *provided at 0 for a diameter or requirement that is not positive, a
// non-finite requirement, or a ratio asked with no gross area. The diameter is scaled by 0.1 for
// BarCount and BarsArea, but it is printed unscaled.
std::string FormatBarProposal(double required, double diameter, double grossArea, bool withRatio, double* provided)
{
    if (provided)
        *provided = 0;
    if (!(diameter > 0) || !(required > 0) || (withRatio && !(grossArea > 0)) || !std::isfinite(required))
        return "-";
    const int n = BarCount(required, diameter * 0.1);
    const double p = BarsArea(n, diameter * 0.1);
    if (provided)
        *provided = p;
    if (withRatio)
        return FormatC("%.2f, %.0fΦ%.0f=%.2f (%.2f%%)", required, static_cast<double>(n), diameter, p, p / grossArea * 100);
    return FormatC("%.2f, %.0fΦ%.0f=%.2f", required, static_cast<double>(n), diameter, p);
}

std::string ReadNMCurve(const CResult& r, TNMCurve& curve)
{
    if (r.ints.size() < 6)
        return FormatC("N-M曲线的整数只有%zu个", r.ints.size());
    const int64_t named = r.ints[0];
    const int64_t n = r.ints[1];
    if (n < 1)
        return FormatC("N-M曲线的点数为%lld", static_cast<long long>(n));
    if (named < 6)
        return FormatC("N-M曲线的特征值只有%lld个", static_cast<long long>(named));
    // The doubles hold 8 values per point, followed by the named summary values; the check
    // requires 8n + named of them.
    if (static_cast<int64_t>(r.doubles.size()) < 8 * n + named)
        return FormatC("N-M曲线的实数只有%zu个，需要%lld个", r.doubles.size(), static_cast<long long>(8 * n + named));
    if (static_cast<int64_t>(r.strings.size()) < named)
        return FormatC("N-M曲线的特征值名称只有%zu个", r.strings.size());
    curve.n = static_cast<int>(n);
    curve.points.assign(r.doubles.begin(), r.doubles.begin() + 8 * n);
    curve.summary.assign(r.doubles.begin() + 8 * n, r.doubles.begin() + 8 * n + named);
    curve.names.assign(r.strings.begin(), r.strings.begin() + named);
    curve.Nmax = curve.summary[0];
    curve.Nt = curve.summary[1];
    curve.Mmax = curve.summary[2];
    curve.M0plus = curve.summary[3];
    curve.Mmin = curve.summary[4];
    curve.M0minus = curve.summary[5];
    curve.k1 = r.ints[2];
    curve.k2 = r.ints[3];
    curve.p = r.ints[4];
    curve.q = r.ints[5];
    return {};
}

// k must satisfy 0 < |k| < p + q. On the maximum side, k < 1 maps to -k and a larger k maps to k +
// p. With p = q = 10, k = 3 gives 13 and k = -2 gives 2. On the minimum side, k = -2 gives 2q + p
// + 2 = 32. Any result outside the point count gives -1.
int NMPointIndex(const TNMCurve& c, bool maxSide)
{
    const int64_t k = maxSide ? c.k1 : c.k2;
    const int64_t p = c.p, q = c.q;
    if (!(std::llabs(k) > 0 && std::llabs(k) < p + q))
        return -1;
    int64_t i;
    if (maxSide)
        i = k < 1 ? -k : k + p;
    else
        i = k < 1 ? 2 * q + p - k : k + q + p;
    return i >= 0 && i < c.Count() ? static_cast<int>(i) : -1;
}

// Gives a power of ten one digit shorter than the rounded magnitude, halved when its first digit
// is below 5. For example, 3456 gives 500, 7200 gives 1000, and 0.3 (printed as "0") gives 0.5.
double NMGridStep(double halfMomentRange)
{
    if (!std::isfinite(halfMomentRange))
        return 0;
    const std::string text = FormatC("%.0f", std::fabs(halfMomentRange));
    double step = IntPower(10.0, static_cast<int>(text.size()) - 1);
    if (text[0] < '5')
        step *= 0.5;
    return step;
}

// Raises the grid step along 1, 2, 5 times a power of ten until it reaches least. For example, 500
// with least 1200 goes to 1000 and then 2000. The loop stops after 64 steps at most.
double NMTickStep(double halfRange, double least)
{
    double step = NMGridStep(halfRange);
    if (!(step > 0))
        return step;
    // 1, 2 and 5 times a power of ten, in turn, up to the room asked for.
    for (int k = 0; k < 64 && step < least; ++k) {
        // The 1e-9 keeps an exact power of ten from rounding down to the decade below.
        const double power = IntPower(10.0, static_cast<int>(std::floor(std::log10(step) + 1e-9)));
        const double mantissa = step / power;
        step = (mantissa < 1.5 ? 2.0 : mantissa < 3.5 ? 5.0 : 10.0) * power;
    }
    return step;
}

}  // namespace rcc
