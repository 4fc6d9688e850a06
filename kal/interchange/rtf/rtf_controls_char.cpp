// Destination, style, character, break and symbol words of the RTF reader: they
// hand header destinations to their readers, set the group's character format, and add the
// control's own characters to the pending text.
#include <cstdio>
#include <cstring>

#include "format/fonts/font_records.h"
#include "format/parafmt/para_records.h"
#include "interchange/rtf/rtf_controls.h"

namespace kal {

namespace {

constexpr int16_t kParaStyleKind = 2;
constexpr int16_t kCharStyleKind = 1;
constexpr int16_t kDefaultCharStyle = 1;
constexpr char kTab = 9;
constexpr char kPageBreak = 12;
constexpr char kLineBreak = 15;
constexpr char kColumnBreak = 22;
constexpr char kHyphen = 45;
// Style bits "plain" keeps: footnote marks and footnote text.
constexpr uint16_t kPlainKeeps = CS_FOOTNOTE_MARK | CS_FOOTNOTE_TEXT | CS_FOOTNOTE_MARK_REST;

// Copies a name into a field of `size` bytes, cut to fit.
void CopyName(char* field, size_t size, const char* name) {
  const size_t n = strnlen(name, size - 1);
  std::memcpy(field, name, n);
  field[n] = 0;
}

// ---- Destinations and styles ----
int16_t FontTable(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  return ReadRtfFontTable(state, reader);
}

int16_t ColorTable(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  return ReadRtfColorTable(state, reader);
}

// The font-map index of the word's font, -1 for a number the font table did not define:
// "f" with such a number changes nothing.
int16_t FontIndex(const WindowState* state, const RtfReader* reader) {
  const int16_t index = RtfFontIndex(state, reader, reader->param);
  const RtfFontMapEntry* entry = RtfFontEntry(state, reader, index);
  return entry && entry->inUse ? index : -1;
}

int16_t DefaultFont(WindowState* state, RtfReader* reader, RtfGroup* group,
                    const RtfControlWord&) {
  // "deff" comes before the font table: a number below 500 names its entry before the table
  // has defined it.
  const int16_t index = RtfFontIndex(state, reader, reader->param);
  if (RtfFontEntry(state, reader, index)) group->defaultFont = index;
  return kRtfContinue;
}

int16_t Font(WindowState* state, RtfReader* reader, RtfGroup* group, const RtfControlWord&) {
  const int16_t index = FontIndex(state, reader);
  if (index < 0) return kRtfContinue;
  const RtfFontMapEntry& entry = reader->fontMap[index];
  CopyName(group->face, sizeof group->face, entry.face);
  CopyName(group->family, sizeof group->family, entry.family);
  return kRtfContinue;
}

int16_t StyleSheet(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord&) {
  group->groupFlags |= RGF_STYLE_SHEET;
  return kRtfContinue;
}

// "s": names a style-sheet entry inside the style sheet, applies the style elsewhere.
int16_t ParaStyle(WindowState* state, RtfReader* reader, RtfGroup* group,
                  const RtfControlWord&) {
  if (group->groupFlags & RGF_STYLE_SHEET) {
    group->paraStyle = RtfParam16(reader);
    return kRtfContinue;
  }
  FindRtfStyle(state, reader, reader->param, kParaStyleKind);
  return kRtfContinue;
}

int16_t CharStyle(WindowState* state, RtfReader* reader, RtfGroup* group,
                  const RtfControlWord&) {
  if (group->groupFlags & RGF_STYLE_SHEET) {
    group->charStyle = RtfParam16(reader);
    group->groupFlags |= RGF_CHAR_STYLE_ENTRY;
    return kRtfContinue;
  }
  FindRtfStyle(state, reader, reader->param, kCharStyleKind);
  return kRtfContinue;
}

// "subpictid": a hyphen that shows a picture already in the document's table.
int16_t SubPicture(WindowState* state, RtfReader* reader, RtfGroup* group,
                   const RtfControlWord&) {
  const int32_t slot = reader->param;
  group->objectSlot = slot > 0 && slot < state->fontTable.count ? static_cast<int16_t>(slot) : 0;
  const int16_t result = InsertRtfChar(state, reader, kHyphen);
  group->objectSlot = 0;
  return result;
}

// ---- Character format ----
int16_t Plain(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord&) {
  group->face[0] = 0;
  group->size = 0;
  group->color = 0;
  group->background = kRtfNoColor;
  group->charStyle = kDefaultCharStyle;
  group->styleBits &= kPlainKeeps;
  return kRtfContinue;
}

int16_t TextColor(WindowState* state, RtfReader* reader, RtfGroup* group,
                  const RtfControlWord&) {
  const int32_t index = RtfHasParam(reader) ? reader->param : 0;
  if (const COLORREF* c = RtfColorAt(state, reader, index)) group->color = *c;
  return kRtfContinue;
}

int16_t BackColor(WindowState* state, RtfReader* reader, RtfGroup* group,
                  const RtfControlWord&) {
  const int32_t index = RtfHasParam(reader) ? reader->param : 0;
  if (const COLORREF* c = RtfColorAt(state, reader, index)) group->background = *c;
  return kRtfContinue;
}

// On/off words: N not 0 sets the bit, 0 clears it.
int16_t OnOffStyle(WindowState*, RtfReader* reader, RtfGroup* group, const RtfControlWord& word) {
  const auto bit = static_cast<uint16_t>(word.arg);
  if (reader->param != 0)
    group->styleBits |= bit;
  else
    group->styleBits &= static_cast<uint16_t>(~bit);
  return kRtfContinue;
}

int16_t SetStyle(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord& word) {
  group->styleBits |= static_cast<uint16_t>(word.arg);
  return kRtfContinue;
}

int16_t ClearStyle(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord& word) {
  group->styleBits &= static_cast<uint16_t>(~word.arg);
  return kRtfContinue;
}

// ---- Breaks and characters ----
int16_t Append(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord& word) {
  return AppendRtfChar(state, reader, static_cast<char>(word.arg));
}

int16_t Insert(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord& word) {
  return InsertRtfChar(state, reader, static_cast<char>(word.arg));
}

int16_t ParaEnd(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  return InsertRtfChar(state, reader, state->paraEndChar);
}

int16_t PageBreak(WindowState* state, RtfReader* reader, RtfGroup* group,
                  const RtfControlWord&) {
  if (group->inTable) return kRtfContinue;
  return InsertRtfChar(state, reader, kPageBreak);
}

int16_t ColumnBreak(WindowState* state, RtfReader* reader, RtfGroup* group,
                    const RtfControlWord&) {
  if (group->inTable) return kRtfContinue;
  return AppendRtfChar(state, reader, kColumnBreak);
}

// ---- Footnotes ----
int16_t Footnote(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord&) {
  group->styleBits |= CS_FOOTNOTE_TEXT;
  group->styleBits &= static_cast<uint16_t>(~CS_FOOTNOTE_MARK_REST);
  return kRtfContinue;
}

// "chftn": inside a footnote its number as it stands; elsewhere the next number, whose first
// digit is inserted at once and whose other digits follow when the mark's group closes.
int16_t FootnoteMark(WindowState* state, RtfReader* reader, RtfGroup* group,
                     const RtfControlWord&) {
  char digits[8];
  if (group->styleBits & (CS_FOOTNOTE_TEXT | CS_FOOTNOTE_MARK_REST)) {
    std::snprintf(digits, sizeof digits, "%d", reader->footnoteCount);
    for (const char* p = digits; *p; ++p)
      if (AppendRtfChar(state, reader, *p) != kRtfContinue) return kRtfNoInsert;
    return kRtfContinue;
  }
  ++reader->footnoteCount;
  std::snprintf(digits, sizeof digits, "%d", reader->footnoteCount);
  CopyName(state->rtfFootnoteRest, sizeof state->rtfFootnoteRest, digits + 1);
  if (InsertRtfChar(state, reader, digits[0]) != kRtfContinue) return kRtfNoInsert;
  if (state->rtfFootnoteRest[0]) group->styleBits |= CS_FOOTNOTE_MARK_REST;
  return kRtfContinue;
}

// Fields, objects and pictures inside RTF are skipped whole until their readers exist.
constexpr RtfControlWord kWords[] = {
    // Destinations and styles.
    {"fonttbl", FontTable},
    {"colortbl", ColorTable},
    {"deff", DefaultFont},
    {"stylesheet", StyleSheet},
    {"s", ParaStyle},
    {"cs", CharStyle},
    {"object", SkipRtfWordGroup},
    {"pict", SkipRtfWordGroup},
    {"qvcontrol", SkipRtfWordGroup},
    {"subpictid", SubPicture},
    // Character format.
    {"plain", Plain},
    {"f", Font},
    {"fs", SetRtfGroupField, 0, &RtfGroup::size},
    {"cf", TextColor},
    {"cb", BackColor},
    {"b", OnOffStyle, CS_BOLD},
    {"qvhlink", OnOffStyle, CS_HYPERLINK},
    {"i", OnOffStyle, CS_ITALIC},
    {"v", OnOffStyle, CS_HIDDEN},
    {"dn", OnOffStyle, CS_SUBSCRIPT},
    {"sub", SetStyle, CS_SUBSCRIPT},
    {"strike", OnOffStyle, CS_STRIKE},
    {"protect", OnOffStyle, CS_PROTECTED},
    {"ul", OnOffStyle, CS_UNDERLINE},
    {"uld", OnOffStyle, CS_UNDERLINE},
    {"ulw", OnOffStyle, CS_UNDERLINE},
    {"uldb", OnOffStyle, CS_DOUBLE_UNDERLINE},
    {"ulnone", ClearStyle, CS_UNDERLINE | CS_DOUBLE_UNDERLINE},
    {"up", OnOffStyle, CS_SUPERSCRIPT},
    {"super", SetStyle, CS_SUPERSCRIPT},
    // Breaks.
    {"tab", Append, kTab, nullptr, true},
    {"page", PageBreak},
    {"column", ColumnBreak},
    {"par", ParaEnd, 0, nullptr, true},
    {"line", Insert, kLineBreak, nullptr, true},
    // Fields, footnotes and typographic characters.
    {"field", SkipRtfWordGroup},
    {"footnote", Footnote},
    {"chftn", FootnoteMark},
    {"bullet", Append, 149},
    {"emdash", Append, 151},
    {"endash", Append, 150},
    {"lquote", Append, 145},
    {"rquote", Append, 146},
    {"ldblquote", Append, 147},
    {"rdblquote", Append, 148},
};

}  // namespace

std::span<const RtfControlWord> RtfCharWords() { return kWords; }

}  // namespace kal
