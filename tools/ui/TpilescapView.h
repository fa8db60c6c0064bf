#pragma once
// The pile-cap calculator's input view (navigation node 254 "承台计算"): one form with the cap, the
// columns on it, the design loads, the piles and the soil, the plan sketch of cap, piles and columns,
// and the pile-by-pile editor of an irregular layout (CPileToolView); ".cap" data files; the
// calculation of operation 2003 on the user-interface thread, which writes "<result name>.txt" and
// opens it.
//
// Value arrays: doubles 0-31 in edits 1100-1131 (see the named positions in the source); ints 0-2
// and 4-7 in combos 1200-1202 and 1204-1207, int 3 in check box 1300 (geology).
#include "tools/Tpilescap.h"
#include "tools/ui/PileToolView.h"

class CTpilescapView : public CPileToolView {
    Q_OBJECT
public:
    enum { IDD = 254 };

    CTpilescapView();
    ~CTpilescapView() override;

    void OnInitialUpdate() override;
    // The combo lists of the 2004 series under design codes 0 and 2, of the project's code under 1.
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
    // The sketch from the form as it stands.
    void OnPreview() override;
    // The geology check box enables its controls and is a change of the data.
    void OnCheckClicked(int id) override;

    TPileGroup& PileGroup() override { return m_data.m_PileGroup; }
    bool ExchangeModel(bool save) override;
    void DrawPileLayout(bool fromControls) override;
    void UpdateGeologyControls();

    CTpilescap& GetData() { return m_data; }
    std::function<void()> RecordOwnData() override { return RecordDataObject(m_data); }

protected:
    void AfterLoad() override { UpdateGeologyControls(); }

private:
    CTpilescap m_data;
};
