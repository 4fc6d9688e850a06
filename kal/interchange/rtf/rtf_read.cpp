// The RTF reader's frame: RtfRead sets up a reader and its group stack, checks that the data
// begin as RTF and runs the token loop, gathering text into runs that the insertion action
// turns into lines; INSERTRTFBUF and KALINSERTRTFFILE insert RTF at a place in the document.
#include <cstring>

#include "core/editing/line_commands.h"
#include "core/editing/undo.h"
#include "core/layout/word_wrap.h"
#include "core/library/memory.h"
#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "core/library/utilities.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "core/text/offsets.h"
#include "core/window/control_window.h"
#include "core/window/repaint_modes.h"
#include "interchange/rtf/rtf_reader.h"
#include "kal.h"
#include "pages/pages.h"

namespace kal {

namespace {

void TraceFailedRead(const RtfReader* r) {
  DebugTrace("pos: %ld, control: %d, beg group: %d, end group: %d, word: %.40s, word len: %d",
             static_cast<long>(r->charsRead), r->controlWord, r->groupOpened, r->groupClosed,
             r->word, r->wordLength);
}

// Everything one read allocates, freed when the read ends.
struct ReadResources {
  RtfReader* reader = nullptr;
  ~ReadResources() {
    if (!reader) return;
    OurFree(reader->fontMap);
    OurFree(reader->colorMap);
    OurFree(reader->groups);
    OurFree(reader);
  }
};

// Appends a word to the pending text. A word that would take the pending text past a run's
// length starts the next run; a longer word is cut into runs.
bool GatherText(WindowState* state, RtfReader* r, const char* text, int16_t length) {
  while (length > 0) {
    if (r->pendingLength > 0 && r->pendingLength + length > kRtfRunLength &&
        !FlushRtfText(state, r))
      return false;
    int16_t chunk = static_cast<int16_t>(kRtfRunLength - r->pendingLength);
    if (chunk > length) chunk = length;
    if (chunk <= 0) {
      if (!FlushRtfText(state, r)) return false;
      // A style-sheet entry keeps its name through flushes: what does not fit is dropped.
      if (r->pendingLength >= kRtfRunLength) return true;
      continue;
    }
    std::memcpy(r->pending + r->pendingLength, text, static_cast<size_t>(chunk));
    r->pendingLength = static_cast<int16_t>(r->pendingLength + chunk);
    r->pending[r->pendingLength] = 0;
    text += chunk;
    length = static_cast<int16_t>(length - chunk);
  }
  return true;
}

// The token loop of a read whose data began as RTF.
void ReadTokens(WindowState* state, RtfReader* r) {
  while (GetRtfWord(state, r)) {
    if (!r->controlWord) {
      if (r->wordLength > 0 && !GatherText(state, r, r->word, r->wordLength)) return;
      GatherRtfWords(state, r);
      continue;
    }
    switch (ProcessRtfControl(state, r)) {
      case kRtfInputEnded:
        ReportError(state, kMsgUnexpectedEndOfFile, nullptr);
        TraceFailedRead(r);
        return;
      case kRtfUnusable:
        ReportError(state, kMsgReadAborted, nullptr);
        TraceFailedRead(r);
        return;
      case kRtfNoInsert:
        return;
      default:
        break;
    }
  }
}

// The page width and height (twips) of the section the cursor line lies in.
void CursorPaper(WindowState* state, RtfReader* r) {
  const int16_t section = GetLineSection(state, state->curLine);
  const Table<SectionPageInfo>& pages = state->sectionPages;
  const SectionPageInfo* info =
      pages.items && section >= 0 && section < pages.capacity ? &pages.items[section] : nullptr;
  const float width = info ? info->pageWidth : state->defPageWidth;
  const float height = info ? info->pageHeight : state->defPageHeight;
  r->paperWidth = static_cast<int16_t>(width * 1440);
  r->paperHeight = static_cast<int16_t>(height * 1440);
}

}  // namespace

bool LooksLikeRtf(const void* data, int32_t length) {
  const auto* p = static_cast<const uint8_t*>(data);
  if (!p || length <= 0) return false;
  // The tokenizer drops line ends between tokens; anything else before the word is text.
  int32_t i = 0;
  auto skipLineEnds = [&] {
    while (i < length && (p[i] == '\r' || p[i] == '\n')) ++i;
  };
  skipLineEnds();
  if (i >= length || p[i] != '{') return false;
  ++i;
  skipLineEnds();
  if (i + 4 > length || p[i] != '\\') return false;
  for (int k = 0; k < 3; ++k) {
    const char c = static_cast<char>(p[i + 1 + k] | 0x20);
    if (c != "rtf"[k]) return false;
  }
  // The word ends there: a parameter, a blank, a line end, a brace or a backslash follows.
  if (i + 4 == length) return true;
  const uint8_t next = p[i + 4];
  return !((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'));
}

int16_t RtfRead(WindowState* state, int16_t mode, const char* name, const void* data,
                int32_t length) {
  WindowState& s = *state;
  s.rtfReadMode = mode;
  s.rtfFootnoteRest[0] = 0;

  HFILE file = HFILE_ERROR;
  if (mode == 0) {
    char path[sizeof s.fileName] = {};
    if (name) lstrcpyn(path, name, sizeof path);
    AnsiUpper(path);
    for (int n = lstrlen(path); n > 0 && path[n - 1] == ' '; --n) path[n - 1] = 0;
    if (!path[0]) return 0;
    OFSTRUCT of{};
    file = OpenFile(path, &of, OF_READ);
    if (file == HFILE_ERROR) return 0;
  }
  struct FileCloser {
    HFILE file;
    ~FileCloser() {
      if (file != HFILE_ERROR) _lclose(file);
    }
  } closer{file};

  for (int16_t i = 0; s.styleItems.items && i < s.styleItems.count; ++i)
    s.styleItems.items[i].rtfNumber = -1;

  ReadResources res;
  auto* r = static_cast<RtfReader*>(OurAlloc(sizeof(RtfReader)));
  if (!r) return ReportError(state, kMsgOutOfMemory, "RtfRead(rtf)");
  res.reader = r;
  r->firstLine = s.curLine;
  CursorPaper(state, r);
  r->file = file;
  if (mode != 0) {
    r->data = static_cast<const uint8_t*>(data);
    r->dataLength = data ? length : 0;
  }

  // One record more than the depth, for the base group outside the document's braces.
  r->groups = static_cast<RtfGroup*>(OurAlloc(sizeof(RtfGroup) * (kRtfGroupDepth + 1)));
  if (!r->groups) return ReportError(state, kMsgOutOfMemory, "RtfRead(group)");
  RtfGroup& base = r->groups[0];
  base.reader = r;
  base.charStyle = 1;
  base.background = kRtfNoColor;
  base.cellBackground = kRtfNoColor;
  s.rtfRow = s.rtfCell = s.rtfLastCell = 0;
  s.rtfFrameInUse = 0;
  s.rtfEqBox = 0;
  std::memset(s.rtfFramePos, 0, sizeof s.rtfFramePos);
  s.rtfFontMapCapacity = kRtfFontMapStart;

  r->fontMap = static_cast<RtfFontMapEntry*>(OurAlloc(sizeof(RtfFontMapEntry) * kRtfFontMapStart));
  if (!r->fontMap) return ReportError(state, kMsgOutOfMemory, "RtfRead(font)");
  if (s.rtfColorCapacity <= 0) s.rtfColorCapacity = kRtfColorMapStart;
  r->colorMap = static_cast<COLORREF*>(
      OurAlloc(sizeof(COLORREF) * static_cast<uint32_t>(s.rtfColorCapacity)));
  if (!r->colorMap) return ReportError(state, kMsgOutOfMemory, "RtfRead(color)");

  const int16_t refresh = s.refreshOn;
  s.refreshOn = 0;
  int16_t result = 0;
  const bool recognised = GetRtfWord(state, r) && r->groupOpened && GetRtfWord(state, r) &&
                          r->controlWord && lstrcmpi(r->word, "rtf") == 0;
  if (recognised) {
    WaitCursor wait(state);
    RtfGroup* g = r->group();
    if (RtfAction(state, kRtfBegin, g, nullptr)) {
      result = 1;
      if (s.sections.items && r->sectionSlot >= 0 && r->sectionSlot < s.sections.count)
        r->section = s.sections.items[r->sectionSlot];
      // The groups outside the document's braces carry the insertion point's paragraph.
      for (int16_t i = 0; i < r->depth; ++i) {
        r->groups[i].paraFlags = g->paraFlags;
        r->groups[i].frameFlags = g->frameFlags;
        std::memcpy(r->groups[i].framePos, g->framePos, sizeof g->framePos);
      }
      r->cellAtStart = s.rtfCell;
      r->frameAtStart = s.rtfFrameInUse;
      ReadTokens(state, r);
      FlushRtfText(state, r);
      RtfAction(state, kRtfEnd, nullptr, r);
    } else {
      s.rtfReading = 0;
    }
  }
  FreeRtfKeptRow(state, r);
  s.refreshOn = refresh;
  return result;
}

int16_t FlushRtfText(WindowState* state, RtfReader* r) {
  if (r->pendingLength <= 0) return 1;
  RtfGroup* g = r->group();
  if (g->groupFlags & RGF_STYLE_ENTRY) return 1;  // the entry's name, read when it closes
  if (!g->face[0]) {
    if (const RtfFontMapEntry* f = RtfFontEntry(state, r, g->defaultFont)) {
      lstrcpyn(g->face, f->face, sizeof g->face);
      lstrcpyn(g->family, f->family, sizeof g->family);
    }
  }
  if (g->inTable) {
    if (!state->rtfRow && r->keptRow) RestoreRtfKeptRow(state, r);
  } else {
    KeepRtfRow(state, r);
  }
  const bool sectionBreak = r->pendingLength == 1 && r->pending[0] == kSectionBreakChar;
  const int16_t result = sectionBreak ? RtfAction(state, kRtfSection, g, r)
                                      : RtfAction(state, kRtfTextRun, g, r->pending);
  r->pending[0] = 0;
  r->pendingLength = 0;
  r->flags |= RTF_TEXT_SINCE_HDRFTR;
  return result;
}

}  // namespace kal

extern "C" {

VLKAL16_API int16_t INSERTRTFBUF(HWND hwnd, const void* data, int32_t length, int32_t line,
                                 int16_t col, int16_t repaint) {
  using namespace kal;
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  WindowState& s = *state;
  if (line < 0) {
    line = s.curLine;
    col = s.curCol;
  } else if (col < 0) {
    OffsetToLineCol(state, line, &line, &col);
  }
  if (line >= s.lineCount) {
    line = s.lineCount - 1;
    col = static_cast<int16_t>(LineLength(state, line) - (s.wordWrap ? 1 : 0));
  }
  if (line < 0) line = 0;
  if (col < 0) col = 0;
  if (col > LineLength(state, line)) col = LineLength(state, line);
  s.curLine = line;
  s.curCol = col;

  // Data that are not RTF insert nothing, and leave the line whole.
  if (!LooksLikeRtf(data, length)) return 1;

  const int32_t startOffset = LineColToOffset(state, line, col);
  bool split = false;
  if (col > 0) {
    const int16_t refresh = s.refreshOn;
    s.refreshOn = 0;
    const int16_t ok = KalSplitLine(state, 0);
    s.refreshOn = refresh;
    if (!ok) return 0;
    split = true;
  }
  int32_t startLine = s.curLine;
  RtfRead(state, 2, nullptr, data, length);
  if (split && startLine > 0) --startLine;
  if (s.wordWrap) {
    WordWrap(state, startLine, s.curLine - startLine + 1);
  } else if (s.curLine > startLine) {
    PostProcessRtfLines(state, startLine, s.curLine);
  }

  // One undo step covers the inserted characters: from where they begin to the character
  // before the caret.
  const int32_t endOffset = LineColToOffset(state, s.curLine, s.curCol);
  if (endOffset > startOffset) {
    int32_t beginLine = 0, endLine = s.curLine;
    int16_t beginCol = 0, endCol = static_cast<int16_t>(s.curCol - 1);
    OffsetToLineCol(state, startOffset, &beginLine, &beginCol);
    if (endCol < 0 && endLine > 0) {
      --endLine;
      endCol = static_cast<int16_t>(LineLength(state, endLine) - 1);
    }
    if (endCol >= 0) SaveUndo(state, beginLine, beginCol, endLine, endCol, 'I');
  }
  if (repaint) {
    s.repaintMode = kRepaintWindow;
    PaintWindow(state);
  }
  return 1;
}

VLKAL16_API int16_t KALINSERTRTFFILE(HWND hwnd, const char* name, int32_t line, int16_t col,
                                     int16_t repaint) {
  int32_t size = 0;
  HGLOBAL block = KALFILETOMEM(name, &size);
  if (!block) return 0;
  const void* data = GlobalLock(block);
  if (!data) {
    GlobalFree(block);
    return 0;
  }
  const int16_t result = INSERTRTFBUF(hwnd, data, size, line, col, repaint);
  GlobalUnlock(block);
  GlobalFree(block);
  return result;
}

}  // extern "C"
