// The control-word table of the RTF reader. Each family of words keeps its rows in its own
// file (document and section, character, paragraph and tab, frame and drawing object, table);
// ProcessRtfControl looks the lowered word up in all of them through one index.
#pragma once

#include <cstdint>
#include <span>

#include "interchange/rtf/rtf_reader.h"

namespace kal {

struct RtfControlWord;
// What a word does; answers an RtfControlResult.
using RtfControlHandler = int16_t (*)(WindowState* state, RtfReader* reader, RtfGroup* group,
                                      const RtfControlWord& word);

struct RtfControlWord {
  const char* name;           // lower case
  RtfControlHandler handler;  // null: the word is known and does nothing
  int32_t arg = 0;            // the row's own value: a style bit, a character, a border kind ...
  int16_t RtfGroup::*field = nullptr;  // the group field the word sets, where it sets one
  bool keepsPending = false;  // the pending text is not flushed before the word
};

// The hash the word index is keyed by, one lower-case character at a time: each added to 31
// times what came before.
inline uint32_t RtfWordHashStep(uint32_t h, char c) { return h * 31 + static_cast<uint8_t>(c); }

// The rows of each family.
std::span<const RtfControlWord> RtfPageWords();
std::span<const RtfControlWord> RtfCharWords();
std::span<const RtfControlWord> RtfParaWords();
std::span<const RtfControlWord> RtfFrameWords();
std::span<const RtfControlWord> RtfTableWords();

// ---- What the words and the tokenizer share (rtf_controls.cpp) ----
// Adds c to the pending text; a run that has grown past its length is inserted first.
// kRtfNoInsert when that insertion fails.
int16_t AppendRtfChar(WindowState* state, RtfReader* reader, char c);
// Adds c and inserts the pending text as a run.
int16_t InsertRtfChar(WindowState* state, RtfReader* reader, char c);
// A read that replaces the document (modes 0 and 1); page words act only in these.
inline bool RtfWholeDocument(const WindowState* state) { return state->rtfReadMode != 2; }
// The word's parameter as the 16-bit fields keep it (the low word).
inline int16_t RtfParam16(const RtfReader* reader) { return static_cast<int16_t>(reader->param); }
// The word was written with a parameter.
inline bool RtfHasParam(const RtfReader* reader) { return reader->hasParam != 0; }
// Colour-map entry N, or null for an index outside the map.
const COLORREF* RtfColorAt(const WindowState* state, const RtfReader* reader, int32_t index);

// Sets field to the parameter.
int16_t SetRtfGroupField(WindowState* state, RtfReader* reader, RtfGroup* group,
                         const RtfControlWord& word);
// Skips the word's whole group.
int16_t SkipRtfWordGroup(WindowState* state, RtfReader* reader, RtfGroup* group,
                         const RtfControlWord& word);

}  // namespace kal
