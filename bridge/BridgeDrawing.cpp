// The whole bridge's drawings: the preview pages and the elevation (the superstructure as a band over
// every support with its expansion joints, each support by its own side drawing, the ground line,
// the support labels and one span dimension per continuous unit), and the extents they need.
#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/ENTbridge.h"
#include "model/util/Text.h"
#include "sketch/Pictal.h"

namespace {

constexpr int kBlack = 0;
constexpr int kRed = 0xFF;
constexpr int kBlue = 0xFF0000;
constexpr int kBrown = 0x2A2AA5;
constexpr int kSolid = 0;
constexpr int kBandWidth = 2;
// The expansion joint at the bridge's ends and on each side of a transition pier, m.
constexpr double kJoint = 0.05;
// Drawing units per metre of the preview.
constexpr double kPreviewScale = 100.0;
// Text alignment: centred on x, hanging from y.
constexpr int kTextCentred = 6;

struct TSizes {
    int a = 0, b = 0, d = 0, e = 0, f = 0;
    double c = 0;
};

TSizes ScaledSizes(CPictal* pictal, double scale)
{
    TSizes s;
    if (pictal)
        pictal->GetScaledSizes(s.a, s.b, s.c, s.d, s.e, s.f, scale);
    return s;
}

// The larger back-wall height of the two end supports (the depth of the superstructure band), m.
double EndBackWallHeight(const CENTbridge& bridge)
{
    const int n = bridge.GetAPCount();
    if (n == 0)
        return 0.0;
    return std::max(bridge.AP(0).GetBackWallHeight(), bridge.AP(n - 1).GetBackWallHeight());
}

// The height of what the elevation writes of its own (its title and the supports' names), in drawing
// units at the scale given: a fiftieth of the elevation's length, or of one and a half times its
// height where that is more (a drawing fitted to a window half as high again as wide or less writes
// it some 12 pixels high at the preview's first size); no less than the usual height `least`, and no
// larger than the closest two supports leave room for their names.
int WrittenHeight(const CENTbridge& bridge, double scale, int least)
{
    double height = std::max(bridge.GetTotalLength(), 1.5 * bridge.GetOverallHeight()) * scale / 50.0;
    const int n = bridge.GetAPCount();
    // The longest name, its characters half a height wide each, with a quarter height between two.
    const double characters = static_cast<double>(FormatC("%d#", n).size());
    for (int i = 1; i < n; ++i) {
        const double spacing = std::fabs(bridge.AP(i).m_dStation - bridge.AP(i - 1).m_dStation) * scale;
        height = std::min(height, spacing / (0.5 * characters + 0.25));
    }
    return std::max(static_cast<int>(height), least);
}

}  // namespace

double CENTbridge::GetTotalLength() const
{
    double length = 0.0;
    for (int i = 0; i + 1 < GetAPCount(); ++i)
        length += std::max(AP(i + 1).m_dStation - AP(i).m_dStation, 0.0);
    return length;
}

double CENTbridge::GetOverallHeight() const
{
    const int n = GetAPCount();
    const double hb = EndBackWallHeight(*this);
    double height = 0.0;
    for (int i = 0; i < n; ++i) {
        const double h = AP(i).GetDrawingHeight(0);
        // A pier only counts when its own height exceeds the running value, which may already
        // include the back-wall height of an earlier pier.
        if (h > height)
            height = h + (i != 0 && i != n - 1 ? hb : 0.0);
    }
    return height;
}

void CENTbridge::DrawBridge(CPictal* pictal, int view, bool dimensions)
{
    if (!pictal)
        return;
    const TSizes s = ScaledSizes(pictal, kPreviewScale);
    const double length = GetTotalLength() * kPreviewScale;
    double height = GetOverallHeight() * kPreviewScale;

    ClearDrawing(pictal);
    const std::string layer = DrawingLayerName(view);
    AddDrawingLayer(pictal, layer, true);
    ActivateDrawingLayer(pictal, layer);

    if (view == 0 || view == 1) {
        height += 100;
        DrawTitle(pictal, length * 0.5, height + 550, "立面图", WrittenHeight(*this, kPreviewScale, 2 * s.a), s.d,
            s.e, s.f, kBlue, 1);
        DrawBridgeElevation(pictal, 0, height, dimensions, 0, kPreviewScale);
    } else if (view >= 3) {
        ClearDrawing(pictal);
        if (view - 3 < GetAPCount())
            AP(view - 3).DrawViews(pictal, dimensions, 3);
    }
    // View 2 (the plan) stays empty apart from its layer.
    UpdateDrawing(pictal);
}

void CENTbridge::DrawBridgeElevation(CPictal* pictal, double x0, double y0, bool dimensions, int arg, double scale)
{
    const int n = GetAPCount();
    if (!pictal || n == 0)
        return;
    const TSizes s = ScaledSizes(pictal, scale);
    const double depth = EndBackWallHeight(*this) * scale;
    const double yTop = y0 - depth;
    const int code = GetCodeIndex();
    const int nameHeight = WrittenHeight(*this, scale, 2 * s.a);

    double x = x0;        // the current support
    double xd = x0;       // start of the open unit dimension
    std::string text;     // the open unit dimension's text
    double acc = 0.0;     // the open unit dimension's length, m
    double groundX = 0.0, groundY = 0.0;  // the open end of the ground line

    for (int i = 0; i < n; ++i) {
        CGeneralAPData& ap = AP(i);
        if (i >= 1) {
            const double d = ap.m_dStation - AP(i - 1).m_dStation;
            const bool closesHere = ap.IsTransitionPier();
            const bool opensHere = AP(i - 1).IsTransitionPier();
            // A joint after the first support and after a transition pier, before the last support
            // and before a transition pier: adjacent transition piers keep a joint on each side.
            const double start = (i - 1 == 0 || opensHere) ? kJoint : 0.0;
            const double end = (i == n - 1 || closesHere) ? kJoint : 0.0;
            const double piece = std::max(d - start - end, 0.0) * scale;
            const double xs = x + start * scale;
            const double xe = xs + piece;
            if ((closesHere || opensHere) && start > 0 && end > 0) {
                // A piece on its own between two joints.
                DrawRectangle(pictal, xs, yTop, depth, piece, 0, 0, kBlack, kBandWidth, kSolid, 1);
            } else {
                if (start > 0)
                    DrawLine(pictal, xs, yTop, xs, y0, kBlack, kBandWidth, kSolid, 1);
                DrawLine(pictal, xs, y0, xe, y0, kBlack, kBandWidth, kSolid, 1);
                DrawLine(pictal, xs, yTop, xe, yTop, kBlack, kBandWidth, kSolid, 1);
                if (end > 0)
                    DrawLine(pictal, xe, yTop, xe, y0, kBlack, kBandWidth, kSolid, 1);
            }

            // One dimension per continuous unit, its spans joined by "+".
            acc += d;
            if (closesHere || i == n - 1) {
                text += FormatFixed(d * scale, -1);
                DrawDimension(pictal, 1, xd, yTop + depth + 2 * s.c + 1.5 * s.b, acc * scale,
                    static_cast<int>(1.5 * s.b), 0, 90, text.c_str(), kRed);
                xd += acc * scale;
                text.clear();
                acc = 0.0;
            } else {
                text += FormatFixed(d * scale, -1) + "+";
            }
            x += d * scale;
        }

        const std::string label = FormatC("%d#", GetAPNumber(i, code));
        if (i == 0)
            ap.DrawSide(pictal, x, yTop, false, false, scale, false, true);
        else if (i == n - 1)
            ap.DrawSide(pictal, x, yTop, false, false, scale, false, false);
        else
            ap.DrawSide(pictal, x, yTop, dimensions, arg != 0, scale, false, false);
        if (i > 0)
            DrawLine(pictal, groundX, groundY, ap.m_dGround[0], ap.m_dGround[2], kBrown, 1, kSolid, 1);
        if (i == 0) {
            groundX = ap.m_dGround[0];
            groundY = ap.m_dGround[2];
        } else if (i < n - 1) {
            groundX = ap.m_dGround[1];
            groundY = ap.m_dGround[3];
        }
        DrawTextAt(pictal, x, yTop - ap.GetDrawingHeight(1) * scale - 2 * s.a, label, nameHeight, 0, kTextCentred,
            kBlue, 1);
    }
}
