// The wall pier's side view and preview, recorded through a stand-in drawing control.
#include <gtest/gtest.h>

#include "piers/MURpier.h"
#include "piers/tests/PierTestSupport.h"
#include "sketch/Pictal.h"
#include "sketch/PictalRecorder.h"

namespace {

class MURpierDrawingTest : public ::testing::Test {
protected:
    MURpierDrawingTest() : m_rec(new CPictalRecorder), m_pictal(m_rec) { m_rec->Release(); }
    void SetUp() override { piertest::PrepareCodes(); }
    std::vector<std::string> Calls(const char* member) const
    {
        std::vector<std::string> out;
        for (const TPictalCall& c : m_rec->Calls())
            if (std::string(CPictalRecorder::MemberName(c.id)) == member)
                out.push_back(c.ToString());
        return out;
    }
    bool Has(const std::string& call) const
    {
        for (const TPictalCall& c : m_rec->Calls())
            if (c.ToString() == call)
                return true;
        return false;
    }
    // The dimensions drawn visible.
    size_t VisibleDimensions() const
    {
        size_t n = 0;
        for (const TPictalCall& c : m_rec->Calls())
            if (std::string(CPictalRecorder::MemberName(c.id)) == "xDimension" && c.args.back().ToDouble() != 0)
                ++n;
        return n;
    }
    void Side(CMURpier& pier, bool dims = true, bool inner = true)
    {
        m_rec->ClearCalls();
        pier.DrawSide(&m_pictal, 0, 0, dims, inner, 1, false, false);
    }
    CPictalRecorder* m_rec;
    CPictal m_pictal;
};

TEST_F(MURpierDrawingTest, PreviewShowsTheSideViewOnly)
{
    CMURpier pier;
    for (int view : {1, 2}) {
        m_rec->ClearCalls();
        pier.DrawViews(&m_pictal, true, view);
        EXPECT_TRUE(Has("AddLayer(\"图层" + std::to_string(view) + "\",1)")) << view;
        EXPECT_TRUE(Calls("xTitle").empty()) << view;
        EXPECT_TRUE(Calls("xRectangle").empty()) << view;
    }
    m_rec->ClearCalls();
    pier.DrawViews(&m_pictal, true, 3);
    ASSERT_EQ(Calls("xTitle").size(), 1u);
    EXPECT_NE(Calls("xTitle")[0].find("\"侧面图\""), std::string::npos);
    EXPECT_FALSE(Calls("xDimension").empty());
}

TEST_F(MURpierDrawingTest, DefaultWallOnItsPileCap)
{
    CMURpier pier;
    Side(pier);
    // Pile tops at -(hb + H + E) = -8.7: blinding layer, shaft, constant head part, bearing.
    EXPECT_TRUE(Has("xRectangle(0,-8.7,0.1,5.2,0,6,0,2,0,1)"));
    EXPECT_TRUE(Has("xRectangle(0,-7.3,5.5,1,0,4,0,2,0,1)"));
    EXPECT_TRUE(Has("xRectangle(0,-0.8,0.5,1.2,0,4,0,2,0,1)"));
    // One bearing row: min(0.7 Tt, 0.6) wide, not a line.
    EXPECT_TRUE(Has("xRectangle(0,-0.3,0.3,0.6,0,4,0,2,0,1)"));
    // Ground line stored for the bridge: 0.75 Lf either side at the foundation top.
    EXPECT_DOUBLE_EQ(pier.m_dGround[0], -3.75);
    EXPECT_DOUBLE_EQ(pier.m_dGround[1], 3.75);
    EXPECT_NEAR(pier.m_dGround[2], -7.3, 1e-12);
    // Piles, block, wall, flare, constant part, head thickness and wall thickness.
    EXPECT_EQ(VisibleDimensions(), Calls("xDimension").size());
    const size_t all = Calls("xDimension").size();
    Side(pier, true, false);
    EXPECT_LE(VisibleDimensions(), all - 3);  // flare, constant part and head thickness at least
    Side(pier, false, true);
    EXPECT_EQ(VisibleDimensions(), 0u);
}

TEST_F(MURpierDrawingTest, VariantsOfShapeFoundationAndBearings)
{
    // No flare: the shaft over the whole height, a top edge of Tt, no head dimensions.
    CMURpier flat;
    flat.m_WallBody.SetDimensions(7, 8, 1, 0, 0, 6, 1.2, WALL_ENDS_RECTANGULAR);
    Side(flat);
    EXPECT_TRUE(Has("xRectangle(0,-7.3,7,1,0,4,0,2,0,1)"));
    EXPECT_TRUE(Has("xLine(-0.6,-0.3,0.6,-0.3,0,2,0,1)"));
    const size_t headless = Calls("xDimension").size();
    CMURpier headed;
    Side(headed);
    EXPECT_EQ(Calls("xDimension").size(), headless + 3);

    // Rectangular ends: no shading lines beyond the outline; round ends: shaded.
    Side(flat);
    const size_t rectLines = Calls("xLine").size();
    flat.m_WallBody.m_nEndShape = WALL_ENDS_SEMICIRCULAR;
    Side(flat);
    EXPECT_GT(Calls("xLine").size(), rectLines);

    // A spread footing: no 3 d offset, no piles, no pile dimension, no blinding layer.
    CMURpier footing;
    footing.m_Foundation.SetKind(TFoundationBlock::RectangularFooting);
    footing.m_Foundation.SetSizes(2.0, 9.0, 6.0, 0, 0, 0, 0);
    Side(footing);
    // The wall stands on the footing's top at -(H + E) = -7.3 whatever the pile size.
    EXPECT_TRUE(Has("xRectangle(0,-7.3,5.5,1,0,4,0,2,0,1)"));
    for (const std::string& d : Calls("xDimension"))
        EXPECT_EQ(d.find("\"40\""), std::string::npos) << d;
    for (const std::string& r : Calls("xRectangle"))
        EXPECT_EQ(r.find(",0.1,6.2,"), std::string::npos) << r;

    // Two rows at 0.5 and 0.4 from the axis: two bearings 0.8 E high, min(0.45 x 0.9, 0.6) wide.
    CMURpier two;
    two.m_Superstructure.m_nTwoRows = 1;
    two.m_Superstructure.m_Reactions[12] = 0.5;
    two.m_Superstructure.m_Reactions[25] = 0.4;
    Side(two);
    EXPECT_TRUE(Has("xRectangle(-0.4,-0.3,0.24,0.405,0,4,0,2,0,1)"));
    EXPECT_TRUE(Has("xRectangle(0.5,-0.3,0.24,0.405,0,4,0,2,0,1)"));
    // Too few load values for the second row's position: one row, no error.
    two.m_Superstructure.m_Reactions.resize(13);
    Side(two);
    EXPECT_TRUE(Has("xRectangle(0,-0.3,0.3,0.6,0,4,0,2,0,1)"));
}

}  // namespace
