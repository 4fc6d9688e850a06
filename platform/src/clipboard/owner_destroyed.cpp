// A window going away while it owns the clipboard's data or has the clipboard open.
#include "clipboard/clipboard_data.h"
#include "clipboard/clipboard_messages.h"
#include "clipboard/clipboard_state.h"
#include "clipboard/clipboard_window_hook.h"
#include "clipboard/synthesized_formats.h"

namespace platform::clipboard {

namespace {

bool HasDelayed(const State& s) {
  for (const Entry& e : s.entries) {
    if (e.data == 0 && Renderable(e.format)) return true;
  }
  return false;
}

// No one is left to render or paint what the owner kept back.
void DropUnrendered(State& s, std::vector<Entry>& dropped) {
  for (size_t i = 0; i < s.entries.size();) {
    if (s.entries[i].data == 0) {
      UINT format = s.entries[i].format;
      s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(i));
      DropMadeFrom(s, format, dropped);
      i = 0;
    } else {
      ++i;
    }
  }
}

}  // namespace

void WindowDestroying(HWND hwnd) {
  if (hwnd == HWND{}) return;
  bool owner;
  bool render;
  {
    Locked s;
    owner = s->owner == hwnd;
    render = owner && HasDelayed(*s);
  }
  if (render) AskToRenderAll(hwnd);
  std::vector<Entry> dropped;
  bool closedChanged = false;
  {
    Locked s;
    // The owner may have emptied and filled the clipboard again while rendering.
    if (s->owner == hwnd) {
      s->owner = HWND{};
      DropUnrendered(*s, dropped);
    }
    if (s->open && !s->heldByOther && s->openWindow == hwnd) {
      closedChanged = s->changed;
      s->open = false;
      s->openWindow = HWND{};
      s->changed = false;
    }
  }
  for (const Entry& e : dropped) FreeData(e.format, e.data);
  if (closedChanged) TellViewer();
}

}  // namespace platform::clipboard
