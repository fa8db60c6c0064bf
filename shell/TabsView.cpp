#include "shell/TabsView.h"

#include <QLayout>
#include <algorithm>

#include "model/ProjectInfo.h"
#include "shell/GeneralDialog.h"

static const ui::FormDef kTabsForm = {"", 480, 400, {
    {997, ui::Label, "", 0, 0, 479, 8},
    {999, ui::Tab, "", 4, 16, 472, 348},
    {1594, ui::Button, "项目信息", 194, 370, 42, 14},
    {1595, ui::Button, "保存", 242, 370, 42, 14},
    {1596, ui::Button, "预览", 290, 370, 42, 14},
    {1593, ui::Button, "数据复核", 338, 370, 42, 14},
    {1597, ui::Button, "计算", 386, 370, 42, 14},
    {1598, ui::Button, "帮助", 434, 370, 42, 14},
    {995, ui::Picture, "", 0, 379, 21, 21},
    {996, ui::Label, "Brantel设计研究院", 22, 391, 457, 8},
}};
static const ui::FormRegistration kRegTabs(CTabsView::IDD, kTabsForm);

// Smaller than this the pages only scroll (the buttons and a panel beside the pages stay whole).
constexpr int kSmallestPages = 240;

CTabsView::CTabsView(int templateId, QWidget* parent) : CGeneralView(templateId, parent) {}

QWidget* CTabsView::CreateControl(const ui::CtlDef& def, QWidget* parent)
{
    if (def.id == 999) {
        m_tabs = new CTabs(parent);
        return m_tabs;
    }
    return nullptr;
}

void CTabsView::ReloadCodeLists()
{
    if (!m_tabs)
        return;
    for (int i = 0; i < m_tabs->GetPageCount(); ++i)
        if (CGeneralDialog* p = m_tabs->GetPage(i))
            p->ReloadCodeLists();
}

void CTabsView::OnCodeChanged()
{
    if (!m_tabs)
        return;
    for (int i = 0; i < m_tabs->GetPageCount(); ++i)
        if (CGeneralDialog* p = m_tabs->GetPage(i))
            p->OnCodeChanged();
    m_nShownCode = GetProjectInfo().m_nCodeIndex;
}

void CTabsView::FollowProjectCode()
{
    if (m_nShownCode != GetProjectInfo().m_nCodeIndex)
        CTabsView::OnCodeChanged();
}

void CTabsView::FitLayoutToRoom(const QSize& room)
{
    // The tab control asks for its largest page; the layout places everything else around it.
    if (!m_tabTemplateMinimum.isValid())
        m_tabTemplateMinimum = m_tabs->minimumSize();
    QSize tab = m_tabs->PagesSize().expandedTo(m_tabTemplateMinimum);
    m_tabs->setMinimumSize(tab);
    layout()->activate();
    QSize total = layout()->minimumSize();
    if (room.isValid() && (total.width() > room.width() || total.height() > room.height())) {
        // A screen smaller than the form: the pages shrink and scroll, the panel and buttons stay.
        const int dw = std::max(0, total.width() - room.width());
        const int dh = std::max(0, total.height() - room.height());
        tab = QSize(std::max(kSmallestPages, tab.width() - dw), std::max(kSmallestPages, tab.height() - dh));
        m_tabs->setMinimumSize(tab);
        layout()->activate();
        total = layout()->minimumSize();
    }
    m_workSize = total;
    // The view asks no more than its smallest pages beside the panel and above the buttons: a
    // window the user made smaller than the work size keeps its size, the pages scrolling (the tab
    // control, which takes the room the layout has beyond its minimum, still fills the work size).
    m_tabs->setMinimumSize(tab.boundedTo(QSize(kSmallestPages, kSmallestPages)));
    layout()->activate();
    setMinimumSize(layout()->minimumSize());
    resize(m_workSize);
}

CGeneralDialog* CTabsView::GetPage(int n) const { return m_tabs ? m_tabs->GetPage(n) : nullptr; }

bool CTabsView::CheckValuesForCalculation() { return CGeneralView::CheckValuesForCalculation() && CheckPageValues(); }

namespace {

// The first page of the tabs on which `find` finds a fault is shown and `check` says it there once,
// the focus in the field; true when there was one.
bool RefuseOnFirstPage(CTabs* tabs, bool (CGeneralDialog::*find)(int&, std::string&) const,
    bool (CGeneralDialog::*check)())
{
    for (int i = 0; tabs && i < tabs->GetPageCount(); ++i) {
        CGeneralDialog* page = tabs->GetPage(i);
        int id = 0;
        std::string message;
        if (!page || !page->IsCreated() || !(page->*find)(id, message))
            continue;
        if (tabs->GetCurSel() != i)
            tabs->SelectPage(i);
        if (tabs->GetCurSel() == i)
            (page->*check)();
        return true;
    }
    return false;
}

}  // namespace

bool CTabsView::CheckValuesForSave() { return CGeneralView::CheckValuesForSave() && CheckPageNumbers(); }

bool CTabsView::CheckPageNumbers()
{
    // Those shown first, then those a page holds unshown.
    return !RefuseOnFirstPage(m_tabs, &CGeneralDialog::FindBadNumberEdit, &CGeneralDialog::CheckNumberEdits) &&
           CheckHiddenPageValues();
}

bool CTabsView::CheckPageValues()
{
    // The values out of range first, then the relations between the values, then the rows of the
    // tables.
    return CheckPageNumbers() &&
           !RefuseOnFirstPage(m_tabs, &CGeneralDialog::FindBrokenRelation, &CGeneralDialog::CheckRelations) &&
           !RefuseOnFirstPage(m_tabs, &CGeneralDialog::FindIncompleteRow, &CGeneralDialog::CheckRows);
}

bool CTabsView::CheckHiddenPageValues()
{
    return !RefuseOnFirstPage(m_tabs, &CGeneralDialog::FindHiddenBadValue, &CGeneralDialog::CheckHiddenValues);
}

std::vector<std::string> CTabsView::ListValuesOutOfRange()
{
    std::vector<std::string> messages = CGeneralView::ListValuesOutOfRange();
    for (std::string& m : PageValuesOutOfRange())
        messages.push_back(std::move(m));
    return messages;
}

std::vector<std::string> CTabsView::PageValuesOutOfRange() const
{
    std::vector<std::string> messages;
    for (int i = 0; m_tabs && i < m_tabs->GetPageCount(); ++i)
        if (CGeneralDialog* page = m_tabs->GetPage(i); page && page->IsCreated()) {
            for (std::string& m : page->ValuesOutOfRange())
                messages.push_back(std::move(m));
            for (std::string& m : page->HiddenValuesOutOfRange())
                messages.push_back(std::move(m));
            for (std::string& m : page->BrokenRelations())
                messages.push_back(std::move(m));
            for (std::string& m : page->IncompleteRows())
                messages.push_back(std::move(m));
        }
    return messages;
}

QSize CTabsView::WorkSize() const { return m_workSize.isValid() ? m_workSize : FormSize(); }

void CTabsView::FitToRoom(const QSize& room)
{
    if (!m_tabs || !IsCreated())
        return;
    if (layout()) {
        FitLayoutToRoom(room);
        return;
    }
    if (m_templateRects.empty()) {
        for (int id : ControlIds())
            if (QWidget* w = GetDlgItem(id))
                m_templateRects[id] = w->geometry();
        m_templateSize = FormSize();
    }
    const QRect tab = m_templateRects.count(999) ? m_templateRects[999] : m_tabs->geometry();
    const QSize need = m_tabs->PagesSize();
    int dw = std::max(0, need.width() - tab.width());
    int dh = std::max(0, need.height() - tab.height());
    const int leastDw = kSmallestPages - tab.width(), leastDh = kSmallestPages - tab.height();
    if (room.isValid()) {
        // A screen smaller than the form: the pages shrink and scroll, so that the buttons stay on
        // the screen.
        dw = std::max(std::min(dw, room.width() - m_templateSize.width()), leastDw);
        dh = std::max(std::min(dh, room.height() - m_templateSize.height()), leastDh);
    }
    m_workSize = m_templateSize + QSize(dw, dh);
    // The view fits the largest page; in a larger window the pages take the room, in a smaller one
    // they scroll.
    setMinimumSize(m_templateSize + QSize(std::min(dw, leastDw), std::min(dh, leastDh)));
    resize(m_workSize);
    PlaceControls(size());
}

void CTabsView::resizeEvent(QResizeEvent* e)
{
    CGeneralView::resizeEvent(e);
    if (!layout() && !m_templateRects.empty())
        PlaceControls(size());
}

void CTabsView::PlaceControls(const QSize& size)
{
    // The tab control grows by what the view has beyond its template; the rest moves along.
    const QRect tab = m_templateRects.count(999) ? m_templateRects[999] : m_tabs->geometry();
    const int dw = size.width() - m_templateSize.width();
    const int dh = size.height() - m_templateSize.height();
    for (const auto& [id, r] : m_templateRects) {
        QWidget* w = GetDlgItem(id);
        if (!w)
            continue;
        QRect g = r;
        if (id == 999) {
            g.setSize(r.size() + QSize(dw, dh));
        } else {
            if (r.top() >= tab.bottom())
                g.translate(0, dh);  // the buttons, the logo and the maker's label below the pages
            if (id >= 1500 && id <= 1599)
                g.translate(dw, 0);  // the buttons stay at the right edge
            else if (id == 996 || id == 997)
                g.setWidth(r.width() + dw);  // the labels span the form
        }
        w->setGeometry(g);
    }
}