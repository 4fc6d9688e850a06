// The state of one control window: one zero-filled block from creation to CLOSEKAL. Its head
// is the creation record the window was made with. Every member is a plain value, so the
// block is valid zero-filled and is copied and cleared as bytes.
//
// Members are grouped by the area that owns them; an area adds the members it needs to its
// own group.
#pragma once

#include <cstdint>
#include <type_traits>

#include "drivinit.h"
#include "kal.h"
#include "core/render/paint_records.h"
#include "core/text/line_records.h"
#include "format/fonts/font_records.h"
#include "format/parafmt/para_records.h"
#include "format/styles/style_records.h"
#include "format/tabs/tab_records.h"
#include "pages/page_records.h"
#include "windows.h"

namespace kal {

constexpr int kScreenLines = 4000;     // entries of each screen-line array
constexpr int kSpeedKeys = 200;        // command ids 600..799
constexpr int kFileInfoTrailer = 602;  // bytes
constexpr int kMaxLineLength = 298;

// A table of fixed-size entries in movable global memory, kept locked: its pointer, its
// block, the entries in use and the entries allocated.
template <class Entry>
struct Table {
  Entry* items;
  HGLOBAL block;
  int16_t count;
  int16_t capacity;
};

struct WindowState : CreateArgs {  // the creation arguments; modifyCount is the last of them
  // ---- Line store ----
  LineRecord** lineTable;
  HGLOBAL lineTableBlock;
  LineRecord* freeLineRecs[150];
  int16_t freeLineRecCount;
  int32_t lineCount;
  int32_t lineCapacity;
  // The start offset of one line, remembered so that offsets near the last one asked for are
  // found without walking from line 0; dropped when a line before it changes.
  int32_t offsetCacheLine;  // 0: none
  int32_t offsetCacheStart;
  int16_t offsetCacheWrap;  // the word-wrap mode the offset was counted in

  // ---- Window and devices ----
  HWND hWnd;
  HDC hDC;
  HDC hPrinterDC;                // may be hDC when there is no printer
  HPALETTE hPalette;             // the window's own palette, 0 none
  HFONT hDefaultFont;            // slot 0's font, kept selected into hDC between operations
  HFONT curFontObj;              // font selected into hDC
  HFONT hMarkFont8, hMarkFont9;  // the default face at 8 and 9 points
  int16_t markFont8Height, markFont9Height;
  TEXTMETRIC defaultMetrics;  // of slot 0's font on hDC
  uint8_t defaultMetricsPad;  // TEXTMETRIC is 31 bytes: keeps the rectangles below 2-aligned
  RECT clientRect;
  RECT textRect;
  RECT rulerRect;
  RECT repaintRect;
  int16_t pxPerInchX, pxPerInchY;              // screen, zoomed
  int16_t screenPxPerInchX, screenPxPerInchY;  // screen
  int16_t printerPxPerInchX, printerPxPerInchY;
  int16_t boxPadPix;    // 40 twips in screen pixels
  int16_t thinRulePix;  // 15 twips in screen pixels, at least 1
  HCURSOR waitCursor;
  HPEN dottedPen1, dottedPen2;
  HACCEL accelTable;
  UINT cfRtf, cfNative, cfOwnerLink, cfObjectLink;
  HWND mdiChild, mdiClient;
  HBITMAP scrollBitmap;                    // page view saved by page-mode scrolling
  int16_t markFont8Cache, markFont9Cache;  // font-cache entries of the mark fonts, -1 own font

  // ---- Printer ----
  int16_t printerReady;  // a printer is chosen and has a device mode
  int16_t paperSize;
  int16_t defOrientation;  // 1 portrait, 2 landscape
  char printerDevice[60], printerDriver[60], printerPort[60];
  HGLOBAL hDevMode;
  DEVMODE* devMode;                          // locked
  int16_t printerBoxPad;                     // 40 twips in printer pixels
  float defPageWidth, defPageHeight;         // inches, portrait
  int16_t portraitOffsetX, portraitOffsetY;  // printable offsets, printer pixels
  int16_t landscapeOffsetX, landscapeOffsetY;
  int16_t mergePrinting;
  // Printing a page: the DC that receives the drawing (0: the print device DC itself) and
  // the text area's left edge, where default tab stops are counted from.
  HDC printDrawDC;
  int16_t printLeftOffset;

  // ---- Caret and view ----
  int32_t curLine;
  int16_t curRow, curCol;
  int32_t topLine;
  int16_t wantedCol;
  int16_t scrollX, scrollY;
  int16_t repaintMode;
  int16_t wrapScope;
  int16_t refreshOn;
  int16_t paintRequested;
  HRGN repaintRgn;
  int16_t windowCols, windowRows;
  int16_t textWidth, textHeight;
  int16_t maxLineLength;
  int16_t curFrame;
  int16_t cursorLineOffset;
  int32_t scrollShiftLine;
  int16_t scrollShift;
  int16_t wrapDeferred;
  int16_t paintPass;
  int16_t paintCacheValid;
  int16_t repaintAll;
  uint16_t marginRepaint;
  int16_t pageScrollOverlap;  // lines
  int16_t caretCreated, caretHidden, caretInView, caretPlaced, caretOnProtected, caretOnNote;
  int32_t savedCaretOffset;
  int32_t lastPaintLine;
  int16_t lastPaintCol, lastPaintPage, lastPaintY, lastMoveKind;
  int16_t vThumbPos;
  int16_t thumbPageIndicator;
  int16_t hThumbPos;
  int16_t caretHeight;          // pixels the caret was made with
  int16_t savedCaretPage;       // curPage when savedCaretOffset was taken
  int16_t screenLinesReported;  // the screen-line cap was reported for this window
  int16_t screenLineY[kScreenLines];
  int16_t screenLineHeight[kScreenLines];
  int16_t screenLineX[kScreenLines];

  // ---- Tables ----
  Table<PageFrame> pageFrames;
  Table<ParaFrame> paraFrames;
  Table<PaintCacheEntry> paintCache;
  // The painted-segment cache's text copies: one slot per entry, from the first segment
  // recorded after a flush to the next flush.
  char* paintCacheText;
  HGLOBAL paintCacheTextBlock;
  Table<ParaFormat> paraFormats;
  Table<FontEntry> fontTable;
  FontEntryExtra* fontExtra;  // parallel to fontTable, same capacity
  HGLOBAL fontExtraBlock;
  Table<TabTable> tabTables;
  Table<StyleItem> styleItems;
  Table<SectionRecord> sections;
  Table<SectionPageInfo> sectionPages;
  Table<DragObject> dragObjects;
  Table<RowRecord> rows;
  Table<CellRecord> cells;
  // Pagination: the first line (stored negative after a hard break) and the number shown of
  // every page.
  int32_t* pageFirstLines;
  HGLOBAL pageFirstLinesBlock;
  int16_t* pageNumbers;
  HGLOBAL pageNumbersBlock;
  int16_t pageCount;
  int16_t pageCapacity;

  // ---- Word wrap ----
  // The paragraph being rewrapped: its text and one font id per character. Both arrays hold
  // wrapCapacity + 3 entries: gathering may pass wrapFillLimit by one 300-character line and
  // then add a paragraph end.
  char* wrapBuffer;
  HGLOBAL wrapBufferBlock;
  int16_t* wrapFontIds;
  HGLOBAL wrapFontIdsBlock;
  int16_t wrapCapacity;
  int16_t wrapLength;     // characters gathered
  int16_t wrapFillLimit;  // wrapCapacity - maxLineLength: no line is gathered beyond it
  int32_t wrapLastLine;   // the last old line of the paragraph
  int32_t wrapOutLine;    // the last line written
  int16_t wrapParaId, wrapCellId, wrapFrameId;  // of the last line gathered
  int16_t wrapY;             // print view: y of the next line in its paragraph frame, -1 none
  int16_t wrapSectionNo;     // section number of a gathered section-break line, 0 none
  int32_t wrapGrowLines;     // line slots added at once to a growing paragraph
  char paraEndChar;          // 21, shown as 0xB6
  char cellEndChar;          // 19, shown as 0xA4
  char breakChars[7];        // 12, 20, 22, 18, 17, 16, 0
  char formatSeparator[24];  // the native-format separator line
  uint8_t partMarkers[2];    // 0xBF, 0xBE

  // ---- Pagination and page layout ----
  int32_t linesPaginated;
  int16_t paginationModifyCount;
  UINT repaginateTimer;
  int16_t sectionsDirty;
  int16_t hdrFtrLayoutDue;
  int16_t hdrFtrMode;
  int16_t hdrFtrEditing;
  int16_t curPage;
  int16_t firstShownPage;
  int16_t firstPageBottom;
  int16_t layoutBottom;
  int16_t pageEndFrame;
  int16_t pageHasParaFrames;
  int32_t hdrFirstLine, hdrLastLine, ftrFirstLine, ftrLastLine;
  int16_t framesBuilt;
  int16_t paginating;  // a pagination pass runs: page layout moves no page break
  int16_t pageBorderWidth, pageBorderHeight, pageGap;  // page-border bands, printer pixels
  int16_t deepestFrame;                                // lowest frame bottom of the layout
  int16_t pageScrollBegun;
  int16_t frameRuleInset;
  int16_t pageTextTop;
  int16_t pageBorder;
  int16_t pageBorderShown;
  int16_t previewZoom;
  int16_t previewPages;
  int16_t printAfterPreview;
  int16_t printAbort;
  int16_t snapToGrid;
  int16_t pagePositioning;
  int16_t curDragObject;
  int16_t newFrameDefaults[4];  // twips: width, height, then two unset words
  int16_t createdHidden;

  // ---- Fonts ----
  int16_t presetFontId;
  int16_t pendingFontId;
  int16_t nextAux1Id;
  int16_t reuseEqual;
  int16_t reclaimUnused;
  int16_t zoomPercent;
  int16_t charsetOverride;
  int16_t toolBarFontId, toolBarParaId;
  int16_t defTabWidth;        // twips
  int16_t printerCellHeight;  // of the last printer font when it is not scalable, else 0
  uint8_t printerPitch;       // pitch-and-family of the last printer font
  int16_t printerScalable;    // the last printer font is scalable
  int16_t reclaimKeepId;  // a font id a caller holds across a slot allocation; reclaiming remaps it
  uint32_t fontWidthKey[451];  // per slot: key of the font its widths were measured from, 0 none

  // ---- Tool bar ----
  HWND toolBarWnd;
  int16_t toolBarHeight;

  // ---- Ruler and status ribbon ----
  int16_t ribbonLineWidth;  // 15 twips in vertical screen pixels, at least 1
  int16_t ribbonRowX, ribbonLineX, ribbonColX;
  int16_t thumbPageShown;  // page the thumb indicator shows, -1 none
  RECT thumbPageRect;

  // ---- Colours ----
  COLORREF windowBackColor;
  COLORREF borderColor;
  COLORREF frameBackColor;
  COLORREF ribbonTextColor;
  COLORREF ribbonBackColor;
  COLORREF frameRuleColor;
  COLORREF dcTextColor, dcBackColor;
  int16_t paletteForeground;

  // ---- Selection block ----
  int16_t blockMode;  // 0 none, 1 whole lines, 2 characters
  int32_t blockBeginLine;
  int16_t blockBeginCol;
  int32_t blockEndLine;
  int16_t blockEndCol;
  int16_t selecting;

  // ---- Search and replace ----
  char searchString[101];
  char replaceString[101];
  char searchString3[101];
  uint16_t searchFlags;

  // ---- Undo ----
  void* undoList;
  int16_t undoCount;
  // The entries as parallel arrays: saved text and font ids (global blocks), range, type, group.
  HGLOBAL undoText[20];
  HGLOBAL undoFontIds[20];
  int32_t undoBeginOffset[20];
  int32_t undoEndOffset[20];
  char undoType[20];
  int16_t undoEntryGroup[20];
  int16_t undoGroup;
  int16_t undoOff;

  // ---- Styles ----
  int16_t editStyleItem;     // the item being recorded, -1 none
  int16_t styleEditMode;     // the item being recorded is a paragraph style
  StyleItem styleEditSaved;  // the recorded item as it was when recording began

  // ---- Mouse ----
  int16_t mouseReleased;
  int16_t hyperlinkOnDoubleClick;
  int16_t hyperlinkCursor;
  char mouseEdge;
  int32_t mouseLine;  // line and column under the last hit-tested point
  int16_t mouseCol;
  int16_t mouseX, mouseY;  // client point of the last hit test
  int16_t mouseOnRuler;
  int16_t clickNotDragged;
  int16_t curDragHandle;

  // ---- Hypertext ----
  COLORREF hyperlinkColor;  // text in this colour (with a hyperlink style bit) is a hyperlink

  // ---- View options ----
  int16_t showHidden;
  int16_t showFootnoteText;
  int16_t showParaMarks;
  int16_t showProtected;
  int16_t showGridLines;
  int16_t insertMode;
  int16_t protectionLock;
  int16_t rulerDirty;
  int16_t rulerParaId;
  int16_t rulerSection;
  int16_t rulerFullRepaint;
  int16_t pictHandlesShown, frameHandlesShown, pictHandlesWanted, frameHandlesWanted;
  uint16_t hyperlinkStyles;

  // ---- Callbacks and host data ----
  using Callback = KalCallback;
  Callback msgCallback;
  Callback vbxCallback;
  void* parentPtr;  // the host's pointer (KALSETPARENTPTR); the control never uses it
  // Every block KALSETAPPMEMORY made for the window, freed when it closes; the newest one's
  // locked pointer is the host's memory (null when the last call could not make one).
  HGLOBAL appMemoryList;  // a movable block of HGLOBALs, locked while used
  int16_t appMemoryCount;
  void* appMemory;
  int16_t fieldWordCount;  // the word of the field exchange at offset 702

  // ---- Document interchange ----
  int16_t inputFormat;  // 0 native or new, 1 plain text, 3 RTF
  int16_t crlfLineEnds;
  int16_t rtfReading;
  int16_t rtfColorCapacity;
  // ---- RTF reading (valid during a read; the read mode keeps its last value) ----
  int16_t rtfReadMode;         // 0 whole file, 1 whole memory block, 2 insertion
  int16_t rtfFontMapCapacity;  // entries of the current read's font map
  int16_t rtfRow;              // row being defined or filled, 0 none
  int16_t rtfCell;             // cell whose text is being read, 0 none
  int16_t rtfLastCell;         // last cell defined, 0 none
  int16_t rtfFrameInUse;       // paragraph frame the text goes into, 0 none
  int16_t rtfFramePos[5];      // x, y, width, height, distance from text of that frame (twips)
  int16_t rtfEqBox;            // an EQ field's box is being read
  uint16_t rtfHdrFtrKind;      // 0x1000 a page header, 0x2000 a footer is being read, else 0
  char rtfFootnoteRest[8];     // digits of a footnote number still to be given
  int16_t rtfSection;          // index of the section being read into
  int16_t rtfLastPictSlot;     // last picture slot a read created
  int16_t passToDefault;
  char defaultExtension[5];
  uint8_t fileInfo[kFileInfoTrailer];
  int16_t oleTaskCounted;  // the window holds one use of its task's OLE entry
  HTASK oleTask;           // that task
  HGLOBAL selBuffer;       // the last selection copied out for the host (the host owns it)
  int32_t selBufferSize;   // its size with the ending 0

  // ---- Dialogs ----
  int16_t dialogShown;  // 1 while one of the library's dialogs runs
  // Answers of a dialog, valid from its OK until the caller has read them.
  int16_t dialogValue, dialogValue2, dialogValue3;
  uint16_t dialogSetFlags, dialogClearFlags;
  COLORREF dialogColor1, dialogColor2;
  // ---- Character formatting dialogs ----
  char dialogFace[31];      // face chosen in the Fonts dialog
  int16_t dialogPointSize;  // point size chosen in the Fonts dialog
  int16_t dialogFaceCount;  // faces listed by the Fonts dialog or the tool bar
  int16_t dialogSizeCount;  // sizes listed in a point-size list

  // ---- Window procedure and life cycle ----
  int16_t initialising;
  int16_t closing;
  int16_t closeStarted;  // CLOSEKAL is under way (its notices may call back)
  int16_t slotBound;
  int16_t messageHandled;
  int16_t curMessage;
  int16_t curCommand;
  int16_t inAccelTranslate;
  int16_t accelRefused;
  uint8_t speedKeys[kSpeedKeys];
  int16_t helpMode;
  char helpFile[80];
  int16_t controlCommandId;
  int16_t skipErase;
  int16_t modifyNoticeSent;
  uint32_t flags;  // window flags (KALSETFLAGS)

  // ---- Drawing a screen line (live for one frame's drawing, reset at its end) ----
  int16_t drawX;          // x where the next segment of the line starts
  int16_t curFontSlot;    // slot of the run being drawn
  int16_t baselineShift;  // page mode: row height beyond the font height
  int16_t spaceBeforePix, spaceAfterPix;
  uint16_t lineBorderBits;  // 1 top rule, 2 bottom rule, 0x10..0x80 box sides, 0x100, 0x200
  int16_t paraShading;      // 0..10000
  int16_t paraBoxLeft, paraBoxRight;
  int16_t tabIndex, spaceIndex;
  uint8_t tabLeader;
  int16_t overhangFont;  // slot of the last overhanging run, -1 none
  int16_t boxLeftEdge, boxRightEdge;
  int16_t bulletWanted, bulletX;
  int16_t selectToEdge;  // the selection goes on past this line's end
  int16_t frameShade;    // -1: use frameBackColor
  int16_t segCellId, segRowId, segFrameY, segFrameHeight;
  int16_t besideFrame;      // the segment is the band beside a paragraph frame
  int16_t* runFontIds;      // font ids of the line being drawn
  int16_t compactIds[300];  // the ids of a compact line spread out
  char displayText[300];    // the display copy of the line's text
  int16_t htmlTables;       // tables are shown as input fields (set by the table calls)

  // ---- Repaint driver ----
  int32_t dragLineFrom, dragLineTo;  // lines a mode-6 pass redraws (mouse drag selection)
  int16_t lastFramedPage;            // last page whose frames are laid out

  // ---- Frames, borders and background picture ----
  int16_t bkPictId;    // font slot of the background picture, 0 none
  int16_t bkPictMode;  // 1 stretched to the text area, 2 tiled, else placed once

  // ---- Drawing colours and pictures ----
  int16_t transparentText;   // the current segment is drawn without background
  int16_t frameTransparent;  // the frame being drawn lets the background show

  // ---- Paragraph formats ----
  uint16_t fullTableReported;

  // ---- Tables ----
  int16_t newTableRows, newTableCols;  // the size of the next table (New Table dialog)  // 0x2: the full paragraph table was reported
};

static_assert(std::is_trivially_copyable_v<WindowState>);
static_assert(std::is_standard_layout_v<CreateArgs>);

}  // namespace kal
