#include "tools/ui/PileToolView.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QMainWindow>
#include <QStatusBar>
#include <QWidget>

#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "model/util/Text.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "shell/GeneralDialog.h"
#include "shell/MainFrame.h"
#include "shell/TalvorDoc.h"

namespace {

// The value arrays shared by both forms.
constexpr int kPileConcrete = 0;  // n[0], combo 1200
constexpr int kPileType = 1;      // n[1], combo 1201
constexpr int kArrangement = 2;   // n[2], combo 1202
constexpr int kSize = 5;          // d[5], edit 1105
constexpr int kScour = 6;         // d[6], edit 1106
constexpr int kLength = 7;        // d[7], edit 1107
constexpr int kEmbedment = 8;     // d[8], edit 1108
constexpr int kCountAcross = 9;   // d[9], edit 1109
constexpr int kCountAlong = 10;   // d[10], edit 1110
constexpr int kSpacingAcross = 11;  // d[11], edit 1111
constexpr int kSpacingAlong = 12;   // d[12], edit 1112

// The pile labels of the sketch: as tall as the form's texts where there is room, else one smaller
// height for all of them, never below the least height that still reads (a group of piles at a
// few metres on a wide cap shows its piles a few tens of pixels apart).
constexpr double kWantedPixels = 14;
constexpr double kReadablePixels = 6.5;
constexpr double kEdgePixels = 4;

}  // namespace

std::vector<ui::FieldRange> PileToolRanges(int crossEdit, std::vector<ui::FieldRange> own)
{
    std::vector<ui::FieldRange> ranges = {
        {1105, ui::kSize}, {1106, ui::kDistance}, {1107, ui::kSizeOrNone}, {1108, ui::kSizeOrNone},
        {1109, ui::kCount}, {1110, ui::kCount}, {1111, ui::kSizeOrNone}, {1112, ui::kSizeOrNone},
        {1113, ui::kDistance}, {1114, ui::kDistance}, {1116, ui::kNonNegative}, {1117, ui::kNonNegative},
        {1118, ui::kNonNegative},
        {crossEdit, ui::kSize, "桩基横桥向边长"},
        {1115, ui::NumberRange{.low = 0, .high = 90, .belowHigh = true}},
    };
    ranges.insert(ranges.end(), own.begin(), own.end());
    return ranges;
}

std::vector<ui::FieldRelation> PileToolRelations(int shapeCombo, int crossEdit, const TPileToolCap& cap,
    int largestPileCount, std::vector<ui::FieldRelation> own)
{
    auto combo = [](const ui::CForm& form, int id) {
        const auto* box = form.Item<QComboBox>(id);
        return box ? box->currentIndex() : -1;
    };
    // A rectangular pile's first size is its side along the bridge, the second its side across.
    auto rectangular = [=](const ui::CForm& form) { return combo(form, shapeCombo) == 1; };
    // Whether piles of the shape shown stand on or in one another at these centres.
    auto overlap = [=](const ui::CForm& form, const std::vector<CCoord>& piles) {
        double first = 0, second = -1;
        if (!form.FieldValue(1105, first))
            return false;
        const int shape = rectangular(form) ? 1 : 0;
        if (shape == 1 && !form.FieldValue(crossEdit, second))
            second = first;
        return PilesOverlap(piles, shape, first, second);
    };
    auto regular = [=](const ui::CForm& form) { return combo(form, 1202) >= 0 && combo(form, 1202) <= 2; };
    // Whether the piles stand whole on a rectangle of the extents across and along about the origin.
    // A block of no extent (the pile forces' foundation not given) holds no piles to check.
    auto within = [=](const ui::CForm& form, const std::vector<CCoord>& piles, double across, double along) {
        double first = 0, second = -1;
        if (!(across > 0 && along > 0) || !form.FieldValue(1105, first))
            return true;
        const int shape = combo(form, shapeCombo) == 1 ? 1 : 0;
        if (shape == 1 && !form.FieldValue(crossEdit, second))
            second = first;
        return PilesWithin(piles, shape, first, second, {TPlanBox{-across / 2, across / 2, -along / 2, along / 2, 0.0}});
    };
    std::vector<ui::FieldRelation> relations = {
        // A quincunx that does not fit its counts would be calculated as the regular arrangement.
        {{1110}, "梅花排列时，%1必须为不小于3的奇数。",
            [=](const ui::CForm& f, const std::vector<double>& v) { return TPileGroup::QuincunxRowsFit(combo(f, 1202), v[0]); }},
        {{1109}, "内梅花排列时，%1必须不少于2。",
            [=](const ui::CForm& f, const std::vector<double>& v) { return TPileGroup::QuincunxColumnsFit(combo(f, 1202), v[0]); }},
        // Piles stand apart by their size in the direction the spacing measures.
        {{1111, 1109, 1105}, "%2不少于2时，%1必须不小于%3。",
            [=](const ui::CForm& f, const std::vector<double>& v) {
                return !regular(f) || rectangular(f) || v[1] < 2 || v[0] >= v[2];
            }},
        {{1111, 1109, crossEdit}, "%2不少于2时，%1必须不小于%3。",
            [=](const ui::CForm& f, const std::vector<double>& v) {
                return !regular(f) || !rectangular(f) || v[1] < 2 || v[0] >= v[2];
            }},
        {{1112, 1110, 1105}, "%2不少于2时，%1必须不小于%3。",
            [=](const ui::CForm& f, const std::vector<double>& v) { return !regular(f) || v[1] < 2 || v[0] >= v[2]; }},
        {{1113, 1114, 1105}, "任意两根桩的中心距离必须不小于%3。",
            [=](const ui::CForm& f, const std::vector<double>& v) {
                return combo(f, 1202) != 3 || rectangular(f) || !overlap(f, TypedPileCentres(f, v[0], v[1]));
            }},
        {{1113, 1114, 1105, crossEdit}, "任意两根桩的横桥向中心距离小于%4时，其顺桥向中心距离必须不小于%3。",
            [=](const ui::CForm& f, const std::vector<double>& v) {
                return combo(f, 1202) != 3 || !rectangular(f) || !overlap(f, TypedPileCentres(f, v[0], v[1]));
            }},
        // No more piles than the calculation takes.
        {{1109, 1110}, FormatC("由%%1和%%2排出的桩不得多于%d根。", largestPileCount),
            [=](const ui::CForm& f, const std::vector<double>& v) {
                return !regular(f) || LayoutPileCount(combo(f, 1202), v[0], v[1]) <= largestPileCount;
            }},
        {{1113, 1114}, FormatC("桩基总数不得多于%d根。", largestPileCount),
            [=](const ui::CForm& f, const std::vector<double>& v) {
                return combo(f, 1202) != 3 || TypedPileCentres(f, v[0], v[1]).size() <= size_t(largestPileCount);
            }},
        // Every pile whole within the block over it, where the calculation and the sketch put it.
        {{1113, 1114, 1109, 1110, 1111, 1112, cap.across, cap.along},
            FormatC("每根桩必须整根位于%s之内：由%%3、%%4、%%5、%%6与%%1、%%2定出的桩位上，桩身不得超出%%7和%%8所围的%s。",
                cap.word, cap.word),
            [=](const ui::CForm& f, const std::vector<double>& v) {
                // A group larger than the calculation takes is told by its counts.
                return !regular(f) || LayoutPileCount(combo(f, 1202), v[2], v[3]) > largestPileCount ||
                       within(f, LayoutCentres(combo(f, 1202), v[2], v[3], v[4], v[5], v[0], v[1], 90.0), v[6], v[7]);
            }},
        {{1113, 1114, cap.across, cap.along},
            FormatC("每根桩必须整根位于%s之内：各桩（%%1、%%2为所示桩的中心）的桩身不得超出%%3和%%4所围的%s。", cap.word,
                cap.word),
            [=](const ui::CForm& f, const std::vector<double>& v) {
                return combo(f, 1202) != 3 || within(f, TypedPileCentres(f, v[0], v[1]), v[2], v[3]);
            }},
    };
    relations.insert(relations.end(), own.begin(), own.end());
    return relations;
}

std::vector<CCoord> TypedPileCentres(const ui::CForm& form, double x, double y)
{
    const auto* view = dynamic_cast<const CPileToolView*>(&form);
    if (!view)
        return {};
    std::vector<CCoord> piles = view->GetEditor().Coords();
    if (view->GetEditor().IsValid(view->GetEditor().Selected()))
        piles[size_t(view->GetEditor().Selected())] = CCoord(x, y);
    return piles;
}

CPileToolView::CPileToolView(int templateId, const TPileControls& controls)
    : CGeneralToolView(templateId), m_controls(controls)
{
}

CPileToolView::~CPileToolView() = default;

void CPileToolView::OnInitialUpdate()
{
    CGeneralToolView::OnInitialUpdate();
    m_pictal.SetAutoCenter(true);
    m_pictal.SetAutoFit(true);
    m_pictal.SetMouseEnabled(true);
}

QWidget* CPileToolView::CreateControl(const ui::CtlDef& def, QWidget* parent)
{
    if (def.id == 998) {
        ReleaseDeadControl(m_pictal);
        return HostDrawingControl(m_pictal, parent);
    }
    return CGeneralToolView::CreateControl(def, parent);
}

void CPileToolView::DoDataExchange(ui::CDataExchange* pDX)
{
    for (size_t k = 0; k < m_doubles.size(); ++k)
        ui::DDX_Text(pDX, 1100 + int(k), m_doubles[k]);
    // The pile selector is the editor's own: its int slot belongs to the check box.
    for (size_t k = 0; k < m_combos.size() && k < m_ints.size(); ++k)
        if (int(k) != kSelectorInt)
            ui::DDX_CBIndex(pDX, 1200 + int(k), m_ints[k]);
    ui::DDX_Check(pDX, 1300, m_ints[kSelectorInt]);
}

bool CPileToolView::ExchangeData(bool save)
{
    if (save)
        return ExchangeModel(true);
    const bool wasLoading = m_bLoading;
    m_bLoading = true;
    // The lists are those of the object's code: ExchangeModel(false) takes its project first.
    const bool ok = ExchangeModel(false);
    if (IsCreated()) {
        RefreshPileEditor();
        AfterLoad();
    }
    m_bLoading = wasLoading;
    return ok;
}

void CPileToolView::SetCodeLists(std::initializer_list<std::pair<int, int>> lists)
{
    const int code = GetProjectInfo().m_nCodeIndex;
    if (code == 0 || code == 1) {
        for (const auto& [combo, list] : lists)
            m_combos[static_cast<size_t>(combo)].SetList(list);
    } else if (code == 2) {
        // The 2013 series follows the 2004 series here: its lists, never empty boxes.
        CGeneralCodeContent* cc = GetCodeContent(0);
        cc->FillOptionLists(0);
        for (const auto& [combo, list] : lists) {
            CComboBoxX& box = m_combos[static_cast<size_t>(combo)];
            box.m_ownList = cc->GetOptionList(list);
            box.SetList(CComboBoxX::kOwnList);
        }
    }
}

bool CPileToolView::TakePileGroup(TPileGroup& group, int shapeInt, int crossDouble)
{
    const std::vector<double>& d = m_doubles;
    const int arrangement = m_ints[kArrangement];
    group.SetAngle(90.0);
    if (arrangement == TPileGroup::Irregular)
        group.SetEccentricity(0, 0);
    else
        group.SetEccentricity(d[kEccX], d[kEccY]);
    group.SetShape(m_ints[static_cast<size_t>(shapeInt)], d[kSize], d[static_cast<size_t>(crossDouble)]);
    group.SetPileType(m_ints[kPileType], d[kLength], d[kEmbedment], d[kScour]);
    group.SetLayout(arrangement, d[kCountAcross], d[kCountAlong], d[kSpacingAcross], d[kSpacingAlong]);
    group.SetMaterial(m_ints[kPileConcrete], 0, 0, 0.0);
    if (arrangement == TPileGroup::Irregular) {
        m_editor.Store(CCoord(d[kEccX], d[kEccY]));
        m_editor.CopyTo(group);
    } else {
        m_regularEccentricity = CCoord(d[kEccX], d[kEccY]);
    }
    return true;
}

void CPileToolView::ShowPileGroup(const TPileGroup& group, int shapeInt, int crossDouble)
{
    std::vector<double>& d = m_doubles;
    int concrete = 0, bar = 0, diameter = 0;
    double cover = 0;
    group.GetMaterial(concrete, bar, diameter, cover);
    m_ints[kPileConcrete] = concrete;
    group.GetShape(m_ints[static_cast<size_t>(shapeInt)], d[kSize], d[static_cast<size_t>(crossDouble)]);
    // Round piles have no second side: a switch to the rectangle starts square, as the group takes it.
    if (d[static_cast<size_t>(crossDouble)] < 0)
        d[static_cast<size_t>(crossDouble)] = d[kSize];
    group.GetPileType(m_ints[kPileType], d[kLength], d[kEmbedment], d[kScour]);
    group.GetLayout(m_ints[kArrangement], d[kCountAcross], d[kCountAlong], d[kSpacingAcross], d[kSpacingAlong]);
    // The group's eccentricity (0 in a file of the irregular arrangement) is what a regular
    // arrangement starts from; the editor holds the irregular layout only when the group has one.
    group.GetEccentricity(m_regularEccentricity.x, m_regularEccentricity.y);
    m_bIrregularKept = m_ints[kArrangement] == TPileGroup::Irregular;
    m_nShownArrangement = m_ints[kArrangement];
    if (m_bIrregularKept) {
        m_editor.Load(group);
        d[kEccX] = m_editor.Current().x;
        d[kEccY] = m_editor.Current().y;
    } else {
        d[kEccX] = m_regularEccentricity.x;
        d[kEccY] = m_regularEccentricity.y;
    }
}

void CPileToolView::SetModified(bool flag)
{
    CGeneralToolView::SetModified(flag);
    if (flag && IsCreated() && !IsControlVisible(1500))
        ShowControl(1500, true);
}

void CPileToolView::OnEditChange(int id)
{
    if (m_bLoading)
        return;
    CGeneralToolView::OnEditChange(id);
}

void CPileToolView::OnEditKillFocus(int id)
{
    CGeneralToolView::OnEditKillFocus(id);
    if (m_bLoading || !IsCreated() || !ExchangeModel(true))
        return;
    ShowSketchOfObject();
}

void CPileToolView::ShowSketchOfObject()
{
    DrawPileLayout(false);
    if (IsCreated())
        ShowControl(1500, false);
}

void CPileToolView::OnComboSelChange(int id)
{
    if (m_bLoading)
        return;
    if (id == 1201) {
        UpdatePileTypeLabels();
    } else if (id == m_controls.shapeCombo) {
        UpdatePileShapeControls();
    } else if (id == 1202) {
        UpdateArrangementControls();
    } else if (id == kPileSelector) {
        if (auto* c = Item<QComboBox>(kPileSelector))
            SelectPile(m_editor.Selected(), c->currentIndex());
    }
    CGeneralToolView::OnComboSelChange(id);
    // A choice changes the values the sketch shows: it follows them (quietly, as from a field left:
    // the user hears of a value that is no number from that field or the next Save or Calculate).
    if (id != kPileSelector && IsCreated()) {
        ui::CQuietExchange quiet;
        if (ExchangeModel(true))
            ShowSketchOfObject();
    }
}

void CPileToolView::OnButtonClicked(int id)
{
    switch (id) {
    case 1500:
        DrawPileLayout(true);
        ShowControl(1500, false);
        break;
    case 1501: OnPreviousPile(); break;
    case 1502: OnNextPile(); break;
    case 1503:
        OnAddPile();
        SetModified(true);
        break;
    case 1504:
        OnDeletePile();
        SetModified(true);
        break;
    case 1505:
        OnApplyPile();
        SetModified(true);
        break;
    default: CGeneralToolView::OnButtonClicked(id); break;
    }
}

void CPileToolView::RefreshPileEditor()
{
    UpdatePileTypeLabels();
    UpdatePileShapeControls();
    UpdateArrangementControls();
    DrawPileLayout(false);
}

void CPileToolView::UpdatePileTypeLabels()
{
    const int type = m_combos.size() > 1 ? m_combos[1].GetCurSel() : -1;
    if (type == 0 || type == 1) {
        SetDlgItemText(1018, "桩端土地基比例系数");
        SetDlgItemText(1007, "桩身全长");
        ShowControl(1008, false);
        ShowControl(1108, false);
        SetRange(1107, ui::kSize);  // a pile in the soil has a length; one on the rock may start there
    } else if (type == 2) {
        SetDlgItemText(1018, "桩端岩石地基抗力系数");
        SetDlgItemText(1007, "桩顶至基岩面距离");
        ShowControl(1008, true);
        ShowControl(1108, true);
        ResetRange(1107);
    }
}

void CPileToolView::UpdatePileShapeControls()
{
    const auto* combo = Item<QComboBox>(m_controls.shapeCombo);
    const int shape = combo ? combo->currentIndex() : -1;
    if (shape == 0) {
        SetDlgItemText(1005, "桩基直径");
        SetFieldName(1105, "");
        ShowControl(m_controls.crossLabel, false);
        ShowControl(m_controls.crossEdit, false);
        SetControlSize(1105, 56, 12);  // as its neighbours
    } else if (shape == 1) {
        // The caption names both sides in the order of their fields: along the bridge, then across.
        SetDlgItemText(1005, "顺桥向×横桥向边长");
        SetFieldName(1105, "桩基顺桥向边长");
        ShowControl(m_controls.crossLabel, true);
        ShowControl(m_controls.crossEdit, true);
        SetControlSize(1105, 25, 12);  // the first side, the second beside it in the same column
    }
}

void CPileToolView::UpdateArrangementControls()
{
    const int arrangement = m_combos.size() > 2 ? m_combos[2].GetCurSel() : -1;
    if (arrangement < 0)
        return;
    const bool irregular = arrangement == TPileGroup::Irregular;
    const bool wasIrregular = m_nShownArrangement == TPileGroup::Irregular;
    m_nShownArrangement = arrangement;
    SetDlgItemText(1013, irregular ? "桩基中心坐标x" : "桩基中心偏心x");
    SetDlgItemText(1014, irregular ? "桩基中心坐标y" : "桩基中心偏心y");
    for (int id : {1501, 1502, 1503, 1504, 1505, 1603, kPileSelector})
        ShowControl(id, irregular);
    // Edits 1113 and 1114 hold the group's eccentricity in a regular arrangement and the selected
    // pile's centre in the irregular one: each arrangement gets its own back when it is chosen.
    const CCoord typed = TypedCentre();
    if (irregular && !wasIrregular) {
        m_regularEccentricity = typed;
        if (m_bIrregularKept) {
            ShowSelectedPile();  // the piles as they were edited
            DrawPileLayout(true);
        } else {
            LoadPileCoordinates();  // the piles that the regular arrangement generated
        }
    } else if (irregular) {
        LoadPileCoordinates();
    } else if (wasIrregular) {
        m_editor.Store(typed);
        m_bIrregularKept = true;
        ShowCentre(m_regularEccentricity);
    }
}

CCoord CPileToolView::TypedCentre() const
{
    // What edits 1113 and 1114 hold; a text that is no number leaves the value last taken.
    CCoord c(m_doubles[kEccX], m_doubles[kEccY]);
    if (IsCreated()) {
        GetDlgItemDouble(1100 + kEccX, c.x);
        GetDlgItemDouble(1100 + kEccY, c.y);
    }
    return c;
}

void CPileToolView::ShowCentre(const CCoord& c)
{
    const bool wasLoading = m_bLoading;
    m_bLoading = true;
    m_doubles[kEccX] = c.x;
    m_doubles[kEccY] = c.y;
    // As the exchange shows a value, so that a save takes back what is stored, to the last digit.
    SetDlgItemText(1100 + kEccX, ui::FormatDouble(c.x));
    SetDlgItemText(1100 + kEccY, ui::FormatDouble(c.y));
    m_bLoading = wasLoading;
}

void CPileToolView::LoadPileCoordinates()
{
    m_editor.Load(PileGroup());
    ShowSelectedPile();
    DrawPileLayout(true);
}

void CPileToolView::ShowSelectedPile()
{
    const bool wasLoading = m_bLoading;
    m_bLoading = true;
    if (auto* c = Item<QComboBox>(kPileSelector)) {
        if (c->count() != m_editor.Count()) {
            c->clear();
            for (int i = 0; i < m_editor.Count(); ++i)
                c->addItem(QString::fromStdString(FormatC("%d", i + 1)));
        }
        c->setCurrentIndex(m_editor.Selected());
    }
    ExchangeCurrentPile(false);
    m_bLoading = wasLoading;
}

bool CPileToolView::ExchangeCurrentPile(bool save)
{
    if (save) {
        if (!IsCreated() || !UpdateData(true))
            return false;
        m_editor.Store(CCoord(m_doubles[kEccX], m_doubles[kEccY]));
        return true;
    }
    ShowCentre(m_editor.Current());
    return true;
}

bool CPileToolView::SelectPile(int from, int to)
{
    // What was typed is checked before anything is stored.
    if (m_editor.IsValid(from) && (!IsCreated() || !UpdateData(true)))
        return false;
    m_editor.Select(from, CCoord(m_doubles[kEccX], m_doubles[kEccY]), to);
    ShowSelectedPile();
    return true;
}

void CPileToolView::OnPreviousPile() { SelectPile(m_editor.Selected(), m_editor.Selected() - 1); }

void CPileToolView::OnNextPile() { SelectPile(m_editor.Selected(), m_editor.Selected() + 1); }

void CPileToolView::OnAddPile()
{
    if (!IsCreated() || !UpdateData(true))
        return;
    m_editor.Add(CCoord(m_doubles[kEccX], m_doubles[kEccY]));
    ShowSelectedPile();
    OnApplyPile();
}

void CPileToolView::OnDeletePile()
{
    if (m_editor.Count() <= 1) {
        PromptMessage("至少要有 1 根桩!", MB_OK, "提醒");
    } else if (PromptMessage(FormatC("确定删除%d#桩?", m_editor.Selected() + 1), MB_YESNO | MB_ICONQUESTION) ==
               IDYES) {
        m_editor.Delete();
        ShowSelectedPile();
    }
    OnApplyPile();
}

void CPileToolView::OnApplyPile()
{
    if (!ExchangeCurrentPile(true))
        return;
    DrawPileLayout(true);
}

void CPileToolView::DrawAxesAndPiles(const TPileGroup& group, const CSketchOutlines& drawn)
{
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    group.GetExtent(xmin, ymin, xmax, ymax);
    const double w = xmax - xmin, h = ymax - ymin;
    const int cyan = 0xFFFF00;
    TPlanLabelRoom room;
    room.outlines = drawn;
    room.outlines.AddLine(-0.55 * w * 100, 0, 0.55 * w * 100, 0);
    room.outlines.AddLine(0, -0.55 * h * 100, 0, 0.55 * h * 100);
    DrawLine(&m_pictal, -0.55 * w * 100, 0, 0.55 * w * 100, 0, cyan, 1, 3, 1);
    DrawLine(&m_pictal, 0, -0.55 * h * 100, 0, 0.55 * h * 100, cyan, 1, 3, 1);
    // The control fits the sketch into its window: labels within the sketch's extent, widened to
    // the window's proportions, leave the scale as it is, so their heights in pixels are known.
    TSketchBox extent = room.outlines.Extent();
    extent.Add({100 * xmin, 100 * ymin, 100 * xmax, 100 * ymax});
    const QWidget* window = GetDlgItem(998);
    const double pw = std::max(window ? window->width() - 10.0 : 0.0, 100.0);
    const double ph = std::max(window ? window->height() - 10.0 : 0.0, 50.0);
    const double ew = std::max(extent.right - extent.left, 1.0), eh = std::max(extent.top - extent.bottom, 1.0);
    if (ew / eh < pw / ph) {
        const double grow = (eh * pw / ph - ew) / 2;
        extent.left -= grow;
        extent.right += grow;
    } else {
        const double grow = (ew * ph / pw - eh) / 2;
        extent.bottom -= grow;
        extent.top += grow;
    }
    // Labels may stand a little beyond: a twelfth more each way. Should they, the control fits the
    // whole to the window, so the heights are reckoned for the frame as the drawing's extent.
    const double moreX = (extent.right - extent.left) / 12, moreY = (extent.top - extent.bottom) / 12;
    extent = {extent.left - moreX, extent.bottom - moreY, extent.right + moreX, extent.top + moreY};
    const double unitsPerPixel = (extent.right - extent.left) / pw;
    // A few pixels off the window's edge.
    room.frame = extent.Widened(-kEdgePixels * unitsPerPixel);
    room.readable = kReadablePixels * unitsPerPixel;
    room.wanted = kWantedPixels * unitsPerPixel;
    // Square piles and cap: 90 is their skew, the drawing is not turned.
    group.Draw(&m_pictal, 2, false, 0, 0, 0.0, 100, false, 90.0, false, true, &room);
}

void CPileToolView::BeginBusy()
{
    GetActiveDocument()->SetCalculating(1);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    if (auto* frame = dynamic_cast<QMainWindow*>(GetMainFrame()))
        if (QStatusBar* sb = frame->statusBar())
            sb->showMessage(QString::fromUtf8("正在计算，请稍候……"));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CPileToolView::EndBusy()
{
    QApplication::restoreOverrideCursor();
    if (auto* frame = dynamic_cast<QMainWindow*>(GetMainFrame()))
        if (QStatusBar* sb = frame->statusBar())
            sb->showMessage(QString::fromUtf8("就绪"));
    GetActiveDocument()->SetCalculating(0);
}
