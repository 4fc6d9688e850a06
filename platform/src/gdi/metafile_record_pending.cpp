// Until the metafile code is built, no DC records into a metafile: every function answers
// "not a metafile DC" and the caller draws. The metafile code replaces this file; its
// definitions are weak so that the real ones take their place even while it is here.
#include "gdi/metafile_record.h"

#define VL_PENDING __attribute__((weak))

namespace platform::gdi::meta {

VL_PENDING bool IsMetafileDC(HDC) { return false; }
VL_PENDING bool Record(HDC, WORD, std::initializer_list<int>) { return false; }
VL_PENDING bool RecordPoints(HDC, WORD, const POINT*, int) { return false; }
VL_PENDING bool RecordPolyPolygon(HDC, const POINT*, const int*, int) { return false; }
VL_PENDING bool RecordTextOut(HDC, int, int, LPCSTR, int) { return false; }
VL_PENDING bool RecordExtTextOut(HDC, int, int, UINT, LPCRECT, LPCSTR, UINT, const int*) {
  return false;
}
VL_PENDING bool RecordSelectObject(HDC, HGDIOBJ) { return false; }
VL_PENDING bool RecordSelectPalette(HDC, HPALETTE) { return false; }
VL_PENDING bool RecordSelectClipRegion(HDC, HRGN) { return false; }
VL_PENDING void ObjectDeleted(HGDIOBJ) {}
VL_PENDING bool RecordStretchDIBits(HDC, int, int, int, int, int, int, int, int, const void*,
                                    const BITMAPINFO*, UINT, DWORD) {
  return false;
}
VL_PENDING bool RecordSetDIBitsToDevice(HDC, int, int, int, int, int, int, UINT, UINT,
                                        const void*, const BITMAPINFO*, UINT) {
  return false;
}
VL_PENDING bool RecordBlt(HDC, int, int, int, int, HDC, int, int, int, int, DWORD) { return false; }
VL_PENDING bool RecordEscape(HDC, int, int, LPCSTR) { return false; }

}  // namespace platform::gdi::meta
