#pragma once
// The component model of the program: class identifiers, reference-counted interfaces, class
// factories, a dispatch interface with a small variant, and the entry points that a component
// library exports. This header defines types only (no functions to link), so a component library
// such as the drawing control includes it without linking anything of the program.
//
// A component library exports, with C linkage:
//   HRESULT DllRegisterServer(IComponentRegistrar* registrar);
//   HRESULT DllUnregisterServer(IComponentRegistrar* registrar);
//   HRESULT DllGetClassObject(const CLSID* clsid, const IID* iid, void** object);
//   HRESULT DllCanUnloadNow(void);
// The registrar records classes under the library that the host is registering (see
// platform/ComponentRegistry.h); the library never needs to know its own path.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

using HRESULT = int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT REGDB_E_WRITEREGDB = static_cast<HRESULT>(0x80040151u);
constexpr HRESULT SELFREG_E_TYPELIB = static_cast<HRESULT>(0x80040200u);
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);
constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x800401F8u);
constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);

inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline bool FAILED(HRESULT hr) { return hr < 0; }

// A class or interface identifier in the registry form "{13539D9F-21C4-423D-85B0-AE7A7D8CEC57}".
struct GUID {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};

    bool operator==(const GUID& o) const {
        return Data1 == o.Data1 && Data2 == o.Data2 && Data3 == o.Data3 &&
               std::memcmp(Data4, o.Data4, sizeof Data4) == 0;
    }
    bool operator!=(const GUID& o) const { return !(*this == o); }

    // The registry form, upper-case hexadecimal with braces.
    std::string ToString() const {
        char buf[40];
        std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                      static_cast<unsigned>(Data1), static_cast<unsigned>(Data2),
                      static_cast<unsigned>(Data3), Data4[0], Data4[1], Data4[2], Data4[3],
                      Data4[4], Data4[5], Data4[6], Data4[7]);
        return buf;
    }

    // Parses the registry form (braces required, hexadecimal in either case); false when the text
    // is not one.
    static bool FromString(const std::string& text, GUID& out) {
        static const char pattern[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
        if (text.size() != sizeof pattern - 1)
            return false;
        uint8_t bytes[16];
        int nibbles = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (pattern[i] != 'X') {
                if (c != pattern[i])
                    return false;
                continue;
            }
            int v;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            else if (c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else
                return false;
            if (nibbles % 2 == 0)
                bytes[nibbles / 2] = static_cast<uint8_t>(v << 4);
            else
                bytes[nibbles / 2] |= static_cast<uint8_t>(v);
            ++nibbles;
        }
        GUID g;
        g.Data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
        g.Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
        g.Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
        std::memcpy(g.Data4, bytes + 8, 8);
        out = g;
        return true;
    }
};
using CLSID = GUID;
using IID = GUID;

// The base of every interface: reference counting and interface queries.
class IUnknown {
public:
    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

// Creates the instances of one class.
class IClassFactory : public IUnknown {
public:
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// A value passed through a dispatch interface. Strings are UTF-8 like every string inside the
// program; a pointer is only meaningful in-process (the drawing control's polyline takes the
// address of the caller's array of doubles).
class CVariant {
public:
    enum Type : uint8_t { VT_EMPTY = 0, VT_I4 = 3, VT_R8 = 5, VT_BSTR = 8, VT_BOOL = 11, VT_PTR = 26 };

    CVariant() = default;
    CVariant(int32_t v) : m_type(VT_I4), m_int(v) {}
    CVariant(double v) : m_type(VT_R8), m_double(v) {}
    CVariant(bool v) : m_type(VT_BOOL), m_int(v ? 1 : 0) {}
    CVariant(const char* v) : m_type(VT_BSTR), m_string(v ? v : "") {}
    CVariant(std::string v) : m_type(VT_BSTR), m_string(std::move(v)) {}
    CVariant(void* v) : m_type(VT_PTR), m_ptr(v) {}
    CVariant(const double* v) : m_type(VT_PTR), m_ptr(const_cast<double*>(v)) {}

    Type GetType() const { return m_type; }
    bool IsEmpty() const { return m_type == VT_EMPTY; }

    // Conversions in the manner of the dispatch interface's argument coercion; `ok` is cleared when
    // the value cannot be converted (a string that is not a number, a pointer to a number).
    int32_t ToInt(bool* ok = nullptr) const {
        switch (m_type) {
        case VT_I4:
        case VT_BOOL: return m_int;
        case VT_R8: return static_cast<int32_t>(m_double);
        case VT_EMPTY: return 0;
        default: break;
        }
        if (ok)
            *ok = false;
        return 0;
    }
    double ToDouble(bool* ok = nullptr) const {
        switch (m_type) {
        case VT_I4:
        case VT_BOOL: return m_int;
        case VT_R8: return m_double;
        case VT_EMPTY: return 0.0;
        default: break;
        }
        if (ok)
            *ok = false;
        return 0.0;
    }
    bool ToBool(bool* ok = nullptr) const {
        switch (m_type) {
        case VT_I4:
        case VT_BOOL: return m_int != 0;
        case VT_R8: return m_double != 0.0;
        case VT_EMPTY: return false;
        default: break;
        }
        if (ok)
            *ok = false;
        return false;
    }
    std::string ToString(bool* ok = nullptr) const {
        if (m_type == VT_BSTR)
            return m_string;
        if (m_type == VT_EMPTY)
            return {};
        if (ok)
            *ok = false;
        return {};
    }
    void* ToPointer(bool* ok = nullptr) const {
        if (m_type == VT_PTR)
            return m_ptr;
        if (m_type == VT_EMPTY)
            return nullptr;
        if (ok)
            *ok = false;
        return nullptr;
    }

private:
    Type m_type = VT_EMPTY;
    int32_t m_int = 0;
    double m_double = 0.0;
    void* m_ptr = nullptr;
    std::string m_string;
};

using DISPID = int32_t;
enum : uint16_t {
    DISPATCH_METHOD = 0x1,
    DISPATCH_PROPERTYGET = 0x2,
    DISPATCH_PROPERTYPUT = 0x4,
};

// Late-bound calls by dispatch id. Arguments are in the order of the member's parameter list (not
// reversed); a property put passes the new value as its one argument. `result` may be null.
// Unknown ids answer DISP_E_MEMBERNOTFOUND, a wrong argument count DISP_E_BADPARAMCOUNT, an
// argument that does not convert DISP_E_TYPEMISMATCH.
class IDispatch : public IUnknown {
public:
    virtual HRESULT Invoke(DISPID id, uint16_t flags, const CVariant* args, size_t argCount,
                           CVariant* result) = 0;

protected:
    ~IDispatch() = default;
};

// What a component library's DllRegisterServer and DllUnregisterServer talk to.
class IComponentRegistrar {
public:
    // Records the class under the library being registered. threadingModel: "Apartment", "Both"...
    virtual HRESULT RegisterClass(const CLSID& clsid, const char* progId, const char* name,
                                  const char* threadingModel) = 0;
    virtual HRESULT UnregisterClass(const CLSID& clsid) = 0;

protected:
    ~IComponentRegistrar() = default;
};

// The interface identifiers of the program's own interfaces.
inline constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Signatures of the exports of a component library.
extern "C" {
typedef HRESULT (*PFN_DllRegisterServer)(IComponentRegistrar* registrar);
typedef HRESULT (*PFN_DllUnregisterServer)(IComponentRegistrar* registrar);
typedef HRESULT (*PFN_DllGetClassObject)(const CLSID* clsid, const IID* iid, void** object);
typedef HRESULT (*PFN_DllCanUnloadNow)(void);
}

// Holds one reference to an interface and releases it.
template <class T>
class CComPtr {
public:
    CComPtr() = default;
    CComPtr(std::nullptr_t) {}
    // Takes over a reference the caller already owns.
    static CComPtr Attach(T* p) {
        CComPtr c;
        c.m_p = p;
        return c;
    }
    CComPtr(const CComPtr& o) : m_p(o.m_p) {
        if (m_p)
            m_p->AddRef();
    }
    CComPtr(CComPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    CComPtr& operator=(CComPtr o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }
    ~CComPtr() { Release(); }
    void Release() {
        if (m_p)
            std::exchange(m_p, nullptr)->Release();
    }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // For out-parameters: releases what is held and returns the slot.
    void** put() {
        Release();
        return reinterpret_cast<void**>(&m_p);
    }

private:
    T* m_p = nullptr;
};
