// Rectangular piles, 1.0 m along and 1.4 m across the bridge, in the drawings of every support that
// stands on piles: each view draws the side it faces and writes that side where it writes a size,
// the elevation (looking along the bridge) the side across, the side view the side along, in the
// body page's sketches as in the preview; the column pier's tie beam between them is drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/tests/AppFrameFixture.h"
#include "drawctl/PictalAbi.h"
#include "model/GeneralAPData.h"
#include "model/records/FoundationBlock.h"
#include "model/util/Text.h"
#include "shell/SupportView.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/SketchCheck.h"

namespace {

constexpr double kAlong = 1.0, kAcross = 1.4;

class PileSidesTest : public ShownAppFrameFixture {
protected:
    // The support of the node with rectangular piles, saved and opened through the menu's Open.
    void OpenWithRectangularPiles(int node, const std::function<void(CGeneralAPData&)>& arrange = nullptr)
    {
        m_frame->SelectStructure(*m_frame->FindNode(node));
        m_view = dynamic_cast<CSupportView*>(m_frame->GetWorkForm());
        ASSERT_NE(m_view, nullptr);
        std::unique_ptr<CGeneralAPData> support = m_view->NewData();
        support->m_PileGroup.SetShape(1, kAlong, kAcross);
        if (arrange)
            arrange(*support);
        const std::string path = m_files.File(std::to_string(node) + m_view->m_strFilter.substr(1));
        ASSERT_TRUE(support->SaveToFile(path));
        m_fileAnswers = {path};
        m_frame->Action(32771)->trigger();  // 打开
        QApplication::processEvents();
        ASSERT_EQ(m_view->m_strPath, path);
    }
    // What a drawing records.
    template <class F>
    std::vector<TPictalCall> Record(F&& draw)
    {
        auto* recorder = new CPictalRecorder;
        CPictal pictal(recorder);
        recorder->Release();
        draw(&pictal);
        return recorder->Calls();
    }

    CSupportView* m_view = nullptr;
};

}  // namespace

TEST_F(PileSidesTest, EveryElevationDrawsAndLabelsThePilesSideItFaces)
{
    // The drawings that show the piles, and those of them that write their size: E the body page's
    // elevation sketch, S its side sketch, e the preview's elevation, s the preview's side view.
    const struct {
        int node;
        const char* name;
        const char* showing;
        const char* labelled;
    } supports[] = {
        {201, "肋式桥台", "ESs", "ESs"},
        {202, "柱式桥台", "ESs", "ESs"},
        {203, "墙式桥台", "es", ""},
        {206, "柱式桥墩", "ESs", "ESs"},
        {207, "墙式桥墩", "ESs", "s"},
        {208, "薄壁空心墩", "ESs", "ESs"},
    };
    for (const auto& s : supports) {
        OpenWithRectangularPiles(s.node);
        CSupportBodyPage& body = m_view->GetBodyPage();
        // Each drawing: its code, its view (1 elevation, 3 side), its drawing units a metre, itself.
        const struct {
            char code;
            int view;
            double scale;
            std::function<void(CPictal*)> draw;
        } drawings[] = {
            {'E', 1, 1, [&](CPictal* p) { body.DrawElevationSketch(p); }},
            {'S', 3, 1, [&](CPictal* p) { body.DrawSideSketch(p); }},
            {'e', 1, 100, [&](CPictal* p) { m_view->DrawPreview(p, 1, 1); }},
            {'s', 3, 100, [&](CPictal* p) { m_view->DrawPreview(p, 1, 3); }},
        };
        for (const auto& d : drawings) {
            if (!std::strchr(s.showing, d.code))
                continue;
            SCOPED_TRACE(std::string(s.name) + " " + d.code);
            const std::vector<TPictalCall> calls = Record(d.draw);
            const std::vector<double> widths = testsupport::PileShaftWidths(calls);
            EXPECT_FALSE(widths.empty());
            const double faced = d.scale * (d.view == 1 ? kAcross : kAlong);
            const double other = d.scale * (d.view == 1 ? kAlong : kAcross);
            for (double w : widths)
                EXPECT_NEAR(w, faced, 1e-9);
            // The size written once beside the outermost pile is the side faced.
            const std::vector<std::string> texts = RecordedTexts(calls);
            const bool labelled = std::strchr(s.labelled, d.code) != nullptr;
            EXPECT_EQ(std::count(texts.begin(), texts.end(), FormatTrimmed(faced)), labelled ? 1 : 0);
            EXPECT_EQ(std::count(texts.begin(), texts.end(), FormatTrimmed(other)), 0);
        }
    }
}

// The column pier's default foundation: two columns 6.4 m apart on a tie beam 1.2 m wide and 1.4 m
// high, over one pile under each column. Rectangular piles, narrower along the bridge than the
// beam is wide, are met by the beam at their faces across, 0.7 m off their centres: the beam, which
// the book prints, is drawn in the plan and in the body sketch.
TEST_F(PileSidesTest, TheColumnPiersTieBeamIsDrawnBetweenRectangularPiles)
{
    OpenWithRectangularPiles(206);
    CSupportBodyPage& body = m_view->GetBodyPage();
    auto has = [](const std::vector<TPictalCall>& calls, const std::string& call) {
        return std::any_of(calls.begin(), calls.end(), [&](const TPictalCall& c) { return c.ToString() == call; });
    };
    // The plan at the preview's 100 units a metre: the beam's sides 0.6 m off the axis, from face to face.
    const std::vector<TPictalCall> plan = Record([&](CPictal* p) { body.DrawPlanSketch(p); });
    EXPECT_TRUE(has(plan, "xLine(-250,-60,250,-60,0,2,0,1)"));
    EXPECT_TRUE(has(plan, "xLine(-250,60,250,60,0,2,0,1)"));
    // The elevation in metres: the beam dashed between the piles' faces, 6.4 - 1.4 m long.
    const std::vector<TPictalCall> elevation = Record([&](CPictal* p) { body.DrawElevationSketch(p); });
    EXPECT_TRUE(std::any_of(elevation.begin(), elevation.end(), [](const TPictalCall& c) {
        return c.id == DISPID_PICTAL_XRECTANGLE && c.args[6].ToInt() == 0xFF00FF && c.args[8].ToInt() == 1 &&
               std::fabs(c.args[2].ToDouble() - 1.4) < 1e-9 && std::fabs(c.args[3].ToDouble() - 5.0) < 1e-9;
    }));
}

// The wall abutment's plan, which draws its piles itself, draws a rectangular pile as the rectangle
// of its sides (as every other plan does), not as a circle of its side along.
TEST_F(PileSidesTest, TheWallAbutmentsPlanDrawsRectangularPilesWithBothSides)
{
    OpenWithRectangularPiles(203);
    const std::vector<TPictalCall> plan = Record([&](CPictal* p) { m_view->DrawPreview(p, 1, 2); });
    size_t rectangles = 0;
    for (const TPictalCall& c : plan) {
        EXPECT_FALSE(c.id == DISPID_PICTAL_XCIRCLE && c.args[3].ToInt() == 0xFF00FF) << c.ToString();
        if (c.id == DISPID_PICTAL_XRECTANGLE && c.args[6].ToInt() == 0xFF00FF) {
            ++rectangles;
            EXPECT_NEAR(c.args[2].ToDouble(), 100 * kAlong, 1e-9);
            EXPECT_NEAR(c.args[3].ToDouble(), 100 * kAcross, 1e-9);
        }
    }
    EXPECT_GT(rectangles, 0u);
}
