// The whole bridge's data object: the default bridge, its ".brg" file (layout, older files, damaged
// files), copies, the support type change and copy, and the support labels.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "bridge/BridgeSupports.h"
#include "bridge/ENTbridge.h"
#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "platform/FormatC.h"
#include "testsupport/SupportTestSupport.h"

namespace {

using supporttest::CPromptRecorder;
using Bytes = std::vector<uint8_t>;

// A class derived from one of the six is none of them: the bridge cannot name it in its file.
class CDerivedPier : public CPLLpier {};

class BridgeFileTest : public ::testing::Test {
protected:
    void SetUp() override { supporttest::PrepareCodes(); }
    void TearDown() override { g_nCurrentCode = 0; }
};

// A bridge whose project times are fixed, so that its file is always the same bytes.
CENTbridge FixedBridge()
{
    CENTbridge bridge;
    bridge.m_ProjectInfo.m_tCreated = CTime(1700000000);
    bridge.m_ProjectInfo.m_tModified = CTime(1700000000);
    return bridge;
}

Bytes Stream(CENTbridge& bridge)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        bridge.Serialize(ar);
    }
    return mem.Data();
}

// A support's stream in the bridge's file (its class's whole-bridge operator).
Bytes SupportStream(const CGeneralAPData& support)
{
    CMemFile mem;
    CArchive ar(mem, CArchive::store);
    SupportClassOf(support)->write(ar, support);
    return mem.Data();
}

std::vector<int> Pairs(const CENTbridge& bridge)
{
    std::vector<int> pairs;
    for (int i = 0; i < bridge.GetAPCount(); ++i) {
        int kind = -1, subtype = -1;
        bridge.GetAP(i, kind, subtype);
        pairs.push_back(kind);
        pairs.push_back(subtype);
    }
    return pairs;
}

// The type table of a ".brg" stream: the record after the project record.
std::vector<int32_t> TypeTable(const Bytes& bytes)
{
    CMemFile mem(bytes);
    CArchive ar(mem, CArchive::load);
    TProjectInfo info;
    TValueRecord table;
    ar >> info >> table;
    EXPECT_TRUE(table.doubles.empty() && table.strings.empty());
    return table.ints;
}

// The ".brg" stream written record by record: project, type table, shared data, then the given
// support streams.
Bytes BrgFile(const CENTbridge& bridge, const std::vector<int32_t>& table, const std::vector<Bytes>& supports)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        TValueRecord rec;
        rec.ints = table;
        ar << bridge.m_ProjectInfo << rec << bridge.m_Common;
    }
    Bytes bytes = mem.Data();
    for (const Bytes& s : supports)
        bytes.insert(bytes.end(), s.begin(), s.end());
    return bytes;
}

std::string LogOf(const std::string& path) { return supporttest::BookText(testsupport::ReadFileBytes(path)); }

TEST_F(BridgeFileTest, TheDefaultBridgeAndItsFile)
{
    {
        // The bridge's own code is set directly: the current one stays.
        g_nCurrentCode = 1;
        const CENTbridge bridge;
        EXPECT_EQ(g_nCurrentCode, 1);
        EXPECT_EQ(bridge.GetCodeIndex(), 0);
        g_nCurrentCode = 0;
    }
    CENTbridge bridge = FixedBridge();
    EXPECT_EQ(bridge.GetTypeName(), "全桥");
    EXPECT_EQ(bridge.GetFileExtension(), "brg");
    EXPECT_EQ(bridge.GetCategory(), 3);
    EXPECT_EQ(bridge.GetCodeIndex(), 0);
    EXPECT_EQ(bridge.m_ProjectInfo.m_Standards, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(bridge.m_nUnits, 0);
    EXPECT_TRUE(bridge.m_UnitBounds.empty() && bridge.m_Span.empty() && bridge.m_APSummary.empty());

    struct Row {
        double station;
        int twoRows;
        bool transition;
        double height;
    };
    const Row rows[] = {{0, 0, false, 0}, {25, 0, false, 6.0}, {50, 0, false, 8.5}, {75, 1, true, 10.0},
        {105, 0, false, 7.0}, {135, 0, false, 5.5}, {165, 0, false, 0}};
    ASSERT_EQ(bridge.GetAPCount(), 7);
    for (int i = 0; i < 7; ++i) {
        const CGeneralAPData& s = bridge.AP(i);
        EXPECT_DOUBLE_EQ(s.m_dStation, rows[i].station) << i;
        if (i == 0 || i == 6)
            continue;
        const auto& pier = dynamic_cast<const CPLLpier&>(s);
        EXPECT_EQ(pier.m_Superstructure.m_nTwoRows, rows[i].twoRows) << i;
        EXPECT_EQ(pier.IsTransitionPier(), rows[i].transition) << i;
        EXPECT_DOUBLE_EQ(pier.m_ColumnBody.m_dHeight, rows[i].height) << i;
    }

    const Bytes bytes = Stream(bridge);
    EXPECT_EQ(TypeTable(bytes), (std::vector<int32_t>{7, 1, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 1, 1}));
    // Project, table, shared data, then each support's own stream carrying the bridge's project.
    std::vector<Bytes> supports;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(bridge.AP(i).m_ProjectInfo.m_tCreated, CTime(1700000000));
        supports.push_back(SupportStream(bridge.AP(i)));
    }
    EXPECT_EQ(bytes, BrgFile(bridge, TypeTable(bytes), supports));
    supporttest::ExpectGoldenFile(bytes, "bridge/tests/data", "default.brg");
}

// Saving and opening again gives the classes in order, their data, the shared data and the project;
// the calculation state comes back empty; after saving every support holds the bridge's project.
TEST_F(BridgeFileTest, EveryClassSavesAndOpensAgain)
{
    testsupport::TempDir dir;
    CENTbridge bridge;
    bridge.ClearAPs();
    const std::pair<int, int> pairs[] = {{1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 1}, {1, 0}};
    for (const auto& [kind, subtype] : pairs) {
        std::unique_ptr<CGeneralAPData> s = MakeSupport(kind, subtype);
        s->m_dStation = 10.0 * bridge.GetAPCount() + 0.25;
        s->m_Superstructure.m_dSkew = 60 + bridge.GetAPCount();
        s->m_ProjectInfo.m_strName = "own project";
        bridge.InsertAP(bridge.GetAPCount(), std::move(s));
    }
    bridge.m_ProjectInfo.SetTexts("跨河大桥", "设计者", "备注");
    bridge.m_ProjectInfo.m_nOutputForm = 2;
    bridge.m_Common.m_Superstructure.m_dSkew = 75;
    g_nCurrentCode = 1;
    ASSERT_TRUE(bridge.SaveToFile(dir.File("a.brg")));
    EXPECT_EQ(g_nCurrentCode, 1);  // saving changes no design code
    for (int i = 0; i < bridge.GetAPCount(); ++i) {
        const TProjectInfo& p = bridge.AP(i).m_ProjectInfo;
        EXPECT_EQ(p.m_strName, "跨河大桥") << i;
        EXPECT_EQ(p.m_nOutputForm, 2) << i;
        EXPECT_EQ(p.m_tModified, bridge.m_ProjectInfo.m_tModified) << i;
    }

    CENTbridge back;
    back.m_nUnits = 2;
    back.m_Span = {{25.0}};
    back.m_APSummary = {{1.0}};
    CPromptRecorder prompts;
    ASSERT_TRUE(back.LoadFromFile(dir.File("a.brg")));
    EXPECT_TRUE(prompts.texts.empty());
    EXPECT_EQ(g_nCurrentCode, 0);  // the records follow the bridge's project
    EXPECT_EQ(Pairs(back), (std::vector<int>{1, 2, 2, 2, 2, 1, 2, 0, 1, 1, 1, 0}));
    EXPECT_EQ(back.m_ProjectInfo.m_strName, "跨河大桥");
    EXPECT_DOUBLE_EQ(back.m_Common.m_Superstructure.m_dSkew, 75);
    EXPECT_DOUBLE_EQ(back.AP(3).m_dStation, 30.25);
    EXPECT_DOUBLE_EQ(back.AP(3).m_Superstructure.m_dSkew, 63);
    EXPECT_EQ(back.m_nUnits, 0);
    EXPECT_TRUE(back.m_Span.empty() && back.m_APSummary.empty());
    EXPECT_EQ(Stream(back), Stream(bridge));

    // A bridge without supports writes the table [0] and opens as one.
    bridge.ClearAPs();
    ASSERT_TRUE(bridge.SaveToFile(dir.File("empty.brg")));
    EXPECT_EQ(TypeTable(testsupport::ReadFileBytes(dir.File("empty.brg"))), std::vector<int32_t>{0});
    ASSERT_TRUE(back.LoadFromFile(dir.File("empty.brg")));
    EXPECT_EQ(back.GetAPCount(), 0);
    EXPECT_TRUE(prompts.texts.empty());
}

// An older file: a column pier whose body record has its first layout (1 int, 5 doubles) loads by
// its counts, without a message.
TEST_F(BridgeFileTest, AnOlderFileLoadsByTheCountsOfItsRecords)
{
    CENTbridge bridge = FixedBridge();
    Stream(bridge);  // every support now carries the bridge's fixed project
    auto& pier = dynamic_cast<CPLLpier&>(bridge.AP(1));
    CMemFile older;
    {
        CArchive ar(older, CArchive::store);
        ar << bridge.m_ProjectInfo << pier.m_Superstructure << pier.m_Seismic << pier.m_PierCap;
        TValueRecord body;
        body.ints = {COLUMN_TOP_TIE_BEAM};
        body.doubles = {3, 5.0, 7.5, 1.2, 0.1};
        ar << body << pier.m_ColumnBody.m_material;
        ar << pier.m_Bearings << pier.m_Foundation << pier.m_PileGroup << pier.m_Soil;
        WriteSupportTrailer(ar, pier);
    }
    const Bytes bytes = BrgFile(bridge, {3, 1, 0, 2, 0, 1, 1},
        {SupportStream(bridge.AP(0)), older.Data(), SupportStream(bridge.AP(6))});
    supporttest::ExpectGoldenFile(bytes, "bridge/tests/data", "older.brg");

    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("old.brg"), bytes);
    CENTbridge back;
    CPromptRecorder prompts;
    ASSERT_TRUE(back.LoadFromFile(dir.File("old.brg")));
    EXPECT_TRUE(prompts.texts.empty());
    ASSERT_EQ(Pairs(back), (std::vector<int>{1, 0, 2, 0, 1, 1}));
    const auto& loaded = dynamic_cast<const CPLLpier&>(back.AP(1));
    EXPECT_DOUBLE_EQ(loaded.m_ColumnBody.m_dCount, 3);
    EXPECT_DOUBLE_EQ(loaded.m_ColumnBody.m_dHeight, 7.5);
    EXPECT_FALSE(loaded.IsTransitionPier());
    EXPECT_DOUBLE_EQ(back.AP(2).m_dStation, 165);
}

// A damaged file is refused with the framework's message; the bridge keeps every support it held.
TEST_F(BridgeFileTest, ADamagedFileLeavesTheBridgeAsItWas)
{
    CENTbridge source = FixedBridge();
    std::vector<Bytes> supports;
    for (int i = 0; i < source.GetAPCount(); ++i)
        supports.push_back(SupportStream(source.AP(i)));
    const std::vector<int32_t> table = TypeTable(Stream(source));
    const Bytes whole = BrgFile(source, table, supports);
    std::vector<int32_t> oneMore = table;
    oneMore.push_back(0);
    std::vector<int32_t> unknown = table;
    unknown[3] = 3;
    std::vector<int32_t> many(2001, 2);
    many[0] = 1000;
    const struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"count of ints not 2n + 1", BrgFile(source, oneMore, supports)},
        {"negative count", BrgFile(source, {-1}, {})},
        {"table without ints", BrgFile(source, {}, {})},
        {"unknown pair", BrgFile(source, unknown, supports)},
        {"end inside a support", {whole.begin(), whole.end() - 9}},
        {"one support missing", BrgFile(source, table, {supports.begin(), supports.end() - 1})},
        {"more supports than bytes", BrgFile(source, many, {supports[1]})},
        {"empty file", {}},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CENTbridge bridge;
        bridge.ClearAPs();
        bridge.InsertAP(0, MakeSupport(2, 1));
        bridge.InsertAP(1, MakeSupport(1, 2));
        bridge.m_ProjectInfo.m_strName = "kept";
        bridge.m_Common.m_Superstructure.m_dSkew = 80;
        const Bytes before = Stream(bridge);

        // Read directly: the archive's error, nothing changed, the design code as it was.
        g_nCurrentCode = 2;
        CMemFile mem(c.bytes);
        CArchive ar(mem, CArchive::load);
        EXPECT_THROW(bridge.Serialize(ar), CArchiveException);
        ASSERT_EQ(bridge.GetAPCount(), 2);
        EXPECT_EQ(Pairs(bridge), (std::vector<int>{2, 1, 1, 2}));
        EXPECT_EQ(Stream(bridge), before);
        EXPECT_EQ(g_nCurrentCode, 2);

        // Opened as a file: the framework's message, nothing changed.
        testsupport::WriteFileBytes(dir.File("bad.brg"), c.bytes);
        CPromptRecorder prompts;
        EXPECT_FALSE(bridge.LoadFromFile(dir.File("bad.brg")));
        EXPECT_EQ(prompts.texts.size(), 1u);
        ASSERT_EQ(bridge.GetAPCount(), 2);
        EXPECT_EQ(bridge.m_ProjectInfo.m_strName, "kept");
        EXPECT_EQ(Stream(bridge), before);
    }
}

// A support whose own project record names another design code than the bridge's (only an edited
// file has one) is read under the bridge's code, as it is written: its grades stay the file's.
TEST_F(BridgeFileTest, ASupportNamingAnotherDesignCodeKeepsItsGrades)
{
    CENTbridge bridge = FixedBridge();
    const std::vector<int32_t> table = TypeTable(Stream(bridge));
    auto& pier = dynamic_cast<CPLLpier&>(bridge.AP(1));
    const int c40 = TMaterial::FindGradeIndex(400);
    ASSERT_GE(c40, 0);
    pier.m_ColumnBody.m_material.m_nConcrete = c40;
    std::vector<Bytes> supports;
    for (int i = 0; i < bridge.GetAPCount(); ++i)
        supports.push_back(SupportStream(bridge.AP(i)));
    for (int code : {1, 2}) {
        SCOPED_TRACE(code);
        pier.m_ProjectInfo.m_nCodeIndex = code;
        supports[1] = SupportStream(pier);
        testsupport::TempDir dir;
        testsupport::WriteFileBytes(dir.File("edited.brg"), BrgFile(bridge, table, supports));

        CENTbridge back;
        ASSERT_TRUE(back.LoadFromFile(dir.File("edited.brg")));
        EXPECT_EQ(g_nCurrentCode, 0);
        const auto& loaded = dynamic_cast<const CPLLpier&>(back.AP(1));
        EXPECT_EQ(loaded.m_ProjectInfo.m_nCodeIndex, 0);
        EXPECT_EQ(GetCodeContent(0)->GetOptionValue(3, loaded.m_ColumnBody.m_material.m_nConcrete), 400);

        // Written and read again: still C40.
        ASSERT_TRUE(back.SaveToFile(dir.File("again.brg")));
        CENTbridge again;
        ASSERT_TRUE(again.LoadFromFile(dir.File("again.brg")));
        const auto& reread = dynamic_cast<const CPLLpier&>(again.AP(1));
        EXPECT_EQ(GetCodeContent(0)->GetOptionValue(3, reread.m_ColumnBody.m_material.m_nConcrete), 400);
    }
}

// A file that goes on after its last support keeps everything it holds, with the supports' warning.
TEST_F(BridgeFileTest, AFileThatGoesOnAfterItsLastSupportLoadsWithTheWarning)
{
    CENTbridge bridge = FixedBridge();
    bridge.AP(6).m_dStation = 170;
    Bytes bytes = Stream(bridge);
    bytes.insert(bytes.end(), {1, 2, 3, 4});
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("long.brg"), bytes);
    CENTbridge back;
    CPromptRecorder prompts;
    ASSERT_TRUE(back.LoadFromFile(dir.File("long.brg")));
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_NE(prompts.texts[0].find("老版本的数据文件"), std::string::npos) << prompts.texts[0];
    EXPECT_EQ(Stream(back), Stream(bridge));
}

// A support of a class the bridge cannot name is never written: the save is refused and the old
// file stays; the copy stops at it; the type change and the class query log it.
TEST_F(BridgeFileTest, ASupportOfAnUnknownClassIsNeverWritten)
{
    testsupport::TempDir dir;
    CENTbridge bridge;
    ASSERT_TRUE(bridge.SaveToFile(dir.File("a.brg")));
    const Bytes saved = testsupport::ReadFileBytes(dir.File("a.brg"));
    bridge.InsertAP(1, std::make_unique<CDerivedPier>());
    {
        CPromptRecorder prompts;
        EXPECT_FALSE(bridge.SaveToFile(dir.File("a.brg")));
        EXPECT_EQ(prompts.texts.size(), 1u);
    }
    EXPECT_EQ(testsupport::ReadFileBytes(dir.File("a.brg")), saved);

    const std::string logPath = dir.File("log.txt");
    theLog.SetMode(VX_DEBUG::modeFile, logPath);
    int kind = 7, subtype = 7;
    bridge.GetAP(1, kind, subtype);
    const bool switched = bridge.SwitchAP(1, 1, 2, 1, 0, 0, 0);
    CENTbridge target;
    target = bridge;
    const CENTbridge copy(bridge);
    theLog.SetMode(0, "");
    EXPECT_EQ(kind, 7);
    EXPECT_EQ(subtype, 7);
    EXPECT_FALSE(switched);
    EXPECT_NE(dynamic_cast<CDerivedPier*>(&bridge.AP(1)), nullptr);
    EXPECT_EQ(target.GetAPCount(), 7);  // as it was
    EXPECT_EQ(copy.GetAPCount(), 1);    // the copy stops at the unknown support
    const std::string log = LogOf(logPath);
    EXPECT_NE(log.find("CENTbridge::GetAP() says 未知的墩台类型!\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("CENTbridge::SwitchAP() says 未知的墩台类型!\r\n"), std::string::npos) << log;
}

TEST_F(BridgeFileTest, CopiesHoldSupportsOfTheirOwnWithoutTheCalculationState)
{
    CENTbridge bridge = FixedBridge();
    ASSERT_TRUE(bridge.SwitchAP(2, 2, 2, 2, 0, 0, 0));
    bridge.m_Common.m_Superstructure.m_dSkew = 70;
    bridge.m_nUnits = 2;
    bridge.m_UnitBounds = {0, 3, 6};
    const Bytes bytes = Stream(bridge);

    const CENTbridge copy(bridge);
    CENTbridge assigned;
    assigned.ClearAPs();
    assigned = bridge;
    for (const CENTbridge* c : std::initializer_list<const CENTbridge*>{&copy, &assigned}) {
        EXPECT_EQ(Stream(const_cast<CENTbridge&>(*c)), bytes);
        EXPECT_EQ(c->m_nUnits, 0);
        EXPECT_TRUE(c->m_UnitBounds.empty());
        EXPECT_NE(&c->AP(2), &bridge.AP(2));
    }
    assigned.AP(2).m_dStation = 999;
    EXPECT_DOUBLE_EQ(bridge.AP(2).m_dStation, 50);
    assigned = assigned;
    EXPECT_EQ(assigned.GetAPCount(), 7);
}

// The type change (source = target) and the copy between supports (kind 3).
TEST_F(BridgeFileTest, SwitchingAndCopyingSupports)
{
    CENTbridge base;
    // Supports 1 and 2 are column piers, 4 becomes a wall pier; each with a record and station of its own.
    ASSERT_TRUE(base.SwitchAP(4, 4, 2, 1, 0, 0, 0));
    for (int i = 0; i < base.GetAPCount(); ++i)
        base.AP(i).m_Superstructure.m_dSkew = 50 + i;
    dynamic_cast<CPLLpier&>(base.AP(1)).m_ColumnBody.m_dHeight = 12.5;
    dynamic_cast<CMURpier&>(base.AP(4)).m_nFixedBearing = 0;

    struct Case {
        const char* name;
        int source, target, kind, subtype, superFlag, stationFlag, copyFlag;
        std::vector<int> pairs;  // of supports 1, 2, 4
        double skew;             // of the target's superstructure record
        double station;          // of the target
        bool untouched;          // the target is the same object with the same data
    } const cases[] = {
        {"own pair: nothing", 2, 2, 2, 0, 0, 0, 0, {2, 0, 2, 0, 2, 1}, 52, 50, true},
        {"kind 3 on itself: nothing", 2, 2, 3, 0, 1, 1, 1, {2, 0, 2, 0, 2, 1}, 52, 50, true},
        {"type change", 2, 2, 2, 2, 0, 0, 0, {2, 0, 2, 2, 2, 1}, 52, 50, false},
        {"copy between classes", 4, 2, 3, 0, 1, -1, 1, {2, 0, 2, 1, 2, 1}, 54, 50, false},
        {"record only", 4, 2, 3, 0, 1, -1, -1, {2, 0, 2, 0, 2, 1}, 54, 50, false},
        {"copy in a class, own record", 1, 2, 3, 0, -1, 0, 1, {2, 0, 2, 0, 2, 1}, 52, 25, false},
        {"copy in a class, source's station", 1, 2, 3, 0, 0, 1, 1, {2, 0, 2, 0, 2, 1}, 51, 25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CENTbridge bridge(base);
        const CGeneralAPData* before = &bridge.AP(c.target);
        const Bytes untouched = SupportStream(bridge.AP(c.target));
        EXPECT_TRUE(bridge.SwitchAP(c.source, c.target, c.kind, c.subtype, c.superFlag, c.stationFlag, c.copyFlag));
        std::vector<int> pairs;
        for (int i : {1, 2, 4}) {
            int kind = 0, subtype = 0;
            bridge.GetAP(i, kind, subtype);
            pairs.push_back(kind);
            pairs.push_back(subtype);
        }
        EXPECT_EQ(pairs, c.pairs);
        const CGeneralAPData& t = bridge.AP(c.target);
        EXPECT_DOUBLE_EQ(t.m_Superstructure.m_dSkew, c.skew);
        EXPECT_DOUBLE_EQ(t.m_dStation, c.station);
        if (c.untouched) {
            EXPECT_EQ(&t, before);
            EXPECT_EQ(SupportStream(t), untouched);
        }
    }

    // The copy takes the source's data: a type change gives the new class's defaults instead.
    CENTbridge bridge(base);
    ASSERT_TRUE(bridge.SwitchAP(4, 2, 3, 0, 1, -1, 1));
    EXPECT_EQ(dynamic_cast<CMURpier&>(bridge.AP(2)).m_nFixedBearing, 0);
    ASSERT_TRUE(bridge.SwitchAP(1, 5, 3, 0, 0, 0, 1));
    EXPECT_DOUBLE_EQ(dynamic_cast<CPLLpier&>(bridge.AP(5)).m_ColumnBody.m_dHeight, 12.5);
    ASSERT_TRUE(bridge.SwitchAP(2, 2, 2, 0, 0, 0, 0));
    EXPECT_DOUBLE_EQ(dynamic_cast<CPLLpier&>(bridge.AP(2)).m_ColumnBody.m_dHeight, CPLLpier().m_ColumnBody.m_dHeight);

    // A pair outside the six changes nothing.
    for (const auto& [kind, subtype] : {std::pair{2, 3}, std::pair{0, 0}, std::pair{4, 1}}) {
        const Bytes before = Stream(bridge);
        EXPECT_FALSE(bridge.SwitchAP(2, 2, kind, subtype, 0, 0, 0));
        EXPECT_FALSE(bridge.SwitchAP(1, 2, kind, subtype, 1, 1, 1));
        EXPECT_EQ(Stream(bridge), before);
    }
    EXPECT_THROW(bridge.SwitchAP(0, 7, 3, 0, 0, 0, 0), std::invalid_argument);
}

// A bearing row as its values read, to compare rows whole.
std::string RowText(const TBearingRow& r)
{
    return FormatC("count %g area %g height %g rubber %g line %g G1 %g G2 %g friction %g vertical %g type %d "
                   "stopper %d gap %g",
        r.count, r.area, r.totalHeight, r.rubberThickness, r.lineDistance, r.G1, r.G2, r.friction, r.vertical, r.type,
        r.stopper, r.stopperGap);
}

// What the superstructure page edits stays together: a type change within the kind keeps the
// bearing rows with the record (the new class's own would leave a record of two rows over a second
// row of no bearings, which Save refuses); a copy that puts a record of two rows over the bearings
// of another support starts a second row of no bearings from the first; a copy of both takes them
// as they are.
TEST_F(BridgeFileTest, TheBearingRowsStayWithTheRecordOfTwoRowsThroughTypeChangesAndCopies)
{
    CENTbridge base;
    // The column pier 3# on two rows as the user typed them; 1# and 2# on one row, 2# with the
    // record of two rows over a second row of no bearings; 5# a wall pier on one row; 0# a rib
    // abutment on bearings of its own.
    TBearings typed;
    typed.SetRow1(5, 0.3, 0.25, 0.08, 0.65, 0.05, 1.1, 0);
    typed.SetRow1Types(2, 1);
    typed.SetRow2(3, 0.2, 0.35, 0.06, 0.45, 0.04, 1.3, 0);
    typed.SetRow2Types(3, 0);
    typed.SetVerticalCapacity(1700, false);
    ASSERT_EQ(base.AP(3).m_Superstructure.m_nTwoRows, 1);
    base.AP(3).m_Bearings = typed;
    base.AP(1).m_Bearings.SetRow1(6, 0.4, 0.2, 0.07, 0.55, 0.06, 1.2, 0);
    base.AP(1).m_Bearings.Row(false).lineDistance = 0.35;
    base.AP(2).m_Superstructure.m_nTwoRows = 1;
    ASSERT_TRUE(base.SwitchAP(5, 5, 2, 1, 0, 0, 0));
    base.AP(0).m_Bearings.SetRow1(10, 0.12, 0.3, 0.05, 0.6, 0.06, 1.2, 70);
    const TBearings abutment = base.AP(0).m_Bearings;
    const TBearingRow one = base.AP(1).m_Bearings.Row(true);
    const TBearingRow fiveRow1 = base.AP(5).m_Bearings.Row(true);
    // A second row started from the first keeps its own bearing line.
    auto startedFrom = [](TBearingRow row, double line) {
        row.lineDistance = line;
        return row;
    };

    struct Case {
        const char* name;
        std::vector<std::array<int, 7>> switches;  // source, target, kind, subtype, superFlag, stationFlag, copyFlag
        int target;
        TBearingRow row1, row2;
        int twoRows;
    } const cases[] = {
        {"column pier to wall pier", {{3, 3, 2, 1, 0, 0, 0}}, 3, typed.Row(true), typed.Row(false), 1},
        {"column pier to hollow pier", {{3, 3, 2, 2, 0, 0, 0}}, 3, typed.Row(true), typed.Row(false), 1},
        {"wall pier to hollow pier and back to a column pier", {{3, 3, 2, 1, 0, 0, 0}, {3, 3, 2, 2, 0, 0, 0},
            {3, 3, 2, 0, 0, 0, 0}}, 3, typed.Row(true), typed.Row(false), 1},
        {"hollow pier to wall pier", {{3, 3, 2, 2, 0, 0, 0}, {3, 3, 2, 1, 0, 0, 0}}, 3, typed.Row(true),
            typed.Row(false), 1},
        {"rib to column to wall abutment and back", {{0, 0, 1, 1, 0, 0, 0}, {0, 0, 1, 2, 0, 0, 0},
            {0, 0, 1, 0, 0, 0, 0}}, 0, abutment.Row(true), abutment.Row(false), 0},
        {"copy keeping the target's record of two rows", {{1, 3, 3, 0, -1, -1, 1}}, 3, one,
            startedFrom(one, 0.35), 1},
        {"copy from another class keeping the target's record", {{5, 3, 3, 0, -1, -1, 1}}, 3, fiveRow1,
            startedFrom(fiveRow1, base.AP(5).m_Bearings.Row(false).lineDistance), 1},
        {"the record of two rows alone", {{3, 1, 3, 0, 1, -1, -1}}, 1, one, startedFrom(one, 0.35), 1},
        {"the record with the bearings", {{2, 4, 3, 0, 1, -1, 1}}, 4, base.AP(2).m_Bearings.Row(true),
            base.AP(2).m_Bearings.Row(false), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CENTbridge bridge(base);
        for (const std::array<int, 7>& s : c.switches)
            ASSERT_TRUE(bridge.SwitchAP(s[0], s[1], s[2], s[3], s[4], s[5], s[6]));
        const CGeneralAPData& t = bridge.AP(c.target);
        EXPECT_EQ(t.m_Superstructure.m_nTwoRows, c.twoRows);
        EXPECT_EQ(RowText(t.m_Bearings.Row(true)), RowText(c.row1));
        EXPECT_EQ(RowText(t.m_Bearings.Row(false)), RowText(c.row2));
    }
}

TEST_F(BridgeFileTest, SupportLabelsFollowTheDesignCode)
{
    CENTbridge bridge;
    struct Case {
        int code;
        std::vector<std::string> names;
    } const cases[] = {
        {0, {"0#桥台", "1#桥墩", "2#桥墩", "3#桥墩", "4#桥墩", "5#桥墩", "6#桥台"}},
        {1, {"1#桥台", "2#桥墩", "3#桥墩", "4#桥墩", "5#桥墩", "6#桥墩", "7#桥台"}},
        // The 2013 series numbers like the 2004 series (all 0 would make labels and file names collide).
        {2, {"0#桥台", "1#桥墩", "2#桥墩", "3#桥墩", "4#桥墩", "5#桥墩", "6#桥台"}},
    };
    for (const Case& c : cases) {
        bridge.m_ProjectInfo.m_nCodeIndex = c.code;
        std::vector<std::string> names;
        for (int i = 0; i < bridge.GetAPCount(); ++i)
            names.push_back(bridge.GetAPName(i));
        EXPECT_EQ(names, c.names) << c.code;
    }
    EXPECT_EQ(GetAPNumber(4, 3), 0);
    EXPECT_EQ(GetAPNumber(4, -1), 0);
    EXPECT_THROW(bridge.GetAPName(7), std::invalid_argument);
    EXPECT_THROW(bridge.AP(-1), std::invalid_argument);
    EXPECT_DOUBLE_EQ(DegreesToGrads(90), 100);
    EXPECT_DOUBLE_EQ(DegreesToGrads(0), 0);
}

}  // namespace
