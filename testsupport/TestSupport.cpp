/*
 * Test helpers of three kinds. Scoped objects change process state in their constructors and undo
 * it in their destructors: a temporary folder, an environment variable and a file size limit.
 * Runners fork the test program: InChildProcess sends the child's answer back through a pipe, and
 * PassesOnOffscreenPlatform starts the same binary again and judges it by its exit status. The
 * rest are file, folder and path utilities.
 */
#include "testsupport/TestSupport.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <sys/ioctl.h>
#include <linux/fs.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testsupport {

TempDir::TempDir()
{
    // mkdtemp replaces the trailing six X's in place, so it needs a writable buffer that ends in a
    // null; the vector gives it one.
    std::string pattern = (std::filesystem::temp_directory_path() / "talvor-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = buf.data();
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing, even when the folder is already
    // gone.
    std::filesystem::remove_all(m_path, ec);
}

FileSizeLimit::FileSizeLimit(uint64_t bytes)
{
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process;
    // the old handler is kept for the destructor.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_oldSoft = limit.rlim_cur;
    // Only the soft limit changes; setrlimit refuses a soft limit above the hard one for an
    // unprivileged process.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("setrlimit failed");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    // The hard limit is read again so that only the soft value is put back.
    limit.rlim_cur = static_cast<rlim_t>(m_oldSoft);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_oldHandler);
}

std::string InChildProcess(const std::function<std::string()>& act, const TUser* user)
{
    int channel[2];
    if (pipe(channel) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        close(channel[0]);
        // An ignored disposition survives fork, so the child restores the default; a write past an
        // inherited limit then ends it, and that shows as "ended by signal N".
        std::signal(SIGXFSZ, SIG_DFL);
        std::string said;
        // Groups first, then gid, then uid: once setuid drops root, the process can no longer
        // change its groups or gid.
        if (user && (setgroups(user->groups.size(), user->groups.data()) != 0 || setgid(user->gid) != 0 ||
                        setuid(user->uid) != 0)) {
            said = "could not become the user";
        } else {
            try {
                said = act();
            } catch (const std::exception& e) {
                said = std::string("threw: ") + e.what();
            }
        }
        size_t done = 0;
        // write may take only part of the text, so it loops until all is sent or a write fails.
        while (done < said.size()) {
            const ssize_t n = write(channel[1], said.data() + done, said.size() - done);
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        // _exit rather than exit, so the child runs no static destructors and does not flush the
        // parent's stdio buffers a second time.
        _exit(0);
    }
    // The parent closes its write end so that read sees end of file when the child exits;
    // otherwise read would block for ever.
    close(channel[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A signal outranks any partial text the child had already written.
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    return said;
}

int RunAsOrdinaryUser(const std::function<int()>& body)
{
    static const TUser nobody{65534, 65534, {}};
    // The result is masked to 0..127; for example 300 & 0x7F gives 44. The child falls to the
    // nobody account only where the tests run as root.
    const std::string said =
        InChildProcess([&] { return std::to_string(body() & 0x7F); }, geteuid() == 0 ? &nobody : nullptr);
    // Any answer that is not all digits, such as "could not become the user" or "ended by signal
    // 11", gives -1.
    return !said.empty() && said.find_first_not_of("0123456789") == std::string::npos ? std::stoi(said) : -1;
}

bool PassesOnOffscreenPlatform(const std::string& filter, const std::string& platformConfig, const char* mark)
{
    TempDir dir;
    const std::string config = dir.File("platform.json");
    std::ofstream(config) << platformConfig;
    char exe[4096] = {};
    // readlink writes no terminator; the zeroed buffer and the size minus one leave one in place.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return false;
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
        setenv(mark, "1", 1);
        const std::string only = "--gtest_filter=" + filter;
        execl(exe, exe, only.c_str(), nullptr);
        // 127 is returned only when execl failed, and the parent counts it as a failure.
        _exit(127);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code form, a missing folder ends the loop at once and yields an empty list.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified, so the names are sorted to give comparable results.
    std::sort(names.begin(), names.end());
    return names;
}

bool SetFileFlags(const std::string& path, int flags)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    const bool done = fd >= 0 && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0)
        close(fd);
    return done;
}

bool LooksLikeProgramTemp(const std::string& name)
{
    // rfind with position 0 serves as a prefix test.
    return name.rfind(".~Talvor-S-", 0) == 0 || name.rfind("Talvor-S-copy-", 0) == 0;
}

ScopedEnv::ScopedEnv(const std::string& name, const std::string& value) : m_name(name)
{
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name.c_str())) {
        m_hadOld = true;
        m_old = old;
    }
    setenv(name.c_str(), value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (m_hadOld)
        setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

NoPrivateFolder::NoPrivateFolder(const std::string& plainFile)
    : m_made(static_cast<bool>(std::ofstream(plainFile, std::ios::binary) << "x")),
      m_state("XDG_STATE_HOME", plainFile),
      m_runtime("XDG_RUNTIME_DIR", plainFile),
      m_tmp("TMPDIR", plainFile)
{
}

std::string WriteRecordingEditor(const TempDir& dir, const std::string& opened)
{
    const std::string editor = dir.File("editor.sh");
    // Written whole under another name and then renamed, so that a test never reads it half written.
    std::ofstream(editor) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened << ".part' && mv '" << opened
                          << ".part' '" << opened << "'\n";
    // owner_all makes the script executable, for its owner only.
    std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
    return editor;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string SourceDir()
{
    const char* s = std::getenv("TALVOR_SOURCE_DIR");
    return s ? s : TALVOR_SOURCE_DIR_DEFAULT;
}

std::string BinaryDir()
{
    const char* s = std::getenv("TALVOR_BIN_DIR");
    return s ? s : TALVOR_BIN_DIR_DEFAULT;
}

std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string out;
    char b[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Two hex digits and a null fit in the four bytes; for example {0x0A, 0x80} gives "0A 80".
        std::snprintf(b, sizeof b, "%02X", bytes[i]);
        if (i)
            out += ' ';
        out += b;
    }
    return out;
}

}  // namespace testsupport
