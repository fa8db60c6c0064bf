#pragma once
// How a recorded drawing of the calculators shows in the preview's drawing control at its first
// size (664 x 476 pixels): the control fits the extent of everything drawn into the window less 5
// pixels at each edge. The extent is taken from the lines, the rectangles (by their corner or
// middle) and the texts (measured as the labels of sketch/LabelPlacement.h measure them).
#include <algorithm>
#include <cmath>
#include <vector>

#include "drawctl/PictalAbi.h"
#include "sketch/LabelPlacement.h"
#include "sketch/PictalRecorder.h"

namespace drawingfit {

inline TSketchBox TextCallBox(const TPictalCall& c)
{
    return TextBox(c.args[2].ToString(), c.args[0].ToDouble(), c.args[1].ToDouble(), c.args[3].ToDouble(),
        c.args[5].ToInt());
}

// A rectangle drawn with alignment 0 (its lower left corner at the point), 6 (hanging from the
// point's middle) or 4 (standing on it).
inline TSketchBox RectangleCallBox(const TPictalCall& c)
{
    const double x = c.args[0].ToDouble(), y = c.args[1].ToDouble();
    const double h = c.args[2].ToDouble(), w = c.args[3].ToDouble();
    switch (c.args[5].ToInt()) {
    case 6: return {x - w / 2, y - h, x + w / 2, y};
    case 4: return {x - w / 2, y, x + w / 2, y + h};
    default: return {x, y, x + w, y + h};
    }
}

inline TSketchBox Extent(const std::vector<TPictalCall>& calls)
{
    TSketchBox e{1e300, 1e300, -1e300, -1e300};
    for (const TPictalCall& c : calls) {
        if (c.id == DISPID_PICTAL_XLINE) {
            const double x1 = c.args[0].ToDouble(), y1 = c.args[1].ToDouble(), x2 = c.args[2].ToDouble(),
                         y2 = c.args[3].ToDouble();
            e.Add({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
        } else if (c.id == DISPID_PICTAL_XTEXT) {
            e.Add(TextCallBox(c));
        } else if (c.id == DISPID_PICTAL_XRECTANGLE) {
            e.Add(RectangleCallBox(c));
        }
    }
    return e;
}

// Pixels per drawing unit in the preview at its first size.
inline double PixelsPerUnit(const std::vector<TPictalCall>& calls)
{
    const TSketchBox e = Extent(calls);
    return std::min(654 / (e.right - e.left), 466 / (e.top - e.bottom));
}

// The least height in pixels of the texts (of the colour given, or all with -1).
inline double LeastTextPixels(const std::vector<TPictalCall>& calls, int colour = -1)
{
    double least = 1e300;
    for (const TPictalCall& c : calls)
        if (c.id == DISPID_PICTAL_XTEXT && (colour < 0 || c.args[6].ToInt() == colour))
            least = std::min(least, std::fabs(c.args[3].ToDouble()));
    return least * PixelsPerUnit(calls);
}

}  // namespace drawingfit
