/*
 * Defines the rib abutment's body page: a form of the rib group and the shared accessory controls,
 * with relations that keep the ribs apart, under the cap beam and on the block, irregular blocks
 * included. ExchangeRecords moves the arrays to and from the rib and accessory records, and
 * RecordsToData and RecordsFromData copy those records to and from a CRIBabutment. The sketches
 * clamp the rib count through WholeCount and draw the foundation page's block below the ribs, and
 * its piles only under a cap.
 */
#include "abutments/ui/TabRIB.h"

#include <algorithm>
#include <cmath>

#include "abutments/RIBabutment.h"
#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "model/records/PileGroup.h"
#include "model/util/Numeric.h"
#include "shell/TabsView.h"
#include "sketch/Pictal.h"

namespace {

// Three columns: the ribs and the cap beam; the boards, cone, slab, fill and ear walls; the back
// wall and the sketch.
ui::FormDef MakeRIBForm()
{
    ui::FormDef form = {"肋式台台身", 0, 0, {
        {1700, ui::Group, "肋身尺寸及材料"},
        {1000, ui::Label, "肋身个数"}, {1100, ui::Edit},
        {1001, ui::Label, "肋身间距"}, {1101, ui::Edit},
        {1002, ui::Label, "肋身高度"}, {1102, ui::Edit},
        {1003, ui::Label, "肋身厚度"}, {1103, ui::Edit},
        {1004, ui::Label, "肋身顶长"}, {1104, ui::Edit},
        {1005, ui::Label, "肋身底长"}, {1105, ui::Edit},
        {1032, ui::Label, "肋顶等厚高"}, {1132, ui::Edit},
        {1033, ui::Label, "肋底等厚高"}, {1133, ui::Edit},
        {1006, ui::Label, "顺向肋前缘到承台边缘距离"}, {1106, ui::Edit},
        {1007, ui::Label, "顺向肋前缘到台帽边缘距离"}, {1107, ui::Edit},
        {1031, ui::Label, "肋身横向刚度"}, {1131, ui::Edit},
        {1600, ui::Label, "混凝土标号"}, {1200, ui::Combo},
        {1601, ui::Label, "主钢筋等级"}, {1201, ui::Combo},
        {1602, ui::Label, "主钢筋直径"}, {1202, ui::Combo},
        {1029, ui::Label, "主筋保护层"}, {1129, ui::Edit},
        {0, ui::EndGroup},
    }};
    const std::vector<ui::CtlDef> shared = AbutmentAccessoryControls();
    form.controls.insert(form.controls.end(), shared.begin(), shared.end());
    form.controls.push_back({1704, ui::Group, "台身示意图"});
    form.controls.push_back({998, ui::Custom, "Pictal", 0, 0, 104, 150});
    form.controls.push_back({0, ui::EndGroup});
    form.ranges = {
        {1100, ui::kCount}, {1101, ui::kSizeOrNone}, {1102, ui::kSizeOrNone}, {1103, ui::kSize}, {1104, ui::kSize},
        {1105, ui::kSize}, {1106, ui::kDistance}, {1107, ui::kDistance}, {1129, ui::kSize}, {1132, ui::kSizeOrNone},
        {1133, ui::kSizeOrNone},
    };
    const std::vector<ui::FieldRange> accessories = AbutmentAccessoryRanges();
    form.ranges.insert(form.ranges.end(), accessories.begin(), accessories.end());
    // Appended after the accessory ranges; the stiffness also admits a not-rated value.
    form.ranges.push_back({1131, ui::kNonNegativeOrNotRated});
    // Two ribs or more stand side by side across the bridge, apart, all under the cap beam
    // and on a rectangular cap or the top step of a rectangular footing.
    form.relations = {MembersApartRelation(1101, 1100, 1103), MembersWithinRelation(1100, 1101, 1103, 1109, "肋身", "台帽"),
        MembersOnCapRelation(1100, 1101, 1103, "肋身"), MembersOnFootingRelation(1100, 1101, 1103, "肋身")};
    // On an irregular cap or footing, as the plan draws them: each rib its thickness across and its
    // bottom length along, its front edge 顺向肋前缘到承台边缘距离 behind the block's front.
    for (ui::FieldRelation& r : BodyOnIrregularRelations({1100, 1101, 1103, 1105, 1106}, "肋身",
             [](const ui::CForm&, const std::vector<double>& v, const TFoundationBlock& block) {
                 // v follows the listed ids: count, spacing, thickness, bottom length, front edge.
                 // A block 6 long with edge 0.5 puts the front at -2.5, and a bottom length of 2
                 // centres the row at -1.5.
                 const double front = -block.GetPlanLength(90.0) / 2 + v[4];
                 return RowFootprints(v[0], v[1], false, v[2], v[3], front + v[3] / 2);
             }))
        form.relations.push_back(std::move(r));
    return form;
}

// Static initialisation builds kRIBForm before kRegistration registers it, since both are defined
// in this order here.
const ui::FormDef kRIBForm = MakeRIBForm();
const ui::FormRegistration kRegistration(CTabRIB::IDD, kRIBForm);

using Sketch = CSupportBodyPage::ESketch;

// For example 1132 gives the side view, 1131 nothing, and 1400 the elevation; unlike on the column
// page, 1105-1107, 1132 and 1133 draw the side.
Sketch SketchOf(int id)
{
    switch (id) {
    case 1100: case 1101: case 1103: case 1109: case 1112: case 1121: case 1122: case 1125: case 1400: case 1401:
        return Sketch::Elevation;
    case 1129: case 1130: case 1131: case 1134: case 1135: case 1141:
        return Sketch::Nothing;
    default:
        break;
    }
    return id >= 1100 && id <= 1143 ? Sketch::Side : Sketch::Nothing;
}

// A rib count as the sketches draw it: a whole number of at least 1 (a stored file may hold any).
double WholeCount(double count)
{
    // NaN fails the comparison and infinity fails the finiteness test, both giving 1; 0.5 also
    // gives 1, 3.7 gives 3, and 5000 is capped at 1000.
    if (!(count >= 1) || !std::isfinite(count))
        return 1;
    return std::floor(std::min(count, 1000.0));
}

}  // namespace

CTabRIB::CTabRIB(QWidget* parent) : CAbutmentBodyPage(IDD, parent) {}

CTabRIB::~CTabRIB() = default;

void CTabRIB::OnInitDialog()
{
    CAbutmentBodyPage::OnInitDialog();
    EnableBearingCountControls();
    OnCodeChanged();
}

void CTabRIB::DoDataExchange(ui::CDataExchange* pDX)
{
    // Slots 29 and 31 are the cover and the stiffness, and the segment slots close the list; the
    // accessory edits follow inside ExchangeBodyControls.
    static const int kOwnSlots[] = {kRibCount, kRibSpacing, kRibHeight, kRibThickness, kRibTopLength,
        kRibBottomLength, kRibBottomEdge, kRibTopEdge, kRibCover, kRibStiffness, kRibTopSegment, kRibBottomSegment};
    ExchangeBodyControls(pDX, kOwnSlots);
}

bool CTabRIB::ExchangeRecords(bool save)
{
    std::vector<double>& d = m_doubles;
    std::vector<int>& n = m_ints;
    if (save) {
        if (!CGeneralDialog::ExchangeData(true) && IsCreated())
            return false;
        // SetValues takes the two segment heights before the two edge distances, out of the order
        // of kOwnSlots; GetValues below mirrors that order.
        m_Ribs.SetValues(d[kRibCount], d[kRibSpacing], d[kRibHeight], d[kRibThickness], d[kRibTopLength],
            d[kRibBottomLength], d[kRibTopSegment], d[kRibBottomSegment], d[kRibBottomEdge], d[kRibTopEdge]);
        m_Ribs.SetTransverseStiffness(d[kRibStiffness]);
        m_Ribs.SetMaterial(n[0], n[1], n[2], d[kRibCover]);
        // No ground negation here: the cone's values pass through AccessoryArraysToRecords as
        // typed.
        AccessoryArraysToRecords();
        return true;
    }
    m_Ribs.GetValues(d[kRibCount], d[kRibSpacing], d[kRibHeight], d[kRibThickness], d[kRibTopLength],
        d[kRibBottomLength], d[kRibTopSegment], d[kRibBottomSegment], d[kRibBottomEdge], d[kRibTopEdge]);
    d[kRibStiffness] = m_Ribs.GetTransverseStiffness();
    m_Ribs.GetMaterial(n[0], n[1], n[2], d[kRibCover]);
    AccessoryRecordsToArrays();
    return CGeneralDialog::ExchangeData(false) || !IsCreated();
}

void CTabRIB::RecordsToData(CGeneralAPData& data) const
{
    if (auto* a = dynamic_cast<CRIBabutment*>(&data)) {
        AccessoriesToData(*a);
        a->m_Ribs = m_Ribs;
    }
}

void CTabRIB::RecordsFromData(const CGeneralAPData& data)
{
    if (auto* a = dynamic_cast<const CRIBabutment*>(&data)) {
        AccessoriesFromData(*a);
        m_Ribs = a->m_Ribs;
    }
}

void CTabRIB::OnCodeChanged() { LoadMaterialLists(); }

// Rectangular and irregular caps and footings and the dumbbell cap are accepted; any other kind
// returns false.
bool CTabRIB::IsCapTypeAllowed(int capType)
{
    switch (capType) {
    case TFoundationBlock::RectangularCap:
    case TFoundationBlock::DumbbellCap:
    case TFoundationBlock::IrregularCap:
    case TFoundationBlock::RectangularFooting:
    case TFoundationBlock::IrregularFooting:
        return true;
    default:
        return false;
    }
}

// ---- sketches ----

void CTabRIB::RedrawSketch(int controlId, CPictal* target) { RedrawSketchOf(SketchOf(controlId), target); }

void CTabRIB::DrawElevationSketch(CPictal* target)
{
    CPictal* ctl = BeginSketch(target);
    if (!ctl)
        return;
    // With WholeCount a stored count of 3.7 draws 3 ribs, and a NaN draws 1.
    const int count = static_cast<int>(WholeCount(m_Ribs.m_dCount));
    DrawAccessoryElevation(ctl, count, m_Ribs.m_dSpacing);
    m_Ribs.Draw(ctl, 1, false, 0, 0, 0, 1);
    if (CTabFoundation* f = FoundationPage()) {
        const double hr = m_Ribs.m_dHeight;
        // The block's top at the ribs' foot; an irregular one as wide as it lies at the skew.
        f->m_Block.Draw(ctl, 1, false, 0, -hr, 0, 1, true, true, false, count, m_Ribs.m_dSpacing, SketchSkew(),
            f->m_Piles.m_dSize);
        // Footings get no piles; under a cap the piles start below the block, so rib height 5 and
        // m_dSize[0] 1.5 put them at y = -6.5.
        if (!f->m_Block.IsFooting())
            f->m_Piles.Draw(ctl, 1, false, 0, -hr - f->m_Block.m_dSize[0], 0, 1, true, 0, false, false);
    }
}

void CTabRIB::DrawSideSketch(CPictal* target)
{
    CPictal* ctl = BeginSketch(target);
    if (!ctl)
        return;
    DrawAccessorySide(ctl);
    const TRibBody& r = m_Ribs;
    const double edge = m_BackWall.m_dCapEdgeDistance;
    // Edge distance 1.5, top front edge 0.3 and top length 1.0 give x = 0.2.
    const double x = edge - r.m_dTopFrontEdge - r.m_dTopLength;
    r.Draw(ctl, 3, false, x, 0, 0, 1);
    if (CTabFoundation* f = FoundationPage()) {
        const double along = f->m_Block.GetPlanLength(90.0);
        // xb moves from x by the bottom length and bottom front edge, less half the block's plan
        // length: 0.2 + 2.0 + 0.5 - 6 / 2 = -0.3.
        const double xb = x + r.m_dBottomLength + r.m_dBottomFrontEdge - along / 2;
        // yb lies the rib height plus the block's m_dSize[0] below the origin.
        const double yb = -r.m_dHeight - f->m_Block.m_dSize[0];
        const int count = static_cast<int>(WholeCount(r.m_dCount));
        f->m_Block.DrawSide(ctl, xb, yb, 0, 1, true, true, false, count, r.m_dSpacing, 90, f->m_Piles.m_dSize);
        if (!f->m_Block.IsFooting())
            f->m_Piles.Draw(ctl, 3, false, xb, yb, 0, 1, true, 0, false, false);
    }
    // The cone's depth is the rib height, where the column page passes 0.
    DrawConeSketch(ctl, r.m_dHeight);
}

void CTabRIB::DrawPlanSketch(CPictal* target)
{
    CPictal* ctl = BeginSketch(target);
    if (!ctl)
        return;
    const TFoundationBlock none;
    const TPileGroup noPiles;
    CTabFoundation* f = FoundationPage();
    const TFoundationBlock& block = f ? f->m_Block : none;
    const TPileGroup& piles = f ? f->m_Piles : noPiles;
    const bool own = ctl == m_pictal.get();
    const double scale = own ? 1.0 : 100.0;
    // The skew as typed, as the foundation page's relations and the calculation take it.
    const double skew = SketchSkew();
    // The block is drawn at the skew only for m_nParallel 1 or a dumbbell cap; otherwise at 90
    // degrees.
    const double angle = block.m_nParallel == 1 || block.GetKind() == TFoundationBlock::DumbbellCap ? skew : 90.0;
    // The plan width and length taken at 90 degrees size the centre lines to 0.55 of each.
    const double B = block.GetPlanWidth(90.0) * scale;
    const double A = block.GetPlanLength(90.0) * scale;
    const int count = static_cast<int>(WholeCount(m_Ribs.m_dCount));

    // 1. The axes: across the bridge, and along the skew direction.
    DrawPlanCentreLines(ctl, 0.55 * B, 0.55 * A, angle);
    // 2. The block and its piles.
    // (Drawn unturned: across the bridge along x; the skew is the block's own.)
    block.DrawPlan(ctl, 0, 0, 0, scale, true, true, false, count, m_Ribs.m_dSpacing, angle, piles.m_dSize);
    // Only kinds ordered before RectangularFooting are drawn with piles.
    if (block.GetKind() < TFoundationBlock::RectangularFooting)
        piles.Draw(ctl, 2, false, 0, 0, 0, scale, own, 0, false, false);
    // 3, 4. The ribs and the cap beam over them.
    const TRibBody& r = m_Ribs;
    // The ribs start at the block's front, minus half its length, plus the bottom front edge and
    // the bottom length.
    const double yr = scale * (r.m_dBottomFrontEdge - block.GetPlanLength(90.0) / 2 + r.m_dBottomLength);
    r.Draw(ctl, 2, false, 0, yr, 0, scale);
    // Steps back from yr over the top length and top front edge, then adds half the cap's
    // m_dSize[2]: block 6, bottom edge 0.5, bottom length 2, top length 1, top edge 0.3 and
    // m_dSize[2] 1.6 give 0.5 - 3 + 2 - 1 - 0.3 + 0.8 = -1.0.
    const double yc = scale * (r.m_dBottomFrontEdge - block.GetPlanLength(90.0) / 2 + r.m_dBottomLength -
                                  r.m_dTopLength - r.m_dTopFrontEdge + m_CapBeam.m_dSize[2] / 2);
    // The cap beam takes the typed skew even when the block is drawn at 90 degrees.
    m_CapBeam.DrawPlan(ctl, 0, yc, 0, scale, true, true, false, count, r.m_dSpacing, skew, 0);
}

int CTabRIB::LargestPileCount() const { return CRIBabutment::kLargestPileCount; }
