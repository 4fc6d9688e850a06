// ProcessRtfControl: the meaning of each control word of the RTF input. The words themselves
// live in the family tables (rtf_controls_*.cpp); one index over all of them finds a word by
// its name.
#include <cstring>
#include <span>
#include <string_view>
#include <unordered_map>

#include "interchange/rtf/rtf_controls.h"

namespace kal {

namespace {

// Words no table names that are read past, not skipped, when they open a group after the
// ignorable-destination symbol.
constexpr const char* kIgnoredDestinations[] = {
    "caps",  "deleted", "expnd",   "expndtw", "kerning", "outl", "revised", "revauth",
    "revdttm", "scaps", "shad", "rtlch", "ltrch", "cchs", "lang"};
// Groups skipped when one of these words opens them, also without that symbol.
constexpr const char* kSkippedGroups[] = {"info", "pntext", "pntextb"};

template <size_t N>
bool InList(const char* const (&list)[N], const char* name) {
  for (const char* entry : list)
    if (entry[0] == name[0] && std::strcmp(entry, name) == 0) return true;
  return false;
}

// The words of every family by name; where two families name a word, the first one's entry.
class WordIndex {
 public:
  WordIndex() {
    for (auto family : {RtfPageWords(), RtfCharWords(), RtfParaWords(), RtfFrameWords(),
                        RtfTableWords()})
      for (const RtfControlWord& w : family) words_.emplace(w.name, &w);
  }
  const RtfControlWord* Find(const char* name) const {
    const auto it = words_.find(name);
    return it == words_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<std::string_view, const RtfControlWord*> words_;
};

const RtfControlWord* FindRtfControlWord(const char* name) {
  static const WordIndex index;
  return name[0] ? index.Find(name) : nullptr;
}

}  // namespace

int16_t AppendRtfChar(WindowState* state, RtfReader* reader, char c) {
  // Characters the words add without a flush (tabs) could otherwise outgrow the run.
  if (reader->pendingLength > kRtfRunLength && !FlushRtfText(state, reader)) return kRtfNoInsert;
  // A style-sheet entry keeps its text through flushes: its name ends at the buffer's end.
  if (reader->pendingLength >= static_cast<int16_t>(sizeof reader->pending) - 1)
    return kRtfContinue;
  reader->pending[reader->pendingLength++] = c;
  reader->pending[reader->pendingLength] = 0;
  return kRtfContinue;
}

int16_t InsertRtfChar(WindowState* state, RtfReader* reader, char c) {
  if (AppendRtfChar(state, reader, c) != kRtfContinue) return kRtfNoInsert;
  return FlushRtfText(state, reader) ? kRtfContinue : kRtfNoInsert;
}

const COLORREF* RtfColorAt(const WindowState* state, const RtfReader* reader, int32_t index) {
  if (!reader->colorMap || index < 0 || index >= state->rtfColorCapacity) return nullptr;
  return &reader->colorMap[index];
}

int16_t SetRtfGroupField(WindowState*, RtfReader* reader, RtfGroup* group,
                         const RtfControlWord& word) {
  group->*word.field = RtfParam16(reader);
  return kRtfContinue;
}

int16_t SkipRtfWordGroup(WindowState* state, RtfReader* reader, RtfGroup*,
                         const RtfControlWord&) {
  return SkipRtfGroup(state, reader);
}

int16_t ProcessRtfControl(WindowState* state, RtfReader* reader) {
  // Words compare exactly on their lower-case form.
  char name[sizeof reader->word];
  size_t n = 0;
  for (; n + 1 < sizeof name && reader->word[n]; ++n) {
    const char c = reader->word[n];
    name[n] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  name[n] = 0;

  const RtfControlWord* word = FindRtfControlWord(name);
  if (!(word && word->keepsPending) && !FlushRtfText(state, reader)) return kRtfNoInsert;
  RtfGroup* group = reader->group();
  if (word && word->handler) return word->handler(state, reader, group, *word);
  if (word) return kRtfContinue;

  // A word no table names matters only when it opens its group.
  if (group->wordCount != 1) return kRtfContinue;
  const bool skip = reader->ignorable ? !InList(kIgnoredDestinations, name)
                                      : InList(kSkippedGroups, name);
  return skip ? SkipRtfGroup(state, reader) : int16_t{kRtfContinue};
}

}  // namespace kal
