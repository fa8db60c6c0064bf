#pragma once
// A started main window with a support's view on its navigation node, the stand-in calculation
// service and the drawing control registered in a registry of a temporary folder, prompts recorded
// (from any thread) and file dialogs answered from a queue. The support view tests (abutments,
// piers) derive their fixture from SupportViewTest<view class, node, extension>.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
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
    int Show(const std::string& text, const std::string&, unsigned flags) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_texts.push_back(text);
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
    }
    std::vector<int> answers;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts;
};

template <class TView, int Node, const char* Extension>
class SupportViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_prevPrompt = SetMessagePrompt(&m_prompt);
        m_prevAnswerer = ui::SetFileDialogAnswerer([this](const ui::FileDialogRequest&, std::string& path) {
            if (m_fileAnswers.empty())
                return false;
            path = m_fileAnswers.front();
            m_fileAnswers.erase(m_fileAnswers.begin());
            return !path.empty();
        });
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

    // Clicks the tab of a page, as the user does.
    void ClickTab(int index)
    {
        QTabBar* bar = m_view->GetTabs()->TabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        QApplication::processEvents();
    }
    // Clicks into a field and types the text over what it held.
    static void TypeInto(QLineEdit* edit, const char* text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromUtf8(text));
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
    // then Ctrl+S: one message of the framework's, never the older-file warning; the screen (pages,
    // path, title, modified flag) as it was; the damaged file keeps its bytes and so does `good`.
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

            m_fileAnswers = {bad};
            m_frame->Action(32771)->trigger();
            const std::vector<std::string> told = m_prompt.Texts();
            QTest::keyClick(m_frame.get(), Qt::Key_S, Qt::ControlModifier);

            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].find("老版本"), std::string::npos) << told[0];
            EXPECT_NE(told[0].find(c.message), std::string::npos) << told[0];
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
