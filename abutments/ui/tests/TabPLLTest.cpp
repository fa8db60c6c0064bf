// The column abutment's body page: the exchange of all 44 values with its records, the sketch each
// control redraws, the one foundation type it allows, and a picture of the page.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "abutments/PLLabutment.h"
#include "abutments/ui/tests/PlanSketchTestSupport.h"
#include "abutments/ui/tests/PllUiFixture.h"
#include "drawctl/PictalAbi.h"
#include "platform/FormatC.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

using TabPLLTest = plltest::PllViewTest;

TEST_F(TabPLLTest, AllFortyFourFieldsComeBackThroughTheRecords)
{
    // Every value different, so that a slot mixed up shows; the hidden slots carry nothing.
    const std::vector<int> hidden = {5, 6, 7, 32, 33};
    auto isHidden = [&](int k) { return std::find(hidden.begin(), hidden.end(), k) != hidden.end(); };
    auto typed = [](int k) { return k == 0 ? std::string("4") : FormatC("%g", 1.0 + 0.03 * k); };
    for (int k = 0; k < 44; ++k)
        Body().SetDlgItemText(1100 + k, typed(k));
    Body().Item<QComboBox>(1201)->setCurrentIndex(1);
    Body().CheckDlgButton(1400, 0);
    Body().CheckDlgButton(1401, 1);
    ASSERT_TRUE(Body().ExchangeData(true));

    CPLLabutment a;
    Body().RecordsToData(a);
    const double v = 1.0;
    auto value = [&](int k) { return v + 0.03 * k; };
    EXPECT_EQ(a.m_Columns.m_dCount, 4);
    EXPECT_DOUBLE_EQ(a.m_Columns.m_dEdge, value(4));
    EXPECT_DOUBLE_EQ(a.m_Columns.GetTransverseStiffness(), value(31));
    EXPECT_DOUBLE_EQ(a.m_Columns.m_material.m_dCover, value(29));
    EXPECT_EQ(a.m_CapBeam.GetKind(), TFoundationBlock::CapBeam);
    EXPECT_DOUBLE_EQ(a.m_CapBeam.m_dSize[6], value(30));
    EXPECT_DOUBLE_EQ(a.m_BackWall.m_dLength, value(9));
    // 1120 is the back wall's and the stoppers' length; the ear walls' variable height is derived;
    // 1138 is the depth of the ground line, stored with the opposite sign.
    EXPECT_DOUBLE_EQ(a.m_BackWall.m_dCapEdgeDistance, value(20));
    EXPECT_DOUBLE_EQ(a.m_Stoppers.m_dLength, value(20));
    EXPECT_DOUBLE_EQ(a.m_WingWalls.m_dVariableHeight, value(26) - value(27));
    EXPECT_DOUBLE_EQ(a.m_ConeSlope.m_dGround, -value(38));
    EXPECT_EQ(a.m_WingWalls.m_nOneSide, 1);

    // Back through a fresh abutment into the page: every shown field as typed.
    for (int k = 0; k < 44; ++k)
        Body().SetDlgItemText(1100 + k, "9");
    CPLLabutment b(a);
    Body().RecordsFromData(b);
    ASSERT_TRUE(Body().ExchangeData(false));
    for (int k = 0; k < 44; ++k) {
        if (!isHidden(k)) {
            EXPECT_EQ(Body().GetDlgItemText(1100 + k), typed(k)) << 1100 + k;
        }
    }
    EXPECT_EQ(Body().IsDlgButtonChecked(1401), 1);
    EXPECT_EQ(Body().Item<QComboBox>(1201)->currentIndex(), 1);

    // A ground line typed 1.0 below the cap-beam bottom is stored as -1.0 and shown as 1.0.
    Body().SetDlgItemText(1138, "1");
    ASSERT_TRUE(Body().ExchangeData(true));
    EXPECT_EQ(Body().m_ConeSlope.m_dGround, -1.0);
    ASSERT_TRUE(Body().ExchangeData(false));
    EXPECT_EQ(Body().GetDlgItemText(1138), "1");
    Body().SetDlgItemText(1138, "0");
    ASSERT_TRUE(Body().ExchangeData(true));
    ASSERT_TRUE(Body().ExchangeData(false));
    EXPECT_EQ(Body().GetDlgItemText(1138), "0");
}

TEST_F(TabPLLTest, EachControlRedrawsItsSketch)
{
    m_view->GetTabs()->SelectPage(2);
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    struct TCase {
        int id;
        const char* sketch;  // "E" elevation, "S" side, "" none
    };
    const TCase cases[] = {{1100, "E"}, {1101, "E"}, {1103, "E"}, {1109, "E"}, {1112, "E"}, {1121, "E"},
        {1122, "E"}, {1125, "E"}, {1400, "E"}, {1401, "E"}, {1105, ""}, {1106, ""}, {1107, ""}, {1129, ""},
        {1130, ""}, {1131, ""}, {1132, ""}, {1133, ""}, {1134, ""}, {1135, ""}, {1141, ""}, {1102, "S"},
        {1104, "S"}, {1113, "S"}, {1120, "S"}, {1136, "S"}, {1138, "S"}, {1143, "S"}, {1099, ""}, {1144, ""},
        {1200, ""}};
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

    // The side sketch's cone falls from its top to the ground line at the cap-beam bottom: no
    // column height enters, whatever the columns' height.
    Body().SetDlgItemText(1102, "7");
    Body().SetDlgItemText(1138, "1");
    recorder->ClearCalls();
    Body().RedrawSketch(1102, &pictal);
    double fall = 0;
    for (const TPictalCall& call : recorder->CallsOf(DISPID_PICTAL_XLINE))
        if (call.args[4].ToInt() == 0x2A2AA5)
            fall = std::max(fall, std::fabs(call.args[1].ToDouble() - call.args[3].ToDouble()));
    EXPECT_NEAR(fall, 1.5 + 1.95 + 0.2 + 1.0, 1e-9);

    // The plan's centre line along the bridge: a square abutment draws it upright.
    recorder->ClearCalls();
    Body().DrawPlanSketch(&pictal);
    bool upright = false;
    for (const TPictalCall& call : recorder->CallsOf(DISPID_PICTAL_XLINE))
        upright = upright || (call.args[4].ToInt() == 0xFFFF00 && std::fabs(call.args[0].ToDouble()) < 1e-9 &&
                                 std::fabs(call.args[2].ToDouble()) < 1e-9 && call.args[1].ToDouble() < 0);
    EXPECT_TRUE(upright);
}

// The plan's centre line along the bridge runs at the skew angle to the one across it: the lines
// that the column and the rib abutment pages draw alike (the rib page's plan below).
TEST_F(TabPLLTest, ThePlansCentreLineRunsAtTheSkewAngle)
{
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    struct TCase {
        double skew;
        double angle;
    };
    // A skew of 0 or 180 has no direction along the bridge: the line stands upright.
    const TCase cases[] = {{45, 45}, {60, 60}, {90, 90}, {120, 120}, {0, 90}, {180, 90}};
    for (const TCase& c : cases) {
        recorder->ClearCalls();
        DrawPlanCentreLines(&pictal, 5.5, 3.3, c.skew);
        EXPECT_NEAR(abutmenttest::SkewedCentreLineAngle(*recorder), c.angle, 1e-9) << c.skew;
    }
}

TEST_F(TabPLLTest, OnlyThePilesJoinedToTheCapBeam)
{
    for (int t = 0; t <= 10; ++t) {
        EXPECT_EQ(Body().IsCapTypeAllowed(t), t == 5) << t;
        EXPECT_EQ(m_view->QueryBodyPage(t) != 0, t == 5) << t;
    }
}

TEST_F(TabPLLTest, PictureOfThePage)
{
    m_frame->resize(1280, 900);
    m_frame->show();
    m_view->GetTabs()->SelectPage(2);
    Body().RedrawSketch(1102, nullptr);
    QApplication::processEvents();
    std::vector<QWidget*> shown;
    for (QWidget* w : Body().findChildren<QWidget*>())
        if (w->isVisible() && w->property("ctlId").isValid() && !qobject_cast<QGroupBox*>(w))
            shown.push_back(w);
    for (size_t i = 0; i < shown.size(); ++i) {
        const int id = shown[i]->property("ctlId").toInt();
        EXPECT_FALSE(id == 1105 || id == 1106 || id == 1107 || id == 1132 || id == 1133) << id << " is shown";
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const QRect a = shown[i]->geometry(), b = shown[j]->geometry();
            if (shown[i]->parentWidget() == shown[j]->parentWidget() && a.intersects(b))
                ADD_FAILURE() << id << " overlaps " << shown[j]->property("ctlId").toInt();
        }
    }
    if (const char* dir = std::getenv("TALVOR_SCREENSHOTS"))
        m_frame->grab().save(QString::fromStdString(std::string(dir) + "/column_body_page.png"));
}

TEST_F(TabPLLTest, TheWholeBridgeExchangesTheAbutmentThroughThePagesRecords)
{
    // Direct set: the pages' own record exchange, as the whole-bridge view calls it.
    CPLLabutment a;
    a.m_Columns.m_dHeight = 5.5;
    a.m_ConeSlope.m_dGround = -0.8;
    a.m_BackWall.m_dCapEdgeDistance = 1.3;
    ASSERT_TRUE(ExchangeSupportWithTabs(a, m_view->GetSupportPages(), false, true));
    EXPECT_EQ(Body().GetDlgItemText(1102), "5.5");
    EXPECT_EQ(Body().GetDlgItemText(1138), "0.8");
    EXPECT_EQ(Body().GetDlgItemText(1120), "1.3");
    EXPECT_EQ(m_view->m_tabFoundation.GetCapType(), TFoundationBlock::PileCapBeam);
    Body().SetDlgItemText(1102, "6.25");
    CPLLabutment b;
    ASSERT_TRUE(ExchangeSupportWithTabs(b, m_view->GetSupportPages(), true, true));
    EXPECT_EQ(b.m_Columns.m_dHeight, 6.25);
    EXPECT_EQ(b.m_ConeSlope.m_dGround, -0.8);
    EXPECT_EQ(b.m_Stoppers.m_dLength, 1.3);
    EXPECT_EQ(b.m_Foundation.GetKind(), TFoundationBlock::PileCapBeam);
}
