/*
 * Keeps a list of pile coordinates and a selected index that never leaves the list. Select writes
 * the typed value into the old entry before it moves the selection, so Add and Delete route
 * through it. The list is never empty: Load inserts the origin, and Delete refuses the last entry.
 */
#include "tools/PileLayoutEditor.h"

#include <algorithm>

void CPileLayoutEditor::Load(const TPileGroup& group)
{
    m_coords.clear();
    for (int i = 0; i < group.GetCount(); ++i)
        m_coords.push_back(group.GetCoord(i));
    // At least one entry keeps back() in Add and the clamp to Count() - 1 valid.
    if (m_coords.empty())
        m_coords.emplace_back(0.0, 0.0);
    m_selected = 0;
}

void CPileLayoutEditor::CopyTo(TPileGroup& group) const
{
    group.SetCount(Count());
    for (int i = 0; i < Count(); ++i)
        group.SetCoord(i, m_coords[static_cast<size_t>(i)]);
}

CCoord CPileLayoutEditor::Current() const
{
    return IsValid(m_selected) ? m_coords[static_cast<size_t>(m_selected)] : CCoord();
}

void CPileLayoutEditor::Store(const CCoord& typed)
{
    if (IsValid(m_selected))
        m_coords[static_cast<size_t>(m_selected)] = typed;
}

void CPileLayoutEditor::Select(int from, const CCoord& typed, int to)
{
    if (IsValid(from)) {
        m_selected = from;
        Store(typed);
    }
    // With three coordinates, a request for index 5 clamps to 2.
    m_selected = std::clamp(to, 0, Count() - 1);
}

void CPileLayoutEditor::Add(const CCoord& typed)
{
    m_coords.push_back(m_coords.back());
    Select(m_selected, typed, Count() - 1);
}

bool CPileLayoutEditor::Delete()
{
    if (Count() <= 1 || !IsValid(m_selected))
        return false;
    const int current = m_selected;
    m_coords.erase(m_coords.begin() + current);
    // Passing -1 stores nothing; the same index now selects the next entry, or the last one when
    // the final entry was deleted.
    Select(-1, CCoord(), current);
    return true;
}
