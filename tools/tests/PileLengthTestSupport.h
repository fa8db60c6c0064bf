#pragma once
// Helpers of the pile length tests: prepared design codes, a prompt recorder, golden files, the book
// text of a UTF-16 file, and the stream of an object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "output/UnicodeTextFile.h"
#include "platform/Codepage.h"
#include "platform/Prompt.h"
#include "testsupport/TestSupport.h"
#include "tools/Tpilelength.h"

namespace plntest {

// The 2004 series as the program has it after start-up.
inline void PrepareCodes()
{
    GetCodeContent(0)->FillOptionLists(0);
    g_nCurrentCode = 0;
}

class CPromptRecorder : public IMessagePrompt {
public:
    CPromptRecorder() { m_previous = SetMessagePrompt(this); }
    ~CPromptRecorder() override { SetMessagePrompt(m_previous); }
    int Show(const std::string& text, const std::string&, unsigned flags) override
    {
        texts.push_back(text);
        this->flags.push_back(flags);
        return IDOK;
    }
    std::vector<std::string> texts;
    std::vector<unsigned> flags;

private:
    IMessagePrompt* m_previous;
};

// Compares with the file kept in tools/tests/data (TALVOR_UPDATE_GOLDEN=1 writes it).
inline void ExpectGolden(const std::vector<uint8_t>& bytes, const std::string& name)
{
    const std::string path = testsupport::SourceDir() + "/tools/tests/data/" + name;
    if (std::getenv("TALVOR_UPDATE_GOLDEN"))
        testsupport::WriteFileBytes(path, bytes);
    const std::vector<uint8_t> golden = testsupport::ReadFileBytes(path);
    ASSERT_FALSE(golden.empty()) << path;
    EXPECT_EQ(bytes, golden) << name;
}

inline std::vector<uint8_t> Stream(CTpilelength& p)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        p.Serialize(ar);
    }
    return mem.Data();
}

// Reads the bytes into the object.
// The stream read as the program opens a file: false (with the framework's message, the object as
// it was) for a file that does not load.
inline bool Load(CTpilelength& p, const std::vector<uint8_t>& bytes)
{
    CMemFile mem(bytes);
    return p.LoadFromStream(mem);
}

// The UTF-8 text of a UTF-16LE file after its byte-order mark.
inline std::string Utf16FileText(const std::vector<uint8_t>& bytes)
{
    std::u16string units;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return Utf16ToUtf8(units);
}

// The book of the object as written to a file (continued 1: without the heading).
inline std::vector<uint8_t> BookBytes(CTpilelength& p, int continued = 1)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("pln.txt");
    {
        CUnicodeTextFile file;
        EXPECT_TRUE(file.Open(path));
        p.WriteTextReport(&file, continued, 1, 1);
        file.Close();
    }
    return testsupport::ReadFileBytes(path);
}

}  // namespace plntest
