// Entering values as a user does, on the shown main window with the column pier open: a field that
// holds no number is reported once and keeps the focus on every page, nothing of it is taken, a tab
// switch waits for it; the mouse wheel over a drop-down list that has no focus scrolls the page.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

#include "piers/ui/tests/PierUiFixture.h"
#include "platform/ui/MessageBox.h"

using piertest::PierViewTest;

namespace {

class NumberEntryTest : public PierViewTest {
protected:
    void SetUp() override
    {
        PierViewTest::SetUp();
        ShowFrameActive();
    }
    CTabs& Tabs() const { return *m_view->GetTabs(); }
    void ClickTab(int index)
    {
        QTabBar* bar = Tabs().TabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        QTest::qWait(50);
    }
    // The page's number edits that a user can reach, top first.
    static std::vector<QLineEdit*> NumberEdits(CGeneralDialog& page)
    {
        std::vector<std::pair<int, QLineEdit*>> found;
        for (int id : page.ControlIds())
            if (auto* e = page.Item<QLineEdit>(id); e && e->isVisible() && e->isEnabled() && !e->isReadOnly() &&
                                                     page.GetNumberKind(id) != ui::NumberKind::None)
                found.push_back({e->mapTo(&page, QPoint(0, 0)).y() * 10000 + e->mapTo(&page, QPoint(0, 0)).x(), e});
        std::sort(found.begin(), found.end());
        std::vector<QLineEdit*> edits;
        for (auto& [pos, e] : found)
            edits.push_back(e);
        return edits;
    }
    static void TypeInto(QLineEdit* edit, const char* text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }
};

}  // namespace

TEST_F(NumberEntryTest, AFieldThatHoldsNoNumberIsReportedOnceOnEveryPageAndNothingIsTaken)
{
    ui::CRecordingPrompt prompts;
    prompts.showBriefly = true;  // a real box takes the focus and gives it back, as for a user
    ui::CScopedPrompt scope(&prompts);
    enum Leave { ByTab, ByClick, ByTabSwitch };
    struct Case { Leave leave; const char* text; const char* how; } cases[] = {
        {ByTab, "abc", "Tab"}, {ByClick, "", "click on another field"}, {ByTabSwitch, "1,5", "click on another tab"},
    };
    for (int page = 0; page < 4; ++page) {
        ClickTab(page);
        ASSERT_EQ(Tabs().GetCurSel(), page);
        CGeneralDialog& p = *Tabs().GetPage(page);
        const std::vector<QLineEdit*> edits = NumberEdits(p);
        ASSERT_GE(edits.size(), 2u) << page;
        QLineEdit* edit = edits[0];
        const QString original = edit->text();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::qWait(20);
        const std::vector<double> before = p.m_doubles;
        for (const Case& c : cases) {
            const std::string what = Tabs().GetTitle(page) + ", " + c.how;
            prompts.prompts.clear();
            TypeInto(edit, c.text);
            if (c.leave == ByTab)
                QTest::keyClick(edit, Qt::Key_Tab);
            else if (c.leave == ByClick)
                QTest::mouseClick(edits[1], Qt::LeftButton);
            else
                ClickTab((page + 1) % 4);
            QTest::qWait(300);
            ASSERT_EQ(prompts.prompts.size(), 1u) << what;
            EXPECT_EQ(prompts.prompts[0].text, "请输入一个数字。") << what;
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 5000)) << what;
            EXPECT_EQ(edit->selectedText(), edit->text()) << what;
            EXPECT_EQ(Tabs().GetCurSel(), page) << what;
            EXPECT_EQ(p.m_doubles, before) << what;
        }
        // Mended, the field is left in silence.
        prompts.prompts.clear();
        edit->setText(original);
        QTest::keyClick(edit, Qt::Key_Tab);
        QTest::qWait(50);
        EXPECT_TRUE(prompts.prompts.empty()) << page;
    }
}

TEST_F(NumberEntryTest, SaveWithAFieldThatHoldsNoNumberSaysSoOnce)
{
    ui::CRecordingPrompt prompts;
    prompts.showBriefly = true;
    ui::CScopedPrompt scope(&prompts);
    QLineEdit* edit = m_view->m_tabGeneral.Item<QLineEdit>(1101);  // 左护栏宽
    TypeInto(edit, "");
    QTest::mouseClick(m_view->GetDlgItem(1595), Qt::LeftButton);  // 保存
    QTest::qWait(300);
    ASSERT_EQ(prompts.prompts.size(), 1u);
    EXPECT_EQ(prompts.prompts[0].text, "请输入一个数字。");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 5000));
    EXPECT_EQ(m_view->m_strPath, "*.prp");  // nothing saved
}

TEST_F(NumberEntryTest, TheWheelOverAnUnfocusedListScrollsThePageAndChangesNothing)
{
    m_frame->resize(900, 500);  // the foundation page needs scrolling
    ClickTab(3);
    CGeneralDialog& page = *Tabs().GetPage(3);
    auto* combo = page.Item<QComboBox>(1201);  // 主筋等级
    ASSERT_NE(combo, nullptr);
    auto* area = qobject_cast<QScrollArea*>(page.parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    const int selected = combo->currentIndex();
    const int scrolled = area->verticalScrollBar()->value();
    auto wheel = [](QWidget* w, int delta) {
        const QPointF at(5, 5);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);  // as from the window system: it may travel to the parents
        QApplication::instance()->notify(w, &e);
    };
    wheel(combo, -120);
    wheel(combo, -120);
    EXPECT_EQ(combo->currentIndex(), selected);
    if (area->verticalScrollBar()->maximum() > 0)
        EXPECT_GT(area->verticalScrollBar()->value(), scrolled);
    // Focused by the user, the list follows the wheel.
    QTest::mouseClick(page.Item<QLineEdit>(1100), Qt::LeftButton);
    combo->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(combo->hasFocus());
    wheel(combo, selected + 1 < combo->count() ? -120 : 120);
    EXPECT_NE(combo->currentIndex(), selected);
}
