// The calculation data base: data files (atomic save, load that fails leaves the object), progress,
// packing and unpacking of the service exchange, outputs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>

#include "model/GeneralData.h"
#include "model/ProgramOptions.h"
#include "model/tests/DataTestSupport.h"
#include "platform/Codepage.h"
#include "platform/ComponentRegistry.h"

using datatest::Bytes;
using testsupport::Hex;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// A structure with a little data of its own; it can be told to fail half-way through storing.
class CSample : public CGeneralData {
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_ProjectInfo;
            ar << m_value;
            if (m_failAfterValue)
                throw CFileException(CFileException::diskFull, ar.GetFileName());
            ar << m_text;
        } else {
            ar >> m_ProjectInfo;
            ar >> m_value;
            ar >> m_text;
            if (m_text == "无效")
                throw std::invalid_argument("a value the structure cannot use");
        }
    }
    std::string GetTypeName() const override { return "样例"; }
    void WriteTextReport(CUnicodeTextFile* file, int, int, int) override {
        if (m_book)
            m_book(file);
        else
            file->WriteString("book");
    }
    void WriteWordReportCN(CMS_Word*, int, int, int) override { ++m_wordBooks; }
    void WriteWordReportFR(CMS_Word*, int, int, int) override { ++m_wordBooks; }
    bool WordBooksHaveContent() const override { return m_wordContent; }

    int32_t m_value = 0;
    bool m_wordContent = true;
    std::string m_text;
    bool m_failAfterValue = false;
    int m_wordBooks = 0;
    std::function<void(CUnicodeTextFile*)> m_book;  // the book's writing, when not the usual one
};

struct GeneralDataTest : ::testing::Test {
    void SetUp() override { datatest::PrepareCodes(); }
    void TearDown() override { g_nCurrentCode = 0; }
    TempDir dir;
};

class CProgressRecorder : public IProgressSink {
public:
    void SetCaption(const std::string&) override {}
    void SetStartSpan(double s, double p) override { start = s, span = p; }
    double GetStart() const override { return start; }
    double GetSpan() const override { return span; }
    void SetOverallPos(int p) override { overall = p; }
    void OffsetOverallPos(int d) override { overall += d; }
    void SetStepPos(int p) override { step = p; }
    void OffsetStepPos(int d) override { step += d; }
    void SetOverallText(const std::string& t) override { text1 = t; }
    void SetStepText(const std::string& t) override { text2 = t; }
    void Repaint() override { ++repaints; }
    double start = 0, span = 0;
    int overall = 10, step = 10, repaints = 0;
    std::string text1 = "a", text2 = "b";
};

// A reply block holding `payload` as the service would send it.
void SetReply(CCalcReply& reply, const std::vector<uint8_t>& payload, int form = 0) {
    reply.Clear();
    reply.block.form = form;
    reply.block.payloadLength = static_cast<int32_t>(payload.size());
    reply.block.expectedLength = static_cast<int32_t>(payload.size());
    std::copy(payload.begin(), payload.end(), reply.block.data);
}

std::vector<uint8_t> ResultStream(int status, double value) {
    CResult status_;
    status_.ints = {status};
    status_.doubles = {value};
    std::vector<CResult> list(2);
    list[1].strings = {"截面1"};
    CMemFile mem;
    CArchive ar(mem, CArchive::store);
    status_.Serialize(ar);
    SerializeResultArray(ar, list);
    return mem.Data();
}

}  // namespace

TEST_F(GeneralDataTest, SaveAndLoadRoundTrip) {
    CSample a;
    a.m_value = 42;
    a.m_text = "桥墩";
    a.m_ProjectInfo.SetTexts("p", "d", "n");
    EXPECT_TRUE(a.SaveToFile(dir.File("a.prp")));
    CSample b;
    EXPECT_TRUE(b.LoadFromFile(dir.File("a.prp")));
    EXPECT_EQ(b.m_value, 42);
    EXPECT_EQ(b.m_text, "桥墩");
    EXPECT_EQ(b.m_ProjectInfo.m_strName, "p");
    // Nothing happens for a project without a file.
    datatest::CPromptRecorder prompts;
    EXPECT_TRUE(a.SaveToFile(dir.File("*.rba")));
    EXPECT_TRUE(b.LoadFromFile(dir.File("*.rba")));
    EXPECT_TRUE(prompts.texts.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST_F(GeneralDataTest, FailedSaveLeavesTheOldFileByteIdentical) {
    CSample a;
    a.m_value = 1;
    a.m_text = "old";
    const std::string path = dir.File("x.prp");
    ASSERT_TRUE(a.SaveToFile(path));
    chmod(path.c_str(), 0640);
    const std::vector<uint8_t> before = ReadFileBytes(path);

    a.m_value = 2;
    a.m_failAfterValue = true;
    datatest::CPromptRecorder prompts;
    EXPECT_FALSE(a.SaveToFile(path));
    EXPECT_EQ(Hex(ReadFileBytes(path)), Hex(before));
    EXPECT_EQ(prompts.texts.size(), 1u);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

    // A folder that does not exist is reported too.
    EXPECT_FALSE(a.SaveToFile(dir.File("no/such/folder/x.prp")));
    EXPECT_EQ(prompts.texts.size(), 2u);

    // A successful save keeps the file's permissions.
    a.m_failAfterValue = false;
    ASSERT_TRUE(a.SaveToFile(path));
    struct stat st {};
    stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(GeneralDataTest, FailedLoadLeavesTheObjectAsItWas) {
    CSample good;
    good.m_value = 5;
    good.m_text = "五";
    good.m_ProjectInfo.SetCodeIndex(1);
    const std::string path = dir.File("t.prp");
    ASSERT_TRUE(good.SaveToFile(path));
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    bytes.resize(bytes.size() - 2);  // the text is cut short
    WriteFileBytes(path, bytes);

    g_nCurrentCode = 0;
    CSample obj;
    obj.m_value = 7;
    obj.m_text = "seven";
    obj.m_ProjectInfo.SetTexts("mine", "me", "");
    obj.m_ProjectInfo.m_nRequestMode = 3;
    datatest::CPromptRecorder prompts;
    EXPECT_FALSE(obj.LoadFromFile(path));
    EXPECT_EQ(obj.m_value, 7);
    EXPECT_EQ(obj.m_text, "seven");
    EXPECT_EQ(obj.m_ProjectInfo.m_strName, "mine");
    EXPECT_EQ(obj.m_ProjectInfo.m_nCodeIndex, 0);
    EXPECT_EQ(obj.m_ProjectInfo.m_nRequestMode, 3);
    EXPECT_EQ(g_nCurrentCode, 0);
    ASSERT_EQ(prompts.texts.size(), 1u);
    // The framework's message names the file.
    EXPECT_NE(prompts.texts[0].find(path), std::string::npos) << prompts.texts[0];

    EXPECT_FALSE(obj.LoadFromFile(dir.File("missing.prp")));
    EXPECT_EQ(prompts.texts.size(), 2u);
    EXPECT_EQ(obj.m_value, 7);

    // A reader that rejects a value it read counts as a format error too.
    good.m_text = "无效";
    ASSERT_TRUE(good.SaveToFile(path));
    EXPECT_FALSE(obj.LoadFromFile(path));
    EXPECT_EQ(prompts.texts.size(), 3u);
    EXPECT_EQ(obj.m_value, 7);
    EXPECT_EQ(obj.m_text, "seven");
}

TEST_F(GeneralDataTest, UpdateProgressDrivesTheBars) {
    CSample d;
    d.UpdateProgress(50, "x", 50, "y");  // no sink: nothing happens
    CProgressRecorder p;
    d.m_pProgress = &p;
    p.SetStartSpan(0, 100);
    d.UpdateProgress(-1, "", 50, "x");
    EXPECT_EQ(p.step, 50);
    EXPECT_EQ(p.overall, 50);
    EXPECT_EQ(p.text1, "a");
    EXPECT_EQ(p.text2, "x");
    p.SetStartSpan(29, 16);
    d.UpdateProgress(-1, "", 50, "");
    EXPECT_EQ(p.overall, 37);
    p.SetStartSpan(0, 100);
    d.UpdateProgress(-1, "", 99, "");
    EXPECT_EQ(p.overall, 99);  // never above 99
    p.SetStartSpan(0, 0);
    d.UpdateProgress(-5, "", -1, "");
    EXPECT_EQ(p.overall, 104);
    EXPECT_EQ(p.step, 99);
    EXPECT_EQ(p.text2, "x");
    d.UpdateProgress(20, "t", -3, "");
    EXPECT_EQ(p.overall, 20);
    EXPECT_EQ(p.step, 102);
    EXPECT_EQ(p.text1, "t");
    EXPECT_EQ(p.repaints, 5);
}

TEST_F(GeneralDataTest, PackAndUnpack) {
    CSample d;
    d.m_value = 3;
    d.PackInput();
    CMemFile mem;
    {
        CArchive ar(mem, CArchive::store);
        d.Serialize(ar);
    }
    EXPECT_EQ(Hex(d.GetInput()), Hex(mem.Data()));
    EXPECT_EQ(d.GetInputLength(), static_cast<int>(mem.Data().size()));

    // No reply, or an empty one: the status stays -1.
    d.UnpackResults();
    EXPECT_EQ(d.GetStatus(), -1);
    SetReply(d.Reply(), {});
    d.UnpackResults();
    EXPECT_EQ(d.GetStatus(), -1);

    // A raw reply is loaded.
    SetReply(d.Reply(), ResultStream(1, 2.5));
    d.UnpackResults();
    EXPECT_EQ(d.GetStatus(), 1);
    EXPECT_DOUBLE_EQ(d.m_Status.doubles.at(0), 2.5);
    ASSERT_EQ(d.m_Results.size(), 2u);
    EXPECT_EQ(d.m_Results[1].strings.at(0), "截面1");

    // A reply cut short, or one the service marked failed, leaves the results and tells the user.
    datatest::CPromptRecorder prompts;
    std::vector<uint8_t> cut = ResultStream(5, 9.0);
    cut.resize(cut.size() - 3);
    SetReply(d.Reply(), cut);
    d.UnpackResults();
    EXPECT_EQ(d.GetStatus(), 1);
    EXPECT_DOUBLE_EQ(d.m_Status.doubles.at(0), 2.5);
    EXPECT_EQ(d.m_Results.size(), 2u);
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_EQ(prompts.texts[0], "Korvi服务器返回的数据不完整，请与技术人员联系！");
    SetReply(d.Reply(), ResultStream(5, 9.0), -7);
    d.UnpackResults();
    EXPECT_EQ(d.GetStatus(), 1);
    ASSERT_EQ(prompts.texts.size(), 2u);
    EXPECT_EQ(prompts.texts[1], "Korvi服务器返回计算结果有误，请与技术人员联系！\r\n错误代码：-7");

    // Without a service the request sends nothing and the old results stay.
    EXPECT_FALSE(d.RequestCalculation(CALC_OP_PLL_PIER));
    d.UnpackResults();
    EXPECT_EQ(d.GetStatus(), 1);
}

TEST_F(GeneralDataTest, OutputsByOutputForm) {
    CSample d;
    const std::string base = dir.File("out");
    {
        datatest::CPromptRecorder no(IDNO);
        d.m_ProjectInfo.m_nOutputForm = 2;
        EXPECT_EQ(d.WriteResults(base), 1);
        EXPECT_EQ(no.texts, (std::vector<std::string>{"是否生成中文版Word计算书？", "是否生成法文版Word计算书？"}));
        const size_t asked = no.texts.size();
        d.ShowResults(base);  // output form 2 with Word books of content: nothing is opened, nothing asked
        EXPECT_EQ(no.texts.size(), asked);
        // Word books without content of their own: the text book is still opened (here the editor
        // chosen is missing, which is told with the book's place).
        d.m_wordContent = false;
        const std::string editor = g_Options.editorPath;
        g_Options.editorPath = dir.File("no-such-editor");
        d.ShowResults(base);
        g_Options.editorPath = editor;
        ASSERT_EQ(no.texts.size(), asked + 1);
        EXPECT_NE(no.texts.back().find(base + ".txt"), std::string::npos);
        d.m_wordContent = true;
    }
    EXPECT_EQ(Hex(ReadFileBytes(base + ".txt")), Hex({0xFF, 0xFE, 'b', 0, 'o', 0, 'o', 0, 'k', 0}));
    EXPECT_FALSE(std::filesystem::exists(base + "_桥梁下部计算书.docx"));
    EXPECT_EQ(d.m_wordBooks, 0);

    {
        datatest::CPromptRecorder yes(IDYES);
        EXPECT_EQ(d.WriteResults(base), 1);
    }
    EXPECT_EQ(d.m_wordBooks, 2);
    EXPECT_TRUE(std::filesystem::exists(base + "_桥梁下部计算书.docx"));
    EXPECT_TRUE(std::filesystem::exists(base + "_calcul de l'infrastructure du pont.docx"));

    // Word books without content of their own: output form 2 asks nothing and writes the text book
    // alone.
    {
        const std::string plain = dir.File("plain");
        datatest::CPromptRecorder yes(IDYES);
        d.m_wordContent = false;
        d.m_wordBooks = 0;
        EXPECT_EQ(d.WriteResults(plain), 1);
        d.m_wordContent = true;
        EXPECT_TRUE(yes.texts.empty());
        EXPECT_EQ(d.m_wordBooks, 0);
        EXPECT_TRUE(std::filesystem::exists(plain + ".txt"));
        EXPECT_FALSE(std::filesystem::exists(plain + "_桥梁下部计算书.docx"));
        EXPECT_FALSE(std::filesystem::exists(plain + "_calcul de l'infrastructure du pont.docx"));
    }

    datatest::CPromptRecorder prompts;
    d.m_ProjectInfo.m_nOutputForm = 0;
    EXPECT_EQ(d.WriteResults(dir.File("no/such/folder/out")), 0);
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_EQ(prompts.captions[0], "错误");  // names no title of its own: that of an error
}

// A book that is not written whole, for whatever reason, leaves the book before it byte for byte and
// no temporary file, is told with its name and the reason where the reason is the file's, and is never
// shown.
TEST_F(GeneralDataTest, ABookNotWrittenWholeLeavesTheOneBeforeAndIsNotShown) {
    const std::string opened = dir.File("opened");
    const std::string editor = g_Options.editorPath;
    g_Options.editorPath = testsupport::WriteRecordingEditor(dir, opened);
    const std::string longName = dir.File(std::string(252, 'n'));  // + ".txt": 256 bytes
    const std::string big(40000, 'x');
    struct Case {
        const char* what;
        std::string base;
        std::function<void(CUnicodeTextFile*)> book;
        uint64_t sizeLimit;  // 0: none
        std::string told;    // empty: an internal fault, which goes on to the caller
    };
    const Case cases[] = {
        {"a disk that fills part way", dir.File("书"), [&](CUnicodeTextFile* f) { f->WriteString(big); }, 4096,
            "文件超出了允许的大小，无法写入“" + dir.File("书.txt") + "”。"},
        {"a full disk", dir.File("书"),
            [](CUnicodeTextFile* f) {
                f->WriteString("half");
                throw CFileException::Writing(f->FileName(), ENOSPC);
            },
            0, "磁盘已满，无法写入“" + dir.File("书.txt") + "”。"},
        {"a fault inside the calculation half-way", dir.File("书"),
            [](CUnicodeTextFile* f) {
                f->WriteString("half");
                throw std::out_of_range("a result the book needs is missing");
            },
            0, ""},
        {"a name longer than the file system takes", longName, [](CUnicodeTextFile* f) { f->WriteString("book"); }, 0,
            "文件名过长，无法写入“" + longName + ".txt”。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(dir.File("书.txt"), {0xFF, 0xFE, 'o', 0, 'l', 0, 'd', 0});
        const std::vector<std::string> before = testsupport::FolderNames(dir.Path());
        CSample d;
        d.m_book = c.book;
        datatest::CPromptRecorder prompts;
        {
            std::optional<testsupport::FileSizeLimit> limit;
            if (c.sizeLimit)
                limit.emplace(c.sizeLimit);
            if (c.told.empty()) {
                EXPECT_THROW(d.WriteAndShowResults(c.base), std::out_of_range);
            } else {
                EXPECT_EQ(d.WriteAndShowResults(c.base), 0);
            }
        }
        // Told whole, however long the name: the box wraps it.
        EXPECT_EQ(prompts.texts, c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told});
        EXPECT_EQ(Hex(ReadFileBytes(dir.File("书.txt"))), Hex({0xFF, 0xFE, 'o', 0, 'l', 0, 'd', 0}));
        EXPECT_EQ(testsupport::FolderNames(dir.Path()), before);
        usleep(100 * 1000);  // an editor that was started has written by now
        EXPECT_FALSE(std::filesystem::exists(opened));
    }
    // The same book written whole replaces the one before and is shown.
    CSample d;
    EXPECT_EQ(d.WriteAndShowResults(dir.File("书")), 1);
    EXPECT_EQ(Hex(ReadFileBytes(dir.File("书.txt"))), Hex({0xFF, 0xFE, 'b', 0, 'o', 0, 'o', 0, 'k', 0}));
    for (int i = 0; i < 100 && !std::filesystem::exists(opened); ++i)
        usleep(50 * 1000);
    const std::vector<uint8_t> shown = ReadFileBytes(opened);
    EXPECT_EQ(std::string(shown.begin(), shown.end()), dir.File("书.txt"));
    g_Options.editorPath = editor;
}

namespace {

// A service of the test process that answers every request with a compressed result stream whose
// status is the operation code.
class CResultService final : public ICalcService, public IClassFactory {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (iid == IID_ICalcService) {
            *object = static_cast<ICalcService*>(this);
            return S_OK;
        }
        if (iid == IID_IClassFactory || iid == IID_IUnknown) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }
    HRESULT CreateInstance(IUnknown*, const IID& iid, void** object) override { return QueryInterface(iid, object); }
    HRESULT LockServer(bool) override { return S_OK; }
    HRESULT Request(uint32_t, int32_t operation, const uint8_t*, int32_t inputLength, TCalcReplyBlock* reply,
                    int32_t*, int32_t*, char*) override {
        lastInputLength = inputLength;
        std::vector<uint8_t> raw = ResultStream(operation, 0.5);
        raw.resize(raw.size() + 4000, 0);  // trailing bytes the reader leaves alone
        uLongf n = kCalcReplyDataSize;
        compress(reply->data, &n, raw.data(), raw.size());
        reply->form = 1;
        reply->payloadLength = static_cast<int32_t>(n);
        reply->expectedLength = static_cast<int32_t>(raw.size());
        return S_OK;
    }
    int32_t lastInputLength = -1;
};

}  // namespace

TEST_F(GeneralDataTest, WorkerRoadThroughTheService) {
    const CLSID kClass{0x5E5E5E5E, 0x1, 0x2, {9, 9, 9, 9, 9, 9, 9, 9}};
    CResultService service;
    uint32_t cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kClass, &service, &cookie), S_OK);
    ASSERT_TRUE(g_CalcService.Connect(kClass));

    CSample d;
    d.m_value = 11;
    d.PackInput();
    ASSERT_TRUE(d.RequestCalculation(CALC_OP_PLL_PIER));
    EXPECT_EQ(service.lastInputLength, d.GetInputLength());
    d.UnpackResults();
    EXPECT_EQ(d.GetStatus(), CALC_OP_PLL_PIER);
    EXPECT_EQ(d.m_Results.size(), 2u);

    g_CalcService.Disconnect();
    CoRevokeClassObject(cookie);
}
