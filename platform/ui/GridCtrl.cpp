/*
 * Wraps a QTableWidget in an API that addresses cells by integer row and column and takes
 * Win32-style draw formats, COLORREF colours and state flags, keeping those extras in custom item
 * data roles. Items are made on demand through Cell, and the leading fixed rows and columns are
 * painted in the button colour and made read-only; StyleFixed reapplies that painting after any
 * count changes. Editing goes through the overridden edit and closeEditor, which tell the owner
 * through Send when editing begins and ends, and the begin call can veto the edit. GridDelegate
 * supplies drop-down editors for cells that carry an option list, and it records the live editor
 * in m_editor so that EndEditing can commit it. Numeric columns are checked by CellMessage and
 * FindNotANumber.
 */
#include "platform/ui/GridCtrl.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/ui/Command.h"
#include "platform/ui/Form.h"

namespace ui {

namespace {

// Custom roles above Qt::UserRole hold each cell's draw format, state flags, combo options and
// explicitly set background. kBkRole is present only after a caller sets a colour, so StyleFixed
// leaves those backgrounds alone.
constexpr int kFormatRole = Qt::UserRole + 1;
constexpr int kStateRole = Qt::UserRole + 2;
constexpr int kComboRole = Qt::UserRole + 3;
constexpr int kBkRole = Qt::UserRole + 4;

// COLORREF keeps red in the low byte, then green, then blue, so 0x0000FF becomes QColor(255, 0,
// 0).
QColor ToColor(COLORREF c) { return QColor(int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255)); }

Qt::Alignment ToAlignment(unsigned f)
{
    // Centre takes precedence over right, and left is the fallback. Vertically, centre takes
    // precedence over bottom, and top is the fallback. For example, DT_RIGHT | DT_BOTTOM gives
    // AlignRight | AlignBottom.
    Qt::Alignment a = (f & DT_CENTER) ? Qt::AlignHCenter : (f & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    a |= (f & DT_VCENTER) ? Qt::AlignVCenter : (f & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    return a;
}

// Combo cells get a drop-down of their options as editor; other cells the plain line edit.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // A valid combo role, even an empty list, selects the drop-down. SetCellPlain clears the
        // role to an invalid QVariant to return the cell to the line edit.
        QVariant opts = index.data(kComboRole);
        QWidget* editor;
        if (opts.isValid()) {
            auto* cb = new QComboBox(parent);
            cb->addItems(opts.toStringList());
            ChangeByWheelOnlyWhenFocused(cb);
            editor = cb;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        // The delegate is constructed with the grid as its parent, so the new editor is recorded
        // there for EndEditing. closeEditor resets the record.
        if (auto* grid = qobject_cast<CGridCtrl*>(this->parent()))
            grid->m_editor = editor;
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            // If the cell text is not one of the options, findText returns -1 and the drop-down
            // opens with nothing selected.
            cb->setCurrentIndex(cb->findText(index.data(Qt::DisplayRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    // A combo cell is as wide as its drop-down showing its longest option, arrow and frame counted,
    // so that sizing the columns to their contents never cuts the text the editor shows.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const QVariant opts = index.data(kComboRole);
        if (!opts.isValid())
            return size;
        int widest = 0;
        for (const QString& text : opts.toStringList())
            widest = std::max(widest, option.fontMetrics.horizontalAdvance(text));
        QStyleOptionComboBox box;
        box.initFrom(option.widget);
        box.editable = false;
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        const QSize content(widest, option.fontMetrics.height());
        size.setWidth(std::max(size.width(), style->sizeFromContents(QStyle::CT_ComboBox, &box, content, option.widget).width()));
        return size;
    }
    // A drop-down editor never cuts its text: where the cell is narrower than the drop-down showing
    // its longest option, the editor reaches beyond the cell (the column keeps its width).
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            QRect r = editor->geometry();
            r.setWidth(std::max(r.width(), cb->sizeHint().width()));
            editor->setGeometry(r);
        }
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* cb = qobject_cast<QComboBox*>(editor)) {
            // The chosen text is written to DisplayRole, which is the item's text, so GetItemText
            // returns the selection.
            model->setData(index, cb->currentText(), Qt::DisplayRole);
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

}  // namespace

CGridCtrl::CGridCtrl(QWidget* parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The grid is the delegate's parent, so the delegate is deleted with the grid and can reach it
    // through parent().
    setItemDelegate(new GridDelegate(this));
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setSelectionMode(SingleSelection);
    horizontalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setDefaultSectionSize(21);
    // Qt reports -1 when the current cell is cleared, and in that case nothing is sent. The two
    // notifications are sent back to back, and the owner's result for the changing notification is
    // ignored.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
        if (r >= 0 && c >= 0) {
            Send(GVN_SELCHANGING, r, c);
            Send(GVN_SELCHANGED, r, c);
        }
    });
}

// Returns nullptr outside the grid. Otherwise it creates the item the first time it is needed,
// because item() is null for cells that were never set. A new item gets the same default format
// that GetItemFormat reports for untouched cells.
QTableWidgetItem* CGridCtrl::Cell(int row, int col)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return nullptr;
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setData(kFormatRole, int(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX));
        it->setTextAlignment(ToAlignment(DT_LEFT | DT_VCENTER));
        setItem(row, col, it);
        // The button background and the read-only flag are applied only when the item is created,
        // based on whether the position is fixed at that moment.
        if (row < m_fixedRows || col < m_fixedCols) {
            it->setBackground(palette().color(QPalette::Button));
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        }
    }
    return it;
}

// Never creates an item, so it returns nullptr for untouched cells as well, and the getters then
// fall back to their defaults.
const QTableWidgetItem* CGridCtrl::CellC(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return nullptr;
    return item(row, col);
}

void CGridCtrl::StyleFixed()
{
    // Creates items only for fixed cells that lack one and skips empty non-fixed cells. A cell
    // with an explicit background keeps it; any other cell gets the button colour if it is fixed,
    // or the default brush otherwise, so a cell that stops being fixed loses the button colour.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem* it = item(r, c);
            bool fixed = r < m_fixedRows || c < m_fixedCols;
            if (!it && !fixed)
                continue;
            it = Cell(r, c);
            if (!it->data(kBkRole).isValid())
                it->setBackground(fixed ? palette().color(QPalette::Button) : QBrush());
        }
}

bool CGridCtrl::SetRowCount(int n)
{
    if (n < 0)
        return false;
    setRowCount(n);
    StyleFixed();
    return true;
}

bool CGridCtrl::SetColumnCount(int n)
{
    if (n < 0)
        return false;
    setColumnCount(n);
    StyleFixed();
    return true;
}

bool CGridCtrl::SetFixedRowCount(int n)
{
    if (n < 0)
        return false;
    // Grows the grid so that the fixed area fits, but never shrinks it.
    if (n > rowCount())
        setRowCount(n);
    m_fixedRows = n;
    StyleFixed();
    return true;
}

bool CGridCtrl::SetFixedColumnCount(int n)
{
    if (n < 0)
        return false;
    if (n > columnCount())
        setColumnCount(n);
    m_fixedCols = n;
    StyleFixed();
    return true;
}

bool CGridCtrl::SetItemText(int row, int col, const std::string& text)
{
    QTableWidgetItem* it = Cell(row, col);
    if (!it)
        return false;
    it->setText(QString::fromStdString(text));
    return true;
}

std::string CGridCtrl::GetItemText(int row, int col) const
{
    const QTableWidgetItem* it = CellC(row, col);
    // An untouched or out-of-range cell reads as an empty string.
    return it ? it->text().toStdString() : std::string();
}

bool CGridCtrl::SetItemFormat(int row, int col, unsigned format)
{
    QTableWidgetItem* it = Cell(row, col);
    if (!it)
        return false;
    it->setData(kFormatRole, int(format));
    it->setTextAlignment(ToAlignment(format));
    return true;
}

unsigned CGridCtrl::GetItemFormat(int row, int col) const
{
    const QTableWidgetItem* it = CellC(row, col);
    return it ? unsigned(it->data(kFormatRole).toInt()) : unsigned(DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

bool CGridCtrl::SetItemFont(int row, int col, const LogFont& lf)
{
    QTableWidgetItem* it = Cell(row, col);
    if (!it)
        return false;
    QFont f(QString::fromStdString(lf.faceName));
    // A negative height is used directly as the pixel size, and a positive one is scaled by 3/4
    // with integer division, with a floor of 6. For example, -16 gives 16 px, 20 gives 15 px and 4
    // gives 6 px.
    f.setPixelSize(std::max(6, lf.height < 0 ? -lf.height : lf.height * 3 / 4));
    // For example, a weight of 650 maps to DemiBold and 400 maps to Normal.
    f.setWeight(lf.weight >= 900 ? QFont::Black : lf.weight >= 700 ? QFont::Bold : lf.weight >= 600 ? QFont::DemiBold : QFont::Normal);
    f.setItalic(lf.italic);
    f.setUnderline(lf.underline);
    it->setFont(f);
    return true;
}

bool CGridCtrl::SetItemBkColour(int row, int col, COLORREF colour)
{
    QTableWidgetItem* it = Cell(row, col);
    if (!it)
        return false;
    // CLR_DEFAULT removes the stored colour, so GetItemBkColour reports CLR_DEFAULT again, and the
    // fixed or plain background comes back.
    if (colour == CLR_DEFAULT) {
        it->setData(kBkRole, QVariant());
        bool fixed = row < m_fixedRows || col < m_fixedCols;
        it->setBackground(fixed ? palette().color(QPalette::Button) : QBrush());
    } else {
        it->setData(kBkRole, colour);
        it->setBackground(ToColor(colour));
    }
    return true;
}

COLORREF CGridCtrl::GetItemBkColour(int row, int col) const
{
    const QTableWidgetItem* it = CellC(row, col);
    QVariant v = it ? it->data(kBkRole) : QVariant();
    return v.isValid() ? v.toUInt() : CLR_DEFAULT;
}

bool CGridCtrl::SetItemFgColour(int row, int col, COLORREF colour)
{
    QTableWidgetItem* it = Cell(row, col);
    if (!it)
        return false;
    it->setForeground(colour == CLR_DEFAULT ? QBrush() : QBrush(ToColor(colour)));
    return true;
}

bool CGridCtrl::SetItemState(int row, int col, unsigned state)
{
    QTableWidgetItem* it = Cell(row, col);
    if (!it)
        return false;
    // The stored flags never include GVIS_FIXED unless the caller sets it; GetItemState adds that
    // flag on read for any fixed position.
    it->setData(kStateRole, state);
    return true;
}

unsigned CGridCtrl::GetItemState(int row, int col) const
{
    const QTableWidgetItem* it = CellC(row, col);
    unsigned s = it ? it->data(kStateRole).toUInt() : 0;
    if (row < m_fixedRows || col < m_fixedCols)
        s |= GVIS_FIXED;
    return s;
}

bool CGridCtrl::IsCellEditable(int row, int col) const
{
    // m_editable switches editing off for the whole grid. Fixed and out-of-range cells are never
    // editable, and any other cell is editable unless it carries GVIS_READONLY.
    if (!m_editable || row < m_fixedRows || col < m_fixedCols || row >= rowCount() || col >= columnCount())
        return false;
    return !(GetItemState(row, col) & GVIS_READONLY);
}

// The trailing int parameter is ignored.
bool CGridCtrl::SetCellCombo(int row, int col, const std::vector<std::string>& options, int)
{
    QTableWidgetItem* it = Cell(row, col);
    if (!it)
        return false;
    QStringList list;
    for (auto& o : options)
        list << QString::fromStdString(o);
    it->setData(kComboRole, list);
    return true;
}

bool CGridCtrl::SetCellPlain(int row, int col)
{
    QTableWidgetItem* it = Cell(row, col);
    if (!it)
        return false;
    it->setData(kComboRole, QVariant());
    return true;
}

void CGridCtrl::EnableSelection(bool enable) { setSelectionMode(enable ? SingleSelection : NoSelection); }

void CGridCtrl::SetRowResize(bool enable)
{
    verticalHeader()->setSectionResizeMode(enable ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void CGridCtrl::SetColumnResize(bool enable)
{
    horizontalHeader()->setSectionResizeMode(enable ? QHeaderView::Interactive : QHeaderView::Fixed);
}

bool CGridCtrl::DeleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    removeRow(row);
    // Removing a row inside the fixed area shrinks the fixed count, so the remaining fixed rows
    // stay the leading ones.
    if (row < m_fixedRows)
        --m_fixedRows;
    return true;
}

int CGridCtrl::InsertRow(const std::string& heading, int before)
{
    // A negative or too-large position appends the row. The heading goes into column 0 only when
    // the grid has a fixed column.
    int r = (before < 0 || before > rowCount()) ? rowCount() : before;
    insertRow(r);
    if (m_fixedCols > 0)
        SetItemText(r, 0, heading);
    StyleFixed();
    return r;
}

bool CGridCtrl::DeleteNonFixedRows()
{
    // Keeps only the first m_fixedRows rows.
    setRowCount(m_fixedRows);
    return true;
}

bool CGridCtrl::DeleteAllItems()
{
    // Removes all items, then resets both counts and the fixed counts to zero.
    clear();
    setRowCount(0);
    setColumnCount(0);
    m_fixedRows = m_fixedCols = 0;
    return true;
}

void CGridCtrl::AutoSize()
{
    // Content sizing uses the delegate's sizeHint, so combo columns fit their drop-downs, and each
    // column then gets 6 px of padding.
    resizeColumnsToContents();
    resizeRowsToContents();
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, columnWidth(c) + 6);
}

void CGridCtrl::ExpandColumnsToFit()
{
    int total = 0;
    for (int c = 0; c < columnCount(); ++c)
        total += columnWidth(c);
    int avail = viewport()->width();
    if (columnCount() == 0 || total >= avail)
        return;
    // Integer division leaves the remainder unused. For example, with 500 px available, 400 px
    // used and 3 columns, each column gets 33 px and 1 px stays empty.
    int extra = (avail - total) / columnCount();
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, columnWidth(c) + extra);
}

// Returns whatever the owner writes into result, or 0 when there is no owner. The notification
// runs inside RunCommand under the name the owner gives for m_id.
int CGridCtrl::Send(int code, int row, int col)
{
    int result = 0;
    if (m_owner)
        RunCommand(m_owner->CommandName(m_id), [&] { m_owner->OnGridNotify(m_id, code, row, col, &result); });
    return result;
}

bool CGridCtrl::EditCell(int row, int col)
{
    if (!IsCellEditable(row, col))
        return false;
    setCurrentCell(row, col);
    // Goes through the overridden edit, so the editability check and the begin-edit veto both
    // apply.
    return edit(model()->index(row, col), DoubleClicked, nullptr);
}

void CGridCtrl::EndEditing()
{
    // m_editor is copied first because closeEditor nulls it. Data is committed before closing so
    // the edited value reaches the item.
    if (state() == EditingState && m_editor) {
        QWidget* editor = m_editor;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool CGridCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Qt's own non-user triggers, invalid indexes and calls made during an active edit go straight
    // to the base class without notifying the owner.
    if (trigger == NoEditTriggers || trigger == CurrentChanged || !index.isValid())
        return QTableWidget::edit(index, trigger, event);
    if (state() == EditingState)
        return QTableWidget::edit(index, trigger, event);
    if (!IsCellEditable(index.row(), index.column()))
        return false;
    // A nonzero reply from the owner vetoes the edit.
    if (Send(GVN_BEGINLABELEDIT, index.row(), index.column()) != 0)
        return false;
    // Makes sure an item with the default roles exists before the editor writes into it.
    Cell(index.row(), index.column());
    // The cell being edited is remembered so closeEditor can report it even if the current cell
    // has moved.
    m_editRow = index.row();
    m_editCol = index.column();
    return QTableWidget::edit(index, trigger, event);
}

void CGridCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Cleared before the base class closes the editor, which may delete it.
    m_editor = nullptr;
    QTableWidget::closeEditor(editor, hint);
    int r = m_editRow, c = m_editCol;
    // Reset before notifying, so a closeEditor nested inside the notification finds no cell and
    // sends nothing.
    m_editRow = m_editCol = -1;
    if (r >= 0 && c >= 0) {
        Send(GVN_ENDLABELEDIT, r, c);
        // The left-cell check is posted only when HoldsNoNumber flags the cell and no
        // CQuietExchange is active.
        if (m_owner && HoldsNoNumber(r, c) && !CQuietExchange::Active())
            m_owner->PostLeftCellCheck(this, r, c);
    }
}

bool CGridCtrl::IsNumberCell(int row, int col) const
{
    // A number cell is a non-fixed cell whose column is listed in m_numberColumns.
    return row >= m_fixedRows && row < rowCount() && col >= m_fixedCols && col < columnCount() &&
           std::find(m_numberColumns.begin(), m_numberColumns.end(), col) != m_numberColumns.end();
}

std::string CGridCtrl::CellMessage(int row, int col) const
{
    if (!IsNumberCell(row, col))
        return {};
    const std::string text = GetItemText(row, col);
    // With m_blankIsZero set, an empty cell or one holding only spaces and tabs passes.
    if (m_blankIsZero && text.find_first_not_of(" \t") == std::string::npos)
        return {};
    double v = 0;
    if (!ParseDouble(text, v))
        return NumberMessage(NumberKind::Double);
    auto it = m_columnRanges.find(col);
    // Columns without an entry in m_columnRanges accept any value. The field name comes from the
    // row 0 heading when fixed rows exist, and is otherwise empty.
    const NumberRange& range = it == m_columnRanges.end() ? kAnyValue : it->second;
    return ValueMessage(FieldName(m_fixedRows > 0 ? GetItemText(0, col) : std::string()), range, v);
}

bool CGridCtrl::FindNotANumber(int& row, int& col) const
{
    // Scans non-fixed cells row by row and reports the first hit. row and col are left unchanged
    // when nothing is found.
    for (int r = m_fixedRows; r < rowCount(); ++r)
        for (int c = m_fixedCols; c < columnCount(); ++c) {
            if (HoldsNoNumber(r, c)) {
                row = r;
                col = c;
                return true;
            }
        }
    return false;
}

}  // namespace ui
