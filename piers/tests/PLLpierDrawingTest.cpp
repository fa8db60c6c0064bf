// The column pier's side view, recorded through a stand-in drawing control.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "drawctl/PictalAbi.h"
#include "model/codes/CodeContent.h"
#include "model/util/Text.h"
#include "piers/PLLpier.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"
#include "piers/tests/PierTestSupport.h"

namespace {

class PLLpierDrawingTest : public ::testing::Test {
protected:
    PLLpierDrawingTest() : m_rec(new CPictalRecorder), m_pictal(m_rec) { m_rec->Release(); }
    void SetUp() override { piertest::PrepareCodes(); }
    std::vector<std::string> Calls(const char* member) const
    {
        std::vector<std::string> out;
        for (const TPictalCall& c : m_rec->Calls())
            if (std::string(CPictalRecorder::MemberName(c.id)) == member)
                out.push_back(c.ToString());
        return out;
    }
    size_t Count(const char* member) const { return Calls(member).size(); }
    bool Has(const std::string& call) const
    {
        for (const TPictalCall& c : m_rec->Calls())
            if (c.ToString() == call)
                return true;
        return false;
    }
    CPictalRecorder* m_rec;
    CPictal m_pictal;
};

TEST_F(PLLpierDrawingTest, OnlyTheSideViewIsDrawn)
{
    CPLLpier pier;
    for (int view : {1, 2}) {
        m_rec->ClearCalls();
        pier.DrawViews(&m_pictal, true, view);
        EXPECT_TRUE(Has("AddLayer(\"图层" + std::to_string(view) + "\",1)")) << view;
        EXPECT_EQ(Count("xTitle"), 0u) << view;
        EXPECT_EQ(Count("xLine"), 0u) << view;
        EXPECT_EQ(Count("xUpdate"), 1u) << view;
    }
    m_rec->ClearCalls();
    pier.DrawViews(&m_pictal, true, 3);
    ASSERT_EQ(Count("xTitle"), 1u);
    EXPECT_NE(Calls("xTitle")[0].find("\"侧面图\""), std::string::npos);
    EXPECT_GT(Count("xRectangle"), 0u);
    EXPECT_GT(Count("xDimension"), 0u);
}

TEST_F(PLLpierDrawingTest, GroundLineTieBeamAndFooting)
{
    // Default pier on a tie beam: no blinding layer, a line across the pile head, ground line 1.5 d.
    CPLLpier pier;
    const double s = 100, x = 500, y = 2000;
    pier.DrawSide(&m_pictal, x, y, true, true, s, false, false);
    const double d = 1.6;
    const double yb = y - (pier.GetDrawingHeight() - 3 * d) * s;
    EXPECT_DOUBLE_EQ(pier.m_dGround[0], x - 0.75 * d * s);
    EXPECT_DOUBLE_EQ(pier.m_dGround[1], x + 0.75 * d * s);
    EXPECT_DOUBLE_EQ(pier.m_dGround[2], yb);
    char line[200];
    std::snprintf(line, sizeof line, "xLine(%g,%g,%g,%g,0,2,0,1)", x - d / 2 * s, yb, x + d / 2 * s, yb);
    EXPECT_TRUE(Has(line)) << line;
    char blinding[100];
    std::snprintf(blinding, sizeof blinding, "xRectangle(%g,%g,10,", x, yb);
    for (const std::string& r : Calls("xRectangle"))
        EXPECT_NE(r.rfind(blinding, 0), 0u) << "blinding layer drawn: " << r;

    // A spread footing: no piles, and its base is not offset by pile sizes.
    CPLLpier footing;
    footing.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
    footing.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
    m_rec->ClearCalls();
    footing.DrawSide(&m_pictal, x, y, true, true, s, false, false);
    const double base = y - footing.GetDrawingHeight() * s;
    const double t = 2.0;
    EXPECT_DOUBLE_EQ(footing.m_dGround[2], base + t * s);
    // Column bottom on top of the footing: the column rectangle stands at base + t.
    char column[200];
    std::snprintf(column, sizeof column, "xRectangle(%g,%g,%g,%g,0,4,0,2,0,1)", x, base + t * s, 6.5 * s, 1.5 * s);
    EXPECT_TRUE(Has(column)) << column;
}

TEST_F(PLLpierDrawingTest, BearingRows)
{
    CPLLpier pier;
    pier.m_Superstructure.m_nTwoRows = 1;
    pier.m_Superstructure.m_Reactions[12] = 0.5;
    pier.m_Superstructure.m_Reactions[25] = 0.4;
    pier.DrawSide(&m_pictal, 0, 0, true, true, 100, false, false);
    const size_t twoRows = Count("xRectangle");

    // A load array too short for a second row: drawn as one row, never read past its end.
    CPLLpier shortLoads;
    shortLoads.m_Superstructure.m_nTwoRows = 1;
    shortLoads.m_Superstructure.m_Reactions.resize(13);
    m_rec->ClearCalls();
    shortLoads.DrawSide(&m_pictal, 0, 0, true, true, 100, false, false);
    EXPECT_EQ(Count("xRectangle") + 1, twoRows);

    // Tie beams between the columns: one dashed magenta rectangle each.
    CPLLpier beams;
    beams.m_ColumnBody.SetTieBeams({2.0, 4.5}, 1.0, 0.8);
    m_rec->ClearCalls();
    beams.DrawSide(&m_pictal, 0, 0, true, true, 100, false, false);
    size_t magenta = 0;
    for (const std::string& r : Calls("xRectangle"))
        if (r.find(",16711935,1,1,1)") != std::string::npos)
            ++magenta;
    EXPECT_EQ(magenta, 2u);
}

// Each tie beam is drawn where the column body takes it, its axis its position below the column
// tops, whatever stands on them (a cap beam included); its height dimension starts at the column top.
TEST_F(PLLpierDrawingTest, TieBeamsHangFromTheColumnTopsUnderEveryConnection)
{
    const struct Case {
        int connection;
        const char* name;
    } cases[] = {{COLUMN_TOP_CAP_BEAM, "cap beam"}, {COLUMN_TOP_TIE_BEAM, "top tie beam"},
        {COLUMN_TOP_FLARED, "flared head"}, {COLUMN_TOP_NOTHING, "nothing"}};
    constexpr double kScale = 100;
    for (const Case& c : cases) {
        CPLLpier pier;
        pier.m_ColumnBody.SetIntValue(c.connection);
        pier.m_ColumnBody.SetTieBeams({3.25}, 6.5, 0.8);  // as high as the 6.5 m columns, top to foot
        ASSERT_EQ(pier.m_ColumnBody.m_dHeight, 6.5);
        m_rec->ClearCalls();
        pier.DrawSide(&m_pictal, 0, 0, true, true, kScale, false, false);
        const double columnTop = -(pier.GetDrawingHeight() - 3 * pier.m_PileGroup.m_dSize) * kScale +
                                 pier.m_ColumnBody.m_dHeight * kScale;
        std::vector<TPictalCall> beams;
        for (const TPictalCall& r : m_rec->CallsOf(DISPID_PICTAL_XRECTANGLE))
            if (r.args[6].ToInt() == 0xFF00FF && r.args[5].ToInt() == 8)
                beams.push_back(r);
        ASSERT_EQ(beams.size(), 1u) << c.name;
        // Centred (alignment 8) on its axis: from the column top down to the column foot.
        EXPECT_NEAR(beams[0].args[1].ToDouble(), columnTop - 3.25 * kScale, 1e-6) << c.name;
        EXPECT_NEAR(beams[0].args[2].ToDouble(), 6.5 * kScale, 1e-6) << c.name;
        bool fromTheTop = false;
        for (const TPictalCall& d : m_rec->CallsOf(DISPID_PICTAL_XDIMENSION))
            if (d.args[3].ToDouble() == 90.0 && std::fabs(d.args[2].ToDouble() - 6.5 * kScale) < 1e-6 &&
                std::fabs(d.args[1].ToDouble() - (columnTop - 6.5 * kScale)) < 1e-6)
                fromTheTop = true;
        EXPECT_TRUE(fromTheTop) << c.name << ": no beam height dimensioned from the column top down";
    }
}

// A tall pier: 30 m columns on 40 m piles.
void MakeTall(CPLLpier& pier)
{
    pier.m_ColumnBody.m_dHeight = 30.0;
    pier.m_PileGroup.m_dLength = 40.0;
}

TEST_F(PLLpierDrawingTest, TextsTakeTheScaledSizesAndEachHeightIsDimensionedOnce)
{
    int s1, s2, s4, s5, s6;
    double s3;
    m_pictal.GetScaledSizes(s1, s2, s3, s4, s5, s6, 100);
    CPLLpier standard, tall;
    MakeTall(tall);
    for (CPLLpier* pier : {&standard, &tall}) {
        const char* name = pier == &tall ? "tall" : "default";
        for (int view : {0, 3}) {
            m_rec->ClearCalls();
            pier->DrawViews(&m_pictal, true, view);
            const auto titles = m_rec->CallsOf(DISPID_PICTAL_XTITLE);
            ASSERT_EQ(titles.size(), 1u) << name;
            EXPECT_EQ(titles[0].args[3].ToInt(), s2) << name;  // text height
            EXPECT_EQ(titles[0].args[4].ToInt(), s4) << name;  // rule spacings and width
            EXPECT_EQ(titles[0].args[5].ToInt(), s5) << name;
            EXPECT_EQ(titles[0].args[7].ToInt(), s6) << name;
            // The one text besides the dimensions: the piles' size, beside the outermost pile, at
            // the scaled text height and as its field shows it (in centimetres at scale 100).
            const auto texts = m_rec->CallsOf(DISPID_PICTAL_XTEXT);
            ASSERT_EQ(texts.size(), 1u) << name;
            EXPECT_EQ(texts[0].args[2].ToString(), FormatTrimmed(100 * pier->m_PileGroup.m_dSize)) << name;
            EXPECT_EQ(texts[0].args[3].ToInt(), s2) << name;
            // Every dimension writes its text at the scaled text height; a height (vertical, shown)
            // is dimensioned once: the pier cap leaves its heights to the pier's chain.
            std::map<std::pair<long, long>, int> heights;
            for (const TPictalCall& c : m_rec->CallsOf(DISPID_PICTAL_XDIMENSION)) {
                EXPECT_EQ(c.args[6].ToInt(), s2) << name << ": " << c.ToString();
                if (c.args[3].ToDouble() == 90.0 && c.args[8].ToInt() != 0)
                    ++heights[{std::lround(c.args[1].ToDouble()), std::lround(c.args[2].ToDouble())}];
            }
            EXPECT_GE(heights.size(), 5u) << name;
            for (const auto& [at, n] : heights)
                EXPECT_EQ(n, 1) << name << ": from y " << at.first << ", length " << at.second;
        }
    }
    // The cap's own figure keeps the dimension of its width, a size s3 above its underside.
    m_rec->ClearCalls();
    standard.DrawSide(&m_pictal, 0, 0, true, true, 100, false, false);
    const double columnTop = -(standard.GetDrawingHeight() - 3 * standard.m_PileGroup.m_dSize) * 100 +
                             standard.m_ColumnBody.m_dHeight * 100;
    int capWidths = 0;
    for (const TPictalCall& c : m_rec->CallsOf(DISPID_PICTAL_XDIMENSION))
        capWidths += c.args[3].ToDouble() == 0.0 && std::fabs(c.args[1].ToDouble() - (columnTop + s3)) < 1e-6 &&
                     std::fabs(c.args[2].ToDouble() - 100 * standard.m_PierCap.m_dSize[2]) < 1e-6;
    EXPECT_EQ(capWidths, 1);
}

}  // namespace
