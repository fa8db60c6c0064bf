#pragma once
// The stand-in calculation service (library TalvorCalc): a component of its own class
// (CLSID_TalvorCalc) that answers the program's requests in the service's protocol. It checks the
// application number and the operation code, runs the operation registered for the code on the
// request's input stream, and answers with the result stream, zlib-compressed (form 1) or, when
// small, raw (form 0). An unknown operation or a malformed request is answered with a negative form
// and an error text.
//
// Each structure adds its operation with one registration in a file of this folder:
//
//   static const CCalcOperationRegistrar s_pier(CALC_OP_PLL_PIER, &CalculatePier);
#include <cstdint>
#include <string>
#include <vector>

#include "model/CalcServiceLink.h"

#define TALVOR_CALC_EXPORT extern "C" __attribute__((visibility("default")))

// Computes the result stream of one request from its input stream. Returns false (with a reason in
// `error`) for input it cannot use; an archive exception from reading the input counts the same.
using CalcOperation = bool (*)(const std::vector<uint8_t>& input, std::vector<uint8_t>& result, std::string& error);

// Registers (or replaces) the operation of a code; returns true.
TALVOR_CALC_EXPORT bool RegisterCalcOperation(int32_t operation, CalcOperation handler);
// Removes the operation of a code.
TALVOR_CALC_EXPORT void UnregisterCalcOperation(int32_t operation);

struct CCalcOperationRegistrar {
    CCalcOperationRegistrar(int32_t operation, CalcOperation handler) { RegisterCalcOperation(operation, handler); }
};

// Error numbers (and, negated, forms) of the replies that carry no result.
enum : int32_t {
    CALC_ERR_APPLICATION = 1,  // a request of another program
    CALC_ERR_REQUEST = 2,      // no input, a negative length, a reply block too small
    CALC_ERR_OPERATION = 3,    // an operation code without an operation
    CALC_ERR_INPUT = 4,        // input the operation cannot read
    CALC_ERR_CAPACITY = 5,     // a result that does not fit into the reply
};

// Results up to this size are answered raw (form 0).
constexpr size_t kCalcRawReplyLimit = 256;

// Fills the reply block with a result: raw when small, else compressed. False (error text set) when
// it does not fit.
bool EncodeCalcReply(const std::vector<uint8_t>& result, TCalcReplyBlock& reply, std::string& error);
