#pragma once
// The options dialog: the text editor, the Word templates and the switches of the program options.
#include "model/ProgramOptions.h"
#include "shell/GeneralDialog.h"

class CDlgOption : public CGeneralDialog {
    Q_OBJECT
public:
    enum { IDD = 401 };
    explicit CDlgOption(QWidget* parent = nullptr);

    bool ExchangeData(bool save) override;
    void UpdateCheckStates();
    void OnCheckClicked(int id) override;
    void OnButtonClicked(int id) override;
    void OnComboSelChange(int) override {}
    void OnEditChange(int) override {}
    int GetTemplateId() const override { return IDD; }
    std::string GetCaption() const override { return "DLG Option"; }

    TProgramOptions m_work;  // the working copy

protected:
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
};
