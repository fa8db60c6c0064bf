// The rib abutment's data file, copy, heights, extents, summary values and stiffness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "abutments/RIBabutment.h"
#include "abutments/tests/AbutmentTestSupport.h"
#include "testsupport/SupportTestSupport.h"
#include "model/ProgramOptions.h"
#include "model/piles/PilesCaculate.h"
#include "platform/Prompt.h"

namespace {

using supporttest::CPromptRecorder;

CRIBabutment FixedAbutment() { return supporttest::FixedSupport<CRIBabutment>(); }
using supporttest::Stream;

// The stream of the records before the trailer, written one by one, then `trailer`.
std::vector<uint8_t> RecordsThen(const CRIBabutment& a, int lastRecord, const TValueRecord* trailer,
    const TValueRecord* ribRecord = nullptr)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        int n = 0;
        auto put = [&](const auto& r) {
            if (++n <= lastRecord)
                ar << r;
        };
        put(a.m_ProjectInfo);
        put(a.m_Superstructure);
        put(a.m_BackfillSoil);
        put(a.m_Seismic);
        put(a.m_CapBeam);
        if (ribRecord) {
            if (++n <= lastRecord)
                ar << *ribRecord << a.m_Ribs.m_Material;
        } else {
            put(a.m_Ribs);
        }
        put(a.m_WingWalls);
        put(a.m_BackWall);
        put(a.m_ApproachSlab);
        put(a.m_ConeSlope);
        put(a.m_Stoppers);
        put(a.m_Bearings);
        put(a.m_Foundation);
        put(a.m_PileGroup);
        put(a.m_Soil);
        if (trailer)
            ar << *trailer;
    }
    return mem.Data();
}

CRIBabutment Load(const std::vector<uint8_t>& bytes, CRIBabutment a = CRIBabutment())
{
    CMemFile mem(bytes);
    CArchive ar(mem, CArchive::load);
    a.Serialize(ar);
    return a;
}

class RIBabutmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_options = g_Options;
        abutmenttest::PrepareCodes();
    }
    void TearDown() override { g_Options = m_options; }
    TProgramOptions m_options;
};

TEST_F(RIBabutmentTest, DefaultsAndTheDataFileLayout)
{
    CRIBabutment a = FixedAbutment();
    EXPECT_EQ(a.GetTypeName(), "肋式桥台");
    EXPECT_EQ(a.GetFileExtension(), "rba");
    EXPECT_EQ(a.GetCategory(), 1);
    EXPECT_EQ(a.GetTypeIndex(), 0);
    EXPECT_EQ(CRIBabutment::kOperation, 1001);
    EXPECT_EQ(a.m_ProjectInfo.m_Standards, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(a.m_Superstructure.m_Reactions.size(), 13u);
    EXPECT_EQ(a.m_Superstructure.m_Reactions[12], 0.6);
    EXPECT_EQ(a.m_Superstructure.m_dRightSpan, -1);
    EXPECT_EQ(a.m_CapBeam.GetKind(), TFoundationBlock::CapBeam);
    EXPECT_EQ(a.m_Foundation.GetKind(), TFoundationBlock::DumbbellCap);
    EXPECT_EQ(a.m_PileGroup.GetCount(), 6);
    EXPECT_EQ(a.m_Stoppers.m_nAlike, 1);
    EXPECT_EQ(a.m_Stoppers.m_Right.height, 0.9);
    EXPECT_EQ(a.m_ApproachSlab.m_dThickness, 0.36);
    EXPECT_EQ(a.m_Ribs.m_dCount, 3);
    EXPECT_EQ(a.m_BackfillSoil.m_dFrictionAngle, 30);

    // Fifteen records in their order, then the trailer of station 0 and flag 1.
    TValueRecord trailer;
    trailer.doubles = {0.0};
    trailer.ints = {1};
    const std::vector<uint8_t> bytes = Stream(a);
    EXPECT_EQ(bytes, RecordsThen(a, 15, &trailer));
    abutmenttest::ExpectGolden(bytes, "default.rba");

    // The whole bridge's operators write the same stream, and the request is the same bytes.
    EXPECT_EQ(abutmenttest::Store(a), bytes);
    a.PackInput();
    EXPECT_EQ(a.GetInput(), bytes);
}

TEST_F(RIBabutmentTest, SaveReopenAndCopyKeepEveryRecord)
{
    testsupport::TempDir dir;
    CRIBabutment a;
    a.m_Ribs.m_dHeight = 4.25;
    a.m_WingWalls.m_nOneSide = 1;
    a.m_BackWall.m_dTopThickness = 0.45;
    a.m_ConeSlope.m_dRatio = 1.25;
    a.m_Stoppers.m_dLength = 1.3;
    a.m_ApproachSlab.m_dSlope = 5;
    a.m_BackfillSoil.m_dUnitWeight = 19;
    a.m_CapBeam.m_dSize[2] = 1.7;
    a.m_dStation = 123.5;
    a.m_nFixedBearing = 0;
    ASSERT_TRUE(a.SaveToFile(dir.File("a.rba")));

    CRIBabutment back;
    CPromptRecorder prompts;
    ASSERT_TRUE(back.LoadFromFile(dir.File("a.rba")));
    EXPECT_TRUE(prompts.texts.empty());
    EXPECT_EQ(Stream(back), Stream(a));
    EXPECT_EQ(back.m_dStation, 123.5);
    EXPECT_EQ(back.m_nFixedBearing, 0);

    CRIBabutment copy(back);
    EXPECT_EQ(Stream(copy), Stream(a));
    CRIBabutment assigned;
    assigned = back;
    assigned = assigned;
    EXPECT_EQ(Stream(assigned), Stream(a));
    EXPECT_EQ(abutmenttest::Reload<CRIBabutment>(abutmenttest::Store(a)).m_Ribs.m_dHeight, 4.25);
}

TEST_F(RIBabutmentTest, OlderFilesLoadByTheirCountsWithTheWarning)
{
    CRIBabutment a = FixedAbutment();
    a.m_Ribs.m_dHeight = 4.0;
    a.m_Ribs.m_dTransverseStiffness = 1234;
    a.m_ApproachSlab.m_dLength = 6;
    a.m_nFixedBearing = 0;

    // An older file: a rib record of 10 doubles and a trailer without its int.
    TValueRecord rib;
    rib.doubles = {3, 3.2, 4.0, 1.0, 1.4, 3.0, 0, 0, 1.2, 0.1};
    TValueRecord trailer;
    trailer.doubles = {42.0};
    const std::vector<uint8_t> older = RecordsThen(a, 15, &trailer, &rib);
    abutmenttest::ExpectGolden(older, "older.rba");
    {
        CPromptRecorder prompts;
        CRIBabutment b = Load(older);
        EXPECT_TRUE(prompts.texts.empty());
        EXPECT_EQ(b.m_Ribs.m_dHeight, 4.0);
        EXPECT_EQ(b.m_Ribs.m_dTransverseStiffness, 50000.0);
        EXPECT_EQ(b.m_dStation, 42.0);
        EXPECT_EQ(b.m_nFixedBearing, 1);
    }

    // Trailer counts: the station only from exactly one double, the flag from exactly one int.
    struct TCase {
        std::vector<double> doubles;
        std::vector<int32_t> ints;
        double station;
        int flag;
    };
    for (const TCase& c : {TCase{{}, {}, 7.0, 1}, TCase{{1, 2}, {0}, 7.0, 0}, TCase{{5}, {0, 0}, 5.0, 3}}) {
        TValueRecord t;
        t.doubles = c.doubles;
        t.ints = c.ints;
        CRIBabutment start;
        start.m_dStation = 7.0;
        start.m_nFixedBearing = 3;
        const CRIBabutment b = Load(RecordsThen(a, 15, &t), start);
        EXPECT_EQ(b.m_dStation, c.station);
        EXPECT_EQ(b.m_nFixedBearing, c.flag);
    }

    // A file cut after the back wall: the warning names the file; the defaults from the approach
    // slab on; what was read is kept.
    testsupport::TempDir dir;
    const std::string path = dir.File("cut.rba");
    testsupport::WriteFileBytes(path, RecordsThen(a, 8, nullptr));
    {
        CPromptRecorder prompts;
        CRIBabutment b;
        EXPECT_TRUE(b.LoadFromFile(path));
        ASSERT_EQ(prompts.texts.size(), 1u);
        EXPECT_NE(prompts.texts[0].find("    打开数据文件 " + path + " 时遇到错误"), std::string::npos);
        EXPECT_NE(prompts.texts[0].find("老版本的数据文件"), std::string::npos);
        EXPECT_EQ(b.m_Ribs.m_dHeight, 4.0);
        EXPECT_EQ(b.m_ApproachSlab.m_dLength, 8);
        EXPECT_EQ(b.m_nFixedBearing, 1);
    }

    // A rib record of 9 doubles (no version writes one) is damage: the file is refused with the
    // framework's message and the abutment stays as it was.
    rib.doubles.resize(9);
    testsupport::WriteFileBytes(path, RecordsThen(a, 15, &trailer, &rib));
    {
        CPromptRecorder prompts;
        CRIBabutment b;
        EXPECT_FALSE(b.LoadFromFile(path));
        ASSERT_EQ(prompts.texts.size(), 1u);
        EXPECT_EQ(prompts.texts[0].find("老版本"), std::string::npos) << prompts.texts[0];
        EXPECT_EQ(b.m_Ribs.m_dHeight, 3.5);
        EXPECT_EQ(b.m_WingWalls.m_dTopLength, 4.2);
        // The whole bridge's reader passes the error on.
        CRIBabutment c;
        EXPECT_THROW(abutmenttest::Reload<CRIBabutment>(RecordsThen(a, 15, &trailer, &rib), c), CArchiveException);
    }
}

TEST_F(RIBabutmentTest, HeightsAndExtentsOfTheDefaults)
{
    CRIBabutment a;
    EXPECT_DOUBLE_EQ(a.GetTopHeight(true), 5.0);
    EXPECT_DOUBLE_EQ(a.GetTopHeight(false), 3.5);
    EXPECT_DOUBLE_EQ(a.GetBodyHeight(false), 1.95 + 0.2 + 1.5 + 3.5);
    EXPECT_DOUBLE_EQ(a.GetBodyHeight(true), 1.95 + 0.2 + 1.5 + 3.5 + 1.5);
    EXPECT_DOUBLE_EQ(a.GetDrawingHeight(), 3 * 1.2 + 1.5 + 3.5 + 1.5 + 1.95 + 0.2);
    EXPECT_DOUBLE_EQ(a.GetBackWallHeight(), 1.95 - 0.3);

    // Along: P = 1.2 - 0.1 - 1.4 + 3.0 + 1.2 - F/2, the ear wall, and the larger of the block and the
    // piles (two rows at 3.5, widened by a diameter, plus one more diameter).
    const double F = a.m_Foundation.GetPlanLength(90.0);
    EXPECT_NEAR(a.GetLengthAlong(0), 3.9 - F / 2 + 4.2 + std::max(3.5 + 2 * 1.2, F) / 2, 1e-12);
    EXPECT_DOUBLE_EQ(a.GetLengthAlong(1), 4.2);
    a.m_Superstructure.m_dSkew = 60;
    EXPECT_NEAR(a.GetLengthAlong(1), 4.2 * std::sqrt(3.0) / 2, 1e-12);
    EXPECT_NEAR(a.GetWidthAcross(), std::max({a.m_CapBeam.GetPlanWidth(90), 7.4, a.m_Foundation.GetPlanWidth(90),
                                        2 * 3.2 + 2 * 1.2}),
        1e-12);

    // A spread footing adds no pile allowance.
    a.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
    EXPECT_DOUBLE_EQ(a.GetDrawingHeight(), 1.5 + 3.5 + 1.5 + 1.95 + 0.2);
}

TEST_F(RIBabutmentTest, SummaryValuesByDesignCode)
{
    CRIBabutment a;
    std::vector<double> v;
    // A short or missing reply gives zeros for every code.
    for (int code : {0, 1, 2}) {
        a.m_ProjectInfo.m_nCodeIndex = code;
        a.GetBridgeSummary(v);
        EXPECT_EQ(v, std::vector<double>(14, 0.0)) << code;
    }
    a.m_Status.doubles.assign(2942, 0.0);
    for (int i = 0; i < 14; ++i)
        a.m_Status.doubles[2928 + i] = i + 1;
    a.m_Results.assign(3, CResult());
    a.m_Results[2].doubles = {0, 0, 0, 0, 55.5, -3.5};
    a.m_ProjectInfo.m_nCodeIndex = 1;
    a.GetBridgeSummary(v);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[13], 14);
    a.m_ProjectInfo.m_nCodeIndex = 0;
    a.GetBridgeSummary(v);
    EXPECT_EQ(v[0], 55.5);
    EXPECT_EQ(v[1], -3.5);
    EXPECT_EQ(v[2], 0);
    // The 2013 series gives the values of the 2004 series.
    a.m_ProjectInfo.m_nCodeIndex = 0;
    std::vector<double> code0;
    a.GetBridgeSummary(code0);
    a.m_ProjectInfo.m_nCodeIndex = 2;
    a.GetBridgeSummary(v);
    EXPECT_NE(v[0], 0.0);
    EXPECT_EQ(v, code0);
}

// The pile analysis of the abutment's own group at the lever arm, in one direction.
CResult PileRun(const CRIBabutment& a, bool along)
{
    CPilesCaculate piles;
    piles.SetData(a.m_PileGroup, a.m_Soil);
    const double h = 3.5 + 1.5 + 1.5;
    return along ? piles.Calculate(0, 1000 * h, 1000, 0, 0, -1) : piles.Calculate(0, 0, 0, 1000 * h, 1000, -1);
}

TEST_F(RIBabutmentTest, LongitudinalStiffnessByBearingType)
{
    CRIBabutment a;
    const CResult run = PileRun(a, true);
    ASSERT_GE(run.doubles.size(), 8u);
    const double Kf = 2 * 1000 / run.doubles[6];
    ASSERT_TRUE(std::isfinite(Kf) && Kf > 0);

    // Pot bearings: the foundation alone in both states.
    EXPECT_NEAR(a.GetLongitudinalStiffness(1, 1, 0), Kf, 1e-6 * Kf);
    EXPECT_NEAR(a.GetLongitudinalStiffness(1, 0, 0), Kf, 1e-6 * Kf);
    EXPECT_NEAR(a.GetLongitudinalStiffness(0, 0, 0), Kf, 1e-6 * Kf);

    // Rubber bearings: their stiffness of each state in series.
    a.m_Bearings.SetRow1Types(2, 0);
    for (int state : {1, 0}) {
        TBearings b(a.m_Bearings);
        b.ComputeRowProperties(state);
        const double kb = b.m_Row[0].count * b.m_Row[0].k1;
        ASSERT_GT(kb, 0);
        EXPECT_NEAR(a.GetLongitudinalStiffness(1, state, 0), kb * Kf / (kb + Kf), 1e-6 * Kf) << state;
    }
    EXPECT_NEAR(a.GetLongitudinalStiffness(0, 1, 0), Kf, 1e-6 * Kf);
    a.m_Bearings.SetRow1Types(9, 0);
    EXPECT_EQ(a.GetLongitudinalStiffness(1, 1, 0), 0.0);
}

TEST_F(RIBabutmentTest, TransverseStiffnessOfRibsFoundationAndBearings)
{
    CRIBabutment a;
    g_Options.options[1] = 0;
    // Pot bearings have no elastic stiffness: they are left out whatever the mode.
    for (int mode : {0, 1, -1})
        EXPECT_DOUBLE_EQ(a.GetTransverseStiffness(mode, 0, 0), 50000.0) << mode;

    g_Options.options[1] = 1;
    const CResult run = PileRun(a, false);
    ASSERT_GE(run.doubles.size(), 28u);
    const double x0 = std::fabs(run.doubles[26]), f0 = std::fabs(run.doubles[27]);
    const double K = 50000.0 / ((f0 * 6.5 + x0) * 50000.0 / 1000 + 1);
    EXPECT_NEAR(a.GetTransverseStiffness(0, 0, 0), K, 1e-6 * K);

    a.m_Bearings.SetRow1Types(2, 0);
    const double kb = a.m_Bearings.GetStiffness(8, 0, true);
    ASSERT_GT(kb, 0);
    EXPECT_NEAR(a.GetTransverseStiffness(1, 0, 0), K * kb / (K + kb), 1e-6 * K);
    // Mode -1 leaves the bearings out when row 1 carries anti-seismic stoppers.
    a.m_Bearings.SetRow1Types(2, 1);
    EXPECT_NEAR(a.GetTransverseStiffness(-1, 0, 0), K, 1e-6 * K);

    // The ribs computed when no stiffness is given.
    g_Options.options[1] = 0;
    a.m_Ribs.m_dTransverseStiffness = 0;
    EXPECT_DOUBLE_EQ(a.GetTransverseStiffness(0, 0, 0), a.m_Ribs.ComputeTransverseStiffness());
}

TEST_F(RIBabutmentTest, AFailingPileAnalysisLeavesNothingToRate)
{
    CRIBabutment a;
    a.m_PileGroup.SetLayout(TPileGroup::Regular, 0, 0, 3.2, 3.5);
    ASSERT_EQ(a.m_PileGroup.GetCount(), 0);
    for (int withBearings : {0, 1})
        for (int state : {0, 1}) {
            const double k = a.GetLongitudinalStiffness(withBearings, state, 0);
            EXPECT_EQ(k, -1.0);
        }
    g_Options.options[1] = 1;
    EXPECT_DOUBLE_EQ(a.GetTransverseStiffness(0, 0, 0), 50000.0);
}

}  // namespace
