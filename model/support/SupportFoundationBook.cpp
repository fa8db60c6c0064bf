/*
 * Writes the foundation part of a pier's book: the result summary, the sign conventions and
 * combination counts, the foundation input, and, through CFoundationBookWriter, the pile-top
 * forces, the pile reinforcement and the pile-cap checks. The writer reads the support's result
 * records by index through At, so any index beyond an array throws CShortResult naming that array
 * rather than reading past it. Each section branches on the rule code index: 1 prints the ELU/ELS
 * groups, 0 the combinations of the code content, and other indices only the headings. Values the
 * writer reports are appended to the shared TSummary, which WriteSummary prints; the layout
 * chooses record numbers and headings.
 */
#include "model/support/SupportFoundationBook.h"

#include <algorithm>

#include "model/GeneralAPData.h"
#include "model/codes/CodeContent.h"
#include "model/sections/PolygonSection.h"
#include "model/util/Numeric.h"
#include "model/util/Text.h"
#include "output/UnicodeTextFile.h"
#include "platform/FormatC.h"

namespace supportbook {

// Prints each entry with its index from 0; an empty summary leaves only the two frame lines.
void WriteSummary(CUnicodeTextFile* file, const TSummary& summary)
{
    Write(file, "\r\n=====================================\r\n");
    Write(file, "本桥墩结果汇总\r\n");
    for (size_t i = 0; i < summary.size(); ++i)
        Write(file, "[%3d]%s  : %.2f\r\n", static_cast<int>(i), summary[i].name.c_str(), summary[i].value);
    Write(file, "=====================================\r\n");
}

// The counts are fixed per rule index: 1 prints three groups (10, 6, 10), 0 prints four groups of
// 6, and any other index prints the heading alone.
void WriteSignsAndCombinationCounts(CUnicodeTextFile* file, int code)
{
    Write(file, "\r\n\r\n<2>荷载符号的规定：");
    Write(file, "\r\n    轴力N ：以竖直向下为正");
    Write(file, "\r\n    剪力Qx：指向沿垂直墩身轴线方向");
    Write(file, "\r\n    弯矩Mx：转向沿垂直墩身轴线方向");
    Write(file, "\r\n    剪力Qy：指向沿平行墩身轴线方向");
    Write(file, "\r\n    弯矩My：转向沿平行墩身轴线方向");
    Write(file, "\r\n<3>组合说明：");
    code = GetRuleCodeIndex(code);
    if (code == 1) {
        Write(file, "\r\n    ELU基本组合 %d组", 10);
        Write(file, "\r\n    ELU偶然组合 %d组", 6);
        Write(file, "\r\n    ELS组合     %d组", 10);
    } else if (code == 0) {
        Write(file, "\r\n    基本组合 %d组", 6);
        Write(file, "\r\n    短期组合 %d组", 6);
        Write(file, "\r\n    长期组合 %d组", 6);
        Write(file, "\r\n    标准组合 %d组", 6);
    }
}

void WritePierFoundationInput(const CGeneralAPData& pier, std::string& text, CUnicodeTextFile* file)
{
    Write(file, "\r\n──基础信息──");
    pier.m_Foundation.WriteText(text, file, 13, 90.0);
    pier.m_PileGroup.WriteText(text, file);
    pier.m_Soil.WriteText(text, file, false);
    // The warning needs a file; when only text is collected, the three input blocks are all that
    // is written.
    if (file && pier.PileAnalysisFails())
        Write(file, "\r\n    注意：群桩按m法分析失败，墩台刚度计算未能计入基础变形（按刚性基础考虑），请检查桩基与地基土数据！");
}

// The support, layout and summary are held by reference and must outlive the writer; code becomes
// the rule index once, so every section compares it with 0 or 1.
CFoundationBookWriter::CFoundationBookWriter(const CGeneralAPData& support, CUnicodeTextFile* file, int code,
    const CGeneralCodeContent* content, const TFoundationBookLayout& layout, TSummary& summary)
    : p(support), file(file), code(GetRuleCodeIndex(code)), cc(content), layout(layout), summary(summary)
{
}

const CResult& CFoundationBookWriter::R(int n) const { return At(p.m_Results, n, "结果记录"); }

// Without code content, every combination name is empty.
std::string CFoundationBookWriter::ComboName(int g) const { return cc ? cc->GetCombinationName(g) : std::string(); }

// Takes m_Table2 rows firstRow, firstRow+5, and so on below 30 (six rows for firstRow 0 to 4),
// with one column per pile, then MAX and MIN from D(1) at maxOffset+q and minOffset+q, where q
// counts the printed rows from 0.
void CFoundationBookWriter::PileForceTable(const std::string& comboName, int firstRow, int maxOffset, int minOffset)
{
    const std::vector<double>& R1 = D(1);
    const int piles = p.m_PileGroup.GetCount();
    std::vector<std::string> titles;
    for (int i = 0; i < piles; ++i)
        titles.push_back(FormatC("%d#桩", i + 1));
    titles.push_back("MAX");
    titles.push_back("MIN");
    Write(file, "荷载│%s组合\r\n", comboName.c_str());
    std::string l1 = "组合", l2 = "编号", l3 = "──";
    for (size_t c = 0; c < titles.size(); ++c) {
        l1 += c == 0 ? "├" : "┬";
        l1 += "─────";
        l2 += "│" + PadString(titles[c], 10, 2);
        l3 += "┼─────";
    }
    Write(file, "%s\r\n", l1.c_str());
    Write(file, "%s\r\n", l2.c_str());
    Write(file, "%s\r\n", l3.c_str());
    int number = 1;
    for (int r = firstRow; r < 30; r += 5, ++number) {
        // Every read is bounds-checked, so a table holding fewer rows or piles than the group
        // throws CShortResult named 桩顶力表.
        const std::vector<double>& row = At(p.m_Table2, r, "桩顶力表");
        std::string line = FormatC(" %2d ", number);
        for (int i = 0; i < piles; ++i)
            line += FormatC("│%10.2f", At(row, i, "桩顶力表"));
        const int q = (r - firstRow) / 5;
        line += FormatC("│%10.2f", At(R1, maxOffset + q, "桩顶力"));
        line += FormatC("│%10.2f", At(R1, minOffset + q, "桩顶力"));
        Write(file, "%s\r\n", line.c_str());
    }
}

void CFoundationBookWriter::PileTopForces()
{
    Write(file, "\r\n1)桩顶力计算：");
    // Ten combinations. Max at r and Min at r+16 fill ELU Fondamental, and ELU Accidentel (r+74,
    // r+90) fills only rows 1–6. The pair r+32, r+48 sits under ELS Quasi Permanent in rows 1–2
    // and under ELS Rare in rows 3–10.
    if (code == 1) {
        const std::vector<double>& Dd = D(1);
        Write(file, "\r\n荷载│    ELU Fondamental   │    ELU Accidentel    │       ELS Rare       │  ELS Quasi Permanent ");
        Write(file, "\r\n组合├─────┬─────┼─────┬─────┼─────┬─────┼─────┬─────");
        Write(file, "\r\n编号│    Max   │    Min   │    Max   │    Min   │    Max   │    Min   │    Max   │    Min   ");
        Write(file, "\r\n──┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────");
        for (int r = 0; r < 10; ++r) {
            const double a = At(Dd, r, "桩顶力"), b = At(Dd, r + 16, "桩顶力");
            if (r < 2)
                Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│    ──  │    ──  │%10.2f│%10.2f", r + 1, a, b,
                    At(Dd, r + 74, "桩顶力"), At(Dd, r + 90, "桩顶力"), At(Dd, r + 32, "桩顶力"), At(Dd, r + 48, "桩顶力"));
            else if (r < 6)
                Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│    ──  │    ──  ", r + 1, a, b,
                    At(Dd, r + 74, "桩顶力"), At(Dd, r + 90, "桩顶力"), At(Dd, r + 32, "桩顶力"), At(Dd, r + 48, "桩顶力"));
            else
                Write(file, "\r\n%3d │%10.2f│%10.2f│    ──  │    ──  │%10.2f│%10.2f│    ──  │    ──  ", r + 1, a, b,
                    At(Dd, r + 32, "桩顶力"), At(Dd, r + 48, "桩顶力"));
        }
        // D(2) holds the envelope pairs: 0..7 for the four ELU/ELS groups and 8..11 for the two
        // Chinese-code combinations. This branch adds nothing to the summary.
        const std::vector<double>& E = D(2);
        Write(file, "\r\n       桩顶力       │最大(kN)│最小(kN)");
        Write(file, "\r\n──────────┼────┼────");
        Write(file, "\r\n ELU Fondamental    │%8.2f│%8.2f", At(E, 0, "桩顶力"), At(E, 1, "桩顶力"));
        Write(file, "\r\n ELU Accidentel     │%8.2f│%8.2f", At(E, 2, "桩顶力"), At(E, 3, "桩顶力"));
        Write(file, "\r\n ELS Rare           │%8.2f│%8.2f", At(E, 4, "桩顶力"), At(E, 5, "桩顶力"));
        Write(file, "\r\n ELS Quasi Permanent│%8.2f│%8.2f", At(E, 6, "桩顶力"), At(E, 7, "桩顶力"));
        Write(file, "\r\n\r\n▲注：最小桩顶力小于0时进行桩基抗拔性验算！");
        Write(file, "\r\n中国规范组合");
        Write(file, "\r\n桩顶力│最大(kN)│最小(kN)");
        Write(file, "\r\n───┼────┼────");
        Write(file, "\r\n组合1 │%8.2f│%8.2f", At(E, 8, "桩顶力"), At(E, 9, "桩顶力"));
        Write(file, "\r\n组合2 │%8.2f│%8.2f", At(E, 10, "桩顶力"), At(E, 11, "桩顶力"));
    } else if (code == 0) {
        Write(file, "\r\n");
        // Combination 4 uses table rows 4, 9, …, 29, with MAX from D(1) 96..101 and MIN from
        // 108..113; its envelope is D(2) values 4 and 5, and the maximum goes into the summary.
        PileForceTable(ComboName(4), 4, 96, 108);
        const std::vector<double>& E = D(2);
        Write(file, "\r\n 桩顶力 │最大(kN)│最小(kN)");
        Write(file, "\r\n────┼────┼────");
        Write(file, "\r\n%s组合│%8.2f│%8.2f", ComboName(4).c_str(), At(E, 4, "桩顶力"), At(E, 5, "桩顶力"));
        summary.push_back({"最大桩顶力", At(E, 4, "桩顶力")});
    }
}

// The six columns are read unchecked, so each must hold at least rows values; the callers build
// them with exactly rows entries. stirrups only switches the headings from N, M, As to N, Q, St.
void CFoundationBookWriter::PileBarTable(const std::string& comboName, bool stirrups, int rows,
    const std::vector<double>& l1, const std::vector<double>& l2, const std::vector<double>& l3,
    const std::vector<double>& r1, const std::vector<double>& r2, const std::vector<double>& r3)
{
    Write(file, "\r\n──┬ %s组合───────────────────────────────", comboName.c_str());
    Write(file, "\r\n    │               Max                │               Min                ");
    Write(file, "\r\n荷载├─────┬─────┬─────┼─────┬─────┬─────");
    if (stirrups) {
        Write(file, "\r\n组合│   轴力N  │   剪力Q  │    St    │   轴力N  │   剪力Q  │    St    ");
        Write(file, "\r\n编号│   (kN)   │   (kN)   │   (cm)   │   (kN)   │   (kN)   │   (cm)   ");
    } else {
        Write(file, "\r\n组合│   轴力N  │   弯矩M  │     As   │   轴力N  │   弯矩M  │     As   ");
        Write(file, "\r\n编号│   (kN)   │   (kNm)  │   (cm^2)  │   (kN)   │   (kNm)  │   (cm^2)  ");
    }
    Write(file, "\r\n──┼─────┼─────┼─────┼─────┼─────┼─────");
    for (int i = 0; i < rows; ++i)
        Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f", i + 1, l1[i], l2[i], l3[i], r1[i], r2[i], r3[i]);
}

void CFoundationBookWriter::PileReinforcement()
{
    Write(file, "\r\n\r\n2)桩身截面配筋计算：");
    // A null shape at layout.pileShape counts as a short result, just like an index beyond
    // m_Sections1.
    const CSectionShape* shape = At(p.m_Sections1, layout.pileShape, "验算截面").get();
    if (!shape)
        throw supportbook::CShortResult{"验算截面"};
    Write(file, "\r\n(1)形状：%s, 直径D = %-.3fm, 计算长度L0 = %-.3fm", shape->GetName().c_str(), shape->m_dWidth,
        shape->GetCalcLength());
    std::string material;
    p.m_PileGroup.m_Material.WriteText(material, nullptr);
    Write(file, "\r\n(2)材料：%s", material.c_str());

    // column(n, f) gathers f(0)..f(n−1), so each table column is one accessor over a result
    // record.
    auto column = [](int n, auto value) {
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(value(i));
        return v;
    };
    // Groups 0 and 1 print 10 rows and group 2 prints 6. Each block starts at 64·g, plus 10 for
    // group 2 (0, 64, 138). Max N and M are at +i and +16+i, Min at +32+i and +48+i, and As
    // repeats the first bar value times 10000.
    if (code == 1) {
        const std::vector<double>& P = D(3);
        const std::vector<double>& B = D(layout.pileBarsRecord);
        const double as = 10000 * At(B, 0, "桩身配筋");
        Write(file, "\r\n(3)主筋：");
        for (int g = 0; g < 3; ++g) {
            const int rows = g < 2 ? 10 : 6;
            const int d = 64 * g + (g == 2 ? 10 : 0);
            auto at = [&](int k) { return [&, k](int i) { return At(P, d + k + i, "桩身内力"); }; };
            auto fixed = [&](int) { return as; };
            PileBarTable(ComboName(g), false, rows, column(rows, at(0)), column(rows, at(16)), column(rows, fixed),
                column(rows, at(32)), column(rows, at(48)), column(rows, fixed));
        }
        const std::vector<double>& Q = D(4);
        const double st = layout.stirrupScale * At(D(layout.stirrupRecord), 0, "桩身箍筋");
        Write(file, "\r\n(4)箍筋：");
        // Stirrups are printed for groups 0 and 2 only, from D(4) with the same block offsets, and
        // St is stirrupScale times the first value of layout.stirrupRecord.
        for (int g : {0, 2}) {
            const int rows = g < 2 ? 10 : 6;
            const int d = 64 * g + (g == 2 ? 10 : 0);
            auto at = [&](int k) { return [&, k](int i) { return At(Q, d + k + i, "桩身内力"); }; };
            auto fixed = [&](int) { return st; };
            PileBarTable(ComboName(g), true, rows, column(rows, at(0)), column(rows, at(16)), column(rows, fixed),
                column(rows, at(32)), column(rows, at(48)), column(rows, fixed));
        }
    } else if (code == 0) {
        const std::vector<double>& P = D(3);
        const std::vector<double>& B = D(layout.pileBarsRecord);
        // pv(base) reads D(3) at base+i, and bv(base, step) reads the bar record at base+step·i,
        // times 10000; every table has six rows.
        auto pv = [&](int base) { return [&, base](int i) { return At(P, base + i, "桩身内力"); }; };
        auto bv = [&](int base, int step) {
            return [&, base, step](int i) { return 10000 * At(B, base + step * i, "桩身配筋"); };
        };
        Write(file, "\r\n(3)按承载能力极限状态计算主筋：");
        {
            // Ultimate state: Max N and M at 0 and 12, Min at 24 and 36, with areas at bar values
            // 0, 4, …, 20 and 2, 6, …, 22; MaxOfArray over all twelve areas goes into the summary.
            std::vector<double> a1 = column(6, bv(0, 4)), a2 = column(6, bv(2, 4));
            PileBarTable(ComboName(0), false, 6, column(6, pv(0)), column(6, pv(12)), a1, column(6, pv(24)),
                column(6, pv(36)), a2);
            a1.insert(a1.end(), a2.begin(), a2.end());
            summary.push_back({"桩身-承载能力As", MaxOfArray(a1, false)});
        }
        Write(file, "\r\n(4)按正常使用极限状态计算主筋：");
        for (int t = 0; t < 2; ++t) {
            // Combinations 1 and 2 take their forces from blocks 48 and 96 with the same
            // +12/+24/+36 layout; both passes read areas at 48+4i and 50+4i, and each pass adds
            // its own summary entry.
            const int b = t == 0 ? 48 : 96;
            std::vector<double> a1 = column(6, bv(48, 4)), a2 = column(6, bv(50, 4));
            PileBarTable(ComboName(t + 1), false, 6, column(6, pv(b)), column(6, pv(b + 12)), a1, column(6, pv(b + 24)),
                column(6, pv(b + 36)), a2);
            a1.insert(a1.end(), a2.begin(), a2.end());
            summary.push_back({"桩身-正常使用As", MaxOfArray(a1, false)});
        }
    }
}

void CFoundationBookWriter::PileCap()
{
    Write(file, "\r\n\r\n3)承台计算：");
    // A first int of 0 or less means the cap needs no check; otherwise the record must unpack into
    // at least six results, one per printed group.
    const CResult& packed = R(layout.pileCapRecord);
    if (At(packed.ints, 0, "承台结果") <= 0) {
        Write(file, "\r\n    本桥墩采用的承台不需要验算。");
        return;
    }
    std::vector<CResult> caps;
    if (!supportbook::UnpackResults(packed, caps))
        throw supportbook::CShortResult{"承台结果"};
    if (caps.size() < 6)
        throw supportbook::CShortResult{"承台结果"};
    // γ0 stays 1.0 unless the code content is the JTG 2004 one; it scales the design forces only,
    // never the capacities or areas.
    double gamma0 = 1.0;
    if (const auto* jtg = dynamic_cast<const JTG2004::CCodeContentInJTG2004*>(cc))
        gamma0 = jtg->GetImportanceFactor(p.m_ProjectInfo.m_nClass2);
    if (p.m_Foundation.GetKind() == TFoundationBlock::DumbbellCap)
        Write(file, "\r\n    本桥墩采用的是哑铃型承台，这里仅对较不利受力侧的铃齿进行验算。");
    // The offset n comes from the first result's int 7 and is added to every double index of every
    // result, so dv(b, i) reads caps[b].doubles[n+i].
    const int n = At(caps[0].ints, 7, "承台结果");
    auto dv = [&](int b, long long i) { return At(caps[static_cast<size_t>(b)].doubles, n + i, "承台结果"); };
    auto iv = [&](int b, int i) { return At(caps[static_cast<size_t>(b)].ints, i, "承台结果"); };

    Write(file, "\r\n(1)承台底面单桩竖向力设计值");
    Write(file, "\r\n");
    PileForceTable(ComboName(0), 0, 0, 12);

    Write(file, "\r\n(2)配筋计算\r\n");
    Write(file, "组合│序│ 计算 │计算│计算│弯矩设计值│配筋面积│计算│压杆设计值│压杆承载力│配筋面积│拉杆设计值│拉杆承载力\r\n");
    Write(file, "序号│号│ 方向 │位置│方式│γ0Md(kNm)│ As(cm^2)│方式│γ0 Dd(kN)│  Du(kN)  │ As(cm^2)│γ0 Td(kN)│  Tu(kN)  \r\n");
    // Values of 0 or less print as a dash, and areas are multiplied by 10000 with one decimal.
    auto force = [](double v) { return v > 0 ? PadString(FormatFixed(v, 2), 10, 2) : PadString("─", 10, 2); };
    auto area = [](double v) { return v > 0 ? PadString(FormatFixed(v * 10000, 1), 8, 2) : PadString("─", 8, 2); };
    for (int b = 0; b < 6; ++b) {
        Write(file, "──┼─┼───┼──┼──┼─────┼────┼──┼─────┼─────┼────┼─────┼─────\r\n");
        for (int c = 0; c < 4; ++c) {
            const std::string first = c == 0 ? "基本" : c == 1 ? "组合" : c == 2 ? FormatC(" %2d#", b + 1) : "    ";
            // Cases 0 and 1 run along the bridge and 2 and 3 across it, with even c on the left.
            // Case c reads seven values from 4+7c; for example, c = 2 reads 18..24: γ0·Md, As,
            // γ0·Dd, Du, As, γ0·Td, Tu.
            const long long o = 4 + 7 * c;
            Write(file, "%s│%2d│%s│%s│梁式│%s│%s│杆式│%s│%s│%s│%s│%s\r\n", first.c_str(), c + 1,
                c < 2 ? "顺桥向" : "横桥向", c % 2 == 0 ? "左侧" : "右侧", force(gamma0 * dv(b, o)).c_str(),
                area(dv(b, o + 1)).c_str(), force(gamma0 * dv(b, o + 2)).c_str(), force(dv(b, o + 3)).c_str(),
                area(dv(b, o + 4)).c_str(), force(gamma0 * dv(b, o + 5)).c_str(), force(dv(b, o + 6)).c_str());
        }
    }
    // The needed areas are the largest over the six groups of values 0 (along) and 2 (across); the
    // minimum-ratio areas come from the first group only, as values 1 and 3.
    std::vector<double> along, across;
    for (int b = 0; b < 6; ++b) {
        along.push_back(dv(b, 0));
        across.push_back(dv(b, 2));
    }
    const double needAlong = MaxOfArray(along, false), needAcross = MaxOfArray(across, false);
    const double minAlong = dv(0, 1), minAcross = dv(0, 3);
    int concrete = 0, bar = 0, diameterIndex = 0;
    double cover = 0;
    p.m_Foundation.GetMaterial(concrete, bar, diameterIndex, cover);
    // The diameter comes from option list 5 in mm and is converted to metres; with no code
    // content, or a zero diameter, the bar counts stay 0.
    const int diameter = cc ? cc->GetOptionValue(5, diameterIndex) : 0;
    const double d = diameter * 0.001;
    const int countAlong = d > 0 ? BarCount(std::max(needAlong, minAlong), d) : 0;
    const int countAcross = d > 0 ? BarCount(std::max(needAcross, minAcross), d) : 0;
    Write(file, "\r\n");
    Write(file, "承台顺桥向配筋面积: %.1f cm^2 (最小率配筋面积：%.1f cm^2), 建议配筋：%s = %.1f cm^2\r\n",
        needAlong * 10000, minAlong * 10000, supportbook::FormatBarDesignation(code, countAlong, diameter).c_str(),
        BarsArea(countAlong, d) * 10000);
    Write(file, "承台横桥向配筋面积: %.1f cm^2 (最小率配筋面积：%.1f cm^2), 建议配筋：%s = %.1f cm^2\r\n",
        needAcross * 10000, minAcross * 10000, supportbook::FormatBarDesignation(code, countAcross, diameter).c_str(),
        BarsArea(countAcross, d) * 10000);
    summary.push_back({"承台-顺桥向配筋", std::max(needAlong, minAlong) * 10000});
    summary.push_back({"承台-横桥向配筋", std::max(needAcross, minAcross) * 10000});

    Write(file, "\r\n(3)抗剪验算\r\n");
    // Whether shear is checked at all is decided by the first group's four counts (ints 3–6).
    if (iv(0, 3) + iv(0, 4) + iv(0, 5) + iv(0, 6) == 0) {
        Write(file, "该承台无斜截面破坏面，不需要做抗剪计算。\r\n");
    } else {
        Write(file, "组  合│序│ 计算 │ 计算 │剪力设计值│抗剪承载力│  备  \r\n");
        Write(file, "序  号│号│ 方向 │ 位置 │γ0 Vd(kN)│  Vu(kN)  │  注  \r\n");
        for (int b = 0; b < 6; ++b) {
            Write(file, "───┼─┼───┼───┼─────┼─────┼───\r\n");
            const int counts[4] = {iv(b, 3), iv(b, 4), iv(b, 5), iv(b, 6)};
            // Each side's checks are pairs (Vd, Vu) at 40+2·idx. For example, ints 2..6 = 5, 2, 3,
            // 1, 1 give idx 0–1 along-left, 2–4 along-right, 5 across-left and 6 across-right, so
            // doubles 40..53.
            const int starts[4] = {0, iv(b, 3), iv(b, 2), iv(b, 2) + iv(b, 5)};
            const char* dirs[4] = {"顺桥向", "顺桥向", "横桥向", "横桥向"};
            const char* sides[4] = {"左侧", "右侧", "左侧", "右侧"};
            // row continues across the four sides, so the numbering never restarts within a group
            // and the group label fills only its first two rows.
            int row = 0;
            for (int s = 0; s < 4; ++s) {
                for (int k = 0; k < counts[s]; ++k, ++row) {
                    const long long idx = starts[s] + k;
                    const double vd = gamma0 * dv(b, 40 + 2 * idx), vu = dv(b, 41 + 2 * idx);
                    const std::string first = row == 0 ? "基本组" : row == 1 ? FormatC("合 %2d#", b + 1) : "      ";
                    Write(file, "%s│%2d│%s│%s%2d│%10.2f│%10.2f│%s\r\n", first.c_str(), row + 1, dirs[s], sides[s],
                        k + 1, vd, vu, vd <= vu ? " 满足 " : "不满足");
                }
            }
        }
    }

    Write(file, "\r\n(4)抗冲切验算\r\n");
    Write(file, "组合│序│  验    算  │冲切力设计值│抗冲切承载力│  备  \r\n");
    Write(file, "序号│号│  位    置  │ γ0 Fld(kN)│   Flu(kN)  │  注  \r\n");
    const char* places[4] = {"  中心向下  ", "  角桩向上  ", "边桩向上(顺)", "边桩向上(横)"};
    for (int b = 0; b < 6; ++b) {
        Write(file, "──┼─┼──────┼──────┼──────┼───\r\n");
        for (int c = 0; c < 4; ++c) {
            const std::string first = c == 0 ? "基本" : c == 1 ? "组合" : c == 2 ? FormatC(" %2d#", b + 1) : "    ";
            // Case c reads γ0·Fld at 32+2c and Flu at 33+2c, so the four places use values 32..39.
            const double fd = gamma0 * dv(b, 32 + 2 * c), fu = dv(b, 33 + 2 * c);
            Write(file, "%s│%2d│%s│%12.2f│%12.2f│%s\r\n", first.c_str(), c + 1, places[c], fd, fu,
                fd <= fu ? " 满足 " : "不满足");
        }
    }
}

void CFoundationBookWriter::WriteFoundation()
{
    Write(file, "\r\n\r\n<4>基础计算\r\n");
    // A spread footing ends the section after one line, with no pile or cap tables.
    if (p.m_Foundation.IsFooting()) {
        Write(file, layout.leadingBreak ? "\r\n    本桥墩采用扩大基础。\r\n" : "    本桥墩采用扩大基础。\r\n");
        return;
    }
    Write(file, layout.leadingBreak ? "\r\n    本桥墩采用桩基础。\r\n" : "    本桥墩采用桩基础。\r\n");
    PileTopForces();
    PileReinforcement();
    // Cap sections follow only for a pile cap. Under rule index 1 a cap gets at most the heading,
    // because its calculation is printed only for index 0.
    if (!p.m_Foundation.IsPileCap())
        return;
    if (layout.capHeading)
        Write(file, "\r\n\r\n<5>承台计算\r\n");
    if (code == 0)
        PileCap();
}

}  // namespace supportbook
