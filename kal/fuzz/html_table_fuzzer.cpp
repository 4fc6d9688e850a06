// What an HTML-reading host hands a control window to build tables from: row and cell records
// (KALCREATECELLID with any ids, widths, spans and flags), lines carrying any cell id, table
// widths, evening out rows, laying the tables out, and the cell calls over what was built.
// Each input is a list of five-byte steps: a step kind and two 16-bit values.
#include <cstring>
#include <string>

#include "kal.h"
#include "vlfuzz.h"
#include "windows.h"

namespace {

constexpr int kInputsPerWindow = 64;  // the window is made anew after so many inputs

HWND Control() {
  static HWND w{};
  static int uses = 0;
  if (IsWindow(w) && ++uses >= kInputsPerWindow) {
    CLOSEKAL(w, 0);
    w = HWND{};
  }
  if (!IsWindow(w)) {
    uses = 0;
    CreateArgs a{};
    a.width = 300;
    a.height = 200;
    a.wordWrap = 1;
    a.printView = 1;
    a.pageMode = 1;
    a.initLine = 1;
    a.inputType = 'B';
    a.lineDelimiter = 13;
    a.outputFormat = 1;
    a.style = WS_OVERLAPPEDWINDOW | KAL_WORD_WRAP | KAL_PRINT_VIEW | KAL_PAGE_MODE;
    std::strcpy(a.fontName, "Arial");
    a.pointSize = 10;
    w = CREATEKALWINDOW(&a);
    if (!IsWindow(w)) std::abort();
    KALSETFLAGS(w, 1, 0x4);  // messages recorded, not shown
  }
  return w;
}

int16_t Word(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

vlfuzz::Bytes Step(uint8_t kind, int16_t a, int16_t b) {
  return {kind, static_cast<uint8_t>(a), static_cast<uint8_t>(a >> 8), static_cast<uint8_t>(b),
          static_cast<uint8_t>(b >> 8)};
}

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() {
  // Two rows of two cells with text, a table width, evened out to three columns, laid out.
  std::vector<Bytes> steps = {Step(0x10, 0, 0),   Step(1, 1, 5),      Step(0, 1, 2000),
                              Step(1, 2, 3),      Step(2, 2, 0),      Step(0x10, 2, -50),
                              Step(1, 3, 4),      Step(0, 3, 0),      Step(1, 4, 2),
                              Step(2, 4, 0),      Step(3, 1, 6000),   Step(4, 1, 3),
                              Step(5, 0, 0),      Step(6, 2, 0),      Step(7, 2, 1)};
  Bytes table;
  for (const Bytes& s : steps) table.insert(table.end(), s.begin(), s.end());
  return {table, Step(0x10, 0, 0), Step(5, 30000, -30000)};
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HWND w = Control();
  for (size_t at = 0; at + 5 <= size; at += 5) {
    const uint8_t kind = data[at];
    const int16_t a = Word(data + at + 1), b = Word(data + at + 3);
    switch (kind & 0x0F) {
      case 0: {  // a new row (0x10) or a next cell after cell a, of width b
        const int16_t spans = static_cast<int16_t>(kind >> 5);
        KALCREATECELLID(w, (kind & 0x10) ? 1 : 0, a, static_cast<int16_t>(b & 3), b, b, b,
                        static_cast<int16_t>(b & 0x7F), b, a, b, a, spans, spans,
                        static_cast<uint16_t>(a));
        break;
      }
      case 1: {  // a line of cell a: b & 7 letters, then a cell end, a row end or nothing
        std::string text(static_cast<size_t>(b & 7), 'w');
        if (b & 0x100) text += ' ';
        if (b & 0x200) text += '\x13';
        if (b & 0x400) text = "\x12";
        if (text.empty()) text = "x";
        KALAPPENDTEXTEX(w, text.c_str(), -1, -1, a, -1, 0);
        break;
      }
      case 2:
        SETKALCURSORPOS(w, a < 0 ? 0 : a, 0, 0);
        break;
      case 3:
        KALSETHTMLTBLWIDTH(w, a, b);
        break;
      case 4:
        KALEQUATEHTMLTABLE(w, a, static_cast<int16_t>(b & 0x7F));
        break;
      case 5: {
        int16_t v[9] = {};
        uint16_t flags = 0;
        COLORREF color = 0;
        KALGETCELLINFO(w, a, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &flags);
        KALGETCELLINFO2(w, a, &color);
        KALSETCELLINFO(w, a, static_cast<COLORREF>(b));
        KALGETROWINFO(w, b, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &flags, &v[6], &v[7]);
        break;
      }
      case 6: {  // the cell calls over a range kind 1..4
        const int16_t range = static_cast<int16_t>((a & 3) + 1);
        KALCELLBORDER(w, range, b, a, b, a, 0);
        KALCELLSHADING(w, range, b, 0);
        KALHTMLCELLWIDTHFLAG(w, range, static_cast<uint16_t>((b & 3) * 256), 0);
        KALROWHEIGHT(w, b == -1 ? 0 : b, a & 1, 0);
        KALROWPOSITION(w, static_cast<uint16_t>(b == 0 ? 1 : b), a & 1, 0);
        break;
      }
      default:
        if (a & 1) MoveWindow(w, 0, 0, static_cast<uint8_t>(b), 200, TRUE);
        KALADJUSTHTMLTABLE(w);
        KALREPAINT(w, 0);
        break;
    }
  }
  // Each input starts from an empty document (the records stay until the window is new).
  SETKALBUFFER(w, HGLOBAL{}, 0, nullptr, 0, 13);
  MoveWindow(w, 0, 0, 300, 200, TRUE);
  return 0;
}
