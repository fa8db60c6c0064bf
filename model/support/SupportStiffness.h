#pragma once
// What the supports' stiffness shares: the m-method run of a support's pile group under a
// horizontal test force, and the scheme every pier follows (the column and the hollow pier differ
// only in the body): the foundation's movement under 1000 kN at the body top, the body's stiffness
// from its own top displacement, then the bearings in series, with the rules of transition piers.
// The foundation counts only with the options "考虑群桩纵向/横向变形的影响" (CurrentOptions, the
// worker's copy on a calculation thread).
#include <string>

#include "model/records/PileGroup.h"
#include "model/records/Soil.h"

// The displacement and rotation at the scour line of the pile group under a horizontal force of
// `force` kN at `leverArm` m above it, along (direction 1) or across (0) the bridge. False (both 0,
// `status` the analysis's status or -1) when the analysis fails: a negative status, too few values or
// values that are not finite.
bool PileGroupMovement(const TPileGroup& piles, const CSoil& soil, int direction, double force, double leverArm,
    double& displacement, double& rotation, int& status);

class CGeneralAPData;

namespace supportstiffness {

// The test force at the body top, kN.
inline constexpr double kTestForce = 1000.0;

// Two springs in series; a spring without stiffness makes the pair none (never 0 / 0).
inline double Series(double a, double b) { return a + b != 0 ? a * b / (a + b) : 0.0; }

// The body's stiffness from its top displacement `top` under the test force. A displacement that is
// no positive finite number (a body of height 0 on a foundation that does not move) leaves nothing
// to rate: 0, with a log line naming the support and its body height.
double BodyStiffness(const std::string& typeName, double top, double height);

// Whether the longitudinal (file order 4) and the transverse (1) foundation options are on.
bool LongitudinalFoundationOption();
bool TransverseFoundationOption();

// What a longitudinal computation gives (kN/m; -1 for bearings without an elastic stiffness).
struct TLongitudinal {
    double bearingSer = -1.0;
    double bearingEq = -1.0;
    double pierSer = 0.0;
    double pierEq = 0.0;
};

// The bearings (row 1, and row 2 with two rows) in series with the body stiffness `body`, service
// and seismic. service: the state of laminated bearings (types 4, 5); side (transition piers only):
// 0 row 1 carries the force, else row 2.
TLongitudinal CombineLongitudinal(const CGeneralAPData& pier, double body, int service, int side);

// The transverse stiffness from the body's own K0: the foundation's flexibility in series (with the
// option on and a pile analysis that succeeds), then the bearings when mode is 1, or -1 without
// seismic stoppers; state 0 seismic, else service. Bearings without an elastic stiffness add nothing.
// Logs "本<type>的横向刚度为 ...".
double CombineTransverse(const CGeneralAPData& pier, double K0, int mode, int state);

}  // namespace supportstiffness
