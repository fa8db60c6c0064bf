#pragma once
// What the pile-cap view (node 254) and the pile internal-force view (node 253) share: the drawing
// control 998 with the pile layout sketch, the pile-by-pile editor of an irregular layout (pile
// selector combo 1203, buttons "<" 1501, ">" 1502, "+" 1503, "-" 1504, "○" 1505 and the selected
// pile's coordinate in edits 1113 and 1114), the controls that follow the pile type (combo 1201),
// the pile shape and the arrangement (combo 1202), and the show-sketch button 1500.
//
// Value arrays: edit 1100 + k <-> double k; combo 1200 + k <-> int k, except the pile selector
// 1203, whose int 3 belongs to check box 1300.
#include <initializer_list>
#include <utility>

#include "model/ProjectInfo.h"
#include "shell/GeneralToolView.h"
#include "sketch/Pictal.h"
#include "tools/PileLayoutEditor.h"

// The ranges of the pile fields both forms share (the second side of a rectangular pile in
// crossEdit), then the form's own.
std::vector<ui::FieldRange> PileToolRanges(int crossEdit, std::vector<ui::FieldRange> own);
// The relations of the pile fields both forms share (piles that do not overlap, no more than
// largestPileCount, the most the form's calculation takes, each whole within the block over them:
// its extents across and along in the edits capAcross and capAlong, called capWord, "承台" or
// "基础"; the pile shape in shapeCombo, the second side in crossEdit), then the form's own.
struct TPileToolCap {
    int across = 0, along = 0;
    const char* word = "";
};
std::vector<ui::FieldRelation> PileToolRelations(int shapeCombo, int crossEdit, const TPileToolCap& cap,
    int largestPileCount, std::vector<ui::FieldRelation> own);
// The pile centres of an irregular layout as form (a pile view) holds them, the selected pile at
// the typed (x, y).
std::vector<CCoord> TypedPileCentres(const ui::CForm& form, double x, double y);

class CPileToolView : public CGeneralToolView {
    Q_OBJECT
public:
    // The controls that differ between the two forms.
    struct TPileControls {
        int shapeCombo;   // pile shape (list 10)
        int crossLabel;   // the "×" before the second side of a rectangular pile
        int crossEdit;    // the second side
    };
    static constexpr int kEccX = 13;         // d[13], edit 1113: group eccentricity or pile x
    static constexpr int kEccY = 14;         // d[14], edit 1114: group eccentricity or pile y
    static constexpr int kSelectorInt = 3;   // n[3]: check 1300, never the pile selector 1203
    static constexpr int kPileSelector = 1203;

    CPileToolView(int templateId, const TPileControls& controls);
    ~CPileToolView() override;

    // The sketch fits its window and centres; the reader pans it (left drag) and zooms into a window
    // of it (right drag; a left double click fits it again) to read the labels of a crowded group.
    void OnInitialUpdate() override;

    // save: the form into the edited object (false, nothing taken, when a value is no number);
    // else the code lists, the object into the form, the pile editor and the sketch.
    bool ExchangeData(bool save) override;
    // Shows the show-sketch button again when the data change.
    void SetModified(bool flag) override;
    void OnEditChange(int id) override;
    // A field left: the sketch follows the form's values (nothing is drawn, and no message comes, while
    // a value is no number).
    void OnEditKillFocus(int id) override;
    void OnComboSelChange(int id) override;
    void OnButtonClicked(int id) override;

    // The edited object's pile group, and the form's values into or out of the edited object (out:
    // the object's project and the code lists of its code first, then its values).
    virtual TPileGroup& PileGroup() = 0;
    virtual bool ExchangeModel(bool save) = 0;
    // The plan sketch of the layout; fromControls: the form is taken into the object first (nothing
    // is drawn when a value is no number).
    virtual void DrawPileLayout(bool fromControls) = 0;

    // The sketch of the edited object as it stands, the show-sketch button hidden.
    void ShowSketchOfObject();

    // The pile-type, shape and arrangement updaters, then the sketch.
    void RefreshPileEditor();
    void UpdateArrangementControls();
    void UpdatePileShapeControls();
    void UpdatePileTypeLabels();
    // The pile group's centres into the editor (one pile at (0, 0) when it has none), pile 1 shown.
    void LoadPileCoordinates();
    // Leaves pile `from` (storing what was typed) and shows pile `to`; false when a value is no number.
    bool SelectPile(int from, int to);
    // save: the form into the arrays and the typed coordinate into the selected pile (false when a
    // value is no number); else the selected pile's coordinate into edits 1113 and 1114.
    bool ExchangeCurrentPile(bool save);
    void OnPreviousPile();
    void OnNextPile();
    void OnAddPile();
    void OnDeletePile();
    void OnApplyPile();

    CPictal& GetPictal() { return m_pictal; }
    const CPileLayoutEditor& GetEditor() const { return m_editor; }

protected:
    QWidget* CreateControl(const ui::CtlDef& def, QWidget* parent) override;
    void DoDataExchange(ui::CDataExchange* pDX) override;
    // After the object was written into the form (the cap view's geology controls).
    virtual void AfterLoad() {}
    // The axes and the pile group in plan at scale 100 (steps shared by both sketches), the piles'
    // labels clear of the axes, the piles and what the caller draws besides (drawn, at the same
    // scale); the caller clears before and updates after.
    void DrawAxesAndPiles(const TPileGroup& group, const CSketchOutlines& drawn = CSketchOutlines());
    // The code lists of the combos (combo index, list): those of the project's code under codes 0
    // and 1; under code 2, whose own lists this calculator does not use, those of code 0.
    void SetCodeLists(std::initializer_list<std::pair<int, int>> lists);
    // The pile group in the object from the form (shared step of ExchangeModel(true)).
    bool TakePileGroup(TPileGroup& group, int shapeInt, int crossDouble);
    // The object's pile group into the form (shared step of ExchangeModel(false)).
    void ShowPileGroup(const TPileGroup& group, int shapeInt, int crossDouble);
    // Runs a calculation on this thread: wait cursor, status-bar line, and New, Open, a structure
    // switch, closing and a second run refused until it ends.
    template <class F>
    void RunBusy(F&& run)
    {
        BeginBusy();
        run();
        EndBusy();
    }
    void BeginBusy();
    void EndBusy();

    // The file commands on the edited object (of the view's own class): a new object; an opened
    // file (the code lists reloaded); the object saved through a copy; a calculation of the saved
    // file with its results written and shown (1; 2 refused or the file not loaded).
    template <class TModel>
    void NewModel(TModel& model)
    {
        CPileToolView::OnFileNew();
        model = MakeNewProject([] { return TModel(); });
        ExchangeData(false);
        SetModified(false);
    }
    template <class TModel>
    void OpenModel(TModel& model)
    {
        TModel data;
        if (!OpenAndLoad([&data](const std::string& path) { return data.LoadFromFile(path); }))
            return;
        ReloadCodeLists();
        model = data;
        ExchangeData(false);
        SetModified(false);
    }
    template <class TModel>
    void SaveModel(const TModel& model)
    {
        SaveAndWrite([this, &model](const std::string& path) {
            if (!ExchangeData(true))
                return false;  // a value that is no number was shown
            ShowSketchOfObject();
            TModel copy(model);
            return copy.SaveToFile(path);
        });
    }
    template <class TModel>
    int CalculateModel(int flag)
    {
        if (RefuseWhileCalculating())
            return 2;
        const int r = CPileToolView::OnCalculate(flag);
        if (r != 0)
            return r;
        TModel data;
        if (!data.LoadFromFile(m_strPath))
            return 2;  // the file's message was shown
        RunBusy([&] {
            data.m_Log.SetMode(0, "");
            data.RunCalculation(1);
            WriteAndShowResults(&data);
        });
        return 1;
    }
    // The selector's numbers 1 .. n and the selected pile shown.
    void ShowSelectedPile();
    // The centre typed in edits 1113 and 1114, and a centre shown there (as the shortest decimal).
    CCoord TypedCentre() const;
    void ShowCentre(const CCoord& c);

    CPictal m_pictal;
    CPileLayoutEditor m_editor;
    bool m_bLoading = false;

private:
    TPileControls m_controls;
    // The regular arrangements' eccentricity while the irregular one is shown, whether the editor
    // holds an irregular layout of this project (kept while a regular arrangement is shown), and
    // the arrangement the editor's controls were last set for (-1 none).
    CCoord m_regularEccentricity;
    bool m_bIrregularKept = false;
    int m_nShownArrangement = -1;
};
