// The pile length calculator's book and soil column drawing, read from result bags.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "tools/tests/DrawingFit.h"
#include "tools/tests/PileLengthTestSupport.h"

using namespace plntest;

namespace {

// A complete friction reply: ints[2] 0 marks friction, and it carries twelve doubles and two
// strings. doubles[0] 25.5 is the length that the drawing prints as "L=25.5m".
CResult FrictionBag()
{
    CResult r;
    r.ints = {1, 3, 0};
    r.doubles = {25.5, 7000, 7123.456, 7000, 1250.25, 5873.206, 0, 0, 0.7, 147, 0.7, 18};
    r.strings = {"", "桩端进入第3层 10.500 m。"};
    return r;
}

// An end-bearing reply: ints[2] 1 and exactly the eight doubles that such a reply needs.
CResult EndBearingBag()
{
    CResult r;
    r.ints = {1, 2, 1};
    r.doubles = {12.75, 7000, 7400, 7000, 4240.5, 3159.5, 1100, 2059.5};
    r.strings = {"", "端承桩计算完毕。"};
    return r;
}

// Each test starts from the prepared 2004-series codes.
class TpilelengthBookTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareCodes(); }
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(TpilelengthBookTest, BooksOfFrictionEndBearingAndFailedBags)
{
    CTpilelength friction;
    friction.m_Status = FrictionBag();
    // The book prints both the entered free length (2) and the corrected one (5), as the first
    // expected line shows.
    friction.m_dEnteredL0 = 2;
    friction.m_dL0 = 5;  // corrected
    friction.m_dPileTop = 10;
    friction.m_dSoilTop = 5;
    friction.m_Layers[0].m_nRock = 4;
    friction.m_Layers[0].m_strName = "砂土:砾砂/粗砂";
    friction.m_Layers[1].m_nPermeable = 0;
    ExpectGolden(BookBytes(friction), "book_friction.txt");
    // BookBytes writes a fresh temporary file on each call, so the golden check and the text read
    // here see separately written books.
    const std::string text = Utf16FileText(BookBytes(friction));
    EXPECT_TRUE(Contains(text, "自由桩长    h0(m) ：2.000 m, 修正自由桩长    h0(m) ：5.000 m\r\n"));
    // A sand is soil in the nature column and keeps its name in the last.
    EXPECT_TRUE(Contains(text, "│土层│")) << text;
    EXPECT_TRUE(Contains(text, "│砂土:砾砂/粗砂\r\n"));
    EXPECT_TRUE(Contains(text, "桩基承载方式：摩擦桩\r\n"));
    EXPECT_TRUE(Contains(text, " kN/m³│"));  // the caret becomes a superscript
    EXPECT_TRUE(Contains(text, "  MPa │"));
    // A file of the 2013 series gets the book of the 2004 series, its input included.
    CTpilelength code2 = friction;
    // Only the code index differs, yet the text must match the friction book exactly.
    code2.m_ProjectInfo.m_nCodeIndex = 2;
    EXPECT_EQ(Utf16FileText(BookBytes(code2)), text);

    CTpilelength endBearing;
    endBearing.m_Status = EndBearingBag();
    // With calc mode 2 and the end-bearing bag, the mode line reads "按计算情况，端承桩", and no "qr ="
    // line is printed.
    endBearing.m_nCalcMode = 2;
    endBearing.m_nShape = 1;
    endBearing.m_dB = 2;
    endBearing.m_nGroundwater = 1;
    endBearing.m_dGroundwater = -1.5;
    ExpectGolden(BookBytes(endBearing), "book_endbearing.txt");
    const std::string eb = Utf16FileText(BookBytes(endBearing));
    EXPECT_TRUE(Contains(eb, "桩基承载方式：按计算情况，端承桩\r\n"));
    EXPECT_TRUE(Contains(eb, "自由桩长    h0(m) ：0.000 m\r\n"));
    EXPECT_FALSE(Contains(eb, "qr  ="));

    CTpilelength failed;
    // The second int chooses the failure text: -1 adds the line asking for deeper soil
    // information, and 3 prints only "计算失败!". A bag of a single int must still print the failure.
    failed.m_Status.ints = {0, -1};
    const std::string f = Utf16FileText(BookBytes(failed));
    EXPECT_TRUE(Contains(f, "\r\n[桩长计算结果]\r\n\r\n\r\n计算失败!\r\n土层信息不足，需要更深的土层信息来计算桩长!\r\n"));
    ExpectGolden(BookBytes(failed), "book_failed.txt");
    failed.m_Status.ints = {0, 3};
    const std::string f3 = Utf16FileText(BookBytes(failed));
    EXPECT_TRUE(Contains(f3, "\r\n计算失败!\r\n"));
    EXPECT_FALSE(Contains(f3, "土层信息不足"));
    failed.m_Status.ints = {0};  // a failure of one int only
    EXPECT_TRUE(Contains(Utf16FileText(BookBytes(failed)), "\r\n计算失败!\r\n"));

    // The heading of a book that is not continued.
    const std::string headed = Utf16FileText(BookBytes(friction, 0));
    // rfind from position 0 returning 0 is a prefix test: with continued 0 the book starts with
    // the heading.
    EXPECT_EQ(headed.rfind("Ostrelv3.0(Korvi) 实用计算工具\r\n\r\n\t\t\t桩长计算\r\n\r\n", 0), 0u) << headed.substr(0, 80);
}

// Each case starts from the full friction bag and cuts one part short. CheckResults must name the
// case's missing item and HasLength must be false. The book prints the incomplete-result failure
// in place of any calculated length.
TEST_F(TpilelengthBookTest, ShortBagsPrintTheFailureWithWhatIsMissing)
{
    struct {
        const char* name;
        std::vector<int32_t> ints;
        size_t doubles, strings;
        const char* missing;
    } cases[] = {
        {"two ints", {1, 3}, 12, 2, "整数2"},
        {"friction with eight doubles", {1, 3, 0}, 8, 2, "实数11"},
        {"end-bearing with six doubles", {1, 3, 1}, 6, 2, "实数7"},
        {"one string", {1, 3, 0}, 12, 1, "字符串1"},
        {"no doubles", {1, 3, 1}, 0, 2, "实数5"},
    };
    for (const auto& c : cases) {
        CTpilelength p;
        p.m_Status = FrictionBag();
        p.m_Status.ints = c.ints;
        p.m_Status.doubles.resize(c.doubles);
        p.m_Status.strings.resize(c.strings);
        EXPECT_TRUE(Contains(p.CheckResults(), c.missing)) << c.name << ": " << p.CheckResults();
        EXPECT_FALSE(p.HasLength());
        const std::string text = Utf16FileText(BookBytes(p));
        EXPECT_TRUE(Contains(text, "[桩长计算结果]\r\n\r\n\r\n计算失败!\r\n计算结果不完整（")) << c.name;
        EXPECT_FALSE(Contains(text, "计算桩长")) << c.name;
    }
    CTpilelength p;
    p.m_Status = FrictionBag();
    // Eight doubles leave a friction bag short, so this golden book holds the incomplete-result
    // failure.
    p.m_Status.doubles.resize(8);
    ExpectGolden(BookBytes(p), "book_short.txt");
    // An end-bearing pile needs only eight.
    p.m_Status.ints[2] = 1;
    EXPECT_TRUE(p.HasLength());
}

// Worked example with the default layers: the scale is 2.8 and the soil top is drawn at 240. 2 m
// above it is 240 + 2 × 2.8 = 245.6. The 5 m layer spans 14 units and the 10 m layer 28. -45 m
// lies 30 m into the 60 m layer, 30 × 2.8 = 84 units further down. The column's bottom, -75,
// returns the second argument.
TEST_F(TpilelengthBookTest, DrawingScaleAndLevelsFollowTheWorkedExample)
{
    CTpilelength p;  // layers of 5, 10 and 60 m, soil top 0
    EXPECT_DOUBLE_EQ(p.DrawingScale(), 2.8);
    EXPECT_NEAR(p.DrawingLevelOf(2, -1), 245.6, 1e-9);  // 2 m above the soil top
    EXPECT_DOUBLE_EQ(p.DrawingLevelOf(0, -1), 240);
    EXPECT_NEAR(p.DrawingLevelOf(-5, -1), 240 - 14, 1e-9);
    EXPECT_NEAR(p.DrawingLevelOf(-10, -1), 240 - 14 - 14, 1e-9);  // half way down the 28 units
    EXPECT_NEAR(p.DrawingLevelOf(-45, -1), 240 - 14 - 28 - 84, 1e-9);
    EXPECT_DOUBLE_EQ(p.DrawingLevelOf(-75, -1), -1);  // the bottom of the last layer: the fallback

    // Layers of 1 and 99 m give 2.1, and in both this and the default case thickness times scale
    // is 210 (100 × 2.1, 75 × 2.8). The thin layer is drawn 9 units high (240 − 231) rather than
    // 2.1.
    p.m_Layers.resize(2);
    p.m_Layers[0].m_dThickness = 1;
    p.m_Layers[1].m_dThickness = 99;
    EXPECT_DOUBLE_EQ(p.DrawingScale(), 2.1);
    EXPECT_NEAR(p.DrawingLevelOf(-1, -1), 231, 1e-9);  // the 1 m layer is drawn 9 units high, room for its text
    for (CSoil& s : p.m_Layers)
        s.m_dThickness = 0;
    // With no thickness at all the scale is 5, and 10 m of layers also gives 5, the cap.
    EXPECT_DOUBLE_EQ(p.DrawingScale(), 5);
    p.m_Layers[0].m_dThickness = 10;
    EXPECT_DOUBLE_EQ(p.DrawingScale(), 5);  // at most 5
}

// One line per recorded call, so the drawing can be compared as golden text and searched for its
// labels.
std::string Calls(const CPictalRecorder& recorder)
{
    std::string calls;
    for (const TPictalCall& c : recorder.Calls())
        calls += c.ToString() + "\n";
    return calls;
}

TEST_F(TpilelengthBookTest, WholeDrawingAndItsPendingLength)
{
    CPromptRecorder prompts;
    // CPictal takes the recorder and Release drops the test's own reference; recorder is used only
    // while pictal is alive.
    auto* recorder = new CPictalRecorder;
    CPictal pictal(recorder);
    recorder->Release();

    // No service here: the bag set beforehand stays (a request without reply changes nothing).
    CTpilelength p;
    p.m_dPileTop = 2;
    p.m_dL0 = 2;
    p.m_nGroundwater = 1;
    p.m_dGroundwater = -3;
    p.m_Layers[0].m_nPermeable = 0;
    p.m_Layers[0].m_dSideFriction = -5;
    p.m_Status = FrictionBag();
    // The bag is set by hand, so the drawing reads it directly, and no prompt may appear.
    p.DrawPileSoilColumn(&pictal);
    const std::string calls = Calls(*recorder);
    const std::vector<uint8_t> bytes(calls.begin(), calls.end());
    ExpectGolden(bytes, "drawing_calls.txt");
    EXPECT_TRUE(prompts.texts.empty());
    EXPECT_TRUE(Contains(calls, "\"L=25.5m\""));
    EXPECT_TRUE(Contains(calls, "\"L0=2.0m\""));
    // The tip 25.5 m below the pile top at 2: elevation -23.5, in the third layer.
    EXPECT_TRUE(Contains(calls, "\"-23.500\""));

    // Without a complete result the pile's length is pending.
    recorder->ClearCalls();
    // Three doubles make the result incomplete, so the length label gives way to the pending text.
    p.m_Status.doubles.resize(3);
    p.DrawPileSoilColumn(&pictal);
    const std::string pending = Calls(*recorder);
    EXPECT_TRUE(Contains(pending, "\"桩长待计算\""));
    EXPECT_FALSE(Contains(pending, "\"L=25.5m\""));
    recorder->ClearCalls();
    // A fresh object has a not-calculated status and no groundwater set, so it shows both the
    // pending length and the no-groundwater label.
    CTpilelength fresh;
    fresh.DrawPileSoilColumn(&pictal);
    EXPECT_TRUE(Contains(Calls(*recorder), "\"桩长待计算\""));
    EXPECT_TRUE(Contains(Calls(*recorder), "\"未见地下水\""));
}

// Six layouts are each drawn on a fresh recorder. For each one, no two texts may clash, no text
// may be smaller than 10.5 pixels, and everything drawn must lie within the frame less 5 on each
// side.
TEST_F(TpilelengthBookTest, TheSoilColumnsTextsReadStandApartAndInsideItsFrame)
{
    CPromptRecorder prompts;
    struct TCase {
        const char* what;
        std::function<void(CTpilelength&)> make;
    };
    const TCase cases[] = {
        {"no groundwater, the pile top at the soil top", [](CTpilelength&) {}},
        {"groundwater, a free length", [](CTpilelength& p) {
             p.m_dPileTop = 2;
             p.m_dL0 = 2;
             p.m_nGroundwater = 1;
             p.m_dGroundwater = -3;
         }},
        {"a free length of 1 m: its ends closer than a text", [](CTpilelength& p) {
             p.m_dPileTop = 1;
             p.m_dL0 = 1;
         }},
        {"groundwater 1 m under the pile top", [](CTpilelength& p) {
             p.m_nGroundwater = 1;
             p.m_dGroundwater = -1;
         }},
        {"thin layers with long names", [](CTpilelength& p) {
             // resize copies layer 0 into the seven new layers. The loop then makes seven layers 1
             // m thick and the eighth 90 m, all with the same long name.
             p.m_Layers.resize(8, p.m_Layers[0]);
             for (size_t i = 0; i < p.m_Layers.size(); ++i) {
                 p.m_Layers[i].m_dThickness = i == 7 ? 90 : 1;
                 p.m_Layers[i].m_strName = "粉质黏土夹粉砂及砾石";
             }
         }},
        {"the length not calculated", [](CTpilelength& p) { p.m_Status.doubles.clear(); p.m_Status.ints = {0}; }},
    };
    for (const TCase& k : cases) {
        auto* recorder = new CPictalRecorder;
        CPictal pictal(recorder);
        recorder->Release();
        CTpilelength p;
        p.m_Status = FrictionBag();
        k.make(p);
        p.DrawPileSoilColumn(&pictal);
        const std::vector<TPictalCall>& calls = recorder->Calls();
        EXPECT_EQ(FindTextClashes(calls), std::vector<std::string>()) << k.what;
        EXPECT_GE(drawingfit::LeastTextPixels(calls), 10.5) << k.what;
        // The hidden frame holds everything with room to spare: the preview fits it, not the
        // bottom layer's line, to the window's edge.
        TSketchBox frame;
        // The frame is the rectangle call whose fifth and sixth arguments are 0; if several match,
        // the last one found is kept.
        for (const TPictalCall& c : recorder->CallsOf(DISPID_PICTAL_XRECTANGLE))
            if (c.args[4].ToDouble() == 0 && c.args[5].ToInt() == 0)
                frame = drawingfit::RectangleCallBox(c);
        ASSERT_FALSE(frame.IsEmpty()) << k.what;
        std::vector<TPictalCall> drawn;
        for (const TPictalCall& c : calls)
            if (c.id != DISPID_PICTAL_XRECTANGLE || drawingfit::RectangleCallBox(c).left != frame.left)
                drawn.push_back(c);
        const TSketchBox extent = drawingfit::Extent(drawn);
        EXPECT_TRUE(extent.Within(frame.Widened(-5))) << k.what;
    }
}

}  // namespace
