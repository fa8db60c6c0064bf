/*
 * Builds and drives the design (配筋) page of the reinforced-concrete calculator on top of the
 * shared section page. The form adds five option checks with their edits, a GO button, the chosen
 * bars and stirrups, and read-only result edits, and is registered under CTabRCCal::IDD during
 * static initialisation. The force type and the section type decide which option checks, bar
 * fields and result rows show. ExchangeBarTable copies the bar choices between the value array and
 * the bar table m_Bars. ShowResults turns a calculation's status values into result texts. Every
 * text the page writes itself is wrapped in m_bFilling, which is restored afterwards rather than
 * cleared.
 */
#include "tools/ui/TabRCCal.h"

#include <QLineEdit>
#include <map>

#include "model/codes/CodeContent.h"
#include "model/util/Numeric.h"
#include "platform/FormatC.h"
#include "tools/Trccalc.h"

namespace {

// These result edits are blanked on a clear and set to "-" or a value on a show. Message edit 1110
// is kept apart because it takes a failure text instead.
constexpr int kResultIds[] = {1111, 1112, 1115, 1116, 1117, 1122, 1123, 1129, 1130, 1131, 1132, 1133};

// Value indexes of the bar choices.
constexpr int kAs1Diameter = 13, kAs2Diameter = 14;
// These value indexes match the edit ids less 1100; for example, kSet1Legs 18 is edit 1118.
constexpr int kSet1Legs = 18, kSet1Diameter = 19, kSet2Legs = 20, kSet2Diameter = 21;
// This is the value of edit 1127, the crack width limit behind option check 1303.
constexpr int kCrackLimitValue = 27;

ui::FormDef MakeDesignForm()
{
    // Starts from the controls, ranges and relations that every section page shares, then appends
    // this page's own.
    ui::FormDef form = {"配筋", 0, 0, RcSectionControls(), RcSectionRanges(), RcSectionRelations()};
    form.controls.insert(form.controls.end(), {
        {1300, ui::Check, "", 0, 0, 0, 0, ui::NewColumn}, {1124, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1301, ui::Check, ""}, {1125, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1302, ui::Check, ""}, {1126, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1303, ui::Check, ""}, {1127, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1304, ui::Check, ""}, {1128, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1500, ui::Button, "GO"},
        {1702, ui::Group, "配筋"},
        {1703, ui::Label, "主筋"},
        {1013, ui::Label, "As1采用Φ"}, {1113, ui::Edit},
        {1014, ui::Label, "As2采用Φ"}, {1114, ui::Edit},
        {1704, ui::Label, "箍筋"},
        {1018, ui::Label, "At"}, {1118, ui::Edit},
        {1019, ui::Label, "Φ", 0, 0, 0, 0, ui::SameRow}, {1119, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {1020, ui::Label, "+"}, {1120, ui::Edit},
        {1021, ui::Label, "Φ", 0, 0, 0, 0, ui::SameRow}, {1121, ui::Edit, "", 0, 0, 0, 0, ui::SameRow},
        {0, ui::EndGroup},
        {1705, ui::Group, "计算结果", 0, 0, 0, 0, ui::NewColumn},
        {1706, ui::Label, "主筋"},
        {1011, ui::Label, "As1(cm2)"}, {1111, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1012, ui::Label, "As2(cm2)"}, {1112, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1029, ui::Label, "As1,min(cm2)"}, {1129, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1030, ui::Label, "As2,min(cm2)"}, {1130, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1015, ui::Label, "ρ(%)"}, {1115, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1033, ui::Label, "ρ1,min(%)"}, {1133, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1016, ui::Label, "ρmin(%)"}, {1116, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1017, ui::Label, "ρmax(%)"}, {1117, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1707, ui::Label, "箍筋"},
        {1022, ui::Label, "St(cm)"}, {1122, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1023, ui::Label, "St,max(cm)"}, {1123, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1031, ui::Label, "ρv(%)"}, {1131, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1032, ui::Label, "ρv,min(%)"}, {1132, ui::Edit, "", 0, 0, 0, 0, ui::ReadOnly},
        {1110, ui::Edit, "", 0, 0, 150, 30, ui::ReadOnly | ui::Multiline},
        {0, ui::EndGroup},
    });
    // The stirrup legs are counted (0: none).
    form.ranges.insert(form.ranges.end(), {{1118, ui::kCountOrNone, "箍筋肢数"}, {1120, ui::kCountOrNone, "第二组箍筋肢数"}});
    return form;
}

const ui::FormDef kDesignForm = MakeDesignForm();
// Registration makes the form known under IDD before any page exists. kDesignForm is built first
// because it is defined earlier in this unit.
const ui::FormRegistration s_designForm(CTabRCCal::IDD, kDesignForm);

}  // namespace

CTabRCCal::CTabRCCal(QWidget* parent) : CTabRCSection(IDD, 34, rcc::kDesignOptions, parent)
{
    // Bound edits are the six bar choices and the option values 24 to 28.
    for (int k : {kAs1Diameter, kAs2Diameter, kSet1Legs, kSet1Diameter, kSet2Legs, kSet2Diameter, 24, 25, 26, 27, 28})
        m_boundEdits.insert(k);
    // Checks and values pair by position: check 1300 with value 24 (edit 1124) through check 1304
    // with value 28 (edit 1128).
    m_optionChecks = {1300, 1301, 1302, 1303, 1304};
    m_optionValues = {24, 25, 26, 27, 28};
    for (int id : kResultIds)
        m_resultEdits.insert(id);
    // 1110 is cleared and filled with the results, but it carries a message rather than a number.
    m_resultEdits.insert(1110);
}

void CTabRCCal::OnControlsCreated()
{
    CTabRCSection::OnControlsCreated();
    // The As result edits hold bar proposal texts, so they are widened to 190 px.
    for (int id : {1111, 1112, 1129, 1130})
        if (auto* e = Item<QLineEdit>(id))
            e->setMinimumWidth(190);
    for (int id : {1113, 1114, 1118, 1119, 1120, 1121}) {
        // The edit array is indexed by id less 1100, and the bound check skips an id that the
        // array does not reach.
        if (static_cast<size_t>(id - 1100) < m_edits.size())
            m_edits[static_cast<size_t>(id - 1100)].SetLogFont(PageFont());
    }
}

void CTabRCCal::ExchangeBarTable(bool save)
{
    struct Cell {
        int value, row, column;
    };
    const Cell cells[] = {{kAs1Diameter, rcc::kBarsAs1, rcc::kBarDiameter}, {kAs2Diameter, rcc::kBarsAs2, rcc::kBarDiameter},
        {kSet1Legs, rcc::kStirrups1, rcc::kBarCount}, {kSet1Diameter, rcc::kStirrups1, rcc::kBarDiameter},
        {kSet2Legs, rcc::kStirrups2, rcc::kBarCount}, {kSet2Diameter, rcc::kStirrups2, rcc::kBarDiameter}};
    // The table is grown to kBarRows rows, and every row is set to kBarRowLength entries,
    // zero-padded or cut, before the loop indexes it. A short table from a file therefore still
    // exchanges.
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
}

void CTabRCCal::ShowForceTypeFields()
{
    SetupLoadGrid(m_nForceType);
    // All option edits are hidden first, and only those of checks left visible are re-shown below.
    // No edit stays visible from the previous force type.
    ShowIds({1124, 1125, 1126, 1127, 1128}, false);
    const int f = m_nForceType;
    // Under axial compression, check 1300 alone is offered, as the spiral-stirrup choice, and
    // m_bGrowing is cleared. Every other force type relabels all five checks.
    if (f == rcc::AxialCompression) {
        SetDlgItemText(1300, "按螺旋箍筋柱设计");
        ShowControl(1300, true);
        ShowIds({1301, 1302, 1303, 1304}, false);
        m_bGrowing = false;
    } else {
        SetDlgItemText(1300, "作用长期效应影响系数C2");
        SetDlgItemText(1301, "与构件受力性质有关的系数C3");
        SetDlgItemText(1302, "截面两侧采用对称配筋");
        SetDlgItemText(1303, "最大裂缝宽度限制(mm)");
        SetDlgItemText(1304, "钢筋直径放大系数(≥1.0)");
        ShowIds({1300, 1301, 1303, 1304}, true);
        // The symmetric-bars check shows only for eccentric force on a non-circular section, and
        // ShowSectionFields narrows it further by section.
        ShowControl(1302, f == rcc::Eccentric && m_nSectionType != rcc::Circular);
        m_bGrowing = f == rcc::Eccentric;
    }
    for (int id : {1300, 1301, 1302, 1303, 1304})
        if (IsControlVisible(id))
            UpdateOptionEdit(id);
}

void CTabRCCal::ShowSectionFields()
{
    CTabRCSection::ShowSectionFields();
    // For eccentric force, the symmetric-bars check is hidden on T, circular and other sections.
    // Under any other force type, the visibility set by ShowForceTypeFields stands.
    if (m_nForceType == rcc::Eccentric) {
        const int s = m_nSectionType;
        ShowControl(1302, !(s == rcc::TSection || s == rcc::Circular || s == rcc::OtherSection));
    }
}

void CTabRCCal::ApplyTable(int table)
{
    // table is the force type that ShowBarFields passes. For example, table 0 with 1300 ticked
    // shows the first stirrup set and the spacing results, while table 3 shows the stirrup set
    // without spacing results. Tables 2 and 3 show As2 except on a circular section.
    const bool spiral = IsDlgButtonChecked(1300) != 0;
    const bool circular = m_nSectionType == rcc::Circular;
    const bool as2 = (table == 2 || table == 3) && !circular;
    const bool stirrups = table == 0 ? spiral : table == 3;
    ShowIds({1703, 1013, 1113}, true);
    ShowIds({1014, 1114, 1012, 1112, 1030, 1130}, as2);
    ShowIds({1704, 1018, 1118, 1019, 1119}, stirrups);
    // The second stirrup set and the ρv rows stay hidden for every table.
    ShowIds({1020, 1120, 1021, 1121}, false);
    ShowIds({1706, 1011, 1111, 1029, 1129, 1015, 1016, 1017, 1115, 1116, 1117}, true);
    ShowIds({1707, 1022, 1122, 1023, 1123}, table == 0 && spiral);
    ShowIds({1031, 1131, 1032, 1132}, false);
    // A single As is shown for tables 0 and 1 and for any circular section, so the labels drop the
    // 1 and 2.
    if (table <= 1 || circular) {
        SetDlgItemText(1013, "As采用Φ");
        SetDlgItemText(1011, "As(cm2)");
        SetDlgItemText(1029, "As,min(cm2)");
    } else {
        SetDlgItemText(1013, "As1采用Φ");
        SetDlgItemText(1014, "As2采用Φ");
        SetDlgItemText(1011, "As1(cm2)");
        SetDlgItemText(1012, "As2(cm2)");
        SetDlgItemText(1029, "As1,min(cm2)");
        SetDlgItemText(1030, "As2,min(cm2)");
    }
}

void CTabRCCal::ShowBarFields()
{
    ClearResults();
    const int s = m_nSectionType, f = m_nForceType;
    // There is no bar table for the other section or for force types past Eccentric. Results are
    // cleared, and the bar controls are left as they were.
    if (s == rcc::OtherSection || f > rcc::Eccentric)
        return;
    // Every force type offered with the circular section has its table (axial tension included).
    ApplyTable(f);
}

void CTabRCCal::UpdateOptionEdit(int id)
{
    const int f = m_nForceType;
    switch (id) {
    // Under axial compression, check 1300 is the spiral choice that ApplyTable reads, so the bar
    // fields are rebuilt. Otherwise it only shows or hides its value edit.
    case 1300:
        if (f == rcc::AxialCompression)
            ShowBarFields();
        else
            ShowControl(1124, IsDlgButtonChecked(1300) != 0);
        break;
    case 1301:
        if (f != rcc::AxialCompression)
            ShowControl(1125, IsDlgButtonChecked(1301) != 0);
        break;
    case 1302:
        // The symmetric-bars check has no value edit to show.
        ShowControl(1126, false);
        break;
    case 1303:
    case 1304:
        // Both edits always show under these force types and accept typing only while their check
        // is ticked. An unticked edit shows the kept value, which for 1127 is
        // UpdateCrackWidthLimit's default.
        if (f != rcc::AxialCompression) {
            const int edit = id == 1303 ? 1127 : 1128;
            ShowControl(edit, true);
            if (auto* e = Item<QLineEdit>(edit))
                e->setReadOnly(IsDlgButtonChecked(id) == 0);
        }
        break;
    default:
        break;
    }
}

void CTabRCCal::OnCheckClicked(int id)
{
    UpdateOptionEdit(id);
    SetModified(true);
}

void CTabRCCal::AfterLoad()
{
    // Loaded checks may differ from what the controls showed, so each visible check's edit is
    // synced and results of an earlier run are cleared.
    for (int id : {1300, 1301, 1302, 1303, 1304})
        if (IsControlVisible(id))
            UpdateOptionEdit(id);
    ClearResults();
}

void CTabRCCal::UpdateCrackWidthLimit(int environmentClass)
{
    // A ticked 1303 keeps the typed limit. Before the controls exist, the default is always taken.
    if (IsCreated() && IsDlgButtonChecked(1303))
        return;
    // Only code content 0 of the JTG 2004 kind supplies a limit; under any other content, the
    // value is left unchanged.
    const auto* jtg = dynamic_cast<const JTG2004::CCodeContentInJTG2004*>(GetCodeContent(0));
    if (!jtg)
        return;
    const double limit = jtg->GetCrackWidthLimit(environmentClass);
    m_doubles[kCrackLimitValue] = limit;
    if (IsCreated()) {
        const bool filling = m_bFilling;
        m_bFilling = true;
        SetDlgItemText(1127, FormatC("%0.3f", limit));
        m_bFilling = filling;
    }
}

void CTabRCCal::ClearResults(const std::string& why)
{
    // There is nothing to clear before the controls exist.
    if (!IsCreated())
        return;
    const bool filling = m_bFilling;
    m_bFilling = true;
    for (int id : kResultIds)
        SetDlgItemText(id, "");
    SetDlgItemText(1110, why);
    m_bFilling = filling;
}

bool CTabRCCal::ShowResults(const CResult& status, const std::vector<CResult>& list)
{
    (void)list;
    // Code 0 is assumed when no code-index callback is set.
    const int code = m_codeIndex ? m_codeIndex() : 0;
    const std::vector<double>& d = status.doubles;
    // A run is taken as failed when there are no ints or ints[0] is below 1.
    if (status.ints.empty() || status.ints[0] < 1) {
        ClearResults("计算失败!");
        return false;
    }
    // Every position read below.
    if (d.size() < 48 || m_Bars.size() < 2 || m_Bars[0].size() <= rcc::kBarDiameter || m_Bars[1].size() <= rcc::kBarDiameter) {
        ClearResults(FormatC("计算失败!\r\n计算结果不完整：状态实数只有%zu个。", d.size()));
        return false;
    }
    std::map<int, std::string> t;
    // Every result starts as "-". A field that the branches below skip, and every field under a
    // code other than 0 or 2, shows "-".
    for (int id : kResultIds)
        t[id] = "-";
    const int s = m_nSectionType, f = m_nForceType;
    if (code == 0 || code == 2) {
        // Areas are scaled by 10000, and ratios and lengths by 100. For example, d[3] = 0.0125
        // shows ρ as "1.25", and d[14] = 0.15 shows St as "15.0".
        const double A = d[47] * 10000;
        const double D1 = m_Bars[0][rcc::kBarDiameter], D2 = m_Bars[1][rcc::kBarDiameter];
        const auto pct = [](double v) { return FormatC("%.2f", v * 100); };
        const auto cm = [](double v) { return FormatC("%.1f", v * 100); };
        // Sections ordered after BoxSection, circular aside, keep "-" in every field.
        if (s <= rcc::BoxSection || s == rcc::Circular) {
            if (f == rcc::AxialCompression) {
                t[1111] = rcc::FormatBarProposal(d[0] * 10000, D1, A, true);
                // The minimum area is the ratio d[8] times A.
                t[1129] = rcc::FormatBarProposal(d[8] * A, D1, A, false);
                t[1115] = pct(d[3]);
                t[1116] = pct(d[8]);
                t[1117] = pct(d[9]);
                t[1122] = cm(d[14]);
                t[1123] = cm(d[16]);
            } else if (f == rcc::AxialTension) {
                t[1111] = rcc::FormatBarProposal(d[0] * 10000, D1, A, true);
                t[1129] = rcc::FormatBarProposal(d[8] * A, D1, A, false);
                t[1115] = pct(d[3]);
                if (s == rcc::Circular)
                    t[1116] = FormatC("%.2f", d[10] * 222.2);
                else
                    t[1133] = pct(d[10]);
            } else if ((f == rcc::PureBending || f == rcc::Eccentric) && s != rcc::Circular) {
                // FormatBarProposal fills P1 and P2, and their sum over A gives ρ, with A > 0
                // guarding the division. For example, P1 + P2 = 12 and A = 800 show "1.50".
                double P1 = 0, P2 = 0;
                t[1111] = rcc::FormatBarProposal(d[1] * 10000, D1, A, true, &P1);
                t[1112] = rcc::FormatBarProposal(d[2] * 10000, D2, A, true, &P2);
                t[1129] = rcc::FormatBarProposal(d[10] * A, D1, A, false);
                t[1130] = rcc::FormatBarProposal(d[11] * A, D2, A, false);
                t[1115] = A > 0 ? FormatC("%.2f", (P1 + P2) / A * 100) : "-";
                t[1116] = pct(d[8]);
                t[1133] = pct(d[10]);
            } else if (f == rcc::Eccentric && s == rcc::Circular) {
                t[1111] = rcc::FormatBarProposal(d[0] * 10000, D1, A, true);
                t[1129] = rcc::FormatBarProposal(d[8] * A, D1, A, false);
                t[1115] = pct(d[3]);
                t[1116] = pct(d[8]);
            }
        }
    }
    const bool filling = m_bFilling;
    m_bFilling = true;
    // A hidden field is blanked, so no value from another force type lingers there. 1110 is
    // cleared because the run succeeded.
    for (const auto& [id, text] : t)
        if (IsControlVisible(id))
            SetDlgItemText(id, text);
        else
            SetDlgItemText(id, "");
    SetDlgItemText(1110, "");
    m_bFilling = filling;
    return true;
}
