#pragma once
// The pile length calculator's input view (navigation node 252 "桩长计算", menu 32902): one form with
// the pile data and the soil grid (one row per layer); ".pln" data files; the calculation of
// operation 2001 on the user-interface thread, which writes "<result name>.txt" and opens it; the
// preview "桩土信息" of the soil column; borehole text files exported and imported.
//
// Value arrays of the form: ints 0 layer count (edit 1100), 1 calculation mode (combo 1200),
// 2 method (combo 1201), 3 shape (combo 1202), 4 groundwater flag (check 1300); doubles 1 to 11 in
// edits 1101 to 1111 (Nd, m0, D, δ, L0, k, pile top, soil top, b, groundwater, design length).
#include <string>
#include <vector>

#include "shell/GeneralToolView.h"
#include "tools/Tpilelength.h"

namespace ui {
class CGridCtrl;
}

class CTpilelengthView : public CGeneralToolView {
    Q_OBJECT
public:
    enum { IDD = 252 };

    CTpilelengthView();
    ~CTpilelengthView() override;

    void OnInitialUpdate() override;
    // The combo lists, the soil grid (always with the lists of the 2004 series), then the base.
    void OnCodeChanged() override;
    void OnFileNew() override;
    // A file that cannot be read leaves the project on screen as it was; a damaged one loads what
    // could be read, after the data file's warning.
    void OnFileOpen() override;
    // An unconfirmed layer count is applied first, so that the count and the layers agree.
    void OnFileSave() override;
    // Refused unsaved or without the service; runs on this thread on an object read from the saved
    // file, then writes and opens the book. Returns 1 when it ran.
    int OnCalculate(int flag) override;
    // The preview dialog; the free-length message shows at most once per preview.
    void OnPreview() override;
    void DrawPreview(CPictal* control, int showDimensions, int view) override;
    // save: the controls and the grid into the view's object (false when a value is no number);
    // else the object into the controls and the grid.
    bool ExchangeData(bool save) override;
    void OnEditChange(int id) override;
    void OnCheckClicked(int id) override;
    void OnComboSelChange(int id) override;
    void OnButtonClicked(int id) override;

    // Builds the grid's columns, headers and row numbers; false when that fails.
    bool InitSoilGrid();
    // save: the grid's rows into the layers (the list takes the grid's row count); else the layers
    // into the grid (an empty list leaves the grid as it is).
    void ExchangeSoilGrid(bool save);
    // "确认修改": the count of edit 1100 becomes the layer count; cell edits not yet taken survive.
    // False, with the message, for a count below 1 or above the limit (the count shown again) or a
    // number cell that holds no number (the count waits).
    bool OnApplyLayerCount();
    void UpdateGroundwaterControls();
    void UpdateCalcModeControls();
    void UpdatePileShapeControls();
    void OnExportBoreholes();
    void OnImportBoreholes();
    // Takes the layers of an object that received a ".pln" or borehole file: false, with a message
    // and the layers on screen kept, when the file gave no layer.
    bool TakeImportedLayers(const CTpilelength& received);

    CTpilelength& GetData() { return m_data; }
    std::function<void()> RecordOwnData() override { return RecordDataObject(m_data); }
    ui::CGridCtrl* GetGrid() const;
    bool IsBoreholeSaved() const { return m_bBoreholeSaved; }

protected:
    void DoDataExchange(ui::CDataExchange* pDX) override;
    void OnGridNotify(int id, int code, int row, int col, int* result) override;
    // Only the selected cell of the nature and permeability columns offers its list.
    void OnGridSelChanging(int row, int col);
    void OnGridEndLabelEdit(int row, int col);

private:
    // Reads a ".pln" data file or a borehole list into a default object, by what the file is
    // (OpensLikeDataFile), whatever filter was chosen; false (told) when the file cannot be read.
    bool ReadImportFile(const std::string& path, int filter, CTpilelength& received);

public:
    // How many of a borehole list's skipped lines the import's message lists; the rest are counted.
    static constexpr size_t kListedSkippedLines = 20;
    // The import's message of the lines it skipped: the first kListedSkippedLines, then how many more.
    static std::string SkippedLinesText(const std::string& path, const std::vector<std::string>& problems);

private:

    CTpilelength m_data;
    std::vector<std::string> m_natureList;
    std::vector<std::string> m_permeabilityList;
    bool m_bBoreholeSaved = false;
    bool m_bFreeLengthShown = false;  // in the running preview
    bool m_bLoading = false;          // the controls are being filled
};
