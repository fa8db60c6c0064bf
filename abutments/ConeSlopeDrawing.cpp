// The cone slope in a side view.
#include <cmath>

#include "abutments/AccessoryRecords.h"
#include "sketch/Pictal.h"

namespace {

// The outline colour; the drawing calls take it as a plain integer.
constexpr int kBrown = 0x2A2AA5;
constexpr int kSolid = 0, kDotted = 2;

}  // namespace

void TConeSlope::Draw(CPictal* pictal, int view, bool clearFirst, double x, double y, double, double scale, int, int,
    double height) const
{
    if (!pictal || view == 0)
        return;
    if (clearFirst)
        ClearDrawing(pictal);
    if (view == 3)
        DrawSide(pictal, x, y, scale, height);
    UpdateDrawing(pictal);
}

void TConeSlope::DrawSide(CPictal* pictal, double x, double y, double scale, double height) const
{
    // The level handed in is the cone's height already: its start offset and ground line are not
    // applied a second time.
    const double L = scale * height;
    // The negated test also rejects NaN, so a zero, negative or non-finite scaled height draws
    // nothing and leaves the drawing untouched.
    if (!(L > 0) || !std::isfinite(L))
        return;
    // H is the face's horizontal run at 1:n and t the fill width beside it; for L = 4 and n = 1.5,
    // H = 6 and t = 1.6.
    const double H = m_dRatio * L;
    const double t = 0.4 * L;

    double px = x - t, py = y;
    DrawLineBy(pictal, px, py, t, 0, true, kBrown, 1, kSolid, 1);
    DrawLineBy(pictal, px, py, H, -L, true, kBrown, 1, kSolid, 1);
    DrawLine(pictal, x + H + t, y - L, x - t, y - L, kBrown, 1, kSolid, 1);

    const double tickAt[5] = {0, 0.2, 0.4, 0.6, 0.8};
    const double tickLength[5] = {2 * t, t, 2 * t, t, 2 * t};
    for (int i = 0; i < 5; ++i)
        DrawLine(pictal, x - tickAt[i] * t, y, x - tickAt[i] * t, y - tickLength[i], kBrown, 1, kDotted, 1);

    // A sixth of the angle between the vertical and the face, so the five hatch rays fall strictly
    // between the two, alternating t and 2t long.
    const double a = std::atan2(H, L) / 6;
    const double hatchLength[5] = {t, 2 * t, t, 2 * t, t};
    for (int k = 1; k <= 5; ++k) {
        const double b = k * a, r = hatchLength[k - 1];
        DrawLine(pictal, x, y, x + r * std::sin(b), y - r * std::cos(b), kBrown, 1, kDotted, 1);
    }
}
