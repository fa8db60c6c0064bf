// The rules of the reaction dialogs without widgets: which sets are offered, the pairing of sets with
// supports, the copying of a set into a support's record, the labels and the grid texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bridge/ENTbridge.h"
#include "bridge/ReactionPairing.h"

using namespace reaction;

namespace {

// A set as the reader makes it: the row values v0, v0 + 1, ... (row 2 from v0 + 100), then the row
// count and the kind.
TReactionSet AbutmentSet(double v0, double rows = 1)
{
    TReactionSet s(kAbutmentSetSize, 0.0);
    for (int i = 0; i < kReactionRowValues; ++i)
        s[size_t(i)] = v0 + i;
    s[13] = rows;
    s[14] = 1;
    return s;
}

TReactionSet PierSet(double v0, double rows)
{
    TReactionSet s(kPierSetSize, 0.0);
    for (int i = 0; i < kReactionRowValues; ++i) {
        s[size_t(i)] = v0 + i;
        s[size_t(kReactionRowValues + i)] = rows == 2 ? v0 + 100 + i : 0;
    }
    s[26] = rows;
    s[27] = 2;
    return s;
}

TSuperstructure Record(int values, int twoRows)
{
    TSuperstructure s;
    s.m_Reactions.assign(size_t(values), -7.0);
    s.m_nTwoRows = twoRows;
    return s;
}

std::vector<int> Sets(const CReactionPairing& p)
{
    std::vector<int> v;
    for (const TReactionPair& pair : p.Pairs())
        v.push_back(pair.set);
    return v;
}

std::vector<int> PairTargets(const CReactionPairing& p)
{
    std::vector<int> v;
    for (const TReactionPair& pair : p.Pairs())
        v.push_back(pair.target);
    return v;
}

}  // namespace

TEST(ReactionSets, OnlySetsOfTheFilesLayoutAreOffered)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TReactionSet withNan = PierSet(1, 2);
    withNan[5] = nan;
    TReactionSet badRows = PierSet(1, 2);
    badRows[26] = 3;
    TReactionSet wrongKind = AbutmentSet(1);
    wrongKind[14] = 2;
    struct Case {
        const char* name;
        TReactionSet set;
        bool usable;
    } cases[] = {
        {"abutment set", AbutmentSet(1), true},
        {"pier set, two rows", PierSet(1, 2), true},
        {"pier set, one row", PierSet(1, 1), true},
        {"empty (announced, not held)", {}, false},
        {"two values", {1, 2}, false},
        {"a value that is no number", withNan, false},
        {"row count 3", badRows, false},
        {"15 values of kind 2", wrongKind, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUsableSet(c.set), c.usable) << c.name;

    // An abutment set that claims two rows holds only one.
    EXPECT_EQ(SetRowCount(AbutmentSet(1, 2)), 1);
    EXPECT_EQ(SetHeading(4, AbutmentSet(1, 2)), "4#-单排支座-桥台");
    EXPECT_EQ(SetHeading(0, PierSet(1, 2)), "0#-双排支座-桥墩");
    EXPECT_EQ(UsableSets({PierSet(1, 2), {}, AbutmentSet(1), {}}), (std::vector<int>{0, 2}));
}

TEST(ReactionSets, ApplyingASetFollowsTheKindsOfSetAndSupport)
{
    struct Case {
        const char* name;
        TReactionSet set;
        int targetValues, targetTwoRows;
        int copied, twoRowsAfter;
        double row1First, row2First;  // target values 0 and 13 after (row 2 only for 26 values)
    } cases[] = {
        {"pier set of two rows to a pier", PierSet(1, 2), 26, 0, 26, 1, 1, 101},
        {"pier set of one row to a two-row pier", PierSet(1, 1), 26, 1, 26, 0, 1, 0},
        {"abutment set to an abutment", AbutmentSet(5), 13, 0, 13, 0, 5, 0},
        // Only row 1 goes to an abutment; its flag stays as it was.
        {"pier set to an abutment", PierSet(1, 2), 13, 1, 13, 1, 1, 0},
        // The pier becomes one-row and its second row is zeroed.
        {"abutment set to a two-row pier", AbutmentSet(5), 26, 1, 13, 0, 5, 0},
        {"empty set", {}, 26, 1, 0, 1, -7, -7},
    };
    for (const Case& c : cases) {
        TSuperstructure target = Record(c.targetValues, c.targetTwoRows);
        EXPECT_EQ(ApplyReactionSet(c.set, target), c.copied) << c.name;
        EXPECT_EQ(target.m_nTwoRows, c.twoRowsAfter) << c.name;
        ASSERT_EQ(target.m_Reactions.size(), size_t(c.targetValues)) << c.name;
        EXPECT_EQ(target.m_Reactions[0], c.row1First) << c.name;
        EXPECT_EQ(target.m_Reactions[12], c.copied ? c.row1First + 12 : -7) << c.name;
        if (c.targetValues == 26) {
            EXPECT_EQ(target.m_Reactions[13], c.row2First) << c.name;
            EXPECT_EQ(target.m_Reactions[25], c.row2First ? c.row2First + (c.copied ? 12 : 0) : 0) << c.name;
        }
    }
}

TEST(ReactionPairing, AddAllDealsTheOfferedSetsInTurn)
{
    // Three sets, five supports: sets 0, 1, 2, 0, 1 for the supports in list order.
    const std::vector<TReactionSet> three = {PierSet(1, 2), PierSet(2, 2), AbutmentSet(3)};
    CReactionPairing p(three, 5);
    ASSERT_TRUE(p.AddAll());
    EXPECT_EQ(Sets(p), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(PairTargets(p), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(p.Targets().empty());
    EXPECT_FALSE(p.AddAll());

    // An empty set among them is never offered nor dealt.
    CReactionPairing withEmpty({PierSet(1, 2), {}, AbutmentSet(3)}, 5);
    EXPECT_EQ(withEmpty.OfferedSets(), (std::vector<int>{0, 2}));
    withEmpty.AddAll();
    EXPECT_EQ(Sets(withEmpty), (std::vector<int>{0, 2, 0, 2, 0}));

    // Only after some supports were chosen by hand: the rest in list order from the first set.
    CReactionPairing mixed(three, 5);
    ASSERT_TRUE(mixed.Add(2, {1, 3}));
    ASSERT_TRUE(mixed.AddAll());
    EXPECT_EQ(Sets(mixed), (std::vector<int>{2, 2, 0, 1, 2}));
    EXPECT_EQ(PairTargets(mixed), (std::vector<int>{1, 3, 0, 2, 4}));

    CReactionPairing none({{}, {}}, 5);
    EXPECT_TRUE(none.OfferedSets().empty());
    EXPECT_FALSE(none.AddAll());
    EXPECT_TRUE(none.Pairs().empty());
}

TEST(ReactionPairing, AddingNeedsAnOfferedSetAndATargetAndRemovingKeepsTheTargetsInOrder)
{
    CReactionPairing p({PierSet(1, 2), {}, AbutmentSet(3)}, 6);
    EXPECT_FALSE(p.Add(1, {0}));   // the empty set is not offered
    EXPECT_FALSE(p.Add(-1, {0}));  // no set chosen
    EXPECT_FALSE(p.Add(0, {}));    // no target chosen
    EXPECT_FALSE(p.Add(0, {6}));   // no such position
    EXPECT_TRUE(p.Pairs().empty());
    EXPECT_EQ(p.Targets().size(), 6u);

    ASSERT_TRUE(p.Add(0, {4, 1}));  // positions in list order whatever the order chosen
    ASSERT_TRUE(p.Add(2, {0, 3}));  // targets 0 and 5 (the list is now 0 2 3 5)
    EXPECT_EQ(PairTargets(p), (std::vector<int>{1, 4, 0, 5}));
    EXPECT_EQ(p.Targets(), (std::vector<int>{2, 3}));

    struct Case {
        std::vector<int> positions;
        std::vector<int> targetsAfter;
        std::vector<int> pairTargetsAfter;
    } cases[] = {
        {{1}, {2, 3, 4}, {1, 0, 5}},   // support 4 goes back between 3 and the end
        {{2, 0}, {1, 2, 3, 4, 5}, {0}},
        {{7}, {1, 2, 3, 4, 5}, {0}},    // no such pair: nothing changes
        {{0}, {0, 1, 2, 3, 4, 5}, {}},  // before the first larger one
    };
    for (const Case& c : cases) {
        p.Remove(c.positions);
        EXPECT_EQ(p.Targets(), c.targetsAfter);
        EXPECT_EQ(PairTargets(p), c.pairTargetsAfter);
    }

    p.AddAll();
    p.Clear();
    EXPECT_TRUE(p.Pairs().empty());
    EXPECT_EQ(p.Targets(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(ReactionPairing, ThePairNamesTheSupportByTheBridgesOwnNumbering)
{
    // Design code 1 numbers the supports from 1: the pair chosen for the first support says so and
    // stands for support 0.
    CENTbridge bridge;
    bridge.m_ProjectInfo.m_nCodeIndex = 1;
    CReactionPairing p({PierSet(1, 2), AbutmentSet(3)}, bridge.GetAPCount());
    ASSERT_TRUE(p.Add(1, {0}));
    EXPECT_EQ(PairEntry(p.Pairs()[0].set, bridge.GetAPName(p.Pairs()[0].target)), "将 1# 支反力设置到 1#桥台");
    EXPECT_EQ(p.Pairs()[0].target, 0);
    bridge.m_ProjectInfo.m_nCodeIndex = 0;
    EXPECT_EQ(PairEntry(0, bridge.GetAPName(1)), "将 0# 支反力设置到 1#桥墩");
}

TEST(ReactionLabels, LabelsAndGridTextsFollowTheDesignCode)
{
    struct Case {
        int code;
        size_t labels;
        const char* first;
    } cases[] = {
        {0, 13, "上部结构重力引起的最大支座反力"},
        {1, 13, "上部结构重力引起的支点反力"},
        {2, 13, "上部结构重力引起的最大支座反力"},  // the loads of the 2004 series
        {-1, 1, "支座线位置"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> labels = ReactionLabels(c.code);
        ASSERT_EQ(labels.size(), c.labels) << c.code;
        EXPECT_EQ(int(labels.size()) - 1, ReactionLabelCount(c.code));
        EXPECT_EQ(labels.front(), c.first);
        EXPECT_EQ(labels.back(), "支座线位置");
    }

    std::vector<double> values(26);
    for (int i = 0; i < 26; ++i)
        values[size_t(i)] = i + 0.5;
    values[12] = 2.0;
    const auto two = ReactionCells(values, true, 12);
    ASSERT_EQ(two.size(), 13u);
    EXPECT_EQ(two[0][0], "0.5");
    EXPECT_EQ(two[0][1], "13.5");
    EXPECT_EQ(two[12][0], "2");  // the bearing line of row 1
    EXPECT_EQ(two[12][1], "25.5");
    for (const auto& row : ReactionCells(values, false, 12))
        EXPECT_EQ(row[1], "-");
    // Code 2: only the bearing line; an abutment's 13 values never show a second row.
    const auto code2 = ReactionCells(std::vector<double>(values.begin(), values.begin() + 13), true, 0);
    ASSERT_EQ(code2.size(), 1u);
    EXPECT_EQ(code2[0][0], "2");
    EXPECT_EQ(code2[0][1], "-");
}
