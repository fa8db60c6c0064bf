#pragma once
// What the rib and the column abutment body pages (templates 311 and 312) share: the accessory
// records (cap beam, ear walls, back wall, approach slab, cone slope, retaining boards, backfill
// soil), their controls at the same ids with their groups, their exchange with the value arrays
// (fixed values and shared slots), and the accessory steps of the elevation, side and plan sketches.
//
// Value slots (edit 1100 + k): 8 cap width along, 9 cap length (also the back wall's length), 10 cap
// height, 11 cap end height, 12 taper length, 13-20 back wall (20 also the retaining boards' length),
// 21-22 retaining boards, 23-28 ear walls (27 the rear-end height: the variable height is 26 - 27),
// 30 the superstructure's centre of gravity to the cap centre line, 34-35 backfill soil, 36-39 cone
// slope, 40-43 approach slab; the radio pair 1400 "双侧" / 1401 "单侧" is int 3. The other slots
// belong to the abutment's own body.
#include <span>
#include <vector>

#include "abutments/AccessoryRecords.h"
#include "model/records/FoundationBlock.h"
#include "model/records/Soil.h"
#include "platform/ui/Form.h"
#include "shell/SupportView.h"

// The named slots of the accessory values.
enum : int {
    kCapWidth = 8,  // d[8], edit 1108 "台帽宽度"
    kCapLength = 9,
    kCapHeight = 10,
    kCapEndHeight = 11,
    kCapTaper = 12,
    kBackWallHeight = 13,
    kBackWallTopHeight = 14,
    kBackWallStep = 15,
    kBackWallVariable = 16,
    kBackWallThickness = 17,
    kBackWallTopThickness = 18,
    kBackWallBottomThickness = 19,
    kBackWallEdge = 20,
    kBoardHeight = 21,
    kBoardThickness = 22,
    kEarTopLength = 23,
    kEarBottomLength = 24,
    kEarThickness = 25,
    kEarHeight = 26,
    kEarRearHeight = 27,
    kEarAboveBackWall = 28,
    kCapCentreOffset = 30,
    kFillUnitWeight = 34,
    kFillFriction = 35,
    kConeStart = 36,
    kConeRear = 37,
    kConeGround = 38,
    kConeRatio = 39,
    kSlabThickness = 40,
    kSlabWidth = 41,
    kSlabLength = 42,
    kSlabSlope = 43,
    kAbutmentPageDoubles = 44,
    kOneSideSlot = 3,  // m_ints[3], radios 1400/1401
};

// The accessory groups of the page form: cap beam, retaining boards, cone slope, approach slab,
// backfill, ear walls (with the radio pair), back wall.
std::vector<ui::CtlDef> AbutmentAccessoryControls();
// The ranges of the accessory fields.
std::vector<ui::FieldRange> AbutmentAccessoryRanges();
// The ranges of the cone slope, approach slab and backfill fields (the same ids on every abutment).
std::vector<ui::FieldRange> AbutmentConeSlabFillRanges();

// The plan's two centre lines through the origin (cyan, dash-dot), as the rib and the column
// abutment pages draw them: across the bridge from -halfAcross to halfAcross on y = 0, and along the
// bridge at `skew` degrees to it, from y = -halfAlong to y = halfAlong (x = y cos(skew) / sin(skew));
// a skew without a sine (a damaged value) draws it upright.
void DrawPlanCentreLines(CPictal* ctl, double halfAcross, double halfAlong, double skew);

class CAbutmentBodyPage : public CSupportBodyPage {
    Q_OBJECT
public:
    CAbutmentBodyPage(int templateId, QWidget* parent);
    ~CAbutmentBodyPage() override;

    TFoundationBlock m_CapBeam;
    TWingWall m_WingWalls;
    TBackWall m_BackWall;
    TApproachSlab m_ApproachSlab;
    TConeSlope m_ConeSlope;
    TStopperBlock m_Stoppers;
    CSoil m_BackfillSoil;

    // ExchangeRecords in that direction; after a load the lists of the project's design code.
    bool ExchangeData(bool save) override;

protected:
    // The body's own slots (edits 1100 + k), then the accessory edits and the radio pair, then the
    // combos 1200-1202 (a combo without a list, of a design code whose lists the page does not take,
    // keeps its value).
    void ExchangeBodyControls(ui::CDataExchange* pDX, std::span<const int> ownSlots);
    // Design codes 0 and 1: combo 1200 the concrete grades, 1201 the main-bar grades, 1202 the
    // main-bar diameters of that code; other codes leave the combos as they are.
    void LoadMaterialLists();
    // A radio redraws the sketch of the page while it is visible.
    void OnRadioClicked(int id) override;

    // The accessory records into an abutment of the page's class, and back.
    template <class TAbutment>
    void AccessoriesToData(TAbutment& a) const
    {
        a.m_CapBeam = m_CapBeam;
        a.m_WingWalls = m_WingWalls;
        a.m_BackWall = m_BackWall;
        a.m_ApproachSlab = m_ApproachSlab;
        a.m_ConeSlope = m_ConeSlope;
        a.m_Stoppers = m_Stoppers;
        a.m_BackfillSoil = m_BackfillSoil;
    }
    template <class TAbutment>
    void AccessoriesFromData(const TAbutment& a)
    {
        m_CapBeam = a.m_CapBeam;
        m_WingWalls = a.m_WingWalls;
        m_BackWall = a.m_BackWall;
        m_ApproachSlab = a.m_ApproachSlab;
        m_ConeSlope = a.m_ConeSlope;
        m_Stoppers = a.m_Stoppers;
        m_BackfillSoil = a.m_BackfillSoil;
    }

    // The accessory slots into the records (cap-beam type 6 and sixth size 0, the ear walls'
    // reserved values 0, the retaining boards alike with the side values 0 are fixed), and back.
    void AccessoryArraysToRecords();
    void AccessoryRecordsToArrays();
    // The edits of the accessory slots and the radio pair.
    void ExchangeAccessoryControls(ui::CDataExchange* pDX);

    // Elevation steps: back-wall top and its segments, the ear walls (or the back wall's end for a
    // wall on one side), the retaining boards, then the cap beam at (0, hc); bodyCount and
    // bodySpacing describe what stands under the cap.
    void DrawAccessoryElevation(CPictal* ctl, int bodyCount, double bodySpacing) const;
    // Side steps with the origin at the back wall's front face on the cap's top level (0, hc): back
    // wall, ear wall, retaining board and cap beam outline.
    void DrawAccessorySide(CPictal* ctl) const;
    // The cone slope from its top; depth is what lies below the cap (the body's height).
    void DrawConeSketch(CPictal* ctl, double depth) const;
    // The enabling of the bearing count on the superstructure page (an abutment has one row).
    void EnableBearingCountControls();
};
