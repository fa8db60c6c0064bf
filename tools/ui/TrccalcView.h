#pragma once
// The reinforced-concrete section calculator's view (navigation node 256 "钢筋混凝土计算"): the
// pages 一般, 配筋 and 复核; ".rcc" data files; the design or check of the saved file, run on the
// user-interface thread (the window waits for the service), with the results on the page and the
// book "<result name>_钢筋混凝土计算.txt"; the N-M curve as the preview of the check page.
#include <string>
#include <vector>

#include "shell/TabsView.h"
#include "tools/ui/TabRCCal.h"
#include "tools/ui/TabRCExp.h"
#include "tools/ui/TabRCGen.h"

class CTrccalc;

class CTrccalcView : public CTabsView {
    Q_OBJECT
public:
    CTrccalcView();
    ~CTrccalcView() override;

    void OnInitialUpdate() override;
    void OnFileNew() override;
    void OnFileOpen() override;
    void OnFileSave() override;
    // Output form 0 and the general page's two classes, fixed, then the project dialog.
    void OnProjectInfo() override;
    // The save prompts only; the tool writes no data-check listing. Returns whether it is saved.
    int OnDataCheck() override;
    // 1 after a run, 0 on the general tab (with the hint), else the refusal of the pre-checks.
    int OnCalculate(int flag) override;
    // The save prompts and the service check as Calculate has them, then the preview window.
    void OnPreview() override;
    void DrawPreview(CPictal* control, int showDimensions, int view) override;
    // The preview draws the N-M curve: only on the check tab with "偏心受弯".
    bool IsPreviewDisabled() const override;
    // The preview command and button, refused with the reason told while the preview is disabled.
    void OnAppCommand(int code) override;
    void OnButtonClicked(int id) override;

    // Pages and data object, both ways (the pages' values, the project record with the general
    // page's classes); false when a page holds a value that is no number.
    bool ExchangeWithTabs(CTrccalc& data, bool save);
    bool SaveFromTabs(CTrccalc& data, const std::string& path);
    bool LoadIntoTabs(CTrccalc& data, const std::string& path);

    CTabRCGen m_tabGeneral;
    CTabRCCal m_tabDesign;
    CTabRCExp m_tabCheck;
    // The section dimensions the design and check pages hand each other on a tab change.
    std::vector<double> m_dSharedSection;

private:
    CTabRCSection* SectionPage(int tab);
    // Why the preview is disabled (empty when it is not).
    std::string PreviewRefusal() const;
    void TellPreviewRefusal() const;
    int m_nShownTab = 0;
};
