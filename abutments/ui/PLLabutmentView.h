#pragma once
// The column abutment's input view (navigation node 202 "柱式桥台"): the four pages general data,
// superstructure, abutment body (CTabPLL) and foundation (held to cap type 5, its layout locked);
// ".pla" data files; the calculation of operation 1002 on a worker thread (CPLLabutmentCalcThread)
// that writes "<result name>.txt".
#include <memory>

#include "abutments/ui/TabPLL.h"
#include "shell/SupportView.h"

class CPLLabutmentView : public CSupportView {
    Q_OBJECT
public:
    CPLLabutmentView();
    ~CPLLabutmentView() override;

    std::unique_ptr<CGeneralAPData> NewData() const override;
    CalcWorker GetCalcWorker() const override;

    CTabPLL& GetTabPLL() const { return static_cast<CTabPLL&>(GetBodyPage()); }
};

// The column abutment's values of the support view pattern.
extern const TSupportType kPLLabutmentType;
