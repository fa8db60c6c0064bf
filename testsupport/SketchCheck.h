#pragma once
// What a recorded sketch looks like in its window: the drawing control fits everything drawn into
// the window less 10 pixels, so a text's height in pixels follows from the drawing's extent.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <QSize>

#include "drawctl/PictalAbi.h"
#include "sketch/DrawingRoom.h"
#include "sketch/PictalRecorder.h"

namespace testsupport {

// The least height in pixels of the texts (xText) of an unturned recorded sketch shown fitted in a
// window of the size given; 0 without texts.
inline double LeastTextPixels(const std::vector<TPictalCall>& calls, QSize window)
{
    double l = std::numeric_limits<double>::max(), b = l, r = -l, t = -l;
    auto add = [&](double x, double y) {
        l = std::min(l, x);
        r = std::max(r, x);
        b = std::min(b, y);
        t = std::max(t, y);
    };
    auto arg = [](const TPictalCall& c, size_t i) { return i < c.args.size() ? c.args[i].ToDouble() : 0.0; };
    double least = 0;
    for (const TPictalCall& c : calls) {
        switch (c.id) {
        case DISPID_PICTAL_XLINE:
            add(arg(c, 0), arg(c, 1));
            add(arg(c, 2), arg(c, 3));
            break;
        case DISPID_PICTAL_XCIRCLE:
            add(arg(c, 0) - arg(c, 2), arg(c, 1) - arg(c, 2));
            add(arg(c, 0) + arg(c, 2), arg(c, 1) + arg(c, 2));
            break;
        case DISPID_PICTAL_XRECTANGLE:  // centred on its point (alignment 8), the sketches' way
            add(arg(c, 0) - arg(c, 3) / 2, arg(c, 1) - arg(c, 2) / 2);
            add(arg(c, 0) + arg(c, 3) / 2, arg(c, 1) + arg(c, 2) / 2);
            break;
        case DISPID_PICTAL_XTEXT: {
            // Its rectangle, a half-width character half its height wide.
            const double h = std::fabs(arg(c, 3));
            const double w = 0.5 * h * static_cast<double>(c.args.size() > 2 ? c.args[2].ToString().size() : 0);
            const int alignment = static_cast<int>(arg(c, 5));
            const double left = arg(c, 0) - (alignment % 8 == 6 ? w / 2 : alignment % 8 == 2 ? w : 0);
            const double bottom = alignment >= 8 ? arg(c, 1) : arg(c, 1) - h;
            add(left, bottom);
            add(left + w, bottom + h);
            least = least == 0 ? h : std::min(least, h);
            break;
        }
        default: break;
        }
    }
    if (least == 0 || !(r > l) || !(t > b))
        return 0;
    const double fit = std::min((window.width() - 10.0) / (r - l), (window.height() - 10.0) / (t - b));
    return least * fit;
}

// The least height in pixels of what a recorded sketch writes where it is shown (texts, titles and
// dimensions' texts), fitted in a window of the size given; 0 when it writes nothing. The extent is
// the one the sketches measure (RecordedExtent).
inline double LeastWrittenPixels(const std::vector<TPictalCall>& calls, QSize window)
{
    const TSketchBox e = RecordedExtent(calls);
    if (e.IsEmpty())
        return 0;
    const double fit =
        std::min((window.width() - 10.0) / (e.right - e.left), (window.height() - 10.0) / (e.top - e.bottom));
    double least = 0;
    for (const TPictalCall& c : calls) {
        const size_t at = c.id == DISPID_PICTAL_XDIMENSION                                 ? 6
                          : c.id == DISPID_PICTAL_XTEXT || c.id == DISPID_PICTAL_XTITLE ? 3
                                                                                        : 0;
        if (at && c.args.size() > at && c.args.back().ToInt() != 0) {
            const double h = std::fabs(c.args[at].ToDouble()) * fit;
            least = least > 0 ? std::min(least, h) : h;
        }
    }
    return least;
}

// What a drawing control shows of the calls recorded on it: the figures (lines, circles, arcs,
// rectangles, texts, titles, dimensions and polylines, these with their points) drawn since it was
// last cleared, each as recorded (TPictalCall::ToString).
inline std::vector<std::string> ShownFigures(const std::vector<TPictalCall>& calls)
{
    std::vector<std::string> shown;
    for (const TPictalCall& c : calls)
        switch (c.id) {
        case DISPID_PICTAL_XCLEAN: shown.clear(); break;
        case DISPID_PICTAL_XLINE:
        case DISPID_PICTAL_XCIRCLE:
        case DISPID_PICTAL_XARC:
        case DISPID_PICTAL_XRECTANGLE:
        case DISPID_PICTAL_XTEXT:
        case DISPID_PICTAL_XTITLE:
        case DISPID_PICTAL_XDIMENSION:
        case DISPID_PICTAL_XPOLYLINE: {
            std::string figure = c.ToString();
            for (double v : c.points)
                figure += " " + std::to_string(v);
            shown.push_back(figure);
            break;
        }
        default: break;
        }
    return shown;
}

// The pile centres of a recorded plan drawn at 100 units a metre as it stands after its last clean (the
// magenta circles as large as a pile of the size given), in metres to the millimetre, in the order drawn.
inline std::vector<std::pair<double, double>> PlanPileCentres(const std::vector<TPictalCall>& calls, double pileSize)
{
    std::vector<std::pair<double, double>> centres;
    for (const TPictalCall& c : calls)
        if (c.id == DISPID_PICTAL_XCLEAN)
            centres.clear();
        else if (c.id == DISPID_PICTAL_XCIRCLE && c.args.size() > 3 && c.args[3].ToInt() == 0xFF00FF &&
            std::fabs(c.args[2].ToDouble() - 50 * pileSize) < 1e-6)
            centres.emplace_back(std::round(c.args[0].ToDouble() * 10) / 1000, std::round(c.args[1].ToDouble() * 10) / 1000);
    return centres;
}

// The widths of the shortened pile shafts of a recorded drawing (DrawPileShaft), in the order
// drawn: each shaft's foot is a level stroke as long as the shaft is wide, met at its ends by the
// upright strokes of its lower part, 0.875 widths long.
inline std::vector<double> PileShaftWidths(const std::vector<TPictalCall>& calls)
{
    std::vector<const TPictalCall*> lines;
    for (const TPictalCall& c : calls)
        if (c.id == DISPID_PICTAL_XLINE && c.args.size() >= 4)
            lines.push_back(&c);
    auto at = [](const TPictalCall* l, size_t i) { return l->args[i].ToDouble(); };
    auto drawn = [&](double x1, double y1, double x2, double y2, double tolerance) {
        return std::any_of(lines.begin(), lines.end(), [&](const TPictalCall* l) {
            return std::fabs(at(l, 0) - x1) < tolerance && std::fabs(at(l, 1) - y1) < tolerance &&
                   std::fabs(at(l, 2) - x2) < tolerance && std::fabs(at(l, 3) - y2) < tolerance;
        });
    };
    std::vector<double> widths;
    for (const TPictalCall* l : lines) {
        const double x1 = at(l, 0), y = at(l, 1), x2 = at(l, 2), w = x2 - x1;
        const double tolerance = 1e-9 * std::max(1.0, std::fabs(w));
        if (!(w > 0) || std::fabs(at(l, 3) - y) > tolerance)
            continue;
        if (drawn(x1, y + 0.875 * w, x1, y, tolerance) && drawn(x2, y, x2, y + 0.875 * w, tolerance))
            widths.push_back(w);
    }
    return widths;
}

}  // namespace testsupport
