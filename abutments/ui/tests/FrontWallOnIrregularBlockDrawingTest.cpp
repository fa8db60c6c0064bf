// The wall abutment on an irregular cap or footing: its preview's plan, elevation and side view and
// its body page's elevation draw the block the calculation takes (its outline centred on the
// abutment, each layer set back by the ledges under it, leaning only when parallel to the bridge
// axis) and the front wall where the check of the front wall takes it: the front wall's foot is drawn
// within the top of the block exactly when the check lets it stand there.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "abutments/RTWabutment.h"
#include "abutments/ui/tests/RtwUiFixture.h"
#include "drawctl/PictalAbi.h"
#include "model/records/PileGroup.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "shell/pages/TabFoundation.h"
#include "testsupport/DrawnCapPlan.h"
#include "testsupport/FoundationTopCases.h"

using rtwtest::RtwViewTest;
using FrontWallTypedOnIrregularFootingTest = supporttest::FoundationTopTest<RtwViewTest>;
using testsupport::RecordedCalls;

namespace {

constexpr double kScale = 100;  // the preview's drawing units a metre
constexpr int kBlack = 0, kMagenta = 0xFF00FF;
constexpr int kCap = TFoundationBlock::IrregularCap, kFooting = TFoundationBlock::IrregularFooting;

const std::vector<TLine> kDefaultLevels = {TLine(0, 6, 0), TLine(4, 6, 0)};
// 6 m wide over its first 2 m along, 3 m over the next 2 m.
const std::vector<TLine> kTee = {TLine(0, 6, 0), TLine(2, 6, 0), TLine(2, 3, 0), TLine(4, 3, 0)};

struct TWallCase {
    const char* name;
    int kind;
    std::vector<TLine> levels;
    int layers;    // each set back 0.5 m all round from the one below
    double skew;   // the bridge's skew angle
    int parallel;  // 基础轴线与桥梁轴线平行
    double outer, width, front, thickness;  // 外侧至承台距离, 前墙宽度, 前缘至承台距离, 前墙底厚
    bool refused;
};

const TWallCase kCases[] = {
    // The abutment's own front wall, 13 m, on the page's 6 m × 4 m footing.
    {"默认前墙", kFooting, kDefaultLevels, 1, 90, 0, 0.4, 13, 1.2, 1.3, true},
    {"基础内", kFooting, kDefaultLevels, 1, 90, 0, 0.5, 5, 0.5, 1.3, false},
    {"横向出", kFooting, kDefaultLevels, 1, 90, 0, 0.5, 5.6, 0.5, 1.3, true},
    {"顺向出", kFooting, kDefaultLevels, 1, 90, 0, 0.5, 5, 2.8, 1.3, true},
    // The top layer over two is 5 m × 3 m.
    {"顶层贴边", kFooting, kDefaultLevels, 2, 90, 0, 0, 5, 0, 3, false},
    {"顶层横向出", kFooting, kDefaultLevels, 2, 90, 0, 0, 5.1, 0, 3, true},
    {"T形-窄处出", kFooting, kTee, 1, 90, 0, 0.5, 4, 2.5, 1.3, true},
    {"T形-宽处内", kFooting, kTee, 1, 90, 0, 0.5, 5, 0.5, 1.3, false},
    // Skewed 60 degrees the walls lean with the bridge axis on every block, the outer distance
    // measured along the front edge; the block leans with them only when parallel to the axis. Not
    // parallel, the wall's rear corner comes nearer the block's right end than its front corner.
    {"斜交平行-顶层内", kFooting, kDefaultLevels, 2, 60, 1, 0.2, 4.5, 0.2, 2.5, false},
    {"斜交平行-顶层出", kFooting, kDefaultLevels, 2, 60, 1, 0.2, 4.5, 0.6, 2.5, true},
    {"斜交不平行", kFooting, kDefaultLevels, 1, 60, 0, 0.2, 4.5, 0.5, 1.3, false},
    {"斜交不平行-后角出", kFooting, kDefaultLevels, 1, 60, 0, 0.5, 5, 0.5, 1.3, true},
    {"斜交不平行-出", kFooting, kDefaultLevels, 1, 60, 0, 0.5, 5.6, 0.5, 1.3, true},
    {"承台-斜交平行", kCap, kDefaultLevels, 1, 60, 1, 0.5, 5, 0.5, 1.3, false},
    {"承台-出", kCap, kDefaultLevels, 1, 90, 0, 0.5, 5.6, 0.5, 1.3, true},
};

// The front wall's refusal on the block of the kind: its words begin so, then say where it leaves
// the block and by how much.
std::string Refusal(int kind)
{
    return kind == kCap ? "前墙必须位于承台之内：前墙" : "前墙必须位于扩大基础的顶层之内：前墙";
}

// How many of the messages are the front wall's refusals on the block of the kind.
long Refusals(const std::vector<std::string>& messages, int kind)
{
    return std::count_if(
        messages.begin(), messages.end(), [&](const std::string& m) { return m.rfind(Refusal(kind), 0) == 0; });
}

CRTWabutment CaseAbutment(const TWallCase& c)
{
    CRTWabutment a;
    const double skew = c.skew;
    a.m_Superstructure.m_dSkew = skew;
    TFoundationBlock& block = a.m_Foundation;
    block.SetKind(c.kind);
    block.m_Outline.SetLines(c.levels, 0, 0);
    block.m_nParallel = c.parallel;
    block.SetLayerCount(c.layers);
    for (int i = 0; i < c.layers; ++i)
        block.SetLayer(i, 0.5, 0.5, 0.5, 0, 0);
    // Two by two piles of 1.2 m at 4 m × 2 m, which stand on the 6 m × 4 m cap.
    a.m_PileGroup.SetAngle(c.parallel ? skew : 90);
    a.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.2, 2, 2, 4.0, 2.0, 40, 0, 0);
    TFrontWall& w = a.m_FrontWall;
    w.SetValues(w.m_dHeight, c.width, w.m_dTopThickness, w.m_dVariableStart, w.m_dVariableHeight, c.thickness,
        c.outer, c.front);
    a.m_BackWall.m_dLength = c.width;
    // The side walls hang out behind but for 0.1 m of their top length: they stand on the block
    // wherever the front wall's foot does.
    a.m_SideWalls.m_dBottomLength = a.m_SideWalls.m_dTopLength - 0.1;
    return a;
}

bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

struct TStroke {
    double x1, y1, x2, y2;
    size_t index;  // of the call
};

// The block's outlines on a plan: the black strokes after the block's layer is added, chained into
// closed outlines as the block draws them, one after the other; `after` is the index of the call
// that closed the last.
std::vector<TLoop> BlockOutlines(const std::vector<TPictalCall>& calls, size_t& after)
{
    std::vector<TStroke> strokes;
    bool block = false;
    for (size_t i = 0; i < calls.size(); ++i) {
        const TPictalCall& c = calls[i];
        if (c.id == DISPID_PICTAL_ADDLAYER)
            block = c.args[0].ToString() == "扩大基础" || c.args[0].ToString() == "承台";
        else if (block && c.id == DISPID_PICTAL_XLINE && c.args[4].ToInt() == kBlack)
            strokes.push_back(
                {c.args[0].ToDouble(), c.args[1].ToDouble(), c.args[2].ToDouble(), c.args[3].ToDouble(), i});
    }
    auto joins = [](double x1, double y1, double x2, double y2) { return Near(x1, x2) && Near(y1, y2); };
    std::vector<TLoop> loops;
    after = 0;
    for (size_t i = 0; i < strokes.size();) {
        TLoop loop = {TPoint(strokes[i].x1, strokes[i].y1)};
        size_t j = i;
        while (!joins(strokes[j].x2, strokes[j].y2, loop.front().x, loop.front().y) && j + 1 < strokes.size() &&
               joins(strokes[j + 1].x1, strokes[j + 1].y1, strokes[j].x2, strokes[j].y2)) {
            ++j;
            loop.emplace_back(strokes[j].x1, strokes[j].y1);
        }
        if (loop.size() >= 3 && joins(strokes[j].x2, strokes[j].y2, loop.front().x, loop.front().y)) {
            loops.push_back(loop);
            after = strokes[j].index;
            i = j + 1;
        } else {
            ++i;
        }
    }
    return loops;
}

// The shown black rectangles anchored at their lower left corner, as (left, bottom, width, height).
std::vector<std::array<double, 4>> Rectangles(const std::vector<TPictalCall>& calls)
{
    std::vector<std::array<double, 4>> rects;
    for (const TPictalCall& c : calls)
        if (c.id == DISPID_PICTAL_XRECTANGLE && c.args[5].ToInt() == 0 && c.args[6].ToInt() == kBlack &&
            c.args.back().ToInt() != 0)
            rects.push_back({c.args[0].ToDouble(), c.args[1].ToDouble(), c.args[3].ToDouble(), c.args[2].ToDouble()});
    return rects;
}

// The block's layers in an elevation or side view: the black rectangles as high as a layer, from
// the base up; the others.
void SplitLayers(const std::vector<std::array<double, 4>>& rects, double layerHeight,
    std::vector<std::array<double, 4>>& layers, std::vector<std::array<double, 4>>& others)
{
    for (const auto& r : rects)
        (Near(r[3], layerHeight) ? layers : others).push_back(r);
    std::sort(layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a[1] < b[1]; });
}

bool Within(double from, double to, double left, double right) { return from >= left - 1e-6 && to <= right + 1e-6; }

}  // namespace

TEST_F(RtwViewTest, TheDrawingsStandTheFrontWallOnTheIrregularBlockWhereTheCheckTakesIt)
{
    ShowFrameActive();
    int code = 0;
    for (const TWallCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.name << ", code " << code);
        const std::string path = m_files.File(std::string(c.name) + ".rwa");
        {
            CCalculationCodeScope scope(code);
            CRTWabutment a = CaseAbutment(c);
            a.m_ProjectInfo.SetCodeIndex(code);
            ASSERT_TRUE(a.SaveToFile(path));
        }
        code = (code + 1) % 3;
        OpenFile(path);
        ASSERT_EQ(m_view->m_strPath, path);
        // A foot off the block is refused by its own message (a side wall at its end may be off too).
        const std::vector<std::string> broken = m_view->GetPage(2)->BrokenRelations();
        EXPECT_EQ(Refusals(broken, c.kind), c.refused ? 1 : 0);
        EXPECT_EQ(broken.empty(), !c.refused);
        CRTWabutment saved;
        ASSERT_TRUE(m_view->ExchangeWithTabs(saved, true, false));
        const TFoundationBlock& block = saved.m_Foundation;
        const double skew = saved.m_Superstructure.m_dSkew;
        const double lean = 1 / std::tan(skew * M_PI / 180);  // of the walls, on every block
        const int layers = c.kind == kFooting ? c.layers : 1;

        // The plan: every layer's outline as the calculation takes it, about one centre, and the
        // piles about it at their coordinates.
        const std::vector<TPictalCall> plan = RecordedCalls([&](CPictal* p) { m_view->DrawPreview(p, 1, 2); });
        size_t after = 0;
        const std::vector<TLoop> loops = BlockOutlines(plan, after);
        ASSERT_EQ(loops.size(), size_t(layers));
        const TPoint first = block.GetIrregularOutline(skew, 0)[0][0];
        const double cx = loops[0][0].x - kScale * first.x, cy = loops[0][0].y - kScale * first.y;
        for (int k = 0; k < layers; ++k) {
            const TLoop model = block.GetIrregularOutline(skew, k)[0];
            ASSERT_EQ(loops[size_t(k)].size(), model.size()) << k;
            for (size_t i = 0; i < model.size(); ++i) {
                EXPECT_NEAR(loops[size_t(k)][i].x, cx + kScale * model[i].x, 1e-6) << k;
                EXPECT_NEAR(loops[size_t(k)][i].y, cy + kScale * model[i].y, 1e-6) << k;
            }
        }
        std::vector<CCoord> piles;
        for (const TPictalCall& p : plan)
            if (p.id == DISPID_PICTAL_XCIRCLE && p.args[3].ToInt() == kMagenta)
                piles.emplace_back((p.args[0].ToDouble() - cx) / kScale, (p.args[1].ToDouble() - cy) / kScale);
        ASSERT_EQ(piles.size(), c.kind == kCap ? saved.m_PileGroup.m_Coords.size() : 0u);
        for (size_t i = 0; i < piles.size(); ++i) {
            EXPECT_NEAR(piles[i].x, saved.m_PileGroup.m_Coords[i].x, 1e-9) << i;
            EXPECT_NEAR(piles[i].y, saved.m_PileGroup.m_Coords[i].y, 1e-9) << i;
        }
        // The front wall's front face, the first stroke after the block, and its foot behind it:
        // within the top layer, both taken with the walls' lean undone, exactly when the check lets
        // it stand there.
        const auto face = std::find_if(plan.begin() + std::ptrdiff_t(after) + 1, plan.end(),
            [](const TPictalCall& p) { return p.id == DISPID_PICTAL_XLINE && p.args[4].ToInt() == kBlack; });
        ASSERT_NE(face, plan.end());
        const double fy = face->args[1].ToDouble();
        ASSERT_NEAR(face->args[3].ToDouble(), fy, 1e-9);
        const double fx1 = face->args[0].ToDouble() - lean * fy, fx2 = face->args[2].ToDouble() - lean * fy;
        ASSERT_NEAR(fx2 - fx1, kScale * c.width, 1e-6);
        TLoop top = loops.back();
        for (TPoint& p : top)
            p.x -= lean * p.y;
        const TPlanFootprint foot{(fx1 + fx2) / 2, fy + kScale * c.thickness / 2, false, kScale * c.width,
            kScale * c.thickness};
        const bool onPlan = FootprintsWithinOutline({foot}, {top});
        EXPECT_EQ(onPlan, !c.refused);

        // The elevation, the preview's and the body page's: the layers across as wide as their
        // outlines, the base centred on the abutment's centre line, the wall across within the top.
        const double W = kScale * saved.GetWidthAcross();
        const double layerHeight = block.m_dSize[0] / layers;
        const std::vector<TPictalCall> page = RecordedCalls([&](CPictal* p) { Body().RedrawSketch(1100, p); });
        const auto pageElevation = std::find_if(
            page.begin(), page.end(), [](const TPictalCall& p) { return p.id == DISPID_PICTAL_XPOLYLINE; });
        bool across[2] = {false, false};
        for (const double scale : {kScale, 1.0}) {
            SCOPED_TRACE(scale == 1 ? "页面立面" : "立面图");
            const std::vector<TPictalCall> calls = scale == 1
                ? std::vector<TPictalCall>(page.begin(), pageElevation)
                : RecordedCalls([&](CPictal* p) { m_view->DrawPreview(p, 1, 1); });
            std::vector<std::array<double, 4>> drawn, others;
            SplitLayers(Rectangles(calls), scale * layerHeight, drawn, others);
            ASSERT_EQ(drawn.size(), size_t(layers));
            for (int k = 0; k < layers; ++k) {
                const std::optional<TPlanExtent> e = block.GetIrregularExtent(k);
                ASSERT_TRUE(e);
                EXPECT_NEAR(drawn[size_t(k)][2], scale * (e->right - e->left), 1e-6) << k;
            }
            if (scale == kScale)
                EXPECT_NEAR(drawn[0][0] + drawn[0][2] / 2, -400 - W / 2, 1e-6);
            ASSERT_EQ(others.size(), 1u);  // the walls' outline
            const auto& wall = others[0];
            const auto& up = drawn.back();
            EXPECT_NEAR(wall[1], up[1] + up[3], 1e-6);
            EXPECT_NEAR(wall[2], scale * c.width, 1e-6);
            across[scale == 1 ? 1 : 0] = Within(wall[0], wall[0] + wall[2], up[0], up[0] + up[2]);
        }
        EXPECT_EQ(across[1], across[0]);

        // The side view, seen along the front wall: the layers along as long as their outlines, the
        // front wall's foot (from its front face up to the magenta line of its rear face) along within
        // the top, each as long as given.
        const std::vector<TPictalCall> side = RecordedCalls([&](CPictal* p) { m_view->DrawPreview(p, 1, 3); });
        std::vector<std::array<double, 4>> drawn, others;
        SplitLayers(Rectangles(side), kScale * layerHeight, drawn, others);
        ASSERT_EQ(drawn.size(), size_t(layers));
        for (int k = 0; k < layers; ++k) {
            const std::optional<TPlanExtent> e = block.GetIrregularExtent(k);
            ASSERT_TRUE(e);
            EXPECT_NEAR(drawn[size_t(k)][2], kScale * (e->back - e->front), 1e-6) << k;
        }
        const auto& up = drawn.back();
        const double footY = up[1] + up[3];
        double frontX = NAN, rearX = NAN;
        for (const TPictalCall& p : side)
            if (p.id == DISPID_PICTAL_XLINE && Near(p.args[0].ToDouble(), p.args[2].ToDouble())) {
                if (p.args[4].ToInt() == kBlack && Near(p.args[1].ToDouble(), footY) && p.args[3].ToDouble() > footY &&
                    std::isnan(frontX))
                    frontX = p.args[0].ToDouble();
                if (p.args[4].ToInt() == kMagenta && Near(p.args[3].ToDouble(), footY))
                    rearX = p.args[0].ToDouble();
            }
        ASSERT_FALSE(std::isnan(frontX));
        ASSERT_FALSE(std::isnan(rearX));
        EXPECT_NEAR(rearX - frontX, kScale * c.thickness, 1e-6);
        const bool along = Within(frontX, rearX, up[0], up[0] + up[2]);

        // What the plan shows is what the two views show, but for the narrow part of a T-shaped
        // block and the leaning walls' rear corner on a square block, which they cannot show: a
        // wall the plan stands on the block stands on it in both views.
        if (c.levels.size() == 2 && (skew == 90 || c.parallel))
            EXPECT_EQ(onPlan, across[0] && along);
        else
            EXPECT_TRUE(!onPlan || (across[0] && along));
    }
}

// As the user does it on the shown window: 扩大基础 of the shape 不规则 picked on the foundation page
// (its default outline, 6 m across by 4 m along), the front wall's sizes typed on the body page. The
// page's elevation, redrawn from what is typed, stands the footing centred under the abutment and
// the wall over it exactly where 计算 takes it; a wall that hangs off it is refused.
TEST_F(FrontWallTypedOnIrregularFootingTest, TheBodyPageDrawsTheTypedWallOnThePickedFootingWhereCalculateTakesIt)
{
    PickFoundation(1, 3);
    const auto* foundation = dynamic_cast<const CTabFoundation*>(m_view->GetPage(3));
    ASSERT_NE(foundation, nullptr);
    ASSERT_EQ(foundation->m_Block.GetKind(), kFooting);
    const double height = foundation->m_Block.m_dSize[0];
    ClickTab(2);
    TypeInto(Body().Item<QLineEdit>(1107), "0.4");  // 外侧至承台距离
    TypeInto(Body().Item<QLineEdit>(1106), "1.2");  // 前缘至承台距离
    TypeInto(Body().Item<QLineEdit>(1103), "1.3");  // 前墙底厚
    const struct {
        const char* width;  // 前墙宽度
        bool refused;
        const char* past;  // how far its right end leaves the footing
    } cases[] = {{"13", true, "7.400"}, {"5", false, ""}, {"5.7", true, "0.100"}, {"5.6", false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        ClickTab(2);
        TypeInto(Body().Item<QLineEdit>(1101), c.width);
        const std::vector<TPictalCall> page = RecordedCalls([&](CPictal* p) { Body().RedrawSketch(1100, p); });
        const auto elevationEnd = std::find_if(
            page.begin(), page.end(), [](const TPictalCall& p) { return p.id == DISPID_PICTAL_XPOLYLINE; });
        std::vector<std::array<double, 4>> layers, others;
        SplitLayers(Rectangles(std::vector<TPictalCall>(page.begin(), elevationEnd)), height, layers, others);
        ASSERT_EQ(layers.size(), 1u);
        ASSERT_EQ(others.size(), 1u);  // the walls' outline
        const auto& footing = layers[0];
        const auto& wall = others[0];
        // The footing as the calculation takes it: 6 m across, about the abutment's centre.
        EXPECT_NEAR(footing[2], 6.0, 1e-9);
        EXPECT_NEAR(footing[0] + footing[2] / 2, 3.0, 1e-9);
        EXPECT_NEAR(wall[1], footing[1] + footing[3], 1e-9);
        EXPECT_NEAR(wall[0], footing[0] + 0.4, 1e-9);
        EXPECT_NEAR(wall[2], std::stod(c.width), 1e-9);
        EXPECT_EQ(Within(wall[0], wall[0] + wall[2], footing[0], footing[0] + footing[2]), !c.refused);

        const std::vector<std::string> listed = m_view->ListValuesOutOfRange();
        const std::string refusal = Refusal(kFooting) + "右端超出扩大基础顶层右端" + c.past + "m。";
        EXPECT_EQ(Refusals(listed, kFooting), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(std::count(listed.begin(), listed.end(), refusal), 1);
            ExpectCalculateRefusedAt(refusal, 2, 1107);
        }
    }
}
