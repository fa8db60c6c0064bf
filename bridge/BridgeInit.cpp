// The first step of every whole-bridge run: the bridge cut into continuous units at its transition
// piers, and per unit and support the spans, distances, stiffnesses, bearing friction forces and
// weights that the distribution, the supports' hand-over and the book work on.
#include <cmath>
#include <cstddef>

#include "bridge/BridgeDistribution.h"
#include "bridge/ENTbridge.h"
#include "model/ProgramOptions.h"
#include "model/util/Numeric.h"
#include "output/VxDebug.h"

namespace {

// Integer options (indexes of TProgramOptions::options) that choose the transverse stiffness.
constexpr int kOptionStopperSupportsOnly = 5;  // sixth option, no control in the options dialog
constexpr int kOptionStopperGaps = 9;          // "设置挡块的墩台考虑挡块间隙对计算的影响"

// Modes of GetTransverseStiffness: bearings always in series, or only while the support has no
// seismic stopper blocks.
constexpr int kBearingsInSeries = 1;
constexpr int kBearingsUnlessStoppers = -1;
// States of the stiffness operations.
constexpr int kSeismicState = 0;
constexpr int kServiceState = 1;
constexpr int kWithBearings = 1;
constexpr int kNoSide = -1;

// Bearing-load indexes (GetBearingLoad): for the Algerian rules the dead-load reaction and the
// reaction from foundation displacement; for the 2004 series the largest and the smallest dead-load
// reaction.
constexpr int kLoad0 = 0;
constexpr int kLoad1 = 1;

constexpr int kAlgerianCode = 1;

void LogUnratedStiffness(const char* name, int place, double k)
{
    if (bridgedist::UsableStiffness(k) != k)
        theLog.Printf("%s[%d] = %f kN/m：无可计刚度，按0计\r\n", name, place, k);
}

// The transverse stiffness of a support in the seismic state, as the options ask for it.
double TransverseStiffness(const CGeneralAPData& support, const TProgramOptions& options)
{
    if (options.options[kOptionStopperSupportsOnly] != 0) {
        int type = 0, stopper = 0;
        support.m_Bearings.GetRow1Types(type, stopper);
        return stopper == 1 ? support.GetTransverseStiffness(kBearingsUnlessStoppers, kSeismicState, kNoSide) : 0.0;
    }
    if (options.options[kOptionStopperGaps] != 0)
        return support.GetTransverseStiffness(kBearingsInSeries, kSeismicState, kNoSide);
    return support.GetTransverseStiffness(kBearingsUnlessStoppers, kSeismicState, kNoSide);
}

}  // namespace

void CENTbridge::InitCalculation()
{
    using bridgedist::ECarryingRow;

    UpdateProgress(0, "全桥计算进度：计算初始化", 0, "墩台计算进度：");
    theLog.Printf("\r\n%s计算-计算初始化\r\n", GetTypeName().c_str());

    const int code = GetCodeIndex();
    const TProgramOptions& options = CurrentOptions();  // the run's own copy on a worker

    // Units: one pass over the supports.
    m_nAPs = GetAPCount();
    m_APTransition.assign(static_cast<size_t>(m_nAPs), 0);
    m_UnitBounds.clear();
    m_UnitBounds.push_back(0);
    m_nTransitionPiers = 0;
    for (int i = 0; i < m_nAPs; ++i) {
        if (AP(i).IsTransitionPier()) {
            m_APTransition[static_cast<size_t>(i)] = 1;
            m_UnitBounds.push_back(i);
            ++m_nTransitionPiers;
        }
    }
    m_UnitBounds.push_back(m_nAPs - 1);
    // A bridge without supports has no unit to compute.
    m_nUnits = m_nAPs > 0 ? m_nTransitionPiers + 1 : 0;
    if (m_nAPs == 0) {
        m_UnitBounds.clear();
        theLog.Printf("%s：没有墩台，不分联\r\n", GetTypeName().c_str());
    }

    const size_t units = static_cast<size_t>(m_nUnits);
    m_UnitAPCount.assign(units, 0);
    m_UnitAPIndex.assign(units, {});
    for (Table* table : {&m_Coord, &m_Friction, &m_Braking, &m_TempForce, &m_Combined, &m_Sliding, &m_Span,
             &m_KTransReport, &m_KNormal, &m_KSeismic, &m_KTransverse, &m_SeisLong, &m_SeisTrans,
             &m_SeisTransExtra, &m_SeisCoef})
        table->assign(units, {});
    m_UnitDeckWeight.assign(units, 0.0);
    m_UnitSelfWeight.assign(units, 0.0);
    m_UnitTempZero.assign(units, 0.0);
    m_APSummary.assign(static_cast<size_t>(m_nAPs), {});

    for (size_t t = 0; t < units; ++t) {
        const int first = m_UnitBounds[t];
        const int count = m_UnitBounds[t + 1] - first + 1;
        const size_t n = static_cast<size_t>(count);
        m_UnitAPCount[t] = count;
        std::vector<int>& index = m_UnitAPIndex[t];
        index.resize(n);
        for (size_t j = 0; j < n; ++j)
            index[j] = first + static_cast<int>(j);
        for (Table* table : {&m_Coord, &m_Friction, &m_Braking, &m_TempForce, &m_Combined, &m_Sliding,
                 &m_KTransReport, &m_KNormal, &m_KSeismic, &m_KTransverse, &m_SeisLong, &m_SeisTrans,
                 &m_SeisTransExtra, &m_SeisCoef})
            (*table)[t].assign(n, 0.0);
        m_Span[t].assign(n - 1, 0.0);

        // Spans.
        theLog.Printf("\r\n///////////////////////////////\r\n");
        theLog.Printf("\r\n>> 第 %d 联 <<\r\n", static_cast<int>(t) + 1);
        theLog.Printf("\r\n跨径\r\n");
        for (size_t j = 0; j + 1 < n; ++j) {
            m_Span[t][j] = std::fabs(AP(index[j + 1]).m_dStation - AP(index[j]).m_dStation);
            theLog.Printf("span[%d] = %f m \r\n", static_cast<int>(j) + 1, m_Span[t][j]);
        }

        // Stiffnesses.
        theLog.Printf("\r\n墩台刚度\r\n");
        for (size_t j = 0; j < n; ++j) {
            const CGeneralAPData& support = AP(index[j]);
            const int place = static_cast<int>(j) + 1;
            m_KNormal[t][j] = support.GetLongitudinalStiffness(kWithBearings, kServiceState, kNoSide);
            m_KSeismic[t][j] = support.GetLongitudinalStiffness(kWithBearings, kSeismicState, kNoSide);
            m_KTransverse[t][j] = TransverseStiffness(support, options);
            m_KTransReport[t][j] = m_KTransverse[t][j];
            theLog.Printf("Kp_正常[%d] = %f kN/m\tKp_地震[%d] = %f kN/m Kp_横向[%d] = %f kN/m\r\n\r\n", place,
                m_KNormal[t][j], place, m_KSeismic[t][j], place, m_KTransverse[t][j]);
            LogUnratedStiffness("Kp_正常", place, m_KNormal[t][j]);
            LogUnratedStiffness("Kp_地震", place, m_KSeismic[t][j]);
            LogUnratedStiffness("Kp_横向", place, m_KTransverse[t][j]);
        }

        // Weights and friction. The deck load a support carries for this unit is its dead-load
        // reaction on the carrying row; under the Algerian rules raised by the share of the
        // foundation-displacement reaction, which needs the total dead-load reaction L(0, 0).
        std::vector<double> carried(n, 0.0);
        for (size_t j = 0; j < n; ++j) {
            const CGeneralAPData& support = AP(index[j]);
            const ECarryingRow row =
                j == 0 ? ECarryingRow::Front : (j + 1 == n ? ECarryingRow::Back : ECarryingRow::Both);
            const int q = static_cast<int>(row);
            const TSuperstructure& deck = support.m_Superstructure;
            const double L0q = deck.GetBearingLoad(kLoad0, q);
            const double L1q = deck.GetBearingLoad(kLoad1, q);
            const double L00 = deck.GetBearingLoad(kLoad0, 0);
            const double L10 = deck.GetBearingLoad(kLoad1, 0);
            const double mu = support.m_Bearings.Row(true).friction;

            const bool noTotal = std::fabs(L00) <= kZeroTolerance;
            carried[j] = noTotal ? 0.0 : std::fabs(L10) * L0q / L00 + L0q;
            m_UnitDeckWeight[t] += code == kAlgerianCode ? L0q : L1q + L0q;
            m_UnitSelfWeight[t] += support.GetSelfWeight();
            if (code == kAlgerianCode) {
                m_Friction[t][j] = mu * carried[j];
                if (noTotal)
                    theLog.Printf("Fp[%d]：总恒载支反力 L(0,0) 为0，支座摩阻力按0计\r\n", static_cast<int>(j) + 1);
            } else {
                m_Friction[t][j] = mu * L0q;
            }
            m_Braking[t][j] = 0.0;
            m_TempForce[t][j] = 0.0;
            m_Combined[t][j] = 0.0;
            m_Sliding[t][j] = 1.0;
            m_Coord[t][j] = j == 0 ? 0.0 : m_Coord[t][j - 1] + m_Span[t][j - 1];
        }

        theLog.Printf("支座摩阻力\r\n");
        for (size_t j = 0; j < n; ++j)
            theLog.Printf("Fp[%d] =%f \r\n", static_cast<int>(j) + 1, m_Friction[t][j]);
        theLog.Printf("\r\n");
        theLog.Printf("上部重量\r\n");
        for (size_t j = 0; j < n; ++j)
            theLog.Printf("%f \t", carried[j]);
        theLog.Printf("\r\n");
        theLog.Printf("墩坐标\r\n");
        for (size_t j = 0; j < n; ++j)
            theLog.Printf("%f \t", m_Coord[t][j]);
        theLog.Printf("\r\n");
    }

    theLog.Printf("\r\n%s计算-计算初始化-完毕\r\n", GetTypeName().c_str());
    UpdateProgress(9, "全桥计算进度：计算初始化结束", -1, "");
}
