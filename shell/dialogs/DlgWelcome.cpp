/*
 * Shows the start-up splash: OnInitDialog turns the form into a frameless white splash window with
 * the splash bitmap in picture 1800, and SetStatusText writes label 1000.
 */
#include "shell/dialogs/DlgWelcome.h"

#include <QApplication>

#include "platform/ui/PictureBox.h"

static const ui::FormDef kWelcomeForm = {"", 276, 197, {
    {1800, ui::Picture, "", 0, 0, 276, 187},
    {1000, ui::Label, "", 0, 187, 276, 10, ui::Center},
}};
static const ui::FormRegistration kRegWelcome(CDlgWelcome::IDD, kWelcomeForm);

CDlgWelcome::CDlgWelcome(QWidget* parent) : ui::CForm(IDD, parent) {}

void CDlgWelcome::OnInitDialog()
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_picture.Attach(Item<ui::CPictureBox>(1800));
    m_picture.SetBitmapId(IDB_SPLASH);
}

void CDlgWelcome::SetStatusText(const std::string& text)
{
    SetDlgItemText(1000, text);
    // repaint paints at once, so the text shows even while the caller keeps the event loop busy.
    repaint();
}
