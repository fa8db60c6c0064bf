/*
 * Builds and runs the part that the design page and the check page share: the control list, field
 * ranges and size relations, the section edits, the two pictures and load grid 800. A load first
 * calls Reconfigure, which takes the combination names from m_codeIndex, rebuilds the grid through
 * SetupLoadGrid and runs both type handlers. ExchangePage then moves options, section sizes, bars
 * and loads between members and controls. The cells of each force type the grid leaves are kept in
 * m_LoadsLeft and shown again when the grid is rebuilt for that type. Section sizes pass between
 * the pages through the view's shared array.
 */
#include "tools/ui/TabRCSection.h"

#include <QLineEdit>
#include <algorithm>

#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "platform/ui/PictureBox.h"
#include "tools/Trccalc.h"
#include "tools/ui/RcPictures.h"

namespace {

// The value columns of a load row shown by each force type, in grid order.
const std::vector<int>& ValueColumns(int force)
{
    // Each force type maps to the load-row slots that its value columns hold, in grid order, so
    // the k-th entry belongs to grid column first+k. Force 2 shows M max and M min, which are
    // stored in kLoadM and kLoadMy; force 6 shows all six slots.
    static const std::vector<int> columns[7] = {
        {rcc::kLoadN},
        {rcc::kLoadN},
        {rcc::kLoadM, rcc::kLoadMy},
        {rcc::kLoadN, rcc::kLoadM},
        {rcc::kLoadN, rcc::kLoadM, rcc::kLoadMy},
        {rcc::kLoadV, rcc::kLoadN},
        {rcc::kLoadN, rcc::kLoadM, rcc::kLoadV, rcc::kLoadMy, rcc::kLoadVy, rcc::kLoadT},
    };
    // A force outside 0-6 falls back to the layout of force 0, so a caller never reads past the
    // table.
    return columns[force < 0 || force > 6 ? 0 : force];
}

// Forces 3-6 number their rows and grow; forces 0-2 have fixed rows.
bool Numbered(int force) { return force >= rcc::Eccentric; }

// The column of a numbered load grid that holds a row's combination.
constexpr int kCombinationColumn = 1;

// The row is the grid row number, which is also the load's 1-based position because row 0 is the
// header.
std::string RowWithoutCombinationMessage(int row)
{
    return FormatC("第%d行荷载：已填写荷载的行必须选择组合类型。", row);
}

}  // namespace

// Each entry pairs an edit id with its range kind; edits 1100-1103 hold d, d2, b and h, which must
// be real sizes.
std::vector<ui::FieldRange> RcSectionRanges()
{
    return {
        {1100, ui::kSize}, {1101, ui::kSize}, {1102, ui::kSize}, {1103, ui::kSize},
        // The flanges and the box walls: none where the section has none.
        {1104, ui::kSizeOrNone}, {1105, ui::kSizeOrNone}, {1106, ui::kSizeOrNone}, {1107, ui::kSizeOrNone},
        {1108, ui::kSizeOrNone}, {1109, ui::kSizeOrNone},
    };
}

// Each lambda gets the values of its listed ids in the order listed. For example, with d=3 and
// D=10 the round-section rule passes because 3 < 5, while d=5 fails. When h (1103) is visible the
// section is not round, so that rule always passes.
std::vector<ui::FieldRelation> RcSectionRelations()
{
    // The bars lie inside the section: d (or d1 and d2 together) less than h, d less than the
    // radius D/2 of a round section (whose h is hidden).
    return {
        {{1100, 1103}, "%1必须小于%2。", [](const ui::CForm&, const std::vector<double>& v) { return v[0] < v[1]; }},
        {{1100, 1101, 1103}, "%1与%2之和必须小于%3。",
            [](const ui::CForm&, const std::vector<double>& v) { return v[0] + v[1] < v[2]; }},
        {{1100, 1102}, "%1必须小于%2的一半。",
            [](const ui::CForm& f, const std::vector<double>& v) { return f.IsControlVisible(1103) || v[0] < v[1] / 2; }},
    };
}

// Labels sit at 1000+k and edits at 1100+k for section value k; ShowSectionFields and
// DoDataExchange depend on this numbering. Picture 1802 starts hidden.
std::vector<ui::CtlDef> RcSectionControls()
{
    return {
        {1700, ui::Group, "荷载"},
        {800, ui::Grid, "", 0, 0, 220, 96},  // the grid scrolls its further columns
        {0, ui::EndGroup},
        {1701, ui::Group, "截面尺寸"},
        {1000, ui::Label, "d  (cm)"}, {1100, ui::Edit},
        {1001, ui::Label, "d2 (cm)", 0, 0, 0, 0, ui::SameRow}, {1101, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1002, ui::Label, "b  (cm)"}, {1102, ui::Edit},
        {1003, ui::Label, "h  (cm)", 0, 0, 0, 0, ui::SameRow}, {1103, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1004, ui::Label, "bf (cm)"}, {1104, ui::Edit},
        {1005, ui::Label, "hf (cm)", 0, 0, 0, 0, ui::SameRow}, {1105, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1006, ui::Label, "bf'(cm)"}, {1106, ui::Edit},
        {1007, ui::Label, "hf'(cm)", 0, 0, 0, 0, ui::SameRow}, {1107, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1008, ui::Label, "lfy(cm)"}, {1108, ui::Edit},
        {1009, ui::Label, "lfz(cm)", 0, 0, 0, 0, ui::SameRow}, {1109, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {0, ui::EndGroup},
        {1800, ui::Picture, "", 0, 0, 60, 27},
        {1801, ui::Picture, "", 0, 0, 113, 87, ui::SameRow},
        {1802, ui::Picture, "", 0, 0, 0, 0, ui::Hidden},
    };
}

// valueCount sizes m_doubles, where index k is read by edit 1100+k. It must be at least
// kSectionValues, because SyncSectionDimensions writes those entries without a size check.
// optionCount sizes the flag and value arrays of the options.
CTabRCSection::CTabRCSection(int templateId, int valueCount, int optionCount, QWidget* parent)
    : CGeneralDialog(templateId, parent), m_templateId(templateId)
{
    m_doubles.assign(static_cast<size_t>(valueCount), 0.0);
    // One zeroed row is the same shape that ExchangeLoadGrid saves for a grid without data rows.
    m_Loads = {std::vector<double>(rcc::kLoadRowLength, 0.0)};
    m_dSection.assign(rcc::kSectionValues, 0.0);
    m_Bars.assign(rcc::kBarRows, std::vector<double>(rcc::kBarRowLength, 0.0));
    m_nFlags.assign(static_cast<size_t>(optionCount), 0);
    m_dValues.assign(static_cast<size_t>(optionCount), 0.0);
    for (int k = 0; k < rcc::kSectionValues; ++k)
        m_boundEdits.insert(k);
    // These are the same names that Reconfigure chooses for every code index other than 1.
    m_Combinations = {"基本组合", "短期组合", "长期组合", "偶然组合"};
}

// The font is built on the first call and shared by every cell of both pages, so their grids look
// alike.
const ui::LogFont& CTabRCSection::PageFont()
{
    static const ui::LogFont font = [] {
        ui::LogFont f;
        f.height = 12;
        f.weight = 900;
        f.faceName = "Arial";
        return f;
    }();
    return font;
}

// The force and section pictures keep their own size and are not stretched to their boxes.
void CTabRCSection::OnControlsCreated()
{
    CGeneralDialog::OnControlsCreated();
    for (int id : {1800, 1801})
        if (auto* box = Item<ui::CPictureBox>(id))
            box->SetStretch(false);
}

// The grid is built without carrying loads over, since none are on screen yet, and the page then
// opens unmodified.
void CTabRCSection::OnInitDialog()
{
    Reconfigure(false);
    SetModified(false);
}

// Loads the image for bitmapId. For the force picture only, each pixel of the key colour becomes
// fully transparent. The id is kept on the box as property bitmapId.
void CTabRCSection::SetPicture(int id, int bitmapId)
{
    if (auto* box = Item<ui::CPictureBox>(id)) {
        QImage img = RcPicture(bitmapId);
        if (id == 1800 && !img.isNull()) {
            // The key colour shows the page below.
            img = img.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (img.pixel(x, y) == qRgb(192, 192, 192))
                        img.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
        box->SetImage(img);
        box->setProperty("bitmapId", bitmapId);
    }
}

void CTabRCSection::ShowIds(std::initializer_list<int> ids, bool show)
{
    for (int id : ids)
        ShowControl(id, show);
}

// Nothing is exchanged before the controls exist. A load rebuilds the grid for the current code
// and types first, so the values land in columns that match them; a save reads the controls as
// they stand.
bool CTabRCSection::ExchangeData(bool save)
{
    if (!IsCreated())
        return false;
    if (save)
        return ExchangePage(true);
    Reconfigure(false);
    return ExchangePage(false);
}

// Only indices in m_boundEdits are exchanged, and only where both the value slot and the edit
// exist; result fields are never read back.
void CTabRCSection::DoDataExchange(ui::CDataExchange* pDX)
{
    for (int k : m_boundEdits)
        if (k < static_cast<int>(m_doubles.size()) && Item<QLineEdit>(1100 + k))
            ui::DDX_Text(pDX, 1100 + k, m_doubles[static_cast<size_t>(k)]);
}

// On save, a failed UpdateData returns before any member changes. Options are read after
// UpdateData, so each option value is the number just typed. On load, option values go into
// m_doubles before UpdateData(false), so their edits show them.
bool CTabRCSection::ExchangePage(bool save)
{
    if (save) {
        EndGridEdits();  // what is typed in a cell is checked and taken with the rest
        if (!UpdateData(true))
            return false;
        // Only the current tab writes its edits to the shared array, so a page that is not current
        // leaves the sizes that the other page set.
        if (m_bCurrent)
            SyncSectionDimensions(false);
        ExchangeBarTable(true);
        ExchangeLoadGrid(true);
        for (size_t i = 0; i < m_optionChecks.size() && i < m_nFlags.size(); ++i) {
            m_nFlags[i] = IsDlgButtonChecked(m_optionChecks[i]) ? 1 : 0;
            m_dValues[i] = m_doubles[static_cast<size_t>(m_optionValues[i])];
        }
        return true;
    }
    // While m_bFilling is set, OnEditChange passes none of the writes below to the base handler.
    m_bFilling = true;
    m_LoadsLeft.clear();  // the loads of another project
    for (size_t i = 0; i < m_optionChecks.size() && i < m_nFlags.size(); ++i) {
        CheckDlgButton(m_optionChecks[i], m_nFlags[i] ? 1 : 0);
        m_doubles[static_cast<size_t>(m_optionValues[i])] = m_dValues[i];
    }
    // A load shows the sizes held in the view's shared array, the same ones the other page uses.
    SyncSectionDimensions(true);
    ExchangeBarTable(false);
    ExchangeLoadGrid(false);
    const bool ok = UpdateData(false);
    // AfterLoad runs while m_bFilling is still set, so what it writes into the edits is ignored in
    // the same way.
    AfterLoad();
    m_bFilling = false;
    return ok;
}

void CTabRCSection::OnCodeChanged() { Reconfigure(true); }

// With keepGrid, the loads are read from the old grid while it still has its old columns and are
// written back after the rebuild. A numbered row saved under the fourth combination (index 3)
// shows an empty combination cell once code 1 gives only three names.
void CTabRCSection::Reconfigure(bool keepGrid)
{
    // The loads typed so far survive a new combination list.
    keepGrid = keepGrid && IsCreated() && m_nGridType >= 0;
    if (keepGrid)
        ExchangeLoadGrid(true);
    const int code = m_codeIndex ? m_codeIndex() : 0;
    if (code == 1)
        m_Combinations = {"ELU", "ELS", "ELA"};
    else
        m_Combinations = {"基本组合", "短期组合", "长期组合", "偶然组合"};
    // Clearing the built type makes SetupLoadGrid rebuild even for an unchanged force type, since
    // the row titles may have changed.
    m_nGridType = -1;
    // This fails only when m_nForceType is outside 0-6.
    if (!SetupLoadGrid(m_nForceType))
        PromptMessage("数据表格初始化失败!", MB_OK | MB_ICONERROR, "错误");
    if (keepGrid)
        ExchangeLoadGrid(false);
    AfterCodeChanged();
    // -1 keeps both types; the calls only refresh the pictures, fields and bars for the new code.
    OnForceTypeChanged(-1, -1);
    OnSectionTypeChanged(-1, -1);
}

// If the force type really changes, the cells of every column, including row numbers and
// combinations, are copied under the type the grid was built for, replacing any earlier copy. A
// force of -1, or the type already built, saves nothing.
void CTabRCSection::OnForceTypeChanged(int force, int section)
{
    ui::CGridCtrl* grid = IsCreated() ? LoadGrid() : nullptr;
    const int left = m_nGridType;
    if (grid && left >= 0 && force >= 0 && force != left) {
        EndGridEdits();
        std::vector<std::vector<std::string>>& cells = m_LoadsLeft[left];
        // There is one entry per data row; a grid with only its header gives an empty list.
        cells.assign(static_cast<size_t>(std::max(grid->GetRowCount() - 1, 0)), {});
        for (int r = 1; r < grid->GetRowCount(); ++r)
            for (int c = 0; c < grid->GetColumnCount(); ++c)
                cells[static_cast<size_t>(r - 1)].push_back(grid->GetItemText(r, c));
    }
    if (force >= 0)
        m_nForceType = force;
    if (section >= 0)
        m_nSectionType = section;
    // The types are stored even before the controls exist, so the first build uses them.
    if (!IsCreated())
        return;
    ShowSectionImages();
    ShowForceTypeFields();
    ShowSectionFields();
    ShowBarFields();
    // The page's handlers may rebuild the grid. The restore below runs only if the grid now stands
    // for a different type than the one left and cells were kept for that type.
    AfterTypeChange();
    // The grid built for a force type it was left for shows what it held then.
    const auto kept = m_LoadsLeft.find(m_nGridType);
    if (grid && left >= 0 && m_nGridType != left && kept != m_LoadsLeft.end()) {
        const std::vector<std::vector<std::string>>& cells = kept->second;
        // The grid takes exactly the kept rows plus the header; for example, three kept rows give
        // a row count of 4.
        grid->SetRowCount(static_cast<int>(cells.size()) + 1);
        for (size_t r = 0; r < cells.size(); ++r) {
            // Each restored row is formatted like the others before its text is written.
            FormatLoadRow(grid, static_cast<int>(r) + 1, Numbered(m_nGridType));
            for (size_t c = 0; c < cells[r].size() && static_cast<int>(c) < grid->GetColumnCount(); ++c)
                grid->SetItemText(static_cast<int>(r) + 1, static_cast<int>(c), cells[r][c]);
        }
    }
}

// Unlike a force change, a section change keeps the grid and its loads, and it leaves the
// force-type fields as they are.
void CTabRCSection::OnSectionTypeChanged(int force, int section)
{
    if (force >= 0)
        m_nForceType = force;
    if (section >= 0)
        m_nSectionType = section;
    if (!IsCreated())
        return;
    ShowSectionImages();
    ShowSectionFields();
    ShowBarFields();
    AfterTypeChange();
}

// Section picture ids step by 7 per section type and by 1 per force type; for example, section 2
// with force 3 gives IDB_RC_SECTION_BARS + 17.
void CTabRCSection::ShowSectionImages()
{
    SetPicture(1800, IDB_RC_FORCE + m_nForceType);
    SetPicture(1801, IDB_RC_SECTION_BARS + 7 * m_nSectionType + m_nForceType);
}

// All ten fields are hidden first. A later show of the same index replaces its label, so a box
// section relabels 4 and 5 as t1 and t2. Pure bending or eccentric force relabels 0 as d1 and adds
// d2. A round section puts D in slot 2, the edit that the radius relation reads.
void CTabRCSection::ShowSectionFields()
{
    for (int k = 0; k < rcc::kSectionValues; ++k)
        ShowIds({1000 + k, 1100 + k}, false);
    auto show = [&](int k, const char* label) {
        SetDlgItemText(1000 + k, label);
        ShowIds({1000 + k, 1100 + k}, true);
    };
    const int s = m_nSectionType, f = m_nForceType;
    if (s >= rcc::Rectangular && s <= rcc::BoxSection) {
        show(0, "d  (cm)");
        show(2, "b  (cm)");
        show(3, "h  (cm)");
        if (s == rcc::TSection || s == rcc::ISection) {
            show(4, "bf (cm)");
            show(5, "hf (cm)");
        }
        if (s == rcc::ISection) {
            show(6, "bf'(cm)");
            show(7, "hf'(cm)");
        }
        if (s == rcc::BoxSection) {
            show(4, "t1 (cm)");
            show(5, "t2 (cm)");
        }
        if (f == rcc::PureBending || f == rcc::Eccentric) {
            show(0, "d1 (cm)");
            show(1, "d2 (cm)");
        }
    } else if (s == rcc::Circular) {
        show(0, "d  (cm)");
        show(2, "D  (cm)");
    }
    // The two buckling lengths depend only on the force type, whatever the section.
    if (f == rcc::AxialCompression || f == rcc::Eccentric || f == rcc::BiaxialEccentric || f == rcc::Combined) {
        show(8, "lfy(cm)");
        show(9, "lfz(cm)");
    }
}

// Without a shared array nothing moves. The array is padded to kSectionValues first, so every
// index below is within bounds.
void CTabRCSection::SyncSectionDimensions(bool shown)
{
    if (!m_pShared)
        return;
    m_pShared->resize(rcc::kSectionValues, 0.0);
    if (shown) {
        m_dSection = *m_pShared;
        for (int k = 0; k < rcc::kSectionValues; ++k) {
            m_doubles[static_cast<size_t>(k)] = m_dSection[static_cast<size_t>(k)];
            if (IsCreated())
                SetDlgItemText(1100 + k, ui::FormatDouble(m_dSection[static_cast<size_t>(k)]));
        }
        return;
    }
    // When the controls do not exist, the values already in m_doubles go to the copy and the
    // shared array.
    for (int k = 0; k < rcc::kSectionValues; ++k) {
        if (IsCreated())
            GetDlgItemDouble(1100 + k, m_doubles[static_cast<size_t>(k)]);
        m_dSection[static_cast<size_t>(k)] = m_doubles[static_cast<size_t>(k)];
    }
    *m_pShared = m_dSection;
}

// Numbered layouts (3 and up) begin with a row-number column and a combination column. Forces 1
// and 2 use the combination names as row titles, and force 0 a single MAX row.
std::vector<std::string> CTabRCSection::LoadGridColumns(int force) const
{
    switch (force) {
    case 0: return {"", "N (kN)"};
    case 1: return {"组合类型", "N (kN)"};
    case 2: return {"组合类型", "M max (kNm)", "M min (kNm)"};
    case 3: return {"  ", "组合类型", "N (kN)", "M (kNm)"};
    case 4: return {"  ", "组合类型", "N (kN)", "Mx (kNm)", "My (kNm)"};
    case 5: return {"  ", "组合类型", "V (kN)", "N (kNm)"};
    default: return {"  ", "组合类型", "N (kN)", "Mx\r\n(kNm)", "Vx (kNm)", "My (kNm)", "Vy (kNm)", "T (kNm)"};
    }
}

// A null grid counts as success. One header row and one title column are fixed, and every cell
// gets the page format and font. After auto-sizing, each column from fromColumn on is widened to
// at least minWidth.
bool CTabRCSection::BuildGrid(ui::CGridCtrl* grid, const std::vector<std::string>& columns,
    const std::vector<std::string>& rows, int minWidth, int fromColumn, bool editable)
{
    if (!grid)
        return true;
    grid->DeleteAllItems();
    grid->SetEditable(editable);
    grid->SetListMode(false);
    grid->SetRowCount(static_cast<int>(rows.size()) + 1);
    grid->SetColumnCount(static_cast<int>(columns.size()));
    grid->SetFixedRowCount(1);
    grid->SetFixedColumnCount(1);
    for (size_t c = 0; c < columns.size(); ++c)
        grid->SetItemText(0, static_cast<int>(c), columns[c]);
    for (size_t r = 0; r < rows.size(); ++r)
        grid->SetItemText(static_cast<int>(r) + 1, 0, rows[r]);
    for (int r = 0; r < grid->GetRowCount(); ++r)
        for (int c = 0; c < grid->GetColumnCount(); ++c) {
            grid->SetItemFormat(r, c, kCellFormat);
            grid->SetItemFont(r, c, PageFont());
        }
    grid->AutoSizeColumns();
    for (int c = fromColumn; c < grid->GetColumnCount(); ++c)
        if (grid->GetColumnWidth(c) < minWidth)
            grid->SetColumnWidth(c, minWidth);
    return true;
}

// Force 0 gets one MAX row, forces 1 and 2 one row per combination name, and numbered forces a
// single row titled 1 to type into. Only the eccentric type sets m_bGrowing, which lets
// OnGridNotify append rows.
bool CTabRCSection::SetupLoadGrid(int force)
{
    if (force < 0 || force > 6)
        return false;
    if (m_nGridType == force)
        return true;
    std::vector<std::string> rows;
    int minWidth = 66, from = 2;
    if (force == 0) {
        rows = {"MAX"};
        minWidth = 180;
        from = 1;
    } else if (force == 1 || force == 2) {
        rows = m_Combinations;
        minWidth = force == 1 ? 180 : 90;
        from = 1;
    } else {
        rows = {"1"};
    }
    m_nGridType = force;
    m_bGrowing = force == rcc::Eccentric;
    if (ui::CGridCtrl* grid = LoadGrid()) {
        // The load values are numbers; a blank cell is a load of 0.
        std::vector<int> numbers;
        // Value columns start after the title column, or after the row-number and combination
        // columns; for example, force 4 marks columns 2, 3 and 4 as numbers.
        for (size_t k = 0; k < ValueColumns(force).size(); ++k)
            numbers.push_back((Numbered(force) ? 2 : 1) + static_cast<int>(k));
        grid->SetNumberColumns(numbers, true);
    }
    return BuildGrid(LoadGrid(), LoadGridColumns(force), rows, minWidth, from, true);
}

// Rows outside 1 to the last row are ignored. The height is copied from the row above, so rows
// added one by one keep the height of the first data row.
void CTabRCSection::FormatLoadRow(ui::CGridCtrl* grid, int row, bool numbered)
{
    if (!grid || row < 1 || row >= grid->GetRowCount())
        return;
    grid->SetRowHeight(row, grid->GetRowHeight(row - 1));
    for (int c = 0; c < grid->GetColumnCount(); ++c) {
        grid->SetItemFont(row, c, PageFont());
        grid->SetItemFormat(row, c, kCellFormat);
    }
    if (numbered)
        grid->SetItemText(row, 0, FormatC("%d", row));
}

// The layout read or written is the one the grid was built for, or the page's force type before
// any build, so values map to the columns actually shown.
void CTabRCSection::ExchangeLoadGrid(bool save)
{
    ui::CGridCtrl* grid = LoadGrid();
    if (!grid)
        return;
    const int force = m_nGridType < 0 ? m_nForceType : m_nGridType;
    const std::vector<int>& values = ValueColumns(force);
    const bool numbered = Numbered(force);
    const int first = numbered ? 2 : 1;
    const int names = static_cast<int>(m_Combinations.size());
    if (save) {
        int dataRows = grid->GetRowCount() - 1;
        if (numbered && dataRows > 0) {
            // The trailing row is the empty row to type into; it counts once it holds anything.
            bool typed = false;
            for (int c = 1; c < grid->GetColumnCount(); ++c)
                typed = typed || !grid->GetItemText(dataRows, c).empty();
            if (!typed)
                --dataRows;
        }
        std::vector<std::vector<double>> table;
        for (int r = 1; r <= dataRows; ++r) {
            // A row starts with combination -1 (none) and zero loads. The -1 stays when the name
            // matches no current combination; if names repeated, the last match would win.
            std::vector<double> row = {-1, 0, 0, 0, 0, 0, 0};
            if (force == 0) {
                row[rcc::kLoadCombination] = 0;
            } else {
                // Numbered grids read the name from column 1, fixed grids from the row title.
                const std::string name = grid->GetItemText(r, numbered ? 1 : 0);
                for (int i = 0; i < names; ++i)
                    if (m_Combinations[static_cast<size_t>(i)] == name)
                        row[rcc::kLoadCombination] = i;
            }
            // A cell that shows its stored value as the grid prints it keeps that value, to the
            // last bit; what was typed is taken, a blank cell as 0.
            const std::vector<double>* stored = static_cast<size_t>(r - 1) < m_Loads.size() &&
                    m_Loads[static_cast<size_t>(r - 1)].size() >= rcc::kLoadRowLength
                ? &m_Loads[static_cast<size_t>(r - 1)] : nullptr;
            for (size_t k = 0; k < values.size(); ++k) {
                const size_t at = static_cast<size_t>(values[k]);
                double v = stored ? (*stored)[at] : 0;
                // Example: a stored 1.234 shows as 1.23. A cell that still reads 1.23 keeps 1.234,
                // a typed 1.5 replaces it, and text that TakeNumber refuses gives 0.
                const std::string shown = stored ? FormatC("%.2f", v) : std::string();
                row[at] = ui::TakeNumber(grid->GetItemText(r, first + static_cast<int>(k)), shown, v) ? v : 0;
            }
            table.push_back(row);
        }
        // A grid without data rows (a new force type) gives one zeroed row, never the rows of
        // another layout that the grid no longer shows.
        if (table.empty())
            table = {std::vector<double>(rcc::kLoadRowLength, 0.0)};
        m_Loads = table;
        return;
    }
    // Force 0 always shows one row and forces 1 and 2 one row per name. Numbered grids show every
    // stored row plus an empty one to type into.
    int rows = static_cast<int>(m_Loads.size());
    if (force == 0)
        rows = 1;
    else if (force == 1 || force == 2)
        rows = names;  // one row per combination name, whatever the table holds
    // For example, three stored rows in a numbered grid give 3 + 1 header + 1 empty = 5 rows.
    grid->SetRowCount(rows + 1 + (numbered ? 1 : 0));
    // Every value cell is blanked first, so no text from an earlier layout is left behind.
    for (int r = 1; r < grid->GetRowCount(); ++r) {
        FormatLoadRow(grid, r, numbered);
        for (int c = 1; c < grid->GetColumnCount(); ++c)
            grid->SetItemText(r, c, "");
    }
    for (int r = 0; r < rows; ++r) {
        const std::vector<double> empty(rcc::kLoadRowLength, 0.0);
        // A missing or short stored row shows as zeros.
        const std::vector<double>& row = r < static_cast<int>(m_Loads.size()) && m_Loads[static_cast<size_t>(r)].size() >= rcc::kLoadRowLength
            ? m_Loads[static_cast<size_t>(r)] : empty;
        if (force == 0)
            grid->SetItemText(r + 1, 0, "MAX");
        else if (!numbered)
            grid->SetItemText(r + 1, 0, m_Combinations[static_cast<size_t>(r)]);
        else if (rcc::IsBlankLoadRow(row))
            continue;  // a row left blank shows blank, as it was typed
        else {
            const int index = static_cast<int>(row[rcc::kLoadCombination]);
            // A combination index outside the current list shows an empty combination cell.
            grid->SetItemText(r + 1, 1, index >= 0 && index < names ? m_Combinations[static_cast<size_t>(index)] : "");
        }
        for (size_t k = 0; k < values.size(); ++k)
            grid->SetItemText(r + 1, first + static_cast<int>(k), FormatC("%.2f", row[static_cast<size_t>(values[k])]));
    }
    // Past nine rows the numbers reach two digits, and the number column is resized to fit them.
    if (rows > 9)
        grid->resizeColumnToContents(0);
}

// Only numbered grids are checked. A row counts as loaded when any value cell holds a character
// other than a space or tab, and its combination cell must match a current name exactly. The empty
// trailing row is never listed, since its value cells are blank.
std::vector<int> CTabRCSection::LoadRowsWithoutCombination() const
{
    std::vector<int> rows;
    const ui::CGridCtrl* grid = LoadGrid();
    const int force = m_nGridType < 0 ? m_nForceType : m_nGridType;
    if (!grid || !Numbered(force))
        return rows;
    const int first = kCombinationColumn + 1;
    for (int r = 1; r < grid->GetRowCount(); ++r) {
        bool loaded = false;
        for (size_t k = 0; k < ValueColumns(force).size(); ++k)
            loaded = loaded || grid->GetItemText(r, first + static_cast<int>(k)).find_first_not_of(" \t") != std::string::npos;
        const std::string name = grid->GetItemText(r, kCombinationColumn);
        if (loaded && std::find(m_Combinations.begin(), m_Combinations.end(), name) == m_Combinations.end())
            rows.push_back(r);
    }
    return rows;
}

// Only the first such row is reported, with grid 800 as the control to focus.
bool CTabRCSection::FindIncompleteRow(int& id, std::string& message) const
{
    const std::vector<int> rows = LoadRowsWithoutCombination();
    if (rows.empty())
        return false;
    id = 800;
    message = RowWithoutCombinationMessage(rows.front());
    return true;
}

// In a quiet exchange the check still fails, but nothing is shown.
bool CTabRCSection::CheckRows()
{
    const std::vector<int> rows = LoadRowsWithoutCombination();
    if (rows.empty())
        return true;
    if (!ui::CQuietExchange::Active())
        ReportCell(LoadGrid(), rows.front(), kCombinationColumn, RowWithoutCombinationMessage(rows.front()));
    return false;
}

// Gives one message per incomplete row for the data check.
std::vector<std::string> CTabRCSection::IncompleteRows() const
{
    std::vector<std::string> messages;
    for (int row : LoadRowsWithoutCombination())
        messages.push_back(RowWithoutCombinationMessage(row));
    return messages;
}

// On a selection change, every combination cell and the selected cell return to plain text. Only
// the newly selected combination cell of a growing grid becomes a drop-down. When an edit in the
// last row of a growing grid ends, a numbered empty row is appended, so there is always one to
// type into.
void CTabRCSection::OnGridNotify(int id, int code, int row, int col, int* result)
{
    if (id != 800)
        return;
    ui::CGridCtrl* grid = LoadGrid();
    if (!grid)
        return;
    if (code == ui::CGridCtrl::GVN_SELCHANGING) {
        grid->SetCellPlain(row, col);
        for (int r = 1; r < grid->GetRowCount(); ++r)
            grid->SetCellPlain(r, 1);
        if (row > 0 && col == 1 && m_bGrowing)
            grid->SetCellCombo(row, col, m_Combinations, 0);
    } else if (code == ui::CGridCtrl::GVN_ENDLABELEDIT) {
        grid->SetCellPlain(row, col);
        if (m_bGrowing && row == grid->GetRowCount() - 1) {
            grid->SetRowCount(grid->GetRowCount() + 1);
            // A row count above 10 means the new row's number has two digits.
            if (grid->GetRowCount() > 10)
                grid->resizeColumnToContents(0);
            FormatLoadRow(grid, grid->GetRowCount() - 1, true);
        }
        SetModified(true);
    }
    (void)result;
}

// Result fields, and edits written during a load, never reach the base handler.
void CTabRCSection::OnEditChange(int id)
{
    if (m_resultEdits.count(id) || m_bFilling)
        return;
    CGeneralDialog::OnEditChange(id);
}
