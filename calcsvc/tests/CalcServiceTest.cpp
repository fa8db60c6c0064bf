// The stand-in calculation service as the program meets it: registered in a temporary registry,
// created by its class identifier, asked through the client.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "calcsvc/CalcService.h"
#include "model/CalcServiceLink.h"
#include "model/ValueRecord.h"
#include "platform/ComponentRegistry.h"
#include "platform/Prompt.h"
#include "testsupport/TestSupport.h"

namespace {

class CPromptRecorder : public IMessagePrompt {
public:
    CPromptRecorder() { m_previous = SetMessagePrompt(this); }
    ~CPromptRecorder() override { SetMessagePrompt(m_previous); }
    int Show(const std::string& text, const std::string&, unsigned) override {
        texts.push_back(text);
        return IDOK;
    }
    std::vector<std::string> texts;

private:
    IMessagePrompt* m_previous;
};

// Operations of the test: an echo of the input's CResult with its first int raised by one (padded
// with `n` doubles, so that the reply is large), and one that always rejects its input.
bool EchoOperation(const std::vector<uint8_t>& input, std::vector<uint8_t>& result, std::string&) {
    CMemFile in(input);
    CArchive load(in, CArchive::load);
    CResult r;
    r.Serialize(load);
    r.ints.at(0) += 1;
    CMemFile out;
    CArchive store(out, CArchive::store);
    r.Serialize(store);
    result = out.Data();
    return true;
}
bool RejectingOperation(const std::vector<uint8_t>&, std::vector<uint8_t>&, std::string& error) {
    error = "no piers today";
    return false;
}

// The folder of the built libraries: TALVOR_BIN_DIR, else the folder of this test program (the
// libraries are built beside it).
std::string LibraryFolder() {
    if (std::getenv("TALVOR_BIN_DIR"))
        return testsupport::BinaryDir();
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return ".";
    std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

constexpr int32_t kEchoOp = 9001;
constexpr int32_t kRejectOp = 9002;

class CalcServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = LibraryFolder() + "/libTalvorCalc.so";
        ASSERT_EQ(access(m_library.c_str(), R_OK), 0) << m_library;
        RegisterCalcOperation(kEchoOp, &EchoOperation);
        RegisterCalcOperation(kRejectOp, &RejectingOperation);
    }
    void TearDown() override {
        UnregisterCalcOperation(kEchoOp);
        UnregisterCalcOperation(kRejectOp);
    }
    static std::vector<uint8_t> Input(int status, size_t doubles) {
        CResult r;
        r.ints = {status};
        r.doubles.assign(doubles, 1.5);
        CMemFile mem;
        CArchive ar(mem, CArchive::store);
        r.Serialize(ar);
        return mem.Data();
    }
    testsupport::TempDir m_dir;
    testsupport::ScopedEnv m_registry{"TALVOR_REGISTRY", m_dir.File("components.reg")};
    std::string m_library;
};

}  // namespace

TEST_F(CalcServiceTest, RegistersAndAnswersThroughTheClient) {
    ASSERT_EQ(RegisterServer(m_library), S_OK);
    TComponentEntry entry;
    ASSERT_EQ(LookupComponent(CLSID_TalvorCalc, entry), S_OK);
    EXPECT_EQ(entry.progId, kTalvorCalcProgId);

    CCalcServiceLink link;
    ASSERT_TRUE(link.Connect());
    for (size_t doubles : {size_t{2}, size_t{3000}}) {
        const std::vector<uint8_t> input = Input(4, doubles);
        CCalcReply reply;
        ASSERT_TRUE(link.Request(input.data(), static_cast<int32_t>(input.size()), kEchoOp, reply));
        EXPECT_EQ(reply.block.form, doubles > 100 ? 1 : 0);
        EXPECT_LT(reply.block.payloadLength, kCalcReplyDataSize);
        std::vector<uint8_t> buffer(kCalcResultBufferSize);
        int32_t length = kCalcResultBufferSize;
        ASSERT_TRUE(CCalcServiceLink::ReadResult(reply, buffer.data(), length));
        buffer.resize(static_cast<size_t>(length));
        CMemFile mem(buffer);
        CArchive ar(mem, CArchive::load);
        CResult r;
        r.Serialize(ar);
        EXPECT_EQ(r.ints.at(0), 5);
        EXPECT_EQ(r.doubles.size(), doubles);
    }
    link.Disconnect();

    ASSERT_EQ(UnregisterServer(m_library), S_OK);
    EXPECT_EQ(LookupComponent(CLSID_TalvorCalc, entry), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(link.Connect());
}

TEST_F(CalcServiceTest, RefusedRequestsCarryANegativeFormAndAText) {
    ASSERT_EQ(RegisterServer(m_library), S_OK);
    CComPtr<ICalcService> service;
    ASSERT_EQ(CoCreateInstance(CLSID_TalvorCalc, nullptr, IID_ICalcService, service.put()), S_OK);
    const std::vector<uint8_t> input = Input(1, 2);
    struct Case {
        const char* name;
        uint32_t application;
        int32_t operation;
        const uint8_t* input;
        int32_t length;
        int32_t error;
        const char* textPart;
    };
    const Case cases[] = {
        {"other program", 0x12345678u, kEchoOp, input.data(), static_cast<int32_t>(input.size()), CALC_ERR_APPLICATION,
         "0x12345678"},
        {"unknown operation", CCalcServiceLink::kApplicationNumber, 9999, input.data(),
         static_cast<int32_t>(input.size()), CALC_ERR_OPERATION, "9999"},
        {"negative length", CCalcServiceLink::kApplicationNumber, kEchoOp, input.data(), -1, CALC_ERR_REQUEST, ""},
        {"no input", CCalcServiceLink::kApplicationNumber, kEchoOp, nullptr, 10, CALC_ERR_REQUEST, ""},
        {"malformed input", CCalcServiceLink::kApplicationNumber, kEchoOp, input.data(), 6, CALC_ERR_INPUT, ""},
        {"rejected input", CCalcServiceLink::kApplicationNumber, kRejectOp, input.data(),
         static_cast<int32_t>(input.size()), CALC_ERR_INPUT, "no piers today"},
    };
    for (const Case& c : cases) {
        CCalcReply reply;
        int32_t capacity = kCalcReplyCapacity;
        EXPECT_EQ(service->Request(c.application, c.operation, c.input, c.length, &reply.block, &capacity,
                                   &reply.errorNumber, reply.errorText),
                  S_OK)
            << c.name;
        EXPECT_EQ(reply.errorNumber, c.error) << c.name;
        EXPECT_EQ(reply.block.form, -c.error) << c.name;
        EXPECT_TRUE(reply.Failed()) << c.name;
        EXPECT_FALSE(reply.GetErrorText().empty()) << c.name;
        EXPECT_NE(reply.GetErrorText().find(c.textPart), std::string::npos) << c.name << ": " << reply.GetErrorText();
        EXPECT_GT(reply.block.payloadLength, 0) << c.name;
    }
    // A reply block smaller than the protocol's is refused without being written.
    CCalcReply reply;
    int32_t capacity = 100;
    EXPECT_EQ(service->Request(CCalcServiceLink::kApplicationNumber, kEchoOp, input.data(),
                               static_cast<int32_t>(input.size()), &reply.block, &capacity, &reply.errorNumber,
                               reply.errorText),
              E_INVALIDARG);
    EXPECT_EQ(reply.errorNumber, CALC_ERR_REQUEST);

    // Through the client the refusal is shown with the form as the code.
    CCalcServiceLink link;
    ASSERT_TRUE(link.Connect());
    CCalcReply viaLink;
    // (9999: a code no operation will have.)
    EXPECT_FALSE(link.Request(input.data(), static_cast<int32_t>(input.size()), 9999, viaLink));
    std::vector<uint8_t> buffer(kCalcResultBufferSize);
    int32_t length = kCalcResultBufferSize;
    CPromptRecorder prompts;
    EXPECT_FALSE(CCalcServiceLink::ReadResult(viaLink, buffer.data(), length));
    ASSERT_EQ(prompts.texts.size(), 1u);
    EXPECT_NE(prompts.texts[0].find("错误代码：-3"), std::string::npos) << prompts.texts[0];
}

TEST_F(CalcServiceTest, ShippedComponentsAreRegisteredFromTheProgramFolder) {
    // A program folder holding the service but not the drawing control.
    const std::string programDir = m_dir.File("bin");
    mkdir(programDir.c_str(), 0755);
    ASSERT_EQ(symlink(m_library.c_str(), (programDir + "/libTalvorCalc.so").c_str()), 0);
    EXPECT_EQ(RegisterShippedComponents(programDir), CO_E_DLLNOTFOUND);
    TComponentEntry entry;
    ASSERT_EQ(LookupComponent(CLSID_TalvorCalc, entry), S_OK);
    const std::string registered = entry.library;
    // Already registered to this program's library: left as it is.
    EXPECT_EQ(RegisterShippedComponents(programDir), CO_E_DLLNOTFOUND);
    ASSERT_EQ(LookupComponent(CLSID_TalvorCalc, entry), S_OK);
    EXPECT_EQ(entry.library, registered);
    CCalcServiceLink link;
    EXPECT_TRUE(link.Connect());
}

// The registry goes through the one replacing writer: a named pipe in its place is neither waited on
// nor replaced by a plain file, and no temporary file is left beside it; the service is registered
// for the process all the same. Once the file can be written, the next change goes there.
TEST_F(CalcServiceTest, ARegistryThatIsANamedPipeStaysOneAndTheServiceIsFoundAllTheSame) {
    const std::string registry = m_dir.File("components.reg");
    ASSERT_EQ(mkfifo(registry.c_str(), 0600), 0);
    EXPECT_EQ(RegisterServer(m_library), REGDB_E_WRITEREGDB);
    struct stat st {};
    ASSERT_EQ(lstat(registry.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(testsupport::FolderNames(m_dir.Path()), (std::vector<std::string>{"components.reg", "components.reg.lock"}));
    TComponentEntry entry;
    EXPECT_EQ(LookupComponent(CLSID_TalvorCalc, entry), S_OK);

    unlink(registry.c_str());
    EXPECT_EQ(UnregisterServer(m_library), S_OK);
    EXPECT_EQ(LookupComponent(CLSID_TalvorCalc, entry), REGDB_E_CLASSNOTREG);
    EXPECT_TRUE(std::filesystem::is_regular_file(registry));
}
