// Compiled into every test program: its sanitizer settings (CTest passes the programs no environment
// list) and a configuration folder of its own, so that no test reads or writes the user's settings
// (option.ini, the concrete-grade files, the component registry), nor the user's private folder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
// Leaks inside system libraries that the tests cannot free (font and display set-up) are not ours.
const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libQt6Gui\n"
           "leak:libQt6Core\n"
           "leak:libQt6Widgets\n"
           "leak:libdbus\n"
           "leak:libglib\n"
           "leak:libgobject\n";
}
const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
}

namespace {

class TestConfigFolder {
public:
    TestConfigFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "talvor-config-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            m_path = pattern;
            setenv("XDG_CONFIG_HOME", m_path.c_str(), 1);
        }
        // The program's private folder of copies and records likewise, and every place it may fall
        // back to (the runtime folder, the temporary one), so that no test sweeps what another left.
        for (auto& [variable, path] : m_private) {
            std::string made = (std::filesystem::temp_directory_path() / "talvor-private-XXXXXX").string();
            if (mkdtemp(made.data())) {
                path = made;
                setenv(variable, path.c_str(), 1);
            }
            // The temporary folder is open to all, as /tmp is (tests that run as another user write
            // there too).
            if (!path.empty() && std::string(variable) == "TMPDIR")
                chmod(path.c_str(), 01777);
        }
    }
    ~TestConfigFolder()
    {
        if (getpid() != m_owner)
            return;
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
        for (const auto& [variable, path] : m_private)
            if (!path.empty())
                std::filesystem::remove_all(path, ec);
    }

private:
    std::string m_path;
    // The variables of the private folder's places, each with the folder the tests give it; $TMPDIR
    // last, as the others are made under the system's own.
    std::pair<const char*, std::string> m_private[3] = {{"XDG_STATE_HOME", {}}, {"XDG_RUNTIME_DIR", {}}, {"TMPDIR", {}}};
    pid_t m_owner = getpid();
};

TestConfigFolder g_testConfigFolder;

}  // namespace
