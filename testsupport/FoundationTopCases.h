#pragma once
// Cases of a support's body standing on its foundation, typed as a user does on the shown window of
// a SupportViewTest (FoundationTopTest): the foundation picked and sized on the foundation page (page 3), the body's
// sizes typed on the body page (page 2). Save takes every value (a relation never holds the user
// while he types); a case that breaks the relation is listed by the data check with "注意：" and
// refused at Calculate with the body page shown and the field focused; a case that keeps it is not
// listed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "shell/GeneralView.h"
#include "shell/TabsView.h"
#include "shell/pages/TabFoundation.h"

namespace supporttest {

struct TFoundationTopCase {
    const char* name;
    std::vector<std::pair<int, const char*>> foundation;  // fields of the foundation page
    std::vector<std::pair<int, const char*>> body;        // fields of the body page
    const char* message;                                  // "": the relation holds
    int focus;                                            // the body page's field Calculate shows
};

// Picks an entry of a combo of the shown page as the user does from its list (the shapes between
// the one shown and the one wanted are never chosen on the way).
inline void PickEntry(QComboBox* box, int index)
{
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
    QApplication::processEvents();
    ASSERT_EQ(box->currentIndex(), index);
}

// A support view test on the shown, active main window that runs such cases.
template <class TViewTest>
class FoundationTopTest : public TViewTest {
protected:
    void SetUp() override
    {
        TViewTest::SetUp();
        this->ShowFrameActive();
    }

    // Runs the cases, each after the ones before it; `relation` holds the messages of the rules
    // looked at: a case that keeps them has none of them listed.
    void CheckFoundationTopCases(const std::vector<TFoundationTopCase>& cases, const std::vector<std::string>& relation)
    {
        CGeneralDialog& body = *this->m_view->GetPage(2);
        CGeneralDialog& foundation = *this->m_view->GetPage(3);
        for (const TFoundationTopCase& c : cases) {
            SCOPED_TRACE(c.name);
            this->ClickTab(3);
            for (const auto& [id, text] : c.foundation)
                foundation.SetDlgItemText(id, text);
            this->ClickTab(2);
            ASSERT_EQ(this->m_view->GetTabs()->GetCurSel(), 2);
            for (const auto& [id, text] : c.body)
                body.SetDlgItemText(id, text);
            this->m_prompt.Clear();
            EXPECT_TRUE(body.ExchangeData(true));
            EXPECT_TRUE(this->m_prompt.Texts().empty());
            const std::vector<std::string> listed = this->m_view->ListValuesOutOfRange();
            if (!*c.message) {
                for (const std::string& m : relation)
                    EXPECT_EQ(std::count(listed.begin(), listed.end(), m), 0) << m;
                continue;
            }
            EXPECT_EQ(std::count(listed.begin(), listed.end(), std::string(c.message)), 1);
            this->ClickTab(0);
            this->m_prompt.Clear();
            EXPECT_EQ(this->m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
            EXPECT_TRUE(this->m_prompt.Contains(c.message));
            EXPECT_EQ(this->m_view->GetTabs()->GetCurSel(), 2);
            QWidget* field = body.GetDlgItem(c.focus);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 5000));
        }
    }

    // Picks the foundation type (0 piles, 1 spread footing) and the cap's or footing's shape on the
    // foundation page, as the user does.
    void PickFoundation(int type, int shape)
    {
        this->ClickTab(3);
        CGeneralDialog& foundation = *this->m_view->GetPage(3);
        PickEntry(foundation.template Item<QComboBox>(1209), type);
        PickEntry(foundation.template Item<QComboBox>(1208), shape);
    }

    // Turns the foundation into a spread footing of the shape (rectangular unless said) of two steps,
    // the lower one's ledges 0.5 m wide (the top step 1 m shorter and narrower than the base): a step
    // is added, and the ledges are typed on the lower one (the top step's own are greyed).
    void MakeTwoStepFooting(int shape = 0)
    {
        PickFoundation(1, shape);
        CGeneralDialog& foundation = *this->m_view->GetPage(3);
        QTest::mouseClick(foundation.GetDlgItem(1503), Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseClick(foundation.GetDlgItem(1501), Qt::LeftButton);
        QApplication::processEvents();
        for (int id : {1110, 1111, 1112})
            if (foundation.IsControlVisible(id)) {
                ASSERT_TRUE(foundation.IsControlEnabled(id)) << id;
                foundation.SetDlgItemText(id, "0.5");
            }
        const auto* page = dynamic_cast<const CTabFoundation*>(&foundation);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->m_Steps.size(), 2u);
        ASSERT_EQ(page->m_nIndex, 0);
    }
};

}  // namespace supporttest
