/*
 * Writes text files as UTF-16 little-endian. Both open routes go through StartText, which writes
 * the FF FE mark right after opening. WriteString splits UTF-8 input at each caret and hands the
 * text before it, with the byte after it, to WriteCaretPiece. WriteCaretPiece asks SuperscriptOf
 * whether that byte maps to a unit, and WriteUtf16 emits every unit low byte first.
 */
#include "output/UnicodeTextFile.h"

#include "platform/Codepage.h"

namespace {
// Opens `file` by `open` and writes the byte-order mark; false with the reason in *pError.
template <class OpenFn>
bool StartText(CFile& file, OpenFn open, CFileException* pError)
{
    // A failure of the open call and a failure of the mark write are both caught here and turned
    // into false.
    try {
        open();
        static const unsigned char bom[2] = {0xFF, 0xFE};
        file.Write(bom, sizeof bom);
        return true;
    } catch (const CFileException& e) {
        if (pError)
            *pError = e;
        return false;
    }
}
}  // namespace

bool CUnicodeTextFile::Open(const std::string& path, CFileException* pError)
{
    return StartText(*this, [&] { OpenReplacing(path); }, pError);
}

bool CUnicodeTextFile::OpenLog(const std::string& path, CFileException* pError)
{
    return StartText(*this, [&] { CFile::Open(path, CFile::modeWrite); }, pError);
}

bool CUnicodeTextFile::ReadString(std::string&)
{
    return false;
}

char16_t CUnicodeTextFile::SuperscriptOf(char c)
{
    switch (c) {
    case '0':
        return u'\u2070';
    case '1':
        return u'\u00B9';
    case '2':
        return u'\u00B2';
    case '3':
        return u'\u00B3';
    case '-':
        return u'\u207B';
    // Mapping the caret to itself is what makes a doubled caret write one plain caret.
    case '^':
        return u'^';
    default:
        // The digits '4' to '9' run on from U+2074, so '7' gives 0x2074 + 3 = 0x2077. '0' to '3'
        // are handled above because they do not follow that run.
        if (c >= '4' && c <= '9')
            return static_cast<char16_t>(0x2074 + (c - '4'));
        return 0;
    }
}

void CUnicodeTextFile::WriteUtf16(const std::u16string& units)
{
    if (units.empty())
        return;
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (char16_t u : units) {
        // Low byte first: 0x00B2 becomes B2 00.
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>((u >> 8) & 0xFF));
    }
    Write(bytes.data(), bytes.size());
}

bool CUnicodeTextFile::WriteCaretPiece(const std::string& text, char next)
{
    std::u16string units = Utf8ToUtf16(text);
    char16_t sup = SuperscriptOf(next);
    if (sup)
        units.push_back(sup);
    WriteUtf16(units);
    return sup != 0;
}

void CUnicodeTextFile::WriteString(const std::string& text)
{
    if (text.empty())
        return;
    size_t pos = 0;
    for (;;) {
        size_t c = text.find('^', pos);
        if (c == std::string::npos)
            break;
        // At the end of the text, next is '\0', which is not in the map, so a trailing caret is
        // dropped.
        char next = c + 1 < text.size() ? text[c + 1] : '\0';
        bool consumed = WriteCaretPiece(text.substr(pos, c - pos), next);
        // The byte after the caret is skipped only when it was used; otherwise it starts the next
        // piece, so "a^x" writes "ax". The lead byte of a multi-byte UTF-8 character is never in
        // the map, and such bytes never equal '^', so a caret before one drops only the caret.
        pos = consumed ? c + 2 : c + 1;
    }
    if (pos < text.size())
        WriteUtf16(Utf8ToUtf16(text.substr(pos)));
}
