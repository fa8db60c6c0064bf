// The pile length calculator's soil column drawing: the borehole as a column of layers from the soil
// top at y = 240 downwards, the pile at x = 100 with its load, free and calculated length, the level
// signs at x = 120 and the groundwater. World units, y upwards. The column is about 250 units high
// and the preview fits it to its window, so a text 7 units high stands about 11 pixels high there.
#include <algorithm>
#include <vector>

#include "platform/FormatC.h"
#include "sketch/LabelPlacement.h"
#include "sketch/Pictal.h"
#include "tools/Tpilelength.h"

namespace {

constexpr double kSoilTopY = 240;     // the drawn soil top
constexpr double kColumnHeight = 210; // the height the layers are fitted to
constexpr double kMaxScale = 5;
constexpr int kTextHeight = 7;
// The lengths' dimensions write their texts 4 units high.
constexpr int kDimensionTextHeight = 4;
// A layer is drawn high enough to hold its text between its two lines.
constexpr double kMinLayerHeight = kTextHeight + 2;
// The layers' texts end this far left of the pile's axis, clear of its texts and dimensions.
constexpr double kLayerTextRight = 70;
// The room left around the drawing inside the preview's frame.
constexpr double kFrameMargin = 6;
// The top of the title "桩长计算" (7 units high at y = 270).
constexpr double kTitleTop = 277;
constexpr int kAlignBottomLeft = 8;
constexpr int kAlignTopLeft = 0;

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

// A level sign at x = 120 (its text is written by LevelTexts).
void LevelSign(CPictal* ctl, double y, int triangleColour)
{
    ElevationTriangle(ctl, 120, y, triangleColour);
    DrawLine(ctl, 117, y, 135, y, kBlue, 1, 0, 1);
}

struct TLevelText {
    double y;
    std::string text;
};

// The texts of the level signs, from the highest level down, at x = 123: each above its level, else
// below it, else further down, where it meets neither a level line nor a text written before
// (levels closer than a text's height, such as a short free length's two ends, push their texts
// apart). `written` holds what they keep clear of; the texts' rectangles are added.
void LevelTexts(CPictal* ctl, std::vector<TLevelText> texts, std::vector<TSketchBox>& written)
{
    std::stable_sort(texts.begin(), texts.end(), [](const TLevelText& a, const TLevelText& b) { return a.y > b.y; });
    for (const TLevelText& t : texts) {
        const auto clear = [&](const TSketchBox& box) {
            return std::none_of(written.begin(), written.end(), [&](const TSketchBox& w) { return w.Overlaps(box); });
        };
        double at = t.y + 1;
        int alignment = kAlignBottomLeft;
        for (int k = 0; k < 8; ++k) {
            const double y = k == 0 ? t.y + 1 : t.y - 1 - (k - 1) * (kTextHeight + 1.0);
            const int a = k == 0 ? kAlignBottomLeft : kAlignTopLeft;
            if (clear(TextBox(t.text, 123, y, kTextHeight, a))) {
                at = y;
                alignment = a;
                break;
            }
        }
        written.push_back(TextBox(t.text, 123, at, kTextHeight, alignment));
        DrawTextAt(ctl, 123, at, t.text, kTextHeight, 0, alignment, kBlue, 1);
    }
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
    // The layers' texts, each ending before the pile: the lines start as far left as the longest
    // needs (never right of -90).
    const double s = DrawingScale();
    std::vector<std::string> texts;
    double elevation = m_dSoilTop;
    double left = -90;
    for (const CSoil& layer : m_Layers) {
        elevation -= layer.m_dThickness;
        if (layer.m_nRock == kRockNature)
            texts.push_back(FormatC("%.1f %s frk=%.1fMPa c1=%.2f c2=%.2f", elevation, layer.m_strName.c_str(),
                layer.m_dFrk / 1000, layer.m_dC1, layer.m_dC2));
        else
            texts.push_back(FormatC("%.3f %s qk=%.1fkPa [fa0]=%.1fkPa γ=%.1fkN/m^3 %s k2=%.2f", elevation,
                layer.m_strName.c_str(), layer.m_dSideFriction, layer.m_dFa0, layer.m_dUnitWeight,
                layer.m_nPermeable ? " 透水 " : "不透水", layer.m_dK2));
        left = std::min(left, kLayerTextRight - EstimatedTextWidth(texts.back(), kTextHeight) - 8);
    }
    AddDrawingLayer(ctl, "图框", false);
    AddDrawingLayer(ctl, "土层", true);
    AddDrawingLayer(ctl, "桩基", true);
    AddDrawingLayer(ctl, "文字", true);

    ActivateDrawingLayer(ctl, "文字");
    DrawTitle(ctl, 0, 270, "桩长计算", 7, 2, 2, 2, kBlue, 1);

    // The soil top.
    ActivateDrawingLayer(ctl, "土层");
    ElevationTriangle(ctl, left + 5, kSoilTopY, kMagenta);
    DrawLine(ctl, left, kSoilTopY, 90, kSoilTopY, kBrown, 2, 0, 1);
    ActivateDrawingLayer(ctl, "文字");
    DrawTextAt(ctl, left + 8, kSoilTopY + 1, FormatC("%.3f", m_dSoilTop), kTextHeight, 0, kAlignBottomLeft, kBlue, 1);

    // The layers, each with its bottom line and its description.
    double y = kSoilTopY;
    for (size_t i = 0; i < m_Layers.size(); ++i) {
        const CSoil& layer = m_Layers[i];
        y -= std::max(layer.m_dThickness * s, kMinLayerHeight);
        ActivateDrawingLayer(ctl, "土层");
        ElevationTriangle(ctl, left + 5, y, kMagenta);
        if (layer.m_nRock == kRockNature)
            DrawLine(ctl, left, y, 90, y, kRockGreen, 2, 0, 1);
        else
            DrawLine(ctl, left, y, 90, y, kBlue, 1, layer.m_nPermeable ? 2 : 0, 1);
        ActivateDrawingLayer(ctl, "文字");
        const int colour = layer.m_nRock == 0 && layer.m_dSideFriction < 0 ? kRed : kBlue;
        DrawTextAt(ctl, left + 8, y + 1, texts[i], kTextHeight, 0, kAlignBottomLeft, colour, 1);
    }
    const double last = y;

    const bool calculated = HasLength();
    const double L0 = std::max(m_dL0, 0.0);
    const double P = DrawingLevelOf(m_dPileTop, last - 10);
    const double E = DrawingLevelOf(m_dPileTop - L0, last - 10 - s * L0);
    const double G = m_nGroundwater == 1 ? DrawingLevelOf(m_dGroundwater, last) : P;
    const double T = calculated ? DrawingLevelOf(m_dPileTop - m_Status.doubles[0], last - 20 - s * L0) : E;

    // The load.
    ActivateDrawingLayer(ctl, "桩基");
    DrawLine(ctl, 100, P, 100, P + 7, 0, 2, 0, 1);
    DrawLine(ctl, 100, P, 99, P + 3, 0, 1, 0, 1);
    DrawLine(ctl, 100, P, 101, P + 3, 0, 1, 0, 1);
    DrawTextAt(ctl, 99, P + 9, FormatC("Nd=%.1fkN", m_dNd), kTextHeight, 0, 14, kBlue, 1);
    // The diameter beside the load, left of the pile (the pile is narrower than the text).
    DrawTextAt(ctl, 98, P + 1, FormatC("D=%.1fm", m_dD), kTextHeight, 0, 10, kBlue, 1);

    // The texts at the level signs, written last; the drawing's frame, hidden, around everything
    // with a margin, so that the preview, which fits the drawing to its window, leaves room at the
    // edges.
    std::vector<TSketchBox> levelTexts;
    for (double level : {P, G, m_dL0 > 0 ? E : P, T})
        levelTexts.push_back({117, level, 135, level});
    std::vector<TLevelText> levels;
    const auto frame = [&](double lowest) {
        ActivateDrawingLayer(ctl, "桩基");
        LevelTexts(ctl, levels, levelTexts);
        double right = 135;
        for (const TSketchBox& box : levelTexts)
            right = std::max(right, box.right);
        const double bottom = std::min(last, lowest) - kFrameMargin, top = kTitleTop + kFrameMargin;
        ActivateDrawingLayer(ctl, "图框");
        DrawRectangle(ctl, left - kFrameMargin, bottom, top - bottom, right + kFrameMargin - (left - kFrameMargin), 0,
            0, kBlue, 1, 0, 1);
    };

    // The groundwater.
    if (m_nGroundwater == 1) {
        ElevationTriangle(ctl, 120, G, kBlue);
        DrawLine(ctl, 117, G, 135, G, kBlue, 1, 0, 1);
        levels.push_back({G, FormatC("地下水位:%.3f", m_dGroundwater)});
    } else {
        // Above the pile top's level sign, beside the load.
        levelTexts.push_back(TextBox("未见地下水", 123, P + kTextHeight + 4, kTextHeight, kAlignBottomLeft));
        DrawTextAt(ctl, 123, P + kTextHeight + 4, "未见地下水", kTextHeight, 0, kAlignBottomLeft, kBlue, 1);
    }

    // The pile top, the free length, the embedded pile.
    LevelSign(ctl, P, kMagenta);
    levels.push_back({P, FormatC("%.3f", m_dPileTop)});
    if (m_dL0 > 0) {
        DrawRectangle(ctl, 100, P, P - E, 15, 0, 6, kRed, 2, 0, 1);
        const std::string text = FormatC("L0=%.1fm", m_dL0);
        DrawDimension(ctl, 1, 91, E, P - E, kDimensionTextHeight, 90, 90, text.c_str(), kRed);
        LevelSign(ctl, E, kMagenta);
        levels.push_back({E, FormatC("%.3f", m_dPileTop - L0)});
    }
    if (!calculated) {
        DrawRectangle(ctl, 100, E, 20, 15, 0, 6, kMagenta, 2, 0, 1);
        DrawDimension(ctl, 1, 109, P, P - E + 20, kDimensionTextHeight, -90, 90, "桩长待计算", kBlue);
        frame(E - 20);
        return;
    }
    const double length = m_Status.doubles[0];
    const double tip = m_dPileTop - length;
    DrawRectangle(ctl, 100, E, E - T, 15, 0, 6, kCyan, 2, 0, 1);
    const std::string text = FormatC("L=%.1fm", length);
    DrawDimension(ctl, 1, 109, P, P - T, kDimensionTextHeight, -90, 90, text.c_str(), kBlue);
    LevelSign(ctl, T, kMagenta);
    levels.push_back({T, FormatC("%.3f", tip)});
    frame(T);
}
