// The drawing commands of a page the host wrote itself (record kind 12): each command is its
// length in bytes, its opcode and its words, little-endian. A command shorter than its
// words, or an unknown opcode, is stepped over; the list ends at a length below 4 or one
// that runs past the body. Texts never reach past their own command.
#include <cstring>

#include "output/output_layer.h"
#include "sheet/sheet.h"
#include "vlrpt/output.h"
#include "vlrpt/view_pass.h"

namespace vlrpt {

namespace {

struct Command {
  const uint8_t* at;
  uint16_t length;
  int16_t Word(int i) const { return static_cast<int16_t>(at[2 * i] | at[2 * i + 1] << 8); }
  bool Holds(int bytes) const { return length >= bytes; }
  // The text from byte `from` on: `count` characters, or up to its zero for -1, within the
  // command.
  int16_t TextLength(int from, int16_t count) const {
    const int room = length - from;
    if (count == -1) {
      const void* zero = std::memchr(at + from, 0, static_cast<size_t>(room));
      return static_cast<int16_t>(zero ? static_cast<const uint8_t*>(zero) - (at + from) : room);
    }
    if (count < 0) return 0;
    return static_cast<int16_t>(count < room ? count : room);
  }
  const char* Text(int from) const { return reinterpret_cast<const char*>(at + from); }
};

enum Opcode : int16_t {
  kLine = 1,
  kText = 2,
  kFont = 3,
  kAlignment = 4,
  kColour = 5,
  kRichText = 6,
  kTextInRect = 7,
};

void Run(view_pass* pass, const Command& c) {
  switch (c.Word(1)) {
    case kLine:
      if (!c.Holds(12)) return;
      output::SetPenWidth(1);
      output::DrawLine(c.Word(2), c.Word(3), c.Word(4), c.Word(5));
      return;
    case kText:
      if (!c.Holds(20)) return;
      output::DrawTextAt(c.Word(2), c.Word(3), c.Text(20), c.TextLength(20, c.Word(9)));
      return;
    case kFont:
      if (!c.Holds(6)) return;
      PRSETFONT(GETFONT(pass, c.Word(2)));
      return;
    case kAlignment:
      if (!c.Holds(8)) return;
      output::SetTextAlignment(c.Word(2), c.Word(3));
      return;
    case kColour:
      if (!c.Holds(8)) return;
      output::SetTextColour(MAKELONG(c.Word(2), c.Word(3)));
      return;
    case kRichText: {
      if (!c.Holds(16)) return;
      const RECT rect{c.Word(3), c.Word(4), c.Word(5), c.Word(6)};
      const uint16_t stated = static_cast<uint16_t>(c.Word(7));
      const uint16_t room = static_cast<uint16_t>(c.length - 16);
      output::PrintRichTextBlock(static_cast<uint16_t>(c.Word(2)), &rect, c.Text(16),
                                 stated < room ? stated : room);
      return;
    }
    case kTextInRect: {
      if (!c.Holds(16)) return;
      RECT rect{c.Word(3), c.Word(4), c.Word(5), c.Word(6)};
      output::DrawTextInRect(c.Text(16), c.TextLength(16, c.Word(2)), &rect,
                             static_cast<uint16_t>(c.Word(7)));
      return;
    }
    default:
      return;
  }
}

}  // namespace

void RunCommandList(view_pass* pass, const uint8_t* body, uint16_t length) {
  if (body == nullptr) return;
  for (uint32_t at = 0; at + 4 <= length;) {
    Command c{body + at, static_cast<uint16_t>(body[at] | body[at + 1] << 8)};
    if (c.length < 4 || at + c.length > length) return;
    Run(pass, c);
    at += c.length;
  }
}

}  // namespace vlrpt
