// The N-M interaction curve of an eccentric section: its table in the check book and its drawing
// in the preview, both from the last result of a check run with the N-M option.
#include <algorithm>
#include <cmath>

#include "model/support/SupportBook.h"
#include "model/util/BookText.h"
#include "model/util/Numeric.h"
#include "output/UnicodeTextFile.h"
#include "platform/FormatC.h"
#include "sketch/Pictal.h"
#include "tools/Trccalc.h"

namespace {

using book::Write;

constexpr int kBlue = 0xFF0000;
constexpr int kBlack = 0;
constexpr int kGrey = 0x808080;
constexpr int kMagenta = 0xFF00FF;
constexpr int kRed = 0x0000FF;
// More grid lines than this widen the step tenfold (a tiny moment range against a large axial
// range would otherwise ask for millions of lines).
constexpr long long kMaxGridLines = 200;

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

    double s = rcc::NMGridStep(t * 0.5 * A);
    long long iN0 = 0, iN1 = 0, iM0 = 0, iM1 = 0;
    for (;;) {
        iN0 = -(static_cast<long long>(c.Nt / s) + 1);
        iN1 = static_cast<long long>(c.Nmax / s) + 1;
        iM0 = -(static_cast<long long>(std::fabs(c.Mmin) / s) + 1);
        iM1 = static_cast<long long>(std::fabs(c.Mmax) / s) + 1;
        if ((iN1 - iN0) + (iM1 - iM0) <= kMaxGridLines)
            break;
        s *= 10;
    }

    // Text heights are drawing units: the small and large heights are one and two fiftieths of
    // the moment range (at least 1 and 2), so that the labels read at any range.
    const int h1 = std::max(1, static_cast<int>(std::lround(w / 50))), h2 = 2 * h1;

    ClearDrawing(ctl);
    AddDrawingLayer(ctl, "NM", true);
    // Axes.
    const double right = c.Mmax + 0.24 * w, top = (c.Nmax + 0.12 * t) * A;
    DrawLine(ctl, c.Mmin - 0.24 * w, 0, right, 0, kBlue, 1, 0, 1);
    DrawLine(ctl, 0, (-c.Nt - 0.12 * t) * A, 0, top, kBlue, 1, 0, 1);
    DrawTextAt(ctl, 0.015 * w, 0, "0", h1, 0, 8, kBlue, 1);
    DrawTextAt(ctl, right, 0, "M(kNm)", h2, 0, 8, kBlue, 1);
    DrawTextAt(ctl, 0.015 * w, top, "N(kN)", h2, 0, 0, kBlue, 1);
    const double h = 0.01 * t * A;
    DrawLine(ctl, -h, top - 0.06 * w, 0, top, kBlue, 1, 0, 1);
    DrawLine(ctl, h, top - 0.06 * w, 0, top, kBlue, 1, 0, 1);
    DrawLine(ctl, right - 0.06 * w, h, right, 0, kBlue, 1, 0, 1);
    DrawLine(ctl, right - 0.06 * w, -h, right, 0, kBlue, 1, 0, 1);
    // Grid.
    for (long long k = iN0; k <= iN1; ++k) {
        const double y = static_cast<double>(k) * s * A;
        DrawLine(ctl, static_cast<double>(iM0) * s, y, static_cast<double>(iM1) * s, y, kBlack, 1, 2, 1);
        if (k != 0)
            DrawTextAt(ctl, 0, y, FormatC("%.0f", static_cast<double>(k) * s), h1, 0, 10, kGrey, 1);
    }
    for (long long j = iM0; j <= iM1; ++j) {
        const double x = static_cast<double>(j) * s;
        DrawLine(ctl, x, static_cast<double>(iN0) * s * A, x, static_cast<double>(iN1) * s * A, kBlack, 1, 2, 1);
        if (j != 0)
            DrawTextAt(ctl, x, 0, FormatC("%.0f", x), h1, 0, j < 0 ? 10 : 8, kGrey, 1);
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
        DrawTextAt(ctl, 0.015 * w, Nk1 * A, value(Nk1), h1, 0, 8, kRed, 1);
        DrawTextAt(ctl, c.Mmax, 0, value(c.Mmax), h1, 0, 0, kRed, 1);
        DrawCircle(ctl, c.Mmax, Nk1 * A, r, kRed, 2, 0, 1);
    }
    if (iMin >= 0) {
        DrawLine(ctl, c.Mmin, 0, c.Mmin, Nk2 * A, kRed, 1, 2, 1);
        DrawLine(ctl, 0, Nk2 * A, c.Mmin, Nk2 * A, kRed, 1, 2, 1);
        if (std::fabs(Nk1 - Nk2) >= kZeroTolerance)
            DrawTextAt(ctl, 0.015 * w, Nk2 * A, value(Nk2), h1, 0, 10, kRed, 1);
        DrawTextAt(ctl, c.Mmin, 0, value(c.Mmin), h1, 0, 2, kRed, 1);
        DrawCircle(ctl, c.Mmin, Nk2 * A, r, kRed, 2, 0, 1);
    }
    if (std::fabs(Mtop) > kZeroTolerance) {
        DrawLine(ctl, Mtop, 0, Mtop, c.Nmax * A, kRed, 1, 2, 1);
        DrawLine(ctl, Mtop, c.Nmax * A, 0, c.Nmax * A, kRed, 1, 2, 1);
        DrawTextAt(ctl, Mtop, 0, value(Mtop), h1, 0, Mtop > 0 ? 0 : 2, kRed, 1);
    }
    DrawTextAt(ctl, 0.015 * w, c.Nmax * A, value(c.Nmax), h1, 0, 8, kRed, 1);
    DrawCircle(ctl, Mtop, c.Nmax * A, r, kRed, 2, 0, 1);
    if (std::fabs(Mbottom) > kZeroTolerance) {
        DrawLine(ctl, Mbottom, 0, Mbottom, -c.Nt * A, kRed, 1, 2, 1);
        DrawLine(ctl, Mbottom, -c.Nt * A, 0, -c.Nt * A, kRed, 1, 2, 1);
        DrawTextAt(ctl, Mbottom, 0, value(Mbottom), h1, 0, Mbottom >= 0 ? 0 : 2, kRed, 1);
    }
    DrawTextAt(ctl, 0.015 * w, -c.Nt * A, value(-c.Nt), h1, 0, 0, kRed, 1);
    DrawCircle(ctl, Mbottom, -c.Nt * A, r, kRed, 2, 0, 1);
    DrawTextAt(ctl, c.M0plus, 0, value(c.M0plus), h1, 0, 0, kBlue, 1);
    DrawTextAt(ctl, c.M0minus, 0, value(c.M0minus), h1, 0, 2, kBlue, 1);
    DrawCircle(ctl, c.M0plus, 0, r, kRed, 2, 0, 1);
    DrawCircle(ctl, c.M0minus, 0, r, kRed, 2, 0, 1);
    UpdateDrawing(ctl);
    return {};
}
