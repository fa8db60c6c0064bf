/*
 * Builds and registers the check page's form and drives its fields: the shared section controls,
 * four option boxes with their edits, the provided main bars and stirrups, read-only ratio fields,
 * result grid 801 and message field 1110. Bar values live in m_doubles at fixed indexes whose
 * edits are 1100 plus the index, and ExchangeBarTable copies them to and from the rows of m_Bars.
 * The force and section types choose which fields show, through ShowForceTypeFields, ShowBarFields
 * and ApplyTable. Each write the page makes itself sets m_bFilling so OnEditChange ignores it.
 * ShowResults checks a run's reply, then fills the fields and the grid that SetupResultGrid laid
 * out for the same force type.
 */
#include "tools/ui/TabRCExp.h"

#include <QLineEdit>
#include <map>

#include "model/util/Numeric.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "tools/Trccalc.h"

namespace {

// Read-only ratio fields that a result or ClearResults writes; together with 1110 they are the
// result edits OnEditChange ignores.
constexpr int kResultIds[] = {1115, 1116, 1117, 1123, 1129, 1130, 1131, 1132, 1133};

// Value indexes of the provided bars.
constexpr int kAs1Area = 11, kAs2Area = 12, kAs1Diameter = 13, kAs2Diameter = 14;
// The two stirrup sets share the one spacing value.
constexpr int kSet1Legs = 18, kSet1Diameter = 19, kSet2Legs = 20, kSet2Diameter = 21, kSpacing = 22;
constexpr int kAs1Count = 24, kAs2Count = 25;

// Starts from the shared section form, appends this page's controls, then adds count ranges for
// the four count edits.
ui::FormDef MakeCheckForm()
{
    ui::FormDef form = {"复核", 0, 0, RcSectionControls(), RcSectionRanges(), RcSectionRelations()};
    form.controls.insert(form.controls.end(), {
        {1300, ui::Check, "", 0, 0, 0, 0, ui::NewColumn}, {1126, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1301, ui::Check, ""}, {1127, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1302, ui::Check, ""}, {1128, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1303, ui::Check, ""}, {1134, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1500, ui::Button, "GO", 0, 0, 0, 0, ui::Hidden},
        {1703, ui::Group, "主筋"},
        {1024, ui::Label, "As1"}, {1124, ui::Edit},
        {1013, ui::Label, "Φ", 0, 0, 0, 0, ui::SameRow}, {1113, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1011, ui::Label, "=        (cm2)", 0, 0, 0, 0, ui::SameRow}, {1111, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1025, ui::Label, "As2"}, {1125, ui::Edit},
        {1014, ui::Label, "Φ", 0, 0, 0, 0, ui::SameRow}, {1114, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1012, ui::Label, "=        (cm2)", 0, 0, 0, 0, ui::SameRow}, {1112, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {0, ui::EndGroup},
        {1705, ui::Group, "箍筋"},
        {1018, ui::Label, "At"}, {1118, ui::Edit},
        {1019, ui::Label, "Φ", 0, 0, 0, 0, ui::SameRow}, {1119, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1020, ui::Label, "+"}, {1120, ui::Edit},
        {1021, ui::Label, "Φ", 0, 0, 0, 0, ui::SameRow}, {1121, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1022, ui::Label, "St(cm)"}, {1122, ui::Edit},
        {0, ui::EndGroup},
        {1706, ui::Group, "验算结果", 0, 0, 0, 0, ui::NewColumn},
        {1704, ui::Label, "配筋率"},
        {1029, ui::Label, "ρ1(%)"}, {1129, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1030, ui::Label, "ρ2(%)", 0, 0, 0, 0, ui::SameRow}, {1130, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly | ui::SameRow},
        {1015, ui::Label, "ρ(%)"}, {1115, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1031, ui::Label, "ρv(%)", 0, 0, 0, 0, ui::SameRow}, {1131, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly | ui::SameRow},
        {1032, ui::Label, "ρv,min(%)"}, {1132, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1033, ui::Label, "ρ1,min(%)", 0, 0, 0, 0, ui::SameRow}, {1133, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly | ui::SameRow},
        {1016, ui::Label, "ρmin(%)"}, {1116, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1017, ui::Label, "ρmax(%)", 0, 0, 0, 0, ui::SameRow}, {1117, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly | ui::SameRow},
        {1023, ui::Label, "St,max(cm)"}, {1123, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {801, ui::Grid, "", 0, 0, 200, 110},  // the grid scrolls its further columns
        {1110, ui::Edit, "", 0, 0, 150, 30, ui::ReadOnly | ui::Multiline},
        {0, ui::EndGroup},
    });
    // The provided bars and stirrup legs are counted (0: none); the bars' count is named as the
    // label of its field shows it (As, or As1 beside As2).
    form.ranges.insert(form.ranges.end(), {{1124, ui::kCountOrNone, "%1根数"}, {1125, ui::kCountOrNone, "%1根数"},
                                           {1118, ui::kCountOrNone, "箍筋肢数"}, {1120, ui::kCountOrNone, "第二组箍筋肢数"}});
    return form;
}

// Built once at static initialization and registered under the page's dialog id.
const ui::FormDef kCheckForm = MakeCheckForm();
const ui::FormRegistration s_checkForm(CTabRCExp::IDD, kCheckForm);

// Text for the crack-width and steel-stress columns: double 40 with three decimals and double 42
// times 0.001 with two, e.g. 0.1234 and 215000 give "0.123, 215.00".
std::string Crack(const CResult& e) { return FormatC("%.3f, %.2f", e.doubles[40], e.doubles[42] * 0.001); }
std::string Force(double v) { return FormatC("%.1f", v); }

}  // namespace

// Each listed value index is entered in m_boundEdits; the option checks and option values pair by
// position, 1300 with value 26 through 1303 with value 34.
CTabRCExp::CTabRCExp(QWidget* parent) : CTabRCSection(IDD, 35, rcc::kCheckOptions, parent)
{
    for (int k : {kAs1Area, kAs2Area, kAs1Diameter, kAs2Diameter, kSet1Legs, kSet1Diameter, kSet2Legs, kSet2Diameter,
             kSpacing, kAs1Count, kAs2Count, 26, 27, 28, 34})
        m_boundEdits.insert(k);
    m_optionChecks = {1300, 1301, 1302, 1303};
    m_optionValues = {26, 27, 28, 34};
    for (int id : kResultIds)
        m_resultEdits.insert(id);
    m_resultEdits.insert(1110);
}

void CTabRCExp::OnControlsCreated()
{
    CTabRCSection::OnControlsCreated();
    // The provided-area fields stay writable so an area can be typed in; a later change of count
    // or diameter overwrites it through UpdateProvidedArea.
    for (int id : {1111, 1112})
        if (auto* e = Item<QLineEdit>(id))
            e->setReadOnly(false);
}

std::vector<std::string> CTabRCExp::LoadGridColumns(int force) const
{
    // Pure-bending loads take a maximum and a minimum moment per combination instead of the base
    // columns.
    if (force == rcc::PureBending)
        return {"组合类型", "M,max (kNm)", "M,min (kNm)"};
    return CTabRCSection::LoadGridColumns(force);
}

void CTabRCExp::ExchangeBarTable(bool save)
{
    struct Cell {
        int value, row, column;
    };
    // Rows 0 and 1 hold As1 and As2 (area, diameter, count); rows 2 and 3 hold the two stirrup
    // sets, whose leg counts use the count column.
    const Cell cells[] = {{kAs1Area, 0, rcc::kBarArea}, {kAs1Diameter, 0, rcc::kBarDiameter}, {kAs1Count, 0, rcc::kBarCount},
        {kAs2Area, 1, rcc::kBarArea}, {kAs2Diameter, 1, rcc::kBarDiameter}, {kAs2Count, 1, rcc::kBarCount},
        {kSet1Legs, 2, rcc::kBarCount}, {kSet1Diameter, 2, rcc::kBarDiameter}, {kSet2Legs, 3, rcc::kBarCount},
        {kSet2Diameter, 3, rcc::kBarDiameter}};
    // Pads the table to at least kBarRows rows and every row to kBarRowLength, so the writes below
    // stay in range; a short or empty table gains zeros.
    if (m_Bars.size() < rcc::kBarRows)
        m_Bars.resize(rcc::kBarRows, std::vector<double>(rcc::kBarRowLength, 0.0));
    for (std::vector<double>& row : m_Bars)
        row.resize(rcc::kBarRowLength, 0.0);
    for (const Cell& c : cells) {
        double& cell = m_Bars[static_cast<size_t>(c.row)][static_cast<size_t>(c.column)];
        if (save)
            cell = m_doubles[static_cast<size_t>(c.value)];
        else
            m_doubles[static_cast<size_t>(c.value)] = cell;
    }
    // The spacing is saved to both stirrup rows but loaded only from the kStirrups2 row.
    if (save) {
        m_Bars[rcc::kStirrups1][rcc::kBarSpacing] = m_doubles[kSpacing];
        m_Bars[rcc::kStirrups2][rcc::kBarSpacing] = m_doubles[kSpacing];
    } else {
        m_doubles[kSpacing] = m_Bars[rcc::kStirrups2][rcc::kBarSpacing];
    }
}

void CTabRCExp::ShowForceTypeFields()
{
    // The option edits start hidden; the loop at the end shows the edit that each visible box asks
    // for.
    SetupLoadGrid(m_nForceType);
    ShowIds({1126, 1127, 1128, 1134}, false);
    const int f = m_nForceType;
    // Axial compression has one option, the spiral-stirrup design box. Other types use 1300-1302
    // for the factors and show 1303 (N-M curve points) only under eccentric loading.
    if (f == rcc::AxialCompression) {
        SetDlgItemText(1300, "按螺旋箍筋柱设计");
        ShowControl(1300, true);
        ShowIds({1301, 1302, 1303}, false);
        m_bGrowing = false;
    } else {
        SetDlgItemText(1300, "作用长期效应影响系数C2");
        SetDlgItemText(1301, "与构件受力性质有关的系数C3");
        SetDlgItemText(1302, "钢筋直径放大系数(≥1.0)");
        SetDlgItemText(1303, "输出N-M曲线，计算点数  N");
        ShowIds({1300, 1301, 1302}, true);
        ShowControl(1303, f == rcc::Eccentric);
        m_bGrowing = f == rcc::Eccentric;
    }
    for (int id : {1300, 1301, 1302, 1303})
        if (IsControlVisible(id))
            UpdateOptionEdit(id);
}

void CTabRCExp::ApplyTable(int table)
{
    // Table 0 (axial compression) is the only one that shows the stirrup group. The second stirrup
    // set stays hidden in every table, and the As2 row shows only where rcc::CheckTakesAs2 allows
    // it.
    const bool circular = m_nSectionType == rcc::Circular;
    ShowIds({1703, 1024, 1124, 1013, 1113, 1011, 1111}, true);
    ShowIds({1025, 1125, 1014, 1114, 1012, 1112}, rcc::CheckTakesAs2(m_nForceType, m_nSectionType));
    ShowIds({1704, 1015, 1016, 1017, 1115, 1116, 1117}, true);
    ShowIds({1705, 1018, 1118, 1019, 1119, 1022, 1122, 1023, 1123}, table == 0);
    ShowIds({1020, 1120, 1021, 1121}, false);
    // The first bar is labelled As1 only on a non-circular section with table 2.
    SetDlgItemText(1024, table == 2 && !circular ? "As1" : "As");
    SetDlgItemText(1025, "As2");
}

void CTabRCExp::ShowBarFields()
{
    ShowControl(1705, false);
    // The fields are cleared with m_bFilling set so OnEditChange ignores them; the old flag is
    // restored afterwards, so a nested call leaves an outer fill in force.
    const bool filling = m_bFilling;
    m_bFilling = true;
    for (int id : {1115, 1116, 1117, 1123})
        SetDlgItemText(id, "");
    m_bFilling = filling;
    const int s = m_nSectionType, f = m_nForceType;
    // Other sections, force types beyond eccentric, and circular pure bending get no table and
    // keep the visibility they had, with the stirrup group hidden.
    if (s == rcc::OtherSection || f > rcc::Eccentric)
        return;
    if (s == rcc::Circular && f == rcc::PureBending)
        return;
    // Axial compression uses table 0 and axial tension table 1; pure bending and eccentric loading
    // use table 2.
    ApplyTable(f == rcc::AxialCompression ? 0 : f == rcc::AxialTension ? 1 : 2);
}

void CTabRCExp::UpdateOptionEdit(int id)
{
    const int f = m_nForceType;
    switch (id) {
    case 1300:
        // In axial compression, box 1300 (spiral design) redraws the bar fields instead of showing
        // edit 1126.
        if (f == rcc::AxialCompression)
            ShowBarFields();
        else
            ShowControl(1126, IsDlgButtonChecked(1300) != 0);
        break;
    case 1301:
        if (f != rcc::AxialCompression)
            ShowControl(1127, IsDlgButtonChecked(1301) != 0);
        break;
    case 1302:
        if (f != rcc::AxialCompression) {
            // The diameter-factor edit always shows; while unticked it is read-only, so its value
            // can be seen but not changed.
            ShowControl(1128, true);
            if (auto* e = Item<QLineEdit>(1128))
                e->setReadOnly(IsDlgButtonChecked(1302) == 0);
        }
        break;
    case 1303:
        // Edit 1134 shows whenever this runs, ticked or not. ShowForceTypeFields calls it only
        // while 1303 is visible, which is only under eccentric loading.
        ShowControl(1134, true);
        break;
    default:
        break;
    }
}

void CTabRCExp::OnCheckClicked(int id)
{
    UpdateOptionEdit(id);
    SetModified(true);
}

void CTabRCExp::AfterLoad()
{
    // All four option edits follow the loaded boxes.
    for (int id : {1300, 1301, 1302, 1303})
        if (IsControlVisible(id))
            UpdateOptionEdit(id);
    // A stored area of 0 (a new file's bars) shows what its count and diameter provide.
    if (m_doubles[kAs1Area] == 0)
        UpdateProvidedArea(1111);
    if (m_doubles[kAs2Area] == 0)
        UpdateProvidedArea(1112);
    // Loaded inputs carry no results, so the fields, the message and the grid start empty.
    ClearResults();
}

void CTabRCExp::AfterCodeChanged()
{
    // SetupResultGrid fails for a force type outside 0-6 or when BuildGrid fails.
    if (!SetupResultGrid(m_nForceType))
        PromptMessage("结果表格初始化失败!", MB_OK | MB_ICONERROR, "错误");
}

void CTabRCExp::AfterTypeChange() { SetupResultGrid(m_nForceType); }

void CTabRCExp::OnEditChange(int id)
{
    // Result edits and the page's own writes neither recompute an area nor reach the base handler.
    if (m_resultEdits.count(id) || m_bFilling)
        return;
    // Edit ids are 1100 plus the value index: 1113 and 1124 are As1's diameter and count, 1114 and
    // 1125 are As2's.
    if (id == 1113 || id == 1124)
        UpdateProvidedArea(1111);
    else if (id == 1114 || id == 1125)
        UpdateProvidedArea(1112);
    CTabRCSection::OnEditChange(id);
}

void CTabRCExp::UpdateProvidedArea(int field)
{
    const bool first = field == 1111;
    const int countIndex = first ? kAs1Count : kAs2Count, diameterIndex = first ? kAs1Diameter : kAs2Diameter;
    const int areaIndex = first ? kAs1Area : kAs2Area;
    // The stored values are the fallback; once the controls exist the edits' text is read over
    // them, so a change is seen before it is saved.
    double count = m_doubles[static_cast<size_t>(countIndex)], diameter = m_doubles[static_cast<size_t>(diameterIndex)];
    if (IsCreated()) {
        GetDlgItemDouble(1100 + countIndex, count);
        GetDlgItemDouble(1100 + diameterIndex, diameter);
    }
    // The count is truncated to an integer and the diameter is multiplied by 0.1 before BarsArea,
    // e.g. count 4.0 and diameter 20 give BarsArea(4, 2.0); the result is rounded to two decimals.
    const double area = RoundToDecimals(BarsArea(static_cast<int>(count), diameter * 0.1), 2);
    m_doubles[static_cast<size_t>(areaIndex)] = area;
    // Written under m_bFilling so the area field's own change does not come back through
    // OnEditChange.
    if (IsCreated()) {
        const bool filling = m_bFilling;
        m_bFilling = true;
        SetDlgItemText(field, ui::FormatDouble(area));
        m_bFilling = filling;
    }
}

bool CTabRCExp::SetupResultGrid(int force)
{
    std::vector<std::string> columns, rows;
    // Force type 0 gets a single MAX row with minWidth 180; types 1 and 2 get one row per load
    // combination; types 3-6 get a single row with from = 2. Any other type returns false without
    // building.
    int minWidth = 66, from = 2;
    switch (force) {
    case 0: columns = {"", "Nu (kN)"}; rows = {"MAX"}; minWidth = 180; from = 1; break;
    case 1: columns = {"组合类型", "Nu (kN)", "Wfk(mm), σss(MPa)"}; rows = m_Combinations; from = 1; break;
    case 2:
        columns = {"组合类型", "Mu,max(kNm)", "Wfk(mm),σss(MPa)", "Mu,min(kNm)", "Wfk(mm),σss(MPa)"};
        rows = m_Combinations;
        from = 1;
        break;
    case 3: columns = {"  ", "组合类型", "Nu (kN)", "Mu (kNm)", "Mc (kNm)", "Wfk(mm), σss(MPa)"}; rows = {"1"}; break;
    case 4: columns = {"  ", "组合类型", "N (kN)", "Mx (kNm)", "My (kNm)"}; rows = {"1"}; break;
    case 5: columns = {"  ", "组合类型", "V (kN)", "N (kNm)"}; rows = {"1"}; break;
    case 6: columns = CTabRCSection::LoadGridColumns(6); rows = {"1"}; break;
    default: return false;
    }
    return BuildGrid(ResultGrid(), columns, rows, minWidth, from, false);
}

void CTabRCExp::ClearResults(const std::string& why)
{
    // Before the controls exist there is nothing to clear.
    if (!IsCreated())
        return;
    const bool filling = m_bFilling;
    m_bFilling = true;
    for (int id : kResultIds)
        SetDlgItemText(id, "");
    SetDlgItemText(1110, why);
    m_bFilling = filling;
    // The grid is rebuilt for the current force type, then every non-fixed cell below the header
    // row is blanked.
    if (ui::CGridCtrl* grid = ResultGrid()) {
        SetupResultGrid(m_nForceType);
        for (int r = 1; r < grid->GetRowCount(); ++r)
            for (int c = grid->GetFixedColumnCount(); c < grid->GetColumnCount(); ++c)
                grid->SetItemText(r, c, "");
    }
}

bool CTabRCExp::ShowResults(const CResult& status, const std::vector<CResult>& list)
{
    // An empty ints list, or ints[0] below 1, marks a failed run.
    if (status.ints.empty() || status.ints[0] < 1) {
        ClearResults("计算失败!");
        return false;
    }
    // Without a code callback, code 0 is used. Only codes 0 and 2 are checked and filled, so any
    // other code shows every field and cell as "-".
    const int code = m_codeIndex ? m_codeIndex() : 0;
    const int s = m_nSectionType, f = m_nForceType;
    const std::vector<double>& d = status.doubles;
    const std::vector<rcc::TLoadCase> cases = rcc::GroupLoadCases(m_Loads);
    // What the fields and the grid read: status doubles up to 20, and the result elements with
    // the values up to double 43.
    auto shortReply = [&]() -> std::string {
        // Index 20 is the highest status double read below.
        if (d.size() < 21)
            return FormatC("状态实数只有%zu个", d.size());
        // Elements needed: tension reads elements 0, 2 and 4, and pure bending reads up to 9.
        // Eccentric loading reads ten per grouped case, with the last case reaching b+4; e.g. 3
        // cases need 10*2+5 = 25, the last block using 20, 22 and 24. Axial compression needs
        // none.
        int elements = 0;
        if (f == rcc::AxialTension)
            elements = 5;
        else if (f == rcc::PureBending)
            elements = 10;
        else if (f == rcc::Eccentric)
            elements = cases.empty() ? 0 : 10 * static_cast<int>(cases.size() - 1) + 5;
        if (static_cast<int>(list.size()) < elements)
            return FormatC("结果只有%zu个，需要%d个", list.size(), elements);
        // Each needed element must reach double 43, the Mc value of an accidental row.
        for (int e = 0; e < elements; ++e)
            if (list[static_cast<size_t>(e)].doubles.size() < 44)
                return FormatC("结果%d的实数只有%zu个", e, list[static_cast<size_t>(e)].doubles.size());
        return {};
    };
    const std::string why = code == 0 || code == 2 ? shortReply() : std::string();
    if (!why.empty()) {
        ClearResults("计算失败!\r\n计算结果不完整：" + why + "。");
        return false;
    }
    std::map<int, std::string> t;
    for (int id : kResultIds)
        t[id] = "-";
    // Grid shape: one cell for axial compression, four rows for tension and for pure bending, and
    // one row per load under eccentric loading; every cell starts as "-".
    int R = 1, C = 1;
    if (f == rcc::AxialTension) {
        R = 4;
        C = 2;
    } else if (f == rcc::PureBending) {
        R = 4;
        C = 4;
    } else if (f == rcc::Eccentric) {
        R = static_cast<int>(m_Loads.size());
        C = 6;
    }
    std::vector<std::vector<std::string>> cells(static_cast<size_t>(R), std::vector<std::string>(static_cast<size_t>(C), "-"));
    // Sections and force types the page does not compute keep every value as "-".
    const bool sectionDone = s == rcc::OtherSection || (s == rcc::Circular && f == rcc::PureBending) || f > rcc::Eccentric;
    if ((code == 0 || code == 2) && !sectionDone) {
        // Ratios are shown in percent, e.g. 0.0123 gives "1.23".
        const auto pct = [](double v) { return FormatC("%.2f", v * 100); };
        t[1115] = pct(d[3]);
        if (f == rcc::AxialCompression) {
            t[1116] = pct(d[8]);
            t[1117] = pct(d[9]);
            t[1123] = FormatC("%.1f", d[16] * 100);
        } else if (f == rcc::AxialTension) {
            t[1133] = s == rcc::Circular ? FormatC("%.2f", d[10] * 222.2) : pct(d[10]);
        } else if (s == rcc::Circular) {
            t[1116] = pct(d[8]);
        } else {
            t[1116] = pct(d[8]);
            if (f == rcc::Eccentric)
                t[1117] = pct(d[9]);
            t[1129] = pct(d[4]);
            t[1130] = pct(d[5]);
            t[1133] = pct(d[10]);
        }
        // Element e of the reply; shortReply has already checked that it exists and has double 43.
        const auto E = [&](int e) -> const CResult& { return list[static_cast<size_t>(e)]; };
        if (f == rcc::AxialCompression) {
            // The single cell is the status's double 20.
            cells[0][0] = Force(d[20]);
        } else if (f == rcc::AxialTension) {
            // Rows 0 and 3 take capacities from elements 0 and 2; rows 1 and 2 share the crack
            // result of element 4.
            cells[0][0] = Force(E(0).doubles[20]);
            cells[1][1] = cells[2][1] = Crack(E(4));
            cells[3][0] = Force(E(2).doubles[20]);
        } else if (f == rcc::PureBending) {
            // Column 0 holds capacities from elements 0 and 2 and column 2 from elements 5 and 7;
            // rows 1 and 2 share crack results from elements 4 and 9.
            cells[0][0] = Force(E(0).doubles[29]);
            cells[0][2] = Force(E(5).doubles[29]);
            cells[1][1] = cells[2][1] = Crack(E(4));
            cells[1][3] = cells[2][3] = Crack(E(9));
            cells[3][0] = Force(E(2).doubles[29]);
            cells[3][2] = Force(E(7).doubles[29]);
        } else {
            // The block walk: one block of ten per case; a long-term row after a short-term row
            // shares its block; a blank row has none.
            for (size_t c = 0; c < cases.size(); ++c) {
                // Each grouped case has a block of ten elements: b is the basic result, b+2 the
                // accidental one and b+4 the crack result.
                const int b = 10 * static_cast<int>(c);
                for (int k = 0; k < cases[c].rows; ++k) {
                    // Cells are indexed by load row, so a row of m_Loads that no case reaches
                    // keeps "-".
                    const size_t r = static_cast<size_t>(cases[c].Row(k));
                    const int index = static_cast<int>(m_Loads[r][rcc::kLoadCombination]);
                    cells[r][0] = FormatC("%d", static_cast<int>(r) + 1);
                    // A combination index outside the list leaves the name blank.
                    cells[r][1] = index >= 0 && index < static_cast<int>(m_Combinations.size()) ? m_Combinations[static_cast<size_t>(index)] : "";
                    if (index == rcc::Basic) {
                        cells[r][2] = Force(E(b).doubles[20]);
                        cells[r][3] = Force(E(b).doubles[29]);
                    } else if (index == rcc::Accidental) {
                        cells[r][2] = Force(E(b + 2).doubles[20]);
                        cells[r][3] = Force(E(b + 2).doubles[29]);
                        cells[r][4] = Force(E(b + 2).doubles[43]);
                    } else if (index == rcc::ShortTerm || index == rcc::LongTerm) {
                        cells[r][5] = Crack(E(b + 4));
                    }
                }
            }
        }
    }
    const bool filling = m_bFilling;
    m_bFilling = true;
    for (const auto& [id, text] : t)
        SetDlgItemText(id, IsControlVisible(id) ? text : "");
    SetDlgItemText(1110, "");
    m_bFilling = filling;
    if (ui::CGridCtrl* grid = ResultGrid()) {
        // Force types up to pure bending have a fixed label column, so their cells move one column
        // right and their rows are labelled from m_Combinations, except in axial compression,
        // whose single row is MAX.
        const int front = f <= rcc::PureBending ? 1 : 0;
        // The row count includes the header row; the column count only grows, which keeps the
        // columns BuildGrid laid out.
        grid->SetRowCount(R + 1);
        grid->SetColumnCount(std::max(grid->GetColumnCount(), C + front));
        for (int r = 0; r < R; ++r) {
            if (front && r < static_cast<int>(m_Combinations.size()) && f != rcc::AxialCompression)
                grid->SetItemText(r + 1, 0, m_Combinations[static_cast<size_t>(r)]);
            for (int c = 0; c < C; ++c) {
                grid->SetItemText(r + 1, c + front, cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
                grid->SetItemFormat(r + 1, c + front, kCellFormat);
            }
        }
    }
    return true;
}
