/*
 * Implements the reaction-set rules declared in ReactionPairing.h: checking a set, turning it into
 * grid texts and headings, copying it into a support's reaction array, and pairing sets with
 * supports. IsUsableSet guards every function that reads a set's values, so RowValues, SetRowCount
 * and ApplyReactionSet only see 15- or 28-value sets. CReactionPairing keeps three lists: the
 * offered set indexes, the free targets and the chosen pairs. Add, AddAll and Remove move targets
 * between the free list and the pairs, and Clear rebuilds the free list from m_nTargetCount.
 */
#include "bridge/ReactionPairing.h"

#include <algorithm>
#include <cmath>

#include "model/util/Text.h"

namespace reaction {

namespace {

// The row values of a set (without the row count and the kind).
std::vector<double> RowValues(const TReactionSet& set)
{
    // Drops the trailing row count and kind, so a usable abutment set gives 13 values and a pier
    // set 26. The set must hold at least two values, which callers ensure through IsUsableSet.
    return std::vector<double>(set.begin(), set.end() - 2);
}

}  // namespace

bool IsUsableSet(const TReactionSet& set)
{
    const int n = static_cast<int>(set.size());
    if (n != kAbutmentSetSize && n != kPierSetSize)
        return false;
    if (!std::all_of(set.begin(), set.end(), [](double v) { return std::isfinite(v); }))
        return false;
    // The row count and the kind are always the set's last two values, whatever its size.
    const double rows = set[size_t(n - 2)];
    const double kind = set[size_t(n - 1)];
    if (rows != 1 && rows != 2)
        return false;
    return (n == kAbutmentSetSize && kind == kAbutmentSetKind) || (n == kPierSetSize && kind == kPierSetKind);
}

int SetRowCount(const TReactionSet& set)
{
    // An abutment set reports one row even when its count value says 2, and so does an unusable
    // set.
    if (!IsUsableSet(set) || SetKind(set) == ESetKind::Abutment)
        return 1;
    return set[set.size() - 2] == 2 ? 2 : 1;
}

ESetKind SetKind(const TReactionSet& set)
{
    // The kind comes from the size alone, so a set of any size other than 28 reads as an abutment.
    return set.size() == size_t(kPierSetSize) ? ESetKind::Pier : ESetKind::Abutment;
}

std::vector<int> UsableSets(const std::vector<TReactionSet>& sets)
{
    std::vector<int> usable;
    for (size_t i = 0; i < sets.size(); ++i)
        if (IsUsableSet(sets[i]))
            usable.push_back(static_cast<int>(i));
    return usable;
}

std::vector<std::vector<std::string>> ReactionCells(const std::vector<double>& values, bool twoRows, int labelCount)
{
    // A negative labelCount counts as 0, which leaves one grid row, the bearing line.
    std::vector<std::vector<std::string>> cells(size_t(std::max(labelCount, 0) + 1), std::vector<std::string>(2));
    for (int k = 0; k <= std::max(labelCount, 0); ++k) {
        // The last grid row maps to the bearing-line value. For example, with labelCount 12 and k
        // = 12, c = 1 reads values[13 + 12] = values[25].
        const int inRow = k < labelCount ? k : kBearingLineValue;
        for (int c = 0; c < 2; ++c) {
            const size_t v = size_t(kReactionRowValues * c + inRow);
            const bool shown = (c == 0 || twoRows) && v < values.size();
            cells[size_t(k)][size_t(c)] = shown ? FormatTrimmed(values[v]) : "-";
        }
    }
    return cells;
}

std::vector<std::vector<std::string>> SetCells(const TReactionSet& set, int labelCount)
{
    if (!IsUsableSet(set))
        return ReactionCells({}, false, labelCount);
    return ReactionCells(RowValues(set), SetRowCount(set) == 2, labelCount);
}

std::string SetHeading(int setIndex, const TReactionSet& set)
{
    return FormatC("%d#-%s-%s", setIndex, SetRowCount(set) == 2 ? "双排支座" : "单排支座",
                   SetKind(set) == ESetKind::Abutment ? "桥台" : "桥墩");
}

int ApplyReactionSet(const TReactionSet& set, TSuperstructure& target)
{
    if (!IsUsableSet(set))
        return 0;
    const std::vector<double> values = RowValues(set);
    std::vector<double>& array = target.m_Reactions;
    // The record's kind is taken from its array size, not from its two-row flag.
    const bool targetAbutment = array.size() == size_t(kReactionRowValues);
    const bool setAbutment = SetKind(set) == ESetKind::Abutment;
    size_t copied = 0;
    if (targetAbutment == setAbutment) {
        target.m_nTwoRows = SetRowCount(set) - 1;
        copied = std::min(values.size(), array.size());
    } else if (targetAbutment) {
        // Here values holds 26 entries and array holds 13, so only row 1 fits.
        copied = size_t(kReactionRowValues);  // row 1 of the pier set; the flag stays
    } else {
        target.m_nTwoRows = 0;
        std::fill(array.begin(), array.end(), 0.0);
        // The min guards an array shorter than 13 values.
        copied = std::min(size_t(kReactionRowValues), array.size());
    }
    std::copy(values.begin(), values.begin() + long(copied), array.begin());
    return static_cast<int>(copied);
}

void CReactionPairing::Reset(const std::vector<TReactionSet>& sets, int targetCount)
{
    m_sets = UsableSets(sets);
    m_nTargetCount = std::max(targetCount, 0);
    Clear();
}

bool CReactionPairing::Add(int set, const std::vector<int>& targetPositions)
{
    if (std::find(m_sets.begin(), m_sets.end(), set) == m_sets.end())
        return false;
    std::vector<int> positions;
    for (int p : targetPositions)
        if (p >= 0 && p < static_cast<int>(m_targets.size()))
            positions.push_back(p);
    // Sorting and removing duplicates pairs each target once and keeps the new pairs in list
    // order.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    if (positions.empty())
        return false;
    for (int p : positions)
        m_pairs.push_back({set, m_targets[size_t(p)]});
    // Erasing from the highest position down keeps the lower positions valid.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        m_targets.erase(m_targets.begin() + *it);
    return true;
}

bool CReactionPairing::AddAll()
{
    if (m_targets.empty() || m_sets.empty())
        return false;
    for (size_t i = 0; i < m_targets.size(); ++i)
        m_pairs.push_back({m_sets[i % m_sets.size()], m_targets[i]});
    m_targets.clear();
    return true;
}

bool CReactionPairing::Remove(const std::vector<int>& pairPositions)
{
    std::vector<int> positions;
    for (int p : pairPositions)
        if (p >= 0 && p < static_cast<int>(m_pairs.size()))
            positions.push_back(p);
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    if (positions.empty())
        return false;
    for (int p : positions) {
        const int target = m_pairs[size_t(p)].target;
        // Inserting at upper_bound keeps the free target list ascending.
        m_targets.insert(std::upper_bound(m_targets.begin(), m_targets.end(), target), target);
    }
    // Erasing from the back, after every target has been read back, keeps the earlier positions
    // pointing at the right pairs.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        m_pairs.erase(m_pairs.begin() + *it);
    return true;
}

void CReactionPairing::Clear()
{
    m_pairs.clear();
    m_targets.clear();
    for (int i = 0; i < m_nTargetCount; ++i)
        m_targets.push_back(i);
}

std::string SetEntry(int setIndex) { return FormatC("%d#", setIndex); }

std::string PairEntry(int setIndex, const std::string& targetName)
{
    return FormatC("将 %s 支反力设置到 %s", SetEntry(setIndex).c_str(), targetName.c_str());
}

}  // namespace reaction
