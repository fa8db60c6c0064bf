#include "model/ProgramOptions.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/VxDebug.h"
#include "platform/Archive.h"
#include "platform/FormatC.h"
#include "platform/TempFiles.h"

TProgramOptions g_Options;

namespace {
// Static TLS like every thread-local linked into the calculation service, which is loaded at run time.
[[gnu::tls_model("initial-exec")]] thread_local const TProgramOptions* t_scopeOptions = nullptr;
}

const TProgramOptions& CurrentOptions()
{
    return t_scopeOptions ? *t_scopeOptions : g_Options;
}

CCalculationOptionsScope::CCalculationOptionsScope(const TProgramOptions& options)
    : m_options(options), m_previous(t_scopeOptions)
{
    t_scopeOptions = &m_options;
}

CCalculationOptionsScope::~CCalculationOptionsScope()
{
    t_scopeOptions = m_previous;
}

TProgramOptions::TProgramOptions() : wordTemplateCN(kDefaultWordTemplateCN), wordTemplateFR(kDefaultWordTemplateFR) {}

namespace {

bool LooksLikeWindowsPath(const std::string& p)
{
    if (p.find('\\') != std::string::npos)
        return true;
    return p.size() >= 2 && p[1] == ':' &&
           ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

}  // namespace

std::string TProgramOptions::EffectiveEditor() const
{
    if (editorPath.empty())
        return {};
    if (LooksLikeWindowsPath(editorPath)) {
        std::error_code ec;
        if (!std::filesystem::exists(editorPath, ec))
            return {};
    }
    return editorPath;
}

CArchive& operator<<(CArchive& ar, const TProgramOptions& o)
{
    ar << o.editorPath << o.wordTemplateCN << o.wordTemplateFR;
    for (int32_t v : o.options)
        ar << v;
    return ar;
}

CArchive& operator>>(CArchive& ar, TProgramOptions& o)
{
    TProgramOptions tmp;
    ar >> tmp.editorPath >> tmp.wordTemplateCN >> tmp.wordTemplateFR;
    for (int32_t& v : tmp.options)
        ar >> v;
    o = std::move(tmp);
    return ar;
}

std::string ConfigFolder()
{
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is to be ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/Talvor-S";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && h[0])
        home = h;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        home = pw->pw_dir;
    else
        home = ".";
    return home + "/.config/Talvor-S";
}

bool CheckConfigFolderWritable(std::string& reason)
{
    int error = 0;
    std::error_code ec;
    std::filesystem::create_directories(ConfigFolder(), ec);
    if (ec) {
        error = ec.value();
    } else {
        // A small file of its own, written through and removed.
        std::string probe = ConfigFolder() + "/.write-check-XXXXXX";
        const int fd = mkstemp(probe.data());
        if (fd < 0) {
            error = errno;
        } else {
            if (write(fd, "x", 1) != 1 || fsync(fd) != 0)
                error = errno ? errno : EIO;
            close(fd);
            unlink(probe.c_str());
        }
    }
    if (error == 0)
        return true;
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        reason = "没有写入权限";
        break;
    case ENOSPC:
        reason = "磁盘已满";
        break;
    case ENOTDIR:
    case EEXIST:
        reason = "路径中有同名的文件";
        break;
    default:
        reason = SystemErrorText(error);
        break;
    }
    return false;
}

bool EnsureConfigFolder()
{
    std::error_code ec;
    std::filesystem::create_directories(ConfigFolder(), ec);
    return std::filesystem::is_directory(ConfigFolder(), ec);
}

std::string OptionsFilePath()
{
    return ConfigFolder() + "/option.ini";
}

namespace {

// Why a file could not be read, in the user's words.
std::string ReadingReason(const CFileException& e)
{
    if (e.m_cause == CFileException::invalidFile)
        return "它不是普通文件";
    switch (e.m_lOsError) {
    case EACCES:
    case EPERM:
        return "没有读取权限";
    case EIO:
        return "磁盘读写出错";
    default:
        return e.m_lOsError ? SystemErrorText(e.m_lOsError) : "读取出错";
    }
}

// Keeps a damaged file aside under the first free name of "<path>.damaged", "<path>.damaged.2", ...;
// never over another file. A file is moved there; where `path` is a symbolic link, the link stays as
// it is and leads where it led, and its file's bytes are copied there (the defaults then go through
// the link; *copied tells it). The name it took, or empty when it could not be kept.
std::string KeepDamagedFile(const std::string& path, bool* copied)
{
    struct stat named {};
    const bool link = lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode);
    *copied = link;
    std::string bytes;
    if (link) {
        try {
            bytes = ReadWholeFile(path);
        } catch (const CFileException&) {
            return {};
        }
    }
    for (int n = 1; n <= 100; ++n) {
        const std::string name = path + ".damaged" + (n == 1 ? std::string() : "." + std::to_string(n));
        if (link) {
            // A new file of its own under the name, only where none is.
            const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                return {};
            }
            const bool whole = PutWholeFile(fd, bytes.data(), bytes.size());
            close(fd);
            if (whole)
                return name;
            unlink(name.c_str());
            return {};
        }
        // A second name for the file, taken only where none is: then the old name goes.
        if (::link(path.c_str(), name.c_str()) == 0) {
            if (unlink(path.c_str()) == 0)
                return name;
            unlink(name.c_str());
            return {};
        }
        if (errno == EEXIST)
            continue;
        // A file system without hard links: renamed where nothing stands under the name.
        struct stat st {};
        if (lstat(name.c_str(), &st) == 0)
            continue;
        return rename(path.c_str(), name.c_str()) == 0 ? name : std::string();
    }
    return {};
}

}  // namespace

bool LoadProgramOptions(TProgramOptions& o, const std::string& path, TOptionsFileTrouble* trouble)
{
    TOptionsFileTrouble local;
    TOptionsFileTrouble& told = trouble ? *trouble : local;
    told = TOptionsFileTrouble();
    std::string failedName;
    CFile file;
    try {
        file.Open(path, CFile::modeRead);
        CArchive ar(file, CArchive::load);
        TProgramOptions read;
        ar >> read;
        // The file holds exactly one record; anything more is a layout this program does not know.
        if (ar.Remaining() != 0)
            throw CArchiveException(CArchiveException::badFormat, path);
        o = std::move(read);
        return true;
    } catch (const CArchiveException& e) {
        if (file.ReadFailed()) {
            told.unreadable = true;
            told.reason = "磁盘读写出错";
        }
        failedName = e.m_strFileName.empty() ? path : e.m_strFileName;
    } catch (const CFileException& e) {
        // Only opening throws this: no file yet, the options stay as they are.
        if (e.m_cause == CFileException::fileNotFound || e.m_cause == CFileException::badPath)
            return true;
        // One that is there but cannot be read (or anything but a regular file) is never written over.
        told.unreadable = true;
        told.reason = ReadingReason(e);
        failedName = path;
    }
    if (told.unreadable) {
        theLog.Printf("配置文件%s无法读取（%s）,使用默认配置,该文件保持原样!\r\n", failedName.c_str(), told.reason.c_str());
        return false;
    }
    theLog.Printf("配置文件%s加载失败,使用默认配置!\r\n", failedName.c_str());
    file.Close();
    o = TProgramOptions();
    told.keptAs = KeepDamagedFile(path, &told.copied);
    if (!told.keptAs.empty())
        SaveProgramOptions(o, path);
    return false;
}

bool SaveProgramOptions(const TProgramOptions& o, const std::string& path, TOptionsWriteFailure* failure)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path() && !fs::create_directories(target.parent_path(), ec) && ec) {
        if (failure)
            failure->message = "无法建立配置文件夹“" + target.parent_path().string() + "”：" + SystemErrorText(ec.value()) + "。";
        return false;
    }

    try {
        CMemFile bytes;
        {
            CArchive ar(bytes, CArchive::store);
            ar << o;
        }
        const std::vector<uint8_t>& wanted = bytes.Data();
        // Options the file already holds are not written again: its bytes and times stay, and a
        // write that would have to be asked about is never asked for nothing.
        try {
            const std::string held = ReadWholeFile(path);
            if (held.size() == wanted.size() && std::memcmp(held.data(), wanted.data(), held.size()) == 0)
                return true;
        } catch (const CFileException&) {
            // None yet, or none that can be read: the write below says why it fails, if it does.
        }
        WriteFileReplacing(path, [&wanted](CFile& file) { file.Write(wanted.data(), wanted.size()); });
    } catch (const CFileException& e) {
        if (failure) {
            failure->message = e.GetErrorMessage();
            failure->declined = IsDeclinedWrite(e);
        }
        return false;
    } catch (const CArchiveException& e) {
        if (failure)
            failure->message = e.GetErrorMessage();
        return false;
    }
    return true;
}

bool LoadOptions()
{
    return LoadProgramOptions(g_Options, OptionsFilePath());
}

bool SaveOptions()
{
    return SaveProgramOptions(g_Options, OptionsFilePath());
}
