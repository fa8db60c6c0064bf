// The wall pier's text calculation book.
//
// The result part reads the service's results at fixed positions. Every read goes through
// supportbook::At, which throws CShortResult for a position the reply does not hold; the same code run
// without a file (CheckResults) tells before the book is created whether the reply is complete.
#include "model/codes/CodeContent.h"
#include "model/sections/PolygonSection.h"
#include "model/support/SupportBook.h"
#include "model/support/SupportFoundationBook.h"
#include "model/support/SupportStiffness.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"
#include "piers/MURpier.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"

using supportbook::At;
using supportbook::ForceComponent;
using supportbook::Write;

namespace {

// Record 5: the wall's bars, m2; As1 and As2 of row j at 4 j and 4 j + 1 (ultimate), at 48 + 4 j and
// 49 + 4 j (service).
constexpr int kWallBarsRecord = 5;
constexpr int kServiceBars = 48;
// The foundation part: pile bars record 6, stirrups 8, the packed caps 9, the pile as shape 1; the
// opening lines without a break, the stirrup spacing in cm and "<5>承台计算" before a pile cap.
constexpr supportbook::TFoundationBookLayout kFoundationLayout{
    .pileBarsRecord = 6,
    .stirrupRecord = 8,
    .pileCapRecord = 9,
    .pileShape = 1,
    .leadingBreak = false,
    .stirrupScale = 100.0,
    .capHeading = true,
};

class CBookWriter {
public:
    CBookWriter(const CMURpier& pier, CUnicodeTextFile* file) : p(pier), file(file)
    {
        // The book's layout follows the rules of the project's design code (the 2013 series those of
        // the 2004 series); names come from the project's own design-code object.
        code = GetRuleCodeIndex(pier.m_ProjectInfo.m_nCodeIndex);
        if (CGeneralCodeContent* content = GetCodeContent(pier.m_ProjectInfo.m_nCodeIndex)) {
            content->FillOptionLists(0);
            cc = content;
        }
    }

    // Throws 0 after "计算失败!" for a failed calculation.
    void Results();

private:
    std::string ComboName(int g) const { return cc ? cc->GetCombinationName(g) : std::string(); }
    std::string SectionName(int k) const { return supportbook::ShortName(At(p.m_Status.strings, k, "截面名称")); }

    void Contents();
    void LoadCases();
    void Combinations();
    void WallReinforcement();
    void BarTable(const std::string& comboName, int group, int firstBar, const char* kind);

    const CMURpier& p;
    CUnicodeTextFile* file;
    int code = 0;
    const CGeneralCodeContent* cc = nullptr;
    supportbook::TSummary summary;
};

void CBookWriter::Contents()
{
    Write(file, "\r\n\r\n1>计算内容说明\r\n");
    Write(file, "\r\n<1>验算截面");
    Write(file, "\r\n    %s", At(p.m_Status.strings, 0, "截面名称").c_str());
    Write(file, "\r\n    %s", At(p.m_Status.strings, 1, "截面名称").c_str());
    supportbook::WriteSignsAndCombinationCounts(file, code);
}

void CBookWriter::LoadCases()
{
    Write(file, "\r\n\r\n2>计算结果\r\n");
    theLog.Printf("\r\n <--- <1>截面单项荷载计算 ---> \r\n");
    Write(file, "\r\n<1>截面单项荷载计算\r\n");
    const std::vector<int32_t>& L = p.m_nLoadCases;
    // The last three load cases are not printed.
    const size_t rows = L.size() > 3 ? L.size() - 3 : 0;
    for (int k = 0; k < 2; ++k) {
        supportbook::WriteSingleLoadTable(file, cc, SectionName(k), At(p.m_ForceTable, k, "单项荷载内力表"), L, rows);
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
    if (code == 1)  // 3 groups of 16 rows, split at row 10 by group 2
        groups = {{0, 0, 9}, {1, 0, 9}, {2, 10, 15}};
    else  // 5 groups of 12 rows, split at row 6 by group 3, which is left out; the 2013 series by these rules
        groups = {{0, 0, 5}, {1, 0, 5}, {2, 0, 5}, {4, 0, 5}};
    for (const TGroup& grp : groups)
        for (int k = 0; k < 2; ++k)
            supportbook::WriteComboTable(file, ComboName(grp.g), SectionName(k), At(p.m_ComboTable, k, "荷载组合表"),
                p.m_strTexts2, grp.g, grp.first, grp.last);
}

void CBookWriter::BarTable(const std::string& comboName, int group, int firstBar, const char* kind)
{
    const std::vector<double>& A = At(p.m_Results, kWallBarsRecord, "结果记录").doubles;
    const auto& table = At(p.m_ComboTable, 0, "荷载组合表");
    Write(file, "\r\n荷载│ %s组合─────────────────────────", comboName.c_str());
    Write(file, "\r\n组合│   轴力N  │  弯矩Mx  │  弯矩My  │    As1   │    As2   ");
    Write(file, "\r\n编号│   (kN)   │   (kNm)  │   (kNm)  │   (cm^2)  │   (cm^2)  ");
    Write(file, "\r\n──┼─────┼─────┼─────┼─────┼─────");
    std::vector<double> as1, as2;
    for (int j = 0; j < 6; ++j) {
        const TTForce<>& f = At(At(table, j, "荷载组合表").m_Items, group, "荷载组合表").m_Max;
        const double a1 = 10000 * At(A, firstBar + 4 * j, "墩身配筋");
        const double a2 = 10000 * At(A, firstBar + 4 * j + 1, "墩身配筋");
        as1.push_back(a1);
        as2.push_back(a2);
        Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│%10.2f", j + 1, ForceComponent(f, 0), ForceComponent(f, 1),
            ForceComponent(f, 3), a1, a2);
    }
    summary.push_back({FormatC("墩身-%sAs1", kind), MaxOfArray(as1, false)});
    summary.push_back({FormatC("墩身-%sAs2", kind), MaxOfArray(as2, false)});
}

void CBookWriter::WallReinforcement()
{
    Write(file, "\r\n\r\n<3>墩身截面配筋计算\r\n");
    Write(file, "\r\n%d)%s", 1, SectionName(0).c_str());
    const CSectionShape* shape = At(p.m_Sections1, 0, "验算截面").get();
    if (!shape)
        throw supportbook::CShortResult{"验算截面"};
    Write(file, "\r\n(1)形状：%s, H = %-.3fm, B = %-.3fm", shape->GetName().c_str(), shape->m_dHeight, shape->m_dWidth);
    std::string material;
    p.m_WallBody.m_material.WriteText(material, nullptr);
    Write(file, "\r\n(2)材料：%s", material.c_str());
    Write(file, "\r\n(3)配筋：");
    if (code == 1) {
        Write(file, "\r\n(3)主筋：");
        Write(file, "\r\n(4)箍筋：");
        return;
    }
    if (code != 0)
        return;
    Write(file, "\r\n(3)按承载能力极限状态计算主筋：");
    BarTable(ComboName(0), 0, 0, "承载能力");
    Write(file, "\r\n(4)按正常使用极限状态计算主筋：");
    // Each service table shows the group its title names ("短期" group 1, "长期" group 2).
    for (int m = 0; m < 2; ++m)
        BarTable(ComboName(1 + m), 1 + m, kServiceBars, "正常使用");
}

void CBookWriter::Results()
{
    Write(file, "\r\n\r\n[桥墩计算结果]");
    if (p.GetStatus() <= 0) {
        Write(file, "\r\n计算失败!\r\n");
        throw 0;  // the book ends here: no summary, no end log
    }
    Contents();
    LoadCases();
    Combinations();
    WallReinforcement();
    supportbook::CFoundationBookWriter(p, file, code, cc, kFoundationLayout, summary).WriteFoundation();
    supportbook::WriteSummary(file, summary);
}

}  // namespace

void CMURpier::WriteBook(CUnicodeTextFile* file, int partOfBridge, int withInput, int withResults)
{
    std::string text;
    if (partOfBridge == 0) {
        Write(file, "%s", supportbook::kBaseTitle);
        Write(file, "\r\n\r\n\t\t\t%s计算\r\n\r\n", kTypeName);
        m_ProjectInfo.WriteText(text, file, 1);
    }
    if (withInput && m_ProjectInfo.m_nOutputForm >= 0) {
        Write(file, "\r\n\r\n[桥墩计算信息]");
        Write(file, "\r\n──上部结构信息──");
        if (partOfBridge == 0)
            m_Superstructure.WriteText(text, file, 2);
        m_Superstructure.WriteLoadText(text, file, 2);
        m_Seismic.WriteText(text, file, 2);
        Write(file, "\r\n──墩身信息──");
        supportbook::WriteBearings(*this, true, text, file);
        m_WallBody.WriteText(text, file);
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
    if (file)
        theLog.Printf("\r\n%s计算-输出计算书-结束\r\n", kTypeName);
}

std::string CMURpier::CheckResults() const
{
    if (GetStatus() <= 0)
        return {};
    // The book's own readers, run without a file.
    return supportbook::MissingResult([&] { CBookWriter(*this, nullptr).Results(); });
}

void CMURpier::WriteTextReport(CUnicodeTextFile* file, int partOfBridge, int withInput, int withResults)
{
    theLog.Printf("\r\n%s计算-输出文本计算书\r\n", kTypeName);
    if (CGeneralCodeContent* cc = GetCodeContent(m_ProjectInfo.m_nCodeIndex))
        cc->FillOptionLists(0);
    supportbook::WriteUnlessShort(file, kTypeName, [&] { WriteBook(file, partOfBridge, withInput, withResults); });
}

int CMURpier::WriteResults(const std::string& basePath)
{
    return supportbook::WriteSupportResults(*this, kTypeName, [this] { return CheckResults(); }, basePath);
}
