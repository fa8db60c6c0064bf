// The start's sweep of what ended runs left in the private folders, and what becomes of the copies of
// old bytes it keeps: how each is settled and told (SettleCopy and its words), the notice that names a
// cut write when its file is opened, and the question that lets a copy go once its file was written
// whole.
#include "platform/TempFiles.h"

#include "platform/PrivateFolder.h"
#include "platform/Prompt.h"
#include "platform/TempRecordLines.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <vector>

using namespace tempfiles;

namespace {

// What the user is told of a write whose old bytes were kept: cut short by the end of its run, or
// failed while the run went on (the user was told then), its old bytes not put back.
std::string WhatHappened(const TListed& entry)
{
    return entry.failed ? "此前一次运行写入“" + entry.target + "”没有成功，当时未能写回它原有的内容"
                        : "上次运行在写入“" + entry.target + "”时被中断";
}
std::string PutBackText(const TListed& entry)
{
    return WhatHappened(entry) + (entry.failed ? "；现在" : "，") + "该文件已恢复为写入之前的内容。";
}
// Every message of a copy kept, which each start repeats until the copy is gone, ends with how the
// user is rid of it.
constexpr char kDeleteWhenNoLongerNeeded[] = "不再需要这些内容时，删除这份副本即可，此后启动时不再提到它。";
std::string NotThereText(const TListed& entry, const std::string& copy)
{
    return WhatHappened(entry) + (entry.failed ? "；" : "，") + "该文件已无法打开；写入之前的内容保存在“" + copy + "”。" +
           kDeleteWhenNoLongerNeeded;
}
std::string IncompleteText(const TListed& entry, const std::string& copy)
{
    return WhatHappened(entry) + (entry.failed ? "；" : "，") + "该文件可能不完整；写入之前的内容保存在“" + copy + "”。" +
           kDeleteWhenNoLongerNeeded;
}
// What a file whose write failed holds now, as read.
enum class THeld { Old, New, Unknown };
// A failed write (of an earlier run, or of this one), its copy kept whatever the file holds: what the
// file holds now and where the copy lies. A file that holds its old bytes again got them back, but
// their flush to the disk could not be confirmed (the run ended in it, or it failed): the copy stays
// for that.
std::string FailedWriteText(const TListed& entry, const std::string& copy, THeld held, bool thisRun)
{
    if (held == THeld::Old)
        return std::string(thisRun ? "本次运行" : "此前一次运行") + "写入“" + entry.target +
               "”没有成功；该文件现在是写入之前的内容，但" + (thisRun ? "" : "当时") +
               "未能确认这些内容已写回磁盘，因此保留了副本；写入之前的内容保存在“" + copy + "”。";
    const char* holds = held == THeld::New ? "；该文件现在是那次写入的内容" : "；该文件可能不完整";
    return (thisRun ? "本次运行写入“" + entry.target + "”没有成功，未能写回它原有的内容" : WhatHappened(entry)) + holds +
           "；写入之前的内容保存在“" + copy + "”。";
}
std::string FailedWriteHoldsText(const TListed& entry, const std::string& copy, bool holdsOld)
{
    return FailedWriteText(entry, copy, holdsOld ? THeld::Old : THeld::New, false) + kDeleteWhenNoLongerNeeded;
}
std::string FailedWritePutBackText(const TListed& entry, const std::string& copy)
{
    return PutBackText(entry) + "写入之前的内容仍保存在“" + copy + "”。" + kDeleteWhenNoLongerNeeded;
}
std::string ChangedSinceText(const TListed& entry, const std::string& copy)
{
    return WhatHappened(entry) + (entry.failed ? "；" : "，") + "此后该文件已被替换或改写，因此没有改动它；写入之前的内容保存在“" +
           copy + "”。" + kDeleteWhenNoLongerNeeded;
}
std::string SavedWholeSinceText(const TListed& entry, const std::string& copy)
{
    return WhatHappened(entry) + (entry.failed ? "；" : "，") + "此后本程序已完整保存了该文件，因此没有改动它；写入之前的内容保存在“" +
           copy + "”。" + kDeleteWhenNoLongerNeeded;
}

// Whether the file named `target` (a regular file, reached without following a link) holds the bytes
// that another run of the program noted in `entry` as written whole.
bool HoldsWhatWasSavedWhole(const TListed& entry)
{
    if (!entry.savedWhole)
        return false;
    const int fd = open(entry.target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    std::string now;
    const bool read = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ReadWholeOpenFile(fd, &now);
    close(fd);
    return read && now.size() == entry.wholeSize && Digest(now) == entry.wholeDigest;
}

// Whether `now` are the bytes the record noted as left in the file by its cut write or put-back.
bool LeftAsNoted(const TListed& entry, const std::string& now)
{
    return entry.cut && now.size() == entry.cutSize && Digest(now) == entry.cutDigest;
}

enum class Settled {
    Done,  // the copy and its companion went: the file is whole, or got its old bytes back
    Kept,  // the copy stays recorded
};

void RemoveCopyFiles(const std::string& copy, const TListed& entry, const std::string& folder)
{
    unlink(copy.c_str());
    if (!entry.companion.empty() && IsOwnTemp(entry.companion, folder))
        unlink(entry.companion.c_str());
}

// A copy of a file's old bytes left by a run that ended while it wrote the file over in place. The
// file is looked at only under its recorded name, never through a link, and only where it is the very
// file that was written (its device and number): whole (as it was, or as it was to be), the copy just
// goes; holding what the cut write or a put-back after it can leave (a mix of the old and the new bytes
// in place), it gets its old bytes and times back; where that cannot be done, or where it holds the
// bytes the record noted as left by them, it is told as incomplete. Anything else is left as it is,
// the copy kept and the user told where it lies and that the file was changed since. The copy of a write that failed
// while its run went on (the user was told then that the file was not written) is kept whatever the
// file holds: after a failed flush a read of the file proves nothing of what reached the disk, so
// the start says what the file holds as read and where the old bytes lie, at every start until the
// user removes the copy.
Settled SettleCopy(const std::string& copy, TListed& entry, const std::string& folder,
    std::vector<std::string>* told)
{
    const auto keep = [&](const std::string& text) {
        if (told)
            told->push_back(text);
        return Settled::Kept;
    };
    // A cut write that stays in the file is known by the bytes it left, for as long as the file holds
    // them: its copy may go, the file is still no whole write.
    const auto leftCut = [&](const std::string& bytes) {
        entry.cut = true;
        entry.cutSize = bytes.size();
        entry.cutDigest = Digest(bytes);
        return keep(IncompleteText(entry, copy));
    };
    // The file changed otherwise since: as written whole by another run of the program, or not.
    const auto changed = [&] {
        return keep(HoldsWhatWasSavedWhole(entry) ? SavedWholeSinceText(entry, copy) : ChangedSinceText(entry, copy));
    };
    // A copy made read-only was kept for a write that failed, whatever the record could take of it.
    entry.failed = entry.failed || IsCopyMarkedFailed(copy);
    std::string old;
    if (!ReadFileBytes(copy, &old))
        return keep(NotThereText(entry, copy));
    struct stat named {};
    if (lstat(entry.target.c_str(), &named) != 0)
        return keep(NotThereText(entry, copy));
    if (!S_ISREG(named.st_mode) || (entry.identified && (static_cast<uint64_t>(named.st_dev) != entry.device ||
                                                            static_cast<uint64_t>(named.st_ino) != entry.inode)))
        return changed();
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = open(entry.target.c_str(), O_RDWR | kFlags);
    const bool writable = fd >= 0;
    if (fd < 0)
        fd = open(entry.target.c_str(), O_RDONLY | kFlags);
    if (fd < 0)
        return keep(NotThereText(entry, copy));
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != named.st_dev || st.st_ino != named.st_ino ||
        !IsRecordedFile(entry, st, fd, {})) {
        close(fd);
        return changed();
    }
    const std::string now = ReadAll(fd);
    if (now == old || (now.size() == entry.size && Digest(now) == entry.digest)) {
        close(fd);
        if (entry.failed)
            return keep(FailedWriteHoldsText(entry, copy, now == old));
        RemoveCopyFiles(copy, entry, folder);
        return Settled::Done;
    }
    // Bytes another run of the program wrote whole are no cut write, whatever they look like.
    if (HoldsWhatWasSavedWhole(entry)) {
        close(fd);
        return changed();
    }
    // Without what was to be written (an entry of an earlier run, or its copy not whole) no one can
    // tell a cut write from another program's: the file stays as it is.
    std::string incoming;
    if (!entry.identified || !IsOwnTemp(entry.companion, folder) || !ReadFileBytes(entry.companion, &incoming) ||
        incoming.size() != entry.size || Digest(incoming) != entry.digest) {
        close(fd);
        return leftCut(now);
    }
    if (!LeftByWriteOver(now, old, incoming)) {
        close(fd);
        // Bytes the program itself noted as left by its cut write or put-back are no other program's.
        return LeftAsNoted(entry, now) ? leftCut(now) : changed();
    }
    const bool restored = writable && PutBackWholeFile(fd, old, entry.times);
    std::string left = now;
    if (!restored && writable)
        (void)ReadWholeOpenFile(fd, &left);  // a put-back that failed may have changed some of it
    close(fd);
    if (!restored)
        return leftCut(left);
    if (entry.failed)
        return keep(FailedWritePutBackText(entry, copy));
    RemoveCopyFiles(copy, entry, folder);
    if (told)
        told->push_back(PutBackText(entry));
    return Settled::Done;
}

// Whether the file `path` (reached through links where `followLinks` says so) is the one `entry`
// recorded and holds just the bytes its cut write left.
bool StillHoldsWhatTheCutLeft(const TListed& entry, const std::string& path, bool followLinks)
{
    if (!entry.cut)
        return false;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return false;
    struct stat st {};
    std::string now;
    const bool same = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == entry.cutSize &&
                      IsRecordedFile(entry, st, fd, {}) && ReadWholeOpenFile(fd, &now);
    close(fd);
    return same && LeftAsNoted(entry, now);
}

// The copies of old bytes that the sweeps of this process kept (their entries), for
// InterruptedWriteNotice.
std::mutex g_keptMutex;
std::map<std::string, TListed> g_kept;

void NoteKept(const std::string& copy, const TListed& entry)
{
    std::lock_guard<std::mutex> lock(g_keptMutex);
    g_kept[copy] = entry;
}

struct TSwept {
    int removed = 0;
    std::vector<std::pair<std::string, TListed>> kept;  // the copies kept, with their entries
};

// Removes the listed files that are temporary files of the program: a plain file of the user under a
// name of the program's own, given with its whole path; a copy of a file's old bytes (which lies in
// the record's own folder) is settled first, and its entry kept where the copy stays.
TSwept RemoveListed(const std::string& folder, const std::string& record, std::vector<std::string>* told)
{
    TSwept swept;
    std::map<std::string, TListed> listed = ListedFiles(record);
    for (auto& [path, entry] : listed) {
        if (!entry.copy || FolderOfPath(path) != folder)
            continue;
        if (!IsOwnTemp(path, folder)) {
            // The copy taken away (no longer needed): what went with it goes too. A file that still
            // holds what its cut write left stays known as cut, without a word at start.
            struct stat st {};
            if (lstat(path.c_str(), &st) != 0 && errno == ENOENT && !entry.companion.empty() &&
                IsOwnTemp(entry.companion, folder) && unlink(entry.companion.c_str()) == 0)
                ++swept.removed;
            if (entry.cut && StillHoldsWhatTheCutLeft(entry, entry.target, false)) {
                swept.kept.emplace_back(path, entry);
                NoteKept(path, entry);
            }
            continue;
        }
        if (SettleCopy(path, entry, folder, told) == Settled::Done) {
            ++swept.removed;
        } else {
            swept.kept.emplace_back(path, entry);
            NoteKept(path, entry);
        }
    }
    for (const auto& [path, entry] : listed)
        if (!entry.copy && IsOwnTemp(path, {}) && unlink(path.c_str()) == 0)
            ++swept.removed;
    return swept;
}


}  // namespace

bool LeftByWriteOver(const std::string& now, const std::string& old, const std::string& incoming)
{
    if (now == old || now == incoming)
        return true;
    // The write goes from the file's start and cuts it to the new length once the new bytes are all
    // in; a put-back writes the old bytes where they differ, from the start, then the old length; a
    // power cut keeps any of the pages either wrote. So the length lies between the two, and every
    // byte is one of the old or of the new bytes in its place.
    if (now.size() < std::min(old.size(), incoming.size()) || now.size() > std::max(old.size(), incoming.size()))
        return false;
    for (size_t i = 0; i < now.size(); ++i)
        if (!(i < old.size() && now[i] == old[i]) && !(i < incoming.size() && now[i] == incoming[i]))
            return false;
    return true;
}

std::string InterruptedWriteNotice(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return {};
    std::map<std::string, TListed> kept;
    {
        std::lock_guard<std::mutex> lock(g_keptMutex);
        kept = g_kept;
    }
    std::set<std::string> ofThisRun;  // copies of this run's own failed writes, each told then
    for (const auto& [copy, listing] : OwnCopies()) {
        TListed entry;
        if (kept.count(copy) || !EntryOfListing(listing, &entry))
            continue;
        entry.failed = entry.failed || IsCopyMarkedFailed(copy);
        kept[copy] = entry;
        ofThisRun.insert(copy);
    }
    for (const auto& [copy, entry] : kept) {
        if (entry.superseded)
            continue;  // the file was written whole since, and the user kept the copy
        const bool same = entry.identified ? IsRecordedFile(entry, st, -1, path) : entry.target == Absolute(path);
        if (!same)
            continue;
        std::string old;
        if (!ReadFileBytes(copy, &old)) {
            // The copy is gone: a file that still holds what its cut write left is no whole write.
            if (StillHoldsWhatTheCutLeft(entry, path, true))
                return "“" + entry.target + "”的上一次写入没有完成，该文件可能不完整。";
            continue;
        }
        if (!entry.failed)
            return "“" + entry.target + "”的上一次写入没有完成，该文件可能不完整；写入之前的内容保存在“" + copy + "”。";
        // A failed write: what became of it, and what the file holds now, as read.
        std::string now;
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        const bool read = fd >= 0 && ReadWholeOpenFile(fd, &now);
        if (fd >= 0)
            close(fd);
        const THeld held = !read ? THeld::Unknown
                           : now == old ? THeld::Old
                           : now.size() == entry.size && Digest(now) == entry.digest ? THeld::New
                                                                                      : THeld::Unknown;
        return FailedWriteText(entry, copy, held, ofThisRun.count(copy) != 0);
    }
    return {};
}

namespace {

// Notes in every other record in the private folders that lists a copy of a file just written whole
// (`superseded` tells which copies are of it; `written` gives its bytes) what that write left, so
// that a later start can tell the file saved whole since from one another program changed: a run
// still going that kept a copy after its own failed write, or a record a start kept.
void NoteSavedWholeInOtherRecords(const std::function<bool(const TListed&)>& superseded,
    const std::function<bool(std::string*)>& written)
{
    std::vector<std::string> records;
    for (const std::string& folder : PrivateFoldersInUse())
        for (std::string& record : RecordsIn(folder))
            records.push_back(std::move(record));
    bool read = false;
    std::string mark;  // "<TAB>size<TAB>digest" of the bytes written
    for (const std::string& record : records) {
        const int fd = open(record.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) {
            for (const auto& [copy, entry] : ListedFiles(ReadAll(fd))) {
                struct stat held {};
                if (!entry.copy || !superseded(entry) || lstat(copy.c_str(), &held) != 0)
                    continue;
                if (!read) {
                    read = true;
                    std::string bytes;
                    if (written(&bytes))
                        mark = "\t" + std::to_string(bytes.size()) + "\t" + DigestText(Digest(bytes));
                }
                if (!mark.empty())
                    (void)WriteAll(fd, "=" + Escaped(copy) + mark + "\n");
            }
        }
        close(fd);
    }
}

// The question that lets a copy a start told of go, in the words the start used of its write.
std::string KeepOrDeleteQuestion(const TListed& entry, const std::string& copy)
{
    return "“" + entry.target + "”已完整保存。此前一次写入该文件" + (entry.failed ? "没有成功" : "没有完成") +
           "，写入之前的内容保存在“" + copy + "”。是否删除这份副本？选“否”则保留它，以后每次启动时都会提到它。";
}

}  // namespace

void DropCopiesSupersededBy(const std::string& target, int fd)
{
    const std::string absolute = Absolute(target);
    struct stat st {};
    const bool known = fd >= 0 && fstat(fd, &st) == 0;
    const auto supersedes = [&](const TListed& entry) {
        return entry.target == absolute || (known && entry.identified && IsRecordedFile(entry, st, fd, {}));
    };
    std::map<std::string, TListed> kept;
    {
        std::lock_guard<std::mutex> lock(g_keptMutex);
        kept = g_kept;
    }
    // This run's own copies, each told when its write failed: the complete write makes them needless.
    for (const auto& [copy, listing] : OwnCopies()) {
        TListed entry;
        if (!kept.count(copy) && EntryOfListing(listing, &entry) && supersedes(entry))
            RemoveTemp(copy);
    }
    // Copies an earlier run left, which the start told of: one goes only when the user says so (no
    // lock held while the user is asked); one kept is no longer taken for the file's last write.
    for (const auto& [copy, entry] : kept) {
        if (entry.superseded || !supersedes(entry) || !IsOwnTemp(copy, FolderOfPath(copy)))
            continue;
        const bool remove = PromptMessage(KeepOrDeleteQuestion(entry, copy),
                                MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
        std::lock_guard<std::mutex> lock(g_keptMutex);
        const auto it = g_kept.find(copy);
        if (it == g_kept.end())
            continue;
        if (remove) {
            RemoveCopyFiles(copy, it->second, FolderOfPath(copy));
            ForgetTemp(copy);  // where this run's record lists it
            g_kept.erase(it);
        } else {
            it->second.superseded = true;
        }
    }
    NoteSavedWholeInOtherRecords(supersedes, [&](std::string* bytes) {
        if (known)
            return ReadWholeOpenFile(fd, bytes);
        const int in = open(absolute.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        const bool whole = in >= 0 && ReadWholeOpenFile(in, bytes);
        if (in >= 0)
            close(in);
        return whole;
    });
}


namespace {

// Puts `text` in the place of the record `record` (held locked by the sweep) whole or not at all: a
// new file beside it, renamed over it. Where the new file cannot be written, the record stays as it
// was; it lists the same copies, and the next start settles them again. A flush that fails leaves the
// new file whole in the page cache, which is taken all the same.
void ReplaceRecord(const std::string& record, const std::string& text)
{
    const std::string next = record + ".new";
    unlink(next.c_str());  // one a sweep ended half way left
    const int fd = open(next.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const bool whole = WriteAll(fd, text);
    if (whole)
        (void)fdatasync(fd);
    close(fd);
    if (!whole || rename(next.c_str(), record.c_str()) != 0) {
        unlink(next.c_str());
        return;
    }
    SyncFolder(FolderOfPath(record));
}

}  // namespace

int SweepLeftoverTemps(const std::string& folder, std::vector<std::string>* told)
{
    if (folder.empty())
        return 0;
    const std::vector<std::string> records = RecordsIn(folder);
    int removed = 0;
    for (const std::string& record : records) {
        const int fd = open(record.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        // A record its process still holds is left alone: that process still runs.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            const TSwept swept = RemoveListed(folder, ReadAll(fd), told);
            removed += swept.removed;
            // A record that keeps copies holds them alone from now on, for the next start.
            std::string kept;
            for (const auto& [copy, entry] : swept.kept)
                kept += KeptLines(copy, entry);
            if (kept.empty()) {
                unlink(record.c_str());
                unlink((record + ".new").c_str());
            } else {
                ReplaceRecord(record, kept);
            }
        }
        close(fd);
    }
    return removed;
}

int SweepLeftoverTemps(std::vector<std::string>* told)
{
    int removed = 0;
    for (const std::string& folder : PrivateFoldersInUse())
        removed += SweepLeftoverTemps(folder, told);
    return removed;
}

std::vector<std::string> SweepAtStart()
{
    std::vector<std::string> told;
    SweepLeftoverTemps(&told);
    if (std::string trouble = PrivateFolderTrouble(); !trouble.empty())
        told.push_back(std::move(trouble));
    return told;
}
