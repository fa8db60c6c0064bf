#pragma once
// The support workers on the user-interface side: the view's parameter block becomes the worker's
// request, and the worker's start and done notices become the view's WM_CALC_START and
// WM_CALC_DONE (delivered on the user-interface thread, the worker waiting until they are handled).
#include "model/support/SupportCalcWorker.h"
#include "shell/GeneralView.h"

// The worker procedure of one support type (CPLLpierCalcThread, ...).
using SupportCalcProcedure = int (*)(const TSupportCalcRequest& request, ISupportCalcNotifier& notifier);

// The view's notices for a running calculation; the done notice goes out once.
class CViewCalcNotifier final : public ISupportCalcNotifier {
public:
    explicit CViewCalcNotifier(const TCalcThreadParam& param) : m_param(param) {}
    void CalcStarted() override { m_param.SendCalcStart(); }
    void CalcDone() override { m_param.SendCalcDone(); }

private:
    const TCalcThreadParam& m_param;
};

// The request of a calculation from the view's block: data file, result name, progress window and
// the design code of the project when Calculate was pressed.
TSupportCalcRequest MakeSupportCalcRequest(const TCalcThreadParam& param);

// What the view's worker thread runs for a support.
CGeneralView::CalcWorker MakeSupportCalcWorker(SupportCalcProcedure procedure);
