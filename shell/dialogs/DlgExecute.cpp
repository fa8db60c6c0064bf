/*
 * The progress dialog of a calculation has two bars (overall 4000, step 4001), a text above each,
 * and a hide button. It is created modeless and hidden. Workers drive it through setters that each
 * run on the user-interface thread and wait, and start and span are only stored for callers to
 * read back.
 */
#include "shell/dialogs/DlgExecute.h"

#include <QProgressBar>
#include <algorithm>

static const ui::FormDef kExecuteForm = {"Talvor's executing caculation", 200, 100, {
    {1000, ui::Label, "", 7, 7, 186, 8},
    {4000, ui::Progress, "", 7, 19, 186, 16},
    {1001, ui::Label, "", 7, 39, 186, 8},
    {4001, ui::Progress, "", 7, 52, 186, 16},
    {1500, ui::Button, "隐藏", 143, 79, 50, 14},
}};
static const ui::FormRegistration kRegExecute(CDlgExecute::IDD, kExecuteForm);

CDlgExecute::CDlgExecute(QWidget* parent) : ui::CForm(IDD, parent) {}

void CDlgExecute::CreateModeless()
{
    // A second creation is skipped, so callers may call this before every calculation.
    if (IsCreated())
        return;
    Create(nullptr, false);
    // A caption bar without system menu or close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    hide();
}

void CDlgExecute::OnInitDialog()
{
    for (int id : {4000, 4001})
        if (auto* bar = Item<QProgressBar>(id)) {
            // The range is 0 to 99, and SetBar clamps any position beyond it.
            bar->setRange(0, 99);
            bar->setValue(0);
        }
    SetDlgItemText(1000, "");
    SetDlgItemText(1001, "");
}

void CDlgExecute::OnButtonClicked(int id)
{
    if (id == 1500)
        hide();  // the calculation goes on
}

// Every call may come from a worker: it runs on the user-interface thread and waits for it.

void CDlgExecute::SetCaption(const std::string& text)
{
    // Capturing the text by reference holds only because the call waits until the lambda has run
    // on the user-interface thread.
    ui::SendToUiThread([&] { ui::CForm::SetCaption(text); });
}

void CDlgExecute::SetStartSpan(double start, double span)
{
    ui::SendToUiThread([&] {
        m_dStart = start;
        m_dSpan = span;
    });
}

double CDlgExecute::GetStart() const
{
    double v = 0;
    // Reading on the user-interface thread keeps the value in step with the last SetStartSpan.
    ui::SendToUiThread([&] { v = m_dStart; });
    return v;
}

double CDlgExecute::GetSpan() const
{
    double v = 0;
    ui::SendToUiThread([&] { v = m_dSpan; });
    return v;
}

static void SetBar(ui::CForm* f, int id, int pos, bool offset)
{
    if (auto* bar = f->Item<QProgressBar>(id))
        bar->setValue(std::clamp(offset ? bar->value() + pos : pos, bar->minimum(), bar->maximum()));
}

void CDlgExecute::SetOverallPos(int pos)
{
    ui::SendToUiThread([&] { SetBar(this, 4000, pos, false); });
}

void CDlgExecute::OffsetOverallPos(int delta)
{
    ui::SendToUiThread([&] { SetBar(this, 4000, delta, true); });
}

void CDlgExecute::SetStepPos(int pos)
{
    ui::SendToUiThread([&] { SetBar(this, 4001, pos, false); });
}

void CDlgExecute::OffsetStepPos(int delta)
{
    ui::SendToUiThread([&] { SetBar(this, 4001, delta, true); });
}

void CDlgExecute::SetOverallText(const std::string& text)
{
    ui::SendToUiThread([&] { SetDlgItemText(1000, text); });
}

void CDlgExecute::SetStepText(const std::string& text)
{
    ui::SendToUiThread([&] { SetDlgItemText(1001, text); });
}

void CDlgExecute::Repaint()
{
    ui::SendToUiThread([&] { repaint(); });
}

int CDlgExecute::GetOverallPos() const
{
    auto* bar = Item<QProgressBar>(4000);
    return bar ? bar->value() : 0;
}

int CDlgExecute::GetStepPos() const
{
    auto* bar = Item<QProgressBar>(4001);
    return bar ? bar->value() : 0;
}
