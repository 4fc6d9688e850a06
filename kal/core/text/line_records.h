// The records of the line store: a line, its layout record, their flag bits and the
// characters with special roles in the text.
#pragma once

#include <cstdint>

namespace kal {

struct LineInfo;

// One text line. A compact line has no per-character font ids: `fontIds` is null and every
// character has `lineFontId` (the far-pointer form stored 0xFFFF in the offset half).
struct LineRecord {
  char* text;          // null while length is 0; the block holds length + 2 bytes
  int16_t* fontIds;    // per-character font ids, null for a compact line
  int16_t lineFontId;  // the font id of every character of a compact line
  int16_t length;
  LineInfo* lineInfo;
  int16_t paraId;
  int16_t lineHeight;  // layout (printer) pixels
  int16_t lineY;       // from the top of its paragraph frame or page
  int16_t lineX;
  int16_t cellId;
  int16_t paraFrameId;
  uint32_t lineFlags;  // 0x0001: the line ends its paragraph or cell
};

inline bool IsCompact(const LineRecord& line) { return line.fontIds == nullptr; }

// lineFlags (low word, rebuilt by word wrap; 0x0020 and 0x1000 are page layout's).
constexpr uint32_t LF_ENDS_PARAGRAPH = 0x0001;  // ends its paragraph or cell
constexpr uint32_t LF_HARD_BREAK = 0x0002;      // ended by a hard break other than 15
constexpr uint32_t LF_BEGINS_PARAGRAPH = 0x0004;
constexpr uint32_t LF_CONTROL_WINDOW = 0x0008;  // holds an embedded control window
constexpr uint32_t LF_FOOTNOTE = 0x0010;
constexpr uint32_t LF_COLUMN_START = 0x0020;     // page layout: a column begins at this line
constexpr uint32_t LF_NO_BREAK_SPACE = 0x0040;   // holds a non-breaking space 14
constexpr uint32_t LF_LINE_BREAK = 0x0080;       // ended by a line break 15
constexpr uint32_t LF_NO_PARA_SPACING = 0x0100;  // also refuses typing
constexpr uint32_t LF_TOP_BORDER = 0x0200;
constexpr uint32_t LF_BOTTOM_BORDER = 0x0400;
constexpr uint32_t LF_SECTION_BREAK = 0x0800;
constexpr uint32_t LF_FRAME_FIRST = 0x1000;    // page layout: the first line of a page frame
constexpr uint32_t LF_NO_BREAK_DASH = 0x2000;  // holds a non-breaking dash 23

constexpr int kMaxLineTabs = 20;

// The layout record of a line, kept by word wrapping, painting and pagination.
struct LineInfo {
  uint16_t lineInfoFlags;
  int16_t tabCount;
  int16_t tabWidths[kMaxLineTabs];
  int16_t sectionId;
  int16_t justifyRemainder;
  int16_t justifyExtra;
  int16_t justifyEnd;
  int16_t justifyFirst;
  int16_t flowGapCol;
  int16_t gapStart;
  int16_t gapWidth;
  int16_t flowGapWidth;
  int16_t fixedHeight;
  int16_t charFlagCount;
  uint8_t* charFlags;  // one byte per character of a line with boxed text
};

// lineInfoFlags
constexpr uint16_t LI_TABS = 0x0001;
constexpr uint16_t LI_SECTION_BREAK = 0x0002;
constexpr uint16_t LI_PAGE_BREAK = 0x0004;
constexpr uint16_t LI_COLUMN_BREAK = 0x0008;
constexpr uint16_t LI_CELL_END = 0x0010;
constexpr uint16_t LI_ROW_END = 0x0020;
constexpr uint16_t LI_JUSTIFIED = 0x0080;
constexpr uint16_t LI_PAGE_HEADER = 0x0100;
constexpr uint16_t LI_PAGE_FOOTER = 0x0200;
constexpr uint16_t LI_FRAME_GAP = 0x0400;
constexpr uint16_t LI_FIXED_HEIGHT = 0x0800;
constexpr uint16_t LI_PAGE_NUMBER = 0x1000;

// LineInfo charFlags: the character opens a boxed span (its box spacing before it) or closes
// one (the spacing after it).
constexpr uint8_t kCharFlagBoxStart = 0x01;
constexpr uint8_t kCharFlagBoxEnd = 0x02;

// Characters with special roles in the text.
constexpr char kTabChar = 9;
constexpr char kPageBreakChar = 12;
constexpr char kNoBreakSpaceChar = 14;
constexpr char kLineBreakChar = 15;
constexpr char kPageFooterChar = 16;
constexpr char kPageHeaderChar = 17;
constexpr char kRowBreakChar = 18;
constexpr char kCellEndChar = 19;
constexpr char kSectionBreakChar = 20;
constexpr char kParaEndChar = 21;
constexpr char kColumnBreakChar = 22;
constexpr char kNoBreakDashChar = 23;

}  // namespace kal
