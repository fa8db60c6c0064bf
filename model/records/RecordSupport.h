#pragma once
// Small helpers the member records share: list texts of a design code and appending a book text.
#include <string>

class CUnicodeTextFile;
class CGeneralCodeContent;

namespace records {

// The design-code object of the current design code of this thread (null for an unknown index).
CGeneralCodeContent* CurrentCode();
// The text at `index` of list `list` of the design code `codeIndex`; empty when the code, the list
// or the entry is not there.
std::string CodeText(int codeIndex, int list, int index);
// Appends the text to the book file when a file is given and the text is not empty.
void AppendText(CUnicodeTextFile* file, const std::string& text);

}  // namespace records
