// Borehole text files of the pile length calculator, and damaged outside bytes replayed through
// both readers (the ".pln" stream and the borehole import).
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "tools/tests/PileLengthTestSupport.h"

using namespace plntest;

namespace {

// Each test starts from the prepared 2004-series codes.
class TpilelengthBoreholeTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareCodes(); }
};

// Exports with the given filter and fails the test with the exporter's reason if it refuses.
std::string Export(const CTpilelength& p, int filter)
{
    std::ostringstream out;
    std::string why;
    EXPECT_TRUE(p.ExportBoreholes(out, filter, &why)) << why;
    return out.str();
}

// Imports UTF-8 text given as code page 936 bytes (or as it is with raw).
CTpilelength Import(const std::string& text, std::vector<std::string>* problems = nullptr, bool raw = false)
{
    CTpilelength p;
    // Unless raw, the UTF-8 text is converted to code page 936 first; filter 2 is used for every
    // import here.
    std::istringstream in(raw ? text : Utf8ToCp936(text));
    EXPECT_TRUE(p.ImportBoreholes(in, 2, problems));
    return p;
}

TEST_F(TpilelengthBoreholeTest, CommaExportOfTheDefaultLayersAndItsImport)
{
    CTpilelength p;
    // Filter 3 writes comma-separated rows under a header. The default layers are all named "土层",
    // so the kind column shows their nature, and rock layers read "岩层".
    const std::string bytes = Export(p, 3);
    const std::string expected =
        "序号,层厚h(m),性质,qk(kPa),[fa0](kPa),γ(kN/m^3),透水性,k2,frk(mPa),c1,c2,地震系数\r\n"
        " 1 ,5.00,土层,50.00,300.00,18.00, 透水 ,2.00,0.00,0.400,0.024,1.00\r\n"
        " 2 ,10.00,岩层,60.00,200.00,18.00, 透水 ,2.00,2.00,0.400,0.024,1.00\r\n"
        " 3 ,60.00,岩层,55.00,350.00,18.00, 透水 ,2.00,3.00,0.400,0.024,1.00\r\n";
    EXPECT_EQ(bytes, Utf8ToCp936(expected));  // code page 936, CR LF

    // raw, because the exported bytes are already code page 936.
    CTpilelength back = Import(bytes, nullptr, true);
    ASSERT_EQ(back.m_Layers.size(), 3u);
    EXPECT_EQ(back.m_nLayerCount, 3);
    for (size_t i = 0; i < 3; ++i) {
        const CSoil& a = p.m_Layers[i];
        const CSoil& b = back.m_Layers[i];
        // The default rock layers come back as rock.
        EXPECT_EQ(b.m_nRock, a.m_nRock) << i;
        // The expected list compares the imported m_dMTip with a.m_dC1; the header has no column
        // of its own for it.
        EXPECT_EQ(std::vector<double>({b.m_dThickness, b.m_dSideFriction, b.m_dFa0, b.m_dUnitWeight, b.m_dK2,
                      b.m_dFrk, b.m_dC1, b.m_dMTip, b.m_dC2, b.m_dSeismicCoefficient, double(b.m_nPermeable)}),
            std::vector<double>({a.m_dThickness, a.m_dSideFriction, a.m_dFa0, a.m_dUnitWeight, a.m_dK2, a.m_dFrk,
                a.m_dC1, a.m_dC1, a.m_dC2, a.m_dSeismicCoefficient, double(a.m_nPermeable)}))
            << i;
    }
    // The rock layer comes back named "岩层", not the "土层" it was saved with.
    EXPECT_EQ(back.m_Layers[0].m_strName, "土层");
    EXPECT_EQ(back.m_Layers[1].m_strName, "岩层");
}

TEST_F(TpilelengthBoreholeTest, EverySeparatorRoundTripsAtTheWrittenPrecision)
{
    CTpilelength p;
    p.m_Layers[0].SetLayer(2.346, 5, 41.26, 250.5, 0, 19.25, 0, 1.5, 3.126, 0.5556, 0.0314);
    p.m_Layers[0].m_strName = "砂土:中砂";
    p.m_Layers[1].m_strName = "黏性土";
    p.m_Layers[1].m_nRock = 9;
    // Filters 1, 2 and 3 use space, tab and comma, checked as separators[filter - 1] in the header
    // line.
    const char separators[] = {' ', '\t', ','};
    for (int filter : {1, 2, 3}) {
        const std::string bytes = Export(p, filter);
        const std::string first = bytes.substr(0, bytes.find('\r'));
        EXPECT_NE(first.find(separators[filter - 1]), std::string::npos) << filter;
        std::vector<std::string> problems;
        const CTpilelength back = Import(bytes, &problems, true);
        EXPECT_TRUE(problems.empty()) << filter;
        ASSERT_EQ(back.m_Layers.size(), 3u) << filter;
        const CSoil& b = back.m_Layers[0];
        EXPECT_EQ(b.m_strName, "砂土:中砂");
        // Nature 5 comes back from the name "砂土:中砂", and layer 1's nature 9 from "黏性土".
        EXPECT_EQ(b.m_nRock, 5);
        EXPECT_EQ(b.m_nPermeable, 0);
        // Values come back at the written precision: two decimals turn 2.346 into 2.35 and 3.126
        // into 3.13, and three decimals turn 0.5556 into 0.556 and 0.0314 into 0.031.
        EXPECT_DOUBLE_EQ(b.m_dThickness, 2.35);
        EXPECT_DOUBLE_EQ(b.m_dSideFriction, 41.26);
        EXPECT_DOUBLE_EQ(b.m_dUnitWeight, 19.25);
        EXPECT_DOUBLE_EQ(b.m_dK2, 3.13);
        EXPECT_DOUBLE_EQ(b.m_dC1, 0.556);
        EXPECT_DOUBLE_EQ(b.m_dC2, 0.031);
        EXPECT_DOUBLE_EQ(b.m_dSeismicCoefficient, 1.5);
        EXPECT_EQ(back.m_Layers[1].m_strName, "黏性土");
        EXPECT_EQ(back.m_Layers[1].m_nRock, 9);
    }
    // Filters below 1 write nothing; a kind the reader would split is refused with the reason.
    std::ostringstream none;
    // Filter 0 returns false and writes nothing.
    EXPECT_FALSE(p.ExportBoreholes(none, 0));
    EXPECT_TRUE(none.str().empty());
    // Names holding a space, comma, tab, line break or NUL are refused even under the tab filter.
    // The explicit length keeps the NUL, where a C-string constructor would stop. Each refusal
    // leaves the stream empty and names 第1层.
    for (const std::string& name : {std::string("粉 土"), std::string("粉,土"), std::string("粉\t土"),
             std::string("粉\r\n土"), std::string("粉\0土", 4)}) {
        CTpilelength q;
        q.m_Layers[0].m_strName = name;
        std::ostringstream out;
        std::string why;
        EXPECT_FALSE(q.ExportBoreholes(out, 2, &why)) << name;
        EXPECT_TRUE(out.str().empty());
        EXPECT_NE(why.find("第1层"), std::string::npos) << why;
    }
}

TEST_F(TpilelengthBoreholeTest, ImportedFilesByTheirLines)
{
    const std::string header = "序号 层厚h(m) 性质 qk(kPa) [fa0](kPa) γ(kN/m^3) 透水性 k2 frk(mPa) c1 c2 地震系数\r\n";
    const std::string sand = "1 3 砂土:中砂 40 200 19 透水 2 0 0.5 0.02 1\r\n";
    const std::string clay = "2,4.5,黏性土,30,150,18.5,不透水,1.5,0,0.5,0.02,1.2\r\n";
    struct {
        const char* name;
        std::string text;
        std::vector<std::string> names;
        size_t problems;
    } cases[] = {
        {"header and two lines", header + sand + clay, {"砂土:中砂", "黏性土"}, 0},
        {"no header: the file's layers alone", sand + clay, {"砂土:中砂", "黏性土"}, 0},
        {"header only", header, {}, 0},
        {"a header starts again", sand + header + clay, {"黏性土"}, 0},
        {"LF endings", "1\t3\t砂土:中砂\t40\t200\t19\t透水\t2\t0\t0.5\t0.02\t1\n" + clay.substr(0, clay.size() - 2) + "\n",
            {"砂土:中砂", "黏性土"}, 0},
        {"blank lines and no last line end", "\r\n" + sand + "\r\n   \r\n" + clay.substr(0, clay.size() - 2),
            {"砂土:中砂", "黏性土"}, 0},
        {"malformed lines", header + sand + "1 2 3\r\n" + "3 x 土层 1 2 3 透水 1 0 1 1 1\r\n" + clay +
                                "4 1 粉 土 1 2 3 透水 1 0 1 1 1\r\n",
            {"砂土:中砂", "黏性土"}, 3},
    };
    // "a header starts again": the header after the sand line discards that layer, keeping only
    // clay. In "malformed lines", three bad lines (three fields, "x" as a thickness, "粉 土"
    // splitting into an extra field) are reported and skipped, and the good lines stay.
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const CTpilelength p = Import(c.text, &problems);
        std::vector<std::string> names;
        for (const CSoil& s : p.m_Layers)
            names.push_back(s.m_strName);
        EXPECT_EQ(names, c.names) << c.name;
        // The count must follow the layers whatever the file held.
        EXPECT_EQ(p.m_nLayerCount, static_cast<int>(names.size())) << c.name;
        EXPECT_EQ(problems.size(), c.problems) << c.name;
    }
    // The reasons name the line and what is wrong; a frk that no number holds in kPa is one too.
    std::vector<std::string> problems;
    // frk is written in MPa and stored × 1000 (2.5 becomes 2500 below), so 1e306 would be 1e309
    // kPa, beyond a double. Lines count from the header: 第3行 is "1 2 3" with its 3 fields, 第4行
    // holds "x", and 第5行 holds the frk.
    CTpilelength overflow = Import(header + sand + "1 2 3\r\n" + "3 x 土层 1 2 3 透水 1 0 1 1 1\r\n" +
        "5 1 粉土 1 2 3 透水 1 1e306 1 1 1\r\n", &problems);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[2].find("第5行"), std::string::npos) << problems[2];
    EXPECT_NE(problems[2].find("“1e306”"), std::string::npos) << problems[2];
    ASSERT_EQ(overflow.m_Layers.size(), 1u);
    // The single sand layer left must save and load back as a whole stream.
    CTpilelength saved;
    CMemFile mem(Stream(overflow));
    EXPECT_TRUE(saved.LoadFromStream(mem));
    EXPECT_NE(problems[0].find("第3行"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("3个"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("第4行"), std::string::npos) << problems[1];
    EXPECT_NE(problems[1].find("“x”不是数字"), std::string::npos) << problems[1];

    // Anything but "不透水" is permeable; the values of a layer.
    const CTpilelength p = Import(clay + "3 1 粉土 1 2 3 透 1 0 1 1 1\r\n" + "4 1 粉土 1 2 3 不透水 1 2.5 1 1 1\r\n");
    ASSERT_EQ(p.m_Layers.size(), 3u);
    EXPECT_EQ(p.m_Layers[0].m_nPermeable, 0);
    EXPECT_EQ(p.m_Layers[1].m_nPermeable, 1);
    EXPECT_EQ(p.m_Layers[2].m_nPermeable, 0);
    EXPECT_DOUBLE_EQ(p.m_Layers[2].m_dFrk, 2500);
    EXPECT_DOUBLE_EQ(p.m_Layers[0].m_dThickness, 4.5);
    EXPECT_DOUBLE_EQ(p.m_Layers[0].m_dK2, 1.5);
    EXPECT_DOUBLE_EQ(p.m_Layers[0].m_dSeismicCoefficient, 1.2);
    EXPECT_EQ(p.m_Layers[0].m_nRock, 9);

    // A UTF-8 file (with or without its mark) reads the same as code page 936.
    for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
        // raw, so the UTF-8 bytes reach the reader unconverted.
        const CTpilelength u = Import(mark + header + sand, nullptr, true);
        ASSERT_EQ(u.m_Layers.size(), 1u);
        EXPECT_EQ(u.m_Layers[0].m_strName, "砂土:中砂");
    }
    // The ".pln" filter is not a borehole file.
    CTpilelength q;
    std::istringstream in(sand);
    // Filter 1 is refused, and the three default layers stay.
    EXPECT_FALSE(q.ImportBoreholes(in, 1));
    EXPECT_EQ(q.m_Layers.size(), 3u);
}

// Damaged outside bytes never crash a reader and never leave the count and the layers apart.
TEST_F(TpilelengthBoreholeTest, DamagedBytesReplayedThroughBothReaders)
{
    CPromptRecorder prompts;
    CTpilelength p;
    p.m_Layers[0].m_strName = "砂土:中砂";
    const std::vector<uint8_t> pln = Stream(p);
    const std::string borehole = Export(p, 3);
    // A fixed seed makes every run replay the same 400 damaged inputs.
    std::mt19937 random(20261214);
    for (int round = 0; round < 400; ++round) {
        std::vector<uint8_t> bytes = pln;
        std::string text = borehole;
        // One to six edits per round, each changing both the stream and the text.
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e) {
            const size_t at = random() % bytes.size();
            switch (random() % 3) {
            case 0: bytes[at] = static_cast<uint8_t>(random()); break;
            // Cutting may empty the stream. A zero byte is pushed back so that the next random() %
            // bytes.size() never divides by 0.
            case 1: bytes.resize(at); break;
            default: bytes.insert(bytes.begin() + static_cast<long>(at), static_cast<uint8_t>(random())); break;
            }
            if (bytes.empty())
                bytes.push_back(0);
            const size_t t = random() % text.size();
            text[t] = static_cast<char>(random());
            // Truncating to t + 1 keeps at least one character, so text.size() is never 0 for the
            // next edit.
            if (random() % 4 == 0)
                text.resize(t + 1);
        }
        CTpilelength q;
        // Whether or not the load succeeds, the count and the layers must agree.
        EXPECT_NO_THROW(Load(q, bytes)) << round;
        EXPECT_EQ(q.m_nLayerCount, static_cast<int>(q.m_Layers.size())) << round;
        CTpilelength r;
        std::istringstream in(text);
        std::vector<std::string> problems;
        EXPECT_NO_THROW(r.ImportBoreholes(in, 3, &problems)) << round;
        EXPECT_EQ(r.m_nLayerCount, static_cast<int>(r.m_Layers.size())) << round;
    }
}

}  // namespace
