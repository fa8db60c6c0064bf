// The wall pier's side view (seen along the bridge) with its foundation, bearings and dimensions.
#include <algorithm>
#include <string>

#include "model/util/Text.h"
#include "output/VxDebug.h"
#include "piers/MURpier.h"
#include "sketch/Pictal.h"

namespace {

constexpr int kBlack = 0;
constexpr int kRed = 0xFF;
constexpr int kGreen = 0x8000;
constexpr int kBrown = 0x2A2AA5;
constexpr int kSolid = 0, kDashDot = 3;
// The load values that hold both bearing rows' positions (values 12 and 25).
constexpr size_t kTwoRowLoads = 26;
constexpr size_t kRow1Position = 12, kRow2Position = 25;

}  // namespace

void CMURpier::DrawSide(CPictal* pictal, double x, double y, bool showDimensions, bool detailDimensions, double s,
    bool, bool)
{
    if (!pictal)
        return;
    int s1 = 0, textHeight = 0, s4 = 0, s5 = 0, s6 = 0;
    double c = 0;
    pictal->GetScaledSizes(s1, textHeight, c, s4, s5, s6, s);
    const TWallPierBody& w = m_WallBody;
    const double H = w.m_dHeight, hf = w.m_dFlareHeight, hc = w.m_dConstantHeight;
    const double Tt = w.m_dTopThickness, Tb = w.m_dBottomThickness;
    const bool piled = m_Foundation.GetKind() <= TFoundationBlock::NoCap;
    // Spread footings have no piles: their base is not offset by pile sizes.
    const double d = piled ? m_PileGroup.m_dSize : 0.0;
    const double hb = m_Foundation.m_dSize[0];
    const double Lf = m_Foundation.GetPlanLength(90.0);
    const bool inner = showDimensions && detailDimensions;

    // 1. The underside of the foundation block.
    y -= (GetDrawingHeight() - 3 * d) * s;

    // 2. Ground line, stored for the whole-bridge elevation.
    const double yg = y + (w.m_dGroundDistance + hb) * s;
    const double a = 0.75 * Lf * s;
    const double g = w.m_dGroundSlope;
    m_dGround[0] = x - a;
    m_dGround[1] = x + a;
    m_dGround[2] = yg - g * a;
    m_dGround[3] = yg + g * a;
    DrawLine(pictal, m_dGround[0], m_dGround[2], m_dGround[1], m_dGround[3], kBrown, 1, kSolid, 1);

    // 3. Foundation block, with a blinding layer under a pile cap; 4. piles. A pile cap's height belongs
    // to the pier's own dimension chain (12.); drawn by the block as well it would stand beside the
    // chain's, text on text.
    m_Foundation.DrawSide(pictal, x, y, 0, s, showDimensions, inner && !m_Foundation.IsPileCap(), true, 0, 0, 90, -1);
    if (m_Foundation.IsPileCap())
        DrawRectangle(pictal, x, y, 0.1 * s, (Lf + 0.2) * s, 0, 6, kBlack, 2, kSolid, 1);
    if (piled)
        m_PileGroup.Draw(pictal, 3, false, x, y, 0, s, showDimensions, 90, false, false);

    // 5-7. The wall: shaft, top edge and head.
    const double yb = y + hb * s;
    const double yt = yb + H * s;
    DrawRectangle(pictal, x, yb, (H - hf) * s, Tb * s, 0, 4, kBlack, 2, kSolid, 1);
    DrawLine(pictal, x - Tt * s / 2, yt, x + Tt * s / 2, yt, kBlack, 2, kSolid, 1);
    if (hf > 0) {
        for (int side : {-1, 1})
            DrawLine(pictal, x + side * Tb * s / 2, yb + (H - hf) * s, x + side * Tt * s / 2, yb + (H - hc) * s, kBlack,
                2, kSolid, 1);
        if (hc > 0)
            DrawRectangle(pictal, x, yb + (H - hc) * s, hc * s, Tt * s, 0, 4, kBlack, 2, kSolid, 1);
    }

    // 8. Thickness.
    DrawDimension(pictal, showDimensions ? 1 : 0, x - Tb * s / 2, yb + (H - hf) * s / 2, Tb * s, textHeight, 0, 90,
        nullptr, kRed);

    // 9. The round ends' shading (a radius of -1: half the width).
    if (w.m_nEndShape == WALL_ENDS_SEMICIRCULAR) {
        DrawCylinderShading(pictal, x, yb, (H - hf) * s, Tb * s, Tb * s, -1, -1, 0, 0);
        if (hf > 0) {
            DrawCylinderShading(pictal, x, yb + (H - hf) * s, (hf - hc) * s, Tb * s, Tt * s, -1, -1, 0, 0);
            if (hc > 0)
                DrawCylinderShading(pictal, x, yb + (H - hc) * s, hc * s, Tt * s, Tt * s, -1, -1, 0, 0);
        }
    }

    // 10. Centre line at the top; 11. bearings.
    DrawLine(pictal, x, yt - s / 2, x, yt + s / 2, kGreen, 1, kDashDot, 1);
    const double E = m_Bearings.m_Row[0].totalHeight;
    const std::vector<double>& loads = m_Superstructure.m_Reactions;
    bool twoRows = m_Superstructure.m_nTwoRows != 0;
    if (twoRows && loads.size() < kTwoRowLoads) {
        theLog.Printf("%s：上部荷载数组只有%d个值，第2排支座不能绘出\r\n", kTypeName, static_cast<int>(loads.size()));
        twoRows = false;
    }
    if (!twoRows) {
        // The other piers' rule, with the thickness of the head top under the bearings.
        DrawRectangle(pictal, x, yt, E * s, std::min(0.7 * Tt, 0.6) * s, 0, 4, kBlack, 2, kSolid, 1);
    } else {
        const double p1 = loads[kRow1Position], p2 = loads[kRow2Position];
        const double width = std::min(0.45 * (p1 + p2), 0.6) * s;
        for (double bx : {x - p2 * s, x + p1 * s}) {
            DrawRectangle(pictal, bx, yt, 0.8 * E * s, width, 0, 4, kBlack, 2, kSolid, 1);
            DrawLine(pictal, bx, yt - s / 2, bx, yt + s / 2, kGreen, 1, kDashDot, 1);
        }
    }

    // 12. The vertical dimension chain on the left.
    const double xd = x - GetLengthAlong() * s / 2 - 2 * c - s / 2;
    auto vertical = [&](bool visible, double dx, double y0, double length, const char* text = nullptr) {
        DrawDimension(pictal, visible ? 1 : 0, xd + dx, y0, length, textHeight, 90, 90, text, kRed);
    };
    if (piled) {
        const double total = m_PileGroup.m_dLength + m_PileGroup.m_dEmbedment + m_PileGroup.m_dScour;
        const std::string label = FormatFixed(total * s, 0);
        vertical(showDimensions, 0, y - 3 * d * s, 3 * d * s, label.c_str());
    }
    if (m_Foundation.IsPileCap())
        vertical(showDimensions, 0, y, hb * s);
    vertical(showDimensions, 0, yb, H * s);
    if (hf > 0) {
        vertical(inner, s / 2, yt - hf * s, hf * s);
        vertical(inner, s, yt - hc * s, hc * s);
        DrawDimension(pictal, inner ? 1 : 0, x - Tt * s / 2, yt + s / 2, Tt * s, textHeight, 0, 90, nullptr, kRed);
    }
}
