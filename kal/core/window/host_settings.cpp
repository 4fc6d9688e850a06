// The host's settings, callbacks and command calls: callbacks and pointers kept for the host,
// its memory blocks, the default tab width, border colour and margins, speed keys, refresh,
// read-only and modification state, the output format, a full rewrap and running a built-in
// command.
#include <cstring>

#include "core/dispatch/commands.h"
#include "core/layout/word_wrap.h"
#include "core/navigation/caret.h"
#include "core/render/paint.h"
#include "core/window/control_window.h"
#include "kal.h"
#include "pages/pages.h"

namespace kal {

namespace {

// Adds a block to the window's list of host blocks; false when the list cannot grow.
bool KeepAppMemory(WindowState* state, HGLOBAL block) {
  // The list grows by one handle per call: with two blocks kept, this asks for room for three.
  const DWORD bytes = static_cast<DWORD>((state->appMemoryCount + 1) * sizeof(HGLOBAL));
  // The result goes into a local first, because a failed GlobalReAlloc leaves the old list
  // allocated and its handle must not be lost. On success the handle may have changed, so the
  // state takes the new one.
  HGLOBAL list = !!state->appMemoryList ? GlobalReAlloc(state->appMemoryList, bytes, GMEM_MOVEABLE)
                                        : GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!list) return false;
  state->appMemoryList = list;
  auto* items = static_cast<HGLOBAL*>(GlobalLock(list));
  if (!items) return false;
  // The count rises only once the handle is stored, so after a failure it still matches the filled
  // entries.
  items[state->appMemoryCount++] = block;
  GlobalUnlock(list);
  return true;
}

}  // namespace

// Ends the life of every block listed by KeepAppMemory, so pointers the host took from
// KALGETAPPMEMORY are dead afterwards. Handle, count and pointer are reset, which makes a second
// call return at once.
void FreeAppMemory(WindowState* state) {
  if (!state->appMemoryList) return;
  if (auto* items = static_cast<HGLOBAL*>(GlobalLock(state->appMemoryList))) {
    for (int16_t i = 0; i < state->appMemoryCount; ++i) {
      // GlobalUnlock answers nonzero while locks remain. KALSETAPPMEMORY leaves each block locked,
      // so the loop runs the lock count down to zero before the block is freed.
      while (GlobalUnlock(items[i])) {
      }
      GlobalFree(items[i]);
    }
    GlobalUnlock(state->appMemoryList);
  }
  GlobalFree(state->appMemoryList);
  state->appMemoryList = HGLOBAL{};
  state->appMemoryCount = 0;
  state->appMemory = nullptr;
}

}  // namespace kal

using kal::GetWindowState;
using kal::WindowState;

extern "C" {

int16_t KALREGISTERVBXCALLBACK(HWND hwnd, KalCallback callback) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  state->vbxCallback = callback;
  return 1;
}

KalCallback KALGETVBXCALLBACK(HWND hwnd) {
  WindowState* state = GetWindowState(hwnd);
  return state ? state->vbxCallback : nullptr;
}

// SendParentMessage tries this callback before the VBX callback and the parent window; passing
// null hands notifications back to those two.
int16_t KALREGISTERMSGCALLBACK(HWND hwnd, KalCallback callback) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  state->msgCallback = callback;
  return 1;
}

int16_t KALSETPARENTPTR(HWND hwnd, void* pointer) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  state->parentPtr = pointer;
  return 1;
}

void* KALGETPARENTPTR(HWND hwnd) {
  WindowState* state = GetWindowState(hwnd);
  return state ? state->parentPtr : nullptr;
}

// Every block stays the window's until it closes, so a pointer the host took from an earlier
// call stays valid; only the newest block is the one KALGETAPPMEMORY answers.
int16_t KALSETAPPMEMORY(HWND hwnd, uint32_t bytes) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  // Cleared first, so that after a failed call KALGETAPPMEMORY answers null and not the previous
  // block.
  state->appMemory = nullptr;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  if (!block) return 0;
  // Until the list has taken the block nothing else refers to it, so a failure here must free it;
  // after that FreeAppMemory does.
  if (!kal::KeepAppMemory(state, block)) {
    GlobalFree(block);
    return 0;
  }
  // The lock is held for the life of the block, which keeps the host's pointer fixed. If locking
  // fails the block is still in the list and is freed with it.
  state->appMemory = GlobalLock(block);
  return state->appMemory ? 1 : 0;
}

void* KALGETAPPMEMORY(HWND hwnd) {
  WindowState* state = GetWindowState(hwnd);
  return state ? state->appMemory : nullptr;
}

// Answers the previous width in twips; 0 can also mean that the window is unknown.
int16_t KALSETDEFTABWIDTH(HWND hwnd, int16_t twips, int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  const int16_t previous = state->defTabWidth;
  state->defTabWidth = twips;
  if (repaint) kal::PaintWindow(state);
  return previous;
}

int16_t KALSETBORDERCOLOR(HWND hwnd, COLORREF color) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  // Only the three colour bytes are kept: 0x02FF0000 is stored as 0x00FF0000.
  state->borderColor = color & 0x00FFFFFF;
  InvalidateRect(hwnd, nullptr, TRUE);
  return 1;
}

// Changes the section that holds the cursor line, not the whole document. Margins arrive in twips
// and are stored in inches, so 1800 becomes 1.25; a negative value leaves that margin as it is.
int16_t KALSETMARGIN(HWND hwnd, int16_t left, int16_t right, int16_t top, int16_t bottom,
                     int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  const int16_t index = kal::GetLineSection(state, state->curLine);
  // The section index is checked against the table before use, since it comes from a lookup that
  // may not match an entry.
  if (state->sections.items && index >= 0 && index < state->sections.count) {
    kal::SectionRecord& section = state->sections.items[index];
    auto inches = [](int16_t twips) { return static_cast<float>(twips) / 1440.0f; };
    if (left >= 0) section.leftMargin = inches(left);
    if (right >= 0) section.rightMargin = inches(right);
    if (top >= 0) section.topMargin = inches(top);
    if (bottom >= 0) section.bottomMargin = inches(bottom);
  }
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  if (repaint) kal::PaintWindow(state);
  return 1;
}

// Command ids start at 600, so id 600 is entry 0 and the last valid id is 600 + kSpeedKeys - 1.
// Answers the previous setting, with 0 for a disabled key as well as for a bad id or window.
int16_t KALENABLESPEEDKEY(HWND hwnd, int16_t id, int16_t enable) {
  WindowState* state = GetWindowState(hwnd);
  if (!state || id < 600 || id >= 600 + kal::kSpeedKeys) return 0;
  uint8_t& key = state->speedKeys[id - 600];
  const uint8_t previous = key;
  key = static_cast<uint8_t>(enable & 0xFF);
  return previous;
}

int16_t KALENABLEREFRESH(HWND hwnd, int16_t on) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  // Only the flag changes here; turning refresh back on does not paint by itself.
  state->refreshOn = on;
  return 1;
}

int16_t KALGETREADONLY(HWND hwnd) {
  WindowState* state = GetWindowState(hwnd);
  return state ? state->readOnly : 0;
}

int16_t KALSETREADONLY(HWND hwnd, int16_t on) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  const int16_t previous = state->readOnly;
  state->readOnly = on;
  // The caret is placed again after the flag is stored, so that this step already sees the new
  // state.
  kal::PositionCaret(state);
  return previous;
}

// A nonzero argument adds one to the modification count. Zero clears the count together with the
// notice flag, so both start over.
int16_t KALSETMODIFY(HWND hwnd, int16_t set) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  if (set) {
    state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  } else {
    state->modifyCount = 0;
    state->modifyNoticeSent = 0;
  }
  return 1;
}

// Answers the count itself, so the host should test for nonzero and not compare with 1.
int16_t KALISMODIFY(HWND hwnd) {
  WindowState* state = GetWindowState(hwnd);
  return state ? state->modifyCount : 0;
}

int16_t KALSETOUTPUTFORMAT(HWND hwnd, int16_t format) {
  WindowState* state = GetWindowState(hwnd);
  // Formats 0 to 4 are accepted; another value leaves both the format and the modification count
  // untouched.
  if (!state || format < 0 || format > 4) return 0;
  state->outputFormat = format;
  state->modifyCount = static_cast<int16_t>(state->modifyCount + 1);
  return 1;
}

int16_t KALREWRAP(HWND hwnd) {
  WindowState* state = GetWindowState(hwnd);
  return state ? kal::RewrapDocument(state) : 0;
}

// A greyed command is not run; the call answers 1 all the same.
int16_t KALCOMMAND(HWND hwnd, int16_t id) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  // KALMENUENABLE answers 0 for a command that can be run. SendMessage returns only after the
  // window has handled the command, so its effects are in place when the host gets its answer.
  if (KALMENUENABLE(hwnd, id) == 0) SendMessage(hwnd, WM_COMMAND, static_cast<WPARAM>(id), 0);
  return 1;
}

}  // extern "C"
