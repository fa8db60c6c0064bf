/*
 * Builds the harness for the shell tests. CTestPage and CTestView act as a structure view with
 * data pages, and the view writes and reads two numbers of its first page. FileAnswers replaces
 * the file dialogs and ModalAnswers replaces the modal dialogs, each only for its own lifetime,
 * and each puts the previous handler back when destroyed. FrameTest::SetUp registers the test
 * forms before the views that use them. It then points XDG_CONFIG_HOME at a temporary folder and
 * creates the main window. m_scope installs m_prompt as the prompt handler for the whole fixture,
 * so the tests can inspect every prompt the frame shows.
 */
#pragma once
// A small tabbed input view with one page, a recording prompt handler and a file-dialog answerer,
// for the tests of the shell.
#include <QApplication>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "shell/TabBODY.h"
#include "shell/TabsView.h"
#include "shell/TalvorDoc.h"
#include "testsupport/TestSupport.h"

namespace shelltest {

class CTestPage : public CTabBODY {
public:
    enum { IDD = 9306 };
    // One double per edit, one int for the check and one combo slot, matching the controls
    // registered for IDD.
    explicit CTestPage(QWidget* parent = nullptr) : CTabBODY(IDD, parent)
    {
        m_doubles = {1.5, 2.0};
        m_ints = {1};
        m_combos.resize(1);
    }
    int GetTemplateId() const override { return IDD; }
    std::string GetCaption() const override { return "测试页"; }
};

// A view that writes its one page's values to its data file, the way the structure views do.
class CTestView : public CTabsView {
public:
    // Both pages are built from the same template; the file methods below read and write m_page
    // only.
    CTestPage m_page;
    CTestPage m_page2;
    // A path is recorded before the write is tried, so a failing or refused write still adds its
    // path.
    std::vector<std::string> written;  // every path written
    // When set, the write callback reports failure without creating the file.
    bool failWrite = false;

    // Pages must be added before CreatePages; OnFileNew comes last so the defaults reach the
    // created controls.
    void OnInitialUpdate() override
    {
        CTabsView::OnInitialUpdate();
        SetFileType("测试桥台", "*.tst", "测试.htm");
        m_tabs->AddPage("通用数据", &m_page, CTestPage::IDD);
        m_tabs->AddPage("基础数据", &m_page2, CTestPage::IDD);
        m_tabs->CreatePages();
        OnFileNew();
    }
    void OnFileNew() override
    {
        CGeneralView::OnFileNew();
        // ExchangeData(false) moves the data into the controls, so after a new project edit 1100
        // reads 1.5; SetModified(false) follows so loading the defaults is not a change.
        m_page.m_doubles = {1.5, 2.0};
        m_page.ExchangeData(false);
        SetModified(false);
    }
    void OnFileSave() override
    {
        CGeneralView::OnFileSave();
        // A false result from the callback is what the tests see as a kept modified flag and a
        // failure prompt.
        if (CheckAndResetModified())
            WriteDataFile([this](const std::string& path) {
                written.push_back(path);
                // A text that is no number in an edit, e.g. "abc", makes ExchangeData(true) fail,
                // so nothing is written.
                if (failWrite || !m_page.ExchangeData(true))
                    return false;
                std::ofstream f(path, std::ios::binary);
                // Written as "first second", e.g. 2.5 and 2.0 give "2.5 2"; OnFileOpen reads them
                // back in the same order.
                f << m_page.m_doubles[0] << " " << m_page.m_doubles[1];
                // False if the stream could not be opened or a write failed.
                return bool(f);
            });
    }
    void OnFileOpen() override
    {
        CGeneralView::OnFileOpen();
        if (!CheckAndResetModified())
            return;
        // Reads the two doubles in the order OnFileSave wrote them, shows them, and clears the
        // modified flag.
        std::ifstream f(m_strPath);
        f >> m_page.m_doubles[0] >> m_page.m_doubles[1];
        m_page.ExchangeData(false);
        SetModified(false);
    }
};

// Answers file dialogs from a queue ("" cancels) and records the requests.
struct FileAnswers {
    std::vector<std::string> answers;
    std::vector<ui::FileDialogRequest> requests;
    ui::FileDialogAnswerer previous;
    FileAnswers()
    {
        // Every request is recorded, even with an empty queue. An empty queue and a queued "" both
        // mean cancel. Any other entry is taken from the front and accepted.
        previous = ui::SetFileDialogAnswerer([this](const ui::FileDialogRequest& r, std::string& path) {
            requests.push_back(r);
            if (answers.empty())
                return false;
            path = answers.front();
            answers.erase(answers.begin());
            return !path.empty();
        });
    }
    // Restoring the previous answerer makes nested instances unwind in reverse order.
    ~FileAnswers() { ui::SetFileDialogAnswerer(previous); }
};

// Runs modal dialogs through a function instead of showing them.
struct ModalAnswers {
    ui::CForm::ModalRunner previous;
    // The runner gets the form instead of a modal loop, and its return value stands for the
    // dialog's result, e.g. IDCANCEL.
    explicit ModalAnswers(ui::CForm::ModalRunner runner) { previous = ui::CForm::SetModalRunner(std::move(runner)); }
    ~ModalAnswers() { ui::CForm::SetModalRunner(previous); }
};

void RegisterTestForms();

}  // namespace shelltest

#include <filesystem>

#include "shell/MainFrame.h"
#include "shell/ViewRegistry.h"
#include "shell/LeftView.h"

// A started main window with the test view registered for nodes 201 ("tst" files) and 252.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Forms are registered before any view exists, so CTestPage finds its template; node 201
        // also gets the "tst" extension, 252 none.
        shelltest::RegisterTestForms();
        RegisterViewClass(201, [] { return new shelltest::CTestView; }, "tst");
        RegisterViewClass(252, [] { return new shelltest::CTestView; });
        // Settings written by the frame go to a fresh temporary folder rather than the user's
        // configuration.
        setenv("XDG_CONFIG_HOME", m_config.Path().c_str(), 1);
        // The document exists before the frame is created, so its modified and calculating state
        // is cleared both here and in TearDown.
        GetActiveDocument()->SetModifiedFlag(false);
        GetActiveDocument()->SetCalculating(0);
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->Create());
        m_frame->CloseSplash();
    }
    void TearDown() override
    {
        GetActiveDocument()->SetModifiedFlag(false);
        GetActiveDocument()->SetCalculating(0);
        m_frame.reset();
    }
    // Null when the current work form is not a CTestView.
    shelltest::CTestView* TestView() const { return dynamic_cast<shelltest::CTestView*>(m_frame->GetWorkForm()); }
    std::string Title() const { return m_frame->windowTitle().toStdString(); }
    // nodeId must name an existing node; FindNode's result is dereferenced directly.
    void Select(int nodeId) { m_frame->SelectStructure(*m_frame->FindNode(nodeId)); }
    int CheckedCommand() const
    {
        int found = 0;
        // Returns the one checked command id in 32800..32908, 0 if none is checked, and -1 if more
        // than one is: with 32801 and 32805 checked, found goes 32801 then -1.
        for (int id = 32800; id <= 32908; ++id)
            if (QAction* a = m_frame->Action(id); a && a->isChecked())
                found = found ? -1 : id;
        return found;
    }

    // Declaration order sets the order of destruction: m_frame goes first, while the prompt, its
    // scope and the temporary folders still exist; m_scope goes before m_prompt.
    testsupport::TempDir m_config;
    testsupport::TempDir m_files;
    ui::CRecordingPrompt m_prompt;
    ui::CScopedPrompt m_scope {&m_prompt};
    std::unique_ptr<CMainFrame> m_frame;
};


