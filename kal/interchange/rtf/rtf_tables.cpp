// The header destinations of an RTF document that later words refer to by number: the font
// table (RTF font numbers to faces and families), the colour table (colour numbers to
// colours), and the paragraph-numbering groups that mark bulleted paragraphs. The maps live
// for one read.
#include <cstring>

#include "core/library/memory.h"
#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "interchange/rtf/rtf_reader.h"

namespace kal {

namespace {

constexpr uint16_t kBulletPara = 0x0008;  // paragraph flag: a bulleted paragraph

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Copies `n` characters of `text` after what `field` holds, cut to the field's size.
template <size_t N>
void AppendCut(char (&field)[N], const char* text, size_t n) {
  const size_t have = strnlen(field, N - 1);
  const size_t room = N - 1 - have;
  const size_t take = n < room ? n : room;
  memcpy(field + have, text, take);
  field[have + take] = 0;
}

// Removes the blanks at both ends of a terminated field.
template <size_t N>
void Trim(char (&field)[N]) {
  size_t n = strnlen(field, N - 1);
  size_t start = 0;
  while (start < n && IsBlank(field[start])) ++start;
  while (n > start && IsBlank(field[n - 1])) --n;
  memmove(field, field + start, n - start);
  field[n - start] = 0;
}

bool WordIs(const RtfReader* r, const char* name) {
  return r->controlWord && lstrcmpi(r->word, name) == 0;
}

// The map index RTF font `number` is stored at: the number itself below 500, else the first
// entry from 500 up that is not in use (an index at or past the capacity is not in use).
int32_t NewFontIndex(const WindowState* state, const RtfReader* r, int32_t number) {
  if (number < kRtfHighFontBase) return number;
  int32_t i = kRtfHighFontBase;
  while (i < state->rtfFontMapCapacity && r->fontMap[i].inUse) ++i;
  return i;
}

// Grows the font map until it holds `index`, each step by 50 entries (at most 999, at least
// one more); the new entries are zeroed. False when memory runs out.
bool GrowFontMap(WindowState* state, RtfReader* r, int32_t index) {
  int32_t capacity = state->rtfFontMapCapacity;
  if (index < capacity) return true;
  while (index >= capacity) {
    int32_t next = capacity + 50 < kRtfFontMapMax ? capacity + 50 : kRtfFontMapMax;
    if (next < capacity + 1) next = capacity + 1;
    capacity = next;
  }
  void* grown = OurRealloc(r->fontMap, static_cast<uint32_t>(capacity * sizeof(RtfFontMapEntry)));
  if (!grown) {
    ReportError(state, kMsgOutOfMemory, "ReadRtfFontTable");
    return false;
  }
  r->fontMap = static_cast<RtfFontMapEntry*>(grown);
  const int32_t old = state->rtfFontMapCapacity;
  memset(r->fontMap + old, 0, static_cast<size_t>(capacity - old) * sizeof(RtfFontMapEntry));
  state->rtfFontMapCapacity = static_cast<int16_t>(capacity);
  return true;
}

// A text token of a font entry: added to the face while it is being collected; a final ";"
// ends the name. True when the token ends the entry (a ";" at the entry's own depth).
bool FontEntryText(RtfReader* r, RtfFontMapEntry& entry, bool& collecting, int16_t depth) {
  size_t n = static_cast<size_t>(r->wordLength);
  const bool ends = n > 0 && r->word[n - 1] == ';';
  if (ends) --n;
  if (collecting) AppendCut(entry.face, r->word, n);
  if (!ends) return false;
  Trim(entry.face);
  collecting = false;
  return r->depth == depth;
}

// Reads one font entry, whose group has just opened: 0 when it has been read, else the
// table's result (1 the input ended, 2 unusable).
int16_t ReadFontEntry(WindowState* state, RtfReader* r) {
  const int16_t depth = r->depth;
  if (!GetRtfWord(state, r)) return kRtfInputEnded;
  if (!WordIs(r, "f")) return kRtfUnusable;
  const int32_t number = r->param;
  const int32_t index = NewFontIndex(state, r, number);
  if (index < 0 || index > kRtfFontMapMax) return kRtfUnusable;
  if (!GrowFontMap(state, r, index)) return kRtfUnusable;
  RtfFontMapEntry& entry = r->fontMap[index];
  entry.inUse = 1;
  entry.number = static_cast<int16_t>(number);
  entry.family[0] = 0;
  entry.face[0] = 0;

  bool collecting = true;
  if (!GetRtfWord(state, r)) return kRtfInputEnded;
  if (r->controlWord) {
    // The family word: "froman", "fswiss" ... without its "f".
    if (r->wordLength < 2 || (r->word[0] != 'f' && r->word[0] != 'F')) return kRtfUnusable;
    AppendCut(entry.family, r->word + 1, static_cast<size_t>(r->wordLength - 1));
    Trim(entry.family);
    if (!GetRtfWord(state, r)) return kRtfInputEnded;
  }
  for (;;) {
    if (r->groupClosed) {
      if (r->depth < depth) {
        Trim(entry.face);
        return kRtfContinue;
      }
    } else if (r->controlWord) {
      if (lstrcmpi(r->word, "falt") == 0) {
        // An alternate name replaces the name before it.
        entry.face[0] = 0;
        collecting = true;
      } else if (r->depth > depth) {
        // A nested group of other words (a "panose" group ...) is passed over whole.
        if (SkipRtfGroup(state, r)) return kRtfInputEnded;
      }
    } else if (!r->groupOpened && r->wordLength > 0) {
      if (FontEntryText(r, entry, collecting, depth)) return kRtfContinue;
    }
    if (!GetRtfWord(state, r)) return kRtfInputEnded;
  }
}

}  // namespace

int16_t RtfFontIndex(const WindowState* state, const RtfReader* reader, int32_t number) {
  if (number < 0) return -1;
  if (number < kRtfHighFontBase) return static_cast<int16_t>(number);
  for (int32_t i = kRtfHighFontBase; i < state->rtfFontMapCapacity; ++i) {
    const RtfFontMapEntry& e = reader->fontMap[i];
    if (e.inUse && e.number == number) return static_cast<int16_t>(i);
  }
  return -1;
}

const RtfFontMapEntry* RtfFontEntry(const WindowState* state, const RtfReader* reader,
                                    int32_t index) {
  if (!reader->fontMap || index < 0 || index >= state->rtfFontMapCapacity) return nullptr;
  return &reader->fontMap[index];
}

int16_t ReadRtfFontTable(WindowState* state, RtfReader* reader) {
  const int16_t depth = reader->depth;
  for (;;) {
    if (!GetRtfWord(state, reader)) return kRtfInputEnded;
    if (reader->groupClosed) {
      if (reader->depth < depth) return kRtfContinue;
      continue;
    }
    if (!reader->groupOpened) continue;  // words and text of the table itself
    if (reader->depth == depth + 1) {
      const int16_t result = ReadFontEntry(state, reader);
      if (result != kRtfContinue) return result;
    } else if (SkipRtfGroup(state, reader)) {
      return kRtfInputEnded;
    }
  }
}

int16_t ReadRtfColorTable(WindowState* state, RtfReader* reader) {
  const int16_t depth = reader->depth;
  const FontEntry* slot0 = state->fontTable.items ? &state->fontTable.items[0] : nullptr;
  const COLORREF standard = slot0 ? slot0->textColor : 0;
  for (int32_t i = 0; i < state->rtfColorCapacity; ++i) reader->colorMap[i] = standard;
  reader->colorTableMode = 1;
  int32_t entry = 0;
  for (;;) {
    if (!GetRtfWord(state, reader)) {
      reader->colorTableMode = 0;
      return kRtfInputEnded;
    }
    if (reader->groupClosed && reader->depth < depth) break;
    if (reader->controlWord) {
      const uint32_t byte = static_cast<uint32_t>(reader->param) & 0xFF;
      COLORREF& c = reader->colorMap[entry];
      if (lstrcmpi(reader->word, "red") == 0) c = (c & 0xFFFF00) | byte;
      else if (lstrcmpi(reader->word, "green") == 0) c = (c & 0xFF00FF) | (byte << 8);
      else if (lstrcmpi(reader->word, "blue") == 0) c = (c & 0x00FFFF) | (byte << 16);
      continue;
    }
    if (reader->groupOpened || reader->groupClosed) continue;
    if (reader->wordLength != 1 || reader->word[0] != ';') continue;
    if (++entry < state->rtfColorCapacity) continue;
    const int32_t grown = state->rtfColorCapacity + kRtfColorMapStep;
    void* map = grown <= INT16_MAX
                    ? OurRealloc(reader->colorMap, static_cast<uint32_t>(grown * sizeof(COLORREF)))
                    : nullptr;
    if (!map) break;  // the rest of the table is read as ordinary input
    reader->colorMap = static_cast<COLORREF*>(map);
    for (int32_t i = state->rtfColorCapacity; i < grown; ++i) reader->colorMap[i] = standard;
    state->rtfColorCapacity = static_cast<int16_t>(grown);
  }
  reader->colorTableMode = 0;
  return kRtfContinue;
}

int16_t ReadRtfBulletGroup(WindowState* state, RtfReader* reader) {
  const int16_t depth = reader->depth;
  RtfGroup* paragraph = depth > 0 ? &reader->groups[depth - 1] : reader->group();
  for (;;) {
    if (!GetRtfWord(state, reader)) return kRtfInputEnded;
    if (reader->groupClosed && reader->depth < depth) return kRtfContinue;
    if (!reader->controlWord) continue;
    if (lstrcmpi(reader->word, "pnlvlblt") == 0 ||
        (lstrcmpi(reader->word, "pnlvl") == 0 && reader->param == 11))
      paragraph->paraFlags |= kBulletPara;
  }
}

}  // namespace kal
