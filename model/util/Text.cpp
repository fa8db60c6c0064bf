/*
 * Implements the text helpers declared beside it. Numbers are parsed and printed through the
 * C-locale routines, paths and texts are cut by searching for separators, and book widths are
 * measured and cut with the code-page-936 helpers. SplitString and SplitStringAny trim the text,
 * make sure it ends with a delimiter, and then share SplitAt, which collects the pieces between
 * delimiter positions. FormatFixed rounds with RoundToDecimals before printing, so the
 * half-away-from-zero rule and the trimming in TrimZeros decide which digits are shown.
 */
#include "model/util/Text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "model/util/Numeric.h"
#include "platform/Codepage.h"

int StrToInt(const std::string& text)
{
    CLocaleGuardC guard;
    errno = 0;
    // The text is read as long long so that a value beyond the int range can be seen and clamped:
    // "99999999999" gives INT_MAX. Text with no leading number gives 0.
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

double StrToDouble(const std::string& text)
{
    return StrToDoubleC(text.c_str());
}

// A linear scan that returns at the first exact match, so of two equal entries the earlier index
// is returned.
int FindString(const std::string& text, const std::vector<std::string>& list)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == text)
            return static_cast<int>(i);
    return -1;
}

namespace {

// Trailing zeros after the point removed, then a trailing point.
void TrimZeros(std::string& s)
{
    // A text without a point keeps its zeros ("10" stays "10"). With a point, "2.000000" loses its
    // zeros to become "2." and then its point to become "2".
    size_t point = s.find('.');
    if (point == std::string::npos || point == 0)
        return;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
}

}  // namespace

std::string FormatTrimmed(double x)
{
    // "%lf" prints six decimals, so 1.5 comes out as "1.500000" and is trimmed to "1.5".
    std::string s = FormatC("%lf", x);
    TrimZeros(s);
    return s;
}

std::string FormatFixed(double x, int n)
{
    // Rounding first fixes the last decimal shown. "%f" then prints six decimals, which are
    // trimmed and padded back to n. For example, 3.0 with n = 2 goes "3.000000", "3", "3.",
    // "3.00", and 0.1 with n = 8 gets zeros beyond the sixth decimal.
    if (n > 0)
        x = RoundToDecimals(x, n);
    std::string s = FormatC("%f", x);
    TrimZeros(s);
    if (n > 0) {
        size_t point = s.find('.');
        if (point == std::string::npos) {
            s += '.';
            point = s.size() - 1;
        }
        size_t decimals = s.size() - point - 1;
        if (decimals < static_cast<size_t>(n))
            s.append(static_cast<size_t>(n) - decimals, '0');
    }
    return s;
}

namespace {
size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}
}  // namespace

std::string GetPathDir(const std::string& path)
{
    // The separator is kept: "C:\a\b.txt" gives "C:\a\".
    size_t sep = LastSeparator(path);
    if (sep == std::string::npos)
        return {};
    return path.substr(0, sep + 1);
}

std::string GetPathExt(const std::string& path)
{
    size_t point = path.rfind('.');
    if (point == std::string::npos)
        return {};
    size_t sep = LastSeparator(path);
    if (sep != std::string::npos && point < sep)
        return {};  // the point belongs to a folder name
    return path.substr(point);
}

std::string GetPathTitle(const std::string& path)
{
    size_t sep = LastSeparator(path);
    size_t start = sep == std::string::npos ? 0 : sep + 1;
    size_t point = path.rfind('.');
    if (point == std::string::npos)
        return path.substr(start);
    // As in GetPathExt, a point inside a folder name gives an empty title, not the whole file
    // name: "C:\x.y\name" gives "".
    if (sep != std::string::npos && point < sep)
        return {};
    return path.substr(start, point - start);
}

namespace {

std::string Trimmed(const std::string& text)
{
    const char* ws = " \t\r\n";
    // Only spaces, tabs, CR and LF count as white space here.
    size_t b = text.find_first_not_of(ws);
    if (b == std::string::npos)
        return {};
    size_t e = text.find_last_not_of(ws);
    return text.substr(b, e - b + 1);
}

// Splits `t` (which ends with a delimiter) at the positions `find` gives; each delimiter is `len` long.
template <typename Find>
int SplitAt(const std::string& t, size_t len, Find find, std::vector<std::string>& parts, bool skipEmpty)
{
    // Requires t to end with a delimiter. The last piece is taken at that delimiter, and the
    // search from just past it finds none and ends the loop, so no empty piece follows. Returns
    // the size of parts, which the callers clear first.
    size_t pos = 0;
    for (;;) {
        size_t d = find(t, pos);
        if (d == std::string::npos)
            break;
        std::string part = t.substr(pos, d - pos);
        if (!(skipEmpty && part.empty()))
            parts.push_back(std::move(part));
        pos = d + len;
    }
    return static_cast<int>(parts.size());
}

}  // namespace

int SplitString(const std::string& text, const std::string& delimiter, std::vector<std::string>& parts,
                bool skipEmpty)
{
    // Clearing here makes the returned count cover only this call's parts.
    parts.clear();
    std::string t = Trimmed(text);
    if (t.empty())
        return 0;
    if (delimiter.empty()) {
        parts.push_back(t);
        return 1;
    }
    // "1,2," already ends with "," and gives "1", "2". "1,2,,3" becomes "1,2,,3," and gives "1",
    // "2", "", "3".
    if (t.size() < delimiter.size() || t.compare(t.size() - delimiter.size(), delimiter.size(), delimiter) != 0)
        t += delimiter;
    return SplitAt(
        t, delimiter.size(), [&](const std::string& s, size_t from) { return s.find(delimiter, from); }, parts,
        skipEmpty);
}

std::vector<std::string> SplitTextLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Stopping when start reaches the end keeps a final LF from adding an empty line, and an empty
    // text gives no lines. A CR is dropped only at the end of a line.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

int SplitStringAny(const std::string& text, const std::string& delimiters, std::vector<std::string>& parts,
                   bool skipEmpty)
{
    parts.clear();
    std::string t = Trimmed(text);
    if (t.empty())
        return 0;
    if (delimiters.empty()) {
        parts.push_back(t);
        return 1;
    }
    // Only the last character is checked. "1\t2 3;" already ends with ";" and splits into "1",
    // "2", "3"; otherwise the first delimiter character is appended.
    if (delimiters.find(t.back()) == std::string::npos)
        t += delimiters[0];
    return SplitAt(
        t, 1, [&](const std::string& s, size_t from) { return s.find_first_of(delimiters, from); }, parts,
        skipEmpty);
}

size_t TextWidth(const std::string& text)
{
    return Cp936Length(text);
}

std::string CutToWidth(const std::string& text, int width)
{
    // A negative width cast to size_t would become huge, so it is handled first.
    if (width <= 0)
        return {};
    return Cp936Prefix(text, static_cast<size_t>(width));
}

std::string PadString(const std::string& text, int width, int mode, char fill)
{
    if (width <= 0)
        return {};
    const size_t w = static_cast<size_t>(width);
    std::string s = text;
    size_t len = Cp936Length(s);
    // Cp936Prefix may stop one byte short when a two-byte character straddles the width, so the
    // length is measured again and the gap filled. For example, "a桥墩" cut to width 4 gives "a桥" (3
    // bytes), which then gets one fill character.
    if (len >= w) {
        if (len == w)
            return s;
        s = Cp936Prefix(s, w);
        len = Cp936Length(s);
    }
    const size_t need = w - len;
    if (need == 0)
        return s;
    if (mode == 0)
        return s + std::string(need, fill);
    if (mode == 1)
        return std::string(need, fill) + s;
    // The odd fill character goes in front: "ab" padded to width 5 needs 3, the front gets (3 + 1)
    // / 2 = 2, giving "**ab*".
    const size_t front = (need + 1) / 2;
    return std::string(front, fill) + s + std::string(need - front, fill);
}
