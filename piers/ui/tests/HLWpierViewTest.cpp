// The hollow pier through its user interface: the tree node, the four pages, saving and reopening a
// ".hrp" file, the preview, and calculations of a hollow and a slab body through the stand-in
// service on the worker thread.
#include <QString>
#include <filesystem>

#include "model/CalcServiceLink.h"
#include "piers/HLWpier.h"
#include "piers/ui/tests/PierUiFixture.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/ScreenFit.h"

using piertest::HollowPierViewTest;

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

TEST_F(HollowPierViewTest, NodeShowsTheFourPagesWithTheDefaultsOfANewPier)
{
    CTabs* tabs = m_view->GetTabs();
    ASSERT_EQ(tabs->GetPageCount(), 4);
    EXPECT_EQ(tabs->GetTitle(2), "墩身数据");
    EXPECT_EQ(tabs->GetPage(2), &Body());
    EXPECT_EQ(Body().GetCaption(), "空心墩墩身");
    EXPECT_EQ(m_view->m_strPath, "*.hrp");
    EXPECT_EQ(m_view->GetViewTypeName(), "薄壁空心墩");
    EXPECT_EQ(m_view->GetStructureKind(), 2);
    EXPECT_EQ(m_view->m_tabFoundation.GetCapType(), TFoundationBlock::RectangularCap);
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    EXPECT_EQ(Body().GetDlgItemText(1100), "40");
    EXPECT_EQ(Body().GetDlgItemText(1101), "8");
    EXPECT_EQ(Body().GetDlgItemText(1102), "2.5");
    EXPECT_EQ(Body().GetDlgItemText(1107), "13");
    EXPECT_EQ(Body().GetDlgItemText(1116), "20");
}

TEST_F(HollowPierViewTest, EditSaveReopenAndCalculateHollowAndSlab)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    Body().SetDlgItemText(1100, "35.5");
    const std::string path = SaveAs("空心墩.hrp");
    ASSERT_TRUE(std::filesystem::exists(path));
    {
        CHLWpier pier;
        ASSERT_TRUE(pier.LoadFromFile(path));
        EXPECT_DOUBLE_EQ(pier.m_Body.m_dHeight, 35.5);
        EXPECT_EQ(pier.m_PierCap.m_dSize[5], 0.0);
    }
    m_view->OnAppCommand(VC_NEW);
    EXPECT_EQ(Body().GetDlgItemText(1100), "40");
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_EQ(Body().GetDlgItemText(1100), "35.5");

    for (bool slab : {false, true}) {
        SCOPED_TRACE(slab);
        if (slab) {
            Body().SetDlgItemText(1103, "4");  // 2 tw = B: no void
            SaveAs("空心墩.hrp");
        }
        m_prompt.Clear();
        m_view->OnButtonClicked(1597);
        EXPECT_TRUE(m_view->IsCalculating());
        EXPECT_EQ(m_view->m_param.strResultName, m_files.File("空心墩_结果_薄壁空心墩"));
        ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
        m_view->WaitForWorker();
        EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts()[0];
        const std::string text = BookText(testsupport::ReadFileBytes(m_files.File("空心墩_结果_薄壁空心墩.txt")));
        EXPECT_NE(text.find(slab ? "矩形板式桥墩计算" : "薄壁空心式桥墩计算"), std::string::npos) << text.substr(0, 200);
        EXPECT_NE(text.find("35.500m"), std::string::npos);
        EXPECT_NE(text.find("本桥墩结果汇总"), std::string::npos);
    }
}

TEST_F(HollowPierViewTest, PreviewDrawsPlanElevationAndSideOfThePagesValues)
{
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    Body().SetDlgItemText(1100, "30");
    m_view->DrawPreview(&pictal, 1, 0);
    std::string calls;
    for (const TPictalCall& c : recorder->Calls())
        calls += c.ToString() + "\n";
    for (const char* title : {"\"平面图\"", "\"立面图\"", "\"侧面图\""})
        EXPECT_NE(calls.find(title), std::string::npos) << title;
    // The body's height on screen reaches the side view: its outline stands 3000 high.
    EXPECT_NE(calls.find(",3000,250,0,4,0,2,0,1)"), std::string::npos);
    EXPECT_EQ(m_view->m_strPath, "*.hrp");
}

// The window opened on a 1600 x 1000 screen fits the widest page, its lists of long items included;
// maximised on a 1280 x 800 screen no page scrolls sideways.
TEST_F(HollowPierViewTest, TheWindowFitsThePagesWithTheirLongestListItems)
{
    // The view chosen in the tree of a shown window, as the user does.
    m_frame->SetScreenRoom(QSize(1600, 1000));
    m_frame->show();
    const int node = m_frame->m_current.id;
    m_frame->SelectStructure(*m_frame->FindNode(101));
    m_frame->SelectStructure(*m_frame->FindNode(node));
    m_view = dynamic_cast<CHLWpierView*>(m_frame->GetWorkForm());
    ASSERT_NE(m_view, nullptr);
    QApplication::processEvents();
    testsupport::ExpectEveryPageFitsSideways(*m_view->GetTabs());
    testsupport::ShowMaximisedOnA1280x800Screen(*m_frame);
    testsupport::ExpectEveryPageFitsSideways(*m_view->GetTabs());
}
