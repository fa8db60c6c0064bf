/*
 * Runs the pile-length form. Option and value edits are held in m_ints and m_doubles through
 * DoDataExchange, and soil layers in grid 800. ExchangeData(true) checks every control and cell,
 * then copies values and rows into m_data. ExchangeData(false) does the reverse, then sets the
 * groundwater, calc-mode and shape controls. Open, save, preview and borehole import and export
 * all go through m_data; the calculation reads the project back from the file at m_strPath.
 * m_bLoading keeps edits made by the code from counting as user edits, and m_bBoreholeSaved
 * records whether the current layers match an exported or imported file.
 */
#include "tools/ui/TpilelengthView.h"

#include <QFileInfo>
#include <QFont>
#include <algorithm>
#include <sstream>

#include "model/codes/CodeContent.h"
#include "model/ProjectInfo.h"
#include "model/support/SupportFile.h"
#include "model/util/Text.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/GridCtrl.h"
#include "shell/MainFrame.h"
#include "shell/ViewRegistry.h"
#include "sketch/Pictal.h"

namespace {

// The value arrays.
constexpr int kLayerCount = 0;      // n[0], edit 1100
// These are indices into m_ints; each comment names the control that DoDataExchange binds to it.
constexpr int kCalcMode = 1;        // n[1], combo 1200
constexpr int kMethod = 2;          // n[2], combo 1201
constexpr int kShape = 3;           // n[3], combo 1202
constexpr int kGroundwaterFlag = 4; // n[4], check 1300
// These are indices into m_doubles. Each edit id is 1100 plus the index, which the loop in
// DoDataExchange from kNd to kLength depends on.
constexpr int kNd = 1;              // d[1], edit 1101
constexpr int kM0 = 2;              // d[2], edit 1102
constexpr int kD = 3;               // d[3], edit 1103
constexpr int kDelta = 4;           // d[4], edit 1104
constexpr int kL0 = 5;              // d[5], edit 1105
constexpr int kK = 6;               // d[6], edit 1106
constexpr int kPileTop = 7;         // d[7], edit 1107
constexpr int kSoilTop = 8;         // d[8], edit 1108
constexpr int kB = 9;               // d[9], edit 1109
constexpr int kGroundwater = 10;    // d[10], edit 1110
constexpr int kLength = 11;         // d[11], edit 1111

constexpr int kGridId = 800;
// Columns 2 and 6 hold text chosen from lists, and the other data columns hold numbers (see
// InitSoilGrid).
constexpr int kNatureColumn = 2;
constexpr int kPermeabilityColumn = 6;
// The count includes the number column, which leaves eleven data cells per layer.
constexpr int kGridColumns = 12;

const char* const kHeaders[kGridColumns] = {"序号", "层厚h(m)", " 性质 ", "qk(kPa)", "[fa0](kPa)", "γ(kN/m^3)",
    "透水性", "  k2  ", "frk(MPa)", "  c1  ", "  c2  ", "地震系数K"};

// Descriptions and patterns alternate, separated by |. The chosen filter number, starting at 1,
// goes to ExportBoreholes.
const char* const kBoreholeSaveFilter = "钻孔信息(文本文件,空格分隔)(*.txt)|*.txt|钻孔信息(文本文件,制表符分隔)(*.txt)|*.txt|"
                                        "钻孔信息(文本文件,逗号分隔)(*.csv)|*.csv|";
// Entry 1 is the program's data file; entries 2 and 3 are borehole text lists.
const char* const kBoreholeOpenFilter = "桩长计算(数据文件)(*.pln)|*.pln|钻孔信息(文本文件)(*.txt)|*.txt|"
                                        "钻孔信息(文本文件,逗号分隔)(*.csv)|*.csv|";

// The form, exact layout in dialog units (720 x 600 pixels).
const ui::FormDef kForm = {"", 480, 400, {
    {997, ui::Label, "", 0, 0, 479, 8},
    {1700, ui::Group, "桩长计算控制信息", 4, 12, 472, 88},
    {1600, ui::Label, "承载性质", 10, 28, 40, 10},
    {1200, ui::Combo, "", 52, 26, 96, 12},
    {1601, ui::Label, "成桩方法", 160, 28, 40, 10},
    {1201, ui::Combo, "", 202, 26, 80, 12, ui::Disabled},
    {1602, ui::Label, "桩基形状", 290, 28, 40, 10},
    {1202, ui::Combo, "", 332, 26, 80, 12},
    {1001, ui::Label, "桩顶设计荷载Nd(kN)", 10, 46, 80, 10},
    {1101, ui::Edit, "", 92, 44, 60, 14},
    {1002, ui::Label, "清底系数 m0", 160, 46, 60, 10},
    {1102, ui::Edit, "", 222, 44, 60, 14},
    {1003, ui::Label, "桩基直径 D(m)", 290, 46, 60, 10},
    {1103, ui::Edit, "", 352, 44, 80, 14},
    {1009, ui::Label, "×", 390, 46, 6, 10, ui::Hidden},
    {1109, ui::Edit, "", 398, 44, 36, 14, ui::Hidden},
    {1004, ui::Label, "成孔增大值δ(m)", 10, 64, 80, 10},
    {1104, ui::Edit, "", 92, 62, 60, 14},
    {1005, ui::Label, "自由桩长 L0(m)", 160, 64, 60, 10},
    {1105, ui::Edit, "", 222, 62, 60, 14},
    {1006, ui::Label, "承载能力提高系数 k", 290, 64, 74, 10, ui::Hidden},
    {1106, ui::Edit, "", 366, 62, 60, 14, ui::Hidden},
    {1007, ui::Label, "桩顶标高", 10, 82, 80, 10},
    {1107, ui::Edit, "", 92, 80, 60, 14},
    {1011, ui::Label, "设计桩长 L(m)", 160, 82, 60, 10, ui::Hidden},
    {1111, ui::Edit, "", 222, 80, 60, 14, ui::Hidden},
    {1701, ui::Group, "土层信息", 4, 104, 472, 260},
    {1008, ui::Label, "土层层顶标高", 10, 120, 50, 10},
    {1108, ui::Edit, "", 62, 118, 50, 14},
    {1300, ui::Check, "未见地下水", 120, 119, 56, 12},
    {1110, ui::Edit, "", 178, 118, 50, 14, ui::Hidden},
    {1000, ui::Label, "土层总数", 236, 120, 36, 10},
    {1100, ui::Edit, "", 274, 118, 30, 14},
    {1500, ui::Button, "确认修改", 308, 118, 42, 14, ui::Hidden},
    {1501, ui::Button, "导入钻孔", 380, 118, 42, 14},
    {1502, ui::Button, "导出钻孔", 428, 118, 42, 14},
    {kGridId, ui::Grid, "", 10, 136, 460, 222},
    {1594, ui::Button, "项目信息", 242, 370, 42, 14},
    {1595, ui::Button, "保存", 290, 370, 42, 14},
    {1596, ui::Button, "预览", 338, 370, 42, 14},
    {1597, ui::Button, "计算", 386, 370, 42, 14},
    {1598, ui::Button, "帮助", 434, 370, 42, 14},
    {995, ui::Picture, "", 0, 379, 21, 21},
    {996, ui::Label, "Brantel设计研究院", 22, 391, 457, 8},
}, {
    {1102, ui::kNonNegative}, {1103, ui::kSize, "桩基直径"}, {1104, ui::kSizeOrNone}, {1105, ui::kSizeOrNone},
    {1109, ui::kSize, "桩基尺寸"}, {1110, ui::kAnyValue, "地下水标高"}, {1101, ui::kPositive, "桩顶设计荷载Nd"},
    {1106, ui::kPositive, "承载能力提高系数k"},
}};
// Registers kForm under the view's dialog id, so the view is built from it.
const ui::FormRegistration kFormReg(CTpilelengthView::IDD, kForm);

// Centres the number, kind and permeability columns and right-aligns the number columns, each on
// one vertically centred line.
unsigned CellFormat(int column)
{
    const bool centred = column == 0 || column == kNatureColumn || column == kPermeabilityColumn;
    return (centred ? ui::DT_CENTER : ui::DT_RIGHT) | ui::DT_VCENTER | ui::DT_SINGLELINE;
}

// Replaces the extension of a data-file path by ".txt" (the borehole file beside it).
std::string BoreholeNameFor(const std::string& dataPath)
{
    // A path that still holds a wildcard (no file yet) gives the bare pattern. Otherwise the
    // extension that GetPathExt reports is cut off and .txt is appended.
    if (dataPath.find('*') != std::string::npos)
        return "*.txt";
    const std::string ext = GetPathExt(dataPath);
    return dataPath.substr(0, dataPath.size() - ext.size()) + ".txt";
}

}  // namespace

// Twelve doubles and five ints cover the indices above. m_combos[0] to [2] stand for combos 1200
// to 1202, as their use below shows.
CTpilelengthView::CTpilelengthView() : CGeneralToolView(IDD)
{
    m_doubles.assign(12, 0.0);
    m_ints.assign(5, 0);
    m_combos.resize(3);
}

CTpilelengthView::~CTpilelengthView() = default;

ui::CGridCtrl* CTpilelengthView::GetGrid() const { return Item<ui::CGridCtrl>(kGridId); }

// The order is the base setup, the grid font, the code lists and grid, the file type, and then a
// new project whose values fill the form.
void CTpilelengthView::OnInitialUpdate()
{
    CGeneralToolView::OnInitialUpdate();
    m_viewNames = {"桩土信息"};
    if (ui::CGridCtrl* grid = GetGrid()) {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(15);
        font.setWeight(QFont::Normal);
        grid->setFont(font);
    }
    OnCodeChanged();
    SetFileType(CTpilelength::kTypeName, "*.pln", "桩长计算.htm");
    OnFileNew();
}

// Fills the three combos and resets each to its first entry before the grid is built. A load calls
// this before its values go in, so the lists exist when the indices are set.
void CTpilelengthView::OnCodeChanged()
{
    m_combos[0].m_ownList = {"按摩擦桩计算", "按端承桩计算", "按地质情况计算"};
    m_combos[0].SetList(CComboBoxX::kOwnList);
    m_combos[1].m_ownList = {"钻(挖)孔桩", "沉桩"};
    m_combos[1].SetList(CComboBoxX::kOwnList);
    m_combos[2].SetList(10);
    for (CComboBoxX& c : m_combos)
        c.SetCurSel(0);
    // The grid and its lists are those of the 2004 series under every design code.
    if (GetRuleCodeIndex(GetProjectInfo().m_nCodeIndex) == 0)  // the 2013 series as the 2004 series
        GetProjectInfo().m_Standards = {3};
    m_natureList = CTpilelength::NatureList();
    m_permeabilityList = CTpilelength::PermeabilityList();
    // A failed grid setup is reported, and the base code-change handling still runs.
    if (!InitSoilGrid())
        PromptMessage("数据表格初始化失败!", MB_OK | MB_ICONERROR);
    CGeneralToolView::OnCodeChanged();
}

// The existing row count is kept, with at least one data row, so a rebuild after a code change
// does not drop layers. Thickness must be a size and γ positive; the other number columns must not
// be negative.
bool CTpilelengthView::InitSoilGrid()
{
    ui::CGridCtrl* grid = GetGrid();
    if (!grid)
        return false;
    grid->SetEditable(true);
    if (grid->GetRowCount() < 2)
        grid->SetRowCount(2);
    // A refused column or fixed count stops the setup, and the caller reports it.
    if (!grid->SetColumnCount(kGridColumns) || !grid->SetFixedRowCount(1) || !grid->SetFixedColumnCount(1))
        return false;
    grid->SetNumberColumns({1, 3, 4, 5, 7, 8, 9, 10, 11});  // all but the kind and the permeability
    grid->SetColumnRange(1, ui::kSize);                      // a layer is thicker than nothing
    for (int c : {3, 4, 7, 8, 9, 10})                        // qk, [fa0], k2, frk, c1, c2
        grid->SetColumnRange(c, ui::kNonNegative);
    grid->SetColumnRange(5, ui::kPositive);                  // the unit weight γ
    for (int c = 0; c < kGridColumns; ++c) {
        grid->SetItemText(0, c, kHeaders[c]);
        grid->SetItemFormat(0, c, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
    }
    for (int r = 1; r < grid->GetRowCount(); ++r) {
        grid->SetItemText(r, 0, FormatC("%d", r));
        for (int c = 1; c < kGridColumns; ++c)
            if (grid->GetItemText(r, c).empty())
                grid->SetItemText(r, c, FormatC("%d", c));
    }
    grid->AutoSizeColumns();
    return true;
}

// On save, an open cell edit is ended and each data row's eleven cells become one layer through
// TakeLayerCells; a grid without data rows leaves the layers as they were. On load, an empty layer
// list leaves the grid alone. Otherwise the grid gets one renumbered row per layer, with plain
// cells so no drop-down stays open.
void CTpilelengthView::ExchangeSoilGrid(bool save)
{
    ui::CGridCtrl* grid = GetGrid();
    if (!grid)
        return;
    std::vector<CSoil>& layers = m_data.m_Layers;
    if (save) {
        grid->EndEditing();
        const int rows = grid->GetRowCount();
        if (rows < 2)
            return;
        // resize drops layers beyond the rows and adds default layers for new rows before their
        // cells are taken.
        layers.resize(static_cast<size_t>(rows - 1));
        for (int r = 1; r < rows; ++r) {
            std::vector<std::string> cells;
            for (int c = 1; c < kGridColumns; ++c)
                cells.push_back(grid->GetItemText(r, c));
            CTpilelength::TakeLayerCells(layers[static_cast<size_t>(r - 1)], cells);
        }
        m_data.m_nLayerCount = static_cast<int32_t>(layers.size());
        return;
    }
    if (layers.empty())
        return;
    grid->SetRowCount(static_cast<int>(layers.size()) + 1);
    for (size_t i = 0; i < layers.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        const std::vector<std::string> cells = CTpilelength::LayerCells(layers[i]);
        grid->SetItemText(r, 0, FormatC("%d", r));
        grid->SetItemFormat(r, 0, CellFormat(0));
        for (int c = 1; c < kGridColumns; ++c) {
            grid->SetCellPlain(r, c);
            grid->SetItemText(r, c, cells[static_cast<size_t>(c - 1)]);
            grid->SetItemFormat(r, c, CellFormat(c));
        }
    }
    grid->AutoSizeColumns();
}

// The layer count edit 1100 is bound as an integer; edits 1101-1111 are bound to d[1] to d[11].
void CTpilelengthView::DoDataExchange(ui::CDataExchange* pDX)
{
    ui::DDX_Text(pDX, 1100, m_ints[kLayerCount]);
    ui::DDX_CBIndex(pDX, 1200, m_ints[kCalcMode]);
    ui::DDX_CBIndex(pDX, 1201, m_ints[kMethod]);
    ui::DDX_CBIndex(pDX, 1202, m_ints[kShape]);
    ui::DDX_Check(pDX, 1300, m_ints[kGroundwaterFlag]);
    for (int k = kNd; k <= kLength; ++k)
        ui::DDX_Text(pDX, 1100 + k, m_doubles[static_cast<size_t>(k)]);
}

bool CTpilelengthView::ExchangeData(bool save)
{
    if (save) {
        EndGridEdits();
        // A visible confirm button means the layer count was typed and not applied. Applying it
        // first makes the grid match the count before the layers are taken.
        if (IsCreated() && IsControlVisible(1500)) {
            OnApplyLayerCount();  // an unconfirmed count is applied before the layers are taken
            if (IsControlVisible(1500))
                return false;  // refused for a cell that holds no number
        }
        // Every control and number cell is checked before any value is taken.
        if (!CGeneralToolView::ExchangeData(true))
            return false;
        const std::vector<double>& d = m_doubles;
        m_data.m_ProjectInfo = GetProjectInfo();
        m_data.SetCalcOptions(m_ints[kCalcMode], m_ints[kMethod], m_ints[kLayerCount]);
        m_data.SetPileParameters(d[kNd], d[kK], m_ints[kShape], d[kD], d[kB], d[kDelta], d[kL0], d[kM0]);
        m_data.m_dPileTop = d[kPileTop];
        m_data.m_dSoilTop = d[kSoilTop];
        m_data.m_dGroundwater = d[kGroundwater];
        m_data.m_nGroundwater = m_ints[kGroundwaterFlag];
        m_data.m_dDesignLength = d[kLength];
        ExchangeSoilGrid(true);
        // The count is set again from the taken layers, so the saved count matches the grid rows
        // whatever SetCalcOptions stored.
        m_data.m_nLayerCount = static_cast<int32_t>(m_data.m_Layers.size());
        return true;
    }
    // m_bLoading keeps OnEditChange from showing the confirm button when the count is written
    // below.
    m_bLoading = true;
    GetProjectInfo() = m_data.m_ProjectInfo;
    // The project info and the lists come first, so the combo indices and the grid rebuild follow
    // the loaded project's code.
    OnCodeChanged();
    ExchangeSoilGrid(false);
    m_data.GetCalcOptions(m_ints[kCalcMode], m_ints[kMethod], m_ints[kLayerCount]);
    std::vector<double>& d = m_doubles;
    m_data.GetPileParameters(d[kNd], d[kK], m_ints[kShape], d[kD], d[kB], d[kDelta], d[kL0], d[kM0]);
    d[kPileTop] = m_data.m_dPileTop;
    d[kSoilTop] = m_data.m_dSoilTop;
    d[kGroundwater] = m_data.m_dGroundwater;
    m_ints[kGroundwaterFlag] = m_data.m_nGroundwater;
    d[kLength] = m_data.m_dDesignLength;
    const bool ok = CGeneralToolView::ExchangeData(false);
    // Controls whose visibility depends on values are refreshed only once they exist. The confirm
    // button is hidden because the count on screen now matches the layers.
    if (IsCreated()) {
        ShowControl(1500, false);
        UpdateGroundwaterControls();
        UpdateCalcModeControls();
        UpdatePileShapeControls();
    }
    m_bLoading = false;
    return ok;
}

void CTpilelengthView::OnFileNew()
{
    CGeneralToolView::OnFileNew();
    // A new project starts with its layers counted as not exported and the view unmodified.
    m_data = MakeNewProject([] { return CTpilelength(); });
    ExchangeData(false);
    m_bBoreholeSaved = false;
    SetModified(false);
}

void CTpilelengthView::OnFileOpen()
{
    // The file is loaded into a local object first, so a failed open leaves the current project
    // untouched; the code lists are reloaded before it is shown.
    CTpilelength data;
    if (!OpenAndLoad([&data](const std::string& path) { return data.LoadFromFile(path); }))
        return;
    ReloadCodeLists();
    m_data = data;
    ExchangeData(false);
    m_bBoreholeSaved = false;
    SetModified(false);
}

void CTpilelengthView::OnFileSave()
{
    // The form is taken into m_data first, and a refusal writes nothing and returns the failure to
    // SaveAndWrite. The file is written from a copy, so m_data stays as it was taken.
    SaveAndWrite([this](const std::string& path) {
        if (!ExchangeData(true))
            return false;  // a value that is no number was shown
        CTpilelength copy(m_data);
        return copy.SaveToFile(path);
    });
}

int CTpilelengthView::OnCalculate(int flag)
{
    // A nonzero result from the base step is returned as it is. 2 means the saved file could not
    // be read back, and 1 that results were written and shown. The calculation uses the file's
    // contents, not the values on screen.
    const int r = CGeneralToolView::OnCalculate(flag);
    if (r != 0)
        return r;
    CTpilelength data;
    if (!data.LoadFromFile(m_strPath))
        return 2;
    data.m_Log.SetMode(0, "");
    data.RunCalculation();
    WriteAndShowResults(&data);
    return 1;
}

void CTpilelengthView::OnPreview()
{
    // Each preview starts with the free-length notice allowed again.
    m_bFreeLengthShown = false;
    CGeneralToolView::OnPreview();
}

void CTpilelengthView::DrawPreview(CPictal* control, int, int)
{
    // Nothing is drawn without the service link or with a value that fails the check. Once a
    // drawing's computed L0 differs from the one entered, later redraws of the same preview draw
    // silently, so the notice appears once per preview.
    if (CheckServiceLink() != 0)
        return;
    if (!ExchangeData(true))
        return;
    CTpilelength copy(m_data);
    copy.m_Log.SetMode(0, "");
    ClearDrawing(control);
    using Notice = CTpilelength::FreeLengthNotice;
    copy.DrawPileSoilColumn(control, m_bFreeLengthShown ? Notice::Silent : Notice::Prompt);
    if (copy.m_dL0 != copy.m_dEnteredL0)
        m_bFreeLengthShown = true;
}

void CTpilelengthView::OnEditChange(int id)
{
    // During a load no change counts as a user edit. Typing in the layer count only shows the
    // confirm button, and the count takes effect on confirm or on save.
    if (m_bLoading)
        return;
    if (id == 1100) {
        ShowControl(1500, true);
        return;
    }
    CGeneralToolView::OnEditChange(id);
}

void CTpilelengthView::OnCheckClicked(int id)
{
    if (id == 1300)
        UpdateGroundwaterControls();
    CGeneralToolView::OnCheckClicked(id);
}

void CTpilelengthView::OnComboSelChange(int id)
{
    if (id == 1200)
        UpdateCalcModeControls();
    else if (id == 1202)
        UpdatePileShapeControls();
    // Any combo change marks the project modified, without calling the base handler.
    SetModified(true);
}

void CTpilelengthView::OnButtonClicked(int id)
{
    switch (id) {
    case 1500:
        // A project without a file is then saved: the Save As dialog, and the chosen file written
        // (or the title stays as it was).
        if (OnApplyLayerCount() && !HasValidPath())
            OnFileSave();
        break;
    case 1501: OnImportBoreholes(); break;
    case 1502: OnExportBoreholes(); break;
    default: CGeneralToolView::OnButtonClicked(id); break;
    }
}

void CTpilelengthView::OnGridNotify(int id, int code, int row, int col, int*)
{
    if (id != kGridId)
        return;
    if (code == ui::CGridCtrl::GVN_SELCHANGING)
        OnGridSelChanging(row, col);
    else if (code == ui::CGridCtrl::GVN_ENDLABELEDIT)
        OnGridEndLabelEdit(row, col);
}

// Every list cell of the kind and permeability columns turns plain on a selection change. Only the
// selected cell of either column becomes a drop-down, so at most one list editor exists.
void CTpilelengthView::OnGridSelChanging(int row, int col)
{
    ui::CGridCtrl* grid = GetGrid();
    if (!grid)
        return;
    grid->SetCellPlain(row, col);
    for (int r = 1; r < grid->GetRowCount(); ++r) {
        grid->SetCellPlain(r, kNatureColumn);
        grid->SetCellPlain(r, kPermeabilityColumn);
    }
    if (row >= 1 && col == kNatureColumn)
        grid->SetCellCombo(row, col, m_natureList, 0);
    else if (row >= 1 && col == kPermeabilityColumn)
        grid->SetCellCombo(row, col, m_permeabilityList, 0);
}

void CTpilelengthView::OnGridEndLabelEdit(int row, int col)
{
    ui::CGridCtrl* grid = GetGrid();
    if (!grid)
        return;
    // Ending any edit marks both the project and the borehole export out of date; a new kind
    // resizes the columns to fit its text.
    grid->SetCellPlain(row, col);
    if (col == kNatureColumn)
        grid->AutoSizeColumns();
    SetModified(true);
    m_bBoreholeSaved = false;
}

bool CTpilelengthView::OnApplyLayerCount()
{
    // The layers are taken and shown again below: a cell that holds no number is told first.
    EndGridEdits();
    // When a cell holds no number, this returns false with the button still visible, and
    // ExchangeData depends on that to refuse a save.
    if (!CheckNumberCells(kGridId))
        return false;
    const int n = StrToInt(GetDlgItemText(1100));
    // Cell edits not yet taken into the layers survive the refill below.
    ExchangeSoilGrid(true);
    m_data.m_nLayerCount = static_cast<int32_t>(m_data.m_Layers.size());
    const auto change = m_data.SetLayerCount(n);
    if (change == CTpilelength::LayerCountChange::TooFew || change == CTpilelength::LayerCountChange::TooMany) {
        PromptMessage(change == CTpilelength::LayerCountChange::TooFew
                          ? std::string("土层数必须为大于0 的整数!")
                          : FormatC("土层数不能大于%d!", CTpilelength::kMaxLayers),
            MB_OK | MB_ICONINFORMATION, "提醒");
        // On a count below one or above kMaxLayers, the edit is reset to the current layer count
        // under m_bLoading, so the reset does not show the button again.
        m_bLoading = true;
        SetDlgItemText(1100, FormatC("%d", m_data.m_nLayerCount));
        m_bLoading = false;
        ShowControl(1500, false);
        return false;
    }
    // An unchanged count leaves the grid and the modified flag alone.
    if (change == CTpilelength::LayerCountChange::Changed) {
        ExchangeSoilGrid(false);
        SetModified(true);
    }
    ShowControl(1500, false);
    return true;
}

void CTpilelengthView::UpdateGroundwaterControls()
{
    // Checked means groundwater is present. The check box relabels itself and shows the level edit
    // with focus, and unchecking hides the edit again.
    if (IsDlgButtonChecked(1300)) {
        SetDlgItemText(1300, "地下水标高");
        ShowControl(1110, true);
        FocusControl(1110);
    } else {
        ShowControl(1110, false);
        SetDlgItemText(1300, "未见地下水");
    }
}

void CTpilelengthView::UpdateCalcModeControls()
{
    const bool show = m_combos[0].GetCurSel() > 2;
    ShowControl(1011, show);
    ShowControl(1111, show);
}

void CTpilelengthView::UpdatePileShapeControls()
{
    // Shape 0 shows one size edit at full width. Shape 1 narrows it and shows the second size with
    // the × between them. Any other shape leaves the layout as it is.
    const int shape = m_combos[2].GetCurSel();
    if (shape == 0) {
        ShowControl(1009, false);
        ShowControl(1109, false);
        SetControlSize(1103, 80, 14);  // 120 x 21 pixels
    } else if (shape == 1) {
        ShowControl(1009, true);
        ShowControl(1109, true);
        SetControlSize(1103, 36, 14);  // 54 x 21 pixels
    }
}

void CTpilelengthView::OnExportBoreholes()
{
    // The file dialog comes before the form is taken, so a cancel changes nothing.
    // m_bBoreholeSaved is set only after the write succeeds, and OnImportBoreholes checks it
    // before going on.
    ui::FileDialogRequest req;
    req.open = false;
    req.defaultExt = "*.txt";
    // Beside the data file, never over it.
    req.initialPath = BoreholeNameFor(m_strPath);
    req.filter = kBoreholeSaveFilter;
    int filter = 1;
    req.chosenFilter = &filter;
    std::string path;
    if (!ui::RunFileDialog(req, path))
        return;
    if (!ExchangeData(true))
        return;
    const CTpilelength copy(m_data);
    std::ostringstream text;
    std::string why;
    if (!copy.ExportBoreholes(text, filter, &why)) {
        PromptMessage(why, MB_OK | MB_ICONWARNING, "提醒");
        return;
    }
    // Written beside the target and renamed over it.
    try {
        const std::string bytes = text.str();
        WriteFileReplacing(path, [&bytes](CFile& file) { file.Write(bytes.data(), bytes.size()); });
    } catch (const CFileException& e) {
        TellWriteFailure(e, e.GetErrorMessage(), MB_OK | MB_ICONERROR);
        return;
    }
    m_bBoreholeSaved = true;
}

bool CTpilelengthView::ReadImportFile(const std::string& path, int filter, CTpilelength& received)
{
    // The file is read by what it is, whatever filter the dialog showed: a data file of the program
    // gives its layers, any other file is read as a borehole list.
    if (OpensLikeDataFile(path)) {
        // The data file of another structure holds no layers: named as such, known by its content
        // whatever its name (a whole file of that type and no pile length's), else by its extension.
        if (!FileLoadsWholeAs<CTpilelength>(path)) {
            const std::string byContent = ExtensionByContent(path, OwnExtension().substr(1));
            const std::string byName = QFileInfo(QString::fromStdString(path)).suffix().toLower().toStdString();
            // A file is refused when its content matches another structure's type, or when its
            // name carries an extension that is not this program's and that another structure
            // owns.
            if (!byContent.empty() || (!HasOwnExtension(path) && NodeForExtension(byName) != 0)) {
                PromptMessage(WhyNotOpened(path, byContent), MB_OK | MB_ICONERROR);
                return false;
            }
        }
        if (!received.LoadFromFile(path))
            return false;  // the file's message was shown
        if (!received.LoadComplete()) {
            PromptMessage("数据文件" + path + "未能完整读取，当前土层信息未改变！", MB_OK | MB_ICONWARNING, "提醒");
            return false;
        }
        return true;
    }
    // A text file is read whole first, so a read error is shown without touching received.
    std::istringstream in;
    try {
        in.str(ReadWholeFile(path));
    } catch (const CFileException& e) {
        PromptMessage(e.GetErrorMessage(), MB_OK | MB_ICONERROR);
        return false;
    }
    std::vector<std::string> problems;
    if (!received.ImportBoreholes(in, std::max(filter, 2), &problems))  // the text filters (2, 3) read alike
        return false;
    if (!problems.empty())
        PromptMessage(SkippedLinesText(path, problems), MB_OK | MB_ICONWARNING, "提醒");
    return true;
}

std::string CTpilelengthView::SkippedLinesText(const std::string& path, const std::vector<std::string>& problems)
{
    std::string text = "钻孔文件" + path + "中以下数据行格式不正确，已跳过：\r\n";
    // At most kListedSkippedLines problems are listed. If that limit were 10, thirteen problems
    // would list ten lines and then a note of 3 more.
    const size_t listed = std::min(problems.size(), kListedSkippedLines);
    for (size_t i = 0; i < listed; ++i)
        text += problems[i] + "\r\n";
    if (problems.size() > listed)
        text += FormatC("……另有%zu行格式不正确，也已跳过。\r\n", problems.size() - listed);
    return text;
}

bool CTpilelengthView::TakeImportedLayers(const CTpilelength& received)
{
    // Only the layers are taken from the file. An empty list keeps the current layers and says so.
    if (received.m_Layers.empty()) {
        PromptMessage("所选文件中没有可读取的土层信息，当前土层信息未改变！", MB_OK | MB_ICONWARNING, "提醒");
        return false;
    }
    m_data.m_Layers = received.m_Layers;
    m_data.m_nLayerCount = static_cast<int32_t>(m_data.m_Layers.size());
    return true;
}

void CTpilelengthView::OnImportBoreholes()
{
    // When the layers changed since the last export or import, the user may export first; a
    // cancelled or failed export stops the import. The form is taken before reading, so the refill
    // at the end keeps typed values. After a successful import the layers count as saved, since
    // they match a file.
    if (!m_bBoreholeSaved &&
        PromptMessage("导入钻孔信息前，是否导出当前钻孔信息？", MB_YESNO | MB_ICONQUESTION, "询问") == IDYES) {
        OnExportBoreholes();
        if (!m_bBoreholeSaved)
            return;
    }
    ui::FileDialogRequest req;
    req.open = true;
    req.defaultExt = "*.txt";
    req.filter = kBoreholeOpenFilter;
    int filter = 1;
    req.chosenFilter = &filter;
    std::string path;
    if (!ui::RunFileDialog(req, path))
        return;
    // Values on screen that the import does not replace are kept as typed.
    if (!ExchangeData(true))
        return;
    CTpilelength received;
    if (!ReadImportFile(path, filter, received) || !TakeImportedLayers(received))
        return;
    ExchangeData(false);
    SetModified(true);
    m_bBoreholeSaved = true;
}
