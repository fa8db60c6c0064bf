// The control library's module: the class factories of the control and its property page, the
// dispatch interface _DPictal, and the four exports through which the program registers and
// creates the control.
#include <atomic>
#include <memory>

#include <QApplication>
#include <QPointer>

#include "drawctl/PictalAbi.h"
#include "drawctl/PictalCtrl.h"
#include "drawctl/PictalPropPage.h"

// Unmangled names with default visibility, so the four exports below can be found by name even
// when the library hides its other symbols.
#define PICTAL_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The class id of the control.
constexpr CLSID kClsidPictal{0x13539D9F, 0x21C4, 0x423D, {0x85, 0xB0, 0xAE, 0x7A, 0x7D, 0x8C, 0xEC, 0x57}};
// QueryInterface also answers this id with the IDispatch pointer.
constexpr IID kDiidPictal{0x9E2AB903, 0xC75F, 0x4F7F, {0x81, 0xA4, 0x47, 0x70, 0xDA, 0xCD, 0x8F, 0xA4}};

// Counts every live object of this library, class factories included, since they also derive from
// CRefCounted.
std::atomic<int> g_objects{0};
std::atomic<int> g_locks{0};
// Once a widget of this library has existed, Qt may hold on to its classes: the library stays.
std::atomic<bool> g_usedQt{false};

// Reference counting shared by the objects of this library.
template <class Base>
class CRefCounted : public Base {
public:
    // The object counter is raised here and lowered in the destructor, which DllCanUnloadNow
    // relies on.
    CRefCounted() { ++g_objects; }
    virtual ~CRefCounted() { --g_objects; }
    uint32_t AddRef() override { return ++m_refs; }
    // The object deletes itself when the count reaches zero. The returned count is the value after
    // the decrement.
    uint32_t Release() override
    {
        const uint32_t n = --m_refs;
        if (n == 0) delete this;
        return n;
    }

private:
    // Starts at 1: the creator holds the first reference and must release it, as CreateInstance
    // and DllGetClassObject do after QueryInterface.
    std::atomic<uint32_t> m_refs{1};
};

// The control object: _DPictal and the window of a CPictalCtrl.
class CPictalObject final : public CRefCounted<IDispatch>, public IOleWindow {
public:
    // The widget is created without a parent until a host adopts it through GetWindow.
    CPictalObject() : m_ctrl(new CPictalCtrl) {}
    ~CPictalObject() override
    {
        // A control that no host has adopted dies with the object.
        if (m_ctrl && !m_ctrl->parent()) delete m_ctrl.data();
    }

    // IUnknown, IDispatch and the _DPictal id all give the same IDispatch pointer. Only IOleWindow
    // gives the other base's pointer.
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == kDiidPictal) {
            *object = static_cast<IDispatch*>(this);
        } else if (iid == IID_IOleWindow) {
            *object = static_cast<IOleWindow*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    // Both bases declare AddRef and Release. These overrides send both interfaces to the one
    // counter.
    uint32_t AddRef() override { return CRefCounted<IDispatch>::AddRef(); }
    uint32_t Release() override { return CRefCounted<IDispatch>::Release(); }

    HRESULT GetWindow(void** window) override
    {
        if (!window) return E_POINTER;
        *window = static_cast<QWidget*>(m_ctrl.data());
        // QPointer becomes null once the widget's parent has deleted it, so the pointer written is
        // then null and the call answers E_FAIL.
        return m_ctrl ? S_OK : E_FAIL;
    }

    HRESULT Invoke(DISPID id, uint16_t flags, const CVariant* args, size_t argCount, CVariant* result) override;

private:
    QPointer<CPictalCtrl> m_ctrl;
};

// Argument reader: converts in parameter order and remembers a mismatch.
struct CArgs {
    // Indexes are not checked against count. Invoke checks the argument count before any reader
    // runs.
    const CVariant* args;
    size_t count;
    bool ok = true;
    double D(size_t i) { return args[i].ToDouble(&ok); }
    int32_t L(size_t i) { return args[i].ToInt(&ok); }
    bool B(size_t i) { return args[i].ToBool(&ok); }
    std::string S(size_t i) { return args[i].ToString(&ok); }
    const double* P(size_t i) { return static_cast<const double*>(args[i].ToPointer(&ok)); }
};

HRESULT CPictalObject::Invoke(DISPID id, uint16_t flags, const CVariant* args, size_t argCount, CVariant* result)
{
    // A widget deleted by its host turns every later call into E_FAIL.
    if (!m_ctrl) return E_FAIL;
    CPictalCtrl& c = *m_ctrl;
    if (argCount && !args) return E_POINTER;
    CArgs a{args, argCount};
    // The count must match exactly: neither extra nor optional arguments are accepted.
    auto need = [&](size_t n) { return argCount == n; };
    auto put = [&] { return (flags & DISPATCH_PROPERTYPUT) != 0; };

    // Properties 1-8: a get without arguments, a put with the new value.
    if (id >= DISPID_PICTAL_SCALE && id <= DISPID_PICTAL_MOUSEENABLED) {
        if (put()) {
            if (!need(1)) return DISP_E_BADPARAMCOUNT;
            switch (id) {
            case DISPID_PICTAL_SCALE: c.SetScale(a.D(0)); break;
            case DISPID_PICTAL_XBASE: c.SetXbase(a.D(0)); break;
            case DISPID_PICTAL_YBASE: c.SetYbase(a.D(0)); break;
            case DISPID_PICTAL_XOFFSET: c.SetXoffset(a.D(0)); break;
            case DISPID_PICTAL_YOFFSET: c.SetYoffset(a.D(0)); break;
            case DISPID_PICTAL_AUTOFIT: {
                // The boolean properties change only when the conversion succeeded.
                bool v = a.B(0);
                if (a.ok) c.SetAutoFit(v);
                break;
            }
            case DISPID_PICTAL_AUTOCENTER: {
                bool v = a.B(0);
                if (a.ok) c.SetAutoCenter(v);
                break;
            }
            default: {
                bool v = a.B(0);
                if (a.ok) c.SetMouseEnabled(v);
                break;
            }
            }
            return a.ok ? S_OK : DISP_E_TYPEMISMATCH;
        }
        if (!need(0)) return DISP_E_BADPARAMCOUNT;
        CVariant v;
        switch (id) {
        case DISPID_PICTAL_SCALE: v = CVariant(c.GetScale()); break;
        case DISPID_PICTAL_XBASE: v = CVariant(c.GetXbase()); break;
        case DISPID_PICTAL_YBASE: v = CVariant(c.GetYbase()); break;
        case DISPID_PICTAL_XOFFSET: v = CVariant(c.GetXoffset()); break;
        case DISPID_PICTAL_YOFFSET: v = CVariant(c.GetYoffset()); break;
        case DISPID_PICTAL_AUTOFIT: v = CVariant(c.GetAutoFit()); break;
        case DISPID_PICTAL_AUTOCENTER: v = CVariant(c.GetAutoCenter()); break;
        default: v = CVariant(c.GetMouseEnabled()); break;
        }
        // Without a result slot the value is dropped and the call still succeeds.
        if (result) *result = v;
        return S_OK;
    }
    if (id == DISPID_PICTAL_XSHAPECOUNT) {
        // The shape count can only be read.
        if (put()) return CTL_E_SETNOTSUPPORTED;
        if (!need(0)) return DISP_E_BADPARAMCOUNT;
        if (result) *result = CVariant(int32_t(c.GetShapeCount()));
        return S_OK;
    }
    if (id < DISPID_PICTAL_XLINE || id > DISPID_PICTAL_ADDLAYER) return DISP_E_MEMBERNOTFOUND;
    // Ids 10 to 23 are methods, so a property put on them is refused.
    if (put()) return DISP_E_MEMBERNOTFOUND;

    // Indexed by id minus 10, in the order of PictalDispId. For example, id 17 (xDimension) gives
    // index 7 and needs 9 arguments, and id 19 (xPolyline) gives index 9 and needs 7. The table
    // must keep one entry for each id from 10 to 23.
    static const size_t kArgCounts[] = {8, 7, 9, 10, 8, 9, 0, 9, 0, 7, 1, 2, 2, 2};
    if (!need(kArgCounts[id - DISPID_PICTAL_XLINE])) return DISP_E_BADPARAMCOUNT;

    // Every argument is converted before anything changes.
    switch (id) {
    case DISPID_PICTAL_XLINE: {
        // All the arguments are read first and the shape is appended only if every conversion
        // succeeded, so a type mismatch leaves the control unchanged.
        double x1 = a.D(0), y1 = a.D(1), x2 = a.D(2), y2 = a.D(3);
        int col = a.L(4), w = a.L(5), t = a.L(6), vis = a.L(7);
        if (a.ok) c.xLine(x1, y1, x2, y2, col, w, t, vis);
        break;
    }
    case DISPID_PICTAL_XCIRCLE: {
        double x1 = a.D(0), y1 = a.D(1), r = a.D(2);
        int col = a.L(3), w = a.L(4), t = a.L(5), vis = a.L(6);
        if (a.ok) c.xCircle(x1, y1, r, col, w, t, vis);
        break;
    }
    case DISPID_PICTAL_XARC: {
        double x1 = a.D(0), y1 = a.D(1), r = a.D(2), st = a.D(3), sw = a.D(4);
        int col = a.L(5), w = a.L(6), t = a.L(7), vis = a.L(8);
        if (a.ok) c.xArc(x1, y1, r, st, sw, col, w, t, vis);
        break;
    }
    case DISPID_PICTAL_XRECTANGLE: {
        double x1 = a.D(0), y1 = a.D(1), h = a.D(2), wd = a.D(3), ang = a.D(4);
        int al = a.L(5), col = a.L(6), w = a.L(7), t = a.L(8), vis = a.L(9);
        if (a.ok) c.xRectangle(x1, y1, h, wd, ang, al, col, w, t, vis);
        break;
    }
    case DISPID_PICTAL_XTEXT: {
        double x1 = a.D(0), y1 = a.D(1);
        std::string s = a.S(2);
        int th = a.L(3);
        double ang = a.D(4);
        int al = a.L(5), col = a.L(6), vis = a.L(7);
        if (a.ok) c.xText(x1, y1, s, th, ang, al, col, vis);
        break;
    }
    case DISPID_PICTAL_XTITLE: {
        double x1 = a.D(0), y1 = a.D(1);
        std::string s = a.S(2);
        int th = a.L(3), l2l = a.L(4), l2t = a.L(5), col = a.L(6), w = a.L(7), vis = a.L(8);
        if (a.ok) c.xTitle(x1, y1, s, th, l2l, l2t, col, w, vis);
        break;
    }
    // xUpdate and xClean take no arguments and cannot fail a conversion.
    case DISPID_PICTAL_XUPDATE: c.xUpdate(); break;
    case DISPID_PICTAL_XDIMENSION: {
        double x1 = a.D(0), y1 = a.D(1), len = a.D(2), ang = a.D(3), ext = a.D(4);
        std::string s = a.S(5);
        int th = a.L(6), col = a.L(7), vis = a.L(8);
        if (a.ok) c.xDimension(x1, y1, len, ang, ext, s, th, col, vis);
        break;
    }
    case DISPID_PICTAL_XCLEAN: c.xClean(); break;
    case DISPID_PICTAL_XPOLYLINE: {
        const double* p = a.P(0);
        int n = a.L(1), cl = a.L(2), col = a.L(3), w = a.L(4), t = a.L(5), vis = a.L(6);
        if (a.ok) c.xPolyline(p, n, cl, col, w, t, vis);
        break;
    }
    case DISPID_PICTAL_ACTIVELAYER: {
        std::string s = a.S(0);
        // Without a result slot the layer is still activated.
        if (a.ok && result) *result = CVariant(c.ActiveLayer(s));
        else if (a.ok) c.ActiveLayer(s);
        break;
    }
    case DISPID_PICTAL_DELLAYER: {
        std::string s = a.S(0), alt = a.S(1);
        if (a.ok) {
            bool r = c.DelLayer(s, alt);
            if (result) *result = CVariant(r);
        }
        break;
    }
    case DISPID_PICTAL_SHOWLAYER: {
        std::string s = a.S(0);
        bool v = a.B(1);
        if (a.ok) {
            bool r = c.ShowLayer(s, v);
            if (result) *result = CVariant(r);
        }
        break;
    }
    // The only id left here is DISPID_PICTAL_ADDLAYER (23).
    default: {
        std::string s = a.S(0);
        bool v = a.B(1);
        if (a.ok) {
            bool r = c.AddLayer(s, v);
            if (result) *result = CVariant(r);
        }
        break;
    }
    }
    // A failed conversion is reported after the switch. No drawing method was called in that case.
    return a.ok ? S_OK : DISP_E_TYPEMISMATCH;
}

// The property page object: only its window.
class CPropPageObject final : public CRefCounted<IOleWindow> {
public:
    // The page widget is also created without a parent, and it is deleted with the object unless a
    // host has given it one.
    CPropPageObject() : m_page(new CPictalPropPage) {}
    ~CPropPageObject() override
    {
        if (m_page && !m_page->parent()) delete m_page.data();
    }
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IOleWindow) {
            *object = static_cast<IOleWindow*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT GetWindow(void** window) override
    {
        if (!window) return E_POINTER;
        *window = static_cast<QWidget*>(m_page.data());
        return m_page ? S_OK : E_FAIL;
    }

private:
    QPointer<CPictalPropPage> m_page;
};

template <class Object>
class CFactory final : public CRefCounted<IClassFactory> {
public:
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object) return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The object starts with one reference. QueryInterface adds one and Release drops the
    // creator's, so a failed QueryInterface deletes the object again.
    HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) override
    {
        if (!object) return E_POINTER;
        *object = nullptr;
        // Aggregation is not supported.
        if (outer) return CLASS_E_NOAGGREGATION;
        // A control is a window: it needs the application object of a Qt user interface.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return E_FAIL;
        // The flag is never cleared, so after the first creation DllCanUnloadNow always answers
        // S_FALSE.
        g_usedQt = true;
        Object* obj = new Object;
        HRESULT hr = obj->QueryInterface(iid, object);
        obj->Release();
        return hr;
    }
    HRESULT LockServer(bool lock) override
    {
        // The lock count is shared by both factories and is read by DllCanUnloadNow.
        lock ? ++g_locks : --g_locks;
        return S_OK;
    }
};

}  // namespace

PICTAL_EXPORT HRESULT DllRegisterServer(IComponentRegistrar* registrar)
{
    // The dispatch interface is described by the program's own header; there is no type library
    // to register apart from the classes.
    if (!registrar) return SELFREG_E_TYPELIB;
    // The first failure stops the registration. If the page fails, the control's registration
    // already made stays in place.
    if (FAILED(registrar->RegisterClass(kClsidPictal, "PICTAL.PictalCtrl.1", "Pictal Control", "Apartment")))
        return SELFREG_E_CLASS;
    if (FAILED(registrar->RegisterClass(CLSID_PictalPropPage, kPictalPropPageProgId, "Pictal Property Page",
                                        "Apartment")))
        return SELFREG_E_CLASS;
    return S_OK;
}

PICTAL_EXPORT HRESULT DllUnregisterServer(IComponentRegistrar* registrar)
{
    if (!registrar) return SELFREG_E_TYPELIB;
    // Both classes are unregistered even when the first call fails. Either failure gives
    // SELFREG_E_CLASS.
    HRESULT a = registrar->UnregisterClass(kClsidPictal);
    HRESULT b = registrar->UnregisterClass(CLSID_PictalPropPage);
    return FAILED(a) || FAILED(b) ? SELFREG_E_CLASS : S_OK;
}

PICTAL_EXPORT HRESULT DllGetClassObject(const CLSID* clsid, const IID* iid, void** object)
{
    if (!clsid || !iid || !object) return E_POINTER;
    *object = nullptr;
    IClassFactory* factory = nullptr;
    // A new factory is made for each call. The caller's reference comes from QueryInterface, and
    // the creator's first reference is released below.
    if (*clsid == kClsidPictal)
        factory = new CFactory<CPictalObject>;
    else if (*clsid == CLSID_PictalPropPage)
        factory = new CFactory<CPropPageObject>;
    else
        return CLASS_E_CLASSNOTAVAILABLE;
    HRESULT hr = factory->QueryInterface(*iid, object);
    factory->Release();
    return hr;
}

PICTAL_EXPORT HRESULT DllCanUnloadNow(void)
{
    // The library may be unloaded only with no live objects, no server locks, and no widget ever
    // created.
    return g_objects == 0 && g_locks == 0 && !g_usedQt ? S_OK : S_FALSE;
}
