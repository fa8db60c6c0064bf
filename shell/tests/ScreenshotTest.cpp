// Pictures of the main window and of the dialogs, written when TALVOR_SCREENSHOTS names a folder
// (for looking at the layout); the test checks that nothing of a form overlaps.
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QLabel>
#include <cstdlib>

#include "shell/dialogs/DlgAbout.h"
#include "shell/dialogs/DlgExecute.h"
#include "shell/dialogs/DlgOption.h"
#include "shell/dialogs/DlgProject.h"
#include "shell/pages/TabFoundation.h"
#include "shell/pages/TabGeneral.h"
#include "shell/pages/TabSuperstructure.h"
#include "shell/tests/ShellFixture.h"

using namespace shelltest;
using Screens = FrameTest;

namespace {

void Save(QWidget* w, const char* name)
{
    const char* dir = std::getenv("TALVOR_SCREENSHOTS");
    if (!dir)
        return;
    QApplication::processEvents();
    w->grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QString::fromLatin1(name));
}

// The visible controls of a form, as rectangles in the form.
void ExpectNoOverlap(ui::CForm& f)
{
    std::vector<std::pair<int, QRect>> rects;
    for (int id : f.ControlIds()) {
        QWidget* w = f.GetDlgItem(id);
        if (!w->isVisibleTo(&f) || (id >= 1700 && id < 1800))
            continue;  // group boxes contain others
        rects.push_back({id, QRect(w->mapTo(&f, QPoint(0, 0)), w->size())});
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].second.intersects(rects[j].second)) << rects[i].first << " / " << rects[j].first;
}

// Every drop-down list of a form shows its longest item whole.
void ExpectNoListCutsItsItems(ui::CForm& f)
{
    for (QComboBox* c : f.findChildren<QComboBox*>()) {
        if (!c->isVisibleTo(&f))
            continue;
        QStyleOptionComboBox option;
        option.initFrom(c);
        const int room =
            c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c).width();
        for (int i = 0; i < c->count(); ++i)
            EXPECT_GE(room, c->fontMetrics().horizontalAdvance(c->itemText(i))) << c->itemText(i).toStdString();
    }
}

}  // namespace

TEST_F(Screens, MainWindowAndDialogs)
{
    Select(201);
    m_frame->show();
    QApplication::processEvents();
    Save(m_frame.get(), "main.png");
    ExpectNoOverlap(*TestView());
    ExpectNoOverlap(TestView()->m_page);

    auto run = [&](ui::CForm& dlg, const char* name) {
        ModalAnswers modal([&](ui::CForm& f) {
            f.show();
            QApplication::processEvents();
            Save(&f, name);
            ExpectNoOverlap(f);
            ExpectNoListCutsItsItems(f);
            return int(IDCANCEL);
        });
        dlg.DoModal(m_frame.get());
    };
    CDlgOption option;
    run(option, "option.png");
    run(TestView()->GetProjectDialog(), "project.png");
    CDlgAbout about;
    run(about, "about.png");
    CDlgExecute* progress = TestView()->GetProgressWindow();
    progress->SetOverallText("肋式桥台计算");
    progress->SetOverallPos(40);
    progress->show();
    Save(progress, "progress.png");
    ExpectNoOverlap(*progress);
    progress->hide();
}

namespace {

// A support view with the shared pages, as the structure views hold them.
class CPagesView : public CTabsView {
public:
    CTabGeneral m_general;
    CTabSuperstructure m_super;
    CTabFoundation m_foundation;
    void OnInitialUpdate() override
    {
        CTabsView::OnInitialUpdate();
        SetFileType("柱式桥墩", "*.prp", "柱式桥墩计算.htm");
        m_general.m_nSpanMode = m_super.m_nSpanMode = m_foundation.m_nSpanMode = 2;
        m_tabs->AddPage("通用数据", &m_general, CTabGeneral::IDD);
        m_tabs->AddPage("上部数据", &m_super, CTabSuperstructure::IDD);
        m_tabs->AddPage("基础数据", &m_foundation, CTabFoundation::IDD);
        m_tabs->CreatePages();
        OnFileNew();
    }
    int GetStructureKind() const override { return 2; }
};

}  // namespace

TEST_F(Screens, SharedPagesFitTheWorkView)
{
    RegisterViewClass(206, [] { return new CPagesView; });
    Select(206);
    auto* v = dynamic_cast<CPagesView*>(m_frame->GetWorkForm());
    ASSERT_NE(v, nullptr);
    m_frame->show();
    const char* names[] = {"page-general.png", "page-super.png", "page-foundation.png"};
    for (int i = 0; i < 3; ++i) {
        v->m_tabs->SelectPage(i);
        QApplication::processEvents();
        Save(m_frame.get(), names[i]);
        ExpectNoOverlap(*v->GetPage(i));
        ExpectNoListCutsItsItems(*v->GetPage(i));
    }
    // The pile size, sized for the pile's shape, is as tall as every other field of its page and
    // starts where they start.
    CTabFoundation& f = v->m_foundation;
    for (int shape : {1, 0}) {
        SCOPED_TRACE(shape);
        auto* box = f.Item<QComboBox>(1211);
        box->setCurrentIndex(shape);
        emit box->activated(shape);
        QApplication::processEvents();
        EXPECT_EQ(f.GetDlgItem(1108)->width(), shape == 1 ? 54 : 120);
        EXPECT_EQ(f.GetDlgItem(1108)->height(), f.GetDlgItem(1109)->height());
        EXPECT_EQ(f.GetDlgItem(1108)->mapTo(&f, QPoint(0, 0)).x(), f.GetDlgItem(1109)->mapTo(&f, QPoint(0, 0)).x());
    }
}
