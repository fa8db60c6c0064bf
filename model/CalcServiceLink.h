#pragma once
// The client of the calculation service, a component created by its class identifier
// (CLSID_TalvorCalc unless another is asked for) through the component registry.
//
// A request sends the input stream of one structure with its operation code; the service answers
// in a reply block: payload length, form (0 raw, 1 or more zlib-compressed, below 0 an error code),
// expected decoded length and up to 0xE000 bytes of data. Every caller passes its own reply, and the
// client lets one request through at a time, so two calculation workers never see each other's
// replies.
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/Component.h"
#include "platform/ComponentIds.h"

// Operation codes of the structures.
enum : int32_t {
    CALC_OP_RIB_ABUTMENT = 1001,
    CALC_OP_PLL_ABUTMENT = 1002,
    CALC_OP_RTW_ABUTMENT = 1003,
    CALC_OP_PLL_PIER = 1004,
    CALC_OP_MUR_PIER = 1005,
    CALC_OP_HLW_PIER = 1006,
    CALC_OP_PILE_LENGTH = 2001,
    CALC_OP_PILES = 2002,
    CALC_OP_PILE_CAP = 2003,
    CALC_OP_RC_SECTION = 2004,
};

constexpr int32_t kCalcReplyDataSize = 0xE000;
constexpr int32_t kCalcReplyCapacity = 0xE00C;  // the whole reply block
constexpr int32_t kCalcErrorTextSize = 512;
// The work buffer a reply is decoded into.
constexpr int32_t kCalcResultBufferSize = 0x40000;

// The reply block exactly as the service fills it.
struct TCalcReplyBlock {
    int32_t payloadLength = 0;
    int32_t form = 0;
    int32_t expectedLength = 0;
    uint8_t data[kCalcReplyDataSize] = {};
};
static_assert(sizeof(TCalcReplyBlock) == kCalcReplyCapacity, "reply block layout");

// The request interface of the service component (IID_ICalcService).
class ICalcService : public IUnknown {
public:
    // application: the program's number; operation: one of the codes above; input: the structure's
    // stream. The service fills `reply` (within *replyCapacity bytes; it sets *replyCapacity to the
    // bytes it used) and, on failure, *errorNumber and the UTF-8 text in errorText
    // (kCalcErrorTextSize bytes, terminated). A failed request answers a negative form too.
    virtual HRESULT Request(uint32_t application, int32_t operation, const uint8_t* input,
                            int32_t inputLength, TCalcReplyBlock* reply, int32_t* replyCapacity,
                            int32_t* errorNumber, char* errorText) = 0;

protected:
    ~ICalcService() = default;
};

// One caller's reply with the error the request ended with.
struct CCalcReply {
    TCalcReplyBlock block;
    int32_t errorNumber = 0;
    char errorText[kCalcErrorTextSize] = {};

    // Empties the block and the error (before every request).
    void Clear();
    // True when the request failed: an error number, a negative form, or a payload that is not
    // within the block.
    bool Failed() const;
    std::string GetErrorText() const;
};

class CCalcServiceLink {
public:
    // The number that identifies this program in every request ("TALV").
    static constexpr uint32_t kApplicationNumber = 0x564C4154u;

    CCalcServiceLink() = default;
    ~CCalcServiceLink();
    CCalcServiceLink(const CCalcServiceLink&) = delete;
    CCalcServiceLink& operator=(const CCalcServiceLink&) = delete;

    // Creates the service component (at start-up); the connected flag tells whether it is ready.
    // An unregistered class or a missing library leaves the client unconnected.
    bool Connect(const CLSID& clsid = CLSID_TalvorCalc);
    bool IsConnected() const;
    // The result of creating the component.
    HRESULT GetCreateResult() const;
    // Releases the component (main window closing).
    void Disconnect();

    // Clears the reply, then, when the component exists, sends one request and waits for its
    // reply; requests of several threads go one at a time. False when nothing was sent or the
    // request failed (reply.Failed()).
    bool Request(const uint8_t* input, int32_t length, int32_t operation, CCalcReply& reply);

    // Decodes the reply into the buffer of `length` bytes (in: its capacity; out: the decoded
    // length). Form 1 or more: zlib; form 0: the payload as it is; below 0: an error. Every failure
    // is shown to the user (title "错误") and returns false, with `length` set to 0.
    static bool ReadResult(const CCalcReply& reply, uint8_t* buffer, int32_t& length);
    // The message of a reply that cannot be decoded: the code, and for a zlib error its name.
    static std::string WrongReplyMessage(int code);

private:
    mutable std::mutex m_mutex;  // one request at a time; guards the component
    bool m_connected = false;
    HRESULT m_createResult = REGDB_E_CLASSNOTREG;
    ICalcService* m_pService = nullptr;
};

// The program's client.
extern CCalcServiceLink g_CalcService;
