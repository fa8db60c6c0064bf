#include "model/records/PileGroup.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <stdexcept>

#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "model/records/RecordSupport.h"
#include "model/util/Numeric.h"
#include "model/util/Text.h"
#include "platform/FormatC.h"
#include "sketch/Pictal.h"
#include "output/UnicodeTextFile.h"

namespace {
constexpr double kTiny = kZeroTolerance;

constexpr double kDimensionBand = 1.7;  // what a dimension takes beside its line, in its text heights

// A count of the layout as a whole number; anything that is not a count gives none.
int WholeCount(double v) { return v >= 1 && v < 1e9 ? static_cast<int>(v) : 0; }

}  // namespace

CArchive& operator<<(CArchive& ar, const CCoord& c)
{
    TValueRecord rec;
    rec.doubles = {c.x, c.y};
    return ar << rec;
}

CArchive& operator>>(CArchive& ar, CCoord& c)
{
    TValueRecord rec;
    ar >> rec;
    if (rec.doubles.size() == 2) {
        c.x = rec.doubles[0];
        c.y = rec.doubles[1];
    }
    return ar;
}

TPileGroup::TPileGroup()
{
    SetLayout(m_nArrangement, m_dNx, m_dNy, m_dSx, m_dSy);
}

TPileGroup::TPileGroup(const TPileGroup& other) { *this = other; }

TPileGroup& TPileGroup::operator=(const TPileGroup& other)
{
    if (this == &other)
        return *this;
    m_dSize = other.m_dSize;
    m_nPileType = other.m_nPileType;
    m_nArrangement = other.m_nArrangement;
    m_Material = other.m_Material;
    m_dNx = other.m_dNx;
    m_dNy = other.m_dNy;
    m_dSx = other.m_dSx;
    m_dSy = other.m_dSy;
    m_dLength = other.m_dLength;
    m_dEmbedment = other.m_dEmbedment;
    m_dScour = other.m_dScour;
    m_dEccX = other.m_dEccX;
    m_dEccY = other.m_dEccY;
    m_dAngle = other.m_dAngle;
    m_nShape = other.m_nShape;
    m_dSize2 = other.m_dSize2;
    m_Coords = other.m_Coords;
    m_nCount = static_cast<int32_t>(m_Coords.size());
    return *this;
}

void TPileGroup::Set(int type, int arrangement, double size, double nx, double ny, double sx, double sy,
    double length, double embedment, double scour)
{
    SetPileType(type, length, embedment, scour);
    SetShape(0, size, -1.0);
    SetLayout(arrangement, nx, ny, sx, sy);
}

bool TPileGroup::QuincunxRowsFit(int arrangement, double ny)
{
    const int iy = WholeCount(ny);
    return (arrangement != InnerQuincunx && arrangement != OuterQuincunx) || (iy >= 3 && iy % 2 == 1);
}

bool TPileGroup::QuincunxColumnsFit(int arrangement, double nx)
{
    const int ix = WholeCount(nx);
    return arrangement == InnerQuincunx ? ix >= 2 : arrangement != OuterQuincunx || ix >= 1;
}

namespace {

// The arrangement a layout takes: a quincunx needs an odd number of rows, at least 3, and at least
// 2 piles a row (inner) or 1 (outer); else it is laid out regular.
int LaidOutArrangement(int arrangement, double nx, double ny)
{
    if (!TPileGroup::QuincunxRowsFit(arrangement, ny) || !TPileGroup::QuincunxColumnsFit(arrangement, nx))
        return TPileGroup::Regular;
    return arrangement;
}

}  // namespace

double LayoutPileCount(int arrangement, double nx, double ny)
{
    const int ix = WholeCount(nx), iy = WholeCount(ny);
    arrangement = LaidOutArrangement(arrangement, nx, ny);
    if (arrangement == TPileGroup::Irregular)
        return 0;
    const double odd = iy / 2;  // the rows of a quincunx that hold one pile less or more
    if (arrangement == TPileGroup::InnerQuincunx)
        return double(ix) * iy - odd;
    if (arrangement == TPileGroup::OuterQuincunx)
        return double(ix) * iy + odd;
    return double(ix) * iy;
}

std::vector<CCoord> LayoutCentres(int arrangement, double nx, double ny, double sx, double sy, double eccX,
    double eccY, double angle)
{
    const int ix = WholeCount(nx);
    const int iy = WholeCount(ny);
    arrangement = LaidOutArrangement(arrangement, nx, ny);
    std::vector<CCoord> coords;
    if (arrangement == TPileGroup::Irregular)
        return coords;
    const double ox = (ix - 1) * sx / 2.0;
    const double oy = (iy - 1) * sy / 2.0;
    for (int j = 0; j < iy; ++j) {
        const double y = j * sy - oy;
        const bool odd = j % 2 == 1;
        if (arrangement == TPileGroup::InnerQuincunx && odd) {
            for (int i = 0; i < ix - 1; ++i)
                coords.emplace_back(i * sx - ox + sx / 2.0, y);
        } else if (arrangement == TPileGroup::OuterQuincunx && odd) {
            for (int i = 0; i < ix + 1; ++i)
                coords.emplace_back(i * sx - ox - sx / 2.0, y);
        } else {
            for (int i = 0; i < ix; ++i)
                coords.emplace_back(i * sx - ox, y);
        }
    }
    const double shear = std::tan((90.0 - angle) * kDegToRad);
    for (CCoord& c : coords) {
        c.x += c.y * shear + eccX;
        c.y += eccY;
    }
    return coords;
}

void TPileGroup::SetLayout(int arrangement, double nx, double ny, double sx, double sy)
{
    m_dNx = nx;
    m_dNy = ny;
    m_dSx = sx;
    m_dSy = sy;
    m_nArrangement = LaidOutArrangement(arrangement, nx, ny);
    if (m_nArrangement == Irregular) {
        m_nCount = static_cast<int32_t>(m_Coords.size());
        return;
    }
    m_Coords = LayoutCentres(m_nArrangement, nx, ny, sx, sy, m_dEccX, m_dEccY, m_dAngle);
    m_nCount = static_cast<int32_t>(m_Coords.size());
}

void TPileGroup::GetLayout(int& arrangement, double& nx, double& ny, double& sx, double& sy) const
{
    arrangement = m_nArrangement;
    nx = m_dNx;
    ny = m_dNy;
    sx = m_dSx;
    sy = m_dSy;
}

void TPileGroup::SetPileType(int type, double length, double embedment, double scour)
{
    m_nPileType = type;
    m_dLength = length;
    m_dEmbedment = type < 2 ? 0.0 : embedment;
    m_dScour = scour;
}

void TPileGroup::GetPileType(int& type, double& length, double& embedment, double& scour) const
{
    type = m_nPileType;
    length = m_dLength;
    embedment = m_dEmbedment;
    scour = m_dScour;
}

void TPileGroup::SetShape(int shape, double size, double size2)
{
    m_nShape = shape;
    m_dSize = size;
    if (shape == 0)
        m_dSize2 = -1.0;
    else
        m_dSize2 = size2 < 0 ? size : size2;
}

void TPileGroup::GetShape(int& shape, double& size, double& size2) const
{
    shape = m_nShape;
    size = m_dSize;
    size2 = m_nShape == 0 ? -1.0 : m_dSize2;
}

void TPileGroup::SetMaterial(int concrete, int mainBar, int mainBarDiameter, double cover)
{
    m_Material.Set(concrete, mainBar, mainBarDiameter, cover);
}

void TPileGroup::GetMaterial(int& concrete, int& mainBar, int& mainBarDiameter, double& cover) const
{
    m_Material.Get(concrete, mainBar, mainBarDiameter, cover);
}

void TPileGroup::SetEccentricity(double x, double y)
{
    m_dEccX = x;
    m_dEccY = y;
}

void TPileGroup::GetEccentricity(double& x, double& y) const
{
    x = m_dEccX;
    y = m_dEccY;
}

double TPileGroup::GetTotalLength() const
{
    if (m_nPileType == 2 && m_dEmbedment > kTiny)
        return m_dLength + m_dEmbedment;
    return m_dLength;
}

void TPileGroup::SetCount(int n)
{
    if (m_nArrangement != Irregular)
        return;
    n = std::max(0, n);
    m_nCount = n;
    m_Coords.assign(static_cast<size_t>(n), CCoord());
}

double PileSide(int shape, double size, double size2, bool across)
{
    if (shape != 1 || !across)
        return size;
    return size2 < 0 ? size : size2;
}

bool PilesOverlap(const std::vector<CCoord>& centres, int shape, double size, double size2)
{
    const double across = PileSide(shape, size, size2, true), along = PileSide(shape, size, size2, false);
    for (size_t i = 0; i < centres.size(); ++i)
        for (size_t j = i + 1; j < centres.size(); ++j) {
            const double dx = std::fabs(centres[i].x - centres[j].x), dy = std::fabs(centres[i].y - centres[j].y);
            if (shape == 1 ? dx < across && dy < along : std::hypot(dx, dy) < size)
                return true;
        }
    return false;
}

namespace {

// Whether a point lies inside the loops by the even-odd rule: inside the outer loop and in no hole.
bool InsideLoops(double x, double y, const std::vector<TLoop>& loops)
{
    bool inside = false;
    for (const TLoop& loop : loops)
        for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
            const TPoint& a = loop[i];
            const TPoint& b = loop[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    return inside;
}

// The distance from a point to a segment.
double DistanceToSegment(double x, double y, const TPoint& a, const TPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

// Whether a segment passes through the inside of a box (its edges not included).
bool SegmentCrossesBox(const TPoint& a, const TPoint& b, double left, double right, double bottom, double top)
{
    if (!(left < right && bottom < top))
        return false;
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - left, right - a.x, a.y - bottom, top - a.y};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] <= 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 >= t1)
            return false;
    }
    return true;
}

}  // namespace

// A hair of slack in the plan checks: a pile or a footprint that touches an edge stands on the cap
// or the outline.
constexpr double kSlack = 1e-9;

bool FootprintsWithinOutline(const std::vector<TPlanFootprint>& parts, const std::vector<TLoop>& loops)
{
    if (loops.empty() || loops[0].size() < 3)
        return true;
    auto within = [&](const TPlanFootprint& f) {
        if (!InsideLoops(f.x, f.y, loops))
            return false;
        const double halfX = f.across / 2, halfY = f.along / 2;
        for (const TLoop& loop : loops)
            for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
                if (f.round) {
                    if (DistanceToSegment(f.x, f.y, loop[j], loop[i]) < halfX - kSlack)
                        return false;
                } else if (SegmentCrossesBox(loop[j], loop[i], f.x - halfX + kSlack, f.x + halfX - kSlack,
                               f.y - halfY + kSlack, f.y + halfY - kSlack)) {
                    return false;
                }
            }
        return true;
    };
    return std::all_of(parts.begin(), parts.end(), within);
}

std::vector<TOutlineBreach> FootprintBreaches(const TPlanFootprint& f, const std::vector<TLoop>& loops, double lean)
{
    const double x0 = f.x - f.across / 2, x1 = f.x + f.across / 2, y0 = f.y - f.along / 2, y1 = f.y + f.along / 2;
    std::vector<TOutlineBreach> breaches;
    for (size_t l = 0; l < loops.size(); ++l) {
        const TLoop& loop = loops[l];
        const size_t n = loop.size();
        if (n < 3)
            continue;
        // The loop's turn (its area's sign) and its ends in its own axes.
        double twiceArea = 0, uLow = HUGE_VAL, uHigh = -HUGE_VAL, yLow = HUGE_VAL, yHigh = -HUGE_VAL;
        for (size_t i = 0; i < n; ++i) {
            const TPoint& a = loop[i];
            const TPoint& b = loop[(i + 1) % n];
            twiceArea += a.x * b.y - b.x * a.y;
            uLow = std::min(uLow, a.x + lean * a.y);
            uHigh = std::max(uHigh, a.x + lean * a.y);
            yLow = std::min(yLow, a.y);
            yHigh = std::max(yHigh, a.y);
        }
        // The solid lies left of each edge of the first loop when it turns counter-clockwise, and
        // outside each further loop (a hole).
        const double solidLeft = (twiceArea > 0) == (l == 0) ? 1.0 : -1.0;
        for (size_t i = 0; i < n; ++i) {
            const TPoint& a = loop[i];
            const TPoint& b = loop[(i + 1) % n];
            const double dx = b.x - a.x, dy = b.y - a.y;
            TOutlineBreach breach;
            breach.loop = l;
            breach.edge = i;
            breach.side = std::fabs(dy) > std::fabs(dx + lean * dy) || (std::fabs(dx) <= kSlack && std::fabs(dy) > kSlack);
            if (std::fabs(breach.side ? dy : dx) <= kSlack)
                continue;
            // Right of the edge's way is out where the solid is left of it.
            breach.outward = (breach.side ? dy : -dx) * solidLeft > 0 ? 1 : -1;
            // Along the edge's span (t: y for a side, x for another edge) measured square to it
            // (s: x for a side, y for another), the span level with the edge, and how far the
            // footprint's side that way (and the side away from it) reaches past the edge's line at
            // either end of it.
            const bool side = breach.side;
            auto s = [side](const TPoint& p) { return side ? p.x : p.y; };
            auto t = [side](const TPoint& p) { return side ? p.y : p.x; };
            const double s0 = side ? x0 : y0, s1 = side ? x1 : y1, t0 = side ? y0 : x0, t1 = side ? y1 : x1;
            const double ds = s(b) - s(a), dt = t(b) - t(a);
            const double lo = std::max(t0, std::min(t(a), t(b))), hi = std::min(t1, std::max(t(a), t(b)));
            auto past = [&](double at, double span) { return breach.outward * (at - (s(a) + ds * (span - t(a)) / dt)); };
            const double reach = breach.outward > 0 ? s1 : s0, away = breach.outward > 0 ? s0 : s1;
            const double atLo = past(reach, lo), atHi = past(reach, hi);
            const double wholeLo = past(away, lo), wholeHi = past(away, hi);
            breach.nearEnd = lo <= t0 + kSlack && atLo > kSlack;
            breach.farEnd = hi >= t1 - kSlack && atHi > kSlack;
            // At the outline's end that way in its own axes (u = x + lean y across).
            auto own = [side, lean](const TPoint& p) { return side ? p.x + lean * p.y : p.y; };
            breach.outermost = breach.outward > 0 ? std::min(own(a), own(b)) >= (side ? uHigh : yHigh) - kSlack
                                                  : std::max(own(a), own(b)) <= (side ? uLow : yLow) + kSlack;
            breach.distance = std::max(atLo, atHi);
            // A footprint wholly past a notch's or a hole's edge lies beyond it on another part
            // of the outline, or off it by another edge.
            const bool whole = wholeLo > kSlack && wholeHi > kSlack;
            if (!(hi - lo > kSlack && breach.distance > kSlack) || (whole && !breach.outermost))
                continue;
            // Past the line is off the outline only where no other part of it lies there (the
            // other leg of a U past the inner side of one): some of the footprint's side reaching
            // past it lies outside the loops.
            bool off = false;
            for (const double share : {1e-6, 0.5, 1 - 1e-6}) {
                const double at = lo + share * (hi - lo);
                if (atLo + share * (atHi - atLo) <= kSlack)
                    continue;
                off = off || !InsideLoops(side ? reach : at, side ? at : reach, loops);
            }
            if (off)
                breaches.push_back(breach);
        }
    }
    return breaches;
}

bool PilesWithinOutline(const std::vector<CCoord>& centres, int shape, double size, double size2,
    const std::vector<TLoop>& loops)
{
    const double across = PileSide(shape, size, size2, true), along = PileSide(shape, size, size2, false);
    std::vector<TPlanFootprint> parts;
    parts.reserve(centres.size());
    for (const CCoord& c : centres)
        parts.push_back({c.x, c.y, shape != 1, across, along});
    return FootprintsWithinOutline(parts, loops);
}

bool PilesWithin(const std::vector<CCoord>& centres, int shape, double size, double size2,
    const std::vector<TPlanBox>& boxes)
{
    if (boxes.empty())
        return true;
    const bool round = shape != 1;
    const double halfY = PileSide(shape, size, size2, false) / 2, halfX = PileSide(shape, size, size2, true) / 2;
    auto within = [&](const CCoord& c, const TPlanBox& b) {
        if (c.y - halfY < b.nearSide - kSlack || c.y + halfY > b.farSide + kSlack)
            return false;
        // Across, measured level with the box's sides: x less the lean at the pile's centre.
        const double x = c.x - c.y * b.shear;
        // A circle keeps its radius off the leaning sides, measured square to them; a rectangle its
        // half width plus the lean over its half length.
        const double reach = round ? halfX * std::sqrt(1 + b.shear * b.shear) : halfX + halfY * std::fabs(b.shear);
        return x - reach >= b.left - kSlack && x + reach <= b.right + kSlack;
    };
    for (const CCoord& c : centres)
        if (std::none_of(boxes.begin(), boxes.end(), [&](const TPlanBox& b) { return within(c, b); }))
            return false;
    return true;
}

CCoord TPileGroup::GetCoord(int i) const
{
    // A group without positions answers the origin; indexes stay within the stored positions.
    if (m_Coords.empty())
        return CCoord();
    const int last = std::min(static_cast<int>(m_Coords.size()), std::max(m_nCount, 1)) - 1;
    if (i > last)
        i = last;
    if (i < 0)
        i = 0;
    return m_Coords[static_cast<size_t>(i)];
}

void TPileGroup::SetCoord(int i, const CCoord& c)
{
    if (i >= 0 && static_cast<size_t>(i) < m_Coords.size())
        m_Coords[static_cast<size_t>(i)] = c;
}

double TPileGroup::GetSpan(bool across) const
{
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    GetExtent(xmin, ymin, xmax, ymax);
    return (across ? xmax - xmin : ymax - ymin) + m_dSize;
}

void TPileGroup::GetExtent(double& xmin, double& ymin, double& xmax, double& ymax) const
{
    if (m_Coords.empty()) {
        xmin = ymin = xmax = ymax = 0.0;
        return;
    }
    xmin = xmax = m_Coords[0].x;
    ymin = ymax = m_Coords[0].y;
    for (const CCoord& c : m_Coords) {
        xmin = std::min(xmin, c.x);
        xmax = std::max(xmax, c.x);
        ymin = std::min(ymin, c.y);
        ymax = std::max(ymax, c.y);
    }
    const double r = m_dSize / 2.0;
    xmin -= r;
    ymin -= r;
    xmax += r;
    ymax += r;
}

std::string TPileGroup::WriteText(std::string& text, CUnicodeTextFile* file) const
{
    // The book names pile types and arrangements with the texts of the Algerian object's lists.
    constexpr int kBookCode = 1;
    text = "\r\n<桩基础>";
    text += std::string("\r\n桩基形状：") + (m_nShape == 1 ? "矩形" : "圆形");
    if (m_nShape == 1)
        text += FormatC("\r\n桩基尺寸：%-.3fm * %-.3fm", m_dSize, m_dSize2);
    else
        text += FormatC("\r\n桩基直径：%-.3fm", m_dSize);
    text += "\r\n桩基排列方式：" + records::CodeText(kBookCode, 11, m_nArrangement);
    text += FormatC("\r\n桩基顺桥向排数：%-.0f，间距：%-.3fm", m_dNy, m_dSy);
    text += FormatC("\r\n桩基横桥向列数：%-.0f，间距：%-.3fm", m_dNx, m_dSx);
    std::string material;
    m_Material.WriteText(material, nullptr);
    text += "\r\n" + material;
    text += "\r\n桩基类型：" + records::CodeText(kBookCode, 9, m_nPileType);
    text += FormatC("\r\n桩顶至冲刷线的距离：%-.3fm", m_dScour);
    if (m_nPileType == 2) {
        text += FormatC("\r\n桩基嵌入岩层的深度：%-.3fm", m_dEmbedment);
        text += FormatC("\r\n桩顶至基岩面距离：%-.3fm", m_dLength);
    } else {
        text += FormatC("\r\n桩基长度：%-.3fm", m_dLength);
    }
    if (file && !text.empty())
        file->WriteString(text);
    return text;
}

void TPileGroup::Draw(CPictal* pictal, int view, bool clear, double x0, double y0, double angle, double scale,
    bool dimensions, double, bool numbers, bool coordinates, const TPlanLabelRoom* room) const
{
    if (!pictal || view == 0)
        return;
    if (clear)
        ClearDrawing(pictal);
    // A group larger than any calculation takes is refused at Calculate, its counts named; drawing
    // its piles one by one would hold the window for as long as the user waits.
    if (m_nCount > kLargestDrawnPileCount) {
        UpdateDrawing(pictal);
        return;
    }
    AddDrawingLayer(pictal, "桩基础", true);
    ActivateDrawingLayer(pictal, "桩基础");
    int w1 = 0, w2 = 0, w4 = 0, w5 = 0, w6 = 0;
    double w3 = 0;
    pictal->GetScaledSizes(w1, w2, w3, w4, w5, w6, scale);
    const int magenta = 0xFF00FF, red = 255, blue = 0xFF0000;
    const double a = angle * kDegToRad, ca = std::cos(a), sa = std::sin(a);
    // Plan points turn about the drawing's origin.
    auto turnX = [&](double x, double y) { return x0 + ca * (x - x0) - sa * (y - y0); };
    auto turnY = [&](double x, double y) { return y0 + ca * (y - y0) + sa * (x - x0); };
    const int count = static_cast<int>(std::min(m_Coords.size(), static_cast<size_t>(std::max(m_nCount, 0))));

    if (view == 1 || view == 3) {
        // The piles share one size: each pile's dimension goes without a number, which is written once,
        // beside the outermost pile, outside the group, in the drawing's units as the size's field
        // shows its numbers (1.25 at scale 1, never 1.2), so that no number is written across a pile
        // or what stands on the piles. A rectangular pile shows the side the view faces: its side
        // across in the elevation (looking along the bridge), its side along in the side view.
        const double side = scale * GetSide(view == 1);
        int outermost = -1;
        double outerX = 0;
        for (int i = 0; i < count; ++i) {
            const CCoord& c = m_Coords[static_cast<size_t>(i)];
            const double x = view == 1 ? x0 + scale * c.x : x0 + scale * c.y * ca;
            if (outermost < 0 || x > outerX + kTiny) {
                outermost = i;
                outerX = x;
            }
        }
        for (int i = 0; i < count; ++i) {
            const CCoord& c = m_Coords[static_cast<size_t>(i)];
            const double x = view == 1 ? x0 + scale * c.x : x0 + scale * c.y * ca;
            DrawPileShaft(pictal, dimensions, w2, x, y0, m_nShape == 1, side, magenta, 2, 1, " ");
        }
        if (dimensions && outermost >= 0) {
            const double R = side / 2.0;
            // Level with the dimension's line (0.4 text heights above its start, 3 radii down).
            const double lineY = y0 - 3 * R + 0.4 * w2;
            DrawTextAt(pictal, outerX + R + 0.3 * w2, lineY + 0.5 * w2, FormatTrimmed(side), w2, 0.0, 0, red, 1);
        }
    } else if (view == 2) {
        double xmin, ymin, xmax, ymax;
        GetExtent(xmin, ymin, xmax, ymax);
        const double h = 0.2 * scale;
        const double r = scale * m_dSize / 2.0;
        // Half the sides of a pile in the drawing: across (x) and along (y).
        const double halfX = m_nShape == 1 ? scale * m_dSize2 / 2.0 : r, halfY = r;
        // The numbers read at the scale the plan is shown at, whatever its proportions: a sixteenth
        // of the side of a square as large as the drawn plan, at least h.
        const double side = scale * std::sqrt(std::max(0.0, (xmax - xmin) * (ymax - ymin)));
        const int label = static_cast<int>(std::lround(std::max(h, side / 16)));
        // Where the coordinate labels may stand; without a room of the caller's, within a quarter of
        // the plan's longer side around it, as tall as a tenth of that side down to a twenty-fifth.
        TPlanLabelRoom own;
        if (coordinates && !room) {
            const double longer = scale * std::max(xmax - xmin, ymax - ymin);
            own.frame = TSketchBox{x0 + scale * xmin, y0 + scale * ymin, x0 + scale * xmax, y0 + scale * ymax}.Widened(
                longer / 4);
            own.wanted = longer / 10;
            own.readable = longer / 25;
            room = &own;
        }
        // Beside coordinate labels the dimensions read in metres at the least readable size.
        const int dimensionHeight = coordinates ? std::max(1, static_cast<int>(std::lround(room->readable))) : w2;
        const bool crosses = numbers || (coordinates && !dimensions);
        CSketchOutlines outlines;
        if (coordinates)
            outlines.Add(room->outlines);
        std::vector<TLabelRequest> requests;
        const double middleY = (ymin + ymax) / 2.0;
        for (int i = 0; coordinates && i < count; ++i) {
            const CCoord& c = m_Coords[static_cast<size_t>(i)];
            const double x = x0 + scale * c.x, y = y0 + scale * c.y;
            if (m_nShape == 1)
                outlines.AddBox({x - halfX, y - halfY, x + halfX, y + halfY});
            else
                outlines.AddDisc(x, y, r);
            if (crosses) {
                outlines.AddLine(x - h, y, x + h, y);
                outlines.AddLine(x, y - h, x, y + h);
            }
            if (dimensions && i > 0) {
                const CCoord& p = m_Coords[static_cast<size_t>(i - 1)];
                const double px = x0 + scale * p.x, py = y0 + scale * p.y;
                const double band = kDimensionBand * dimensionHeight;
                if (std::fabs(y - py) > kTiny) {
                    const double dx = x0 + scale * xmax + dimensionHeight;
                    outlines.AddBox({dx - band, std::min(y, py), dx, std::max(y, py)});
                } else {
                    const double dy = py + (m_nShape == 1 ? scale * m_dSize2 : r);
                    outlines.AddBox({std::min(x, px), dy, std::max(x, px), dy + band});
                }
            }
            TLabelRequest q;
            // Never "-0": a coordinate that shows as zero (a tiny negative left by the arrangement's
            // arithmetic, or -0) is written as 0.
            const auto shown = [](double v) { return std::fabs(v) < 5e-7 ? 0.0 : v; };
            q.text = "(" + FormatTrimmed(shown(c.x)) + "," + FormatTrimmed(shown(c.y)) + ")";
            q.body = {x - halfX, y - halfY, x + halfX, y + halfY};
            q.towardsY = c.y < middleY - kTiny ? 1 : -1;
            q.round = m_nShape != 1;
            requests.push_back(q);
        }
        // The control writes texts in whole units: a label that finds no place at the shared height
        // goes down to one unit, which the reader zooms into.
        const TLabelPlacement placement = coordinates
            ? PlaceLabels(requests, outlines, room->frame, room->wanted, room->readable, 1.0)
            : TLabelPlacement();
        for (int i = 0; i < count; ++i) {
            const CCoord& c = m_Coords[static_cast<size_t>(i)];
            const double x = x0 + scale * c.x, y = y0 + scale * c.y;
            const double tx = turnX(x, y), ty = turnY(x, y);
            if (m_nShape == 1)
                DrawRectangle(pictal, tx, ty, scale * m_dSize, scale * m_dSize2, angle, 8, magenta, 2, 1, 1);
            else
                DrawCircle(pictal, tx, ty, r, magenta, 2, 1, 1);
            if (dimensions && i > 0) {
                const CCoord& p = m_Coords[static_cast<size_t>(i - 1)];
                const double px = x0 + scale * p.x, py = y0 + scale * p.y;
                const bool along = std::fabs(y - py) > kTiny;
                const std::string metres =
                    coordinates ? FormatTrimmed(along ? std::fabs(c.y - p.y) : std::fabs(c.x - p.x)) : std::string();
                const char* text = coordinates ? metres.c_str() : nullptr;
                if (along) {
                    const double dx = x0 + scale * xmax + dimensionHeight;
                    DrawDimension(pictal, 1, turnX(dx, py), turnY(dx, py), std::fabs(y - py), dimensionHeight,
                        angle + 90.0, 90.0, text, red);
                } else {
                    const double dy = py + (m_nShape == 1 ? scale * m_dSize2 : r);
                    DrawDimension(pictal, 1, turnX(px, dy), turnY(px, dy), std::fabs(x - px), dimensionHeight, angle,
                        90.0, text, red);
                }
            }
            auto cross = [&]() {
                DrawLine(pictal, turnX(x - h, y), turnY(x - h, y), turnX(x + h, y), turnY(x + h, y), red, 1, 0, 1);
                DrawLine(pictal, turnX(x, y - h), turnY(x, y - h), turnX(x, y + h), turnY(x, y + h), red, 1, 0, 1);
            };
            if (numbers) {
                DrawTextAt(pictal, turnX(x + h / 2, y + h / 2), turnY(x + h / 2, y + h / 2), FormatC("%d", i + 1),
                    label, angle, 8, blue, 1);
                cross();
            }
            if (coordinates) {
                const TPlacedLabel& l = placement.labels[static_cast<size_t>(i)];
                const TLabelRequest& q = requests[static_cast<size_t>(i)];
                // Whole units, never above the height the label's place was found for.
                const int labelHeight = static_cast<int>(std::floor(l.height));
                if (l.shown && labelHeight > 0) {
                    DrawTextAt(pictal, turnX(l.place.x, l.place.y), turnY(l.place.x, l.place.y), q.text, labelHeight,
                        angle, l.place.alignment, blue, 1);
                    // From the text as written (its whole height) to the pile.
                    if (l.leader) {
                        const TSketchSegment s = LeaderLine(
                            q, TextBox(q.text, l.place.x, l.place.y, labelHeight, l.place.alignment), l.place.alignment);
                        DrawLine(pictal, turnX(s.x1, s.y1), turnY(s.x1, s.y1), turnX(s.x2, s.y2), turnY(s.x2, s.y2),
                            blue, 1, 0, 1);
                    }
                }
                if (!dimensions)
                    cross();
            }
        }
    }
    UpdateDrawing(pictal);
}

CArchive& operator<<(CArchive& ar, const TPileGroup& g)
{
    TValueRecord rec;
    rec.doubles = {g.m_dSize, g.m_dNx, g.m_dNy, g.m_dSx, g.m_dSy, g.m_dLength, g.m_dEmbedment, g.m_dScour,
        g.m_dEccX, g.m_dEccY, g.m_dAngle, g.m_dSize2};
    rec.ints = {g.m_nPileType, g.m_nArrangement, static_cast<int32_t>(g.m_Coords.size()), g.m_nShape};
    ar << rec;
    ar << g.m_Material;
    for (const CCoord& c : g.m_Coords)
        ar << c;
    return ar;
}

namespace {

// The record as stored; operator>> reads it into a copy (records::ReadWhole).
CArchive& ReadPileGroup(CArchive& ar, TPileGroup& g)
{
    TValueRecord rec;
    ar >> rec;
    ar >> g.m_Material;

    const auto& d = rec.doubles;
    const size_t nd = d.size();
    if (nd == 12 || nd == 11 || nd == 10 || nd == 8) {
        g.m_dSize = d[0];
        g.m_dNx = d[1];
        g.m_dNy = d[2];
        g.m_dSx = d[3];
        g.m_dSy = d[4];
        g.m_dLength = d[5];
        g.m_dEmbedment = d[6];
        g.m_dScour = d[7];
        g.m_dEccX = nd >= 10 ? d[8] : 0.0;
        g.m_dEccY = nd >= 10 ? d[9] : 0.0;
        g.m_dAngle = nd >= 11 ? d[10] : 90.0;
        g.m_dSize2 = nd >= 12 ? d[11] : -1.0;
    }

    const auto& n = rec.ints;
    if (n.size() == 4 || n.size() == 3) {
        const int32_t count = n[2];
        // The pile count comes from the file: it must be one the rest of the stream can hold
        // (each position record takes at least its three counts).
        if (count < 0)
            throw CArchiveException(CArchiveException::badFormat, ar.GetFileName());
        ar.CheckCount(static_cast<uint64_t>(count), 3 * sizeof(int32_t));
        g.m_nPileType = n[0];
        g.m_nArrangement = n[1];
        g.m_nCount = count;
        g.m_nShape = n.size() == 4 ? n[3] : 0;
        g.m_Coords.resize(static_cast<size_t>(count));
        for (CCoord& c : g.m_Coords)
            ar >> c;
    }
    return ar;
}

}  // namespace

CArchive& operator>>(CArchive& ar, TPileGroup& g)
{
    return records::ReadWhole(ar, g, ReadPileGroup);
}
