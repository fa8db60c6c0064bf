#include "piers/PierCalcWorker.h"

#include <chrono>
#include <exception>
#include <memory>
#include <thread>

#include "model/GeneralAPData.h"
#include "model/ProgressSink.h"
#include "model/ProjectInfo.h"
#include "piers/PLLpier.h"
#include "platform/FormatC.h"
#include "platform/Prompt.h"
#include "shell/output/VxDebug.h"

namespace {

// Sends the done notice when the worker leaves, however it leaves.
class CDoneGuard {
public:
    explicit CDoneGuard(IPierCalcNotifier& n) : m_notifier(n) {}
    ~CDoneGuard()
    {
        try {
            m_notifier.CalcDone();
        } catch (...) {
        }
    }

private:
    IPierCalcNotifier& m_notifier;
};

void Pause(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Caption(IProgressSink* sink, const char* text)
{
    if (sink)
        sink->SetCaption(text);
}

}  // namespace

int RunPierCalculation(CGeneralAPData& pier, int operation, const std::string& progressText,
    const TPierCalcRequest& request, IPierCalcNotifier& notifier)
{
    CDoneGuard done(notifier);
    CCalculationCodeScope scope(request.designCode);
    CCalculationOptionsScope options(request.options);
    IProgressSink* sink = request.progress;
    try {
        if (!pier.LoadFromFile(request.dataPath)) {
            notifier.CalcStarted();
            theLog.Printf("\r\n%s：数据文件 %s 不能读入，计算未进行\r\n", progressText.c_str(), request.dataPath.c_str());
            return PIER_CALC_NO_DATA;
        }
        pier.m_strBasePath = request.resultName;
        pier.m_pProgress = sink;

        Caption(sink, "Ostrel下部CAE系统正在执行计算");
        Pause(request.pauseMs);
        notifier.CalcStarted();
        if (sink)
            sink->SetStartSpan(0.0, 100.0);
        pier.UpdateProgress(0, progressText, -1, "");

        pier.m_ProjectInfo.m_nRequestMode = 0;
        pier.PackInput();
        if (!pier.RequestCalculation(operation) && pier.GetReply())
            theLog.Printf("\r\n%s：计算服务请求失败：%s\r\n", progressText.c_str(),
                pier.GetReply()->GetErrorText().c_str());
        pier.UnpackResults();

        Caption(sink, "Ostrel下部CAE系统正在输出结果");
        Pause(request.pauseMs);
        const int written = pier.WriteResults(request.resultName);
        if (written && request.showResults)
            pier.ShowResults(request.resultName);
        Caption(sink, "Ostrel下部CAE系统");
        Pause(request.pauseMs);
        pier.m_pProgress = nullptr;
        return written ? PIER_CALC_DONE : PIER_CALC_NO_BOOK;
    } catch (const std::exception& e) {
        pier.m_pProgress = nullptr;
        theLog.Printf("\r\n%s：计算中止：%s\r\n", progressText.c_str(), e.what());
        PromptMessage(FormatC("%s计算中止：%s", progressText.c_str(), e.what()), MB_OK | MB_ICONERROR, "错误");
        return PIER_CALC_ERROR;
    }
}

int CPLLpierCalcThread(const TPierCalcRequest& request, IPierCalcNotifier& notifier)
{
    // The object is made inside the worker's design-code scope, so its records take the defaults of
    // the project's code.
    std::unique_ptr<CPLLpier> pier;
    try {
        CCalculationCodeScope scope(request.designCode);
        pier = std::make_unique<CPLLpier>();
    } catch (const std::exception& e) {
        theLog.Printf("\r\n柱式桥墩计算中止：%s\r\n", e.what());
        notifier.CalcStarted();
        notifier.CalcDone();
        return PIER_CALC_ERROR;
    }
    return RunPierCalculation(*pier, CPLLpier::kOperation, "柱式桥墩计算", request, notifier);
}
