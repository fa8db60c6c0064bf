// Cost of the pile-group analysis by the number of piles: it should grow about linearly.
#include <benchmark/benchmark.h>

#include "model/piles/PilesCaculate.h"

namespace {

// Two rows of n / 2 bored piles along the bridge, with a moment and a horizontal force in both
// directions, as a support's stiffness and pile-top forces ask for them; with step > 0 also the
// forces along the pile.
void RunAnalysis(benchmark::State& state, double step)
{
    const int piles = static_cast<int>(state.range(0));
    TPileGroup group;
    group.Set(TPileGroup::Bored, TPileGroup::Regular, 1.2, piles / 2, 2, 3.0, 4.0, 30.0, 0.0, 2.0);
    CSoil soil;
    CPilesCaculate analysis;
    analysis.SetData(group, soil);
    for (auto _ : state) {
        CResult r = analysis.Calculate(8000.0, 1500.0, 1000.0, 1200.0, 800.0, step);
        benchmark::DoNotOptimize(r.doubles.data());
    }
    state.SetComplexityN(piles);
}

void BM_PileGroupAnalysis(benchmark::State& state) { RunAnalysis(state, -1.0); }
BENCHMARK(BM_PileGroupAnalysis)->Arg(10)->Arg(50)->Arg(100)->Complexity(benchmark::oN);

void BM_PileGroupAnalysisAlongDepth(benchmark::State& state) { RunAnalysis(state, 0.1); }
BENCHMARK(BM_PileGroupAnalysisAlongDepth)->Arg(10)->Arg(50)->Arg(100)->Complexity(benchmark::oN);

}  // namespace
