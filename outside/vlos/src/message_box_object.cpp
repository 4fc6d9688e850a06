// The message-box object: one box, its answer turned into the organizer's small numbers.
#include "vlos/vlos.h"

namespace {

constexpr const char* kProductName = "Vantelo Organizer";

int16_t AnswerOf(int button) {
  switch (button) {
    case IDOK:
    case IDYES:
      return 0;
    case IDNO:
      return 1;
    case IDABORT:
      return 3;
    case IDRETRY:
      return 4;
    case IDIGNORE:
      return 5;
    default:  // IDCANCEL, and a box that could not be shown
      return 2;
  }
}

}  // namespace

MessageBoxObject::MessageBoxObject() : owner_(GetActiveWindow()) {}

int16_t MessageBoxObject::Show(const char* text, const char* caption, int16_t style) {
  if (!IsWindow(owner_)) owner_ = HWND{};
  return AnswerOf(MessageBox(owner_, text ? text : "", caption ? caption : kProductName,
                             static_cast<UINT>(static_cast<uint16_t>(style))));
}
