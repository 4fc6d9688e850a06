// The one library-wide record, shared by every control window of every task: the message
// table and the last message, the default window flags, the colour table, the control menu,
// the window slots of controls living in windows of other classes, the open-window count and
// the GDI objects the first window makes and the last one frees.
#pragma once

#include <cstdint>

#include "windows.h"

namespace kal {

struct WindowState;
struct FontCacheEntry;

constexpr int kMessageSlots = 200;  // codes 0..133 have texts
constexpr int kMessageCodes = 134;
constexpr int kColorTable = 100;
constexpr int kStdColors = 20;
constexpr int kWindowSlots = 200;
constexpr int kSharedBitmaps = 12;
constexpr int kSharedCursors = 4;

struct WindowSlot {
  int16_t inUse;
  HWND hwnd;
  WindowState* state;
};

struct LibraryState {
  HINSTANCE hLibInstance;
  const char* messageTexts[kMessageSlots];
  int16_t lastMessageCode;
  char lastMessageTag[100];
  uint32_t defaultFlags;
  COLORREF colorTable[kColorTable];
  int16_t stdColorCount;
  int16_t colorCount;
  HMENU hControlMenu;
  WindowSlot windowSlots[kWindowSlots];
  int16_t windowSlotsUsed;
  int16_t openWindowCount;
  // Shared GDI objects: the tool-bar bitmaps, the cursors "Table1", "Tab1", "Hyperlink",
  // "Plus", and one memory DC.
  HBITMAP sharedBitmaps[kSharedBitmaps];
  HCURSOR sharedCursors[kSharedCursors];
  HDC sharedMemDC;
  // The shared font cache.
  FontCacheEntry* fontCache;
  HGLOBAL fontCacheBlock;
  int16_t fontCacheCount;
  // The optional speller.
  int16_t spellerTried;
  HINSTANCE spellerLibrary;
  FARPROC spellerEntries[8];
  char scratchText[2][301];
  // Cleared here, owned by pages and printing: the print-abort dialog and the default printer
  // that KALSETDEFPRINTER sets.
  HWND printAbortDialog;
  char defPrinterDevice[60], defPrinterDriver[60], defPrinterPort[60];
  // Cleared here, owned by document interchange: the OLE task count and storage counter.
  int16_t oleTaskCount;
  int32_t oleStorageCounter;
  // The tasks counted, with the windows each has open.
  HTASK oleTasks[50];
  int16_t oleTaskWindows[50];
};

// The library's record (valid from InitLibrary to ExitLibrary).
LibraryState& Lib();

}  // namespace kal
