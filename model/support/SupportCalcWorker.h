#pragma once
// The calculation worker of a pier, without any user interface.
//
// The view saves the data file and starts a thread that calls the worker procedure
// (CPLLpierCalcThread for the column pier) with a request block filled on the user-interface thread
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
// The Qt side (piers/ui) implements IPierCalcNotifier with the view's WM_CALC_START / WM_CALC_DONE
// notices, passes the progress window as the sink and runs the procedure on a worker thread.
#include <string>

#include "model/ProgramOptions.h"

class CGeneralAPData;
class IProgressSink;

class IPierCalcNotifier {
public:
    virtual ~IPierCalcNotifier() = default;
    // The calculation has started (sent once, after the data file was loaded).
    virtual void CalcStarted() = 0;
    // The calculation has ended, successfully or not (sent exactly once).
    virtual void CalcDone() = 0;
};

struct TPierCalcRequest {
    std::string dataPath;          // the saved data file
    std::string resultName;        // the base of the output files, without ".txt"
    IProgressSink* progress = nullptr;
    int designCode = 0;            // the design code of the project at the start
    TProgramOptions options = g_Options;  // the program options at the start (the worker's own copy)
    bool showResults = true;       // open the book in the configured editor afterwards
    int pauseMs = 40;              // the pauses that let the progress window repaint
};

// What a pier calculation gives back.
enum : int {
    PIER_CALC_DONE = 0,        // the book was written
    PIER_CALC_NO_DATA = 1,     // the data file could not be read
    PIER_CALC_NO_BOOK = 2,     // the results could not be written (message shown)
    PIER_CALC_ERROR = 3,       // an unexpected error (message shown)
};

// The shared procedure: `pier` is the worker's own new object of the pier type.
int RunPierCalculation(CGeneralAPData& pier, int operation, const std::string& progressText,
    const TPierCalcRequest& request, IPierCalcNotifier& notifier);

// The column pier's worker: operation 1004, progress text "柱式桥墩计算".
int CPLLpierCalcThread(const TPierCalcRequest& request, IPierCalcNotifier& notifier);
