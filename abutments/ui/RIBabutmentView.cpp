#include "abutments/ui/RIBabutmentView.h"

#include "abutments/RIBabutment.h"
#include "shell/SupportCalcThread.h"

const TSupportType kRIBabutmentType = {
    "肋式桥台",          // type name
    "*.rba",             // filter
    "肋式桥台计算.htm",  // help page
    "台身数据",          // tab title of the body page
    1,                   // abutment
    0,                   // the foundation page's layout lock is cleared
};

CRIBabutmentView::CRIBabutmentView() : CSupportView(kRIBabutmentType, std::make_unique<CTabRIB>()) {}

CRIBabutmentView::~CRIBabutmentView() = default;

std::unique_ptr<CGeneralAPData> CRIBabutmentView::NewData() const { return std::make_unique<CRIBabutment>(); }

CGeneralView::CalcWorker CRIBabutmentView::GetCalcWorker() const
{
    return MakeSupportCalcWorker(&CRIBabutmentCalcThread);
}
