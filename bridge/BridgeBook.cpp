// The whole bridge's text calculation book: title and project block, the bridge information, the
// bridge's own results (for the Algerian rules the checks of the single-mode seismic analysis, for
// every code the longitudinal distribution of braking and temperature forces, for the Algerian
// rules the transverse seismic table) and then every support's own book.
//
// The result sections read the calculation state through supportbook::At: a state that does not
// match the units and supports gives the book's "incomplete results" line instead of a crash. A
// support whose own run failed keeps its place: its heading, then the failure instead of its book.
// A check whose denominator is 0 says that it cannot be made; a stiffness below 0 (nothing to
// rate) is printed and summed as 0, and a remark under the distribution table names every support
// that therefore carries no braking and no temperature force, and why. The bridge information shows
// each abutment's own backfill, the one its calculation uses. Every number column of the bridge's
// own tables holds seven digits before the point (a real abutment's stiffness runs to 1433272.6
// kN/m), with room for a sign where the value can be below 0, and its heading is spaced to it
// (code-page-936 bytes).
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bridge/BridgeDistribution.h"
#include "bridge/BridgeRun.h"
#include "bridge/BridgeSupports.h"
#include "bridge/ENTbridge.h"
#include "model/ProgramOptions.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportBook.h"
#include "model/util/Numeric.h"
#include "model/util/Text.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"
#include "platform/FormatC.h"

using supportbook::At;
using supportbook::Write;

namespace {

// Switches of the program options the book reads (indexes into TProgramOptions::options).
constexpr int kOptionSlidingFriction = 0;  // sliding bearings' friction in the seismic distribution
constexpr int kOptionStopperGaps = 9;      // stopper-block gaps taken into account
// Design code with the seismic checks and the transverse table (the Algerian rules).
constexpr int kSeismicCode = 1;
// Below this a sum counts as 0.
constexpr double kZero = 1.0 / 4294967296.0;
constexpr double kGravity = 9.8;
// Limits of the single-mode checks.
constexpr double kMassRatioLimit = 0.3;
constexpr double kSkewLimit = 60.0;
constexpr double kCentreOffsetLimit = 0.05;
// Width of the type column of the bridge information (code-page-936 bytes).
constexpr int kTypeColumnWidth = 8;
// The records' book texts as the whole bridge prints them.
constexpr int kWholeBridge = 3;
// The option list of the bearing types; a bearing type with an elastic stiffness (laminated, fixed).
constexpr int kBearingTypeList = 18;
constexpr int kElasticBearing = 2;

// The last character (UTF-8) of a text: "台" of "肋式桥台", "墩" of "薄壁空心墩".
std::string LastCharacter(const std::string& text)
{
    size_t i = text.size();
    while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80)
        --i;
    if (i > 0)
        --i;
    return text.substr(i);
}

// Whether the support's bearings of row 1 are of a type with an elastic stiffness and none of them
// is there (a count below 1): they then give it a stiffness of 0.
bool NoElasticBearings(const CGeneralAPData& support)
{
    const TBearingRow& row = support.m_Bearings.Row(true);
    return row.type >= kElasticBearing && row.type <= 5 && static_cast<int>(row.count) < 1;
}

// Whether a support's stiffness is one the distribution counts with: one it can use (UsableStiffness),
// and not the 0 of bearings that are not there.
bool RatedStiffness(const CGeneralAPData& support, double k)
{
    return bridgedist::UsableStiffness(k) == k && !(k == 0 && NoElasticBearings(support));
}

// Why a support has no longitudinal stiffness to rate: no bearings in row 1; its bearings of row 1,
// when they have no elastic stiffness and the same support on elastic bearings would have one (a
// support whose stiffness along the bridge is its bearings'); otherwise its own book says why (a
// pile analysis that fails, a body that cannot be rated).
std::string UnratedStiffnessReason(const CGeneralAPData& support, int code)
{
    if (NoElasticBearings(support))
        return "支座数量为0";
    int type = 0, stopper = 0;
    support.m_Bearings.GetRow1Types(type, stopper);
    if (support.m_Bearings.GetStiffness(-1, 1, true) < 0) {
        if (std::unique_ptr<CGeneralAPData> elastic = CloneSupport(support)) {
            elastic->m_Bearings.SetRow1Types(kElasticBearing, stopper);
            const double k = elastic->GetLongitudinalStiffness(1, 1, -1);
            if (bridgedist::UsableStiffness(k) > 0) {
                const CGeneralCodeContent* content = GetCodeContent(code);
                const std::string name = content ? content->GetOptionText(kBearingTypeList, type) : "";
                return (name.empty() ? std::string("支座") : name) + "无弹性刚度";
            }
        }
    }
    return "原因见该墩台计算书";
}

class CBridgeBook {
public:
    CBridgeBook(const CENTbridge& bridge, CUnicodeTextFile* file)
        : b(bridge), file(file), code(bridge.GetCodeIndex()), options(CurrentOptions())
    {
    }

    void Information();
    void Results();
    void SupportBooks();

private:
    // "台" for the first and the last support, "墩" between them.
    const char* EndOrPier(int i) const { return SupportKindLabel(i, b.GetAPCount()); }
    const CGeneralAPData& Ap(int i) const
    {
        if (i < 0 || i >= b.GetAPCount())
            throw supportbook::CShortResult{"墩台"};
        return b.AP(i);
    }
    int UnitCount() const { return b.m_nUnits; }
    int UnitSize(int t) const { return At(b.m_UnitAPCount, t, "联墩台数"); }
    int BridgeIndex(int t, int k) const { return At(At(b.m_UnitAPIndex, t, "联墩台"), k, "联墩台"); }
    static double V(const CENTbridge::Table& table, int t, int k, const char* name)
    {
        return At(At(table, t, name), k, name);
    }
    // A stiffness of the state; below 0 (nothing to rate) it is 0, and the log says so.
    double Stiffness(const CENTbridge::Table& table, int t, int k, const char* name) const
    {
        const double value = V(table, t, k, name);
        if (value >= 0)
            return value;
        theLog.Printf("\r\n%s计算书：第 %d 联第 %d 个墩台的%s为 %f（无可计算的刚度），按 0 计\r\n",
            CENTbridge::kTypeName, t + 1, k + 1, name, value);
        return 0.0;
    }
    bool FixedRow1(const CGeneralAPData& ap) const { return ap.m_Bearings.IsFixedRow(true) == 1; }

    void MassCheck();
    void SkewCheck();
    void CentreCheck();
    void LongitudinalTable();
    void UnratedRemarks();
    void TransverseTable();

    const CENTbridge& b;
    CUnicodeTextFile* file;
    int code;
    const TProgramOptions& options;
};

void CBridgeBook::Information()
{
    Write(file, "\r\n\r\n[全桥计算信息]");
    Write(file, "\r\n──上部结构信息──");
    std::string text;
    b.m_Common.m_Superstructure.WriteText(text, file, kWholeBridge);
    // Every abutment calculates with its own backfill, so the book shows each of them.
    for (int i = 0; i < b.GetAPCount(); ++i)
        if (const CSoil* backfill = SupportBackfill(b.AP(i)))
            backfill->WriteText(text, file, true, b.GetAPName(i) + " ");
    b.m_Common.m_Seismic.WriteText(text, file, kWholeBridge);
    Write(file, "\r\n──墩台身信息──");
    Write(file, "\r\n 墩台 │  墩台  │ 墩台高度 │");
    Write(file, "\r\n 序号 │  型式  │   (m)    │");
    Write(file, "\r\n───┼────┼─────┼");
    for (int i = 0; i < b.GetAPCount(); ++i) {
        const CGeneralAPData& ap = b.AP(i);
        Write(file, "\r\n%s │%s│%10.2f│", FormatC("%2d#%s", GetAPNumber(i, code), EndOrPier(i)).c_str(),
            PadString(ap.GetTypeName(), kTypeColumnWidth, 2).c_str(), ap.GetBodyHeight(false));
    }
}

void CBridgeBook::MassCheck()
{
    Write(file, "\r\n<1>.运动部分的总质量核查\r\n");
    const int units = UnitCount();
    if (units > 1)
        Write(file, "本桥分为 %d 联\r\n", units);
    for (int t = 0; t < std::max(units, 1); ++t) {
        const double mt = At(b.m_UnitDeckWeight, t, "桥面重量");
        const double mp = At(b.m_UnitSelfWeight, t, "墩台自重");
        const double total = mt + mp;
        const double ratio = std::abs(total) < kZero ? 0.0 : mp / total;
        const bool passes = ratio <= kMassRatioLimit;
        if (units <= 1) {
            Write(file, "桥面的质量 Mt = %.0f kg, ", mt / kGravity * 1000);
            Write(file, "不含地基部分的所有桥墩的质量 Mp = %.0f kg\r\n", mp / kGravity * 1000);
            if (std::abs(total) < kZero)
                Write(file, "Mt + Mp = 0, 无法核查!\r\n");
            else
                Write(file, "Mp / (Mt + Mp) = %.1f%% %s 30%%, 核查%s通过!\r\n", 100 * ratio, passes ? "<=" : ">",
                    passes ? "" : "不");
            continue;
        }
        const int u = t + 1;
        Write(file, "第 %d 联:\r\n", u);
        Write(file, "桥面的质量 Mt[%d] = %.0f kg, ", u, mt / kGravity * 1000);
        Write(file, "不含地基部分的所有桥墩的质量 Mp[%d] = %.0f kg\r\n", u, mp / kGravity * 1000);
        if (std::abs(total) < kZero)
            Write(file, "Mt[%d] + Mp[%d] = 0, 无法核查!\r\n", u, u);
        else
            Write(file, "Mp[%d] / (Mt[%d] + Mp[%d]) = %.1f%% %s 30%%, %s\r\n", u, u, u, 100 * ratio,
                passes ? "<=" : ">", passes ? "核查通过!" : "核查不通过!");
    }
}

void CBridgeBook::SkewCheck()
{
    Write(file, "\r\n<2>.倾斜和弯曲程度核查\r\n");
    const double skew = b.m_Common.m_Superstructure.m_dSkew;
    const bool passes = skew >= kSkewLimit;
    Write(file, "本桥的斜角角度为%.1f°, %s超过60度, 核查%s通过!\r\n", skew, passes ? "" : "没", passes ? "" : "不");
    Write(file, "本桥和工程轴线相交的水平角为0°, 小于25°, 核查通过!\r\n");
}

void CBridgeBook::CentreCheck()
{
    Write(file, "\r\n<3>.桥面的质心与支撑物的弹性中心之间的距离ΔL核查\r\n");
    const int units = UnitCount();
    const bool several = units > 1;
    if (several)
        Write(file, "本桥分为 %d 联\r\n", units);
    const bool slidingCounts = options.options[kOptionSlidingFriction] != 0;
    for (int t = 0; t < std::max(units, 1); ++t) {
        const std::vector<double>& spans = At(b.m_Span, t, "跨径");
        const double length = PowerSum(spans, 1);
        if (several) {
            Write(file, "第 %d 联:\r\n", t + 1);
            Write(file, "桥面两端间的距离 L[%d] = %.3f m, 桥面质心位于该联桥上部结构的几何中心\r\n", t + 1, length);
        } else {
            Write(file, "本桥桥面两端间的距离 L = %.3f m, 桥面质心位于该桥上部结构的几何中心\r\n", length);
        }
        Write(file, "各墩台的横向刚度及距离上部结构质心的距离见下表：\r\n");
        Write(file, "墩台│墩台横向刚度│  距质心距离  \r\n");
        Write(file, "序号│Kt[i] (kN/m)│   L[i] (m)   \r\n");
        Write(file, "──┼──────┼───────\r\n");
        std::vector<double> kt, li;
        std::string unrated;  // the supports that count but have no transverse stiffness to rate
        bool stoppers = false;
        for (int k = 0; k < UnitSize(t); ++k) {
            const int i = BridgeIndex(t, k);
            const CGeneralAPData& ap = Ap(i);
            const bool counts = FixedRow1(ap) || slidingCounts;
            const double transverse = V(b.m_KTransReport, t, k, "墩台横向刚度");
            if (counts && !RatedStiffness(ap, transverse))
                unrated += (unrated.empty() ? "" : "、") + b.GetAPName(i);
            kt.push_back(counts ? Stiffness(b.m_KTransReport, t, k, "墩台横向刚度") : 0.0);
            li.push_back(k == 0 ? -length / 2 : li.back() + V(b.m_Span, t, k - 1, "跨径"));
            Write(file, " %2d │ %10.0f │ %12.3f \r\n", i + 1, kt.back(), li.back());
            int type = 0, stopper = 0;
            ap.m_Bearings.GetRow1Types(type, stopper);
            stoppers = stoppers || stopper == 1;
        }
        const double moment = WeightedPowerSum(li, kt, 1);
        const double stiffness = PowerSum(kt, 1);
        if (std::abs(stiffness) < kZero) {
            // No support of the unit counts: the elastic centre does not exist.
            if (several)
                Write(file, "ΔL = ΣKt[i]*L[i] / ΣKt[i]: ΣKt[i] = 0, 无法核查!\r\n");
            else
                Write(file, "ΔL = Σki·Li / Σki: Σki = 0, 无法核查!\r\n");
        } else {
            const double offset = moment / stiffness;
            if (several)
                Write(file, "ΔL = ΣKt[i]*L[i] / ΣKt[i] = %.3f / %.3f = %.3f m\r\n", moment, stiffness, offset);
            else
                Write(file, "ΔL = Σki·Li / Σki = %.3f / %.3f = %.3f m\r\n", moment, stiffness, offset);
            if (std::abs(length) < kZero) {
                Write(file, "|ΔL / L|: L = 0, 无法核查!\r\n");
            } else {
                const double share = std::abs(offset / length);
                const bool passes = share <= kCentreOffsetLimit;
                Write(file, "|ΔL / L| = |%.3f / %.3f| = %.3f%% %s 5%%，核查%s通过!\r\n", offset, length, 100 * share,
                    passes ? "<" : ">", passes ? "" : "不");
            }
        }
        if (!unrated.empty())
            Write(file, "注：%s横向刚度无法计算，按0计。\r\n", unrated.c_str());
        Write(file, "\r\n");
        if (stoppers && options.options[kOptionStopperGaps] == 0)
            Write(file, "本桥横桥向设置了锁定挡块, 不需核查该条件!\r\n");
    }
}

void CBridgeBook::LongitudinalTable()
{
    const bool seismic = code == kSeismicCode;
    std::string separator;
    if (seismic) {
        Write(file, "\r\n 墩台 │    跨 径   │ 墩台刚度 │  汽车制动力   水平温度力  制动力+温度力    滑动摩阻力 支座 │ 墩台刚度 │  纵向地震力");
        Write(file, "\r\n 序号 │     (m)    │  (kN/m)  │    (kN)         (kN)         (kN)            (kN)     滑动 │  (kN/m)  │    (kN)    ");
        separator = "\r\n───┼──────┼─────┼──────────────────────────────┼─────┼──────";
    } else {
        Write(file, "\r\n 墩台 │    跨 径   │ 墩台刚度 │  汽车制动力   水平温度力  制动力+温度力    滑动摩阻力 支座 ");
        Write(file, "\r\n 序号 │     (m)    │  (kN/m)  │    (kN)         (kN)         (kN)            (kN)     滑动 ");
        separator = "\r\n───┼──────┼─────┼──────────────────────────────";
    }
    Write(file, "%s", separator.c_str());
    const int units = UnitCount();
    for (int t = 0; t < units; ++t) {
        for (int k = 0; k < UnitSize(t); ++k) {
            const int i = BridgeIndex(t, k);
            const CGeneralAPData& ap = Ap(i);
            const std::string label = FormatC("%2d#%s", GetAPNumber(i, code), LastCharacter(ap.GetTypeName()).c_str());
            const double braking = V(b.m_Braking, t, k, "汽车制动力");
            const double temperature = V(b.m_TempForce, t, k, "水平温度力");
            // The book's own sum: the combined force of the state may have been cut to the friction.
            const double both = braking + temperature;
            std::string row;
            if (FixedRow1(ap)) {
                const double stiffness = Stiffness(b.m_KNormal, t, k, "墩台刚度");
                if (k == 0)
                    row = FormatC("\r\n%s │     ─     │%10.1f│%12.3f %12.3f %12.3f         ─      固定 ", label.c_str(),
                        stiffness, braking, temperature, both);
                else
                    row = FormatC("\r\n%s │%11.3f │%10.1f│%12.3f %12.3f %12.3f         ─      固定 ", label.c_str(),
                        V(b.m_Span, t, k - 1, "跨径"), stiffness, braking, temperature, both);
            } else {
                const double friction = V(b.m_Friction, t, k, "滑动摩阻力");
                const char* slides = V(b.m_Sliding, t, k, "支座滑动") == 1.0 ? "是" : "否";
                if (k == 0)
                    row = FormatC("\r\n%s │     ─     │    ─    │%12.3f %12.3f %12.3f    %12.3f  %s  ", label.c_str(),
                        braking, temperature, both, friction, slides);
                else
                    row = FormatC("\r\n%s │%11.3f │    ─    │%12.3f %12.3f %12.3f    %12.3f  %s  ", label.c_str(),
                        V(b.m_Span, t, k - 1, "跨径"), braking, temperature, both, friction, slides);
            }
            if (seismic)
                row += FormatC("│%10.1f│%12.3f", Stiffness(b.m_KSeismic, t, k, "地震墩台刚度"),
                    V(b.m_SeisLong, t, k, "纵向地震力"));
            Write(file, "%s", row.c_str());
        }
        if (units > 1 && t < units - 1)
            Write(file, "%s", separator.c_str());
    }
    UnratedRemarks();
}

void CBridgeBook::UnratedRemarks()
{
    // A support without a stiffness to rate counts as 0 in the distribution and so carries nothing;
    // the remark under the table names it once (a transition pier stands in two units) and says why.
    std::vector<int> unrated;
    for (int t = 0; t < UnitCount(); ++t)
        for (int k = 0; k < UnitSize(t); ++k) {
            const double stiffness = V(b.m_KNormal, t, k, "墩台刚度");
            const int i = BridgeIndex(t, k);
            if (!RatedStiffness(Ap(i), stiffness) && std::find(unrated.begin(), unrated.end(), i) == unrated.end())
                unrated.push_back(i);
        }
    if (unrated.empty())
        return;
    Write(file, "\r\n注：");
    for (size_t r = 0; r < unrated.size(); ++r) {
        const int i = unrated[r];
        Write(file, "\r\n%zu、%s纵向刚度无法计算（%s），按0计，不分担汽车制动力和水平温度力。", r + 1,
            b.GetAPName(i).c_str(), UnratedStiffnessReason(Ap(i), code).c_str());
    }
}

void CBridgeBook::TransverseTable()
{
    Write(file, "\r\n3>.全桥横桥向水平地震力计算分配\r\n\r\n");
    Write(file, "  墩台  │   全桥分配   │  单墩台计算  │  max(Ft1,Ft2)  \r\n");
    Write(file, "  序号  │   Ft1 (kN)   │   Ft2 (kN)   │     Ft(kN)     \r\n");
    const char* separator = "────┼───────┼───────┼────────\r\n";
    Write(file, "%s", separator);
    const int n = b.m_nAPs;
    for (int i = 0; i < n; ++i) {
        const CGeneralAPData& ap = Ap(i);
        const std::string last = LastCharacter(ap.GetTypeName());
        const double row1 = ap.m_dBridgeTransverseSeismic[0];
        const double row2 = ap.m_dBridgeTransverseSeismic[1];
        const double ft2 = ap.GetTransverseSeismicForce();
        if (At(b.m_APTransition, i, "过渡墩") == 1) {
            // Two units meet here: one distributed force per bearing row.
            const double ft = std::max({row1, row2, ft2});
            Write(file, "        │ %12.3f │              │                \r\n", row1);
            Write(file, "%2d号桥%s├───────┤ %12.3f │  %12.3f  \r\n", i + 1, last.c_str(), ft2, ft);
            Write(file, "        │ %12.3f │              │                \r\n", row2);
            Write(file, "%s", separator);
        } else {
            Write(file, "%2d号桥%s│ %12.3f │ %12.3f │  %12.3f  \r\n", i + 1, last.c_str(), row1, ft2, std::max(row1, ft2));
            if (i < n - 1)
                Write(file, "%s", separator);
        }
    }
}

void CBridgeBook::Results()
{
    Write(file, "\r\n\r\n1.全桥水平力计算\r\n");
    if (code == kSeismicCode) {
        Write(file, "\r\n1>.全桥地震力单模态分析模式的计算核查\r\n");
        MassCheck();
        SkewCheck();
        CentreCheck();
        Write(file, "\r\n2>.全桥顺桥向水平力计算分配\r\n");
    } else {
        // The 2004 series, and the 2013 series by its rules.
        Write(file, "\r\n1>.全桥顺桥向水平力计算分配\r\n");
    }
    LongitudinalTable();
    if (code == kSeismicCode)
        TransverseTable();
}

void CBridgeBook::SupportBooks()
{
    Write(file, "\r\n\r\n2.全桥各墩台计算\r\n");
    std::string rule;
    for (int r = 0; r < 37; ++r)
        rule += "═";
    for (int i = 0; i < b.GetAPCount(); ++i) {
        CGeneralAPData& ap = const_cast<CENTbridge&>(b).AP(i);
        const std::string name = FormatC("%2d#桥%s", GetAPNumber(i, code), EndOrPier(i));
        Write(file, "%s\r\n%s", name.c_str(), rule.c_str());
        if (ap.GetStatus() <= 0) {
            // The support's run failed: its failure instead of its book (a reply that misses a
            // position is left to the support's own book, which says what is missing).
            const std::string why = SupportRunFailure(ap);
            if (why.empty() || why == "计算失败")
                Write(file, "\r\n计算失败!\r\n");
            else
                Write(file, "\r\n计算失败!（%s）\r\n", why.c_str());
            theLog.Printf("\r\n%s计算书：%s计算失败，未输出其计算书\r\n", CENTbridge::kTypeName, name.c_str());
        } else {
            ap.WriteTextReport(file, 1, 1, 1);
        }
        Write(file, "\r\n\r\n\r\n");
    }
}

}  // namespace

void CENTbridge::WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults)
{
    theLog.Printf("\r\n%s计算-输出文本计算书\r\n", kTypeName);
    CBridgeBook book(*this, file);
    if (noHeader == 0) {
        Write(file, "%s", supportbook::kBaseTitle);
        Write(file, "\r\n\r\n\t\t\t%s计算\r\n\r\n", kTypeName);
        std::string text;
        m_ProjectInfo.WriteText(text, file, 1);
    }
    if (withInput != 0 && m_ProjectInfo.m_nOutputForm >= 0)
        book.Information();
    if (withResults != 0) {
        Write(file, "\r\n\r\n[全桥计算结果]\r\n");
        if (GetStatus() <= 0) {
            Write(file, "\r\n计算失败!\r\n");
            return;  // no further section, no closing log line
        }
        supportbook::WriteUnlessShort(file, kTypeName, [&] { book.Results(); });
        book.SupportBooks();
    }
    theLog.Printf("\r\n%s计算-输出文本计算书-完毕\r\n", kTypeName);
}
