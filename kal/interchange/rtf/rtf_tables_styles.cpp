// The style sheet of an RTF document, read into the control's own style items so that styles
// survive the read: each entry defines or links an item by kind and name, and "s" and "cs"
// outside the style sheet apply the item linked to their number.
#include <cstring>

#include "format/format.h"
#include "interchange/rtf/rtf_reader.h"

namespace kal {

namespace {

constexpr int16_t kWholeDocumentModes = 2;  // read modes 0 and 1 replace the document

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The style item `id`, null outside the table.
StyleItem* ItemAt(WindowState* state, int32_t id) {
  Table<StyleItem>& t = state->styleItems;
  if (!t.items || id < 0 || id >= t.count || id >= t.capacity) return nullptr;
  return &t.items[id];
}

// The item in use of `kind` whose name is `name` (ignoring case), or -1.
int16_t FindItemByName(WindowState* state, int16_t kind, const char* name) {
  for (int16_t i = 0; const StyleItem* item = ItemAt(state, i); ++i) {
    char stored[kStyleNameChars + 1];
    lstrcpyn(stored, item->name, sizeof stored);
    if (item->inUse && item->kind == kind && lstrcmpi(stored, name) == 0) return i;
  }
  return -1;
}

// The item in use of `kind` that the style sheet linked to RTF number `number`, or -1.
int16_t FindItemByNumber(WindowState* state, int16_t kind, int32_t number) {
  // Items the style sheet did not link carry -1: no number names them.
  if (number < 0) return -1;
  for (int16_t i = 0; const StyleItem* item = ItemAt(state, i); ++i)
    if (item->inUse && item->kind == kind && item->rtfNumber == number) return i;
  return -1;
}

// The entry's name: the pending text without blanks at either end and without a final ";".
void TakeStyleName(RtfReader* r, char (&name)[kStyleNameChars + 1]) {
  const char* p = r->pending;
  int32_t n = r->pendingLength;
  while (n > 0 && IsBlank(*p)) ++p, --n;
  while (n > 0 && IsBlank(p[n - 1])) --n;
  if (n > 0 && p[n - 1] == ';') --n;
  while (n > 0 && IsBlank(p[n - 1])) --n;
  if (n > kStyleNameChars) n = kStyleNameChars;
  memcpy(name, p, static_cast<size_t>(n));
  name[n] = 0;
  r->pending[0] = 0;
  r->pendingLength = 0;
}

// A whole-document read makes item 0's definition the document's defaults: slot 0's font and
// paragraph format 0.
void TakeDocumentDefaults(WindowState* state, const RtfGroup& g, const StyleItem& normal) {
  if (FontEntry* slot0 = state->fontTable.items; slot0 && state->fontTable.capacity > 0) {
    const FontEntry before = *slot0;
    char nameBefore[sizeof state->fontName];
    lstrcpyn(nameBefore, state->fontName, sizeof nameBefore);
    const int16_t sizeBefore = state->pointSize;
    if (g.face[0]) {
      lstrcpyn(slot0->face, g.face, sizeof slot0->face);
      lstrcpyn(state->fontName, g.face, sizeof state->fontName);
    }
    if (g.size > 0) {
      slot0->pointSize = static_cast<int16_t>(g.size / 2);
      state->pointSize = slot0->pointSize;
    }
    slot0->styleBits = g.styleBits;
    slot0->textColor = g.color;
    slot0->bkColor = g.background;
    if (!CreateSlotFont(state, state->hDC, 0, 1)) {
      // The document's face cannot be made: the window keeps the font it had.
      lstrcpyn(slot0->face, before.face, sizeof slot0->face);
      lstrcpyn(state->fontName, nameBefore, sizeof state->fontName);
      slot0->pointSize = before.pointSize;
      state->pointSize = sizeBefore;
      slot0->styleBits = before.styleBits;
      CreateSlotFont(state, state->hDC, 0, 1);
    }
    TakeNewDefaultFont(state);
  }
  Table<ParaFormat>& formats = state->paraFormats;
  if (formats.items && formats.count > 0 && formats.capacity > 0) {
    ParaFormat& f = formats.items[0];
    f.leftIndent = g.leftIndent;
    f.rightIndent = g.rightIndent;
    f.firstIndent = g.firstIndent;
    f.flags = g.paraFlags;
    f.shading = g.shading;
    f.spaceBefore = g.spaceBefore;
    f.spaceAfter = g.spaceAfter;
    f.lineSpacing = g.lineSpacing;
    f.tabId = normal.tabId;
    DeriveParaPixels(state, &f);
  }
}

}  // namespace

int16_t BeginRtfStyleEntry(WindowState*, RtfReader* reader) {
  RtfGroup& g = *reader->group();
  g.paraStyle = 0;
  g.charStyle = 1;
  g.face[0] = 0;
  g.size = 0;
  g.styleBits = 0;
  g.color = 0;
  g.background = kRtfNoColor;
  g.leftIndent = g.rightIndent = g.firstIndent = 0;
  g.paraFlags = g.paraFlags2 = 0;
  g.shading = 0;
  g.spaceBefore = g.spaceAfter = 0;
  g.lineSpacing = 0;
  g.tabs = TabTable{};
  return 1;
}

int16_t ReadRtfStyleEntry(WindowState* state, RtfReader* reader) {
  const RtfGroup& g = *reader->group();
  char name[kStyleNameChars + 1];
  TakeStyleName(reader, name);
  const int16_t kind = (g.groupFlags & RGF_CHAR_STYLE_ENTRY) ? kCharStyle : kParaStyle;
  const int16_t number = kind == kCharStyle ? g.charStyle : g.paraStyle;

  int16_t id = FindItemByName(state, kind, name);
  if (id >= 0) {
    ItemAt(state, id)->rtfNumber = number;
    // Only a whole document redefines the two standing items; other items keep theirs.
    if (id > 1 || state->rtfReadMode >= kWholeDocumentModes) return 1;
  } else {
    id = NewStyleItem(state);
    if (id < 0) return 0;
  }
  StyleItem& item = *ItemAt(state, id);
  item.inUse = 1;
  item.kind = kind;
  item.rtfNumber = number;
  lstrcpyn(item.name, name, sizeof item.name);
  lstrcpyn(item.face, g.face, sizeof item.face);
  item.pointSize = static_cast<int16_t>(g.size / 2);
  item.styleBits = g.styleBits;
  item.textColor = g.color;
  item.bkColor = g.background;
  item.leftIndent = g.leftIndent;
  item.rightIndent = g.rightIndent;
  item.firstIndent = g.firstIndent;
  item.paraFlags = g.paraFlags;
  item.paraFlags2 = g.paraFlags2 & kStyleParaFlags2;
  item.shading = g.shading;
  item.spaceBefore = g.spaceBefore;
  item.spaceAfter = g.spaceAfter;
  item.lineSpacing = g.lineSpacing;
  if (kind == kCharStyle) item.styleFlags = kStyleAdditive;
  item.tabId = FindOrMakeTabId(state, item.tabId, &g.tabs);
  if (id == kStyleNormal && state->rtfReadMode < kWholeDocumentModes) {
    TakeDocumentDefaults(state, g, item);
    reader->paraIdHint = 0;  // the first format entry has changed in place
  }
  return 1;
}

int16_t FindRtfStyle(WindowState* state, RtfReader* reader, int32_t number, int16_t kind) {
  const int16_t id = FindItemByNumber(state, kind, number);
  if (id < 0) return 1;
  const StyleItem& item = *ItemAt(state, id);
  RtfGroup& g = *reader->group();
  if (kind == kParaStyle) g.paraStyle = id;
  else g.charStyle = id;
  if (item.face[0]) lstrcpyn(g.face, item.face, sizeof g.face);
  if (item.pointSize > 0) g.size = static_cast<int16_t>(item.pointSize * 2);
  // What a style gives text: no picture, footnote or box bits, no page-header or layout marks.
  g.styleBits |= item.styleBits & kStyleCharBits;
  g.color = item.textColor;
  g.background = item.bkColor;
  if (kind != kParaStyle) return 1;
  g.leftIndent = item.leftIndent;
  g.rightIndent = item.rightIndent;
  g.firstIndent = item.firstIndent;
  g.paraFlags |= item.paraFlags & kStyleParaFlags;
  g.paraFlags2 |= item.paraFlags2 & kStyleParaFlags2;
  g.shading = item.shading;
  g.spaceBefore = item.spaceBefore;
  g.spaceAfter = item.spaceAfter;
  g.lineSpacing = item.lineSpacing;
  g.tabs = CopyTabTable(state, item.tabId);
  return 1;
}

}  // namespace kal
