// SetClipboardData and GetClipboardData, with delayed rendering and the formats the
// clipboard makes itself.
#include "clipboard/clipboard_data.h"
#include "clipboard/clipboard_messages.h"
#include "clipboard/clipboard_state.h"
#include "clipboard/synthesized_formats.h"

namespace platform::clipboard {

namespace {

// The handle is on the clipboard already under another format the clipboard frees: taking
// it twice would free it twice.
bool HeldElsewhere(const State& s, UINT format, uint16_t data) {
  if (!Owned(format)) return false;
  for (const Entry& e : s.entries) {
    if (e.format != format && e.data == data && Owned(e.format)) return true;
  }
  return false;
}

void Remove(State& s, UINT format) {
  for (auto it = s.entries.begin(); it != s.entries.end(); ++it) {
    if (it->format == format) {
      s.entries.erase(it);
      return;
    }
  }
}

// Makes `format` from its source (rendering the source first when it is delayed) and keeps
// it; 0 when it cannot be made.
uint16_t Make(UINT format, UINT source);

// The data of a format, asking the owner to render it when it is delayed; 0 when the
// clipboard is not open here or does not offer the format.
uint16_t DataOf(UINT format) {
  HWND owner;
  UINT source;
  {
    Locked s;
    if (!OpenedByCaller(*s)) return 0;
    if (const Entry* e = FindEntry(*s, format)) {
      if (e->data != 0 || !Renderable(format)) return e->data;
      owner = s->owner;
      source = 0;
    } else {
      source = SourceOf(format);
      if (source == 0 || !FindSet(*s, source)) return 0;
    }
  }
  if (source != 0) return Make(format, source);
  AskToRender(owner, format);
  Locked s;
  const Entry* e = OpenedByCaller(*s) ? FindEntry(*s, format) : nullptr;
  return e ? e->data : 0;
}

uint16_t Make(UINT format, UINT source) {
  const uint16_t from = DataOf(source);
  if (from == 0) return 0;
  const uint16_t made = MakeFormat(format, from);
  if (made == 0) return 0;
  {
    Locked s;
    const Entry* src = FindSet(*s, source);
    if (OpenedByCaller(*s) && src && src->data == from && !FindEntry(*s, format)) {
      s->entries.push_back(Entry{format, made, true});
      return made;
    }
  }
  // The clipboard changed while the copy was made (the owner set the format or replaced
  // its source while rendering): this copy is no one's.
  FreeData(format, made);
  Locked s;
  const Entry* e = OpenedByCaller(*s) ? FindEntry(*s, format) : nullptr;
  return e ? e->data : 0;
}

}  // namespace

}  // namespace platform::clipboard

using namespace platform::clipboard;

extern "C" {

// Replacing a format frees its old data (and the formats made from it). A handle the format
// cannot take, or one held under another format, is refused and stays the caller's.
HANDLE SetClipboardData(UINT format, HANDLE data) {
  const uint16_t value = HandleValue(data);
  if (!ValidFormat(format) || (value != 0 && !Accepts(format, value))) return HANDLE{};
  std::vector<Entry> dropped;
  {
    Locked s;
    if (!OpenedByCaller(*s) && s->rendering == 0) return HANDLE{};
    if (value != 0 && HeldElsewhere(*s, format, value)) return HANDLE{};
    Entry* e = FindEntry(*s, format);
    if (e && e->synthesized) {
      // The owner's own data takes the place of the copy made here, listed as set now.
      dropped.push_back(*e);
      Remove(*s, format);
      e = nullptr;
    }
    if (e) {
      if (e->data != 0 && e->data != value) dropped.push_back(*e);
      e->data = value;
    } else {
      s->entries.push_back(Entry{format, value, false});
    }
    DropMadeFrom(*s, format, dropped);
    if (s->rendering == 0) s->changed = true;
  }
  for (const Entry& e : dropped) {
    if (e.data != value) FreeData(e.format, e.data);
  }
  return data;
}

HANDLE GetClipboardData(UINT format) {
  if (!ValidFormat(format)) return HANDLE{};
  return static_cast<HANDLE>(DataOf(format));
}

}  // extern "C"
