#pragma once
// The whole bridge's input view (navigation node 103 "全桥计算", form 103): one edited bridge shown
// one support at a time in four pages (general data of the whole bridge, the current support's
// superstructure, its body page by its class, its foundation), all in whole-bridge mode, beside the
// support panel: the current support, its type and station, adding and deleting piers, moving to the
// previous or next support, copying supports or their superstructure data, the simple-span option
// and the support-data assistant. ".brg" data files; the whole-bridge worker (CENTbridgeCalcThread)
// writes "<result name>.txt".
//
// The pages hold the current support only until the next exchange: every change of the current
// support saves the pages into the old support first and loads the new one. The body page of a
// class comes from the shell's registry (shell/SupportBodyPages.h), which the program fills at start.
#include <memory>
#include <string>
#include <vector>

#include "bridge/ENTbridge.h"
#include "shell/SupportView.h"
#include "shell/controls/ComboBoxX.h"

class CBridgeView : public CTabsView {
    Q_OBJECT
public:
    enum { IDD = 103 };
    CBridgeView();
    ~CBridgeView() override;

    void OnInitialUpdate() override;
    void OnFileNew() override;
    void OnFileOpen() override;
    void OnFileSave() override;
    void OnPreview() override;
    int OnDataCheck() override;
    // Refused (CALC_REFUSED_RUNNING) while the bridge runs; 1 when the worker was started.
    int OnCalculate(int flag) override;
    // The panel and every support in the pages, the one shown first: the first value no calculation
    // can use is told with its support and page shown; then the stations (CheckStationOrder); else
    // the support shown before stays shown. Every refusal names its support ("[1#桥墩]…").
    bool CheckValuesForCalculation() override;
    // The panel and the pages of the support shown, as Save takes them; a refusal names the support.
    bool CheckValuesForSave() override;
    // Whether the stations rise from the first support to the last, the panel's one taken into the
    // bridge; else the first support whose station does not is shown, the reason told naming it and
    // its station field focused.
    bool CheckStationOrder();
    // The panel's values outside their ranges, then every support's, named by the support ("[1#墩]").
    std::vector<std::string> ListValuesOutOfRange() override;
    // save: the pages into the current support and the bridge; else the edited bridge into the
    // panel and the pages, support 0 current.
    bool ExchangeData(bool save) override;
    // The pages saved into the bridge, retitled for the new code, each page's own code change, and
    // the current support loaded again (the same four pages, never doubled).
    void OnCodeChanged() override;
    void ReloadCodeLists() override;
    int QueryBodyPage(int capType) override;
    int GetStructureKind() const override { return 3; }
    // The current support's kind: the foundation page shows an abutment's or a pier's foundation.
    int GetShownSupportKind() const override { return m_nCurrentKind; }
    // "全桥-" and the current support's type.
    std::string GetViewTypeName() const override;
    // Page 0 and 1 the elevation, 2 empty, k >= 3 the views of support k - 3 (of a copy of the
    // edited bridge with the pages saved into it).
    void DrawPreview(CPictal* control, int showDimensions, int view) override;
    void OnCheckClicked(int id) override;
    void OnButtonClicked(int id) override;
    void OnComboSelChange(int id) override;

    // The current support and the pages: save moves the pages (and the panel's station and
    // simple-span option) into the support and the bridge; false, nothing taken, when a page holds
    // a value that is no number. Load moves the support into the pages and the panel.
    bool ExchangeCurrentAP(bool save);
    // The bridge with its current support; the pages load that support again when a failed
    // command left another class of body page on screen.
    std::function<void()> RecordOwnData() override;
    // The tab titles of support `index` and, when the support's class differs from the page's, a
    // new body page of its class at tab 2.
    void SetupPagesForAP(int index);
    // Saves the pages into support `from` (when valid) and loads support `to`; false when from equals
    // to or the pages could not be saved (the current support stays).
    bool SelectAP(int from, int to);
    // Shows support `index` as the user's choice in the panel's list does (the pages saved into the
    // support shown before); true when it is shown.
    bool ShowSupport(int index);
    // Shows every support in the pages in turn, the one shown first, and calls visit with its index
    // until it returns false (that support then stays shown); else the support shown before is
    // shown again. The document keeps its modified state. False when a visit returned false.
    bool VisitSupports(const std::function<bool(int index)>& visit);
    void FillAPList(int selection);
    void UpdateAPLabels();
    // Refills the type combo when the current kind differs from previousKind, and selects the type.
    void UpdateTypeCombo(int previousKind);
    // Delete, previous, next and the two copy buttons for the current support.
    void UpdateCopyButtons();
    void ApplySimpleSpanOption();
    // Copies support `source` onto `target` after the question (check 1342: the target keeps its
    // superstructure data; 1343: only the superstructure data). The target keeps its station. True
    // when the bridge changed.
    bool CopyAP(int source, int target);
    bool OnAddPier();
    bool OnDeletePier();
    void OnPreviousAP();
    void OnNextAP();
    void OnCopyPier();
    bool OnPastePier();
    bool CopyAbutment(bool firstToLast);
    // The support-data assistant (modal) on the bridge with the pages saved into it; the pages show
    // what an applied import changed. True when the bridge changed.
    bool OnAPDataAssist();
    // "0#桥台", ... (the bridge's GetAPName).
    std::string GetAPName(int index) const;

    CENTbridge& GetBridge() { return m_Bridge; }
    int GetCurrentAP() const { return m_nCurrentAP; }
    int GetCopySource() const { return m_nCopySource; }
    CSupportBodyPage* GetBodyPage() const { return m_pTabBody.get(); }

    CTabGeneral m_tabGeneral;
    CTabSuperstructure m_tabSuperstructure;
    CTabFoundation m_tabFoundation;

protected:
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnControlsCreated() override;

private:
    TSupportPages CurrentPages();
    // What names the refusals shown while it lives: support `index` ("[1#桥墩]"), none outside the
    // list.
    ui::CRefusalSubject RefusalsOf(int index) const;
    // "0#桥台" style number and 台/墩 of support `index` under the view's design code.
    int APNumber(int index) const;
    const char* APWord(int index) const;
    void RetitlePages();

    std::vector<double> m_doubles;  // edit 1170 station, edit 1171 support count
    std::vector<int> m_ints;        // combo 1230, combo 1231, check 1340
    CComboBoxX m_typeCombo;         // combo 1231
    std::unique_ptr<CSupportBodyPage> m_pTabBody;
    int m_nBodyKind = 0;            // the class of the body page held
    int m_nBodySubtype = -1;
    CENTbridge m_Bridge;
    int m_nCopySource = -1;
    int m_nCurrentAP = 0;
    int m_nCurrentKind = 1;
    int m_nCurrentSubtype = 0;
};
