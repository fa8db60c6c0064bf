#pragma once
// The vocabulary lists of the design codes, as built-in tables.
#include <string>
#include <vector>

namespace codes_data {

struct TListData {
    int list;
    std::vector<std::string> texts;
    std::vector<int> values;
};

// Lists every code shows (0, 2, 6-14, 17-19).
const std::vector<TListData>& SharedLists();
// The 2004 series: lists 1, 3 (fixed grades), 4, 5, 9, 15, 16, 21-38 (25-28 in Chinese).
const std::vector<TListData>& JtgLists();
// The Algerian rules: lists 1, 3 (fixed grades), 4, 5, 15, 16, 20-36 (25-28 in Chinese).
const std::vector<TListData>& AlgeriaLists();
// The Algerian lists 25-28 in French.
const std::vector<TListData>& AlgeriaFrenchLists();

}  // namespace codes_data
