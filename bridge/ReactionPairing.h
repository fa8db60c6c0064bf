#pragma once
// The widget-free rules of the two reaction dialogs (the support-data assistant and the reaction
// import dialog): what a reaction set holds and whether it can be offered, the texts of the
// reaction grid, the copying of a set into a support's superstructure and load record, and the
// pairing of imported sets with the supports that shall receive them. The set layout and the load
// labels of a design code are the reaction file's (bridge/ReactionFile.h).
//
// A reaction set (TReactionSet, bridge/ENTbridge.h) ends with its bearing-row count and its kind
// (1 abutment: 13 values of row 1 before them, 2 pier: 26 values of both rows). A support's record
// holds 13 values per bearing row (twelve reactions, then the bearing line's position) and its
// two-row flag; an array of 13 values belongs to a support that can carry only one row.
#include <string>
#include <vector>

#include "bridge/ENTbridge.h"
#include "bridge/ReactionFile.h"  // the set layout and the labels (ReactionLabelCount, ReactionLabels)
#include "model/records/Superstructure.h"

namespace reaction {

enum class ESetKind { Abutment = kAbutmentSetKind, Pier = kPierSetKind };

// Whether the set can be offered and applied: 15 values of kind 1 or 28 of kind 2, a row count of
// 1 or 2, every value finite. An empty set (announced by a file but not held) is not usable.
bool IsUsableSet(const TReactionSet& set);
// The bearing-row count (1 or 2) and the kind of a usable set. An abutment set counts one row
// whatever it says: it holds no second row.
int SetRowCount(const TReactionSet& set);
ESetKind SetKind(const TReactionSet& set);
// The indexes of the usable sets, ascending.
std::vector<int> UsableSets(const std::vector<TReactionSet>& sets);

// The value cells of the reaction grid, [k][c] for label row k = 0..labelCount and bearing row c =
// 0, 1: label k < labelCount shows value 13 c + k, the last row value 13 c + 12; the second row
// shows "-" when twoRows is false, and so does any value the array does not hold. Numbers by
// FormatTrimmed.
std::vector<std::vector<std::string>> ReactionCells(const std::vector<double>& values, bool twoRows, int labelCount);
// The same for a usable set (its row values, two rows when its row count is 2).
std::vector<std::vector<std::string>> SetCells(const TReactionSet& set, int labelCount);
// The heading of a set in the import dialog's grid: "%d#-单排支座-桥台" etc.
std::string SetHeading(int setIndex, const TReactionSet& set);

// Copies the set into the record and returns the number of values copied (0 for a set that is not
// usable, which changes nothing). The record's kind is 1 when its array holds 13 values, else 2.
// Same kinds: the two-row flag := the set's row count - 1 and the values are copied from the start,
// as many as both hold. A pier set into an abutment record: row 1 only, the flag stays. An
// abutment set into a pier record: the record becomes one-row, its array is zeroed and row 1 copied.
int ApplyReactionSet(const TReactionSet& set, TSuperstructure& target);

// One chosen pair of the import dialog: the set for the support.
struct TReactionPair {
    int set = 0;     // index into the imported sets
    int target = 0;  // support index (the owner's single support: 0)
    bool operator==(const TReactionPair&) const = default;
};

// The pairing of the import dialog. The sets offered are the usable ones; the targets are the
// supports still without a set, in ascending order; the pairs are the choices in the order made.
class CReactionPairing {
public:
    CReactionPairing() = default;
    CReactionPairing(const std::vector<TReactionSet>& sets, int targetCount) { Reset(sets, targetCount); }

    // Offers the usable sets of `sets`, targets 0..targetCount-1 and no pair.
    void Reset(const std::vector<TReactionSet>& sets, int targetCount);

    const std::vector<int>& OfferedSets() const { return m_sets; }
    const std::vector<int>& Targets() const { return m_targets; }
    const std::vector<TReactionPair>& Pairs() const { return m_pairs; }

    // Pairs the set (an index into the imported sets, which must be offered) with the targets at
    // the given positions of Targets(), in list order, and takes those targets off the list. False
    // (nothing changes) without an offered set or without a valid position.
    bool Add(int set, const std::vector<int>& targetPositions);
    // Pairs target i of the list (in list order) with the offered set i modulo the number offered
    // and empties the target list. False (nothing changes) without a target or an offered set.
    bool AddAll();
    // Removes the pairs at the given positions of Pairs(); each target goes back into the list
    // where the list stays ascending. False (nothing changes) without a valid position.
    bool Remove(const std::vector<int>& pairPositions);
    // No pair; every target back.
    void Clear();

private:
    std::vector<int> m_sets;
    std::vector<int> m_targets;
    std::vector<TReactionPair> m_pairs;
    int m_nTargetCount = 0;
};

// "%d#": the entry of set i in the set list.
std::string SetEntry(int setIndex);
// "将 %s 支反力设置到 %s": the entry of a pair in the list of chosen pairs.
std::string PairEntry(int setIndex, const std::string& targetName);

}  // namespace reaction
