#pragma once
// The column pier's input view (navigation node 206 "柱式桥墩"): the four pages general data,
// superstructure, pier body (CTabPLR) and foundation; ".prp" data files; the calculation of
// operation 1004 on a worker thread (CPLLpierCalcThread) that writes "<result name>.txt".
#include <memory>
#include <string>

#include "piers/ui/TabPLR.h"
#include "shell/SupportView.h"

class CPLLpier;

class CPLLpierView : public CSupportView {
    Q_OBJECT
public:
    CPLLpierView();
    ~CPLLpierView() override;

    std::unique_ptr<CGeneralAPData> NewData() const override;
    CalcWorker GetCalcWorker() const override;

    CTabPLR& GetTabPLR() const { return static_cast<CTabPLR&>(GetBodyPage()); }
};

// The column pier's values of the support view pattern.
extern const TSupportType kPLLpierType;
