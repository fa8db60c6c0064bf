#include "abutments/ui/RTWabutmentView.h"

#include "abutments/RTWabutment.h"
#include "shell/SupportCalcThread.h"

const TSupportType kRTWabutmentType = {
    "墙式桥台",          // type name
    "*.rwa",             // filter
    "墙式桥台计算.htm",  // help page
    "台身数据",          // tab title of the body page
    1,                   // abutment
    0,                   // the foundation page's layout lock is cleared
};

CRTWabutmentView::CRTWabutmentView() : CSupportView(kRTWabutmentType, std::make_unique<CTabRTW>()) {}

CRTWabutmentView::~CRTWabutmentView() = default;

std::unique_ptr<CGeneralAPData> CRTWabutmentView::NewData() const { return std::make_unique<CRTWabutment>(); }

CGeneralView::CalcWorker CRTWabutmentView::GetCalcWorker() const
{
    return MakeSupportCalcWorker(&CRTWabutmentCalcThread);
}
