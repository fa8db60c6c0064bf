#include "platform/EditorLauncher.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>
#include <vector>

#include "platform/Prompt.h"

extern char** environ;

namespace {

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           access(path.c_str(), X_OK) == 0;
}

// Spawns the program with its arguments; `search` looks it up along PATH. The child is reaped by a
// detached thread so that it never lingers as a zombie.
bool Spawn(const std::string& program, const std::string& arg, bool search) {
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(arg.c_str()), nullptr};
    pid_t pid = 0;
    int rc = search ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                    : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0)
        return false;
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

bool OpenInEditor(const std::string& editor, const std::string& file) {
    // A relative name that starts with '-' would read as an option.
    std::string arg = file;
    if (!arg.empty() && arg[0] == '-')
        arg = "./" + arg;
    if (IsExecutableFile(editor) && Spawn(editor, arg, false))
        return true;
    if (Spawn("xdg-open", arg, true))
        return true;
    std::string text = "无法启动文本编辑器";
    if (!editor.empty())
        text += "“" + editor + "”";
    text += "，请在选项中设置文本编辑器。\r\n文件：" + file;
    PromptMessage(text, MB_OK | MB_ICONWARNING, "提醒");
    return false;
}
