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

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "abutments/ui/AbutmentBodyPages.h"
#include "abutments/ui/PLLabutmentView.h"
#include "abutments/ui/RIBabutmentView.h"
#include "abutments/ui/RTWabutmentView.h"
#include "bridge/ENTbridge.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "piers/ui/HLWpierView.h"
#include "piers/ui/PierBodyPages.h"
#include "piers/ui/MURpierView.h"
#include "piers/ui/PLLpierView.h"
#include "bridge/ui/BridgeView.h"
#include "shell/ViewRegistry.h"
#include "tools/Tpilelength.h"
#include "tools/Tpiles.h"
#include "tools/Tpilescap.h"
#include "tools/Trccalc.h"
#include "tools/ui/TpilelengthView.h"
#include "tools/ui/TpilescapView.h"
#include "tools/ui/TpilesView.h"
#include "tools/ui/TrccalcView.h"

void RegisterViews()
{
    // Each view is added here as its module provides it, e.g.
    //   RegisterViewClass(201, [] { return new CRIBabutmentView; }, "rba");
    RegisterViewClass(103, [] { return new CBridgeView; }, "brg", &FileLoadsWholeAs<CENTbridge>);
    RegisterViewClass(201, [] { return new CRIBabutmentView; }, "rba", &FileLoadsWholeAs<CRIBabutment>);
    RegisterViewClass(202, [] { return new CPLLabutmentView; }, "pla", &FileLoadsWholeAs<CPLLabutment>);
    RegisterViewClass(203, [] { return new CRTWabutmentView; }, "rwa", &FileLoadsWholeAs<CRTWabutment>);
    RegisterViewClass(206, [] { return new CPLLpierView; }, "prp", &FileLoadsWholeAs<CPLLpier>);
    RegisterViewClass(207, [] { return new CMURpierView; }, "mrp", &FileLoadsWholeAs<CMURpier>);
    RegisterViewClass(208, [] { return new CHLWpierView; }, "hrp", &FileLoadsWholeAs<CHLWpier>);
    RegisterViewClass(252, [] { return new CTpilelengthView; }, "pln", &FileLoadsWholeAs<CTpilelength>);
    RegisterViewClass(253, [] { return new CTpilesView; }, "pgf", &FileLoadsWholeAs<CTpiles>);
    RegisterViewClass(254, [] { return new CTpilescapView; }, "cap", &FileLoadsWholeAs<CTpilescap>);
    RegisterViewClass(256, [] { return new CTrccalcView; }, "rcc", &FileLoadsWholeAs<CTrccalc>);

    // The body page of each support class, by (kind, subtype), for the whole-bridge view.
    RegisterAbutmentBodyPages();
    RegisterPierBodyPages();
}
