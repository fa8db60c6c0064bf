// The program's drawings through the real control: a foundation block drawn by the wrapper into a
// control created from the library's class factory, rendered offscreen. With TALVOR_SAVE_PNG set to
// a folder the pictures are saved there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QImage>

#include "drawctl/PictalAbi.h"
#include "drawctl/PictalCtrl.h"
#include "model/records/FoundationBlock.h"
#include "platform/ComponentIds.h"
#include "sketch/Pictal.h"

extern "C" HRESULT DllGetClassObject(const CLSID* clsid, const IID* iid, void** object);

namespace {

// A wrapper over a fresh control of the given client size.
struct TRealControl {
    CPictal pictal;
    CPictalCtrl* ctrl = nullptr;
    TRealControl(int w, int h)
    {
        CComPtr<IClassFactory> factory;
        EXPECT_EQ(DllGetClassObject(&CLSID_Pictal, &IID_IClassFactory, factory.put()), S_OK);
        CComPtr<IDispatch> d;
        EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, d.put()), S_OK);
        pictal.Attach(d.get());
        ctrl = static_cast<CPictalCtrl*>(static_cast<QWidget*>(pictal.GetWindow()));
        if (ctrl) ctrl->resize(w, h);
    }
};

int CountNonWhite(const QImage& img, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return n;
}

// How many pixels of the image are of the colour, their alpha aside.
int CountColour(const QImage& img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += (img.pixel(x, y) & 0xFFFFFF) == colour;
    return n;
}

void Save(const QImage& img, const char* name)
{
    if (const char* dir = std::getenv("TALVOR_SAVE_PNG")) img.save(QString::fromUtf8(dir) + "/" + name);
}

TEST(FoundationRender, SkewedCapAndFootingThroughTheControl)
{
    TRealControl c(640, 480);
    ASSERT_NE(c.ctrl, nullptr);
    CPictal* p = &c.pictal;

    // The drawing sequence of a component drawing: sizes at scale 100, clear, a layer per view,
    // the title, the figures, the update.
    int s1, s2, s4, s5, s6;
    double s3;
    p->GetScaledSizes(s1, s2, s3, s4, s5, s6, 100);
    ClearDrawing(p);
    TFoundationBlock cap;
    cap.SetKind(TFoundationBlock::RectangularCap);
    cap.SetSizes(1.5, -6.0, 5.0, 0, 0, 0, 0);
    cap.m_nParallel = 1;
    AddDrawingLayer(p, DrawingLayerName(1), true);
    ActivateDrawingLayer(p, DrawingLayerName(1));
    DrawTitle(p, 0, 500, "承台平面", 2 * s1, s4, s5, s6, 0, 1);
    cap.DrawPlan(p, 0, 0, 0, 100, true, true, false, 0, 0, 60, 0);
    AddDrawingLayer(p, DrawingLayerName(2), true);
    ActivateDrawingLayer(p, DrawingLayerName(2));
    cap.DrawSide(p, 1200, -300, 0, 100, true, true, false, 0, 0, 60, 0);
    p->SetAutoFit(true);
    UpdateDrawing(p);

    const QImage plan = c.ctrl->Buffer().copy();
    Save(plan, "foundation-cap.png");
    // Something was drawn well inside the frame, and the fit leaves the margin white.
    EXPECT_GT(CountNonWhite(plan, QRect(10, 10, 620, 460)), 1000);
    EXPECT_EQ(CountNonWhite(plan, QRect(3, 3, 634, 1)), 0);
    EXPECT_GT(p->GetScale(), 0.0);
    EXPECT_EQ(p->GetXbase(), 0.0);

    // A stepped rectangular footing, turned by 20 degrees.
    ClearDrawing(p);
    TFoundationBlock f;
    f.SetKind(TFoundationBlock::RectangularFooting);
    f.SetSizes(2.0, 8.0, 6.0, 0, 0, 0, 0);
    f.SetLayerCount(2);
    f.SetLayer(0, 0.5, 0.5, 0.5, 0, 0);
    f.SetLayer(1, 0.5, 0.5, 0.5, 0, 0);
    AddDrawingLayer(p, DrawingLayerName(1), true);
    f.Draw(p, 2, false, 0, 0, 20, 100, true, true, false, 0, 0, 90, 0);
    const QImage footing = c.ctrl->Buffer().copy();
    Save(footing, "foundation-footing.png");
    EXPECT_GT(CountNonWhite(footing, QRect(10, 10, 620, 460)), 1000);
    // One outline a layer (the top layer's own ledges set nothing back) and the two dimensions.
    EXPECT_EQ(c.ctrl->Shapes().size(), 1u + 8u + 2u);
}

// A pile smaller than a pixel at the fitted scale (thousands of piles under a large cap) is still
// seen: each circle is a dot of one pixel in its colour, where a larger one keeps its ring.
TEST(FoundationRender, CirclesSmallerThanAPixelAreDrawnAsDots)
{
    TRealControl c(640, 480);
    ASSERT_NE(c.ctrl, nullptr);
    CPictal* p = &c.pictal;
    ClearDrawing(p);
    AddDrawingLayer(p, DrawingLayerName(1), true);
    // A frame 51 m x 36 m at scale 100 fitted into the window: about a pixel for every 8 cm.
    DrawRectangle(p, 0, 0, 3600, 5100, 0, 0, 0, 1, 0, 1);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            DrawCircle(p, 500 + 450 * i, 400 + 300 * j, 2.5, 0xFF00FF, 2, 1, 1);  // dashed magenta
    DrawCircle(p, 2550, 1800, 1.0, 0xFF00FF, 2, 5, 1);    // no pen: unseen at any size
    DrawCircle(p, 2550, 1900, 1.0, 0xFF00FF, 2, 0, 0);    // hidden by its flag
    p->SetAutoFit(true);
    UpdateDrawing(p);
    const QImage tiny = c.ctrl->Buffer().copy();
    Save(tiny, "foundation-dots.png");
    ASSERT_GT(p->GetScale(), 0.0);
    ASSERT_LT(2.5 * p->GetScale(), 1.0);  // every circle is smaller than a pixel
    // One pixel in the circle's colour for each seen circle.
    const int magenta = CountColour(tiny, 0xFF00FF);
    EXPECT_EQ(magenta, 100);

    // Rectangular piles as small are seen too: ten of them in another colour, each at least a pixel.
    for (int i = 0; i < 10; ++i)
        DrawRectangle(p, 500 + 450 * i, 3300, 3.0, 2.0, 0, 8, 0x00FF00, 2, 1, 1);
    UpdateDrawing(p);
    const QImage rectangles = c.ctrl->Buffer().copy();
    const int green = CountColour(rectangles, 0x00FF00);
    EXPECT_GE(green, 10);

    // At a scale where the circles have a radius of pixels they are rings, as before.
    ClearDrawing(p);
    AddDrawingLayer(p, DrawingLayerName(1), true);
    DrawRectangle(p, 0, 0, 36, 51, 0, 0, 0, 1, 0, 1);
    DrawCircle(p, 25.5, 18, 5, 0xFF00FF, 1, 0, 1);
    p->SetAutoFit(true);
    UpdateDrawing(p);
    const QImage ring = c.ctrl->Buffer().copy();
    const int ringPixels = CountColour(ring, 0xFF00FF);
    EXPECT_GT(ringPixels, 100);
}

}  // namespace
