// The wall abutment's front wall, data file, copy, reply arrays, heights, extents, summary values and
// stiffness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "abutments/RTWabutment.h"
#include "abutments/tests/AbutmentTestSupport.h"
#include "testsupport/SupportTestSupport.h"
#include "model/ProgramOptions.h"
#include "model/piles/PilesCaculate.h"
#include "output/VxDebug.h"
#include "platform/Codepage.h"
#include "platform/Prompt.h"

namespace {

using supporttest::CPromptRecorder;

CRTWabutment FixedAbutment() { return supporttest::FixedSupport<CRTWabutment>(); }
using supporttest::Stream;

// The records one by one up to `lastRecord`, the front wall as `wallRecord` when given, then `trailer`.
std::vector<uint8_t> RecordsThen(const CRTWabutment& a, int lastRecord, const TValueRecord* trailer,
    const TValueRecord* wallRecord = nullptr)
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
        if (wallRecord) {
            if (++n <= lastRecord)
                ar << *wallRecord << a.m_FrontWall.m_Material;
        } else {
            put(a.m_FrontWall);
        }
        put(a.m_SideWalls);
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

CRTWabutment Load(const std::vector<uint8_t>& bytes, CRTWabutment a = CRTWabutment())
{
    CMemFile mem(bytes);
    CArchive ar(mem, CArchive::load);
    a.Serialize(ar);
    return a;
}

class RTWabutmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_options = g_Options;
        abutmenttest::PrepareCodes();
    }
    void TearDown() override { g_Options = m_options; }
    TProgramOptions m_options;
};

// ---- front wall -------------------------------------------------------------------------------

TEST_F(RTWabutmentTest, FrontWallReadsItsRecordByTheCountOfDoubles)
{
    TFrontWall start;
    start.SetValues(9, 9, 9, 9, 9, 9, 9, 9);
    start.m_dEccentricity = 9;
    start.m_dTransverseStiffness = 9;
    start.SetMaterial(3, 1, 2, 0.09);
    TMaterial stored;
    stored.Set(5, 0, 4, 0.05);

    const std::vector<double> ten = {1, 2, 3, 4, 5, 6, 7, 8, 0.5, 1234};
    struct TCase {
        size_t count;
        bool refused;
        double stiffness;
    };
    for (const TCase& c : {TCase{8, true, 9}, TCase{9, false, 50000}, TCase{10, false, 1234}, TCase{11, false, 50000}}) {
        TValueRecord rec;
        rec.doubles = ten;
        rec.doubles.resize(c.count, 77.0);
        CMemFile mem;
        {
            CArchive ar(mem, CArchive::store);
            ar << rec << stored;
        }
        TFrontWall w = start;
        CMemFile in(mem.Data());
        CArchive ar(in, CArchive::load);
        if (c.refused) {
            // Refused before any field is set: the record is as it was, the material too.
            EXPECT_THROW(ar >> w, CArchiveException) << c.count;
            EXPECT_EQ(w.m_dHeight, 9) << c.count;
            EXPECT_EQ(w.m_dFrontDistance, 9) << c.count;
            EXPECT_EQ(w.m_Material.m_nConcrete, 3) << c.count;
            continue;
        }
        ar >> w;
        EXPECT_EQ(w.m_dHeight, 1) << c.count;
        EXPECT_EQ(w.m_dWidth, 2) << c.count;
        EXPECT_EQ(w.m_dBottomThickness, 6) << c.count;
        EXPECT_EQ(w.m_dOuterDistance, 7) << c.count;
        EXPECT_EQ(w.m_dFrontDistance, 8) << c.count;
        EXPECT_EQ(w.m_dEccentricity, 0.5) << c.count;
        EXPECT_EQ(w.m_dTransverseStiffness, c.stiffness) << c.count;
        EXPECT_EQ(w.m_Material.m_nConcrete, 5) << c.count;
    }
    // Stored and read back: every field.
    const TFrontWall back = abutmenttest::Reload<TFrontWall>(abutmenttest::Store(start));
    EXPECT_EQ(back.m_dTransverseStiffness, 9);
    EXPECT_EQ(back.m_dEccentricity, 9);
    EXPECT_EQ(back.m_Material.m_dCover, 0.09);
}

TEST_F(RTWabutmentTest, FrontWallWidthTaperAndStiffness)
{
    TFrontWall w;
    w.SetValues(5, 13, 2, 0.5, 0.7, 1.3, 0.4, 1.2);
    double v[8];
    w.GetValues(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    EXPECT_EQ(std::vector<double>(v, v + 8), (std::vector<double>{5, 13, 2, 0.5, 0.7, 1.3, 0.4, 1.2}));
    EXPECT_NEAR(w.GetWidthAt(60), 13 * std::sqrt(3.0) / 2, 1e-12);
    w.m_dWidth = -4;
    EXPECT_EQ(w.GetWidthAt(60), 4);
    w.m_dWidth = 13;

    // Tapered: the bottom thickness 1.3 governs; E I = 0.8 E 1.3 13^3 / 12, K = 3 E I / 5^3.
    const double E = w.m_Material.GetModulus(true);
    ASSERT_GT(E, 0);
    auto expected = [&](double t) { return 3 * 0.8 * E * (t * 13 * 13 * 13 / 12) / (5.0 * 5 * 5); };
    EXPECT_TRUE(w.IsTapered());
    EXPECT_EQ(w.GetBottomThickness(), 1.3);
    EXPECT_NEAR(w.ComputeTransverseStiffness(), expected(1.3), 1e-9 * expected(1.3));
    // Untapered (no bottom thickness, or the top's within 2^-32): the top thickness throughout.
    for (double bottom : {0.0, 2.0 + 1e-11}) {
        w.m_dBottomThickness = bottom;
        EXPECT_FALSE(w.IsTapered()) << bottom;
        EXPECT_EQ(w.GetBottomThickness(), 2.0) << bottom;
        EXPECT_NEAR(w.ComputeTransverseStiffness(), expected(2.0), 1e-9 * expected(2.0)) << bottom;
    }
    // A wall without height, width or thickness cannot be rated: -1, never 1/0 or a tiny 3/H^3.
    struct TZero {
        double height, width, top;
    };
    for (const TZero& z : {TZero{0, 13, 2}, TZero{-1, 13, 2}, TZero{5, 0, 2}, TZero{5, 13, 0}}) {
        TFrontWall x;
        x.SetValues(z.height, z.width, z.top, 0.5, 0.7, 0, 0.4, 1.2);
        EXPECT_EQ(x.ComputeTransverseStiffness(), -1.0) << z.height << " " << z.width << " " << z.top;
    }
}

TEST_F(RTWabutmentTest, FrontWallBookTextPrintsTheFrontEdgeFirst)
{
    TFrontWall w;
    w.SetValues(5, 13, 2, 0.5, 0.7, 1.3, 0.4, 1.2);
    std::string text = "old";
    w.WriteText(text, nullptr, 1);
    EXPECT_EQ(text.rfind("\r\n<前墙>\r\n前墙宽度：13.000m\r\n前墙高度：5.000m\r\n变厚段起点高度：0.500m", 0), 0u);
    EXPECT_LT(text.find("前墙前缘距离承台前缘的距离：1.200m"), text.find("前墙外侧距离承台边缘的距离：0.400m"));
    std::string material;
    w.m_Material.WriteText(material, nullptr);
    EXPECT_EQ(text.substr(text.size() - material.size() - 2), "\r\n" + material);
    // Another mode: the material only.
    w.WriteText(text, nullptr, 0);
    EXPECT_EQ(text, "\r\n" + material);
}

// ---- data file ----------------------------------------------------------------------------------

TEST_F(RTWabutmentTest, DefaultsAndTheDataFileLayout)
{
    CRTWabutment a = FixedAbutment();
    EXPECT_EQ(a.GetTypeName(), "墙式桥台");
    EXPECT_EQ(a.GetFileExtension(), "rwa");
    EXPECT_EQ(a.GetCategory(), 1);
    EXPECT_EQ(a.GetTypeIndex(), 2);
    EXPECT_EQ(CRTWabutment::kOperation, 1003);
    EXPECT_EQ(a.m_Superstructure.m_Reactions[0], 3300);
    EXPECT_EQ(a.m_Superstructure.m_Reactions[1], 3000);
    EXPECT_EQ(a.m_Foundation.GetKind(), TFoundationBlock::RectangularCap);
    EXPECT_EQ(a.m_PileGroup.GetCount(), 6);
    EXPECT_EQ(a.m_PileGroup.m_dSx, 5.5);
    EXPECT_EQ(a.m_PileGroup.m_dSy, 3);
    EXPECT_EQ(a.m_FrontWall.m_dBottomThickness, 1.3);
    EXPECT_EQ(a.m_FrontWall.m_dTransverseStiffness, -1.0);
    EXPECT_EQ(a.m_SideWalls.m_dHeight, a.m_FrontWall.m_dHeight + a.m_BackWall.m_dHeight);
    EXPECT_EQ(a.m_Stoppers.m_nAlike, 1);

    // The stream: the front wall in fifth place, no cap beam or body record.
    const std::vector<uint8_t> bytes = Stream(a);
    TValueRecord trailer;
    trailer.doubles = {0.0};
    trailer.ints = {1};
    EXPECT_EQ(bytes, RecordsThen(a, 14, &trailer));
    abutmenttest::ExpectGolden(bytes, "default.rwa");
}

TEST_F(RTWabutmentTest, SaveReopenAndCopyKeepEveryRecord)
{
    CRTWabutment a = FixedAbutment();
    a.m_FrontWall.SetValues(6, 12, 1.8, 0.4, 0.6, 1.1, 0.3, 1.0);
    a.m_FrontWall.SetTransverseStiffness(77777);
    a.m_SideWalls.m_nOneSide = 1;
    a.m_BackWall.m_dHeight = 2.5;
    a.m_Stoppers.m_dLength = 1.0;
    a.m_BackfillSoil.m_dUnitWeight = 19;
    a.m_dStation = 120.5;
    a.m_nFixedBearing = 0;
    a.m_strResultTexts = {"x"};
    a.m_nResultCodes = {1};

    const std::vector<uint8_t> bytes = Stream(a);
    const CRTWabutment b = Load(bytes);
    EXPECT_EQ(Stream(b), bytes);
    // The whole bridge's operators write the same records.
    EXPECT_EQ(abutmenttest::Store(a), bytes);
    const CRTWabutment c = abutmenttest::Reload<CRTWabutment>(bytes);
    EXPECT_EQ(Stream(c), bytes);
    EXPECT_EQ(c.m_nFixedBearing, 0);
    EXPECT_EQ(c.m_dStation, 120.5);

    // operator= copies the input, not the results.
    CRTWabutment d;
    d = a;
    EXPECT_EQ(Stream(d), bytes);
    EXPECT_TRUE(d.m_strResultTexts.empty());
    EXPECT_TRUE(d.m_nResultCodes.empty());
}

TEST_F(RTWabutmentTest, OlderFilesLoadByTheirCountsWithTheWarning)
{
    CRTWabutment a = FixedAbutment();
    a.m_FrontWall.m_dHeight = 4.0;
    a.m_ApproachSlab.m_dLength = 6;
    a.m_nFixedBearing = 0;

    // An older file: a front wall of 9 doubles and a trailer without its int.
    TValueRecord wall;
    wall.doubles = {4.0, 13, 2, 0.5, 0.7, 1.3, 0.4, 1.2, 0.25};
    TValueRecord trailer;
    trailer.doubles = {42.0};
    const std::vector<uint8_t> older = RecordsThen(a, 14, &trailer, &wall);
    abutmenttest::ExpectGolden(older, "older.rwa");
    {
        CPromptRecorder prompts;
        const CRTWabutment b = Load(older);
        EXPECT_TRUE(prompts.texts.empty());
        EXPECT_EQ(b.m_FrontWall.m_dHeight, 4.0);
        EXPECT_EQ(b.m_FrontWall.m_dEccentricity, 0.25);
        EXPECT_EQ(b.m_FrontWall.m_dTransverseStiffness, 50000.0);
        EXPECT_EQ(b.m_ApproachSlab.m_dLength, 6);
        EXPECT_EQ(b.m_dStation, 42.0);
        EXPECT_EQ(b.m_nFixedBearing, 1);
    }

    // A front wall of 8 doubles (no version writes one) is damage: the file is refused with the
    // framework's message and the abutment stays as it was.
    wall.doubles.resize(8);
    testsupport::TempDir dir;
    const std::string path = dir.File("older.rwa");
    testsupport::WriteFileBytes(path, RecordsThen(a, 14, &trailer, &wall));
    {
        CPromptRecorder prompts;
        CRTWabutment b;
        b.m_BackfillSoil.m_dUnitWeight = 1;
        EXPECT_FALSE(b.LoadFromFile(path));
        ASSERT_EQ(prompts.texts.size(), 1u);
        EXPECT_EQ(prompts.texts[0].find("老版本"), std::string::npos) << prompts.texts[0];
        EXPECT_EQ(b.m_BackfillSoil.m_dUnitWeight, 1);
        EXPECT_EQ(b.m_FrontWall.m_dHeight, 5.0);
        EXPECT_EQ(b.m_FrontWall.m_dWidth, 13.0);
        EXPECT_EQ(b.m_ApproachSlab.m_dLength, 8);
        // The whole bridge's reader gets the archive error.
        CRTWabutment c;
        EXPECT_THROW(abutmenttest::Reload<CRTWabutment>(RecordsThen(a, 14, &trailer, &wall), c), CArchiveException);
    }
}

TEST_F(RTWabutmentTest, TheReplyKeepsTheSecondTextArrayAndTheCodes)
{
    CRTWabutment a;
    a.m_strResultTexts = {"1.2恒载 1.4土压力", "b"};
    a.m_nResultCodes = {2, 16, 18};
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        a.SerializeResults(ar);
    }
    // Storing writes the texts twice, then the codes.
    CMemFile tail;
    {
        CArchive ar(tail, CArchive::store);
        ar.WriteStringArray(a.m_strResultTexts);
        ar.WriteStringArray(a.m_strResultTexts);
        ar.WriteIntArray(a.m_nResultCodes);
    }
    const std::vector<uint8_t>& all = mem.Data();
    ASSERT_GE(all.size(), tail.Data().size());
    EXPECT_TRUE(std::equal(tail.Data().begin(), tail.Data().end(), all.end() - static_cast<long>(tail.Data().size())));

    // Loading drops the first array and keeps the second.
    std::vector<uint8_t> reply(all.begin(), all.end() - static_cast<long>(tail.Data().size()));
    CMemFile own;
    {
        CArchive ar(own, CArchive::store);
        ar.WriteStringArray({"dropped", "dropped", "dropped"});
        ar.WriteStringArray({"kept"});
        ar.WriteIntArray({7, 8, 9, 10});
    }
    reply.insert(reply.end(), own.Data().begin(), own.Data().end());
    CRTWabutment b;
    CMemFile in(reply);
    CArchive ar(in, CArchive::load);
    b.SerializeResults(ar);
    EXPECT_EQ(b.m_strResultTexts, std::vector<std::string>{"kept"});
    EXPECT_EQ(b.m_nResultCodes, (std::vector<int32_t>{7, 8, 9, 10}));

    // A reply cut inside the arrays is an archive error, not a crash.
    reply.resize(reply.size() - 3);
    CRTWabutment c;
    CMemFile cut(reply);
    CArchive arc(cut, CArchive::load);
    EXPECT_THROW(c.SerializeResults(arc), CArchiveException);
}

// ---- heights, extents, summary, stiffness --------------------------------------------------------

TEST_F(RTWabutmentTest, HeightsAndExtentsOfTheDefaults)
{
    CRTWabutment a;
    EXPECT_DOUBLE_EQ(a.GetTopHeight(true), 5.0);
    EXPECT_DOUBLE_EQ(a.GetTopHeight(false), 5.0);
    EXPECT_DOUBLE_EQ(a.GetBodyHeight(false), 7.0);
    EXPECT_DOUBLE_EQ(a.GetBodyHeight(true), 8.8);
    EXPECT_DOUBLE_EQ(a.GetDrawingHeight(), 3 * 1.2 + 1.8 + 5 + 2);
    EXPECT_DOUBLE_EQ(a.GetBackWallHeight(), 2 - 0.3);

    // Along: a = 1.2 + 1.2, the block 5 long, the piles two rows 3 m apart widened by a diameter
    // plus one more: 5.4; 2.4 - 2.5 + 5 + 5.4 / 2.
    EXPECT_NEAR(a.GetLengthAlong(0), 7.6, 1e-12);
    EXPECT_DOUBLE_EQ(a.GetLengthAlong(1), 5.0);
    a.m_Superstructure.m_dSkew = 60;
    EXPECT_NEAR(a.GetLengthAlong(1), 5 * std::sqrt(3.0) / 2, 1e-12);
    // Across: the block 13.8 over the front wall 13 and the piles 2 x 5.5 + 2 x 1.2.
    EXPECT_NEAR(a.GetWidthAcross(), 13.8, 1e-12);
    a.m_Foundation.SetSizes(1.8, 10, 5, 0, 0, 0, 0);
    EXPECT_NEAR(a.GetWidthAcross(), 13.4, 1e-12);
    a.m_FrontWall.m_dWidth = 14;
    EXPECT_NEAR(a.GetWidthAcross(), 14, 1e-12);
    // A wider pile group along governs the length.
    a.m_PileGroup.SetLayout(TPileGroup::Regular, 3, 3, 5.5, 3);
    EXPECT_NEAR(a.GetLengthAlong(0), 2.4 - 2.5 + 5 + (6 + 2.4) / 2, 1e-12);

    // A spread footing adds no pile allowance.
    a.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
    EXPECT_DOUBLE_EQ(a.GetDrawingHeight(), 1.8 + 5 + 2);
}

TEST_F(RTWabutmentTest, SummaryValuesByDesignCodeLongAndShort)
{
    CRTWabutment a;
    std::vector<double> v(3, 9.0);
    for (int code : {0, 1, 2}) {
        a.m_ProjectInfo.m_nCodeIndex = code;
        a.GetBridgeSummary(v);
        EXPECT_EQ(v, std::vector<double>(14, 0.0)) << code;
    }
    // One short of each block: still zeros.
    a.m_Status.doubles.assign(3101, 5.0);
    a.m_Results.assign(3, CResult());
    a.m_Results[2].doubles = {1, 1, 1, 1, 1};
    for (int code : {0, 1}) {
        a.m_ProjectInfo.m_nCodeIndex = code;
        a.GetBridgeSummary(v);
        EXPECT_EQ(v, std::vector<double>(14, 0.0)) << code;
    }
    a.m_Status.doubles.assign(3102, 0.0);
    for (int i = 0; i < 14; ++i)
        a.m_Status.doubles[static_cast<size_t>(3088 + i)] = i + 1;
    a.m_Results[2].doubles = {0, 0, 0, 0, 55.5, -3.5};
    a.m_ProjectInfo.m_nCodeIndex = 1;
    a.GetBridgeSummary(v);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[13], 14);
    a.m_ProjectInfo.m_nCodeIndex = 0;
    a.GetBridgeSummary(v);
    std::vector<double> expected(14, 0.0);
    expected[0] = 55.5;
    expected[1] = -3.5;
    EXPECT_EQ(v, expected);
    // The 2013 series gives the values of the 2004 series.
    a.m_ProjectInfo.m_nCodeIndex = 0;
    std::vector<double> code0;
    a.GetBridgeSummary(code0);
    a.m_ProjectInfo.m_nCodeIndex = 2;
    a.GetBridgeSummary(v);
    EXPECT_NE(v[0], 0.0);
    EXPECT_EQ(v, code0);
}

TEST_F(RTWabutmentTest, LongitudinalStiffnessIsTheBearingsOfRowOne)
{
    CRTWabutment a;
    // Pot bearings, or no bearings asked: nothing to rate.
    EXPECT_EQ(a.GetLongitudinalStiffness(1, 1, 0), -1.0);
    EXPECT_EQ(a.GetLongitudinalStiffness(0, 1, 0), -1.0);
    a.m_Bearings.SetRow1Types(2, 0);
    const double kb = a.m_Bearings.GetStiffness(-1, 1, true);
    ASSERT_GT(kb, 0);
    EXPECT_DOUBLE_EQ(a.GetLongitudinalStiffness(1, 1, 0), kb);
}

TEST_F(RTWabutmentTest, TransverseStiffnessOverTheWallFoundationAndBearings)
{
    CRTWabutment a;
    const double Kw = a.m_FrontWall.ComputeTransverseStiffness();
    ASSERT_GT(Kw, 0);
    // The fixed pile result of the transverse run at the front wall + foundation height.
    CPilesCaculate piles;
    piles.SetData(a.m_PileGroup, a.m_Soil);
    const double h = 5 + 1.8;
    const CResult run = piles.Calculate(0, 0, 0, 1000 * h, 1000, -1);
    ASSERT_GE(run.doubles.size(), 28u);
    const double d = std::fabs(run.doubles[26]) + std::fabs(run.doubles[27]) * h;
    const double withFoundation = Kw / (d * Kw / 1000 + 1);

    a.m_Bearings.SetRow1Types(2, 0);
    const double kb = a.m_Bearings.GetStiffness(8, 0, true);
    ASSERT_GT(kb, 0);
    auto series = [](double x, double y) { return x * y / (x + y); };
    struct TCase {
        int option, mode, type, stoppers;
        double expected;
    };
    const TCase cases[] = {
        {0, 0, 2, 0, Kw},                             // the wall alone
        {0, 1, 2, 0, series(Kw, kb)},                 // rubber bearings in series
        {0, -1, 2, 1, Kw},                            // mode -1 with anti-seismic stoppers: none
        {0, -1, 2, 0, series(Kw, kb)},                // mode -1 without them
        {0, 1, 0, 0, Kw},                             // pot bearings: nothing to add
        {1, 0, 2, 0, withFoundation},                 // the foundation in series
        {1, 1, 2, 0, series(withFoundation, kb)},     // both
        {1, 1, 1, 0, withFoundation},                 // pot bearings with the foundation
    };
    for (const TCase& c : cases) {
        g_Options.options[1] = c.option;
        a.m_Bearings.SetRow1Types(c.type, c.stoppers);
        const double k = a.GetTransverseStiffness(c.mode, 0, 0);
        EXPECT_NEAR(k, c.expected, 1e-6 * c.expected) << c.option << " " << c.mode << " " << c.type;
    }

    // A given stiffness is taken as it is; zero or below computes it.
    g_Options.options[1] = 0;
    a.m_Bearings.SetRow1Types(0, 0);
    a.m_FrontWall.SetTransverseStiffness(12345);
    EXPECT_DOUBLE_EQ(a.GetTransverseStiffness(0, 0, 0), 12345);
    a.m_FrontWall.SetTransverseStiffness(0);
    EXPECT_DOUBLE_EQ(a.GetTransverseStiffness(0, 0, 0), Kw);

    // A count truncating to 0 adds no series term; a wall that cannot be rated gives -1 in every
    // mode, never a NaN or an infinity.
    a.m_Bearings.SetRow1Types(2, 0);
    a.m_Bearings.m_Row[0].count = 0.5;
    EXPECT_DOUBLE_EQ(a.GetTransverseStiffness(1, 0, 0), Kw);
    a.m_FrontWall.m_dHeight = 0;
    for (int option : {0, 1})
        for (int mode : {0, 1, -1}) {
            g_Options.options[1] = option;
            EXPECT_EQ(a.GetTransverseStiffness(mode, 0, 0), -1.0) << option << " " << mode;
        }
    // A failed pile run is logged and adds no foundation term.
    a.m_FrontWall.m_dHeight = 5;
    g_Options.options[1] = 1;
    a.m_PileGroup.SetLayout(TPileGroup::Regular, 0, 0, 5.5, 3);
    const double k = a.GetTransverseStiffness(0, 0, 0);
    EXPECT_TRUE(std::isfinite(k));
    EXPECT_DOUBLE_EQ(k, Kw);
}

TEST_F(RTWabutmentTest, WordBooksAndTheDataCheckOnlyLogAndAnUnratedWallSaysWhy)
{
    testsupport::TempDir dir;
    const std::string logPath = dir.File("log.txt");
    theLog.SetMode(VX_DEBUG::modeFile, logPath);
    CRTWabutment a;
    a.WriteWordReportCN(nullptr, 0, 1, 1);
    a.WriteWordReportFR(nullptr, 0, 1, 1);
    a.WriteDataCheck(nullptr, nullptr, 0, 0);
    a.m_FrontWall.m_dWidth = 0;
    EXPECT_EQ(a.GetTransverseStiffness(1, 0, 0), -1.0);
    theLog.SetMode(0, "");
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(logPath);
    ASSERT_GE(bytes.size(), 2u);
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    const std::string text = Utf16ToUtf8(units);
    for (const char* line : {"墙式桥台 中文版word计算书输出...\r\n", "\r\n墙式桥台 中文版word计算书输出完毕!\r\n",
             "墙式桥台 法文版word计算书输出...\r\n", "\r\n墙式桥台 法文版word计算书输出完毕!\r\n",
             "墙式桥台 数据复核文件输出...\r\n", "墙式桥台 数据复核文件输出结束!\r\n", "前墙横向刚度无法计算",
             "本墙式桥台的横向刚度无法计算"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

}  // namespace
