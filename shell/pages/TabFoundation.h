#pragma once
// The page "基础" of every support view: the foundation (pile foundation with its cap, or a spread
// footing in steps), the pile group and the foundation soil, with a live sketch drawn by the body page.
// Edits 1100-1124 exchange the doubles 0-24, combos 1200-1209 and 1211 their selection with the ints
// 0-9 and 11, check 1300 with int 10; combo 1210 picks the pile (irregular arrangement) or the
// footing step being edited. The page holds its own copies of the records it edits.
//
// The edits 1110-1113 and 1119-1120 show the pile layout under a pile cap and the current step's
// offsets under a spread footing; 1119-1120 show the eccentricity of a regular arrangement and the
// current pile of an irregular one. Each group keeps its values in the page's data while the other
// one is shown (the steps in m_Steps, the piles in m_PileList, the pile layout in m_Piles with the
// user's own counts and spacings in m_PileLayout and the regular eccentricity in
// m_RegularEccentricity), so that a switch back shows what was there before; each foundation type
// also keeps the shape last chosen under it. A switch lands on a shape the structure takes.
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
    // The cap or footing shape picked by hand: a shape the structure refuses is told and undone.
    void OnCapTypeChanged();
    // Whether the structure of the owning view takes the foundation kind (cap 0-6, footing 7-10),
    // and what is said where it does not ("柱式桥墩不适合使用U型!").
    bool ShapeAccepted(int code) const;
    std::string ShapeRefusal(int code) const;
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
    // The selector refilled from the list shown, entry `select` loaded.
    void FillEntryList(int select = 0);
    int EntryCount() const;

    // The cap or footing as the page shows it (before the page is made, as it holds it): the kind
    // chosen, the sizes typed (one that holds no number as the block holds it), the irregular
    // outline's levels, the steps with the one shown as typed (where the page shows one ledge along,
    // alike at the front and the back) and the axis-parallel tick.
    TFoundationBlock ShownBlock() const;
    // The skew angle as the general page holds it (as last read from it when it holds no number; 90
    // when that is none).
    double ShownSkew() const;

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

    // What the shared edits do not show at the moment (see the top of this file).
    int m_nShownType = 0;         // the foundation type whose values the edits hold: 0 piles, 1 footing
    int m_nShownArrangement = 0;  // the arrangement whose values the edits 1119 and 1120 hold
    std::array<double, 4> m_PileLayout = {3, 2, 3.25, 4};  // the counts and spacings as the user gave them
    CCoord m_RegularEccentricity;   // the eccentricity of the regular arrangements
    bool m_bIrregularKept = false;  // m_PileList holds the irregular arrangement's own piles
    int m_nFreeArrangement = 0;     // the arrangement as the user chose it (a tie beam fixes it)
    int m_nFreeParallel = 0;        // the axis check as the user set it (a dumbbell cap clears it)
    // What the cap shape shown last fixed: the counts and spacings, the arrangement, the axis check.
    std::array<bool, 4> m_LayoutFixed = {};
    bool m_bArrangementFixed = false;
    bool m_bParallelFixed = false;
    int m_nCapShape = -1;           // the shape last chosen under each foundation type (-1: none yet)
    int m_nFootingShape = -1;
    int m_nPileIndex = 0;  // the entry of the pile list and of the step list shown last
    int m_nStepIndex = 0;

protected:
    void OnInitDialog() override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnButtonClicked(int id) override;
    void OnCheckClicked(int id) override;
    void OnComboSelChange(int id) override;
    void OnEditKillFocus(int id) override;
    void OnEditSetFocus(int id) override;
    void showEvent(QShowEvent* e) override;

private:
    int SupportKind() const;
    bool FootingShown() const;  // the foundation type combo says "扩大基础"
    bool StepsShown() const { return m_nShownType == 1; }  // the edits hold a footing step
    // The controls and captions of the foundation type shown.
    void ShowFoundationControls(bool footing);
    // The foundation type changed on the combo: the leaving group's values into the page's data,
    // the shape the type kept (or the first one the structure takes), the other group's values.
    void SwitchFoundationType(int type);
    int LandingShape(int type) const;
    void ApplyCapType(bool byHand);
    // The pile layout of the edits into the page's data (m_PileLayout for what the cap leaves to
    // the user, the eccentricity or the current pile, and the pile record), and back.
    void StorePileLayout();
    void ShowPileLayout();
    // The counts and spacings the shape shown leaves to the user, as typed, and the arrangement
    // shown when the shape leaves it free, into the page's data.
    void KeepFreeLayout(int shownArrangement);
    // What the pile record takes of the counts and spacings (edits 1110-1113) that show `shown`:
    // what is shown, which the calculation takes, but for a spacing the cap shape shows as its own
    // beside a single pile in its direction (a tie beam's "0" along), which nothing uses: that keeps
    // the value the record held.
    std::array<double, 4> RecordedLayout(const std::array<double, 4>& shown) const;
    // The number in edit 1100 + k; the value last taken when its text is no number.
    double TypedValue(int k) const;
    // The skew angle the general page's field holds, taken into skew (whole while the field shows
    // the page's value unedited); false, skew unchanged, when there is no such page or no number.
    bool TypedSkew(double& skew) const;
    // The current entry's edits into its list as typed (nothing asked, nothing refused); the top
    // step's greyed ledges keep what the list holds.
    void StoreEntryAsTyped();
    // The ledges of the top step are greyed: the layers' areas and the check of what stands on the
    // footing set each layer back by the ledges of the layers under it only, so the top layer's own
    // are not used (its plan draws none). A lower step's are edited.
    void GreyTopStepLedges();
    bool m_bTopStepGreyed = false;
    // The piles of the regular layout typed, as the irregular arrangement's start.
    void StartIrregularFromRegular();
    int CapIndex() const;       // the selection of combo 1208
    void ShowPair(int label, int edit, bool show);
    void ShowListControls(bool show);
    void SetEditValue(int k, double v);
    CTabBODY* BodyPage() const;
    // The control a sketch goes to (the page's own when none is given), cleared: it shows only what
    // the body page draws of the support the page holds now. A body page that draws no foundation
    // sketch (the wall abutment's) leaves it empty, never holding the sketch of the support, or of the
    // structure, the page showed before.
    CPictal* ClearedSketchTarget(CPictal* target);

    std::unique_ptr<CPictal> m_pictal;
};
