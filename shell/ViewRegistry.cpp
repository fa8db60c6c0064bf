/*
 * Keeps three process-wide tables that RegisterViewClass fills: factories by node id, node ids by
 * extension, and content probes in registration order. A lookup gives 0, nullptr or an empty
 * string when nothing matches.
 */
#include "shell/ViewRegistry.h"

#include <map>
#include <utility>
#include <vector>

// These are function-local statics, so registrations made from other static initialisers find the
// tables already built.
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

static std::vector<std::pair<std::string, DataFileProbe>>& Probes()
{
    static std::vector<std::pair<std::string, DataFileProbe>> probes;
    return probes;
}

void RegisterViewClass(int nodeId, ViewFactory factory, const std::string& extension, DataFileProbe probe)
{
    // Registering a node id again replaces its factory, and a later registration of an extension
    // redirects it to the new node.
    Factories()[nodeId] = std::move(factory);
    if (!extension.empty())
        Extensions()[extension] = nodeId;
    if (!extension.empty() && probe) {
        // Registering an extension's probe again drops the old one and appends the new one, so it
        // is asked last.
        std::erase_if(Probes(), [&](const auto& p) { return p.first == extension; });
        Probes().emplace_back(extension, std::move(probe));
    }
}

std::string ExtensionByContent(const std::string& path, const std::string& skipExtension)
{
    // Probes are asked in list order, and the first that accepts the file wins.
    for (const auto& [extension, probe] : Probes())
        if (extension != skipExtension && probe(path))
            return extension;
    return {};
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
