#pragma once
// The six support classes a whole bridge is made of, each named by its (kind, subtype) pair:
//
//   kind, subtype   class           data file   operation
//   1, 0            CRIBabutment    ".rba"      1001
//   1, 1            CPLLabutment    ".pla"      1002
//   1, 2            CRTWabutment    ".rwa"      1003
//   2, 0            CPLLpier        ".prp"      1004
//   2, 1            CMURpier        ".mrp"      1005
//   2, 2            CHLWpier        ".hrp"      1006
//
// A support's pair is found by its exact class (a class derived from one of the six is none of
// them), so that a file never names a class it cannot make again.
#include <memory>
#include <string>

#include "platform/Archive.h"

class CGeneralAPData;
class CSoil;

// The kind of a support: an abutment at each end of the bridge, piers between them.
enum class ESupportKind : int { Abutment = 1, Pier = 2 };

struct TBridgeSupportClass {
    int kind;                 // ESupportKind as stored in the ".brg" type table
    int subtype;              // 0..2 within the kind
    int operation;            // the calculation service's operation code
    const char* typeName;     // "柱式桥墩", ...
    const char* extension;    // "prp", ...
    // A default object of the class (in the current design code).
    std::unique_ptr<CGeneralAPData> (*create)();
    // The class's whole-bridge stream operators; archive errors reach the caller.
    void (*write)(CArchive& ar, const CGeneralAPData& support);
    void (*read)(CArchive& ar, CGeneralAPData& support);
    // A copy of everything but the results (the class's assignment); both of this class.
    void (*assign)(CGeneralAPData& target, const CGeneralAPData& source);
};

// The class of a (kind, subtype) pair; none for a pair outside the six.
const TBridgeSupportClass* FindSupportClass(int kind, int subtype);
// The class of a support object; none for an object of another class.
const TBridgeSupportClass* SupportClassOf(const CGeneralAPData& support);
// A default object of the pair's class; none for a pair outside the six.
std::unique_ptr<CGeneralAPData> MakeSupport(int kind, int subtype);
// A copy of the support (everything but the results) as a new object of its class; none for an
// object of another class.
std::unique_ptr<CGeneralAPData> CloneSupport(const CGeneralAPData& support);
// The backfill behind a support: an abutment's own (edited on its body page and used by its own
// calculation); none for a pier.
const CSoil* SupportBackfill(const CGeneralAPData& support);
