// The DC's colours and modes. Each setter records into a metafile DC and answers the value
// before; a bad DC or value answers the call's failure value.
#include "gdi/dc.h"
#include "gdi/metafile_record.h"

using namespace platform::gdi;

namespace {

// A DWORD argument is given as Win16 pushed it: high word, then low word.
int High(DWORD v) { return HIWORD(v); }
int Low(DWORD v) { return LOWORD(v); }

template <class T, class V>
T SetInt(HDC dc, WORD function, V value, T DCState::*field, T failure) {
  bool recorded = meta::Record(dc, function, {static_cast<int>(value)});
  DC* d = LookupDC(dc);
  if (!d) return recorded ? T{} : failure;
  T old = d->state.*field;
  d->state.*field = static_cast<T>(value);
  return old;
}

template <class T>
T GetField(HDC dc, T DCState::*field, T failure) {
  DC* d = LookupDC(dc);
  return d ? d->state.*field : failure;
}

COLORREF SetColor(HDC dc, WORD function, COLORREF color, COLORREF DCState::*field) {
  bool recorded = meta::Record(dc, function, {High(color), Low(color)});
  DC* d = LookupDC(dc);
  if (!d) return recorded ? 0 : CLR_INVALID;
  COLORREF old = d->state.*field;
  d->state.*field = color;
  return old;
}

}  // namespace

extern "C" {

COLORREF SetBkColor(HDC dc, COLORREF color) {
  return SetColor(dc, META_SETBKCOLOR, color, &DCState::bkColor);
}

COLORREF GetBkColor(HDC dc) { return GetField(dc, &DCState::bkColor, COLORREF(CLR_INVALID)); }

COLORREF SetTextColor(HDC dc, COLORREF color) {
  return SetColor(dc, META_SETTEXTCOLOR, color, &DCState::textColor);
}

COLORREF GetTextColor(HDC dc) { return GetField(dc, &DCState::textColor, COLORREF(CLR_INVALID)); }

int SetBkMode(HDC dc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return SetInt(dc, META_SETBKMODE, mode, &DCState::bkMode, 0);
}

int GetBkMode(HDC dc) { return GetField(dc, &DCState::bkMode, 0); }

// The colour the DC really shows for the one asked for.
COLORREF GetNearestColor(HDC dc, COLORREF color) {
  DC* d = LookupDC(dc);
  if (!d) return CLR_INVALID;
  return ColorFromPixel(DevicePixel(*d, color));
}

int SetROP2(HDC dc, int mode) {
  if (mode < R2_BLACK || mode > R2_WHITE) return 0;
  return SetInt(dc, META_SETROP2, mode, &DCState::rop2, 0);
}

int GetROP2(HDC dc) { return GetField(dc, &DCState::rop2, 0); }

int SetStretchBltMode(HDC dc, int mode) {
  if (mode < BLACKONWHITE || mode > COLORONCOLOR) return 0;
  return SetInt(dc, META_SETSTRETCHBLTMODE, mode, &DCState::stretchMode, 0);
}

int GetStretchBltMode(HDC dc) { return GetField(dc, &DCState::stretchMode, 0); }

int SetPolyFillMode(HDC dc, int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return SetInt(dc, META_SETPOLYFILLMODE, mode, &DCState::polyFillMode, 0);
}

int GetPolyFillMode(HDC dc) { return GetField(dc, &DCState::polyFillMode, 0); }

}  // extern "C"
