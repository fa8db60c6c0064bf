#include "shell/TabsView.h"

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
}

CGeneralDialog* CTabsView::GetPage(int n) const { return m_tabs ? m_tabs->GetPage(n) : nullptr; }
