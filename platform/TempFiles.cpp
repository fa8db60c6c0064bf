// The record of a run's temporary files, the temporary files and copies it lists, and what the writer
// does over a file in place: the copies kept first, the notes of a failed write, the put-back. The
// start's sweep lies in TempSweep.cpp, the choice of the private folder in PrivateFolder.cpp.
#include "platform/TempFiles.h"

#include "platform/Archive.h"
#include "platform/FileIdentity.h"
#include "platform/TempRecordLines.h"

#include <dirent.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr char kSiblingPrefix[] = ".~Talvor-S-";
constexpr char kSiblingSuffix[] = ".tmp";
constexpr char kCopyPrefix[] = "Talvor-S-copy-";
constexpr size_t kRandomLength = 6;  // the XXXXXX of mkstemps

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

}  // namespace

namespace tempfiles {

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

namespace {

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

bool ParseBytesNoted(const std::string& rest, std::string* copy, uint64_t* size, uint64_t* digest)
{
    const std::vector<std::string> fields = SplitAtTabs(rest);
    if (fields.size() != 3 || !ParseNumber(fields[1], 10, size) || !ParseNumber(fields[2], 16, digest))
        return false;
    *copy = Unescaped(fields[0]);
    return true;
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

}  // namespace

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


}  // namespace tempfiles

using namespace tempfiles;

namespace {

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
    // The private folder, looked at anew (empty: none, with why in *why), where copies are made: the
    // record that lists them is moved there first where it lies elsewhere (the folder it was made in
    // no longer serves first), so that it lies beside them. A record that lists copies stays where
    // they are, and so do the new ones: a sweep takes copies only from the record's own folder.
    std::string Folder(std::string* why)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const std::string folder = PrivateTempFolder(why);
        if (!folder.empty() && m_record && m_owner == getpid() && m_record->IsOpen() && m_record->StillInPlace() &&
            FolderOfPath(m_record->Path()) != folder) {
            if (!m_record->Copies().empty())
                return FolderOfPath(m_record->Path());
            std::unique_ptr<CTempRecord> moved = std::make_unique<CTempRecord>(folder, m_owner);
            if (!moved->IsOpen())
                return FolderOfPath(m_record->Path());  // the copies stay beside the record
            m_record->MoveListingsTo(*moved);
            unlink(m_record->Path().c_str());  // still held: no sweep takes what it listed
            m_record->Detach();
            m_record = std::move(moved);
        }
        return folder;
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

}  // namespace

namespace tempfiles {

std::vector<std::pair<std::string, CTempRecord::TListing>> OwnCopies() { return ProcessRecord().Copies(); }

bool EntryOfListing(const CTempRecord::TListing& listing, TListed* entry)
{
    std::string copy;
    if (!ParseCopy(listing.line, &copy, entry))
        return false;
    entry->failed = listing.failed;
    entry->cut = listing.cut;
    entry->cutSize = listing.cutSize;
    entry->cutDigest = listing.cutDigest;
    return true;
}

bool IsCopyMarkedFailed(const std::string& copy)
{
    struct stat st {};
    return lstat(copy.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

}  // namespace tempfiles

namespace {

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

// The test fault of writes over a file in place and of the record (SetWriteOverFaultForTests).
std::mutex g_faultMutex;
TWriteOverFault g_fault;
bool g_diskFailing = false;  // a write of new bytes failed: the record's faults strike from now on

// Takes one of the faults counted by `count`, where one is left: true, with the fault in *taken.
bool TakeFault(int TWriteOverFault::*count, TWriteOverFault* taken = nullptr)
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    const bool ofRecord = count == &TWriteOverFault::recordFlushes || count == &TWriteOverFault::recordLines;
    if (g_fault.*count <= 0 || g_fault.error == 0 || (ofRecord && !g_diskFailing))
        return false;
    --(g_fault.*count);
    if (count == &TWriteOverFault::newWrites)
        g_diskFailing = true;
    if (taken)
        *taken = g_fault;
    return true;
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
    const std::string folder = ProcessRecord().Folder(nullptr);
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
    TWriteOverFault fault;
    if (TakeFault(&TWriteOverFault::newWrites, &fault)) {
        (void)WriteAllBytes(fd, incoming.data(), fault.atFlush ? incoming.size() : incoming.size() / 2, 0);
        if (fault.atFlush)
            (void)!ftruncate(fd, static_cast<off_t>(incoming.size()));
        errno = fault.error;
        return false;
    }
    return PutWholeFile(fd, incoming.data(), incoming.size());
}

bool PutBackWholeFile(int fd, const std::string& old, const struct timespec times[2])
{
    // A fault of the tests: where it strikes, the put-back fails, or the run ends there.
    TWriteOverFault fault;
    const bool faulted = TakeFault(&TWriteOverFault::putBacks, &fault);
    const auto strike = [&] {
        if (fault.endRun)
            raise(SIGKILL);
        errno = fault.error;
        return false;
    };
    if (faulted && fault.putBackBytes == 0 && !fault.putBackAtFlush)
        return strike();
    size_t written = 0;  // bytes put back so far
    // Only what differs from the old bytes is written, then the length: a limit on file sizes that
    // stopped the failed write stops nothing here, since the bytes past it were never touched.
    std::string now;
    if (!ReadWholeOpenFile(fd, &now))
        return false;
    bool wrote = false;
    const auto put = [&](size_t from, size_t to) {
        wrote = true;
        if (faulted && !fault.putBackAtFlush && written + (to - from) > fault.putBackBytes) {
            (void)WriteAllBytes(fd, old.data() + from, fault.putBackBytes - written, static_cast<off_t>(from));
            return strike();
        }
        written += to - from;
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
    if (faulted && fault.putBackAtFlush)
        return strike();
    return fsync(fd) == 0 || !wrote;
}

void SetWriteOverFaultForTests(const TWriteOverFault& fault)
{
    std::lock_guard<std::mutex> lock(g_faultMutex);
    g_fault = fault;
    g_diskFailing = false;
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
    // The copies lie beside the record that lists them.
    std::string trouble;
    const std::string folder = ProcessRecord().Folder(&trouble);
    if (folder.empty())
        return fail(trouble);
    const std::string in = "无法在" + PrivateFolderWord(folder) + "“" + folder + "”中";
    const std::string copy = NewCopyIn(folder, ".old");
    if (copy.empty())
        return fail(in + "保存副本：" + SystemErrorText(errno));
    if (!write(copy, old, true)) {
        const int e = errno ? errno : EIO;
        RemoveTemp(copy);
        return fail(in + "保存副本：" + SystemErrorText(e));
    }
    // Without the copy of what is to go in (a limit on file sizes it passes, or a flush that fails),
    // the old bytes are kept all the same: a cut write then cannot be told from another program's, and
    // is only named.
    std::string companion = NewCopyIn(folder, ".new");
    if (!companion.empty() && !write(companion, incoming, true)) {
        RemoveTemp(companion);
        companion.clear();
    }
    // Their names in the folder are on the disk too, with the record's own, before the entry is.
    SyncFolder(folder);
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
    // A copy counts only once the record says where it is, on the disk: one it cannot name is no copy,
    // and the write is one without its copy.
    if (!ProcessRecord().AddCopy(copy, companion, CopyLine(copy, entry))) {
        const int e = errno ? errno : EIO;
        if (!companion.empty())
            RemoveTemp(companion);
        RemoveTemp(copy);
        return fail(in + "记下副本的位置：" + SystemErrorText(e));
    }
    return copy;
}

void NoteFailedWrite(const std::string& copy)
{
    // The copy itself carries the note too (read-only from now on), so that it stands where the record
    // could not take its line at all: no start takes the copy for one of a write that went through.
    (void)chmod(copy.c_str(), 0400);
    ProcessRecord().NoteFailedWrite(copy);
}

void NoteCutLeftBy(const std::string& copy, int fd, const std::string& old, const std::string& incoming)
{
    std::string now;
    if (copy.empty() || !ReadWholeOpenFile(fd, &now) || now == old || now == incoming)
        return;
    ProcessRecord().NoteCutBytes(copy, now.size(), Digest(now));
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
        // What an earlier process of the same number left, ended before a start swept its record: its
        // temporary files go, and the copies it kept stay listed here, with what is noted of their
        // writes, unsettled, for the next start to settle and tell. A line its end cut short goes.
        if (held.st_size > 0) {
            const std::string earlier = ReadAll(fd);
            const size_t whole = earlier.rfind('\n') == std::string::npos ? 0 : earlier.rfind('\n') + 1;
            if (whole < earlier.size() && ftruncate(fd, static_cast<off_t>(whole)) != 0) {
                m_openError = errno;
                close(fd);
                return;
            }
            for (const auto& [path, entry] : ListedFiles(earlier)) {
                struct stat st {};
                if (!entry.copy) {
                    if (IsOwnTemp(path, {}))
                        unlink(path.c_str());
                } else if (lstat(path.c_str(), &st) == 0 || entry.cut) {
                    m_listed[path] = TListing{entry.line, entry.companion, entry.failed || IsCopyMarkedFailed(path),
                        entry.cut, entry.cutSize, entry.cutDigest};
                }
            }
        }
        m_fd = fd;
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

bool CTempRecord::Append(char sign, const std::string& entry, bool sync, bool* whole)
{
    if (whole)
        *whole = false;
    if (m_fd < 0) {
        errno = m_openError ? m_openError : EBADF;
        return false;
    }
    struct stat before {};
    const bool sized = fstat(m_fd, &before) == 0;
    const std::string line = sign + entry + "\n";
    TWriteOverFault fault;
    const bool cut = TakeFault(&TWriteOverFault::recordLines, &fault);
    if (cut) {
        (void)WriteAllBytes(m_fd, line.data(), line.size() / 2, -1);
        errno = fault.error;
    }
    if (cut || !WriteAll(m_fd, line)) {
        // A line the failure cut short is taken back, so that it cannot run into the next one.
        const int e = errno ? errno : EIO;
        if (sized)
            (void)!ftruncate(m_fd, before.st_size);
        errno = e;
        return false;
    }
    if (whole)
        *whole = true;
    if (!sync)
        return true;
    // A whole line whose flush failed stays: it is in the page cache, where a start after a kill or an
    // exit reads it; taking it back would lose exactly the note a failing disk needs.
    if (TakeFault(&TWriteOverFault::recordFlushes, &fault)) {
        errno = fault.error;
        return false;
    }
    return fdatasync(m_fd) == 0;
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
    // Counted only once its line is in the record, on the disk: a copy that no record names is no copy
    // the next start can put back. A line that stands unflushed lists the copy all the same, so that
    // its removal is noted after it.
    bool whole = false;
    const bool done = Append('*', line, true, &whole);
    if (whole) {
        m_listed.erase(companion);
        m_listed[Absolute(copy)] = TListing{line, companion};
    }
    return done;
}

void CTempRecord::NoteFailedWrite(const std::string& copy)
{
    const auto it = m_listed.find(Absolute(copy));
    if (it == m_listed.end() || it->second.line.empty() || it->second.failed)
        return;
    bool whole = false;
    (void)Append('!', Escaped(it->first), true, &whole);
    it->second.failed = whole;
}

void CTempRecord::NoteCutBytes(const std::string& copy, uint64_t size, uint64_t digest)
{
    const auto it = m_listed.find(Absolute(copy));
    if (it == m_listed.end() || it->second.line.empty())
        return;
    bool whole = false;
    (void)Append('#', CutLine(it->first, size, digest), true, &whole);
    if (whole) {
        it->second.cut = true;
        it->second.cutSize = size;
        it->second.cutDigest = digest;
    }
}

void CTempRecord::CarryCopy(const std::string& copy, const TListing& listing)
{
    (void)AddCopy(copy, listing.companion, listing.line);
    if (!m_listed.count(Absolute(copy)))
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
