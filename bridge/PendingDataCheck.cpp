// Placeholder of CENTbridge::WriteDataCheck so that the bridge links before BridgeDataCheck.cpp defines it;
// this file goes away in the change that adds BridgeDataCheck.cpp.
#include "bridge/ENTbridge.h"

void CENTbridge::WriteDataCheck(CUnicodeTextFile*, CMS_Word*, int, int) {}
