#include "platform/EditorLauncher.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

// The child is reaped by a detached thread so that it never lingers as a zombie.
void ReapLater(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// Spawns the program with its arguments; `search` looks it up along PATH. 0 when it cannot start.
pid_t Spawn(const std::string& program, const std::string& arg, bool search) {
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(arg.c_str()), nullptr};
    pid_t pid = 0;
    int rc = search ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                    : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    return rc == 0 ? pid : 0;
}

// The desktop opener hands the file to an application and ends; its exit status tells whether it
// found one. One still running after the wait is taken as showing the file.
bool OpenerSucceeded(pid_t pid) {
    using namespace std::chrono;
    const auto until = steady_clock::now() + seconds(5);
    while (steady_clock::now() < until) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (r < 0 && errno != EINTR)
            return true;  // reaped elsewhere: nothing more to learn
        std::this_thread::sleep_for(milliseconds(20));
    }
    ReapLater(pid);
    return true;
}

}  // namespace

std::string MissingEditorText(const std::string& editor) {
    return "找不到文本编辑器" + editor + "，请在“选项”中重新选择文本编辑器。";
}

bool OpenInEditor(const std::string& editor, const std::string& file) {
    // A relative name that starts with '-' would read as an option.
    std::string arg = file;
    if (!arg.empty() && arg[0] == '-')
        arg = "./" + arg;
    std::string text;
    if (!editor.empty()) {
        if (!IsExecutableFile(editor)) {
            text = MissingEditorText(editor);
        } else if (pid_t pid = Spawn(editor, arg, false)) {
            ReapLater(pid);
            return true;
        } else {
            text = "无法启动文本编辑器“" + editor + "”，请在“选项”中重新选择文本编辑器。";
        }
    } else {
        pid_t pid = Spawn("xdg-open", arg, true);
        if (pid && OpenerSucceeded(pid))
            return true;
        text = "无法打开文件：系统中没有可以显示它的程序，请在“选项”中选择文本编辑器。";
    }
    text += "\r\n文件已写入：" + file;
    PromptMessage(text, MB_OK | MB_ICONWARNING, "提醒");
    return false;
}
