// The whole bridge's calculation book: a four-support bridge of two units (0# rib abutment on sliding
// bearings, 1# column pier, 2# column pier as transition pier, 3# column abutment on sliding
// bearings) whose calculation state is set by hand, so that every line of the bridge's own sections
// is known.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "piers/PLLpier.h"
#include "bridge/BridgeCalcWorker.h"
#include "bridge/BridgeSupports.h"
#include "bridge/ENTbridge.h"
#include "model/ProgramOptions.h"
#include "model/codes/CodeContent.h"
#include "model/util/Text.h"
#include "platform/Codepage.h"
#include "platform/FormatC.h"
#include "testsupport/SupportTestSupport.h"

namespace {

using supporttest::BookText;
using supporttest::Contains;

constexpr int kSlidingPot = 1, kFixedPot = 0, kSlidingRubber = 3;

// Switches the process to a locale with a decimal comma for its lifetime (an installed German
// locale, else one compiled into a temporary folder); `active` tells whether that worked.
class CDecimalCommaLocale {
public:
    CDecimalCommaLocale()
    {
        const char* current = std::setlocale(LC_ALL, nullptr);
        m_saved = current ? current : "C";
        if (const char* path = std::getenv("LOCPATH"))
            m_savedLocPath = path;
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
            if (std::setlocale(LC_ALL, name)) {
                active = true;
                return;
            }
        const std::string cmd = "localedef -i de_DE -f UTF-8 '" + m_dir.File("de_DE.UTF-8") + "' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0)
            return;
        setenv("LOCPATH", m_dir.Path().c_str(), 1);
        active = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~CDecimalCommaLocale()
    {
        std::setlocale(LC_ALL, m_saved.c_str());
        if (m_savedLocPath)
            setenv("LOCPATH", m_savedLocPath->c_str(), 1);
        else
            unsetenv("LOCPATH");
    }
    bool active = false;

private:
    testsupport::TempDir m_dir;
    std::string m_saved;
    std::optional<std::string> m_savedLocPath;
};

// The four supports (stations 0, 30, 60, 90 m) under the design code.
void MakeSupports(CENTbridge& bridge, int code)
{
    bridge.m_ProjectInfo.m_nCodeIndex = code;
    bridge.m_ProjectInfo.m_tCreated = CTime(1700000000);
    bridge.m_ProjectInfo.m_tModified = CTime(1700000000);
    bridge.ClearAPs();
    const int pairs[4][2] = {{1, 0}, {2, 0}, {2, 0}, {1, 1}};
    const int bearings[4] = {kSlidingRubber, kFixedPot, kFixedPot, kSlidingPot};
    for (int i = 0; i < 4; ++i) {
        std::unique_ptr<CGeneralAPData> ap = MakeSupport(pairs[i][0], pairs[i][1]);
        ap->m_ProjectInfo = bridge.m_ProjectInfo;
        ap->m_dStation = 30.0 * i;
        ap->m_Bearings.SetRow1Types(bearings[i], 0);
        ap->m_Superstructure.m_nTwoRows = i == 2 ? 1 : 0;
        bridge.InsertAP(i, std::move(ap));
    }
    bridge.AP(2).SetTransitionPier(true);
}

// A calculation state as a run leaves it: unit 1 holds supports 0-2, unit 2 supports 2-3.
void FillState(CENTbridge& bridge)
{
    bridge.m_nAPs = 4;
    bridge.m_nTransitionPiers = 1;
    bridge.m_nUnits = 2;
    bridge.m_UnitBounds = {0, 2, 3};
    bridge.m_UnitAPIndex = {{0, 1, 2}, {2, 3}};
    bridge.m_UnitAPCount = {3, 2};
    bridge.m_APTransition = {0, 0, 1, 0};
    bridge.m_Span = {{30, 30}, {30}};
    bridge.m_Coord = {{0, 30, 60}, {0, 30}};
    bridge.m_KNormal = {{-1, 12000, 15000}, {15000, 9000}};
    bridge.m_KSeismic = {{-1, 16000, 20000}, {20000, 11000}};
    bridge.m_KTransverse = {{20000, 35000, 40000}, {40000, 18000}};
    bridge.m_KTransReport = bridge.m_KTransverse;
    bridge.m_Friction = {{45.5, 0, 0}, {0, 38.25}};
    bridge.m_Braking = {{45.5, 60.25, 75.3125}, {80.125, 38.25}};
    bridge.m_TempForce = {{12.5, 3.75, 41.0}, {22.5, 15.125}};
    bridge.m_Combined = {{45.5, 64.0, 116.3125}, {102.625, 38.25}};
    bridge.m_Sliding = {{1, 0, 0}, {0, 1}};
    const CENTbridge::Table zeros = {{0, 0, 0}, {0, 0}};
    bridge.m_SeisLong = zeros;
    bridge.m_SeisTrans = zeros;
    bridge.m_SeisTransExtra = zeros;
    bridge.m_SeisCoef = zeros;
    bridge.m_UnitDeckWeight = {9800, 4900};
    bridge.m_UnitSelfWeight = {1960, 2450};
    bridge.m_UnitTempZero = {31.5, 12.0};
    bridge.m_APSummary.assign(4, std::vector<double>(CENTbridge::kSummaryValues, 0.0));
    bridge.m_Status.ints = {1};
}

// The bridge's book as a string (UTF-8), written as the worker writes it.
std::string Book(CENTbridge& bridge, const testsupport::TempDir& dir, int noHeader = 0, int withInput = 1)
{
    const std::string path = dir.File("bridge.txt");
    {
        CUnicodeTextFile file;
        EXPECT_TRUE(file.Open(path));
        bridge.WriteTextReport(&file, noHeader, withInput, 1);
        file.Close();
    }
    return BookText(testsupport::ReadFileBytes(path));
}

// The probe of a locale switched to a decimal comma (nothing to probe when none is available).
void ExpectDecimalComma(const CDecimalCommaLocale& locale)
{
    if (!locale.active)
        return;
    char probe[8];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5");  // the locale is really in force
}

class BridgeBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        supporttest::PrepareCodes();
        GetCodeContent(1)->FillOptionLists(0);
    }
    void TearDown() override { g_Options = m_options; }

    // The bridge under the design code, with the state filled by hand.
    void Make(int code)
    {
        MakeSupports(m_bridge, code);
        FillState(m_bridge);
    }
    std::string Book(int noHeader = 0, int withInput = 1) { return ::Book(m_bridge, m_dir, noHeader, withInput); }

    testsupport::TempDir m_dir;
    CENTbridge m_bridge;
    TProgramOptions m_options = g_Options;
};

// The bridge's own sections of the four-support bridge, written while the process runs in a locale
// with a decimal comma (the supports are not calculated: each shows its failure under its heading).
TEST_F(BridgeBookTest, GoldenSectionsOfAFourSupportTwoUnitBridgeInADecimalCommaLocale)
{
    for (int code : {0, 1}) {
        Make(code);
        m_bridge.AP(2).m_dBridgeTransverseSeismic[0] = 12.5;
        m_bridge.AP(2).m_dBridgeTransverseSeismic[1] = 8.25;
        m_bridge.AP(1).m_dResults[CGeneralAPData::kTransverseSeismicResult] = 30.5;
        CDecimalCommaLocale locale;
        ExpectDecimalComma(locale);
        const std::string path = m_dir.File("sections.txt");
        {
            CUnicodeTextFile file;
            ASSERT_TRUE(file.Open(path));
            m_bridge.WriteTextReport(&file, 1, 1, 1);  // no heading: it holds the time of the run
            file.Close();
        }
        const std::vector<uint8_t> bytes = testsupport::ReadFileBytes(path);
        supporttest::ExpectGoldenBook(bytes, "bridge/tests/data", "bridge_sections_code" + std::to_string(code) + ".txt");
    }
}

// The same bridge through the whole road: saved, loaded by the worker, units and forces distributed,
// every support calculated by the stand-in service, the book written, all in a decimal-comma locale.
TEST_F(BridgeBookTest, GoldenBooksThroughTheWholeRoadInADecimalCommaLocale)
{
    supporttest::CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    for (int code : {0, 1}) {
        SCOPED_TRACE("design code " + std::to_string(code));
        CENTbridge bridge;
        MakeSupports(bridge, code);
        const std::string data = m_dir.File("road" + std::to_string(code) + ".brg");
        ASSERT_TRUE(bridge.SaveToFile(data));
        TSupportCalcRequest request = supporttest::Request(data, m_dir.File("road_结果_全桥"));
        request.designCode = code;
        supporttest::CNotifierRecorder notices;
        supporttest::CPromptRecorder prompts;
        {
            CDecimalCommaLocale locale;
            ExpectDecimalComma(locale);
            EXPECT_EQ(CENTbridgeCalcThread(request, notices), SUPPORT_CALC_DONE);
        }
        EXPECT_EQ(notices.events, "SD");
        EXPECT_TRUE(prompts.texts.empty()) << prompts.texts.front();

        // The time is the data's, not the run's; read in the local time zone, it stands in the golden
        // book as a placeholder.
        std::string text = BookText(testsupport::ReadFileBytes(request.resultName + ".txt"));
        const std::string time = "计算时间：" + bridge.m_ProjectInfo.CalculationTimeText();
        const size_t at = text.find("计算时间：");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(text.substr(at, text.find("\r\n", at) - at), time);
        text.replace(at, time.size(), "计算时间：（运行时间）");
        const std::u16string units = Utf8ToUtf16(text);
        std::vector<uint8_t> bytes = {0xFF, 0xFE};
        for (char16_t u : units) {
            bytes.push_back(static_cast<uint8_t>(u & 0xFF));
            bytes.push_back(static_cast<uint8_t>(u >> 8));
        }
        supporttest::ExpectGoldenBook(bytes, "bridge/tests/data", "bridge_book_code" + std::to_string(code) + ".txt");

        EXPECT_FALSE(Contains(text, "计算失败"));
        EXPECT_FALSE(Contains(text, "计算结果不完整"));
        EXPECT_FALSE(Contains(text, "nan"));
        for (const char* heading : {" 0#桥台", " 1#桥墩", " 2#桥墩", " 3#桥台"}) {
            const std::string label = code == 0 ? heading : FormatC("%2d", heading[1] - '0' + 1) + (heading + 2);
            EXPECT_TRUE(Contains(text, label + "\r\n═════════════════════════════════════\r\n\r\n[")) << label;
        }
        EXPECT_EQ(Contains(text, "3>.全桥横桥向水平地震力计算分配"), code == 1);
        // A pier on two rows names its second row by the side the page gives it (后退方向).
        EXPECT_TRUE(Contains(text, "\r\n双排支座\r\n第1排支座(前进侧)参数："));
        EXPECT_TRUE(Contains(text, "\r\n第2排支座(后退侧)参数："));
        EXPECT_FALSE(Contains(text, "第2排支座(前进侧)"));
    }
}

// The book's 计算时间 is the time of the data it was calculated from, as every other structure's,
// not the moment of the calculation: a change of the data file's mode, owner or links leaves it the
// data's book when 查看结果 asks in a run of its own, until other data are saved over the file.
TEST_F(BridgeBookTest, TheBookIsTheDatasUntilTheDataChangeNotJustTheirModeOrLinks)
{
    supporttest::CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    CENTbridge bridge;
    MakeSupports(bridge, 0);  // the data of a time well past
    const std::string data = m_dir.File("time.brg");
    ASSERT_TRUE(bridge.SaveToFile(data));
    const std::string time = bridge.m_ProjectInfo.CalculationTimeText();
    const TSupportCalcRequest request = supporttest::Request(data, m_dir.File("time_结果_全桥"));
    const std::string book = request.resultName + ".txt";
    const auto calculate = [&] {
        supporttest::CNotifierRecorder notices;
        supporttest::CPromptRecorder prompts;
        EXPECT_EQ(CENTbridgeCalcThread(request, notices), SUPPORT_CALC_DONE);
        EXPECT_TRUE(prompts.texts.empty()) << prompts.texts.front();
    };
    // 查看结果's question, asked in a process that noted nothing of the calculation.
    const auto isTheDatas = [&](const std::string& calculationTime) {
        return testsupport::InChildProcess([&] {
            return std::string(BookIsOfDataFile(book, data, calculationTime) ? "the data's" : "an earlier one's");
        });
    };
    calculate();
    calculate();  // a second calculation of the same data
    EXPECT_TRUE(Contains(BookText(testsupport::ReadFileBytes(book)), "\r\n计算时间：" + time + "\r\n"));

    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"its mode", [&] { ASSERT_EQ(chmod(data.c_str(), 0600), 0); }},
        {"its owner", [&] { ASSERT_EQ(chown(data.c_str(), getuid(), getgid()), 0); }},
        {"a second name", [&] { std::filesystem::create_hard_link(data, m_dir.File("second name.brg")); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // past the clock's step
        c.change();
        EXPECT_EQ(isTheDatas(time), "the data's");
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    bridge.m_ProjectInfo.m_tModified = CTime(1700000100);
    ASSERT_TRUE(bridge.SaveToFile(data));
    EXPECT_EQ(isTheDatas(bridge.m_ProjectInfo.CalculationTimeText()), "an earlier one's");
}

TEST_F(BridgeBookTest, TheLongitudinalTableListsEveryUnitWithItsRowsByBearings)
{
    Make(0);
    const std::string text = Book();
    // Sliding first of its unit, fixed within, the transition pier fixed last of unit 1 and first of
    // unit 2, sliding last; the book sums B + T itself (not the cut combined force).
    const std::string table =
        "\r\n 墩台 │    跨 径   │ 墩台刚度 │  汽车制动力   水平温度力  制动力+温度力    滑动摩阻力 支座 "
        "\r\n 序号 │     (m)    │  (kN/m)  │    (kN)         (kN)         (kN)            (kN)     滑动 "
        "\r\n───┼──────┼─────┼──────────────────────────────"
        "\r\n 0#台 │     ─     │    ─    │      45.500       12.500       58.000          45.500  是  "
        "\r\n 1#墩 │     30.000 │   12000.0│      60.250        3.750       64.000         ─      固定 "
        "\r\n 2#墩 │     30.000 │   15000.0│      75.312       41.000      116.312         ─      固定 "
        "\r\n───┼──────┼─────┼──────────────────────────────"
        "\r\n 2#墩 │     ─     │   15000.0│      80.125       22.500      102.625         ─      固定 "
        "\r\n 3#台 │     30.000 │    ─    │      38.250       15.125       53.375          38.250  是  "
        // 0#台's stiffness is not rated (-1), and not for its bearings: its own book says why.
        "\r\n注：\r\n1、0#桥台纵向刚度无法计算（原因见该墩台计算书），按0计，不分担汽车制动力和水平温度力。"
        "\r\n\r\n2.全桥各墩台计算\r\n";
    EXPECT_TRUE(Contains(text, "\r\n\r\n[全桥计算结果]\r\n\r\n\r\n1.全桥水平力计算\r\n\r\n1>.全桥顺桥向水平力计算分配\r\n" + table))
        << text;
    const std::string results = text.substr(text.find("[全桥计算结果]"));
    EXPECT_FALSE(Contains(results, "地震"));
    EXPECT_FALSE(Contains(results, "Ft1"));
    // The bridge information: labels by position, type names in their column, body heights.
    EXPECT_TRUE(Contains(text, "\r\n 0#台 │肋式桥台│"));
    EXPECT_TRUE(Contains(text, "\r\n 2#墩 │柱式桥墩│"));
    EXPECT_TRUE(Contains(text, "\r\n 3#台 │柱式桥台│"));
    // Every support keeps its heading; a support not calculated shows its failure instead of a book.
    for (const char* heading : {" 0#桥台", " 1#桥墩", " 2#桥墩", " 3#桥台"})
        EXPECT_TRUE(Contains(text, std::string(heading) + "\r\n═════════════════════════════════════\r\n计算失败!（计算服务未返回计算结果）\r\n\r\n\r\n\r\n"))
            << heading;
}

// Code 2 follows the 2004 series: numbers like code 0, the table without seismic columns.
TEST_F(BridgeBookTest, DesignCodeTwoFollowsTheTablesOfCodeZero)
{
    Make(0);
    std::string code0 = Book(1, 0);
    Make(2);
    std::string code2 = Book(1, 0);
    EXPECT_EQ(code2, code0);
}

TEST_F(BridgeBookTest, TheAlgerianBookChecksTheSingleModeAnalysisAndTheTransverseForces)
{
    Make(1);
    m_bridge.AP(2).m_dBridgeTransverseSeismic[0] = 12.5;
    m_bridge.AP(2).m_dBridgeTransverseSeismic[1] = 8.25;
    m_bridge.AP(1).m_dResults[CGeneralAPData::kTransverseSeismicResult] = 30.5;
    m_bridge.AP(2).m_dResults[CGeneralAPData::kTransverseSeismicResult] = 10.0;
    const std::string text = Book();

    // Two units: numbered lines in the mass check and again in the ΔL check.
    const std::string mass =
        "\r\n1>.全桥地震力单模态分析模式的计算核查\r\n"
        "\r\n<1>.运动部分的总质量核查\r\n"
        "本桥分为 2 联\r\n"
        "第 1 联:\r\n桥面的质量 Mt[1] = 1000000 kg, 不含地基部分的所有桥墩的质量 Mp[1] = 200000 kg\r\n"
        "Mp[1] / (Mt[1] + Mp[1]) = 16.7% <= 30%, 核查通过!\r\n"
        "第 2 联:\r\n桥面的质量 Mt[2] = 500000 kg, 不含地基部分的所有桥墩的质量 Mp[2] = 250000 kg\r\n"
        "Mp[2] / (Mt[2] + Mp[2]) = 33.3% > 30%, 核查不通过!\r\n"
        "\r\n<2>.倾斜和弯曲程度核查\r\n"
        "本桥的斜角角度为90.0°, 超过60度, 核查通过!\r\n"
        "本桥和工程轴线相交的水平角为0°, 小于25°, 核查通过!\r\n";
    EXPECT_TRUE(Contains(text, mass)) << text;
    const std::string centre =
        "\r\n<3>.桥面的质心与支撑物的弹性中心之间的距离ΔL核查\r\n"
        "本桥分为 2 联\r\n"
        "第 1 联:\r\n桥面两端间的距离 L[1] = 60.000 m, 桥面质心位于该联桥上部结构的几何中心\r\n"
        "各墩台的横向刚度及距离上部结构质心的距离见下表：\r\n"
        "墩台│墩台横向刚度│  距质心距离  \r\n"
        "序号│Kt[i] (kN/m)│   L[i] (m)   \r\n"
        "──┼──────┼───────\r\n"
        "  1 │      20000 │      -30.000 \r\n"
        "  2 │      35000 │        0.000 \r\n"
        "  3 │      40000 │       30.000 \r\n"
        "ΔL = ΣKt[i]*L[i] / ΣKt[i] = 600000.000 / 95000.000 = 6.316 m\r\n"
        "|ΔL / L| = |6.316 / 60.000| = 10.526% > 5%，核查不通过!\r\n"
        "\r\n"
        "第 2 联:\r\n";
    EXPECT_TRUE(Contains(text, centre)) << text;
    EXPECT_TRUE(Contains(text, "\r\n2>.全桥顺桥向水平力计算分配\r\n"));
    // The seismic columns: stiffness of the seismic state (-1 shown as 0) and the seismic force 0.
    EXPECT_TRUE(Contains(text, "\r\n 1#台 │     ─     │    ─    │      45.500       12.500       58.000          45.500  是  │       0.0│       0.000"));
    EXPECT_TRUE(Contains(text, "\r\n 3#墩 │     30.000 │   15000.0│      75.312       41.000      116.312         ─      固定 │   20000.0│       0.000"));
    // The transverse table: the transition pier on three lines and its separator; the last support
    // without one; Ft the larger of Ft1 and Ft2.
    const std::string transverse =
        "\r\n3>.全桥横桥向水平地震力计算分配\r\n\r\n"
        "  墩台  │   全桥分配   │  单墩台计算  │  max(Ft1,Ft2)  \r\n"
        "  序号  │   Ft1 (kN)   │   Ft2 (kN)   │     Ft(kN)     \r\n"
        "────┼───────┼───────┼────────\r\n"
        " 1号桥台│        0.000 │        0.000 │         0.000  \r\n"
        "────┼───────┼───────┼────────\r\n"
        " 2号桥墩│        0.000 │       30.500 │        30.500  \r\n"
        "────┼───────┼───────┼────────\r\n"
        "        │       12.500 │              │                \r\n"
        " 3号桥墩├───────┤       10.000 │        12.500  \r\n"
        "        │        8.250 │              │                \r\n"
        "────┼───────┼───────┼────────\r\n"
        " 4号桥台│        0.000 │        0.000 │         0.000  \r\n"
        "\r\n\r\n2.全桥各墩台计算\r\n 1#桥台\r\n";
    EXPECT_TRUE(Contains(text, transverse)) << text;
}

// The limits of the single-mode checks pass when met exactly; sums of 0 say the check cannot be
// made; a stiffness of -1 counts as 0, and a remark under the check names its support.
TEST_F(BridgeBookTest, SingleModeChecksAtTheirLimitsAndWithoutADenominator)
{
    struct Case {
        const char* name;
        void (*edit)(CENTbridge&);
        const char* line;
    } cases[] = {
        {"30 % exactly", [](CENTbridge& b) { b.m_UnitDeckWeight = {7}; b.m_UnitSelfWeight = {3}; },
            "Mp / (Mt + Mp) = 30.0% <= 30%, 核查通过!\r\n"},
        {"above 30 %", [](CENTbridge& b) { b.m_UnitDeckWeight = {6.9}; b.m_UnitSelfWeight = {3.1}; },
            "Mp / (Mt + Mp) = 31.0% > 30%, 核查不通过!\r\n"},
        {"no mass", [](CENTbridge& b) { b.m_UnitDeckWeight = {0}; b.m_UnitSelfWeight = {0}; },
            "桥面的质量 Mt = 0 kg, 不含地基部分的所有桥墩的质量 Mp = 0 kg\r\nMt + Mp = 0, 无法核查!\r\n"},
        {"60 degrees exactly", [](CENTbridge& b) { b.m_Common.m_Superstructure.m_dSkew = 60; },
            "本桥的斜角角度为60.0°, 超过60度, 核查通过!\r\n"},
        {"below 60 degrees", [](CENTbridge& b) { b.m_Common.m_Superstructure.m_dSkew = 59.9; },
            "本桥的斜角角度为59.9°, 没超过60度, 核查不通过!\r\n"},
        {"5 % exactly", [](CENTbridge&) {},
            "ΔL = Σki·Li / Σki = 10000.000 / 10000.000 = 1.000 m\r\n"
            "|ΔL / L| = |1.000 / 20.000| = 5.000% < 5%，核查通过!\r\n\r\n"},
        {"-1 counts as 0", [](CENTbridge& b) { b.m_KTransReport = {{-1, 7000, 2000}}; },
            "  1 │          0 │      -10.000 \r\n  2 │       7000 │        0.000 \r\n  3 │       2000 │       10.000 \r\n"
            "ΔL = Σki·Li / Σki = 20000.000 / 9000.000 = 2.222 m\r\n"
            "|ΔL / L| = |2.222 / 20.000| = 11.111% > 5%，核查不通过!\r\n注：1#桥台横向刚度无法计算，按0计。\r\n\r\n"},
        {"no stiffness", [](CENTbridge& b) { b.m_KTransReport = {{-1, 0, 0}}; },
            "ΔL = Σki·Li / Σki: Σki = 0, 无法核查!\r\n注：1#桥台横向刚度无法计算，按0计。\r\n\r\n"},
        {"sliding not counted", [](CENTbridge& b) {
             g_Options.options[0] = 0;
             b.AP(1).m_Bearings.SetRow1Types(kSlidingPot, 0);
         },
            "  1 │          0 │      -10.000 \r\n  2 │          0 │        0.000 \r\n  3 │       2000 │       10.000 \r\n"},
        {"stopper blocks", [](CENTbridge& b) { b.AP(1).m_Bearings.SetRow1Types(kFixedPot, 1); },
            "核查通过!\r\n\r\n本桥横桥向设置了锁定挡块, 不需核查该条件!\r\n"},
    };
    for (const Case& c : cases) {
        // One unit of three supports 10 m apart: L = 20, L[i] = -10, 0, 10.
        MakeSupports(m_bridge, 1);
        m_bridge.RemoveAP(3);
        m_bridge.AP(2).SetTransitionPier(false);
        m_bridge.AP(1).m_dStation = 10;
        m_bridge.AP(2).m_dStation = 20;
        FillState(m_bridge);
        m_bridge.m_nAPs = 3;
        m_bridge.m_nTransitionPiers = 0;
        m_bridge.m_nUnits = 1;
        m_bridge.m_UnitBounds = {0, 2};
        m_bridge.m_UnitAPIndex = {{0, 1, 2}};
        m_bridge.m_UnitAPCount = {3};
        m_bridge.m_APTransition = {0, 0, 0};
        m_bridge.m_Span = {{10, 10}};
        for (CENTbridge::Table* t : {&m_bridge.m_Coord, &m_bridge.m_KNormal, &m_bridge.m_KSeismic, &m_bridge.m_Friction,
                 &m_bridge.m_Braking, &m_bridge.m_TempForce, &m_bridge.m_Combined, &m_bridge.m_Sliding,
                 &m_bridge.m_SeisLong})
            t->resize(1);
        m_bridge.m_KTransReport = {{1000, 7000, 2000}};  // ΔL = 1 m exactly
        m_bridge.m_UnitDeckWeight = {9800};
        m_bridge.m_UnitSelfWeight = {1960};
        g_Options = m_options;
        c.edit(m_bridge);
        const std::string text = Book(1, 0);
        EXPECT_TRUE(Contains(text, c.line)) << c.name << "\n" << text;
        EXPECT_FALSE(Contains(text, "本桥分为")) << c.name;
        EXPECT_FALSE(Contains(text, "nan")) << c.name;
        EXPECT_FALSE(Contains(text, "inf")) << c.name;
    }
}

// In a bridge of several units each unit says for itself that a check cannot be made.
TEST_F(BridgeBookTest, EachUnitSaysWhenItsCheckCannotBeMade)
{
    Make(1);
    m_bridge.m_UnitDeckWeight[1] = 0;
    m_bridge.m_UnitSelfWeight[1] = 0;
    m_bridge.m_KTransReport[1] = {-1, 0};
    const std::string text = Book(1, 0);
    EXPECT_TRUE(Contains(text, "Mp[1] / (Mt[1] + Mp[1]) = 16.7% <= 30%, 核查通过!\r\n"));
    EXPECT_TRUE(Contains(text, "不含地基部分的所有桥墩的质量 Mp[2] = 0 kg\r\nMt[2] + Mp[2] = 0, 无法核查!\r\n"));
    EXPECT_TRUE(Contains(text, "  3 │          0 │      -15.000 \r\n  4 │          0 │       15.000 \r\n"
                               "ΔL = ΣKt[i]*L[i] / ΣKt[i]: ΣKt[i] = 0, 无法核查!\r\n注：3#桥墩横向刚度无法计算，按0计。\r\n\r\n"));
    EXPECT_FALSE(Contains(text, "nan"));
}

TEST_F(BridgeBookTest, AFailedBridgeWritesItsInformationAndTheFailureOnly)
{
    Make(1);
    m_bridge.m_Status.ints = {0};
    const std::string text = Book();
    EXPECT_TRUE(Contains(text, "Ostrelv3.0(Korvi)\r\n\r\n\t\t\t全桥计算\r\n\r\n"));
    EXPECT_TRUE(Contains(text, "[全桥计算信息]"));
    const std::string tail = "\r\n\r\n[全桥计算结果]\r\n\r\n计算失败!\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_FALSE(Contains(text, "1.全桥水平力计算"));
    EXPECT_FALSE(Contains(text, "桥台\r\n═"));
}

// Without a header and without the input only the results and the support books are written.
TEST_F(BridgeBookTest, WithoutHeaderAndInputOnlyTheResultsAreWritten)
{
    Make(0);
    const std::string text = Book(1, 0);
    EXPECT_EQ(text.rfind("\r\n\r\n[全桥计算结果]\r\n\r\n\r\n1.全桥水平力计算", 0), 0u) << text.substr(0, 200);
}

// A support whose run failed keeps its heading and shows its failure; the others show their books.
TEST_F(BridgeBookTest, AFailedSupportShowsItsFailureUnderItsHeading)
{
    supporttest::CServiceFixture service(m_dir);
    ASSERT_TRUE(service.connected);
    Make(0);
    for (int i : {0, 1, 3}) {
        CGeneralAPData& ap = m_bridge.AP(i);
        ap.PackInput();
        ASSERT_TRUE(ap.RequestCalculation(SupportClassOf(ap)->operation)) << i;
        ap.UnpackResults();
    }
    m_bridge.AP(2).m_Status.ints = {0};
    // A short reply on support 1: its own book says what is missing.
    m_bridge.AP(1).m_Results.resize(2);
    const std::string text = Book();
    EXPECT_TRUE(Contains(text, " 2#桥墩\r\n═════════════════════════════════════\r\n计算失败!\r\n\r\n\r\n\r\n 3#桥台"));
    EXPECT_TRUE(Contains(text, "计算结果不完整"));
    EXPECT_TRUE(Contains(text, " 3#桥台\r\n═════════════════════════════════════\r\n\r\n[桥台计算信息]"));
    EXPECT_TRUE(Contains(text, "[桥台计算结果]"));
}

// A state that does not match the supports gives the book's "incomplete" line, never a crash.
TEST_F(BridgeBookTest, AStateThatDoesNotMatchTheSupportsIsReportedNotRead)
{
    Make(1);
    m_bridge.m_Span[1].clear();
    const std::string text = Book();
    EXPECT_TRUE(Contains(text, "计算结果不完整（跨径）")) << text;
    EXPECT_TRUE(Contains(text, "2.全桥各墩台计算"));
}

// A support whose stiffness along the bridge cannot be rated counts as 0 in the distribution and so
// carries nothing; a remark under the table names it and says why. The bridge is run for real
// (initialisation and distribution) with a wall abutment at its end, whose stiffness along the
// bridge is that of its bearings.
TEST_F(BridgeBookTest, ASupportWithoutAStiffnessIsNamedUnderTheTableWithTheReason)
{
    constexpr int kFixedRubber = 2;
    const char* const tail = "\r\n\r\n2.全桥各墩台计算\r\n";
    struct Case {
        const char* what;
        int bearings;
        const char* row;     // the wall abutment's row
        const char* remark;  // what follows the table; empty: no remark
        double count = -1;   // the bearings' count (-1: the support's own)
    } cases[] = {
        {"fixed pot bearings", kFixedPot,
            "\r\n 3#台 │     30.000 │       0.0│       0.000        0.000        0.000         ─      固定 ",
            "\r\n注：\r\n1、3#桥台纵向刚度无法计算（盆式固定支座无弹性刚度），按0计，不分担汽车制动力和水平温度力。"},
        {"sliding pot bearings", kSlidingPot,
            "\r\n 3#台 │     30.000 │    ─    │       0.000        0.000        0.000",
            "\r\n注：\r\n1、3#桥台纵向刚度无法计算（盆式滑动支座无弹性刚度），按0计，不分担汽车制动力和水平温度力。"},
        {"laminated bearings", kFixedRubber, "\r\n 3#台 │     30.000 │", ""},
        // Bearings of an elastic type that are not there (a count of 0) give the stiffness 0.
        {"no laminated bearings", kFixedRubber,
            "\r\n 3#台 │     30.000 │       0.0│       0.000        0.000        0.000         ─      固定 ",
            "\r\n注：\r\n1、3#桥台纵向刚度无法计算（支座数量为0），按0计，不分担汽车制动力和水平温度力。", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSupports(m_bridge, 0);
        ASSERT_TRUE(m_bridge.SwitchAP(3, 3, 1, 2, 0, 0, 0));  // the wall abutment on its defaults
        m_bridge.AP(3).m_Bearings.SetRow1Types(c.bearings, 0);
        if (c.count >= 0)
            m_bridge.AP(3).m_Bearings.Row(true).count = c.count;
        m_bridge.InitCalculation();
        m_bridge.DistributeHorizontalForces();
        m_bridge.m_Status.ints = {1};
        const std::string text = Book(1, 0);
        const size_t row = text.find(c.row);
        ASSERT_NE(row, std::string::npos) << text;
        const size_t end = text.find("\r\n", row + 2);
        EXPECT_EQ(text.compare(end, std::string(c.remark).size() + std::strlen(tail), c.remark + std::string(tail)), 0)
            << text.substr(row);
        EXPECT_EQ(Contains(text, "注："), *c.remark != 0);
    }
}

// The bridge information shows every abutment's own backfill, as its body page sets it (the one
// its calculation uses), not the bridge-wide record that no page edits.
TEST_F(BridgeBookTest, TheInformationShowsEachAbutmentsOwnBackfill)
{
    Make(0);
    dynamic_cast<CRIBabutment&>(m_bridge.AP(0)).m_BackfillSoil.m_dFrictionAngle = 25;
    dynamic_cast<CPLLabutment&>(m_bridge.AP(3)).m_BackfillSoil.m_dUnitWeight = 18.5;
    m_bridge.m_Common.m_Backfill.m_dFrictionAngle = 35;
    EXPECT_EQ(SupportBackfill(m_bridge.AP(1)), nullptr);
    const std::string text = Book(1, 1);
    EXPECT_TRUE(Contains(text, "\r\n<0#桥台 台后填土>\r\n土的容重:20.000kN/m³\r\n土的内摩擦角:25.0°"
                               "\r\n<3#桥台 台后填土>\r\n土的容重:18.500kN/m³\r\n土的内摩擦角:30.0°\r\n抗震设防烈度："))
        << text;
    EXPECT_FALSE(Contains(text, "35.0°"));
}

// The row labels take the last character of the type name, whatever its width.
TEST_F(BridgeBookTest, RowLabelsTakeTheLastCharacterOfTheTypeName)
{
    Make(1);
    m_bridge.InsertAP(1, MakeSupport(2, 2));  // a hollow pier, "薄壁空心墩"
    m_bridge.RemoveAP(2);
    m_bridge.AP(1).m_Bearings.SetRow1Types(kFixedPot, 0);
    const std::string text = Book();
    EXPECT_TRUE(Contains(text, "\r\n 2#墩 │     30.000 │   12000.0│")) << text;
    EXPECT_TRUE(Contains(text, " 2号桥墩│"));
    EXPECT_TRUE(Contains(text, "\r\n 2#墩 │薄壁空心│"));  // cut to the column's 8 bytes
}

// A real abutment's stiffness has seven digits before the point (1433272.6 kN/m): every number column
// of the bridge's own tables holds such values, a sign besides where a value can be below 0, and
// every line of a table keeps its rules where the heading has them (code-page-936 bytes).
TEST_F(BridgeBookTest, SevenDigitValuesKeepEveryTableAligned)
{
    Make(1);
    m_bridge.m_Span = {{1234567.891, 30}, {30}};
    m_bridge.m_KNormal = {{9999999.9, 1433272.6, 15000}, {15000, 1433272.6}};
    m_bridge.m_KSeismic = {{9999999.9, 1433272.6, 20000}, {20000, 1433272.6}};
    m_bridge.m_KTransReport = {{20000, 9999999, 40000}, {40000, 18000}};
    m_bridge.m_Friction = {{9876543.21, 0, 0}, {0, 38.25}};
    m_bridge.m_Braking = {{-1234567.891, 9999990, 75.3125}, {80.125, 38.25}};
    m_bridge.m_TempForce = {{-8765432.108, 3.75, 41.0}, {22.5, 15.125}};
    m_bridge.m_SeisLong = {{-9999999.999, 9999999.999, 0}, {0, 0}};
    m_bridge.AP(2).m_dBridgeTransverseSeismic[0] = -9999999.999;
    m_bridge.AP(2).m_dBridgeTransverseSeismic[1] = 9999999.999;
    m_bridge.AP(1).m_dResults[CGeneralAPData::kTransverseSeismicResult] = 9999999.999;
    m_bridge.AP(2).m_dResults[CGeneralAPData::kTransverseSeismicResult] = 1234567.891;
    m_bridge.AP(1).m_Bearings.SetRow1Types(kFixedPot, 0);
    static_cast<CPLLpier&>(m_bridge.AP(1)).m_ColumnBody.m_dHeight = 9999990;
    const std::string text = Book();
    ASSERT_FALSE(Contains(text, "计算结果不完整")) << text;

    for (const char* value : {"│1234567.891 │ 1433272.6│ 9999990.000        3.750  9999993.750 ",
             "│-1234567.891 -8765432.108 -9999999.999     9876543.210  是  │ 9999999.9│-9999999.999",
             "│9999990.00│", "│    9999999 │   617268.946 ", "├───────┤  1234567.891 │   9999999.999  "})
        EXPECT_TRUE(Contains(text, value)) << value << "\n" << text;

    // The bridge's own part: a table is a run of lines with rules; every line has the heading's.
    const std::vector<std::string> lines = SplitTextLines(text.substr(0, text.find("2.全桥各墩台计算")));
    std::vector<size_t> heading;
    int tables = 0;
    for (const std::string& line : lines) {
        std::vector<size_t> rules;
        size_t bytes = 0;
        for (size_t i = 0; i < line.size();) {
            size_t n = 1;
            while (i + n < line.size() && (static_cast<unsigned char>(line[i + n]) & 0xC0) == 0x80)
                ++n;
            const std::string c = line.substr(i, n);
            if (c == "│" || c == "┼" || c == "├" || c == "┤")
                rules.push_back(bytes);
            bytes += TextWidth(c);
            i += n;
        }
        if (rules.empty()) {
            heading.clear();
        } else if (heading.empty()) {
            heading = rules;
            ++tables;
        } else {
            EXPECT_EQ(rules, heading) << line;
        }
    }
    EXPECT_EQ(tables, 5) << "the supports, the two units' centre checks, the longitudinal and the transverse table";
}

}  // namespace
