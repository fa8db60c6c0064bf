#pragma once
// Number formatting and parsing in the C locale, whatever locale the process or the user interface
// has set: files and books always show a point as the decimal separator.
#include <clocale>
#include <cstdarg>
#include <string>

#include <locale.h>

// Makes the C locale the calling thread's locale for its lifetime, then restores the previous one.
class CLocaleGuardC {
public:
    CLocaleGuardC();
    ~CLocaleGuardC();
    CLocaleGuardC(const CLocaleGuardC&) = delete;
    CLocaleGuardC& operator=(const CLocaleGuardC&) = delete;

private:
    locale_t m_previous;
};

// printf-style formatting in the C locale; any length.
std::string FormatC(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string VFormatC(const char* fmt, va_list args);
// strtod in the C locale; *end (when given) receives the number of bytes used.
double StrToDoubleC(const char* text, size_t* used = nullptr);
