// The drawings of the pile internal-force calculator: the pile layout and the curves along the pile.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "model/util/Numeric.h"
#include "output/VxDebug.h"
#include "platform/FormatC.h"
#include "sketch/Pictal.h"
#include "tools/Tpiles.h"

namespace {

constexpr int kBlack = 0;
constexpr int kRed = 255;
constexpr int kTitleColour = 0xFF0000;
constexpr double kUnit = 120;  // one value step and one depth step in drawing units
constexpr double kLabelHeight = 30;  // the curves' numbers, and the least height of the layout's labels
constexpr double kTitleRoom = 100;   // what a graph's title takes at the top of its box
constexpr double kTitleBelow = 60;   // the title of a graph below stands this high over its box

enum CurveKind { Moment = 1, SideStress = 2, Shear = 3, Displacement = 4 };

const char* const kTitles[4][3] = {
    {"桩身弯矩变化图(顺)", "桩身弯矩变化图(横)", "桩身弯矩变化图(合)"},
    {"桩侧土应力变化图(顺)", "桩侧土应力变化图(横)", "桩侧土应力变化图(合)"},
    {"桩身剪力变化图(顺)", "桩身剪力变化图(横)", "桩身剪力变化图(合)"},
    {"桩身位移变化图(顺)", "桩身位移变化图(横)", "桩身位移变化图(合)"},
};
const char* const kUnits[4] = {"M(kNm)", "σxx(kPa)", "Q(kN)", "X(m)"};

// The bag's value at i, or 0 for a position it does not hold (the graph is then not drawn; see
// CTpiles::CheckResults).
double At(const std::vector<double>& v, long long i)
{
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0.0;
}

int IntAt(const std::vector<int32_t>& v, size_t i) { return i < v.size() ? v[i] : 0; }

}  // namespace

void CTpiles::DrawPileLayout(CPictal* control, double x0, double y0, double width, double height, int dimensions) const
{
    DrawTitle(control, x0 + width / 2, y0 + height, "桩位布置图", 50, 20, 20, 20, kTitleColour, 1);
    // The labels stay within the box below the title, clear of the graphs around (the title of one
    // below stands over its box, so over this box's foot); the piles fill
    // what is left when each side keeps room for a row of labels (and the dimensions). The labels
    // are as tall as the curves' numbers at least.
    TPlanLabelRoom room;
    room.readable = kLabelHeight;
    room.wanted = 1.5 * kLabelHeight;
    room.frame = {x0 + kLabelHeight, y0 + kTitleBelow, x0 + width - kLabelHeight, y0 + height - kTitleRoom};
    const TSketchBox piles = room.frame.Widened(-3 * kLabelHeight);
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    m_PileGroup.GetExtent(xmin, ymin, xmax, ymax);
    const double d = (xmax - xmin) / (piles.right - piles.left), f = (ymax - ymin) / (piles.top - piles.bottom);
    if (!(d > 0) || !(f > 0))
        return;
    const double scale = std::min(1.0 / std::max(d, f), 100.0);
    // The extent of the piles, not the origin, sits in the middle of that room; 90 is the piles'
    // skew, the plan is not turned.
    const double cx = (piles.left + piles.right) / 2 - scale * (xmin + xmax) / 2;
    const double cy = (piles.bottom + piles.top) / 2 - scale * (ymin + ymax) / 2;
    m_PileGroup.Draw(control, 2, false, cx, cy, 0.0, scale, dimensions != 0, 90.0, false, true, &room);
}

namespace {

// The frame of a curve: free length, axes, ticks and labels; returns the level of the value axis.
double DrawCurveFrame(CPictal* ctl, double x0, double y0, double w, double h, double e, double f, int kind, double g)
{
    const double xc = x0 + w / 2;
    double A = y0 + 0.8 * h;
    if (g > 0) {
        DrawLine(ctl, xc, y0 + 0.8 * h - g, xc, y0 + 0.8 * h + 0.01 * h, kBlack, 1, 0, 1);
        DrawLine(ctl, xc - 0.01 * w, y0 + 0.8 * h, xc, y0 + 0.8 * h, kBlack, 1, 0, 1);
        DrawTextAt(ctl, xc - 0.01 * w, y0 + 0.8 * h, FormatC("%-.2f", -(g * std::fabs(f) / kUnit)), 30, 0, 10, kBlack,
            1);
        A = y0 + 0.8 * h - g;
    }
    std::vector<double> p;
    auto to = [&p](double x, double y) {
        p.push_back(x);
        p.push_back(y);
    };
    to(x0 + 0.04 * w, A);
    to(x0 + 0.07 * w, A);
    to(x0 + 0.09 * w, A + 0.035 * h);
    to(x0 + 0.05 * w, A + 0.035 * h);
    to(x0 + 0.07 * w, A);
    to(xc - 0.36 * w, A);
    for (double t : {xc - 0.36 * w, xc - 0.24 * w, xc - 0.12 * w}) {
        to(t, A + 0.01 * h);
        to(t, A);
        to(t + 0.12 * w, A);
    }
    to(xc, A - 0.7 * h);
    to(xc - 0.005 * w, A - 0.67 * h);
    to(xc + 0.005 * w, A - 0.67 * h);
    to(xc, A - 0.7 * h);
    to(xc, A - 0.6 * h);
    for (int k = 0; k < 5; ++k) {
        const double y = A - 0.6 * h + k * 0.12 * w;
        to(xc - 0.01 * w, y);
        to(xc, y);
        to(xc, y + 0.12 * w);
    }
    for (double t : {xc + 0.12 * w, xc + 0.24 * w, xc + 0.36 * w}) {
        to(t, A);
        to(t, A + 0.01 * h);
        to(t, A);
    }
    to(xc + 0.46 * w, A);
    to(xc + 0.43 * w, A + 0.005 * h);
    to(xc + 0.43 * w, A - 0.005 * h);
    to(xc + 0.46 * w, A);
    DrawPolyline(ctl, p.data(), static_cast<int>(p.size()), 0, kBlack, 1, 0, 1);

    // The labels count in steps of |e| and |f|, as the curve does.
    const char* valueFormat = kind == Displacement ? "%-.4f" : "%-.2f";
    const double ae = std::fabs(e), af = std::fabs(f);
    for (int k = 1; k <= 3; ++k) {
        DrawTextAt(ctl, xc - k * 0.12 * w, A, FormatC(valueFormat, -k * ae), 30, 0, 14, kBlack, 1);
        DrawTextAt(ctl, xc + k * 0.12 * w, A, FormatC(valueFormat, k * ae), 30, 0, 14, kBlack, 1);
    }
    for (int k = 0; k < 5; ++k)
        DrawTextAt(ctl, xc - 0.01 * w, A - 0.6 * h + k * 0.12 * w, FormatC("%-.2f", (5 - k) * af), 30, 0, 10, kBlack, 1);
    DrawTextAt(ctl, x0 + 0.04 * w, A + 0.05 * h, "最大冲刷线", 50, 0, 8, kBlack, 1);
    DrawTextAt(ctl, xc - 0.005 * w, A, "0", 30, 0, 2, kBlack, 1);
    DrawTextAt(ctl, xc + 0.02 * w, A - 0.7 * h, "z(m)", 50, 0, 8, kBlack, 1);
    DrawTextAt(ctl, xc + 0.46 * w, A + 0.05 * h, kUnits[kind - 1], 50, 0, 10, kBlack, 1);
    return A;
}

// One curve of direction dir (0 along, 1 across, 2 combined) in the frame at (x0, y0).
void DrawCurveOf(const CResult& r, CPictal* ctl, double x0, double y0, double w, double h, int dir, int kind)
{
    ActivateDrawingLayer(ctl, "曲线");
    DrawTitle(ctl, x0 + w / 2, y0 + h, kTitles[kind - 1][dir], 50, 20, 20, 20, kTitleColour, 1);
    const std::vector<double>& D = r.doubles;
    const int n = IntAt(r.ints, 1);
    const int counts[3] = {IntAt(r.ints, 2), IntAt(r.ints, 3), IntAt(r.ints, 4)};
    long long start = 200 + 4LL * n;
    for (int j = 0; j < dir; ++j)
        start += 5LL * counts[j];
    const int points = counts[dir];
    if (points < 1)
        return;
    const double zFirst = At(D, start), zLast = At(D, start + 5LL * (points - 1));
    int column = 1;
    double E = 0, e = 0, f = 0;
    const long long extremes[4][3] = {{50, 60, 80}, {53, 63, 83}, {52, 62, 82}, {54, 64, 84}};
    switch (kind) {
    case Moment: {
        const long long other[3] = {18, 38, 75};
        E = std::max(std::fabs(At(D, other[dir])), std::fabs(At(D, extremes[0][dir])));
        e = std::fabs(RoundToDecimals(E / 3, 2));
        f = std::fabs(RoundToDecimals(zLast / 5, 2));
        column = 1;
        break;
    }
    case SideStress:
        E = At(D, extremes[1][dir]);
        e = RoundToDecimals(E / 3, 2);
        f = RoundToDecimals(zLast / 5, 2);
        column = 3;
        break;
    case Shear:
        E = At(D, extremes[2][dir]);
        e = RoundToDecimals(E / 3, 2);
        f = RoundToDecimals(zLast / 5, 2);
        column = 4;
        break;
    default:
        E = At(D, extremes[3][dir]);
        e = RoundToDecimals(E / 3, 6);
        f = RoundToDecimals(zLast / 5, 6);
        column = 2;
        break;
    }
    // Only the part of the pile above the scour line is free length; a depth step of 0 has none.
    const double g = kind == Displacement || f == 0 ? 0.0 : kUnit / std::fabs(f) * std::max(0.0, -zFirst);
    DrawCurveFrame(ctl, x0, y0, w, h, e, f, kind, g);
    if (e == 0 || f == 0 || !std::isfinite(e) || !std::isfinite(f)) {
        theLog.Printf("\r\n%s：步长为0，不绘制曲线\r\n", kTitles[kind - 1][dir]);
        return;  // an unloaded direction: the frame without a curve
    }
    std::vector<double> p;
    for (int k = 0; k < points; ++k) {
        const long long o = start + 5LL * k;
        const double z = At(D, o), value = At(D, o + column);
        const double x = x0 + w / 2 + value * kUnit / std::fabs(e);
        const double y = kind == Displacement ? y0 + 0.8 * h - z * kUnit / std::fabs(f)
                                              : y0 + 0.8 * h - (z - zFirst) * kUnit / std::fabs(f);
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        p.push_back(x);
        p.push_back(y);
    }
    DrawPolyline(ctl, p.data(), static_cast<int>(p.size()), 0, kRed, 2, 0, 1);
}

}  // namespace

void CTpiles::DrawGraph(CPictal* control, int dimensions, int graph)
{
    if (m_Status.ints.empty())
        RunCalculation(1);
    if (GetStatus() < 1)
        return;
    const std::string missing = CheckResults();
    if (!missing.empty()) {
        theLog.Printf("\r\n桩基内力曲线：计算结果不完整（%s），未绘制\r\n", missing.c_str());
        return;
    }
    // Rendered once, when the layout and the curves are drawn.
    std::optional<CHeldUpdates> held;
    if (control)
        held.emplace(*control);
    ClearDrawing(control);
    AddDrawingLayer(control, "曲线", true);
    auto layout = [&] { DrawPileLayout(control, -1000, 0, 1000, 1000, dimensions); };
    auto curve = [&](double x0, double y0, int dir, int kind) {
        DrawCurveOf(m_Status, control, x0, y0, 1000, 1000, dir, kind);
    };
    if (graph == 0) {
        layout();
    } else if (graph >= 1 && graph <= 12) {
        const int dir = (graph - 1) / 4, part = (graph - 1) % 4;
        if (part == 0) {
            layout();
            curve(0, 0, dir, SideStress);
            curve(-1000, -1000, dir, Moment);
            curve(0, -1000, dir, Shear);
        } else if (part == 1) {
            curve(0, 0, dir, SideStress);
        } else if (part == 2) {
            curve(-1000, -1000, dir, Moment);
        } else {
            curve(0, -1000, dir, Shear);
        }
    } else if (graph == 13) {
        layout();
        curve(0, 0, 0, Displacement);
        curve(-1000, -1000, 1, Displacement);
        curve(0, -1000, 2, Displacement);
    }
    UpdateDrawing(control);
}
