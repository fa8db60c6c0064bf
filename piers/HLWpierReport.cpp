// The hollow pier's text calculation book.
//
// The result part reads the service's results at fixed positions. Every read goes through
// supportbook::At, which throws CShortResult for a position the reply does not hold; the same code run
// without a file (CheckResults) tells before the book is created whether the reply is complete. The
// foundation part and the summary are the piers' shared ones (model/support/SupportFoundationBook.h)
// with the hollow pier's records.
#include <algorithm>

#include "model/codes/CodeContent.h"
#include "model/sections/PolygonSection.h"
#include "model/support/SupportBook.h"
#include "model/support/SupportFoundationBook.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"
#include "piers/HLWpier.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"

using supportbook::At;
using supportbook::Write;

namespace {

// Result records of the body reinforcement (sections 0 and 1).
constexpr int kBodyBars[2] = {5, 6};
// The foundation part reads the pile bars, the stirrups and the packed cap results from these.
constexpr supportbook::TFoundationBookLayout kHollowPierFoundation{
    7,      // pile reinforcement areas
    10,     // pile stirrup spacing
    11,     // packed pile-cap results
    2,      // the pile's section shape
    false,  // no line break before the foundation kind
    100.0,  // stirrup spacing in cm
    true,   // "<5>承台计算"
};
// The behaviour factor travels as the sixth component of a combination's force vector.
constexpr int kBehaviourFactor = 5;

// Reads one component of a combination's force vector. The tables print components in the order 0,
// 2, 1, 4, 3 to match the headings N, Qx, Mx, Qy, My, and component 5 is the behaviour factor.
double F(const TTForce<>& f, int component) { return supportbook::ForceComponent(f, component); }

// One combination group g, with the inclusive range first..last of the combination rows listed for
// it.
struct TGroupRows {
    int g, first, last;
};

// Writes the result part of the book. CheckResults builds it with a null file, so the same reads
// serve both the check and the book. Its summary collects the largest bar areas in BarTable and is
// handed to the foundation writer before WriteSummary prints it.
class CBookWriter {
public:
    CBookWriter(CHLWpier& pier, CUnicodeTextFile* file) : p(pier), file(file)
    {
        // The book's layout follows the rules of the project's design code (the 2013 series those of
        // the 2004 series); names come from the project's own design-code object.
        code = GetRuleCodeIndex(pier.m_ProjectInfo.m_nCodeIndex);
        // Without a code content, cc stays null and ComboName gives empty names.
        if (CGeneralCodeContent* content = GetCodeContent(pier.m_ProjectInfo.m_nCodeIndex)) {
            content->FillOptionLists(0);
            cc = content;
        }
        // A solid body (the slab pier) drops section 0 from every table.
        hollow = pier.m_Body.IsHollow();
    }

    void Results();

private:
    std::string ComboName(int g) const { return cc ? cc->GetCombinationName(g) : std::string(); }
    // Section names come from the status strings; a missing one throws CShortResult through At.
    std::string FullName(int k) const { return At(p.m_Status.strings, k, "截面名称"); }
    std::string ShortName(int k) const { return supportbook::ShortName(FullName(k)); }
    // The checked sections: 0 (the hollow body only), 1 and 2.
    int FirstSection() const { return hollow ? 0 : 1; }
    // Every level goes through At: the section's table, then the combination row, then the group's
    // pair, whose m_Max the tables print.
    const TTMaxMin<>& Envelope(int section, int combination, int pair) const
    {
        const auto& table = At(p.m_ComboTable, section, "荷载组合表");
        return At(At(table, combination, "荷载组合表").m_Items, pair, "荷载组合表");
    }

    void LoadCases();
    void Combinations();
    void BodyReinforcement();
    void BarTable(int section, const std::vector<double>& A, int group, int firstCombination, int pair, int offset,
        const char* kind);

    CHLWpier& p;
    CUnicodeTextFile* file;
    int code = 0;
    const CGeneralCodeContent* cc = nullptr;
    bool hollow = true;
    supportbook::TSummary summary;
};

void CBookWriter::LoadCases()
{
    Write(file, "\r\n\r\n2>计算结果\r\n");
    Write(file, "\r\n<1>截面单项荷载计算\r\n");
    const std::vector<int32_t>& L = p.m_nLoadCases;
    // Covers sections FirstSection() through 2. With four load cases the count passed is 1, so one
    // is listed; with three or fewer, none are.
    for (int k = FirstSection(); k <= 2; ++k) {
        const auto& table = At(p.m_ForceTable, k, "单项荷载内力表");
        // The last three load cases are never listed.
        supportbook::WriteSingleLoadTable(file, cc, ShortName(k), table, L, L.size() > 3 ? L.size() - 3 : 0);
        Write(file, "\r\n");
    }
}

void CBookWriter::Combinations()
{
    Write(file, "\r\n\r\n<2>截面荷载组合计算\r\n");
    std::vector<TGroupRows> groups;
    // Design code 1 lists groups 0 and 1 over rows 0-9 and group 2 over rows 10-15. Every other
    // code lists groups 0, 1, 2 and 4 over rows 0-5.
    if (code == 1)
        groups = {{0, 0, 9}, {1, 0, 9}, {2, 10, 15}};
    else  // the 2004 series, and the 2013 series by its rules
        groups = {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}, {4, 0, 5}};
    // The behaviour factor column appears only under design code 1 with the body's flag at 1, and
    // then only in group 2's tables.
    const bool factorColumn = code == 1 && p.m_Body.GetBehaviourFactorFlag() == 1;
    for (const TGroupRows& grp : groups) {
        const bool withFactor = factorColumn && grp.g == 2;
        for (int k = FirstSection(); k <= 2; ++k) {
            Write(file, "\r\n\r\n──┬ %s组合──────────────────────────────────────────────", ComboName(grp.g).c_str());
            Write(file, "\r\n荷载│                    %s", ShortName(k).c_str());
            if (withFactor) {
                Write(file, "\r\n组合│  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My  性 能│荷载组合");
                Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (kN)      (kNm)   系 数│内    容");
                Write(file, "\r\n──┼────────────────────────────┼────");
            } else {
                Write(file, "\r\n组合│  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │荷载组合");
                Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (kN)      (kNm)  │内    容");
                Write(file, "\r\n──┼─────────────────────────┼────");
            }
            // Rows are numbered from 0 within each group, so group 2 under code 1 shows
            // combinations 10-15 as 0-5.
            int row = 0;
            for (int j = grp.first; j <= grp.last; ++j, ++row) {
                const TTForce<>& a = Envelope(k, j, grp.g).m_Max;
                // The description is taken by the combination index j, not by the printed row
                // number.
                const std::string text = supportbook::ComboDescription(At(p.m_strTexts2, j, "组合说明"));
                if (withFactor)
                    Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f  %5.2f│%s", row, F(a, 0), F(a, 2), F(a, 1),
                        F(a, 4), F(a, 3), F(a, kBehaviourFactor), text.c_str());
                else
                    Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f │%s", row, F(a, 0), F(a, 2), F(a, 1),
                        F(a, 4), F(a, 3), text.c_str());
            }
        }
    }
}

// Prints six combinations starting at firstCombination with their two bar areas. It then adds the
// largest value of each area to the summary, named by section and kind.
void CBookWriter::BarTable(int section, const std::vector<double>& A, int group, int firstCombination, int pair,
    int offset, const char* kind)
{
    Write(file, "\r\n荷载│ %s组合─────────────────────────", ComboName(group).c_str());
    Write(file, "\r\n组合│   轴力N  │  弯矩Mx  │  弯矩My  │    As1   │    As2   ");
    Write(file, "\r\n编号│   (kN)   │   (kNm)  │   (kNm)  │   (cm^2)  │   (cm^2)  ");
    Write(file, "\r\n──┼─────┼─────┼─────┼─────┼─────");
    std::vector<double> as1, as2;
    for (int r = 0; r < 6; ++r) {
        const TTForce<>& x = Envelope(section, firstCombination + r, pair).m_Max;
        // Each combination takes four doubles of the bar record, the first two being As1 and As2.
        // For example, with offset 24, row 5 reads positions 44 and 45.
        const int o = offset + 4 * r;
        // The factor 10000 turns square metres into the cm^2 of the heading.
        as1.push_back(10000 * At(A, o, "墩身配筋"));
        as2.push_back(10000 * At(A, o + 1, "墩身配筋"));
        Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│%10.2f", r + 1, F(x, 0), F(x, 1), F(x, 3), as1.back(),
            as2.back());
    }
    const std::string name = ShortName(section);
    summary.push_back({FormatC("墩身-%s-%sAs1", name.c_str(), kind), MaxOfArray(as1, false)});
    summary.push_back({FormatC("墩身-%s-%sAs2", name.c_str(), kind), MaxOfArray(as2, false)});
}

void CBookWriter::BodyReinforcement()
{
    Write(file, "\r\n\r\n<3>墩身截面配筋计算\r\n");
    // Reinforcement is checked on sections up to 1 only: sections 0 and 1 for a hollow body,
    // section 1 alone for a slab. Each section reads its own result record, 5 or 6.
    for (int i = FirstSection(); i <= 1; ++i) {
        if (i == 1)
            Write(file, "\r\n");
        Write(file, "\r\n%d)%s", i + 1, ShortName(i).c_str());
        CSectionShape* shape = At(p.m_Sections1, i, "验算截面").get();
        // A null section shape counts as a missing result, just as a short reply does.
        if (!shape)
            throw supportbook::CShortResult{"验算截面"};
        Write(file, "%s", shape->WriteText(nullptr).c_str());
        std::string material;
        p.m_Body.m_material.WriteText(material, nullptr);
        Write(file, "\r\n(2)材料：%s", material.c_str());
        if (code == 0) {
            const std::vector<double>& A = At(p.m_Results, kBodyBars[i], "结果记录").doubles;
            Write(file, "\r\n(3)按承载能力极限状态计算主筋：");
            // Under design code 0, the ultimate tables take groups 0 and 3 (combinations 0-5 and
            // 6-11, bar offsets 0 and 24). Both serviceability tables read bar positions 48 to 71.
            BarTable(i, A, 0, 0, 0, 0, "承载能力");
            BarTable(i, A, 3, 6, 3, 24, "承载能力");
            Write(file, "\r\n(4)按正常使用极限状态计算主筋：");
            BarTable(i, A, 1, 0, 1, 48, "正常使用");
            BarTable(i, A, 2, 0, 2, 48, "正常使用");
        } else if (code == 1) {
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
        }
    }
}

void CBookWriter::Results()
{
    Write(file, "\r\n\r\n[桥墩计算结果]");
    // A failed calculation ends the book after its message. The int thrown is caught in WriteBook,
    // and CheckResults returns before reaching this point.
    if (p.GetStatus() < 1) {
        Write(file, "\r\n计算失败!\r\n");
        throw 0;  // the book ends here: no summary, no end log
    }
    Write(file, "\r\n\r\n1>计算内容说明\r\n");
    Write(file, "\r\n<1>验算截面");
    for (int k = FirstSection(); k <= 2; ++k)
        Write(file, "\r\n    %s", FullName(k).c_str());
    // The parts follow in book order. The summary comes last because BarTable and the foundation
    // part fill it first.
    supportbook::WriteSignsAndCombinationCounts(file, code);
    LoadCases();
    Combinations();
    BodyReinforcement();
    supportbook::CFoundationBookWriter(p, file, code, cc, kHollowPierFoundation, summary).WriteFoundation();
    supportbook::WriteSummary(file, summary);
}

}  // namespace

// Writes the header (only when noHeader is 0), then the input part, then the result part. The
// input part needs withInput and an output form of 0 or more.
void CHLWpier::WriteBook(CUnicodeTextFile* file, int noHeader, int withInput, int withResults)
{
    const double skew = m_Superstructure.m_dSkew;
    std::string text;
    if (noHeader == 0) {
        Write(file, "%s", supportbook::kBaseTitle);
        Write(file, m_Body.IsHollow() ? "\r\n\r\n\t\t\t薄壁空心式桥墩计算\r\n\r\n" : "\r\n\r\n\t\t\t矩形板式桥墩计算\r\n\r\n");
        m_ProjectInfo.WriteText(text, file, 1);
    }
    if (withInput && m_ProjectInfo.m_nOutputForm >= 0) {
        Write(file, "\r\n\r\n[桥墩计算信息]");
        Write(file, "\r\n──上部结构信息──");
        // The superstructure's own text belongs to the single pier's book; the whole bridge's book
        // prints only its loads here.
        if (noHeader == 0)
            m_Superstructure.WriteText(text, file, 2);
        m_Superstructure.WriteLoadText(text, file, 2);
        m_Seismic.WriteText(text, file, 2);
        Write(file, "\r\n──墩身信息──");
        if (m_Body.HasCap())
            m_PierCap.WriteText(text, file, 13, skew);
        supportbook::WriteBearings(*this, true, text, file);
        m_Body.WriteText(file);
        supportbook::WritePierFoundationInput(*this, text, file);
    }
    if (!withResults)
        return;
    // Only the failed-calculation int is caught here; a CShortResult passes through to the caller.
    CBookWriter writer(*this, file);
    try {
        writer.Results();
    } catch (int) {
        return;  // failed calculation: "计算失败!" written
    }
    // The end line is logged only when there is a file.
    if (file)
        theLog.Printf("%s 文本计算书输出结束!\r\n", GetTypeName().c_str());
}

std::string CHLWpier::CheckResults() const
{
    // A failed calculation prints no result tables, so there is nothing to check.
    if (GetStatus() < 1)
        return {};
    // The book's own readers, run without a file.
    CHLWpier& self = const_cast<CHLWpier&>(*this);
    return supportbook::MissingResult([&] { CBookWriter(self, nullptr).Results(); });
}

void CHLWpier::WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults)
{
    theLog.Printf("\r\n%s 文本计算书输出...\r\n", GetTypeName().c_str());
    // The option lists are filled here as well as in the writer's constructor.
    if (CGeneralCodeContent* cc = GetCodeContent(m_ProjectInfo.m_nCodeIndex))
        cc->FillOptionLists(0);
    supportbook::WriteUnlessShort(file, GetTypeName().c_str(), [&] { WriteBook(file, noHeader, withInput, withResults); });
}

// Only the start and end log lines are written; the Word object is not used.
void CHLWpier::WriteWordReportCN(CMS_Word*, int, int, int)
{
    theLog.Printf("%s 中文版word计算书输出...\r\n", GetTypeName().c_str());
    theLog.Printf("\r\n%s 中文版word计算书输出完毕!\r\n", GetTypeName().c_str());
}

void CHLWpier::WriteWordReportFR(CMS_Word*, int, int, int)
{
    theLog.Printf("%s 法文版word计算书输出...\r\n", GetTypeName().c_str());
    theLog.Printf("\r\n%s 法文版word计算书输出完毕!\r\n", GetTypeName().c_str());
}

int CHLWpier::WriteResults(const std::string& basePath)
{
    // CheckResults is passed as a callback so that WriteSupportResults can refuse a short reply
    // before the book file is created.
    return supportbook::WriteSupportResults(*this, GetTypeName().c_str(), [this] { return CheckResults(); }, basePath);
}
