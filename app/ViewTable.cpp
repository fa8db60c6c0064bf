// The view class of every node of the navigation tree. A node whose view is not listed shows the
// blank view.
//   103 全桥计算       CBridgeView        (*.brg)
//   201 肋式桥台       CRIBabutmentView   (*.rba)
//   202 柱式桥台       CPLLabutmentView   (*.pla)
//   203 墙式桥台       CRTWabutmentView   (*.rwa)
//   206 柱式桥墩       CPLLpierView       (*.prp)
//   207 墙式桥墩       CMURpierView
//   208 薄壁空心墩     CHLWpierView
//   252 桩长计算       CTpilelengthView   (*.pln)
//   253 桩基内力计算   CTpilesView        (*.pgf)
//   254 承台计算       CTpilescapView     (*.cap)
//   256 钢筋混凝土计算 CTrccalcView
#include "app/ViewTable.h"

#include <memory>

#include "abutments/ui/AbutmentBodyPages.h"
#include "abutments/ui/PLLabutmentView.h"
#include "abutments/ui/RIBabutmentView.h"
#include "abutments/ui/RTWabutmentView.h"
#include "piers/ui/HLWpierView.h"
#include "piers/ui/PierBodyPages.h"
#include "piers/ui/MURpierView.h"
#include "piers/ui/PLLpierView.h"
#include "bridge/ui/BridgeView.h"
#include "shell/ViewRegistry.h"
#include "tools/ui/TpilelengthView.h"
#include "tools/ui/TpilescapView.h"
#include "tools/ui/TpilesView.h"
#include "tools/ui/TrccalcView.h"

void RegisterViews()
{
    // Each view is added here as its module provides it, e.g.
    //   RegisterViewClass(201, [] { return new CRIBabutmentView; }, "rba");
    RegisterViewClass(103, [] { return new CBridgeView; }, "brg");
    RegisterViewClass(201, [] { return new CRIBabutmentView; }, "rba");
    RegisterViewClass(202, [] { return new CPLLabutmentView; }, "pla");
    RegisterViewClass(203, [] { return new CRTWabutmentView; }, "rwa");
    RegisterViewClass(206, [] { return new CPLLpierView; }, "prp");
    RegisterViewClass(207, [] { return new CMURpierView; }, "mrp");
    RegisterViewClass(208, [] { return new CHLWpierView; }, "hrp");
    RegisterViewClass(252, [] { return new CTpilelengthView; }, "pln");
    RegisterViewClass(253, [] { return new CTpilesView; }, "pgf");
    RegisterViewClass(254, [] { return new CTpilescapView; }, "cap");
    RegisterViewClass(256, [] { return new CTrccalcView; }, "rcc");

    // The body page of each support class, by (kind, subtype), for the whole-bridge view.
    RegisterAbutmentBodyPages();
    RegisterPierBodyPages();
}
