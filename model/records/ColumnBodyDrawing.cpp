// Drawings of the column body: elevation, plan and side view.
#include <algorithm>
#include <cmath>

#include "model/records/ColumnBody.h"
#include "model/sections/SectionShape.h"
#include "model/util/Numeric.h"
#include "sketch/Pictal.h"

namespace {

constexpr int kBlack = 0;
constexpr int kWhite = 0xFFFFFF;
constexpr int kMagenta = 0xFF00FF;
// More columns than any row can hold only come from a damaged value: draw no more than these.
constexpr int64_t kMaxDrawnColumns = 1000;

// Negative counts draw nothing; the upper clamp at kMaxDrawnColumns bounds the drawing loops.
int64_t DrawnColumns(double n) {
    const int64_t c = CountFromDouble(n);
    return c < 0 ? 0 : std::min(c, kMaxDrawnColumns);
}

// The outline of a flared head over a column of width w whose axis is at x, the head's top at y.
void DrawFlaredHead(CPictal* ctl, double x, double y, double w, double root, double end, double length) {
    // Six corners run from the top edge spanning the whole head length at y, down to the tips at
    // the end height, and in to the column faces at the root height; 12 is the number of doubles,
    // two per corner.
    const double pts[12] = {x - length / 2, y,       x + length / 2, y,        x + length / 2, y - end,
                            x + w / 2,      y - root, x - w / 2,     y - root, x - length / 2, y - end};
    DrawPolyline(ctl, const_cast<double*>(pts), 12, true, kBlack, 2, 0, true);
}

}  // namespace

void TColumnBody::Draw(CPictal* ctl, int view, bool clearFirst, double x0, double y0, double angle, double scale,
                       int, int) const {
    // Without a control, or for view 0, nothing is cleared or refreshed.
    if (!ctl || view == 0) return;
    if (clearFirst) ClearDrawing(ctl);
    if (view == 1) DrawElevation(ctl, x0, y0, scale);
    else if (view == 2) DrawPlan(ctl, x0, y0, angle, scale);
    else if (view == 3) DrawSide(ctl, x0, y0, scale);
    // Any other non-zero view still clears when asked and refreshes, drawing nothing new.
    UpdateDrawing(ctl);
}

void TColumnBody::DrawPlan(CPictal* ctl, double x0, double y0, double angle, double scale) const {
    const int64_t n = DrawnColumns(m_dCount);
    const double c = std::cos(DegToRad(angle)), s = std::sin(DegToRad(angle));
    for (int64_t i = 0; i < n; ++i) {
        // Columns are placed symmetrically about (x0, y0): for 3 columns the offsets are -1, 0 and
        // 1 spacings, scaled and laid out along the direction given by angle in degrees.
        const double along = scale * (static_cast<double>(i) - (static_cast<double>(n) - 1) / 2) * m_dSpacing;
        const double x = x0 + along * c, y = y0 + along * s;
        // A rectangular column uses width and size as its two sides; a round one is a circle of
        // diameter size.
        if (m_nShape == COLUMN_RECTANGULAR)
            DrawRectangle(ctl, x, y, scale * m_dWidth, scale * m_dSize, 0, 8, kBlack, 2, 0, true);
        else
            DrawCircle(ctl, x, y, scale * m_dSize / 2, kBlack, 2, 0, true);
    }
}

void TColumnBody::DrawElevation(CPictal* ctl, double x0, double y0, double scale) const {
    const int64_t n = DrawnColumns(m_dCount);
    const double d = scale * m_dSize, H = scale * m_dHeight, sp = scale * m_dSpacing;
    const bool headed = m_nTopType == COLUMN_TOP_TIE_BEAM || m_nTopType == COLUMN_TOP_FLARED;
    const double root = scale * m_dHeadRootHeight;
    const double top = headed ? y0 - root : y0;  // the shaft stops under the head or top tie beam
    // The shaft loses the same root height, so its foot stays at y0 - H whatever the top type.
    const double shaft = headed ? H - root : H;
    // Same symmetric placement as the plan: axis(i) runs from -(n - 1)/2 to (n - 1)/2 spacings
    // about x0.
    auto axis = [&](int64_t i) { return x0 + (static_cast<double>(i) - (static_cast<double>(n) - 1) / 2) * sp; };
    for (int64_t i = 0; i < n; ++i) {
        const double x = axis(i);
        DrawRectangle(ctl, x, top, shaft, d, 0, 6, kBlack, 2, 0, true);
        if (m_nShape != COLUMN_RECTANGULAR) {
            // Round columns are shaded as cylinders over the shaft; chamfered rectangular ones
            // show two edge lines instead.
            DrawCylinderShading(ctl, x, top - shaft, shaft, d, d, 0, 0, 0, 0);
        } else if (m_nChamfer != CHAMFER_NONE && m_dChamferSize > 0) {
            // The chamfer lines run the full shaft height, set in from each face by the scaled
            // chamfer size: d 1.0 and chamfer 0.1 at scale 1 put them 0.4 from the axis.
            const double e = d / 2 - scale * m_dChamferSize;
            DrawLine(ctl, x - e, top - shaft, x - e, top, kBlack, 2, 0, true);
            DrawLine(ctl, x + e, top - shaft, x + e, top, kBlack, 2, 0, true);
        }
        if (m_nTopType == COLUMN_TOP_FLARED) {
            DrawFlaredHead(ctl, x, y0, d, root, scale * m_dHeadEndHeight, scale * m_dHeadLength);
        }
    }
    // Beams fill only the n - 1 clear gaps: each starts at the right face of column i and spans sp
    // - d to the next column's face.
    for (int64_t i = 0; i + 1 < n; ++i) {
        const double left = axis(i) + d / 2, gap = sp - d;
        // The top tie beam has the root height as its depth at the column tops.
        if (m_nTopType == COLUMN_TOP_TIE_BEAM) DrawRectangle(ctl, left, y0, root, gap, 0, 3, kWhite, 2, 0, true);
        for (double p : m_tieBeamPositions) {
            // A tie beam's position is the depth of its axis below the column tops.
            const double beamTop = y0 - scale * p + scale * m_dTieBeamHeight / 2;
            DrawRectangle(ctl, left, beamTop, scale * m_dTieBeamHeight, gap, 0, 3, kWhite, 2, 0, true);
        }
    }
}

void TColumnBody::DrawSide(CPictal* ctl, double x0, double y0, double scale) const {
    // In the side view a rectangular column shows its width and a round one its diameter.
    const double w = scale * (m_nShape == COLUMN_RECTANGULAR ? m_dWidth : m_dSize);
    const double H = scale * m_dHeight, root = scale * m_dHeadRootHeight;
    const double u = scale * m_dTieBeamThickness, th = scale * m_dTieBeamHeight;
    const bool headed = m_nTopType == COLUMN_TOP_TIE_BEAM || m_nTopType == COLUMN_TOP_FLARED;
    const double top = headed ? y0 - root : y0;
    const double shaft = headed ? H - root : H;
    DrawRectangle(ctl, x0, top, shaft, w, 0, 6, kBlack, 2, 0, true);
    if (m_nShape != COLUMN_RECTANGULAR) DrawCylinderShading(ctl, x0, top - shaft, shaft, w, w, 0, 0, 0, 0);
    if (m_nTopType == COLUMN_TOP_TIE_BEAM) DrawRectangle(ctl, x0, y0, root, u, 0, 6, kMagenta, 2, 1, true);
    if (m_nTopType == COLUMN_TOP_FLARED)
        DrawFlaredHead(ctl, x0, y0, w, root, scale * m_dHeadEndHeight, scale * m_dHeadLength);
    // The tie beams along the height keep the plain black line; only the top tie beam is marked.
    for (double p : m_tieBeamPositions) {
        // Same depth-to-top conversion as in the elevation, drawn with the tie-beam thickness as
        // its width.
        const double beamTop = y0 - scale * p + th / 2;
        DrawRectangle(ctl, x0, beamTop, th, u, 0, 6, kBlack, 2, 0, true);
    }
}
