#include "model/sections/PolygonSection.h"

#include <algorithm>
#include <cmath>

#include "model/util/Numeric.h"
#include "platform/Archive.h"

double ArrayMin(const std::vector<double>& values, bool byAbsolute) {
    if (values.empty()) return 0.0;
    if (values.size() == 1) return values[0];
    double best = values[0];
    for (double v : values) {
        if (byAbsolute ? std::fabs(v) < std::fabs(best) : v < best) best = v;
    }
    return best;
}

double MaxOfArray(const std::vector<double>& values, bool byAbsolute) {
    if (values.empty()) return 0.0;
    if (values.size() == 1) return values[0];
    double best = values[0];
    for (double v : values) {
        if (byAbsolute ? std::fabs(v) > std::fabs(best) : v > best) best = v;
    }
    return best;
}

// ---- points section -------------------------------------------------------------------------

CSectionPointsShape::CSectionPointsShape() {
    m_nKind = SECTION_POINTS;
    m_strName = "节点型";
}

CSectionPointsShape::CSectionPointsShape(const CSectionPointsShape& other) : CSectionShape(other) {
    m_xMin = other.m_xMin;
    m_xMax = other.m_xMax;
    m_yMin = other.m_yMin;
    m_yMax = other.m_yMax;
    BuildLoopsFromParams();
}

CSectionPointsShape& CSectionPointsShape::operator=(const CSectionPointsShape& other) {
    if (this == &other) return *this;
    CSectionShape::operator=(other);
    m_xMin = other.m_xMin;
    m_xMax = other.m_xMax;
    m_yMin = other.m_yMin;
    m_yMax = other.m_yMax;
    BuildLoopsFromParams();
    return *this;
}

std::unique_ptr<CSectionShape> CSectionPointsShape::Clone() const {
    return std::make_unique<CSectionPointsShape>(*this);
}

void CSectionPointsShape::InitKind(double calcLength, int unit) {
    m_nKind = SECTION_POINTS;
    m_strName = "节点型";
    m_dCalcLength = calcLength;
    m_nUnit = unit;
}

void CSectionPointsShape::SetLoops(const std::vector<TLoop>& loops, double calcLength, int unit) {
    InitKind(calcLength, unit);
    m_loops = loops;
    BuildParamsFromLoops();
    CalcProperties();
}

void CSectionPointsShape::BuildParamsFromLoops() {
    size_t total = 1;
    for (const TLoop& loop : m_loops) total += 1 + 2 * loop.size();
    m_params.clear();
    m_params.reserve(total);
    m_params.push_back(static_cast<double>(m_loops.size()));
    for (const TLoop& loop : m_loops) {
        m_params.push_back(static_cast<double>(loop.size()));
        for (const TPoint& p : loop) {
            m_params.push_back(p.x);
            m_params.push_back(p.y);
        }
    }
}

bool CSectionPointsShape::BuildLoopsFromParams() {
    m_loops.clear();
    if (m_params.empty()) return true;
    const int64_t nLoops = CountFromDouble(m_params[0]);
    if (nLoops < 0) return false;
    const size_t size = m_params.size();
    size_t pos = 1;
    std::vector<TLoop> loops;
    for (int64_t l = 0; l < nLoops; ++l) {
        // Every loop needs at least its count: never trust nLoops beyond what the list holds.
        if (pos >= size) return false;
        const int64_t n = CountFromDouble(m_params[pos]);
        if (n < 0 || static_cast<uint64_t>(n) > (size - pos - 1) / 2) return false;
        TLoop loop(static_cast<size_t>(n));
        for (int64_t k = 0; k < n; ++k) loop[k].Set(m_params[pos + 1 + 2 * k], m_params[pos + 2 + 2 * k]);
        loops.push_back(std::move(loop));
        pos += 1 + 2 * static_cast<size_t>(n);
    }
    m_loops = std::move(loops);
    return true;
}

void CSectionPointsShape::RebuildAfterRead(CArchive& ar) {
    if (!BuildLoopsFromParams())
        throw CArchiveException(CArchiveException::badFormat, ar.GetFileName(), "section outline");
}

void CSectionPointsShape::Load(CArchive& ar) {
    // Read into a copy: an outline that does not decode leaves this section as it was.
    CSectionPointsShape read(*this);
    read.CSectionShape::Load(ar);
    read.RebuildAfterRead(ar);
    CSectionShape::operator=(read);
    m_loops = std::move(read.m_loops);
}

void CSectionPointsShape::ScaleLoops(double f) {
    for (TLoop& loop : m_loops) {
        for (TPoint& p : loop) {
            p.x *= f;
            p.y *= f;
        }
    }
}

void CSectionPointsShape::ConvertUnits(int newUnit) {
    const double f = UnitRatio(m_nUnit, newUnit);
    ScalePolygonParams(m_params, f);
    ScaleLoops(f);
    m_dCalcLength *= f;
    m_dSecondLength *= f;
    CalcProperties();
}

void CSectionPointsShape::CalcProperties() {
    ZeroProperties();
    std::vector<TLoop> loops = m_loops;
    for (TLoop& loop : loops) {
        for (TPoint& p : loop) {
            if (m_bMirrorY) p.y = -p.y;
            if (m_bMirrorX) p.x = -p.x;
        }
        // One mirror turns a counter-clockwise loop clockwise: walk it backwards so that the
        // mirrored section keeps its positive area (both mirrors together are a half turn).
        if (m_bMirrorX != m_bMirrorY) std::reverse(loop.begin(), loop.end());
    }
    if (loops.empty() || loops[0].size() < 4) return;

    std::vector<double> xs, ys;
    for (const TPoint& p : loops[0]) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    m_xMin = ArrayMin(xs);
    m_xMax = MaxOfArray(xs);
    m_yMin = ArrayMin(ys);
    m_yMax = MaxOfArray(ys);

    struct Sums {
        double area = 0, sx = 0, sy = 0, ixo = 0, iyo = 0, perimeter = 0;
    };
    std::vector<Sums> sums(loops.size());
    for (size_t l = 0; l < loops.size(); ++l) {
        const TLoop& p = loops[l];
        const size_t n = p.size();
        if (n < 3) continue;
        Sums& s = sums[l];
        const double x0 = p[0].x, y0 = p[0].y;
        for (size_t c = 1; c + 1 < n; ++c) {
            const double xc = p[c].x, yc = p[c].y, xd = p[c + 1].x, yd = p[c + 1].y;
            const double a = ((xc - x0) * (yd - y0) - (xd - x0) * (yc - y0)) / 2;
            s.area += a;
            s.sx += a * (y0 + yc + yd) / 3;
            s.sy += a * (x0 + xc + xd) / 3;
            s.ixo += a * (y0 * y0 + yc * yc + yd * yd + y0 * yc + y0 * yd + yc * yd) / 6;
            s.iyo += a * (x0 * x0 + xc * xc + xd * xd + x0 * xc + x0 * xd + xc * xd) / 6;
            if (c == 1) s.perimeter += PointDistance(x0, y0, xc, yc);
            s.perimeter += PointDistance(xc, yc, xd, yd);
            if (c == n - 2) s.perimeter += PointDistance(xd, yd, x0, y0);
        }
    }
    if (!(sums[0].area > kSectionZero)) return;

    Sums t = sums[0];
    for (size_t l = 1; l < sums.size(); ++l) {
        t.area -= sums[l].area;
        t.sx -= sums[l].sx;
        t.sy -= sums[l].sy;
        t.ixo -= sums[l].ixo;
        t.iyo -= sums[l].iyo;
    }
    const double A = t.area;
    m_dArea = A;
    m_dSx = t.sx;
    m_dSy = t.sy;
    const double yc = t.sx / A, xc = t.sy / A;
    m_dHeight = m_yMax - m_yMin;
    m_dWidth = m_xMax - m_xMin;
    m_dIx = t.ixo - t.sx * t.sx / A;
    m_dIy = t.iyo - t.sy * t.sy / A;
    m_dix = std::sqrt(m_dIx / A);
    m_diy = std::sqrt(m_dIy / A);
    m_dTop = m_yMax - yc;
    m_dBottom = yc - m_yMin;
    m_dRight = m_xMax - xc;
    m_dLeft = xc - m_xMin;
    m_dPerimeter = sums[0].perimeter;
    // Coordinates so large that a property overflows give no properties, like a degenerate outline:
    // a value that is not finite must never reach a book or a file.
    for (double* v : Values()) {
        if (!std::isfinite(*v)) {
            ZeroProperties();
            break;
        }
    }
}

void CSectionPointsShape::OffsetLoops(std::vector<TLoop>& out, double d) const {
    out.clear();
    for (size_t l = 0; l < m_loops.size(); ++l) {
        const TLoop& loop = m_loops[l];
        // The outer loop moves towards its inside; a hole (counter-clockwise like the outer loop)
        // moves away from its inside, so that it grows by d.
        const double dist = l == 0 ? d : -d;
        const size_t n = loop.size();
        TLoop moved(n);
        for (size_t k = 0; k < n; ++k) {
            const TPoint& r = loop[k];
            size_t qi = k, pi = k;
            for (size_t s = 1; s < n; ++s) {
                if (!(loop[(k + s) % n] == r)) { qi = (k + s) % n; break; }
            }
            for (size_t s = 1; s < n; ++s) {
                if (!(loop[(k + n - s) % n] == r)) { pi = (k + n - s) % n; break; }
            }
            moved[k] = r;
            if (qi == k || pi == k) continue;  // all points equal: nothing to offset from
            const double aNext = LineAngle(r.x, r.y, loop[qi].x, loop[qi].y);
            const double aPrev = LineAngle(r.x, r.y, loop[pi].x, loop[pi].y);
            const double h = (aPrev - aNext) / 2;
            const double sh = std::sin(h);
            if (std::fabs(sh) <= kSectionZero) continue;  // a spike back along the same edge
            moved[k].Set(r.x + dist / sh * std::cos(aNext + h), r.y + dist / sh * std::sin(aNext + h));
        }
        out.push_back(std::move(moved));
    }
}

double CSectionPointsShape::GetAreaAtOffset(double d) {
    std::vector<TLoop> loops;
    OffsetLoops(loops, d);
    CSectionPointsShape tmp;
    tmp.SetLoops(loops, 0, 0);
    return tmp.m_dArea;
}

double CSectionPointsShape::GetPerimeterAtOffset(double d) {
    std::vector<TLoop> loops;
    OffsetLoops(loops, d);
    CSectionPointsShape tmp;
    tmp.SetLoops(loops, 0, 0);
    return tmp.m_dPerimeter;
}

// ---- levels section -------------------------------------------------------------------------

CSectionLinesShape::CSectionLinesShape() {
    m_nKind = SECTION_LINES;
    m_strName = "节线型";
}

CSectionLinesShape::CSectionLinesShape(const CSectionLinesShape& other)
    : CSectionPointsShape(other), m_lines(other.m_lines) {
    BuildLinesFromLoops();
}

CSectionLinesShape& CSectionLinesShape::operator=(const CSectionLinesShape& other) {
    if (this == &other) return *this;
    CSectionPointsShape::operator=(other);
    BuildLinesFromLoops();
    return *this;
}

std::unique_ptr<CSectionShape> CSectionLinesShape::Clone() const {
    return std::make_unique<CSectionLinesShape>(*this);
}

void CSectionLinesShape::InitKind(double calcLength, int unit) {
    m_nKind = SECTION_LINES;
    m_strName = "节线型";
    m_dCalcLength = calcLength;
    m_nUnit = unit;
}

void CSectionLinesShape::SetLines(const std::vector<TLine>& levels, double calcLength, int unit) {
    InitKind(calcLength, unit);
    m_lines = levels;
    BuildLoopsFromLines();
    UpdateParams();
    CalcProperties();
}

void CSectionLinesShape::UpdateParams() {
    if (m_loops.empty()) BuildLoopsFromLines();
    BuildParamsFromLoops();
}

void CSectionLinesShape::BuildLoopsFromLines() {
    m_loops.clear();
    const size_t n = m_lines.size();
    if (n < 2) return;
    TLoop outer(2 * n);
    for (size_t i = 0; i < n; ++i) {
        outer[i].Set(m_lines[i].outer / 2, m_lines[i].y);
        outer[2 * n - 1 - i].Set(-m_lines[i].outer / 2, m_lines[i].y);
    }
    m_loops.push_back(std::move(outer));
    size_t i = 0;
    while (i < n) {
        if (!(m_lines[i].inner > kSectionZero)) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < n && m_lines[end].inner > kSectionZero) ++end;
        const size_t m = end - i;
        TLoop hole(2 * m);
        for (size_t k = 0; k < m; ++k) {
            const TLine& lv = m_lines[i + k];
            hole[k].Set(lv.inner / 2, lv.y);
            hole[2 * m - 1 - k].Set(-lv.inner / 2, lv.y);
        }
        m_loops.push_back(std::move(hole));
        i = end;
    }
}

void CSectionLinesShape::BuildLinesFromLoops() {
    if (m_loops.empty()) BuildLoopsFromLines();
    if (m_loops.empty()) return;  // fewer than two levels: nothing to rebuild them from
    const TLoop& outer = m_loops[0];
    const size_t n = outer.size() / 2;
    // An outline of fewer than two levels is no section (BuildLoopsFromLines makes none of it).
    if (n < 2) {
        m_lines.clear();
        return;
    }
    std::vector<TLine> lines(n);
    for (size_t i = 0; i < n; ++i) lines[i].Set(outer[i].y, 2 * outer[i].x, 0.0);

    size_t a = 0;
    for (size_t h = 1; h < m_loops.size(); ++h) {
        const TLoop& hole = m_loops[h];
        const size_t m = hole.size() / 2;
        if (m == 0) continue;
        const double y0 = hole[0].y;
        // The hole belongs to the run of m levels whose heights are those of its right side.
        // Every level from the search start is tried, so that a run starting at an odd index is
        // found too; two levels at the same height (a step) are told apart by the heights that
        // follow. An outline whose heights match no run falls back to the first level at every
        // second position with the hole's first height.
        // The heights are matched exactly first: a hole this program wrote sits at the very heights of
        // its levels, and two levels closer than the tolerance must not trade their holes.
        size_t found = n;
        for (const double tolerance : {0.0, kSectionZero}) {
            for (size_t j = a; j + m <= n && found == n; ++j) {
                bool all = true;
                for (size_t k = 0; k < m && all; ++k) all = std::fabs(lines[j + k].y - hole[k].y) <= tolerance;
                if (all) found = j;
            }
        }
        if (found == n) {
            for (size_t j = a; j < n; j += 2) {
                if (std::fabs(lines[j].y - y0) <= kSectionZero) { found = j; break; }
            }
        }
        if (found == n) continue;  // no matching level: the hole changes nothing
        // A width that the outline would not draw as a hole (see BuildLoopsFromLines) is none.
        for (size_t k = 0; k < m && found + k < n; ++k) {
            const double inner = 2 * hole[k].x;
            lines[found + k].inner = inner > kSectionZero ? inner : 0.0;
        }
        a = found + m;  // the next hole lies above this one
    }
    m_lines = std::move(lines);
}

void CSectionLinesShape::Load(CArchive& ar) {
    // Read into a copy: an outline whose levels are not finite (a width twice a coordinate beyond
    // the largest number) leaves this section as it was.
    CSectionLinesShape read(*this);
    read.CSectionPointsShape::Load(ar);
    read.BuildLinesFromLoops();
    for (const TLine& lv : read.m_lines) {
        if (!std::isfinite(lv.y) || !std::isfinite(lv.outer) || !std::isfinite(lv.inner))
            throw CArchiveException::NotFinite(ar.GetFileName());
    }
    CSectionPointsShape::operator=(read);
    m_lines = std::move(read.m_lines);
}

void CSectionLinesShape::ConvertUnits(int newUnit) {
    const double f = UnitRatio(m_nUnit, newUnit);
    ScalePolygonParams(m_params, f);
    ScaleLoops(f);
    for (TLine& lv : m_lines) {
        lv.y *= f;
        lv.outer *= f;
        lv.inner *= f;
    }
    m_dCalcLength *= f;
    m_dSecondLength *= f;
    CalcProperties();
}
