#pragma once
// The per-user component registry and the creation of components by class identifier.
//
// The registry is a text file in the per-user configuration folder
// ($XDG_CONFIG_HOME or ~/.config, subfolder Talvor-S, file "components.reg"); the environment
// variable TALVOR_REGISTRY names another file (tests use one in a temporary folder). Each class is
// one section:
//
//   [{13539D9F-21C4-423D-85B0-AE7A7D8CEC57}]
//   Library=/opt/talvor/libPictal.so
//   ProgID=PICTAL.PictalCtrl.1
//   Name=Pictal Control
//   ThreadingModel=Apartment
//
// A library is registered by loading it and calling its DllRegisterServer with a registrar that
// records its classes under the library's absolute path; the file is rewritten through a temporary
// file and a rename, so a reader never sees half a file.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Component.h"

struct TComponentEntry {
    CLSID clsid;
    std::string library;  // absolute path of the shared library
    std::string progId;
    std::string name;
    std::string threadingModel;
};

// The registry file in use (TALVOR_REGISTRY or the per-user default).
std::string GetComponentRegistryPath();

// Every registered class, in file order; an absent or unreadable file gives an empty list.
std::vector<TComponentEntry> ReadComponentRegistry();

// The registry file's text and its entries (what the file reader and writer use): a section whose
// header is no class identifier is skipped with its lines, unknown keys are ignored.
std::vector<TComponentEntry> ParseComponentRegistry(const std::string& text);
std::string FormatComponentRegistry(const std::vector<TComponentEntry>& entries);

// The entry of a class; REGDB_E_CLASSNOTREG when it is not registered.
HRESULT LookupComponent(const CLSID& clsid, TComponentEntry& entry);

// Loads the library and runs its DllRegisterServer / DllUnregisterServer. CO_E_DLLNOTFOUND when the
// library cannot be loaded, CO_E_ERRORINDLL when it lacks the export, REGDB_E_WRITEREGDB when the
// registry file cannot be written (the classes are then registered for this process only, looked
// up before the file), else what the library returns.
HRESULT RegisterServer(const std::string& libraryPath);
HRESULT UnregisterServer(const std::string& libraryPath);

// Makes a class object of this process available to CoCreateInstance under the class identifier
// (taking precedence over the registry); the cookie revokes it.
HRESULT CoRegisterClassObject(const CLSID& clsid, IClassFactory* factory, uint32_t* cookie);
HRESULT CoRevokeClassObject(uint32_t cookie);

// The class factory of a class: a class object of this process, or the registered library's
// DllGetClassObject. Libraries stay loaded until CoFreeUnusedLibraries finds them unused.
HRESULT CoGetClassObject(const CLSID& clsid, const IID& iid, void** object);

// Creates an instance of the class and queries the interface.
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** object);

// Unloads the libraries whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

// A component that the program ships beside its executable.
struct TShippedComponent {
    CLSID clsid;
    const char* libraryFile;  // file name in the program folder
};
// The components shipped with the program: the drawing control and the calculation service.
const std::vector<TShippedComponent>& GetShippedComponents();

// Registers each shipped component whose class is not registered, or is registered to a library
// other than the one beside this program (or one that no longer exists). A registry file that cannot
// be written (its folder cannot be) leaves them registered for this process only, so the program
// still finds its own components. Returns S_OK when every component is registered afterwards, S_FALSE
// when some only for this process, else the first failure (the others are still tried).
HRESULT RegisterShippedComponents(const std::string& programDir);

// Calls a dispatch member with the arguments in parameter order.
HRESULT InvokeHelper(IDispatch* dispatch, DISPID id, uint16_t flags, CVariant* result,
                     std::initializer_list<CVariant> args = {});
