/*
 * Defines the column abutment's body page: a form built once from the column group, the shared
 * accessory controls, their ranges and relations, and registered under the page's template id.
 * ExchangeRecords carries values between the double and int arrays and the column and accessory
 * records, and RecordsToData and RecordsFromData copy those records to and from a CPLLabutment.
 * SketchOf turns a control id into an elevation or side redraw. The elevation and side sketches
 * hang the foundation page's piles below the columns, and the plan draws the piles under the cap
 * beam.
 */
#include "abutments/ui/TabPLL.h"

#include <cmath>

#include "abutments/PLLabutment.h"
#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "model/records/PileGroup.h"
#include "model/util/Numeric.h"
#include "shell/TabsView.h"
#include "sketch/Pictal.h"

namespace {

// Three columns: the columns and the cap beam; the stopper blocks, cone, slab, fill and ear walls;
// the back wall and the sketch.
ui::FormDef MakePLLForm()
{
    // Each edit sits at 1100 plus its slot, so the hidden slots 5-7, 32 and 33 keep controls that
    // carry their values although nothing shows them.
    ui::FormDef form = {"柱式台台身", 0, 0, {
        {1700, ui::Group, "柱身尺寸及材料"},
        {1000, ui::Label, "柱身个数"}, {1100, ui::Edit},
        {1001, ui::Label, "柱身间距"}, {1101, ui::Edit},
        {1002, ui::Label, "柱身高度"}, {1102, ui::Edit},
        {1003, ui::Label, "柱身直径"}, {1103, ui::Edit},
        {1004, ui::Label, "顺桥向柱身前缘到台帽边缘的距离"}, {1104, ui::Edit},
        {1005, ui::Label, "s5", 0, 0, 0, 0, ui::Hidden}, {1105, ui::Edit, "", 0, 0, 0, 0, ui::Hidden},
        {1006, ui::Label, "s6", 0, 0, 0, 0, ui::Hidden}, {1106, ui::Edit, "", 0, 0, 0, 0, ui::Hidden},
        {1007, ui::Label, "s7", 0, 0, 0, 0, ui::Hidden}, {1107, ui::Edit, "", 0, 0, 0, 0, ui::Hidden},
        {1032, ui::Label, "s32", 0, 0, 0, 0, ui::Hidden}, {1132, ui::Edit, "", 0, 0, 0, 0, ui::Hidden},
        {1033, ui::Label, "s33", 0, 0, 0, 0, ui::Hidden}, {1133, ui::Edit, "", 0, 0, 0, 0, ui::Hidden},
        {1031, ui::Label, "台身横桥向刚度"}, {1131, ui::Edit},
        {1600, ui::Label, "混凝土标号"}, {1200, ui::Combo},
        {1601, ui::Label, "主钢筋等级"}, {1201, ui::Combo},
        {1602, ui::Label, "主钢筋直径"}, {1202, ui::Combo},
        {1029, ui::Label, "主筋保护层"}, {1129, ui::Edit},
        {0, ui::EndGroup},
    }};
    // The accessory group is appended after the column group, so the relabelling loop below finds
    // id 1012 among the shared controls.
    const std::vector<ui::CtlDef> shared = AbutmentAccessoryControls();
    form.controls.insert(form.controls.end(), shared.begin(), shared.end());
    // The column abutment's page names the cap beam's tapered part by its width.
    for (ui::CtlDef& c : form.controls)
        if (c.id == 1012)
            c.text = "变高段宽度";
    form.controls.push_back({1704, ui::Group, "台身示意图"});
    form.controls.push_back({998, ui::Custom, "Pictal", 0, 0, 104, 150});
    form.controls.push_back({0, ui::EndGroup});
    // The count range applies to 1100; 1101 and 1102 take the size-or-none range, and 1103 and
    // 1129 a plain size.
    form.ranges = {
        {1100, ui::kCount}, {1101, ui::kSizeOrNone}, {1102, ui::kSizeOrNone}, {1103, ui::kSize},
        {1104, ui::kDistance}, {1129, ui::kSize},
    };
    const std::vector<ui::FieldRange> accessories = AbutmentAccessoryRanges();
    form.ranges.insert(form.ranges.end(), accessories.begin(), accessories.end());
    // Appended after the accessory ranges; the stiffness also admits a not-rated value.
    form.ranges.push_back({1131, ui::kNonNegativeOrNotRated});
    // Two columns or more stand side by side across the bridge, apart and all under the cap beam.
    form.relations = {MembersApartRelation(1101, 1100, 1103), MembersWithinRelation(1100, 1101, 1103, 1109, "柱身", "台帽")};
    return form;
}

// Built once during static initialisation; kPLLForm is defined before kRegistration in this file,
// so the form exists when the template is registered with it.
const ui::FormDef kPLLForm = MakePLLForm();
const ui::FormRegistration kRegistration(CTabPLL::IDD, kPLLForm);

enum Sketch { None, Elevation, Side };

// For example 1112 gives the elevation, 1120 the side view, 1131 none through the 1129-1135 band,
// and 1200 none because it lies outside 1100-1143.
Sketch SketchOf(int id)
{
    switch (id) {
    case 1100: case 1101: case 1103: case 1109: case 1112: case 1121: case 1122: case 1125: case 1400: case 1401:
        return Elevation;
    case 1105: case 1106: case 1107: case 1141:
        return None;
    default:
        break;
    }
    if (id >= 1129 && id <= 1135)
        return None;
    return id >= 1100 && id <= 1143 ? Side : None;
}

}  // namespace

CTabPLL::CTabPLL(QWidget* parent) : CAbutmentBodyPage(IDD, parent) {}

CTabPLL::~CTabPLL() = default;

// The base initialisation runs first, then the bearing-count controls are enabled and the combo
// lists of the design code are loaded.
void CTabPLL::OnInitDialog()
{
    CAbutmentBodyPage::OnInitDialog();
    EnableBearingCountControls();
    OnCodeChanged();
}

// Slots 29 and 31 are the cover and the stiffness; the accessory edits and the radio pair follow
// inside ExchangeBodyControls.
void CTabPLL::DoDataExchange(ui::CDataExchange* pDX)
{
    // The columns' slots and the hidden ones, which carry nothing but keep their values.
    static const int kOwnSlots[] = {0, 1, 2, 3, 4, 5, 6, 7, kColumnCover, kColumnStiffness, 32, 33};
    ExchangeBodyControls(pDX, kOwnSlots);
}

bool CTabPLL::ExchangeRecords(bool save)
{
    std::vector<double>& d = m_doubles;
    std::vector<int>& n = m_ints;
    if (save) {
        // A failed control read stops the save only on a created page; an uncreated page builds
        // the records from the arrays as they stand.
        if (!CGeneralDialog::ExchangeData(true) && IsCreated())
            return false;
        m_Columns.SetDimensions(d[kColumnCount], d[kColumnSpacing], d[kColumnHeight], d[kColumnDiameter],
            d[kColumnEdge]);
        m_Columns.SetTransverseStiffness(d[kColumnStiffness]);
        // Ints 0-2 hold the selections of combos 1200-1202: concrete grade, main-bar grade and
        // main-bar diameter.
        m_Columns.SetMaterial(n[0], n[1], n[2], d[kColumnCover]);
        AccessoryArraysToRecords();
        // The page shows the ground line's depth below the cap-beam bottom.
        m_ConeSlope.m_dGround = 0.0 - d[kConeGround];
        return true;
    }
    m_Columns.GetDimensions(d[kColumnCount], d[kColumnSpacing], d[kColumnHeight], d[kColumnDiameter],
        d[kColumnEdge]);
    d[kColumnStiffness] = m_Columns.GetTransverseStiffness();
    m_Columns.GetMaterial(n[0], n[1], n[2], d[kColumnCover]);
    AccessoryRecordsToArrays();
    // Reverses the negation made on save: a stored ground of -2.5 shows as 2.5 in edit 1138.
    d[kConeGround] = 0.0 - m_ConeSlope.m_dGround;
    // The controls are filled last, from the arrays just written; an uncreated page counts as
    // success.
    return CGeneralDialog::ExchangeData(false) || !IsCreated();
}

void CTabPLL::RecordsToData(CGeneralAPData& data) const
{
    // Data of another abutment class fails the cast and is left untouched.
    if (auto* a = dynamic_cast<CPLLabutment*>(&data)) {
        AccessoriesToData(*a);
        a->m_Columns = m_Columns;
    }
}

void CTabPLL::RecordsFromData(const CGeneralAPData& data)
{
    if (auto* a = dynamic_cast<const CPLLabutment*>(&data)) {
        AccessoriesFromData(*a);
        m_Columns = a->m_Columns;
    }
}

void CTabPLL::OnCodeChanged() { LoadMaterialLists(); }

bool CTabPLL::IsCapTypeAllowed(int capType) { return capType == TFoundationBlock::PileCapBeam; }

// ---- sketches ----

void CTabPLL::RedrawSketch(int controlId, CPictal* target)
{
    switch (SketchOf(controlId)) {
    case Elevation: DrawElevationSketch(target); break;
    case Side: DrawSideSketch(target); break;
    case None: break;
    }
    // Runs for every id, including those for which SketchOf draws nothing.
    UpdateDrawing(target ? target : m_pictal.get());
}

void CTabPLL::DrawElevationSketch(CPictal* target)
{
    CPictal* ctl = BeginSketch(target);
    if (!ctl)
        return;
    // The count is truncated to an int, so 3.0 gives 3 columns.
    DrawAccessoryElevation(ctl, static_cast<int>(m_Columns.m_dCount), m_Columns.m_dSpacing);
    // The piles start one column height below the columns' origin.
    m_Columns.Draw(ctl, 1, false, 0, 0, 0, 1);
    if (CTabFoundation* f = FoundationPage())
        f->m_Piles.Draw(ctl, 1, false, 0, -m_Columns.m_dHeight, 0, 1, true, 0, false, false);
}

void CTabPLL::DrawSideSketch(CPictal* target)
{
    CPictal* ctl = BeginSketch(target);
    if (!ctl)
        return;
    DrawAccessorySide(ctl);
    // Places the columns along the bridge from the back wall's cap edge distance: edge distance
    // 1.2, column edge 0.3 and size 1.0 give x = 1.2 - 0.3 - 0.5 = 0.4.
    const double x = m_BackWall.m_dCapEdgeDistance - m_Columns.m_dEdge - m_Columns.m_dSize / 2;
    m_Columns.Draw(ctl, 3, false, x, 0, 0, 1);
    if (CTabFoundation* f = FoundationPage())
        f->m_Piles.Draw(ctl, 3, false, x, -m_Columns.m_dHeight, 0, 1, true, 0, false, false);
    // The ground line is measured from the cap-beam bottom: no column height enters the cone.
    DrawConeSketch(ctl, 0.0);
}

void CTabPLL::DrawPlanSketch(CPictal* target)
{
    CPictal* ctl = BeginSketch(target);
    if (!ctl)
        return;
    // Default-constructed records are drawn when there is no foundation page.
    const TFoundationBlock none;
    const TPileGroup noPiles;
    CTabFoundation* f = FoundationPage();
    const TFoundationBlock& block = f ? f->m_Block : none;
    const TPileGroup& piles = f ? f->m_Piles : noPiles;
    const bool own = ctl == m_pictal.get();
    // The page's own control draws at scale 1, and any other target at 100.
    const double scale = own ? 1.0 : 100.0;
    int arrangement = 0;
    double nx = 0, ny = 0, sx = 0, sy = 0;
    piles.GetLayout(arrangement, nx, ny, sx, sy);
    // Stays 90 degrees unless the piles use arrangement 1 or the block is a dumbbell cap; then the
    // general page's superstructure skew is used.
    double skew = 90.0;
    if (arrangement == 1 || block.GetKind() == TFoundationBlock::DumbbellCap)
        if (CGeneralDialog* general = GetPage(0))
            if (auto* g = dynamic_cast<CTabGeneral*>(general))
                skew = g->m_Superstructure.m_dSkew;

    // 1. The centre lines: across the bridge, and along the skewed axis.
    DrawPlanCentreLines(ctl, 0.55 * block.m_dSize[1] * scale, 0.55 * block.m_dSize[2] * scale, skew);
    // 2. The piles, then the cap beam over them (drawn unturned: across the bridge along x; the skew
    // is the cap beam's own).
    piles.Draw(ctl, 2, false, 0, 0, 0, scale, own, 0, false, false);
    // The cap beam receives the column count, truncated as in the elevation, and the spacing.
    m_CapBeam.Draw(ctl, 2, false, 0, 0, 0, scale, own, own, false, static_cast<int>(m_Columns.m_dCount),
        m_Columns.m_dSpacing, skew, 0);
}

int CTabPLL::LargestPileCount() const { return CPLLabutment::kLargestPileCount; }
