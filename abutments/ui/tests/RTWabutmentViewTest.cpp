// The wall abutment through its user interface: the tree node, the four pages, the body page's
// exchange and its "两侧相同" lock, saving and reopening a ".rwa" file, an older file, the preview of
// the three views, the page's sketch, a calculation through the stand-in service, and the shared
// pages following the design code of each opened file.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>

#include "abutments/RTWabutment.h"
#include "abutments/ui/tests/RtwUiFixture.h"
#include "drawctl/PictalAbi.h"
#include "model/CalcServiceLink.h"
#include "platform/Archive.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/PreviewCheck.h"
#include "testsupport/ViewLayoutCheck.h"

using rtwtest::BookText;
using rtwtest::RtwViewTest;

namespace {

template <class R>
std::vector<uint8_t> Bytes(const R& record)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << record;
    }
    return mem.Data();
}

}  // namespace

TEST_F(RtwViewTest, NodeShowsTheFourPagesWithTheDefaultsOfANewAbutment)
{
    CTabs* tabs = m_view->GetTabs();
    ASSERT_EQ(tabs->GetPageCount(), 4);
    EXPECT_EQ(tabs->GetTitle(2), "台身数据");
    EXPECT_EQ(m_view->m_strPath, "*.rwa");
    EXPECT_EQ(m_view->GetViewTypeName(), "墙式桥台");
    EXPECT_EQ(m_view->GetStructureKind(), 1);
    EXPECT_FALSE(GetActiveDocument()->IsModified());
    EXPECT_EQ(Body().GetTemplateId(), 313);
    EXPECT_EQ(Body().GetCaption(), "墙式台台身");
    EXPECT_EQ(Body().GetDlgItemText(1100), "5");
    EXPECT_EQ(Body().GetDlgItemText(1101), "13");
    EXPECT_EQ(Body().GetDlgItemText(1103), "1.3");
    EXPECT_EQ(Body().GetDlgItemText(1132), "-1");
    EXPECT_EQ(Body().GetDlgItemText(1124), "5");
    EXPECT_EQ(Body().IsDlgButtonChecked(1400), 1);
    EXPECT_EQ(Body().IsDlgButtonChecked(1300), 1);
    EXPECT_TRUE(Body().Item<QLineEdit>(1120)->isReadOnly());
    EXPECT_EQ(m_view->m_tabFoundation.GetCapType(), TFoundationBlock::RectangularCap);
    for (int t = 0; t <= 10; ++t) {
        const bool allowed = t == 0 || t == 3 || (t >= 7 && t <= 10);
        EXPECT_EQ(Body().IsCapTypeAllowed(t), allowed) << t;
        EXPECT_EQ(m_view->QueryBodyPage(t) != 0, allowed) << t;
    }
}

TEST_F(RtwViewTest, RecordsThroughThePageComeBackWithTheDerivedValues)
{
    CRTWabutment a;
    a.m_FrontWall.SetValues(5.5, 12.5, 1.9, 0.45, 0.65, 1.25, 0.35, 1.15);
    a.m_FrontWall.SetEccentricity(0.12);
    a.m_FrontWall.SetTransverseStiffness(65000);
    a.m_FrontWall.SetMaterial(2, 1, 3, 0.045);
    a.m_BackWall.SetValues(2.1, 11.0, 0.75, 0.55, 1.4, 0.05, 0.45, 0.7, 1.1);  // a different length
    a.m_SideWalls.SetValues(7.6, 0.7, 4.8, 0.9, 2.3, 2.2, 0, 0, 0, 1);
    a.m_SideWalls.m_Material.Set(1, 0, 2, 0.055);
    a.m_Stoppers.SetValues(0, 1.1, 0.95, 0.32, 0.85, 0.28, 0, 0.8, 0.31, 0.75, 0.27, 0);
    a.m_ApproachSlab.SetValues(0.37, 11.2, 7.5, 6);
    a.m_ConeSlope.SetValues(1.25, 0.4, -0.2, 0.7);
    a.m_BackfillSoil.m_dUnitWeight = 19.5;
    a.m_BackfillSoil.m_dFrictionAngle = 33;

    Body().RecordsFromData(a);
    ASSERT_TRUE(Body().ExchangeData(false));
    // 1101 shows the front wall's width, not the back wall's length.
    EXPECT_EQ(Body().GetDlgItemText(1101), "12.5");
    EXPECT_EQ(Body().GetDlgItemText(1103), "1.25");
    EXPECT_EQ(Body().GetDlgItemText(1106), "1.15");
    EXPECT_EQ(Body().GetDlgItemText(1107), "0.35");
    EXPECT_EQ(Body().GetDlgItemText(1119), "0.8");
    EXPECT_EQ(Body().GetDlgItemText(1129), "1.1");
    EXPECT_EQ(Body().IsDlgButtonChecked(1401), 1);
    EXPECT_EQ(Body().IsDlgButtonChecked(1300), 0);
    EXPECT_EQ(Body().Item<QComboBox>(1201)->currentIndex(), 1);
    EXPECT_EQ(Body().Item<QComboBox>(1205)->currentIndex(), 2);

    ASSERT_TRUE(Body().ExchangeData(true));
    CRTWabutment back;
    Body().RecordsToData(back);
    EXPECT_EQ(Bytes(back.m_FrontWall), Bytes(a.m_FrontWall));
    EXPECT_EQ(Bytes(back.m_ApproachSlab), Bytes(a.m_ApproachSlab));
    EXPECT_EQ(Bytes(back.m_ConeSlope), Bytes(a.m_ConeSlope));
    EXPECT_EQ(back.m_BackfillSoil.m_dFrictionAngle, 33);
    // Derived on the way back: the side-wall height, the back wall's length, the stoppers' length.
    EXPECT_DOUBLE_EQ(back.m_SideWalls.m_dHeight, 5.5 + 2.1);
    EXPECT_EQ(back.m_SideWalls.m_nOneSide, 1);
    EXPECT_EQ(back.m_SideWalls.m_Material.m_nMainDiameter, 2);
    EXPECT_EQ(back.m_BackWall.m_dLength, 12.5);
    EXPECT_EQ(back.m_BackWall.m_dCapEdgeDistance, 1.1);
    EXPECT_EQ(back.m_Stoppers.m_dLength, 1.1);
    EXPECT_EQ(back.m_Stoppers.m_Right.width, 0.31);
    Body().SetDlgItemText(1129, "1.3");
    ASSERT_TRUE(Body().ExchangeData(true));
    EXPECT_EQ(Body().m_Stoppers.m_dLength, 1.3);
}

TEST_F(RtwViewTest, TheSameOnBothSidesBoxLocksTheRightBlockAfterClicksAndLoads)
{
    m_view->GetTabs()->SelectPage(2);
    QApplication::processEvents();
    auto* check = Body().Item<QAbstractButton>(1300);
    ASSERT_NE(check, nullptr);
    // Start unchecked with different right values.
    QTest::mouseClick(check, Qt::LeftButton);
    ASSERT_EQ(Body().IsDlgButtonChecked(1300), 0);
    EXPECT_FALSE(Body().Item<QLineEdit>(1120)->isReadOnly());
    Body().SetDlgItemText(1120, "0.7");

    // Check: 1115-1118 copied into 1119-1122, which become read-only.
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(Body().GetDlgItemText(1120), Body().GetDlgItemText(1116));
    EXPECT_TRUE(Body().Item<QLineEdit>(1120)->isReadOnly());
    // Typing in 1116 changes 1120 at once.
    QLineEdit* left = Body().Item<QLineEdit>(1116);
    left->selectAll();
    QTest::keyClicks(left, "0.45");
    EXPECT_EQ(Body().GetDlgItemText(1120), "0.45");
    // Saved: the right block is the left one.
    ASSERT_TRUE(Body().ExchangeData(true));
    EXPECT_EQ(Body().m_Stoppers.m_Right.width, 0.45);

    // Uncheck: editable again with the values kept.
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_FALSE(Body().Item<QLineEdit>(1120)->isReadOnly());
    EXPECT_EQ(Body().GetDlgItemText(1120), "0.45");

    // Reload an abutment with the flag set: the lock is applied by the load, not only by a click.
    CRTWabutment a;
    a.m_Stoppers.SetValues(1, 1.2, 0.6, 0.25, 0.6, 0.25, 0, 0, 0, 0, 0, 0);
    Body().RecordsFromData(a);
    ASSERT_TRUE(Body().ExchangeData(false));
    EXPECT_TRUE(Body().Item<QLineEdit>(1120)->isReadOnly());
    EXPECT_EQ(Body().GetDlgItemText(1120), "0.25");
    // A right-block edit typed into the left block is kept on saving.
    left->selectAll();
    QTest::keyClicks(left, "0.35");
    ASSERT_TRUE(Body().ExchangeData(true));
    EXPECT_EQ(Body().m_Stoppers.m_Right.width, 0.35);
}

TEST_F(RtwViewTest, EditSaveReopenAndCalculateWritesTheBook)
{
    ASSERT_TRUE(g_CalcService.IsConnected());
    m_view->GetTabs()->SelectPage(2);
    Body().SetDlgItemText(1100, "5.25");
    EXPECT_TRUE(GetActiveDocument()->IsModified());
    const std::string path = SaveAs("桥台.rwa");
    ASSERT_TRUE(std::filesystem::exists(path));
    {
        CRTWabutment a;
        ASSERT_TRUE(a.LoadFromFile(path));
        EXPECT_DOUBLE_EQ(a.m_FrontWall.m_dHeight, 5.25);
        EXPECT_DOUBLE_EQ(a.m_SideWalls.m_dHeight, 7.25);
    }
    m_view->OnAppCommand(VC_NEW);
    EXPECT_EQ(Body().GetDlgItemText(1100), "5");
    m_fileAnswers = {path};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_EQ(Body().GetDlgItemText(1100), "5.25");
    EXPECT_FALSE(GetActiveDocument()->IsModified());

    m_prompt.Clear();
    m_view->OnButtonClicked(1597);
    EXPECT_TRUE(m_view->IsCalculating());
    EXPECT_EQ(m_view->m_param.strResultName, m_files.File("桥台_结果_墙式桥台"));
    ASSERT_TRUE(SpinUntil([&] { return !m_view->IsCalculating(); }));
    m_view->WaitForWorker();
    EXPECT_TRUE(m_prompt.Texts().empty()) << m_prompt.Texts()[0];
    const std::string text = BookText(testsupport::ReadFileBytes(m_files.File("桥台_结果_墙式桥台.txt")));
    EXPECT_NE(text.find("墙式桥台计算"), std::string::npos);
    EXPECT_NE(text.find("前墙高度：5.250m"), std::string::npos);
    EXPECT_NE(text.find("<5>基础计算"), std::string::npos);
}

TEST_F(RtwViewTest, OlderFileOpensWithTheWarning)
{
    CRTWabutment a;
    a.m_FrontWall.m_dHeight = 4.5;
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << a.m_ProjectInfo << a.m_Superstructure << a.m_BackfillSoil << a.m_Seismic << a.m_FrontWall;
    }
    const std::string old = m_files.File("老.rwa");
    testsupport::WriteFileBytes(old, mem.Data());
    m_prompt.Clear();
    m_fileAnswers = {old};
    m_view->OnAppCommand(VC_OPEN);
    EXPECT_TRUE(m_prompt.Contains("这可能是由于您打开了一个老版本的数据文件造成的"));
    EXPECT_EQ(Body().GetDlgItemText(1100), "4.5");
}

TEST_F(RtwViewTest, TheSharedPagesFollowTheDesignCodeOfEachOpenedFile)
{
    CheckSharedPagesFollowTheOpenedFiles<CRTWabutment>();
}

TEST_F(RtwViewTest, PreviewDrawsTheViewsWithTheirTitlesAndThePageSketches)
{
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    auto texts = [&] {
        std::string calls;
        for (const TPictalCall& c : recorder->Calls())
            calls += c.ToString() + "\n";
        return calls;
    };
    m_view->DrawPreview(&pictal, 1, 0);
    std::string calls = texts();
    for (const char* title : {"\"平面图\"", "\"立面图\"", "\"侧面图\""})
        EXPECT_NE(calls.find(title), std::string::npos) << title;
    recorder->ClearCalls();
    m_view->DrawPreview(&pictal, 1, 3);
    calls = texts();
    EXPECT_NE(calls.find("\"侧面图\""), std::string::npos);
    EXPECT_EQ(calls.find("\"平面图\""), std::string::npos);
    EXPECT_EQ(calls.find("\"立面图\""), std::string::npos);

    // The page's control shows the elevation and the side view of the values being edited.
    recorder->ClearCalls();
    Body().SetDlgItemText(1100, "6");
    Body().RedrawSketch(1100, &pictal);
    ASSERT_FALSE(recorder->Calls().empty());
    EXPECT_EQ(recorder->Calls().front().id, DISPID_PICTAL_XCLEAN);
    EXPECT_EQ(recorder->Calls().back().id, DISPID_PICTAL_XUPDATE);
    // The wall outline of the elevation: its height is the side-wall height 6 + 2.
    bool outline = false;
    for (const TPictalCall& c : recorder->CallsOf(DISPID_PICTAL_XRECTANGLE))
        outline = outline || c.args[2].ToDouble() == 8.0;
    EXPECT_TRUE(outline);
}

TEST_F(RtwViewTest, ThePreviewShowsEveryViewWholeWithRoomAtItsEdgesAndReadableTexts)
{
    // The three views together and each alone, at the first size, at 800 x 600 and large: the
    // plan's centre line and the dimensions on the right no longer reach the window's edge.
    InstallPreviewDialog();
    testsupport::WithPreview(*m_view, [&](CDlgPictal& dlg) {
        for (QSize size : {QSize(0, 0), QSize(800, 600), QSize(1600, 1000)}) {
            if (!size.isEmpty()) {
                dlg.resize(size);
                testsupport::Settle();
            }
            testsupport::CheckPreviewViews(dlg, *m_view, "wall-abutment", {});
        }
    });
    SetPreviewDialogRunner(nullptr);
}

// As the user opens them: the wall abutment on a rectangular or irregular footing and on a
// rectangular cap, at a skew of 30 with 基础轴线与桥梁轴线平行 ticked and not, and square. In the
// preview opened by its button, each of the three views, chosen in its list, stands under its own
// title and clear of the others, with no negative dimension; on the body page the side view stands
// clear of the elevation however long the skew draws it.
TEST_F(RtwViewTest, ThePreviewAndThePageDrawEachViewClearOfTheOthersUnderItsTitleAtAnySkew)
{
    const struct {
        const char* name;
        int kind;
        double skew;
        int parallel;
    } cases[] = {
        {"矩形承台-正交", TFoundationBlock::RectangularCap, 90, 0},
        {"矩形承台-斜交30", TFoundationBlock::RectangularCap, 30, 0},
        {"矩形承台-斜交30-平行", TFoundationBlock::RectangularCap, 30, 1},
        {"扩大基础-斜交30", TFoundationBlock::RectangularFooting, 30, 0},
        {"不规则扩大基础-斜交30", TFoundationBlock::IrregularFooting, 30, 0},
        {"不规则扩大基础-斜交30-平行", TFoundationBlock::IrregularFooting, 30, 1},
    };
    ShowFrameActive();
    InstallPreviewDialog();
    auto record = [](const std::function<void(CPictal*)>& draw) {
        auto* recorder = new CPictalRecorder;
        CPictal pictal(recorder);
        recorder->Release();
        draw(&pictal);
        return recorder->Calls();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRTWabutment a;
        a.m_Superstructure.m_dSkew = c.skew;
        a.m_Foundation.SetKind(c.kind);
        a.m_Foundation.m_nParallel = c.parallel;
        if (c.kind == TFoundationBlock::IrregularFooting)
            a.m_Foundation.m_Outline.SetLines({TLine(0, 14, 0), TLine(6, 14, 0)}, 0, 0);
        if (a.m_Foundation.IsFooting())
            a.m_Foundation.SetLayerCount(1);
        OpenSaved(a, std::string(c.name) + ".rwa");
        testsupport::WithPreview(*m_view, [&](CDlgPictal& dlg) {
            auto* combo = dlg.Item<QComboBox>(1200);
            ASSERT_NE(combo, nullptr);
            ASSERT_EQ(combo->count(), 4);
            combo->setFocus();
            testsupport::PressKey(combo, Qt::Key_Home);
            std::vector<testsupport::TTitledView> views(3);
            for (int view = 1; view < 4; ++view) {
                testsupport::PressKey(combo, Qt::Key_Down);
                testsupport::Settle();
                ASSERT_EQ(combo->currentIndex(), view);
                const std::vector<TPictalCall> calls = record([&](CPictal* p) { m_view->DrawPreview(p, 1, view); });
                EXPECT_EQ(testsupport::FindNegativeDimensions(calls), std::vector<std::string>{}) << view;
                // The list holds 三视图, 立面图, 平面图, 侧面图 in this order.
                views[size_t(view - 1)] = testsupport::TitledView(calls);
            }
            EXPECT_EQ(testsupport::FindViewLayoutFaults(views, {"立面图", "平面图", "侧面图"}),
                std::vector<std::string>{});
        });
        ClickTab(2);
        const std::vector<TPictalCall> page = record([&](CPictal* p) { Body().RedrawSketch(1100, p); });
        // The elevation ends with its stopper blocks (the first polyline), the side view follows.
        const auto split = std::find_if(
            page.begin(), page.end(), [](const TPictalCall& p) { return p.id == DISPID_PICTAL_XPOLYLINE; });
        ASSERT_NE(split, page.end());
        const TSketchBox elevation = RecordedExtent({page.begin(), split + 1});
        const TSketchBox side = RecordedExtent({split + 1, page.end()});
        EXPECT_FALSE(elevation.Overlaps(side)) << testsupport::BoxText(elevation) << " " << testsupport::BoxText(side);
        EXPECT_EQ(testsupport::FindNegativeDimensions(page), std::vector<std::string>{});
    }
    SetPreviewDialogRunner(nullptr);
}

TEST_F(RtwViewTest, TheWholeBridgesDirectExchangeCarriesTheWallAbutment)
{
    // The bridge view moves a support through its pages with direct set: records both ways.
    CRTWabutment a;
    a.m_FrontWall.SetValues(6, 11, 1.8, 0.4, 0.6, 1.2, 0.5, 1.1);
    a.m_SideWalls.SetValues(8.2, 0.75, 4.5, 1, 2.2, 2.1, 0, 0, 0, 0);
    a.m_BackWall.SetValues(2.2, 11, 0.8, 0.56, 1.44, 0, 0.5, 0.8, 1.2);
    a.m_Stoppers.SetValues(1, 1.2, 0.7, 0.3, 0.7, 0.3, 0, 0, 0, 0, 0, 0);
    a.m_Foundation.SetKind(TFoundationBlock::IrregularCap);
    ASSERT_TRUE(m_view->ExchangeWithTabs(a, false, true));
    EXPECT_EQ(Body().GetDlgItemText(1100), "6");
    EXPECT_TRUE(Body().Item<QLineEdit>(1121)->isReadOnly());
    CRTWabutment back;
    ASSERT_TRUE(m_view->ExchangeWithTabs(back, true, true));
    EXPECT_EQ(Bytes(back.m_FrontWall), Bytes(a.m_FrontWall));
    EXPECT_EQ(Bytes(back.m_SideWalls), Bytes(a.m_SideWalls));
    EXPECT_EQ(Bytes(back.m_BackWall), Bytes(a.m_BackWall));
    EXPECT_EQ(Bytes(back.m_Stoppers), Bytes(a.m_Stoppers));
    EXPECT_EQ(back.m_Foundation.GetKind(), TFoundationBlock::IrregularCap);
}

// The body and foundation pages of a 2013-series project: the lists and inputs of the 2004 series.
TEST_F(RtwViewTest, A2013SeriesProjectShowsEveryPageOfThe2004Series)
{
    CheckCodeTwoShowsThePagesOfCodeZero<CRTWabutment>();
}
