// Operation 2002 of the stand-in service: the pile internal-force calculator. The request is the
// ".pgf" stream; the reply is the status result holding the pile internal-force result bag (the
// program's m-method pile-group analysis, with the earth pressure on the free length added to the
// directly loaded piles by simple statics), and an empty result list.
#include <algorithm>
#include <cmath>

#include "calcsvc/CalcService.h"
#include "model/piles/PilesCaculate.h"
#include "tools/Tpiles.h"

namespace {

// Bytes of one curve point in the reply.
constexpr double kPointBytes = 5 * 8;

// The along block of the directly loaded piles: the trapezoidal earth pressure q1..q2 (kPa) on the
// free length l0 over the pile width b adds its moment and shear to every point below its load.
void AddEarthPressure(const double* along, double* loaded, int points, double q1, double q2, double l0, double b)
{
    for (int k = 0; k < points; ++k) {
        const double* a = along + 5 * k;
        double* p = loaded + 5 * k;
        std::copy(a, a + 5, p);
        // The loaded length above this point (from the pile top).
        const double s = std::clamp(a[0] + l0, 0.0, l0);
        const double qs = l0 > 0 ? q1 + (q2 - q1) * s / l0 : q1;
        const double force = b * (q1 + qs) / 2 * s;
        // Centroid of the trapezoid measured up from the point at depth s.
        const double arm = q1 + qs > 0 ? s * (q1 + 2 * qs) / (3 * (q1 + qs)) : 0.0;
        const double below = std::max(0.0, a[0]);
        p[1] += force * (arm + below);
        p[4] += force;
    }
}

void Extremes(const double* block, int points, std::vector<double>& v, size_t at)
{
    int iMax = -1;
    double mMax = 0, qMax = 0, sMax = 0, xMax = 0;
    for (int k = 0; k < points; ++k) {
        const double* p = block + 5 * k;
        if (p[0] < 0)
            continue;
        if (iMax < 0 || std::fabs(p[1]) > std::fabs(mMax)) {
            iMax = k;
            mMax = p[1];
        }
        qMax = std::max(qMax, std::fabs(p[4]));
        sMax = std::max(sMax, std::fabs(p[3]));
        if (std::fabs(p[2]) > std::fabs(xMax))
            xMax = p[2];
    }
    v[at] = mMax;
    v[at + 1] = iMax >= 0 ? block[5 * iMax] : 0.0;
    v[at + 2] = qMax;
    v[at + 3] = sMax;
    v[at + 4] = xMax;
}

bool CalculatePiles(const std::vector<uint8_t>& input, std::vector<uint8_t>& result, std::string& error)
{
    CTpiles data;
    {
        CMemFile mem(input);
        CArchive ar(mem, CArchive::load);
        data.Serialize(ar);
    }
    const TPileGroup& g = data.m_PileGroup;
    // Every point along the pile goes into the reply: a step far too small for it is refused before
    // the analysis (the bound counts the whole pile), one whose reply is only a little too long after.
    const double step = std::max(data.m_dStep, 0.01);
    const double points = (std::fabs(g.m_dScour) + std::fabs(g.GetTotalLength())) / step + 1;
    if (!(points * kPointBytes * 5 < 16.0 * kCalcResultBufferSize)) {
        error = "内力计算步长过小，计算结果超出允许范围";
        return false;
    }
    CPilesCaculate calc;
    calc.SetData(g, data.m_Soil);
    CResult r = calc.Calculate(data.m_dNz, data.m_dMx, data.m_dQx, data.m_dMy, data.m_dQy, data.m_dStep);
    r.ints.resize(7, 0);
    if (!r.ints.empty() && r.ints[0] >= 1) {
        const int n = r.ints[1], g1 = r.ints[2], g2 = r.ints[3], m = r.ints[4];
        std::vector<double>& v = r.doubles;
        const size_t list = 200 + 4 * static_cast<size_t>(n);
        v.resize(std::max(v.size(), list + 5 * static_cast<size_t>(g1 + g2 + m)), 0.0);
        v[99] = v[19];
        if (data.m_nEarthPressure != 0 && g.m_dScour > 0) {
            const size_t loaded = list + 5 * static_cast<size_t>(g1 + g2 + m);
            v.resize(loaded + 5 * static_cast<size_t>(g1 + m), 0.0);
            AddEarthPressure(v.data() + list, v.data() + loaded, g1, data.m_dQ1, data.m_dQ2, g.m_dScour, g.m_dSize);
            // Combined: the loaded along block with the across block.
            const size_t comb = loaded + 5 * static_cast<size_t>(g1);
            for (int k = 0; k < m; ++k) {
                const double* a = v.data() + loaded + 5 * k;
                const double* b = v.data() + list + 5 * static_cast<size_t>(g1) + 5 * k;
                double* c = v.data() + comb + 5 * k;
                c[0] = a[0];
                for (int q = 1; q < 5; ++q)
                    c[q] = std::sqrt(a[q] * a[q] + b[q] * b[q]);
            }
            Extremes(v.data() + loaded, g1, v, 100);
            v[105] = v[55];
            v[106] = v[56];
            std::vector<double> combined(5, 0.0);
            Extremes(v.data() + comb, m, combined, 0);
            v[120] = std::fabs(combined[0]);
            v[121] = v[71];
            v[122] = combined[1] + g.m_dScour;
            v[123] = v[73];
            v[124] = combined[2];
            r.ints[5] = g1;
            r.ints[6] = m;
        }
    }
    data.m_Status = r;
    data.m_Results.clear();
    CMemFile out;
    {
        CArchive ar(out, CArchive::store);
        data.SerializeResults(ar);
    }
    if (out.Data().size() > static_cast<size_t>(kCalcResultBufferSize)) {
        error = "内力计算步长过小，计算结果超出允许范围";
        return false;
    }
    result = out.Data();
    return true;
}

const CCalcOperationRegistrar s_piles(CALC_OP_PILES, &CalculatePiles);

}  // namespace
