// Stiffness of the column abutment along and across the bridge.
#include "abutments/Abutment.h"
#include "abutments/PLLabutment.h"

double CPLLabutment::GetLongitudinalStiffness(int withBearings, int state, int) const
{
    return AbutmentLongitudinalStiffness(*this, GetLeverArm(), withBearings, state, kTypeName);
}

double CPLLabutment::GetTransverseStiffness(int mode, int state, int) const
{
    // The columns' stiffness is the input alone: a value of 2^-32 or less leaves them unrated.
    return AbutmentTransverseStiffness(*this, m_Columns.GetTransverseStiffness(), GetLeverArm(), mode, state,
        kTypeName, true);
}
