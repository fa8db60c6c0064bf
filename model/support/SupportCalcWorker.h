#pragma once
// The calculation worker of a support (abutment or pier), without any user interface. Every support
// and the whole bridge, support by support, run this one road.
//
// The view saves the data file and starts a thread that calls the worker procedure of its support
// type (CPLLpierCalcThread for the column pier) with a request block filled on the user-interface thread
// and a notifier. The worker shares nothing mutable with the view: the data file is the only
// hand-over; it builds its own data object inside its own design-code scope, reports progress
// through the progress sink (whose calls the user interface carries out on its own thread) and tells
// the view through the notifier:
//   1. load the data file into a new object; result name and progress sink set;
//   2. caption "Ostrel下部CAE系统正在执行计算", CalcStarted(), progress text (e.g. "柱式桥墩计算");
//   3. request mode 0, PackInput, request with the operation code, UnpackResults;
//   4. caption "Ostrel下部CAE系统正在输出结果", WriteResults (book "<result name>.txt", Word books
//      for output form 2), ShowResults when asked;
//   5. caption "Ostrel下部CAE系统", CalcDone().
// CalcDone is delivered exactly once, whatever happens before it: a data file that cannot be read,
// a failed or short reply, a book that cannot be written or an exception of any step (reported
// through a message prompt and the log) still end with the done notice.
//
// The Qt side (shell/SupportCalcThread.h) implements ISupportCalcNotifier with the view's WM_CALC_START / WM_CALC_DONE
// notices, passes the progress window as the sink and runs the procedure on a worker thread.
#include <functional>
#include <memory>
#include <string>

#include "model/ProgramOptions.h"

class CGeneralAPData;
class IProgressSink;

class ISupportCalcNotifier {
public:
    virtual ~ISupportCalcNotifier() = default;
    // The calculation has started (sent once, after the data file was loaded).
    virtual void CalcStarted() = 0;
    // The calculation has ended, successfully or not (sent exactly once).
    virtual void CalcDone() = 0;
};

struct TSupportCalcRequest {
    std::string dataPath;          // the saved data file
    std::string resultName;        // the base of the output files, without ".txt"
    IProgressSink* progress = nullptr;
    int designCode = 0;            // the design code of the project at the start
    TProgramOptions options = g_Options;  // the program options at the start (the worker's own copy)
    bool showResults = true;       // open the book in the configured editor afterwards
};

// What a support calculation gives back.
enum : int {
    SUPPORT_CALC_DONE = 0,        // the book was written
    SUPPORT_CALC_NO_DATA = 1,     // the data file could not be read
    SUPPORT_CALC_NO_BOOK = 2,     // the results could not be written (message shown)
    SUPPORT_CALC_ERROR = 3,       // an unexpected error (message shown)
};

// The shared procedure: `support` is the worker's own new object of the support type.
int RunSupportCalculation(CGeneralAPData& support, int operation, const std::string& progressText,
    const TSupportCalcRequest& request, ISupportCalcNotifier& notifier);

// Makes the worker's own object with `make` inside the project's design-code scope (so that its
// records take the defaults of the project's code) and runs the road above with it. A worker of a
// support type is one call of this: CPLLpierCalcThread is
//   RunSupportCalculation(make a CPLLpier, CPLLpier::kOperation, "柱式桥墩计算", request, notifier).
int RunSupportCalculation(const std::function<std::unique_ptr<CGeneralAPData>()>& make, int operation,
    const std::string& progressText, const TSupportCalcRequest& request, ISupportCalcNotifier& notifier);
