// The pile internal-force calculator's data object, its ".pgf" file, its book and its graphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/ProjectInfo.h"
#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "model/util/Text.h"
#include "output/UnicodeTextFile.h"
#include "platform/Prompt.h"
#include "drawctl/PictalAbi.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "testsupport/TestSupport.h"
#include "tools/Tpiles.h"
#include "tools/tests/PileLengthTestSupport.h"

namespace {

std::vector<uint8_t> StreamOf(CTpiles& p)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        p.Serialize(ar);
    }
    return mem.Data();
}

// A ".pgf" stream whose fourth record is the one given.
std::vector<uint8_t> WithLastRecord(CTpiles& p, const TValueRecord& rec)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << p.m_ProjectInfo << p.m_PileGroup << p.m_Soil << rec;
    }
    return mem.Data();
}

class TpilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetCodeContent(0)->FillOptionLists(0);
        g_nCurrentCode = 0;
    }
};

TEST_F(TpilesTest, DefaultFileAndLoadingItBack)
{
    g_nCurrentCode = 1;
    CTpiles p;
    EXPECT_EQ(g_nCurrentCode, 1);
    g_nCurrentCode = 0;
    EXPECT_EQ(p.m_ProjectInfo.m_Standards, (std::vector<int32_t>{3}));
    EXPECT_EQ(p.m_PileGroup.GetCount(), 6);
    EXPECT_EQ(p.m_Soil.m_dUnitWeight, 0);
    p.m_ProjectInfo.m_tCreated = p.m_ProjectInfo.m_tModified = CTime(2026, 1, 1, 0, 0, 0);  // fixed for the golden file
    const std::vector<uint8_t> bytes = StreamOf(p);
    plntest::ExpectGolden(bytes, "default.pgf");
    // The fourth record: 12 doubles, 1 int, no strings.
    CMemFile head;
    {
        CArchive ar(head, CArchive::store);
        ar << p.m_ProjectInfo << p.m_PileGroup << p.m_Soil;
    }
    const size_t at = head.Data().size();
    ASSERT_EQ(bytes.size(), at + 12 + 12 * 8 + 4);
    EXPECT_EQ(testsupport::Hex(std::vector<uint8_t>(bytes.begin() + static_cast<long>(at),
                  bytes.begin() + static_cast<long>(at) + 12)),
        "0C 00 00 00 01 00 00 00 00 00 00 00");

    testsupport::TempDir dir;
    ASSERT_TRUE(p.SaveToFile(dir.File("a.pgf")));
    CTpiles back;
    back.SetLoads(1, 2, 3, 4, 5, 6);
    back.SetEarthPressure(1, 7, 8);
    back.SetFoundation(1, 2, 3, 4);
    ASSERT_TRUE(back.LoadFromFile(dir.File("a.pgf")));
    EXPECT_EQ(StreamOf(back), bytes);
    CTpiles copy;
    copy = back;
    EXPECT_EQ(StreamOf(copy), bytes);
}

TEST_F(TpilesTest, AFourthRecordOfOtherCountsIsIgnoredPiecewise)
{
    CTpiles p;
    p.m_ProjectInfo.m_tCreated = p.m_ProjectInfo.m_tModified = CTime(2026, 1, 1, 0, 0, 0);
    TValueRecord rec;
    rec.doubles.assign(13, 9.0);
    rec.ints = {1};
    const std::vector<uint8_t> bytes = WithLastRecord(p, rec);
    plntest::ExpectGolden(bytes, "other_counts.pgf");
    CTpiles q;
    q.SetLoads(1, 2, 3, 4, 5, 0.2);
    q.SetEarthPressure(0, 11, 12);
    q.SetFoundation(1, 2, 3, 4);
    CMemFile mem(bytes);
    CArchive ar(mem, CArchive::load);
    q.Serialize(ar);
    double v[6];
    q.GetLoads(v[0], v[1], v[2], v[3], v[4], v[5]);
    EXPECT_EQ(std::vector<double>(v, v + 6), (std::vector<double>{1, 2, 3, 4, 5, 0.2}));
    int flag = 0;
    double q1 = 0, q2 = 0;
    q.GetEarthPressure(flag, q1, q2);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(q1, 11);
    EXPECT_EQ(q2, 12);
    q.GetFoundation(v[0], v[1], v[2], v[3]);
    EXPECT_EQ(std::vector<double>(v, v + 4), (std::vector<double>{1, 2, 3, 4}));
}

// A fourth record that holds neither the flag nor the values (bytes inserted, or written by no
// version) is damage: the file is refused, never read as defaults.
TEST_F(TpilesTest, AFourthRecordOfNeitherCountRefusesTheFile)
{
    TValueRecord empty, wrong;
    wrong.doubles.assign(13, 9.0);
    wrong.ints = {1, 2};
    for (const TValueRecord& rec : {empty, wrong}) {
        CTpiles p;
        CMemFile mem(WithLastRecord(p, rec));
        CArchive ar(mem, CArchive::load);
        CTpiles q;
        EXPECT_THROW(q.Serialize(ar), CArchiveException) << rec.doubles.size() << " doubles";
    }
}

// A group of two piles of size s at (0, 0) and (x, y).
TPileGroup TwoPiles(double s, double x, double y)
{
    TPileGroup g;
    g.SetShape(0, s, -1);
    g.SetLayout(TPileGroup::Irregular, 1, 1, 1, 1);
    g.SetCount(2);
    g.SetCoord(1, CCoord(x, y));
    return g;
}

std::string CallsOf(CPictalRecorder* r)
{
    std::string calls;
    for (const TPictalCall& c : r->Calls())
        calls += c.ToString() + "\n";
    return calls;
}

TEST_F(TpilesTest, LayoutScaleFitsTheBoxAndCentresTheExtent)
{
    struct TCase {
        double size, x, y;
        const char* circle;  // the first pile at the layout's scale
    };
    // The piles fill the box (-1000, 0) .. (0, 1000) less the title's 100 at the top, the title of a
    // graph below (60) at the foot, 30 at the sides and room for a row of labels (90) all round: 760
    // by 660 with its middle at (-500, 480). 0.5 m across and 40 m along: scale 16.5; 5 m by 4 m:
    // scale 100 (the limit), the extent's middle (2, 1.5) in the room's middle.
    const TCase cases[] = {{0.1, 0.4, 39.9, "xCircle(-503.3,150.825,0.825,"}, {1, 4, 3, "xCircle(-700,330,50,"}};
    for (const TCase& k : cases) {
        CTpiles p;
        p.m_PileGroup = TwoPiles(k.size, k.x, k.y);
        auto* rec = new CPictalRecorder;
        CPictal ctl(rec);
        rec->Release();
        p.DrawPileLayout(&ctl, -1000, 0, 1000, 1000, 0);
        const std::string calls = CallsOf(rec);
        EXPECT_NE(calls.find("\"桩位布置图\""), std::string::npos) << calls;
        EXPECT_NE(calls.find(k.circle), std::string::npos) << k.circle << "\n" << calls;
    }
}

TEST_F(TpilesTest, LayoutLabelsATightGroupWithinItsBoxClearOfEachOther)
{
    // Rows of 2.2 m piles 2.5 m apart, with and without dimensions: every label is written, none over
    // another, a pile, a cross or a dimension's line, all as tall as the curves' numbers at least and
    // within the box, clear of its title and of the title of the graph below (at the box's foot).
    for (int dimensions : {0, 1}) {
        SCOPED_TRACE(dimensions);
        CTpiles p;
        p.m_PileGroup.SetShape(0, 2.2, -1);
        p.m_PileGroup.SetLayout(0, 3, 2, 3.0, 2.5);
        auto* rec = new CPictalRecorder;
        CPictal ctl(rec);
        rec->Release();
        p.DrawPileLayout(&ctl, -1000, 0, 1000, 1000, dimensions);
        std::vector<TPictalCall> labels;
        for (const TPictalCall& c : rec->CallsOf(DISPID_PICTAL_XTEXT))
            labels.push_back(c);
        ASSERT_EQ(labels.size(), 6u);
        EXPECT_EQ(FindTextClashes(labels), std::vector<std::string>());
        std::vector<TPictalCall> plan = rec->Calls();
        plan.erase(std::remove_if(plan.begin(), plan.end(), [](const TPictalCall& c) { return c.id == DISPID_PICTAL_XTITLE; }),
            plan.end());
        EXPECT_EQ(FindTextClashes(plan), std::vector<std::string>());
        for (const TPictalCall& t : labels) {
            const double y = t.args[1].ToDouble(), h = t.args[3].ToDouble();
            EXPECT_GE(h, 30);
            const bool above = t.args[5].ToInt() >= 8;
            EXPECT_GE(above ? y : y - h, 50) << t.ToString();
            EXPECT_LE(above ? y + h : y, 900) << t.ToString();
        }
    }
}

// A crowded group in the book's layout graph, with and without dimensions: every pile keeps its
// label, smaller than the curves' numbers where the box has no room for more, within the box and
// over nothing else.
TEST_F(TpilesTest, LayoutLabelsEveryPileOfACrowdedGroupWithinItsBox)
{
    const struct {
        const char* name;
        int shape;
        double nx, ny;
    } cases[] = {{"7 x 7 round piles touching", 0, 7, 7}, {"5 x 5 square piles touching", 1, 5, 5}};
    for (const auto& k : cases)
        for (int dimensions : {0, 1}) {
            SCOPED_TRACE(k.name + std::string(dimensions ? " with dimensions" : ""));
            CTpiles p;
            p.m_PileGroup.SetShape(k.shape, 1.8, 1.8);
            p.m_PileGroup.SetLayout(0, k.nx, k.ny, 1.8, 1.8);
            auto* rec = new CPictalRecorder;
            CPictal ctl(rec);
            rec->Release();
            p.DrawPileLayout(&ctl, -1000, 0, 1000, 1000, dimensions);
            std::vector<std::string> labels = RecordedTexts(rec->Calls()), expected;
            labels.erase(std::remove(labels.begin(), labels.end(), "桩位布置图"), labels.end());
            for (int i = 0; i < p.m_PileGroup.GetCount(); ++i) {
                const CCoord c = p.m_PileGroup.GetCoord(i);
                const auto shown = [](double v) { return std::fabs(v) < 5e-7 ? 0.0 : v; };
                expected.push_back("(" + FormatTrimmed(shown(c.x)) + "," + FormatTrimmed(shown(c.y)) + ")");
            }
            EXPECT_EQ(labels, expected);
            std::vector<TPictalCall> plan = rec->Calls();
            plan.erase(std::remove_if(plan.begin(), plan.end(),
                           [](const TPictalCall& c) { return c.id == DISPID_PICTAL_XTITLE; }),
                plan.end());
            EXPECT_EQ(FindTextClashes(plan), std::vector<std::string>());
            for (const TPictalCall& t : rec->CallsOf(DISPID_PICTAL_XTEXT)) {
                const double x = t.args[0].ToDouble(), y = t.args[1].ToDouble();
                EXPECT_GE(t.args[3].ToDouble(), 1);
                EXPECT_TRUE(x >= -1000 && x <= 0 && y >= 0 && y <= 900) << t.ToString();
            }
        }
}

// A consistent result bag: n piles, `points` curve points per block from z0 in steps of dz.
CResult Bag(int n, int points, double z0, double dz, bool earth)
{
    CResult r;
    r.ints = {1, n, points, points, points, earth ? points : 0, earth ? points : 0};
    const size_t list = 200 + 4 * static_cast<size_t>(n);
    const int blocks = earth ? 5 : 3;
    r.doubles.assign(list + 5 * static_cast<size_t>(points * blocks), 0.0);
    std::vector<double>& v = r.doubles;
    for (int i = 0; i < n; ++i) {
        v[200 + 4 * i] = i;
        v[201 + 4 * i] = -i;
        v[202 + 4 * i] = 1000 + i;
        v[203 + 4 * i] = 1100 + i;
    }
    v[0] = 1003;
    v[20] = 1000;
    v[19] = 28;
    v[70] = 456.789;
    v[75] = 500;
    v[50] = v[60] = v[80] = 600;
    v[52] = v[62] = v[82] = 30;
    v[53] = v[63] = v[83] = 90;
    v[54] = v[64] = v[84] = 0.003;
    v[120] = 777;
    v[130] = 333;
    for (int b = 0; b < blocks; ++b)
        for (int k = 0; k < points; ++k) {
            double* p = v.data() + list + 5 * (b * points + k);
            p[0] = z0 + k * dz;
            p[1] = 100 + k + 1000 * b;
            p[2] = 0.001 * k;
            p[3] = 10 * k;
            p[4] = 20 + k;
        }
    return r;
}

std::string BookOf(CTpiles& p)
{
    testsupport::TempDir dir;
    {
        CUnicodeTextFile file;
        EXPECT_TRUE(file.Open(dir.File("b.txt")));
        p.WriteTextReport(&file, 1, 1, 1);
        file.Close();
    }
    const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(dir.File("b.txt"));
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return Utf16ToUtf8(units);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(TpilesTest, BookOfARegularAndAnIrregularLayout)
{
    CTpiles p;
    p.m_Status = Bag(6, 3, 0, 1, false);
    const std::string text = BookOf(p);
    EXPECT_TRUE(Has(text, "承台底面中心处水平力 Qx：360.0 kN\r\n"));
    EXPECT_TRUE(Has(text, "沿桩身内力计算步长：0.100 m\r\n"));
    EXPECT_FALSE(Has(text, "[桩坐标]"));
    EXPECT_TRUE(Has(text, "最大桩顶力：1003.000 kN\r\n"));
    EXPECT_TRUE(Has(text, "   6│   5.000│  -5.000│      1005.000│      1105.000\r\n")) << text;
    EXPECT_TRUE(Has(text, "桩身最大弯矩 M：456.789 kNm\r\n最大弯矩修正系数ξ：1.000\r\n桩身实际最大弯矩ξM：500.000\r\n"));
    EXPECT_TRUE(Has(text, "桩身计算长度：28.0 m\r\n"));
    EXPECT_TRUE(Has(text, "土中的最大弯矩 (kNm)│  600.000000│  600.000000\r\n"));
    EXPECT_TRUE(Has(text, "──────────两向合力──────────────────────\r\n\r\n"));
    EXPECT_TRUE(Has(text, "   2.000│      2102.000│        22.000│          20.000│      0.002000\r\n")) << text;
    EXPECT_FALSE(Has(text, "直接承受土压力"));

    // ξ 0 drops its two lines; the irregular layout prints the entered coordinates, not the bag's.
    p.m_Soil.SetMomentFactor(0);
    p.m_PileGroup = TwoPiles(1.2, 3.5, -2);
    p.m_Status = Bag(2, 2, -1, 1, false);
    const std::string irregular = BookOf(p);
    EXPECT_FALSE(Has(irregular, "ξ"));
    EXPECT_TRUE(Has(irregular, "[桩坐标]\r\n\r\n序号│x坐标(m)│y坐标(m)\r\n──┼────┼────\r\n"));
    EXPECT_TRUE(Has(irregular, "   2│   3.500│  -2.000\r\n")) << irregular;
}

TEST_F(TpilesTest, EarthPressureBlocksOnlyWithAFreeLength)
{
    CTpiles p;
    p.SetEarthPressure(1, 10, 20);
    p.m_Status = Bag(6, 2, 0, 1, true);
    EXPECT_FALSE(Has(BookOf(p), "直接承受土压力"));  // the pile top at the scour line
    p.m_PileGroup.SetPileType(1, 28, 0, 3);
    const std::string text = BookOf(p);
    EXPECT_TRUE(Has(text, "──未直接承受土压力的桩计算如下：") && Has(text, "桩身最大弯矩：333.000 kNm\r\n"));
    EXPECT_TRUE(Has(text, "──直接承受土压力的桩计算如下：") && Has(text, "桩身最大弯矩：777.000 kNm\r\n"));
    // The along table of the directly loaded piles comes from their own block.
    EXPECT_TRUE(Has(text, "   1.000│      3101.000│        21.000│          10.000│      0.001000\r\n")) << text;
}

TEST_F(TpilesTest, FailedShortAndInconsistentBags)
{
    CTpiles p;
    p.m_Status.ints = {0};
    EXPECT_TRUE(Has(BookOf(p), "[桩基内力计算结果]\r\n\r\n计算失败!\r\n"));
    p.m_Status.ints.clear();  // no status at all: a failure
    EXPECT_TRUE(Has(BookOf(p), "计算失败!"));
    EXPECT_EQ(p.CheckResults(), "");

    struct TCase {
        const char* name;
        void (*spoil)(CResult&);
    };
    const TCase cases[] = {
        {"no point counts", [](CResult& r) { r.ints.resize(2); }},
        {"a curve block cut short", [](CResult& r) { r.doubles.resize(r.doubles.size() - 1); }},
        {"more piles than coordinates", [](CResult& r) { r.ints[1] = 1000; }},
        {"earth-pressure blocks missing", [](CResult& r) { r.ints[5] = 4; }},
    };
    for (const TCase& k : cases) {
        CTpiles q;
        q.SetEarthPressure(1, 1, 1);
        q.m_PileGroup.SetPileType(1, 28, 0, 2);
        q.m_Status = Bag(6, 3, -2, 1, true);
        ASSERT_EQ(q.CheckResults(), "") << k.name;
        k.spoil(q.m_Status);
        EXPECT_NE(q.CheckResults(), "") << k.name;
        testsupport::TempDir dir;
        plntest::CPromptRecorder prompts;
        EXPECT_EQ(q.WriteResults(dir.File("q")), 0) << k.name;
        EXPECT_EQ(prompts.texts.size(), 1u) << k.name;
        EXPECT_TRUE(testsupport::ReadFileBytes(dir.File("q.txt")).empty()) << k.name;
        // Graphs draw nothing.
        auto* rec = new CPictalRecorder;
        CPictal ctl(rec);
        rec->Release();
        q.DrawGraph(&ctl, 0, 1);
        EXPECT_TRUE(rec->Calls().empty()) << k.name;
    }
}

TEST_F(TpilesTest, CurvesOnTheirTicks)
{
    CTpiles p;
    // The first point 3.5 m above the scour line, the last 10 m below: depth step 2.0, free length
    // 120 / 2 * 3.5 = 210 units, the pile top labelled -3.50.
    p.m_Status = Bag(6, 28, -3.5, 0.5, false);
    p.m_Status.doubles[50] = 600;  // moment step 200
    // Point 6 (1 m above the scour line) carries one value step: it lies on the first right tick.
    p.m_Status.doubles[200 + 4 * 6 + 5 * 5 + 1] = 200;
    auto* rec = new CPictalRecorder;
    CPictal ctl(rec);
    rec->Release();
    p.DrawGraph(&ctl, 0, 3);  // moment along, frame at (-1000, -1000)
    const std::string calls = CallsOf(rec);
    EXPECT_TRUE(Has(calls, "\"桩身弯矩变化图(顺)\"")) << calls;
    EXPECT_TRUE(Has(calls, "xLine(-500,-410,-500,-190,0,1,0,1)")) << calls;
    EXPECT_TRUE(Has(calls, "\"-3.50\"")) << calls;
    EXPECT_TRUE(Has(calls, "\"200.00\"") && Has(calls, "\"-600.00\"") && Has(calls, "\"10.00\"")) << calls;
    // The axis polyline has 48 points; the curve starts at the pile top: M 100 at 120/200 per kNm.
    bool axis = false, curve = false;
    for (const TPictalCall& c : rec->Calls()) {
        if (c.points.size() == 96)
            axis = true;
        if (c.points.size() == 56) {
            curve = true;
            EXPECT_DOUBLE_EQ(c.points[0], -500 + 100 * 120.0 / 200);
            EXPECT_DOUBLE_EQ(c.points[1], -1000 + 800);
            EXPECT_DOUBLE_EQ(c.points[10], -500 + 0.12 * 1000);
            EXPECT_DOUBLE_EQ(c.points[11], -200 - 2.5 * 60);
            // Every point lies within the axes: value axis from -880 to -40, depth from -200 (the
            // pile top) down to the arrow at -410 - 700.
            for (size_t i = 0; i < c.points.size(); i += 2) {
                EXPECT_GT(c.points[i], -880);
                EXPECT_LT(c.points[i], -40);
                EXPECT_LE(c.points[i + 1], -200);
                EXPECT_GT(c.points[i + 1], -1110);
            }
        }
    }
    EXPECT_TRUE(axis);
    EXPECT_TRUE(curve);

    // An unloaded direction: the frame without the curve and nothing infinite.
    p.m_Status.doubles[62] = 0;
    rec->ClearCalls();
    p.DrawGraph(&ctl, 0, 8);  // shear across
    bool drawnCurve = false;
    for (const TPictalCall& c : rec->Calls()) {
        drawnCurve = drawnCurve || (c.points.size() > 0 && c.points.size() != 96);
        for (double v : c.points)
            EXPECT_TRUE(std::isfinite(v));
    }
    EXPECT_FALSE(drawnCurve);
    EXPECT_TRUE(Has(CallsOf(rec), "\"桩身剪力变化图(横)\""));
    // Graph numbers outside 0-13 clear and draw nothing else.
    rec->ClearCalls();
    p.DrawGraph(&ctl, 0, 14);
    EXPECT_FALSE(Has(CallsOf(rec), "xPolyline"));
}

}  // namespace
