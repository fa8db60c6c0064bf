// Drawings of the hollow pier body: elevation (across the bridge), side view (along it) and plan.
#include <cmath>

#include "model/records/HollowPierBody.h"
#include "model/util/Numeric.h"
#include "sketch/Pictal.h"

namespace {

// Colours are passed as integers to the drawing calls. kSolid and kDash are line styles, and
// kTopCentre and kCentre are the anchor codes given to DrawRectangle.
constexpr int kBlack = 0;
constexpr int kMagenta = 0xFF00FF;
constexpr int kSolid = 0, kDash = 1;
constexpr int kTopCentre = 6, kCentre = 8;

// Every line of the hidden void is drawn thin, dashed and magenta; DrawPlan's inner rectangle is
// drawn in the same style.
void VoidLine(CPictal* ctl, double x1, double y1, double x2, double y2)
{
    DrawLine(ctl, x1, y1, x2, y2, kMagenta, 1, kDash, 1);
}

// Elevation and side view share one outline: the width and the three wall thicknesses (middle,
// top of the top thickened segment, bottom of the bottom one) across the view.
void DrawUpright(CPictal* ctl, const THollowPierBody& b, double x, double y, double s, double width, double wall,
    double topWall, double bottomWall)
{
    // A solid body skips this block and gets only the outer rectangle drawn at the end.
    if (b.IsHollow()) {
        const double H = b.m_dHeight, hs1 = b.m_dTopSolid, ht1 = b.m_dTopTaper;
        const double hs2 = b.m_dBottomSolid, ht2 = b.m_dBottomTaper;
        const double half = s * width / 2;
        // Depths run downward as decreasing y from the top at y. For example, with H=20, hs1=1,
        // ht1=2, hs2=2, ht2=3 and s=10, yTop=y-10, yMiddleTop=y-30, yMiddleBottom=y-150 and
        // yBottom=y-180.
        const double yTop = y - s * hs1, yMiddleTop = y - s * (hs1 + ht1);
        const double yBottom = y - s * (H - hs2), yMiddleBottom = y - s * (H - hs2 - ht2);
        VoidLine(ctl, x - half + s * topWall, yTop, x + half - s * topWall, yTop);
        // Over the top taper, each inner face slopes from the topWall inset to the middle wall
        // inset.
        for (double side : {-1.0, 1.0})
            VoidLine(ctl, x + side * (half - s * topWall), yTop, x + side * (half - s * wall), yMiddleTop);
        VoidLine(ctl, x - half + s * bottomWall, yBottom, x + half - s * bottomWall, yBottom);
        // The bottom taper mirrors the top one, going from the bottomWall inset up to the middle
        // wall inset.
        for (double side : {-1.0, 1.0})
            VoidLine(ctl, x + side * (half - s * bottomWall), yBottom, x + side * (half - s * wall), yMiddleBottom);
        // Straight inner faces join the two tapers at the middle wall thickness.
        for (double side : {-1.0, 1.0})
            VoidLine(ctl, x + side * (half - s * wall), yMiddleTop, x + side * (half - s * wall), yMiddleBottom);
    }
    // The outer outline is drawn last and on every path, anchored at its top centre, with the
    // scaled height passed before the width.
    DrawRectangle(ctl, x, y, s * b.m_dHeight, s * width, 0, kTopCentre, kBlack, 2, kSolid, 1);
}

}  // namespace

void THollowPierBody::Draw(CPictal* ctl, int view, bool clearFirst, double x, double y, double angle,
    double scale) const
{
    // A null control or view 0 returns without clearing anything. Any other view outside 1..3 only
    // clears (when asked) and updates.
    if (!ctl || view == 0)
        return;
    if (clearFirst)
        ClearDrawing(ctl);
    if (view == 1)
        DrawElevation(ctl, x, y, scale);
    else if (view == 2)
        DrawPlan(ctl, x, y, angle, scale);
    else if (view == 3)
        DrawSide(ctl, x, y, scale);
    UpdateDrawing(ctl);
}

void THollowPierBody::DrawElevation(CPictal* ctl, double x, double y, double s) const
{
    // The elevation spans the width B and uses the across-bridge wall thicknesses.
    DrawUpright(ctl, *this, x, y, s, m_dWidth, m_dWallAcross, m_dTopWallAcross, m_dBottomWallAcross);
}

void THollowPierBody::DrawSide(CPictal* ctl, double x, double y, double s) const
{
    // The side view spans the thickness T and uses the along-bridge wall thicknesses.
    DrawUpright(ctl, *this, x, y, s, m_dThickness, m_dWallAlong, m_dTopWallAlong, m_dBottomWallAlong);
}

void THollowPierBody::DrawPlan(CPictal* ctl, double x, double y, double angle, double s) const
{
    const double c = std::cos(DegToRad(angle)), sn = std::sin(DegToRad(angle));
    // A local offset (u across, v along the bridge, metres) in the control.
    auto px = [&](double u, double v) { return x + s * (c * u - sn * v); };
    // The offset is turned by angle and scaled about (x,y). For example, at 90 degrees (c=0,
    // sn=1), u=1, v=0 maps to (x, y+s).
    auto py = [&](double u, double v) { return y + s * (c * v + sn * u); };
    auto line = [&](double u1, double v1, double u2, double v2) {
        VoidLine(ctl, px(u1, v1), py(u1, v1), px(u2, v2), py(u2, v2));
    };
    const double B = m_dWidth, T = m_dThickness;
    if (IsHollow()) {
        // The void's outline at the bottom walls is drawn as one dashed rectangle, turned by the
        // same angle about (x,y).
        DrawRectangle(ctl, x, y, s * (T - 2 * m_dBottomWallAlong), s * (B - 2 * m_dBottomWallAcross), angle, kCentre,
            kMagenta, 1, kDash, 1);
        // These are half sizes of the void: bi and ti at the middle walls, bc and tc cut back by
        // the chamfers, and bt and tt at the top walls. For example, B=6 with a 0.5 wall and a 0.3
        // chamfer gives bi=2.5 and bc=2.2.
        const double bi = (B - 2 * m_dWallAcross) / 2, ti = (T - 2 * m_dWallAlong) / 2;
        const double bc = bi - m_dChamferAcross, tc = ti - m_dChamferAlong;
        const double bt = (B - 2 * m_dTopWallAcross) / 2, tt = (T - 2 * m_dTopWallAlong) / 2;
        // The straight inner faces stop where the corner chamfers begin.
        for (double su : {-1.0, 1.0}) {
            line(su * bi, -tc, su * bi, tc);
            line(-bc, su * ti, bc, su * ti);
        }
        for (double su : {-1.0, 1.0}) {
            for (double sv : {-1.0, 1.0}) {
                // At each corner, one line draws the chamfer, and two lines join its ends to the
                // corner of the void at the top walls.
                line(su * bc, sv * ti, su * bi, sv * tc);
                line(su * bc, sv * ti, su * bt, sv * tt);
                line(su * bi, sv * tc, su * bt, sv * tt);
            }
        }
    }
    DrawRectangle(ctl, x, y, s * T, s * B, angle, kCentre, kBlack, 2, kSolid, 1);
}
