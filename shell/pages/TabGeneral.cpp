/*
 * Serves the general data page of a support view: deck widths, skew, grade and spans, the load
 * classes, the horizontal force parameters and the seismic parameters, with a deck sketch in
 * control 998. The form below is registered under the page's IDD; DoDataExchange ties edits
 * 1100-1114 to the doubles 0-14, combos 1200-1205 to the ints 0-5 and checks 1300 and 1301 to the
 * ints 6 and 7. ExchangeRecords moves those vectors to and from m_Superstructure and m_Seismic,
 * and ExchangeData adds the control states on loading. OnCodeChanged picks the combo lists and the
 * controls shown by the rule code. Each edit, combo or check event ends in UpdateSketch, which
 * saves the records quietly before redrawing.
 */
#include "shell/pages/TabGeneral.h"

#include <algorithm>
#include <cmath>

#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "shell/GeneralView.h"
#include "shell/TabsView.h"
#include "sketch/Pictal.h"

namespace {

// Controls by id and caption, grouped; the second list gives the value kind of each edit it names,
// and edits it does not name get none.
const ui::FormDef kGeneralForm = {"通用数据", 0, 0, {
    {1700, ui::Group, "桥面信息"},
    {1000, ui::Label, "桥面净宽"}, {1100, ui::Edit},
    {1001, ui::Label, "左护栏宽"}, {1101, ui::Edit},
    {1002, ui::Label, "右护栏宽"}, {1102, ui::Edit},
    {1003, ui::Label, "斜交角度"}, {1103, ui::Edit},
    {1004, ui::Label, "桥面纵坡"}, {1104, ui::Edit},
    {1013, ui::Label, "左侧跨径"}, {1113, ui::Edit},
    {1014, ui::Label, "右侧跨径"}, {1114, ui::Edit},
    {1600, ui::Label, "桥梁等级"}, {1200, ui::Combo},
    {1601, ui::Label, "军事荷载"}, {1201, ui::Combo},
    {1602, ui::Label, "特殊荷载"}, {1202, ui::Combo},
    {1300, ui::Check, "单向行驶"},
    {0, ui::EndGroup},
    {1701, ui::Group, "水平力计算参数"},
    {1005, ui::Label, "设计车道数"}, {1105, ui::Edit},
    {1006, ui::Label, "制动车列数"}, {1106, ui::Edit},
    {1007, ui::Label, "总制动力"}, {1107, ui::Edit},
    {1008, ui::Label, "温度变化值(±)"}, {1108, ui::Edit},
    {1009, ui::Label, "主梁线膨胀系数"}, {1109, ui::Edit},
    {1010, ui::Label, "收缩徐变降温(－)"}, {1110, ui::Edit},
    {0, ui::EndGroup},
    {1702, ui::Group, "地震力计算参数"},
    {1603, ui::Label, "地震区域划分"}, {1203, ui::Combo},
    {1604, ui::Label, "场地土类型"}, {1204, ui::Combo},
    {1605, ui::Label, "结构用途组"}, {1205, ui::Combo},
    {1301, ui::Check, "动峰值加速度"},
    {1011, ui::Label, "g"}, {1111, ui::Edit},
    {1012, ui::Label, "区划图特征周期(s)"}, {1112, ui::Edit},
    {0, ui::EndGroup},
    {1704, ui::Group, "桥面示意图", 0, 0, 0, 0, ui::NewColumn},
    {998, ui::Custom, "Pictal", 0, 0, 260, 180},
    {0, ui::EndGroup},
}, {
    {1100, ui::kSize}, {1101, ui::kSizeOrNone}, {1102, ui::kSizeOrNone}, {1105, ui::kCountOrNone},
    {1106, ui::kCountOrNone}, {1111, ui::kAnyValue, "动峰值加速度"}, {1113, ui::kDistance}, {1114, ui::kDistance},
    // (A negative span above asks for the live-load reactions of simply supported beams.)
    {1103, ui::kSkewAngle}, {1109, ui::kNonNegative}, {1112, ui::kNonNegative},
}};
// Ties the page's IDD to the form above when the program's statics are initialised.
const ui::FormRegistration kRegistration(CTabGeneral::IDD, kGeneralForm);

const char* const kSpectrumCaption = "水平设计加速度反应谱";
const char* const kDeckCaption = "桥面示意图";

}  // namespace

CTabGeneral::CTabGeneral(QWidget* parent) : CTabBODY(IDD, parent), m_pictal(std::make_unique<CPictal>())
{
    // 15 doubles for edits 1100-1114; 8 ints, where 0-5 are combos 1200-1205, 6 is check 1300 and
    // 7 is check 1301.
    m_doubles.assign(15, 0.0);
    m_ints.assign(8, 0);
    m_combos.resize(6);
}

CTabGeneral::~CTabGeneral() = default;

// Uses the owner view's code index, or the global current code while the page sits in no view.
int CTabGeneral::ProjectCode() const
{
    if (CTabsView* view = GetOwnerView())
        return view->GetProjectInfo().m_nCodeIndex;
    return g_nCurrentCode;
}

// Uses the owner view's structure kind, falling back to the span mode outside a view.
int CTabGeneral::ViewKind() const
{
    if (CTabsView* view = GetOwnerView())
        return view->GetStructureKind();
    return m_nSpanMode;
}

CPictal* CTabGeneral::GetDrawingControl() { return m_pictal.get(); }

void CTabGeneral::DoDataExchange(ui::CDataExchange* pDX)
{
    for (int k = 0; k < 15; ++k) {
        ui::DDX_Text(pDX, 1100 + k, m_doubles[size_t(k)]);
        // A failed field stops the exchange, so the combos and checks are not exchanged either.
        if (pDX->m_bFailed)
            return;
    }
    // A combo without a list (the Algerian classes under the 2004 series) keeps the stored class.
    for (int k = 0; k < 6; ++k)
        if (m_combos[size_t(k)].GetCount() > 0)
            ui::DDX_CBIndex(pDX, 1200 + k, m_ints[size_t(k)]);
    ui::DDX_Check(pDX, 1300, m_ints[6]);
    ui::DDX_Check(pDX, 1301, m_ints[7]);
}

void CTabGeneral::OnInitDialog()
{
    CTabBODY::OnInitDialog();
    OnCodeChanged();
    UpdateSpanControls();
}

// On save, a failed control read matters only once the page is made; before that, the vectors go
// to the records as they stand.
bool CTabGeneral::ExchangeRecords(bool save)
{
    std::vector<double>& d = m_doubles;
    std::vector<int>& n = m_ints;
    if (save) {
        if (!CGeneralDialog::ExchangeData(true) && IsCreated())
            return false;
        // The deck's reserved value is shown nowhere: kept as stored.
        double c0, c1, c2, c3, c4, c5, c6, reserved;
        int i0, i1, i2, i3;
        // Read into temporaries only to recover the reserved value, which the page does not hold.
        m_Superstructure.GetDeckData(c0, c1, c2, c3, c4, c5, c6, reserved, i0, i1, i2, i3);
        // The record's argument order puts the spans d[13] and d[14] between the railings and
        // d[3], d[4].
        m_Superstructure.SetDeckData(d[0], d[1], d[2], d[13], d[14], d[3], d[4], reserved, n[6], n[0], n[1], n[2]);
        m_Superstructure.SetHorizontalForceData(d[5], d[6], d[7], d[8], d[9]);
        m_Superstructure.SetShrinkageDrop(d[10]);
        m_Seismic.SetClasses(n[3], n[4], n[5]);
        // The sign of the stored acceleration carries the check box: a cleared box stores the value
        // with its sign bit set (so a zero becomes -0.0), a set box a value without it.
        // A cleared box keeps the value the record holds, not the 0.00 its greyed field shows.
        const double a = std::fabs(d[11]);
        // E.g. box set with 0.15 stores 0.15, and with -0.15 stores 0.0; box cleared with a greyed
        // field and 0.2 kept stores -0.2; box cleared with an enabled field showing 0 stores -0.0.
        if (n[7])
            m_Seismic.SetPeakAcceleration(std::signbit(d[11]) ? 0.0 : a);
        else
            m_Seismic.SetPeakAcceleration(-(IsCreated() && !IsControlEnabled(1111) ? m_dKeptAcceleration : a));
        // Rule code 0 saves edit 1112 as the characteristic period and code 1 as the reaction
        // factor; any other code saves neither.
        const int code = GetRuleCodeIndex(ProjectCode());  // the 2013 series as the 2004 series
        if (code == 0)
            m_Seismic.SetCharacteristicPeriod(d[12]);
        else if (code == 1)
            m_Seismic.SetReactionFactor(d[12]);
        return true;
    }

    double reserved = 0;
    m_Superstructure.GetDeckData(d[0], d[1], d[2], d[13], d[14], d[3], d[4], reserved, n[6], n[0], n[1], n[2]);
    m_Superstructure.GetHorizontalForceData(d[5], d[6], d[7], d[8], d[9]);
    d[10] = m_Superstructure.GetShrinkageDrop();
    m_Seismic.GetClasses(n[3], n[4], n[5]);
    const double a = m_Seismic.GetPeakAcceleration();
    // The sign bit decides the check: a stored -0.0 loads as a cleared box with 0 shown.
    n[7] = std::signbit(a) ? 0 : 1;
    d[11] = std::fabs(a);
    // Remembered so that a cleared box can save this magnitude instead of the 0 its greyed field
    // shows.
    m_dKeptAcceleration = d[11];
    const int code = GetRuleCodeIndex(ProjectCode());  // the 2013 series as the 2004 series
    if (code == 0)
        d[12] = m_Seismic.GetCharacteristicPeriod();
    else if (code == 1)
        d[12] = m_Seismic.GetReactionFactor();
    return CGeneralDialog::ExchangeData(false) || !IsCreated();
}

bool CTabGeneral::ExchangeData(bool save)
{
    if (save)
        return ExchangeRecords(true);
    // After loading, the field follows the check, CheckCodeMinimum rewrites its text, and -1
    // redraws the deck after a quiet save.
    bool ok = ExchangeRecords(false);
    if (IsCreated()) {
        EnableControl(1111, IsDlgButtonChecked(1301) != 0);
        CheckCodeMinimum();
        UpdateSketch(-1);
    }
    return ok;
}

void CTabGeneral::OnCodeChanged()
{
    // The 2013 series shows the page of the 2004 series.
    const int code = GetRuleCodeIndex(ProjectCode());
    // Lists are set even before the page is made, so DoDataExchange sees which combos have lists;
    // only the show and caption steps need the controls.
    if (code == 0) {
        m_combos[3].SetList(35);
        m_combos[4].SetList(34);
        m_combos[5].SetList(36);
        m_combos[0].SetList(32);
        // The military and special loads have no list here: the page keeps their stored classes.
        for (int k : {1, 2}) {
            m_combos[size_t(k)].SetList(CComboBoxX::kNoList);
            m_combos[size_t(k)].ResetContent();
        }
        if (!IsCreated())
            return;
        for (int id : {1600, 1200})
            ShowControl(id, true);
        // What the Algerian rules show beyond the 2004 series hides again (as the span controls
        // hide the seismic group when the page is made).
        for (int id : {1601, 1201, 1602, 1202, 1702, 1603, 1203, 1604, 1204, 1605, 1205, 1011, 1111})
            ShowControl(id, false);
        SetDlgItemText(1600, "汽车荷载");
        SetDlgItemText(1012, "区划图特征周期(s)");
    } else if (code == 1) {
        m_combos[0].SetList(29);
        m_combos[1].SetList(30);
        m_combos[2].SetList(31);
        m_combos[3].SetList(35);
        m_combos[4].SetList(34);
        m_combos[5].SetList(36);
        if (!IsCreated())
            return;
        for (int id : {1600, 1200, 1601, 1201, 1602, 1202, 1702, 1603, 1203, 1604, 1204, 1605, 1205, 1011, 1111})
            ShowControl(id, true);
        SetDlgItemText(1600, "桥梁等级");
        // Only structure kinds 1 and 2 relabel edit 1112; any other kind keeps the caption it had.
        const int kind = ViewKind();
        if (kind == 1 || kind == 2)
            SetDlgItemText(1012, "支反力系数");
        CheckCodeMinimum();
    }
}

// Span mode 1 shows one span captioned as the bridge span, 2 shows both, 3 hides both, and any
// other mode leaves them as they are.
void CTabGeneral::UpdateSpanControls()
{
    m_pictal->SetAutoFit(true);
    if (!IsCreated())
        return;
    switch (m_nSpanMode) {
    case 1:
        ShowControl(1013, true);
        ShowControl(1113, true);
        SetDlgItemText(1013, "桥梁跨径");
        ShowControl(1014, false);
        ShowControl(1114, false);
        break;
    case 2:
        ShowControl(1013, true);
        ShowControl(1113, true);
        SetDlgItemText(1013, "左侧跨径");
        ShowControl(1014, true);
        ShowControl(1114, true);
        break;
    case 3:
        for (int id : {1013, 1113, 1014, 1114})
            ShowControl(id, false);
        break;
    default:
        break;
    }
    // Runs after OnCodeChanged in OnInitDialog, so the seismic group starts hidden whatever the
    // code.
    for (int id : {1702, 1301, 1011, 1111, 1012, 1112, 1603, 1203, 1604, 1204, 1605, 1205})
        ShowControl(id, false);
}

// A field that holds no number counts as 0; a cleared box shows 0, and a negative value under a
// set box becomes 0 only if the user answers yes.
void CTabGeneral::CheckCodeMinimum()
{
    if (!IsCreated())
        return;
    double v = m_doubles[11];
    if (!GetDlgItemDouble(1111, v))
        v = 0;
    if (IsDlgButtonChecked(1301)) {
        if (v < 0 && PromptMessage("当前设定的参数值低于规范要求，是否按规范要求设定？",
                                   MB_ICONINFORMATION | MB_YESNO) == IDYES)
            v = 0;
    } else {
        v = 0;
    }
    // Two decimals where they hold the value whole, else every digit: what is saved is the value.
    double shown = 0;
    // E.g. 0.15 shows as "0.15", but 0.125 does not survive "%.2f", so every digit is shown.
    const std::string fixed = FormatC("%.2f", v);
    const std::string text = ui::ParseDouble(fixed, shown) && shown == v ? fixed : ui::FormatDouble(v);
    // The text is written only when it differs, so an unchanged field raises no change
    // notification.
    if (GetDlgItemText(1111) != text) {
        // The change notification of this write is not a user edit.
        m_bSkipNextChange = 0;
        SetDlgItemText(1111, text);
        m_bSkipNextChange = 1;
    }
}

void CTabGeneral::OnVaryingCheck()
{
    if (IsDlgButtonChecked(1301)) {
        EnableControl(1111, true);
    } else {
        // The value the field held is the one the record keeps while the box is cleared.
        if (double typed = m_doubles[11]; IsControlEnabled(1111) && GetDlgItemDouble(1111, typed))
            m_dKeptAcceleration = std::fabs(typed);
        CheckCodeMinimum();
        EnableControl(1111, false);
    }
}

void CTabGeneral::OnEditChange(int id)
{
    // The one change raised by CheckCodeMinimum's write is consumed here and does not reach
    // CTabBODY::OnEditChange.
    if (id == 1111 && m_bSkipNextChange == 0) {
        m_bSkipNextChange = 1;
        return;
    }
    CTabBODY::OnEditChange(id);
}

void CTabGeneral::OnEditKillFocus(int id)
{
    if (id == 1111)
        CheckCodeMinimum();
    UpdateSketch(id);
}

void CTabGeneral::OnEditSetFocus(int id) { UpdateSketch(id); }

void CTabGeneral::OnComboSelChange(int id)
{
    // A change of seismic zone or use group checks the peak acceleration again.
    if (id == 1203 || id == 1205)
        CheckCodeMinimum();
    CTabBODY::OnComboSelChange(id);
    UpdateSketch(id);
}

void CTabGeneral::OnCheckClicked(int id)
{
    if (id == 1301)
        OnVaryingCheck();
    CTabBODY::OnCheckClicked(id);
    UpdateSketch(id);
}

void CTabGeneral::UpdateSketch(int controlId)
{
    // The save and the drawing can lead back here. The guard is static and so shared by every page
    // on the thread.
    static thread_local bool busy = false;
    if (busy || !IsCreated())
        return;
    busy = true;
    // Id 0 draws from the records as held; -1 and the real ids save the edits first, and a field
    // without a number leaves the records unchanged.
    if (controlId != 0) {
        ui::CQuietExchange quiet;  // a value that is no number keeps the records (and the focus)
        ExchangeRecords(true);
    }
    CPictal* ctl = m_pictal->IsValid() ? m_pictal.get() : nullptr;
    ClearDrawing(ctl);
    switch (controlId) {
    // The spectrum controls only change the caption, so the cleared control stays empty.
    case 1111: case 1112: case 1203: case 1204: case 1205: case 1301:
        SetDlgItemText(1704, kSpectrumCaption);
        break;
    default:
        SetDlgItemText(1704, kDeckCaption);
        DrawDeckSketch();
        break;
    }
    UpdateDrawing(ctl);
    busy = false;
}

// Draws from the saved record, not the edits: the deck line at height 0 across the total width,
// edges dropping 0.2, sloping in to 0.4 W at -0.4, webs down to -0.8 and a dashed bottom line.
void CTabGeneral::DrawDeckSketch()
{
    CPictal* ctl = m_pictal->IsValid() ? m_pictal.get() : nullptr;
    if (!ctl)
        return;
    const TSuperstructure& s = m_Superstructure;
    const double W = s.GetTotalWidth();
    const int blue = 0xFF0000;
    DrawLine(ctl, -W / 2, 0, W / 2, 0, blue, 2, 0, 1);
    for (double side : {-1.0, 1.0}) {
        DrawLine(ctl, side * W / 2, 0, side * W / 2, -0.2, blue, 2, 0, 1);
        DrawLine(ctl, side * W / 2, -0.2, side * 0.4 * W, -0.4, blue, 2, 0, 1);
        DrawLine(ctl, side * 0.4 * W, -0.4, side * 0.4 * W, -0.8, blue, 2, 0, 1);
    }
    DrawLine(ctl, -0.4 * W, -0.8, 0.4 * W, -0.8, 0xFF00FF, 1, 2, 1);

    DrawRailingProfile(ctl, -W / 2, 0, 1.0, s.m_dLeftRailing, true);
    DrawRailingProfile(ctl, W / 2, 0, 1.0, s.m_dRightRailing, false);

    double lanes = s.m_dLanes;
    if (!std::isfinite(lanes))
        lanes = 0;
    // A non-finite count is 0 and the rest is clamped to [-1, 100] and truncated, so 2.7 draws 2;
    // a negative count asks JTG2004 for the lanes of the clear width.
    int n = static_cast<int>(std::clamp(lanes, -1.0, 100.0));
    if (n < 0)
        n = static_cast<int>(JTG2004::GetLaneCount(s.m_dClearWidth, false, s.m_nOneWay != 0, false));
    n = std::clamp(n, 0, 100);  // a sketch, not a traffic jam
    const double left = -W / 2 + s.m_dLeftRailing + 0.5;
    // Two-way with an even count draws half from the left heading one way and half from the right;
    // e.g. for n = 4 the right vehicles start at W/2 - railing - 3.0 and - 6.1.
    if (s.m_nOneWay == 0 && n % 2 == 0) {
        for (int i = 0; i < n / 2; ++i)
            DrawVehicle(ctl, left + 3.1 * i, 0, true, 3.6, 2.5, 0.6, 1.8, true);
        for (int i = n / 2; i < n; ++i)
            DrawVehicle(ctl, W / 2 - s.m_dRightRailing - 0.5 - 2.5 - 3.1 * (i - n / 2), 0, false, 3.6, 2.5, 0.6, 1.8,
                        true);
    } else {
        for (int i = 0; i < n; ++i)
            DrawVehicle(ctl, left + 3.1 * i, 0, true, 3.6, 2.5, 0.6, 1.8, true);
    }
}
