// The pile length calculator's soil column drawing: the borehole as a column of layers from the soil
// top at y = 240 downwards, the pile at x = 100 with its load, free and calculated length, the level
// signs at x = 120 and the groundwater. World units, y upwards.
#include <algorithm>
#include <vector>

#include "platform/FormatC.h"
#include "sketch/Pictal.h"
#include "tools/Tpilelength.h"

namespace {

constexpr double kSoilTopY = 240;     // the drawn soil top
constexpr double kColumnHeight = 210; // the height the layers are fitted to
constexpr double kMaxScale = 5;
constexpr double kMinLayerHeight = 5;
constexpr int kTextHeight = 4;
constexpr int kAlignBottomLeft = 8;

constexpr int kRed = 0x0000FF;      // 0x00BBGGRR
constexpr int kBlue = 0xFF0000;
constexpr int kMagenta = 0xFF00FF;
constexpr int kCyan = 0xFFFF00;
constexpr int kBrown = 0x004080;
constexpr int kRockGreen = 0x2FFFAD;

// A small triangle standing on its tip at (x, y).
void ElevationTriangle(CPictal* ctl, double x, double y, int colour)
{
    DrawLineBy(ctl, x, y, -1.5, 3, true, colour, 2, 0, 1);
    DrawLineBy(ctl, x, y, 3, 0, true, colour, 2, 0, 1);
    DrawLineBy(ctl, x, y, -1.5, -3, true, colour, 2, 0, 1);
}

// A level sign at x = 120 with its elevation text.
void LevelSign(CPictal* ctl, double y, int triangleColour, double elevation)
{
    ElevationTriangle(ctl, 120, y, triangleColour);
    DrawLine(ctl, 117, y, 135, y, kBlue, 1, 0, 1);
    DrawTextAt(ctl, 123, y + 1, FormatC("%.3f", elevation), kTextHeight, 0, kAlignBottomLeft, kBlue, 1);
}

}  // namespace

double CTpilelength::DrawingScale() const
{
    double total = 0;
    for (const CSoil& s : m_Layers)
        total += s.m_dThickness;
    if (!(total > 0))
        return kMaxScale;
    return std::min(kColumnHeight / total, kMaxScale);
}

double CTpilelength::DrawingLevelOf(double elevation, double fallback) const
{
    const double s = DrawingScale();
    if (elevation > m_dSoilTop)
        return kSoilTopY + s * (elevation - m_dSoilTop);
    double level = kSoilTopY, upper = m_dSoilTop;
    for (const CSoil& layer : m_Layers) {
        const double height = std::max(layer.m_dThickness * s, kMinLayerHeight);
        const double lower = upper - layer.m_dThickness;
        if (upper >= elevation && elevation > lower)
            return level - (elevation - upper) / (lower - upper) * height;
        level -= height;
        upper = lower;
    }
    return fallback;
}

void CTpilelength::DrawPileSoilColumn(CPictal* ctl, FreeLengthNotice notice)
{
    RunCalculation(notice);
    AddDrawingLayer(ctl, "图框", false);
    AddDrawingLayer(ctl, "土层", true);
    AddDrawingLayer(ctl, "桩基", true);
    AddDrawingLayer(ctl, "文字", true);

    ActivateDrawingLayer(ctl, "文字");
    DrawTitle(ctl, 0, 270, "桩长计算", 7, 2, 2, 2, kBlue, 1);

    // The soil top.
    ActivateDrawingLayer(ctl, "土层");
    ElevationTriangle(ctl, -85, kSoilTopY, kMagenta);
    DrawLine(ctl, -90, kSoilTopY, 90, kSoilTopY, kBrown, 2, 0, 1);
    ActivateDrawingLayer(ctl, "文字");
    DrawTextAt(ctl, -82, kSoilTopY + 1, FormatC("%.3f", m_dSoilTop), kTextHeight, 0, kAlignBottomLeft, kBlue, 1);

    // The layers, each with its bottom line and its description.
    const double s = DrawingScale();
    double y = kSoilTopY, elevation = m_dSoilTop;
    for (const CSoil& layer : m_Layers) {
        y -= std::max(layer.m_dThickness * s, kMinLayerHeight);
        elevation -= layer.m_dThickness;
        ActivateDrawingLayer(ctl, "土层");
        ElevationTriangle(ctl, -85, y, kMagenta);
        std::string text;
        if (layer.m_nRock == kRockNature) {
            DrawLine(ctl, -90, y, 90, y, kRockGreen, 2, 0, 1);
            text = FormatC("%.1f %s frk=%.1fMPa c1=%.2f c2=%.2f", elevation, layer.m_strName.c_str(),
                layer.m_dFrk / 1000, layer.m_dC1, layer.m_dC2);
        } else {
            DrawLine(ctl, -90, y, 90, y, kBlue, 1, layer.m_nPermeable ? 2 : 0, 1);
            text = FormatC("%.3f %s qk=%.1fkPa [fa0]=%.1fkPa γ=%.1fkN/m^3 %s k2=%.2f", elevation,
                layer.m_strName.c_str(), layer.m_dSideFriction, layer.m_dFa0, layer.m_dUnitWeight,
                layer.m_nPermeable ? " 透水 " : "不透水", layer.m_dK2);
        }
        ActivateDrawingLayer(ctl, "文字");
        const int colour = layer.m_nRock == 0 && layer.m_dSideFriction < 0 ? kRed : kBlue;
        DrawTextAt(ctl, -82, y + 1, text, kTextHeight, 0, kAlignBottomLeft, colour, 1);
    }
    const double last = y;

    const bool calculated = HasLength();
    const double L0 = std::max(m_dL0, 0.0);
    const double P = DrawingLevelOf(m_dPileTop, last - 10);
    const double E = DrawingLevelOf(m_dPileTop - L0, last - 10 - s * L0);

    // The load.
    ActivateDrawingLayer(ctl, "桩基");
    DrawLine(ctl, 100, P, 100, P + 7, 0, 2, 0, 1);
    DrawLine(ctl, 100, P, 99, P + 3, 0, 1, 0, 1);
    DrawLine(ctl, 100, P, 101, P + 3, 0, 1, 0, 1);
    DrawTextAt(ctl, 99, P + 7, FormatC("Nd=%.1fkN", m_dNd), kTextHeight, 0, 14, kBlue, 1);
    DrawTextAt(ctl, 101, P - 1, FormatC("D=%.1fm", m_dD), kTextHeight, 0, 6, kBlue, 1);

    // The groundwater.
    if (m_nGroundwater == 1) {
        const double G = DrawingLevelOf(m_dGroundwater, last);
        ElevationTriangle(ctl, 120, G, kBlue);
        DrawLine(ctl, 117, G, 135, G, kBlue, 1, 0, 1);
        DrawTextAt(ctl, 123, G + 1, FormatC("地下水位:%.3f", m_dGroundwater), kTextHeight, 0, kAlignBottomLeft, kBlue, 1);
    } else {
        DrawTextAt(ctl, 120, kSoilTopY, "未见地下水", kTextHeight, 0, 10, kBlue, 1);
    }

    // The pile top, the free length, the embedded pile.
    LevelSign(ctl, P, kMagenta, m_dPileTop);
    if (m_dL0 > 0) {
        DrawRectangle(ctl, 100, P, P - E, 15, 0, 6, kRed, 2, 0, 1);
        const std::string text = FormatC("L0=%.1fm", m_dL0);
        DrawDimension(ctl, 1, 91, E, P - E, kTextHeight, 90, 90, text.c_str(), kRed);
        LevelSign(ctl, E, kMagenta, m_dPileTop - L0);
    }
    if (!calculated) {
        DrawRectangle(ctl, 100, E, 20, 15, 0, 6, kMagenta, 2, 0, 1);
        DrawDimension(ctl, 1, 109, P, P - E + 20, kTextHeight, -90, 90, "桩长待计算", kBlue);
        return;
    }
    const double length = m_Status.doubles[0];
    const double tip = m_dPileTop - length;
    const double T = DrawingLevelOf(tip, last - 20 - s * L0);
    DrawRectangle(ctl, 100, E, E - T, 15, 0, 6, kCyan, 2, 0, 1);
    const std::string text = FormatC("L=%.1fm", length);
    DrawDimension(ctl, 1, 109, P, P - T, kTextHeight, -90, 90, text.c_str(), kBlue);
    LevelSign(ctl, T, kMagenta, tip);
}
