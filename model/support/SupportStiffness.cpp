/*
 * Turns a support's pile group, bearings and body into longitudinal and transverse spring
 * stiffnesses, in kN/m. PileGroupMovement runs the pile-group analysis under a horizontal force
 * and reads one direction's displacement and rotation from the reply. GetFoundationMovement wraps
 * it at the test force and the body height and logs a failure. PileAnalysisFails asks it once for
 * each direction whose option is on. CombineLongitudinal puts the bearing rows in series with the
 * body stiffness, with their own rule for transition piers. CombineTransverse adds the
 * foundation's flexibility and then the bearings to the body's stiffness, reading the options from
 * CurrentOptions on every call.
 */
#include "model/support/SupportStiffness.h"

#include <cmath>

#include "model/GeneralAPData.h"
#include "model/ProgramOptions.h"
#include "model/piles/PilesCaculate.h"
#include "output/VxDebug.h"

bool PileGroupMovement(const TPileGroup& piles, const CSoil& soil, int direction, double force, double leverArm,
    double& displacement, double& rotation, int& status)
{
    // The outputs are zeroed first, so every failing return leaves both at 0.
    displacement = 0.0;
    rotation = 0.0;
    CPilesCaculate analysis;
    analysis.SetData(piles, soil);
    // The moment `force * leverArm` and the force go in the second and third arguments for
    // direction 1, and in the fourth and fifth for direction 0.
    const CResult r = direction == 1 ? analysis.Calculate(0, force * leverArm, force, 0, 0, -1.0)
                                     : analysis.Calculate(0, 0, 0, force * leverArm, force, -1.0);
    // A reply without ints reports status -1, which is the number the caller's log shows.
    status = r.ints.empty() ? -1 : r.ints[0];
    // Direction 1: x0 and its rotation at values 6 and 7; direction 0 at 26 and 27.
    const size_t first = direction == 1 ? 6 : 26;
    // The size test comes before the reads: direction 0 needs at least 28 doubles, direction 1 at
    // least 8.
    if (r.ints.empty() || r.ints[0] < 0 || r.doubles.size() < first + 2 || !std::isfinite(r.doubles[first]) ||
        !std::isfinite(r.doubles[first + 1]))
        return false;
    displacement = r.doubles[first];
    rotation = r.doubles[first + 1];
    return true;
}

namespace supportstiffness {

namespace {

// Stiffness of n bearings of a row of the state (1 service, 0 seismic) from the row's derived
// per-bearing value; -1 for the types without an elastic stiffness (pot bearings 0, 1 and any type
// outside the list).
double RowStiffness(const TBearings& bearings, bool row1, int state)
{
    // ComputeRowProperties runs on a copy, so the const bearings passed in stay unchanged.
    TBearings b(bearings);
    const TBearingRow& r = b.Row(row1);
    switch (r.type) {
    case 2:
    case 3:
    case 4:
    case 5:
        b.ComputeRowProperties(state);
        // Count times the per-bearing k1 derived for the state: 4 bearings of 2000 kN/m give 8000.
        return b.Row(row1).count * b.Row(row1).k1;
    default:
        return -1.0;
    }
}

// The pier stiffness of a transition pier: L the loaded row, O the other, Kb the body.
double TransitionStiffness(double L, double O, double Kb)
{
    // The loaded row in series with the body and the other row in parallel. For L = O = Kb = 1000:
    // 1000·2000/3000 ≈ 666.7.
    if (L >= 0 && O >= 0)
        return L * (Kb + O) / (Kb + L + O);
    if (L >= 0)
        return Series(L, Kb);
    if (O >= 0)
        return Series(Kb, O);
    // Neither row has an elastic stiffness: the pier is the body alone.
    return Kb;
}

}  // namespace

double BodyStiffness(const std::string& typeName, double top, double height)
{
    // K is formed before the test. A top of 0 gives an infinite K and a negative top a negative K,
    // and the condition rejects both. A top of 0.005 m gives 200000 kN/m.
    const double K = kTestForce / top;
    if (top > 0 && std::isfinite(K))
        return K;
    theLog.Printf("%s：墩顶位移为%g（墩身高度%g），墩身刚度无法计算，按0考虑\r\n", typeName.c_str(), top, height);
    return 0.0;
}

bool LongitudinalFoundationOption() { return CurrentOptions().options[4] != 0; }
bool TransverseFoundationOption() { return CurrentOptions().options[1] != 0; }

TLongitudinal CombineLongitudinal(const CGeneralAPData& pier, double Kb, int service, int side)
{
    TLongitudinal k;
    const TBearings& bearings = pier.m_Bearings;
    // Row 2 counts only when the superstructure has two rows.
    const double f = pier.m_Superstructure.m_nTwoRows != 0 ? 1.0 : 0.0;
    if (!pier.IsTransitionPier()) {
        const int type = bearings.m_Row[0].type;
        auto both = [&](int state) {
            const double k1 = RowStiffness(bearings, true, state);
            const double k2 = RowStiffness(bearings, false, state);
            // Rows act in parallel. A row 2 of -1 adds nothing, but a row 1 of -1 stays in the
            // sum.
            return k1 + (k2 > 0 ? k2 : 0.0) * f;
        };
        // Types 2 and 3 give service and seismic values from states 1 and 0. Types 4 and 5 use the
        // `service` state for both. Any other type keeps -1.
        if (type == 2 || type == 3) {
            k.bearingSer = both(1);
            k.bearingEq = both(0);
        } else if (type == 4 || type == 5) {
            k.bearingSer = k.bearingEq = both(service);
        }
        // Types 0 and 1, and any type outside the list, have no elastic stiffness: the pier is the body.
        k.pierSer = k.bearingSer >= 0 ? Series(k.bearingSer, Kb) : Kb;
        k.pierEq = k.bearingEq >= 0 ? Series(k.bearingEq, Kb) : Kb;
    } else {
        auto row = [&](bool row1, int state) {
            const int type = bearings.Row(row1).type;
            // Laminated types ignore the requested state and always use `service`.
            if (type == 4 || type == 5)
                return RowStiffness(bearings, row1, service);
            return RowStiffness(bearings, row1, state);
        };
        const double r1s = row(true, 1), r2s = row(false, 1);
        const double r1e = row(true, 0), r2e = row(false, 0);
        // The reported bearing values are those of row 1, whichever row is loaded.
        k.bearingSer = r1s;
        k.bearingEq = r1e;
        const bool row1Loaded = side == 0;
        k.pierSer = row1Loaded ? TransitionStiffness(r1s, r2s, Kb) : TransitionStiffness(r2s, r1s, Kb);
        k.pierEq = row1Loaded ? TransitionStiffness(r1e, r2e, Kb) : TransitionStiffness(r2e, r1e, Kb);
    }
    return k;
}

double CombineTransverse(const CGeneralAPData& pier, double K0, int mode, int state)
{
    double K = K0;
    // The foundation's flexibility in series.
    if (TransverseFoundationOption()) {
        double u = 0.0, r = 0.0;
        if (pier.GetFoundationMovement(0, u, r)) {
            u = std::fabs(u);
            r = std::fabs(r);
            const double H = pier.GetBodyHeight(true);
            // The same as 1/(1/K0 + (H·r + u)/1000), the foundation's top movement per kN added as
            // a flexibility. For K0 = 10000, u = 0.01, r = 0.001 and H = 10: 10000/(0.02·10 + 1) ≈
            // 8333.
            K = K0 / ((H * r + u) * K0 / kTestForce + 1);
        }
    }
    // The bearings.
    const TBearings& bearings = pier.m_Bearings;
    // Mode 1 always adds the bearings; mode -1 adds them only when row 1 has no stopper; any other
    // mode never does.
    const bool addBearings = mode == 1 || (mode == -1 && bearings.m_Row[0].stopper == 0);
    if (addBearings) {
        // A transition pier counts one row; other piers count one or two rows per m_nTwoRows.
        const int m = pier.IsTransitionPier() ? 1 : pier.m_Superstructure.m_nTwoRows + 1;
        const int n = static_cast<int>(m * bearings.m_Row[0].count);
        // A count that truncates to 0 would mean "the row's own count" to the bearings record.
        const double Kbr = n > 0 ? bearings.GetStiffness(n, state, true) : -1.0;
        // -1 marks bearings without an elastic stiffness; any value that is not positive is
        // skipped as well.
        if (Kbr != -1.0 && Kbr > 0)
            K = Series(K, Kbr);
    }
    theLog.Printf("本%s的横向刚度为 %.1f kN/m\r\n", pier.GetTypeName().c_str(), K);
    return K;
}

}  // namespace supportstiffness

bool CGeneralAPData::GetFoundationMovement(int direction, double& displacement, double& rotation) const
{
    int status = -1;
    // The test force acts at the body top, so the lever arm is the body height.
    if (!PileGroupMovement(m_PileGroup, m_Soil, direction, supportstiffness::kTestForce, GetBodyHeight(true),
            displacement, rotation, status)) {
        theLog.Printf("%s：群桩%s分析失败（状态%d），刚度计算按刚性基础考虑！\r\n", GetTypeName().c_str(),
            direction == 1 ? "纵向" : "横向", status);
        return false;
    }
    return true;
}

bool CGeneralAPData::PileAnalysisFails() const
{
    using namespace supportstiffness;
    // A spread footing never runs a pile analysis, so it never fails.
    if (m_Foundation.IsFooting())
        return false;
    double u = 0, r = 0;
    // Short-circuiting skips the analysis when the option is off. The first direction that fails
    // returns true, and GetFoundationMovement has already logged it.
    if (LongitudinalFoundationOption() && !GetFoundationMovement(1, u, r))
        return true;
    if (TransverseFoundationOption() && !GetFoundationMovement(0, u, r))
        return true;
    return false;
}
