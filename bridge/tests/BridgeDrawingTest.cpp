// The whole bridge's preview pages and elevation, recorded through a stand-in drawing control, and
// the extents they are laid out by.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bridge/BridgeSupports.h"
#include "bridge/ENTbridge.h"
#include "piers/PLLpier.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/SupportTestSupport.h"

namespace {

class BridgeDrawingTest : public ::testing::Test {
protected:
    BridgeDrawingTest() : m_rec(new CPictalRecorder), m_pictal(m_rec) { m_rec->Release(); }
    void SetUp() override { supporttest::PrepareCodes(); }

    std::vector<TPictalCall> CallsOf(const char* member) const
    {
        std::vector<TPictalCall> out;
        for (const TPictalCall& c : m_rec->Calls())
            if (std::string(CPictalRecorder::MemberName(c.id)) == member)
                out.push_back(c);
        return out;
    }
    bool Has(const std::string& call) const
    {
        for (const TPictalCall& c : m_rec->Calls())
            if (c.ToString() == call)
                return true;
        return false;
    }
    // The deck's top and bottom in the preview page (drawing units).
    void DeckLevels(const CENTbridge& bridge, double& top, double& bottom) const
    {
        const int n = bridge.GetAPCount();
        const double hb = std::max(bridge.AP(0).GetBackWallHeight(), bridge.AP(n - 1).GetBackWallHeight());
        top = bridge.GetOverallHeight() * 100 + 100;
        bottom = top - hb * 100;
    }
    // The vertical line that closes the deck band at x (a joint's side).
    std::string JointLine(double x, double top, double bottom) const
    {
        char line[160];
        std::snprintf(line, sizeof line, "xLine(%g,%g,%g,%g,0,2,0,1)", x, bottom, x, top);
        return line;
    }

    // The unit dimensions above the deck (the supports draw dimensions of their own).
    std::vector<TPictalCall> UnitDimensions(const CENTbridge& bridge) const
    {
        double top = 0, bottom = 0;
        DeckLevels(bridge, top, bottom);
        std::vector<TPictalCall> out;
        for (const TPictalCall& c : CallsOf("xDimension"))
            if (c.args[1].ToDouble() == top + 2 * 10.0 + 1.5 * 100)
                out.push_back(c);
        return out;
    }

    CPictalRecorder* m_rec;
    CPictal m_pictal;
};

// The default bridge: two units, one dimension each, joints at both ends and on both sides of the
// transition pier at 75 m.
TEST_F(BridgeDrawingTest, TheDefaultElevationHasTwoUnitDimensionsAndItsJoints)
{
    CENTbridge bridge;
    bridge.DrawBridge(&m_pictal, 0, true);

    const std::vector<TPictalCall> dims = UnitDimensions(bridge);
    ASSERT_EQ(dims.size(), 2u);
    EXPECT_EQ(dims[0].args[5].ToString(), "2500+2500+2500");
    EXPECT_DOUBLE_EQ(dims[0].args[2].ToDouble(), 7500);
    EXPECT_DOUBLE_EQ(dims[0].args[0].ToDouble(), 0);
    EXPECT_EQ(dims[1].args[5].ToString(), "3000+3000+3000");
    EXPECT_DOUBLE_EQ(dims[1].args[2].ToDouble(), 9000);
    EXPECT_DOUBLE_EQ(dims[1].args[0].ToDouble(), 7500);

    double top = 0, bottom = 0;
    DeckLevels(bridge, top, bottom);
    for (double x : {5.0, 7495.0, 7505.0, 16495.0})
        EXPECT_TRUE(Has(JointLine(x, top, bottom))) << x;
    // The band runs on over the piers of a unit: no joint there.
    for (double x : {2500.0, 5000.0, 10500.0})
        EXPECT_FALSE(Has(JointLine(x, top, bottom))) << x;
    EXPECT_TRUE(Has(JointLine(5, top, bottom)));

    const std::vector<TPictalCall> titles = CallsOf("xTitle");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].args[2].ToString(), "立面图");
    EXPECT_DOUBLE_EQ(titles[0].args[0].ToDouble(), 16500 * 0.5);
    // The supports' names; each pier's piles add their size once (in centimetres, as 1.6 m reads at
    // scale 100).
    std::vector<std::string> labels, sizes;
    for (const TPictalCall& c : CallsOf("xText"))
        (c.args[2].ToString().back() == '#' ? labels : sizes).push_back(c.args[2].ToString());
    EXPECT_EQ(labels, (std::vector<std::string>{"0#", "1#", "2#", "3#", "4#", "5#", "6#"}));
    EXPECT_EQ(sizes, std::vector<std::string>(5, "160"));
    EXPECT_TRUE(Has("AddLayer(\"图层0\",1)"));
    EXPECT_EQ(CPictalRecorder::MemberName(m_rec->Calls().back().id), std::string("xUpdate"));
}

// Two transition piers side by side: the span between them is a piece of its own with a joint on
// each side.
TEST_F(BridgeDrawingTest, AdjacentTransitionPiersKeepAJointOnEachSide)
{
    CENTbridge bridge;
    bridge.AP(4).SetTransitionPier(true);  // transition piers at 75 m and 105 m
    bridge.DrawBridge(&m_pictal, 1, false);
    double top = 0, bottom = 0;
    DeckLevels(bridge, top, bottom);
    char piece[160];
    std::snprintf(piece, sizeof piece, "xRectangle(%g,%g,%g,%g,0,0,0,2,0,1)", 7505.0, bottom, top - bottom, 2990.0);
    EXPECT_TRUE(Has(piece)) << piece;
    EXPECT_TRUE(Has(JointLine(10505, top, bottom)));
    const std::vector<TPictalCall> dims = UnitDimensions(bridge);
    ASSERT_EQ(dims.size(), 3u);
    EXPECT_EQ(dims[1].args[5].ToString(), "3000");
    EXPECT_EQ(dims[2].args[5].ToString(), "3000+3000");
}

TEST_F(BridgeDrawingTest, PageTwoHoldsItsLayerOnlyAndLaterPagesShowOneSupport)
{
    CENTbridge bridge;
    bridge.DrawBridge(&m_pictal, 2, true);
    for (const TPictalCall& c : m_rec->Calls()) {
        const std::string name = CPictalRecorder::MemberName(c.id);
        EXPECT_TRUE(name == "xClean" || name == "AddLayer" || name == "ActiveLayer" || name == "xUpdate") << name;
    }
    EXPECT_TRUE(Has("AddLayer(\"图层2\",1)"));

    m_rec->ClearCalls();
    bridge.DrawBridge(&m_pictal, 4, true);  // support 1, a column pier
    EXPECT_TRUE(CallsOf("xDimension").size() > 0);
    EXPECT_EQ(CallsOf("xTitle").size(), 1u);

    m_rec->ClearCalls();
    bridge.DrawBridge(&m_pictal, 3 + bridge.GetAPCount(), true);  // no such support
    EXPECT_EQ(CallsOf("xLine").size(), 0u);
}

TEST_F(BridgeDrawingTest, TheTotalLengthCountsASpanGoingBackAsZero)
{
    CENTbridge bridge;
    EXPECT_DOUBLE_EQ(bridge.GetTotalLength(), 165);
    bridge.AP(2).m_dStation = 20;  // 0, 25, 20, 75, ...: the span 25 -> 20 counts 0
    EXPECT_DOUBLE_EQ(bridge.GetTotalLength(), 25 + 0 + 55 + 30 + 30 + 30);
    bridge.ClearAPs();
    EXPECT_DOUBLE_EQ(bridge.GetTotalLength(), 0);
    EXPECT_DOUBLE_EQ(bridge.GetOverallHeight(), 0);
}

// A pier only raises the overall height when it is higher than the running value, which already
// holds the back wall of an earlier, higher pier.
TEST_F(BridgeDrawingTest, TheOverallHeightCountsAPierOnlyAboveTheRunningValue)
{
    CENTbridge bridge;
    const double hb = std::max(bridge.AP(0).GetBackWallHeight(), bridge.AP(6).GetBackWallHeight());
    ASSERT_GT(hb, 0.0);
    auto& p1 = dynamic_cast<CPLLpier&>(bridge.AP(1));
    auto& p2 = dynamic_cast<CPLLpier&>(bridge.AP(2));
    for (int i = 3; i <= 5; ++i)
        dynamic_cast<CPLLpier&>(bridge.AP(i)).m_ColumnBody.m_dHeight = 1.0;
    p1.m_ColumnBody.m_dHeight = 12.0;
    p2.m_ColumnBody.m_dHeight = 12.0 + hb / 2;  // higher than pier 1, lower than pier 1 with the back wall
    const double h1 = p1.GetDrawingHeight(0);
    const double h2 = p2.GetDrawingHeight(0);
    ASSERT_GT(h2, h1);
    ASSERT_LT(h2, h1 + hb);
    ASSERT_LT(bridge.AP(0).GetDrawingHeight(0), h1);
    EXPECT_DOUBLE_EQ(bridge.GetOverallHeight(), h1 + hb);

    p2.m_ColumnBody.m_dHeight = 12.0 + 2 * hb;
    EXPECT_DOUBLE_EQ(bridge.GetOverallHeight(), p2.GetDrawingHeight(0) + hb);
}

// The supports' names and the title grow with a long bridge (a fiftieth of its length) and never
// shrink below their usual height; where two supports stand close the names keep to the room
// between them.
TEST_F(BridgeDrawingTest, TheNamesGrowWithTheBridgeAndKeepToTheRoomBetweenCloseSupports)
{
    struct TCase {
        const char* what;
        std::vector<double> spans;  // m
        double height;              // of the title and the names, drawing units
    };
    const TCase cases[] = {
        {"short", {16, 16}, 200},
        {"long", std::vector<double>(6, 100.0), 600 * 100 / 50},
        {"long with a close pair", {100, 100, 100, 8, 100, 100}, 800 / (0.5 * 2 + 0.25)},
        {"close beyond the usual height", {100, 100, 100, 1, 100, 100}, 200},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.what);
        CENTbridge bridge;
        while (bridge.GetAPCount() > static_cast<int>(k.spans.size()) + 1)
            bridge.RemoveAP(1);
        for (size_t i = 0; i < k.spans.size(); ++i)
            bridge.AP(static_cast<int>(i) + 1).m_dStation = bridge.AP(static_cast<int>(i)).m_dStation + k.spans[i];
        m_rec->ClearCalls();
        bridge.DrawBridge(&m_pictal, 1, true);
        const std::vector<TPictalCall> titles = CallsOf("xTitle");
        ASSERT_EQ(titles.size(), 1u);
        EXPECT_EQ(titles[0].args[3].ToInt(), static_cast<int>(k.height));
        std::vector<TPictalCall> names;
        for (const TPictalCall& c : CallsOf("xText"))
            if (c.args[2].ToString().back() == '#')
                names.push_back(c);
        ASSERT_EQ(names.size(), k.spans.size() + 1);
        for (const TPictalCall& c : names)
            EXPECT_EQ(c.args[3].ToInt(), static_cast<int>(k.height)) << c.ToString();
        if (k.height > 200)
            EXPECT_EQ(FindTextClashes(names), std::vector<std::string>());
    }
}

}  // namespace
