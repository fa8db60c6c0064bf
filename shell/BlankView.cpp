#include "shell/BlankView.h"

#include "shell/MainFrame.h"
#include "shell/TalvorDoc.h"
#include "output/VxDebug.h"

static const ui::FormDef kBlankForm = {"", 480, 400, {}};
static const ui::FormRegistration kRegBlank(CBlankView::IDD, kBlankForm);

CBlankView::CBlankView(QWidget* parent) : ui::CForm(IDD, parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void CBlankView::InitialUpdate(QWidget* parent)
{
    if (!IsCreated())
        Create(parent, true);
    OnInitialUpdate();
}

void CBlankView::OnInitialUpdate()
{
    if (CMainFrame* f = GetMainFrame())
        f->UpdateTitle("", "");
    GetActiveDocument()->SetModifiedFlag(false);
    theLog.SetMode(0, "");
    // The frame fitted the window to this view as it switched to it (or kept the user's size).
}
