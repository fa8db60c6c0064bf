#include "shell/ViewRegistry.h"

#include <map>

static std::map<int, ViewFactory>& Factories()
{
    static std::map<int, ViewFactory> factories;
    return factories;
}

static std::map<std::string, int>& Extensions()
{
    static std::map<std::string, int> extensions;
    return extensions;
}

void RegisterViewClass(int nodeId, ViewFactory factory, const std::string& extension)
{
    Factories()[nodeId] = std::move(factory);
    if (!extension.empty())
        Extensions()[extension] = nodeId;
}

int NodeForExtension(const std::string& extension)
{
    auto it = Extensions().find(extension);
    return it == Extensions().end() ? 0 : it->second;
}

ui::CForm* CreateRegisteredView(int nodeId)
{
    auto it = Factories().find(nodeId);
    return it == Factories().end() ? nullptr : it->second();
}

bool HasRegisteredView(int nodeId) { return Factories().count(nodeId) != 0; }
