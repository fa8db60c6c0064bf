// The pile-top force summary of the whole bridge (text and Word) and the further Word documents of
// the Algerian rules.
#include "bridge/PileTopSummary.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/ENTbridge.h"
#include "model/codes/CodeContent.h"
#include "model/util/Text.h"
#include "output/MSWord.h"
#include "output/UnicodeTextFile.h"
#include "output/VxDebug.h"
#include "platform/DateTime.h"
#include "platform/Prompt.h"

namespace {

// The values a support hands to the summary (CENTbridge::m_APSummary).
constexpr int kCode0StandardMax = 0, kCode0StandardMin = 1;
// The code-0 and code-1 indexes are two layouts of the same per-support vector; the summary reads
// indexes 0 to 13 of the code-1 layout except 8 and 11, and 0 to 5 of the code-0 layout.
constexpr int kCode0SeismicE1Max = 2, kCode0SeismicE1Min = 3;
constexpr int kCode0SeismicE2Max = 4, kCode0SeismicE2Min = 5;
constexpr int kCode1UltimateMax = 0, kCode1RareMax = 1, kCode1AccidentalMax = 2;
constexpr int kCode1UltimateMin = 3, kCode1RareMin = 4, kCode1AccidentalMin = 5;
constexpr int kCode1Combo1Max = 6, kCode1Combo2Max = 7, kCode1Combo1Min = 9, kCode1Combo2Min = 10;
constexpr int kCode1QuasiMax = 12, kCode1QuasiMin = 13;

// The Algerian code's lists of the seismic notes: zone, site soil, importance.
constexpr int kListSeismicZone = 35;
constexpr int kListSiteSoil = 34;
constexpr int kListImportance = 36;

// The text a cell shows for a support whose run gave no usable values.
const char* const kFailedCell = "失败";

// Note 1 is written for every code; note 2 (SeismicNote) and note 3 follow it only in the code-1
// tables, so a code-0 summary ends its notes at 1.
const char* const kNote1 = "\r\n注：\r\n1、当最小桩顶力 < 0 时，应按规范要求进行桩基抗拔性验算！\r\n";
const char* const kNote3[] = {"3、中国规范组合说明(组合系数均为1.0)：\r\n", "    组合 1：恒载+汽车\r\n",
    "    组合 2：恒载+汽车+制动力+水平温度力\r\n"};

// One support's row data: its labels and its values (null when it failed).
struct TSummaryRow {
    // The number GetAPNumber gives for the support, which depends on the bridge's code index.
    int number = 0;
    const char* kind = "墩";   // "台" for the first and the last support
    const char* bearings = "滑板";
    // Points into bridge.m_APSummary, so a row is only valid while the bridge and that vector stay
    // unchanged.
    const std::vector<double>* values = nullptr;
};

std::vector<TSummaryRow> SummaryRows(const CENTbridge& bridge)
{
    // Rows stop at the shorter of the summary and the support list: 5 supports with 4 summary
    // entries give 4 rows, and surplus entries are ignored.
    const int n = static_cast<int>(std::min(bridge.m_APSummary.size(), static_cast<size_t>(bridge.GetAPCount())));
    std::vector<TSummaryRow> rows(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        TSummaryRow& r = rows[static_cast<size_t>(i)];
        r.number = GetAPNumber(i, bridge.GetCodeIndex());
        r.kind = SupportKindLabel(i, n);
        r.bearings = bridge.AP(i).m_Bearings.IsFixedRow(true) ? "橡胶" : "滑板";
        const std::vector<double>& v = bridge.m_APSummary[static_cast<size_t>(i)];
        // Only a vector of exactly kSummaryValues entries counts; an empty one or any other length
        // leaves values null, and the row prints the failure text.
        if (v.size() == static_cast<size_t>(CENTbridge::kSummaryValues))
            r.values = &v;
    }
    return rows;
}

// A value of the text table in its 8-byte field ("%8.2f"), or the failure.
std::string TextValue(const TSummaryRow& r, int k)
{
    // The failure text is padded to the same 8-column field, so a failed support's cells line up
    // with the values.
    return r.values ? FormatC("%8.2f", (*r.values)[static_cast<size_t>(k)]) : PadString(kFailedCell, 8, 1);
}

// A value of the Word table.
std::string WordValue(const TSummaryRow& r, int k)
{
    return r.values ? FormatC("%-.2f", (*r.values)[static_cast<size_t>(k)]) : std::string(kFailedCell);
}

// The support-number cell of the text tables, four bytes wide ("%-2d号"); a number of three or four
// digits leaves out "号" so that the table keeps its width.
std::string NumberCell(int number)
{
    std::string cell = FormatC("%-2d号", number);
    // For example, 12 gives "12号", width 4, which is kept; 123 gives "123号", width 5, which
    // becomes "123 ".
    if (TextWidth(cell) > 4)
        cell = FormatC("%-4d", number);
    return cell;
}

// The labels of the failed supports ("1#桥墩、3#桥墩"), empty when none failed.
std::string FailedSupports(const CENTbridge& bridge, const std::vector<TSummaryRow>& rows)
{
    std::string names;
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].values)
            names += (names.empty() ? "" : "、") + bridge.GetAPName(static_cast<int>(i));
    return names;
}

std::string FailedLine(const std::string& names)
{
    return "\r\n计算失败的墩台：" + names + "（其桩顶力未列入汇总）\r\n";
}

std::string SeismicNote(const CENTbridge& bridge)
{
    // GetClasses fills the three classes through its references; each one is then used as an
    // option index below.
    int intensity = 0, site = 0, category = 0;
    bridge.m_Common.m_Seismic.GetClasses(intensity, site, category);
    // The global code content is refilled before each read, so the option texts come from that
    // object's current lists.
    CGeneralCodeContent& code = g_CodeAlgeria;
    code.FillOptionLists(0);
    // An index that GetOptionText rejects with invalid_argument leaves that field blank instead of
    // stopping the summary; other exceptions still propagate.
    auto text = [&code](int list, int index) {
        try {
            return code.GetOptionText(list, index);
        } catch (const std::invalid_argument&) {
            return std::string();
        }
    };
    return FormatC("2、地震计算参数：\r\n    地震区：%s\r\n    场地土：%s\r\n    重要性：%s\r\n    动峰值加速度：%.2fg\r\n",
        text(kListSeismicZone, intensity).c_str(), text(kListSiteSoil, site).c_str(),
        text(kListImportance, category).c_str(), bridge.m_Common.m_Seismic.GetPeakAcceleration());
}

std::string SubmissionLine()
{
    // The date is taken when the line is written, not when the bridge was calculated.
    return FormatC("\r\n\r\n提交时间: %s\r\n", CTime::GetCurrentTime().Format("%Y年%m月%d日").c_str());
}

// --- Text form ---------------------------------------------------------------------------------

void WriteCode1Text(CUnicodeTextFile& f, const CENTbridge& bridge, const std::vector<TSummaryRow>& rows)
{
    f.WriteString("┌──┬──────────────────────┬───────────────┬────┐\r\n");
    f.WriteString("│    │         按法国规范组合计算的桩顶力         │  按中国规范计算桩长的桩顶力  │        │\r\n");
    f.WriteString("│墩台├──────────┬─────┬─────┼───┬─────┬─────┤  支座  │\r\n");
    f.WriteString("│编号│       组  合       │   最大   │   最小   │组  合│   最大   │   最小   │  设置  │\r\n");
    f.WriteString("│    │       类  型       │   (kN)   │   (kN)   │类  型│   (kN)   │   (kN)   │        │\r\n");
    f.WriteString("├──┼──────────┼─────┼─────┼───┼─────┼─────┼────┤\r\n");
    for (size_t i = 0; i < rows.size(); ++i) {
        const TSummaryRow& r = rows[i];
        // Each support takes four text lines: the number and the bearings sit on the second line,
        // and "桥" with the kind on the third, so the labels read down the merged-looking cell.
        f.WriteString(FormatC("│    │ELU Fondamental     │ %s │ %s │组合 1│ %s │ %s │        │\r\n",
            TextValue(r, kCode1UltimateMax).c_str(), TextValue(r, kCode1UltimateMin).c_str(),
            TextValue(r, kCode1Combo1Max).c_str(), TextValue(r, kCode1Combo1Min).c_str()));
        f.WriteString(FormatC("│%s│ELU Accidentel      │ %s │ %s │组合 2│ %s │ %s │  %s  │\r\n",
            NumberCell(r.number).c_str(), TextValue(r, kCode1AccidentalMax).c_str(),
            TextValue(r, kCode1AccidentalMin).c_str(), TextValue(r, kCode1Combo2Max).c_str(),
            TextValue(r, kCode1Combo2Min).c_str(), r.bearings));
        f.WriteString(FormatC("│桥%s│ELS Rare            │ %s │ %s │      │          │          │  支座  │\r\n", r.kind,
            TextValue(r, kCode1RareMax).c_str(), TextValue(r, kCode1RareMin).c_str()));
        f.WriteString(FormatC("│    │ELS Quasi Permanent │ %s │ %s │      │          │          │        │\r\n",
            TextValue(r, kCode1QuasiMax).c_str(), TextValue(r, kCode1QuasiMin).c_str()));
        // The last support closes the table with the bottom border; every other support is
        // followed by a separator.
        f.WriteString(i + 1 == rows.size() ? "└──┴──────────┴─────┴─────┴───┴─────┴─────┴────┘\r\n"
                                           : "├──┼──────────┼─────┼─────┼───┼─────┼─────┼────┤\r\n");
    }
    // The notes are written only when a table was written, because this function runs only with at
    // least one row.
    f.WriteString(kNote1);
    f.WriteString(SeismicNote(bridge));
    for (const char* line : kNote3)
        f.WriteString(line);
}

void WriteCode0Text(CUnicodeTextFile& f, const std::vector<TSummaryRow>& rows)
{
    f.WriteString("┌──┬──────────────────┐\r\n");
    f.WriteString("│    │           桩顶力计算结果           │\r\n");
    f.WriteString("│墩台├──────┬─────┬─────┤\r\n");
    f.WriteString("│编号│   组  合   │   最大   │   最小   │\r\n");
    f.WriteString("│    │   类  型   │   (kN)   │   (kN)   │\r\n");
    f.WriteString("├──┼──────┼─────┼─────┤\r\n");
    for (size_t i = 0; i < rows.size(); ++i) {
        const TSummaryRow& r = rows[i];
        f.WriteString(FormatC("│%s│标准组合    │ %s │ %s │\r\n", NumberCell(r.number).c_str(),
            TextValue(r, kCode0StandardMax).c_str(), TextValue(r, kCode0StandardMin).c_str()));
        f.WriteString(FormatC("│    │地震组合(E1)│ %s │ %s │\r\n", TextValue(r, kCode0SeismicE1Max).c_str(),
            TextValue(r, kCode0SeismicE1Min).c_str()));
        f.WriteString(FormatC("│桥%s│地震组合(E2)│ %s │ %s │\r\n", r.kind, TextValue(r, kCode0SeismicE2Max).c_str(),
            TextValue(r, kCode0SeismicE2Min).c_str()));
        f.WriteString(i + 1 == rows.size() ? "└──┴──────┴─────┴─────┘\r\n" : "├──┼──────┼─────┼─────┤\r\n");
    }
    f.WriteString(kNote1);
}

void WriteText(CUnicodeTextFile& f, const CENTbridge& bridge)
{
    const std::vector<TSummaryRow> rows = SummaryRows(bridge);
    // A rule index other than 0 or 1, or an empty row list, writes the title with no table and no
    // notes.
    const int code = GetRuleCodeIndex(bridge.GetCodeIndex());
    f.WriteString(bridge.m_ProjectInfo.m_strName + " 各墩台桩顶力\r\n\r\n");
    // A table needs a support.
    if (code == 1 && !rows.empty())
        WriteCode1Text(f, bridge, rows);
    else if (code == 0 && !rows.empty())
        WriteCode0Text(f, rows);
    // The failure line is written whether or not a table was, so it follows the notes when there
    // are notes.
    const std::string failed = FailedSupports(bridge, rows);
    if (!failed.empty())
        f.WriteString(FailedLine(failed));
    f.WriteString("\r\n");
    f.WriteString(SubmissionLine());
}

// --- Word form ---------------------------------------------------------------------------------

// The table's text and paragraph formats, then the table filled from row 1, column 1, bordered, with
// the combination names of column 2 (from row 3 on) left-aligned.
int AddWordTable(CMS_Word& w, const std::vector<std::vector<std::string>>& cells, int columns, int nameRows)
{
    w.SetFont(9, false, false, 0, "宋体", "宋体", "Arial", "Arial", 0);
    w.SetParagraphFormat(1, 10, 4, 12, 0, 0, 0);
    // The row count is the two heading rows plus 4 per support (code 1) or 3 (code 0).
    const int t = w.AddTable(static_cast<int>(cells.size()), columns);
    w.FillTable(t, 1, 1, cells);
    w.FormatTable(t, -1, true, 1);
    w.SetCellAlignment(t, 3, 2, nameRows, false, 0);
    return t;
}

// After a table: body text left-aligned, single-spaced.
void AfterWordTable(CMS_Word& w)
{
    w.MoveToEnd(false);
    w.SetStyle(10, 0);
    w.SetParagraphFormat(0, 10, 0, 0, 0, 0, 0);
}

void WriteCode1Word(CMS_Word& w, const CENTbridge& bridge, const std::vector<TSummaryRow>& rows)
{
    // Row i's block starts at table row 4 * i + 3, after the two heading rows; the second support,
    // for example, starts at row 7.
    const int n = static_cast<int>(rows.size());
    std::vector<std::vector<std::string>> cells;
    cells.push_back({"墩台\r\n编号", "按法国规范组合计算的桩顶力", "", "", "按中国规范计算桩长的桩顶力", "", "", "支座设置"});
    cells.push_back({"", "组合\r\n类型", "最大\r\n(kN)", "最小\r\n(kN)", "组合\r\n类型", "最大\r\n(kN)", "最小\r\n(kN)", ""});
    for (const TSummaryRow& r : rows) {
        cells.push_back({FormatC("%d号\r\n桥%s", r.number, r.kind), "ELU Fondamental", WordValue(r, kCode1UltimateMax),
            WordValue(r, kCode1UltimateMin), "组合 1", WordValue(r, kCode1Combo1Max), WordValue(r, kCode1Combo1Min),
            FormatC("%s支座", r.bearings)});
        cells.push_back({"", "ELU Accidentel", WordValue(r, kCode1AccidentalMax), WordValue(r, kCode1AccidentalMin),
            "组合 2", WordValue(r, kCode1Combo2Max), WordValue(r, kCode1Combo2Min), ""});
        cells.push_back({"", "ELS Rare", WordValue(r, kCode1RareMax), WordValue(r, kCode1RareMin), "", "", "", ""});
        cells.push_back({"", "ELS Quasi Permanent", WordValue(r, kCode1QuasiMax), WordValue(r, kCode1QuasiMin), "", "", "",
            ""});
    }
    // nameRows covers every support row from row 3 on, so all combination names are left-aligned
    // and the headings are not.
    const int t = AddWordTable(w, cells, 8, 4 * n);
    // From the last support up, so that an earlier merge never moves a later cell.
    for (int i = n - 1; i >= 0; --i)
        w.MergeCells(t, 4 * i + 3, 1, 3, false);
    // Column 8 holds the bearing cell, again on the first row of each block.
    for (int i = n - 1; i >= 0; --i)
        w.MergeCells(t, 4 * i + 3, 8, 3, false);
    // Row 1 is merged from column 8 leftward, so no merge moves a column that a later merge names.
    w.MergeCells(t, 1, 8, 1, false);
    w.MergeCells(t, 1, 5, 2, true);
    w.MergeCells(t, 1, 2, 2, true);
    w.MergeCells(t, 1, 1, 1, false);

    AfterWordTable(w);
    // The notes follow the table as body text after AfterWordTable resets the format.
    w.WriteMarked(kNote1);
    w.WriteMarked(SeismicNote(bridge));
    for (const char* line : kNote3)
        w.WriteMarked(line);
}

void WriteCode0Word(CMS_Word& w, const std::vector<TSummaryRow>& rows)
{
    const int n = static_cast<int>(rows.size());
    std::vector<std::vector<std::string>> cells;
    cells.push_back({"墩台\r\n编号", "桩顶力计算结果", "", ""});
    cells.push_back({"", "组合类型", "最大(kN)", "最小(kN)"});
    for (const TSummaryRow& r : rows) {
        cells.push_back({FormatC("%d号\r\n桥%s", r.number, r.kind), "标准组合", WordValue(r, kCode0StandardMax),
            WordValue(r, kCode0StandardMin)});
        cells.push_back({"", "地震组合(E1)", WordValue(r, kCode0SeismicE1Max), WordValue(r, kCode0SeismicE1Min)});
        cells.push_back({"", "地震组合(E2)", WordValue(r, kCode0SeismicE2Max), WordValue(r, kCode0SeismicE2Min)});
    }
    const int t = AddWordTable(w, cells, 4, 3 * n);
    // Code-0 blocks are 3 rows, so support i starts at row 3 * i + 3; the second support, for
    // example, starts at row 6.
    for (int i = n - 1; i >= 0; --i)
        w.MergeCells(t, 3 * i + 3, 1, 2, false);
    w.MergeCells(t, 1, 2, 2, true);
    w.MergeCells(t, 1, 1, 1, false);

    AfterWordTable(w);
    w.WriteMarked(kNote1);
}

void WriteWord(CMS_Word& w, const CENTbridge& bridge)
{
    const std::vector<TSummaryRow> rows = SummaryRows(bridge);
    const int code = GetRuleCodeIndex(bridge.GetCodeIndex());
    // Writing starts at the document's end, so the summary goes after anything the document
    // already holds.
    w.MoveToEnd(false);
    w.SetStyle(10, 0);
    w.WriteMarked(bridge.m_ProjectInfo.m_strName + " 各墩台桩顶力\r\n");
    if (code == 1 && !rows.empty())
        WriteCode1Word(w, bridge, rows);
    else if (code == 0 && !rows.empty())
        WriteCode0Word(w, rows);
    const std::string failed = FailedSupports(bridge, rows);
    if (!failed.empty())
        w.WriteMarked(FailedLine(failed));
    w.WriteMarked("\r\n");
    // Only the submission line gets the other style.
    w.SetStyle(9, 0);
    w.WriteMarked(SubmissionLine());
    // The document is saved here; the caller still has to quit Word (WriteSummaryOutputs does this
    // with SaveAndQuit).
    w.Save();
}

// A new invisible Word document saved under `path`, with the page, header and footer of the bridge's
// documents; false when Word cannot be started.
bool StartSummaryDocument(CMS_Word& word, const std::string& path)
{
    // When Start fails, no page setup runs and the caller shows its own message.
    if (!word.Start(false, true, path))
        return false;
    word.m_nStyleLanguage = 0;
    word.PageSetup(7, 56, 56, 70, 70);
    word.SetHeaderFooter(1);
    return true;
}

}  // namespace

void WritePileTopSummary(const CENTbridge& bridge, CUnicodeTextFile* file, CMS_Word* word)
{
    // The log brackets the output, whichever of the two targets is given.
    theLog.Printf("%s 桩顶力汇总输出...\r\n", CENTbridge::kTypeName);
    if (file)
        WriteText(*file, bridge);
    if (word)
        WriteWord(*word, bridge);
    theLog.Printf("%s 桩顶力汇总输出结束!\r\n", CENTbridge::kTypeName);
}

void CENTbridge::WriteSummaryOutputs(const std::string& basePath)
{
    // Output form 0 gives the text file; any other value gives the Word document.
    if (m_ProjectInfo.m_nOutputForm == 0) {
        // A summary that cannot be written whole leaves the one before it and is told with its name and
        // the reason.
        const std::string path = basePath + "_桩顶力.txt";
        CUnicodeTextFile file;
        // The exception starts as "none" with the path, so a failed Open fills in the reason and a
        // failure while writing replaces it.
        CFileException error(CFileException::none, path);
        bool written = file.Open(path, &error);
        if (written) {
            try {
                WritePileTopSummary(*this, &file, nullptr);
                // Close is inside the try, so an exception it throws is reported like a write
                // failure.
                file.Close();
            } catch (const CFileException& e) {
                error = e;
                written = false;
            }
        }
        if (!written)
            TellWriteFailure(error, "全桥桩顶力汇总文本输出失败：" + error.GetErrorMessage(), MB_OK | MB_ICONWARNING, "提醒");
    } else {
        CMS_Word word;
        if (StartSummaryDocument(word, basePath + "_桩顶力.docx")) {
            WritePileTopSummary(*this, nullptr, &word);
            // SaveAndQuit closes Word after the save that WriteWord has already done.
            word.SaveAndQuit();
        } else {
            PromptMessage("Word启动失败,全桥桩顶力汇总Word文档输出失败!", MB_OK | MB_ICONWARNING, "提醒");
        }
    }
    // This tests the raw code index, not the rule index, so the two extra documents belong to code
    // 1 alone.
    if (GetCodeIndex() != 1)
        return;
    // Page-only documents: the page, the header and the footer.
    const struct {
        const char* suffix;
        const char* failure;
    } pages[] = {
        {"_支座伸缩缝表.docx", "Word启动失败,支座伸缩缝表Word文档输出失败!"},
        {"_盖梁计算参数表.docx", "Word启动失败,盖梁计算参数表Word文档输出失败!"},
    };
    // Each document gets its own Word instance; a failure to start one prompts and goes on to the
    // next.
    for (const auto& page : pages) {
        CMS_Word word;
        if (StartSummaryDocument(word, basePath + page.suffix))
            word.SaveAndQuit();
        else
            PromptMessage(page.failure, MB_OK | MB_ICONWARNING, "提醒");
    }
}
