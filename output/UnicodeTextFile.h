#pragma once
// The writer of every text output (calculation books, data-check listings, summaries, the log file):
// UTF-16 little-endian with the byte-order mark FF FE. Texts come in as UTF-8; a caret followed by a
// digit becomes the superscript digit (m^2 -> m²) and one followed by a minus sign the superscript
// minus (10^-^5 -> 10⁻⁵), two carets give one plain caret, and a caret before any other character is
// dropped.
#include <string>

#include "platform/Archive.h"

class CUnicodeTextFile : public CFile {
public:
    CUnicodeTextFile() = default;

    // Starts the file for writing and writes FF FE at once. The text goes to a temporary file beside it
    // (CFile::OpenReplacing) and becomes the file only at a Close that succeeds: until then, and for
    // good when the writer is destroyed without one or Close fails, the file before it stays as it was
    // (or none where there was none). Returns false when the file cannot be started; *pError, when
    // given, then receives the reason (naming `path`).
    bool Open(const std::string& path, CFileException* pError = nullptr);
    // The diagnostic log's road: creates (or empties) the file itself and writes FF FE, so that what
    // was logged is on the disk as it is written and stays after a crash. Never for a book or listing.
    bool OpenLog(const std::string& path, CFileException* pError = nullptr);

    // Writes the text with its caret notation; adds no line end. Throws CFileException when the
    // disk refuses the bytes (Close reports buffered bytes that could not be written).
    virtual void WriteString(const std::string& text);
    // The writer cannot read: always false, nothing read.
    virtual bool ReadString(std::string& line);

    // Writes the text converted to UTF-16; then, when `next` is a character of the superscript map
    // (a digit, a minus sign or a caret), writes its character and returns true; otherwise writes nothing more and
    // returns false.
    bool WriteCaretPiece(const std::string& text, char next);

    // The UTF-16 unit written for a caret followed by `c`, or 0 when `c` is not in the map.
    static char16_t SuperscriptOf(char c);

private:
    void WriteUtf16(const std::u16string& units);
};
