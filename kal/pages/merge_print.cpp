// KALMERGEPRINT: one page of a document the host hands over (a file or a memory block) printed
// into a rectangle of the host's device context, or onto the current printer as a job of its
// own. A hidden control window is made from the document, paginated for the device, merged
// and printed from. Without merge fields and with a device DC the laid-out window is kept for
// the next call on the same document (merge_print_kept.cpp): a host prints a long text as a
// loop of calls, and reading and paginating it again for every page would make the loop
// quadratic.
#include "pages/merge_print.h"

#include <cstring>

#include "core/blocks/block_delete.h"
#include "core/layout/geometry.h"
#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "core/library/utilities.h"
#include "core/text/line_store.h"
#include "core/text/offsets.h"
#include "core/window/control_window.h"
#include "format/format.h"
#include "format/parafmt/para_records.h"
#include "kal.h"
#include "pages/page_layout.h"
#include "pages/pages.h"

namespace kal {

namespace {

// A copy of the host's document for the hidden window to read: the window owns what it is
// created from (and frees it when its creation fails), while the host's block stays the
// host's on every path. Only the bytes the block really holds are copied.
HGLOBAL CopyDocument(HGLOBAL source, int32_t length, int32_t* copied) {
  *copied = 0;
  const DWORD size = !!source ? GlobalSize(source) : 0;
  const auto* bytes = size ? static_cast<const char*>(GlobalLock(source)) : nullptr;
  if (!bytes) return HGLOBAL{};
  DWORD n = length > 0 ? static_cast<DWORD>(length) : 0;
  if (n > size) n = size;
  HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n + 1);
  if (auto* p = !!copy ? static_cast<char*>(GlobalLock(copy)) : nullptr) {
    std::memcpy(p, bytes, n);
    GlobalUnlock(copy);
    *copied = static_cast<int32_t>(n);
  } else if (!!copy) {
    GlobalFree(copy);
    copy = HGLOBAL{};
  }
  GlobalUnlock(source);
  return copy;
}

// The lines of a header or footer paragraph never end the body of a page.
bool IsHdrFtrLine(const WindowState* state, int32_t line) {
  const ParaFormat* f = LineParaFormat(state, line);
  return f && (f->flags & (PF_PAGE_HEADER | PF_PAGE_FOOTER)) != 0;
}

// The greatest last line of the laid-out page's frames that show text of the body.
int32_t LastBodyLine(const WindowState* state) {
  int32_t last = -1;
  const Table<PageFrame>& frames = state->pageFrames;
  for (int16_t i = 0; frames.items && i < frames.count && i <= frames.capacity; ++i) {
    const PageFrame& f = frames.items[i];
    if (f.kind == 1 || f.lastLine < 0 || f.lastLine >= state->lineCount) continue;
    if (IsHdrFtrLine(state, f.lastLine)) continue;
    if (f.lastLine > last) last = f.lastLine;
  }
  return last;
}

// Every section prints into the rectangle: the page is the device's, the margins put the
// text area from (left, top) to (right, bottom).
void FitSectionsToRect(WindowState* state, const RECT& rect) {
  const float xres = state->printerPxPerInchX;
  const float yres = state->printerPxPerInchY;
  for (int16_t i = 0; state->sections.items && i < state->sections.count &&
                      i < state->sections.capacity;
       ++i) {
    SectionRecord& sec = state->sections.items[i];
    if (state->sectionPages.items) {
      state->sectionPages.items[i].pageWidth = state->defPageWidth;
      state->sectionPages.items[i].pageHeight = state->defPageHeight;
    }
    if (state->devMode) sec.orientation = state->devMode->dmOrientation;
    sec.leftMargin = rect.left / xres;
    sec.topMargin = rect.top / yres;
    sec.rightMargin = 0;
    sec.bottomMargin = 0;
  }
}

// The page to print is the first one of what is left once the text before `start` is gone.
void DropTextBefore(WindowState* state, int32_t start) {
  int32_t line = 0;
  int16_t col = 0;
  OffsetToLineCol(state, start, &line, &col);
  if (line == 0 && col == 0) return;
  state->blockMode = 2;
  state->blockBeginLine = 0;
  state->blockBeginCol = 0;
  state->blockEndLine = line;
  state->blockEndCol = col;
  DeleteCharBlock(state, 0);
  state->blockMode = 0;
  state->curLine = 0;
  state->curCol = 0;
  state->topLine = 0;
}

// Rebuilds the sections and paginates the whole document again.
void Paginate(WindowState* state) {
  RebuildSectionTable(state);
  Repaginate(state, 0, 0, 0, 0);
}

// The page of a negative Start (minus a page index); past the last page, the last one.
int16_t PageOfIndex(const WindowState* state, int32_t start) {
  const int64_t wanted = -static_cast<int64_t>(start);
  if (state->pageCount < 1) return 0;
  return wanted >= state->pageCount ? static_cast<int16_t>(state->pageCount - 1)
                                    : static_cast<int16_t>(wanted);
}

// The creation record of the hidden window; the document itself is added by the caller.
CreateArgs HiddenWindowArgs(const MergePrintParams& p) {
  CreateArgs args{};
  CopyFileName(p, args.fileName);
  args.x = args.y = args.width = args.height = static_cast<int16_t>(CW_USEDEFAULT);
  args.initLine = 1;
  args.hInstance = p.Instance;
  args.hParent = p.Parent;
  args.style = WS_OVERLAPPEDWINDOW | KAL_CREATE_HIDDEN;
  lstrcpy(args.fontName, "Arial");
  args.pointSize = 12;
  args.wordWrap = 1;
  args.printView = p.Light == 0 ? 1 : 0;
  args.pageMode = 1;
  args.fittedView = 0;
  args.lightWindow = p.Light != 0 ? 1 : 0;
  args.inputType = p.Source;
  args.lineDelimiter = p.LineDelimiter;
  return args;
}

}  // namespace

void CopyFileName(const MergePrintParams& p, char (&name)[sizeof MergePrintParams::FileName]) {
  std::memcpy(name, p.FileName, sizeof name);
  name[sizeof name - 1] = 0;
}

WindowState* OpenHiddenWindow(const MergePrintParams& p, HGLOBAL document, int32_t length) {
  CreateArgs args = HiddenWindowArgs(p);
  args.hBuffer = document;
  args.bufferLength = length;
  HWND hwnd = CREATEKALWINDOW(&args);
  WindowState* state = !!hwnd ? LookupWindowState(hwnd) : nullptr;
  if (!state) return nullptr;
  // The copy was only to read from.
  if (!!state->hBuffer) GlobalFree(state->hBuffer);
  state->hBuffer = HGLOBAL{};
  state->bufferLength = 0;
  state->showHidden = p.PrintHidden;
  state->mergePrinting = 1;
  state->passToDefault = 1;
  state->undoOff = 1;  // nothing of the window outlives the document
  return state;
}

int16_t TakeDevice(MergeRun& run, bool forWindowDC) {
  MergePrintParams& p = run.p;
  WindowState* state = run.state;
  const RECT& rect = *p.PrintRect;
  run.ownPrinterDC = state->hPrinterDC;
  run.tookDevice = true;
  if (!!p.DeviceDC) {
    state->hPrinterDC = p.DeviceDC;
    run.savedDC = SaveDC(p.DeviceDC);
    SetMapMode(p.DeviceDC, MM_TEXT);
    state->printerPxPerInchX = static_cast<int16_t>(GetDeviceCaps(p.DeviceDC, LOGPIXELSX));
    state->printerPxPerInchY = static_cast<int16_t>(GetDeviceCaps(p.DeviceDC, LOGPIXELSY));
    if (state->printerPxPerInchX <= 0 || state->printerPxPerInchY <= 0) return 0;
    SetViewportOrg(p.DeviceDC, 0, 0);
    SetWindowOrg(p.DeviceDC, 0, 0);
    state->defPageWidth = static_cast<float>(rect.right) / state->printerPxPerInchX;
    state->defPageHeight = static_cast<float>(rect.bottom) / state->printerPxPerInchY;
    if (forWindowDC && !RecreateFonts(state)) return 0;
  } else if (!state->hPrinterDC) {
    OpenCurPrinter(state);
  }
  if (!state->hPrinterDC || state->printerPxPerInchX <= 0 || state->printerPxPerInchY <= 0)
    return 0;
  state->printDrawDC = p.OutputDC;
  state->printAbort = 0;
  return 1;
}

int16_t LayOutDocument(MergeRun& run, MergeShifts* shifts) {
  MergePrintParams& p = run.p;
  WindowState* state = run.state;
  FitSectionsToRect(state, *p.PrintRect);
  if (shifts) {
    // Minus a page index, counted in pages of this rectangle (the load paginated for the
    // window's own page).
    if (p.Start < 0) {
      Paginate(state);
      p.Start = LineColToOffset(state, PageFirstLine(state, PageOfIndex(state, p.Start)), 0);
    }
    if (p.Start > 0) DropTextBefore(state, p.Start);
  }
  Paginate(state);
  if (!MergeFields(state, p.FieldNames, p.FieldData, 0, shifts))
    return ReportError(state, kMsgMailMergeError, nullptr);
  // Without names or data the merge changes nothing: the pages stay as they are.
  if (!p.FieldNames || !p.FieldData) return 1;
  Paginate(state);
  RebuildSectionTable(state);
  if (state->paraFrames.count > 1) Repaginate(state, 0, 0, 0, 0);
  return 1;
}

int16_t KeptPageOf(WindowState* state, int32_t* start) {
  if (*start < 0) {
    const int16_t page = PageOfIndex(state, *start);
    *start = LineColToOffset(state, PageFirstLine(state, page), 0);
    return page;
  }
  if (*start == 0) return 0;
  int32_t line = 0;
  int16_t col = 0;
  OffsetToLineCol(state, *start, &line, &col);
  if (col != 0 || LineColToOffset(state, line, 0) != *start) return -1;
  const int16_t page = PageOfLine(state, line);
  return PageFirstLine(state, page) == line ? page : -1;
}

int16_t PrintLaidPage(MergeRun& run, int16_t page, int32_t base, const MergeShifts* shifts) {
  MergePrintParams& p = run.p;
  WindowState* state = run.state;
  const int32_t firstLine = PageFirstLine(state, page);
  int16_t width = 0, height = 0, left = 0, top = 0, bottom = 0;
  PrintArea(state, firstLine, &width, &height, &left, &top, &bottom);
  if (width <= 0 || height <= 0) return 0;

  state->curPage = page;
  CreateFrames(state, 1, page, page);
  int32_t last = LastBodyLine(state);
  if (last < firstLine) last = firstLine;

  const HDC device = state->hPrinterDC;
  if (!p.DeviceDC) {
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = state->fileName;
    if (StartDoc(device, &info) <= 0) return ReportError(state, kMsgPrintJobStartError, nullptr);
  }
  run.enabled = IsWindowEnabled(state->hWnd) != FALSE;
  EnableWindow(state->hWnd, FALSE);
  if (!RecreateFonts(state, device)) {
    if (!p.DeviceDC) AbortDoc(device);
    return 0;
  }
  p.PrintResult = PrintPageContents(state, device, firstLine, last);
  if (!p.DeviceDC) {
    EndPage(device);
    EndDoc(device);
  }

  const int32_t next = last + 1;
  const bool lastPage = state->curPage >= state->pageCount - 1;
  // Counted in the host's text: the values merged before the next page are taken back out.
  const int32_t offset = LineColToOffset(state, next, 0);
  p.NextStart = (next >= state->lineCount || lastPage)
                    ? 0
                    : (shifts ? shifts->Unmerged(offset) : offset) + base;
  return 1;
}

void GiveBackDevice(MergeRun& run) {
  MergePrintParams& p = run.p;
  WindowState* state = run.state;
  if (!run.tookDevice) return;
  run.tookDevice = false;
  if (!!p.DeviceDC) SelectObject(p.DeviceDC, GetStockObject(SYSTEM_FONT));
  RecreateFonts(state);
  EnableWindow(state->hWnd, run.enabled ? TRUE : FALSE);
  if (!!p.DeviceDC && run.savedDC) RestoreDC(p.DeviceDC, run.savedDC);
  run.savedDC = 0;
  // Closing deletes the window's own printer DC, never one of the host's.
  if (!!p.DeviceDC) state->hPrinterDC = run.ownPrinterDC;
  state->printDrawDC = HDC{};
  state->modifyCount = 0;
}

void CloseHiddenWindow(WindowState* state) {
  state->modifyCount = 0;
  CLOSEKAL(state->hWnd, 1);
}

int16_t PrintFromFreshWindow(MergePrintParams& p) {
  HGLOBAL document{};
  int32_t length = 0;
  if (p.Source == 'B') {
    document = CopyDocument(p.TextHandle, p.TextLength, &length);
    if (!document && p.TextLength > 0) return 0;
  }
  WindowState* state = OpenHiddenWindow(p, document, length);
  if (!state) return 0;
  const WaitCursor wait(state);  // the cursor comes back after the window is closed

  MergeRun run{p};
  run.state = state;
  MergeShifts shifts;
  int16_t result = TakeDevice(run, true);
  if (result) result = LayOutDocument(run, &shifts);
  if (result) result = PrintLaidPage(run, 0, p.Start, &shifts);
  GiveBackDevice(run);
  CloseHiddenWindow(state);
  return result;
}

}  // namespace kal

using namespace kal;

extern "C" int16_t KALMERGEPRINT(MergePrintParams* params) {
  if (!params) return 0;
  MergePrintParams& p = *params;
  if (!p.PrintRect) return ReportError(nullptr, kMsgPrintRectMissing, "KalMergePrint");
  p.OnePage = 1;
  if (!!p.OutputDC && !p.DeviceDC) return 0;
  if (p.Source == 'F') {
    char name[sizeof p.FileName];
    CopyFileName(p, name);
    HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR) return 0;
    _lclose(file);
  }
  const int16_t kept = PrintFromKeptWindow(p);
  return kept >= 0 ? kept : PrintFromFreshWindow(p);
}
