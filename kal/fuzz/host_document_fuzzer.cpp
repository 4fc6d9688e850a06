// What a host hands a control window: a document block (SETKALBUFFER, with and without
// keep, in either line delimiter), a field-exchange record (SETKALFIELDS), and text for the
// line calls. The first byte picks the call and its options; the window is made once.
#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz/fuzz_control.h"
#include "kal.h"
#include "vlfuzz.h"
#include "windows.h"

namespace {

HWND Control(bool wrap) { return vlfuzz::FuzzControl(wrap, 1); }

vlfuzz::Bytes Seed(uint8_t op, const std::string& text) {
  vlfuzz::Bytes b{op};
  b.insert(b.end(), text.begin(), text.end());
  return b;
}

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() {
  FieldExchange record{};
  GETKALFIELDS(Control(true), &record);
  Bytes fields{2};
  const auto* r = reinterpret_cast<const uint8_t*>(&record);
  fields.insert(fields.end(), r, r + sizeof record);
  return {Seed(0, "one\r\ntwo\r\n\x15three"), Seed(1, std::string(400, 'x') + "\r\n"),
          Seed(4, "abc\r\n"),
          Seed(5,
               "a\x13"
               "b\x12\r\nc"),
          fields};
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t op = data[0];
  const bool wrap = (op & 0x08) != 0;
  HWND w = Control(wrap);
  const uint8_t* body = data + 1;
  const size_t length = size - 1;
  switch (op & 0x07) {
    case 0:
    case 1: {
      // The block read as the document; the length may claim more than the block holds.
      HGLOBAL block = vlfuzz::FuzzBlock(body, length);
      if (block == HGLOBAL{}) return 0;
      const int32_t claimed = static_cast<int32_t>(length) + ((op & 0x10) ? 100 : 0);
      const int16_t keep = op & 0x01;
      SETKALBUFFER(w, block, claimed, nullptr, keep, (op & 0x20) ? '\n' : '\r');
      if (!keep) GlobalFree(block);
      int32_t out = 0;
      KALSETMODIFY(w, 1);
      if (HGLOBAL saved = GETKALBUFFER(w, &out); saved != HGLOBAL{}) GlobalFree(saved);
      break;
    }
    case 2: {
      FieldExchange record{};
      std::memcpy(&record, body, std::min(length, sizeof record));
      record.signature = 786;
      SETKALFIELDS(w, &record);
      GETKALFIELDSALT(w, &record, record.curLine);
      break;
    }
    default: {
      std::string text(reinterpret_cast<const char*>(body), length);
      text = text.c_str();  // the calls take zero-terminated text
      KALAPPENDTEXTEX(w, text.c_str(), static_cast<int16_t>(op >> 4), -1, -1, -1, 0);
      KALINSERTLINE(w, text.c_str(), -1, -1, -1, -1, 0);
      KALSETLINE(w, 0, text.c_str(), nullptr);
      INSERTKALTEXT(w, text.c_str(), 1);
      SELECTKALTEXT(w, 0, 0, 1000000, 5, 0);
      KALDELETEBLOCK(w, 1);
      break;
    }
  }
  // The document stays small enough for the next input.
  if (KALGETLINE(w, 2000, nullptr, nullptr) >= 0) SETKALBUFFER(w, HGLOBAL{}, 0, nullptr, 0, 13);
  return 0;
}
