#include "piers/ui/TabMUR.h"

#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "model/records/FoundationBlock.h"
#include "model/records/PileGroup.h"
#include "piers/MURpier.h"
#include "shell/TabsView.h"
#include "sketch/Pictal.h"

namespace {

// Two columns: the wall with its material and options; the sketch.
const ui::FormDef kMURForm = {"墙式墩墩身", 0, 0, {
    {1700, ui::Group, "墩身尺寸及材料"},
    {1004, ui::Label, "墩身全部高度"}, {1104, ui::Edit},
    {1005, ui::Label, "墩身扩头高度"}, {1105, ui::Edit},
    {1006, ui::Label, "扩头等宽段高"}, {1106, ui::Edit},
    {1007, ui::Label, "括头顶部宽度"}, {1107, ui::Edit},
    {1008, ui::Label, "括头底部宽度"}, {1108, ui::Edit},
    {1009, ui::Label, "括头顶部厚度"}, {1109, ui::Edit},
    {1010, ui::Label, "括头底部厚度"}, {1110, ui::Edit},
    {1300, ui::Check, "墩身端头为半圆形"},
    {1600, ui::Label, "混凝土标号"}, {1200, ui::Combo},
    {1601, ui::Label, "主钢筋等级"}, {1201, ui::Combo},
    {1602, ui::Label, "主钢筋直径"}, {1202, ui::Combo},
    {1000, ui::Label, "主筋保护层"}, {1100, ui::Edit},
    {1001, ui::Label, "上部结构重心到桥墩中线距离"}, {1101, ui::Edit},
    {1002, ui::Label, "墩身横桥向刚度"}, {1102, ui::Edit},
    {1303, ui::Check, "过渡墩"},
    {1304, ui::Check, "横桥向地震力计算考虑性能系数", 0, 0, 0, 0, ui::Hidden},
    {1003, ui::Label, "q0"}, {1103, ui::Edit},
    {0, ui::EndGroup},
    {1705, ui::Group, "墩身示意图", 0, 0, 0, 0, ui::NewColumn},
    {998, ui::Custom, "Pictal", 0, 0, 160, 176},
    {0, ui::EndGroup},
}, {
    {1100, ui::kSize}, {1101, ui::kDistance}, {1104, ui::kSizeOrNone}, {1105, ui::kSizeOrNone},
    {1106, ui::kSizeOrNone}, {1107, ui::kSize}, {1108, ui::kSize}, {1109, ui::kSize}, {1110, ui::kSize},
    {1102, ui::kNonNegativeOrNotRated},
},
    // The wall's foot, its bottom width across and bottom thickness along the bridge, stands centred
    // within its cap or footing (the head above may reach past it).
    PierBodyOnFoundationRelations(1108, 1110)};
const ui::FormRegistration kRegistration(CTabMUR::IDD, kMURForm);

// The positions of the value arrays (edit 1100 + k, combo 1200 + k, the checks' ints).
constexpr int kCover = 0;             // d[0], edit 1100
constexpr int kCentroidOffset = 1;    // d[1], edit 1101
constexpr int kTransverseK = 2;       // d[2], edit 1102
constexpr int kQ0 = 3;                // d[3], edit 1103
constexpr int kWallHeight = 4;        // d[4], edit 1104
constexpr int kFlareHeight = 5;       // d[5], edit 1105
constexpr int kConstantHeight = 6;    // d[6], edit 1106
constexpr int kTopWidth = 7;          // d[7], edit 1107
constexpr int kBottomWidth = 8;       // d[8], edit 1108
constexpr int kTopThickness = 9;      // d[9], edit 1109
constexpr int kBottomThickness = 10;  // d[10], edit 1110
constexpr int kDoubles = 11;
constexpr int kConcrete = 0, kMainBar = 1, kMainDiameter = 2;  // n[0..2], combos 1200-1202
constexpr int kRoundEnds = 3;                                  // n[3], check 1300
constexpr int kTransition = 6;                                 // n[6], check 1303
constexpr int kBehaviourFactor = 7;                            // n[7], check 1304
constexpr int kInts = 8;

// Which sketch shows a control's value.
using Sketch = CSupportBodyPage::ESketch;

Sketch SketchOf(int id)
{
    switch (id) {
    case 1100: case 1102: case 1103: case 1300:
        return Sketch::Plan;
    case 1101: case 1107: case 1108:
        return Sketch::Elevation;
    case 1104: case 1105: case 1106: case 1109: case 1110:
        return Sketch::Side;
    default:
        return Sketch::Nothing;
    }
}

}  // namespace

CTabMUR::CTabMUR(QWidget* parent) : CSupportBodyPage(IDD, parent)
{
    m_doubles.assign(kDoubles, 0.0);
    m_ints.assign(kInts, 0);
    m_combos.resize(3);
}

CTabMUR::~CTabMUR() = default;

void CTabMUR::OnInitDialog()
{
    CSupportBodyPage::OnInitDialog();
    OnCodeChanged();
}

void CTabMUR::DoDataExchange(ui::CDataExchange* pDX)
{
    for (int k = 0; k < kDoubles; ++k) {
        ui::DDX_Text(pDX, 1100 + k, m_doubles[size_t(k)]);
        if (pDX->m_bFailed)
            return;
    }
    // A combo without a list (a design code whose lists the page does not take) keeps the value.
    for (int k : {kConcrete, kMainBar, kMainDiameter})
        if (m_combos[size_t(k)].GetCount() > 0)
            ui::DDX_CBIndex(pDX, 1200 + k, m_ints[size_t(k)]);
    ui::DDX_Check(pDX, 1300, m_ints[kRoundEnds]);
    ui::DDX_Check(pDX, 1303, m_ints[kTransition]);
    ui::DDX_Check(pDX, 1304, m_ints[kBehaviourFactor]);
}

bool CTabMUR::ExchangeData(bool save)
{
    if (save)
        return ExchangeRecords(true);
    if (IsCreated())
        OnCodeChanged();
    const bool ok = ExchangeRecords(false);
    if (IsCreated())
        UpdateControlStates();
    return ok;
}

bool CTabMUR::ExchangeRecords(bool save)
{
    std::vector<double>& d = m_doubles;
    std::vector<int>& n = m_ints;
    TWallPierBody& w = m_WallBody;
    if (save) {
        if (!CGeneralDialog::ExchangeData(true) && IsCreated())
            return false;
        w.SetCentroidOffset(d[kCentroidOffset]);
        w.SetDimensions(d[kWallHeight], d[kTopWidth], d[kBottomThickness], d[kFlareHeight], d[kConstantHeight],
            d[kBottomWidth], d[kTopThickness], n[kRoundEnds]);
        w.SetMaterial(n[kConcrete], n[kMainBar], n[kMainDiameter], d[kCover]);
        w.SetTransverseStiffness(d[kTransverseK]);
        w.SetTransitionPier(n[kTransition]);
        w.SetBehaviourFactorFlag(n[kBehaviourFactor]);
        w.SetBehaviourFactor(d[kQ0]);
        return true;
    }
    d[kCentroidOffset] = w.GetCentroidOffset();
    w.GetDimensions(d[kWallHeight], d[kTopWidth], d[kBottomThickness], d[kFlareHeight], d[kConstantHeight],
        d[kBottomWidth], d[kTopThickness], n[kRoundEnds]);
    w.GetMaterial(n[kConcrete], n[kMainBar], n[kMainDiameter], d[kCover]);
    d[kTransverseK] = w.GetTransverseStiffness();
    n[kTransition] = w.GetTransitionPier();
    n[kBehaviourFactor] = w.GetBehaviourFactorFlag();
    d[kQ0] = w.GetBehaviourFactor();
    return CGeneralDialog::ExchangeData(false) || !IsCreated();
}

void CTabMUR::RecordsToData(CGeneralAPData& data) const
{
    if (auto* pier = dynamic_cast<CMURpier*>(&data))
        pier->m_WallBody = m_WallBody;
}

void CTabMUR::RecordsFromData(const CGeneralAPData& data)
{
    if (auto* pier = dynamic_cast<const CMURpier*>(&data))
        m_WallBody = pier->m_WallBody;
}

// ---- design code and control states ----

void CTabMUR::OnCodeChanged()
{
    // The 2013 series shows the page of the 2004 series.
    const int code = GetRuleCodeIndex(ProjectCode());
    if (code != 0 && code != 1)
        return;
    m_combos[kConcrete].SetList(3);
    m_combos[kMainBar].SetList(4);
    m_combos[kMainDiameter].SetList(5);
    UpdateControlStates();
}

void CTabMUR::UpdateControlStates()
{
    if (!IsCreated())
        return;
    const int code = GetRuleCodeIndex(ProjectCode());
    if (code == 0 || code == 1)
        for (int id : {1304, 1003, 1103})
            ShowControl(id, code == 1);
    if (CGeneralDialog* superstructure = GetPage(1)) {
        superstructure->EnableControl(1016, true);
        superstructure->EnableControl(1116, true);
    }
}

bool CTabMUR::IsCapTypeAllowed(int capType) { return IsCapOrFootingType(capType); }

// ---- sketches ----

void CTabMUR::RedrawSketch(int controlId, CPictal* target) { RedrawSketchOf(SketchOf(controlId), target); }

void CTabMUR::DrawElevationSketch(CPictal* target) { DrawSketch(target, 1); }

void CTabMUR::DrawPlanSketch(CPictal* target) { DrawSketch(target, 2); }

void CTabMUR::DrawSideSketch(CPictal* target) { DrawSketch(target, 3); }

void CTabMUR::DrawSketch(CPictal* target, int view)
{
    CPictal* ctl = BeginSketch(target);
    if (!ctl)
        return;
    const TFoundationBlock& block = SketchBlock();
    const TPileGroup& piles = SketchPiles();
    const double H = m_WallBody.m_dHeight;
    const double hb = block.m_dSize[0];
    // The plan in the page's own control is turned so that the bridge axis runs up; another
    // control (the foundation page's) gets it at scale 100.
    const bool own = ctl == m_pictal.get();
    const double angle = view == 2 && own ? 90.0 : 0.0;
    const double scale = view == 2 && !own ? 100.0 : 1.0;
    const double pileY = view == 2 ? 0.0 : -H - hb;
    // The block's top at the wall's foot.
    const double blockY = view == 2 ? 0.0 : block.ReferenceLevel(view, -H, scale);
    if (!block.IsFooting())
        piles.Draw(ctl, view, false, 0, pileY, angle, scale, false, 90, false, false);
    // A cap or footing parallel to the bridge axis leans with the skew, as its piles do.
    block.Draw(ctl, view, false, 0, blockY, angle, scale, false, false, true, 0, 0, SketchSkew(), -1);
    m_WallBody.Draw(ctl, view, false, 0, 0, angle, scale);
}

int CTabMUR::LargestPileCount() const { return CMURpier::kLargestPileCount; }
