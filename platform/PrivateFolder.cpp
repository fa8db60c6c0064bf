#include "platform/PrivateFolder.h"

#include "platform/Archive.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

// The places the private folder may lie under, in the order they are tried.
enum class TPlace {
    State,      // the user's state folder: kept across restarts
    Runtime,    // $XDG_RUNTIME_DIR: emptied at logout and at every restart
    Temporary,  // $TMPDIR or /tmp: emptied at boot on most systems
};

struct TBase {
    std::string path;      // the folder the private one lies under
    const char* variable;  // the variable of the environment that named it ("": none)
    TPlace place;
    std::string Folder() const
    {
        return path + (place == TPlace::State ? std::string("/Talvor-S") : "/Talvor-S-" + std::to_string(geteuid()));
    }
    const char* BaseWords() const { return place == TPlace::State ? "存放恢复文件的位置" : "存放临时文件的位置"; }
    const char* FolderWord() const { return place == TPlace::State ? "恢复文件夹" : "临时文件夹"; }
};

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return {};
}

// The user's state folder: $XDG_STATE_HOME where it is an absolute path (a relative one is ignored,
// as the convention has it), else ~/.local/state; empty where no home folder is known.
TBase StateBase()
{
    if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
        return {state, "XDG_STATE_HOME", TPlace::State};
    const std::string home = HomeFolder();
    return {home.empty() ? std::string() : home + "/.local/state", "", TPlace::State};
}

// The candidates, in order: the state folder, then $XDG_RUNTIME_DIR, then $TMPDIR or, where that is
// not set, /tmp (which TMPDIR stands for).
std::vector<TBase> Bases()
{
    std::vector<TBase> bases {StateBase()};
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        bases.push_back({runtime, "XDG_RUNTIME_DIR", TPlace::Runtime});
    const char* tmp = std::getenv("TMPDIR");
    const TBase temporary = tmp && *tmp ? TBase{tmp, "TMPDIR", TPlace::Temporary} : TBase{"/tmp", "", TPlace::Temporary};
    if (bases.size() == 1 || bases.back().path != temporary.path)
        bases.push_back(temporary);
    return bases;
}

// Makes the folders of `path` that are missing, each with permissions 0700; false with errno set.
bool MakeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) == 0)
            SyncFolder(part, true);
        else if (errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

// Whether the candidate `base` holds the private folder: its path in *folder, else why not in *why.
// Where `make`, a folder that is missing is made (the state folder with its parents).
bool PrivateFolderAt(const TBase& base, bool make, std::string* folder, std::string* why)
{
    const auto refuseBase = [&](const std::string& reason) {
        if (why)
            *why = std::string(base.BaseWords()) + "“" + base.path + "”" +
                   (base.variable[0] ? std::string("（环境变量") + base.variable + "所指）" : std::string()) + reason;
        return false;
    };
    if (base.path.empty()) {
        if (why)
            *why = "找不到用户的主文件夹，无法确定恢复文件夹的位置";
        return false;
    }
    struct stat st {};
    if (base.path[0] != '/')
        return refuseBase("不是绝对路径");
    if (stat(base.path.c_str(), &st) != 0 && errno == ENOENT && make && base.place == TPlace::State &&
        !MakeFolders(base.path))
        return refuseBase("无法建立：" + SystemErrorText(errno));
    if (stat(base.path.c_str(), &st) != 0)
        return refuseBase(errno == ENOENT ? "不存在" : "无法访问");
    if (!S_ISDIR(st.st_mode))
        return refuseBase("不是文件夹");
    const std::string path = base.Folder();
    const auto refuse = [&](const std::string& reason) {
        if (why)
            *why = std::string(base.FolderWord()) + "“" + path + "”" + reason;
        return false;
    };
    if (make) {
        if (mkdir(path.c_str(), 0700) == 0)
            SyncFolder(path, true);
        else if (errno != EEXIST)
            return refuse("无法建立：" + SystemErrorText(errno));
    }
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

// The private folder, or why there is none (each candidate's reason, joined); `stateWhy`, where given,
// receives why the state folder does not serve (empty where it does).
std::string FindPrivateFolder(std::string* why, std::string* stateWhy = nullptr)
{
    std::string reasons;
    for (const TBase& base : Bases()) {
        std::string folder, reason;
        if (PrivateFolderAt(base, true, &folder, &reason))
            return folder;
        if (stateWhy && base.place == TPlace::State)
            *stateWhy = reason;
        if (!reason.empty())
            reasons += (reasons.empty() ? "" : "；") + reason;
    }
    if (why)
        *why = reasons.empty() ? std::string("没有可以存放临时文件的文件夹") : reasons;
    return {};
}

}  // namespace

void SyncFolder(const std::string& folder, bool withParent)
{
    const auto sync = [](const std::string& path) {
        const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            (void)fsync(fd);
            close(fd);
        }
    };
    sync(folder);
    if (withParent)
        sync(folder.substr(0, std::max<size_t>(folder.rfind('/'), 1)));  // "/" for a folder at the root
}

std::string PrivateFolderUnder(const std::string& base)
{
    std::string folder;
    return PrivateFolderAt(TBase{base, "", TPlace::Temporary}, true, &folder, nullptr) ? folder : std::string();
}

std::string PrivateTempFolder(std::string* why)
{
    // Looked at anew each time: a folder removed while the program runs is made again.
    return FindPrivateFolder(why);
}

std::vector<std::string> PrivateFoldersInUse()
{
    std::vector<std::string> folders;
    const std::string inUse = PrivateTempFolder();
    if (!inUse.empty())
        folders.push_back(inUse);
    for (const TBase& base : Bases()) {
        std::string folder;
        if (base.Folder() != inUse && PrivateFolderAt(base, false, &folder, nullptr))
            folders.push_back(folder);
    }
    return folders;
}

std::string PrivateFolderWord(const std::string& folder)
{
    const TBase state = StateBase();
    return !state.path.empty() && folder == state.Folder() ? "恢复文件夹" : "临时文件夹";
}

std::string PrivateFolderTrouble()
{
    std::string why, stateWhy;
    const std::string folder = FindPrivateFolder(&why, &stateWhy);
    if (folder.empty())
        return why + "。本次运行中覆盖写入文件之前无法先保存它原有的内容，每次这样写入之前都会先询问；"
                     "写入时被中断留下的临时文件也不会在下次启动时清除。";
    std::string trouble;
    if (!stateWhy.empty())
        trouble = stateWhy + "。本次运行中覆盖写入文件之前保存的原有内容及其记录改放在临时文件夹“" + folder +
                  "”中，注销或重新启动计算机后不再保留。";
    struct statvfs room {};
    if (statvfs(folder.c_str(), &room) == 0 && (room.f_bavail == 0 || (room.f_files != 0 && room.f_favail == 0)))
        trouble += PrivateFolderWord(folder) + "“" + folder + "”所在的磁盘已满。覆盖写入文件之前可能无法先保存它原有的内容，届时会先询问；"
                   "写入时被中断留下的临时文件也可能不会在下次启动时清除。";
    return trouble;
}
