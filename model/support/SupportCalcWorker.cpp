#include "model/support/SupportCalcWorker.h"

#include <exception>
#include <memory>

#include "model/GeneralAPData.h"
#include "model/ProgressSink.h"
#include "model/ProjectInfo.h"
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

int RunSupportCalculation(CGeneralAPData& support, int operation, const std::string& progressText,
    const TSupportCalcRequest& request, ISupportCalcNotifier& notifier)
{
    CDoneGuard done(notifier);
    CCalculationCodeScope scope(request.designCode);
    CCalculationOptionsScope options(request.options);
    IProgressSink* sink = request.progress;
    try {
        if (!support.LoadFromFile(request.dataPath)) {
            notifier.CalcStarted();
            theLog.Printf("\r\n%s：数据文件 %s 不能读入，计算未进行\r\n", progressText.c_str(), request.dataPath.c_str());
            return SUPPORT_CALC_NO_DATA;
        }
        support.m_strBasePath = request.resultName;
        support.m_pProgress = sink;

        Caption(sink, "Ostrel下部CAE系统正在执行计算");
        notifier.CalcStarted();
        if (sink)
            sink->SetStartSpan(0.0, 100.0);
        support.UpdateProgress(0, progressText, -1, "");

        support.m_ProjectInfo.m_nRequestMode = 0;
        support.PackInput();
        if (!support.RequestCalculation(operation) && support.GetReply())
            theLog.Printf("\r\n%s：计算服务请求失败：%s\r\n", progressText.c_str(),
                support.GetReply()->GetErrorText().c_str());
        support.UnpackResults();

        Caption(sink, "Ostrel下部CAE系统正在输出结果");
        const int written = support.WriteResults(request.resultName);
        if (written && request.showResults)
            support.ShowResults(request.resultName);
        Caption(sink, "Ostrel下部CAE系统");
        support.m_pProgress = nullptr;
        return written ? SUPPORT_CALC_DONE : SUPPORT_CALC_NO_BOOK;
    } catch (const std::exception& e) {
        support.m_pProgress = nullptr;
        theLog.Printf("\r\n%s中止：%s\r\n", progressText.c_str(), e.what());
        PromptMessage(FormatC("%s中止：%s", progressText.c_str(), e.what()), MB_OK | MB_ICONERROR, "错误");
        return SUPPORT_CALC_ERROR;
    }
}

int RunSupportCalculation(const std::function<std::unique_ptr<CGeneralAPData>()>& make, int operation,
    const std::string& progressText, const TSupportCalcRequest& request, ISupportCalcNotifier& notifier)
{
    std::unique_ptr<CGeneralAPData> support;
    try {
        CCalculationCodeScope scope(request.designCode);
        support = make();
    } catch (const std::exception& e) {
        theLog.Printf("\r\n%s中止：%s\r\n", progressText.c_str(), e.what());
        notifier.CalcStarted();
        notifier.CalcDone();
        return SUPPORT_CALC_ERROR;
    }
    return RunSupportCalculation(*support, operation, progressText, request, notifier);
}
