#pragma once
// The wall pier's body page "墩身数据" (template 316, caption "墙式墩墩身"): the wall of a CMURpier,
// with live sketches of the whole pier (piles, foundation block, wall) in its drawing control. Edits
// 1100-1110 exchange the doubles 0-10, combos 1200-1202 the ints 0-2 (concrete grade, main-bar grade,
// main-bar diameter), check 1300 int 3 (semicircular ends), check 1303 int 6 (transition pier), check
// 1304 int 7 (behaviour factor); ints 4 and 5 have no control. The whole-bridge view shows the same
// page for a wall pier.
#include "model/records/WallPierBody.h"
#include "shell/SupportView.h"

class CTabMUR : public CSupportBodyPage {
    Q_OBJECT
public:
    enum { IDD = 316 };
    explicit CTabMUR(QWidget* parent = nullptr);
    ~CTabMUR() override;

    int GetTemplateId() const override { return IDD; }
    int LargestPileCount() const override;
    std::string GetCaption() const override { return "墙式墩墩身"; }

    // Saving: ExchangeRecords. Loading: the lists and visibility of the project's design code first
    // (so that the loaded choices find their entries), then the records into the controls.
    bool ExchangeData(bool save) override;
    bool ExchangeRecords(bool save) override;
    void RecordsToData(CGeneralAPData& data) const override;
    void RecordsFromData(const CGeneralAPData& data) override;

    // Design codes 0 and 1: the three combos take their lists of that code and the code-dependent
    // controls follow at once; other codes leave both.
    void OnCodeChanged() override;
    // Design code 0 hides the behaviour-factor check and q0, 1 shows them, others leave them; the
    // superstructure page's bearing count is enabled (the wall carries every bearing).
    void UpdateControlStates() override;

    // Rectangular pile cap, irregular cap, rectangular and irregular spread footing.
    bool IsCapTypeAllowed(int capType) override;
    // The sketch that shows the value of the control (plan, elevation or side; the others none),
    // into the target or the page's own control, which is then redrawn.
    void RedrawSketch(int controlId, CPictal* target = nullptr) override;
    void DrawElevationSketch(CPictal* target) override;
    void DrawPlanSketch(CPictal* target) override;
    void DrawSideSketch(CPictal* target) override;

    TWallPierBody m_WallBody;

protected:
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;

private:
    // Piles, foundation block and wall in one view (1 elevation, 2 plan, 3 side).
    void DrawSketch(CPictal* target, int view);
};
