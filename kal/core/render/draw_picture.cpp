// The picture characters of a line: device-independent bitmaps and metafiles drawn at their
// slot's size, and embedded control windows moved to their place.
#include <algorithm>
#include <cstring>

#include "core/render/draw_colors.h"
#include "core/render/frames_draw.h"
#include "core/render/paint.h"
#include "core/render/paint_cache.h"

namespace kal {

namespace {

constexpr uint16_t kStylePicture = 0x0080;
constexpr uint32_t kFlagNoPicturePalette = 0x10000;  // KALSETFLAGS: keep the window palette
constexpr int kMaxKeyChars = 79;                     // underscores of a picture run's cache key
constexpr int kMaxCopies = 300;                      // a line holds at most 300 characters

enum PictKind : int16_t { kDib = 0, kMetafile = 1, kControl = 2, kIsoMetafile = 3 };

// The picture slot in use, or null.
FontEntry* PictureSlot(WindowState* state, int16_t slot) {
  Table<FontEntry>& t = state->fontTable;
  if (!t.items || slot < 0 || slot >= std::min(t.count, t.capacity)) return nullptr;
  FontEntry& f = t.items[slot];
  return f.inUse && (f.styleBits & kStylePicture) ? &f : nullptr;
}

// The slot's size on the screen: the width of '_' and the line height.
bool SlotSize(const FontEntry& f, int* width, int* height) {
  *width = f.widths ? f.widths[static_cast<unsigned char>('_')] : 0;
  *height = f.lineHeight;
  return *width > 0 && *height > 0;
}

// A locked global block and its size; unlocked when the object goes.
class LockedBlock {
 public:
  explicit LockedBlock(HGLOBAL block) : block_(block) {
    if (!!block_) {
      data_ = GlobalLock(block_);
      size_ = data_ ? GlobalSize(block_) : 0;
    }
  }
  ~LockedBlock() {
    if (data_) GlobalUnlock(block_);
  }
  LockedBlock(const LockedBlock&) = delete;
  LockedBlock& operator=(const LockedBlock&) = delete;
  const void* data() const { return data_; }
  DWORD size() const { return size_; }

 private:
  HGLOBAL block_;
  void* data_ = nullptr;
  DWORD size_ = 0;
};

// The bitmap's size from its header (an information or a core header), when the block
// holds a whole one.
bool DibHeaderSize(const LockedBlock& info, int* width, int* height) {
  if (!info.data() || info.size() < sizeof(DWORD)) return false;
  DWORD headerSize = 0;
  std::memcpy(&headerSize, info.data(), sizeof headerSize);
  if (headerSize >= sizeof(BITMAPINFOHEADER) && info.size() >= sizeof(BITMAPINFOHEADER)) {
    BITMAPINFOHEADER h;
    std::memcpy(&h, info.data(), sizeof h);
    *width = h.biWidth;
    *height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    return true;
  }
  if (headerSize == sizeof(BITMAPCOREHEADER) && info.size() >= sizeof(BITMAPCOREHEADER)) {
    BITMAPCOREHEADER h;
    std::memcpy(&h, info.data(), sizeof h);
    *width = h.bcWidth;
    *height = h.bcHeight;
    return true;
  }
  return false;
}

// Selects a picture's palette into the DC and realises it: in the foreground for the first
// selection of a pass, else in the background.
void SelectPicturePalette(WindowState* state, HDC dc, HPALETTE palette) {
  const bool foreground = state->paletteForeground != 0;
  if (foreground) state->paletteForeground = 0;
  SelectPalette(dc, palette, foreground ? FALSE : TRUE);
  RealizePalette(dc);
}

// A drawn picture leaves its own colours in the DC: the window palette is dropped, and the
// next colour selection makes it again.
void DropWindowPalette(WindowState* state, HDC dc) {
  if (!state->hPalette) return;
  HPALETTE standard = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  for (HDC d : {dc, state->hDC}) {
    if (!d) continue;
    // Deselect it first wherever it is still selected.
    HPALETTE was = SelectPalette(d, standard, TRUE);
    if (was != state->hPalette && !!was) SelectPalette(d, was, TRUE);
  }
  DeleteObject(state->hPalette);
  state->hPalette = HPALETTE{};
}

void DrawDib(WindowState* state, HDC dc, const FontEntry& f, int16_t slot, int x, int y, int width,
             int height, int count) {
  LockedBlock info(f.hDibInfo);
  LockedBlock bits(f.hDibBits);
  if (!info.data() || !bits.data()) return;
  int16_t srcWidth = 0, srcHeight = 0;
  if (!PictureStoredSize(state, slot, &srcWidth, &srcHeight)) return;
  if (!!f.hPalette && !(state->flags & kFlagNoPicturePalette))
    SelectPicturePalette(state, dc, f.hPalette);
  const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
  // The platform checks the header and the bits against their blocks before it reads them.
  for (int i = 0; i < count; ++i)
    StretchDIBits(dc, x + i * width, y, width, height, 0, 0, srcWidth, srcHeight, bits.data(),
                  static_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
  if (oldMode > 0) SetStretchBltMode(dc, oldMode);
  DropWindowPalette(state, dc);
}

void DrawMetafile(WindowState* state, HDC dc, const FontEntry& f, int16_t slot, int x, int y,
                  int width, int height, int count) {
  if (!f.hMetafile) return;
  int16_t extWidth = 0, extHeight = 0;
  if (!PictureStoredSize(state, slot, &extWidth, &extHeight)) return;
  for (int i = 0; i < count; ++i) {
    POINT at{static_cast<int16_t>(x + i * width), static_cast<int16_t>(y)};
    LPtoDP(dc, &at, 1);
    const int saved = SaveDC(dc);
    SetMapMode(dc, f.pictKind == kIsoMetafile ? MM_ISOTROPIC : MM_ANISOTROPIC);
    // The picture's own units start at its top-left corner: the text view's window origin
    // (the scroll position) does not apply inside it.
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, extWidth, extHeight);
    SetViewportExt(dc, width, height);
    SetViewportOrg(dc, at.x, at.y);
    EnumMetaFile(dc, f.hMetafile, &SCRENUMMETAFILE, reinterpret_cast<LPARAM>(state));
    if (saved > 0) RestoreDC(dc, saved);
  }
  DropWindowPalette(state, dc);
}

// The margins of the text area that a control at this place crosses.
uint16_t StraddledEdges(WindowState* state, int left, int top, int right, int bottom) {
  const int winLeft = state->scrollX, winRight = state->scrollX + state->textWidth;
  const int winTop = state->scrollY, winBottom = state->scrollY + state->textHeight;
  uint16_t bits = 0;
  if (left < winLeft && winLeft < right) bits |= 1;
  if (left < winRight && winRight < right) bits |= 2;
  if (top < winTop && winTop < bottom) bits |= 4;
  if (top < winBottom && winBottom < bottom) bits |= 8;
  return bits;
}

void DrawControl(WindowState* state, HDC dc, FontEntry& f, int16_t slot, int x, int y, int width,
                 int height, int count) {
  if (!!state->scrollBitmap) {
    // While the page view scrolls as a bitmap, controls show as outlines only.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (int i = 0; i < count; ++i)
      Rectangle(dc, x + i * width, y, x + (i + 1) * width, y + height);
    if (!!oldPen) SelectObject(dc, oldPen);
    if (!!oldBrush) SelectObject(dc, oldBrush);
    return;
  }
  HWND control = f.controlWnd;
  if (!control || !IsWindow(control)) return;
  POINT at{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  LPtoDP(dc, &at, 1);
  state->skipErase = 1;
  SetWindowPos(control, HWND{}, at.x, at.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  state->skipErase = 0;
  InvalidateRect(control, nullptr, TRUE);
  SendMessage(control, WM_PAINT, 0, 0);
  ValidateRect(control, nullptr);
  SetClipRegion(state);

  // Entries of earlier passes that showed this control go; the control itself stays shown.
  f.controlWnd = HWND{};
  Table<PaintCacheEntry>& cache = state->paintCache;
  const int16_t entries = cache.items ? std::min(cache.count, cache.capacity) : 0;
  for (int16_t i = 0; i < entries; ++i) {
    const PaintCacheEntry& e = cache.items[i];
    if (e.inUse && e.fontSlot == slot && e.pass != state->paintPass)
      ReleasePaintCacheEntry(state, i, state->frameTransparent);
  }
  f.controlWnd = control;
  state->marginRepaint |= StraddledEdges(state, x, y, x + width, y + height);
}

}  // namespace

bool PictureStoredSize(WindowState* state, int16_t slot, int16_t* width, int16_t* height) {
  if (!state || !width || !height) return false;
  const FontEntry* f = PictureSlot(state, slot);
  if (!f) return false;
  if (f->pictWords1[0] > 0 && f->pictWords1[1] > 0) {
    *width = f->pictWords1[0];
    *height = f->pictWords1[1];
    return true;
  }
  if (f->pictKind != kDib) return false;
  LockedBlock info(f->hDibInfo);
  int w = 0, h = 0;
  if (!DibHeaderSize(info, &w, &h) || w <= 0 || h <= 0 || w > 0x7FFF || h > 0x7FFF) return false;
  *width = static_cast<int16_t>(w);
  *height = static_cast<int16_t>(h);
  return true;
}

bool PictureSlotSize(WindowState* state, int16_t slot, int16_t* width, int16_t* height,
                     int16_t* kind) {
  const FontEntry* f = state ? PictureSlot(state, slot) : nullptr;
  int w = 0, h = 0;
  if (!f || !SlotSize(*f, &w, &h)) return false;
  *width = static_cast<int16_t>(w);
  *height = static_cast<int16_t>(h);
  *kind = f->pictKind;
  return true;
}

int16_t DrawPicture(WindowState* state, HDC dc, int16_t x, int16_t y, int16_t slot, int16_t count) {
  if (!state || !dc) return 1;
  FontEntry* f = PictureSlot(state, slot);
  int width = 0, height = 0;
  if (!f || !SlotSize(*f, &width, &height)) return 1;
  const int copies = std::clamp<int>(count, 1, kMaxCopies);
  switch (f->pictKind) {
    case kDib:
      DrawDib(state, dc, *f, slot, x, y, width, height, copies);
      break;
    case kMetafile:
    case kIsoMetafile:
      DrawMetafile(state, dc, *f, slot, x, y, width, height, copies);
      break;
    case kControl:
      DrawControl(state, dc, *f, slot, x, y, width, height, copies);
      break;
    default:
      break;
  }
  return 1;
}

int16_t DrawPictureRun(WindowState* state, HDC dc, int16_t x, int16_t y, RECT* rect, int16_t slot,
                       int16_t count) {
  if (!state || !dc || !rect) return 1;
  FontEntry* f = PictureSlot(state, slot);
  if (!f) return 1;
  f->pictX = static_cast<int16_t>(x - state->scrollX);
  f->pictY = static_cast<int16_t>(y - state->scrollY);
  if (rect->right <= state->scrollX) return 1;

  char key[kMaxKeyChars + 1];
  const int16_t keyChars = static_cast<int16_t>(std::clamp<int>(count, 0, kMaxKeyChars));
  std::memset(key, '_', static_cast<size_t>(keyChars));
  key[keyChars] = 0;
  if (CachePaintedSegment(state, x, y, rect, keyChars, key)) {
    state->paletteForeground = 0;
    return 1;
  }

  const UINT opaque = state->transparentText ? 0 : ETO_OPAQUE;
  if (f->pictKind == kMetafile || f->pictKind == kIsoMetafile) {
    ExtTextOut(dc, x, y, opaque, rect, " ", 1, nullptr);
  } else {
    // Bitmaps and controls cover their own area: only the bands above and below are filled.
    const int top = std::max<int>(y, rect->top);
    const int bottom = std::min<int>(y + f->lineHeight, rect->bottom);
    if (rect->top < top) {
      RECT above{rect->left, rect->top, rect->right, static_cast<int16_t>(top)};
      ExtTextOut(dc, x, rect->top, opaque, &above, "", 0, nullptr);
    }
    if (bottom < rect->bottom) {
      RECT below{rect->left, static_cast<int16_t>(std::max(bottom, static_cast<int>(rect->top))),
                 rect->right, rect->bottom};
      ExtTextOut(dc, x, below.top, opaque, &below, "", 0, nullptr);
    }
  }
  DrawPicture(state, dc, x, y, slot, count);
  if (state->lineBorderBits > 15) DrawParaBorders(state, dc, rect, 1);
  return 1;
}

}  // namespace kal

extern "C" int SCRENUMMETAFILE(HDC hdc, HANDLETABLE* handles, METARECORD* record, int objectCount,
                               LPARAM data) {
  if (!record) return 1;
  auto* state = reinterpret_cast<kal::WindowState*>(data);
  DWORD words = 0;
  WORD function = 0;
  std::memcpy(&words, record, sizeof words);
  std::memcpy(&function, reinterpret_cast<const char*>(record) + sizeof words, sizeof function);
  const UINT objects = objectCount > 0 ? static_cast<UINT>(objectCount) : 0;
  if (function == META_SELECTPALETTE) {
    // The record names its palette by its slot in the handle table.
    WORD index = 0xFFFF;
    if (words >= 4) std::memcpy(&index, record->rdParm, sizeof index);
    if (handles && index < objects) {
      HPALETTE palette = static_cast<HPALETTE>(handles->objectHandle[index]);
      if (!!palette) {
        const bool foreground = state && state->paletteForeground;
        if (foreground) state->paletteForeground = 0;
        SelectPalette(hdc, palette, foreground ? FALSE : TRUE);
      }
    }
    return 1;
  }
  PlayMetaFileRecord(hdc, handles, record, objects);
  return 1;
}
