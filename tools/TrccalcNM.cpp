// The N-M interaction curve of an eccentric section: its table in the check book and its drawing
// in the preview, both from the last result of a check run with the N-M option.
#include <algorithm>
#include <cmath>

#include "model/support/SupportBook.h"
#include "model/util/BookText.h"
#include "model/util/Numeric.h"
#include "output/UnicodeTextFile.h"
#include "platform/FormatC.h"
#include "sketch/LabelPlacement.h"
#include "sketch/Pictal.h"
#include "tools/Trccalc.h"

namespace {

using book::Write;

constexpr int kBlue = 0xFF0000;
constexpr int kBlack = 0;
constexpr int kGrey = 0x808080;
constexpr int kMagenta = 0xFF00FF;
constexpr int kRed = 0x0000FF;

// The usable N-M result of the object, or why there is none.
std::string UsableCurve(const CTrccalc& rc, rcc::TNMCurve& curve)
{
    if (rc.GetStatus() < 1)
        return "计算失败";
    if (rc.m_Results.empty())
        return "计算结果中没有N-M曲线";
    return rcc::ReadNMCurve(rc.m_Results.back(), curve);
}

}  // namespace

void CTrccalc::WriteNMTable(CUnicodeTextFile* file)
{
    if (!NMCurveWanted())
        return;
    Write(file, "\r\n[N-M曲线]\r\n\r\n");
    rcc::TNMCurve c;
    const std::string why = UsableCurve(*this, c);
    if (!why.empty()) {
        Write(file, "计算失败!\r\n计算结果不完整：缺少%s\r\n", why.c_str());
        return;
    }
    const int iMax = rcc::NMPointIndex(c, true), iMin = rcc::NMPointIndex(c, false);
    for (size_t j = 0; j < c.summary.size(); ++j) {
        std::string suffix;
        if (j == 2 && iMax >= 0)
            suffix = FormatC(", 对应轴力为%.1f", c.N(iMax));
        else if (j == 4 && iMin >= 0)
            suffix = FormatC(", 对应轴力为%.1f", c.N(iMin));
        Write(file, "%s : %.1f%s\r\n", c.names[j].c_str(), c.summary[j], suffix.c_str());
    }
    Write(file, "  序  │   轴力   │ 最大弯矩 │ 最小弯矩 \r\n");
    Write(file, "  号  │   (kN)   │  (kNm)   │  (kNm)   \r\n");
    Write(file, "───┼─────┼─────┼─────\r\n");
    for (int i = 0; i <= 2 * c.n; ++i)
        Write(file, " %4d │ %8.1f │ %8.1f │ %8.1f \r\n", i, c.N(i), c.M(i), c.M(i == 0 ? 0 : c.Count() - i));
}

std::string CTrccalc::DrawNMCurve(CPictal* ctl)
{
    if (!NMCurveWanted())
        return "未选择输出N-M曲线（复核页面的“输出N-M曲线”选项），没有可绘制的曲线。";
    m_ProjectInfo.m_nRequestMode = 1;
    m_Status = CResult();
    m_Results.clear();
    PackInput();
    if (!RequestCalculation(kOperation))
        return "计算服务未能完成N-M曲线的计算。";
    UnpackResults();
    return DrawNMResult(ctl);
}

std::string CTrccalc::DrawNMResult(CPictal* ctl) const
{
    rcc::TNMCurve c;
    const std::string why = UsableCurve(*this, c);
    if (!why.empty())
        return FormatC("N-M曲线无法绘制：%s。", why.c_str());
    const double t = std::fabs(c.Nmax + c.Nt);
    const double w = std::fabs(c.Mmax) + std::fabs(c.Mmin);
    if (!(t > kZeroTolerance) || !(w > kZeroTolerance) || !std::isfinite(t) || !std::isfinite(w))
        return "N-M曲线的轴力范围或弯矩范围为零，无法绘制。";
    const double A = w / t;
    // Nk1 and Nk2 before scaling.
    const int iMax = rcc::NMPointIndex(c, true), iMin = rcc::NMPointIndex(c, false);
    const double Nk1 = iMax >= 0 ? c.N(iMax) : 0, Nk2 = iMin >= 0 ? c.N(iMin) : 0;
    const double Mtop = c.M(2 * c.n), Mbottom = c.M(0);

    // Text heights are drawing units. The drawing stands about one and a half moment ranges wide
    // and high, so that a thirtieth of the range writes the values about 11 pixels high in the
    // preview at its first size; the axis names are half as high again.
    const int h1 = std::max(1, static_cast<int>(std::ceil(w / 30))), h2 = std::max(2, (3 * h1 + 1) / 2);
    // Each axis has its own step, from its own range (the axial range is drawn shortened by A):
    // about five to ten grid lines each way, wide enough apart for their values.
    const double labelWidest = std::max(EstimatedTextWidth(FormatC("%.0f", -std::fabs(c.Mmin)), h1),
        EstimatedTextWidth(FormatC("%.0f", std::fabs(c.Mmax)), h1));
    const double sM = rcc::NMTickStep(w * 0.5, labelWidest + h1);
    const double sN = rcc::NMTickStep(t * 0.5, 2.0 * h1 / A);
    const long long iN0 = -(static_cast<long long>(c.Nt / sN) + 1), iN1 = static_cast<long long>(c.Nmax / sN) + 1;
    const long long iM0 = -(static_cast<long long>(std::fabs(c.Mmin) / sM) + 1),
                    iM1 = static_cast<long long>(std::fabs(c.Mmax) / sM) + 1;

    // The texts written so far: a grid value that would stand on one of them is left out.
    std::vector<TSketchBox> written;
    const auto text = [&](double x, double y, const std::string& s, int height, int alignment, int colour,
                          bool optional) {
        const TSketchBox box = TextBox(s, x, y, height, alignment);
        if (optional)
            for (const TSketchBox& other : written)
                if (box.Overlaps(other))
                    return;
        written.push_back(box);
        DrawTextAt(ctl, x, y, s, height, 0, alignment, colour, 1);
    };

    ClearDrawing(ctl);
    AddDrawingLayer(ctl, "NM", true);
    // Axes.
    const double right = c.Mmax + 0.24 * w, top = (c.Nmax + 0.12 * t) * A;
    DrawLine(ctl, c.Mmin - 0.24 * w, 0, right, 0, kBlue, 1, 0, 1);
    DrawLine(ctl, 0, (-c.Nt - 0.12 * t) * A, 0, top, kBlue, 1, 0, 1);
    text(0.015 * w, 0, "0", h1, 8, kBlue, false);
    text(right, 0, "M(kNm)", h2, 8, kBlue, false);
    // The axial force's name above the axis' end (below it, it would meet Nmax's value).
    text(0.015 * w, top, "N(kN)", h2, 8, kBlue, false);
    const double h = 0.01 * t * A;
    DrawLine(ctl, -h, top - 0.06 * w, 0, top, kBlue, 1, 0, 1);
    DrawLine(ctl, h, top - 0.06 * w, 0, top, kBlue, 1, 0, 1);
    DrawLine(ctl, right - 0.06 * w, h, right, 0, kBlue, 1, 0, 1);
    DrawLine(ctl, right - 0.06 * w, -h, right, 0, kBlue, 1, 0, 1);
    // Grid lines.
    for (long long k = iN0; k <= iN1; ++k) {
        const double y = static_cast<double>(k) * sN * A;
        DrawLine(ctl, static_cast<double>(iM0) * sM, y, static_cast<double>(iM1) * sM, y, kBlack, 1, 2, 1);
    }
    for (long long j = iM0; j <= iM1; ++j) {
        const double x = static_cast<double>(j) * sM;
        DrawLine(ctl, x, static_cast<double>(iN0) * sN * A, x, static_cast<double>(iN1) * sN * A, kBlack, 1, 2, 1);
    }
    // The curve.
    std::vector<double> pts = c.points;
    for (size_t i = 1; i < pts.size(); i += 2)
        pts[i] *= A;
    DrawPolyline(ctl, pts.data(), static_cast<int>(pts.size()), 1, kMagenta, 2, 0, 1);
    // Highlighted points.
    const double r = 0.01 * std::fabs(c.Mmax);
    const auto value = [](double v) { return FormatC("%.1f", v); };
    if (iMax >= 0) {
        DrawLine(ctl, c.Mmax, 0, c.Mmax, Nk1 * A, kRed, 1, 2, 1);
        DrawLine(ctl, 0, Nk1 * A, c.Mmax, Nk1 * A, kRed, 1, 2, 1);
        text(0.015 * w, Nk1 * A, value(Nk1), h1, 8, kRed, false);
        text(c.Mmax, 0, value(c.Mmax), h1, 0, kRed, false);
        DrawCircle(ctl, c.Mmax, Nk1 * A, r, kRed, 2, 0, 1);
    }
    if (iMin >= 0) {
        DrawLine(ctl, c.Mmin, 0, c.Mmin, Nk2 * A, kRed, 1, 2, 1);
        DrawLine(ctl, 0, Nk2 * A, c.Mmin, Nk2 * A, kRed, 1, 2, 1);
        if (std::fabs(Nk1 - Nk2) >= kZeroTolerance)
            text(0.015 * w, Nk2 * A, value(Nk2), h1, 10, kRed, false);
        text(c.Mmin, 0, value(c.Mmin), h1, 2, kRed, false);
        DrawCircle(ctl, c.Mmin, Nk2 * A, r, kRed, 2, 0, 1);
    }
    if (std::fabs(Mtop) > kZeroTolerance) {
        DrawLine(ctl, Mtop, 0, Mtop, c.Nmax * A, kRed, 1, 2, 1);
        DrawLine(ctl, Mtop, c.Nmax * A, 0, c.Nmax * A, kRed, 1, 2, 1);
        text(Mtop, 0, value(Mtop), h1, Mtop > 0 ? 0 : 2, kRed, false);
    }
    text(0.015 * w, c.Nmax * A, value(c.Nmax), h1, 8, kRed, false);
    DrawCircle(ctl, Mtop, c.Nmax * A, r, kRed, 2, 0, 1);
    if (std::fabs(Mbottom) > kZeroTolerance) {
        DrawLine(ctl, Mbottom, 0, Mbottom, -c.Nt * A, kRed, 1, 2, 1);
        DrawLine(ctl, Mbottom, -c.Nt * A, 0, -c.Nt * A, kRed, 1, 2, 1);
        text(Mbottom, 0, value(Mbottom), h1, Mbottom >= 0 ? 0 : 2, kRed, false);
    }
    text(0.015 * w, -c.Nt * A, value(-c.Nt), h1, 0, kRed, false);
    DrawCircle(ctl, Mbottom, -c.Nt * A, r, kRed, 2, 0, 1);
    text(c.M0plus, 0, value(c.M0plus), h1, 0, kBlue, false);
    text(c.M0minus, 0, value(c.M0minus), h1, 2, kBlue, false);
    DrawCircle(ctl, c.M0plus, 0, r, kRed, 2, 0, 1);
    DrawCircle(ctl, c.M0minus, 0, r, kRed, 2, 0, 1);
    // The values of the grid, where they stand clear of the values above.
    for (long long k = iN0; k <= iN1; ++k)
        if (k != 0)
            text(0, static_cast<double>(k) * sN * A, FormatC("%.0f", static_cast<double>(k) * sN), h1, 10, kGrey, true);
    for (long long j = iM0; j <= iM1; ++j) {
        const double x = static_cast<double>(j) * sM;
        if (j != 0)
            text(x, 0, FormatC("%.0f", x), h1, j < 0 ? 10 : 8, kGrey, true);
    }
    UpdateDrawing(ctl);
    return {};
}
