// The VLUI library as a whole: its start-up entry, its module object (for its own
// resources), the shared records every dialog is handed, and the ids of its resources and
// messages.
#pragma once

#include <cstdint>

#include "owl/module.h"
#include "vlos/vlos.h"  // un_date_time, the packed date the classes exchange
#include "vlui_export.h"
#include "windows.h"

// The brush set the application owns; VLUI uses the frame brush (fourth), the set-up
// button's background (fifth) and the button face (seventh).
struct stBrushes {
  HBRUSH brush1;
  HBRUSH brush2;
  HBRUSH brush3;
  HBRUSH frame;        // default and focused button frames, the status bar's outline
  HBRUSH setupButton;  // the button-bar set-up button's background
  HBRUSH brush6;
  HBRUSH buttonFace;
  HBRUSH brush8;
};

// Caption position of bitmap-and-text buttons (0: bitmap left of the caption).
using POSITION = int16_t;

namespace vlui {

constexpr const char* kModuleName = "VLUI.DLL";

// Resources of VLUI's own module.
enum : int {
  kDlgDateSelection = 100,
  kDlgTimeRange = 101,
  kBmpEmail = 100,
  kBmpPastelGreen = 101,  // 16-colour stand-ins for the pastel brushes
  kBmpPastelBlue = 102,
  kBmpPastelYellow = 103,
  kBmpMonthBack = 104,
  kBmpWeekBack = 105,
  kBmpToday = 106,
  kBmpWeekOn = 107,
  kBmpMonthOn = 108,
  kBmpScrollRight = 109,
  kBmpScrollLeft = 110,
  kBmpOk = 111,
  kBmpCancel = 112,
  kBmpHelp = 113,
  kBmpClear = 114,
  kStrMonthOn = 100,
  kStrMonthBack = 101,
  kStrWeekOn = 102,
  kStrWeekBack = 103,
  kStrToday = 104,
  kStrOk = 105,
  kStrCancel = 106,
  kStrHelp = 107,
  kStrClear = 108,
  kMapTimeRange = 101,
};

// The smart-button map resource type and its record kinds.
enum : int {
  kSmartButtonMapType = 8900,
  kMapSmartButton = 8901,
  kMapQMSmartButton = 8902,
  kMapBitmapTextButton = 8903,
};

// Control ids and messages the dialogs share.
enum : int { kIdHelp = 998 };
enum : UINT {
  kMsgModalActivated = 1788,  // to the main window: a modal dialog's first activation
  kMsgModalDestroyed = 1789,  // to the main window: a modal dialog object is gone
};

// VLUI's module object (null until the library has started, or when it could not be made).
VLUI_API owl::TModule* Module();
VLUI_API HINSTANCE Instance();

}  // namespace vlui

extern "C" {
// The library's initialisation entry: keeps the instance, makes the module object, calls
// VLOCW's initialisation (ordinal 11) and answers 1.
VLUI_API int LibMain(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR commandLine);
}
