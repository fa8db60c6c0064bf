#pragma once
// The rib abutment's input view (navigation node 201 "肋式桥台"): the four pages general data,
// superstructure, abutment body (CTabRIB) and foundation; ".rba" data files; the calculation of
// operation 1001 on a worker thread (CRIBabutmentCalcThread) that writes "<result name>.txt".
#include <memory>

#include "abutments/ui/TabRIB.h"
#include "shell/SupportView.h"

class CRIBabutmentView : public CSupportView {
    Q_OBJECT
public:
    CRIBabutmentView();
    ~CRIBabutmentView() override;

    std::unique_ptr<CGeneralAPData> NewData() const override;
    CalcWorker GetCalcWorker() const override;

    CTabRIB& GetTabRIB() const { return static_cast<CTabRIB&>(GetBodyPage()); }
};

// The rib abutment's values of the support view pattern.
extern const TSupportType kRIBabutmentType;
