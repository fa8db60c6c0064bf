// The support view as a new user meets it, through the column pier's view in the shown main window:
// files that do not load change nothing, the window fits the largest page, sketches show as soon as a
// page does, the end of a calculation is always told, and the work view is replaced cleanly.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <filesystem>

#include "piers/PLLpier.h"
#include "piers/ui/tests/PierUiFixture.h"
#include "shell/LeftView.h"
#include "shell/Tabs.h"
#include "shell/pages/TabFoundation.h"
#include "shell/pages/TabGeneral.h"
#include "shell/pages/TabSuperstructure.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/SketchCheck.h"
#include "testsupport/SupportTestSupport.h"
#include "drawctl/PictalAbi.h"

using piertest::PierViewTest;

namespace {

using SupportViewUserTest = PierViewTest;

}  // namespace

// Every copy of a saved file that no save writes (empty, random bytes, no project record, cut inside
// a record, a NaN, bytes inserted into a record) is refused on Open, and Ctrl+S afterwards writes the
// file that was open before, not the damaged one.
TEST_F(SupportViewUserTest, AFileThatDoesNotLoadChangesNothingAndIsNeverWritten)
{
    // Arrange: a good file open, with a value of its own.
    m_frame->show();
    Body().SetDlgItemText(1101, "7.25");
    const std::string good = SaveAs("好.prp");
    ASSERT_FALSE(GetActiveDocument()->IsModified());

    // Act and assert: each damaged copy opened through the menu, then saved with its key.
    ExpectDamagedCopiesAreRefusedAndNeverWritten(good);
    EXPECT_EQ(Body().GetDlgItemText(1101), "7.25");
}

TEST_F(SupportViewUserTest, TheWindowFitsTheLargestPageSoNoPageScrolls)
{
    m_frame->SetScreenRoom(QSize(1920, 1200));
    m_frame->show();
    m_frame->FitToWorkView();
    QApplication::processEvents();
    CTabs& tabs = *m_view->m_tabs;
    for (int i = 0; i < tabs.GetPageCount(); ++i) {
        SCOPED_TRACE(tabs.GetTitle(i));
        ClickTab(i);
        ASSERT_EQ(tabs.GetCurSel(), i);
        QScrollArea* host = tabs.Host(i);
        ASSERT_NE(host, nullptr);
        EXPECT_FALSE(host->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(host->verticalScrollBar()->isVisible());
        // The buttons below the pages are inside the view.
        QWidget* calc = m_view->GetDlgItem(1597);
        EXPECT_TRUE(m_view->rect().contains(calc->geometry()));
    }
    EXPECT_LE(m_frame->width(), 1920);
    EXPECT_LE(m_frame->height(), 1200);

    // A screen smaller than the form: the window stays within it, the buttons show and the pages
    // scroll instead.
    m_frame->SetScreenRoom(QSize(800, 600));
    m_frame->FitToWorkView();
    QApplication::processEvents();
    EXPECT_LE(m_frame->width(), 800);
    EXPECT_LE(m_frame->height(), 600);
    EXPECT_TRUE(m_view->rect().contains(m_view->GetDlgItem(1597)->geometry()));
    EXPECT_TRUE(tabs.Host(tabs.GetCurSel())->verticalScrollBar()->isVisible());
}

TEST_F(SupportViewUserTest, SketchesShowAsSoonAsTheirPageDoesAndAfterALoad)
{
    m_frame->show();
    auto* bodyRec = new CPictalRecorder;
    Body().GetPictal()->Attach(bodyRec);
    bodyRec->Release();
    auto* foundRec = new CPictalRecorder;
    m_view->m_tabFoundation.GetPictal()->Attach(foundRec);
    foundRec->Release();
    auto strokes = [](const CPictalRecorder& r) -> size_t {
        return r.CallsOf(DISPID_PICTAL_XLINE).size() + r.CallsOf(DISPID_PICTAL_XPOLYLINE).size();
    };

    ClickTab(2);
    ASSERT_TRUE(SpinUntil([&] { return strokes(*bodyRec) > 0; }));
    ClickTab(3);
    ASSERT_TRUE(SpinUntil([&] { return strokes(*foundRec) > 0; }));

    // After Open, the page on screen shows the file's sketch without a click.
    const std::string saved = SaveAs("草图.prp");
    const std::string path = m_files.File("草图二.prp");
    std::filesystem::copy_file(saved, path);
    foundRec->ClearCalls();
    m_fileAnswers = {path};
    m_frame->Action(32771)->trigger();
    EXPECT_GT(strokes(*foundRec), 0u);
    // After New too.
    foundRec->ClearCalls();
    m_frame->Action(32770)->trigger();
    EXPECT_GT(strokes(*foundRec), 0u);
}

TEST_F(SupportViewUserTest, ACalculationWhoseBookCannotBeShownSaysWhereTheBookIs)
{
    SaveAs("无编辑器.prp");
    g_Options.editorPath = m_files.File("no-such-editor");
    m_prompt.Clear();
    m_view->OnButtonClicked(1597);
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    const std::string book = m_files.File("无编辑器_结果_柱式桥墩.txt");
    EXPECT_TRUE(std::filesystem::exists(book));
    EXPECT_TRUE(m_prompt.Contains("no-such-editor"));
    EXPECT_TRUE(m_prompt.Contains(book));
}

TEST_F(SupportViewUserTest, SwitchingViewsReplacesTheWorkViewWithoutAnError)
{
    static std::vector<std::string> warnings;
    warnings.clear();
    QtMessageHandler old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        warnings.push_back(text.toStdString());
    });
    m_frame->SelectStructure(*m_frame->FindNode(101));
    m_frame->SelectStructure(*m_frame->FindNode(206));
    m_frame->SelectStructure(*m_frame->FindNode(252));
    m_frame->SelectStructure(*m_frame->FindNode(206));
    qInstallMessageHandler(old);
    for (const std::string& w : warnings)
        EXPECT_EQ(w.find("replaceWidget"), std::string::npos) << w;
    m_view = dynamic_cast<CPLLpierView*>(m_frame->GetWorkForm());
    ASSERT_NE(m_view, nullptr);
    EXPECT_EQ(m_view->parentWidget(), m_frame->GetWorkForm()->parentWidget());
}

// A save that writes nothing (a value that is no number or out of its range, a file that cannot be
// written, a name of another type) leaves path and title on the open project, also while its message
// is up; one that writes names its file.
TEST_F(SupportViewUserTest, ASaveThatWritesNothingLeavesTheTitleAndPathAsTheyWere)
{
    m_frame->show();
    struct Case {
        const char* what;
        int field;
        const char* value;
        std::string target, message;
    } cases[] = {
        {"a value that is no number", 1101, "kein", m_files.File("未写.prp"), "请输入一个数字。"},
        {"a value out of range", 1100, "0", m_files.File("未写.prp"), "墩柱直径必须大于0且不大于10000。"},
        {"a file that cannot be written", 1100, "1.2", m_files.File("没有/这个/文件夹/未写.prp"), "未写.prp"},
        {"a name of another type", 1100, "1.2", m_files.File("未写.rba"),
            "不能保存为文件" + m_files.File("未写.rba") + "：柱式桥墩数据文件的扩展名是.prp。"},
    };
    // First on a project without a file (Save asks for one, as Save As does), then on an open file.
    for (const bool open : {false, true}) {
        if (open) {
            Body().SetDlgItemText(1101, "7");
            m_fileAnswers = {m_files.File("开着.prp")};
            m_frame->Action(32772)->trigger();
            ASSERT_EQ(m_view->m_strPath, m_files.File("开着.prp"));
        }
        const std::string title = m_frame->windowTitle().toStdString();
        const std::string path = m_view->m_strPath;
        for (const Case& c : cases)
            for (int command : {32772, 32773}) {  // Save, Save As
                if (open && command == 32772)
                    continue;  // Save writes the open file; it asks for none
                SCOPED_TRACE(std::string(c.what) + (open ? ", open file, " : ", no file, ") + std::to_string(command));
                Body().SetDlgItemText(c.field, c.value);
                m_prompt.Clear();
                std::vector<std::string> titlesUnderMessages;
                m_prompt.onShow = [&](const std::string&) { titlesUnderMessages.push_back(m_frame->windowTitle().toStdString()); };
                m_fileAnswers = {c.target};
                m_frame->Action(command)->trigger();
                m_prompt.onShow = nullptr;
                ASSERT_EQ(m_prompt.Texts().size(), 1u) << testing::PrintToString(m_prompt.Texts());
                EXPECT_NE(m_prompt.Texts()[0].find(c.message), std::string::npos) << m_prompt.Texts()[0];
                EXPECT_EQ(titlesUnderMessages, std::vector<std::string>{title});
                EXPECT_FALSE(std::filesystem::exists(c.target));
                EXPECT_EQ(m_view->m_strPath, path);
                EXPECT_EQ(m_frame->windowTitle().toStdString(), title);
                Body().SetDlgItemText(c.field, c.field == 1101 ? "7" : "1.2");
            }
    }
    // Written, the file is the project's and the title names it.
    m_prompt.Clear();
    m_fileAnswers = {m_files.File("另存.prp")};
    m_frame->Action(32773)->trigger();
    EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts()[0];
    EXPECT_EQ(m_view->m_strPath, m_files.File("另存.prp"));
    EXPECT_NE(m_frame->windowTitle().toStdString().find("另存.prp"), std::string::npos);
    EXPECT_FALSE(GetActiveDocument()->IsModified());
}

namespace {

// Chooses an entry of a combo box by the arrow keys, as a user does without the mouse.
void ChooseByKeys(QComboBox* combo, int index)
{
    combo->setFocus();
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
}

}  // namespace

TEST_F(SupportViewUserTest, AFlaredHeadTakesTheBearingCountTheUserTypes)
{
    // Arrange: the columns carry a top tie beam first (the count follows the columns), then a
    // flared head.
    m_frame->show();
    m_frame->activateWindow();
    CTabSuperstructure& superstructure = m_view->m_tabSuperstructure;
    ClickTab(2);
    TypeInto(Body().Item<QLineEdit>(1102), "5");
    ChooseByKeys(Body().Item<QComboBox>(1203), 1);
    EXPECT_EQ(superstructure.GetDlgItemText(1116), "5");
    EXPECT_FALSE(superstructure.IsControlEnabled(1116));
    ChooseByKeys(Body().Item<QComboBox>(1203), 2);

    // Act: the count typed on the superstructure page, saved with the key from the field.
    ClickTab(1);
    QLineEdit* count = superstructure.Item<QLineEdit>(1116);
    ASSERT_TRUE(count->isVisible());
    ASSERT_TRUE(count->isEnabled());
    TypeInto(count, "6");
    const std::string path = m_files.File("扩头.prp");
    m_fileAnswers = {path};
    QTest::keyClick(count, Qt::Key_S, Qt::ControlModifier);

    // Assert: the file carries the connection and the typed count; it comes back as typed.
    CPLLpier pier;
    ASSERT_TRUE(pier.LoadFromFile(path));
    EXPECT_EQ(pier.m_ColumnBody.GetIntValue(), 2);
    EXPECT_EQ(pier.m_Bearings.Row(true).count, 6.0);
    m_frame->Action(32770)->trigger();
    m_fileAnswers = {path};
    m_frame->Action(32771)->trigger();
    EXPECT_EQ(superstructure.GetDlgItemText(1116), "6");
    EXPECT_TRUE(superstructure.IsControlEnabled(1116));
}

TEST_F(SupportViewUserTest, TheMenuKeysWorkFromAField)
{
    m_frame->show();
    m_frame->activateWindow();
    SaveAs("按键.prp");
    ClickTab(2);
    QLineEdit* height = Body().Item<QLineEdit>(1101);
    TypeInto(height, "7.5");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == height; }, 5000));

    // Ctrl+E in the field calculates (the field does not take it as the end of its line).
    m_prompt.Clear();
    m_prompt.answers = {IDYES};  // save the changed data first
    QTest::keyClick(height, Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    const std::string book = m_files.File("按键_结果_柱式桥墩.txt");
    ASSERT_TRUE(std::filesystem::exists(book));
    EXPECT_NE(supporttest::BookText(testsupport::ReadFileBytes(book)).find("柱身高度：7.500m"), std::string::npos);
    EXPECT_EQ(height->text().toStdString(), "7.5");

    // Ctrl+K in the field writes the data check (the field does not delete to its end).
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    QTest::keyClick(height, Qt::Key_Home);
    QTest::keyClick(height, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(height->text().toStdString(), "7.5");
    EXPECT_TRUE(std::filesystem::exists(m_files.File("按键_结果_柱式桥墩_复核数据.txt")));
}

TEST_F(SupportViewUserTest, TheWindowResizedOrMaximisedGivesThePagesAndTheSketchTheRoom)
{
    // Arrange: the window as it opens, fitted to the form.
    m_frame->SetScreenRoom(QSize(1920, 1200));
    m_frame->show();
    m_frame->FitToWorkView();
    ClickTab(2);
    QApplication::processEvents();
    const QSize fitted = m_frame->size();
    const QSize sketch = Body().GetDlgItem(998)->size();
    EXPECT_NE(m_frame->minimumSize(), m_frame->maximumSize());

    // Act: the user makes the window larger.
    m_frame->resize(fitted + QSize(300, 100));
    QApplication::processEvents();

    // Assert: the view, its pages and the sketch grow (the tree keeps its width); the buttons stay
    // at the view's edges.
    EXPECT_EQ(m_frame->size(), fitted + QSize(300, 100));
    EXPECT_EQ(m_frame->GetTree()->width(), 180);
    EXPECT_GE(Body().GetDlgItem(998)->width(), sketch.width() + 200);
    EXPECT_GE(Body().GetDlgItem(998)->height(), sketch.height() + 50);
    QWidget* help = m_view->GetDlgItem(1598);  // the rightmost button
    EXPECT_TRUE(m_view->rect().contains(help->geometry()));
    EXPECT_LE(m_view->width() - help->geometry().right(), 12);
    EXPECT_LE(m_view->height() - help->geometry().bottom(), 60);

    // A smaller view and back: the window keeps the size the user gave it.
    m_frame->SelectStructure(*m_frame->FindNode(101));
    m_frame->SelectStructure(*m_frame->FindNode(206));
    m_view = dynamic_cast<CPLLpierView*>(m_frame->GetWorkForm());
    ASSERT_NE(m_view, nullptr);
    EXPECT_EQ(m_frame->size(), fitted + QSize(300, 100));

    // Maximised, the window stays so when the view changes and the form stays whole.
    m_frame->showMaximized();
    QApplication::processEvents();
    const QSize maximised = m_frame->size();
    m_frame->SelectStructure(*m_frame->FindNode(101));
    m_frame->SelectStructure(*m_frame->FindNode(206));
    m_view = dynamic_cast<CPLLpierView*>(m_frame->GetWorkForm());
    ASSERT_NE(m_view, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(m_frame->isMaximized());
    EXPECT_EQ(m_frame->size(), maximised);
    EXPECT_EQ(m_frame->GetTree()->width(), 180);
    EXPECT_TRUE(m_view->rect().contains(m_view->GetDlgItem(1597)->geometry()));
}

// The irregular pile arrangement: every "+" and every "-" answered Yes redraws the plan, which then
// shows the piles the list holds, without a field left first.
TEST_F(SupportViewUserTest, ThePlanOfAnIrregularArrangementFollowsEveryPileAddedOrDeleted)
{
    // Arrange: the irregular arrangement chosen on the foundation page under a rectangular cap.
    m_frame->show();
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    CTabFoundation& page = m_view->m_tabFoundation;
    ClickTab(3);
    auto choose = [](QComboBox* combo, int index) {
        ASSERT_TRUE(combo->isEnabled());
        ChooseByKeys(combo, index);
    };
    choose(page.Item<QComboBox>(1208), 0);  // a rectangular cap
    choose(page.Item<QComboBox>(1207), 3);  // the irregular arrangement
    ASSERT_TRUE(page.IsControlVisible(1503));
    auto* recorder = new CPictalRecorder;
    page.GetPictal()->Attach(recorder);
    recorder->Release();
    const double size = std::stod(page.GetDlgItemText(1108));
    auto click = [&](int id) {
        recorder->ClearCalls();
        QTest::mouseClick(page.Item<QAbstractButton>(id), Qt::LeftButton);
    };
    using Piles = std::vector<std::pair<double, double>>;
    auto listed = [&page] {
        Piles piles;
        for (const CCoord& c : page.m_PileList)
            piles.emplace_back(c.x, c.y);
        return piles;
    };
    Piles piles = listed();
    ASSERT_GE(piles.size(), 2u);
    TypeInto(page.Item<QLineEdit>(1119), "-2");

    // Act and assert: "+" adds a pile where the last one is, pile 1 keeping what was typed.
    click(1503);
    piles[0].first = -2;
    piles.push_back(piles.back());
    EXPECT_EQ(testsupport::PlanPileCentres(recorder->Calls(), size), piles);
    // The new pile moved, then the one before it deleted.
    TypeInto(page.Item<QLineEdit>(1120), "1.5");
    click(1501);  // "<"
    piles.back().second = 1.5;
    m_prompt.Clear();
    m_prompt.answers = {IDYES};
    click(1504);
    EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{"确定删除" + std::to_string(piles.size() - 1) + "#桩?"});
    piles.erase(piles.end() - 2);
    EXPECT_EQ(testsupport::PlanPileCentres(recorder->Calls(), size), piles);
    // Answered No, every pile stays in the plan.
    m_prompt.answers = {IDNO};
    click(1504);
    EXPECT_EQ(testsupport::PlanPileCentres(recorder->Calls(), size), piles);
    // Down to one pile, each deletion in the plan.
    for (size_t left = piles.size() - 1; left >= 1; --left) {
        m_prompt.answers = {IDYES};
        click(1504);
        ASSERT_EQ(page.m_PileList.size(), left);
        EXPECT_EQ(testsupport::PlanPileCentres(recorder->Calls(), size), listed());
    }
}

// The window fits its view when the view opens; a size the user then gives it stands through every
// tab click and every view opened after, the pages scrolling instead.
TEST_F(SupportViewUserTest, ATabClickKeepsTheSizeTheUserGaveTheWindow)
{
    // Arrange: the window as it opens on a large screen, then made smaller by the user.
    m_frame->SetScreenRoom(QSize(1920, 1200));
    m_frame->show();
    m_frame->FitToWorkView();
    QApplication::processEvents();
    const QSize fitted = m_frame->size();
    ASSERT_GT(fitted.width(), 760);
    ASSERT_GT(fitted.height(), 520);
    m_frame->resize(760, 520);
    QApplication::processEvents();
    ASSERT_EQ(m_frame->size(), QSize(760, 520));

    // Act and assert: every page shown in turn, each by its tab and back to the first.
    CTabs& tabs = *m_view->m_tabs;
    for (int i : {1, 2, 3, 0, 3}) {
        SCOPED_TRACE(tabs.GetTitle(i));
        ClickTab(i);
        ASSERT_EQ(tabs.GetCurSel(), i);
        for (int turn = 0; turn < 3; ++turn)  // the page's own set-up and any refit each take a turn
            QApplication::processEvents();
        EXPECT_EQ(m_frame->size(), QSize(760, 520));
        EXPECT_TRUE(tabs.Host(i)->verticalScrollBar()->isVisible() || tabs.Host(i)->horizontalScrollBar()->isVisible());
    }

    // A view opened again keeps the size the user gave the window.
    m_frame->SelectStructure(*m_frame->FindNode(101));
    m_frame->SelectStructure(*m_frame->FindNode(206));
    m_view = dynamic_cast<CPLLpierView*>(m_frame->GetWorkForm());
    ASSERT_NE(m_view, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(m_frame->size(), QSize(760, 520));
}
