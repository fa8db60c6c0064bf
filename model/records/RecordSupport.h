#pragma once
// Small helpers the member records share: list texts of a design code and appending a book text.
#include <string>
#include <utility>

class CArchive;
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

// The lateral stiffness 1 / deflection of the body of a pier (`pier` names it) of height `height`
// that deflects `deflection` under a unit force. A deflection that is no positive finite number (a
// body of height 0, or one without rigidity) leaves nothing to rate: 0, with a log line.
double LateralStiffness(double deflection, const char* pier, double height);

// Reads a record with `read` into a copy of `target` and assigns it only when the whole record was
// read: a record that fails part way (a damaged or truncated stream, a damaged value) leaves the
// target as it was, so that nothing half-read is ever saved again.
template <class T, class F>
CArchive& ReadWhole(CArchive& ar, T& target, F read) {
    T copy(target);
    read(ar, copy);
    target = std::move(copy);
    return ar;
}

}  // namespace records
