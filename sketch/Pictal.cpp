/*
 * Wraps a drawing control reached through IDispatch and adds free drawing helpers on top of it.
 * Each property and drawing call becomes one Invoke by dispatch id, does nothing when no control
 * is held, and leaves its HRESULT in m_lastResult for GetLastResult. Updates can be held: while
 * holds are open, xUpdate only records the request, and the release that closes the last hold
 * sends one update. The free helpers take a possibly null CPictal pointer and skip the call when
 * it is null. The shape helpers build pile shafts, cylinder shading, vehicles and railing profiles
 * from lines, arcs, polylines and dimensions in drawing coordinates.
 */
#include "sketch/Pictal.h"

#include <cmath>

#include "drawctl/PictalAbi.h"
#include "platform/ComponentIds.h"
#include "platform/ComponentRegistry.h"

CPictal::CPictal() = default;

CPictal::CPictal(IDispatch* control) { Attach(control); }

CPictal::~CPictal() = default;

// Creates the control by its class id. m_control is replaced only on success, so a failed creation
// keeps any control already held.
HRESULT CPictal::CreateControl()
{
    CComPtr<IDispatch> d;
    HRESULT hr = CoCreateInstance(CLSID_Pictal, nullptr, IID_IDispatch, d.put());
    if (SUCCEEDED(hr)) m_control = d;
    return hr;
}

// Drops the held control first, so a null argument leaves the wrapper without one. The AddRef
// before Attach gives the wrapper its own reference beside the one the caller passed.
void CPictal::Attach(IDispatch* control)
{
    m_control.Release();
    if (control) {
        control->AddRef();
        m_control = CComPtr<IDispatch>::Attach(control);
    }
}

// Returns null when no control is held, when it has no IOleWindow, or when asking for the window
// fails.
void* CPictal::GetWindow() const
{
    if (!m_control) return nullptr;
    CComPtr<IOleWindow> w;
    if (FAILED(m_control->QueryInterface(IID_IOleWindow, w.put()))) return nullptr;
    void* window = nullptr;
    return SUCCEEDED(w->GetWindow(&window)) ? window : nullptr;
}

// Without a control the variant comes back default-constructed and m_lastResult keeps its earlier
// value.
CVariant CPictal::Get(DISPID id)
{
    CVariant v;
    if (m_control) m_lastResult = m_control->Invoke(id, DISPATCH_PROPERTYGET, nullptr, 0, &v);
    return v;
}

void CPictal::Put(DISPID id, const CVariant& v)
{
    if (m_control) m_lastResult = m_control->Invoke(id, DISPATCH_PROPERTYPUT, &v, 1, nullptr);
}

// The arguments reach Invoke in the list's order, as one contiguous array with its count.
CVariant CPictal::Call(DISPID id, std::initializer_list<CVariant> args)
{
    CVariant r;
    if (m_control) m_lastResult = m_control->Invoke(id, DISPATCH_METHOD, args.begin(), args.size(), &r);
    return r;
}

double CPictal::GetScale() { return Get(DISPID_PICTAL_SCALE).ToDouble(); }
void CPictal::SetScale(double v) { Put(DISPID_PICTAL_SCALE, CVariant(v)); }
double CPictal::GetXbase() { return Get(DISPID_PICTAL_XBASE).ToDouble(); }
void CPictal::SetXbase(double v) { Put(DISPID_PICTAL_XBASE, CVariant(v)); }
double CPictal::GetYbase() { return Get(DISPID_PICTAL_YBASE).ToDouble(); }
void CPictal::SetYbase(double v) { Put(DISPID_PICTAL_YBASE, CVariant(v)); }
double CPictal::GetXoffset() { return Get(DISPID_PICTAL_XOFFSET).ToDouble(); }
void CPictal::SetXoffset(double v) { Put(DISPID_PICTAL_XOFFSET, CVariant(v)); }
double CPictal::GetYoffset() { return Get(DISPID_PICTAL_YOFFSET).ToDouble(); }
void CPictal::SetYoffset(double v) { Put(DISPID_PICTAL_YOFFSET, CVariant(v)); }
bool CPictal::GetAutoFit() { return Get(DISPID_PICTAL_AUTOFIT).ToBool(); }
void CPictal::SetAutoFit(bool v) { Put(DISPID_PICTAL_AUTOFIT, CVariant(v)); }
bool CPictal::GetAutoCenter() { return Get(DISPID_PICTAL_AUTOCENTER).ToBool(); }
void CPictal::SetAutoCenter(bool v) { Put(DISPID_PICTAL_AUTOCENTER, CVariant(v)); }
void CPictal::SetMouseEnabled(bool v) { Put(DISPID_PICTAL_MOUSEENABLED, CVariant(v)); }

void CPictal::xLine(double x1, double y1, double x2, double y2, int color, int linewidth, int linetype, int visible)
{
    // The int arguments are cast to int32_t so that each variant carries a 32-bit integer; the
    // other drawing calls do the same.
    Call(DISPID_PICTAL_XLINE, {x1, y1, x2, y2, int32_t(color), int32_t(linewidth), int32_t(linetype), int32_t(visible)});
}

void CPictal::xCircle(double x1, double y1, double r, int color, int linewidth, int linetype, int visible)
{
    Call(DISPID_PICTAL_XCIRCLE, {x1, y1, r, int32_t(color), int32_t(linewidth), int32_t(linetype), int32_t(visible)});
}

void CPictal::xArc(double x1, double y1, double r, double startangle, double sweepangle, int color, int linewidth,
                   int linetype, int visible)
{
    Call(DISPID_PICTAL_XARC, {x1, y1, r, startangle, sweepangle, int32_t(color), int32_t(linewidth),
                              int32_t(linetype), int32_t(visible)});
}

void CPictal::xRectangle(double x1, double y1, double height, double width, double angle, int alignment, int color,
                         int linewidth, int linetype, int visible)
{
    Call(DISPID_PICTAL_XRECTANGLE, {x1, y1, height, width, angle, int32_t(alignment), int32_t(color),
                                    int32_t(linewidth), int32_t(linetype), int32_t(visible)});
}

void CPictal::xText(double x1, double y1, const std::string& text, int textheight, double textangle,
                    int textalignment, int color, int visible)
{
    Call(DISPID_PICTAL_XTEXT, {x1, y1, CVariant(text), int32_t(textheight), textangle, int32_t(textalignment),
                               int32_t(color), int32_t(visible)});
}

void CPictal::xTitle(double x1, double y1, const std::string& text, int textheight, int line2line, int line2text,
                     int color, int linewidth, int visible)
{
    Call(DISPID_PICTAL_XTITLE, {x1, y1, CVariant(text), int32_t(textheight), int32_t(line2line), int32_t(line2text),
                                int32_t(color), int32_t(linewidth), int32_t(visible)});
}

// While any hold is open the update is only recorded. ReleaseUpdates sends it later, once, however
// many updates were asked for in the meantime.
void CPictal::xUpdate()
{
    if (m_holds > 0) {
        m_updateAsked = true;
        return;
    }
    Call(DISPID_PICTAL_XUPDATE, {});
}

void CPictal::HoldUpdates() { ++m_holds; }

// Holds nest: only the release that brings the count to zero sends a deferred update, and a
// release with no hold open does nothing.
void CPictal::ReleaseUpdates()
{
    if (m_holds > 0 && --m_holds == 0 && m_updateAsked) {
        m_updateAsked = false;
        xUpdate();
    }
}

void CPictal::xDimension(double x1, double y1, double dimlength, double dimangle, double dimextlineangle,
                         const std::string& text, int dimtextheight, int color, int visible)
{
    Call(DISPID_PICTAL_XDIMENSION, {x1, y1, dimlength, dimangle, dimextlineangle, CVariant(text),
                                    int32_t(dimtextheight), int32_t(color), int32_t(visible)});
}

void CPictal::xClean() { Call(DISPID_PICTAL_XCLEAN, {}); }

void CPictal::xPolyline(const double* vpt, int n, int closed, int color, int linewidth, int linetype, int visible)
{
    Call(DISPID_PICTAL_XPOLYLINE, {CVariant(vpt), int32_t(n), int32_t(closed), int32_t(color), int32_t(linewidth),
                                   int32_t(linetype), int32_t(visible)});
}

bool CPictal::ActiveLayer(const std::string& name) { return Call(DISPID_PICTAL_ACTIVELAYER, {CVariant(name)}).ToBool(); }

bool CPictal::AddLayer(const std::string& name, bool visible)
{
    return Call(DISPID_PICTAL_ADDLAYER, {CVariant(name), CVariant(visible)}).ToBool();
}

// Each Put overwrites m_lastResult, so after SetView GetLastResult reports only the y offset's
// result; GetView likewise reports only the last read.
void CPictal::SetView(double scale, double xbase, double ybase, double xoffset, double yoffset)
{
    SetScale(scale);
    SetXbase(xbase);
    SetYbase(ybase);
    SetXoffset(xoffset);
    SetYoffset(yoffset);
}

void CPictal::GetView(double& scale, double& xbase, double& ybase, double& xoffset, double& yoffset)
{
    scale = GetScale();
    xbase = GetXbase();
    ybase = GetYbase();
    xoffset = GetXoffset();
    yoffset = GetYoffset();
}

// Each size is a stored ratio times drawingScale, and all but s3 are truncated toward zero. For
// example, a ratio of 2.5 at scale 3 gives 7 as an int size and 7.5 as s3.
void CPictal::GetScaledSizes(int& s1, int& s2, double& s3, int& s4, int& s5, int& s6, double drawingScale) const
{
    s1 = int(m_ratios[0] * drawingScale);
    s2 = int(m_ratios[1] * drawingScale);
    s3 = m_ratios[2] * drawingScale;
    s4 = int(m_ratios[3] * drawingScale);
    s5 = int(m_ratios[4] * drawingScale);
    s6 = int(m_ratios[5] * drawingScale);
}

// A control that still has a window, or no control at all, is left as it is. Otherwise a property
// read probes the control, and a failed read detaches it, so that later calls do nothing instead
// of reaching it.
void ReleaseDeadControl(CPictal& pictal)
{
    if (!pictal.IsValid() || pictal.GetWindow()) return;
    pictal.GetScale();
    if (FAILED(pictal.GetLastResult())) pictal.Attach(nullptr);
}

// ---- helpers ----

void DrawLine(CPictal* ctl, double x1, double y1, double x2, double y2, int colour, int lineWidth, int lineType,
              int visible)
{
    if (ctl) ctl->xLine(x1, y1, x2, y2, colour, lineWidth, lineType, visible);
}

// The line runs from (x, y) by (dx, dy). With movePen the point moves to the line's end even when
// ctl is null, so a chain of strokes keeps its position.
void DrawLineBy(CPictal* ctl, double& x, double& y, double dx, double dy, bool movePen, int colour, int lineWidth,
                int lineType, int visible)
{
    DrawLine(ctl, x, y, x + dx, y + dy, colour, lineWidth, lineType, visible);
    if (movePen) {
        x += dx;
        y += dy;
    }
}

void DrawCircle(CPictal* ctl, double x, double y, double r, int colour, int lineWidth, int lineType, int visible)
{
    if (ctl) ctl->xCircle(x, y, r, colour, lineWidth, lineType, visible);
}

void DrawArc(CPictal* ctl, double x, double y, double r, double start, double sweep, int colour, int lineWidth,
             int lineType, int visible)
{
    if (ctl) ctl->xArc(x, y, r, start, sweep, colour, lineWidth, lineType, visible);
}

void DrawRectangle(CPictal* ctl, double x1, double y1, double height, double width, double angle, int alignment,
                   int colour, int lineWidth, int lineType, int visible)
{
    if (ctl) ctl->xRectangle(x1, y1, height, width, angle, alignment, colour, lineWidth, lineType, visible);
}

void DrawPolyline(CPictal* ctl, const double* points, int n, int closed, int colour, int lineWidth, int lineType,
                  int visible)
{
    if (ctl) ctl->xPolyline(points, n, closed, colour, lineWidth, lineType, visible);
}

void DrawTextAt(CPictal* ctl, double x, double y, const std::string& text, int height, double angle, int alignment,
                int colour, int visible)
{
    if (ctl) ctl->xText(x, y, text, height, angle, alignment, colour, visible);
}

// Takes the line width before the colour and passes them to xTitle the other way round, matching
// that method's order.
void DrawTitle(CPictal* ctl, double x, double y, const std::string& text, int height, int line2line, int line2text,
               int lineWidth, int colour, int visible)
{
    if (ctl) ctl->xTitle(x, y, text, height, line2line, line2text, colour, lineWidth, visible);
}

void DrawDimension(CPictal* ctl, int visible, double x1, double y1, double length, int textHeight, double angle,
                   double extLineAngle, const char* text, int colour)
{
    if (!ctl)
        return;
    // The control writes the text along the dimension: one that would read upside down or from the
    // left is drawn from its other end instead. The control puts the dimension on the left of its
    // direction, 0.1 to 1.6 text heights off the measured line; the start moves by 1.7 text heights
    // to that side, so that the turned dimension fills the same band (its text then on the side of
    // the measured line), and the extension lines keep their slant.
    // A negative length measures the same stretch back from the start: it is dimensioned from its
    // other end forward, so that its text is never negative.
    if (length < 0) {
        // Example: angle 0, start x 10 and length -4 give start x 6 and length 4, which measures
        // the same stretch.
        const double r = angle * 0.017453292519943295;
        x1 += length * std::cos(r);
        y1 += length * std::sin(r);
        length = -length;
    }
    // std::remainder brings the angle into [-180, 180], so 270 becomes -90.
    double a = std::remainder(angle, 360.0);
    constexpr double kTolerance = 1e-9;
    // Exactly 90 is kept, while -90 turns to 90. Example: angle 180, length 5, text height 2 and
    // start (0, 0) give start (-5, -3.4) and angle 0; the band stays 0.2 to 3.2 below y = 0 and
    // the text reads left to right.
    if (a > 90.0 + kTolerance || a <= -90.0 + kTolerance) {
        const double r = angle * 0.017453292519943295;  // degrees to radians
        const double ux = std::cos(r), uy = std::sin(r);
        const double offset = 1.7 * textHeight;
        x1 += length * ux - offset * uy;
        y1 += length * uy + offset * ux;
        a = a > 0 ? a - 180.0 : a + 180.0;
        angle = a;
        extLineAngle = 180.0 - extLineAngle;
    }
    // A null text is written as an empty one.
    ctl->xDimension(x1, y1, length, angle, extLineAngle, text ? text : "", textHeight, colour, visible);
}

// Returns false without a control, else the control's answer.
bool AddDrawingLayer(CPictal* ctl, const std::string& name, bool visible)
{
    return ctl ? ctl->AddLayer(name, visible) : false;
}

bool ActivateDrawingLayer(CPictal* ctl, const std::string& name) { return ctl ? ctl->ActiveLayer(name) : false; }

void UpdateDrawing(CPictal* ctl)
{
    if (ctl) ctl->xUpdate();
}

void ClearDrawing(CPictal* ctl)
{
    if (ctl) ctl->xClean();
}

// The name is a fixed prefix followed by the view number in decimal.
std::string DrawingLayerName(int view) { return "图层" + std::to_string(view); }

void DrawPileShaft(CPictal* ctl, bool showDimension, int textHeight, double x, double y, bool noBreakSymbol,
                   double diameter, int colour, int lineWidth, int lineType, const char* text)
{
    // The dimension spans the diameter 3R below (x, y) with vertical extension lines, and is
    // visible only when showDimension is set.
    const double R = diameter / 2.0;
    DrawDimension(ctl, showDimension ? 1 : 0, x - R, y - 3 * R, diameter, textHeight, 0.0, 90.0, text ? text : "", 255);
    // The outline by relative strokes, with the break gaps left open.
    double px = x - R, py = y;
    // Traced: the left side runs from y down to y-3.75R, leaves a gap to y-4.25R, and goes on to
    // the bottom at y-6R. The stroke then crosses to x+R and climbs the right side with the same
    // gap, ending at (x+R, y), so the top stays open.
    DrawLineBy(ctl, px, py, 0, -3.75 * R, true, colour, lineWidth, lineType, 1);
    py -= 0.5 * R;
    DrawLineBy(ctl, px, py, 0, -1.75 * R, true, colour, lineWidth, lineType, 1);
    DrawLineBy(ctl, px, py, 2 * R, 0, true, colour, lineWidth, lineType, 1);
    DrawLineBy(ctl, px, py, 0, 1.75 * R, true, colour, lineWidth, lineType, 1);
    py += 0.5 * R;
    DrawLineBy(ctl, px, py, 0, 3.75 * R, true, colour, lineWidth, lineType, 1);
    if (noBreakSymbol) return;
    // Six quarter arcs of radius R/√2 each join two of the points x-R, x and x+R on one edge of
    // the gap (y-3.75R or y-4.25R). For example, the arc centred at (x-0.5R, y-3.25R) from 225°
    // runs from (x-R, y-3.75R) to (x, y-3.75R), dipping into the gap.
    const double r = 0.7071067811865476 * R;
    const int w = lineWidth - 1;
    struct Arc {
        double dx, dy, start;
    } arcs[] = {
        {-0.5, -3.25, 225}, {0.5, -3.25, 225}, {0.5, -4.25, 45}, {-0.5, -4.75, 45}, {0.5, -4.75, 45}, {-0.5, -3.75, 225},
    };
    for (const Arc& a : arcs) DrawArc(ctl, x + a.dx * R, y + a.dy * R, r, a.start, 90.0, colour, w, lineType, 1);
}

void DrawCylinderShading(CPictal* ctl, double centreX, double bottomY, double height, double widthBottom,
                         double widthTop, double radiusBottom, double radiusTop, double /*reserved*/, int side)
{
    // A radius of zero or less becomes half the width, which makes wb or wt zero.
    if (radiusBottom <= 0) radiusBottom = widthBottom / 2.0;
    if (radiusTop <= 0) radiusTop = widthTop / 2.0;
    const double wb = (widthBottom - 2 * radiusBottom) / 2.0;
    const double wt = (widthTop - 2 * radiusTop) / 2.0;
    const int grey = 0x7F7F7F;
    // A side of -1 shades only the left, 1 only the right and 0 both; any other value draws
    // nothing. The unnamed parameter is not read.
    if (side == 0 || side == -1) {
        for (double f : {0.95, 0.81, 0.59})
            DrawLine(ctl, centreX - (wb + f * radiusBottom), bottomY, centreX - (wt + f * radiusTop), bottomY + height,
                     grey, 1, 0, 1);
    }
    if (side == 0 || side == 1) {
        for (double f : {0.59, 0.81, 0.95})
            DrawLine(ctl, centreX + (wb + f * radiusBottom), bottomY, centreX + (wt + f * radiusTop), bottomY + height,
                     grey, 1, 0, 1);
    }
}

namespace {

// A wheel: an octagon 3t wide and h high standing on y, centred on xc, its corners cut by t.
void DrawWheel(CPictal* ctl, double xc, double y, double t, double h)
{
    const double pts[16] = {
        xc - 0.5 * t, y,         xc + 0.5 * t, y,         xc + 1.5 * t, y + t,     xc + 1.5 * t, y + h - t,
        xc + 0.5 * t, y + h,     xc - 0.5 * t, y + h,     xc - 1.5 * t, y + h - t, xc - 1.5 * t, y + t,
    };
    // The polyline is closed, drawn in colour 0 at width 2.
    DrawPolyline(ctl, pts, 16, 1, 0, 2, 0, 1);
}

}  // namespace

void DrawVehicle(CPictal* ctl, double x, double y, bool singleWheels, double height, double width, double clearance,
                 double track, bool details)
{
    // t is one eighteenth of the track, and xl and xr are the wheel centres, a track apart and
    // centred on the body. For example, width 2.5 and track 1.8 give x+0.35 and x+2.15.
    const double t = track / 18.0;
    const double xl = x + (width - track) / 2.0, xr = x + (width + track) / 2.0;
    // The body starts at the clearance, and the wheels, each as high as the clearance, fill the
    // space below it.
    DrawRectangle(ctl, x, y + clearance, height - clearance, width, 0.0, 0, 0, 2, 0, 1);
    if (singleWheels) {
        // y1 lies 0.9 heights up and y2 half the width below it.
        const double y1 = y + 0.9 * height, y2 = y1 - width / 2.0;
        DrawLine(ctl, x, y1, x + width, y1, 0, 2, 0, 1);
        DrawLine(ctl, x, y2, x + width, y2, 0, 2, 0, 1);
        DrawLine(ctl, x + width / 2.0, y1, x + width / 2.0, y2, 0, 2, 0, 1);
        DrawWheel(ctl, xl, y, t, clearance);
        DrawWheel(ctl, xr, y, t, clearance);
        if (details) {
            DrawLine(ctl, x + width / 2.0, y1, x + width / 4.0, y1 - width / 4.0, 0, 1, 2, 1);
            DrawLine(ctl, x + width / 2.0, y1, x + 3.0 * width / 4.0, y1 - width / 4.0, 0, 1, 2, 1);
        }
        return;
    }
    // Each wheel is 3t wide and the centres of a twin pair are 3t apart, so the two touch and span
    // xc-3t to xc+3t.
    for (double xc : {xl, xr}) {
        DrawWheel(ctl, xc - 1.5 * t, y, t, clearance);
        DrawWheel(ctl, xc + 1.5 * t, y, t, clearance);
    }
    if (details) {
        const double yb = y + clearance + 0.06 * height;
        DrawLine(ctl, x + width / 2.0, yb, x + width / 2.0, y + height, 0, 1, 2, 1);
        DrawLine(ctl, x, yb, x + width, yb, 0, 1, 2, 1);
        // Circles of radius 0.03 heights, centred 0.06 heights apart, touch one another and rest
        // on the body's bottom edge at y + clearance, three at each side.
        const double yc = y + clearance + 0.03 * height, r = 0.03 * height;
        for (double f : {0.03, 0.09, 0.15}) {
            DrawCircle(ctl, x + f * height, yc, r, 0, 1, 2, 1);
            DrawCircle(ctl, x + width - f * height, yc, r, 0, 1, 2, 1);
        }
    }
}

void DrawRailingProfile(CPictal* ctl, double x, double y, double height, double width, bool toRight)
{
    // s mirrors the profile. The strokes add up to one width across (0.1 + 0.55 + 0.1 + 0.25) and
    // zero height (0.1 + 0.9 - 0.6 - 0.2 - 0.2), so the profile peaks at y + height and ends at (x
    // ± width, y), leaving the base undrawn.
    const double s = toRight ? 1.0 : -1.0;
    const int blue = 0xFF0000;
    double px = x, py = y;
    DrawLineBy(ctl, px, py, 0, 0.1 * height, true, blue, 1, 0, 1);
    DrawLineBy(ctl, px, py, 0.1 * width * s, 0.9 * height, true, blue, 1, 0, 1);
    DrawLineBy(ctl, px, py, 0.55 * width * s, 0, true, blue, 1, 0, 1);
    DrawLineBy(ctl, px, py, 0.1 * width * s, -0.6 * height, true, blue, 1, 0, 1);
    DrawLineBy(ctl, px, py, 0.25 * width * s, -0.2 * height, true, blue, 1, 0, 1);
    DrawLineBy(ctl, px, py, 0, -0.2 * height, true, blue, 1, 0, 1);
}
