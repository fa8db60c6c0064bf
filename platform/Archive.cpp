#include "platform/Archive.h"

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <climits>
#include <limits>
#include <vector>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/Codepage.h"
#include "platform/Prompt.h"
#include "platform/TempFiles.h"

namespace {

std::string Describe(const std::string& fileName)
{
    return fileName.empty() ? std::string("数据流") : "“" + fileName + "”";
}

std::string ArchiveMessage(CArchiveException::Cause cause, const std::string& file)
{
    switch (cause) {
    case CArchiveException::endOfFile:
        return "读取" + Describe(file) + "时遇到意外的文件结尾。";
    case CArchiveException::badFormat:
        return Describe(file) + "的格式不正确：其中的数量超出了文件的长度。";
    case CArchiveException::badClass:
    case CArchiveException::badSchema:
        return Describe(file) + "的格式无法识别。";
    case CArchiveException::readOnly:
        return "试图写入只读的" + Describe(file) + "。";
    case CArchiveException::writeOnly:
        return "试图读取只写的" + Describe(file) + "。";
    default:
        return "读写" + Describe(file) + "时出现错误。";
    }
}

std::string FileMessage(CFileException::Cause cause, const std::string& file, int osError)
{
    switch (cause) {
    case CFileException::fileNotFound:
        return "未找到" + Describe(file) + "。";
    case CFileException::badPath:
        return Describe(file) + "的路径无效。";
    case CFileException::accessDenied:
        return "拒绝访问" + Describe(file) + "。";
    case CFileException::invalidFile:
        return "无法打开文件" + file + "：不是本程序的数据文件类型。";
    case CFileException::diskFull:
        return (osError == EDQUOT ? "超出了磁盘配额，无法写入" : "磁盘已满，无法写入") + Describe(file) + "。";
    case CFileException::endOfFile:
        return "读取" + Describe(file) + "时遇到意外的文件结尾。";
    default:
        return "访问" + Describe(file) + "时出现错误。";
    }
}

CFileException::Cause CauseOfErrno(int e)
{
    switch (e) {
    case ENOENT:
        return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EISDIR:
        return CFileException::badPath;
    case EACCES:
    case EPERM:
    case EROFS:
        return CFileException::accessDenied;
    case ENOSPC:
    case EDQUOT:
        return CFileException::diskFull;
    default:
        return CFileException::generic;
    }
}

}  // namespace

std::string SystemErrorText(int osError)
{
    switch (osError) {
    case EPERM:
    case EACCES:
        return "没有权限";
    case ENOENT:
        return "文件或文件夹不存在";
    case EIO:
        return "磁盘读写出错";
    case ENXIO:
    case ENODEV:
        return "设备不存在";
    case EBADF:
        return "文件已关闭";
    case EAGAIN:
        return "资源暂时不可用";
    case ENOMEM:
        return "内存不足";
    case EBUSY:
        return "文件正被系统占用（例如在它的名字上挂载着另一个文件）";
    case EEXIST:
        return "同名文件已存在";
    case EXDEV:
        return "文件与其所在的文件夹不在同一文件系统上";
    case ENOTDIR:
        return "路径中有一部分不是文件夹";
    case EISDIR:
        return "它是一个文件夹";
    case EINVAL:
    case ENOTSUP:
        return "文件系统不支持这一操作";
    case ENFILE:
    case EMFILE:
        return "打开的文件过多";
    case ETXTBSY:
        return "文件正在被执行";
    case EFBIG:
        return "文件超出了允许的大小";
    case ENOSPC:
        return "磁盘已满";
    case EDQUOT:
        return "超出了磁盘配额";
    case EROFS:
        return "磁盘是只读的";
    case EMLINK:
        return "链接数过多";
    case ENAMETOOLONG:
        return "文件名过长";
    case ELOOP:
        return "符号链接的层数过多";
    case EOVERFLOW:
        return "文件过大，无法处理";
    case EINTR:
        return "操作被中断";
    case ESTALE:
        return "网络文件系统上的文件已失效";
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNRESET:
    case ECONNABORTED:
        return "网络连接出错";
    case ENOLCK:
        return "无法给文件加锁";
    case EREMOTEIO:
        return "远程存储设备读写出错";
    case ENOMEDIUM:
    case EMEDIUMTYPE:
        return "驱动器中没有可用的存储介质";
    case ENOTCONN:
    case EPIPE:
    case ENOLINK:
    case ECOMM:
    case EPROTO:
        return "与存储设备或网络的连接已断开";
    case ENOSYS:
        return "系统不支持这一操作";
    case ECANCELED:
        return "操作被取消";
    case EDEADLK:
        return "文件锁定冲突";
    case ENOBUFS:
        return "系统资源不足";
    case EUCLEAN:
    case EBADMSG:
        return "文件系统已损坏，需要检查";
    case ENOKEY:
    case EKEYEXPIRED:
    case EKEYREVOKED:
    case EKEYREJECTED:
        return "缺少访问加密文件所需的密钥";
    default:
        // A reason this table does not know: told in words all the same.
        return "系统报告了一个无法识别的错误";
    }
}

CArchiveException::CArchiveException(Cause cause, const std::string& fileName, const std::string& detail)
    : std::runtime_error(ArchiveMessage(cause, fileName)), m_cause(cause), m_strFileName(fileName), m_strDetail(detail)
{
}

CArchiveException::CArchiveException(Cause cause, const std::string& fileName, TMessage message)
    : std::runtime_error(message.text), m_cause(cause), m_strFileName(fileName)
{
}

CArchiveException CArchiveException::NotFinite(const std::string& fileName)
{
    CArchiveException e(badFormat, fileName, TMessage{Describe(fileName) + "的格式不正确：其中有不是有限数的数值。"});
    e.m_bNotFinite = true;
    return e;
}

CArchiveException CArchiveException::Malformed(const std::string& fileName, const std::string& what)
{
    return CArchiveException(badFormat, fileName, TMessage{Describe(fileName) + "的格式不正确：" + what + "。"});
}

CArchiveException CArchiveException::TrailingData(const std::string& fileName)
{
    return CArchiveException(badSchema, fileName,
                             TMessage{Describe(fileName) + "的格式无法识别：最后一个记录之后还有数据。"});
}

CArchiveException CArchiveException::WithFileName(const std::string& fileName) const
{
    std::string text = what();
    const std::string before = Describe(m_strFileName), after = Describe(fileName);
    if (const size_t at = text.find(before); at != std::string::npos)
        text.replace(at, before.size(), after);
    CArchiveException e(m_cause, fileName, TMessage{text});
    e.m_bPastEnd = m_bPastEnd;
    e.m_bNotFinite = m_bNotFinite;
    e.m_strDetail = m_strDetail;
    return e;
}

std::string CArchiveException::GetErrorMessage() const
{
    return what();
}

CFileException::CFileException(Cause cause, const std::string& fileName, int osError)
    : std::runtime_error(FileMessage(cause, fileName, osError)), m_cause(cause), m_strFileName(fileName), m_lOsError(osError)
{
}

CFileException::CFileException(Cause cause, const std::string& fileName, int osError, TMessage message)
    : std::runtime_error(message.text), m_cause(cause), m_strFileName(fileName), m_lOsError(osError)
{
}

CFileException CFileException::Writing(const std::string& fileName, int osError)
{
    const std::string file = Describe(fileName);
    switch (osError) {
    case ENOSPC:
    case EDQUOT:
        return CFileException(diskFull, fileName, osError);
    case EACCES:
    case EPERM:
        return CFileException(accessDenied, fileName, osError);
    case ENOENT:
    case ENOTDIR:
    case EISDIR:
        return CFileException(badPath, fileName, osError);
    case EROFS:
        return CFileException(accessDenied, fileName, osError, TMessage{"磁盘是只读的，无法写入" + file + "。"});
    case ENAMETOOLONG:
        return CFileException(badPath, fileName, osError, TMessage{"文件名过长，无法写入" + file + "。"});
    case ELOOP:
        return CFileException(badPath, fileName, osError, TMessage{"符号链接的层数过多，无法写入" + file + "。"});
    case EFBIG:
        return CFileException(generic, fileName, osError, TMessage{"文件超出了允许的大小，无法写入" + file + "。"});
    case EIO:
        return CFileException(generic, fileName, osError, TMessage{"磁盘读写出错，无法写入" + file + "。"});
    default:
        return CFileException(generic, fileName, osError, TMessage{"无法写入" + file + "：" + SystemErrorText(osError) + "。"});
    }
}

CFileException CFileException::ProtectedTarget(const std::string& fileName, const std::string& reason)
{
    return CFileException(accessDenied, fileName, EPERM, TMessage{"无法写入" + Describe(fileName) + "：" + reason + "。"});
}

CFileException CFileException::NotRegularTarget(const std::string& fileName)
{
    return CFileException(accessDenied, fileName, 0, TMessage{"无法写入" + Describe(fileName) + "：它不是普通文件。"});
}

CFileException CFileException::ReadOnlyTarget(const std::string& fileName)
{
    return CFileException(accessDenied, fileName, EACCES, TMessage{"无法写入" + Describe(fileName) + "：它是只读文件。"});
}

CFileException CFileException::FolderNotWritable(const std::string& fileName, const std::string& folder)
{
    return CFileException(accessDenied, fileName, EACCES,
                          TMessage{"无法写入" + Describe(fileName) + "：文件夹" + Describe(folder) + "不允许写入。"});
}

CFileException CFileException::NotWrittenWithoutCopy(const std::string& fileName)
{
    CFileException e(generic, fileName, 0,
        TMessage{"没有写入" + Describe(fileName) + "，它保持原样：写入之前无法先保存它原有的内容。"});
    e.m_bDeclined = true;
    return e;
}

CFileException CFileException::WithKeptCopy(const std::string& copy) const
{
    CFileException e(m_cause, m_strFileName, m_lOsError,
                     TMessage{std::string(what()) + "文件原有的内容未能写回，已保存在" + Describe(copy) + "。"});
    e.m_bDeclined = m_bDeclined;
    return e;
}

std::string CFileException::GetErrorMessage() const
{
    return what();
}

// ---- memory file ----

size_t CMemFile::Read(void* dst, size_t n)
{
    size_t avail = m_data.size() - m_pos;
    if (n > avail)
        n = avail;
    if (n) {
        std::memcpy(dst, m_data.data() + m_pos, n);
        m_pos += n;
    }
    return n;
}

void CMemFile::Write(const void* src, size_t n)
{
    if (!n)
        return;
    const uint8_t* p = static_cast<const uint8_t*>(src);
    if (m_pos == m_data.size()) {
        m_data.insert(m_data.end(), p, p + n);
    } else {
        if (m_pos + n > m_data.size())
            m_data.resize(m_pos + n);
        std::memcpy(m_data.data() + m_pos, p, n);
    }
    m_pos += n;
}

// ---- disk file ----

CFile::~CFile()
{
    Abandon();
}

void CFile::Open(const std::string& path, OpenMode mode)
{
    if (m_fp) {
        std::fclose(m_fp);
        m_fp = nullptr;
    }
    m_failedError = 0;
    m_path = path;
    m_mode = mode;
    if (mode == modeRead) {
        m_fp = OpenRegularForReading(path);
        return;
    }
    KeepRunningPastFileSizeLimit();
    m_fp = std::fopen(path.c_str(), "wb");
    if (!m_fp) {
        int e = errno;
        throw CFileException(CauseOfErrno(e), path, e);
    }
}

std::FILE* CFile::OpenRegularForReading(const std::string& path)
{
    // A look first, so that nothing but a regular file is opened at all (opening a device can act);
    // then an open that never waits (a named pipe put there meanwhile), checked again on what opened.
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        throw CFileException(CFileException::invalidFile, path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        throw CFileException(e == ENXIO ? CFileException::invalidFile : CauseOfErrno(e), path, e);
    }
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw CFileException(CFileException::invalidFile, path);
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* fp = fdopen(fd, "rb");
    if (!fp) {
        const int e = errno;
        ::close(fd);
        throw CFileException(CauseOfErrno(e), path, e);
    }
    return fp;
}

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ReadWholeFile(const std::string& path)
{
    CFile file;
    file.Open(path, CFile::modeRead);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const size_t n = file.Read(buffer, sizeof buffer);
        bytes.append(buffer, n);
        if (n < sizeof buffer)
            break;
    }
    if (file.ReadFailed())
        throw CFileException(CFileException::generic, path);
    return bytes;
}

void CFile::Close()
{
    if (!m_fp) {
        if (const int e = m_failedError) {
            m_failedError = 0;
            throw CFileException::Writing(m_path, e);
        }
        return;
    }
    std::FILE* fp = m_fp;
    m_fp = nullptr;
    bool failed = m_mode == modeWrite && (std::fflush(fp) != 0 || std::ferror(fp));
    int e = errno;
    if (m_inPlaceFd >= 0) {
        std::fclose(fp);  // the gathered bytes stay in m_gathered
        CloseInPlace(failed, e);
        return;
    }
    // A file that replaces another is on the disk before it takes the other's place.
    if (!failed && !m_tempPath.empty() && fsync(fileno(fp)) != 0) {
        failed = true;
        e = errno;
    }
    if (std::fclose(fp) != 0 && m_mode == modeWrite) {
        failed = true;
        e = errno;
    }
    if (!m_tempPath.empty()) {
        const std::string temp = m_tempPath;
        m_tempPath.clear();
        // A file opened again by Open since then is no longer the one that replaces: its temporary
        // file just goes.
        const bool replacing = m_mode == modeWrite && m_path == m_replacingFor;
        if (replacing && !failed && std::rename(temp.c_str(), m_replacedPath.c_str()) != 0) {
            e = errno;
            // A file no rename can replace (one mounted over its name, as a file handed into a
            // container, or on another file system than its folder) is written over where it lies.
            if (e == EBUSY || e == EXDEV) {
                WriteTempOverTarget(temp);
                return;
            }
            failed = true;
        }
        if (replacing && !failed) {
            ForgetTemp(temp);
            DropCopiesSupersededBy(m_replacedPath, -1);
        } else
            RemoveTemp(temp);
    }
    if (failed)
        throw CFileException::Writing(m_path, e ? e : EIO);
}

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that `path` names once every symbolic link on its last part is followed (a link relative
// to the folder that holds it, a chain of links, a link to a file not there yet).
std::string FollowLinks(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::vector<char> buffer(4096);
        const ssize_t n = readlink(current.c_str(), buffer.data(), buffer.size());
        if (n <= 0 || static_cast<size_t>(n) >= buffer.size())
            return current;
        std::string link(buffer.data(), static_cast<size_t>(n));
        if (link[0] != '/' && current.find('/') != std::string::npos)
            link = FolderOf(current) + "/" + link;
        current = link;
    }
    throw CFileException::Writing(path, ELOOP);
}

}  // namespace

namespace {

// Whether the process may write `path` by its own permissions (the effective user's, as an open
// would judge): errno tells why not.
bool MayWrite(const std::string& path)
{
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Whether renaming a new file over `target` (described by `st`) keeps all it was: one link, no
// extended attributes (access lists, labels), an owner that a new file of this process can have, and
// a folder the process may write.
bool RenameKeepsAll(const std::string& target, const struct stat& st)
{
    if (st.st_nlink != 1 || (st.st_uid != geteuid() && geteuid() != 0))
        return false;
    const ssize_t attributes = listxattr(target.c_str(), nullptr, 0);
    if (attributes > 0)
        return false;
    return faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// The flags of the file system on `target` (append only, no change, no dump...) that a user can see;
// 0 where the file system keeps none or the file cannot be opened to ask.
unsigned InodeFlagsOf(const std::string& target)
{
    const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int flags = 0;
    const bool known = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    close(fd);
    return known ? static_cast<unsigned>(flags) & FS_FL_USER_VISIBLE : 0;
}

// Gives the new file `fd` the flags a user may set that the old one had (`flags`), and takes away
// those it took from its folder that the old one lacks; false where the two still differ.
bool GiveInodeFlags(int fd, unsigned flags)
{
    int now = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &now) != 0)
        return flags == 0;  // a file system without such flags: the old file had none either
    const unsigned wanted = (static_cast<unsigned>(now) & ~FS_FL_USER_MODIFIABLE) | (flags & FS_FL_USER_MODIFIABLE);
    if ((static_cast<unsigned>(now) & FS_FL_USER_VISIBLE) == (flags & FS_FL_USER_VISIBLE))
        return true;
    int set = static_cast<int>(wanted);
    if (ioctl(fd, FS_IOC_SETFLAGS, &set) != 0 || ioctl(fd, FS_IOC_GETFLAGS, &now) != 0)
        return false;
    return (static_cast<unsigned>(now) & FS_FL_USER_VISIBLE) == (flags & FS_FL_USER_VISIBLE);
}

// Takes from the new file `fd` the extended attributes it took from its folder (an access list made
// from the folder's default one), which the file it replaces, having none, lacks; false where one
// stays.
bool ShedInheritedAttributes(int fd)
{
    const ssize_t size = flistxattr(fd, nullptr, 0);
    if (size <= 0)
        return size == 0 || errno == ENOTSUP;
    std::vector<char> names(static_cast<size_t>(size));
    const ssize_t got = flistxattr(fd, names.data(), names.size());
    if (got < 0)
        return false;
    for (size_t at = 0; at < static_cast<size_t>(got);) {
        const char* name = names.data() + at;
        if (fremovexattr(fd, name) != 0 && errno != ENODATA)
            return false;
        at += std::strlen(name) + 1;
    }
    return flistxattr(fd, nullptr, 0) == 0;
}


}  // namespace

void KeepRunningPastFileSizeLimit()
{
    struct sigaction current {};
    if (sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
        signal(SIGXFSZ, SIG_IGN);
}

void CFile::OpenReplacing(const std::string& path)
{
    Abandon();
    m_failedError = 0;
    m_path = path;
    m_mode = modeWrite;
    KeepRunningPastFileSizeLimit();
    const std::string target = FollowLinks(path);
    struct stat st {};
    const bool exists = lstat(target.c_str(), &st) == 0;
    // Only a regular file is replaced: a name that reaches a device, a named pipe or a folder is never
    // renamed over.
    if (exists && !S_ISREG(st.st_mode))
        throw CFileException::NotRegularTarget(path);
    // The temporary name is short; the file's own must still fit where it goes.
    const std::string folder = FolderOf(target);
    long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    if (NameOf(target).size() > static_cast<size_t>(nameMax) || NameOf(path).size() > static_cast<size_t>(nameMax))
        throw CFileException::Writing(path, ENAMETOOLONG);
    // A file the user protected stays as it is, whatever the folder allows: by its permissions, or by
    // the flags of the file system that allow no change or only additions.
    const unsigned flags = exists ? InodeFlagsOf(target) : 0;
    if (flags & FS_IMMUTABLE_FL)
        throw CFileException::ProtectedTarget(path, "它被设为不可更改");
    if (flags & FS_APPEND_FL)
        throw CFileException::ProtectedTarget(path, "它被设为只允许在末尾添加内容");
    if (exists && !MayWrite(target)) {
        const int e = errno;
        if (e == EACCES || e == EPERM)
            throw CFileException::ReadOnlyTarget(path);
        throw CFileException::Writing(path, e);
    }
    if (exists && !RenameKeepsAll(target, st)) {
        OpenInPlace(target);
        return;
    }
    // A new file gets what any new file gets there (the umask, or the folder's default access list);
    // one that replaces another starts closed to all and is given the old one's owner, group,
    // permissions and flags before it takes its place.
    std::string temp;
    const int fd = NewSiblingTemp(folder, &temp, exists ? 0600 : 0666);
    if (fd < 0) {
        const int e = errno;
        if (e == EACCES || e == EPERM)
            throw CFileException::FolderNotWritable(path, folder);
        throw CFileException::Writing(path, e);
    }
    // Owner and group first (a change of owner clears the set-id bits), then the permissions. What the
    // new file cannot be given (a group the user is not in, flags the user may not set, attributes
    // it took from the folder and cannot shed) leaves the old file to be written over in place.
    if (exists && !(fchown(fd, st.st_uid, st.st_gid) == 0 && ShedInheritedAttributes(fd) &&
                      GiveInodeFlags(fd, flags) && fchmod(fd, st.st_mode & 07777) == 0)) {
        close(fd);
        RemoveTemp(temp);
        OpenInPlace(target);
        return;
    }
    m_fp = fdopen(fd, "wb");
    if (!m_fp) {
        const int e = errno;
        close(fd);
        RemoveTemp(temp);
        throw CFileException::Writing(path, e);
    }
    m_tempPath = temp;
    m_replacedPath = target;
    m_replacingFor = path;
}

void CFile::OpenInPlace(const std::string& target)
{
    const int fd = ::open(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw CFileException::Writing(m_path, errno);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        throw CFileException::NotRegularTarget(m_path);
    }
    m_fp = open_memstream(&m_gathered, &m_gatheredSize);
    if (!m_fp) {
        const int e = errno;
        close(fd);
        throw CFileException::Writing(m_path, e);
    }
    m_inPlaceFd = fd;
    m_replacedPath = target;
    m_replacingFor = m_path;
}

void CFile::CloseInPlace(bool failed, int error)
{
    const int fd = m_inPlaceFd;
    m_inPlaceFd = -1;
    std::string incoming(m_gathered ? m_gathered : "", m_gatheredSize);
    std::free(m_gathered);
    m_gathered = nullptr;
    m_gatheredSize = 0;
    // A file opened again by Open since then is no longer the one written over.
    if (failed || m_path != m_replacingFor) {
        close(fd);
        if (failed)
            throw CFileException::Writing(m_path, error ? error : EIO);
        return;
    }
    WriteOver(fd, incoming);
}

void CFile::WriteOver(int fd, const std::string& incoming)
{
    std::string old;
    struct stat before {};
    if (fstat(fd, &before) != 0 || !ReadWholeOpenFile(fd, &old)) {
        const int e = errno;
        close(fd);
        throw CFileException::Writing(m_path, e);
    }
    // The old bytes are kept (on the disk, recorded) before a byte of the file changes, and put back,
    // with the file's times, should the new ones not all go in. Where they cannot be kept, the file is
    // written only when the user says so.
    std::string why;
    const std::string copy = KeepCopyBeforeWritingOver(m_replacedPath, fd, old, incoming, &why);
    if (copy.empty() &&
        PromptMessage("写入“" + m_path + "”之前无法先保存它原有的内容（" + why +
                          "）。如果写入没有完成，该文件将无法恢复。是否仍要写入？",
            MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) {
        close(fd);
        throw CFileException::NotWrittenWithoutCopy(m_path);
    }
    if (WriteNewBytesOver(fd, incoming)) {
        if (!copy.empty())
            RemoveTemp(copy);
        DropCopiesSupersededBy(m_replacedPath, fd);
        close(fd);
        return;
    }
    const int e = errno ? errno : EIO;
    // The failure is noted before a byte goes back: whatever ends the run from here on (a kill, a
    // crash, a power cut in the put-back), the next start keeps the copy and says what the file
    // holds, since after a failed flush a read of the file proves nothing of the disk.
    if (!copy.empty())
        NoteFailedWrite(copy);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    const bool restored = PutBackWholeFile(fd, old, times);
    if (!restored)
        NoteCutLeftBy(copy, fd, old, incoming);
    close(fd);
    const CFileException failure = CFileException::Writing(m_path, e);
    if (restored) {
        if (!copy.empty())
            RemoveTemp(copy);
        throw failure;
    }
    // The copy stays listed, noted as a failed write, for the next start.
    if (!copy.empty())
        throw failure.WithKeptCopy(copy);
    throw failure;
}

void CFile::WriteTempOverTarget(const std::string& temp)
{
    std::string incoming;
    const int in = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const bool read = in >= 0 && ReadWholeOpenFile(in, &incoming);
    const int e = errno;
    if (in >= 0)
        ::close(in);
    RemoveTemp(temp);
    if (!read)
        throw CFileException::Writing(m_path, e ? e : EIO);
    const int fd = ::open(m_replacedPath.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw CFileException::Writing(m_path, errno);
    WriteOver(fd, incoming);
}

void CFile::Abandon()
{
    if (m_fp) {
        std::fclose(m_fp);
        m_fp = nullptr;
    }
    if (m_inPlaceFd >= 0) {
        close(m_inPlaceFd);
        m_inPlaceFd = -1;
    }
    std::free(m_gathered);
    m_gathered = nullptr;
    m_gatheredSize = 0;
    if (!m_tempPath.empty()) {
        RemoveTemp(m_tempPath);
        m_tempPath.clear();
    }
}

void WriteFileReplacing(const std::string& path, const std::function<void(CFile& file)>& write)
{
    // Whatever fails is told with the name of the file the user knows, never the temporary one's; the
    // file going out of scope removes the temporary one.
    CFile file;
    try {
        file.OpenReplacing(path);
        write(file);
        file.Close();
    } catch (const CFileException& e) {
        if (e.m_strFileName == path)
            throw;
        if (e.m_bDeclined)
            throw CFileException::NotWrittenWithoutCopy(path);
        throw CFileException(e.m_cause, path, e.m_lOsError);
    } catch (const CArchiveException& e) {
        throw e.WithFileName(path);
    }
}

size_t CFile::Read(void* dst, size_t n)
{
    if (!m_fp || m_mode != modeRead)
        return 0;
    return std::fread(dst, 1, n, m_fp);
}

bool CFile::ReadFailed() const { return m_fp && m_mode == modeRead && std::ferror(m_fp); }

void CFile::Write(const void* src, size_t n)
{
    if (m_failedError)
        throw CFileException::Writing(m_path, m_failedError);
    if (!m_fp || m_mode != modeWrite)
        throw CFileException(CFileException::generic, m_path);
    if (n && std::fwrite(src, 1, n, m_fp) != n) {
        const int e = errno ? errno : EIO;
        // A file that was to replace another is given up at once: its temporary file goes before the
        // failure is told, so that the room it took is free while the user reads the message.
        if (!m_tempPath.empty() || m_inPlaceFd >= 0) {
            Abandon();
            m_failedError = e;
        }
        throw CFileException::Writing(m_path, e);
    }
}

uint64_t CFile::Remaining() const
{
    if (!m_fp || m_mode != modeRead)
        return 0;
    struct stat st {};
    if (fstat(fileno(m_fp), &st) != 0)
        return 0;
    long pos = std::ftell(m_fp);
    if (pos < 0 || static_cast<uint64_t>(pos) > static_cast<uint64_t>(st.st_size))
        return 0;
    return static_cast<uint64_t>(st.st_size) - static_cast<uint64_t>(pos);
}

// ---- archive ----

CArchive::CArchive(CArchiveStream& stream, Mode mode) : m_stream(stream), m_mode(mode) {}

void CArchive::Write(const void* src, size_t n)
{
    if (!IsStoring())
        throw CArchiveException(CArchiveException::readOnly, GetFileName());
    m_stream.Write(src, n);
}

void CArchive::Read(void* dst, size_t n)
{
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly, GetFileName());
    if (m_stream.Read(dst, n) != n) {
        CArchiveException e(CArchiveException::endOfFile, GetFileName());
        e.m_bPastEnd = true;
        throw e;
    }
}

namespace {
template <class T>
void PutLE(CArchive& ar, T v)
{
    uint8_t b[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        b[i] = static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i));
    ar.Write(b, sizeof b);
}
template <class T>
T GetLE(CArchive& ar)
{
    uint8_t b[sizeof(T)];
    ar.Read(b, sizeof b);
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= static_cast<uint64_t>(b[i]) << (8 * i);
    return static_cast<T>(v);
}
}  // namespace

void CArchive::WriteByte(uint8_t v) { PutLE(*this, v); }
void CArchive::WriteWord(uint16_t v) { PutLE(*this, v); }
void CArchive::WriteDWord(uint32_t v) { PutLE(*this, v); }
void CArchive::WriteUInt64(uint64_t v) { PutLE(*this, v); }
uint8_t CArchive::ReadByte() { return GetLE<uint8_t>(*this); }
uint16_t CArchive::ReadWord() { return GetLE<uint16_t>(*this); }
uint32_t CArchive::ReadDWord() { return GetLE<uint32_t>(*this); }
uint64_t CArchive::ReadUInt64() { return GetLE<uint64_t>(*this); }

CArchive& CArchive::operator<<(int32_t v)
{
    WriteDWord(static_cast<uint32_t>(v));
    return *this;
}

CArchive& CArchive::operator<<(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    WriteUInt64(bits);
    return *this;
}

CArchive& CArchive::operator>>(int32_t& v)
{
    v = static_cast<int32_t>(ReadDWord());
    return *this;
}

CArchive& CArchive::operator>>(double& v)
{
    uint64_t bits = ReadUInt64();
    double read;
    std::memcpy(&read, &bits, sizeof read);
    // No save writes NaN or an infinity: such a value is damage, and it must never reach a result.
    if (!std::isfinite(read))
        throw CArchiveException::NotFinite(GetFileName());
    v = read;
    return *this;
}

CArchive& CArchive::operator<<(const std::string& utf8)
{
    const std::string bytes = Utf8ToCp936(utf8);
    const uint64_t n = bytes.size();
    if (n < 0xFF) {
        WriteByte(static_cast<uint8_t>(n));
    } else if (n < 0xFFFE) {
        WriteByte(0xFF);
        WriteWord(static_cast<uint16_t>(n));
    } else if (n < 0xFFFFFFFFull) {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDWord(static_cast<uint32_t>(n));
    } else {
        WriteByte(0xFF);
        WriteWord(0xFFFF);
        WriteDWord(0xFFFFFFFFu);
        WriteUInt64(n);
    }
    Write(bytes.data(), bytes.size());
    return *this;
}

CArchive& CArchive::operator>>(std::string& utf8)
{
    // The framework's length prefix; 0xFF 0xFFFE announces a string of UTF-16 units.
    auto readLength = [this](bool& wide) -> uint64_t {
        uint8_t b = ReadByte();
        if (b < 0xFF)
            return b;
        uint16_t w = ReadWord();
        if (w == 0xFFFE && !wide) {
            wide = true;
            b = ReadByte();
            if (b < 0xFF)
                return b;
            w = ReadWord();
        }
        if (w < 0xFFFF)
            return w;
        uint32_t d = ReadDWord();
        if (d < 0xFFFFFFFFu)
            return d;
        return ReadUInt64();
    };
    bool wide = false;
    uint64_t n = readLength(wide);
    CheckCount(n, wide ? 2 : 1);
    if (wide) {
        std::u16string units(static_cast<size_t>(n), u'\0');
        for (auto& u : units)
            u = static_cast<char16_t>(ReadWord());
        utf8 = Utf16ToUtf8(units);
    } else {
        std::string bytes(static_cast<size_t>(n), '\0');
        Read(bytes.data(), bytes.size());
        utf8 = Cp936ToUtf8(bytes);
    }
    return *this;
}

namespace {
constexpr uint32_t kTimeMarker = 0x8000000Au;
}

CArchive& CArchive::operator<<(const CTime& t)
{
    WriteDWord(kTimeMarker);
    WriteUInt64(static_cast<uint64_t>(t.GetTime()));
    return *this;
}

CArchive& CArchive::operator>>(CTime& t)
{
    uint32_t first = ReadDWord();
    if (first == kTimeMarker)
        t = CTime(static_cast<int64_t>(ReadUInt64()));
    else
        t = CTime(static_cast<int64_t>(static_cast<int32_t>(first)));
    return *this;
}

void CArchive::WriteCount(uint64_t count)
{
    if (count < 0xFFFF) {
        WriteWord(static_cast<uint16_t>(count));
        return;
    }
    WriteWord(0xFFFF);
    if (count < 0xFFFFFFFFull) {
        WriteDWord(static_cast<uint32_t>(count));
        return;
    }
    WriteDWord(0xFFFFFFFFu);
    WriteUInt64(count);
}

uint64_t CArchive::ReadCount()
{
    uint16_t w = ReadWord();
    if (w != 0xFFFF)
        return w;
    uint32_t d = ReadDWord();
    if (d != 0xFFFFFFFFu)
        return d;
    return ReadUInt64();
}

void CArchive::CheckEnd()
{
    if (IsLoading() && m_stream.Remaining() != 0)
        throw CArchiveException::TrailingData(GetFileName());
}

void CArchive::CheckCount(uint64_t count, size_t minBytesEach)
{
    if (!IsLoading())
        return;
    if (minBytesEach == 0)
        minBytesEach = 1;
    uint64_t remaining = m_stream.Remaining();
    if (count > remaining / minBytesEach) {
        CArchiveException e(CArchiveException::badFormat, GetFileName());
        e.m_bPastEnd = true;
        throw e;
    }
}

void CArchive::WriteIntArray(const std::vector<int32_t>& a)
{
    WriteCount(a.size());
    for (int32_t v : a)
        *this << v;
}

void CArchive::ReadIntArray(std::vector<int32_t>& a)
{
    uint64_t n = ReadCount();
    CheckCount(n, 4);
    std::vector<int32_t> tmp(static_cast<size_t>(n));
    for (auto& v : tmp)
        *this >> v;
    a.swap(tmp);
}

void CArchive::WriteStringArray(const std::vector<std::string>& a)
{
    WriteCount(a.size());
    for (const auto& s : a)
        *this << s;
}

void CArchive::ReadStringArray(std::vector<std::string>& a)
{
    uint64_t n = ReadCount();
    CheckCount(n, 1);
    std::vector<std::string> tmp(static_cast<size_t>(n));
    for (auto& s : tmp)
        *this >> s;
    a.swap(tmp);
}

bool IsDeclinedWrite(const std::exception& e)
{
    const auto* f = dynamic_cast<const CFileException*>(&e);
    return f && f->m_bDeclined;
}

void TellWriteFailure(const std::exception& e, const std::string& failure, unsigned flags, const std::string& caption)
{
    if (IsDeclinedWrite(e))
        PromptMessage(e.what(), MB_OK | MB_ICONINFORMATION, "提醒");
    else
        PromptMessage(failure, flags, caption);
}

std::string UserMessageOf(const std::exception& e)
{
    if (const auto* a = dynamic_cast<const CArchiveException*>(&e))
        return a->GetErrorMessage();
    if (const auto* f = dynamic_cast<const CFileException*>(&e))
        return f->GetErrorMessage();
    return "程序内部出错，详情已写入诊断日志";
}
