#pragma once
// What a support's recorded plan shows of its foundation: the cap's outline and the piles' centres,
// in metres, to be held against where the calculation and the piles-on-cap check take them; the
// plan a support's body page draws.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drawctl/PictalAbi.h"
#include "model/records/FoundationBlock.h"
#include "model/records/PileGroup.h"
#include "model/sections/PolygonSection.h"
#include "shell/TabBODY.h"
#include "shell/TabsView.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

namespace testsupport {

struct TDrawnCapPlan {
    TLoop cap;                  // empty when the cap drew no closed outline
    std::vector<CCoord> piles;  // the pile group's magenta circles and rectangles
    // The closed outlines of the cap or footing in the order drawn: a footing's one a layer, its top
    // layer's last.
    std::vector<TLoop> block;
    // The body's black circles and rectangles (the columns, the wall, the hollow body's outside).
    std::vector<TPlanFootprint> body;
};

// The strokes chained end to start into closed outlines, each from the first stroke not yet taken;
// none from the first that does not close.
inline std::vector<TLoop> ChainedOutlines(const std::vector<std::array<double, 4>>& strokes)
{
    auto same = [](double x1, double y1, double x2, double y2) { return std::hypot(x1 - x2, y1 - y2) < 1e-9; };
    std::vector<TLoop> loops;
    std::vector<bool> used(strokes.size());
    for (size_t first = 0; first < strokes.size(); ++first) {
        if (used[first])
            continue;
        used[first] = true;
        TLoop loop = {TPoint(strokes[first][0], strokes[first][1])};
        double x = strokes[first][2], y = strokes[first][3];
        while (!same(x, y, loop.front().x, loop.front().y)) {
            size_t next = 0;
            while (next < strokes.size() && (used[next] || !same(strokes[next][0], strokes[next][1], x, y)))
                ++next;
            if (next == strokes.size())
                return loops;  // not a closed outline
            used[next] = true;
            loop.emplace_back(x, y);
            x = strokes[next][2];
            y = strokes[next][3];
        }
        loops.push_back(std::move(loop));
    }
    return loops;
}

// The cap's or footing's outlines are the black strokes drawn after its layer ("承台", "扩大基础") is
// added; the piles are what the pile group draws after its layer ("桩基础") is added until it updates
// the drawing; the body is the black circles and shown unturned rectangles drawn outside the pile layer;
// `scale` is the plan's drawing units per metre.
inline TDrawnCapPlan ReadDrawnCapPlan(const CPictalRecorder& recorder, double scale)
{
    constexpr int kPileColour = 0xFF00FF;
    TDrawnCapPlan plan;
    bool blockLayer = false, piles = false;
    std::vector<std::array<double, 4>> strokes;
    for (const TPictalCall& c : recorder.Calls()) {
        if (c.id == DISPID_PICTAL_ADDLAYER) {
            blockLayer = c.args[0].ToString() == "承台" || c.args[0].ToString() == "扩大基础";
            piles = c.args[0].ToString() == "桩基础";
        } else if (c.id == DISPID_PICTAL_XUPDATE) {
            blockLayer = piles = false;  // the block and the pile group end their drawings so
        } else if (blockLayer && c.id == DISPID_PICTAL_XLINE && c.args[4].ToInt() == 0) {
            strokes.push_back({c.args[0].ToDouble() / scale, c.args[1].ToDouble() / scale,
                c.args[2].ToDouble() / scale, c.args[3].ToDouble() / scale});
        } else if (piles && ((c.id == DISPID_PICTAL_XCIRCLE && c.args[3].ToInt() == kPileColour) ||
                                (c.id == DISPID_PICTAL_XRECTANGLE && c.args[6].ToInt() == kPileColour))) {
            plan.piles.emplace_back(c.args[0].ToDouble() / scale, c.args[1].ToDouble() / scale);
        } else if (!piles && c.id == DISPID_PICTAL_XCIRCLE && c.args[3].ToInt() == 0) {
            const double d = 2 * c.args[2].ToDouble() / scale;
            plan.body.push_back({c.args[0].ToDouble() / scale, c.args[1].ToDouble() / scale, true, d, d});
        } else if (!piles && c.id == DISPID_PICTAL_XRECTANGLE && c.args[6].ToInt() == 0 && c.args.back().ToInt() != 0) {
            // Anchored at its centre (8), or at the middle of its top side (6), unturned.
            EXPECT_EQ(c.args[4].ToDouble(), 0.0);
            const int anchor = c.args[5].ToInt();
            EXPECT_TRUE(anchor == 8 || anchor == 6) << anchor;
            const double along = c.args[2].ToDouble() / scale, across = c.args[3].ToDouble() / scale;
            const double y = c.args[1].ToDouble() / scale - (anchor == 6 ? along / 2 : 0.0);
            plan.body.push_back({c.args[0].ToDouble() / scale, y, false, across, along});
        }
    }
    plan.block = ChainedOutlines(strokes);
    if (!plan.block.empty())
        plan.cap = plan.block.front();
    return plan;
}

// The calls a drawing makes into a recording control.
inline std::vector<TPictalCall> RecordedCalls(const std::function<void(CPictal*)>& draw)
{
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    draw(&pictal);
    return recorder->Calls();
}

// The drawing units per metre of a plan drawn into another control than the page's own, as the
// preview draws it.
constexpr double kPreviewScale = 100;

// The plan a support's body page draws into another control than its own, at `scale`.
inline TDrawnCapPlan DrawPlanOf(CTabBODY& page, double scale = kPreviewScale)
{
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    page.DrawPlanSketch(&pictal);
    TDrawnCapPlan plan = ReadDrawnCapPlan(*recorder, scale);
    recorder->Release();
    return plan;
}

// A support of its type on a cap 8.4 m long and 5 m wide parallel to a bridge axis skewed 60
// degrees, with 2 × 2 piles at 7.0 × 3.6 laid out along the skew as the page saves them.
template <typename TSupport>
TSupport WithSkewedParallelCap()
{
    TSupport support;
    support.m_Superstructure.m_dSkew = 60;
    support.m_Foundation.SetKind(TFoundationBlock::RectangularCap);
    support.m_Foundation.SetSizes(1.4, 8.4, 5.0, 0, 0, 0, 0);
    support.m_Foundation.m_nParallel = 1;
    support.m_PileGroup.SetAngle(60);
    support.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.2, 2, 2, 7.0, 3.6, 40, 0, 0);
    return support;
}

// The plan of that cap: it leans with its piles by cot 60 along, the cap's sides 4.2 m and the
// piles 3.5 m off the leaning axis.
inline void ExpectCapLeaningWithItsPiles(const TDrawnCapPlan& plan)
{
    const double lean = 1 / std::tan(60 * M_PI / 180);
    ASSERT_EQ(plan.cap.size(), 4u);
    ASSERT_EQ(plan.piles.size(), 4u);
    for (const TPoint& p : plan.cap)
        EXPECT_NEAR(std::fabs(p.x - p.y * lean), 4.2, 1e-9);
    for (const CCoord& p : plan.piles)
        EXPECT_NEAR(std::fabs(p.x - p.y * lean), 3.5, 1e-9);
}

// A view that opened a support with that cap takes it: its foundation page (the fourth) refuses
// nothing, and its body page's plan leans the cap with its piles.
inline void ExpectSkewedParallelCapTaken(const CTabsView& view, CTabBODY& body)
{
    const std::vector<std::string> broken = view.GetPage(3)->BrokenRelations();
    EXPECT_TRUE(broken.empty()) << broken.front();
    ExpectCapLeaningWithItsPiles(DrawPlanOf(body));
}

}  // namespace testsupport
