// Cost of a whole-bridge run by the number of supports (10, 50 and 200, repeating the default
// bridge's units): the bridge's own work (units, stiffness, distribution, hand-over) should grow
// linearly; the whole road adds one request and one book per support.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "bridge/BridgeCalcWorker.h"
#include "bridge/BridgeRun.h"
#include "bridge/ENTbridge.h"
#include "bridge/tests/BridgeTestSupport.h"
#include "model/CalcServiceLink.h"
#include "model/util/Text.h"
#include "platform/ComponentRegistry.h"
#include "platform/Prompt.h"

namespace {

void BM_BridgeOwnWork(benchmark::State& state)
{
    CENTbridge bridge;
    bridgetest::MakeRepeatedBridge(bridge, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bridge.InitCalculation();
        bridge.DistributeHorizontalForces();
        HandOverBridgeData(bridge);
        benchmark::DoNotOptimize(bridge.m_Braking.data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BridgeOwnWork)->Arg(10)->Arg(50)->Arg(200)->Complexity(benchmark::oN);

// The program's folder (the stand-in service lies beside the benchmark).
std::string ProgramFolder()
{
    char path[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? GetPathDir(std::string(path, static_cast<size_t>(n))) : std::string("./");
}

class CNoNotices : public ISupportCalcNotifier {
public:
    void CalcStarted() override {}
    void CalcDone() override {}
};

// The worker's whole road: load, every support through the stand-in service, summary and book.
void BM_BridgeRoad(benchmark::State& state)
{
    char folder[] = "/tmp/talvor-bridge-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string dir = folder;
    setenv("TALVOR_REGISTRY", (dir + "/components.reg").c_str(), 1);
    if (RegisterServer(ProgramFolder() + "libTalvorCalc.so") != S_OK || !g_CalcService.Connect()) {
        state.SkipWithError("the stand-in service cannot be reached");
        return;
    }
    CENTbridge bridge;
    bridgetest::MakeRepeatedBridge(bridge, static_cast<int>(state.range(0)));
    const std::string data = dir + "/bench.brg";
    bridge.SaveToFile(data);
    TSupportCalcRequest request;
    request.dataPath = data;
    request.resultName = dir + "/bench_结果_全桥";
    request.showResults = false;
    for (auto _ : state) {
        CNoNotices notices;
        if (CENTbridgeCalcThread(request, notices) != SUPPORT_CALC_DONE)
            state.SkipWithError("the run did not write its book");
    }
    g_CalcService.Disconnect();
    std::system(("rm -rf '" + dir + "'").c_str());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BridgeRoad)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
