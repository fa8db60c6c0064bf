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
    };
    const std::vector<TCase> cases = {
        {"7 x 7 round piles touching", 0, 0, "1.8", "7", "7", "1.8", "1.8", "14", {}},
        {"4 x 4 at a wide spacing", 0, 0, "1.2", "4", "4", "4.5", "4.5", "30", {}},
        {"one row touching", 0, 0, "1.5", "6", "1", "1.5", "1.5", "10", {}},
        {"inner quincunx", 0, 1, "1.2", "3", "3", "1.8", "1.8", "8", {}},
        {"outer quincunx, close", 0, 2, "1", "5", "5", "1.5", "1.5", "10", {}},
        {"5 x 5 square piles touching", 1, 0, "1.8", "5", "5", "1.8", "1.8", "10", {}},
        {"3 x 3 square piles", 1, 0, "1.2", "3", "3", "1.8", "1.8", "8", {}},
        {"inner quincunx of square piles", 1, 1, "1.2", "3", "3", "1.8", "1.8", "8", {}},
        {"irregular, a close diagonal", 0, 3, "0.8", "3", "2", "1.8", "1.8", "10",
            {{-3, -3}, {-1.8, -1.8}, {-0.6, -0.6}, {0.6, 0.6}, {1.8, 1.8}, {3, 3}}},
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
