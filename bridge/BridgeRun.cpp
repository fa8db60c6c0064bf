// The whole-bridge run: the run modes, the hand-over of the bridge's data and forces to the
// supports, and every support calculated through the service under its own operation.
#include "bridge/BridgeRun.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "bridge/BridgeSupports.h"
#include "bridge/ENTbridge.h"
#include "model/support/SupportCalcWorker.h"
#include "output/VxDebug.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"
#include "platform/FormatC.h"

namespace {

// Up to this many supports every support has a whole share of the overall bar.
constexpr int kProgressShares = 65;
// The overall bar before the first support.
constexpr int kProgressBase = 29;
// The overall bar when the supports' calculation begins.
constexpr int kProgressSupports = 30;
// The top of the bars.
constexpr int kProgressTop = 99;

// Frames the supports' part of the log: CalculateAPs writes it once before the first support and
// once after the last.
const char* const kSupportsLine =
    "++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++";  // 80
// Written before each support's name, so every support's section of the log starts on a line of
// its own.
const char* const kSupportSeparator = "\r\n═════════════════════════════════════\r\n";  // 37

int ClippedPosition(double position)
{
    // The cast truncates toward zero before clamping, so a planned start of 93.03 shows as 93 and
    // anything below 0 or above 99 is held at that end.
    return std::clamp(static_cast<int>(position), 0, kProgressTop);
}

// The value at [t][j] of a table of the calculation state; std::invalid_argument naming the table
// when the state does not reach it.
double Cell(const CENTbridge::Table& table, size_t t, size_t j, const char* name)
{
    // Both indexes are checked, so a table with fewer units than the unit lists, or a unit row
    // shorter than its supports, throws instead of reading past the end.
    if (t >= table.size() || j >= table[t].size())
        throw std::invalid_argument(FormatC("全桥计算状态不完整：%s[%zu][%zu]", name, t, j));
    return table[t][j];
}

// The first or last span of unit t.
double EndSpan(const CENTbridge& bridge, size_t t, bool last)
{
    if (t >= bridge.m_Span.size() || bridge.m_Span[t].empty())
        throw std::invalid_argument(FormatC("全桥计算状态不完整：m_Span[%zu]", t));
    // A unit of n supports has n - 1 spans; a transition pier takes the last span of the unit it
    // closes and the first of the unit it opens.
    return last ? bridge.m_Span[t].back() : bridge.m_Span[t].front();
}

// The longitudinal forces and transverse values of a support (arrays of other lengths from older
// files are widened first).
void SetSupportForces(TSuperstructure& s, double braking, double second, double third, double seismic,
    double transverse, double further)
{
    // Arrays are only ever widened: one longer than four keeps its extra entries, which are left
    // as they were.
    if (s.m_HorizontalForces.size() < 4)
        s.m_HorizontalForces.resize(4, 0.0);
    if (s.m_TransverseActions.size() < 4)
        s.m_TransverseActions.resize(4, 0.0);
    s.m_HorizontalForces[0] = braking;
    s.m_HorizontalForces[1] = second;
    s.m_HorizontalForces[2] = third;
    s.m_HorizontalForces[3] = seismic;
    // Only index 3 of the transverse actions is written; entries 0 to 2 keep their values.
    s.m_TransverseActions[3] = transverse;
    s.m_dFurtherValue = further;
}

// The bridge's shared data into one support.
void HandOverSharedData(const CENTbridge& bridge, CGeneralAPData& support)
{
    const TSuperstructure& top = bridge.m_Common.m_Superstructure;
    double lanes = 0, columns = 0, braking = 0, temperature = 0, expansion = 0;
    // The getters fill out-parameters, so every value passes through a local on its way from the
    // bridge's common superstructure to the support's.
    top.GetHorizontalForceData(lanes, columns, braking, temperature, expansion);
    double clearWidth = 0, leftRailing = 0, rightRailing = 0, leftSpan = 0, rightSpan = 0, skew = 0, slope = 0,
           reserved = 0;
    int oneWay = 0, loadClass = 0, militaryClass = 0, specialClass = 0;
    top.GetDeckData(clearWidth, leftRailing, rightRailing, leftSpan, rightSpan, skew, slope, reserved, oneWay,
        loadClass, militaryClass, specialClass);

    TSuperstructure& s = support.m_Superstructure;
    s.SetHorizontalForceData(lanes, columns, braking, temperature, expansion);
    s.SetDeckData(clearWidth, leftRailing, rightRailing, leftSpan, rightSpan, skew, slope, reserved, oneWay,
        loadClass, militaryClass, specialClass);
    s.SetShrinkageDrop(top.GetShrinkageDrop());
    // Clears the four forces, transverse value [3] and further value, so a support the later loops
    // skip keeps zeros rather than an earlier run's values.
    SetSupportForces(s, 0, 0, 0, 0, 0, 0);
    // The support's own seismic record is replaced by the bridge's.
    support.m_Seismic = bridge.m_Common.m_Seismic;
}

template <typename T>
std::string CheckResultsOf(const CGeneralAPData& support)
{
    // The table below picks T from the support's kind and subtype, and this cast relies on that
    // pairing.
    return static_cast<const T&>(support).CheckResults();
}

struct TResultsCheck {
    int kind;
    int subtype;
    std::string (*check)(const CGeneralAPData&);
};

// SupportRunFailure takes the first row whose kind and subtype match; a pair not listed here
// counts as an unknown support type.
const TResultsCheck kResultsChecks[] = {
    {static_cast<int>(ESupportKind::Abutment), 0, &CheckResultsOf<CRIBabutment>},
    {static_cast<int>(ESupportKind::Abutment), 1, &CheckResultsOf<CPLLabutment>},
    {static_cast<int>(ESupportKind::Abutment), 2, &CheckResultsOf<CRTWabutment>},
    {static_cast<int>(ESupportKind::Pier), 0, &CheckResultsOf<CPLLpier>},
    {static_cast<int>(ESupportKind::Pier), 1, &CheckResultsOf<CMURpier>},
    {static_cast<int>(ESupportKind::Pier), 2, &CheckResultsOf<CHLWpier>},
};

void SetBridgeStatus(CResult& status, int value)
{
    // The bridge's status is ints[0]; an empty list gets it as its first entry.
    if (status.ints.empty())
        status.ints.push_back(value);
    else
        status.ints[0] = value;
}

}  // namespace

std::string CheckBridgeUnits(const CENTbridge& bridge)
{
    const int n = bridge.GetAPCount();
    if (n < 2)
        return FormatC("全桥计算至少需要两个墩台，本桥只有%d个墩台，计算未进行！", n);
    if (bridge.AP(0).IsTransitionPier() || bridge.AP(n - 1).IsTransitionPier())
        return "全桥首末墩台不能设为过渡墩，计算未进行！";
    std::string why;
    // A non-negative index marks the first support out of order; the message is its subject
    // followed by the reason.
    if (const int index = FindStationOutOfOrder(bridge, why); index >= 0)
        return bridge.GetAPSubject(index) + why;
    return {};
}

int FindStationOutOfOrder(const CENTbridge& bridge, std::string& why)
{
    // The spans are the distances between neighbouring stations.
    for (int i = 1; i < bridge.GetAPCount(); ++i) {
        const double before = bridge.AP(i - 1).m_dStation;
        const double station = bridge.AP(i).m_dStation;
        // The negated comparison also rejects equal stations and a NaN station; 75.0 after 75.0
        // stops at that support.
        if (!(station > before)) {
            why = FormatC("桩号%.3f不大于%s桩号%.3f，墩台桩号须自首台至末台逐个增大，计算未进行！", station,
                bridge.GetAPName(i - 1).c_str(), before);
            return i;
        }
    }
    return -1;
}

std::string CheckBridgeForRun(const CENTbridge& bridge)
{
    if (std::string why = CheckBridgeUnits(bridge); !why.empty())
        return why;
    const double skew = bridge.m_Common.m_Superstructure.m_dSkew;
    // Written as a negation so a NaN skew is refused too; exactly 0 and exactly 180 are refused.
    if (!(skew > 0.0 && skew < 180.0))
        return FormatC("斜交角%g°不在0°与180°之间，计算未进行！", skew);
    return {};
}

void HandOverBridgeData(CENTbridge& bridge)
{
    const int n = bridge.GetAPCount();
    const int code = bridge.GetCodeIndex();
    // Q multiplies every span written below, making them all negative when the row state is 1.
    const double Q = bridge.m_Common.m_Superstructure.m_nRowState == 1 ? -1.0 : 1.0;

    // The shared data comes first because it clears the forces that the two loops below then set.
    for (int i = 0; i < n; ++i)
        HandOverSharedData(bridge, bridge.AP(i));

    // The supports inside the units.
    for (size_t t = 0; t < bridge.m_UnitAPIndex.size(); ++t) {
        const std::vector<int>& unit = bridge.m_UnitAPIndex[t];
        for (size_t j = 0; j < unit.size(); ++j) {
            const int i = unit[j];
            CGeneralAPData& S = bridge.AP(i);
            // A transition pier is the last support of one unit and the first of the next; it is
            // handled once, in the loop below, with both units' values.
            if (S.IsTransitionPier())
                continue;
            const double B = Cell(bridge.m_Braking, t, j, "m_Braking");
            const double C = Cell(bridge.m_Combined, t, j, "m_Combined");
            const double seisTrans = Cell(bridge.m_SeisTrans, t, j, "m_SeisTrans");
            // The third force is combined minus braking: B = 120 and C = 200 give forces 120, 0,
            // 80.
            SetSupportForces(S.m_Superstructure, B, 0.0, C - B, Cell(bridge.m_SeisLong, t, j, "m_SeisLong"), seisTrans,
                Cell(bridge.m_SeisTransExtra, t, j, "m_SeisTransExtra"));
            S.SetTransitionPier(false);
            S.m_Seismic.SetReactionFactor(Cell(bridge.m_SeisCoef, t, j, "m_SeisCoef"));
            theLog.Printf("第 %d 联, 全桥%d号墩台\r\n", static_cast<int>(t) + 1, GetAPNumber(i, code));

            TSuperstructure& s = S.m_Superstructure;
            if (i == 0) {
                s.m_dLeftSpan = Q * Cell(bridge.m_Span, t, 0, "m_Span");
                s.m_dRightSpan = 0.0;
            } else if (i == n - 1) {
                s.m_dLeftSpan = Q * Cell(bridge.m_Span, t, j - 1, "m_Span");
                s.m_dRightSpan = 0.0;
            } else {
                // A support that is neither end of the bridge can only be first of its unit as a
                // transition pier, which was skipped above, so reaching this means the state does
                // not fit; j - 1 would otherwise wrap.
                if (j == 0)
                    throw std::invalid_argument(FormatC("全桥计算状态不完整：第%zu联首墩台不是过渡墩", t + 1));
                s.m_dLeftSpan = Q * Cell(bridge.m_Span, t, j - 1, "m_Span");
                s.m_dRightSpan = Q * Cell(bridge.m_Span, t, j, "m_Span");
            }
            // Any positive sliding value sets the flag to 1; zero or negative sets it to 0.
            S.m_nFixedBearing = Cell(bridge.m_Sliding, t, j, "m_Sliding") > 0.0 ? 1 : 0;
            S.m_dBridgeTransverseSeismic[0] = seisTrans;
            S.m_dBridgeTransverseSeismic[1] = seisTrans;
        }
    }

    // The transition piers: the last support of unit u and the first of unit u + 1.
    for (size_t u = 0; u + 1 < bridge.m_UnitAPIndex.size(); ++u) {
        const std::vector<int>& closing = bridge.m_UnitAPIndex[u];
        if (closing.empty())
            throw std::invalid_argument(FormatC("全桥计算状态不完整：第%zu联没有墩台", u + 1));
        const size_t L = closing.size() - 1;
        const int p = closing[L];
        CGeneralAPData& S = bridge.AP(p);
        theLog.Printf("过渡墩 全桥%d号墩台\r\n", p + 1);

        const double B1 = Cell(bridge.m_Braking, u, L, "m_Braking");
        const double B2 = Cell(bridge.m_Braking, u + 1, 0, "m_Braking");
        const double T1 = Cell(bridge.m_SeisTrans, u, L, "m_SeisTrans");
        const double T2 = Cell(bridge.m_SeisTrans, u + 1, 0, "m_SeisTrans");
        const bool stoppers = S.m_Bearings.Row(true).stopper != 0;
        // With stopper blocks the larger side governs, otherwise both add: T1 = 300 and T2 = 200
        // give 300 or 500.
        const double transverse = stoppers ? std::max(T1, T2) : T1 + T2;
        // B1 = 150 and B2 = 90 give longitudinal forces 240, 0 and 60.
        SetSupportForces(S.m_Superstructure, B1 + B2, 0.0, std::fabs(B1 - B2),
            Cell(bridge.m_SeisLong, u, L, "m_SeisLong") + Cell(bridge.m_SeisLong, u + 1, 0, "m_SeisLong"), transverse,
            Cell(bridge.m_SeisTransExtra, u, L, "m_SeisTransExtra") +
                Cell(bridge.m_SeisTransExtra, u + 1, 0, "m_SeisTransExtra"));
        S.m_nFixedBearing = 0;
        // With stoppers each side keeps its own unit's value; without, both sides get the summed
        // value.
        S.m_dBridgeTransverseSeismic[0] = stoppers ? T1 : transverse;
        S.m_dBridgeTransverseSeismic[1] = stoppers ? T2 : transverse;
        // From here on the support no longer carries its transition-pier flag.
        S.SetTransitionPier(false);
        S.m_Seismic.SetReactionFactor(Cell(bridge.m_SeisCoef, u, L, "m_SeisCoef") +
                                      Cell(bridge.m_SeisCoef, u + 1, 0, "m_SeisCoef"));
        S.m_Superstructure.m_dLeftSpan = Q * EndSpan(bridge, u, true);
        S.m_Superstructure.m_dRightSpan = Q * EndSpan(bridge, u + 1, false);
    }
}

TSupportProgressPlan PlanSupportProgress(int count)
{
    TSupportProgressPlan plan;
    // A plan for no supports has no starts, so back() below is never reached on an empty list.
    if (count <= 0)
        return plan;
    // Integer division: 5 supports get 13 each, starts 42, 55, 68, 81, 94.
    const int whole = kProgressShares / count;
    if (whole >= 1) {
        plan.span = whole;
        for (int i = 0; i < count; ++i)
            plan.starts.push_back(kProgressBase + (i + 1) * whole);
        plan.lastStart = plan.starts.back();
        // For 5 supports, 70 - 65 = 5, ending at 94 + 5 = 99.
        plan.finalSpan = (kProgressTop - kProgressBase) - count * whole;  // 70 - n s
    } else {
        // 66 supports: span 64 / 66 ≈ 0.97, starts 30, 30.97, ..., last 93.03, final span 5.97.
        plan.span = static_cast<double>(kProgressShares - 1) / count;
        for (int i = 0; i < count; ++i)
            plan.starts.push_back(kProgressSupports + i * plan.span);
        plan.lastStart = plan.starts.back();
        plan.finalSpan = kProgressTop - plan.lastStart;
    }
    return plan;
}

std::string SupportRunFailure(const CGeneralAPData& support)
{
    const int status = support.GetStatus();
    // An empty status list or status -1 means the service gave no reply; any other status below 1
    // is a failure.
    if (support.m_Status.ints.empty() || status == -1)
        return "计算服务未返回计算结果";
    if (status < 1)
        return "计算失败";
    const TBridgeSupportClass* cls = SupportClassOf(support);
    if (!cls)
        return "未知的墩台类型";
    for (const TResultsCheck& row : kResultsChecks) {
        if (row.kind == cls->kind && row.subtype == cls->subtype) {
            const std::string missing = row.check(support);
            // The check returns the missing positions' names; empty means the reply is complete.
            return missing.empty() ? std::string() : "计算结果不完整（" + missing + "）";
        }
    }
    return "未知的墩台类型";
}

std::vector<double> UsableBridgeSummary(const CGeneralAPData& support, std::string& why)
{
    why = SupportRunFailure(support);
    if (!why.empty())
        return {};
    std::vector<double> values;
    support.GetBridgeSummary(values);
    // The count must equal kSummaryValues exactly; more values are refused as well as fewer.
    if (values.size() != static_cast<size_t>(CENTbridge::kSummaryValues)) {
        why = FormatC("桩顶力汇总值应为%d个，实为%zu个", CENTbridge::kSummaryValues, values.size());
        return {};
    }
    for (size_t k = 0; k < values.size(); ++k) {
        // One NaN or infinite value rejects the whole vector; the reported index counts from 0.
        if (!std::isfinite(values[k])) {
            why = FormatC("桩顶力汇总值%zu不是有效数值", k);
            return {};
        }
    }
    return values;
}

int CENTbridge::PrepareCalculation() { return PrepareCalculation(0); }

int CENTbridge::PrepareCalculation(int mode)
{
    const std::string refusal = CheckBridgeForRun(*this);
    if (!refusal.empty()) {
        // A refused bridge returns before InitCalculation, so the earlier calculation state is
        // left unchanged.
        theLog.Printf("\r\n%s计算：%s\r\n", kTypeName, refusal.c_str());
        SetBridgeStatus(m_Status, 0);
        return 0;
    }
    InitCalculation();
    // Mode 0 is the full run; mode 1 stops after the initialisation with status 1; any other mode
    // has already initialised but ends with status 0.
    if (mode == 0) {
        DistributeHorizontalForces();
        CalculateAPs();
    } else if (mode != 1) {
        SetBridgeStatus(m_Status, 0);
        return 0;
    }
    SetBridgeStatus(m_Status, 1);
    // The base preparation runs only after a successful check.
    CGeneralData::PrepareCalculation();
    return 1;
}

void CENTbridge::CalculateAPs()
{
    const int n = GetAPCount();
    const int code = GetCodeIndex();
    UpdateProgress(kProgressSupports, "全桥计算进度：各墩台计算", -1, "");
    theLog.Printf("\r\n%s计算-各墩台计算\r\n", kTypeName);
    theLog.Printf("%s\r\n", kSupportsLine);

    // Needs the state of InitCalculation and DistributeHorizontalForces; a table that does not fit
    // throws std::invalid_argument, which is not caught here.
    HandOverBridgeData(*this);

    // Reset first so every failed support is left with an empty summary.
    m_APSummary.assign(static_cast<size_t>(n), std::vector<double>());
    const TSupportProgressPlan plan = PlanSupportProgress(n);
    std::string failed;
    for (int i = 0; i < n; ++i) {
        CGeneralAPData& S = AP(i);
        theLog.Printf("%s", kSupportSeparator);
        const std::string name = FormatC("%2d#桥%s", GetAPNumber(i, code), SupportKindLabel(i, n));
        theLog.Printf("%s", name.c_str());

        const double start = plan.starts[static_cast<size_t>(i)];
        // The support's own progress maps into this share of the overall bar.
        if (m_pProgress)
            m_pProgress->SetStartSpan(start, plan.span);
        UpdateProgress(ClippedPosition(start), "全桥计算进度：" + name, 0, "计算进度：");

        // The support uses the bridge's progress only during its own run and is cleared of it
        // afterwards.
        S.m_pProgress = m_pProgress;
        S.m_ProjectInfo.m_nRequestMode = 0;
        // A support of no known class is not sent; its status then reports the failure below.
        if (const TBridgeSupportClass* cls = SupportClassOf(S))
            CalculateThroughService(S, cls->operation, name);
        S.m_pProgress = nullptr;

        std::string why;
        // A failure does not stop the loop; the failed names are collected, joined by "、".
        m_APSummary[static_cast<size_t>(i)] = UsableBridgeSummary(S, why);
        if (!why.empty()) {
            theLog.Printf("\r\n%s计算失败：%s\r\n", name.c_str(), why.c_str());
            failed += (failed.empty() ? "" : "、") + GetAPName(i);
        }
        UpdateProgress(ClippedPosition(start + plan.span), name, kProgressTop, "计算进度：计算完毕");
    }

    theLog.Printf("%s", kSupportsLine);
    theLog.Printf("\r\n%s计算-各墩台计算-完毕\r\n", kTypeName);
    if (!failed.empty())
        theLog.Printf("计算失败的墩台：%s\r\n", failed.c_str());
    if (m_pProgress)
        m_pProgress->SetStartSpan(plan.lastStart, plan.finalSpan);
    UpdateProgress(kProgressTop, "全桥计算进度：各墩台计算完毕", kProgressTop, "计算进度：计算完毕");

    // Written even when some supports failed; those supports have empty summaries.
    WriteSummaryOutputs(m_strBasePath);
}
