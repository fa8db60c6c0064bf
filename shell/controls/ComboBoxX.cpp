/*
 * Wraps a bound QComboBox. Refill rebuilds its items from the own list or from a list of the
 * current design code. The other calls forward to the box, and without a bound box they do nothing
 * or give -1, 0 or an empty string.
 */
#include "shell/controls/ComboBoxX.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QScrollBar>

#include "model/codes/CodeContent.h"

void CComboBoxX::SetList(int listId)
{
    m_nListId = listId;
    Refill();
}

void CComboBoxX::Refill()
{
    if (!m_box)
        return;
    int sel = m_box->currentIndex();
    if (sel < 0)
        sel = 0;
    // With no list the items stay as they are, including any added through AddString.
    if (m_nListId == kNoList)
        return;
    std::vector<std::string> texts;
    if (m_nListId == kOwnList) {
        texts = m_ownList;
    } else if (CGeneralCodeContent* code = GetCodeContent(g_nCurrentCode)) {
        // A list id beyond the code's lists, or no code content, leaves texts empty, so the box
        // ends up cleared.
        if (m_nListId < code->GetListCount())
            texts = code->GetOptionList(m_nListId);
    }
    // Signals are blocked so that clearing and refilling do not report selection changes to the
    // owner.
    QSignalBlocker block(m_box);
    m_box->clear();
    QFontMetrics fm(m_box->font());
    int widest = 0;
    for (const std::string& t : texts) {
        QString q = QString::fromStdString(t);
        m_box->addItem(q);
        widest = std::max(widest, fm.horizontalAdvance(q));
    }
    // Example: selection 3 in a list of five, refilled with three items, becomes -1; a box with no
    // selection refilled with any items selects item 0.
    m_box->setCurrentIndex(sel < m_box->count() ? sel : -1);
    // The drop-down list widens to the widest text; the box itself keeps its width.
    QAbstractItemView* view = m_box->view();
    // Gives room for the widest text plus two average characters of margin and the scroll bar; the
    // minimum width only ever grows.
    int wanted = widest + 2 * fm.averageCharWidth() + view->verticalScrollBar()->sizeHint().width();
    if (view->minimumWidth() < wanted)
        view->setMinimumWidth(wanted);
}

int CComboBoxX::GetCurSel() const { return m_box ? m_box->currentIndex() : -1; }

int CComboBoxX::SetCurSel(int index)
{
    if (!m_box)
        return -1;
    QSignalBlocker block(m_box);
    // An index outside the items clears the selection; the return value is the box's resulting
    // index.
    m_box->setCurrentIndex(index >= 0 && index < m_box->count() ? index : -1);
    return m_box->currentIndex();
}

int CComboBoxX::GetCount() const { return m_box ? m_box->count() : 0; }

int CComboBoxX::AddString(const std::string& text)
{
    if (!m_box)
        return -1;
    m_box->addItem(QString::fromStdString(text));
    return m_box->count() - 1;
}

void CComboBoxX::ResetContent()
{
    if (m_box) {
        QSignalBlocker block(m_box);
        m_box->clear();
    }
}

std::string CComboBoxX::GetLBText(int index) const
{
    return (m_box && index >= 0 && index < m_box->count()) ? m_box->itemText(index).toStdString() : std::string();
}

void CComboBoxX::EnableWindow(bool enable)
{
    if (m_box)
        m_box->setEnabled(enable);
}

void CComboBoxX::ShowWindow(bool show)
{
    if (m_box)
        m_box->setVisible(show);
}
