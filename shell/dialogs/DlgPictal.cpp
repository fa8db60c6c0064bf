/*
 * Shows a drawing preview that a CGeneralView paints into a CPictal control hosted as control 998.
 * Choosing a view in combo 1200 or toggling check 1300 calls Redraw. Redraw clears the control,
 * lets the view draw, then copies the control's scale and origin back into the edit fields and
 * updates which fields are enabled. The fit and centre checks and the edits are hidden, and
 * OnRefresh pushes their values into the control. Resizing keeps the control filling the window
 * below the strip.
 */
#include "shell/dialogs/DlgPictal.h"

#include <QComboBox>
#include <QPointer>
#include <QResizeEvent>

#include "shell/GeneralDialog.h"
#include "shell/GeneralView.h"

namespace {

constexpr int kMinWidth = 666, kMinHeight = 500;
// The strip above the drawing that holds the view list and the dimension switch, in pixels.
constexpr int kStrip = 21;

// Exact layout in dialog units (1.5 pixels each way with the form font): 444 x 333 units are the
// 666 x 500 pixels of the window; the drawing control is placed by LayoutControl.
const ui::FormDef kPictalForm = {"", 444, 333, {
    {1302, ui::Check, "适合窗口", 240, 1, 50, 12, ui::Hidden},
    {1301, ui::Check, "居中", 292, 1, 36, 12, ui::Hidden},
    {1000, ui::Label, "比例", 0, 320, 20, 10, ui::Hidden},
    {1100, ui::Edit, "", 20, 320, 40, 12, ui::Hidden},
    {1001, ui::Label, "ox", 62, 320, 12, 10, ui::Hidden},
    {1101, ui::Edit, "", 74, 320, 40, 12, ui::Hidden},
    {1002, ui::Label, "oy", 116, 320, 12, 10, ui::Hidden},
    {1102, ui::Edit, "", 128, 320, 40, 12, ui::Hidden},
    {1003, ui::Label, "xo", 170, 320, 12, 10, ui::Hidden},
    {1103, ui::Edit, "", 182, 320, 40, 12, ui::Hidden},
    {1004, ui::Label, "yo", 224, 320, 12, 10, ui::Hidden},
    {1104, ui::Edit, "", 236, 320, 40, 12, ui::Hidden},
    {1200, ui::Combo, "", 0, 0, 120, 13},
    {1300, ui::Check, "隐藏标注", 126, 1, 60, 12},
    {1500, ui::Button, "刷新", 330, 0, 36, 13, ui::Hidden},
    {998, ui::Custom, "Pictal", 0, 14, 443, 318},
}};
const ui::FormRegistration kPictalFormReg(CDlgPictal::IDD, kPictalForm);

}  // namespace

CDlgPictal::CDlgPictal(CGeneralView* view, QWidget* parent) : ui::CForm(IDD, parent ? parent : view), m_pView(view)
{
    // The size grip and maximize button let the user grow the window, and LayoutControl follows
    // the new size.
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
}

QWidget* CDlgPictal::CreateControl(const ui::CtlDef& def, QWidget* parent)
{
    // Only control 998 is built here; m_pControlWindow is kept so that LayoutControl can place it.
    if (def.id != 998) return nullptr;
    // The control's window dies with the dialog's controls; a dialog opened again gets a new one.
    ReleaseDeadControl(m_pictal);
    m_pControlWindow = HostDrawingControl(m_pictal, parent);
    return m_pControlWindow;
}

void CDlgPictal::DoDataExchange(ui::CDataExchange* pDX)
{
    ui::DDX_Text(pDX, 1100, m_dScale);
    ui::DDX_Text(pDX, 1101, m_dXbase);
    ui::DDX_Text(pDX, 1102, m_dYbase);
    ui::DDX_Text(pDX, 1103, m_dXoffset);
    ui::DDX_Text(pDX, 1104, m_dYoffset);
    ui::DDX_Check(pDX, 1300, m_nHideDims);
    ui::DDX_Check(pDX, 1301, m_nCenter);
    ui::DDX_Check(pDX, 1302, m_nFit);
}

void CDlgPictal::OnInitDialog()
{
    SetDlgItemText(1300, "隐藏标注");
    // The window starts at the minimum size, which is recorded as the size LayoutControl restores.
    resize(kMinWidth, kMinHeight);
    LayoutControl(0, kMinWidth, kMinHeight);
    m_nInitWidth = width();
    m_nInitHeight = height();
    if (auto* combo = Item<QComboBox>(1200)) {
        combo->clear();
        if (m_pView)
            for (const std::string& name : m_pView->m_viewNames) combo->addItem(QString::fromStdString(name));
        // The first view is selected when the view has any names.
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    }
    if (m_pView) SetCaption(m_pView->GetViewTypeName());
    m_pictal.SetAutoFit(true);
    m_pictal.SetMouseEnabled(true);
    // Fit and centre start checked, so OnFitWindow disables the centre box and all five edits.
    CheckDlgButton(1302, 1);
    CheckDlgButton(1301, 1);
    OnFitWindow();
    Redraw(true, 0);
}

int CDlgPictal::SelectedView() const
{
    auto* combo = Item<QComboBox>(1200);
    // No combo, or no selection, counts as view 0.
    const int sel = combo ? combo->currentIndex() : 0;
    return sel < 0 ? 0 : sel;
}

void CDlgPictal::Redraw(bool showDimensions, int view)
{
    ClearDrawing(&m_pictal);
    if (m_pView) m_pView->DrawPreview(&m_pictal, showDimensions ? 1 : 0, view);
    // The view parameters come back from the control after drawing, so the edits show what
    // auto-fit chose.
    m_pictal.GetView(m_dScale, m_dXbase, m_dYbase, m_dXoffset, m_dYoffset);
    m_nFit = m_pictal.GetAutoFit() ? 1 : 0;
    m_nCenter = m_pictal.GetAutoCenter() ? 1 : 0;
    m_nHideDims = IsDlgButtonChecked(1300);
    UpdateData(false);
    OnFitWindow();
    OnCenter();
}

void CDlgPictal::OnFitWindow()
{
    const bool fit = IsDlgButtonChecked(1302) != 0;
    if (fit) CheckDlgButton(1301, 1);
    EnableControl(1301, !fit);
    for (int id = 1100; id <= 1104; ++id) EnableControl(id, !fit);
}

void CDlgPictal::OnCenter()
{
    const bool centre = IsDlgButtonChecked(1301) != 0;
    for (int id = 1100; id <= 1104; ++id) EnableControl(id, !centre);
}

void CDlgPictal::OnRefresh()
{
    if (!UpdateData(true)) return;
    m_pictal.SetView(m_dScale, m_dXbase, m_dYbase, m_dXoffset, m_dYoffset);
    m_pictal.SetAutoFit(m_nFit != 0);
    // Fit implies centring, just as OnFitWindow forces the centre box on.
    m_pictal.SetAutoCenter(m_nFit != 0 || m_nCenter != 0);
    Redraw(IsDlgButtonChecked(1300) == 0, SelectedView());
}

void CDlgPictal::OnCheckClicked(int id)
{
    switch (id) {
    case 1300:
        // The caption names what the next click does.
        if (GetDlgItemText(1300) != "显示标注") {
            Redraw(false, SelectedView());
            SetDlgItemText(1300, "显示标注");
        } else {
            Redraw(true, SelectedView());
            SetDlgItemText(1300, "隐藏标注");
        }
        break;
    case 1301: OnCenter(); break;
    case 1302: OnFitWindow(); break;
    default: break;
    }
}

void CDlgPictal::OnButtonClicked(int id)
{
    if (id == 1500) OnRefresh();
}

void CDlgPictal::OnComboSelChange(int id)
{
    if (id == 1200) Redraw(IsDlgButtonChecked(1300) == 0, SelectedView());
}

void CDlgPictal::resizeEvent(QResizeEvent* event)
{
    ui::CForm::resizeEvent(event);
    LayoutControl(0, event->size().width(), event->size().height());
}

void CDlgPictal::LayoutControl(int /*type*/, int width, int height)
{
    // Example: at 800 x 600 the control gets 799 x 578 at y 21; at exactly 666 x 500 it gets 665 x
    // 478.
    if (width > kMinWidth || height > kMinHeight) {
        if (m_pControlWindow) m_pControlWindow->setGeometry(0, kStrip, width - 1, height - kStrip - 1);
        return;
    }
    if (width == kMinWidth && height == kMinHeight) {
        if (m_pControlWindow) m_pControlWindow->setGeometry(0, kStrip, width - 1, height - kStrip - 1);
        return;
    }
    // Smaller in both directions: back to the initial size.
    if (m_nInitWidth > 0 && m_nInitHeight > 0 && (this->width() != m_nInitWidth || this->height() != m_nInitHeight))
        resize(m_nInitWidth, m_nInitHeight);
    if (m_pControlWindow) m_pControlWindow->setGeometry(0, kStrip, kMinWidth - 1, kMinHeight - kStrip - 1);
}

void InstallPreviewDialog()
{
    SetPreviewDialogRunner([](CGeneralView& view) {
        // Each preview command builds a new modal dialog with the view as parent, so CreateControl
        // hosts a fresh control.
        CDlgPictal dlg(&view);
        dlg.DoModal(&view);
    });
}
