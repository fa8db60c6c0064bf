// Stiffness of the rib abutment along and across the bridge.
#include "abutments/Abutment.h"
#include "abutments/RIBabutment.h"
#include "model/util/Numeric.h"

double CRIBabutment::GetLongitudinalStiffness(int withBearings, int state, int) const
{
    return AbutmentLongitudinalStiffness(*this, GetLeverArm(), withBearings, state, kTypeName);
}

double CRIBabutment::GetTransverseStiffness(int mode, int state, int) const
{
    // A given rib stiffness is used as it stands; a value at or below kZeroTolerance is treated as
    // missing, and the ribs' computed stiffness takes its place.
    double Kr = m_Ribs.GetTransverseStiffness();
    if (Kr <= kZeroTolerance)
        Kr = m_Ribs.ComputeTransverseStiffness();
    return AbutmentTransverseStiffness(*this, Kr, GetLeverArm(), mode, state, kTypeName);
}
