#pragma once
// The grid control of the forms (controls 800 and 801), on Qt's table widget, with the calls of the
// grid kit that pages and dialogs use: counts, fixed rows and columns (drawn grey, never edited),
// cell texts, text formats (DT_* flags), fonts, colours, read-only cells, combo cells, sizes, and
// in-place editing with its notifications to the owning form (CForm::OnGridNotify with GVN_*).
#include <QTableWidget>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/Form.h"

namespace ui {

class CForm;

// Text-format flags of a cell (the Windows DrawText flags).
enum : unsigned {
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_NOPREFIX = 0x800,
    DT_END_ELLIPSIS = 0x8000,
};

// A font description (the framework's LOGFONT): height in pixels (negative: character height),
// weight 400 normal, 700 bold, 900 heavy.
struct LogFont {
    int height = -12;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    std::string faceName = "Arial";
};

// A colour value 0x00BBGGRR; CLR_DEFAULT restores the default.
using COLORREF = unsigned;
constexpr COLORREF CLR_DEFAULT = 0xFF000000u;
constexpr COLORREF RGB(int r, int g, int b) { return COLORREF(r & 255) | (COLORREF(g & 255) << 8) | (COLORREF(b & 255) << 16); }

class CGridCtrl : public QTableWidget {
    Q_OBJECT
public:
    // Notifications to the owning form (code argument of CForm::OnGridNotify).
    enum : int {
        GVN_ENDLABELEDIT = 0xFF96,
        GVN_BEGINLABELEDIT = 0xFF9B,
        GVN_SELCHANGING = 0xFF9C,
        GVN_SELCHANGED = 0xFF9D,
    };
    // Cell states.
    enum : unsigned { GVIS_READONLY = 0x40, GVIS_FIXED = 0x100 };

    explicit CGridCtrl(QWidget* parent = nullptr);

    int GetRowCount() const { return rowCount(); }
    int GetColumnCount() const { return columnCount(); }
    bool SetRowCount(int n);
    bool SetColumnCount(int n);
    int GetFixedRowCount() const { return m_fixedRows; }
    int GetFixedColumnCount() const { return m_fixedCols; }
    bool SetFixedRowCount(int n);
    bool SetFixedColumnCount(int n);

    bool SetItemText(int row, int col, const std::string& text);
    std::string GetItemText(int row, int col) const;
    bool SetItemFormat(int row, int col, unsigned format);
    unsigned GetItemFormat(int row, int col) const;
    bool SetItemFont(int row, int col, const LogFont& font);
    bool SetItemBkColour(int row, int col, COLORREF colour = CLR_DEFAULT);
    bool SetItemFgColour(int row, int col, COLORREF colour = CLR_DEFAULT);
    COLORREF GetItemBkColour(int row, int col) const;
    bool SetItemState(int row, int col, unsigned state);
    unsigned GetItemState(int row, int col) const;
    bool IsCellEditable(int row, int col) const;
    // A combo cell offers the options in its editor (style: 0 drop-down list, 1 drop-down).
    bool SetCellCombo(int row, int col, const std::vector<std::string>& options, int style = 0);
    bool SetCellPlain(int row, int col);

    void SetEditable(bool editable) { m_editable = editable; }
    bool IsEditable() const { return m_editable; }
    void EnableSelection(bool enable);
    void SetRowResize(bool enable);
    void SetColumnResize(bool enable);
    void EnableDragAndDrop(bool enable) { m_dragDrop = enable; }
    void SetListMode(bool enable) { setSelectionBehavior(enable ? SelectRows : SelectItems); }

    bool DeleteRow(int row);
    int InsertRow(const std::string& heading, int before = -1);
    bool DeleteNonFixedRows();
    bool DeleteAllItems();
    void SetRowHeight(int row, int height) { setRowHeight(row, height); }
    void SetColumnWidth(int col, int width) { setColumnWidth(col, width); }
    int GetRowHeight(int row) const { return rowHeight(row); }
    int GetColumnWidth(int col) const { return columnWidth(col); }
    void AutoSize();
    void AutoSizeColumns() { resizeColumnsToContents(); }
    void AutoSizeRows() { resizeRowsToContents(); }
    void ExpandColumnsToFit();
    void Refresh() { viewport()->update(); }

    // Columns whose cells hold numbers (blank cells too when blankIsZero: a row's empty cells count
    // as 0). The owning form checks them as it checks its number edits: UpdateData(true) takes
    // nothing while one of their non-fixed cells holds text that is no number, and an in-place edit
    // that leaves such text shows the message once and keeps the cell current.
    void SetNumberColumns(const std::vector<int>& columns, bool blankIsZero = false)
    {
        m_numberColumns = columns;
        m_blankIsZero = blankIsZero;
    }
    // The values a number column takes (kAnyValue unless set); its messages name the column by its
    // heading (the text of its first fixed row).
    void SetColumnRange(int col, const NumberRange& range) { m_columnRanges[col] = range; }
    bool IsNumberCell(int row, int col) const;
    // What is said of a number cell: nothing when it holds a number of its column's range (or is
    // blank, where blank counts as 0), else the number message or the column's range message.
    std::string CellMessage(int row, int col) const;
    // A number cell whose text is no number of its column's range (nor blank, where blank counts as 0).
    bool HoldsNoNumber(int row, int col) const { return !CellMessage(row, col).empty(); }
    // The first non-fixed cell of a number column (top row first) that holds no number of its
    // column's range; false when every one does.
    bool FindNotANumber(int& row, int& col) const;

    // Starts the in-place edit of a cell as a double-click would (false when refused).
    bool EditCell(int row, int col);
    // Ends a running in-place edit, taking its text.
    void EndEditing();
    int GetFocusRow() const { return currentRow(); }
    int GetFocusColumn() const { return currentColumn(); }

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class CForm;
    QTableWidgetItem* Cell(int row, int col);
    const QTableWidgetItem* CellC(int row, int col) const;
    void StyleFixed();
    int Send(int code, int row, int col);

    CForm* m_owner = nullptr;
    int m_id = 0;
    int m_fixedRows = 0, m_fixedCols = 0;
    bool m_editable = true;
    bool m_dragDrop = false;
    int m_editRow = -1, m_editCol = -1;
    std::vector<int> m_numberColumns;
    std::map<int, NumberRange> m_columnRanges;
    bool m_blankIsZero = false;
public:
    QWidget* m_editor = nullptr;  // the running in-place editor (set by the cell delegate)
};

}  // namespace ui
