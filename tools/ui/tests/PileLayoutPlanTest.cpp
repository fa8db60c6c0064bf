// The pile-by-pile editor of both pile calculators (the pile cap and the pile internal forces) in the
// shown main window: every pile added or deleted is in the plan at once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "drawctl/PictalAbi.h"
#include "model/ProgramOptions.h"
#include "model/records/PileGroup.h"
#include "model/util/Text.h"
#include "shell/MainFrame.h"
#include "shell/TalvorDoc.h"
#include "shell/ViewRegistry.h"
#include "sketch/LabelPlacement.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/SketchCheck.h"
#include "testsupport/SupportViewFixture.h"
#include "testsupport/TestSupport.h"
#include "tools/ui/TpilesView.h"
#include "tools/ui/TpilescapView.h"

namespace {

using Piles = std::vector<std::pair<double, double>>;

Piles EditorPiles(const CPileToolView& view)
{
    Piles piles;
    for (const CCoord& c : view.GetEditor().Coords())
        piles.emplace_back(c.x, c.y);
    return piles;
}

// How the coordinate labels "(x,y)" of a recorded plan (drawn unturned at 100 units a metre) read:
// their heights; the labels that stand neither over their own pile (the one centred where they
// say: the text's foot at or above the pile's top, across the pile) nor joined to it by a leader,
// but for a pile under a column, whose place over it the column takes; the labels without a leader
// that stand less than half their height nearer their own pile than another; and the leaders
// (lines of the labels' colour) whose far end is not on a label's text, measured as narrow as the
// program's font writes it.
struct TLabelReading {
    std::vector<double> heights;       // once each
    std::vector<std::string> notOver;
    std::vector<std::string> close;
    std::vector<std::string> loose;
};

TLabelReading ReadLabels(const std::vector<TPictalCall>& calls)
{
    constexpr int kPileColour = 0xFF00FF, kLabelColour = 0xFF0000;
    struct TPile {
        double x, y, r, halfW, halfH;
        TSketchBox Box() const
        {
            return r > 0 ? TSketchBox{x - r, y - r, x + r, y + r} : TSketchBox{x - halfW, y - halfH, x + halfW, y + halfH};
        }
        double DistanceTo(const TSketchBox& b) const
        {
            if (r > 0)
                return std::max(0.0, std::hypot(x - std::clamp(x, b.left, b.right), y - std::clamp(y, b.bottom, b.top)) - r);
            return std::hypot(std::max({0.0, b.left - (x + halfW), (x - halfW) - b.right}),
                std::max({0.0, b.bottom - (y + halfH), (y - halfH) - b.top}));
        }
    };
    struct TLabel {
        std::string text;
        double x, y, h;
        TSketchBox box, written;
        bool led = false;
    };
    std::vector<TPile> piles;
    std::vector<TSketchBox> columns;
    std::vector<TLabel> labels;
    std::vector<const TPictalCall*> leaders;
    for (const TPictalCall& c : calls) {
        if (c.id == DISPID_PICTAL_XCIRCLE && c.args[3].ToInt() == kPileColour && c.args[5].ToInt() == 1) {
            piles.push_back({c.args[0].ToDouble(), c.args[1].ToDouble(), std::fabs(c.args[2].ToDouble()), 0, 0});
        } else if (c.id == DISPID_PICTAL_XRECTANGLE && c.args[6].ToInt() == kPileColour) {
            const TPile r{c.args[0].ToDouble(), c.args[1].ToDouble(), 0, std::fabs(c.args[3].ToDouble()) / 2,
                std::fabs(c.args[2].ToDouble()) / 2};
            if (c.args[8].ToInt() == 1)
                piles.push_back(r);
            else
                columns.push_back(r.Box());  // drawn solid
        } else if (c.id == DISPID_PICTAL_XLINE && c.args[4].ToInt() == kLabelColour) {
            leaders.push_back(&c);
        } else if (c.id == DISPID_PICTAL_XTEXT) {
            TLabel l{c.args[2].ToString(), 0, 0, c.args[3].ToDouble(), {}, {}};
            char end = 0;
            if (std::sscanf(l.text.c_str(), "(%lf,%lf%c", &l.x, &l.y, &end) != 3 || end != ')')
                continue;
            const double x = c.args[0].ToDouble();
            l.box = TextBox(l.text, x, c.args[1].ToDouble(), l.h, c.args[5].ToInt());
            // The text as the narrowest font writes it: 0.4 of a height a character.
            const double narrow = 0.4 * l.h * static_cast<double>(l.text.size());
            l.written = l.box;
            l.written.left = c.args[5].ToInt() % 8 == 6 ? x - narrow / 2 : c.args[5].ToInt() % 8 == 2 ? x - narrow : x;
            l.written.right = l.written.left + narrow;
            labels.push_back(l);
        }
    }
    TLabelReading out;
    for (const TPictalCall* c : leaders) {
        const TSketchBox end{c->args[0].ToDouble(), c->args[1].ToDouble(), c->args[0].ToDouble(), c->args[1].ToDouble()};
        bool on = false;
        for (TLabel& l : labels)
            if (end.Within(l.written.Widened(1e-6)))
                on = l.led = true;
        if (!on)
            out.loose.push_back(c->ToString());
    }
    for (const TLabel& l : labels) {
        if (std::find(out.heights.begin(), out.heights.end(), l.h) == out.heights.end())
            out.heights.push_back(l.h);
        if (piles.empty() || l.led)
            continue;
        size_t own = 0;
        for (size_t i = 1; i < piles.size(); ++i)
            if (std::hypot(piles[i].x - 100 * l.x, piles[i].y - 100 * l.y) <
                std::hypot(piles[own].x - 100 * l.x, piles[own].y - 100 * l.y))
                own = i;
        const TSketchBox pile = piles[own].Box();
        const bool underColumn =
            std::any_of(columns.begin(), columns.end(), [&](const TSketchBox& c) { return pile.Within(c); });
        if (!underColumn && (l.box.bottom < pile.top - 1e-6 || l.box.right <= pile.left || l.box.left >= pile.right))
            out.notOver.push_back(l.text);
        const double mine = piles[own].DistanceTo(l.box);
        for (size_t i = 0; i < piles.size(); ++i)
            if (i != own && piles[i].DistanceTo(l.box) < mine + l.h / 2) {
                out.close.push_back(l.text);
                break;
            }
    }
    return out;
}

class PileLayoutPlanTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        m_prevPrompt = SetMessagePrompt(&m_prompt);
        RegisterViewClass(253, [] { return new CTpilesView; }, "pgf");
        RegisterViewClass(254, [] { return new CTpilescapView; }, "cap");
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->Create());
        m_frame->CloseSplash();
        g_Options.editorPath = "/bin/true";
        m_frame->SelectStructure(*m_frame->FindNode(GetParam()));
        m_view = dynamic_cast<CPileToolView*>(m_frame->GetWorkForm());
        ASSERT_NE(m_view, nullptr);
        m_frame->show();
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
        // The control itself kept for a test that draws into it again.
        m_control = m_view->GetPictal().GetControl();
        if (m_control)
            m_control->AddRef();
        m_recorder = new CPictalRecorder;
        m_view->GetPictal().Attach(m_recorder);
        m_recorder->Release();
    }
    void TearDown() override
    {
        if (m_control)
            m_control->Release();
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame.reset();
        SetMessagePrompt(m_prevPrompt);
    }
    // The button clicked with the mouse, the drawing recorded from then on.
    void Click(int id)
    {
        m_recorder->ClearCalls();
        QTest::mouseClick(m_view->Item<QAbstractButton>(id), Qt::LeftButton);
    }
    void TypeInto(int id, const char* text)
    {
        QLineEdit* edit = m_view->Item<QLineEdit>(id);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }
    Piles Plan() const { return testsupport::PlanPileCentres(m_recorder->Calls(), std::stod(m_view->GetDlgItemText(1105))); }
    // A choice made in the combo box with the keyboard.
    void ChooseByKeys(int id, int index)
    {
        QComboBox* combo = m_view->Item<QComboBox>(id);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentIndex(), index);
    }
    // The calls of the last drawing of the sketch (since its last clean).
    std::vector<TPictalCall> LastSketch() const
    {
        const std::vector<TPictalCall>& calls = m_recorder->Calls();
        auto clean = std::find_if(calls.rbegin(), calls.rend(), [](const TPictalCall& c) { return c.id == DISPID_PICTAL_XCLEAN; });
        return std::vector<TPictalCall>(clean.base(), calls.end());
    }

    testsupport::TempDir m_config;
    testsupport::ScopedEnv m_configEnv {"XDG_CONFIG_HOME", m_config.Path()};
    testsupport::ScopedEnv m_registryEnv {"TALVOR_REGISTRY", m_config.File("components.reg")};
    supporttest::CThreadSafePrompt m_prompt;
    IMessagePrompt* m_prevPrompt = nullptr;
    std::unique_ptr<CMainFrame> m_frame;
    CPileToolView* m_view = nullptr;
    CPictalRecorder* m_recorder = nullptr;
    IDispatch* m_control = nullptr;
};

}  // namespace

TEST_P(PileLayoutPlanTest, ThePlanShowsThePilesLeftAfterEveryPileAddedOrDeleted)
{
    // Arrange: the irregular arrangement from the regular group, pile 1 moved to x = -4.
    QComboBox* arrangement = m_view->Item<QComboBox>(1202);
    arrangement->setFocus();
    while (arrangement->currentIndex() < 3)
        QTest::keyClick(arrangement, Qt::Key_Down);
    ASSERT_TRUE(m_view->IsControlVisible(1503));
    Piles piles = EditorPiles(*m_view);
    ASSERT_GE(piles.size(), 2u);
    TypeInto(1113, "-4");

    // Act and assert: "+" adds a pile where the last one is, pile 1 keeping what was typed.
    Click(1503);
    piles[0].first = -4;
    piles.push_back(piles.back());
    EXPECT_EQ(Plan(), piles);
    // The new pile moved, then the one before it deleted.
    TypeInto(1114, "9");
    Click(1501);
    piles.back().second = 9;
    m_prompt.answers = {IDYES};
    Click(1504);
    EXPECT_EQ(m_prompt.Texts().back(), "确定删除" + std::to_string(piles.size() - 1) + "#桩?");
    EXPECT_EQ(m_prompt.Shown().back().caption, "询问");  // a question, titled as every question is
    piles.erase(piles.end() - 2);
    EXPECT_EQ(Plan(), piles);
    // Answered No, every pile stays in the plan.
    m_prompt.answers = {IDNO};
    Click(1504);
    EXPECT_EQ(Plan(), piles);
    // Down to one pile, each deletion in the plan.
    for (size_t left = piles.size() - 1; left >= 1; --left) {
        m_prompt.answers = {IDYES};
        Click(1504);
        ASSERT_EQ(m_view->GetEditor().Count(), int(left));
        EXPECT_EQ(Plan(), EditorPiles(*m_view));
    }
}

// Every pile of every layout the form takes is labelled with its coordinates at its own pile: beside
// it, within it where no place beside it is free (piles that touch), or joined to it by a leader that
// crosses no other pile; no label stands nearer another pile without one, none overprints another
// or an outline. Where the sketch has no room for a label at a readable size it is written smaller
// (in the drawing's units, read by zooming in), never left out.
TEST_P(PileLayoutPlanTest, EveryPileOfEveryLayoutIsLabelledAtItsOwnPile)
{
    const bool cap = GetParam() == 254;
    const int shapeCombo = cap ? 1207 : 1204, secondSide = cap ? 1131 : 1129;
    const int blockAcross = cap ? 1101 : 1124, blockAlong = cap ? 1100 : 1125;
    struct TCase {
        const char* name;
        int shape, arrangement;
        const char *size, *across, *along, *spacingAcross, *spacingAlong, *capSide;  // the cap or the foundation, square
        std::vector<CCoord> irregular;  // the arrangement 3: the piles typed one by one
        // How much room the group leaves its labels where the sketch is shown: room for every one
        // over its pile at a readable height; room for all at one height, as they come (over or
        // under their piles); none (touching piles, or many of them): the labels with no room at a
        // readable height share a smaller one.
        enum { Room, Shared, Crowded } room;
    };
    const std::vector<TCase> cases = {
        {"7 x 7 round piles touching", 0, 0, "1.8", "7", "7", "1.8", "1.8", "14", {}, TCase::Crowded},
        {"4 x 4 at a wide spacing", 0, 0, "1.2", "4", "4", "4.5", "4.5", "30", {}, TCase::Shared},
        {"4 x 4 round piles of 1.8 m at 4.5 m on a 30 m cap", 0, 0, "1.8", "4", "4", "4.5", "4.5", "30", {},
            TCase::Shared},
        {"3 x 3 at 3 m", 0, 0, "1.2", "3", "3", "3", "3", "10", {}, TCase::Room},
        {"one row touching", 0, 0, "1.5", "6", "1", "1.5", "1.5", "10", {}, TCase::Crowded},
        {"inner quincunx", 0, 1, "1.2", "3", "3", "1.8", "1.8", "8", {}, TCase::Shared},
        {"outer quincunx, close", 0, 2, "1", "5", "5", "1.5", "1.5", "10", {}, TCase::Crowded},
        {"5 x 5 square piles touching", 1, 0, "1.8", "5", "5", "1.8", "1.8", "10", {}, TCase::Crowded},
        {"3 x 3 square piles", 1, 0, "1.2", "3", "3", "1.8", "1.8", "8", {}, TCase::Room},
        {"inner quincunx of square piles", 1, 1, "1.2", "3", "3", "1.8", "1.8", "8", {}, TCase::Shared},
        {"20 x 20 at 1.8 m", 0, 0, "1.2", "20", "20", "1.8", "1.8", "40", {}, TCase::Crowded},
        {"irregular, a close diagonal", 0, 3, "0.8", "3", "2", "1.8", "1.8", "10",
            {{-3, -3}, {-1.8, -1.8}, {-0.6, -0.6}, {0.6, 0.6}, {1.8, 1.8}, {3, 3}}, TCase::Crowded},
    };
    const auto name = [](double x, double y) {
        const auto shown = [](double v) { return std::fabs(v) < 5e-7 ? 0.0 : v; };
        return "(" + FormatTrimmed(shown(x)) + "," + FormatTrimmed(shown(y)) + ")";
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.name);
        // Arrange: the layout typed into the form (a regular one first for the irregular).
        ChooseByKeys(1202, 0);
        TypeInto(blockAcross, k.capSide);
        TypeInto(blockAlong, k.capSide);
        ChooseByKeys(shapeCombo, k.shape);
        TypeInto(1105, k.size);
        if (k.shape == 1)
            TypeInto(secondSide, k.size);
        TypeInto(1109, k.across);
        TypeInto(1110, k.along);
        TypeInto(1111, k.spacingAcross);
        TypeInto(1112, k.spacingAlong);
        ChooseByKeys(1202, k.arrangement);
        std::vector<std::string> expected;
        if (k.irregular.empty()) {
            // Act: the field left draws the sketch again.
            TypeInto(1105, k.size);
            QTest::keyClick(m_view->Item<QLineEdit>(1105), Qt::Key_Tab);
            for (const CCoord& c : LayoutCentres(k.arrangement, std::stod(k.across), std::stod(k.along),
                     std::stod(k.spacingAcross), std::stod(k.spacingAlong), 0, 0, 90))
                expected.push_back(name(c.x, c.y));
        } else {
            ASSERT_EQ(m_view->GetEditor().Count(), static_cast<int>(k.irregular.size()));
            for (size_t i = 0; i < k.irregular.size(); ++i) {
                TypeInto(1113, FormatTrimmed(k.irregular[i].x).c_str());
                TypeInto(1114, FormatTrimmed(k.irregular[i].y).c_str());
                Click(i + 1 < k.irregular.size() ? 1502 : 1505);
                expected.push_back(name(k.irregular[i].x, k.irregular[i].y));
            }
        }
        ASSERT_TRUE(m_view->ListValuesOutOfRange().empty()) << m_view->ListValuesOutOfRange().front();

        // Assert: each pile's own label, once, at its pile.
        const std::vector<TPictalCall> sketch = LastSketch();
        std::vector<std::string> labels = RecordedTexts(sketch);
        std::sort(labels.begin(), labels.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(labels, expected);
        EXPECT_EQ(FindLabelsAwayFromTheirPiles(sketch, 100), std::vector<std::string>());
        EXPECT_EQ(FindTextClashes(sketch), std::vector<std::string>());
        // Every leader ends on its label's text; a crowded group writes at most two sizes, the one
        // its labels share and the smaller one of those with no room at it.
        const TLabelReading reading = ReadLabels(sketch);
        EXPECT_EQ(reading.loose, std::vector<std::string>());
        EXPECT_LE(reading.heights.size(), 2u);
        if (k.room == TCase::Crowded)
            continue;
        // Where the group leaves room: one height, readable where the sketch is shown, every label
        // clearly nearer its own pile than any other (or joined to it), and over it where there is
        // room for all of them at a readable height.
        EXPECT_EQ(reading.heights.size(), 1u) << ::testing::PrintToString(reading.heights);
        const QWidget* window = m_view->GetDlgItem(998);  // where the control shows the sketch
        ASSERT_NE(window, nullptr);
        EXPECT_GE(testsupport::LeastTextPixels(sketch, window->size()), k.room == TCase::Room ? 8.5 : 6);
        EXPECT_EQ(reading.close, std::vector<std::string>());
        if (k.room == TCase::Room)
            EXPECT_EQ(reading.notOver, std::vector<std::string>());
    }
}

// A crowded group's labels, too small to read where the sketch fits its window, read when the
// reader zooms into a window of the sketch dragged with the right button.
TEST_P(PileLayoutPlanTest, ACrowdedSketchZoomsIntoAWindowDraggedWithTheRightButton)
{
    // Arrange: 7 x 7 piles of 1.8 m that touch, their labels recorded, then drawn into the control.
    for (const int id : GetParam() == 254 ? std::vector<int>{1100, 1101} : std::vector<int>{1124, 1125})
        TypeInto(id, "14");
    for (const auto& [id, text] : std::vector<std::pair<int, const char*>>{
             {1109, "7"}, {1110, "7"}, {1111, "1.8"}, {1112, "1.8"}, {1105, "1.8"}})
        TypeInto(id, text);
    QTest::keyClick(m_view->Item<QLineEdit>(1105), Qt::Key_Tab);
    double least = 0;
    for (const TPictalCall& t : LastSketch())
        if (t.id == DISPID_PICTAL_XTEXT)
            least = least > 0 ? std::min(least, t.args[3].ToDouble()) : t.args[3].ToDouble();
    ASSERT_GT(least, 0);
    ASSERT_NE(m_control, nullptr);
    m_view->GetPictal().Attach(m_control);
    TypeInto(1105, "1.8");
    QTest::keyClick(m_view->Item<QLineEdit>(1105), Qt::Key_Tab);
    auto* window = static_cast<QWidget*>(m_view->GetPictal().GetWindow());
    ASSERT_NE(window, nullptr);
    double fitted = 0, base = 0, offset = 0;
    m_view->GetPictal().GetView(fitted, base, base, offset, offset);
    EXPECT_LT(least * fitted, 11) << "the labels within the piles read without zooming";

    // Act: a window an eighth of the control's, about its middle, dragged with the right button.
    const QPoint middle = window->rect().center(), corner(window->width() / 16, window->height() / 16);
    QTest::mousePress(window, Qt::RightButton, {}, middle - corner);
    QTest::mouseMove(window, middle);
    QTest::mouseRelease(window, Qt::RightButton, {}, middle + corner);

    // Assert: the sketch is eight times as large, its smallest labels at a readable size.
    double zoomed = 0;
    m_view->GetPictal().GetView(zoomed, base, base, offset, offset);
    EXPECT_NEAR(zoomed, 8 * fitted, 0.5 * fitted);
    EXPECT_GE(least * zoomed, 11);
}

INSTANTIATE_TEST_SUITE_P(BothPileCalculators, PileLayoutPlanTest, ::testing::Values(253, 254),
    [](const testing::TestParamInfo<int>& info) { return info.param == 253 ? "PileForces" : "PileCap"; });
