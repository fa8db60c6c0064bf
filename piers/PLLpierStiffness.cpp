// Stiffness of the column pier along and across the bridge: the columns' own stiffness on the pier
// road of model/support (foundation, bearings, transition-pier rules).
#include "model/support/SupportStiffness.h"
#include "model/util/Numeric.h"
#include "output/VxDebug.h"
#include "piers/PLLpier.h"

bool CPLLpier::GetFoundationMovement(int direction, double& displacement, double& rotation) const
{
    return GetPierFoundationMovement(*this, direction, displacement, rotation);
}

bool CPLLpier::PileAnalysisFails() const { return PierPileAnalysisFails(*this); }

double CPLLpier::GetLongitudinalStiffness(int withBearings, int service, int side) const
{
    // 1. Foundation movement under the test force at the body top.
    double u0 = 0.0, r0 = 0.0;
    if (LongitudinalFoundationOption())
        GetFoundationMovement(1, u0, r0);

    // 2. Body stiffness; 3. bearings and pier.
    double top = 0.0, turn = 0.0;
    m_ColumnBody.GetTopDisplacement(kStiffnessTestForce, 0.0, u0, r0, top, turn);
    const TPierStiffness k = CombinePierStiffness(*this, IsTransitionPier(), kStiffnessTestForce / top, service, side);
    m_dBodyStiffness = k.body;
    m_dBearingStiffnessSer = k.bearingSer;
    m_dPierStiffnessSer = k.pierSer;
    m_dBearingStiffnessEq = k.bearingEq;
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
    double K0 = m_ColumnBody.GetTransverseStiffness();
    if (K0 <= kZeroTolerance)
        K0 = m_ColumnBody.GetLateralStiffness();
    return CombinePierTransverseStiffness(*this, IsTransitionPier(), K0, mode, state);
}
