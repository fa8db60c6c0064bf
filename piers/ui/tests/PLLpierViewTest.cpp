// The column pier through its user interface: the tree node, the four pages, saving and reopening a
// ".prp" file, an older file, and a calculation through the stand-in service on the worker thread.
#include <QComboBox>
#include <QString>
#include <filesystem>
#include <fstream>

#include "model/CalcServiceLink.h"
#include "piers/PLLpier.h"
#include "piers/ui/tests/PierUiFixture.h"
#include "shell/dialogs/DlgExecute.h"
#include "shell/dialogs/DlgProject.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "platform/Archive.h"

using piertest::PierViewTest;

namespace {

// The text of a UTF-16LE book after its byte-order mark.
std::string BookText(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 2)
        return {};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2), qsizetype((bytes.size() - 2) / 2))
        .toStdString();
}

}  // namespace

TEST_F(PierViewTest, NodeShowsTheFourPagesWithTheDefaultsOfANewPier)
{
    CTabs* tabs = m_view->GetTabs();
    ASSERT_EQ(tabs->GetPageCount(), 4);
    EXPECT_EQ(tabs->GetTitle(0), "通用数据");
    EXPECT_EQ(tabs->GetTitle(1), "上部数据");
    EXPECT_EQ(tabs->GetTitle(2), "墩身数据");
    EXPECT_EQ(tabs->GetTitle(3), "基础数据");
    EXPECT_EQ(tabs->GetPage(2), &Body());
    EXPECT_EQ(m_view->m_strPath, "*.prp");
    EXPECT_EQ(m_view->GetViewTypeName(), "柱式桥墩");
    EXPECT_EQ(m_view->GetStructureKind(), 2);
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    for (CTabBODY* page : {static_cast<CTabBODY*>(&m_view->m_tabGeneral), static_cast<CTabBODY*>(&m_view->m_tabSuperstructure),
             static_cast<CTabBODY*>(&Body()), static_cast<CTabBODY*>(&m_view->m_tabFoundation)})
        EXPECT_EQ(page->m_nSpanMode, 2);
    // The constructor's column body and cap on the body page.
    EXPECT_EQ(Body().GetDlgItemText(1101), "6.5");
    EXPECT_EQ(Body().GetDlgItemText(1102), "2");
    EXPECT_EQ(Body().GetDlgItemText(1103), "6.4");
    EXPECT_EQ(Body().GetDlgItemText(1100), "1.5");
    EXPECT_EQ(Body().GetDlgItemText(1108), "1.5");
    EXPECT_EQ(Body().GetDlgItemText(1107), "13");
    EXPECT_TRUE(Body().IsControlVisible(1701));   // cap beam on the columns
    EXPECT_FALSE(Body().IsControlVisible(1704));  // no flared head
    EXPECT_FALSE(Body().IsControlVisible(1303));  // design code 0: no behaviour factor
    EXPECT_FALSE(Body().IsControlVisible(1122));  // round columns: no thickness
}

TEST_F(PierViewTest, EditSaveReopenAndCalculateWritesTheBook)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    m_view->GetTabs()->SelectPage(2);
    Body().SetDlgItemText(1101, "7.25");
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    const std::string path = SaveAs("桥墩.prp");
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(GetActiveDocument()->IsModified());

    // The file holds the edit.
    {
        CPLLpier pier;
        ASSERT_TRUE(pier.LoadFromFile(path));
        EXPECT_DOUBLE_EQ(pier.m_ColumnBody.m_dHeight, 7.25);
        EXPECT_EQ(pier.m_ProjectInfo.m_nCodeIndex, 0);
    }

    // New shows the defaults again; Open brings the file back.
    m_view->OnAppCommand(VC_NEW);
    EXPECT_EQ(Body().GetDlgItemText(1101), "6.5");
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_EQ(m_view->m_strPath, path);
    EXPECT_EQ(Body().GetDlgItemText(1101), "7.25");
    EXPECT_FALSE(GetActiveDocument()->IsModified());

    // Calculate: the progress window while it runs, the book afterwards, the view idle again.
    m_prompt.Clear();
    m_view->OnButtonClicked(1597);
    EXPECT_TRUE(m_view->IsCalculating());
    EXPECT_TRUE(m_view->GetProgressWindow()->isVisible());
    EXPECT_EQ(m_view->m_param.strResultName, m_files.File("桥墩_结果_柱式桥墩"));
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    EXPECT_FALSE(m_view->GetProgressWindow()->isVisible());
    EXPECT_EQ(m_view->GetDlgItemText(1597), "计算");
    EXPECT_EQ(m_view->GetProgressWindow()->windowTitle().toStdString(), "Ostrel下部CAE系统");
    EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts()[0];

    const std::vector<uint8_t> book = testsupport::ReadFileBytes(m_files.File("桥墩_结果_柱式桥墩.txt"));
    ASSERT_GE(book.size(), 2u);
    EXPECT_EQ(book[0], 0xFF);
    EXPECT_EQ(book[1], 0xFE);
    const std::string text = BookText(book);
    EXPECT_NE(text.find("柱式桥墩计算"), std::string::npos) << text.substr(0, 200);
    EXPECT_NE(text.find("7.250m"), std::string::npos);
}

TEST_F(PierViewTest, SecondCalculateWhileOneRunsIsRefused)
{
    SaveAs("两次.prp");
    ASSERT_FALSE(GetActiveDocument()->IsModified());
    m_prompt.Clear();
    // The worker waits for this thread at its first progress update, so the first calculation is
    // still running when the second is asked for.
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    const TCalcThreadParam first = m_view->m_param;
    m_view->OnButtonClicked(1597);
    EXPECT_EQ(m_view->OnCalculate(0), CSupportView::CALC_REFUSED_RUNNING);
    m_view->OnAppCommand(VC_CALCULATE);
    const std::vector<std::string> texts = m_prompt.Texts();
    ASSERT_EQ(texts.size(), 3u);
    for (const std::string& t : texts)
        EXPECT_EQ(t, kCalculationRunningText);
    // The running calculation kept its block.
    EXPECT_EQ(m_view->m_param.doneSent, first.doneSent);

    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    EXPECT_TRUE(std::filesystem::exists(m_files.File("两次_结果_柱式桥墩.txt")));
    // Idle again: the next calculation starts.
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
}

TEST_F(PierViewTest, CalculateRefusesUnsavedDataAndAMissingService)
{
    // A new project: the question, answered No, starts nothing.
    m_prompt.answers = {IDNO};
    EXPECT_EQ(m_view->OnCalculate(0), 2);
    EXPECT_TRUE(m_prompt.Contains("计算前请先保存数据文件，是否保存？"));
    EXPECT_FALSE(m_view->IsCalculating());

    SaveAs("无服务.prp");
    g_CalcService.Disconnect();
    m_prompt.Clear();
    EXPECT_EQ(m_view->OnCalculate(0), 99);
    EXPECT_TRUE(m_prompt.Contains("Korvi设计系统通讯连接失败！"));
    EXPECT_FALSE(m_view->IsCalculating());
    EXPECT_FALSE(std::filesystem::exists(m_files.File("无服务_结果_柱式桥墩.txt")));
}

TEST_F(PierViewTest, DoneNoticeArrivesWhenTheDataFileIsGone)
{
    const std::string path = SaveAs("消失.prp");
    std::filesystem::remove(path);
    // The view believes the file saved; the worker cannot read it and still ends the calculation.
    m_view->OnCalculate(0);
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    EXPECT_FALSE(m_view->GetProgressWindow()->isVisible());
    EXPECT_EQ(m_view->GetDlgItemText(1597), "计算");
}

TEST_F(PierViewTest, OlderFileOpensWithTheWarningAndKeepsWhatWasRead)
{
    const std::string path = SaveAs("全.prp");
    CPLLpier pier;
    ASSERT_TRUE(pier.LoadFromFile(path));
    pier.m_PierCap.m_dSize[0] = 1.75;  // read: the file holds it
    pier.m_ColumnBody.m_dHeight = 9.5;  // not in the older file: the default shows
    const std::string full = m_files.File("长.prp");
    ASSERT_TRUE(pier.SaveToFile(full));
    // An older layout: the file ends after the pier cap.
    std::vector<uint8_t> bytes = testsupport::ReadFileBytes(full);
    CPLLpier head;
    head.m_PierCap = pier.m_PierCap;
    head.m_ProjectInfo = pier.m_ProjectInfo;
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << head.m_ProjectInfo << head.m_Superstructure << head.m_Seismic << head.m_PierCap;
    }
    const size_t cut = mem.Data().size();
    ASSERT_LT(cut, bytes.size());
    bytes.resize(cut);
    const std::string old = m_files.File("老.prp");
    testsupport::WriteFileBytes(old, bytes);

    m_prompt.Clear();
    m_fileAnswers = {old};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_TRUE(m_prompt.Contains("这可能是由于您打开了一个老版本的数据文件造成的")) << m_prompt.Texts().size();
    EXPECT_EQ(m_view->m_strPath, old);
    EXPECT_EQ(Body().GetDlgItemText(1108), "1.75");
    EXPECT_EQ(Body().GetDlgItemText(1101), "6.5");
}

TEST_F(PierViewTest, CancelledOpenKeepsTheEditsOnScreen)
{
    const std::string path = SaveAs("留.prp");
    Body().SetDlgItemText(1101, "8");
    m_prompt.answers = {IDNO};  // do not save
    m_fileAnswers = {""};       // cancel the dialog
    m_view->OnFileOpen();
    EXPECT_EQ(m_view->m_strPath, path);
    EXPECT_EQ(Body().GetDlgItemText(1101), "8");
    EXPECT_TRUE(GetActiveDocument()->IsModified());
}

TEST_F(PierViewTest, ValueThatIsNoNumberIsNotSaved)
{
    const std::string path = SaveAs("数.prp");
    const std::vector<uint8_t> before = testsupport::ReadFileBytes(path);
    Body().SetDlgItemText(1103, "abc");
    m_view->OnButtonClicked(1595);
    EXPECT_TRUE(m_prompt.Contains("请输入一个数字。"));
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    EXPECT_EQ(testsupport::ReadFileBytes(path), before);
}

TEST_F(PierViewTest, PreviewDrawsTheSideViewOfThePagesValues)
{
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    Body().SetDlgItemText(1101, "12");
    m_view->DrawPreview(&pictal, 1, 0);
    std::string calls;
    for (const TPictalCall& c : recorder->Calls())
        calls += c.ToString() + "\n";
    EXPECT_EQ(calls.rfind("xClean", 0), 0u) << calls.substr(0, 200);
    EXPECT_NE(calls.find("\"侧面图\""), std::string::npos);
    // Preview works on the values on screen, not on a file.
    EXPECT_EQ(m_view->m_strPath, "*.prp");
    recorder->ClearCalls();
    m_view->DrawPreview(&pictal, 1, 1);  // elevation: the column pier draws nothing
    for (const TPictalCall& c : recorder->Calls())
        EXPECT_EQ(c.ToString().find("侧面图"), std::string::npos);
}

TEST_F(PierViewTest, OutputFormTwoOffersNoEmptyWordBook)
{
    // The column pier's Word books hold no results of their own: none is offered or written, and
    // the text book still opens.
    const std::string opened = m_files.File("opened.txt");
    const std::string editor = testsupport::WriteRecordingEditor(m_files, opened);
    g_Options.editorPath = editor;
    m_view->GetProjectInfo().m_nOutputForm = 2;
    SaveAs("文档.prp");
    m_prompt.Clear();
    m_prompt.answers = {IDYES, IDYES};  // a Word question would be answered Yes
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    EXPECT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());
    const std::string base = m_files.File("文档_结果_柱式桥墩");
    EXPECT_TRUE(std::filesystem::exists(base + ".txt"));
    EXPECT_FALSE(std::filesystem::exists(base + "_桥梁下部计算书.docx"));
    EXPECT_FALSE(std::filesystem::exists(base + "_calcul de l'infrastructure du pont.docx"));
    ASSERT_TRUE(SpinUntil([&] { return std::filesystem::exists(opened) && std::filesystem::file_size(opened) > 0; }));
    const std::vector<uint8_t> arg = testsupport::ReadFileBytes(opened);
    EXPECT_EQ(std::string(arg.begin(), arg.end()), base + ".txt");
}

TEST_F(PierViewTest, DataCheckListsTheSavedFile)
{
    // Unsaved: the question, answered No, writes nothing.
    m_prompt.answers = {IDNO};
    m_view->OnButtonClicked(1593);
    EXPECT_TRUE(m_prompt.Contains("复核数据文件前请先保存数据文件，是否保存？"));
    SaveAs("复核.prp");
    m_view->OnButtonClicked(1593);
    const std::vector<uint8_t> listing = testsupport::ReadFileBytes(m_files.File("复核_结果_柱式桥墩_复核数据.txt"));
    ASSERT_GE(listing.size(), 2u);
    EXPECT_EQ(listing[0], 0xFF);
    EXPECT_EQ(listing[1], 0xFE);
}
