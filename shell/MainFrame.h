#pragma once
// The program's one window: menu, tool bar and status bar with the program's commands, the splash
// at start-up, the navigation tree and the work view side by side above the closed output pane,
// the node table of structure types, the switching of the work view, the title, and the closing.
#include <QMainWindow>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/ProgramOptions.h"

class QToolBar;
class QKeyEvent;

class QAction;
class QMenu;
class QScrollArea;
class CLeftView;
class COutputView;
class CSplitterWndEx;
class CDlgWelcome;
class CGeneralView;
namespace ui {
class CForm;
}

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    struct TNameIDTree {
        std::string name;
        int id = 0;
        int command = 0;
        int enabled = 1;
        int group = 0;  // -1 blank, 0 whole bridge, 2 single supports, 3 tools
        int shown = 1;
    };

    CMainFrame();
    ~CMainFrame() override;

    // Builds the window (client area, bars, splash, code lists, options, service); false when a
    // part cannot be made. The splash closes 714 ms later without blocking the event loop.
    bool Create();
    static std::string GetBaseTitle() { return "Ostrelv3.0(Korvi)"; }
    void UpdateTitle(const std::string& path, const std::string& typeName);

    ui::CForm* GetWorkForm() const { return m_pWork; }
    CGeneralView* GetWorkView() const;
    CLeftView* GetTree() const { return m_pTree; }
    // The parent of the work view: the pane beside the tree, which scrolls a view larger than it.
    QWidget* WorkPane() const;
    COutputView* GetOutputView() const { return m_pOutput; }

    void OnFileCommand(int id);
    void OnStructureCommand(int id);
    void SelectStructure(const TNameIDTree& node);
    // Replaces the work view by the node's view; false when nothing was switched.
    bool OnSwitchStructure(int nodeId);
    void SetCurrentNode(const TNameIDTree& node);
    const TNameIDTree* FindNode(int nodeId) const;
    const TNameIDTree* FindNodeByName(const std::string& name) const;
    // Reads "option.ini"; a damaged one (kept under a name of its own and replaced by the defaults)
    // is told, naming both; one that cannot be read is told, naming it and why, and is never written
    // over (SaveOptions leaves it).
    void LoadOptions();
    // Tells, naming it, a configuration folder in which nothing can be written.
    void TellUnwritableConfigFolder();
    // Writes the options file; where it cannot be written and the options differ from what the file
    // holds, the user is told once, with the file's name, that the changes are not kept.
    void SaveOptions();
    // WM_CALC_START / WM_CALC_DONE from a view: nothing to do.
    void OnCalcMessage(int) {}
    // How a fit treats the window: it fits the view, or it keeps the size and place the user gave
    // it (the view takes what the tree leaves, its pages scrolling).
    enum class EWindowFit { ToView, AsTheUserSetIt };
    // Sizes the window so that the work view shows its whole form: an input view first grows to its
    // largest page within the room the screen leaves it, then the window fits the view.
    void FitToWorkView(EWindowFit fit = EWindowFit::ToView);
    // A page shown by its tab needs more room than the window was fitted to: the window fits the view
    // again while it has the size the last fit gave it; a size the user has given it since stands
    // (the page scrolls).
    void FitToShownPage();
    // Whether the user gave the window a size since the last fit (maximised is the user's too).
    bool UserSizedWindow() const;
    // The screen room the window fits within (default: the primary screen's available area).
    void SetScreenRoom(const QSize& room) { m_screenRoom = room; }
    // The screen area the window keeps within: the room set, from the screen's top left, or the
    // primary screen's available area.
    QRect ScreenArea() const;
    bool IsReady() const { return m_bReady; }
    // Closes the splash (the start-up timer does) and shows the start's messages, over the main
    // window.
    void CloseSplash();
    // A message of the start (what an earlier run left, the private folder, the options, the
    // configuration folder): kept until the splash has gone and shown then, in the order told; at
    // once once the start is over. Never over the splash.
    void TellAtStart(const std::string& text, unsigned flags);
    // Opens a data file given on the command line in the view of its type (the splash closed first,
    // and the start's messages told).
    bool OpenDataFileFromCommandLine(const std::string& path);
    // The close handling (prompt, options, service); true when the window may close.
    bool OnClose();

    // Moves the focus to the other pane (tree or work view).
    void NextPane();
    QAction* Action(int id) const;
    QMenu* HelpMenu() const { return m_helpMenu; }
    CDlgWelcome* Splash() const { return m_pSplash; }

    // The modal table dialogs of the Tools menu (installed at start-up).
    static void SetMaterialDialogs(std::function<void(bool deleteAllowed)> concrete, std::function<void()> steel);

    std::vector<TNameIDTree> m_nodes;
    TNameIDTree m_current;
    std::string m_strBaseTitle;
    std::string m_strProgramDir;
    std::string m_strHelpFile;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* e) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    bool CreateClient();
    QAction* AddCommand(QMenu* menu, int id, const char* text, const char* prompt, const char* keys = nullptr);
    void PutWorkView(ui::CForm* view, int nodeId);
    void OnConcreteMaterials();
    void OnSteelMaterials();
    void OnOptions();
    void OnAbout();
    // Moves a window of the client size given, with its frame (title bar and borders), into the
    // screen area where it stands out of it. Before the window manager has framed the shown window a
    // usual frame is allowed for, and the window is placed again once its own is known.
    void KeepWithinScreen(const QSize& client);
    // Whether the key is the key of an enabled menu command.
    bool IsMenuKey(const QKeyEvent& key) const;

    bool m_bReady = false;
    bool m_bStartTold = false;  // the splash has gone and the start's messages were shown
    std::vector<std::pair<std::string, unsigned>> m_startMessages;  // TellAtStart's, until then
    bool m_bFitted = false;  // the window has had its first size
    bool m_bPlaceWhenFramed = false;  // placed before the window manager framed it
    QSize m_fittedSize;      // the size the last fit asked for
    TProgramOptions m_savedOptions;  // the options as the options file holds them
    bool m_bKeepOptionsFile = false;  // the options file could not be read: it is never written
    int m_treeWidth = 180;
    CSplitterWndEx* m_inner = nullptr;
    CSplitterWndEx* m_outer = nullptr;
    CLeftView* m_pTree = nullptr;
    COutputView* m_pOutput = nullptr;
    QScrollArea* m_workHost = nullptr;  // the work view's pane
    ui::CForm* m_pWork = nullptr;
    CDlgWelcome* m_pSplash = nullptr;
    int m_splashTimer = 0;
    QMenu* m_helpMenu = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QSize m_screenRoom;
    std::map<int, QAction*> m_actions;
};

// The main window (nullptr before it is made).
CMainFrame* GetMainFrame();
