// The hollow pier's data file with its wind record, copy, heights, extents, self-weight, stiffness,
// summary values and the whole bridge's stream.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <thread>

#include "model/ProgramOptions.h"
#include "model/codes/CodeContent.h"
#include "model/util/Numeric.h"
#include "output/UnicodeTextFile.h"
#include "piers/HLWpier.h"
#include "piers/tests/PierTestSupport.h"

namespace {

using piertest::CPromptRecorder;

CHLWpier FixedPier() { return supporttest::FixedSupport<CHLWpier>(); }
using supporttest::Stream;

// The records before the body, as the data file holds them.
void StoreHead(CArchive& ar, const CHLWpier& pier)
{
    ar << pier.m_ProjectInfo << pier.m_Superstructure << pier.m_Seismic << pier.m_PierCap;
}

// The records after the body and the trailer.
void StoreTail(CArchive& ar, const CHLWpier& pier, double station, int sliding)
{
    ar << pier.m_Bearings << pier.m_Foundation << pier.m_PileGroup << pier.m_Soil;
    TValueRecord trailer;
    trailer.doubles = {station};
    trailer.ints = {sliding};
    ar << trailer;
}

double Series(double a, double b) { return a * b / (a + b); }

// The default body: I1 about the axis across the bridge, I2 about the axis along it.
const double kI1 = 8 * std::pow(2.5, 3) / 12 - 7 * std::pow(1.5, 3) / 12;
const double kI2 = 2.5 * std::pow(8.0, 3) / 12 - 1.5 * std::pow(7.0, 3) / 12;

class HLWpierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_options = g_Options;
        piertest::PrepareCodes();
    }
    void TearDown() override { g_Options = m_options; }
    TProgramOptions m_options;
};

TEST_F(HLWpierTest, DefaultsAndTheDataFileLayout)
{
    CHLWpier pier = FixedPier();
    EXPECT_EQ(pier.GetTypeName(), "薄壁空心墩");
    EXPECT_EQ(pier.GetFileExtension(), "hrp");
    EXPECT_EQ(pier.GetCategory(), 2);
    EXPECT_EQ(pier.GetTypeIndex(), 2);
    EXPECT_EQ(pier.m_Superstructure.m_Reactions.size(), 26u);
    EXPECT_EQ(pier.m_Superstructure.m_Reactions[0], 3300);
    EXPECT_EQ(pier.m_Superstructure.m_Reactions[4], 1600);
    EXPECT_EQ(pier.m_PierCap.GetKind(), TFoundationBlock::CapBeam);
    EXPECT_EQ(pier.m_Foundation.GetKind(), TFoundationBlock::RectangularCap);
    EXPECT_EQ(pier.m_PileGroup.GetCount(), 6);
    EXPECT_TRUE(pier.m_Body.IsHollow());
    EXPECT_DOUBLE_EQ(pier.m_Wind.m_dV10, 20.0);
    std::unique_ptr<CGeneralData> made(CHLWpier::CreateObject());
    EXPECT_NE(dynamic_cast<CHLWpier*>(made.get()), nullptr);

    // The ten records of the column pier's layout, the trailer, then the wind record.
    CMemFile expected;
    {
        CArchive ar(expected, CArchive::store);
        StoreHead(ar, pier);
        ar << pier.m_Body;
        StoreTail(ar, pier, 0.0, 1);
        ar << pier.m_Wind;
    }
    const std::vector<uint8_t> bytes = Stream(pier);
    EXPECT_EQ(bytes, expected.Data());
    piertest::ExpectGoldenFile(bytes, "piers/tests/data", "default.hrp");

    // The whole bridge's operators write the same stream and read it back.
    CMemFile bridge;
    {
        CArchive ar(bridge, CArchive::store);
        ar << pier;
    }
    EXPECT_EQ(bridge.Data(), bytes);
}

TEST_F(HLWpierTest, SaveAndReopenKeepEveryRecord)
{
    testsupport::TempDir dir;
    CHLWpier pier;
    pier.m_Body.m_dHeight = 31.5;
    pier.m_Body.SetConnection(HOLLOW_TOP_NOTHING);
    pier.m_Wind.SetInputs(1.1, 1.2, 2.5, 27.0, 2);
    pier.m_dStation = 123.5;
    pier.m_nFixedBearing = 0;
    ASSERT_TRUE(pier.SaveToFile(dir.File("a.hrp")));

    CHLWpier back;
    CPromptRecorder prompts;
    ASSERT_TRUE(back.LoadFromFile(dir.File("a.hrp")));
    EXPECT_TRUE(prompts.texts.empty());
    EXPECT_DOUBLE_EQ(back.m_Body.m_dHeight, 31.5);
    EXPECT_EQ(back.m_Body.GetConnection(), HOLLOW_TOP_NOTHING);
    EXPECT_DOUBLE_EQ(back.m_Wind.m_dV10, 27.0);
    EXPECT_EQ(back.m_Wind.m_nRoughness, 2);
    EXPECT_DOUBLE_EQ(back.m_dStation, 123.5);
    EXPECT_EQ(back.m_nFixedBearing, 0);
    EXPECT_EQ(Stream(back), Stream(pier));
}

// A file of an older version: the body record of 17 doubles and 2 ints, no wind record after the
// trailer. Loading warns and keeps the trailer's station and sliding flag; the wind keeps its
// defaults.
TEST_F(HLWpierTest, OlderFileWithoutTheWindRecord)
{
    CHLWpier pier = FixedPier();
    pier.m_Superstructure.m_dSkew = 75;
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        StoreHead(ar, pier);
        TValueRecord body;
        body.doubles = {1, 0, 30, 7, 3, 0.5, 0.5, 0.2, 0.2, 1, 1, 1.5, 2, 1, 1.1, 0.9, 1.2};
        body.ints = {0, 1};
        ar << body << pier.m_Body.m_material;
        StoreTail(ar, pier, 42.5, 0);
    }
    piertest::ExpectGoldenFile(mem.Data(), "piers/tests/data", "older.hrp");

    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("old.hrp"), mem.Data());
    CHLWpier back;
    back.m_Wind.m_dV10 = 33;  // what the object held keeps
    CPromptRecorder prompts;
    ASSERT_TRUE(back.LoadFromFile(dir.File("old.hrp")));
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_NE(prompts.texts[0].find("old.hrp"), std::string::npos) << prompts.texts[0];
    EXPECT_NE(prompts.texts[0].find("老版本的数据文件"), std::string::npos);
    EXPECT_EQ(prompts.flags[0] & 0xF0u, static_cast<unsigned>(MB_ICONWARNING));
    EXPECT_DOUBLE_EQ(back.m_Superstructure.m_dSkew, 75);
    EXPECT_DOUBLE_EQ(back.m_Body.m_dHeight, 30);
    EXPECT_DOUBLE_EQ(back.m_Body.m_dBottomTaper, 2);
    EXPECT_DOUBLE_EQ(back.m_Body.m_dTopWallAcross, 1);
    EXPECT_DOUBLE_EQ(back.m_Body.m_dBottomWallAcross, 1.1);
    EXPECT_EQ(back.m_Body.GetBehaviourFactorFlag(), 1);
    EXPECT_EQ(back.m_Body.GetConnection(), 0);
    EXPECT_DOUBLE_EQ(back.m_Body.GetTransverseStiffness(), -1.0);
    EXPECT_DOUBLE_EQ(back.m_dStation, 42.5);
    EXPECT_EQ(back.m_nFixedBearing, 0);
    EXPECT_DOUBLE_EQ(back.m_Wind.m_dV10, 33);

    // A body record under 17 doubles (no version writes one) is damage: the file is refused with the
    // framework's message and the pier stays as it was.
    CMemFile bad;
    {
        CArchive ar(bad, CArchive::store);
        StoreHead(ar, pier);
        TValueRecord body;
        body.doubles = {1, 0, 30, 7, 3};
        body.ints = {0, 1, 0};
        ar << body << pier.m_Body.m_material;
        StoreTail(ar, pier, 42.5, 0);
        ar << pier.m_Wind;
    }
    testsupport::WriteFileBytes(dir.File("bad.hrp"), bad.Data());
    CHLWpier fresh;
    fresh.m_Foundation.m_dSize[0] = 9.0;
    CPromptRecorder prompts2;
    EXPECT_FALSE(fresh.LoadFromFile(dir.File("bad.hrp")));
    ASSERT_EQ(prompts2.texts.size(), 1u);
    EXPECT_EQ(prompts2.texts[0].find("老版本"), std::string::npos) << prompts2.texts[0];
    EXPECT_DOUBLE_EQ(fresh.m_Superstructure.m_dSkew, 90);
    EXPECT_DOUBLE_EQ(fresh.m_Body.m_dHeight, 40);
    EXPECT_DOUBLE_EQ(fresh.m_Foundation.m_dSize[0], 9.0);
    EXPECT_DOUBLE_EQ(fresh.m_dStation, 0.0);
}

TEST_F(HLWpierTest, BridgeStreamRoundTripAndAWrongWindRecord)
{
    CHLWpier a = FixedPier(), b = FixedPier();
    a.m_Body.m_dHeight = 22;
    a.m_Wind.SetInputs(1.2, 1.1, 2.0, 25, 3);
    a.m_dStation = 80;
    b.m_Body.m_dWallAcross = 4.0;  // a slab
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << a << b;
    }
    mem.SeekToBegin();
    {
        CArchive ar(mem, CArchive::load);
        CHLWpier x, y;
        ar >> x >> y;
        EXPECT_EQ(Stream(x), Stream(a));
        EXPECT_EQ(Stream(y), Stream(b));
        EXPECT_EQ(y.GetTypeName(), "板式桥墩");
    }

    // An older bridge file has no wind record: what follows the trailer (here a record of other
    // counts) is refused at once instead of being read as the wind.
    CMemFile old;
    {
        CArchive ar(old, CArchive::store);
        StoreHead(ar, a);
        ar << a.m_Body;
        StoreTail(ar, a, 80, 1);
        TValueRecord next;
        next.doubles = {1, 2, 3, 4, 5, 6, 7};
        next.ints = {0};
        ar << next;
    }
    old.SeekToBegin();
    CArchive ar(old, CArchive::load);
    CHLWpier z;
    try {
        ar >> z;
        ADD_FAILURE() << "a wrong wind record was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::badFormat);
    }
    EXPECT_DOUBLE_EQ(z.m_Wind.m_dV10, 20.0);
}

TEST_F(HLWpierTest, CopyTakesTheInputAndNotTheResults)
{
    CHLWpier a;
    a.m_Body.m_dHeight = 11;
    a.m_PierCap.m_dSize[0] = 2.2;
    a.m_Wind.m_dK3 = 1.3;
    a.m_dStation = 40;
    a.m_Results.resize(3);
    a.m_nLoadCases = {1, 2};
    a.m_dBodyStiffness = 5;
    CHLWpier b;
    b = a;
    EXPECT_DOUBLE_EQ(b.m_Body.m_dHeight, 11);
    EXPECT_DOUBLE_EQ(b.m_PierCap.m_dSize[0], 2.2);
    EXPECT_DOUBLE_EQ(b.m_Wind.m_dK3, 1.3);
    EXPECT_DOUBLE_EQ(b.m_dStation, 40);
    EXPECT_TRUE(b.m_Results.empty());
    EXPECT_TRUE(b.m_nLoadCases.empty());
    EXPECT_EQ(b.m_dBodyStiffness, 0.0);
    EXPECT_EQ(Stream(b), Stream(a));
}

TEST_F(HLWpierTest, SelfWeightHeightsAndExtents)
{
    const double gamma = GetCodeContent(0)->GetConcreteUnitWeight();
    // The default body (whole volume) and the default pier cap: 1.5 high, 13 across, 2.5 along,
    // end height 0.8, taper 1.8.
    const double K = 0.08, taper = 39.5 / 6;
    const double body = 800 - 36 * (10.5 - K) - 2 * (taper - K);
    const double cap = 0.7 / 6 * (2 * 13 * 2.5 + 13 * 2.5 + 9.4 * 2.5 + 2 * 9.4 * 2.5) + 0.8 * 13 * 2.5;  // 45.6
    ASSERT_NEAR(CHLWpier().m_PierCap.GetVolume(1, 0, 90, 0), cap, 1e-9);
    const double capAtZero = CHLWpier().m_PierCap.GetVolume(1, 0, 0, 0);
    struct Case {
        const char* name;
        double skew;
        int connection;
        bool transition;
        double weight;
    } cases[] = {
        {"square", 90, HOLLOW_TOP_CAP, false, gamma * (body + cap)},
        {"skew 30: the cap divided by sin", 30, HOLLOW_TOP_CAP, false, gamma * body + 2 * gamma * cap},
        {"no cap", 30, HOLLOW_TOP_NOTHING, false, gamma * body},
        {"skew 0: the cap as it is", 0, HOLLOW_TOP_CAP, false, gamma * (body + capAtZero)},
        {"transition pier", 90, HOLLOW_TOP_CAP, true, 0.0},
    };
    for (const Case& c : cases) {
        CHLWpier pier;
        pier.m_Superstructure.m_dSkew = c.skew;
        pier.m_Body.SetConnection(c.connection);
        pier.SetTransitionPier(c.transition);
        EXPECT_NEAR(pier.GetSelfWeight(), c.weight, 1e-6) << c.name;
        EXPECT_EQ(pier.IsTransitionPier(), c.transition);
    }

    CHLWpier d;
    EXPECT_DOUBLE_EQ(d.GetTopHeight(false), 40);
    EXPECT_DOUBLE_EQ(d.GetTopHeight(true), 41.5);
    EXPECT_DOUBLE_EQ(d.GetBodyHeight(false), 40);
    EXPECT_DOUBLE_EQ(d.GetBodyHeight(true), 43);
    const double bearings = d.m_Bearings.m_Row[0].totalHeight;
    // Pile cap: 3 pile sizes + the cap's height + body + pier cap + bearings.
    EXPECT_NEAR(d.GetDrawingHeight(), 3 * 1.8 + 3.0 + 40 + 1.5 + bearings, 1e-12);
    // The piles (3 across, 2 along at 4.6) reach beyond the pile cap along the bridge.
    EXPECT_DOUBLE_EQ(d.GetLengthAlong(), 4.6 + 1.8 + 1.8);
    EXPECT_DOUBLE_EQ(d.GetWidthAcross(), 13.0);
    d.m_Body.SetConnection(HOLLOW_TOP_NOTHING);
    EXPECT_DOUBLE_EQ(d.GetTopHeight(true), 40);
    EXPECT_NEAR(d.GetDrawingHeight(), 3 * 1.8 + 3.0 + 40 + bearings, 1e-12);
    EXPECT_DOUBLE_EQ(d.GetWidthAcross(), 2 * 4.6 + 1.8 + 1.8);
    d.m_Body.m_dThickness = 9.0;
    EXPECT_DOUBLE_EQ(d.GetLengthAlong(), 9.0);
    d.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
    d.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
    EXPECT_NEAR(d.GetDrawingHeight(), 2.0 + 40 + bearings, 1e-12);
    EXPECT_DOUBLE_EQ(d.GetWidthAcross(), 9.0);
    EXPECT_TRUE(d.IgnoresBehaviourFactor());
    d.m_Body.SetBehaviourFactorFlag(1);
    EXPECT_FALSE(d.IgnoresBehaviourFactor());
}

TEST_F(HLWpierTest, SummaryValuesByDesignCodeNeverReadOutside)
{
    CHLWpier pier;
    std::vector<double> v;
    pier.GetBridgeSummary(v);
    EXPECT_EQ(v, std::vector<double>(14, 0.0));
    pier.m_Results.resize(3);
    pier.m_Results[2].doubles = {0, 0, 0, 0, 4.5, 5.5};
    pier.GetBridgeSummary(v);
    EXPECT_EQ(v[0], 4.5);
    EXPECT_EQ(v[1], 5.5);
    EXPECT_EQ(v[2], 0.0);
    pier.m_ProjectInfo.m_nCodeIndex = 1;
    pier.m_Status.doubles.assign(1225, 1.0);  // one short of the block
    pier.GetBridgeSummary(v);
    EXPECT_EQ(v, std::vector<double>(14, 0.0));
    pier.m_Status.doubles.assign(1226, 0.0);
    pier.m_Status.doubles[1212] = 7;
    pier.m_Status.doubles[1225] = 8;
    pier.GetBridgeSummary(v);
    EXPECT_EQ(v.front(), 7);
    EXPECT_EQ(v.back(), 8);
    // The 2013 series gives the values of the 2004 series.
    pier.m_ProjectInfo.m_nCodeIndex = 0;
    std::vector<double> code0;
    pier.GetBridgeSummary(code0);
    pier.m_ProjectInfo.m_nCodeIndex = 2;
    pier.GetBridgeSummary(v);
    EXPECT_NE(v[0], 0.0);
    EXPECT_EQ(v, code0);
}

TEST_F(HLWpierTest, StiffnessAlongAndAcrossWithElastomericBearings)
{
    g_Options.options[4] = 0;  // the foundation counted as rigid
    g_Options.options[1] = 0;
    CHLWpier pier;
    const double E = pier.m_Body.m_material.GetModulus(true);
    const double f = GetCodeContent(0)->GetStiffnessReductionFactor();
    const double Kb = 3 * f * E * kI1 / std::pow(40.0, 3);
    const double K0 = 3 * f * E * kI2 / std::pow(40.0, 3);
    EXPECT_NEAR(pier.GetLongitudinalStiffness(0, 0, -1), Kb, Kb * 1e-12);
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 1, -1), Kb, Kb * 1e-12);  // pot bearings
    EXPECT_NEAR(pier.GetTransverseStiffness(1, 0, -1), K0, K0 * 1e-12);

    // Elastomeric bearings: 8 x G x 1000 x 0.11 / 0.04 with G 0.9 (service) and 1.2 (seismic).
    pier.m_Bearings.SetRow1Types(2, 0);
    const double service = 8 * 0.9 * 1000 * 0.11 / 0.04;
    const double seismic = 8 * 1.2 * 1000 * 0.11 / 0.04;
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 1, -1), Series(service, Kb), 1e-6);
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 0, -1), Series(seismic, Kb), 1e-6);
    EXPECT_NEAR(pier.m_dBodyStiffness, Kb, Kb * 1e-12);
    EXPECT_NEAR(pier.GetTransverseStiffness(1, 0, -1), Series(K0, seismic), 1e-6);
    EXPECT_NEAR(pier.GetTransverseStiffness(-1, 0, -1), Series(K0, seismic), 1e-6);
    EXPECT_NEAR(pier.GetTransverseStiffness(0, 0, -1), K0, K0 * 1e-12);
    pier.m_Body.SetTransverseStiffness(80000);
    EXPECT_NEAR(pier.GetTransverseStiffness(1, 0, -1), Series(80000, seismic), 1e-6);

    // A slab keeps its full section: B T^3 / 12.
    CHLWpier slab;
    slab.m_Body.m_dWallAcross = 4.0;
    EXPECT_NEAR(slab.GetLongitudinalStiffness(0, 0, -1), 3 * f * E * 8 * std::pow(2.5, 3) / 12 / std::pow(40.0, 3),
        1e-6);

    // A body without height gives nothing to rate, never 1/0.
    CHLWpier flat;
    flat.m_Body.m_dHeight = 0;
    EXPECT_EQ(flat.GetLongitudinalStiffness(0, 0, -1), 0.0);
    EXPECT_EQ(flat.GetTransverseStiffness(0, 0, -1), 0.0);

    // With the foundation counted the pier gets softer.
    g_Options.options[4] = 1;
    const double elastic = pier.GetLongitudinalStiffness(0, 0, -1);
    EXPECT_TRUE(std::isfinite(elastic));
    EXPECT_GT(elastic, 0.0);
    EXPECT_LT(elastic, Kb);
    EXPECT_FALSE(pier.PileAnalysisFails());
}

TEST_F(HLWpierTest, AFailedPileAnalysisIsReportedInTheBook)
{
    g_Options.options[4] = 1;
    testsupport::TempDir dir;
    CHLWpier pier;
    // A pile group without piles cannot be analysed: the stiffness counts the foundation as rigid,
    // and the book's input part says so.
    pier.m_PileGroup.SetLayout(TPileGroup::Irregular, 0, 0, 0, 0);
    pier.m_PileGroup.SetCount(0);
    EXPECT_TRUE(pier.PileAnalysisFails());
    double u = 1, r = 1;
    EXPECT_FALSE(pier.GetFoundationMovement(1, u, r));
    EXPECT_EQ(u, 0.0);
    const double E = pier.m_Body.m_material.GetModulus(true);
    const double f = GetCodeContent(0)->GetStiffnessReductionFactor();
    EXPECT_NEAR(pier.GetLongitudinalStiffness(0, 0, -1), 3 * f * E * kI1 / std::pow(40.0, 3), 1e-6);
    const std::string path = dir.File("input.txt");
    {
        CUnicodeTextFile file;
        ASSERT_TRUE(file.Open(path));
        pier.WriteTextReport(&file, 1, 1, 0);
        file.Close();
    }
    const std::string text = piertest::BookText(testsupport::ReadFileBytes(path));
    EXPECT_NE(text.find("注意：群桩按m法分析失败"), std::string::npos);
    EXPECT_EQ(text.find("[桥墩计算结果]"), std::string::npos);
}

// The whole bridge rates its supports on its worker thread: the run's design code and options count,
// not the user interface's.
TEST_F(HLWpierTest, StiffnessAndSelfWeightOnAWorkerThreadWithTheRunsCodeAndOptions)
{
    g_nCurrentCode = 0;
    g_Options.options[4] = 1;
    g_Options.options[1] = 1;
    TProgramOptions run = g_Options;
    run.options[4] = 0;
    run.options[1] = 0;
    GetCodeContent(1)->FillOptionLists(0);

    CHLWpier pier;
    pier.m_Bearings.SetRow1Types(2, 0);
    double expected[5] = {};
    {
        CCalculationCodeScope code(1);
        CCalculationOptionsScope options(run);
        expected[0] = pier.GetLongitudinalStiffness(1, 1, -1);
        expected[1] = pier.GetLongitudinalStiffness(1, 0, -1);
        expected[2] = pier.GetTransverseStiffness(1, 0, -1);
        expected[3] = pier.GetTransverseStiffness(-1, 0, -1);
        expected[4] = pier.GetSelfWeight();
    }
    double got[5] = {};
    std::thread worker([&] {
        CCalculationCodeScope code(1);
        CCalculationOptionsScope options(run);
        const CHLWpier own(pier);
        got[0] = own.GetLongitudinalStiffness(1, 1, -1);
        got[1] = own.GetLongitudinalStiffness(1, 0, -1);
        got[2] = own.GetTransverseStiffness(1, 0, -1);
        got[3] = own.GetTransverseStiffness(-1, 0, -1);
        got[4] = own.GetSelfWeight();
    });
    worker.join();
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(got[i], expected[i]) << i;
    // The user interface's code and options give other values.
    EXPECT_NE(pier.GetLongitudinalStiffness(1, 1, -1), expected[0]);
    EXPECT_GT(expected[0], 0.0);
    EXPECT_GT(expected[4], 0.0);
}

}  // namespace
