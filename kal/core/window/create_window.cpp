// The host's road to a control window (CREATEKALWINDOW) and the creation record built from a
// window style when a window of the class is made some other way.
#include <cstring>

#include "core/window/control_window.h"
#include "core/library/library_state.h"
#include "core/navigation/moves.h"

using namespace kal;

namespace {

// The record of the CREATEKALWINDOW under way, and whether its creation handler ran.
const CreateArgs* g_pendingArgs = nullptr;
bool g_argsTaken = false;

}  // namespace

void kal::NoteCreationArgsTaken(const CreateArgs* args) {
  if (args == g_pendingArgs) g_argsTaken = true;
}

extern "C" HWND CREATEKALWINDOW(CreateArgs* args) {
  if (!args) return HWND{};
  // The file name is also the title; read it only up to the end of its field.
  char title[sizeof args->fileName + 1] = {};
  std::memcpy(title, args->fileName, sizeof args->fileName);
  if (!title[0]) lstrcpy(title, "(UNNAMED)");

  DWORD style = args->style;
  bool child = (style & WS_CHILD) != 0;
  HMENU menu{};
  if (args->hasMenu && !child) menu = Lib().hControlMenu;
  if (child) style |= WS_CLIPSIBLINGS;
  style |= KAL_CREATE_ARGS;

  const CreateArgs* outerArgs = g_pendingArgs;
  bool outerTaken = g_argsTaken;
  g_pendingArgs = args;
  g_argsTaken = false;
  HGLOBAL block = args->inputType == 'B' ? args->hBuffer : HGLOBAL{};
  HWND hwnd = CreateWindow(KAL_CLASS_NAME, title, style, args->x, args->y, args->width,
                           args->height, args->hParent, menu, Lib().hLibInstance, args);
  bool taken = g_argsTaken;
  g_pendingArgs = outerArgs;
  g_argsTaken = outerTaken;
  // The control owns the document block from the call on: a creation that never reached
  // the control's handler frees it here (the handler frees it on its own failures).
  if (!hwnd && !taken && !!block) GlobalFree(block);
  if (!hwnd || (args->style & KAL_CREATE_HIDDEN)) return hwnd;

  WindowState* state = LookupWindowState(hwnd);
  if (!state) return HWND{};
  if (args->initLine != 1) GoToLine(state, args->initLine);
  state->rulerDirty = 1;
  ShowWindow(hwnd, SW_SHOW);
  if (child) BringWindowToTop(hwnd);
  SetFocus(hwnd);
  return hwnd;
}

namespace kal {

int16_t CreateArgsFromStyle(CreateArgs* args, const CREATESTRUCT* cs) {
  std::memset(args, 0, sizeof *args);
  args->x = static_cast<int16_t>(cs->x);
  args->y = static_cast<int16_t>(cs->y);
  args->width = static_cast<int16_t>(cs->cx);
  args->height = static_cast<int16_t>(cs->cy);
  args->maxLines = 0;
  args->initLine = 1;
  args->userCanClose = 0;
  // A window name given as a number names nothing to read.
  if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) {
    lstrcpyn(args->fileName, cs->lpszName, sizeof args->fileName);
  }
  args->hInstance = cs->hInstance;
  args->hParent = cs->hwndParent;
  args->style = static_cast<uint32_t>(cs->style);
  lstrcpy(args->fontName, "Arial");
  args->pointSize = 12;
  uint32_t style = args->style;
  args->hasMenu = (!!cs->hMenu && !(style & WS_CHILD)) ? 1 : 0;
  args->wordWrap = (style & KAL_WORD_WRAP) ? 1 : 0;
  args->printView = (style & KAL_PRINT_VIEW) ? 1 : 0;
  args->hScrollBar = (style & KAL_HSCROLL) ? 1 : 0;
  args->vScrollBar = (style & KAL_VSCROLL) ? 1 : 0;
  args->showStatusRibbon = (style & KAL_SHOW_STATUS) ? 1 : 0;
  args->showRuler = (style & KAL_SHOW_RULER) ? 1 : 0;
  args->borderMargin = (style & KAL_BORDER_MARGIN) ? 1 : 0;
  args->readOnly = (style & KAL_READ_ONLY) ? 1 : 0;
  args->pageMode = (style & KAL_PAGE_MODE) ? 1 : 0;
  args->showToolBar = (style & KAL_SHOW_TOOLBAR) ? 1 : 0;
  args->fittedView = (style & KAL_FITTED_VIEW) ? 1 : 0;
  args->outputFormat = (style & KAL_OUTPUT_RTF) ? 3 : 4;
  // No buffer: the document starts empty.
  args->inputType = 'B';
  args->lineDelimiter = 13;
  return 1;
}

}  // namespace kal
