#pragma once
// Helpers of the support tests (abutments, piers): a prompt recorder, recorders of the worker's
// notices and progress, a worker request, the stand-in service in a temporary registry, UTF-16 book
// text, golden books and books compared part by part.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/CalcServiceLink.h"
#include "model/ProjectInfo.h"
#include "model/records/PileGroup.h"
#include "model/ProgressSink.h"
#include "model/codes/CodeContent.h"
#include "model/support/SupportCalcWorker.h"
#include "output/UnicodeTextFile.h"
#include "platform/Archive.h"
#include "platform/ComponentRegistry.h"
#include "platform/Prompt.h"
#include "testsupport/TestSupport.h"

namespace supporttest {

// The 2004 series as the program has it after start-up: lists prepared, current code.
inline void PrepareCodes()
{
    GetCodeContent(0)->FillOptionLists(0);
    g_nCurrentCode = 0;
}

class CPromptRecorder : public IMessagePrompt {
public:
    explicit CPromptRecorder(int answer = IDNO) : m_answer(answer) { m_previous = SetMessagePrompt(this); }
    ~CPromptRecorder() override { SetMessagePrompt(m_previous); }
    int Show(const std::string& text, const std::string&, unsigned flags) override
    {
        texts.push_back(text);
        this->flags.push_back(flags);
        return m_answer;
    }
    std::vector<std::string> texts;
    std::vector<unsigned> flags;

private:
    int m_answer;
    IMessagePrompt* m_previous;
};

class CNotifierRecorder : public ISupportCalcNotifier {
public:
    void CalcStarted() override { events += "S"; }
    void CalcDone() override { events += "D"; }
    std::string events;
};

// The progress window as the worker drives it.
class CProgressRecorder : public IProgressSink {
public:
    void SetCaption(const std::string& text) override { captions.push_back(text); }
    void SetStartSpan(double s, double p) override
    {
        start = s;
        span = p;
    }
    double GetStart() const override { return start; }
    double GetSpan() const override { return span; }
    void SetOverallPos(int pos) override { overall = pos; }
    void OffsetOverallPos(int d) override { overall += d; }
    void SetStepPos(int pos) override { step = pos; }
    void OffsetStepPos(int d) override { step += d; }
    void SetOverallText(const std::string& text) override
    {
        overallText = text;
        texts.push_back(text);
    }
    void SetStepText(const std::string&) override {}
    void Repaint() override {}
    std::vector<std::string> captions;
    double start = 0, span = 0;
    int overall = -1, step = -1;
    std::string overallText;
    std::vector<std::string> texts;  // every overall text in turn
};

// The stand-in service registered in a registry of a temporary folder and connected to the
// program's client for the lifetime of the object.
class CServiceFixture {
public:
    explicit CServiceFixture(const testsupport::TempDir& dir)
    {
        const char* old = std::getenv("TALVOR_REGISTRY");
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
        setenv("TALVOR_REGISTRY", dir.File("components.reg").c_str(), 1);
        m_library = testsupport::BinaryDir() + "/libTalvorCalc.so";
        registered = RegisterServer(m_library) == S_OK;
        connected = registered && g_CalcService.Connect();
    }
    ~CServiceFixture()
    {
        g_CalcService.Disconnect();
        if (m_hadOld)
            setenv("TALVOR_REGISTRY", m_old.c_str(), 1);
        else
            unsetenv("TALVOR_REGISTRY");
    }
    bool registered = false;
    bool connected = false;

private:
    std::string m_library;
    bool m_hadOld = false;
    std::string m_old;
};

// The UTF-8 text of a UTF-16LE file after its byte-order mark (empty when there is none).
inline std::string BookText(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE)
        return {};
    std::string out;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        uint32_t c = bytes[i] | (bytes[i + 1] << 8);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const uint32_t lo = bytes[i + 2] | (bytes[i + 3] << 8);
            c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
            i += 2;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// A worker request for the data file and result name, without showing the results.
inline TSupportCalcRequest Request(const std::string& data, const std::string& result)
{
    TSupportCalcRequest r;
    r.dataPath = data;
    r.resultName = result;
    r.showResults = false;
    return r;
}

inline bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A support whose project times are fixed, so that its file is always the same bytes.
template <class TSupport>
TSupport FixedSupport()
{
    TSupport support;
    support.m_ProjectInfo.m_tCreated = CTime(1700000000);
    support.m_ProjectInfo.m_tModified = CTime(1700000000);
    return support;
}

// The support's data-file stream, as saving writes it.
template <class TSupport>
std::vector<uint8_t> Stream(const TSupport& support)
{
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        const_cast<TSupport&>(support).Serialize(ar);
    }
    return mem.Data();
}

// A support calculated through the stand-in service with its own operation (results loaded).
template <class TSupport>
void Calculate(TSupport& support)
{
    support.PackInput();
    ASSERT_TRUE(support.RequestCalculation(TSupport::kOperation)) << support.Reply().GetErrorText();
    support.UnpackResults();
    ASSERT_GE(support.GetStatus(), 1);
}

// Whether the structure calculates through the stand-in service with its own operation: the service
// answers, the results load with a status of at least 1, and nothing is told on the way (where a
// measurement looks for the most a reply holds, so a failure is an answer, not an assertion).
template <class TData>
bool CalculatesQuietly(TData& data)
{
    CPromptRecorder prompts;
    data.PackInput();
    if (!data.RequestCalculation(TData::kOperation))
        return false;
    data.UnpackResults();
    return data.GetStatus() >= 1 && prompts.texts.empty();
}

// The support's text book written to `path`, by default in the whole bridge's form (no header: the
// project block holds the time of the run); the file's bytes.
template <class TSupport>
std::vector<uint8_t> WriteBook(TSupport& support, const std::string& path, int noHeader = 1)
{
    {
        CUnicodeTextFile file;
        EXPECT_TRUE(file.Open(path));
        support.WriteTextReport(&file, noHeader, 1, 1);
        file.Close();
    }
    return testsupport::ReadFileBytes(path);
}

// Compares the bytes with the golden file `name` in the source folder `folder` (TALVOR_UPDATE_GOLDEN=1
// writes it), byte for byte.
inline void ExpectGoldenFile(const std::vector<uint8_t>& bytes, const std::string& folder, const std::string& name)
{
    const std::string path = testsupport::SourceDir() + "/" + folder + "/" + name;
    if (std::getenv("TALVOR_UPDATE_GOLDEN"))
        testsupport::WriteFileBytes(path, bytes);
    const std::vector<uint8_t> golden = testsupport::ReadFileBytes(path);
    ASSERT_FALSE(golden.empty()) << path;
    EXPECT_EQ(bytes, golden) << name << "\n" << testsupport::Hex(bytes);
}

// Compares the book with the golden file `name` in the source folder `folder` (TALVOR_UPDATE_GOLDEN=1
// writes it); the message shows where they first differ.
inline void ExpectGoldenBook(const std::vector<uint8_t>& bytes, const std::string& folder, const std::string& name)
{
    const std::string golden = testsupport::SourceDir() + "/" + folder + "/" + name;
    if (std::getenv("TALVOR_UPDATE_GOLDEN"))
        testsupport::WriteFileBytes(golden, bytes);
    const std::string expected = BookText(testsupport::ReadFileBytes(golden));
    const std::string actual = BookText(bytes);
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    EXPECT_TRUE(actual == expected) << name << ": first difference at byte " << at << ": "
                                    << actual.substr(at > 80 ? at - 80 : 0, 200);
}

// The lines of a book (without their line ends) from the first line that begins with `from` on; all
// of them when `from` is empty, none when no line begins with it.
inline std::vector<std::string> BookLines(const std::string& text, const std::string& from = {})
{
    std::vector<std::string> lines;
    bool in = from.empty();
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        in = in || line.compare(0, from.size(), from) == 0;
        if (in)
            lines.push_back(line);
        at = end + 2;
    }
    return lines;
}

// The headings of a book's parts and tables in their order: "[...]", "1.", "1>...", "<1>...",
// "1)...", "(1)...", the group lines of the tables ("──┬ 基本组合──...") and the closing summary ("本桥墩结果汇总",
// "本桥台结果汇总").
inline std::vector<std::string> BookHeadings(const std::vector<std::string>& lines)
{
    std::vector<std::string> headings;
    for (const std::string& line : lines) {
        if (line.empty())
            continue;
        const size_t first = line[0] == '<' || line[0] == '(' ? 1 : 0;
        const size_t digits = line.find_first_not_of("0123456789", first);
        const bool numbered = digits != std::string::npos && digits > first &&
                              std::string(">).").find(line[digits]) != std::string::npos;
        if (line[0] == '[' || numbered || line.rfind("──┬ ", 0) == 0 || line == "本桥墩结果汇总" ||
            line == "本桥台结果汇总")
            headings.push_back(line);
    }
    return headings;
}

// Two books of the same data hold the same parts in the same order (their headings) and the same
// tables with the same rows, line by line, from the first line that begins with `from`; the message
// names the first line that differs.
inline void ExpectSameBook(const std::string& actual, const std::string& expected, const std::string& from = {})
{
    const std::vector<std::string> a = BookLines(actual, from), e = BookLines(expected, from);
    ASSERT_FALSE(e.empty()) << "no line begins with " << from;
    const auto firstDifference = [](const std::vector<std::string>& x, const std::vector<std::string>& y) {
        size_t at = 0;
        while (at < x.size() && at < y.size() && x[at] == y[at])
            ++at;
        return "line " + std::to_string(at) + " of " + std::to_string(y.size()) + ":\n" +
               (at < x.size() ? x[at] : "(none)") + "\ninstead of\n" + (at < y.size() ? y[at] : "(none)");
    };
    const std::vector<std::string> ha = BookHeadings(a), he = BookHeadings(e);
    EXPECT_TRUE(ha == he) << "the parts differ at heading " << firstDifference(ha, he);
    EXPECT_TRUE(a == e) << "the books differ at " << firstDifference(a, e);
}

// The same support in the 2013 series (design code 2) and in the 2004 series (design code 0), each
// made by `make`(support) and calculated through the stand-in service: its books are the same book,
// on its own from its first part on (the project's information above it names the design code) and
// in the whole bridge's form, and it hands the whole bridge the same values. `path` is a scratch file.
template <class TSupport, class TMake>
void ExpectCodeTwoAsCodeZero(const TMake& make, const std::string& path)
{
    std::string own[2], bridgeForm[2];
    std::vector<double> summary[2];
    for (int i = 0; i < 2; ++i) {
        const int code = 2 * i;
        GetCodeContent(code)->FillOptionLists(0);
        CCalculationCodeScope scope(code);
        TSupport support;
        support.m_ProjectInfo.m_nCodeIndex = code;
        make(support);
        Calculate(support);
        ASSERT_EQ(support.CheckResults(), "") << code;
        own[i] = BookText(WriteBook(support, path, 0));
        bridgeForm[i] = BookText(WriteBook(support, path, 1));
        support.GetBridgeSummary(summary[i]);
    }
    {
        SCOPED_TRACE("the book on its own");
        ExpectSameBook(own[1], own[0], "[");
    }
    {
        SCOPED_TRACE("the whole bridge's form");
        ExpectSameBook(bridgeForm[1], bridgeForm[0]);
    }
    EXPECT_EQ(summary[1], summary[0]);
    EXPECT_NE(summary[1].at(0), 0.0);
}

// n piles laid irregularly, scattered over 80 m x 80 m by a fixed seed, so that every pile's result
// differs and a reply compresses the least (the largest groups are measured so).
inline void ScatterPiles(TPileGroup& piles, int n)
{
    piles.SetLayout(TPileGroup::Irregular, 1, 1, 1.5, 1.5);
    piles.SetCount(n);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(-40.0, 40.0);
    for (int i = 0; i < n; ++i)
        piles.SetCoord(i, CCoord(at(random), at(random)));
}

}  // namespace supporttest
