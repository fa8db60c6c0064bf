#pragma once
// What the plan sketches of the rib and the column abutment pages are checked by.
#include <cmath>
#include <limits>
#include <numbers>

#include "drawctl/PictalAbi.h"
#include "sketch/PictalRecorder.h"

namespace abutmenttest {

// The angle in degrees, measured from the across-bridge axis, of the plan's skewed centre line: the
// cyan line that is not horizontal (an upright one is at 90); NaN when the plan drew none.
inline double SkewedCentreLineAngle(const CPictalRecorder& recorder)
{
    for (const TPictalCall& call : recorder.CallsOf(DISPID_PICTAL_XLINE)) {
        if (call.args[4].ToInt() != 0xFFFF00)
            continue;
        const double dx = call.args[2].ToDouble() - call.args[0].ToDouble();
        const double dy = call.args[3].ToDouble() - call.args[1].ToDouble();
        if (std::fabs(dy) > 1e-9)
            return std::atan2(dy, dx) * 180.0 / std::numbers::pi;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace abutmenttest
