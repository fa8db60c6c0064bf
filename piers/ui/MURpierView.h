#pragma once
// The wall pier's input view (navigation node 207 "墙式桥墩"): the four pages general data,
// superstructure, pier body (CTabMUR) and foundation, which starts on a rectangular pile cap; ".mrp"
// data files; the calculation of operation 1005 on a worker thread (CMURpierCalcThread) that writes
// "<result name>.txt".
#include <memory>

#include "piers/ui/TabMUR.h"
#include "shell/SupportView.h"

class CMURpierView : public CSupportView {
    Q_OBJECT
public:
    CMURpierView();
    ~CMURpierView() override;

    // The foundation page set to a rectangular pile cap before the pages are made.
    void OnInitialUpdate() override;
    std::unique_ptr<CGeneralAPData> NewData() const override;
    CalcWorker GetCalcWorker() const override;

    CTabMUR& GetTabMUR() const { return static_cast<CTabMUR&>(GetBodyPage()); }
};

// The wall pier's values of the support view pattern.
extern const TSupportType kMURpierType;
