#pragma once
// The main window as a user has it on a small screen, and the check that every page of a tabbed view
// fits it sideways.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "shell/MainFrame.h"
#include "shell/Tabs.h"

namespace testsupport {

// The main window maximised on a 1280 x 800 screen: all of it but the window manager's title bar.
inline void ShowMaximisedOnA1280x800Screen(CMainFrame& frame)
{
    frame.SetScreenRoom(QSize(1280, 800));
    frame.show();
    frame.FitToWorkView();
    frame.resize(1280, 770);
    QApplication::processEvents();
}

// Every page shown in turn (after `prepare`, when given, has set it up) needs no horizontal scroll
// bar: the whole width of each page is on the screen.
template <class Prepare>
void ExpectEveryPageFitsSideways(CTabs& tabs, Prepare prepare)
{
    for (int i = 0; i < tabs.GetPageCount(); ++i) {
        SCOPED_TRACE(tabs.GetTitle(i));
        tabs.SelectPage(i);
        prepare(i);
        // The page's own set-up, the window's refit and the scroll bars each take a turn.
        for (int turn = 0; turn < 3; ++turn)
            QApplication::processEvents();
        QScrollArea* host = tabs.Host(i);
        ASSERT_NE(host, nullptr);
        // What the page needs now that it is shown, and the scroll bar the host shows.
        EXPECT_LE(host->widget()->minimumSizeHint().width(), host->viewport()->width());
        EXPECT_FALSE(host->horizontalScrollBar()->isVisible());
    }
}

inline void ExpectEveryPageFitsSideways(CTabs& tabs)
{
    ExpectEveryPageFitsSideways(tabs, [](int) {});
}

}  // namespace testsupport
