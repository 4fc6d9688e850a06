// Recording into metafiles. Every GDI call that a metafile can hold asks here first: when
// the DC is a metafile DC the call is recorded (as Windows records it: function number and
// the parameters in reverse order of the call's arguments) instead of drawn, and the call
// answers as it would have. Each returns false for any other DC, so the caller draws.
#pragma once

#include <initializer_list>

#include "core/handle_table.h"
#include "windows.h"
#include "wingdi.h"

namespace platform::gdi::meta {

bool IsMetafileDC(HDC dc);

// A call whose parameters are all 16-bit words, given in the order the call takes them.
bool Record(HDC dc, WORD function, std::initializer_list<int> args);
// Polyline, Polygon (META_POLYLINE, META_POLYGON): the count and the points.
bool RecordPoints(HDC dc, WORD function, const POINT* points, int count);
bool RecordPolyPolygon(HDC dc, const POINT* points, const int* counts, int polygons);
bool RecordTextOut(HDC dc, int x, int y, LPCSTR text, int count);
bool RecordExtTextOut(HDC dc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count,
                      const int* advances);
// Selecting an object writes its creation record first (once per object), then
// META_SELECTOBJECT with its index in the metafile's object table.
bool RecordSelectObject(HDC dc, HGDIOBJ object);
bool RecordSelectPalette(HDC dc, HPALETTE palette);
bool RecordSelectClipRegion(HDC dc, HRGN region);
// Deleting an object that metafiles have recorded writes META_DELETEOBJECT into them.
void ObjectDeleted(HGDIOBJ object);
// The pen, brush or font (kind Pen, Brush or Font) a metafile DC's records have selected
// last: the stock one before any, and once the selected one is deleted. Null for any other
// DC. A call that selects an object of its own for a moment (FillRect's brush) selects this
// one back after.
HGDIOBJ SelectedInMetafile(HDC dc, HandleKind kind);
// Bitmap drawing: the pixels go into the record as a packed DIB.
bool RecordStretchDIBits(HDC dc, int x, int y, int width, int height, int srcX, int srcY,
                         int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info,
                         UINT usage, DWORD rop);
bool RecordSetDIBitsToDevice(HDC dc, int x, int y, int width, int height, int srcX, int srcY,
                             UINT start, UINT lines, const void* bits, const BITMAPINFO* info,
                             UINT usage);
bool RecordBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
               int srcWidth, int srcHeight, DWORD rop);  // META_DIBBITBLT / META_DIBSTRETCHBLT
bool RecordEscape(HDC dc, int escape, int size, LPCSTR data);

}  // namespace platform::gdi::meta
