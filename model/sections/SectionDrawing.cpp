// Drawings of the section kinds through the drawing control: outlines, elevations and side views of
// levels sections, and the dimensioned sketches of the circle, rectangle, T and I.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/sections/ParametricSection.h"
#include "model/sections/PolygonSection.h"
#include "model/util/Numeric.h"
#include "sketch/Pictal.h"

namespace {

// Colour values go unchanged into the colour argument of the drawing calls; the recorded test
// calls show them as decimal integers (kBlue 16711680, kRed 255, kMagenta 16711935).
constexpr int kBlack = 0;
constexpr int kBlue = 0xFF0000;
constexpr int kRed = 255;
constexpr int kMagenta = 0xFF00FF;

// A point turned by the angle (degrees, counter-clockwise) about the origin and moved to (x0, y0).
struct Turn {
    // The cosine and sine are worked out once in the constructor, so turning a point needs no
    // trigonometric call.
    double x0, y0, c, s;
    Turn(double ox, double oy, double angleDegrees)
        : x0(ox), y0(oy), c(std::cos(DegToRad(angleDegrees))), s(std::sin(DegToRad(angleDegrees))) {}
    // Rotates (x, y) about the origin, then moves it by (x0, y0). At 90 degrees c is about 0 and s
    // is 1, so X = x0 - y and Y = y0 + x: with (10, 5), the point (1, 0) lands on (10, 6).
    double X(double x, double y) const { return x0 + x * c - y * s; }
    double Y(double x, double y) const { return y0 + x * s + y * c; }
};

// Sends both end points through the same Turn, so a whole outline turns as one. The last argument
// is always true.
void TurnedLine(CPictal* ctl, const Turn& t, double x1, double y1, double x2, double y2, int colour = kBlack,
                int width = 2, int type = 0) {
    DrawLine(ctl, t.X(x1, y1), t.Y(x1, y1), t.X(x2, y2), t.Y(x2, y2), colour, width, type, true);
}

// Text height and dimension offset of the parametric sketches at a drawing scale.
struct SketchSizes {
    int text;
    double offset;
    // The text height is truncated to an int. The offset is twice 1% of the scale plus that text
    // height. At scale 100, text is 3 and offset is 2 + 3 = 5, which is what the circle test
    // expects.
    explicit SketchSizes(double scale)
        : text(static_cast<int>(0.03 * scale)), offset(2 * (0.01 * scale) + static_cast<int>(0.03 * scale)) {}
};

}  // namespace

// ---- polygon and levels sections ------------------------------------------------------------

void CSectionPointsShape::Draw(CPictal* ctl, double x0, double y0, double angle, double, bool, double) {
    // Returns without drawing or updating when the first loop has fewer than four points. The
    // scale argument is unnamed, so the coordinates are drawn unscaled and only turned and moved.
    // The drawing is not cleared first.
    if (!ctl || m_loops.empty() || m_loops[0].size() < 4) return;
    const Turn t(x0, y0, angle);
    for (const TLoop& loop : m_loops) {
        const size_t n = loop.size();
        for (size_t k = 0; k < n; ++k) {
            const TPoint& a = loop[k];
            // The modulo joins the last point back to the first, so each loop closes with n lines
            // for n points.
            const TPoint& b = loop[(k + 1) % n];
            TurnedLine(ctl, t, a.x, a.y, b.x, b.y);
        }
    }
    // One refresh after every loop is drawn, not one per line.
    UpdateDrawing(ctl);
}

void CSectionLinesShape::DrawView(CPictal* ctl, int view, bool clearFirst, double x0, double y0, double angle,
                                  double scale, int, double slopeAngle, double depth) {
    // View 0 does nothing at all, not even a clear. Any view other than 2 or 3 only clears (when
    // asked) and updates.
    if (!ctl || view == 0) return;
    if (clearFirst) ClearDrawing(ctl);
    if (view == 2) DrawElevation(ctl, x0, y0, angle, scale, slopeAngle);
    else if (view == 3) DrawSide(ctl, x0, y0, angle, scale, depth);
    UpdateDrawing(ctl);
}

void CSectionLinesShape::DrawElevation(CPictal* ctl, double x0, double y0, double angle, double scale,
                                       double slopeAngle) {
    const size_t n = m_lines.size();
    if (!ctl || n < 2) return;
    const Turn t(x0, y0, angle);
    // At a slope angle of 90 the lean is tan(0) = 0, so every level is centred on x = 0. Other
    // angles shift each level sideways by its height times the lean, which tilts the elevation.
    const double lean = std::tan(DegToRad(90 - slopeAngle));
    auto S = [&](size_t k) { return scale * m_lines[k].y * lean; };
    auto V = [&](size_t k) { return scale * m_lines[k].y; };
    auto out = [&](size_t k) { return scale * m_lines[k].outer / 2; };
    auto in = [&](size_t k) { return scale * m_lines[k].inner / 2; };
    // With no hole, inner is 0, so both halves start at the level's centre and meet as one full
    // line. In the test, level 0 (outer 2) gives (0,0)-(-1,0) and (0,0)-(1,0).
    auto across = [&](size_t k) {  // the bottom or top level, interrupted by its hole
        TurnedLine(ctl, t, S(k) - in(k), V(k), S(k) - out(k), V(k));
        TurnedLine(ctl, t, S(k) + in(k), V(k), S(k) + out(k), V(k));
    };
    across(0);
    // Each pair of neighbouring levels gets its left and right outer edges. Two levels at the same
    // height give a zero-length pair, which marks a step.
    for (size_t i = 0; i + 1 < n; ++i) {
        const size_t j = i + 1;
        TurnedLine(ctl, t, S(i) - out(i), V(i), S(j) - out(j), V(j));
        TurnedLine(ctl, t, S(i) + out(i), V(i), S(j) + out(j), V(j));
        const bool holeHere = m_lines[i].inner > 0, holeNext = m_lines[j].inner > 0;
        // A hole that ends at level i is closed by a line across it at i. A hole that starts at j
        // is closed at j.
        if (holeHere && !holeNext) TurnedLine(ctl, t, S(i) - in(i), V(i), S(i) + in(i), V(i));
        if (holeNext && !holeHere) TurnedLine(ctl, t, S(j) - in(j), V(j), S(j) + in(j), V(j));
        // The hole's side edges run from level i to level j. When i has no hole, in(i) is 0, so
        // the edges start at i's centre; when both levels share a height, they lie along the line
        // across.
        if (holeNext) {
            TurnedLine(ctl, t, S(i) - in(i), V(i), S(j) - in(j), V(j));
            TurnedLine(ctl, t, S(i) + in(i), V(i), S(j) + in(j), V(j));
        }
    }
    // The top level is drawn last, split at its hole like the bottom one.
    across(n - 1);
}

void CSectionLinesShape::DrawSide(CPictal* ctl, double x0, double y0, double angle, double scale, double depth) {
    const size_t n = m_lines.size();
    // With depth 0 or less, nothing is drawn here. DrawView still sends its update.
    if (!ctl || n < 2 || depth <= 0) return;
    // Only the cosine of the angle is used: it shortens the horizontal spread of the level
    // heights, and the view is not rotated.
    const double c = std::cos(DegToRad(angle));
    // The first and last levels are skipped here because the rectangle below draws them.
    for (size_t i = 1; i + 1 < n; ++i) {
        const double x = x0 + c * scale * m_lines[i].y;
        auto px = [&](size_t k) { return scale * m_lines[k].y; };
        auto py = [&](size_t k) { return scale * m_lines[k].outer / 2; };
        // The outline points are (height, half outer width). A level lying on a straight edge
        // between its neighbours gets a thin dashed magenta line only if it has a hole; a level
        // where the outline bends gets a solid black line.
        if (IsCollinear(px(i - 1), py(i - 1), px(i), py(i), px(i + 1), py(i + 1))) {
            if (m_lines[i].inner > 0) DrawLine(ctl, x, y0, x, y0 + scale * depth, kMagenta, 1, 1, true);
        } else {
            DrawLine(ctl, x, y0, x, y0 + scale * depth, kBlack, 2, 0, true);
        }
    }
    // From the first level to the last, turned round with the levels between them.
    const double first = x0 + c * scale * m_lines[0].y, last = x0 + c * scale * m_lines[n - 1].y;
    // The depth runs vertically and the span from the first to the last level runs horizontally.
    // min and fabs keep the width positive when the levels run downward or the cosine is negative.
    DrawRectangle(ctl, std::min(first, last), y0, scale * depth, std::fabs(last - first), 0, 0, kBlack, 2, 0, true);
}

// ---- parametric sections --------------------------------------------------------------------

void CSectionCircle::Draw(CPictal* ctl, double x0, double y0, double, double scale, bool visible, double) {
    // An empty parameter list draws nothing. The angle is ignored, so the sketch is never turned.
    if (!ctl || m_params.empty()) return;
    const SketchSizes z(scale);
    // m_params[0] is the radius: SetCircle(0.5) at scale 100 gives R 50, with the circle's centre
    // at (50, 50) inside the box that starts at (x0, y0).
    const double R = scale * m_params[0];
    DrawCircle(ctl, x0 + R, y0 + R, R, kBlue, 2, 0, true);
    // The diameter is dimensioned twice: below the box at y0 - offset, and to its right at x0 + 2R
    // + offset. With offset 5 these are (0, -5) and (105, 0).
    DrawDimension(ctl, visible, x0, y0 - z.offset, 2 * R, z.text, 0, 90, "D=<>", kRed);
    DrawDimension(ctl, visible, x0 + 2 * R + z.offset, y0, 2 * R, z.text, 90, 90, "D=<>", kRed);
}

void CSectionRectangle::Draw(CPictal* ctl, double x0, double y0, double, double scale, bool visible, double) {
    if (!ctl) return;
    const SketchSizes z(scale);
    const double h = scale * m_dHeight, w = scale * m_dWidth;
    // Reads m_dHeight and m_dWidth directly, not the parameters. Height is the fourth argument and
    // width the fifth, so a 1.2 by 0.8 rectangle at scale 100 records xRectangle(0,0,120,80,...).
    DrawRectangle(ctl, x0, y0, h, w, 0, 0, kBlue, 2, 0, true);
    DrawDimension(ctl, visible, x0, y0 - z.offset, w, z.text, 0, 90, nullptr, kRed);
    DrawDimension(ctl, visible, x0 + z.offset + w, y0, h, z.text, 90, 90, nullptr, kRed);
}

void CSectionTeeShape::Draw(CPictal* ctl, double x0, double y0, double, double scale, bool visible, double) {
    // The levels are read by position: 0 the bottom flange, 1 the top of the bottom flange, 2 the
    // web, and 4 and 5 the top flange. Level 3 is not read. Fewer than six levels draws nothing.
    if (!ctl || m_lines.size() < 6) return;
    const SketchSizes z(scale);
    const TLine* lv = m_lines.data();
    const double b0 = scale * lv[0].outer / 2;               // half the bottom flange
    const double tb = scale * (lv[1].y - lv[0].y);           // bottom flange thickness
    const double bw = scale * lv[2].outer / 2;               // half the web
    const double bt = scale * lv[4].outer / 2;               // half the top flange
    const double tt = scale * (lv[5].y - lv[4].y);           // top flange thickness
    const double h = scale * m_dHeight;
    // The sketch is centred on half the section width, so flanges of different widths share one
    // axis.
    const double cx = x0 + scale * m_dWidth / 2;
    // Twelve corners, starting at the bottom left and going round counter-clockwise. When the
    // first levels share a height, tb is 0 and corners repeat: the test's outline begins (80,0),
    // (120,0), (120,0), (120,0).
    const double pts[24] = {cx - b0, y0,          cx + b0, y0,          cx + b0, y0 + tb,     cx + bw, y0 + tb,
                            cx + bw, y0 + h - tt, cx + bt, y0 + h - tt, cx + bt, y0 + h,      cx - bt, y0 + h,
                            cx - bt, y0 + h - tt, cx - bw, y0 + h - tt, cx - bw, y0 + tb,     cx - b0, y0 + tb};
    std::vector<double> outline(pts, pts + 24);
    DrawPolyline(ctl, outline.data(), 24, true, kBlue, 2, 0, true);
    DrawDimension(ctl, visible, cx - b0, y0 - z.offset, 2 * b0, z.text, 0, 90, nullptr, kRed);
    // A zero-thickness bottom flange gets no thickness dimension, which leaves four dimensions.
    if (tb > kSectionZero) DrawDimension(ctl, visible, cx + b0 + z.offset, y0, tb, z.text, 90, 90, nullptr, kRed);
    DrawDimension(ctl, visible, cx - bt, y0 + h + z.offset, 2 * bt, z.text, 0, 90, nullptr, kRed);
    DrawDimension(ctl, visible, cx + bt + z.offset, y0 + h - tt, tt, z.text, 90, 90, nullptr, kRed);
    // The overall height is dimensioned outside the wider of the two flanges, two offsets away, so
    // it clears the flange thickness dimensions.
    const double right = std::max(b0, bt);
    DrawDimension(ctl, visible, cx + right + 2 * z.offset, y0, h, z.text, 90, 90, nullptr, kRed);
}
