/*
 * Builds the output pane's form from a fixed table: two labelled progress bars stacked on the left
 * and a list to their right, registered under the view's IDD. InitialUpdate makes the controls
 * once and resets the pane, and SetLayout chooses which controls show and where the list stands.
 */
#include "shell/OutputView.h"

#include <QListWidget>

static const ui::FormDef kOutputForm = {"", 600, 42, {
    {1000, ui::Label, "", 1, 1, 160, 8},
    {4000, ui::Progress, "", 1, 9, 160, 12},
    {1001, ui::Label, "", 1, 21, 160, 8},
    {4001, ui::Progress, "", 1, 29, 160, 12},
    {1900, ui::List, "", 160, 1, 438, 40},
}};
static const ui::FormRegistration kRegOutput(COutputView::IDD, kOutputForm);

void COutputView::InitialUpdate(QWidget* parent)
{
    // Create runs only on the first call, so a later InitialUpdate keeps the controls and only
    // resets the layout and the list.
    if (!IsCreated())
        Create(parent, true);
    setMinimumSize(0, 0);
    SetLayout(-1);
    if (auto* list = Item<QListWidget>(1900)) {
        list->clear();
        list->addItem(QString::fromUtf8("Talvor桥梁下部CAE系统准备就绪"));
    }
}

void COutputView::SetLayout(int mode)
{
    m_mode = mode;
    QWidget* list = GetDlgItem(1900);
    if (!list)
        return;
    const bool bars = mode == 1;
    for (int id : {1000, 1001, 4000, 4001})
        ShowControl(id, bars);
    if (mode == 0) {
        list->setGeometry(rect());
        list->show();
    } else if (mode == 1) {
        // Mode 1 leaves the first 244 pixels to the bars and texts; a pane 200 wide gives max(0,
        // -44) = 0, never a negative width.
        list->setGeometry(244, 0, std::max(0, width() - 244), height());
        list->show();
    } else {
        list->hide();
    }
}

void COutputView::resizeEvent(QResizeEvent* e)
{
    ui::CForm::resizeEvent(e);
    if (QWidget* list = GetDlgItem(1900))
        list->setGeometry(0, 0, width(), height());
}
