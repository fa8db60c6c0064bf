// Stiffness of the wall abutment across the bridge (along the bridge it keeps the support base's:
// the bearings of row 1).
#include <cmath>

#include "abutments/Abutment.h"
#include "abutments/RTWabutment.h"
#include "model/util/Numeric.h"
#include "output/VxDebug.h"

double CRTWabutment::GetTransverseStiffness(int mode, int state, int) const
{
    double Kw = m_FrontWall.GetTransverseStiffness();
    if (Kw <= kZeroTolerance)
        Kw = m_FrontWall.ComputeTransverseStiffness();
    // A wall that cannot be rated leaves nothing to rate: it never enters the series terms.
    if (!(Kw > 0) || !std::isfinite(Kw)) {
        theLog.Printf("本%s的横向刚度无法计算（前墙刚度%g），不参与水平力分配\r\n", kTypeName, Kw);
        return -1.0;
    }
    return AbutmentTransverseStiffness(*this, Kw, GetLeverArm(), mode, state, kTypeName);
}
