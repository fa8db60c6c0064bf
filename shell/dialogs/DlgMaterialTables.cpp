/*
 * Builds two modal grid dialogs over the design-code objects. The concrete dialog shows every
 * concrete grade of the chosen code, with values computed by that code's rules, and lets the user
 * edit the grade list. The steel dialog only shows steel grades. In both, FillGrid sizes the table
 * from the code's option list and FillGradeRow writes one row, so any change to the list is
 * followed by refilling the rows it shifts. The concrete dialog keeps the code index, the strength
 * bounds and a changed flag; the flag decides whether switching code or cancelling asks to save,
 * OK saves the grade file and Cancel reloads it.
 */
#include "shell/dialogs/DlgMaterialTables.h"

#include <cmath>
#include <new>

#include "model/codes/CodeContent.h"
#include "platform/Archive.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "platform/ui/GridCtrl.h"
#include "shell/MainFrame.h"

namespace {

// The ids here are the ones the code looks up: 1200 is the code list, 800 the table, 1100 the
// strength edit, and 1500 and 1501 the add and delete buttons.
const ui::FormDef kConcreteForm = {"混凝土材料管理", 0, 0, {
    {1600, ui::Label, "规    范"}, {1200, ui::Combo},
    {800, ui::Grid, "", 0, 0, 300, 170},
    {1000, ui::Label, "混凝土强度(MPa)"}, {1100, ui::Edit},
    {1500, ui::Button, "增加"},
    {1501, ui::Button, "删除", 0, 0, 0, 0, ui::SameRow},
    {1, ui::Button, "确定", 0, 0, 0, 0, ui::DefaultButton},
    {2, ui::Button, "取消", 0, 0, 0, 0, ui::SameRow},
}};
// Same ids as the concrete form for the code list and the table, but without the strength edit and
// the add and delete buttons.
const ui::FormDef kSteelForm = {"钢筋材料管理", 0, 0, {
    {1600, ui::Label, "规    范"}, {1200, ui::Combo},
    {800, ui::Grid, "", 0, 0, 300, 170},
    {1, ui::Button, "确定", 0, 0, 0, 0, ui::DefaultButton},
    {2, ui::Button, "取消", 0, 0, 0, 0, ui::SameRow},
}};
// Ties each dialog's IDD to the form built for it.
const ui::FormRegistration kConcreteRegistration(CDlgConcrete::IDD, kConcreteForm);
const ui::FormRegistration kSteelRegistration(CDlgSteelbar::IDD, kSteelForm);

// Tolerance for matching a strength in MPa against a stored value times 0.1; it is far below the
// 0.1 MPa step, so only equal grades match.
const double kZero = 1.0 / 4294967296.0;  // 2^-32

// A row holds as many computed cells as its family has headers after the ordinal and name columns,
// e.g. eight of the ten for the 2004 concrete table.
const std::vector<std::string> kConcreteHeaders2004 = {"序号", "名称", "R ", "f ck(MPa)", "f tk(MPa)",
                                                       "f cd(MPa)", "f td(MPa)", "E c(GPa)", "G c(GPa)", "v c(MPa)"};
const std::vector<std::string> kConcreteHeadersAlgeria = {"序号", "名称", "f c28(MPa)", "f bu (MPa)", "f t28(MPa)",
                                                          "σ bc(MPa)"};
const std::vector<std::string> kSteelHeaders2004 = {"序号", "名称", "f sk(MPa)", "f sd(MPa)", "f sd'(MPa)",
                                                    "E c(GPa)"};
const std::vector<std::string> kSteelHeadersAlgeria = {"序号", "名称", "f e(MPa)", "f u (MPa)", "σ s(MPa)"};

// Every cell of the tables: heavy Arial, centred on one line.
void StyleCell(ui::CGridCtrl* grid, int row, int col)
{
    ui::LogFont font;
    font.height = 11;
    font.weight = 900;
    font.faceName = "Arial";
    grid->SetItemFont(row, col, font);
    grid->SetItemFormat(row, col, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE | ui::DT_NOPREFIX | ui::DT_END_ELLIPSIS);
    // Resetting the background means a row refilled after a deletion loses the user-grade colour
    // until FillGradeRow sets it again.
    grid->SetItemBkColour(row, col, ui::CLR_DEFAULT);
}

// Sets up an empty read-only table of rows x headers; false (after the report) when memory runs out.
bool PrepareGrid(ui::CGridCtrl* grid, int rows, const std::vector<std::string>& headers)
{
    grid->SetColumnCount(1);
    grid->SetEditable(false);
    grid->SetRowResize(false);
    grid->SetColumnResize(false);
    grid->EnableDragAndDrop(false);
    grid->EnableSelection(false);
    try {
        // Row and column counts are set before the fixed counts; the one fixed row holds the
        // headers and the one fixed column the ordinal.
        grid->SetRowCount(rows);
        grid->SetColumnCount(static_cast<int>(headers.size()));
        grid->SetFixedRowCount(1);
        grid->SetFixedColumnCount(1);
    } catch (const std::bad_alloc&) {
        PromptMessage("内存不足。", MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void FillHeaderRow(ui::CGridCtrl* grid, const std::vector<std::string>& headers)
{
    // Walks the grid's column count, not the header count, so any surplus columns get empty text.
    for (int c = 0; c < grid->GetColumnCount(); ++c) {
        StyleCell(grid, 0, c);
        grid->SetItemText(0, c, c < static_cast<int>(headers.size()) ? headers[size_t(c)] : std::string());
    }
}

}  // namespace

// ---- concrete ----

CDlgConcrete::CDlgConcrete(QWidget* parent) : CGeneralDialog(IDD, parent)
{
    // 28.0 MPa is the strength the edit shows first, exchanged through DoDataExchange.
    m_doubles.assign(1, 28.0);
    m_combos.resize(1);
}

CGeneralCodeContent* CDlgConcrete::Code() const { return GetCodeContent(m_nCode); }

ui::CGridCtrl* CDlgConcrete::Grid() const { return Item<ui::CGridCtrl>(800); }

void CDlgConcrete::DoDataExchange(ui::CDataExchange* pDX) { ui::DDX_Text(pDX, 1100, m_doubles[0]); }

void CDlgConcrete::OnInitDialog()
{
    CGeneralDialog::OnInitDialog();
    // Opens on the code currently in use, and the combo selection follows it.
    m_nCode = g_nCurrentCode;
    if (!FillGrid())
        PromptMessage("数据表格初始化失败!", MB_OK | MB_ICONERROR);
    m_combos[0].SetList(0);
    m_combos[0].SetCurSel(m_nCode);
    // The delete button stays enabled or disabled for the whole session, as the caller set
    // m_bDeleteAllowed.
    EnableControl(1501, m_bDeleteAllowed);
}

bool CDlgConcrete::FillGrid()
{
    ui::CGridCtrl* grid = Grid();
    CGeneralCodeContent* code = Code();
    if (!grid || !code)
        return false;
    // The design code 2 follows the tables of the 2004 series.
    const int rules = GetRuleCodeIndex(m_nCode);
    // Other rule families leave the headers and bounds as the previously shown code left them.
    if (rules == 0 || rules == 1) {
        m_headers = rules == 0 ? kConcreteHeaders2004 : kConcreteHeadersAlgeria;
        const std::vector<int>& values = code->GetValueList(CODE_LIST_CONCRETE);
        m_nFixedCount = code->GetFixedGradeCount();
        // Stored values are tenths of MPa and integer division drops the fraction, e.g. a first
        // value of 155 gives a lower bound of 15; the upper bound is the last fixed grade.
        m_nLowerBound = values.empty() ? 0 : values.front() / 10;
        m_nUpperBound = m_nFixedCount > 0 && size_t(m_nFixedCount) <= values.size()
                            ? values[size_t(m_nFixedCount) - 1] / 10
                            : m_nLowerBound;
    }
    // One row per grade, plus the header row.
    const int rows = static_cast<int>(code->GetOptionList(CODE_LIST_CONCRETE).size()) + 1;
    if (!PrepareGrid(grid, rows, m_headers))
        return false;
    for (int r = 0; r < rows; ++r)
        FillGradeRow(r);
    grid->AutoSize();
    return true;
}

void CDlgConcrete::FillGradeRow(int row)
{
    ui::CGridCtrl* grid = Grid();
    CGeneralCodeContent* code = Code();
    if (!grid || !code || row < 0 || row >= grid->GetRowCount())
        return;
    if (row == 0) {
        FillHeaderRow(grid, m_headers);
        return;
    }
    // Row r shows grade r-1, and column 0 prints r itself.
    const int g = row - 1;
    std::vector<std::string> cells = {FormatC("%d", row), code->GetOptionText(CODE_LIST_CONCRETE, g)};
    const int rules = GetRuleCodeIndex(m_nCode);
    if (rules == 0) {
        if (auto* jtg = dynamic_cast<JTG2004::CCodeContentInJTG2004*>(code)) {
            // Option values are scaled by 100 for GetGradeStrengthR; results are divided by 1000
            // for the MPa columns and multiplied by 1e-6 for the GPa moduli.
            const double fcu = code->GetOptionValue(CODE_LIST_CONCRETE, g) * 100.0;
            cells.push_back(FormatC("%.1f", jtg->GetGradeStrengthR(fcu) / 1000));
            cells.push_back(FormatC("%.1f", jtg->GetConcreteCharacteristicStrength(g, false) / 1000));
            cells.push_back(FormatC("%.2f", jtg->GetConcreteCharacteristicStrength(g, true) / 1000));
            cells.push_back(FormatC("%.1f", jtg->GetConcreteDesignStrength(g, false) / 1000));
            cells.push_back(FormatC("%.2f", jtg->GetConcreteDesignStrength(g, true) / 1000));
            cells.push_back(FormatC("%.1f", jtg->GetConcreteModulus(g) * 1e-6));
            cells.push_back(FormatC("%.1f", jtg->GetConcreteShearModulus(g) * 1e-6));
            cells.push_back(FormatC("%.1f", jtg->GetConcretePoissonRatio()));
        }
    } else if (rules == 1) {
        if (auto* alg = dynamic_cast<ALGERIA::CCodeContentInALGERIA*>(code)) {
            // Values at 28 days; the design strength uses the same safety factor for every grade.
            const double fcj = alg->GetFcj(g, 28);
            const double gamma = alg->GetPartialSafetyFactor(3, 0);  // concrete, durable situation
            cells.push_back(FormatC("%.1f", fcj / 1000));
            cells.push_back(FormatC("%.2f", alg->GetDesignStrength(3, fcj, 0, gamma, 1.0) / 1000));
            cells.push_back(FormatC("%.2f", alg->GetFtj(fcj) / 1000));
            cells.push_back(FormatC("%.1f", alg->GetConcreteStressLimit(fcj) / 1000));
        }
    }
    // When the cast fails only the ordinal and name exist, and the remaining columns get empty
    // text.
    for (int c = 0; c < grid->GetColumnCount(); ++c) {
        StyleCell(grid, row, c);
        grid->SetItemText(row, c, c < static_cast<int>(cells.size()) ? cells[size_t(c)] : std::string());
    }
    // Rows 1 to m_nFixedCount are fixed grades; e.g. with 12 fixed grades, row 13 onward is
    // marked.
    if (row > m_nFixedCount)
        grid->SetItemBkColour(row, 0, ui::RGB(0, 255, 255));  // a user grade
}

bool CDlgConcrete::ReadStrength(double& v)
{
    double s = 0;
    // Unparsable text is taken as 0 and checked like any other value.
    if (!ui::ParseDouble(GetDlgItemText(1100), s))
        s = 0;
    // Rounded to 0.1 MPa in floating point; only a strength inside the bounds becomes an integer code.
    v = std::trunc(s * 10 + 0.5) * 0.1;
    // Example: input 27.44 gives trunc(274.9) = 274, so v is about 27.4; with bounds 15 and 50 it
    // passes, while exactly 50 is refused because the interval is open.
    if (!(v > m_nLowerBound && v < m_nUpperBound)) {
        PromptMessage(FormatC("您填写混凝土强度应在%dMPa～%dMPa之间！", m_nLowerBound, m_nUpperBound), MB_OK);
        return false;
    }
    return true;
}

void CDlgConcrete::OnAddGrade()
{
    CGeneralCodeContent* code = Code();
    ui::CGridCtrl* grid = Grid();
    if (!code || !grid)
        return;
    double v;
    if (!ReadStrength(v))
        return;
    // A grade already in the list, fixed or added, is refused before anything changes.
    for (int value : code->GetValueList(CODE_LIST_CONCRETE)) {
        if (std::fabs(value * 0.1 - v) < kZero) {
            PromptMessage(FormatC("您填写混凝土强度%.1fMPa已经在列表中！", v), MB_OK);
            return;
        }
    }
    // Stored back in tenths of MPa with rounding, e.g. 27.4 becomes 274.
    code->AddConcreteGrade(static_cast<int>(v * 10 + 0.5));
    // The grid grows by one row and only that row is filled, from the grade at that row's position
    // in the option list.
    grid->SetRowCount(grid->GetRowCount() + 1);
    FillGradeRow(grid->GetRowCount() - 1);
    grid->AutoSize();
    // Marks the list as unsaved, so that switching code or cancelling offers to save.
    m_bGradesChanged = true;
}

void CDlgConcrete::OnDeleteGrade()
{
    CGeneralCodeContent* code = Code();
    ui::CGridCtrl* grid = Grid();
    if (!code || !grid)
        return;
    double v;
    if (!ReadStrength(v))
        return;
    const std::vector<int> values = code->GetValueList(CODE_LIST_CONCRETE);
    int i = static_cast<int>(values.size());
    // Finds the first stored value equal to the typed strength; i stays at the list size when none
    // matches.
    for (size_t k = 0; k < values.size(); ++k) {
        if (std::fabs(values[k] * 0.1 - v) < kZero) {
            i = static_cast<int>(k);
            break;
        }
    }
    if (i < static_cast<int>(values.size())) {
        // Indices below m_nFixedCount are the fixed grades.
        if (i < m_nFixedCount) {
            PromptMessage("您不能删除列表中的固定序列！", MB_OK);
            return;
        }
        if (PromptMessage(FormatC("您确定删除列表中强度为%.1fMPa的混凝土材料吗?", v), MB_ICONINFORMATION | MB_YESNO) !=
            IDYES)
            return;
    }
    code->RemoveConcreteGrade(i);
    // Grid row i+1 shows grade i; the rows after it move up and are refilled, so their ordinals
    // and user-grade colours follow the new positions.
    if (i + 1 < grid->GetRowCount())
        grid->DeleteRow(i + 1);
    for (int r = i + 1; r < grid->GetRowCount(); ++r)
        FillGradeRow(r);
    grid->AutoSize();
    m_bGradesChanged = true;
}

void CDlgConcrete::SaveGrades()
{
    CGeneralCodeContent* code = Code();
    if (!code)
        return;
    try {
        code->SaveConcreteGrades();
        // Cleared only after the write succeeds, so a failed save keeps the prompts on code change
        // and on Cancel.
        m_bGradesChanged = false;
    } catch (const CFileException& e) {
        // The grades stay in memory; the user learns that the file was not written.
        TellWriteFailure(e, e.GetErrorMessage(), MB_OK | MB_ICONERROR);
    }
}

void CDlgConcrete::OnComboSelChange(int id)
{
    if (id != 1200)
        return;
    // The question concerns the code being left, so it is asked before m_nCode changes.
    if (m_bGradesChanged) {
        const std::string name = GetCodeName(m_nCode);
        if (PromptMessage(FormatC("%s的混凝土材料序列有改动，是否保存这些修改？", name.c_str()),
                          MB_ICONQUESTION | MB_YESNO) == IDYES)
            SaveGrades();
    }
    const int sel = m_combos[0].GetCurSel();
    // A negative selection, or a code without content, keeps the current table.
    if (sel < 0 || !GetCodeContent(sel))
        return;
    m_nCode = sel;
    FillGrid();
}

void CDlgConcrete::OnButtonClicked(int id)
{
    if (id == 1500)
        OnAddGrade();
    else if (id == 1501)
        OnDeleteGrade();
}

void CDlgConcrete::OnOK()
{
    // OK writes the grade file even when nothing changed.
    SaveGrades();
    EndDialog(IDCANCEL);
}

void CDlgConcrete::OnCancel()
{
    // Reloading after the optional save drops any change the user declined, so the list in memory
    // matches the file either way.
    if (m_bGradesChanged &&
        PromptMessage("当前材料库被修改，要保存这些修改请点击“是”，放弃这些修改请点击“否”。",
                      MB_ICONQUESTION | MB_YESNO) == IDYES)
        SaveGrades();
    if (CGeneralCodeContent* code = Code())
        code->LoadConcreteGrades();  // the list is again what the file holds
    EndDialog(IDCANCEL);
}

// ---- steel ----

CDlgSteelbar::CDlgSteelbar(QWidget* parent) : CGeneralDialog(IDD, parent) { m_combos.resize(1); }

ui::CGridCtrl* CDlgSteelbar::Grid() const { return Item<ui::CGridCtrl>(800); }

void CDlgSteelbar::DoDataExchange(ui::CDataExchange*) {}

void CDlgSteelbar::OnInitDialog()
{
    CGeneralDialog::OnInitDialog();
    m_nCode = g_nCurrentCode;
    if (!FillGrid())
        PromptMessage("数据表格初始化失败!", MB_OK | MB_ICONERROR);
    m_combos[0].SetList(0);
    m_combos[0].SetCurSel(m_nCode);
}

bool CDlgSteelbar::FillGrid()
{
    ui::CGridCtrl* grid = Grid();
    // Unlike the concrete dialog, no bounds are kept; only the headers depend on the rule family.
    CGeneralCodeContent* code = GetCodeContent(m_nCode);
    if (!grid || !code)
        return false;
    const int rules = GetRuleCodeIndex(m_nCode);
    if (rules == 0)
        m_headers = kSteelHeaders2004;
    else if (rules == 1)
        m_headers = kSteelHeadersAlgeria;
    const int rows = static_cast<int>(code->GetOptionList(CODE_LIST_STEEL).size()) + 1;
    if (!PrepareGrid(grid, rows, m_headers))
        return false;
    for (int r = 0; r < rows; ++r)
        FillGradeRow(r);
    grid->AutoSize();
    return true;
}

void CDlgSteelbar::FillGradeRow(int row)
{
    ui::CGridCtrl* grid = Grid();
    CGeneralCodeContent* code = GetCodeContent(m_nCode);
    if (!grid || !code || row < 0 || row >= grid->GetRowCount())
        return;
    if (row == 0) {
        FillHeaderRow(grid, m_headers);
        return;
    }
    const int g = row - 1;
    // Row r shows steel grade r-1.
    std::vector<std::string> cells = {FormatC("%d", row), code->GetOptionText(CODE_LIST_STEEL, g)};
    const int rules = GetRuleCodeIndex(m_nCode);
    if (rules == 0) {
        if (auto* jtg = dynamic_cast<JTG2004::CCodeContentInJTG2004*>(code)) {
            cells.push_back(FormatC("%.1f", jtg->GetSteelCharacteristicStrength(g) / 1000));
            cells.push_back(FormatC("%.1f", jtg->GetSteelDesignStrength(g) / 1000));
            cells.push_back(FormatC("%.1f", jtg->GetSteelDesignStrength(g) / 1000));
            cells.push_back(FormatC("%.1f", jtg->GetSteelModulus(g) * 1e-6));
        }
    } else if (rules == 1) {
        if (auto* alg = dynamic_cast<ALGERIA::CCodeContentInALGERIA*>(code)) {
            // The option value scaled by 1000 feeds both the f e column and the stress limit.
            const double fe = code->GetOptionValue(CODE_LIST_STEEL, g) * 1000.0;
            // The tensile strength of grade RN27 (entry 3 of the concrete list), the same for every row.
            const double ftj = alg->GetFtj(code->GetOptionValue(CODE_LIST_CONCRETE, 3) * 100.0);
            cells.push_back(FormatC("%.1f", fe / 1000));
            cells.push_back(FormatC("%.1f", alg->GetFe(g) / 1000));
            cells.push_back(FormatC("%.1f", alg->GetSteelStressLimit(fe, ftj, 1, 1) / 1000));
        }
    }
    for (int c = 0; c < grid->GetColumnCount(); ++c) {
        StyleCell(grid, row, c);
        grid->SetItemText(row, c, c < static_cast<int>(cells.size()) ? cells[size_t(c)] : std::string());
    }
}

void CDlgSteelbar::OnComboSelChange(int id)
{
    if (id != 1200)
        return;
    const int sel = m_combos[0].GetCurSel();
    // A negative selection, or a code without content, keeps the current table.
    if (sel < 0 || !GetCodeContent(sel))
        return;
    m_nCode = sel;
    FillGrid();
}

// Nothing is edited here, so both buttons just close.
void CDlgSteelbar::OnOK() { EndDialog(IDCANCEL); }
void CDlgSteelbar::OnCancel() { EndDialog(IDCANCEL); }

void InstallMaterialDialogs()
{
    // Each command builds a fresh modal dialog on the stack. The concrete command's flag reaches
    // m_bDeleteAllowed before DoModal, so OnInitDialog can apply it to the delete button.
    CMainFrame::SetMaterialDialogs(
        [](bool deleteAllowed) {
            CDlgConcrete dlg(GetMainFrame());
            dlg.m_bDeleteAllowed = deleteAllowed;
            dlg.DoModal(GetMainFrame());
        },
        [] {
            CDlgSteelbar dlg(GetMainFrame());
            dlg.DoModal(GetMainFrame());
        });
}
