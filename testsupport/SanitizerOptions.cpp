// Sanitizer settings compiled into every test program (CTest passes no environment to them).
// Leaks inside system libraries that the tests cannot free (font and display set-up) are not ours.
extern "C" {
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
