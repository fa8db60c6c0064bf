#include "piers/ui/HLWpierView.h"

#include "model/records/FoundationBlock.h"
#include "piers/HLWpier.h"
#include "shell/SupportCalcThread.h"

const TSupportType kHLWpierType = {
    "薄壁空心墩",                      // type name
    "*.hrp",                           // filter
    "薄壁空心墩计算.htm",              // help page
    "墩身数据",                        // tab title of the body page
    2,                                 // pier
    0,                                 // the foundation page's layout lock is cleared
    TFoundationBlock::RectangularCap,  // the foundation page starts on a rectangular pile cap
};

CHLWpierView::CHLWpierView() : CSupportView(kHLWpierType, std::make_unique<CTabHLW>()) {}

CHLWpierView::~CHLWpierView() = default;

std::unique_ptr<CGeneralAPData> CHLWpierView::NewData() const { return std::make_unique<CHLWpier>(); }

CGeneralView::CalcWorker CHLWpierView::GetCalcWorker() const { return MakeSupportCalcWorker(&CHLWpierCalcThread); }
