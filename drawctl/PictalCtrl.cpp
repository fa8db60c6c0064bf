/*
 * Keeps a list of vector shapes in world units, each tagged with the name of a layer, and paints
 * them into an off-screen image that the window copies in one go. The drawing methods only append
 * shapes, and xUpdate renders and repaints. OnDraw turns world points into pixels with the scale
 * and offsets: the fit and centre flags overwrite these, and the values drawn with are written
 * back to the view properties. The mouse handlers keep the drag state that paintEvent reads: a
 * left-button drag pans, a right-button drag zooms to a window, and a double-click fits or centres
 * for that one repaint.
 */
#include "drawctl/PictalCtrl.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

namespace {

// True only for a number that is neither NaN nor infinite and is above zero, so a zero, negative
// or infinite scale or factor is never used.
bool FinitePositive(double v) { return std::isfinite(v) && v > 0.0; }

// Callers pass only values that have already passed FinitePositive, so the clamp never sees a NaN.
double ClampScale(double v) { return std::clamp(v, CPictalCtrl::kMinScale, CPictalCtrl::kMaxScale); }

}  // namespace

CPictalCtrl::CPictalCtrl(QWidget* parent) : QWidget(parent)
{
    // Index 0 holds a plain placeholder shape that is never drawn or measured, which is why every
    // shape loop starts at 1 and xClean keeps exactly one element.
    m_shapes.push_back(std::make_unique<CXShape>());
    m_layers.push_back(TXLayer{"0", true});
    // The widget promises to cover every pixel itself, so Qt does not clear the background before
    // paintEvent copies the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CPictalCtrl::~CPictalCtrl()
{
    m_shapes.clear();
    m_layers.clear();
}

int CPictalCtrl::GetShapeCount() const
{
    int n = 0;
    // Only the shape's own flag counts: the placeholder is counted, and a shape on a hidden layer
    // still counts.
    for (const auto& s : m_shapes) n += s->IsVisible() ? 1 : 0;
    return n;
}

// ---- drawing methods ----

void CPictalCtrl::Append(std::unique_ptr<CXShape> shape)
{
    // The shape keeps a copy of the layer's name, not its index, so DelLayer and OnDraw find a
    // shape's layer by comparing names.
    shape->SetLayer(m_layers[size_t(m_activeLayer)].name);
    m_shapes.push_back(std::move(shape));
}

void CPictalCtrl::xLine(double x1, double y1, double x2, double y2, int color, int linewidth, int linetype, int visible)
{
    Append(std::make_unique<CXLine>(TXPoint(x1, y1), TXPoint(x2, y2), color, linewidth, linetype, visible != 0));
}

void CPictalCtrl::xCircle(double x1, double y1, double r, int color, int linewidth, int linetype, int visible)
{
    Append(std::make_unique<CXCircle>(TXPoint(x1, y1), r, color, linewidth, linetype, visible != 0));
}

void CPictalCtrl::xArc(double x1, double y1, double r, double startangle, double sweepangle, int color, int linewidth,
                       int linetype, int visible)
{
    Append(std::make_unique<CXArc>(TXPoint(x1, y1), r, startangle, sweepangle, color, linewidth, linetype,
                                   visible != 0));
}

void CPictalCtrl::xRectangle(double x1, double y1, double height, double width, double angle, int alignment,
                             int color, int linewidth, int linetype, int visible)
{
    Append(std::make_unique<CXRectangle>(TXPoint(x1, y1), height, width, angle, alignment, color, linewidth,
                                         linetype, visible != 0));
}

void CPictalCtrl::xText(double x1, double y1, const std::string& text, int textheight, double textangle,
                        int textalignment, int color, int visible)
{
    Append(std::make_unique<CXText>(TXPoint(x1, y1), text, textheight, textangle, textalignment, color,
                                    visible != 0));
}

void CPictalCtrl::xTitle(double x1, double y1, const std::string& text, int textheight, int line2line, int line2text,
                         int color, int linewidth, int visible)
{
    Append(std::make_unique<CXTitle>(TXPoint(x1, y1), text, textheight, line2line, line2text, color, linewidth,
                                     visible != 0));
}

void CPictalCtrl::xDimension(double x1, double y1, double dimlength, double dimangle, double dimextlineangle,
                             const std::string& text, int dimtextheight, int color, int visible)
{
    Append(std::make_unique<CXDimension>(TXPoint(x1, y1), dimlength, dimangle, dimextlineangle, text, dimtextheight,
                                         color, visible != 0));
}

void CPictalCtrl::xPolyline(const double* vpt, int n, int closed, int color, int linewidth, int linetype, int visible)
{
    Append(std::make_unique<CXPolyline>(vpt, n, closed != 0, color, linewidth, linetype, visible != 0));
}

void CPictalCtrl::xUpdate()
{
    // The image is rendered here and marked fresh, so the synchronous repaint only copies it. A
    // hidden control still gets its image and view properties brought up to date.
    RenderBuffer();
    m_bufferFresh = true;
    if (isVisible()) repaint();
}

void CPictalCtrl::xClean()
{
    // Keeps only the placeholder at index 0.
    m_shapes.resize(1);
    m_layers.assign(1, TXLayer{"0", true});
    m_activeLayer = 0;
}

// ---- layers ----

int CPictalCtrl::FindLayer(const std::string& name) const
{
    for (size_t i = 0; i < m_layers.size(); ++i)
        if (m_layers[i].name == name) return int(i);
    return -1;
}

bool CPictalCtrl::AddLayer(const std::string& name, bool visible)
{
    // An existing layer is only made active: its visibility is left as it was and the visible
    // argument is ignored. The call always returns true.
    int i = FindLayer(name);
    if (i < 0) {
        m_layers.push_back(TXLayer{name, visible});
        i = int(m_layers.size()) - 1;
    }
    m_activeLayer = i;
    return true;
}

bool CPictalCtrl::ActiveLayer(const std::string& name)
{
    const int i = FindLayer(name);
    // Index 0 is rejected along with a missing name, so layer "0" cannot be made active through
    // this call. AddLayer("0") still activates it.
    if (i <= 0) return false;
    m_activeLayer = i;
    return true;
}

bool CPictalCtrl::ShowLayer(const std::string& name, bool visible)
{
    const int i = FindLayer(name);
    if (i < 0) return false;
    m_layers[size_t(i)].visible = visible;
    return true;
}

bool CPictalCtrl::DelLayer(const std::string& name, const std::string& altName)
{
    const int i = FindLayer(name);
    // Layer "0" can never be deleted, so the table is never left empty.
    if (name == "0" || i < 0) return false;
    // An alternative name is used only if it exists and differs from the deleted name. Otherwise
    // every shape on the layer is deleted instead of moved.
    const int alt = altName.empty() ? -1 : FindLayer(altName);
    if (alt >= 0 && alt != i) {
        for (size_t k = 1; k < m_shapes.size(); ++k)
            if (m_shapes[k]->GetLayer() == name) m_shapes[k]->SetLayer(altName);
        if (m_activeLayer == i) m_activeLayer = alt;
    } else {
        // The removal starts after the placeholder, which stays at index 0.
        auto first = m_shapes.begin() + 1;
        m_shapes.erase(std::remove_if(first, m_shapes.end(), [&](const std::unique_ptr<CXShape>& s) {
                           return s->GetLayer() == name;
                       }),
                       m_shapes.end());
        if (m_activeLayer == i) m_activeLayer = 0;
    }
    m_layers.erase(m_layers.begin() + i);
    // The entries after the removed one moved down; the active layer keeps naming the same layer.
    if (m_activeLayer > i) --m_activeLayer;
    return true;
}

// ---- extent and painting ----

TXRect CPictalCtrl::GetShapesExtent()
{
    CXDC dc;
    dc.measurer = m_measurer;
    TXRect ext;
    for (size_t k = 1; k < m_shapes.size(); ++k) {
        TXRect r = m_shapes[k]->GetExtent(dc);
        // The first shape's rectangle has its corners put in order with min and max. Each later
        // rectangle is merged into it by AddRect.
        if (k == 1) {
            ext = TXRect(std::min(r.top, r.bottom), std::min(r.left, r.right), std::max(r.left, r.right),
                         std::max(r.top, r.bottom));
        } else {
            ext.AddRect(r);
        }
    }
    return ext;
}

void CPictalCtrl::OnDraw(QPainter& p, const QRect& bounds)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    // A white drawing area in a dark blue frame.
    p.setPen(QPen(QColor(0, 0, 100), 2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(bounds.left() + 1, bounds.top() + 1, bounds.width() - 1, bounds.height() - 1));
    p.setBrush(Qt::NoBrush);
    // With only the placeholder, just the empty frame is drawn and the view properties stay as
    // they were.
    if (m_shapes.size() <= 1) return;

    double scale = m_scale;
    double offX = m_offsetX, offY = m_offsetY;
    if (m_autoFit || m_autoCenter) {
        TXRect e = GetShapesExtent();
        TXRect b(bounds);
        const TXPoint bc = b.CenterPoint();
        const TXPoint ec = e.CenterPoint();
        if (m_autoFit) {
            // For example, a 410 by 310 window and a drawing 100 wide and 50 high give rw = 4 and
            // rh = 6. The smaller ratio, 4, is used, which leaves a 5-pixel margin on each side.
            const double rh = (b.Height() - 10.0) / e.Height();
            const double rw = (b.Width() - 10.0) / e.Width();
            // A zero-sized drawing (or a window too small to fit into) keeps the scale it has.
            double fit = rw <= rh ? rw : rh;
            // A drawing with zero height makes rh infinite, so rw is used instead. If both ratios
            // are infinite or NaN, the scale is left unchanged.
            if (!FinitePositive(fit)) fit = FinitePositive(rw) ? rw : rh;
            if (FinitePositive(fit)) scale = ClampScale(fit);
        }
        // A drawing with coordinates that are no numbers leaves the offsets as they are.
        if (std::isfinite(bc.x - ec.x * scale) && std::isfinite(bc.y + ec.y * scale)) {
            // These offsets put the drawing's centre at the window's centre. The y world axis
            // points up, which is why ec.y is added rather than subtracted.
            offX = bc.x - ec.x * scale;
            offY = bc.y + ec.y * scale;
        }
    }
    // The values used for this paint are stored back, so a host reading the properties after
    // xUpdate sees the view that was drawn. The shapes are placed with base (0, 0) whatever base
    // was set, so the bases are reset to match.
    m_scale = scale;
    m_offsetX = offX;
    m_offsetY = offY;
    m_baseX = 0.0;
    m_baseY = 0.0;

    CXDC dc;
    dc.painter = &p;
    dc.measurer = m_measurer;
    const TXPoint offset(offX, offY), base(0.0, 0.0);
    // Layer lookups by name are cached for runs of shapes on the same layer.
    const std::string* lastName = nullptr;
    bool lastShown = false;
    for (size_t k = 1; k < m_shapes.size(); ++k) {
        CXShape& s = *m_shapes[k];
        s.SetTransform(offset, base, scale);
        if (!lastName || *lastName != s.GetLayer()) {
            const int li = FindLayer(s.GetLayer());
            lastShown = li >= 0 && m_layers[size_t(li)].visible;
            // The pointer refers to the name held by the shape itself, and the names are compared
            // by value, so equal names on different shapes still reuse the cached answer.
            lastName = &s.GetLayer();
        }
        // A shape on a missing layer is treated the same as one on a hidden layer and is not
        // drawn.
        if (lastShown) s.Draw(dc);
    }
}

void CPictalCtrl::RenderBuffer()
{
    // A widget of zero width or height still gets a 1 by 1 image, so the QImage and the QPainter
    // below are never null.
    const QSize sz = size().expandedTo(QSize(1, 1));
    if (m_buffer.size() != sz) m_buffer = QImage(sz, QImage::Format_RGB32);
    m_buffer.fill(palette().color(QPalette::Window));
    QPainter p(&m_buffer);
    OnDraw(p, QRect(QPoint(0, 0), sz));
}

void CPictalCtrl::paintEvent(QPaintEvent*)
{
    // A fresh image that matches the widget's size is only copied. Otherwise the drawing is
    // rendered again, which also reapplies the fit and centre flags. The flag is cleared so the
    // next paint renders again.
    if (!m_bufferFresh || m_buffer.size() != size()) RenderBuffer();
    m_bufferFresh = false;
    QPainter p(this);
    if (m_dragging) {
        // The rubber figure is combined with the picture by exclusive or, on a copy of it.
        QImage frame = m_buffer.copy();
        QPainter fp(&frame);
        DrawRubber(fp);
        fp.end();
        p.drawImage(0, 0, frame);
    } else {
        p.drawImage(0, 0, m_buffer);
    }
}

void CPictalCtrl::resizeEvent(QResizeEvent* event)
{
    m_bufferFresh = false;
    QWidget::resizeEvent(event);
}

void CPictalCtrl::RepaintWithFlags(bool autoFit, bool autoCenter)
{
    const bool fit = m_autoFit, centre = m_autoCenter;
    m_autoFit = autoFit;
    m_autoCenter = autoCenter;
    xUpdate();
    m_autoFit = fit;
    m_autoCenter = centre;
}

// ---- mouse ----

void CPictalCtrl::DrawRubber(QPainter& p) const
{
    // Exclusive or with the picture, as the rubber figure is drawn over a picture it must not hide.
    const int mode = m_dragMode;
    const QColor colour = mode == 1 ? QColor(0, 255, 255) : QColor(255, 0, 255);
    // Pen width 4 - mode gives 3 pixels for the pan line and 2 for the zoom rectangle.
    QPen pen(colour, 4 - mode, Qt::DashLine, Qt::FlatCap);
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (mode == 1) {
        p.drawLine(m_dragStart, m_dragCurrent);
    } else if (mode == 2) {
        // Five points close the rectangle back at the corner where the drag began.
        const QPoint pts[5] = {m_dragStart, QPoint(m_dragStart.x(), m_dragCurrent.y()), m_dragCurrent,
                               QPoint(m_dragCurrent.x(), m_dragStart.y()), m_dragStart};
        p.drawPolyline(pts, 5);
    }
    p.restore();
}

void CPictalCtrl::mousePressEvent(QMouseEvent* event)
{
    if (m_mouseEnabled && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
        const QPoint p = event->position().toPoint();
        m_dragStart = m_dragCurrent = p;
        m_dragging = true;
        m_dragMode = event->button() == Qt::LeftButton ? 1 : 2;
        setCursor(m_dragMode == 1 ? Qt::SizeAllCursor : Qt::CrossCursor);
        // Marking a matching image fresh makes the drag's repaints only copy it, so the fit is not
        // recomputed while the mouse moves.
        m_bufferFresh = !m_buffer.isNull() && m_buffer.size() == size();
        update();
    }
    QWidget::mousePressEvent(event);
}

void CPictalCtrl::mouseMoveEvent(QMouseEvent* event)
{
    if (m_mouseEnabled && m_dragging) {
        m_dragCurrent = event->position().toPoint();
        m_bufferFresh = !m_buffer.isNull() && m_buffer.size() == size();
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void CPictalCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_mouseEnabled) {
        const QPoint p = event->position().toPoint();
        if (event->button() == Qt::LeftButton) OnLButtonUp(p);
        if (event->button() == Qt::RightButton) OnRButtonUp(p);
    }
    QWidget::mouseReleaseEvent(event);
}

void CPictalCtrl::OnLButtonUp(const QPoint& p)
{
    // Only a pan that this button started moves the drawing (not the release after a double-click).
    if (!m_dragging || m_dragMode != 1) return;
    setCursor(Qt::ArrowCursor);
    m_dragCurrent = p;
    m_dragging = false;
    m_dragMode = 0;
    // The pixel distance of the drag is added to the offsets, which moves the picture with the
    // mouse at any scale.
    m_offsetX += m_dragCurrent.x() - m_dragStart.x();
    m_offsetY += m_dragCurrent.y() - m_dragStart.y();
    // The flags are off for this one repaint so a fit or centre does not undo the pan. They are
    // restored afterwards, so a later paint with them set fits again.
    RepaintWithFlags(false, false);
}

void CPictalCtrl::OnRButtonUp(const QPoint& p)
{
    // Only a zoom window that this button started zooms (not the release after a double-click).
    if (!m_dragging || m_dragMode != 2) return;
    setCursor(Qt::ArrowCursor);
    m_dragCurrent = p;
    m_dragging = false;
    m_dragMode = 0;

    // A drag to the right zooms in and a drag to the left zooms out. With a zero dx or dy the
    // factor stays 1.
    const double dx = m_dragCurrent.x() - m_dragStart.x();
    const double dy = m_dragCurrent.y() - m_dragStart.y();
    const QRect client = rect();
    const double W = client.width(), H = client.height();
    const double s0 = m_scale;
    double k = 1.0;
    // For example, W = 400, H = 300 and a drag of dx = 100, dy = 50 give k = min(4, 6) = 4. A drag
    // of dx = -100, dy = -150 gives k = min(0.25, 0.5) = 0.25.
    if (dx > 0 && dy != 0)
        k = std::min(W / std::fabs(dx), H / std::fabs(dy));
    else if (dx < 0 && dy != 0)
        k = std::min(std::fabs(dx) / W, std::fabs(dy) / H);
    // A scale that cannot be inverted, or a factor that leaves the bounds, leaves the view as it is.
    if (FinitePositive(s0) && FinitePositive(k)) {
        const double s1 = ClampScale(k * s0);
        const QPoint c((client.left() + client.right() + 1) / 2, (client.top() + client.bottom() + 1) / 2);
        const double rx = (m_dragStart.x() + m_dragCurrent.x()) / 2.0;
        const double ry = (m_dragStart.y() + m_dragCurrent.y()) / 2.0;
        // A pixel p maps to world x = (p.x - offsetX) / scale + baseX and world y = baseY - (p.y -
        // offsetY) / scale. The client centre and the rectangle centre are converted with the old
        // scale before it changes.
        const double wCx = (c.x() - m_offsetX) / s0 + m_baseX, wCy = m_baseY - (c.y() - m_offsetY) / s0;
        const double wRx = (rx - m_offsetX) / s0 + m_baseX, wRy = m_baseY - (ry - m_offsetY) / s0;
        m_scale = s1;
        m_baseX = 0.0;
        m_baseY = 0.0;
        // Zooming in puts the rectangle's centre at the client centre. Zooming out puts the old
        // client centre at the place where the rectangle's centre was. A dx of zero changes
        // neither offset.
        if (dx > 0) {
            m_offsetX = c.x() - wRx * s1;
            m_offsetY = c.y() + wRy * s1;
        } else if (dx < 0) {
            m_offsetX = rx - wCx * s1;
            m_offsetY = ry + wCy * s1;
        }
    }
    RepaintWithFlags(false, false);
}

void CPictalCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_mouseEnabled) {
        if (event->button() == Qt::LeftButton) {
            // Fits, with centring as already set, for this repaint only. RepaintWithFlags restores
            // the stored flags afterwards.
            RepaintWithFlags(true, m_autoCenter);
        } else if (event->button() == Qt::RightButton && !m_autoFit) {
            RepaintWithFlags(m_autoFit, true);
        }
    }
    // Not the widget's default handling: it would take the double-click for a second press.
    event->accept();
}
