// Stiffness of an abutment along and across the bridge: its pile group by the m-method, its body
// across the bridge and its bearings in series.
#include <cmath>

#include "abutments/Abutment.h"
#include "model/support/SupportStiffness.h"
#include "model/util/Numeric.h"
#include "output/VxDebug.h"

using supportstiffness::kTestForce;
using supportstiffness::Series;
using supportstiffness::TransverseFoundationOption;

namespace {

// k in series with the bearings' kb; bearings without a finite positive stiffness add no term.
double SeriesWithBearings(double k, double kb) { return kb > 0 && std::isfinite(kb) ? Series(k, kb) : k; }

// n bearings of row 1 with their per-bearing stiffness of the state.
double RowOneStiffness(const TBearings& bearings, int state)
{
    TBearings b(bearings);
    b.ComputeRowProperties(state);
    return b.m_Row[0].count * b.m_Row[0].k1;
}

}  // namespace

bool AbutmentFoundationMovement(const CGeneralAPData& data, int direction, double leverArm, double& displacement,
    double& rotation, const char* typeName)
{
    int status = -1;
    // A displacement of 0 cannot rate the foundation either.
    if (!PileGroupMovement(data.m_PileGroup, data.m_Soil, direction, kTestForce, leverArm, displacement,
            rotation, status) ||
        displacement == 0.0) {
        theLog.Printf("%s：群桩%s分析失败（状态%d），基础刚度无法计算！\r\n", typeName, direction == 1 ? "纵向" : "横向",
            status);
        displacement = rotation = 0.0;
        return false;
    }
    return true;
}

double AbutmentLongitudinalStiffness(const CGeneralAPData& data, double leverArm, int withBearings, int state,
    const char* typeName)
{
    double x0 = 0, phi0 = 0;
    if (!AbutmentFoundationMovement(data, 1, leverArm, x0, phi0, typeName)) {
        theLog.Printf("本%s的纵向刚度无法计算，不参与水平力分配\r\n", typeName);
        return -1.0;
    }
    // Twice 1000 / x0, as the program has always rated an abutment's foundation.
    const double Kf = 2 * kTestForce / x0;
    if (!std::isfinite(Kf)) {
        theLog.Printf("本%s的纵向刚度无法计算，不参与水平力分配\r\n", typeName);
        return -1.0;
    }
    double Ks = 0, Kn = 0;
    switch (data.m_Bearings.m_Row[0].type) {
    case 0:
    case 1:
        Ks = Kn = Kf;
        break;
    case 2:
    case 3:
        Ks = SeriesWithBearings(Kf, RowOneStiffness(data.m_Bearings, 1));
        Kn = SeriesWithBearings(Kf, RowOneStiffness(data.m_Bearings, 0));
        break;
    case 4:
    case 5:
        Ks = Kn = SeriesWithBearings(Kf, RowOneStiffness(data.m_Bearings, state));
        break;
    default:
        break;
    }
    theLog.Printf("基础刚度 = %f\r\n支座刚度ser = %f\r\n支座刚度eq = %f\r\n", Kf, Ks, Kn);
    if (!withBearings)
        return Kf;
    return state != 0 ? Ks : Kn;
}

double AbutmentTransverseStiffness(const CGeneralAPData& data, double bodyStiffness, double leverArm, int mode,
    int state, const char* typeName, bool recomputeBearings)
{
    // A body without a stiffness (2^-32 or less) is not rated: -1 never enters the sums below.
    double K = bodyStiffness > kZeroTolerance && std::isfinite(bodyStiffness) ? bodyStiffness : -1.0;
    if (K < 0)
        theLog.Printf("%s：台身横向刚度未给定（%g），不参与计算\r\n", typeName, bodyStiffness);
    if (TransverseFoundationOption()) {
        double x0 = 0, phi0 = 0;
        if (AbutmentFoundationMovement(data, 0, leverArm, x0, phi0, typeName)) {
            x0 = std::fabs(x0);
            phi0 = std::fabs(phi0);
            theLog.Printf("x0 = %f, f0 = %f\r\n", x0, phi0);
            const double flexibility = phi0 * leverArm + x0;  // per 1000 kN
            if (!std::isfinite(flexibility)) {
                theLog.Printf("%s：群桩横向变形无效，不计入横向刚度\r\n", typeName);
            } else if (K > 0) {
                K = K / (flexibility * K / kTestForce + 1);
                theLog.Printf("kt1 = %f\r\n", K);
            } else if (flexibility > 0 && std::isfinite(flexibility)) {
                K = kTestForce / flexibility;
                theLog.Printf("kt0 = %f\r\n", K);
            }
        }
    } else if (K > 0) {
        theLog.Printf("kt1 = %f\r\n", K);
    }
    const TBearingRow& row = data.m_Bearings.m_Row[0];
    if (mode == 1 || (mode == -1 && row.stopper == 0)) {
        const int n = static_cast<int>(row.count * (data.m_Superstructure.m_nTwoRows != 0 ? 2 : 1));
        TBearings bearings(data.m_Bearings);
        if (recomputeBearings)
            bearings.ComputeRowProperties(0);
        // A count that truncates to 0 would mean "the row's own count" to the bearings record.
        const double kb = n > 0 ? bearings.GetStiffness(n, state, true) : -1.0;
        if (kb > 0 && std::isfinite(kb)) {
            // An unrated body leaves the bearings alone.
            K = K > 0 ? Series(K, kb) : kb;
            theLog.Printf("kt2 = %f\r\n", K);
        } else {
            theLog.Printf("%s：支座无横向刚度（%g），不计入横向刚度\r\n", typeName, kb);
        }
    }
    if (!(K > 0) || !std::isfinite(K))
        K = -1.0;
    theLog.Printf("本%s的横向刚度为 %.1f kN/m\r\n", typeName, K);
    return K;
}

bool AbutmentPileAnalysisFails(const CGeneralAPData& data, double leverArm)
{
    double x0 = 0, phi0 = 0;
    if (!AbutmentFoundationMovement(data, 1, leverArm, x0, phi0, ""))
        return true;
    return TransverseFoundationOption() && !AbutmentFoundationMovement(data, 0, leverArm, x0, phi0, "");
}
