// The housekeeping every handled message ends with: caret placement, the first-modification
// notice to the host, ruler and tool-bar refresh, background pagination in print view and
// the rebuild of the section table.
#include "format/format.h"
#include "interchange/interchange.h"
#include "pages/pages.h"
#include "kal.h"
#include "core/text/line_store.h"
#include "core/render/paint.h"
#include "core/render/ruler.h"
#include "core/window/window_proc.h"

namespace kal {

namespace {

// Documents this long are paginated only from the timer, while the user is idle.
constexpr int32_t kTimerPaginationLines = 5000;
constexpr UINT kTimerInterval = 5000;  // ms

// The first change of a modification cycle tells the host: 2725 to the message callback,
// else the VBX callback, else the parent; and EN_CHANGE to the parent in every case.
void SendFirstModification(WindowState* state) {
  const HWND hwnd = state->hWnd;
  const HWND parent = state->hParent;
  const auto self = static_cast<WPARAM>(HandleValue(hwnd));
  if (state->msgCallback) {
    state->msgCallback(hwnd, KAL_NOTIFY_MODIFIED, self, 0);
  } else if (state->vbxCallback) {
    state->vbxCallback(hwnd, KAL_NOTIFY_MODIFIED, self, 0);
  } else if (!!parent) {
    SendMessage(parent, KAL_NOTIFY_MODIFIED, self, 0);
  }
  if (!!parent && IsWindow(hwnd))
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)),
                MAKELPARAM(HandleValue(hwnd), EN_CHANGE));
}

bool IsLineMoveCommand(UINT message, WPARAM wParam) {
  return message == WM_COMMAND && wParam >= 600 && wParam <= 603;
}

}  // namespace

int16_t AfterMessage(WindowState* state, UINT message, WPARAM wParam, LPARAM) {
  const HWND hwnd = state->hWnd;
  // Each repetition starts with fresh tests, so the loop ends once pagination is complete,
  // the sections are rebuilt, or input waits.
  for (;;) {
    if (!state->refreshOn) return 1;
    OleMessageHook(state);
    // Page and line moves keep the column that vertical moves aim at.
    if (!IsLineMoveCommand(message, wParam)) state->wantedCol = -1;
    if (!state->caretPlaced) RepaintCaret(state);

    if (!state->modifyNoticeSent && state->modifyCount != 0 && !state->readOnly) {
      state->modifyNoticeSent = 1;
      SendFirstModification(state);
      // The host may have closed the window while it was told.
      if (!StateAlive(hwnd, state)) return 1;
    }

    if (state->hdrFtrLayoutDue) ArrangeHdrFtrLines(state, 1);

    const LineRecord* cursorLine = Line(state, state->curLine);
    const int16_t paraId = cursorLine ? cursorLine->paraId : 0;
    if (paraId != state->rulerParaId ||
        GetLineSection(state, state->curLine) != state->rulerSection)
      PaintRuler(state, 1);

    if (!KeyInputPending(state)) UpdateToolBar(state, 0);

    if (state->printView && (state->linesPaginated < state->lineCount ||
                             state->paginationModifyCount != state->modifyCount)) {
      bool noTimer = false;
      if (state->lineCount >= kTimerPaginationLines && !state->repaginateTimer) {
        state->repaginateTimer = SetTimer(hwnd, KAL_REPAGINATE_TIMER, kTimerInterval, nullptr);
        noTimer = state->repaginateTimer == 0;
      }
      // Without a timer the pagination runs at once after every message.
      if (state->lineCount < kTimerPaginationLines || noTimer) {
        if (Repaginate(state, 1, 0, 0, 1)) continue;
      }
    }

    if (state->sectionsDirty && !InputPending(state)) {
      if (RebuildSectionTable(state)) {
        PaintWindow(state);
        continue;
      }
    }
    return 1;
  }
}

}  // namespace kal
