// The column pier's data file, copy, heights, extents, self-weight, stiffness and summary values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "model/ProgramOptions.h"
#include "model/codes/CodeContent.h"
#include "model/util/Numeric.h"
#include "piers/PLLpier.h"
#include "piers/tests/PierTestSupport.h"

namespace {

using piertest::CPromptRecorder;

CPLLpier FixedPier() { return supporttest::FixedSupport<CPLLpier>(); }
using supporttest::Stream;

class PLLpierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_options = g_Options;
        piertest::PrepareCodes();
    }
    void TearDown() override { g_Options = m_options; }
    TProgramOptions m_options;
};

TEST_F(PLLpierTest, DefaultsAndTheDataFileLayout)
{
    CPLLpier pier = FixedPier();
    EXPECT_EQ(pier.GetTypeName(), "柱式桥墩");
    EXPECT_EQ(pier.GetFileExtension(), "prp");
    EXPECT_EQ(pier.GetCategory(), 2);
    EXPECT_EQ(pier.GetTypeIndex(), 0);
    EXPECT_EQ(pier.m_ProjectInfo.m_nCodeIndex, 0);
    EXPECT_EQ(pier.m_ProjectInfo.m_Standards, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(pier.m_Superstructure.m_Reactions.size(), 26u);
    EXPECT_EQ(pier.m_PierCap.GetKind(), TFoundationBlock::CapBeam);
    EXPECT_EQ(pier.m_Foundation.GetKind(), TFoundationBlock::TieBeam);
    EXPECT_EQ(pier.m_PileGroup.GetCount(), 2);

    // The ten records in their order, the last one the trailer of station and sliding flag.
    CMemFile expected;
    {
        CArchive ar(expected, CArchive::store);
        ar << pier.m_ProjectInfo << pier.m_Superstructure << pier.m_Seismic << pier.m_PierCap << pier.m_ColumnBody
           << pier.m_Bearings << pier.m_Foundation << pier.m_PileGroup << pier.m_Soil;
        TValueRecord trailer;
        trailer.doubles = {0.0};
        trailer.ints = {1};
        ar << trailer;
    }
    const std::vector<uint8_t> bytes = Stream(pier);
    EXPECT_EQ(bytes, expected.Data());
    piertest::ExpectGoldenFile(bytes, "piers/tests/data", "default.prp");

    // The whole bridge's operators write the same stream.
    CMemFile bridge;
    {
        CArchive ar(bridge, CArchive::store);
        ar << pier;
    }
    EXPECT_EQ(bridge.Data(), bytes);
}

TEST_F(PLLpierTest, SaveAndReopenKeepEveryRecord)
{
    testsupport::TempDir dir;
    CPLLpier pier;
    pier.m_ColumnBody.m_dHeight = 8.25;
    pier.m_ColumnBody.SetTieBeams({2.0, 5.0}, 1.1, 0.9);
    pier.m_Bearings.SetRow1Types(2, 1);
    pier.m_dStation = 123.5;
    pier.m_nFixedBearing = 0;
    pier.m_Foundation.SetKind(TFoundationBlock::RectangularCap);
    ASSERT_TRUE(pier.SaveToFile(dir.File("a.prp")));

    CPLLpier back;
    CPromptRecorder prompts;
    ASSERT_TRUE(back.LoadFromFile(dir.File("a.prp")));
    EXPECT_TRUE(prompts.texts.empty());
    EXPECT_DOUBLE_EQ(back.m_ColumnBody.m_dHeight, 8.25);
    EXPECT_EQ(back.m_ColumnBody.m_tieBeamPositions, (std::vector<double>{2.0, 5.0}));
    EXPECT_EQ(back.m_Bearings.m_Row[0].type, 2);
    EXPECT_EQ(back.m_Bearings.m_Row[0].stopper, 1);
    EXPECT_DOUBLE_EQ(back.m_dStation, 123.5);
    EXPECT_EQ(back.m_nFixedBearing, 0);
    EXPECT_EQ(back.m_Foundation.GetKind(), TFoundationBlock::RectangularCap);
    EXPECT_EQ(Stream(back), Stream(pier));

    // The tie-beam spacing that the body page shows forms the stored positions again.
    for (int connection : {0, 1, 2, 3}) {
        const std::vector<double> positions = MakeTieBeamPositions(connection, 3, 2.5, 1.2, 1.5);
        ASSERT_EQ(positions.size(), 3u);
        const double spacing = TieBeamSpacingOf(connection, positions);
        EXPECT_EQ(MakeTieBeamPositions(connection, 3, spacing, 1.2, 1.5), positions) << connection;
    }
    EXPECT_EQ(MakeTieBeamPositions(0, 2, 3.0, 1.2, 0), (std::vector<double>{3.0, 6.0}));
    EXPECT_EQ(MakeTieBeamPositions(2, 1, 3.0, 1.2, 1.5), (std::vector<double>{2.1}));
    EXPECT_EQ(MakeTieBeamPositions(3, 0.5, 3.0, 1.2, 0), std::vector<double>{});
    EXPECT_DOUBLE_EQ(TieBeamSpacingOf(0, {4.0}), 4.0);
}

TEST_F(PLLpierTest, TrailerRulesOfOlderFiles)
{
    struct Case {
        std::vector<double> doubles;
        std::vector<int32_t> ints;
        double station;
        int sliding;
    } cases[] = {
        {{}, {}, 0.0, 1},            // an older trailer: station 0, sliding flag 1
        {{7.0, 8.0}, {0, 0}, 55.0, 0},  // other counts leave both as they were
        {{9.0}, {0}, 9.0, 0},
    };
    for (const Case& c : cases) {
        CPLLpier pier = FixedPier();
        CMemFile mem;
        {
            CArchive ar(mem, CArchive::store);
            ar << pier.m_ProjectInfo << pier.m_Superstructure << pier.m_Seismic << pier.m_PierCap
               << pier.m_ColumnBody << pier.m_Bearings << pier.m_Foundation << pier.m_PileGroup << pier.m_Soil;
            TValueRecord trailer;
            trailer.doubles = c.doubles;
            trailer.ints = c.ints;
            ar << trailer;
        }
        CPLLpier back;
        back.m_dStation = 55.0;
        back.m_nFixedBearing = 0;
        CPromptRecorder prompts;
        mem.SeekToBegin();
        CArchive ar(mem, CArchive::load);
        back.Serialize(ar);
        EXPECT_TRUE(prompts.texts.empty());
        EXPECT_DOUBLE_EQ(back.m_dStation, c.station);
        EXPECT_EQ(back.m_nFixedBearing, c.sliding);
    }
}

// An older version of the file: the column body in its first layout (1 int, 5 doubles), and no
// trailer. Loading warns, keeps every record it read and leaves the rest as it was.
TEST_F(PLLpierTest, OlderVersionLoadsByItsCountsWithTheWarning)
{
    CPLLpier pier = FixedPier();
    pier.m_Superstructure.m_dSkew = 75;
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << pier.m_ProjectInfo << pier.m_Superstructure << pier.m_Seismic << pier.m_PierCap;
        TValueRecord body;
        body.ints = {COLUMN_TOP_TIE_BEAM};
        body.doubles = {3, 5.0, 7.5, 1.2, 0.1};
        ar << body << pier.m_ColumnBody.m_material;
        ar << pier.m_Bearings << pier.m_Foundation << pier.m_PileGroup << pier.m_Soil;
    }
    piertest::ExpectGoldenFile(mem.Data(), "piers/tests/data", "older.prp");

    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("old.prp"), mem.Data());
    CPLLpier back;
    back.m_dStation = 4.0;
    CPromptRecorder prompts;
    ASSERT_TRUE(back.LoadFromFile(dir.File("old.prp")));
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_NE(prompts.texts[0].find("打开数据文件"), std::string::npos) << prompts.texts[0];
    EXPECT_NE(prompts.texts[0].find("old.prp"), std::string::npos) << prompts.texts[0];
    EXPECT_NE(prompts.texts[0].find("老版本的数据文件"), std::string::npos);
    EXPECT_EQ(prompts.flags[0] & 0xF0u, static_cast<unsigned>(MB_ICONWARNING));
    EXPECT_DOUBLE_EQ(back.m_Superstructure.m_dSkew, 75);
    EXPECT_DOUBLE_EQ(back.m_ColumnBody.m_dCount, 3);
    EXPECT_DOUBLE_EQ(back.m_ColumnBody.m_dHeight, 7.5);
    EXPECT_DOUBLE_EQ(back.m_dStation, 4.0);  // no trailer: nothing of it applied
    EXPECT_EQ(back.m_nFixedBearing, 1);

    // A file that ends where the column body would begin is an older layout: the records before it
    // hold the file's values, the rest keep theirs. One that ends inside a record, or whose first
    // record is unreadable, is refused: the message is the framework's, the object stays as it was.
    std::vector<uint8_t> full = Stream(pier);
    CMemFile head;
    {
        CArchive ar(head, CArchive::store);
        ar << pier.m_ProjectInfo << pier.m_Superstructure << pier.m_Seismic << pier.m_PierCap;
    }
    const size_t boundary = head.Data().size();
    std::vector<uint8_t> random(600);
    for (size_t i = 0; i < random.size(); ++i)
        random[i] = static_cast<uint8_t>((i * 7919u + 13u) >> 3);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
    };
    const Case cases[] = {
        {"at a record boundary", {full.begin(), full.begin() + static_cast<long>(boundary)}, true},
        {"inside the column body", {full.begin(), full.begin() + static_cast<long>(boundary + 20)}, false},
        {"inside the project record", {full.begin(), full.begin() + 30}, false},
        {"empty", {}, false},
        {"random bytes", random, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteFileBytes(dir.File("cut.prp"), c.bytes);
        CPLLpier fresh;
        fresh.m_Superstructure.m_dSkew = 60;
        fresh.m_ColumnBody.m_dHeight = 9.0;
        const std::vector<uint8_t> before = Stream(fresh);
        CPromptRecorder prompts2;
        EXPECT_EQ(fresh.LoadFromFile(dir.File("cut.prp")), c.loads);
        ASSERT_EQ(prompts2.texts.size(), 1u);
        EXPECT_EQ(prompts2.texts[0].find("老版本") != std::string::npos, c.loads) << prompts2.texts[0];
        if (c.loads) {
            EXPECT_DOUBLE_EQ(fresh.m_Superstructure.m_dSkew, 75);
            EXPECT_DOUBLE_EQ(fresh.m_ColumnBody.m_dHeight, 9.0);
        } else {
            EXPECT_EQ(Stream(fresh), before);
        }
    }

    // The whole bridge's reader leaves the archive error to its caller.
    CMemFile again(std::vector<uint8_t>(full.begin(), full.begin() + static_cast<long>(boundary)));
    CArchive ar(again, CArchive::load);
    CPLLpier other;
    EXPECT_THROW(ar >> other, CArchiveException);
}

TEST_F(PLLpierTest, CopyTakesTheInputAndNotTheResults)
{
    CPLLpier a;
    a.m_ColumnBody.m_dHeight = 11;
    a.m_PierCap.m_dSize[0] = 2.2;
    a.m_dStation = 40;
    a.m_Results.resize(3);
    a.m_nLoadCases = {1, 2};
    CPLLpier b;
    b = a;
    EXPECT_DOUBLE_EQ(b.m_ColumnBody.m_dHeight, 11);
    EXPECT_DOUBLE_EQ(b.m_PierCap.m_dSize[0], 2.2);
    EXPECT_DOUBLE_EQ(b.m_dStation, 40);
    EXPECT_TRUE(b.m_Results.empty());
    EXPECT_TRUE(b.m_nLoadCases.empty());
    EXPECT_EQ(Stream(b), Stream(a));
}

TEST_F(PLLpierTest, HeightsExtentsAndSelfWeight)
{
    CPLLpier pier;
    const double gamma = GetCodeContent(0)->GetConcreteUnitWeight();
    ASSERT_DOUBLE_EQ(gamma, 26.0);
    // Default pier: two round columns of 1.5 m, 6.5 m high; cap beam 1.5 high, 13 long, 1.6 wide,
    // end height 0.8, taper 1.8.
    const double columns = 2 * M_PI * 0.75 * 0.75 * 6.5;                                  // 22.9729 m3
    const double cap = 0.7 / 6 * (2 * 13 * 1.6 + 13 * 1.6 + 9.4 * 1.6 + 2 * 9.4 * 1.6) + 0.8 * 13 * 1.6;  // 29.184
    EXPECT_NEAR(pier.GetSelfWeight(), gamma * (columns + cap), 1e-6);
    EXPECT_NEAR(pier.GetSelfWeight(), 1356.1, 0.1);
    pier.m_Superstructure.m_dSkew = 30;
    EXPECT_NEAR(pier.GetSelfWeight(), gamma * columns + 0.5 * gamma * cap, 1e-6);
    pier.m_ColumnBody.SetIntValue(COLUMN_TOP_NOTHING);
    EXPECT_NEAR(pier.GetSelfWeight(), gamma * columns, 1e-6);
    pier.SetTransitionPier(true);
    EXPECT_TRUE(pier.IsTransitionPier());
    EXPECT_EQ(pier.GetSelfWeight(), 0.0);

    CPLLpier d;
    EXPECT_DOUBLE_EQ(d.GetTopHeight(false), 6.5);
    EXPECT_DOUBLE_EQ(d.GetTopHeight(true), 8.0);
    EXPECT_DOUBLE_EQ(d.GetBodyHeight(true), 7.9);
    // Tie-beam foundation: 3 pile sizes + columns + cap + bearings.
    EXPECT_NEAR(d.GetDrawingHeight(), 3 * 1.6 + 6.5 + 1.5 + 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(d.GetLengthAlong(), 1.6);
    EXPECT_DOUBLE_EQ(d.GetWidthAcross(), 13.0);
    d.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
    d.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
    EXPECT_NEAR(d.GetDrawingHeight(), d.m_Foundation.m_dSize[0] + 6.5 + 1.5 + 0.3, 1e-12);
    d.m_Foundation.SetKind(TFoundationBlock::RectangularCap);
    d.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(d.GetLengthAlong(), 6.0);
    EXPECT_DOUBLE_EQ(d.GetWidthAcross(), 13.0);
    EXPECT_TRUE(d.IgnoresBehaviourFactor());
    d.m_ColumnBody.SetBehaviourFactorFlag(1);
    EXPECT_FALSE(d.IgnoresBehaviourFactor());
}

TEST_F(PLLpierTest, SummaryValuesByDesignCodeNeverReadOutside)
{
    CPLLpier pier;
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
    pier.m_Status.doubles.assign(801, 1.0);  // one short of the block
    pier.GetBridgeSummary(v);
    EXPECT_EQ(v, std::vector<double>(14, 0.0));
    pier.m_Status.doubles.assign(802, 0.0);
    pier.m_Status.doubles[788] = 7;
    pier.m_Status.doubles[801] = 8;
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

// The body of the default pier on a rigid foundation: 3 k E n I / H^3.
double RigidBodyStiffness(const CPLLpier& pier)
{
    const double E = pier.m_ColumnBody.m_material.GetModulus(true);
    const double I = M_PI * std::pow(1.5, 4) / 64;
    const double k = GetCodeContent(0)->GetStiffnessReductionFactor();
    return 3 * k * E * 2 * I / std::pow(6.5, 3);
}

double Series(double a, double b) { return a * b / (a + b); }

TEST_F(PLLpierTest, LongitudinalStiffnessWorkedValues)
{
    g_Options.options[4] = 0;  // the foundation counted as rigid
    CPLLpier pier;
    const double Kb = RigidBodyStiffness(pier);
    ASSERT_GT(pier.m_ColumnBody.m_material.GetModulus(true), 1e7);
    EXPECT_NEAR(pier.GetLongitudinalStiffness(0, 0, -1), Kb, Kb * 1e-12);

    // Pot bearings: the pier is the body; the bearings are logged as -1.
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 1, -1), Kb, Kb * 1e-12);
    EXPECT_EQ(pier.m_dBearingStiffnessSer, -1.0);
    EXPECT_EQ(pier.m_dBearingStiffnessEq, -1.0);

    // Elastomeric bearings: 8 x G x 1000 x 0.11 / 0.04 with G 0.9 (service) and 1.2 (seismic).
    pier.m_Bearings.SetRow1Types(2, 0);
    const double service = 8 * 0.9 * 1000 * 0.11 / 0.04;  // 19800 kN/m
    const double seismic = 8 * 1.2 * 1000 * 0.11 / 0.04;  // 26400 kN/m
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 1, -1), Series(service, Kb), 1e-6);
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 0, -1), Series(seismic, Kb), 1e-6);
    EXPECT_NEAR(pier.m_dBearingStiffnessSer, service, 1e-9);
    EXPECT_NEAR(pier.m_dBearingStiffnessEq, seismic, 1e-9);

    // A bearing type outside the list has no elastic stiffness: never an unset value.
    pier.m_Bearings.SetRow1Types(9, 0);
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 1, -1), Kb, Kb * 1e-12);
    EXPECT_EQ(pier.m_dBearingStiffnessSer, -1.0);
    EXPECT_NEAR(pier.m_dPierStiffnessEq, Kb, Kb * 1e-12);

    // Transition pier: row 1 elastomeric, row 2 pot; then both elastomeric.
    pier.SetTransitionPier(true);
    pier.m_Bearings.SetRow1Types(2, 0);
    pier.m_Bearings.SetRow2(6, 0.11, 0.3, 0.04, 0.6, 0.06, 1.2, 0);
    pier.m_Bearings.SetRow2SecondModulus(0.9);
    pier.m_Bearings.SetRow2Types(0, 0);
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 1, 0), Series(service, Kb), 1e-6);
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 1, 1), Series(Kb, service), 1e-6);
    pier.m_Bearings.SetRow2Types(2, 0);
    const double other = 6 * 0.9 * 1000 * 0.11 / 0.04;
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 1, 0), service * (Kb + other) / (Kb + service + other), 1e-6);
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 1, 1), other * (Kb + service) / (Kb + service + other), 1e-6);
}

TEST_F(PLLpierTest, FoundationShareAndAFailedPileAnalysis)
{
    CPLLpier pier;
    g_Options.options[4] = 0;
    const double rigid = pier.GetLongitudinalStiffness(0, 0, -1);
    g_Options.options[4] = 1;
    const double elastic = pier.GetLongitudinalStiffness(0, 0, -1);
    EXPECT_TRUE(std::isfinite(elastic));
    EXPECT_GT(elastic, 0.0);
    EXPECT_LT(elastic, rigid);
    EXPECT_FALSE(pier.PileAnalysisFails());

    // A pile group without piles cannot be analysed: the stiffness counts the foundation as rigid
    // and the failure is known (the book reports it).
    pier.m_PileGroup.SetLayout(TPileGroup::Irregular, 0, 0, 0, 0);
    pier.m_PileGroup.SetCount(0);
    EXPECT_TRUE(pier.PileAnalysisFails());
    EXPECT_NEAR(pier.GetLongitudinalStiffness(0, 0, -1), rigid, rigid * 1e-12);
    double u = 1, r = 1;
    EXPECT_FALSE(pier.GetFoundationMovement(0, u, r));
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(r, 0.0);
}

TEST_F(PLLpierTest, TransverseStiffness)
{
    g_Options.options[1] = 0;
    CPLLpier pier;
    pier.m_ColumnBody.SetTransverseStiffness(80000);
    EXPECT_DOUBLE_EQ(pier.GetTransverseStiffness(0, 0, -1), 80000);
    // Pot bearings add nothing.
    EXPECT_DOUBLE_EQ(pier.GetTransverseStiffness(1, 0, -1), 80000);
    pier.m_Bearings.SetRow1Types(2, 0);
    const double seismic = 8 * 1.2 * 1000 * 0.11 / 0.04;
    EXPECT_NEAR(pier.GetTransverseStiffness(1, 0, -1), Series(80000, seismic), 1e-6);
    EXPECT_NEAR(pier.GetTransverseStiffness(-1, 0, -1), Series(80000, seismic), 1e-6);
    pier.m_Bearings.SetRow1Types(2, 1);  // seismic stoppers
    EXPECT_DOUBLE_EQ(pier.GetTransverseStiffness(-1, 0, -1), 80000);
    // Two rows double the bearings of row 1.
    pier.m_Superstructure.m_nTwoRows = 1;
    EXPECT_NEAR(pier.GetTransverseStiffness(1, 0, -1), Series(80000, 2 * seismic), 1e-6);

    // No user value: from the columns (the column body's own lateral stiffness).
    pier.m_ColumnBody.SetTransverseStiffness(0);
    EXPECT_DOUBLE_EQ(pier.GetTransverseStiffness(0, 0, -1), pier.m_ColumnBody.GetLateralStiffness());
    // With the pile group's flexibility in series the pier gets softer.
    g_Options.options[1] = 1;
    pier.m_ColumnBody.SetTransverseStiffness(80000);
    const double withPiles = pier.GetTransverseStiffness(0, 0, -1);
    EXPECT_LT(withPiles, 80000);
    EXPECT_GT(withPiles, 0);
}

}  // namespace

namespace {

TEST_F(PLLpierTest, ExchangeWithThePageRecords)
{
    CPLLpier pier;
    pier.m_Superstructure.m_dSkew = 70;         // general part
    pier.m_Superstructure.m_Reactions[0] = 4100;  // load part
    pier.m_ColumnBody.m_dHeight = 9.5;
    pier.m_Soil.m_dFrictionAngle = 28;

    TProjectInfo info;
    TSeismic seismic;
    TSuperstructure general, loads;
    TBearings bearings;
    TFoundationBlock cap, block;
    TColumnBody body;
    TPileGroup piles;
    CSoil soil;
    const TPLLpierPageRecords pages{&info, &seismic, &general, &bearings, &loads, &cap, &body, &block, &piles, &soil};
    pier.GiveToPages(pages);
    EXPECT_EQ(general.m_dSkew, 70);
    EXPECT_EQ(loads.m_Reactions.at(0), 4100);
    EXPECT_EQ(body.m_dHeight, 9.5);
    EXPECT_EQ(soil.m_dFrictionAngle, 28);

    // Edits on the pages come back; the general page's loads and the load page's deck data do not.
    general.m_dSkew = 60;
    general.m_Reactions.assign(26, 1.0);
    loads.m_Reactions[0] = 3900;
    loads.m_dSkew = 45;
    body.m_dHeight = 10.0;
    info.m_tModified = CTime(1000);
    CPLLpier back;
    back.TakeFromPages(pages);
    EXPECT_EQ(back.m_Superstructure.m_dSkew, 60);
    EXPECT_EQ(back.m_Superstructure.m_Reactions.at(0), 3900);
    EXPECT_EQ(back.m_ColumnBody.m_dHeight, 10.0);
    EXPECT_GT(back.m_ProjectInfo.m_tModified, CTime(1000));  // stamped now
}

}  // namespace

namespace {

// Bytes after the trailer give the older-file warning and every record is kept; a number that is
// not finite (which no save writes) is damage: the file is refused with its message and the pier
// stays as it was. What was kept saves to a file that loads again without a word.
TEST_F(PLLpierTest, DataAfterTheTrailerWarnsAndANumberThatIsNotFiniteIsRefused)
{
    CPLLpier pier = FixedPier();
    pier.m_Superstructure.m_dSkew = 75;
    pier.m_ColumnBody.m_dHeight = 8.5;
    pier.m_dStation = 12;
    const std::vector<uint8_t> good = Stream(pier);
    CMemFile head;
    {
        CArchive ar(head, CArchive::store);
        ar << pier.m_ProjectInfo;
    }
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    std::vector<uint8_t> notFinite = good;
    // The superstructure's sixth double (the skew) becomes +infinity.
    const uint8_t inf[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x7F};
    std::copy(inf, inf + 8, notFinite.begin() + static_cast<long>(head.Data().size() + 12 + 5 * 8));

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool loads;
        const char* message;
        double skew, height, station;
    };
    const Case cases[] = {{"longer", longer, true, "老版本的数据文件", 75, 8.5, 12},
                          {"infinite skew", notFinite, false, "不是有限数的数值", 60, 9.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPLLpier back;
        back.m_Superstructure.m_dSkew = 60;
        back.m_ColumnBody.m_dHeight = 9.0;
        back.m_dStation = 0;
        const std::vector<uint8_t> before = Stream(back);
        CPromptRecorder prompts;
        CMemFile mem(c.bytes);
        ASSERT_EQ(back.LoadFromStream(mem), c.loads);
        ASSERT_EQ(prompts.texts.size(), 1u);
        EXPECT_NE(prompts.texts[0].find(c.message), std::string::npos) << prompts.texts[0];
        EXPECT_DOUBLE_EQ(back.m_Superstructure.m_dSkew, c.skew);
        EXPECT_DOUBLE_EQ(back.m_ColumnBody.m_dHeight, c.height);
        EXPECT_DOUBLE_EQ(back.m_dStation, c.station);
        if (!c.loads)
            EXPECT_EQ(Stream(back), before);

        const std::vector<uint8_t> saved = Stream(back);
        CPLLpier again;
        CMemFile savedMem(saved);
        ASSERT_TRUE(again.LoadFromStream(savedMem));
        EXPECT_EQ(prompts.texts.size(), 1u);
        EXPECT_EQ(Stream(again), saved);
    }
}

}  // namespace
