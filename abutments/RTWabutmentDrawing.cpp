// The wall abutment's drawings: the three views (plan, elevation, side view) with their dimensions.
#include <algorithm>
#include <cmath>
#include <optional>

#include "abutments/RTWabutment.h"
#include "model/util/Numeric.h"
#include "output/VxDebug.h"
#include "platform/FormatC.h"
#include "sketch/DrawingRoom.h"
#include "sketch/Pictal.h"

namespace {

constexpr int kBlack = 0;
constexpr int kRed = 0xFF;
constexpr int kBlue = 0xFF0000;
constexpr int kMagenta = 0xFF00FF;
constexpr int kGreen = 0x8000;
constexpr int kSolid = 0, kDash = 1, kDashDot = 3;
constexpr double kScale = 100;  // the three views' scale

// 1 / sin(skew) and tan(90 - skew) of a skew inside (0, 180); any other skew (a damaged value) is
// drawn square, logged.
void SkewFactors(double skew, double& k, double& c)
{
    const double sine = std::sin(DegToRad(skew));
    if (!(skew > 0 && skew < 180) || !(sine > kZeroTolerance)) {
        theLog.Printf("墙式桥台：斜交角%g不在(0, 180)内，按正交绘图\r\n", skew);
        k = 1;
        c = 0;
        return;
    }
    k = 1 / sine;
    c = AxisLean(skew);  // as the check of the wall on an irregular block takes it
}

// How the drawings lay the abutment out. The walls are drawn along the skew on every foundation: a
// width across measured along the skewed front edge (1 / sin(skew) drawn a metre), the edges along the
// bridge leaning by tan(90 - skew), a length along the bridge drawn 1 / sin(skew) a metre in the side
// view. A rectangular cap and a rectangular, U or L footing are drawn with them. An irregular cap or
// footing is drawn as the calculation takes it, centred on the abutment's centre, its levels across
// as typed, leaning with the skew only where it is parallel to the bridge axis; the walls stand on it
// from the left end and the front of its top layer.
struct TLayout {
    double skew = 90;    // the angle the walls' edges along the bridge are drawn at
    double across = 1;   // drawn across a metre across
    double lean = 0;     // drawn across a metre along, by the lean of the edges along
    double along = 1;    // the length of a leaning edge a metre along the bridge
    double widths = 90;  // the angle the walls' widths across are taken at
    std::optional<TPlanExtent> base, top;  // an irregular block's base and top layer
    double blockSkew = 90;  // the angle an irregular block's edges along are drawn at
    double blockLean = 0;   // its lean, as `lean`
    double blockAlong = 1;  // the length of its leaning edge a metre along, as `along`
};

TLayout LayoutOf(const TFoundationBlock& block, double skew)
{
    double k = 1, c = 0;
    SkewFactors(skew, k, c);
    const double drawSkew = k == 1 && c == 0 ? 90.0 : skew;
    TLayout lo{drawSkew, k, c, k, drawSkew, block.GetIrregularExtent(0), block.GetIrregularExtent(block.TopLayer())};
    if (lo.base) {
        if (!lo.top)  // ledges that leave the top no outline (told on the foundation page)
            lo.top = lo.base;
        if (block.m_nParallel != 0 && drawSkew != 90.0) {
            lo.blockSkew = drawSkew;
            lo.blockLean = c;
            lo.blockAlong = k;
        }
    }
    return lo;
}

// The text height h (int) and the size g of the drawing's scale.
void Sizes(CPictal* pictal, double scale, int& h, double& g)
{
    int s1 = 0, s4 = 0, s5 = 0, s6 = 0;
    pictal->GetScaledSizes(s1, h, g, s4, s5, s6, scale);
}

// "%-10.1f" of the scaled pile length, trimmed, without ".0".
std::string PileLengthText(double length)
{
    std::string t = FormatC("%-10.1f", length);
    t.erase(t.find_last_not_of(' ') + 1);
    if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0)
        t.resize(t.size() - 2);
    return t;
}

// A dimension only when it is shown (a hidden one would still widen the drawing's extent).
void Dim(CPictal* p, int visible, double x, double y, double length, int h, double angle, double extension,
    const char* text = nullptr)
{
    if (visible)
        DrawDimension(p, 1, x, y, length, h, angle, extension, text);
}

void Line(CPictal* p, double x1, double y1, double x2, double y2, int colour = kBlack, int width = 2, int type = kSolid)
{
    DrawLine(p, x1, y1, x2, y2, colour, width, type, 1);
}

}  // namespace

void CRTWabutment::DrawViews(CPictal* pictal, bool dimensions, int view)
{
    if (!pictal)
        return;
    int s1 = 0, s2 = 0, s4 = 0, s5 = 0, s6 = 0;
    double s3 = 0;
    pictal->GetScaledSizes(s1, s2, s3, s4, s5, s6, kScale);
    const std::string layer = DrawingLayerName(view);
    AddDrawingLayer(pictal, layer, true);
    ActivateDrawingLayer(pictal, layer);
    // The elevation with its foundation's centre at (-400 - W/2, 0); the side view on its right at
    // the same levels (its bearing seat at the front-wall top); the plan under them, the same way
    // across as the elevation. Each stands a metre clear of the others and of their titles, measured
    // as drawn, however long the skew draws it; each title stands over its own view.
    const double W = kScale * GetWidthAcross();
    const double gap = kScale;
    const double xe = -400 - W / 2;
    const double ys = kScale * (m_Foundation.m_dSize[0] + m_FrontWall.m_dHeight + m_Bearings.m_Row[0].totalHeight);
    auto elevation = [&](CPictal* p, double dy) { DrawElevation(p, xe, dy, dimensions, true, kScale, false, false); };
    auto side = [&](CPictal* p, double x) { DrawSide(p, x, ys, dimensions, true, kScale, false, false); };
    auto plan = [&](CPictal* p, double y) { DrawPlan(p, xe, y, dimensions, true, kScale, true, false); };
    const TSketchBox elevationBox = MeasureDrawing([&](CPictal* p) { elevation(p, 0); });
    TSketchBox sideBox = MeasureDrawing([&](CPictal* p) { side(p, 0); });
    TSketchBox planBox = MeasureDrawing([&](CPictal* p) { plan(p, 0); });
    const double sideX = elevationBox.right + gap - sideBox.left;
    sideBox.left += sideX;
    sideBox.right += sideX;
    double above = elevationBox.bottom;  // the lowest of what stands over the plan
    if (planBox.right > sideBox.left)
        above = std::min(above, sideBox.bottom);
    const double planY = above - gap - TitleRoom(s2, s4, s5) - planBox.top;
    planBox.bottom += planY;
    planBox.top += planY;
    if (view == 0 || view == 2) {
        plan(pictal, planY);
        DrawTitleOver(pictal, planBox, "平面图", s2, s4, s5, s6, kBlue);
    }
    if (view == 0 || view == 1) {
        elevation(pictal, 0);
        DrawTitleOver(pictal, elevationBox, "立面图", s2, s4, s5, s6, kBlue);
    }
    if (view == 0 || view == 3) {
        side(pictal, sideX);
        DrawTitleOver(pictal, sideBox, "侧面图", s2, s4, s5, s6, kBlue);
    }
    UpdateDrawing(pictal);
}

void CRTWabutment::DrawPlan(CPictal* pictal, double x, double y, bool showDimensions, bool details, double S, bool,
    bool)
{
    if (!pictal)
        return;
    const double skew = m_Superstructure.m_dSkew;
    m_dResults[0] = skew;
    const TLayout lo = LayoutOf(m_Foundation, skew);
    double g = 0;
    int h = 0;
    Sizes(pictal, S, h, g);
    const int dims = showDimensions ? 1 : 0;
    const int detail = showDimensions && details ? 1 : 0;
    const double k = lo.across, c = lo.lean, drawSkew = lo.skew;

    // The foundation's front edge along, and its centre (an irregular block's about it).
    const double xc = x, yf = y - S * (GetLengthAlong(0) - m_SideWalls.GetTopLengthAt(90.0));
    const double yc = lo.base ? yf - S * lo.base->front : yf;
    // The abutment's origin: the foundation's front left corner, its front edge centred on x, or the
    // top layer's of an irregular block.
    const double x0 = lo.top ? xc + S * (lo.top->left + lo.blockLean * lo.top->front)
                             : x - S * k * m_Foundation.GetSkewWidth(drawSkew) / 2;
    const double y0 = lo.top ? yc + S * lo.top->front : yf;
    auto P = [&](double a, double b, double& px, double& py) {
        px = x0 + S * k * a + S * c * b;
        py = y0 + S * b;
    };
    auto L = [&](double a1, double b1, double a2, double b2, int colour = kBlack, int type = kSolid) {
        double xa = 0, ya = 0, xb = 0, yb = 0;
        P(a1, b1, xa, ya);
        P(a2, b2, xb, yb);
        Line(pictal, xa, ya, xb, yb, colour, 2, type);
    };

    const double Wf = m_Foundation.GetSkewWidth(drawSkew);
    const double Bf = m_Foundation.m_dSize[2];
    const double Wfw = m_FrontWall.GetWidthAt(lo.widths);
    const double Lt = m_SideWalls.GetTopLengthAt(drawSkew);
    const double Lc = m_SideWalls.GetBottomLengthAt(drawSkew);
    const double t = m_SideWalls.m_dThickness;
    const int n = m_SideWalls.m_nOneSide ? 1 : 2;
    const double e = m_FrontWall.m_dFrontDistance;
    const double o = m_FrontWall.m_dOuterDistance;
    const double cap = m_BackWall.m_dCapEdgeDistance;
    const double bwT = m_BackWall.m_dThickness;
    double px = 0, py = 0;
    // An irregular block's base: its front left and front right corners.
    const TPlanExtent base = lo.base.value_or(TPlanExtent{});
    const double bx = xc + S * (base.left + lo.blockLean * base.front), by = yc + S * base.front;

    // 1. The foundation's width in front of its front edge.
    if (lo.base) {
        Dim(pictal, dims, bx, by - (2 * g + h), S * (base.right - base.left), h, 0, lo.blockSkew);
    } else {
        P(0, 0, px, py);
        Dim(pictal, dims, px, py - (2 * g + h), S * k * Wf, h, 0, drawSkew);
    }
    // 2. The chain along the left edge.
    double b = 0;
    for (double v : {e, cap, bwT, Lt - bwT - Lc, Lc}) {
        P(0, b, px, py);
        Dim(pictal, detail, px - g, py, S * lo.along * v, h, drawSkew, 180 - drawSkew);
        b += v;
    }
    // 3. The foundation; 4. the piles. An irregular block and its piles as every support draws
    // them, about the abutment's centre.
    if (lo.base) {
        m_Foundation.DrawPlan(pictal, xc, yc, 0, S, false, false, false, 0, 0, drawSkew, 0);
        Dim(pictal, detail, bx + S * (base.right - base.left) + 2 * g, by,
            S * lo.blockAlong * (base.back - base.front), h, lo.blockSkew, 180 - lo.blockSkew);
        if (m_Foundation.GetKind() <= TFoundationBlock::NoCap)
            m_PileGroup.Draw(pictal, 2, false, xc, yc, 0, S, false, 0, false, false);
    } else {
        L(0, 0, Wf, 0);
        P(Wf, 0, px, py);
        Dim(pictal, detail, px + 2 * g, py, S * lo.along * Bf, h, drawSkew, 180 - drawSkew);
        L(Wf, 0, Wf, Bf);
        L(Wf, Bf, 0, Bf);
        L(0, Bf, 0, 0);
        if (m_Foundation.GetKind() <= TFoundationBlock::NoCap)
            for (int i = 0; i < m_PileGroup.GetCount(); ++i) {
                const CCoord pc = m_PileGroup.GetCoord(i);
                P(Wf / 2 + pc.x, Bf / 2 + pc.y, px, py);
                if (m_PileGroup.m_nShape == 1)
                    DrawRectangle(pictal, px, py, S * m_PileGroup.GetSide(false), S * m_PileGroup.GetSide(true), 0,
                        8, kMagenta, 2, kDash, 1);
                else
                    DrawCircle(pictal, px, py, S * m_PileGroup.m_dSize / 2, kMagenta, 2, kDash, 1);
            }
    }
    // 5. The front wall's and the back wall's front faces.
    L(o, e, o + Wfw, e);
    L(o, e + cap, o + Wfw, e + cap);
    // 6. The side walls: outer face, rear end, inner face, the back wall's rear edge between them.
    const double rear = e + cap + Lt;
    const double backRear = e + cap + m_BackWall.m_dTopThickness;
    L(o, e, o, rear);
    P(o, rear, px, py);
    Dim(pictal, detail, px, py + g, S * k * Wfw, h, 0, drawSkew);
    // The side wall's thickness square to its faces.
    Dim(pictal, detail, px, py + 2 * g + h, S * t, h, drawSkew - 90, 90);
    L(o, rear, o + t, rear);
    L(o + t, rear, o + t, backRear);
    L(o + t, backRear, o + t + (Wfw - n * t), backRear);
    if (n == 2) {
        L(o + Wfw, e, o + Wfw, rear);
        L(o + Wfw, rear, o + Wfw - t, rear);
        L(o + Wfw - t, rear, o + Wfw - t, backRear);
    } else {
        L(o + Wfw, e, o + Wfw, backRear);
    }
    // 7. The front wall's rear face between the side walls.
    const double extra = m_SideWalls.m_dReserved1;
    const double inner = Wfw - n * (t + extra);
    const double bottomRear = e + m_FrontWall.GetBottomThickness();
    const double a0 = o + t + extra;
    L(a0, bottomRear, a0 + inner, bottomRear);
    L(a0, bottomRear, a0, backRear);
    L(a0 + inner, bottomRear, a0 + inner, backRear);
    // 8. The stopper blocks along the bridge from the front-wall face.
    const TStopper& left = m_Stoppers.m_Left;
    const TStopper& right = m_Stoppers.m_Right;
    const double len = m_Stoppers.m_dLength;
    L(o + left.width, e, o + left.width, e + len);
    if (std::fabs(left.width - left.topWidth) > kZeroTolerance)
        L(o + left.topWidth, e, o + left.topWidth, e + len);
    L(o + Wfw - right.width, e, o + Wfw - right.width, e + len);
    if (std::fabs(right.width - right.topWidth) > kZeroTolerance)
        L(o + Wfw - right.topWidth, e, o + Wfw - right.topWidth, e + len);
    // 9. The bearing line and its label.
    const double bl = e + cap - m_Bearings.m_Row[0].lineDistance;
    L(o - 0.5, bl, o - 0.5 + Wfw + 1, bl, kGreen, kDashDot);
    P(o - 0.5 + (Wfw + 1) / 2, bl, px, py);
    if (detail)
        DrawTextAt(pictal, px, py + g, "支座线", h, 0, 14, kRed, 1);
}

void CRTWabutment::DrawElevation(CPictal* pictal, double x, double y, bool showDimensions, bool details, double S,
    bool square, bool)
{
    if (!pictal)
        return;
    const double skew = m_Superstructure.m_dSkew;
    m_dResults[0] = skew;
    const TLayout lo = LayoutOf(m_Foundation, skew);
    double g = 0;
    int h = 0;
    Sizes(pictal, S, h, g);
    const double s = square ? 1.0 : lo.across;
    // A rectangular block is drawn along the skew with the walls; an irregular one across as typed.
    const double sb = lo.base ? 1.0 : s;
    const int dims = showDimensions ? 1 : 0;
    const int detail = showDimensions && details ? 1 : 0;

    // The foundation's left end, its extent across centred on x (an irregular block's base's); the
    // front wall stands in from the left end of the top layer.
    const double Wf = lo.base ? lo.base->right - lo.base->left : m_Foundation.GetSkewWidth(lo.skew);
    const double x0 = x - S * sb * Wf / 2;
    const double Hf = m_Foundation.m_dSize[0];
    const double y1 = y + S * Hf;
    const double o = m_FrontWall.m_dOuterDistance;
    // The ends of what the walls stand on.
    const double topLeft = lo.top ? x + S * lo.top->left : x0;
    const double topRight = lo.top ? x + S * lo.top->right : x0 + S * sb * Wf;
    const double xw = topLeft + S * s * o;
    const double D = m_PileGroup.GetSide(true);  // looking along the bridge: a pile's side across
    const double hw = m_FrontWall.m_dHeight;
    const double hs = m_SideWalls.m_dHeight;
    const double Wfw = m_FrontWall.GetWidthAt(lo.widths);
    const double t = m_SideWalls.m_dThickness;
    const bool oneSide = m_SideWalls.m_nOneSide != 0;
    const bool piles = m_Foundation.GetKind() <= TFoundationBlock::NoCap;
    const double yTop = y1 + S * hw;  // the front-wall top, the bearing seat

    // 1. The dimension column and the foundation width.
    if (piles)
        Dim(pictal, dims, x0 - 0.1 * S, y - 3 * S * D, 3 * S * D, h, 90, 0,
            PileLengthText(S * m_PileGroup.GetTotalLength()).c_str());
    Dim(pictal, dims, x0 - 0.1 * S, y, S * Hf, h, 90, 0);
    Dim(pictal, dims, x0 - 0.1 * S, y1, S * hw, h, 90, 0);
    Dim(pictal, dims, x0 - 0.1 * S, yTop, S * m_BackWall.m_dHeight, h, 90, 0);
    Dim(pictal, dims, x0, y + S * Hf / 2, S * sb * Wf, h, 0, 90);
    // 2. The foundation and its cushion; an irregular block's layers as every support draws them,
    // in its own axes about the abutment's centre, its top at y1.
    if (lo.base) {
        m_Foundation.DrawElevation(pictal, x, y1, 0, S, false, false, false, 0, 0, 90.0, 0);
    } else {
        DrawRectangle(pictal, x0, y, S * Hf, S * s * Wf, 0, 0, kBlack, 2, kSolid, 1);
    }
    DrawRectangle(pictal, x0 - 0.1 * S * sb, y, 0.1 * S, S * sb * (Wf + (2 - (oneSide ? 1 : 0)) * 0.1), 0, 3, kBlack,
        2, kSolid, 1);
    // 3. The piles across.
    if (piles) {
        const int count = static_cast<int>(std::max(0.0, std::min(m_PileGroup.m_dNx, 1000.0)));
        const double p = m_PileGroup.m_dSx;
        for (int i = 0; i < count; ++i) {
            const double xi = x0 + S * sb * ((Wf - (count - 1) * p) / 2 + i * p);
            DrawPileShaft(pictal, false, h, xi, y, false, S * D, kBlack, 2, kSolid);
            if (i > 0)
                Dim(pictal, detail, xi - S * sb * p, y - S * D, S * sb * p, h, 0, 90);
        }
    }
    // 4. Widths and heights.
    Dim(pictal, dims, xw, y1 + S * hs + 0.1 * S, S * Wfw * s, h, 0, 90);
    const TStopper& left = m_Stoppers.m_Left;
    const TStopper& right = m_Stoppers.m_Right;
    Dim(pictal, detail, xw - 0.1 * S, yTop, S * left.height, h, 90, 0);
    Dim(pictal, detail, topLeft, y1 + 0.1 * S, xw - topLeft, h, 0, 90);
    Dim(pictal, detail, xw, y1 + 0.1 * S, S * s * t, h, 0, 90);
    if (!oneSide)
        Dim(pictal, detail, xw + S * s * (Wfw - t), y1 + 0.1 * S, S * s * t, h, 0, 90);
    Dim(pictal, detail, xw + S * s * Wfw, y1 + 0.1 * S, topRight - (xw + S * s * Wfw), h, 0, 90);
    Dim(pictal, detail, xw, yTop - 1.1 * S, S * s * left.width, h, 0, 90);
    Dim(pictal, detail, xw + S * s * (Wfw - right.width), yTop - 1.1 * S, S * s * right.width, h, 0, 90);
    Dim(pictal, detail, xw + S * s * Wfw / 2, y1 + S * (hs - m_BackWall.m_dTopHeight),
        S * m_BackWall.m_dTopHeight, h, 90, 0);
    // 5. The wall outline.
    DrawRectangle(pictal, xw, y1, S * hs, S * s * Wfw, 0, 0, kBlack, 2, kSolid, 1);
    // 6. Hidden lines between the side walls.
    const double xl = xw + S * s * t;
    const double xr = oneSide ? xw + S * s * Wfw : xw + S * s * (Wfw - t);
    Line(pictal, xl, y1, xl, y1 + S * hs, kMagenta, 2, kDash);
    if (!oneSide)
        Line(pictal, xr, y1, xr, y1 + S * hs, kMagenta, 2, kDash);
    const TBackWall& bw = m_BackWall;
    double level = y1 + S * hs;
    for (double v : {bw.m_dTopHeight, bw.m_dStepHeight, bw.m_dVariableHeight}) {
        level -= S * v;
        Line(pictal, xl, level, xr, level, kMagenta, 2, kDash);
    }
    for (double v : {m_FrontWall.m_dVariableStart, m_FrontWall.m_dVariableStart + m_FrontWall.m_dVariableHeight})
        Line(pictal, xl, yTop - S * v, xr, yTop - S * v, kMagenta, 2, kDash);
    // 7. The stopper blocks along the front-wall top.
    const double xe = xw + S * s * Wfw;
    const double points[] = {xw, yTop, xw, yTop + S * left.height, xw + S * s * left.topWidth, yTop + S * left.height,
        xw + S * s * left.width, yTop + S * left.innerHeight, xw + S * s * left.width, yTop,
        xe - S * s * right.width, yTop, xe - S * s * right.width, yTop + S * right.innerHeight,
        xe - S * s * right.topWidth, yTop + S * right.height, xe, yTop + S * right.height, xe, yTop};
    DrawPolyline(pictal, points, static_cast<int>(std::size(points)), 0, kBlack, 2, kSolid, 1);
}

void CRTWabutment::DrawSide(CPictal* pictal, double x, double y, bool showDimensions, bool details, double S,
    bool square, bool mirror)
{
    if (!pictal)
        return;
    const double skew = m_Superstructure.m_dSkew;
    m_dResults[0] = skew;
    const TLayout lo = LayoutOf(m_Foundation, skew);
    double g = 0;
    int h = 0;
    Sizes(pictal, S, h, g);
    const double s = square ? 1.0 : lo.along;
    const double dir = mirror ? -1.0 : 1.0;
    const double angle = mirror ? 180.0 : 0.0;
    const int dims = showDimensions ? 1 : 0;
    const int detail = showDimensions && details ? 1 : 0;

    const TFrontWall& fw = m_FrontWall;
    const TBackWall& bw = m_BackWall;
    const TWingWall& sw = m_SideWalls;
    const TBearingRow& row = m_Bearings.m_Row[0];
    const double e = fw.m_dFrontDistance;
    const double cap = bw.m_dCapEdgeDistance;
    const double hw = fw.m_dHeight;
    const double hf = m_Foundation.m_dSize[0];
    const double D = m_PileGroup.GetSide(false);  // looking across: a pile's side along
    // Along the bridge: u metres from the front end of what the front wall stands on (an irregular
    // block's top layer); the foundation from u0, Bf long (an irregular block's base).
    const double xf = x - dir * S * s * (e + cap);
    auto X = [&](double u) { return xf + dir * S * s * u; };
    const double u0 = lo.base ? lo.base->front - lo.top->front : 0.0;
    const double Bf = lo.base ? lo.base->back - lo.base->front : m_Foundation.m_dSize[2];
    const double ys = y - S * row.totalHeight;  // the bearing seat, the front-wall top
    const double yt = ys - S * hw;               // the foundation top
    const double yb = yt - S * hf;               // the foundation bottom
    const bool piles = m_Foundation.GetKind() <= TFoundationBlock::NoCap;

    // 1. The foundation; an irregular block's layers, each as high as the others, along as long as
    // its outline.
    if (lo.base) {
        m_Foundation.DrawIrregularLayers(pictal, false, X(-lo.top->front), yb, S * s, dir, 90.0, S);
    } else {
        Line(pictal, X(0), yb, X(Bf), yb);
        Line(pictal, X(Bf), yb, X(Bf), yt);
        Line(pictal, X(Bf), yt, X(0), yt);
        Line(pictal, X(0), yt, X(0), yb);
    }
    // 2. The dimension column outside the foundation's front end.
    const double xd = X(u0) - dir * S * (mirror ? 1.2 : 0.1);
    if (piles)
        Dim(pictal, dims, xd, yb - 3 * S * D, 3 * S * D, h, 90, 0,
            PileLengthText(S * m_PileGroup.GetTotalLength()).c_str());
    Dim(pictal, dims, xd, yb, S * hf, h, 90, 0);
    Dim(pictal, dims, xd, yt, S * hw, h, 90, 0);
    Dim(pictal, detail, xd, ys, S * bw.m_dHeight, h, 90, 0);
    Dim(pictal, detail, xd - dir * (h + g), ys, S * m_Stoppers.m_Right.height, h, 90, 0);
    // 3. Along the foundation top and the side wall's top.
    const double tb = fw.GetBottomThickness();
    const double Lt = sw.m_dTopLength;
    const double Lc = sw.m_dBottomLength;
    double u = 0;
    for (double v : {e, tb, std::max(0.0, cap + Lt - Lc - tb), Lc}) {
        Dim(pictal, detail, X(u), yt + 0.1 * S, S * s * v, h, angle, 90);
        u += v;
    }
    // The foundation's length right under it, or under its piles' shortened shafts.
    Dim(pictal, detail, mirror ? X(u0 + Bf) : X(u0), yb - (piles ? 3 * S * D : 0.0) - 1.6 * h - g, S * s * Bf, h, 0,
        90);
    const double wallTop = ys + S * (bw.m_dHeight + sw.m_dAboveBackWall);
    Dim(pictal, dims, x, wallTop + 0.5 * S, S * sw.GetTopLengthAt(lo.skew) * s, h, angle, 90);
    // 4. The cushion and the piles along.
    if (m_Foundation.IsPileCap())
        DrawRectangle(pictal, X(u0 - 0.1), yb, 0.1 * S, S * s * (Bf + 0.2), 0, mirror ? 2 : 3, kBlack, 2, kSolid, 1);
    if (piles) {
        const int count = static_cast<int>(std::max(0.0, std::min(m_PileGroup.m_dNy, 1000.0)));
        const double p = m_PileGroup.m_dSy;
        for (int i = 0; i < count; ++i) {
            const double ui = u0 + (Bf - (count - 1) * p) / 2 + i * p;
            DrawPileShaft(pictal, false, h, X(ui), yb, false, S * D, kBlack, 2, kSolid);
            if (i > 0)
                Dim(pictal, detail, mirror ? X(ui) : X(ui - p), yb - S * D, S * s * p, h, 0, 90);
        }
    }
    // 5. The outline: front wall, seat with the stopper block, back wall, side wall, front wall's rear.
    const TStopper& block = mirror ? m_Stoppers.m_Right : m_Stoppers.m_Left;
    Line(pictal, X(e), yt, X(e), ys + S * block.height);
    Line(pictal, X(e), ys + S * block.height, X(e + m_Stoppers.m_dLength), ys + S * block.height);
    Line(pictal, X(e + m_Stoppers.m_dLength), ys + S * block.innerHeight, X(e + m_Stoppers.m_dLength), ys);
    Line(pictal, X(e), ys, x, ys);
    double px = x, py = ys;
    const double rest = bw.m_dHeight - bw.m_dTopHeight - bw.m_dStepHeight - bw.m_dVariableHeight;
    DrawLineBy(pictal, px, py, 0, S * bw.m_dHeight, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, dir * S * s * bw.m_dTopThickness, 0, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, 0, -S * bw.m_dTopHeight, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, dir * S * s * (bw.m_dThickness - bw.m_dTopThickness), 0, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, 0, -S * bw.m_dStepHeight, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, -dir * S * s * (bw.m_dThickness - bw.m_dBottomThickness), -S * bw.m_dVariableHeight,
        true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, 0, -S * rest, true, kBlack, 2, kSolid, 1);
    // The side wall: top, rear vertical segment, variable segment back to the cantilever's root, down.
    px = x;
    py = ys + S * bw.m_dHeight;
    if (sw.m_dAboveBackWall > 0)
        DrawLineBy(pictal, px, py, 0, S * sw.m_dAboveBackWall, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, dir * S * s * Lt, 0, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, 0, -S * sw.m_dRearHeight, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, -dir * S * s * Lc, -S * sw.m_dVariableHeight, true, kBlack, 2, kSolid, 1);
    Line(pictal, px, py, px, yt);
    Dim(pictal, detail, X(e + cap + Lt) + dir * 0.5 * S, wallTop - S * sw.m_dRearHeight, S * sw.m_dRearHeight,
        h, 90, 0);
    Dim(pictal, detail, X(e + cap + Lt) + dir * 0.5 * S, wallTop - S * (sw.m_dRearHeight + sw.m_dVariableHeight),
        S * sw.m_dVariableHeight, h, 90, 0);
    // The front wall's rear face: top thickness, variable segment, bottom thickness down to the foundation.
    const double topRear = e + fw.m_dTopThickness;
    const double v0 = ys - S * fw.m_dVariableStart;
    const double v1 = v0 - S * fw.m_dVariableHeight;
    Line(pictal, X(topRear), ys, X(topRear), v0, kMagenta, 2, kDash);
    Line(pictal, X(topRear), v0, X(e + tb), v1, kMagenta, 2, kDash);
    Line(pictal, X(e + tb), v1, X(e + tb), yt, kMagenta, 2, kDash);
    // 6. Hidden lines: the back wall's rear face and the side wall's inner outline at the foundation.
    Line(pictal, X(e + cap + bw.m_dBottomThickness), ys, X(e + cap + bw.m_dBottomThickness),
        ys + S * (bw.m_dHeight - bw.m_dTopHeight), kMagenta, 2, kDash);
    Line(pictal, X(e + tb), yt + 0.01 * S, X(e + cap + Lt - Lc), yt + 0.01 * S, kMagenta, 2, kDash);
    // 7. The approach slab on the back wall.
    DrawRectangle(pictal, x + dir * S * s * (bw.m_dTopThickness + 0.1), wallTop - S * (bw.m_dTopHeight - 0.1),
        S * m_ApproachSlab.m_dThickness, S * s * m_ApproachSlab.m_dLength,
        -dir * std::atan(m_ApproachSlab.m_dSlope / 100) / kDegToRad, mirror ? 1 : 0, kMagenta, 2, kDash, 1);
    // 8. The cone slope: its top in front of the side wall's rear end by the rear distance.
    const TConeSlope& cone = m_ConeSlope;
    const double n = cone.m_dRatio;
    const double xc = X(e + cap + Lt - cone.m_dRear);
    const double yc = wallTop + S * cone.m_dStart;
    const double yg = yt + S * cone.m_dGround;
    const double farEnd = X(u0 + Bf) + dir * S;
    Line(pictal, xc, yc, xc + dir * S, yc, kBlue, 1, kSolid);
    if (n > 0 && std::isfinite(n)) {
        const double drop = yc - yg;
        const double toe = xc - dir * n * drop * s;
        Line(pictal, xc, yc, toe, yg, kBlue, 1, kSolid);
        const double front = X(u0);
        const double start = ((toe - front) * dir < 0 ? toe : front) - dir * 0.5 * S;
        Line(pictal, start, yg, farEnd, yg, kBlue, 1, kSolid);
        m_dGround[0] = start;
        m_dGround[1] = farEnd;
        m_dGround[2] = yg;
        m_dGround[3] = yg;
    } else if (n < 0 && std::isfinite(n)) {
        const double run = S * s * (Lt + cap - cone.m_dRear);
        const double drop = run / std::fabs(n);
        const double fx = xc - dir * run, fy = yc - drop;
        Line(pictal, xc, yc, fx, fy, kBlue, 1, kSolid);
        Line(pictal, fx, fy, fx, yg, kBlue, 1, kSolid);
        const double start = X(u0) - dir * 0.5 * S;
        Line(pictal, start, yg, farEnd, yg, kBlue, 1, kSolid);
        for (int i = 1; i <= 3; ++i) {
            const double hy = fy + drop * i / 4.0;
            Line(pictal, fx, hy, fx - dir * 0.5 * S, hy - drop / 4, kBlue, 1, kSolid);
        }
        m_dGround[0] = start;
        m_dGround[1] = farEnd;
        m_dGround[2] = yg;
        m_dGround[3] = yg;
    }
    // 9. To the bearing line and the bearing-line distance, 0.5 S below the front-wall top.
    const double xb = x - dir * S * s * row.lineDistance;
    Dim(pictal, detail, mirror ? xb : X(e), ys - 0.5 * S, S * s * (cap - row.lineDistance), h, 0, 90);
    Dim(pictal, detail, mirror ? x : xb, ys - 0.5 * S, S * s * row.lineDistance, h, 0, 90);
    // 10. The bearing line.
    Line(pictal, xb, y, xb, y + S * (m_Stoppers.m_Right.height + 1), kGreen, 2, kDashDot);
}
