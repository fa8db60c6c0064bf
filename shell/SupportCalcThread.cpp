#include "piers/ui/PierCalcThread.h"

#include "shell/dialogs/DlgExecute.h"

TPierCalcRequest MakePierCalcRequest(const TCalcThreadParam& param)
{
    TPierCalcRequest request;
    request.dataPath = param.strPath;
    request.resultName = param.strResultName;
    request.progress = param.pProgress;
    request.designCode = param.nDesignCode;
    request.options = param.options;
    request.showResults = true;
    return request;
}

CGeneralView::CalcWorker MakePierCalcWorker(PierCalcProcedure procedure)
{
    return [procedure](const TCalcThreadParam& param) {
        CViewCalcNotifier notifier(param);
        procedure(MakePierCalcRequest(param), notifier);
    };
}
