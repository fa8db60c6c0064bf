#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/ui/Form.h"

namespace ui {

// The window a box stands over: the dialog the user is answering (a modal one, which stands over the
// main window itself), else the main window, whichever window is active. Never a window that comes
// and goes on its own: the calculation's progress window (active while a worker runs, and standing
// wherever the window manager put it), or the splash, which its own timer destroys and would take a
// box parented to it along (while the box still runs). Before the main window is shown, the active
// window other than a splash, or none.
static QWidget* BoxParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QMainWindow") && top->isVisible())
            return top;
    QWidget* w = QApplication::activeWindow();
    return w && w->windowType() != Qt::SplashScreen ? w : nullptr;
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
    void showEvent(QShowEvent* e) override
    {
        QMessageBox::showEvent(e);  // sizes the box to its text
        PlaceOverParent();
        m_bPlaced = true;
        FitIntoScreen();
    }
    bool event(QEvent* e) override
    {
        const bool done = QMessageBox::event(e);
        // The window manager's decoration, unknown when the box was first fitted, is known once it
        // framed the box: a box that then reaches past the screen, standing where it was placed, is
        // fitted again, once. Where the box stands meanwhile is never the measure: while the window
        // manager frames it, the system may report it for a moment at its frame's corner or beyond
        // the screen, and a move from there put it in the screen's corner. Nor before the box was
        // placed: sized to its text while it is being shown, it still stands where no window stands.
        // Once framed, where it stands is the window manager's and the user's business.
        if ((e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::WindowActivate) &&
            m_bPlaced && !m_bFramed && isVisible() && !m_bFitting && frameGeometry().size() != size()) {
            m_bFramed = true;
            if (!FitsTheScreen())
                FitIntoScreen();
        }
        return done;
    }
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
    // Centres the box over the window it answers, by where that window stands. Qt centres it within
    // the screen the window is said to be on, which, for a moment after the window was moved from
    // one screen to another, is still the other: the box then stood at that screen's edge or corner.
    void PlaceOverParent()
    {
        QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
        if (!over || !over->isVisible()) {
            m_placedAt = pos();
            return;
        }
        // Framed as its window is, where its own frame is not known yet.
        QSize frame = frameGeometry().size() - size();
        if (frame.isNull())
            frame = over->frameGeometry().size() - over->size();
        const QPoint centre = over->frameGeometry().center();
        m_placedAt = centre - QPoint((width() + frame.width()) / 2, (height() + frame.height()) / 2);
        if (QScreen* s = QGuiApplication::screenAt(centre); s && windowHandle())
            windowHandle()->setScreen(s);
        if (m_placedAt != pos())
            move(m_placedAt);
    }

    // The free area of the screen the box was placed on: the screen that holds the middle of the place
    // it was given (over its parent), else its parent's, else the primary one. Never merely the screen
    // Qt made the box's window on, which on two screens may be another than the one it stands on.
    QRect Room() const
    {
        QScreen* s = QGuiApplication::screenAt(QRect(m_placedAt, size()).center());
        if (!s && parentWidget())
            s = parentWidget()->screen();
        if (!s)
            s = QApplication::primaryScreen();
        return s ? s->availableGeometry() : QRect();
    }
    // The window manager's decoration round the box: as it framed it, and at least room for a title
    // bar and borders, which a window manager adds only once the box is shown (before that the frame
    // is unknown), so that the box fits before it is framed.
    QSize Decoration() const
    {
        const QSize known = frameGeometry().size() - size();
        const int title = std::max(style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this), fontMetrics().height() + 8);
        return known.expandedTo(QSize(8, title + 8));
    }
    bool FitsTheScreen() const
    {
        const QRect room = Room();
        return room.isEmpty() || room.contains(QRect(m_placedAt, size() + Decoration()));
    }

    // No box is wider or taller than the screen's free area with its decoration: a text too tall for
    // it scrolls within the box (the buttons stay in view), and the box stands wholly on the screen.
    void FitIntoScreen()
    {
        const QRect room = Room();
        if (room.isEmpty())
            return;
        m_bFitting = true;
        const QSize frame = Decoration();
        const int maxWidth = room.width() - std::max(frame.width(), 0);
        const int maxHeight = room.height() - std::max(frame.height(), 0);
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (height() > maxHeight && label && layout() && !m_pScroll) {
            const int others = height() - label->height();  // icon row, buttons, margins
            const int labelWidth = label->width();
            auto* scroll = new QScrollArea(this);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setWidgetResizable(true);
            delete layout()->replaceWidget(label, scroll);
            scroll->setWidget(label);
            const int bar = scroll->verticalScrollBar()->sizeHint().width();
            const int width = std::min(labelWidth + bar, maxWidth - (this->width() - labelWidth));
            m_nOthers = others;
            scroll->setMinimumSize(std::max(width, 1), 1);
            m_pScroll = scroll;
            setFixedWidth(std::min(this->width() + bar, maxWidth));
        }
        if (m_pScroll) {
            // The text's part of the height is what the screen leaves the buttons and the icon row.
            const int textHeight = std::max(maxHeight - m_nOthers, 1);
            m_pScroll->setMinimumHeight(textHeight);
            m_pScroll->setMaximumHeight(textHeight);
            setFixedHeight(maxHeight);
        }
        if (width() > maxWidth)
            setFixedWidth(maxWidth);
        if (height() > maxHeight)
            setFixedHeight(maxHeight);
        // Wholly on the screen, moved from where it was placed (centred over its parent) as little as
        // that takes.
        const QSize whole = size() + frame;
        QPoint at = m_placedAt;
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - whole.width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - whole.height())));
        if (at != m_placedAt) {
            m_placedAt = at;
            move(at);
        }
        m_bFitting = false;
    }

    bool m_bAnswerOnly = false;
    bool m_bPlaced = false;  // centred over its parent as it was shown
    bool m_bFramed = false;  // the window manager's frame is known (and was allowed for)
    QPoint m_placedAt;       // where the box was placed: the top left of its frame
    bool m_bFitting = false;
    QScrollArea* m_pScroll = nullptr;
    int m_nOthers = 0;  // the height of the box beside its text (icon row, buttons, margins)
};

// The text with a break opportunity (a zero-width space) after each folder separator, so that a long
// path wraps at its folders rather than widening the box, and within a long run of Latin letters
// and digits (a folder's or file's name that has no space), which would otherwise run past the box.
QString WithPathBreaks(QString text)
{
    static const QChar kBreak(0x200B);
    constexpr int kLongestRun = 32;
    QString out;
    out.reserve(text.size() + text.size() / 8);
    int run = 0;  // characters since the last place the line may break
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        out += c;
        const bool more = i + 1 < text.size() && !text[i + 1].isSpace();
        if ((c == QLatin1Char('/') || c == QLatin1Char('\\')) && more && text[i + 1] != QLatin1Char('/')) {
            out += kBreak;
            run = 0;
        } else if (c.isSpace() || c.unicode() >= 0x2E80) {
            run = 0;  // a line may break at a space and between Chinese characters
        } else if (++run >= kLongestRun && more) {
            out += kBreak;
            run = 0;
        }
    }
    return out;
}

}  // namespace

static int ShowBox(const std::string& text, const std::string& caption, unsigned flags)
{
    CAnswerOnlyBox box(BoxParent());
    box.setFont(FormFont());
    QString t = QString::fromStdString(text);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setTextFormat(Qt::PlainText);
    box.setText(WithPathBreaks(t));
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
    // A question whose 是 cannot be undone (MB_DEFBUTTON2) answers Enter, Esc and closing with 否;
    // any other 是/否 question only its buttons. A box with 取消 answers Esc and closing with 取消,
    // one with the single 确定 with 确定.
    const bool secondIsDefault = (flags & MB_DEFBUTTON2) && buttons.size() > 1;
    box.setDefaultButton(buttons[secondIsDefault ? 1 : 0].b);
    if ((flags & 0xF) == MB_YESNO) {
        if (secondIsDefault)
            box.setEscapeButton(buttons[1].b);
        else
            box.SetAnswerOnly();
    }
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
