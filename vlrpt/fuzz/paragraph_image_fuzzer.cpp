// Stored PARAGRAPH images as a host hands them to ExtractParagraph, measured and printed on
// the printer. An image whose counts claim more than the input holds is not an image.
#include <cstring>

#include "output/output_layer.h"
#include "vlfuzz.h"
#include "vlrpt/paragraph.h"
#include "windows.h"

namespace {

// Both paragraphs, the one that makes the seeds and the one that reads the input, are built over
// these same two fonts. They are globals because the paragraphs are given their addresses.
FONT g_title{"Arial", 60, 0, 2, 0, 0, 0, 0};
FONT g_body{"Times New Roman", 50, 0, 0, 0, 0, 0, 0};

// Runs once in the process, whichever of Seeds and the fuzz entry calls it first. A failed
// CreateDC is not tried again. The device context is left open, since the output layer goes on
// using it.
void Attach() {
  static const bool attached = [] {
    HDC dc = CreateDC("PSCRIPT", "PostScript Printer", "LPT1:", nullptr);
    if (dc == HDC{}) return false;
    vlrpt::output::AttachPrinter(dc, 0);
    return true;
  }();
  (void)attached;
}

// Writes the layout that the fuzz entry checks: a 16-bit command count, low byte first, the
// commands as they lie in memory, a 16-bit text length and the text. A change to ParagraphCommand
// therefore changes the seeds as well.
vlfuzz::Bytes ImageOf(const PARAGRAPH& p) {
  vlfuzz::Bytes b;
  b.push_back(static_cast<uint8_t>(p.commandCount));
  b.push_back(static_cast<uint8_t>(p.commandCount >> 8));
  const auto* commands = reinterpret_cast<const uint8_t*>(p.commands);
  b.insert(b.end(), commands, commands + p.commandCount * sizeof(ParagraphCommand));
  b.push_back(static_cast<uint8_t>(p.textLength));
  b.push_back(static_cast<uint8_t>(p.textLength >> 8));
  b.insert(b.end(), p.text, p.text + p.textLength);
  return b;
}

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() {
  Attach();
  std::vector<Bytes> seeds;
  PARAGRAPH p(&g_title, &g_body, 60);
  p.SetFormattingOptions(-2, 0, 2000);
  p.AddToParagraph(kParaControl, kParaTitleFont, nullptr);
  p.AddLineToParagraph("Heading", static_cast<const char*>(nullptr));
  p.AddToParagraph(kParaControl, kParaBodyFont, nullptr);
  char text[] = "Some words to wrap over a few lines of the block";
  p.FormatText(text, static_cast<char*>(nullptr));
  p.LineBreak();
  seeds.push_back(ImageOf(p));
  // The same paragraph is extended, so the second seed holds the first one's commands followed by
  // these.
  int16_t rule[2] = {0, 900};
  p.AddToParagraph(kParaControl, kParaDottedRule, rule);
  int16_t bars[2] = {100, 20};
  p.AddToParagraph(kParaControl, kParaBarCode, bars);
  p.AddToParagraph(kParaText, 4, "1010");
  p.SetColor(RGB(200, 0, 0));
  p.AddToParagraph(kParaIndent, 150, nullptr);
  p.AddToParagraph(kParaPosition, 40, nullptr);
  seeds.push_back(ImageOf(p));
  return seeds;
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Attach();
  // Two empty counts take four bytes, the smallest image there can be.
  if (size < 4) return 0;
  size_t commands = data[0] | (data[1] << 8);
  size_t textAt = 2 + commands * sizeof(ParagraphCommand);
  // With 3 commands the text length lies at 2 + 3 * sizeof(ParagraphCommand); both of its bytes
  // must be inside the input before they are read.
  if (textAt + 2 > size) return 0;
  size_t textLength = data[textAt] | (data[textAt + 1] << 8);
  if (textAt + 2 + textLength > size) return 0;
  // Declared before p, so the bytes outlive the paragraph extracted from them.
  vlfuzz::Bytes image(data, data + size);
  PARAGRAPH p(&g_title, &g_body, 60);
  p.ExtractParagraph(image.data());
  p.Height();
  for (HORIZ_ALIGNMENT alignment : {kAlignLeft, kAlignRight}) {
    // Made anew for each alignment because it is passed by address, and both printings should
    // start from the same area.
    CRECT rect{0, 0, 3000, 2000};
    p.PrintParagraph(10, &rect, 1, alignment);
  }
  return 0;
}
