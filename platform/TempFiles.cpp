#include "platform/TempFiles.h"

#include "platform/FileIdentity.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <cstdio>
#include <cstring>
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
    char buf[4096];
    lseek(fd, 0, SEEK_SET);
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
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

// What a record lists of one file: a temporary file, or the copy of a file's old bytes kept while the
// file was written over in place.
struct TListed {
    bool copy = false;
    std::string target;  // the file written over
    uint64_t size = 0;   // what was to be written: its size and digest
    uint64_t digest = 0;
};

// The files a record still lists: ">path" and "*copy<TAB>target<TAB>size<TAB>digest" lines add, "<path"
// lines take away (paths escaped); "+path" and "-path" lines of earlier runs hold the path as it is.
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
            std::vector<std::string> fields;
            for (size_t from = 0;;) {
                const size_t tab = rest.find('\t', from);
                fields.push_back(rest.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
                if (tab == std::string::npos)
                    break;
                from = tab + 1;
            }
            if (fields.size() != 4)
                break;
            char* sizeEnd = nullptr;
            char* digestEnd = nullptr;
            const unsigned long long size = std::strtoull(fields[2].c_str(), &sizeEnd, 10);
            const unsigned long long digest = std::strtoull(fields[3].c_str(), &digestEnd, 16);
            if (fields[2].empty() || *sizeEnd || fields[3].empty() || *digestEnd)
                break;
            listed[Unescaped(fields[0])] = TListed{true, Unescaped(fields[1]), size, static_cast<uint64_t>(digest)};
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

// A copy of a file's old bytes left by a run that ended while it wrote the file over in place: gone
// when the file is whole (as it was, or as it was to be); otherwise its bytes are put back into the
// file. A copy that cannot be put back stays. Returns whether the copy went.
bool SettleCopy(const std::string& copy, const TListed& entry, std::vector<std::string>* told)
{
    std::string old;
    if (!ReadFileBytes(copy, &old))
        return false;
    const int fd = open(entry.target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0)
            close(fd);
        if (told)
            told->push_back("上次运行在写入“" + entry.target + "”时被中断，该文件已无法打开；写入之前的内容保存在“" +
                            copy + "”。");
        return false;
    }
    const std::string now = ReadAll(fd);
    if (now == old || (now.size() == entry.size && Digest(now) == entry.digest)) {
        close(fd);
        return unlink(copy.c_str()) == 0;
    }
    bool restored = PutWholeFile(fd, old.data(), old.size());
    close(fd);
    restored = restored && unlink(copy.c_str()) == 0;
    if (told)
        told->push_back(restored ? "上次运行在写入“" + entry.target + "”时被中断，该文件已恢复为写入之前的内容。"
                                 : "上次运行在写入“" + entry.target + "”时被中断，该文件可能不完整；写入之前的内容保存在“" +
                                       copy + "”。");
    return restored;
}

// Removes the listed files that are temporary files of the program: a plain file of the user under a
// name of the program's own, given with its whole path; a copy of a file's old bytes (which lies in
// the record's own folder) is settled first. Returns how many went.
int RemoveListed(const std::string& folder, const std::string& record, std::vector<std::string>* told)
{
    int removed = 0;
    for (const auto& [path, entry] : ListedFiles(record)) {
        if (path.empty() || path[0] != '/' || !IsProgramTempName(BaseName(path)))
            continue;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid())
            continue;
        if (entry.copy) {
            if (FolderOfPath(path) == folder && SettleCopy(path, entry, told))
                ++removed;
            continue;
        }
        if (unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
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

// The process's own record in the private folder, made on first use (again in a child process).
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
    void AddCopy(const std::string& copy, const std::string& target, uint64_t size, uint64_t digest)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (CTempRecord* r = Of())
            r->AddCopy(copy, target, size, digest);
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
        if (!m_record) {
            const std::string folder = PrivateTempFolder();
            if (folder.empty())
                return nullptr;
            m_owner = pid;
            m_record = std::make_unique<CTempRecord>(folder, pid);
        }
        return m_record->IsOpen() ? m_record.get() : nullptr;
    }
    std::mutex m_mutex;
    std::unique_ptr<CTempRecord> m_record;
    pid_t m_owner = 0;
};

CProcessRecord& ProcessRecord()
{
    static CProcessRecord record;
    return record;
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

int NewSiblingTemp(const std::string& folder, std::string* path)
{
    std::string name = Absolute(folder.empty() ? std::string(".") : folder) + "/" + kSiblingPrefix +
                       std::string(kRandomLength, 'X') + kSiblingSuffix;
    const int fd = mkostemps(name.data(), static_cast<int>(std::strlen(kSiblingSuffix)), O_CLOEXEC);
    if (fd < 0)
        return -1;
    ProcessRecord().Add(name);
    if (path)
        *path = name;
    return fd;
}

std::string NewPrivateCopy(const std::string& suffix)
{
    const std::string folder = PrivateTempFolder();
    if (folder.empty() || suffix.find('/') != std::string::npos)
        return {};
    std::string name = folder + "/" + kCopyPrefix + std::string(kRandomLength, 'X') + suffix;
    const int fd = mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0)
        return {};
    close(fd);
    ProcessRecord().Add(name);
    return name;
}

bool PutWholeFile(int fd, const char* bytes, size_t size)
{
    return WriteAllBytes(fd, bytes, size, 0) && ftruncate(fd, static_cast<off_t>(size)) == 0 && fsync(fd) == 0;
}

std::string KeepCopyBeforeWritingOver(const std::string& target, const std::string& old, const std::string& incoming)
{
    // Listed first as a plain temporary file, which a sweep just removes: only once the copy is whole
    // and on the disk is it listed as the copy to be put back.
    const std::string copy = NewPrivateCopy(".old");
    if (copy.empty())
        return {};
    const int fd = open(copy.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    const bool kept = fd >= 0 && WriteAll(fd, old) && fsync(fd) == 0;
    if (fd >= 0)
        close(fd);
    if (!kept) {
        RemoveTemp(copy);
        return {};
    }
    ProcessRecord().AddCopy(copy, Absolute(target), incoming.size(), Digest(incoming));
    return copy;
}

void RemoveTemp(const std::string& path)
{
    unlink(path.c_str());
    ProcessRecord().Remove(path);
}

void ForgetTemp(const std::string& path) { ProcessRecord().Remove(path); }

std::string PrivateFolderUnder(const std::string& base)
{
    struct stat st {};
    if (base.empty() || base[0] != '/' || stat(base.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    const std::string path = base + "/Talvor-S-" + std::to_string(geteuid());
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return {};
    if ((st.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0)
        return {};
    return path;
}

std::string PrivateTempFolder()
{
    static const std::string folder = [] {
        for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
            const char* base = std::getenv(name);
            if (std::string path = PrivateFolderUnder(base ? base : ""); !path.empty())
                return path;
        }
        return PrivateFolderUnder("/tmp");
    }();
    return folder;
}

int SweepLeftoverTemps(const std::string& folder, std::vector<std::string>* told)
{
    if (folder.empty())
        return 0;
    std::vector<std::string> records;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* e = readdir(dir))
            if (IsRecordName(e->d_name))
                records.push_back(folder + "/" + e->d_name);
        closedir(dir);
    }
    int removed = 0;
    for (const std::string& record : records) {
        const int fd = open(record.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        // A record its process still holds is left alone: that process still runs.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            removed += RemoveListed(folder, ReadAll(fd), told);
            unlink(record.c_str());
        }
        close(fd);
    }
    return removed;
}

int SweepLeftoverTemps(std::vector<std::string>* told) { return SweepLeftoverTemps(PrivateTempFolder(), told); }

CTempRecord::CTempRecord(const std::string& folder, pid_t owner)
    : m_path(folder + "/" + std::to_string(owner) + kRecordSuffix)
{
    // A sweep of another process may remove the file between its opening and its lock: then again.
    for (int attempt = 0; attempt < 3 && m_fd < 0; ++attempt) {
        const int fd = open(m_path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        struct stat held {}, named {};
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &held) != 0) {
            close(fd);
            return;
        }
        if (stat(m_path.c_str(), &named) != 0 || named.st_ino != held.st_ino || named.st_dev != held.st_dev) {
            close(fd);
            continue;
        }
        // What an earlier process of the same number left is swept before the record is ours.
        if (held.st_size > 0) {
            RemoveListed(folder, ReadAll(fd), nullptr);
            if (ftruncate(fd, 0) != 0) {
                close(fd);
                return;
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

void CTempRecord::Append(char sign, const std::string& entry)
{
    if (m_fd < 0)
        return;
    WriteAll(m_fd, sign + entry + "\n");
}

void CTempRecord::Add(const std::string& path)
{
    if (m_fd < 0)
        return;
    const std::string absolute = Absolute(path);
    if (m_listed.insert(absolute).second)
        Append('>', Escaped(absolute));
}

void CTempRecord::AddCopy(const std::string& copy, const std::string& target, uint64_t size, uint64_t digest)
{
    if (m_fd < 0)
        return;
    const std::string absolute = Absolute(copy);
    char hex[24];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(digest));
    m_listed.insert(absolute);
    Append('*', Escaped(absolute) + "\t" + Escaped(Absolute(target)) + "\t" + std::to_string(size) + "\t" + hex);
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
