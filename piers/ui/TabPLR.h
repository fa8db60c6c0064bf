#pragma once
// The column pier's body page "墩身数据" (template 317, caption "柱式墩墩身"): the pier cap and the
// column body of a CPLLpier, with a live sketch of the whole pier (piles, foundation block, columns,
// cap) in its drawing control. Edits 1100-1124 exchange the doubles 0-24; combos 1200-1203 the ints
// 0-3 (concrete grade, main-bar grade, main-bar diameter, connection type), check 1302 int 6
// (transition pier), check 1303 int 7 (behaviour factor), combo 1204 int 8 (column shape), check 1304
// int 9 (tie beams between the columns), combo 1205 int 10 (chamfer kind); ints 4 and 5 have no
// control. The whole-bridge view shows the same page for a column pier.
#include <vector>

#include "model/records/ColumnBody.h"
#include "model/records/FoundationBlock.h"
#include "shell/SupportView.h"

class CTabPLR : public CSupportBodyPage {
    Q_OBJECT
public:
    enum { IDD = 317 };
    explicit CTabPLR(QWidget* parent = nullptr);
    ~CTabPLR() override;

    int GetTemplateId() const override { return IDD; }
    int LargestPileCount() const override;
    std::string GetCaption() const override { return "柱式墩墩身"; }

    // ExchangeRecords in that direction; after a load the lists of the project's design code and
    // the control states follow the loaded values.
    bool ExchangeData(bool save) override;
    bool ExchangeRecords(bool save) override;
    void RecordsToData(CGeneralAPData& data) const override;
    void RecordsFromData(const CGeneralAPData& data) override;

    // Design codes 0 and 1: the combos take their lists of that code; other codes leave them.
    void OnCodeChanged() override;
    // Design code 0 hides the behaviour-factor controls, 1 shows them, others leave them.
    void ShowCodeDependentControls();
    void UpdateControlStates() override;
    void UpdateConnectionControls();
    void UpdateColumnShapeControls();
    void UpdateChamferControls();
    void ShowTieBeamGroup();
    // Connection types 1 and 3 (nothing but the columns under the bearings): the column count into
    // the superstructure page's bearing count, while the page is visible.
    void SyncBearingCount();

    // The foundation-block types this pier can stand on: one column 0, 3, 4, 7, 10; two or more
    // also 1 and 2; none without a column.
    bool IsCapTypeAllowed(int capType) override;
    // The sketch that shows the value of the control (elevation, side or plan; some show none),
    // into the target or the page's own control, which is then redrawn.
    void RedrawSketch(int controlId, CPictal* target = nullptr) override;
    void DrawElevationSketch(CPictal* target) override;
    void DrawPlanSketch(CPictal* target) override;
    void DrawSideSketch(CPictal* target) override;

    TFoundationBlock m_PierCap;
    TColumnBody m_ColumnBody;

protected:
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnComboSelChange(int id) override;
    void OnCheckClicked(int id) override;
    void OnEditChange(int id) override;

private:
    // The value arrays into the records (the second half of a save).
    void ArraysToRecords();
    void DrawElevationOrSide(CPictal* target, int view);
};
