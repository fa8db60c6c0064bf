/*
 * Formats and parses numbers under the C locale. CLocaleGuardC switches the calling thread's
 * locale with uselocale only for the length of one formatting call. StrToDoubleC instead hands the
 * shared C locale object straight to strtod_l.
 */
#include "platform/FormatC.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
locale_t CLocale()
{
    // Created once, never freed: it stays valid for every thread until the process ends.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}
}  // namespace

CLocaleGuardC::CLocaleGuardC() : m_previous(uselocale(CLocale())) {}

CLocaleGuardC::~CLocaleGuardC()
{
    uselocale(m_previous);
}

std::string VFormatC(const char* fmt, va_list args)
{
    CLocaleGuardC guard;
    char small[256];
    va_list copy;
    // A va_list is consumed by use, so the first pass works on a copy. That keeps args intact for
    // the second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0)
        return {};
    // n is the full length needed. For a 300-character result, n is 300, which does not fit in
    // 256, so a 301-byte buffer is filled on the second pass.
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, args);
    return std::string(big.data(), static_cast<size_t>(n));
}

std::string FormatC(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string s = VFormatC(fmt, args);
    va_end(args);
    return s;
}

double StrToDoubleC(const char* text, size_t* used)
{
    char* end = nullptr;
    double v = strtod_l(text, &end, CLocale());
    if (used)
        *used = static_cast<size_t>(end - text);
    return v;
}
