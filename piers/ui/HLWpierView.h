#pragma once
// The thin-walled hollow pier's input view (navigation node 208 "薄壁空心墩"): the four pages general
// data, superstructure, pier body (CTabHLW) and foundation, which starts on a rectangular pile cap;
// ".hrp" data files; the calculation of operation 1006 on a worker thread (CHLWpierCalcThread) that
// writes "<result name>.txt".
#include <memory>

#include "piers/ui/TabHLW.h"
#include "shell/SupportView.h"

class CHLWpierView : public CSupportView {
    Q_OBJECT
public:
    CHLWpierView();
    ~CHLWpierView() override;

    std::unique_ptr<CGeneralAPData> NewData() const override;
    CalcWorker GetCalcWorker() const override;

    CTabHLW& GetTabHLW() const { return static_cast<CTabHLW&>(GetBodyPage()); }
};

// The hollow pier's values of the support view pattern.
extern const TSupportType kHLWpierType;
