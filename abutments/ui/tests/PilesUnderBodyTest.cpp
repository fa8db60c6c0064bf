// Piles that follow the body's ribs or columns: the rib abutment's dumbbell cap has a tooth under
// every rib, where the calculation lays the piles out and the plan draws them, and piles off its
// teeth are refused; a relation between fields that follow the body is told, and shown, where the
// user types them.
#include <cmath>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/ui/tests/PllUiFixture.h"
#include "abutments/ui/tests/RibUiFixture.h"
#include "drawctl/PictalAbi.h"
#include "model/piles/PilesCaculate.h"
#include "shell/pages/TabFoundation.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/DrawnCapPlan.h"

using plltest::PllViewTest;
using ribtest::RibViewTest;

namespace {

constexpr char kOffTeeth[] =
    "每根桩必须整根位于承台的铃齿或系梁之内：由肋身个数、顺桥向桩基列数、肋身间距、顺桥向桩基间距与桩基中心偏心x、"
    "桩基中心偏心y定出的桩位上，桩身不得超出承台长度、承台宽度、铃齿宽度和系梁宽度所定的哑铃型承台（每个铃齿居中"
    "立于一个肋身或柱身之下）。";

// A rib abutment on its default dumbbell cap (8.4 m long, teeth of 2 m, a web of 1.5 m) with ribs
// and the piles under them at the spacing.
CRIBabutment RibsOnDumbbell(double ribs, double spacing)
{
    CRIBabutment a;
    a.m_Ribs.m_dCount = ribs;
    a.m_Ribs.m_dSpacing = spacing;
    a.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.2, ribs, 2, spacing, 3.5, 30, 0, 0);
    return a;
}

}  // namespace

TEST_F(RibViewTest, TheDumbbellsTeethStandUnderTheRibsAndPilesOffThemAreRefused)
{
    ShowFrameActive();
    struct Case {
        double ribs, spacing;
        bool onCap;
    } cases[] = {{3, 3.2, true}, {4, 2.1, true}, {4, 3.2, false}, {2, 7.2, true}, {2, 7.4, false}};
    for (const Case& c : cases) {
        const std::string path = m_files.File("肋" + std::to_string(c.ribs) + "-" + std::to_string(c.spacing) + ".rba");
        ASSERT_TRUE(RibsOnDumbbell(c.ribs, c.spacing).SaveToFile(path));
        OpenFile(path);
        ASSERT_EQ(m_view->m_strPath, path);
        const std::vector<std::string> broken = m_view->GetPage(3)->BrokenRelations();
        if (c.onCap)
            EXPECT_TRUE(broken.empty()) << c.ribs << "@" << c.spacing << ": " << broken.front();
        else
            EXPECT_EQ(broken, std::vector<std::string>{kOffTeeth}) << c.ribs << "@" << c.spacing;
    }

    // The last: two ribs 7.4 m apart, their teeth cut by the cap's ends and the piles 3.7 m from the
    // axis half off them. Calculate shows the foundation with the first field the user types there.
    ExpectCalculateRefusedAt(kOffTeeth, 3, 1119);
}

TEST_F(RibViewTest, ThePlanDrawsThePilesWhereTheCalculationPutsThemEachInATooth)
{
    // Four ribs at 2.1 m: the teeth no longer spread evenly over the cap's 8.4 m but stand under the
    // ribs, with the piles.
    const std::string path = m_files.File("四肋.rba");
    ASSERT_TRUE(RibsOnDumbbell(4, 2.1).SaveToFile(path));
    OpenFile(path);
    ASSERT_EQ(m_view->m_strPath, path);
    CRIBabutment saved;
    ASSERT_TRUE(ExchangeSupportWithTabs(saved, m_view->GetSupportPages(), true, false));
    CPilesCaculate calc;
    calc.SetData(saved.m_PileGroup, saved.m_Soil);
    calc.Calculate(1000, 0, 0, 0, 0, 0);
    const std::vector<CCoord>& piles = calc.GetPileGroup().m_Coords;
    ASSERT_EQ(piles.size(), 8u);

    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    m_view->GetTabRIB().DrawPlanSketch(&pictal);
    constexpr double k = 100;  // the plan at the preview's scale
    const auto circles = recorder->CallsOf(DISPID_PICTAL_XCIRCLE);
    ASSERT_EQ(circles.size(), piles.size());
    const auto lines = recorder->CallsOf(DISPID_PICTAL_XLINE);
    // A black upright edge at x from the web's face (0.75 m) to the cap's side (2.85 m) on the side
    // of the axis of y.
    auto toothEdge = [&](double x, double y) {
        for (const TPictalCall& l : lines)
            if (l.args[4].ToInt() == 0 && std::fabs(l.args[0].ToDouble() - k * x) < 1e-6 &&
                std::fabs(l.args[2].ToDouble() - k * x) < 1e-6 &&
                std::fabs(std::fabs(l.args[1].ToDouble() - l.args[3].ToDouble()) - k * (2.85 - 0.75)) < 1e-6 &&
                l.args[1].ToDouble() * y > 0)
                return true;
        return false;
    };
    for (size_t i = 0; i < piles.size(); ++i) {
        EXPECT_NEAR(circles[i].args[0].ToDouble(), k * piles[i].x, 1e-6) << i;
        EXPECT_NEAR(circles[i].args[1].ToDouble(), k * piles[i].y, 1e-6) << i;
        // Its tooth, 2 m wide, centred on it.
        EXPECT_TRUE(toothEdge(piles[i].x - 1.0, piles[i].y)) << i;
        EXPECT_TRUE(toothEdge(piles[i].x + 1.0, piles[i].y)) << i;
    }
}

// Rectangular piles 1.0 m along and 1.4 m across the bridge under ribs 1.2 m apart would overlap by
// 0.2 m: the piles follow the ribs, so the ribs' spacing is refused, named against the piles' side
// across, where the ribs are typed; 1.4 m apart they touch and are taken. The size fields say which
// side each holds.
TEST_F(RibViewTest, RectangularPilesUnderTheRibsKeepTheirSideAcrossApart)
{
    ShowFrameActive();
    const std::string message = "肋身个数不少于2时，肋身间距必须不小于桩基横桥向边长。";
    for (const auto& [spacing, refused] : {std::pair{1.2, true}, std::pair{1.4, false}}) {
        const std::string path = m_files.File("矩形桩" + std::to_string(spacing) + ".rba");
        CRIBabutment a = RibsOnDumbbell(2, spacing);
        a.m_PileGroup.SetShape(1, 1.0, 1.4);
        ASSERT_TRUE(a.SaveToFile(path));
        OpenFile(path);
        ASSERT_EQ(m_view->m_strPath, path);
        EXPECT_EQ(m_view->GetPage(3)->BrokenRelations(),
            refused ? std::vector<std::string>{message} : std::vector<std::string>{})
            << spacing;
    }
    EXPECT_EQ(m_view->GetPage(3)->GetDlgItemText(1008), "顺桥向×横桥向边长");
    EXPECT_EQ(m_view->GetPage(3)->GetFieldName(1108), "桩基顺桥向边长");
    EXPECT_EQ(m_view->GetPage(3)->GetFieldName(1124), "桩基横桥向边长");

    // 1.2 m apart: Calculate shows the ribs' spacing, where the piles across follow from.
    OpenFile(m_files.File("矩形桩" + std::to_string(1.2) + ".rba"));
    ExpectCalculateRefusedAt(message, 2, 1101, 3);
}

// The rib abutment's plan leans a rectangular cap parallel to the skewed axis with its piles, at the
// skew typed on the general page, as the check and the calculation take it.
TEST_F(RibViewTest, ACapParallelToTheSkewedAxisLeansWithItsPilesOnThePlan)
{
    ASSERT_NO_FATAL_FAILURE(OpenSaved(testsupport::WithSkewedParallelCap<CRIBabutment>(), "斜交.rba"));
    testsupport::ExpectSkewedParallelCapTaken(*m_view, Body());
}

// 柱身间距 1 with piles of 1.25: the piles across follow the columns and their count and spacing
// show greyed on the foundation page; the message names the column fields and shows them.
TEST_F(PllViewTest, PilesCloserThanTheirSizeUnderTheColumnsAreToldWhereTheColumnsAreTyped)
{
    ShowFrameActive();
    const std::string path = m_files.File("柱距.pla");
    {
        CPLLabutment a;
        a.m_Columns.SetDimensions(3, 1.0, 1.0, 0.8, 0.1);
        a.m_PileGroup.Set(TPileGroup::Bored, TPileGroup::Regular, 1.25, 3, 1, 1.0, 0, 30, 0, 0);
        ASSERT_TRUE(a.SaveToFile(path));
    }
    OpenFile(path);
    ASSERT_EQ(m_view->m_strPath, path);
    const std::string message = "柱身个数不少于2时，柱身间距必须不小于桩基直径。";
    EXPECT_EQ(m_view->GetPage(3)->BrokenRelations(), std::vector<std::string>{message});

    ExpectCalculateRefusedAt(message, 2, 1101, 3);
}
