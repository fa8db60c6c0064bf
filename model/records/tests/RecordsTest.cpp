// Member records: golden bytes of the defaults, the older versions by their counts, derived values
// and book texts.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/records/Bearings.h"
#include "model/records/BridgeCommonData.h"
#include "model/records/Material.h"
#include "model/records/Seismic.h"
#include "model/records/Soil.h"
#include "model/records/Superstructure.h"
#include "model/records/WindLoad.h"
#include "model/tests/DataTestSupport.h"

using datatest::Bytes;
using datatest::Load;
using datatest::Store;
using testsupport::Hex;

namespace {

// Checks the member records of the bridge data by writing them with datatest Store, reading them
// back with Load and comparing hex dumps against streams built with Bytes. Each stream opens with
// the counts of doubles, ints and strings and then holds those values. Older files are imitated by
// shorter counts, so each test shows which fields the reader takes from the stream and which it
// puts back to defaults, even over values set beforehand. Derived values and report text depend on
// the global g_nCurrentCode, which TearDown returns to 0 so a switched code never reaches the next
// test.
struct RecordsTest : ::testing::Test {
    void SetUp() override { datatest::PrepareCodes(); }
    void TearDown() override { g_nCurrentCode = 0; }
};

}  // namespace

// Under code 0 a new material has grade index 3, main bar 1, diameter 9 and stirrup 0. Its record
// holds the cover and the second length as two doubles, then five ints.
TEST_F(RecordsTest, MaterialDefaultsBytesAndOlderVersions) {
    TMaterial m;
    EXPECT_EQ(m.m_nConcrete, 3);
    EXPECT_EQ(m.m_nMainBar, 1);
    EXPECT_EQ(m.m_nMainDiameter, 9);
    EXPECT_EQ(m.m_nStirrup, 0);
    // The grade is stored by its value: C30 is 300.
    const std::vector<uint8_t> golden = Bytes().Counts(2, 5, 0).Doubles({0.05, 0.05}).Ints({300, 1, 9, 0, 2});
    EXPECT_EQ(Hex(Store(m)), Hex(golden));
    // Loading the golden bytes into a record whose index was set to 0 gives 3 again, so the reader
    // maps the stored value 300 back to its place in the grade list.
    TMaterial back;
    back.m_nConcrete = 0;
    Load(golden, back);
    EXPECT_EQ(back.m_nConcrete, 3);

    // Code 1 gives a new material other bar, diameter and stirrup defaults and a unit weight of
    // 25, where code 0 gives 26.
    g_nCurrentCode = 1;
    TMaterial alg;
    EXPECT_EQ(alg.m_nConcrete, 3);
    EXPECT_EQ(alg.m_nMainBar, 3);
    EXPECT_EQ(alg.m_nMainDiameter, 8);
    EXPECT_EQ(alg.m_nStirrup, 1);
    EXPECT_DOUBLE_EQ(alg.m_dCover, 0.05);
    EXPECT_DOUBLE_EQ(alg.GetUnitWeight(), 25.0);
    EXPECT_DOUBLE_EQ(alg.GetModulus(false), 2e8);
    g_nCurrentCode = 0;
    EXPECT_DOUBLE_EQ(m.GetUnitWeight(), 26.0);
    EXPECT_GT(m.GetModulus(true), 0.0);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int concrete, mainBar, mainDiameter, stirrup, stirrupDiameter;
        double cover, second;
    };
    // Grade values map to indices 250 to 2, 300 to 3 and 350 to 4. Missing trailing ints take the
    // fallbacks 3 for the stirrup and 5 for its diameter, not the constructor's 0 and 2. A missing
    // second double gives 0.05, and with no ints at all every int falls back, to 3, 3, 7, 3, 5.
    const Case cases[] = {
        {"3 ints", Bytes().Counts(2, 3, 0).Doubles({0.06, 0.07}).Ints({350, 2, 4}), 4, 2, 4, 3, 5, 0.06, 0.07},
        {"1 double", Bytes().Counts(1, 5, 0).Doubles({0.08}).Ints({250, 1, 2, 1, 3}), 2, 1, 2, 1, 3, 0.08, 0.05},
        {"no ints", Bytes().Counts(0, 0, 0), 3, 3, 7, 3, 5, 0.05, 0.05},
    };
    for (const Case& c : cases) {
        TMaterial r;
        // Both lengths start at 1, so a 0.05 in the results can only come from the reader's
        // fallback.
        r.m_dCover = 1;
        r.m_dSecondLength = 1;
        Load(c.bytes, r);
        EXPECT_EQ(r.m_nConcrete, c.concrete) << c.name;
        EXPECT_EQ(r.m_nMainBar, c.mainBar) << c.name;
        EXPECT_EQ(r.m_nMainDiameter, c.mainDiameter) << c.name;
        EXPECT_EQ(r.m_nStirrup, c.stirrup) << c.name;
        EXPECT_EQ(r.m_nStirrupDiameter, c.stirrupDiameter) << c.name;
        EXPECT_DOUBLE_EQ(r.m_dCover, c.cover) << c.name;
        EXPECT_DOUBLE_EQ(r.m_dSecondLength, c.second) << c.name;
    }
}

// A grade value absent from the list, here 325, is appended by Load to value list 3 of
// g_CodeJTG2004. The new index therefore equals the old list size, and the grade file is written.
// The test takes the entry out again because the list is shared with the other tests.
TEST_F(RecordsTest, MaterialWithAnUnknownGradeExtendsTheCodeAndItsFile) {
    const int before = static_cast<int>(g_CodeJTG2004.GetValueList(3).size());
    ASSERT_EQ(TMaterial::FindGradeIndex(325), -1);
    TMaterial m;
    Load(Bytes().Counts(2, 5, 0).Doubles({0.05, 0.05}).Ints({325, 1, 9, 0, 2}), m);
    EXPECT_EQ(m.m_nConcrete, before);
    EXPECT_EQ(TMaterial::FindGradeIndex(325), before);
    EXPECT_TRUE(std::filesystem::exists(g_CodeJTG2004.GetGradeFilePath()));
    std::string text;
    // The text writes the grade value divided by ten, so 325 appears as C32.5. It names the bars
    // by the option texts of list 4, at main bar index 1 and stirrup index 0.
    m.WriteText(text, nullptr);
    EXPECT_EQ(text, "混凝土标号 C32.5    主筋等级 " + g_CodeJTG2004.GetOptionText(4, 1) + "    箍筋等级 " +
                        g_CodeJTG2004.GetOptionText(4, 0));
    // Leave the shared lists as they were.
    g_CodeJTG2004.RemoveConcreteGrade(before);
    // Saving after the removal writes the grade file from the restored list.
    g_CodeJTG2004.SaveConcreteGrades();
}

// The default record holds reaction factor 0.41, then peak acceleration and period 0.4, then the
// ints category 0, site 2 and intensity 3 in that order. The five-double load below confirms this
// order by putting its first int into m_nCategory.
TEST_F(RecordsTest, SeismicBytesVersionsAndText) {
    TSeismic s;
    EXPECT_EQ(Hex(Store(s)), Hex(Bytes().Counts(3, 3, 0).Doubles({0.41, 0.4, 0.4}).Ints({0, 2, 3})));
    TSeismic r;
    r.SetClasses(1, 1, 1);
    r.SetCharacteristicPeriod(0.9);
    // A two-double record carries only the reaction factor and the peak acceleration. The period
    // goes back to 0.4 and the classes to intensity 3, site 2, category 0, overwriting the values
    // set above.
    Load(Bytes().Counts(2, 0, 0).Doubles({0.3, 0.2}), r);
    EXPECT_DOUBLE_EQ(r.GetReactionFactor(), 0.3);
    EXPECT_DOUBLE_EQ(r.GetPeakAcceleration(), 0.2);
    EXPECT_DOUBLE_EQ(r.GetCharacteristicPeriod(), 0.4);
    int intensity, site, category;
    r.GetClasses(intensity, site, category);
    EXPECT_EQ(intensity, 3);
    EXPECT_EQ(site, 2);
    EXPECT_EQ(category, 0);
    // Five doubles match no known count, so the reaction factor returns to 0.41 instead of taking
    // 1, while the three ints are still read.
    Load(Bytes().Counts(5, 3, 0).Doubles({1, 2, 3, 4, 5}).Ints({4, 5, 6}), r);
    EXPECT_DOUBLE_EQ(r.GetReactionFactor(), 0.41);
    EXPECT_EQ(r.m_nCategory, 4);

    // The text prints the magnitude of a negative peak acceleration, and each WriteText call
    // replaces the string. Under code 0 it starts with the intensity line and under code 1 with
    // the seismic heading. Level 1 leaves out the reaction factor, and code 5 leaves the string
    // empty.
    s.SetPeakAcceleration(-0.2);
    std::string text;
    s.WriteText(text, nullptr, 2);
    EXPECT_NE(text.find("\r\n地震动峰值加速度：0.200000 g"), std::string::npos) << text;
    EXPECT_EQ(text.rfind("\r\n抗震设防烈度：", 0), 0u);
    g_nCurrentCode = 1;
    s.WriteText(text, nullptr, 2);
    EXPECT_EQ(text.rfind("\r\n<地震参数>", 0), 0u);
    EXPECT_NE(text.find("\r\n地震支反力系数：0.410000"), std::string::npos);
    s.WriteText(text, nullptr, 1);
    EXPECT_EQ(text.find("地震支反力系数"), std::string::npos);
    g_nCurrentCode = 5;
    s.WriteText(text, nullptr, 2);
    EXPECT_EQ(text, "");
}

// The default soil record has fifteen doubles, two ints (permeable, then rock) and the name
// string.
TEST_F(RecordsTest, SoilBytesAndOlderVersions) {
    CSoil s;
    const std::vector<uint8_t> golden = Bytes()
                                            .Counts(15, 2, 1)
                                            .Doubles({20.0, 35.0, 45.0, 20000.0, 20000.0, 0.5, 1000.0, 1.0, 1.0, 200.0,
                                                      1.0, 0.3, 1.0, 0.0, 0.05})
                                            .Ints({0, 0})
                                            .Str("土层");
    EXPECT_EQ(Hex(Store(s)), Hex(golden));

    CSoil layer;
    layer.SetLayer(2.0, 1, 60, 1500, 30, 22, 1, 1.2, 1.5, 0.4, 0.03);
    EXPECT_DOUBLE_EQ(layer.m_dMTip, 0.4);
    CSoil back;
    Load(Store(layer), back);
    EXPECT_DOUBLE_EQ(back.m_dC1, 0.4);  // c1 travels as the m of the tip soil
    EXPECT_EQ(back.m_nRock, 1);

    // 9 doubles, 1 int, no string.
    CSoil old;
    // Fa and the moment factor start away from their defaults, so the 200 and 1.0 below show that
    // the reader resets fields past the ninth double rather than keeping them.
    old.m_dFa = 999;
    old.m_dMomentFactor = 7;
    Load(Bytes().Counts(9, 1, 0).Doubles({18, 30, 40, 10000, 12000, 1, 800, 1.1, 1.3}).Ints({1}), old);
    EXPECT_DOUBLE_EQ(old.m_dK2, 1.3);
    EXPECT_DOUBLE_EQ(old.m_dFa, 200.0);
    EXPECT_DOUBLE_EQ(old.m_dResistanceFactor, 1.0);
    EXPECT_DOUBLE_EQ(old.m_dBaseFriction, 0.3);
    EXPECT_DOUBLE_EQ(old.m_dMomentFactor, 1.0);
    EXPECT_DOUBLE_EQ(old.m_dC1, 0.6);
    EXPECT_EQ(old.m_nPermeable, 1);
    EXPECT_EQ(old.m_nRock, 0);
    EXPECT_EQ(old.m_strName, "土层");

    // 13 and 12 doubles.
    CSoil s13;
    // With thirteen doubles the tenth is Fa and the thirteenth the moment factor, while Frk gets 0
    // and c1 0.6. With no string and the second int 1, the name is not the default that the
    // nine-double record got.
    Load(Bytes().Counts(13, 2, 0).Doubles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}).Ints({0, 1}), s13);
    EXPECT_DOUBLE_EQ(s13.m_dFa, 10);
    EXPECT_DOUBLE_EQ(s13.m_dMomentFactor, 13);
    EXPECT_DOUBLE_EQ(s13.m_dFrk, 0);
    EXPECT_DOUBLE_EQ(s13.m_dC1, 0.6);
    EXPECT_EQ(s13.m_strName, "岩层");
    CSoil s12;
    s12.m_dMomentFactor = 5;
    // Twelve doubles put the twelfth into the base friction and reset the moment factor from 5 to
    // 1.0. The name comes from the string.
    Load(Bytes().Counts(12, 2, 1).Doubles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}).Ints({0, 0}).Str("粉土"), s12);
    EXPECT_DOUBLE_EQ(s12.m_dBaseFriction, 12);
    EXPECT_DOUBLE_EQ(s12.m_dMomentFactor, 1.0);
    EXPECT_EQ(s12.m_strName, "粉土");
    // FindNatureIndex returns 0 both for an empty name and for a name not in the list, so its
    // result cannot tell those apart from the first entry.
    EXPECT_EQ(CSoil::FindNatureIndex("粉土"), 8);
    EXPECT_EQ(CSoil::FindNatureIndex(""), 0);
    EXPECT_EQ(CSoil::FindNatureIndex("沙漠"), 0);

    // A record without ints is a format error and changes nothing.
    CSoil bad;
    // The unit weight 17 survives the throw, so no double reaches the record when the int count is
    // missing.
    bad.m_dUnitWeight = 17;
    EXPECT_THROW(Load(Bytes().Counts(15, 0, 0).Doubles({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}), bad),
                 CArchiveException);
    EXPECT_DOUBLE_EQ(bad.m_dUnitWeight, 17);

    std::string text;
    // With true the text is the backfill block: the heading, the unit weight with three decimals
    // and the friction angle with one.
    s.WriteText(text, nullptr, true);
    EXPECT_EQ(text, "\r\n<台后填土>\r\n土的容重:20.000kN/m^3\r\n土的内摩擦角:35.0°");
}

// The default record is both rows' ten doubles, twelve derived values at -1, the two vertical
// capacities of 1000 and five ints.
TEST_F(RecordsTest, BearingsBytesVersionsAndDerivedValues) {
    TBearings b;
    const std::vector<uint8_t> golden = Bytes()
                                            .Counts(34, 5, 0)
                                            .Doubles({2, 0.25, 0.2, 0.07, 0.6, 1.2, 0, 0.06, 0.9, 0.05})
                                            .Doubles({0, 1.0, 0.2, 0.07, 0, 1.2, 0, 0.06, 0.9, 0.05})
                                            .Doubles({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1})
                                            .Doubles({1000, 1000})
                                            .Ints({0, 0, 0, 0, 0});
    EXPECT_EQ(Hex(Store(b)), Hex(golden));

    // A rubber row of 2 bearings.
    b.SetRow1Types(2, 0);
    // Row stiffness is count × modulus × 1000 × second double / fourth double. With the second
    // argument 0 this is 2 × 1.2 × 1000 × 0.25 / 0.07 = 8571.4. With 1, the modulus 0.9 replaces
    // 1.2 and the result is 6428.6.
    EXPECT_NEAR(b.GetStiffness(0, 0, true), 2 * 1.2 * 1000 * 0.25 / 0.07, 1e-9);
    EXPECT_NEAR(b.GetStiffness(0, 0, true), 8571.4, 0.1);
    EXPECT_NEAR(b.GetStiffness(0, 1, true), 6428.6, 0.1);
    // ComputeRowProperties sets k1 = k2 = 4285.7, half of 8571.4, and u1 = u2 = 0.07. The forces
    // are k·u = 4285.7 × 0.07 = 300.
    b.ComputeRowProperties(0);
    const TBearingRow& r1 = b.Row(true);
    EXPECT_NEAR(r1.k1, 4285.7, 0.1);
    EXPECT_DOUBLE_EQ(r1.k2, r1.k1);
    EXPECT_DOUBLE_EQ(r1.u1, 0.07);
    EXPECT_DOUBLE_EQ(r1.u2, 0.07);
    EXPECT_NEAR(r1.F1, 300.0, 1e-9);
    EXPECT_NEAR(r1.F2, 300.0, 1e-9);

    // A pot-fixed row with a negative capacity, and a sliding row.
    TBearings p;
    // A negative capacity reads back as 400. The pot-fixed row 2 with reaction 1500 gets F1 = 1500
    // × 0.06 = 90 from its friction double, and k2 = 1.
    p.SetVerticalCapacity(-5, true);
    p.SetRow2Types(1, 0);
    p.SetBearingReaction(1500, false);
    p.ComputeRowProperties(1);
    double v;
    p.GetVerticalCapacity(v, true);
    EXPECT_DOUBLE_EQ(v, 400);
    EXPECT_DOUBLE_EQ(p.Row(true).F1, 40);
    EXPECT_DOUBLE_EQ(p.Row(true).F2, 40);
    EXPECT_DOUBLE_EQ(p.Row(false).F1, 90);
    EXPECT_DOUBLE_EQ(p.Row(false).k2, 1);
    EXPECT_DOUBLE_EQ(p.GetStiffness(0, 0, true), -1);

    // IsFixedRow returns 0 for the odd types 1, 3 and 5 and 1 for the even ones.
    for (int t = 0; t <= 5; ++t) {
        p.SetRow1Types(t, 0);
        EXPECT_EQ(p.IsFixedRow(true), (t == 1 || t == 3 || t == 5) ? 0 : 1) << t;
    }

    // One-row file of 10 doubles and an older one of 8; 2 and 0 ints.
    TBearings ten;
    // Ten doubles fill row 1 only. Row 2 gets height 0.1, rubber 0.01, count and gap 0, the
    // derived values are 0 and the capacities 1000. The two ints become row 1's type and stopper,
    // and the layout goes to 0.
    Load(Bytes().Counts(10, 2, 0).Doubles({3, 0.3, 0.25, 0.08, 0.5, 1.1, 7, 0.05, 0.8, 0.02}).Ints({2, 1}), ten);
    EXPECT_DOUBLE_EQ(ten.Row(true).count, 3);
    EXPECT_DOUBLE_EQ(ten.Row(true).stopperGap, 0.02);
    EXPECT_DOUBLE_EQ(ten.Row(false).totalHeight, 0.1);
    EXPECT_DOUBLE_EQ(ten.Row(false).rubberThickness, 0.01);
    EXPECT_DOUBLE_EQ(ten.Row(false).count, 0);
    EXPECT_DOUBLE_EQ(ten.Row(false).stopperGap, 0);
    EXPECT_DOUBLE_EQ(ten.Row(true).k1, 0);
    EXPECT_DOUBLE_EQ(ten.Row(false).F2, 0);
    EXPECT_DOUBLE_EQ(ten.Row(true).vertical, 1000);
    EXPECT_EQ(ten.Row(true).type, 2);
    EXPECT_EQ(ten.Row(true).stopper, 1);
    EXPECT_EQ(ten.m_nRowLayout, 0);
    TBearings eight;
    eight.m_nRowLayout = 2;
    // Eight doubles end at the friction. G2 takes 0.9, the gap 0.05 and the type 0, and the layout
    // 2 set before is reset to 0.
    Load(Bytes().Counts(8, 0, 0).Doubles({4, 0.3, 0.25, 0.08, 0.5, 1.1, 7, 0.05}), eight);
    EXPECT_DOUBLE_EQ(eight.Row(true).friction, 0.05);
    EXPECT_DOUBLE_EQ(eight.Row(true).G2, 0.9);
    EXPECT_DOUBLE_EQ(eight.Row(true).stopperGap, 0.05);
    EXPECT_EQ(eight.Row(true).type, 0);
    EXPECT_EQ(eight.m_nRowLayout, 0);

    // 32 doubles: the capacities become 1000.
    TBearings b32;
    b32.SetVerticalCapacity(5, true);
    // The doubles are 0 to 31 in order, so row 2's count is the eleventh value, 10, and its F2 the
    // last, 31. Both capacities become 1000, replacing the 5 set before.
    std::vector<uint8_t> bytes32 = Bytes().Counts(32, 5, 0).Get();
    for (int i = 0; i < 32; ++i)
        bytes32 = Bytes().Append(bytes32).F64(i);
    bytes32 = Bytes().Append(bytes32).Ints({3, 0, 1, 0, 1});
    Load(bytes32, b32);
    EXPECT_DOUBLE_EQ(b32.Row(true).vertical, 1000);
    EXPECT_DOUBLE_EQ(b32.Row(false).vertical, 1000);
    EXPECT_DOUBLE_EQ(b32.Row(false).count, 10);
    EXPECT_DOUBLE_EQ(b32.Row(false).F2, 31);

    // Layout 1 prints the two-row heading but no second-row block.
    b.m_nRowLayout = 1;
    std::string text;
    b.WriteText(text, nullptr);
    EXPECT_EQ(text.rfind("\r\n<支座>\r\n双排支座\r\n第1排支座(前进侧)参数：", 0), 0u) << text;
    EXPECT_EQ(text.find("第2排支座"), std::string::npos);
    // The shear modulus line lists the ninth double, 0.9, before the sixth, 1.2.
    EXPECT_NE(text.find("\r\n抗剪弹性模量：正常状态 0.900MPa, 抗震状态 1.200MPa"), std::string::npos);
}

// The total width 13 is the deck width 11.5 plus the two 0.75 doubles. The record is 16 leading
// doubles, the 13 reactions, four horizontal forces and four transverse actions (each list ending
// in -1), then ten ints.
TEST_F(RecordsTest, SuperstructureBytesVersionsAndRules) {
    TSuperstructure s;
    EXPECT_DOUBLE_EQ(s.GetDeckWidth(), 11.5);
    EXPECT_DOUBLE_EQ(s.GetTotalWidth(), 13.0);
    Bytes golden;
    golden.Counts(13 + 24, 10, 0).Doubles({0, 0, 11.5, 0.75, 0.75, 90, 0, 0, 2, 2, 0, 30, 0.00001, -1, 20, 11.5});
    for (int i = 0; i < 13; ++i)
        golden.F64(0);
    golden.Doubles({0, 0, 0, -1, 0, 0, 0, -1}).Ints({1, 0, 0, 1, 0, 13, 4, 4, 0, 0});
    EXPECT_EQ(Hex(Store(s)), Hex(golden.Get()));

    // With the stored 30, case 1 gives 50 and case 0 gives 10. After SetHorizontalForceData puts
    // 10 in that place, case 0 gives 0.
    EXPECT_DOUBLE_EQ(s.GetTemperatureChange(1), 50);
    EXPECT_DOUBLE_EQ(s.GetTemperatureChange(0), 10);
    s.SetHorizontalForceData(2, 2, 0, 10, 0.00001);
    EXPECT_DOUBLE_EQ(s.GetTemperatureChange(0), 0);

    // With two rows the 26 reactions form two blocks of 13. Row 0 adds reactions[i] and
    // reactions[i + 13], row 1 takes the first and row -1 the second, so i = 4 gives 40 + 170.
    // Under code 1, index 11 gives 110, and index 20 throws.
    TSuperstructure two;
    two.m_nTwoRows = 1;
    two.m_Reactions.resize(26);
    for (int i = 0; i < 26; ++i)
        two.m_Reactions[i] = i * 10;
    EXPECT_DOUBLE_EQ(two.GetBearingLoad(4, 0), 40 + 170);
    EXPECT_DOUBLE_EQ(two.GetBearingLoad(4, 1), 40);
    EXPECT_DOUBLE_EQ(two.GetBearingLoad(4, -1), 170);
    g_nCurrentCode = 1;
    EXPECT_DOUBLE_EQ(two.GetBearingLoad(11, 0), 110);
    g_nCurrentCode = 0;
    EXPECT_THROW(two.GetBearingLoad(20, 0), std::invalid_argument);
    EXPECT_DOUBLE_EQ(s.GetBearingLoad(3, 1), 0);

    // n + 19 doubles with 9 ints: older forces, shrinkage 20, override width = clear width.
    TSuperstructure old;
    old.m_dShrinkageDrop = 5;
    old.m_Reactions[12] = 1.75;  // the bearing-line distance that a 12-reaction record keeps
    Bytes b19;
    // The 13 leading doubles carry the clear width 9.0 in third place, which becomes the override
    // width. Twelve reactions follow, then three horizontal forces and three transverse actions,
    // each list padded to four with -1.
    b19.Counts(12 + 19, 9, 0).Doubles({-20, 0, 9.0, 0.5, 0.5, 80, 1, 0, 3, 1, -1, 25, 0.000012});
    for (int i = 0; i < 12; ++i)
        b19.F64(100 + i);
    b19.Doubles({1, 2, 3, 4, 5, 6}).Ints({0, 0, 2, 1, 0, 12, 3, 3, 7});
    Load(b19.Get(), old);
    // The shrinkage set to 5 above is reset to 20, and reactions[12], beyond the twelve read,
    // keeps its 1.75.
    EXPECT_DOUBLE_EQ(old.m_dShrinkageDrop, 20);
    EXPECT_DOUBLE_EQ(old.m_dOverrideWidth, 9.0);
    EXPECT_DOUBLE_EQ(old.m_dFurtherValue, -1);
    ASSERT_EQ(old.m_Reactions.size(), 13u);
    EXPECT_DOUBLE_EQ(old.m_Reactions[11], 111);
    EXPECT_DOUBLE_EQ(old.m_Reactions[12], 1.75);
    EXPECT_EQ(old.m_HorizontalForces, (std::vector<double>{1, 2, 3, -1}));
    EXPECT_EQ(old.m_TransverseActions, (std::vector<double>{4, 5, 6, -1}));
    // Of the nine ints, the third becomes the load class and the ninth the row state, and the
    // override flag is 0.
    EXPECT_EQ(old.m_nRowState, 7);
    EXPECT_EQ(old.m_nOverrideFlag, 0);
    EXPECT_EQ(old.m_nLoadClass, 2);

    // 8 ints and n + 22 doubles.
    TSuperstructure r22;
    Bytes b22;
    // Here 14 leading doubles come first, the fourteenth being the further value 5, and the last
    // four doubles are the transverse actions. The width again comes from the third double, 12.
    b22.Counts(13 + 22, 8, 0).Doubles({30, 30, 12, 1, 1, 90, 2, 0, 2, 2, 100, 30, 0.00001, 5});
    for (int i = 0; i < 13; ++i)
        b22.F64(i);
    b22.Doubles({1, 2, 3, 4, 5, 6, 7, 8}).Ints({1, 0, 0, 1, 0, 13, 4, 4});
    Load(b22.Get(), r22);
    EXPECT_DOUBLE_EQ(r22.m_dFurtherValue, 5);
    EXPECT_DOUBLE_EQ(r22.m_dShrinkageDrop, 20);
    EXPECT_DOUBLE_EQ(r22.m_dOverrideWidth, 12);
    EXPECT_EQ(r22.m_TransverseActions, (std::vector<double>{5, 6, 7, 8}));

    // Unknown int count: unchanged.
    TSuperstructure same;
    // Three ints match no version, so Load leaves the record as it was and it still stores the
    // default bytes.
    Load(Bytes().Counts(0, 3, 0).Ints({5, 5, 5}), same);
    EXPECT_EQ(Hex(Store(same)), Hex(golden.Get()));

    // Texts.
    TSuperstructure simple;
    // A negative left span selects simple-span reactions. The text prints the span's size, 20.000
    // m, and the load table stops after row 11.
    simple.m_dLeftSpan = -20;
    EXPECT_TRUE(simple.UsesSimpleSpanReactions());
    std::string text;
    simple.WriteText(text, nullptr, 1);
    EXPECT_NE(text.find("\r\n桥梁跨径：20.000m"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n桥面纵坡：0.000%"), std::string::npos);
    simple.WriteLoadText(text, nullptr, 1);
    EXPECT_EQ(text.rfind("\r\n<上部荷载信息>\r\n(以下活载的支反力按简支梁计算)\r\n───支反力───\r\n序号│荷  载  大  小│荷载说明", 0),
              0u)
        << text;
    EXPECT_NE(text.find("\r\n 11 │       0.000kN│"), std::string::npos);
    EXPECT_EQ(text.find("\r\n 12 │"), std::string::npos);

    TSuperstructure bridge;
    bridge.SetHorizontalForceData(2, 2, -1, 30, 0.00001);
    // The text writes the two braking lanes set here and the expansion coefficient 0.00001 with
    // six decimals.
    bridge.WriteText(text, nullptr, 3);
    EXPECT_NE(text.find("\r\n制动车列数：2"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n主梁线膨胀系数：0.000010"), std::string::npos);

    // The two-row table prints the bearing-line distances from reactions[12] and reactions[25],
    // 120 and 250, and shows row 1 as reactions[0] and reactions[13], 0 and 130.
    two.WriteLoadText(text, nullptr, 2);
    EXPECT_NE(text.find("\r\n桥墩上布置有双排支座\r\n前排支座线距离桥墩轴线的距离120.000m\r\n后排支座线距离桥墩轴线的距离250.000m"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\n  1 │       0.000kN│     130.000kN│"), std::string::npos) << text;

    // The Algerian rules: row 1 is the sum and row 2 the difference of the first two reactions,
    // twelve rows, and the seismic forces when given.
    g_nCurrentCode = 1;
    // Row 1 is 0 + 10 = 10 and 130 + 140 = 270, and row 2 is 0 − 10 and 130 − 140. Row 12 shows
    // reactions[11] and [24], and the fourth horizontal force, 7, is printed in row 3.
    two.m_HorizontalForces[3] = 7;
    two.WriteLoadText(text, nullptr, 2);
    EXPECT_NE(text.find("\r\n  1 │      10.000kN│     270.000kN│"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n  2 │     -10.000kN│     -10.000kN│"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n 12 │     110.000kN│     240.000kN│"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n  3 │       7.000kN│"), std::string::npos) << text;
    g_nCurrentCode = 0;
}

TEST_F(RecordsTest, WindLoadAndBridgeCommonData) {
    TWindLoad w;
    EXPECT_EQ(Hex(Store(w)), Hex(Bytes().Counts(8, 1, 0).Doubles({1.0, 1.3, 1.0, 1.0, 1.38, 20.0, -1.0, 1.5}).Ints({0})));
    TWindLoad r;
    r.SetInputs(2, 3, 4, 5, 2);
    // Seven doubles and two ints match no known version, so the whole record returns to its
    // defaults, dropping the inputs set before, and stores the same bytes as a new one.
    Load(Bytes().Counts(7, 2, 0).Doubles({9, 9, 9, 9, 9, 9, 9}).Ints({3, 3}), r);
    double k0, k3, H, V10;
    int rough;
    r.GetInputs(k0, k3, H, V10, rough);
    EXPECT_EQ(Hex(Store(r)), Hex(Store(TWindLoad())));
    EXPECT_EQ(rough, 0);

    // The common data stores each member record in turn, with the seismic one last, and a reload
    // gives identical bytes.
    TBridgeCommonData b;
    b.m_Seismic.SetPeakAcceleration(0.15);
    b.m_Backfill.m_dUnitWeight = 18;
    b.m_FoundationSoil.m_dFa = 300;
    b.m_Bearings.SetRow1Types(2, 1);
    b.m_Materials[3].m_dCover = 0.07;
    b.m_Superstructure.m_dSkew = 75;
    const std::vector<uint8_t> bytes = Store(b);
    // The seismic record comes last.
    const std::vector<uint8_t> seismic = Store(b.m_Seismic);
    ASSERT_GT(bytes.size(), seismic.size());
    EXPECT_TRUE(std::equal(seismic.begin(), seismic.end(), bytes.end() - seismic.size()));
    TBridgeCommonData back;
    Load(bytes, back);
    EXPECT_EQ(Hex(Store(back)), Hex(bytes));
    EXPECT_DOUBLE_EQ(back.m_Seismic.GetPeakAcceleration(), 0.15);
    EXPECT_DOUBLE_EQ(back.m_FoundationSoil.m_dFa, 300);
}
