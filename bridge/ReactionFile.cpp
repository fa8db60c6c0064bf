// The reaction-force file: the bearing reactions of the supports as text in code page 936, one
// value line per load label, values separated by spaces, tabs or commas; and reaction sets taken
// straight from a saved bridge or support data file.
//
//   Ostrel下部计算支反力数据
//   <code name> S <code> S <label count L>
//   墩台总数 S <n>
//   支座排数 S <rows> S 桥台|桥墩          once per support, then L + 1 value lines:
//   <label> S <row 1 value> S <row 2 value, or "─" for one row>
#include "bridge/ReactionFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>
#include <new>
#include <optional>

#include "bridge/BridgeSupports.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportFile.h"
#include "model/util/Text.h"
#include "output/VxDebug.h"
#include "platform/Archive.h"
#include "platform/Codepage.h"

namespace {

const char* const kFileMark = "Ostrel下部计算支反力数据";
const char* const kRowsLabel = "支座排数";
const char* const kCountLabel = "墩台总数";
const char* const kAbutmentText = "桥台";
const char* const kPierText = "桥墩";
const char* const kOneRowMark = "─";
const char* const kBearingLineLabel = "支座线位置";
const char* const kSeparators = ", \t";


// The names of line 2, as every reaction file has carried them (the file's own texts, not the names
// the program shows): a name never holds a separator, so that line 2 always splits into three fields.
const char* const kCodeNames[3] = {"中国规范(2004系列)", "阿尔及利亚规范", "中国规范(2013系列)"};

std::string CodeName(int code)
{
    return code >= 0 && code < 3 ? kCodeNames[code] : std::string();
}

double ReactionAt(const TSuperstructure& s, int index)
{
    return index >= 0 && static_cast<size_t>(index) < s.m_Reactions.size() ? s.m_Reactions[static_cast<size_t>(index)]
                                                                           : 0.0;
}

bool IsAbutment(const CGeneralAPData& support) { return support.GetCategory() == 1; }

// Two bearing rows: a pier whose two-row flag is set (an abutment's array holds one row).
bool HasTwoRows(const CGeneralAPData& support)
{
    return !IsAbutment(support) && support.m_Superstructure.m_nTwoRows != 0;
}

// ---- reading the text --------------------------------------------------------------------------

// A breach of the layout: the line (1-based) and what is wrong with it.
struct TBreach {
    int line;
    std::string what;
};

[[noreturn]] void Breach(int line, std::string what) { throw TBreach {line, std::move(what)}; }

// The whole field is a whole number that an int holds.
bool ParseInt(const std::string& field, int& value)
{
    const char* first = field.data();
    const char* last = first + field.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end == last && first != last;
}

struct TLine {
    int number;                       // 1-based, counting every line of the file
    std::string text;                 // trimmed
    std::vector<std::string> fields;  // split at commas, spaces and tabs, empty fields dropped
};

// The lines that hold fields (blank lines, and the ",," a spreadsheet makes of them, are passed
// over); LF and CR LF alike.
std::vector<TLine> SplitLines(const std::string& text)
{
    std::vector<TLine> lines;
    int number = 0;
    for (const std::string& line : SplitTextLines(text)) {
        ++number;
        TLine l {number, {}, {}};
        SplitStringAny(line, kSeparators, l.fields, true);
        if (l.fields.empty())
            continue;
        const size_t a = line.find_first_not_of(" \t\r");
        const size_t b = line.find_last_not_of(" \t\r");
        l.text = line.substr(a, b - a + 1);
        lines.push_back(std::move(l));
    }
    return lines;
}

class CReactionReader {
public:
    explicit CReactionReader(const std::string& text) : m_lines(SplitLines(text)) {}

    // The sets of the file; throws TBreach where the file cannot be read.
    std::vector<TReactionSet> Read()
    {
        ReadHeading();
        for (size_t k = 3; k < m_lines.size(); ++k) {
            const TLine& line = m_lines[k];
            if (line.fields[0] == kRowsLabel)
                StartSet(line);
            else
                ValueLine(line);
        }
        if (m_set >= 0)
            theLog.Printf("第 %d 组支反力读取成功\r\n", m_set);
        theLog.Printf("检测到文件尾，数据读取结束\r\n");
        return std::move(m_sets);
    }

private:
    void ReadHeading()
    {
        // Line 1: the mark; a spreadsheet adds the separators of the empty cells behind it.
        std::string mark = m_lines.empty() ? std::string() : m_lines[0].text;
        const size_t last = mark.find_last_not_of(kSeparators);
        mark.erase(last == std::string::npos ? 0 : last + 1);
        if (mark != kFileMark) {
            theLog.Printf("未检测到支反力数据文件标志，指定文件可能能不是支反力数据文件!\r\n");
            Breach(m_lines.empty() ? 1 : m_lines[0].number, "未检测到支反力数据文件标志，指定文件不是支反力数据文件");
        }
        theLog.Printf("检测到支反力数据文件标志，开始读取支反力数据!\r\n");

        // Line 2: the design code's name (absent in older files of codes 1 and 2), index and label count.
        if (m_lines.size() < 2 || (m_lines[1].fields.size() != 3 && m_lines[1].fields.size() != 2)) {
            theLog.Printf("获取支反力数据规范信息失败!\r\n");
            Breach(m_lines.size() < 2 ? m_lines[0].number + 1 : m_lines[1].number, "获取支反力数据规范信息失败");
        }
        const TLine& codeLine = m_lines[1];
        const size_t first = codeLine.fields.size() - 2;
        const std::string name = first == 1 ? codeLine.fields[0] : std::string();
        int code = -1;
        if (!ParseInt(codeLine.fields[first], code) || code < 0 || code > 2)
            Breach(codeLine.number, "规范序号“" + codeLine.fields[first] + "”无效，应为0、1或2");
        // A file of the 2013 series written before that series had the loads of the 2004 series
        // carries none: only its bearing line.
        const bool withoutLoads = code == 2 && codeLine.fields[first + 1] == "0";
        if (!ParseInt(codeLine.fields[first + 1], m_labelCount) ||
            (m_labelCount != ReactionLabelCount(code) && !withoutLoads))
            Breach(codeLine.number, FormatC("荷载项数“%s”与规范不符，应为%d", codeLine.fields[first + 1].c_str(),
                                        ReactionLabelCount(code)));
        theLog.Printf("该数据文件适用于 %s\r\n", name.c_str());
        m_labels = withoutLoads ? std::vector<std::string>{kBearingLineLabel} : ReactionLabels(code);

        // Line 3: the number of supports; each set takes one line at least.
        if (m_lines.size() < 3 || m_lines[2].fields.size() != 2) {
            theLog.Printf("获取支反力数据墩台数量信息失败!\r\n");
            Breach(m_lines.size() < 3 ? codeLine.number + 1 : m_lines[2].number, "获取支反力数据墩台数量信息失败");
        }
        const TLine& countLine = m_lines[2];
        int count = -1;
        const size_t room = m_lines.size() - 3;
        if (!ParseInt(countLine.fields[1], count) || count < 0 || static_cast<size_t>(count) > room)
            Breach(countLine.number, FormatC("墩台总数“%s”无效，文件最多能容纳%zu组支反力",
                                         countLine.fields[1].c_str(), room));
        m_sets.assign(static_cast<size_t>(count), TReactionSet());
        theLog.Printf("该数据文件包含 %d 墩台的支反力数据\r\n", count);
    }

    void StartSet(const TLine& line)
    {
        if (line.fields.size() < 3)
            Breach(line.number, "支座排数行的数据项不足，应为3项");
        if (m_set + 1 >= static_cast<int>(m_sets.size()))
            Breach(line.number, FormatC("支反力组数多于墩台总数%zu", m_sets.size()));
        const bool abutment = line.fields[2] == kAbutmentText;
        int rows = 0;
        if (!ParseInt(line.fields[1], rows) || rows < 1 || rows > 2)
            Breach(line.number, "支座排数“" + line.fields[1] + "”无效，应为1或2");
        if (abutment && rows != 1)
            Breach(line.number, "桥台的支座排数应为1");
        if (m_set >= 0)
            theLog.Printf("第 %d 组支反力读取成功\r\n", m_set);
        ++m_set;
        theLog.Printf("开始读取第 %d 组支反力, %d 排支座", m_set, rows);
        m_abutment = abutment;
        TReactionSet& set = Current();
        if (abutment) {
            set.assign(kAbutmentSetSize, 0.0);
            set[13] = rows;
            set[14] = kAbutmentSetKind;
        } else {
            set.assign(kPierSetSize, 0.0);
            set[26] = rows;
            set[27] = kPierSetKind;
        }
        m_position = -1;
        m_pending.reset();
    }

    void ValueLine(const TLine& line)
    {
        if (m_set < 0)
            Breach(line.number, "数据行出现在第一个支座排数行之前");
        ++m_position;
        if (m_pending) {
            if (IsLabel(line, m_position)) {
                // The pending line held the values of the position before this one.
                if (m_pending->fields.size() == 3) {
                    Store(*m_pending, m_position - 1);
                    theLog.Printf("检测到下一行为标准数据，重新分析当前行，数据处理成功.");
                } else {
                    StoreZero(m_position - 1);
                    theLog.Printf("检测到下一行为标准数据，重新分析当前行，数据处理失败，使用空值填充.");
                }
                m_pending.reset();
                Store(line, m_position);
                return;
            }
            if (IsLabel(line, m_position - 1)) {
                // The pending line was one too many.
                --m_position;
                theLog.Printf("检测到下一行为标准数据，跳过该行，继续分析\r\n");
                m_pending.reset();
                Store(line, m_position);
                return;
            }
        } else if (IsLabel(line, m_position)) {
            Store(line, m_position);
            return;
        }
        if (m_position > m_labelCount)
            Breach(line.number, FormatC("第 %d 组支反力的数据行多于%d个荷载项", m_set, m_labelCount + 1));
        theLog.Printf("\r\n检测到不能识别的数据行[%d] %s\r\n", line.number, line.text.c_str());
        m_pending = line;
    }

    bool IsLabel(const TLine& line, int position) const
    {
        return position >= 0 && position <= m_labelCount && line.fields[0] == m_labels[static_cast<size_t>(position)];
    }

    double Number(const TLine& line, size_t field) const
    {
        const double v = StrToDouble(line.fields[field]);
        if (!std::isfinite(v))
            Breach(line.number, "数值“" + line.fields[field] + "”无效");
        return v;
    }

    // The value index of a label position: the loads by position, the bearing line's value last.
    int ValueIndex(int position) const { return position < m_labelCount ? position : kBearingLineValue; }

    void Store(const TLine& line, int position)
    {
        const size_t need = m_abutment ? 2 : 3;
        if (line.fields.size() < need)
            Breach(line.number, FormatC("数据项不足，应至少为%zu项", need));
        TReactionSet& set = Current();
        const int v = ValueIndex(position);
        set[static_cast<size_t>(v)] = Number(line, 1);
        if (!m_abutment)
            set[static_cast<size_t>(v + kReactionRowValues)] = Number(line, 2);
        theLog.Printf(".");
    }

    void StoreZero(int position)
    {
        TReactionSet& set = Current();
        const int v = ValueIndex(position);
        set[static_cast<size_t>(v)] = 0.0;
        if (!m_abutment)
            set[static_cast<size_t>(v + kReactionRowValues)] = 0.0;
    }

    TReactionSet& Current() { return m_sets[static_cast<size_t>(m_set)]; }

    std::vector<TLine> m_lines;
    std::vector<std::string> m_labels;
    int m_labelCount = 0;
    std::vector<TReactionSet> m_sets;
    int m_set = -1;         // the set being read
    bool m_abutment = false;
    int m_position = -1;    // label position of the last value line
    std::optional<TLine> m_pending;  // an unrecognised value line
};

// ---- reading a data file -----------------------------------------------------------------------

// Reads the data file into the object without a message (the caller shows `error`); the concrete
// grades the file brings along are not kept.
bool ReadDataFile(CGeneralData& object, const std::string& path, std::string& error)
{
    CFile file;
    CGradeAdditionScope grades;
    try {
        file.Open(path, CFile::modeRead);
        if (!OpensLikeDataFile(path)) {
            error = NoDataFileText(path);
            return false;
        }
        CArchive ar(file, CArchive::load);
        object.Serialize(ar);
        return true;
    } catch (const CFileException& e) {
        error = e.GetErrorMessage();
    } catch (const CArchiveException& e) {
        error = e.GetErrorMessage();
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception&) {
        error = CArchiveException(CArchiveException::badFormat, path).GetErrorMessage();
    }
    return false;
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

int ReactionLabelCount(int code)
{
    // The 2013 series carries the loads of the 2004 series.
    const int rule = GetRuleCodeIndex(code);
    return rule == 0 || rule == 1 ? 12 : 0;
}

std::vector<std::string> ReactionLabels(int code)
{
    std::vector<std::string> labels;
    if (ReactionLabelCount(code) > 0)
        labels = ReactionLoadLabels(GetRuleCodeIndex(code));
    labels.emplace_back(kBearingLineLabel);
    return labels;
}

TReactionSet MakeReactionSet(const CGeneralAPData& support)
{
    const TSuperstructure& s = support.m_Superstructure;
    TReactionSet set;
    if (IsAbutment(support)) {
        for (int i = 0; i < kReactionRowValues; ++i)
            set.push_back(ReactionAt(s, i));
        set.push_back(1);
        set.push_back(kAbutmentSetKind);
    } else {
        for (int i = 0; i < 2 * kReactionRowValues; ++i)
            set.push_back(ReactionAt(s, i));
        set.push_back(s.m_nTwoRows != 0 ? 2 : 1);
        set.push_back(kPierSetKind);
    }
    return set;
}

bool CENTbridge::ExportReactions(std::string& bytes, int filterIndex, int apIndex) const
{
    if (filterIndex <= 0 || apIndex < -1 || apIndex >= GetAPCount())
        return false;
    const std::string S = filterIndex == 2 ? "\t" : filterIndex == 3 ? "," : " ";
    const int code = GetCodeIndex();
    const int labelCount = ReactionLabelCount(code);
    const std::vector<std::string> labels = ReactionLabels(code);
    const int first = apIndex < 0 ? 0 : apIndex;
    const int last = apIndex < 0 ? GetAPCount() - 1 : apIndex;

    std::string text = std::string(kFileMark) + "\r\n";
    text += CodeName(code) + S + FormatC("%d", code) + S + FormatC("%d", labelCount) + "\r\n";
    text += kCountLabel + S + FormatC("%d", last - first + 1) + "\r\n";
    for (int i = first; i <= last; ++i) {
        const CGeneralAPData& support = AP(i);
        const TSuperstructure& s = support.m_Superstructure;
        const bool twoRows = HasTwoRows(support);
        text += kRowsLabel + S + FormatC("%d", twoRows ? 2 : 1) + S + (IsAbutment(support) ? kAbutmentText : kPierText)
            + "\r\n";
        for (int j = 0; j <= labelCount; ++j) {
            const int v = j < labelCount ? j : kBearingLineValue;
            text += labels[static_cast<size_t>(j)] + S + FormatC("%f", ReactionAt(s, v)) + S
                + (twoRows ? FormatC("%f", ReactionAt(s, v + kReactionRowValues)) : std::string(kOneRowMark)) + "\r\n";
        }
    }
    bytes = Utf8ToCp936(text);
    return true;
}

bool CENTbridge::ImportReactionsFromText(std::vector<TReactionSet>& sets, const std::string& bytes, int filterIndex,
    int /*apIndex*/, std::string& error) const
{
    error.clear();
    if (filterIndex <= 1) {
        error = "所选文件类型不是支反力信息文本文件";
        return false;
    }
    try {
        CReactionReader reader(Cp936ToUtf8(bytes));
        sets = reader.Read();
        return true;
    } catch (const TBreach& b) {
        theLog.Printf("\r\n支反力数据第%d行有误：%s\r\n", b.line, b.what.c_str());
        error = FormatC("支反力数据文件第%d行：%s，未导入任何数据。", b.line, b.what.c_str());
        return false;
    }
}

bool CENTbridge::ImportReactionsFromDataFile(std::vector<TReactionSet>& sets, const std::string& path,
    int /*filterIndex*/, int /*apIndex*/, std::string& error) const
{
    error.clear();
    std::string extension = Lower(GetPathExt(path));
    if (!extension.empty())
        extension.erase(0, 1);
    // Loading a project record sets the design code: here only on this thread, for this load.
    CCalculationCodeScope code;
    std::vector<TReactionSet> result;
    if (extension == kExtension) {
        CENTbridge bridge;
        if (!ReadDataFile(bridge, path, error))
            return false;
        for (int i = 0; i < bridge.GetAPCount(); ++i)
            result.push_back(MakeReactionSet(bridge.AP(i)));
    } else {
        const TBridgeSupportClass* found = nullptr;
        for (int kind : {1, 2})
            for (int subtype = 0; subtype < 3; ++subtype)
                if (const TBridgeSupportClass* c = FindSupportClass(kind, subtype); c && extension == c->extension)
                    found = c;
        if (!found) {
            error = "不能识别的数据文件类型“" + GetPathExt(path) + "”，请选择全桥或单墩台计算数据文件"
                "(*.brg;*.pla;*.rba;*.rwa;*.prp;*.hrp;*.mrp)。";
            return false;
        }
        std::unique_ptr<CGeneralAPData> support = found->create();
        if (!ReadDataFile(*support, path, error))
            return false;
        result.push_back(MakeReactionSet(*support));
    }
    sets = std::move(result);
    return true;
}
