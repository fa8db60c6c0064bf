// The rib abutment's drawings: the side view (a cut along the bridge) with its dimensions.
#include <cmath>

#include "abutments/Abutment.h"
#include "abutments/RIBabutment.h"
#include "model/util/Numeric.h"
#include "sketch/Pictal.h"

namespace {

constexpr int kBlack = 0;
constexpr int kBlue = 0xFF0000;
constexpr int kSolid = 0;

}  // namespace

void CRIBabutment::DrawViews(CPictal* pictal, bool dimensions, int view)
{
    if (!pictal)
        return;
    int s1 = 0, s2 = 0, s4 = 0, s5 = 0, s6 = 0;
    double s3 = 0;
    // The scaled text and symbol sizes for scale 100 feed the title; views 1 and 2 only get their
    // layer and the update.
    pictal->GetScaledSizes(s1, s2, s3, s4, s5, s6, 100);
    const std::string layer = DrawingLayerName(view);
    AddDrawingLayer(pictal, layer, true);
    ActivateDrawingLayer(pictal, layer);
    const double H = GetDrawingHeight() * 100;
    const double L = GetLengthAlong(0) * 100;
    if (view == 0 || view == 3) {
        DrawTitle(pictal, L / 2 + 400, H + 250, "侧面图", s2, s4, s5, s6, kBlue, 1);
        const double E = m_WingWalls.GetTopLengthAt(90.0);
        // x is chosen so the ear walls' top end falls at L + 400, and y puts the bearing top one
        // back-wall-plus-ear-wall height below H + 100.
        DrawSide(pictal, L + 400 - E * 100, H + 100 - (m_BackWall.m_dHeight + m_WingWalls.m_dAboveBackWall) * 100,
            dimensions, true, 100, false, false);
    }
    UpdateDrawing(pictal);
}

void CRIBabutment::DrawSide(CPictal* pictal, double x, double y, bool showDimensions, bool dimensions, double s,
    bool noSkew, bool mirror)
{
    if (!pictal)
        return;
    const double skew = m_Superstructure.m_dSkew;
    m_dResults[0] = skew;
    const double dir = mirror ? -1.0 : 1.0;
    const double sine = std::sin(DegToRad(skew));
    // k stretches lengths seen across the skew: a skew of 30° gives sine 0.5 and k = 2, while 90°,
    // noSkew or a sine within kZeroTolerance keep 1.
    const double k = noSkew || !(std::fabs(sine) > kZeroTolerance) ? 1.0 : 1.0 / sine;
    const bool shown = showDimensions && dimensions;

    // The cap-beam top under the bearing, and the foundation block under the ribs.
    const double yC = y - s * m_Bearings.m_Row[0].totalHeight;
    const double F = m_Foundation.GetPlanLength(90.0);
    const double hc = m_CapBeam.m_dSize[0];
    const double hr = m_Ribs.m_dHeight;
    const double hf = m_Foundation.m_dSize[0];
    // xb is the block centre, P − F/2 from the back wall's front face; dir turns every horizontal
    // offset round for a mirrored view.
    const double xb = x - (GetFrontDistance() - F / 2) * s * dir;
    // The block's base (also under a spread footing, which stands right under the ribs).
    const double yb = yC - (hc + hr + hf) * s;
    const int kind = m_Foundation.GetKind();
    const int count = static_cast<int>(m_Ribs.m_dCount);
    m_Foundation.DrawSide(pictal, xb, yb, mirror ? 180.0 : 0.0, s, shown, shown, false, count, m_Ribs.m_dSpacing,
        skew, m_PileGroup.m_dSize);
    // Only a pile cap gets this extra rectangle at its base.
    if (m_Foundation.IsPileCap())
        DrawRectangle(pictal, xb, yb, 0.1 * s, (F + 0.2) * s, 0, 6, kBlack, 2, kSolid, 1);
    if (kind <= TFoundationBlock::NoCap)
        m_PileGroup.Draw(pictal, 3, false, xb, yb, mirror ? 180.0 : 0.0, s, shown, 0.0, false, false);

    // The rib: its back edge up from the block top, its front edge one bottom length further.
    const TRibBody& r = m_Ribs;
    // The rib's back edge stands P less the bottom front edge from x.
    const double xr = x - (m_BackWall.m_dCapEdgeDistance - r.m_dTopFrontEdge - r.m_dTopLength + r.m_dBottomLength) *
                              s * dir;
    const double yr = yb + hf * s;
    double px = xr, py = yr;
    if (r.m_dBottomSegment > 0)
        DrawLineBy(pictal, px, py, 0, r.m_dBottomSegment * s, true, kBlack, 2, kSolid, 1);
    // The bottom segment, this sloped middle and the top segment together rise the full rib
    // height; the slope moves across by the bottom length less the top length, 1.4 − 1.0 = 0.4 for
    // example.
    DrawLineBy(pictal, px, py, (r.m_dBottomLength - r.m_dTopLength) * s * dir,
        (r.m_dHeight - r.m_dTopSegment - r.m_dBottomSegment) * s, true, kBlack, 2, kSolid, 1);
    if (r.m_dTopSegment > 0)
        DrawLineBy(pictal, px, py, 0, r.m_dTopSegment * s, true, kBlack, 2, kSolid, 1);
    // The front edge is one straight line of full rib height, a bottom length in front of the back
    // edge.
    DrawLine(pictal, xr + r.m_dBottomLength * s * dir, yr, xr + r.m_dBottomLength * s * dir, yr + hr * s, kBlack, 2,
        kSolid, 1);

    TAbutmentSide side;
    side.capBeam = &m_CapBeam;
    side.backWall = &m_BackWall;
    side.wingWalls = &m_WingWalls;
    side.stoppers = &m_Stoppers;
    side.slab = &m_ApproachSlab;
    side.cone = &m_ConeSlope;
    side.bearings = &m_Bearings;
    side.bodyHeight = hr;
    side.blockLength = F;
    side.skew = skew;
    // The shared routine draws the cap beam, back wall, ear walls, boards, slab, cone and bearings
    // from y and yC, using k for skewed lengths and m_dGround for the ground points.
    DrawAbutmentSide(pictal, side, x, y, yC, s, k, mirror, shown, m_dGround);
}
