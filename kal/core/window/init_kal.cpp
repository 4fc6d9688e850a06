// The creation handler of a control window: the state, its binding, the creation arguments,
// the defaults, the tables, the first line, section, formats, frames and styles, the devices,
// the printer, OLE and the speller, and the first document.
#include <cstring>

#include "interchange/interchange.h"
#include "pages/pages.h"
#include "core/navigation/caret.h"
#include "core/window/control_window.h"
#include "core/library/library_state.h"
#include "core/text/line_store.h"
#include "core/library/memory.h"
#include "core/library/report.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

// The host's block of a creation that fails before the state took it over: the control owns
// it from the creation on, so it goes with the failed creation.
void FreeHostBlock(const CreateArgs* args) {
  if (args && args->inputType == 'B' && !!args->hBuffer) GlobalFree(args->hBuffer);
}

void InitStyleItem(StyleItem& item, const char* name, int16_t kind) {
  std::memset(&item, 0, sizeof item);
  item.inUse = 1;
  lstrcpyn(item.name, name, sizeof item.name);
  item.kind = kind;
  item.bkColor = 0x00FFFFFF;
}

}  // namespace

int16_t InitKal(HWND hwnd, const CREATESTRUCT* cs) {
  if (!cs) return 0;
  CreateArgs* hostArgs = nullptr;
  if ((cs->style & KAL_CREATE_ARGS) && cs->lpCreateParams) {
    hostArgs = static_cast<CreateArgs*>(cs->lpCreateParams);
    NoteCreationArgsTaken(hostArgs);
  }
  LibraryState& lib = Lib();
  ++lib.openWindowCount;

  auto* state = static_cast<WindowState*>(OurAlloc(sizeof(WindowState)));
  if (!state) {
    --lib.openWindowCount;
    FreeHostBlock(hostArgs);
    return 0;
  }
  std::memset(state, 0, sizeof *state);
  WindowState& s = *state;
  s.hWnd = hwnd;
  // Reports before the defaults are set follow the library's flags as well.
  s.flags = lib.defaultFlags;

  if (!BindWindowState(state, hwnd)) {
    ReportError(state, kMsgWindowSlotsFull, "InitKal");
    ReleaseWindowState(state, false);
    FreeHostBlock(hostArgs);
    return 0;
  }

  CreateArgs args;
  if (hostArgs) {
    std::memcpy(&args, hostArgs, sizeof args);
  } else {
    CreateArgsFromStyle(&args, cs);
  }
  // The texts are read only within their fields.
  args.fileName[sizeof args.fileName - 1] = 0;
  args.fontName[sizeof args.fontName - 1] = 0;
  std::memcpy(static_cast<CreateArgs*>(state), &args, sizeof args);

  // Without word wrap there is no print view, page mode or fitted view; fitted view implies
  // page mode, page mode print view.
  if (!s.wordWrap) s.printView = s.pageMode = s.fittedView = 0;
  if (s.fittedView) s.pageMode = 1;
  if (s.pageMode) s.printView = 1;
  s.thumbPageIndicator = (s.pageMode && !s.fittedView) ? 1 : 0;

  s.hTextWnd = hwnd;
  InitDefaults(state);
  s.hWnd = hwnd;
  if (!AllocArrayMem(state)) {
    ReleaseWindowState(state, false);
    return 0;
  }

  InitLineRecord(state, 0);
  if (LineRecord* first = Line(state, 0)) first->paraId = 0;
  s.pageFirstLines[0] = 0;
  s.pageNumbers[0] = 1;

  s.sections.count = 1;
  InitSection(state, 0);
  s.tabTables.count = 1;
  s.tabTables.items[0].count = 0;
  s.paraFormats.count = 1;
  std::memset(&s.paraFormats.items[0], 0, sizeof(ParaFormat));
  s.paraFormats.items[0].flags = PF_LEFT;
  s.pageFrames.count = 1;
  NewPageFrame(state, 0);
  std::memset(&s.rows.items[0], 0, sizeof(RowRecord));
  s.rows.items[0].inUse = 1;
  s.rows.count = 1;
  std::memset(&s.cells.items[0], 0, sizeof(CellRecord));
  s.cells.items[0].inUse = 1;
  s.cells.count = 1;
  std::memset(&s.paraFrames.items[0], 0, sizeof(ParaFrame));
  s.paraFrames.items[0].inUse = 1;
  s.paraFrames.count = 1;

  s.styleItems.count = 2;
  InitStyleItem(s.styleItems.items[0], "Normal", 2);
  lstrcpyn(s.styleItems.items[0].face, s.fontName, sizeof s.styleItems.items[0].face);
  s.styleItems.items[0].pointSize = s.pointSize;
  InitStyleItem(s.styleItems.items[1], "Default Paragraph Font", 1);

  std::memset(s.fileInfo, 0, sizeof s.fileInfo);

  s.initialising = 1;
  ValidateRect(hwnd, nullptr);
  if (!s.lightWindow && !lib.spellerTried) LoadSpellDll();
  if (!s.lightWindow && !OpenWindowPrinter(state)) {
    ReleaseWindowState(state, false);
    return 0;
  }
  if (!InitWinProp(state) || (!s.lightWindow && !InitOle(state))) {
    ReleaseWindowState(state, false);
    return 0;
  }
  // The sections take the page of the printer just opened.
  SectionPageSizes(state);
  // A window without wrap buffer still works.
  if (s.wordWrap) AllocWrapBuf(state);
  s.initialising = 0;

  if ((s.flags & 0x8) && s.devMode) SetAllSectionsOrient(state, s.devMode->dmOrientation);

  if (!KalRead(state, s.fileName)) {
    // Answering No to the missing-file question has closed the window already.
    if (LookupWindowState(hwnd) == state) ReleaseWindowState(state, false);
    return 0;
  }
  if (s.hScrollBar || s.vScrollBar) UpdateScrollBars(state);

  s.ready = 1;
  if (hostArgs) {
    // The two results go back into the host's record.
    hostArgs->hTextWnd = hwnd;
    hostArgs->ready = 1;
  }
  return 1;
}

}  // namespace kal
