#pragma once
// The two material tables of the Tools menu: CDlgConcrete ("混凝土材料管理") lists the concrete grades
// of a design code with the values its rules derive for each grade and lets the user add grades of
// any strength between the code's bounds and delete the grades that were added (kept in the code's
// grade file); CDlgSteelbar ("钢筋材料管理") lists the steel grades and edits nothing.
//
// Projects keep their concrete grades when user grades are deleted: the design-code object tells the
// open projects of every change of the grade list, and data files store grades by value.
#include <string>
#include <vector>

#include "shell/GeneralDialog.h"

namespace ui {
class CGridCtrl;
}
class CGeneralCodeContent;

class CDlgConcrete : public CGeneralDialog {
    Q_OBJECT
public:
    enum { IDD = 407 };
    explicit CDlgConcrete(QWidget* parent = nullptr);

    // Written by the caller before the dialog is shown: whether button 1501 ("删除") is enabled.
    bool m_bDeleteAllowed = true;
    int m_nLowerBound = 0, m_nUpperBound = 0;  // MPa; the open interval of strengths that may be added
    int m_nFixedCount = 0;
    std::vector<std::string> m_headers;
    int m_nCode = 0;  // the design code whose table is shown
    bool m_bGradesChanged = false;

    bool FillGrid();
    void FillGradeRow(int row);
    void OnAddGrade();
    void OnDeleteGrade();
    ui::CGridCtrl* Grid() const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnComboSelChange(int id) override;
    void OnButtonClicked(int id) override;
    void OnEditChange(int id) override {}
    void OnOK() override;
    void OnCancel() override;

private:
    CGeneralCodeContent* Code() const;
    // The strength of edit 1100 rounded to 0.1 MPa, checked against the bounds (message when outside);
    // false when outside.
    bool ReadStrength(double& v);
    void SaveGrades();
};

class CDlgSteelbar : public CGeneralDialog {
    Q_OBJECT
public:
    enum { IDD = 411 };
    explicit CDlgSteelbar(QWidget* parent = nullptr);

    std::vector<std::string> m_headers;
    int m_nCode = 0;

    bool FillGrid();
    void FillGradeRow(int row);
    ui::CGridCtrl* Grid() const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnComboSelChange(int id) override;
    void OnButtonClicked(int id) override {}
    void OnOK() override;
    void OnCancel() override;
};

// Makes the main frame's Tools commands open these two dialogs (at start-up).
void InstallMaterialDialogs();
