#pragma once
// The read-only reaction grid of the support-data assistant and the reaction import dialog: a
// heading row with three column headers, one row per load label of the design code and one for
// "支座线位置", the values of bearing rows 1 and 2 in columns 1 and 2.
#include <string>
#include <vector>

#include "platform/ui/GridCtrl.h"

namespace reaction {

// Sizes the grid for the labels of `code` and writes the labels and the three headers (none:
// false, also when the grid cannot be sized).
bool SetUpReactionGrid(ui::CGridCtrl* grid, int code, const char* const (&headers)[3], const ui::LogFont& font);
// Writes the heading cell and the value cells (one row of two texts per label and the bearing line)
// and redraws; nothing when the grid is not of the label count's size.
void ShowReactionCells(ui::CGridCtrl* grid, int labelCount, const std::string& heading,
    const std::vector<std::vector<std::string>>& cells, const ui::LogFont& font);

}  // namespace reaction
