#pragma once
// The irregular-section editor ("不规则截面输入"): a section given by levels (height, full width,
// hollow width), edited level by level with a live drawing, imported from and exported to "*.lines"
// files. The caller fills m_lines before DoModal and takes them back after IDOK.
#include <vector>

#include "model/sections/PolygonSection.h"
#include "shell/GeneralDialog.h"
#include "sketch/Pictal.h"

class CDlgShape : public CGeneralDialog {
    Q_OBJECT
public:
    enum { IDD = 412 };
    explicit CDlgShape(QWidget* parent = nullptr);

    CPictal* GetDrawingControl() override { return &m_pictal; }
    // Edits to the current level (save) or the current level to the edits.
    bool ExchangeData(bool save) override;
    // Stores the edits into level current (when it names one), then makes wanted (clamped) current.
    void SelectLine(int current, int wanted);
    // Lists the levels by number, selects level 0 and draws the section.
    void RefillLineList();
    // Draws the section (nothing with fewer than 2 levels).
    void DrawShape();

    CPictal m_pictal;
    std::vector<TLine> m_lines;
    int m_nCurrent = 0;

protected:
    void DoDataExchange(ui::CDataExchange* pDX) override;
    QWidget* CreateControl(const ui::CtlDef& def, QWidget* parent) override;
    void OnInitDialog() override;
    void OnButtonClicked(int id) override;
    void OnComboSelChange(int id) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void AddLine();
    void DeleteLine();
    void ClearLines();
    void ImportLines();
    void ExportLines();
    void SelectInCombo(int index);
    bool m_bFilling = false;
};
