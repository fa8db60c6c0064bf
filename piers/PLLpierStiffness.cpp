// Stiffness of the column pier along and across the bridge, computed locally from the columns, the
// pile group (m-method) and the bearings.
#include <cmath>

#include "model/ProgramOptions.h"
#include "model/support/SupportStiffness.h"
#include "model/util/Numeric.h"
#include "piers/PLLpier.h"
#include "output/VxDebug.h"

namespace {

constexpr double kTestForce = 1000.0;         // kN

// The options "考虑群桩纵向/横向变形的影响" (file order 4 and 1).
bool LongitudinalFoundationOption() { return CurrentOptions().options[4] != 0; }
bool TransverseFoundationOption() { return CurrentOptions().options[1] != 0; }

double Series(double a, double b) { return a * b / (a + b); }

// Stiffness of n bearings of a row of the state (1 service, 0 seismic) from the row's derived
// per-bearing value; -1 for the types without an elastic stiffness (pot bearings 0, 1 and any type
// outside the list).
double RowStiffness(const TBearings& bearings, bool row1, int state)
{
    TBearings b(bearings);
    const TBearingRow& r = b.Row(row1);
    switch (r.type) {
    case 2:
    case 3:
    case 4:
    case 5:
        b.ComputeRowProperties(state);
        return b.Row(row1).count * b.Row(row1).k1;
    default:
        return -1.0;
    }
}

// The pier stiffness of a transition pier: L the loaded row, O the other, Kb the body.
double TransitionStiffness(double L, double O, double Kb)
{
    if (L >= 0 && O >= 0)
        return L * (Kb + O) / (Kb + L + O);
    if (L >= 0)
        return Series(L, Kb);
    if (O >= 0)
        return Series(Kb, O);
    return Kb;
}

}  // namespace

bool CPLLpier::GetFoundationMovement(int direction, double& displacement, double& rotation) const
{
    int status = -1;
    if (!PileGroupMovement(m_PileGroup, m_Soil, direction, kTestForce, GetBodyHeight(true), displacement, rotation,
            status)) {
        theLog.Printf("%s：群桩%s分析失败（状态%d），刚度计算按刚性基础考虑！\r\n", kTypeName,
            direction == 1 ? "纵向" : "横向", status);
        return false;
    }
    return true;
}

bool CPLLpier::PileAnalysisFails() const
{
    if (m_Foundation.IsFooting())
        return false;
    double u = 0, r = 0;
    if (LongitudinalFoundationOption() && !GetFoundationMovement(1, u, r))
        return true;
    if (TransverseFoundationOption() && !GetFoundationMovement(0, u, r))
        return true;
    return false;
}

double CPLLpier::GetLongitudinalStiffness(int withBearings, int service, int side) const
{
    // 1. Foundation movement under 1000 kN at the body top.
    double u0 = 0.0, r0 = 0.0;
    if (LongitudinalFoundationOption())
        GetFoundationMovement(1, u0, r0);

    // 2. Body stiffness.
    double top = 0.0, turn = 0.0;
    m_ColumnBody.GetTopDisplacement(kTestForce, 0.0, u0, r0, top, turn);
    const double Kb = kTestForce / top;
    m_dBodyStiffness = Kb;

    // 3. Bearings.
    m_dBearingStiffnessSer = -1.0;
    m_dBearingStiffnessEq = -1.0;
    const double f = m_Superstructure.m_nTwoRows != 0 ? 1.0 : 0.0;
    if (!IsTransitionPier()) {
        const int type = m_Bearings.m_Row[0].type;
        auto both = [&](int state) {
            const double k1 = RowStiffness(m_Bearings, true, state);
            const double k2 = RowStiffness(m_Bearings, false, state);
            return k1 + (k2 > 0 ? k2 : 0.0) * f;
        };
        if (type == 2 || type == 3) {
            m_dBearingStiffnessSer = both(1);
            m_dBearingStiffnessEq = both(0);
        } else if (type == 4 || type == 5) {
            m_dBearingStiffnessSer = m_dBearingStiffnessEq = both(service);
        }
        // Types 0 and 1, and any type outside the list, have no elastic stiffness: the pier is the body.
        m_dPierStiffnessSer = m_dBearingStiffnessSer >= 0 ? Series(m_dBearingStiffnessSer, Kb) : Kb;
        m_dPierStiffnessEq = m_dBearingStiffnessEq >= 0 ? Series(m_dBearingStiffnessEq, Kb) : Kb;
    } else {
        auto row = [&](bool row1, int state) {
            const int type = m_Bearings.Row(row1).type;
            if (type == 4 || type == 5)
                return RowStiffness(m_Bearings, row1, service);
            return RowStiffness(m_Bearings, row1, state);
        };
        const double r1s = row(true, 1), r2s = row(false, 1);
        const double r1e = row(true, 0), r2e = row(false, 0);
        m_dBearingStiffnessSer = r1s;
        m_dBearingStiffnessEq = r1e;
        const bool row1Loaded = side == 0;
        m_dPierStiffnessSer = row1Loaded ? TransitionStiffness(r1s, r2s, Kb) : TransitionStiffness(r2s, r1s, Kb);
        m_dPierStiffnessEq = row1Loaded ? TransitionStiffness(r1e, r2e, Kb) : TransitionStiffness(r2e, r1e, Kb);
    }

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
    double K = K0;

    // 2. The foundation's flexibility in series.
    if (TransverseFoundationOption()) {
        double u = 0.0, r = 0.0;
        if (GetFoundationMovement(0, u, r)) {
            u = std::fabs(u);
            r = std::fabs(r);
            const double H = GetBodyHeight(true);
            K = K0 / ((H * r + u) * K0 / kTestForce + 1);
        }
    }

    // 3. The bearings.
    const bool addBearings = mode == 1 || (mode == -1 && m_Bearings.m_Row[0].stopper == 0);
    if (addBearings) {
        const int m = IsTransitionPier() ? 1 : m_Superstructure.m_nTwoRows + 1;
        const int n = static_cast<int>(m * m_Bearings.m_Row[0].count);
        // A count that truncates to 0 would mean "the row's own count" to the bearings record.
        const double Kbr = n > 0 ? m_Bearings.GetStiffness(n, state, true) : -1.0;
        if (Kbr != -1.0 && Kbr > 0)
            K = Series(K, Kbr);
    }

    theLog.Printf("本%s的横向刚度为 %.1f kN/m\r\n", kTypeName, K);
    return K;
}
