#pragma once
// Small pieces shared by the support calculation books (abutments, piers, the whole bridge).
#include <string>
#include <vector>

#include "model/ValueRecord.h"
#include "model/util/BookText.h"

class CUnicodeTextFile;

namespace supportbook {

using book::FormatBarDesignation;
using book::kBaseTitle;
using book::Write;

// A combination description as the books print it: every blank a plus sign, then "+-" a minus.
std::string ComboDescription(const std::string& text);

// The first 6 bytes (code page 936) of a section name.
std::string ShortName(const std::string& name);

// The K results packed into one result record: ints K, doubles per result, ints per result, then
// the ints of each result; the doubles of each result one after the other. False (and nothing
// unpacked) when the record does not hold what its counts say.
bool UnpackResults(const CResult& packed, std::vector<CResult>& results);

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

}  // namespace supportbook
