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
    TAbutmentInput in;
    in.typeName = kTypeName;
    in.backfill = &m_BackfillSoil;
    in.capBeam = &m_CapBeam;
    in.wingWalls = &m_WingWalls;
    in.backWall = &m_BackWall;
    in.slab = &m_ApproachSlab;
    in.cone = &m_ConeSlope;
    in.stoppers = &m_Stoppers;
    in.coneMode = ABUTMENT_TEXT_PILE_CAP_TOP;
    in.body = [this](std::string& text, CUnicodeTextFile* f) { m_Ribs.WriteText(text, f); };
    in.foundationBlock = true;
    in.leverArm = GetLeverArm();
    WriteAbutmentInput(*this, in, file, noHeader, withInput);
    if (!withResults)
        return;
    Write(file, "\r\n\r\n[桥台计算结果]");
    if (GetStatus() < 1) {
        Write(file, "\r\n计算失败!\r\n");
        return;
    }
    if (!supportbook::WriteUnlessShort(file, kTypeName, [&] { WriteResultsPart(*this, file); }))
        return;
    theLog.Printf("\r\n%s计算-输出计算书-结束\r\n", kTypeName);
}

std::string CRIBabutment::CheckResults() const
{
    if (GetStatus() < 1)
        return {};
    return supportbook::MissingResult([&] { WriteResultsPart(*this, nullptr); });
}

int CRIBabutment::WriteResults(const std::string& basePath)
{
    return supportbook::WriteSupportResults(*this, kTypeName, [this] { return CheckResults(); }, basePath);
}
