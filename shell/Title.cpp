/*
 * Builds the main window's title from the trimmed path and type name, and shortens a long title by
 * collapsing the folders after its first slash into one ellipsis.
 */
#include "shell/Title.h"

#include "platform/Codepage.h"

static std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string ShortenTitle(const std::string& input)
{
    std::string title = input;
    size_t first = title.find('/');
    // Only titles over 144 bytes are shortened; once that happens, folders keep going until the
    // title has 80 bytes or fewer or none is left.
    if (Cp936Length(title) <= 144 || first == std::string::npos)
        return title;
    size_t pos = first;
    while (Cp936Length(title) > 80) {
        size_t next = title.find('/', pos + 1);
        if (next == std::string::npos)
            break;
        // Example: "a/b/c/d" becomes "a/.../c/d", then "a/.../d"; each pass drops the folder
        // between the ellipsis and the next slash.
        title = title.substr(0, first + 1) + "..." + title.substr(next);
        pos = first + 4;  // the "/" behind the "..."
    }
    return title;
}

std::string ComposeTitle(const std::string& path, const std::string& typeName, const std::string& baseTitle)
{
    std::string p = Trim(path), t = Trim(typeName);
    if (p.empty() && t.empty())
        return baseTitle;
    return ShortenTitle(t + " - " + baseTitle + " - [" + p + "]");
}
