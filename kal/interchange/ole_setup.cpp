// The OLE set-up of a window: its task is counted (at most 50 tasks) while it has windows
// open. Storages, objects and dropped-object insertion are not built yet.
#include <shellapi.h>

#include "core/library/library_state.h"
#include "core/library/report.h"
#include "interchange/document_io.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

constexpr int kMaxOleTasks = 50;

int FindTask(HTASK task) {
  LibraryState& lib = Lib();
  for (int i = 0; i < lib.oleTaskCount && i < kMaxOleTasks; ++i) {
    if (lib.oleTasks[i] == task) return i;
  }
  return -1;
}

}  // namespace

int16_t InitOle(WindowState* state) {
  LibraryState& lib = Lib();
  HTASK task = GetWindowTask(state->hWnd);
  int i = FindTask(task);
  if (i < 0) {
    if (lib.oleTaskCount >= kMaxOleTasks) return ReportError(state, kMsgTaskTableFull, "InitOle");
    i = lib.oleTaskCount++;
    lib.oleTasks[i] = task;
    lib.oleTaskWindows[i] = 0;
  }
  ++lib.oleTaskWindows[i];
  state->oleTaskCounted = 1;
  state->oleTask = task;
  return 1;
}

int16_t CloseOle(WindowState* state) {
  if (!state->oleTaskCounted) return 1;
  state->oleTaskCounted = 0;
  LibraryState& lib = Lib();
  int i = FindTask(state->oleTask);
  // The task's last window ends its entry.
  if (i >= 0 && --lib.oleTaskWindows[i] <= 0) {
    for (int j = i + 1; j < lib.oleTaskCount && j < kMaxOleTasks; ++j) {
      lib.oleTasks[j - 1] = lib.oleTasks[j];
      lib.oleTaskWindows[j - 1] = lib.oleTaskWindows[j];
    }
    --lib.oleTaskCount;
  }
  return 1;
}

int16_t OleMessageHook(WindowState*) { return 1; }

// The drop is released; inserting the file as an object is not built yet, so nothing is
// inserted and 0 answered.
int16_t KalInsertDragObject(WindowState* state, HDROP drop) {
  if (!drop) return 0;
  char name[129] = {};
  if (!state->readOnly) DragQueryFile(drop, 0, name, sizeof name);
  DragFinish(drop);
  return 0;
}

}  // namespace kal
