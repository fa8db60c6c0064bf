/*
 * Writes an abutment's calculation book as text through supportbook::Write, reading the result
 * tables and records of one CGeneralAPData. The body part covers the introduction, the load-case
 * and combination tables and the reinforcement tables. The foundation part covers pile-top forces,
 * pile reinforcement and the pile cap. A free function echoes the input. Every method reads the
 * same data `p`, writes to the same `file` and takes names from the code content `cc`. Layout()
 * chooses between the 2004 table shapes (0) and the Algerian ones (1). Values passed to Collect
 * build the list that Summary prints, so Summary belongs after the sections whose values it shows.
 */
#include "abutments/AbutmentBook.h"

#include "abutments/Abutment.h"

#include <algorithm>

#include "model/codes/CodeContent.h"
#include "model/records/Material.h"
#include "model/sections/PolygonSection.h"
#include "model/support/SupportBook.h"
#include "model/util/Numeric.h"
#include "model/util/Text.h"
#include "output/VxDebug.h"
#include "platform/FormatC.h"

using supportbook::At;
using supportbook::Write;

namespace {

// The combinations of each kind that the books list: the 2004 layout 14 of kinds 0, 1, 2 and 4
// (the accidental kind 3 is left out); the Algerian rules 30 of ELU and ELS, 24 of ELA (30 to 53).
struct TKindRows {
    // kind selects both the combination name and the item within each combination row. first and
    // last are inclusive row numbers of the combination table, so {2, 30, 53} covers 24 rows.
    int kind, first, last;
};
std::vector<TKindRows> KindRows(int layout)
{
    if (layout == 1)
        return {{0, 0, 29}, {1, 0, 29}, {2, 30, 53}};
    return {{0, 0, 13}, {1, 0, 13}, {2, 0, 13}, {4, 0, 13}};
}

constexpr int kCombinations = 14;  // rows of each kind in the 2004 layout

// The force vector's component order differs from the column order. The load and combination
// tables print components 0, 2, 1, 4, 3 under the headings N, Qx, Mx, Qy, My.
double F(const TTForce<>& f, int component) { return At(f.m_Value, component, "力向量"); }

// Picks combination row `number` first, then the item of kind `kind` within that row.
const TTMaxMin<>& ComboAt(const std::vector<TTCombo<>>& row, int number, int kind)
{
    return At(At(row, number, "荷载组合表").m_Items, kind, "荷载组合表");
}

// An empty list yields 0 without calling MaxOfArray, so a table with no rows still collects a
// value.
double MaxOf(const std::vector<double>& v) { return v.empty() ? 0.0 : MaxOfArray(v, false); }

}  // namespace

// The code index and its content are looked up once. cc can be null, and ComboName, LoadName and
// the bar diameter lookup then fall back to empty text or 0 instead of calling through it.
CAbutmentBook::CAbutmentBook(const CGeneralAPData& data, CUnicodeTextFile* file) : p(data), file(file)
{
    m_code = data.m_ProjectInfo.m_nCodeIndex;
    cc = GetCodeContent(m_code);
}

std::string CAbutmentBook::ComboName(int kind) const { return cc ? cc->GetCombinationName(kind) : std::string(); }

// Reads option list 28 of the code content, indexed by load-case id. A lookup that throws a
// std::exception gives an empty name, so an unknown id blanks its text column instead of stopping
// the book.
std::string CAbutmentBook::LoadName(int id) const
{
    try {
        return cc ? cc->GetOptionText(28, id) : std::string();
    } catch (const std::exception&) {
        return {};
    }
}

// The section's status string shortened by supportbook::ShortName; Introduction prints the
// unshortened string.
std::string CAbutmentBook::SectionName(int s) const
{
    return supportbook::ShortName(At(p.m_Status.strings, s, "截面名称"));
}

const std::vector<double>& CAbutmentBook::D(int record) const { return At(p.m_Results, record, "结果记录").doubles; }

// Values are kept only in the 2004 layout and only when the caller's flag is set. In layout 1
// nothing is kept and Summary prints just its frame. Names are not made unique, so a repeated name
// becomes a separate entry.
void CAbutmentBook::Collect(const std::string& name, double value, bool collect)
{
    if (collect && Layout() == 0)
        summary.push_back({name, value});
}

// ---- body -----------------------------------------------------------------------------------

void CAbutmentBook::Introduction(int sections, int firstSection)
{
    Write(file, "\r\n\r\n1>计算内容说明\r\n");
    Write(file, "\r\n<1>验算截面");
    // `sections` is an end index, not a count: firstSection 1 with sections 3 lists sections 1 and
    // 2.
    for (int s = firstSection; s < sections; ++s)
        Write(file, "\r\n    %s", At(p.m_Status.strings, s, "截面名称").c_str());
    Write(file, "\r\n\r\n<2>荷载符号的规定：");
    Write(file, "\r\n    轴力N ：以竖直向下为正");
    Write(file, "\r\n    剪力Qx：以指向河岸为正");
    Write(file, "\r\n    弯矩Mx：以转向河岸为正");
    Write(file, "\r\n    剪力Qy：以指向河岸右侧(面向前进方向时)为正");
    Write(file, "\r\n    弯矩Mx：以转向河岸右侧(面向前进方向时)为正");
    Write(file, "\r\n<3>组合说明：");
    // These counts agree with the rows KindRows gives layout 1: 30 rows for kinds 0 and 1, and 24
    // for kind 2 (rows 30 to 53).
    if (Layout() == 1) {
        Write(file, "\r\n    ELU基本组合 %d组", 30);
        Write(file, "\r\n    ELU偶然组合 %d组", 24);
        Write(file, "\r\n    ELS组合     %d组", 30);
    } else {
        Write(file, "\r\n    基本组合 %d组", kCombinations);
        Write(file, "\r\n    短期组合 %d组", kCombinations);
        Write(file, "\r\n    长期组合 %d组", kCombinations);
        Write(file, "\r\n    标准组合 %d组", kCombinations);
    }
}

// Only `singleSection` gets the plain force table; every other section gets the envelope table
// with Max and Min halves. A singleSection outside 0 to sections - 1 makes every section an
// envelope.
void CAbutmentBook::LoadCases(int sections, int singleSection)
{
    Write(file, "\r\n\r\n2>计算结果\r\n");
    Write(file, "\r\n<1>截面单项荷载计算\r\n");
    const std::vector<int32_t>& L = p.m_nLoadCases;
    for (int s = 0; s < sections; ++s) {
        if (s == singleSection) {
            const auto& table = At(p.m_ForceTable, s, "单项荷载内力表");
            Write(file, "\r\n    │            %s            ", SectionName(s).c_str());
            Write(file, "\r\n荷载│  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │    荷载    ");
            Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (kN)      (kNm)  │    内容    ");
            Write(file, "\r\n──┼─────────────────────────┼──────");
            // The printed row number is the position in p.m_nLoadCases. The id stored there
            // indexes the table and the load name, so rows stay numbered 0, 1, 2 even when ids
            // skip.
            for (size_t i = 0; i < L.size(); ++i) {
                const TTForce<>& a = At(table, L[i], "单项荷载内力表");
                Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f │%s", static_cast<int>(i), F(a, 0), F(a, 2),
                    F(a, 1), F(a, 4), F(a, 3), LoadName(L[i]).c_str());
            }
        } else {
            const auto& table = At(p.m_EnvelopeTable, s, "单项荷载包络表");
            Write(file, "\r\n    │            %s            ", SectionName(s).c_str());
            Write(file, "\r\n荷载├──────────── Max───────────┬──────────── Min───────────┬──────");
            Write(file, "\r\n    │  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │    荷载    ");
            Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (kN)      (kNm)  │   (kN)      (kN)      (kNm)     (kN)      (kNm)  │    内容    ");
            Write(file, "\r\n──┼─────────────────────────┼─────────────────────────┼──────");
            // The last seven load cases are not listed here.
            for (long long i = 0; i + 7 < static_cast<long long>(L.size()); ++i) {
                const int id = L[static_cast<size_t>(i)];
                const TTMaxMin<>& e = At(table, id, "单项荷载包络表");
                const TTForce<>& a = e.m_Max;
                const TTForce<>& b = e.m_Min;
                Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f │%9.2f %9.2f %9.2f %9.2f %9.2f │%s",
                    static_cast<int>(i), F(a, 0), F(a, 2), F(a, 1), F(a, 4), F(a, 3), F(b, 0), F(b, 2), F(b, 1),
                    F(b, 4), F(b, 3), LoadName(id).c_str());
            }
        }
        Write(file, "\r\n");
    }
}

void CAbutmentBook::Combinations(int sections, int singleSection)
{
    Write(file, "\r\n\r\n<2>截面荷载组合计算\r\n");
    // Kinds form the outer loop, so the tables of all sections for one kind come before the next
    // kind's.
    for (const TKindRows& k : KindRows(Layout())) {
        for (int s = 0; s < sections; ++s) {
            const auto& table = At(p.m_ComboTable, s, "荷载组合表");
            const bool single = s == singleSection;
            Write(file, "\r\n\r\n──┬ %s组合──────────────────────────────────────────────", ComboName(k.kind).c_str());
            if (single) {
                Write(file, "\r\n荷载│                    %s", SectionName(s).c_str());
                Write(file, "\r\n组合│  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │荷载组合");
                Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (kN)      (kNm)  │内    容");
                Write(file, "\r\n──┼─────────────────────────┼────");
            } else {
                Write(file, "\r\n    │                            %s", SectionName(s).c_str());
                Write(file, "\r\n荷载├────────── Max──────────┬────────── Min──────────┬────");
                Write(file, "\r\n组合│ 轴力 N   剪力Qx   弯矩Mx   剪力Qy   弯矩My │ 轴力 N   剪力Qx   弯矩Mx   剪力Qy   弯矩My │荷载组合");
                Write(file, "\r\n编号│  (kN)     (kN)     (kNm)    (kN)    (kNm)  │  (kN)     (kN)     (kNm)    (kN)    (kNm)  │内    容");
                Write(file, "\r\n──┼──────────────────────┼──────────────────────┼────");
            }
            // Rows restart at 0 in each table while j keeps the combination's own number, which
            // also picks its description text. Layout 1's kind 2 rows 30 to 53 therefore print as
            // 0 to 23.
            int row = 0;
            for (int j = k.first; j <= k.last; ++j, ++row) {
                const TTMaxMin<>& e = ComboAt(table, j, k.kind);
                const std::string text = supportbook::ComboDescription(At(p.m_strTexts2, j, "组合说明"));
                const TTForce<>& a = e.m_Max;
                const TTForce<>& b = e.m_Min;
                if (single)
                    Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f │%s", row, F(a, 0), F(a, 2), F(a, 1),
                        F(a, 4), F(a, 3), text.c_str());
                else
                    Write(file, "\r\n%3d │%8.2f %8.2f %8.2f %8.2f %8.2f│%8.2f %8.2f %8.2f %8.2f %8.2f│%s", row,
                        F(a, 0), F(a, 2), F(a, 1), F(a, 4), F(a, 3), F(b, 0), F(b, 2), F(b, 1), F(b, 4), F(b, 3),
                        text.c_str());
            }
        }
    }
}

// The same table as LoadCases' single-section form, but for every section from firstSection up to
// the end index `sections`.
void CAbutmentBook::SectionForces(int firstSection, int sections)
{
    Write(file, "\r\n\r\n2>计算结果\r\n");
    const std::vector<int32_t>& L = p.m_nLoadCases;
    for (int s = firstSection; s < sections; ++s) {
        const auto& table = At(p.m_ForceTable, s, "单项荷载内力表");
        Write(file, "\r\n    │            %s            ", SectionName(s).c_str());
        Write(file, "\r\n荷载│  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │    荷载    ");
        Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (kN)      (kNm)  │    内容    ");
        Write(file, "\r\n──┼─────────────────────────┼──────");
        // The last seven load cases are not listed.
        for (long long i = 0; i + 7 < static_cast<long long>(L.size()); ++i) {
            const int id = L[static_cast<size_t>(i)];
            const TTForce<>& a = At(table, id, "单项荷载内力表");
            Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f │%s", static_cast<int>(i), F(a, 0), F(a, 2), F(a, 1),
                F(a, 4), F(a, 3), LoadName(id).c_str());
        }
        Write(file, "\r\n");
    }
}

void CAbutmentBook::SectionCombinations(int firstSection, int sections)
{
    Write(file, "\r\n\r\n<2>截面荷载组合计算\r\n");
    for (const TKindRows& k : KindRows(Layout())) {
        for (int s = firstSection; s < sections; ++s) {
            const auto& table = At(p.m_ComboTable, s, "荷载组合表");
            Write(file, "\r\n\r\n──┬ %s组合──────────────────────────────────────────────", ComboName(k.kind).c_str());
            Write(file, "\r\n荷载│                    %s", SectionName(s).c_str());
            Write(file, "\r\n组合│  轴力 N    剪力Qx    弯矩 Mx   剪力Qy    弯矩 My │荷载组合");
            Write(file, "\r\n编号│   (kN)      (kN)      (kNm)     (kN)      (kNm)  │内    容");
            Write(file, "\r\n──┼─────────────────────────┼────");
            int row = 0;
            for (int j = k.first; j <= k.last; ++j, ++row) {
                // Only the Max half of each combination is printed here.
                const TTForce<>& a = ComboAt(table, j, k.kind).m_Max;
                const std::string text = supportbook::ComboDescription(At(p.m_strTexts2, j, "组合说明"));
                Write(file, "\r\n%3d │%9.2f %9.2f %9.2f %9.2f %9.2f │%s", row, F(a, 0), F(a, 2), F(a, 1), F(a, 4),
                    F(a, 3), text.c_str());
            }
        }
    }
}

void CAbutmentBook::ColumnReinforcement(int record, const TMaterial& material)
{
    Write(file, "\r\n\r\n<3>台身截面配筋计算\r\n");
    theLog.Printf("\r\n <--- <3>台身截面配筋计算 ---> \r\n");
    At(p.m_Results, 7, "结果记录");  // the list holds at least eight records
    const CSectionShape* shape = At(p.m_Sections1, 0, "验算截面").get();
    // A missing section shape throws CShortResult before any shape line is written.
    if (!shape)
        throw supportbook::CShortResult{"验算截面"};
    // The first shape parameter is doubled for the printed diameter D.
    Write(file, "\r\n(1)形状：%s, 直径D = %-.3fm, 计算长度L0 = %-.3fm", shape->GetName().c_str(),
        2 * At(shape->GetParams(), 0, "柱身截面参数"), shape->GetCalcLength());
    std::string materialText;
    material.WriteText(materialText, nullptr);
    Write(file, "\r\n(2)材料：%s", materialText.c_str());
    // Layout 1 writes the headers of kinds 0 to 2 and the stirrup heading with no rows, and
    // returns before any result record is read.
    if (Layout() == 1) {
        Write(file, "\r\n(3)主筋：");
        for (int g = 0; g < 3; ++g) {
            Write(file, "\r\n──┬ %s组合───────────────────────────────", ComboName(g).c_str());
            Write(file, "\r\n    │               Max                │               Min                ");
            Write(file, "\r\n荷载├─────┬─────┬─────┼─────┬─────┬─────");
            Write(file, "\r\n组合│   轴力N  │   弯矩M  │     As   │   轴力N  │   弯矩M  │     As   ");
            Write(file, "\r\n编号│   (kN)   │   (kNm)  │   (cm^2)  │   (kN)   │   (kNm)  │   (cm^2)  ");
            Write(file, "\r\n──┼─────┼─────┼─────┼─────┼─────┼─────");
        }
        Write(file, "\r\n(4)箍筋：");
        return;
    }
    const std::vector<double>& R = D(record);
    const auto& table = At(p.m_ComboTable, 0, "荷载组合表");
    // Kind, first combination row, rows, first area position.
    struct TBarsTable {
        int kind, first, rows, position;
    };
    // Each combination row holds four values: the Max area at the position and the Min area two
    // places on. Positions run on without gaps: kind 0's 14 rows fill 0 to 55 and kind 3's rows 14
    // to 37 fill 56 to 151. Kinds 1 and 2 both read from 152 onward, so they show the same areas.
    const TBarsTable tables[] = {{0, 0, 14, 0}, {3, 14, 24, 56}, {1, 0, 14, 152}, {2, 0, 14, 152}};
    for (const TBarsTable& t : tables) {
        // Kinds 0 and 3 read below 152 and are collected as ultimate; kinds 1 and 2 are collected
        // as serviceability. Each table collects once, so the summary gets two entries of each
        // name.
        const bool ultimate = t.position < 152;
        // Only kinds 0 and 1 open a numbered heading; the kind 3 and kind 2 tables follow under
        // those headings.
        if (t.kind == 0)
            Write(file, "\r\n(3)按承载能力极限状态计算主筋：");
        else if (t.kind == 1)
            Write(file, "\r\n(4)按正常使用极限状态计算主筋：");
        Write(file, "\r\n──┬ %s组合───────────────────────────────────────────", ComboName(t.kind).c_str());
        Write(file, "\r\n    │                     Max                      │                     Min                      ");
        Write(file, "\r\n荷载├─────┬─────┬─────┬─────┼─────┬─────┬─────┬─────");
        Write(file, "\r\n组合│   轴力N  │  弯矩Mx  │  弯矩My  │     As   │   轴力N  │  弯矩Mx  │  弯矩My  │     As   ");
        Write(file, "\r\n编号│   (kN)   │   (kNm)  │   (kNm)  │   (cm^2)  │   (kN)   │   (kNm)  │   (kNm)  │   (cm^2)   ");
        Write(file, "\r\n──┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────");
        std::vector<double> areas;
        for (int r = 0; r < t.rows; ++r) {
            const TTMaxMin<>& e = ComboAt(table, t.first + r, t.kind);
            const int b = t.position + 4 * r;
            // Stored areas are multiplied by 10000 for the cm^2 columns. Row r of kind 3 reads
            // positions 56 + 4r and 58 + 4r, for example 148 and 150 for r = 23.
            const double max = 10000 * At(R, b, "柱身配筋"), min = 10000 * At(R, b + 2, "柱身配筋");
            areas.insert(areas.end(), {max, min});
            const TTForce<>& x = e.m_Max;
            const TTForce<>& n = e.m_Min;
            // The force columns are components 0, 1 and 3, printed as N, Mx and My; rows here are
            // numbered from 1.
            Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f", r + 1, F(x, 0), F(x, 1),
                F(x, 3), max, F(n, 0), F(n, 1), F(n, 3), min);
        }
        Collect(ultimate ? "墩身-承载能力As" : "墩身-正常使用As", MaxOf(areas), true);
    }
}

// Writes only the pile-top forces and pile reinforcement; Foundation adds the footing check and
// the pile cap around these.
void CAbutmentBook::Piles(const TAbutmentFoundationRecords& records)
{
    PileTopForces(records);
    PileReinforcement(records);
}

void CAbutmentBook::BodyReinforcement(int firstRecord, const TMaterial& material)
{
    Write(file, "\r\n\r\n<3>台身截面配筋计算\r\n");
    At(p.m_Results, 9, "结果记录");  // the list holds at least ten records
    std::string materialText;
    material.WriteText(materialText, nullptr);
    // Sections 0 and 1 each use their own result record (firstRecord + a) and their own
    // combination table.
    for (int a = 0; a < 2; ++a) {
        if (a == 1)
            Write(file, "\r\n");
        const std::string name = SectionName(a);
        Write(file, "\r\n%d)%s", a + 1, name.c_str());
        const CSectionShape* shape = At(p.m_Sections1, a, "验算截面").get();
        if (!shape)
            throw supportbook::CShortResult{"验算截面"};
        Write(file, "\r\n(1)形状：%s, 高度H = %-.3fm, 宽度B = %-.3fm, 计算长度L0 = %-.3fm", shape->GetName().c_str(),
            shape->m_dHeight, shape->m_dWidth, shape->GetCalcLength());
        Write(file, "\r\n(2)材料：%s", materialText.c_str());
        // In layout 1 each section gets only empty headers for kinds 0 and 1 plus the stirrup
        // heading, and no record is read.
        if (Layout() == 1) {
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
            continue;
        }
        const std::vector<double>& R = D(firstRecord + a);
        const auto& table = At(p.m_ComboTable, a, "荷载组合表");
        for (int kind = 0; kind < 3; ++kind) {
            if (kind == 0)
                Write(file, "\r\n(3)按承载能力极限状态计算主筋：");
            else if (kind == 1)
                Write(file, "\r\n(4)按正常使用极限状态计算主筋：");
            Write(file, "\r\n──┬ %s组合───────────────────────────────────────────────────────", ComboName(kind).c_str());
            Write(file, "\r\n    │                           Max                            │                           Min                            ");
            Write(file, "\r\n荷载├─────┬─────┬─────┬─────┬─────┼─────┬─────┬─────┬─────┬─────");
            Write(file, "\r\n组合│   轴力N  │  弯矩Mx  │  弯矩My  │    As1   │    As2   │   轴力N  │  弯矩Mx  │  弯矩My  │     As1  │     As2  ");
            Write(file, "\r\n编号│   (kN)   │   (kNm)  │   (kNm)  │   (cm^2)  │   (cm^2)  │   (kN)   │   (kNm)  │   (kNm)  │   (cm^2)  │   (cm^2)  ");
            Write(file, "\r\n──┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────");
            std::vector<double> as1, as2;
            for (int j = 0; j < kCombinations; ++j) {
                const TTMaxMin<>& e = ComboAt(table, j, kind);
                // Ultimate: four areas per row; serviceability: the same areas for both kinds.
                const int b = kind == 0 ? 4 * j : 152 + 4 * j;
                const double max1 = 10000 * At(R, b, "台身配筋"), max2 = 10000 * At(R, b + 1, "台身配筋");
                const double min1 = 10000 * At(R, b + 2, "台身配筋"), min2 = 10000 * At(R, b + 3, "台身配筋");
                as1.insert(as1.end(), {max1, min1});
                as2.insert(as2.end(), {max2, min2});
                const TTForce<>& x = e.m_Max;
                const TTForce<>& n = e.m_Min;
                Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f", j + 1,
                    F(x, 0), F(x, 1), F(x, 3), max1, max2, F(n, 0), F(n, 1), F(n, 3), min1, min2);
            }
            const char* state = kind == 0 ? "承载能力" : "正常使用";
            // One As1 and one As2 maximum are collected per section and kind. Kinds 1 and 2 share
            // the name 正常使用, so two sections yield twelve entries with repeated names.
            Collect(FormatC("台身-%s-%sAs1", name.c_str(), state), MaxOf(as1), true);
            Collect(FormatC("台身-%s-%sAs2", name.c_str(), state), MaxOf(as2), true);
        }
    }
}

// ---- foundation -----------------------------------------------------------------------------

void CAbutmentBook::PileGrid(int kind, int maxRecord)
{
    const std::vector<double>& R1 = D(maxRecord);
    // The pile count comes from the first row of p.m_Table2, and every printed row is read at that
    // many columns.
    const long long piles = static_cast<long long>(At(p.m_Table2, 0, "桩顶力表").size());
    std::vector<std::string> titles;
    for (long long i = 0; i < piles; ++i)
        titles.push_back(FormatC("%d#桩", static_cast<int>(i + 1)));
    titles.push_back("MAX");
    titles.push_back("MIN");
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
    for (int c = 0; c < kCombinations; ++c) {
        // p.m_Table2 holds five rows per combination, one per kind. Combination c of kind 4 is row
        // 5c + 4, for example row 19 for c = 3.
        const std::vector<double>& row = At(p.m_Table2, 5 * c + kind, "桩顶力表");
        std::string line = FormatC(" %2d ", c + 1);
        for (long long i = 0; i < piles; ++i)
            line += FormatC("│%10.2f", At(row, i, "桩顶力表"));
        // The record keeps 76 values per kind, with maxima at 76·kind + c and minima 38 further
        // on. Kind 4, combination 0 reads positions 304 and 342.
        line += FormatC("│%10.2f", At(R1, 76 * kind + c, "桩顶力"));
        line += FormatC("│%10.2f", At(R1, 76 * kind + 38 + c, "桩顶力"));
        Write(file, "%s\r\n", line.c_str());
    }
}

void CAbutmentBook::PileTopForces(const TAbutmentFoundationRecords& r)
{
    Write(file, "\r\n1)桩顶力计算：");
    // Layout 1 prints 30 rows from r.pileTopForces and then the summary record. The 2004 layout
    // prints only the grid of kind 4.
    if (Layout() == 1) {
        const std::vector<double>& d = D(r.pileTopForces);
        auto v = [&](int i) { return At(d, i, "桩顶力"); };
        Write(file, "\r\n荷载│    ELU Fondamental   │    ELU Accidentel    │       ELS Rare       │  ELS Quasi Permanent ");
        Write(file, "\r\n组合├─────┬─────┼─────┬─────┼─────┬─────┼─────┬─────");
        Write(file, "\r\n编号│    Max   │    Min   │    Max   │    Min   │    Max   │    Min   │    Max   │    Min   ");
        Write(file, "\r\n──┼─────┼─────┼─────┼─────┼─────┼─────┼─────┼─────");
        // The column pairs read fixed bases plus the row: 0/54, 246/300, then 108/162. Rows 1–2
        // blank the third header pair and print 108/162 under the last one. Rows 3–24 print them
        // under the third pair and blank the last. Rows 25–30 also blank the second pair.
        for (int c = 0; c < 30; ++c) {
            if (c < 2)
                Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│    ──  │    ──  │%10.2f│%10.2f", c + 1, v(c),
                    v(54 + c), v(246 + c), v(300 + c), v(108 + c), v(162 + c));
            else if (c < 24)
                Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│    ──  │    ──  ", c + 1, v(c),
                    v(54 + c), v(246 + c), v(300 + c), v(108 + c), v(162 + c));
            else
                Write(file, "\r\n%3d │%10.2f│%10.2f│    ──  │    ──  │%10.2f│%10.2f│    ──  │    ──  ", c + 1, v(c),
                    v(54 + c), v(108 + c), v(162 + c));
        }
        // The summary record holds max/min pairs: w(0) to w(7) for the four lines above, and w(8)
        // to w(11) for the two combinations under the Chinese code.
        const std::vector<double>& e = D(r.pileTopSummary);
        auto w = [&](int i) { return At(e, i, "桩顶力"); };
        Write(file, "\r\n");
        Write(file, "\r\n       桩顶力       │最大(kN)│最小(kN)");
        Write(file, "\r\n──────────┼────┼────");
        Write(file, "\r\n ELU Fondamental    │%8.2f│%8.2f", w(0), w(1));
        Write(file, "\r\n ELU Accidentel     │%8.2f│%8.2f", w(2), w(3));
        Write(file, "\r\n ELS Rare           │%8.2f│%8.2f", w(4), w(5));
        Write(file, "\r\n ELS Quasi Permanent│%8.2f│%8.2f", w(6), w(7));
        Write(file, "\r\n\r\n▲注：最小桩顶力小于0时进行桩基抗拔性验算！");
        Write(file, "\r\n中国规范组合");
        Write(file, "\r\n桩顶力│最大(kN)│最小(kN)");
        Write(file, "\r\n───┼────┼────");
        Write(file, "\r\n组合1 │%8.2f│%8.2f", w(8), w(9));
        Write(file, "\r\n组合2 │%8.2f│%8.2f", w(10), w(11));
        return;
    }
    Write(file, "\r\n");
    Write(file, "荷载│%s组合\r\n", ComboName(4).c_str());
    PileGrid(4, r.pileTopForces);
    const std::vector<double>& e = D(r.pileTopSummary);
    Write(file, "\r\n 桩顶力 │最大(kN)│最小(kN)");
    Write(file, "\r\n────┼────┼────");
    // Positions 4 and 5 of the summary record are kind 4's maximum and minimum. Only the maximum
    // is collected, and only when r.collectSummary is set.
    Write(file, "\r\n%s组合│%8.2f│%8.2f", ComboName(4).c_str(), At(e, 4, "桩顶力"), At(e, 5, "桩顶力"));
    Collect("最大桩顶力", At(e, 4, "桩顶力"), r.collectSummary);
}

namespace {

// One kind's pile table: N and the second value (M or Q) at their maxima and minima, a third value
// in its two columns.
struct TPileRows {
    std::vector<double> n1, v1, x1, n2, v2, x2;
};

}  // namespace

void CAbutmentBook::PileReinforcement(const TAbutmentFoundationRecords& r)
{
    Write(file, "\r\n\r\n2)桩身截面配筋计算：");
    const CSectionShape* shape = At(p.m_Sections1, r.pileSection, "验算截面").get();
    if (!shape)
        throw supportbook::CShortResult{"验算截面"};
    const double radius = At(shape->GetParams(), 0, "桩截面参数");
    Write(file, "\r\n(1)形状：%s, 直径D = %-.3fm, 计算长度L0 = %-.3fm", shape->GetName().c_str(), 2 * radius,
        shape->GetCalcLength());
    std::string material;
    p.m_PileGroup.m_Material.WriteText(material, nullptr);
    Write(file, "\r\n(2)材料：%s", material.c_str());

    // Prints one kind's table. Its row count is the length of t.n1, so all six lists need that
    // length, which `rows` gives them.
    auto table = [&](int kind, bool stirrups, const TPileRows& t) {
        Write(file, "\r\n──┬ %s组合───────────────────────────────", ComboName(kind).c_str());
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
        for (size_t i = 0; i < t.n1.size(); ++i)
            Write(file, "\r\n%3d │%10.2f│%10.2f│%10.2f│%10.2f│%10.2f│%10.2f", static_cast<int>(i + 1), t.n1[i], t.v1[i],
                t.x1[i], t.n2[i], t.v2[i], t.x2[i]);
    };
    // N and the second value of `rows` combinations from a record at base b, with the offsets of
    // the layout (2004: 38 apart; Algerian: 54 apart).
    auto rows = [&](const std::vector<double>& d, int b, int step, int count, auto third1, auto third2) {
        // For row c the four values sit at b + c, b + step + c, b + 2·step + c and b + 3·step + c.
        // The two third columns come from the callers' functions.
        TPileRows t;
        for (int c = 0; c < count; ++c) {
            t.n1.push_back(At(d, b + c, "桩身内力"));
            t.v1.push_back(At(d, b + step + c, "桩身内力"));
            t.n2.push_back(At(d, b + 2 * step + c, "桩身内力"));
            t.v2.push_back(At(d, b + 3 * step + c, "桩身内力"));
            t.x1.push_back(third1(c));
            t.x2.push_back(third2(c));
        }
        return t;
    };
    if (Layout() == 1) {
        const std::vector<double>& N = D(r.pileForces);
        const double as = At(D(r.pileBars), 0, "桩身配筋");
        auto fixed = [as](int) { return as; };
        Write(file, "\r\n(3)主筋：");
        for (int t = 0; t < 3; ++t)
            table(t, false, rows(N, 216 * t + (t == 2 ? 30 : 0), 54, t < 2 ? 30 : 24, fixed, fixed));
        const std::vector<double>& Q = D(r.pileShears);
        const double st = At(D(r.pileStirrups), 0, "桩身箍筋");
        auto spacing = [st](int) { return st; };
        Write(file, "\r\n(4)箍筋：");
        // Stirrup tables are written only for kinds 0 and 2, each repeating the single spacing
        // from r.pileStirrups.
        for (int t : {0, 2})
            table(t, true, rows(Q, 216 * t + (t == 2 ? 30 : 0), 54, t < 2 ? 30 : 24, spacing, spacing));
        return;
    }
    const std::vector<double>& N = D(r.pileForces);
    const std::vector<double>& B = D(r.pileBars);
    // base is copied into the returned function, which reads B at base + 4c, times 10000. For
    // example, area(152) at c = 1 reads position 156.
    auto area = [&](int base) { return [&, base](int c) { return 10000 * At(B, base + 4 * c, "桩身配筋"); }; };
    Write(file, "\r\n(3)按承载能力极限状态计算主筋：");
    // Kind 0 reads N from base 0 with 38 between groups; its Max areas start at B position 0 and
    // its Min areas at 2.
    TPileRows t0 = rows(N, 0, 38, kCombinations, area(0), area(2));
    table(0, false, t0);
    // The Min areas are appended to the Max ones, so the collected value is the largest of both
    // columns.
    t0.x1.insert(t0.x1.end(), t0.x2.begin(), t0.x2.end());
    Collect("桩身-承载能力As", MaxOf(t0.x1), r.collectSummary);
    Write(file, "\r\n(4)按正常使用极限状态计算主筋：");
    for (int kind = 1; kind <= 2; ++kind) {
        // Kinds 1 and 2 read N from bases 152 and 304 but the same areas from 152 and 154. Each
        // collects under the serviceability name.
        TPileRows t = rows(N, 152 * kind, 38, kCombinations, area(152), area(154));
        table(kind, false, t);
        t.x1.insert(t.x1.end(), t.x2.begin(), t.x2.end());
        Collect("桩身-正常使用As", MaxOf(t.x1), r.collectSummary);
    }
}

void CAbutmentBook::PileCap(const TAbutmentFoundationRecords& r)
{
    Write(file, "\r\n\r\n3)承台计算：");
    // γ0 is the importance factor only when cc is the JTG 2004 code content; otherwise it stays 1.
    // It scales the printed design forces, never the capacities or areas.
    double gamma0 = 1.0;
    if (const auto* jtg = dynamic_cast<const JTG2004::CCodeContentInJTG2004*>(cc))
        gamma0 = jtg->GetImportanceFactor(p.m_ProjectInfo.m_nClass2);
    std::vector<CResult> caps;
    // The cap record must unpack into at least one sub-record per combination (14), or
    // CShortResult is thrown before any cap table is written.
    if (!supportbook::UnpackResults(At(p.m_Results, r.pileCap, "结果记录"), caps) ||
        caps.size() < static_cast<size_t>(kCombinations))
        throw supportbook::CShortResult{"承台结果"};
    if (p.m_Foundation.GetKind() == TFoundationBlock::DumbbellCap)
        Write(file, "\r\n    本桥台采用的是哑铃型承台，这里仅对较不利受力侧的铃齿进行验算。");
    const std::vector<int32_t>& first = caps[0].ints;
    // Every sub-record's doubles are read from offset Z, taken from position 7 of the first
    // sub-record's ints, so dv(m, i) is caps[m].doubles[Z + i].
    const long long Z = At(first, 7, "承台结果");
    auto dv = [&](int m, long long i) { return At(caps[static_cast<size_t>(m)].doubles, Z + i, "承台结果"); };

    Write(file, "\r\n(1)承台底面单桩竖向力设计值");
    Write(file, "\r\n荷载│%s组合\r\n", ComboName(0).c_str());
    // The vertical forces under the cap are the kind-0 grid of the same pile-top record.
    PileGrid(0, r.pileTopForces);

    Write(file, "\r\n(2)配筋计算\r\n");
    Write(file, "组合│序│ 计算 │计算│计算│弯矩设计值│配筋面积│计算│压杆设计值│压杆承载力│配筋面积│拉杆设计值│拉杆承载力\r\n");
    Write(file, "序号│号│ 方向 │位置│方式│γ0Md(kNm)│ As(cm^2)│方式│γ0 Dd(kN)│  Du(kN)  │ As(cm^2)│γ0 Td(kN)│  Tu(kN)  \r\n");
    // A value of 0 or less prints a dash, so a check with no value shows an empty cell.
    auto force = [](double v) { return v > 0 ? PadString(FormatFixed(v, 2), 10, 1) : PadString("─", 10, 2); };
    auto area = [](double v) { return v > 0 ? PadString(FormatFixed(v * 10000, 1), 8, 1) : PadString("─", 8, 2); };
    for (int m = 0; m < kCombinations; ++m) {
        Write(file, "──┼─┼───┼──┼──┼─────┼────┼──┼─────┼─────┼────┼─────┼─────\r\n");
        for (int q = 0; q < 4; ++q) {
            const std::string label = q == 0 ? "基本" : q == 1 ? "组合" : q == 2 ? "    " + FormatC(" %2d#", m + 1) : "    ";
            // Each of the four lines (along or across, left or right) reads seven values from 4 +
            // 7q, in the column order of the header. For q = 2 that means positions 18 to 24.
            const long long o = 4 + 7 * q;
            Write(file, "%s│%2d│%s│%s│梁式│%s│%s│杆式│%s│%s│%s│%s│%s\r\n", label.c_str(), q + 1,
                q < 2 ? "顺桥向" : "横桥向", q % 2 == 0 ? "左侧" : "右侧", force(gamma0 * dv(m, o)).c_str(),
                area(dv(m, o + 1)).c_str(), force(gamma0 * dv(m, o + 2)).c_str(), force(dv(m, o + 3)).c_str(),
                area(dv(m, o + 4)).c_str(), force(gamma0 * dv(m, o + 5)).c_str(), force(dv(m, o + 6)).c_str());
        }
    }
    std::vector<double> along, across;
    // Required areas sit at 0 (along) and 2 (across) in each sub-record. Their maxima over the 14
    // combinations are later set against the minimum-ratio areas at 1 and 3 of the first
    // sub-record.
    for (int m = 0; m < kCombinations; ++m) {
        along.push_back(dv(m, 0));
        across.push_back(dv(m, 2));
    }
    const double needAlong = MaxOf(along), needAcross = MaxOf(across);
    // The minimum-ratio areas of the first sub-record.
    const double minAlong = dv(0, 1), minAcross = dv(0, 3);
    int concrete = 0, bar = 0, diameterIndex = 0;
    double cover = 0;
    p.m_Foundation.GetMaterial(concrete, bar, diameterIndex, cover);
    int diameter = 0;
    try {
        // Option list 5 gives the bar diameter, scaled by 0.001 into d. A null cc or a lookup that
        // throws leaves 0, and then both bar counts are 0.
        diameter = cc ? cc->GetOptionValue(5, diameterIndex) : 0;
    } catch (const std::exception&) {
        diameter = 0;
    }
    const double d = diameter * 0.001;
    // Bars are counted for the larger of the required and minimum-ratio areas.
    const int countAlong = d > 0 ? BarCount(std::max(needAlong, minAlong), d) : 0;
    const int countAcross = d > 0 ? BarCount(std::max(needAcross, minAcross), d) : 0;
    Write(file, "\r\n");
    Write(file, "承台顺桥向配筋面积: %.1f cm^2 (最小率配筋面积：%.1f cm^2), 建议配筋：%s = %.1f cm^2\r\n",
        needAlong * 10000, minAlong * 10000, supportbook::FormatBarDesignation(m_code, countAlong, diameter).c_str(),
        BarsArea(countAlong, d) * 10000);
    Write(file, "承台横桥向配筋面积: %.1f cm^2 (最小率配筋面积：%.1f cm^2), 建议配筋：%s = %.1f cm^2\r\n",
        needAcross * 10000, minAcross * 10000, supportbook::FormatBarDesignation(m_code, countAcross, diameter).c_str(),
        BarsArea(countAcross, d) * 10000);
    Collect("承台-顺桥向配筋", needAlong * 10000, r.collectSummary);
    Collect("承台-横桥向配筋", needAcross * 10000, r.collectSummary);

    Write(file, "\r\n(3)抗剪验算\r\n");
    const int counts[4] = {At(first, 3, "承台结果"), At(first, 4, "承台结果"), At(first, 5, "承台结果"),
        At(first, 6, "承台结果")};
    // The first sub-record's ints 3 to 6 give the number of shear sections for each direction and
    // side. If all four are zero, the note replaces the table.
    if (counts[0] + counts[1] + counts[2] + counts[3] == 0) {
        Write(file, "该承台无斜截面破坏面，不需要做抗剪计算。\r\n");
    } else {
        Write(file, "组  合│序│ 计算 │ 计算 │剪力设计值│抗剪承载力│  备  \r\n");
        Write(file, "序  号│号│ 方向 │ 位置 │γ0 Vd(kN)│  Vu(kN)  │  注  \r\n");
        const char* dirs[4] = {"顺桥向", "顺桥向", "横桥向", "横桥向"};
        const char* sides[4] = {"左侧", "右侧", "左侧", "右侧"};
        for (int m = 0; m < kCombinations; ++m) {
            Write(file, "───┼─┼───┼───┼─────┼─────┼───\r\n");
            int row = 0;
            long long section = 0;
            for (int g = 0; g < 4; ++g) {
                for (int k = 0; k < counts[g]; ++k, ++row, ++section) {
                    // Sections are numbered on across the four groups, each taking a pair from 40.
                    // Counts {1, 2, 0, 1} read pairs at 40, 42, 44 and 46. A row passes when γ0·Vd
                    // ≤ Vu.
                    const double vd = gamma0 * dv(m, 40 + 2 * section), vu = dv(m, 41 + 2 * section);
                    const std::string label = row == 0 ? "基本组" : row == 1 ? FormatC("合 %2d#", m + 1) : "      ";
                    Write(file, "%s│%2d│%s│%s%2d│%10.2f│%10.2f│%s\r\n", label.c_str(), row + 1, dirs[g], sides[g],
                        k + 1, vd, vu, vd <= vu ? " 满足 " : "不满足");
                }
            }
        }
    }

    Write(file, "\r\n(4)抗冲切验算\r\n");
    Write(file, "组合│序│  验    算  │冲切力设计值│抗冲切承载力│  备  \r\n");
    Write(file, "序号│号│  位    置  │ γ0 Fld(kN)│   Flu(kN)  │  注  \r\n");
    const char* places[4] = {"  中心向下  ", "  角桩向上  ", "边桩向上(顺)", "边桩向上(横)"};
    for (int m = 0; m < kCombinations; ++m) {
        Write(file, "──┼─┼──────┼──────┼──────┼───\r\n");
        for (int c = 0; c < 4; ++c) {
            const std::string label = c == 0 ? "基本" : c == 1 ? "组合" : c == 2 ? FormatC(" %2d#", m + 1) : "    ";
            // Four punching checks per combination read pairs at 32 to 39: the design force, then
            // the capacity.
            const double fd = gamma0 * dv(m, 32 + 2 * c), fu = dv(m, 33 + 2 * c);
            Write(file, "%s│%2d│%s│%12.2f│%12.2f│%s\r\n", label.c_str(), c + 1, places[c], fd, fu,
                fd <= fu ? " 满足 " : "不满足");
        }
    }
}

void CAbutmentBook::Foundation(const TAbutmentFoundationRecords& r)
{
    Write(file, "\r\n\r\n<4>基础计算\r\n");
    // A footing gets only a note. Any other foundation gets the pile sections, and the pile cap
    // follows only in layout 0 when the block is a pile cap.
    if (p.m_Foundation.IsFooting()) {
        Write(file, "    本桥台采用扩大基础。\r\n");
        return;
    }
    Write(file, "    本桥台采用桩基础。\r\n");
    PileTopForces(r);
    PileReinforcement(r);
    if (Layout() == 0 && p.m_Foundation.IsPileCap())
        PileCap(r);
}

void CAbutmentBook::Summary()
{
    Write(file, "\r\n=====================================\r\n");
    Write(file, "本桥台结果汇总\r\n");
    // Entries are numbered from 0 in the order Collect received them.
    for (size_t i = 0; i < summary.size(); ++i)
        Write(file, "[%3d]%s  : %.2f\r\n", static_cast<int>(i), summary[i].name.c_str(), summary[i].value);
    Write(file, "=====================================\r\n");
}

// ---- input echo -----------------------------------------------------------------------------

void WriteAbutmentInput(const CGeneralAPData& a, const TAbutmentInput& in, CUnicodeTextFile* file, int noHeader,
    int withInput)
{
    theLog.Printf("\r\n%s计算-输出文本计算书\r\n", in.typeName);
    if (CGeneralCodeContent* cc = GetCodeContent(a.m_ProjectInfo.m_nCodeIndex))
        cc->FillOptionLists(0);
    // The ear-wall and cap-beam texts take the superstructure's skew.
    const double skew = a.m_Superstructure.m_dSkew;
    std::string text;
    // With noHeader 0 the title, project information and, later, the superstructure's own text are
    // written; the superstructure's load text is written either way.
    if (noHeader == 0) {
        Write(file, "%s", supportbook::kBaseTitle);
        Write(file, "\r\n\r\n\t\t\t%s计算\r\n\r\n", in.typeName);
        a.m_ProjectInfo.WriteText(text, file, 1);
    }
    // When withInput is 0 or the output form is negative, only the header part is written.
    if (!withInput || a.m_ProjectInfo.m_nOutputForm < 0)
        return;
    Write(file, "\r\n\r\n[桥台计算信息]");
    Write(file, "\r\n──上部结构信息──");
    if (noHeader == 0)
        a.m_Superstructure.WriteText(text, file, 1);
    a.m_Superstructure.WriteLoadText(text, file, 1);
    // Each optional record is written only when its pointer is set. The cone takes in.coneMode,
    // and the body's text comes from the in.body callback.
    if (in.backfill)
        in.backfill->WriteText(text, file, true);
    a.m_Seismic.WriteText(text, file, 1);
    Write(file, "\r\n──台身信息──");
    if (in.wingWalls)
        in.wingWalls->WriteText(text, file, ABUTMENT_TEXT_RIB_COLUMN, skew);
    if (in.backWall)
        in.backWall->WriteText(text, file, ABUTMENT_TEXT_RIB_COLUMN);
    if (in.slab)
        in.slab->WriteText(text, file);
    if (in.capBeam)
        in.capBeam->WriteText(text, file, 0, skew);
    supportbook::WriteBearings(a, false, text, file);
    if (in.stoppers)
        in.stoppers->WriteText(text, file);
    if (in.cone)
        in.cone->WriteText(text, file, in.coneMode);
    if (in.body)
        in.body(text, file);
    Write(file, "\r\n──基础信息──");
    if (in.foundationBlock)
        a.m_Foundation.WriteText(text, file, 12, 90.0);
    a.m_PileGroup.WriteText(text, file);
    a.m_Soil.WriteText(text, file, false);
    // The warning needs both a file and a failing pile analysis at in.leverArm.
    if (file && AbutmentPileAnalysisFails(a, in.leverArm))
        Write(file, "\r\n    注意：群桩按m法分析失败，桥台纵向刚度无法计算（不参与水平力分配），横向刚度未计入基础变形，"
                    "请检查桩基与地基土数据！");
}
