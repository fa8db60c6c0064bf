#pragma once
// The design page "配筋" of the reinforced-concrete calculator (dialog 323): section, design loads,
// the bars to be used and the design options; after a design run the required reinforcement with
// bar proposals.
#include "model/ValueRecord.h"
#include "tools/ui/TabRCSection.h"

class CTabRCCal : public CTabRCSection {
    Q_OBJECT
public:
    enum { IDD = 323 };
    explicit CTabRCCal(QWidget* parent = nullptr);

    // The crack-width limit of an environment class into edit 1127, unless the user's own limit
    // (check 1303) is set.
    void UpdateCrackWidthLimit(int environmentClass);
    // The results of a design run. A failed run, or a reply without a value the fields read,
    // empties the fields and says so in field 1110; returns whether results were shown.
    bool ShowResults(const CResult& status, const std::vector<CResult>& list);
    void ClearResults(const std::string& why = {}) override;
    // The texts of the result fields (id -> text) the last ShowResults computed.
    std::string ResultText(int id) const { return GetDlgItemText(id); }

protected:
    void OnControlsCreated() override;
    void OnCheckClicked(int id) override;
    void ExchangeBarTable(bool save) override;
    void ShowForceTypeFields() override;
    void ShowBarFields() override;
    void ShowSectionFields() override;
    void AfterLoad() override;

private:
    void UpdateOptionEdit(int id);
    // The visibility table of a force type (0-3).
    void ApplyTable(int table);
};
