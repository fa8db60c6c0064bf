#pragma once
// The calculation worker of a support (abutment or pier) and of the whole bridge, without any user
// interface. Every support and the whole bridge run this one road; the whole bridge also sends each
// of its supports through the same "pack, request, unpack" step as a single support.
//
// The view saves the data file and starts a thread that calls the worker procedure of its structure
// (CPLLpierCalcThread for the column pier, CENTbridgeCalcThread for the bridge) with a request block
// filled on the user-interface thread and a notifier. The worker shares nothing mutable with the
// view: the data file is the only hand-over; it builds its own data object inside its own design-code
// and options scope, reports progress through the progress sink (whose calls the user interface
// carries out on its own thread) and tells the view through the notifier:
//   1. load the data file into a new object; result name and progress sink set;
//   2. when the structure cannot be calculated as loaded (e.g. a bridge of one support): a message,
//      no book;
//   3. caption "Ostrel下部CAE系统正在执行计算", CalcStarted(), then the structure's calculation (a
//      support: progress text, e.g. "柱式桥墩计算", and CalculateThroughService);
//   4. caption "Ostrel下部CAE系统正在输出结果", WriteResults (book "<result name>.txt", Word books
//      for output form 2 where they hold content), ShowResults when asked and the book was written
//      (WriteAndShowResults), then what the structure writes afterwards;
//   5. caption "Ostrel下部CAE系统", CalcDone().
// No step waits for the window to paint: a run lasts as long as its work.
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
class CGeneralData;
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
    SUPPORT_CALC_REFUSED = 4,     // the data cannot be calculated as they are (message shown, no book)
};

// What one structure adds to the shared road.
struct TCalculationSteps {
    // The structure's name in the log and in messages (e.g. "柱式桥墩计算").
    std::string name;
    // After loading: why the loaded data cannot be calculated (shown as a warning; no book is
    // written), or empty. None: every loaded file is calculated.
    std::function<std::string(CGeneralData&)> check;
    // The calculation between the start notice and the book.
    std::function<void(CGeneralData&)> calculate;
    // After the book was written (e.g. the whole bridge's support files). None: nothing.
    std::function<void(CGeneralData&)> afterResults;
};

// The shared road with the worker's own object `data` (see the file comment).
int RunCalculation(CGeneralData& data, const TCalculationSteps& steps, const TSupportCalcRequest& request,
    ISupportCalcNotifier& notifier);

// Makes the worker's own object with `make` inside the project's design-code scope (so that its
// records take the defaults of the project's code) and runs the road with it.
int RunCalculation(const std::function<std::unique_ptr<CGeneralData>()>& make, const TCalculationSteps& steps,
    const TSupportCalcRequest& request, ISupportCalcNotifier& notifier);

// The one exchange of a structure with the calculation service: request mode 0, PackInput, the
// request under the operation code, UnpackResults. A request the service refuses is logged with its
// text (`name` says whose); an empty or unreadable reply leaves the results as they were. Returns
// whether the structure now holds a calculated status (1 or above).
bool CalculateThroughService(CGeneralData& data, int operation, const std::string& name);

// The road of a single support: `support` is the worker's own new object of the support type; its
// calculation is the progress text on a whole bar (start 0, span 100), then CalculateThroughService.
int RunSupportCalculation(CGeneralAPData& support, int operation, const std::string& progressText,
    const TSupportCalcRequest& request, ISupportCalcNotifier& notifier);

// Makes the worker's own object with `make` inside the project's design-code scope (so that its
// records take the defaults of the project's code) and runs the support's road with it. A worker of a
// support type is one call of this: CPLLpierCalcThread is
//   RunSupportCalculation(make a CPLLpier, CPLLpier::kOperation, "柱式桥墩计算", request, notifier).
int RunSupportCalculation(const std::function<std::unique_ptr<CGeneralAPData>()>& make, int operation,
    const std::string& progressText, const TSupportCalcRequest& request, ISupportCalcNotifier& notifier);
