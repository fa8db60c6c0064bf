#pragma once
// Helpers of the data-model tests: archive byte builders, storing and loading through memory, the
// design-code objects prepared once with their grade files in a temporary folder, a prompt recorder.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/ProjectInfo.h"
#include "model/codes/CodeContent.h"
#include "platform/Archive.h"
#include "platform/Codepage.h"
#include "platform/Prompt.h"
#include "testsupport/TestSupport.h"

namespace datatest {

// Little-endian archive bytes built field by field.
class Bytes {
public:
    Bytes& I32(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            m_b.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    Bytes& U16(uint16_t v) {
        m_b.push_back(static_cast<uint8_t>(v & 0xFF));
        m_b.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    Bytes& F64(double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i)
            m_b.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    // A short narrow string (below 255 bytes in code page 936).
    Bytes& Str(const std::string& utf8) {
        const std::string cp = Utf8ToCp936(utf8);
        m_b.push_back(static_cast<uint8_t>(cp.size()));
        m_b.insert(m_b.end(), cp.begin(), cp.end());
        return *this;
    }
    Bytes& Counts(int nD, int nI, int nS) { return I32(nD).I32(nI).I32(nS); }
    Bytes& Doubles(std::initializer_list<double> v) {
        for (double d : v)
            F64(d);
        return *this;
    }
    Bytes& Ints(std::initializer_list<int32_t> v) {
        for (int32_t i : v)
            I32(i);
        return *this;
    }
    Bytes& Append(const std::vector<uint8_t>& more) {
        m_b.insert(m_b.end(), more.begin(), more.end());
        return *this;
    }
    const std::vector<uint8_t>& Get() const { return m_b; }
    operator const std::vector<uint8_t>&() const { return m_b; }

private:
    std::vector<uint8_t> m_b;
};

template <class T>
std::vector<uint8_t> Store(const T& value) {
    CMemFile mem;
    CArchive ar(mem, CArchive::store);
    ar << value;
    return mem.Data();
}

// Loads the value from the bytes; the whole stream must be used.
template <class T>
void Load(const std::vector<uint8_t>& bytes, T& value, bool expectAllUsed = true) {
    CMemFile mem(bytes);
    CArchive ar(mem, CArchive::load);
    ar >> value;
    if (expectAllUsed && mem.Remaining() != 0)
        throw std::runtime_error("bytes left after the record");
}

// Prepares the three design-code objects once, their grade files in a temporary folder of the
// test process, and makes design code 0 current.
inline void PrepareCodes() {
    static testsupport::TempDir* dir = nullptr;
    if (!dir) {
        dir = new testsupport::TempDir;
        g_CodeJTG2004.SetGradeFolder(dir->Path());
        g_CodeAlgeria.SetGradeFolder(dir->Path());
        g_CodeJTG2013.SetGradeFolder(dir->Path());
        InitializeCodeContents();
    }
    g_nCurrentCode = 0;
}

inline std::string GradeFolder() { return g_CodeJTG2004.GetGradeFilePath(); }

// Records the prompts shown while it is installed and answers with `answer`.
class CPromptRecorder : public IMessagePrompt {
public:
    explicit CPromptRecorder(int answer = IDOK) : m_answer(answer) { m_previous = SetMessagePrompt(this); }
    ~CPromptRecorder() override { SetMessagePrompt(m_previous); }
    int Show(const std::string& text, const std::string& caption, unsigned flags) override {
        texts.push_back(text);
        captions.push_back(caption);
        return m_answer;
    }
    std::vector<std::string> texts;
    std::vector<std::string> captions;

private:
    int m_answer;
    IMessagePrompt* m_previous;
};

}  // namespace datatest
