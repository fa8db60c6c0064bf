/*
 * Provides an in-process calculation component: operation handlers are registered by code in a
 * shared, mutex-guarded map, and each Request looks up its handler and runs it on a copy of the
 * input. The reply block carries the result either raw or zlib-compressed. Every failure after the
 * reply-capacity check is reported three ways (error number, error text and reply payload) while
 * Request still returns S_OK. The static factory hands out service objects. Live service objects
 * and LockServer locks are counted, and those counts decide whether the library may unload. The
 * design-code objects are prepared once, before the first handler runs.
 */
#include "calcsvc/CalcService.h"

#include <zlib.h>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

#include "model/codes/CodeContent.h"
#include "output/VxDebug.h"
#include "platform/Archive.h"
#include "platform/ComponentIds.h"
#include "platform/FormatC.h"

namespace {

// A function-local static is built on first use, so a registration made from another file's static
// initializer never finds the mutex or map unconstructed.
std::mutex& OperationsMutex() {
    static std::mutex m;
    return m;
}
std::map<int32_t, CalcOperation>& Operations() {
    static std::map<int32_t, CalcOperation> m;
    return m;
}

// The program's code linked into this library keeps its own design-code objects, apart from the
// program's: they are prepared once, as the program prepares its own at start-up, before the first
// operation reads a request (an operation of any design code reads lists and grades).
void PrepareDesignCodes() {
    static std::once_flag once;
    std::call_once(once, [] { InitializeCodeContents(); });
}

std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};

// Each output is optional; a null pointer simply skips that channel.
void SetError(int32_t number, const std::string& text, TCalcReplyBlock* reply, int32_t* errorNumber, char* errorText) {
    if (errorNumber)
        *errorNumber = number;
    if (errorText) {
        // Cut at a character boundary within the text buffer.
        size_t n = std::min(text.size(), static_cast<size_t>(kCalcErrorTextSize - 1));
        // Steps back over UTF-8 continuation bytes so no character is split. For example, if the
        // limit fell at offset 5 of a text of three-byte characters starting at 0, 3 and 6, n
        // drops to 3 and only the first character is kept.
        while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
            --n;
        std::memcpy(errorText, text.data(), n);
        errorText[n] = '\0';
    }
    if (reply) {
        // The text also travels as the payload, so that the client shows the failure.
        const size_t n = std::min(text.size(), static_cast<size_t>(kCalcReplyDataSize));
        // The form field carries the error number negated, which sets a failure apart from form 0
        // (raw) and form 1 (compressed) written by EncodeCalcReply.
        reply->form = -number;
        reply->expectedLength = static_cast<int32_t>(n);
        reply->payloadLength = static_cast<int32_t>(n);
        std::memcpy(reply->data, text.data(), n);
    }
}

class CCalcService final : public ICalcService {
public:
    CCalcService() { ++g_objects; }
    ~CCalcService() { --g_objects; }

    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_ICalcService) {
            *object = static_cast<ICalcService*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return ++m_refs; }
    // The count starts at 1 for the creator, so the object deletes itself on the Release that
    // balances the last AddRef.
    uint32_t Release() override {
        const uint32_t n = --m_refs;
        if (n == 0)
            delete this;
        return n;
    }

    HRESULT Request(uint32_t application, int32_t operation, const uint8_t* input, int32_t inputLength,
                    TCalcReplyBlock* reply, int32_t* replyCapacity, int32_t* errorNumber, char* errorText) override {
        if (errorNumber)
            *errorNumber = 0;
        if (errorText)
            errorText[0] = '\0';
        // Only this check returns a failing HRESULT; it passes a null reply to SetError because
        // there is no usable block to write into.
        if (!reply || !replyCapacity || *replyCapacity < kCalcReplyCapacity) {
            SetError(CALC_ERR_REQUEST, "计算服务拒绝请求：回复区不足。", nullptr, errorNumber, errorText);
            return E_INVALIDARG;
        }
        // Clears the reply before any later exit, so a failure path never leaves stale lengths
        // from an earlier call.
        reply->payloadLength = 0;
        reply->form = 0;
        reply->expectedLength = 0;
        *replyCapacity = kCalcReplyCapacity;
        if (application != CCalcServiceLink::kApplicationNumber) {
            SetError(CALC_ERR_APPLICATION, FormatC("计算服务拒绝请求：应用程序编号0x%08X不正确。", application), reply,
                     errorNumber, errorText);
            return S_OK;
        }
        if (inputLength < 0 || (inputLength > 0 && !input)) {
            SetError(CALC_ERR_REQUEST, "计算服务拒绝请求：请求数据无效。", reply, errorNumber, errorText);
            return S_OK;
        }
        // The handler is copied under the lock and called after it is released, so a long
        // operation blocks neither other requests nor registration. A handler unregistered
        // meanwhile still runs for this request.
        CalcOperation handler = nullptr;
        {
            std::lock_guard<std::mutex> lock(OperationsMutex());
            auto it = Operations().find(operation);
            if (it != Operations().end())
                handler = it->second;
        }
        if (!handler) {
            SetError(CALC_ERR_OPERATION, FormatC("计算服务不支持操作码%d。", operation), reply, errorNumber,
                     errorText);
            return S_OK;
        }
        std::vector<uint8_t> in(input, input + inputLength);
        std::vector<uint8_t> result;
        std::string error;
        bool ok;
        // Must come before the handler, since every operation reads lists and grades from the
        // design codes.
        PrepareDesignCodes();
        try {
            // A grade that a request names and the service's grade list lacks is taken for this
            // request only: the service never writes the user's grade files.
            CGradeAdditionScope grades;
            ok = handler(in, result, error);
        } catch (const CArchiveException& e) {
            ok = false;
            error = e.GetErrorMessage();
        } catch (const std::exception& e) {
            // Nothing thrown inside an operation leaves the component: the request fails.
            ok = false;
            error = "计算服务内部错误";
            theLog.Printf("\r\n计算服务：操作码%d出错：%s\r\n", operation, e.what());
        }
        if (!ok) {
            SetError(CALC_ERR_INPUT, FormatC("计算数据有误（操作码%d）：%s", operation, error.c_str()), reply,
                     errorNumber, errorText);
            return S_OK;
        }
        if (!EncodeCalcReply(result, *reply, error)) {
            SetError(CALC_ERR_CAPACITY, error, reply, errorNumber, errorText);
            return S_OK;
        }
        return S_OK;
    }

private:
    std::atomic<uint32_t> m_refs{1};
};

class CCalcServiceFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override {
        if (!object)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is a static object of the library.
    uint32_t AddRef() override { return 2; }
    uint32_t Release() override { return 1; }
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // The new object holds one reference, and a successful QueryInterface adds a second. The
        // Release then leaves the caller as sole owner, or deletes the object when the interface
        // is refused.
        auto* service = new CCalcService;
        HRESULT hr = service->QueryInterface(iid, object);
        service->Release();
        return hr;
    }
    HRESULT LockServer(bool lock) override {
        lock ? ++g_locks : --g_locks;
        return S_OK;
    }
};

CCalcServiceFactory g_factory;

}  // namespace

// A second registration under the same code replaces the first handler.
bool RegisterCalcOperation(int32_t operation, CalcOperation handler) {
    std::lock_guard<std::mutex> lock(OperationsMutex());
    Operations()[operation] = handler;
    return true;
}

// Erasing a code that was never registered does nothing.
void UnregisterCalcOperation(int32_t operation) {
    std::lock_guard<std::mutex> lock(OperationsMutex());
    Operations().erase(operation);
}

bool EncodeCalcReply(const std::vector<uint8_t>& result, TCalcReplyBlock& reply, std::string& error) {
    if (result.size() > static_cast<size_t>(kCalcResultBufferSize)) {
        error = FormatC("计算结果（%zu字节）超出回复容量。", result.size());
        return false;
    }
    // Small results are copied as they stand, with both lengths equal.
    if (result.size() <= kCalcRawReplyLimit) {
        reply.form = 0;
        reply.payloadLength = static_cast<int32_t>(result.size());
        reply.expectedLength = static_cast<int32_t>(result.size());
        if (!result.empty())
            std::memcpy(reply.data, result.data(), result.size());
        return true;
    }
    // compress2 writes at most kCalcReplyDataSize bytes and fails if the packed data does not fit,
    // so any non-Z_OK result is reported as exceeding the capacity.
    uLongf packed = kCalcReplyDataSize;
    const int rc = compress2(reply.data, &packed, result.data(), static_cast<uLong>(result.size()), Z_BEST_COMPRESSION);
    if (rc != Z_OK) {
        error = FormatC("计算结果（%zu字节）压缩后超出回复容量。", result.size());
        return false;
    }
    reply.form = 1;
    reply.payloadLength = static_cast<int32_t>(packed);
    // expectedLength keeps the uncompressed size, so the client can size its buffer before
    // inflating payloadLength bytes.
    reply.expectedLength = static_cast<int32_t>(result.size());
    return true;
}

TALVOR_CALC_EXPORT HRESULT DllRegisterServer(IComponentRegistrar* registrar) {
    if (!registrar)
        return E_POINTER;
    if (FAILED(registrar->RegisterClass(CLSID_TalvorCalc, kTalvorCalcProgId, "Talvor calculation service (stand-in)",
                                        "Both")))
        return SELFREG_E_CLASS;
    return S_OK;
}

TALVOR_CALC_EXPORT HRESULT DllUnregisterServer(IComponentRegistrar* registrar) {
    if (!registrar)
        return E_POINTER;
    if (FAILED(registrar->UnregisterClass(CLSID_TalvorCalc)))
        return SELFREG_E_CLASS;
    return S_OK;
}

TALVOR_CALC_EXPORT HRESULT DllGetClassObject(const CLSID* clsid, const IID* iid, void** object) {
    if (!clsid || !iid || !object)
        return E_POINTER;
    *object = nullptr;
    if (*clsid != CLSID_TalvorCalc)
        return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(*iid, object);
}

// Unloading is allowed only when no service object is alive and every LockServer(true) has been
// matched by LockServer(false).
TALVOR_CALC_EXPORT HRESULT DllCanUnloadNow(void) { return (g_objects == 0 && g_locks == 0) ? S_OK : S_FALSE; }
