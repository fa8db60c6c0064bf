#include "piers/ui/MURpierView.h"

#include "piers/MURpier.h"
#include "shell/SupportCalcThread.h"

const TSupportType kMURpierType = {
    "墙式桥墩",          // type name
    "*.mrp",             // filter
    "墙式桥墩计算.htm",  // help page
    "墩身数据",          // tab title of the body page
    2,                   // pier
    0,                   // the foundation page's layout lock is cleared
};

CMURpierView::CMURpierView() : CSupportView(kMURpierType, std::make_unique<CTabMUR>()) {}

CMURpierView::~CMURpierView() = default;

void CMURpierView::OnInitialUpdate()
{
    m_tabFoundation.SetCapType(TFoundationBlock::RectangularCap);
    CSupportView::OnInitialUpdate();
}

std::unique_ptr<CGeneralAPData> CMURpierView::NewData() const { return std::make_unique<CMURpier>(); }

CGeneralView::CalcWorker CMURpierView::GetCalcWorker() const { return MakeSupportCalcWorker(&CMURpierCalcThread); }
