// Geometry and extents of the shapes, measured with a fixed text measurer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <climits>
#include <memory>

#include <QImage>
#include <QPainter>

#include "drawctl/XShapes.h"
#include "drawctl/tests/FixedMeasurer.h"

namespace {

struct ExtentCase {
    const char* name;
    std::function<std::unique_ptr<CXShape>()> make;
    double left, top, right, bottom;  // top is the smallest y
};

const double kS = std::sqrt(0.5);

std::vector<ExtentCase> ExtentCases()
{
    auto rect = [](double x, double y, double h, double w, double a, int al) {
        return [=] { return std::make_unique<CXRectangle>(TXPoint(x, y), h, w, a, al, 0, 1, 0, true); };
    };
    auto arc = [](double start, double sweep) {
        return [=] { return std::make_unique<CXArc>(TXPoint(0, 0), 1.0, start, sweep, 0, 1, 0, true); };
    };
    static const double five[] = {1, 2, 3, 4, 5};
    static const double many[] = {0, 0, 4, -1, 2, 3, -2, 1};
    return {
        {"line", [] { return std::make_unique<CXLine>(TXPoint(3, 4), TXPoint(-1, 7), 0, 1, 0, true); }, -1, 4, 3, 7},
        {"hidden line keeps its extent",
         [] { return std::make_unique<CXLine>(TXPoint(0, 0), TXPoint(2, 1), 0, 1, 0, false); }, 0, 0, 2, 1},
        {"circle", [] { return std::make_unique<CXCircle>(TXPoint(1, 2), 3.0, 0, 1, 0, true); }, -2, -1, 4, 5},
        // 45 sweeping 90 passes 90: reaches the top of the circle, spans its end points in x.
        {"arc 45+90", arc(45, 90), -kS, kS, kS, 1},
        {"arc 90-90 is 0+90", arc(90, -90), 0, 0, 1, 1},
        {"arc 0+90", arc(0, 90), 0, 0, 1, 1},
        {"arc wraps past 360", arc(300, 120), 0.5, -std::sin(M_PI / 3), 1, std::sin(M_PI / 3)},
        {"arc negative sweep wraps", arc(30, -120), 0, -1, 1, 0.5},
        {"arc start below zero", arc(-200, 90), -1, -std::sin(M_PI * 70 / 180), -std::sin(M_PI / 9), std::sin(M_PI / 9)},
        {"arc full turn", arc(10, 360), -1, -1, 1, 1},
        {"arc more than a turn backwards", arc(10, -400), -1, -1, 1, 1},
        {"rect align 0", rect(0, 0, 2, 4, 0, 0), 0, 0, 4, 2},
        {"rect align 1", rect(0, 0, 2, 4, 0, 1), -4, 0, 0, 2},
        {"rect align 2", rect(0, 0, 2, 4, 0, 2), -4, -2, 0, 0},
        {"rect align 3", rect(0, 0, 2, 4, 0, 3), 0, -2, 4, 0},
        {"rect align 4", rect(0, 0, 2, 4, 0, 4), -2, 0, 2, 2},
        {"rect align 5", rect(0, 0, 2, 4, 0, 5), -4, -1, 0, 1},
        {"rect align 6", rect(0, 0, 2, 4, 0, 6), -2, -2, 2, 0},
        {"rect align 7", rect(0, 0, 2, 4, 0, 7), 0, -1, 4, 1},
        {"rect align 8", rect(0, 0, 2, 4, 0, 8), -2, -1, 2, 1},
        {"rect align out of range is 0", rect(1, 1, 2, 4, 0, 9), 1, 1, 5, 3},
        // Turned a quarter: the width runs up, the height to the left.
        {"rect rotated 90 align 4", rect(0, 0, 2, 4, 90, 4), -2, -2, 0, 2},
        {"rect rotated 90 align 8", rect(10, 10, 2, 4, 90, 8), 9, 8, 11, 12},
        {"polyline of 3 doubles has no point",
         [] { return std::make_unique<CXPolyline>(five, 3, false, 0, 1, 0, true); }, 0, 0, 0, 0},
        {"polyline of 5 doubles has 2 points",
         [] { return std::make_unique<CXPolyline>(five, 5, false, 0, 1, 0, true); }, 1, 2, 3, 4},
        {"polyline reads only its count",
         [] { return std::make_unique<CXPolyline>(many, 6, true, 0, 1, 0, true); }, 0, -1, 4, 3},
        {"polyline without values", [] { return std::make_unique<CXPolyline>(nullptr, 8, false, 0, 1, 0, true); }, 0,
         0, 0, 0},
        // Text "AB" 10 high: 10 wide with the fixed measurer; alignment 14 is bottom-centre.
        {"text bottom centre",
         [] { return std::make_unique<CXText>(TXPoint(0, 0), "AB", 10, 0.0, 14, 0, true); }, -5, 0, 5, 10},
        {"text top left", [] { return std::make_unique<CXText>(TXPoint(0, 0), "AB", 10, 0.0, 0, 0, true); }, 0, -10,
         10, 0},
        {"text top right", [] { return std::make_unique<CXText>(TXPoint(0, 0), "AB", 10, 0.0, 2, 0, true); }, -10,
         -10, 0, 0},
        {"text bottom right", [] { return std::make_unique<CXText>(TXPoint(0, 0), "AB", 10, 0.0, 10, 0, true); }, -10,
         0, 0, 10},
        {"text baseline is bottom left",
         [] { return std::make_unique<CXText>(TXPoint(2, 3), "AB", 10, 0.0, 24, 0, true); }, 2, 3, 12, 13},
        {"text turned 90 top centre",
         [] { return std::make_unique<CXText>(TXPoint(0, 0), "AB", 10, 90.0, 6, 0, true); }, 0, -5, 10, 5},
        // Title: text extent lowered by line2text + line2line and widened by line2text.
        {"title",
         [] { return std::make_unique<CXTitle>(TXPoint(0, 0), "ABCD", 10, 3, 2, 0, 1, true); }, -12, -5, 12, 10},
    };
}

TEST(Shapes, ExtentsTable)
{
    CFixedMeasurer m;
    CXDC dc;
    dc.measurer = &m;
    for (const ExtentCase& c : ExtentCases()) {
        SCOPED_TRACE(c.name);
        auto s = c.make();
        TXRect r = s->GetExtent(dc);
        EXPECT_NEAR(r.left, c.left, 1e-9);
        EXPECT_NEAR(r.top, c.top, 1e-9);
        EXPECT_NEAR(r.right, c.right, 1e-9);
        EXPECT_NEAR(r.bottom, c.bottom, 1e-9);
    }
}

TEST(Shapes, DimensionTexts)
{
    struct Case {
        const char* text;
        double length;
        const char* shown;
    } cases[] = {
        {"", 12.0, "12"},
        {"", 12.5, "12.5"},
        {"", 1.0, "1"},
        {"", 1.2, "1.2"},
        {"", 1234.56, "1234.6"},
        {"", -3.0, "-3"},
        {"L=<>", 3.0, "L=3"},
        {"<>+<>", 2.0, "2+2"},
        {"h", 7.0, "h"},
        // Only a ".0" that ends a number goes: a given text keeps its other digits.
        {"10.05", 1.0, "10.05"},
        {"2.0m", 1.0, "2m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.length));
        EXPECT_EQ(CXDimension::DimensionText(c.text, c.length), c.shown);
        // Measuring rewrites the stored text once; doing it again changes nothing.
        CFixedMeasurer m;
        CXDC dc;
        dc.measurer = &m;
        CXDimension d(TXPoint(0, 0), c.length, 0, 90, c.text, 10, 255, true);
        d.GetExtent(dc);
        EXPECT_EQ(d.m_text, c.shown);
        d.GetExtent(dc);
        EXPECT_EQ(d.m_text, c.shown);
    }
}

TEST(Shapes, DimensionOutline)
{
    CFixedMeasurer m;
    CXDC dc;
    dc.measurer = &m;
    const double h = 10;
    // Along x, 100 long: the text centred 0.6h above the middle, the line 0.4h above the start.
    CXDimension d(TXPoint(0, 0), 100, 0, 90, "", h, 255, true);
    TXPoint p[19];
    d.CalcOutline(dc, p);
    EXPECT_NEAR(p[0].y, 1, 1e-9);
    EXPECT_NEAR(p[1].y, 9, 1e-9);
    EXPECT_NEAR(p[2].y, 4, 1e-9);
    EXPECT_NEAR(p[3].x, 10, 1e-9);
    EXPECT_NEAR(p[4].x, 10 - 1.5 * 1, 1e-9);
    EXPECT_NEAR(p[4].y, 4 + 1.5, 1e-9);
    EXPECT_NEAR(p[6].x, 100, 1e-9);
    EXPECT_NEAR(p[8].x, 90 + 1.5, 1e-9);
    EXPECT_NEAR(p[8].y, 4 - 1.5, 1e-9);
    EXPECT_NEAR(p[10].x, 100, 1e-9);
    EXPECT_NEAR(p[10].y, 1, 1e-9);
    EXPECT_NEAR(p[11].y, 9, 1e-9);
    // "100" is 15 wide: bottom-centre on (50, 6).
    EXPECT_NEAR(p[12].x, 42.5, 1e-9);
    EXPECT_NEAR(p[12].y, 6, 1e-9);
    EXPECT_NEAR(p[18].x, 50, 1e-9);

    // Oblique extension lines at 45 degrees: a point 0.1h off moves 0.1h along, 0.9h off 0.9h.
    CXDimension o(TXPoint(0, 0), 100, 0, 45, "", h, 255, true);
    TXPoint q[19];
    o.CalcOutline(dc, q);
    EXPECT_NEAR(q[0].x, 1, 1e-9);
    EXPECT_NEAR(q[1].x, 9, 1e-9);
    EXPECT_NEAR(q[2].x, 4, 1e-9);
    EXPECT_NEAR(q[10].x, 101, 1e-9);
    EXPECT_NEAR(q[11].x, 109, 1e-9);
    EXPECT_NEAR(q[12].x, p[12].x, 1e-9);  // the text does not move
}

TEST(Shapes, TransformTruncatesAndSaturates)
{
    CXLine l;
    l.SetTransform(TXPoint(100, 200), TXPoint(1, 1), 2.5);
    EXPECT_EQ(l.WorldToScreen(TXPoint(2, 2)), QPoint(102, 197));
    // Truncation toward zero on both sides of zero.
    EXPECT_EQ(l.WorldToScreen(TXPoint(-40.9, 81.9)), QPoint(-4, -2));  // -4.75, -2.25
    EXPECT_EQ(l.ScaleLength(3.9), 9);
    EXPECT_EQ(l.ScaleLength(-3.9), -9);
    // Far outside any int: saturates instead of overflowing.
    l.SetTransform(TXPoint(0, 0), TXPoint(0, 0), 1e12);
    QPoint far = l.WorldToScreen(TXPoint(1e6, -1e6));
    EXPECT_EQ(far.x(), int(kXMaxDeviceCoord));
    EXPECT_EQ(far.y(), int(kXMaxDeviceCoord));
    EXPECT_EQ(l.ScaleLength(-1e9), -int(kXMaxDeviceCoord));
    EXPECT_EQ(XTruncDevice(std::nan("")), 0);
}

TEST(Shapes, DefaultsOfTheClasses)
{
    CXShape s;
    EXPECT_EQ(s.GetScale(), 1.0);
    EXPECT_EQ(s.LineWidth(), 1);
    EXPECT_TRUE(s.IsVisible());
    CFixedMeasurer m;
    CXDC dc;
    dc.measurer = &m;
    TXRect r = s.GetExtent(dc);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, 0);
    CXText t;
    EXPECT_EQ(t.m_textAlignment, 8);
    CXDimension d;
    EXPECT_EQ(d.m_dimExtLineAngle, 90.0);
}

// Values at the ends of their ranges neither overflow nor hang: every shape draws (or skips
// itself) at a scale far beyond any zoom, and the extents stay numbers.
TEST(Shapes, ExtremeValuesStayDefined)
{
    std::vector<std::unique_ptr<CXShape>> shapes;
    const double pts[8] = {0, 0, 1e300, -1e300, -1e300, 1e300, 5, 5};
    shapes.push_back(std::make_unique<CXLine>(TXPoint(-1e300, 0), TXPoint(1e300, 1), 255, INT_MAX, 1, true));
    shapes.push_back(std::make_unique<CXCircle>(TXPoint(0, 0), 1e12, 255, 3, 0, true));
    shapes.push_back(std::make_unique<CXArc>(TXPoint(0, 0), 1e6, 10, 300, 255, 2, 0, true));
    shapes.push_back(std::make_unique<CXRectangle>(TXPoint(0, 0), 1e200, -1e200, 45, 8, 0, INT_MIN, 0, true));
    shapes.push_back(std::make_unique<CXPolyline>(pts, 8, true, 0, 5, 2, true));
    shapes.push_back(std::make_unique<CXText>(TXPoint(0, 0), "桥", INT_MIN, 1e9, 6, 0, true));
    shapes.push_back(std::make_unique<CXTitle>(TXPoint(0, 0), "题", INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX, true));
    shapes.push_back(std::make_unique<CXDimension>(TXPoint(0, 0), 1e308, 0, 0.0, "<>", INT_MAX, 255, true));
    QImage img(120, 90, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    CXDC dc;
    dc.painter = &painter;  // the default measurer, with the system's font
    for (double scale : {1e-300, 1.0, 1e6, 1e300}) {
        for (auto& s : shapes) {
            s->SetTransform(TXPoint(60, 45), TXPoint(0, 0), scale);
            s->Draw(dc);
            TXRect r = s->GetExtent(dc);
            EXPECT_FALSE(std::isnan(r.left) || std::isnan(r.top));
        }
    }
}

}  // namespace
