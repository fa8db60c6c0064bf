// The message boxes as the user meets them: what Esc and closing the window answer, by the buttons
// a box has.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/ui/MessageBox.h"

using namespace ui;

namespace {

QAbstractButton* ButtonLabelled(QMessageBox& box, const char* label)
{
    for (QAbstractButton* b : box.buttons())
        if (b->text() == QString::fromUtf8(label))
            return b;
    return nullptr;
}

}  // namespace

// A 是/否 question has no answer but its buttons: Esc and closing leave it up (and it offers no
// close button). A box with 取消 takes both as 取消; one with the single 确定 as 确定.
TEST(MessageBoxes, EscAndClosingAnswerOnlyABoxThatHasCancelOrIsAMessage)
{
    struct Case {
        const char* name;
        unsigned buttons;
        int dismissed;  // what Esc and closing answer; 0: the box stays up
    } cases[] = {
        {"是/否", MB_YESNO, 0},
        {"是/否/取消", MB_YESNOCANCEL, IDCANCEL},
        {"确定/取消", MB_OKCANCEL, IDCANCEL},
        {"确定", MB_OK, IDOK},
    };
    CMessageBoxPrompt boxes;
    for (const Case& c : cases)
        for (const bool byEsc : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (byEsc ? ": Esc" : ": closed"));
            bool stayedUp = false;
            bool closeButton = true;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                closeButton = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
                if (byEsc)
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    box->close();
                QApplication::processEvents();
                stayedUp = box->isVisible();
                if (QAbstractButton* no = ButtonLabelled(*box, "否(&N)"); stayedUp && no)
                    no->click();
                else if (stayedUp)
                    box->done(0);
            });
            const int answer = boxes.Show("当前数据已修改，是否保存？", "提醒", c.buttons | MB_ICONQUESTION);
            EXPECT_EQ(stayedUp, c.dismissed == 0);
            EXPECT_EQ(closeButton, c.dismissed != 0);
            EXPECT_EQ(answer, c.dismissed ? c.dismissed : IDNO);
        }
}
