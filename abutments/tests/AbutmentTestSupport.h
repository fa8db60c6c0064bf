#pragma once
// Helpers of the abutment tests: the design codes prepared, value-record bytes, a record stored and
// read back through memory, golden files of abutments/tests/data.
#include <cstdlib>
#include <string>
#include <vector>

#include "model/ProjectInfo.h"
#include "model/ValueRecord.h"
#include "model/codes/CodeContent.h"
#include "platform/Archive.h"
#include "testsupport/TestSupport.h"

namespace abutmenttest {

// The 2004 series as the program has it after start-up: lists prepared, current code.
inline void PrepareCodes()
{
    GetCodeContent(0)->FillOptionLists(0);
    g_nCurrentCode = 0;
}

template <typename T>
std::vector<uint8_t> Store(const T& value)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        ar << value;
    }
    return mem.Data();
}

template <typename T>
T Reload(const std::vector<uint8_t>& bytes, T value = T())
{
    CMemFile mem(bytes);
    CArchive ar(mem, CArchive::load);
    ar >> value;
    return value;
}

inline std::vector<uint8_t> ValueRecordBytes(const std::vector<double>& d, const std::vector<int32_t>& n,
    const std::vector<std::string>& s)
{
    TValueRecord rec;
    rec.doubles = d;
    rec.ints = n;
    rec.strings = s;
    return Store(rec);
}

// Compares with the file kept in abutments/tests/data (TALVOR_UPDATE_GOLDEN=1 writes it).
inline void ExpectGolden(const std::vector<uint8_t>& bytes, const std::string& name)
{
    const std::string path = testsupport::SourceDir() + "/abutments/tests/data/" + name;
    if (std::getenv("TALVOR_UPDATE_GOLDEN"))
        testsupport::WriteFileBytes(path, bytes);
    const std::vector<uint8_t> golden = testsupport::ReadFileBytes(path);
    ASSERT_FALSE(golden.empty()) << path;
    EXPECT_EQ(bytes, golden) << name;
}

}  // namespace abutmenttest
