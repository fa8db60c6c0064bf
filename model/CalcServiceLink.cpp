/*
 * The client side of the calculation service. Connect creates the component under a mutex. Request
 * clears the caller's own reply and sends one request at a time through that mutex. ReadResult
 * takes no lock; it checks the reply's error fields and decodes it into the caller's buffer,
 * showing every failure to the user. Disconnect, which the destructor also calls, releases the
 * component.
 */
#include "model/CalcServiceLink.h"

#include <zlib.h>

#include <cstring>

#include "platform/ComponentRegistry.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"

CCalcServiceLink g_CalcService;

namespace {

void ShowError(const std::string& text) { PromptMessage(text, MB_OK | MB_ICONERROR, "错误"); }


void ShowIncompleteReply() { ShowError("Korvi服务器返回的数据不完整，请与技术人员联系！"); }

// Names the zlib codes that uncompress can return; any other code gives an empty suffix, so the
// message shows only the number.
const char* ZlibSuffix(int code) {
    switch (code) {
    case Z_BUF_ERROR: return ", Z_BUF_ERROR";
    case Z_MEM_ERROR: return ", Z_MEM_ERROR";
    case Z_DATA_ERROR: return ", Z_DATA_ERROR";
    case Z_STREAM_ERROR: return ", Z_STREAM_ERROR";
    default: return "";
    }
}

}  // namespace

std::string CCalcServiceLink::WrongReplyMessage(int code) {
    // For example, Z_DATA_ERROR (-3) gives "错误代码：-3, Z_DATA_ERROR".
    return FormatC("Korvi服务器返回计算结果有误，请与技术人员联系！\r\n错误代码：%d%s", code, ZlibSuffix(code));
}

// The whole data array is zeroed so a reply never carries bytes left from an earlier request.
void CCalcReply::Clear() {
    block.payloadLength = 0;
    block.form = 0;
    block.expectedLength = 0;
    std::memset(block.data, 0, sizeof block.data);
    errorNumber = 0;
    std::memset(errorText, 0, sizeof errorText);
}

// A payload length above kCalcReplyDataSize (0xE000) would point past the end of the data array.
bool CCalcReply::Failed() const {
    return errorNumber != 0 || block.form < 0 || block.payloadLength < 0 ||
           block.payloadLength > kCalcReplyDataSize;
}

std::string CCalcReply::GetErrorText() const {
    // strnlen keeps the read inside the array even when no terminator was written.
    return std::string(errorText, strnlen(errorText, sizeof errorText));
}

CCalcServiceLink::~CCalcServiceLink() { Disconnect(); }

bool CCalcServiceLink::Connect(const CLSID& clsid) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A second Connect releases the earlier component first, so reconnecting does not leak a
    // reference.
    if (m_pService) {
        m_pService->Release();
        m_pService = nullptr;
    }
    void* object = nullptr;
    m_createResult = CoCreateInstance(clsid, nullptr, IID_ICalcService, &object);
    // On failure the pointer stays null, while m_createResult keeps the HRESULT for
    // GetCreateResult.
    m_pService = SUCCEEDED(m_createResult) ? static_cast<ICalcService*>(object) : nullptr;
    m_connected = m_pService != nullptr;
    return m_connected;
}

bool CCalcServiceLink::IsConnected() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_connected;
}

HRESULT CCalcServiceLink::GetCreateResult() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_createResult;
}

void CCalcServiceLink::Disconnect() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pService)
        m_pService->Release();
    m_pService = nullptr;
    m_connected = false;
}

bool CCalcServiceLink::Request(const uint8_t* input, int32_t length, int32_t operation, CCalcReply& reply) {
    // Clearing comes before the connection check, so even a false return leaves an empty reply
    // rather than an old one.
    reply.Clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pService)
        return false;
    // The capacity offered is the whole block (0xE00C bytes, the layout the static_assert fixes).
    int32_t capacity = kCalcReplyCapacity;
    HRESULT hr = m_pService->Request(kApplicationNumber, operation, input, length, &reply.block, &capacity,
                                     &reply.errorNumber, reply.errorText);
    // Forces a terminator even when the service filled all 512 bytes.
    reply.errorText[sizeof reply.errorText - 1] = '\0';
    // A failed HRESULT that carries no error number of the service's own becomes the error number,
    // so Failed reports it.
    if (FAILED(hr) && reply.errorNumber == 0)
        reply.errorNumber = hr;
    return !reply.Failed();
}

bool CCalcServiceLink::ReadResult(const CCalcReply& reply, uint8_t* buffer, int32_t& length) {
    const TCalcReplyBlock& b = reply.block;
    const int32_t capacity = length;
    // Length is zeroed first so every false return leaves it 0.
    length = 0;
    if (b.form < 0) {
        ShowError(FormatC("Korvi服务器返回计算结果有误，请与技术人员联系！\r\n错误代码：%d", b.form));
        return false;
    }
    if (reply.errorNumber != 0) {
        ShowError(FormatC("Korvi服务器返回计算结果有误，请与技术人员联系！\r\n错误代码：%d", reply.errorNumber));
        return false;
    }
    // A payload that the block cannot hold is never read.
    if (b.payloadLength < 0 || b.payloadLength > kCalcReplyDataSize) {
        ShowIncompleteReply();
        return false;
    }
    if (b.form >= 1) {
        // A non-positive capacity becomes 0, so a negative int is never converted into a huge
        // unsigned size.
        uLongf decoded = capacity > 0 ? static_cast<uLongf>(capacity) : 0;
        int rc = uncompress(buffer, &decoded, b.data, static_cast<uLong>(b.payloadLength));
        if (rc != Z_OK) {
            ShowError(WrongReplyMessage(rc));
            return false;
        }
        // The decoded size must equal expectedLength exactly; for example, 100 bytes decoded where
        // 120 were expected counts as incomplete.
        if (static_cast<int64_t>(decoded) != b.expectedLength) {
            ShowIncompleteReply();
            return false;
        }
        length = static_cast<int32_t>(decoded);
        return true;
    }
    // Raw form: the payload is copied only when it fits the caller's buffer; expectedLength is not
    // checked here.
    if (b.payloadLength > capacity) {
        ShowIncompleteReply();
        return false;
    }
    std::memcpy(buffer, b.data, static_cast<size_t>(b.payloadLength));
    length = b.payloadLength;
    return true;
}
