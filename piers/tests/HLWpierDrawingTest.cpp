// The hollow pier's drawings, recorded through a stand-in drawing control.
#include <gtest/gtest.h>

#include <cstdio>

#include "model/codes/CodeContent.h"
#include "piers/HLWpier.h"
#include "piers/tests/PierTestSupport.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

namespace {

class HLWpierDrawingTest : public ::testing::Test {
protected:
    HLWpierDrawingTest() : m_rec(new CPictalRecorder), m_pictal(m_rec) { m_rec->Release(); }
    void SetUp() override { piertest::PrepareCodes(); }
    std::vector<std::string> Calls(const char* member) const
    {
        std::vector<std::string> out;
        for (const TPictalCall& c : m_rec->Calls())
            if (std::string(CPictalRecorder::MemberName(c.id)) == member)
                out.push_back(c.ToString());
        return out;
    }
    size_t Count(const char* member) const { return Calls(member).size(); }
    // Calls of a member whose text contains the part.
    size_t CountWith(const char* member, const std::string& part) const
    {
        size_t n = 0;
        for (const std::string& c : Calls(member))
            if (c.find(part) != std::string::npos)
                ++n;
        return n;
    }
    // Dimensions drawn visible (the visibility is the last argument).
    size_t VisibleDimensions() const
    {
        size_t n = 0;
        for (const std::string& c : Calls("xDimension"))
            if (c.size() > 3 && c.compare(c.size() - 3, 3, ",1)") == 0)
                ++n;
        return n;
    }
    // Void lines: magenta, dashed, width 2, above the body's underside yb and not above its top.
    size_t VoidLines(double yb, double top) const
    {
        size_t n = 0;
        for (const std::string& c : Calls("xLine")) {
            double x1, y1, x2, y2;
            int colour, width, type;
            if (std::sscanf(c.c_str(), "xLine(%lf,%lf,%lf,%lf,%d,%d,%d", &x1, &y1, &x2, &y2, &colour, &width, &type) == 7 &&
                colour == 0xFF00FF && width == 2 && type == 1 && y1 > yb && y2 > yb && y1 <= top && y2 <= top)
                ++n;
        }
        return n;
    }
    bool Has(const std::string& call) const
    {
        for (const TPictalCall& c : m_rec->Calls())
            if (c.ToString() == call)
                return true;
        return false;
    }
    CPictalRecorder* m_rec;
    CPictal m_pictal;
};

const char* const kVoid = ",16711935,2,1,1)";  // magenta, width 2, dashed

TEST_F(HLWpierDrawingTest, ThreeViewsWithTitlesAndExtents)
{
    CHLWpier pier;
    const double W = pier.GetWidthAcross() * 100, L = pier.GetLengthAlong() * 100;
    const double Hd = pier.GetDrawingHeight() * 100;
    char outline[160];
    for (int view : {1, 2}) {
        m_rec->ClearCalls();
        pier.DrawViews(&m_pictal, true, view);
        EXPECT_TRUE(Has("AddLayer(\"图层" + std::to_string(view) + "\",1)")) << view;
        ASSERT_EQ(Count("xTitle"), 1u) << view;
        EXPECT_NE(Calls("xTitle")[0].find(view == 1 ? "\"立面图\"" : "\"平面图\""), std::string::npos);
        ASSERT_EQ(Count("xRectangle"), 1u) << view;
        if (view == 1)
            std::snprintf(outline, sizeof outline, "xRectangle(%g,100,%g,%g,0,0,0,2,0,1)", -400 - W, Hd, W);
        else
            std::snprintf(outline, sizeof outline, "xRectangle(%g,%g,%g,%g,0,0,0,2,0,1)", -(W + 400), -(L + 200), L, W);
        EXPECT_TRUE(Has(outline)) << outline;
        EXPECT_EQ(Count("xLine"), 0u) << view;
        EXPECT_EQ(Count("xUpdate"), 1u) << view;
    }
    m_rec->ClearCalls();
    pier.DrawViews(&m_pictal, true, 0);
    EXPECT_EQ(Count("xTitle"), 3u);
    EXPECT_EQ(CountWith("xTitle", "\"侧面图\""), 1u);
    const double yb = Hd + 100 - (Hd - 3 * 180) + 300;
    EXPECT_EQ(VoidLines(yb, yb + 4000), 8u);
    EXPECT_GT(VisibleDimensions(), 0u);

    // Without the dimension flag no dimension is visible, whatever the inner flag says.
    m_rec->ClearCalls();
    pier.DrawSide(&m_pictal, 0, 0, false, true, 100, false, false);
    EXPECT_GT(Count("xDimension"), 0u);
    EXPECT_EQ(VisibleDimensions(), 0u);
}

TEST_F(HLWpierDrawingTest, SideViewOverATableOfBodies)
{
    struct Case {
        const char* name;
        void (*change)(CHLWpier&);
        size_t voidLines;
    };
    const Case cases[] = {
        {"all segments", [](CHLWpier&) {}, 8},
        {"no top solid", [](CHLWpier& p) { p.m_Body.m_dTopSolid = 0; }, 7},
        {"no top taper", [](CHLWpier& p) { p.m_Body.m_dTopTaper = 0; }, 6},
        {"slab", [](CHLWpier& p) { p.m_Body.m_dWallAcross = 4.0; }, 0},
        {"no cap", [](CHLWpier& p) { p.m_Body.SetConnection(HOLLOW_TOP_NOTHING); }, 8},
        {"footing",
            [](CHLWpier& p) {
                p.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
                p.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
            },
            8},
    };
    for (const Case& c : cases) {
        CHLWpier pier;
        c.change(pier);
        m_rec->ClearCalls();
        const double s = 100, x = 500, y = 6000;
        pier.DrawSide(&m_pictal, x, y, true, true, s, false, false);
        const bool footing = pier.m_Foundation.IsFooting();
        const double d = footing ? 0.0 : pier.m_PileGroup.m_dSize;
        const double hf = pier.m_Foundation.m_dSize[0];
        const double y0 = y - (pier.GetDrawingHeight() - 3 * d) * s;
        const double yb = y0 + hf * s;
        const THollowPierBody& b = pier.m_Body;
        EXPECT_EQ(VoidLines(yb, yb + b.m_dHeight * s), c.voidLines) << c.name;
        char call[200];
        // The body stands on the foundation block.
        std::snprintf(call, sizeof call, "xRectangle(%g,%g,%g,%g,0,4,0,2,0,1)", x, yb, b.m_dHeight * s,
            b.m_dThickness * s);
        EXPECT_TRUE(Has(call)) << c.name << ": " << call;
        // The ground line from the foundation top.
        EXPECT_DOUBLE_EQ(pier.m_dGround[2], y0 + hf * s) << c.name;
        // The pile dimension (text: the full pile length) only over piles.
        EXPECT_EQ(CountWith("xDimension", "\"7000\""), footing ? 0u : 1u) << c.name;
        // The top level: the body's top, plus the cap's height with a cap.
        const double yt = yb + (b.m_dHeight + (b.HasCap() ? pier.m_PierCap.m_dSize[0] : 0.0)) * s;
        std::snprintf(call, sizeof call, "xLine(%g,%g,%g,%g,32768,1,3,1)", x, yt - 0.5 * s, x, yt + 0.5 * s);
        EXPECT_TRUE(Has(call)) << c.name << ": " << call;
        // One row of bearings on the cap (its width along), or on the body without a cap.
        const double seat = b.HasCap() ? pier.m_PierCap.m_dSize[2] : b.m_dThickness;
        std::snprintf(call, sizeof call, "xRectangle(%g,%g,%g,%g,0,4,0,2,0,1)", x, yt,
            pier.m_Bearings.m_Row[0].totalHeight * s, std::min(0.7 * seat, 0.6) * s);
        EXPECT_TRUE(Has(call)) << c.name << ": " << call;
    }

    // Without a top taper the top solid's line uses the middle wall and no tapered line is drawn.
    CHLWpier pier;
    pier.m_Body.m_dTopTaper = 0;
    m_rec->ClearCalls();
    pier.DrawSide(&m_pictal, 0, 0, true, true, 100, false, false);
    const double yb = -(pier.GetDrawingHeight() - 3 * 1.8) * 100 + 300;
    char line[200];
    const double half = (2.5 / 2 - 0.5) * 100;
    std::snprintf(line, sizeof line, "xLine(%g,%g,%g,%g%s", -half, yb + 39 * 100, half, yb + 39 * 100, kVoid);
    EXPECT_TRUE(Has(line)) << line;
}

TEST_F(HLWpierDrawingTest, BearingRowsAndAShortLoadArray)
{
    CHLWpier pier;
    pier.m_Superstructure.m_nTwoRows = 1;
    pier.m_Superstructure.m_Reactions[12] = 0.5;
    pier.m_Superstructure.m_Reactions[25] = 0.4;
    pier.DrawSide(&m_pictal, 0, 0, true, true, 100, false, false);
    const size_t twoRows = Count("xRectangle");
    EXPECT_EQ(CountWith("xLine", ",32768,1,3,1)"), 3u);  // the axis and one line per row

    // A load array too short for a second row: drawn as one row, never read past its end.
    CHLWpier shortLoads;
    shortLoads.m_Superstructure.m_nTwoRows = 1;
    shortLoads.m_Superstructure.m_Reactions.resize(13);
    m_rec->ClearCalls();
    shortLoads.DrawSide(&m_pictal, 0, 0, true, true, 100, false, false);
    EXPECT_EQ(Count("xRectangle") + 1, twoRows);
    EXPECT_EQ(CountWith("xLine", ",32768,1,3,1)"), 1u);
}

}  // namespace
