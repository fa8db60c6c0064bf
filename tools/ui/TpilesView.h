#pragma once
// The pile internal-force calculator's input view (navigation node 253 "桩基内力计算"): one form with
// the loads at the foundation bottom, the foundation, the piles and the earth pressure on their free
// length, the soil and the step, the plan sketch of the piles and the pile-by-pile editor of an
// irregular layout (CPileToolView); ".pgf" data files; the calculation of operation 2002 on the
// user-interface thread, which writes "<result name>.txt" and opens it; the preview "内力曲线" of the
// fourteen graphs, each calculated from the form as it stands.
//
// Value arrays: doubles 0-29 in edits 1100-1129 (see the named positions in the source); ints 0-2
// in combos 1200-1202, int 3 in check box 1300 (earth pressure), int 4 in combo 1204 (pile shape).
#include "tools/Tpiles.h"
#include "tools/ui/PileToolView.h"

class CTpilesView : public CPileToolView {
    Q_OBJECT
public:
    enum { IDD = 253 };

    CTpilesView();
    ~CTpilesView() override;

    void OnInitialUpdate() override;
    void OnCodeChanged() override;
    void OnFileNew() override;
    // The project on screen changes only when the file loaded.
    void OnFileOpen() override;
    // A value that is no number stops the save with the form's message.
    void OnFileSave() override;
    // Refused unsaved, without the service, or when the saved file does not load; runs on this
    // thread on an object read from the saved file, then writes and opens the book. Returns 1 when
    // it ran.
    int OnCalculate(int flag) override;
    // Graph `view` (0-13) of a copy of the form's data, calculated on this thread; nothing without
    // the service or when a value is no number.
    void DrawPreview(CPictal* control, int showDimensions, int view) override;

    TPileGroup& PileGroup() override { return m_data.m_PileGroup; }
    bool ExchangeModel(bool save) override;
    void DrawPileLayout(bool fromControls) override;

    CTpiles& GetData() { return m_data; }
    std::function<void()> RecordOwnData() override { return RecordDataObject(m_data); }

private:
    CTpiles m_data;
};
