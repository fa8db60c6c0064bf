#pragma once
// The general page "一般" of the reinforced-concrete calculator (dialog 322): the force type, the
// section type, the environment and safety classes and the three materials. A force or section
// type chosen here reconfigures the design and check pages at once; a new environment class
// goes to the design page's crack-width limit.
#include <functional>

#include "shell/GeneralDialog.h"

class CTabRCSection;

class CTabRCGen : public CGeneralDialog {
    Q_OBJECT
public:
    enum { IDD = 322 };
    explicit CTabRCGen(QWidget* parent = nullptr);

    // Save: the controls to the seven option values. Load: the lists for the code, the values to
    // the controls, then both other pages follow the types.
    bool ExchangeData(bool save) override;
    void ExchangeSelections(bool save);
    // The combo lists of the view's design code.
    void OnCodeChanged() override;
    void OnForceTypeClicked();
    void OnSectionTypeClicked();
    int GetTemplateId() const override { return IDD; }

    // force type, section type, environment class, safety class, concrete, main bars, stirrups
    int m_nOptions[7] = {0, 0, 1, 1, 3, 1, 0};
    CTabRCSection* m_pDesign = nullptr;
    CTabRCSection* m_pCheck = nullptr;
    std::function<int()> m_codeIndex;
    // Called with the new environment class (the design page's crack-width limit follows).
    std::function<void(int)> m_onEnvironment;

protected:
    void OnControlsCreated() override;
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnRadioClicked(int id) override;
    void OnComboSelChange(int id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keeps pure bending and the circular section apart: the choice that the other hides moves
    // to the first type, and the hidden radios follow the state.
    void ApplyExclusions();
    void SendTypes(bool forceChanged);
    bool m_bLoading = false;
};
