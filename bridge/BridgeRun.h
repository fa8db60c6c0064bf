#pragma once
// The pieces of the whole-bridge run around the per-support requests (CENTbridge::CalculateAPs):
// whether a bridge can be calculated at all, what every support receives from the bridge, where the
// progress bars stand for each support, and whether a support's reply can be used.
#include <string>
#include <vector>

class CENTbridge;
class CGeneralAPData;

// Why the bridge cannot be calculated as it is, or empty: its supports must form units
// (CheckBridgeUnits), and its skew angle must lie strictly between 0 and 180 degrees (the
// temperature forces divide by its sine).
std::string CheckBridgeForRun(const CENTbridge& bridge);
// Why the supports cannot be cut into continuous units, or empty: the bridge needs two supports or
// more, its first and last support may not be transition piers (a unit must begin and end at a
// support of its own), and the stations must rise strictly from the first support to the last (a
// span is the distance between two neighbouring stations). Only such a bridge has the units and
// spans of the initialisation.
std::string CheckBridgeUnits(const CENTbridge& bridge);
// The first support whose station does not lie beyond the station of the support before it, or -1;
// `why` then says so, to follow the support's name (CENTbridge::GetAPSubject): "桩号75.000不大于
// 3#桥墩桩号75.000，墩台桩号须自首台至末台逐个增大，计算未进行！".
int FindStationOutOfOrder(const CENTbridge& bridge, std::string& why);

// Hands every support the bridge's shared data and, from the calculation state of the
// initialisation and the distribution, its forces, spans and flags:
//   every support: the deck, horizontal-force and shrinkage data and the seismic record of the
//   bridge; its four longitudinal forces, transverse value [3] and last value cleared;
//   a support inside a unit: braking B, 0, C - B and the seismic force along the bridge; its spans
//   (left the span before it, right the span after it; an end support has left its one span and
//   right 0); its sliding flag from the distribution; no transition-pier flag;
//   a transition pier: the sum of the braking forces of both units, 0, their absolute difference and
//   the sum of the seismic forces; left the last span of the unit it closes, right the first span of
//   the unit it opens; not sliding; afterwards no transition-pier flag (the support is calculated as
//   an ordinary pier carrying both units).
// Spans are negative when the bridge takes the live-load reactions of simple spans (check
// "按简支计算活载支反力"). The state must come from InitCalculation of this bridge; a table that does
// not fit the supports throws std::invalid_argument.
void HandOverBridgeData(CENTbridge& bridge);

// Where the overall progress bar stands for each support of a run of `count` supports. Support i
// runs from starts[i] to starts[i] + span; after the last one the bar's start stays at lastStart and
// its span becomes finalSpan, so that it ends at 99. Up to 65 supports every support has a whole
// share of 65 / count (7 supports: starts 38, 47, ..., 92, final span 7; 2 supports: 61 and 93,
// final span 6); beyond that the shares are fractions of 64 from 30 on, so that the bar keeps moving
// however many supports there are.
struct TSupportProgressPlan {
    std::vector<double> starts;
    double span = 0.0;
    double lastStart = 0.0;
    double finalSpan = 0.0;
};
TSupportProgressPlan PlanSupportProgress(int count);

// Why the support's run gave nothing the bridge can use, or empty: no status (no reply), a failed
// status, or a reply that misses a position the support's book reads (the support's own results
// check names it).
std::string SupportRunFailure(const CGeneralAPData& support);

// The support's 14 summary values for the pile-top summary: empty when its run failed
// (SupportRunFailure) or when the values are not 14 finite numbers; `why` then says why.
std::vector<double> UsableBridgeSummary(const CGeneralAPData& support, std::string& why);
