#pragma once
// The drawing control: a list of vector shapes in world units, grouped into named layers, painted
// through a world-to-window transform into an off-screen image and copied to the window in one go;
// the mouse pans (left button) and zooms to a window (right button) when enabled.
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "drawctl/XShapes.h"

struct TXLayer {
    std::string name = "0";
    bool visible = true;
};

class CPictalCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CPictalCtrl(QWidget* parent = nullptr);
    ~CPictalCtrl() override;

    // Bounds of the scale that the mouse and the fit may set (pixels per world unit).
    static constexpr double kMinScale = 1e-9;
    static constexpr double kMaxScale = 1e9;

    // View properties.
    double GetScale() const { return m_scale; }
    void SetScale(double v) { m_scale = v; }
    double GetXbase() const { return m_baseX; }
    void SetXbase(double v) { m_baseX = v; }
    double GetYbase() const { return m_baseY; }
    void SetYbase(double v) { m_baseY = v; }
    double GetXoffset() const { return m_offsetX; }
    void SetXoffset(double v) { m_offsetX = v; }
    double GetYoffset() const { return m_offsetY; }
    void SetYoffset(double v) { m_offsetY = v; }
    bool GetAutoFit() const { return m_autoFit; }
    void SetAutoFit(bool v) { m_autoFit = v; }
    bool GetAutoCenter() const { return m_autoCenter; }
    void SetAutoCenter(bool v) { m_autoCenter = v; }
    bool GetMouseEnabled() const { return m_mouseEnabled; }
    void SetMouseEnabled(bool v)
    {
        m_mouseEnabled = v;
        m_modified = true;
    }
    bool IsModified() const { return m_modified; }
    void SetModified(bool v) { m_modified = v; }
    // Shapes whose own visible flag is set, the placeholder included.
    int GetShapeCount() const;

    // Drawing methods: each appends one shape tagged with the active layer; none repaints.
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
    void xDimension(double x1, double y1, double dimlength, double dimangle, double dimextlineangle,
                    const std::string& text, int dimtextheight, int color, int visible);
    // Reads exactly n doubles at vpt (none when vpt is null or n is below 4).
    void xPolyline(const double* vpt, int n, int closed, int color, int linewidth, int linetype, int visible);
    // Repaints at once: the view properties are up to date when it returns.
    void xUpdate();
    // Deletes every shape and resets the layer table to layer "0".
    void xClean();

    // Layers.
    int FindLayer(const std::string& name) const;
    bool AddLayer(const std::string& name, bool visible);
    bool ActiveLayer(const std::string& name);
    bool ShowLayer(const std::string& name, bool visible);
    bool DelLayer(const std::string& name, const std::string& altName);
    const std::vector<TXLayer>& Layers() const { return m_layers; }
    int ActiveLayerIndex() const { return m_activeLayer; }

    // Shapes 1..n-1 (the placeholder at 0 is never drawn).
    const std::vector<std::unique_ptr<CXShape>>& Shapes() const { return m_shapes; }
    // Union of the extents of every shape, whatever its visibility; all zero without shapes.
    TXRect GetShapesExtent();

    // Renders the drawing into the image (of the control's size) as a paint would, updating the
    // view properties; the last rendered image is what the window shows.
    void RenderBuffer();
    const QImage& Buffer() const { return m_buffer; }

    // The measurer of texts (the default one when null).
    void SetTextMeasurer(IXTextMeasurer* measurer) { m_measurer = measurer; }

    // Drag state, for tests.
    int DragMode() const { return m_dragMode; }
    bool IsDragging() const { return m_dragging; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Append(std::unique_ptr<CXShape> shape);
    void OnDraw(QPainter& target, const QRect& bounds);
    // Repaints at once with the flags as given, then restores them.
    void RepaintWithFlags(bool autoFit, bool autoCenter);
    void DrawRubber(QPainter& p) const;
    void OnLButtonUp(const QPoint& p);
    void OnRButtonUp(const QPoint& p);

    double m_scale = 1.0;
    double m_baseX = 0.0;
    double m_baseY = 0.0;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    bool m_autoFit = false;
    bool m_autoCenter = false;
    bool m_mouseEnabled = false;
    bool m_modified = false;
    std::vector<std::unique_ptr<CXShape>> m_shapes;
    std::vector<TXLayer> m_layers;
    int m_activeLayer = 0;
    bool m_dragging = false;
    int m_dragMode = 0;
    QPoint m_dragStart;
    QPoint m_dragCurrent;

    IXTextMeasurer* m_measurer = nullptr;
    QImage m_buffer;
    bool m_bufferFresh = false;  // the next paint only copies the image (and the rubber figure)
};
