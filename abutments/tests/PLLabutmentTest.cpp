// The column abutment's data file, copy, reply flag, heights, extents, summary values and stiffness.
#include <gtest/gtest.h>

#include <cmath>

#include "abutments/PLLabutment.h"
#include "abutments/tests/AbutmentTestSupport.h"
#include "model/ProgramOptions.h"
#include "model/piles/PilesCaculate.h"
#include "testsupport/SupportTestSupport.h"

namespace {

using supporttest::CPromptRecorder;

CPLLabutment FixedAbutment() { return supporttest::FixedSupport<CPLLabutment>(); }
using supporttest::Stream;

// The rib abutment's record order with the columns at position 6, the first `lastRecord` of them,
// then `trailer`.
std::vector<uint8_t> RecordsThen(const CPLLabutment& a, int lastRecord, const TValueRecord* trailer,
    const TFoundationBlock* block = nullptr)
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
        put(a.m_Columns);
        put(a.m_WingWalls);
        put(a.m_BackWall);
        put(a.m_ApproachSlab);
        put(a.m_ConeSlope);
        put(a.m_Stoppers);
        put(a.m_Bearings);
        put(block ? *block : a.m_Foundation);
        put(a.m_PileGroup);
        put(a.m_Soil);
        if (trailer)
            ar << *trailer;
    }
    return mem.Data();
}

CPLLabutment Load(const std::vector<uint8_t>& bytes, CPLLabutment a = CPLLabutment())
{
    CMemFile mem(bytes);
    CArchive ar(mem, CArchive::load);
    a.Serialize(ar);
    return a;
}

class PLLabutmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_options = g_Options;
        abutmenttest::PrepareCodes();
    }
    void TearDown() override { g_Options = m_options; }
    TProgramOptions m_options;
};

TEST_F(PLLabutmentTest, DefaultsAndTheDataFileLayout)
{
    CPLLabutment a = FixedAbutment();
    EXPECT_EQ(a.GetTypeName(), "柱式桥台");
    EXPECT_EQ(a.GetFileExtension(), "pla");
    EXPECT_EQ(a.GetCategory(), 1);
    EXPECT_EQ(a.GetTypeIndex(), 1);
    EXPECT_EQ(CPLLabutment::kOperation, 1002);
    EXPECT_EQ(a.m_Foundation.GetKind(), TFoundationBlock::PileCapBeam);
    EXPECT_EQ(a.m_CapBeam.GetKind(), TFoundationBlock::CapBeam);
    EXPECT_EQ(a.m_Superstructure.m_Reactions[12], 0.6);
    EXPECT_EQ(a.m_Stoppers.m_nAlike, 1);
    // The pile group of the record's own defaults, in one row of 1.4 m piles; the columns over them.
    const TPileGroup defaults;
    int arrangement = -1;
    double nx = 0, ny = 0, sx = 0, sy = 0;
    a.m_PileGroup.GetLayout(arrangement, nx, ny, sx, sy);
    EXPECT_EQ(arrangement, TPileGroup::Regular);
    EXPECT_EQ(nx, defaults.m_dNx);
    EXPECT_EQ(sx, defaults.m_dSx);
    EXPECT_EQ(ny, 1);
    EXPECT_EQ(sy, 0);
    EXPECT_EQ(a.m_PileGroup.m_dSize, 1.4);
    EXPECT_EQ(a.m_PileGroup.m_dLength, defaults.m_dLength);
    EXPECT_EQ(a.m_Columns.m_dCount, defaults.m_dNx);
    EXPECT_EQ(a.m_Columns.m_dSpacing, defaults.m_dSx);
    EXPECT_EQ(a.m_Columns.m_dHeight, 1.0);
    EXPECT_EQ(a.m_Columns.m_dSize, 1.4);
    EXPECT_EQ(a.m_Columns.m_dEdge, 0.1);
    EXPECT_EQ(a.m_Columns.GetTransverseStiffness(), 50000);

    // The rib abutment's fifteen records with the columns at 6, then the trailer of station 0, flag 1.
    TValueRecord trailer;
    trailer.doubles = {0.0};
    trailer.ints = {1};
    const std::vector<uint8_t> bytes = Stream(a);
    EXPECT_EQ(bytes, RecordsThen(a, 15, &trailer));
    abutmenttest::ExpectGolden(bytes, "default.pla");

    // The whole bridge's operators write the same stream, and the request is the same bytes.
    EXPECT_EQ(abutmenttest::Store(a), bytes);
    a.PackInput();
    EXPECT_EQ(a.GetInput(), bytes);
}

TEST_F(PLLabutmentTest, SaveReopenAndCopyKeepEveryRecordAndTheFoundationType)
{
    testsupport::TempDir dir;
    CPLLabutment a;
    a.m_Columns.m_dHeight = 4.25;
    a.m_Columns.m_dEdge = 0.3;
    a.m_WingWalls.m_nOneSide = 1;
    a.m_ConeSlope.m_dGround = -1.0;
    a.m_BackfillSoil.m_dUnitWeight = 19;
    a.m_dStation = 123.5;
    a.m_nFixedBearing = 0;
    a.m_bNoFirstSection = true;
    ASSERT_TRUE(a.SaveToFile(dir.File("a.pla")));

    CPLLabutment back;
    CPromptRecorder prompts;
    ASSERT_TRUE(back.LoadFromFile(dir.File("a.pla")));
    EXPECT_TRUE(prompts.texts.empty());
    EXPECT_EQ(Stream(back), Stream(a));
    EXPECT_EQ(back.m_dStation, 123.5);
    EXPECT_EQ(back.m_nFixedBearing, 0);

    // A copy takes the input, not the reply's flag.
    CPLLabutment copy(a);
    EXPECT_EQ(Stream(copy), Stream(a));
    EXPECT_FALSE(copy.m_bNoFirstSection);
    CPLLabutment assigned;
    assigned = a;
    assigned = assigned;
    EXPECT_EQ(Stream(assigned), Stream(a));
    EXPECT_FALSE(assigned.m_bNoFirstSection);

    // A stream whose foundation holds another type is read (file and whole-bridge stream) as type 5.
    TFoundationBlock other = a.m_Foundation;
    other.SetKind(TFoundationBlock::RectangularCap);
    TValueRecord trailer;
    trailer.doubles = {1.0};
    trailer.ints = {1};
    const std::vector<uint8_t> bytes = RecordsThen(a, 15, &trailer, &other);
    EXPECT_EQ(Load(bytes).m_Foundation.GetKind(), TFoundationBlock::PileCapBeam);
    EXPECT_EQ(abutmenttest::Reload<CPLLabutment>(bytes).m_Foundation.GetKind(), TFoundationBlock::PileCapBeam);
}

TEST_F(PLLabutmentTest, OlderFilesLoadWithTheWarning)
{
    CPLLabutment a = FixedAbutment();
    a.m_Columns.m_dHeight = 4.0;
    a.m_ApproachSlab.m_dLength = 6;
    a.m_nFixedBearing = 0;

    // An older file: a trailer without its int takes the flag 1.
    TValueRecord trailer;
    trailer.doubles = {42.0};
    const std::vector<uint8_t> older = RecordsThen(a, 15, &trailer);
    abutmenttest::ExpectGolden(older, "older.pla");
    {
        CPromptRecorder prompts;
        const CPLLabutment b = Load(older);
        EXPECT_TRUE(prompts.texts.empty());
        EXPECT_EQ(b.m_Columns.m_dHeight, 4.0);
        EXPECT_EQ(b.m_dStation, 42.0);
        EXPECT_EQ(b.m_nFixedBearing, 1);
    }

    // A file cut after the back wall: the warning names the file; what was read is kept, the rest
    // keeps the defaults, the foundation stays of type 5.
    testsupport::TempDir dir;
    const std::string path = dir.File("cut.pla");
    testsupport::WriteFileBytes(path, RecordsThen(a, 8, nullptr));
    CPromptRecorder prompts;
    CPLLabutment b;
    EXPECT_TRUE(b.LoadFromFile(path));
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_NE(prompts.texts[0].find("    打开数据文件 " + path + " 时遇到错误"), std::string::npos);
    EXPECT_EQ(b.m_Columns.m_dHeight, 4.0);
    EXPECT_EQ(b.m_ApproachSlab.m_dLength, 8);
    EXPECT_EQ(b.m_Foundation.GetKind(), TFoundationBlock::PileCapBeam);
    // The whole bridge's reader passes the error on, with no message.
    CPromptRecorder none;
    EXPECT_THROW(abutmenttest::Reload<CPLLabutment>(RecordsThen(a, 8, nullptr)), CArchiveException);
    EXPECT_TRUE(none.texts.empty());
}

TEST_F(PLLabutmentTest, TheReplyEndsWithTheFirstSectionFlag)
{
    CPLLabutment a;
    a.m_Status.ints = {1};
    a.m_Results.assign(3, CResult());
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        a.SerializeResults(ar);
    }
    std::vector<uint8_t> reply = mem.Data();
    ASSERT_FALSE(reply.empty());
    EXPECT_EQ(reply.back(), 0);
    for (uint8_t flag : {0, 1, 2}) {
        reply.back() = flag;
        CPLLabutment b;
        b.m_bNoFirstSection = flag == 0;  // overwritten by the reply
        CMemFile in(reply);
        CArchive ar(in, CArchive::load);
        b.SerializeResults(ar);
        EXPECT_EQ(b.m_bNoFirstSection, flag != 0) << int(flag);
        EXPECT_EQ(b.m_Results.size(), 3u);
    }
    a.m_bNoFirstSection = true;
    CMemFile again;
    {
        CArchive ar(again, CArchive::store);
        a.SerializeResults(ar);
    }
    EXPECT_EQ(again.Data().back(), 1);
    // A reply without the byte (the rib abutment's) is an archive error for the caller.
    reply.pop_back();
    CPLLabutment c;
    CMemFile cut(reply);
    CArchive ar(cut, CArchive::load);
    EXPECT_THROW(c.SerializeResults(ar), CArchiveException);
}

TEST_F(PLLabutmentTest, HeightsAndExtentsOfTheDefaults)
{
    CPLLabutment a;
    // Columns 1.0, cap beam 1.5, back wall 1.95, ear walls 0.2 above it, piles 1.4 (three rows of
    // 3.25 across, one row along), bearings 0.3 high, the column axis 1.2 - 0.1 - 0.7 behind the back
    // wall's front face.
    EXPECT_DOUBLE_EQ(a.GetTopHeight(false), 1.0);
    EXPECT_DOUBLE_EQ(a.GetTopHeight(true), 2.5);
    EXPECT_DOUBLE_EQ(a.GetBodyHeight(false), 0.2 + 1.95 + 1.5 + 0.2);
    EXPECT_DOUBLE_EQ(a.GetBodyHeight(true), a.GetBodyHeight(false));
    EXPECT_DOUBLE_EQ(a.GetDrawingHeight(), 3 * 1.4 + 1.0 + 1.5 + 1.95 + 0.2);
    EXPECT_DOUBLE_EQ(a.GetBackWallHeight(), 1.95 - 0.3);
    EXPECT_DOUBLE_EQ(a.GetLeverArm(), 1.5);
    // Along: the ear walls 4.2, the column axis 0.4, half of (1.4 range + 1.4 diameter).
    EXPECT_NEAR(a.GetLengthAlong(0), 4.2 + 0.4 + 1.4, 1e-12);
    EXPECT_DOUBLE_EQ(a.GetLengthAlong(1), 4.2);
    // Across: the cap beam's 13 over the columns' 7.9 and the piles' 6.5 + 1.4 + 1.4.
    EXPECT_DOUBLE_EQ(a.GetWidthAcross(), 13.0);
    a.m_CapBeam.m_dSize[1] = 5;
    EXPECT_NEAR(a.GetWidthAcross(), 6.5 + 2.8, 1e-12);

    // The ear walls take the superstructure's skew in both forms; a cone of 1.0 below the cap-beam
    // bottom deepens the body.
    a.m_Superstructure.m_dSkew = 60;
    EXPECT_NEAR(a.GetLengthAlong(1), 4.2 * std::sqrt(3.0) / 2, 1e-12);
    EXPECT_NEAR(a.GetLengthAlong(0), 4.2 * std::sqrt(3.0) / 2 + 0.4 + 1.4, 1e-12);
    a.m_ConeSlope.m_dGround = -1.0;
    EXPECT_DOUBLE_EQ(a.GetBodyHeight(false), 0.2 + 1.95 + 1.5 + 0.2 + 1.0);
}

TEST_F(PLLabutmentTest, SummaryValuesByDesignCode)
{
    CPLLabutment a;
    std::vector<double> v;
    // A short or missing reply gives zeros for every code, never an exception.
    a.m_Status.doubles.assign(13, 1.0);
    a.m_Results.assign(3, CResult());
    a.m_Results[2].doubles = {0, 0, 0, 0, 55.5};
    for (int code : {0, 1, 2}) {
        a.m_ProjectInfo.m_nCodeIndex = code;
        a.GetBridgeSummary(v);
        EXPECT_EQ(v, std::vector<double>(14, 0.0)) << code;
    }
    a.m_Status.doubles.clear();
    for (int i = 0; i < 20; ++i)
        a.m_Status.doubles.push_back(i + 1);
    a.m_Results[2].doubles = {0, 0, 0, 0, 55.5, -3.5};
    a.m_ProjectInfo.m_nCodeIndex = 1;
    a.GetBridgeSummary(v);
    ASSERT_EQ(v.size(), 14u);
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

// The pile analysis of the abutment's own group under 1000 kN at the cap-beam height.
CResult PileRun(const CPLLabutment& a, bool along)
{
    CPilesCaculate piles;
    piles.SetData(a.m_PileGroup, a.m_Soil);
    const double h = a.m_CapBeam.m_dSize[0];
    return along ? piles.Calculate(0, 1000 * h, 1000, 0, 0, -1) : piles.Calculate(0, 0, 0, 1000 * h, 1000, -1);
}

TEST_F(PLLabutmentTest, LongitudinalStiffnessAtTheCapBeamHeight)
{
    CPLLabutment a;
    const CResult run = PileRun(a, true);
    ASSERT_GE(run.doubles.size(), 8u);
    const double Kf = 2 * 1000 / run.doubles[6];
    ASSERT_TRUE(std::isfinite(Kf) && Kf > 0);
    const std::vector<uint8_t> before = Stream(a);

    EXPECT_NEAR(a.GetLongitudinalStiffness(1, 1, -1), Kf, 1e-6 * Kf);
    EXPECT_NEAR(a.GetLongitudinalStiffness(1, 0, -1), Kf, 1e-6 * Kf);
    a.m_Bearings.SetRow1Types(2, 0);
    for (int state : {1, 0}) {
        TBearings b(a.m_Bearings);
        b.ComputeRowProperties(state);
        const double kb = b.m_Row[0].count * b.m_Row[0].k1;
        ASSERT_GT(kb, 0);
        EXPECT_NEAR(a.GetLongitudinalStiffness(1, state, -1), kb * Kf / (kb + Kf), 1e-6 * Kf) << state;
    }
    EXPECT_NEAR(a.GetLongitudinalStiffness(0, 1, -1), Kf, 1e-6 * Kf);

    // Rubber bearings without a finite stiffness (no rubber thickness) add no series term.
    a.m_Bearings.m_Row[0].rubberThickness = 0;
    EXPECT_NEAR(a.GetLongitudinalStiffness(1, 1, -1), Kf, 1e-6 * Kf);
    a.m_Bearings.m_Row[0].rubberThickness = 0.04;

    // The queries change nothing of the abutment.
    a.m_Bearings.SetRow1Types(0, 0);
    EXPECT_EQ(Stream(a), before);

    // A failed run (no piles) leaves nothing to rate.
    a.m_PileGroup.SetLayout(TPileGroup::Regular, 0, 0, 3.2, 0);
    for (int withBearings : {0, 1})
        EXPECT_EQ(a.GetLongitudinalStiffness(withBearings, 1, -1), -1.0);
}

TEST_F(PLLabutmentTest, TransverseStiffnessTable)
{
    CPLLabutment a;
    const CResult run = PileRun(a, false);
    ASSERT_GE(run.doubles.size(), 28u);
    const double x0 = std::fabs(run.doubles[26]), f0 = std::fabs(run.doubles[27]);
    const double flex = x0 + f0 * 1.5;  // per 1000 kN
    ASSERT_GT(flex, 0);
    // Rubber bearings of row 1 in the seismic state: 8 x 1.2 MPa x 0.11 / 0.04.
    const double kb = 8 * 1.2 * 1000 * 0.11 / 0.04;
    auto series = [](double p, double q) { return p * q / (p + q); };
    const double k50 = 50000.0;
    const double kf50 = k50 / (flex * k50 / 1000 + 1);  // the columns on the foundation
    const double kf0 = 1000 / flex;                     // the foundation alone

    struct TCase {
        bool option;
        double input;
        int mode;
        int stopper;
        int type;  // 2 rubber, 0 pot
        double expected;
    };
    const TCase cases[] = {
        // Option off: the columns, with the bearings in series (not the bearings alone).
        {false, k50, 0, 0, 2, k50},
        {false, k50, 1, 0, 2, series(k50, kb)},
        {false, k50, -1, 0, 2, series(k50, kb)},
        {false, k50, -1, 1, 2, k50},
        {false, k50, 1, 0, 0, k50},
        // Option off, columns unrated: the bearings alone, or nothing to rate.
        {false, 0, 0, 0, 2, -1},
        {false, 0, 1, 0, 2, kb},
        {false, 0, -1, 0, 2, kb},
        {false, 0, -1, 1, 2, -1},
        {false, 0, 1, 0, 0, -1},
        // Option on: the foundation in series, or alone for unrated columns.
        {true, k50, 0, 0, 2, kf50},
        {true, k50, 1, 0, 2, series(kf50, kb)},
        {true, k50, -1, 1, 2, kf50},
        {true, k50, 1, 0, 0, kf50},
        {true, 0, 0, 0, 2, kf0},
        {true, 0, 1, 0, 2, series(kf0, kb)},
        {true, 0, -1, 0, 2, series(kf0, kb)},
        {true, 0, -1, 1, 0, kf0},
    };
    for (const TCase& c : cases) {
        g_Options.options[1] = c.option ? 1 : 0;
        a.m_Columns.SetTransverseStiffness(c.input);
        a.m_Bearings.SetRow1Types(c.type, c.stopper);
        const std::vector<uint8_t> before = Stream(a);
        const double k = a.GetTransverseStiffness(c.mode, 0, -1);
        EXPECT_NEAR(k, c.expected, 1e-6 * std::fabs(c.expected))
            << c.option << " " << c.input << " " << c.mode << " " << c.stopper << " " << c.type;
        EXPECT_EQ(Stream(a), before);
    }

    // A bearing count that truncates to 0 adds no term; a failed foundation run is not divided by.
    g_Options.options[1] = 1;
    a.m_Bearings.SetRow1Types(2, 0);
    a.m_Bearings.m_Row[0].count = 0.5;
    a.m_Columns.SetTransverseStiffness(k50);
    EXPECT_NEAR(a.GetTransverseStiffness(1, 0, -1), kf50, 1e-6 * kf50);
    a.m_PileGroup.SetLayout(TPileGroup::Regular, 0, 0, 3.2, 0);
    EXPECT_DOUBLE_EQ(a.GetTransverseStiffness(0, 0, -1), k50);
    a.m_Columns.SetTransverseStiffness(0);
    EXPECT_EQ(a.GetTransverseStiffness(0, 0, -1), -1.0);
}

}  // namespace
