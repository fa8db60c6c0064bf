// The column abutment's text calculation book: header, input echo, and the results of operation 1002
// (the two checked sections, the column bars, the piles, the summary) through the abutments' shared
// book.
#include "abutments/Abutment.h"
#include "abutments/AbutmentBook.h"
#include "abutments/PLLabutment.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportBook.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"

using supportbook::Write;

namespace {

// The two checked sections; the first is left out when the reply's flag says so.
constexpr int kSections = 2;
// The column bars in result record 5.
constexpr int kColumnBarsRecord = 5;

// The results part; throws supportbook::CShortResult for a position the reply does not hold.
void WriteResultsPart(const CPLLabutment& a, CUnicodeTextFile* file)
{
    CAbutmentBook book(a, file);
    const int first = a.m_bNoFirstSection ? 1 : 0;
    book.Introduction(kSections, first);
    book.SectionForces(first, kSections);
    book.SectionCombinations(first, kSections);
    if (!a.m_bNoFirstSection)
        book.ColumnReinforcement(kColumnBarsRecord, a.m_Columns.m_material);
    Write(file, "\r\n\r\n<3>桩基础计算\r\n");
    book.Piles(TAbutmentFoundationRecords());
    book.Summary();
}

}  // namespace

void CPLLabutment::WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults)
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
    in.coneMode = ABUTMENT_TEXT_RIB_COLUMN;  // the ground line against the cap-beam bottom
    in.body = [this](std::string& text, CUnicodeTextFile* f) { m_Columns.WriteText(text, f, 1, nullptr); };
    in.foundationBlock = false;
    in.leverArm = GetLeverArm();
    WriteAbutmentInput(*this, in, file, noHeader, withInput);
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

std::string CPLLabutment::CheckResults() const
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

int CPLLabutment::WriteResults(const std::string& basePath)
{
    return supportbook::WriteSupportResults(*this, kTypeName, [this] { return CheckResults(); }, basePath);
}
