#pragma once
// A started main window with a support's view on its navigation node, the stand-in calculation
// service and the drawing control registered in a registry of a temporary folder, prompts recorded
// (from any thread) and file dialogs answered from a queue. The support view tests (abutments,
// piers) derive their fixture from SupportViewTest<view class, node, extension>.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/ProgramOptions.h"
#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "model/records/Superstructure.h"
#include "platform/Prompt.h"
#include "platform/ui/FileDialog.h"
#include "shell/MainFrame.h"
#include "shell/TabsView.h"
#include "shell/TalvorDoc.h"
#include "shell/Tabs.h"
#include "shell/ViewRegistry.h"
#include "testsupport/DamagedFiles.h"
#include "testsupport/TestSupport.h"

namespace supporttest {

// Records every prompt; answers Yes/No questions from a queue (then No), the others with OK.
class CThreadSafePrompt : public IMessagePrompt {
public:
    // A prompt as it was shown.
    struct TShown {
        std::string text, caption;
        unsigned flags = 0;
        // Whether it asks (Yes/No, Yes/No/Cancel or OK/Cancel).
        bool Asks() const { return (flags & 0xF) != MB_OK; }
    };
    int Show(const std::string& text, const std::string& caption, unsigned flags) override
    {
        if (onShow)
            onShow(text);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_texts.push_back(text);
        m_shown.push_back({text, caption, flags});
        if ((flags & 0xF) == MB_YESNO || (flags & 0xF) == MB_YESNOCANCEL) {
            if (!answers.empty()) {
                const int a = answers.front();
                answers.erase(answers.begin());
                return a;
            }
            return IDNO;
        }
        return IDOK;
    }
    std::vector<std::string> Texts() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_texts;
    }
    std::vector<TShown> Shown() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_shown;
    }
    bool Contains(const std::string& part) const
    {
        for (const std::string& t : Texts())
            if (t.find(part) != std::string::npos)
                return true;
        return false;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_texts.clear();
        m_shown.clear();
    }
    std::vector<int> answers;
    // Called as each message is shown (by a test whose messages all come on the user-interface
    // thread), to look at the screen while the message stands over it.
    std::function<void(const std::string& text)> onShow;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts;
    std::vector<TShown> m_shown;
};

// What a page shows: for every control whether it is shown and enabled, its text (with values: the
// edits' texts and the combo boxes' selections) and the entries of every combo box.
inline std::vector<std::string> PageLook(const ui::CForm& page, bool withValues)
{
    std::vector<std::string> look;
    for (int id : page.ControlIds()) {
        std::string s = std::to_string(id) + (page.IsControlVisible(id) ? " shown" : " hidden") +
                        (page.IsControlEnabled(id) ? "" : " disabled");
        if (auto* box = page.Item<QComboBox>(id)) {
            for (int i = 0; i < box->count(); ++i)
                s += "|" + box->itemText(i).toStdString();
            if (withValues)
                s += " =" + std::to_string(box->currentIndex());
        } else if (withValues || !page.Item<QLineEdit>(id)) {
            s += " '" + page.GetDlgItemText(id) + "'";
        }
        look.push_back(s);
    }
    return look;
}

// Saves a default data object of the class as a project of the design code (its records made
// under that code) and returns the path.
template <class TData>
std::string SaveProjectOfCode(const std::string& path, int code)
{
    CCalculationCodeScope scope(code);
    TData data;
    data.m_ProjectInfo.SetCodeIndex(code);
    EXPECT_TRUE(data.SaveToFile(path));
    return path;
}

// Answers the file dialogs with the paths of the queue, first to last (an empty path or an empty
// queue: the dialog cancelled); returns the answerer it replaced.
inline ui::FileDialogAnswerer AnswerFileDialogsFrom(std::vector<std::string>& answers)
{
    return ui::SetFileDialogAnswerer([&answers](const ui::FileDialogRequest&, std::string& path) {
        if (answers.empty())
            return false;
        path = answers.front();
        answers.erase(answers.begin());
        return !path.empty();
    });
}

// Shows the main window at a size where no page scrolls, active as for a user who types.
inline void ShowFrameActive(CMainFrame& frame)
{
    frame.resize(1600, 1000);
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
}

// Clicks the tab of a page of the view, as the user does.
inline void ClickPageTab(CTabsView& view, int index)
{
    QTabBar* bar = view.GetTabs()->TabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QApplication::processEvents();
}

template <class TView, int Node, const char* Extension>
class SupportViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prevPrompt = SetMessagePrompt(&m_prompt);
        m_prevAnswerer = supporttest::AnswerFileDialogsFrom(m_fileAnswers);
        RegisterViewClass(Node, [] { return new TView; }, Extension);
        GetActiveDocument()->SetModifiedFlag(false);
        GetActiveDocument()->SetCalculating(0);
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->Create());
        m_frame->CloseSplash();
        // The book opens in an editor that does nothing.
        g_Options.editorPath = "/bin/true";
        m_frame->SelectStructure(*m_frame->FindNode(Node));
        m_view = dynamic_cast<TView*>(m_frame->GetWorkForm());
        ASSERT_NE(m_view, nullptr);
    }
    void TearDown() override
    {
        if (m_view)
            m_view->WaitForWorker();
        GetActiveDocument()->SetModifiedFlag(false);
        GetActiveDocument()->SetCalculating(0);
        m_frame.reset();
        ui::SetFileDialogAnswerer(m_prevAnswerer);
        SetMessagePrompt(m_prevPrompt);
    }

    // Processes events until done() or about ten seconds have passed.
    static bool SpinUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 2000 && !done(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    void ShowFrameActive() { supporttest::ShowFrameActive(*m_frame); }
    void ClickTab(int index) { ClickPageTab(*m_view, index); }
    // Clicks into a field and types the text over what it held.
    static void TypeInto(QLineEdit* edit, const char* text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }

    // Opens the file through the menu's Open command, as the user does.
    void OpenFile(const std::string& path)
    {
        m_fileAnswers = {path};
        m_frame->Action(32771)->trigger();
        QApplication::processEvents();
    }

    // Leaves the view for the blank one and comes back: a view that has shown nothing but a new
    // project.
    void RemakeView()
    {
        m_frame->SelectStructure(*m_frame->FindNode(101));
        m_frame->SelectStructure(*m_frame->FindNode(Node));
        m_view = dynamic_cast<TView*>(m_frame->GetWorkForm());
        ASSERT_NE(m_view, nullptr);
        QApplication::processEvents();
    }

    // The look of the pages (PageLook) from the first up to the given one.
    std::vector<std::string> PagesLook(int lastPage, bool withValues) const
    {
        std::vector<std::string> look;
        for (int i = 0; i <= lastPage; ++i)
            for (std::string& s : PageLook(*m_view->GetPage(i), withValues))
                look.push_back(std::to_string(i) + ":" + s);
        return look;
    }

    // The general-data and superstructure pages (pages 0 and 1) show the lists, captions and
    // reaction labels of the design code: the Algerian rules their own, the 2013 series those of
    // the 2004 series.
    void ExpectSharedPagesOfCode(int code) const
    {
        const ui::CForm& general = *m_view->GetPage(0);
        const ui::CForm& superstructure = *m_view->GetPage(1);
        const bool algerian = code == 1;
        EXPECT_EQ(general.GetDlgItemText(1600), algerian ? "桥梁等级" : "汽车荷载");
        for (int id : {1201, 1202, 1601, 1602})
            EXPECT_EQ(general.IsControlVisible(id), algerian) << id;
        const std::vector<std::string>& loads = GetCodeContent(code)->GetOptionList(algerian ? 29 : 32);
        auto* box = general.Item<QComboBox>(1200);
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->count(), int(loads.size()));
        for (int i = 0; i < box->count(); ++i)
            EXPECT_EQ(box->itemText(i).toStdString(), loads[size_t(i)]);
        const std::vector<std::string>& labels = ReactionLoadLabels(GetRuleCodeIndex(code));
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(superstructure.GetDlgItemText(1004 + i), labels[size_t(i)]);
            EXPECT_TRUE(superstructure.IsControlVisible(1104 + i));
        }
    }

    // Opens files of the three design codes in one view, in turn: the general-data and
    // superstructure pages show each as a view that has opened only that file does, with the lists
    // and labels of its code; a new project shows what a file of the 2004 series does.
    template <class TData>
    void CheckSharedPagesFollowTheOpenedFiles()
    {
        const std::vector<std::string> newProject = PagesLook(1, false);
        std::string files[3];
        std::vector<std::string> alone[3];
        for (int code : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "a view that opened only a file of code " << code);
            files[code] = SaveProjectOfCode<TData>(m_files.File("code" + std::to_string(code) + "." + Extension), code);
            RemakeView();
            OpenFile(files[code]);
            ASSERT_EQ(m_view->GetProjectInfo().m_nCodeIndex, code);
            alone[code] = PagesLook(1, false);
            ExpectSharedPagesOfCode(code);
        }
        EXPECT_EQ(alone[0], newProject);
        RemakeView();
        for (int code : {1, 2, 0, 2, 1, 0}) {
            SCOPED_TRACE(testing::Message() << "then a file of code " << code);
            OpenFile(files[code]);
            ASSERT_EQ(m_view->GetProjectInfo().m_nCodeIndex, code);
            EXPECT_EQ(PagesLook(1, false), alone[code]);
            ExpectSharedPagesOfCode(code);
        }
        EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts().front();
    }

    // The same data saved under the 2004 and the 2013 series: a view that opened the 2013-series file
    // shows every page as the one that opened the 2004-series file does (lists, captions, which
    // controls are shown and enabled, values), with no message.
    template <class TData>
    void CheckCodeTwoShowsThePagesOfCodeZero()
    {
        std::vector<std::string> look[3];
        for (int code : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "a file of code " << code);
            const std::string file = SaveProjectOfCode<TData>(m_files.File("pages" + std::to_string(code) + "." + Extension), code);
            RemakeView();
            OpenFile(file);
            ASSERT_EQ(m_view->GetProjectInfo().m_nCodeIndex, code);
            for (int i = 0; i < m_view->m_tabs->GetPageCount(); ++i)
                ClickTab(i);  // pages that set their controls up when first shown
            look[code] = PagesLook(m_view->m_tabs->GetPageCount() - 1, true);
        }
        ASSERT_EQ(look[2].size(), look[0].size());
        for (size_t i = 0; i < look[0].size(); ++i)
            EXPECT_EQ(look[2][i], look[0][i]);
        EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts().front();
    }

    // Calculate, pressed with page `from` shown, is refused by a value: its message is told, and the
    // page that holds the field is shown with the field focused.
    void ExpectCalculateRefusedAt(const std::string& message, int page, int field, int from = 0)
    {
        ClickTab(from);
        m_prompt.Clear();
        EXPECT_EQ(m_view->OnCalculate(0), CGeneralView::CALC_REFUSED_VALUE);
        EXPECT_TRUE(m_prompt.Contains(message)) << testing::PrintToString(m_prompt.Texts());
        EXPECT_EQ(m_view->GetTabs()->GetCurSel(), page);
        QWidget* shown = m_view->GetPage(page)->GetDlgItem(field);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == shown; }, 5000));
    }

    // Saves the support's data as the named file of the folder and opens it as the user does; the
    // view shows that file.
    template <class TData>
    void OpenSaved(TData&& data, const std::string& name)
    {
        const std::string path = m_files.File(name);
        ASSERT_TRUE(data.SaveToFile(path)) << name;
        OpenFile(path);
        ASSERT_EQ(m_view->m_strPath, path);
    }

    // Saves through the view's Save button into the folder under the name.
    std::string SaveAs(const std::string& name)
    {
        const std::string path = m_files.File(name);
        m_fileAnswers = {path};
        m_view->OnButtonClicked(1595);
        return path;
    }

    // What the user sees of the project: every text of every page, the path, the title, the flag.
    struct TScreenState {
        std::vector<std::string> texts;
        std::string path, title;
        bool modified = false;
        bool operator==(const TScreenState&) const = default;
    };
    TScreenState Screen() const
    {
        TScreenState s;
        for (int i = 0; i < m_view->m_tabs->GetPageCount(); ++i) {
            CGeneralDialog* page = m_view->GetPage(i);
            for (int id : page->ControlIds())
                if (id >= 1100 && id <= 1299)
                    s.texts.push_back(std::to_string(i) + ":" + std::to_string(id) + "=" + page->GetDlgItemText(id));
        }
        s.path = m_view->m_strPath;
        s.title = m_frame->windowTitle().toStdString();
        s.modified = GetActiveDocument()->IsModified();
        return s;
    }

    // Each damaged copy of the open file `good` (testsupport/DamagedFiles.h) opened through the menu,
    // then Ctrl+S: one message of the framework's, never the older-file warning, shown under the open
    // file's title; the screen (pages, path, title, modified flag) as it was; the damaged file keeps
    // its bytes and so does `good`.
    void ExpectDamagedCopiesAreRefusedAndNeverWritten(const std::string& good)
    {
        const std::vector<uint8_t> goodBytes = testsupport::ReadFileBytes(good);
        const TScreenState before = Screen();
        int n = 0;
        for (const testsupport::TDamagedCopy& c : testsupport::RefusedCopies(goodBytes)) {
            SCOPED_TRACE(c.name);
            const std::string bad = m_files.File("坏" + std::to_string(++n) + "." + Extension);
            testsupport::WriteFileBytes(bad, c.bytes);
            m_prompt.Clear();

            std::string titleUnderTheMessage;
            m_prompt.onShow = [&](const std::string&) { titleUnderTheMessage = m_frame->windowTitle().toStdString(); };
            m_fileAnswers = {bad};
            m_frame->Action(32771)->trigger();
            m_prompt.onShow = nullptr;
            const std::vector<std::string> told = m_prompt.Texts();
            QTest::keyClick(m_frame.get(), Qt::Key_S, Qt::ControlModifier);

            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].find("老版本"), std::string::npos) << told[0];
            EXPECT_NE(told[0].find(c.message), std::string::npos) << told[0];
            EXPECT_EQ(titleUnderTheMessage, before.title);
            EXPECT_EQ(Screen(), before);
            EXPECT_EQ(testsupport::ReadFileBytes(bad), c.bytes);
        }
        EXPECT_EQ(testsupport::ReadFileBytes(good), goodBytes);
    }

    testsupport::TempDir m_config;
    testsupport::TempDir m_files;
    testsupport::ScopedEnv m_configEnv {"XDG_CONFIG_HOME", m_config.Path()};
    testsupport::ScopedEnv m_registryEnv {"TALVOR_REGISTRY", m_config.File("components.reg")};
    CThreadSafePrompt m_prompt;
    IMessagePrompt* m_prevPrompt = nullptr;
    ui::FileDialogAnswerer m_prevAnswerer;
    std::vector<std::string> m_fileAnswers;
    std::unique_ptr<CMainFrame> m_frame;
    TView* m_view = nullptr;
};

}  // namespace supporttest
