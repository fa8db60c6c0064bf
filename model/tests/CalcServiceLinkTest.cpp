// The calculation-service client: the decoding of replies, the connection, and requests of several
// threads at once.
#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "model/CalcServiceLink.h"
#include "model/tests/DataTestSupport.h"
#include "platform/ComponentRegistry.h"

namespace {

// The prompt texts are compared exactly; failure cases append the error code and an optional zlib
// name.
const std::string kWrong = "Korvi服务器返回计算结果有误，请与技术人员联系！\r\n错误代码：";
const std::string kIncomplete = "Korvi服务器返回的数据不完整，请与技术人员联系！";

std::vector<uint8_t> Pattern(size_t n) {
    std::vector<uint8_t> v(n);
    // Bytes step by 7 modulo 251. The 5000-byte pattern repeats, so it compresses well and still
    // tells positions apart.
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<uint8_t>((i * 7) % 251);
    return v;
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out(compressBound(raw.size()));
    uLongf n = out.size();
    // compress updates `n` to the packed size, which the resize then keeps; its return value is
    // not checked.
    compress(out.data(), &n, raw.data(), raw.size());
    out.resize(n);
    return out;
}

// Clear comes first, so nothing from a previous use remains.
void Fill(CCalcReply& r, int form, const std::vector<uint8_t>& payload, int expected) {
    r.Clear();
    r.block.form = form;
    r.block.payloadLength = static_cast<int32_t>(payload.size());
    r.block.expectedLength = expected;
    // At most kCalcReplyDataSize bytes are copied while payloadLength keeps the full size, which
    // lets a case claim more than the block holds.
    std::copy(payload.begin(), payload.begin() + std::min<size_t>(payload.size(), kCalcReplyDataSize), r.block.data);
}

// A service of the test process: it echoes the input with the operation code in front, slowly, and
// notes when two requests overlap.
class CEchoService final : public ICalcService {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_ICalcService) {
            *object = static_cast<ICalcService*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return ++refs; }
    // Release never deletes: the service lives on the test's stack, and the last test checks the
    // count is back to 1.
    uint32_t Release() override { return --refs; }
    HRESULT Request(uint32_t application, int32_t operation, const uint8_t* input, int32_t inputLength,
                    TCalcReplyBlock* reply, int32_t* capacity, int32_t* errorNumber, char*) override {
        // exchange returns the previous flag, so a second request entering before the first clears
        // it marks an overlap. The 1 ms sleep widens that window.
        if (inside.exchange(true))
            overlapped = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        reply->form = 0;
        // The reply is the 4-byte operation code followed by the input, uncompressed (form 0).
        reply->payloadLength = inputLength + 4;
        reply->expectedLength = inputLength + 4;
        std::memcpy(reply->data, &operation, 4);
        std::memcpy(reply->data + 4, input, static_cast<size_t>(inputLength));
        if (application != CCalcServiceLink::kApplicationNumber)
            *errorNumber = 1;
        inside = false;
        return S_OK;
    }
    std::atomic<uint32_t> refs{1};
    std::atomic<bool> inside{false}, overlapped{false};
};

class CEchoFactory final : public IClassFactory {
public:
    explicit CEchoFactory(CEchoService& s) : service(s) {}
    HRESULT QueryInterface(const IID& iid, void** object) override {
        *object = static_cast<IClassFactory*>(this);
        // On an unknown interface the comma expression nulls the out pointer before E_NOINTERFACE.
        return iid == IID_IClassFactory || iid == IID_IUnknown ? S_OK : (*object = nullptr, E_NOINTERFACE);
    }
    // Fixed counts: the factory is stack-owned and its lifetime is not counted.
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }
    HRESULT CreateInstance(IUnknown*, const IID& iid, void** object) override { return service.QueryInterface(iid, object); }
    HRESULT LockServer(bool) override { return S_OK; }
    CEchoService& service;
};

const CLSID kEchoClass{0x0EC00EC0, 0x1111, 0x2222, {3, 3, 3, 3, 4, 4, 4, 4}};

}  // namespace

TEST(CalcServiceLink, ReplyDecodingTable) {
    const std::vector<uint8_t> raw = Pattern(5000);
    const std::vector<uint8_t> packed = Compress(raw);
    std::vector<uint8_t> corrupt = packed;
    // Flipping two bytes near the stream's start is expected to give Z_DATA_ERROR (-3).
    corrupt[2] ^= 0xFF;
    corrupt[3] ^= 0xFF;
    // Half the packed stream is expected to decode as Z_DATA_ERROR too, not as a short result.
    std::vector<uint8_t> cut(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
    struct Case {
        const char* name;
        int form;
        std::vector<uint8_t> payload;
        int expected;
        int bufferSize;
        bool ok;
        std::string message;  // shown when it fails
    };
    // Forms 1 and 3 decode alike, and a negative form is reported with its own number. A 1000-byte
    // buffer for 5000 decoded bytes gives Z_BUF_ERROR (-5). A decoded length other than
    // `expected`, or a raw payload larger than the buffer, gives the incomplete message.
    const Case cases[] = {
        {"raw", 0, Pattern(100), 100, kCalcResultBufferSize, true, ""},
        {"compressed", 1, packed, 5000, kCalcResultBufferSize, true, ""},
        {"form 3 is compressed too", 3, packed, 5000, kCalcResultBufferSize, true, ""},
        {"negative form", -4, {}, 0, kCalcResultBufferSize, false, kWrong + "-4"},
        {"data error", 1, corrupt, 5000, kCalcResultBufferSize, false, kWrong + "-3, Z_DATA_ERROR"},
        {"cut stream", 1, cut, 5000, kCalcResultBufferSize, false, kWrong + "-3, Z_DATA_ERROR"},
        {"buffer too small", 1, packed, 5000, 1000, false, kWrong + "-5, Z_BUF_ERROR"},
        {"wrong decoded length", 1, packed, 4999, kCalcResultBufferSize, false, kIncomplete},
        {"raw larger than the buffer", 0, Pattern(300), 300, 200, false, kIncomplete},
    };
    for (const Case& c : cases) {
        CCalcReply reply;
        Fill(reply, c.form, c.payload, c.expected);
        std::vector<uint8_t> buffer(static_cast<size_t>(c.bufferSize));
        int32_t length = c.bufferSize;
        datatest::CPromptRecorder prompts;
        // `length` goes in as the buffer's capacity and comes out as the decoded length.
        EXPECT_EQ(CCalcServiceLink::ReadResult(reply, buffer.data(), length), c.ok) << c.name;
        if (c.ok) {
            EXPECT_TRUE(prompts.texts.empty()) << c.name;
            // Form 0 is compared with its payload as copied; compressed forms are compared with
            // the original 5000 bytes.
            const std::vector<uint8_t>& want = c.form == 0 ? c.payload : raw;
            ASSERT_EQ(length, static_cast<int32_t>(want.size())) << c.name;
            EXPECT_TRUE(std::equal(want.begin(), want.end(), buffer.begin())) << c.name;
        } else {
            // Every failure sets the length to 0 and shows exactly one prompt captioned "错误".
            EXPECT_EQ(length, 0) << c.name;
            ASSERT_EQ(prompts.texts.size(), 1u) << c.name;
            EXPECT_EQ(prompts.texts[0], c.message) << c.name;
            EXPECT_EQ(prompts.captions[0], "错误");
        }
    }

    // A payload length beyond the block is never read.
    CCalcReply over;
    Fill(over, 0, Pattern(10), 10);
    // One byte past the block: Failed reports it, and ReadResult rejects it with the incomplete
    // message.
    over.block.payloadLength = kCalcReplyDataSize + 1;
    EXPECT_TRUE(over.Failed());
    std::vector<uint8_t> buffer(kCalcResultBufferSize);
    int32_t length = kCalcResultBufferSize;
    datatest::CPromptRecorder prompts;
    EXPECT_FALSE(CCalcServiceLink::ReadResult(over, buffer.data(), length));
    EXPECT_EQ(prompts.texts, std::vector<std::string>{kIncomplete});
}

TEST(CalcServiceLink, ZlibErrorSuffixes) {
    const std::pair<int, const char*> table[] = {
        {Z_BUF_ERROR, ", Z_BUF_ERROR"}, {Z_MEM_ERROR, ", Z_MEM_ERROR"}, {Z_DATA_ERROR, ", Z_DATA_ERROR"},
        {Z_STREAM_ERROR, ", Z_STREAM_ERROR"}, {Z_VERSION_ERROR, ""}};
    for (auto [code, suffix] : table)
        EXPECT_EQ(CCalcServiceLink::WrongReplyMessage(code), kWrong + std::to_string(code) + suffix);
}

TEST(CalcServiceLink, UnregisteredOrMissingServiceIsNotConnected) {
    testsupport::TempDir dir;
    const std::string reg = dir.File("components.reg");
    // The registry is pointed at a file in an empty temporary folder, so the service class is not
    // registered.
    testsupport::ScopedEnv registry("TALVOR_REGISTRY", reg);

    CCalcServiceLink link;
    EXPECT_FALSE(link.Connect());
    EXPECT_FALSE(link.IsConnected());
    EXPECT_EQ(link.GetCreateResult(), REGDB_E_CLASSNOTREG);
    // An entry naming a library that does not exist turns the result into CO_E_DLLNOTFOUND.
    std::ofstream(reg) << "[" << CLSID_TalvorCalc.ToString() << "]\nLibrary=" << dir.File("libTalvorCalc.so") << "\n";
    EXPECT_FALSE(link.Connect());
    EXPECT_EQ(link.GetCreateResult(), CO_E_DLLNOTFOUND);

    CCalcReply reply;
    reply.block.form = 1;
    reply.block.payloadLength = 20;
    const uint8_t input[4] = {1, 2, 3, 4};
    // Without a connection Request fails and clears the reply; form and length are set beforehand
    // so the clearing shows.
    EXPECT_FALSE(link.Request(input, 4, CALC_OP_PLL_PIER, reply));
    EXPECT_EQ(reply.block.payloadLength, 0);  // cleared, nothing loaded
    EXPECT_EQ(reply.block.form, 0);
}

TEST(CalcServiceLink, ConcurrentRequestsGetTheirOwnReplies) {
    CEchoService service;
    CEchoFactory factory(service);
    uint32_t cookie = 0;
    // The factory is registered in the process, so Connect with kEchoClass finds it.
    ASSERT_EQ(CoRegisterClassObject(kEchoClass, &factory, &cookie), S_OK);
    CCalcServiceLink link;
    ASSERT_TRUE(link.Connect(kEchoClass));
    EXPECT_TRUE(link.IsConnected());

    std::atomic<int> wrong{0};
    auto worker = [&](int32_t op, uint8_t fill) {
        // Each thread has its own operation code, fill byte and input length (65 and 66 bytes), so
        // a reply given to the wrong thread is detected.
        std::vector<uint8_t> input(64 + fill, fill);
        for (int i = 0; i < 100; ++i) {
            CCalcReply reply;
            if (!link.Request(input.data(), static_cast<int32_t>(input.size()), op, reply))
                ++wrong;
            int32_t gotOp;
            std::memcpy(&gotOp, reply.block.data, 4);
            if (gotOp != op || reply.block.payloadLength != static_cast<int32_t>(input.size()) + 4 ||
                !std::equal(input.begin(), input.end(), reply.block.data + 4))
                ++wrong;
        }
    };
    std::thread a(worker, CALC_OP_PLL_PIER, uint8_t{1}), b(worker, CALC_OP_HLW_PIER, uint8_t{2});
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);
    // No overlap means the link let only one request into the service at a time.
    EXPECT_FALSE(service.overlapped.load());

    link.Disconnect();
    EXPECT_FALSE(link.IsConnected());
    // A count of 1 after Disconnect means the link released every reference it took.
    EXPECT_EQ(service.refs.load(), 1u);
    CoRevokeClassObject(cookie);
}
