#include "piers/ui/PLLpierView.h"

#include "piers/PLLpier.h"
#include "shell/SupportCalcThread.h"

const TSupportType kPLLpierType = {
    "柱式桥墩",          // type name
    "*.prp",             // filter
    "柱式桥墩计算.htm",  // help page
    "墩身数据",          // tab title of the body page
    2,                   // pier
    0,                   // the foundation page's layout lock is cleared
};

CPLLpierView::CPLLpierView() : CSupportView(kPLLpierType, std::make_unique<CTabPLR>()) {}

CPLLpierView::~CPLLpierView() = default;

std::unique_ptr<CGeneralAPData> CPLLpierView::NewData() const { return std::make_unique<CPLLpier>(); }

CGeneralView::CalcWorker CPLLpierView::GetCalcWorker() const { return MakeSupportCalcWorker(&CPLLpierCalcThread); }
