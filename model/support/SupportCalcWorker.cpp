/*
 * Runs one structure's calculation on the worker's own data object, from loading the data file to
 * writing and showing the book, and reports to the view through the notifier. The RunCalculation
 * that takes an object is the shared path. The one that takes a factory first builds the object
 * under the project's design code. Both RunSupportCalculation overloads only supply a single
 * support's steps. Once loading has succeeded, the progress sink is stored on the data object and
 * cleared again on every return.
 */
#include "model/support/SupportCalcWorker.h"

#include <exception>
#include <memory>
#include <typeinfo>

#include "model/FaultFile.h"
#include "model/GeneralAPData.h"
#include "model/ProgressSink.h"
#include "model/ProjectInfo.h"
#include "platform/Archive.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "output/VxDebug.h"

namespace {

// Sends the done notice when the worker leaves, however it leaves.
class CDoneGuard {
public:
    explicit CDoneGuard(ISupportCalcNotifier& n) : m_notifier(n) {}
    ~CDoneGuard()
    {
        // A destructor that throws while an exception is unwinding ends the program, so any
        // failure of CalcDone is swallowed here.
        try {
            m_notifier.CalcDone();
        } catch (...) {
        }
    }

private:
    ISupportCalcNotifier& m_notifier;
};

void Caption(IProgressSink* sink, const char* text)
{
    if (sink)
        sink->SetCaption(text);
}

}  // namespace

int RunCalculation(CGeneralData& data, const TCalculationSteps& steps, const TSupportCalcRequest& request,
    ISupportCalcNotifier& notifier)
{
    // Declared before the scopes, so it is destroyed after them: CalcDone arrives once the
    // design-code and options scopes have ended, on every exit of this function.
    CDoneGuard done(notifier);
    CCalculationCodeScope scope(request.designCode);
    CCalculationOptionsScope options(request.options);
    IProgressSink* sink = request.progress;
    // CalcStarted is sent at most once, and the failure paths call start() as well, so each return
    // below is preceded by a start notice.
    bool started = false;
    auto start = [&] {
        if (!started) {
            started = true;
            notifier.CalcStarted();
        }
    };
    const char* name = steps.name.c_str();
    try {
        // An unreadable file is only logged, with no prompt, and the run ends before the result
        // name and sink are set.
        if (!data.LoadFromFile(request.dataPath)) {
            start();
            theLog.Printf("\r\n%s：数据文件 %s 不能读入，计算未进行\r\n", name, request.dataPath.c_str());
            return SUPPORT_CALC_NO_DATA;
        }
        data.m_strBasePath = request.resultName;
        data.m_pProgress = sink;

        Caption(sink, "Ostrel下部CAE系统正在执行计算");
        start();
        // A refusal stops before the calculation: the reason is logged and shown as a warning, and
        // no book is written.
        if (steps.check) {
            const std::string refusal = steps.check(data);
            if (!refusal.empty()) {
                theLog.Printf("\r\n%s：%s\r\n", name, refusal.c_str());
                PromptMessage(refusal, MB_OK | MB_ICONWARNING, "提醒");
                Caption(sink, "Ostrel下部CAE系统");
                data.m_pProgress = nullptr;
                return SUPPORT_CALC_REFUSED;
            }
        }
        if (steps.calculate)
            steps.calculate(data);

        Caption(sink, "Ostrel下部CAE系统正在输出结果");
        // afterResults runs whether or not the book was written; only the return code tells a
        // missing book (0 from WriteAndShowResults) apart.
        const int written = data.WriteAndShowResults(request.resultName, request.showResults);
        if (steps.afterResults)
            steps.afterResults(data);
        Caption(sink, "Ostrel下部CAE系统");
        data.m_pProgress = nullptr;
        return written ? SUPPORT_CALC_DONE : SUPPORT_CALC_NO_BOOK;
    } catch (const std::exception& e) {
        data.m_pProgress = nullptr;
        start();
        RecordFault(FormatC("%s中止：%s: %s", name, typeid(e).name(), e.what()));
        TellWriteFailure(e, FormatC("%s中止：%s", name, UserMessageOf(e).c_str()), MB_OK | MB_ICONERROR);
        return SUPPORT_CALC_ERROR;
    } catch (...) {
        data.m_pProgress = nullptr;
        start();
        RecordFault(FormatC("%s中止：未知错误", name));
        PromptMessage(FormatC("%s中止：未知错误", name), MB_OK | MB_ICONERROR, "错误");
        return SUPPORT_CALC_ERROR;
    }
}

int RunCalculation(const std::function<std::unique_ptr<CGeneralData>()>& make, const TCalculationSteps& steps,
    const TSupportCalcRequest& request, ISupportCalcNotifier& notifier)
{
    std::unique_ptr<CGeneralData> data;
    // No CDoneGuard exists yet, so a failing factory sends both notices itself; its design-code
    // scope ends before RunCalculation opens its own.
    try {
        CCalculationCodeScope scope(request.designCode);
        data = make();
    } catch (const std::exception& e) {
        RecordFault(FormatC("%s中止：%s: %s", steps.name.c_str(), typeid(e).name(), e.what()));
        notifier.CalcStarted();
        notifier.CalcDone();
        return SUPPORT_CALC_ERROR;
    }
    return RunCalculation(*data, steps, request, notifier);
}

bool CalculateThroughService(CGeneralData& data, int operation, const std::string& name)
{
    data.m_ProjectInfo.m_nRequestMode = 0;
    data.PackInput();
    // A refused request is logged only when a reply exists to take its error text from;
    // UnpackResults runs either way, and the answer comes from the status that unpacking leaves.
    if (!data.RequestCalculation(operation) && data.GetReply())
        theLog.Printf("\r\n%s：计算服务请求失败：%s\r\n", name.c_str(), data.GetReply()->GetErrorText().c_str());
    data.UnpackResults();
    return data.GetStatus() >= 1;
}

namespace {

// A single support's calculation: its progress text on a whole bar, then the service.
TCalculationSteps SupportSteps(int operation, const std::string& progressText)
{
    TCalculationSteps steps;
    steps.name = progressText;
    // Both values are captured by copy because the steps are used after this function has
    // returned.
    steps.calculate = [operation, progressText](CGeneralData& data) {
        if (data.m_pProgress)
            data.m_pProgress->SetStartSpan(0.0, 100.0);
        data.UpdateProgress(0, progressText, -1, "");
        CalculateThroughService(data, operation, progressText);
    };
    return steps;
}

}  // namespace

int RunSupportCalculation(CGeneralAPData& support, int operation, const std::string& progressText,
    const TSupportCalcRequest& request, ISupportCalcNotifier& notifier)
{
    return RunCalculation(support, SupportSteps(operation, progressText), request, notifier);
}

int RunSupportCalculation(const std::function<std::unique_ptr<CGeneralAPData>()>& make, int operation,
    const std::string& progressText, const TSupportCalcRequest& request, ISupportCalcNotifier& notifier)
{
    // The adapter upcasts the support object to CGeneralData; capturing make by reference holds
    // because RunCalculation calls it before returning.
    return RunCalculation([&make]() -> std::unique_ptr<CGeneralData> { return make(); },
        SupportSteps(operation, progressText), request, notifier);
}
