// Operations 1001 (rib abutment), 1002 (column abutment), 1003 (wall abutment), 1004 (column pier),
// 1005 (wall pier), 1006 (hollow pier), 2001 (pile length), 2003 (pile cap) and 2004
// (reinforced-concrete section) of the stand-in service, asked through the program's client: the
// replies hold every position that the readers and books read.
#include <gtest/gtest.h>

#include <cstdlib>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "calcsvc/CalcService.h"
#include "model/CalcServiceLink.h"
#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "platform/ComponentRegistry.h"
#include "testsupport/TestSupport.h"
#include "tools/Tpilelength.h"
#include "tools/Tpilescap.h"

namespace {

class StandInOperationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetCodeContent(0)->FillOptionLists(0);
        g_nCurrentCode = 0;
        setenv("TALVOR_REGISTRY", m_dir.File("components.reg").c_str(), 1);
        ASSERT_EQ(RegisterServer(testsupport::BinaryDir() + "/libTalvorCalc.so"), S_OK);
        ASSERT_TRUE(g_CalcService.Connect());
    }
    void TearDown() override
    {
        g_CalcService.Disconnect();
        unsetenv("TALVOR_REGISTRY");
    }
    testsupport::TempDir m_dir;
};

TEST_F(StandInOperationsTest, RibAbutmentReplyFollowsTheLoads)
{
    CRIBabutment a;
    a.m_Foundation.SetKind(TFoundationBlock::RectangularCap);
    a.PackInput();
    ASSERT_TRUE(a.RequestCalculation(CRIBabutment::kOperation)) << a.Reply().GetErrorText();
    a.UnpackResults();
    ASSERT_EQ(a.GetStatus(), 1);
    EXPECT_EQ(a.CheckResults(), "");
    ASSERT_EQ(a.m_Results.size(), 12u);
    ASSERT_EQ(a.m_Status.strings.size(), 3u);
    ASSERT_GE(a.m_Status.doubles.size(), 2942u);
    ASSERT_EQ(a.m_Table2.size(), 70u);
    ASSERT_EQ(a.m_Sections1.size(), 3u);
    // Every section carries the superstructure's dead load of 3000 kN (load case 0); the earth
    // pressure (load case 16) grows with the depth of the section.
    for (int s = 0; s < 3; ++s)
        EXPECT_DOUBLE_EQ(a.m_ForceTable.at(s).at(0)[0], 3000.0);
    EXPECT_GT(a.m_ForceTable.at(1).at(16)[2], a.m_ForceTable.at(0).at(16)[2]);
    // The pile cap part: fourteen cap results packed with their counts.
    const CResult& caps = a.m_Results[11];
    ASSERT_GE(caps.ints.size(), 3u);
    EXPECT_EQ(caps.ints[0], 14);
    EXPECT_EQ(caps.ints.size(), 3u + 14u * static_cast<size_t>(caps.ints[2]));
    std::vector<double> summary;
    a.GetBridgeSummary(summary);
    EXPECT_GT(summary[0], summary[1]);
}

TEST_F(StandInOperationsTest, ColumnAbutmentReplyFollowsTheLoads)
{
    for (int code : {0, 1}) {
        CCalculationCodeScope scope(code);
        GetCodeContent(code)->FillOptionLists(0);
        CPLLabutment a;
        a.m_ProjectInfo.m_nCodeIndex = code;
        a.m_Superstructure.m_dBrakingForce = 200;
        a.m_bNoFirstSection = true;  // the reply's flag byte says otherwise
        a.PackInput();
        ASSERT_TRUE(a.RequestCalculation(CPLLabutment::kOperation)) << a.Reply().GetErrorText();
        a.UnpackResults();
        ASSERT_EQ(a.GetStatus(), 1);
        EXPECT_FALSE(a.m_bNoFirstSection);
        EXPECT_EQ(a.CheckResults(), "") << code;
        ASSERT_EQ(a.m_Status.strings.size(), 2u);
        ASSERT_GE(a.m_Status.doubles.size(), 14u);
        ASSERT_GE(a.m_Results.size(), 11u);
        ASSERT_GE(a.m_Results[5].doubles.size(), 207u);
        ASSERT_EQ(a.m_Sections1.size(), 3u);
        ASSERT_GT(a.m_nLoadCases.size(), 7u);
        ASSERT_EQ(a.m_ComboTable.at(0).size(), 54u);
        ASSERT_EQ(a.m_ComboTable.at(0).at(0).m_Items.size(), 5u);
        // Both sections carry the dead load of 3000 kN (load case 0); the columns' weight (case 2),
        // the earth pressure (16) and the braking moment (14) grow to the column bottom.
        for (int s = 0; s < 2; ++s)
            EXPECT_DOUBLE_EQ(a.m_ForceTable.at(s).at(0)[0], 3000.0);
        EXPECT_GT(a.m_ForceTable.at(1).at(2)[0], a.m_ForceTable.at(0).at(2)[0]);
        EXPECT_GT(a.m_ForceTable.at(1).at(16)[2], a.m_ForceTable.at(0).at(16)[2]);
        EXPECT_GT(a.m_ForceTable.at(1).at(14)[1], a.m_ForceTable.at(0).at(14)[1]);
        std::vector<double> summary;
        a.GetBridgeSummary(summary);
        EXPECT_GT(summary[0], summary[1]) << code;
    }
}

TEST_F(StandInOperationsTest, ColumnPierReplyFollowsTheLoads)
{
    CPLLpier pier;
    pier.m_Foundation.SetKind(TFoundationBlock::RectangularCap);
    pier.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
    pier.PackInput();
    ASSERT_TRUE(pier.RequestCalculation(CPLLpier::kOperation)) << pier.Reply().GetErrorText();
    pier.UnpackResults();
    ASSERT_EQ(pier.GetStatus(), 1);
    EXPECT_EQ(pier.CheckResults(), "");
    ASSERT_EQ(pier.m_Results.size(), 10u);
    ASSERT_EQ(pier.m_Status.strings.size(), 2u);
    ASSERT_GE(pier.m_Status.doubles.size(), 802u);
    // Section 0 carries per column the superstructure's dead load of 3000 kN (load case 0).
    EXPECT_DOUBLE_EQ(pier.m_ForceTable.at(0).at(0)[0], 1500.0);
    EXPECT_DOUBLE_EQ(pier.m_ForceTable.at(1).at(0)[0], 3000.0);
    // The pile cap part: six cap results packed with their counts.
    const CResult& caps = pier.m_Results[9];
    ASSERT_GE(caps.ints.size(), 3u);
    EXPECT_EQ(caps.ints[0], 6);
    EXPECT_EQ(caps.ints.size(), 3u + 6u * static_cast<size_t>(caps.ints[2]));
    EXPECT_EQ(caps.doubles.size(), 6u * static_cast<size_t>(caps.ints[1]));
    std::vector<double> summary;
    pier.GetBridgeSummary(summary);
    EXPECT_GT(summary[0], summary[1]);

    // Malformed input is refused with a reason.
    CCalcReply reply;
    const uint8_t junk[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(g_CalcService.Request(junk, 6, CPLLpier::kOperation, reply));
    EXPECT_EQ(reply.errorNumber, CALC_ERR_INPUT);
}

TEST_F(StandInOperationsTest, HollowPierReplyFollowsTheLoadsAndTheVolumes)
{
    CHLWpier pier;
    pier.m_Body.SetBehaviourFactor(2.5);
    pier.PackInput();
    ASSERT_TRUE(pier.RequestCalculation(CHLWpier::kOperation)) << pier.Reply().GetErrorText();
    pier.UnpackResults();
    ASSERT_EQ(pier.GetStatus(), 1);
    EXPECT_EQ(pier.CheckResults(), "");
    ASSERT_EQ(pier.m_Results.size(), 12u);
    ASSERT_EQ(pier.m_Status.strings.size(), 3u);
    ASSERT_GE(pier.m_Status.doubles.size(), 1226u);
    ASSERT_EQ(pier.m_ForceTable.size(), 3u);
    ASSERT_EQ(pier.m_ComboTable.size(), 3u);
    ASSERT_EQ(pier.m_Sections1.size(), 3u);
    EXPECT_GE(pier.m_Results[5].doubles.size(), 70u);
    EXPECT_GE(pier.m_Results[6].doubles.size(), 70u);
    EXPECT_EQ(pier.m_Table2.size(), 30u);
    // The dead load of 3300 kN at every section; the self-weight down to the body base and the block.
    EXPECT_DOUBLE_EQ(pier.m_ForceTable.at(1).at(0)[0], 3300.0);
    const double cap = pier.m_PierCap.GetVolume(1, 0, 90, 0);
    const double body = pier.m_Body.GetVolume(-1);
    const double block = pier.m_Foundation.GetVolume(1, 0, 90, pier.m_Body.m_dWidth);
    EXPECT_NEAR(pier.m_ForceTable.at(1).at(2)[0], 26.0 * (cap + body), 1e-6);
    EXPECT_NEAR(pier.m_ForceTable.at(2).at(2)[0], 26.0 * (cap + body + block), 1e-6);
    // The behaviour factor travels as the sixth component of the combinations.
    EXPECT_DOUBLE_EQ(pier.m_ComboTable[1][12].m_Items[2].m_Max[5], 2.5);
    EXPECT_EQ(pier.m_Results[11].ints.at(0), 6);
    std::vector<double> summary;
    pier.GetBridgeSummary(summary);
    EXPECT_GT(summary[0], summary[1]);

    // On a spread footing there is no cap to check: K = -2.
    CHLWpier footing;
    footing.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
    footing.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
    footing.PackInput();
    ASSERT_TRUE(footing.RequestCalculation(CHLWpier::kOperation));
    footing.UnpackResults();
    EXPECT_EQ(footing.m_Results.at(11).ints.at(0), -2);
}

TEST_F(StandInOperationsTest, WallPierReplyFollowsTheLoads)
{
    const double gamma = 26.0;
    for (int foundation : {TFoundationBlock::RectangularCap, TFoundationBlock::RectangularFooting}) {
        CMURpier pier;
        pier.m_Foundation.SetKind(foundation);
        pier.PackInput();
        ASSERT_TRUE(pier.RequestCalculation(CMURpier::kOperation)) << pier.Reply().GetErrorText();
        pier.UnpackResults();
        ASSERT_EQ(pier.GetStatus(), 1);
        EXPECT_EQ(pier.CheckResults(), "");
        ASSERT_EQ(pier.m_Results.size(), 10u);
        EXPECT_GE(pier.m_Results[5].doubles.size(), 70u);
        ASSERT_GE(pier.m_Status.doubles.size(), 802u);
        ASSERT_GE(pier.m_Table2.size(), 30u);
        ASSERT_GE(pier.m_ComboTable.at(0).size(), 16u);
        EXPECT_EQ(pier.m_ComboTable[0][0].size(), 5u);
        EXPECT_EQ(pier.m_strTexts2.size(), 16u);
        // The whole wall on section 0: the dead load of 3000 kN and the wall's weight.
        EXPECT_DOUBLE_EQ(pier.m_ForceTable.at(0).at(0)[0], 3000.0);
        EXPECT_NEAR(pier.m_ForceTable.at(0).at(2)[0], gamma * pier.m_WallBody.GetVolume(-1), 1e-9);
        // The wall's section (0) and the pile (1).
        ASSERT_EQ(pier.m_Sections1.size(), 2u);
        EXPECT_DOUBLE_EQ(pier.m_Sections1[0]->m_dWidth, 6.0);
        EXPECT_EQ(pier.m_Results[9].ints.at(0), foundation == TFoundationBlock::RectangularCap ? 6 : -2);
    }
}

TEST_F(StandInOperationsTest, EverySupportReplyCarriesItsTransverseSeismicForce)
{
    // Ft2 (result double 1): the peak acceleration times the dead-load reactions of the bearing rows.
    struct Case {
        const char* name;
        std::unique_ptr<CGeneralAPData> (*make)();
        int operation;
    } cases[] = {
        {"rib abutment", [] { return std::unique_ptr<CGeneralAPData>(new CRIBabutment); }, CRIBabutment::kOperation},
        {"column abutment", [] { return std::unique_ptr<CGeneralAPData>(new CPLLabutment); }, CPLLabutment::kOperation},
        {"wall abutment", [] { return std::unique_ptr<CGeneralAPData>(new CRTWabutment); }, CRTWabutment::kOperation},
        {"column pier", [] { return std::unique_ptr<CGeneralAPData>(new CPLLpier); }, CPLLpier::kOperation},
        {"wall pier", [] { return std::unique_ptr<CGeneralAPData>(new CMURpier); }, CMURpier::kOperation},
        {"hollow pier", [] { return std::unique_ptr<CGeneralAPData>(new CHLWpier); }, CHLWpier::kOperation},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CGeneralAPData> support = c.make();
        support->m_Seismic.SetPeakAcceleration(0.2);
        std::vector<double>& R = support->m_Superstructure.m_Reactions;
        R[0] = 1500.0;
        if (R.size() >= 26)
            R[13] = 500.0;
        const double expected = 0.2 * (R.size() >= 26 ? 2000.0 : 1500.0);
        EXPECT_EQ(support->GetTransverseSeismicForce(), 0.0) << c.name;
        support->PackInput();
        ASSERT_TRUE(support->RequestCalculation(c.operation)) << c.name << ": " << support->Reply().GetErrorText();
        support->UnpackResults();
        ASSERT_EQ(support->GetStatus(), 1) << c.name;
        EXPECT_DOUBLE_EQ(support->GetTransverseSeismicForce(), expected) << c.name;
    }
}

TEST_F(StandInOperationsTest, PileCapReplyIsTheResultBag)
{
    CTpilescap cap;
    ASSERT_TRUE(cap.RunCalculation(1));
    const CResult& bag = cap.m_Status;
    ASSERT_EQ(bag.ints.size(), 8u);
    EXPECT_EQ(bag.ints[0], 1);
    const int n = bag.ints[7];
    ASSERT_EQ(n, 4);
    // Shear sections: int 2 along, then the four sides.
    const int sections = bag.ints[3] + bag.ints[4] + bag.ints[5] + bag.ints[6];
    EXPECT_EQ(bag.ints[2], bag.ints[3] + bag.ints[4]);
    ASSERT_EQ(bag.doubles.size(), static_cast<size_t>(n + 40 + 2 * sections));
    // The pile forces add up to the vertical force.
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += bag.doubles[static_cast<size_t>(i)];
    EXPECT_NEAR(sum, 51408, 1e-6);
    // The moment along the bridge loads the piles on one side more.
    EXPECT_NE(bag.doubles[0], bag.doubles[static_cast<size_t>(n - 1)]);
    EXPECT_TRUE(cap.m_Results.empty());
    // Every position the pile-cap book reads is there.
    EXPECT_EQ(cap.CheckResults(), "");
}

}  // namespace

namespace {

TEST_F(StandInOperationsTest, PileLengthReplyCarriesTheLoadDownTheLayers)
{
    // Friction: the default column with a small load stops in the first layer.
    CTpilelength friction;
    friction.m_dNd = 500;
    ASSERT_TRUE(friction.RunCalculation());
    const CResult& f = friction.m_Status;
    ASSERT_EQ(f.ints, (std::vector<int32_t>{1, 1, 0}));
    ASSERT_EQ(f.doubles.size(), 12u);
    ASSERT_EQ(f.strings.size(), 2u);
    EXPECT_EQ(friction.CheckResults(), "");
    // Carried: side plus tip reach the load, the length runs from the pile top.
    EXPECT_NEAR(f.doubles[2], 500, 1e-6);
    EXPECT_NEAR(f.doubles[4] + f.doubles[5], f.doubles[2], 1e-9);
    EXPECT_GT(f.doubles[0], 0);
    EXPECT_LT(f.doubles[0], 5);
    EXPECT_DOUBLE_EQ(f.doubles[10], 0.7);  // m0 as used

    // The default load reaches the rock: an end-bearing pile, also when the mode asks for friction.
    CTpilelength rock;
    ASSERT_TRUE(rock.RunCalculation());
    ASSERT_GE(rock.m_Status.ints.size(), 3u);
    EXPECT_EQ(rock.m_Status.ints[0], 1);
    EXPECT_GE(rock.m_Status.ints[1], 2);
    EXPECT_EQ(rock.m_Status.ints[2], 1);
    EXPECT_GT(rock.m_Status.doubles[7], 0);  // rock side
    EXPECT_TRUE(rock.HasLength());
    // The free length counts from the pile top: a pile top 4 m up adds 4 m.
    CTpilelength higher;
    higher.m_dPileTop = 4;
    higher.m_dL0 = 4;
    ASSERT_TRUE(higher.RunCalculation());
    EXPECT_NEAR(higher.m_Status.doubles[0], rock.m_Status.doubles[0] + 4, 1e-9);

    // An end-bearing mode in soil.
    CTpilelength asked;
    asked.m_dNd = 500;
    asked.m_nCalcMode = static_cast<int>(CTpilelength::CalcMode::EndBearing);
    ASSERT_TRUE(asked.RunCalculation());
    EXPECT_EQ(asked.m_Status.ints, (std::vector<int32_t>{1, 1, 1}));

    // The layers end first: a failure with tip layer -1.
    CTpilelength deep;
    deep.m_dNd = 1e9;
    ASSERT_TRUE(deep.RunCalculation());
    EXPECT_EQ(deep.m_Status.ints, (std::vector<int32_t>{0, -1, 0}));
    EXPECT_FALSE(deep.HasLength());
}

}  // namespace

#include "tools/Trccalc.h"

namespace {

TEST_F(StandInOperationsTest, RcSectionRepliesHoldEveryPositionOfPagesAndBook)
{
    for (int force = rcc::AxialCompression; force <= rcc::Eccentric; ++force) {
        for (int section : {rcc::Rectangular, rcc::TSection, rcc::ISection, rcc::Circular}) {
            if (force == rcc::PureBending && section == rcc::Circular)
                continue;
            for (int tab : {1, 2}) {
                CTrccalc rc;
                rc.m_nForceType = force;
                rc.m_nSectionType = section;
                rc.m_DesignLoads = {{0, 1500, 300, 0, -200, 0, 0}, {1, 900, 200, 0, -100, 0, 0}, {2, 800, 150, 0, -80, 0, 0},
                    {3, 1700, 420, 0, -250, 0, 0}};
                rc.m_CheckLoads = rc.m_DesignLoads;
                rc.m_nCheckFlags[rcc::kCheckNMOption] = 1;
                rc.m_dCheckValues[rcc::kCheckNMOption] = 12;
                const std::string what = std::to_string(force) + "/" + std::to_string(section) + "/" + std::to_string(tab);
                ASSERT_TRUE(rc.RunCalculation(tab)) << what;
                EXPECT_EQ(rc.GetStatus(), 1) << what;
                EXPECT_EQ(rc.m_Status.ints[3], tab == 1 ? 0 : 1) << what;
                EXPECT_EQ(rc.m_Status.ints[1], rcc::ShapeCode(section)) << what;
                EXPECT_EQ(rc.m_Status.ints[2], rcc::MemberKind(force)) << what;
                ASSERT_GE(rc.m_Status.doubles.size(), 48u) << what;
                EXPECT_GT(rc.m_Status.doubles[47], 0) << what;
                EXPECT_EQ(rc.CheckResults(), "") << what;
                const bool curve = tab == 2 && force == rcc::Eccentric;
                // Four rows in three cases: ten results each, and the curve last.
                ASSERT_EQ(rc.m_Results.size(), 30u + (curve ? 1 : 0)) << what;
                if (curve) {
                    rcc::TNMCurve c;
                    EXPECT_EQ(rcc::ReadNMCurve(rc.m_Results.back(), c), "") << what;
                    EXPECT_EQ(c.n, 12);
                    EXPECT_GE(rcc::NMPointIndex(c, true), 0);
                    EXPECT_GE(rcc::NMPointIndex(c, false), 0);
                    EXPECT_DOUBLE_EQ(c.N(24), c.Nmax);
                    EXPECT_DOUBLE_EQ(c.N(0), -c.Nt);
                    EXPECT_DOUBLE_EQ(c.N(47), c.N(1));
                }
            }
        }
    }
    // The point count of the curve is at least 1 and capped.
    for (const auto& [asked, expected] : {std::pair<double, int>{0, 1}, {-5, 1}, {1e9, 500}}) {
        CTrccalc rc;
        rc.m_nForceType = rcc::Eccentric;
        rc.m_nCheckFlags[rcc::kCheckNMOption] = 1;
        rc.m_dCheckValues[rcc::kCheckNMOption] = asked;
        ASSERT_TRUE(rc.RunCalculation(2));
        ASSERT_FALSE(rc.m_Results.empty());
        EXPECT_EQ(rc.m_Results.back().ints[1], expected) << asked;
    }
}

}  // namespace
