// The library as the program sees it: registered into the component registry, created by its class
// identifier and driven through _DPictal.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "drawctl/PictalAbi.h"
#include "drawctl/PictalCtrl.h"
#include "platform/ComponentIds.h"
#include "platform/ComponentRegistry.h"
#include "testsupport/TestSupport.h"

namespace {

// Declared with C linkage so that LibraryPath can take its address and ask the loader which shared
// object holds it.
extern "C" HRESULT DllGetClassObject(const CLSID* clsid, const IID* iid, void** object);

// The control library as loaded into this test.
std::string LibraryPath()
{
    Dl_info info{};
    // dladdr names the object that holds DllGetClassObject. If it fails or gives no file name, the
    // path falls back to libPictal.so in the test binary folder.
    if (dladdr(reinterpret_cast<void*>(&DllGetClassObject), &info) && info.dli_fname) return info.dli_fname;
    return testsupport::BinaryDir() + "/libPictal.so";
}

class PictalModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Points the component registry at a file in this test's own temporary folder, so
        // registration never touches another registry; RegistersItsClassAndIsCreatedByIt reads
        // this same file back as text. TearDown removes the variable again.
        setenv("TALVOR_REGISTRY", m_dir.File("components.reg").c_str(), 1);
        m_library = LibraryPath();
    }
    void TearDown() override { unsetenv("TALVOR_REGISTRY"); }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions that
    // return void. On failure it returns an empty pointer, which each caller stops on with
    // ASSERT_TRUE.
    CComPtr<IDispatch> Create()
    {
        CComPtr<IDispatch> d;
        EXPECT_EQ(RegisterServer(m_library), S_OK);
        EXPECT_EQ(CoCreateInstance(CLSID_Pictal, nullptr, IID_IDispatch, d.put()), S_OK);
        return d;
    }
    // The window that IOleWindow hands out is taken as a QWidget and cast down to the control. The
    // result is null when the interface is refused or the widget is not a CPictalCtrl, since a
    // dynamic_cast of a null pointer stays null.
    static CPictalCtrl* Ctrl(IDispatch* d)
    {
        CComPtr<IOleWindow> w;
        if (d->QueryInterface(IID_IOleWindow, w.put()) != S_OK) return nullptr;
        void* widget = nullptr;
        w->GetWindow(&widget);
        return dynamic_cast<CPictalCtrl*>(static_cast<QWidget*>(widget));
    }
    // A property read passes no arguments and takes its value in v. Any HRESULT other than S_OK is
    // recorded as a failure, but the call still returns v.
    static CVariant Get(IDispatch* d, DISPID id)
    {
        CVariant v;
        EXPECT_EQ(d->Invoke(id, DISPATCH_PROPERTYGET, nullptr, 0, &v), S_OK);
        return v;
    }

    testsupport::TempDir m_dir;
    std::string m_library;
};

TEST_F(PictalModule, RegistersItsClassAndIsCreatedByIt)
{
    ASSERT_EQ(RegisterServer(m_library), S_OK);
    TComponentEntry e;
    ASSERT_EQ(LookupComponent(CLSID_Pictal, e), S_OK);
    EXPECT_EQ(e.progId, "PICTAL.PictalCtrl.1");
    EXPECT_EQ(e.name, "Pictal Control");
    EXPECT_EQ(e.threadingModel, "Apartment");
    std::ifstream in(m_dir.File("components.reg"));
    std::stringstream text;
    text << in.rdbuf();
    // The written registry file must hold both braced identifier strings verbatim.
    EXPECT_NE(text.str().find("{13539D9F-21C4-423D-85B0-AE7A7D8CEC57}"), std::string::npos);
    EXPECT_NE(text.str().find("{C548B77A-A319-4654-B73A-28CF0C27C697}"), std::string::npos);

    CComPtr<IDispatch> d;
    ASSERT_EQ(CoCreateInstance(CLSID_Pictal, nullptr, IID_IDispatch, d.put()), S_OK);
    ASSERT_NE(Ctrl(d.get()), nullptr);
    CComPtr<IDispatch> byIid;
    // The object from CoCreateInstance must also answer QueryInterface for the control's own
    // dispatch interface id.
    EXPECT_EQ(d->QueryInterface(DIID__DPictal, byIid.put()), S_OK);

    ASSERT_EQ(UnregisterServer(m_library), S_OK);
    // After unregistering, a lookup of the same class must report it as not registered.
    EXPECT_EQ(LookupComponent(CLSID_Pictal, e), REGDB_E_CLASSNOTREG);
}

TEST_F(PictalModule, DispatchPropertiesAndErrors)
{
    CComPtr<IDispatch> d = Create();
    ASSERT_TRUE(d);
    // A fresh control has scale 1, zero bases and offsets, all three flags off, and already counts
    // one shape.
    EXPECT_EQ(Get(d.get(), DISPID_PICTAL_SCALE).ToDouble(), 1.0);
    for (DISPID id : {DISPID_PICTAL_XBASE, DISPID_PICTAL_YBASE, DISPID_PICTAL_XOFFSET, DISPID_PICTAL_YOFFSET})
        EXPECT_EQ(Get(d.get(), id).ToDouble(), 0.0);
    for (DISPID id : {DISPID_PICTAL_AUTOFIT, DISPID_PICTAL_AUTOCENTER, DISPID_PICTAL_MOUSEENABLED})
        EXPECT_FALSE(Get(d.get(), id).ToBool());
    EXPECT_EQ(Get(d.get(), DISPID_PICTAL_XSHAPECOUNT).ToInt(), 1);

    CVariant v(2.5);
    EXPECT_EQ(d->Invoke(DISPID_PICTAL_SCALE, DISPATCH_PROPERTYPUT, &v, 1, nullptr), S_OK);
    EXPECT_EQ(Get(d.get(), DISPID_PICTAL_SCALE).ToDouble(), 2.5);
    CVariant on(true);
    EXPECT_EQ(d->Invoke(DISPID_PICTAL_MOUSEENABLED, DISPATCH_PROPERTYPUT, &on, 1, nullptr), S_OK);
    // Any property write, even of a flag, must mark the control as modified.
    EXPECT_TRUE(Ctrl(d.get())->IsModified());

    CVariant count(int32_t(5));
    // The shape count is read-only, so writing it is refused with the control error code.
    EXPECT_EQ(d->Invoke(DISPID_PICTAL_XSHAPECOUNT, DISPATCH_PROPERTYPUT, &count, 1, nullptr), CTL_E_SETNOTSUPPORTED);
    EXPECT_EQ(d->Invoke(24, DISPATCH_METHOD, nullptr, 0, nullptr), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(d->Invoke(0, DISPATCH_METHOD, nullptr, 0, nullptr), DISP_E_MEMBERNOTFOUND);
    // Three values where a line takes eight is refused for its count before any value is looked
    // at.
    EXPECT_EQ(InvokeHelper(d.get(), DISPID_PICTAL_XLINE, DISPATCH_METHOD, nullptr, {0.0, 0.0, 1.0}),
              DISP_E_BADPARAMCOUNT);
    // A string where a number belongs: refused, and nothing is drawn.
    EXPECT_EQ(InvokeHelper(d.get(), DISPID_PICTAL_XLINE, DISPATCH_METHOD, nullptr,
                           {0.0, 0.0, "x", 1.0, int32_t(0), int32_t(1), int32_t(0), int32_t(1)}),
              DISP_E_TYPEMISMATCH);
    // Still 1: the refused call added no shape.
    EXPECT_EQ(Get(d.get(), DISPID_PICTAL_XSHAPECOUNT).ToInt(), 1);
}

TEST_F(PictalModule, DrawingMethodsInInterfaceOrder)
{
    CComPtr<IDispatch> d = Create();
    ASSERT_TRUE(d);
    CPictalCtrl* c = Ctrl(d.get());
    ASSERT_NE(c, nullptr);
    // The last argument of every drawing call is this visibility flag.
    const int32_t vis = 1, hid = 0;
    // Streams the DISPID into a failure message, so a failing call names which method it was.
    auto call = [&](DISPID id, std::initializer_list<CVariant> args) {
        CVariant r;
        EXPECT_EQ(InvokeHelper(d.get(), id, DISPATCH_METHOD, &r, args), S_OK) << id;
        return r;
    };
    // Adding layer L1 makes it current: the line checked at 154 reports L1 as its layer.
    EXPECT_TRUE(call(DISPID_PICTAL_ADDLAYER, {"L1", true}).ToBool());
    call(DISPID_PICTAL_XLINE, {1.0, 2.0, 3.0, 4.0, int32_t(255), int32_t(2), int32_t(1), vis});
    call(DISPID_PICTAL_XCIRCLE, {1.0, 2.0, 3.0, int32_t(0), int32_t(1), int32_t(0), vis});
    call(DISPID_PICTAL_XARC, {1.0, 2.0, 3.0, 45.0, -90.0, int32_t(0), int32_t(1), int32_t(0), vis});
    call(DISPID_PICTAL_XRECTANGLE, {1.0, 2.0, 3.0, 4.0, 30.0, int32_t(8), int32_t(0), int32_t(1), int32_t(0), vis});
    call(DISPID_PICTAL_XTEXT, {1.0, 2.0, "桥墩", int32_t(100), 90.0, int32_t(14), int32_t(0), vis});
    call(DISPID_PICTAL_XTITLE, {1.0, 2.0, "立面", int32_t(200), int32_t(20), int32_t(20), int32_t(0), int32_t(20), vis});
    call(DISPID_PICTAL_XDIMENSION, {1.0, 2.0, 12.0, 0.0, 60.0, "", int32_t(100), int32_t(255), hid});
    // The values 0 to 95 as 48 x,y pairs. The second call below passes a count of 3, which gives
    // no whole pair and so an empty polyline (checked at 180).
    double pts[96];
    for (int i = 0; i < 96; ++i) pts[i] = i;
    call(DISPID_PICTAL_XPOLYLINE, {static_cast<const double*>(pts), int32_t(96), int32_t(1), int32_t(0), int32_t(1),
                                   int32_t(0), vis});
    call(DISPID_PICTAL_XPOLYLINE, {static_cast<const double*>(pts), int32_t(3), int32_t(0), int32_t(0), int32_t(1),
                                   int32_t(0), vis});
    // Ten shapes: the one a fresh control already holds at index 0, plus the nine added here. So
    // the drawn shapes start at index 1, in call order.
    ASSERT_EQ(c->Shapes().size(), 10u);
    EXPECT_EQ(Get(d.get(), DISPID_PICTAL_XSHAPECOUNT).ToInt(), 9);  // the hidden dimension does not count

    auto* line = dynamic_cast<CXLine*>(c->Shapes()[1].get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->m_p2.y, 4.0);
    EXPECT_EQ(line->Colour(), 255);
    EXPECT_EQ(line->LineType(), 1);
    EXPECT_EQ(line->GetLayer(), "L1");
    auto* arc = dynamic_cast<CXArc*>(c->Shapes()[3].get());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->m_sweepAngle, -90.0);
    auto* rect = dynamic_cast<CXRectangle*>(c->Shapes()[4].get());
    ASSERT_NE(rect, nullptr);
    // The rectangle call passes height then width: 3.0 then 4.0.
    EXPECT_EQ(rect->m_height, 3.0);
    EXPECT_EQ(rect->m_width, 4.0);
    EXPECT_EQ(rect->m_alignment, 8);
    auto* text = dynamic_cast<CXText*>(c->Shapes()[5].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_text, "桥墩");
    EXPECT_EQ(text->m_textAngle, 90.0);
    auto* title = dynamic_cast<CXTitle*>(c->Shapes()[6].get());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->m_line2line, 20);
    EXPECT_EQ(title->LineWidth(), 20);
    auto* dim = dynamic_cast<CXDimension*>(c->Shapes()[7].get());
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->m_dimExtLineAngle, 60.0);
    EXPECT_FALSE(dim->IsVisible());
    auto* poly = dynamic_cast<CXPolyline*>(c->Shapes()[8].get());
    ASSERT_NE(poly, nullptr);
    // 96 values make 48 points, and the last y is pts[95] = 95.
    ASSERT_EQ(poly->m_points.size(), 48u);
    EXPECT_EQ(poly->m_points[47].y, 95.0);
    EXPECT_TRUE(poly->m_closed);
    EXPECT_TRUE(dynamic_cast<CXPolyline*>(c->Shapes()[9].get())->m_points.empty());

    EXPECT_FALSE(call(DISPID_PICTAL_ACTIVELAYER, {"0"}).ToBool());
    EXPECT_TRUE(call(DISPID_PICTAL_SHOWLAYER, {"L1", false}).ToBool());
    EXPECT_TRUE(call(DISPID_PICTAL_DELLAYER, {"L1", ""}).ToBool());
    call(DISPID_PICTAL_XUPDATE, {});
    // Deleting L1 and updating leaves only the shape the control started with.
    EXPECT_EQ(c->Shapes().size(), 1u);
    call(DISPID_PICTAL_XCLEAN, {});
    EXPECT_EQ(Get(d.get(), DISPID_PICTAL_XSHAPECOUNT).ToInt(), 1);
}

TEST_F(PictalModule, AdoptedWindowOutlivesNothing)
{
    CComPtr<IDispatch> d = Create();
    ASSERT_TRUE(d);
    // A host gives the control a parent; when the parent goes, the control goes with it and later
    // calls fail instead of touching a dead window.
    auto* parent = new QWidget;
    // Under Qt ownership, deleting the parent also deletes this child control. The dispatch object
    // outlives it, and the next Invoke must return E_FAIL.
    Ctrl(d.get())->setParent(parent);
    delete parent;
    EXPECT_EQ(d->Invoke(DISPID_PICTAL_XUPDATE, DISPATCH_METHOD, nullptr, 0, nullptr), E_FAIL);
}

}  // namespace
