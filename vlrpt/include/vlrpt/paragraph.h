// PARAGRAPH: a word-wrapped text block in two fonts, as the formatters lay out an entry's
// text. It is built while formatting (the printer's current font measures every word),
// stored in the page file and rebuilt from there to be drawn into a rectangle. Lengths are
// thousandths of an inch.
#pragma once

#include <cstdint>

#include "vlrpt/font.h"
#include "vlrpt_export.h"

struct view_pass;
struct data_entry;

#pragma pack(push, 1)
struct ParagraphCommand {
  uint16_t type;   // ParagraphCommandType
  uint32_t value;  // byte count, indent, offset, colour or control value
};
#pragma pack(pop)
static_assert(sizeof(ParagraphCommand) == 6);

enum ParagraphCommandType : uint16_t {
  kParaText = 0,
  kParaIndent = 1,
  kParaPosition = 2,
  kParaColour = 3,
  kParaControl = 4,
};

enum ParagraphControl : uint32_t {
  kParaBodyFont = 1,
  kParaTitleFont = 2,
  kParaSolidRule = 3,
  kParaDottedRule = 4,
  kParaBarCode = 5,
  kParaLineBreak = 6,
};

struct CRECT {
  int16_t left, top, right, bottom;
};

enum HORIZ_ALIGNMENT { kAlignLeft = 0, kAlignRight = 1, kAlignCentre = 2 };

class VLRPT_API PARAGRAPH {
 public:
  PARAGRAPH(FONT* titleFont, FONT* bodyFont, int lineHeight);
  ~PARAGRAPH();
  PARAGRAPH(const PARAGRAPH&) = delete;
  PARAGRAPH& operator=(const PARAGRAPH&) = delete;

  void AddToParagraph(unsigned type, unsigned long value, const void* data);
  // The strings, up to a null pointer, as one run on a line of its own; answers its width.
  int AddLineToParagraph(const char* first, ...);
  // Word-wraps the strings, up to a null pointer, continuing the current line.
  void FormatText(char* first, ...);
  // Wraps one string (changed in place); answers nonzero when the line limit was reached.
  int formatString(char* text, int32_t* lines);
  void LineBreak();
  void SetColor(unsigned long colour);
  void SetFormattingOptions(int maxLines, int trimLineEnds, int wrapWidth);
  int32_t Height();
  void WriteParagraph(view_pass* pass, data_entry* entry);
  // Points the block at a stored image without copying; answers the address behind it.
  const void* ExtractParagraph(const void* image);
  void PrintParagraph(int inset, const CRECT* rect, int firstLine, HORIZ_ALIGNMENT alignment);

  int32_t height;
  uint16_t commandCount;
  ParagraphCommand* commands;
  uint16_t textLength;
  uint8_t* text;
  int16_t indent;
  int16_t currentFont;
  int16_t lineX;
  int32_t lineCount;
  FONT* titleFont;
  FONT* bodyFont;
  int16_t lineHeight;
  int16_t maxLines;  // >0 lines, -1 up to the first hard break, 0 nothing, other: no limit
  int16_t wrapWidth;
  int16_t trimLineEnds;
  int16_t borrowed;  // 1: commands and text point into a buffer the block does not own
};
