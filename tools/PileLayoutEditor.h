#pragma once
// The pile-by-pile editor of an irregular pile layout, shared by the pile-cap and pile internal-force
// views: a working copy of the pile centres and the selected pile. The view shows the selected
// pile's coordinate in its two edits; whatever the user typed there is handed to each operation as
// `typed` and stored into the pile that is being left (store on leave). Nothing here knows a window.
#include <vector>

#include "model/records/PileGroup.h"

class CPileLayoutEditor {
public:
    CPileLayoutEditor() : m_coords(1) {}

    // The group's pile centres, or one pile at (0, 0) when the group has none; pile 0 selected.
    void Load(const TPileGroup& group);
    // The working copy into the group (its count and every centre).
    void CopyTo(TPileGroup& group) const;

    int Count() const { return static_cast<int>(m_coords.size()); }
    int Selected() const { return m_selected; }
    bool IsValid(int i) const { return i >= 0 && i < Count(); }
    const std::vector<CCoord>& Coords() const { return m_coords; }
    // The selected pile's stored centre ((0, 0) when none is selected).
    CCoord Current() const;

    // Stores the typed centre into the selected pile (Apply).
    void Store(const CCoord& typed);
    // Leaves pile `from` (the typed centre is stored there when `from` is a pile) and selects `to`,
    // clamped to the first and last pile.
    void Select(int from, const CCoord& typed, int to);
    void Previous(const CCoord& typed) { Select(m_selected, typed, m_selected - 1); }
    void Next(const CCoord& typed) { Select(m_selected, typed, m_selected + 1); }
    // Appends a pile at the last pile's stored centre, stores the typed one into the pile being left
    // and selects the new pile.
    void Add(const CCoord& typed);
    // Removes the selected pile (the following piles move up) and shows the pile that took its
    // place, or the new last one; nothing typed is stored. False, with nothing removed, for the last
    // remaining pile.
    bool Delete();

private:
    std::vector<CCoord> m_coords;
    int m_selected = 0;
};
