// The input view framework: saving, the project and options dialogs, pages, the calculation worker.
#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <future>
#include <thread>

#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "platform/Archive.h"
#include "shell/dialogs/DlgExecute.h"
#include "shell/dialogs/DlgOption.h"
#include "shell/dialogs/DlgProject.h"
#include "shell/tests/ShellFixture.h"

using namespace shelltest;
using ViewScenario = FrameTest;

namespace {

// Processes events until done() or a few seconds have passed.
bool SpinUntil(const std::function<bool()>& done)
{
    // At most 1000 rounds of up to 10 ms of events plus a 5 ms sleep. The final done() lets a
    // condition met in the last round still count.
    for (int i = 0; i < 1000 && !done(); ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

}  // namespace

TEST_F(ViewScenario, SaveWritesTheChosenFileAndClearsTheFlagAfterTheWrite)
{
    Select(201);
    CTestView* v = TestView();
    FileAnswers files;
    std::string path = m_files.File("p.tst");
    files.answers = {path};
    v->m_page.SetDlgItemText(1100, "2.5");
    // Button 1595 saves; the view has no valid path yet, so it asks for a file and gets path.
    v->OnButtonClicked(1595);
    EXPECT_EQ(v->written, std::vector<std::string>{path});
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    EXPECT_FALSE(v->IsControlEnabled(1595));  // until the next change
    // The result base is the data path without its extension plus _结果, e.g. p.tst gives p_结果.
    // GetResultFileName adds _ and the type name, then .txt for 0, .doc for 2 and nothing for -1.
    EXPECT_EQ(v->m_strResultBase, m_files.File("p_结果"));
    EXPECT_EQ(v->GetResultFileName(0), m_files.File("p_结果_测试桥台.txt"));
    EXPECT_EQ(v->GetResultFileName(2), m_files.File("p_结果_测试桥台.doc"));
    EXPECT_EQ(v->GetResultFileName(-1), m_files.File("p_结果_测试桥台"));
    ASSERT_EQ(files.requests.size(), 1u);
    // The single request is a save dialog whose filter is built from the type name and the pattern
    // given to SetFileType.
    EXPECT_FALSE(files.requests[0].open);
    EXPECT_EQ(files.requests[0].filter, "测试桥台数据文件(*.tst)|*.tst|");

    // A write that fails keeps the modified flag and says so.
    v->m_page.SetDlgItemText(1100, "3.5");
    v->failWrite = true;
    // The path is already chosen, so the failing callback must surface as a prompt that names that
    // path.
    v->OnAppCommand(VC_SAVE);
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    ASSERT_FALSE(m_prompt.prompts.empty());
    EXPECT_EQ(m_prompt.prompts.back().text, "数据文件" + path + "保存失败！");
    EXPECT_EQ(m_prompt.prompts.back().caption, "错误");  // an error, titled as every error is
    // A value that is no number fails the exchange, so the file is not written either.
    v->failWrite = false;
    v->m_page.SetDlgItemText(1100, "abc");
    v->OnAppCommand(VC_SAVE);
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    EXPECT_TRUE(m_prompt.Contains("请输入一个数字。"));
}

TEST_F(ViewScenario, CancelledSaveAsWritesNothingAndKeepsTheProjectModified)
{
    Select(201);
    CTestView* v = TestView();
    FileAnswers files;
    std::string path = m_files.File("q.tst");
    files.answers = {path};
    // The first save-as writes once and leaves path as the view's path with a clean flag.
    v->OnAppCommand(VC_SAVEAS);
    ASSERT_EQ(v->written.size(), 1u);
    v->m_page.SetDlgItemText(1100, "8");
    v->written.clear();
    files.answers = {""};  // cancel
    v->OnAppCommand(VC_SAVEAS);
    EXPECT_TRUE(v->written.empty());
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    // A cancelled save-as keeps the previous path, and the title still names it.
    EXPECT_EQ(v->m_strPath, path);
    EXPECT_EQ(Title(), "测试桥台 - Ostrelv3.0(Korvi) - [" + path + "]");
}

TEST_F(ViewScenario, ThePlaceholderPathIsNeverWritten)
{
    Select(201);
    CTestView* v = TestView();
    FileAnswers files;  // every dialog cancelled
    v->m_page.SetDlgItemText(1100, "8");
    // A new project's path is the filter pattern itself, which HasValidPath rejects. VC_SAVE must
    // therefore ask for a file, and that dialog is cancelled.
    EXPECT_EQ(v->m_strPath, "*.tst");
    EXPECT_FALSE(v->HasValidPath());
    v->OnAppCommand(VC_SAVE);
    EXPECT_TRUE(v->written.empty());
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    // Calculate on the unsaved project: asked, Yes, dialog cancelled: nothing written, refused.
    m_prompt.answers = {IDYES};
    // Yes leads to a save dialog that is cancelled, so the calculation is refused with 2 and
    // nothing is written.
    EXPECT_EQ(v->OnCalculate(0), 2);
    EXPECT_EQ(m_prompt.prompts.back().text, "计算前请先保存数据文件，是否保存？");
    EXPECT_TRUE(v->written.empty());
    // Data check likewise.
    m_prompt.answers = {IDYES};
    v->OnDataCheck();
    EXPECT_EQ(m_prompt.prompts.back().text, "复核数据文件前请先保存数据文件，是否保存？");
    EXPECT_TRUE(v->written.empty());
}

TEST_F(ViewScenario, HasValidPathFollowsTheFilter)
{
    Select(201);
    CTestView* v = TestView();
    struct Case { const char* path; bool valid; } cases[] = {
        {"a.ts", false}, {"*.tst", false}, {"/w/x.pla", false}, {"/w/x.tst", true}, {"/w/*x.tst", false}, {"b.tst", true},
    };
    for (const Case& c : cases) {
        v->m_strPath = c.path;
        EXPECT_EQ(v->HasValidPath(), c.valid) << c.path;
    }
}

TEST_F(ViewScenario, EscOnAPageLeavesTheModifiedFlag)
{
    Select(201);
    CTestView* v = TestView();
    for (bool modified : {true, false}) {
        GetActiveDocument()->SetModifiedFlag(modified);
        // Esc and then Return go to the page itself. For both starting values of the flag, neither
        // key may hide the page or change the flag.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&v->m_page, &esc);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&v->m_page, &enter);
        EXPECT_EQ(GetActiveDocument()->IsModified(), modified);
        EXPECT_FALSE(v->m_page.isHidden());
    }
}

TEST_F(ViewScenario, ProjectDialogCancelLeavesProjectFlagAndDesignCode)
{
    Select(201);
    CTestView* v = TestView();
    GetActiveDocument()->SetModifiedFlag(false);
    std::string before = v->GetProjectInfo().m_strName;
    {
        // The runner acts as the user: it edits the name, changes the code combo and fires the
        // change that marks the project modified, then cancels. It returns whatever result the
        // dialog recorded.
        ModalAnswers modal([](ui::CForm& f) {
            auto& dlg = static_cast<CDlgProject&>(f);
            dlg.SetDlgItemText(1100, "新名称");
            dlg.m_combos[3].SetCurSel(1);
            dlg.Notify(1203, ui::SelChange);  // marks the project modified while open
            dlg.Notify(IDCANCEL, ui::Clicked);
            return dlg.GetEndResult();
        });
        v->OnAppCommand(VC_PROJECTINFO);
    }
    // Cancel must restore the flag, the name and the global code index that were in effect before
    // the dialog opened.
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    EXPECT_EQ(v->GetProjectInfo().m_strName, before);
    EXPECT_EQ(g_nCurrentCode, v->GetProjectInfo().m_nCodeIndex);
    // OK takes the values, refreshes the label and marks the project modified.
    {
        ModalAnswers modal([](ui::CForm& f) {
            f.SetDlgItemText(1100, "新名称");
            f.Notify(IDOK, ui::Clicked);
            return static_cast<CDlgProject&>(f).GetEndResult();
        });
        v->OnAppCommand(VC_PROJECTINFO);
    }
    EXPECT_EQ(v->GetProjectInfo().m_strName, "新名称");
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    // Label 997 must name the classes again after OK.
    EXPECT_NE(v->GetDlgItemText(997).find(":环境类别"), std::string::npos);
}

TEST_F(ViewScenario, ProjectDialogShowsTheClassesOfTheDesignCode)
{
    Select(201);
    CTestView* v = TestView();
    // Code 1 names its classes differently, and its first class list is option list 33 of that
    // code.
    v->GetProjectInfo().m_nCodeIndex = 1;
    std::string label3, label4;
    int count3 = -1;
    ModalAnswers modal([&](ui::CForm& f) {
        auto& dlg = static_cast<CDlgProject&>(f);
        label3 = dlg.GetDlgItemText(1603);
        label4 = dlg.GetDlgItemText(1604);
        count3 = dlg.m_combos[3].GetCount();
        EXPECT_FALSE(dlg.IsControlEnabled(1200));
        EXPECT_FALSE(dlg.IsControlVisible(1201));
        return int(IDCANCEL);
    });
    v->OnAppCommand(VC_PROJECTINFO);
    EXPECT_EQ(label3, "裂缝危害程度");
    EXPECT_EQ(label4, "荷载持续时间");
    EXPECT_EQ(count3, int(GetCodeContent(1)->GetOptionList(33).size()));
    // g_nCurrentCode is global, so it is reset for the tests that follow.
    g_nCurrentCode = 0;
}

TEST_F(ViewScenario, TheProjectDialogKeepsTheDesignCodeOutputFormAndClassesItCannotChange)
{
    // The code and output form combos cannot be changed; the code's box names the project's code,
    // the output form's its form (form 2, which writes the Word documents too, as form 1 is named).
    // The dialog is opened with the view's button and closed with its own, as the user does; OK
    // refreshes the information label, which names the code too.
    Select(201);
    m_frame->show();
    CTestView* v = TestView();
    const char* const names[] = {"中国规范(2004系列)", "阿尔及利亚规范", "中国规范(2013系列)"};
    const char* const classes[] = {":环境类别Ⅱ类,安全等级二级,", ":裂缝危害程度一般,荷载持续时间小于1天,",
                                   ":环境类别Ⅱ类,安全等级二级,"};
    const char* const forms[] = {"文本文档输出", "MS Word文档输出", "MS Word文档输出"};
    // 3 codes × 3 forms × 2 buttons give 18 rounds. Each round first resets the settings and
    // texts, so no round depends on the one before.
    for (int code : {0, 1, 2})
        for (int form : {0, 1, 2})
            for (int button : {IDOK, IDCANCEL}) {
                SCOPED_TRACE(testing::Message() << "code " << code << ", form " << form << ", button " << button);
                v->GetProjectInfo().SetCalcSettings(code, 0, form, 1, 1);
                v->GetProjectInfo().SetTexts("桥", "张", "注");
                bool shown = false;
                // The timer fires inside the modal loop that the click on 1594 starts, and closes
                // the dialog with the chosen button. If no dialog is up, shown stays false and the
                // ASSERT stops the test.
                QTimer::singleShot(0, [&] {
                    auto* dlg = qobject_cast<CDlgProject*>(QApplication::activeModalWidget());
                    if (!dlg)
                        return;
                    shown = true;
                    EXPECT_FALSE(dlg->IsControlEnabled(1200));
                    EXPECT_EQ(dlg->Item<QComboBox>(1200)->currentText().toStdString(), names[code]);
                    EXPECT_FALSE(dlg->IsControlEnabled(1202));
                    EXPECT_EQ(dlg->Item<QComboBox>(1202)->currentText().toStdString(), forms[form]);
                    QTest::mouseClick(dlg->Item<QAbstractButton>(button), Qt::LeftButton);
                });
                QTest::mouseClick(v->Item<QAbstractButton>(1594), Qt::LeftButton);
                ASSERT_TRUE(shown);
                if (button == IDOK)
                    EXPECT_EQ(v->GetDlgItemText(997), std::string(names[code]) + classes[code] + forms[form]);
                // Both buttons must leave every setting as it was set, since the dialog's combos
                // cannot change them.
                const TProjectInfo& info = v->GetProjectInfo();
                EXPECT_EQ(info.m_nCodeIndex, code);
                EXPECT_EQ(info.m_nOutputForm, form);
                EXPECT_EQ(info.m_nClass1, 1);
                EXPECT_EQ(info.m_nClass2, 1);
                EXPECT_EQ(info.m_strName, "桥");
                EXPECT_EQ(g_nCurrentCode, code);
            }
    g_nCurrentCode = 0;
}

TEST_F(ViewScenario, OptionsDialogLeavesTheProjectFlagAndLinksItsChecks)
{
    Select(201);
    for (int answer : {IDOK, IDCANCEL}) {
        GetActiveDocument()->SetModifiedFlag(true);
        TProgramOptions before = g_Options;
        ModalAnswers modal([&](ui::CForm& f) {
            // Checking 1302 enables 1306. Unchecking 1302 must disable 1306 and clear it, although
            // 1306 was checked.
            f.CheckDlgButton(1302, 1);
            f.Notify(1302, ui::Clicked);
            EXPECT_TRUE(f.IsControlEnabled(1306));
            f.CheckDlgButton(1306, 1);
            f.CheckDlgButton(1302, 0);
            f.Notify(1302, ui::Clicked);
            EXPECT_FALSE(f.IsControlEnabled(1306));
            EXPECT_EQ(f.IsDlgButtonChecked(1306), 0);
            f.CheckDlgButton(1300, 0);
            f.Notify(answer, ui::Clicked);
            return static_cast<CDlgOption&>(f).GetEndResult();
        });
        m_frame->OnFileCommand(32781);
        // Neither answer may touch the project flag set above. OK stores the unchecked 1300 as
        // options[0] == 0; Cancel leaves g_Options equal to the copy.
        EXPECT_TRUE(GetActiveDocument()->IsModified());
        if (answer == IDOK)
            EXPECT_EQ(g_Options.options[0], 0);
        else
            EXPECT_EQ(g_Options, before);
    }
    // g_Options is global and is reset for the later tests.
    g_Options = TProgramOptions();
}

TEST_F(ViewScenario, WhileACalculationRunsLeavingAndRestartingAreRefused)
{
    Select(201);
    CTestView* v = TestView();
    // The worker blocks on go until release is set, so the calculation stays running through every
    // refused action below.
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    int starts = 0;
    ASSERT_TRUE(v->StartCalculation([go](const TCalcThreadParam& p) {
        p.SendCalcStart();
        go.wait();
        p.SendCalcDone();
    }));
    EXPECT_TRUE(v->IsCalculating());
    size_t before = m_prompt.prompts.size();
    EXPECT_FALSE(m_frame->OnClose());
    Select(252);
    EXPECT_EQ(TestView(), v);
    m_frame->OnFileCommand(32775);
    EXPECT_EQ(TestView(), v);
    v->OnAppCommand(VC_NEW);
    v->OnAppCommand(VC_OPEN);
    v->OnAppCommand(VC_CALCULATE);
    v->OnButtonClicked(1597);
    EXPECT_FALSE(v->StartCalculation([&](const TCalcThreadParam&) { ++starts; }));
    // Eight refusals, each using kCalculationRunningText: close, selecting 252, command 32775,
    // new, open, calculate, button 1597 and the second StartCalculation.
    ASSERT_EQ(m_prompt.prompts.size(), before + 8);
    for (size_t i = before; i < m_prompt.prompts.size(); ++i)
        EXPECT_EQ(m_prompt.prompts[i].text, kCalculationRunningText);
    release.set_value();
    // Once released, the worker sends its done message; events are processed until the view sees
    // it, then WaitForWorker waits for the thread.
    EXPECT_TRUE(SpinUntil([&] { return !v->IsCalculating(); }));
    v->WaitForWorker();
    EXPECT_EQ(starts, 0);
    // Button 1597 reads 计算 again once the calculation has ended.
    EXPECT_EQ(v->GetDlgItemText(1597), "计算");
    EXPECT_FALSE(v->GetProgressWindow()->isVisible());
}

TEST_F(ViewScenario, TheWorkerGetsItsOwnParametersAndAlwaysEnds)
{
    Select(201);
    CTestView* v = TestView();
    v->m_strPath = m_files.File("w.tst");
    v->m_strResultBase = m_files.File("w_结果");
    TCalcThreadParam seen;
    std::thread::id workerThread;
    int progressSeen = -1;
    // The worker copies its parameters, reports progress, prompts and then throws. The view must
    // still end the calculation, hide the progress window and report the exception with the
    // 计算过程中出现错误： prefix.
    ASSERT_TRUE(v->StartCalculation([&](const TCalcThreadParam& p) {
        seen = p;
        workerThread = std::this_thread::get_id();
        p.SendCalcStart();
        p.pProgress->SetCaption("Ostrel下部CAE系统正在执行计算");
        p.pProgress->SetStartSpan(0, 100);
        p.pProgress->SetOverallPos(42);
        p.pProgress->SetStepText("第一步");
        progressSeen = int(p.pProgress->GetSpan());
        // A prompt from the worker goes through the installed handler.
        PromptMessage("来自计算线程");
        // A file error reaches the user in the framework's words.
        throw CFileException(CFileException::fileNotFound, p.strPath);
    }));
    EXPECT_TRUE(v->GetProgressWindow()->isVisible());
    EXPECT_TRUE(SpinUntil([&] { return !v->IsCalculating(); }));
    v->WaitForWorker();
    EXPECT_NE(workerThread, std::this_thread::get_id());
    EXPECT_EQ(seen.strPath, m_files.File("w.tst"));
    // strResultName is the result base plus _ and the type name, the same as
    // GetResultFileName(-1).
    EXPECT_EQ(seen.strResultName, m_files.File("w_结果_测试桥台"));
    EXPECT_EQ(seen.strTypeName, "测试桥台");
    EXPECT_EQ(seen.strFilter, "*.tst");
    EXPECT_EQ(seen.hView, v);
    EXPECT_EQ(progressSeen, 100);
    EXPECT_EQ(v->GetProgressWindow()->GetOverallPos(), 42);
    EXPECT_EQ(v->GetProgressWindow()->GetCaptionText(), "Ostrel下部CAE系统正在执行计算");
    EXPECT_TRUE(m_prompt.Contains("来自计算线程"));
    EXPECT_TRUE(m_prompt.Contains("计算过程中出现错误：" + CFileException(CFileException::fileNotFound, seen.strPath).GetErrorMessage()));
    EXPECT_FALSE(v->GetProgressWindow()->isVisible());
}

// Under output form 2 the calculation book is the text book, and 查看结果 opens it. A book that is
// not there (a project without a file, a project never calculated) is not handed to the editor: the
// user is told why.
TEST_F(ViewScenario, ViewResultOpensTheTextBookUnderEveryOutputForm)
{
    Select(201);
    CTestView* v = TestView();
    const std::string opened = m_files.File("opened.txt");
    const std::string editor = testsupport::WriteRecordingEditor(m_files, opened);
    const std::string before = g_Options.editorPath;
    g_Options.editorPath = editor;
    // Before any save the path is the placeholder, which gives the first prompt. After the save-as
    // the book has a name but no file, which gives the second.
    v->OnAppCommand(VC_VIEWRESULT);
    FileAnswers files;
    files.answers = {m_files.File("v.tst")};
    v->OnAppCommand(VC_SAVEAS);
    ASSERT_EQ(v->m_strPath, m_files.File("v.tst"));
    const std::string book = v->GetResultFileName(0);
    v->OnAppCommand(VC_VIEWRESULT);
    ASSERT_EQ(m_prompt.prompts.size(), 2u);
    EXPECT_EQ(m_prompt.prompts[0].text, "当前项目没有计算书，请先计算。");
    EXPECT_EQ(m_prompt.prompts[1].text, "计算书“" + book + "”不存在，请先计算。");
    for (const auto& p : m_prompt.prompts)
        EXPECT_EQ(p.caption, "提醒");
    m_prompt.prompts.clear();
    // Two bytes are enough for the book to exist; the editor set in editorPath records the
    // argument it was started with in opened.
    testsupport::WriteFileBytes(book, {0xFF, 0xFE});
    // Output forms 0 and 2 must both open the text book GetResultFileName(0).
    for (int form : {0, 2}) {
        std::filesystem::remove(opened);
        v->GetProjectInfo().m_nOutputForm = form;
        v->OnAppCommand(VC_VIEWRESULT);
        // Up to 300 waits of 10 ms for opened to be written.
        for (int wait = 0; wait < 300 && testsupport::ReadFileBytes(opened).empty(); ++wait)
            QTest::qWait(10);
        const std::vector<uint8_t> arg = testsupport::ReadFileBytes(opened);
        EXPECT_EQ(std::string(arg.begin(), arg.end()), book) << form;
    }
    // editorPath is global and is restored before the final check.
    g_Options.editorPath = before;
    EXPECT_TRUE(m_prompt.prompts.empty());
}

TEST_F(ViewScenario, NewAfterAnUnsuccessfulSaveKeepsTheData)
{
    Select(201);
    CTestView* v = TestView();
    v->m_page.SetDlgItemText(1100, "6.5");
    FileAnswers files;  // save-as cancelled
    // Yes to the save question starts a save-as that is cancelled, so New must stop, keep 6.5 and
    // keep the flag set.
    m_prompt.answers = {IDYES};
    v->OnAppCommand(VC_NEW);
    ASSERT_EQ(m_prompt.prompts.size(), 1u);  // asked once
    EXPECT_EQ(m_prompt.prompts[0].text, "当前数据已修改，是否保存？");
    EXPECT_EQ(v->m_page.GetDlgItemText(1100), "6.5");
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    // No: a new project with the defaults.
    m_prompt.answers = {IDNO};
    v->OnAppCommand(VC_NEW);
    EXPECT_EQ(m_prompt.prompts.size(), 2u);
    // 1.5 is the default that OnFileNew writes into m_doubles[0].
    EXPECT_EQ(v->m_page.GetDlgItemText(1100), "1.5");
    EXPECT_FALSE(GetActiveDocument()->IsModified());
}
