#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include "platform/ui/Form.h"

namespace ui {

// The window a box stands over: the active one, unless that is a splash, which goes away on its own
// timer and would take a box parented to it along (while the box still runs); then the main window.
static QWidget* BoxParent()
{
    QWidget* w = QApplication::activeWindow();
    if (!w || w->windowType() != Qt::SplashScreen)
        return w;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QMainWindow") && top->isVisible())
            return top;
    return nullptr;
}

namespace {

// A box whose only answers are its buttons, as a 是/否 question is on the platform whose boxes the
// program follows: it asks for no close button (a window manager may show one all the same), and
// neither Esc nor closing the window answers it (the box stays up). QMessageBox would otherwise take
// the only 否 button as its escape button and answer 否 to both.
class CAnswerOnlyBox : public QMessageBox {
public:
    explicit CAnswerOnlyBox(QWidget* parent) : QMessageBox(parent) {}
    void SetAnswerOnly()
    {
        m_bAnswerOnly = true;
        setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (m_bAnswerOnly && e->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        if (m_bAnswerOnly && !clickedButton()) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }

private:
    bool m_bAnswerOnly = false;
};

}  // namespace

static int ShowBox(const std::string& text, const std::string& caption, unsigned flags)
{
    CAnswerOnlyBox box(BoxParent());
    box.setFont(FormFont());
    QString t = QString::fromStdString(text);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(t);
    box.setWindowTitle(QString::fromStdString(caption));
    switch (flags & 0xF0) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct B { QPushButton* b; int id; };
    std::vector<B> buttons;
    auto add = [&](const char* label, QMessageBox::ButtonRole role, int id) {
        buttons.push_back({box.addButton(QString::fromUtf8(label), role), id});
    };
    switch (flags & 0xF) {
    case MB_OKCANCEL:
        add("确定", QMessageBox::AcceptRole, IDOK);
        add("取消", QMessageBox::RejectRole, IDCANCEL);
        break;
    case MB_YESNOCANCEL:
        add("是(&Y)", QMessageBox::YesRole, IDYES);
        add("否(&N)", QMessageBox::NoRole, IDNO);
        add("取消", QMessageBox::RejectRole, IDCANCEL);
        break;
    case MB_YESNO:
        add("是(&Y)", QMessageBox::YesRole, IDYES);
        add("否(&N)", QMessageBox::NoRole, IDNO);
        break;
    default:
        add("确定", QMessageBox::AcceptRole, IDOK);
        break;
    }
    box.setDefaultButton(buttons.front().b);
    // A box with 取消 answers Esc and closing with 取消, one with the single 确定 with 确定.
    if ((flags & 0xF) == MB_YESNO)
        box.SetAnswerOnly();
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (auto& b : buttons)
        if (b.b == clicked)
            return b.id;
    // Closed without a button (never a Yes/No question): Cancel where there is one, else OK.
    for (auto& b : buttons)
        if (b.id == IDCANCEL)
            return IDCANCEL;
    return buttons.back().id;
}

int CMessageBoxPrompt::Show(const std::string& text, const std::string& caption, unsigned flags)
{
    int result = IDOK;
    const std::string cap = caption.empty() ? std::string(PromptTitle(flags)) : caption;
    SendToUiThread([&] { result = ShowBox(text, cap, flags); });
    return result;
}

int CRecordingPrompt::Show(const std::string& text, const std::string& caption, unsigned flags)
{
    prompts.push_back({text, caption, flags});
    // (Not beyond a few prompts: a program that prompts in a loop ends the test, not hangs it.)
    if (showBriefly && prompts.size() <= 8 && QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        QPointer<QWidget> active = QApplication::activeWindow();
        QMessageBox box(active);
        box.setText(QString::fromStdString(text));
        QTimer::singleShot(30, &box, [&box] { box.done(0); });
        box.exec();
        if (active)
            active->activateWindow();  // as the window manager does when the box is closed
    }
    if (!answers.empty()) {
        int a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    if (defaultAnswer >= 0)
        return defaultAnswer;
    unsigned b = flags & 0xF;
    return (b == MB_YESNO || b == MB_YESNOCANCEL) ? IDNO : IDOK;
}

bool CRecordingPrompt::Contains(const std::string& text) const
{
    for (auto& p : prompts)
        if (p.text.find(text) != std::string::npos)
            return true;
    return false;
}

}  // namespace ui
