// MessageBox: the box's buttons come from its type; the responder picks one of them, or the
// default button answers. The owner's window is disabled while the box is up, as a modal
// box does, and gets its focus back afterwards.
#include <iterator>
#include <string>

#include "active_responder.h"
#include "log_store.h"
#include "owner_disabled.h"

namespace {

struct ButtonSet {
  int buttons[3];
  int count;
};

// Indexed by the MB_TYPEMASK value, MB_OK to MB_RETRYCANCEL.
constexpr ButtonSet kButtonSets[] = {
    {{IDOK}, 1},
    {{IDOK, IDCANCEL}, 2},
    {{IDABORT, IDRETRY, IDIGNORE}, 3},
    {{IDYES, IDNO, IDCANCEL}, 3},
    {{IDYES, IDNO}, 2},
    {{IDRETRY, IDCANCEL}, 2},
};

bool HasButton(const ButtonSet& set, int id) {
  for (int i = 0; i < set.count; ++i) {
    if (set.buttons[i] == id) return true;
  }
  return false;
}

// MB_DEFBUTTON2 and 3 name the second and third button; one the box lacks leaves the first.
int DefaultButton(const ButtonSet& set, UINT type) {
  int index = static_cast<int>((type & MB_DEFMASK) >> 8);
  return set.buttons[index < set.count ? index : 0];
}

}  // namespace

extern "C" int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  using namespace platform::user;
  LogEntry e;
  e.request = Request::MessageBox;
  e.owner = owner;
  e.text = text ? text : "";
  e.caption = caption ? caption : "Error";  // the caption Windows gives a box without one
  e.flags = type;
  UINT kind = type & MB_TYPEMASK;
  if (kind >= std::size(kButtonSets)) {
    e.note = "no such button set";
    detail::AddEntry(std::move(e));
    return 0;
  }
  const ButtonSet& set = kButtonSets[kind];
  std::string boxText = e.text, boxCaption = e.caption;
  uint64_t serial = detail::AddEntry(std::move(e));

  int answer = DefaultButton(set, type);
  std::string note;
  {
    detail::OwnerDisabled modal(owner);
    std::optional<int> chosen =
        detail::ActiveResponder().OnMessageBox(owner, boxText, boxCaption, type);
    if (chosen && HasButton(set, *chosen)) {
      answer = *chosen;
    } else if (chosen) {
      note = "answer " + std::to_string(*chosen) + " refused: not a button of the box";
    }
  }
  detail::UpdateEntry(serial, [&](LogEntry& entry) {
    entry.answer = answer;
    entry.note = note;
  });
  return answer;
}
