// VLOCW, the organizer's control library: one initialisation call (ordinal 11 of
// "VLOCW.DLL") that registers its window classes as application-global classes, among them
// the thermometer "VLOThermo".
#pragma once

#include "vlocw_export.h"
#include "windows.h"

namespace vlocw {

constexpr const char* kModuleName = "VLOCW.DLL";
constexpr unsigned short kOrdInitControls = 11;
constexpr const char* kThermoClass = "VLOThermo";

// The thermometer's messages. A value comes in wParam, or in lParam when wParam is 0.
enum : UINT {
  kThermoGetMax = WM_USER + 0,    // answers the maximum
  kThermoGetValue = WM_USER + 1,  // answers the current value
  kThermoSetValue = WM_USER + 2,  // the current value (the filled part ends there)
  kThermoSetMax = WM_USER + 4,    // the maximum
  kThermoSetMin = WM_USER + 5,    // the minimum (wParam), where the filled part starts
  kThermoRedraw = WM_USER + 6,    // repaints at once
  kThermoSetLabel = WM_USER + 7,  // lParam: the label text (at most 99 characters kept)
};

}  // namespace vlocw

extern "C" {

// Registers the classes once per process; later calls do nothing. Answers TRUE when the
// classes are registered.
VLOCW_API BOOL InitControls();

}  // extern "C"
