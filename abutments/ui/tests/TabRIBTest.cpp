// The rib abutment's body page: the exchange of all 44 values with its records, the sketch each
// control redraws, the foundation types it allows, the design-code lists, and a picture of the page.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <cstdlib>

#include "abutments/RIBabutment.h"
#include "abutments/ui/tests/PlanSketchTestSupport.h"
#include "abutments/ui/tests/RibUiFixture.h"
#include "drawctl/PictalAbi.h"
#include "model/ProjectInfo.h"
#include "platform/Archive.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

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

using TabRIBTest = ribtest::RibViewTest;

TEST_F(TabRIBTest, RecordsThroughTheControlsComeBackUnchanged)
{
    // Every value different, so that a slot mixed up shows.
    CRIBabutment a;
    a.m_Ribs.SetValues(4, 2.9, 3.7, 0.9, 1.3, 2.8, 0.15, 0.25, 1.1, 0.12);
    a.m_Ribs.SetTransverseStiffness(61000);
    a.m_Ribs.SetMaterial(2, 1, 3, 0.045);
    a.m_CapBeam.SetSizes(1.45, 12.5, 1.65, 1.2, 0.35, 0, 0.05);
    a.m_BackWall.SetValues(2.05, 12.5, 0.75, 0.65, 0.35, 0.25, 0.42, 0.38, 1.15);
    a.m_WingWalls.SetValues(3.7, 0.35, 4.3, 0.8, 3.7 - 0.8, 0.25, 0, 0, 0.22, 1);
    a.m_Stoppers.SetValues(1, 1.15, 0.95, 0.32, 0, 0, 0, 0, 0, 0, 0, 0);
    a.m_ApproachSlab.SetValues(0.37, 11.2, 7.5, 6);
    a.m_ConeSlope.SetValues(1.25, 0.4, -0.2, 0.7);
    a.m_BackfillSoil.m_dUnitWeight = 19.5;
    a.m_BackfillSoil.m_dFrictionAngle = 33;

    Body().RecordsFromData(a);
    ASSERT_TRUE(Body().ExchangeData(false));
    EXPECT_EQ(Body().GetDlgItemText(1100), "4");
    EXPECT_EQ(Body().GetDlgItemText(1127), "0.8");
    EXPECT_EQ(Body().GetDlgItemText(1139), "1.25");
    EXPECT_EQ(Body().IsDlgButtonChecked(1401), 1);
    EXPECT_EQ(Body().Item<QComboBox>(1201)->currentIndex(), 1);

    ASSERT_TRUE(Body().ExchangeData(true));
    CRIBabutment back;
    Body().RecordsToData(back);
    EXPECT_EQ(Bytes(back.m_Ribs), Bytes(a.m_Ribs));
    EXPECT_EQ(Bytes(back.m_CapBeam), Bytes(a.m_CapBeam));
    EXPECT_EQ(Bytes(back.m_BackWall), Bytes(a.m_BackWall));
    EXPECT_EQ(Bytes(back.m_WingWalls), Bytes(a.m_WingWalls));
    EXPECT_EQ(Bytes(back.m_Stoppers), Bytes(a.m_Stoppers));
    EXPECT_EQ(Bytes(back.m_ApproachSlab), Bytes(a.m_ApproachSlab));
    EXPECT_EQ(Bytes(back.m_ConeSlope), Bytes(a.m_ConeSlope));
    EXPECT_EQ(back.m_BackfillSoil.m_dFrictionAngle, 33);

    // The shared slots on the way back: the cap length is also the back wall's, the back wall's
    // edge distance the boards' length; the variable height follows the two ear-wall heights.
    Body().SetDlgItemText(1109, "11");
    Body().SetDlgItemText(1120, "1.4");
    Body().SetDlgItemText(1126, "4");
    ASSERT_TRUE(Body().ExchangeData(true));
    EXPECT_EQ(Body().m_BackWall.m_dLength, 11);
    EXPECT_EQ(Body().m_Stoppers.m_dLength, 1.4);
    EXPECT_NEAR(Body().m_WingWalls.m_dVariableHeight, 4 - 0.8, 1e-12);

    // A rib count that is no whole number from 1 to 1000 is refused with the field's name; the ribs
    // keep their count.
    for (auto [typed, message] : {std::pair{"0", "肋身个数必须在1到1000之间。"}, std::pair{"2.7", "肋身个数必须为整数。"},
             std::pair{"-3", "肋身个数必须在1到1000之间。"}}) {
        Body().SetDlgItemText(1100, typed);
        m_prompt.Clear();
        EXPECT_FALSE(Body().ExchangeData(true)) << typed;
        EXPECT_EQ(m_prompt.Texts(), std::vector<std::string>{message}) << typed;
        EXPECT_EQ(Body().m_Ribs.m_dCount, 4) << typed;
    }
}

TEST_F(TabRIBTest, EachControlRedrawsItsSketch)
{
    m_view->GetTabs()->SelectPage(2);
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    // The elevation draws the ribs side by side (as many rectangles as ribs, no segment heights).
    struct TCase {
        int id;
        const char* sketch;  // "E" elevation, "S" side, "" none
    };
    const TCase cases[] = {{1100, "E"}, {1101, "E"}, {1103, "E"}, {1109, "E"}, {1112, "E"}, {1121, "E"},
        {1122, "E"}, {1125, "E"}, {1400, "E"}, {1401, "E"}, {1129, ""}, {1130, ""}, {1131, ""}, {1134, ""},
        {1135, ""}, {1141, ""}, {1102, "S"}, {1113, "S"}, {1139, "S"}, {1143, "S"}, {1099, ""}, {1200, ""}};
    for (const TCase& c : cases) {
        recorder->ClearCalls();
        Body().RedrawSketch(c.id, &pictal);
        const size_t calls = recorder->Calls().size();
        ASSERT_GE(calls, 1u) << c.id;
        EXPECT_EQ(recorder->Calls().back().id, DISPID_PICTAL_XUPDATE) << c.id;
        if (*c.sketch == '\0') {
            EXPECT_EQ(calls, 1u) << c.id;
            continue;
        }
        EXPECT_EQ(recorder->Calls().front().id, DISPID_PICTAL_XCLEAN) << c.id;
        // The side view draws the cone's brown slope, the elevation does not.
        bool brown = false;
        for (const TPictalCall& call : recorder->CallsOf(DISPID_PICTAL_XLINE))
            brown = brown || call.args[4].ToInt() == 0x2A2AA5;
        EXPECT_EQ(brown, *c.sketch == 'S') << c.id;
    }
    // Ear walls on one side only: the right end of the back wall is a single line.
    Body().SetDlgItemText(1102, "3.5");
    Body().CheckDlgButton(1400, 0);
    Body().CheckDlgButton(1401, 1);
    recorder->ClearCalls();
    Body().RedrawSketch(1401, &pictal);
    bool endLine = false;
    for (const TPictalCall& call : recorder->CallsOf(DISPID_PICTAL_XLINE))
        endLine = endLine || (call.args[0].ToDouble() == 6.5 && call.args[2].ToDouble() == 6.5 &&
                                 call.args[1].ToDouble() == 1.5 && call.args[3].ToDouble() == 1.5 + 1.95);
    EXPECT_TRUE(endLine);
}

// The plan's centre line along the bridge runs at the skew angle to the one across it (the same
// lines as the column abutment's plan) when the foundation block is laid along the skew: a block
// with the parallel flag, or a dumbbell cap.
TEST_F(TabRIBTest, ThePlansCentreLineRunsAtTheSkewAngle)
{
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    struct TCase {
        double skew;
        int kind;
        int parallel;
        double angle;
    };
    const TCase cases[] = {{45, TFoundationBlock::RectangularCap, 1, 45}, {60, TFoundationBlock::RectangularCap, 1, 60},
        {45, TFoundationBlock::RectangularCap, 0, 90}, {60, TFoundationBlock::DumbbellCap, 0, 60}};
    for (const TCase& c : cases) {
        CRIBabutment a;
        a.m_Superstructure.m_dSkew = c.skew;
        a.m_Foundation.SetKind(c.kind);
        a.m_Foundation.m_nParallel = c.parallel;
        ASSERT_TRUE(ExchangeSupportWithTabs(a, m_view->GetSupportPages(), false, false));
        recorder->ClearCalls();
        Body().DrawPlanSketch(&pictal);
        EXPECT_NEAR(abutmenttest::SkewedCentreLineAngle(*recorder), c.angle, 1e-9) << c.skew << "/" << c.kind << "/" << c.parallel;
    }
}

TEST_F(TabRIBTest, FoundationTypesTheRibsStandOn)
{
    for (int t = 0; t <= 10; ++t) {
        const bool allowed = t == 0 || t == 2 || t == 3 || t == 7 || t == 10;
        EXPECT_EQ(Body().IsCapTypeAllowed(t), allowed) << t;
        EXPECT_EQ(m_view->QueryBodyPage(t) != 0, allowed) << t;
    }
}

TEST_F(TabRIBTest, DesignCodeTwoKeepsTheLists)
{
    const int before = Body().Item<QComboBox>(1200)->count();
    ASSERT_GT(before, 0);
    m_view->GetProjectInfo().m_nCodeIndex = 2;
    Body().OnCodeChanged();
    EXPECT_EQ(Body().Item<QComboBox>(1200)->count(), before);
    m_view->GetProjectInfo().m_nCodeIndex = 0;
}

TEST_F(TabRIBTest, PictureOfThePage)
{
    m_frame->resize(1280, 900);
    m_frame->show();
    m_view->GetTabs()->SelectPage(2);
    Body().RedrawSketch(1102, nullptr);
    QApplication::processEvents();
    // No two controls of the page overlap.
    std::vector<QWidget*> shown;
    for (QWidget* w : Body().findChildren<QWidget*>())
        if (w->isVisible() && w->property("ctlId").isValid() && !qobject_cast<QGroupBox*>(w))
            shown.push_back(w);
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const QRect a = shown[i]->geometry(), b = shown[j]->geometry();
            if (shown[i]->parentWidget() == shown[j]->parentWidget() && a.intersects(b))
                ADD_FAILURE() << shown[i]->property("ctlId").toInt() << " overlaps " << shown[j]->property("ctlId").toInt();
        }
    if (const char* dir = std::getenv("TALVOR_SCREENSHOTS"))
        m_frame->grab().save(QString::fromStdString(std::string(dir) + "/rib_body_page.png"));
}
