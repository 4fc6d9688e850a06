// Font slots: allocation, initialisation and release, and the GDI font made for a slot on a
// device with its metrics and widths.
#include <cstring>

#include "../core/library_state.h"
#include "../core/memory.h"
#include "../core/report.h"
#include "../core/window_proc.h"
#include "font_slots.h"

namespace kal {

namespace {

// One 16-bit width for each of the 256 character codes. The slot's table and its companion have
// this same size, so one can be copied whole into the other.
constexpr int kWidthBytes = 256 * sizeof(int16_t);

// The bound is the capacity, not the count, so the extra entry that GrowFontTable keeps behind the
// last slot is refused.
bool ValidSlot(const WindowState* state, int16_t slot) {
  return state && state->fontTable.items && slot >= 0 && slot < state->fontTable.capacity;
}

bool IsPicture(const FontEntry& f) { return (f.styleBits & CS_PICTURE) != 0; }

HFONT SystemFont() { return static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

// Lets go of the slot's font: a shared one gives back its use, an own one is deleted. The
// system font is selected into the window's DC first, so no font in use is deleted.
void ReleaseSlotFont(WindowState* state, FontEntry& f) {
  if (!f.hFont) return;
  if (!!state->hDC) {
    SelectObject(state->hDC, SystemFont());
    state->curFontObj = SystemFont();
  }
  // The default font handle must not outlive its font. RecreateFonts sets it again from slot 0.
  if (state->hDefaultFont == f.hFont) state->hDefaultFont = HFONT{};
  // A cache index of 0 or more means that the shared cache owns the handle. Deleting it here would
  // take the font away from other slots that use it.
  if (f.cacheIndex >= 0) {
    ReleaseSharedFont(f.cacheIndex);
  } else {
    DeleteObject(f.hFont);
  }
  f.hFont = HFONT{};
  f.cacheIndex = -1;
}

// Allocates just the tables that are missing. When one allocation fails the other table stays with
// the slot for the next try. New tables start at zero because MeasureFontWidths compares old
// widths before it measures.
bool EnsureWidthTables(WindowState* state, int16_t slot) {
  FontEntry& f = state->fontTable.items[slot];
  if (!f.widths) {
    f.widths = static_cast<int16_t*>(OurAlloc(kWidthBytes));
    if (f.widths) std::memset(f.widths, 0, kWidthBytes);
  }
  FontEntryExtra& x = state->fontExtra[slot];
  if (!x.widths) {
    x.widths = static_cast<int16_t*>(OurAlloc(kWidthBytes));
    if (x.widths) std::memset(x.widths, 0, kWidthBytes);
  }
  return f.widths && x.widths;
}

// The state the view shows the style in: hidden text and footnote text can be hidden.
bool HiddenInView(const WindowState* state, uint16_t styleBits) {
  if ((styleBits & CS_HIDDEN) && !state->showHidden) return true;
  if ((styleBits & CS_FOOTNOTE_TEXT) && !state->showFootnoteText) return true;
  return false;
}

struct FaceInfo {
  bool found = false;
  uint8_t charset = 0;
  uint8_t pitchFamily = 0;
  bool scalable = false;
};

// Takes the first font enumerated and stops.
int FirstFont(const LOGFONT* lf, const TEXTMETRIC*, int fontType, LPARAM data) {
  auto* info = reinterpret_cast<FaceInfo*>(data);
  info->found = true;
  info->charset = lf->lfCharSet;
  info->pitchFamily = lf->lfPitchAndFamily;
  info->scalable = (fontType & RASTER_FONTTYPE) == 0;
  return 0;
}

FaceInfo EnumFace(HDC hdc, const char* face) {
  FaceInfo info;
  if (!!hdc && face && face[0]) EnumFonts(hdc, face, FirstFont, reinterpret_cast<LPARAM>(&info));
  // The Symbol face counts as a symbol set whatever character set the device reported for it.
  if (info.found && lstrcmpi(face, "Symbol") == 0) info.charset = SYMBOL_CHARSET;
  return info;
}

// The extent of a text of one character repeated ten times, in tenths, less the overhang.
int16_t RepeatedWidth(HDC hdc, char c, int overhang) {
  char text[10];
  std::memset(text, c, sizeof text);
  int extent = LOWORD(GetTextExtent(hdc, text, 10));
  // Adding 5 before the division rounds to the nearest pixel: an extent of 76 with an overhang of
  // 1 gives 80 / 10 = 8.
  return static_cast<int16_t>((extent - overhang + 5) / 10);
}

}  // namespace

// Wipes the entry without releasing anything, so a font or picture it holds must be freed first,
// as FreeFontSlot does. Just the width table pointer is carried across the wipe.
int16_t InitFontSlot(WindowState* state, int16_t slot) {
  if (!ValidSlot(state, slot)) return 0;
  EnsureWidthTables(state, slot);
  FontEntry& f = state->fontTable.items[slot];
  int16_t* widths = f.widths;
  std::memset(&f, 0, sizeof f);
  f.widths = widths;
  f.bkColor = 0x00FFFFFF;
  // Index 0 is a real cache entry, so a wiped slot needs -1 to say that it has no shared font.
  f.cacheIndex = -1;
  f.charStyleId = 1;
  FontEntryExtra& x = state->fontExtra[slot];
  x.height = x.ascent = x.extLeading = 0;
  return 1;
}

int16_t GrowFontTable(WindowState* state, int16_t capacity) {
  if (capacity > kMaxFontSlots) capacity = kMaxFontSlots;
  int16_t old = state->fontTable.capacity;
  if (capacity <= old) return 1;
  // One entry more than the capacity is allocated; it lies behind the last valid slot.
  uint32_t entries = static_cast<uint32_t>(capacity) + 1;
  auto* table = static_cast<FontEntry*>(OurRealloc(state->fontTable.items, entries * sizeof(FontEntry)));
  if (!table) return 0;
  // Stored at once, since the reallocation may have moved the block and the old pointer would then
  // be dead even if the next step fails.
  state->fontTable.items = table;
  auto* extra = static_cast<FontEntryExtra*>(OurRealloc(state->fontExtra, entries * sizeof(FontEntryExtra)));
  if (!extra) return 0;  // the slot table is larger already; the capacity stays
  state->fontExtra = extra;
  // New entries: no width tables, not in use. The old spare entry joins them.
  for (int i = old; i <= capacity; ++i) {
    // The former extra entry may own width tables, which are freed before the wipe below loses
    // their pointers.
    if (i == old) {
      OurFree(table[i].widths);
      OurFree(extra[i].widths);
    }
    std::memset(&table[i], 0, sizeof table[i]);
    std::memset(&extra[i], 0, sizeof extra[i]);
    table[i].cacheIndex = -1;
  }
  state->fontTable.capacity = capacity;
  return 1;
}

// Tries the preset id, then the lowest free slot, then a new one at the end. The slot comes back
// not marked in use: the caller must set inUse, or the next call may hand out the same slot.
int16_t AllocFontSlot(WindowState* state) {
  Table<FontEntry>& t = state->fontTable;
  if (state->presetFontId >= 0) {
    int16_t id = state->presetFontId;
    // The preset serves one call; it is cleared even when its id is out of range and the search
    // goes on below.
    state->presetFontId = -1;
    if (id < t.count) {
      FreeFontSlot(state, id);
      InitFontSlot(state, id);
      return id;
    }
  }
  for (int16_t i = 0; i < t.count; ++i) {
    if (!t.items[i].inUse) {
      InitFontSlot(state, i);
      return i;
    }
  }
  if (t.count < kMaxFontSlots) {
    if (t.count >= t.capacity) {
      // Grows by a third plus one, so even an empty table gains room: a capacity of 30 becomes 41,
      // and 0 becomes 1.
      int grown = t.capacity + t.capacity / 3 + 1;
      if (grown > kMaxFontSlots) grown = kMaxFontSlots;
      if (!GrowFontTable(state, static_cast<int16_t>(grown)) || t.count >= t.capacity) {
        ReportError(state, 106, nullptr);
        return -1;
      }
    }
    int16_t id = t.count++;
    InitFontSlot(state, id);
    return id;
  }
  // A full table is not compacted yet: the slot cannot be had.
  ReportError(state, 106, nullptr);
  return -1;
}

int16_t FreeFontSlot(WindowState* state, int16_t slot) {
  if (!ValidSlot(state, slot)) return 1;
  FontEntry& f = state->fontTable.items[slot];
  if (!f.inUse) return 1;
  if (IsPicture(f)) {
    if (!!f.hMetafile) DeleteMetaFile(f.hMetafile);
    if (!!f.hBitmap) DeleteObject(f.hBitmap);
    if (!!f.hDibInfo) GlobalFree(f.hDibInfo);
    if (!!f.hDibBits) GlobalFree(f.hDibBits);
    OurFree(f.pictData);
    OurFree(f.linkName);
    f.pictData = nullptr;
    f.linkName = nullptr;
    if (!!f.controlWnd && IsWindow(f.controlWnd)) {
      // The rectangle is read while the control still exists. Mapped from screen to client
      // coordinates, it is then validated, so that removing the control does not leave that area
      // waiting for a repaint.
      RECT area{};
      GetWindowRect(f.controlWnd, &area);
      DestroyWindow(f.controlWnd);
      if (!!state->hWnd) {
        MapWindowPoints(HWND{}, state->hWnd, reinterpret_cast<POINT*>(&area), 2);
        ValidateRect(state->hWnd, &area);
      }
    }
    if (!!f.hPalette) {
      if (!!state->hDC) {
        // A palette must not be deleted while it is selected, so the stock palette replaces it in
        // the window's DC first.
        SelectPalette(state->hDC, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
      }
      DeleteObject(f.hPalette);
    }
  }
  // The font goes before the slot is wiped, because InitFontSlot clears the handle and the cache
  // index needed to release it.
  ReleaseSlotFont(state, f);
  InitFontSlot(state, slot);
  return 1;
}

// Compares whole names without regard to case. Without a match `out` is left untouched, so the
// caller fills it with the original face beforehand.
int16_t SubstituteFaceName(WindowState*, const char* face, char* out) {
  static const char* const kSubstitutes[][2] = {
      {"Courier", "Courier New"}, {"Helv", "Arial"}, {"Helvetica", "Arial"}};
  if (!face) return 0;
  for (const auto& s : kSubstitutes) {
    if (lstrcmpi(face, s[0]) == 0) {
      lstrcpy(out, s[1]);
      return 1;
    }
  }
  return 0;
}

// Asks the given device first, then the window's DC, and falls back to a fixed set when neither
// knows the face: ANSI for the window, OEM for another device, and the symbol set for Symbol.
uint8_t GetFaceCharset(WindowState* state, HDC hdc, const char* face, uint8_t* pitchFamily,
                       int16_t* scalable) {
  bool symbol = face && lstrcmpi(face, "Symbol") == 0;
  FaceInfo info = EnumFace(hdc, face);
  uint8_t charset;
  uint8_t pitch = 0;
  if (info.found) {
    charset = info.charset;
    pitch = info.pitchFamily;
  } else if (hdc == state->hDC) {
    charset = symbol ? SYMBOL_CHARSET : ANSI_CHARSET;
  } else {
    info = EnumFace(state->hDC, face);
    if (info.found) {
      charset = info.charset;
      pitch = info.pitchFamily;
    } else {
      charset = symbol ? SYMBOL_CHARSET : OEM_CHARSET;
    }
  }
  // DEFAULT_CHARSET stands for no override. Symbol fonts keep their set, as another one would
  // change which glyphs their codes show.
  if (charset != SYMBOL_CHARSET && state->charsetOverride != DEFAULT_CHARSET) {
    charset = static_cast<uint8_t>(state->charsetOverride);
  }
  if (pitchFamily) *pitchFamily = pitch;
  if (scalable) *scalable = (info.found && info.scalable) ? 1 : 0;
  return charset;
}

// Widths come either from the printer widths in the companion entry, scaled to the screen, or from
// measuring the font on the device. The device's previous font is selected again on each way out.
int16_t MeasureFontWidths(WindowState* state, HDC hdc, int16_t slot, int16_t screen) {
  if (!ValidSlot(state, slot)) return 0;
  FontEntry& f = state->fontTable.items[slot];
  FontEntryExtra& x = state->fontExtra[slot];
  if (!f.hFont || !f.widths) return 0;
  HFONT before = SelectObject(hdc, f.hFont);
  if (!before) return 0;
  TEXTMETRIC tm{};
  if (!GetTextMetrics(hdc, &tm)) {
    SelectObject(hdc, before);
    return 0;
  }
  int zoom = state->zoomPercent ? state->zoomPercent : 100;
  int reduce = 1;
  bool tooWide = false;
  bool matchPrinter = state->printView && screen && !state->mergePrinting && state->printerReady &&
                      !!state->hPrinterDC && x.widths && state->printerPxPerInchX > 0;
  // Small text, such as 12 points at 75% = 9, is checked for screen glyphs that run wider than the
  // scaled printer widths. If they do, the space gives up some width: 90 pixels too many make
  // `reduce` 90 / 30 + 1 = 4.
  if (matchPrinter && MulDiv(f.pointSize, zoom, 100) <= 9) {
    char all[256];
    for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
    int extent = LOWORD(GetTextExtent(hdc, all, 256));
    int32_t sum = 0;
    for (int i = 0; i < 256; ++i) sum += x.widths[i];
    int scaled = MulDiv(sum, state->pxPerInchX, state->printerPxPerInchX);
    if (scaled < extent) {
      tooWide = true;
      reduce = (extent - scaled) / 30 + 1;
    }
  }
  if (state->printView && (state->fittedView || tooWide) && screen && !state->mergePrinting &&
      x.widths && state->printerPxPerInchX > 0) {
    for (int i = 0; i < 256; ++i) {
      // A printer width of 50 at 600 pixels per inch becomes 8 on a screen with 96, so lines on
      // screen follow the printed widths.
      f.widths[i] = static_cast<int16_t>(MulDiv(x.widths[i], state->pxPerInchX, state->printerPxPerInchX));
    }
    // TMPF_FIXED_PITCH set means a variable-pitch font.
    if (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) {
      int w = f.widths[32] - reduce;
      if (zoom < 60) {
        if (w <= 0) w = 1;
        else if (w < 2) w = 2;
      } else if (w < 2) {
        w = 2;
      }
      f.widths[32] = static_cast<int16_t>(w);
    }
  } else {
    bool measured = false;
    if (GetDeviceCaps(hdc, TECHNOLOGY) != DT_RASDISPLAY || (tm.tmPitchAndFamily & TMPF_TRUETYPE)) {
      int widths[256];
      if (GetCharWidth(hdc, 0, 255, widths)) {
        for (int i = 0; i < 256; ++i) f.widths[i] = static_cast<int16_t>(widths[i] - tm.tmOverhang);
        measured = true;
      }
    }
    if (!measured) {
      // The widths of A and B serve as a probe: when both equal the stored ones the table is kept,
      // which saves 255 further measurements.
      if (f.widths[65] != RepeatedWidth(hdc, 'A', tm.tmOverhang) ||
          f.widths[66] != RepeatedWidth(hdc, 'B', tm.tmOverhang)) {
        f.widths[0] = 0;
        for (int i = 1; i < 256; ++i) f.widths[i] = RepeatedWidth(hdc, static_cast<char>(i), tm.tmOverhang);
      }
    }
  }
  // The control characters take the widths of the forms they are shown in.
  f.widths[21] = f.widths[0xB6];
  f.widths[19] = f.widths[0xA4];
  f.widths[15] = f.widths[0xAB];
  f.widths[14] = f.widths[32];
  f.widths[23] = f.widths[45];
  SelectObject(hdc, before);
  return 1;
}

// Replaces the slot's font and its metrics. If a step fails once the font exists, the handle stays
// in the slot, and the next release of the slot's font lets it go.
int16_t CreateSlotFont(WindowState* state, HDC hdc, int16_t slot, int16_t screen) {
  if (!ValidSlot(state, slot) || !hdc) return 0;
  FontEntry& f = state->fontTable.items[slot];
  if (IsPicture(f)) return 1;
  if (!EnsureWidthTables(state, slot)) return 0;
  ReleaseSlotFont(state, f);

  // In print view the printer comes first: its metrics go to the companion entry.
  if (state->printView && screen && !!state->hPrinterDC) {
    // The inner call passes screen 0, so it does not come back here. It writes into the same slot,
    // hence the copy to the companion entry before the screen pass overwrites the values. It also
    // leaves the printer's pitch, scalability and cell height in the state for use below.
    if (CreateSlotFont(state, state->hPrinterDC, slot, 0)) {
      FontEntryExtra& x = state->fontExtra[slot];
      x.height = f.lineHeight;
      x.ascent = f.ascent;
      x.extLeading = f.extLeading;
      std::memcpy(x.widths, f.widths, kWidthBytes);
    }
    ReleaseSlotFont(state, f);
  }

  bool onWindow = hdc == state->hDC;
  int height;
  if (screen && !state->mergePrinting && state->zoomPercent != 100 && state->zoomPercent != 0) {
    // 7200 is 72 points per inch times 100 percent: 12 points at 96 pixels per inch and 150% give
    // 24 pixels. The cast keeps the product in 32 bits.
    height = static_cast<int32_t>(state->screenPxPerInchY) * f.pointSize * state->zoomPercent / 7200;
  } else {
    height = MulDiv(f.pointSize, GetDeviceCaps(hdc, LOGPIXELSY), 72);
  }
  bool printerFont = screen && onWindow && state->printView && state->printerReady && !!state->hPrinterDC;
  int lfHeight;
  if (printerFont && state->printerCellHeight > 0 && state->printerPxPerInchY > 0) {
    // A positive height asks GDI for a cell height, a negative one for a character height. A
    // printer cell of 100 at 600 pixels per inch gives 16 + 1 = 17 on a screen with 96.
    lfHeight = MulDiv(state->printerCellHeight, state->pxPerInchY, state->printerPxPerInchY) + 1;
  } else {
    if (f.styleBits & (CS_SUPERSCRIPT | CS_SUBSCRIPT)) {
      // Raised and lowered text is about half size, and a quarter larger again up to 14 points: 24
      // pixels become 12, then 15. The cell height branch skips this, since the printer font was
      // already reduced when it was measured.
      height = (height + 1) / 2;
      if (f.pointSize <= 14) height = height * 5 / 4;
    }
    lfHeight = -height;
  }

  uint8_t charset = GetFaceCharset(state, state->hDC, f.face, nullptr, nullptr);
  uint8_t pitch;
  int16_t scalable;
  if (printerFont) {
    pitch = state->printerPitch;
    scalable = state->printerScalable;
  } else {
    GetFaceCharset(state, hdc, f.face, &pitch, &scalable);
  }
  // A value below 16 has no family in its upper four bits, so the slot's own family byte is used
  // instead.
  if (pitch < 16) pitch = f.familyByte;
  if (f.familyByte == 0 && onWindow) f.familyByte = pitch & 0xF0;
  if (!screen) {
    state->printerPitch = pitch;
    state->printerScalable = scalable;
  }

  LOGFONT lf{};
  lf.lfHeight = static_cast<int16_t>(lfHeight);
  lf.lfWeight = (f.styleBits & CS_BOLD) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (f.styleBits & CS_ITALIC) ? 1 : 0;
  lf.lfUnderline = (f.styleBits & CS_UNDERLINE) ? 1 : 0;
  lf.lfStrikeOut = (f.styleBits & CS_STRIKE) ? 1 : 0;
  lf.lfCharSet = charset;
  lf.lfQuality = DRAFT_QUALITY;
  lf.lfPitchAndFamily = pitch;
  char face[sizeof f.face + 16] = {};
  lstrcpyn(face, f.face, sizeof f.face);
  if (screen) SubstituteFaceName(state, f.face, face);
  lstrcpyn(lf.lfFaceName, face, LF_FACESIZE);

  int16_t index = GetSharedFont(state, &lf);
  if (index >= 0) {
    f.hFont = Lib().fontCache[index].hFont;
    f.cacheIndex = index;
  } else {
    f.hFont = CreateFontIndirect(&lf);
    f.cacheIndex = -1;
  }
  if (!f.hFont) return 0;
  HFONT before = SelectObject(hdc, f.hFont);
  if (!before) return 0;
  TEXTMETRIC tm{};
  if (!GetTextMetrics(hdc, &tm) || tm.tmAscent == 0) {
    SelectObject(hdc, before);
    return 0;
  }
  f.extLeading = tm.tmExternalLeading;
  // Zero for a scalable printer font makes the screen pass work from the point size instead of the
  // cell height.
  if (!screen) state->printerCellHeight = scalable ? 0 : tm.tmHeight;
  if (!MeasureFontWidths(state, hdc, slot, screen)) {
    SelectObject(hdc, before);
    return 0;
  }
  f.fontFlags = static_cast<uint16_t>((f.fontFlags & ~1u) | (tm.tmOverhang >= 2 ? 1u : 0u));
  f.lineHeight = static_cast<int16_t>(tm.tmHeight + tm.tmExternalLeading);
  f.ascent = tm.tmAscent;
  if (f.styleBits & CS_SUPERSCRIPT) {
    // Taken from the ascent of the reduced font: an ascent of 20 shifts superscript by -16 and
    // subscript by 5.
    f.baseShift = static_cast<int16_t>(-(f.ascent / 1.25));
  } else if (f.styleBits & CS_SUBSCRIPT) {
    f.baseShift = static_cast<int16_t>(f.ascent / 4.0);
  }
  if (f.styleBits & CS_BOXED) {
    // 40 twips is 1/36 inch, or 3 pixels at 96 per inch. The line then grows by 3 * 7 / 4 = 5 and
    // the ascent by 3, and the margin replaces a superscript or subscript shift.
    int margin = MulDiv(40, onWindow ? state->pxPerInchY : state->printerPxPerInchY, 1440);
    f.baseShift = static_cast<int16_t>(margin);
    f.lineHeight = static_cast<int16_t>(f.lineHeight + margin * 7 / 4);
    f.ascent = static_cast<int16_t>(f.ascent + margin);
  }
  // Runs last, so that a box margin is cleared too. The font itself remains, but its text takes up
  // no room.
  if (HiddenInView(state, f.styleBits)) {
    f.lineHeight = 0;
    f.ascent = 0;
    std::memset(f.widths, 0, kWidthBytes);
  }
  SelectObject(hdc, before);
  return 1;
}

// Converts from screen to printer units: a line height of 48 at 96 pixels per inch becomes 300 at
// 600. Outside print view, or without a valid screen resolution, it changes nothing and still
// returns 1.
int16_t ScaleFontEntryToScreen(WindowState* state, int16_t slot) {
  if (!state->printView || !ValidSlot(state, slot) || state->pxPerInchX <= 0 ||
      state->pxPerInchY <= 0) {
    return 1;
  }
  FontEntry& f = state->fontTable.items[slot];
  FontEntryExtra& x = state->fontExtra[slot];
  x.height = static_cast<int16_t>(MulDiv(f.lineHeight, state->printerPxPerInchY, state->pxPerInchY));
  x.ascent = static_cast<int16_t>(MulDiv(f.ascent, state->printerPxPerInchY, state->pxPerInchY));
  x.extLeading = static_cast<int16_t>(MulDiv(f.extLeading, state->printerPxPerInchY, state->pxPerInchY));
  if (x.widths && f.widths) {
    for (int i = 0; i < 256; ++i) {
      x.widths[i] = static_cast<int16_t>(static_cast<int32_t>(state->printerPxPerInchX) * f.widths[i] /
                                         state->pxPerInchX);
    }
  }
  return 1;
}

// Reads the zoom and the pixels per inch from the state, so these must be set before the call, as
// KALSETZOOM does. A font that fails is reported and the loop goes on; the result is 1 even then.
int16_t RecreateFonts(WindowState* state) {
  if (!state->hDC || !state->fontTable.items) return 1;
  for (int16_t i = 0; i < state->fontTable.count; ++i) {
    FontEntry& f = state->fontTable.items[i];
    if (!f.inUse) continue;
    if (IsPicture(f)) {
      // Picture sizes are kept in points: 36 points at 96 pixels per inch make 48 pixels.
      SetPictEntrySize(state, i, static_cast<int16_t>(MulDiv(f.pictHeight, state->pxPerInchY, 72)),
                       static_cast<int16_t>(MulDiv(f.pictWidth, state->pxPerInchX, 72)));
      ScaleFontEntryToScreen(state, i);
    } else if (!CreateSlotFont(state, state->hDC, i, 1)) {
      char tag[80];
      wsprintf(tag, "Font: %s, Point Size: %d", f.face, f.pointSize);
      ReportError(state, 42, tag);
    }
  }
  FontEntry& slot0 = state->fontTable.items[0];
  // Releasing the old fonts left the system font in the DC and may have cleared the default font,
  // so slot 0's new font is put back in both.
  if (!!slot0.hFont) {
    state->hDefaultFont = slot0.hFont;
    SelectObject(state->hDC, slot0.hFont);
    state->curFontObj = slot0.hFont;
  }
  return 1;
}

}  // namespace kal
