// Placeholder of CENTbridge::PrepareCalculation so that the bridge links before BridgeRun.cpp defines it;
// this file goes away in the change that adds BridgeRun.cpp.
#include "bridge/ENTbridge.h"

int CENTbridge::PrepareCalculation() { return CGeneralData::PrepareCalculation(); }
