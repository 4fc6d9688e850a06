// WinHelp: there is no help viewer; each request is logged with its file, command and data,
// the key texts read out of the data, and answered as a started viewer would.
#include <cstddef>
#include <cstring>
#include <string>

#include "log_store.h"

namespace {

// The key texts WinHelp is handed by pointer; a 16-bit segment bounds their length.
constexpr size_t kMaxKeyText = 0xFFFF;

std::string KeyText(ULONG_PTR data) {
  const char* p = reinterpret_cast<const char*>(data);
  return p ? std::string(p, strnlen(p, kMaxKeyText)) : std::string();
}

// HELP_MULTIKEY data: the record's size word, the key-table letter and the phrase; logged as
// "letter:phrase", read no further than the size allows.
std::string MultiKeyText(ULONG_PTR data) {
  const auto* p = reinterpret_cast<const MULTIKEYHELP*>(data);
  if (!p || p->mkSize < offsetof(MULTIKEYHELP, szKeyphrase)) return {};
  size_t room = p->mkSize - offsetof(MULTIKEYHELP, szKeyphrase);
  const char* phrase = reinterpret_cast<const char*>(p->szKeyphrase);
  return std::string(1, static_cast<char>(p->mkKeylist)) + ":" +
         std::string(phrase, strnlen(phrase, room));
}

}  // namespace

extern "C" BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data) {
  using namespace platform::user;
  LogEntry e;
  e.request = Request::WinHelp;
  e.owner = owner;
  e.caption = helpFile ? helpFile : "";
  e.flags = command;
  e.data = static_cast<intptr_t>(data);
  switch (command) {
    case HELP_KEY:
    case HELP_PARTIALKEY:
    case HELP_COMMAND:
      e.text = KeyText(data);
      break;
    case HELP_MULTIKEY:
      e.text = MultiKeyText(data);
      break;
    default:
      break;
  }
  // Every command but quitting and help on help names the file to open.
  bool needsFile = command != HELP_QUIT && command != HELP_HELPONHELP;
  if (needsFile && e.caption.empty()) {
    e.answer = FALSE;
    e.note = "no help file";
  } else {
    e.answer = TRUE;
  }
  BOOL answer = static_cast<BOOL>(e.answer);
  detail::AddEntry(std::move(e));
  return answer;
}
