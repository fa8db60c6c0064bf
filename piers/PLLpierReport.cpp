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
#include "model/support/SupportFoundationBook.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"

using supportbook::At;
using supportbook::Write;

namespace {

// The three ways a section's load tables are printed: kNone skips the section, kEnvelope writes a
// Max/Min table here, and kSingle hands the section to the shared single-table writers.
constexpr int kNone = 0, kEnvelope = 1, kSingle = 2;

// The component indices fill the table columns in this order: 0 is N, 2 is Qx, 1 is Mx, 4 is Qy
// and 3 is My, which is why every row passes them as 0, 2, 1, 4, 3.
double F(const TTForce<>& f, int component) { return supportbook::ForceComponent(f, component); }

class CBookWriter {
public:
    // cc stays null when the project's design code has no content object, and then LoadName and
    // ComboName give empty strings instead of failing.
    CBookWriter(CPLLpier& pier, CUnicodeTextFile* file) : p(pier), file(file)
    {
        // The book's layout follows the rules of the project's design code (the 2013 series those of
        // the 2004 series); names come from the project's own design-code object.
        code = GetRuleCodeIndex(pier.m_ProjectInfo.m_nCodeIndex);
        if (CGeneralCodeContent* content = GetCodeContent(pier.m_ProjectInfo.m_nCodeIndex)) {
            // The option lists are filled before any name is read from them.
            content->FillOptionLists(0);
            cc = content;
        }
    }

    // Results writes the whole result part in a fixed order. A failed run throws int 0, and a
    // missing result position throws CShortResult through At, so a writer with a null file acts
    // only as a completeness check.
    void Results();

private:
    int Layout(int k) const;
    std::string LoadName(int id) const { return cc ? cc->GetOptionText(28, id) : std::string(); }
    std::string ComboName(int g) const { return cc ? cc->GetCombinationName(g) : std::string(); }
    // Result record n, tagged "结果记录" so that a missing record names itself in the CShortResult
    // message.
    const CResult& R(int n) const { return At(p.m_Results, n, "结果记录"); }
    const std::vector<double>& D(int n) const { return R(n).doubles; }
    double Max12(const std::vector<double>& v) { return MaxOfArray(v, false); }
    // Section k is 0 for the column body and 1 for the second section; both names come from the
    // status strings, shortened.
    std::string SectionName(int k) const { return supportbook::ShortName(At(p.m_Status.strings, k, "截面名称")); }

    void LoadCases();
    void Combinations();
    void ColumnReinforcement();

    CPLLpier& p;
    CUnicodeTextFile* file;
    int code = 0;
    const CGeneralCodeContent* cc = nullptr;

public:
    supportbook::TSummary summary;
};

// Chooses the layout from the column count n and the foundation kind t. For k 0: n above 1 gives
// kEnvelope, n equal to 1 gives kSingle, anything else gives kNone. For k 1: kinds 1, 2 and 4 with
// n above 1 give kEnvelope, and any other kind gives kSingle. Example: n = 1 with t = 2 gives
// kSingle for section 0 and kNone for section 1.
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
    // Both sections go through the same layout choice, so a section with kNone leaves no table and
    // no blank line.
    for (int k = 0; k < 2; ++k) {
        const int layout = Layout(k);
        if (layout == kEnvelope) {
            const auto& table = At(p.m_EnvelopeTable, k, "单项荷载包络表");
            Write(file, "\r\n    │            %s            ", SectionName(k).c_str());
            Write(file, "\r\n荷载├──────────── Max───────────┬──────────── Min───────────┬──────");
            Write(file, "\r\n    │  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │    荷载    ");
            Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (kN)      (kNm)  │   (kN)      (kN)      (kNm)     (kN)      (kNm)  │    内容    ");
            Write(file, "\r\n──┼─────────────────────────┼─────────────────────────┼──────");
            // The envelope table stops three entries before the end of L. The signed count keeps
            // the condition false when L holds fewer than three ids, so no row is written instead
            // of the loop wrapping around. Example: 10 ids give rows 0 to 6.
            for (long long i = 0; i + 3 < static_cast<long long>(L.size()); ++i) {
                const int id = L[static_cast<size_t>(i)];
                // The envelope table is indexed by the load id, not by the row. An id beyond the
                // table throws CShortResult.
                const TTMaxMin<>& e = At(table, id, "单项荷载包络表");
                const TTForce<>& a = e.m_Max;
                const TTForce<>& b = e.m_Min;
                // The printed number is the row index i, while the name comes from the id.
                Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f │%9.2f %9.2f %9.2f %9.2f %9.2f │%s",
                    static_cast<int>(i), F(a, 0), F(a, 2), F(a, 1), F(a, 4), F(a, 3), F(b, 0), F(b, 2), F(b, 1),
                    F(b, 4), F(b, 3), LoadName(id).c_str());
            }
        } else if (layout == kSingle) {
            // The single layout gets the full id list and its full size, so the last three ids are
            // not dropped here.
            supportbook::WriteSingleLoadTable(file, cc, SectionName(k), At(p.m_ForceTable, k, "单项荷载内力表"), L,
                L.size());
        }
        if (layout != kNone)
            Write(file, "\r\n");
    }
}

void CBookWriter::Combinations()
{
    Write(file, "\r\n\r\n<2>截面荷载组合计算\r\n");
    // g is the combination group, and first to last is the inclusive range of combination rows
    // that is printed.
    struct TGroup {
        int g, first, last;
    };
    std::vector<TGroup> groups;
    // Design code 1 prints groups 0, 1 and 3 over rows 0–9 and group 2 over rows 10–15. Every
    // other code prints groups 0, 1, 2 and 4 over rows 0–5.
    if (code == 1)
        groups = {{0, 0, 9}, {1, 0, 9}, {2, 10, 15}, {3, 0, 9}};
    else  // the 2004 series, and the 2013 series by its rules
        groups = {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}, {4, 0, 5}};
    for (const TGroup& grp : groups) {
        for (int k = 0; k < 2; ++k) {
            const int layout = Layout(k);
            if (layout == kNone)
                continue;
            // Fetched before the layout branch, so a missing section table is reported for both
            // layouts.
            const auto& table = At(p.m_ComboTable, k, "荷载组合表");
            if (layout == kSingle) {
                supportbook::WriteComboTable(file, ComboName(grp.g), SectionName(k), table, p.m_strTexts2, grp.g,
                    grp.first, grp.last);
                continue;
            }
            Write(file, "\r\n\r\n──┬ %s组合──────────────────────────────────────────────", ComboName(grp.g).c_str());
            Write(file, "\r\n    │                            %s", SectionName(k).c_str());
            Write(file, "\r\n荷载├────────── Max──────────┬────────── Min──────────┬────");
            Write(file, "\r\n组合│ 轴力 N   剪力Qx   弯矩Mx   剪力Qy   弯矩My │ 轴力 N   剪力Qx   弯矩Mx   剪力Qy   弯矩My │荷载组合");
            Write(file, "\r\n编号│  (kN)     (kN)     (kNm)    (kN)    (kNm)  │  (kN)     (kN)     (kNm)    (kN)    (kNm)  │内    容");
            Write(file, "\r\n──┼──────────────────────┼──────────────────────┼────");
            // Row numbers restart at 0 in every group. Example: code 1's group 2 prints rows 0–5
            // for table rows 10–15.
            int row = 0;
            for (int j = grp.first; j <= grp.last; ++j, ++row) {
                // The table is indexed by row j first and then by group g, and either index out of
                // range throws.
                const TTMaxMin<>& e = At(At(table, j, "荷载组合表").m_Items, grp.g, "荷载组合表");
                const std::string text = supportbook::ComboDescription(At(p.m_strTexts2, j, "组合说明"));
                const TTForce<>& a = e.m_Max;
                const TTForce<>& b = e.m_Min;
                Write(file, "\r\n%3d │%8.2f %8.2f %8.2f %8.2f %8.2f│%8.2f %8.2f %8.2f %8.2f %8.2f│%s", row, F(a, 0),
                    F(a, 2), F(a, 1), F(a, 4), F(a, 3), F(b, 0), F(b, 2), F(b, 1), F(b, 4), F(b, 3), text.c_str());
            }
        }
    }
}

void CBookWriter::ColumnReinforcement()
{
    Write(file, "\r\n\r\n<3>墩身截面配筋计算\r\n");
    Write(file, "\r\n%d)%s", 1, SectionName(0).c_str());
    // A null shape is treated like a missing position, so CheckResults reports it under the same
    // tag.
    const CSectionShape* shape = At(p.m_Sections1, 0, "验算截面").get();
    if (!shape)
        throw supportbook::CShortResult{"验算截面"};
    // For a non-rectangular body the section's width is printed as the diameter.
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

    // Design code 1 writes only the headings of groups 0 and 1 and the stirrup heading: no rows
    // and no summary entries.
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
    // Any code other than 0 and 1 writes nothing more in this part.
    if (code != 0)
        return;

    // Result record 5 holds the bar areas, four values for each combination row.
    const std::vector<double>& A = D(5);
    const auto& table = At(p.m_ComboTable, 0, "荷载组合表");
    // Only t 0 and t 1 get a numbered heading; t 2 prints its table directly after t 1's.
    for (int t = 0; t < 3; ++t) {
        if (t == 0)
            Write(file, "\r\n(3)按承载能力极限状态计算主筋：");
        else if (t == 1)
            Write(file, "\r\n(4)按正常使用极限状态计算主筋：");
        // The combination group printed is the same number as t.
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
            // The areas start at 0 for t 0 and at 48 for any other t. Each row reads max As1, max
            // As2, min As1 and min As2. Example: t 1 with j 5 reads positions 68–71, so record 5
            // needs at least 72 values.
            const int a = (t == 0 ? 0 : 48) + 4 * j;
            // Multiplying by 10000 turns m² into the cm² shown in the header.
            const double max1 = 10000 * At(A, a, "墩身配筋"), max2 = 10000 * At(A, a + 1, "墩身配筋");
            const double min1 = 10000 * At(A, a + 2, "墩身配筋"), min2 = 10000 * At(A, a + 3, "墩身配筋");
            as1.push_back(max1);
            as1.push_back(min1);
            as2.push_back(max2);
            as2.push_back(min2);
            const TTForce<>& x = e.m_Max;
            const TTForce<>& n = e.m_Min;
            // The moment columns take components 1 (Mx) and 3 (My). The round body prints only As1
            // as As.
            if (rectangular)
                Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f", j + 1,
                    F(x, 0), F(x, 1), F(x, 3), max1, max2, F(n, 0), F(n, 1), F(n, 3), min1, min2);
            else
                Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f", j + 1, F(x, 0),
                    F(x, 1), F(x, 3), max1, F(n, 0), F(n, 1), F(n, 3), min1);
        }
        // Any t other than 0 is labelled as the serviceability state.
        const char* kind = t == 0 ? "承载能力" : "正常使用";
        if (rectangular) {
            // Each summary value is the result of MaxOfArray over the 12 areas of the six rows,
            // maxima and minima together.
            summary.push_back({FormatC("墩身-%sAs1", kind), Max12(as1)});
            summary.push_back({FormatC("墩身-%sAs2", kind), Max12(as2)});
        } else {
            summary.push_back({FormatC("墩身-%sAs", kind), Max12(as1)});
        }
    }
}

void CBookWriter::Results()
{
    Write(file, "\r\n\r\n[桥墩计算结果]");
    // A failed run writes its failure and throws int 0, which WriteBook catches, so the summary
    // and the end log are skipped.
    if (p.GetStatus() <= 0) {
        Write(file, "\r\n计算失败!\r\n");
        throw 0;  // the book ends here: no summary, no end log
    }
    Write(file, "\r\n\r\n1>计算内容说明\r\n");
    Write(file, "\r\n<1>验算截面");
    Write(file, "\r\n    %s", At(p.m_Status.strings, 0, "截面名称").c_str());
    Write(file, "\r\n    %s", At(p.m_Status.strings, 1, "截面名称").c_str());
    supportbook::WriteSignsAndCombinationCounts(file, code);
    LoadCases();
    Combinations();
    ColumnReinforcement();
    // The foundation writer adds its entries to the same summary before that summary is printed.
    supportbook::CFoundationBookWriter(p, file, code, cc, supportbook::kColumnPierFoundation, summary)
        .WriteFoundation();
    supportbook::WriteSummary(file, summary);
}

}  // namespace

// The header is written only when noHeader is 0, the input only when withInput is set and the
// output form is not negative, and the results last when withResults is set.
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
        // The superstructure's general text belongs to the header, so a book without a header
        // leaves it out while still writing the load text.
        if (noHeader == 0)
            m_Superstructure.WriteText(text, file, 2);
        m_Superstructure.WriteLoadText(text, file, 2);
        m_Seismic.WriteText(text, file, 2);
        Write(file, "\r\n──墩身信息──");
        if (m_ColumnBody.GetIntValue() == COLUMN_TOP_CAP_BEAM)
            m_PierCap.WriteText(text, file, 13, skew);
        supportbook::WriteBearings(*this, true, text, file);
        // The column-top tie beam's height is the column body's top height.
        TFoundationBlock topTieBeam;
        // Only the first size of the temporary block is set, and it is handed to the column body's
        // text.
        topTieBeam.m_dSize[0] = m_ColumnBody.m_dHeadRootHeight;
        m_ColumnBody.WriteText(text, file, 2, &topTieBeam);
        supportbook::WritePierFoundationInput(*this, text, file);
    }
    if (!withResults)
        return;
    CBookWriter writer(*this, file);
    try {
        writer.Results();
    } catch (int) {
        return;  // failed calculation: "计算失败!" written
    }
    // The end log line is written only when there is a real file.
    if (file)
        theLog.Printf("\r\n%s计算-输出计算书-结束\r\n", kTypeName);
}

std::string CPLLpier::CheckResults() const
{
    // A failed run reports nothing missing, because its book prints the failure instead of
    // results.
    if (GetStatus() <= 0)
        return {};
    // The book's own readers, run without a file.
    CPLLpier& self = const_cast<CPLLpier&>(*this);
    // MissingResult runs the whole result writer and returns the text of the part it found
    // missing; an empty string means the results are complete.
    return supportbook::MissingResult([&] { CBookWriter(self, nullptr).Results(); });
}

void CPLLpier::WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults)
{
    theLog.Printf("\r\n%s计算-输出文本计算书\r\n", kTypeName);
    if (CGeneralCodeContent* cc = GetCodeContent(m_ProjectInfo.m_nCodeIndex))
        cc->FillOptionLists(0);
    // A short result found while writing is handled by WriteUnlessShort instead of leaving a
    // broken book.
    supportbook::WriteUnlessShort(file, kTypeName, [&] { WriteBook(file, noHeader, withInput, withResults); });
}

void CPLLpier::WriteWordReportCN(CMS_Word*, int, int, int)
{
    // The Word book writes no content, only this log line.
    theLog.Printf("\r\n%s 中文版word计算书输出完毕!\r\n", kTypeName);
}

int CPLLpier::WriteResults(const std::string& basePath)
{
    // CheckResults is passed in as the completeness check that runs before the book files are
    // written.
    return supportbook::WriteSupportResults(*this, kTypeName, [this] { return CheckResults(); }, basePath);
}
