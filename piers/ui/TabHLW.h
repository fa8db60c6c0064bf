#pragma once
// The hollow pier's body page "墩身数据" (template 318, caption "空心墩墩身"): the hollow body, the
// pier cap and the wind-load parameters of a CHLWpier, with a live sketch of the whole pier (piles,
// foundation block, body, cap) in its drawing control. Edits 1100-1130 exchange the doubles 0-30
// (double k belongs to edit 1100 + k); combos 1200-1202 the ints 0-2 (concrete grade, main-bar grade,
// main-bar diameter), check 1302 int 5 (transition pier), check 1303 int 6 (behaviour factor), combo
// 1203 int 7 (connection), combo 1204 int 8 (surface roughness); ints 3 and 4 have no control.
// Design code 0 shows the wind-load inputs, code 1 the behaviour-factor ones, after every load and
// every change of the code. The whole-bridge view shows the same page for a hollow pier.
#include "model/records/FoundationBlock.h"
#include "model/records/HollowPierBody.h"
#include "model/records/WindLoad.h"
#include "shell/SupportView.h"

class CTabHLW : public CSupportBodyPage {
    Q_OBJECT
public:
    enum { IDD = 318 };
    explicit CTabHLW(QWidget* parent = nullptr);
    ~CTabHLW() override;

    int GetTemplateId() const override { return IDD; }
    int LargestPileCount() const override;
    std::string GetCaption() const override { return "空心墩墩身"; }

    // ExchangeRecords in that direction; after a load the lists and the inputs of the project's
    // design code and the cap group follow the loaded values.
    bool ExchangeData(bool save) override;
    // save: the controls into the arrays and on into the records (the pier cap of type 6 with a
    // sixth size of 0, the body's reserved point (1, 0)); else the records into the arrays and the
    // controls.
    bool ExchangeRecords(bool save) override;
    void RecordsToData(CGeneralAPData& data) const override;
    void RecordsFromData(const CGeneralAPData& data) override;

    // Design codes 0 and 1: the combos take their lists of that code (1204 only for code 0), and the
    // code's inputs are shown; other codes leave both.
    void OnCodeChanged() override;
    // Code 0 the wind-load inputs, code 1 the behaviour-factor inputs; the superstructure page's
    // bearing count is enabled for every code.
    void ShowCodeDependentControls();
    void UpdateControlStates() override;
    // "柱顶上接盖梁" shows the "墩帽尺寸" group, any other connection hides it (its values stay).
    void ShowCapGroup();

    // The foundation-block types a hollow pier stands on: 0, 3, 7 and 10.
    bool IsCapTypeAllowed(int capType) override;
    // The sketch that shows the value of the control (elevation, side or plan; some show none),
    // into the target or the page's own control, which is then redrawn.
    void RedrawSketch(int controlId, CPictal* target = nullptr) override;
    void DrawElevationSketch(CPictal* target) override;
    void DrawPlanSketch(CPictal* target) override;
    void DrawSideSketch(CPictal* target) override;

    TFoundationBlock m_PierCap;
    THollowPierBody m_Body;
    TWindLoad m_Wind;

protected:
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnComboSelChange(int id) override;

private:
    void ArraysToRecords();
    void DrawUpright(CPictal* target, int view);
};
