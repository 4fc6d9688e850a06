// Shared by the formatter tests: what a run stored, read back as the renderer reads it (the
// page records, their bodies from the page file, the blocks' texts), and the packed dates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/record_store.h"
#include "vlrpt/paragraph.h"
#include "vlrpt/view_pass.h"
#include "windows.h"

namespace rpttest {

inline uint32_t Date(int year, int month, int day, int minutes = 0x7FF) {
  return static_cast<uint32_t>((year * 16 + month) << 16) |
         static_cast<uint32_t>(day << 11 | minutes);
}

// Copies of a store's records, in store order.
template <typename Record>
std::vector<Record> StoredAll(RecordStore* store) {
  std::vector<Record> found;
  for (int32_t i = 0; auto* r = static_cast<Record*>(vlrpt::GetStoredRecord(store, i)); ++i)
    found.push_back(*r);
  return found;
}
inline std::vector<data_entry> PageRecords(view_pass* pass) {
  return StoredAll<data_entry>(&pass->pageRecords);
}
inline std::vector<PageIndexRecord> PageIndex(view_pass* pass) {
  return StoredAll<PageIndexRecord>(&pass->pageIndex);
}
inline std::vector<PagePlacement> Placements(view_pass* pass) {
  return StoredAll<PagePlacement>(&pass->pagePlacements);
}

// A record's body from the page file; the file is left at its end for further writes.
inline std::vector<uint8_t> Body(view_pass* pass, const data_entry& r) {
  std::vector<uint8_t> body(r.bodyLength);
  _llseek(pass->pageFile, r.bodyPosition, 0);
  const UINT n = _lread(pass->pageFile, body.data(), r.bodyLength);
  body.resize(n == static_cast<UINT>(HFILE_ERROR) ? 0 : n);
  _llseek(pass->pageFile, 0, 2);
  return body;
}

// A stored record taken apart: its block's text (lines joined by "|") and the bytes after
// the block.
struct StoredEntry {
  data_entry record{};
  std::string text;
  std::vector<uint8_t> extra;

  int16_t Word(size_t at) const {
    return at + 2 <= extra.size() ? static_cast<int16_t>(extra[at] | extra[at + 1] << 8) : -999;
  }
  // The zero-ended texts of the extra bytes from `at` on.
  std::vector<std::string> Texts(size_t at) const {
    std::vector<std::string> texts;
    std::string current;
    for (size_t i = at; i < extra.size(); ++i) {
      if (extra[i] == 0) {
        texts.push_back(current);
        current.clear();
      } else {
        current += static_cast<char>(extra[i]);
      }
    }
    return texts;
  }
};

inline StoredEntry ReadEntry(view_pass* pass, const data_entry& r) {
  StoredEntry e;
  e.record = r;
  std::vector<uint8_t> body = Body(pass, r);
  if (body.size() < 4) return e;
  FONT font{};
  PARAGRAPH block(&font, &font, 100);
  const auto* end = static_cast<const uint8_t*>(block.ExtractParagraph(body.data()));
  uint32_t at = 0;
  for (uint16_t i = 0; i < block.commandCount; ++i) {
    const ParagraphCommand c = block.commands[i];
    if (c.type == kParaText && at + c.value <= block.textLength) {
      e.text.append(reinterpret_cast<const char*>(block.text) + at, c.value);
      at += c.value;
    } else if (c.type == kParaControl && c.value == kParaLineBreak) {
      e.text += "|";
    }
  }
  e.extra.assign(end, static_cast<const uint8_t*>(body.data() + body.size()));
  return e;
}

}  // namespace rpttest
