/*
 * Finds the holding tabbed view by walking up the page's parents, reaches sibling pages through
 * it, and defers the page's sketch until the page is shown.
 */
#include "shell/TabBODY.h"

#include <QPointer>
#include <QTimer>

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

void CTabBODY::showEvent(QShowEvent* e)
{
    CGeneralDialog::showEvent(e);
    // The guard skips the deferred draw when the page is destroyed before the event loop runs it.
    QPointer<CTabBODY> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible() && self->IsCreated())
            self->DrawPageSketch();
    });
}
