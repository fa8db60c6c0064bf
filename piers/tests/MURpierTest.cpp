// The wall pier's data file, copy, heights, extents, self-weight, stiffness and the whole bridge's
// operations.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <thread>

#include "model/ProgramOptions.h"
#include "model/codes/CodeContent.h"
#include "model/util/Numeric.h"
#include "piers/MURpier.h"
#include "piers/tests/PierTestSupport.h"

namespace {

using piertest::CPromptRecorder;

CMURpier FixedPier() { return supporttest::FixedSupport<CMURpier>(); }
using supporttest::Stream;

// The trailer as the tests write it (any counts).
void WriteTrailerRecord(CArchive& ar, std::vector<double> doubles, std::vector<int32_t> ints)
{
    TValueRecord trailer;
    trailer.doubles = std::move(doubles);
    trailer.ints = std::move(ints);
    ar << trailer;
}

// The records of the file one by one, so that tests can cut or replace them.
std::vector<std::vector<uint8_t>> Records(const CMURpier& pier)
{
    std::vector<std::vector<uint8_t>> records;
    auto add = [&](auto write) {
        CMemFile mem;
        {
            CArchive ar(mem, CArchive::store);
            write(ar);
        }
        records.push_back(mem.Data());
    };
    add([&](CArchive& ar) { ar << pier.m_ProjectInfo; });
    add([&](CArchive& ar) { ar << pier.m_Superstructure; });
    add([&](CArchive& ar) { ar << pier.m_Seismic; });
    add([&](CArchive& ar) { ar << pier.m_WallBody; });
    add([&](CArchive& ar) { ar << pier.m_Bearings; });
    add([&](CArchive& ar) { ar << pier.m_Foundation; });
    add([&](CArchive& ar) { ar << pier.m_PileGroup; });
    add([&](CArchive& ar) { ar << pier.m_Soil; });
    add([&](CArchive& ar) { WriteTrailerRecord(ar, {pier.m_dStation}, {pier.m_nFixedBearing}); });
    return records;
}

std::vector<uint8_t> Join(const std::vector<std::vector<uint8_t>>& parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Loads the bytes as a data file into the pier; returns the prompts shown.
std::vector<std::string> LoadBytes(const std::vector<uint8_t>& bytes, CMURpier& pier)
{
    CPromptRecorder prompts;
    CMemFile mem(bytes);
    pier.LoadFromStream(mem);
    return prompts.texts;
}

class MURpierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_options = g_Options;
        piertest::PrepareCodes();
    }
    void TearDown() override { g_Options = m_options; }
    TProgramOptions m_options;
};

TEST_F(MURpierTest, DefaultsAndTheDataFileLayout)
{
    CMURpier pier = FixedPier();
    EXPECT_EQ(pier.GetTypeName(), "墙式桥墩");
    EXPECT_EQ(pier.GetFileExtension(), "mrp");
    EXPECT_EQ(pier.GetCategory(), 2);
    EXPECT_EQ(pier.GetTypeIndex(), 1);
    EXPECT_EQ(CMURpier::kOperation, 1005);
    std::unique_ptr<CGeneralData> made(CMURpier::CreateObject());
    EXPECT_NE(dynamic_cast<CMURpier*>(made.get()), nullptr);
    EXPECT_EQ(pier.m_Superstructure.m_Reactions.size(), 26u);
    EXPECT_EQ(pier.m_Foundation.GetKind(), TFoundationBlock::RectangularCap);
    EXPECT_EQ(pier.m_PileGroup.GetCount(), 4);
    EXPECT_DOUBLE_EQ(pier.m_PileGroup.m_dSize, 1.2);
    const TWallPierBody& w = pier.m_WallBody;
    EXPECT_EQ(std::vector<double>({w.m_dHeight, w.m_dTopWidth, w.m_dBottomThickness, w.m_dFlareHeight,
                  w.m_dConstantHeight, w.m_dBottomWidth, w.m_dTopThickness, w.m_dEndRadius}),
        std::vector<double>({7, 8, 1, 1.5, 0.5, 6, 1.2, 0.5}));
    EXPECT_EQ(w.m_nEndShape, WALL_ENDS_SEMICIRCULAR);
    EXPECT_DOUBLE_EQ(w.GetTransverseStiffness(), -1);
    EXPECT_DOUBLE_EQ(w.GetBehaviourFactor(), -1);

    // The nine records in their order, the last the trailer of station and sliding flag.
    const std::vector<uint8_t> bytes = Stream(pier);
    EXPECT_EQ(bytes, Join(Records(pier)));
    piertest::ExpectGoldenFile(bytes, "piers/tests/data", "default.mrp");
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        pier.Serialize(ar);
    }
    EXPECT_EQ(file.Data(), bytes);
}

TEST_F(MURpierTest, SaveReopenAndCopy)
{
    testsupport::TempDir dir;
    CMURpier pier;
    pier.m_WallBody.SetDimensions(9.5, 10, 1.4, 2, 0.6, 8, 1.6, WALL_ENDS_RECTANGULAR);
    pier.m_WallBody.SetBehaviourFactor(2.0);
    pier.m_Bearings.SetRow1Types(2, 1);
    pier.m_dStation = 123.5;
    pier.m_nFixedBearing = 0;
    ASSERT_TRUE(pier.SaveToFile(dir.File("a.mrp")));
    CMURpier back;
    CPromptRecorder prompts;
    ASSERT_TRUE(back.LoadFromFile(dir.File("a.mrp")));
    EXPECT_TRUE(prompts.texts.empty());
    EXPECT_EQ(Stream(back), Stream(pier));
    EXPECT_DOUBLE_EQ(back.m_dStation, 123.5);

    // A copy takes the input, not the results nor the working stiffness values.
    pier.m_Results.resize(3);
    pier.m_nLoadCases = {1, 2};
    CMURpier copy;
    copy.m_dBodyStiffness = 77;
    copy = pier;
    EXPECT_EQ(Stream(copy), Stream(pier));
    EXPECT_TRUE(copy.m_Results.empty());
    EXPECT_TRUE(copy.m_nLoadCases.empty());
    EXPECT_EQ(copy.m_dBodyStiffness, 77);
    copy = copy;
    EXPECT_EQ(Stream(copy), Stream(pier));
}

TEST_F(MURpierTest, TrailerAndBodyCountsOfOlderFiles)
{
    const CMURpier pier = FixedPier();
    const std::vector<std::vector<uint8_t>> records = Records(pier);
    auto withTrailer = [&](std::vector<double> d, std::vector<int32_t> n) {
        std::vector<std::vector<uint8_t>> r(records.begin(), records.end() - 1);
        CMemFile mem;
        {
            CArchive ar(mem, CArchive::store);
            WriteTrailerRecord(ar, std::move(d), std::move(n));
        }
        r.push_back(mem.Data());
        return Join(r);
    };
    struct Case {
        std::vector<double> doubles;
        std::vector<int32_t> ints;
        double station;
        int sliding;
    } cases[] = {
        {{}, {}, 55.0, 1},  // no station: the station held is kept (not 0.0); no sliding flag: 1
        {{7.0, 8.0}, {0, 0}, 55.0, 0},
        {{9.0}, {0}, 9.0, 0},
    };
    for (const Case& c : cases) {
        CMURpier back;
        back.m_dStation = 55.0;
        back.m_nFixedBearing = 0;
        EXPECT_TRUE(LoadBytes(withTrailer(c.doubles, c.ints), back).empty());
        EXPECT_DOUBLE_EQ(back.m_dStation, c.station);
        EXPECT_EQ(back.m_nFixedBearing, c.sliding);
    }

    // Wall records of every count: 13, 11 and 12 doubles with 3, 2, 4 and 1 ints; 0 ints (no version
    // writes such a record) refuses the file with one message and leaves the pier as it was.
    const std::vector<uint8_t> material = [&] {
        CMemFile mem;
        {
            CArchive ar(mem, CArchive::store);
            ar << pier.m_WallBody.m_material;
        }
        return mem.Data();
    }();
    for (int nd : {13, 11, 12}) {
        for (int ni : {3, 2, 4, 1, 0}) {
            TValueRecord body;
            body.doubles.assign(size_t(nd), 0.0);
            body.doubles[0] = 9.25;
            body.ints.assign(size_t(ni), 0);
            CMemFile mem;
            {
                CArchive ar(mem, CArchive::store);
                ar << body;
            }
            std::vector<std::vector<uint8_t>> r = records;
            r[3] = mem.Data();
            r[3].insert(r[3].end(), material.begin(), material.end());
            CMURpier back;
            back.m_dStation = 3;
            const std::vector<std::string> prompts = LoadBytes(Join(r), back);
            const std::string name = std::to_string(nd) + "x" + std::to_string(ni);
            EXPECT_DOUBLE_EQ(back.m_WallBody.m_dHeight, nd == 12 || ni == 0 ? 7.0 : 9.25) << name;
            EXPECT_EQ(back.m_WallBody.m_nEndShape, ni == 0 ? WALL_ENDS_SEMICIRCULAR : 0) << name;
            if (nd == 11 && ni != 0)
                EXPECT_DOUBLE_EQ(back.m_WallBody.GetTransverseStiffness(), 50000.0) << name;
            EXPECT_EQ(prompts.size(), ni == 0 ? 1u : 0u) << name;
            // Without ints the file was refused: the trailer is not applied.
            EXPECT_DOUBLE_EQ(back.m_dStation, ni == 0 ? 3.0 : 0.0) << name;
        }
    }
}

// An older file: a wall of 11 doubles and 2 ints, a trailer without double.
TEST_F(MURpierTest, OlderVersionLoadsByItsCounts)
{
    CMURpier pier = FixedPier();
    pier.m_Superstructure.m_dSkew = 75;
    std::vector<std::vector<uint8_t>> r = Records(pier);
    TValueRecord body;
    body.doubles = {8.5, 9, 1.1, 2, 0.5, 7, 1.3, 0.55, 0.1, 123, 456};
    body.ints = {0, 1};
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << body << pier.m_WallBody.m_material;
    }
    r[3] = mem.Data();
    CMemFile trailer;
    {
        CArchive ar(trailer, CArchive::store);
        WriteTrailerRecord(ar, {}, {0});
    }
    r[8] = trailer.Data();
    const std::vector<uint8_t> bytes = Join(r);
    piertest::ExpectGoldenFile(bytes, "piers/tests/data", "older.mrp");

    CMURpier back;
    back.m_dStation = 4.0;
    EXPECT_TRUE(LoadBytes(bytes, back).empty());
    EXPECT_DOUBLE_EQ(back.m_Superstructure.m_dSkew, 75);
    EXPECT_DOUBLE_EQ(back.m_WallBody.m_dHeight, 8.5);
    EXPECT_DOUBLE_EQ(back.m_WallBody.GetTransverseStiffness(), 50000.0);
    EXPECT_DOUBLE_EQ(back.m_WallBody.GetBehaviourFactor(), -1.0);
    EXPECT_EQ(back.m_WallBody.m_nEndShape, WALL_ENDS_RECTANGULAR);
    EXPECT_EQ(back.m_WallBody.GetTransitionPier(), 0);
    EXPECT_DOUBLE_EQ(back.m_dStation, 4.0);
    EXPECT_EQ(back.m_nFixedBearing, 0);
}

TEST_F(MURpierTest, FilesCutAtEachRecordBoundary)
{
    CMURpier pier = FixedPier();
    pier.m_Superstructure.m_dSkew = 75;
    pier.m_WallBody.m_dHeight = 9.0;
    pier.m_Bearings.SetRow1Types(2, 1);
    pier.m_Foundation.SetSizes(2.5, 9, 6, 0, 0, 0, 0);
    pier.m_dStation = 12;
    const std::vector<std::vector<uint8_t>> records = Records(pier);
    for (size_t n = 0; n < records.size(); ++n) {
        for (size_t extra : {size_t(0), size_t(5)}) {
            SCOPED_TRACE(std::to_string(n) + "+" + std::to_string(extra));
            std::vector<std::vector<uint8_t>> head(records.begin(), records.begin() + long(n));
            std::vector<uint8_t> bytes = Join(head);
            bytes.insert(bytes.end(), records[n].begin(), records[n].begin() + long(std::min(extra, records[n].size())));
            CMURpier back;
            back.m_dStation = 1;
            if (n == 0 || extra > 0) {
                // No project record, or a record cut short: the file is refused.
                CPromptRecorder prompts;
                CMemFile mem(bytes);
                CArchive ar(mem, CArchive::load);
                EXPECT_THROW(back.Serialize(ar), CArchiveException);
                continue;
            }
            // A file that ends where a record would begin is an older layout: the warning, the
            // records before the end hold the file's values, the rest what they held.
            const std::vector<std::string> prompts = LoadBytes(bytes, back);
            ASSERT_EQ(prompts.size(), 1u);
            EXPECT_NE(prompts[0].find("老版本的数据文件"), std::string::npos);
            EXPECT_DOUBLE_EQ(back.m_Superstructure.m_dSkew, n > 1 ? 75 : 90);
            EXPECT_DOUBLE_EQ(back.m_WallBody.m_dHeight, n > 3 ? 9.0 : 7.0);
            EXPECT_EQ(back.m_Bearings.m_Row[0].type, n > 4 ? 2 : 0);
            EXPECT_DOUBLE_EQ(back.m_Foundation.m_dSize[0], n > 5 ? 2.5 : 1.4);
            EXPECT_DOUBLE_EQ(back.m_dStation, 1);
            // The whole bridge's reader leaves every archive error to its caller.
            CMemFile mem(bytes);
            CArchive ar(mem, CArchive::load);
            CMURpier other;
            EXPECT_THROW(ar >> other, CArchiveException);
        }
    }

    // A refused file leaves the object as it was.
    testsupport::TempDir dir;
    std::vector<uint8_t> cut = Join(records);
    cut.resize(cut.size() - 3);
    testsupport::WriteFileBytes(dir.File("cut.mrp"), cut);
    CMURpier back;
    back.m_WallBody.m_dHeight = 4.5;
    CPromptRecorder prompts;
    EXPECT_FALSE(back.LoadFromFile(dir.File("cut.mrp")));
    EXPECT_DOUBLE_EQ(back.m_WallBody.m_dHeight, 4.5);
}

TEST_F(MURpierTest, TheBridgeStreamKeepsEverySupportField)
{
    CMURpier pier = FixedPier();
    pier.m_WallBody.SetDimensions(8, 9, 1.1, 1.2, 0.3, 7, 1.25, WALL_ENDS_RECTANGULAR);
    pier.m_dStation = 250.0;
    pier.m_nFixedBearing = 0;
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << pier << pier;  // two supports one after the other
    }
    mem.SeekToBegin();
    CArchive ar(mem, CArchive::load);
    CMURpier a, b;
    ar >> a >> b;
    EXPECT_EQ(Stream(a), Stream(pier));
    EXPECT_EQ(Stream(b), Stream(pier));
    EXPECT_DOUBLE_EQ(b.m_dStation, 250.0);
}

TEST_F(MURpierTest, HeightsExtentsAndSelfWeight)
{
    CMURpier pier;
    const double gamma = GetCodeContent(0)->GetConcreteUnitWeight();
    EXPECT_NEAR(pier.GetSelfWeight(), gamma * pier.m_WallBody.GetVolume(-1), 1e-9);
    pier.SetTransitionPier(true);
    EXPECT_TRUE(pier.IsTransitionPier());
    EXPECT_EQ(pier.m_WallBody.GetTransitionPier(), 1);
    EXPECT_EQ(pier.GetSelfWeight(), 0.0);

    CMURpier d;
    EXPECT_DOUBLE_EQ(d.GetTopHeight(false), 7.0);
    EXPECT_DOUBLE_EQ(d.GetTopHeight(true), 7.0);
    EXPECT_DOUBLE_EQ(d.GetBodyHeight(false), 7.0);
    EXPECT_DOUBLE_EQ(d.GetBodyHeight(true), 8.4);
    // Pile cap: 3 d + hb + H + E; piles 2 x 2 at 6.4 x 3.0, d 1.2.
    EXPECT_NEAR(d.GetDrawingHeight(), 3 * 1.2 + 1.4 + 7 + 0.3, 1e-12);
    // The largest of the wall, the block and the pile group's extent plus a pile diameter.
    auto piles = [&](bool across) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        d.m_PileGroup.GetExtent(x0, y0, x1, y1);
        return (across ? x1 - x0 : y1 - y0) + d.m_PileGroup.m_dSize;
    };
    EXPECT_NEAR(d.GetLengthAlong(), std::max(5.0, piles(false)), 1e-12);
    EXPECT_NEAR(d.GetWidthAcross(), std::max(8.4, piles(true)), 1e-12);
    d.m_WallBody.SetDimensions(7, 12, 6, 1.5, 0.5, 6, 1.2, WALL_ENDS_SEMICIRCULAR);
    EXPECT_NEAR(d.GetLengthAlong(), 6.0, 1e-12);
    EXPECT_NEAR(d.GetWidthAcross(), 12.0, 1e-12);
    // Footing: no pile term, the block's height still counted (also in the body height).
    d.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
    d.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
    EXPECT_NEAR(d.GetDrawingHeight(), 2.0 + 7 + 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(d.GetBodyHeight(true), 9.0);
    EXPECT_NEAR(d.GetLengthAlong(), d.m_Foundation.GetPlanLength(90.0), 1e-12);
    EXPECT_TRUE(d.IgnoresBehaviourFactor());
    d.m_WallBody.SetBehaviourFactorFlag(1);
    EXPECT_FALSE(d.IgnoresBehaviourFactor());
}

TEST_F(MURpierTest, SelfWeightOnAWorkerThreadFollowsTheRunsCode)
{
    // The whole bridge's worker computes with its own code scope: the unit weight of that code.
    CMURpier pier;
    const double volume = pier.m_WallBody.GetVolume(-1);
    for (int code : {0, 1}) {
        double weight = -1;
        std::thread worker([&] {
            CCalculationCodeScope scope(code);
            weight = pier.GetSelfWeight();
        });
        worker.join();
        EXPECT_NEAR(weight, GetCodeContent(code)->GetConcreteUnitWeight() * volume, 1e-9) << code;
    }
}

double Series(double a, double b) { return a * b / (a + b); }

TEST_F(MURpierTest, LongitudinalStiffnessWorkedValues)
{
    g_Options.options[4] = 0;  // the foundation counted as rigid
    CMURpier pier;
    const double E = pier.m_WallBody.m_material.GetModulus(true);
    const double We = 6 - 1 + 3 * kPi / 16;
    const double Kb = 3 * 0.8 * E * RectInertia(We, 1.0) / 343;
    EXPECT_NEAR(pier.GetLongitudinalStiffness(0, 0, -1), Kb, Kb * 1e-12);
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 1, -1), Kb, Kb * 1e-12);  // pot bearings

    // Elastomeric bearings: 8 x G x 1000 x 0.11 / 0.04 with G 0.9 (service) and 1.2 (seismic).
    pier.m_Bearings.SetRow1Types(2, 0);
    const double service = 8 * 0.9 * 1000 * 0.11 / 0.04;
    const double seismic = 8 * 1.2 * 1000 * 0.11 / 0.04;
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 1, -1), Series(service, Kb), 1e-6);
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 0, -1), Series(seismic, Kb), 1e-6);
    EXPECT_NEAR(pier.m_dBodyStiffness, Kb, Kb * 1e-12);
    EXPECT_NEAR(pier.m_dBearingStiffnessSer, service, 1e-9);
    EXPECT_NEAR(pier.m_dPierStiffnessEq, Series(seismic, Kb), 1e-6);

    // Transition pier, row 1 loaded (+1) or row 2 (-1 side): the other row pot.
    pier.SetTransitionPier(true);
    pier.m_Bearings.SetRow2(6, 0.11, 0.3, 0.04, 0.6, 0.06, 1.2, 0);
    pier.m_Bearings.SetRow2Types(0, 0);
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 1, 0), Series(service, Kb), 1e-6);
    EXPECT_NEAR(pier.GetLongitudinalStiffness(1, 1, 1), Series(Kb, service), 1e-6);

    // A wall without height has no stiffness to rate: 0, not 1/0.
    CMURpier flat;
    flat.m_WallBody.m_dHeight = 0;
    EXPECT_EQ(flat.GetLongitudinalStiffness(0, 0, -1), 0.0);
    EXPECT_EQ(flat.GetTransverseStiffness(0, 0, -1), 0.0);
}

TEST_F(MURpierTest, TransverseStiffnessAndTheFoundation)
{
    g_Options.options[1] = 0;
    CMURpier pier;
    // No user value (-1): the wall's own lateral stiffness.
    EXPECT_DOUBLE_EQ(pier.GetTransverseStiffness(0, 0, -1), pier.m_WallBody.GetLateralStiffness());
    pier.m_WallBody.SetTransverseStiffness(80000);
    EXPECT_DOUBLE_EQ(pier.GetTransverseStiffness(1, 0, -1), 80000);  // pot bearings add nothing
    pier.m_Bearings.SetRow1Types(2, 0);
    const double seismic = 8 * 1.2 * 1000 * 0.11 / 0.04;
    for (int mode : {1, -1})
        EXPECT_NEAR(pier.GetTransverseStiffness(mode, 0, -1), Series(80000, seismic), 1e-6) << mode;
    pier.m_Bearings.SetRow1Types(2, 1);  // seismic stoppers
    EXPECT_DOUBLE_EQ(pier.GetTransverseStiffness(-1, 0, -1), 80000);

    // The pile group in series makes it softer; a failed analysis keeps the rigid value.
    g_Options.options[1] = 1;
    g_Options.options[4] = 1;
    const double withPiles = pier.GetTransverseStiffness(0, 0, -1);
    EXPECT_LT(withPiles, 80000);
    EXPECT_GT(withPiles, 0);
    const double along = pier.GetLongitudinalStiffness(0, 0, -1);
    pier.m_PileGroup.SetLayout(TPileGroup::Irregular, 0, 0, 0, 0);
    pier.m_PileGroup.SetCount(0);
    EXPECT_DOUBLE_EQ(pier.GetTransverseStiffness(0, 0, -1), 80000);
    EXPECT_GT(pier.GetLongitudinalStiffness(0, 0, -1), along);
}

TEST_F(MURpierTest, SummaryValuesAsTheColumnPiers)
{
    CMURpier pier;
    std::vector<double> v;
    pier.GetBridgeSummary(v);
    EXPECT_EQ(v, std::vector<double>(14, 0.0));
    pier.m_Results.resize(3);
    pier.m_Results[2].doubles = {0, 0, 0, 0, 4.5, 5.5};
    pier.GetBridgeSummary(v);
    EXPECT_EQ(v[0], 4.5);
    EXPECT_EQ(v[1], 5.5);
}

}  // namespace
