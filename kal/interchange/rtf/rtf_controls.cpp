// ProcessRtfControl: the meaning of each control word of the RTF input. The words themselves
// live in the family tables (rtf_controls_*.cpp); one index over all of them finds a word by
// its name.
#include <cstring>
#include <span>
#include <vector>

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

// The words of every family by name, in a flat open-addressed table (a power of two at least
// four times the words, so probes stay short) under a multiply-and-add hash of the name;
// where two families name a word, the first one's entry.
class WordIndex {
 public:
  // Names are a few letters long: compared in place rather than by a library call.
  static bool SameName(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
  }
  // The hash: the characters' steps, then the high bits folded in.
  static size_t Hash(uint32_t h) { return h ^ (h >> 7); }
  static size_t Hash(const char* name) {
    uint32_t h = 0;
    for (; *name; ++name) h = RtfWordHashStep(h, *name);
    return Hash(h);
  }

  WordIndex() {
    size_t words = 0;
    for (auto family : Families()) words += family.size();
    size_t size = 64;
    while (size < words * 4) size *= 2;
    slots_.assign(size, nullptr);
    for (auto family : Families())
      for (const RtfControlWord& w : family) {
        size_t at = Hash(w.name) & (size - 1);
        while (slots_[at] && !SameName(slots_[at]->name, w.name)) at = (at + 1) & (size - 1);
        if (!slots_[at]) slots_[at] = &w;
      }
  }
  // The name's hash is given: the caller makes it while it folds the name to lower case.
  const RtfControlWord* Find(const char* name, size_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      const RtfControlWord* w = slots_[at];
      if (!w) return nullptr;
      if (SameName(w->name, name)) return w;
    }
  }

 private:
  static std::span<const std::span<const RtfControlWord>> Families() {
    static const std::span<const RtfControlWord> kFamilies[] = {
        RtfPageWords(), RtfCharWords(), RtfParaWords(), RtfFrameWords(), RtfTableWords()};
    return kFamilies;
  }
  std::vector<const RtfControlWord*> slots_;
};

[[gnu::always_inline]] inline const WordIndex& Words() {
  static const WordIndex index;
  return index;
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

namespace {

// What a word does once it is looked up by its lower-case name.
[[gnu::always_inline]] inline int16_t ApplyRtfControl(WindowState* state, RtfReader* reader, const char* name,
                        const RtfControlWord* word) {
  // Nothing pending needs no flush: most words come between runs.
  if (!(word && word->keepsPending) && reader->pendingLength > 0 && !FlushRtfText(state, reader))
    return kRtfNoInsert;
  RtfGroup* group = reader->group();
  if (word && word->handler) return word->handler(state, reader, group, *word);
  if (word) return kRtfContinue;

  // A word no table names matters only when it opens its group.
  if (group->wordCount != 1) return kRtfContinue;
  const bool skip = reader->ignorable ? !InList(kIgnoredDestinations, name)
                                      : InList(kSkippedGroups, name);
  return skip ? SkipRtfGroup(state, reader) : int16_t{kRtfContinue};
}

// A word the quick reading did not hash (capitals, or read the general way): lowered here.
[[gnu::noinline]] int16_t ProcessUnhashedControl(WindowState* state, RtfReader* reader) {
  char lowered[sizeof reader->word];
  size_t n = 0;
  uint32_t hash = 0;
  for (; n + 1 < sizeof lowered && reader->word[n]; ++n) {
    const char c = reader->word[n];
    lowered[n] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    hash = RtfWordHashStep(hash, lowered[n]);
  }
  lowered[n] = 0;
  const RtfControlWord* word = n ? Words().Find(lowered, WordIndex::Hash(hash)) : nullptr;
  return ApplyRtfControl(state, reader, lowered, word);
}

}  // namespace

int16_t ProcessRtfControl(WindowState* state, RtfReader* reader) {
  // Words compare exactly on their lower-case form; the quick reading has hashed most of them.
  if (!reader->wordHashed) return ProcessUnhashedControl(state, reader);
  const RtfControlWord* word =
      reader->wordLength ? Words().Find(reader->word, WordIndex::Hash(reader->wordHash)) : nullptr;
  return ApplyRtfControl(state, reader, reader->word, word);
}

}  // namespace kal
