/*
 * Gives each of the six support classes one row in a fixed table: its (kind, subtype) pair,
 * operation code, type name, extension and four function pointers built from templates. A row is
 * found either by its pair or by the object's exact dynamic type. Support objects are made and
 * copied only through a row's function pointers. A clone is a default object of the row's class
 * that then takes the source by that class's assignment.
 */
#include "bridge/BridgeSupports.h"

#include <typeinfo>

#include "abutments/PLLabutment.h"
#include "abutments/RIBabutment.h"
#include "abutments/RTWabutment.h"
#include "piers/HLWpier.h"
#include "piers/MURpier.h"
#include "piers/PLLpier.h"

namespace {

template <typename T>
std::unique_ptr<CGeneralAPData> Create()
{
    return std::make_unique<T>();
}

template <typename T>
void Write(CArchive& ar, const CGeneralAPData& support)
{
    // The cast is unchecked, so callers pass only an object whose class matched this row.
    ar << static_cast<const T&>(support);
}

template <typename T>
void Read(CArchive& ar, CGeneralAPData& support)
{
    ar >> static_cast<T&>(support);
}

template <typename T>
void Assign(CGeneralAPData& target, const CGeneralAPData& source)
{
    static_cast<T&>(target) = static_cast<const T&>(source);
}

template <typename T>
constexpr TBridgeSupportClass Entry(ESupportKind kind, int subtype)
{
    // The operation code, type name and extension come from each class's static members.
    return {static_cast<int>(kind), subtype, T::kOperation, T::kTypeName, T::kExtension, &Create<T>, &Write<T>,
        &Read<T>, &Assign<T>};
}

struct TClassRow {
    TBridgeSupportClass entry;
    const std::type_info& type;
};

const TClassRow kClasses[] = {
    {Entry<CRIBabutment>(ESupportKind::Abutment, 0), typeid(CRIBabutment)},
    {Entry<CPLLabutment>(ESupportKind::Abutment, 1), typeid(CPLLabutment)},
    {Entry<CRTWabutment>(ESupportKind::Abutment, 2), typeid(CRTWabutment)},
    {Entry<CPLLpier>(ESupportKind::Pier, 0), typeid(CPLLpier)},
    {Entry<CMURpier>(ESupportKind::Pier, 1), typeid(CMURpier)},
    {Entry<CHLWpier>(ESupportKind::Pier, 2), typeid(CHLWpier)},
};

}  // namespace

const TBridgeSupportClass* FindSupportClass(int kind, int subtype)
{
    for (const TClassRow& row : kClasses)
        if (row.entry.kind == kind && row.entry.subtype == subtype)
            return &row.entry;
    return nullptr;
}

const TBridgeSupportClass* SupportClassOf(const CGeneralAPData& support)
{
    for (const TClassRow& row : kClasses)
        if (typeid(support) == row.type)
            return &row.entry;
    return nullptr;
}

std::unique_ptr<CGeneralAPData> MakeSupport(int kind, int subtype)
{
    const TBridgeSupportClass* c = FindSupportClass(kind, subtype);
    return c ? c->create() : nullptr;
}

std::unique_ptr<CGeneralAPData> CloneSupport(const CGeneralAPData& support)
{
    const TBridgeSupportClass* c = SupportClassOf(support);
    if (!c)
        return nullptr;
    std::unique_ptr<CGeneralAPData> copy = c->create();
    // Both objects are of the class found from the support's own type, as assign expects.
    c->assign(*copy, support);
    return copy;
}

const CSoil* SupportBackfill(const CGeneralAPData& support)
{
    // Unlike SupportClassOf, dynamic_cast also accepts classes derived from these abutments, and
    // any pier falls through to nullptr.
    if (const auto* rib = dynamic_cast<const CRIBabutment*>(&support))
        return &rib->m_BackfillSoil;
    if (const auto* column = dynamic_cast<const CPLLabutment*>(&support))
        return &column->m_BackfillSoil;
    if (const auto* wall = dynamic_cast<const CRTWabutment*>(&support))
        return &wall->m_BackfillSoil;
    return nullptr;
}
