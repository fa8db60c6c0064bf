// Stiffness of the column pier along and across the bridge, computed locally from the columns, the
// pile group (m-method) and the bearings (the piers' shared scheme, model/support/SupportStiffness.h).
#include <cmath>

#include "model/support/SupportStiffness.h"
#include "model/util/Numeric.h"
#include "output/VxDebug.h"
#include "piers/PLLpier.h"

using namespace supportstiffness;

double CPLLpier::GetLongitudinalStiffness(int withBearings, int service, int side) const
{
    // 1. Foundation movement under 1000 kN at the body top.
    double u0 = 0.0, r0 = 0.0;
    if (LongitudinalFoundationOption())
        GetFoundationMovement(1, u0, r0);

    // 2. Body stiffness.
    double top = 0.0, turn = 0.0;
    m_ColumnBody.GetTopDisplacement(kTestForce, 0.0, u0, r0, top, turn);
    const double Kb = BodyStiffness(kTypeName, top, m_ColumnBody.m_dHeight);
    m_dBodyStiffness = Kb;

    // 3. Bearings.
    const TLongitudinal k = CombineLongitudinal(*this, Kb, service, side);
    m_dBearingStiffnessSer = k.bearingSer;
    m_dBearingStiffnessEq = k.bearingEq;
    m_dPierStiffnessSer = k.pierSer;
    m_dPierStiffnessEq = k.pierEq;

    // 4. Log.
    theLog.Printf("支座刚度ser = %f\r\n支座刚度eq = %f\r\n墩身刚度 = %f\r\n墩刚度ser = %f\r\n墩刚度eq = %f\r\n",
        m_dBearingStiffnessSer, m_dBearingStiffnessEq, m_dBodyStiffness, m_dPierStiffnessSer, m_dPierStiffnessEq);

    if (!withBearings)
        return m_dBodyStiffness;
    return service != 0 ? m_dPierStiffnessSer : m_dPierStiffnessEq;
}

double CPLLpier::GetTransverseStiffness(int mode, int state, int) const
{
    // 1. The body.
    double K0 = m_ColumnBody.GetTransverseStiffness();
    if (K0 <= kZeroTolerance)
        K0 = m_ColumnBody.GetLateralStiffness();
    // 2, 3. The foundation and the bearings.
    return CombineTransverse(*this, K0, mode, state);
}
