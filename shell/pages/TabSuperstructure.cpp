#include "shell/pages/TabSuperstructure.h"

#include <QComboBox>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "platform/FormatC.h"
#include "platform/ui/PictureBox.h"
#include "shell/GeneralView.h"
#include "shell/TabsView.h"

using namespace SuperstructureTexts;

namespace {

// A chosen bearing type has at least one bearing (ui::kCount; a row of no type, one the list does
// not hold, may have none). What the book prints of a bearing is its least: the rubber's thickness
// ("%.3f" m) and the horizontal design capacity F1 ("%.3f" kN), and so a vertical capacity whose
// tenth (F1 of a fixed pot bearing) prints; -1 leaves a capacity to the bearing's rules (the
// vertical one its default, F1 "not rated").
constexpr ui::NumberRange kRubberThickness{0.001, ui::kLargestSize};
constexpr ui::NumberRange kHorizontalCapacity{.low = 0.001, .high = ui::kLargestValue, .hasOther = true, .other = -1};
constexpr ui::NumberRange kVerticalCapacity{.low = 0.01, .high = ui::kLargestValue, .hasOther = true, .other = -1};

const ui::FormDef kSuperstructureForm = {"上部数据", 0, 0, {
    {1300, ui::Check, "两排支座"},
    {1500, ui::Button, kSwitchToSecond, 0, 0, 0, 0, ui::Hidden},
    {1501, ui::Button, kCopyFromSecond, 0, 0, 0, 0, ui::Hidden},
    {1701, ui::Group, "第一排支座"},
    {1000, ui::Label, "支座线至墩轴线的距离"}, {1100, ui::Edit},
    {0, ui::EndGroup},
    {1702, ui::Group, "竖向反力"},
    {1004, ui::Label, ""}, {1104, ui::Edit},
    {1005, ui::Label, ""}, {1105, ui::Edit},
    {1006, ui::Label, ""}, {1106, ui::Edit},
    {1007, ui::Label, ""}, {1107, ui::Edit},
    {1008, ui::Label, ""}, {1108, ui::Edit},
    {1009, ui::Label, ""}, {1109, ui::Edit},
    {1010, ui::Label, ""}, {1110, ui::Edit},
    {1011, ui::Label, ""}, {1111, ui::Edit},
    {1012, ui::Label, ""}, {1112, ui::Edit},
    {1013, ui::Label, ""}, {1113, ui::Edit},
    {1014, ui::Label, ""}, {1114, ui::Edit},
    {1015, ui::Label, ""}, {1115, ui::Edit},
    {0, ui::EndGroup},
    {1703, ui::Group, "顺桥向水平力"},
    {1030, ui::Label, "车辆制动荷载作用下产生的水平力"}, {1130, ui::Edit},
    {1031, ui::Label, "温度荷载产生的水平力"}, {1131, ui::Edit},
    {0, ui::EndGroup},
    {1704, ui::Group, "横桥向力"},
    {1001, ui::Label, "上部结构重力产生的横桥向弯矩"}, {1101, ui::Edit},
    {1002, ui::Label, "车辆离心力引起的横桥向水平力"}, {1102, ui::Edit},
    {0, ui::EndGroup},
    {1700, ui::Group, "支座参数", 0, 0, 0, 0, ui::NewColumn},
    {1600, ui::Label, "支座类型"}, {1200, ui::Combo},
    {1016, ui::Label, "支座数量"}, {1116, ui::Edit},
    {1019, ui::Label, "支撑总高"}, {1119, ui::Edit},
    {1032, ui::Label, "竖向承载力"}, {1132, ui::Edit},
    {1022, ui::Label, "滑动摩擦系数"}, {1122, ui::Edit},
    {0, ui::EndGroup},
    {1706, ui::Group, "单个支座参数"},
    {1018, ui::Label, "橡胶总厚度"}, {1118, ui::Edit},
    {1017, ui::Label, "支座面积"}, {1117, ui::Edit},
    {1020, ui::Label, "正常状态橡胶抗剪弹模"}, {1120, ui::Edit},
    {1021, ui::Label, "地震状态橡胶抗剪弹模"}, {1121, ui::Edit},
    {1023, ui::Label, "支座刚度k1", 0, 0, 0, 0, ui::Disabled}, {1123, ui::Edit, "", 0, 0, 0, 0, ui::Disabled},
    {1024, ui::Label, "支座设计位移u1", 0, 0, 0, 0, ui::Disabled}, {1124, ui::Edit, "", 0, 0, 0, 0, ui::Disabled},
    {1025, ui::Label, "水平设计承载力F1", 0, 0, 0, 0, ui::Disabled}, {1125, ui::Edit, "", 0, 0, 0, 0, ui::Disabled},
    {1026, ui::Label, "支座刚度k2", 0, 0, 0, 0, ui::Disabled}, {1126, ui::Edit, "", 0, 0, 0, 0, ui::Disabled},
    {1027, ui::Label, "支座设计位移u2", 0, 0, 0, 0, ui::Disabled}, {1127, ui::Edit, "", 0, 0, 0, 0, ui::Disabled},
    {1028, ui::Label, "水平设计承载力F2", 0, 0, 0, 0, ui::Disabled}, {1128, ui::Edit, "", 0, 0, 0, 0, ui::Disabled},
    {1302, ui::Check, "设置防震挡块"},
    {1029, ui::Label, "挡块间隙"}, {1129, ui::Edit},
    {0, ui::EndGroup},
    {1705, ui::Group, "桥面变宽"},
    {1301, ui::Check, "桥面宽度变化"},
    {1003, ui::Label, "(桥面净宽)"}, {1103, ui::Edit, "", 0, 0, 0, 0, ui::Disabled},
    {0, ui::EndGroup},
    {1800, ui::Picture, "", 0, 0, 160, 90},
}, {
    {1100, ui::kDistance}, {1103, ui::kSize, "桥面净宽"}, {1116, ui::kCount}, {1117, ui::kSize},
    {1118, kRubberThickness}, {1119, ui::kSizeOrNone}, {1120, ui::kPositive}, {1121, ui::kPositive},
    {1122, ui::kNonNegative}, {1125, kHorizontalCapacity}, {1129, ui::kSizeOrNone}, {1132, kVerticalCapacity},
}};
const ui::FormRegistration kRegistration(CTabSuperstructure::IDD, kSuperstructureForm);

// Edits of the derived bearing values k1, u1, F1, k2, u2, F2 and their formats.
const int kDerivedEdits[6] = {1123, 1124, 1125, 1126, 1127, 1128};
const char* const kDerivedFormats[6] = {"%.2f", "%.4f", "%.3f", "%.2f", "%.4f", "%.3f"};

bool IsSpecialType(int type) { return type == 4 || type == 5; }
bool IsListedType(int type) { return type >= 0 && type <= 5; }

bool IsDerivedEdit(int id) { return std::find(std::begin(kDerivedEdits), std::end(kDerivedEdits), id) != std::end(kDerivedEdits); }

// What each bearing type of the list shows: the friction coefficient (the sliding types), the rubber's
// area, thickness and moduli (the laminated-rubber types).
constexpr bool kFrictionShown[6] = {false, true, false, true, false, true};
constexpr bool kRubberShown[6] = {false, false, true, true, false, false};
// Which of k1, u1, F1, k2, u2, F2 the user types: the law of a special bearing (all six of the
// special fixed type, k1 of the special sliding one). Every other value the bearings record derives
// (TBearings::ComputeRowProperties) and the page shows it greyed.
constexpr bool kLawTyped[6][6] = {
    {false, false, false, false, false, false}, {false, false, false, false, false, false},
    {false, false, false, false, false, false}, {false, false, false, false, false, false},
    {true, true, true, true, true, true},       {true, false, false, false, false, false},
};

// The name that messages give a bearing row before what they say of its field.
std::string RowName(bool row1) { return row1 ? "第一排支座：" : "第二排支座："; }

// Edits that hold a value of one bearing row (the others hold forces of the whole support).
bool IsRowField(int id)
{
    return id == 1100 || (id >= 1104 && id <= 1129) || id == 1132;
}

// Whether field id is shown and open to typing for a row of bearing type `type` (the fields that do
// not depend on the type: true).
bool IsShownForType(int id, int type)
{
    if (!IsListedType(type))
        return !(id == 1122 || (id >= 1117 && id <= 1118) || (id >= 1120 && id <= 1128));
    if (id == 1122)
        return kFrictionShown[type];
    if (id == 1117 || id == 1118 || id == 1120 || id == 1121)
        return kRubberShown[type];
    if (IsDerivedEdit(id))
        return kLawTyped[type][id - kDerivedEdits[0]];
    return true;
}

}  // namespace

CTabSuperstructure::CTabSuperstructure(QWidget* parent) : CTabBODY(IDD, parent)
{
    m_doubles.assign(33, 0.0);
    m_ints.assign(4, 0);
    m_combos.resize(1);
}

int CTabSuperstructure::ProjectCode() const
{
    if (CTabsView* view = GetOwnerView())
        return view->GetProjectInfo().m_nCodeIndex;
    return g_nCurrentCode;
}

void CTabSuperstructure::OnControlsCreated()
{
    CTabBODY::OnControlsCreated();
    m_picture.Attach(Item<ui::CPictureBox>(1800));
}

void CTabSuperstructure::OnInitDialog()
{
    CTabBODY::OnInitDialog();
    ShowDeckWidthControls();
    OnCodeChanged();
}

void CTabSuperstructure::DoDataExchange(ui::CDataExchange* pDX)
{
    // The page's own binding: int 0 is check 1300 (not combo 1200, which is int 2).
    for (int k = 0; k < 33; ++k) {
        // A derived bearing value the page shows greyed is the page's own, not the user's: nothing
        // is taken from it.
        // So is the deck width it shows greyed while no width of its own is set: the width set last
        // stays in the page's data for the next time it is set.
        if (pDX->m_bSaveAndValidate && (IsDerivedEdit(1100 + k) || k == 3) && !IsControlEnabled(1100 + k))
            continue;
        ui::DDX_Text(pDX, 1100 + k, m_doubles[size_t(k)]);
        if (pDX->m_bFailed)
            return;
    }
    ui::DDX_Check(pDX, 1300, m_ints[0]);
    ui::DDX_Check(pDX, 1301, m_ints[1]);
    ui::DDX_CBIndex(pDX, 1200, m_ints[2]);
    ui::DDX_Check(pDX, 1302, m_ints[3]);
}

void CTabSuperstructure::ShowDeckWidthControls()
{
    ShowControl(1301, true);
    ShowControl(1003, true);
    ShowControl(1103, true);
}

void CTabSuperstructure::ApplyStructureKind(int kind)
{
    if (kind == 3)
        kind = m_nKind;
    if (!IsCreated())
        return;
    // An abutment has no bearing frame and one row; its bearings are entered all the same (the frame
    // goes, its fields stay).
    if (kind == 1) {
        SetDlgItemText(1701, "竖向支座反力");
        SetDlgItemText(1000, "支座线至桥台背墙距离");
        ShowGroupFrame(1700, false);
        for (int id : {1300, 1500, 1501})
            ShowControl(id, false);
    } else if (kind == 2) {
        SetDlgItemText(1701, kFirstRowCaption);
        SetDlgItemText(1000, "支座线至墩轴线的距离");
        ShowGroupFrame(1700, true);
        for (int id : {1300, 1500, 1501})
            ShowControl(id, true);
    } else {
        return;
    }
    ShowControl(1700, true);
    ShowControl(1701, true);
}

void CTabSuperstructure::OnCodeChanged()
{
    m_combos[0].SetList(18);
    if (!IsCreated())
        return;
    // The 2013 series has no labels of its own: it follows the 2004 series.
    const int code = GetRuleCodeIndex(ProjectCode());
    for (int i = 0; i < 12; ++i) {
        const bool loaded = code == 0 || code == 1;
        if (loaded)
            SetDlgItemText(1004 + i, ReactionLoadLabels(code)[size_t(i)]);
        ShowControl(1004 + i, loaded);
        ShowControl(1104 + i, loaded);
    }
    // The last value is the live load's impact factor under the 2004-series rules, a reaction
    // under the Algerian rules.
    if (code == 0)
        SetRange(1115, ui::kNonNegative);
    else
        ResetRange(1115);
}

void CTabSuperstructure::OnBearingTypeChanged()
{
    if (!IsCreated())
        return;
    auto* box = Item<QComboBox>(1200);
    const int type = box ? box->currentIndex() : -1;
    // A row of no type the list holds may have no bearings; a chosen type has one at least.
    if (type < 0 || type > 5) {
        SetRange(1116, ui::kCountOrNone);
        return;  // no selection: nothing else changes
    }
    ResetRange(1116);
    for (int id : {1022, 1122})
        ShowControl(id, kFrictionShown[type]);
    for (int id : {1017, 1117, 1018, 1118, 1020, 1120, 1021, 1121})
        ShowControl(id, kRubberShown[type]);
    // The law of a special bearing is the page's data, whatever the fields showed in between: what
    // was typed into its open fields is kept, and fields that open again show it.
    for (int i = 0; i < 6; ++i) {
        const int id = kDerivedEdits[i];
        if (!IsControlEnabled(id))
            continue;
        GetDlgItemDouble(id, m_doubles[size_t(id - 1100)]);
    }
    for (int i = 0; i < 6; ++i) {
        const int id = kDerivedEdits[i];
        const bool typedHere = kLawTyped[type][i];
        const bool opens = typedHere && !IsControlEnabled(id);
        EnableControl(id - 100, typedHere);
        EnableControl(id, typedHere);
        if (opens)
            SetDlgItemText(id, ui::FormatDouble(m_doubles[size_t(id - 1100)]));
    }
}

double CTabSuperstructure::EditValue(int k) const
{
    double v = m_doubles[size_t(k)];
    if (IsCreated()) {
        // A value outside its field's range is told when the field is left; until it is mended the
        // derived values keep to the value last taken.
        double typed = v;
        if (GetDlgItemDouble(1100 + k, typed) && CheckRange(1100 + k, typed).empty())
            v = typed;
    }
    return v;
}

void CTabSuperstructure::UpdateBearingValues()
{
    if (!IsCreated())
        return;
    // Read without the framework's exchange, so that a number half typed shows no message.
    TBearings b;
    const double count = EditValue(16);
    b.SetRow1(count, EditValue(17), EditValue(19), EditValue(18), EditValue(0), EditValue(22), EditValue(21), 0);
    b.SetRow1SecondModulus(EditValue(20));
    auto* box = Item<QComboBox>(1200);
    const int type = box ? box->currentIndex() : m_ints[2];
    b.SetRow1Types(type, IsDlgButtonChecked(1302) ? 1 : 0);
    b.SetRow1StopperGap(EditValue(29));
    b.SetVerticalCapacity(EditValue(32), true);
    if (IsSpecialType(type)) {
        // The special types take their law from the page: as typed where it is open, else as kept.
        TBearingRow& r = b.Row(true);
        double* law[6] = {&r.k1, &r.u1, &r.F1, &r.k2, &r.u2, &r.F2};
        for (int i = 0; i < 6; ++i) {
            const int k = kDerivedEdits[i] - 1100;
            *law[i] = IsControlEnabled(kDerivedEdits[i]) ? EditValue(k) : m_doubles[size_t(k)];
        }
    }
    // Reaction per bearing; a row without bearings carries none.
    b.SetBearingReaction(count > 0 ? EditValue(4) / count : 0.0, true);
    b.ComputeRowProperties(0);
    const TBearingRow& r = b.Row(true);
    const double values[6] = {r.k1, r.u1, r.F1, r.k2, r.u2, r.F2};
    // Values no bearing has (a stored row whose rubber is 0 thick) show as nothing rather than inf
    // or nan, and so do values beyond what the books print; the field of the value at fault tells
    // what it must be.
    // A value the user types (a special bearing's law) shows as the exchange shows a value, so
    // that a save takes back what is stored, to the last digit.
    for (int i = 0; i < 6; ++i) {
        const bool printable = std::isfinite(values[i]) && std::fabs(values[i]) <= ui::kLargestValue;
        const bool typed = IsSpecialType(type) && kLawTyped[type][i];
        SetDlgItemText(kDerivedEdits[i], !printable ? std::string()
                                         : typed    ? ui::FormatDouble(values[i])
                                                    : FormatC(kDerivedFormats[i], values[i]));
    }
}

void CTabSuperstructure::EnsureArrays(bool twoRows)
{
    // The data objects size the arrays; a shorter record is grown rather than written past its end.
    auto& s = m_Superstructure;
    const size_t need = twoRows ? 26 : 13;
    if (s.m_Reactions.size() < need)
        s.m_Reactions.resize(need, 0.0);
    if (s.m_HorizontalForces.size() < 3)
        s.m_HorizontalForces.resize(3, 0.0);
    if (s.m_TransverseActions.size() < 2)
        s.m_TransverseActions.resize(2, 0.0);
}

void CTabSuperstructure::StoreRow(bool row1)
{
    EnsureArrays(!row1);
    const std::vector<double>& d = m_doubles;
    const size_t base = row1 ? 0 : 13;
    for (size_t i = 0; i < 12; ++i)
        m_Superstructure.m_Reactions[base + i] = d[4 + i];
    // The bearing line shown is the reactions' one; the row's own copy of it follows it where it
    // was changed, and keeps what the record holds otherwise, as does the row's reserved value,
    // shown nowhere.
    const bool lineChanged = m_Superstructure.m_Reactions[base + 12] != d[0];
    m_Superstructure.m_Reactions[base + 12] = d[0];
    TBearingRow kept = m_Bearings.Row(row1);
    if (lineChanged)
        kept.lineDistance = d[0];
    if (row1) {
        m_Bearings.SetRow1(d[16], d[17], d[19], d[18], kept.lineDistance, d[22], d[21], kept.reserved);
        m_Bearings.SetRow1SecondModulus(d[20]);
        m_Bearings.SetRow1Types(m_ints[2], m_ints[3]);
        m_Bearings.SetRow1StopperGap(d[29]);
    } else {
        m_Bearings.SetRow2(d[16], d[17], d[19], d[18], kept.lineDistance, d[22], d[21], kept.reserved);
        m_Bearings.SetRow2SecondModulus(d[20]);
        m_Bearings.SetRow2Types(m_ints[2], m_ints[3]);
        m_Bearings.SetRow2StopperGap(d[29]);
    }
    m_Bearings.SetVerticalCapacity(d[32], row1);
    // The law of a special bearing is typed on the page: kept with the row under any type (the
    // others derive their values in the calculation and leave it alone), so that it is there again
    // when the row goes back to a special type.
    TBearingRow& r = m_Bearings.Row(row1);
    r.k1 = d[23];
    r.u1 = d[24];
    r.F1 = d[25];
    r.k2 = d[26];
    r.u2 = d[27];
    r.F2 = d[28];
}

void CTabSuperstructure::LoadRow(bool row1)
{
    EnsureArrays(!row1);
    RowValues(row1, m_doubles, m_ints[2], m_ints[3]);
}

void CTabSuperstructure::RowValues(bool row1, std::vector<double>& d, int& type, int& stopper) const
{
    const std::vector<double>& reactions = m_Superstructure.m_Reactions;
    const size_t base = row1 ? 0 : 13;
    auto reaction = [&](size_t i) { return base + i < reactions.size() ? reactions[base + i] : 0.0; };
    for (size_t i = 0; i < 12; ++i)
        d[4 + i] = reaction(i);
    d[0] = reaction(12);
    double lineDistance = 0, reserved = 0;
    if (row1) {
        m_Bearings.GetRow1(d[16], d[17], d[19], d[18], lineDistance, d[22], d[21], reserved);
        d[20] = m_Bearings.GetRow1SecondModulus();
        m_Bearings.GetRow1Types(type, stopper);
        d[29] = m_Bearings.GetRow1StopperGap();
    } else {
        m_Bearings.GetRow2(d[16], d[17], d[19], d[18], lineDistance, d[22], d[21], reserved);
        d[20] = m_Bearings.GetRow2SecondModulus();
        m_Bearings.GetRow2Types(type, stopper);
        d[29] = m_Bearings.GetRow2StopperGap();
    }
    m_Bearings.GetVerticalCapacity(d[32], row1);
    const TBearingRow& r = m_Bearings.Row(row1);
    d[23] = r.k1;
    d[24] = r.u1;
    d[25] = r.F1;
    d[26] = r.k2;
    d[27] = r.u2;
    d[28] = r.F2;
}

void CTabSuperstructure::SetRowButtons(bool firstRowShown)
{
    SetDlgItemText(1500, firstRowShown ? kSwitchToSecond : kSwitchToFirst);
    SetDlgItemText(1501, firstRowShown ? kCopyFromSecond : kCopyFromFirst);
}

void CTabSuperstructure::StoreRecords()
{
    auto& s = m_Superstructure;
    EnsureArrays(false);
    s.m_TransverseActions[0] = m_doubles[1];
    s.m_TransverseActions[1] = m_doubles[2];
    s.m_HorizontalForces[0] = m_doubles[30];
    s.m_HorizontalForces[2] = m_doubles[31];
    // An abutment carries one row whatever the hidden check holds.
    s.m_nTwoRows = m_nKind == 1 ? 0 : m_ints[0];
    m_Bearings.m_nRowLayout = s.m_nTwoRows != 0 ? 2 : 0;
    // The row shown is the row stored. Row 2 is shown only on a pier; when "两排支座" was just
    // cleared with row 2 shown, the typed values still belong to row 2.
    // A single-row pier keeps its second row as it was, its bearing line too, for the time the row
    // is ticked again; nothing is calculated of it meanwhile.
    if (m_nKind == 1 || (m_nKind == 2 && IsFirstRowShown())) {
        StoreRow(true);
    } else if (m_nKind == 2) {
        StoreRow(false);
    }
    s.SetDeckWidthOverride(m_ints[1], m_doubles[3]);
}

void CTabSuperstructure::TakeValuesAsTyped()
{
    for (int k = 0; k < int(m_doubles.size()); ++k) {
        const int id = 1100 + k;
        if (!(IsDerivedEdit(id) && !IsControlEnabled(id)))
            GetDlgItemDouble(id, m_doubles[size_t(k)]);
    }
    m_ints[0] = IsDlgButtonChecked(1300);
    m_ints[1] = IsDlgButtonChecked(1301);
    if (auto* box = Item<QComboBox>(1200); box && box->currentIndex() >= 0)
        m_ints[2] = box->currentIndex();
    m_ints[3] = IsDlgButtonChecked(1302);
}

void CTabSuperstructure::StoreAsTyped()
{
    bool taken;
    {
        ui::CQuietExchange quiet;
        taken = CGeneralDialog::ExchangeData(true);
    }
    if (!taken)
        TakeValuesAsTyped();
    StoreRecords();
}

void CTabSuperstructure::LeaveSecondRow()
{
    // The second row is no longer calculated: what it shows is kept as it stands, and the first
    // row is shown.
    StoreAsTyped();
    SetRowButtons(true);
    ExchangeData(false);
    EnableControl(1015, true);
    EnableControl(1115, true);
    SetModified(true);
}

bool CTabSuperstructure::ExchangeRecords(bool save)
{
    auto& s = m_Superstructure;
    if (save) {
        if (!CGeneralDialog::ExchangeData(true))
            return false;
        StoreRecords();
        return true;
    }

    EnsureArrays(false);
    m_doubles[1] = s.m_TransverseActions[0];
    m_doubles[2] = s.m_TransverseActions[1];
    m_doubles[30] = s.m_HorizontalForces[0];
    m_doubles[31] = s.m_HorizontalForces[2];
    m_ints[0] = s.m_nTwoRows ? 1 : 0;
    if (s.m_nTwoRows == 0 || m_nKind == 1) {
        if (IsCreated()) {
            if (IsControlVisible(1500))
                ShowControl(1500, false);
            if (IsControlVisible(1501))
                ShowControl(1501, false);
            // With one row the page shows row 1, whatever it showed before.
            SetRowButtons(true);
            EnableControl(1015, true);
            EnableControl(1115, true);
        }
        LoadRow(true);
    } else if (m_nKind == 2) {
        if (IsCreated()) {
            if (!IsControlVisible(1500))
                ShowControl(1500, true);
            if (!IsControlVisible(1501))
                ShowControl(1501, true);
        }
        LoadRow(IsFirstRowShown());
    } else {
        LoadRow(true);
    }
    int flag = 0;
    s.GetDeckWidthOverride(flag, m_doubles[3]);
    m_ints[1] = flag ? 1 : 0;
    return CGeneralDialog::ExchangeData(false) || !IsCreated();
}

bool CTabSuperstructure::ExchangeData(bool save)
{
    if (save)
        return ExchangeRecords(true);
    bool ok = ExchangeRecords(false);
    if (!IsCreated())
        return ok;
    ShowDeckWidthControls();
    ApplyStructureKind(3);
    LockLiveLoadReactions(!IsControlEnabled(1300));
    OnTwoRowsCheck();
    OnDeckWidthCheck();
    OnBearingTypeChanged();
    UpdateBearingValues();
    return ok;
}

std::vector<std::pair<int, std::string>> CTabSuperstructure::HiddenRowFaults() const
{
    std::vector<std::pair<int, std::string>> faults;
    // The row not shown of a pier with two rows, as its fields would hold it.
    if (!IsCreated() || m_nKind != 2 || !IsDlgButtonChecked(1300))
        return faults;
    const bool row1 = !IsFirstRowShown();
    std::vector<double> d(m_doubles.size(), 0.0);
    int type = 0, stopper = 0;
    RowValues(row1, d, type, stopper);
    for (int k = 0; k < int(d.size()); ++k) {
        const int field = 1100 + k;
        if (!IsRowField(field) || !IsShownForType(field, type))
            continue;
        // The reactions the design code labels; reaction row 12 is open on row 1 only, the
        // live-load reactions as the page's lock leaves them.
        const bool reaction = field >= 1104 && field <= 1115;
        if (reaction && (!IsControlVisible(field) || (field == 1115 ? !row1 : !IsControlEnabled(field))))
            continue;
        ui::NumberRange range = GetRange(field);
        if (field == 1116)
            range = IsListedType(type) ? ui::kCount : ui::kCountOrNone;
        if (std::string m = ui::ValueMessage(GetFieldName(field), range, d[size_t(k)]); !m.empty())
            faults.emplace_back(field, RowName(row1) + m);
    }
    return faults;
}

bool CTabSuperstructure::FindHiddenBadValue(int& id, std::string& message) const
{
    const std::vector<std::pair<int, std::string>> faults = HiddenRowFaults();
    if (faults.empty())
        return false;
    id = faults.front().first;
    message = faults.front().second;
    return true;
}

std::vector<std::string> CTabSuperstructure::HiddenValuesOutOfRange() const
{
    std::vector<std::string> messages;
    for (const auto& [id, message] : HiddenRowFaults())
        messages.push_back(message);
    return messages;
}

bool CTabSuperstructure::CheckHiddenValues()
{
    int id = 0;
    std::string message;
    if (!FindHiddenBadValue(id, message))
        return true;
    if (ui::CQuietExchange::Active())
        return false;
    // The row that holds the value is shown, and its field tells as if the value had been typed.
    OnSwitchBearingRow();
    CheckNumberEdits();
    return false;
}

bool CTabSuperstructure::IsFirstRowShown() const
{
    return !IsCreated() || GetDlgItemText(1500) == kSwitchToSecond;
}

void CTabSuperstructure::OnSwitchBearingRow()
{
    if (!IsCreated())
        return;
    // A field of the row shown that holds what it refuses keeps the row shown: the message names
    // the row, as the check of the row not shown names it.
    if (int id = 0; IsPier() && IsDlgButtonChecked(1300) && !ui::CQuietExchange::Active()) {
        std::string message;
        if (FindBadNumberEdit(id, message) && IsRowField(id)) {
            ReportBadNumber(id, RowName(IsFirstRowShown()) + message);
            return;
        }
    }
    if (!ExchangeData(true))
        return;  // a value that is no number stays on the page to be mended
    if (IsFirstRowShown()) {
        SetRowButtons(false);
        ExchangeData(false);
        SetDlgItemText(1701, kSecondRowCaption);
        EnableControl(1015, false);
        EnableControl(1115, false);
    } else {
        SetRowButtons(true);
        ExchangeData(false);
        SetDlgItemText(1701, kFirstRowCaption);
        EnableControl(1015, true);
        EnableControl(1115, true);
    }
    SetModified(true);
}

void CTabSuperstructure::OnCopyBearingRow()
{
    if (!IsCreated())
        return;
    // What is typed on the page belongs to the shown row: stored as it stands before copying, a
    // value its field refuses too (the copy is what fills a row as it comes, of no bearings).
    StoreAsTyped();
    std::vector<double>& v = m_Superstructure.m_Reactions;
    if (v.size() < 26)
        return;
    const bool intoSecond = GetDlgItemText(1501) == kCopyFromFirst;
    for (size_t i = 0; i <= 12; ++i) {
        if (i == 11)
            continue;  // reaction row 12 belongs to its row
        if (intoSecond)
            v[13 + i] = v[i];
        else
            v[i] = v[13 + i];
    }
    // A row of no bearings could carry none of the reactions it takes: it takes the other row's
    // bearings with them (a row with bearings keeps its own).
    m_Bearings.StartRowFromOther(!intoSecond);
    ExchangeRecords(false);
    OnBearingTypeChanged();  // the fields of the row's type, which it may have taken
    UpdateBearingValues();   // what the row's type derives, from the copied reactions
    SetModified(true);
}

void CTabSuperstructure::OnTwoRowsCheck()
{
    if (!IsCreated())
        return;
    // An abutment carries one row whatever the record says.
    if (IsDlgButtonChecked(1300) && m_nKind != 1) {
        ShowControl(1500, true);
        ShowControl(1501, true);
        const std::string b = GetDlgItemText(1500);
        if (b == kSwitchToFirst)
            SetDlgItemText(1701, kSecondRowCaption);
        else if (b == kSwitchToSecond)
            SetDlgItemText(1701, kFirstRowCaption);
        SetPicture(315);
    } else {
        if (!IsFirstRowShown())
            LeaveSecondRow();
        ShowControl(1500, false);
        ShowControl(1501, false);
        SetDlgItemText(1701, kOneRowCaption);
        if (m_nKind == 1)
            SetPicture(316);
        else if (m_nKind == 2)
            SetPicture(314);
    }
}

void CTabSuperstructure::OnDeckWidthCheck()
{
    if (!IsCreated())
        return;
    // The page's own width is its data: what was typed is kept while the general data's width is
    // shown greyed, and shown again when the page's width is set once more.
    if (!IsDlgButtonChecked(1301)) {
        if (IsControlEnabled(1103))
            GetDlgItemDouble(1103, m_doubles[3]);
        CopyDeckWidth();
        EnableControl(1103, false);
    } else {
        if (!IsControlEnabled(1103))
            SetDlgItemText(1103, ui::FormatDouble(m_doubles[3]));
        EnableControl(1103, true);
    }
}

void CTabSuperstructure::CopyDeckWidth()
{
    if (!IsCreated() || IsDlgButtonChecked(1301))
        return;
    if (CGeneralDialog* general = GetPage(0))
        if (general != this && general->IsCreated())
            SetDlgItemText(1103, general->GetDlgItemText(1100));
}

void CTabSuperstructure::LockLiveLoadReactions(bool lock)
{
    if (!IsCreated())
        return;
    if (lock) {
        if (m_nKind == 2 && !IsDlgButtonChecked(1300)) {
            // The second row is turned on here by the program, not chosen: one of no bearings starts
            // as the first row (what is typed there stored first), so that it holds.
            {
                ui::CQuietExchange quiet;
                ExchangeRecords(true);
            }
            m_Bearings.StartSecondRowFromFirst();
            CheckDlgButton(1300, 1);
            OnTwoRowsCheck();
        }
        EnableControl(1300, false);
        for (int id = 1106; id <= 1113; ++id)
            EnableControl(id, false);
    } else {
        EnableControl(1300, true);
        for (int id = 1106; id <= 1113; ++id)
            EnableControl(id, true);
    }
}

void CTabSuperstructure::SetPicture(int id)
{
    if (m_nPictureId == id)
        return;
    m_nPictureId = id;
    m_picture.SetBitmapId(id);
    m_picture.ReloadBitmap();
    // The page draws its own pictures when the program's resources have none of that id.
    if (ui::CPictureBox* box = m_picture.GetBox(); box && !box->HasImage())
        box->SetImage(BearingPicture(id));
}

void CTabSuperstructure::OnEditChange(int id)
{
    // The values the derived ones are computed from: the reaction of row 1 (per bearing), the count,
    // the rubber's area, thickness and seismic modulus, the friction and the vertical capacity.
    if (id == 1104 || id == 1116 || id == 1117 || id == 1118 || id == 1121 || id == 1122 || id == 1132)
        UpdateBearingValues();
    CTabBODY::OnEditChange(id);
}

void CTabSuperstructure::OnComboSelChange(int id)
{
    if (id == 1200) {
        OnBearingTypeChanged();
        UpdateBearingValues();
    }
    CTabBODY::OnComboSelChange(id);
}

void CTabSuperstructure::OnButtonClicked(int id)
{
    if (id == 1500)
        OnSwitchBearingRow();
    else if (id == 1501)
        OnCopyBearingRow();
    else
        CTabBODY::OnButtonClicked(id);
}

void CTabSuperstructure::OnCheckClicked(int id)
{
    CTabBODY::OnCheckClicked(id);
    if (id == 1300)
        OnTwoRowsCheck();
    else if (id == 1301)
        OnDeckWidthCheck();
}

void CTabSuperstructure::showEvent(QShowEvent* e)
{
    CTabBODY::showEvent(e);
    OnDeckWidthCheck();
}
