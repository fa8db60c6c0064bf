// The main window as the user sized it, on the screens where a user made it smaller than its views:
// whatever view it is switched to (the whole bridge, whose pages are the largest, among them) and
// back, it keeps that size, and the view shows its buttons within it, its pages scrolling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "app/tests/AppFrameFixture.h"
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
