/*
 * Lays out the abutment accessory controls and their value ranges, and moves values between the
 * page's flat arrays and the accessory records: cap beam, back wall, wing walls, stoppers, cone
 * slope, approach slab and backfill soil. Edit 1100 + k exchanges slot k of m_doubles, the
 * ear-wall radio exchanges m_ints[kOneSideSlot], and combos 1200 to 1202 exchange m_ints[0..2].
 * AccessoryRecordsToArrays fills the arrays before the controls are shown, and
 * AccessoryArraysToRecords writes them back. Values the page never shows are kept from the
 * records. The sketch routines read only the records, so they show what was last written back.
 */
#include "abutments/ui/AbutmentBodyPage.h"

#include <cmath>

#include "model/codes/CodeContent.h"
#include "model/util/Numeric.h"
#include "sketch/Pictal.h"

namespace {

constexpr int kBlack = 0;
constexpr int kMagenta = 0xFF00FF;
constexpr int kSolid = 0, kDash = 1;
constexpr int kCyan = 0xFFFF00;

}  // namespace

// Each label 10xx pairs with edit 11xx, and edit 1100 + k is slot k of m_doubles. EndGroup entries
// close a group, and NewColumn starts a new column. Radios 1400 and 1401 form one group, read as
// index 0 or 1.
std::vector<ui::CtlDef> AbutmentAccessoryControls()
{
    return {
        {1701, ui::Group, "台帽尺寸及支座相关参数"},
        {1008, ui::Label, "台帽宽度"}, {1108, ui::Edit},
        {1009, ui::Label, "台帽长度"}, {1109, ui::Edit},
        {1010, ui::Label, "台帽高度"}, {1110, ui::Edit},
        {1011, ui::Label, "台帽边高"}, {1111, ui::Edit},
        {1012, ui::Label, "变高段长度"}, {1112, ui::Edit},
        {1030, ui::Label, "上部结构重心到台帽中线距离"}, {1130, ui::Edit},
        {0, ui::EndGroup},
        {1702, ui::Group, "挡土板尺寸"},
        {1021, ui::Label, "挡土板高"}, {1121, ui::Edit},
        {1022, ui::Label, "挡土板厚"}, {1122, ui::Edit},
        {0, ui::EndGroup},
        {1705, ui::Group, "锥坡尺寸"},
        {1036, ui::Label, "锥顶至耳墙顶距离"}, {1136, ui::Edit},
        {1037, ui::Label, "锥顶至耳墙后端距离"}, {1137, ui::Edit},
        {1038, ui::Label, "地面线至承台顶距离"}, {1138, ui::Edit},
        {1039, ui::Label, "锥坡坡比(1:n)"}, {1139, ui::Edit},
        {0, ui::EndGroup},
        {1706, ui::Group, "搭板尺寸", 0, 0, 0, 0, ui::NewColumn},
        {1040, ui::Label, "搭板厚度"}, {1140, ui::Edit},
        {1041, ui::Label, "搭板宽度"}, {1141, ui::Edit},
        {1042, ui::Label, "搭板长度"}, {1142, ui::Edit},
        {1043, ui::Label, "坡度(%)"}, {1143, ui::Edit},
        {0, ui::EndGroup},
        {1703, ui::Group, "台后填土信息"},
        {1034, ui::Label, "填土容重"}, {1134, ui::Edit},
        {1035, ui::Label, "填土内摩擦角"}, {1135, ui::Edit},
        {0, ui::EndGroup},
        {1707, ui::Group, "耳墙尺寸"},
        {1400, ui::Radio, "双侧", 0, 0, 0, 0, ui::GroupStart}, {1401, ui::Radio, "单侧", 0, 0, 0, 0, ui::SameRow},
        {1023, ui::Label, "耳墙长度"}, {1123, ui::Edit},
        {1024, ui::Label, "耳墙底长"}, {1124, ui::Edit},
        {1025, ui::Label, "耳墙厚度"}, {1125, ui::Edit},
        {1026, ui::Label, "耳墙高度"}, {1126, ui::Edit},
        {1027, ui::Label, "耳墙后端高"}, {1127, ui::Edit},
        {1028, ui::Label, "高出背墙高"}, {1128, ui::Edit},
        {0, ui::EndGroup},
        {1708, ui::Group, "背墙尺寸", 0, 0, 0, 0, ui::NewColumn},
        {1013, ui::Label, "背墙高度"}, {1113, ui::Edit},
        {1014, ui::Label, "背墙顶高"}, {1114, ui::Edit},
        {1015, ui::Label, "台阶高度"}, {1115, ui::Edit},
        {1016, ui::Label, "变化段高"}, {1116, ui::Edit},
        {1017, ui::Label, "背墙厚度"}, {1117, ui::Edit},
        {1018, ui::Label, "背墙顶厚"}, {1118, ui::Edit},
        {1019, ui::Label, "背墙底厚"}, {1119, ui::Edit},
        {1020, ui::Label, "前缘至台帽边缘距离"}, {1120, ui::Edit},
        {0, ui::EndGroup},
    };
}

// Range checks for the cone, slab and fill edits. AbutmentAccessoryRanges appends them to its own
// list. The friction angle 1135 and the slope 1143 get no range here.
std::vector<ui::FieldRange> AbutmentConeSlabFillRanges()
{
    return {
        {1134, ui::kNonNegative}, {1136, ui::kDistance}, {1137, ui::kDistance}, {1138, ui::kDistance},
        {1139, ui::kNonNegative}, {1140, ui::kSizeOrNone}, {1141, ui::kSizeOrNone}, {1142, ui::kSizeOrNone},
    };
}

// Twenty-two cap, back-wall, board and ear-wall checks, with the eight shared checks appended for
// thirty in all.
std::vector<ui::FieldRange> AbutmentAccessoryRanges()
{
    std::vector<ui::FieldRange> ranges = {
        {1108, ui::kSize}, {1109, ui::kSize}, {1110, ui::kSize}, {1111, ui::kSizeOrNone}, {1112, ui::kSizeOrNone},
        {1113, ui::kSizeOrNone}, {1114, ui::kSizeOrNone}, {1115, ui::kSizeOrNone}, {1116, ui::kSizeOrNone},
        {1117, ui::kSizeOrNone}, {1118, ui::kSizeOrNone}, {1119, ui::kSizeOrNone}, {1120, ui::kDistance},
        {1121, ui::kSizeOrNone}, {1122, ui::kSizeOrNone}, {1123, ui::kSizeOrNone}, {1124, ui::kSizeOrNone},
        {1125, ui::kSizeOrNone}, {1126, ui::kSizeOrNone}, {1127, ui::kSizeOrNone}, {1128, ui::kSizeOrNone},
        {1130, ui::kDistance},
    };
    const std::vector<ui::FieldRange> shared = AbutmentConeSlabFillRanges();
    ranges.insert(ranges.end(), shared.begin(), shared.end());
    return ranges;
}

CAbutmentBodyPage::CAbutmentBodyPage(int templateId, QWidget* parent) : CSupportBodyPage(templateId, parent)
{
    // Sized up front because the exchange code indexes slots directly. The three combos map to
    // 1200 to 1202, and m_ints holds their three indices plus kOneSideSlot.
    m_doubles.assign(kAbutmentPageDoubles, 0.0);
    m_ints.assign(4, 0);
    m_combos.resize(3);
    m_CapBeam.SetKind(TFoundationBlock::CapBeam);
}

CAbutmentBodyPage::~CAbutmentBodyPage() = default;

bool CAbutmentBodyPage::ExchangeData(bool save)
{
    // Saving writes the records straight away. Loading first runs OnCodeChanged when the window
    // exists, so the controls match the project's code before values are read.
    if (save)
        return ExchangeRecords(true);
    if (IsCreated())
        OnCodeChanged();
    return ExchangeRecords(false);
}

void CAbutmentBodyPage::ExchangeBodyControls(ui::CDataExchange* pDX, std::span<const int> ownSlots)
{
    // Stops at the first failed field, so later controls keep their values and are not exchanged.
    for (int k : ownSlots) {
        ui::DDX_Text(pDX, 1100 + k, m_doubles[size_t(k)]);
        if (pDX->m_bFailed)
            return;
    }
    ExchangeAccessoryControls(pDX);
    if (pDX->m_bFailed)
        return;
    // A combo with no entries is skipped and its index stays untouched. This happens when
    // LoadMaterialLists returned early.
    for (int id : {1200, 1201, 1202})
        if (m_combos[size_t(id - 1200)].GetCount() > 0)
            ui::DDX_CBIndex(pDX, id, m_ints[size_t(id - 1200)]);
}

void CAbutmentBodyPage::LoadMaterialLists()
{
    // The 2013 series shows the lists of the 2004 series.
    const int code = GetRuleCodeIndex(ProjectCode());
    // Any other code leaves the three combos empty.
    if (code != 0 && code != 1)
        return;
    m_combos[0].SetList(3);
    m_combos[1].SetList(4);
    m_combos[2].SetList(5);
}

void CAbutmentBodyPage::OnRadioClicked(int id)
{
    // The base class handles the click first. The sketch is redrawn only while the page is
    // visible.
    CSupportBodyPage::OnRadioClicked(id);
    if (isVisible())
        RedrawSketch(id, nullptr);
}

void CAbutmentBodyPage::ExchangeAccessoryControls(ui::CDataExchange* pDX)
{
    for (int k = kCapWidth; k < kAbutmentPageDoubles; ++k) {
        if (k == 29 || (k >= 31 && k <= 33))
            continue;  // the body's own slots
        ui::DDX_Text(pDX, 1100 + k, m_doubles[size_t(k)]);
        if (pDX->m_bFailed)
            return;
    }
    // The radio index is 0 for two-sided ear walls and 1 for one-sided ones.
    ui::DDX_Radio(pDX, 1400, m_ints[kOneSideSlot]);
}

void CAbutmentBodyPage::AccessoryArraysToRecords()
{
    const std::vector<double>& d = m_doubles;
    // What the page shows nowhere (the cap's sixth size, the ear walls' reserved values, the boards'
    // outer distances) keeps what the records hold, which the calculation and the drawings take.
    double w[6], reserved1 = 0, reserved2 = 0, above = 0;
    int oneSide = 0;
    // Only the two reserved values are reused. The six sizes, the height above the back wall and
    // the one-side flag read here are replaced by the page's values below.
    m_WingWalls.GetValues(w[0], w[1], w[2], w[3], w[4], w[5], reserved1, reserved2, above, oneSide);
    const double leftOuter = m_Stoppers.m_Left.outerDistance, rightOuter = m_Stoppers.m_Right.outerDistance;
    const double sixth = m_CapBeam.m_dSize[5];
    // The kind is set again before the sizes, so the record is a cap beam whatever it held before.
    m_CapBeam.SetKind(TFoundationBlock::CapBeam);
    m_CapBeam.SetSizes(d[kCapHeight], d[kCapLength], d[kCapWidth], d[kCapEndHeight], d[kCapTaper], sixth,
        d[kCapCentreOffset]);
    // The back wall spans the cap beam.
    m_BackWall.SetValues(d[kBackWallHeight], d[kCapLength], d[kBackWallThickness], d[kBackWallTopHeight],
        d[kBackWallStep], d[kBackWallVariable], d[kBackWallTopThickness], d[kBackWallBottomThickness],
        d[kBackWallEdge]);
    // The fifth value is derived, not entered: ear height minus rear height, so 2.0 and 1.5 give
    // 0.5.
    m_WingWalls.SetValues(d[kEarHeight], d[kEarThickness], d[kEarTopLength], d[kEarRearHeight],
        d[kEarHeight] - d[kEarRearHeight], d[kEarBottomLength], reserved1, reserved2, d[kEarAboveBackWall],
        m_ints[kOneSideSlot]);
    // The retaining boards fill the cap's top in front of the back wall, alike on both sides.
    m_Stoppers.SetValues(1, d[kBackWallEdge], d[kBoardHeight], d[kBoardThickness], 0, 0, leftOuter, 0, 0, 0, 0,
        rightOuter);
    m_ConeSlope.SetValues(d[kConeRatio], d[kConeGround], d[kConeStart], d[kConeRear]);
    m_ApproachSlab.SetValues(d[kSlabThickness], d[kSlabWidth], d[kSlabLength], d[kSlabSlope]);
    m_BackfillSoil.m_dUnitWeight = d[kFillUnitWeight];
    m_BackfillSoil.m_dFrictionAngle = d[kFillFriction];
}

void CAbutmentBodyPage::AccessoryRecordsToArrays()
{
    std::vector<double>& d = m_doubles;
    double sixth = 0;
    // The sixth size is read and dropped, because saving takes it back from the record.
    m_CapBeam.GetSizes(d[kCapHeight], d[kCapLength], d[kCapWidth], d[kCapEndHeight], d[kCapTaper], sixth,
        d[kCapCentreOffset]);
    double length = 0;
    // The back wall's length is dropped, because saving sets it from the cap length slot.
    m_BackWall.GetValues(d[kBackWallHeight], length, d[kBackWallThickness], d[kBackWallTopHeight], d[kBackWallStep],
        d[kBackWallVariable], d[kBackWallTopThickness], d[kBackWallBottomThickness], d[kBackWallEdge]);
    double variable = 0, r1 = 0, r2 = 0;
    // The variable height is dropped, because saving recomputes it from the ear height and the
    // rear height.
    m_WingWalls.GetValues(d[kEarHeight], d[kEarThickness], d[kEarTopLength], d[kEarRearHeight], variable,
        d[kEarBottomLength], r1, r2, d[kEarAboveBackWall], m_ints[kOneSideSlot]);
    // Folds any non-zero flag to 1, so the radio index stays 0 or 1; for example, 2 becomes 1.
    m_ints[kOneSideSlot] = m_ints[kOneSideSlot] != 0 ? 1 : 0;
    // The boards are read from the left side only; saving writes both sides from these two values.
    d[kBoardHeight] = m_Stoppers.m_Left.height;
    d[kBoardThickness] = m_Stoppers.m_Left.width;
    m_ConeSlope.GetValues(d[kConeRatio], d[kConeGround], d[kConeStart], d[kConeRear]);
    m_ApproachSlab.GetValues(d[kSlabThickness], d[kSlabWidth], d[kSlabLength], d[kSlabSlope]);
    d[kFillUnitWeight] = m_BackfillSoil.m_dUnitWeight;
    d[kFillFriction] = m_BackfillSoil.m_dFrictionAngle;
}

void CAbutmentBodyPage::EnableBearingCountControls()
{
    // Does nothing when page 1 does not exist.
    if (CGeneralDialog* superstructure = GetPage(1)) {
        superstructure->EnableControl(1016, true);
        superstructure->EnableControl(1116, true);
    }
}

// ---- sketch steps ----------------------------------------------------------------------------

void CAbutmentBodyPage::DrawAccessoryElevation(CPictal* ctl, int bodyCount, double bodySpacing) const
{
    const double w = m_WingWalls.m_dThickness;
    // 1 for one-sided ear walls, 0 for two-sided ones.
    const double o = m_WingWalls.m_nOneSide != 0 ? 1.0 : 0.0;
    const double Lb = m_BackWall.m_dLength;
    const double hc = m_CapBeam.m_dSize[0];
    const double hb = m_BackWall.m_dHeight;
    const double he = m_WingWalls.m_dAboveBackWall;

    // 1. The back wall's top and its segment levels.
    const double x0 = (1 - o) * w - Lb / 2;
    const double length = Lb - (2 - o) * w;
    double y = hc + hb;
    DrawLine(ctl, x0, y, x0 + length, y, kBlack, 2, kSolid, 1);
    // The three levels are cumulative depths below the top: top height, then step, then variable
    // height.
    for (double step : {m_BackWall.m_dTopHeight, m_BackWall.m_dStepHeight, m_BackWall.m_dVariableHeight}) {
        y -= step;
        DrawLine(ctl, x0, y, x0 + length, y, kMagenta, 1, kDash, 1);
    }
    // 2, 3. The ear walls: outline above the back wall, the rest dashed behind it.
    auto earWall = [&](double x, double side) {
        double px = x, py = hc;
        DrawLineBy(ctl, px, py, 0, hb + he, true, kBlack, 2, kSolid, 1);
        DrawLineBy(ctl, px, py, side * w, 0, true, kBlack, 2, kSolid, 1);
        DrawLineBy(ctl, px, py, 0, -he, true, kBlack, 2, kSolid, 1);
        DrawLineBy(ctl, px, py, 0, -m_WingWalls.m_dHeight, true, kMagenta, 1, kDash, 1);
        DrawLineBy(ctl, px, py, -side * w, 0, true, kMagenta, 1, kDash, 1);
    };
    earWall(-Lb / 2, 1);
    // A one-sided abutment gets only a vertical line up the back wall at its right end.
    if (o == 0)
        earWall(Lb / 2, -1);
    else
        DrawLine(ctl, Lb / 2, hc, Lb / 2, hc + hb, kBlack, 2, kSolid, 1);
    // 4. The retaining boards at the cap-beam ends.
    DrawRectangle(ctl, -Lb / 2, hc, m_Stoppers.m_Left.height, m_Stoppers.m_Left.width, 0, 0, kBlack, 2, kSolid, 1);
    DrawRectangle(ctl, Lb / 2, hc, m_Stoppers.m_Right.height, m_Stoppers.m_Right.width, 0, 1, kBlack, 2, kSolid, 1);
    // 5. The cap beam.
    m_CapBeam.DrawElevation(ctl, 0, hc, 90, 1, true, true, false, bodyCount, bodySpacing, 90, 0);
}

void CAbutmentBodyPage::DrawAccessorySide(CPictal* ctl) const
{
    const TBackWall& bw = m_BackWall;
    const TWingWall& ww = m_WingWalls;
    const double hc = m_CapBeam.m_dSize[0];
    const double edge = bw.m_dCapEdgeDistance;

    // 1. The back wall and its inner profile.
    DrawLine(ctl, 0, hc, 0, hc + bw.m_dHeight, kBlack, 2, kSolid, 1);
    // The inner profile walks backwards from the front face. With thickness 0.8, top thickness 0.4
    // and bottom thickness 0.6, x runs 0, -0.4, -0.8 and then -0.6 along the slope.
    double px = 0, py = hc + bw.m_dHeight;
    DrawLineBy(ctl, px, py, -bw.m_dTopThickness, 0, true, kMagenta, 1, kDash, 1);
    DrawLineBy(ctl, px, py, 0, -bw.m_dTopHeight, true, kMagenta, 1, kDash, 1);
    DrawLineBy(ctl, px, py, -(bw.m_dThickness - bw.m_dTopThickness), 0, true, kMagenta, 1, kDash, 1);
    DrawLineBy(ctl, px, py, 0, -bw.m_dStepHeight, true, kMagenta, 1, kDash, 1);
    DrawLineBy(ctl, px, py, bw.m_dThickness - bw.m_dBottomThickness, -bw.m_dVariableHeight, true, kMagenta, 1, kDash,
        1);
    // The last step returns to the cap top whatever the three heights add up to.
    DrawLineBy(ctl, px, py, 0, hc - py, true, kMagenta, 1, kDash, 1);

    // 2. The ear wall from the back-wall top.
    px = 0;
    py = hc + bw.m_dHeight;
    DrawLineBy(ctl, px, py, 0, ww.m_dAboveBackWall, true, kBlack, 2, kSolid, 1);
    DrawLineBy(ctl, px, py, -ww.m_dTopLength, 0, true, kBlack, 2, kSolid, 1);
    DrawLineBy(ctl, px, py, 0, -ww.m_dRearHeight, true, kBlack, 2, kSolid, 1);
    // The ear wall's bottom level is its top (cap, back wall and height above it) minus the ear
    // height.
    const double bottom = hc + bw.m_dHeight + ww.m_dAboveBackWall - ww.m_dHeight;
    // The slope runs from the rear height down to the bottom level and ends one bottom length
    // behind the face, and the next line returns to x = 0.
    DrawLineBy(ctl, px, py, ww.m_dTopLength - ww.m_dBottomLength, bottom - py, true, kBlack, 2, kSolid, 1);
    DrawLineBy(ctl, px, py, ww.m_dBottomLength, 0, true, kBlack, 2, kSolid, 1);

    // 3. The retaining board in front of the back wall.
    DrawRectangle(ctl, 0, hc, m_Stoppers.m_Left.height, edge, 0, 0, kBlack, 2, kSolid, 1);

    // 4. The cap beam's outline, up to the ear wall's bottom.
    px = 0;
    py = hc;
    DrawLineBy(ctl, px, py, edge, 0, true, kBlack, 2, kSolid, 1);
    DrawLineBy(ctl, px, py, 0, -m_CapBeam.m_dSize[3], true, kBlack, 2, kSolid, 1);
    DrawLineBy(ctl, px, py, -m_CapBeam.m_dSize[2], 0, true, kBlack, 2, kSolid, 1);
    // The outline rises from the cap's underside to the ear wall's bottom level and joins the two.
    DrawLineBy(ctl, px, py, 0, bottom - py, true, kBlack, 2, kSolid, 1);
}

void CAbutmentBodyPage::DrawConeSketch(CPictal* ctl, double depth) const
{
    const double hc = m_CapBeam.m_dSize[0];
    // The level of the ear wall's top.
    const double top = hc + m_BackWall.m_dHeight + m_WingWalls.m_dAboveBackWall;
    const TConeSlope& c = m_ConeSlope;
    // The cone's height from its top to the ground line (its start offset and ground line applied
    // here once; the cone draws the height it is given).
    c.Draw(ctl, 3, false, c.m_dRear - m_WingWalls.m_dTopLength, top + c.m_dStart, 0, 1.0, 0, 0,
        c.m_dStart + top + depth - c.m_dGround);
}

void DrawPlanCentreLines(CPictal* ctl, double halfAcross, double halfAlong, double skew)
{
    DrawLine(ctl, -halfAcross, 0, halfAcross, 0, kCyan, 1, 3, 1);
    const double s = std::sin(DegToRad(skew)), c = std::cos(DegToRad(skew));
    // run is the cotangent of the skew, so 45 degrees gives a diagonal from (-h, -h) to (h, h). A
    // sine within kZeroTolerance of zero gives 0, so the line is drawn vertical instead of
    // dividing by zero.
    const double run = std::fabs(s) > kZeroTolerance ? c / s : 0.0;
    DrawLine(ctl, -run * halfAlong, -halfAlong, run * halfAlong, halfAlong, kCyan, 1, 3, 1);
}
