#pragma once
// The program's side of the drawing control: CPictal holds the control's dispatch interface
// (_DPictal) and offers one member per property or method that the program uses; the free helpers
// below build the figures that every component drawing shares. Nothing here knows a window system:
// the control is reached only through the dispatch interface, so drawings can be made without Qt
// and tests can record the calls (CPictalRecorder).
#include <string>

#include "platform/Component.h"

class CPictal {
public:
    CPictal();
    // A wrapper of a control that exists already (it takes a reference of its own).
    explicit CPictal(IDispatch* control);
    ~CPictal();
    CPictal(const CPictal&) = delete;
    CPictal& operator=(const CPictal&) = delete;

    // Creates the control by its class identifier (through the component registry). The control's
    // window is then GetWindow(); a host that gives it a parent hands its life to that parent.
    HRESULT CreateControl();
    // Attaches an existing control (null detaches).
    void Attach(IDispatch* control);
    IDispatch* GetControl() const { return m_control.get(); }
    bool IsValid() const { return static_cast<bool>(m_control); }
    // The control's window (a QWidget* in the Qt user interface), or null.
    void* GetWindow() const;
    // The result of the last dispatch call (S_OK when none was made).
    HRESULT GetLastResult() const { return m_lastResult; }

    double GetScale();
    void SetScale(double v);
    double GetXbase();
    void SetXbase(double v);
    double GetYbase();
    void SetYbase(double v);
    double GetXoffset();
    void SetXoffset(double v);
    double GetYoffset();
    void SetYoffset(double v);
    bool GetAutoFit();
    void SetAutoFit(bool v);
    bool GetAutoCenter();
    void SetAutoCenter(bool v);
    void SetMouseEnabled(bool v);

    void xLine(double x1, double y1, double x2, double y2, int color, int linewidth, int linetype, int visible);
    void xCircle(double x1, double y1, double r, int color, int linewidth, int linetype, int visible);
    void xArc(double x1, double y1, double r, double startangle, double sweepangle, int color, int linewidth,
              int linetype, int visible);
    void xRectangle(double x1, double y1, double height, double width, double angle, int alignment, int color,
                    int linewidth, int linetype, int visible);
    void xText(double x1, double y1, const std::string& text, int textheight, double textangle, int textalignment,
               int color, int visible);
    void xTitle(double x1, double y1, const std::string& text, int textheight, int line2line, int line2text,
                int color, int linewidth, int visible);
    void xUpdate();
    void xDimension(double x1, double y1, double dimlength, double dimangle, double dimextlineangle,
                    const std::string& text, int dimtextheight, int color, int visible);
    void xClean();
    // n counts doubles, not points: the control reads exactly n doubles at vpt.
    void xPolyline(const double* vpt, int n, int closed, int color, int linewidth, int linetype, int visible);
    bool ActiveLayer(const std::string& name);
    bool AddLayer(const std::string& name, bool visible);

    void SetView(double scale, double xbase, double ybase, double xoffset, double yoffset);
    void GetView(double& scale, double& xbase, double& ybase, double& xoffset, double& yoffset);
    // The six size ratios times the drawing scale; the integer ones truncated toward zero. At the
    // drawing scale 100: 100, 100, 10.0, 20, 20, 20.
    void GetScaledSizes(int& s1, int& s2, double& s3, int& s4, int& s5, int& s6, double drawingScale) const;

    // While updates are held (CHeldUpdates), xUpdate only notes that one was asked for.
    void HoldUpdates();
    // Ends a hold; the last one ended sends the one update asked for meanwhile, if any.
    void ReleaseUpdates();

private:
    CVariant Get(DISPID id);
    void Put(DISPID id, const CVariant& v);
    CVariant Call(DISPID id, std::initializer_list<CVariant> args);

    CComPtr<IDispatch> m_control;
    HRESULT m_lastResult = S_OK;
    const double m_ratios[6] = {1.0, 1.0, 0.1, 0.2, 0.2, 0.2};
    int m_holds = 0;
    bool m_updateAsked = false;
};

// A drawing made of several parts that each update the control when drawn (a plan of piles, then the
// cap and the columns over it) is rendered once, when the whole is drawn: while one of these lives,
// the wrapper's updates wait, and the last one that ends sends the update asked for meanwhile.
class CHeldUpdates {
public:
    explicit CHeldUpdates(CPictal& pictal) : m_pictal(pictal) { m_pictal.HoldUpdates(); }
    ~CHeldUpdates() { m_pictal.ReleaseUpdates(); }
    CHeldUpdates(const CHeldUpdates&) = delete;
    CHeldUpdates& operator=(const CHeldUpdates&) = delete;

private:
    CPictal& m_pictal;
};

// Lets go of a control whose window is gone (it answers every call with a failure), so that the
// wrapper can create a new one; a control that still answers is kept.
void ReleaseDeadControl(CPictal& pictal);

// ---- helpers shared by the component drawings (the control first; a null control draws nothing) ----

void DrawLine(CPictal* ctl, double x1, double y1, double x2, double y2, int colour, int lineWidth, int lineType,
              int visible);
// A line from the pen (x, y) to (x + dx, y + dy); with movePen the pen moves to its end.
void DrawLineBy(CPictal* ctl, double& x, double& y, double dx, double dy, bool movePen, int colour, int lineWidth,
                int lineType, int visible);
void DrawCircle(CPictal* ctl, double x, double y, double r, int colour, int lineWidth, int lineType, int visible);
void DrawArc(CPictal* ctl, double x, double y, double r, double start, double sweep, int colour, int lineWidth,
             int lineType, int visible);
void DrawRectangle(CPictal* ctl, double x1, double y1, double height, double width, double angle, int alignment,
                   int colour, int lineWidth, int lineType, int visible);
// n counts doubles.
void DrawPolyline(CPictal* ctl, const double* points, int n, int closed, int colour, int lineWidth, int lineType,
                  int visible);
void DrawTextAt(CPictal* ctl, double x, double y, const std::string& text, int height, double angle, int alignment,
                int colour, int visible);
// The line width comes before the colour here (the control takes the colour first).
void DrawTitle(CPictal* ctl, double x, double y, const std::string& text, int height, int line2line, int line2text,
               int lineWidth, int colour, int visible);
// A null text is sent as "", so that the control writes the length. A negative length is measured
// from its other end, forward (the stretch it measures is the same; its text is never negative).
void DrawDimension(CPictal* ctl, int visible, double x1, double y1, double length, int textHeight, double angle,
                   double extLineAngle, const char* text = nullptr, int colour = 255);
bool AddDrawingLayer(CPictal* ctl, const std::string& name, bool visible);
bool ActivateDrawingLayer(CPictal* ctl, const std::string& name);
void UpdateDrawing(CPictal* ctl);
void ClearDrawing(CPictal* ctl);

// A pile shown shortened (6 radii long with a break), its top middle at (x, y); the diameter's
// dimension reads the text (empty: the length as the control writes it).
void DrawPileShaft(CPictal* ctl, bool showDimension, int textHeight, double x, double y, bool noBreakSymbol,
                   double diameter, int colour, int lineWidth, int lineType, const char* text = "");
// Shading lines of a round member in elevation; side 0 both edges, -1 the left, 1 the right.
void DrawCylinderShading(CPictal* ctl, double centreX, double bottomY, double height, double widthBottom,
                         double widthTop, double radiusBottom, double radiusTop, double reserved, int side);
// Cross-section of a design vehicle standing on y.
void DrawVehicle(CPictal* ctl, double x, double y, bool singleWheels, double height, double width, double clearance,
                 double track, bool details);
// Profile of a barrier at a deck edge.
void DrawRailingProfile(CPictal* ctl, double x, double y, double height, double width, bool toRight);

// The layer name of view n: "图层n".
std::string DrawingLayerName(int view);
