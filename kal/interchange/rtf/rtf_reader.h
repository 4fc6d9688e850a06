// The RTF reader's state: one RtfReader per read and its stack of RtfGroup records, one per
// open group. The reader's parts share these records:
//   rtf_read.cpp        RtfRead, INSERTRTFBUF, KALINSERTRTFFILE, FlushRtfText
//   rtf_tokenizer.cpp   GetRtfWord, ReadRtfInput, PushRtfChar, ReadRtfHexByte, SkipRtfGroup
//   rtf_actions*.cpp    RtfAction and the routines that finish lines, frames and indents
//   rtf_controls*.cpp   ProcessRtfControl: what each control word means
//   rtf_tables*.cpp     the font table, colour table, style sheet and bullet groups
//   rtf_rows*.cpp       table rows and cells
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "format/parafmt/para_records.h"
#include "format/tabs/tab_records.h"
#include "pages/page_records.h"
#include "windows.h"

namespace kal {

constexpr int kRtfGroupDepth = 50;     // groups on the stack
constexpr int kRtfRunLength = 80;      // characters gathered before a run is inserted
constexpr int kRtfBlockSize = 300;     // bytes read from a file at once
constexpr int kRtfPushBackSize = 300;  // characters the push-back stack holds
constexpr int kRtfTokenSize = 300;     // characters of one token
constexpr int kRtfFontMapStart = 200;  // font-map entries at the start of a read
constexpr int kRtfFontMapMax = 999;    // font-map entries at most
constexpr int kRtfHighFontBase = 500;  // font numbers from here on are stored from this index
constexpr int kRtfColorMapStart = 200;  // colour-map entries of a new window
constexpr int kRtfColorMapStep = 50;   // colour-map growth
constexpr COLORREF kRtfNoColor = 0x00FFFFFF;

// RtfReader::flags.
constexpr uint16_t RTF_MERGE_NEXT_CELL = 0x0001;  // "clmrg": the next cell merges with the one before
constexpr uint16_t RTF_IGNORE_TABLES = 0x0002;    // "qvtblend": row and cell words are ignored
constexpr uint16_t RTF_INSERT_IN_CELL = 0x0004;   // the insertion point lies in a table cell
constexpr uint16_t RTF_ROWS_FULL = 0x0008;        // the row table is exhausted
constexpr uint16_t RTF_CELLS_FULL = 0x0010;       // the cell table is exhausted
constexpr uint16_t RTF_TABLES_FULL = RTF_ROWS_FULL | RTF_CELLS_FULL;
constexpr uint16_t RTF_TEXT_SINCE_HDRFTR = 0x0020;  // text inserted since a header/footer began
constexpr uint16_t RTF_NEW_DRAWING = 0x0040;        // a drawing object began: next line, new frame
constexpr uint16_t RTF_HDRFTR_READ = 0x0080;        // a page header or footer was read
constexpr uint16_t RTF_ROW_OPEN = 0x0100;           // a row definition is open
constexpr uint16_t RTF_ROW_RESTATED = 0x0200;       // a second "trowd" restates the open row
constexpr uint16_t RTF_SECT_HEADER = 0x0400;        // the section's header has been read
constexpr uint16_t RTF_SECT_FOOTER = 0x0800;        // its footer has been read
constexpr uint16_t RTF_FRAME_MADE = 0x1000;         // a paragraph frame was created
constexpr uint16_t RTF_LITERAL_BACKSLASH = 0x2000;  // backslashes are text (a picture file name)

// RtfGroup::groupFlags.
constexpr uint16_t RGF_DRAWING_OBJECT = 0x0001;  // "do"
constexpr uint16_t RGF_TEXT_BOX_TEXT = 0x0004;   // "dptxbxtext": a paragraph end closes its text
constexpr uint16_t RGF_CHAR_STYLE_ENTRY = 0x0008;
constexpr uint16_t RGF_STYLE_SHEET = 0x0010;
constexpr uint16_t RGF_STYLE_ENTRY = 0x0020;
constexpr uint16_t RGF_OWN_FRAME_WORDS = 0x0040;  // this group gave frame words (not inherited)
constexpr uint16_t RGF_FRAME_WORDS = 0x0080;      // this or an enclosing group gave frame words

// RtfGroup::frameFlags: the ParaFrame flags being built (PFR_...) and these of the reader.
constexpr uint16_t RFF_POSITIONED = 0x0002;      // a frame position was given
constexpr uint16_t RFF_RIGHT = 0x0004;           // right-aligned
constexpr uint16_t RFF_CENTRED = 0x0008;         // centred horizontally
constexpr uint16_t RFF_WIDTH_COMPUTED = 0x0010;  // a width of 0 was made the text width - x

// RtfGroup::borderWidths indexes: the border the next border words describe.
enum RtfBorderKind : int16_t {
  kRtfBorderTop = 0, kRtfBorderBottom, kRtfBorderLeft, kRtfBorderRight,
  kRtfCellBorderTop, kRtfCellBorderBottom, kRtfCellBorderLeft, kRtfCellBorderRight,
  kRtfRowBorderTop, kRtfRowBorderBottom, kRtfRowBorderLeft, kRtfRowBorderRight,
  kRtfBorderBox,
  kRtfBorderKinds
};

// RtfAction codes.
enum RtfActionCode : int16_t {
  kRtfBegin = 1,       // group: the document's first group
  kRtfEnd = 2,         // data: the reader
  kRtfTextRun = 4,     // group: current; data: the pending text
  kRtfGroupEnd = 5,    // group: the closed one; data: its enclosing group
  kRtfObjectRun = 6,   // group: current; data: the picture record
  kRtfSection = 7,     // data: the reader
  kRtfObjectData = 8,  // group: current; data: the object record
};

// ProcessRtfControl results (sub-readers answer 0, 1 and 2 the same way).
enum RtfControlResult : int16_t {
  kRtfContinue = 0,
  kRtfInputEnded = 1,  // the input ended inside a destination: message 39
  kRtfUnusable = 2,    // a destination holds data that cannot be used: message 124
  kRtfNoInsert = 3,    // text cannot be inserted: the read ends quietly
};

// One font of the read's font table: RTF numbers below 500 at that index, others from 500 up.
struct RtfFontMapEntry {
  int16_t inUse;
  int16_t number;
  char family[32];  // the entry's family word without its leading "f"
  char face[32];
};

struct RtfReader;

struct RtfGroup {
  RtfReader* reader;
  int16_t defaultFont;  // font-map index named by "deff"
  char family[31];
  char face[31];          // empty: the default font's
  int16_t size;           // half-points, 0: the window's default size
  COLORREF color;
  COLORREF background;    // kRtfNoColor: none
  uint16_t styleBits;     // FontEntry style bits
  int16_t charStyle;      // StyleItem index
  int16_t fieldKind;      // 1 the text of a PAGE field
  int16_t objectSlot;     // slot given to the next run ("subpictid"), 0 none
  int16_t leftIndent, rightIndent, firstIndent;  // twips
  uint16_t paraFlags;
  uint16_t paraFlags2;
  TabTable tabs;
  int16_t tabKind;        // for the next "tx": 0 left, 1 right, 2 centre, 3 decimal
  uint8_t tabLeader;      // for the next "tx": 0 none, 1 dots, 2 hyphens, 4 underline
  int16_t shading;        // 0..10000
  int16_t spaceBefore, spaceAfter;
  int16_t lineSpacing;    // twips, 0 single
  int16_t paraStyle;      // StyleItem index
  int16_t inTable;
  int16_t borderKind;     // RtfBorderKind
  int16_t borderWidths[kRtfBorderKinds];  // twips
  int16_t borderSpacing;
  int16_t cellShading;    // percent
  COLORREF cellBackground;  // kRtfNoColor: none
  int16_t framePos[5];    // x, y, width, height, distance from text (twips)
  uint16_t frameFlags;    // PFR_... and RFF_...
  int16_t textBoxMargin;
  int16_t frameInUse;     // ParaFrame slot of this group's text, 0 none
  uint16_t groupFlags;    // RGF_...
  int16_t wordCount;      // control words read in the group; the first is word 1
};

struct RtfReader {
  HFILE file;           // mode 0; -1 for memory input
  const uint8_t* data;  // modes 1 and 2
  int32_t dataLength;
  int32_t dataPos;
  char pending[301];  // text since the last flush, NUL-terminated
  int16_t pendingLength;
  char fileBuffer[2 * kRtfBlockSize];  // the block being read, after what was left of the last
  int16_t bufferFill;
  int16_t bufferPos;
  int16_t fileDrained;  // the quick reading met the file's end (1) or a read error (-1)
  uint8_t ch;  // the character last read, or the byte last decoded from hex
  char pushBack[kRtfPushBackSize];
  int16_t pushBackCount;
  char word[kRtfTokenSize + 1];  // a control word without its parameter, or a run of text
  int16_t wordLength;
  int16_t wordHashed;  // the word is a lower-case control word and wordHash its hash
  uint32_t wordHash;   // made as the word was read (RtfWordHashStep)
  int16_t groupOpened;
  int16_t groupClosed;
  int16_t controlWord;
  int16_t ignorable;  // the token followed the ignorable-destination symbol
  int16_t subEntry;   // the token held the sub-entry symbol
  int16_t inputEnded;
  int16_t colorTableMode;  // a line feed inside a control word is skipped
  int16_t hasParam;    // the control word was written with a parameter
  int32_t param;       // 1 when the word has none
  int16_t depth;       // index of the current group
  RtfGroup* groups;    // kRtfGroupDepth records
  RtfFontMapEntry* fontMap;
  COLORREF* colorMap;  // state->rtfColorCapacity entries
  int16_t cellAtStart;   // mode 2: the insertion point's cell, else 0
  int16_t frameAtStart;  // mode 2: the insertion point's frame, else 0
  int16_t keptRow;       // row definition set aside while text outside the table is read
  int16_t keptCell;
  int16_t keptLastCell;
  int16_t widowControl;  // after "widowctrl"
  uint16_t flags;        // RTF_...
  SectionRecord section;  // the section being read
  int16_t paperWidth, paperHeight;  // twips
  int16_t paperChanged;  // the RTF named a paper of its own
  int32_t firstLine;
  int16_t footnoteCount;
  int16_t sectionSlot;   // section slot that receives the read's last section record
  int32_t charsRead;     // shown in the trace line of a failed read
  // The paragraph format the last run asked for (as WantedParaFormat makes it), kept for the
  // next run with the same values; paraWantMade is 0 until the first run.
  ParaFormat paraWant;
  int16_t paraWantMade;
  // The format id the last run was given, tried first for the next run's format: the table's
  // first equal entry while the read adds entries only for formats it does not hold. 0 (the
  // table's first entry, which the search tries first anyway) when no run has been given one
  // or an entry was changed in place.
  int16_t paraIdHint;

  RtfGroup* group() { return &groups[depth]; }
};

// ---- The frame (rtf_read.cpp) ----
// Reads RTF in mode 0 (file `name`), 1 (whole document from `data`) or 2 (insertion at the
// cursor from `data`). 1 when the input began as RTF, 0 when not or when it cannot start.
int16_t RtfRead(WindowState* state, int16_t mode, const char* name, const void* data,
                int32_t length);
// Inserts the pending text as a run; 1 also when nothing is pending.
int16_t FlushRtfText(WindowState* state, RtfReader* reader);
// True when the data begin with "{" and the control word rtf (line ends allowed before and
// between them), as RtfRead recognises RTF.
bool LooksLikeRtf(const void* data, int32_t length);

// ---- The tokenizer and input (rtf_tokenizer.cpp) ----
int16_t GetRtfWord(WindowState* state, RtfReader* reader);
// Appends the plain text words that follow straight to the pending run while each fits in it
// whole, as reading them one by one and gathering them would; stops before anything else.
void GatherRtfWords(WindowState* state, RtfReader* reader);
int16_t ReadRtfInput(WindowState* state, RtfReader* reader);
int16_t PushRtfChar(WindowState* state, RtfReader* reader);
int16_t ReadRtfHexByte(WindowState* state, RtfReader* reader);
// 0 once the group current at the call has closed; 1 when the input ends first.
int16_t SkipRtfGroup(WindowState* state, RtfReader* reader);

// ---- The actions (rtf_actions*.cpp) ----
int16_t RtfAction(WindowState* state, int16_t action, RtfGroup* group, void* data);
int16_t AttachRtfFrame(WindowState* state, RtfReader* reader, int32_t line, RtfGroup* group);
int16_t SetRtfParaId(WindowState* state, int32_t line, RtfGroup* group);
int16_t SetRtfLastCharStyle(WindowState* state, int32_t line);
int16_t PostProcessRtfLines(WindowState* state, int32_t firstLine, int32_t lastLine);
int16_t FixNegativeIndents(WindowState* state);

// ---- Control words (rtf_controls*.cpp, owned there; stubs until then) ----
// RtfControlResult for the reader's current control word.
int16_t ProcessRtfControl(WindowState* state, RtfReader* reader);
void CheckRtfPaperSize(WindowState* state, RtfReader* reader);
void ResetRtfParaState(WindowState* state, RtfReader* reader, RtfGroup* group);
void SetRtfBorderKind(RtfGroup* group, int16_t kind);

// ---- Font table, colour table, style sheet, bullets (rtf_tables*.cpp) ----
int16_t ReadRtfFontTable(WindowState* state, RtfReader* reader);
int16_t ReadRtfColorTable(WindowState* state, RtfReader* reader);
int16_t BeginRtfStyleEntry(WindowState* state, RtfReader* reader);
int16_t ReadRtfStyleEntry(WindowState* state, RtfReader* reader);
int16_t FindRtfStyle(WindowState* state, RtfReader* reader, int32_t number, int16_t kind);
int16_t ReadRtfBulletGroup(WindowState* state, RtfReader* reader);
// The font-map index of RTF font `number`: the number itself below 500 (whether or not the
// table has defined it yet), else the entry in use with that number; -1 for none.
int16_t RtfFontIndex(const WindowState* state, const RtfReader* reader, int32_t number);
// The font-map entry at `index`, null outside the map. An entry the font table did not define
// has no face (the default font's is taken).
const RtfFontMapEntry* RtfFontEntry(const WindowState* state, const RtfReader* reader,
                                    int32_t index);

// ---- Table rows and cells (rtf_rows*.cpp; stubs in rtf_tables.cpp until then) ----
int16_t BeginRtfRow(WindowState* state, RtfReader* reader);
int16_t AddRtfCellDef(WindowState* state, RtfReader* reader);
int16_t CopyRtfRow(WindowState* state, RtfReader* reader);
// The row definition set aside while text outside a table is read: restore it, set the
// current one aside, or free it at the end of a read.
void RestoreRtfKeptRow(WindowState* state, RtfReader* reader);
void KeepRtfRow(WindowState* state, RtfReader* reader);
void FreeRtfKeptRow(WindowState* state, RtfReader* reader);

}  // namespace kal
