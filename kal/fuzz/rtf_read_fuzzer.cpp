// RTF a window reads: a whole document from a block the host hands over (SETKALBUFFER) or
// from a file (READKALFILE), or inserted into a document (INSERTRTFBUF), then drawn.
// The first byte picks word wrap, the source, and for an insertion the place.
#include <cstring>
#include <string>

#include "fuzz/fuzz_control.h"
#include "kal.h"
#include "vlfuzz.h"
#include "windows.h"

namespace {

// Puts the option byte in front of the RTF with no terminator, the layout LLVMFuzzerTestOneInput
// takes apart again as data[0] and body.
vlfuzz::Bytes Seed(uint8_t op, const std::string& rtf) {
  vlfuzz::Bytes b{op};
  b.insert(b.end(), rtf.begin(), rtf.end());
  return b;
}

// From a minimal document to one touching many features, then deep group nesting, a control word
// starting with a digit, and bad hex escapes in a text that ends without its closing brace.
const char* const kSamples[] = {
    "{\\rtf1 abc}",
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f3\\fswiss\\falt Helv;Arial;}"
    "{\\f600\\fnil Courier;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
    "{\\stylesheet{\\s0\\fs24 Normal;}{\\cs1 Default Paragraph Font;}{\\s2\\b\\fs32 heading 1;}}"
    "\\paperw12240\\paperh15840\\margl1440\\margr-100\\sectd"
    "{\\header \\pard\\qc head\\par}{\\footer \\pard foot\\par}"
    "\\pard\\s2\\b\\f3\\fs32 Title\\par\\pard\\plain\\li-720\\fi360\\f600\\cf1 caf\\'e9 "
    "{\\i it}{\\ul un}\\tab\\tx720\\tqr\\tldot\\tx2880 x\\line y\\page z\\sect"
    "\\sectd\\cols2\\colsx720 two\\column cols\\par"
    "{\\pn\\pnlvlblt{\\pntxtb\\'b7}}bullet\\par"
    "\\trowd\\trgaph108\\trleft-100\\clbrdrt\\brdrs\\brdrw10\\cellx1000\\clmrg\\cellx2000"
    "\\cellx3000\\pard\\intbl a\\cell b\\cell c\\cell\\row"
    "\\pard\\intbl d\\cell e\\cell f\\cell\\row\\pard after\\par"
    "{\\pard\\posx1000\\posy500\\absw0 framed\\par}"
    "{\\*\\do\\dobxpage\\dobypage\\dptxbx{\\dptxbxtext box\\par}\\dpx100\\dpy100\\dpxsize500"
    "\\dpysize300}"
    "word\\chftn{\\footnote \\chftn note}\\bullet\\emdash\\ldblquote q\\rdblquote"
    "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}{\\pict\\wmetafile8 0102}{\\object x}"
    "\\sl480\\slmult1\\sb120\\sa120\\keep\\keepn\\widowctrl\\box\\brdrdb\\shading5000 end}",
    "{\\rtf1{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{{deep}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}}",
    "{\\rtf1 \\fs20text \\9bad}",
    "{\\rtf1 \\'zz\\'4\\\r\n\\~\\_\\|\\-\\{\\}\\\\ end",
};

}  // namespace

namespace vlfuzz {

std::vector<Bytes> Seeds() {
  std::vector<Bytes> seeds;
  for (const char* sample : kSamples) {
    for (uint8_t op : {0x00, 0x01, 0x02, 0x05, 0x0D}) seeds.push_back(Seed(op, sample));
  }
  return seeds;
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t op = data[0];
  // The format and WS_VISIBLE count only when the window for this wrap choice is first made; later
  // inputs get the same window back.
  HWND w = vlfuzz::FuzzControl((op & 0x01) != 0, 4, WS_VISIBLE);
  const uint8_t* body = data + 1;
  const size_t length = size - 1;
  // Tested before 0x02, so an insertion ignores the file bit.
  if (op & 0x04) {
    // Into a document at a line and column from the first byte.
    const std::string doc = "first line\r\nsecond\r\nthird line of text\r\n";
    HGLOBAL block = vlfuzz::FuzzBlock(reinterpret_cast<const uint8_t*>(doc.data()), doc.size());
    SETKALBUFFER(w, block, static_cast<int32_t>(doc.size()), nullptr, 0, '\r');
    // keep was 0, so the block is still owned here and must be freed.
    GlobalFree(block);
    const int32_t line = (op & 0x08) ? -1 : (op >> 4) & 0x03;
    const int16_t col = static_cast<int16_t>(((op >> 6) & 0x03) * 3);
    INSERTRTFBUF(w, body, static_cast<int32_t>(length), line, col, 0);
  } else if (op & 0x02) {
    // The name is fixed, so each such input overwrites the last one's file.
    const std::string path = vlfuzz::FuzzFile("FUZZ.RTF", body, length);
    if (path.empty()) return 0;
    READKALFILE(w, path.c_str());
  } else {
    HGLOBAL block = vlfuzz::FuzzBlock(body, length);
    if (block == HGLOBAL{}) return 0;
    SETKALBUFFER(w, block, static_cast<int32_t>(length), nullptr, 0, '\r');
    GlobalFree(block);
  }
  KALREPAINT(w, 1);
  // The next input starts from an empty document.
  SETKALBUFFER(w, HGLOBAL{}, 0, nullptr, 0, 13);
  return 0;
}
