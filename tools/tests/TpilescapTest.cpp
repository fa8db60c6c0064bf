// The pile-cap calculator's data object, its ".cap" file and its request.
#include <gtest/gtest.h>

#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "testsupport/TestSupport.h"
#include "platform/Prompt.h"
#include "output/UnicodeTextFile.h"
#include "tools/Tpilescap.h"
#include "tools/tests/PileLengthTestSupport.h"

namespace {

std::vector<uint8_t> Stream(CTpilescap& cap)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        cap.Serialize(ar);
    }
    return mem.Data();
}

// The fifth record of a ".cap" stream: the bytes after the first four records.
std::vector<uint8_t> LastRecord(CTpilescap& cap)
{
    CMemFile head;
    {
        CArchive ar(head, CArchive::store);
        ar << cap.m_ProjectInfo << cap.m_Cap << cap.m_PileGroup << cap.m_Soil;
    }
    const std::vector<uint8_t> all = Stream(cap);
    return std::vector<uint8_t>(all.begin() + static_cast<long>(head.Data().size()), all.end());
}

class TpilescapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetCodeContent(0)->FillOptionLists(0);
        g_nCurrentCode = 0;
    }
};

TEST_F(TpilescapTest, DefaultsSaveAndLoadBack)
{
    g_nCurrentCode = 1;  // the calculator sets its own code without touching the current one
    CTpilescap cap;
    EXPECT_EQ(g_nCurrentCode, 1);
    g_nCurrentCode = 0;
    EXPECT_EQ(cap.m_ProjectInfo.m_nCodeIndex, 0);
    EXPECT_EQ(cap.m_ProjectInfo.m_Standards, (std::vector<int32_t>{2, 3}));
    EXPECT_TRUE(cap.m_Status.ints.empty());
    EXPECT_TRUE(cap.m_Status.doubles.empty());
    double Nz, Mx, Qx, My, Qy;
    cap.GetLoads(Nz, Mx, Qx, My, Qy);
    EXPECT_EQ(std::vector<double>({Nz, Mx, Qx, My, Qy}), std::vector<double>({51408, 6000, 0, 3000, 0}));
    EXPECT_EQ(cap.m_Cap.GetKind(), TFoundationBlock::RectangularCap);
    EXPECT_DOUBLE_EQ(cap.m_Cap.m_dSize[0], 3);
    EXPECT_DOUBLE_EQ(cap.m_Cap.m_dSize[1], 8);
    EXPECT_DOUBLE_EQ(cap.m_Cap.m_dSize[2], 9);
    EXPECT_EQ(cap.m_PileGroup.GetCount(), 4);
    EXPECT_DOUBLE_EQ(cap.m_PileGroup.m_dSize, 1.8);

    // The fifth record: 13 doubles, 1 int, no strings.
    const std::vector<uint8_t> last = LastRecord(cap);
    ASSERT_EQ(last.size(), 12u + 13 * 8 + 4);
    EXPECT_EQ(testsupport::Hex(std::vector<uint8_t>(last.begin(), last.begin() + 12)),
        "0D 00 00 00 01 00 00 00 00 00 00 00");

    // The golden file holds fixed times.
    CTpilescap fixed;
    fixed.m_ProjectInfo.m_tCreated = fixed.m_ProjectInfo.m_tModified = CTime(2026, 1, 1, 0, 0, 0);
    plntest::ExpectGolden(Stream(fixed), "default.cap");

    testsupport::TempDir dir;
    ASSERT_TRUE(cap.SaveToFile(dir.File("a.cap")));
    CTpilescap back;
    back.SetLoads(1, 2, 3, 4, 5);
    ASSERT_TRUE(back.LoadFromFile(dir.File("a.cap")));
    EXPECT_EQ(Stream(back), Stream(cap));
}

TEST_F(TpilescapTest, ColumnLayoutOrderAndOlderLastRecords)
{
    CTpilescap cap;
    cap.SetColumnLayout(2, 1, 1.5, 1.2, 4, 0, 0.5, 0);
    cap.SetGeologyFlag(1);
    double v[8];
    cap.GetColumnLayout(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    EXPECT_EQ(std::vector<double>(v, v + 8), (std::vector<double>{2, 1, 1.5, 1.2, 4, 0, 0.5, 0}));
    // Stored at doubles 5-12 in the same order.
    CMemFile mem(LastRecord(cap));
    CArchive ar(mem, CArchive::load);
    TValueRecord rec;
    ar >> rec;
    ASSERT_TRUE(rec.HasCounts(13, 1, 0));
    EXPECT_EQ(std::vector<double>(rec.doubles.begin() + 5, rec.doubles.end()),
        (std::vector<double>{2, 1, 1.5, 1.2, 4, 0, 0.5, 0}));
    EXPECT_EQ(rec.ints[0], 1);

    // A last record of 12 doubles and 1 int: the flag is read, loads and layout keep their values.
    CMemFile other;
    {
        CArchive out(other, CArchive::store);
        out << cap.m_ProjectInfo << cap.m_Cap << cap.m_PileGroup << cap.m_Soil;
        TValueRecord old;
        old.doubles.assign(12, 9.0);
        old.ints = {1};
        out << old;
    }
    other.SeekToBegin();
    CArchive in(other, CArchive::load);
    CTpilescap fresh;
    fresh.Serialize(in);
    int flag = 0;
    fresh.GetGeologyFlag(flag);
    EXPECT_EQ(flag, 1);
    double Nz, Mx, Qx, My, Qy;
    fresh.GetLoads(Nz, Mx, Qx, My, Qy);
    EXPECT_EQ(Nz, 51408);
    fresh.GetColumnLayout(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[2], 3);
}

// A last record that holds neither the flag nor the values is damage: the file is refused.
TEST_F(TpilescapTest, ALastRecordOfNeitherCountRefusesTheFile)
{
    TValueRecord empty, wrong;
    wrong.doubles.assign(12, 9.0);
    wrong.ints = {1, 2};
    for (const TValueRecord& rec : {empty, wrong}) {
        const CTpilescap cap;
        CMemFile mem;
        {
            CArchive out(mem, CArchive::store);
            out << cap.m_ProjectInfo << cap.m_Cap << cap.m_PileGroup << cap.m_Soil << rec;
        }
        mem.SeekToBegin();
        CArchive in(mem, CArchive::load);
        CTpilescap fresh;
        EXPECT_THROW(fresh.Serialize(in), CArchiveException) << rec.doubles.size() << " doubles";
    }
}

TEST_F(TpilescapTest, RequestModeAndCopy)
{
    for (int flag : {1, 0}) {
        CTpilescap cap;
        cap.RunCalculation(flag);  // no service: nothing comes back, the request was packed
        ASSERT_GT(cap.GetInputLength(), 0);
        CMemFile mem(cap.GetInput());
        CArchive ar(mem, CArchive::load);
        TProjectInfo info;
        ar >> info;
        EXPECT_EQ(info.m_nRequestMode, flag == 0 ? 1 : 0) << flag;
        EXPECT_TRUE(cap.m_Status.ints.empty());
    }
    CTpilescap a;
    a.SetLoads(1, 2, 3, 4, 5);
    a.SetColumnLayout(2, 3, 4, 5, 6, 7, 8, 9);
    a.SetGeologyFlag(1);
    a.m_Cap.m_dSize[0] = 2.5;
    CTpilescap b;
    b = a;
    EXPECT_EQ(Stream(b), Stream(a));
}

}  // namespace

namespace {

// A result bag for four piles in the documented layout, with values easy to find in the book.
CResult Bag()
{
    CResult r;
    r.ints = {1, 0, 2, 1, 1, 1, 1, 4};
    const int n = 4;
    r.doubles.assign(n + 48, 0.0);
    for (int i = 0; i < n; ++i)
        r.doubles[i] = 1000.0 + i;
    r.doubles[n + 0] = 0.00123;  // 12.3 cm2 required along
    r.doubles[n + 1] = 0.002;    // 20.0 cm2 minimum along
    r.doubles[n + 2] = 0.003;
    r.doubles[n + 3] = 0.001;
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 7; ++k)
            r.doubles[n + 4 + 7 * c + k] = 100.0 * (c + 1) + k;
    r.doubles[n + 4 + 7 * 1 + 2] = 0.0;  // case 1 without a strut force
    for (int k = 0; k < 8; ++k)
        r.doubles[n + 32 + k] = 500.0 + k;
    for (int k = 0; k < 4; ++k) {
        r.doubles[n + 40 + 2 * k] = 300.0;
        r.doubles[n + 41 + 2 * k] = k == 0 ? 300.0 : 200.0;
    }
    return r;
}

std::string BookOf(CTpilescap& cap)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("cap.txt");
    {
        CUnicodeTextFile file;
        EXPECT_TRUE(file.Open(path));
        cap.WriteTextReport(&file, 1, 1, 1);
        file.Close();
    }
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(path);
    // UTF-16LE without surrogates (the book's characters) to UTF-8.
    std::string out;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const unsigned c = bytes[i] | (bytes[i + 1] << 8);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CPrompts : public IMessagePrompt {
public:
    CPrompts() { m_previous = SetMessagePrompt(this); }
    ~CPrompts() override { SetMessagePrompt(m_previous); }
    int Show(const std::string& text, const std::string&, unsigned) override
    {
        texts.push_back(text);
        return IDNO;
    }
    std::vector<std::string> texts;

private:
    IMessagePrompt* m_previous;
};

TEST_F(TpilescapTest, BookOfAResultBag)
{
    CTpilescap cap;
    cap.m_ProjectInfo.m_nClass2 = 1;  // importance factor 1.0
    cap.m_Status = Bag();
    EXPECT_EQ(cap.CheckResults(), "");
    const std::string text = BookOf(cap);
    // Geology flag 0: no horizontal forces, pile concrete, pile type, distances or soil.
    EXPECT_TRUE(Contains(text, "承台底面中心处竖向力 Nz：51408.0 kN\r\n"));
    EXPECT_FALSE(Contains(text, "Qx："));
    EXPECT_FALSE(Contains(text, "桩基类型"));
    EXPECT_FALSE(Contains(text, "地质概况"));
    EXPECT_TRUE(Contains(text, "桩基直径：1.800 m\r\n"));
    EXPECT_TRUE(Contains(text, "[承台计算结果]"));
    // The bending design value is a moment: its head says kNm within the 10-byte cell.
    EXPECT_TRUE(Contains(text, "\r\n号│ 方向 │位置│方式│γ0Md(kNm)│")) << text;
    EXPECT_TRUE(Contains(text, "   1│"));
    EXPECT_TRUE(Contains(text, "1000.000\r\n"));
    // Case 2 (along, right) has no strut force: a centred dash in the 10-byte cell. The area wider
    // than its 8-byte cell is printed whole.
    EXPECT_TRUE(Contains(text, " 2│顺桥向│右侧│梁式│    200.00│2010000.0│杆式│    ─    │    203.00│")) << text;
    // Bars of 25 mm from the minimum area: 5 bars, 24.5 cm2.
    EXPECT_TRUE(Contains(text, "承台顺桥向配筋面积: 12.3 cm²(最小率配筋面积：20.0 cm²), 建议配筋：5Φ25 = 24.5 cm²") ||
                Contains(text, "承台顺桥向配筋面积: 12.3 cm² (最小率配筋面积：20.0 cm²), 建议配筋：5Φ25 = 24.5 cm²"))
        << text;
    // A shear design value equal to its capacity is enough.
    EXPECT_TRUE(Contains(text, "  1 │顺桥向│左侧 1│    300.00│      300.00│ 满足 \r\n")) << text;
    EXPECT_TRUE(Contains(text, "  2 │顺桥向│右侧 1│    300.00│      200.00│不满足\r\n"));
    EXPECT_TRUE(Contains(text, "  1 │  中心向下  │      500.00│        501.00│ 满足 \r\n"));

    // A failed calculation: heading, input and the failure line only.
    cap.m_Status.ints[0] = 0;
    const std::string failed = BookOf(cap);
    EXPECT_TRUE(Contains(failed, "[承台计算结果]\r\n\r\n计算失败!\r\n"));
    EXPECT_FALSE(Contains(failed, "[配筋计算]"));
}

TEST_F(TpilescapTest, AShortBagGivesAMessageAndNoBook)
{
    CTpilescap cap;
    cap.m_Status = Bag();
    cap.m_Status.doubles.resize(40);
    EXPECT_FALSE(cap.CheckResults().empty());
    testsupport::TempDir dir;
    CPrompts prompts;
    EXPECT_EQ(cap.WriteResults(dir.File("cap_结果_承台计算")), 0);
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_TRUE(Contains(prompts.texts[0], "计算结果不完整"));
    EXPECT_TRUE(testsupport::ReadFileBytes(dir.File("cap_结果_承台计算.txt")).empty());
    // In an open book the tables stop with a line that says why.
    const std::string text = BookOf(cap);
    EXPECT_TRUE(Contains(text, "计算结果不完整"));
    cap.m_Status.ints.resize(5);
    EXPECT_FALSE(cap.CheckResults().empty());
}

TEST_F(TpilescapTest, PileForcesOfAnotherLayoutAreNotPrinted)
{
    CTpilescap cap;
    cap.m_Status = Bag();
    cap.m_PileGroup.SetLayout(TPileGroup::Regular, 3, 2, 5, 6);  // six piles, four forces
    ASSERT_EQ(cap.m_PileGroup.GetCount(), 6);
    EXPECT_TRUE(Contains(cap.CheckResults(), "桩数")) << cap.CheckResults();
    testsupport::TempDir dir;
    CPrompts prompts;
    EXPECT_EQ(cap.WriteResults(dir.File("cap_结果_承台计算")), 0);
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_TRUE(testsupport::ReadFileBytes(dir.File("cap_结果_承台计算.txt")).empty());
    EXPECT_FALSE(Contains(BookOf(cap), "[承台底面单桩竖向力设计值]"));
}

TEST_F(TpilescapTest, ImportanceFactorOfTheCodes)
{
    // Safety class 0: 1.1 under the 2004 series and under the 2013 series, which follows it; the
    // Algerian code keeps 1.0.
    const std::pair<int, const char*> cases[] = {{0, "    220.00"}, {2, "    220.00"}, {1, "    200.00"}};
    for (const auto& [code, cell] : cases) {
        CTpilescap cap;
        cap.m_ProjectInfo.m_nCodeIndex = code;
        cap.m_ProjectInfo.m_nClass2 = 0;
        cap.m_Status = Bag();
        const std::string text = BookOf(cap);
        EXPECT_TRUE(Contains(text, std::string(" 2│顺桥向│右侧│梁式│") + cell + "│")) << code << text;
    }
}

TEST_F(TpilescapTest, OutputForm2WritesTheTextBookWithoutWordQuestions)
{
    CTpilescap cap;
    cap.m_ProjectInfo.m_nOutputForm = 2;
    cap.m_Status = Bag();
    testsupport::TempDir dir;
    CPrompts prompts;
    EXPECT_EQ(cap.WriteResults(dir.File("cap_结果_承台计算")), 1);
    EXPECT_TRUE(prompts.texts.empty());
    EXPECT_FALSE(testsupport::ReadFileBytes(dir.File("cap_结果_承台计算.txt")).empty());
}

}  // namespace

namespace {

// Damage that no save writes, refused with a message and the calculator left as it was: a number
// that is not finite. A grade that such a file brings along does not join the grade file; the same
// file without the damage loads and adds it, and so does that file with bytes after its last
// record, which loads with the older-file warning like every data file.
TEST_F(TpilescapTest, DamageNoSaveWritesIsRefusedAndChangesNoGradeFile)
{
    testsupport::TempDir dir;
    CGeneralCodeContent* code = GetCodeContent(0);
    code->SetGradeFolder(dir.Path());
    const size_t grades = code->GetValueList(3).size();
    code->AddConcreteGrade(777);
    CTpilescap cap;
    cap.m_dMx = 1234;
    cap.m_Cap.m_Material.m_nConcrete = static_cast<int>(grades);
    const std::vector<uint8_t> good = Stream(cap);
    code->RemoveConcreteGrade(static_cast<int>(grades));
    code->SaveConcreteGrades();
    const std::vector<uint8_t> gradeFile = testsupport::ReadFileBytes(code->GetGradeFilePath());

    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    std::vector<uint8_t> notFinite = good;
    // The last record's doubles: Mx (the second) becomes NaN.
    const size_t mx = good.size() - LastRecord(cap).size() + 12 + 8;
    const uint8_t nan[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x7F};
    std::copy(nan, nan + 8, notFinite.begin() + static_cast<long>(mx));
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {{"nan", notFinite, "不是有限数的数值"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::WriteFileBytes(dir.File("cap.cap"), c.bytes);
        CTpilescap back;
        const std::vector<uint8_t> before = Stream(back);
        CPrompts prompts;
        EXPECT_FALSE(back.LoadFromFile(dir.File("cap.cap")));
        ASSERT_EQ(prompts.texts.size(), 1u);
        EXPECT_NE(prompts.texts[0].find(c.message), std::string::npos) << prompts.texts[0];
        EXPECT_EQ(Stream(back), before);
        EXPECT_EQ(code->GetValueList(3).size(), grades);
        EXPECT_EQ(testsupport::ReadFileBytes(code->GetGradeFilePath()), gradeFile);
    }

    testsupport::WriteFileBytes(dir.File("cap.cap"), good);
    CTpilescap back;
    ASSERT_TRUE(back.LoadFromFile(dir.File("cap.cap")));
    EXPECT_DOUBLE_EQ(back.m_dMx, 1234);
    ASSERT_EQ(code->GetValueList(3).size(), grades + 1);
    EXPECT_EQ(code->GetValueList(3)[grades], 777);
    EXPECT_EQ(back.m_Cap.m_Material.m_nConcrete, static_cast<int>(grades));
    EXPECT_NE(testsupport::ReadFileBytes(code->GetGradeFilePath()), gradeFile);

    testsupport::WriteFileBytes(dir.File("cap.cap"), longer);
    CTpilescap kept;
    {
        CPrompts prompts;
        ASSERT_TRUE(kept.LoadFromFile(dir.File("cap.cap")));
        ASSERT_EQ(prompts.texts.size(), 1u);
        EXPECT_NE(prompts.texts[0].find("老版本的数据文件"), std::string::npos) << prompts.texts[0];
    }
    EXPECT_DOUBLE_EQ(kept.m_dMx, 1234);
    EXPECT_EQ(Stream(kept), good);
    EXPECT_EQ(code->GetValueList(3).size(), grades + 1);
    code->RemoveConcreteGrade(static_cast<int>(grades));
    code->SaveConcreteGrades();
    code->SetGradeFolder("");
}

}  // namespace
