#include "abutments/ui/PLLabutmentView.h"

#include "abutments/PLLabutment.h"
#include "shell/SupportCalcThread.h"

const TSupportType kPLLabutmentType = {
    "柱式桥台",          // type name
    "*.pla",             // filter
    "柱式桥台计算.htm",  // help page
    "台身数据",          // tab title of the body page
    1,                   // abutment
    1,                   // the foundation page's layout is locked to the piles under the columns
};

CPLLabutmentView::CPLLabutmentView() : CSupportView(kPLLabutmentType, std::make_unique<CTabPLL>()) {}

CPLLabutmentView::~CPLLabutmentView() = default;

std::unique_ptr<CGeneralAPData> CPLLabutmentView::NewData() const { return std::make_unique<CPLLabutment>(); }

CGeneralView::CalcWorker CPLLabutmentView::GetCalcWorker() const
{
    return MakeSupportCalcWorker(&CPLLabutmentCalcThread);
}
