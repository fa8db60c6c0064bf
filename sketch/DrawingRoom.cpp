/*
 * Works out how much room a drawing takes and frames it with room to spare. RecordedExtent turns
 * recorded drawing calls into one bounding box, and MeasureDrawing gets those calls by running a
 * draw callback against a recorder. DrawWithRoom measures first, then draws for real, then draws
 * the frame on its own layer. So the callback runs twice and must draw the same both times.
 */
#include "sketch/DrawingRoom.h"

#include <algorithm>
#include <cmath>

#include "drawctl/PictalAbi.h"
#include "sketch/Pictal.h"

namespace {

// Missing arguments read as zero, so a short call still yields a box, anchored at the origin where
// its coordinates are missing.
double Arg(const TPictalCall& c, size_t i) { return i < c.args.size() ? c.args[i].ToDouble() : 0.0; }
int IntArg(const TPictalCall& c, size_t i) { return i < c.args.size() ? c.args[i].ToInt() : 0; }

class CExtent {
public:
    // Infinite or NaN points are dropped. The first finite point seeds the box, so an extent with
    // no finite points stays empty.
    void Add(double x, double y)
    {
        if (!std::isfinite(x) || !std::isfinite(y))
            return;
        if (m_empty) {
            m_box = {x, y, x, y};
            m_empty = false;
        } else {
            m_box.Add({x, y, x, y});
        }
    }
    void Add(const TSketchBox& b)
    {
        Add(b.left, b.bottom);
        Add(b.right, b.top);
    }
    TSketchBox Box() const { return m_empty ? TSketchBox{} : m_box; }

private:
    bool m_empty = true;
    TSketchBox m_box;
};

}  // namespace

TSketchBox RecordedExtent(const std::vector<TPictalCall>& calls)
{
    // Degrees to radians, for the angle arguments of rectangles and dimensions.
    const double rad = std::acos(-1.0) / 180.0;
    CExtent e;
    for (const TPictalCall& c : calls) {
        switch (c.id) {
        case DISPID_PICTAL_XLINE:
            e.Add(Arg(c, 0), Arg(c, 1));
            e.Add(Arg(c, 2), Arg(c, 3));
            break;
        case DISPID_PICTAL_XCIRCLE:
        case DISPID_PICTAL_XARC: {
            const double r = std::fabs(Arg(c, 2));
            e.Add({Arg(c, 0) - r, Arg(c, 1) - r, Arg(c, 0) + r, Arg(c, 1) + r});
            break;
        }
        // Arguments are x, y, height, width, angle, alignment. u runs along the width; v is u
        // turned a quarter left, along the height.
        case DISPID_PICTAL_XRECTANGLE: {
            // The anchor's place on the rectangle, as fractions of its width and height, by alignment.
            static const double fu[9] = {0, 1, 1, 0, 0.5, 1, 0.5, 0, 0.5};
            static const double fv[9] = {0, 0, 1, 1, 0, 0.5, 1, 0.5, 0.5};
            const double h = Arg(c, 2), w = Arg(c, 3), a = Arg(c, 4) * rad;
            // Alignments outside 0..8 clamp to the nearest end. For example, with k=2 (fu=1,
            // fv=1), angle 0, w=10 and h=4, x0=x-10 and y0=y-4, so the anchor is the top-right
            // corner.
            const int k = std::clamp(IntArg(c, 5), 0, 8);
            const double ux = std::cos(a), uy = std::sin(a), vx = -uy, vy = ux;
            const double x0 = Arg(c, 0) - fu[k] * w * ux - fv[k] * h * vx;
            const double y0 = Arg(c, 1) - fu[k] * w * uy - fv[k] * h * vy;
            e.Add(x0, y0);
            e.Add(x0 + w * ux, y0 + w * uy);
            e.Add(x0 + w * ux + h * vx, y0 + w * uy + h * vy);
            e.Add(x0 + h * vx, y0 + h * vy);
            break;
        }
        case DISPID_PICTAL_XPOLYLINE:
            // Points are flat x,y pairs; an odd trailing value is ignored.
            for (size_t i = 0; i + 1 < c.points.size(); i += 2)
                e.Add(c.points[i], c.points[i + 1]);
            break;
        case DISPID_PICTAL_XTEXT: {
            const std::string text = c.args.size() > 2 ? c.args[2].ToString() : std::string();
            const double h = std::fabs(Arg(c, 3));
            if (std::fabs(Arg(c, 4)) < 1e-9) {
                e.Add(TextBox(text, Arg(c, 0), Arg(c, 1), h, IntArg(c, 5)));
            } else {
                // A turned text is taken as a square of half-side max(width, height) about its
                // anchor, which holds it at any angle.
                const double l = std::max(EstimatedTextWidth(text, h), h);
                e.Add({Arg(c, 0) - l, Arg(c, 1) - l, Arg(c, 0) + l, Arg(c, 1) + l});
            }
            break;
        }
        case DISPID_PICTAL_XTITLE: {
            const std::string text = c.args.size() > 2 ? c.args[2].ToString() : std::string();
            const double h = std::fabs(Arg(c, 3)), below = std::fabs(Arg(c, 4)) + std::fabs(Arg(c, 5));
            // Alignment 14 is centred and stands on y. The extra point reaches |arg4|+|arg5| below
            // the anchor, taking in what is drawn under the text.
            const TSketchBox box = TextBox(text, Arg(c, 0), Arg(c, 1), h, 14).Widened(std::fabs(Arg(c, 5)));
            e.Add(box);
            e.Add(box.left, Arg(c, 1) - below);
            break;
        }
        case DISPID_PICTAL_XDIMENSION: {
            // x, y, length, angle, extension-line angle, text, text height: the measured line with the
            // band of its text (1.6 text heights) on its left (seen along it; its ticks reach a
            // little to the right), and the text's length along it.
            const double a = Arg(c, 3) * rad, length = Arg(c, 2), h = std::fabs(Arg(c, 6));
            const std::string text = c.args.size() > 5 ? c.args[5].ToString() : std::string();
            const double band = 1.6 * h, along = std::max(std::fabs(length), EstimatedTextWidth(text, h));
            const double ux = std::cos(a), uy = std::sin(a), nx = -uy, ny = ux;
            const double x = Arg(c, 0), y = Arg(c, 1), mid = length / 2;
            // These are the four corners of the band. For example, with length 2 and a text width
            // of 4, along=4, so t runs from -1 to 3, centred on the line's middle.
            for (double t : {mid - along / 2, mid + along / 2})
                for (double off : {-0.25 * h, band})
                    e.Add(x + t * ux + off * nx, y + t * uy + off * ny);
            break;
        }
        default: break;
        }
    }
    return e.Box();
}

TSketchBox MeasureDrawing(const std::function<void(CPictal*)>& draw)
{
    auto* recorder = new CPictalRecorder;
    TSketchBox extent;
    {
        // The inner block ends the CPictal's life before the recorder is released; the calls are
        // read while it is still alive.
        CPictal measure(recorder);
        draw(&measure);
        extent = RecordedExtent(recorder->Calls());
    }
    recorder->Release();
    return extent;
}

namespace {

// How far a title's text stands above its view's top, in text heights.
constexpr double kTitleAbove = 1.5;

}  // namespace

void DrawTitleOver(CPictal* ctl, const TSketchBox& view, const std::string& text, int height, int line2line,
    int line2text, int lineWidth, int colour)
{
    if (view.IsEmpty())
        return;
    // The title's anchor is centred and 1.5 text heights above the view's top; the last argument
    // is passed as 1.
    DrawTitle(ctl, (view.left + view.right) / 2, view.top + kTitleAbove * height, text, height, line2line, line2text,
        lineWidth, colour, 1);
}

double TitleRoom(int height, int, int line2text)
{
    // For example, height 10 and line2text 2 give 15+10+2=27.
    return kTitleAbove * std::fabs(height) + std::fabs(height) + std::fabs(line2text);
}

void DrawWithRoom(CPictal* ctl, const std::function<void(CPictal*)>& draw, double room)
{
    if (!ctl)
        return;
    // Measuring runs before the real draw, so the recorder sees the same calls the control will.
    const TSketchBox extent = MeasureDrawing(draw);
    draw(ctl);
    const double w = extent.right - extent.left, h = extent.top - extent.bottom;
    const double by = room * std::max(w, h);
    // This catches a zero extent, a zero or negative room, and NaN; for these the drawing is left
    // unframed. For example, room 0.04 on a 200 by 100 extent gives by=8.
    if (!(by > 0) || !std::isfinite(by))
        return;
    const TSketchBox frame = extent.Widened(by);
    AddDrawingLayer(ctl, kDrawingFrameLayer, false);
    ActivateDrawingLayer(ctl, kDrawingFrameLayer);
    // The frame is drawn as height then width, the order XRECTANGLE's arguments take.
    DrawRectangle(ctl, frame.left, frame.bottom, frame.top - frame.bottom, frame.right - frame.left, 0, 0, 0, 1, 0, 0);
    UpdateDrawing(ctl);
}
