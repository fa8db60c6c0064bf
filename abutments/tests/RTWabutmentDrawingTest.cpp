// The wall abutment's three views through the recording stand-in control.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "abutments/RTWabutment.h"
#include "platform/FormatC.h"
#include "abutments/tests/AbutmentTestSupport.h"
#include "drawctl/PictalAbi.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/SupportTestSupport.h"
#include "testsupport/ViewLayoutCheck.h"

namespace {

class RTWabutmentDrawing : public ::testing::Test {
protected:
    RTWabutmentDrawing() : m_rec(new CPictalRecorder), m_pictal(m_rec) { m_rec->Release(); }
    void SetUp() override { abutmenttest::PrepareCodes(); }

    bool HasLine(double x1, double y1, double x2, double y2, double tol = 1e-9) const
    {
        for (const TPictalCall& c : m_rec->CallsOf(DISPID_PICTAL_XLINE)) {
            const double a[4] = {c.args[0].ToDouble(), c.args[1].ToDouble(), c.args[2].ToDouble(),
                c.args[3].ToDouble()};
            if (std::fabs(a[0] - x1) < tol && std::fabs(a[1] - y1) < tol && std::fabs(a[2] - x2) < tol &&
                std::fabs(a[3] - y2) < tol)
                return true;
        }
        return false;
    }
    size_t Count(int id) const { return m_rec->CallsOf(id).size(); }
    size_t CountColour(int id, size_t arg, int colour) const
    {
        size_t n = 0;
        for (const TPictalCall& c : m_rec->CallsOf(id))
            n += c.args[arg].ToInt() == colour ? 1 : 0;
        return n;
    }
    bool AllFinite() const
    {
        for (const TPictalCall& c : m_rec->Calls())
            for (const auto& a : c.args)
                if (a.GetType() == CVariant::VT_R8 && !std::isfinite(a.ToDouble()))
                    return false;
        return true;
    }

    CPictalRecorder* m_rec;
    CPictal m_pictal;
};

// The foundations the wall abutment stands on in the table below, with the skews it is drawn at.
struct TViewsCase {
    const char* name;
    int kind;
    double skew;
    int parallel;  // 基础轴线与桥梁轴线平行
};

const TViewsCase kViewsCases[] = {
    {"扩大基础-正交", TFoundationBlock::RectangularFooting, 90, 0},
    {"扩大基础-斜交30", TFoundationBlock::RectangularFooting, 30, 0},
    {"扩大基础-斜交30-平行", TFoundationBlock::RectangularFooting, 30, 1},
    // 6 m × 4 m: the 13 m wall runs past it.
    {"不规则扩大基础-正交", TFoundationBlock::IrregularFooting, 90, 0},
    {"不规则扩大基础-斜交30", TFoundationBlock::IrregularFooting, 30, 0},
    {"不规则扩大基础-斜交30-平行", TFoundationBlock::IrregularFooting, 30, 1},
    {"矩形承台-正交", TFoundationBlock::RectangularCap, 90, 0},
    {"矩形承台-斜交30", TFoundationBlock::RectangularCap, 30, 0},
    {"矩形承台-斜交30-平行", TFoundationBlock::RectangularCap, 30, 1},
};

CRTWabutment ViewsCaseAbutment(const TViewsCase& c)
{
    CRTWabutment a;
    a.m_Superstructure.m_dSkew = c.skew;
    TFoundationBlock& block = a.m_Foundation;
    block.SetKind(c.kind);
    block.m_nParallel = c.parallel;
    if (c.kind == TFoundationBlock::IrregularFooting)
        block.m_Outline.SetLines({TLine(0, 6, 0), TLine(4, 6, 0)}, 0, 0);
    if (block.IsFooting())
        block.SetLayerCount(1);
    return a;
}

// The calls that draw, without the layers and the update.
std::vector<std::string> Drawn(const std::vector<TPictalCall>& calls)
{
    std::vector<std::string> drawn;
    for (const TPictalCall& c : calls)
        if (c.id >= DISPID_PICTAL_XLINE && c.id <= DISPID_PICTAL_XPOLYLINE && c.id != DISPID_PICTAL_XUPDATE)
            drawn.push_back(c.ToString());
    std::sort(drawn.begin(), drawn.end());
    return drawn;
}

// Black solid strokes as (x1, y1, x2, y2).
std::vector<std::array<double, 4>> BlackStrokes(const std::vector<TPictalCall>& calls)
{
    std::vector<std::array<double, 4>> strokes;
    for (const TPictalCall& c : calls)
        if (c.id == DISPID_PICTAL_XLINE && c.args[4].ToInt() == 0 && c.args[6].ToInt() == 0)
            strokes.push_back({c.args[0].ToDouble(), c.args[1].ToDouble(), c.args[2].ToDouble(), c.args[3].ToDouble()});
    return strokes;
}

// The strokes moved so that the first starts at the origin.
std::vector<std::array<double, 4>> FromFirst(std::vector<std::array<double, 4>> strokes)
{
    if (strokes.empty())
        return strokes;
    const double x = strokes[0][0], y = strokes[0][1];
    for (auto& s : strokes)
        s = {s[0] - x, s[1] - y, s[2] - x, s[3] - y};
    return strokes;
}

void ExpectSameStrokes(const std::vector<std::array<double, 4>>& a, const std::vector<std::array<double, 4>>& b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < 4; ++j)
            EXPECT_NEAR(a[i][j], b[i][j], 1e-6) << i;
}

TEST_F(RTWabutmentDrawing, TheViewsStandClearOfOneAnotherUnderTheirTitlesOnEveryFoundationAndSkew)
{
    const std::vector<std::string> titles = {"立面图", "平面图", "侧面图"};
    // The walls as the rectangular footing draws them at each skew and tick: the plan's, the side
    // view's above the foundation, and the elevation's outline with its stopper blocks.
    std::map<std::pair<double, int>, std::vector<std::array<double, 4>>> planWalls, sideWalls, elevationWalls;
    for (const TViewsCase& c : kViewsCases) {
        SCOPED_TRACE(c.name);
        CRTWabutment a = ViewsCaseAbutment(c);
        auto record = [&](int view) {
            m_rec->ClearCalls();
            a.DrawViews(&m_pictal, true, view);
            return m_rec->Calls();
        };
        // Each view alone stands where it stands with the others, under its own title, clear of them.
        std::vector<testsupport::TTitledView> views;
        std::vector<std::string> together;
        for (int view : {1, 2, 3}) {
            const std::vector<TPictalCall> calls = record(view);
            views.push_back(testsupport::TitledView(calls));
            const std::vector<std::string> drawn = Drawn(calls);
            together.insert(together.end(), drawn.begin(), drawn.end());
        }
        std::sort(together.begin(), together.end());
        const std::vector<TPictalCall> all = record(0);
        EXPECT_EQ(Drawn(all), together);
        EXPECT_EQ(testsupport::FindViewLayoutFaults(views, titles), std::vector<std::string>{});
        EXPECT_EQ(testsupport::FindNegativeDimensions(all), std::vector<std::string>{});

        // The side view: the foundation's width along, as given, right under it, or under the piles'
        // shafts.
        const double S = 100;
        const bool piles = a.m_Foundation.GetKind() <= TFoundationBlock::NoCap;
        const std::optional<TPlanExtent> base = a.m_Foundation.GetIrregularExtent(0);
        const double length = S * (base ? base->back - base->front : a.m_Foundation.m_dSize[2]);
        m_rec->ClearCalls();
        a.DrawSide(&m_pictal, 0, 0, true, true, S, false, false);
        const std::vector<TPictalCall> side = m_rec->Calls();
        const double hw = a.m_FrontWall.m_dHeight, hf = a.m_Foundation.m_dSize[0];
        const double bottom = -S * (a.m_Bearings.m_Row[0].totalHeight + hw + hf);
        bool underIt = false;
        for (const TPictalCall& d : side) {
            if (d.id != DISPID_PICTAL_XDIMENSION || std::fabs(d.args[2].ToDouble() - length) > 1e-6)
                continue;
            const double x = d.args[0].ToDouble(), y = d.args[1].ToDouble(), h = d.args[6].ToDouble();
            // Its ends are the foundation's ends: a bottom edge of the foundation runs between them.
            bool ends = false;
            for (const TPictalCall& e : side)
                if (e.id == DISPID_PICTAL_XLINE)
                    ends = ends || (std::fabs(e.args[1].ToDouble() - bottom) < 1e-6 &&
                                       std::fabs(e.args[3].ToDouble() - bottom) < 1e-6 &&
                                       std::fabs(std::min(e.args[0].ToDouble(), e.args[2].ToDouble()) - x) < 1e-6 &&
                                       std::fabs(std::fabs(e.args[2].ToDouble() - e.args[0].ToDouble()) - length) < 1e-6);
                else if (e.id == DISPID_PICTAL_XRECTANGLE)
                    ends = ends || (std::fabs(e.args[1].ToDouble() - bottom) < 1e-6 &&
                                       std::fabs(e.args[0].ToDouble() - x) < 1e-6 &&
                                       std::fabs(e.args[3].ToDouble() - length) < 1e-6);
            // Its text band (1.6 text heights over the line) within a text height under what it measures.
            const double under = bottom - (piles ? 3 * S * a.m_PileGroup.GetSide(false) : 0.0);
            const double clear = under - (y + 1.6 * h);
            underIt = underIt || (ends && clear >= 0 && clear <= h);
        }
        EXPECT_TRUE(underIt);

        // The walls are drawn alike on every foundation: the side view's strokes above the
        // foundation, the plan's last strokes (the walls, drawn after the foundation and its piles)
        // from the front wall's face, the elevation's wall outline with its stopper blocks.
        std::vector<std::array<double, 4>> sideAbove;
        for (const auto& s : BlackStrokes(side))
            if (std::min(s[1], s[3]) > bottom + S * hf + 1e-6)
                sideAbove.push_back(s);
        m_rec->ClearCalls();
        a.DrawPlan(&m_pictal, 0, 0, true, true, S, true, false);
        const std::vector<std::array<double, 4>> plan = BlackStrokes(m_rec->Calls());
        m_rec->ClearCalls();
        a.DrawElevation(&m_pictal, 0, 0, true, true, S, false, false);
        std::vector<std::array<double, 4>> elevation;
        for (const TPictalCall& r : m_rec->CallsOf(DISPID_PICTAL_XRECTANGLE))
            if (std::fabs(r.args[2].ToDouble() - S * a.m_SideWalls.m_dHeight) < 1e-6)
                elevation.push_back({r.args[0].ToDouble(), r.args[1].ToDouble(),
                    r.args[0].ToDouble() + r.args[3].ToDouble(), r.args[1].ToDouble()});
        ASSERT_EQ(elevation.size(), 1u);
        for (const TPictalCall& p : m_rec->CallsOf(DISPID_PICTAL_XPOLYLINE)) {
            bool onWalls = true;  // not a pile's break
            for (size_t i = 1; i < p.points.size(); i += 2)
                onWalls = onWalls && p.points[i] >= elevation[0][1];
            for (size_t i = 0; onWalls && i + 3 < p.points.size(); i += 2)
                elevation.push_back({p.points[i], p.points[i + 1], p.points[i + 2], p.points[i + 3]});
        }
        const std::pair<double, int> at{c.skew, c.parallel};
        if (c.kind == TFoundationBlock::RectangularFooting) {
            planWalls[at] = plan;
            sideWalls[at] = sideAbove;
            elevationWalls[at] = FromFirst(elevation);
            continue;
        }
        {
            SCOPED_TRACE("侧面图");
            ExpectSameStrokes(sideAbove, sideWalls.at(at));
        }
        {
            SCOPED_TRACE("立面图");
            ExpectSameStrokes(FromFirst(elevation), elevationWalls.at(at));
        }
        SCOPED_TRACE("平面图");
        const size_t walls = planWalls.at(at).size() - 4;  // the footing's four edges first
        ASSERT_GE(plan.size(), walls);
        ExpectSameStrokes(FromFirst({plan.end() - std::ptrdiff_t(walls), plan.end()}),
            FromFirst({planWalls.at(at).end() - std::ptrdiff_t(walls), planWalls.at(at).end()}));
    }
}

// A length the book prints after its label ("承台长度：13.800m"), in metres; NaN where it prints none.
double BookLength(const std::string& book, const std::string& label)
{
    const std::string key = label + "：";
    const size_t at = book.find(key);
    return at == std::string::npos ? NAN : std::stod(book.substr(at + key.size()));
}

// The shown black rectangles anchored at their lower left corner, as (left, bottom, width, height).
std::vector<std::array<double, 4>> LowerLeftRectangles(const std::vector<TPictalCall>& calls)
{
    std::vector<std::array<double, 4>> rects;
    for (const TPictalCall& c : calls)
        if (c.id == DISPID_PICTAL_XRECTANGLE && c.args[5].ToInt() == 0 && c.args[6].ToInt() == 0 &&
            c.args.back().ToInt() != 0)
            rects.push_back({c.args[0].ToDouble(), c.args[1].ToDouble(), c.args[3].ToDouble(), c.args[2].ToDouble()});
    return rects;
}

// Whether a shown dimension reads the length at the angle.
bool HasDimension(const std::vector<TPictalCall>& calls, double length, double angle)
{
    for (const TPictalCall& d : calls)
        if (d.id == DISPID_PICTAL_XDIMENSION && d.args.back().ToInt() != 0 &&
            std::fabs(d.args[2].ToDouble() - length) < 1e-6 && std::fabs(d.args[3].ToDouble() - angle) < 1e-9)
            return true;
    return false;
}

// On a rectangular cap and on a rectangular footing, at skews of 90, 60 and 30 degrees, parallel to
// the bridge axis or not, the three views draw the block as long across and as wide along as the
// book prints it, each read so by its dimension, and the front wall where the book puts it: its outer
// side 外侧至承台距离 in from the block's end along its face, as wide as printed, and so in the
// middle of the 13.8 m block as the book's 0.4 + 13 + 0.4 make it.
TEST_F(RTWabutmentDrawing, TheBlockIsDrawnAsTheBookPrintsItWithTheWallWhereTheBookPutsIt)
{
    testsupport::TempDir dir;
    const double S = 100;
    for (int kind : {TFoundationBlock::RectangularCap, TFoundationBlock::RectangularFooting})
        for (double skew : {90.0, 60.0, 30.0})
            for (int parallel : {0, 1}) {
                const bool cap = kind == TFoundationBlock::RectangularCap;
                SCOPED_TRACE(testing::Message() << (cap ? "矩形承台" : "矩形扩大基础") << " 斜交" << skew
                                                << (parallel ? " 平行" : ""));
                CRTWabutment a;
                a.m_Superstructure.m_dSkew = skew;
                a.m_Foundation.SetKind(kind);
                a.m_Foundation.m_nParallel = parallel;
                a.m_PileGroup.SetAngle(parallel ? skew : 90);
                a.m_PileGroup.SetLayout(TPileGroup::Regular, 3, 2, 5.5, 3);
                const std::string book = supporttest::BookText(supporttest::WriteBook(a, dir.File("墙式桥台.txt")));
                const double across = BookLength(book, cap ? "承台长度" : "基础长度");
                const double along = BookLength(book, cap ? "承台宽度" : "基础宽度");
                const double width = BookLength(book, "前墙宽度");
                const double outer = BookLength(book, "前墙外侧距离承台边缘的距离");
                const double front = BookLength(book, "前墙前缘距离承台前缘的距离");
                ASSERT_EQ(across, 13.8);
                ASSERT_EQ(along, 5.0);
                ASSERT_EQ(width, 13.0);
                ASSERT_EQ(outer, 0.4);
                ASSERT_EQ(front, 1.2);

                {
                    SCOPED_TRACE("立面图");
                    m_rec->ClearCalls();
                    a.DrawElevation(&m_pictal, 0, 0, true, true, S, false, false);
                    const std::vector<TPictalCall> calls = m_rec->Calls();
                    std::vector<std::array<double, 4>> block, wall;
                    for (const auto& r : LowerLeftRectangles(calls))
                        (std::fabs(r[3] - S * a.m_Foundation.m_dSize[0]) < 1e-9 ? block : wall).push_back(r);
                    ASSERT_EQ(block.size(), 1u);
                    ASSERT_EQ(wall.size(), 1u);
                    EXPECT_NEAR(block[0][2], S * across, 1e-6);
                    EXPECT_TRUE(HasDimension(calls, S * across, 0));
                    EXPECT_NEAR(wall[0][0] - block[0][0], S * outer, 1e-6);
                    EXPECT_NEAR(wall[0][2], S * width, 1e-6);
                    EXPECT_NEAR(wall[0][0] + wall[0][2] / 2, block[0][0] + block[0][2] / 2, 1e-6);
                }
                {
                    SCOPED_TRACE("平面图");
                    m_rec->ClearCalls();
                    a.DrawPlan(&m_pictal, 0, 0, true, true, S, true, false);
                    const std::vector<TPictalCall> calls = m_rec->Calls();
                    // The block's outline: the first four black strokes.
                    std::vector<std::array<double, 4>> edges = BlackStrokes(calls);
                    ASSERT_GE(edges.size(), 4u);
                    edges.resize(4);
                    double yFront = HUGE_VAL, yBack = -HUGE_VAL;
                    for (const auto& e : edges) {
                        yFront = std::min({yFront, e[1], e[3]});
                        yBack = std::max({yBack, e[1], e[3]});
                    }
                    EXPECT_NEAR(yBack - yFront, S * along, 1e-6);
                    EXPECT_TRUE(HasDimension(calls, S * across, 0));
                    EXPECT_TRUE(HasDimension(calls, S * along, 90));
                    // The block's ends where the front wall's face stands, and the front edge.
                    const double yFace = yFront + S * front;
                    std::vector<double> ends, frontEdge;
                    for (const auto& e : edges) {
                        if (std::fabs(e[1] - e[3]) > 1e-9) {
                            ends.push_back(e[0] + (e[2] - e[0]) * (yFace - e[1]) / (e[3] - e[1]));
                        } else if (std::fabs(e[1] - yFront) < 1e-9) {
                            frontEdge = {e[0], e[2]};
                        }
                    }
                    ASSERT_EQ(ends.size(), 2u);
                    ASSERT_EQ(frontEdge.size(), 2u);
                    EXPECT_NEAR(std::fabs(frontEdge[1] - frontEdge[0]), S * across, 1e-6);
                    const double left = std::min(ends[0], ends[1]), right = std::max(ends[0], ends[1]);
                    bool faceDrawn = false;
                    for (const auto& f : BlackStrokes(calls))
                        if (std::fabs(f[1] - yFace) < 1e-9 && std::fabs(f[3] - yFace) < 1e-9 &&
                            std::fabs(std::fabs(f[2] - f[0]) - S * width) < 1e-6) {
                            faceDrawn = true;
                            EXPECT_NEAR(std::min(f[0], f[2]) - left, S * outer, 1e-6);
                            EXPECT_NEAR((f[0] + f[2]) / 2, (left + right) / 2, 1e-6);
                        }
                    EXPECT_TRUE(faceDrawn);
                }
                {
                    SCOPED_TRACE("侧面图");
                    m_rec->ClearCalls();
                    a.DrawSide(&m_pictal, 0, 0, true, true, S, false, false);
                    const std::vector<TPictalCall> calls = m_rec->Calls();
                    // The block as a rectangle of its height, or its edges.
                    bool drawn = false;
                    for (const auto& r : LowerLeftRectangles(calls))
                        drawn = drawn || (std::fabs(r[3] - S * a.m_Foundation.m_dSize[0]) < 1e-9 &&
                                             std::fabs(r[2] - S * along) < 1e-6);
                    for (const auto& e : BlackStrokes(calls))
                        drawn = drawn ||
                                (std::fabs(e[1] - e[3]) < 1e-9 && std::fabs(std::fabs(e[2] - e[0]) - S * along) < 1e-6);
                    EXPECT_TRUE(drawn);
                    EXPECT_TRUE(HasDimension(calls, S * along, 0));
                    // The side walls' top length, which the view shows as far as it reaches square to
                    // the front wall: at a skew the dimension names the book's length along the skew.
                    const double top = BookLength(book, "顶部长度");
                    const double sine = std::sin(skew * M_PI / 180);
                    bool topNamed = false;
                    for (const TPictalCall& d : calls)
                        if (d.id == DISPID_PICTAL_XDIMENSION && std::fabs(d.args[2].ToDouble() - S * top * sine) < 1e-6)
                            topNamed = d.args[5].ToString() ==
                                       (skew == 90 ? std::string() : "<>（斜长" + FormatC("%g", S * top) + "）");
                    EXPECT_TRUE(topNamed);
                }
            }
}

TEST_F(RTWabutmentDrawing, PlanAtSixtyDegreesLeansTheWallsAndAParallelCapAlongTheSkew)
{
    CRTWabutment a;
    a.m_Superstructure.m_dSkew = 60;
    const double S = 1;
    a.DrawPlan(&m_pictal, 0, 0, true, true, S, true, false);
    EXPECT_EQ(a.m_dResults[0], 60);
    const double c = std::cos(M_PI / 3) / std::sin(M_PI / 3);
    const double Wf = 13.8, Bf = 5;
    const double x0 = -Wf / 2, y0 = -(a.GetLengthAlong(0) - 5);  // the front edge centred
    // The cap across as long as given, square to its front edge; the side walls' outer faces lean by
    // c per metre along from the front wall's face, 0.4 in from the cap's ends there.
    EXPECT_TRUE(HasLine(x0, y0, x0 + Wf, y0));
    EXPECT_TRUE(HasLine(x0, y0 + Bf, x0, y0));
    const double face = y0 + 1.2, rear = face + 1.2 + 5 * std::sin(M_PI / 3);
    EXPECT_TRUE(HasLine(x0 + 0.4, face, x0 + 0.4 + c * (rear - face), rear));
    EXPECT_TRUE(HasLine(x0 + 0.4 + 13, face, x0 + 0.4 + 13 + c * (rear - face), rear));
    // Six piles in magenta, the bearing line in green with its label.
    EXPECT_EQ(CountColour(DISPID_PICTAL_XCIRCLE, 3, 0xFF00FF), 6u);
    EXPECT_EQ(CountColour(DISPID_PICTAL_XLINE, 4, 0x8000), 1u);
    EXPECT_EQ(Count(DISPID_PICTAL_XTEXT), 1u);
    EXPECT_GT(Count(DISPID_PICTAL_XDIMENSION), 0u);

    // Parallel to the bridge axis the cap leans with the walls about its centre, its piles with it;
    // the walls stand as far in from its ends.
    m_rec->ClearCalls();
    a.m_Foundation.m_nParallel = 1;
    a.m_PileGroup.SetAngle(60);
    a.m_PileGroup.SetLayout(TPileGroup::Regular, 3, 2, 5.5, 3);
    a.DrawPlan(&m_pictal, 0, 0, true, true, S, true, false);
    const double e = c * Bf / 2;
    EXPECT_TRUE(HasLine(x0 - e, y0, x0 + Wf - e, y0));
    EXPECT_TRUE(HasLine(x0 + e, y0 + Bf, x0 - e, y0));
    EXPECT_TRUE(HasLine(x0 - e + c * 1.2 + 0.4, face, x0 - e + c * (rear - y0) + 0.4, rear));
    for (const TPictalCall& p : m_rec->CallsOf(DISPID_PICTAL_XCIRCLE)) {
        const double across = p.args[0].ToDouble() - c * (p.args[1].ToDouble() - (y0 + Bf / 2));
        EXPECT_NEAR(std::fabs(across), std::fabs(across) < 1 ? 0.0 : 5.5, 1e-9);
    }

    // No dimension flag: no dimensions and no label; a footing: no piles; a damaged skew: drawn
    // square with finite numbers only.
    m_rec->ClearCalls();
    a.m_Foundation.m_nParallel = 0;
    a.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
    a.m_Superstructure.m_dSkew = 0;
    a.DrawPlan(&m_pictal, 0, 0, false, true, S, true, false);
    EXPECT_EQ(Count(DISPID_PICTAL_XCIRCLE), 0u);
    EXPECT_EQ(Count(DISPID_PICTAL_XTEXT), 0u);
    EXPECT_TRUE(AllFinite());
    EXPECT_TRUE(HasLine(x0 + 13.8, y0, x0 + 13.8, y0 + Bf));
}

TEST_F(RTWabutmentDrawing, OneSidedWallsDrawOneSideWall)
{
    CRTWabutment a;
    auto innerFaces = [&](CRTWabutment& b) {
        m_rec->ClearCalls();
        b.DrawElevation(&m_pictal, 0, 0, true, true, 1, true, false);
        size_t vertical = 0;
        for (const TPictalCall& l : m_rec->CallsOf(DISPID_PICTAL_XLINE))
            vertical += l.args[4].ToInt() == 0xFF00FF && l.args[0].ToDouble() == l.args[2].ToDouble() ? 1 : 0;
        return vertical;
    };
    EXPECT_EQ(innerFaces(a), 2u);
    a.m_SideWalls.m_nOneSide = 1;
    EXPECT_EQ(innerFaces(a), 1u);
    // The plan: one side wall's rear end across its thickness.
    m_rec->ClearCalls();
    a.DrawPlan(&m_pictal, 0, 0, true, true, 1, true, false);
    const double x0 = -13.8 / 2, y0 = -(a.GetLengthAlong(0) - 5);
    const double rear = y0 + 1.2 + 1.2 + 5;
    EXPECT_TRUE(HasLine(x0 + 0.4, rear, x0 + 0.4 + 0.8, rear));
    EXPECT_FALSE(HasLine(x0 + 0.4 + 13, rear, x0 + 0.4 + 13 - 0.8, rear));
}

TEST_F(RTWabutmentDrawing, ElevationPilesCarryTheirLengthText)
{
    CRTWabutment a;
    a.m_PileGroup.SetPileType(TPileGroup::Bored, 32.5, 0, 0);
    a.DrawElevation(&m_pictal, 0, 0, true, true, 100, false, false);
    bool text = false;
    for (const TPictalCall& d : m_rec->CallsOf(DISPID_PICTAL_XDIMENSION))
        for (const auto& arg : d.args)
            text = text || (arg.GetType() == CVariant::VT_BSTR && arg.ToString() == "3250");
    EXPECT_TRUE(text);
    // Three piles across, shortened.
    m_rec->ClearCalls();
    a.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
    a.DrawElevation(&m_pictal, 0, 0, true, true, 100, false, false);
    for (const TPictalCall& d : m_rec->CallsOf(DISPID_PICTAL_XDIMENSION))
        for (const auto& arg : d.args)
            EXPECT_FALSE(arg.GetType() == CVariant::VT_BSTR && arg.ToString() == "3250");
}

TEST_F(RTWabutmentDrawing, SideViewConeByItsRatioAndMirrored)
{
    CRTWabutment a;
    // Bearing point (0, 0): seat 0.3 lower, foundation top 5 below it, its front end 2.4 before.
    const double ys = -0.3, yt = ys - 5, xf = -2.4;
    const double wallTop = ys + 2;
    // n > 0: the top 0.75 in front of the wall's rear end (5 behind the back wall), falling to the
    // ground line at the foundation top at 1:1.5.
    a.m_ConeSlope.SetValues(1.5, 0, 0, 0.75);
    a.DrawSide(&m_pictal, 0, 0, true, true, 1, true, false);
    const double xc = 5 - 0.75, drop = wallTop - yt;
    EXPECT_TRUE(HasLine(xc, wallTop, xc - 1.5 * drop, yt));
    EXPECT_NEAR(a.m_dGround[0], std::min(xc - 1.5 * drop, xf) - 0.5, 1e-9);
    EXPECT_NEAR(a.m_dGround[1], xf + 5 + 1, 1e-9);
    EXPECT_NEAR(a.m_dGround[2], yt, 1e-9);

    // n < 0: a run of Lt + cap - rear, a drop of run / |n|, then straight down; the ground line half a
    // metre in front of the foundation; three strokes at the foot.
    m_rec->ClearCalls();
    a.m_ConeSlope.SetValues(-2, 0, 0, 0.75);
    a.DrawSide(&m_pictal, 0, 0, true, true, 1, true, false);
    const double run = 5 + 1.2 - 0.75;
    EXPECT_TRUE(HasLine(xc, wallTop, xc - run, wallTop - run / 2));
    EXPECT_TRUE(HasLine(xc - run, wallTop - run / 2, xc - run, yt));
    EXPECT_NEAR(a.m_dGround[0], xf - 0.5, 1e-9);

    // n = 0: no slope; the ground points stay.
    m_rec->ClearCalls();
    a.m_ConeSlope.SetValues(0, 0, 0, 0.75);
    a.m_dGround[0] = 11;
    a.m_dGround[2] = 12;
    a.DrawSide(&m_pictal, 0, 0, true, true, 1, true, false);
    EXPECT_EQ(a.m_dGround[0], 11);
    EXPECT_EQ(a.m_dGround[2], 12);
    EXPECT_EQ(CountColour(DISPID_PICTAL_XLINE, 4, 0xFF0000), 1u);  // the 1 m line at the top only

    // Mirrored (the first abutment): everything towards -x; the ground's toe end beyond the foundation.
    m_rec->ClearCalls();
    a.m_ConeSlope.SetValues(1.5, 0, 0, 0.75);
    a.DrawSide(&m_pictal, 0, 0, true, true, 1, true, true);
    EXPECT_TRUE(HasLine(-xc, wallTop, -xc + 1.5 * drop, yt));
    EXPECT_NEAR(a.m_dGround[0], std::max(-xc + 1.5 * drop, -xf) + 0.5, 1e-9);
    EXPECT_NEAR(a.m_dGround[1], -(xf + 5 + 1), 1e-9);
    // A skew outside (0, 180) never gives an infinity.
    a.m_Superstructure.m_dSkew = 180;
    a.DrawSide(&m_pictal, 0, 0, true, true, 1, false, true);
    a.DrawElevation(&m_pictal, 0, 0, true, true, 1, false, false);
    EXPECT_TRUE(AllFinite());
}

}  // namespace
