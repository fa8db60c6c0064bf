#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "drawctl/PictalAbi.h"
#include "model/codes/CodeContent.h"
#include "model/records/PileGroup.h"
#include "model/util/Text.h"
#include "model/ValueRecord.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "model/tests/DataTestSupport.h"
#include "testsupport/TestSupport.h"

namespace {

using datatest::Bytes;
using datatest::Load;
using datatest::Store;

TEST(PileGroupLayout, GeneratedPositions)
{
    struct Case {
        const char* name;
        int arrangement;
        double nx, ny, sx, sy, angle;
        int storedArrangement;
        std::vector<std::pair<double, double>> positions;
    };
    const double t30 = 2 * std::tan(30.0 * M_PI / 180);
    const Case cases[] = {
        {"regular 3 x 2", 0, 3, 2, 3.25, 4, 90, 0, {{-3.25, -2}, {0, -2}, {3.25, -2}, {-3.25, 2}, {0, 2}, {3.25, 2}}},
        {"inner quincunx", 1, 3, 3, 2, 2, 90, 1,
            {{-2, -2}, {0, -2}, {2, -2}, {-1, 0}, {1, 0}, {-2, 2}, {0, 2}, {2, 2}}},
        {"outer quincunx", 2, 2, 3, 2, 2, 90, 2,
            {{-1, -2}, {1, -2}, {-2, 0}, {0, 0}, {2, 0}, {-1, 2}, {1, 2}}},
        {"inner quincunx of even rows", 1, 2, 2, 2, 2, 90, 0, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}},
        {"inner quincunx of one column", 1, 1, 3, 2, 2, 90, 0, {{0, -2}, {0, 0}, {0, 2}}},
        {"layout angle 60", 0, 1, 2, 2, 4, 60, 0, {{-t30, -2}, {t30, 2}}},
        {"no columns", 0, 0, 2, 2, 4, 90, 0, {}},
    };
    for (const Case& c : cases) {
        TPileGroup g;
        g.SetAngle(c.angle);
        g.SetLayout(c.arrangement, c.nx, c.ny, c.sx, c.sy);
        EXPECT_EQ(g.m_nArrangement, c.storedArrangement) << c.name;
        ASSERT_EQ(g.GetCount(), static_cast<int>(c.positions.size())) << c.name;
        EXPECT_EQ(LayoutPileCount(c.arrangement, c.nx, c.ny), double(c.positions.size())) << c.name;
        for (size_t i = 0; i < c.positions.size(); ++i) {
            EXPECT_NEAR(g.GetCoord(static_cast<int>(i)).x, c.positions[i].first, 1e-12) << c.name << " " << i;
            EXPECT_NEAR(g.GetCoord(static_cast<int>(i)).y, c.positions[i].second, 1e-12) << c.name << " " << i;
        }
    }
    // The eccentricity moves every generated pile.
    TPileGroup g;
    g.SetEccentricity(0.5, -1.0);
    g.SetLayout(0, 2, 1, 2, 2);
    EXPECT_EQ(g.GetCoord(0).x, -0.5);
    EXPECT_EQ(g.GetCoord(1).y, -1.0);
}

// A pile stands on a part of the plan when its whole circle (a rectangular pile its whole outline)
// does, its edge on the part's edge included; on a cap parallel to a skewed bridge axis the sides
// lean and a circle keeps its radius from them square to them.
TEST(PileGroupLayout, PilesWithinTheirCap)
{
    const TPlanBox cap{-4.2, 4.2, -2.5, 2.5, 0.0};
    const double lean = 1 / std::tan(60.0 * M_PI / 180);  // a 60-degree skew
    const TPlanBox skewed{-4.2, 4.2, -2.5, 2.5, lean};
    struct Case {
        const char* name;
        CCoord centre;
        int shape;
        double size, size2;
        TPlanBox box;
        bool within;
    } cases[] = {
        {"inside", {0, 0}, 0, 1.2, -1, cap, true},
        {"touching across", {3.6, 0}, 0, 1.2, -1, cap, true},
        {"off across", {3.61, 0}, 0, 1.2, -1, cap, false},
        {"touching along", {0, -1.9}, 0, 1.2, -1, cap, true},
        {"off along", {0, -1.91}, 0, 1.2, -1, cap, false},
        {"wider than the cap", {0, 0}, 0, 6.0, -1, cap, false},
        {"rectangle: its side across", {3.2, 0}, 1, 1.0, 2.0, cap, true},
        {"rectangle: off by its side across", {3.3, 0}, 1, 1.0, 2.0, cap, false},
        {"leaning side, square to it", {4.2 - 0.6 / std::sin(60.0 * M_PI / 180) + 1.0 * lean, 1.0}, 0, 1.2, -1,
            skewed, true},
        {"leaning side, a hair off", {4.2 - 0.6 / std::sin(60.0 * M_PI / 180) + 1.0 * lean + 1e-6, 1.0}, 0, 1.2, -1,
            skewed, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PilesWithin({c.centre}, c.shape, c.size, c.size2, {c.box}), c.within) << c.name;
    // Within one of several parts (a dumbbell's teeth and web), and nowhere when none holds it.
    const std::vector<TPlanBox> dumbbell = {{-4.2, 4.2, -0.75, 0.75, 0}, {-4.2, -2.2, -2.85, 2.85, 0}, {2.2, 4.2, -2.85, 2.85, 0}};
    EXPECT_TRUE(PilesWithin({{-3.2, 2.0}, {3.2, -2.0}, {0, 0}}, 0, 1.2, -1, dumbbell));
    EXPECT_FALSE(PilesWithin({{-3.2, 2.0}, {0, 1.0}}, 0, 1.2, -1, dumbbell));
    EXPECT_TRUE(PilesWithin({{50, 50}}, 0, 1.2, -1, {}));
}

// Piles stand apart by their side in the direction the rule measures: a rectangular pile 1.0 m along
// and 1.4 m across the bridge overlaps its neighbour 1.2 m across, not one 1.2 m along; a round pile
// keeps its diameter in every direction.
TEST(PileGroupLayout, PilesOverlapByTheirSideInEachDirection)
{
    struct Case {
        const char* name;
        int shape;
        double size, size2;
        CCoord other;  // the neighbour of a pile at the origin
        bool overlap;
    } cases[] = {
        {"rectangle, 1.2 across: its 1.4 side across", 1, 1.0, 1.4, {1.2, 0}, true},
        {"rectangle, 1.4 across: touching", 1, 1.0, 1.4, {1.4, 0}, false},
        {"rectangle, 1.2 along: its 1.0 side along", 1, 1.0, 1.4, {0, 1.2}, false},
        {"rectangle, 0.9 along", 1, 1.0, 1.4, {0, 0.9}, true},
        {"rectangle, diagonal clear along", 1, 1.0, 1.4, {1.0, 1.0}, false},
        {"rectangle, diagonal within both sides", 1, 1.0, 1.4, {1.3, 0.9}, true},
        {"rectangle without its second side: square", 1, 1.0, -1, {0.9, 0}, true},
        {"round, 1.2 apart", 0, 1.2, -1, {1.2, 0}, false},
        {"round, diagonal closer than the diameter", 0, 1.2, -1, {0.8, 0.8}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PilesOverlap({{0, 0}, c.other}, c.shape, c.size, c.size2), c.overlap) << c.name;
    EXPECT_EQ(PileSide(1, 1.0, 1.4, true), 1.4);
    EXPECT_EQ(PileSide(1, 1.0, 1.4, false), 1.0);
    EXPECT_EQ(PileSide(0, 1.2, -1, true), 1.2);
}

// A pile stands within an outline (an irregular cap) when the whole of it does: inside the outer
// loop, outside a hole, no edge through it; a notch cutting into the outline between its corners
// is caught though every corner of the pile lies inside.
TEST(PileGroupLayout, PilesWithinAnOutline)
{
    // A T: 6 m wide over its near half (y -2 to 0), 3 m over its far half (0 to 2).
    const TLoop tee = {{3, -2}, {3, 0}, {1.5, 0}, {1.5, 2}, {-1.5, 2}, {-1.5, 0}, {-3, 0}, {-3, -2}};
    // A 6 × 4 rectangle with a notch 0.2 m wide from its far side down to y = -1.
    const TLoop notched = {{3, -2}, {3, 2}, {0.1, 2}, {0.1, -1}, {-0.1, -1}, {-0.1, 2}, {-3, 2}, {-3, -2}};
    const TLoop box = {{3, -2}, {3, 2}, {-3, 2}, {-3, -2}};
    const TLoop hole = {{1, -0.5}, {1, 0.5}, {-1, 0.5}, {-1, -0.5}};
    struct Case {
        const char* name;
        std::vector<TLoop> loops;
        CCoord centre;
        int shape;
        double size, size2;
        bool within;
    } cases[] = {
        {"round in the wide part", {tee}, {2, -1}, 0, 1.2, -1, true},
        {"round touching the wide part's side", {tee}, {2.4, -1}, 0, 1.2, -1, true},
        {"round in the narrow part's corner", {tee}, {2, 1}, 0, 1.2, -1, false},
        {"round in the narrow part", {tee}, {0.9, 1.4}, 0, 1.2, -1, true},
        {"round in the wide part, reaching past the step", {tee}, {1.8, -0.3}, 0, 1.2, -1, false},
        {"rectangle across the step, clear of it", {tee}, {0.8, 0}, 1, 1.0, 1.4, true},
        {"rectangle reaching past the narrow side", {tee}, {1.0, 1.0}, 1, 1.0, 1.4, false},
        {"rectangle over a notch, its corners inside", {notched}, {0.4, 0}, 1, 1.0, 1.4, false},
        {"round clear of the notch", {notched}, {-1.5, 0}, 0, 1.2, -1, true},
        {"round over the hole", {box, hole}, {0, 0}, 0, 0.4, -1, false},
        {"round beside the hole", {box, hole}, {2, 0}, 0, 1.2, -1, true},
        {"outside every loop", {box}, {5, 0}, 0, 0.4, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PilesWithinOutline({c.centre}, c.shape, c.size, c.size2, c.loops), c.within) << c.name;
    EXPECT_TRUE(PilesWithinOutline({{50, 50}}, 0, 1.2, -1, {}));
}

TEST(PileGroupLayout, DefaultsAccessorsAndExtent)
{
    TPileGroup g;
    EXPECT_EQ(g.GetCount(), 6);
    int shape = -1;
    double size = 0, size2 = 0;
    g.GetShape(shape, size, size2);
    EXPECT_EQ(shape, 0);
    EXPECT_EQ(size, 1.2);
    EXPECT_EQ(size2, -1.0);

    g.SetPileType(1, 20, 3, 1);
    EXPECT_EQ(g.m_dEmbedment, 0.0);
    EXPECT_EQ(g.GetTotalLength(), 20.0);
    g.SetPileType(2, 20, 3, 1);
    EXPECT_EQ(g.GetTotalLength(), 23.0);

    g.SetShape(1, 1.5, -1);
    EXPECT_EQ(g.m_dSize2, 1.5);
    g.SetShape(0, 1.5, 2.0);
    EXPECT_EQ(g.m_dSize2, -1.0);

    double xmin, ymin, xmax, ymax;
    g.GetExtent(xmin, ymin, xmax, ymax);
    EXPECT_DOUBLE_EQ(xmin, -3.25 - 0.75);
    EXPECT_DOUBLE_EQ(ymax, 2 + 0.75);

    g.SetCount(3);  // ignored for a generated arrangement
    EXPECT_EQ(g.GetCount(), 6);
    EXPECT_EQ(g.GetCoord(99).x, 3.25);
    EXPECT_EQ(g.GetCoord(-4).x, -3.25);

    g.m_nArrangement = TPileGroup::Irregular;
    g.SetCount(2);
    EXPECT_EQ(g.GetCount(), 2);
    EXPECT_EQ(g.GetCoord(1).x, 0.0);
    g.SetCount(0);
    g.GetExtent(xmin, ymin, xmax, ymax);
    EXPECT_EQ(xmax, 0.0);
    EXPECT_EQ(g.GetCoord(0).x, 0.0);  // no positions: the origin

    TPileGroup copy;
    copy.m_nCount = 42;
    copy = TPileGroup();
    EXPECT_EQ(copy.GetCount(), 6);
}

TEST(PileGroupStream, DefaultRecordBytes)
{
    TPileGroup g;
    Bytes expected;
    expected.I32(12).I32(4).I32(0);
    for (double v : {1.2, 3.0, 2.0, 3.25, 4.0, 10.0, 0.0, 0.0, 0.0, 0.0, 90.0, -1.0})
        expected.F64(v);
    expected.I32(1).I32(0).I32(6).I32(0);
    expected.Append(Store(g.m_Material));
    for (auto [x, y] : std::vector<std::pair<double, double>> {{-3.25, -2}, {0, -2}, {3.25, -2}, {-3.25, 2}, {0, 2},
             {3.25, 2}})
        expected.I32(2).I32(0).I32(0).F64(x).F64(y);
    EXPECT_EQ(Store(g), expected.Get()) << testsupport::Hex(Store(g));

    TPileGroup back;
    back.SetLayout(0, 1, 1, 1, 1);
    Load(Store(g), back);
    EXPECT_EQ(back.GetCount(), 6);
    EXPECT_EQ(back.GetCoord(5).x, 3.25);
    EXPECT_EQ(back.m_dAngle, 90.0);
}

TEST(PileGroupStream, OlderRecordsAndDamagedCounts)
{
    TPileGroup defaults;
    const std::vector<uint8_t> material = Store(defaults.m_Material);

    // 8 doubles and 3 ints: angle 90, no eccentricity, round, two positions; the second position
    // record holds 3 doubles and leaves its position at the origin.
    Bytes old;
    old.I32(8).I32(3).I32(0);
    for (double v : {1.5, 2.0, 1.0, 3.0, 3.0, 12.0, 0.0, 1.0})
        old.F64(v);
    old.I32(2).I32(3).I32(2).Append(material);
    old.I32(2).I32(0).I32(0).F64(-1.5).F64(0.0);
    old.I32(3).I32(0).I32(0).F64(9).F64(9).F64(9);
    TPileGroup g;
    g.m_dEccX = 5;
    g.m_dSize2 = 2;
    g.m_dAngle = 30;
    g.m_nShape = 1;
    Load(old.Get(), g);
    EXPECT_EQ(g.m_dSize, 1.5);
    EXPECT_EQ(g.m_dScour, 1.0);
    EXPECT_EQ(g.m_dEccX, 0.0);
    EXPECT_EQ(g.m_dAngle, 90.0);
    EXPECT_EQ(g.m_dSize2, -1.0);
    EXPECT_EQ(g.m_nShape, 0);
    EXPECT_EQ(g.m_nPileType, 2);
    EXPECT_EQ(g.m_nArrangement, 3);
    ASSERT_EQ(g.GetCount(), 2);
    EXPECT_EQ(g.GetCoord(0).x, -1.5);
    EXPECT_EQ(g.GetCoord(1).x, 0.0);

    // A pile count the stream cannot hold, or a negative one, is refused before anything is made.
    for (int32_t count : {1000000000, -1}) {
        Bytes bad;
        bad.I32(12).I32(4).I32(0);
        for (int k = 0; k < 12; ++k)
            bad.F64(1.0);
        bad.I32(1).I32(0).I32(count).I32(0).Append(material);
        TPileGroup h;
        EXPECT_THROW(Load(bad.Get(), h), CArchiveException) << count;
    }
}

TEST(PileGroupText, BookLines)
{
    testsupport::TempDir dir;
    GetCodeContent(1)->SetGradeFolder(dir.Path());
    GetCodeContent(1)->FillOptionLists(0);
    TPileGroup g;
    std::string text;
    g.WriteText(text, nullptr);
    EXPECT_EQ(text.rfind("\r\n<桩基础>\r\n桩基形状：圆形\r\n桩基直径：1.200m\r\n桩基排列方式：整齐排列"
                         "\r\n桩基顺桥向排数：2，间距：4.000m\r\n桩基横桥向列数：3，间距：3.250m\r\n",
                  0),
        0u)
        << text;
    EXPECT_NE(text.find("\r\n桩基类型：非嵌岩钻孔灌注桩\r\n桩顶至冲刷线的距离：0.000m\r\n桩基长度：10.000m"),
        std::string::npos)
        << text;
    g.SetShape(1, 1.2, 1.5);
    g.SetPileType(2, 18, 2.5, 1);
    g.WriteText(text, nullptr);
    EXPECT_NE(text.find("\r\n桩基尺寸：1.200m * 1.500m"), std::string::npos);
    EXPECT_NE(text.find("嵌岩桩及支撑桩\r\n桩顶至冲刷线的距离：1.000m\r\n桩基嵌入岩层的深度：2.500m\r\n"
                        "桩顶至基岩面距离：18.000m"),
        std::string::npos)
        << text;
}

class PileGroupDrawing : public ::testing::Test {
protected:
    PileGroupDrawing() : m_rec(new CPictalRecorder), m_pictal(m_rec) { m_rec->Release(); }
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> v;
        for (const TPictalCall& c : m_rec->Calls())
            v.push_back(c.ToString());
        return v;
    }
    CPictalRecorder* m_rec;
    CPictal m_pictal;
};

TEST_F(PileGroupDrawing, PlanWithDimensionsAndNumbers)
{
    TPileGroup g;
    g.SetLayout(0, 2, 2, 3.0, 4.0);
    g.Draw(&m_pictal, 0, true, 0, 0, 0, 100, true, 0, true, false);
    EXPECT_TRUE(m_rec->Calls().empty());

    g.Draw(&m_pictal, 2, false, 0, 0, 0, 100, true, 0, true, false);
    const std::vector<std::string> calls = Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "AddLayer(\"桩基础\",1)");
    EXPECT_EQ(calls[1], "ActiveLayer(\"桩基础\")");
    EXPECT_EQ(calls.back(), "xUpdate()");
    const auto circles = m_rec->CallsOf(DISPID_PICTAL_XCIRCLE);
    ASSERT_EQ(circles.size(), 4u);
    EXPECT_EQ(circles[0].ToString(), "xCircle(-150,-200,60,16711935,2,1,1)");
    // Same row: the spacing at 0 degrees from the previous pile; new row: the row spacing at 90
    // degrees beside the group's right edge.
    const auto dims = m_rec->CallsOf(DISPID_PICTAL_XDIMENSION);
    ASSERT_EQ(dims.size(), 3u);
    EXPECT_EQ(dims[0].ToString(), "xDimension(-150,-140,300,0,90,\"\",100,255,1)");
    EXPECT_EQ(dims[1].ToString(), "xDimension(310,-200,400,90,90,\"\",100,255,1)");
    const auto texts = m_rec->CallsOf(DISPID_PICTAL_XTEXT);
    ASSERT_EQ(texts.size(), 4u);
    // Numbers as tall as a sixteenth of the side of a square as large as the drawn 4.2 by 5.2 m:
    // readable at the plan's scale.
    EXPECT_EQ(texts[3].ToString(), "xText(160,210,\"4\",29,0,8,16711680,1)");
    EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_XLINE).size(), 8u);
}

// A plan holds the window no longer than its piles take to draw: every pile of a group a calculation
// takes is labelled (the pile cap's 7000 among them), a group beyond every calculation draws none.
TEST_F(PileGroupDrawing, EveryPileOfAGroupACalculationTakesIsLabelledAndAGroupBeyondEveryCalculationNone)
{
    const struct {
        int across, along;
        size_t piles;
    } cases[] = {
        {10, 10, 100},
        {201, 1, 201},
        {100, 70, 7000},
        {kLargestDrawnPileCount + 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.across * c.along);
        TPileGroup g;
        g.SetShape(0, 1.0, -1);
        g.SetLayout(0, c.across, c.along, 1.5, 1.5);
        m_rec->ClearCalls();
        g.Draw(&m_pictal, 2, false, 0, 0, 0, 100, false, 90.0, false, true);
        EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_XCIRCLE).size(), c.piles);
        EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_XTEXT).size(), c.piles);
        EXPECT_EQ(Calls().back(), "xUpdate()");
    }
}

TEST_F(PileGroupDrawing, CoordinateLabelsNameThePilesClearOfEachOtherAndOfEveryOutline)
{
    // Each pile is labelled once with its centre in metres as the pile editors show the numbers; no
    // label overprints another, a pile, a pile's cross or an outline drawn with the plan (here a
    // column of 3 by 2 m on the group's middle and the axes), and all stay within the frame. Each
    // stands at its own pile (beside it or within it), or a leader that crosses no other pile joins
    // it to its own. They share one height, never below the least readable one, but for a label that
    // finds no place there, which is written smaller rather than left out.
    struct TCase {
        const char* name;
        int arrangement;
        double size, nx, ny, sx, sy;
        bool dimensions, column;
        double room;  // the frame beyond the piles
        int shape = 0;
    };
    const TCase cases[] = {
        {"2 x 2 piles of 1.8 m at 2.5 m under a column", 0, 1.8, 2, 2, 2.5, 2.5, false, true, 60},
        {"3 x 2 piles of 2.2 m, rows 2.5 m apart", 0, 2.2, 3, 2, 3.0, 2.5, false, false, 60},
        {"3 x 2 at 3 and 4.5 m with dimensions", 0, 1.2, 3, 2, 3.0, 4.5, true, false, 60},
        {"2 x 3 at 5 and 6 m", 0, 1.8, 2, 3, 5.0, 6.0, false, false, 60},
        {"one row of four close piles", 0, 1.5, 4, 1, 2.0, 3.0, false, false, 60},
        // No place beside the inner piles: their labels stand within them.
        {"5 x 5 piles touching", 0, 1.0, 5, 5, 1.0, 1.0, false, false, 300},
        {"5 x 5 square piles touching", 0, 1.0, 5, 5, 1.0, 1.0, false, false, 300, 1},
        // Staggered rows crowd the labels.
        {"staggered rows, 4 x 3 of 1.2 m at 1.8 m", 1, 1.2, 4, 3, 1.8, 1.8, false, false, 60},
        {"staggered rows, 5 x 4 of 1 m at 1.5 m", 2, 1.0, 5, 4, 1.5, 1.5, false, false, 60},
        {"staggered rows with dimensions", 1, 1.2, 4, 3, 1.8, 1.8, true, false, 60},
        // The middle pile's centre comes out of the arithmetic as a tiny negative: labelled (0,0).
        {"quincunx 3 x 3 of 1 m at 1.8 m", 1, 1.0, 3, 3, 1.8, 1.8, false, false, 60},
        {"quincunx 3 x 3 of 1 m at 1.8 m (the other)", 2, 1.0, 3, 3, 1.8, 1.8, false, false, 60},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        TPileGroup g;
        g.SetShape(k.shape, k.size, k.size);
        g.SetLayout(k.arrangement, k.nx, k.ny, k.sx, k.sy);
        double xmin, ymin, xmax, ymax;
        g.GetExtent(xmin, ymin, xmax, ymax);
        TPlanLabelRoom room;
        room.outlines.AddLine(-55 * (xmax - xmin), 0, 55 * (xmax - xmin), 0);
        room.outlines.AddLine(0, -55 * (ymax - ymin), 0, 55 * (ymax - ymin));
        const TSketchBox column = {-150, -100, 150, 100};
        if (k.column)
            room.outlines.AddRectangle(column);
        room.frame = TSketchBox{100 * xmin, 100 * ymin, 100 * xmax, 100 * ymax}.Widened(k.room);
        room.readable = 25;
        room.wanted = 40;
        m_rec->ClearCalls();
        g.Draw(&m_pictal, 2, false, 0, 0, 0.0, 100, k.dimensions, 90.0, false, true, &room);
        // What the caller draws besides the plan.
        m_pictal.xLine(-55 * (xmax - xmin), 0, 55 * (xmax - xmin), 0, 0, 1, 3, 1);
        m_pictal.xLine(0, -55 * (ymax - ymin), 0, 55 * (ymax - ymin), 0, 1, 3, 1);
        if (k.column)
            m_pictal.xRectangle(0, 0, 200, 300, 0, 8, 0, 2, 0, 1);
        const auto texts = m_rec->CallsOf(DISPID_PICTAL_XTEXT);
        EXPECT_EQ(FindTextClashes(m_rec->Calls()), std::vector<std::string>());
        EXPECT_EQ(FindLabelsAwayFromTheirPiles(m_rec->Calls(), 100), std::vector<std::string>());
        std::vector<std::string> names, written;
        const auto shown = [](double v) { return std::fabs(v) < 5e-7 ? 0.0 : v; };
        for (int i = 0; i < g.GetCount(); ++i)
            names.push_back("(" + FormatTrimmed(shown(g.GetCoord(i).x)) + "," + FormatTrimmed(shown(g.GetCoord(i).y)) + ")");
        double shared = 0;
        for (const TPictalCall& t : texts) {
            written.push_back(t.args[2].ToString());
            shared = std::max(shared, t.args[3].ToDouble());
            EXPECT_LE(t.args[3].ToDouble(), 40);
            const double x = t.args[0].ToDouble(), y = t.args[1].ToDouble();
            EXPECT_TRUE(x >= room.frame.left && x <= room.frame.right && y >= room.frame.bottom && y <= room.frame.top)
                << t.ToString();
        }
        EXPECT_GE(shared, 25);
        EXPECT_EQ(written, names);
        // The dimensions beside the labels read in metres as the labels do.
        for (const TPictalCall& d : m_rec->CallsOf(DISPID_PICTAL_XDIMENSION)) {
            const std::string text = d.args[5].ToString();
            EXPECT_TRUE(text == FormatTrimmed(k.sx) || text == FormatTrimmed(k.sy)) << text;
        }
    }
}

TEST_F(PileGroupDrawing, EveryLabelStandsAboveItsPileWhereThereIsRoom)
{
    // 3 x 2 piles of 1.2 m at 3 m and 4.5 m: room enough everywhere, so every label stands centred
    // over its own pile, the lower row's as the upper row's (none under a pile of the upper row,
    // where it would be read as that pile's too), at the wanted height.
    TPileGroup g;
    g.SetShape(0, 1.2, -1);
    g.SetLayout(0, 3, 2, 3.0, 4.5);
    TPlanLabelRoom room;
    room.readable = 20;
    room.wanted = 30;
    g.Draw(&m_pictal, 2, false, 0, 0, 0.0, 100, false, 90.0, false, true, &room);
    const std::vector<std::string> expected = {"xText(-300,-160.5,\"(-3,-2.25)\",30,0,14,16711680,1)",
        "xText(0,-160.5,\"(0,-2.25)\",30,0,14,16711680,1)", "xText(300,-160.5,\"(3,-2.25)\",30,0,14,16711680,1)",
        "xText(-300,289.5,\"(-3,2.25)\",30,0,14,16711680,1)", "xText(0,289.5,\"(0,2.25)\",30,0,14,16711680,1)",
        "xText(300,289.5,\"(3,2.25)\",30,0,14,16711680,1)"};
    std::vector<std::string> texts;
    for (const TPictalCall& t : m_rec->CallsOf(DISPID_PICTAL_XTEXT))
        texts.push_back(t.ToString());
    EXPECT_EQ(texts, expected);
}

TEST_F(PileGroupDrawing, ElevationReadsThePileSizeAsItsFieldBesideTheOutermostPile)
{
    // A support's body sketch (scale 1, metres) and a book's drawing (scale 100): the piles share
    // one size, each pile's dimension goes without a number, written once as the size's field shows
    // it (1.25, never 1.2) beside the outermost pile, clear of every pile's outline.
    TPileGroup g;
    g.SetShape(0, 1.25, -1);
    g.SetLayout(0, 3, 2, 3.0, 4.0);
    const struct {
        int view;
        double scale;
        const char* text;
    } cases[] = {{1, 1, "1.25"}, {1, 100, "125"}, {3, 1, "1.25"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text + std::string(" view ") + std::to_string(k.view));
        m_rec->ClearCalls();
        g.Draw(&m_pictal, k.view, false, 0, 0, 0, k.scale, true, 0, false, false);
        const auto dimensions = m_rec->CallsOf(DISPID_PICTAL_XDIMENSION);
        EXPECT_EQ(dimensions.size(), static_cast<size_t>(g.GetCount()));
        for (const TPictalCall& d : dimensions)
            EXPECT_EQ(d.args[5].ToString(), " ");
        EXPECT_EQ(RecordedTexts(m_rec->Calls()), std::vector<std::string>{k.text});
        EXPECT_EQ(FindTextClashes(m_rec->Calls()), std::vector<std::string>());
    }
}

TEST_F(PileGroupDrawing, ElevationClearsAndDrawsEveryPile)
{
    TPileGroup g;
    g.Draw(&m_pictal, 1, true, 0, 0, 0, 1, false, 0, false, false);
    const std::vector<std::string> calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "xClean()");
    EXPECT_EQ(calls.back(), "xUpdate()");
    // Six round piles, each with its break symbol of six arcs.
    EXPECT_EQ(m_rec->CallsOf(DISPID_PICTAL_XARC).size(), 36u);
}

}  // namespace
