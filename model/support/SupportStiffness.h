#pragma once
// The stiffness pieces the supports share, computed locally from the body, the pile group (m-method)
// and the bearings: the pile-group run under the horizontal test force (piers and abutments), and the
// stiffness road of the piers. A pier gives its own body stiffness (or transverse body stiffness) and
// its own log line; the foundation's movement, the bearings, the transition-pier rules and the choice
// of the result are the same for every pier.
#include "model/records/PileGroup.h"
#include "model/records/Soil.h"

class CGeneralAPData;

// The horizontal test force of the stiffness runs, kN.
inline constexpr double kStiffnessTestForce = 1000.0;

// The stiffness values of one longitudinal computation, kN/m (-1: the bearings have no elastic
// stiffness).
struct TPierStiffness {
    double body = 0.0;
    double bearingSer = -1.0;
    double pierSer = 0.0;
    double bearingEq = -1.0;
    double pierEq = 0.0;
};

// The options "考虑群桩纵向/横向变形的影响" of the run.
bool LongitudinalFoundationOption();
bool TransverseFoundationOption();

// Two springs in series.
inline double SeriesStiffness(double a, double b) { return a * b / (a + b); }

// The displacement and rotation at the scour line of the pile group under a horizontal force of
// `force` kN at `leverArm` m above it, along (direction 1) or across (0) the bridge. False (both 0,
// `status` the analysis's status or -1) when the analysis fails: a negative status, too few values or
// values that are not finite.
bool PileGroupMovement(const TPileGroup& piles, const CSoil& soil, int direction, double force, double leverArm,
    double& displacement, double& rotation, int& status);

// The pile-group analysis under the test force at the body top (GetBodyHeight(true)) in one
// direction (1 along, 0 across the bridge): the foundation's displacement and rotation. False (and
// both 0) when the analysis failed or gave too few values; the failure is logged with the type name.
bool GetPierFoundationMovement(const CGeneralAPData& pier, int direction, double& displacement, double& rotation);
// Whether the stiffness would count the foundation as rigid because its pile-group analysis fails
// (with the foundation options on and a pile foundation).
bool PierPileAnalysisFails(const CGeneralAPData& pier);

// Bearings and pier from the body stiffness Kb: without a transition pier the bearings of both rows
// (the second only with two rows) in series with the body, by bearing type; a transition pier takes
// the row that carries the force (side 0 row 1, else row 2) against the body and the other row.
// service != 0 takes the service state for the bearing types whose state is the run's.
TPierStiffness CombinePierStiffness(const CGeneralAPData& pier, bool transition, double Kb, int service, int side);

// Across the bridge from the body's stiffness K0: the foundation's flexibility in series (with the
// transverse option), then the bearings (mode 1 always, -1 only without seismic stoppers, others
// never; state 0 seismic, else service). Logs "本<type>的横向刚度为 ..." and returns the stiffness.
double CombinePierTransverseStiffness(const CGeneralAPData& pier, bool transition, double K0, int mode, int state);
