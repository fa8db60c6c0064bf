/*
 * Copies the view's parameter block into a support request. Wraps a support procedure as the
 * view's worker, whose notifier forwards start and done notices to the view.
 */
#include "shell/SupportCalcThread.h"

#include "shell/dialogs/DlgExecute.h"

TSupportCalcRequest MakeSupportCalcRequest(const TCalcThreadParam& param)
{
    TSupportCalcRequest request;
    request.dataPath = param.strPath;
    request.resultName = param.strResultName;
    request.progress = param.pProgress;
    request.designCode = param.nDesignCode;
    request.options = param.options;
    request.showResults = true;
    return request;
}

CGeneralView::CalcWorker MakeSupportCalcWorker(SupportCalcProcedure procedure)
{
    return [procedure](const TCalcThreadParam& param) {
        // The notifier keeps a reference to param, so it is valid only during this call.
        CViewCalcNotifier notifier(param);
        procedure(MakeSupportCalcRequest(param), notifier);
    };
}
