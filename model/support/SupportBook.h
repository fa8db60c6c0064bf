#pragma once
// Small pieces shared by the support calculation books (abutments, piers, the whole bridge).
#include <functional>
#include <string>
#include <vector>

#include "model/GeneralAPData.h"
#include "model/ValueRecord.h"
#include "model/util/BookText.h"

class CGeneralCodeContent;
class CGeneralData;
class CUnicodeTextFile;

namespace supportbook {

using book::FormatBarDesignation;
using book::kBaseTitle;
using book::Write;

// The bearings block of a support's book with the rows that its superstructure data give it: a pier
// with two rows (the flag its load table prints "桥墩上布置有双排支座" for) prints both rows under
// "双排支座", any other support its one row under "单排支座", whatever row layout the bearings
// record holds.
void WriteBearings(const CGeneralAPData& support, bool pier, std::string& text, CUnicodeTextFile* file);

// A combination description as the books print it: every blank a plus sign, then "+-" a minus.
std::string ComboDescription(const std::string& text);

// The first 6 bytes (code page 936) of a section name.
std::string ShortName(const std::string& name);

// The K results packed into one result record: ints K, doubles per result, ints per result, then
// the ints of each result; the doubles of each result one after the other. False (and nothing
// unpacked) when the record does not hold what its counts say.
bool UnpackResults(const CResult& packed, std::vector<CResult>& results);

// The 14 values that the whole bridge's pile-top force table takes from a pier: for the Algerian
// rules 14 doubles of the status from `code1Summary` (788 for the column and the wall pier), for the
// 2004 series and the 2013 series the largest and smallest pile-top forces (values 4 and 5 of
// result 2); zeros where the reply does not hold them.
void PierBridgeSummary(const CGeneralData& pier, std::vector<double>& values, size_t code1Summary = 788);

// A reply that misses a position the book reads (`missing` names it): logged and told to the user
// once, and true (no book is written). False when nothing is missing.
bool RefuseShortResults(const char* typeName, const std::string& missing);

// The books of a support after its calculation, one behaviour for all six: the design code's lists
// filled in Chinese; nothing (0) when the reply misses a position that the book reads (`missing`,
// asked after the lists are filled, told once as RefuseShortResults does); else the text book
// (CGeneralData's WriteResults: a support's Word books hold no content, so output form 2 asks for
// none). The text book is opened afterwards by ShowResults whatever the output form.
int WriteSupportResults(CGeneralData& support, const char* typeName, const std::function<std::string()>& missing,
    const std::string& basePath);

// Runs a book's readers without a file (`read`): what the reply is missing (the CShortResult's
// name), or empty when nothing is (a failed calculation, thrown as an int, reads nothing).
std::string MissingResult(const std::function<void()>& read);

// Runs `write`; when it throws CShortResult, the book gets "计算结果不完整（<what>），无法输出计算结果!"
// and the log a line with the type name, and the answer is false.
bool WriteUnlessShort(CUnicodeTextFile* file, const char* typeName, const std::function<void()>& write);

// Thrown by the book's readers when a result array is shorter than a position they read.
struct CShortResult {
    std::string what;
};

// The element of a result array, or CShortResult naming the array.
template <typename V>
const typename V::value_type& At(const V& v, long long i, const char* name)
{
    if (i < 0 || static_cast<unsigned long long>(i) >= v.size())
        throw CShortResult{name};
    return v[static_cast<size_t>(i)];
}

// The books' force columns N, Qx, Mx, Qy, My: components 0, 2, 1, 4, 3 of a force vector.
double ForceComponent(const TTForce<>& f, int component);

// The single-load table of one section with one vector per load case: its title (the section's
// short name), headers, and the first `rows` load cases in the order of `loadCases`, each the vector
// of `forces` at the load case's id and the text of list 28 at it.
void WriteSingleLoadTable(CUnicodeTextFile* file, const CGeneralCodeContent* cc, const std::string& shortName,
    const std::vector<TTForce<>>& forces, const std::vector<int32_t>& loadCases, size_t rows);

// The combination table of one section with the maximum vector of one group: the title with the
// group's name and the section's short name, headers, and the rows first..last of `combos`
// (numbered from 0) with their descriptions (ComboDescription).
void WriteComboTable(CUnicodeTextFile* file, const std::string& groupName, const std::string& shortName,
    const std::vector<TTCombo<>>& combos, const std::vector<std::string>& descriptions, int group, int first,
    int last);

}  // namespace supportbook
