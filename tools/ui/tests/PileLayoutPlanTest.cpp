// The pile-by-pile editor of both pile calculators (the pile cap and the pile internal forces) in the
// shown main window: every pile added or deleted is in the plan at once.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <utility>
#include <vector>

#include "drawctl/PictalAbi.h"
#include "model/ProgramOptions.h"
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
        m_recorder = new CPictalRecorder;
        m_view->GetPictal().Attach(m_recorder);
        m_recorder->Release();
    }
    void TearDown() override
    {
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

    testsupport::TempDir m_config;
    testsupport::ScopedEnv m_configEnv {"XDG_CONFIG_HOME", m_config.Path()};
    testsupport::ScopedEnv m_registryEnv {"TALVOR_REGISTRY", m_config.File("components.reg")};
    supporttest::CThreadSafePrompt m_prompt;
    IMessagePrompt* m_prevPrompt = nullptr;
    std::unique_ptr<CMainFrame> m_frame;
    CPileToolView* m_view = nullptr;
    CPictalRecorder* m_recorder = nullptr;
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

INSTANTIATE_TEST_SUITE_P(BothPileCalculators, PileLayoutPlanTest, ::testing::Values(253, 254),
    [](const testing::TestParamInfo<int>& info) { return info.param == 253 ? "PileForces" : "PileCap"; });
