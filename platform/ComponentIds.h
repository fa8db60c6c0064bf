#pragma once
// Class and interface identifiers of the components that the program ships.
#include "platform/Component.h"

// The drawing control (library Pictal) and its dispatch interface _DPictal.
inline constexpr CLSID CLSID_Pictal{0x13539D9F, 0x21C4, 0x423D, {0x85, 0xB0, 0xAE, 0x7A, 0x7D, 0x8C, 0xEC, 0x57}};
inline constexpr IID DIID__DPictal{0x9E2AB903, 0xC75F, 0x4F7F, {0x81, 0xA4, 0x47, 0x70, 0xDA, 0xCD, 0x8F, 0xA4}};
inline constexpr const char* kPictalProgId = "PICTAL.PictalCtrl.1";

// The calculation service (library TalvorCalc) and its request interface ICalcService.
inline constexpr CLSID CLSID_TalvorCalc{0x512069D5, 0x6B12, 0x4B93, {0xAD, 0xFE, 0x1E, 0x03, 0x93, 0x8E, 0x5B, 0x0F}};
inline constexpr IID IID_ICalcService{0x1F2C3058, 0xCE4A, 0x4CDD, {0xB7, 0x3F, 0x09, 0x0E, 0x9B, 0xCF, 0xB9, 0x5F}};
inline constexpr const char* kTalvorCalcProgId = "TalvorCalc.Service.1";
