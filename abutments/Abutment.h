#pragma once
// What the three abutments (rib, column and wall abutment) share beyond their records: their
// defaults, the longitudinal and transverse stiffness of an abutment on its pile group, and the upper
// part of the side view (cap beam to bearing). Their data files end with the supports' trailer
// (model/GeneralAPData.h) and are read by the data file rules (model/support/SupportFile.h).
#include <cstdint>
#include <string>

#include "abutments/AccessoryRecords.h"
#include "model/GeneralAPData.h"
#include "model/records/FoundationBlock.h"
#include "model/records/Soil.h"
#include "platform/Archive.h"

class CPictal;

// The defaults the rib and the column abutment share: project information, superstructure with the
// loads of its one bearing row, backfill soil, bearings, cap beam, back wall, ear walls, retaining
// boards (stopper blocks), approach slab, cone slope and the foundation soil.
void SetAbutmentDefaults(CGeneralAPData& a, CSoil& backfill, TFoundationBlock& capBeam, TBackWall& backWall,
    TWingWall& wingWalls, TStopperBlock& stoppers, TApproachSlab& slab, TConeSlope& cone);

// The pile group of the support under a horizontal force of 1000 kN at `leverArm` above the scour
// line, along (direction 1) or across (0) the bridge: the displacement and rotation at the scour
// line. False, both 0 and a log line, when the analysis fails (a negative status, too few values, a
// displacement that is zero or not finite).
bool AbutmentFoundationMovement(const CGeneralAPData& data, int direction, double leverArm, double& displacement,
    double& rotation, const char* typeName);

// The longitudinal stiffness of an abutment, kN/m: the pile group's Kf = 2 x 1000 / x0 under the
// force at `leverArm`; with the bearings (withBearings != 0) in series by the type of row 1: pot
// bearings (0, 1) add nothing, rubber bearings (2, 3) their stiffness of the state (1 service, 0
// seismic), special bearings (4, 5) that of the state asked; another type gives 0. A failed pile
// analysis leaves nothing to rate: -1, logged (the book notes it).
double AbutmentLongitudinalStiffness(const CGeneralAPData& data, double leverArm, int withBearings, int state,
    const char* typeName);
// The transverse stiffness, kN/m: the body's `bodyStiffness`; with program option 1 the foundation in
// series (the pile group under the force at `leverArm` across the bridge; a failed analysis adds no
// foundation term, logged); then the bearings of row 1 (of both rows' count when the superstructure
// has two) in series for mode 1, or for mode -1 when row 1 has no anti-seismic stoppers. Bearings
// without an elastic stiffness (pot bearings) are left out. A body stiffness of 2^-32 or less is not
// rated: the foundation alone (1000 / its movement) with option 1, else the bearings alone, else -1;
// -1 never enters a sum. recomputeBearings: the row's derived values are worked out first (on a copy).
double AbutmentTransverseStiffness(const CGeneralAPData& data, double bodyStiffness, double leverArm, int mode,
    int state, const char* typeName, bool recomputeBearings = false);
// Whether a stiffness of this abutment meets a pile analysis that fails (the book notes it).
bool AbutmentPileAnalysisFails(const CGeneralAPData& data, double leverArm);

// The upper part of an abutment's side view, from the cap beam up to the bearing; what the rib and
// the column abutment draw alike. All lengths in metres, drawn times `scale`.
struct TAbutmentSide {
    const TFoundationBlock* capBeam = nullptr;
    const TBackWall* backWall = nullptr;
    const TWingWall* wingWalls = nullptr;
    const TStopperBlock* stoppers = nullptr;
    const TApproachSlab* slab = nullptr;
    const TConeSlope* cone = nullptr;
    const TBearings* bearings = nullptr;
    double bodyHeight = 0;   // the ribs' or the columns' height (the cone runs down past it)
    double blockLength = 0;  // the foundation block's extent along the bridge
    double skew = 90;        // the superstructure's skew angle
};

// Draws the cap beam, the retaining board, the back wall, the ear wall, the approach slab, the fill
// with the cone slope and the bearing. (x, y) is the front face of the back wall at the bearing top;
// yC the cap-beam top; k the skew factor (1 / sin skew, or 1); mirror draws towards -x. The cone's
// toe and the far ground point go into ground[0..3] (left x, right x, left y, right y) when the cone
// has a positive ratio; else they keep their values.
void DrawAbutmentSide(CPictal* pictal, const TAbutmentSide& side, double x, double y, double yC, double scale,
    double k, bool mirror, bool showDimensions, double ground[4]);

// The views of the rib and the column abutment: the layer "图层<view>" added and made current; for
// view 0 or 3 the title "侧面图" and the side view at scale 100, the back wall's front face placed
// by the ear walls' length at 90 degrees (earWallLength) and the back wall with the ear wall's rise
// above it (wallHeight); then the control is refreshed. The control is not cleared.
void DrawAbutmentViews(CGeneralAPData& a, CPictal* pictal, bool dimensions, int view, double earWallLength,
    double wallHeight);
