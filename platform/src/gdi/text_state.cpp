// The DC's text settings: alignment, character extra and justification. Each is recorded
// into a metafile DC first, and kept in the DC's state (so it answers the previous value).
#include "gdi/dc.h"
#include "gdi/metafile_record.h"

using namespace platform::gdi;

extern "C" {

UINT SetTextAlign(HDC hdc, UINT align) {
  meta::Record(hdc, META_SETTEXTALIGN, {static_cast<int>(align & 0xFFFF)});
  DC* dc = LookupDC(hdc);
  if (!dc) return 0;
  UINT previous = dc->state.textAlign;
  dc->state.textAlign = align & (TA_UPDATECP | TA_CENTER | TA_BASELINE);
  return previous;
}

UINT GetTextAlign(HDC hdc) {
  DC* dc = LookupDC(hdc);
  return dc ? dc->state.textAlign : 0;
}

int SetTextCharacterExtra(HDC hdc, int extra) {
  meta::Record(hdc, META_SETTEXTCHAREXTRA, {extra});
  DC* dc = LookupDC(hdc);
  if (!dc) return 0;
  int previous = dc->state.charExtra;
  dc->state.charExtra = extra;
  return previous;
}

int GetTextCharacterExtra(HDC hdc) {
  DC* dc = LookupDC(hdc);
  return dc ? dc->state.charExtra : 0;
}

// The extra is kept in device pixels with a running error term that text calls carry on
// from call to call; a new call starts the term afresh at half the count (plus one), so the
// remainder pixels fall evenly over the breaks.
int SetTextJustification(HDC hdc, int breakExtra, int breakCount) {
  meta::Record(hdc, META_SETTEXTJUSTIFICATION, {breakExtra, breakCount});
  DC* dc = LookupDC(hdc);
  if (!dc) return FALSE;
  if (breakCount <= 0 || breakExtra == 0) {
    dc->state.breakExtra = 0;
    dc->state.breakCount = 0;
    dc->state.breakError = 0;
    return TRUE;
  }
  dc->state.breakExtra = LogicalToDeviceX(*dc, breakExtra);
  dc->state.breakCount = breakCount;
  dc->state.breakError = breakCount / 2 + 1;
  return TRUE;
}

}  // extern "C"
