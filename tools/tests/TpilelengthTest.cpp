// The pile length calculator's data object: defaults, the ".pln" stream with its older and damaged
// forms, the setters, the free-length correction, the layer count and the grid's cell texts.
#include <gtest/gtest.h>

#include "model/ValueRecord.h"
#include "tools/tests/PileLengthTestSupport.h"

using namespace plntest;

namespace {

class TpilelengthTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareCodes(); }
};

// A value record followed by soil records.
std::vector<uint8_t> File(const TValueRecord& rec, const std::vector<CSoil>& layers)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << rec;
        for (const CSoil& s : layers)
            ar << s;
    }
    return mem.Data();
}

TEST_F(TpilelengthTest, DefaultsSaveAndLoadBackWithoutAProjectRecord)
{
    g_nCurrentCode = 1;  // the calculator sets its own code without touching the current one
    CTpilelength p;
    EXPECT_EQ(g_nCurrentCode, 1);
    g_nCurrentCode = 0;
    EXPECT_EQ(p.m_ProjectInfo.m_nCodeIndex, 0);
    EXPECT_EQ(p.m_ProjectInfo.m_Standards, (std::vector<int32_t>{3}));
    EXPECT_EQ(p.m_Status.ints, (std::vector<int32_t>{-1}));
    EXPECT_TRUE(p.m_Status.doubles.empty());
    EXPECT_EQ(p.m_dEnteredL0, p.m_dL0);
    ASSERT_EQ(p.m_Layers.size(), 3u);
    EXPECT_EQ(p.m_nLayerCount, 3);
    // The default layers: thickness, nature, qk, [fa0], frk (kPa); all named "土层".
    const double expected[3][5] = {{5, 0, 50, 300, 0}, {10, 1, 60, 200, 2000}, {60, 1, 55, 350, 3000}};
    for (size_t i = 0; i < 3; ++i) {
        const CSoil& s = p.m_Layers[i];
        EXPECT_EQ(std::vector<double>({s.m_dThickness, double(s.m_nRock), s.m_dSideFriction, s.m_dFa0, s.m_dFrk}),
            std::vector<double>(expected[i], expected[i] + 5));
        EXPECT_EQ(s.m_strName, "土层");
        EXPECT_DOUBLE_EQ(s.m_dC1, 0.4);
        EXPECT_DOUBLE_EQ(s.m_dC2, 0.024);
    }

    const std::vector<uint8_t> bytes = Stream(p);
    // Directly the counts 11, 5, 0.
    EXPECT_EQ(testsupport::Hex(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 12)),
        "0B 00 00 00 05 00 00 00 00 00 00 00");
    ExpectGolden(bytes, "default.pln");

    testsupport::TempDir dir;
    ASSERT_TRUE(p.SaveToFile(dir.File("a.pln")));
    CTpilelength back;
    back.m_dNd = 1;
    back.m_Layers.resize(1);
    ASSERT_TRUE(back.LoadFromFile(dir.File("a.pln")));
    EXPECT_TRUE(back.LoadComplete());
    EXPECT_EQ(Stream(back), bytes);
}

TEST_F(TpilelengthTest, OlderLayoutLoadsByItsCounts)
{
    CTpilelength p;
    TValueRecord rec;
    rec.doubles = {8000, 1.3, 1.2, 0.1, 2.5, 0.8, 12, 9};
    rec.ints = {2, 1, 2, 1};
    const std::vector<uint8_t> bytes = File(rec, {p.m_Layers[0], p.m_Layers[2]});
    ExpectGolden(bytes, "older.pln");

    CPromptRecorder prompts;
    CTpilelength q;
    q.m_nGroundwater = 1;
    q.m_dGroundwater = 3;
    q.m_dDesignLength = 20;
    Load(q, bytes);
    EXPECT_TRUE(prompts.texts.empty());
    EXPECT_TRUE(q.LoadComplete());
    EXPECT_DOUBLE_EQ(q.m_dNd, 8000);
    EXPECT_DOUBLE_EQ(q.m_dK, 1);  // whatever the file held
    EXPECT_DOUBLE_EQ(q.m_dD, 1.2);
    EXPECT_DOUBLE_EQ(q.m_dL0, 2.5);
    EXPECT_DOUBLE_EQ(q.m_dPileTop, 12);
    EXPECT_DOUBLE_EQ(q.m_dSoilTop, 9);
    EXPECT_DOUBLE_EQ(q.m_dB, -1);
    EXPECT_DOUBLE_EQ(q.m_dGroundwater, -9999);
    EXPECT_DOUBLE_EQ(q.m_dDesignLength, -1);
    EXPECT_EQ(q.m_nGroundwater, 0);
    EXPECT_EQ(q.m_nCalcMode, 2);
    EXPECT_EQ(q.m_nShape, 1);
    ASSERT_EQ(q.m_Layers.size(), 2u);
    EXPECT_DOUBLE_EQ(q.m_Layers[1].m_dThickness, 60);
    // Saved again it has the current layout.
    const std::vector<uint8_t> again = Stream(q);
    EXPECT_EQ(testsupport::Hex(std::vector<uint8_t>(again.begin(), again.begin() + 12)),
        "0B 00 00 00 05 00 00 00 00 00 00 00");
}

struct TDamaged {
    const char* name;
    std::vector<double> doubles;
    std::vector<int32_t> ints;
    int layers;              // soil records that follow
    bool soilWithoutInts;    // the first soil record carries no ints
    size_t cut;              // bytes cut from the end
    bool loads;              // false: refused with the framework's message, nothing changed
    bool complete;
    double nd;               // Nd afterwards
    size_t layersAfter;
};

TEST_F(TpilelengthTest, OlderAndDamagedRecords)
{
    const std::vector<double> six = {6000, 1, 1, 0, 1, 0.6};
    const std::vector<double> eleven = {9000, 1, 1, 0, 1, 0.6, 5, 4, 1, 2, 30};
    const TDamaged cases[] = {
        {"six doubles, three ints", six, {1, 0, 2}, 2, false, 0, true, true, 6000, 2},
        {"nine doubles", {6000, 1, 1, 0, 1, 0.6, 5, 4, 0.9}, {0, 0, 1, 1, 1}, 1, false, 0, true, true, 6000, 1},
        {"odd doubles keep the values", {1, 2, 3}, {0, 0, 1, 0, 0}, 1, false, 0, true, true, 7000, 1},
        {"negative count", eleven, {0, 0, -1, 0, 0}, 0, false, 0, false, false, 7000, 3},
        {"two ints", eleven, {0, 0}, 1, false, 0, false, false, 7000, 3},
        {"count beyond the file", eleven, {0, 0, 1000000, 0, 0}, 2, false, 0, false, false, 7000, 3},
        {"soil record without ints", eleven, {0, 0, 2, 0, 0}, 2, true, 0, false, false, 7000, 3},
        {"cut in the last layer", eleven, {0, 0, 2, 0, 0}, 2, false, 9, false, false, 7000, 3},
        {"cut in the value record", eleven, {0, 0, 2, 0, 0}, 0, false, 40, false, false, 7000, 3},
        {"a layer more than counted", eleven, {0, 0, 1, 0, 0}, 2, false, 0, true, false, 9000, 1},
    };
    for (const TDamaged& c : cases) {
        TValueRecord rec;
        rec.doubles = c.doubles;
        rec.ints = c.ints;
        CSoil layer;
        layer.m_dThickness = 7;
        std::vector<uint8_t> bytes = File(rec, std::vector<CSoil>(static_cast<size_t>(c.layers), layer));
        if (c.soilWithoutInts) {
            TValueRecord bare;
            bare.doubles.assign(15, 1.0);
            bare.strings = {"土层"};
            CMemFile mem;
            {
                CArchive ar(mem, CArchive::store);
                ar << rec << bare << layer;
            }
            bytes = mem.Data();
        }
        bytes.resize(bytes.size() - c.cut);
        CPromptRecorder prompts;
        CTpilelength p;
        EXPECT_EQ(Load(p, bytes), c.loads) << c.name;
        if (c.loads) {
            EXPECT_EQ(p.LoadComplete(), c.complete) << c.name;
        }
        EXPECT_EQ(prompts.texts.size(), c.complete ? 0u : 1u) << c.name;
        if (!c.complete && !prompts.texts.empty()) {
            // The older-file warning only for a file that loads; a damaged one gets the framework's text.
            EXPECT_EQ(prompts.texts[0].find("这可能是由于您打开了一个老版本的数据文件造成的") != std::string::npos,
                c.loads) << c.name;
            EXPECT_EQ(prompts.flags[0] & 0xF0u, unsigned(c.loads ? MB_ICONWARNING : MB_ICONERROR)) << c.name;
        }
        EXPECT_DOUBLE_EQ(p.m_dNd, c.nd) << c.name;
        EXPECT_EQ(p.m_Layers.size(), c.layersAfter) << c.name;
        EXPECT_EQ(p.m_nLayerCount, static_cast<int>(p.m_Layers.size())) << c.name;
        EXPECT_DOUBLE_EQ(p.m_dK, 1) << c.name;
    }
}

TEST_F(TpilelengthTest, PileParametersAndCopy)
{
    struct {
        int shape;
        double b, expected;
    } cases[] = {{0, 2, 1.5}, {1, -1, 1.5}, {1, 0.8, 0.8}, {1, 0, 0}};
    for (const auto& c : cases) {
        CTpilelength p;
        p.SetPileParameters(5000, 1.2, c.shape, 1.5, c.b, 0.05, 2, 0.8);
        double Nd, k, D, b, delta, L0, m0;
        int shape;
        p.GetPileParameters(Nd, k, shape, D, b, delta, L0, m0);
        EXPECT_EQ(std::vector<double>({Nd, k, double(shape), D, b, delta, L0, m0}),
            std::vector<double>({5000, 1.2, double(c.shape), 1.5, c.expected, 0.05, 2, 0.8}));
    }
    CTpilelength a;
    a.SetCalcOptions(2, 1, 3);
    a.m_dPileTop = 4;
    a.m_Layers.resize(5);
    a.m_dEnteredL0 = 9;
    a.m_Status.ints = {1, 2, 0};
    CTpilelength b;
    b = a;
    EXPECT_EQ(Stream(b), Stream(a));
    EXPECT_EQ(b.m_nLayerCount, 5);
    EXPECT_EQ(b.m_Status.ints, a.m_Status.ints);
    EXPECT_DOUBLE_EQ(b.m_dEnteredL0, 0);  // the entered free length is not copied
}

TEST_F(TpilelengthTest, FreeLengthCorrection)
{
    struct {
        double top, L0, soil;
        bool message;
        double L0After;
    } cases[] = {
        {10, 2, 5, true, 5},     // entry 8 above the soil top 5
        {10, -1, 12, false, -1}, // entry 10 below the soil top
        {10, 3, 7, false, 3},    // entry 7 at the soil top
        {10, -1, 4, true, 6},    // a negative L0 counts as 0: the free length ends at the soil top
        {10, 0, 10, false, 0},
    };
    for (const auto& c : cases) {
        CPromptRecorder prompts;
        CTpilelength p;
        p.m_dPileTop = c.top;
        p.m_dL0 = c.L0;
        p.m_dSoilTop = c.soil;
        EXPECT_EQ(p.PrepareSoilLayers(), c.message) << c.top << " " << c.L0 << " " << c.soil;
        EXPECT_DOUBLE_EQ(p.m_dL0, c.L0After) << c.L0;
        EXPECT_DOUBLE_EQ(p.m_dEnteredL0, c.L0);
        EXPECT_LE(p.m_dPileTop - std::max(p.m_dL0, 0.0), c.soil);  // the free length reaches the soil
        ASSERT_EQ(prompts.texts.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(prompts.texts[0], "考虑自由桩长之后，仍有部分桩身高出已有土层，高出部分程序将自动按自由桩长考虑！");
        }
    }
    // Told or not, the correction is the same.
    CPromptRecorder prompts;
    CTpilelength p;
    p.m_dPileTop = 10;
    p.m_dL0 = 2;
    p.m_dSoilTop = 5;
    EXPECT_TRUE(p.PrepareSoilLayers(CTpilelength::FreeLengthNotice::Silent));
    EXPECT_DOUBLE_EQ(p.m_dL0, 5);
    EXPECT_TRUE(prompts.texts.empty());
}

TEST_F(TpilelengthTest, RequestWithoutServiceKeepsTheStatusNotCalculated)
{
    CPromptRecorder prompts;
    CTpilelength p;
    EXPECT_FALSE(p.RunCalculation());
    EXPECT_EQ(p.GetStatus(), -1);
    EXPECT_FALSE(p.HasLength());
    // The request was the ".pln" stream itself.
    CTpilelength q;
    EXPECT_EQ(std::vector<uint8_t>(p.GetInput().begin(), p.GetInput().end()), Stream(q));
}

TEST_F(TpilelengthTest, LayerCountCopiesTheLastLayerAndRefusesNonsense)
{
    CTpilelength p;
    p.m_Layers[2].m_dThickness = 33;
    EXPECT_EQ(p.SetLayerCount(5), CTpilelength::LayerCountChange::Changed);
    ASSERT_EQ(p.m_Layers.size(), 5u);
    EXPECT_EQ(p.m_nLayerCount, 5);
    EXPECT_DOUBLE_EQ(p.m_Layers[3].m_dThickness, 33);
    EXPECT_DOUBLE_EQ(p.m_Layers[4].m_dFrk, 3000);
    EXPECT_EQ(p.SetLayerCount(5), CTpilelength::LayerCountChange::Unchanged);
    for (int bad : {0, -3, CTpilelength::kMaxLayers + 1}) {
        EXPECT_NE(p.SetLayerCount(bad), CTpilelength::LayerCountChange::Changed) << bad;
        EXPECT_EQ(p.m_Layers.size(), 5u);
        EXPECT_EQ(p.m_nLayerCount, 5);
    }
    EXPECT_EQ(p.SetLayerCount(2), CTpilelength::LayerCountChange::Changed);
    EXPECT_DOUBLE_EQ(p.m_Layers[1].m_dThickness, 10);
    // An empty list grows by default soil records.
    p.m_Layers.clear();
    EXPECT_EQ(p.SetLayerCount(2), CTpilelength::LayerCountChange::Changed);
    ASSERT_EQ(p.m_Layers.size(), 2u);
    EXPECT_DOUBLE_EQ(p.m_Layers[1].m_dThickness, CSoil().m_dThickness);
}

// The grid shows a layer's numbers with one to three decimals: a cell left as shown gives the
// layer's value back to the last bit, a cell typed over takes what was typed.
TEST_F(TpilelengthTest, GridCellsLeftAsShownKeepTheLayersValuesWhole)
{
    CSoil layer = CTpilelength().m_Layers[0];
    layer.m_dThickness = 6.009784785170356;
    layer.m_dSideFriction = 42.842858437553987;
    layer.m_dFrk = 2519.0462077883806;
    layer.m_dC1 = layer.m_dMTip = 0.41234567;
    layer.m_dSeismicCoefficient = 1.0 / 3;
    const CSoil stored = layer;
    std::vector<std::string> cells = CTpilelength::LayerCells(layer);
    CTpilelength::TakeLayerCells(layer, cells);
    EXPECT_EQ(layer.m_dThickness, stored.m_dThickness);
    EXPECT_EQ(layer.m_dSideFriction, stored.m_dSideFriction);
    EXPECT_EQ(layer.m_dFrk, stored.m_dFrk);
    EXPECT_EQ(layer.m_dC1, stored.m_dC1);
    EXPECT_EQ(layer.m_dMTip, stored.m_dMTip);
    EXPECT_EQ(layer.m_dSeismicCoefficient, stored.m_dSeismicCoefficient);
    cells[0] = "6.5";
    cells[7] = "3";
    CTpilelength::TakeLayerCells(layer, cells);
    EXPECT_EQ(layer.m_dThickness, 6.5);
    EXPECT_EQ(layer.m_dFrk, 3000);
    EXPECT_EQ(layer.m_dSideFriction, stored.m_dSideFriction);
}

TEST_F(TpilelengthTest, GridCellsRoundTripAndRockStaysRock)
{
    CTpilelength p;
    const std::vector<std::string> cells = CTpilelength::LayerCells(p.m_Layers[1]);
    // The default rock layer is named "土层", which names soil: its kind cell shows its nature.
    EXPECT_EQ(cells, (std::vector<std::string>{"10.00", "岩层", "60.0", "200.0", "18.0", "透水", "2.00", "2.0",
                         "0.400", "0.024", "1.0"}));
    // Saved back unchanged, it stays rock and keeps its name.
    CSoil layer = p.m_Layers[1];
    CTpilelength::TakeLayerCells(layer, cells);
    EXPECT_EQ(layer.m_nRock, 1);
    EXPECT_EQ(layer.m_strName, "土层");
    EXPECT_DOUBLE_EQ(layer.m_dFrk, 2000);
    EXPECT_DOUBLE_EQ(layer.m_dMTip, 0.4);
    // A changed name takes its nature; text that is no number gives 0; anything but "不透水" is
    // permeable.
    std::vector<std::string> edited = cells;
    edited[1] = "砂土:中砂";
    edited[2] = "abc";
    edited[5] = "透 水";
    edited[7] = "3.5";
    CTpilelength::TakeLayerCells(layer, edited);
    EXPECT_EQ(layer.m_nRock, 5);
    EXPECT_EQ(layer.m_strName, "砂土:中砂");
    EXPECT_DOUBLE_EQ(layer.m_dSideFriction, 0);
    EXPECT_EQ(layer.m_nPermeable, 1);
    EXPECT_DOUBLE_EQ(layer.m_dFrk, 3500);
    edited[5] = "不透水";
    edited[1] = "岩层";
    CTpilelength::TakeLayerCells(layer, edited);
    EXPECT_EQ(layer.m_nPermeable, 0);
    EXPECT_EQ(layer.m_nRock, 1);
    // "土层" chosen for the rock layer makes it soil.
    CSoil rock = p.m_Layers[1];
    std::vector<std::string> soil = cells;
    soil[1] = "土层";
    CTpilelength::TakeLayerCells(rock, soil);
    EXPECT_EQ(rock.m_nRock, 0);
    EXPECT_EQ(CTpilelength::LayerCells(rock)[1], "土层");
    EXPECT_EQ(CTpilelength::NatureList().size(), 10u);
    EXPECT_EQ(CTpilelength::NatureList()[9], "黏性土");
}

}  // namespace
