// The wrapper and the drawing helpers, recorded through a stand-in control.
#include <gtest/gtest.h>

#include <cmath>

#include "drawctl/PictalAbi.h"
#include "sketch/LabelPlacement.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

namespace {

class PictalCalls : public ::testing::Test {
protected:
    PictalCalls() : m_rec(new CPictalRecorder), m_pictal(m_rec) { m_rec->Release(); }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const TPictalCall& c : m_rec->Calls()) out.push_back(c.ToString());
        return out;
    }
    CPictalRecorder* m_rec;
    CPictal m_pictal;
};

TEST_F(PictalCalls, MembersForwardByDispatchIdInParameterOrder)
{
    m_pictal.SetView(2.5, 1, 2, 3, 4);
    double s, xb, yb, xo, yo;
    m_pictal.GetView(s, xb, yb, xo, yo);
    EXPECT_EQ(s, 2.5);
    EXPECT_EQ(yo, 4.0);
    m_pictal.SetAutoFit(true);
    EXPECT_TRUE(m_pictal.GetAutoFit());
    m_pictal.SetMouseEnabled(true);
    m_rec->ClearCalls();

    m_pictal.xLine(0, 1, 2, 3, 255, 2, 1, 1);
    m_pictal.xArc(0, 0, 1, 45, -90, 0, 1, 0, 1);
    m_pictal.xRectangle(1, 2, 3, 4, 30, 8, 0, 2, 0, 1);
    m_pictal.xText(1, 2, "桥", 100, 90, 14, 0, 1);
    m_pictal.xTitle(1, 2, "立面", 200, 20, 20, 0, 20, 1);
    m_pictal.xDimension(1, 2, 12, 0, 60, "", 100, 255, 0);
    EXPECT_TRUE(m_pictal.AddLayer("图层1", true));
    EXPECT_TRUE(m_pictal.ActiveLayer("图层1"));
    EXPECT_FALSE(m_pictal.ActiveLayer("0"));
    m_pictal.xUpdate();
    m_pictal.xClean();
    EXPECT_FALSE(m_pictal.ActiveLayer("图层1"));
    const std::vector<std::string> expected = {
        "xLine(0,1,2,3,255,2,1,1)",
        "xArc(0,0,1,45,-90,0,1,0,1)",
        "xRectangle(1,2,3,4,30,8,0,2,0,1)",
        "xText(1,2,\"桥\",100,90,14,0,1)",
        "xTitle(1,2,\"立面\",200,20,20,0,20,1)",
        "xDimension(1,2,12,0,60,\"\",100,255,0)",
        "AddLayer(\"图层1\",1)",
        "ActiveLayer(\"图层1\")",
        "ActiveLayer(\"0\")",
        "xUpdate()",
        "xClean()",
        "ActiveLayer(\"图层1\")",
    };
    EXPECT_EQ(Texts(), expected);
}

TEST_F(PictalCalls, ViewAndSizes)
{
    m_pictal.SetView(2, 3, 4, 5, 6);
    std::vector<std::string> expected = {"Scale=(2)", "Xbase=(3)", "Ybase=(4)", "Xoffset=(5)", "Yoffset=(6)"};
    EXPECT_EQ(Texts(), expected);
    int s1, s2, s4, s5, s6;
    double s3;
    m_pictal.GetScaledSizes(s1, s2, s3, s4, s5, s6, 100);
    EXPECT_EQ(s1, 100);
    EXPECT_EQ(s2, 100);
    EXPECT_DOUBLE_EQ(s3, 10.0);
    EXPECT_EQ(s4, 20);
    EXPECT_EQ(s5, 20);
    EXPECT_EQ(s6, 20);
    m_pictal.GetScaledSizes(s1, s2, s3, s4, s5, s6, 1);
    EXPECT_EQ(s1, 1);
    EXPECT_EQ(s4, 0);  // 0.2 truncated
}

TEST_F(PictalCalls, PlainHelpers)
{
    CPictal* c = &m_pictal;
    DrawTitle(c, 0, 0, "平面", 200, 20, 20, 3, 0xFF, 1);   // the helper takes the width first
    DrawDimension(c, 1, 0, 0, 1.2, 100, 0, 90);           // no text: the control writes the length
    double x = 1, y = 1;
    DrawLineBy(c, x, y, 2, 3, false, 0, 1, 0, 1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    DrawLineBy(c, x, y, 2, 3, true, 0, 1, 0, 1);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    const double pts[6] = {0, 0, 1, 0, 1, 1};
    DrawPolyline(c, pts, 6, 1, 0, 1, 0, 1);
    std::vector<std::string> expected = {
        "xTitle(0,0,\"平面\",200,20,20,255,3,1)",
        "xDimension(0,0,1.2,0,90,\"\",100,255,1)",
        "xLine(1,1,3,4,0,1,0,1)",
        "xLine(1,1,3,4,0,1,0,1)",
        "xPolyline(&,6,1,0,1,0,1)",
    };
    EXPECT_EQ(Texts(), expected);
    EXPECT_EQ(m_rec->Calls().back().points, std::vector<double>(pts, pts + 6));
    EXPECT_EQ(DrawingLayerName(2), "图层2");

    // No control: nothing happens, nothing breaks.
    double px = 0, py = 0;
    DrawLineBy(nullptr, px, py, 1, 1, true, 0, 1, 0, 1);
    DrawPileShaft(nullptr, true, 10, 0, 0, false, 1, 0, 2, 0);
    EXPECT_FALSE(AddDrawingLayer(nullptr, "x", true));
    CPictal empty;
    empty.xLine(0, 0, 1, 1, 0, 1, 0, 1);
    EXPECT_EQ(empty.GetScale(), 0.0);
}

// Follows the pen through the recorded lines of a stroke chain.
void ExpectChain(const std::vector<TPictalCall>& lines, double x0, double y0, double x1, double y1)
{
    ASSERT_FALSE(lines.empty());
    EXPECT_NEAR(lines.front().args[0].ToDouble(), x0, 1e-12);
    EXPECT_NEAR(lines.front().args[1].ToDouble(), y0, 1e-12);
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_NEAR(lines[i].args[0].ToDouble(), lines[i - 1].args[2].ToDouble(), 1e-12);
        EXPECT_NEAR(lines[i].args[1].ToDouble(), lines[i - 1].args[3].ToDouble(), 1e-12);
    }
    EXPECT_NEAR(lines.back().args[2].ToDouble(), x1, 1e-12);
    EXPECT_NEAR(lines.back().args[3].ToDouble(), y1, 1e-12);
}

TEST_F(PictalCalls, ADimensionTextReadsFromBelowOrFromTheRight)
{
    // A dimension of 10 from (0, 0) with text height 2: the control puts it 0.1 to 1.6 text heights
    // to the left of its direction. One whose text would read upside down or from the left comes
    // from its other end, turned by half a circle, in the same band.
    struct Case {
        double angle, ext;
        const char* expected;
    };
    const Case cases[] = {
        {0, 90, "xDimension(0,0,10,0,90,\"\",2,255,1)"},
        {90, 90, "xDimension(0,0,10,90,90,\"\",2,255,1)"},
        {180, 90, "xDimension(-10,-3.4,10,0,90,\"\",2,255,1)"},
        {-90, 90, "xDimension(3.4,-10,10,90,90,\"\",2,255,1)"},
        {270, 60, "xDimension(3.4,-10,10,90,120,\"\",2,255,1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        m_rec->ClearCalls();
        DrawDimension(&m_pictal, 1, 0, 0, 10, 2, c.angle, c.ext, "", 255);
        ASSERT_EQ(m_rec->Calls().size(), 1u);
        EXPECT_EQ(m_rec->Calls()[0].ToString(), c.expected);
    }
}

TEST_F(PictalCalls, RailingProfileClosesOnTheDeck)
{
    DrawRailingProfile(&m_pictal, 10, 5, 1.0, 0.5, true);
    auto lines = m_rec->CallsOf(DISPID_PICTAL_XLINE);
    ASSERT_EQ(lines.size(), 6u);
    ExpectChain(lines, 10, 5, 10.5, 5);
    EXPECT_EQ(lines[0].args[4].ToInt(), 0xFF0000);
    m_rec->ClearCalls();
    DrawRailingProfile(&m_pictal, 10, 5, 1.0, 0.5, false);
    ExpectChain(m_rec->CallsOf(DISPID_PICTAL_XLINE), 10, 5, 9.5, 5);
}

TEST_F(PictalCalls, CylinderShading)
{
    struct Case {
        int side;
        std::vector<double> bottomXs;
    } cases[] = {
        {0, {-0.95 * 0.6, -0.81 * 0.6, -0.59 * 0.6, 0.59 * 0.6, 0.81 * 0.6, 0.95 * 0.6}},
        {-1, {-0.95 * 0.6, -0.81 * 0.6, -0.59 * 0.6}},
        {1, {0.59 * 0.6, 0.81 * 0.6, 0.95 * 0.6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        m_rec->ClearCalls();
        DrawCylinderShading(&m_pictal, 0, 0, 5, 1.2, 1.2, 0, 0, 99, c.side);
        auto lines = m_rec->CallsOf(DISPID_PICTAL_XLINE);
        ASSERT_EQ(lines.size(), c.bottomXs.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_NEAR(lines[i].args[0].ToDouble(), c.bottomXs[i], 1e-12);
            EXPECT_NEAR(lines[i].args[2].ToDouble(), c.bottomXs[i], 1e-12);  // a round column: vertical lines
            EXPECT_EQ(lines[i].args[3].ToDouble(), 5.0);
            EXPECT_EQ(lines[i].args[4].ToInt(), 0x7F7F7F);
        }
    }
    // A rounded rectangle narrowing upwards: the flat part shifts the lines out.
    m_rec->ClearCalls();
    DrawCylinderShading(&m_pictal, 0, 0, 5, 2.0, 1.0, 0.5, 0.25, 0, 1);
    auto lines = m_rec->CallsOf(DISPID_PICTAL_XLINE);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0].args[0].ToDouble(), 0.5 + 0.59 * 0.5, 1e-12);
    EXPECT_NEAR(lines[0].args[2].ToDouble(), 0.25 + 0.59 * 0.25, 1e-12);
}

TEST_F(PictalCalls, PileShaft)
{
    DrawPileShaft(&m_pictal, false, 50, 0, 0, true, 2.0, 0xFF, 3, 1);
    auto dims = m_rec->CallsOf(DISPID_PICTAL_XDIMENSION);
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0].ToString(), "xDimension(-1,-3,2,0,90,\"\",50,255,0)");  // hidden
    auto lines = m_rec->CallsOf(DISPID_PICTAL_XLINE);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(m_rec->CallsOf(DISPID_PICTAL_XARC).empty());
    // Down 3.75R, a gap, down 1.75R, across, up 1.75R, a gap, up 3.75R.
    EXPECT_EQ(lines[0].ToString(), "xLine(-1,0,-1,-3.75,255,3,1,1)");
    EXPECT_EQ(lines[1].ToString(), "xLine(-1,-4.25,-1,-6,255,3,1,1)");
    EXPECT_EQ(lines[2].ToString(), "xLine(-1,-6,1,-6,255,3,1,1)");
    EXPECT_EQ(lines[3].ToString(), "xLine(1,-6,1,-4.25,255,3,1,1)");
    EXPECT_EQ(lines[4].ToString(), "xLine(1,-3.75,1,0,255,3,1,1)");

    m_rec->ClearCalls();
    DrawPileShaft(&m_pictal, true, 50, 0, 0, false, 2.0, 0xFF, 3, 1);
    auto arcs = m_rec->CallsOf(DISPID_PICTAL_XARC);
    ASSERT_EQ(arcs.size(), 6u);
    EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_XDIMENSION)[0].args[8].ToInt(), 1);
    for (const TPictalCall& a : arcs) {
        EXPECT_NEAR(a.args[2].ToDouble(), std::sqrt(0.5), 1e-15);
        EXPECT_EQ(a.args[4].ToDouble(), 90.0);
        EXPECT_EQ(a.args[6].ToInt(), 2);  // one less than the outline
    }
    EXPECT_EQ(arcs[2].ToString(), "xArc(0.5,-4.25,0.707107,45,90,255,2,1,1)");
}

TEST_F(PictalCalls, Vehicle)
{
    DrawVehicle(&m_pictal, 0, 0, true, 3.0, 2.5, 1.0, 1.8, true);
    EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_XRECTANGLE)[0].ToString(), "xRectangle(0,1,2,2.5,0,0,0,2,0,1)");
    auto wheels = m_rec->CallsOf(DISPID_PICTAL_XPOLYLINE);
    ASSERT_EQ(wheels.size(), 2u);
    // A wheel 3t = 0.3 wide and 1 high on y = 0, centred on the left wheel x = 0.35.
    const std::vector<double> left = {0.3, 0, 0.4, 0, 0.5, 0.1, 0.5, 0.9, 0.4, 1, 0.3, 1, 0.2, 0.9, 0.2, 0.1};
    ASSERT_EQ(wheels[0].points.size(), 16u);
    for (size_t i = 0; i < 16; ++i) EXPECT_NEAR(wheels[0].points[i], left[i], 1e-12) << i;
    EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_XLINE).size(), 5u);  // three body lines, two dotted

    m_rec->ClearCalls();
    DrawVehicle(&m_pictal, 0, 0, false, 3.0, 2.5, 1.0, 1.8, true);
    EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_XPOLYLINE).size(), 4u);
    EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_XCIRCLE).size(), 6u);
    EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_XLINE).size(), 2u);
}

// The check the drawings' tests make: a text (here "(1,2)", 5 half-width characters of height 10,
// so 25 by 10 from its anchor) clashes with what crosses its rectangle or lies over it, not with
// what only stands near it or around it.
TEST_F(PictalCalls, TextClashesAreFoundFromTheRecordedCalls)
{
    struct TCase {
        const char* name;
        void (*draw)(CPictal&);
        bool clash;
    };
    const TCase cases[] = {
        {"a line across", [](CPictal& p) { p.xLine(10, -20, 10, 20, 0, 1, 0, 1); }, true},
        {"a line beside", [](CPictal& p) { p.xLine(30, -20, 30, 20, 0, 1, 0, 1); }, false},
        {"a circle's line across", [](CPictal& p) { p.xCircle(0, 0, 12, 0, 1, 0, 1); }, true},
        {"a small circle over it", [](CPictal& p) { p.xCircle(12, 5, 3, 0, 1, 0, 1); }, true},
        {"a circle around", [](CPictal& p) { p.xCircle(12, 5, 40, 0, 1, 0, 1); }, false},
        {"a circle beside", [](CPictal& p) { p.xCircle(12, 30, 15, 0, 1, 0, 1); }, false},
        {"a rectangle's edge", [](CPictal& p) { p.xRectangle(0, 0, 20, 20, 0, 8, 0, 1, 0, 1); }, true},
        {"a rectangle around", [](CPictal& p) { p.xRectangle(12, 5, 40, 60, 0, 8, 0, 1, 0, 1); }, false},
        {"a polyline", [](CPictal& p) {
             const double pts[] = {-5, 5, 5, 5, 5, 30};
             p.xPolyline(pts, 6, 0, 0, 1, 0, 1);
         }, true},
        {"another text over it", [](CPictal& p) { p.xText(20, 12, "(3,4)", 10, 0, 0, 0, 1); }, true},
        {"another text beside it", [](CPictal& p) { p.xText(26, 10, "(3,4)", 10, 0, 0, 0, 1); }, false},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        m_rec->ClearCalls();
        m_pictal.xText(0, 10, "(1,2)", 10, 0, 0, 0, 1);  // top left at (0, 10): 0 .. 25 by 0 .. 10
        k.draw(m_pictal);
        EXPECT_EQ(FindTextClashes(m_rec->Calls()).size(), k.clash ? 1u : 0u);
    }
}

// Labels find their places clear of one another and of the outlines, at the wanted height where
// they can; one with no free place at the least readable height is left out, or written smaller
// where a least height is given.
TEST(LabelPlacement, PlacesAtTheWantedHeightOrLeavesALabelOut)
{
    CSketchOutlines outlines;
    outlines.AddDisc(0, 0, 10);
    std::vector<TLabelRequest> requests = {{"(0,0)", {-10, -10, 10, 10}, 1}};
    TLabelPlacement p = PlaceLabels(requests, outlines, {}, 8, 4);
    ASSERT_EQ(p.Shown(), 1);
    EXPECT_EQ(p.height, 8);
    EXPECT_FALSE(outlines.Hits(p.labels[0].box));
    EXPECT_GE(p.labels[0].box.bottom, 10);  // above the pile
    // A frame just round the pile and a second label on the same pile: the heights go down to the
    // least one, and what still finds no place is left out.
    requests.push_back(requests[0]);
    p = PlaceLabels(requests, outlines, {-30, -30, 30, 30}, 8, 4);
    EXPECT_EQ(p.Shown(), 2);
    EXPECT_FALSE(p.labels[0].box.Overlaps(p.labels[1].box));
    p = PlaceLabels(requests, outlines, {-12, -12, 20, 18}, 8, 4);
    EXPECT_EQ(p.Shown(), 1);
    EXPECT_FALSE(p.labels[1].shown);
    EXPECT_GE(p.height, 4);
    // Given a least height, that label is written smaller where it finds a place, not left out.
    p = PlaceLabels(requests, outlines, {-12, -12, 20, 18}, 8, 4, 1);
    ASSERT_EQ(p.Shown(), 2);
    EXPECT_EQ(p.labels[0].height, p.height);
    EXPECT_LT(p.labels[1].height, p.height);
    EXPECT_GE(p.labels[1].height, 1);
    EXPECT_FALSE(p.labels[0].box.Overlaps(p.labels[1].box));
    EXPECT_FALSE(outlines.Hits(p.labels[1].box));
}

}  // namespace
