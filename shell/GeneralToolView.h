#pragma once
// The base of the calculator views without tab pages: value arrays and code-list combo boxes bound
// to the view's own form by the id convention (edit 1100 + k <-> m_doubles[k], combo 1200 + k <->
// m_ints[k] and m_combos[k]); the derived view sizes the arrays and may extend DoDataExchange.
#include <string>
#include <vector>

#include "shell/GeneralView.h"
#include "shell/controls/ComboBoxX.h"

class CGeneralToolView : public CGeneralView {
    Q_OBJECT
public:
    explicit CGeneralToolView(int templateId, QWidget* parent = nullptr) : CGeneralView(templateId, parent) {}

    // The form's data exchange; after loading, the information label is refreshed.
    bool ExchangeData(bool save) override;
    void ReloadCodeLists() override;

    std::vector<double> m_doubles;
    std::vector<int> m_ints;
    std::vector<std::string> m_strings;
    std::vector<CComboBoxX> m_combos;

protected:
    void OnControlsCreated() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
};
