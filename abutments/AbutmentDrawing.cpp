// The upper part of an abutment's side view: cap beam, retaining board, back wall, ear wall,
// approach slab, fill and cone slope, bearing.
#include <algorithm>
#include <cmath>

#include "abutments/Abutment.h"
#include "model/records/Bearings.h"
#include "model/util/Numeric.h"
#include "sketch/Pictal.h"

namespace {

// Colours hold red in the low byte and blue in the third, as kRed and kBlue show; the style codes
// go straight to the draw calls.
constexpr int kBlack = 0;
constexpr int kRed = 0xFF;
constexpr int kBlue = 0xFF0000;
constexpr int kMagenta = 0xFF00FF;
constexpr int kGreen = 0x8000;
constexpr int kBrown = 0x2A2AA5;
constexpr int kSolid = 0, kDash = 1, kDashDot = 3;

}  // namespace

// x is the back wall's front line, yC the cap top, y the level of the bearing dimensions and s the
// scale. Ear-wall lengths are divided by k, while slab and cone lengths are multiplied by it.
// ground is written only when the cone has a slope.
void DrawAbutmentSide(CPictal* pictal, const TAbutmentSide& a, double x, double y, double yC, double s, double k,
    bool mirror, bool showDimensions, double ground[4])
{
    // A missing record draws nothing and leaves ground as the caller set it.
    if (!pictal || !a.capBeam || !a.backWall || !a.wingWalls || !a.stoppers || !a.slab || !a.cone || !a.bearings)
        return;
    int s1 = 0, textHeight = 0, s4 = 0, s5 = 0, s6 = 0;
    double s3 = 0;
    pictal->GetScaledSizes(s1, textHeight, s3, s4, s5, s6, s);
    // Every horizontal offset is multiplied by dir, so a mirrored side grows to the left; angle
    // turns the horizontal dimension text with it.
    const double dir = mirror ? -1.0 : 1.0;
    const double angle = mirror ? 180.0 : 0.0;
    const TBackWall& bw = *a.backWall;
    const TWingWall& ww = *a.wingWalls;
    const double hc = a.capBeam->m_dSize[0];
    const double capWidth = a.capBeam->m_dSize[2];
    const double edge = bw.m_dCapEdgeDistance;
    const int dims = showDimensions ? 1 : 0;

    // Cap beam: its front edge, its top up to the back wall, its bottom, its back edge.
    const double xc = x - edge * s * dir;
    DrawLine(pictal, xc, yC - hc * s, xc, yC, kBlack, 2, kSolid, 1);
    DrawLine(pictal, xc, yC, xc + (capWidth - bw.m_dBottomThickness) * s * dir, yC, kBlack, 2, kSolid, 1);
    DrawLine(pictal, xc, yC - hc * s, xc + capWidth * s * dir, yC - hc * s, kBlack, 2, kSolid, 1);
    DrawLine(pictal, xc + capWidth * s * dir, yC - hc * s, xc + capWidth * s * dir, yC, kBlack, 2, kSolid, 1);

    // Retaining board at the cap's front.
    const TStopper& board = mirror ? a.stoppers->m_Right : a.stoppers->m_Left;
    DrawLine(pictal, xc, yC + board.innerHeight * s, x, yC + board.innerHeight * s, kBlack, 2, kSolid, 1);
    DrawLine(pictal, xc, yC, xc, yC + board.height * s, kBlack, 2, kSolid, 1);

    // Back wall.
    double px = x, py = yC;
    // rest makes the outline's vertical steps sum to zero, so it closes on the cap top: height
    // 2.0, top 0.4, step 0.3 and variable 0.5 give a rest of 0.8.
    const double rest = bw.m_dHeight - bw.m_dTopHeight - bw.m_dStepHeight - bw.m_dVariableHeight;
    // Each DrawLineBy with true moves px, py on to the segment's end; the horizontal steps net to
    // bottomThickness behind x.
    DrawLineBy(pictal, px, py, 0, bw.m_dHeight * s, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, bw.m_dTopThickness * s * dir, 0, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, 0, -bw.m_dTopHeight * s, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, (bw.m_dThickness - bw.m_dTopThickness) * s * dir, 0, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, 0, -bw.m_dStepHeight * s, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, -(bw.m_dThickness - bw.m_dBottomThickness) * s * dir, -bw.m_dVariableHeight * s, true,
        kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, 0, -rest * s, true, kBlack, 2, kSolid, 1);

    // Ear wall from the back-wall top.
    const double top = yC + bw.m_dHeight * s;
    px = x;
    py = top;
    // Only a positive rise lifts the ear wall's start; wallTop keeps that level for the
    // dimensions.
    if (ww.m_dAboveBackWall > 0)
        DrawLineBy(pictal, px, py, 0, ww.m_dAboveBackWall * s, true, kBlack, 2, kSolid, 1);
    const double wallTop = py;
    DrawLineBy(pictal, px, py, ww.m_dTopLength / k * s * dir, 0, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, 0, -ww.m_dRearHeight * s, true, kBlack, 2, kSolid, 1);
    // The slanted edge and the bottom end bottomThickness behind x, one full ear-wall height below
    // wallTop.
    DrawLineBy(pictal, px, py, -(ww.m_dTopLength - ww.m_dBottomLength - bw.m_dBottomThickness) / k * s * dir,
        -(ww.m_dHeight - ww.m_dRearHeight) * s, true, kBlack, 2, kSolid, 1);
    DrawLineBy(pictal, px, py, -ww.m_dBottomLength / k * s * dir, 0, true, kBlack, 2, kSolid, 1);
    const double rearX = x + ww.m_dTopLength / k * s * dir;
    DrawDimension(pictal, dims, xc, wallTop + 0.5 * s, edge * s, textHeight, angle, 90, nullptr, kRed);
    DrawDimension(pictal, dims, x, wallTop + 0.5 * s, ww.m_dTopLength / k * s, textHeight, angle, 90, nullptr, kRed);
    DrawDimension(pictal, dims, rearX + 0.5 * s * dir, wallTop - ww.m_dRearHeight * s, ww.m_dRearHeight * s,
        textHeight, 90, 0, nullptr, kRed);
    DrawDimension(pictal, dims, rearX + 0.5 * s * dir, wallTop - ww.m_dHeight * s, (ww.m_dHeight - ww.m_dRearHeight) * s,
        textHeight, 90, 0, nullptr, kRed);

    // Approach slab, turned by its slope.
    const double slabX = x + (bw.m_dTopThickness + 0.1) * s * dir;
    const double slabY = top - (bw.m_dTopHeight - 0.1) * s;
    DrawRectangle(pictal, slabX, slabY, a.slab->m_dThickness * s, a.slab->m_dLength * k * s,
        -dir * std::atan(a.slab->m_dSlope / 100) / kDegToRad, mirror ? 1 : 0, kMagenta, 1, kDash, 1);

    // Fill and cone slope; the cone's toe and the far ground point are kept for the bridge's ground.
    const TConeSlope& cone = *a.cone;
    const double xf = x + (ww.m_dTopLength - cone.m_dRear) * s * k * dir;
    const double yf = yC + (bw.m_dHeight + ww.m_dAboveBackWall + cone.m_dStart) * s;
    DrawLine(pictal, xf, yf, xf + s * dir, yf, kBlue, 1, kSolid, 1);
    if (cone.m_dRatio > 0) {
        // D is the fill's drop from its start to the ground line. The toe lies D·|ratio|·k against
        // dir from xf: D 50, ratio 1.5 and k 1 give 75.
        const double D =
            (a.bodyHeight + hc + bw.m_dHeight + ww.m_dAboveBackWall + cone.m_dStart - cone.m_dGround) * s;
        const double toeX = xf - D * std::fabs(cone.m_dRatio) * k * dir;
        const double toeY = yf - D;
        DrawLine(pictal, xf, yf, toeX, toeY, kBlue, 1, kSolid, 1);
        // The ground extends half of s beyond the further of x and the toe, and reaches past the
        // skewed wing-wall bottom plus blockLength.
        const double leftX = ((toeX - x) * dir > 0 ? x : toeX) - s / 2 * dir;
        const double rightX = x + s * dir + (ww.GetBottomLengthAt(a.skew) + a.blockLength) * s * k * dir;
        DrawLine(pictal, toeX, toeY, rightX, toeY, kBrown, 1, kSolid, 1);
        ground[0] = leftX;
        ground[1] = rightX;
        ground[2] = toeY;
        ground[3] = toeY;
    }

    // Bearing on the cap top, its position and its line.
    const TBearingRow& row = a.bearings->m_Row[0];
    const double bx = x - row.lineDistance * s * dir;
    // The bearing is 0.7 of the edge distance wide, at most 0.6: edge 1.0 gives 0.6, edge 0.5
    // gives 0.35.
    DrawRectangle(pictal, bx, yC, row.totalHeight * s, std::min(0.7 * edge, 0.6) * s, 0, 4, kBlack, 2, kSolid, 1);
    // The two dimensions split the edge distance at the bearing line.
    DrawDimension(pictal, dims, xc, y, (edge - row.lineDistance) * s, textHeight, angle, 90, nullptr, kRed);
    DrawDimension(pictal, dims, bx, y, row.lineDistance * s, textHeight, angle, 90, nullptr, kRed);
    DrawLine(pictal, bx, y, bx, y + (a.stoppers->m_Right.height + 1) * s, kGreen, 2, kDashDot, 1);
}
