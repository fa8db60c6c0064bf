#include "piers/ui/TabHLW.h"

#include "model/codes/CodeContent.h"
#include "model/records/PileGroup.h"
#include "piers/HLWpier.h"
#include "sketch/Pictal.h"

namespace {

// Named positions of the page's value arrays.
constexpr int kHeight = 0;             // d[0], edit 1100 "墩身高度"
constexpr int kWidth = 1;              // d[1], edit 1101 "墩身宽度"
constexpr int kThickness = 2;          // d[2], edit 1102 "墩身厚度"
constexpr int kWallAcross = 3;         // d[3], edit 1103 "横向壁厚"
constexpr int kWallAlong = 4;          // d[4], edit 1104 "顺向壁厚"
constexpr int kCover = 5;              // d[5], edit 1105 "主筋保护层"
constexpr int kCapWidth = 6;           // d[6], edit 1106 "墩帽宽度" (along the bridge)
constexpr int kCapLength = 7;          // d[7], edit 1107 "墩帽长度" (across the bridge)
constexpr int kCapHeight = 8;          // d[8], edit 1108 "墩帽高度"
constexpr int kCapEndHeight = 9;       // d[9], edit 1109 "墩帽边高"
constexpr int kCapTaper = 10;          // d[10], edit 1110 "墩帽变高段宽度"
constexpr int kCapEccentricity = 11;   // d[11], edit 1111
constexpr int kTransverseStiffness = 12;  // d[12], edit 1112 "墩身横桥向刚度"
constexpr int kWindK0 = 13;            // d[13], edit 1113
constexpr int kWindK3 = 14;            // d[14], edit 1114
constexpr int kGirderDepth = 15;       // d[15], edit 1115
constexpr int kWindSpeed = 16;         // d[16], edit 1116
constexpr int kQ0 = 17;                // d[17], edit 1117 "q0"
constexpr int kChamferAcross = 18;     // d[18], edit 1118 "横向倒角"
constexpr int kChamferAlong = 19;      // d[19], edit 1119 "顺向倒角"
constexpr int kTopSolid = 20;          // d[20], edit 1120 "顶实心段高"
constexpr int kBottomSolid = 21;       // d[21], edit 1121 "底实心段高"
constexpr int kTopTaper = 22;          // d[22..24], edits 1122-1124 "顶部加厚段"
constexpr int kBottomTaper = 25;       // d[25..27], edits 1125-1127 "底部加厚段"
constexpr int kPq0 = 28;               // d[28], edit 1128
constexpr int kGroundSlope = 29;       // d[29], edit 1129
constexpr int kGroundDistance = 30;    // d[30], edit 1130
constexpr int kDoubles = 31;

constexpr int kConcrete = 0, kMainBar = 1, kMainDiameter = 2;  // n[0..2], combos 1200-1202
constexpr int kTransition = 5;         // n[5], check 1302 "过渡墩"
constexpr int kBehaviour = 6;          // n[6], check 1303
constexpr int kConnection = 7;         // n[7], combo 1203 "上接结构"
constexpr int kRoughness = 8;          // n[8], combo 1204 "地表粗糙度类别"
constexpr int kInts = 9;

// Three columns: the body and its material; the thickened segments, the wind load, the ground and
// the behaviour factor (wind and behaviour factor never show together); the sketch over the cap.
const ui::FormDef kHLWForm = {"空心墩墩身", 0, 0, {
    {1700, ui::Group, "墩身尺寸及材料"},
    {1302, ui::Check, "过渡墩"},
    {1603, ui::Label, "上接结构"}, {1203, ui::Combo, "", 0, 0, 72, 12},
    {1000, ui::Label, "墩身高度"}, {1100, ui::Edit},
    {1001, ui::Label, "墩身宽度"}, {1101, ui::Edit},
    {1002, ui::Label, "墩身厚度"}, {1102, ui::Edit},
    {1003, ui::Label, "横向壁厚"}, {1103, ui::Edit},
    {1004, ui::Label, "顺向壁厚"}, {1104, ui::Edit},
    {1018, ui::Label, "横向倒角"}, {1118, ui::Edit},
    {1019, ui::Label, "顺向倒角"}, {1119, ui::Edit},
    {1600, ui::Label, "混凝土标号"}, {1200, ui::Combo},
    {1601, ui::Label, "主钢筋等级"}, {1201, ui::Combo},
    {1602, ui::Label, "主钢筋直径"}, {1202, ui::Combo},
    {1005, ui::Label, "主筋保护层"}, {1105, ui::Edit},
    {1012, ui::Label, "墩身横桥向刚度"}, {1112, ui::Edit},
    {1020, ui::Label, "顶实心段高"}, {1120, ui::Edit},
    {1021, ui::Label, "底实心段高"}, {1121, ui::Edit},
    {0, ui::EndGroup},
    {1703, ui::Group, "顶部加厚段", 0, 0, 0, 0, ui::NewColumn},
    {1022, ui::Label, "加厚段高"}, {1122, ui::Edit},
    {1023, ui::Label, "横向壁厚"}, {1123, ui::Edit},
    {1024, ui::Label, "顺向壁厚"}, {1124, ui::Edit},
    {0, ui::EndGroup},
    {1704, ui::Group, "底部加厚段"},
    {1025, ui::Label, "加厚段高"}, {1125, ui::Edit},
    {1026, ui::Label, "横向壁厚"}, {1126, ui::Edit},
    {1027, ui::Label, "顺向壁厚"}, {1127, ui::Edit},
    {0, ui::EndGroup},
    {1706, ui::Group, "风荷载计算参数"},
    {1013, ui::Label, "设计风速重现换算系数k0"}, {1113, ui::Edit},
    {1014, ui::Label, "地形地理条件系数k3"}, {1114, ui::Edit},
    {1016, ui::Label, "设计基本风速V10(m/s)"}, {1116, ui::Edit},
    {1604, ui::Label, "地表粗糙度类别"}, {1204, ui::Combo, "", 0, 0, 0, 0, ui::OwnRow},
    {1015, ui::Label, "上部结构梁高H(m)"}, {1115, ui::Edit},
    {0, ui::EndGroup},
    {1705, ui::Group, ""},
    {1029, ui::Label, "桥墩基础处地面线坡度"}, {1129, ui::Edit},
    {1030, ui::Label, "桥墩处地面线距离基础顶面的距离"}, {1130, ui::Edit},
    {1303, ui::Check, "横桥向地震力计算考虑性能系数", 0, 0, 0, 0, ui::Hidden},
    {1017, ui::Label, "q0"}, {1117, ui::Edit},
    {1028, ui::Label, "桥墩自身地震力计算是考虑性能系数pq0(<=1时不考虑)"}, {1128, ui::Edit},
    {0, ui::EndGroup},
    {1701, ui::Group, "墩帽尺寸"},
    {1006, ui::Label, "墩帽宽度"}, {1106, ui::Edit},
    {1007, ui::Label, "墩帽长度"}, {1107, ui::Edit},
    {1008, ui::Label, "墩帽高度"}, {1108, ui::Edit},
    {1009, ui::Label, "墩帽边高"}, {1109, ui::Edit},
    {1010, ui::Label, "墩帽变高段宽度"}, {1110, ui::Edit},
    {1011, ui::Label, "上部结构重心到台帽中线距离"}, {1111, ui::Edit},
    {0, ui::EndGroup},
    // The sketch of the tall, narrow pier takes a column of its own beside the fields, so that the
    // page fits beside the whole bridge's panel on a 1280 x 800 screen.
    {1707, ui::Group, "墩身示意图", 0, 0, 0, 0, ui::NewColumn},
    {998, ui::Custom, "Pictal", 0, 0, 56, 176},
    {0, ui::EndGroup},
}, {
    {1100, ui::kSizeOrNone}, {1101, ui::kSize}, {1102, ui::kSize}, {1103, ui::kSize}, {1104, ui::kSize},
    {1105, ui::kSize}, {1106, ui::kSize}, {1107, ui::kSize}, {1108, ui::kSize}, {1109, ui::kSizeOrNone},
    {1110, ui::kSizeOrNone}, {1111, ui::kDistance}, {1113, ui::kNonNegative}, {1114, ui::kNonNegative},
    {1115, ui::kSizeOrNone}, {1116, ui::kNonNegative}, {1118, ui::kSizeOrNone}, {1119, ui::kSizeOrNone},
    {1120, ui::kSizeOrNone}, {1121, ui::kSizeOrNone}, {1122, ui::kSizeOrNone}, {1123, ui::kSizeOrNone},
    {1124, ui::kSizeOrNone}, {1125, ui::kSizeOrNone}, {1126, ui::kSizeOrNone}, {1127, ui::kSizeOrNone},
    {1130, ui::kDistance}, {1112, ui::kNonNegativeOrNotRated},
},
    // The body, B across and T along the bridge, stands centred within its cap or footing.
    PierBodyOnFoundationRelations(1101, 1102)};
const ui::FormRegistration kRegistration(CTabHLW::IDD, kHLWForm);

// Which sketch shows a control's value.
using Sketch = CSupportBodyPage::ESketch;

Sketch SketchOf(int id)
{
    switch (id) {
    case 1100: case 1102: case 1106: case 1108: case 1109: case 1122: case 1125:
    case 1203:
        return Sketch::Side;
    case 1101: case 1107: case 1110: case 1111:
        return Sketch::Elevation;
    case 1103: case 1104: case 1105: case 1112: case 1117: case 1118: case 1119:
    case 1123: case 1124: case 1126: case 1127:
        return Sketch::Plan;
    default:
        return Sketch::Nothing;  // the solid segments, the wind load and everything outside 1100-1127
    }
}

}  // namespace

CTabHLW::CTabHLW(QWidget* parent) : CSupportBodyPage(IDD, parent)
{
    m_doubles.assign(kDoubles, 0.0);
    m_ints.assign(kInts, 0);
    m_combos.resize(5);
    m_PierCap.SetKind(TFoundationBlock::CapBeam);
}

CTabHLW::~CTabHLW() = default;

void CTabHLW::OnInitDialog()
{
    CSupportBodyPage::OnInitDialog();
    ShowCodeDependentControls();
    OnCodeChanged();
}

void CTabHLW::DoDataExchange(ui::CDataExchange* pDX)
{
    for (int k = 0; k < kDoubles; ++k) {
        ui::DDX_Text(pDX, 1100 + k, m_doubles[size_t(k)]);
        if (pDX->m_bFailed)
            return;
    }
    // A combo without a list (a design code whose lists the page does not take) keeps the value.
    auto combo = [&](int id, int& value) {
        if (m_combos[size_t(id - 1200)].GetCount() > 0)
            ui::DDX_CBIndex(pDX, id, value);
    };
    combo(1200, m_ints[kConcrete]);
    combo(1201, m_ints[kMainBar]);
    combo(1202, m_ints[kMainDiameter]);
    ui::DDX_Check(pDX, 1302, m_ints[kTransition]);
    ui::DDX_Check(pDX, 1303, m_ints[kBehaviour]);
    combo(1203, m_ints[kConnection]);
    combo(1204, m_ints[kRoughness]);
}

bool CTabHLW::ExchangeData(bool save)
{
    if (save)
        return ExchangeRecords(true);
    // The lists and the inputs of the project's design code first, so that the loaded choices find
    // their entries.
    if (IsCreated())
        OnCodeChanged();
    const bool ok = ExchangeRecords(false);
    if (IsCreated())
        UpdateControlStates();
    return ok;
}

void CTabHLW::ArraysToRecords()
{
    const std::vector<double>& d = m_doubles;
    const std::vector<int>& n = m_ints;
    // The cap's sixth size narrows its underside on each side; the page has no input for it and
    // keeps what the record holds, as it keeps the body's reserved point.
    m_PierCap.SetSizes(d[kCapHeight], d[kCapLength], d[kCapWidth], d[kCapEndHeight], d[kCapTaper],
        m_PierCap.m_dSize[5], d[kCapEccentricity]);
    m_PierCap.SetKind(TFoundationBlock::CapBeam);
    m_Body.SetDimensions(d[kHeight], d[kWidth], d[kThickness], d[kWallAcross], d[kWallAlong], d[kChamferAcross],
        d[kChamferAlong], d[kTopSolid], d[kBottomSolid], d[kTopTaper], d[kTopTaper + 1], d[kTopTaper + 2],
        d[kBottomTaper], d[kBottomTaper + 1], d[kBottomTaper + 2]);
    m_Body.SetMaterial(n[kConcrete], n[kMainBar], n[kMainDiameter], d[kCover]);
    m_Body.SetTransverseStiffness(d[kTransverseStiffness]);
    m_Body.SetTransitionPier(n[kTransition]);
    m_Body.SetBehaviourFactorFlag(n[kBehaviour]);
    m_Body.SetBehaviourFactor(d[kQ0]);
    m_Body.SetSelfSeismicFactor(d[kPq0]);
    m_Body.SetConnection(n[kConnection]);
    m_Body.SetGroundLine(d[kGroundSlope], d[kGroundDistance]);
    m_Wind.SetInputs(d[kWindK0], d[kWindK3], d[kGirderDepth], d[kWindSpeed], n[kRoughness]);
}

bool CTabHLW::ExchangeRecords(bool save)
{
    if (save) {
        if (!CGeneralDialog::ExchangeData(true) && IsCreated())
            return false;
        ArraysToRecords();
        return true;
    }
    std::vector<double>& d = m_doubles;
    std::vector<int>& n = m_ints;
    double lowerWidth = 0;  // not on the page
    m_PierCap.GetSizes(d[kCapHeight], d[kCapLength], d[kCapWidth], d[kCapEndHeight], d[kCapTaper], lowerWidth,
        d[kCapEccentricity]);
    m_Body.GetDimensions(d[kHeight], d[kWidth], d[kThickness], d[kWallAcross], d[kWallAlong], d[kChamferAcross],
        d[kChamferAlong], d[kTopSolid], d[kBottomSolid], d[kTopTaper], d[kTopTaper + 1], d[kTopTaper + 2],
        d[kBottomTaper], d[kBottomTaper + 1], d[kBottomTaper + 2]);
    m_Body.GetMaterial(n[kConcrete], n[kMainBar], n[kMainDiameter], d[kCover]);
    d[kTransverseStiffness] = m_Body.GetTransverseStiffness();
    n[kTransition] = m_Body.GetTransitionPier();
    n[kBehaviour] = m_Body.GetBehaviourFactorFlag();
    d[kQ0] = m_Body.GetBehaviourFactor();
    d[kPq0] = m_Body.GetSelfSeismicFactor();
    n[kConnection] = m_Body.GetConnection();
    m_Body.GetGroundLine(d[kGroundSlope], d[kGroundDistance]);
    m_Wind.GetInputs(d[kWindK0], d[kWindK3], d[kGirderDepth], d[kWindSpeed], n[kRoughness]);
    return CGeneralDialog::ExchangeData(false) || !IsCreated();
}

void CTabHLW::RecordsToData(CGeneralAPData& data) const
{
    if (auto* pier = dynamic_cast<CHLWpier*>(&data)) {
        pier->m_PierCap = m_PierCap;
        pier->m_Body = m_Body;
        pier->m_Wind = m_Wind;
    }
}

void CTabHLW::RecordsFromData(const CGeneralAPData& data)
{
    if (auto* pier = dynamic_cast<const CHLWpier*>(&data)) {
        m_PierCap = pier->m_PierCap;
        m_Body = pier->m_Body;
        m_Wind = pier->m_Wind;
    }
}

// ---- design code ----

void CTabHLW::OnCodeChanged()
{
    // The 2013 series shows the page of the 2004 series.
    const int code = GetRuleCodeIndex(ProjectCode());
    if (code == 0 || code == 1) {
        m_combos[0].SetList(3);
        m_combos[1].SetList(4);
        m_combos[2].SetList(5);
        m_combos[3].SetList(13);
        if (code == 0)
            m_combos[4].SetList(37);
    }
    // The inputs follow the code whenever it changes, not only when the page is made.
    if (IsCreated())
        ShowCodeDependentControls();
}

void CTabHLW::ShowCodeDependentControls()
{
    const int code = GetRuleCodeIndex(ProjectCode());
    if (code == 0 || code == 1) {
        ShowControls({1706, 1013, 1113, 1014, 1114, 1015, 1115, 1016, 1116, 1604, 1204}, code == 0);
        ShowControls({1303, 1017, 1117, 1028, 1128}, code == 1);
    }
    if (CGeneralDialog* superstructure = GetPage(1)) {
        superstructure->EnableControl(1016, true);
        superstructure->EnableControl(1116, true);
    }
}

// ---- control states ----

void CTabHLW::UpdateControlStates() { ShowCapGroup(); }

void CTabHLW::ShowCapGroup()
{
    if (!IsCreated())
        return;
    ShowControls({1701, 1006, 1007, 1008, 1009, 1010, 1011, 1106, 1107, 1108, 1109, 1110, 1111},
        ComboSelection(1203) == HOLLOW_TOP_CAP);
}

void CTabHLW::OnComboSelChange(int id)
{
    CSupportBodyPage::OnComboSelChange(id);
    if (id != 1203)
        return;
    ShowCapGroup();
    // The sketch follows the connection as it follows the edits.
    if (isVisible())
        RedrawSketch(id, nullptr);
}

// ---- foundation types ----

bool CTabHLW::IsCapTypeAllowed(int capType) { return IsCapOrFootingType(capType); }

// ---- sketches ----

void CTabHLW::RedrawSketch(int controlId, CPictal* target) { RedrawSketchOf(SketchOf(controlId), target); }

void CTabHLW::DrawElevationSketch(CPictal* target) { DrawUpright(target, 1); }

void CTabHLW::DrawSideSketch(CPictal* target) { DrawUpright(target, 3); }

void CTabHLW::DrawUpright(CPictal* target, int view)
{
    CPictal* ctl = BeginSketch(target);
    if (!ctl)
        return;
    const TFoundationBlock& block = SketchBlock();
    const TPileGroup& piles = SketchPiles();
    const double H = m_Body.m_dHeight, hf = block.m_dSize[0];
    const auto draw = [&](CPictal* p, bool dims) {
        if (!block.IsFooting())
            piles.Draw(p, view, false, 0, -(H + hf), 0, 1, dims, 0, false, false);
        // The block's top at the body's foot; an irregular one as wide as it lies at the skew.
        if (block.GetKind() != TFoundationBlock::NoCap)
            block.Draw(p, view, false, 0, block.ReferenceLevel(view, -H, 1), 0, 1, dims, dims, false, 1, 0.0,
                SketchSkew(), piles.m_dSize);
        if (m_Body.HasCap())
            m_PierCap.Draw(p, view, false, 0, view == 1 ? m_PierCap.m_dSize[0] : 0.0, 0, 1, dims, dims, false, 1,
                0.0, 90, m_Body.m_dWidth);
        m_Body.Draw(p, view, false, 0, 0, 0, 1);
    };
    // A tall pier in the narrow control would write its dimensions too small to be read: it is then
    // sketched without them (the preview gives them).
    draw(ctl, SketchTextsReadable(ctl, [&](CPictal* p) { draw(p, true); }));
}

void CTabHLW::DrawPlanSketch(CPictal* target)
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

    if (!block.IsFooting())
        piles.Draw(ctl, 2, false, 0, 0, angle, scale, own, 0, false, false);
    if (block.GetKind() != TFoundationBlock::NoCap)
        block.Draw(ctl, 2, false, 0, 0, angle, scale, own, own, false, 1, 0.0, SketchSkew(), piles.m_dSize);
    if (m_Body.HasCap())
        m_PierCap.Draw(ctl, 2, false, 0, 0, angle, scale, own, own, false, 1, 0.0, 90, m_Body.m_dWidth);
    m_Body.Draw(ctl, 2, false, 0, 0, angle, scale);
}

int CTabHLW::LargestPileCount() const { return CHLWpier::kLargestPileCount; }
