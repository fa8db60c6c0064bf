// Every wall of the wall abutment, the front wall and each side wall but its cantilever, stands on
// its cap or footing as the plan draws it: on a rectangular cap, on rectangular footings of one and
// of three steps, on U and L footings, at skews either side of square, parallel to the bridge axis
// or not. Calculate refuses exactly the walls the plan draws off the block's top layer (a U or L
// footing's front-wall and side-wall footings, not the room between them), at both ends of each
// limit across and along.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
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

namespace {

constexpr double kScale = 100;  // the preview's drawing units a metre
constexpr char kSideOffCap[] =
    "侧墙（悬臂除外）必须位于承台之内：右侧墙后端超出承台右端0.594m。"
    "斜交角度为75°，未勾选“承台轴线与桥梁轴线平行”：侧墙顺桥梁轴线斜置，承台不随之斜置。";

enum class EBlock { Cap, Footing, ThreeSteps, U, L, LBothSides };

const char* Name(EBlock b)
{
    switch (b) {
    case EBlock::Cap: return "承台";
    case EBlock::Footing: return "一层扩大基础";
    case EBlock::ThreeSteps: return "三层扩大基础";
    case EBlock::U: return "U型基础";
    case EBlock::L: return "L型基础";
    case EBlock::LBothSides: return "L型基础上双侧侧墙";
    }
    return "";
}

// The abutment on a block whose top is 13.8 m across and 5 m along: the cap; a footing of that
// base, or of three steps set back 0.25 m on every side by each of the two lower ones; a U or L
// footing of 1.2 m side-wall and 2 m front-wall footings. The front wall 13 m wide (13.2 m on a U
// or L, whose front wall stands 0.5 m behind the front edge on its 2 m footing), its foot 1.3 m
// deep; the side walls 0.8 m thick, 5 m long at the top of which 3 m hang out behind. On a cap or a
// rectangular footing the front wall is 9 m wide, so that it stands somewhere across at every skew.
CRTWabutment OnBlock(EBlock kind, double skew, int parallel)
{
    CRTWabutment a;
    a.m_Superstructure.m_dSkew = skew;
    TFoundationBlock& f = a.m_Foundation;
    f.m_nParallel = parallel;
    const bool legs = kind == EBlock::U || kind == EBlock::L || kind == EBlock::LBothSides;
    switch (kind) {
    case EBlock::Cap: break;
    case EBlock::Footing: f.SetKind(TFoundationBlock::RectangularFooting); break;
    case EBlock::ThreeSteps:
        f.SetKind(TFoundationBlock::RectangularFooting);
        f.SetSizes(2.4, 14.8, 6.0, 0, 0, 0, 0);
        f.SetLayerCount(3);
        for (int i = 0; i < 3; ++i)
            f.SetLayer(i, 0.25, 0.25, 0.25, 0, 0);
        break;
    default:
        f.SetKind(kind == EBlock::U ? TFoundationBlock::UFooting : TFoundationBlock::LFooting);
        f.SetSizes(1.8, 13.8, 5.0, 0, 1.2, 2.0, 0);
        break;
    }
    if (f.IsFooting() && kind != EBlock::ThreeSteps)
        f.SetLayerCount(1);
    a.m_PileGroup.SetAngle(parallel ? skew : 90);
    TFrontWall& w = a.m_FrontWall;
    w.SetValues(w.m_dHeight, legs ? 13.2 : 9, w.m_dTopThickness, w.m_dVariableStart, w.m_dVariableHeight, 1.3,
        legs ? 0.3 : 2.4, legs ? 0.5 : 1.2);
    a.m_BackWall.m_dLength = w.m_dWidth;
    TWingWall& s = a.m_SideWalls;
    s.SetValues(s.m_dHeight, 0.8, 5, s.m_dRearHeight, s.m_dVariableHeight, 3, 0, 0, 0, kind == EBlock::L ? 1 : 0);
    return a;
}

// What the plan draws of the walls' feet and of the block's top layer, in metres, the walls' lean
// with the bridge axis undone (x less `lean` a metre along): the front wall's face (the frontmost
// black stroke across as long as the wall) and its foot behind it as deep as `depth`; each side
// wall's outer face (the black stroke back from an end of that face) with its rear end (the stroke
// across from there, as long as the wall is thick), less its cantilever `cantilever` long on the
// face's leaning length.
struct TDrawnWalls {
    TLoop top;
    std::vector<TPlanFootprint> feet;
    int sideWalls = 0;
};

TDrawnWalls ReadWalls(const std::function<void(CPictal*)>& draw, double width, double depth, double cantilever,
    double lean)
{
    TDrawnWalls drawn;
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    draw(&pictal);
    // The block's outlines, its top layer's the last, as every plan's test reads them.
    const testsupport::TDrawnCapPlan plan = testsupport::ReadDrawnCapPlan(*recorder, kScale);
    std::vector<std::array<double, 4>> strokes;
    for (const TPictalCall& c : recorder->Calls())
        if (c.id == DISPID_PICTAL_XLINE && c.args[4].ToInt() == 0 && c.args[6].ToInt() == 0)
            strokes.push_back({c.args[0].ToDouble() / kScale, c.args[1].ToDouble() / kScale,
                c.args[2].ToDouble() / kScale, c.args[3].ToDouble() / kScale});
    recorder->Release();
    if (plan.block.empty())
        return drawn;
    drawn.top = plan.block.back();
    for (TPoint& p : drawn.top)
        p.x -= lean * p.y;
    auto same = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
    double fx1 = NAN, fx2 = NAN, fy = HUGE_VAL;
    for (const auto& s : strokes)
        if (same(s[1], s[3]) && same(std::fabs(s[2] - s[0]), width) && s[1] < fy) {
            fx1 = std::min(s[0], s[2]);
            fx2 = std::max(s[0], s[2]);
            fy = s[1];
        }
    if (std::isnan(fx1))
        return drawn;
    drawn.feet.push_back({(fx1 + fx2) / 2 - lean * fy, fy + depth / 2, false, width, depth});
    for (const double end : {fx1, fx2}) {
        // The longest stroke back from the end of the face, then the one across from its rear end.
        const std::array<double, 4>* face = nullptr;
        for (const auto& s : strokes)
            if (same(s[0], end) && same(s[1], fy) && s[3] > fy + 1e-9 && (!face || s[3] > (*face)[3]))
                face = &s;
        if (!face)
            continue;
        for (const auto& s : strokes)
            if (same(s[0], (*face)[2]) && same(s[1], (*face)[3]) && same(s[1], s[3])) {
                const double t = std::fabs(s[2] - s[0]);
                const double run = std::hypot((*face)[2] - (*face)[0], (*face)[3] - (*face)[1]);
                const double stands = ((*face)[3] - fy) * (run - cantilever) / run;
                const double middle = end == fx1 ? end + t / 2 : end - t / 2;
                if (stands > 0)
                    drawn.feet.push_back({middle - lean * fy, fy + stands / 2, false, t, stands});
                ++drawn.sideWalls;
            }
    }
    return drawn;
}

// Whether the plan `draw` draws puts a wall of the abutment off the block's top layer.
bool DrawnOff(const std::function<void(CPictal*)>& draw, const CRTWabutment& a)
{
    const double skew = a.m_Superstructure.m_dSkew;
    const double lean = std::cos(skew * M_PI / 180) / std::sin(skew * M_PI / 180);
    const TDrawnWalls drawn = ReadWalls(draw, a.m_FrontWall.m_dWidth, a.m_FrontWall.GetBottomThickness(),
        a.m_SideWalls.m_dBottomLength, lean);
    EXPECT_GE(drawn.top.size(), 4u);
    EXPECT_EQ(drawn.sideWalls, a.m_SideWalls.m_nOneSide ? 1 : 2);
    return !FootprintsWithinOutline(drawn.feet, {drawn.top});
}

// The plan of the abutment drawn by itself.
bool PlanDrawsAWallOff(CRTWabutment a)
{
    return DrawnOff([&](CPictal* p) { a.DrawPlan(p, 0, 0, true, true, kScale, true, false); }, a);
}

// A wall the data check lists off its block.
bool WallListed(const std::vector<std::string>& listed)
{
    return std::any_of(listed.begin(), listed.end(), [](const std::string& m) {
        return m.rfind("前墙必须位于", 0) == 0 || m.rfind("侧墙（悬臂除外）必须位于", 0) == 0;
    });
}

// A value set into the abutment as the field holding it does: the outer distance (1107) or the
// front wall's distance behind the front edge (1106).
void Place(CRTWabutment& a, int id, double v)
{
    (id == 1107 ? a.m_FrontWall.m_dOuterDistance : a.m_FrontWall.m_dFrontDistance) = v;
}

}  // namespace

// For each block, skew and tick: the outer distances (and the distances behind the front edge) at
// which the plan draws every wall on the block are found by moving the walls across (and along) the
// drawn plan; just inside either end of each stretch the data check lists no wall and just outside
// it lists one, and the preview draws each case as the plan does. Where no place keeps the walls on
// the block (a side wall leaning off a U's 1.2 m leg, the second side wall on an L), the walls as
// given are listed and drawn off.
TEST_F(RtwViewTest, EachWallIsDrawnOffItsBlockExactlyWhenCalculateRefusesIt)
{
    ShowFrameActive();
    int n = 0;
    for (EBlock kind : {EBlock::Cap, EBlock::Footing, EBlock::ThreeSteps, EBlock::U, EBlock::L, EBlock::LBothSides})
        for (double skew : {30.0, 60.0, 75.0, 90.0, 120.0})
            for (int parallel : {0, 1}) {
                SCOPED_TRACE(testing::Message() << Name(kind) << " 斜交" << skew << (parallel ? " 平行" : " 不平行"));
                CRTWabutment given = OnBlock(kind, skew, parallel);
                const std::string path = m_files.File("墙" + std::to_string(++n) + ".rwa");
                ASSERT_TRUE(given.SaveToFile(path));
                OpenFile(path);
                ASSERT_EQ(m_view->m_strPath, path);
                CGeneralDialog& body = *m_view->GetPage(2);
                bool stands = false;
                for (int id : {1107, 1106}) {
                    SCOPED_TRACE(id);
                    // The stretch where the plan draws the walls on the block, looked for 5 cm apart.
                    std::vector<double> on;
                    for (double v = -4; v <= 6; v += 0.05) {
                        CRTWabutment a = given;
                        Place(a, id, v);
                        if (!PlanDrawsAWallOff(a))
                            on.push_back(v);
                    }
                    std::vector<std::pair<double, bool>> cases;  // the value and whether a wall is off
                    if (on.empty()) {
                        const double v = id == 1107 ? given.m_FrontWall.m_dOuterDistance : given.m_FrontWall.m_dFrontDistance;
                        cases.push_back({v, true});
                    } else {
                        stands = true;
                        // Each end found to a micrometre, then a millimetre either side of it.
                        auto edge = [&](double inside, double outside) {
                            for (int i = 0; i < 30; ++i) {
                                const double mid = (inside + outside) / 2;
                                CRTWabutment a = given;
                                Place(a, id, mid);
                                (PlanDrawsAWallOff(a) ? outside : inside) = mid;
                            }
                            return inside;
                        };
                        const double low = edge(on.front(), on.front() - 0.05);
                        const double high = edge(on.back(), on.back() + 0.05);
                        cases = {{low - 0.001, true}, {low + 0.001, false}, {high - 0.001, false}, {high + 0.001, true}};
                    }
                    for (const auto& [v, off] : cases) {
                        SCOPED_TRACE(testing::Message() << "取值" << v);
                        ClickTab(2);
                        body.SetDlgItemText(id, FormatC("%.6f", v));
                        ASSERT_TRUE(body.ExchangeData(true));
                        EXPECT_EQ(WallListed(m_view->ListValuesOutOfRange()), off);
                        CRTWabutment a = given;
                        Place(a, id, v);
                        EXPECT_EQ(DrawnOff([&](CPictal* p) { m_view->DrawPreview(p, true, 2); }, a), off);
                    }
                    // The distance behind the front edge is looked at with the walls in the middle of
                    // where they stand across.
                    const double keep = id == 1107 && !on.empty() ? (on.front() + on.back()) / 2
                                                                  : given.m_FrontWall.m_dOuterDistance;
                    if (id == 1107)
                        Place(given, id, keep);
                    body.SetDlgItemText(1107, FormatC("%.6f", given.m_FrontWall.m_dOuterDistance));
                    body.SetDlgItemText(1106, FormatC("%.6f", given.m_FrontWall.m_dFrontDistance));
                }
                // The 9 m front wall with its side walls stands somewhere on the cap and on the
                // rectangular footings at every skew; on the U and the L only square or where the
                // footing leans with them: the 1.2 m legs are too narrow for a side wall leaning
                // across them. The L under two side walls carries none of them.
                const bool legs = kind == EBlock::U || kind == EBlock::L;
                EXPECT_EQ(stands, kind != EBlock::LBothSides && (!legs || skew == 90 || parallel));
            }
}

// The program's own abutment at a skew of 75 degrees on its cap not parallel to the bridge axis:
// its front wall's foot stands on the cap, but its right side wall, leaning with the bridge axis,
// is drawn past the cap's end. 计算 clicked in the shown window is refused with the side wall's
// message, the foundation page shown with the axis-parallel tick focused, and no book is written;
// the data check lists it, and the stored file still opens.
TEST_F(RtwViewTest, CalculateClickedRefusesASideWallLeaningOffTheCapThatItsFrontWallStandsOn)
{
    ShowFrameActive();
    CRTWabutment a;
    a.m_Superstructure.m_dSkew = 75;
    EXPECT_TRUE(PlanDrawsAWallOff(a));
    const std::string path = m_files.File("斜75.rwa");
    ASSERT_TRUE(a.SaveToFile(path));
    OpenFile(path);
    ASSERT_EQ(m_view->m_strPath, path);
    EXPECT_EQ(m_view->ListValuesOutOfRange(), std::vector<std::string>{kSideOffCap});
    ClickTab(0);
    m_prompt.Clear();
    QTest::mouseClick(m_view->Item<QWidget>(1597), Qt::LeftButton);
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{kSideOffCap});
    EXPECT_FALSE(std::filesystem::exists(m_files.File("斜75_结果_墙式桥台.txt")));
    EXPECT_EQ(m_view->GetTabs()->GetCurSel(), 3);
    QWidget* tick = m_view->GetPage(3)->GetDlgItem(1300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == tick; }, 5000));

    // 侧墙悬臂长 typed so that the side walls stand on the cap no further back than the front wall's
    // foot: Calculate takes it.
    ClickTab(2);
    TypeInto(m_view->GetPage(2)->Item<QLineEdit>(1125), "4.9");
    EXPECT_TRUE(m_view->ListValuesOutOfRange().empty());
}
