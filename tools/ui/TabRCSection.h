#pragma once
// What the design page ("配筋") and the check page ("复核") of the reinforced-concrete calculator
// share: the section dimensions (edits 1100-1109) with their copy that moves through the view's
// shared array when the tab changes, the force and section pictures (1800, 1801), the load grid 800
// with its editing, and the reconfiguration for the force and section types of the general page.
// Each page adds its bars, options and results.
#include <QObject>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Form.h"
#include "platform/ui/GridCtrl.h"
#include "shell/GeneralDialog.h"

// The controls both pages open with: the load group with grid 800, the section dimensions (edits
// 1100-1109) and the force and section pictures (1800-1802).
std::vector<ui::CtlDef> RcSectionControls();
// The ranges of the section's fields (the page shows those its section and force types use).
std::vector<ui::FieldRange> RcSectionRanges();
// The relations between the section's sizes.
std::vector<ui::FieldRelation> RcSectionRelations();

class CTabRCSection : public CGeneralDialog {
    Q_OBJECT
public:
    CTabRCSection(int templateId, int valueCount, int optionCount, QWidget* parent = nullptr);

    // Save: ExchangePage(true). Load: the combination names and grids for the code, then
    // ExchangePage(false).
    bool ExchangeData(bool save) override;
    // The page's values, tables and options to (save) or from the controls.
    virtual bool ExchangePage(bool save);
    // The combination names of the view's design code, the load grid, and the whole layout.
    void OnCodeChanged() override;
    // The combination names and the grids for the design code; keepGrid carries the loads on
    // screen over into the rebuilt grid.
    void Reconfigure(bool keepGrid);
    // -1 keeps the page's current type. The loads the grid shows stay with its force type (in the
    // page's data): a switch back to it shows them as they were typed.
    virtual void OnForceTypeChanged(int force, int section);
    virtual void OnSectionTypeChanged(int force, int section);
    // Shown: the copy and the fields take the view's shared array; hidden: the fields go to the
    // copy and the shared array. The view calls it when its tab changes (and only then), whether
    // the window is on screen or not.
    void SyncSectionDimensions(bool shown);
    // Whether the page is the current tab (its fields then hold the section).
    bool m_bCurrent = false;
    // Builds the load grid for a force type (nothing when it is built for it already).
    bool SetupLoadGrid(int force);
    void ExchangeLoadGrid(bool save);
    // Empties every result field and grid; the text of field 1110 says why when given.
    virtual void ClearResults(const std::string& why = {}) = 0;
    // A numbered load row that holds loads calculates for its combination: one that names none is
    // refused at Calculate with its combination cell focused, and listed by the data check.
    bool FindIncompleteRow(int& id, std::string& message) const override;
    bool CheckRows() override;
    std::vector<std::string> IncompleteRows() const override;

    ui::CGridCtrl* LoadGrid() const { return Item<ui::CGridCtrl>(800); }
    int GetTemplateId() const override { return m_templateId; }

    std::vector<std::vector<double>> m_Loads;
    std::vector<double> m_dSection;
    std::vector<std::vector<double>> m_Bars;
    std::vector<int> m_nFlags;
    std::vector<double> m_dValues;
    int m_nForceType = 2;
    int m_nSectionType = 0;
    int m_nGridType = -1;  // the force type the load grid was built for
    // The load grid's cells (row by row, below the header) of each force type it was left for since
    // the page was loaded.
    std::map<int, std::vector<std::vector<std::string>>> m_LoadsLeft;
    bool m_bGrowing = false;
    std::vector<std::string> m_Combinations;
    std::vector<double>* m_pShared = nullptr;  // the view's shared section array
    std::function<int()> m_codeIndex;          // the view's design code

    static const ui::LogFont& PageFont();
    static constexpr unsigned kCellFormat = 0x8825;

protected:
    void OnControlsCreated() override;
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnGridNotify(int id, int code, int row, int col, int* result) override;
    void OnEditChange(int id) override;

    virtual void ExchangeBarTable(bool save) = 0;
    virtual void ShowForceTypeFields() = 0;
    virtual void ShowBarFields() = 0;
    virtual void AfterTypeChange() {}
    // After the page's values reached the controls (the option edits follow their boxes).
    virtual void AfterLoad() {}
    virtual void AfterCodeChanged() {}
    virtual std::vector<std::string> LoadGridColumns(int force) const;
    void ShowSectionImages();
    virtual void ShowSectionFields();
    // The rows of the load grid (its row numbers) that hold a load but name no combination.
    std::vector<int> LoadRowsWithoutCombination() const;
    // Formats a grid row like the others (height, font, format) and numbers it.
    void FormatLoadRow(ui::CGridCtrl* grid, int row, bool numbered);
    // Fills a grid's header and row titles.
    bool BuildGrid(ui::CGridCtrl* grid, const std::vector<std::string>& columns, const std::vector<std::string>& rows,
        int minWidth, int fromColumn, bool editable);
    void SetPicture(int id, int bitmapId);
    void ShowIds(std::initializer_list<int> ids, bool show);

    int m_templateId;
    // Edits bound to values (the others are result fields).
    std::set<int> m_boundEdits;
    // The option checks and the value index of each.
    std::vector<int> m_optionChecks;
    std::vector<int> m_optionValues;
    std::set<int> m_resultEdits;
    bool m_bFilling = false;
};
