// Drawing a PARAGRAPH into a rectangle, and writing its stored image to the page file.
#include <bit>
#include <cstring>

#include "output/output_layer.h"
#include "paragraph/paragraph_internal.h"
#include "vlrpt/output.h"
#include "vlrpt/format.h"
#include "vlrpt/paragraph.h"
#include "vlrpt/view_pass.h"

namespace {

// The output calls take a 16-bit count in which -1 means zero-ended; a longer run is drawn
// as far as such a count reaches.
int16_t DrawnCount(uint32_t n) { return static_cast<int16_t>(n > 0x7FFF ? 0x7FFF : n); }

}  // namespace

// Walks the commands in order while `at` tracks how much text they have used. Lines before
// firstLine are walked but not drawn, yet their fonts, colours and indents still take effect, so
// the first visible line starts in the right state.
void PARAGRAPH::PrintParagraph(int inset, const CRECT* rect, int firstLine,
                               HORIZ_ALIGNMENT alignment) {
  using namespace vlrpt::output;
  using vlrpt::paragraph::kBarCodeGap;
  using vlrpt::paragraph::Read16;
  if (rect == nullptr) return;
  // Vertical 2 aligns text by its bottom, so y is the lower edge of a line, which is why it starts
  // one line height below the top.
  SetTextAlignment(static_cast<int16_t>(alignment), 2);
  PRSETFONT(titleFont);
  const int left = rect->left + inset;
  const int right = rect->right - inset;
  const bool fromLeft = alignment == kAlignLeft;
  // Positions are measured leftwards from the right edge for any other alignment.
  auto penAt = [&](int offset) { return fromLeft ? left + offset : right - offset; };
  int y = rect->top + lineHeight;
  int line = 0;
  int printIndent = 0;
  int penX = penAt(0);
  uint32_t at = 0;
  auto drawing = [&] { return line >= firstLine && y <= rect->bottom; };

  for (uint16_t i = 0; i < commandCount; ++i) {
    const ParagraphCommand c = commands[i];
    switch (c.type) {
      case kParaText:
        if (c.value > textLength - at) return;  // a run past the text: nothing more to read
        // Drawing does not advance penX; a further run on the same line needs a kParaPosition
        // command before it, as formatString records.
        if (drawing() && c.value > 0)
          DrawTextAt(static_cast<int16_t>(penX), static_cast<int16_t>(y),
                     reinterpret_cast<const char*>(text + at), DrawnCount(c.value));
        // Counted even when nothing is drawn, or the following commands would read the wrong
        // bytes.
        at += c.value;
        break;
      case kParaIndent:
        printIndent = static_cast<int16_t>(c.value);
        penX = penAt(printIndent);
        break;
      case kParaPosition:
        // Positions are relative to the indent: with left 100, indent 20 and value 50 the pen goes
        // to 170. Measured from a right edge of 500 it goes to 430.
        penX = penAt(printIndent + static_cast<int16_t>(c.value));
        break;
      case kParaColour:
        SetTextColour(c.value);
        break;
      case kParaControl:
        switch (c.value) {
          case kParaBodyFont:
            PRSETFONT(bodyFont);
            break;
          case kParaTitleFont:
            PRSETFONT(titleFont);
            break;
          case kParaSolidRule:
          case kParaDottedRule: {
            if (4 > textLength - at) return;
            int x1 = Read16(text + at), x2 = Read16(text + at + 2);
            at += 4;
            if (!drawing()) break;
            // Half a line above the bottom edge: y 300 and line height 100 give 250.
            int middle = y - lineHeight / 2;
            if (c.value == kParaDottedRule) SetPenStyle(kPenDotted);
            DrawLine(static_cast<int16_t>(rect->left + x1), static_cast<int16_t>(middle),
                     static_cast<int16_t>(rect->left + x2), static_cast<int16_t>(middle));
            // The style goes back to solid, whatever was set before the call.
            if (c.value == kParaDottedRule) SetPenStyle(kPenSolid);
            break;
          }
          case kParaBarCode: {
            if (4 > textLength - at) return;
            int offset = Read16(text + at), drop = Read16(text + at + 2);
            at += 4;
            // The run that follows holds the bar pattern.
            if (i + 1 >= commandCount || commands[i + 1].type != kParaText) break;
            // Advancing i here consumes the run, so the main loop does not draw the pattern as
            // ordinary text.
            uint32_t n = commands[++i].value;
            if (n > textLength - at) return;
            // Visibility by line number alone decides whether y moves. Whether the bars still fit
            // above the bottom is tested after the drop has been added.
            bool shown = line >= firstLine;
            if (shown) y += drop;
            if (drawing())
              DrawPostnetBars(static_cast<int16_t>(rect->left + offset),
                              static_cast<int16_t>(y - lineHeight),
                              reinterpret_cast<const char*>(text + at), DrawnCount(n));
            at += n;
            if (shown) y += PostnetBarHeight() + kBarCodeGap;
            break;
          }
          case kParaLineBreak:
            if (line >= firstLine) y += lineHeight;
            ++line;
            penX = penAt(printIndent);
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
}

// Writes command count, commands, text length and text, the order in which ExtractParagraph reads
// them; the two must change together.
void PARAGRAPH::WriteParagraph(view_pass* pass, data_entry* entry) {
  // Low byte first, as Read16 expects: 300 becomes 0x2C, 0x01.
  uint8_t count[2] = {static_cast<uint8_t>(commandCount), static_cast<uint8_t>(commandCount >> 8)};
  ADDBYTES(pass, entry, count, 2);
  // The packed commands are already the stored form: 16-bit type, 32-bit value, little-endian.
  static_assert(std::endian::native == std::endian::little);
  // Empty buffers are skipped, as their pointers may be null; the zero count is still written.
  if (commandCount != 0)
    ADDBYTES(pass, entry, commands, static_cast<uint16_t>(commandCount * sizeof(ParagraphCommand)));
  uint8_t length[2] = {static_cast<uint8_t>(textLength), static_cast<uint8_t>(textLength >> 8)};
  ADDBYTES(pass, entry, length, 2);
  if (textLength != 0) ADDBYTES(pass, entry, text, textLength);
}
