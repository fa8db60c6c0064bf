/*
 * Keeps the per-user component registry file and creates components from it, in the manner of the
 * platform's class-object lookup. Registration loads a library, lets its DllRegisterServer fill a
 * CRegistrar, and only then applies the collected changes to the file under both the process mutex
 * and a file lock. When the file cannot be written, the changes go to a per-process table that
 * LookupComponent searches before the file. CoGetClassObject asks in-process class objects first,
 * then the registry, and loads the library and calls its DllGetClassObject. Loaded libraries are
 * cached by path until CoFreeUnusedLibraries finds them unused.
 */
#include "platform/ComponentRegistry.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/Archive.h"
#include "platform/ComponentIds.h"

namespace {

// Guards the in-process class objects, the loaded libraries and the registry file within the
// process; an advisory lock on "<registry>.lock" guards the file between processes.
std::recursive_mutex& RegistryMutex() {
    // Recursive because public calls nest while holding it, for example CoGetClassObject calls
    // LookupComponent, which locks again and then calls ReadComponentRegistry, which locks a third
    // time.
    static std::recursive_mutex m;
    return m;
}

struct TClassObject {
    CLSID clsid;
    IClassFactory* factory;
};
// Keyed by cookie; cookies only grow, so map order is registration order, which CoGetClassObject
// walks backwards.
std::map<uint32_t, TClassObject>& ClassObjects() {
    static std::map<uint32_t, TClassObject> m;
    return m;
}
// Starts at 1, so 0 is never handed out as a cookie.
uint32_t g_nextCookie = 1;

// Classes registered for this process only: those whose registration could not be written to the
// registry file (a configuration folder that cannot be written). They are looked up before the file.
std::vector<TComponentEntry>& ProcessEntries() {
    static std::vector<TComponentEntry> entries;
    return entries;
}

std::map<std::string, void*>& LoadedLibraries() {
    static std::map<std::string, void*> m;
    return m;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string AbsolutePath(const std::string& path) {
    char buf[PATH_MAX];
    // realpath succeeds only for an existing path and also resolves symbolic links; the fallbacks
    // just make a missing path absolute without checking it.
    if (realpath(path.c_str(), buf))
        return buf;
    if (!path.empty() && path[0] == '/')
        return path;
    if (getcwd(buf, sizeof buf))
        return std::string(buf) + "/" + path;
    return path;
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

std::vector<TComponentEntry> ParseRegistry(std::istream& in) {
    std::vector<TComponentEntry> entries;
    std::string line;
    bool inSection = false;
    // A section whose header does not parse clears inSection, so its keys are skipped instead of
    // landing on the previous entry; entries.back() is therefore only reached after a push.
    // Duplicate sections are both kept, and lookups take the first.
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            TComponentEntry e;
            // "[{…}]" becomes "{…}" by dropping the first and last character; the braces are then
            // required by FromString.
            inSection = GUID::FromString(line.substr(1, line.size() - 2), e.clsid);
            if (inSection)
                entries.push_back(e);
            continue;
        }
        if (!inSection)
            continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        TComponentEntry& e = entries.back();
        if (key == "Library")
            e.library = value;
        else if (key == "ProgID")
            e.progId = value;
        else if (key == "Name")
            e.name = value;
        else if (key == "ThreadingModel")
            e.threadingModel = value;
    }
    return entries;
}

std::vector<TComponentEntry> ReadRegistryFile(const std::string& path) {
    try {
        std::istringstream in(ReadWholeFile(path));  // only a regular file, never waited on
        return ParseRegistry(in);
    } catch (const CFileException&) {
        return {};
    }
}

bool MakeParentDirs(const std::string& path) {
    // Starts at index 1 so the leading '/' of an absolute path does not yield an empty directory
    // name; the last component is the file and is not created. For "/a/b/c.reg" this makes "/a"
    // and "/a/b".
    for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        const std::string dir = path.substr(0, pos);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// Writes the whole registry through the one replacing writer (a temporary file beside it, renamed
// over it once whole; only a regular file is replaced).
bool WriteRegistryFile(const std::string& path, const std::vector<TComponentEntry>& entries) {
    if (!MakeParentDirs(path))
        return false;
    const std::string text = FormatComponentRegistry(entries);
    try {
        WriteFileReplacing(path, [&text](CFile& file) { file.Write(text.data(), text.size()); });
        return true;
    } catch (const std::exception&) {  // told by the caller as a registry that cannot be written
        return false;
    }
}

// An advisory lock on "<registry>.lock" for a read-modify-write of the file.
class CRegistryFileLock {
public:
    // A lock file that cannot be opened leaves the read-modify-write unlocked rather than failing
    // it. The lock is held from construction to destruction, covering the read, the edit and the
    // write, so two processes cannot overwrite each other's changes.
    explicit CRegistryFileLock(const std::string& registryPath) {
        MakeParentDirs(registryPath);
        m_fd = open((registryPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd >= 0)
            flock(m_fd, LOCK_EX);
    }
    ~CRegistryFileLock() {
        if (m_fd >= 0) {
            flock(m_fd, LOCK_UN);
            close(m_fd);
        }
    }
    CRegistryFileLock(const CRegistryFileLock&) = delete;
    CRegistryFileLock& operator=(const CRegistryFileLock&) = delete;

private:
    int m_fd = -1;
};

// The registrar handed to a library's DllRegisterServer / DllUnregisterServer: it collects the
// changes, which are written only when the library reports success.
class CRegistrar : public IComponentRegistrar {
public:
    explicit CRegistrar(std::string library) : m_library(std::move(library)) {}
    HRESULT RegisterClass(const CLSID& clsid, const char* progId, const char* name,
                          const char* threadingModel) override {
        TComponentEntry e;
        e.clsid = clsid;
        e.library = m_library;
        e.progId = progId ? progId : "";
        e.name = name ? name : "";
        e.threadingModel = threadingModel ? threadingModel : "";
        // The registry is line-based, so a line break in a value could inject keys or sections;
        // the library path is checked the same way in RunRegistration.
        if (HasLineBreak(e.progId) || HasLineBreak(e.name) || HasLineBreak(e.threadingModel))
            return E_INVALIDARG;
        m_added.push_back(e);
        return S_OK;
    }
    HRESULT UnregisterClass(const CLSID& clsid) override {
        m_removed.push_back(clsid);
        return S_OK;
    }
    // Removes every class this registration touched.
    void Forget(std::vector<TComponentEntry>& entries) const {
        for (const CLSID& id : m_removed)
            std::erase_if(entries, [&](const TComponentEntry& e) { return e.clsid == id; });
        for (const TComponentEntry& add : m_added)
            std::erase_if(entries, [&](const TComponentEntry& e) { return e.clsid == add.clsid; });
    }
    // Removals run before additions, so a class that is both unregistered and registered in one
    // call ends up registered, and re-registering a class replaces its old entry rather than
    // duplicating it.
    void Apply(std::vector<TComponentEntry>& entries) const {
        for (const CLSID& id : m_removed)
            std::erase_if(entries, [&](const TComponentEntry& e) { return e.clsid == id; });
        for (const TComponentEntry& add : m_added) {
            std::erase_if(entries, [&](const TComponentEntry& e) { return e.clsid == add.clsid; });
            entries.push_back(add);
        }
    }

private:
    std::string m_library;
    std::vector<TComponentEntry> m_added;
    std::vector<CLSID> m_removed;
};

// Loads a library (or returns it when already loaded).
void* LoadLibrary(const std::string& path) {
    auto& libs = LoadedLibraries();
    auto it = libs.find(path);
    if (it != libs.end())
        return it->second;
    // RTLD_LOCAL keeps each library's exports out of the global namespace, so every library's
    // DllGetClassObject is found only through its own handle. A failed dlopen is not cached and is
    // retried on the next call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle)
        libs[path] = handle;
    return handle;
}

HRESULT RunRegistration(const std::string& libraryPath, bool doRegister) {
    // The lock order is always the process mutex first, then the file lock, and nothing in this
    // file takes them in the other order. The library stays loaded after registration.
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    const std::string lib = AbsolutePath(libraryPath);
    if (HasLineBreak(lib) || !FileExists(lib))
        return CO_E_DLLNOTFOUND;
    void* handle = LoadLibrary(lib);
    if (!handle)
        return CO_E_DLLNOTFOUND;
    const char* symbol = doRegister ? "DllRegisterServer" : "DllUnregisterServer";
    auto fn = reinterpret_cast<PFN_DllRegisterServer>(dlsym(handle, symbol));
    if (!fn)
        return CO_E_ERRORINDLL;
    CRegistrar registrar(lib);
    // The library runs before the file is touched; a failure here leaves both the file and the
    // process table unchanged.
    HRESULT hr = fn(&registrar);
    if (FAILED(hr))
        return hr;
    const std::string path = GetComponentRegistryPath();
    CRegistryFileLock fileLock(path);
    // An unreadable or absent file reads as empty, so a successful write then holds only this
    // registration's changes.
    std::vector<TComponentEntry> entries = ReadRegistryFile(path);
    registrar.Apply(entries);
    if (!WriteRegistryFile(path, entries)) {
        // Not lost for this process: its own table holds the change.
        registrar.Apply(ProcessEntries());
        return REGDB_E_WRITEREGDB;
    }
    registrar.Forget(ProcessEntries());  // the file holds the change now
    return hr;
}

}  // namespace

std::vector<TComponentEntry> ParseComponentRegistry(const std::string& text) {
    std::istringstream in(text);
    return ParseRegistry(in);
}

std::string FormatComponentRegistry(const std::vector<TComponentEntry>& entries) {
    std::ostringstream out;
    out << "; Talvor-S component registry\n";
    for (const TComponentEntry& e : entries) {
        out << '[' << e.clsid.ToString() << "]\n";
        out << "Library=" << e.library << '\n';
        if (!e.progId.empty())
            out << "ProgID=" << e.progId << '\n';
        if (!e.name.empty())
            out << "Name=" << e.name << '\n';
        if (!e.threadingModel.empty())
            out << "ThreadingModel=" << e.threadingModel << '\n';
    }
    return out.str();
}

std::string GetComponentRegistryPath() {
    // Without TALVOR_REGISTRY, with HOME "/home/u" and no XDG_CONFIG_HOME, this gives
    // "/home/u/.config/Talvor-S/components.reg". An empty variable counts as unset.
    if (const char* env = std::getenv("TALVOR_REGISTRY"); env && *env)
        return env;
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = ".config";
    return base + "/Talvor-S/components.reg";
}

std::vector<TComponentEntry> ReadComponentRegistry() {
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    return ReadRegistryFile(GetComponentRegistryPath());
}

HRESULT LookupComponent(const CLSID& clsid, TComponentEntry& entry) {
    {
        std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
        for (const TComponentEntry& e : ProcessEntries()) {
            if (e.clsid == clsid) {
                entry = e;
                return S_OK;
            }
        }
    }
    // The file is read afresh on every lookup, so changes by other processes are seen; the process
    // lock is released in between only when this is called from outside.
    for (const TComponentEntry& e : ReadComponentRegistry()) {
        if (e.clsid == clsid) {
            entry = e;
            return S_OK;
        }
    }
    return REGDB_E_CLASSNOTREG;
}

HRESULT RegisterServer(const std::string& libraryPath) { return RunRegistration(libraryPath, true); }

HRESULT UnregisterServer(const std::string& libraryPath) { return RunRegistration(libraryPath, false); }

HRESULT CoRegisterClassObject(const CLSID& clsid, IClassFactory* factory, uint32_t* cookie) {
    if (!factory || !cookie)
        return E_POINTER;
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    // The table's reference is taken here and released by CoRevokeClassObject.
    factory->AddRef();
    *cookie = g_nextCookie++;
    ClassObjects()[*cookie] = {clsid, factory};
    return S_OK;
}

HRESULT CoRevokeClassObject(uint32_t cookie) {
    IClassFactory* factory = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
        auto it = ClassObjects().find(cookie);
        if (it == ClassObjects().end())
            return E_INVALIDARG;
        factory = it->second.factory;
        ClassObjects().erase(it);
    }
    // Released after the mutex is unlocked, so a final release that destroys the factory does not
    // run while the registry is locked.
    factory->Release();
    return S_OK;
}

HRESULT CoGetClassObject(const CLSID& clsid, const IID& iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    // The most recently registered class object of the process wins.
    for (auto it = ClassObjects().rbegin(); it != ClassObjects().rend(); ++it) {
        if (it->second.clsid == clsid)
            return it->second.factory->QueryInterface(iid, object);
    }
    TComponentEntry entry;
    HRESULT hr = LookupComponent(clsid, entry);
    if (FAILED(hr))
        return hr;
    if (entry.library.empty() || !FileExists(entry.library))
        return CO_E_DLLNOTFOUND;
    void* handle = LoadLibrary(entry.library);
    if (!handle)
        return CO_E_DLLNOTFOUND;
    auto getClassObject = reinterpret_cast<PFN_DllGetClassObject>(dlsym(handle, "DllGetClassObject"));
    if (!getClassObject)
        return CO_E_ERRORINDLL;
    hr = getClassObject(&clsid, &iid, object);
    if (FAILED(hr))
        *object = nullptr;
    return hr;
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, const IID& iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    CComPtr<IClassFactory> factory;
    HRESULT hr = CoGetClassObject(clsid, IID_IClassFactory, factory.put());
    if (FAILED(hr))
        return hr;
    // Covers a class object that reports success but leaves the pointer null.
    if (!factory)
        return CLASS_E_CLASSNOTAVAILABLE;
    hr = factory->CreateInstance(outer, iid, object);
    if (FAILED(hr))
        *object = nullptr;
    return hr;
}

void CoFreeUnusedLibraries() {
    std::lock_guard<std::recursive_mutex> lock(RegistryMutex());
    auto& libs = LoadedLibraries();
    for (auto it = libs.begin(); it != libs.end();) {
        // A library without a DllCanUnloadNow export is never unloaded.
        auto canUnload = reinterpret_cast<PFN_DllCanUnloadNow>(dlsym(it->second, "DllCanUnloadNow"));
        if (canUnload && canUnload() == S_OK) {
            dlclose(it->second);
            it = libs.erase(it);
        } else {
            ++it;
        }
    }
}

const std::vector<TShippedComponent>& GetShippedComponents() {
    static const std::vector<TShippedComponent> list = {
        {CLSID_Pictal, "libPictal.so"},
        {CLSID_TalvorCalc, "libTalvorCalc.so"},
    };
    return list;
}

HRESULT RegisterShippedComponents(const std::string& programDir) {
    HRESULT first = S_OK;
    for (const TShippedComponent& c : GetShippedComponents()) {
        const std::string lib = AbsolutePath(programDir + "/" + c.libraryFile);
        TComponentEntry entry;
        // Skips only a class registered to exactly this absolute path whose file still exists; a
        // stale path or a different copy is registered again.
        if (SUCCEEDED(LookupComponent(c.clsid, entry)) && entry.library == lib && FileExists(lib))
            continue;
        HRESULT hr = RegisterServer(lib);
        // After a write failure the class sits in the process table, so the lookup below still
        // finds it.
        if (hr == REGDB_E_WRITEREGDB) {
            hr = S_FALSE;  // registered for this process only
            if (first == S_OK)
                first = S_FALSE;
        }
        if (SUCCEEDED(hr) && FAILED(LookupComponent(c.clsid, entry)))
            hr = SELFREG_E_CLASS;  // the library did not register the class it is shipped for
        // A failure replaces S_OK or S_FALSE but never an earlier failure. For example, the
        // drawing control registered only for this process sets S_FALSE, and a missing calculation
        // library then gives CO_E_DLLNOTFOUND as the result.
        if (FAILED(hr) && SUCCEEDED(first))
            first = hr;
    }
    return first;
}

HRESULT InvokeHelper(IDispatch* dispatch, DISPID id, uint16_t flags, CVariant* result,
                     std::initializer_list<CVariant> args) {
    if (!dispatch)
        return E_POINTER;
    // An empty list is passed as a null array with count 0.
    return dispatch->Invoke(id, flags, args.size() ? args.begin() : nullptr, args.size(), result);
}
