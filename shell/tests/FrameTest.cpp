// The main frame: start-up, switching the work view by node and command, commands, closing.
#include <QSplitter>
#include <QTreeWidgetItemIterator>
#include <QAction>
#include <QElapsedTimer>
#include <QThread>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <map>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QSplitter>
#include <QTreeWidget>
#include <linux/fs.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "model/ProgramOptions.h"
#include "platform/ui/MessageBox.h"
#include "model/ProjectInfo.h"
#include "shell/BlankView.h"
#include "shell/LeftView.h"
#include "shell/MainFrame.h"
#include "shell/OutputView.h"
#include "shell/dialogs/DlgOption.h"
#include "shell/dialogs/DlgWelcome.h"
#include "shell/ViewRegistry.h"
#include "shell/tests/ShellFixture.h"

using namespace shelltest;


TEST_F(FrameTest, StartsWithTheBlankViewTreeAndClosedOutputPane)
{
    // A screen that holds the window at its forms' size (a smaller one gets a smaller window).
    m_frame->SetScreenRoom(QSize(1280, 800));
    m_frame->FitToWorkView();
    m_frame->show();
    QApplication::processEvents();
    EXPECT_EQ(Title(), "Ostrelv3.0(Korvi)");
    EXPECT_NE(dynamic_cast<CBlankView*>(m_frame->GetWorkForm()), nullptr);
    EXPECT_EQ(m_frame->Splash(), nullptr);
    EXPECT_TRUE(m_frame->IsReady());
    EXPECT_EQ(m_frame->GetOutputView()->height(), 0);
    EXPECT_EQ(m_frame->GetTree()->width(), 180);
    EXPECT_EQ(m_frame->GetWorkForm()->width(), 720);
    // The tree: root, three groups, six supports and four tools.
    QTreeWidgetItem* root = m_frame->GetTree()->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0).toStdString(), "桥梁下部综合分析计算");
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(0)->childCount(), 0);
    EXPECT_EQ(root->child(1)->childCount(), 6);
    EXPECT_EQ(root->child(2)->childCount(), 4);
    EXPECT_EQ(root->child(2)->child(3)->text(0).toStdString(), "钢筋混凝土计算");
    EXPECT_EQ(root->child(1)->child(0)->data(0, Qt::UserRole).toInt(), 21);
    // The help menu's test item is gone; the commands carry their prompts, tips and keys.
    EXPECT_EQ(m_frame->Action(32798), nullptr);
    for (QAction* a : m_frame->HelpMenu()->actions())
        EXPECT_NE(a->text().toStdString(), "测试(&T)");
    EXPECT_EQ(m_frame->Action(32805)->statusTip().toStdString(), "切换到柱式桥墩计算的界面");
    EXPECT_EQ(m_frame->Action(32902)->toolTip().toStdString(), "桩长计算");
    EXPECT_EQ(m_frame->Action(32778)->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
    EXPECT_EQ(m_frame->Action(32788)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+C")));
}

// However small the window is made, the tree keeps the width its labels need: the work view gives
// up the room (and scrolls).
TEST_F(FrameTest, TheTreeKeepsTheWidthOfItsLabelsWhenTheWindowShrinks)
{
    Select(201);
    m_frame->show();
    QApplication::processEvents();
    CLeftView* tree = m_frame->GetTree();
    // Each item's indentation, icon and text inside the tree's viewport.
    auto expectWholeLabels = [tree] {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const int right = tree->visualItemRect(*it).left() + tree->iconSize().width() +
                              tree->fontMetrics().horizontalAdvance((*it)->text(0));
            EXPECT_LE(right, tree->viewport()->width()) << (*it)->text(0).toStdString();
        }
    };
    for (const QSize size : {QSize(400, 500), QSize(200, 300)}) {
        SCOPED_TRACE(size.width());
        m_frame->resize(size);
        QApplication::processEvents();
        expectWholeLabels();
    }
    // Dragging the bar beside the tree stops at the labels too.
    m_frame->resize(900, 600);
    QApplication::processEvents();
    auto* splitter = qobject_cast<QSplitter*>(tree->parentWidget());
    ASSERT_NE(splitter, nullptr);
    splitter->setSizes({40, 860});
    QApplication::processEvents();
    expectWholeLabels();
}

TEST_F(FrameTest, SwitchesToEveryNodeAndBack)
{
    for (const CMainFrame::TNameIDTree& node : std::vector<CMainFrame::TNameIDTree>(m_frame->m_nodes)) {
        if (node.id == 101)
            continue;
        Select(node.id);
        EXPECT_EQ(m_frame->GetTree()->GetCurrentId(), node.id) << node.name;
        EXPECT_EQ(CheckedCommand(), node.command) << node.name;
        bool registered = HasRegisteredView(node.id);
        EXPECT_EQ(TestView() != nullptr, registered) << node.name;
        EXPECT_EQ(GetWorkView() != nullptr, registered);
        if (registered) {
            EXPECT_EQ(Title(), "测试桥台 - Ostrelv3.0(Korvi) - [*.tst]");
        }
        // The tree item of the node is selected.
        ASSERT_NE(m_frame->GetTree()->currentItem(), nullptr);
        EXPECT_EQ(m_frame->GetTree()->currentItem()->text(0).toStdString(), node.name);
    }
    // Back to the blank view with "关闭".
    m_frame->OnFileCommand(32775);
    EXPECT_NE(dynamic_cast<CBlankView*>(m_frame->GetWorkForm()), nullptr);
    EXPECT_EQ(Title(), "Ostrelv3.0(Korvi)");
    EXPECT_EQ(CheckedCommand(), 0);
    EXPECT_EQ(m_frame->GetTree()->GetCurrentId(), 101);
}

TEST_F(FrameTest, TreeActivationAndMenuCommandsSwitch)
{
    CLeftView* tree = m_frame->GetTree();
    // The root and a group without a node do nothing; "全桥计算" stands for its node.
    tree->setCurrentItem(tree->topLevelItem(0));
    tree->ActivateSelection();
    EXPECT_EQ(tree->GetCurrentId(), 0);
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    tree->ActivateSelection();
    EXPECT_EQ(tree->GetCurrentId(), 0);
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    tree->ActivateSelection();
    EXPECT_EQ(tree->GetCurrentId(), 103);
    // A menu command; the same structure again keeps the view and its data.
    m_frame->Action(32801)->trigger();
    CTestView* v = TestView();
    ASSERT_NE(v, nullptr);
    v->m_page.SetDlgItemText(1100, "7.25");
    m_frame->Action(32801)->trigger();
    EXPECT_EQ(TestView(), v);
    EXPECT_EQ(v->m_page.GetDlgItemText(1100), "7.25");
    EXPECT_EQ(CheckedCommand(), 32801);
    // Commands without a node do nothing.
    m_frame->Action(32804)->trigger();
    EXPECT_EQ(TestView(), v);
    EXPECT_EQ(CheckedCommand(), 32801);
}

TEST_F(FrameTest, CalculateIsNotSentToTheBlankView)
{
    m_frame->OnFileCommand(32778);
    EXPECT_TRUE(m_prompt.prompts.empty());
    Select(201);
    m_frame->OnFileCommand(32778);  // a new project: asks to save first
    ASSERT_EQ(m_prompt.prompts.size(), 1u);
    EXPECT_EQ(m_prompt.prompts[0].text, "计算前请先保存数据文件，是否保存？");
}

TEST_F(FrameTest, EditsOnAPageMarkTheProjectModified)
{
    Select(201);
    CTestView* v = TestView();
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    v->EnableControl(1595, false);
    v->m_page.SetDlgItemText(1101, "3");
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    EXPECT_TRUE(v->IsControlEnabled(1595));
}

TEST_F(FrameTest, ClosingAModifiedProjectAsksAndLosesNothing)
{
    Select(201);
    CTestView* v = TestView();
    v->m_page.SetDlgItemText(1100, "9");
    FileAnswers files;
    // Yes, then the save-as dialog is cancelled: the window stays open, nothing is written.
    m_prompt.answers = {IDYES};
    EXPECT_FALSE(m_frame->OnClose());
    ASSERT_EQ(m_prompt.prompts.size(), 1u);
    EXPECT_EQ(m_prompt.prompts[0].text, "当前数据已修改，关闭程序前是否保存？");
    EXPECT_EQ(m_prompt.prompts[0].flags, unsigned(MB_YESNOCANCEL | MB_ICONQUESTION));
    EXPECT_EQ(m_prompt.prompts[0].caption, "询问");
    EXPECT_TRUE(v->written.empty());
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    // Cancel: stays open.
    m_prompt.answers = {IDCANCEL};
    EXPECT_FALSE(m_frame->OnClose());
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    // Yes with a file chosen: written, then the window may close and the options are saved.
    std::string path = m_files.File("a.tst");
    files.answers = {path};
    m_prompt.answers = {IDYES};
    EXPECT_TRUE(m_frame->OnClose());
    EXPECT_EQ(v->written, std::vector<std::string>{path});
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    EXPECT_TRUE(std::filesystem::exists(OptionsFilePath()));
}

TEST_F(FrameTest, ExitAsksTheSameQuestionAsClosing)
{
    m_frame->show();
    Select(201);
    TestView()->m_page.SetDlgItemText(1100, "4");
    m_prompt.answers = {IDCANCEL};
    m_frame->OnFileCommand(32784);
    ASSERT_EQ(m_prompt.prompts.size(), 1u);
    EXPECT_EQ(m_prompt.prompts[0].text, "当前数据已修改，关闭程序前是否保存？");
    EXPECT_TRUE(m_frame->isVisible());
    EXPECT_FALSE(std::filesystem::exists(OptionsFilePath()));
    m_prompt.answers = {IDNO};
    m_frame->OnFileCommand(32784);
    EXPECT_FALSE(m_frame->isVisible());
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    EXPECT_TRUE(std::filesystem::exists(OptionsFilePath()));
}

TEST_F(FrameTest, SwitchingAwayOffersToSaveAndKeepsUnsavedData)
{
    Select(201);
    CTestView* v = TestView();
    v->m_page.SetDlgItemText(1100, "5");
    FileAnswers files;  // the save-as dialog is cancelled
    m_prompt.answers = {IDYES};
    Select(252);
    EXPECT_EQ(TestView(), v);  // the data were not saved: the view stays
    EXPECT_EQ(m_frame->GetTree()->GetCurrentId(), 201);
    EXPECT_EQ(m_prompt.prompts.back().text, "当前数据已修改，是否保存？");
    m_prompt.answers = {IDNO};
    Select(252);
    EXPECT_NE(TestView(), v);
    EXPECT_FALSE(GetActiveDocument()->IsModified());
}

TEST_F(FrameTest, OpensADataFileGivenOnTheCommandLine)
{
    std::string path = m_files.File("brücke 1.tst");
    {
        std::ofstream f(path);
        f << "3.5 4.25";
    }
    ASSERT_TRUE(m_frame->OpenDataFileFromCommandLine(path));
    CTestView* v = TestView();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->m_strPath, path);
    EXPECT_EQ(v->m_page.GetDlgItemText(1100), "3.5");
    EXPECT_EQ(v->m_page.GetDlgItemText(1101), "4.25");
    EXPECT_EQ(Title(), "测试桥台 - Ostrelv3.0(Korvi) - [" + path + "]");
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    // A file of no known type is refused with a message.
    EXPECT_FALSE(m_frame->OpenDataFileFromCommandLine(m_files.File("x.abc")));
    EXPECT_TRUE(m_prompt.Contains("x.abc"));
}

// A damaged options file is replaced by the defaults and kept beside them under the name the message
// gives, told once, in words of what was done: moved aside, or (reached through a symbolic link, which
// stays) its bytes copied aside.
TEST_F(FrameTest, CorruptOptionsFileIsReplacedByTheDefaultsKeptAndTheUserIsTold)
{
    const std::string path = OptionsFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string kept = path + ".damaged";
    for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(throughLink ? "through a link" : "a plain file");
        m_prompt.prompts.clear();
        std::filesystem::remove(path);
        if (throughLink) {
            testsupport::WriteFileBytes(path + ".real", {1, 2, 3});
            std::filesystem::create_symlink(path + ".real", path);
        } else {
            testsupport::WriteFileBytes(path, {1, 2, 3});
        }
        g_Options.options[0] = 0;
        m_frame->LoadOptions();
        EXPECT_EQ(g_Options, TProgramOptions());
        ASSERT_EQ(m_prompt.prompts.size(), 1u);
        EXPECT_EQ(m_prompt.prompts[0].text, "选项文件“" + path + "”已损坏，无法读取，已换成默认选项。" +
                                                (throughLink ? "原文件的内容已复制保留在“" : "原文件已改名保留为“") + kept + "”。");
        EXPECT_EQ(testsupport::ReadFileBytes(kept), (std::vector<uint8_t>{1, 2, 3}));
        EXPECT_EQ(std::filesystem::is_symlink(path), throughLink);
        TProgramOptions reread;
        reread.options[0] = 7;
        LoadProgramOptions(reread, path);
        EXPECT_EQ(reread, TProgramOptions());
        std::filesystem::remove(kept);
    }
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".real");
}

// An options file that cannot be read is told once at start, naming it and why, and is never written
// over, not even by options changed before the exit: mode 000 read by an ordinary user (in a child
// process, as root reads any file) and a named pipe in its place.
TEST_F(FrameTest, AnUnreadableOptionsFileIsToldOnceAndNeverWritten)
{
    const std::string path = OptionsFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const auto told = [&](const std::string& reason) {
        return "选项文件“" + path + "”无法读取：" + reason + "。本次使用默认选项；该文件保持原样，不会被改写，本次对选项的修改将不会保存。";
    };
    // The start, then options changed and the exit's save; what the user was told.
    const auto startAndLeave = [&] {
        m_prompt.prompts.clear();
        m_frame->LoadOptions();
        g_Options.options[0] = 0;
        g_Options.editorPath = "/usr/bin/true";
        m_frame->SaveOptions();
        std::vector<std::string> texts;
        for (const auto& p : m_prompt.prompts)
            texts.push_back(p.text);
        g_Options = TProgramOptions();
        return texts;
    };

    // Mode 000, every folder on the way open to others.
    TProgramOptions own;
    own.editorPath = "/usr/bin/gedit";
    ASSERT_TRUE(SaveProgramOptions(own, path));
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(path);
    for (std::filesystem::path p = std::filesystem::path(path).parent_path();
         p != std::filesystem::temp_directory_path() && p != p.root_path(); p = p.parent_path())
        chmod(p.c_str(), 0755);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    EXPECT_EQ(testsupport::RunAsOrdinaryUser([&] { return startAndLeave() == std::vector<std::string>{told("没有读取权限")} ? 0 : 1; }), 0);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0u);
    EXPECT_EQ(testsupport::ReadFileBytes(path), bytes);
    std::filesystem::remove(path);

    // A named pipe.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(startAndLeave(), std::vector<std::string>{told("它不是普通文件")});
    EXPECT_TRUE(std::filesystem::is_fifo(path));
    std::filesystem::remove(path);
}

// A configuration folder that cannot be written (a file stands where it would be): leaving the program
// with options changed tells once that "option.ini" was not written and where it belongs; leaving it
// with nothing changed says nothing.
TEST_F(FrameTest, OptionsThatCannotBeWrittenAtExitAreToldOnce)
{
    std::ofstream(m_files.File("文件")) << "x";
    testsupport::ScopedEnv config("XDG_CONFIG_HOME", m_files.File("文件"));
    const std::string folder = m_files.File("文件") + "/Talvor-S";
    ASSERT_EQ(ConfigFolder(), folder);
    m_frame->show();
    ASSERT_TRUE(m_frame->close());
    EXPECT_TRUE(m_prompt.prompts.empty());

    // The options changed in their dialog, then the window closed twice.
    m_frame->show();
    ModalAnswers modal([](ui::CForm& f) {
        f.CheckDlgButton(1300, 0);
        f.Notify(IDOK, ui::Clicked);
        return static_cast<CDlgOption&>(f).GetEndResult();
    });
    m_frame->OnFileCommand(32781);
    ASSERT_EQ(g_Options.options[0], 0);
    for (int i = 0; i < 2; ++i) {
        m_frame->show();
        ASSERT_TRUE(m_frame->close());
    }
    ASSERT_EQ(m_prompt.prompts.size(), 1u);
    EXPECT_EQ(m_prompt.prompts[0].text,
        "选项没有保存：无法建立配置文件夹“" + folder + "”：路径中有一部分不是文件夹。本次对选项的修改将不会保留。");
    EXPECT_EQ(m_prompt.prompts[0].flags, unsigned(MB_OK | MB_ICONWARNING));
    EXPECT_FALSE(std::filesystem::exists(folder));
    g_Options = TProgramOptions();
}

// Options whose file would be written over in place (it has a second name) without a place to keep
// its old bytes first: leaving the program asks, and 否 leaves the file as it was and is told as the
// user's own choice, a notice titled 提醒, never as a failure.
TEST_F(FrameTest, OptionsTheUserDeclinedToWriteAreToldAsANotice)
{
    const std::string path = OptionsFilePath();
    ASSERT_TRUE(SaveProgramOptions(g_Options, path));
    std::filesystem::create_hard_link(path, m_files.File("second name"));
    const std::vector<uint8_t> before = testsupport::ReadFileBytes(path);
    testsupport::NoPrivateFolder noFolder(m_files.File("plain"));
    g_Options.options[0] = 1 - g_Options.options[0];
    m_prompt.answers = {IDNO};
    m_frame->show();
    ASSERT_TRUE(m_frame->close());
    ASSERT_EQ(m_prompt.prompts.size(), 2u);
    EXPECT_NE(m_prompt.prompts[0].text.find("之前无法先保存它原有的内容"), std::string::npos) << m_prompt.prompts[0].text;
    EXPECT_EQ(m_prompt.prompts[1].text,
        "没有写入“" + path + "”，它保持原样：写入之前无法先保存它原有的内容。本次对选项的修改将不会保留。");
    EXPECT_EQ(m_prompt.prompts[1].flags, unsigned(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(m_prompt.prompts[1].caption, "提醒");
    EXPECT_EQ(testsupport::ReadFileBytes(path), before);
    g_Options = TProgramOptions();
}

// Leaving the program writes "option.ini" only when the options differ from what it holds: with
// nothing changed its bytes and times stay and nothing is asked, even where a write would have to be
// asked about (a file with a second name and no private folder for its old bytes); with an option
// changed it is written, once the user agrees.
TEST_F(FrameTest, OptionsAreWrittenAtExitOnlyWhenTheyChanged)
{
    const std::string path = OptionsFilePath();
    ASSERT_TRUE(SaveProgramOptions(g_Options, path));
    std::filesystem::create_hard_link(path, m_files.File("second name"));
    testsupport::NoPrivateFolder noFolder(m_files.File("plain"));
    const auto state = [&] {
        struct stat st {};
        EXPECT_EQ(stat(path.c_str(), &st), 0);
        return std::tuple(testsupport::ReadFileBytes(path), st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_ctim.tv_sec,
            st.st_ctim.tv_nsec);
    };
    const auto before = state();
    QThread::msleep(20);
    m_frame->show();
    ASSERT_TRUE(m_frame->close());
    EXPECT_TRUE(m_prompt.prompts.empty()) << (m_prompt.prompts.empty() ? "" : m_prompt.prompts[0].text);
    EXPECT_EQ(state(), before);

    g_Options.options[0] = 1 - g_Options.options[0];
    const TProgramOptions changed = g_Options;
    m_prompt.answers = {IDYES};
    m_frame->show();
    ASSERT_TRUE(m_frame->close());
    ASSERT_EQ(m_prompt.prompts.size(), 1u);
    EXPECT_NE(m_prompt.prompts[0].text.find("之前无法先保存它原有的内容"), std::string::npos) << m_prompt.prompts[0].text;
    TProgramOptions read;
    ASSERT_TRUE(LoadProgramOptions(read, path));
    EXPECT_TRUE(read == changed);
    g_Options = TProgramOptions();
}

// Options that cannot be written because the user protected their file (marked unchangeable) are told
// with that reason in words, as a data file's save tells it, and the file stays as it was.
TEST_F(FrameTest, OptionsThatCannotBeWrittenSayWhy)
{
    const std::string path = OptionsFilePath();
    ASSERT_TRUE(SaveProgramOptions(g_Options, path));
    const std::vector<uint8_t> before = testsupport::ReadFileBytes(path);
    if (!testsupport::SetFileFlags(path, FS_IMMUTABLE_FL))
        GTEST_SKIP() << "the file system here keeps no such flag";
    g_Options.options[0] = 1 - g_Options.options[0];
    m_frame->show();
    ASSERT_TRUE(m_frame->close());
    testsupport::SetFileFlags(path, 0);
    ASSERT_EQ(m_prompt.prompts.size(), 1u);
    EXPECT_EQ(m_prompt.prompts[0].text,
        "选项没有保存：无法写入“" + path + "”：它被设为不可更改。本次对选项的修改将不会保留。");
    EXPECT_EQ(m_prompt.prompts[0].flags, unsigned(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(testsupport::ReadFileBytes(path), before);
    g_Options = TProgramOptions();
}

TEST_F(FrameTest, SplashClosesAfterItsTimerWithoutBlocking)
{
    auto frame = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame->Create());
    ASSERT_NE(frame->Splash(), nullptr);
    EXPECT_FALSE(frame->IsReady());
    EXPECT_EQ(frame->Splash()->GetDlgItemText(1000), "加载 配置信息 ...");
    QElapsedTimer t;
    t.start();
    while (frame->Splash() && t.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    EXPECT_EQ(frame->Splash(), nullptr);
    EXPECT_TRUE(frame->IsReady());
    EXPECT_GE(t.elapsed(), 500);
}

// The start's messages (what the sweep of an earlier run's files tells, a damaged options file) and
// those of a file given on the command line stand over the main window once the splash has gone, in
// the order told, never over the splash: the splash's own timer shows them, and a file given on the
// command line closes the splash before it is opened.
TEST_F(FrameTest, TheStartsMessagesStandOverTheMainWindowOnceTheSplashHasGone)
{
    const std::string path = OptionsFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string swept = "上次运行在写入“/d/p.prp”时被中断，该文件已恢复为写入之前的内容。";
    for (const bool commandLine : {false, true}) {
        SCOPED_TRACE(commandLine ? "a file given on the command line" : "the splash's timer");
        testsupport::WriteFileBytes(path, {1, 2, 3});
        ui::CMessageBoxPrompt boxes;
        ui::CScopedPrompt real(&boxes);
        auto frame = std::make_unique<CMainFrame>();
        struct Shown {
            std::string text;
            bool splashGone, overTheMainWindow;
        };
        std::vector<Shown> shown;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            shown.push_back({box->text().remove(QChar(0x200B)).toStdString(), frame->Splash() == nullptr,
                box->parentWidget() == frame.get()});
            box->buttons().front()->click();
        });
        answerer.start(20);
        frame->TellAtStart(swept, MB_OK | MB_ICONWARNING);
        ASSERT_TRUE(frame->Create());
        frame->show();
        ASSERT_NE(frame->Splash(), nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(shown.empty());  // nothing while the splash stands
        if (commandLine) {
            EXPECT_FALSE(frame->OpenDataFileFromCommandLine(m_files.File("x.abc")));
        } else {
            QElapsedTimer t;
            t.start();
            while ((frame->Splash() || shown.size() < 2) && t.elapsed() < 5000)
                QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_EQ(shown.size(), commandLine ? 3u : 2u);
        EXPECT_EQ(shown[0].text, swept);
        EXPECT_EQ(shown[1].text.rfind("选项文件“" + path + "”已损坏", 0), 0u) << shown[1].text;
        if (commandLine) {
            EXPECT_EQ(shown[2].text, "无法打开文件" + m_files.File("x.abc") + "：不是本程序的数据文件类型。");
        }
        for (const Shown& s : shown) {
            EXPECT_TRUE(s.splashGone) << s.text;
            EXPECT_TRUE(s.overTheMainWindow) << s.text;
        }
        EXPECT_EQ(frame->Splash(), nullptr);
        EXPECT_TRUE(frame->isVisible());
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".damaged");
        g_Options = TProgramOptions();
    }
}

TEST_F(FrameTest, AChosenEditorThatIsMissingIsReported)
{
    Select(201);
    CTestView* v = TestView();
    TProgramOptions saved = g_Options;
    g_Options.editorPath = m_files.File("no-such-editor");
    v->GetProjectInfo().m_nOutputForm = 0;
    // A calculated project: its data file, then its book, are there to be shown.
    v->m_strPath = m_files.File("e.tst");
    v->m_strResultBase = m_files.File("e_结果");
    testsupport::WriteFileBytes(v->m_strPath, {'1'});
    testsupport::WriteFileBytes(v->GetResultFileName(0), {0xFF, 0xFE});
    v->OnAppCommand(VC_VIEWRESULT);
    g_Options = saved;
    ASSERT_EQ(m_prompt.prompts.size(), 1u);
    EXPECT_NE(m_prompt.prompts[0].text.find("no-such-editor"), std::string::npos);
}

TEST_F(FrameTest, F6MovesBetweenTreeAndWorkView)
{
    Select(201);
    m_frame->show();
    QApplication::setActiveWindow(m_frame.get());
    m_frame->GetTree()->setFocus();
    QApplication::processEvents();
    m_frame->NextPane();
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(f && m_frame->GetWorkForm()->isAncestorOf(f));
    m_frame->NextPane();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == m_frame->GetTree(); }, 5000));
}

TEST_F(FrameTest, EveryMenuCommandShowsAKeyOfItsOwn)
{
    // The key an item shows: its shortcut, or the text after a tab in its text.
    std::map<std::string, std::vector<std::string>> byKey;
    std::function<void(QMenu*)> visit = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                visit(a->menu());
                continue;
            }
            QString shown = a->shortcut().toString();
            if (const int tab = a->text().indexOf(QLatin1Char('\t')); tab >= 0)
                shown = a->text().mid(tab + 1);
            if (!shown.isEmpty())
                byKey[shown.toStdString()].push_back(a->text().toStdString());
        }
    };
    for (QAction* top : m_frame->menuBar()->actions())
        if (top->menu())
            visit(top->menu());
    ASSERT_FALSE(byKey.empty());
    for (const auto& [key, items] : byKey)
        EXPECT_EQ(items.size(), 1u) << key << ": " << items[0] << ", " << items.back();
    ASSERT_EQ(byKey.count("Ctrl+O"), 1u);
    EXPECT_EQ(byKey["Ctrl+O"][0], "打开(&O)...");
}

namespace {

// Double-clicks the node's item in the shown tree, as a user switches views.
void DoubleClickNode(CMainFrame& frame, const char* name)
{
    CLeftView* tree = frame.GetTree();
    QTreeWidgetItem* item = tree->FindItemByText(QString::fromUtf8(name));
    ASSERT_NE(item, nullptr) << name;
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

}  // namespace

// The question on leaving a changed view, met in the shown window: Esc and closing the box do not
// answer it (the box stays, nothing switches); 是 saves the data, then switches; 否 switches without
// saving.
TEST_F(FrameTest, TheSaveQuestionOnLeavingIsAnsweredOnlyByItsButtons)
{
    ui::CMessageBoxPrompt boxes;
    ui::CScopedPrompt real(&boxes);
    m_frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    const std::string path = m_files.File("桥台.tst");
    FileAnswers files;
    files.answers = {path};
    for (const char* button : {"是(&Y)", "否(&N)"}) {
        SCOPED_TRACE(button);
        const bool saves = std::string(button) == "是(&Y)";
        Select(201);
        QPointer<CTestView> v = TestView();
        auto* edit = v->m_page.Item<QLineEdit>(1100);
        edit->selectAll();
        QTest::keyClicks(edit, "5");
        ASSERT_TRUE(GetActiveDocument()->IsModified());
        const size_t saveDialogs = files.requests.size();
        std::string question;
        bool stayedUp = false, viewKept = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            question = box->text().toStdString();
            QTest::keyClick(box, Qt::Key_Escape);
            box->close();
            QApplication::processEvents();
            stayedUp = box->isVisible();
            viewKept = TestView() == v && m_frame->GetTree()->GetCurrentId() == 201;
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromUtf8(button))
                    b->click();
        });
        DoubleClickNode(*m_frame, "桩长计算");
        EXPECT_EQ(question, "当前数据已修改，是否保存？");
        EXPECT_TRUE(stayedUp);
        EXPECT_TRUE(viewKept);
        EXPECT_TRUE(v.isNull());
        EXPECT_EQ(m_frame->GetTree()->GetCurrentId(), 252);
        EXPECT_EQ(files.requests.size(), saveDialogs + (saves ? 1 : 0));
        EXPECT_EQ(std::filesystem::exists(path), true);  // written by 是, left alone by 否
        EXPECT_FALSE(GetActiveDocument()->IsModified());
    }
}

// A switch that the open view refuses (是 to its save question, and a field that holds no number or
// a cancelled save dialog kept the data from being saved) leaves the tree on the open view's node,
// whether the tree or a menu command asked for it.
TEST_F(FrameTest, ARefusedSwitchLeavesTheTreeOnTheOpenView)
{
    m_frame->show();
    struct Case {
        const char* name;
        const char* field;
        std::vector<std::string> saveAs;
    } cases[] = {
        {"a cancelled save dialog", "5", {}},
        {"a field that holds no number", "", {m_files.File("a.tst")}},
    };
    Select(201);
    QPointer<CTestView> v = TestView();
    for (const Case& c : cases)
        for (const bool byTree : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (byTree ? ", tree" : ", menu"));
            v->m_page.SetDlgItemText(1100, c.field);
            ASSERT_TRUE(GetActiveDocument()->IsModified());
            FileAnswers files;
            files.answers = c.saveAs;
            m_prompt.answers = {IDYES};
            if (byTree)
                DoubleClickNode(*m_frame, "桩长计算");
            else
                m_frame->Action(32902)->trigger();
            EXPECT_EQ(m_prompt.prompts.front().text, "当前数据已修改，是否保存？");
            m_prompt.prompts.clear();
            ASSERT_EQ(TestView(), v.data());
            EXPECT_EQ(m_frame->GetTree()->GetCurrentId(), 201);
            ASSERT_NE(m_frame->GetTree()->currentItem(), nullptr);
            EXPECT_EQ(m_frame->GetTree()->currentItem()->text(0).toStdString(), "肋式桥台");
            EXPECT_EQ(CheckedCommand(), 32801);
        }
}

// The click that leaves a field holding no number for another node of the tree calls up the number
// message, which takes the focus back to the field (and, shown, swallows the rest of a double-click):
// the tree shows the open view's node again.
TEST_F(FrameTest, AClickFromAFieldThatHoldsNoNumberLeavesTheTreeOnTheOpenView)
{
    m_frame->show();
    QApplication::setActiveWindow(m_frame.get());
    Select(201);
    QPointer<CTestView> v = TestView();
    auto* edit = v->m_page.Item<QLineEdit>(1100);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    CLeftView* tree = m_frame->GetTree();
    QTreeWidgetItem* item = tree->FindItemByText(QString::fromUtf8("桩长计算"));
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    QApplication::processEvents();
    EXPECT_TRUE(m_prompt.Contains("请输入一个数字。"));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(TestView(), v.data());
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_EQ(tree->currentItem()->text(0).toStdString(), "肋式桥台");
}
