// Accelerator tables: loading them from a module and turning keystrokes into commands.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/handle_table.h"
#include "resources/templates.h"
#include "user/cursor_shared_resource.h"
#include "user/menu_object.h"

namespace {

using platform::HandleKind;
using platform::res::AcceleratorEntry;

// Loads accelerator tables once per key and turns a matching keystroke into a command message.
// LoadAccelerators shares a loaded table through the registry and counts its loads;
// DestroyAcceleratorTable counts down and frees the table at zero. The registry's lock guards the
// map and the load counts. TranslateAccelerator finds the first matching entry, then sends it
// after letting the window update the menu that holds the command.
struct AccelTable : platform::HandleObject {
  std::vector<AcceleratorEntry> entries;
  std::string key;
  int loads = 0;
};

struct Registry {
  std::mutex lock;
  std::unordered_map<std::string, HACCEL> loaded;
};

// Allocated once and not freed, so it remains usable while static objects are destroyed at exit.
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

AccelTable* GetTable(HACCEL accel) {
  return platform::Lookup<AccelTable>(accel, HandleKind::Accel);
}

std::optional<std::vector<AcceleratorEntry>> ReadTable(HINSTANCE instance, LPCSTR name) {
  auto bytes = platform::res::ResourceBytes(instance, name, RT_ACCELERATOR);
  if (!bytes) return std::nullopt;
  return platform::res::ParseAcceleratorTable(bytes->data(), bytes->size());
}

bool Down(int vk) { return GetKeyState(vk) < 0; }

// The entry a keystroke matches. Virtual-key entries need the same Shift, Ctrl and Alt
// state; character entries are matched by the character (case counts), with Alt only.
bool Match(const AccelTable& table, const MSG& msg, AcceleratorEntry& out) {
  bool virtKey;
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      virtKey = true;
      break;
    case WM_CHAR:
    case WM_SYSCHAR:
      virtKey = false;
      break;
    default:
      return false;
  }
  // The Alt state comes from bit 29 of lParam as well as from the key state, so a system key
  // message counts as Alt even when GetKeyState does not show it down.
  bool contextAlt = (msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSCHAR) &&
                    (static_cast<DWORD>(msg.lParam) & 0x20000000);
  bool shift = Down(VK_SHIFT), control = Down(VK_CONTROL), alt = Down(VK_MENU) || contextAlt;
  for (const AcceleratorEntry& e : table.entries) {
    if (e.key != msg.wParam || ((e.flags & FALT) != 0) != alt) continue;
    if (virtKey != ((e.flags & FVIRTKEY) != 0)) continue;
    // Modifiers must match exactly: an entry with FCONTROL alone is passed over when Ctrl and
    // Shift are both down. Character entries skip this test, since Shift already shaped the
    // character.
    if (virtKey && (((e.flags & FSHIFT) != 0) != shift || ((e.flags & FCONTROL) != 0) != control))
      continue;
    // Copied out, so a handler reached through Send may destroy the table without harming the
    // entry in use.
    out = e;
    return true;
  }
  return false;
}

bool ItemUsable(HMENU menu, UINT command) {
  platform::menu::ItemRef ref;
  // A command found in no menu counts as usable, which also covers an item removed by a handler
  // while the menu was being prepared.
  if (!platform::menu::Find(menu, command, MF_BYCOMMAND, ref)) return true;
  return !(ref.item().flags & (MF_GRAYED | MF_DISABLED));
}

// As a menu choice would: the menu that holds the command is prepared first (WM_INITMENU,
// and unless FNOINVERT WM_INITMENUPOPUP for each popup down to the item), and a command
// greyed or disabled by then is not sent.
void Send(HWND hwnd, const AcceleratorEntry& e) {
  UINT command = e.command;
  HMENU menu = GetMenu(hwnd);
  bool system = false;
  platform::menu::ItemRef ref;
  bool inMenu = platform::menu::Find(menu, command, MF_BYCOMMAND, ref);
  // The system menu is searched only when the window's own menu lacks the command, the value is in
  // the system command range and the window has WS_SYSMENU.
  if (!inMenu && command >= SC_SIZE && (GetWindowLong(hwnd, GWL_STYLE) & WS_SYSMENU)) {
    HMENU sysMenu = GetSystemMenu(hwnd, FALSE);
    if (platform::menu::Find(sysMenu, command, MF_BYCOMMAND, ref)) {
      menu = sysMenu;
      inMenu = system = true;
    }
  }
  if (inMenu) {
    std::vector<HMENU> popups = ref.path;
    // The system menu is itself opened as a popup, so it heads the list and is announced with
    // index 0; a menu bar gets no such message.
    if (system) popups.insert(popups.begin(), menu);
    SendMessage(hwnd, WM_INITMENU, HandleValue(menu), 0);
    if (!(e.flags & FNOINVERT)) {
      HMENU parent = menu;
      for (HMENU popup : popups) {
        // Each handler may destroy the window, so it is tested again before every further message.
        if (!IsWindow(hwnd)) return;
        int index = popup == menu ? 0 : platform::menu::IndexOfPopup(parent, popup);
        SendMessage(hwnd, WM_INITMENUPOPUP, HandleValue(popup),
                    MAKELPARAM(index < 0 ? 0 : index, system ? 1 : 0));
        parent = popup;
      }
    }
    // The item is looked up afresh, because the handlers may have changed its flags or rebuilt the
    // menu since the first search.
    if (!IsWindow(hwnd) || !ItemUsable(menu, command)) return;
  }
  // The high word 1 in lParam marks the command as coming from an accelerator.
  SendMessage(hwnd, system ? WM_SYSCOMMAND : WM_COMMAND, static_cast<WPARAM>(command),
              MAKELPARAM(0, 1));
}

}  // namespace

extern "C" {

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) {
  if (!name) return HACCEL{};
  std::string key = platform::shared_res::Key(instance, name);
  Registry& r = registry();
  {
    std::lock_guard<std::mutex> g(r.lock);
    auto it = r.loaded.find(key);
    if (it != r.loaded.end()) {
      if (AccelTable* t = GetTable(it->second)) {
        t->loads++;
        return it->second;
      }
      // The handle no longer names a table, so the entry is dropped and the table is read again
      // below.
      r.loaded.erase(it);
    }
  }
  auto entries = ReadTable(instance, name);
  if (!entries) return HACCEL{};
  auto table = std::make_unique<AccelTable>();
  table->entries = std::move(*entries);
  table->key = key;
  table->loads = 1;
  HACCEL h = platform::NewHandle<HACCEL>(HandleKind::Accel, std::move(table));
  if (h != HACCEL{}) {
    std::lock_guard<std::mutex> g(r.lock);
    r.loaded[key] = h;
  }
  return h;
}

// A table loaded several times lives until its last load is destroyed.
BOOL DestroyAcceleratorTable(HACCEL accel) {
  Registry& r = registry();
  // Declared outside the locked block, so the table is destroyed after the registry lock is
  // released.
  std::unique_ptr<platform::HandleObject> gone;
  {
    std::lock_guard<std::mutex> g(r.lock);
    AccelTable* t = GetTable(accel);
    if (!t) return FALSE;
    if (--t->loads > 0) return TRUE;
    auto it = r.loaded.find(t->key);
    // Erased only if the entry still names this handle; another table loaded under the same key
    // keeps its place.
    if (it != r.loaded.end() && it->second == accel) r.loaded.erase(it);
    gone = platform::ReleaseHandle(HandleValue(accel), HandleKind::Accel);
  }
  return TRUE;
}

int TranslateAccelerator(HWND hwnd, HACCEL accel, MSG* msg) {
  if (!msg || !IsWindow(hwnd)) return FALSE;
  AccelTable* table = GetTable(accel);
  if (!table) return FALSE;
  AcceleratorEntry entry;
  if (!Match(*table, *msg, entry)) return FALSE;
  Send(hwnd, entry);
  // TRUE means the keystroke was matched, even if Send held the command back because its item is
  // greyed.
  return TRUE;
}

}  // extern "C"
