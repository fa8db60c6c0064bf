#pragma once
// The check page "复核" of the reinforced-concrete calculator (dialog 324): section, check loads,
// the bars provided and the check options (the N-M curve among them); after a check run the ratios
// and, in grid 801, the capacities, crack widths and steel stresses per load combination.
#include "model/ValueRecord.h"
#include "tools/ui/TabRCSection.h"

class CTabRCExp : public CTabRCSection {
    Q_OBJECT
public:
    enum { IDD = 324 };
    explicit CTabRCExp(QWidget* parent = nullptr);

    // The provided area beside a bar count and diameter (field 1111 or 1112).
    void UpdateProvidedArea(int field);
    // The results of a check run. A failed run, or a reply without a value or block the page
    // reads, empties the fields and the grid and says so in field 1110.
    bool ShowResults(const CResult& status, const std::vector<CResult>& list);
    void ClearResults(const std::string& why = {}) override;
    bool SetupResultGrid(int force);
    ui::CGridCtrl* ResultGrid() const { return Item<ui::CGridCtrl>(801); }

protected:
    void OnControlsCreated() override;
    void OnCheckClicked(int id) override;
    void OnEditChange(int id) override;
    void ExchangeBarTable(bool save) override;
    void ShowForceTypeFields() override;
    void ShowBarFields() override;
    void AfterLoad() override;
    void AfterCodeChanged() override;
    void AfterTypeChange() override;
    std::vector<std::string> LoadGridColumns(int force) const override;

private:
    void UpdateOptionEdit(int id);
    void ApplyTable(int table);
};
