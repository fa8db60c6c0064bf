// Section drawings, recorded through a stand-in drawing control.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/sections/ParametricSection.h"
#include "model/sections/PolygonSection.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

namespace {

// Wraps a recorder in a drawing control so each test can read back the calls made on it. m_rec is
// declared before m_ctl, so it is already set when m_ctl's initialiser uses it.
class Recorded {
public:
    Recorded() : m_rec(new CPictalRecorder), m_ctl(m_rec) { m_rec->Release(); }
    CPictal* Ctl() { return &m_ctl; }
    // Each recorded call becomes a string of its name and arguments in call order.
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const TPictalCall& c : m_rec->Calls()) out.push_back(c.ToString());
        return out;
    }
    // rfind from position 0 is a prefix test. The appended "(" keeps "xLine" from matching longer
    // call names.
    std::vector<std::string> CallsOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& s : Calls())
            if (s.rfind(name + "(", 0) == 0) out.push_back(s);
        return out;
    }
    const std::vector<TPictalCall>& Raw() const { return m_rec->Calls(); }

private:
    CPictalRecorder* m_rec;
    CPictal m_ctl;
};

}  // namespace

TEST(SectionDrawing, OutlineTurnedAboutTheOrigin) {
    CSectionPointsShape square;
    square.SetLoops({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, 0, 0);
    Recorded r;
    // The angle of 90 swaps the axes; the scale of 100 has no effect on this kind.
    square.Draw(r.Ctl(), 10, 5, 90, 100, true, 0);  // unscaled; (x, y) -> (10 - y, 5 + x)
    const std::vector<std::string> expected = {
        "xLine(10,5,10,6,0,2,0,1)", "xLine(10,6,9,6,0,2,0,1)", "xLine(9,6,9,5,0,2,0,1)",
        "xLine(9,5,10,5,0,2,0,1)", "xUpdate()"};
    // Four edges in loop order, one update, and no clear before them.
    EXPECT_EQ(r.Calls(), expected);

    CSectionPointsShape empty;
    Recorded none;
    // An empty shape has no first loop, so not even an update is recorded.
    empty.Draw(none.Ctl(), 0, 0, 0, 1, true, 0);
    EXPECT_TRUE(none.Calls().empty());
}

TEST(SectionDrawing, ElevationAndSideOfLevels) {
    const std::vector<TLine> levels = {{0, 2, 0}, {0.5, 2, 0}, {0.5, 2, 1}, {1.5, 2, 1}, {1.5, 2, 0}, {2, 2, 0}};
    CSectionLinesShape s;
    s.SetLines(levels, 0, 0);

    Recorded none;
    s.DrawView(none.Ctl(), 0, true, 0, 0, 0, 1, 0, 90, 1);
    EXPECT_TRUE(none.Calls().empty());

    Recorded e;
    // The call clears first, and a slope of 90 gives a lean of 0, so every level is centred on x =
    // 0.
    s.DrawView(e.Ctl(), 2, true, 0, 0, 0, 1, 0, 90, 0);
    const std::vector<std::string> calls = e.Calls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "xClean()");
    EXPECT_EQ(calls.back(), "xUpdate()");
    const std::vector<std::string> lines = e.CallsOf("xLine");
    // Bottom and top: two lines each; five pairs: two outer edges each; the hole: its lower and
    // upper lines across and its two edges between its levels (and a zero-length pair where it starts).
    EXPECT_EQ(lines[0], "xLine(0,0,-1,0,0,2,0,1)");
    EXPECT_EQ(lines[1], "xLine(0,0,1,0,0,2,0,1)");
    // The line across the bottom of the hole, at height 0.5, drawn where the hole starts at level
    // 2.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "xLine(-0.5,0.5,0.5,0.5,0,2,0,1)"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "xLine(-0.5,1.5,0.5,1.5,0,2,0,1)"), lines.end());
    // The hole's right edge, from level 2 up to level 3.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "xLine(0.5,0.5,0.5,1.5,0,2,0,1)"), lines.end());
    EXPECT_EQ(lines.back(), "xLine(0,2,1,2,0,2,0,1)");

    Recorded side;
    // View 3 with no clear, angle 0 (cosine 1) and depth 0.5.
    s.DrawView(side.Ctl(), 3, false, 0, 0, 0, 1, 0, 90, 0.5);
    const std::vector<std::string> sc = side.Calls();
    // Interior levels 1-4 lie on a straight edge: only those with a hole (2, 3) get a dashed line.
    const std::vector<std::string> expected = {
        "xLine(0.5,0,0.5,0.5,16711935,1,1,1)", "xLine(1.5,0,1.5,0.5,16711935,1,1,1)",
        "xRectangle(0,0,0.5,2,0,0,0,2,0,1)", "xUpdate()"};
    EXPECT_EQ(sc, expected);

    Recorded flat;
    s.DrawView(flat.Ctl(), 3, false, 0, 0, 0, 1, 0, 90, 0);
    // Depth 0 makes DrawSide return, but DrawView still records its update.
    EXPECT_EQ(flat.Calls(), std::vector<std::string>{"xUpdate()"});
}

TEST(SectionDrawing, ParametricSketches) {
    CSectionCircle c;
    c.SetCircle(0.5, 0, 0);
    Recorded rc;
    c.Draw(rc.Ctl(), 0, 0, 0, 100, true, 0);
    // t = 3, e = 2 + 3 = 5.
    const std::vector<std::string> circle = {"xCircle(50,50,50,16711680,2,0,1)",
                                             "xDimension(0,-5,100,0,90,\"D=<>\",3,255,1)",
                                             "xDimension(105,0,100,90,90,\"D=<>\",3,255,1)"};
    EXPECT_EQ(rc.Calls(), circle);

    CSectionRectangle rect;
    rect.SetLines({{0, 0.8, 0}, {1.2, 0.8, 0}}, 0, 0);
    Recorded rr;
    // With visible false and a null label, the dimensions record an empty label and 0 as their
    // last argument.
    rect.Draw(rr.Ctl(), 0, 0, 0, 100, false, 0);
    const std::vector<std::string> rectangle = {"xRectangle(0,0,120,80,0,0,16711680,2,0,1)",
                                                "xDimension(0,-5,80,0,90,\"\",3,255,0)",
                                                "xDimension(85,0,120,90,90,\"\",3,255,0)"};
    EXPECT_EQ(rr.Calls(), rectangle);

    CSectionTeeShape tee;
    // The first three levels share height 0, so the bottom flange has zero thickness.
    tee.SetLines({{0, 0.4, 0}, {0, 0.4, 0}, {0, 0.4, 0}, {1.0, 0.4, 0}, {1.0, 2, 0}, {1.2, 2, 0}}, 0, 0);
    Recorded rt;
    tee.Draw(rt.Ctl(), 0, 0, 0, 100, true, 0);
    ASSERT_EQ(rt.CallsOf("xPolyline").size(), 1u);
    // Here cx is 100, b0 and bw are 20, bt is 100, tt is 20 and h is 120. The zero thickness
    // repeats the corners at (120,0) and (80,0).
    const std::vector<double> outline = {80,  0,   120, 0,   120, 0,   120, 0,   120, 100, 200, 100,
                                         200, 120, 0,   120, 0,   100, 80,  100, 80,  0,   80,  0};
    EXPECT_EQ(rt.Raw()[0].points, outline);
    // No bottom flange: four dimensions.
    EXPECT_EQ(rt.CallsOf("xDimension").size(), 4u);

    CSectionBoxShape box;
    Recorded rb;
    box.Draw(rb.Ctl(), 0, 0, 0, 100, true, 0);
    // A default box records no call at all.
    EXPECT_TRUE(rb.Calls().empty());
}
