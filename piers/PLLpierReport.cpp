// The column pier's text calculation book.
//
// The result part reads the service's results at fixed positions. Every read goes through
// supportbook::At, which throws CShortResult for a position the reply does not hold; the same code run
// without a file (CheckResults) tells before the book is created whether the reply is complete.
#include <algorithm>
#include <cmath>

#include "model/codes/CodeContent.h"
#include "model/sections/PolygonSection.h"
#include "model/util/Numeric.h"
#include "model/util/Text.h"
#include "piers/PLLpier.h"
#include "model/support/SupportBook.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"

using supportbook::At;
using supportbook::Write;

namespace {

constexpr int kNone = 0, kEnvelope = 1, kSingle = 2;

struct TSummaryItem {
    std::string name;
    double value;
};

// The vector component in the books' column order N, Qx, Mx, Qy, My.
const int kColumnOrder[5] = {0, 2, 1, 4, 3};

double F(const TTForce<>& f, int component)
{
    return At(f.m_Value, component, "力向量");
}

class CBookWriter {
public:
    CBookWriter(CPLLpier& pier, CUnicodeTextFile* file) : p(pier), file(file)
    {
        code = pier.m_ProjectInfo.m_nCodeIndex;
        if (CGeneralCodeContent* content = GetCodeContent(code)) {
            content->FillOptionLists(0);
            cc = content;
        }
    }

    void Results();

private:
    int Layout(int k) const;
    std::string LoadName(int id) const { return cc ? cc->GetOptionText(28, id) : std::string(); }
    std::string ComboName(int g) const { return cc ? cc->GetCombinationName(g) : std::string(); }
    const CResult& R(int n) const { return At(p.m_Results, n, "结果记录"); }
    const std::vector<double>& D(int n) const { return R(n).doubles; }
    double Max12(const std::vector<double>& v) { return MaxOfArray(v, false); }
    std::string SectionName(int k) const { return supportbook::ShortName(At(p.m_Status.strings, k, "截面名称")); }

    void LoadCases();
    void Combinations();
    void ColumnReinforcement();
    void Foundation();
    void PileTopForces();
    void PileReinforcement();
    void PileCap();
    void PileForceTable(const std::string& comboName, int firstRow, int maxOffset, int minOffset);
    void PileBarTable(const std::string& comboName, bool stirrups, int rows,
        const std::vector<double>& left1, const std::vector<double>& left2, const std::vector<double>& left3,
        const std::vector<double>& right1, const std::vector<double>& right2, const std::vector<double>& right3);

    CPLLpier& p;
    CUnicodeTextFile* file;
    int code = 0;
    const CGeneralCodeContent* cc = nullptr;

public:
    std::vector<TSummaryItem> summary;
};

int CBookWriter::Layout(int k) const
{
    const double n = p.m_ColumnBody.m_dCount;
    const int t = p.m_Foundation.GetKind();
    const bool tieLike = t == 1 || t == 2 || t == 4;
    if (k == 0)
        return n > 1 ? kEnvelope : (n == 1 ? kSingle : kNone);
    if (n > 1 && tieLike)
        return kEnvelope;
    if (!tieLike || (t == 4 && n == 1))
        return kSingle;
    return kNone;
}

void CBookWriter::LoadCases()
{
    Write(file, "\r\n\r\n2>计算结果\r\n");
    Write(file, "\r\n<1>截面单项荷载计算\r\n");
    const std::vector<int32_t>& L = p.m_nLoadCases;
    for (int k = 0; k < 2; ++k) {
        const int layout = Layout(k);
        if (layout == kEnvelope) {
            const auto& table = At(p.m_EnvelopeTable, k, "单项荷载包络表");
            Write(file, "\r\n    │            %s            ", SectionName(k).c_str());
            Write(file, "\r\n荷载├──────────── Max───────────┬──────────── Min───────────┬──────");
            Write(file, "\r\n    │  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │    荷载    ");
            Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (Nm)      (kNm)  │   (kN)      (kN)      (kNm)     (Nm)      (kNm)  │    内容    ");
            Write(file, "\r\n──┼─────────────────────────┼─────────────────────────┼──────");
            for (long long i = 0; i + 3 < static_cast<long long>(L.size()); ++i) {
                const int id = L[static_cast<size_t>(i)];
                const TTMaxMin<>& e = At(table, id, "单项荷载包络表");
                const TTForce<>& a = e.m_Max;
                const TTForce<>& b = e.m_Min;
                Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f │%9.2f %9.2f %9.2f %9.2f %9.2f │%s",
                    static_cast<int>(i), F(a, 0), F(a, 2), F(a, 1), F(a, 4), F(a, 3), F(b, 0), F(b, 2), F(b, 1),
                    F(b, 4), F(b, 3), LoadName(id).c_str());
            }
        } else if (layout == kSingle) {
            const auto& table = At(p.m_ForceTable, k, "单项荷载内力表");
            Write(file, "\r\n    │            %s            ", SectionName(k).c_str());
            Write(file, "\r\n荷载│  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │    荷载    ");
            Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (Nm)      (kNm)  │    内容    ");
            Write(file, "\r\n──┼─────────────────────────┼──────");
            for (size_t i = 0; i < L.size(); ++i) {
                const TTForce<>& a = At(table, L[i], "单项荷载内力表");
                Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f │%s", static_cast<int>(i), F(a, 0), F(a, 2),
                    F(a, 1), F(a, 4), F(a, 3), LoadName(L[i]).c_str());
            }
        }
        if (layout != kNone)
            Write(file, "\r\n");
    }
}

void CBookWriter::Combinations()
{
    Write(file, "\r\n\r\n<2>截面荷载组合计算\r\n");
    struct TGroup {
        int g, first, last;
    };
    std::vector<TGroup> groups;
    if (code == 1)
        groups = {{0, 0, 9}, {1, 0, 9}, {2, 10, 15}, {3, 0, 9}};
    else  // the 2004 series, and the 2013 series by its rules
        groups = {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}, {4, 0, 5}};
    for (const TGroup& grp : groups) {
        for (int k = 0; k < 2; ++k) {
            const int layout = Layout(k);
            if (layout == kNone)
                continue;
            const auto& table = At(p.m_ComboTable, k, "荷载组合表");
            if (layout == kEnvelope) {
                Write(file, "\r\n\r\n──┬ %s组合──────────────────────────────────────────────", ComboName(grp.g).c_str());
                Write(file, "\r\n    │                            %s", SectionName(k).c_str());
                Write(file, "\r\n荷载├────────── Max──────────┬────────── Min──────────┬────");
                Write(file, "\r\n组合│ 轴力 N   剪力Qx   弯矩Mx   剪力Qy   弯矩My │ 轴力 N   剪力Qx   弯矩Mx   剪力Qy   弯矩My │荷载组合");
                Write(file, "\r\n编号│  (kN)     (kN)     (kNm)    (kN)    (kNm)  │  (kN)     (kN)     (kNm)    (kN)    (kNm)  │内    容");
                Write(file, "\r\n──┼──────────────────────┼──────────────────────┼────");
            } else {
                Write(file, "\r\n\r\n──┬ %s组合──────────────────────────────────────────────", ComboName(grp.g).c_str());
                Write(file, "\r\n荷载│                    %s", SectionName(k).c_str());
                Write(file, "\r\n组合│  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │荷载组合");
                Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (Nm)      (kNm)  │内    容");
                Write(file, "\r\n──┼─────────────────────────┼────");
            }
            int row = 0;
            for (int j = grp.first; j <= grp.last; ++j, ++row) {
                const TTMaxMin<>& e = At(At(table, j, "荷载组合表").m_Items, grp.g, "荷载组合表");
                const std::string text = supportbook::ComboDescription(At(p.m_strTexts2, j, "组合说明"));
                const TTForce<>& a = e.m_Max;
                const TTForce<>& b = e.m_Min;
                if (layout == kEnvelope)
                    Write(file, "\r\n%3d │%8.2f %8.2f %8.2f %8.2f %8.2f│%8.2f %8.2f %8.2f %8.2f %8.2f│%s", row,
                        F(a, 0), F(a, 2), F(a, 1), F(a, 4), F(a, 3), F(b, 0), F(b, 2), F(b, 1), F(b, 4), F(b, 3),
                        text.c_str());
                else
                    Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f │%s", row, F(a, 0), F(a, 2), F(a, 1),
                        F(a, 4), F(a, 3), text.c_str());
            }
        }
    }
}

void CBookWriter::ColumnReinforcement()
{
    Write(file, "\r\n\r\n<3>墩身截面配筋计算\r\n");
    Write(file, "\r\n%d)%s", 1, SectionName(0).c_str());
    const CSectionShape* shape = At(p.m_Sections1, 0, "验算截面").get();
    if (!shape)
        throw supportbook::CShortResult{"验算截面"};
    const bool rectangular = p.m_ColumnBody.m_nShape == COLUMN_RECTANGULAR;
    if (rectangular)
        Write(file, "\r\n(1)形状：%s, 高度H = %-.3fm, 宽度B = %-.3fm, 计算长度L0 = %-.3fm", shape->GetName().c_str(),
            shape->m_dHeight, shape->m_dWidth, shape->GetCalcLength());
    else
        Write(file, "\r\n(1)形状：%s, 直径D = %-.3fm, 计算长度L0 = %-.3fm", shape->GetName().c_str(), shape->m_dWidth,
            shape->GetCalcLength());
    std::string material;
    p.m_ColumnBody.m_material.WriteText(material, nullptr);
    Write(file, "\r\n(2)材料：%s", material.c_str());

    if (code == 1) {
        Write(file, "\r\n(3)主筋：");
        for (int g = 0; g < 2; ++g) {
            Write(file, "\r\n──┬ %s组合───────────────────────────────────────────", ComboName(g).c_str());
            Write(file, "\r\n    │                     Max                      │                     Min                      ");
            Write(file, "\r\n荷载├─────┬─────┬─────┬─────┼─────┬─────┬─────┬─────");
            Write(file, "\r\n组合│   轴力N  │   弯矩M  │    As1   │    As2   │   轴力N  │   弯矩M  │    As1   │    As2   ");
            Write(file, "\r\n编号│   (kN)   │   (kNm)  │   (cm^2)  │   (cm^2)  │   (kN)   │   (kNm)  │   (cm^2)  │   (cm^2)  ");
            Write(file, "\r\n──┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────");
        }
        Write(file, "\r\n(4)箍筋：");
        return;
    }
    if (code != 0)
        return;

    const std::vector<double>& A = D(5);
    const auto& table = At(p.m_ComboTable, 0, "荷载组合表");
    for (int t = 0; t < 3; ++t) {
        if (t == 0)
            Write(file, "\r\n(3)按承载能力极限状态计算主筋：");
        else if (t == 1)
            Write(file, "\r\n(4)按正常使用极限状态计算主筋：");
        const int g = t;
        if (rectangular) {
            Write(file, "\r\n──┬ %s组合───────────────────────────────────────────────────────", ComboName(g).c_str());
            Write(file, "\r\n    │                           Max                            │                           Min                            ");
            Write(file, "\r\n荷载├─────┬─────┬─────┬─────┬─────┼─────┬─────┬─────┬─────┬─────");
            Write(file, "\r\n组合│   轴力N  │  弯矩Mx  │  弯矩My  │    As1   │    As2   │   轴力N  │  弯矩Mx  │  弯矩My  │     As1  │     As2  ");
            Write(file, "\r\n编号│   (kN)   │   (kNm)  │   (kNm)  │   (cm^2)  │   (cm^2)  │   (kN)   │   (kNm)  │   (kNm)  │   (cm^2)  │   (cm^2)  ");
            Write(file, "\r\n──┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────");
        } else {
            Write(file, "\r\n──┬ %s组合───────────────────────────────────────────", ComboName(g).c_str());
            Write(file, "\r\n    │                     Max                      │                     Min                      ");
            Write(file, "\r\n荷载├─────┬─────┬─────┬─────┼─────┬─────┬─────┬─────");
            Write(file, "\r\n组合│   轴力N  │  弯矩Mx  │  弯矩My  │     As   │   轴力N  │  弯矩Mx  │  弯矩My  │     As   ");
            Write(file, "\r\n编号│   (kN)   │   (kNm)  │   (kNm)  │   (cm^2)  │   (kN)   │   (kNm)  │   (kNm)  │   (cm^2)   ");
            Write(file, "\r\n──┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────");
        }
        std::vector<double> as1, as2;
        for (int j = 0; j < 6; ++j) {
            const TTMaxMin<>& e = At(At(table, j, "荷载组合表").m_Items, g, "荷载组合表");
            const int a = (t == 0 ? 0 : 48) + 4 * j;
            const double max1 = 10000 * At(A, a, "墩身配筋"), max2 = 10000 * At(A, a + 1, "墩身配筋");
            const double min1 = 10000 * At(A, a + 2, "墩身配筋"), min2 = 10000 * At(A, a + 3, "墩身配筋");
            as1.push_back(max1);
            as1.push_back(min1);
            as2.push_back(max2);
            as2.push_back(min2);
            const TTForce<>& x = e.m_Max;
            const TTForce<>& n = e.m_Min;
            if (rectangular)
                Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f", j + 1,
                    F(x, 0), F(x, 1), F(x, 3), max1, max2, F(n, 0), F(n, 1), F(n, 3), min1, min2);
            else
                Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f", j + 1, F(x, 0),
                    F(x, 1), F(x, 3), max1, F(n, 0), F(n, 1), F(n, 3), min1);
        }
        const char* kind = t == 0 ? "承载能力" : "正常使用";
        if (rectangular) {
            summary.push_back({FormatC("墩身-%sAs1", kind), Max12(as1)});
            summary.push_back({FormatC("墩身-%sAs2", kind), Max12(as2)});
        } else {
            summary.push_back({FormatC("墩身-%sAs", kind), Max12(as1)});
        }
    }
}

void CBookWriter::PileForceTable(const std::string& comboName, int firstRow, int maxOffset, int minOffset)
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

void CBookWriter::PileTopForces()
{
    Write(file, "\r\n1)桩顶力计算：");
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
        PileForceTable(ComboName(4), 4, 96, 108);
        const std::vector<double>& E = D(2);
        Write(file, "\r\n 桩顶力 │最大(kN)│最小(kN)");
        Write(file, "\r\n────┼────┼────");
        Write(file, "\r\n%s组合│%8.2f│%8.2f", ComboName(4).c_str(), At(E, 4, "桩顶力"), At(E, 5, "桩顶力"));
        summary.push_back({"最大桩顶力", At(E, 4, "桩顶力")});
    }
}

void CBookWriter::PileBarTable(const std::string& comboName, bool stirrups, int rows,
    const std::vector<double>& l1, const std::vector<double>& l2, const std::vector<double>& l3,
    const std::vector<double>& r1, const std::vector<double>& r2, const std::vector<double>& r3)
{
    Write(file, "\r\n──┬ %s组合───────────────────────────────", comboName.c_str());
    Write(file, "\r\n    │               Max                │               Min                ");
    Write(file, "\r\n荷载├─────┬─────┬─────┼─────┬─────┬─────");
    if (stirrups) {
        Write(file, "\r\n组合│   轴力N  │   剪力Q  │    St    │   轴力N  │   剪力Q  │    St    ");
        Write(file, "\r\n编号│   (kN)   │   (kNm)  │   (cm)   │   (kN)   │   (kNm)  │   (cm)   ");
    } else {
        Write(file, "\r\n组合│   轴力N  │   弯矩M  │     As   │   轴力N  │   弯矩M  │     As   ");
        Write(file, "\r\n编号│   (kN)   │   (kNm)  │   (cm^2)  │   (kN)   │   (kNm)  │   (cm^2)  ");
    }
    Write(file, "\r\n──┼─────┼─────┼─────┼─────┼─────┼─────");
    for (int i = 0; i < rows; ++i)
        Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f", i + 1, l1[i], l2[i], l3[i], r1[i], r2[i], r3[i]);
}

void CBookWriter::PileReinforcement()
{
    Write(file, "\r\n\r\n2)桩身截面配筋计算：");
    const CSectionShape* shape = At(p.m_Sections1, 1, "验算截面").get();
    if (!shape)
        throw supportbook::CShortResult{"验算截面"};
    Write(file, "\r\n(1)形状：%s, 直径D = %-.3fm, 计算长度L0 = %-.3fm", shape->GetName().c_str(), shape->m_dWidth,
        shape->GetCalcLength());
    std::string material;
    p.m_PileGroup.m_Material.WriteText(material, nullptr);
    Write(file, "\r\n(2)材料：%s", material.c_str());

    auto column = [](int n, auto value) {
        std::vector<double> v;
        for (int i = 0; i < n; ++i)
            v.push_back(value(i));
        return v;
    };
    if (code == 1) {
        const std::vector<double>& P = D(3);
        const std::vector<double>& B = D(6);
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
        const double st = At(D(8), 0, "桩身箍筋");
        Write(file, "\r\n(4)箍筋：");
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
        const std::vector<double>& B = D(6);
        auto pv = [&](int base) { return [&, base](int i) { return At(P, base + i, "桩身内力"); }; };
        auto bv = [&](int base, int step) {
            return [&, base, step](int i) { return 10000 * At(B, base + step * i, "桩身配筋"); };
        };
        Write(file, "\r\n(3)按承载能力极限状态计算主筋：");
        {
            std::vector<double> a1 = column(6, bv(0, 4)), a2 = column(6, bv(2, 4));
            PileBarTable(ComboName(0), false, 6, column(6, pv(0)), column(6, pv(12)), a1, column(6, pv(24)),
                column(6, pv(36)), a2);
            a1.insert(a1.end(), a2.begin(), a2.end());
            summary.push_back({"桩身-承载能力As", Max12(a1)});
        }
        Write(file, "\r\n(4)按正常使用极限状态计算主筋：");
        for (int t = 0; t < 2; ++t) {
            const int b = t == 0 ? 48 : 96;
            std::vector<double> a1 = column(6, bv(48, 4)), a2 = column(6, bv(50, 4));
            PileBarTable(ComboName(t + 1), false, 6, column(6, pv(b)), column(6, pv(b + 12)), a1, column(6, pv(b + 24)),
                column(6, pv(b + 36)), a2);
            a1.insert(a1.end(), a2.begin(), a2.end());
            summary.push_back({"桩身-正常使用As", Max12(a1)});
        }
    }
}

void CBookWriter::PileCap()
{
    Write(file, "\r\n\r\n3)承台计算：");
    const CResult& packed = R(9);
    if (At(packed.ints, 0, "承台结果") == -2) {
        Write(file, "\r\n    本桥墩采用的承台不需要验算。");
        return;
    }
    std::vector<CResult> caps;
    if (!supportbook::UnpackResults(packed, caps))
        throw supportbook::CShortResult{"承台结果"};
    if (caps.size() < 6)
        throw supportbook::CShortResult{"承台结果"};
    double gamma0 = 1.0;
    if (const auto* jtg = dynamic_cast<const JTG2004::CCodeContentInJTG2004*>(cc))
        gamma0 = jtg->GetImportanceFactor(p.m_ProjectInfo.m_nClass2);
    if (p.m_Foundation.GetKind() == TFoundationBlock::DumbbellCap)
        Write(file, "\r\n    本桥墩采用的是哑铃型承台，这里仅对较不利受力侧的铃齿进行验算。");
    const int n = At(caps[0].ints, 7, "承台结果");
    auto dv = [&](int b, long long i) { return At(caps[static_cast<size_t>(b)].doubles, n + i, "承台结果"); };
    auto iv = [&](int b, int i) { return At(caps[static_cast<size_t>(b)].ints, i, "承台结果"); };

    Write(file, "\r\n(1)承台底面单桩竖向力设计值");
    Write(file, "\r\n");
    PileForceTable(ComboName(0), 0, 0, 12);

    Write(file, "\r\n(2)配筋计算\r\n");
    Write(file, "组合│序│ 计算 │计算│计算│弯矩设计值│配筋面积│计算│压杆设计值│压杆承载力│配筋面积│拉杆设计值│拉杆承载力\r\n");
    Write(file, "序号│号│ 方向 │位置│方式│γ0 Md(kN)│ As(cm^2)│方式│γ0 Dd(kN)│  Du(kN)  │ As(cm^2)│γ0 Td(kN)│  Tu(kN)  \r\n");
    auto force = [](double v) { return v > 0 ? PadString(FormatFixed(v, 2), 10, 2) : PadString("─", 10, 2); };
    auto area = [](double v) { return v > 0 ? PadString(FormatFixed(v * 10000, 1), 8, 2) : PadString("─", 8, 2); };
    for (int b = 0; b < 6; ++b) {
        Write(file, "──┼─┼───┼──┼──┼─────┼────┼──┼─────┼─────┼────┼─────┼─────\r\n");
        for (int c = 0; c < 4; ++c) {
            const std::string first = c == 0 ? "基本" : c == 1 ? "组合" : c == 2 ? FormatC(" %2d#", b + 1) : "    ";
            const long long o = 4 + 7 * c;
            Write(file, "%s│%2d│%s│%s│梁式│%s│%s│杆式│%s│%s│%s│%s│%s\r\n", first.c_str(), c + 1,
                c < 2 ? "顺桥向" : "横桥向", c % 2 == 0 ? "左侧" : "右侧", force(gamma0 * dv(b, o)).c_str(),
                area(dv(b, o + 1)).c_str(), force(gamma0 * dv(b, o + 2)).c_str(), force(dv(b, o + 3)).c_str(),
                area(dv(b, o + 4)).c_str(), force(gamma0 * dv(b, o + 5)).c_str(), force(dv(b, o + 6)).c_str());
        }
    }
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
    if (iv(0, 3) + iv(0, 4) + iv(0, 5) + iv(0, 6) == 0) {
        Write(file, "该承台无斜截面破坏面，不需要做抗剪计算。\r\n");
    } else {
        Write(file, "组  合│序│ 计算 │ 计算 │剪力设计值│抗剪承载力│  备  \r\n");
        Write(file, "序  号│号│ 方向 │ 位置 │γ0 Vd(kN)│  Vu(kN)  │  注  \r\n");
        for (int b = 0; b < 6; ++b) {
            Write(file, "───┼─┼───┼───┼─────┼─────┼───\r\n");
            const int counts[4] = {iv(b, 3), iv(b, 4), iv(b, 5), iv(b, 6)};
            const int starts[4] = {0, iv(b, 3), iv(b, 2), iv(b, 2) + iv(b, 5)};
            const char* dirs[4] = {"顺桥向", "顺桥向", "横桥向", "横桥向"};
            const char* sides[4] = {"左侧", "右侧", "左侧", "右侧"};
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
            const double fd = gamma0 * dv(b, 32 + 2 * c), fu = dv(b, 33 + 2 * c);
            Write(file, "%s│%2d│%s│%12.2f│%12.2f│%s\r\n", first.c_str(), c + 1, places[c], fd, fu,
                fd <= fu ? " 满足 " : "不满足");
        }
    }
}

void CBookWriter::Foundation()
{
    Write(file, "\r\n\r\n<4>基础计算\r\n");
    if (p.m_Foundation.IsFooting()) {
        Write(file, "\r\n    本桥墩采用扩大基础。\r\n");
        return;
    }
    Write(file, "\r\n    本桥墩采用桩基础。\r\n");
    PileTopForces();
    PileReinforcement();
    if (p.m_Foundation.IsPileCap() && code == 0)
        PileCap();
}

void CBookWriter::Results()
{
    Write(file, "\r\n\r\n[桥墩计算结果]");
    if (p.GetStatus() <= 0) {
        Write(file, "\r\n计算失败!\r\n");
        throw 0;  // the book ends here: no summary, no end log
    }
    Write(file, "\r\n\r\n1>计算内容说明\r\n");
    Write(file, "\r\n<1>验算截面");
    Write(file, "\r\n    %s", At(p.m_Status.strings, 0, "截面名称").c_str());
    Write(file, "\r\n    %s", At(p.m_Status.strings, 1, "截面名称").c_str());
    Write(file, "\r\n\r\n<2>荷载符号的规定：");
    Write(file, "\r\n    轴力N ：以竖直向下为正");
    Write(file, "\r\n    剪力Qx：指向沿垂直墩身轴线方向");
    Write(file, "\r\n    弯矩Mx：转向沿垂直墩身轴线方向");
    Write(file, "\r\n    剪力Qy：指向沿平行墩身轴线方向");
    Write(file, "\r\n    弯矩My：转向沿平行墩身轴线方向");
    Write(file, "\r\n<3>组合说明：");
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
    LoadCases();
    Combinations();
    ColumnReinforcement();
    Foundation();
    Write(file, "\r\n=====================================\r\n");
    Write(file, "本桥墩结果汇总\r\n");
    for (size_t i = 0; i < summary.size(); ++i)
        Write(file, "[%3d]%s  : %.2f\r\n", static_cast<int>(i), summary[i].name.c_str(), summary[i].value);
    Write(file, "=====================================\r\n");
}

}  // namespace

void CPLLpier::WriteBook(CUnicodeTextFile* file, int noHeader, int withInput, int withResults)
{
    const double skew = m_Superstructure.m_dSkew;
    std::string text;
    if (noHeader == 0) {
        Write(file, "%s", supportbook::kBaseTitle);
        Write(file, "\r\n\r\n\t\t\t%s计算\r\n\r\n", kTypeName);
        m_ProjectInfo.WriteText(text, file, 1);
    }
    if (withInput && m_ProjectInfo.m_nOutputForm >= 0) {
        Write(file, "\r\n\r\n[桥墩计算信息]");
        Write(file, "\r\n──上部结构信息──");
        if (noHeader == 0)
            m_Superstructure.WriteText(text, file, 2);
        m_Superstructure.WriteLoadText(text, file, 2);
        m_Seismic.WriteText(text, file, 2);
        Write(file, "\r\n──墩身信息──");
        if (m_ColumnBody.GetIntValue() == COLUMN_TOP_CAP_BEAM)
            m_PierCap.WriteText(text, file, 13, skew);
        m_Bearings.WriteText(text, file);
        // The column-top tie beam's height is the column body's top height.
        TFoundationBlock topTieBeam;
        topTieBeam.m_dSize[0] = m_ColumnBody.m_dHeadRootHeight;
        m_ColumnBody.WriteText(text, file, 2, &topTieBeam);
        Write(file, "\r\n──基础信息──");
        m_Foundation.WriteText(text, file, 13, 90.0);
        m_PileGroup.WriteText(text, file);
        m_Soil.WriteText(text, file, false);
        if (file && PileAnalysisFails())
            Write(file, "\r\n    注意：群桩按m法分析失败，墩台刚度计算未能计入基础变形（按刚性基础考虑），请检查桩基与地基土数据！");
    }
    if (!withResults)
        return;
    CBookWriter writer(*this, file);
    try {
        writer.Results();
    } catch (int) {
        return;  // failed calculation: "计算失败!" written
    }
    if (file)
        theLog.Printf("\r\n%s计算-输出计算书-结束\r\n", kTypeName);
}

std::string CPLLpier::CheckResults() const
{
    if (GetStatus() <= 0)
        return {};
    // The book's own readers, run without a file.
    CPLLpier& self = const_cast<CPLLpier&>(*this);
    try {
        CBookWriter writer(self, nullptr);
        writer.Results();
    } catch (const supportbook::CShortResult& e) {
        return e.what;
    } catch (int) {
    }
    return {};
}

void CPLLpier::WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults)
{
    theLog.Printf("\r\n%s计算-输出文本计算书\r\n", kTypeName);
    if (CGeneralCodeContent* cc = GetCodeContent(m_ProjectInfo.m_nCodeIndex))
        cc->FillOptionLists(0);
    try {
        WriteBook(file, noHeader, withInput, withResults);
    } catch (const supportbook::CShortResult& e) {
        Write(file, "\r\n计算结果不完整（%s），无法输出计算结果!\r\n", e.what.c_str());
        theLog.Printf("\r\n%s计算书：计算结果不完整（%s）\r\n", kTypeName, e.what.c_str());
    }
}

void CPLLpier::WriteWordReportCN(CMS_Word*, int, int, int)
{
    theLog.Printf("\r\n%s 中文版word计算书输出完毕!\r\n", kTypeName);
}

int CPLLpier::WriteResults(const std::string& basePath)
{
    if (CGeneralCodeContent* cc = GetCodeContent(m_ProjectInfo.m_nCodeIndex))
        cc->FillOptionLists(0);
    const std::string missing = CheckResults();
    if (!missing.empty()) {
        theLog.Printf("\r\n%s计算书：计算结果不完整（%s），未输出计算书\r\n", kTypeName, missing.c_str());
        PromptMessage(FormatC("Korvi服务器返回的计算结果不完整（%s），无法输出%s计算书，请与技术人员联系！",
                          missing.c_str(), kTypeName),
            MB_OK | MB_ICONERROR, "错误");
        return 0;
    }
    return CGeneralData::WriteResults(basePath);
}
