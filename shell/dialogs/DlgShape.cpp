/*
 * Edits a section given as levels of y, full width and hollow width, with a live drawing and files
 * of levels. m_lines holds the levels, and m_nCurrent is the one shown in the combo and the three
 * edits. ExchangeData copies between that level and the edits. Every change of level goes through
 * SelectLine, which stores the edits into the old level before loading the new one, and most
 * buttons end with DrawShape. m_bFilling marks combo changes made by code so that OnComboSelChange
 * ignores them. OK and the export refuse levels that LevelsRefusal names.
 */
#include "shell/dialogs/DlgShape.h"

#include <QComboBox>

#include "model/sections/LinesFile.h"
#include "model/util/Numeric.h"
#include "platform/Archive.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "platform/ui/FileDialog.h"

namespace {

const char* const kLinesPattern = "*.lines";
const char* const kOutlineCannotComeBack = "节线构成的截面轮廓保存后不能还原（空心部分无法区分）!请修改节线数据!";

const ui::FormDef kShapeForm = {"不规则截面输入", 0, 0, {
    {998, ui::Custom, "Pictal", 0, 0, 300, 220},
    {1700, ui::Group, "节线信息(单位：m)", 0, 0, 0, 0, ui::NewColumn},
    {1600, ui::Label, "编号"}, {1200, ui::Combo},
    {1000, ui::Label, "位置"}, {1100, ui::Edit},
    {1001, ui::Label, "宽度"}, {1101, ui::Edit},
    {1002, ui::Label, "空心"}, {1102, ui::Edit},
    {1500, ui::Button, "<"},
    {1501, ui::Button, ">", 0, 0, 0, 0, ui::SameRow},
    {1502, ui::Button, "+", 0, 0, 0, 0, ui::SameRow},
    {1503, ui::Button, "-", 0, 0, 0, 0, ui::SameRow},
    {1507, ui::Button, "○", 0, 0, 0, 0, ui::SameRow},
    {0, ui::EndGroup},
    {1504, ui::Button, "导入"},
    {1505, ui::Button, "导出", 0, 0, 0, 0, ui::SameRow},
    {1506, ui::Button, "清空", 0, 0, 0, 0, ui::SameRow},
    {1, ui::Button, "确定", 0, 0, 0, 0, ui::DefaultButton},
    {2, ui::Button, "取消", 0, 0, 0, 0, ui::SameRow},
}};
const ui::FormRegistration kShapeFormReg(CDlgShape::IDD, kShapeForm);

// Two solid levels 6 wide at y 0 and y 4, used for a caller's list of fewer than two and by Clear.
std::vector<TLine> DefaultLines() { return {TLine(0, 6, 0), TLine(4, 6, 0)}; }

std::string Number(int n) { return std::to_string(n); }

// Why OK and the export refuse the levels, or empty: a hollow wider than its level, or an outline
// that would not read back.
std::string LevelsRefusal(const std::vector<TLine>& levels)
{
    // A negative index means no level has a wider hollow; level 1 of width 6 with hollow 7 gives a
    // message naming 1#, 7 and 6.
    if (const int i = FirstLevelWithWiderHollow(levels); i >= 0) {
        const TLine& level = levels[size_t(i)];
        return FormatC("%d#节线的空心%g大于其宽度%g，截面轮廓自相交叉!请修改节线数据!", i, level.inner, level.outer);
    }
    return LinesComeBack(levels) ? std::string() : kOutlineCannotComeBack;
}

}  // namespace

CDlgShape::CDlgShape(QWidget* parent) : CGeneralDialog(IDD, parent)
{
    m_doubles.assign(3, 0.0);
    m_ints.assign(1, 0);
}

void CDlgShape::DoDataExchange(ui::CDataExchange* pDX) { CGeneralDialog::DoDataExchange(pDX); }

QWidget* CDlgShape::CreateControl(const ui::CtlDef& def, QWidget* parent)
{
    // The control's window dies with the dialog's controls; a dialog opened again gets a new one.
    if (def.id == 998) ReleaseDeadControl(m_pictal);
    return CGeneralDialog::CreateControl(def, parent);
}

void CDlgShape::OnInitDialog()
{
    CGeneralDialog::OnInitDialog();
    m_pictal.SetAutoCenter(true);
    m_pictal.SetAutoFit(true);
    // Delete, import and clear all keep two or more levels, so the list stays at least two from
    // here on.
    if (m_lines.size() < 2) m_lines = DefaultLines();
    RefillLineList();
}

bool CDlgShape::ExchangeData(bool save)
{
    // With m_nCurrent outside the levels, neither direction touches a level.
    const bool inRange = m_nCurrent >= 0 && m_nCurrent < int(m_lines.size());
    if (save) {
        // A field that does not parse fails the base exchange, and the level keeps its old values.
        if (!CGeneralDialog::ExchangeData(true)) return false;
        if (inRange) m_lines[size_t(m_nCurrent)].Set(m_doubles[0], m_doubles[1], m_doubles[2]);
        return true;
    }
    if (inRange) m_lines[size_t(m_nCurrent)].Get(m_doubles[0], m_doubles[1], m_doubles[2]);
    m_ints[0] = m_nCurrent;
    // The selection set by the exchange would otherwise reach OnComboSelChange and start a second
    // SelectLine.
    m_bFilling = true;
    const bool ok = CGeneralDialog::ExchangeData(false);
    m_bFilling = false;
    return ok;
}

void CDlgShape::SelectInCombo(int index)
{
    if (auto* combo = Item<QComboBox>(1200)) {
        m_bFilling = true;
        combo->setCurrentIndex(index);
        m_bFilling = false;
    }
}

void CDlgShape::SelectLine(int current, int wanted)
{
    // A current of -1, as after a delete, skips storing: the edits belong to the removed level,
    // not the one that took its place.
    if (current >= 0 && current < int(m_lines.size())) {
        m_nCurrent = current;
        ExchangeData(true);
    }
    const int n = int(m_lines.size());
    // Clamping stops the arrows at the ends. With five levels, '>' on level 4 asks for 5 and gets
    // 4; '<' on level 0 asks for -1 and gets 0.
    if (wanted > n - 1) wanted = n - 1;
    if (wanted < 0) wanted = 0;
    m_nCurrent = wanted;
    SelectInCombo(wanted);
    ExchangeData(false);
}

void CDlgShape::RefillLineList()
{
    if (auto* combo = Item<QComboBox>(1200)) {
        m_bFilling = true;
        combo->clear();
        for (size_t i = 0; i < m_lines.size(); ++i) combo->addItem(QString::fromStdString(Number(int(i))));
        m_bFilling = false;
    }
    m_nCurrent = 0;
    SelectInCombo(0);
    ExchangeData(false);
    DrawShape();
}

void CDlgShape::DrawShape()
{
    if (m_lines.size() < 2) return;
    CSectionLinesShape section;
    section.SetLines(m_lines, 0.0, 0);
    section.DrawView(&m_pictal, 2, true, 0.0, 0.0, 0.0, 100.0, 0, 90.0, 0.0);
}

void CDlgShape::OnButtonClicked(int id)
{
    auto* combo = Item<QComboBox>(1200);
    const int sel = combo ? combo->currentIndex() : m_nCurrent;
    switch (id) {
    case 1500: SelectLine(sel, sel - 1); break;
    case 1501: SelectLine(sel, sel + 1); break;
    case 1502: AddLine(); break;
    case 1503: DeleteLine(); break;
    case 1504: ImportLines(); break;
    case 1505: ExportLines(); return;
    case 1506: ClearLines(); break;
    // The ○ button only stores the edits; the redraw after the switch shows them.
    case 1507: ExchangeData(true); break;
    default: return;
    }
    DrawShape();
}

void CDlgShape::OnComboSelChange(int id)
{
    // Changes made by code carry m_bFilling. For the user's pick the combo already shows the new
    // level, so m_nCurrent is still the old one and gets the edits.
    if (id != 1200 || m_bFilling) return;
    auto* combo = Item<QComboBox>(1200);
    if (!combo) return;
    SelectLine(m_nCurrent, combo->currentIndex());
}

void CDlgShape::AddLine()
{
    if (m_lines.empty()) return;
    auto* combo = Item<QComboBox>(1200);
    const int sel = combo ? combo->currentIndex() : m_nCurrent;
    // The new level copies the last level, whichever one is selected.
    m_lines.push_back(m_lines.back());
    const int n = int(m_lines.size()) - 1;
    if (combo) {
        m_bFilling = true;
        combo->addItem(QString::fromStdString(Number(n)));
        m_bFilling = false;
    }
    SelectLine(sel, n);
}

void CDlgShape::DeleteLine()
{
    if (m_lines.size() <= 2) {
        PromptMessage("图形至少需要2条节线!", MB_OK);
        return;
    }
    auto* combo = Item<QComboBox>(1200);
    const int sel = combo ? combo->currentIndex() : m_nCurrent;
    char question[64];
    std::snprintf(question, sizeof question, "确定删除%d#节线?", sel);
    // The confirmation comes before the level-0 check, so level 0 is refused only after a yes.
    if (PromptMessage(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    if (sel == 0) {
        PromptMessage("0#节线不能删除!", MB_OK);
        return;
    }
    if (sel < 0 || sel >= int(m_lines.size())) return;
    if (combo) {
        m_bFilling = true;
        // Labels are the indices 0 to n-1, so dropping the last label renumbers the list: deleting
        // level 3 of 5 leaves labels 0 to 3, with the former level 4 now at 3.
        combo->removeItem(combo->count() - 1);
        m_bFilling = false;
    }
    m_lines.erase(m_lines.begin() + sel);
    // sel is clamped, so deleting the last level selects the new last one.
    SelectLine(-1, sel);
}

void CDlgShape::ClearLines()
{
    if (PromptMessage("确定删除所有节线?", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    m_lines = DefaultLines();
    RefillLineList();
}

void CDlgShape::ImportLines()
{
    ui::FileDialogRequest request;
    request.open = true;
    request.defaultExt = kLinesPattern;
    request.filter = std::string("节线数据文件(") + kLinesPattern + ")|" + kLinesPattern + "|";
    std::string path;
    if (!ui::RunFileDialog(request, path) || path.empty()) return;
    std::vector<TLine> levels;
    try {
        // Read into a local vector so a failed or short file leaves m_lines as it was.
        ReadLinesFile(path, levels);
    } catch (const CArchiveException& e) {
        PromptMessage(e.GetErrorMessage(), MB_OK | MB_ICONERROR);
        return;
    } catch (const CFileException& e) {
        PromptMessage(e.GetErrorMessage(), MB_OK | MB_ICONERROR);
        return;
    }
    // A section of fewer than two levels is no outline: the editor keeps what it has.
    if (levels.size() < 2) {
        PromptMessage("导入的截面节线少于2条，无法使用!", MB_OK | MB_ICONERROR);
        return;
    }
    m_lines = levels;
    RefillLineList();
}

void CDlgShape::ExportLines()
{
    ui::FileDialogRequest request;
    request.open = false;
    request.defaultExt = kLinesPattern;
    request.filter = std::string("线数据文件(") + kLinesPattern + ")|" + kLinesPattern + "|";
    std::string path;
    if (!ui::RunFileDialog(request, path) || path.empty()) return;
    // Stores the edits once the path is chosen, so the checks and the file see what the fields
    // show.
    ExchangeData(true);
    if (const std::string why = LevelsRefusal(m_lines); !why.empty()) {
        PromptMessage(why, MB_OK | MB_ICONERROR);
        return;
    }
    try {
        WriteLinesFile(path, m_lines);
    } catch (const CArchiveException& e) {
        PromptMessage(e.GetErrorMessage(), MB_OK | MB_ICONERROR);
    } catch (const CFileException& e) {
        TellWriteFailure(e, e.GetErrorMessage(), MB_OK | MB_ICONERROR);
    }
}

void CDlgShape::OnOK()
{
    if (!ExchangeData(true)) return;
    // Fewer than two levels, or an area not above kZeroTolerance, are refused; two levels of width
    // 0 give area 0.
    bool valid = false;
    if (m_lines.size() >= 2) {
        CSectionLinesShape section;
        section.SetLines(m_lines, 0.0, 0);
        valid = section.m_dArea > kZeroTolerance;
    }
    if (!valid) {
        PromptMessage("输入的图形无效!请修改节线数据!", MB_OK | MB_ICONERROR);
        return;
    }
    // The section is stored by its outline: levels that would come back as other levels (or not at
    // all), or whose outline crosses itself, are refused here rather than kept in the data file or
    // the exported file.
    if (const std::string why = LevelsRefusal(m_lines); !why.empty()) {
        PromptMessage(why, MB_OK | MB_ICONERROR);
        return;
    }
    SetModified(true);
    EndDialog(IDOK);
}

// Cancel stores nothing, but levels already stored by navigation stay in m_lines.
void CDlgShape::OnCancel() { EndDialog(IDCANCEL); }
