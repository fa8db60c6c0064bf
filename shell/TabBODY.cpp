#include "shell/TabBODY.h"

#include "shell/TabsView.h"

CTabsView* CTabBODY::GetOwnerView() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* v = dynamic_cast<CTabsView*>(w))
            return v;
    return nullptr;
}

CGeneralDialog* CTabBODY::GetPage(int n) const
{
    CTabsView* v = GetOwnerView();
    return v ? v->GetPage(n) : nullptr;
}
