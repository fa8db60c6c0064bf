/*
 * Draws the control's shapes with a QPainter and computes their extents in world units. Each shape
 * maps world points to the device through its own base, scale and offset, with world y growing
 * upward, and turns device values into integers through XTruncDevice. Lines, rectangles, polylines
 * and dimension marks go through DrawChain, which clips them to the device widened by a margin;
 * circles and arcs go through DrawDeviceArc. Texts are measured with the shared caching measurer
 * to build a world outline, and both their extent and their screen anchor come from it. Dimensions
 * and titles build on that text outline.
 */
#include "drawctl/XShapes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTiny = 1.0 / 4294967296.0;  // 2^-32
// How far outside the device a clipped line may still reach, in pixels.
constexpr double kClipMargin = 256.0;
// Pens are never wider than this many pixels.
constexpr int kMaxPenWidth = 1 << 16;
// Arcs whose radius exceeds this many pixels are drawn as clipped polylines.
constexpr double kMaxArcRadius = 1 << 22;
// Texts taller than this many pixels are not drawn (they would cover everything).
constexpr int kMaxTextPixels = 1 << 14;

double Rad(double deg) { return deg * kPi / 180.0; }

// Colours are packed with red in the low byte, green in the next and blue in the third, so
// 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor Bgr(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A geometric pen: the pen style code, the width in pixels, a solid brush of the colour.
QPen MakePen(int colour, int width, int type, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    // Style codes 1 to 5 pick dash, dot, dash-dot, dash-dot-dot and no pen; 0 and any other code
    // give a solid line.
    Qt::PenStyle style = Qt::SolidLine;
    switch (type) {
    case 1: style = Qt::DashLine; break;
    case 2: style = Qt::DotLine; break;
    case 3: style = Qt::DashDotLine; break;
    case 4: style = Qt::DashDotDotLine; break;
    case 5: style = Qt::NoPen; break;
    default: break;
    }
    // The width is clamped to 0..kMaxPenWidth, so a negative width becomes 0, which Qt draws as a
    // one-pixel cosmetic line.
    QPen pen(QBrush(Bgr(colour)), std::clamp(width, 0, kMaxPenWidth), style, cap, join);
    return pen;
}

// The device rectangle, widened by the margin, that lines are clipped to.
struct ClipBox {
    double x0, y0, x1, y1;
};

// With no paint device the box is only the margin around the origin. The pen width is added so
// that the stroke at a clipped end stays off screen; e.g. an 800x600 device and pen 4 give m = 260
// and a box from -260 to 1060 across and from -260 to 860 down.
ClipBox DeviceBox(QPainter& p, int penWidth)
{
    double w = 0, h = 0;
    if (QPaintDevice* d = p.device()) {
        w = d->width();
        h = d->height();
    }
    double m = kClipMargin + std::max(penWidth, 0);
    return {-m, -m, w + m, h + m};
}

bool Inside(const ClipBox& b, double x, double y) { return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1; }

// Liang-Barsky: clips the segment to the box; false when nothing is left.
bool ClipSegment(const ClipBox& b, double& ax, double& ay, double& bx, double& by)
{
    // t0 and t1 bound the kept part of the segment as fractions from a to b; each box edge may
    // raise t0 (where the segment enters) or lower t1 (where it leaves), and the segment is
    // dropped once they cross.
    double t0 = 0.0, t1 = 1.0;
    const double dx = bx - ax, dy = by - ay;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - b.x0, b.x1 - ax, ay - b.y0, b.y1 - ay};
    for (int i = 0; i < 4; ++i) {
        // A zero p means the segment runs parallel to this edge: it is wholly outside if its start
        // is beyond the edge, otherwise this edge sets no limit.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        double r = q[i] / p[i];
        if (p[i] < 0.0) {
            if (r > t1) return false;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r;
        }
    }
    // Both new ends are computed from the old start before it is overwritten, since ax and ay feed
    // both of them.
    double nax = ax + t0 * dx, nay = ay + t0 * dy;
    double nbx = ax + t1 * dx, nby = ay + t1 * dy;
    ax = nax;
    ay = nay;
    bx = nbx;
    by = nby;
    return true;
}

// Draws a chain of device points (doubles, before truncation) as polylines, leaving out what lies
// far outside the device.
void DrawChain(QPainter& p, const std::vector<QPointF>& pts, int penWidth)
{
    // An empty chain or a single point draws nothing.
    if (pts.size() < 2) return;
    const ClipBox box = DeviceBox(p, penWidth);
    bool allInside = true;
    for (const QPointF& q : pts) {
        if (!Inside(box, q.x(), q.y())) {
            allInside = false;
            break;
        }
    }
    std::vector<QPoint> run;
    run.reserve(pts.size());
    // When every point lies in the box the chain is drawn as one polyline without clipping.
    if (allInside) {
        for (const QPointF& q : pts) run.emplace_back(XTruncDevice(q.x()), XTruncDevice(q.y()));
        p.drawPolyline(run.data(), int(run.size()));
        return;
    }
    auto flush = [&] {
        if (run.size() >= 2) p.drawPolyline(run.data(), int(run.size()));
        run.clear();
    };
    // Each segment is clipped on its own, and a run grows only while clipped segments join end to
    // start, so a chain that leaves the box and comes back splits into separate polylines instead
    // of being joined by a line along the outside.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        double ax = pts[i].x(), ay = pts[i].y(), bx = pts[i + 1].x(), by = pts[i + 1].y();
        const bool startIn = Inside(box, ax, ay);
        if (!ClipSegment(box, ax, ay, bx, by)) {
            flush();
            continue;
        }
        QPoint a(XTruncDevice(ax), XTruncDevice(ay)), b(XTruncDevice(bx), XTruncDevice(by));
        // A new run starts when the original start lay outside (so the clipped start has moved),
        // when there is no run yet, or when the truncated start differs from the run's last point.
        if (!startIn || run.empty() || run.back() != a) {
            flush();
            run.push_back(a);
        }
        run.push_back(b);
        // A segment that ended outside was cut short, so the run closes here and the next segment
        // starts a run of its own.
        if (!Inside(box, pts[i + 1].x(), pts[i + 1].y())) flush();
    }
    flush();
}

// Device polyline of an arc: centre and radius in device units, angles in degrees (world sense).
std::vector<QPointF> ArcPoints(double cx, double cy, double r, double start, double sweep)
{
    // The point count is fixed whatever the sweep, so a full circle gets steps of about 0.088
    // degrees (360 / 4096).
    int n = 4096;
    std::vector<QPointF> pts;
    pts.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        double a = Rad(start + sweep * i / n);
        // Device y grows downward, so the sine is subtracted to keep counter-clockwise world
        // angles counter-clockwise on screen.
        pts.emplace_back(cx + r * std::cos(a), cy - r * std::sin(a));
    }
    return pts;
}

// Draws an arc (or a full circle) around a device centre; sweeps run counter-clockwise on screen.
void DrawDeviceArc(QPainter& p, double cx, double cy, int r, double start, double sweep, int penWidth)
{
    if (r < 0) r = -r;
    const ClipBox box = DeviceBox(p, penWidth);
    // An arc is skipped when its whole bounding square lies outside the widened device box.
    if (cx + r < box.x0 || cx - r > box.x1 || cy + r < box.y0 || cy - r > box.y1) return;
    if (r > kMaxArcRadius) {
        DrawChain(p, ArcPoints(cx, cy, r, start, sweep), penWidth);
        return;
    }
    QRectF rect(cx - r, cy - r, 2.0 * r, 2.0 * r);
    // QPainter takes arc angles in sixteenths of a degree, so a start of 45.5 becomes 728; a sweep
    // of a full turn or more, in either direction, draws the whole ellipse.
    if (std::fabs(sweep) >= 360.0)
        p.drawEllipse(rect);
    else
        p.drawArc(rect, int(std::lround(float(start) * 16.0)), int(std::lround(float(sweep) * 16.0)));
}

// The ratio of the em size to the cell height of the control's font.
double EmPerCell()
{
    // Computed once: at a pixel size of 1000, ascent plus descent is the cell height, so the ratio
    // turns a wanted cell height into a pixel size; e.g. a cell of 1150 gives about 0.87. A font
    // that reports no height gives 1.
    static double ratio = [] {
        QFont f(PictalFontFamily());
        f.setPixelSize(1000);
        QFontMetricsF fm(f);
        double cell = fm.ascent() + fm.descent();
        return cell > 0 ? 1000.0 / cell : 1.0;
    }();
    return ratio;
}

class CDefaultTextMeasurer : public IXTextMeasurer {
public:
    void MeasureText(const std::string& text, int height, double& width, double& textHeight) override
    {
        // Advances grow with the font size; measure once at a reference size and scale. A drawing
        // writes the same texts at every render (its extent, then the texts themselves; again at
        // each zoom or pan), so each text is shaped once and its advance remembered.
        static const int kRef = 200;
        // The reference metrics are built on the first call and shared by every later call.
        static QFontMetricsF fm(PictalFont(kRef));
        const double h = std::fabs(double(height));
        double advance = 0.0;
        {
            // The lock covers both the lookup and the shaping of a new text, so the shared map is
            // never read while another call is inserting into it.
            std::lock_guard<std::mutex> lock(m_mutex);
            auto found = m_advances.find(text);
            if (found == m_advances.end()) {
                // When the map is full it is emptied as a whole rather than losing single entries,
                // which keeps it at most kMostRemembered texts.
                if (m_advances.size() >= kMostRemembered) m_advances.clear();
                found = m_advances
                            .emplace(text, fm.horizontalAdvance(QString::fromUtf8(text.data(), int(text.size()))))
                            .first;
            }
            advance = found->second;
        }
        // E.g. an advance of 900 at the reference size and a height of -50 give width 225 (900 *
        // 50 / 200) and height 50; the sign of the height is dropped.
        width = advance * h / kRef;
        textHeight = h;
    }

private:
    static constexpr size_t kMostRemembered = 1 << 16;
    std::mutex m_mutex;
    std::unordered_map<std::string, double> m_advances;
};

// Writes text at the device point with the Windows alignment flags, turned by angle (degrees).
void DrawAlignedText(QPainter& p, const QPoint& at, const std::string& text, int heightPx, double angle, int align,
                     int colour)
{
    // A zero height, a height beyond kMaxTextPixels in either direction, or empty text draws
    // nothing; a negative height is then used by its size.
    if (heightPx == 0 || heightPx > kMaxTextPixels || heightPx < -kMaxTextPixels || text.empty()) return;
    heightPx = std::abs(heightPx);
    const QString qs = QString::fromUtf8(text.data(), int(text.size()));
    QFont font = PictalFont(heightPx);
    QFontMetricsF fm(font);
    double x = 0.0, y = 0.0;
    // The bits of value 2 and 4 choose the horizontal placement: both set (6) centres the text on
    // the point, 2 alone ends the text there, and anything else starts it there.
    switch (align & 6) {
    case 6: x = -fm.horizontalAdvance(qs) / 2.0; break;
    case 2: x = -fm.horizontalAdvance(qs); break;
    default: break;
    }
    // The bits of value 8 and 16 choose the vertical placement: both set (24) puts the baseline on
    // the point, 8 alone puts the bottom of the descent there, and anything else puts the top of
    // the ascent there.
    switch (align & 24) {
    case 24: y = 0.0; break;
    case 8: y = -fm.descent(); break;
    default: y = fm.ascent(); break;
    }
    // The painter state is saved and restored so that the font, pen and transform set here do not
    // carry over to the shapes drawn after the text.
    p.save();
    p.setFont(font);
    p.setPen(Bgr(colour));
    p.translate(at);
    // On a y-down device a positive QPainter rotation turns clockwise, so the angle is negated to
    // turn the text counter-clockwise on screen.
    if (angle != 0.0) p.rotate(-angle);
    p.drawText(QPointF(x, y), qs);
    p.restore();
}

// Returns the tightest box around the points; with no points it returns a default rectangle.
TXRect Span(const TXPoint* pts, int n)
{
    TXRect r;
    if (n <= 0) return r;
    r.SetToPoint(pts[0]);
    for (int i = 1; i < n; ++i) r.AddPoint(pts[i]);
    return r;
}

}  // namespace

QString PictalFontFamily()
{
    // Chosen once: the first installed family from two fixed preference lists, else the first
    // family that supports Simplified Chinese, else the default family of a plain QFont.
    static QString family = [] {
        const QStringList families = QFontDatabase::families();
        for (const char* name : {"宋体", "SimSun", "NSimSun"}) {
            if (families.contains(QString::fromUtf8(name))) return QString::fromUtf8(name);
        }
        for (const char* name : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Serif CJK SC"}) {
            if (families.contains(QString::fromUtf8(name))) return QString::fromUtf8(name);
        }
        const QStringList cjk = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        if (!cjk.isEmpty()) return cjk.front();
        return QFont().family();
    }();
    return family;
}

QFont PictalFont(int height)
{
    QFont f(PictalFontFamily());
    f.setWeight(QFont::Normal);
    // The wanted cell height is capped at kMaxTextPixels and turned into a pixel size with
    // EmPerCell, never below 1; e.g. a height of -20 with a ratio of 0.87 gives pixel size 17.
    const double cell = std::min(std::fabs(double(height)), double(kMaxTextPixels));
    f.setPixelSize(std::max(1, int(std::lround(cell * EmPerCell()))));
    return f;
}

IXTextMeasurer& DefaultTextMeasurer()
{
    // One measurer serves all drawings, so the advances it remembers carry over from one drawing
    // to the next.
    static CDefaultTextMeasurer measurer;
    return measurer;
}

int XTruncDevice(double v)
{
    // NaN maps to 0 and values beyond kXMaxDeviceCoord are clamped to it; the rest truncate toward
    // zero, so -2.7 becomes -2.
    if (std::isnan(v)) return 0;
    if (v > kXMaxDeviceCoord) return int(kXMaxDeviceCoord);
    if (v < -kXMaxDeviceCoord) return -int(kXMaxDeviceCoord);
    return int(v);
}

// ---- CXShape ----

void CXShape::Draw(CXDC&) {}

// A shape that does not override this reports a default rectangle as its extent.
TXRect CXShape::GetExtent(CXDC&) { return TXRect(); }

void CXShape::WorldToScreenF(const TXPoint& p, double& x, double& y) const
{
    // World y grows upward and device y downward: m_base lands on m_offset and each world unit
    // spans m_scale pixels, e.g. base (10, 10), scale 2 and offset (100, 300) send (15, 20) to
    // (110, 280).
    x = (p.x - m_base.x) * m_scale + m_offset.x;
    y = m_offset.y - (p.y - m_base.y) * m_scale;
}

QPoint CXShape::WorldToScreen(const TXPoint& p) const
{
    double x, y;
    WorldToScreenF(p, x, y);
    return QPoint(XTruncDevice(x), XTruncDevice(y));
}

// Lengths are only scaled, not shifted; the sign stays and the result is truncated the same way as
// coordinates.
int CXShape::ScaleLength(double length) const { return XTruncDevice(length * m_scale); }

// ---- CXLine ----

void CXLine::Draw(CXDC& dc)
{
    if (!m_visible || !dc.painter) return;
    QPainter& p = *dc.painter;
    p.setPen(MakePen(m_colour, m_lineWidth, m_lineType, Qt::FlatCap, Qt::MiterJoin));
    double ax, ay, bx, by;
    WorldToScreenF(m_p1, ax, ay);
    WorldToScreenF(m_p2, bx, by);
    // The unrounded ends go to DrawChain, so a line whose ends lie far off screen is clipped
    // before its coordinates are truncated.
    DrawChain(p, {QPointF(ax, ay), QPointF(bx, by)}, m_lineWidth);
}

TXRect CXLine::GetExtent(CXDC&)
{
    TXPoint pts[2] = {m_p1, m_p2};
    return Span(pts, 2);
}

// ---- CXCircle ----

void CXCircle::Draw(CXDC& dc)
{
    if (!m_visible || !dc.painter) return;
    QPainter& p = *dc.painter;
    p.setPen(MakePen(m_colour, m_lineWidth, m_lineType, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    QPoint c = WorldToScreen(m_center);
    const int r = ScaleLength(m_radius);
    if (r == 0 && m_radius != 0.0) {
        // A circle smaller than a pixel at this scale (a pile of a large group) is still shown: a
        // dot of one pixel in its colour, whatever its line (one drawn with no pen stays unseen).
        const ClipBox box = DeviceBox(p, 1);
        if (m_lineType != 5 && c.x() >= box.x0 && c.x() <= box.x1 && c.y() >= box.y0 && c.y() <= box.y1)
            p.fillRect(QRect(c.x(), c.y(), 1, 1), Bgr(m_colour));
        return;
    }
    // Circles are drawn as a full 360-degree sweep, which DrawDeviceArc turns into an ellipse call
    // or, for a huge radius, a clipped polyline.
    DrawDeviceArc(p, c.x(), c.y(), r, 0.0, 360.0, m_lineWidth);
}

TXRect CXCircle::GetExtent(CXDC&)
{
    return TXRect(m_center.y - m_radius, m_center.x - m_radius, m_center.x + m_radius, m_center.y + m_radius);
}

// ---- CXArc ----

void CXArc::Draw(CXDC& dc)
{
    if (!m_visible || !dc.painter) return;
    QPainter& p = *dc.painter;
    p.setPen(MakePen(m_colour, m_lineWidth, m_lineType, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    QPoint c = WorldToScreen(m_center);
    DrawDeviceArc(p, c.x(), c.y(), ScaleLength(m_radius), m_startAngle, m_sweepAngle, m_lineWidth);
}

TXRect CXArc::GetExtent(CXDC&)
{
    const double cx = m_center.x, cy = m_center.y, r = m_radius;
    // The extent starts as the box of the two end points; each axis extreme at 0, 90, 180 or 270
    // degrees that lies strictly inside the sweep then widens it.
    const double a0 = Rad(m_startAngle), a1 = Rad(m_startAngle + m_sweepAngle);
    TXPoint ends[2] = {TXPoint(cx + r * std::cos(a0), cy + r * std::sin(a0)),
                       TXPoint(cx + r * std::cos(a1), cy + r * std::sin(a1))};
    TXRect ext = Span(ends, 2);
    double start = m_startAngle, sweep = m_sweepAngle;
    // A negative sweep becomes the same arc run forward from its other end, e.g. start 30 with
    // sweep -60 becomes start -30 with sweep 60.
    if (sweep < 0) {
        start += sweep;
        sweep = -sweep;
    }
    if (!std::isfinite(start) || !std::isfinite(sweep)) return ext;
    // The start is reduced into [0, 360), e.g. -30 becomes 330.
    start = std::fmod(start, 360.0);
    if (start < 0) start += 360.0;
    if (sweep >= 360.0) return TXRect(cy - r, cx - r, cx + r, cy + r);
    // Testing 90 up to 630 catches every axis crossing of a sweep below 360 starting anywhere in
    // [0, 360): e.g. start 330 with sweep 60 passes 360, taken as 0, which adds the point to the
    // right of the centre.
    for (int m = 90; m <= 630; m += 90) {
        if (start < m && m < start + sweep) {
            switch (m % 360) {
            case 0: ext.AddPoint(TXPoint(cx + r, cy)); break;
            case 90: ext.AddPoint(TXPoint(cx, cy + r)); break;
            case 180: ext.AddPoint(TXPoint(cx - r, cy)); break;
            default: ext.AddPoint(TXPoint(cx, cy - r)); break;
            }
        }
    }
    return ext;
}

// ---- CXRectangle ----

void CXRectangle::GetCorners(TXPoint pts[5]) const
{
    // u runs along the width at m_angle and v along the height, a quarter turn counter-clockwise
    // from u; the anchor is first the corner where both begin.
    const double c = std::cos(Rad(m_angle)), s = std::sin(Rad(m_angle));
    const TXPoint u(c, s), v(-s, c);
    const double w = m_width, h = m_height;
    pts[0] = m_anchor;
    pts[1] = TXPoint(pts[0].x + w * u.x, pts[0].y + w * u.y);
    pts[2] = TXPoint(pts[1].x + h * v.x, pts[1].y + h * v.y);
    pts[3] = TXPoint(pts[0].x + h * v.x, pts[0].y + h * v.y);
    // The fifth point repeats the first so that the five points draw a closed outline.
    pts[4] = pts[0];
    double fu = 0.0, fv = 0.0;  // the shift as multiples of u and v
    // The alignment code moves the rectangle so the anchor falls on another of its nine key
    // points: e.g. 2 shifts by -w along u and -h along v so the anchor becomes the far corner, and
    // 8 makes it the centre; 0 and unknown codes leave it at the first corner.
    switch (m_alignment) {
    case 1: fu = -w; break;
    case 2: fu = -w; fv = -h; break;
    case 3: fv = -h; break;
    case 4: fu = -w / 2; break;
    case 5: fu = -w; fv = -h / 2; break;
    case 6: fu = -w / 2; fv = -h; break;
    case 7: fv = -h / 2; break;
    case 8: fu = -w / 2; fv = -h / 2; break;
    default: break;
    }
    const TXPoint shift(fu * u.x + fv * v.x, fu * u.y + fv * v.y);
    for (int i = 0; i < 5; ++i) pts[i] += shift;
}

void CXRectangle::Draw(CXDC& dc)
{
    if (!m_visible || !dc.painter) return;
    QPainter& p = *dc.painter;
    p.setPen(MakePen(m_colour, m_lineWidth, m_lineType, Qt::SquareCap, Qt::MiterJoin));
    TXPoint pts[5];
    GetCorners(pts);
    std::vector<QPointF> dev(5);
    for (int i = 0; i < 5; ++i) {
        double x, y;
        WorldToScreenF(pts[i], x, y);
        dev[i] = QPointF(x, y);
    }
    DrawChain(p, dev, m_lineWidth);
}

TXRect CXRectangle::GetExtent(CXDC&)
{
    TXPoint pts[5];
    GetCorners(pts);
    // Only the four distinct corners count, since the fifth repeats the first.
    return Span(pts, 4);
}

// ---- CXPolyline ----

CXPolyline::CXPolyline(const double* values, int n, bool closed, int colour, int lineWidth, int lineType,
                       bool visible)
    : CXShape(colour, lineWidth, lineType, visible), m_closed(closed)
{
    // values holds x, y pairs; a null pointer or fewer than four numbers gives an empty polyline,
    // and an odd last number is dropped, e.g. n = 7 makes three points.
    if (values && n >= 4) {
        const int count = n / 2;
        m_points.reserve(count);
        for (int i = 0; i < count; ++i) m_points.emplace_back(values[2 * i], values[2 * i + 1]);
    }
}

void CXPolyline::Draw(CXDC& dc)
{
    if (!m_visible || !dc.painter || m_points.empty()) return;
    QPainter& p = *dc.painter;
    p.setPen(MakePen(m_colour, m_lineWidth, m_lineType, Qt::SquareCap, Qt::MiterJoin));
    std::vector<QPointF> dev;
    dev.reserve(m_points.size() + 1);
    for (const TXPoint& pt : m_points) {
        double x, y;
        WorldToScreenF(pt, x, y);
        dev.emplace_back(x, y);
    }
    // A closed polyline repeats its first point at the end so that the last edge is drawn.
    if (m_closed) dev.push_back(dev.front());
    DrawChain(p, dev, m_lineWidth);
}

TXRect CXPolyline::GetExtent(CXDC&) { return Span(m_points.data(), int(m_points.size())); }

// ---- CXText ----

void CXText::TextOutline(CXDC& dc, TXPoint pts[7])
{
    // The text box is built in world units from the measured width and height, along u at
    // m_textAngle with v above it: points 0 to 3 are the corners counter-clockwise from the start
    // of the bottom edge, 4 and 5 the middles of the bottom and top edges.
    double w = 0.0, h = 0.0;
    dc.Measurer().MeasureText(m_text, m_textHeight, w, h);
    const double c = std::cos(Rad(m_textAngle)), s = std::sin(Rad(m_textAngle));
    const TXPoint u(c, s), v(-s, c);
    const TXPoint& pos = m_pos;
    pts[0] = pos;
    pts[1] = TXPoint(pos.x + w * u.x, pos.y + w * u.y);
    pts[2] = TXPoint(pts[1].x + h * v.x, pts[1].y + h * v.y);
    pts[3] = TXPoint(pos.x + h * v.x, pos.y + h * v.y);
    pts[4] = TXPoint(pos.x + w / 2 * u.x, pos.y + w / 2 * u.y);
    pts[5] = TXPoint(pts[4].x + h * v.x, pts[4].y + h * v.y);
    TXPoint anchor;
    // The alignment picks which of those points sits at m_pos, using the flags DrawAlignedText
    // reads: 0 top-left, 2 top-right, 6 top-centre, 10 bottom-right, 14 bottom-centre, others
    // bottom-left. The outline is then moved so that point lands on m_pos, which is where pts[6]
    // ends up.
    switch (m_textAlignment) {
    case 0: anchor = pts[3]; break;
    case 2: anchor = pts[2]; break;
    case 6: anchor = pts[5]; break;
    case 10: anchor = pts[1]; break;
    case 14: anchor = pts[4]; break;
    default: anchor = pts[0]; break;
    }
    pts[6] = anchor;
    const TXPoint shift(pos.x - anchor.x, pos.y - anchor.y);
    for (int i = 0; i < 7; ++i) pts[i] += shift;
}

void CXText::CalcOutline(CXDC& dc, TXPoint pts[7]) { TextOutline(dc, pts); }

void CXText::DrawText(CXDC& dc)
{
    // Visibility is not checked here; Draw and the derived shapes' Draw do that before calling.
    if (!dc.painter) return;
    TXPoint pts[7];
    TextOutline(dc, pts);
    // The world text height is scaled to pixels here; a negative height passes through and
    // DrawAlignedText uses its size.
    DrawAlignedText(*dc.painter, WorldToScreen(pts[6]), m_text, ScaleLength(m_textHeight), m_textAngle,
                    m_textAlignment, m_colour);
}

void CXText::Draw(CXDC& dc)
{
    if (!m_visible) return;
    DrawText(dc);
}

TXRect CXText::GetExtent(CXDC& dc)
{
    TXPoint pts[7];
    TextOutline(dc, pts);
    return Span(pts, 4);
}

// ---- CXDimension ----

std::string CXDimension::DimensionText(const std::string& text, double length)
{
    char buf[64];
    // The length is written with one decimal; if it does not fit in the buffer, "0.0" is used
    // instead.
    auto res = std::to_chars(buf, buf + sizeof buf, length, std::chars_format::fixed, 1);
    std::string formatted = res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0.0");
    std::string out;
    if (text.empty()) {
        out = formatted;
    } else {
        out = text;
        // Each "<>" in the text becomes the formatted length, and the search resumes after the
        // inserted text; empty text yields the length alone.
        size_t at = out.find("<>");
        while (at != std::string::npos) {
            out.replace(at, 2, formatted);
            at = out.find("<>", at + formatted.size());
        }
    }
    // A whole length reads without its ".0"; ".0" followed by further digits stays.
    std::string result;
    result.reserve(out.size());
    // The pass covers the user's text as well as the inserted length: "12.0 x 3.0" becomes "12 x
    // 3", while "1.05" keeps its ".0" because a digit follows.
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '.' && i + 1 < out.size() && out[i + 1] == '0' &&
            !(i + 2 < out.size() && out[i + 2] >= '0' && out[i + 2] <= '9')) {
            ++i;
            continue;
        }
        result += out[i];
    }
    return result;
}

void CXDimension::CalcOutline(CXDC& dc, TXPoint pts[19])
{
    const double h = m_textHeight, L = m_dimLength;
    const double c = std::cos(Rad(m_dimAngle)), s = std::sin(Rad(m_dimAngle));
    const TXPoint u(c, s), n(-s, c);
    auto at = [](const TXPoint& p, double a, const TXPoint& d) { return TXPoint(p.x + a * d.x, p.y + a * d.y); };

    // The text sits over the middle of the dimension line, 0.6 of the text height out along the
    // normal n, anchored at its bottom centre (alignment 14) and turned with the dimension.
    m_pos = at(at(m_start, L / 2, u), 0.6 * h, n);
    m_text = DimensionText(m_text, L);
    m_textAngle = m_dimAngle;
    m_textAlignment = 14;
    TXPoint text[7];
    TextOutline(dc, text);
    // Slots 12 to 18 hold the text outline, so the extent covers the text as well as the lines.
    for (int i = 0; i < 7; ++i) pts[12 + i] = text[i];

    // Points 0 to 11 form one chain drawn in a single pass, doubling back where needed: the start
    // extension line (0, 1), a mark h along the line ending in a slanted barb (2 to 5), the
    // dimension line to the end with a matching mark (6 to 9), and the end extension line (10,
    // 11).
    pts[0] = at(m_start, 0.1 * h, n);
    pts[1] = at(m_start, 0.9 * h, n);
    pts[2] = at(m_start, 0.4 * h, n);
    pts[3] = at(pts[2], h, u);
    pts[4] = TXPoint(pts[3].x + 0.15 * h * (-(c + s)), pts[3].y + 0.15 * h * (c - s));
    pts[5] = pts[2];
    pts[6] = at(pts[2], L, u);
    pts[7] = at(pts[6], -h, u);
    pts[8] = TXPoint(pts[7].x + 0.15 * h * (c + s), pts[7].y + 0.15 * h * (s - c));
    pts[9] = pts[6];
    pts[10] = at(pts[6], -0.3 * h, n);
    pts[11] = at(pts[10], 0.8 * h, n);

    // For slanted extension lines each point slides along u by its offset along n times tan(90 -
    // angle); e.g. at 45 degrees the tangent is 1, so the point at 0.9h moves 0.9h along u (0.5h
    // plus 0.4h). The cosine test skips angles such as 0 or 180, where the tangent has no finite
    // value.
    const double e = Rad(90.0 - m_dimExtLineAngle);
    if (m_dimExtLineAngle != 90.0 && std::fabs(std::cos(e)) > kTiny) {
        const double t = std::tan(e);
        pts[0] = at(pts[0], -0.3 * h * t, u);
        pts[10] = at(pts[10], -0.3 * h * t, u);
        pts[1] = at(pts[1], 0.5 * h * t, u);
        pts[11] = at(pts[11], 0.5 * h * t, u);
        for (int i = 0; i < 12; ++i) pts[i] = at(pts[i], 0.4 * h * t, u);
    }
}

void CXDimension::Draw(CXDC& dc)
{
    // CalcOutline must run before DrawText because it sets the text, position, angle and alignment
    // that DrawText uses.
    if (!m_visible) return;
    TXPoint pts[19];
    CalcOutline(dc, pts);
    DrawText(dc);
    if (!dc.painter) return;
    QPainter& p = *dc.painter;
    // The dimension lines always use a one-pixel solid pen, whatever the shape's own width and
    // line type.
    p.setPen(MakePen(m_colour, 1, 0, Qt::SquareCap, Qt::BevelJoin));
    std::vector<QPointF> dev(12);
    for (int i = 0; i < 12; ++i) {
        double x, y;
        WorldToScreenF(pts[i], x, y);
        dev[i] = QPointF(x, y);
    }
    DrawChain(p, dev, 1);
}

TXRect CXDimension::GetExtent(CXDC& dc)
{
    TXPoint pts[19];
    CalcOutline(dc, pts);
    return Span(pts, 19);
}

// ---- CXTitle ----

void CXTitle::Draw(CXDC& dc)
{
    if (!m_visible) return;
    DrawText(dc);
    TXPoint pts[7];
    TextOutline(dc, pts);
    // b0 and b1 are the ends of the text's bottom edge; both rules reach m_line2text past them on
    // each side.
    const TXPoint b0 = pts[0], b1 = pts[1];
    const double l2t = m_line2text, l2l = m_line2line;
    // The first rule lies m_line2text below the text with the title's width scaled to pixels; the
    // second lies a further m_line2line below with the scaled width of one world unit.
    CXLine first(TXPoint(b0.x - l2t, b0.y - l2t), TXPoint(b1.x + l2t, b1.y - l2t), m_colour, ScaleLength(m_lineWidth),
                 0, true);
    // The temporary lines take this title's transform so that they map to the same screen place as
    // its text.
    first.SetTransform(m_offset, m_base, m_scale);
    first.Draw(dc);
    CXLine second(TXPoint(b0.x - l2t, b0.y - l2t - l2l), TXPoint(b1.x + l2t, b1.y - l2t - l2l), m_colour,
                  ScaleLength(1), 0, true);
    second.SetTransform(m_offset, m_base, m_scale);
    second.Draw(dc);
}

TXRect CXTitle::GetExtent(CXDC& dc)
{
    TXRect r = CXText::GetExtent(dc);
    // In TXRect top is the smallest y, which is the lower edge in world terms, so subtracting both
    // gaps extends the extent down over the rules.
    r.top -= double(m_line2text) + double(m_line2line);
    r.left -= m_line2text;
    r.right += m_line2text;
    return r;
}
