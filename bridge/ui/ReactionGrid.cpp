/*
 * Builds and fills the read-only three-column grid that both reaction dialogs use.
 * SetUpReactionGrid sizes it to one header row plus labelCount+1 label rows and writes the labels
 * and headers. ShowReactionCells then writes a heading and columns 1 and 2, and does nothing on a
 * grid that is not laid out the way setup leaves it, so setup must come first, with the same
 * code's label count.
 */
#include "bridge/ui/ReactionGrid.h"

#include <new>

#include "bridge/ReactionFile.h"

namespace reaction {

namespace {
constexpr unsigned kLabelFormat = ui::DT_RIGHT | ui::DT_VCENTER | ui::DT_SINGLELINE;
constexpr unsigned kHeaderFormat = ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE;
}  // namespace

bool SetUpReactionGrid(ui::CGridCtrl* grid, int code, const char* const (&headers)[3], const ui::LogFont& font)
{
    if (!grid)
        return false;
    const int labelCount = ReactionLabelCount(code);
    grid->SetEditable(false);
    grid->EnableSelection(false);
    grid->SetRowResize(false);
    grid->SetColumnResize(false);
    grid->EnableDragAndDrop(false);
    try {
        // One header row plus labels 0 to labelCount: a label count of 4 gives 6 rows.
        grid->SetRowCount(labelCount + 2);
        grid->SetColumnCount(3);
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const std::vector<std::string> labels = ReactionLabels(code);
    for (int k = 0; k <= labelCount; ++k) {
        // This relies on ReactionLabels returning at least labelCount+1 labels for the code.
        grid->SetItemText(k + 1, 0, labels[size_t(k)]);
        grid->SetItemFormat(k + 1, 0, kLabelFormat);
        grid->SetItemFont(k + 1, 0, font);
    }
    for (int c = 0; c < 3; ++c) {
        grid->SetItemText(0, c, headers[c]);
        grid->SetItemFormat(0, c, kHeaderFormat);
        grid->SetItemFont(0, c, font);
    }
    return true;
}

void ShowReactionCells(ui::CGridCtrl* grid, int labelCount, const std::string& heading,
    const std::vector<std::vector<std::string>>& cells, const ui::LogFont& font)
{
    // The shape check matches the grid SetUpReactionGrid leaves, so a failed or mismatched setup
    // shows nothing.
    if (!grid || grid->GetRowCount() != labelCount + 2 || grid->GetColumnCount() != 3 ||
        cells.size() < size_t(labelCount) + 1)
        return;
    // The heading replaces the header of column 0.
    grid->SetItemText(0, 0, heading);
    for (int k = 0; k <= labelCount; ++k)
        for (int c = 0; c < 2; ++c) {
            grid->SetItemText(k + 1, c + 1, cells[size_t(k)][size_t(c)]);
            grid->SetItemFormat(k + 1, c + 1, kLabelFormat);
            grid->SetItemFont(k + 1, c + 1, font);
        }
    grid->Refresh();
}

}  // namespace reaction
