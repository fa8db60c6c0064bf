// Drawings of the foundation block: elevation (looking along the bridge), plan and side view,
// through the drawing control's wrapper.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "model/records/FoundationBlock.h"
#include "model/sections/PolygonSection.h"
#include "model/util/Numeric.h"
#include "sketch/Pictal.h"

namespace {

double Rad(double deg) { return deg * kPi / 180.0; }

// Turns points about a centre by an angle in degrees (counter-clockwise).
struct CTurn {
    double cx, cy, c, s;
    CTurn(double x, double y, double angleDeg) : cx(x), cy(y), c(std::cos(Rad(angleDeg))), s(std::sin(Rad(angleDeg))) {}
    double X(double x, double y) const { return cx + c * (x - cx) - s * (y - cy); }
    double Y(double x, double y) const { return cy + c * (y - cy) + s * (x - cx); }
};

// Black, 2 pixels, solid, visible: the strokes of the block drawings.
void Stroke(CPictal* ctl, double x1, double y1, double x2, double y2, int colour = 0, int lineType = 0)
{
    DrawLine(ctl, x1, y1, x2, y2, colour, 2, lineType, 1);
}

void TurnedStroke(CPictal* ctl, const CTurn& t, double x1, double y1, double x2, double y2)
{
    Stroke(ctl, t.X(x1, y1), t.Y(x1, y1), t.X(x2, y2), t.Y(x2, y2));
}

// A red dimension with its length as text, starting at a turned point.
void TurnedDimension(CPictal* ctl, const CTurn& t, double x, double y, double length, int textHeight, double angle,
                     double extAngle)
{
    DrawDimension(ctl, 1, t.X(x, y), t.Y(x, y), length, textHeight, angle, extAngle, "", 255);
}

// The closed outline of points (already in drawing units, relative to a centre), turned.
void TurnedOutline(CPictal* ctl, const CTurn& t, const std::vector<TPoint>& pts, double cx, double cy)
{
    for (size_t i = 0; i < pts.size(); ++i) {
        const TPoint& a = pts[i];
        const TPoint& b = pts[(i + 1) % pts.size()];
        TurnedStroke(ctl, t, cx + a.x, cy + a.y, cx + b.x, cy + b.y);
    }
}

// The loops of a block's outline (metres, about the reference point), at the scale, turned about the
// reference point.
void DrawLayerOutline(CPictal* ctl, const CTurn& t, std::vector<TLoop> loops, double x0, double y0, double k)
{
    for (TLoop& loop : loops) {
        for (TPoint& p : loop)
            p = TPoint(k * p.x, k * p.y);
        TurnedOutline(ctl, t, loop, x0, y0);
    }
}

struct CSkew {
    bool parallel;
    double sk, ct;
    CSkew(bool flag, double skew)
        : parallel(flag), sk(1.0 / std::sin(Rad(skew))), ct(std::cos(Rad(skew)) / std::sin(Rad(skew)))
    {
    }
    double eff(double v) const { return parallel && v < 0 ? std::fabs(v) * sk : std::fabs(v); }
    double off(double o) const { return parallel && o < 0 ? std::fabs(o) * sk : o; }
};

// Whether tie beams of width t are drawn between piles or columns of diameter (or side across) d.
bool TieBeamDrawn(double t, double d, TFoundationBlock::TieBeamEnds ends)
{
    return t > kZeroTolerance && (ends == TFoundationBlock::TieBeamEnds::Flat || t < d);
}

// Half the width across of a pile or column where a tie beam meets it: a round one's half chord at
// the beam's face, a rectangular one's half side.
double TieBeamHalfFace(double t, double d, TFoundationBlock::TieBeamEnds ends)
{
    return ends == TFoundationBlock::TieBeamEnds::Flat ? d / 2.0 : std::sqrt(d * d - t * t) / 2.0;
}

}  // namespace

void TFoundationBlock::Draw(CPictal* pictal, int view, bool clear, double x0, double y0, double angle, double scale,
                            bool dimensions, bool heightDimensions, bool third, int count, double spacing, double skew,
                            double diameter, TieBeamEnds ends) const
{
    if (view == 0) return;
    if (clear) ClearDrawing(pictal);
    switch (view) {
    case 1:
        DrawElevation(pictal, x0, y0, angle, scale, dimensions, heightDimensions, third, count, spacing, skew, diameter,
                      ends);
        break;
    case 2:
        DrawPlan(pictal, x0, y0, angle, scale, dimensions, heightDimensions, third, count, spacing, skew, diameter,
                 ends);
        break;
    case 3:
        DrawSide(pictal, x0, y0, angle, scale, dimensions, heightDimensions, third, count, spacing, skew, diameter);
        break;
    default: break;
    }
    UpdateDrawing(pictal);
}

void TFoundationBlock::DrawIrregularLayers(CPictal* pictal, bool across, double x0, double base, double k, double dir,
    double skew, double scale) const
{
    DrawLayers(pictal, across, x0, base, k, dir, scale, [&](int layer) { return GetIrregularExtent(layer, skew); });
}

void TFoundationBlock::DrawLayers(CPictal* pictal, bool across, double x0, double base, double k, double dir,
    double scale, const std::function<std::optional<TPlanExtent>(int layer)>& extent) const
{
    const int layers = IsFooting() ? std::max(m_nLayers, 1) : 1;
    const double h = scale * m_dSize[0] / layers;
    for (int i = 0; i < layers; ++i) {
        const std::optional<TPlanExtent> e = extent(i);
        if (!e)
            continue;
        const double from = x0 + dir * k * (across ? e->left : e->front);
        const double to = x0 + dir * k * (across ? e->right : e->back);
        DrawRectangle(pictal, std::min(from, to), base + i * h, h, std::fabs(to - from), 0.0, 0, 0, 2, 0, 1);
    }
}

double TFoundationBlock::ReferenceLevel(int view, double top, double scale) const
{
    return view == 3 && m_nKind != TieBeam ? top - scale * m_dSize[0] : top;
}

void TFoundationBlock::DrawElevation(CPictal* pictal, double x0, double y0, double /*angle*/, double scale,
                                     bool /*dimensions*/, bool /*heightDimensions*/, bool /*third*/, int count,
                                     double spacing, double skew, double diameter, TieBeamEnds ends) const
{
    const double* s = m_dSize;
    const double k = scale;
    switch (m_nKind) {
    case RectangularCap:
    case DumbbellCap:
        DrawRectangle(pictal, x0, y0, s[0], s[1], 0.0, 6, 0, 2, 0, 1);
        break;
    case PileCapBeam:
    case CapBeam: {
        const double h = s[0], b = s[1], he = s[3], lt = s[4];
        if (he > 0 && lt > 0 && he < h && lt < b / 2) {
            Stroke(pictal, x0 - b / 2, y0, x0 + b / 2, y0);
            Stroke(pictal, x0 - b / 2, y0, x0 - b / 2, y0 - he);
            Stroke(pictal, x0 + b / 2, y0, x0 + b / 2, y0 - he);
            Stroke(pictal, x0 - b / 2, y0 - he, x0 - b / 2 + lt, y0 - h);
            Stroke(pictal, x0 + b / 2, y0 - he, x0 + b / 2 - lt, y0 - h);
            Stroke(pictal, x0 - b / 2 + lt, y0 - h, x0 + b / 2 - lt, y0 - h);
        } else {
            DrawRectangle(pictal, x0, y0, h, b, 0.0, 6, 0, 2, 0, 1);
        }
        break;
    }
    case TieBeam: {
        const int c = count;
        const double t = std::fabs(s[5]), d = diameter, p = spacing;
        if (c < 2 || !TieBeamDrawn(t, d, ends)) break;
        AddDrawingLayer(pictal, "承台", true);
        const double x1 = x0 - k * (c - 1) * p / 2.0;
        const double h = TieBeamHalfFace(t, d, ends);
        for (int j = 0; j <= c - 2; ++j) {
            // White first, to hide the column lines behind the beam, then the beam dashed.
            DrawRectangle(pictal, x1 + k * (d / 2 + j * p), y0, k * s[0], k * (p - d), 0.0, 3, 0xFFFFFF, 2, 0, 1);
            DrawRectangle(pictal, x1 + k * (h + j * p), y0, k * s[0], k * (p - 2 * h), 0.0, 3, 0xFF00FF, 2, 1, 1);
        }
        const double xa = x1 - k * d / 2, xb = x1 + k * (c - 1) * p + k * d / 2;
        Stroke(pictal, xa, y0, xb, y0, 0xFFFFFF, 0);
        Stroke(pictal, xa, y0, xb, y0, 0xFF00FF, 1);
        break;
    }
    case IrregularCap:
    case IrregularFooting:
        // Its layers across, the top layer's top at y0 under what stands on it, the base's underside
        // where the piles start.
        DrawIrregularLayers(pictal, true, x0, y0 - k * s[0], k, 1.0, skew, k);
        break;
    default: break;
    }
}

void TFoundationBlock::DrawPlan(CPictal* pictal, double x0, double y0, double angle, double scale, bool dimensions,
                                bool /*heightDimensions*/, bool /*third*/, int count, double spacing, double skew,
                                double diameter, TieBeamEnds ends) const
{
    const double* s = m_dSize;
    const double k = scale;
    const CSkew sk(m_nParallel != 0, skew);
    const double ct = sk.ct;
    const int ds = int(0.3 * k);
    const CTurn turn(x0, y0, angle);

    switch (m_nKind) {
    case RectangularCap: {
        AddDrawingLayer(pictal, "承台", true);
        const double B = sk.eff(s[1]), L = std::fabs(s[2]);
        const double e = sk.parallel ? k * L * ct / 2.0 : 0.0;
        const double yn = y0 - k * L / 2, yf = y0 + k * L / 2;
        const double xl = x0 - k * B / 2, xr = x0 + k * B / 2;
        TurnedStroke(pictal, turn, xl - e, yn, xr - e, yn);
        TurnedStroke(pictal, turn, xr - e, yn, xr + e, yf);
        TurnedStroke(pictal, turn, xr + e, yf, xl + e, yf);
        TurnedStroke(pictal, turn, xl + e, yf, xl - e, yn);
        if (dimensions) {
            TurnedDimension(pictal, turn, xl - e - 1.5 * ds * ct, yn - 1.5 * ds, k * B, ds, angle, skew);
            TurnedDimension(pictal, turn, xl - std::fabs(e), yn, k * L, ds, angle + 90.0, 90.0);
        }
        break;
    }
    case TieBeam: {
        const int c = count;
        const double t = std::fabs(s[5]), d = diameter, p = spacing;
        if (c < 2 || !TieBeamDrawn(t, d, ends)) break;
        AddDrawingLayer(pictal, "承台", true);
        const double h = TieBeamHalfFace(t, d, ends);
        const double half = (c - 1) / 2.0;
        for (int j = 0; j <= c - 2; ++j) {
            const double xa = x0 + k * (j - half) * p + k * h, xb = x0 + k * (j + 1 - half) * p - k * h;
            TurnedStroke(pictal, turn, xa, y0 - k * t / 2, xb, y0 - k * t / 2);
            TurnedStroke(pictal, turn, xa, y0 + k * t / 2, xb, y0 + k * t / 2);
            if (dimensions)
                TurnedDimension(pictal, turn, x0 + k * (j + 0.5 - half) * p, y0 - k * t / 2, k * t, ds, angle + 90.0,
                                90.0);
        }
        break;
    }
    case DumbbellCap: {
        // The teeth stand under the columns or ribs, where the piles under them are laid out; the
        // web runs the cap's whole length.
        std::vector<std::pair<double, double>> teeth = GetDumbbellTeeth(count, spacing);
        if (teeth.empty()) break;
        AddDrawingLayer(pictal, "承台", true);
        const double B = std::fabs(s[1]), L = std::fabs(s[2]), w = std::fabs(s[5]);
        // Teeth that meet are one.
        std::vector<std::pair<double, double>> merged;
        for (const auto& t : teeth) {
            if (!merged.empty() && t.first <= merged.back().second)
                merged.back().second = std::max(merged.back().second, t.second);
            else
                merged.push_back(t);
        }
        // The outline's half width along the bridge over each stretch across, from end to end.
        struct TStretch { double from, to, half; };
        std::vector<TStretch> stretches;
        double x = -B / 2;
        for (const auto& [left, right] : merged) {
            if (left > x) stretches.push_back({x, left, w / 2});
            stretches.push_back({left, right, L / 2});
            x = right;
        }
        if (x < B / 2) stretches.push_back({x, B / 2, w / 2});
        for (size_t i = 0; i < stretches.size(); ++i) {
            const TStretch& t = stretches[i];
            for (double side : {1.0, -1.0}) {
                TurnedStroke(pictal, turn, x0 + k * t.from, y0 + side * k * t.half, x0 + k * t.to, y0 + side * k * t.half);
                // The step to the next stretch, or the end.
                const double next = i + 1 < stretches.size() ? stretches[i + 1].half : 0.0;
                if (next != t.half)
                    TurnedStroke(pictal, turn, x0 + k * t.to, y0 + side * k * t.half, x0 + k * t.to, y0 + side * k * next);
            }
        }
        const double first = stretches.front().half;
        TurnedStroke(pictal, turn, x0 - k * B / 2, y0 - k * first, x0 - k * B / 2, y0 + k * first);
        break;
    }
    case IrregularCap: {
        // Where the calculation takes it: centred on the piles' origin, leaning with the skew only
        // when parallel to the bridge axis.
        AddDrawingLayer(pictal, "承台", true);
        DrawLayerOutline(pictal, turn, GetIrregularOutline(skew), x0, y0, k);
        break;
    }
    case PileCapBeam:
    case CapBeam: {
        AddDrawingLayer(pictal, "盖梁", true);
        const double B = sk.eff(s[1]), L = std::fabs(s[2]);
        const double e = k * L * ct;
        const double yn = y0 - k * L / 2, yf = y0 + k * L / 2;
        const double xl = x0 - k * B / 2, xr = x0 + k * B / 2;
        TurnedStroke(pictal, turn, xl, yn, xr, yn);
        TurnedStroke(pictal, turn, xr, yn, xr + e, yf);
        TurnedStroke(pictal, turn, xr + e, yf, xl + e, yf);
        TurnedStroke(pictal, turn, xl + e, yf, xl, yn);
        if (s[3] > kZeroTolerance && s[3] < s[0] && s[4] > kZeroTolerance) {
            const double xt = k * (B - 2 * std::fabs(s[4])) / 2;
            TurnedStroke(pictal, turn, x0 - xt, yn, x0 - xt + e, yf);
            TurnedStroke(pictal, turn, x0 + xt, yn, x0 + xt + e, yf);
        }
        if (dimensions) {
            TurnedDimension(pictal, turn, xl - 1.5 * ds * ct, yn - 1.5 * ds, k * B, ds, angle, skew);
            TurnedDimension(pictal, turn, xl + std::min(e, 0.0), yn, k * L, ds, angle + 90.0, 90.0);
        }
        break;
    }
    case RectangularFooting:
    case UFooting:
    case LFooting: {
        AddDrawingLayer(pictal, "扩大基础", true);
        // One outline a layer, each set back by the ledges of the layers under it, as the checks of
        // what stands on it take it. The top layer's own ledges set nothing back (the areas and the
        // members' check take none), so they draw none.
        for (int layer = 0; layer < std::max(m_nLayers, 1); ++layer) {
            const std::vector<TLoop> outline = GetLayerOutline(layer, skew);
            if (outline.empty())
                break;
            DrawLayerOutline(pictal, turn, outline, x0, y0, k);
        }
        if (m_nKind == RectangularFooting && dimensions) {
            const double B = sk.eff(s[1]), L = std::fabs(s[2]);
            const double e = sk.parallel ? k * L * ct / 2 : 0.0;
            TurnedDimension(pictal, turn, x0 - k * B / 2 - 1.5 * ds * ct, y0 - k * L / 2 - 1.5 * ds, k * B, ds, angle,
                            skew);
            TurnedDimension(pictal, turn, x0 - k * B / 2 + std::min(e, 0.0), y0 - k * L / 2, k * L, ds, angle + 90.0,
                            90.0);
        }
        break;
    }
    case IrregularFooting: {
        // One outline a layer, the base centred on the support's centre as the calculation takes it
        // and the cap stands, leaning with the skew only when parallel to the bridge axis.
        AddDrawingLayer(pictal, "扩大基础", true);
        for (int layer = 0; layer < std::max(m_nLayers, 1); ++layer)
            DrawLayerOutline(pictal, turn, GetIrregularOutline(skew, layer), x0, y0, k);
        break;
    }
    default: break;
    }
}

void TFoundationBlock::DrawSide(CPictal* pictal, double x0, double y0, double angle, double scale, bool dimensions,
                                bool heightDimensions, bool /*third*/, int /*count*/, double /*spacing*/,
                                double /*skew*/, double /*diameter*/) const
{
    const double* s = m_dSize;
    const double k = scale;
    int w1, w2, w4, w5, w6;
    double w3;
    CPictal sizes;
    sizes.GetScaledSizes(w1, w2, w3, w4, w5, w6, k);
    const bool both = dimensions && heightDimensions;
    const double xl = x0 - k * s[2] / 2 - w3;
    auto dim = [&](double x, double y, double length, double a) {
        DrawDimension(pictal, 1, x, y, length, w2, a, 90.0, "", 255);
    };

    switch (m_nKind) {
    case RectangularCap:
        DrawRectangle(pictal, x0, y0, k * s[0], k * s[2], 0.0, 4, 0, 2, 0, 1);
        if (both) dim(xl, y0, k * s[0], 90.0);
        if (dimensions) dim(xl + w3, y0 + k * s[0] / 2, k * s[2], 0.0);
        break;
    case TieBeam:
        DrawRectangle(pictal, x0, y0, k * s[0], k * s[5], 0.0, 6, 0xFF00FF, 2, 1, 1);
        if (both) {
            dim(x0, y0 - k * s[0], k * s[0], 90.0);
            dim(x0 - k * s[5] / 2, y0, k * s[5], 0.0);
        }
        break;
    case DumbbellCap:
        DrawRectangle(pictal, x0, y0, k * s[0], k * s[5], 0.0, 4, 0xFF00FF, 2, 1, 1);
        DrawRectangle(pictal, x0, y0, k * s[0], k * s[2], 0.0, 4, 0, 2, 0, 1);
        if (both) dim(xl, y0, k * s[0], 90.0);
        if (dimensions) {
            dim(xl + w3, y0 + k * s[0] / 2, k * s[2], 0.0);
            dim(x0 - k * s[5] / 2, y0 + k * s[0], k * s[5], 0.0);
        }
        break;
    case IrregularCap: {
        // Centred on the piles' origin along the bridge, as the plan draws it.
        CSectionLinesShape outline(m_Outline);
        const std::vector<TLine>& levels = outline.Lines();
        const double middle = levels.size() >= 2 ? (levels.front().y + levels.back().y) / 2 : 0.0;
        outline.DrawView(pictal, 3, false, x0 - std::cos(Rad(angle)) * k * middle, y0, angle, scale,
                         dimensions ? 1 : 0, 90.0, s[0]);
        break;
    }
    case IrregularFooting:
        // Each layer where the calculation takes it, the base centred on the support as the cap is.
        DrawIrregularLayers(pictal, false, x0, y0, k, std::cos(Rad(angle)), 90.0, k);
        break;
    case PileCapBeam:
    case CapBeam:
        DrawRectangle(pictal, x0, y0, k * s[0], k * s[2], 0.0, 4, 0, 2, 0, 1);
        if (both) dim(xl - w3 - w1, y0, k * s[0], 90.0);
        if (dimensions) dim(xl + w3, y0 + w3, k * s[2], 0.0);
        if (s[3] > 0 && s[4] > 0 && s[3] != s[0]) {
            DrawRectangle(pictal, x0, y0 + k * (s[0] - s[3]), k * s[3], k * s[2], 0.0, 4, 0, 2, 0, 1);
            if (both) {
                dim(xl - w3, y0, k * (s[0] - s[3]), 90.0);
                dim(xl - w3, y0 + k * (s[0] - s[3]), k * s[3], 90.0);
            }
        }
        break;
    default: break;
    }
}
