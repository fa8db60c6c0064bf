// The column abutment through its user interface: the tree node, the four pages in abutment form with
// the foundation held to cap type 5, saving and reopening a ".pla" file, an older file, preview, data
// check and a calculation through the stand-in service on the worker thread.
#include <filesystem>

#include "abutments/PLLabutment.h"
#include "abutments/ui/tests/PllUiFixture.h"
#include "model/CalcServiceLink.h"
#include "platform/Archive.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/SupportTestSupport.h"

using plltest::PllViewTest;
using supporttest::BookText;

// A new view shows its four pages with the defaults. The foundation page's layout lock of 1 holds
// it to the PileCapBeam cap type checked at the end, and the document starts unmodified.
TEST_F(PllViewTest, NodeShowsTheFourPagesWithTheDefaultsOfANewAbutment)
{
    CTabs* tabs = m_view->GetTabs();
    ASSERT_EQ(tabs->GetPageCount(), 4);
    EXPECT_EQ(tabs->GetTitle(2), "台身数据");
    EXPECT_EQ(tabs->GetTitle(3), "基础数据");
    EXPECT_EQ(m_view->m_strPath, "*.pla");
    EXPECT_EQ(m_view->GetViewTypeName(), "柱式桥台");
    EXPECT_EQ(m_view->GetStructureKind(), 1);
    EXPECT_EQ(m_view->m_tabFoundation.m_nLayoutLock, 1);
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    EXPECT_EQ(Body().GetDlgItemText(1100), "3");
    EXPECT_EQ(Body().GetDlgItemText(1102), "1");
    EXPECT_EQ(Body().GetDlgItemText(1103), "1.4");
    EXPECT_EQ(Body().GetDlgItemText(1104), "0.1");
    EXPECT_EQ(Body().GetDlgItemText(1131), "50000");
    EXPECT_EQ(Body().GetDlgItemText(1138), "0");
    EXPECT_EQ(m_view->m_tabFoundation.GetCapType(), TFoundationBlock::PileCapBeam);
}

TEST_F(PllViewTest, EditSaveReopenAndCalculateWritesTheBook)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    m_view->GetTabs()->SelectPage(2);
    // Setting a body edit marks the document modified. This is checked before SaveAs writes it.
    Body().SetDlgItemText(1102, "4.25");
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    const std::string path = SaveAs("桥台.pla");
    ASSERT_TRUE(std::filesystem::exists(path));
    {
        // A fresh CPLLabutment reads the file back, so the check does not go through the view.
        // Edit 1102 lands in m_Columns.m_dHeight.
        CPLLabutment a;
        ASSERT_TRUE(a.LoadFromFile(path));
        EXPECT_DOUBLE_EQ(a.m_Columns.m_dHeight, 4.25);
        EXPECT_EQ(a.m_Foundation.GetKind(), TFoundationBlock::PileCapBeam);
    }
    // VC_NEW resets edit 1102 to its default "1", so the "4.25" seen afterwards can only come from
    // the reopened file.
    m_view->OnAppCommand(VC_NEW);
    EXPECT_EQ(Body().GetDlgItemText(1102), "1");
    // m_fileAnswers supplies the path the open dialog would otherwise ask for.
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_EQ(Body().GetDlgItemText(1102), "4.25");
    EXPECT_FALSE(GetActiveDocument()->IsModified());

    // The prompt is cleared first, so an empty prompt list after the calculation means it raised
    // no message.
    m_prompt.Clear();
    // Button 1597 starts the calculation. IsCalculating is true at once, and the result name joins
    // the file's base, "_结果_" and the view type name.
    m_view->OnButtonClicked(1597);
    EXPECT_TRUE(m_view->IsCalculating());
    EXPECT_EQ(m_view->m_param.strResultName, m_files.File("桥台_结果_柱式桥台"));
    // SpinUntil waits until the calculation ends, and WaitForWorker joins the worker before the
    // book is read.
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts()[0];
    const std::string text = BookText(testsupport::ReadFileBytes(m_files.File("桥台_结果_柱式桥台.txt")));
    EXPECT_NE(text.find("柱式桥台计算"), std::string::npos);
    // The book prints the height with three decimals, so 4.25 appears as "4.250m".
    EXPECT_NE(text.find("柱身高度：4.250m"), std::string::npos);
    EXPECT_NE(text.find("本桥台结果汇总"), std::string::npos);
}

TEST_F(PllViewTest, OlderFileOpensWithTheWarningAndTheFoundationOfType5)
{
    CPLLabutment a;
    a.m_Columns.m_dHeight = 4.5;       // before the cut
    a.m_ApproachSlab.m_dLength = 6.5;  // after the cut: the default shows
    CMemFile mem;
    {
        // Only the records up to m_BackWall are written. The column height of 4.5 reaches the
        // file, while the approach slab's 6.5 does not and falls back to the default "8" shown in
        // edit 1142.
        CArchive ar(mem, CArchive::store);
        ar << a.m_ProjectInfo << a.m_Superstructure << a.m_BackfillSoil << a.m_Seismic << a.m_CapBeam << a.m_Columns
           << a.m_WingWalls << a.m_BackWall;
    }
    const std::string old = m_files.File("老.pla");
    testsupport::WriteFileBytes(old, mem.Data());
    m_prompt.Clear();
    m_fileAnswers = {old};
    m_view->OnAppCommand(VC_OPEN);
    // The shortened archive brings up the older-file warning, yet the values read before the cut
    // are kept.
    EXPECT_TRUE(m_prompt.Contains("这可能是由于您打开了一个老版本的数据文件造成的"));
    EXPECT_EQ(Body().GetDlgItemText(1102), "4.5");
    EXPECT_EQ(Body().GetDlgItemText(1142), "8");
    EXPECT_EQ(m_view->m_tabFoundation.GetCapType(), TFoundationBlock::PileCapBeam);
}

TEST_F(PllViewTest, PreviewDrawsTheSideViewAndDataCheckGivesTheHeader)
{
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    m_view->DrawPreview(&pictal, 1, 0);
    // The recorded calls are joined into one text so that the caption "侧面图" can be searched for in
    // it.
    std::string calls;
    for (const TPictalCall& c : recorder->Calls())
        calls += c.ToString() + "\n";
    EXPECT_NE(calls.find("\"侧面图\""), std::string::npos);

    SaveAs("复核.pla");
    // Button 1593 writes the data-check listing. At least two bytes are required before it is
    // decoded, and it must hold no "<柱身>" section.
    m_view->OnButtonClicked(1593);
    const std::vector<uint8_t> listing = testsupport::ReadFileBytes(m_files.File("复核_结果_柱式桥台_复核数据.txt"));
    ASSERT_GE(listing.size(), 2u);
    EXPECT_EQ(BookText(listing).find("<柱身>"), std::string::npos);
}

TEST_F(PllViewTest, OutputFormTwoOffersNoWordBookAndWritesTheTextBook)
{
    // As every support: its Word books hold no content, so none is offered or written.
    m_view->GetProjectInfo().m_nOutputForm = 2;
    SaveAs("文档.pla");
    m_prompt.Clear();
    // Two IDYES answers are queued in case output form 2 asks. The empty prompt list afterwards
    // shows that nothing was asked.
    m_prompt.answers = {IDYES, IDYES};
    EXPECT_EQ(m_view->OnCalculate(0), 1);
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    EXPECT_TRUE(m_prompt.Texts().empty()) << testing::PrintToString(m_prompt.Texts());
    const std::string base = m_files.File("文档_结果_柱式桥台");
    EXPECT_TRUE(std::filesystem::exists(base + ".txt"));
    // Neither Word book exists after the calculation; only the text book is written.
    EXPECT_FALSE(std::filesystem::exists(base + "_桥梁下部计算书.docx"));
    EXPECT_FALSE(std::filesystem::exists(base + "_calcul de l'infrastructure du pont.docx"));
}

// The body and foundation pages of a 2013-series project: the lists and inputs of the 2004 series.
TEST_F(PllViewTest, A2013SeriesProjectShowsEveryPageOfThe2004Series)
{
    // The shared helper checks, for CPLLabutment, that a code-2 project shows the body and
    // foundation pages of code 0.
    CheckCodeTwoShowsThePagesOfCodeZero<CPLLabutment>();
}
