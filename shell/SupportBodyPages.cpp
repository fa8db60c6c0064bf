/*
 * Keeps one table for the whole process that maps each (kind, subtype) pair to its view values and
 * page factory. Registering overwrites an existing pair. Both lookups return null for a pair that
 * is not registered.
 */
#include "shell/SupportBodyPages.h"

#include <map>
#include <utility>

namespace {

struct TEntry {
    TSupportType type;
    SupportBodyPageFactory make;
};

std::map<std::pair<int, int>, TEntry>& Registry()
{
    // Built on first use, so registrations made during other files' static setup do not depend on
    // the order of initialisation.
    static std::map<std::pair<int, int>, TEntry> entries;
    return entries;
}

}  // namespace

void RegisterSupportBodyPage(int kind, int subtype, const TSupportType& type, SupportBodyPageFactory make)
{
    Registry()[{kind, subtype}] = TEntry {type, std::move(make)};
}

const TSupportType* FindSupportBodyPageType(int kind, int subtype)
{
    auto it = Registry().find({kind, subtype});
    return it == Registry().end() ? nullptr : &it->second.type;
}

std::unique_ptr<CSupportBodyPage> MakeSupportBodyPage(int kind, int subtype)
{
    auto it = Registry().find({kind, subtype});
    // A pair registered with an empty factory also yields no page.
    if (it == Registry().end() || !it->second.make)
        return nullptr;
    return it->second.make();
}
