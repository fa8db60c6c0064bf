// The reinforced-concrete section calculator's core: the ".rcc" record, its rules, the book and
// the N-M table and drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "model/codes/CodeContent.h"
#include "output/UnicodeTextFile.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "drawctl/PictalAbi.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/TestSupport.h"
#include "tools/tests/DrawingFit.h"
#include "tools/Trccalc.h"

namespace {

// A book written into memory: the texts as the book hands them to the file.
class CCaptureFile : public CUnicodeTextFile {
public:
    void WriteString(const std::string& t) override { text += t; }
    std::string text;
};

class CPromptLog : public IMessagePrompt {
public:
    CPromptLog() { m_previous = SetMessagePrompt(this); }
    ~CPromptLog() override { SetMessagePrompt(m_previous); }
    int Show(const std::string& text, const std::string&, unsigned) override
    {
        texts.push_back(text);
        return IDOK;
    }
    std::vector<std::string> texts;

private:
    IMessagePrompt* m_previous;
};

std::vector<uint8_t> Stream(CTrccalc& rc)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        rc.Serialize(ar);
    }
    return mem.Data();
}

// The value record: the bytes after the project record.
std::vector<uint8_t> ValueRecordBytes(CTrccalc& rc)
{
    CMemFile head;
    {
        CArchive ar(head, CArchive::store);
        ar << rc.m_ProjectInfo;
    }
    const std::vector<uint8_t> all = Stream(rc);
    return std::vector<uint8_t>(all.begin() + static_cast<long>(head.Data().size()), all.end());
}

// A stream of the project record of rc followed by the value record given.
std::vector<uint8_t> StreamWith(CTrccalc& rc, const TValueRecord& rec)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << rc.m_ProjectInfo << rec;
    }
    return mem.Data();
}

void Load(CTrccalc& rc, const std::vector<uint8_t>& bytes)
{
    CMemFile mem(bytes);
    CArchive ar(mem, CArchive::load);
    rc.Serialize(ar);
}

void ExpectGolden(const std::string& bytes, const std::string& name)
{
    const std::string path = testsupport::SourceDir() + "/tools/tests/data/" + name;
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    if (std::getenv("TALVOR_UPDATE_GOLDEN"))
        testsupport::WriteFileBytes(path, data);
    const std::vector<uint8_t> golden = testsupport::ReadFileBytes(path);
    ASSERT_FALSE(golden.empty()) << path;
    EXPECT_EQ(std::string(golden.begin(), golden.end()), bytes) << name;
}

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

TValueRecord RecordOf(CTrccalc& rc)
{
    const std::vector<uint8_t> bytes = ValueRecordBytes(rc);
    CMemFile mem(bytes);
    CArchive ar(mem, CArchive::load);
    TValueRecord rec;
    ar >> rec;
    return rec;
}

// A reply that holds every position the book reads: status values numbered by position, ten
// results per case, and for a check with the N-M option the curve for n = 2.
void FillReply(CTrccalc& rc, int mode, int shape, int kind)
{
    rc.m_ProjectInfo.m_nRequestMode = mode;
    rc.m_Status = CResult();
    rc.m_Status.ints = {1, shape, kind, mode, 0, 0, 2, 2};
    rc.m_Status.doubles.clear();
    for (int i = 0; i < 48; ++i)
        rc.m_Status.doubles.push_back(0.001 * (i + 1));
    rc.m_Status.strings = {"", "矩形截面", "偏心受压", "", "", "", "", "螺旋箍筋柱"};
    rc.m_Results.clear();
    const auto& loads = mode == 0 ? rc.m_DesignLoads : rc.m_CheckLoads;
    const size_t cases = std::max<size_t>(rcc::GroupLoadCases(loads).size(), 1);
    for (size_t e = 0; e < 10 * cases; ++e) {
        CResult r;
        r.ints = {1};
        for (int i = 0; i < 46; ++i)
            r.doubles.push_back(static_cast<double>(e) * 100 + i);
        r.strings = {"", "", "大偏心受压"};
        rc.m_Results.push_back(r);
    }
    if (mode == 1 && rc.NMCurveWanted()) {
        CResult nm;
        // Points 0..7 (M, N): tension end, up the positive side, the top, down the negative side.
        nm.doubles = {0, -500, 300, 200, 400, 1000, 200, 1800, 0, 2500, -150, 1800, -320, 1000, -240, 200};
        nm.doubles.insert(nm.doubles.end(), {2500, 500, 400, 250, -320, -200});
        nm.ints = {6, 2, -2, 2, 2, 2};
        nm.strings = {"最大轴力", "纯拉轴力", "最大弯矩", "正弯矩M0", "最小弯矩", "负弯矩M0"};
        rc.m_Results.push_back(nm);
    }
}

std::string Book(CTrccalc& rc, int withResults = 1)
{
    CCaptureFile file;
    rc.WriteTextReport(&file, 1, 1, withResults);
    return file.text;
}

class TrccalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetCodeContent(0)->FillOptionLists(0);
        g_nCurrentCode = 0;
    }
};

TEST_F(TrccalcTest, DefaultRecordIsGoldenAndLoadsBack)
{
    CTrccalc rc;
    const TValueRecord rec = RecordOf(rc);
    EXPECT_EQ(rec.ints, (std::vector<int32_t>{0, 0, 1, 1, 3, 1, 0, 10, 1, 7, 4, 5, 5, 1, 7, 4, 5, 4}));
    EXPECT_EQ(rec.doubles.size(), 82u);
    EXPECT_TRUE(rec.strings.empty());
    ExpectGolden(Bytes(ValueRecordBytes(rc)), "default_rcc_record.bin");

    testsupport::TempDir dir;
    rc.m_dSection[2] = 45;
    rc.m_CheckLoads = {{3, 100, 50, 0, 0, 0, 0}, {1, 80, 40, 0, 0, 0, 0}};
    ASSERT_TRUE(rc.SaveToFile(dir.File("a.rcc")));
    CTrccalc back;
    ASSERT_TRUE(back.LoadFromFile(dir.File("a.rcc")));
    EXPECT_EQ(ValueRecordBytes(back), ValueRecordBytes(rc));
}

TEST_F(TrccalcTest, RowsAreWrittenFullAndAnEmptyTableAsNoRows)
{
    CTrccalc rc;
    rc.m_DesignLoads = {{0, 12}};         // a short row is padded to 7
    rc.m_CheckBars = {{1, 2, 3}};         // and a bar row to 5
    rc.m_CheckLoads.clear();              // no rows: count and length 0
    const TValueRecord rec = RecordOf(rc);
    EXPECT_EQ(rec.ints[8], 1);
    EXPECT_EQ(rec.ints[9], 7);
    EXPECT_EQ(rec.ints[13], 0);
    EXPECT_EQ(rec.ints[14], 0);
    EXPECT_EQ(rec.ints[15], 1);
    EXPECT_EQ(rec.ints[16], 5);
    EXPECT_EQ(rec.doubles.size(), 10u + 7 + 20 + 10 + 0 + 5 + 8);
    EXPECT_EQ(std::vector<double>(rec.doubles.begin() + 10, rec.doubles.begin() + 17),
        (std::vector<double>{0, 12, 0, 0, 0, 0, 0}));
}

TEST_F(TrccalcTest, OlderRecordOf13IntsLoadsWithoutCheckTablesAndTheCurveOff)
{
    CTrccalc rc;
    TValueRecord rec;
    rec.ints = {3, 1, 2, 0, 4, 2, 1, 10, 1, 7, 4, 5, 5};
    for (int i = 0; i < 10; ++i)
        rec.doubles.push_back(10 + i);
    rec.doubles.insert(rec.doubles.end(), {0, 900, 300, 0, 0, 0, 0});
    for (int r = 0; r < 4; ++r)
        rec.doubles.insert(rec.doubles.end(), {0, 0, 0, 20.0 + r, 2});
    rec.doubles.insert(rec.doubles.end(), {1, 0.5, 0, 0, 1, 0, 1, 0.3, 0, 1.1});
    rec.doubles.insert(rec.doubles.end(), {1, 0.7, 1, 0.9, 1, 1.2});  // three check pairs
    const std::vector<uint8_t> bytes = StreamWith(rc, rec);
    {
        CMemFile mem;
        {
            CArchive ar(mem, CArchive::store);
            ar << rec;
        }
        ExpectGolden(Bytes(mem.Data()), "older_rcc_record.bin");
    }

    CPromptLog prompts;
    Load(rc, bytes);
    EXPECT_TRUE(prompts.texts.empty());
    EXPECT_EQ(rc.m_nForceType, 3);
    EXPECT_EQ(rc.m_nStirrup, 1);
    EXPECT_EQ(rc.m_dSection[9], 19);
    EXPECT_EQ(rc.m_DesignLoads, (std::vector<std::vector<double>>{{0, 900, 300, 0, 0, 0, 0}}));
    EXPECT_EQ(rc.m_nCheckFlags, (std::vector<int32_t>{1, 1, 1, 0}));
    EXPECT_EQ(rc.m_dCheckValues, (std::vector<double>{0.7, 0.9, 1.2, 100}));
    // The pages get one zero load row and the default bars.
    EXPECT_EQ(rc.m_CheckLoads, (std::vector<std::vector<double>>{std::vector<double>(7, 0.0)}));
    EXPECT_EQ(rc.m_CheckBars, CTrccalc::DefaultCheckBars());
}

// The request carries the check's As2 bars only where the check page shows them (the two sides of
// pure bending and eccentric force, a circular section excepted); elsewhere they go as no bars and
// the object keeps what was typed.
TEST_F(TrccalcTest, TheRequestSendsTheAs2BarsOnlyWhereTheCheckTakesThem)
{
    for (int force = rcc::AxialCompression; force <= rcc::Combined; ++force)
        for (int section : {rcc::Rectangular, rcc::TSection, rcc::ISection, rcc::Circular}) {
            const bool takes = (force == rcc::PureBending || force == rcc::Eccentric) && section != rcc::Circular;
            const std::string what = std::to_string(force) + "/" + std::to_string(section);
            CTrccalc rc;
            rc.m_nForceType = force;
            rc.m_nSectionType = section;
            rc.m_CheckBars[rcc::kBarsAs1] = {49.09, 0, 0, 25, 10};
            rc.m_CheckBars[rcc::kBarsAs2] = {4.91, 0, 0, 25, 1};
            const std::vector<std::vector<double>> typed = rc.m_CheckBars;
            rc.PackInput();
            EXPECT_EQ(rc.m_CheckBars, typed) << what;
            CTrccalc sent;
            CMemFile mem(rc.GetInput());
            CArchive ar(mem, CArchive::load);
            sent.Serialize(ar);
            EXPECT_EQ(sent.m_CheckBars[rcc::kBarsAs1], typed[rcc::kBarsAs1]) << what;
            EXPECT_EQ(sent.m_CheckBars[rcc::kBarsAs2],
                takes ? typed[rcc::kBarsAs2] : (std::vector<double>{0, 0, 0, 25, 0})) << what;
            EXPECT_EQ(sent.m_CheckBars[rcc::kStirrups1], typed[rcc::kStirrups1]) << what;
        }
}

// A value record whose counts fit no layout is damage: the file is refused with the framework's
// message and the calculator stays as it was.
TEST_F(TrccalcTest, DamagedRecordsAreRefusedAndChangeNothing)
{
    CTrccalc fresh;
    const TValueRecord good = RecordOf(fresh);
    struct Case {
        const char* what;
        int index;  // int changed (-1: the change is below)
        int32_t value;
    } cases[] = {
        {"negative section count", 7, -10},
        {"design load rows longer than 7", 9, 8},
        {"design bar rows longer than 5", 11, 6},
        {"six design option pairs", 12, 6},
        {"five check option pairs", 17, 5},
        {"check load rows longer than 7", 14, 9},
        {"rows without values", 10, 7},
        {"counts that do not add up", 8, 2},
        {"counts that overflow 32 bits", 8, 0x7FFFFFFF},
        {"another int count", -1, 0},
        {"another int count without doubles", -2, 0},
    };
    for (const Case& c : cases) {
        TValueRecord rec = good;
        if (c.index == 10) {
            rec.ints[10] = 4;
            rec.ints[11] = 0;  // four bar rows of length 0, their 20 values moved to section
            rec.ints[7] += 20;
        } else if (c.index >= 0) {
            rec.ints[static_cast<size_t>(c.index)] = c.value;
        } else {
            rec.ints.push_back(0);
            if (c.index == -2)
                rec.doubles.clear();
        }
        CTrccalc rc;
        CPromptLog prompts;
        CMemFile mem(StreamWith(rc, rec));
        EXPECT_FALSE(rc.LoadFromStream(mem)) << c.what;
        EXPECT_EQ(ValueRecordBytes(rc), ValueRecordBytes(fresh)) << c.what;
        ASSERT_EQ(prompts.texts.size(), 1u) << c.what;
        EXPECT_EQ(prompts.texts[0].find("老版本"), std::string::npos) << c.what;
    }
}

TEST_F(TrccalcTest, AFileCutShortIsRefusedAndChangesNothing)
{
    testsupport::TempDir dir;
    CTrccalc rc;
    rc.m_nForceType = 3;
    std::vector<uint8_t> bytes = Stream(rc);
    bytes.resize(bytes.size() - 30);
    testsupport::WriteFileBytes(dir.File("cut.rcc"), bytes);
    CTrccalc target;
    CPromptLog prompts;
    EXPECT_FALSE(target.LoadFromFile(dir.File("cut.rcc")));
    EXPECT_EQ(target.m_nForceType, 0);
    EXPECT_EQ(ValueRecordBytes(target), ValueRecordBytes(*std::make_unique<CTrccalc>()));
    EXPECT_FALSE(prompts.texts.empty());
}

TEST_F(TrccalcTest, PureBendingNeverKeepsTheCircularSection)
{
    CTrccalc rc;
    rc.m_nForceType = rcc::PureBending;
    rc.m_nSectionType = rcc::Circular;
    CTrccalc back;
    Load(back, Stream(rc));
    EXPECT_EQ(back.m_nForceType, rcc::PureBending);
    EXPECT_EQ(back.m_nSectionType, rcc::Rectangular);
}

TEST_F(TrccalcTest, LoadCasesGroupAShortTermRowWithTheLongTermRowAfterIt)
{
    const std::vector<std::vector<double>> loads = {
        {0, 1, 0, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0}, {2, 1, 0, 0, 0, 0, 0}, {3, 1, 0, 0, 0, 0, 0}};
    const std::vector<rcc::TLoadCase> cases = rcc::GroupLoadCases(loads);
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_EQ(rcc::ResultElement(0, cases[0].combination, false), 0);
    EXPECT_EQ(rcc::ResultElement(1, cases[1].combination, false), 14);
    EXPECT_EQ(cases[1].rows, 2);
    EXPECT_EQ(rcc::ResultElement(2, cases[2].combination, false), 22);
    EXPECT_EQ(rcc::ResultElement(0, rcc::Accidental, true), 7);
    // A long-term row alone and a short-term row at the end stand alone.
    const std::vector<rcc::TLoadCase> single = rcc::GroupLoadCases({{2, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0}});
    ASSERT_EQ(single.size(), 2u);
    EXPECT_EQ(single[1].rows, 1);
    EXPECT_TRUE(rcc::GroupLoadCases({}).empty());

    EXPECT_EQ(rcc::ShapeCode(rcc::Rectangular), 5);
    EXPECT_EQ(rcc::ShapeCode(rcc::Circular), 1);
    EXPECT_EQ(rcc::ShapeCode(rcc::ISection), 6);
    EXPECT_EQ(rcc::MemberKind(rcc::Eccentric), 3);
    EXPECT_EQ(rcc::MemberKind(rcc::ShearTorsion), -1);
}

// A wholly blank load row (no combination, no load: a grid row left empty between rows typed) is
// no case: a short-term row pairs with the long-term row after the blanks, and the numbers of the
// cases after a blank row are those they would have with it a case of its own.
TEST_F(TrccalcTest, ABlankLoadRowIsNoCaseAndTheCasesAfterItKeepTheirNumbers)
{
    const std::vector<double> blank = {-1, 0, 0, 0, 0, 0, 0};
    const auto row = [](double combination) { return std::vector<double>{combination, 100, 10, 0, 0, 0, 0}; };
    struct TCaseRows {
        int first, second, rows, number;
        bool operator==(const TCaseRows&) const = default;
    };
    const struct {
        const char* what;
        std::vector<std::vector<double>> loads;
        std::vector<TCaseRows> cases;
    } tables[] = {
        {"between two rows", {row(0), blank, row(3)}, {{0, 0, 1, 1}, {2, 2, 1, 3}}},
        {"first and last", {blank, row(0), row(3), blank}, {{1, 1, 1, 2}, {2, 2, 1, 3}}},
        {"inside a pair", {row(1), blank, blank, row(2), row(0)}, {{0, 3, 2, 1}, {4, 4, 1, 4}}},
        {"alone", {blank}, {}},
        // A row without its combination that holds a load is a row of its own (refused at 计算).
        {"no combination but a load", {row(0), row(-1), row(3)}, {{0, 0, 1, 1}, {1, 1, 1, 2}, {2, 2, 1, 3}}},
    };
    for (const auto& t : tables) {
        std::vector<TCaseRows> got;
        for (const rcc::TLoadCase& c : rcc::GroupLoadCases(t.loads))
            got.push_back({c.Row(0), c.Row(c.rows - 1), c.rows, c.number});
        EXPECT_TRUE(got == t.cases) << t.what;
    }
    EXPECT_TRUE(rcc::IsBlankLoadRow(blank));
    EXPECT_FALSE(rcc::IsBlankLoadRow({0, 0, 0, 0, 0, 0, 0}));   // a basic row of no load
    EXPECT_FALSE(rcc::IsBlankLoadRow({-1, 0, 0, 0, 0, 0, 5}));  // a torsion typed
}

// The request leaves the blank load rows out of both tables; the object keeps them where they stood.
TEST_F(TrccalcTest, TheRequestSendsNoBlankLoadRow)
{
    CTrccalc rc;
    rc.m_nForceType = rcc::Eccentric;
    const std::vector<double> blank = {-1, 0, 0, 0, 0, 0, 0};
    rc.m_DesignLoads = {{0, 1200, 300, 0, 0, 0, 0}, blank, {3, 1500, 420, 0, 0, 0, 0}};
    rc.m_CheckLoads = {blank, {1, 900, 200, 0, 0, 0, 0}};
    const std::vector<std::vector<double>> design = rc.m_DesignLoads, check = rc.m_CheckLoads;
    rc.PackInput();
    EXPECT_EQ(rc.m_DesignLoads, design);
    EXPECT_EQ(rc.m_CheckLoads, check);
    CTrccalc sent;
    CMemFile mem(rc.GetInput());
    CArchive ar(mem, CArchive::load);
    sent.Serialize(ar);
    EXPECT_EQ(sent.m_DesignLoads, (std::vector<std::vector<double>>{design[0], design[2]}));
    EXPECT_EQ(sent.m_CheckLoads, (std::vector<std::vector<double>>{check[1]}));
}

// A blank load row between rows is no line of either book; the rows and cases after it keep the
// numbers they have in the table.
TEST_F(TrccalcTest, BooksLeaveABlankLoadRowOutAndKeepTheNumbersOfTheRowsAfterIt)
{
    const std::vector<double> blank = {-1, 0, 0, 0, 0, 0, 0};
    const std::vector<std::vector<double>> loads = {{0, 1200, 300, 0, 0, 0, 0}, blank, {3, 1500, 420, 0, 0, 0, 0}};
    CTrccalc design;
    design.m_nForceType = rcc::Eccentric;
    design.m_DesignLoads = loads;
    FillReply(design, 0, 5, 3);
    const std::string designBook = Book(design);
    EXPECT_NE(designBook.find("\r\n  1  基本组合    1200.0     300.0  大偏心受压\r\n"
                              "  3  偶然组合    1500.0     420.0  大偏心受压\r\n"),
        std::string::npos) << designBook;
    EXPECT_NE(designBook.find("\r\n(1)基本组合\r\n"), std::string::npos) << designBook;
    EXPECT_NE(designBook.find("\r\n(3)偶然组合\r\n"), std::string::npos) << designBook;
    EXPECT_EQ(designBook.find("(2)"), std::string::npos) << designBook;
    // The accidental row's results are those of the second case of the reply (element 12).
    EXPECT_NE(designBook.find(FormatC("(3)偶然组合\r\nAs1    = %8.2f cm^2\r\n", 1201 * 10000.0)), std::string::npos)
        << designBook;

    CTrccalc check;
    check.m_nForceType = rcc::Eccentric;
    check.m_CheckLoads = loads;
    FillReply(check, 1, 5, 3);
    const std::string checkBook = Book(check);
    EXPECT_NE(checkBook.find("\r\n[1]基本组合, N = 1200.0 kN, M = 300.0 kNm\r\n"), std::string::npos) << checkBook;
    EXPECT_NE(checkBook.find("\r\n[3]偶然组合, N = 1500.0 kN, M = 420.0 kNm\r\n"), std::string::npos) << checkBook;
    EXPECT_EQ(checkBook.find("[2],"), std::string::npos) << checkBook;
    EXPECT_EQ(checkBook.find("[2]偶然组合"), std::string::npos) << checkBook;
}

TEST_F(TrccalcTest, BarProposalsAndTheirGuards)
{
    double provided = -1;
    EXPECT_EQ(rcc::FormatBarProposal(12.30, 25, 6000, true, &provided), "12.30, 3Φ25=14.73 (0.25%)");
    EXPECT_NEAR(provided, 14.726, 1e-3);
    EXPECT_EQ(rcc::FormatBarProposal(12.30, 25, 6000, false), "12.30, 3Φ25=14.73");
    struct Case {
        double required, diameter, area;
        bool ratio;
    } dashes[] = {{12.3, 0, 6000, true}, {12.3, -25, 6000, false}, {0, 25, 6000, true}, {12.3, 25, 0, true}};
    for (const Case& c : dashes) {
        EXPECT_EQ(rcc::FormatBarProposal(c.required, c.diameter, c.area, c.ratio, &provided), "-");
        EXPECT_EQ(provided, 0);
    }
    EXPECT_EQ(rcc::FormatBarProposal(12.3, 25, 0, false), "12.30, 3Φ25=14.73");
}

TEST_F(TrccalcTest, GridStepAndHighlightedPoints)
{
    EXPECT_EQ(rcc::NMGridStep(617), 100);
    EXPECT_EQ(rcc::NMGridStep(417), 50);
    EXPECT_EQ(rcc::NMGridStep(0.4), 0.5);
    EXPECT_EQ(rcc::NMGridStep(-617), 100);
    rcc::TNMCurve c;
    c.n = 10;
    c.p = 10;
    c.q = 10;
    struct Case {
        int k1, k2, max, min;
    } cases[] = {{0, 0, -1, -1}, {-3, -3, 3, 33}, {2, 2, 12, 22}, {20, 20, -1, -1}, {-19, 19, 19, 39}};
    for (const Case& k : cases) {
        c.k1 = k.k1;
        c.k2 = k.k2;
        EXPECT_EQ(rcc::NMPointIndex(c, true), k.max) << k.k1;
        EXPECT_EQ(rcc::NMPointIndex(c, false), k.min) << k.k2;
    }
    // Indexes that the reply's p and q allow but the curve does not hold.
    c.n = 2;
    c.k1 = 5;
    c.k2 = -5;
    EXPECT_EQ(rcc::NMPointIndex(c, true), -1);
    EXPECT_EQ(rcc::NMPointIndex(c, false), -1);
}

TEST_F(TrccalcTest, TheNMTableForTwoPoints)
{
    CTrccalc rc;
    rc.m_nForceType = rcc::Eccentric;
    rc.m_nCheckFlags[rcc::kCheckNMOption] = 1;
    FillReply(rc, 1, 5, 3);
    CCaptureFile file;
    rc.WriteNMTable(&file);
    EXPECT_EQ(file.text,
        "\r\n[N-M曲线]\r\n\r\n"
        "最大轴力 : 2500.0\r\n纯拉轴力 : 500.0\r\n最大弯矩 : 400.0, 对应轴力为1000.0\r\n正弯矩M0 : 250.0\r\n"
        "最小弯矩 : -320.0, 对应轴力为1000.0\r\n负弯矩M0 : -200.0\r\n"
        "  序  │   轴力   │ 最大弯矩 │ 最小弯矩 \r\n"
        "  号  │   (kN)   │  (kNm)   │  (kNm)   \r\n"
        "───┼─────┼─────┼─────\r\n"
        "    0 │   -500.0 │      0.0 │      0.0 \r\n"
        "    1 │    200.0 │    300.0 │   -240.0 \r\n"
        "    2 │   1000.0 │    400.0 │   -320.0 \r\n"
        "    3 │   1800.0 │    200.0 │   -150.0 \r\n"
        "    4 │   2500.0 │      0.0 │      0.0 \r\n");
    // Without the option nothing is written; a short curve says what it lacks.
    rc.m_Results.back().doubles.resize(10);
    CCaptureFile shortFile;
    rc.WriteNMTable(&shortFile);
    EXPECT_NE(shortFile.text.find("计算失败!"), std::string::npos);
    EXPECT_EQ(shortFile.text.find("│"), std::string::npos);
    rc.m_nCheckFlags[rcc::kCheckNMOption] = 0;
    CCaptureFile off;
    rc.WriteNMTable(&off);
    EXPECT_TRUE(off.text.empty());
}

TEST_F(TrccalcTest, GoldenDesignAndCheckBooks)
{
    CTrccalc design;
    design.m_nForceType = rcc::Eccentric;
    design.m_DesignLoads = {{0, 1200, 300, 0, 0, 0, 0}, {1, 900, 200, 0, 0, 0, 0}, {2, 800, 150, 0, 0, 0, 0},
        {3, 1500, 420, 0, 0, 0, 0}};
    FillReply(design, 0, 5, 3);
    ExpectGolden(Book(design), "rcc_design_book.txt");

    CTrccalc check;
    check.m_nForceType = rcc::Eccentric;
    check.m_nCheckFlags[rcc::kCheckNMOption] = 1;
    check.m_CheckLoads = design.m_DesignLoads;
    FillReply(check, 1, 5, 3);
    const std::string book = Book(check);
    ExpectGolden(book, "rcc_check_book.txt");
    EXPECT_NE(book.find("2) 弯矩承载能力 Mu = 29.0 kNm\r\n"), std::string::npos);
    EXPECT_NE(book.find("2) 钢筋应力 σss = 1.4 MPa\r\n"), std::string::npos);
    EXPECT_NE(book.find("[N-M曲线]"), std::string::npos);
}

TEST_F(TrccalcTest, SectionBlockOverShapeAndKind)
{
    std::string all;
    for (int shape : {1, 2, 4, 5, 6})
        for (int kind : {0, 1, 2, 3, -3}) {
            CTrccalc rc;
            rc.m_dSection = {5, 6, 60, 100, 120, 20, 90, 25, 800, 900};
            FillReply(rc, 0, shape, kind);
            rc.m_Status.strings[1] = "形状" + std::to_string(shape);
            const std::string book = Book(rc, 0);
            const size_t from = book.find("[2]截面"), to = book.find("[3]荷载");
            ASSERT_NE(from, std::string::npos);
            all += "== shape " + std::to_string(shape) + " kind " + std::to_string(kind) + "\r\n" + book.substr(from, to - from);
        }
    ExpectGolden(all, "rcc_section_blocks.txt");
}

TEST_F(TrccalcTest, FailedAndShortRepliesPrintTheirFailure)
{
    struct Case {
        const char* what;
        int mode;
        std::function<void(CTrccalc&)> damage;
        const char* expected;
        const char* absent;
    };
    const std::vector<Case> cases = {
        {"design not calculated", 0, [](CTrccalc& rc) { rc.m_Status = CResult(); rc.m_Results.clear(); },
            "[钢筋混凝土配筋计算结果]\r\n\r\n计算失败!\r\n", "[1]配筋"},
        {"check with status 0", 1, [](CTrccalc& rc) { rc.m_Status.ints[0] = 0; }, "\r\n计算失败!\r\n", "满足要求"},
        {"short result list", 1, [](CTrccalc& rc) { rc.m_Results.resize(3); }, "计算结果不完整：缺少结果12", "1) 轴力"},
        {"short status", 0, [](CTrccalc& rc) { rc.m_Status.doubles.resize(5); }, "计算结果不完整：缺少状态实数6", "As min"},
        {"design code 1", 0, [](CTrccalc& rc) { rc.m_ProjectInfo.m_nCodeIndex = 1; },
            "[钢筋混凝土计算信息]\r\n\r\n当前设计规范不提供钢筋混凝土计算结果。\r\n", "[1]材料"},
    };
    for (const Case& c : cases) {
        CTrccalc rc;
        rc.m_nForceType = rcc::Eccentric;
        rc.m_CheckLoads = {{0, 100, 10, 0, 0, 0, 0}, {3, 100, 10, 0, 0, 0, 0}};
        FillReply(rc, c.mode, 5, 3);
        c.damage(rc);
        const std::string book = Book(rc);
        EXPECT_NE(book.find(c.expected), std::string::npos) << c.what << "\n" << book;
        EXPECT_EQ(book.find(c.absent), std::string::npos) << c.what << "\n" << book;
        // CheckResults names what a calculated reply lacks (a failed one has nothing to miss).
        const bool shortBag = std::string(c.what).rfind("short", 0) == 0;
        EXPECT_EQ(rc.CheckResults().empty(), !shortBag) << c.what;
    }
    // A zero demand gives the verdict without a ratio.
    CTrccalc axial;
    axial.m_nForceType = rcc::AxialCompression;
    FillReply(axial, 1, 5, 0);
    axial.m_Status.doubles[19] = 0;
    const std::string book = Book(axial);
    EXPECT_NE(book.find("γ0Nd = 0.0 kN, 满足要求！\r\n"), std::string::npos) << book;
    EXPECT_EQ(book.find("c/d"), std::string::npos);
    // Pure bending with fewer than four design rows prints the rows it has.
    CTrccalc bending;
    bending.m_nForceType = rcc::PureBending;
    bending.m_DesignLoads = {{0, 0, 120, 0, -80, 0, 0}};
    FillReply(bending, 0, 5, 2);
    const std::string bendingBook = Book(bending);
    EXPECT_NE(bendingBook.find("基本组合      120.0"), std::string::npos) << bendingBook;
    EXPECT_EQ(bendingBook.find("短期组合  "), std::string::npos);
    EXPECT_NE(bendingBook.find("(6)偶然组合 min\r\n"), std::string::npos);
}

TEST_F(TrccalcTest, TheDrawingScalesTheCurveRefusesDegenerateCurvesAndCapsItsGrid)
{
    CPictalRecorder* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    CTrccalc rc;
    EXPECT_NE(rc.DrawNMCurve(&pictal), "");  // the option is off: no request, no drawing
    EXPECT_TRUE(recorder->Calls().empty());

    rc.m_nForceType = rcc::Eccentric;
    rc.m_nCheckFlags[rcc::kCheckNMOption] = 1;
    FillReply(rc, 1, 5, 3);
    ASSERT_EQ(rc.DrawNMResult(&pictal), "");
    // t = 3000, w = 720: every N drawn at N * 0.24, the curve closed in magenta.
    const std::vector<TPictalCall> curve = recorder->CallsOf(DISPID_PICTAL_XPOLYLINE);
    ASSERT_EQ(curve.size(), 1u);
    ASSERT_EQ(curve[0].points.size(), 16u);
    EXPECT_DOUBLE_EQ(curve[0].points[3], 200 * 0.24);
    EXPECT_DOUBLE_EQ(curve[0].points[2], 300);
    // Each axis its own step: 100 kNm (50 would leave no room for "-320" at the ticks' height) and
    // 500 kN; N lines from -2 to 6, M lines from -4 to 5.
    size_t grid = 0;
    for (const TPictalCall& c : recorder->CallsOf(DISPID_PICTAL_XLINE))
        grid += c.args.size() > 6 && c.args[6].ToInt() == 2 && c.args[4].ToInt() == 0;
    EXPECT_EQ(grid, (6u + 2 + 1) + (5 + 4 + 1));
    // Labels are sized to the moment range so that they read: w / 30 and half as high again.
    bool axisLabel = false;
    for (const TPictalCall& c : recorder->CallsOf(DISPID_PICTAL_XTEXT))
        if (c.args.size() > 3 && c.args[2].ToString() == "M(kNm)") {
            axisLabel = true;
            EXPECT_EQ(c.args[3].ToInt(), 36);
        }
    EXPECT_TRUE(axisLabel);

    // A tiny moment range against the axial range: the grid stays small.
    recorder->ClearCalls();
    CResult& nm = rc.m_Results.back();
    for (size_t i = 0; i < 16; i += 2)
        nm.doubles[i] *= 1e-6;
    nm.doubles[18] *= 1e-6;
    nm.doubles[20] *= 1e-6;
    ASSERT_EQ(rc.DrawNMResult(&pictal), "");
    EXPECT_LT(recorder->CallsOf(DISPID_PICTAL_XLINE).size(), 260u);

    // No axial range: a message, nothing drawn; a highlight index outside the curve is not drawn.
    recorder->ClearCalls();
    nm.doubles[16] = -500;
    EXPECT_NE(rc.DrawNMResult(&pictal), "");
    EXPECT_TRUE(recorder->Calls().empty());
}

TEST_F(TrccalcTest, TheCurvesValuesReadAndStandApartWhateverItsRanges)
{
    // The reply's curve with its moments and axial forces scaled: the ticks of each axis keep their
    // values apart and as high as the drawing allows (the grey grid values, 11 pixels or so).
    struct TCase {
        const char* what;
        double moments, forces;
    };
    const TCase cases[] = {
        {"the reply's curve", 1, 1},
        {"a tall column: 20000 kN against 540 kNm", 0.75, 8},
        {"a wide range of moments", 12, 0.7},
        {"a slender section: 36 kNm", 0.05, 1},
        {"a large pier: 50000 kN, 20000 kNm", 28, 20},
    };
    for (const TCase& k : cases) {
        CPictalRecorder* recorder = new CPictalRecorder;
        CPictal pictal(recorder);
        recorder->Release();
        CTrccalc rc;
        rc.m_nForceType = rcc::Eccentric;
        rc.m_nCheckFlags[rcc::kCheckNMOption] = 1;
        FillReply(rc, 1, 5, 3);
        CResult& nm = rc.m_Results.back();
        for (size_t i = 0; i < 16; ++i)
            nm.doubles[i] *= i % 2 == 0 ? k.moments : k.forces;
        for (size_t i = 16; i < 22; ++i)
            nm.doubles[i] *= i < 18 ? k.forces : k.moments;
        ASSERT_EQ(rc.DrawNMResult(&pictal), "") << k.what;
        const std::vector<TPictalCall> texts = recorder->CallsOf(DISPID_PICTAL_XTEXT);
        EXPECT_EQ(FindTextClashes(texts), std::vector<std::string>()) << k.what;
        EXPECT_GE(drawingfit::LeastTextPixels(recorder->Calls(), 0x808080), 10.5) << k.what;
        // The axial values stand in a readable column: a dozen or so, not one every 100 kN.
        size_t values = 0;
        for (const TPictalCall& c : texts)
            values += c.args[6].ToInt() == 0x808080 && c.args[5].ToInt() == 10 && c.args[0].ToDouble() == 0;
        EXPECT_GE(values, 3u) << k.what;
        EXPECT_LE(values, 16u) << k.what;
    }
}

}  // namespace

namespace {

// Replies cut short or with changed bytes (no fuzz target exists yet): reading them, the book,
// the N-M table and the drawing neither crash nor print half a result part.
TEST_F(TrccalcTest, DamagedRepliesNeverCrashTheReaders)
{
    CTrccalc full;
    full.m_nForceType = rcc::Eccentric;
    full.m_nCheckFlags[rcc::kCheckNMOption] = 1;
    full.m_CheckLoads = {{0, 100, 10, 0, 0, 0, 0}, {1, 90, 9, 0, 0, 0, 0}, {2, 80, 8, 0, 0, 0, 0}};
    FillReply(full, 1, 5, 3);
    CMemFile out;
    {
        CArchive ar(out, CArchive::store);
        full.SerializeResults(ar);
    }
    const std::vector<uint8_t> reply = out.Data();
    CPictalRecorder* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();
    auto exercise = [&](const std::vector<uint8_t>& bytes) {
        CTrccalc rc;
        rc.m_nForceType = full.m_nForceType;
        rc.m_nCheckFlags = full.m_nCheckFlags;
        rc.m_CheckLoads = full.m_CheckLoads;
        rc.m_ProjectInfo.m_nRequestMode = 1;
        try {
            CMemFile mem(bytes);
            CArchive ar(mem, CArchive::load);
            rc.SerializeResults(ar);
        } catch (const std::exception&) {
        }
        const std::string book = Book(rc);
        const std::string missing = rc.CheckResults();
        if (!missing.empty())
            EXPECT_EQ(book.find("1) 轴力承载能力"), std::string::npos) << missing;
        CCaptureFile table;
        rc.WriteNMTable(&table);
        recorder->ClearCalls();
        rc.DrawNMResult(&pictal);
    };
    for (size_t cut = 0; cut < reply.size(); cut += 7)
        exercise(std::vector<uint8_t>(reply.begin(), reply.begin() + static_cast<long>(cut)));
    for (size_t at = 0; at < reply.size(); at += 3) {
        std::vector<uint8_t> bytes = reply;
        bytes[at] ^= 0x5A;
        exercise(bytes);
    }
    // Counts and indexes of the curve that point anywhere.
    for (int32_t n : {0, -1, 3, 0x40000000, 0x7FFFFFFF})
        for (int32_t k : {0, -7, 7, 0x7FFFFFFF, static_cast<int32_t>(0x80000000)}) {
            CTrccalc rc = CTrccalc();
            rc.m_nForceType = full.m_nForceType;
            rc.m_nCheckFlags = full.m_nCheckFlags;
            rc.m_CheckLoads = full.m_CheckLoads;
            FillReply(rc, 1, 5, 3);
            rc.m_Results.back().ints = {6, n, k, k, k, k};
            CCaptureFile table;
            rc.WriteNMTable(&table);
            rc.DrawNMResult(&pictal);
            Book(rc);
        }
}

}  // namespace
