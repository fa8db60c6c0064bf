#include "piers/ui/TabPLR.h"

#include <QComboBox>
#include <cmath>

#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "model/records/PileGroup.h"
#include "piers/PLLpier.h"
#include "shell/SupportView.h"
#include "shell/TabsView.h"
#include "sketch/Pictal.h"

namespace {

// Whether the tie beams that the count v[0], spacing v[1] and beam height v[2] form, as the page
// places them for its connection type, lie within columns of height v[3]: each position is the depth
// of a beam's axis below the column tops (whatever stands on them), so the first beam reaches no
// higher than the tops and the last no lower than the feet.
bool TieBeamsWithinColumns(const ui::CForm& form, const std::vector<double>& v)
{
    const auto* connection = form.Item<QComboBox>(1203);
    double headHeight = 0;
    form.FieldValue(1117, headHeight);
    const std::vector<double> positions =
        MakeTieBeamPositions(connection ? connection->currentIndex() : 0, v[0], v[1], v[2], headHeight);
    if (positions.empty())
        return true;
    constexpr double kRounding = 1e-9;
    return v[2] <= v[3] + kRounding && positions.front() - v[2] / 2 >= -kRounding &&
           positions.back() + v[2] / 2 <= v[3] + kRounding;
}

// The columns on an irregular cap or footing, a row across the bridge on the support's centre as the
// plan draws them: round of their diameter, or rectangles their width across and thickness along.
std::vector<ui::FieldRelation> ColumnsOnIrregularRelations()
{
    std::vector<ui::FieldRelation> relations = BodyOnIrregularRelations({1102, 1103, 1100}, "墩柱",
        [](const ui::CForm& f, const std::vector<double>& v, const TFoundationBlock&) {
            const auto* shape = f.Item<QComboBox>(1204);
            return shape && shape->currentIndex() == 1 ? std::vector<TPlanFootprint>()
                                                       : RowFootprints(v[0], v[1], true, v[2], v[2], 0);
        });
    for (ui::FieldRelation& r : BodyOnIrregularRelations({1102, 1103, 1100, 1122}, "墩柱",
             [](const ui::CForm&, const std::vector<double>& v, const TFoundationBlock&) {
                 return RowFootprints(v[0], v[1], false, v[2], v[3], 0);
             }))
        relations.push_back(std::move(r));
    return relations;
}

// Three columns: the columns and their material; the cap, the column top and the ground; the sketch
// with the tie beams under it (the check stays when their group is hidden).
ui::FormDef MakePLRForm()
{
    ui::FormDef form = {"柱式墩墩身", 0, 0, {
    {1700, ui::Group, "墩身尺寸及材料"},
    {1302, ui::Check, "过渡墩"},
    {1603, ui::Label, "上接结构"}, {1203, ui::Combo, "", 0, 0, 72, 12},
    {1001, ui::Label, "墩柱高度"}, {1101, ui::Edit},
    {1002, ui::Label, "墩 柱 数"}, {1102, ui::Edit},
    {1003, ui::Label, "墩柱间距"}, {1103, ui::Edit},
    {1604, ui::Label, "墩柱形状"}, {1204, ui::Combo},
    {1000, ui::Label, "墩柱直径"}, {1100, ui::Edit},
    {1022, ui::Label, "墩柱厚度"}, {1122, ui::Edit},
    {1605, ui::Label, "倒角形式", 0, 0, 0, 0, ui::Hidden}, {1205, ui::Combo, "", 0, 0, 0, 0, ui::Hidden},
    {1021, ui::Label, "倒角尺寸", 0, 0, 0, 0, ui::Hidden}, {1121, ui::Edit, "", 0, 0, 0, 0, ui::Hidden},
    {1600, ui::Label, "混凝土标号"}, {1200, ui::Combo},
    {1601, ui::Label, "主钢筋等级"}, {1201, ui::Combo},
    {1602, ui::Label, "主钢筋直径"}, {1202, ui::Combo},
    {1005, ui::Label, "主筋保护层"}, {1105, ui::Edit},
    {0, ui::EndGroup},
    {1701, ui::Group, "墩帽尺寸", 0, 0, 0, 0, ui::NewColumn},
    {1008, ui::Label, "墩帽高度"}, {1108, ui::Edit},
    {1006, ui::Label, "墩帽宽度"}, {1106, ui::Edit},
    {1007, ui::Label, "墩帽长度"}, {1107, ui::Edit},
    {1009, ui::Label, "墩帽边高"}, {1109, ui::Edit},
    {1010, ui::Label, "墩帽变高段宽度"}, {1110, ui::Edit},
    {1011, ui::Label, "上部结构重心到台帽中线距离"}, {1111, ui::Edit},
    {0, ui::EndGroup},
    {1704, ui::Group, "柱顶扩头"},
    {1017, ui::Label, "括头高度"}, {1117, ui::Edit},
    {1018, ui::Label, "等宽段高"}, {1118, ui::Edit},
    {1019, ui::Label, "顺桥向长"}, {1119, ui::Edit},
    {0, ui::EndGroup},
    {1702, ui::Group, ""},
    {1004, ui::Label, "柱顶系梁高度"}, {1104, ui::Edit},
    {1012, ui::Label, "墩身横桥向刚度"}, {1112, ui::Edit},
    {1023, ui::Label, "桥墩基础处地面线坡度"}, {1123, ui::Edit},
    {1024, ui::Label, "桥墩处地面线距离基础顶面的距离"}, {1124, ui::Edit},
    {1303, ui::Check, "横桥向地震力计算考虑性能系数", 0, 0, 0, 0, ui::Hidden},
    {1020, ui::Label, "q0", 0, 0, 0, 0, ui::Hidden}, {1120, ui::Edit, "", 0, 0, 0, 0, ui::Hidden},
    {0, ui::EndGroup},
    {1705, ui::Group, "墩身示意图", 0, 0, 0, 0, ui::NewColumn},
    {998, ui::Custom, "Pictal", 0, 0, 104, 176},
    {0, ui::EndGroup},
    {1304, ui::Check, "柱间系梁"},
    {1703, ui::Group, ""},
    {1013, ui::Label, "柱间系梁道数"}, {1113, ui::Edit},
    {1014, ui::Label, "柱间系梁间距"}, {1114, ui::Edit},
    {1015, ui::Label, "柱间系梁高度"}, {1115, ui::Edit},
    {1016, ui::Label, "柱间系梁厚度"}, {1116, ui::Edit},
    {0, ui::EndGroup},
}, {
    {1100, ui::kSize}, {1101, ui::kSizeOrNone}, {1102, ui::kCount}, {1103, ui::kSizeOrNone}, {1104, ui::kSize},
    {1105, ui::kSize}, {1106, ui::kSize}, {1107, ui::kSize}, {1108, ui::kSize}, {1109, ui::kSizeOrNone},
    {1110, ui::kSizeOrNone}, {1111, ui::kDistance}, {1113, ui::kCountOrNone}, {1114, ui::kSizeOrNone},
    {1115, ui::kSize}, {1116, ui::kSize}, {1117, ui::kSize}, {1118, ui::kSizeOrNone}, {1119, ui::kSize},
    {1121, ui::kSizeOrNone}, {1122, ui::kSize}, {1124, ui::kDistance}, {1112, ui::kNonNegativeOrNotRated},
}, {
    // Two columns or more stand side by side across the bridge, never on or into one another, and
    // all of them under the cap beam.
    MembersApartRelation(1103, 1102, 1100),
    MembersWithinRelation(1102, 1103, 1100, 1107, "墩柱", "墩帽"),
    MembersOnCapRelation(1102, 1103, 1100, "墩柱"),
    MembersOnFootingRelation(1102, 1103, 1100, "墩柱"),
    // The tie beams between the columns lie within the columns' height.
    {{1113, 1114, 1115, 1101}, "柱间系梁必须位于墩柱之内：%3不得大于%4，按%1和%2排下的最上一道系梁不得高于墩柱顶，最下一道系梁不得低于墩柱底。",
        [](const ui::CForm& f, const std::vector<double>& v) { return TieBeamsWithinColumns(f, v); }},
}};
    for (ui::FieldRelation& r : ColumnsOnIrregularRelations())
        form.relations.push_back(std::move(r));
    return form;
}

const ui::FormDef kPLRForm = MakePLRForm();
const ui::FormRegistration kRegistration(CTabPLR::IDD, kPLRForm);

// Connection types ("上接结构").
constexpr int kCapBeam = 0, kTopTieBeam = 1, kFlaredHead = 2, kNothing = 3;

// Which sketch shows a control's value.
using Sketch = CSupportBodyPage::ESketch;

Sketch SketchOf(int id)
{
    switch (id) {
    case 1100: case 1102: case 1103: case 1107: case 1110: case 1111:
        return Sketch::Elevation;
    case 1101: case 1104: case 1106: case 1108: case 1109:
    case 1203: case 1204:
        return Sketch::Side;
    case 1121: case 1205:
        return Sketch::Plan;
    default:
        break;
    }
    if ((id >= 1113 && id <= 1119) || (id >= 1122 && id <= 1124))
        return Sketch::Side;
    return Sketch::Nothing;
}

}  // namespace

CTabPLR::CTabPLR(QWidget* parent) : CSupportBodyPage(IDD, parent)
{
    m_doubles.assign(25, 0.0);
    m_ints.assign(11, 0);
    m_combos.resize(6);
    m_PierCap.SetKind(TFoundationBlock::CapBeam);
}

CTabPLR::~CTabPLR() = default;

void CTabPLR::OnInitDialog()
{
    CSupportBodyPage::OnInitDialog();
    ShowCodeDependentControls();
    OnCodeChanged();
}

void CTabPLR::DoDataExchange(ui::CDataExchange* pDX)
{
    for (int k = 0; k < 25; ++k) {
        ui::DDX_Text(pDX, 1100 + k, m_doubles[size_t(k)]);
        if (pDX->m_bFailed)
            return;
    }
    // A combo without a list (a design code whose lists the page does not take) keeps the value.
    auto combo = [&](int id, int& value) {
        if (m_combos[size_t(id - 1200)].GetCount() > 0)
            ui::DDX_CBIndex(pDX, id, value);
    };
    combo(1200, m_ints[0]);
    combo(1201, m_ints[1]);
    combo(1202, m_ints[2]);
    combo(1203, m_ints[3]);
    ui::DDX_Check(pDX, 1302, m_ints[6]);
    ui::DDX_Check(pDX, 1303, m_ints[7]);
    combo(1204, m_ints[8]);
    ui::DDX_Check(pDX, 1304, m_ints[9]);
    combo(1205, m_ints[10]);
}

bool CTabPLR::ExchangeData(bool save)
{
    if (save)
        return ExchangeRecords(true);
    // The lists and the code-dependent controls of the project's design code first, so that the
    // loaded choices find their entries.
    if (IsCreated()) {
        ShowCodeDependentControls();
        OnCodeChanged();
    }
    const bool ok = ExchangeRecords(false);
    if (IsCreated())
        UpdateControlStates();
    return ok;
}

void CTabPLR::ArraysToRecords()
{
    const std::vector<double>& d = m_doubles;
    const std::vector<int>& n = m_ints;
    const int connection = n[3];
    m_ColumnBody.SetIntValue(connection);
    // The columns' edge distance, an abutment's value, is shown nowhere here: kept as stored.
    int shape = 0;
    double width = 0, count = 0, spacing = 0, height = 0, size = 0, edge = 0;
    m_ColumnBody.GetSection(shape, width, count, spacing, height, size, edge);
    m_ColumnBody.SetSection(n[8], d[22], d[2], d[3], d[1], d[0], edge);
    m_ColumnBody.SetTransverseStiffness(d[12]);
    m_ColumnBody.SetTransitionPier(n[6]);
    m_ColumnBody.SetBehaviourFactorFlag(n[7]);
    m_ColumnBody.SetReservedValue(d[20]);
    m_ColumnBody.SetMaterial(n[0], n[1], n[2], d[5]);
    m_ColumnBody.SetFlaredHead(d[17], d[18], d[19]);
    m_ColumnBody.SetGroundLine(d[23], d[24]);
    m_ColumnBody.SetChamfer(n[10], d[21]);

    std::vector<double> positions;
    if (n[9] != 0 && d[13] >= 1)
        positions = MakeTieBeamPositions(connection, d[13], d[14], d[15], d[17]);
    m_ColumnBody.SetTieBeams(positions, d[15], d[16]);

    m_PierCap.SetKind(TFoundationBlock::CapBeam);
    m_PierCap.m_dSize[0] = 0;
    // The cap's sixth size has no field: it keeps what the record holds.
    if (connection == kCapBeam)
        m_PierCap.SetSizes(d[8], d[7], d[6], d[9], d[10], m_PierCap.m_dSize[5], d[11]);
    else if (connection == kTopTieBeam)
        m_ColumnBody.SetFlaredHead(d[4], d[18], d[19]);
}

bool CTabPLR::ExchangeRecords(bool save)
{
    std::vector<double>& d = m_doubles;
    std::vector<int>& n = m_ints;
    if (save) {
        if (!CGeneralDialog::ExchangeData(true) && IsCreated())
            return false;
        ArraysToRecords();
        return true;
    }

    const int connection = m_ColumnBody.GetIntValue();
    n[3] = connection;
    double edge = 0;
    m_ColumnBody.GetSection(n[8], d[22], d[2], d[3], d[1], d[0], edge);
    d[12] = m_ColumnBody.GetTransverseStiffness();
    n[6] = m_ColumnBody.GetTransitionPier();
    n[7] = m_ColumnBody.GetBehaviourFactorFlag();
    d[20] = m_ColumnBody.GetReservedValue();
    m_ColumnBody.GetMaterial(n[0], n[1], n[2], d[5]);
    m_ColumnBody.GetFlaredHead(d[17], d[18], d[19]);
    m_ColumnBody.GetGroundLine(d[23], d[24]);
    m_ColumnBody.GetChamfer(n[10], d[21]);
    std::vector<double> positions;
    m_ColumnBody.GetTieBeams(positions, d[15], d[16]);

    d[13] = static_cast<double>(positions.size());
    if (!positions.empty()) {
        n[9] = 1;
        // The spacing that forms the stored positions again (for every connection type).
        d[14] = TieBeamSpacingOf(connection, positions);
    } else {
        n[9] = 0;
        d[14] = 0;
    }

    d[8] = 0;
    d[4] = 0;
    if (connection == kCapBeam) {
        double unused = 0;
        m_PierCap.GetSizes(d[8], d[7], d[6], d[9], d[10], unused, d[11]);
    } else if (connection == kTopTieBeam) {
        d[4] = d[17];
    }
    return CGeneralDialog::ExchangeData(false) || !IsCreated();
}

void CTabPLR::RecordsToData(CGeneralAPData& data) const
{
    if (auto* pier = dynamic_cast<CPLLpier*>(&data)) {
        pier->m_PierCap = m_PierCap;
        pier->m_ColumnBody = m_ColumnBody;
    }
}

void CTabPLR::RecordsFromData(const CGeneralAPData& data)
{
    if (auto* pier = dynamic_cast<const CPLLpier*>(&data)) {
        m_PierCap = pier->m_PierCap;
        m_ColumnBody = pier->m_ColumnBody;
    }
}

// ---- design code ----

void CTabPLR::OnCodeChanged()
{
    // The 2013 series shows the page of the 2004 series.
    const int code = GetRuleCodeIndex(ProjectCode());
    if (code != 0 && code != 1)
        return;
    m_combos[0].SetList(3);
    m_combos[1].SetList(4);
    m_combos[2].SetList(5);
    m_combos[3].SetList(12);
    m_combos[4].SetList(14);
    m_combos[5].SetList(17);
}

void CTabPLR::ShowCodeDependentControls()
{
    const int code = GetRuleCodeIndex(ProjectCode());
    if (code != 0 && code != 1)
        return;
    ShowControls({1303, 1020, 1120}, code == 1);
}

// ---- control states ----

void CTabPLR::UpdateControlStates()
{
    UpdateConnectionControls();
    UpdateColumnShapeControls();
    UpdateChamferControls();
    ShowTieBeamGroup();
}

void CTabPLR::UpdateConnectionControls()
{
    if (!IsCreated())
        return;
    ShowControls({1704, 1017, 1018, 1019, 1117, 1118, 1119, 1004, 1104, 1701, 1006, 1007, 1008, 1009, 1010, 1011,
                     1106, 1107, 1108, 1109, 1110, 1111},
        false);
    CGeneralDialog* superstructure = GetPage(1);
    if (superstructure)
        superstructure->EnableControl(1116, false);
    switch (ComboSelection(1203)) {
    case kCapBeam:
        ShowControl(1701, true);
        SetDlgItemText(1702, "");
        ShowControls({1006, 1007, 1008, 1009, 1010, 1011, 1106, 1107, 1108, 1109, 1110, 1111}, true);
        if (superstructure)
            superstructure->EnableControl(1116, true);
        return;
    case kTopTieBeam:
        ShowControls({1004, 1104}, true);
        break;
    case kFlaredHead:
        // A flared head is longer than its column is wide: how many bearings the heads carry is the
        // engineer's to say, as on a cap beam.
        ShowControls({1704, 1017, 1018, 1019, 1117, 1118, 1119}, true);
        if (superstructure)
            superstructure->EnableControl(1116, true);
        return;
    case kNothing:
        break;
    default:
        return;
    }
    SyncBearingCount();
}

void CTabPLR::UpdateColumnShapeControls()
{
    if (!IsCreated())
        return;
    switch (ComboSelection(1204)) {
    case 0:
        SetDlgItemText(1000, "墩柱直径");
        ShowControls({1022, 1122, 1605, 1205}, false);
        break;
    case 1:
        SetDlgItemText(1000, "墩柱宽度");
        ShowControls({1022, 1122, 1605, 1205}, true);
        break;
    default:
        break;
    }
}

void CTabPLR::UpdateChamferControls()
{
    if (!IsCreated())
        return;
    switch (ComboSelection(1205)) {
    case 0:
        ShowControls({1021, 1121}, false);
        break;
    case 1:
        ShowControls({1021, 1121}, true);
        SetDlgItemText(1021, "倒角半径");
        break;
    case 2:
        ShowControls({1021, 1121}, true);
        SetDlgItemText(1021, "倒角尺寸");
        break;
    default:
        break;
    }
}

void CTabPLR::ShowTieBeamGroup()
{
    if (!IsCreated())
        return;
    ShowControls({1703, 1013, 1014, 1015, 1016, 1113, 1114, 1115, 1116}, IsDlgButtonChecked(1304) != 0);
}

void CTabPLR::SyncBearingCount()
{
    if (!IsCreated() || !isVisible())
        return;
    const int connection = ComboSelection(1203);
    if (connection != kTopTieBeam && connection != kNothing)
        return;
    // A column count the field refuses (told there) is not copied.
    if (CGeneralDialog* superstructure = GetPage(1); superstructure && NumberEditMessage(1102).empty())
        superstructure->SetDlgItemText(1116, GetDlgItemText(1102));
}

// ---- notifications ----

void CTabPLR::OnComboSelChange(int id)
{
    CSupportBodyPage::OnComboSelChange(id);
    switch (id) {
    case 1203: UpdateConnectionControls(); break;
    case 1204: UpdateColumnShapeControls(); break;
    case 1205: UpdateChamferControls(); break;
    default: return;
    }
    // The sketch follows the choice as it follows the edits.
    if (isVisible())
        RedrawSketch(id, nullptr);
}

void CTabPLR::OnCheckClicked(int id)
{
    if (id == 1304)
        ShowTieBeamGroup();
    CSupportBodyPage::OnCheckClicked(id);
}

void CTabPLR::OnEditChange(int id)
{
    CSupportBodyPage::OnEditChange(id);
    if (id == 1102)
        SyncBearingCount();
}

// ---- foundation types ----

bool CTabPLR::IsCapTypeAllowed(int capType)
{
    if (IsCreated())
        CGeneralDialog::ExchangeData(true);
    const double columns = m_doubles[2];
    if (!(columns >= 1))
        return false;
    switch (capType) {
    case TFoundationBlock::RectangularCap:
    case TFoundationBlock::IrregularCap:
    case TFoundationBlock::NoCap:
    case TFoundationBlock::RectangularFooting:
    case TFoundationBlock::IrregularFooting:
        return true;
    case TFoundationBlock::TieBeam:
    case TFoundationBlock::DumbbellCap:
        return columns >= 2;
    default:
        return false;
    }
}

// ---- sketches ----

void CTabPLR::RedrawSketch(int controlId, CPictal* target) { RedrawSketchOf(SketchOf(controlId), target); }

void CTabPLR::DrawElevationSketch(CPictal* target) { DrawElevationOrSide(target, 1); }

void CTabPLR::DrawSideSketch(CPictal* target) { DrawElevationOrSide(target, 3); }

void CTabPLR::DrawElevationOrSide(CPictal* target, int view)
{
    CPictal* ctl = BeginSketch(target);
    if (!ctl)
        return;
    const TFoundationBlock& block = SketchBlock();
    const TPileGroup& piles = SketchPiles();
    const int kind = block.GetKind();
    const double H = m_ColumnBody.m_dHeight;
    const double t = (kind == TFoundationBlock::TieBeam || kind == TFoundationBlock::NoCap) ? 0.0 : block.m_dSize[0];
    const int columns = static_cast<int>(m_ColumnBody.m_dCount);

    const auto draw = [&](CPictal* p, bool dims) {
        if (!block.IsFooting())
            piles.Draw(p, view, false, 0, -H - t, 0, 1, dims, 0, false, false);
        // The block's top at the columns' foot, its piles from its underside; an irregular one as wide
        // as it lies at the skew.
        if (kind != TFoundationBlock::NoCap)
            block.Draw(p, view, false, 0, block.ReferenceLevel(view, -H, 1), 0, 1, dims, dims, false, columns,
                m_ColumnBody.m_dSpacing, SketchSkew(), piles.GetSide(true), TieBeamEndsOf(piles));
        m_ColumnBody.Draw(p, view, false, 0, 0, 0, 1);
        // The cap beam on the column tops: the elevation is drawn down from the cap's top, the side
        // view up from its underside.
        if (m_ColumnBody.GetIntValue() == kCapBeam) {
            if (view == 1)
                m_PierCap.DrawElevation(p, 0, m_PierCap.m_dSize[0], 0, 1, dims, dims, false, columns,
                    m_ColumnBody.m_dSpacing, 90, m_ColumnBody.m_dSize);
            else
                m_PierCap.DrawSide(p, 0, 0, 0, 1, dims, dims, false, columns, m_ColumnBody.m_dSpacing, 90,
                    m_ColumnBody.m_dSize);
        }
    };
    // Dimensions the control would write too small to be read are left out (the preview gives them).
    draw(ctl, SketchTextsReadable(ctl, [&](CPictal* p) { draw(p, true); }));
}

void CTabPLR::DrawPlanSketch(CPictal* target)
{
    CPictal* ctl = BeginSketch(target);
    if (!ctl)
        return;
    // In the page's own control the plan is turned so that the bridge axis runs up.
    const bool own = ctl == m_pictal.get();
    const double angle = own ? 90.0 : 0.0;
    const double scale = own ? 1.0 : 100.0;
    const TFoundationBlock& block = SketchBlock();
    const TPileGroup& piles = SketchPiles();
    const int columns = static_cast<int>(m_ColumnBody.m_dCount);

    if (!block.IsFooting())
        piles.Draw(ctl, 2, false, 0, 0, angle, scale, own, 0, false, false);
    if (block.GetKind() != TFoundationBlock::NoCap)
        block.Draw(ctl, 2, false, 0, 0, angle, scale, own, own, false, columns, m_ColumnBody.m_dSpacing,
            SketchSkew(), piles.GetSide(true), TieBeamEndsOf(piles));
    m_ColumnBody.Draw(ctl, 2, false, 0, 0, angle, scale);
    if (m_ColumnBody.GetIntValue() == kCapBeam)
        m_PierCap.DrawPlan(ctl, 0, 0, angle, scale, own, own, false, columns, m_ColumnBody.m_dSpacing, 90,
            m_ColumnBody.m_dSize);
}

int CTabPLR::LargestPileCount() const { return CPLLpier::kLargestPileCount; }
