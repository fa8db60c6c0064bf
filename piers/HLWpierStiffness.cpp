// Stiffness of the hollow pier along and across the bridge: the piers' shared scheme
// (model/support/SupportStiffness.h) with the hollow body as a cantilever.
#include <cmath>

#include "model/support/SupportStiffness.h"
#include "model/util/Numeric.h"
#include "output/VxDebug.h"
#include "piers/HLWpier.h"

using namespace supportstiffness;

double CHLWpier::GetLongitudinalStiffness(int withBearings, int service, int side) const
{
    // 1. Foundation movement under 1000 kN at the body top.
    double u0 = 0.0, r0 = 0.0;
    if (LongitudinalFoundationOption())
        GetFoundationMovement(1, u0, r0);

    // 2. Body stiffness. A body without height on a rigid foundation does not move: nothing to rate.
    double top = 0.0, turn = 0.0;
    m_Body.GetTopDisplacement(kTestForce, 0.0, u0, r0, top, turn);
    m_dBodyStiffness = BodyStiffness(GetTypeName(), top, m_Body.m_dHeight);

    // 3. Bearings.
    const TLongitudinal k = CombineLongitudinal(*this, m_dBodyStiffness, service, side);
    m_dBearingStiffnessSer = k.bearingSer;
    m_dBearingStiffnessEq = k.bearingEq;
    m_dPierStiffnessSer = k.pierSer;
    m_dPierStiffnessEq = k.pierEq;

    // 4. Log.
    theLog.Printf("支座刚度ser =%f eq = %f, 墩身刚度 %f, 墩刚度ser %f eq = %f\r\n", m_dBearingStiffnessSer,
        m_dBearingStiffnessEq, m_dBodyStiffness, m_dPierStiffnessSer, m_dPierStiffnessEq);

    if (!withBearings)
        return m_dBodyStiffness;
    return service != 0 ? m_dPierStiffnessSer : m_dPierStiffnessEq;
}

double CHLWpier::GetTransverseStiffness(int mode, int state, int) const
{
    // 1. The body: the user's value, else 3 EI / H^3 of the section across the bridge.
    double K0 = m_Body.GetTransverseStiffness();
    if (K0 <= kZeroTolerance)
        K0 = m_Body.GetLateralStiffness();
    // 2, 3. The foundation and the bearings.
    return CombineTransverse(*this, K0, mode, state);
}
