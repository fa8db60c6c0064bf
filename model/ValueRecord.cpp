#include "model/ValueRecord.h"

#include <algorithm>

namespace {

// An int count from the stream, checked against what the stream can still hold.
size_t ReadCheckedCount(CArchive& ar, size_t minBytesEach)
{
    int32_t n = 0;
    ar >> n;
    if (n < 0)
        throw CArchiveException(CArchiveException::badFormat, ar.GetFileName());
    ar.CheckCount(static_cast<uint64_t>(n), minBytesEach);
    return static_cast<size_t>(n);
}

// The smallest number of bytes one element takes in the stream (a string is at least its length byte).
constexpr size_t kMinDouble = 8;
constexpr size_t kMinInt = 4;
constexpr size_t kMinString = 1;

int32_t CountOf(size_t n)
{
    // Arrays of a record never come near 2^31 elements; a larger one could not be read back.
    if (n > static_cast<size_t>(INT32_MAX))
        throw CArchiveException(CArchiveException::badFormat);
    return static_cast<int32_t>(n);
}

}  // namespace

CArchive& operator<<(CArchive& ar, const TValueRecord& rec)
{
    ar << CountOf(rec.doubles.size()) << CountOf(rec.ints.size()) << CountOf(rec.strings.size());
    for (double d : rec.doubles)
        ar << d;
    for (int32_t i : rec.ints)
        ar << i;
    for (const auto& s : rec.strings)
        ar << s;
    return ar;
}

CArchive& operator>>(CArchive& ar, TValueRecord& rec)
{
    int32_t nD = 0, nI = 0, nS = 0;
    ar >> nD >> nI >> nS;
    if (nD < 0 || nI < 0 || nS < 0)
        throw CArchiveException(CArchiveException::badFormat, ar.GetFileName());
    // All three counts are known before any value: the values must fit in what is left together.
    const uint64_t need = static_cast<uint64_t>(nD) * kMinDouble + static_cast<uint64_t>(nI) * kMinInt +
                          static_cast<uint64_t>(nS) * kMinString;
    ar.CheckCount(need, 1);
    TValueRecord tmp;
    tmp.doubles.resize(static_cast<size_t>(nD));
    tmp.ints.resize(static_cast<size_t>(nI));
    tmp.strings.resize(static_cast<size_t>(nS));
    for (double& d : tmp.doubles)
        ar >> d;
    for (int32_t& i : tmp.ints)
        ar >> i;
    for (auto& s : tmp.strings)
        ar >> s;
    rec = std::move(tmp);
    return ar;
}

void CResult::SetSizes(int nDoubles, int nInts, int nStrings)
{
    if (nDoubles >= 0)
        doubles.resize(static_cast<size_t>(nDoubles));
    if (nInts >= 0)
        ints.resize(static_cast<size_t>(nInts));
    if (nStrings >= 0)
        strings.resize(static_cast<size_t>(nStrings));
}

void CResult::ClearArrays(bool clearDoubles, bool clearInts, bool clearStrings)
{
    if (clearDoubles)
        doubles.clear();
    if (clearInts)
        ints.clear();
    if (clearStrings)
        strings.clear();
}

void CResult::ZeroValues(bool zeroDoubles, bool zeroInts, bool zeroStrings)
{
    if (zeroDoubles)
        std::fill(doubles.begin(), doubles.end(), 0.0);
    if (zeroInts)
        std::fill(ints.begin(), ints.end(), 0);
    if (zeroStrings)
        for (auto& s : strings)
            s.clear();
}

void CResult::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << CountOf(doubles.size());
        for (double d : doubles)
            ar << d;
        ar << CountOf(ints.size());
        for (int32_t i : ints)
            ar << i;
        ar << CountOf(strings.size());
        for (const auto& s : strings)
            ar << s;
        return;
    }
    std::vector<double> d(ReadCheckedCount(ar, kMinDouble));
    for (double& v : d)
        ar >> v;
    std::vector<int32_t> n(ReadCheckedCount(ar, kMinInt));
    for (int32_t& v : n)
        ar >> v;
    std::vector<std::string> s(ReadCheckedCount(ar, kMinString));
    for (auto& v : s)
        ar >> v;
    doubles.swap(d);
    ints.swap(n);
    strings.swap(s);
}

void SerializeResultArray(CArchive& ar, std::vector<CResult>& results)
{
    if (ar.IsStoring()) {
        ar << CountOf(results.size());
        for (auto& r : results)
            r.Serialize(ar);
        return;
    }
    // A stored result takes at least its three counts.
    std::vector<CResult> tmp(ReadCheckedCount(ar, 12));
    for (auto& r : tmp)
        r.Serialize(ar);
    results.swap(tmp);
}
