/*
 * Formats printf-style text into one string and writes it to an optional book file, and builds bar
 * labels from count, design code and diameter.
 */
#include "model/util/BookText.h"

#include <cstdarg>

#include "platform/FormatC.h"
#include "output/UnicodeTextFile.h"

namespace book {

void Write(CUnicodeTextFile* file, const char* fmt, ...)
{
    if (!file)
        return;
    va_list args;
    va_start(args, fmt);
    const std::string text = VFormatC(fmt, args);
    va_end(args);
    file->WriteString(text);
}

std::string FormatBarDesignation(int code, int count, int diameter)
{
    // For example code 0, count 4 and diameter 25 give "4Φ25"; a count of 0 drops the leading
    // number.
    std::string s;
    if (count > 0)
        s += FormatC("%d", count);
    s += code == 1 ? "HA" : "Φ";
    if (diameter > 0)
        s += FormatC("%d", diameter);
    return s;
}

}  // namespace book
