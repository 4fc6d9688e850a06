// The font cache: every text run selects its font again, so each distinct description is
// created once and kept in one of 20 entries.
#include <cstring>

#include "output/output_internal.h"
#include "output/output_layer.h"
#include "vlrpt/output.h"

namespace vlrpt::output {

namespace {

// Turns a font description into a selected GDI font. PRSETFONT unpacks a FONT record for
// SelectFont, which builds a LOGFONT, looks for an identical one in the cache and creates it only
// when none matches. Page rotation and the turn flag enter the description, so the same face drawn
// in another direction is a separate entry. EmptyFontCache takes the fonts out of the contexts
// before deleting them.
constexpr char kDefaultFace[] = "Times New Roman";

// Codes 0 to 3 give 400, 100, 700 and 900; others count as 400.
int16_t WeightOf(int16_t code) {
  static constexpr int16_t kWeights[] = {400, 100, 700, 900};
  return code >= 0 && code < 4 ? kWeights[code] : 400;
}

// Tenths of a degree, the unit of lfEscapement; unknown codes give 0.
int16_t DirectionOf(int16_t code) {
  static constexpr int16_t kDirections[] = {0, 2700, 1800, 900};
  return code >= 0 && code < 4 ? kDirections[code] : 0;
}

void SelectOn(HDC dc, HFONT font) {
  if (dc != HDC{}) SelectObject(dc, font);
}

}  // namespace

void EmptyFontCache() {
  OutputState& s = State();
  bool any = false;
  for (const CachedFont& entry : s.fonts) any = any || entry.font != HFONT{};
  // With nothing cached, the fonts selected in the contexts are left alone.
  if (!any) return;
  SelectOn(s.printer, static_cast<HFONT>(s.printerMade.font));
  if (s.preview != HDC{}) SelectOn(s.preview, static_cast<HFONT>(s.previewMade.font));
  for (CachedFont& entry : s.fonts) {
    if (entry.font != HFONT{}) DeleteObject(entry.font);
    entry = CachedFont{};
  }
}

void SelectFont(const char* face, int16_t height, int16_t width, int16_t weight, int16_t italic,
                int16_t underline, int16_t strikeOut, int16_t direction) {
  OutputState& s = State();
  LOGFONT lf;
  std::memset(&lf, 0, sizeof lf);  // compared byte for byte, padding included
  // The last byte stays zero from the memset, so a long name is cut but still ended.
  std::strncpy(lf.lfFaceName, face != nullptr ? face : kDefaultFace, LF_FACESIZE - 1);
  // A negative height asks GDI for the character height, without internal leading.
  lf.lfHeight = static_cast<int16_t>(-height);
  lf.lfWidth = width;
  lf.lfWeight = WeightOf(weight);
  lf.lfItalic = static_cast<BYTE>(italic & 0xFF);
  lf.lfUnderline = static_cast<BYTE>(underline & 0xFF);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut & 0xFF);
  // Direction 1 on a rotated page gives 2700 + 1800 = 4500, hence 900; the turn flag makes it
  // 1800.
  int escapement = (DirectionOf(direction) + s.rotation) % 3600;
  if (s.turn) escapement = (escapement + 900) % 3600;
  lf.lfEscapement = static_cast<int16_t>(escapement);
  lf.lfOrientation = lf.lfEscapement;

  for (const CachedFont& entry : s.fonts) {
    if (entry.font != HFONT{} && std::memcmp(&entry.description, &lf, sizeof lf) == 0) {
      SelectOn(s.current, entry.font);
      // Text is measured on the printer even while the preview paints, so the printer needs the
      // same font.
      if (s.current != s.printer) SelectOn(s.printer, entry.font);
      return;
    }
  }
  CachedFont* slot = nullptr;
  for (CachedFont& entry : s.fonts) {
    if (entry.font == HFONT{}) {
      slot = &entry;
      break;
    }
  }
  if (slot == nullptr) {
    // Full: entry 0 makes room, after both contexts let go of its font.
    slot = &s.fonts[0];
    const MadeObjects& currentMade = s.current == s.preview ? s.previewMade : s.printerMade;
    SelectOn(s.current, static_cast<HFONT>(currentMade.font));
    SelectOn(s.printer, static_cast<HFONT>(s.printerMade.font));
    DeleteObject(slot->font);
    slot->font = HFONT{};
  }
  slot->description = lf;
  // A failed creation leaves the handle null, so the entry counts as free next time.
  slot->font = CreateFontIndirect(&lf);
  SelectOn(s.current, slot->font);
  if (s.current != s.printer) SelectOn(s.printer, slot->font);
}

}  // namespace vlrpt::output

using namespace vlrpt::output;

extern "C" void PRSETFONT(const FONT* font) {
  if (font == nullptr) return;
  SelectFont(font->face, font->height, font->width, font->weight, font->italic, font->underline,
             font->strikeOut, font->direction);
}

// Answers 0 when the page goes upside down and 1 when the next call completes the full turn.
extern "C" uint16_t PRSETROTATE180() {
  OutputState& s = State();
  if (s.current != HDC{}) {
    DWORD viewport = GetViewportExt(s.current);
    SetViewportExt(s.current, -static_cast<int16_t>(LOWORD(viewport)),
                   -static_cast<int16_t>(HIWORD(viewport)));
    DWORD window = GetWindowExt(s.current);
    // With negated viewport extents, the far corner of the window has to become its origin, or the
    // page would land outside the sheet.
    SetWindowOrg(s.current, static_cast<int16_t>(LOWORD(window)),
                 static_cast<int16_t>(HIWORD(window)));
  }
  // Fonts for the old direction are dropped, so callers must choose their font again before
  // drawing text.
  EmptyFontCache();
  int sum = s.rotation + 1800;
  s.rotation = static_cast<int16_t>(sum % 3600);
  return static_cast<uint16_t>(sum / 3600);
}
