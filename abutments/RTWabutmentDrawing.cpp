// The wall abutment's drawings: the three views (plan, elevation, side view) with their dimensions.
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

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

// How the drawings lay the abutment out: as the calculation, its checks and its book take it, at
// every skew and on every foundation. Across the bridge every length runs along the abutment's skewed
// front edge and is drawn as long as it is given and printed: the block's length, the walls' width
// and outer distance, the side walls' thickness, the stopper blocks' widths, the piles' places
// across. Along the bridge the block's width, the front wall's distance behind the block's front
// edge, the walls' thicknesses and the piles' places along are taken square to the front edge. The
// walls' edges along the bridge lean with the bridge axis on every foundation, tan(90 - skew) across
// a metre along, the side walls as long on their leaning edges as given; the block leans with them
// only when parallel to the bridge axis, about its reference point, where its piles are laid out
// (the centre of a rectangular or irregular block, the middle of a U or L footing's front-wall
// footing). The front wall stands on the block's top layer: its front face 前缘至承台距离 behind the top
// layer's front edge, its outer side 外侧至承台距离 in from the top layer's end along that face.
struct TLayout {
    double skew = 90;       // the angle the walls' edges along the bridge are drawn at
    double lean = 0;        // the walls' lean: drawn across a metre along
    double along = 1;       // the length of a leaning edge a metre along, square to the front edge
    double sine = 1;        // sin(skew): a metre along the bridge axis, square to the front edge
    double blockSkew = 90;  // the angle the block's edges along are drawn at
    double blockLean = 0;   // the block's lean, as `lean`
    TPlanExtent base, top;  // the block's base and the top layer the walls stand on, about its reference point
};

TLayout LayoutOf(const TFoundationBlock& block, double skew)
{
    TLayout lo;
    const double sine = std::sin(DegToRad(skew));
    if (skew > 0 && skew < 180 && sine > kZeroTolerance) {
        lo.skew = skew;
        lo.lean = AxisLean(skew);  // as the checks of the front wall and of the piles take it
        lo.along = 1 / sine;
        lo.sine = sine;
    } else {
        // A damaged skew is drawn square.
        theLog.Printf("墙式桥台：斜交角%g不在(0, 180)内，按正交绘图\r\n", skew);
    }
    if (block.m_nParallel != 0) {
        lo.blockSkew = lo.skew;
        lo.blockLean = lo.lean;
    }
    // A kind the wall abutment does not stand on (refused at Calculate) is placed by its sizes.
    const double B = std::fabs(block.m_dSize[1]), L = std::fabs(block.m_dSize[2]);
    lo.base = block.GetLayerExtent(0, lo.skew).value_or(TPlanExtent{-B / 2, B / 2, -L / 2, L / 2});
    // Ledges that leave the top no plan are told on the foundation page.
    lo.top = block.GetLayerExtent(block.TopLayer(), lo.skew).value_or(lo.base);
    return lo;
}

// The block's layers as the plan draws them (a kind without layers of its own as its base).
std::function<std::optional<TPlanExtent>(int)> LayersOf(const TFoundationBlock& block, const TLayout& lo)
{
    return [&block, &lo](int layer) {
        const std::optional<TPlanExtent> e = block.GetLayerExtent(layer, lo.skew);
        return e || layer > 0 ? e : std::optional<TPlanExtent>(lo.base);
    };
}

// Where the piles stand across (the elevation) or along (the side view), metres from the block's
// reference point, each place once and in order. Across, each is taken level with the block's ends
// along the front edge, a block's lean with the bridge axis undone, as the check of the piles on the
// cap takes them; a group larger than any drawing shows has none.
std::vector<double> PilePlaces(const TPileGroup& piles, bool across, double blockLean)
{
    std::vector<double> at;
    if (piles.GetCount() > kLargestDrawnPileCount)
        return at;
    const size_t count = std::min(piles.m_Coords.size(), static_cast<size_t>(std::max(piles.GetCount(), 0)));
    for (size_t i = 0; i < count; ++i) {
        const CCoord& c = piles.m_Coords[i];
        at.push_back(across ? c.x - c.y * blockLean : c.y);
    }
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end(), [](double a, double b) { return std::fabs(a - b) < 1e-9; }), at.end());
    return at;
}

// The text height h (int) and the size g of the drawing's scale.
void Sizes(CPictal* pictal, double scale, int& h, double& g)
{
    int s1 = 0, s4 = 0, s5 = 0, s6 = 0;
    pictal->GetScaledSizes(s1, h, g, s4, s5, s6, scale);
}

// "%-10.1f" of a scaled length (a pile's), trimmed, without ".0".
std::string PileLengthText(double length)
{
    std::string t = FormatC("%-10.1f", length);
    t.erase(t.find_last_not_of(' ') + 1);
    if (t.size() > 2 && t.compare(t.size() - 2, 2, ".0") == 0)
        t.resize(t.size() - 2);
    return t;
}

// A length along the bridge axis that a view square to the front wall shows shorter, as far as it
// reaches square to the wall: the length measured there, and beside it, said to be along the skew,
// the scaled length `alongSkew` as it is given and printed.
std::string AlongSkewText(double alongSkew) { return "<>（斜长" + PileLengthText(alongSkew) + "）"; }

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

namespace {

// The top layer's end across at the front wall's face, less the walls' lean there, and that face
// along; none where the top layer has no plan.
std::optional<std::pair<double, double>> WallsOrigin(
    const TFoundationBlock& block, double skew, const TWallPlacing& walls)
{
    const std::optional<TPlanExtent> top = block.GetLayerExtent(block.TopLayer(), skew);
    if (!top)
        return std::nullopt;
    const double lean = AxisLean(skew);
    const double face = top->front + walls.frontDistance;
    return std::make_pair(top->left + ((block.m_nParallel ? lean : 0.0) - lean) * face, face);
}

}  // namespace

std::vector<TPlanFootprint> FrontWallFoot(const TFoundationBlock& block, double skew, const TWallPlacing& walls)
{
    const auto origin = WallsOrigin(block, skew, walls);
    if (!origin)
        return {};
    const auto [left, face] = *origin;
    return {{left + walls.outer + walls.width / 2, face + walls.bottomThickness / 2, false, walls.width,
        walls.bottomThickness}};
}

std::vector<TPlanFootprint> SideWallFeet(const TFoundationBlock& block, double skew, const TWallPlacing& walls)
{
    const auto origin = WallsOrigin(block, skew, walls);
    const double depth =
        walls.capEdge + SinComponent(walls.topLength, skew) - SinComponent(walls.cantilever, skew);
    if (!origin || !(depth > 0))
        return {};
    const auto [left, face] = *origin;
    const double t = walls.sideThickness;
    std::vector<TPlanFootprint> feet = {{left + walls.outer + t / 2, face + depth / 2, false, t, depth}};
    if (!walls.oneSide)
        feet.push_back({left + walls.outer + walls.width - t / 2, face + depth / 2, false, t, depth});
    return feet;
}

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
    const double c = lo.lean, drawSkew = lo.skew;
    const TPlanExtent& base = lo.base;
    const TPlanExtent& top = lo.top;

    const double Wfw = m_FrontWall.GetWidthAt(90.0);
    const double Lt = m_SideWalls.GetTopLengthAt(drawSkew);  // square to the front edge
    const double Lc = m_SideWalls.GetBottomLengthAt(drawSkew);
    const double t = m_SideWalls.m_dThickness;
    const int n = m_SideWalls.m_nOneSide ? 1 : 2;
    const double e = m_FrontWall.m_dFrontDistance;
    const double o = m_FrontWall.m_dOuterDistance;
    const double cap = m_BackWall.m_dCapEdgeDistance;
    const double bwT = m_BackWall.m_dThickness;

    // The block's reference point: across on x; along, the base's front edge where the abutment's
    // extent along puts it.
    const double xc = x;
    const double yc = y - S * (GetLengthAlong(0) - m_SideWalls.GetTopLengthAt(90.0)) - S * base.front;
    // A point of the block, metres about its reference point in its own axes, leaning with it.
    auto B = [&](double a, double b, double& px, double& py) {
        px = xc + S * (a + lo.blockLean * b);
        py = yc + S * b;
    };
    // A point of the walls: a across along the front wall's face from the top layer's end, b along
    // from the top layer's front edge; the walls' edges along lean with the bridge axis.
    const double face = top.front + e;
    auto P = [&](double a, double b, double& px, double& py) {
        px = xc + S * (top.left + lo.blockLean * face + a + c * (b - e));
        py = yc + S * (top.front + b);
    };
    auto L = [&](double a1, double b1, double a2, double b2, int colour = kBlack, int type = kSolid) {
        double xa = 0, ya = 0, xb = 0, yb = 0;
        P(a1, b1, xa, ya);
        P(a2, b2, xb, yb);
        Line(pictal, xa, ya, xb, yb, colour, 2, type);
    };
    double px = 0, py = 0;

    // 1. The foundation's length across in front of its front edge.
    B(base.left, base.front, px, py);
    Dim(pictal, dims, px, py - (2 * g + h), S * (base.right - base.left), h, 0, lo.blockSkew);
    // 2. The chain along the walls' left side: the front wall's face behind the front edge, the back
    // wall's face behind it and the back wall's thickness, each square to the front edge as given;
    // then the side wall on its leaning edge, its cantilever as long as given.
    double b = 0, qx = 0, qy = 0;
    P(0, 0, px, py);
    P(0, e + cap + bwT, qx, qy);
    const double chainX = std::min(px, qx) - g;
    for (double v : {e, cap, bwT}) {
        P(0, b, px, py);
        Dim(pictal, detail, chainX, py, S * v, h, 90, 0);
        b += v;
    }
    for (double v : {Lt - bwT - Lc, Lc}) {
        P(0, b, px, py);
        Dim(pictal, detail, px - g, py, S * lo.along * v, h, drawSkew, 180 - drawSkew);
        b += v;
    }
    // 3. The foundation and 4. its piles, as every support draws them about the block's reference
    // point; its width along the bridge square to its front edge, outside its right end.
    m_Foundation.DrawPlan(pictal, xc, yc, 0, S, false, false, false, 0, 0, drawSkew, 0);
    B(base.right, base.front, px, py);
    B(base.right, base.back, qx, qy);
    Dim(pictal, detail, std::max(px, qx) + 2 * g, qy, S * (base.back - base.front), h, -90, 0);
    if (m_Foundation.GetKind() <= TFoundationBlock::NoCap)
        m_PileGroup.Draw(pictal, 2, false, xc, yc, 0, S, false, 0, false, false);
    // 5. The front wall's and the back wall's front faces.
    L(o, e, o + Wfw, e);
    L(o, e + cap, o + Wfw, e + cap);
    // 6. The side walls: outer face, rear end, inner face, the back wall's rear edge between them.
    const double rear = e + cap + Lt;
    const double backRear = e + cap + m_BackWall.m_dTopThickness;
    L(o, e, o, rear);
    P(o, rear, px, py);
    Dim(pictal, detail, px, py + g, S * Wfw, h, 0, drawSkew);
    // The side wall's thickness along the front edge, as the front wall's width.
    Dim(pictal, detail, px, py + 2 * g + h, S * t, h, 0, drawSkew);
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
    bool, bool)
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

    // Seen square to the front wall, along the front wall's face: the block's layers about its
    // reference point on x, the front wall in from the top layer's end.
    const double Wf = lo.base.right - lo.base.left;
    const double x0 = x + S * lo.base.left;
    const double Hf = m_Foundation.m_dSize[0];
    const double y1 = y + S * Hf;
    const double o = m_FrontWall.m_dOuterDistance;
    const double topLeft = x + S * lo.top.left;
    const double topRight = x + S * lo.top.right;
    const double xw = topLeft + S * o;
    const double D = m_PileGroup.GetSide(true);  // looking along the bridge: a pile's side across
    const double hw = m_FrontWall.m_dHeight;
    const double hs = m_SideWalls.m_dHeight;
    const double Wfw = m_FrontWall.GetWidthAt(90.0);
    const double t = m_SideWalls.m_dThickness;
    const bool oneSide = m_SideWalls.m_nOneSide != 0;
    const bool piles = m_Foundation.GetKind() <= TFoundationBlock::NoCap;
    const double yTop = y1 + S * hw;  // the front-wall top, the bearing seat

    // 1. The dimension column and the foundation's length across.
    if (piles)
        Dim(pictal, dims, x0 - 0.1 * S, y - 3 * S * D, 3 * S * D, h, 90, 0,
            PileLengthText(S * m_PileGroup.GetTotalLength()).c_str());
    Dim(pictal, dims, x0 - 0.1 * S, y, S * Hf, h, 90, 0);
    Dim(pictal, dims, x0 - 0.1 * S, y1, S * hw, h, 90, 0);
    Dim(pictal, dims, x0 - 0.1 * S, yTop, S * m_BackWall.m_dHeight, h, 90, 0);
    Dim(pictal, dims, x0, y + S * Hf / 2, S * Wf, h, 0, 90);
    // 2. The foundation's layers, as every support draws an irregular block's, and its cushion.
    m_Foundation.DrawLayers(pictal, true, x, y, S, 1.0, S, LayersOf(m_Foundation, lo));
    DrawRectangle(pictal, x0 - 0.1 * S, y, 0.1 * S, S * (Wf + (2 - (oneSide ? 1 : 0)) * 0.1), 0, 3, kBlack, 2, kSolid,
        1);
    // 3. The piles across, each where it stands on the block, with the spacings between them.
    if (piles) {
        double before = 0;
        bool first = true;
        for (double at : PilePlaces(m_PileGroup, true, lo.blockLean)) {
            const double xi = x + S * at;
            DrawPileShaft(pictal, false, h, xi, y, false, S * D, kBlack, 2, kSolid);
            if (!first)
                Dim(pictal, detail, before, y - S * D, xi - before, h, 0, 90);
            before = xi;
            first = false;
        }
    }
    // 4. Widths and heights.
    Dim(pictal, dims, xw, y1 + S * hs + 0.1 * S, S * Wfw, h, 0, 90);
    const TStopper& left = m_Stoppers.m_Left;
    const TStopper& right = m_Stoppers.m_Right;
    Dim(pictal, detail, xw - 0.1 * S, yTop, S * left.height, h, 90, 0);
    Dim(pictal, detail, topLeft, y1 + 0.1 * S, xw - topLeft, h, 0, 90);
    Dim(pictal, detail, xw, y1 + 0.1 * S, S * t, h, 0, 90);
    if (!oneSide)
        Dim(pictal, detail, xw + S * (Wfw - t), y1 + 0.1 * S, S * t, h, 0, 90);
    Dim(pictal, detail, xw + S * Wfw, y1 + 0.1 * S, topRight - (xw + S * Wfw), h, 0, 90);
    Dim(pictal, detail, xw, yTop - 1.1 * S, S * left.width, h, 0, 90);
    Dim(pictal, detail, xw + S * (Wfw - right.width), yTop - 1.1 * S, S * right.width, h, 0, 90);
    Dim(pictal, detail, xw + S * Wfw / 2, y1 + S * (hs - m_BackWall.m_dTopHeight), S * m_BackWall.m_dTopHeight, h, 90,
        0);
    // 5. The wall outline.
    DrawRectangle(pictal, xw, y1, S * hs, S * Wfw, 0, 0, kBlack, 2, kSolid, 1);
    // 6. Hidden lines between the side walls.
    const double xl = xw + S * t;
    const double xr = oneSide ? xw + S * Wfw : xw + S * (Wfw - t);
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
    const double xe = xw + S * Wfw;
    const double points[] = {xw, yTop, xw, yTop + S * left.height, xw + S * left.topWidth, yTop + S * left.height,
        xw + S * left.width, yTop + S * left.innerHeight, xw + S * left.width, yTop, xe - S * right.width, yTop,
        xe - S * right.width, yTop + S * right.innerHeight, xe - S * right.topWidth, yTop + S * right.height, xe,
        yTop + S * right.height, xe, yTop};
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
    // Seen along the front wall: lengths square to it as they are given; the side walls, the approach
    // slab and the cone slope, which run with the bridge axis, as long as they reach square to it
    // (as given when drawn square).
    const double sa = square ? 1.0 : lo.sine;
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
    // Along the bridge: u metres from the front edge of the block's top layer, on which the front wall
    // stands; the block's base from u0, Bf long; its reference point at -top.front.
    const double xf = x - dir * S * (e + cap);
    auto X = [&](double u) { return xf + dir * S * u; };
    const double u0 = lo.base.front - lo.top.front;
    const double Bf = lo.base.back - lo.base.front;
    const double ys = y - S * row.totalHeight;  // the bearing seat, the front-wall top
    const double yt = ys - S * hw;               // the foundation top
    const double yb = yt - S * hf;               // the foundation bottom
    const bool piles = m_Foundation.GetKind() <= TFoundationBlock::NoCap;

    // 1. The foundation's layers, as every support draws an irregular block's.
    m_Foundation.DrawLayers(pictal, false, X(-lo.top.front), yb, S, dir, S, LayersOf(m_Foundation, lo));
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
    const double Lt = sw.GetTopLengthAt(square ? 90.0 : lo.skew);
    const double Lc = sw.GetBottomLengthAt(square ? 90.0 : lo.skew);
    double u = 0;
    for (double v : {e, tb, std::max(0.0, cap + Lt - Lc - tb), Lc}) {
        Dim(pictal, detail, X(u), yt + 0.1 * S, S * v, h, angle, 90);
        u += v;
    }
    // The foundation's width along right under it, or under its piles' shortened shafts.
    Dim(pictal, detail, mirror ? X(u0 + Bf) : X(u0), yb - (piles ? 3 * S * D : 0.0) - 1.6 * h - g, S * Bf, h, 0, 90);
    const double wallTop = ys + S * (bw.m_dHeight + sw.m_dAboveBackWall);
    // The side walls' top length: at a skew the book's length along it beside what the view shows.
    const std::string topText = sa < 1.0 ? AlongSkewText(S * Lt / sa) : std::string();
    Dim(pictal, dims, x, wallTop + 0.5 * S, S * Lt, h, angle, 90, topText.empty() ? nullptr : topText.c_str());
    // 4. The cushion and the piles along, each where it stands, with the spacings between them.
    if (m_Foundation.IsPileCap())
        DrawRectangle(pictal, X(u0 - 0.1), yb, 0.1 * S, S * (Bf + 0.2), 0, mirror ? 2 : 3, kBlack, 2, kSolid, 1);
    if (piles) {
        double before = 0;
        bool first = true;
        for (double at : PilePlaces(m_PileGroup, false, lo.blockLean)) {
            const double xi = X(at - lo.top.front);
            DrawPileShaft(pictal, false, h, xi, yb, false, S * D, kBlack, 2, kSolid);
            if (!first)
                Dim(pictal, detail, std::min(before, xi), yb - S * D, std::fabs(xi - before), h, 0, 90);
            before = xi;
            first = false;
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
    DrawLineBy(pictal, px, py, dir * S * bw.m_dTopThickness, 0, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, 0, -S * bw.m_dTopHeight, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, dir * S * (bw.m_dThickness - bw.m_dTopThickness), 0, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, 0, -S * bw.m_dStepHeight, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, -dir * S * (bw.m_dThickness - bw.m_dBottomThickness), -S * bw.m_dVariableHeight, true,
        kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, 0, -S * rest, true, kBlack, 2, kSolid, 1);
    // The side wall: top, rear vertical segment, variable segment back to the cantilever's root, down.
    px = x;
    py = ys + S * bw.m_dHeight;
    if (sw.m_dAboveBackWall > 0)
        DrawLineBy(pictal, px, py, 0, S * sw.m_dAboveBackWall, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, dir * S * Lt, 0, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, 0, -S * sw.m_dRearHeight, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, -dir * S * Lc, -S * sw.m_dVariableHeight, true, kBlack, 2, kSolid, 1);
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
    // 7. The approach slab on the back wall, falling by its slope along the bridge axis.
    const double slope = std::atan(m_ApproachSlab.m_dSlope / 100);
    const double runs = std::cos(slope) * sa, rises = std::sin(slope);
    DrawRectangle(pictal, x + dir * S * (bw.m_dTopThickness + 0.1), wallTop - S * (bw.m_dTopHeight - 0.1),
        S * m_ApproachSlab.m_dThickness, S * m_ApproachSlab.m_dLength * std::hypot(runs, rises),
        -dir * std::atan2(rises, runs) / kDegToRad, mirror ? 1 : 0, kMagenta, 2, kDash, 1);
    // 8. The cone slope: its top in front of the side wall's rear end by the rear distance.
    const TConeSlope& cone = m_ConeSlope;
    const double n = cone.m_dRatio;
    const double xc = X(e + cap + Lt - cone.m_dRear * sa);
    const double yc = wallTop + S * cone.m_dStart;
    const double yg = yt + S * cone.m_dGround;
    const double farEnd = X(u0 + Bf) + dir * S;
    Line(pictal, xc, yc, xc + dir * S, yc, kBlue, 1, kSolid);
    if (n > 0 && std::isfinite(n)) {
        const double drop = yc - yg;
        const double toe = xc - dir * n * drop * sa;
        Line(pictal, xc, yc, toe, yg, kBlue, 1, kSolid);
        const double front = X(u0);
        const double start = ((toe - front) * dir < 0 ? toe : front) - dir * 0.5 * S;
        Line(pictal, start, yg, farEnd, yg, kBlue, 1, kSolid);
        m_dGround[0] = start;
        m_dGround[1] = farEnd;
        m_dGround[2] = yg;
        m_dGround[3] = yg;
    } else if (n < 0 && std::isfinite(n)) {
        const double run = S * (Lt + cap - cone.m_dRear * sa);
        const double drop = run / sa / std::fabs(n);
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
    const double xb = x - dir * S * row.lineDistance;
    Dim(pictal, detail, mirror ? xb : X(e), ys - 0.5 * S, S * (cap - row.lineDistance), h, 0, 90);
    Dim(pictal, detail, mirror ? x : xb, ys - 0.5 * S, S * row.lineDistance, h, 0, 90);
    // 10. The bearing line.
    Line(pictal, xb, y, xb, y + S * (m_Stoppers.m_Right.height + 1), kGreen, 2, kDashDot);
}
