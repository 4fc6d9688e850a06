// The records of sections and pages: sections with their page companions, the frames of the
// laid-out page, paragraph frames and drag objects. Records that documents store byte for byte
// keep their exact layout (packed, with size checks).
#pragma once

#include <cstddef>
#include <cstdint>

#include "windows.h"

namespace kal {

// One section of the document. The native document format stores sections as they are.
#pragma pack(push, 1)
struct SectionRecord {
  int16_t inUse;
  float leftMargin, rightMargin, topMargin, bottomMargin;  // inches
  int16_t columns;
  float columnSpacing;  // inches
  int32_t firstLine, lastLine;
  int16_t orientation;     // 1 portrait, 2 landscape
  uint16_t sectFlags;      // 0x01 new page, 0x02 page numbers restart
  int16_t lastPage;        // pagination scratch: page of the section's break line, -1 not placed
  int16_t lastPageHeight;  // pagination scratch: printer pixels on its last page
  int16_t firstPageNo;
  uint8_t reserved[14];
};
static_assert(sizeof(SectionRecord) == 56);
static_assert(offsetof(SectionRecord, firstLine) == 24);
static_assert(offsetof(SectionRecord, firstPageNo) == 40);
#pragma pack(pop)

// The companion of a section: its header and footer runs, heights, printable offsets and
// page size for its orientation.
struct SectionPageInfo {
  int16_t prevSection;                // the section before it in the text, -1 for the first
  int32_t hdrFirstLine, hdrLastLine;  // -1: no header of its own
  int32_t ftrFirstLine, ftrLastLine;
  int16_t headerHeight, footerHeight;  // printer pixels
  int16_t offsetX, offsetY;            // printable offset, printer pixels
  float pageHeight, pageWidth;         // inches
};

constexpr int kMaxSections = 100;

// SectionRecord sectFlags.
constexpr uint16_t SECT_NEW_PAGE = 0x0001;         // the section begins on a new page
constexpr uint16_t SECT_RESTART_NUMBERS = 0x0002;  // page numbers restart at firstPageNo

// One rectangle of the laid-out page being shown or printed; frame 0 is the normal layout's
// one frame. Rebuilt on every layout, never stored.
struct PageFrame {
  int16_t kind;  // 0 shows lines, 1 blank
  int32_t firstLine, lastLine;
  int32_t firstLineShown, lastLineShown;  // set by the painter, -1 after layout
  // Printer pixels during layout (a page's height and a frame's place on a long layout pass
  // 16 bits), screen pixels after it.
  int32_t pageX, pageY;
  int16_t screenX, screenY;
  int32_t width, height;
  int16_t textHeight;
  int16_t visibleWidth, visibleHeight;
  int16_t firstScreenLine;
  int16_t section;
  uint16_t borderSides;                                      // 1 top, 2 bottom, 4 left, 8 right
  int16_t borderTop, borderBottom, borderLeft, borderRight;  // twips
  int16_t equalHeight;
  int16_t rowId;
  int16_t cellId;
  int32_t topOffset;  // top inner margin: the frame's lines start this far below its y
  int32_t bottomInner;
  int32_t textXOffset;  // left inner margin
  int32_t rightInner;
  int16_t shading;
  int16_t paraFrameId;
  uint16_t flags;
  COLORREF background;  // 0x00FFFFFF none
};

// A paragraph frame or drawing object (twips). Slot 0 means "no frame". The native document
// format stores frames as they are.
#pragma pack(push, 1)
struct ParaFrame {
  int16_t inUse;
  int16_t x;
  int16_t yOnPage;
  int16_t y;
  int16_t width;
  int16_t textBoxMargin;
  int16_t heightOnPage;
  int16_t height;
  int16_t distanceFromText;
  int16_t page;  // -1 not placed
  uint16_t frameFlags;
  int32_t anchorLine;
  int16_t lineDirection;  // line objects: 0 horizontal, 1 vertical, 2 rising, 3 falling
  COLORREF fillColor;
  int16_t fillOn;  // fill pattern, 0 no fill
  int16_t lineWidth;
  int16_t reserved1;
  COLORREF lineColor;
  uint8_t reserved2[22];
};
static_assert(sizeof(ParaFrame) == 64);
static_assert(offsetof(ParaFrame, anchorLine) == 22);
static_assert(offsetof(ParaFrame, lineColor) == 38);
#pragma pack(pop)

// ParaFrame frameFlags.
constexpr uint16_t PFR_X_FROM_PAGE = 0x0001;
constexpr uint16_t PFR_WIDTH_FOLLOWS_TEXT = 0x0010;
constexpr uint16_t PFR_Y_FROM_PAGE = 0x0020;
constexpr uint16_t PFR_Y_FROM_MARGIN = 0x0040;
constexpr uint16_t PFR_TEXT_BOX = 0x0080;
constexpr uint16_t PFR_LINE = 0x0100;
constexpr uint16_t PFR_RECTANGLE = 0x0200;
constexpr uint16_t PFR_DRAWING_OBJECT = PFR_TEXT_BOX | PFR_LINE | PFR_RECTANGLE;
constexpr uint16_t PFR_OUTLINE = 0x0400;
constexpr uint16_t PFR_DOTTED = 0x0800;  // a dotted line (the sides of a rectangle)

// The paragraph-frame table of a window holds at most this many frames.
constexpr int kMaxParaFrames = 2000;

// PageFrame flags.
constexpr uint16_t PGF_TO_RIGHT_EDGE = 0x0001;   // reaches the text area's right edge
constexpr uint16_t PGF_SEPARATOR = 0x0002;       // a separator along the bottom edge
constexpr uint16_t PGF_DRAWING_OBJECT = 0x0008;  // a line or rectangle object
constexpr uint16_t PGF_NO_FILL = 0x0010;         // a drawing object without fill
constexpr uint16_t PGF_BORDER_LEFT = 0x0020;
constexpr uint16_t PGF_BORDER_RIGHT = 0x0040;
constexpr uint16_t PGF_BORDER_TOP = 0x0080;
constexpr uint16_t PGF_BETWEEN_PAGES = 0x0100;
constexpr uint16_t PGF_LAST_COLUMN = 0x0200;

struct DragObject {
  int16_t inUse;
  int16_t type;
  int16_t markerIndex;
  int16_t rowOrCell;
  int16_t ref1, ref2;
  POINT outline[4];
  int16_t outlineCount;
  RECT handles[4];
  int16_t handleCount;
  int16_t polygon;
};

}  // namespace kal
