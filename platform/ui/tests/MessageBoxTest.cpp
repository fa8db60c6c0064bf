// The message boxes as the user meets them: what Esc and closing the window answer, by the buttons
// a box has.
#include <QApplication>
#include <QMainWindow>
#include <algorithm>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/MessageBox.h"
#include "testsupport/TestSupport.h"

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
// close button), Enter answers its default 是. A question whose 是 cannot be undone (否 its default)
// answers Enter, Esc and closing with 否. A box with 取消 takes Esc and closing as 取消; one with the
// single 确定 as 确定.
TEST(MessageBoxes, EscClosingAndEnterAnswerByTheButtonsABoxHas)
{
    enum class Way { Esc, Close, Enter };
    struct Case {
        const char* name;
        unsigned buttons;
        int dismissed;  // what Esc and closing answer; 0: the box stays up
        int entered;    // what Enter answers
    } cases[] = {
        {"是/否", MB_YESNO, 0, IDYES},
        {"是/否, 否 the default", MB_YESNO | MB_DEFBUTTON2, IDNO, IDNO},
        {"是/否/取消", MB_YESNOCANCEL, IDCANCEL, IDYES},
        {"确定/取消", MB_OKCANCEL, IDCANCEL, IDOK},
        {"确定", MB_OK, IDOK, IDOK},
    };
    CMessageBoxPrompt boxes;
    for (const Case& c : cases)
        for (const Way way : {Way::Esc, Way::Close, Way::Enter}) {
            SCOPED_TRACE(std::string(c.name) + (way == Way::Esc ? ": Esc" : way == Way::Close ? ": closed" : ": Enter"));
            bool stayedUp = false;
            bool closeButton = true;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                closeButton = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
                if (way == Way::Esc)
                    QTest::keyClick(box, Qt::Key_Escape);
                else if (way == Way::Close)
                    box->close();
                else
                    QTest::keyClick(box, Qt::Key_Return);
                for (int i = 0; i < 50 && box->isVisible(); ++i)
                    QTest::qWait(10);  // Enter clicks its button a moment later
                stayedUp = box->isVisible();
                if (QAbstractButton* no = ButtonLabelled(*box, "否(&N)"); stayedUp && no)
                    no->click();
                else if (stayedUp)
                    box->done(0);
            });
            const int answer = boxes.Show("当前数据已修改，是否保存？", "提醒", c.buttons | MB_ICONQUESTION);
            const int expected = way == Way::Enter ? c.entered : c.dismissed;
            EXPECT_EQ(stayedUp, expected == 0);
            EXPECT_EQ(closeButton, c.dismissed != 0);
            EXPECT_EQ(answer, expected ? expected : IDNO);
        }
}

// A box that names no title is titled by its kind from the one table: the range messages of the
// fields, the support-data assistant's questions and every other box alike. A title a box names
// stays.
TEST(MessageBoxes, ABoxWithoutATitleIsTitledByItsKind)
{
    struct Case {
        const char* text;
        unsigned flags;
        const char* caption;
        const char* title;
    } cases[] = {
        {"墩柱数必须在1到1000之间。", MB_OK | MB_ICONWARNING, "", "提醒"},
        {"请先设定各个墩台需要导入的支反力!", MB_OK, "", "提醒"},
        {"N-M曲线由已保存的数据文件计算。", MB_OK | MB_ICONINFORMATION, "", "提醒"},
        {"导入支反力信息前，是否导出当前支反力信息？", MB_YESNO | MB_ICONQUESTION, "", "询问"},
        {"放弃当前导入支反力的操作吗?", MB_YESNO | MB_ICONINFORMATION, "", "询问"},
        {"当前数据已修改，关闭程序前是否保存？", MB_YESNOCANCEL | MB_ICONQUESTION, "", "询问"},
        {"确定删除 1# 桥墩 吗?", MB_OKCANCEL | MB_ICONINFORMATION, "", "询问"},
        {"支反力数据表格初始化失败!", MB_OK | MB_ICONERROR, "", "错误"},
        {"确定删除 1# 桥墩 吗?", MB_OKCANCEL | MB_ICONINFORMATION, "删除桥墩", "删除桥墩"},
        {"当前数据已修改，是否保存？", MB_YESNO | MB_ICONQUESTION, "提醒", "提醒"},
    };
    CMessageBoxPrompt boxes;
    CScopedPrompt scope(&boxes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (!*c.caption)
            EXPECT_STREQ(PromptTitle(c.flags), c.title);
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->windowTitle();
            box->buttons().front()->click();
        });
        PromptMessage(c.text, c.flags, c.caption);
        EXPECT_EQ(shown.toStdString(), c.title);
    }
}

// No box is wider or taller than the screen's free area: a very long path wraps at its folders, a
// listing of thousands of lines and a path of 4000 bytes scroll within the box with its buttons in
// view, also under a window manager's title bar that frames the box only once it is shown (where
// none frames it, the box leaves room for one); a short message keeps its usual size.
TEST(MessageBoxes, NoBoxIsLargerThanTheScreen)
{
    std::string longPath = "/home/用户";
    for (int i = 0; i < 60; ++i)
        longPath += "/一个很长的文件夹名称folder" + std::to_string(i);
    longPath += "/数据.prp";
    std::string longName = "/tmp/";
    for (int i = 0; i < 12; ++i)
        longName += "averyveryverylongfoldername";
    longName += "/数据文件.prp";
    std::string path4000 = "/tmp";  // a path of 4000 bytes, as long as the system takes one
    while (path4000.size() < 3990)
        path4000 += "/folder" + std::to_string(path4000.size());
    path4000 += "/数据.prp";
    std::string listing = "钻孔文件/tmp/b.txt中以下数据行格式不正确，已跳过：\r\n";
    for (int i = 1; i <= 5000; ++i)
        listing += "第" + std::to_string(i) + "行：有1个数据项，应为12个\r\n";
    struct Case {
        const char* name;
        std::string text;
        bool scrolls;
    } cases[] = {
        {"long path", "无法打开文件" + longPath + "：不是本程序的数据文件类型。", false},
        {"a folder's name longer than a line", "无法打开文件" + longName + "：不是本程序的数据文件类型。", false},
        {"long listing", listing, true},
        {"a path of 4000 bytes", "无法打开文件" + path4000 + "：不是本程序的数据文件类型。", true},
        {"short message", "当前数据已修改，是否保存？", false},
    };
    CMessageBoxPrompt boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QRect frame, room;
        int titleRoom = 0;  // where no window manager frames the box: the least room left for one
        bool buttonShown = false;
        bool scrolls = false;
        bool textFits = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QApplication::processEvents();
            frame = box->frameGeometry();
            room = box->screen()->availableGeometry();
            titleRoom = std::max(box->fontMetrics().height() - (frame.height() - box->height()), 0);
            if (frame.size() == box->size())
                titleRoom = std::max(box->fontMetrics().height() - (frame.height() - box->height()), 0);
            QAbstractButton* ok = box->buttons().front();
            buttonShown = ok->isVisible() && box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size()));
            scrolls = box->findChild<QScrollArea*>() != nullptr;
            // Every line of the text fits the label that shows it: no word runs past its edge.
            textFits = false;
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->text().contains(QStringLiteral("不是本程序")) || label->text().contains(QStringLiteral("是否保存")) ||
                    label->text().contains(QStringLiteral("已跳过")))
                    textFits = label->minimumSizeHint().width() <= label->width();
            ok->click();
        });
        boxes.Show(c.text, "提醒", MB_OK | MB_ICONWARNING);
        EXPECT_TRUE(room.contains(frame.adjusted(0, 0, 0, titleRoom))) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                          << frame.height() << " in " << room.width() << "x" << room.height();
        EXPECT_TRUE(buttonShown);
        EXPECT_TRUE(textFits);
        EXPECT_EQ(scrolls, c.scrolls);
    }
}

// On two screens side by side, each framed by a window manager: a box stands centred over the window
// it answers, whichever screen that window is on, also while the system still gives the window the
// other screen (a moment after the window was moved across), which put the box at that screen's
// edge. (Run in a process of its own, whose platform has the two screens.)
TEST(MessageBoxes, ABoxStandsOverItsWindowOnEitherOfTwoScreens)
{
    if (!std::getenv("TALVOR_TWO_SCREENS")) {
        EXPECT_TRUE(testsupport::PassesOnOffscreenPlatform("MessageBoxes.ABoxStandsOverItsWindowOnEitherOfTwoScreens",
            R"({"windowFrameMargins": true, "screens": [)"
            R"({"name": "left", "x": 0, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBpi": 96, "dpr": 1},)"
            R"({"name": "right", "x": 1280, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBpi": 96, "dpr": 1}]})",
            "TALVOR_TWO_SCREENS"));
        return;
    }
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    CMessageBoxPrompt boxes;
    CScopedPrompt scope(&boxes);
    for (QScreen* screen : QGuiApplication::screens())
        for (const bool stale : {false, true}) {
            SCOPED_TRACE(screen->name().toStdString() + (stale ? ", the window said to be on the other screen" : ""));
            QMainWindow window;
            window.setGeometry(QRect(screen->availableGeometry().center() - QPoint(300, 200), QSize(600, 400)));
            window.show();
            QApplication::setActiveWindow(&window);
            QApplication::processEvents();
            if (stale)
                for (QScreen* other : QGuiApplication::screens())
                    if (other != screen)
                        window.windowHandle()->setScreen(other);
            ASSERT_EQ(window.screen() != screen, stale);
            for (const unsigned flags : {unsigned(MB_OK | MB_ICONERROR), unsigned(MB_YESNO | MB_ICONQUESTION)}) {
                QRect box;
                QTimer::singleShot(0, [&] {
                    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    ASSERT_NE(shown, nullptr);
                    for (int i = 0; i < 5; ++i)
                        QTest::qWait(10);
                    box = shown->frameGeometry();
                    shown->buttons().front()->click();
                });
                PromptMessage("当前数据已修改，关闭程序前是否保存？", flags);
                EXPECT_TRUE(screen->availableGeometry().contains(box)) << box.x() << "," << box.y();
                EXPECT_LE((box.center() - window.frameGeometry().center()).manhattanLength(), 4)
                    << box.center().x() << "," << box.center().y() << " over " << window.frameGeometry().center().x()
                    << "," << window.frameGeometry().center().y();
            }
        }
}
