// The pile-by-pile editor of an irregular layout, without a window.
#include <gtest/gtest.h>

#include "tools/PileLayoutEditor.h"

namespace {

// One scripted action: the switch in ActionSequences turns op into an editor call, hands typed to
// every call except Delete, and reads to only for 's'.
struct TStep {
    char op;       // '<' previous, '>' next, '+' add, '-' delete, 's' select `to`, 'a' apply
    CCoord typed;  // what the two edits hold when the step is taken
    int to = 0;
};

// A starting layout and selection, the steps replayed in order, and the coordinates and selection
// the editor must hold after the last step.
struct TCase {
    const char* name;
    std::vector<CCoord> piles;
    int selected;
    std::vector<TStep> steps;
    std::vector<CCoord> expected;
    int expectedSelected;
};

// Builds an irregular group that holds exactly the given coordinates, loads it and selects the
// starting pile. -1 is passed where the 's' step passes e.Selected(). The cases keep every
// coordinate that is not typed over, so they rely on the blank CCoord being stored nowhere.
CPileLayoutEditor EditorOf(const std::vector<CCoord>& piles, int selected)
{
    TPileGroup group;
    group.SetLayout(TPileGroup::Irregular, 1, 1, 1, 1);
    group.SetCount(static_cast<int>(piles.size()));
    for (size_t i = 0; i < piles.size(); ++i)
        group.SetCoord(static_cast<int>(i), piles[i]);
    CPileLayoutEditor e;
    e.Load(group);
    e.Select(-1, CCoord(), selected);
    return e;
}

TEST(PileLayoutEditorTest, ActionSequences)
{
    // The four coordinates all differ, so a pile stored, copied or moved to the wrong place shows
    // in the comparison; t is the typed value that no starting pile holds.
    const CCoord a(0, 0), b(1, 1), c(2, 2), t(5, 6);
    // Example: "add" starts at {a, b} with pile 0 selected. t is stored into pile 0, the last pile
    // b is appended, and the selection moves to index 2, giving {t, b, b}. The clamp case stores a
    // into pile 0, which already holds a, so only the selection changes, to 1.
    const TCase cases[] = {
        {"next on the last pile stays there and keeps the edit", {a, b, c}, 2, {{'>', t}}, {a, b, t}, 2},
        {"previous on the first pile stays there", {a, b}, 0, {{'<', t}}, {t, b}, 0},
        {"leaving a pile stores what was typed", {a, b, c}, 0, {{'>', t}, {'>', b}}, {t, b, c}, 2},
        {"deleting pile 2 moves pile 3 up", {a, b, c}, 1, {{'-', t}}, {a, c}, 1},
        {"deleting the last pile shows the new last one", {a, b, c}, 2, {{'-', t}}, {a, b}, 1},
        {"the last remaining pile stays", {b}, 0, {{'-', t}}, {b}, 0},
        {"add stores the edits, copies the last pile and selects the new one", {a, b}, 0, {{'+', t}}, {t, b, b}, 2},
        {"choosing a pile stores the one left", {a, b, c}, 0, {{'s', t, 2}}, {t, b, c}, 2},
        {"a choice beyond the last pile is clamped", {a, b}, 0, {{'s', a, 7}}, {a, b}, 1},
        {"apply stores into the selected pile", {a, b}, 1, {{'a', t}}, {a, t}, 1},
    };
    // A fresh editor for each case keeps one case's steps from reaching the next.
    for (const TCase& k : cases) {
        CPileLayoutEditor e = EditorOf(k.piles, k.selected);
        for (const TStep& s : k.steps) {
            switch (s.op) {
            case '<': e.Previous(s.typed); break;
            case '>': e.Next(s.typed); break;
            case '+': e.Add(s.typed); break;
            case '-': e.Delete(); break;
            case 's': e.Select(e.Selected(), s.typed, s.to); break;
            case 'a': e.Store(s.typed); break;
            }
        }
        // ASSERT, so the loop below reads Coords() only within the expected count; the messages
        // number piles from 1.
        ASSERT_EQ(e.Count(), static_cast<int>(k.expected.size())) << k.name;
        for (size_t i = 0; i < k.expected.size(); ++i) {
            EXPECT_EQ(e.Coords()[i].x, k.expected[i].x) << k.name << " pile " << i + 1;
            EXPECT_EQ(e.Coords()[i].y, k.expected[i].y) << k.name << " pile " << i + 1;
        }
        EXPECT_EQ(e.Selected(), k.expectedSelected) << k.name;
    }
}

// A regular 2 × 2 grid loads as four piles with the first selected. A group of zero piles still
// loads as one pile at x 0. Add then stores the typed point into it and appends a second pile, so
// CopyTo writes two piles with the typed one first.
TEST(PileLayoutEditorTest, LoadsTheGroupOrOnePileAndCopiesBack)
{
    TPileGroup grid;
    grid.SetLayout(TPileGroup::Regular, 2, 2, 5, 6);
    CPileLayoutEditor e;
    e.Load(grid);
    ASSERT_EQ(e.Count(), 4);
    EXPECT_EQ(e.Selected(), 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(e.Coords()[i].x, grid.GetCoord(i).x);
        EXPECT_EQ(e.Coords()[i].y, grid.GetCoord(i).y);
    }
    TPileGroup none;
    none.SetLayout(TPileGroup::Irregular, 1, 1, 1, 1);
    none.SetCount(0);
    e.Load(none);
    ASSERT_EQ(e.Count(), 1);
    EXPECT_EQ(e.Current().x, 0);

    e.Add(CCoord(1.5, -2));
    TPileGroup out;
    out.SetLayout(TPileGroup::Irregular, 1, 1, 1, 1);
    e.CopyTo(out);
    ASSERT_EQ(out.GetCount(), 2);
    EXPECT_EQ(out.GetCoord(0).x, 1.5);
    EXPECT_EQ(out.GetCoord(0).y, -2);
}

}  // namespace
