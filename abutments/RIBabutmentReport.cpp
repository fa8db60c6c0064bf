// The rib abutment's text calculation book: header, input echo, and the results of operation 1001
// (body sections, foundation, summary) through the abutments' shared book.
#include "abutments/AbutmentBook.h"
#include "abutments/Abutment.h"
#include "abutments/RIBabutment.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportBook.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"

using supportbook::Write;

namespace {

// The three checked sections: the two rib-body sections and the pile-cap section.
constexpr int kSections = 3;
constexpr int kCapSection = 2;
// The body reinforcement of sections 0 and 1 in result records 5 and 6.
constexpr int kBodyBarsRecord = 5;

// The results part; throws supportbook::CShortResult for a position the reply does not hold.
void WriteResultsPart(const CRIBabutment& a, CUnicodeTextFile* file)
{
    CAbutmentBook book(a, file);
    // A dumbbell cap prints its section like the body sections; another block as one force table.
    const int single = a.m_Foundation.GetKind() == TFoundationBlock::DumbbellCap ? -1 : kCapSection;
    book.Introduction(kSections);
    book.LoadCases(kSections, single);
    book.Combinations(kSections, single);
    book.BodyReinforcement(kBodyBarsRecord, a.m_Ribs.m_Material);
    book.Foundation(TAbutmentFoundationRecords());
    book.Summary();
}

}  // namespace

void CRIBabutment::WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults)
{
    theLog.Printf("\r\n%s计算-输出文本计算书\r\n", kTypeName);
    if (CGeneralCodeContent* cc = GetCodeContent(m_ProjectInfo.m_nCodeIndex))
        cc->FillOptionLists(0);
    // The ear-wall and cap-beam texts take the superstructure's skew.
    const double skew = m_Superstructure.m_dSkew;
    std::string text;
    if (noHeader == 0) {
        Write(file, "%s", supportbook::kBaseTitle);
        Write(file, "\r\n\r\n\t\t\t%s计算\r\n\r\n", kTypeName);
        m_ProjectInfo.WriteText(text, file, 1);
    }
    if (withInput && m_ProjectInfo.m_nOutputForm >= 0) {
        Write(file, "\r\n\r\n[桥台计算信息]");
        Write(file, "\r\n──上部结构信息──");
        if (noHeader == 0)
            m_Superstructure.WriteText(text, file, 1);
        m_Superstructure.WriteLoadText(text, file, 1);
        m_BackfillSoil.WriteText(text, file, true);
        m_Seismic.WriteText(text, file, 1);
        Write(file, "\r\n──台身信息──");
        m_WingWalls.WriteText(text, file, ABUTMENT_TEXT_RIB_COLUMN, skew);
        m_BackWall.WriteText(text, file, ABUTMENT_TEXT_RIB_COLUMN);
        m_ApproachSlab.WriteText(text, file);
        m_CapBeam.WriteText(text, file, 0, skew);
        m_Bearings.WriteText(text, file);
        m_Stoppers.WriteText(text, file);
        m_ConeSlope.WriteText(text, file, ABUTMENT_TEXT_PILE_CAP_TOP);
        m_Ribs.WriteText(text, file);
        Write(file, "\r\n──基础信息──");
        m_Foundation.WriteText(text, file, 12, 90.0);
        m_PileGroup.WriteText(text, file);
        m_Soil.WriteText(text, file, false);
        if (file && AbutmentPileAnalysisFails(*this, GetLeverArm()))
            Write(file, "\r\n    注意：群桩按m法分析失败，桥台纵向刚度无法计算（不参与水平力分配），横向刚度未计入基础变形，"
                        "请检查桩基与地基土数据！");
    }
    if (!withResults)
        return;
    Write(file, "\r\n\r\n[桥台计算结果]");
    if (GetStatus() < 1) {
        Write(file, "\r\n计算失败!\r\n");
        return;
    }
    try {
        WriteResultsPart(*this, file);
    } catch (const supportbook::CShortResult& e) {
        Write(file, "\r\n计算结果不完整（%s），无法输出计算结果!\r\n", e.what.c_str());
        theLog.Printf("\r\n%s计算书：计算结果不完整（%s）\r\n", kTypeName, e.what.c_str());
        return;
    }
    theLog.Printf("\r\n%s计算-输出计算书-结束\r\n", kTypeName);
}

std::string CRIBabutment::CheckResults() const
{
    if (GetStatus() < 1)
        return {};
    try {
        WriteResultsPart(*this, nullptr);
    } catch (const supportbook::CShortResult& e) {
        return e.what;
    }
    return {};
}

int CRIBabutment::WriteResults(const std::string& basePath)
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
