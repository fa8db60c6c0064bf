// The main window where the program starts it, with a data file given on the command line or
// without, wholly on the screen; and as the user sized it, on the screens where a user made it
// smaller than its views: whatever view it is switched to (the whole bridge, whose pages are the
// largest, among them) and back, it keeps that size, and the view shows its buttons within it, its
// pages scrolling.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "app/tests/AppFrameFixture.h"
#include "bridge/ENTbridge.h"
#include "shell/TabsView.h"
#include "shell/Tabs.h"

namespace {

struct TScreenCase {
    QSize screen;  // the room the screen leaves the window
    QSize window;  // the size the user gives it
};

class WindowSizeTest : public AppFrameFixture<::testing::TestWithParam<TScreenCase>> {
protected:
    // Switches to the node as the user does and lets the view's set-up and any refit take their
    // turns.
    CGeneralView* Show(int node)
    {
        GetActiveDocument()->SetModifiedFlag(false);
        m_frame->SelectStructure(*m_frame->FindNode(node));
        for (int turn = 0; turn < 3; ++turn)
            QApplication::processEvents();
        return dynamic_cast<CGeneralView*>(m_frame->GetWorkForm());
    }
};

}  // namespace

TEST_P(WindowSizeTest, TheSizeTheUserGaveTheWindowStandsThroughEveryView)
{
    // Arrange: the program as it opens on the screen, then the window made smaller by the user.
    const TScreenCase c = GetParam();
    m_frame->SetScreenRoom(c.screen);
    m_frame->show();
    m_frame->FitToWorkView();
    Show(206);
    m_frame->resize(c.window);
    QApplication::processEvents();
    ASSERT_EQ(m_frame->size(), c.window);

    // Act and assert: every view in turn, the whole bridge first and once more after the others.
    for (int node : {103, 201, 202, 203, 206, 207, 208, 252, 253, 254, 256, 101, 103, 206}) {
        SCOPED_TRACE(node);
        CGeneralView* view = Show(node);
        EXPECT_EQ(m_frame->size(), c.window);
        // The window asks for no more than the user gave it.
        EXPECT_LE(m_frame->minimumSizeHint().width(), c.window.width());
        EXPECT_LE(m_frame->minimumSizeHint().height(), c.window.height());
        auto* tabs = dynamic_cast<CTabsView*>(view);
        if (!tabs)
            continue;
        // The view's buttons within the window; the pages scroll where they need more room.
        QWidget* calculate = view->GetDlgItem(1597);
        const QRect button(calculate->mapTo(m_frame.get(), QPoint(0, 0)), calculate->size());
        EXPECT_TRUE(m_frame->rect().contains(button)) << button.x() << "," << button.y();
        for (int i = 0; i < tabs->GetTabs()->GetPageCount(); ++i) {
            SCOPED_TRACE(tabs->GetTabs()->GetTitle(i));
            supporttest::ClickPageTab(*tabs, i);
            for (int turn = 0; turn < 3; ++turn)
                QApplication::processEvents();
            EXPECT_EQ(m_frame->size(), c.window);
            QScrollArea* host = tabs->GetTabs()->Host(i);
            const QSize page = host->widget()->minimumSizeHint().expandedTo(host->widget()->minimumSize());
            if (page.height() > host->viewport()->height()) {
                EXPECT_TRUE(host->verticalScrollBar()->isVisible());
            }
            if (page.width() > host->viewport()->width()) {
                EXPECT_TRUE(host->horizontalScrollBar()->isVisible());
            }
        }
        supporttest::ClickPageTab(*tabs, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowSizeTest,
    ::testing::Values(TScreenCase{QSize(1600, 1000), QSize(1100, 700)}, TScreenCase{QSize(1280, 800), QSize(1000, 650)}),
    [](const ::testing::TestParamInfo<TScreenCase>& info) {
        return "Screen" + std::to_string(info.param.screen.width()) + "x" + std::to_string(info.param.screen.height());
    });

namespace {

class StartWindowTest : public AppFrameFixture<> {};

}  // namespace

// Started on a 1280 x 800 screen as the program starts, with the file of a whole bridge (whose view
// takes the screen's height) given on the command line or without a file: the window stands on the
// screen with its frame. A window manager frames the window only some time after it is shown; the file
// is opened before. Here no frame ever comes (a process of its own, whose platform frames nothing): the
// client area leaves room above it for a title bar, as tall as a line of its text at least, and for
// its borders, within the screen.
TEST_F(StartWindowTest, TheWholeWindowStandsOnTheScreenStartedWithAFileOrWithout)
{
    if (!std::getenv("TALVOR_UNFRAMED_SCREEN")) {
        EXPECT_TRUE(testsupport::PassesOnOffscreenPlatform("StartWindowTest.*",
            R"({"windowFrameMargins": false, "screens": [)"
            R"({"name": "screen", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBpi": 96, "dpr": 1}]})",
            "TALVOR_UNFRAMED_SCREEN"));
        return;
    }
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 1280, 800));
    const std::string path = m_files.File("全桥.brg");
    ASSERT_TRUE(CENTbridge().SaveToFile(path));
    for (const std::string& file : {std::string(), path}) {
        SCOPED_TRACE(file.empty() ? "without a file" : "with " + file);
        m_frame.reset();
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->Create());
        m_frame->show();
        if (file.empty()) {
            m_frame->CloseSplash();  // the splash's timer
        } else {
            ASSERT_TRUE(m_frame->OpenDataFileFromCommandLine(file));
            ASSERT_EQ(m_frame->GetWorkView()->m_strPath, file);
        }
        QApplication::processEvents();
        ASSERT_EQ(m_frame->frameGeometry(), m_frame->geometry());  // not framed
        const QRect client = m_frame->geometry();
        const int title = m_frame->fontMetrics().height();
        EXPECT_TRUE(screen.contains(client.adjusted(-1, -title, 1, 1)))
            << client.x() << "," << client.y() << " " << client.width() << "x" << client.height();
    }
}
