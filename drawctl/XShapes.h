#pragma once
// The vector shapes of the drawing control. Each shape keeps its parameters in world units, its
// style (colour as 0x00BBGGRR, line width in device pixels, line type as a pen style code), its
// layer's name and the transform it was last given; it reports its extent in world units and draws
// itself through a CXDC.
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "drawctl/XGeometry.h"

class QPainter;
class QFont;

// Measures texts in the control's font. The default measurer uses the system font that stands in
// for "宋体"; tests install a fixed one so that extents do not depend on the fonts of a machine.
class IXTextMeasurer {
public:
    virtual ~IXTextMeasurer() = default;
    // Width and height, in pixels, of text written in the control's font whose cell is height pixels.
    virtual void MeasureText(const std::string& text, int height, double& width, double& textHeight) = 0;
};

// The control's font: "宋体" where the system has it, else a CJK font of the system.
QString PictalFontFamily();
// The font whose cell (ascent + descent) is height pixels.
QFont PictalFont(int height);
// The measurer that uses PictalFont; one per process.
IXTextMeasurer& DefaultTextMeasurer();

// What a shape draws into: a painter (null when only measuring) and the text measurer.
struct CXDC {
    QPainter* painter = nullptr;
    IXTextMeasurer* measurer = nullptr;
    IXTextMeasurer& Measurer() const { return measurer ? *measurer : DefaultTextMeasurer(); }
};

// Device coordinates are kept within this magnitude so that no conversion overflows.
constexpr double kXMaxDeviceCoord = 1 << 28;
// Truncates toward zero to an int, saturating at +-kXMaxDeviceCoord (NaN gives 0).
int XTruncDevice(double v);

class CXShape {
public:
    CXShape() = default;
    CXShape(int colour, int lineWidth, int lineType, bool visible)
        : m_colour(colour), m_lineWidth(lineWidth), m_lineType(lineType), m_visible(visible)
    {
    }
    virtual ~CXShape() = default;

    virtual void Draw(CXDC& dc);
    virtual TXRect GetExtent(CXDC& dc);

    void SetTransform(const TXPoint& offset, const TXPoint& base, double scale)
    {
        m_offset = offset;
        m_base = base;
        m_scale = scale;
    }
    QPoint WorldToScreen(const TXPoint& p) const;
    // The same point before truncation, for clipping.
    void WorldToScreenF(const TXPoint& p, double& x, double& y) const;
    int ScaleLength(double length) const;
    const std::string& GetLayer() const { return m_layer; }
    void SetLayer(const std::string& name) { m_layer = name; }

    bool IsVisible() const { return m_visible; }
    int Colour() const { return m_colour; }
    int LineWidth() const { return m_lineWidth; }
    int LineType() const { return m_lineType; }
    double GetScale() const { return m_scale; }

protected:
    TXPoint m_offset;
    TXPoint m_base;
    double m_scale = 1.0;
    int m_colour = 0;
    int m_lineWidth = 1;
    int m_lineType = 0;
    bool m_visible = true;
    std::string m_layer;
};

class CXLine : public CXShape {
public:
    CXLine() = default;
    CXLine(const TXPoint& p1, const TXPoint& p2, int colour, int lineWidth, int lineType, bool visible)
        : CXShape(colour, lineWidth, lineType, visible), m_p1(p1), m_p2(p2)
    {
    }
    void Draw(CXDC& dc) override;
    TXRect GetExtent(CXDC& dc) override;
    TXPoint m_p1, m_p2;
};

class CXCircle : public CXShape {
public:
    CXCircle() = default;
    CXCircle(const TXPoint& center, double radius, int colour, int lineWidth, int lineType, bool visible)
        : CXShape(colour, lineWidth, lineType, visible), m_center(center), m_radius(radius)
    {
    }
    void Draw(CXDC& dc) override;
    TXRect GetExtent(CXDC& dc) override;
    TXPoint m_center;
    double m_radius = 0.0;
};

class CXArc : public CXCircle {
public:
    CXArc() = default;
    CXArc(const TXPoint& center, double radius, double start, double sweep, int colour, int lineWidth,
          int lineType, bool visible)
        : CXCircle(center, radius, colour, lineWidth, lineType, visible), m_startAngle(start), m_sweepAngle(sweep)
    {
    }
    void Draw(CXDC& dc) override;
    TXRect GetExtent(CXDC& dc) override;
    double m_startAngle = 0.0;
    double m_sweepAngle = 0.0;
};

class CXRectangle : public CXShape {
public:
    CXRectangle() = default;
    CXRectangle(const TXPoint& anchor, double height, double width, double angle, int alignment, int colour,
                int lineWidth, int lineType, bool visible)
        : CXShape(colour, lineWidth, lineType, visible), m_anchor(anchor), m_height(height), m_width(width),
          m_angle(angle), m_alignment(alignment)
    {
    }
    void Draw(CXDC& dc) override;
    TXRect GetExtent(CXDC& dc) override;
    // The four corners and the closing point, shifted so that the anchor is where the alignment says.
    void GetCorners(TXPoint pts[5]) const;
    TXPoint m_anchor;
    double m_height = 0.0;
    double m_width = 0.0;
    double m_angle = 0.0;
    int m_alignment = 0;
};

class CXPolyline : public CXShape {
public:
    CXPolyline() = default;
    // Takes n/2 points from the n doubles at values; none when values is null or n is below 4.
    // Exactly n doubles are read, never more.
    CXPolyline(const double* values, int n, bool closed, int colour, int lineWidth, int lineType, bool visible);
    void Draw(CXDC& dc) override;
    TXRect GetExtent(CXDC& dc) override;
    std::vector<TXPoint> m_points;
    bool m_closed = false;
};

class CXText : public CXShape {
public:
    CXText() = default;
    CXText(const TXPoint& pos, const std::string& text, int textHeight, double textAngle, int textAlignment,
           int colour, bool visible)
        : CXShape(colour, 1, 0, visible), m_pos(pos), m_text(text), m_textHeight(textHeight),
          m_textAngle(textAngle), m_textAlignment(textAlignment)
    {
    }
    void Draw(CXDC& dc) override;
    TXRect GetExtent(CXDC& dc) override;
    // Points 0-3 the text box (bottom-left, bottom-right, top-right, top-left), 4 and 5 the middles
    // of its bottom and top, 6 the anchor; all shifted so that the anchor lies on pos.
    void CalcOutline(CXDC& dc, TXPoint pts[7]);
    TXPoint m_pos;
    std::string m_text;
    int m_textHeight = 0;
    double m_textAngle = 0.0;
    int m_textAlignment = 8;

protected:
    void DrawText(CXDC& dc);
    void TextOutline(CXDC& dc, TXPoint pts[7]);
};

class CXDimension : public CXText {
public:
    CXDimension() { m_dimExtLineAngle = 90.0; }
    CXDimension(const TXPoint& start, double length, double angle, double extLineAngle, const std::string& text,
                int textHeight, int colour, bool visible)
        : CXText(TXPoint(0, 0), text, textHeight, angle, 14, colour, visible), m_start(start), m_dimLength(length),
          m_dimAngle(angle), m_dimExtLineAngle(extLineAngle)
    {
    }
    void Draw(CXDC& dc) override;
    TXRect GetExtent(CXDC& dc) override;
    // Points 0-11 the figure (extension lines, dimension line and barbs), 12-18 the text outline.
    void CalcOutline(CXDC& dc, TXPoint pts[19]);
    // The text a dimension shows: the length for an empty text or in place of "<>", and ".0" dropped
    // where it ends a number.
    static std::string DimensionText(const std::string& text, double length);
    TXPoint m_start;
    double m_dimLength = 0.0;
    double m_dimAngle = 0.0;
    double m_dimExtLineAngle = 90.0;
};

class CXTitle : public CXText {
public:
    CXTitle() = default;
    CXTitle(const TXPoint& pos, const std::string& text, int textHeight, int line2line, int line2text, int colour,
            int lineWidth, bool visible)
        : CXText(pos, text, textHeight, 0.0, 14, colour, visible), m_line2line(line2line), m_line2text(line2text)
    {
        m_lineWidth = lineWidth;
    }
    void Draw(CXDC& dc) override;
    TXRect GetExtent(CXDC& dc) override;
    int m_line2line = 0;
    int m_line2text = 0;
};
