// The records of a control window's document and tables: lines, font slots, sections, page
// frames, paragraph frames, drag objects, paragraph formats, tab tables, style items, table
// rows and cells, painted segments. Records that documents store byte for byte keep their
// exact layout (packed, with size checks); the others are plain structs in field order.
#pragma once

#include <cstddef>
#include <cstdint>

#include "windows.h"

namespace kal {

// ---- Lines ----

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
constexpr uint32_t LF_NO_BREAK_SPACE = 0x0040;   // holds a non-breaking space 14
constexpr uint32_t LF_LINE_BREAK = 0x0080;       // ended by a line break 15
constexpr uint32_t LF_NO_PARA_SPACING = 0x0100;  // also refuses typing
constexpr uint32_t LF_TOP_BORDER = 0x0200;
constexpr uint32_t LF_BOTTOM_BORDER = 0x0400;
constexpr uint32_t LF_SECTION_BREAK = 0x0800;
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

// ---- Font, picture and object slots ----

struct FontEntry {
  HFONT hFont;
  int16_t cacheIndex;  // shared cache entry owning hFont, -1: the slot made it itself
  char face[31];
  uint8_t familyByte;
  int16_t pointSize;
  COLORREF textColor;
  COLORREF bkColor;  // 0x00FFFFFF: none
  int16_t charStyleId;
  int16_t paraStyleId;
  void* oleObject;
  int16_t objectKind;
  uint8_t objectWords[8];
  void* clientSite;
  HWND controlWnd;
  int16_t pictKind;  // 0 DIB, 1 metafile, 2 control window, 3 isotropic metafile
  HBITMAP hBitmap;
  HMETAFILE hMetafile;
  uint32_t pictBitsSize;
  uint32_t dibBitsSize;
  HGLOBAL hDibInfo;
  HGLOBAL hDibBits;
  int16_t pictWords1[2];
  int16_t pictHeight;  // points
  int16_t pictWidth;
  int16_t pictWords2[2];
  int16_t pictAlign;  // 0 bottom on the base line, 1 centred, 2 top with the default font
  int16_t pictX, pictY;
  void* pictData;
  char* linkName;
  int16_t pictWord3;
  HPALETTE hPalette;
  int16_t lineHeight;  // pixels
  int16_t ascent;
  int16_t baseShift;
  uint16_t styleBits;
  int16_t inUse;
  int16_t* widths;  // 256 widths in pixels (512 bytes)
  int16_t fieldKind;
  int16_t charAuxId;
  int16_t aux1Id;
  uint16_t fontFlags;
  int16_t extLeading;
};

// The slot's metrics on the second device (the printer in print view).
struct FontEntryExtra {
  int16_t height;
  int16_t ascent;
  int16_t* widths;
  int16_t extLeading;
};

// Character style bits (FontEntry styleBits).
constexpr uint16_t CS_UNDERLINE = 0x0001;
constexpr uint16_t CS_BOLD = 0x0002;
constexpr uint16_t CS_ITALIC = 0x0004;
constexpr uint16_t CS_STRIKE = 0x0008;
constexpr uint16_t CS_SUPERSCRIPT = 0x0010;
constexpr uint16_t CS_SUBSCRIPT = 0x0020;
constexpr uint16_t CS_HIDDEN = 0x0040;
constexpr uint16_t CS_PICTURE = 0x0080;
constexpr uint16_t CS_DOUBLE_UNDERLINE = 0x0100;
constexpr uint16_t CS_PROTECTED = 0x0200;
constexpr uint16_t CS_FOOTNOTE_MARK = 0x0400;
constexpr uint16_t CS_FOOTNOTE_TEXT = 0x0800;
constexpr uint16_t CS_FOOTNOTE_MARK_REST = 0x1000;
constexpr uint16_t CS_BOXED = 0x2000;
constexpr uint16_t CS_HYPERLINK = 0x4000;

// One entry of the library-wide font cache.
struct FontCacheEntry {
  int16_t useCount;
  HFONT hFont;  // 0: free
  LOGFONT logFont;
};

constexpr int kFontCacheEntries = 500;

// ---- Sections and pages ----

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

// One rectangle of the laid-out page being shown or printed; frame 0 is the normal layout's
// one frame. Rebuilt on every layout, never stored.
struct PageFrame {
  int16_t kind;  // 0 shows lines, 1 blank
  int32_t firstLine, lastLine;
  int32_t firstLineShown, lastLineShown;  // set by the painter, -1 after layout
  int16_t pageX, pageY;                   // printer pixels during layout, screen pixels after
  int16_t screenX, screenY;
  int16_t width, height;
  int16_t textHeight;
  int16_t visibleWidth, visibleHeight;
  int16_t firstScreenLine;
  int16_t section;
  uint16_t borderSides;                                      // 1 top, 2 bottom, 4 left, 8 right
  int16_t borderTop, borderBottom, borderLeft, borderRight;  // twips
  int16_t equalHeight;
  int16_t rowId;
  int16_t cellId;
  int16_t topOffset;  // top inner margin
  int16_t bottomInner;
  int16_t textXOffset;  // left inner margin
  int16_t rightInner;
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

// ---- Paragraph formats, tabs, styles ----

struct ParaFormat {
  int16_t leftPx, rightPx, firstPx;
  int16_t leftIndent, rightIndent, firstIndent;  // twips
  uint16_t flags;
  int16_t tabId;
  int16_t reserved;
  int16_t styleId;
  int16_t shading;
  uint16_t flags2;
  int16_t spaceBefore, spaceAfter;
  int16_t lineSpacing;
  int16_t auxId;
};

constexpr uint16_t PF_LEFT = 0x0400;
constexpr uint16_t PF_PAGE_HEADER = 0x1000;
constexpr uint16_t PF_PAGE_FOOTER = 0x2000;

#pragma pack(push, 1)
struct TabTable {
  int16_t count;
  int16_t positions[20];
  int16_t types[20];
  uint8_t leaders[20];
};
static_assert(sizeof(TabTable) == 102);

struct StyleItem {
  int16_t inUse;
  char name[64];
  int16_t kind;  // 1 character, 2 paragraph
  char face[31];
  uint8_t charSetPitch;
  int16_t pointSize;
  uint16_t styleBits;
  COLORREF textColor;
  COLORREF bkColor;
  int16_t leftIndent, rightIndent, firstIndent;
  uint16_t paraFlags;
  int16_t shading;
  int16_t spaceBefore, spaceAfter;
  int16_t lineSpacing;
  int16_t tabId;
  uint16_t styleFlags;
  int16_t createdAsChar;
  int16_t zero;
  int16_t rtfNumber;
  uint16_t paraFlags2;
  uint8_t spare[18];
};
static_assert(sizeof(StyleItem) == 158);
static_assert(offsetof(StyleItem, pointSize) == 100);
static_assert(offsetof(StyleItem, paraFlags2) == 138);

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
  uint8_t spare[24];
};
static_assert(sizeof(RowRecord) == 64);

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
  int32_t firstLine, lastLine;
  int16_t shading;
  uint16_t cellFlags;
  int16_t rowSpan, colSpan;
  COLORREF background;
  uint8_t reserved[18];
};
static_assert(sizeof(CellRecord) == 64);
static_assert(offsetof(CellRecord, background) == 42);
#pragma pack(pop)

constexpr int kTabTables = 300;

// ---- Painted segments ----

struct PaintCacheEntry {
  int16_t inUse;
  char* text;
  HGLOBAL textBlock;
  int16_t count;
  int16_t x, y;
  RECT rect;
  COLORREF textColor;
  COLORREF background;
  int16_t fontSlot;
  int16_t borderBits;
  uint8_t tabLeader;
  int16_t paraId;
  int16_t shading;
  int16_t frameShade;
  int16_t boxLeft, boxRight;
  int16_t bulletWanted, bulletX;
  int16_t cellId, rowId;
  int16_t frameHeight, frameY;
  int16_t besideFrame;
  int16_t pass;
  int16_t paraFrame;
  int16_t windowX, windowY;
  HBITMAP savedBackground;
};

}  // namespace kal
