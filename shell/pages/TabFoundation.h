#pragma once
// The page "基础" of every support view: the foundation (pile foundation with its cap, or a spread
// footing in steps), the pile group and the foundation soil, with a live sketch drawn by the body page.
// Edits 1100-1124 exchange the doubles 0-24, combos 1200-1209 and 1211 their selection with the ints
// 0-9 and 11, check 1300 with int 10; combo 1210 picks the pile (irregular arrangement) or the
// footing step being edited. The page holds its own copies of the records it edits.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/records/FoundationBlock.h"
#include "model/records/PileGroup.h"
#include "model/records/Soil.h"
#include "shell/TabBODY.h"

class CPictal;

class CTabFoundation : public CTabBODY {
    Q_OBJECT
public:
    enum { IDD = 305 };
    explicit CTabFoundation(QWidget* parent = nullptr);
    ~CTabFoundation() override;

    int GetTemplateId() const override { return IDD; }
    std::string GetCaption() const override { return "基础"; }

    void SetModified(bool flag) override { CTabBODY::SetModified(flag); }
    bool ExchangeData(bool save) override;
    void OnCodeChanged() override;
    void UpdateControlStates() override;
    void RedrawSketch(int controlId, CPictal* target = nullptr) override;
    void DrawElevationSketch(CPictal* target) override;
    void DrawPlanSketch(CPictal* target) override;
    void DrawSideSketch(CPictal* target) override;
    // The plan through the body page.
    void DrawPageSketch() override { RedrawSketch(0); }

    bool ExchangeRecords(bool save);
    void SetCapType(int code) { m_Block.SetKind(code); }
    int GetCapType() const { return m_Block.GetKind(); }

    void OnFoundationTypeChanged();
    void OnCapTypeChanged();
    void UpdatePileCapControls();
    void UpdateFootingControls();
    void OnPileTypeChanged();
    void OnPileLayoutChanged();
    void OnPileShapeChanged();
    // The body page's column layout into the pile edits (on showing the page and before saving):
    // the rib count and spacing under a dumbbell cap, the column count and spacing under a tie beam
    // or no cap. The edits show it greyed (the body page's fields take it); a value the body's field
    // refuses is not copied.
    void CopyBodyLayout();
    // The body page's count and spacing edits that CopyBodyLayout copies; false when it copies none.
    bool BodyLayoutSource(int& count, int& spacing) const;
    // The greyed pile count and spacing across are typed on the body page (BodyLayoutSource).
    const ui::CForm* TypedFieldOf(int id, int& typedId) const override;
    // The count and spacing of the body's columns or ribs as its page holds them (a dumbbell cap's
    // teeth stand under them); false when the body has none or holds no number there.
    bool BodyColumns(double& count, double& spacing) const;

    // The pile list (irregular arrangement) or the step list (spread footing), whichever the
    // foundation type edits: store the current entry's edits, load an entry, select, add, delete, fill.
    void StoreCurrentEntry();
    void LoadCurrentEntry();
    void SelectEntry(int from, int to);
    void AddEntry();
    void DeleteEntry();
    void FillEntryList();
    int EntryCount() const;

    // The drawing control of the page (control 998).
    CPictal* GetPictal() const { return m_pictal.get(); }
    CPictal* GetDrawingControl() override;

    TFoundationBlock m_Block;
    TPileGroup m_Piles;
    CSoil m_Soil;
    int m_nLayoutLock = 0;  // 1 when the column abutment loaded the page
    double m_dSkew = 90;    // the skew angle last read from the general page
    std::vector<CCoord> m_PileList;
    std::vector<TLine> m_Levels;
    std::vector<std::array<double, 5>> m_Steps;
    int m_nIndex = 0;

protected:
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnButtonClicked(int id) override;
    void OnComboSelChange(int id) override;
    void OnEditKillFocus(int id) override;
    void OnEditSetFocus(int id) override;
    void showEvent(QShowEvent* e) override;

private:
    int SupportKind() const;
    bool FootingShown() const;  // the foundation type combo says "扩大基础"
    int CapIndex() const;       // the selection of combo 1208
    void ShowPair(int label, int edit, bool show);
    void ShowListControls(bool show);
    void SetEditValue(int k, double v);
    CTabBODY* BodyPage() const;

    std::unique_ptr<CPictal> m_pictal;
};
