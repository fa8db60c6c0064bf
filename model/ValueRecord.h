#pragma once
// The generic value record every member record is stored as, and the generic result record the
// calculation service answers with.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Archive.h"

// Three arrays (numbers, integers, texts) archived as their three counts followed by the values.
// A record's reader tells its versions apart by the counts it finds.
struct TValueRecord {
    std::vector<double> doubles;
    std::vector<int32_t> ints;
    std::vector<std::string> strings;

    // True when the record holds exactly these numbers of doubles, ints and strings.
    bool HasCounts(size_t nDoubles, size_t nInts, size_t nStrings) const
    {
        return doubles.size() == nDoubles && ints.size() == nInts && strings.size() == nStrings;
    }
};

// nD, nI, nS (int each), then the doubles, the ints and the strings.
CArchive& operator<<(CArchive& ar, const TValueRecord& rec);
// Reads the counts, checks them against the bytes left in the stream, then the values. A negative
// count or one the stream cannot hold throws CArchiveException(badFormat); on any exception the
// record keeps its previous contents.
CArchive& operator>>(CArchive& ar, TValueRecord& rec);

// A result record: the same three arrays, each archived with its count directly before it.
// The first int is the calculation status: -1 not calculated, 0 or below failed, 1 or above done.
class CResult {
public:
    CResult() : ints {-1} {}

    std::vector<double> doubles;
    std::vector<int32_t> ints;
    std::vector<std::string> strings;

    // Resizes each array to its count; a negative count leaves that array as it is.
    void SetSizes(int nDoubles, int nInts, int nStrings);
    // Empties each array whose flag is set.
    void ClearArrays(bool clearDoubles, bool clearInts, bool clearStrings);
    // Sets every value of each flagged array to 0 (doubles, ints) or empty (strings); sizes stay.
    void ZeroValues(bool zeroDoubles, bool zeroInts, bool zeroStrings);
    // nD, doubles, nI, ints, nS, strings. Loading checks every count before it resizes; on any
    // exception the record keeps its previous contents.
    void Serialize(CArchive& ar);
};

// A result list: an int count, then each result in its own form. Loading checks the count and
// leaves the list as it was when the stream is damaged.
void SerializeResultArray(CArchive& ar, std::vector<CResult>& results);
