// The wall abutment's text calculation book: header, input echo, and the results of operation 1003
// (front-wall and side-wall sections, foundation) with the abutments' shared pile and pile-cap parts.
// It collects no summary entries and writes no closing summary. The 2013 series (design code 2),
// which has no layout of its own, prints as the 2004 series.
#include "abutments/AbutmentBook.h"
#include "abutments/RTWabutment.h"
#include "model/codes/CodeContent.h"
#include "model/sections/SectionShape.h"
#include "model/support/SupportBook.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"

using supportbook::At;
using supportbook::Write;

namespace {

// The five checked sections: front wall 1 and 2, the pile, side wall 1 and 2.
constexpr int kSections = 5;
// Sections at or above this index are side walls: they take the narrow combination rows, the
// side-wall code list and their own bar records.
constexpr int kFirstSideWallSection = 3;
// Result records: the front-wall reinforcement of sections 0 and 1, that of the side walls.
constexpr int kFrontWallBarsRecord = 5;
// Side wall s reads record 8 + (s - 3), so sections 3 and 4 use records 8 and 9; the front walls
// use records 5 and 6.
constexpr int kSideWallBarsRecord = 8;
// At is asked for index 11, so a reply with fewer than 12 records stops the book before the
// front-wall heading is written.
constexpr int kFrontWallRecords = 12;  // the list the front-wall part needs at least
// Rows 0 to 13 of each combination kind, used as the inclusive last row 13.
constexpr int kCombinations = 14;      // rows of each kind in the 2004 layout
// The load cases the single-load tables leave out at the end of each list.
constexpr long long kUnlistedLoadCases = 7;

// The piles' records in this book: stirrups in record 12, the pile cap in record 13; no summary.
TAbutmentFoundationRecords FoundationRecords()
{
    // Records 12 and 13 follow the 12 records the front-wall part checks for.
    TAbutmentFoundationRecords r;
    r.pileStirrups = 12;
    r.pileCap = 13;
    r.collectSummary = false;
    return r;
}

// One combination table: kind picks both the name and the pair read from each row, and first and
// last are inclusive row indices.
struct TRows {
    int kind, first, last;
};

// Reads one force component through At, so a short force vector is reported with the given label
// rather than read past its end.
double F(const TTForce<>& f, int component) { return At(f.m_Value, component, "力向量"); }

// Walks section, then row, then the pair inside that row, and takes the pair's maximum force; each
// step goes through At with the same label.
const TTForce<>& MaxAt(const CGeneralAPData& p, int section, int row, int pair)
{
    const auto& table = At(p.m_ComboTable, section, "荷载组合表");
    return At(At(table, row, "荷载组合表").m_Items, pair, "荷载组合表").m_Max;
}

class CWallBook {
public:
    // Members are initialised in declaration order, so book is built before layout reads
    // book.Layout(); moving layout above book in the member list would read an unbuilt book.
    CWallBook(const CRTWabutment& a, CUnicodeTextFile* file) : a(a), file(file), book(a, file), layout(book.Layout())
    {
    }

    void All()
    {
        // The parts run in the book's fixed order; the introduction is told there are five
        // sections, matching the loops below.
        book.Introduction(kSections);
        LoadCases();
        Combinations();
        FrontWall();
        SideWalls();
        Foundation();
    }

private:
    // Sections 0 to 2 (front walls and pile) list their load cases from m_nLoadCases, while
    // sections 3 and 4 (side walls) use m_nResultCodes.
    const std::vector<int32_t>& Codes(int s) const { return s < kFirstSideWallSection ? a.m_nLoadCases : a.m_nResultCodes; }

    void LoadCases()
    {
        // Each section gets its own single-load table; the force columns come from m_ForceTable
        // indexed by section, then by load code.
        supportbook::Write(file, "\r\n\r\n2>计算结果\r\n");
        supportbook::Write(file, "\r\n<1>截面单项荷载计算\r\n");
        for (int s = 0; s < kSections; ++s) {
            const std::vector<int32_t>& L = Codes(s);
            const auto& table = At(a.m_ForceTable, s, "单项荷载内力表");
            supportbook::Write(file, "\r\n    │            %s            ", book.SectionName(s).c_str());
            supportbook::Write(file, "\r\n荷载│  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │    荷载    ");
            supportbook::Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (kN)      (kNm)  │    内容    ");
            supportbook::Write(file, "\r\n──┼─────────────────────────┼──────");
            // The count is signed so a short list gives a negative last and no rows, instead of
            // wrapping round; for example 20 codes give last = 20 - 1 - 7 = 12, so rows 0 to 12
            // print.
            const long long last = static_cast<long long>(L.size()) - 1 - kUnlistedLoadCases;
            for (long long k = 0; k <= last; ++k) {
                const int c = L[static_cast<size_t>(k)];
                const TTForce<>& f = At(table, c, "单项荷载内力表");
                // Components are printed in the order 0, 2, 1, 4, 3 to fill the N, Qx, Mx, Qy, My
                // columns; the row number is the list position k, while the name comes from the
                // load code c.
                supportbook::Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f │%s", static_cast<int>(k), F(f, 0),
                    F(f, 2), F(f, 1), F(f, 4), F(f, 3), book.LoadName(c).c_str());
            }
            supportbook::Write(file, "\r\n");
        }
    }

    void Combinations()
    {
        supportbook::Write(file, "\r\n\r\n<2>截面荷载组合计算\r\n");
        std::vector<TRows> wide, narrow;
        // Layout 0 prints four kinds (0, 1, 2, 4), each over rows 0 to 13 for front sections and
        // row 0 alone for side walls; the other layout prints three groups with fixed row ranges.
        if (layout == 0) {
            for (int kind : {0, 1, 2, 4}) {
                wide.push_back({kind, 0, kCombinations - 1});
                narrow.push_back({kind, 0, 0});
            }
        } else {
            wide = {{0, 0, 29}, {1, 0, 29}, {2, 30, 53}};
            narrow = {{0, 0, 2}, {1, 0, 2}, {2, 3, 4}};
        }
        // Groups form the outer loop, so all five sections print for one kind before the next kind
        // starts; wide and narrow are filled in step, so index k is valid in both.
        for (size_t k = 0; k < wide.size(); ++k) {
            for (int s = 0; s < kSections; ++s) {
                const bool side = s >= kFirstSideWallSection;
                const TRows& r = side ? narrow[k] : wide[k];
                const std::string kind = book.ComboName(r.kind);
                if (side) {
                    supportbook::Write(file, "\r\n\r\n──┬ %s组合────────────", kind.c_str());
                    supportbook::Write(file, "\r\n荷载│                    %s", book.SectionName(s).c_str());
                    supportbook::Write(file, "\r\n组合│  剪力Qx    弯矩 Mx │荷载组合");
                    supportbook::Write(file, "\r\n编号│   (kN)      (kNm)  │内    容");
                    supportbook::Write(file, "\r\n──┼──────────┼────");
                } else {
                    supportbook::Write(file, "\r\n\r\n──┬ %s组合──────────────────────────────────────────────", kind.c_str());
                    supportbook::Write(file, "\r\n荷载│                    %s", book.SectionName(s).c_str());
                    supportbook::Write(file, "\r\n组合│  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │荷载组合");
                    supportbook::Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (kN)      (kNm)  │内    容");
                    supportbook::Write(file, "\r\n──┼─────────────────────────┼────");
                }
                // Numbers restart at 0 for each table, whatever row the table starts on; for rows
                // 30 to 53 the printed numbers run 0 to 23.
                int number = 0;
                for (int row = r.first; row <= r.last; ++row, ++number) {
                    const TTForce<>& f = MaxAt(a, s, row, r.kind);
                    if (side) {
                        // Side-wall rows take their descriptions from m_strResultTexts, front rows
                        // from m_strTexts2; both are indexed by the same row as the force.
                        const std::string name =
                            supportbook::ComboDescription(At(a.m_strResultTexts, row, "侧墙组合说明"));
                        supportbook::Write(file, "\r\n%3d │%9.2f %9.2f │%s", number, F(f, 2), F(f, 1), name.c_str());
                    } else {
                        const std::string name = supportbook::ComboDescription(At(a.m_strTexts2, row, "组合说明"));
                        supportbook::Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f │%s", number, F(f, 0), F(f, 2),
                            F(f, 1), F(f, 4), F(f, 3), name.c_str());
                    }
                }
            }
        }
    }

    std::string MaterialText(const TMaterial& m) const
    {
        std::string text;
        // Writes the material's text into a string with no file, so the text can be printed once
        // per section.
        m.WriteText(text, nullptr);
        return text;
    }

    const CSectionShape& Shape(int s) const
    {
        const CSectionShape* shape = At(a.m_Sections1, s, "验算截面").get();
        // An empty section slot stops the book through CShortResult with the section label, the
        // same way a short reply does.
        if (!shape)
            throw supportbook::CShortResult{"验算截面"};
        return *shape;
    }

    // One front-wall table: rows of the combination table with their pair, the areas at base + 4i.
    void FrontWallTable(int kind, int pair, int first, int last, const std::vector<double>& R, int s, int base)
    {
        supportbook::Write(file, "\r\n荷载│ %s组合─────────────────────────", book.ComboName(kind).c_str());
        supportbook::Write(file, "\r\n组合│   轴力N  │  弯矩Mx  │  弯矩My  │    As1   │    As2   ");
        supportbook::Write(file, "\r\n编号│   (kN)   │   (kNm)  │   (kNm)  │   (cm^2)  │   (cm^2)  ");
        supportbook::Write(file, "\r\n──┼─────┼─────┼─────┼─────┼─────");
        // Areas sit four slots apart per row, As1 at base + 4i and As2 one after; the 14 rows at
        // base 0 use slots up to 53, so the next table starts at base 56, and its 24 rows (14 to
        // 37) end before 152.
        for (int i = 0; first + i <= last; ++i) {
            const TTForce<>& f = MaxAt(a, s, first + i, pair);
            // Columns N, Mx, My come from components 0, 1 and 3; areas are scaled by 10000 for the
            // cm^2 columns, so 0.0015 prints as 15.00.
            supportbook::Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│%10.2f", i + 1, F(f, 0), F(f, 1), F(f, 3),
                10000 * At(R, base + 4 * i, "前墙配筋"), 10000 * At(R, base + 4 * i + 1, "前墙配筋"));
        }
    }

    void FrontWall()
    {
        // At is called here only for its position check; its result is unused.
        At(a.m_Results, kFrontWallRecords - 1, "结果记录");  // checked before the heading
        supportbook::Write(file, "\r\n\r\n<3>台身截面配筋计算\r\n");
        // Both front-wall sections share one material, so its text is built once.
        const std::string material = MaterialText(a.m_FrontWall.m_Material);
        for (int s = 0; s < 2; ++s) {
            if (s == 1)
                supportbook::Write(file, "\r\n");
            supportbook::Write(file, "\r\n%d)%s", s + 1, book.SectionName(s).c_str());
            const CSectionShape& shape = Shape(s);
            supportbook::Write(file, "\r\n(1)形状：%s, 高度H = %-.3fm, 宽度B = %-.3fm, 计算长度L0 = %-.3fm",
                shape.GetName().c_str(), shape.m_dHeight, shape.m_dWidth, shape.GetCalcLength());
            supportbook::Write(file, "\r\n(2)材料：%s", material.c_str());
            if (layout == 0) {
                // Sections 0 and 1 read bar records 5 and 6.
                const std::vector<double>& R = book.D(kFrontWallBarsRecord + s);
                supportbook::Write(file, "\r\n(3)按承载能力极限状态计算主筋：");
                FrontWallTable(0, 0, 0, 13, R, s, 0);
                // Kind 3 uses rows 14 to 37 of the same combination table, printed again from 1.
                FrontWallTable(3, 3, 14, 37, R, s, 56);
                supportbook::Write(file, "\r\n(4)按正常使用极限状态计算主筋：");
                // Both serviceability tables read the same area slots from base 152, one with pair
                // 1, one with pair 2.
                FrontWallTable(1, 1, 0, 13, R, s, 152);
                FrontWallTable(2, 2, 0, 13, R, s, 152);
            } else {
                supportbook::Write(file, "\r\n(3)主筋：");
                for (int g = 0; g < 2; ++g) {
                    supportbook::Write(file, "\r\n──┬ %s组合───────────────────────────────────────────", book.ComboName(g).c_str());
                    supportbook::Write(file, "\r\n    │                     Max                      │                     Min                      ");
                    supportbook::Write(file, "\r\n荷载├─────┬─────┬─────┬─────┼─────┬─────┬─────┬─────");
                    supportbook::Write(file, "\r\n组合│   轴力N  │   弯矩M  │    As1   │    As2   │   轴力N  │   弯矩M  │    As1   │    As2   ");
                    supportbook::Write(file, "\r\n编号│   (kN)   │   (kNm)  │   (cm^2)  │   (cm^2)  │   (kN)   │   (kNm)  │   (cm^2)  │   (cm^2)  ");
                    supportbook::Write(file, "\r\n──┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────");
                }
                supportbook::Write(file, "\r\n(4)箍筋：");
            }
        }
    }

    // One side-wall table: the rows of the combination table, printed from 1, with their areas.
    void SideWallTable(int kind, int pair, const std::vector<int>& rows, const std::vector<int>& areas,
        const std::vector<double>& R, int s)
    {
        supportbook::Write(file, "\r\n荷载│ %s组合───────────────────", book.ComboName(kind).c_str());
        supportbook::Write(file, "\r\n组合│   剪力N  │   弯矩M  │    As1   │    As2   ");
        supportbook::Write(file, "\r\n编号│   (kN)   │   (kNm)  │   (cm^2)  │   (cm^2)  ");
        supportbook::Write(file, "\r\n──┼─────┼─────┼─────┼─────");
        // rows and areas are paired by position, so the two lists must be the same length; each
        // area index gives As1 and the next slot As2.
        for (size_t i = 0; i < rows.size(); ++i) {
            const TTForce<>& f = MaxAt(a, s, rows[i], pair);
            // The columns are filled from components 2 and 1, the shear and moment used in the
            // combination tables.
            supportbook::Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f", static_cast<int>(i + 1), F(f, 2), F(f, 1),
                10000 * At(R, areas[i], "侧墙配筋"), 10000 * At(R, areas[i] + 1, "侧墙配筋"));
        }
    }

    void SideWalls()
    {
        supportbook::Write(file, "\r\n\r\n<4>侧墙截面配筋计算\r\n");
        const std::string material = MaterialText(a.m_SideWalls.m_Material);
        for (int s = kFirstSideWallSection; s < kSections; ++s) {
            // Sections 3 and 4 map to bar records 8 and 9.
            const std::vector<double>& R = book.D(kSideWallBarsRecord + s - kFirstSideWallSection);
            if (s > kFirstSideWallSection)
                supportbook::Write(file, "\r\n");
            // s - 2 numbers the side walls 1 and 2.
            supportbook::Write(file, "\r\n%d)%s", s - 2, book.SectionName(s).c_str());
            const CSectionShape& shape = Shape(s);
            supportbook::Write(file, "\r\n(1)形状：%s, H = %-.3fm, B = %-.3fm", shape.GetName().c_str(),
                shape.m_dHeight, shape.m_dWidth);
            supportbook::Write(file, "\r\n(2)材料：%s", material.c_str());
            if (layout == 0) {
                supportbook::Write(file, "\r\n(3)按承载能力极限状态计算主筋：");
                SideWallTable(0, 0, {0}, {0}, R, s);
                // Rows 1 and 2 read areas from slots 4 and 8 (and 5 and 9 for As2).
                SideWallTable(3, 3, {1, 2}, {4, 8}, R, s);
                supportbook::Write(file, "\r\n(4)按正常使用极限状态计算主筋：");
                SideWallTable(1, 1, {0}, {12}, R, s);
                SideWallTable(2, 2, {0}, {12}, R, s);
            } else {
                supportbook::Write(file, "\r\n(3)主筋筋：");
                for (const char* kind : {"ELU", "ELS"}) {
                    supportbook::Write(file, "\r\n──┬ %s组合─────────────────", kind);
                    supportbook::Write(file, "\r\n荷载│                                                                                      ");
                    supportbook::Write(file, "\r\n组合│   轴力N  │   弯矩M  │   A1   │   A2   ");
                    supportbook::Write(file, "\r\n编号│   (kN)   │   (kNm)  │  (cm^2) │  (cm^2) ");
                    supportbook::Write(file, "\r\n──┼─────┼─────┼────┼────");
                }
            }
        }
    }

    void Foundation()
    {
        supportbook::Write(file, "\r\n\r\n<5>基础计算\r\n");
        // A footing ends the part after one line; only pile foundations go on to the pile tables.
        if (a.m_Foundation.IsFooting()) {
            supportbook::Write(file, "    本桥台采用扩大基础。\r\n");
            return;
        }
        supportbook::Write(file, "    本桥台采用桩基础。\r\n");
        // The pile part is given stirrup record 12 and pile-cap record 13, and collects no
        // summary.
        book.Piles(FoundationRecords());
        if (!a.m_Foundation.IsPileCap())
            return;
        supportbook::Write(file, "\r\n\r\n<5>承台计算\r\n");
        // Pile-cap checks print only in layout 0; other layouts stop after the heading.
        if (layout == 0)
            book.PileCapChecks(FoundationRecords());
    }

    const CRTWabutment& a;
    CUnicodeTextFile* file;
    CAbutmentBook book;
    int layout;  // CAbutmentBook::Layout: the 2013 series prints as the 2004 series
};

// The results part; throws supportbook::CShortResult for a position the reply does not hold.
void WriteResultsPart(const CRTWabutment& a, CUnicodeTextFile* file)
{
    // Asks for the fifth section name before anything is written, so a reply naming fewer than
    // five sections writes no results part at all.
    At(a.m_Status.strings, kSections - 1, "截面名称");
    CWallBook(a, file).All();
}

}  // namespace

void CRTWabutment::WriteTextReport(CUnicodeTextFile* file, int noHeader, int withInput, int withResults)
{
    // Logs the start; the matching end line is logged only when the results part completes.
    theLog.Printf("\r\n%s计算-输出文本计算书\r\n", kTypeName);
    // Option lists are filled only when the project's code index yields code content.
    if (CGeneralCodeContent* cc = GetCodeContent(m_ProjectInfo.m_nCodeIndex))
        cc->FillOptionLists(0);
    // The side-wall and foundation texts take the superstructure's skew.
    const double skew = m_Superstructure.m_dSkew;
    std::string text;
    // With noHeader zero the title and project information lead the book; the superstructure's own
    // text is also printed only then.
    if (noHeader == 0) {
        Write(file, "%s", supportbook::kBaseTitle);
        Write(file, "\r\n\r\n\t\t\t%s计算\r\n\r\n", kTypeName);
        m_ProjectInfo.WriteText(text, file, 1);
    }
    // A negative output form suppresses the input echo even when withInput is set.
    if (withInput && m_ProjectInfo.m_nOutputForm >= 0) {
        Write(file, "\r\n\r\n[桥台计算信息]");
        Write(file, "\r\n──上部结构信息──");
        if (noHeader == 0)
            m_Superstructure.WriteText(text, file, 1);
        m_Superstructure.WriteLoadText(text, file, 1);
        m_BackfillSoil.WriteText(text, file, true);
        m_Seismic.WriteText(text, file, 1);
        Write(file, "\r\n──台身信息──");
        m_SideWalls.WriteText(text, file, ABUTMENT_TEXT_WALL, skew);
        m_BackWall.WriteText(text, file, ABUTMENT_TEXT_WALL);
        m_ApproachSlab.WriteText(text, file);
        supportbook::WriteBearings(*this, false, text, file);
        m_Stoppers.WriteText(text, file);
        m_ConeSlope.WriteText(text, file, ABUTMENT_TEXT_PILE_CAP_TOP);
        m_FrontWall.WriteText(text, file, 1);
        Write(file, "\r\n──基础信息──");
        m_Foundation.WriteText(text, file, 12, skew);
        m_PileGroup.WriteText(text, file);
        m_Soil.WriteText(text, file, false);
    }
    // Without results the book ends after the input echo.
    if (!withResults)
        return;
    Write(file, "\r\n\r\n[桥台计算结果]");
    // A status below 1 prints a failure line in place of results.
    if (GetStatus() < 1) {
        Write(file, "\r\n计算失败!\r\n");
        return;
    }
    // When the results part meets a short reply, WriteUnlessShort returns false and the end line
    // is not logged.
    if (!supportbook::WriteUnlessShort(file, kTypeName, [&] { WriteResultsPart(*this, file); }))
        return;
    theLog.Printf("\r\n%s计算-输出计算书-结束\r\n", kTypeName);
}

// Runs the results part with no file, so the same position checks that guard the book decide
// whether a result is missing.
std::string CRTWabutment::CheckResults() const
{
    // A status below 1 returns an empty string without running the check.
    if (GetStatus() < 1)
        return {};
    return supportbook::MissingResult([&] { WriteResultsPart(*this, nullptr); });
}

int CRTWabutment::WriteResults(const std::string& basePath)
{
    // CheckResults is passed as a callback so the saved results are tied to the same check as the
    // text book.
    return supportbook::WriteSupportResults(*this, kTypeName, [this] { return CheckResults(); }, basePath);
}
