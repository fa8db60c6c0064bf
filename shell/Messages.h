#pragma once
// The program's private messages between the main frame, the work views and the calculation
// workers, and the block a view hands to its calculation worker.
#include <atomic>
#include <memory>
#include <string>

#include "model/ProgramOptions.h"

enum : int {
    WM_VIEW_COMMAND = 2024,      // frame -> work view, command code below
    WM_SWITCH_STRUCTURE = 0x477, // tree or frame -> frame, node id
    WM_CALC_START = 3024,        // worker -> view -> frame
    WM_CALC_DONE = 3025,         // worker -> view -> frame
};

// Command codes of WM_VIEW_COMMAND.
enum : int {
    VC_NEW = 2025,
    VC_OPEN = 2026,
    VC_SAVE = 2027,
    VC_SAVEAS = 2028,
    VC_HELP = 2030,
    VC_CALCULATE = 2031,
    VC_PROJECTINFO = 2032,
    VC_VIEWRESULT = 2033,
    VC_PREVIEW = 2034,
    VC_DATACHECK = 2035,
};

class CGeneralView;
class CDlgExecute;

// What a calculation worker gets from its view: its own copy, taken when the calculation starts, so
// the worker shares nothing mutable with the user interface.
struct TCalcThreadParam {
    CGeneralView* hView = nullptr;  // receives WM_CALC_START / WM_CALC_DONE (on the UI thread)
    int nReserved = 0;
    std::string strPath;            // the data file the worker loads
    std::string strResultName;      // GetResultFileName(-1): the base of every output file
    std::string strFilter;
    std::string strTypeName;
    CDlgExecute* pProgress = nullptr;  // the progress window (its calls wait for the UI thread)
    int nDesignCode = 0;            // the project's design-code index
    TProgramOptions options;        // the program options at the start
    std::shared_ptr<std::atomic<bool>> doneSent;  // the done notice goes out once

    // Tell the view (on the UI thread, waiting until it has handled the notice).
    void SendCalcStart() const;
    void SendCalcDone() const;
};
