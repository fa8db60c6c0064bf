#include "platform/TempFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

// Writes the whole buffer or fails.
bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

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

// The files a record still lists: "+path" lines add, "-path" lines take away.
std::set<std::string> ListedFiles(const std::string& record)
{
    std::set<std::string> listed;
    size_t pos = 0;
    while (pos < record.size()) {
        size_t end = record.find('\n', pos);
        if (end == std::string::npos)
            break;  // a line cut by the end of the process is no entry
        const std::string line = record.substr(pos, end - pos);
        pos = end + 1;
        if (line.size() < 2)
            continue;
        if (line[0] == '+')
            listed.insert(line.substr(1));
        else if (line[0] == '-')
            listed.erase(line.substr(1));
    }
    return listed;
}

// Removes the listed files that are temporary files of the program: a plain file of the user under a
// name of the program's own, given with its whole path. Returns how many went.
int RemoveListed(const std::string& record)
{
    int removed = 0;
    for (const std::string& path : ListedFiles(record)) {
        if (path.empty() || path[0] != '/' || !IsProgramTempName(BaseName(path)))
            continue;
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid())
            continue;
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

int SweepLeftoverTemps(const std::string& folder)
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
            removed += RemoveListed(ReadAll(fd));
            unlink(record.c_str());
        }
        close(fd);
    }
    return removed;
}

int SweepLeftoverTemps() { return SweepLeftoverTemps(PrivateTempFolder()); }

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
            RemoveListed(ReadAll(fd));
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

void CTempRecord::Append(char sign, const std::string& path)
{
    if (m_fd < 0 || path.find('\n') != std::string::npos)
        return;
    WriteAll(m_fd, sign + path + "\n");
}

void CTempRecord::Add(const std::string& path)
{
    if (m_fd < 0)
        return;
    const std::string absolute = Absolute(path);
    if (m_listed.insert(absolute).second)
        Append('+', absolute);
}

void CTempRecord::Remove(const std::string& path)
{
    const std::string absolute = Absolute(path);
    if (m_fd < 0 || m_listed.erase(absolute) == 0)
        return;
    // Nothing under way: the record starts again empty.
    if (m_listed.empty() && ftruncate(m_fd, 0) == 0)
        return;
    Append('-', absolute);
}
