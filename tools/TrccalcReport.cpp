// The reinforced-concrete calculator's calculation book: materials and section as entered, the
// loads, and the design or check results of the reply. The mode is the one of the request that was
// sent; shape and kind come from the reply when it holds them. Every position of the reply is read
// through a checked accessor: a failed or short reply prints "计算失败!" (with what is missing)
// instead of its results, never half a result part.
#include <cmath>
#include <cstdio>

#include "model/codes/CodeContent.h"
#include "model/support/SupportBook.h"
#include "model/util/Numeric.h"
#include "model/util/Text.h"
#include "output/UnicodeTextFile.h"
#include "platform/FormatC.h"
#include "tools/Trccalc.h"

namespace {

using book::Write;
using supportbook::At;
using supportbook::CShortResult;

// The section sketches of the book, by shape and reinforcement.
struct TSketch {
    // Key that Sketch matches; WriteInputPart builds it as a base of 20100, 20200 or 20300 by
    // shape, plus 1 for the kinds that take two bar layers (d1/d2).
    int id;
    const char* text;
};
// Sketch searches this table in order and returns the first entry whose id matches.
const TSketch kSketches[] = {
    {20100, "┌────────┐\r\n│┏━━━━━━┓│\r\n│┃            ┃│\r\n│┃            ┃│\r\n│┃            ┃│\r\n│┃            ┃│h\r\n│┃            ┃│\r\n│┃            ┃│\r\n│┃            ┃│\r\n│┃    As      ┃│\r\n│┗━━━━━━┛│d\r\n└────────┘\r\n          b\r\n"},
    {20101, "┌────────┐\r\n│d2━━━━━━  │\r\n│      As2       │\r\n│                │\r\n│                │\r\n│                │h\r\n│                │\r\n│                │\r\n│                │\r\n│      As1       │\r\n│d1▃▃▃▃▃▃  │\r\n└────────┘\r\n          b\r\n"},
    {20200, "         bf'\r\n┌────────┐\r\n│┏━━━━━━┓│hf'\r\n│┗━┓    ┏━┛│\r\n└─┐┃    ┃┌─┘\r\n    │┃    ┃│\r\n    │┃    ┃│    h\r\n    │┃    ┃│\r\n    │┃    ┃│\r\n    │┃    ┃│\r\n    │┃ As ┃│\r\n    │┗━━┛│\r\n    └────┘\r\n          b\r\n"},
    {20201, "         bf'\r\n┌────────┐\r\n│d2━━━━━━  │hf'\r\n│       As2      │\r\n└─┐        ┌─┘\r\n    │        │\r\n    │        │    h\r\n    │        │\r\n    │        │\r\n    │        │\r\n    │   As1  │\r\n    │d1▃▃  │\r\n    └────┘\r\n          b\r\n"},
    {20300, "         bf'\r\n┌────────┐\r\n│┏━━━━━━┓│hf'\r\n│┗━┓    ┏━┛│\r\n└─┐┃    ┃┌─┘\r\n    │┃    ┃│\r\n    │┃    ┃│    h\r\n    │┃  b ┃│\r\n    │┃    ┃│\r\n┌─┘┃    ┃└─┐\r\n│┏━┛ As ┗━┓│\r\n│┗━━━━━━┛│hf\r\n└────────┘\r\n          bf\r\n"},
    {20301, "         bf'\r\n┌────────┐\r\n│d2▃▃▃▃▃▃  │hf'\r\n│       As2      │\r\n└─┐        ┌─┘\r\n    │        │\r\n    │        │    h\r\n    │    b   │\r\n    │        │\r\n┌─┘        └─┐\r\n│       As1      │\r\n│d1▃▃▃▃▃▃  │hf'\r\n└────────┘\r\n          bf\r\n"},
};

// A linear search over kSketches. An id that is not in the table gives "", so the caller writes
// only the line break.
const char* Sketch(int id)
{
    for (const TSketch& s : kSketches)
        if (s.id == id)
            return s.text;
    return "";
}

// The texts of a code-0 list.
std::string ListText(int list, int index)
{
    // With no code content 0, every list text is an empty string, so the book still prints with
    // blank names.
    CGeneralCodeContent* cc = GetCodeContent(0);
    return cc ? cc->GetOptionText(list, index) : std::string();
}

// A load row keeps its combination index as a double in column 0. The cast truncates it toward
// zero before it is looked up in list 33.
std::string CombinationName(double index) { return ListText(33, static_cast<int>(index)); }

// The reply, read by position; a missing position throws CShortResult naming it.
class CBag {
public:
    // Holds references only. Each CBag is built locally from m_Status and m_Results and must not
    // outlive them.
    CBag(const CResult& status, const std::vector<CResult>& list) : m_status(status), m_list(list) {}
    // Each accessor passes At a name such as "状态整数7" for the position, so a short reply reports
    // exactly which position is missing.
    int I(int i) const { return At(m_status.ints, i, Name("状态整数", i).c_str()); }
    double D(int i) const { return At(m_status.doubles, i, Name("状态实数", i).c_str()); }
    const std::string& S(int i) const { return At(m_status.strings, i, Name("状态字符串", i).c_str()); }
    const CResult& E(int e) const { return At(m_list, e, Name("结果", e).c_str()); }
    // The element is checked before the double inside it. A missing double therefore carries both
    // indices, for example "结果4实数41".
    double ED(int e, int i) const { return At(E(e).doubles, i, (Name("结果", e) + Name("实数", i)).c_str()); }
    const std::string& ES(int e, int i) const
    {
        return At(E(e).strings, i, (Name("结果", e) + Name("字符串", i)).c_str());
    }
    // The text of a status string, or "" when the reply lacks it (loads and input echo).
    std::string SoftS(int i) const { return i < static_cast<int>(m_status.strings.size()) ? m_status.strings[i] : ""; }

private:
    // The index is widened to long long to match the %lld format.
    static std::string Name(const char* what, long long i) { return FormatC("%s%lld", what, i); }
    const CResult& m_status;
    const std::vector<CResult>& m_list;
};

// Capacity R against demand S: the sign and the verdict.
bool Meets(double demand, double capacity, bool moments)
{
    // For moments only the magnitudes are compared, so a demand of -120 against a capacity of 100
    // fails (120 > 100). Axial forces compare with their signs.
    return moments ? std::fabs(demand) <= std::fabs(capacity) : demand <= capacity;
}
const char* Sign(bool ok) { return ok ? ">=" : "<"; }
const char* Verdict(bool ok) { return ok ? "满足要求！" : "不满足要求！"; }

// The end of a capacity line: "c/d = ... 1, verdict" for a non-zero demand, else the verdict.
void WriteRatio(CUnicodeTextFile* file, double capacity, double demand, bool moments)
{
    // The verdict is found first so that the same result drives both the sign and the text,
    // whichever branch prints.
    const bool ok = Meets(demand, capacity, moments);
    // The tolerance guard avoids dividing by a zero demand. For example, capacity 150 and demand
    // 100 print "c/d = 1.50 >= 1, 满足要求！", while a zero demand prints only the verdict.
    if (std::fabs(demand) > kZeroTolerance)
        Write(file, "c/d = %-.2f %s 1, %s\r\n", capacity / demand, Sign(ok), Verdict(ok));
    else
        Write(file, "%s\r\n", Verdict(ok));
}

void WriteCrack(CUnicodeTextFile* file, const CBag& bag, int e)
{
    // Doubles 40 and 41 of element e are the width and its limit as printed. The limit comes from
    // the reply, not from the input.
    const double w = bag.ED(e, 40), limit = bag.ED(e, 41);
    // Uses <=, so a width equal to its limit passes.
    const bool ok = w <= limit;
    Write(file, "受力类型：%s\r\n", bag.ES(e, 2).c_str());
    Write(file, "裂缝宽度 Wfk  = %-.3f mm %s %-.3f mm, %s\r\n", w, ok ? "<=" : ">", limit, Verdict(ok));
    // The reply's stress is divided by 1000 before it is printed as MPa, so 250000 prints as
    // 250.0.
    Write(file, "钢筋应力 σss = %-.1f MPa\r\n", bag.ED(e, 42) * 0.001);
    Write(file, "\r\n");
}

// The case label "[n]" and its rows; the long-term row of a pair under it, indented.
void WriteCaseRows(CUnicodeTextFile* file, const std::vector<std::vector<double>>& loads, const rcc::TLoadCase& c,
    int valueColumn, bool withMoment, const char* unitLine)
{
    const std::string label = FormatC("[%d]", c.number);
    for (int r = 0; r < c.rows; ++r) {
        // The row index from the case is bounds-checked against the load table and throws
        // CShortResult "荷载行" when out of range.
        const std::vector<double>& row = At(loads, c.Row(r), "荷载行");
        // The second row of a short/long pair gets as many spaces as the label has bytes, so it
        // lines up under "[n]".
        const std::string head = r == 0 ? label : std::string(label.size(), ' ');
        // With withMoment the format is fixed and shows both N and M. Otherwise unitLine is the
        // caller's format, taking the head, the combination name and the value of valueColumn. It
        // may be null only when withMoment is set.
        if (withMoment)
            Write(file, "%s%s, N = %.1f kN, M = %.1f kNm\r\n", head.c_str(), CombinationName(row[0]).c_str(),
                row[rcc::kLoadN], row[rcc::kLoadM]);
        else
            Write(file, unitLine, head.c_str(), CombinationName(row[0]).c_str(), row[valueColumn]);
    }
}

}  // namespace

// Flow: fill the option lists, write the optional header, decide whether to echo the input, stop
// for codes other than rule code 0, then write the input part and the design or check book chosen
// by the request mode.
void CTrccalc::WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults)
{
    // Fills the lists of code content 0 before any ListText or CombinationName call below reads
    // them.
    if (CGeneralCodeContent* cc = GetCodeContent(0))
        cc->FillOptionLists(0);
    if (noHeader == 0) {
        Write(file, "%s", book::kBaseTitle);
        Write(file, " 实用计算工具\r\n\r\n\t\t\t钢筋混凝土计算\r\n\r\n");
        std::string header;
        m_ProjectInfo.WriteText(header, file, 1);
    }
    // Input is echoed only when it is asked for and the output form is not negative.
    const bool input = withInput != 0 && m_ProjectInfo.m_nOutputForm >= 0;
    if (input)
        Write(file, "\r\n[钢筋混凝土计算信息]\r\n");
    const int code = m_ProjectInfo.m_nCodeIndex;
    // Any rule code other than 0 ends the book with this notice. By then the input heading may
    // already have been written.
    if (GetRuleCodeIndex(code) != 0) {
        Write(file, "\r\n当前设计规范不提供钢筋混凝土计算结果。\r\n");
        return;
    }
    if (input)
        WriteInputPart(file);
    // A request mode other than 0 or 1 writes nothing after the input part.
    if (m_ProjectInfo.m_nRequestMode == 0)
        WriteDesignBook(file, withResults);
    else if (m_ProjectInfo.m_nRequestMode == 1)
        WriteCheckBook(file);
}

void CTrccalc::WriteInputPart(CUnicodeTextFile* file) const
{
    const CBag bag(m_Status, m_Results);
    // Kind and shape decide which materials, sketch and dimensions follow. Section dimensions come
    // from m_dSection, and only derived values come from the reply.
    const int kind = ResultKind(), shape = ResultShape();
    Write(file, "\r\n[1]材料\r\n");
    Write(file, "混凝土 %s, 主筋 %s, 箍筋 %s\r\n", ListText(3, m_nConcrete).c_str(), ListText(4, m_nMainBar).c_str(),
        ListText(4, m_nStirrup).c_str());
    // Stays 1.0 unless code content 0 is the JTG2004 type, which supplies the factor for the
    // safety class.
    double gamma0 = 1.0;
    if (const auto* jtg = dynamic_cast<const JTG2004::CCodeContentInJTG2004*>(GetCodeContent(0)))
        gamma0 = jtg->GetImportanceFactor(m_ProjectInfo.m_nClass2);
    Write(file, "安全等级：%s, γ0 = %.1f\r\n", CutToWidth(ListText(30, m_ProjectInfo.m_nClass2), 4).c_str(), gamma0);
    // The crack-width limit is shown only in design mode, for kinds 1, 2, 3 and -3. It is read
    // from element 4, double 41. If the reply is too short, the whole line is silently dropped
    // rather than failing the input part.
    if (m_ProjectInfo.m_nRequestMode == 0 && (kind == 1 || kind == 2 || kind == 3 || kind == -3)) {
        try {
            const double limit = bag.ED(4, 41);
            Write(file, "环境类别：%s, 最大裂缝宽度 = %.3f mm\r\n",
                CutToWidth(ListText(29, m_ProjectInfo.m_nClass1), 4).c_str(), limit);
        } catch (const CShortResult&) {
        }
    }
    Write(file, "\r\n[2]截面\r\n");
    Write(file, "截面形状 %s\r\n", bag.SoftS(1).c_str());
    const std::vector<double>& s = m_dSection;
    // Every dimension read is bounds-checked, so a short section vector throws CShortResult naming
    // "截面尺寸".
    auto sv = [&](int k) { return At(s, k, "截面尺寸"); };
    // Kinds 0 and 1 print a single cover d. Kinds -3, 2 and 3 print d1 and d2 and use the
    // two-layer sketch.
    const bool ring = kind == 0 || kind == 1;
    const bool sides = kind == -3 || kind == 2 || kind == 3;
    auto bh = [&] { Write(file, "b   = %8.2f cm\r\nh   = %8.2f cm\r\n", sv(2), sv(3)); };
    auto flange = [&] { Write(file, "bf' = %8.2f cm\r\nhf' = %8.2f cm\r\n", sv(4), sv(5)); };
    auto d = [&] { Write(file, "d   = %8.2f cm\r\n", sv(0)); };
    auto d12 = [&] { Write(file, "d1  = %8.2f cm\r\nd2  = %8.2f cm\r\n", sv(0), sv(1)); };
    auto sketch = [&](int id) { Write(file, "%s\r\n", Sketch(id)); };
    // Shape 1 prints outer diameter (sv(2)) and cover (sv(0)) with no sketch.
    if (shape == 1) {
        Write(file, "D   = %8.2f cm\r\nd   = %8.2f cm\r\n", sv(2), sv(0));
    } else if ((shape == 4 || shape == 5 || shape == 6) && (ring || sides)) {
        // For example, shape 4 with kind 2 gives 20200 + 1 = 20201, and shape 5 with kind 0 gives
        // 20100. Other shapes, or kinds outside both groups, print no sketch and no b/h.
        const int base = shape == 5 ? 20100 : shape == 4 ? 20200 : 20300;
        sketch(base + (ring ? 0 : 1));
        bh();
        // Shapes 4 and 6 have the top flange. Shape 6 also has the bottom flange from sv(6) and
        // sv(7).
        if (shape != 5)
            flange();
        if (shape == 6)
            Write(file, "bf  = %8.2f cm\r\nhf  = %8.2f cm\r\n", sv(6), sv(7));
        ring ? d() : d12();
    }
    // Effective lengths are printed for kinds -3, 0 and 3. ηx is read from element 0, double 45,
    // and is left out when the reply lacks it.
    if (kind == -3 || kind == 0 || kind == 3) {
        Write(file, "lox = %8.2f cm\r\nloy = %8.2f cm\r\n", sv(8), sv(9));
        try {
            Write(file, "ηx = %8.3f\r\n", bag.ED(0, 45));
        } catch (const CShortResult&) {
        }
    }
}

void CTrccalc::WriteDesignLoads(CUnicodeTextFile* file) const
{
    const CBag bag(m_Status, m_Results);
    const std::vector<std::vector<double>>& L = m_DesignLoads;
    const int kind = ResultKind();
    Write(file, "\r\n[3]荷载\r\n");
    // Rows are labelled by their position r, not by the combination value stored in the row.
    const char* names[4] = {"基本组合", "短期组合", "长期组合", "偶然组合"};
    if (kind == 0) {
        Write(file, "荷载类型：%s\r\n", bag.SoftS(2).c_str());
        // Kind 0 shows only the first row's N and writes no line break after it.
        if (!L.empty())
            Write(file, "Nd = %10.1f (kN)", L[0][rcc::kLoadN]);
    } else if (kind == 1) {
        Write(file, "荷载类型：%s\r\n", bag.SoftS(2).c_str());
        Write(file, "组合类型    Nd(kN)  \r\n");
        // At most four rows are listed; any rows beyond the fourth are ignored.
        for (size_t r = 0; r < 4 && r < L.size(); ++r)
            Write(file, "%s  %10.1f\r\n", names[r], L[r][rcc::kLoadN]);
    } else if (kind == 2) {
        Write(file, "荷载类型：%s\r\n", bag.SoftS(2).c_str());
        Write(file, "组合类型 M max (kNm) M min (kNm)\r\n");
        for (size_t r = 0; r < 4 && r < L.size(); ++r)
            Write(file, "%s  %9.1f    %9.1f  \r\n", names[r], L[r][rcc::kLoadM], L[r][rcc::kLoadMy]);
    } else if (kind == 3 || kind == -3) {
        Write(file, "序号 组合类型     N (kN)   M (kNm) 荷载类型\r\n");
        // Each row by its number in the table (a blank row, which is no load, keeps its number).
        const std::vector<rcc::TLoadCase> cases = rcc::GroupLoadCases(L);
        for (size_t c = 0; c < cases.size(); ++c) {
            for (int r = 0; r < cases[c].rows; ++r) {
                // The printed number is i + 1, the row's place in the table, so blank rows leave
                // gaps in the numbering.
                const int i = cases[c].Row(r);
                const std::vector<double>& row = L[i];
                std::string kindName;
                try {
                    // The kind name comes from the result element of case c. A short reply leaves
                    // the column empty instead of failing the loads.
                    kindName = bag.ES(rcc::ResultElement(static_cast<int>(c), cases[c].combination, false), 2);
                } catch (const CShortResult&) {
                }
                Write(file, "%3d  %s %9.1f %9.1f  %s\r\n", i + 1, CombinationName(row[0]).c_str(), row[rcc::kLoadN],
                    row[rcc::kLoadM], kindName.c_str());
            }
        }
    }
}

// CheckResults calls this with a null file, so every reply read below runs and throws CShortResult
// at the first missing position. Any change to which positions are printed changes what counts as
// complete.
void CTrccalc::WriteDesignBook(CUnicodeTextFile* file, int withResults) const
{
    // Loads are skipped in the null-file run; they come from the input, not the reply.
    if (file)
        WriteDesignLoads(file);
    if (!withResults)
        return;
    Write(file, "\r\n[钢筋混凝土配筋计算结果]\r\n");
    // Checking only when a file is given stops the null-file run from calling CheckResults again,
    // which would otherwise recurse without end.
    const std::string missing = file ? CheckResults() : std::string();
    // A status below 1 is a failed calculation. A non-empty missing list means the reply is short.
    // Either case prints the failure notice and no results.
    if (GetStatus() < 1 || !missing.empty()) {
        Write(file, "\r\n计算失败!\r\n");
        if (GetStatus() >= 1)
            Write(file, "计算结果不完整：缺少%s\r\n", missing.c_str());
        return;
    }
    const CBag bag(m_Status, m_Results);
    const int kind = ResultKind(), shape = ResultShape();
    // Areas are multiplied by 10000 and ratios by 100 for the cm^2 and % labels. For example,
    // 0.00123 prints as 12.30 cm^2 and 0.0085 prints as 0.85 %.
    auto area = [&](const char* fmt, double v) { Write(file, fmt, v * 10000); };
    auto ratio = [&](const char* fmt, double v) { Write(file, fmt, v * 100); };
    auto stress = [&](int e) { Write(file, "σss   = %8.1f MPa\r\n", bag.ED(e, 42) * 0.001); };
    // Two-layer output reads doubles 1 and 2 of the element for As1 and As2, and double 3 for ρ.
    auto sides = [&](int e) {
        area("As1    = %8.2f cm^2\r\n", bag.ED(e, 1));
        area("As2    = %8.2f cm^2\r\n", bag.ED(e, 2));
        ratio("ρ     = %8.2f %%\r\n", bag.ED(e, 3));
    };
    auto single = [&](int e) {
        area("As     = %8.2f cm^2\r\n", bag.ED(e, 0));
        ratio("ρ     = %8.2f %%\r\n", bag.ED(e, 3));
    };
    switch (kind) {
    case 0: {
        Write(file, "\r\n[1]配筋\r\n");
        area("As     = %8.2f cm^2\r\n", bag.D(0));
        area("As min = %8.2f cm^2\r\n", bag.D(6));
        area("As max = %8.2f cm^2\r\n", bag.D(7));
        ratio("ρ     = %8.2f %%\r\n", bag.D(3));
        ratio("ρ min = %8.2f %%\r\n", bag.D(8));
        ratio("ρ max = %8.2f %%\r\n", bag.D(9));
        Write(file, "箍筋按%s要求配筋\r\n", bag.S(7).c_str());
        // Only stirrup mode 2 prints the designed diameter, from the checked m_DesignBars row, and
        // the spacing St.
        const int stirrups = bag.I(7);
        if (stirrups == 2) {
            Write(file, "箍筋直径 %.0f mm\r\n", At(At(m_DesignBars, rcc::kStirrups1, "设计钢筋行"), rcc::kBarDiameter, "设计钢筋值"));
            Write(file, "St     = %8.2f cm\r\n", bag.D(14) * 100);
        }
        // Spacings are multiplied by 100 for cm. Mode 1 adds the 15-bar-diameter limit.
        Write(file, "St max = %8.2f cm%s\r\n", bag.D(16) * 100, stirrups == 1 ? ", 且St<=15倍主筋直径" : "");
        Write(file, "St min = %8.2f cm\r\n", bag.D(15) * 100);
        Write(file, "\r\n[2]复核\r\n");
        Write(file, "Φ = %8.3f\r\n", bag.D(24));
        const double nu = bag.D(20), nd = bag.D(19);
        // The design book shows only the sign; no ratio or verdict follows.
        Write(file, "Nu = %8.1f kN %s γ0Nd = %8.1f kN\r\n", nu, Sign(Meets(nd, nu, false)), nd);
        break;
    }
    case 1:
        Write(file, "\r\n[1]配筋\r\n");
        area("As     = %8.2f cm^2\r\n", bag.D(0));
        area("As min = %8.2f cm^2\r\n", bag.D(6));
        ratio("ρ     = %8.2f %%\r\n", bag.D(3));
        ratio("ρ min = %8.2f %%\r\n", bag.D(10));
        Write(file, "\r\n[2]详细\r\n");
        Write(file, "(1)基本组合\r\n");
        single(0);
        Write(file, "(2)短期组合/长期组合\r\n");
        // Elements 0, 4 and 2 are the basic, short/long and accidental results, matching the
        // offsets CombinationOffset gives for the maximum side.
        single(4);
        stress(4);
        Write(file, "Wfk    = %8.1f mm\r\n", bag.ED(4, 40));
        Write(file, "Wfk,lim= %8.1f mm\r\n", bag.ED(4, 41));
        Write(file, "(3)偶然组合\r\n");
        single(2);
        break;
    case 2: {
        Write(file, "\r\n[1]配筋\r\n");
        area("As1    = %8.2f cm^2\r\n", bag.D(1));
        area("As2    = %8.2f cm^2\r\n", bag.D(2));
        area("As min = %8.2f cm^2\r\n", bag.D(6));
        ratio("ρ     = %8.2f %%\r\n", bag.D(3));
        ratio("ρ min = %8.2f %%\r\n", bag.D(10));
        Write(file, "\r\n[2]详细\r\n");
        // The min-side elements are the max-side ones plus 5, the same shift CombinationOffset
        // applies with minimumSide.
        const struct {
            const char* heading;
            int element;
            bool withStress;
        } blocks[] = {{"(1)基本组合 max\r\n", 0, false}, {"(2)基本组合 min\r\n", 5, false},
            {"(3)短期组合/长期组合 max\r\n", 4, true}, {"(4)短期组合/长期组合 min\r\n", 9, true},
            {"(5)偶然组合 max\r\n", 2, false}, {"(6)偶然组合 min\r\n", 7, false}};
        for (const auto& b : blocks) {
            Write(file, "%s", b.heading);
            sides(b.element);
            if (b.withStress)
                stress(b.element);
        }
        break;
    }
    case 3:
    case -3: {
        const bool circular = shape == 1;
        Write(file, "\r\n[1]配筋\r\n");
        if (circular) {
            area("As     = %8.2f cm^2\r\n", bag.D(0));
        } else {
            area("As1    = %8.2f cm^2\r\n", bag.D(1));
            area("As2    = %8.2f cm^2\r\n", bag.D(2));
        }
        area("As min = %8.2f cm^2\r\n", bag.D(6));
        ratio("ρ     = %8.2f %%\r\n", bag.D(3));
        ratio("ρ min = %8.2f %%\r\n", bag.D(8));
        Write(file, "\r\n[2]详细\r\n");
        // Cases are regrouped from the design loads so that a short/long pair shares one heading
        // and one result element through ResultElement.
        const std::vector<rcc::TLoadCase> cases = rcc::GroupLoadCases(m_DesignLoads);
        for (size_t c = 0; c < cases.size(); ++c) {
            const int index = cases[c].combination;
            // Short- and long-term cases print under a single heading and add the steel stress.
            const bool service = index == rcc::ShortTerm || index == rcc::LongTerm;
            if (service)
                Write(file, "(%d)短期组合/长期组合\r\n", cases[c].number);
            else
                Write(file, "(%d)%s\r\n", cases[c].number, CombinationName(index).c_str());
            const int e = rcc::ResultElement(static_cast<int>(c), index, false);
            if (circular)
                single(e);
            else
                sides(e);
            if (service)
                stress(e);
        }
        break;
    }
    default:
        break;
    }
}

void CTrccalc::WriteCheckBook(CUnicodeTextFile* file) const
{
    const std::string missing = file ? CheckResults() : std::string();
    if (GetStatus() < 1 || !missing.empty()) {
        // The heading appears here only on failure; each success branch writes its own headings.
        Write(file, "\r\n[钢筋混凝土复核计算结果]\r\n");
        Write(file, "\r\n计算失败!\r\n");
        if (GetStatus() >= 1)
            Write(file, "计算结果不完整：缺少%s\r\n", missing.c_str());
        return;
    }
    const CBag bag(m_Status, m_Results);
    const int kind = ResultKind(), shape = ResultShape();
    auto area = [&](const char* fmt, double v) { Write(file, fmt, v * 10000); };
    auto ratio = [&](const char* fmt, double v) { Write(file, fmt, v * 100); };
    // Grouped once from the check loads and shared by every kind's loop below.
    const std::vector<rcc::TLoadCase> cases = rcc::GroupLoadCases(m_CheckLoads);
    // Circular sections report the total As with ρ min from double 8. Other shapes report As1/As2
    // with ρ min from double 10.
    auto sideBars = [&] {
        Write(file, "\r\n[3]配筋\r\n");
        if (shape == 1) {
            area("As     = %8.2f cm^2\r\n", bag.D(0));
            area("As min = %8.2f cm^2\r\n", bag.D(6));
            ratio("ρ     = %8.2f %%\r\n", bag.D(3));
            ratio("ρ min = %8.2f %%\r\n", bag.D(8));
        } else {
            area("As1    = %8.2f cm^2\r\n", bag.D(1));
            area("As2    = %8.2f cm^2\r\n", bag.D(2));
            area("As min = %8.2f cm^2\r\n", bag.D(6));
            ratio("ρ     = %8.2f %%\r\n", bag.D(3));
            ratio("ρ min = %8.2f %%\r\n", bag.D(10));
        }
    };
    switch (kind) {
    case 0: {
        Write(file, "\r\n[3]配筋\r\n");
        area("As     = %8.2f cm^2\r\n", bag.D(0));
        ratio("ρ     = %8.2f %%\r\n", bag.D(3));
        ratio("ρ min = %8.2f %%\r\n", bag.D(8));
        ratio("ρ max = %8.2f %%\r\n", bag.D(9));
        Write(file, "箍筋直径 %.0f mm\r\n", At(At(m_CheckBars, rcc::kStirrups1, "复核钢筋行"), rcc::kBarDiameter, "复核钢筋值"));
        // Stirrup mode comes from integer 7 and spiral state from integer 6. Together they choose
        // the spiral message and the intermediate block.
        const int stirrups = bag.I(7), spiral = bag.I(6);
        Write(file, "St     = %8.2f cm\r\n", bag.D(14) * 100);
        Write(file, "St max = %8.2f cm%s\r\n", bag.D(16) * 100, stirrups == 1 ? ", 且St<=15倍主筋直径" : "");
        Write(file, "St min = %8.2f cm\r\n", bag.D(15) * 100);
        Write(file, "箍筋按%s要求复核\r\n", bag.S(7).c_str());
        Write(file, "\r\n[钢筋混凝土复核计算结果]\r\n");
        Write(file, "受力类型：%s\r\n", bag.S(2).c_str());
        // With stirrup mode 2 and spiral state 1, the column is checked as a plain tied column.
        // Spiral state 2 allows the spiral check.
        if (stirrups == 2 && spiral == 1)
            Write(file, "不满足螺旋箍筋柱要求，按普通箍筋柱验算！\r\n");
        else if (spiral == 2)
            Write(file, "满足螺旋箍筋柱要求，可按螺旋箍筋柱验算！\r\n");
        Write(file, "Φ = %-.3f\r\n", bag.D(24));
        const double nu = bag.D(20), nd = bag.D(19);
        Write(file, "Nu = %-.1f kN %s γ0Nd = %-.1f kN, ", nu, Sign(Meets(nd, nu, false)), nd);
        WriteRatio(file, nu, nd, false);
        // The intermediate values Nu1, Nu2, Acor, Aso and k are shown when either spiral state 2
        // or stirrup mode 2 holds.
        if (spiral == 2 || stirrups == 2) {
            Write(file, "中间参数:\r\n");
            Write(file, "按普通箍筋柱计算 Nu1 = %-.1f kN\r\n", bag.D(23));
            Write(file, "按螺旋箍筋柱计算 Nu2 = %-.1f kN\r\n", bag.D(22));
            Write(file, "Acor = %-.2f cm^2\r\n", bag.D(25) * 10000);
            Write(file, "Aso  = %-.2f cm^2\r\n", bag.D(26) * 10000);
            Write(file, "k    = %-.2f\r\n", bag.D(27));
        }
        break;
    }
    case 1: {
        Write(file, "\r\n[3]配筋\r\n");
        area("As     = %8.2f cm^2\r\n", bag.D(0));
        ratio("ρ     = %8.2f %%\r\n", bag.D(3));
        ratio("ρ min = %8.2f %%\r\n", bag.D(8));
        Write(file, "\r\n[钢筋混凝土复核计算结果]\r\n");
        for (size_t c = 0; c < cases.size(); ++c) {
            WriteCaseRows(file, m_CheckLoads, cases[c], rcc::kLoadN, false, "%s%s, N = %.1f kN\r\n");
            const int index = cases[c].combination;
            if (index == rcc::Basic || index == rcc::Accidental) {
                // Every basic case reads element 0 and every accidental case reads element 2.
                // Short/long cases read element 4 through WriteCrack. Several cases of the same
                // combination therefore print the same result.
                const int e = index == rcc::Basic ? 0 : 2;
                const double nu = bag.ED(e, 20), nd = bag.ED(e, 19);
                Write(file, "受力类型：%s\r\n", bag.ES(e, 2).c_str());
                // Basic cases label the demand γ0Nd, and accidental cases label it Nd.
                Write(file, index == rcc::Basic ? "Nu = %-.1f kN %s γ0Nd = %-.1f kN, " : "Nu = %-.1f kN %s Nd = %-.1f kN, ",
                    nu, Sign(Meets(nd, nu, false)), nd);
                WriteRatio(file, nu, nd, false);
                Write(file, "\r\n");
            } else if (index == rcc::ShortTerm || index == rcc::LongTerm) {
                WriteCrack(file, bag, 4);
            }
        }
        break;
    }
    case 2:
        sideBars();
        Write(file, "\r\n[钢筋混凝土复核计算结果]\r\n");
        for (size_t c = 0; c < cases.size(); ++c) {
            for (int side = 0; side < 2; ++side) {
                // Side 0 is the maximum-moment side and side 1 the minimum, whose elements are
                // shifted by 5.
                const int s = side == 0 ? 0 : 5;
                // The maximum side shows column kLoadM and the minimum side shows kLoadMy.
                WriteCaseRows(file, m_CheckLoads, cases[c],
                    side == 0 ? rcc::kLoadM : rcc::kLoadMy, false, "%s%s, M = %.1f kNm\r\n");
                const int index = cases[c].combination;
                if (index == rcc::Basic || index == rcc::Accidental) {
                    const int e = s + (index == rcc::Basic ? 0 : 2);
                    // Double 29 is the capacity and 28 the demand. They are compared by magnitude
                    // (moments = true).
                    const double mu = bag.ED(e, 29), md = bag.ED(e, 28);
                    Write(file, "受力类型：%s\r\n", bag.ES(e, 2).c_str());
                    Write(file,
                        index == rcc::Basic ? "|Mu| = |%-.1f| kNm %s |γ0Md| = |%-.1f| kNm, " : "|Mu| = |%-.1f| kNm %s |Md| = |%-.1f| kNm, ",
                        mu, Sign(Meets(md, mu, true)), md);
                    WriteRatio(file, mu, md, true);
                    Write(file, "\r\n");
                } else if (index == rcc::ShortTerm || index == rcc::LongTerm) {
                    WriteCrack(file, bag, s + 4);
                }
            }
        }
        break;
    case 3:
    case -3:
        sideBars();
        Write(file, "\r\n[钢筋混凝土复核计算结果]\r\n\r\n");
        for (size_t c = 0; c < cases.size(); ++c) {
            // withMoment is set, so the null format is never used and each row shows N and M.
            WriteCaseRows(file, m_CheckLoads, cases[c], 0, true, nullptr);
            const int index = cases[c].combination;
            const int e = rcc::ResultElement(static_cast<int>(c), index, false);
            if (index == rcc::Basic) {
                Write(file, "受力类型：%s\r\n", bag.ES(e, 2).c_str());
                Write(file, "\r\n");
                Write(file, "1) 轴力承载能力 Nu = %.1f kN\r\n", bag.ED(e, 20));
                Write(file, "2) 弯矩承载能力 Mu = %.1f kNm\r\n", bag.ED(e, 29));
                Write(file, "\r\n");
            } else if (index == rcc::Accidental) {
                Write(file, "受力类型：%s\r\n", bag.ES(e, 2).c_str());
                Write(file, "\r\n");
                Write(file, "1) 轴力承载能力 Nu = %.1f kN, 使用材料强度设计值\r\n", bag.ED(e, 20));
                Write(file, "2) 弯矩承载能力 Mu = %.1f kNm, 使用材料强度设计值\r\n", bag.ED(e, 29));
                // Only accidental cases add Mc from double 43.
                Write(file, "3) 弯矩承载能力 Mc = %.1f kNm, 使用材料强度标准值\r\n", bag.ED(e, 43));
                Write(file, "\r\n");
            } else if (index == rcc::ShortTerm || index == rcc::LongTerm) {
                Write(file, "受力类型：%s\r\n", bag.ES(e, 2).c_str());
                Write(file, "\r\n");
                Write(file, "1) 裂缝宽度 Wfk  = %.3f mm\r\n", bag.ED(e, 40));
                Write(file, "2) 钢筋应力 σss = %.1f MPa\r\n", bag.ED(e, 42) * 0.001);
                Write(file, "\r\n");
            }
        }
        // When writing, the N-M table follows through a const_cast, since WriteNMTable is not
        // const. In the null-file run, a wanted curve must parse from the last result element;
        // otherwise the reason is thrown as the missing part. An empty result list reports
        // "N-M曲线".
        if (file)
            const_cast<CTrccalc*>(this)->WriteNMTable(file);
        else if (NMCurveWanted()) {
            rcc::TNMCurve curve;
            const std::string why = m_Results.empty() ? std::string("N-M曲线") : rcc::ReadNMCurve(m_Results.back(), curve);
            if (!why.empty())
                throw CShortResult{why};
        }
        break;
    default:
        break;
    }
}

// Returns "" for a failed status, since the books report that case themselves. Otherwise it runs
// the book for the request mode with a null file and returns the name of the first missing
// position, or "" when all are present.
std::string CTrccalc::CheckResults() const
{
    if (GetStatus() < 1)
        return {};
    // The null-file run calls CombinationName, so the lists are filled here as well.
    if (CGeneralCodeContent* cc = GetCodeContent(0))
        cc->FillOptionLists(0);
    try {
        if (m_ProjectInfo.m_nRequestMode == 0)
            WriteDesignBook(nullptr, 1);
        else if (m_ProjectInfo.m_nRequestMode == 1)
            WriteCheckBook(nullptr);
    } catch (const CShortResult& e) {
        return e.what;
    }
    return {};
}
