// Stiffness of an abutment along and across the bridge: its pile group by the m-method, its body
// across the bridge and its bearings in series.
#include <cmath>

#include "abutments/Abutment.h"
#include "model/ProgramOptions.h"
#include "model/support/SupportStiffness.h"
#include "model/util/Numeric.h"
#include "output/VxDebug.h"

namespace {

constexpr double kTestForce = 1000.0;  // kN

// "计算墩台横向刚度时考虑群桩横向变形的影响".
bool TransverseFoundationOption() { return CurrentOptions().options[1] != 0; }

double Series(double a, double b) { return a * b / (a + b); }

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
    if (!PileGroupMovement(data.m_PileGroup, data.m_Soil, direction, kTestForce, leverArm, displacement, rotation,
            status) ||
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
    double Ks = 0, Kn = 0;
    switch (data.m_Bearings.m_Row[0].type) {
    case 0:
    case 1:
        Ks = Kn = Kf;
        break;
    case 2:
    case 3:
        Ks = Series(RowOneStiffness(data.m_Bearings, 1), Kf);
        Kn = Series(RowOneStiffness(data.m_Bearings, 0), Kf);
        break;
    case 4:
    case 5:
        Ks = Kn = Series(RowOneStiffness(data.m_Bearings, state), Kf);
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
    int state, const char* typeName)
{
    const double Kr = bodyStiffness;
    double K = Kr;
    if (TransverseFoundationOption()) {
        double x0 = 0, phi0 = 0;
        if (AbutmentFoundationMovement(data, 0, leverArm, x0, phi0, typeName)) {
            x0 = std::fabs(x0);
            phi0 = std::fabs(phi0);
            theLog.Printf("x0 = %f, f0 = %f\r\n", x0, phi0);
            K = Kr / ((phi0 * leverArm + x0) * Kr / kTestForce + 1);
        }
    }
    const TBearingRow& row = data.m_Bearings.m_Row[0];
    if (mode == 1 || (mode == -1 && row.stopper == 0)) {
        const int n = static_cast<int>(row.count * (data.m_Superstructure.m_nTwoRows != 0 ? 2 : 1));
        // A count that truncates to 0 would mean "the row's own count" to the bearings record.
        const double kb = n > 0 ? data.m_Bearings.GetStiffness(n, state, true) : -1.0;
        if (kb > 0 && std::isfinite(kb))
            K = Series(K, kb);
        else
            theLog.Printf("%s：支座无横向刚度（%g），不计入横向刚度\r\n", typeName, kb);
    }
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
