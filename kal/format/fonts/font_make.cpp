// The GDI font of a slot on a device and its measures: heights, shifts, margins, the 256
// widths; in print view the printer's metrics first, the screen following them; and remaking
// every slot for a device.
#include <cstring>

#include "core/layout/geometry.h"
#include "core/library/library_state.h"
#include "core/library/report.h"
#include "core/library/utilities.h"
#include "core/window/window_proc.h"
#include "format/fonts/font_internal.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

// The state the view shows the style in: hidden text and footnote text can be hidden.
// A key of the font and the device a width table was measured from (never 0).
uint32_t WidthKey(HDC hdc, HFONT font) {
  LOGFONT lf{};
  if (!GetObject(font, sizeof lf, &lf)) return 0;
  uint32_t key = 2166136261u;
  auto mix = [&key](const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) key = (key ^ p[i]) * 16777619u;
  };
  // The face is hashed apart in upper case and blanked in the record, so names differing only in
  // case give the same key.
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
  std::memset(lf.lfFaceName, 0, LF_FACESIZE);
  StrUpper(face);
  mix(&lf, sizeof lf);
  mix(face, sizeof face);
  int device[3] = {GetDeviceCaps(hdc, LOGPIXELSX), GetDeviceCaps(hdc, LOGPIXELSY),
                   GetDeviceCaps(hdc, TECHNOLOGY)};
  mix(device, sizeof device);
  // 0 in fontWidthKey marks a table that must be measured again, so a hash that comes out as 0 is
  // turned into 1.
  return key ? key : 1;
}

// The extent of a text of one character repeated ten times, in tenths, less the overhang.
int16_t RepeatedWidth(HDC hdc, char c, int overhang) {
  char text[10];
  std::memset(text, c, sizeof text);
  // The overhang is taken off once for the whole string, and 5 rounds the tenth: extent 73 with
  // overhang 1 gives 77 / 10 = 7.
  int extent = LOWORD(GetTextExtent(hdc, text, 10));
  return static_cast<int16_t>((extent - overhang + 5) / 10);
}

// A multiply-divide that keeps the value when the divisor is no resolution.
int Scale(int value, int numerator, int denominator) {
  if (denominator <= 0 || numerator <= 0) return value;
  return MulDiv(value, numerator, denominator);
}

int16_t ClampShort(int32_t v) {
  if (v > 32767) return 32767;
  if (v < -32767) return -32767;
  return static_cast<int16_t>(v);
}

}  // namespace

// Fills the slot's 256 widths, either scaled from the printer's or measured on `hdc`. The font
// must exist already, and in print view the companion entry must hold the printer's widths, which
// is why CreateSlotFont measures the printer first. The DC gets its former font back on every way
// out.
int16_t MeasureFontWidths(WindowState* state, HDC hdc, int16_t slot, int16_t screen) {
  if (!ValidSlot(state, slot) || !hdc) return 0;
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
  const bool printerWidths = state->printView && screen && !state->mergePrinting && x.widths &&
                             state->printerPxPerInchX > 0 && state->pxPerInchX > 0;
  // Small text, 9 points or less after zoom (12 points at 75% is 9), is checked for screen glyphs
  // that take more room than the printer's widths allow.
  if (printerWidths && state->printerReady && !!state->hPrinterDC &&
      MulDiv(f.pointSize, zoom, 100) <= 9) {
    char all[256];
    for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
    int extent = LOWORD(GetTextExtent(hdc, all, 256));
    int32_t sum = 0;
    for (int i = 0; i < 256; ++i) sum += x.widths[i];
    int scaled = MulDiv(sum, state->pxPerInchX, state->printerPxPerInchX);
    if (scaled < extent) {
      tooWide = true;
      // The excess is spread over the spaces, taking about 30 of them: extent 1500 against 1440
      // gives 60 / 30 + 1 = 3 pixels off each space.
      reduce = (extent - scaled) / 30 + 1;
    }
  }
  if (printerWidths && (state->fittedView || tooWide)) {
    // The screen follows the printer, so that lines break as they will on paper.
    for (int i = 0; i < 256; ++i) {
      f.widths[i] =
          static_cast<int16_t>(MulDiv(x.widths[i], state->pxPerInchX, state->printerPxPerInchX));
    }
    // TMPF_FIXED_PITCH set means a variable-pitch font.
    if (tm.tmPitchAndFamily & TMPF_FIXED_PITCH) {
      int w = f.widths[32] - reduce;
      if (zoom < 60 && w <= 0) {
        w = 1;
      } else if (w < 2) {
        w = 2;
      }
      f.widths[32] = static_cast<int16_t>(w);
    }
    // These widths were not measured from this font, so the key is cleared to keep a later pass
    // from taking them for measured ones.
    state->fontWidthKey[slot] = 0;
  } else {
    uint32_t key = WidthKey(hdc, f.hFont);
    bool measured = false;
    // GetCharWidth is asked for printers and TrueType fonts; other screen fonts, or a failed call,
    // fall through to measuring repeated characters.
    if (GetDeviceCaps(hdc, TECHNOLOGY) != DT_RASDISPLAY || (tm.tmPitchAndFamily & TMPF_TRUETYPE)) {
      int widths[256];
      if (GetCharWidth(hdc, 0, 255, widths)) {
        for (int i = 0; i < 256; ++i) f.widths[i] = static_cast<int16_t>(widths[i] - tm.tmOverhang);
        measured = true;
      }
    }
    if (!measured) {
      // The table is kept only when it was measured from this very font and "A" and "B"
      // still agree with it.
      bool keep = key != 0 && key == state->fontWidthKey[slot] &&
                  f.widths[65] == RepeatedWidth(hdc, 'A', tm.tmOverhang) &&
                  f.widths[66] == RepeatedWidth(hdc, 'B', tm.tmOverhang);
      // Keeping the table saves 255 text measurements; the two probes catch a table whose contents
      // changed under the same key.
      if (!keep) {
        f.widths[0] = 0;
        for (int i = 1; i < 256; ++i)
          f.widths[i] = RepeatedWidth(hdc, static_cast<char>(i), tm.tmOverhang);
      }
    }
    state->fontWidthKey[slot] = key;
  }
  // The control characters take the widths of the forms they are shown in.
  f.widths[21] = f.widths[0xB6];
  f.widths[19] = f.widths[0xA4];
  f.widths[15] = f.widths[0xAB];
  // Done after both ways of filling the table, so that character 14 also follows a space narrowed
  // above.
  f.widths[14] = f.widths[32];
  f.widths[23] = f.widths[45];
  SelectObject(hdc, before);
  return 1;
}

// Makes the slot's font for `hdc` and fills in its measures. In print view a screen call first
// calls itself with the printer's DC and `screen` 0, which skips that block and so ends the
// recursion. Both passes write the same FontEntry, so the printer's figures must be copied out
// before the screen's replace them. Returns 1 for picture slots, which have no font, and 0 on
// failure.
int16_t CreateSlotFont(WindowState* state, HDC hdc, int16_t slot, int16_t screen) {
  if (!ValidSlot(state, slot) || !hdc || !state->fontExtra) return 0;
  FontEntry& f = state->fontTable.items[slot];
  if (IsPictureSlot(f)) return 1;
  // The tables come before the old font is released, so running out of memory ends the call with
  // that font still in the slot.
  if (!EnsureWidthTables(state, slot)) return 0;
  ReleaseSlotFont(state, f);

  const bool onWindow = hdc == state->hDC;
  // In print view the printer comes first: its metrics go to the companion entry.
  bool printerMeasured = false;
  if (state->printView && screen && !!state->hPrinterDC) {
    if (CreateSlotFont(state, state->hPrinterDC, slot, 0)) {
      FontEntryExtra& x = state->fontExtra[slot];
      x.height = f.lineHeight;
      x.ascent = f.ascent;
      x.extLeading = f.extLeading;
      std::memcpy(x.widths, f.widths, kWidthBytes);
      printerMeasured = true;
    }
    // Released whether or not the printer pass succeeded, because it can fail after it has already
    // put a font in the slot.
    ReleaseSlotFont(state, f);
    // The table holds the printer's widths now.
    state->fontWidthKey[slot] = 0;
  }

  int32_t height;
  if (screen && !state->mergePrinting && state->zoomPercent != 100 && state->zoomPercent != 0) {
    // 7200 is 72 points per inch times 100 percent: 12 points at 96 pixels per inch and 150% zoom
    // give 96 * 12 * 150 / 7200 = 24.
    height =
        static_cast<int32_t>(state->screenPxPerInchY) * f.pointSize * state->zoomPercent / 7200;
  } else {
    height = MulDiv(f.pointSize, GetDeviceCaps(hdc, LOGPIXELSY), 72);
  }
  // The screen copies the printer's font only when this slot's printer font was made just now.
  const bool printerFont = screen && onWindow && state->printView && state->printerReady &&
                           !!state->hPrinterDC && printerMeasured;
  int32_t lfHeight;
  if (printerFont && state->printerCellHeight > 0 && state->printerPxPerInchY > 0 &&
      state->pxPerInchY > 0) {
    // A positive lfHeight asks GDI for a cell height, a negative one for a character height. A
    // cell of 50 at 300 pixels per inch becomes 16 + 1 = 17 at 96. The script reduction is not
    // repeated here, since the printer's cell was already made with it.
    lfHeight = MulDiv(state->printerCellHeight, state->pxPerInchY, state->printerPxPerInchY) + 1;
  } else {
    // Raised and lowered text is half size, with a quarter added back for small fonts: 12 points
    // at 96 pixels per inch is 16, halved to 8, then 10.
    if (f.styleBits & (CS_SUPERSCRIPT | CS_SUBSCRIPT)) {
      height = (height + 1) / 2;
      if (f.pointSize <= 14) height = height * 5 / 4;
    }
    lfHeight = -height;
  }

  // The character set is asked of the window's DC whenever there is one, even for a printer font;
  // pitch and scalability come from the target device or from the printer pass.
  uint8_t charset =
      GetFaceCharset(state, !!state->hDC ? state->hDC : hdc, f.face, nullptr, nullptr);
  uint8_t pitch;
  int16_t scalable;
  if (printerFont) {
    pitch = state->printerPitch;
    scalable = state->printerScalable;
  } else {
    GetFaceCharset(state, hdc, f.face, &pitch, &scalable);
  }
  // The family sits in the upper four bits, so a value below 16 names none and the entry's own
  // family byte steps in.
  if (pitch < 16) pitch = f.familyByte;
  if (f.familyByte == 0 && onWindow) f.familyByte = pitch & 0xF0;
  if (!screen) {
    // Left for the screen pass that follows, which reads both when it copies the printer's font.
    state->printerPitch = pitch;
    state->printerScalable = scalable;
  }

  // Zeroed as a whole because the font cache compares the fields before the face name as bytes; a
  // stray value in an unset field would stop equal fonts from being shared.
  LOGFONT lf{};
  lf.lfHeight = ClampShort(lfHeight);
  lf.lfWeight = (f.styleBits & CS_BOLD) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (f.styleBits & CS_ITALIC) ? 1 : 0;
  lf.lfUnderline = (f.styleBits & CS_UNDERLINE) ? 1 : 0;
  lf.lfStrikeOut = (f.styleBits & CS_STRIKE) ? 1 : 0;
  lf.lfCharSet = charset;
  lf.lfQuality = DRAFT_QUALITY;
  lf.lfPitchAndFamily = pitch;
  char face[kFaceChars + 1];
  CopyFaceName(face, f.face);
  // Only the screen gets a substitute, and only in the local copy: f.face keeps the requested
  // name, by which the printer is asked.
  if (screen) {
    char substitute[kFaceChars + 1];
    if (SubstituteFaceName(state, face, substitute)) CopyFaceName(face, substitute);
  }
  lstrcpyn(lf.lfFaceName, face, LF_FACESIZE);

  int16_t index = GetSharedFont(state, &lf);
  // A cache index means a counted use that ReleaseSlotFont gives back. A negative one, as when the
  // cache is absent or full, leads to a font of the slot's own, marked by cacheIndex -1.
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
  // Only a font that is not scalable hands its cell height to the screen pass; 0 makes that pass
  // work from the point size.
  if (!screen) state->printerCellHeight = scalable ? 0 : tm.tmHeight;
  if (!MeasureFontWidths(state, hdc, slot, screen)) {
    SelectObject(hdc, before);
    return 0;
  }
  f.fontFlags = static_cast<uint16_t>((f.fontFlags & ~1u) | (tm.tmOverhang >= 2 ? 1u : 0u));
  f.lineHeight = static_cast<int16_t>(tm.tmHeight + tm.tmExternalLeading);
  f.ascent = tm.tmAscent;
  if (f.styleBits & CS_SUPERSCRIPT) {
    // The shifts have opposite signs: with an ascent of 10, superscript gets -8 and subscript 2.
    f.baseShift = static_cast<int16_t>(-(f.ascent / 1.25));
  } else if (f.styleBits & CS_SUBSCRIPT) {
    f.baseShift = static_cast<int16_t>(f.ascent / 4.0);
  }
  if (f.styleBits & CS_BOXED) {
    // The margin is 40/1440 inch: at 96 pixels per inch it rounds to 3, adding 3 * 7 / 4 = 5 to
    // the height and 3 to the ascent. It replaces any script shift set above.
    int margin = MulDiv(40, onWindow ? state->pxPerInchY : state->printerPxPerInchY, 1440);
    if (margin < 0) margin = 0;
    f.baseShift = static_cast<int16_t>(margin);
    f.lineHeight = static_cast<int16_t>(f.lineHeight + margin * 7 / 4);
    f.ascent = static_cast<int16_t>(f.ascent + margin);
  }
  // Comes after all additions so that hidden text takes no height or width. The key is cleared
  // because the zeros are not measured widths.
  if (IsHiddenStyle(state, f.styleBits)) {
    f.lineHeight = 0;
    f.ascent = 0;
    std::memset(f.widths, 0, kWidthBytes);
    state->fontWidthKey[slot] = 0;
  }
  SelectObject(hdc, before);
  return 1;
}

// Fills the companion entry by scaling the slot's window measures to the printer's resolution: a
// height of 48 at 96 pixels per inch becomes 300 at 600. RecreateFonts uses it for pictures, which
// have no printer font to measure. Outside print view it does nothing and still returns 1.
int16_t ScaleFontEntryToScreen(WindowState* state, int16_t slot) {
  if (!state || !state->printView || !ValidSlot(state, slot) || !state->fontExtra ||
      state->pxPerInchX <= 0 || state->pxPerInchY <= 0) {
    return 1;
  }
  FontEntry& f = state->fontTable.items[slot];
  FontEntryExtra& x = state->fontExtra[slot];
  x.height = static_cast<int16_t>(Scale(f.lineHeight, state->printerPxPerInchY, state->pxPerInchY));
  x.ascent = static_cast<int16_t>(Scale(f.ascent, state->printerPxPerInchY, state->pxPerInchY));
  x.extLeading =
      static_cast<int16_t>(Scale(f.extLeading, state->printerPxPerInchY, state->pxPerInchY));
  if (x.widths && f.widths) {
    for (int i = 0; i < 256; ++i) {
      // The product is formed in 32 bits and the quotient truncated: width 7 from 96 to 600 gives
      // 4200 / 96 = 43.
      x.widths[i] = static_cast<int16_t>(static_cast<int32_t>(state->printerPxPerInchX) *
                                         f.widths[i] / state->pxPerInchX);
    }
  }
  return 1;
}

// Remakes the slots in use for a device, the window's own when `hdc` is null. A font that fails is
// reported with its face and size, and the loop goes on, so the answer is 1 either way.
int16_t RecreateFonts(WindowState* state, HDC hdc) {
  if (!state || !state->fontTable.items) return 1;
  if (!hdc) hdc = state->hDC;
  if (!hdc) return 1;
  const bool onWindow = hdc == state->hDC;
  // Slots may hold fonts now selected in the window's DC, and those must be let go before they are
  // deleted. After a pass for another device the system font stays there.
  if (!onWindow && !!state->hDC) {
    SelectObject(state->hDC, SystemFont());
    state->curFontObj = SystemFont();
  }
  int ppiX = onWindow ? state->pxPerInchX : state->printerPxPerInchX;
  int ppiY = onWindow ? state->pxPerInchY : state->printerPxPerInchY;
  for (int16_t i = 0; i < state->fontTable.count && i < state->fontTable.capacity; ++i) {
    FontEntry& f = state->fontTable.items[i];
    if (!f.inUse) continue;
    if (IsPictureSlot(f)) {
      // Picture sizes are kept in points, so each pass derives the pixels afresh: 36 points at 96
      // pixels per inch give 48.
      SetPictEntrySize(state, i, static_cast<int16_t>(MulDiv(f.pictHeight, ppiY, 72)),
                       static_cast<int16_t>(MulDiv(f.pictWidth, ppiX, 72)));
      if (onWindow) ScaleFontEntryToScreen(state, i);
    } else if (!CreateSlotFont(state, hdc, i, 1)) {
      char face[kFaceChars + 1];
      CopyFaceName(face, f.face);
      char tag[80];
      wsprintf(tag, "Font: %s, Point Size: %d", face, f.pointSize);
      ReportError(state, kMsgFontCreateError, tag);
    }
  }
  if (onWindow) SelectDefaultFont(state);
  return 1;
}

int16_t RecreateFonts(WindowState* state) {
  return RecreateFonts(state, state ? state->hDC : HDC{});
}

}  // namespace kal
