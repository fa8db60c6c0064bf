#include "sketch/PictalRecorder.h"

#include <algorithm>
#include <cstdio>

#include "drawctl/PictalAbi.h"

std::string TPictalCall::ToString() const
{
    std::string s = CPictalRecorder::MemberName(id);
    if (flags & DISPATCH_PROPERTYPUT) s += "=";
    s += "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ",";
        const CVariant& a = args[i];
        char buf[64];
        switch (a.GetType()) {
        case CVariant::VT_BSTR: s += "\"" + a.ToString() + "\""; break;
        case CVariant::VT_PTR: s += "&"; break;
        case CVariant::VT_R8:
            std::snprintf(buf, sizeof buf, "%g", a.ToDouble());
            s += buf;
            break;
        default:
            std::snprintf(buf, sizeof buf, "%d", a.ToInt());
            s += buf;
            break;
        }
    }
    s += ")";
    return s;
}

CPictalRecorder::CPictalRecorder() = default;

HRESULT CPictalRecorder::QueryInterface(const IID& iid, void** object)
{
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

uint32_t CPictalRecorder::Release()
{
    const uint32_t n = --m_refs;
    if (n == 0) delete this;
    return n;
}

const char* CPictalRecorder::MemberName(DISPID id)
{
    static const char* names[] = {"?",      "Scale",     "Xbase",   "Ybase",       "Xoffset",  "Yoffset",
                                  "AutoFit", "AutoCenter", "MouseEnabled", "xShapeCount", "xLine",  "xCircle",
                                  "xArc",   "xRectangle", "xText",   "xTitle",      "xUpdate",  "xDimension",
                                  "xClean", "xPolyline", "ActiveLayer", "DelLayer", "ShowLayer", "AddLayer"};
    return id >= 1 && id <= 23 ? names[id] : names[0];
}

std::vector<TPictalCall> CPictalRecorder::CallsOf(DISPID id) const
{
    std::vector<TPictalCall> out;
    for (const TPictalCall& c : m_calls)
        if (c.id == id) out.push_back(c);
    return out;
}

HRESULT CPictalRecorder::Invoke(DISPID id, uint16_t flags, const CVariant* args, size_t argCount, CVariant* result)
{
    if (id < 1 || id > 23) return DISP_E_MEMBERNOTFOUND;
    TPictalCall call;
    call.id = id;
    call.flags = flags;
    call.args.assign(args, args + argCount);
    if (id <= DISPID_PICTAL_MOUSEENABLED) {
        if (flags & DISPATCH_PROPERTYPUT) {
            if (argCount != 1) return DISP_E_BADPARAMCOUNT;
            m_props[id] = args[0].ToDouble();
        } else if (result) {
            *result = id >= DISPID_PICTAL_AUTOFIT ? CVariant(m_props[id] != 0.0) : CVariant(m_props[id]);
        }
        m_calls.push_back(std::move(call));
        return S_OK;
    }
    switch (id) {
    case DISPID_PICTAL_XPOLYLINE:
        if (argCount == 7) {
            const double* p = static_cast<const double*>(args[0].ToPointer());
            const int n = args[1].ToInt();
            if (p && n > 0) call.points.assign(p, p + n);
        }
        break;
    case DISPID_PICTAL_XCLEAN: m_layers.assign(1, "0"); break;
    case DISPID_PICTAL_ADDLAYER:
        if (argCount >= 1 && std::find(m_layers.begin(), m_layers.end(), args[0].ToString()) == m_layers.end())
            m_layers.push_back(args[0].ToString());
        if (result) *result = CVariant(true);
        break;
    case DISPID_PICTAL_ACTIVELAYER:
        if (result) {
            const std::string name = argCount ? args[0].ToString() : std::string();
            *result = CVariant(name != "0" && std::find(m_layers.begin(), m_layers.end(), name) != m_layers.end());
        }
        break;
    case DISPID_PICTAL_XSHAPECOUNT:
        if (result) *result = CVariant(int32_t(1));
        break;
    default:
        if (result && id >= DISPID_PICTAL_ACTIVELAYER) *result = CVariant(true);
        break;
    }
    m_calls.push_back(std::move(call));
    return S_OK;
}
