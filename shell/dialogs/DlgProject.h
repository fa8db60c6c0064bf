#pragma once
// The project-information dialog: a member of every input view that holds the view's project
// information (name, designer, notes, design code, calculation mode, output form and the two
// code-dependent classes) and edits it modally.
#include "model/ProjectInfo.h"
#include "shell/GeneralDialog.h"

class CDlgProject : public CGeneralDialog {
    Q_OBJECT
public:
    enum { IDD = 406 };
    explicit CDlgProject(QWidget* parent = nullptr);

    // Fix a combo to a value (shown, disabled): output form 1202, safety class 1204, environment
    // class 1203.
    void FixOutputForm(int value) { m_fixOutput = {0, value}; }
    void FixSafetyClass(int value) { m_fixSafety = {0, value}; }
    void FixEnvironmentClass(int value) { m_fixEnvironment = {0, value}; }

    void UpdateClassLists();
    void OnComboSelChange(int id) override;
    bool ExchangeData(bool save) override;
    int GetTemplateId() const override { return IDD; }
    std::string GetCaption() const override { return "项目信息"; }

    TProjectInfo m_info;

protected:
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;

private:
    struct Fixed {
        int free = 1;
        int value = 0;
    };
    Fixed m_fixOutput, m_fixSafety, m_fixEnvironment;
    bool m_modifiedAtShow = false;
};
