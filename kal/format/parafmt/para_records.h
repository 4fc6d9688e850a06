// The records of paragraph formats, and of the table rows and cells that the paragraphs of a
// table lie in. Rows and cells keep the exact layout documents store (packed, with size
// checks).
#pragma once

#include <cstddef>
#include <cstdint>

#include "windows.h"

namespace kal {

// Paragraph formatting works on these records, and tables are stored in them. Style code copies a
// ParaFormat, changes the copy and stores it for a line, because the format table may move as it
// grows; entry 0 supplies the defaults. Rows and cells are fixed 64-byte images, so their fields
// can't be moved or resized.
struct ParaFormat {
  // Derived from the twip indents: DeriveParaPixels must run again after those change.
  int16_t leftPx, rightPx, firstPx;
  int16_t leftIndent, rightIndent, firstIndent;  // twips
  uint16_t flags;
  int16_t tabId;
  int16_t reserved;
  // Set only after re-layering, which needs the old id to tell inherited values from direct ones.
  int16_t styleId;
  int16_t shading;
  uint16_t flags2;
  // With 0 in the old style, a value equal to entry 0's follows the new style: at default 120, a
  // paragraph's 120 is replaced but 60 stays.
  int16_t spaceBefore, spaceAfter;
  int16_t lineSpacing;
  int16_t auxId;
};

constexpr uint16_t PF_LEFT = 0x0400;
constexpr uint16_t PF_PAGE_HEADER = 0x1000;
constexpr uint16_t PF_PAGE_FOOTER = 0x2000;
constexpr uint16_t PF_KEEP_TOGETHER = 0x4000;
// The top bit of 16, so the flags stay unsigned to avoid sign extension.
constexpr uint16_t PF_KEEP_WITH_NEXT = 0x8000;
// flags2
constexpr uint16_t PF2_WIDOW_CONTROL = 0x0020;

#pragma pack(push, 1)
struct RowRecord {
  int16_t inUse;
  int16_t tableWidth;
  int16_t firstCell, lastCell;
  int16_t reserved;
  int16_t layoutHeight;
  int16_t prevRow, nextRow;
  int16_t leftPos;
  uint16_t rowFlags;
  int16_t halfGap;
  int16_t borderSides;
  int16_t borderTop, borderBottom, borderLeft, borderRight;
  int16_t firstFrame, lastFrame;
  int16_t rtfLeftOffset;
  int16_t height;
  // Fills the 40 bytes of fields up to 64.
  uint8_t spare[24];
};
static_assert(sizeof(RowRecord) == 64);
static_assert(offsetof(RowRecord, firstCell) == 4 && offsetof(RowRecord, layoutHeight) == 10);
static_assert(offsetof(RowRecord, prevRow) == 12 && offsetof(RowRecord, rowFlags) == 18);
static_assert(offsetof(RowRecord, halfGap) == 20 && offsetof(RowRecord, borderSides) == 22);
static_assert(offsetof(RowRecord, borderRight) == 30 && offsetof(RowRecord, firstFrame) == 32);
static_assert(offsetof(RowRecord, rtfLeftOffset) == 36 && offsetof(RowRecord, height) == 38);
static_assert(offsetof(RowRecord, spare) == 40);

struct CellRecord {
  int16_t inUse;
  int16_t row;
  int16_t nextCell, prevCell;
  int16_t cellX;
  int16_t width;
  int16_t borderSides;
  int16_t borderTop, borderBottom, borderLeft, borderRight;
  int16_t textMargin;
  int16_t spare;
  // Packing keeps this at offset 26; natural alignment would move it to 28 and shift all that
  // follows.
  int32_t firstLine, lastLine;
  int16_t shading;
  uint16_t cellFlags;
  int16_t rowSpan, colSpan;
  COLORREF background;
  int16_t htmlWidth;
  uint8_t reserved[16];
};
static_assert(sizeof(CellRecord) == 64);
static_assert(offsetof(CellRecord, row) == 2 && offsetof(CellRecord, cellX) == 8);
static_assert(offsetof(CellRecord, textMargin) == 22 && offsetof(CellRecord, firstLine) == 26);
static_assert(offsetof(CellRecord, lastLine) == 30 && offsetof(CellRecord, shading) == 34);
static_assert(offsetof(CellRecord, cellFlags) == 36 && offsetof(CellRecord, colSpan) == 40);
static_assert(offsetof(CellRecord, background) == 42 && offsetof(CellRecord, htmlWidth) == 46);
static_assert(offsetof(CellRecord, reserved) == 48);
#pragma pack(pop)

}  // namespace kal
