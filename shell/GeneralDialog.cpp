/*
 * Binds a page's value arrays and code-list objects to its form's controls by id, and marks the
 * work view modified on any control notification. The constructor records the document's modified
 * flag. Once the controls are built, m_combos[k] is attached to combo 1200 + k and m_edits[k] to
 * edit 1100 + k; when the controls go, both are detached. DoDataExchange moves m_doubles and
 * m_ints through whichever of those controls exist. Custom control 998 is built from the page's
 * drawing wrapper.
 */
#include "shell/GeneralDialog.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

#include "sketch/Pictal.h"

#include "shell/GeneralView.h"
#include "shell/TalvorDoc.h"

CGeneralDialog::CGeneralDialog(int templateId, QWidget* parent) : ui::CForm(templateId, parent)
{
    m_nModifiedAtOpening = GetActiveDocument()->IsModified() ? 1 : 0;
}

CGeneralDialog::~CGeneralDialog() = default;

QWidget* HostDrawingControl(CPictal& pictal, QWidget* parent)
{
    if (!pictal.IsValid())
        pictal.CreateControl();
    // A wrapper that still has no window after CreateControl gets a plain boxed frame in its
    // place, so the layout keeps its area.
    if (auto* w = static_cast<QWidget*>(pictal.GetWindow())) {
        w->setParent(parent);
        return w;
    }
    auto* f = new QFrame(parent);
    f->setFrameStyle(QFrame::Box | QFrame::Plain);
    return f;
}

QWidget* CGeneralDialog::CreateControl(const ui::CtlDef& def, QWidget* parent)
{
    if (def.id == 998)
        if (CPictal* p = GetDrawingControl())
            return HostDrawingControl(*p, parent);
    return nullptr;
}

void CGeneralDialog::SetModified(bool flag)
{
    // The flag goes to the current work view, so with no work view set a notification marks
    // nothing.
    if (CGeneralView* view = GetWorkView())
        view->SetModified(flag);
}

void CGeneralDialog::OnRadioClicked(int) { SetModified(true); }
void CGeneralDialog::OnCheckClicked(int) { SetModified(true); }
void CGeneralDialog::OnButtonClicked(int) { SetModified(true); }
void CGeneralDialog::OnComboSelChange(int) { SetModified(true); }
void CGeneralDialog::OnListSelChange(int) { SetModified(true); }
void CGeneralDialog::OnEditChange(int) { SetModified(true); }

// Without a window this returns false and UpdateData is never called.
bool CGeneralDialog::ExchangeData(bool save) { return IsCreated() && UpdateData(save); }

void CGeneralDialog::ReloadCodeLists()
{
    for (CComboBoxX& c : m_combos)
        c.Refill();
}

void CGeneralDialog::OnControlsCreated()
{
    for (size_t k = 0; k < m_combos.size(); ++k)
        m_combos[k].Attach(Item<QComboBox>(1200 + int(k)));
    for (size_t k = 0; k < m_edits.size(); ++k)
        m_edits[k].Attach(GetDlgItem(1100 + int(k)));
}

void CGeneralDialog::OnControlsDestroyed()
{
    for (CComboBoxX& c : m_combos)
        c.Attach(nullptr);
    for (CEditX& e : m_edits)
        e.Attach(nullptr);
}

void CGeneralDialog::DoDataExchange(ui::CDataExchange* pDX)
{
    // The cap of 100 keeps edit ids within 1100–1199, below the combo range at 1200. A value whose
    // control is missing is skipped and keeps its array value.
    for (size_t k = 0; k < m_doubles.size() && k < 100; ++k)
        if (Item<QLineEdit>(1100 + int(k)))
            ui::DDX_Text(pDX, 1100 + int(k), m_doubles[k]);
    for (size_t k = 0; k < m_ints.size() && k < 100; ++k)
        if (Item<QComboBox>(1200 + int(k)))
            ui::DDX_CBIndex(pDX, 1200 + int(k), m_ints[k]);
}
