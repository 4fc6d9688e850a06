/*
 * Decides which formats can be derived from those the owner set, and makes them through the
 * conversion functions. One pair table drives both the offered list and the source lookup, while
 * copies already made are told apart by their synthesized flag. The functions taking a State
 * expect the caller to hold its lock.
 */
#include "clipboard/synthesized_formats.h"

#include <cstring>

#include "clipboard/format_conversions.h"

namespace platform::clipboard {

namespace {

// Each made format with its source, in the order they are offered.
struct Pair {
  UINT made;
  UINT source;
};
constexpr Pair kPairs[] = {
    {CF_OEMTEXT, CF_TEXT},
    {CF_TEXT, CF_OEMTEXT},
    {CF_DIB, CF_BITMAP},
    {CF_BITMAP, CF_DIB},
};

}  // namespace

UINT SourceOf(UINT format) {
  for (const Pair& p : kPairs) {
    if (p.made == format) return p.source;
  }
  return 0;
}

const Entry* FindSet(const State& s, UINT format) {
  for (const Entry& e : s.entries) {
    if (e.format == format && !e.synthesized) return &e;
  }
  return nullptr;
}

std::vector<UINT> OfferedFormats(const State& s) {
  std::vector<UINT> out;
  for (const Entry& e : s.entries) {
    if (!e.synthesized) out.push_back(e.format);
  }
  for (const Pair& p : kPairs) {
    // Copies already made don't count as set, so a format keeps its place here before and after it
    // is made. With CF_DIB then CF_TEXT set, the result is CF_DIB, CF_TEXT, CF_OEMTEXT, CF_BITMAP.
    if (!FindSet(s, p.made) && FindSet(s, p.source)) out.push_back(p.made);
  }
  return out;
}

void DropMadeFrom(State& s, UINT format, std::vector<Entry>& dropped) {
  for (size_t i = 0; i < s.entries.size();) {
    Entry& e = s.entries[i];
    if (e.synthesized && SourceOf(e.format) == format) {
      // Copied out before the erase, which invalidates the reference; the index then stays put
      // because the next entry slides into it. The caller frees the data after unlocking.
      dropped.push_back(e);
      s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

uint16_t MakeFormat(UINT format, uint16_t sourceData) {
  switch (format) {
    case CF_OEMTEXT:
      return ConvertText(sourceData, AnsiToOemBuff);
    case CF_TEXT:
      return ConvertText(sourceData, OemToAnsiBuff);
    case CF_DIB:
      return DibFromBitmap(sourceData);
    case CF_BITMAP:
      return BitmapFromDib(sourceData);
    default:
      return 0;
  }
}

}  // namespace platform::clipboard
