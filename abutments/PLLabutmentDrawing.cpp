// The column abutment's drawings: the side view (a cut along the bridge) with its dimensions.
#include <cmath>

#include "abutments/Abutment.h"
#include "abutments/PLLabutment.h"
#include "model/util/Numeric.h"
#include "sketch/Pictal.h"

namespace {

constexpr int kBlack = 0;
constexpr int kSolid = 0;

}  // namespace

void CPLLabutment::DrawViews(CPictal* pictal, bool dimensions, int view)
{
    DrawAbutmentViews(*this, pictal, dimensions, view, m_WingWalls.GetTopLengthAt(90.0),
        m_BackWall.m_dHeight + m_WingWalls.m_dAboveBackWall);
}

void CPLLabutment::DrawSide(CPictal* pictal, double x, double y, bool showDimensions, bool dimensions, double s,
    bool noSkew, bool mirror)
{
    if (!pictal)
        return;
    const double skew = m_Superstructure.m_dSkew;
    m_dResults[0] = skew;
    const double dir = mirror ? -1.0 : 1.0;
    const double sine = std::sin(DegToRad(skew));
    const double k = noSkew || !(std::fabs(sine) > kZeroTolerance) ? 1.0 : 1.0 / sine;
    const bool shown = showDimensions && dimensions;

    // The cap-beam top under the bearing; the pile top under the column axis.
    const double yC = y - s * m_Bearings.m_Row[0].totalHeight;
    const double hc = m_CapBeam.m_dSize[0];
    const double hcol = m_Columns.m_dHeight;
    const double xp = x - GetColumnAxisDistance() * s * dir;
    const double yp = yC - (hc + hcol) * s;
    if (m_Foundation.GetKind() <= TFoundationBlock::PileCapBeam)
        m_PileGroup.Draw(pictal, 3, false, xp, yp, mirror ? 180.0 : 0.0, s, shown, 0.0, false, false);

    // The columns: front edge and back edge from the pile top up to the cap beam.
    const double xf = x - (m_BackWall.m_dCapEdgeDistance - m_Columns.m_dEdge) * s * dir;
    DrawLine(pictal, xf, yp, xf, yp + hcol * s, kBlack, 2, kSolid, 1);
    const double xr = xf + m_Columns.m_dSize * s * dir;
    DrawLine(pictal, xr, yp, xr, yp + hcol * s, kBlack, 2, kSolid, 1);

    TAbutmentSide side;
    side.capBeam = &m_CapBeam;
    side.backWall = &m_BackWall;
    side.wingWalls = &m_WingWalls;
    side.stoppers = &m_Stoppers;
    side.slab = &m_ApproachSlab;
    side.cone = &m_ConeSlope;
    side.bearings = &m_Bearings;
    side.bodyHeight = 0;  // the ground line is measured from the cap-beam bottom
    side.blockLength = m_Foundation.GetPlanLength(90.0);
    side.skew = skew;
    DrawAbutmentSide(pictal, side, x, y, yC, s, k, mirror, shown, m_dGround);
}
