#pragma once
// Bridges of the whole-bridge tests and the benchmark.
#include <memory>
#include <string>

#include "bridge/BridgeSupports.h"
#include "bridge/ENTbridge.h"
#include "piers/PLLpier.h"

namespace bridgetest {

// Turns `bridge` into one of `count` supports (2 or more) that repeats the default bridge's units:
// a rib abutment, column piers with a transition pier after every third span, a column abutment at
// the end; the spans are 25 m in the first unit, 30 m in the second, and so on; the column heights
// run through those of the default bridge (6, 8.5, 10, 7, 5.5 m).
inline void MakeRepeatedBridge(CENTbridge& bridge, int count)
{
    const CENTbridge pattern;
    const double heights[] = {6.0, 8.5, 10.0, 7.0, 5.5};
    bridge.ClearAPs();
    double station = 0.0;
    for (int i = 0; i < count; ++i) {
        const int source = i == 0 ? 0 : (i == count - 1 ? pattern.GetAPCount() - 1 : (i % 3 == 0 ? 3 : 1));
        std::unique_ptr<CGeneralAPData> support = CloneSupport(pattern.AP(source));
        if (i > 0)
            station += ((i - 1) / 3) % 2 == 0 ? 25.0 : 30.0;
        support->m_dStation = station;
        if (SupportClassOf(*support) == FindSupportClass(static_cast<int>(ESupportKind::Pier), 0))
            static_cast<CPLLpier&>(*support).m_ColumnBody.m_dHeight = heights[(i - 1) % 5];
        bridge.InsertAP(i, std::move(support));
    }
}

}  // namespace bridgetest
