/*
 * Keeps the design code each thread works under, and reads and writes the project record of a data
 * file. A thread uses the global g_nCurrentCode until a CCalculationCodeScope opens; from then on
 * GetCurrentCodeIndex and SetCurrentCodeIndex use the thread's own value, so a worker's
 * SetCodeIndex leaves the user interface's code alone. CProjectCodeOverride makes records read on
 * the thread take a given code instead of their own. TProjectInfo starts from the thread's current
 * code and options. Its stream operators write one value record (ints and three texts) followed by
 * the creation and modification times, and reading tells two layouts of the ints apart by their
 * count.
 */
#include "model/ProjectInfo.h"

#include <stdexcept>

#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "platform/FormatC.h"
#include "output/UnicodeTextFile.h"

namespace {

// The design code of this thread's calculation scope; -1 outside any scope. Static TLS (initial-exec)
// also in the calculation service, which is loaded at run time (see platform/Codepage.cpp).
[[gnu::tls_model("initial-exec")]] thread_local int t_scopeCodeIndex = -1;
// Counts the open scopes on this thread. Only a depth above zero sends reads and writes to the
// scope's index, so the index can be restored on each exit while the depth shows whether any scope
// is still open.
[[gnu::tls_model("initial-exec")]] thread_local int t_scopeDepth = 0;
// The design code that project records read on this thread take; -1: their own.
[[gnu::tls_model("initial-exec")]] thread_local int t_overrideCodeIndex = -1;

// The option snapshot an older record (without options) gets.
constexpr std::array<int32_t, TProjectInfo::kOptionCount> kOldRecordSnapshot{1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0};

// A list text of a design-code object; empty when the object or the list is not there.
std::string CodeText(const CGeneralCodeContent* code, int list, int index) {
    if (!code)
        return {};
    try {
        return code->GetOptionText(list, index);
    } catch (const std::invalid_argument&) {
        return {};
    }
}

}  // namespace

int GetCurrentCodeIndex() { return t_scopeDepth > 0 ? t_scopeCodeIndex : g_nCurrentCode; }

void SetCurrentCodeIndex(int index) {
    if (t_scopeDepth > 0)
        t_scopeCodeIndex = index;
    else
        g_nCurrentCode = index;
}

CCalculationCodeScope::CCalculationCodeScope(int index) : m_previous(t_scopeCodeIndex) {
    // Read before the depth rises, so a scope opened without an index starts from the code it was
    // opened under: the global one for the first scope, the outer scope's for a nested one.
    const int start = index >= 0 ? index : GetCurrentCodeIndex();
    ++t_scopeDepth;
    t_scopeCodeIndex = start;
}

CCalculationCodeScope::~CCalculationCodeScope() {
    --t_scopeDepth;
    t_scopeCodeIndex = m_previous;
}

CProjectCodeOverride::CProjectCodeOverride(int index) : m_previous(t_overrideCodeIndex) { t_overrideCodeIndex = index; }

CProjectCodeOverride::~CProjectCodeOverride() { t_overrideCodeIndex = m_previous; }

bool IsKnownCodeIndex(int index) { return index >= 0 && index <= 2; }

bool IsKnownOutputForm(int form) { return form >= 0 && form <= 2; }

CTime GetNewFileFormatThreshold() { return CTime(2012, 12, 5, 16, 0, 0); }

bool IsNewFileFormatTime(const CTime& modified) { return modified > GetNewFileFormatThreshold(); }

TProjectInfo::TProjectInfo()
    : m_nCodeIndex(GetCurrentCodeIndex()),
      m_Standards{GetCurrentCodeIndex()},
      m_tCreated(CTime::GetCurrentTime()),
      m_tModified(m_tCreated) {
    for (int i = 0; i < kOptionCount; ++i)
        m_OptionSnapshot[i] = CurrentOptions().options[i];
}

// The option snapshot and the request mode are not taken from `other`. The code index goes through
// SetCodeIndex, so assigning also makes it the current code of this thread (or of its scope).
TProjectInfo& TProjectInfo::operator=(const TProjectInfo& other) {
    if (this == &other)
        return *this;
    m_strName = other.m_strName;
    m_strDesigner = other.m_strDesigner;
    m_strNotes = other.m_strNotes;
    m_tCreated = other.m_tCreated;
    m_tModified = other.m_tModified;
    m_nCalcMode = other.m_nCalcMode;
    m_nOutputForm = other.m_nOutputForm;
    SetCodeIndex(other.m_nCodeIndex);
    m_nClass1 = other.m_nClass1;
    m_nClass2 = other.m_nClass2;
    m_Standards = other.m_Standards;
    return *this;
}

void TProjectInfo::SetCodeIndex(int index) {
    m_nCodeIndex = index;
    SetCurrentCodeIndex(index);
}

void TProjectInfo::SetCalcSettings(int code, int calcMode, int outputForm, int class1, int class2) {
    SetCodeIndex(code);
    m_nCalcMode = calcMode;
    m_nOutputForm = outputForm;
    m_nClass1 = class1;
    m_nClass2 = class2;
}

void TProjectInfo::GetCalcSettings(int& code, int& calcMode, int& outputForm, int& class1, int& class2) const {
    code = m_nCodeIndex;
    calcMode = m_nCalcMode;
    outputForm = m_nOutputForm;
    class1 = m_nClass1;
    class2 = m_nClass2;
}

void TProjectInfo::SetTexts(const std::string& name, const std::string& designer, const std::string& notes) {
    m_strName = name;
    m_strDesigner = designer;
    m_strNotes = notes;
}

void TProjectInfo::GetTexts(std::string& name, std::string& designer, std::string& notes) const {
    name = m_strName;
    designer = m_strDesigner;
    notes = m_strNotes;
}

void TProjectInfo::StampModified() { m_tModified = CTime::GetCurrentTime(); }

std::string TProjectInfo::CalculationTimeText() const { return m_tModified.Format("%Y年%m月%d日 %H:%M:%S"); }

std::string TProjectInfo::GetFileTimesText(bool shortForm) const {
    if (shortForm)
        return m_tModified.Format("%Y年%m月%d日 %H:%M");
    const std::string created = m_tCreated.Format("%Y年%m月%d日 %H:%M:%S");
    // A modification time no later than the creation time shows the creation time alone.
    if (m_tModified <= m_tCreated)
        return "文件创建时间:" + created + ".";
    return "文件创建时间:" + created + ", 最后修改时间:" + m_tModified.Format("%Y年%m月%d日 %H:%M:%S") + ".";
}

std::string TProjectInfo::WriteText(std::string& text, CUnicodeTextFile* file, int withClasses) const {
    const CGeneralCodeContent* code = GetCodeContent(m_nCodeIndex);
    text.clear();
    text += "\r\n项目名称：" + m_strName;
    text += "\r\n计算规范：" + GetCodeName(m_nCodeIndex);
    // The standards the design code has a title for (the Algerian rules have one of four).
    for (int32_t standard : m_Standards) {
        const std::string title = code ? code->GetCodeTitle(standard) : std::string();
        if (!title.empty())
            text += "\r\n          " + title;
    }
    text += "\r\n设 计 者：" + m_strDesigner;
    text += "\r\n计算时间：" + CalculationTimeText();
    text += "\r\n备    注：" + m_strNotes + "\r\n";
    // Classes are printed only for rule series 0 and 1, each from the text lists of its own
    // design-code object; any other series adds nothing. A list text that cannot be found prints
    // as empty.
    if (withClasses) {
        // The 2013 series has the classes of the 2004 series.
        const int rules = GetRuleCodeIndex(m_nCodeIndex);
        if (rules == 0) {
            text += "\r\n环境类别：" + CodeText(GetCodeContent(0), 29, m_nClass1);
            text += "\r\n安全等级：" + CodeText(GetCodeContent(0), 30, m_nClass2) + "\r\n";
        } else if (rules == 1) {
            text += "\r\n裂缝危害性：" + CodeText(GetCodeContent(1), 33, m_nClass1);
            text += "\r\n荷载持久性：" + CodeText(GetCodeContent(1), 32, m_nClass2) + "\r\n";
        }
    }
    // The text is returned whether or not a file is given; with no file it is only built.
    if (file && !text.empty())
        file->WriteString(text);
    return text;
}

CArchive& operator<<(CArchive& ar, const TProjectInfo& info) {
    TValueRecord rec;
    // The ints are laid out as five settings, the number of standards n, the n standards, the
    // eleven options and the request mode. That makes n + 18 in all, for example 20 for two
    // standards.
    rec.ints = {info.m_nCalcMode, info.m_nOutputForm, info.m_nCodeIndex, info.m_nClass1, info.m_nClass2,
                static_cast<int32_t>(info.m_Standards.size())};
    rec.ints.insert(rec.ints.end(), info.m_Standards.begin(), info.m_Standards.end());
    // The options written are the ones in force on this thread (CurrentOptions), not the record's
    // snapshot.
    for (int i = 0; i < TProjectInfo::kOptionCount; ++i)
        rec.ints.push_back(CurrentOptions().options[i]);
    rec.ints.push_back(info.m_nRequestMode);
    rec.strings = {info.m_strName, info.m_strDesigner, info.m_strNotes};
    ar << rec;
    ar << info.m_tCreated;
    ar << info.m_tModified;
    ar.SetNewFileFormat(info.IsNewFileFormat());
    return ar;
}

CArchive& operator>>(CArchive& ar, TProjectInfo& info) {
    TValueRecord rec;
    CTime created, modified;
    ar >> rec;
    ar >> created;
    ar >> modified;

    const size_t c = rec.ints.size();
    // A negative number of standards matches no version.
    const int64_t n = c >= 7 ? rec.ints[5] : 0;
    // The current layout has the options and the request mode after the standards (n + 18 ints);
    // the older one stops at the standards (n + 6). For n = 1 that is 19 or 7. A count that
    // matches neither leaves every int setting as it was.
    const bool current = n >= 0 && static_cast<int64_t>(c) == n + 18;
    const bool older = n >= 0 && static_cast<int64_t>(c) == n + 6;
    // No program writes a design code or an output form it does not know: the file is damaged.
    if ((current || older) && !IsKnownCodeIndex(rec.ints[2]))
        throw CArchiveException::Malformed(ar.GetFileName(), FormatC("其中的计算规范代码%d超出了0至2的范围", rec.ints[2]));
    if ((current || older) && !IsKnownOutputForm(rec.ints[1]))
        throw CArchiveException::Malformed(ar.GetFileName(), FormatC("其中的结果输出形式代码%d超出了0至2的范围", rec.ints[1]));

    // The times are taken from any record that was read, even one whose ints match no layout.
    info.m_tCreated = created;
    info.m_tModified = modified;
    // The format flag follows the modification time just read, not the record's layout.
    ar.SetNewFileFormat(IsNewFileFormatTime(modified));
    if (current || older) {
        info.m_nCalcMode = rec.ints[0];
        info.m_nOutputForm = rec.ints[1];
        // An open CProjectCodeOverride wins over the code the file holds. Either way, the code
        // becomes this thread's current code.
        info.SetCodeIndex(t_overrideCodeIndex >= 0 ? t_overrideCodeIndex : rec.ints[2]);
        info.m_nClass1 = rec.ints[3];
        info.m_nClass2 = rec.ints[4];
        info.m_Standards.assign(rec.ints.begin() + 6, rec.ints.begin() + 6 + n);
        if (current) {
            // The options stored in the file are skipped, and the snapshot is taken from those in
            // force on this thread. The request mode follows the eleven options, at index 17 + n.
            for (int i = 0; i < TProjectInfo::kOptionCount; ++i)
                info.m_OptionSnapshot[i] = CurrentOptions().options[i];
            info.m_nRequestMode = rec.ints[17 + n];
        } else {
            // An older record carries no options, so it gets the fixed snapshot and request mode
            // 0.
            info.m_OptionSnapshot = kOldRecordSnapshot;
            info.m_nRequestMode = 0;
        }
    }
    // Texts are taken only from a record of exactly three strings; otherwise the name, designer
    // and notes keep their values.
    if (rec.strings.size() == 3) {
        info.m_strName = rec.strings[0];
        info.m_strDesigner = rec.strings[1];
        info.m_strNotes = rec.strings[2];
    }
    return ar;
}
