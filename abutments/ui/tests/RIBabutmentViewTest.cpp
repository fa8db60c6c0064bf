// The rib abutment through its user interface: the tree node, the four pages in abutment form,
// saving and reopening a ".rba" file, an older file, a damaged file, preview, data check and a calculation through
// the stand-in service on the worker thread.
#include <filesystem>

#include "abutments/RIBabutment.h"
#include "abutments/ui/tests/RibUiFixture.h"
#include "model/CalcServiceLink.h"
#include "platform/Archive.h"
#include "shell/dialogs/DlgExecute.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

using ribtest::BookText;
using ribtest::RibViewTest;

TEST_F(RibViewTest, NodeShowsTheFourPagesWithTheDefaultsOfANewAbutment)
{
    CTabs* tabs = m_view->GetTabs();
    ASSERT_EQ(tabs->GetPageCount(), 4);
    EXPECT_EQ(tabs->GetTitle(0), "通用数据");
    EXPECT_EQ(tabs->GetTitle(1), "上部数据");
    EXPECT_EQ(tabs->GetTitle(2), "台身数据");
    EXPECT_EQ(tabs->GetTitle(3), "基础数据");
    EXPECT_EQ(m_view->m_strPath, "*.rba");
    EXPECT_EQ(m_view->GetViewTypeName(), "肋式桥台");
    EXPECT_EQ(m_view->GetStructureKind(), 1);
    EXPECT_EQ(m_view->m_tabFoundation.m_nLayoutLock, 0);
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    for (CTabBODY* page : {static_cast<CTabBODY*>(&m_view->m_tabGeneral),
             static_cast<CTabBODY*>(&m_view->m_tabSuperstructure), static_cast<CTabBODY*>(&Body()),
             static_cast<CTabBODY*>(&m_view->m_tabFoundation)})
        EXPECT_EQ(page->m_nSpanMode, 1);
    // The constructor's ribs and accessories on the body page.
    EXPECT_EQ(Body().GetDlgItemText(1100), "3");
    EXPECT_EQ(Body().GetDlgItemText(1102), "3.5");
    EXPECT_EQ(Body().GetDlgItemText(1109), "13");
    EXPECT_EQ(Body().GetDlgItemText(1113), "1.95");
    EXPECT_EQ(Body().GetDlgItemText(1126), "3.65");
    EXPECT_EQ(Body().GetDlgItemText(1131), "50000");
    EXPECT_EQ(Body().GetDlgItemText(1140), "0.36");
    EXPECT_EQ(Body().IsDlgButtonChecked(1400), 1);
    // The bearing count of the one bearing row is editable on the superstructure page.
    EXPECT_TRUE(m_view->m_tabSuperstructure.Item<QWidget>(1116)->isEnabled());
    // The foundation page holds the abutment's dumbbell cap.
    EXPECT_EQ(m_view->m_tabFoundation.GetCapType(), TFoundationBlock::DumbbellCap);
}

TEST_F(RibViewTest, EditSaveReopenAndCalculateWritesTheBook)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    m_view->GetTabs()->SelectPage(2);
    Body().SetDlgItemText(1102, "4.25");
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    const std::string path = SaveAs("桥台.rba");
    ASSERT_TRUE(std::filesystem::exists(path));
    {
        CRIBabutment a;
        ASSERT_TRUE(a.LoadFromFile(path));
        EXPECT_DOUBLE_EQ(a.m_Ribs.m_dHeight, 4.25);
        EXPECT_EQ(a.m_Stoppers.m_nAlike, 1);
        EXPECT_EQ(a.m_CapBeam.GetKind(), TFoundationBlock::CapBeam);
    }
    m_view->OnAppCommand(VC_NEW);
    EXPECT_EQ(Body().GetDlgItemText(1102), "3.5");
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_EQ(Body().GetDlgItemText(1102), "4.25");
    EXPECT_FALSE(GetActiveDocument()->IsModified());

    m_prompt.Clear();
    m_view->OnButtonClicked(1597);
    EXPECT_TRUE(m_view->IsCalculating());
    EXPECT_TRUE(m_view->GetProgressWindow()->isVisible());
    EXPECT_EQ(m_view->m_param.strResultName, m_files.File("桥台_结果_肋式桥台"));
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    EXPECT_FALSE(m_view->GetProgressWindow()->isVisible());
    EXPECT_EQ(m_view->GetDlgItemText(1597), "计算");
    EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts()[0];
    const std::vector<uint8_t> book = testsupport::ReadFileBytes(m_files.File("桥台_结果_肋式桥台.txt"));
    ASSERT_GE(book.size(), 2u);
    EXPECT_EQ(book[0], 0xFF);
    EXPECT_EQ(book[1], 0xFE);
    const std::string text = BookText(book);
    EXPECT_NE(text.find("肋式桥台计算"), std::string::npos);
    EXPECT_NE(text.find("肋身高度：4.250m"), std::string::npos);
    EXPECT_NE(text.find("本桥台结果汇总"), std::string::npos);
}

TEST_F(RibViewTest, OlderFileOpensWithTheWarningAndKeepsWhatWasRead)
{
    CRIBabutment a;
    a.m_Ribs.m_dHeight = 4.5;          // before the cut
    a.m_ApproachSlab.m_dLength = 6.5;  // after the cut: the default shows
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << a.m_ProjectInfo << a.m_Superstructure << a.m_BackfillSoil << a.m_Seismic << a.m_CapBeam << a.m_Ribs
           << a.m_WingWalls << a.m_BackWall;
    }
    const std::string old = m_files.File("老.rba");
    testsupport::WriteFileBytes(old, mem.Data());
    m_prompt.Clear();
    m_fileAnswers = {old};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_TRUE(m_prompt.Contains("这可能是由于您打开了一个老版本的数据文件造成的"));
    EXPECT_EQ(m_view->m_strPath, old);
    EXPECT_EQ(Body().GetDlgItemText(1102), "4.5");
    EXPECT_EQ(Body().GetDlgItemText(1142), "8");
}

// A damaged copy of a saved file is refused on Open with the framework's message, and Ctrl+S
// afterwards writes the file that was open before, never the damaged one.
TEST_F(RibViewTest, ADamagedFileIsRefusedAndNeverWritten)
{
    m_frame->show();
    Body().SetDlgItemText(1102, "4.25");
    const std::string good = SaveAs("好.rba");
    ASSERT_FALSE(GetActiveDocument()->IsModified());
    ExpectDamagedCopiesAreRefusedAndNeverWritten(good);
    EXPECT_EQ(Body().GetDlgItemText(1102), "4.25");
}

TEST_F(RibViewTest, PreviewDrawsTheFittedSideView)
{
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    m_view->DrawPreview(&pictal, 1, 0);
    std::string calls;
    for (const TPictalCall& c : recorder->Calls())
        calls += c.ToString() + "\n";
    EXPECT_EQ(calls.rfind("xClean", 0), 0u) << calls.substr(0, 200);
    EXPECT_NE(calls.find("\"侧面图\""), std::string::npos);
    recorder->ClearCalls();
    m_view->DrawPreview(&pictal, 1, 2);  // plan: the rib abutment draws nothing
    for (const TPictalCall& c : recorder->Calls())
        EXPECT_EQ(c.ToString().find("侧面图"), std::string::npos);
}

TEST_F(RibViewTest, DataCheckGivesTheHeaderOnlyListing)
{
    SaveAs("复核.rba");
    m_view->OnButtonClicked(1593);
    const std::vector<uint8_t> listing = testsupport::ReadFileBytes(m_files.File("复核_结果_肋式桥台_复核数据.txt"));
    ASSERT_GE(listing.size(), 2u);
    EXPECT_EQ(listing[0], 0xFF);
    EXPECT_EQ(listing[1], 0xFE);
    EXPECT_EQ(BookText(listing).find("<肋身>"), std::string::npos);
}

TEST_F(RibViewTest, OutputFormTwoOffersNoWordBookAndWritesTheTextBook)
{
    // The rib abutment's Word books hold no content: none is offered or written.
    m_view->GetProjectInfo().m_nOutputForm = 2;
    SaveAs("文档.rba");
    m_prompt.Clear();
    m_prompt.answers = {IDYES, IDYES};
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    EXPECT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());
    const std::string base = m_files.File("文档_结果_肋式桥台");
    EXPECT_TRUE(std::filesystem::exists(base + ".txt"));
    EXPECT_FALSE(std::filesystem::exists(base + "_桥梁下部计算书.docx"));
    EXPECT_FALSE(std::filesystem::exists(base + "_calcul de l'infrastructure du pont.docx"));
}

// The body and foundation pages of a 2013-series project: the lists and inputs of the 2004 series.
TEST_F(RibViewTest, A2013SeriesProjectShowsEveryPageOfThe2004Series)
{
    CheckCodeTwoShowsThePagesOfCodeZero<CRIBabutment>();
}
