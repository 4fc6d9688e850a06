// Picture paste into the font table's picture slots. Now: metafile pictures in the text or
// anisotropic mapping mode, packed DIBs with a 40-byte header and device bitmaps (held as
// 24-bit DIBs) become a slot of kind 1 or 0 inserted at the caret; frames, the reduced
// palette and the device bitmap of a DIB come with the rest of the picture code.
#include "interchange/picture_paste.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/blocks/block_delete.h"
#include "core/window/control_window.h"
#include "core/text/line_store.h"
#include "core/render/paint.h"
#include "core/library/report.h"
#include "core/editing/text_insert.h"
#include "core/editing/typing.h"
#include "core/window/window_proc.h"
#include "core/layout/word_wrap.h"
#include "format/format.h"
#include "kal.h"
#include "core/window/repaint_modes.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

constexpr int kHimetricPerInch = 2500;  // the conversion the picture code has always used
constexpr DWORD kMaxBlock = 0x7FFFFFFF;

// What a conversion produced, before it goes into a slot.
struct Picture {
  int16_t kind = 0;  // 0 DIB, 1 metafile
  HMETAFILE metafile{};
  HGLOBAL info{}, bits{};  // DIB header with colours, and pixels
  uint32_t infoSize = 0, bitsSize = 0, metafileSize = 0;
  int width = 0, height = 0;  // natural size in screen pixels
};

void Discard(Picture* p) {
  if (!!p->metafile) DeleteMetaFile(p->metafile);
  if (!!p->info) GlobalFree(p->info);
  if (!!p->bits) GlobalFree(p->bits);
  *p = Picture{};
}

HGLOBAL CopyBytes(const uint8_t* from, uint32_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, std::max<uint32_t>(size, 1));
  if (!block) return block;
  void* to = GlobalLock(block);
  if (!to) {
    GlobalFree(block);
    return HGLOBAL{};
  }
  if (size) std::memcpy(to, from, size);
  GlobalUnlock(block);
  return block;
}

int ScreenPpi(const WindowState* state, bool vertical) {
  const int ppi = vertical ? state->pxPerInchY : state->pxPerInchX;
  return ppi > 0 ? ppi : 96;
}

// A METAFILEPICT block: its metafile copied, the natural size from the mapping mode.
bool ImportMetafilePict(WindowState* state, HGLOBAL block, Picture* out) {
  const auto* mfp = static_cast<const METAFILEPICT*>(GlobalLock(block));
  if (!mfp) return false;
  METAFILEPICT pict{};
  const bool whole = GlobalSize(block) >= sizeof(METAFILEPICT);
  if (whole) std::memcpy(&pict, mfp, sizeof pict);
  GlobalUnlock(block);
  if (!whole || !pict.hMF) return false;
  int width = 0, height = 0;
  if (pict.mm == MM_TEXT) {
    width = pict.xExt;
    height = pict.yExt;
  } else if (pict.mm == MM_ANISOTROPIC && pict.xExt != 0 && pict.yExt != 0) {
    // Negative extents give the aspect ratio only: their size is taken as it stands.
    width = ScreenPpi(state, false) * std::abs(pict.xExt) / kHimetricPerInch;
    height = ScreenPpi(state, true) * std::abs(pict.yExt) / kHimetricPerInch;
  } else {
    return false;
  }
  if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0x7FFF) return false;
  const HMETAFILE copy = CopyMetaFile(pict.hMF, nullptr);
  if (!copy) return false;
  // The metafile's size: its bits, taken out and made into a metafile again.
  const HGLOBAL bits = GetMetaFileBits(copy);
  if (!bits) {
    DeleteMetaFile(copy);
    return false;
  }
  uint32_t size = 0;
  if (const auto* header = static_cast<const METAHEADER*>(GlobalLock(bits))) {
    if (GlobalSize(bits) >= sizeof(METAHEADER)) size = header->mtSize * 2;
    GlobalUnlock(bits);
  }
  const HMETAFILE again = SetMetaFileBits(bits);
  if (!again) {
    GlobalFree(bits);
    return false;
  }
  out->kind = 1;
  out->metafile = again;
  out->metafileSize = size;
  out->width = width;
  out->height = height;
  return true;
}

// A packed DIB (header, colours, pixels), split into its two blocks; every size is checked
// against what the block holds.
bool ExtractDIB(HGLOBAL block, Picture* out) {
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(block));
  if (!bytes) return false;
  const DWORD size = std::min<DWORD>(GlobalSize(block), kMaxBlock);
  bool done = false;
  BITMAPINFOHEADER h{};
  if (size >= sizeof h) std::memcpy(&h, bytes, sizeof h);
  const int bitCount = h.biBitCount;
  const bool knownDepth = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
                          bitCount == 24 || bitCount == 32;
  if (h.biSize == sizeof h && knownDepth && h.biWidth > 0 && h.biWidth <= 0x7FFF &&
      h.biHeight != 0 && h.biHeight >= -0x7FFF && h.biHeight <= 0x7FFF) {
    uint64_t infoSize = sizeof h;
    if (h.biClrUsed && bitCount < 24)
      infoSize += 4ull * std::min<DWORD>(h.biClrUsed, 256);
    else if (bitCount <= 8)
      infoSize += 4ull << bitCount;
    const uint64_t rowSize = (static_cast<uint64_t>(h.biWidth) * bitCount + 31) / 32 * 4;
    const uint64_t rows = static_cast<uint64_t>(std::abs(h.biHeight));
    uint64_t bitsSize = h.biSizeImage;
    if (bitsSize == 0 && h.biCompression == BI_RGB) bitsSize = rowSize * rows;
    if (bitsSize > 0 && infoSize + bitsSize <= size) {
      out->info = CopyBytes(bytes, static_cast<uint32_t>(infoSize));
      out->bits = CopyBytes(bytes + infoSize, static_cast<uint32_t>(bitsSize));
      out->infoSize = static_cast<uint32_t>(infoSize);
      out->bitsSize = static_cast<uint32_t>(bitsSize);
      out->width = h.biWidth;
      out->height = std::abs(h.biHeight);
      done = !!out->info && !!out->bits;
    }
  }
  GlobalUnlock(block);
  if (!done) Discard(out);
  return done;
}

// A device bitmap, read out as a 24-bit DIB.
bool Bitmap2DIB(WindowState* state, HBITMAP bitmap, Picture* out) {
  BITMAP bm{};
  if (!GetObject(bitmap, sizeof bm, &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0 ||
      bm.bmWidth > 0x7FFF || bm.bmHeight > 0x7FFF)
    return false;
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = bm.bmWidth;
  h.biHeight = bm.bmHeight;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  const uint32_t rowSize = (static_cast<uint32_t>(bm.bmWidth) * 24 + 31) / 32 * 4;
  const uint32_t bitsSize = rowSize * static_cast<uint32_t>(bm.bmHeight);
  h.biSizeImage = bitsSize;
  out->info = CopyBytes(reinterpret_cast<const uint8_t*>(&h), sizeof h);
  out->bits = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bitsSize);
  bool done = false;
  if (!!out->info && !!out->bits) {
    void* pixels = GlobalLock(out->bits);
    auto* info = static_cast<BITMAPINFO*>(GlobalLock(out->info));
    HDC dc = !!state->hDC ? state->hDC : GetDC(HWND{});
    if (pixels && info)
      done = GetDIBits(dc, bitmap, 0, static_cast<UINT>(bm.bmHeight), pixels, info,
                       DIB_RGB_COLORS) > 0;
    if (dc != state->hDC) ReleaseDC(HWND{}, dc);
    if (info) GlobalUnlock(out->info);
    if (pixels) GlobalUnlock(out->bits);
  }
  if (!done) {
    Discard(out);
    return false;
  }
  out->infoSize = sizeof h;
  out->bitsSize = bitsSize;
  out->width = bm.bmWidth;
  out->height = bm.bmHeight;
  return true;
}

bool Convert(WindowState* state, UINT format, HANDLE data, Picture* out) {
  switch (format) {
    case CF_METAFILEPICT:
      return ImportMetafilePict(state, static_cast<HGLOBAL>(data), out);
    case CF_DIB:
      return ExtractDIB(static_cast<HGLOBAL>(data), out);
    case CF_BITMAP:
      return Bitmap2DIB(state, static_cast<HBITMAP>(data), out);
    default:
      return false;
  }
}

// Puts the picture into a new slot sized for the screen; the slot, or -1 (the picture then
// discarded).
int16_t FillSlot(WindowState* state, Picture* p) {
  const int16_t slot = AllocFontSlot(state);
  if (slot < 0) {
    Discard(p);
    return -1;
  }
  FontEntry& f = state->fontTable.items[slot];
  f.inUse = 1;
  f.styleBits = CS_PICTURE;
  f.objectKind = 0;
  f.pictKind = p->kind;
  f.pictAlign = 0;
  f.hMetafile = p->metafile;
  f.hDibInfo = p->info;
  f.hDibBits = p->bits;
  // The bitmap bits' size, and the picture data's: the header with colours, or the metafile.
  f.dibBitsSize = p->bitsSize;
  f.pictBitsSize = p->kind == 1 ? p->metafileSize : p->infoSize;
  // The natural size in screen pixels is the size the drawing scales from.
  f.pictWords1[0] = static_cast<int16_t>(p->width);
  f.pictWords1[1] = static_cast<int16_t>(p->height);
  const int ppiX = ScreenPpi(state, false), ppiY = ScreenPpi(state, true);
  f.pictWidth = static_cast<int16_t>(p->width * 72 / ppiX);
  f.pictHeight = static_cast<int16_t>(p->height * 72 / ppiY);
  *p = Picture{};
  SetPictEntrySize(state, slot, static_cast<int16_t>(MulDiv(f.pictHeight, ppiY, 72)),
                   static_cast<int16_t>(MulDiv(f.pictWidth, ppiX, 72)));
  ScaleFontEntryToScreen(state, slot);
  return slot;
}

void Repaint(WindowState* state) {
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
}

}  // namespace

int16_t PastePicture(WindowState* state, int16_t format, HANDLE data, int16_t insert) {
  if (!state || !Line(state, state->curLine)) return 0;
  UINT chosen = static_cast<UINT>(format);
  if (chosen != 0 && chosen != CF_METAFILEPICT && chosen != CF_DIB && chosen != CF_BITMAP) return 0;
  if (chosen == 0) {
    for (UINT f : {UINT{CF_METAFILEPICT}, UINT{CF_DIB}, UINT{CF_BITMAP}})
      if (IsClipboardFormatAvailable(f)) {
        chosen = f;
        break;
      }
    if (chosen == 0) return 0;
  }
  const bool fromClipboard = !data;
  if (fromClipboard) {
    if (!OpenClipboard(state->hTextWnd)) {
      ReportError(state, kMsgClipboardBusy, "");
      return 0;
    }
    data = GetClipboardData(chosen);
  }
  Picture picture;
  const bool converted = !!data && Convert(state, chosen, data, &picture);
  if (fromClipboard) CloseClipboard();
  if (!converted) {
    ReportError(state, kMsgClipboardFormatMissing, "KalPastePicture");
    return 0;
  }

  // A pending replacement slot takes the picture: the characters already using it show it.
  const bool replacing = state->presetFontId >= 0;
  if (replacing || !insert) {
    const int16_t slot = FillSlot(state, &picture);
    if (slot < 0) return 0;
    if (replacing) Repaint(state);
    return slot;
  }
  state->curCol = static_cast<int16_t>(
      std::clamp<int32_t>(state->curCol, 0, LineLength(state, state->curLine)));
  if (!CanInsertAt(state, state->curLine, state->curCol)) {
    Discard(&picture);
    MessageBeep(0);
    return 0;
  }
  if (state->blockMode == 2 && NormalizeBlock(state) && state->blockMode == 2) {
    if (!DeleteBlock(state, 1)) {
      Discard(&picture);
      return 0;
    }
    // The picture joins the undo group of the deletion it replaces.
    state->undoGroup = static_cast<int16_t>(state->undoGroup - 1);
  }
  const int16_t slot = FillSlot(state, &picture);
  if (slot < 0) return 0;
  state->curCol = static_cast<int16_t>(
      std::clamp<int32_t>(state->curCol, 0, LineLength(state, state->curLine)));
  const char text[2] = {kPictureChar, 0};
  int16_t ids[2] = {slot, 0};
  const int32_t line = state->curLine;
  InsertTextBuffer(state, text, ids, nullptr, 1);
  if (state->wordWrap) {
    state->wrapScope = 3;
    WordWrap(state, line, 1);
  }
  state->blockMode = 0;
  Repaint(state);
  return slot;
}

}  // namespace kal

extern "C" int16_t KALPASTEPICTURE(HWND hwnd, int16_t format, HANDLE data, int16_t frameId,
                                   int16_t reserved, int16_t insert) {
  (void)frameId;  // pictures go into frames with the page layout code
  (void)reserved;
  kal::WindowState* state = kal::GetWindowState(hwnd);
  if (!state) return 0;
  return kal::PastePicture(state, format, data, insert);
}
