#pragma once
// The wall abutment's input view (navigation node 203 "墙式桥台"): the four pages general data,
// superstructure, abutment body (CTabRTW) and foundation; ".rwa" data files; the calculation of
// operation 1003 on a worker thread (CRTWabutmentCalcThread) that writes "<result name>.txt".
#include <memory>

#include "abutments/ui/TabRTW.h"
#include "shell/SupportView.h"

class CRTWabutmentView : public CSupportView {
    Q_OBJECT
public:
    CRTWabutmentView();
    ~CRTWabutmentView() override;

    std::unique_ptr<CGeneralAPData> NewData() const override;
    CalcWorker GetCalcWorker() const override;

    CTabRTW& GetTabRTW() const { return static_cast<CTabRTW&>(GetBodyPage()); }
};

// The wall abutment's values of the support view pattern.
extern const TSupportType kRTWabutmentType;
