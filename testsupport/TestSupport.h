#pragma once
// Small helpers for the tests: a temporary folder that removes itself, file bytes, paths.
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// A fresh folder below the system temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Sets an environment variable for its own lifetime; the earlier value (or its absence) comes back
// on destruction.
class ScopedEnv {
public:
    ScopedEnv(const std::string& name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    bool m_hadOld = false;
    std::string m_old;
};

// While it lives the program has no private folder that serves (no place to keep a file's old bytes
// before it writes the file over in place): every place it looks for one ($XDG_STATE_HOME,
// $XDG_RUNTIME_DIR, $TMPDIR) names `plainFile`, which it makes: a file, no folder.
class NoPrivateFolder {
public:
    explicit NoPrivateFolder(const std::string& plainFile);

private:
    bool m_made;
    ScopedEnv m_state, m_runtime, m_tmp;
};

// While it lives no file of the process grows past `bytes` (RLIMIT_FSIZE): a write past the limit fails
// with EFBIG, as on a disk that fills up part way (SIGXFSZ, which would end the process, is ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    uint64_t m_oldSoft = 0;
    void (*m_oldHandler)(int) = nullptr;
};

// Who a child process runs as: an ordinary user (uid, gid and further groups).
struct TUser {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

// Runs `act` in a child process (as `user` where given, which only the tests run as root may ask) and
// returns what it returned; "ended by signal N" when the child was ended by a signal. The child has
// SIGXFSZ at its default action unless `act` changes it, and leaves by _exit.
std::string InChildProcess(const std::function<std::string()>& act, const TUser* user = nullptr);
// Runs `body` in a child process as an ordinary user (uid and gid 65534 where the tests run as root,
// who reads any file whatever its mode) and returns what it returned (-1 when the child could not
// become that user or did not end normally).
int RunAsOrdinaryUser(const std::function<int()>& body);

// Runs the tests that `filter` (a test filter) names of this test program again in a process of its
// own, on Qt's offscreen platform as `platformConfig` sets it up (a JSON text: its screens, whether
// windows get frame margins), with the environment variable `mark` set so that a test knows it runs
// there; true when that process passed them. The tests' own files are made by the caller.
bool PassesOnOffscreenPlatform(const std::string& filter, const std::string& platformConfig, const char* mark);

// The names in a folder, sorted (no folder: none).
std::vector<std::string> FolderNames(const std::string& folder);
// True where `name` is one of the program's temporary files (platform/TempFiles.h naming).
bool LooksLikeProgramTemp(const std::string& name);
// Sets or clears the file system's flags of a file (chattr: FS_APPEND_FL, FS_IMMUTABLE_FL...); false
// where they cannot be set here.
bool SetFileFlags(const std::string& path, int flags);

std::vector<uint8_t> ReadFileBytes(const std::string& path);
// Writes into the folder an editor for the calculation books (a shell script) that writes the path
// it was given into the file `opened`, and returns the editor's path.
std::string WriteRecordingEditor(const TempDir& dir, const std::string& opened);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// The source tree root and the folder of the built binaries (the environment variables
// TALVOR_SOURCE_DIR and TALVOR_BIN_DIR override them).
std::string SourceDir();
std::string BinaryDir();
// "0A 00 00 80" style dump, handy in failure messages.
std::string Hex(const std::vector<uint8_t>& bytes);

}  // namespace testsupport
