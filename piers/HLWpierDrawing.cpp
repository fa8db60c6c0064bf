// The hollow pier's drawings: the three views of the whole pier (plan and elevation as titled
// outlines of the overall extents, the side view with its dimensions).
#include <algorithm>
#include <cmath>
#include <string>

#include "model/util/Text.h"
#include "output/VxDebug.h"
#include "piers/HLWpier.h"
#include "sketch/Pictal.h"

namespace {

constexpr int kBlack = 0;
constexpr int kRed = 0xFF;
constexpr int kBlue = 0xFF0000;
constexpr int kMagenta = 0xFF00FF;
constexpr int kGreen = 0x8000;
constexpr int kBrown = 0x2A2AA5;
constexpr int kSolid = 0, kDash = 1, kDashDot = 3;
constexpr int kCorner = 0, kStanding = 4, kHanging = 6;
constexpr double kScale = 100.0;

}  // namespace

void CHLWpier::DrawViews(CPictal* pictal, bool dimensions, int view)
{
    if (!pictal)
        return;
    int s1 = 0, s2 = 0, s4 = 0, s5 = 0, s6 = 0;
    double s3 = 0;
    pictal->GetScaledSizes(s1, s2, s3, s4, s5, s6, kScale);
    const std::string layer = DrawingLayerName(view);
    AddDrawingLayer(pictal, layer, true);
    ActivateDrawingLayer(pictal, layer);
    const double W = GetWidthAcross() * kScale;
    const double L = GetLengthAlong() * kScale;
    const double Hd = GetDrawingHeight() * kScale;
    if (view == 0 || view == 2) {
        DrawTitle(pictal, -(W + 400) + W / 2, -50, "平面图", s2, s4, s5, s6, kBlue, 1);
        DrawPlan(pictal, -(W + 400) + W / 2, -(L / 2 + 200), dimensions, true, kScale, false, false);
        DrawRectangle(pictal, -(W + 400), -(L + 200), L, W, 0, kCorner, kBlack, 2, kSolid, 1);
    }
    if (view == 0 || view == 1) {
        DrawTitle(pictal, -400 - W / 2, Hd + 250, "立面图", s2, s4, s5, s6, kBlue, 1);
        DrawElevation(pictal, -400 - W / 2, Hd + 100, dimensions, true, kScale, false, false);
        DrawRectangle(pictal, -400 - W, 100, Hd, W, 0, kCorner, kBlack, 2, kSolid, 1);
    }
    if (view == 0 || view == 3) {
        DrawTitle(pictal, L / 2 + 400, Hd + 250, "侧面图", s2, s4, s5, s6, kBlue, 1);
        DrawSide(pictal, L / 2 + 400, Hd + 100, dimensions, true, kScale, false, false);
    }
    UpdateDrawing(pictal);
}

void CHLWpier::DrawSide(CPictal* pictal, double x, double y, bool dims, bool inner, double s, bool, bool)
{
    if (!pictal)
        return;
    int s1 = 0, textHeight = 0, s4 = 0, s5 = 0, s6 = 0;
    double c = 0;
    pictal->GetScaledSizes(s1, textHeight, c, s4, s5, s6, s);
    const bool details = dims && inner;
    const int blockKind = m_Foundation.GetKind();
    const bool piled = blockKind <= TFoundationBlock::NoCap;
    const bool noBlock = blockKind == TFoundationBlock::TieBeam || blockKind == TFoundationBlock::NoCap;
    // Spread footings have no piles: their base is not offset by pile sizes.
    const double d = piled ? m_PileGroup.m_dSize : 0.0;
    const double hf = noBlock ? 0.0 : m_Foundation.m_dSize[0];
    const THollowPierBody& b = m_Body;
    const double H = b.m_dHeight, T = b.m_dThickness;
    const bool cap = b.HasCap();
    const double hc = m_PierCap.m_dSize[0];
    const double skew = m_Superstructure.m_dSkew;

    // 1. The underside of the foundation block (the pile tops).
    const double y0 = y - (GetDrawingHeight() - 3 * d) * s;

    // 2. Ground line, stored for the whole-bridge elevation.
    double slope = 0, distance = 0;
    b.GetGroundLine(slope, distance);
    const double Lf = noBlock ? d : m_Foundation.GetPlanLength(90.0);
    const double yg = y0 + (distance + hf) * s;
    const double half = 0.75 * Lf * s;
    m_dGround[0] = x - half;
    m_dGround[1] = x + half;
    m_dGround[2] = yg - slope * half;
    m_dGround[3] = yg + slope * half;
    DrawLine(pictal, m_dGround[0], m_dGround[2], m_dGround[1], m_dGround[3], kBrown, 1, kSolid, 1);

    // 3. Foundation block with the cushion under a pile cap. A pile cap's height belongs to the pier's
    // own dimension chain (11.); drawn by the block as well it would stand beside the chain's, text on text.
    m_Foundation.DrawSide(pictal, x, y0, 0.0, s, dims, inner && !m_Foundation.IsPileCap(), false, 1, 0.0, skew,
        b.m_dWidth);
    if (m_Foundation.IsPileCap())
        DrawRectangle(pictal, x, y0, 0.1 * s, (Lf + 0.2) * s, 0, kHanging, kBlack, 2, kSolid, 1);

    // 4. Piles.
    if (piled)
        m_PileGroup.Draw(pictal, 3, false, x, y0, 0.0, s, dims, 0.0, false, false);

    // 5, 6. The underside of the body; the pier cap on its top, its heights left to the pier's chain
    // (11.) as the foundation block's: the cap keeps its width.
    const double yb = y0 + hf * s;
    if (cap)
        m_PierCap.Draw(pictal, 3, false, x, yb + H * s, 0.0, s, dims, false, false, 1, 0.0, skew, b.m_dWidth);
    const double seatLength = cap ? m_PierCap.m_dSize[2] : T;

    // 7. Body outline and its thickness.
    DrawRectangle(pictal, x, yb, H * s, T * s, 0, kStanding, kBlack, 2, kSolid, 1);
    DrawDimension(pictal, dims ? 1 : 0, x - T * s / 2, yb + H * s / 2, T * s, textHeight, 0, 90);

    // 8. The void.
    if (b.IsHollow()) {
        const double hs1 = b.m_dTopSolid, ht1 = b.m_dTopTaper, hs2 = b.m_dBottomSolid, ht2 = b.m_dBottomTaper;
        const double lw = b.m_dWallAlong;
        const double lwt = ht1 > 0 ? b.m_dTopWallAlong : lw;
        const double lwb = ht2 > 0 ? b.m_dBottomWallAlong : lw;
        auto line = [&](double x1, double y1, double x2, double y2) {
            DrawLine(pictal, x1, y1, x2, y2, kMagenta, 2, kDash, 1);
        };
        const double wb = (T / 2 - lwb) * s, wt = (T / 2 - lwt) * s, wm = (T / 2 - lw) * s;
        if (hs2 > 0)
            line(x - wb, yb + hs2 * s, x + wb, yb + hs2 * s);
        if (ht2 > 0)
            for (double side : {-1.0, 1.0})
                line(x + side * wb, yb + hs2 * s, x + side * wm, yb + (hs2 + ht2) * s);
        if (hs1 > 0)
            line(x - wt, yb + (H - hs1) * s, x + wt, yb + (H - hs1) * s);
        if (ht1 > 0)
            for (double side : {-1.0, 1.0})
                line(x + side * wt, yb + (H - hs1) * s, x + side * wm, yb + (H - hs1 - ht1) * s);
        for (double side : {-1.0, 1.0})
            line(x + side * wm, yb + (hs2 + ht2) * s, x + side * wm, yb + (H - hs1 - ht1) * s);
    }

    // 9. Top level and its centre line.
    const double yt = yb + H * s + (cap ? hc * s : 0.0);
    DrawLine(pictal, x, yt - 0.5 * s, x, yt + 0.5 * s, kGreen, 1, kDashDot, 1);

    // 10. Bearings.
    const double E = m_Bearings.m_Row[0].totalHeight;
    const std::vector<double>& loads = m_Superstructure.m_Reactions;
    bool twoRows = m_Superstructure.m_nTwoRows != 0;
    if (twoRows && loads.size() < 26) {
        // The positions of the second row are missing: the bearings are drawn as one row.
        theLog.Printf("%s：上部荷载数组只有%d个值，第2排支座不能绘出\r\n", GetTypeName().c_str(),
            static_cast<int>(loads.size()));
        twoRows = false;
    }
    if (!twoRows) {
        DrawRectangle(pictal, x, yt, E * s, std::min(0.7 * seatLength, 0.6) * s, 0, kStanding, kBlack, 2, kSolid, 1);
    } else {
        const double p1 = loads[12], p2 = loads[25];
        const double width = std::min(0.45 * (p1 + p2), 0.6) * s;
        for (double bx : {x - p2 * s, x + p1 * s}) {
            DrawRectangle(pictal, bx, yt, 0.8 * E * s, width, 0, kStanding, kBlack, 2, kSolid, 1);
            DrawLine(pictal, bx, yt - 0.5 * s, bx, yt + 0.5 * s, kGreen, 1, kDashDot, 1);
        }
    }

    // 11. The vertical dimension chain on the left.
    const double xd = x - GetLengthAlong() * s / 2 - 2 * c;
    auto vertical = [&](bool visible, double dx, double from, double length, const char* text = nullptr) {
        DrawDimension(pictal, visible ? 1 : 0, xd + dx, from, length * s, textHeight, 90, 90, text, kRed);
    };
    if (piled) {
        const double total = m_PileGroup.m_dLength + m_PileGroup.m_dEmbedment + m_PileGroup.m_dScour;
        const std::string label = FormatFixed(total * s, 0);
        vertical(dims, 0, y0 - 3 * d * s, 3 * d, label.c_str());
    }
    if (m_Foundation.IsPileCap())
        vertical(dims, 0, y0, hf);
    if (!cap) {
        vertical(dims, 0, yb, H);
        return;
    }
    vertical(details, 0.4 * s, yb, H);
    vertical(dims, 0, yb, H + hc);
    vertical(details, 0.4 * s, yb + H * s, hc);
    const double h4 = m_PierCap.m_dSize[3], taper = m_PierCap.m_dSize[4];
    if (h4 > 0 && taper > 0 && h4 != hc) {
        vertical(details, 0.8 * s, yb + H * s, hc - h4);
        vertical(details, 0.8 * s, yb + H * s + (hc - h4) * s, h4);
    }
}
