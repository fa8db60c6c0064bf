#include "platform/TempFiles.h"

#include "platform/Archive.h"
#include "platform/FileIdentity.h"
#include "platform/Prompt.h"

#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace {

constexpr char kSiblingPrefix[] = ".~Talvor-S-";
constexpr char kSiblingSuffix[] = ".tmp";
constexpr char kCopyPrefix[] = "Talvor-S-copy-";
constexpr size_t kRandomLength = 6;  // the XXXXXX of mkstemps
constexpr char kRecordSuffix[] = ".rec";

bool StartsWith(const std::string& s, const char* head) { return s.compare(0, std::strlen(head), head) == 0; }

bool IsRandomPart(const std::string& s, size_t at)
{
    if (s.size() < at + kRandomLength)
        return false;
    for (size_t i = at; i < at + kRandomLength; ++i) {
        const char c = s[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return false;
    }
    return true;
}

std::string BaseName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    std::vector<char> cwd(4096);
    if (!getcwd(cwd.data(), cwd.size()))
        return path;
    return std::string(cwd.data()) + "/" + path;
}

// Writes the whole buffer where the file stands (`at` negative) or at `at` from its start; false with
// errno set when it cannot.
bool WriteAllBytes(int fd, const char* bytes, size_t size, off_t at)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = at < 0 ? write(fd, bytes + done, size - done)
                                 : pwrite(fd, bytes + done, size - done, at + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const std::string& bytes) { return WriteAllBytes(fd, bytes.data(), bytes.size(), -1); }

std::string ReadAll(int fd)
{
    std::string out;
    ReadWholeOpenFile(fd, &out);
    return out;
}

// A path in a record, whatever bytes it holds: a backslash, a newline and a tab are escaped.
std::string Escaped(const std::string& path)
{
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

std::string Unescaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

uint64_t Digest(const std::string& bytes) { return DigestOf(bytes.data(), bytes.size()); }

std::string DigestText(uint64_t digest)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

// What a record lists of one file: a temporary file, or the copy of a file's old bytes kept while the
// file was written over in place.
struct TListed {
    bool copy = false;
    std::string target;  // the file written over
    uint64_t size = 0;   // what was to be written: its size and digest
    uint64_t digest = 0;
    // What the entries of earlier runs lack: the file written over (device and number), its times
    // before, and the copy of what was to be written.
    bool identified = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    bool born = false;  // whether the file system told the file's birth (a number used again is not)
    timespec birth {};
    timespec times[2] {};  // access, modification
    std::string companion;
    std::string line;  // the entry as it stands in the record (without its sign)
    // The write failed while its run went on (and told the user so), its old bytes not put back:
    // no run was cut short.
    bool failed = false;
    // A later complete write of the file by another run of the program, noted in this record: the
    // size and digest of the bytes it wrote.
    bool savedWhole = false;
    uint64_t wholeSize = 0;
    uint64_t wholeDigest = 0;
    // The user kept the copy when a complete write of the file in this run made it needless: the
    // file is no longer named as cut, and the copy is not asked about again in this run.
    bool superseded = false;
    // What the file held when the write was found cut (a start that could not put the old bytes back,
    // or a failed write whose put-back failed): its size and digest. While the file holds just these
    // bytes it is known as cut, whether or not the copy is still there.
    bool cut = false;
    uint64_t cutSize = 0;
    uint64_t cutDigest = 0;
};

std::vector<std::string> SplitAtTabs(const std::string& text)
{
    std::vector<std::string> fields;
    for (size_t from = 0;;) {
        const size_t tab = text.find('\t', from);
        fields.push_back(text.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos)
            return fields;
        from = tab + 1;
    }
}

bool ParseNumber(const std::string& text, int base, uint64_t* value)
{
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ')
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, base);
    if (*end || errno == ERANGE)
        return false;
    *value = static_cast<uint64_t>(v);
    return true;
}

// "seconds.nanoseconds"
bool ParseTime(const std::string& text, timespec* t)
{
    const size_t dot = text.find('.');
    uint64_t seconds = 0, nanoseconds = 0;
    if (dot == std::string::npos || !ParseNumber(text.substr(0, dot), 10, &seconds) ||
        !ParseNumber(text.substr(dot + 1), 10, &nanoseconds) || nanoseconds >= 1000000000u ||
        seconds > static_cast<uint64_t>(INT64_MAX))
        return false;
    t->tv_sec = static_cast<time_t>(seconds);
    t->tv_nsec = static_cast<long>(nanoseconds);
    return true;
}

std::string TimeText(const timespec& t)
{
    char text[48];
    std::snprintf(text, sizeof text, "%lld.%09ld", static_cast<long long>(t.tv_sec), static_cast<long>(t.tv_nsec));
    return text;
}

// The fields of a copy's entry: copy, target, size, digest; then device, number, access and
// modification times, companion and birth ("-" where unknown); entries of earlier runs end after
// the digest.
bool ParseCopy(const std::string& rest, std::string* copy, TListed* entry)
{
    const std::vector<std::string> fields = SplitAtTabs(rest);
    if (fields.size() != 4 && fields.size() != 10)
        return false;
    TListed e;
    e.copy = true;
    e.target = Unescaped(fields[1]);
    if (!ParseNumber(fields[2], 10, &e.size) || !ParseNumber(fields[3], 16, &e.digest))
        return false;
    if (fields.size() == 10) {
        if (!ParseNumber(fields[4], 10, &e.device) || !ParseNumber(fields[5], 10, &e.inode) ||
            !ParseTime(fields[6], &e.times[0]) || !ParseTime(fields[7], &e.times[1]))
            return false;
        e.born = fields[9] != "-";
        if (e.born && !ParseTime(fields[9], &e.birth))
            return false;
        e.identified = true;
        e.companion = Unescaped(fields[8]);
    }
    e.line = rest;
    *copy = Unescaped(fields[0]);
    *entry = std::move(e);
    return true;
}

std::string CopyLine(const std::string& copy, const TListed& e)
{
    return Escaped(copy) + "\t" + Escaped(e.target) + "\t" + std::to_string(e.size) + "\t" + DigestText(e.digest) + "\t" +
           std::to_string(e.device) + "\t" + std::to_string(e.inode) + "\t" + TimeText(e.times[0]) + "\t" +
           TimeText(e.times[1]) + "\t" + Escaped(e.companion) + "\t" + (e.born ? TimeText(e.birth) : "-");
}

// When the file open as `fd` (or, `fd` negative, named `path`, links followed) was made, where the
// file system tells.
bool BirthOf(int fd, const std::string& path, timespec* birth)
{
    struct statx st {};
    const int done = fd >= 0 ? statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &st)
                             : statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &st);
    if (done != 0 || !(st.stx_mask & STATX_BTIME))
        return false;
    birth->tv_sec = static_cast<time_t>(st.stx_btime.tv_sec);
    birth->tv_nsec = static_cast<long>(st.stx_btime.tv_nsec);
    return true;
}

// Whether the file open as `fd` (or named `path`) with device and number `st` is the one `entry`
// recorded (entries of earlier runs record none: any is).
bool IsRecordedFile(const TListed& entry, const struct stat& st, int fd, const std::string& path)
{
    if (!entry.identified)
        return true;
    if (static_cast<uint64_t>(st.st_dev) != entry.device || static_cast<uint64_t>(st.st_ino) != entry.inode)
        return false;
    timespec birth {};
    return !entry.born ||
           (BirthOf(fd, path, &birth) && birth.tv_sec == entry.birth.tv_sec && birth.tv_nsec == entry.birth.tv_nsec);
}

// "=copy<TAB>size<TAB>digest": a complete write of the copy's file by another run; "#copy<TAB>size<TAB>
// digest": the bytes a cut write left in it.
bool ParseBytesNoted(const std::string& rest, std::string* copy, uint64_t* size, uint64_t* digest)
{
    const std::vector<std::string> fields = SplitAtTabs(rest);
    if (fields.size() != 3 || !ParseNumber(fields[1], 10, size) || !ParseNumber(fields[2], 16, digest))
        return false;
    *copy = Unescaped(fields[0]);
    return true;
}

std::string CutLine(const std::string& copy, uint64_t size, uint64_t digest)
{
    return Escaped(copy) + "\t" + std::to_string(size) + "\t" + DigestText(digest);
}

// The lines that list a copy kept in a record, with what is known of its write.
std::string KeptLines(const std::string& copy, const TListed& e)
{
    std::string lines = "*" + e.line + "\n";
    if (e.failed)
        lines += "!" + Escaped(copy) + "\n";
    if (e.savedWhole)
        lines += "=" + Escaped(copy) + "\t" + std::to_string(e.wholeSize) + "\t" + DigestText(e.wholeDigest) + "\n";
    if (e.cut)
        lines += "#" + CutLine(copy, e.cutSize, e.cutDigest) + "\n";
    return lines;
}

// The files a record still lists: ">path" and "*<copy entry>" lines add, "<path" lines take away
// (paths escaped); "+path" and "-path" lines of earlier runs hold the path as it is. A copy's
// companion goes with its copy, never on its own. "!copy" notes that the write of a copy listed
// failed while its run went on; "=copy..." that another run wrote the copy's file whole since;
// "#copy..." the bytes the cut write left in the file.
std::map<std::string, TListed> ListedFiles(const std::string& record)
{
    std::map<std::string, TListed> listed;
    size_t pos = 0;
    while (pos < record.size()) {
        size_t end = record.find('\n', pos);
        if (end == std::string::npos)
            break;  // a line cut by the end of the process is no entry
        const std::string line = record.substr(pos, end - pos);
        pos = end + 1;
        if (line.size() < 2)
            continue;
        const std::string rest = line.substr(1);
        switch (line[0]) {
        case '+':
            listed[rest] = TListed{};
            break;
        case '-':
            listed.erase(rest);
            break;
        case '>':
            listed[Unescaped(rest)] = TListed{};
            break;
        case '<':
            listed.erase(Unescaped(rest));
            break;
        case '*': {
            std::string copy;
            TListed entry;
            if (!ParseCopy(rest, &copy, &entry))
                break;
            if (!entry.companion.empty())
                listed.erase(entry.companion);
            listed[copy] = std::move(entry);
            break;
        }
        case '!': {
            const auto it = listed.find(Unescaped(rest));
            if (it != listed.end() && it->second.copy)
                it->second.failed = true;
            break;
        }
        case '=':
        case '#': {
            std::string copy;
            uint64_t size = 0, digest = 0;
            if (!ParseBytesNoted(rest, &copy, &size, &digest))
                break;
            const auto it = listed.find(copy);
            if (it == listed.end() || !it->second.copy)
                break;
            TListed& e = it->second;
            if (line[0] == '=') {
                e.savedWhole = true;
                e.wholeSize = size;
                e.wholeDigest = digest;
            } else {
                e.cut = true;
                e.cutSize = size;
                e.cutDigest = digest;
            }
            break;
        }
        default:
            break;
        }
    }
    return listed;
}

std::string FolderOfPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Whether `path` is a temporary file of the program in `folder` (a plain file of the user under a
// name of the program's own); `folder` empty: in any folder.
bool IsOwnTemp(const std::string& path, const std::string& folder)
{
    if (path.empty() || path[0] != '/' || !IsProgramTempName(BaseName(path)))
        return false;
    if (!folder.empty() && FolderOfPath(path) != folder)
        return false;
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid();
}

bool ReadFileBytes(const std::string& path, std::string* bytes)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular)
        *bytes = ReadAll(fd);
    close(fd);
    return regular;
}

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
// file holds now and where the copy lies.
std::string FailedWriteText(const TListed& entry, const std::string& copy, THeld held, bool thisRun)
{
    const char* holds = held == THeld::Old   ? "；该文件现在是写入之前的内容"
                        : held == THeld::New ? "；该文件现在是那次写入的内容"
                                             : "；该文件可能不完整";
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
// goes; holding what the cut write can leave, it gets its old bytes and times back. Anything else is
// left as it is, the copy kept and the user told where it lies. The copy of a write that failed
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
        return changed();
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
    return same && now.size() == entry.cutSize && Digest(now) == entry.cutDigest;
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

bool IsRecordName(const std::string& name)
{
    const size_t suffix = std::strlen(kRecordSuffix);
    if (name.size() <= suffix || name.compare(name.size() - suffix, suffix, kRecordSuffix) != 0)
        return false;
    for (size_t i = 0; i < name.size() - suffix; ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

// The records of processes in `folder` (each "<pid>.rec").
std::vector<std::string> RecordsIn(const std::string& folder)
{
    std::vector<std::string> records;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* e = readdir(dir))
            if (IsRecordName(e->d_name))
                records.push_back(folder + "/" + e->d_name);
        closedir(dir);
    }
    return records;
}

// The process's own record in the private folder, made on first use (again in a child process, and
// again where the folder or the record was removed meanwhile, listing what the old one listed).
class CProcessRecord {
public:
    ~CProcessRecord()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_record && m_owner != getpid())
            m_record->Detach();  // the parent's: neither emptied nor removed here
    }
    void Add(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (CTempRecord* r = Of())
            r->Add(path);
    }
    void Remove(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (CTempRecord* r = Of())
            r->Remove(path);
    }
    // True once the copy is listed on the disk; false with errno set where it is not.
    bool AddCopy(const std::string& copy, const std::string& companion, const std::string& line)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        CTempRecord* r = Of();
        if (!r) {
            errno = m_error;
            return false;
        }
        return r->AddCopy(copy, companion, line);
    }
    void NoteFailedWrite(const std::string& copy)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (CTempRecord* r = Of())
            r->NoteFailedWrite(copy);
    }
    void NoteCutBytes(const std::string& copy, uint64_t size, uint64_t digest)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (CTempRecord* r = Of())
            r->NoteCutBytes(copy, size, digest);
    }
    std::vector<std::pair<std::string, CTempRecord::TListing>> Copies()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_record && m_owner == getpid() ? m_record->Copies()
                                               : std::vector<std::pair<std::string, CTempRecord::TListing>>();
    }
    std::string CompanionOf(const std::string& copy)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_record && m_owner == getpid() ? m_record->CompanionOf(copy) : std::string();
    }

private:
    CTempRecord* Of()
    {
        const pid_t pid = getpid();
        if (m_record && m_owner != pid) {
            // A forked child leaves the parent's record as it is: the parent still holds and lists it.
            m_record->Detach();
            m_record.reset();
        }
        if (m_record && m_record->IsOpen() && !m_record->StillInPlace()) {
            // Removed with its folder (a cleaner of temporary files): a new one lists what is still
            // there, so that a run ended from now on is swept all the same.
            std::unique_ptr<CTempRecord> old = std::move(m_record);
            const std::string folder = PrivateTempFolder();
            if (!folder.empty()) {
                m_record = std::make_unique<CTempRecord>(folder, pid);
                if (m_record->IsOpen())
                    old->MoveListingsTo(*m_record);
            }
            old->Detach();
        }
        // One that could not be opened (a full folder, say) is tried again.
        if (m_record && !m_record->IsOpen())
            m_record.reset();
        if (!m_record) {
            const std::string folder = PrivateTempFolder();
            if (folder.empty()) {
                m_error = ENOENT;
                return nullptr;
            }
            m_owner = pid;
            m_record = std::make_unique<CTempRecord>(folder, pid);
        }
        if (!m_record->IsOpen())
            m_error = m_record->OpenError() ? m_record->OpenError() : EIO;
        return m_record->IsOpen() ? m_record.get() : nullptr;
    }
    std::mutex m_mutex;
    std::unique_ptr<CTempRecord> m_record;
    pid_t m_owner = 0;
    int m_error = 0;  // why there is no record, where there is none
};

CProcessRecord& ProcessRecord()
{
    static CProcessRecord record;
    return record;
}

std::string RandomPart()
{
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kRandomLength];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        static std::atomic<uint64_t> counter{0};
        const uint64_t seed = static_cast<uint64_t>(getpid()) * 1000003u + counter++ + static_cast<uint64_t>(std::time(nullptr));
        for (size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = static_cast<unsigned char>(seed >> (8 * i));
    }
    std::string part;
    for (const unsigned char b : bytes)
        part += kChars[b % (sizeof kChars - 1)];
    return part;
}

// A new empty copy in the private folder `folder`, recorded; empty (errno set) where it cannot be made.
std::string NewCopyIn(const std::string& folder, const std::string& suffix)
{
    if (suffix.find('/') != std::string::npos) {
        errno = EINVAL;
        return {};
    }
    std::string name = folder + "/" + kCopyPrefix + std::string(kRandomLength, 'X') + suffix;
    const int fd = mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0)
        return {};
    close(fd);
    ProcessRecord().Add(name);
    return name;
}

// The test fault of writes over a file in place (SetWriteOverFaultForTests).
std::atomic<int> g_faultError{0};
std::atomic<int> g_faultNewWrites{0};
std::atomic<int> g_faultPutBacks{0};
std::atomic<bool> g_faultAtFlush{false};
std::atomic<bool> g_faultEndRun{false};

bool TakeFault(std::atomic<int>& count)
{
    int left = count.load();
    while (left > 0)
        if (count.compare_exchange_weak(left, left - 1))
            return g_faultError.load() != 0;
    return false;
}

// A place the private folder may lie under: the folder, and the variable of the environment that
// named it (empty: the system's own /tmp).
struct TBase {
    std::string path;
    const char* variable;
};

// Whether the candidate `base` of the private folder holds it: the folder's path in *folder, else why
// not in *why.
bool PrivateFolderAt(const TBase& base, std::string* folder, std::string* why)
{
    const auto refuseBase = [&](const char* reason) {
        if (why)
            *why = "存放临时文件的位置“" + base.path + "”" +
                   (base.variable[0] ? std::string("（环境变量") + base.variable + "所指）" : std::string()) + reason;
        return false;
    };
    struct stat st {};
    if (base.path.empty() || base.path[0] != '/')
        return refuseBase("不是绝对路径");
    if (stat(base.path.c_str(), &st) != 0)
        return refuseBase(errno == ENOENT ? "不存在" : "无法访问");
    if (!S_ISDIR(st.st_mode))
        return refuseBase("不是文件夹");
    const std::string path = base.path + "/Talvor-S-" + std::to_string(geteuid());
    const auto refuse = [&](const std::string& reason) {
        if (why)
            *why = "临时文件夹“" + path + "”" + reason;
        return false;
    };
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return refuse("无法建立：" + SystemErrorText(errno));
    if (lstat(path.c_str(), &st) != 0)
        return refuse("无法访问：" + SystemErrorText(errno));
    if (S_ISLNK(st.st_mode))
        return refuse("是一个符号链接");
    if (!S_ISDIR(st.st_mode))
        return refuse("不是文件夹");
    if (st.st_uid != geteuid())
        return refuse("属于其他用户");
    if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0)
        return refuse("无法设为只有本人可以访问：" + SystemErrorText(errno));
    if (faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return refuse("不允许写入");
    *folder = path;
    return true;
}

// The candidates of the private folder, in order: $XDG_RUNTIME_DIR, then $TMPDIR or, where that is not
// set, /tmp (which TMPDIR stands for).
std::vector<TBase> PrivateFolderBases()
{
    std::vector<TBase> bases;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        bases.push_back({runtime, "XDG_RUNTIME_DIR"});
    const char* tmp = std::getenv("TMPDIR");
    const TBase second = tmp && *tmp ? TBase{tmp, "TMPDIR"} : TBase{"/tmp", ""};
    if (bases.empty() || bases[0].path != second.path)
        bases.push_back(second);
    return bases;
}

// The private folder, or why there is none (each candidate's reason, joined).
std::string FindPrivateFolder(std::string* why)
{
    std::string reasons;
    for (const TBase& base : PrivateFolderBases()) {
        std::string folder, reason;
        if (PrivateFolderAt(base, &folder, &reason))
            return folder;
        if (!reason.empty())
            reasons += (reasons.empty() ? "" : "；") + reason;
    }
    if (why)
        *why = reasons.empty() ? std::string("没有可以存放临时文件的文件夹") : reasons;
    return {};
}

}  // namespace

bool IsProgramTempName(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return false;
    const size_t sibling = std::strlen(kSiblingPrefix);
    if (StartsWith(name, kSiblingPrefix))
        return name.size() == sibling + kRandomLength + std::strlen(kSiblingSuffix) && IsRandomPart(name, sibling) &&
               name.compare(sibling + kRandomLength, std::string::npos, kSiblingSuffix) == 0;
    const size_t copy = std::strlen(kCopyPrefix);
    if (StartsWith(name, kCopyPrefix))
        return IsRandomPart(name, copy);
    return false;
}

int NewSiblingTemp(const std::string& folder, std::string* path, mode_t mode)
{
    const std::string base = Absolute(folder.empty() ? std::string(".") : folder) + "/" + kSiblingPrefix;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = base + RandomPart() + kSiblingSuffix;
        const int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            ProcessRecord().Add(name);
            if (path)
                *path = name;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

std::string NewPrivateCopy(const std::string& suffix)
{
    const std::string folder = PrivateTempFolder();
    return folder.empty() ? std::string() : NewCopyIn(folder, suffix);
}

bool ReadWholeOpenFile(int fd, std::string* bytes)
{
    bytes->clear();
    char buf[65536];
    for (off_t at = 0;;) {
        const ssize_t n = pread(fd, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes->append(buf, static_cast<size_t>(n));
        at += n;
    }
}

bool PutWholeFile(int fd, const char* bytes, size_t size)
{
    return WriteAllBytes(fd, bytes, size, 0) && ftruncate(fd, static_cast<off_t>(size)) == 0 && fsync(fd) == 0;
}

bool WriteNewBytesOver(int fd, const std::string& incoming)
{
    if (TakeFault(g_faultNewWrites)) {
        const bool atFlush = g_faultAtFlush.load();
        (void)WriteAllBytes(fd, incoming.data(), atFlush ? incoming.size() : incoming.size() / 2, 0);
        if (atFlush)
            (void)!ftruncate(fd, static_cast<off_t>(incoming.size()));
        errno = g_faultError.load();
        return false;
    }
    return PutWholeFile(fd, incoming.data(), incoming.size());
}

bool PutBackWholeFile(int fd, const std::string& old, const struct timespec times[2])
{
    if (TakeFault(g_faultPutBacks)) {
        if (g_faultEndRun.load())
            raise(SIGKILL);
        errno = g_faultError.load();
        return false;
    }
    // Only what differs from the old bytes is written, then the length: a limit on file sizes that
    // stopped the failed write stops nothing here, since the bytes past it were never touched.
    std::string now;
    if (!ReadWholeOpenFile(fd, &now))
        return false;
    bool wrote = false;
    const auto put = [&](size_t from, size_t to) {
        wrote = true;
        return WriteAllBytes(fd, old.data() + from, to - from, static_cast<off_t>(from));
    };
    bool whole = true;
    const size_t common = std::min(now.size(), old.size());
    constexpr size_t kBlock = 65536;
    for (size_t at = 0; at < common && whole; at += kBlock) {
        const size_t end = std::min(common, at + kBlock);
        if (std::memcmp(now.data() + at, old.data() + at, end - at) == 0)
            continue;
        size_t first = at, last = end;
        while (now[first] == old[first])
            ++first;
        while (now[last - 1] == old[last - 1])
            --last;
        whole = put(first, last);
    }
    if (whole && old.size() > now.size())
        whole = put(now.size(), old.size());
    if (whole && now.size() > old.size()) {
        wrote = true;
        whole = ftruncate(fd, static_cast<off_t>(old.size())) == 0;
    }
    // What did not go in may not have been needed: the file holding its old bytes is put back.
    if (!whole && !(ReadWholeOpenFile(fd, &now) && now == old))
        return false;
    // The times it had, where the file lets them be set (its owner may; another user who may write it
    // may not): a file put back is not taken for one written anew.
    futimens(fd, times);
    return fsync(fd) == 0 || !wrote;
}

void SetWriteOverFaultForTests(int error, int newWrites, int putBacks, bool atFlush, bool endRun)
{
    g_faultError = error;
    g_faultAtFlush = atFlush;
    g_faultEndRun = endRun;
    g_faultNewWrites = newWrites;
    g_faultPutBacks = putBacks;
}

bool LeftByWriteOver(const std::string& now, const std::string& old, const std::string& incoming)
{
    if (now == old || now == incoming)
        return true;
    // Longer than the old bytes: only the new ones so far.
    if (now.size() > old.size())
        return now.size() <= incoming.size() && incoming.compare(0, now.size(), now) == 0;
    // Shorter: only the cut to the new length shortens the file, and that comes once they are whole.
    if (now.size() < old.size())
        return false;
    // The new bytes up to some point, the old ones after it: where the new ones end matching, the old
    // ones must take over.
    const size_t limit = std::min(now.size(), incoming.size());
    size_t same = 0;
    while (same < limit && now[same] == incoming[same])
        ++same;
    return now.compare(same, std::string::npos, old, same, std::string::npos) == 0;
}

std::string KeepCopyBeforeWritingOver(const std::string& target, int fd, const std::string& old, const std::string& incoming,
    std::string* why)
{
    const auto fail = [&](const std::string& reason) {
        if (why)
            *why = reason;
        return std::string();
    };
    struct stat st {};
    if (fstat(fd, &st) != 0)
        return fail(SystemErrorText(errno));
    // Each listed first as a plain temporary file, which a sweep just removes: only once both are
    // whole and the old bytes on the disk are they listed as the copy to be put back.
    const auto write = [](const std::string& path, const std::string& bytes, bool sync) {
        const int out = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        const bool whole = out >= 0 && WriteAll(out, bytes) && (!sync || fsync(out) == 0);
        const int e = errno;
        if (out >= 0)
            close(out);
        errno = e;
        return whole;
    };
    std::string trouble;
    const std::string folder = FindPrivateFolder(&trouble);
    if (folder.empty())
        return fail(trouble);
    const std::string copy = NewCopyIn(folder, ".old");
    if (copy.empty())
        return fail("无法在临时文件夹“" + folder + "”中保存副本：" + SystemErrorText(errno));
    if (!write(copy, old, true)) {
        const int e = errno ? errno : EIO;
        RemoveTemp(copy);
        return fail("无法在临时文件夹“" + folder + "”中保存副本：" + SystemErrorText(e));
    }
    // Without the copy of what is to go in (a limit on file sizes it passes), the old bytes are kept
    // all the same: a cut write then cannot be told from another program's, and is only named.
    std::string companion = NewPrivateCopy(".new");
    if (!companion.empty() && !write(companion, incoming, false)) {
        RemoveTemp(companion);
        companion.clear();
    }
    TListed entry;
    entry.copy = true;
    entry.target = Absolute(target);
    entry.size = incoming.size();
    entry.digest = Digest(incoming);
    entry.identified = true;
    entry.device = static_cast<uint64_t>(st.st_dev);
    entry.inode = static_cast<uint64_t>(st.st_ino);
    entry.born = BirthOf(fd, {}, &entry.birth);
    entry.times[0] = st.st_atim;
    entry.times[1] = st.st_mtim;
    entry.companion = companion;
    // A copy counts only once the record says where it is: one it cannot name is no copy, and the
    // write is one without its copy.
    if (!ProcessRecord().AddCopy(copy, companion, CopyLine(copy, entry))) {
        const int e = errno ? errno : EIO;
        if (!companion.empty())
            RemoveTemp(companion);
        RemoveTemp(copy);
        return fail("无法在临时文件夹“" + folder + "”中记下副本的位置：" + SystemErrorText(e));
    }
    return copy;
}

void NoteFailedWrite(const std::string& copy) { ProcessRecord().NoteFailedWrite(copy); }

void NoteCutLeftBy(const std::string& copy, int fd, const std::string& old, const std::string& incoming)
{
    std::string now;
    if (copy.empty() || !ReadWholeOpenFile(fd, &now) || now == old || now == incoming)
        return;
    ProcessRecord().NoteCutBytes(copy, now.size(), Digest(now));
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
    for (const auto& [copy, listing] : ProcessRecord().Copies()) {
        std::string parsed;
        TListed entry;
        if (kept.count(copy) || !ParseCopy(listing.line, &parsed, &entry))
            continue;
        entry.failed = listing.failed;
        entry.cut = listing.cut;
        entry.cutSize = listing.cutSize;
        entry.cutDigest = listing.cutDigest;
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

// Notes in every other record in the private folder that lists a copy of a file just written whole
// (`superseded` tells which copies are of it; `written` gives its bytes) what that write left, so
// that a later start can tell the file saved whole since from one another program changed: a run
// still going that kept a copy after its own failed write, or a record a start kept.
void NoteSavedWholeInOtherRecords(const std::function<bool(const TListed&)>& superseded,
    const std::function<bool(std::string*)>& written)
{
    const std::string folder = PrivateTempFolder();
    if (folder.empty())
        return;
    const std::vector<std::string> records = RecordsIn(folder);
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

std::string KeepOrDeleteQuestion(const std::string& target, const std::string& copy)
{
    return "“" + target + "”已完整保存。此前一次写入该文件没有完成，写入之前的内容保存在“" + copy +
           "”。是否删除这份副本？选“否”则保留它，以后每次启动时都会提到它。";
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
    for (const auto& [copy, listing] : ProcessRecord().Copies()) {
        std::string parsed;
        TListed entry;
        if (!kept.count(copy) && ParseCopy(listing.line, &parsed, &entry) && supersedes(entry))
            RemoveTemp(copy);
    }
    // Copies an earlier run left, which the start told of: one goes only when the user says so (no
    // lock held while the user is asked); one kept is no longer taken for the file's last write.
    for (const auto& [copy, entry] : kept) {
        if (entry.superseded || !supersedes(entry) || !IsOwnTemp(copy, FolderOfPath(copy)))
            continue;
        const bool remove = PromptMessage(KeepOrDeleteQuestion(entry.target, copy),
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

void RemoveTemp(const std::string& path)
{
    const std::string companion = ProcessRecord().CompanionOf(path);
    unlink(path.c_str());
    if (!companion.empty())
        unlink(companion.c_str());
    ProcessRecord().Remove(path);
}

void ForgetTemp(const std::string& path) { ProcessRecord().Remove(path); }

std::string PrivateFolderUnder(const std::string& base)
{
    std::string folder;
    return PrivateFolderAt(TBase{base, ""}, &folder, nullptr) ? folder : std::string();
}

std::string PrivateTempFolder()
{
    // Looked at anew each time: a folder removed while the program runs is made again.
    return FindPrivateFolder(nullptr);
}

std::string PrivateFolderTrouble()
{
    std::string why;
    const std::string folder = FindPrivateFolder(&why);
    if (folder.empty())
        return why + "。本次运行中覆盖写入文件之前无法先保存它原有的内容，每次这样写入之前都会先询问；"
                     "写入时被中断留下的临时文件也不会在下次启动时清除。";
    struct statvfs room {};
    if (statvfs(folder.c_str(), &room) == 0 && (room.f_bavail == 0 || (room.f_files != 0 && room.f_favail == 0)))
        return "临时文件夹“" + folder + "”所在的磁盘已满。覆盖写入文件之前可能无法先保存它原有的内容，届时会先询问；"
               "写入时被中断留下的临时文件也可能不会在下次启动时清除。";
    return {};
}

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
            if (kept.empty() || !PutWholeFile(fd, kept.data(), kept.size()))
                unlink(record.c_str());
        }
        close(fd);
    }
    return removed;
}

int SweepLeftoverTemps(std::vector<std::string>* told) { return SweepLeftoverTemps(PrivateTempFolder(), told); }

std::vector<std::string> SweepAtStart()
{
    std::vector<std::string> told;
    SweepLeftoverTemps(&told);
    if (std::string trouble = PrivateFolderTrouble(); !trouble.empty())
        told.push_back(std::move(trouble));
    return told;
}

CTempRecord::CTempRecord(const std::string& folder, pid_t owner)
    : m_path(folder + "/" + std::to_string(owner) + kRecordSuffix)
{
    // A sweep of another process may remove the file between its opening and its lock: then again.
    for (int attempt = 0; attempt < 3 && m_fd < 0; ++attempt) {
        const int fd = open(m_path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            m_openError = errno;
            return;
        }
        struct stat held {}, named {};
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &held) != 0) {
            m_openError = errno;
            close(fd);
            return;
        }
        if (stat(m_path.c_str(), &named) != 0 || named.st_ino != held.st_ino || named.st_dev != held.st_dev) {
            m_openError = ENOENT;
            close(fd);
            continue;
        }
        // What an earlier process of the same number left is swept before the record is ours; the
        // copies it keeps are listed on here.
        std::vector<std::pair<std::string, TListed>> kept;
        if (held.st_size > 0) {
            kept = RemoveListed(folder, ReadAll(fd), nullptr).kept;
            if (ftruncate(fd, 0) != 0) {
                m_openError = errno;
                close(fd);
                return;
            }
        }
        m_fd = fd;
        for (const auto& [copy, entry] : kept)
            CarryCopy(copy, TListing{entry.line, entry.companion, entry.failed, entry.cut, entry.cutSize, entry.cutDigest});
    }
}

CTempRecord::~CTempRecord()
{
    if (m_fd < 0)
        return;
    if (m_listed.empty())
        unlink(m_path.c_str());
    close(m_fd);
}

void CTempRecord::Detach()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

bool CTempRecord::StillInPlace() const
{
    struct stat held {}, named {};
    return m_fd >= 0 && fstat(m_fd, &held) == 0 && stat(m_path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

void CTempRecord::MoveListingsTo(CTempRecord& other)
{
    for (const auto& [path, listing] : m_listed) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 && !listing.cut)
            continue;  // gone with the folder
        if (listing.line.empty())
            other.Add(path);
        else
            other.CarryCopy(path, listing);
    }
    m_listed.clear();
}

bool CTempRecord::Append(char sign, const std::string& entry, bool sync)
{
    if (m_fd < 0) {
        errno = m_openError ? m_openError : EBADF;
        return false;
    }
    struct stat before {};
    const bool sized = fstat(m_fd, &before) == 0;
    if (WriteAll(m_fd, sign + entry + "\n") && (!sync || fdatasync(m_fd) == 0))
        return true;
    // A line the failure cut short is taken back, so that it cannot run into the next one.
    const int e = errno ? errno : EIO;
    if (sized)
        (void)!ftruncate(m_fd, before.st_size);
    errno = e;
    return false;
}

void CTempRecord::Add(const std::string& path)
{
    if (m_fd < 0)
        return;
    const std::string absolute = Absolute(path);
    if (m_listed.emplace(absolute, TListing{}).second)
        Append('>', Escaped(absolute));
}

bool CTempRecord::AddCopy(const std::string& copy, const std::string& companion, const std::string& line)
{
    // Listed only once its line is in the record, on the disk: a copy that no record names is no copy
    // the next start can put back.
    if (!Append('*', line, true))
        return false;
    m_listed.erase(companion);
    m_listed[Absolute(copy)] = TListing{line, companion};
    return true;
}

void CTempRecord::NoteFailedWrite(const std::string& copy)
{
    const auto it = m_listed.find(Absolute(copy));
    if (it == m_listed.end() || it->second.line.empty() || it->second.failed)
        return;
    it->second.failed = Append('!', Escaped(it->first), true);
}

void CTempRecord::NoteCutBytes(const std::string& copy, uint64_t size, uint64_t digest)
{
    const auto it = m_listed.find(Absolute(copy));
    if (it == m_listed.end() || it->second.line.empty())
        return;
    if (Append('#', CutLine(it->first, size, digest), true)) {
        it->second.cut = true;
        it->second.cutSize = size;
        it->second.cutDigest = digest;
    }
}

void CTempRecord::CarryCopy(const std::string& copy, const TListing& listing)
{
    if (!AddCopy(copy, listing.companion, listing.line))
        return;
    if (listing.failed)
        NoteFailedWrite(copy);
    if (listing.cut)
        NoteCutBytes(copy, listing.cutSize, listing.cutDigest);
}

void CTempRecord::Remove(const std::string& path)
{
    const std::string absolute = Absolute(path);
    if (m_fd < 0 || m_listed.erase(absolute) == 0)
        return;
    // Nothing under way: the record starts again empty.
    if (m_listed.empty() && ftruncate(m_fd, 0) == 0)
        return;
    Append('<', Escaped(absolute));
}

std::string CTempRecord::CompanionOf(const std::string& copy) const
{
    const auto it = m_listed.find(Absolute(copy));
    return it == m_listed.end() ? std::string() : it->second.companion;
}

std::vector<std::pair<std::string, CTempRecord::TListing>> CTempRecord::Copies() const
{
    std::vector<std::pair<std::string, TListing>> copies;
    for (const auto& [path, listing] : m_listed)
        if (!listing.line.empty())
            copies.emplace_back(path, listing);
    return copies;
}
