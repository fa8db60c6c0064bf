#include "shell/MainFrame.h"

#include <algorithm>
#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMargins>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidgetItem>

#include "model/CalcServiceLink.h"
#include "model/FaultFile.h"
#include "model/ProgramOptions.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportFile.h"
#include "platform/ComponentRegistry.h"
#include "platform/Prompt.h"
#include "platform/ui/Command.h"
#include "shell/BlankView.h"
#include "shell/GeneralView.h"
#include "shell/LeftView.h"
#include "shell/Messages.h"
#include "shell/OutputView.h"
#include "shell/Pictures.h"
#include "shell/SplitterWndEx.h"
#include "shell/TalvorDoc.h"
#include "shell/Title.h"
#include "shell/ViewRegistry.h"
#include "shell/dialogs/DlgAbout.h"
#include "shell/dialogs/DlgOption.h"
#include "shell/dialogs/DlgWelcome.h"
#include "output/VxDebug.h"

static CMainFrame* g_pMainFrame = nullptr;

// Whether the window manager has framed the window (it frames a window only once it is shown).
static bool FrameKnown(const QWidget& w) { return w.frameGeometry().height() > w.geometry().height(); }

// The window manager's frame round a window's client area: as it framed it, or before it did, a
// usual title bar above and borders round the rest.
static QMargins FrameMargins(const QWidget& w)
{
    if (!FrameKnown(w))
        return QMargins(4, 30, 4, 4);
    const QRect frame = w.frameGeometry(), client = w.geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
        frame.bottom() - client.bottom());
}

// What a window's frame adds to its client size.
static QSize FrameExtra(const QWidget& w)
{
    const QMargins m = FrameMargins(w);
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

// Whether a position given to the window is its client area's: once the window is made, Qt takes a
// position as its frame's by the frame it knows, none while the window manager has not framed the
// window yet (between its show and the window manager's answer, when a file given on the command line
// is opened). Before the window is made the position is its frame's, which the window manager keeps.
static bool PlacedByClientArea(const QWidget& w) { return w.testAttribute(Qt::WA_WState_Created) && !FrameKnown(w); }

// Where the top left of the window's frame stands, and the window moved so that it stands there.
static QPoint FrameTopLeft(const QWidget& w)
{
    if (!PlacedByClientArea(w))
        return w.frameGeometry().topLeft();
    const QMargins m = FrameMargins(w);
    return w.geometry().topLeft() - QPoint(m.left(), m.top());
}

static void MoveFrameTo(QWidget& w, const QPoint& at)
{
    if (!PlacedByClientArea(w)) {
        w.move(at);
        return;
    }
    const QMargins m = FrameMargins(w);
    w.move(at + QPoint(m.left(), m.top()));
}
CMainFrame* GetMainFrame() { return g_pMainFrame; }

static std::function<void(bool)>& ConcreteDialog()
{
    static std::function<void(bool)> f;
    return f;
}

static std::function<void()>& SteelDialog()
{
    static std::function<void()> f;
    return f;
}

void CMainFrame::SetMaterialDialogs(std::function<void(bool)> concrete, std::function<void()> steel)
{
    ConcreteDialog() = std::move(concrete);
    SteelDialog() = std::move(steel);
}

CMainFrame::CMainFrame()
{
    g_pMainFrame = this;
    // A command that fails puts back the open data of the work view; its detail goes to the fault
    // file, the diagnostic log and the standard error stream.
    ui::SetCommandStateTaker([]() -> std::function<void()> {
        CGeneralView* view = ::GetWorkView();
        return view ? view->RecordOpenState() : std::function<void()>();
    });
    ui::SetCommandFailureLog([](const std::string& detail) {
        if (RecordFault(detail))  // (a fault file that cannot be written gets it there itself)
            std::fprintf(stderr, "Talvor-S: %s\n", detail.c_str());
    });
    m_strBaseTitle = GetBaseTitle();
    // The node table: name, id, command, enabled, group, shown in the tree.
    m_nodes = {
        {"开发接口", 101, 0, 1, -1, 1},
        {"全桥计算", 103, 32800, 1, 0, 1},
        {"肋式桥台", 201, 32801, 1, 2, 1},
        {"柱式桥台", 202, 32802, 1, 2, 1},
        {"墙式桥台", 203, 32803, 1, 2, 1},
        {"柱式桥墩", 206, 32805, 1, 2, 1},
        {"墙式桥墩", 207, 32806, 1, 2, 1},
        {"薄壁空心墩", 208, 32807, 1, 2, 1},
        {"桩长计算", 252, 32902, 1, 3, 1},
        {"桩基内力计算", 253, 32903, 1, 3, 1},
        {"承台计算", 254, 32904, 1, 3, 1},
        {"钢筋混凝土计算", 256, 32906, 1, 3, 1},
    };
    m_current = {"", 0, 0, 1, 0, 1};
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFont(ui::FormFont());
    resize(920, 700);
    // The menu's keys reach the frame from every field (see eventFilter).
    qApp->installEventFilter(this);
}

CMainFrame::~CMainFrame()
{
    ui::SetCommandStateTaker(nullptr);
    ui::SetCommandFailureLog(nullptr);
    // The tree, deleted with the other children after this frame's own members, stops following the
    // focus now: it looks up the frame's nodes.
    if (m_pTree)
        QObject::disconnect(qApp, nullptr, m_pTree, nullptr);
    SetWorkView(nullptr);
    delete m_pSplash;
    if (g_pMainFrame == this)
        g_pMainFrame = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Creation

QAction* CMainFrame::AddCommand(QMenu* menu, int id, const char* text, const char* prompt, const char* keys)
{
    auto* a = new QAction(QString::fromUtf8(text), this);
    QString p = QString::fromUtf8(prompt ? prompt : "");
    int nl = p.indexOf(QLatin1Char('\n'));
    a->setStatusTip(nl >= 0 ? p.left(nl) : p);
    if (nl >= 0)
        a->setToolTip(p.mid(nl + 1));
    if (keys)
        a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    a->setData(id);
    // The command's name in a failure message: the menu text without its key mark and dots.
    const std::string name = QString::fromUtf8(text)
                                 .remove(QRegularExpression(QStringLiteral("\\(&.\\)")))
                                 .remove(QLatin1Char('&'))
                                 .remove(QStringLiteral("..."))
                                 .toStdString();
    if (id >= 32800 && id <= 32999) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, id, name] { ui::RunCommand(name, [&] { OnStructureCommand(id); }); });
    } else {
        connect(a, &QAction::triggered, this, [this, id, name] { ui::RunCommand(name, [&] { OnFileCommand(id); }); });
    }
    if (menu)
        menu->addAction(a);
    m_actions[id] = a;
    return a;
}

QAction* CMainFrame::Action(int id) const
{
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

static std::string StructurePrompt(const char* name, bool tool)
{
    return std::string("切换到") + name + (tool ? "的界面\n" : "计算的界面\n") + name;
}

void CMainFrame::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setFont(font());
    QMenu* file = bar->addMenu(QString::fromUtf8("文件(&F)"));
    AddCommand(file, 32770, "新建(&N)", "建立新项目\n新建", "Ctrl+N");
    AddCommand(file, 32771, "打开(&O)...", "打开一个现有项目\n打开", "Ctrl+O");
    AddCommand(file, 32772, "保存(&S)", "保存当前项目\n保存", "Ctrl+S");
    AddCommand(file, 32773, "另存为(&A)...", "另存项目\n另存");
    AddCommand(file, 32775, "关闭(&C)", "关闭当前项目\n关闭");
    file->addSeparator();
    AddCommand(file, 32774, "打印(&P)...", "打印项目计算书\n打印");
    file->addSeparator();
    AddCommand(file, 32784, "退出(&X)", "退出Ostrel\n退出");

    QMenu* project = bar->addMenu(QString::fromUtf8("项目(&P)"));
    struct S { int id; const char* text; const char* name; const char* keys; };
    AddCommand(project, 32800, "全桥计算(B)", StructurePrompt("全桥计算", false).c_str(), "Ctrl+1");
    QMenu* single = project->addMenu(QString::fromUtf8("单个墩台计算"));
    const S supports[] = {
        {32801, "肋式桥台(&R)", "肋式桥台", "Ctrl+2"}, {32802, "柱式桥台(&P)", "柱式桥台", "Ctrl+3"},
        {32803, "墙式桥台(&W)", "墙式桥台", "Ctrl+4"}, {32804, "重力式桥台(&G)", "重力式桥台", "Ctrl+5"},
        {32805, "柱式桥墩(&L)", "柱式桥墩", "Ctrl+6"}, {32806, "墙式桥墩(&M)", "墙式桥墩", "Ctrl+7"},
        {32807, "薄壁空心墩(&H)", "薄壁空心墩", "Ctrl+8"}, {32808, "桩式挡土墙(W)", "桩式挡土墙", "Ctrl+9"},
    };
    for (const S& s : supports)
        AddCommand(single, s.id, s.text, StructurePrompt(s.name, false).c_str(), s.keys);
    QMenu* tools = project->addMenu(QString::fromUtf8("实用工具"));
    const S toolItems[] = {
        {32901, "荷载组合计算(&M)", "荷载组合计算", nullptr}, {32902, "桩长计算(&L)", "桩长计算", nullptr},
        {32903, "桩基内力计算(&P)", "桩基内力计算", nullptr}, {32904, "承台计算(&C)", "承台计算", nullptr},
        {32905, "扩大基础计算(&S)", "扩大基础计算", nullptr}, {32906, "钢筋混凝土计算(&R)", "钢筋混凝土计算", nullptr},
        {32907, "截面计算(&R)", "截面计算", nullptr}, {32908, "土压力计算(&E)", "土压力计算", nullptr},
    };
    for (const S& s : toolItems)
        AddCommand(tools, s.id, s.text, StructurePrompt(s.name, true).c_str(), s.keys);
    project->addSeparator();
    AddCommand(project, 32776, "项目信息(&P)", "查看当前项目的选项信息\n信息", "Ctrl+I");
    AddCommand(project, 32777, "图形预览(D)", "预览\n预览", "Ctrl+D");
    AddCommand(project, 32780, "数据复核(&K)", "生成当前项目的复核数据\n复核", "Ctrl+K");
    AddCommand(project, 32778, "执行计算(&E)", "执行当前项目的计算\n计算", "Ctrl+E");
    AddCommand(project, 32779, "查看结果(&R)", "查看当前项目的计算结果\n结果", "Ctrl+R");
    project->addSeparator();
    // No key: Ctrl+O is Open's.
    AddCommand(project, 32781, "选项(&O)...", "更改设置\n设置");

    QMenu* toolMenu = bar->addMenu(QString::fromUtf8("工具(&T)"));
    AddCommand(toolMenu, 32788, "混凝土材料管理", "管理混凝土材料\n混凝土", "Ctrl+Alt+C");
    AddCommand(toolMenu, 32789, "钢筋材料管理", "管理钢筋材料\n钢筋", "Ctrl+Alt+S");

    m_helpMenu = bar->addMenu(QString::fromUtf8("帮助(&H)"));
    AddCommand(m_helpMenu, 32785, "内容", "查看帮助内容\n内容");
    AddCommand(m_helpMenu, 32786, "搜索", "在帮主文档搜索\n搜索");
    AddCommand(m_helpMenu, 32787, "索引", "显示帮助文件的索引\n索引");
    m_helpMenu->addSeparator();
    AddCommand(m_helpMenu, 32783, "关于(&A)...", "关于本软件的信息\n关于");
    AddCommand(m_helpMenu, 32798, "测试(&T)", "");

    // F6 and Shift+F6: the next and the previous pane (tree, work view).
    for (bool back : {false, true}) {
        auto* a = new QAction(this);
        a->setShortcut(QKeySequence(back ? Qt::SHIFT | Qt::Key_F6 : Qt::Key_F6));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this] { NextPane(); });
        addAction(a);
    }
}

bool CMainFrame::IsMenuKey(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    for (const auto& [id, a] : m_actions)
        if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed)
            return true;
    return false;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A field of a page, a view or a dialog in this window asks to keep a key before the window's
    // shortcuts see it (a line edit takes Ctrl+E as the end of the line, Ctrl+K as deleting it). The
    // keys of the menu stay the menu's: the field is not asked.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && IsMenuKey(*static_cast<QKeyEvent*>(event))) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::NextPane()
{
    if (!m_pTree || !m_pWork)
        return;
    QWidget* f = QApplication::focusWidget();
    bool inTree = f && (f == m_pTree || m_pTree->isAncestorOf(f));
    if (inTree) {
        m_pWork->setFocus();
        if (QWidget* next = m_pWork->nextInFocusChain(); next && m_pWork->isAncestorOf(next))
            next->setFocus();
    } else {
        m_pTree->setFocus();
    }
}

void CMainFrame::BuildToolBar()
{
    QToolBar* tb = addToolBar(QString::fromUtf8("工具栏"));
    m_pToolBar = tb;
    tb->setObjectName(QStringLiteral("toolbar514"));
    tb->setIconSize(QSize(16, 15));
    tb->setMovable(true);
    for (int id : {32770, 32771, 32772, 32774, 0, 32776, 32777, 32778, 32779, 0, 32781, 32783}) {
        if (id == 0) {
            tb->addSeparator();
            continue;
        }
        QAction* a = Action(id);
        a->setIcon(ToolbarIcon(id));
        tb->addAction(a);
    }
}

void CMainFrame::BuildStatusBar()
{
    QStatusBar* sb = statusBar();
    sb->setFont(font());
    sb->showMessage(QString::fromUtf8("就绪"));
    for (const char* text : {"CAP", "NUM", "SCRL"}) {
        auto* l = new QLabel(QString::fromLatin1(text), sb);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(36);
        l->setAlignment(Qt::AlignCenter);
        l->setEnabled(false);
        sb->addPermanentWidget(l);
    }
}

bool CMainFrame::CreateClient()
{
    m_bReady = false;
    m_outer = new CSplitterWndEx(Qt::Vertical, this);
    m_inner = new CSplitterWndEx(Qt::Horizontal, m_outer);
    m_outer->addWidget(m_inner);
    m_pOutput = new COutputView(m_outer);
    m_outer->addWidget(m_pOutput);
    m_pTree = new CLeftView(this, m_inner);
    m_inner->addWidget(m_pTree);
    // The work view's pane scrolls a view that the window leaves less than its form needs (a window
    // the user made smaller than the view keeps its size).
    m_workHost = new QScrollArea(m_inner);
    m_workHost->setFrameShape(QFrame::NoFrame);
    m_workHost->setWidgetResizable(true);
    m_workHost->setFocusPolicy(Qt::NoFocus);
    m_inner->addWidget(m_workHost);
    auto* blank = new CBlankView(WorkPane());
    blank->Create(WorkPane(), true);
    m_workHost->setWidget(blank);
    m_pWork = blank;
    m_inner->setSizes({180, 720});
    m_outer->setSizes({600, 0});
    m_inner->setStretchFactor(0, 0);
    m_inner->setStretchFactor(1, 1);
    m_outer->setStretchFactor(0, 1);
    m_outer->setStretchFactor(1, 0);
    setCentralWidget(m_outer);
    m_pOutput->InitialUpdate(m_outer);
    m_pOutput->setMinimumHeight(0);
    m_inner->SetLockMode(1);
    m_outer->SetLockMode(1);
    m_inner->setCollapsible(0, false);
    // Dragging the bar beside the tree resizes the window so that the work view stays whole.
    connect(m_inner, &QSplitter::splitterMoved, this, [this](int pos) {
        if (!m_bReady)
            return;
        m_treeWidth = pos;
        FitToWorkView();
    });
    return true;
}

bool CMainFrame::Create()
{
    m_pSplash = new CDlgWelcome(nullptr);
    m_pSplash->Create(nullptr, false);
    if (QScreen* s = QApplication::primaryScreen())
        m_pSplash->move(s->availableGeometry().center() - m_pSplash->rect().center());
    m_pSplash->show();
    m_pSplash->SetStatusText("加载 主窗口 ...");

    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    if (!CreateClient())
        return false;
    m_pTree->OnInitialUpdate();
    m_treeWidth = std::max(m_treeWidth, m_pTree->minimumWidth());
    UpdateTitle("", "");

    QString dir = QCoreApplication::applicationDirPath();
    m_strProgramDir = dir.toStdString() + "/";
    m_strHelpFile = m_strProgramDir + "Talvor-S.chm";

    // The splash shows each stage; nothing here waits on the event loop.
    m_pSplash->SetStatusText("加载 规范库 ...");
    InitializeCodeContents();

    m_pSplash->SetStatusText("加载 配置信息 ...");
    LoadOptions();
    TellUnwritableConfigFolder();

    // Found whatever the configuration folder allows (for this run only where it cannot be written).
    RegisterShippedComponents(m_strProgramDir);
    g_CalcService.Connect();

    m_splashTimer = startTimer(714);

    // The help menu loses its test item.
    const auto actions = m_helpMenu->actions();
    for (int i = actions.size() - 1; i >= 0; --i)
        if (actions[i]->text() == QString::fromUtf8("测试(&T)")) {
            m_helpMenu->removeAction(actions[i]);
            m_actions.erase(32798);
            actions[i]->deleteLater();
        }
    FitToWorkView();
    if (QScreen* s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    KeepWithinScreen(size());
    return true;
}

bool CMainFrame::event(QEvent* e)
{
    const bool done = QMainWindow::event(e);
    // The frame the window manager gave the window, once it is known, counts where a usual one was
    // allowed for: the whole window, title bar and borders, stands on the screen area.
    if (m_bPlaceWhenFramed && isVisible() && FrameKnown(*this) &&
        (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::WindowActivate)) {
        m_bPlaceWhenFramed = false;
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            KeepWithinScreen(size());
    }
    return done;
}

void CMainFrame::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == m_splashTimer)
        CloseSplash();
    else
        QMainWindow::timerEvent(e);
}

void CMainFrame::CloseSplash()
{
    if (m_splashTimer) {
        killTimer(m_splashTimer);
        m_splashTimer = 0;
    }
    delete m_pSplash;
    m_pSplash = nullptr;
    FitToWorkView();
    m_bReady = true;
    if (m_bStartTold)
        return;
    m_bStartTold = true;
    const auto messages = std::move(m_startMessages);
    m_startMessages.clear();
    for (const auto& [text, flags] : messages)
        PromptMessage(text, flags);
}

void CMainFrame::TellAtStart(const std::string& text, unsigned flags)
{
    if (m_bStartTold)
        PromptMessage(text, flags);
    else
        m_startMessages.emplace_back(text, flags);
}

// ---------------------------------------------------------------------------------------------

void CMainFrame::UpdateTitle(const std::string& path, const std::string& typeName)
{
    setWindowTitle(QString::fromStdString(ComposeTitle(path, typeName, m_strBaseTitle)));
}

CGeneralView* CMainFrame::GetWorkView() const { return dynamic_cast<CGeneralView*>(m_pWork); }

QWidget* CMainFrame::WorkPane() const { return m_workHost->viewport(); }

void CMainFrame::FitToWorkView(EWindowFit fit)
{
    if (!m_inner || !m_pWork)
        return;
    CGeneralView* view = GetWorkView();
    const QSize screen = m_screenRoom.isValid() ? m_screenRoom
                         : QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry().size()
                                                         : QSize();
    if (view) {
        // The room the screen leaves the work view beside the tree, below the menu, tool bar and
        // title, above the status bar.
        if (screen.isValid()) {
            const int chromeW = m_treeWidth + m_inner->handleWidth() + 16;
            const int chromeH = (menuBar() ? menuBar()->sizeHint().height() : 0) +
                                (m_pToolBar ? m_pToolBar->sizeHint().height() : 0) +
                                (statusBar() ? statusBar()->sizeHint().height() : 0) + m_outer->handleWidth() + 40;
            view->FitToRoom(QSize(screen.width() - chromeW, screen.height() - chromeH));
        }
    }
    QSize form = view ? view->WorkSize() : m_pWork->FormSize();
    int treeW = m_treeWidth;
    int w = treeW + m_inner->handleWidth() + form.width();
    int h = form.height();
    m_inner->setSizes({treeW, form.width()});
    m_outer->setSizes({h, 0});
    if (fit == EWindowFit::AsTheUserSetIt || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;  // a maximised window, or one the user sized, keeps its size; the view takes what the tree leaves
    // The window's size with the client area at the form's size: the window opens so, and grows to
    // it for a larger form; it is never made smaller than the user made it, so that it does not jump
    // between views. The user may then resize and maximise it; the view takes what it is given.
    m_outer->setFixedSize(w, h + m_outer->handleWidth());
    if (QLayout* l = layout())
        l->activate();
    QSize fitted = sizeHint();
    m_outer->setMinimumSize(0, 0);
    m_outer->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // What the user gave it counts within the screen.
    if (m_bFitted)
        fitted = fitted.expandedTo(screen.isValid() ? size().boundedTo(screen) : size());
    m_bFitted = true;
    // The whole window, its frame with it, fits the screen area.
    const QRect area = ScreenArea();
    if (area.isValid())
        fitted = fitted.boundedTo(area.size() - FrameExtra(*this));
    resize(fitted);
    m_fittedSize = fitted;
    // The splitters give what the window has beyond the form to the view (their stretch factors).
    m_inner->setSizes({treeW, form.width()});
    m_outer->setSizes({h, 0});
    KeepWithinScreen(fitted);
}

bool CMainFrame::UserSizedWindow() const
{
    return (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) || (m_bFitted && size() != m_fittedSize);
}

void CMainFrame::FitToShownPage()
{
    const bool maximised = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (maximised || !UserSizedWindow())
        FitToWorkView();
}

QRect CMainFrame::ScreenArea() const
{
    if (m_screenRoom.isValid())
        return QRect(QPoint(0, 0), m_screenRoom);
    return QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect();
}

void CMainFrame::KeepWithinScreen(const QSize& client)
{
    const QRect area = ScreenArea();
    if (!area.isValid())
        return;
    // The size asked for, not the one the window has: a window manager resizes when it gets to it.
    const QSize outer = client + FrameExtra(*this);
    // Placed with a usual frame allowed for: the window is placed again with its own once it has it.
    m_bPlaceWhenFramed = PlacedByClientArea(*this);
    const QPoint at = FrameTopLeft(*this);
    const int x = std::max(area.left(), std::min(at.x(), area.right() + 1 - outer.width()));
    const int y = std::max(area.top(), std::min(at.y(), area.bottom() + 1 - outer.height()));
    if (x != at.x() || y != at.y())
        MoveFrameTo(*this, QPoint(x, y));
}

const CMainFrame::TNameIDTree* CMainFrame::FindNode(int nodeId) const
{
    for (const TNameIDTree& n : m_nodes)
        if (n.id == nodeId)
            return &n;
    return nullptr;
}

const CMainFrame::TNameIDTree* CMainFrame::FindNodeByName(const std::string& name) const
{
    for (const TNameIDTree& n : m_nodes)
        if (n.name == name)
            return &n;
    return nullptr;
}

void CMainFrame::OnFileCommand(int id)
{
    static const std::map<int, int> kViewCodes = {
        {32770, VC_NEW}, {32771, VC_OPEN}, {32772, VC_SAVE}, {32773, VC_SAVEAS}, {32776, VC_PROJECTINFO},
        {32777, VC_PREVIEW}, {32778, VC_CALCULATE}, {32779, VC_VIEWRESULT}, {32780, VC_DATACHECK},
        {32785, VC_HELP}, {32786, VC_HELP}, {32787, VC_HELP},
    };
    auto it = kViewCodes.find(id);
    if (it != kViewCodes.end()) {
        // The blank view ignores the commands; Calculate is not even sent to it.
        if (CGeneralView* v = GetWorkView())
            v->OnAppCommand(it->second);
        return;
    }
    switch (id) {
    case 32775: m_pTree->SwitchTo(101); break;
    case 32781: OnOptions(); break;
    case 32783: OnAbout(); break;
    case 32788: OnConcreteMaterials(); break;
    case 32789: OnSteelMaterials(); break;
    case 32784: close(); break;  // the same question as closing the window
    default: break;
    }
}

void CMainFrame::OnStructureCommand(int id)
{
    // The check mark follows the current node, not the click.
    if (QAction* a = Action(id))
        a->setChecked(m_current.command == id);
    for (const TNameIDTree& n : m_nodes)
        if (n.command == id) {
            SelectStructure(n);
            return;
        }
}

void CMainFrame::SelectStructure(const TNameIDTree& node)
{
    if (node.id != m_pTree->GetCurrentId())
        m_pTree->SwitchTo(node.id);
    else
        m_pTree->ShowCurrentNode();
}

void CMainFrame::PutWorkView(ui::CForm* view, int nodeId)
{
    ui::CForm* old = m_pWork;
    SetWorkView(nullptr);
    m_pWork = view;
    m_workHost->takeWidget();
    m_workHost->setWidget(view);
    if (old) {
        old->hide();
        old->setParent(nullptr);
        delete old;
    }
    SetWorkView(dynamic_cast<CGeneralView*>(view));
}

bool CMainFrame::OnSwitchStructure(int nodeId)
{
    if (nodeId < 1)
        return false;
    const TNameIDTree* node = FindNode(nodeId);
    if (!node || !node->enabled)
        return false;
    if (GetActiveDocument()->IsCalculating()) {
        PromptMessage(kCalculationRunningText, MB_OK | MB_ICONWARNING, "提醒");
        return false;
    }
    // Leaving an input view offers to save its data.
    if (CGeneralView* v = GetWorkView(); v && !v->CloseView())
        return false;
    const TNameIDTree target = *node;
    // A window the user sized keeps its size and place whatever view it shows.
    const EWindowFit fit = UserSizedWindow() ? EWindowFit::AsTheUserSetIt : EWindowFit::ToView;
    ui::CForm* view = nodeId == 101 ? nullptr : CreateRegisteredView(nodeId);
    if (auto* gv = dynamic_cast<CGeneralView*>(view)) {
        PutWorkView(gv, nodeId);
        gv->InitialUpdate(WorkPane());
        SetCurrentNode(target);
        FitToWorkView(fit);
    } else {
        delete view;
        auto* blank = new CBlankView(WorkPane());
        blank->Create(WorkPane(), true);
        PutWorkView(blank, nodeId);
        blank->InitialUpdate(WorkPane());
        FitToWorkView(fit);
        SetCurrentNode(target);
    }
    m_pWork->show();
    m_pWork->setFocus();
    return true;
}

void CMainFrame::SetCurrentNode(const TNameIDTree& node)
{
    if (m_current.command != 0)
        if (QAction* a = Action(m_current.command))
            a->setChecked(false);
    if (node.command != 0) {
        if (QAction* a = Action(node.command))
            a->setChecked(true);
        m_current = node;
    }
}

void CMainFrame::LoadOptions()
{
    const std::string path = OptionsFilePath();
    TOptionsFileTrouble trouble;
    m_bKeepOptionsFile = false;
    if (!LoadProgramOptions(g_Options, path, &trouble)) {
        // A file that is left in its place is never written over, also not at exit.
        m_bKeepOptionsFile = trouble.KeepInPlace();
        if (trouble.unreadable)
            TellAtStart("选项文件“" + path + "”无法读取：" + trouble.reason +
                              "。本次使用默认选项；该文件保持原样，不会被改写，本次对选项的修改将不会保存。",
                MB_OK | MB_ICONWARNING);
        else if (!trouble.keptAs.empty())
            TellAtStart("选项文件“" + path + "”已损坏，无法读取，已换成默认选项。" +
                              (trouble.copied ? "原文件的内容已复制保留在“" : "原文件已改名保留为“") + trouble.keptAs + "”。",
                MB_OK | MB_ICONWARNING);
        else
            TellAtStart("选项文件“" + path + "”已损坏，无法读取，本次使用默认选项；该文件保持原样，本次对选项的修改将不会保存。",
                MB_OK | MB_ICONWARNING);
    }
    m_savedOptions = g_Options;
}

void CMainFrame::TellUnwritableConfigFolder()
{
    std::string reason;
    if (!CheckConfigFolderWritable(reason))
        TellAtStart("配置文件夹“" + ConfigFolder() + "”无法写入：" + reason +
                          "。选项、混凝土等级和诊断日志将不会保存，程序的其他功能照常使用。",
            MB_OK | MB_ICONWARNING);
}

void CMainFrame::SaveOptions()
{
    if (m_bKeepOptionsFile)
        return;  // told at start: the file stays as it is
    TOptionsWriteFailure failure;
    if (SaveProgramOptions(g_Options, OptionsFilePath(), &failure)) {
        m_savedOptions = g_Options;
        return;
    }
    if (g_Options == m_savedOptions)
        return;  // nothing is lost
    if (failure.declined)  // the user's own answer: a notice
        PromptMessage(failure.message + "本次对选项的修改将不会保留。", MB_OK | MB_ICONINFORMATION, "提醒");
    else
        PromptMessage("选项没有保存：" + failure.message + "本次对选项的修改将不会保留。", MB_OK | MB_ICONWARNING);
    m_savedOptions = g_Options;  // told once
}

bool CMainFrame::OnClose()
{
    CTalvorDoc* doc = GetActiveDocument();
    if (doc->IsCalculating()) {
        PromptMessage(kCalculationRunningText, MB_OK | MB_ICONWARNING, "提醒");
        return false;
    }
    if (doc->IsModified()) {
        int a = PromptMessage("当前数据已修改，关闭程序前是否保存？", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (a == IDCANCEL)
            return false;
        if (a == IDYES) {
            OnFileCommand(32772);
            if (doc->IsModified())
                return false;
        } else {
            doc->SetModifiedFlag(false);
        }
    }
    theLog.SetMode(0, "");
    SaveOptions();
    g_CalcService.Disconnect();
    return true;
}

void CMainFrame::closeEvent(QCloseEvent* e)
{
    if (OnClose())
        e->accept();
    else
        e->ignore();
}

void CMainFrame::OnConcreteMaterials()
{
    if (!ConcreteDialog())
        return;
    ConcreteDialog()(GetWorkView() == nullptr);
    if (CGeneralView* v = GetWorkView())
        v->ReloadCodeLists();
}

void CMainFrame::OnSteelMaterials()
{
    if (SteelDialog())
        SteelDialog()();
}

void CMainFrame::OnOptions()
{
    CDlgOption dlg(this);
    dlg.DoModal(this);
}

void CMainFrame::OnAbout()
{
    CDlgAbout dlg(this);
    dlg.DoModal(this);
}

bool CMainFrame::OpenDataFileFromCommandLine(const std::string& path)
{
    // The file's messages stand over the main window, after the start's own.
    if (!m_bStartTold)
        CloseSplash();
    QFileInfo fi(QString::fromStdString(path));
    std::string ext = fi.suffix().toLower().toStdString();
    int nodeId = NodeForExtension(ext);
    const TNameIDTree* node = nodeId ? FindNode(nodeId) : nullptr;
    if (!node) {
        PromptMessage(NoDataFileText(path), MB_OK | MB_ICONERROR);
        return false;
    }
    SelectStructure(*node);
    CGeneralView* v = GetWorkView();
    if (!v)
        return false;
    v->OpenDataFile(fi.absoluteFilePath().toStdString());
    return true;
}
