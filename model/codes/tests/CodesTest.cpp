// Design codes: lists, grade tables, material and traffic-load rules, grade files.
#include <atomic>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "model/codes/CodeContent.h"
#include "platform/Codepage.h"
#include "output/VxDebug.h"
#include "testsupport/TestSupport.h"

using testsupport::Hex;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// Fresh code objects whose grade files live in a temporary folder.
struct CodeFixture : ::testing::Test {
    // Each test gets its own temporary folder, so grade files saved by one test cannot be read by
    // another.
    TempDir dir;
    // These are fresh objects, not the program-wide g_CodeJTG2004 and g_CodeAlgeria that the
    // selector test compares against.
    JTG2004::CCodeContentInJTG2004 jtg;
    ALGERIA::CCodeContentInALGERIA alg;

    // The folder is set before FillOptionLists because filling also reads the user grades of list
    // 3 from the grade file in that folder. The damaged-file test relies on this when it writes
    // the file and then only calls FillOptionLists.
    void SetUp() override
    {
        jtg.SetGradeFolder(dir.Path());
        alg.SetGradeFolder(dir.Path());
        // Filling with language 0 gives the Chinese texts. An object that was never filled throws
        // on every list access, as the bounds test shows with its empty object.
        jtg.FillOptionLists(0);
        alg.FillOptionLists(0);
    }
};

// Encodes the value little-endian, low byte first, the way the grade file stores its count and its
// grade values. Int32(325) gives 45 01 00 00, and Int32(-5) gives FB FF FF FF.
std::vector<uint8_t> Int32(int32_t v)
{
    // Casting to unsigned first keeps the right shifts well defined for negative inputs such as
    // the -5 count case.
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
        static_cast<uint8_t>(u >> 24)};
}

// Joins byte pieces in the given order, so a grade-file image can be written as count, text,
// value, text, value.
std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// An archived narrow ASCII string: one length byte, then the bytes.
std::vector<uint8_t> Str(const std::string& s)
{
    // Only the low byte of the size is kept, so test strings must stay under 256 bytes.
    // Str("C32.5") gives 05 followed by the five characters.
    std::vector<uint8_t> out {static_cast<uint8_t>(s.size())};
    out.insert(out.end(), s.begin(), s.end());
    return out;
}

// List 3 holds the concrete grades. A text without its value would make an index name one grade
// and price another, so every add, remove, load and damaged-file test checks that both sides have
// the same length.
void ExpectAligned(const CGeneralCodeContent& code)
{
    EXPECT_EQ(code.GetOptionList(3).size(), code.GetValueList(3).size());
}

}  // namespace

// Indexes 0, 1 and 2 select the three program objects, and any other index gives null.
// GetRuleCodeIndex folds the 2013 series (2) onto the 2004 rules (0), and unknown indexes give -1.
TEST(CodeSelector, IndexesAndRuleCodes)
{
    EXPECT_EQ(GetCodeContent(0), &g_CodeJTG2004);
    EXPECT_EQ(GetCodeContent(1), &g_CodeAlgeria);
    EXPECT_EQ(GetCodeContent(2), &g_CodeJTG2013);
    EXPECT_EQ(GetCodeContent(3), nullptr);
    EXPECT_EQ(GetCodeContent(-1), nullptr);
    EXPECT_EQ(GetRuleCodeIndex(0), 0);
    EXPECT_EQ(GetRuleCodeIndex(1), 1);
    EXPECT_EQ(GetRuleCodeIndex(2), 0);
    EXPECT_EQ(GetRuleCodeIndex(3), -1);
    // The program's 2004 and 2013 objects share one grade table (one grade file).
    EXPECT_EQ(g_CodeJTG2004.GetGradeStore(), g_CodeJTG2013.GetGradeStore());
    // The Algerian object keeps a separate store and file, so its RN grades never mix with the C
    // grades.
    EXPECT_NE(g_CodeJTG2004.GetGradeStore(), g_CodeAlgeria.GetGradeStore());
    // The 2013 object names the 2004 file, which is how the shared table is saved in one place.
    EXPECT_EQ(g_CodeJTG2013.GetGradeFileName(), "JTG2004.concrete");
    EXPECT_EQ(g_CodeAlgeria.GetGradeFileName(), "Algeria.concrete");
}

// One expected list entry: the list number, its size, an entry index, and the text and value at
// that index. The value need not equal the index: list 3 holds ten times the strength, and list 8
// starts at 7.
struct ListCase {
    int list;
    size_t count;
    int index;
    const char* text;
    int value;
};

TEST_F(CodeFixture, JtgListsHoldTheCodesVocabulary)
{
    // There are 39 lists, numbered 0 to 38. List 20 is empty for this code, and its entry 0 still
    // answers with "" and 0 rather than throwing.
    ASSERT_EQ(jtg.GetListCount(), 39);
    const ListCase cases[] = {
        {0, 1, 0, "中国规范(2004系列)", 0},
        {1, 2, 1, "正常使用极限状态", 1},
        {2, 3, 1, "MS Word文档输出", 1},
        {2, 3, 2, "MS Word文档输出", 2},
        {3, 14, 13, "C80", 800},
        {3, 14, 0, "C15", 150},
        {4, 4, 3, "KL400", 400},
        {5, 15, 0, " 6 mm", 6},
        {5, 15, 14, "50 mm", 50},
        {6, 2, 1, "扩大基础", 1},
        {7, 6, 5, "桩接盖梁", 5},
        {8, 4, 0, "矩形", 7},
        {8, 4, 3, "不规则", 10},
        {9, 3, 1, "摩擦桩(钻/挖孔灌注桩)", 1},
        {10, 2, 1, "矩形", 1},
        {11, 4, 0, "整齐排列", 1},
        {11, 4, 1, "内梅花排列", 2},
        {12, 4, 2, "柱顶设置括头", 2},
        {13, 2, 1, "柱顶无上接结构", 3},
        {14, 2, 0, "圆形", 0},
        {15, 3, 2, "墙式桥台", 2},
        {16, 3, 2, "薄壁空心墩", 2},
        {17, 3, 2, "直倒角", 2},
        {18, 6, 5, "特殊滑动支座", 5},
        {19, 3, 1, "Ｔ形截面", 1},
        {20, 0, 0, "", 0},
        {21, 2, 1, "复核截面", 1},
        {22, 4, 3, "偏压构件", 3},
        {23, 3, 2, "偶然荷载", 2},
        {24, 16, 7, "人群荷载", 8},
        {24, 16, 15, "意外碰撞", 16},
        {25, 12, 11, "汽车荷载冲击力系数", 11},
        {26, 4, 0, "车辆荷载作用下墩台承受的最大制动力", 0},
        {27, 4, 3, "地震荷载产生的横向水平力", 3},
        {28, 31, 0, "上部恒载在计算截面产生的最大效应", 0},
        {28, 31, 30, "汽车冲击力在计算截面产生的最小效应", 30},
        {29, 4, 0, "Ⅰ类 ─ 温暖或寒冷地区的大气环境、与无侵蚀性的水或土接触的环境", 0},
        {30, 3, 2, "三级 ─ 小桥", 2},
        {31, 4, 3, "小桥", 3},
        {32, 3, 2, "四级公路", 2},
        {33, 5, 4, "标准组合", 4},
        {34, 4, 3, "Ⅳ类场地土", 3},
        {35, 6, 1, "7度-低", 1},
        {36, 6, 5, "D类", 5},
        {37, 4, 3, "D类地表:中高层建筑密集地区、起伏较大的丘陵地", 3},
        {38, 10, 3, "碎石土:碎石/圆砾/角砾", 3},
        {38, 10, 9, "黏性土", 9},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "list " << c.list << " index " << c.index);
        // Checking both sizes for every case applies the texts-equal-values rule to every list,
        // not only list 3.
        EXPECT_EQ(jtg.GetOptionList(c.list).size(), c.count);
        EXPECT_EQ(jtg.GetValueList(c.list).size(), c.count);
        EXPECT_EQ(jtg.GetOptionText(c.list, c.index), c.text);
        EXPECT_EQ(jtg.GetOptionValue(c.list, c.index), c.value);
    }
    // Load kinds skip the code 7.
    EXPECT_EQ(jtg.GetValueList(24), (std::vector<int> {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST_F(CodeFixture, AlgerianListsHoldTheCodesVocabulary)
{
    // The Algerian code has 37 lists (0 to 36), so list 37 throws below.
    ASSERT_EQ(alg.GetListCount(), 37);
    // In Algerian list 24 the values are out of order: index 9 carries 10 and index 11 carries 9.
    // List 31 maps index 4 to 9.
    const ListCase cases[] = {
        {0, 1, 0, "中国规范(2004系列)", 0},
        {1, 2, 0, "ELU承载能力极限状态", 0},
        {3, 11, 3, "RN27", 270},
        {3, 11, 10, "RN60", 600},
        {4, 4, 0, "FeE215", 215},
        {5, 14, 0, " 8 HA", 8},
        {5, 14, 13, "40 HA", 40},
        {9, 3, 2, "嵌岩桩及支撑桩", 2},  // the shared list stays
        {20, 2, 1, "偶然组合", 1},
        {24, 20, 11, "人群荷载", 9},
        {24, 20, 9, "汽车土压力", 10},
        {24, 20, 19, "意外碰撞", 19},
        {25, 12, 11, "温度荷载引起的支座反力", 11},
        {26, 4, 1, "汽车B荷载作用下墩台承受的最大制动力", 1},
        {27, 4, 0, "上部结构重力产生的横桥向扭矩", 0},
        {28, 41, 40, "偶然荷载在计算截面产生的效应", 40},
        {29, 3, 2, "第三级", 2},
        {30, 3, 0, "M80荷载系列", 2},
        {31, 5, 4, "无", 9},
        {32, 3, 2, "小于1小时", 2},
        {33, 3, 1, "一般", 1},
        {34, 4, 3, "S4型 - 疏松场地", 3},
        {35, 4, 1, "区域Ⅱa - 中级", 1},
        {36, 4, 0, "1A用途组", 0},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "list " << c.list << " index " << c.index);
        EXPECT_EQ(alg.GetOptionList(c.list).size(), c.count);
        EXPECT_EQ(alg.GetValueList(c.list).size(), c.count);
        EXPECT_EQ(alg.GetOptionText(c.list, c.index), c.text);
        EXPECT_EQ(alg.GetOptionValue(c.list, c.index), c.value);
    }
    // An unknown list number throws std::invalid_argument instead of giving an empty list.
    EXPECT_THROW(alg.GetOptionList(37), std::invalid_argument);
}

TEST_F(CodeFixture, ReportLanguagesOfLists25To28)
{
    // In language 1 the Algerian lists 25 and 27 answer in French, but some entries stay Chinese
    // (list 26 index 1, list 28 index 11). That is why the expected strings mix both languages.
    struct Case {
        int list;
        int index;
        const char* french;
    } cases[] = {
        {25, 0, "Réaction maximale de l'appareil d'appui causée par le poids propre de la superstructure"},
        {25, 11, "Réaction du l'appareil d'appui causé par le charge de température"},
        {26, 1, "汽车B荷载作用下墩台承受的最大制动力"},
        {27, 3, "effort horizontal causé par la charge sismique"},
        {28, 11, "支座变位在计算截面产生的效应"},
        {28, 40, "Charge accidentele"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.french);
        // The third argument picks the report language. The two-argument form answers as language
        // 0.
        EXPECT_EQ(alg.GetOptionText(c.list, c.index, 1), c.french);
    }
    // The French list 28 has the same 41 entries as the Chinese one, so an index means the same
    // load effect in either language.
    EXPECT_EQ(alg.GetOptionList(28, 1).size(), 41u);
    // Language 0 (every caller's) stays Chinese; the 2004 series has Chinese texts only.
    EXPECT_EQ(alg.GetOptionText(25, 0), "上部结构重力引起的最大支座反力");
    EXPECT_EQ(alg.GetOptionText(25, 0, 0), "上部结构重力引起的最大支座反力");
    // The 2004 series ignores language 1 and returns its Chinese text.
    EXPECT_EQ(jtg.GetOptionText(28, 2, 1), "结构自重在计算截面产生的效应");
    // Other lists answer the same in every language.
    EXPECT_EQ(alg.GetOptionText(24, 0, 1), "结构重力");
}

TEST_F(CodeFixture, EntryIndexesOutsideAListGiveDefaultsButListNumbersThrow)
{
    // Here count is 14, the number of fixed grades, so index 14 is one past the end.
    const int count = static_cast<int>(jtg.GetValueList(3).size());
    // Entry indexes outside a list give 0 or "", while list numbers outside the range throw.
    EXPECT_EQ(jtg.GetOptionValue(3, -1), 0);
    EXPECT_EQ(jtg.GetOptionValue(3, count), 0);
    EXPECT_EQ(jtg.GetOptionText(18, 6), "");
    EXPECT_EQ(jtg.GetOptionText(18, -1), "");
    EXPECT_THROW(jtg.GetOptionList(39), std::invalid_argument);
    EXPECT_THROW(jtg.GetValueList(-1), std::invalid_argument);
    EXPECT_THROW(jtg.GetOptionText(40, 0), std::invalid_argument);
    EXPECT_THROW(jtg.GetOptionValue(39, 0), std::invalid_argument);
    // Before any filling there are no lists at all.
    JTG2004::CCodeContentInJTG2004 empty;
    EXPECT_THROW(empty.GetOptionList(0), std::invalid_argument);
}

TEST_F(CodeFixture, RefillingKeepsThePreparedLists)
{
    // The address of list 24 is kept so the test can check that refilling does not rebuild the
    // list.
    const std::vector<std::string>* before = &jtg.GetOptionList(24);
    // Appends C32.5 at index 14, after the 14 fixed grades.
    jtg.AddConcreteGrade(325);  // in memory only, not saved
    // The lists are refilled in both languages on both objects.
    jtg.FillOptionLists(0);
    jtg.FillOptionLists(1);
    alg.FillOptionLists(1);
    EXPECT_EQ(&jtg.GetOptionList(24), before);
    // Refilling keeps the unsaved user grade instead of dropping it.
    EXPECT_EQ(jtg.GetOptionText(3, 14), "C32.5");
    // Filling with language 1 does not turn the default text French. French appears only when a
    // call asks for language 1.
    EXPECT_EQ(alg.GetOptionText(25, 0), "上部结构重力引起的最大支座反力");
}

TEST_F(CodeFixture, NamesTitlesAndConstants)
{
    // This object is never filled. It is only asked for titles and constants, which need no lists.
    JTG2013::CCodeContentInJTG2013 j13;
    // A grade value is ten times the strength: 325 gives "C32.5", and 300 gives "C30" with no
    // ".0". The Algerian names use the RN prefix.
    EXPECT_EQ(jtg.GetConcreteGradeName(325), "C32.5");
    EXPECT_EQ(jtg.GetConcreteGradeName(300), "C30");
    EXPECT_EQ(alg.GetConcreteGradeName(325), "RN32.5");
    EXPECT_EQ(alg.GetConcreteGradeName(300), "RN30");
    // The static_cast shows the 2013 object derives from the 2004 one. The loop checks that it
    // answers every title and constant the same way.
    for (const JTG2004::CCodeContentInJTG2004* c : {&jtg, static_cast<JTG2004::CCodeContentInJTG2004*>(&j13)}) {
        EXPECT_EQ(c->GetCodeTitle(2), "JTG D62-2004 公路钢筋混凝土及预应力混凝土桥涵设计规范");
        EXPECT_EQ(c->GetCodeTitle(3), "JTG D63-2007 公路桥涵地基与基础设计规范");
        // Title and combination numbers past the known ones give "".
        EXPECT_EQ(c->GetCodeTitle(4), "");
        EXPECT_EQ(c->GetCombinationName(4), "标准");
        EXPECT_EQ(c->GetCombinationName(5), "");
        EXPECT_EQ(c->GetConcreteUnitWeight(), 26.0);
        EXPECT_EQ(c->GetStiffnessReductionFactor(), 0.8);
    }
    EXPECT_EQ(alg.GetCodeTitle(1), "BAEL 91 modi 99");
    EXPECT_EQ(alg.GetCodeTitle(0), "");
    EXPECT_EQ(alg.GetCombinationName(3), "CHN");
    EXPECT_EQ(alg.GetCombinationName(4), "");
    EXPECT_EQ(alg.GetConcreteUnitWeight(), 25.0);
    EXPECT_EQ(alg.GetStiffnessReductionFactor(), 1.0);
    // The base class names no grade and fills no grade list. It still fills the shared lists, such
    // as list 19.
    CGeneralCodeContent base;
    EXPECT_EQ(base.GetConcreteGradeName(300), "");
    EXPECT_EQ(base.GetConcreteUnitWeight(), 26.0);
    base.FillOptionLists(0);
    EXPECT_EQ(base.GetOptionText(19, 2), "圆形截面");
    EXPECT_EQ(base.GetOptionList(3).size(), 0u);
}

// Concrete values of the 2004 series per grade: modulus, characteristic and design strengths (kPa).
TEST_F(CodeFixture, JtgConcreteTable)
{
    // The added grade lands at index 14, which is the last row of the table.
    jtg.AddConcreteGrade(325);  // index 14, a user grade
    // Strengths and moduli are in kPa. In the fixed rows the expected Gc is 0.4 Ec, for example
    // 0.4 x 2.20e7 = 0.88e7.
    struct Row {
        int index;
        double Ec, fck, ftk, fcd, ftd, Gc;
    } rows[] = {
        {0, 2.20e7, 10000, 1270, 6900, 880, 0.88e7},
        {3, 3.00e7, 20100, 2010, 13900, 1390, 1.20e7},
        {7, 3.45e7, 32400, 2640, 22300, 1820, 1.38e7},
        {13, 3.80e7, 50200, 3110, 34600, 2140, 1.52e7},
        {14, 1e8 / (2.2 + 34.74 / 32.5), 21700, 2110, 15000, 1460, 1.22e7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "grade " << jtg.GetOptionText(3, r.index));
        EXPECT_NEAR(jtg.GetConcreteModulus(r.index), r.Ec, 1.0);
        EXPECT_NEAR(jtg.GetConcreteCharacteristicStrength(r.index, false), r.fck, 1e-6);
        EXPECT_NEAR(jtg.GetConcreteCharacteristicStrength(r.index, true), r.ftk, 1e-6);
        EXPECT_NEAR(jtg.GetConcreteDesignStrength(r.index, false), r.fcd, 1e-6);
        EXPECT_NEAR(jtg.GetConcreteDesignStrength(r.index, true), r.ftd, 1e-6);
        EXPECT_NEAR(jtg.GetConcreteShearModulus(r.index), r.Gc, 1e-3);
    }
    // 34.74 / 32.5 = 1.0689, so Ec = 1e8 / 3.2689 ≈ 3.059e7, which is within 0.01e7 of 3.06e7.
    EXPECT_NEAR(jtg.GetConcreteModulus(14), 3.06e7, 0.01e7);
    EXPECT_NEAR(jtg.GetGradeStrengthR(30000), 31843.6, 1e-6);
    EXPECT_NEAR(jtg.GetGradeStrengthR(15000), 17198.8, 1e-6);
    // The checks sample the variation at three grades and the brittleness factor at two strengths,
    // just under 40 and at 80.
    EXPECT_DOUBLE_EQ(jtg.GetStrengthVariation(15), 0.21);
    EXPECT_DOUBLE_EQ(jtg.GetStrengthVariation(45), 0.12);
    EXPECT_DOUBLE_EQ(jtg.GetStrengthVariation(80), 0.10);
    EXPECT_DOUBLE_EQ(jtg.GetBrittlenessFactor(39.9), 1.0);
    EXPECT_DOUBLE_EQ(jtg.GetBrittlenessFactor(80), 0.87);
    EXPECT_EQ(jtg.GetConcretePoissonRatio(), 0.2);
    // A grade index outside the list has no strength: modulus 0 instead of a division by zero.
    EXPECT_EQ(jtg.GetConcreteModulus(-1), 0.0);
}

TEST_F(CodeFixture, JtgSteelTableAndFactors)
{
    // List 4 has four steel entries, so index 4 is past the end. The expected values there are fsk
    // 0 and fsd -1000, while Es stays 2.0e8.
    struct Row {
        int index;
        double fsk, fsd, Es;
    } rows[] = {
        {0, 235000, 1.95e5, 2.1e8},
        {1, 335000, 2.8e5, 2.0e8},
        {2, 400000, 3.3e5, 2.0e8},
        {3, 400000, 3.3e5, 2.0e8},
        {4, 0, -1000, 2.0e8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(jtg.GetSteelCharacteristicStrength(r.index), r.fsk);
        EXPECT_EQ(jtg.GetSteelDesignStrength(r.index), r.fsd);
        EXPECT_EQ(jtg.GetSteelModulus(r.index), r.Es);
    }
    // The importance factor is read by list index 0 to 2. Crack width index 4 gives 0.0.
    EXPECT_EQ(jtg.GetImportanceFactor(0), 1.1);
    EXPECT_EQ(jtg.GetImportanceFactor(1), 1.0);
    EXPECT_EQ(jtg.GetImportanceFactor(2), 0.9);
    EXPECT_EQ(jtg.GetCrackWidthLimit(1), 0.2);
    EXPECT_EQ(jtg.GetCrackWidthLimit(3), 0.15);
    EXPECT_EQ(jtg.GetCrackWidthLimit(4), 0.0);
}

TEST(JtgTraffic, LoadsAndReductionFactors)
{
    // An index of -1 is pinned at 550 for the axle load and 0.0 for the wheel spacing.
    EXPECT_EQ(JTG2004::GetAxleLoad(0), 30);
    EXPECT_EQ(JTG2004::GetAxleLoad(2), 120);
    EXPECT_EQ(JTG2004::GetAxleLoad(4), 140);
    EXPECT_EQ(JTG2004::GetAxleLoad(-1), 550);
    EXPECT_EQ(JTG2004::GetWheelSpacing(-1), 0.0);
    EXPECT_EQ(JTG2004::GetWheelSpacing(0), 0.5);
    EXPECT_EQ(JTG2004::GetWheelSpacing(3), 1.8);
    EXPECT_EQ(JTG2004::GetWheelSpacing(4), 1.3);
    // The factor steps down just above 150: 150 gives 1.0 and 150.01 gives 0.97. With true the
    // function returns the reduced length instead: 200 x 0.97 = 194.
    EXPECT_EQ(JTG2004::GetSpanReductionFactor(150), 1.0);
    EXPECT_EQ(JTG2004::GetSpanReductionFactor(150.01), 0.97);
    EXPECT_EQ(JTG2004::GetSpanReductionFactor(799), 0.95);
    EXPECT_EQ(JTG2004::GetSpanReductionFactor(1000), 0.93);
    EXPECT_DOUBLE_EQ(JTG2004::GetSpanReductionFactor(200, true), 194.0);
    // With true the result is factor times lanes: 4 x 0.67 = 2.68. Zero lanes gives 0, not NaN.
    EXPECT_EQ(JTG2004::GetLaneReductionFactor(2), 1.0);
    EXPECT_EQ(JTG2004::GetLaneReductionFactor(8), 0.5);
    EXPECT_DOUBLE_EQ(JTG2004::GetLaneReductionFactor(9), 1.35 / 9 + 0.33);
    EXPECT_DOUBLE_EQ(JTG2004::GetLaneReductionFactor(4, true), 2.68);
    EXPECT_EQ(JTG2004::GetLaneReductionFactor(0, true), 0.0);  // no lanes, no load (not NaN)
    // Class 1 is 0.75 x 10.5 = 7.875, and class 2 is 0.6 x 10.5 = 6.3.
    EXPECT_EQ(JTG2004::GetLaneLoad(0), 10.5);
    EXPECT_EQ(JTG2004::GetLaneLoad(1), 7.875);
    EXPECT_EQ(JTG2004::GetLaneLoad(2), 6.3);
    EXPECT_EQ(JTG2004::GetLaneWidth(), 3.5);
}

TEST(JtgTraffic, LaneCount)
{
    // The lane count is a double because the reduced count can be fractional: 15 m gives 4 lanes x
    // 0.67 = 2.68. For 7 m the reduced count stays 2, since 2 lanes have factor 1.0.
    struct Case {
        double width;
        bool reduced, oneWay, byWheels;
        double lanes;
    } cases[] = {
        {5.0, false, false, false, 0},
        {6.0, false, false, false, 2},
        {7.0, false, false, false, 2},
        {10.5, false, false, false, 2},
        {10.5, false, true, false, 3},
        {15.0, true, false, false, 2.68},
        {7.0, true, false, false, 2},
        {3.0, false, false, false, 0},
        // Vehicles across the width: 0.5 edge, then 1.8 + 1.3 per vehicle.
        {5.0, false, false, true, 2},
        {10.0, false, false, true, 3},
        {4.0, false, false, true, 1},
        {0.9, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " " << c.reduced << c.oneWay << c.byWheels);
        EXPECT_NEAR(JTG2004::GetLaneCount(c.width, c.reduced, c.oneWay, c.byWheels), c.lanes, 1e-12);
    }
}

TEST(JtgTraffic, BrakingForceOnBridges)
{
    // The lane count is a double, so reduced counts such as 1.9 pass through. Class 2 with 0 lanes
    // gives no force.
    struct Case {
        std::vector<double> spans;
        int loadClass;
        double lanes;
        double force;
    } cases[] = {
        // e = 0.1 x 10.5 x 60 = 63 < 165: two lanes of the vehicle minimum.
        {{30, 30}, 0, 2, 330},
        // L = 4 x 50 = 200 > 150: e = 0.97 x 200 x 0.1 x 10.5 = 203.7 over 165; three lanes x 0.78.
        {{50, 50, 50, 50}, 0, 3, 3 * 0.78 * 203.7},
        // Class 1: e = 0.1 x 7.875 x 100 = 78.75 < 90; one lane.
        {{40, 60}, 1, 1.9, 90},
        {{20}, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.force);
        EXPECT_NEAR(JTG2004::GetBrakingForce(c.spans, c.loadClass, c.lanes), c.force, 1e-9);
    }
}

TEST_F(CodeFixture, AlgerianConcreteRules)
{
    // The table index picks the grade (11 entries, so 11 is past the end and gives 0). Age 0 and
    // age 28 both give the 28-day strength.
    struct Row {
        int index;  // RN25 is 2, RN50 is 8
        int age;
        double fcj;
    } rows[] = {
        {2, 7, 25.0 * 7 / (4.76 + 0.83 * 7) * 1000},
        {8, 7, 50.0 * 7 / (1.40 + 0.95 * 7) * 1000},
        {2, 90, 27500},
        {8, 90, 50000},
        {2, 0, 25000},
        {2, 28, 25000},
        {0, 28, 15000},
        {10, 14, 60.0 * 14 / (1.40 + 0.95 * 14) * 1000},
        {11, 28, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.index << " " << r.age);
        EXPECT_NEAR(alg.GetFcj(r.index, r.age), r.fcj, 1e-6);
    }
    // 25 x 7 / (4.76 + 5.81) = 175 / 10.57 = 16.556 MPa, which is 16556 kPa. 350 / 8.05 = 43.478
    // MPa, which is 43478 kPa.
    EXPECT_NEAR(alg.GetFcj(2, 7), 16556, 1);
    EXPECT_NEAR(alg.GetFcj(8, 7), 43478, 1);
    // 600 + 0.06 x 25000 = 2100 kPa. The stress limit is 0.6 x 25000 = 15000.
    EXPECT_DOUBLE_EQ(alg.GetFtj(25000), 2100);
    EXPECT_DOUBLE_EQ(alg.GetConcreteStressLimit(25000), 15000);
    // At 28 days, 11000 x cbrt(25) = 11000 x 2.924 = 32164 MPa, which is 3.2164e7 kPa. The 90-day
    // value uses 3700, and the flag true gives 0.
    EXPECT_NEAR(alg.GetConcreteModulus(25000, false, 28), 3.2164e7, 0.0001e7);
    EXPECT_NEAR(alg.GetConcreteModulus(25000, false, 90), 3700 * std::cbrt(25.0) * 1000, 1e-3);
    EXPECT_EQ(alg.GetConcreteModulus(25000, true, 28), 0.0);
    // List 3 is concrete: 0.85 x 25000 / 1.5 = 14166.7. Case 1 puts that through 600 + 0.06 x
    // value. List 4 is steel, fe / 1.15, and list 5 gives -1.
    EXPECT_NEAR(alg.GetDesignStrength(3, 25000, 0, 1.5, 1), 14166.7, 0.05);
    EXPECT_NEAR(alg.GetDesignStrength(3, 25000, 1, 1.5, 1), 600 + 0.06 * 14166.667, 0.01);
    EXPECT_DOUBLE_EQ(alg.GetDesignStrength(4, 400000, 0, 1.15, 1), 400000 / 1.15);
    EXPECT_EQ(alg.GetDesignStrength(5, 1, 0, 1, 1), -1.0);
    // The factor depends on the list and the combination case. Case 2 drops the concrete factor to
    // 1.0.
    EXPECT_EQ(alg.GetPartialSafetyFactor(3, 0), 1.5);
    EXPECT_EQ(alg.GetPartialSafetyFactor(4, 0), 1.15);
    EXPECT_EQ(alg.GetPartialSafetyFactor(5, 0), 1.0);
    EXPECT_EQ(alg.GetPartialSafetyFactor(3, 1), 1.15);
    EXPECT_EQ(alg.GetPartialSafetyFactor(4, 1), 1.0);
    EXPECT_EQ(alg.GetPartialSafetyFactor(3, 2), 1.0);
}

TEST_F(CodeFixture, AlgerianSteelRules)
{
    // Index 4 is past the four steel grades and gives 0.
    EXPECT_EQ(alg.GetFe(0), 215000);
    EXPECT_EQ(alg.GetFe(3), 500000);
    EXPECT_EQ(alg.GetFe(4), 0);
    EXPECT_EQ(alg.GetSteelModulus(), 2e8);
    // The bar kind comes from fe: 235000 gives kind 1 and 400000 gives kind 4.
    EXPECT_EQ(alg.GetBarKind(235000), 1);
    EXPECT_EQ(alg.GetBarKind(400000), 4);
    EXPECT_EQ(alg.GetCrackingCoefficient(3), 1.6);
    EXPECT_EQ(alg.GetCrackingCoefficient(2), 3.0);
    EXPECT_EQ(alg.GetCrackingCoefficient(4), 1.0);
    // For crack case 1 the expected limit is the larger of the fe part (2/3 fe, or 0.5 fe when
    // kind 1 is forced) and 110 sqrt(coefficient x ftj in MPa), in MPa. For fe 235000 that is
    // 156667 against 110 x sqrt(3.36) = 201.63 MPa, so the limit is 201633. Case 2 takes 0.8 of
    // case 1, and case 0 gives fe.
    struct Case {
        double fe, ftj;
        int crackingCase, kind;
        double sigma;
    } cases[] = {
        {400000, 2100, 1, 0, 400000 * 2.0 / 3.0},
        {400000, 2100, 2, 0, 400000 * 2.0 / 3.0 * 0.8},
        {400000, 2100, 0, 0, 400000},
        {235000, 2100, 1, 0, 110000 * std::sqrt(1.6 * 2.1)},
        {500000, 2220, 1, 1, 250000},              // kind 1 forced: 0.5 fe wins
        {215000, 2220, 1, 1, 110000 * std::sqrt(1.6 * 2.22)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sigma);
        EXPECT_NEAR(alg.GetSteelStressLimit(c.fe, c.ftj, c.crackingCase, c.kind), c.sigma, 1e-6);
    }
    EXPECT_NEAR(alg.GetSteelStressLimit(235000, 2100, 1, 0), 201633, 1);
    EXPECT_NEAR(alg.GetSteelStressLimit(215000, 2220, 1, 1) / 1000, 207.3, 0.05);
}

TEST(NthRoot, SignRules)
{
    // An odd root of a negative number keeps the sign: -8 with n 3 gives -2.
    EXPECT_DOUBLE_EQ(NthRoot(-8, 3), -2.0);
    EXPECT_DOUBLE_EQ(NthRoot(8, 3), 2.0);
    EXPECT_EQ(NthRoot(-8, 2), -2.3283064365386963e-10);
    EXPECT_EQ(NthRoot(0, 5), 0.0);
    EXPECT_DOUBLE_EQ(NthRoot(32, 5), 2.0);
    EXPECT_DOUBLE_EQ(NthRoot(-8, -3), 0.5);
}

// The 2013 series has no rules of its own: it answers as the 2004 series.
TEST(CodeIndex2, AnswersAsThe2004Series)
{
    TempDir dir;
    JTG2004::CCodeContentInJTG2004 j04;
    JTG2013::CCodeContentInJTG2013 j13;
    j04.SetGradeFolder(dir.Path());
    j13.SetGradeFolder(dir.Path());
    j04.FillOptionLists(0);
    j13.FillOptionLists(0);
    ASSERT_EQ(j13.GetListCount(), 39);
    // All 39 lists, texts and values alike, must match the 2004 series entry for entry.
    for (int list = 0; list < 39; ++list) {
        EXPECT_EQ(j13.GetOptionList(list), j04.GetOptionList(list)) << list;
        EXPECT_EQ(j13.GetValueList(list), j04.GetValueList(list)) << list;
    }
    // Grades 0 to 13 are the fixed ones, so no user grade is involved.
    for (int g = 0; g < 14; ++g) {
        EXPECT_EQ(j13.GetConcreteModulus(g), j04.GetConcreteModulus(g));
        EXPECT_EQ(j13.GetConcreteDesignStrength(g, false), j04.GetConcreteDesignStrength(g, false));
    }
    // The program's objects, by design-code index as a value.
    for (int g : {0, 3, 13}) {
        // GetConcreteModulusOf and GetSteelModulusOf go through the program objects by design-code
        // index. Index 3 gives 0 instead of failing.
        EXPECT_GT(GetConcreteModulusOf(2, g), 0.0);
        EXPECT_EQ(GetConcreteModulusOf(2, g), GetConcreteModulusOf(0, g));
    }
    // The Algerian steel modulus is 2e8 for grade 0. The 2013 value for grade 0 is 2.1e8, the same
    // as the 2004 table.
    EXPECT_EQ(GetSteelModulusOf(2, 0), 2.1e8);
    EXPECT_EQ(GetSteelModulusOf(0, 1), 2.0e8);
    EXPECT_EQ(GetSteelModulusOf(1, 0), 2e8);
    EXPECT_EQ(GetConcreteModulusOf(3, 0), 0.0);
    EXPECT_EQ(GetCodeContent(2)->GetConcreteUnitWeight(), 26.0);
    EXPECT_EQ(GetCodeContent(2)->GetStiffnessReductionFactor(), 0.8);
    EXPECT_EQ(GetCodeContent(2)->GetConcreteGradeName(325), "C32.5");
}

TEST_F(CodeFixture, GradeFileRoundTripInItsLayout)
{
    // The two user grades follow the 14 fixed ones, giving 16 entries.
    jtg.AddConcreteGrade(325);
    jtg.AddConcreteGrade(425);
    ASSERT_EQ(jtg.GetOptionList(3).size(), 16u);
    jtg.SaveConcreteGrades();
    const std::string path = dir.File("JTG2004.concrete");
    EXPECT_EQ(jtg.GetGradeFilePath(), path);
    // Only user grades are written: the count, then each pair as a length-prefixed text and a
    // 4-byte value. That is 02 00 00 00, then 05 "C32.5" 45 01 00 00, then 05 "C42.5" A9 01 00 00.
    EXPECT_EQ(Hex(ReadFileBytes(path)), Hex(Cat({Int32(2), Str("C32.5"), Int32(325), Str("C42.5"), Int32(425)})));

    // The 2013 series reads the same file.
    JTG2013::CCodeContentInJTG2013 j13;
    j13.SetGradeFolder(dir.Path());
    // Filling reads the shared file, so the user grade 425 sits at index 15, just after the 14
    // fixed grades.
    j13.FillOptionLists(0);
    EXPECT_EQ(j13.GetOptionList(3), jtg.GetOptionList(3));
    EXPECT_EQ(j13.GetValueList(3), jtg.GetValueList(3));
    EXPECT_EQ(j13.GetFixedGradeCount(), 14);
    EXPECT_EQ(j13.FindConcreteGrade(425), 15);

    // No user grades: n = 0.
    alg.SaveConcreteGrades();
    EXPECT_EQ(ReadFileBytes(dir.File("Algeria.concrete")), Int32(0));
    // Only .concrete files may remain in the folder after a save.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))  // no temporary file left
        EXPECT_EQ(e.path().extension(), ".concrete") << e.path();
    ALGERIA::CCodeContentInALGERIA alg2;
    alg2.SetGradeFolder(dir.Path());
    alg2.FillOptionLists(0);
    EXPECT_EQ(alg2.GetOptionList(3).size(), 11u);
    // A second object writes RN27.5. The first object picks it up only when it reloads, and puts
    // it at index 11 after the 11 fixed RN grades.
    alg2.AddConcreteGrade(275);
    alg2.SaveConcreteGrades();
    alg.LoadConcreteGrades();
    EXPECT_EQ(alg.GetOptionText(3, 11), "RN27.5");
    EXPECT_EQ(alg.GetOptionValue(3, 11), 275);
}

TEST_F(CodeFixture, LoadingReplacesUserGradesAndAMissingFileKeepsThem)
{
    jtg.AddConcreteGrade(325);
    // When the file is missing, loading keeps the in-memory user grade.
    jtg.LoadConcreteGrades();  // no file yet: unchanged
    EXPECT_EQ(jtg.GetOptionList(3).size(), 15u);
    WriteFileBytes(dir.File("JTG2004.concrete"), Cat({Int32(1), Str("C90"), Int32(900)}));
    // A file that exists replaces the user grades: C32.5 gives way to C90 at index 14, and the
    // fixed C80 stays at 13.
    jtg.LoadConcreteGrades();
    EXPECT_EQ(jtg.GetOptionList(3).size(), 15u);
    EXPECT_EQ(jtg.GetOptionText(3, 14), "C90");
    EXPECT_EQ(jtg.GetOptionValue(3, 14), 900);
    EXPECT_EQ(jtg.GetOptionText(3, 13), "C80");
}

TEST_F(CodeFixture, DamagedGradeFilesKeepTheListsAligned)
{
    // A sound two-pair image is 24 bytes. The cases cut it or falsify its count, and each expects
    // only the complete pairs to survive. Cutting 7 bytes leaves the count and part of the first
    // text, so 0 grades. A count of 1000000 with one pair keeps that one pair.
    const std::vector<uint8_t> good = Cat({Int32(2), Str("C32.5"), Int32(325), Str("C42.5"), Int32(425)});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t userGrades;
    } cases[] = {
        {"cut inside the second value", std::vector<uint8_t>(good.begin(), good.end() - 2), 1},
        {"cut after the second text", std::vector<uint8_t>(good.begin(), good.end() - 4), 1},
        {"cut inside the first text", std::vector<uint8_t>(good.begin(), good.begin() + 7), 0},
        {"count beyond the pairs", Cat({Int32(1000000), Str("C32.5"), Int32(325)}), 1},
        {"negative count", Cat({Int32(-5), Str("C32.5"), Int32(325)}), 0},
        {"cut inside the count", {0x02, 0x00}, 0},
        {"empty file", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh object per case means each case starts from the 14 fixed grades alone.
        JTG2004::CCodeContentInJTG2004 code;
        code.SetGradeFolder(dir.Path());
        WriteFileBytes(dir.File("JTG2004.concrete"), c.bytes);
        code.FillOptionLists(0);
        ExpectAligned(code);
        EXPECT_EQ(code.GetOptionList(3).size(), 14 + c.userGrades);
        EXPECT_EQ(code.GetOptionText(3, 13), "C80");
        if (c.userGrades > 0) {
            EXPECT_EQ(code.GetOptionText(3, 14), "C32.5");
            EXPECT_EQ(code.GetOptionValue(3, 14), 325);
        }
    }
}

TEST_F(CodeFixture, ADamagedGradeFileIsReportedInTheLog)
{
    // The count claims 3, but there is one full pair and then a text with no value. Only RN32.5 is
    // kept, giving 11 + 1 = 12 entries.
    WriteFileBytes(dir.File("Algeria.concrete"), Cat({Int32(3), Str("RN32.5"), Int32(325), Str("RN4")}));
    const std::string logPath = dir.File("log.txt");
    // The log goes to a file only for this load. Mode 0 afterwards stops later tests from writing
    // into this folder.
    theLog.SetMode(VX_DEBUG::modeFile, logPath);
    alg.LoadConcreteGrades();
    theLog.SetMode(0, "");
    EXPECT_EQ(alg.GetOptionList(3).size(), 12u);
    ExpectAligned(alg);

    // The log is read as UTF-16 little-endian after a two-byte header, so decoding starts at byte
    // 2 and joins each low byte with its high byte.
    const std::vector<uint8_t> bytes = ReadFileBytes(logPath);
    ASSERT_GE(bytes.size(), 2u);
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    const std::string text = Utf16ToUtf8(units);
    // The message must name the file and carry the damage wording.
    EXPECT_NE(text.find("Algeria.concrete"), std::string::npos) << text;
    EXPECT_NE(text.find("已损坏"), std::string::npos) << text;
}

TEST_F(CodeFixture, AGradeFileThatGoesOnAfterItsLastPairIsReportedAndKeepsThePairs)
{
    // The trailing Int32(7) comes after the only declared pair. The pair is kept, and the extra
    // bytes are still reported.
    WriteFileBytes(dir.File("Algeria.concrete"), Cat({Int32(1), Str("RN32.5"), Int32(325), Int32(7)}));
    const std::string logPath = dir.File("log.txt");
    theLog.SetMode(VX_DEBUG::modeFile, logPath);
    alg.LoadConcreteGrades();
    theLog.SetMode(0, "");
    ASSERT_EQ(alg.GetOptionList(3).size(), 12u);
    EXPECT_EQ(alg.GetOptionValue(3, 11), 325);
    const std::vector<uint8_t> bytes = ReadFileBytes(logPath);
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    EXPECT_NE(Utf16ToUtf8(units).find("已损坏"), std::string::npos);
}

TEST_F(CodeFixture, RemovingGrades)
{
    jtg.AddConcreteGrade(325);
    jtg.AddConcreteGrade(425);
    jtg.AddConcreteGrade(525);
    // Removing index 17 or -1, both outside the 17 entries, changes nothing.
    jtg.RemoveConcreteGrade(17);  // beyond the list
    jtg.RemoveConcreteGrade(-1);
    EXPECT_EQ(jtg.GetOptionList(3).size(), 17u);
    // Removing index 0 drops C15, so C20 becomes index 0 and every later grade moves down one:
    // C52.5 goes from 16 to 15.
    jtg.RemoveConcreteGrade(0);  // the code itself does not refuse a fixed grade (the dialog does)
    ExpectAligned(jtg);
    EXPECT_EQ(jtg.GetOptionText(3, 0), "C20");
    EXPECT_EQ(jtg.GetOptionText(3, 15), "C52.5");
}

// An open project holds grade indexes: every change that moves entries of list 3 is told, so that it
// keeps referring to the same grades.
TEST_F(CodeFixture, GradeListChangesAreToldWithTheNewIndexes)
{
    jtg.AddConcreteGrade(325);
    jtg.AddConcreteGrade(425);
    jtg.AddConcreteGrade(525);
    jtg.SaveConcreteGrades();

    // The handler is set on the class, not on one object. It is cleared again below because the
    // lambda captures the local vector by reference.
    std::vector<CGeneralCodeContent::TGradeListChange> told;
    CGeneralCodeContent::SetGradeListChangedHandler(
        [&](const CGeneralCodeContent::TGradeListChange& c) { told.push_back(c); });
    // Only the removal and the reload are reported, since appending leaves every index in place.
    jtg.AddConcreteGrade(625);     // appending moves nothing
    jtg.RemoveConcreteGrade(15);   // C42.5 goes, C52.5 and C62.5 move up
    jtg.LoadConcreteGrades();      // cancel: back to the file, C62.5 goes, C42.5 comes back
    CGeneralCodeContent::SetGradeListChangedHandler(nullptr);

    ASSERT_EQ(told.size(), 2u);
    const auto& removal = told[0];
    EXPECT_EQ(removal.code, &jtg);
    // Remap turns an old index into the new one and gives -1 for a grade that is gone. Indexes
    // before the change (3) or past the list (40) pass through unchanged.
    EXPECT_EQ(removal.Remap(14), 14);  // C32.5 stays
    EXPECT_EQ(removal.Remap(15), -1);  // C42.5 is gone
    EXPECT_EQ(removal.Remap(16), 15);  // C52.5
    EXPECT_EQ(removal.Remap(17), 16);  // C62.5
    // oldValues keeps the list as it was before the change, so a holder of index 15 can still
    // learn it was grade 425.
    EXPECT_EQ(removal.oldValues[15], 425);
    EXPECT_EQ(removal.Remap(3), 3);
    EXPECT_EQ(removal.Remap(40), 40);
    const auto& reload = told[1];
    // Before the reload the user grades at 14 to 16 were C32.5, C52.5 and C62.5. The file holds
    // C32.5, C42.5 and C52.5. So 15 moves to 16, and 16, which was never saved, maps to -1.
    EXPECT_EQ(reload.Remap(15), 16);   // C52.5 back at 16
    EXPECT_EQ(reload.Remap(16), -1);   // C62.5 was never saved
    EXPECT_EQ(jtg.GetOptionText(3, 15), "C42.5");
    ExpectAligned(jtg);
}

TEST_F(CodeFixture, GradesChangeOnlyOnTheThreadThatPreparedTheLists)
{
    // SetUp prepared the lists on the test thread, so these three calls on the worker change
    // nothing, while reads still answer.
    std::thread worker([&] {
        jtg.AddConcreteGrade(325);
        jtg.RemoveConcreteGrade(0);
        jtg.LoadConcreteGrades();
        // Reading is allowed anywhere.
        EXPECT_EQ(jtg.GetOptionText(3, 3), "C30");
    });
    worker.join();
    // After the join, list 3 still has 14 entries with C15 at index 0, which shows the worker's
    // add, remove and load had no effect.
    EXPECT_EQ(jtg.GetOptionList(3).size(), 14u);
    EXPECT_EQ(jtg.GetOptionText(3, 0), "C15");
}

TEST_F(CodeFixture, ReadersOnOtherThreadsSeeWholeLists)
{
    // This reference is taken before any change. The checks at the end read it after 200
    // additions.
    const std::vector<std::string>& early = jtg.GetOptionList(3);
    std::atomic<bool> stop {false};
    std::atomic<int> misaligned {0};
    // The reader counts any sighting of a list shorter than the 14 fixed grades, or an empty text
    // at a fixed index. Indexes 14 to 19 may or may not exist at a given moment, so they are only
    // read.
    std::thread reader([&] {
        while (!stop) {
            const auto& texts = jtg.GetOptionList(3);
            const auto& values = jtg.GetValueList(3);
            if (texts.size() < 14 || values.size() < 14)
                ++misaligned;
            for (int i = 0; i < 20; ++i) {
                const std::string t = jtg.GetOptionText(3, i);
                if (i < 14 && t.empty())
                    ++misaligned;
                (void)jtg.GetConcreteModulus(i);
            }
        }
    });
    // Every third round also removes index 14, so the list keeps growing while the reader runs on
    // the other thread.
    for (int k = 0; k < 200; ++k) {
        jtg.AddConcreteGrade(810 + k);
        if (k % 3 == 0)
            jtg.RemoveConcreteGrade(14);
    }
    stop = true;
    reader.join();
    EXPECT_EQ(misaligned.load(), 0);
    // A reference handed out before the changes is still a whole (older) list.
    EXPECT_EQ(early.size(), 14u);
    EXPECT_EQ(early[13], "C80");
    ExpectAligned(jtg);
}
