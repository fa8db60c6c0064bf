// Stiffness of the wall pier along and across the bridge: the wall's own stiffness on the pier road
// of model/support (foundation, bearings, transition-pier rules).
#include <cmath>

#include "model/support/SupportStiffness.h"
#include "model/util/Numeric.h"
#include "output/VxDebug.h"
#include "piers/MURpier.h"

using namespace supportstiffness;

double CMURpier::GetLongitudinalStiffness(int withBearings, int service, int side) const
{
    // 1. Foundation movement under the test force at the body top.
    double u0 = 0.0, r0 = 0.0;
    if (LongitudinalFoundationOption())
        GetFoundationMovement(1, u0, r0);

    // 2. Body stiffness: a wall without height (and a foundation that does not move) has none to rate.
    double top = 0.0, turn = 0.0;
    m_WallBody.GetTopDisplacement(kTestForce, 0.0, u0, r0, top, turn);
    const double Kb = BodyStiffness(kTypeName, top, m_WallBody.m_dHeight);

    // 3. Bearings and pier.
    const TLongitudinal k = CombineLongitudinal(*this, Kb, service, side);
    m_dBodyStiffness = Kb;
    m_dBearingStiffnessSer = k.bearingSer;
    m_dPierStiffnessSer = k.pierSer;
    m_dBearingStiffnessEq = k.bearingEq;
    m_dPierStiffnessEq = k.pierEq;

    // 4. Log.
    theLog.Printf("支座刚度ser =%f eq = %f, 墩身刚度 %f, 墩刚度ser %f eq = %f\r\n", m_dBearingStiffnessSer,
        m_dBearingStiffnessEq, m_dBodyStiffness, m_dPierStiffnessSer, m_dPierStiffnessEq);

    if (!withBearings)
        return m_dBodyStiffness;
    return service != 0 ? m_dPierStiffnessSer : m_dPierStiffnessEq;
}

double CMURpier::GetTransverseStiffness(int mode, int state, int) const
{
    double K0 = m_WallBody.GetTransverseStiffness();
    if (K0 <= kZeroTolerance)
        K0 = m_WallBody.GetLateralStiffness();
    return CombineTransverse(*this, K0, mode, state);
}
