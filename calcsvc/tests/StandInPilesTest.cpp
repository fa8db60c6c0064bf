// Operation 2002 (pile internal forces) of the stand-in service, asked through the program's client:
// the reply holds every position the book and the graphs read.
#include <gtest/gtest.h>

#include <cstdlib>

#include "calcsvc/CalcService.h"
#include "model/CalcServiceLink.h"
#include "model/codes/CodeContent.h"
#include "platform/ComponentRegistry.h"
#include "platform/Prompt.h"
#include "testsupport/TestSupport.h"
#include "tools/Tpiles.h"

namespace {

class CQuietPrompts : public IMessagePrompt {
public:
    CQuietPrompts() { m_previous = SetMessagePrompt(this); }
    ~CQuietPrompts() override { SetMessagePrompt(m_previous); }
    int Show(const std::string& text, const std::string&, unsigned) override
    {
        texts.push_back(text);
        return IDOK;
    }
    std::vector<std::string> texts;

private:
    IMessagePrompt* m_previous;
};

class StandInPilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetCodeContent(0)->FillOptionLists(0);
        g_nCurrentCode = 0;
        setenv("TALVOR_REGISTRY", m_dir.File("components.reg").c_str(), 1);
        ASSERT_EQ(RegisterServer(testsupport::BinaryDir() + "/libTalvorCalc.so"), S_OK);
        ASSERT_TRUE(g_CalcService.Connect());
    }
    void TearDown() override
    {
        g_CalcService.Disconnect();
        unsetenv("TALVOR_REGISTRY");
    }
    testsupport::TempDir m_dir;
};

TEST_F(StandInPilesTest, ReplyIsTheResultBagWithDepthsFromTheScourLine)
{
    CTpiles p;
    p.m_PileGroup.SetPileType(1, 28, 0, 3);  // 3 m of free length
    ASSERT_TRUE(p.RunCalculation(1)) << p.GetReply()->GetErrorText();
    const CResult& bag = p.m_Status;
    ASSERT_EQ(bag.ints.size(), 7u);
    EXPECT_EQ(bag.ints[0], 1);
    const int n = bag.ints[1];
    ASSERT_EQ(n, 6);
    ASSERT_GT(bag.ints[2], 0);
    EXPECT_EQ(bag.ints[5], 0);
    EXPECT_EQ(bag.doubles.size(), 200u + 4 * n + 5u * (bag.ints[2] + bag.ints[3] + bag.ints[4]));
    EXPECT_TRUE(p.m_Results.empty());
    EXPECT_EQ(p.CheckResults(), "");
    // The first point is the pile top, 3 m above the scour line; the depths then grow.
    const size_t list = 200 + 4 * static_cast<size_t>(n);
    EXPECT_NEAR(bag.doubles[list], -3, 1e-9);
    EXPECT_GT(bag.doubles[list + 5 * static_cast<size_t>(bag.ints[2] - 1)], 0);
    // The pile-top forces share the vertical force.
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += bag.doubles[202 + 4 * static_cast<size_t>(i)];
    EXPECT_NEAR(sum, 8600, 1e-6);

    // The book through the result writer: byte-order mark, input, tables; no Word question.
    p.m_ProjectInfo.m_nOutputForm = 2;
    ASSERT_EQ(p.WriteResults(m_dir.File("p_结果_桩基内力计算")), 1);
    const std::vector<uint8_t> book = testsupport::ReadFileBytes(m_dir.File("p_结果_桩基内力计算.txt"));
    ASSERT_GT(book.size(), 2u);
    EXPECT_EQ(book[0], 0xFF);
    EXPECT_EQ(book[1], 0xFE);
}

TEST_F(StandInPilesTest, EarthPressureFillsItsPositionsAndBlocks)
{
    CTpiles p;
    p.m_PileGroup.SetPileType(1, 28, 0, 3);
    p.SetEarthPressure(1, 10, 30);
    ASSERT_TRUE(p.RunCalculation(1));
    const CResult& bag = p.m_Status;
    ASSERT_EQ(bag.ints.size(), 7u);
    EXPECT_EQ(bag.ints[5], bag.ints[2]);
    EXPECT_EQ(bag.ints[6], bag.ints[4]);
    const size_t blocks = bag.ints[2] + bag.ints[3] + bag.ints[4] + bag.ints[5] + bag.ints[6];
    EXPECT_EQ(bag.doubles.size(), 200u + 4 * 6 + 5 * blocks);
    EXPECT_EQ(p.CheckResults(), "");
    // The directly loaded piles carry more moment.
    EXPECT_GT(bag.doubles[120], bag.doubles[130]);
    // Without a free length nothing is added.
    CTpiles q;
    q.SetEarthPressure(1, 10, 30);
    ASSERT_TRUE(q.RunCalculation(1));
    EXPECT_EQ(q.m_Status.ints[5], 0);
}

TEST_F(StandInPilesTest, ATinyStepGetsTheErrorReply)
{
    // 200 m of free length in steps of 1 cm do not fit the reply.
    CTpiles p;
    p.m_PileGroup.SetPileType(1, 28, 0, 200);
    p.SetLoads(8600, 5400, 360, 3600, 240, 1e-7);
    CQuietPrompts prompts;
    EXPECT_FALSE(p.RunCalculation(1));
    EXPECT_FALSE(p.GetReply()->GetErrorText().empty());
    EXPECT_FALSE(prompts.texts.empty());  // the service's reason reaches the user
    EXPECT_LT(p.GetStatus(), 1);
}

}  // namespace
