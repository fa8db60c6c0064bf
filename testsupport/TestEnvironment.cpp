// Compiled into every test program: its sanitizer settings (CTest passes the programs no environment
// list) and a configuration folder of its own, so that no test reads or writes the user's settings
// (option.ini, the concrete-grade files, the component registry).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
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
        // The program's private folder of temporary files and their records likewise.
        std::string run = (std::filesystem::temp_directory_path() / "talvor-run-XXXXXX").string();
        if (mkdtemp(run.data())) {
            m_runPath = run;
            setenv("XDG_RUNTIME_DIR", m_runPath.c_str(), 1);
        }
    }
    ~TestConfigFolder()
    {
        if (getpid() != m_owner)
            return;
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
        if (!m_runPath.empty())
            std::filesystem::remove_all(m_runPath, ec);
    }

private:
    std::string m_path;
    std::string m_runPath;
    pid_t m_owner = getpid();
};

TestConfigFolder g_testConfigFolder;

}  // namespace
