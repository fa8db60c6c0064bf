// Drawings of the wall: elevation (across the bridge), plan and side view (along the bridge).
#include "model/records/WallPierBody.h"
#include "model/util/Numeric.h"
#include "model/util/Rotation.h"
#include "sketch/Pictal.h"

namespace {

// Colour and line-type arguments of the sketch calls. Black solid lines carry the outline; magenta
// dashed ones carry the shaft section that the plan shows under a differing head.
constexpr int kBlack = 0;
constexpr int kMagenta = 0xFF00FF;
constexpr int kSolid = 0, kDash = 1;

// Elevation and side view differ only in the extent they show: width or thickness.
void DrawOutline(CPictal* ctl, double x, double y, double s, double H, double hf, double hc, double top,
                 double bottom, double Tt, double Tb, bool round)
{
    // A depth z is drawn at y - s z, so the wall hangs below (x, y). With a constant part at the
    // top it is a full rectangle of height s hc; without one only the top edge is drawn and the
    // flare starts right at y.
    if (hc > 0) {
        DrawRectangle(ctl, x, y, s * hc, s * top, 0, 6, kBlack, 2, kSolid, 1);
        if (round)
            DrawCylinderShading(ctl, x, y - s * hc, s * hc, s * top, s * top, s * Tt / 2, s * Tt / 2, 0, 0);
    } else {
        DrawLine(ctl, x - s * top / 2, y, x + s * top / 2, y, kBlack, 2, kSolid, 1);
    }
    // The two flared sides run from the top extent at depth hc to the bottom extent at depth hf.
    // With the defaults (Wt 14, Wb 12.5, hc 0, hf 2) the elevation's sides go from x ± 7 s at y to
    // x ± 6.25 s at y - 2 s.
    DrawLine(ctl, x - s * top / 2, y - s * hc, x - s * bottom / 2, y - s * hf, kBlack, 2, kSolid, 1);
    DrawLine(ctl, x + s * top / 2, y - s * hc, x + s * bottom / 2, y - s * hf, kBlack, 2, kSolid, 1);
    if (round)
        DrawCylinderShading(ctl, x, y - s * hf, s * (hf - hc), s * bottom, s * top, s * Tb / 2, s * Tt / 2, 0, 0);
    // The shaft below the flare, of height s (H - hf); the call is made even when hf equals H and
    // that height is zero.
    DrawRectangle(ctl, x, y - s * hf, s * (H - hf), s * bottom, 0, 6, kBlack, 2, kSolid, 1);
    if (round)
        DrawCylinderShading(ctl, x, y - s * H, s * (H - hf), s * bottom, s * bottom, s * Tb / 2, s * Tb / 2, 0, 0);
}

}  // namespace

// The two trailing ints are ignored. A null control or view 0 returns before anything is cleared.
// Any other view number still clears (when asked) and refreshes, with nothing drawn in between.
void TWallPierBody::Draw(CPictal* ctl, int view, bool clearFirst, double x, double y, double angle, double scale,
                         int, int) const
{
    if (!ctl || view == 0)
        return;
    if (clearFirst)
        ClearDrawing(ctl);
    if (view == 1)
        DrawElevation(ctl, x, y, angle, scale);
    else if (view == 2)
        DrawPlan(ctl, x, y, angle, scale);
    else if (view == 3)
        DrawSide(ctl, x, y, angle, scale);
    UpdateDrawing(ctl);
}

// Across the bridge the widths give the extents and the thicknesses the end radii of the shading;
// the angle is ignored.
void TWallPierBody::DrawElevation(CPictal* ctl, double x, double y, double, double s) const
{
    DrawOutline(ctl, x, y, s, m_dHeight, m_dFlareHeight, m_dConstantHeight, m_dTopWidth, m_dBottomWidth,
        m_dTopThickness, m_dBottomThickness, m_nEndShape == WALL_ENDS_SEMICIRCULAR);
}

// Along the bridge the thicknesses serve both as the extents and as the radii of the shading; the
// angle is ignored.
void TWallPierBody::DrawSide(CPictal* ctl, double x, double y, double, double s) const
{
    DrawOutline(ctl, x, y, s, m_dHeight, m_dFlareHeight, m_dConstantHeight, m_dTopThickness, m_dBottomThickness,
        m_dTopThickness, m_dBottomThickness, m_nEndShape == WALL_ENDS_SEMICIRCULAR);
}

// The rectangles get the angle directly, while line ends and arc centres are turned point by point
// through the lambdas below. Arcs add the angle to their start and always span 180 degrees.
void TWallPierBody::DrawPlan(CPictal* ctl, double x, double y, double angle, double s) const
{
    // A local point (u across, v along the bridge) turned by the angle about (x, y).
    const TRotation turn{x, y, DegToRad(angle)};
    auto line = [&](double u1, double v1, double u2, double v2, int colour, int width, int type) {
        const double x1 = x + s * u1, y1 = y + s * v1, x2 = x + s * u2, y2 = y + s * v2;
        DrawLine(ctl, turn.RotatedX(x1, y1), turn.RotatedY(x1, y1), turn.RotatedX(x2, y2), turn.RotatedY(x2, y2),
            colour, width, type, 1);
    };
    auto arc = [&](double u, double v, double r, double start, int colour, int width, int type) {
        const double cx = x + s * u, cy = y + s * v;
        DrawArc(ctl, turn.RotatedX(cx, cy), turn.RotatedY(cx, cy), s * r, start + angle, 180, colour, width, type, 1);
    };
    const double Wt = m_dTopWidth, Wb = m_dBottomWidth, Tt = m_dTopThickness, Tb = m_dBottomThickness;
    // Exact comparison: the shaft is drawn dashed beneath the head only when the two sections
    // differ in thickness or width.
    const bool differs = Tb != Tt || Wb != Wt;
    if (m_nEndShape == WALL_ENDS_RECTANGULAR) {
        if (differs) {
            DrawRectangle(ctl, x, y, s * Tb, s * Wb, angle, 8, kMagenta, 1, kDash, 1);
            // Four dashed connectors, one per corner, join the shaft rectangle's corners to the
            // matching head corners.
            for (int i : {-1, 1})
                for (int j : {-1, 1})
                    line(i * Wb / 2, j * Tb / 2, i * Wt / 2, j * Tt / 2, kMagenta, 1, kDash);
        }
        DrawRectangle(ctl, x, y, s * Tt, s * Wt, angle, 8, kBlack, 2, kSolid, 1);
        return;
    }
    // Half circles centred so that the overall width is Wb for the shaft and Wt for the head.
    const double cb = (Wb - Tb) / 2, ct = (Wt - Tt) / 2;
    if (differs) {
        // The left arc starts at 90 degrees and the right one at 270, so their 180 degree spans
        // start half a turn apart.
        arc(-cb, 0, Tb / 2, 90, kMagenta, 1, kDash);
        arc(cb, 0, Tb / 2, 270, kMagenta, 1, kDash);
        for (int j : {-1, 1})
            line(-cb, j * Tb / 2, cb, j * Tb / 2, kMagenta, 1, kDash);
        // Dashed lines from the ends of the shaft's straight sides to those of the head, one per
        // corner.
        for (int i : {-1, 1})
            for (int j : {-1, 1})
                line(i * cb, j * Tb / 2, i * ct, j * Tt / 2, kMagenta, 1, kDash);
    }
    // The head outline is solid black and is drawn in both cases, after the dashed shaft.
    arc(-ct, 0, Tt / 2, 90, kBlack, 2, kSolid);
    arc(ct, 0, Tt / 2, 270, kBlack, 2, kSolid);
    for (int j : {-1, 1})
        line(-ct, j * Tt / 2, ct, j * Tt / 2, kBlack, 2, kSolid);
}
