// The column pier's drawings: the side view (a section along the bridge axis) with its dimensions.
#include <algorithm>
#include <cmath>
#include <string>

#include "model/support/SupportDrawing.h"
#include "model/util/Text.h"
#include "piers/PLLpier.h"
#include "sketch/Pictal.h"
#include "output/VxDebug.h"

namespace {

constexpr int kBlack = 0;
constexpr int kRed = 0xFF;
constexpr int kMagenta = 0xFF00FF;
constexpr int kGreen = 0x8000;
constexpr int kBrown = 0x2A2AA5;
constexpr int kSolid = 0, kDash = 1, kDashDot = 3;

}  // namespace

void CPLLpier::DrawViews(CPictal* pictal, bool dimensions, int view)
{
    DrawPierSideViews(*this, pictal, dimensions, view);
}

void CPLLpier::DrawSide(CPictal* pictal, double x, double y, bool showDimensions, bool detailDimensions,
    double s, bool, bool)
{
    // GetScaledSizes fills textHeight and c for scale s; c later sets how far left the dimension
    // chain stands.
    if (!pictal)
        return;
    int s1 = 0, textHeight = 0, s4 = 0, s5 = 0, s6 = 0;
    double c = 0;
    pictal->GetScaledSizes(s1, textHeight, c, s4, s5, s6, s);
    const int blockKind = m_Foundation.GetKind();
    // Kinds up to NoCap are drawn with piles; tie-beam and no-cap kinds have no block, so their
    // block height t is 0.
    const bool piled = blockKind <= TFoundationBlock::NoCap;
    const bool noBlock = blockKind == TFoundationBlock::TieBeam || blockKind == TFoundationBlock::NoCap;
    // Spread footings have no piles: their base is not offset by pile sizes.
    const double d = piled ? m_PileGroup.m_dSize : 0.0;
    const double t = noBlock ? 0.0 : m_Foundation.m_dSize[0];
    const int connection = m_ColumnBody.GetIntValue();
    const double H = m_ColumnBody.m_dHeight;
    const double w = m_ColumnBody.m_nShape == COLUMN_ROUND         ? m_ColumnBody.m_dSize
                     : m_ColumnBody.m_nShape == COLUMN_RECTANGULAR ? m_ColumnBody.m_dWidth
                                                                   : 0.0;
    const double hc = m_PierCap.m_dSize[0];
    const bool details = showDimensions && detailDimensions;
    const double a = m_ColumnBody.m_dHeadLength;
    const double e = m_ColumnBody.m_dHeadEndHeight;
    const double f = m_ColumnBody.m_dHeadRootHeight;

    // 1. Base level: the underside of the foundation block.
    const double yb = y - (GetDrawingHeight() - 3 * d) * s;

    // 2. Ground line, stored for the whole-bridge elevation.
    double slope = 0, distance = 0;
    m_ColumnBody.GetGroundLine(slope, distance);
    const double L = noBlock ? d : m_Foundation.GetPlanLength(90.0);
    // The ground lies distance above the block top; without a block the pile size sets its length,
    // which spans 0.75 L on each side of the axis and rises by slope per unit of horizontal
    // length.
    const double yg = yb + (distance + t) * s;
    const double half = 0.75 * L * s;
    m_dGround[0] = x - half;
    m_dGround[1] = x + half;
    m_dGround[2] = yg - slope * half;
    m_dGround[3] = yg + slope * half;
    DrawLine(pictal, m_dGround[0], m_dGround[2], m_dGround[1], m_dGround[3], kBrown, 1, kSolid, 1);

    // 3. Foundation block.
    const int count = static_cast<int>(m_ColumnBody.m_dCount);
    // A pile cap's height belongs to the pier's own dimension chain (10.), as the pier cap's heights do.
    m_Foundation.DrawSide(pictal, x, yb, 0.0, s, showDimensions, detailDimensions && !m_Foundation.IsPileCap(), false,
        count, m_ColumnBody.m_dSpacing, m_Superstructure.m_dSkew, m_ColumnBody.m_dSize);
    if (noBlock)
        DrawLine(pictal, x - d / 2 * s, yb, x + d / 2 * s, yb, kBlack, 2, kSolid, 1);
    if (m_Foundation.IsPileCap())
        DrawRectangle(pictal, x, yb, 0.1 * s, (m_Foundation.GetPlanLength(90.0) + 0.2) * s, 0, 6, kBlack, 2, kSolid, 1);

    // 4. Piles.
    if (piled)
        m_PileGroup.Draw(pictal, 3, false, x, yb, 0.0, s, showDimensions, 0.0, false, false);

    // 5. What stands on the columns.
    const double yc = yb + t * s;
    const double columnTop = yc + H * s;
    if (connection == COLUMN_TOP_CAP_BEAM) {
        // The cap's heights belong to the pier's own dimension chain (10.); drawn by the cap as well
        // they would lie a tenth of a metre beside the chain's, text on text. The cap keeps its width.
        m_PierCap.Draw(pictal, 3, false, x, columnTop, 0.0, s, showDimensions, false, false, count,
            m_ColumnBody.m_dSpacing, m_Superstructure.m_dSkew, m_ColumnBody.m_dSize);
    } else if (connection == COLUMN_TOP_TIE_BEAM) {
        // The top tie beam's height is taken from the head root height f, its width from the
        // column width.
        DrawRectangle(pictal, x, columnTop, f * s, w * s, 0, 6, kMagenta, 1, kDash, 1);
    } else if (connection == COLUMN_TOP_FLARED) {
        // The flared head: a top edge of length a, vertical ends of height e, then sloped sides
        // that narrow to the column width f below the top. Example: a 3, w 1.6, e 0.5, f 1.5.
        DrawLine(pictal, x - a / 2 * s, columnTop, x + a / 2 * s, columnTop, kBlack, 2, kSolid, 1);
        DrawLine(pictal, x - a / 2 * s, columnTop, x - a / 2 * s, columnTop - e * s, kBlack, 2, kSolid, 1);
        DrawLine(pictal, x + a / 2 * s, columnTop, x + a / 2 * s, columnTop - e * s, kBlack, 2, kSolid, 1);
        DrawLine(pictal, x - a / 2 * s, columnTop - e * s, x - w / 2 * s, yc + (H - f) * s, kBlack, 2, kSolid, 1);
        DrawLine(pictal, x + a / 2 * s, columnTop - e * s, x + w / 2 * s, yc + (H - f) * s, kBlack, 2, kSolid, 1);
    }

    // 6. Column.
    if (connection == COLUMN_TOP_FLARED) {
        // A flared column's sides stop where the head begins, H - f above the block; the head
        // outline closes the top, so only the bottom edge is added.
        DrawLine(pictal, x - w / 2 * s, yc, x - w / 2 * s, yc + (H - f) * s, kBlack, 2, kSolid, 1);
        DrawLine(pictal, x + w / 2 * s, yc, x + w / 2 * s, yc + (H - f) * s, kBlack, 2, kSolid, 1);
        DrawLine(pictal, x - w / 2 * s, yc, x + w / 2 * s, yc, kBlack, 2, kSolid, 1);
    } else {
        DrawRectangle(pictal, x, yc, H * s, w * s, 0, 4, kBlack, 2, kSolid, 1);
    }
    // The column width is dimensioned across at mid height.
    DrawDimension(pictal, showDimensions ? 1 : 0, x - w / 2 * s, yc + H / 2 * s, w * s, textHeight, 0, 90);

    // 7. Column surface.
    if (m_ColumnBody.m_nShape == COLUMN_ROUND) {
        if (connection == COLUMN_TOP_FLARED) {
            // The round flared column is shaded in three parts: the shaft up to the head, the
            // taper from w to a over f - e, and the end block of width a.
            DrawCylinderShading(pictal, x, yc, (H - f) * s, w * s, w * s, 0, 0, 0, 0);
            DrawCylinderShading(pictal, x, yc + (H - f) * s, (f - e) * s, w * s, a * s, 0, 0, 0, 0);
            DrawCylinderShading(pictal, x, columnTop - e * s, e * s, a * s, a * s, 0, 0, 0, 0);
        } else {
            DrawCylinderShading(pictal, x, yc, H * s, w * s, w * s, 0, 0, 0, 0);
        }
    } else if (m_ColumnBody.m_nShape == COLUMN_RECTANGULAR && m_ColumnBody.m_nChamfer != CHAMFER_NONE) {
        // Chamfered rectangular columns get two lines at half the width less the chamfer size from
        // the axis.
        const double k = w / 2 - m_ColumnBody.m_dChamferSize;
        const double top = connection == COLUMN_TOP_FLARED ? columnTop : columnTop;
        DrawLine(pictal, x - k * s, yc, x - k * s, top, kBlack, 2, kSolid, 1);
        DrawLine(pictal, x + k * s, yc, x + k * s, top, kBlack, 2, kSolid, 1);
    }

    // 8. Bearings.
    const double yt = connection == COLUMN_TOP_CAP_BEAM ? columnTop + hc * s : columnTop;
    const double bearingHeight = m_Bearings.m_Row[0].totalHeight;
    const std::vector<double>& loads = m_Superstructure.m_Reactions;
    bool twoRows = m_Superstructure.m_nTwoRows != 0;
    if (twoRows && loads.size() < 26) {
        // The positions of the second row are missing: the bearings are drawn as one row.
        theLog.Printf("%s：上部荷载数组只有%d个值，第2排支座不能绘出\r\n", kTypeName, static_cast<int>(loads.size()));
        twoRows = false;
    }
    if (!twoRows) {
        // A single row sits on the axis with a width of 0.7 of the support under it, at most 0.6;
        // for example, a cap of 1.6 gives min(1.12, 0.6) = 0.6.
        const double b = connection == COLUMN_TOP_CAP_BEAM ? m_PierCap.m_dSize[2]
                         : connection == COLUMN_TOP_FLARED ? a
                                                           : w;
        DrawLine(pictal, x, yt - 0.5 * s, x, yt + 0.5 * s, kGreen, 1, kDashDot, 1);
        DrawRectangle(pictal, x, yt, bearingHeight * s, std::min(0.7 * b, 0.6) * s, 0, 4, kBlack, 2, kSolid, 1);
    } else {
        // Row 1 is drawn p1 right of the axis and row 2 p2 left, each at 0.8 of the bearing
        // height; with p1 = p2 = 0.5 the width is min(0.45, 0.6) = 0.45.
        const double p1 = loads[12], p2 = loads[25];
        const double width = std::min(0.45 * (p1 + p2), 0.6) * s;
        for (double bx : {x - p2 * s, x + p1 * s}) {
            DrawLine(pictal, bx, yt - 0.5 * s, bx, yt + 0.5 * s, kGreen, 1, kDashDot, 1);
            DrawRectangle(pictal, bx, yt, 0.8 * bearingHeight * s, width, 0, 4, kBlack, 2, kSolid, 1);
        }
    }

    // 9. Tie beams between the columns: a position is the depth of the beam's axis below the column
    // tops whatever stands on them, as the body page forms it and the column body takes it.
    const std::vector<double>& beams = m_ColumnBody.m_tieBeamPositions;
    for (double p : beams)
        DrawRectangle(pictal, x, columnTop - p * s, m_ColumnBody.m_dTieBeamHeight * s,
            m_ColumnBody.m_dTieBeamThickness * s, 0, 8, kMagenta, 1, kDash, 1);

    // 10. Dimensions.
    if (!showDimensions)
        return;
    // The chain stands left of the larger of the pile size and half the length along, clear of the
    // body by 2c plus half a metre at scale.
    const double m = std::max(d, GetLengthAlong() / 2);
    const double xd = x - m * s - 2 * c - 0.5 * s;
    auto vertical = [&](bool visible, double dx, double y0, double length, const char* text = nullptr) {
        // Parts of zero or negative length get no dimension.
        if (length > 0)
            DrawDimension(pictal, visible ? 1 : 0, xd + dx, y0, length * s, textHeight, 90, 0, text, kRed);
    };
    if (piled) {
        const double total = m_PileGroup.m_dLength + m_PileGroup.m_dEmbedment + m_PileGroup.m_dScour;
        // The dimension spans the three pile sizes drawn, while its text comes from the pile
        // length, embedment and scour times s, with no decimals.
        const std::string label = FormatFixed(total * s, 0);
        vertical(true, 0, yb - 3 * d * s, 3 * d, label.c_str());
    }
    if (m_Foundation.IsPileCap())
        vertical(true, 0, yb, t);
    if (connection == COLUMN_TOP_CAP_BEAM) {
        // The detailed column and cap heights sit 0.4s right of the overall height H + hc, which
        // is always shown.
        vertical(details, 0.4 * s, yc, H);
        vertical(true, 0, yc, H + hc);
        vertical(details, 0.4 * s, columnTop, hc);
        const double endHeight = m_PierCap.m_dSize[3], taper = m_PierCap.m_dSize[4];
        // A tapered cap (end height and taper both positive, end height unlike hc) splits the cap
        // height in two: with hc 1.8 and end height 1.2, 0.6 over 1.2.
        if (endHeight > 0 && taper > 0 && std::fabs(endHeight - hc) > 0) {
            vertical(details, 0.8 * s, columnTop, hc - endHeight);
            vertical(details, 0.8 * s, columnTop + (hc - endHeight) * s, endHeight);
        }
    } else {
        vertical(true, 0, yc, H);
    }
    if (!beams.empty()) {
        // Beside a cap beam the beam chain moves a full s right, clear of the 0.4s cap details.
        const double dx = connection == COLUMN_TOP_CAP_BEAM ? s : 0.5 * s;
        const double bh = m_ColumnBody.m_dTieBeamHeight;
        // From the column top down: the gap above the first beam, each beam and each clear gap.
        double level = columnTop;
        // Example: beams {3, 6}, height 1.2, H 8 give a gap of 2.4, a beam of 1.2, a clear gap of
        // 1.8, a beam of 1.2, and a rest of 1.4 down to the block.
        double gap = beams[0] - bh / 2;
        vertical(details, dx, level - gap * s, gap);
        level -= gap * s;
        for (size_t i = 0; i < beams.size(); ++i) {
            vertical(details, dx, level - bh * s, bh);
            level -= bh * s;
            if (i + 1 < beams.size()) {
                const double clear = beams[i + 1] - beams[i] - bh;
                vertical(details, dx, level - clear * s, clear);
                level -= clear * s;
            }
        }
        // Whatever remains between the last beam and the column foot is dimensioned only when
        // positive.
        const double rest = (level - yc) / s;
        if (rest > 0)
            vertical(details, dx, yc, rest);
    }
    if (connection == COLUMN_TOP_FLARED) {
        // The head's end height e and its taper f - e are dimensioned 0.5s right, and its length a
        // across, half a metre above the column top.
        vertical(details, 0.5 * s, columnTop - e * s, e);
        vertical(details, 0.5 * s, yc + (H - f) * s, f - e);
        if (a > 0)
            DrawDimension(pictal, details ? 1 : 0, x - a / 2 * s, columnTop + 0.5 * s, a * s, textHeight, 0, 90,
                nullptr, kRed);
    }
}
