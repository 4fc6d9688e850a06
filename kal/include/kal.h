// VLKAL16: the rich-text control window. The creation record, the window style bits, the
// notifications a host receives and the exported calls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kal_export.h"
#include "windows.h"

// ---- The creation record ----
// The host fills it and passes it to CREATEKALWINDOW; the control copies its 232 bytes into
// the head of the window's state and writes hTextWnd and ready back.
#pragma pack(push, 1)
struct CreateArgs {
  int16_t lightWindow;  // 1: no speller, printer set-up, OLE, shared bitmaps and cursors
  int16_t x, y, width, height;
  int32_t maxLines;  // 0: no limit
  int16_t wordWrap;
  int16_t printView;
  int16_t pageMode;
  int16_t fittedView;
  int16_t showStatusRibbon;
  int16_t hasMenu;  // the control menu, for a window that is not a child
  int16_t hScrollBar;
  int16_t vScrollBar;
  int16_t showRuler;
  int16_t showToolBar;
  int16_t userCanClose;  // the close request and Exit close the window
  int16_t borderMargin;
  int16_t readOnly;
  int32_t initLine;    // counted from 1
  char inputType;      // 'F' file fileName, 'B' memory block hBuffer
  char fileName[131];  // also the window title
  HGLOBAL hBuffer;     // the initial document (source 'B')
  int32_t bufferLength;
  char lineDelimiter;  // of plain text: CR
  char reserved1[3];
  int16_t outputFormat;  // 0..4 (4: as read)
  HINSTANCE hInstance;
  HWND hParent;
  HWND hTextWnd;        // out: the control window
  uint32_t style;       // window style and the control's style bits
  char fontName[28];    // default face
  int16_t pointSize;    // default size
  int16_t ready;        // out: 1 once the window is initialised
  int16_t modifyCount;  // reserved, 0: it becomes the state's first modification count
};
#pragma pack(pop)

static_assert(sizeof(CreateArgs) == 232);
static_assert(offsetof(CreateArgs, maxLines) == 10);
static_assert(offsetof(CreateArgs, wordWrap) == 14);
static_assert(offsetof(CreateArgs, readOnly) == 38);
static_assert(offsetof(CreateArgs, initLine) == 40);
static_assert(offsetof(CreateArgs, inputType) == 44);
static_assert(offsetof(CreateArgs, fileName) == 45);
static_assert(offsetof(CreateArgs, hBuffer) == 176);
static_assert(offsetof(CreateArgs, bufferLength) == 178);
static_assert(offsetof(CreateArgs, lineDelimiter) == 182);
static_assert(offsetof(CreateArgs, outputFormat) == 186);
static_assert(offsetof(CreateArgs, hInstance) == 188);
static_assert(offsetof(CreateArgs, hParent) == 190);
static_assert(offsetof(CreateArgs, hTextWnd) == 192);
static_assert(offsetof(CreateArgs, style) == 194);
static_assert(offsetof(CreateArgs, fontName) == 198);
static_assert(offsetof(CreateArgs, pointSize) == 226);
static_assert(offsetof(CreateArgs, ready) == 228);
static_assert(offsetof(CreateArgs, modifyCount) == 230);

// ---- The field-exchange record ----
// A snapshot of a control window that GETKALFIELDSALT fills and SETKALFIELDS applies: 786
// bytes, little-endian; the first word is 786 on both sides.
#pragma pack(push, 1)
struct FieldExchange {
  // Read and written.
  int16_t signature;  // 786
  int16_t curCol;
  int16_t refreshOn;
  int16_t wrapScope;  // 0 from a window without word wrap
  int32_t curRow;
  int32_t topLine;
  int32_t curLine;
  uint32_t windowBackColor;
  uint32_t ribbonBackColor;
  uint32_t ribbonTextColor;
  int16_t blockMode;  // 0 none, 1 lines, 2 characters
  int16_t blockBeginCol;
  int16_t blockEndCol;
  int32_t blockBeginLine;
  int32_t blockEndLine;
  int16_t selecting;
  char lineText[300];        // zero-terminated
  uint8_t lineFontIds[300];  // low bytes; after the text the last character's id
  int16_t lineParaId;
  int16_t lineLength;
  int16_t lineAction;  // SET: 1 replace the caret line, 2 insert before it, 3 after it
  int16_t reclaimUnused;
  int16_t showProtected;
  int16_t hyperlinkOnDoubleClick;
  int16_t caretOnProtected;
  uint16_t hyperlinkStyles;
  uint32_t hyperlinkColor;
  int16_t snapToGrid;
  int16_t htmlTables;
  int16_t showGridLines;
  // Filled by GET only.
  HWND hWnd;
  HDC hDC;
  RECT clientRect;
  RECT textRect;
  int32_t lineCount;
  int32_t mouseLine;
  int32_t fieldWord;  // always 200
  int16_t paraFormatCount;
  int16_t fontCount;
  int16_t styleCount;
  int16_t windowCols;
  int16_t windowRows;
  int16_t scrollX;
  int16_t mouseCol;
  int16_t modifyCount;
  int16_t wordWrap;
  int16_t leftIndent, rightIndent, firstIndent;  // of the line's paragraph format
  uint16_t paraFlags;
  int16_t tabId;
  int16_t cellId;  // the line's
  int16_t shading;
  int16_t paraFrameId;  // the line's
  int16_t spaceBefore, spaceAfter, lineSpacing;
  int16_t styleId;
  int16_t auxId;
  uint16_t paraFlags2;
  int16_t section;                                           // of the line
  int16_t leftMargin, rightMargin, topMargin, bottomMargin;  // its margins in twips
  int16_t columns;
  int16_t curPage;
  int16_t pageCount;
  int16_t mouseX, mouseY;
  int16_t printView;
  int16_t pageMode;
  int16_t fittedView;
  int16_t showParaMarks;
  int16_t showHidden;
  int16_t controlCommandId;
  uint16_t frameFlags;  // of the line's paragraph frame
};
#pragma pack(pop)

static_assert(sizeof(FieldExchange) == 786);
static_assert(offsetof(FieldExchange, curRow) == 8);
static_assert(offsetof(FieldExchange, windowBackColor) == 20);
static_assert(offsetof(FieldExchange, blockMode) == 32);
static_assert(offsetof(FieldExchange, blockBeginLine) == 38);
static_assert(offsetof(FieldExchange, selecting) == 46);
static_assert(offsetof(FieldExchange, lineText) == 48);
static_assert(offsetof(FieldExchange, lineFontIds) == 348);
static_assert(offsetof(FieldExchange, lineParaId) == 648);
static_assert(offsetof(FieldExchange, lineAction) == 652);
static_assert(offsetof(FieldExchange, hyperlinkStyles) == 662);
static_assert(offsetof(FieldExchange, hyperlinkColor) == 664);
static_assert(offsetof(FieldExchange, showGridLines) == 672);
static_assert(offsetof(FieldExchange, hWnd) == 674);
static_assert(offsetof(FieldExchange, clientRect) == 678);
static_assert(offsetof(FieldExchange, textRect) == 686);
static_assert(offsetof(FieldExchange, lineCount) == 694);
static_assert(offsetof(FieldExchange, fieldWord) == 702);
static_assert(offsetof(FieldExchange, paraFormatCount) == 706);
static_assert(offsetof(FieldExchange, wordWrap) == 722);
static_assert(offsetof(FieldExchange, paraFlags) == 730);
static_assert(offsetof(FieldExchange, paraFlags2) == 750);
static_assert(offsetof(FieldExchange, section) == 752);
static_assert(offsetof(FieldExchange, columns) == 762);
static_assert(offsetof(FieldExchange, curPage) == 764);
static_assert(offsetof(FieldExchange, printView) == 772);
static_assert(offsetof(FieldExchange, controlCommandId) == 782);
static_assert(offsetof(FieldExchange, frameFlags) == 784);

// ---- The merge-print record ----
// What a host hands KALMERGEPRINT for one page: where the document is, the device and
// rectangle it is printed into, where the page starts, and the merge fields. A native record
// in the documented field order (it holds pointers).
struct MergePrintParams {
  int16_t Light;         // 0: full window in print view; nonzero: light window, no print view
  char Source;           // 'F' the file FileName, 'B' the block TextHandle
  char FileName[131];    // also the window title and the print-job name
  HGLOBAL TextHandle;    // the document (source 'B'); stays the caller's
  int32_t TextLength;    // bytes of the document in the block
  char LineDelimiter;    // of plain text: 13 or 10
  char reserved[3];
  HDC DeviceDC;          // laid out, measured and ended on; 0: the current printer, a whole job
  const RECT* PrintRect; // the print area in device units; must not be null
  int32_t Start;         // in/out: a character offset, or minus a page index
  int16_t OnePage;       // out: 1
  int32_t NextStart;     // out: where the next page starts, 0 when the text ends here
  const char* FieldNames;  // merge field names separated by '|'; null: no merge
  const char* FieldData;   // their values, in the same order; null: no merge
  int16_t PrintHidden;     // nonzero: hidden text is printed
  HINSTANCE Instance;
  HWND Parent;             // receives KAL_MERGE_FIELD_VALUE for fields without data
  int16_t PrintResult;     // out: the device y just below the last line printed
  HDC OutputDC;            // receives the drawing; 0: DeviceDC. Only with a DeviceDC
};

// Sent by KALMERGEFIELDS to the window's parent for a field name the data do not give:
// wParam the control window, lParam the trimmed name; the answer is the value text, or 0 to
// leave the field as it is.
constexpr UINT KAL_MERGE_FIELD_VALUE = 2727;

// ---- Window style bits of the control (low word of the style) ----
constexpr uint32_t KAL_WORD_WRAP = 0x0001;
constexpr uint32_t KAL_PRINT_VIEW = 0x0002;
constexpr uint32_t KAL_HSCROLL = 0x0004;
constexpr uint32_t KAL_VSCROLL = 0x0008;
constexpr uint32_t KAL_SHOW_STATUS = 0x0010;
constexpr uint32_t KAL_SHOW_RULER = 0x0020;
constexpr uint32_t KAL_BORDER_MARGIN = 0x0040;
constexpr uint32_t KAL_OUTPUT_RTF = 0x0080;
constexpr uint32_t KAL_CREATE_ARGS = 0x0100;  // a CreateArgs record is the creation parameter
constexpr uint32_t KAL_READ_ONLY = 0x0200;
constexpr uint32_t KAL_PAGE_MODE = 0x0400;
constexpr uint32_t KAL_SHOW_TOOLBAR = 0x0800;
constexpr uint32_t KAL_CREATE_HIDDEN = 0x1000;  // not shown, not focused
constexpr uint32_t KAL_FITTED_VIEW = 0x2000;

// The control's window class (application-global).
#define KAL_CLASS_NAME "VLKal16Class"

// ---- Notifications to the host (wParam the control window, lParam 0) ----
constexpr UINT KAL_NOTIFY_CLOSING = 2724;            // the window is about to close
constexpr UINT KAL_NOTIFY_MODIFIED = 2725;           // the first modification of the document
constexpr UINT KAL_NOTIFY_SAVE_DECLINED = 2728;      // the user answered No to the save question
constexpr UINT KAL_MSG_HOUSEKEEPING = WM_USER + 10;  // 1034: run the after-message housekeeping

// A host callback: the form of a window procedure; the control ignores its answer.
typedef LRESULT (*KalCallback)(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The repagination timer of print view.
constexpr UINT KAL_REPAGINATE_TIMER = 9182;

extern "C" {

// ---- Library ----
VLKAL16_API int16_t KALGETLASTMESSAGE(char* message, char* tag);
VLKAL16_API int16_t KALRESETLASTMESSAGE();
VLKAL16_API int16_t LOADKALCONTROL();
VLKAL16_API int16_t KALDATAVERSION();
// Sets (set != 0) or clears the mask's bits in the window's flags, or with no window in the
// library default flags that new windows copy; answers the new flags.
VLKAL16_API int32_t KALSETFLAGS(HWND hwnd, int16_t set, uint32_t mask);

// ---- Creation, closing, the window procedure ----
VLKAL16_API HWND CREATEKALWINDOW(CreateArgs* args);
VLKAL16_API int16_t CLOSEKAL(HWND hwnd, int16_t save);
VLKAL16_API LRESULT KALWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API LRESULT VBXPROCESSMESSAGE(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      int16_t* handled);

// ---- Repaint ----
// Repaints the whole window (or the pending paint area), erasing the background first when
// `erase` is set; 0 for a handle of no control window.
VLKAL16_API int16_t KALREPAINT(HWND hwnd, int16_t erase);
// Repaints a rectangle given in logical text coordinates (pixels of the document view);
// 0 for a handle of no control window or a null rectangle, else KALREPAINT's answer.
VLKAL16_API int16_t KALREPAINTAREA(HWND hwnd, const RECT* rect);

// ---- Drawing colours and pictures ----
// Metafile enumeration callback of picture drawing (`state` is the window's WindowState):
// palette selections follow the window's foreground rule, every other record is played; 1.
VLKAL16_API int SCRENUMMETAFILE(HDC hdc, HANDLETABLE* handles, METARECORD* record, int objectCount,
                                LPARAM state);

// ---- Text geometry ----
// Screen height in pixels of the line with its paragraph spacing; 0 for a handle of no
// control window or a line outside 0..lineCount - 1.
VLKAL16_API int16_t KALSCRLINEHEIGHT(HWND hwnd, int32_t line);

// ---- Absolute character offsets ----
VLKAL16_API int32_t KALROWCOLTOABS(HWND hwnd, int32_t line, int16_t col);
VLKAL16_API int32_t KALABSTOROWCOL(HWND hwnd, int32_t offset, int32_t* line, int16_t* col);

// ---- Printer ----
// Low word 1 when the window has a printer afterwards.
VLKAL16_API int32_t KALSETPRINTER(HWND hwnd, const char* device, const char* driver,
                                  const char* port, HGLOBAL devMode);
VLKAL16_API int16_t KALSETDEFPRINTER(const char* device, const char* driver, const char* port);
// Paper size code (0: custom, the width and height in twips), orientation (1 portrait,
// 2 landscape) for the window's printer; 1, or 0 for a handle of no control window.
VLKAL16_API int16_t KALSETPAPEREX(HWND hwnd, int16_t paperSize, int16_t widthTwips,
                                  int16_t heightTwips, int16_t orientation, int16_t repaint);
// KALSETPAPEREX without a custom size.
VLKAL16_API int16_t KALSETPAPER(HWND hwnd, int16_t paperSize, int16_t orientation, int16_t repaint);
// The orientation (1 or 2) of the cursor line's section; 0 for a handle of no control
// window or another orientation.
VLKAL16_API int16_t KALSETSECTORIENT(HWND hwnd, int16_t orientation, int16_t repaint);

// ---- Printing ----
// Print and preview entries kept for hosts: they take their argument words, change nothing
// and answer fixed results (the control prints through KALMERGEPRINT).
VLKAL16_API int16_t KALPRINT(uint16_t, uint16_t);                                   // 1
VLKAL16_API int16_t KALSELECTPRINT(uint16_t);                                       // 0
VLKAL16_API int16_t KALSETPRINTPREVIEW(uint16_t, uint16_t);                         // 1
VLKAL16_API int16_t KALPRINTPREVIEW(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                                    uint16_t);                                      // 1
VLKAL16_API int16_t KALSETPREVIEW(uint16_t, uint16_t, uint16_t, uint16_t);          // 1
VLKAL16_API int16_t KALPRINTPREVIEWMODE(uint16_t, uint16_t);                        // 1
VLKAL16_API int16_t KALMERGEPRINTVB(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                                    uint16_t, uint16_t);                            // 0
VLKAL16_API int32_t KALMERGEPRINTREP(uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                                     uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t,
                                     uint16_t, uint16_t, uint16_t, uint16_t);       // -1
// Abort procedure for a print job: dispatches waiting messages until the queue is empty or
// the active abort dialog's Cancel was pressed; 1 to go on, 0 to stop.
VLKAL16_API BOOL PRINTPROC(HDC dc, int16_t error);
// Metafile enumeration callback of pictures printed into a metafile DC: every record but
// SetWindowOrg is played; 1.
VLKAL16_API int PRTENUMMETAFILE(HDC hdc, HANDLETABLE* handles, METARECORD* record,
                                int objectCount, LPARAM data);

// ---- Pages ----
// The section of the page's first line; 0 for a page outside 0..pageCount - 1.
VLKAL16_API int16_t KALGETPAGESECT(HWND hwnd, int16_t page);
// The first line of the page (bounded to the pages there are); 0 for a handle of no control
// window.
VLKAL16_API int32_t KALGETPAGEFIRSTLINE(HWND hwnd, int16_t page);
// The page's orientation, 1 portrait or 2 landscape (0 for a handle of no control window);
// the Ex form also gives its page width and height in twips (each may be null).
VLKAL16_API int16_t KALGETPAGEORIENT(HWND hwnd, int16_t page);
VLKAL16_API int16_t KALGETPAGEORIENTEX(HWND hwnd, int16_t page, int16_t* width, int16_t* height);
// Print view: rewraps what needs it and paginates, repainting when asked; 1. Elsewhere the
// whole document is rewrapped (KALREWRAP's answer). 0 for a handle of no control window.
VLKAL16_API int16_t KALREPAGINATE(HWND hwnd, int16_t repaint);

// ---- Merge printing and style runs ----
// Prints one page of the document the record names into its rectangle; 1 when a page was
// printed, else 0. Start becomes the offset printed from, NextStart where the next page starts.
VLKAL16_API int16_t KALMERGEPRINT(MergePrintParams* params);
// Replaces the double-underlined field names by their values; 1 done (also with nothing to
// do), 0 failed (its message shown). The window is repainted when `repaint` is set.
VLKAL16_API int16_t KALMERGEFIELDS(HWND hwnd, const char* names, const char* data,
                                   int16_t repaint);
// The next run, from line and column on, of characters whose style shares a bit with the mask
// (pictures only when the mask asks for them): 1 with its line, first column and length, 0
// when none is left.
VLKAL16_API int16_t KALLOCATESTYLE(HWND hwnd, int16_t mask, int32_t* line, uint16_t* col,
                                   int16_t* length);
// The nearest character from line and column on (forwards when `forward` is set, else
// backwards) whose style shares a bit with the mask (present set) or none (present 0): 1 with
// its line and column, 0 when there is none.
VLKAL16_API int16_t KALLOCATESTYLECHAR(HWND hwnd, int16_t mask, int16_t present, int32_t* line,
                                       int16_t* col, int16_t forward);

// ---- Breaks ----
// A page-break, column-break or section-break line in front of the cursor line, the window
// repainted when `repaint` is set. 1 done; 0 refused (a table cell, header or footer text, no
// room for a line, a full section table) or a handle of no control window.
VLKAL16_API int16_t KALPAGEBREAK(HWND hwnd, int16_t repaint);
VLKAL16_API int16_t KALCOLBREAK(HWND hwnd, int16_t repaint);
VLKAL16_API int16_t KALSECTBREAK(HWND hwnd, int16_t repaint);

// ---- Text blocks ----
// Deletes the selection block (the window repainted when `repaint` is set). 1 deleted; 0 for
// no block, a refused deletion (its message shown) or a handle of no control window.
VLKAL16_API int16_t KALDELETEBLOCK(HWND hwnd, int16_t repaint);
// Puts the selection block in order and range: 1 when a block remains or there is none; 0
// when an empty character block was dropped, or for a handle of no control window.
VLKAL16_API int16_t KALNORMALIZEBLOCK(HWND hwnd);

// ---- Clipboard ----
// A new global block (the host's to free) with the selection as plain text; its size with
// the ending 0 goes to `size` when that is not null. 0 for a handle of no control window, no
// selection or a failed copy.
VLKAL16_API HGLOBAL KALGETTEXTSEL(HWND hwnd, int32_t* size);
// Pastes a picture (format 3 CF_METAFILEPICT, 8 CF_DIB, 2 CF_BITMAP, or 0 the first of them
// on offer) into a new picture slot, from `data` or, when that is null, from the clipboard;
// inserted at the caret as one character when `insert` is set. The slot, or 0.
VLKAL16_API int16_t KALPASTEPICTURE(HWND hwnd, int16_t format, HANDLE data, int16_t frameId,
                                    int16_t reserved, int16_t insert);

// ---- Fonts ----
// The block a font enumeration hands to KALENUMFONTS (through its LPARAM): mode 0 tells about
// the first font of the face only; otherwise faces (listFaces 1) or cell heights are listed.
#pragma pack(push, 1)
struct EnumFontsRecord {
  int16_t mode;
  int16_t listFaces;
  int16_t found;    // 1 per font enumerated, 0 when the list is full
  uint8_t charset;  // of the last font (2 for a face named "Symbol")
  uint8_t pitchFamily;
  int16_t faceCount;
  char faces[50][31];
  int16_t sizeCount;
  int16_t sizes[16];  // text-metric heights, device pixels
  int16_t scalable;   // the last font is not a raster font
};
#pragma pack(pop)
static_assert(sizeof(EnumFontsRecord) == 1596);
static_assert(offsetof(EnumFontsRecord, faces) == 10);
static_assert(offsetof(EnumFontsRecord, sizeCount) == 1560);

// Defines slot `id` with the format (id < 0: an id for the format, an equal slot when `reuse`);
// the slot's id, -1 on failure.
VLKAL16_API int16_t KALCREATEFONT(HWND hwnd, int16_t id, int16_t reuse, const char* face,
                                  int16_t pointSize, uint16_t styleBits, COLORREF textColor,
                                  COLORREF bkColor, int16_t fieldKind, int16_t charAuxId);
// The aux1 id the next KALCREATEFONT gives its slot; 1.
VLKAL16_API int16_t KALSETNEXTFONTAUX1ID(HWND hwnd, int16_t aux1Id);
// The aux1 id of a slot in use, else 0.
VLKAL16_API int16_t KALGETFONTAUX1ID(HWND hwnd, int16_t id);
// The font id of the character at the line and column, 0 when there is none.
VLKAL16_API int16_t KALGETCURFONT(HWND hwnd, int32_t line, int16_t col);
// The character set forced on every font made afterwards but "Symbol" (1: none); 1.
VLKAL16_API int16_t KALSETCHARSET(HWND hwnd, int16_t charset);
// The font enumeration callback over an EnumFontsRecord; 1 to go on, 0 to stop.
VLKAL16_API int KALENUMFONTS(const LOGFONT* logFont, const TEXTMETRIC* metrics, int fontType,
                             LPARAM record);

// ---- Tab stops ----
// The calls work on the selected paragraphs (or the paragraph style being recorded) of a
// word-wrap window; a handle of no control window or word wrap off answers 0 (-1 for
// KALGETTABSTOP). With `repaint` the window is repainted, else rewrapped.
// A stop of type 0 left, 1 right, 2 centred, 3 decimal (others: 0) at `position` twips (a
// stop within 30 twips is replaced), leader in the low byte; 1, 0 when a paragraph already
// has 20 stops or for a negative position.
VLKAL16_API int16_t KALSETTAB(HWND hwnd, int16_t type, int16_t position, int16_t leader,
                              int16_t repaint);
// KALSETTAB with leader 0.
VLKAL16_API int16_t SETTAB(HWND hwnd, int16_t type, int16_t position, int16_t repaint);
// Clears every stop less than 45 twips from `position` (negative: 0); 1.
VLKAL16_API int16_t CLEARTAB(HWND hwnd, int16_t position, int16_t repaint);
// Clears every stop; 1.
VLKAL16_API int16_t CLEARALLTABS(HWND hwnd, int16_t repaint);
// The number of stops of the line's paragraph (line < 0: the cursor line); stop `index`
// written to each out argument that is not null (index < 0: only the count). -1 for a line at
// or past the end or an index at or past the count.
VLKAL16_API int16_t KALGETTABSTOP(HWND hwnd, int32_t line, int16_t index, int16_t* position,
                                  int16_t* type, uint8_t* leader);

// ---- Paragraph formats ----
// The calls change the selected paragraphs (or the paragraph style being recorded) of a
// word-wrap window and drop the undo history; a handle of no control window or word wrap off
// answers 0. With `repaint` the window is repainted, else the changed lines are rewrapped.
// Sets (set 1) or clears (0) paragraph flag bits; alignment bits and header/footer bits
// exclude each other, borders bring their spacing; 1.
VLKAL16_API int16_t SETKALPARAFMT(HWND hwnd, uint16_t bits, int16_t set, int16_t repaint);
// Steps the left indent to the next or previous tab stop (else default tab width); 1.
VLKAL16_API int16_t PARALEFTINDENT(HWND hwnd, int16_t increase, int16_t repaint);
// Steps the right indent by 720 twips within 0..5760; 1.
VLKAL16_API int16_t PARARIGHTINDENT(HWND hwnd, int16_t increase, int16_t repaint);
// Steps the left indent as PARALEFTINDENT, keeping the first line in place; 1.
VLKAL16_API int16_t PARAHANGINGINDENT(HWND hwnd, int16_t increase, int16_t repaint);
// Adds the deltas (twips) to the indents; 1.
VLKAL16_API int16_t PARAINDENTTWIPS(HWND hwnd, int16_t leftDelta, int16_t rightDelta,
                                    int16_t firstDelta, int16_t repaint);
// Resets indents, tabs, style, shading, spacing and alignment, keeping borders; 1.
VLKAL16_API int16_t PARANORMAL(HWND hwnd, int16_t repaint);
// Turns the bullet on or off with its 360-twip hanging indent; 1.
VLKAL16_API int16_t KALSETBULLET(HWND hwnd, int16_t on, int16_t repaint);
// Shading 0..10000 (percent times 100); 1.
VLKAL16_API int16_t KALSETPARASHADING(HWND hwnd, int16_t shading, int16_t repaint);
// Space before and after (0..5000) and line spacing (-2000..2000, negative: exactly); 1.
VLKAL16_API int16_t KALSETPARASPACING(HWND hwnd, int16_t spaceBefore, int16_t spaceAfter,
                                      int16_t lineSpacing, int16_t repaint);
// Sets or clears second paragraph flags above bit 15; 0 (nothing changed) for bits up to 15.
VLKAL16_API int16_t KALSETPFLAGS(HWND hwnd, uint16_t bits, int16_t set, int16_t repaint);
// The host's id of the paragraphs of lines first..last (first < 0: the selected ones); 1, 0
// for lines outside the document.
VLKAL16_API int16_t KALSETPARAAUXID(HWND hwnd, int32_t firstLine, int32_t lastLine, int16_t auxId);
// Gives lines first..last (as above) the paragraph id; 1, 0 for an id not in the table or
// lines outside the document.
VLKAL16_API int16_t KALSETPARAID(HWND hwnd, int32_t firstLine, int32_t lastLine, int16_t paraId);
// The fields of the line's format (line -n: of paragraph id n) to each pointer not null; 1, 0
// for a line at or past the end or an id outside the table, -1 for a bad window.
VLKAL16_API int16_t KALGETPARAINFO(HWND hwnd, int32_t line, int16_t* left, int16_t* right,
                                   int16_t* first, int16_t* tabId, int16_t* styleId, int16_t* auxId,
                                   int16_t* shading, uint16_t* flags2, int16_t* spaceBefore,
                                   int16_t* spaceAfter, int16_t* lineSpacing, uint16_t* flags);
// A paragraph id with the values: at `id` (the table grown to it), or any (id < 0; `share`
// lets an equal entry serve); the id, -1 for a bad window, an id at or past the capacity or
// memory that cannot be had.
VLKAL16_API int16_t KALCREATEPARAID(HWND hwnd, int16_t id, int16_t share, int16_t left,
                                    int16_t right, int16_t first, int16_t tabId, int16_t styleId,
                                    int16_t auxId, int16_t shading, uint16_t flags2,
                                    int16_t spaceBefore, int16_t spaceAfter, int16_t lineSpacing,
                                    uint16_t flags);

// ---- Character formatting ----
// Each changes the selection, or with none the font of the next typed character (while a
// style item is edited, that item); 1, 0 for a handle of no control window.
VLKAL16_API int16_t SETKALCHARSTYLE(HWND hwnd, uint16_t bits, int16_t on, int16_t repaint);
VLKAL16_API int16_t SETKALFONT(HWND hwnd, const char* face, int16_t repaint);
VLKAL16_API int16_t SETKALPOINTSIZE(HWND hwnd, int16_t size, int16_t repaint);
VLKAL16_API int16_t SETKALCOLOR(HWND hwnd, COLORREF color, int16_t repaint);
VLKAL16_API int16_t SETKALBKCOLOR(HWND hwnd, COLORREF color, int16_t repaint);
// As above; 0 while a style item is edited.
VLKAL16_API int16_t KALSETCHARAUXID(HWND hwnd, int16_t id, int16_t repaint);
// The default font of the window (slot 0); 1, 0 when the font cannot be made (the old one
// stays).
VLKAL16_API int16_t SETKALDEFAULTFONT(HWND hwnd, const char* face, int16_t size, uint16_t styleBits,
                                      COLORREF color, int16_t repaint);
// The font id in effect at the caret or for the selection.
VLKAL16_API int16_t KALGETEFFECTIVEFONT(HWND hwnd);
// Sets the zoom (clamped to 25..200); the previous zoom, -1 for a handle of no control
// window or a cancelled dialog (a negative percent asks the user).
VLKAL16_API int16_t KALSETZOOM(HWND hwnd, int16_t percent);

// ---- Styles ----
// Begins (1) or ends (0) recording a style; while one is recorded the formatting calls change
// the style instead of the text, and ending puts the change into all text of the style. A
// null or empty name toggles, asking the user for the style when beginning. With `create` a
// new style of `kind` (1 character, 2 paragraph) takes the name (cut to 63 characters), unless
// a style in use has it. The style's index; -1 for a handle of no control window, a begin
// while recording or an end while not, a cancelled dialog, a full style table, or a name no
// style in use has when not creating.
VLKAL16_API int16_t KALEDITSTYLE(HWND hwnd, int16_t begin, const char* name, int16_t create,
                                 int16_t kind, int16_t repaint);
// Applies character style `index` to the selection (or the next typed character); a negative
// index asks the user. What the formatting call answers; 0 for an index that names no
// character style; -1 for a handle of no control window or a cancelled dialog.
VLKAL16_API int16_t KALSELECTCHARSTYLE(HWND hwnd, int16_t index, int16_t repaint);
// Applies paragraph style `index` to the selected paragraphs; a negative index asks the user.
// 1; 0 without word wrap or for an index that names no paragraph style; -1 for a handle of no
// control window or a cancelled dialog.
VLKAL16_API int16_t KALSELECTPARASTYLE(HWND hwnd, int16_t index, int16_t repaint);

// ---- Menu state of the built-in commands (ids 600..746) ----
// 0 when the command may run now, 1 (MF_GRAYED) when not; 0 for an id without a rule or a
// handle of no control window.
VLKAL16_API int16_t KALMENUENABLE(HWND hwnd, int16_t id);
// 8 (MF_CHECKED) when the command's toggle is on, else 0 (also for a handle of no control
// window).
VLKAL16_API int16_t KALMENUSELECT(HWND hwnd, int16_t id);

// ---- Host settings, callbacks and commands ----
// Each answers 0 (or null) for a handle of no control window.
VLKAL16_API int16_t KALREGISTERVBXCALLBACK(HWND hwnd, KalCallback callback);  // null removes it; 1
VLKAL16_API KalCallback KALGETVBXCALLBACK(HWND hwnd);
VLKAL16_API int16_t KALREGISTERMSGCALLBACK(HWND hwnd, KalCallback callback);  // null removes it; 1
VLKAL16_API int16_t KALSETPARENTPTR(HWND hwnd, void* pointer);                // 1
VLKAL16_API void* KALGETPARENTPTR(HWND hwnd);
// A new zero-filled block of `bytes` for the host, locked; the window keeps every block it
// made and frees them when it closes. 1, or 0 (then the window offers no block).
VLKAL16_API int16_t KALSETAPPMEMORY(HWND hwnd, uint32_t bytes);
VLKAL16_API void* KALGETAPPMEMORY(HWND hwnd);  // the newest block's pointer, or null
// The previous default tab width (twips).
VLKAL16_API int16_t KALSETDEFTABWIDTH(HWND hwnd, int16_t twips, int16_t repaint);
VLKAL16_API int16_t KALSETBORDERCOLOR(HWND hwnd, COLORREF color);  // 1
// Margins (twips; negative: unchanged) of the cursor line's section; counts a modification; 1.
VLKAL16_API int16_t KALSETMARGIN(HWND hwnd, int16_t left, int16_t right, int16_t top,
                                 int16_t bottom, int16_t repaint);
// The shortcut of a command id 600..799 on (non-zero) or off; the previous byte, 0 for an id
// outside 600..799.
VLKAL16_API int16_t KALENABLESPEEDKEY(HWND hwnd, int16_t id, int16_t enable);
VLKAL16_API int16_t KALENABLEREFRESH(HWND hwnd, int16_t on);  // 1
VLKAL16_API int16_t KALGETREADONLY(HWND hwnd);
VLKAL16_API int16_t KALSETREADONLY(HWND hwnd, int16_t on);  // the previous setting
// set != 0 counts a modification; 0 clears the count (the next change notifies again); 1.
VLKAL16_API int16_t KALSETMODIFY(HWND hwnd, int16_t set);
VLKAL16_API int16_t KALISMODIFY(HWND hwnd);  // the modification count, 0 unmodified
// 0 native, 1 text, 2 text with line breaks, 3 RTF, 4 as read; 1, 0 for another value.
VLKAL16_API int16_t KALSETOUTPUTFORMAT(HWND hwnd, int16_t format);
VLKAL16_API int16_t KALREWRAP(HWND hwnd);  // rewraps the document; 0 without word wrap
// Deletes the shared fonts no window uses (their cache entries stay); 1.
VLKAL16_API int16_t KALSHRINKFONTTABLE();
// Runs a command id when KALMENUENABLE answers 0 for it; 1.
VLKAL16_API int16_t KALCOMMAND(HWND hwnd, int16_t id);

// ---- Text, lines, selection and the caret ----
// Each answers 0 (KALGETLINE and GETKALLINE -1) for a handle of no control window. Repaint
// arguments ask for a repaint when set. Ids the host gives are used only when valid.
// Inserts the text at the caret (without repaint a word-wrap window is rewrapped); 1.
VLKAL16_API int16_t INSERTKALTEXT(HWND hwnd, const char* text, int16_t repaint);
// As INSERTKALTEXT, in the font and with the paragraph id when they are valid; 1.
VLKAL16_API int16_t KALINSERTTEXT(HWND hwnd, const char* text, int16_t fontId, int16_t paraId,
                                  int16_t repaint);
// Appends the text at the end of the document: 0 for an empty text, 0 after message 88 when
// the line table is full, else 1.
VLKAL16_API int16_t KALAPPENDTEXT(HWND hwnd, const char* text, int16_t fontId, int16_t paraId,
                                  int16_t repaint);
VLKAL16_API int16_t KALAPPENDTEXTEX(HWND hwnd, const char* text, int16_t fontId, int16_t paraId,
                                    int16_t cellId, int16_t frameId, int16_t repaint);
// A new line before the caret line; 0 for a text of 300 characters or more, 0 after message 88
// when the line table is full, else 1.
VLKAL16_API int16_t KALINSERTLINE(HWND hwnd, const char* text, int16_t fontId, int16_t paraId,
                                  int16_t cellId, int16_t frameId, int16_t repaint);
// The line's text (0-terminated) and font ids into buffers that hold the whole line (either
// may be null); the line's length, -1 for a line outside the document.
VLKAL16_API int16_t KALGETLINE(HWND hwnd, int32_t line, char* text, int16_t* fontIds);
VLKAL16_API int16_t GETKALLINE(HWND hwnd, int32_t line, char* text, uint8_t* byteIds);  // low bytes
// Replaces the line's text (at most 299 characters; line = lineCount appends a line), with
// the valid font ids given; 1, 0 after message 88 when no line can be appended.
VLKAL16_API int16_t KALSETLINE(HWND hwnd, int32_t line, const char* text, const int16_t* fontIds);
VLKAL16_API int16_t SETKALLINE(HWND hwnd, int32_t line, const char* text, const uint8_t* byteIds);
// The line's ids, position, height and flags to each pointer not null; 1, 0 for a line
// outside the document.
VLKAL16_API int16_t KALGETLINEINFO(HWND hwnd, int32_t line, int16_t* paraId, int16_t* cellId,
                                   int16_t* frameId, int16_t* x, int16_t* y, int16_t* height,
                                   uint32_t* lineFlags, uint16_t* lineInfoFlags);
// Selects from the begin to the end position (a negative column: the line is an absolute
// offset), each kept inside the document, in the order given; 1.
VLKAL16_API int16_t SELECTKALTEXT(HWND hwnd, int32_t beginLine, int16_t beginCol, int32_t endLine,
                                  int16_t endCol, int16_t repaint);
VLKAL16_API int16_t DESELECTKALTEXT(HWND hwnd, int16_t repaint);  // 1
// Moves the caret (a negative column: the line is an absolute offset); 1.
VLKAL16_API int16_t SETKALCURSORPOS(HWND hwnd, int32_t line, int16_t col, int16_t repaint);
// The caret's line and column; with *col -1 on entry its absolute offset in *line. 1.
VLKAL16_API int16_t GETKALCURSORPOS(HWND hwnd, int32_t* line, int16_t* col);

// ---- Document buffers, files and memory-handle copies ----
// The document saved in the output format into a new block that is the host's; its length
// in *size (0 on failure). The block, or 0.
VLKAL16_API HGLOBAL GETKALBUFFER(HWND hwnd, int32_t* size);
// Replaces the document by the one in the block; `keep` lets the control own the block (else
// it stays the host's); `title`, when not null, becomes the window title. 1 when read, else 0.
VLKAL16_API int16_t SETKALBUFFER(HWND hwnd, HGLOBAL hMem, int32_t length, const char* title,
                                 int16_t keep, char delimiter);
// Saves to the file, which becomes the window's file; 1 or 0 (also for a name of 131
// characters or more).
VLKAL16_API int16_t SAVEKALFILE(HWND hwnd, const char* name);
// Replaces the document by the file's, which becomes the window's file and title; 0 and
// nothing changed for a file that cannot be read or a name of 131 characters or more.
VLKAL16_API int16_t READKALFILE(HWND hwnd, const char* name);
// A new movable block holding the whole file and one byte more (the caller's to free); the
// file's size goes to `size` when that is not null (0 when the file cannot be opened). 0 when
// the file cannot be opened or read whole, or no block can be had.
VLKAL16_API HGLOBAL KALFILETOMEM(const char* name, int32_t* size);
// Inserts RTF text at a line and column (line < 0: the caret; column < 0: the line is an
// absolute character offset; a line past the end: the end of the last line), splitting the
// line there, as one undo step. 1, also when the data are not RTF and nothing was inserted;
// 0 for a handle of no control window or when the line cannot be split.
VLKAL16_API int16_t INSERTRTFBUF(HWND hwnd, const void* data, int32_t length, int32_t line,
                                 int16_t col, int16_t repaint);
// INSERTRTFBUF with the whole of a file; 0 also when the file cannot be read.
VLKAL16_API int16_t KALINSERTRTFFILE(HWND hwnd, const char* name, int32_t line, int16_t col,
                                     int16_t repaint);
// The bytes in a new movable block; the block, or 0.
VLKAL16_API HGLOBAL STRTOHANDLE(const void* source, int32_t bytes);
// A chunk into a block of `total` bytes: at offset 0 into a new block, else into `hMem`; the
// block, or 0.
VLKAL16_API HGLOBAL STRTOHANDLEINCHUNKS(const void* source, int32_t total, HGLOBAL hMem,
                                        int32_t offset, int32_t count);
// The block's bytes into the buffer; the block is freed. 1 or 0.
VLKAL16_API int16_t HANDLETOSTR(void* dest, int32_t count, HGLOBAL hMem);
// A chunk of the block into the buffer; the block is freed after the chunk that reaches its
// end. 1 or 0.
VLKAL16_API int16_t HANDLETOSTRINCHUNKS(void* dest, int32_t total, HGLOBAL hMem, int32_t offset,
                                        int32_t count);

// ---- Field exchange and font information ----
// The record for the line (negative: the caret line); 1, 0 for a handle of no control window
// or a line past the end.
VLKAL16_API int16_t GETKALFIELDSALT(HWND hwnd, FieldExchange* record, int32_t line);
VLKAL16_API int16_t GETKALFIELDS(HWND hwnd, FieldExchange* record);  // for the caret line
// Applies the record; 1, 0 for a wrong signature (message 130) or a handle of no control
// window.
VLKAL16_API int16_t SETKALFIELDS(HWND hwnd, const FieldExchange* record);
// The face (up to 31 bytes with its 0), point size and style bits of a slot in use, each to a
// pointer not null; 1, else 0.
VLKAL16_API int16_t GETFONTINFO(HWND hwnd, int16_t fontId, char* face, int16_t* pointSize,
                                uint16_t* styleBits);
// The slot's character style id, -1 for an id that names no slot in use.
VLKAL16_API int16_t KALGETFONTSTYLEID(HWND hwnd, int16_t fontId);
// The slot's text and background colours; 1, 0 for an id that names no slot in use.
VLKAL16_API int16_t KALGETTEXTCOLOR(HWND hwnd, int16_t fontId, uint32_t* textColor,
                                    uint32_t* bkColor);

// ---- Tables ----
// The calls change tables in print view; without it (and, but for KALCREATETABLE, with the
// caret outside a table) they answer 1 and change nothing. A handle of no control window
// answers 0. With `repaint` the window is repainted.
// A table of rows x columns (rows < 0: asked with the New Table dialog) at the caret line,
// each cell an equal part of the line's text width; 1 done (also when the lines do not fit,
// after message 88), 0 refused.
VLKAL16_API int16_t KALCREATETABLE(HWND hwnd, int16_t rows, int16_t columns, int16_t repaint);
// Page mode: the caret to the start (position 0) or before the end (1) of a cell, counted
// from 0 by table, row and cell; 1, 0 when there is no such cell.
VLKAL16_API int16_t KALPOSTABLE(HWND hwnd, int16_t table, int16_t row, int16_t cell,
                                int16_t position, int16_t repaint);
// A row like the caret's above it (before 1), or like the table's last row after it (0); 1.
VLKAL16_API int16_t KALINSERTTABLEROW(HWND hwnd, int16_t before, int16_t repaint);
// A cell left of each selected cell (before 1) or after the last cell of the caret's row (0),
// in every row of the column (whole 1); 1, 0 when the caret is not in a table.
VLKAL16_API int16_t KALINSERTTABLECOL(HWND hwnd, int16_t before, int16_t whole, int16_t repaint);
// Deletes the selected cells (kind 1), their columns (2) or rows (3), or what the Delete
// Table Cells dialog asks (0); 1, 0 for another kind.
VLKAL16_API int16_t KALDELETECELLS(HWND hwnd, int16_t kind, int16_t unused);
// The width (twips) of every cell of the caret cell's column; 1, 0 when the caret is not in a
// table or the width is negative.
VLKAL16_API int16_t KALSETTABLECOLWIDTH(HWND hwnd, int16_t width, int16_t repaint);
// ---- Table cells and rows ----
// Range kinds: 1 selected cells, 2 columns, 3 rows, 4 all cells of the caret's table; 0 (or
// less) asks with the call's dialog. Each answers 0 for a handle of no control window.
// The border widths (twips; negative leaves a side as it is, 0 takes it away) of the cells of
// the range. Needs print view and the caret, or a character block's first or last line, in a
// table (else 1, unchanged); 1, 0 when the selection cannot be put in order.
VLKAL16_API int16_t KALCELLBORDER(HWND hwnd, int16_t kind, int16_t top, int16_t bottom,
                                  int16_t left, int16_t right, int16_t repaint);
// The shading percentage (0..100) of the cells of the range; gates and answers as above.
VLKAL16_API int16_t KALCELLSHADING(HWND hwnd, int16_t kind, int16_t percent, int16_t repaint);
// The height of all rows of the caret's table (allRows 1) or of the selected rows: 0 automatic,
// above 0 at least, below 0 exactly; -1 asks. Needs print view and the caret in a table (else
// 1); 1, 0 when the selection cannot be put in order.
VLKAL16_API int16_t KALROWHEIGHT(HWND hwnd, int16_t height, int16_t allRows, int16_t repaint);
// The alignment of those rows: 1 centred, 2 right, another nonzero value (0x400: left) ORed
// into the row flags, the left position 0; 0 asks. Gates and answers as KALROWHEIGHT.
VLKAL16_API int16_t KALROWPOSITION(HWND hwnd, uint16_t alignment, int16_t allRows,
                                   int16_t repaint);
// Page mode: the background colour of a cell in use; 1, else 0.
VLKAL16_API int16_t KALSETCELLINFO(HWND hwnd, int16_t cellId, COLORREF background);
// Page mode: the fields of a cell in use (0 .. count - 1) to each pointer not null; 1, else 0.
VLKAL16_API int16_t KALGETCELLINFO(HWND hwnd, int16_t cellId, int16_t* row, int16_t* prevCell,
                                   int16_t* nextCell, int16_t* width, int16_t* borderSides,
                                   int16_t* shading, int16_t* rowSpan, int16_t* colSpan,
                                   uint16_t* cellFlags);
VLKAL16_API int16_t KALGETCELLINFO2(HWND hwnd, int16_t cellId, COLORREF* background);
// The fields of a row in use (rowId -c: the row of cell c) and the sum of its cells' widths,
// to each pointer not null; 1, else 0.
VLKAL16_API int16_t KALGETROWINFO(HWND hwnd, int16_t rowId, int16_t* layoutHeight,
                                  int16_t* height, int16_t* tableWidth, int16_t* prevRow,
                                  int16_t* nextRow, int16_t* leftPos, uint16_t* rowFlags,
                                  int16_t* borderSides, int16_t* cellWidths);

// ---- HTML-style tables ----
// Page mode: the records of a new row (newRow 1, after the table row of prevCell when it is
// above 0) or of a next cell after prevCell, the last of its row. Width in twips, negative a
// percentage, 0 automatic; spans of 0 or less continue a span. The host inserts the lines
// carrying the id. The new cell id, 0 when refused.
VLKAL16_API int16_t KALCREATECELLID(HWND hwnd, int16_t newRow, int16_t prevCell,
                                    int16_t alignment, int16_t leftPos, int16_t rowHeight,
                                    int16_t width, int16_t shading, int16_t left, int16_t right,
                                    int16_t top, int16_t bottom, int16_t rowSpan, int16_t colSpan,
                                    uint16_t extraFlags);
// The requested width of the cell's table (twips, negative a percentage, 0 none); 1, 0 for a
// cell not in use.
VLKAL16_API int16_t KALSETHTMLTBLWIDTH(HWND hwnd, int16_t cellId, int16_t width);
// Every row of the cell's table made at least `columns` columns wide; 1, 0 for a cell not in
// use or when memory runs out.
VLKAL16_API int16_t KALEQUATEHTMLTABLE(HWND hwnd, int16_t cellId, int16_t columns);
// Lays out the column widths of every table from its cells' text and requested widths; 1.
VLKAL16_API int16_t KALADJUSTHTMLTABLE(HWND hwnd);
// How the cells of the range take their width: 0 best fit, 256 current width, 512 percentage
// of the table width; kind as above. 1, 0 for another width type or a selection that cannot be
// put in order.
VLKAL16_API int16_t KALHTMLCELLWIDTHFLAG(HWND hwnd, int16_t kind, uint16_t widthType,
                                         int16_t repaint);

/* Dialog procedures of the control's own dialogs; each template has the procedure's name. */
VLKAL16_API BOOL FONTPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API BOOL ZOOMPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The print-abort dialog ("PrintAbortParam", modeless): the active one while shown; any
// command sets printAbort of the window state its opener put in its DWL_USER long.
VLKAL16_API BOOL PRINTABORTPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API BOOL PARABOXPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API BOOL PARASPACEPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API BOOL SETTABPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API BOOL CLEARTABPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API BOOL TABLEPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API BOOL DELETECELLSPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API BOOL EDITSTYLEPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API BOOL SELECTSTYLEPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API BOOL CELLBORDERPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API BOOL CELLSHADINGPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API BOOL ROWHEIGHTPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API BOOL ROWPOSITIONPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VLKAL16_API BOOL CELLWIDTHFLAGPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
