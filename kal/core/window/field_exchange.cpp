// The field exchange: a snapshot of a window's caret, view, block, colours and one line, read
// into the host's record and applied from it; and what a host asks of a font id.
#include <cstring>

#include "core/window/repaint_modes.h"
#include "core/library/message_codes.h"
#include "core/editing/typing.h"
#include "core/library/report.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "core/window/control_window.h"
#include "format/format.h"
#include "kal.h"
#include "pages/pages.h"

namespace kal {

namespace {

// GETKALFIELDSALT stamps this value into the record and SETKALFIELDS refuses a record without it,
// so a host fills a record first, changes it, then hands it back.
constexpr int16_t kSignature = 786;
constexpr int16_t kMaxRecordLine = 299;  // characters a record's line holds with its 0

// 1440 twips make an inch and the fraction is cut, so 1.25 inches gives 1800. The int16_t result
// holds margins up to about 22.75 inches.
int16_t Twips(float inches) { return static_cast<int16_t>(inches * 1440.0f); }

// The line must exist, since its record is read without a null check; GETKALFIELDSALT tests that
// before it calls. Fields whose table entry is not found keep the zeros the caller put there.
void FillLine(WindowState* s, int32_t line, FieldExchange* r) {
  const LineRecord* rec = Line(s, line);
  // Only the copied text is capped. A line of 500 characters puts 299 into lineText while
  // lineLength below still says 500.
  const int16_t length = rec->length < kMaxRecordLine ? rec->length : kMaxRecordLine;
  if (length > 0 && rec->text) std::memcpy(r->lineText, rec->text, static_cast<size_t>(length));
  r->lineText[length] = 0;
  for (int16_t i = 0; i < length; ++i)
    r->lineFontIds[i] = static_cast<uint8_t>(CharFontIdAt(s, line, i));
  // The rest takes the last character's id, unless that is a picture.
  int16_t fill = CharFontIdAt(s, line, static_cast<int16_t>(length - 1));
  const FontEntry* slot = SlotInUse(s, fill);
  if (slot && (slot->styleBits & CS_PICTURE)) fill = 0;
  // The ids run one entry past the longest text. With 5 characters, entries 5 to 299 repeat the id
  // of character 4, so text a host appends has a font already.
  for (int i = length; i < 300; ++i) r->lineFontIds[i] = static_cast<uint8_t>(fill);
  r->lineParaId = rec->paraId;
  r->lineLength = rec->length;
  r->cellId = rec->cellId;
  r->paraFrameId = rec->paraFrameId;
  if (s->paraFormats.items && rec->paraId >= 0 && rec->paraId < s->paraFormats.count) {
    const ParaFormat& p = s->paraFormats.items[rec->paraId];
    r->leftIndent = p.leftIndent;
    r->rightIndent = p.rightIndent;
    r->firstIndent = p.firstIndent;
    r->paraFlags = p.flags;
    r->tabId = p.tabId;
    r->shading = p.shading;
    r->spaceBefore = p.spaceBefore;
    r->spaceAfter = p.spaceAfter;
    r->lineSpacing = p.lineSpacing;
    r->styleId = p.styleId;
    r->auxId = p.auxId;
    r->paraFlags2 = p.flags2;
  }
  r->section = GetLineSection(s, line);
  if (s->sections.items && r->section >= 0 && r->section < s->sections.count) {
    const SectionRecord& section = s->sections.items[r->section];
    r->leftMargin = Twips(section.leftMargin);
    r->rightMargin = Twips(section.rightMargin);
    r->topMargin = Twips(section.topMargin);
    r->bottomMargin = Twips(section.bottomMargin);
    r->columns = section.columns;
  }
  // Frame id 0 is not looked up, and frameFlags then stays 0.
  if (s->paraFrames.items && rec->paraFrameId > 0 && rec->paraFrameId < s->paraFrames.count)
    r->frameFlags = s->paraFrames.items[rec->paraFrameId].frameFlags;
}

// A block position from the record, kept inside the document.
void ClampPosition(WindowState* s, int32_t* line, int16_t* col) {
  if (*line < 0) *line = 0;
  if (*line >= s->lineCount) *line = s->lineCount - 1;
  const LineRecord* rec = Line(s, *line);
  const int16_t length = rec ? rec->length : 0;
  if (*col < 0) *col = 0;
  if (*col > length) *col = length;
}

// Replaces the target line's text, font ids and paragraph id with the record's.
void SetTargetLine(WindowState* s, int32_t line, const FieldExchange* r) {
  LineRecord* rec = Line(s, line);
  if (!rec) return;
  // The length comes from the host, so it is brought into 0 to 299 before it sizes the allocation
  // and the copies; a negative value turned into size_t would be huge.
  int16_t length = r->lineLength;
  if (length < 0) length = 0;
  if (length > kMaxRecordLine) length = kMaxRecordLine;
  LineAlloc(s, line, rec->length, length);
  // The record is fetched again after LineAlloc, so that the text and font pointers used below
  // belong to the line at its new length.
  rec = Line(s, line);
  if (length > 0 && rec->text) {
    std::memcpy(rec->text, r->lineText, static_cast<size_t>(length));
    // The record keeps ids as bytes and the line as int16_t, so they are widened here first. An id
    // whose font slot is not in use becomes 0, which keeps the line from naming a missing font.
    int16_t ids[kMaxRecordLine];
    for (int16_t i = 0; i < length; ++i)
      ids[i] = SlotInUse(s, r->lineFontIds[i]) ? r->lineFontIds[i] : 0;
    // The array with one id per character is written between the expand and the release, and not
    // at all when the line is still compact after the expand.
    ExpandLineCfmt(s, line);
    if (!IsCompact(*rec))
      std::memcpy(rec->fontIds, ids, static_cast<size_t>(length) * sizeof(int16_t));
    ReleaseLineCfmtArray(s, line);
  }
  rec->paraId = r->lineParaId >= 0 && r->lineParaId < s->paraFormats.count ? r->lineParaId : 0;
  // A nonzero count makes CLOSEKAL save or ask, unless the window is read only, and makes
  // GETKALBUFFER save again rather than hand over the block it holds.
  s->modifyCount = static_cast<int16_t>(s->modifyCount + 1);
  s->repaintMode = kRepaintWindow;
}

}  // namespace

}  // namespace kal

using kal::GetWindowState;
using kal::WindowState;

extern "C" {

// A negative line means the caret's line. The line chosen affects just the line fields; caret,
// view and block are the window's own in either case.
int16_t GETKALFIELDSALT(HWND hwnd, FieldExchange* record, int32_t line) {
  WindowState* state = GetWindowState(hwnd);
  if (!state || !record) return 0;
  WindowState& s = *state;
  if (line < 0) line = s.curLine;
  // Tested before the record is cleared, so a failed call leaves the host's record as it was.
  if (!kal::Line(state, line)) return 0;
  // The block is tidied in the window itself.
  if (s.blockMode == 0) {
    s.blockBeginLine = s.blockEndLine = 0;
    s.blockBeginCol = s.blockEndCol = 0;
  } else if (s.blockMode == 1) {
    // Mode 1 keeps its lines and drops just the columns, while mode 0 drops both.
    s.blockBeginCol = s.blockEndCol = 0;
  }
  FieldExchange& r = *record;
  std::memset(&r, 0, sizeof r);
  r.signature = kal::kSignature;
  r.curCol = s.curCol;
  r.refreshOn = s.refreshOn;
  // The scope reads as 0 while word wrap is off, whatever the window holds.
  r.wrapScope = s.wordWrap ? s.wrapScope : 0;
  r.curRow = s.curRow;
  r.topLine = s.topLine;
  r.curLine = s.curLine;
  r.windowBackColor = s.windowBackColor;
  r.ribbonBackColor = s.ribbonBackColor;
  r.ribbonTextColor = s.ribbonTextColor;
  r.blockMode = s.blockMode;
  r.blockBeginCol = s.blockBeginCol;
  r.blockEndCol = s.blockEndCol;
  r.blockBeginLine = s.blockBeginLine;
  r.blockEndLine = s.blockEndLine;
  r.selecting = s.selecting;
  // With 0 here, a record handed straight back changes no text; the host sets 1, 2 or 3 to have
  // its line taken.
  r.lineAction = 0;
  r.reclaimUnused = s.reclaimUnused;
  r.showProtected = s.showProtected;
  r.hyperlinkOnDoubleClick = s.hyperlinkOnDoubleClick;
  r.caretOnProtected = s.caretOnProtected;
  r.hyperlinkStyles = s.hyperlinkStyles;
  r.hyperlinkColor = s.hyperlinkColor;
  r.snapToGrid = s.snapToGrid;
  r.htmlTables = s.htmlTables;
  r.showGridLines = s.showGridLines;
  // From here to controlCommandId the values are for reading: SETKALFIELDS takes none of them
  // back.
  r.hWnd = s.hWnd;
  r.hDC = s.hDC;
  r.clientRect = s.clientRect;
  r.textRect = s.textRect;
  r.lineCount = s.lineCount;
  r.mouseLine = s.mouseLine;
  r.fieldWord = s.fieldWordCount;
  r.paraFormatCount = s.paraFormats.count;
  r.fontCount = s.fontTable.count;
  r.styleCount = s.styleItems.count;
  r.windowCols = s.windowCols;
  r.windowRows = s.windowRows;
  r.scrollX = s.scrollX;
  r.mouseCol = s.mouseCol;
  r.modifyCount = s.modifyCount;
  r.wordWrap = s.wordWrap;
  r.curPage = s.curPage;
  r.pageCount = s.pageCount;
  r.mouseX = s.mouseX;
  r.mouseY = s.mouseY;
  r.printView = s.printView;
  r.pageMode = s.pageMode;
  r.fittedView = s.fittedView;
  r.showParaMarks = s.showParaMarks;
  r.showHidden = s.showHidden;
  r.controlCommandId = s.controlCommandId;
  kal::FillLine(state, line, &r);
  return 1;
}

int16_t GETKALFIELDS(HWND hwnd, FieldExchange* record) { return GETKALFIELDSALT(hwnd, record, -1); }

// Block positions are kept inside the document (in the order the record gives them).
int16_t SETKALFIELDS(HWND hwnd, const FieldExchange* record) {
  WindowState* state = GetWindowState(hwnd);
  if (!state || !record) return 0;
  // Checked before anything is stored, so a refused record leaves the caret, colours and text
  // alone.
  if (record->signature != kal::kSignature)
    return kal::ReportError(state, kal::kMsgInvalidDllVersion, "SetKalField");
  WindowState& s = *state;
  const FieldExchange& r = *record;
  // Starts from the smallest repaint; the steps below can only widen it to the whole window.
  s.repaintMode = kal::kRepaintCursorLine;
  auto changes = [&s](bool changed) {
    if (changed) s.repaintMode = kal::kRepaintWindow;
  };

  // The caret, kept inside the document and the view.
  s.curCol = r.curCol < 0 ? 0 : r.curCol;
  s.curLine = r.curLine;
  // The upper limit goes first, so that with no lines the -1 it gives is then raised to 0.
  if (s.curLine >= s.lineCount) s.curLine = s.lineCount - 1;
  if (s.curLine < 0) s.curLine = 0;
  s.topLine = r.topLine;
  if (s.curLine - s.topLine > s.windowRows) s.topLine = s.curLine - s.windowRows;
  if (s.topLine < 0) s.topLine = 0;
  s.curRow = static_cast<int16_t>(s.curLine - s.topLine);
  // The record's row is compared, not applied. A difference means that the view was adjusted or
  // that the host moved the caret without its row.
  changes(s.curRow != r.curRow);

  if (r.windowBackColor != s.windowBackColor) {
    s.windowBackColor = s.borderColor = r.windowBackColor;
    InvalidateRect(hwnd, nullptr, TRUE);
    s.repaintMode = kal::kRepaintWindow;
  }
  // The top byte is no part of the RGB value, so it is dropped before the comparison: 0x02FF0000
  // counts as 0x00FF0000 and causes no repaint by itself.
  const COLORREF ribbonBack = r.ribbonBackColor & 0x00FFFFFF;
  const COLORREF ribbonText = r.ribbonTextColor & 0x00FFFFFF;
  const bool ribbonChanged = ribbonBack != s.ribbonBackColor || ribbonText != s.ribbonTextColor;
  s.ribbonBackColor = ribbonBack;
  s.ribbonTextColor = ribbonText;
  if (ribbonChanged && s.showStatusRibbon) kal::PaintStatusRibbon(state);

  s.hyperlinkColor = r.hyperlinkColor;
  s.snapToGrid = r.snapToGrid;
  s.htmlTables = r.htmlTables;
  // Compared before the new value is stored, or the change would go unseen.
  changes(s.showGridLines != r.showGridLines);
  s.showGridLines = r.showGridLines;
  s.showProtected = r.showProtected;
  s.hyperlinkStyles = r.hyperlinkStyles;
  s.hyperlinkOnDoubleClick = r.hyperlinkOnDoubleClick;
  s.caretOnProtected = r.caretOnProtected;

  s.blockMode = r.blockMode;
  s.blockBeginLine = r.blockBeginLine;
  s.blockEndLine = r.blockEndLine;
  s.blockBeginCol = r.blockBeginCol;
  s.blockEndCol = r.blockEndCol;
  kal::ClampPosition(state, &s.blockBeginLine, &s.blockBeginCol);
  kal::ClampPosition(state, &s.blockEndLine, &s.blockEndCol);
  s.selecting = r.selecting;

  int32_t target = -1;
  if (r.lineAction == 1) {
    target = s.curLine;
  } else if ((r.lineAction == 2 || r.lineAction == 3) &&
             kal::GrowLineTable(state, s.lineCount + 1)) {
    const int32_t before = s.lineCount;
    kal::MoveLineSlots(state, s.curLine, 1, r.lineAction == 2 ? 'B' : 'A');
    // The count proves that the slot was really inserted; without this test a failed insertion
    // would let the record overwrite an existing line.
    if (s.lineCount == before + 1) target = r.lineAction == 2 ? s.curLine : s.curLine + 1;
  }
  if (target >= 0) kal::SetTargetLine(state, target, &r);

  s.wrapScope = r.wrapScope;
  s.reclaimUnused = r.reclaimUnused;
  // Turning refresh on repaints the whole window, and this has to be seen before refreshOn is
  // replaced. The paint follows once every field is in place.
  changes(r.refreshOn && !s.refreshOn);
  s.refreshOn = r.refreshOn;
  kal::PaintWindow(state);
  return 1;
}

// Each output pointer may be null and is then skipped. On failure nothing is written.
int16_t GETFONTINFO(HWND hwnd, int16_t fontId, char* face, int16_t* pointSize,
                    uint16_t* styleBits) {
  WindowState* state = GetWindowState(hwnd);
  const kal::FontEntry* slot = state ? kal::SlotInUse(state, fontId) : nullptr;
  if (!slot) return 0;
  if (face) {
    // At most one byte less than the slot's face field is copied and a 0 added, so the host's
    // buffer needs the size of that field.
    const size_t n = strnlen(slot->face, sizeof slot->face - 1);
    std::memcpy(face, slot->face, n);
    face[n] = 0;
  }
  if (pointSize) *pointSize = slot->pointSize;
  if (styleBits) *styleBits = slot->styleBits;
  return 1;
}

// Failure is -1 here, not 0 as in the calls around it, for a bad window as well as for an id not
// in use.
int16_t KALGETFONTSTYLEID(HWND hwnd, int16_t fontId) {
  WindowState* state = GetWindowState(hwnd);
  const kal::FontEntry* slot = state ? kal::SlotInUse(state, fontId) : nullptr;
  return slot ? slot->charStyleId : -1;
}

// Gives the colours as the font slot stores them; either pointer may be null, and a 0 return
// leaves both targets untouched.
int16_t KALGETTEXTCOLOR(HWND hwnd, int16_t fontId, uint32_t* textColor, uint32_t* bkColor) {
  WindowState* state = GetWindowState(hwnd);
  const kal::FontEntry* slot = state ? kal::SlotInUse(state, fontId) : nullptr;
  if (!slot) return 0;
  if (textColor) *textColor = slot->textColor;
  if (bkColor) *bkColor = slot->bkColor;
  return 1;
}

}  // extern "C"
