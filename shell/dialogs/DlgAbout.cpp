/*
 * Defines the about box's form. At initialisation it fills picture 1801 with the scaled tree-root
 * image and picture 995 with the transparent logo.
 */
#include "shell/dialogs/DlgAbout.h"

#include "platform/ui/PictureBox.h"

static const ui::FormDef kAboutForm = {"关于 Talvor-S", 240, 120, {
    {1801, ui::Picture, "", 10, 10, 21, 21},
    {995, ui::Picture, "", 10, 40, 21, 21},
    {1000, ui::Label, "Talvor-S 桥梁下部综合分析计算", 42, 12, 190, 10},
    {1001, ui::Label, "Ostrelv3.0(Korvi)  版本 3.0", 42, 28, 190, 10},
    {1002, ui::Label, "Brantel设计研究院有限公司", 42, 44, 190, 10},
    {1003, ui::Label, "适用于公路桥梁桥台、桥墩及其基础的设计计算", 42, 60, 190, 10},
    {1, ui::Button, "确定", 183, 99, 50, 14, ui::DefaultButton},
}};
// Pairs the form definition with the dialog's id.
static const ui::FormRegistration kRegAbout(CDlgAbout::IDD, kAboutForm);

void CDlgAbout::OnInitDialog()
{
    // The icon image is scaled to the control's size at initialisation, whatever the bitmap's own
    // size.
    if (auto* icon = Item<ui::CPictureBox>(1801))
        icon->SetImage(LoadBitmapResource(IDI_TREE_ROOT).scaled(icon->size()));
    // Binding first means SetBitmapId shows the logo in the box as soon as it loads.
    m_logo.Attach(Item<ui::CPictureBox>(995));
    m_logo.SetBitmapId(IDB_LOGO);
}
