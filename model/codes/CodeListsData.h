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

// The names of the design codes by index (0 the 2004 series, 1 the Algerian rules, 2 the 2013
// series): the information label, the book headers and the dialogs show them; list 0 holds the first.
const std::vector<std::string>& CodeNames();
// Lists every code shows (0, 2, 6-14, 17-19).
const std::vector<TListData>& SharedLists();
// The 2004 series: lists 1, 3 (fixed grades), 4, 5, 9, 15, 16, 21-38 (25-28 in Chinese).
const std::vector<TListData>& JtgLists();
// The Algerian rules: lists 1, 3 (fixed grades), 4, 5, 15, 16, 20-36 (25-28 in Chinese).
const std::vector<TListData>& AlgeriaLists();
// The Algerian lists 25-28 in French.
const std::vector<TListData>& AlgeriaFrenchLists();

}  // namespace codes_data
