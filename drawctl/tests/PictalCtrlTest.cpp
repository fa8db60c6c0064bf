// The control: layers, the view transform with fit and centre, mouse panning and zooming, and
// offscreen rendering.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "drawctl/PictalCtrl.h"
#include "drawctl/tests/FixedMeasurer.h"

namespace {

CFixedMeasurer g_measurer;

// A control of a fixed client size with the fixed measurer.
std::unique_ptr<CPictalCtrl> MakeCtrl(int w = 400, int h = 300)
{
    auto c = std::make_unique<CPictalCtrl>();
    c->resize(w, h);
    c->SetTextMeasurer(&g_measurer);
    return c;
}

// A mouse event; for a move, button names the button held down.
void Mouse(CPictalCtrl& c, QEvent::Type type, Qt::MouseButton button, QPoint p)
{
    Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    if (type == QEvent::MouseMove) button = Qt::NoButton;
    QMouseEvent e(type, QPointF(p), QPointF(c.mapToGlobal(p)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&c, &e);
}

void Drag(CPictalCtrl& c, Qt::MouseButton b, QPoint from, QPoint to)
{
    Mouse(c, QEvent::MouseButtonPress, b, from);
    Mouse(c, QEvent::MouseMove, b, (from + to) / 2);
    Mouse(c, QEvent::MouseMove, b, to);
    Mouse(c, QEvent::MouseButtonRelease, b, to);
}

TEST(PictalCtrl, FreshControlDefaults)
{
    auto c = MakeCtrl();
    EXPECT_EQ(c->GetScale(), 1.0);
    EXPECT_EQ(c->GetXbase(), 0.0);
    EXPECT_EQ(c->GetYbase(), 0.0);
    EXPECT_EQ(c->GetXoffset(), 0.0);
    EXPECT_EQ(c->GetYoffset(), 0.0);
    EXPECT_FALSE(c->GetAutoFit());
    EXPECT_FALSE(c->GetAutoCenter());
    EXPECT_FALSE(c->GetMouseEnabled());
    EXPECT_EQ(c->GetShapeCount(), 1);
    ASSERT_EQ(c->Layers().size(), 1u);
    EXPECT_EQ(c->Layers()[0].name, "0");
    // Only the placeholder: a paint leaves the view as it is.
    c->SetScale(3);
    c->SetXbase(5);
    c->xUpdate();
    EXPECT_EQ(c->GetScale(), 3.0);
    EXPECT_EQ(c->GetXbase(), 5.0);
    c->SetMouseEnabled(true);
    EXPECT_TRUE(c->IsModified());
}

TEST(PictalCtrl, LayerScenario)
{
    auto c = MakeCtrl();
    EXPECT_FALSE(c->ActiveLayer("0"));
    EXPECT_TRUE(c->AddLayer("A", true));
    c->xLine(0, 0, 1, 1, 0, 1, 0, 1);
    c->xLine(0, 0, 2, 2, 0, 1, 0, 1);
    EXPECT_TRUE(c->AddLayer("B", false));
    c->xCircle(0, 0, 1, 0, 1, 0, 1);
    EXPECT_TRUE(c->AddLayer("C", true));
    c->xCircle(0, 0, 2, 0, 1, 0, 0);  // hidden by its own flag
    EXPECT_EQ(c->GetShapeCount(), 4);
    EXPECT_EQ(c->Shapes()[1]->GetLayer(), "A");
    EXPECT_EQ(c->Shapes()[3]->GetLayer(), "B");

    // Activation: existing layers only, never "0" by name; AddLayer of an existing hidden layer
    // keeps it hidden.
    EXPECT_FALSE(c->ActiveLayer("missing"));
    EXPECT_TRUE(c->ActiveLayer("A"));
    EXPECT_EQ(c->ActiveLayerIndex(), 1);
    EXPECT_TRUE(c->AddLayer("B", true));
    EXPECT_EQ(c->ActiveLayerIndex(), 2);
    EXPECT_FALSE(c->Layers()[2].visible);
    EXPECT_TRUE(c->AddLayer("0", true));
    EXPECT_EQ(c->ActiveLayerIndex(), 0);

    // Hide and show; layer "0" may be hidden too.
    EXPECT_TRUE(c->ShowLayer("B", true));
    EXPECT_TRUE(c->Layers()[2].visible);
    EXPECT_TRUE(c->ShowLayer("0", false));
    EXPECT_FALSE(c->Layers()[0].visible);
    EXPECT_FALSE(c->ShowLayer("nope", true));

    // Deleting: "0" and missing names refuse; with an alternative the shapes move over.
    EXPECT_FALSE(c->DelLayer("0", ""));
    EXPECT_FALSE(c->DelLayer("nope", "A"));
    EXPECT_TRUE(c->ActiveLayer("B"));
    EXPECT_TRUE(c->DelLayer("B", "C"));
    EXPECT_EQ(c->FindLayer("B"), -1);
    EXPECT_EQ(c->Shapes()[3]->GetLayer(), "C");
    EXPECT_EQ(c->Layers()[size_t(c->ActiveLayerIndex())].name, "C");
    // Without an alternative, both adjacent shapes of A go and the others keep their order.
    EXPECT_TRUE(c->DelLayer("A", "missing"));
    ASSERT_EQ(c->Shapes().size(), 3u);
    EXPECT_EQ(c->Shapes()[1]->GetLayer(), "C");
    EXPECT_EQ(c->Layers()[size_t(c->ActiveLayerIndex())].name, "C");  // still the same layer
    EXPECT_EQ(c->GetShapeCount(), 2);

    // Clean: only the placeholder and layer "0" stay, and new shapes go to "0".
    c->AddLayer("D", true);
    c->xClean();
    EXPECT_EQ(c->Shapes().size(), 1u);
    ASSERT_EQ(c->Layers().size(), 1u);
    EXPECT_TRUE(c->Layers()[0].visible);
    c->xLine(0, 0, 1, 0, 0, 1, 0, 1);
    EXPECT_EQ(c->Shapes()[1]->GetLayer(), "0");
}

struct ViewCase {
    const char* name;
    std::function<void(CPictalCtrl&)> setup;  // shapes and properties
    std::function<void(CPictalCtrl&)> act;    // what happens after the first paint
    double scale, xoffset, yoffset;
};

TEST(PictalCtrl, TransformFitAndZoomTable)
{
    // Client 400 x 300: centre (200, 150).
    auto rect10x5 = [](CPictalCtrl& c) { c.xRectangle(0, 0, 5, 10, 0, 0, 0, 1, 0, 1); };  // (0,0)-(10,5)
    auto nothing = [](CPictalCtrl&) {};
    std::vector<ViewCase> cases = {
        {"plain paint keeps the view and resets the base",
         [&](CPictalCtrl& c) { rect10x5(c); c.SetScale(2); c.SetXoffset(7); c.SetYoffset(9); c.SetXbase(4); c.SetYbase(5); },
         nothing, 2, 7, 9},
        // Fit: min((300-10)/5, (400-10)/10) = 39, centre (5, 2.5) to (200, 150).
        {"fit", [&](CPictalCtrl& c) { rect10x5(c); c.SetAutoFit(true); }, nothing, 39, 200 - 5 * 39, 150 + 2.5 * 39},
        {"centre keeps the scale", [&](CPictalCtrl& c) { rect10x5(c); c.SetScale(3); c.SetAutoCenter(true); }, nothing,
         3, 200 - 15, 150 + 7.5},
        // A horizontal line has no height: the width ratio wins.
        {"fit of a horizontal line", [](CPictalCtrl& c) { c.xLine(-5, 2, 5, 2, 0, 1, 0, 1); c.SetAutoFit(true); },
         nothing, 39, 200, 150 + 2 * 39},
        // A single point cannot be fitted: the scale stays finite and positive.
        {"fit of a point", [](CPictalCtrl& c) { c.xLine(1, 1, 1, 1, 0, 1, 0, 1); c.SetScale(2); c.SetAutoFit(true); },
         nothing, 2, 200 - 2, 150 + 2},
        // Hidden layers still count for the fit.
        {"fit counts hidden layers",
         [&](CPictalCtrl& c) { rect10x5(c); c.AddLayer("H", false); c.xLine(0, 0, 20, 0, 0, 1, 0, 1); c.SetAutoFit(true); },
         nothing, 19.5, 200 - 10 * 19.5, 150 + 2.5 * 19.5},
        // Pan: the offsets follow the drag.
        {"pan", [&](CPictalCtrl& c) { rect10x5(c); c.SetMouseEnabled(true); },
         [](CPictalCtrl& c) { Drag(c, Qt::LeftButton, QPoint(10, 10), QPoint(40, -5)); }, 1, 30, -15},
        {"pan ignores a disabled mouse", [&](CPictalCtrl& c) { rect10x5(c); },
         [](CPictalCtrl& c) { Drag(c, Qt::LeftButton, QPoint(10, 10), QPoint(40, -5)); }, 1, 0, 0},
        // Zoom in on the window (100,50)-(200,125): k = min(400/100, 300/75) = 4; the window's
        // centre (150, 87.5), world (150, -87.5) at scale 1, comes to the control's centre.
        {"zoom in", [&](CPictalCtrl& c) { rect10x5(c); c.SetMouseEnabled(true); },
         [](CPictalCtrl& c) { Drag(c, Qt::RightButton, QPoint(100, 50), QPoint(200, 125)); }, 4, 200 - 150 * 4,
         150 - 87.5 * 4},
        // Right to left zooms out: k = min(100/400, 75/300) = 0.25; the point at the control's
        // centre goes to the window's centre.
        {"zoom out", [&](CPictalCtrl& c) { rect10x5(c); c.SetMouseEnabled(true); },
         [](CPictalCtrl& c) { Drag(c, Qt::RightButton, QPoint(200, 125), QPoint(100, 50)); }, 0.25, 150 - 200 * 0.25,
         87.5 - 150 * 0.25},
        {"vertical drag changes nothing", [&](CPictalCtrl& c) { rect10x5(c); c.SetMouseEnabled(true); },
         [](CPictalCtrl& c) { Drag(c, Qt::RightButton, QPoint(100, 50), QPoint(100, 200)); }, 1, 0, 0},
        // Horizontal to the right: scale kept, the centre of the line to the centre.
        {"horizontal drag centres", [&](CPictalCtrl& c) { rect10x5(c); c.SetMouseEnabled(true); },
         [](CPictalCtrl& c) { Drag(c, Qt::RightButton, QPoint(20, 40), QPoint(60, 40)); }, 1, 200 - 40, 150 - 40},
        // A one-pixel window zooms in hard, but only as far as the bound.
        {"zoom is bounded", [&](CPictalCtrl& c) { rect10x5(c); c.SetMouseEnabled(true); c.SetScale(CPictalCtrl::kMaxScale / 2); },
         [](CPictalCtrl& c) { Drag(c, Qt::RightButton, QPoint(200, 150), QPoint(201, 151)); }, CPictalCtrl::kMaxScale,
         std::nan(""), std::nan("")},
        {"zoom on a zero scale does nothing", [&](CPictalCtrl& c) { rect10x5(c); c.SetMouseEnabled(true); c.SetScale(0); },
         [](CPictalCtrl& c) { Drag(c, Qt::RightButton, QPoint(100, 50), QPoint(200, 125)); }, 0, 0, 0},
        // Double-clicks: left fits once, right centres once.
        {"left double-click fits once", [&](CPictalCtrl& c) { rect10x5(c); c.SetMouseEnabled(true); },
         [](CPictalCtrl& c) {
             Mouse(c, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(5, 5));
             EXPECT_FALSE(c.GetAutoFit());
         },
         39, 200 - 5 * 39, 150 + 2.5 * 39},
        {"right double-click centres once", [&](CPictalCtrl& c) { rect10x5(c); c.SetMouseEnabled(true); },
         [](CPictalCtrl& c) {
             Mouse(c, QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 5));
             Mouse(c, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(5, 5));
             Mouse(c, QEvent::MouseButtonDblClick, Qt::RightButton, QPoint(5, 5));
             Mouse(c, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(6, 6));
             EXPECT_FALSE(c.GetAutoCenter());
         },
         1, 200 - 5, 150 + 2.5},
    };
    for (const ViewCase& vc : cases) {
        SCOPED_TRACE(vc.name);
        auto c = MakeCtrl();
        vc.setup(*c);
        c->xUpdate();
        vc.act(*c);
        EXPECT_NEAR(c->GetScale(), vc.scale, 1e-9 * std::max(1.0, vc.scale));
        if (!std::isnan(vc.xoffset)) {
            EXPECT_NEAR(c->GetXoffset(), vc.xoffset, 1e-9);
        }
        if (!std::isnan(vc.yoffset)) {
            EXPECT_NEAR(c->GetYoffset(), vc.yoffset, 1e-9);
        }
        EXPECT_TRUE(std::isfinite(c->GetXoffset()) && std::isfinite(c->GetYoffset()));
        EXPECT_EQ(c->GetXbase(), 0.0);
        EXPECT_EQ(c->GetYbase(), 0.0);
        EXPECT_FALSE(c->IsDragging());
        EXPECT_EQ(c->DragMode(), 0);
    }
}

int CountColour(const QImage& img, QRgb colour, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

TEST(PictalCtrl, RenderingFollowsPanAndZoom)
{
    auto c = MakeCtrl(200, 160);
    c->SetMouseEnabled(true);
    // A red square outline and a blue line, in world units, at scale 1 around the middle.
    c->xRectangle(100, -80, 40, 40, 0, 8, 0x0000FF, 1, 0, 1);
    c->xLine(60, -20, 140, -20, 0xFF0000, 1, 0, 1);
    // A shape far outside the window is clipped, not wrapped around.
    c->xLine(-1e9, -1e9, 1e9, -1e9, 0x00FF00, 3, 0, 1);
    c->xUpdate();
    const QImage first = c->Buffer().copy();
    ASSERT_EQ(first.size(), QSize(200, 160));
    // The frame and the white area.
    EXPECT_EQ(first.pixel(100, 1) & 0xFFFFFF, QColor(0, 0, 100).rgb() & 0xFFFFFF);
    EXPECT_EQ(first.pixel(50, 50) & 0xFFFFFF, 0xFFFFFFu);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 255, 0);
    const int redPixels = CountColour(first, red, first.rect());
    EXPECT_GT(redPixels, 100);
    EXPECT_GT(CountColour(first, blue, first.rect()), 60);
    EXPECT_EQ(CountColour(first, green, first.rect()), 0);
    EXPECT_EQ(first.pixel(80, 60) & 0xFFFFFF, red & 0xFFFFFF);  // top-left corner of the square

    // Pan by (30, 20): the picture moves by the same amount.
    Drag(*c, Qt::LeftButton, QPoint(50, 50), QPoint(80, 70));
    const QImage panned = c->Buffer().copy();
    for (int y = 10; y < 150; ++y) {
        for (int x = 10; x < 190; ++x) {
            const int sx = x - 30, sy = y - 20;
            if (sx < 5 || sy < 5) continue;
            ASSERT_EQ(panned.pixel(x, y), first.pixel(sx, sy)) << x << "," << y;
        }
    }

    // Zoom in by 2 around the control's centre: the square is twice as large.
    c->SetXoffset(0);
    c->SetYoffset(0);
    c->xUpdate();
    Drag(*c, Qt::RightButton, QPoint(50, 40), QPoint(150, 120));
    EXPECT_NEAR(c->GetScale(), 2.0, 1e-12);
    const QImage zoomed = c->Buffer().copy();
    EXPECT_EQ(zoomed.pixel(60, 40) & 0xFFFFFF, red & 0xFFFFFF);     // corner (80,60) -> (60,40)
    EXPECT_EQ(zoomed.pixel(140, 120) & 0xFFFFFF, red & 0xFFFFFF);   // corner (120,100) -> (140,120)
    EXPECT_NEAR(CountColour(zoomed, red, zoomed.rect()), 2 * redPixels, 12);

    // Nothing lands outside the control: rendered into a larger image, the margin stays as it was.
    c->show();
    QImage big(300, 260, QImage::Format_ARGB32);
    big.fill(qRgb(1, 2, 3));
    c->render(&big, QPoint(50, 50));
    const QRect inner(50, 50, 200, 160);
    int outside = 0;
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            if (!inner.contains(x, y) && (big.pixel(x, y) & 0xFFFFFF) != (qRgb(1, 2, 3) & 0xFFFFFF)) ++outside;
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(big.pixel(50 + 60, 50 + 40) & 0xFFFFFF, red & 0xFFFFFF);
}

TEST(PictalCtrl, RubberFigureIsDrawnOverThePictureDuringADrag)
{
    auto c = MakeCtrl(200, 160);
    c->SetMouseEnabled(true);
    c->xLine(0, -80, 200, -80, 0, 1, 0, 1);
    c->show();
    c->xUpdate();
    const QImage before = c->grab().toImage();
    // A zoom window being dragged: its outline is combined with the picture by exclusive or, and
    // the picture itself stays as it was.
    Mouse(*c, QEvent::MouseButtonPress, Qt::RightButton, QPoint(40, 30));
    Mouse(*c, QEvent::MouseMove, Qt::RightButton, QPoint(150, 120));
    EXPECT_TRUE(c->IsDragging());
    EXPECT_EQ(c->DragMode(), 2);
    const QImage during = c->grab().toImage();
    // White under magenta gives green, along the dashed outline.
    const QRgb green = qRgb(0, 255, 0);
    EXPECT_GT(CountColour(during, green, QRect(39, 30, 3, 91)), 20);
    EXPECT_EQ(CountColour(before, green, before.rect()), 0);
    EXPECT_EQ(during.pixel(100, 100), before.pixel(100, 100));
    const double scale = c->GetScale();
    Mouse(*c, QEvent::MouseButtonRelease, Qt::RightButton, QPoint(150, 120));
    EXPECT_FALSE(c->IsDragging());
    EXPECT_NE(c->GetScale(), scale);
    const QImage after = c->grab().toImage();
    EXPECT_EQ(CountColour(after, green, after.rect()), 0);
}

}  // namespace
