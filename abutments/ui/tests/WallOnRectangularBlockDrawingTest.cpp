// The wall abutment on a rectangular cap or a rectangular footing, at a skew, parallel to the bridge
// axis or not: its preview and its body page draw the piles on the cap exactly where Calculate takes
// them, and the front wall's foot on the block exactly where Calculate lets it stand. Across the
// bridge every length is drawn as given, along the skewed front edge; the walls' ends lean with the
// bridge axis on every block, the block only when parallel to it.
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "abutments/RTWabutment.h"
#include "abutments/ui/tests/RtwUiFixture.h"
#include "drawctl/PictalAbi.h"
#include "model/records/PileGroup.h"
#include "platform/FormatC.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/DrawnCapPlan.h"

using rtwtest::RtwViewTest;
using testsupport::RecordedCalls;

namespace {

constexpr double kScale = 100;  // the preview's drawing units a metre
constexpr double kPile = 1.2;   // the piles' diameter
constexpr char kOffCap[] = "每根桩必须整根位于承台之内：由横桥向桩基列数、顺桥向桩基列数、横桥向桩基间距、顺桥向桩基间距与"
                           "桩基中心偏心x、桩基中心偏心y定出的桩位上，桩身不得超出承台长度和承台宽度所围的承台。";
// The message of a front wall whose foot, `outer` in from the end of a 13.8 m block not parallel to
// the bridge axis skewed at `skew` (below 90), leans past the block's right end at its rear edge, 1.3 m
// behind its face: by outer + width + 1.3 cot(skew) - 13.8.
std::string FootOff(bool cap, double skew, double outer, double width)
{
    const double past = outer + width + 1.3 / std::tan(skew * M_PI / 180) - 13.8;
    const std::string block = cap ? "承台" : "扩大基础";
    return "前墙必须位于" + std::string(cap ? "承台" : "扩大基础的顶层") + "之内：前墙右端超出" +
           (cap ? "承台" : "扩大基础顶层") + "右端" + FormatC("%.3f", past) + "m。斜交角度为" + FormatC("%g", skew) +
           "°，未勾选“" + (cap ? "承台" : "基础") + "轴线与桥梁轴线平行”：前墙顺桥梁轴线斜置，" + block + "不随之斜置。";
}

// The abutment's 13.8 m × 5 m block (1.8 m high) of the kind at the skew, its 3 × 2 piles of 1.2 m
// at `spacing` across and 3 m along laid out as the foundation page saves them, its front wall
// `width` wide `outer` in from the block's end; its side walls hang out behind but for 0.1 m of
// their top length, so that they stand on the block wherever the front wall's foot does.
CRTWabutment OnBlock(int kind, double skew, int parallel, double spacing, double outer, double width)
{
    CRTWabutment a;
    a.m_Superstructure.m_dSkew = skew;
    a.m_Foundation.SetKind(kind);
    a.m_Foundation.m_nParallel = parallel;
    a.m_PileGroup.SetAngle(parallel ? skew : 90);
    a.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, kPile, 3, 2, spacing, 3, 30, 0, 0);
    TFrontWall& w = a.m_FrontWall;
    w.SetValues(w.m_dHeight, width, w.m_dTopThickness, w.m_dVariableStart, w.m_dVariableHeight, w.m_dBottomThickness,
        outer, w.m_dFrontDistance);
    a.m_BackWall.m_dLength = width;
    a.m_SideWalls.m_dBottomLength = a.m_SideWalls.m_dTopLength - 0.1;
    return a;
}

// The plan the preview draws, in metres.
testsupport::TDrawnCapPlan PreviewPlan(CRTWabutmentView& view)
{
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    view.DrawPreview(&pictal, true, 2);
    testsupport::TDrawnCapPlan plan = testsupport::ReadDrawnCapPlan(*recorder, kScale);
    recorder->Release();
    return plan;
}

// An elevation's block (its one black rectangle as high as the block, anchored at its lower left
// corner) across, and the piles' shafts under it (each from its left side, the black stroke down
// from the block's underside 3.75 radii long), each as [left, right].
struct TDrawnAcross {
    std::array<double, 2> block = {NAN, NAN};
    std::vector<std::array<double, 2>> piles;
};

TDrawnAcross ReadAcross(const std::vector<TPictalCall>& calls, double scale, double height)
{
    TDrawnAcross drawn;
    double bottom = NAN;
    for (const TPictalCall& c : calls)
        if (c.id == DISPID_PICTAL_XRECTANGLE && c.args[5].ToInt() == 0 && c.args[6].ToInt() == 0 &&
            std::fabs(c.args[2].ToDouble() - scale * height) < 1e-9) {
            drawn.block = {c.args[0].ToDouble(), c.args[0].ToDouble() + c.args[3].ToDouble()};
            bottom = c.args[1].ToDouble();
        }
    const double r = scale * kPile / 2;
    for (const TPictalCall& c : calls)
        if (c.id == DISPID_PICTAL_XLINE && c.args[4].ToInt() == 0 && std::fabs(c.args[1].ToDouble() - bottom) < 1e-9 &&
            std::fabs(c.args[3].ToDouble() - (bottom - 3.75 * r)) < 1e-9 &&
            std::fabs(c.args[0].ToDouble() - c.args[2].ToDouble()) < 1e-9)
            drawn.piles.push_back({c.args[0].ToDouble(), c.args[0].ToDouble() + 2 * r});
    return drawn;
}

bool AllWithin(const TDrawnAcross& drawn)
{
    return std::all_of(drawn.piles.begin(), drawn.piles.end(), [&](const std::array<double, 2>& p) {
        return p[0] >= drawn.block[0] - 1e-6 && p[1] <= drawn.block[1] + 1e-6;
    });
}

}  // namespace

// The piles across at 5.5 m stand on the cap as given at every skew, 0.6 m from its ends (0.6 /
// sin(skew) from the ends of a cap parallel to the bridge axis, measured level with them), where
// stretched by 1 / sin(skew) they would not; at 6 m they reach past a parallel cap's ends only at 30
// degrees; at 6.5 m past every cap. Each is drawn on the cap in the plan exactly when Calculate takes
// the abutment, and so in the elevations of the preview and of the body page; there a parallel cap's
// lean, which the elevation cannot show, may only draw on the cap a pile that Calculate refuses.
TEST_F(RtwViewTest, EachPileIsDrawnOnTheRectangularCapExactlyWhenCalculateTakesIt)
{
    ShowFrameActive();
    const struct {
        double spacing;
        bool refusedParallelAt30;
        bool refused;
    } spacings[] = {{5.5, false, false}, {6.0, true, false}, {6.5, true, true}};
    int n = 0;
    for (double skew : {90.0, 60.0, 30.0})
        for (int parallel : {0, 1})
            for (const auto& s : spacings) {
                SCOPED_TRACE(testing::Message() << "斜交" << skew << (parallel ? " 平行" : "") << " 间距" << s.spacing);
                const bool refused = s.refused || (skew == 30 && parallel && s.refusedParallelAt30);
                const std::string path = m_files.File("桩" + std::to_string(++n) + ".rwa");
                // The front wall 9 m wide in the middle of the cap stands on it at every skew.
                CRTWabutment a = OnBlock(TFoundationBlock::RectangularCap, skew, parallel, s.spacing, 2.4, 9);
                ASSERT_TRUE(a.SaveToFile(path));
                OpenFile(path);
                ASSERT_EQ(m_view->m_strPath, path);
                const std::vector<std::string> none;
                EXPECT_EQ(m_view->ListValuesOutOfRange(), refused ? std::vector<std::string>{kOffCap} : none);

                const testsupport::TDrawnCapPlan plan = PreviewPlan(*m_view);
                ASSERT_EQ(plan.cap.size(), 4u);
                ASSERT_EQ(plan.piles.size(), 6u);
                EXPECT_EQ(PilesWithinOutline(plan.piles, 0, kPile, -1, {plan.cap}), !refused);

                const std::vector<TPictalCall> page = RecordedCalls([&](CPictal* p) { Body().RedrawSketch(1100, p); });
                const auto pageElevation = std::find_if(
                    page.begin(), page.end(), [](const TPictalCall& p) { return p.id == DISPID_PICTAL_XPOLYLINE; });
                for (const double scale : {kScale, 1.0}) {
                    SCOPED_TRACE(scale == 1 ? "页面立面" : "立面图");
                    const TDrawnAcross drawn = ReadAcross(scale == 1
                            ? std::vector<TPictalCall>(page.begin(), pageElevation)
                            : RecordedCalls([&](CPictal* p) { m_view->DrawPreview(p, true, 1); }),
                        scale, 1.8);
                    EXPECT_NEAR(drawn.block[1] - drawn.block[0], scale * 13.8, 1e-6);
                    ASSERT_EQ(drawn.piles.size(), 3u);
                    for (size_t i = 1; i < drawn.piles.size(); ++i)
                        EXPECT_NEAR(drawn.piles[i][0] - drawn.piles[i - 1][0], scale * s.spacing, 1e-6);
                    if (parallel && skew != 90)
                        EXPECT_TRUE(refused || AllWithin(drawn));
                    else
                        EXPECT_EQ(AllWithin(drawn), !refused);
                }
            }
}

// The front wall's foot, 1.3 m deep behind its face 1.2 m behind the block's front edge, its ends
// leaning with the bridge axis: on a block parallel to the axis it stands as far in from the leaning
// ends at its rear as at its face; on one that is not, its rear edge reaches 1.3 cot(skew) further
// across. The abutment's own 13 m wall 0.4 m in from the 13.8 m block's ends stands on it square or
// parallel only; an 11 m wall 1.4 m in stands on it at 60 degrees but not at 30; a 9 m wall 2.4 m in
// at both. The plan draws the foot within the block exactly when Calculate takes it.
TEST_F(RtwViewTest, TheFrontWallsFootIsDrawnOnTheRectangularBlockExactlyWhenCalculateTakesIt)
{
    ShowFrameActive();
    const struct {
        double outer, width;
        double leansOffAt;  // the skew at and below which its rear edge leaves a block not parallel
    } walls[] = {{0.4, 13, 60}, {1.4, 11, 30}, {2.4, 9, 0}};
    int n = 0;
    for (int kind : {TFoundationBlock::RectangularCap, TFoundationBlock::RectangularFooting})
        for (double skew : {90.0, 60.0, 30.0})
            for (int parallel : {0, 1})
                for (const auto& w : walls) {
                    const bool cap = kind == TFoundationBlock::RectangularCap;
                    SCOPED_TRACE(testing::Message() << (cap ? "承台" : "扩大基础") << " 斜交" << skew
                                                    << (parallel ? " 平行" : "") << " 前墙宽" << w.width);
                    const bool refused = skew != 90 && !parallel && skew <= w.leansOffAt;
                    const std::string path = m_files.File("墙" + std::to_string(++n) + ".rwa");
                    CRTWabutment a = OnBlock(kind, skew, parallel, 5.5, w.outer, w.width);
                    if (!cap)
                        a.m_Foundation.SetLayerCount(1);
                    ASSERT_TRUE(a.SaveToFile(path));
                    OpenFile(path);
                    ASSERT_EQ(m_view->m_strPath, path);
                    // A foot off the block is refused by its own message (the side wall at its end
                    // leans off too).
                    const std::vector<std::string> listed = m_view->ListValuesOutOfRange();
                    EXPECT_EQ(std::count(listed.begin(), listed.end(), FootOff(cap, skew, w.outer, w.width)),
                        refused ? 1 : 0);
                    EXPECT_EQ(listed.empty(), !refused);

                    // The front wall's face: the frontmost black stroke across as long as the wall.
                    const std::vector<TPictalCall> calls =
                        RecordedCalls([&](CPictal* p) { m_view->DrawPreview(p, true, 2); });
                    double fx1 = NAN, fx2 = NAN, fy = HUGE_VAL;
                    for (const TPictalCall& c : calls) {
                        if (c.id != DISPID_PICTAL_XLINE || c.args[4].ToInt() != 0 || c.args[6].ToInt() != 0)
                            continue;
                        const double x1 = c.args[0].ToDouble() / kScale, y1 = c.args[1].ToDouble() / kScale;
                        const double x2 = c.args[2].ToDouble() / kScale, y2 = c.args[3].ToDouble() / kScale;
                        if (std::fabs(y1 - y2) < 1e-9 && std::fabs(std::fabs(x2 - x1) - w.width) < 1e-9 && y1 < fy) {
                            fx1 = std::min(x1, x2);
                            fx2 = std::max(x1, x2);
                            fy = y1;
                        }
                    }
                    ASSERT_FALSE(std::isnan(fx1));
                    const testsupport::TDrawnCapPlan plan = PreviewPlan(*m_view);
                    ASSERT_FALSE(plan.block.empty());
                    TLoop block = plan.block.front();
                    ASSERT_EQ(block.size(), 4u);
                    // Its face as far in from the block's end as given, the block's end leaning with it
                    // only when parallel to the bridge axis.
                    const double lean = 1 / std::tan(skew * M_PI / 180);
                    TPoint corner = block[0];  // the front left one
                    for (const TPoint& p : block)
                        if (p.y < corner.y - 1e-9 || (std::fabs(p.y - corner.y) < 1e-9 && p.x < corner.x))
                            corner = p;
                    EXPECT_NEAR(fx1 - (corner.x + (parallel ? lean : 0.0) * (fy - corner.y)), w.outer, 1e-9);
                    // The foot and the block with the walls' lean undone: the foot a rectangle.
                    for (TPoint& p : block)
                        p.x -= lean * p.y;
                    const double tb = a.m_FrontWall.GetBottomThickness();
                    const TPlanFootprint foot{(fx1 + fx2) / 2 - lean * fy, fy + tb / 2, false, w.width, tb};
                    EXPECT_EQ(FootprintsWithinOutline({foot}, {block}), !refused);
                }
}

// The program's own wall abutment at a skew of 30 degrees on its rectangular cap, as the user meets it:
// not parallel to the bridge axis, 计算 clicked in the shown window is refused with the message of
// the foot that leans off the cap, shown on the foundation page at the axis-parallel tick, and no
// book is written; parallel to the axis, where the cap leans with the walls, the same click
// calculates.
TEST_F(RtwViewTest, CalculateClickedRefusesAFootLeaningOffTheCapAndTakesItOnACapThatLeansWithIt)
{
    ShowFrameActive();
    for (int parallel : {0, 1}) {
        SCOPED_TRACE(parallel ? "平行" : "不平行");
        const std::string path = m_files.File(std::string("默认") + (parallel ? "平行" : "") + ".rwa");
        CRTWabutment a;
        a.m_Superstructure.m_dSkew = 30;
        a.m_Foundation.m_nParallel = parallel;
        a.m_PileGroup.SetAngle(parallel ? 30 : 90);
        ASSERT_TRUE(a.SaveToFile(path));
        OpenFile(path);
        ASSERT_EQ(m_view->m_strPath, path);
        const std::string book = m_files.File(std::string("默认") + (parallel ? "平行" : "") + "_结果_墙式桥台.txt");
        ClickTab(0);
        m_prompt.Clear();
        QTest::mouseClick(m_view->Item<QWidget>(1597), Qt::LeftButton);
        ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
        m_view->WaitForWorker();
        const std::string footOff = FootOff(true, 30, 0.4, 13);
        if (parallel) {
            EXPECT_FALSE(m_prompt.Contains("前墙必须位于")) << testing::PrintToString(m_prompt.Texts());
            EXPECT_TRUE(std::filesystem::exists(book));
        } else {
            EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{footOff});
            EXPECT_FALSE(std::filesystem::exists(book));
            EXPECT_EQ(m_view->GetTabs()->GetCurSel(), 3);
            QWidget* tick = m_view->GetPage(3)->GetDlgItem(1300);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == tick; }, 5000));
        }
    }
}
