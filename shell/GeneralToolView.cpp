/*
 * A tool view's form binds its values to controls under the same id convention as the pages.
 * m_combos are attached after the base view attaches its logo.
 */
#include "shell/GeneralToolView.h"

#include <QComboBox>
#include <QLineEdit>

bool CGeneralToolView::ExchangeData(bool save)
{
    bool ok = IsCreated() && UpdateData(save);
    // The label is refreshed after every load, even one whose exchange failed.
    if (!save)
        RefreshInfoLabel();
    return ok;
}

void CGeneralToolView::ReloadCodeLists()
{
    for (CComboBoxX& c : m_combos)
        c.Refill();
}

void CGeneralToolView::OnControlsCreated()
{
    CGeneralView::OnControlsCreated();
    for (size_t k = 0; k < m_combos.size(); ++k)
        m_combos[k].Attach(Item<QComboBox>(1200 + int(k)));
}

void CGeneralToolView::DoDataExchange(ui::CDataExchange* pDX)
{
    // Ids stop at 1199 so edits never reach the combo range.
    for (size_t k = 0; k < m_doubles.size() && k < 100; ++k)
        if (Item<QLineEdit>(1100 + int(k)))
            ui::DDX_Text(pDX, 1100 + int(k), m_doubles[k]);
    for (size_t k = 0; k < m_ints.size() && k < 100; ++k)
        if (Item<QComboBox>(1200 + int(k)))
            ui::DDX_CBIndex(pDX, 1200 + int(k), m_ints[k]);
}
