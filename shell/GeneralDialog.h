#pragma once
// The base of every input page and data dialog: value arrays bound to the controls by the id
// convention (edit 1100 + k <-> m_doubles[k], combo 1200 + k <-> m_ints[k] by selection index), the
// page's CComboBoxX and CEditX objects (m_combos[k] on combo 1200 + k, m_edits[k] on edit 1100 + k,
// bound when the window is made), and the routing of control notifications by id range to the
// virtual operations below, whose base behaviour marks the open project modified.
//
// A page or dialog declares its form with the form engine (platform/ui/Form.h) and registers it
// under its template id; Create / DoModal build it from that id:
//     static const ui::FormRegistration reg(306, kGeneralForm);
//     CTabGeneral::CTabGeneral(QWidget* parent) : CTabBODY(306, parent) { m_doubles.resize(15); ... }
// Pages override DoDataExchange (call the base first, then DDX_Check etc.) when they exchange more
// than edits and combos. The drawing control: declare {998, ui::Custom, "Pictal", 0, 0, w, h} and
// return the page's CPictal member from GetDrawingControl(); the control is created and placed there.
#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "shell/controls/ComboBoxX.h"
#include "shell/controls/EditX.h"

class CPictal;

// Places the drawing control of the wrapper (created when it has none) as a child of parent and
// returns its window; a framed empty area when the control cannot be created.
QWidget* HostDrawingControl(CPictal& pictal, QWidget* parent);

class CGeneralDialog : public ui::CForm {
    Q_OBJECT
public:
    explicit CGeneralDialog(int templateId = 0, QWidget* parent = nullptr);
    ~CGeneralDialog() override;

    virtual void SetModified(bool flag);
    void OnRadioClicked(int id) override;
    void OnCheckClicked(int id) override;
    void OnButtonClicked(int id) override;
    void OnComboSelChange(int id) override;
    void OnListSelChange(int id) override;
    void OnEditChange(int id) override;
    void OnEditKillFocus(int id) override {}
    void OnEditSetFocus(int id) override {}
    // The dialog data exchange while the window exists (save: controls to the arrays); false
    // without a window or when a value does not convert.
    virtual bool ExchangeData(bool save);
    // Refills every combo box of m_combos from the current design code.
    virtual void ReloadCodeLists();
    virtual void OnCodeChanged() {}
    virtual int GetTemplateId() const { return 0; }
    virtual std::string GetCaption() const { return {}; }
    // The wrapper of the page's drawing control 998 (nullptr: none); the form places its control.
    virtual CPictal* GetDrawingControl() { return nullptr; }
    // Values a page holds in its data but does not show in its fields now, the page's other group
    // (the bearing row not shown): they meet the ranges of the fields that show them at Save and
    // Calculate, and the data check lists them. The first that no calculation can use, the field
    // that shows it and its message; false when there is none (base: none).
    virtual bool FindHiddenBadValue(int& id, std::string& message) const { return false; }
    // Shows the first such value in its field (the group that holds it becomes the one shown) with
    // the field's message once, the focus in it, unless quiet; false when there was one.
    virtual bool CheckHiddenValues() { return true; }
    // The messages of every such value, naming the group that holds it.
    virtual std::vector<std::string> HiddenValuesOutOfRange() const { return {}; }
    // Rows of a page's table that no calculation can take as they stand (a load row without the
    // combination it is calculated for), refused at Calculate after the values and their relations,
    // and listed by the data check. The first, the table's id and its message, naming the row;
    // false when there is none (base: none).
    virtual bool FindIncompleteRow(int& id, std::string& message) const { return false; }
    // Shows the first such row with its message once, its cell current with the focus, unless
    // quiet; false when there was one.
    virtual bool CheckRows() { return true; }
    // The messages of every such row.
    virtual std::vector<std::string> IncompleteRows() const { return {}; }

    std::vector<double> m_doubles;
    std::vector<int> m_ints;
    std::vector<std::string> m_strings;
    std::vector<CComboBoxX> m_combos;
    std::vector<CEditX> m_edits;
    // The document's modified flag when the object was made.
    int m_nModifiedAtOpening = 0;

protected:
    QWidget* CreateControl(const ui::CtlDef& def, QWidget* parent) override;
    void OnControlsCreated() override;
    void OnControlsDestroyed() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
    // Enter does nothing and Esc leaves the modified flag as it is: neither closes a page. Dialogs
    // that close override both.
    void OnOK() override {}
    void OnCancel() override {}
};
