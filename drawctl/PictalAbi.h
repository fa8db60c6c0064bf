#pragma once
// What the program and the drawing control agree on besides the component model: the dispatch ids
// of _DPictal and the window interface through which a host places the control. Types only, no Qt,
// nothing to link.
#include "platform/Component.h"

// Dispatch ids of _DPictal, in the order of the interface.
enum PictalDispId : DISPID {
    DISPID_PICTAL_SCALE = 1,
    DISPID_PICTAL_XBASE = 2,
    DISPID_PICTAL_YBASE = 3,
    DISPID_PICTAL_XOFFSET = 4,
    DISPID_PICTAL_YOFFSET = 5,
    DISPID_PICTAL_AUTOFIT = 6,
    DISPID_PICTAL_AUTOCENTER = 7,
    DISPID_PICTAL_MOUSEENABLED = 8,
    DISPID_PICTAL_XSHAPECOUNT = 9,
    DISPID_PICTAL_XLINE = 10,
    DISPID_PICTAL_XCIRCLE = 11,
    DISPID_PICTAL_XARC = 12,
    DISPID_PICTAL_XRECTANGLE = 13,
    DISPID_PICTAL_XTEXT = 14,
    DISPID_PICTAL_XTITLE = 15,
    DISPID_PICTAL_XUPDATE = 16,
    DISPID_PICTAL_XDIMENSION = 17,
    DISPID_PICTAL_XCLEAN = 18,
    DISPID_PICTAL_XPOLYLINE = 19,
    DISPID_PICTAL_ACTIVELAYER = 20,
    DISPID_PICTAL_DELLAYER = 21,
    DISPID_PICTAL_SHOWLAYER = 22,
    DISPID_PICTAL_ADDLAYER = 23,
};

// The framework's error for setting a property that cannot be set.
constexpr HRESULT CTL_E_SETNOTSUPPORTED = static_cast<HRESULT>(0x800A017Fu);

// The property page of the control.
inline constexpr CLSID CLSID_PictalPropPage{0xC548B77A, 0xA319, 0x4654, {0xB7, 0x3A, 0x28, 0xCF, 0x0C, 0x27, 0xC6, 0x97}};
inline constexpr const char* kPictalPropPageProgId = "PICTAL.PictalPropPage.1";

// The window of a control. GetWindow gives the control's widget (a QWidget*, created without a
// parent); a host that gives it a parent hands the widget's life to that parent, and calls on the
// control after the widget is gone answer E_FAIL.
class IOleWindow : public IUnknown {
public:
    virtual HRESULT GetWindow(void** window) = 0;

protected:
    ~IOleWindow() = default;
};
inline constexpr IID IID_IOleWindow{0x00000114, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
