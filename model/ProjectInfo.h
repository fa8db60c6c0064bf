#pragma once
// The project record: the first record of every data file and of every calculation request.
// It names the project, holds the calculation settings of the project-information dialog, the
// design code with its two code-dependent classes, the standards quoted in the calculation book
// and the creation and modification times; it also writes the header of every calculation book.
//
// File layout switch. Section outlines of files modified up to 5 December 2012, 16:00 local time
// use an older raw layout. Reading or writing a project record tells the archive it goes through
// (CArchive::SetNewFileFormat), and the section loaders ask that archive; nothing process-wide
// changes, so two threads reading different files never disturb each other.
//
// Design code. Reading or assigning a project record sets the current design code, as the
// project's code governs the lists and defaults of the records that follow it. On the user
// interface that is g_nCurrentCode; a calculation worker opens a CCalculationCodeScope first, and
// then the records it reads follow the project's code on that thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/ProgramOptions.h"
#include "platform/Archive.h"
#include "platform/DateTime.h"

class CUnicodeTextFile;

// The design code that records on this thread follow: the thread's calculation scope when one is
// open, else g_nCurrentCode.
int GetCurrentCodeIndex();
// Sets the design code of this thread's calculation scope, or g_nCurrentCode when none is open.
void SetCurrentCodeIndex(int index);

// Gives the calling thread a design code of its own for its lifetime (starting with `index`, or
// with the current one when -1), so that a worker that loads a data file never changes the user
// interface's g_nCurrentCode. Scopes nest.
class CCalculationCodeScope {
public:
    explicit CCalculationCodeScope(int index = -1);
    ~CCalculationCodeScope();
    CCalculationCodeScope(const CCalculationCodeScope&) = delete;
    CCalculationCodeScope& operator=(const CCalculationCodeScope&) = delete;

private:
    int m_previous;
};

// Gives the project records read on the calling thread, for its lifetime, the design code `index`
// in place of the one they store (a stored code outside the known ones is refused all the same).
// The whole bridge reads its supports so: they follow the bridge's design code, whatever their own
// records name. Overrides nest.
class CProjectCodeOverride {
public:
    explicit CProjectCodeOverride(int index);
    ~CProjectCodeOverride();
    CProjectCodeOverride(const CProjectCodeOverride&) = delete;
    CProjectCodeOverride& operator=(const CProjectCodeOverride&) = delete;

private:
    int m_previous;
};

// The design code of a new project: the 2004 series. No dialog offers another; a project of
// another code comes only with a file that carries it.
constexpr int kNewProjectCodeIndex = 0;
// Returns what make() makes while the design code of a new project is this thread's (the records
// it constructs take that code's defaults, whatever project was shown before); the current design
// code does not change. For the New command of every view.
template <class F>
auto MakeNewProject(F&& make)
{
    CCalculationCodeScope newProject(kNewProjectCodeIndex);
    return make();
}
// The design codes a project may name: 0 the 2004 series, 1 the Algerian rules, 2 the 2013 series.
bool IsKnownCodeIndex(int index);
// The output forms a project may name: 0 and 1 the text book, 2 the Word books too.
bool IsKnownOutputForm(int form);

// The modification time from which files use the new section layout (exclusive): 2012-12-05
// 16:00:00 local time.
CTime GetNewFileFormatThreshold();
bool IsNewFileFormatTime(const CTime& modified);

struct TProjectInfo {
    static constexpr int kOptionCount = TProgramOptions::kOptionCount;

    TProjectInfo();
    TProjectInfo(const TProjectInfo&) = default;
    // Copies the texts, both times, the settings (the code through SetCodeIndex), both classes and
    // the standards; neither the option snapshot nor the request mode.
    TProjectInfo& operator=(const TProjectInfo& other);

    // Design-code index := index, and the current design code := index.
    void SetCodeIndex(int index);
    void SetCalcSettings(int code, int calcMode, int outputForm, int class1, int class2);
    void GetCalcSettings(int& code, int& calcMode, int& outputForm, int& class1, int& class2) const;
    void SetTexts(const std::string& name, const std::string& designer, const std::string& notes);
    void GetTexts(std::string& name, std::string& designer, std::string& notes) const;

    // Modified := now.
    void StampModified();
    // Whether this record's modification time selects the new section layout.
    bool IsNewFileFormat() const { return IsNewFileFormatTime(m_tModified); }

    // The times for the project-information dialog (short: the modified time only).
    std::string GetFileTimesText(bool shortForm) const;
    // The time a book calculated from these data prints as its 计算时间 (the modification time).
    std::string CalculationTimeText() const;
    // The header of a calculation book; appended to the file when one is given. Returns the text.
    std::string WriteText(std::string& text, CUnicodeTextFile* file, int withClasses) const;

    std::string m_strName = "未知项目";
    std::string m_strDesigner = "未知设计者";
    std::string m_strNotes = "本项目的备注信息";
    int32_t m_nCalcMode = 0;
    // 2: the Word calculation books are written too.
    int32_t m_nOutputForm = 0;
    // 0 the 2004 series, 1 the Algerian rules, 2 the 2013 series. Data objects' constructors may set
    // it directly; SetCodeIndex also changes the current design code.
    int32_t m_nCodeIndex = 0;
    // Code 0: environment class (list 29) and safety class (list 30); code 1: crack harmfulness
    // (list 33) and load duration (list 32).
    int32_t m_nClass1 = 0;
    int32_t m_nClass2 = 0;
    // Indexes of the design code's standard titles quoted in the book.
    std::vector<int32_t> m_Standards;
    // The integer options of g_Options as they were when the record was last read.
    std::array<int32_t, kOptionCount> m_OptionSnapshot{};
    // The request mode: set by workers and tools before a request, carried in every file and
    // request, not read by the program itself.
    int32_t m_nRequestMode = 0;
    CTime m_tCreated;
    CTime m_tModified;
};

// A value record (no doubles; the settings, the standards, the current g_Options integers and the
// request mode; the three texts), then the created and modified times. Tells the archive the
// section layout that follows.
CArchive& operator<<(CArchive& ar, const TProjectInfo& info);
// Reads either version (n + 18 or n + 6 ints); other counts leave the settings as they were. A
// design code or an output form outside the known ones is damage: CArchiveException (badFormat),
// and the record is left as it was.
CArchive& operator>>(CArchive& ar, TProjectInfo& info);
