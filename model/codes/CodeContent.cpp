/*
 * Supplies the design-code tables and formulas: each code object holds numbered option lists of
 * texts with parallel integer values, plus the material and load formulas of the 2004/2013 series
 * and the Algerian rules, reached through GetCodeContent. List 3, the concrete grades, is not kept
 * in the object but in a CConcreteGradeStore: an immutable snapshot that edits replace by
 * copy-and-publish, backed by a grade file holding only the user grades. InitializeCodeContents
 * fills each object once; the first fill of a store claims it for the calling thread and loads its
 * file, and later edits are accepted only on that thread. Removals and reloads tell a single
 * change handler how old indexes map to new ones. Grades that data files bring along go through
 * AddFileConcreteGrade, either added and saved at once or held in the thread's CGradeAdditionScope
 * until the outermost Commit.
 */
#include "model/codes/CodeContent.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "model/ProgramOptions.h"
#include "model/codes/CodeListsData.h"
#include "model/util/Numeric.h"
#include "platform/Archive.h"
#include "output/VxDebug.h"

using codes_data::TListData;

// ---------------------------------------------------------------------------------------------------
// Concrete grades: list 3 of a code, the fixed grades followed by the user grades of the grade file.
// One store per grade file; the 2004 and 2013 objects share theirs.

struct TGradeSnapshot {
    // Parallel to values: texts[i] names the grade whose value is values[i], and every edit below
    // changes both at the same position.
    std::vector<std::string> texts;
    std::vector<int> values;
};

// Holds list 3 as an immutable snapshot swapped under a mutex: readers copy the shared_ptr and
// keep reading it while an edit builds and publishes a new one. The first FixedCount() entries are
// the built-in grades; only the entries after them go to the grade file.
class CConcreteGradeStore {
public:
    CConcreteGradeStore(std::string fileName, const std::vector<std::string>& fixedTexts,
        const std::vector<int>& fixedValues)
        : m_fileName(std::move(fileName)), m_fixedCount(static_cast<int>(fixedValues.size()))
    {
        // The store starts with the fixed grades alone; the user grades of the file are merged in
        // later by LoadGrades.
        auto first = std::make_shared<TGradeSnapshot>();
        first->texts = fixedTexts;
        first->values = fixedValues;
        m_current = std::move(first);
    }

    std::shared_ptr<const TGradeSnapshot> Current() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returns a shared owner, so the caller's snapshot stays valid however many Publish calls
        // follow.
        return m_current;
    }
    // Makes `next` the current list. The previous snapshot stays alive with the store, so that
    // references handed out by GetOptionList(3) never dangle.
    void Publish(std::shared_ptr<const TGradeSnapshot> next)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Retired snapshots are never freed while the store exists, so each edit keeps its old
        // list in memory from then on.
        m_retired.push_back(std::move(m_current));
        m_current = std::move(next);
    }

    const std::string& FileName() const { return m_fileName; }
    int FixedCount() const { return m_fixedCount; }

    std::string Folder() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_folder;
    }
    void SetFolder(const std::string& folder)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_folder = folder;
    }
    std::string Path() const
    {
        std::string folder = Folder();
        // An empty folder means ConfigFolder(), asked for on every call rather than stored.
        if (folder.empty())
            folder = ConfigFolder();
        return folder + "/" + m_fileName;
    }

    // The thread that prepared the lists; the only one allowed to change the grades.
    void ClaimOwner()
    {
        std::thread::id none;
        // Only the first claim takes effect: the exchange succeeds only while the owner is still
        // unset, so fills on other threads later leave it unchanged.
        m_owner.compare_exchange_strong(none, std::this_thread::get_id());
    }
    bool IsOwnerThread() const
    {
        std::thread::id owner = m_owner.load();
        // An unclaimed store accepts changes from any thread.
        return owner == std::thread::id() || owner == std::this_thread::get_id();
    }

    // True once the grade file was read (at the first fill of any object sharing the store).
    bool TakeFirstLoad() { return !m_loaded.exchange(true); }

    // Serialises SaveGrades; it is separate from m_mutex, so Current() and Publish are never held
    // up by a file write.
    std::mutex& SaveMutex() { return m_saveMutex; }

private:
    const std::string m_fileName;
    const int m_fixedCount;
    mutable std::mutex m_mutex;
    std::shared_ptr<const TGradeSnapshot> m_current;
    std::vector<std::shared_ptr<const TGradeSnapshot>> m_retired;
    std::string m_folder;
    std::atomic<std::thread::id> m_owner {};
    std::atomic<bool> m_loaded {false};
    std::mutex m_saveMutex;
};

namespace {

const TListData* FindList(const std::vector<TListData>& lists, int list)
{
    for (const TListData& d : lists)
        if (d.list == list)
            return &d;
    return nullptr;
}

std::shared_ptr<CConcreteGradeStore> MakeStore(const char* fileName, const std::vector<TListData>& lists)
{
    const TListData* grades = FindList(lists, CODE_LIST_CONCRETE);
    return std::make_shared<CConcreteGradeStore>(fileName, grades->texts, grades->values);
}

// The grade table of "JTG2004.concrete", shared by the 2004 and 2013 objects of the program.
std::shared_ptr<CConcreteGradeStore> ProgramJtgStore()
{
    // A function-local static, created on the first call, so both global JTG objects get the one
    // store whichever of them is constructed first.
    static std::shared_ptr<CConcreteGradeStore> store = MakeStore("JTG2004.concrete", codes_data::JtgLists());
    return store;
}

CGeneralCodeContent::GradeListChangedHandler& ChangedHandler()
{
    // One handler for all codes and stores; SetGradeListChangedHandler replaces it.
    static CGeneralCodeContent::GradeListChangedHandler handler;
    return handler;
}

// Tells the handler where the entries of `before` went in `after` (matched by value: the k-th entry
// of a value goes to the k-th entry of that value), unless no entry moved.
void NotifyChange(const CGeneralCodeContent& code, const TGradeSnapshot& before, const TGradeSnapshot& after)
{
    // Without a handler the matching work is skipped entirely.
    if (!ChangedHandler())
        return;
    CGeneralCodeContent::TGradeListChange change;
    change.code = &code;
    change.oldValues = before.values;
    change.newIndexOfOld.assign(before.values.size(), -1);
    std::vector<bool> taken(after.values.size(), false);
    bool moved = false;
    // Greedy matching, first free entry of equal value. Example: before {250, 300, 350}, after
    // {250, 350}: 250 maps to 0, 300 finds nothing and gets -1, 350 maps to 1, so newIndexOfOld is
    // {0, -1, 1}. Duplicates pair off in order: before {300, 300}, after {300} gives {0, -1}.
    for (size_t i = 0; i < before.values.size(); ++i) {
        for (size_t k = 0; k < after.values.size(); ++k) {
            if (!taken[k] && after.values[k] == before.values[i]) {
                taken[k] = true;
                change.newIndexOfOld[i] = static_cast<int>(k);
                break;
            }
        }
        // An entry counts as moved when its new index differs from its old one, -1 included;
        // grades only appended after the old ones never produce a notice.
        if (change.newIndexOfOld[i] != static_cast<int>(i))
            moved = true;
    }
    if (moved)
        ChangedHandler()(change);
}

// "C%2d" / "C%2d.%1d" style names.
std::string GradeName(const char* prefix, int code)
{
    // The code is in tenths: 300 gives "C30", 325 gives "C32.5", and %2d pads a one-digit whole
    // part, so 75 gives "C 7.5".
    char buf[64];
    if (code % 10 == 0)
        std::snprintf(buf, sizeof buf, "%s%2d", prefix, code / 10);
    else
        std::snprintf(buf, sizeof buf, "%s%2d.%1d", prefix, code / 10, code % 10);
    return buf;
}

// Shared by every code with a grade file: append, remove, write, read.
void AddGrade(CGeneralCodeContent& code, CConcreteGradeStore* store, int value, bool ownerThread)
{
    // Off the owner thread (OnOwnerThread has already logged it) or without a store nothing is
    // added. There is no duplicate check here; callers first look the value up with
    // FindConcreteGrade.
    if (!store || !ownerThread)
        return;
    // Copies the whole current list, so a reader of the old snapshot never sees a half-built one.
    auto next = std::make_shared<TGradeSnapshot>(*store->Current());
    next->texts.push_back(code.GetConcreteGradeName(value));
    next->values.push_back(value);
    // No NotifyChange: appending keeps every old index, so there is nothing to remap.
    store->Publish(std::move(next));
}

void RemoveGrade(CGeneralCodeContent& code, CConcreteGradeStore* store, int index, bool ownerThread)
{
    if (!store || !ownerThread)
        return;
    std::shared_ptr<const TGradeSnapshot> current = store->Current();
    // An out-of-range index is ignored silently.
    if (index < 0 || index >= static_cast<int>(current->values.size()))
        return;
    auto next = std::make_shared<TGradeSnapshot>(*current);
    next->texts.erase(next->texts.begin() + index);
    next->values.erase(next->values.begin() + index);
    store->Publish(next);
    // Entries after the removed one move down by one and the removed one maps to -1, which the
    // handler learns from the remap.
    NotifyChange(code, *current, *next);
}

void SaveGrades(CConcreteGradeStore* store)
{
    if (!store)
        return;
    // Two threads saving the same store write the file one after the other, never interleaved.
    std::lock_guard<std::mutex> lock(store->SaveMutex());
    std::shared_ptr<const TGradeSnapshot> current = store->Current();
    const int fixed = store->FixedCount();
    const int count = static_cast<int>(current->values.size());

    // The whole file is built in memory first, so the disk write below is a single call with the
    // complete contents.
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        // Only grades after the fixed ones are written: the file holds the user grades alone, as
        // an int32 count followed by (text, int32 value) pairs, which is what LoadGrades reads
        // back.
        const int n = count > fixed ? count - fixed : 0;
        ar << static_cast<int32_t>(n);
        for (int i = fixed; i < count; ++i) {
            ar << current->texts[static_cast<size_t>(i)];
            ar << static_cast<int32_t>(current->values[static_cast<size_t>(i)]);
        }
    }

    const std::string path = store->Path();
    std::error_code ec;
    // The error_code overload does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    WriteFileReplacing(path, [&mem](CFile& file) { file.Write(mem.Data().data(), mem.Data().size()); });
}

void LoadGrades(const CGeneralCodeContent& code, CConcreteGradeStore* store, bool ownerThread)
{
    if (!store || !ownerThread)
        return;
    const std::string path = store->Path();
    CFile file;
    try {
        file.Open(path, CFile::modeRead);
    } catch (const CFileException&) {
        return;  // no grade file: the list stays as it is
    }

    // The new list is the fixed prefix of the current list plus what the file holds, so user
    // grades added in memory but never saved are dropped.
    std::shared_ptr<const TGradeSnapshot> current = store->Current();
    auto next = std::make_shared<TGradeSnapshot>();
    const size_t fixed = static_cast<size_t>(store->FixedCount());
    next->texts.assign(current->texts.begin(), current->texts.begin() + static_cast<long>(fixed));
    next->values.assign(current->values.begin(), current->values.begin() + static_cast<long>(fixed));

    // n and pairs stay readable after a failure, for the log line below.
    int32_t n = 0;
    int32_t pairs = 0;
    bool damaged = false;
    try {
        CArchive ar(file, CArchive::load);
        ar >> n;
        if (n < 0) {
            damaged = true;
        } else {
            // The count is not trusted: pairs are read one by one, nothing is reserved from it.
            for (; pairs < n; ++pairs) {
                std::string text;
                int32_t value = 0;
                ar >> text;
                ar >> value;
                next->texts.push_back(std::move(text));
                next->values.push_back(value);
            }
            // Bytes after the last pair: the file is not what this program writes (the pairs stay).
            if (ar.Remaining() != 0)
                damaged = true;
        }
    } catch (const std::exception&) {
        // Any exception ends the read; complete pairs read so far stay, and a pair cut off between
        // its text and its value is not added.
        damaged = true;
    }
    // Example: a file whose count says 5 but which ends after 3 pairs logs n = 5 and pairs = 3 and
    // keeps those 3.
    if (damaged)
        theLog.Printf("\r\n混凝土材料文件%s已损坏: 记录%d个材料, 读入%d个\r\n", path.c_str(), n, pairs);
    // Publishes even when damaged and without removing repeated values, so list 3 becomes whatever
    // could be read.
    store->Publish(next);
    // Grades that were in memory and are gone from the new list map to -1; reading back the same
    // grades in the same order sends no notice.
    NotifyChange(code, *current, *next);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Grades that data files bring along

namespace {
// Innermost open scope of this thread; each scope links to the one it was opened inside, forming a
// per-thread stack.
thread_local CGradeAdditionScope* t_gradeScope = nullptr;

// Codes that share a grade file share list 3: held-back grades are counted per list.
const void* GradeListOf(const CGeneralCodeContent& code)
{
    // Keyed by store, so the 2004 and 2013 objects, which share one store, count their held grades
    // together; a code without a store is its own key.
    return code.GetGradeStore() ? static_cast<const void*>(code.GetGradeStore().get()) : &code;
}
}  // namespace

// Scopes must close in reverse order of opening, as stack objects do, because the destructor
// restores whatever m_outer was.
CGradeAdditionScope::CGradeAdditionScope() : m_outer(t_gradeScope) { t_gradeScope = this; }

// Closing without Commit drops the held grades: the destructor only unlinks the scope.
CGradeAdditionScope::~CGradeAdditionScope() { t_gradeScope = m_outer; }

void CGradeAdditionScope::Commit()
{
    std::vector<TPending> pending;
    // The pending list is moved out first, so a second Commit has nothing left to add.
    pending.swap(m_pending);
    if (m_outer) {
        // A nested scope hands its grades to the outer one unchanged, with the indexes already
        // given out; only the outermost Commit touches lists and files.
        m_outer->m_pending.insert(m_outer->m_pending.end(), pending.begin(), pending.end());
        return;
    }
    std::vector<CGeneralCodeContent*> changed;
    for (const TPending& p : pending) {
        // A value already present is skipped; the rest are appended in the order they were held,
        // which is the order their indexes were given out in.
        if (p.code->FindConcreteGrade(p.value) >= 0)
            continue;
        p.code->AddConcreteGrade(p.value);
        // Each code is saved once, however many grades it received.
        if (std::find(changed.begin(), changed.end(), p.code) == changed.end())
            changed.push_back(p.code);
    }
    for (CGeneralCodeContent* code : changed) {
        try {
            code->SaveConcreteGrades();
        } catch (const CFileException& e) {
            // A failed write is only logged: the grades stay in memory and the other codes are
            // still saved.
            theLog.Printf("\r\n混凝土材料文件%s无法写入\r\n", e.m_strFileName.c_str());
        }
    }
}

int AddFileConcreteGrade(CGeneralCodeContent& code, int value)
{
    // A known value returns its current index at once; nothing is held or saved.
    const int found = code.FindConcreteGrade(value);
    if (found >= 0)
        return found;
    // Taken before any add: it is the index a grade gets when appended to the list as it is now.
    const int listSize = static_cast<int>(code.GetValueList(3).size());
    CGradeAdditionScope* scope = t_gradeScope;
    if (!scope) {
        // With no scope open the grade is added and the file saved at once.
        code.AddConcreteGrade(value);
        try {
            code.SaveConcreteGrades();
        } catch (const CFileException& e) {
            theLog.Printf("\r\n混凝土材料文件%s无法写入\r\n", e.m_strFileName.c_str());
        }
        const int added = code.FindConcreteGrade(value);
        // When the add was refused (off the owner thread, or a code without grade handling) the
        // value is still absent, and the index it would have had is returned.
        return added >= 0 ? added : listSize;
    }
    // Held back: the grades of this list held back so far come first (this scope's and the outer ones').
    int held = 0;
    // Walks this scope and each outer one, so a value held by an outer scope keeps the index it
    // got there.
    for (CGradeAdditionScope* s = scope; s; s = s->m_outer) {
        for (const CGradeAdditionScope::TPending& p : s->m_pending) {
            if (GradeListOf(*p.code) != GradeListOf(code))
                continue;
            if (p.value == value)
                return p.index;
            ++held;
        }
    }
    // Example: list 3 has 16 grades, and this scope and an outer one each hold one grade of the
    // same list, so the new value gets 16 + 2 = 18.
    const int index = listSize + held;
    // Stored with its code, so Commit appends it to that code's list.
    scope->m_pending.push_back({&code, value, index});
    return index;
}

// ---------------------------------------------------------------------------------------------------
// CGeneralCodeContent

int g_nCurrentCode = 0;

CGeneralCodeContent::CGeneralCodeContent() = default;

CGeneralCodeContent::~CGeneralCodeContent()
{
    for (auto& l : m_optionLists)
        l.clear();
    for (auto& l : m_valueLists)
        l.clear();
    m_optionLists.clear();
    m_valueLists.clear();
}

// Base fill: the shared lists only, once, with m_filled preventing a refill.
void CGeneralCodeContent::FillOptionLists(int /*language*/)
{
    if (m_filled)
        return;
    FillSharedLists();
    MarkFilled();
}

// Codes without grade handling accept these calls and do nothing; names and titles come back
// empty.
void CGeneralCodeContent::AddConcreteGrade(int /*code*/) {}
void CGeneralCodeContent::RemoveConcreteGrade(int /*index*/) {}
void CGeneralCodeContent::SaveConcreteGrades() {}
void CGeneralCodeContent::LoadConcreteGrades() {}
std::string CGeneralCodeContent::GetConcreteGradeName(int /*code*/) const { return {}; }
std::string CGeneralCodeContent::GetCodeTitle(int /*index*/) const { return {}; }
std::string CGeneralCodeContent::GetCombinationName(int /*index*/) const { return {}; }
// Default concrete unit weight, unless a code overrides it (the Algerian one gives 25.0).
double CGeneralCodeContent::GetConcreteUnitWeight() const { return 26.0; }
double CGeneralCodeContent::GetStiffnessReductionFactor() const { return 1.0; }

void CGeneralCodeContent::CheckList(int list) const
{
    // Before FillOptionLists the list table is empty, so every list number throws here.
    if (list < 0 || list >= static_cast<int>(m_optionLists.size()))
        throw std::invalid_argument("design code: invalid list number " + std::to_string(list));
}

const std::vector<std::string>& CGeneralCodeContent::GetOptionList(int list) const
{
    CheckList(list);
    // List 3 of a code with a store comes from the current snapshot; m_optionLists[3] is not read.
    // The reference shows the list as it was at the call, since a later edit publishes a new
    // vector rather than changing this one.
    if (list == CODE_LIST_CONCRETE && m_grades)
        return m_grades->Current()->texts;  // the snapshot outlives the call (kept by the store)
    return m_optionLists[static_cast<size_t>(list)];
}

const std::vector<std::string>& CGeneralCodeContent::GetOptionList(int list, int language) const
{
    CheckList(list);
    // Language 0 is the default texts and language k ≥ 1 is m_languageLists[k - 1]; a language, or
    // a list within it, that was never set or is empty falls back to the default texts.
    if (language >= 1 && static_cast<size_t>(language) <= m_languageLists.size()) {
        const auto& lists = m_languageLists[static_cast<size_t>(language - 1)];
        if (static_cast<size_t>(list) < lists.size() && !lists[static_cast<size_t>(list)].empty())
            return lists[static_cast<size_t>(list)];
    }
    return GetOptionList(list);
}

const std::vector<int>& CGeneralCodeContent::GetValueList(int list) const
{
    CheckList(list);
    if (list == CODE_LIST_CONCRETE && m_grades)
        return m_grades->Current()->values;
    return m_valueLists[static_cast<size_t>(list)];
}

int CGeneralCodeContent::GetOptionValue(int list, int index) const
{
    CheckList(list);
    // An out-of-range index gives 0 without an exception, for list 3 as for the others; only the
    // list number is checked.
    if (list == CODE_LIST_CONCRETE && m_grades) {
        std::shared_ptr<const TGradeSnapshot> g = m_grades->Current();
        if (index < 0 || index >= static_cast<int>(g->values.size()))
            return 0;
        return g->values[static_cast<size_t>(index)];
    }
    const auto& values = m_valueLists[static_cast<size_t>(list)];
    if (index < 0 || index >= static_cast<int>(values.size()))
        return 0;
    return values[static_cast<size_t>(index)];
}

std::string CGeneralCodeContent::GetOptionText(int list, int index) const
{
    // As with values, an out-of-range index gives an empty text; only the list number throws.
    CheckList(list);
    if (list == CODE_LIST_CONCRETE && m_grades) {
        std::shared_ptr<const TGradeSnapshot> g = m_grades->Current();
        if (index < 0 || index >= static_cast<int>(g->texts.size()))
            return {};
        return g->texts[static_cast<size_t>(index)];
    }
    const auto& texts = m_optionLists[static_cast<size_t>(list)];
    if (index < 0 || index >= static_cast<int>(texts.size()))
        return {};
    return texts[static_cast<size_t>(index)];
}

std::string CGeneralCodeContent::GetOptionText(int list, int index, int language) const
{
    // List 3 has no translations: its names come from GetConcreteGradeName, so the language is
    // ignored.
    if (list == CODE_LIST_CONCRETE)
        return GetOptionText(list, index);
    const auto& texts = GetOptionList(list, language);
    if (index < 0 || index >= static_cast<int>(texts.size()))
        return {};
    return texts[static_cast<size_t>(index)];
}

int CGeneralCodeContent::GetFixedGradeCount() const
{
    // A code without a store reports 0 fixed grades.
    return m_grades ? m_grades->FixedCount() : 0;
}

int CGeneralCodeContent::FindConcreteGrade(int value) const
{
    if (!m_grades)
        return -1;
    std::shared_ptr<const TGradeSnapshot> g = m_grades->Current();
    for (size_t i = 0; i < g->values.size(); ++i)
        if (g->values[i] == value)
            return static_cast<int>(i);
    return -1;
}

std::string CGeneralCodeContent::GetGradeFileName() const
{
    return m_grades ? m_grades->FileName() : std::string();
}

std::string CGeneralCodeContent::GetGradeFilePath() const
{
    return m_grades ? m_grades->Path() : std::string();
}

void CGeneralCodeContent::SetGradeFolder(const std::string& folder)
{
    if (m_grades)
        m_grades->SetFolder(folder);
}

void CGeneralCodeContent::SetGradeListChangedHandler(GradeListChangedHandler handler)
{
    ChangedHandler() = std::move(handler);
}

int CGeneralCodeContent::TGradeListChange::Remap(int oldIndex) const
{
    // Indexes outside the old list pass through unchanged; a removed entry gives -1. With
    // newIndexOfOld {0, -1, 1}, old index 2 maps to 1.
    if (oldIndex < 0 || oldIndex >= static_cast<int>(newIndexOfOld.size()))
        return oldIndex;
    return newIndexOfOld[static_cast<size_t>(oldIndex)];
}

void CGeneralCodeContent::SizeLists(int count)
{
    // Only grows, never drops lists: after SizeLists(39), the SizeLists(20) of FillSharedLists
    // keeps all 39.
    if (static_cast<int>(m_optionLists.size()) < count) {
        m_optionLists.resize(static_cast<size_t>(count));
        m_valueLists.resize(static_cast<size_t>(count));
    }
}

void CGeneralCodeContent::SetList(int list, std::vector<std::string> texts, std::vector<int> values)
{
    // Grows the table to hold `list` when needed, so a list number beyond the current size still
    // works.
    SizeLists(list + 1);
    m_optionLists[static_cast<size_t>(list)] = std::move(texts);
    m_valueLists[static_cast<size_t>(list)] = std::move(values);
}

void CGeneralCodeContent::SetLanguageTexts(int list, int language, std::vector<std::string> texts)
{
    // Language 0 and below are the default texts and cannot be set here.
    if (language < 1)
        return;
    if (m_languageLists.size() < static_cast<size_t>(language))
        m_languageLists.resize(static_cast<size_t>(language));
    auto& lists = m_languageLists[static_cast<size_t>(language - 1)];
    if (lists.size() <= static_cast<size_t>(list))
        lists.resize(static_cast<size_t>(list) + 1);
    lists[static_cast<size_t>(list)] = std::move(texts);
}

void CGeneralCodeContent::FillSharedLists()
{
    SizeLists(20);
    // A list also in a code's own tables is overwritten by the code's fill that runs after this.
    for (const TListData& d : codes_data::SharedLists())
        SetList(d.list, d.texts, d.values);
}

void CGeneralCodeContent::AttachGrades(std::shared_ptr<CConcreteGradeStore> store)
{
    m_grades = std::move(store);
}

bool CGeneralCodeContent::OnOwnerThread(const char* what) const
{
    // True without a store, or when the store is unclaimed or owned by this thread; otherwise the
    // refusal is logged with the caller's name.
    if (!m_grades || m_grades->IsOwnerThread())
        return true;
    theLog.Printf("\r\n%s: 混凝土材料序列只能在界面线程中修改\r\n", what);
    return false;
}

void CGeneralCodeContent::MarkFilled()
{
    m_filled = true;
    // The first object filled claims its store for the calling thread, so later grade changes must
    // come from that thread.
    if (m_grades)
        m_grades->ClaimOwner();
}

// ---------------------------------------------------------------------------------------------------
// Selector

JTG2013::CCodeContentInJTG2013 g_CodeJTG2013(ProgramJtgStore());
ALGERIA::CCodeContentInALGERIA g_CodeAlgeria;
// g_CodeJTG2004 and g_CodeJTG2013 share ProgramJtgStore(): a grade added through either appears in
// both lists, and both save to the same file. The Algerian object has its own store and file.
JTG2004::CCodeContentInJTG2004 g_CodeJTG2004(ProgramJtgStore());

CGeneralCodeContent* GetCodeContent(int index)
{
    switch (index) {
    case 0: return &g_CodeJTG2004;
    case 1: return &g_CodeAlgeria;
    case 2: return &g_CodeJTG2013;
    default: return nullptr;
    }
}

std::string GetCodeName(int index)
{
    const std::vector<std::string>& names = codes_data::CodeNames();
    return index >= 0 && static_cast<size_t>(index) < names.size() ? names[static_cast<size_t>(index)] : std::string();
}

// Maps a design code to the rules its formulas follow: the 2013 series uses the 2004 formulas.
// Unknown codes give -1, which the callers below turn into 0.0.
int GetRuleCodeIndex(int index)
{
    switch (index) {
    case 0:
    case 2: return 0;
    case 1: return 1;
    default: return -1;
    }
}

// Fills each object once. The 2004 fill finds its store not yet loaded and reads its grade file;
// the 2013 fill then finds it loaded and skips the read; the Algerian fill reads its own file. All
// three stores are claimed by the calling thread.
void InitializeCodeContents()
{
    g_nCurrentCode = 0;
    g_CodeJTG2004.FillOptionLists(0);
    g_CodeAlgeria.FillOptionLists(0);
    g_CodeJTG2013.FillOptionLists(0);
}

// ---------------------------------------------------------------------------------------------------
// JTG2004

namespace JTG2004 {

// A standalone object gets a store of its own under the same file name; only objects given
// ProgramJtgStore() or another object's store share one.
CCodeContentInJTG2004::CCodeContentInJTG2004()
    : CCodeContentInJTG2004(MakeStore("JTG2004.concrete", codes_data::JtgLists()))
{
}

CCodeContentInJTG2004::CCodeContentInJTG2004(std::shared_ptr<CConcreteGradeStore> store)
{
    AttachGrades(std::move(store));
}

CCodeContentInJTG2004::~CCodeContentInJTG2004() = default;

void CCodeContentInJTG2004::FillOptionLists(int /*language*/)
{
    if (IsFilled())
        return;
    // Sized to 39 first; the shared fill's SizeLists(20) cannot shrink it.
    SizeLists(39);
    FillSharedLists();
    // List 3 is skipped here: its entries come from the store.
    for (const TListData& d : codes_data::JtgLists())
        if (d.list != CODE_LIST_CONCRETE)
            SetList(d.list, d.texts, d.values);
    // Lists 25-28 exist in Chinese only: other languages give the Chinese texts.
    MarkFilled();
    // Only the first object filled for a store reads the grade file; another object sharing it
    // uses the list already there.
    if (Grades()->TakeFirstLoad())
        LoadConcreteGrades();
}

void CCodeContentInJTG2004::AddConcreteGrade(int code)
{
    AddGrade(*this, Grades(), code, OnOwnerThread("AddConcreteGrade"));
}

void CCodeContentInJTG2004::RemoveConcreteGrade(int index)
{
    RemoveGrade(*this, Grades(), index, OnOwnerThread("RemoveConcreteGrade"));
}

void CCodeContentInJTG2004::SaveConcreteGrades()
{
    SaveGrades(Grades());
}

void CCodeContentInJTG2004::LoadConcreteGrades()
{
    LoadGrades(*this, Grades(), OnOwnerThread("LoadConcreteGrades"));
}

std::string CCodeContentInJTG2004::GetConcreteGradeName(int code) const
{
    return GradeName("C", code);
}

std::string CCodeContentInJTG2004::GetCodeTitle(int index) const
{
    switch (index) {
    case 0: return "JTG B01-2003 公路工程技术标准";
    case 1: return "JTG D60-2004 公路桥涵通用设计规范";
    case 2: return "JTG D62-2004 公路钢筋混凝土及预应力混凝土桥涵设计规范";
    case 3: return "JTG D63-2007 公路桥涵地基与基础设计规范";
    default: return {};
    }
}

std::string CCodeContentInJTG2004::GetCombinationName(int index) const
{
    switch (index) {
    case 0: return "基本";
    case 1: return "短期";
    case 2: return "长期";
    case 3: return "偶然";
    case 4: return "标准";
    default: return {};
    }
}

double CCodeContentInJTG2004::GetStiffnessReductionFactor() const { return 0.8; }

double CCodeContentInJTG2004::GetConcreteModulus(int gradeIndex) const
{
    // The first 14 indexes use this table; any other index falls through to the formula on its
    // list value.
    static const double kModuli[14] = {2.20e7, 2.55e7, 2.80e7, 3.00e7, 3.15e7, 3.25e7, 3.35e7,
        3.45e7, 3.55e7, 3.60e7, 3.65e7, 3.70e7, 3.75e7, 3.80e7};
    if (gradeIndex >= 0 && gradeIndex < 14)
        return kModuli[gradeIndex];
    const double fcu = GetOptionValue(CODE_LIST_CONCRETE, gradeIndex) / 10.0;
    if (fcu <= 0.0)
        return 0.0;
    // Example: list value 500 gives fcu 50 and 1e8 / (2.2 + 0.6948) ≈ 3.45e7. A value of 0 or less
    // (including an index past the list, which GetOptionValue gives as 0) returns 0.0.
    return 1e8 / (2.2 + 34.74 / fcu);
}

double CCodeContentInJTG2004::GetConcretePoissonRatio() const { return 0.2; }

double CCodeContentInJTG2004::GetStrengthVariation(double fcu) const
{
    // Continuous piecewise-linear: at the breakpoints 20, 30, 40, 50, 60 the neighbouring pieces
    // agree on 0.18, 0.14, 0.12, 0.11, 0.10; below 15 the first piece keeps rising (fcu 10 gives
    // 0.24).
    if (fcu <= 20) return 0.21 - 0.006 * (fcu - 15);
    if (fcu <= 30) return 0.18 - 0.004 * (fcu - 20);
    if (fcu <= 40) return 0.14 - 0.002 * (fcu - 30);
    if (fcu <= 45) return 0.12;
    if (fcu <= 50) return 0.12 - 0.002 * (fcu - 45);
    if (fcu <= 55) return 0.11;
    if (fcu <= 60) return 0.11 - 0.002 * (fcu - 55);
    return 0.10;
}

double CCodeContentInJTG2004::GetBrittlenessFactor(double fcu) const
{
    // Example: fcu 50 gives 1 - 0.0325 = 0.9675.
    return fcu >= 40 ? 1.0 - 0.00325 * (fcu - 40) : 1.0;
}

double CCodeContentInJTG2004::GetGradeStrengthR(double fcuKPa) const
{
    // Takes kPa but looks up the variation in MPa. Example: 30000 kPa gives delta 0.14 and 30000 ×
    // 0.95 × 0.86 / 0.7697 ≈ 31843.6.
    const double delta = GetStrengthVariation(fcuKPa / 1000.0);
    return RoundToDecimals(fcuKPa * 0.95 * (1.0 - delta) / (1.0 - 1.645 * delta), 1);
}

double CCodeContentInJTG2004::GetConcreteCharacteristicStrength(int gradeIndex, bool tensile) const
{
    // The list value is in tenths of a MPa (500 is 50 MPa); results are returned in kPa.
    const double fcu = GetOptionValue(CODE_LIST_CONCRETE, gradeIndex) / 10.0;
    const double ac2 = GetBrittlenessFactor(fcu);
    if (tensile) {
        const double delta = GetStrengthVariation(fcu);
        // Example C30: delta 0.14, 30^0.55 ≈ 6.493, 0.7697^0.45 ≈ 0.889, so 0.3476 × 6.493 × 0.889
        // ≈ 2.006, rounded to 2.01, returned as 2010.
        const double ftk = 0.3476 * std::pow(fcu, 0.55) * std::pow(1.0 - 1.645 * delta, 0.45) * ac2;
        return RoundToDecimals(ftk, 2) * 1000.0;
    }
    const double ac1 = fcu <= 50 ? 0.76 : 0.76 + 0.002 * (fcu - 50);
    // Example C50: ac1 0.76, ac2 0.9675, so 0.88 × 0.76 × 0.9675 × 50 ≈ 32.35, rounded to 32.4 and
    // returned as 32400.
    return RoundToDecimals(0.88 * ac1 * ac2 * fcu, 1) * 1000.0;
}

double CCodeContentInJTG2004::GetConcreteDesignStrength(int gradeIndex, bool tensile) const
{
    const double fk = GetConcreteCharacteristicStrength(gradeIndex, tensile) / 1000.0;
    // Divides the rounded characteristic value by 1.45, e.g. 32.4 / 1.45 ≈ 22.3 MPa; tensile
    // values keep two decimals, compressive ones one.
    return RoundToDecimals(fk / 1.45, tensile ? 2 : 1) * 1000.0;
}

double CCodeContentInJTG2004::GetConcreteShearModulus(int gradeIndex) const
{
    // Rounded at the 1e7 scale: E 3.00e7 gives 1.2e7, E 3.45e7 gives 1.38e7.
    return RoundToDecimals(0.4 * GetConcreteModulus(gradeIndex) * 1e-7, 2) * 1e7;
}

double CCodeContentInJTG2004::GetSteelCharacteristicStrength(int steelIndex) const
{
    // List values are in MPa; times 1000 gives kPa.
    return GetOptionValue(CODE_LIST_STEEL, steelIndex) * 1000.0;
}

double CCodeContentInJTG2004::GetSteelDesignStrength(int steelIndex) const
{
    switch (steelIndex) {
    case 0: return 1.95e5;
    case 1: return 2.8e5;
    case 2:
    case 3: return 3.3e5;
    // Steel indexes past 3 give -1000.0 rather than an error.
    default: return -1000.0;
    }
}

double CCodeContentInJTG2004::GetSteelModulus(int steelIndex) const
{
    return steelIndex == 0 ? 2.1e8 : 2.0e8;
}

double CCodeContentInJTG2004::GetImportanceFactor(int safetyClass) const
{
    // Any other class, out-of-range ones included, gives 1.0.
    if (safetyClass == 0)
        return 1.1;
    if (safetyClass == 2)
        return 0.9;
    return 1.0;
}

double CCodeContentInJTG2004::GetCrackWidthLimit(int environmentClass) const
{
    switch (environmentClass) {
    case 0:
    case 1: return 0.2;
    case 2:
    case 3: return 0.15;
    // Unknown classes give 0.0 rather than a limit.
    default: return 0.0;
    }
}

double GetAxleLoad(int axle)
{
    // Index -1 and any other unlisted axle fall to 550.0, which GetBrakingForce uses for its
    // minimum.
    switch (axle) {
    case 0: return 30.0;
    case 1:
    case 2: return 120.0;
    case 3:
    case 4: return 140.0;
    default: return 550.0;
    }
}

double GetWheelSpacing(int i)
{
    // The gap before the first wheel line is 0.5, then 1.8 for odd i and 1.3 for even i ≥ 2,
    // alternating as GetLaneCount walks them.
    if (i < 0)
        return 0.0;
    if (i == 0)
        return 0.5;
    return (i % 2 == 1) ? 1.8 : 1.3;
}

double GetLaneReductionFactor(int lanes, bool timesLanes)
{
    // No lane carries nothing (the general formula would divide by zero).
    if (lanes <= 0)
        return timesLanes ? 0.0 : 1.0;
    double f;
    switch (lanes) {
    case 1:
    case 2: f = 1.0; break;
    case 3: f = 0.78; break;
    case 4: f = 0.67; break;
    case 5: f = 0.60; break;
    case 6: f = 0.55; break;
    case 7: f = 0.52; break;
    case 8: f = 0.50; break;
    // Nine lanes and more: 1.35 / 9 + 0.33 = 0.48.
    default: f = 1.35 / lanes + 0.33; break;
    }
    // With timesLanes this is the effective lane count: 3 lanes give 0.78 × 3 = 2.34.
    return timesLanes ? f * lanes : f;
}

double GetSpanReductionFactor(double L, bool timesLength)
{
    double f;
    if (L <= 150) f = 1.0;
    else if (L < 400) f = 0.97;
    else if (L < 600) f = 0.96;
    else if (L < 800) f = 0.95;
    else if (L < 1000) f = 0.94;
    else f = 0.93;
    // Example: L 500 gives 0.96, or 480 with timesLength.
    return timesLength ? f * L : f;
}

double GetLaneWidth() { return 3.5; }

double GetLaneLoad(int loadClass)
{
    // Classes 1 and 2 are 0.75 and 0.6 of the 10.5 of class 0, which any other value also gets.
    if (loadClass == 1)
        return 7.875;
    if (loadClass == 2)
        return 6.3;
    return 10.5;
}

double GetLaneCount(double width, bool reduced, bool oneWay, bool byWheels)
{
    // Whole lanes of 3.5 in the width, truncated.
    int n = static_cast<int>(width / GetLaneWidth());
    if (!oneWay) {
        // Two-way decks need an even count: one lane becomes two when the width reaches 6.0 and
        // none otherwise; three become two.
        if (n == 1)
            n = width >= 6.0 ? 2 : 0;
        else
            n -= n % 2;
    }
    if (byWheels) {
        const double available = width - GetWheelSpacing(0);
        int h = 0;
        if (available >= 0.5) {
            h = 1;
            int line = 0;
            // The first wheel line needs 0.5 + 1.8 + 1.3 = 3.6, and each further lane 1.8 + 1.3 =
            // 3.1 more.
            double s = GetWheelSpacing(line) + GetWheelSpacing(line + 1) + GetWheelSpacing(line + 2);
            line += 2;
            while (s <= available) {
                s += GetWheelSpacing(line + 1) + GetWheelSpacing(line + 2);
                line += 2;
                ++h;
            }
        }
        // Example: width 8.0 two-way gives n = 2; the available 7.5 holds s = 3.6 and 6.7 but not
        // 9.8, so h = 3 and n becomes 3.
        n = std::max(n, h);
    }
    if (n == 0)
        return 0.0;
    // Reduced counts never fall below 2.0: the 8.0 example gives max(3 × 0.78, 2.0) = 2.34.
    if (n >= 2 && reduced)
        return std::max(n * GetLaneReductionFactor(n), 2.0);
    return n;
}

double GetBrakingForce(const std::vector<double>& spans, int loadClass, double lanes)
{
    // Load class 0 has a floor of 0.3 × 550 = 165; other classes 90.
    const double minimum = loadClass != 0 ? 90.0 : 0.3 * GetAxleLoad(-1);
    double L = 0.0;
    for (double s : spans)
        L += s;
    const double e = GetSpanReductionFactor(L, true) * 0.1 * GetLaneLoad(loadClass);
    // The lane count is truncated, so 2.34 lanes count as 2. Example: spans 30, 30, 30 at class 0
    // give e = 1.0 × 90 × 0.1 × 10.5 = 94.5, raised to 165, times 2 lanes = 330.
    return GetLaneReductionFactor(static_cast<int>(lanes), true) * std::max(e, minimum);
}

}  // namespace JTG2004

// ---------------------------------------------------------------------------------------------------
// JTG2013

namespace JTG2013 {

// Builds the 2004 base with its default constructor, which makes a store of its own; the global
// object uses the store constructor instead.
CCodeContentInJTG2013::CCodeContentInJTG2013() = default;

// Shares the given 2004 object's store, so both see and save the same grades.
CCodeContentInJTG2013::CCodeContentInJTG2013(const JTG2004::CCodeContentInJTG2004& jtg2004)
    : JTG2004::CCodeContentInJTG2004(jtg2004.GetGradeStore())
{
}

CCodeContentInJTG2013::CCodeContentInJTG2013(std::shared_ptr<CConcreteGradeStore> store)
    : JTG2004::CCodeContentInJTG2004(std::move(store))
{
}

CCodeContentInJTG2013::~CCodeContentInJTG2013() = default;

}  // namespace JTG2013

// ---------------------------------------------------------------------------------------------------
// ALGERIA

namespace ALGERIA {

CCodeContentInALGERIA::CCodeContentInALGERIA()
{
    // A separate store and file: Algerian grades never appear in the JTG lists.
    AttachGrades(MakeStore("Algeria.concrete", codes_data::AlgeriaLists()));
}

CCodeContentInALGERIA::~CCodeContentInALGERIA() = default;

void CCodeContentInALGERIA::FillOptionLists(int /*language*/)
{
    if (IsFilled())
        return;
    // Sized to 37 first; the shared fill's SizeLists(20) cannot shrink it.
    SizeLists(37);
    FillSharedLists();
    for (const TListData& d : codes_data::AlgeriaLists())
        if (d.list != CODE_LIST_CONCRETE)
            SetList(d.list, d.texts, d.values);
    // The French texts are stored as language 1; lists without them fall back to the default texts
    // in GetOptionList.
    for (const TListData& d : codes_data::AlgeriaFrenchLists())
        SetLanguageTexts(d.list, 1, d.texts);
    MarkFilled();
    if (Grades()->TakeFirstLoad())
        LoadConcreteGrades();
}

void CCodeContentInALGERIA::AddConcreteGrade(int code)
{
    AddGrade(*this, Grades(), code, OnOwnerThread("AddConcreteGrade"));
}

void CCodeContentInALGERIA::RemoveConcreteGrade(int index)
{
    RemoveGrade(*this, Grades(), index, OnOwnerThread("RemoveConcreteGrade"));
}

void CCodeContentInALGERIA::SaveConcreteGrades()
{
    SaveGrades(Grades());
}

void CCodeContentInALGERIA::LoadConcreteGrades()
{
    LoadGrades(*this, Grades(), OnOwnerThread("LoadConcreteGrades"));
}

std::string CCodeContentInALGERIA::GetConcreteGradeName(int code) const
{
    // RN names from tenths: 250 gives "RN25".
    return GradeName("RN", code);
}

std::string CCodeContentInALGERIA::GetCodeTitle(int index) const
{
    return index == 1 ? std::string("BAEL 91 modi 99") : std::string();
}

std::string CCodeContentInALGERIA::GetCombinationName(int index) const
{
    switch (index) {
    case 0: return "ELU";
    case 1: return "ELS";
    case 2: return "ELA";
    case 3: return "CHN";
    default: return {};
    }
}

double CCodeContentInALGERIA::GetConcreteUnitWeight() const { return 25.0; }

double CCodeContentInALGERIA::GetFcj(int gradeIndex, int j) const
{
    // fc28 in MPa from the tenths-of-MPa list value; the result is returned in kPa.
    const double fc28 = GetOptionValue(CODE_LIST_CONCRETE, gradeIndex) * 0.1;
    double fcj;
    if (j == 28 || j <= 0) {
        fcj = fc28;
    } else {
        // Example: fc28 30 at j 7 gives 30 × 7 / (4.76 + 5.81) ≈ 19.87 MPa. At 28 days both
        // formulas give fc28 exactly (28 / 28), so past 28 days the age is capped, and fc28 ≤ 40
        // gets 1.1 × fc28 while stronger concretes keep fc28.
        const double d = std::min(j, 28);
        const double f = fc28 <= 40 ? fc28 * d / (4.76 + 0.83 * d) : fc28 * d / (1.40 + 0.95 * d);
        if (j < 28)
            fcj = f;
        else
            fcj = fc28 <= 40 ? 1.1 * f : f;
    }
    return fcj * 1000.0;
}

// Both in kPa: 600 + 0.06 × fcj is 0.6 + 0.06 × fcj in MPa, so fcj 25000 gives 2100.
double CCodeContentInALGERIA::GetFtj(double fcj) const { return 600.0 + 0.06 * fcj; }

double CCodeContentInALGERIA::GetConcreteStressLimit(double fcj) const { return 0.6 * fcj; }

double CCodeContentInALGERIA::GetConcreteModulus(double fcj, bool zero, int j) const
{
    if (zero)
        return 0.0;
    // Cube root of fcj in MPa, result in kPa. Example: fcj 25000 gives 11000 × 2.924 ≈ 32164 MPa,
    // about 3.22e7 kPa; beyond 28 days the factor is 3700.
    return (j <= 28 ? 11000.0 : 3700.0) * NthRoot(fcj / 1000.0, 3) * 1000.0;
}

double CCodeContentInALGERIA::GetSteelModulus(int /*steelIndex*/) const { return 2e8; }

double CCodeContentInALGERIA::GetFe(int steelIndex) const
{
    return GetOptionValue(CODE_LIST_STEEL, steelIndex) * 1000.0;
}

double CCodeContentInALGERIA::GetPartialSafetyFactor(int kind, int situation) const
{
    // Kind 3 gets 1.5 in situation 0 and 1.15 in situation 1; kind 4 gets 1.15 in situation 0
    // only; every other pair gives 1.0.
    if (situation == 0) {
        if (kind == 3)
            return 1.5;
        if (kind == 4)
            return 1.15;
        return 1.0;
    }
    if (situation == 1)
        return kind == 3 ? 1.15 : 1.0;
    return 1.0;
}

double CCodeContentInALGERIA::GetDesignStrength(int kind, double fk, int variant, double gamma,
    double theta) const
{
    if (kind == 3) {
        // Example: fk 25000, theta 1, gamma 1.5 give 0.85 × 25000 / 1.5 ≈ 14167; variant 1 turns
        // that into 600 + 0.06 × 14167 ≈ 1450. Kinds other than 3 and 4 give -1.0.
        const double x = 0.85 * fk / (theta * gamma);
        return variant == 1 ? 600.0 + 0.06 * x : x;
    }
    if (kind == 4)
        return fk / gamma;
    return -1.0;
}

// Compared with the value of steel list entry 2, so the split follows that list.
int CCodeContentInALGERIA::GetBarKind(double fe) const { return fe < GetFe(2) ? 1 : 4; }

double CCodeContentInALGERIA::GetCrackingCoefficient(int barKind) const
{
    if (barKind == 1 || barKind == 3)
        return 1.6;
    if (barKind == 2)
        return 3.0;
    return 1.0;
}

double CCodeContentInALGERIA::GetSteelStressLimit(double fe, double ftj, int crackingCase, int barKind) const
{
    // 0 means the kind is derived from fe; GetBarKind gives 1 or 4.
    if (barKind == 0)
        barKind = GetBarKind(fe);
    // Cases other than 1 and 2 limit the stress to fe itself.
    if (crackingCase != 1 && crackingCase != 2)
        return fe;
    double sigma;
    if (barKind == 1) {
        const double eta = GetCrackingCoefficient(1);
        // ftj enters in MPa. Example: fe 400000, ftj 2100: sqrt(1.6 × 2.1) ≈ 1.833, times 110000 ≈
        // 201600, above 0.5 × fe = 200000; case 2 then gives about 161300.
        sigma = std::max(0.5 * fe, 110000.0 * std::sqrt(std::max(0.0, eta * ftj / 1000.0)));
    } else {
        sigma = 2.0 / 3.0 * fe;
    }
    if (crackingCase == 2)
        sigma *= 0.8;
    return sigma;
}

}  // namespace ALGERIA

// ---------------------------------------------------------------------------------------------------
// Free functions

double NthRoot(double x, int n)
{
    // exp(log|x| / n) gives |x|^(1/n); zero is handled first because log(0) is not finite.
    if (x == 0.0)
        return 0.0;
    const double r = std::exp(std::log(std::fabs(x)) / n);
    // Odd positive roots keep the sign, so NthRoot(-27, 3) ≈ -3; an even root of a negative number
    // returns -2^-32.
    if (x < 0.0) {
        if (n > 0 && n % 2 == 1)
            return -r;
        if (n % 2 == 0)
            return -std::ldexp(1.0, -32);
    }
    return r;
}

double GetConcreteModulusOf(int codeIndex, int gradeIndex)
{
    // The 2013 class derives from the 2004 class, so the static_cast holds for codes 0 and 2;
    // Algerian moduli are taken at 28 days.
    switch (GetRuleCodeIndex(codeIndex)) {
    case 0:
        return static_cast<const JTG2004::CCodeContentInJTG2004*>(GetCodeContent(codeIndex))
            ->GetConcreteModulus(gradeIndex);
    case 1:
        return g_CodeAlgeria.GetConcreteModulus(g_CodeAlgeria.GetFcj(gradeIndex, 28), false, 28);
    default:
        return 0.0;
    }
}

double GetSteelModulusOf(int codeIndex, int steelIndex)
{
    switch (GetRuleCodeIndex(codeIndex)) {
    // Codes 0 and 2 both read g_CodeJTG2004.
    case 0: return g_CodeJTG2004.GetSteelModulus(steelIndex);
    case 1: return g_CodeAlgeria.GetSteelModulus(steelIndex);
    default: return 0.0;
    }
}
