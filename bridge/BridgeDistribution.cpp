// The longitudinal horizontal forces of the superstructure distributed, unit by unit, over the
// supports: braking by stiffness with sliding bearings limited to their friction force, temperature
// (with shrinkage and creep) from the unit's temperature zero point, found by the stiffness-weighted
// mean and, when bearings slide, by bisection on the balance of the temperature forces.
#include "bridge/BridgeDistribution.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <vector>

#include "bridge/ENTbridge.h"
#include "model/codes/CodeContent.h"
#include "model/util/Numeric.h"
#include "output/VxDebug.h"

bool bridgedist::CanSlide(const CGeneralAPData& support) { return support.m_Bearings.IsFixedRow(true) == 0; }

bridgedist::EBrakingTotal bridgedist::BrakingTotalOf(const TSuperstructure& deck, int code)
{
    if (deck.m_dBrakingForce > kZeroTolerance)
        return EBrakingTotal::Entered;
    return GetRuleCodeIndex(code) == 0 ? EBrakingTotal::Calculated : EBrakingTotal::None;
}

namespace {

using bridgedist::CanSlide;
using bridgedist::UsableStiffness;

// Margins of the sliding tests and the bisection.
constexpr double kSlidingMargin = 0.001;      // kN, the combined force over the friction force
constexpr double kBalanceTolerance = 0.01;    // kN, a residual that counts as balanced
constexpr double kIntervalTolerance = 1e-6;   // m and kN, the bisection's end

// α ΔT: the temperature change with shrinkage and creep times the girder's expansion coefficient.
double ThermalStrain(const TSuperstructure& deck) { return deck.GetTemperatureChange(1) * deck.m_dExpansion; }

void LogRow(const std::vector<double>& values)
{
    for (double v : values)
        theLog.Printf("%f \t", v);
    theLog.Printf("\r\n");
}

void LogBisection(double fm, double m, double a, double b, double fa, double fb)
{
    theLog.Printf("fm = %f, m = %f, a = %f, b = %f, fa = %f, fb = %f\r\n", fm, m, a, b, fa, fb);
}

}  // namespace

double CENTbridge::GetTemperatureResidual(double x, int unit)
{
    if (unit < 0 || unit >= static_cast<int>(m_TempForce.size()) || unit >= static_cast<int>(m_UnitAPIndex.size()))
        throw std::invalid_argument("CENTbridge::GetTemperatureResidual: unit outside the calculation state");
    const size_t t = static_cast<size_t>(unit);
    const std::vector<int>& index = m_UnitAPIndex[t];
    const std::vector<double>& coord = m_Coord.at(t);
    const std::vector<double>& stiffness = m_KNormal.at(t);
    const std::vector<double>& friction = m_Friction.at(t);
    const std::vector<double>& combined = m_Combined.at(t);
    std::vector<double>& force = m_TempForce[t];
    const double strain = ThermalStrain(m_Common.m_Superstructure);

    double residual = 0.0;
    for (size_t j = 0; j < index.size(); ++j) {
        const double xj = coord.at(j);
        const double Fp = friction.at(j);
        double T;
        if (Fp < combined.at(j) && CanSlide(AP(index[j])))
            T = x < xj ? -Fp : Fp;
        else
            T = (x - xj) * strain * UsableStiffness(stiffness.at(j));
        force.at(j) = T;
        residual += T;
    }
    return residual;
}

void CENTbridge::DistributeHorizontalForces()
{
    UpdateProgress(10, "全桥计算进度：上部温度力制动力计算分配", -1, "");
    theLog.Printf("\r\n%s计算-水平力分配\r\n", GetTypeName().c_str());

    const TSuperstructure& deck = m_Common.m_Superstructure;
    const double strain = ThermalStrain(deck);
    const double skewSine = std::sin(deck.m_dSkew * kDegToRad);
    const bridgedist::EBrakingTotal braking = bridgedist::BrakingTotalOf(deck, GetCodeIndex());

    for (size_t t = 0; t < static_cast<size_t>(m_nUnits); ++t) {
        theLog.Printf("\r\n///////////////////////////////\r\n");
        theLog.Printf("\r\n>> 第 %d 联 <<\r\n", static_cast<int>(t) + 1);

        const std::vector<int>& index = m_UnitAPIndex.at(t);
        const size_t n = index.size();
        const std::vector<double>& x = m_Coord.at(t);
        const std::vector<double>& Fp = m_Friction.at(t);
        std::vector<double>& B = m_Braking.at(t);
        std::vector<double>& T = m_TempForce.at(t);
        std::vector<double>& C = m_Combined.at(t);
        std::vector<double>& s = m_Sliding.at(t);
        if (x.size() != n || Fp.size() != n || B.size() != n || T.size() != n || C.size() != n || s.size() != n
            || m_KNormal.at(t).size() != n)
            throw std::invalid_argument("CENTbridge::DistributeHorizontalForces: unit arrays of unequal length");

        // Which supports can slide, and the stiffnesses as they count.
        std::vector<char> slides(n, 0);
        std::vector<double> K(n, 0.0);
        for (size_t j = 0; j < n; ++j) {
            slides[j] = CanSlide(AP(index[j])) ? 1 : 0;
            K[j] = UsableStiffness(m_KNormal[t][j]);
            if (K[j] != m_KNormal[t][j])
                theLog.Printf("Kp_正常[%d] = %f kN/m：无可计刚度，在水平力分配中按0计\r\n", static_cast<int>(j) + 1,
                    m_KNormal[t][j]);
        }

        // Total braking force of the unit.
        double F0 = 0.0;
        if (braking == bridgedist::EBrakingTotal::Entered)
            F0 = deck.m_dBrakingForce;
        else if (braking == bridgedist::EBrakingTotal::Calculated)
            F0 = JTG2004::GetBrakingForce(m_Span.at(t), deck.m_nLoadClass, deck.m_dBrakingColumns);
        theLog.Printf("总制动力 %f \r\n", F0);

        // Braking: supports share by stiffness until no share exceeds the friction force of a
        // support that can slide; such a support then carries its friction force and leaves the
        // sharing. A pass switches supports by the shares of the pass before it.
        s.assign(n, 1.0);
        bool unshared = false;
        for (bool changed = true; changed;) {
            changed = false;
            const double S = WeightedPowerSum(K, s, 1);
            double F = F0;
            for (size_t j = 0; j < n; ++j)
                F -= (1.0 - s[j]) * Fp[j];
            const bool noStiffness = S <= kZeroTolerance;
            for (size_t j = 0; j < n; ++j) {
                if (std::fabs(s[j] - 1.0) <= kZeroTolerance) {
                    B[j] = noStiffness ? 0.0 : F * K[j] / S;
                    unshared = unshared || noStiffness;
                } else {
                    B[j] = Fp[j];
                }
                if (B[j] - Fp[j] > kZeroTolerance && slides[j]) {
                    s[j] = 0.0;
                    changed = true;
                }
            }
        }
        if (unshared)
            theLog.Printf("参与分配的墩台刚度之和为0，制动力分配份额按0计\r\n");
        LogRow(B);

        // First temperature zero point: the stiffness-weighted mean of the distances.
        const double sumK = PowerSum(K, 1);
        double x0 = 0.0;
        if (sumK > kZeroTolerance) {
            x0 = WeightedPowerSum(x, K, 1) / sumK;
        } else {
            x0 = n > 0 ? x[0] : 0.0;
            theLog.Printf("本联墩台刚度之和为0，温度零点取本联第一个墩台\r\n");
        }
        m_UnitTempZero.at(t) = x0;
        theLog.Printf("温度零点距0号台的距离 %f \r\n", x0);

        bool anySliding = false;
        for (size_t j = 0; j < n; ++j) {
            T[j] = std::fabs(x0 - x[j]) * strain * K[j] / skewSine;
            C[j] = B[j] + T[j];
            if (C[j] - Fp[j] > kSlidingMargin && slides[j])
                anySliding = true;
        }
        theLog.Printf("温度水平力\r\n");
        LogRow(T);
        theLog.Printf("制动力 + 温度水平力\r\n");
        LogRow(C);

        // With sliding bearings the zero point is where the temperature forces balance.
        if (anySliding && n > 0) {
            const int unit = static_cast<int>(t);
            double a = x[0], b = x[n - 1];
            double fa = 0.0, fb = 0.0, m = 0.0, fm = 0.0;
            for (;;) {
                fa = GetTemperatureResidual(a, unit);
                fb = GetTemperatureResidual(b, unit);
                m = (a + b) * 0.5;
                fm = GetTemperatureResidual(m, unit);
                if (std::fabs(fm) < kBalanceTolerance)
                    break;
                // Far from the origin a half can no longer be told apart from its ends.
                const bool stalled = m == a || m == b;
                if (fa * fm < 0.0)
                    b = m;
                else if (fm * fb < 0.0)
                    a = m;
                else
                    break;
                LogBisection(fm, m, a, b, fa, fb);
                if (std::fabs(a - b) < kIntervalTolerance || std::fabs(fa - fb) < kIntervalTolerance)
                    break;
                if (stalled)
                    break;
            }
            LogBisection(fm, m, a, b, fa, fb);
            x0 = m;
            m_UnitTempZero[t] = x0;
            theLog.Printf("最终 温度零点距0号台的距离 %f \r\n", x0);

            // The signed forces of the final zero point, then their magnitudes, a sliding support's
            // limited to its friction force. No skew factor here.
            GetTemperatureResidual(x0, unit);
            for (size_t j = 0; j < n; ++j) {
                T[j] = std::fabs(T[j]);
                if (T[j] > Fp[j] && slides[j])
                    T[j] = Fp[j];
            }
            theLog.Printf("温度水平力\r\n");
            LogRow(T);
        }

        // Final test: a support whose bearings can slide and whose combined force reaches the
        // friction force slides and carries that force.
        for (size_t j = 0; j < n; ++j) {
            C[j] = B[j] + T[j];
            if (C[j] >= Fp[j] && slides[j]) {
                s[j] = 1.0;
                C[j] = Fp[j];
            } else {
                s[j] = 0.0;
            }
        }
        theLog.Printf("温度水平力\r\n");
        LogRow(T);
        theLog.Printf("最终 制动力 + 温度水平力\r\n");
        LogRow(C);
    }

    theLog.Printf("\r\n%s计算-活载计算-水平力分配-完毕\r\n", GetTypeName().c_str());
    UpdateProgress(19, "全桥计算进度：上部温度力制动力计算分配结束", -1, "");
}
