// Placeholder of CENTbridge::WriteTextReport so that the bridge links before BridgeBook.cpp defines it;
// this file goes away in the change that adds BridgeBook.cpp.
#include "bridge/ENTbridge.h"

void CENTbridge::WriteTextReport(CUnicodeTextFile*, int, int, int) {}
