// Reaching a dialog's controls by id: texts, numbers, check states and messages.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "windows.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string ItemText(HWND control) {
  LRESULT n = SendMessage(control, WM_GETTEXTLENGTH, 0, 0);
  if (n <= 0) return {};
  // Keeps n + 1, the size passed with WM_GETTEXT, within 16 bits.
  if (n > 0xFFFE) n = 0xFFFE;
  std::string s(static_cast<size_t>(n) + 1, '\0');
  LRESULT got = SendMessage(control, WM_GETTEXT, static_cast<WPARAM>(n + 1),
                            reinterpret_cast<LPARAM>(s.data()));
  // Cuts the text at its first null within the count the control returned; a zero or negative
  // count gives an empty string.
  s.resize(strnlen(s.c_str(), static_cast<size_t>(got > 0 ? got : 0)));
  return s;
}

// Reads a 16-bit number with blanks around it: -32768..32767 signed, 0..65535 unsigned, as
// the 16-bit call's range was; anything else, or nothing, is not translated.
bool ParseInt(const std::string& text, bool isSigned, long& value) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (isSigned && i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  size_t digits = 0;
  long v = 0;
  while (i < text.size() && isdigit(static_cast<unsigned char>(text[i]))) {
    v = v * 10 + (text[i] - '0');
    // Checked after each digit, so v never passes 655359 (65535 * 10 + 9) and cannot overflow,
    // however long the text is.
    if (v > 65535) return false;
    ++i;
    ++digits;
  }
  while (i < text.size() && IsBlank(text[i])) ++i;
  // Refuses a lone "-", blanks only, and trailing text such as "12a".
  if (digits == 0 || i != text.size()) return false;
  if (negative) v = -v;
  // "-32768" passes because the loop lets 32768 through before the sign is applied; "40000" is
  // refused when signed and accepted when unsigned.
  if (isSigned ? (v < -32768 || v > 32767) : v > 65535) return false;
  value = v;
  return true;
}

}  // namespace

extern "C" {

// Only the dialog's own children are searched, as Windows does.
HWND GetDlgItem(HWND dialog, int id) {
  if (!IsWindow(dialog)) return HWND{};
  // Ids compare as 16-bit words, so -1 finds a control whose id is 65535. With duplicate ids the
  // first child wins.
  const WORD want = static_cast<WORD>(id);
  for (HWND h = GetWindow(dialog, GW_CHILD); h != HWND{}; h = GetWindow(h, GW_HWNDNEXT)) {
    if (static_cast<WORD>(GetDlgCtrlID(h)) == want) return h;
  }
  return HWND{};
}

// A missing control gives 0, the same as a control that answers 0.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND control = GetDlgItem(dialog, id);
  return control != HWND{} ? SendMessage(control, msg, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND control = GetDlgItem(dialog, id);
  if (control == HWND{}) return FALSE;
  SendMessage(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
  return TRUE;
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Set before the lookup, so the caller has an empty string even when the control is missing.
  buffer[0] = '\0';
  HWND control = GetDlgItem(dialog, id);
  if (control == HWND{}) return 0;
  if (size > 0xFFFF) size = 0xFFFF;
  LRESULT n =
      SendMessage(control, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer));
  if (n < 0) n = 0;
  // Holds the control's count to the buffer, so the terminator below lands inside it: with size
  // 10, at most index 9.
  if (n > size - 1) n = size - 1;
  buffer[n] = '\0';
  return static_cast<int>(n);
}

// The number is written as the 16-bit call wrote it: its low word, signed or not.
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  // For 0xFFFF this writes "-1" when signed and "65535" when not.
  if (isSigned)
    wsprintf(text, "%d", static_cast<int>(static_cast<int16_t>(value & 0xFFFF)));
  else
    wsprintf(text, "%u", static_cast<unsigned>(value & 0xFFFF));
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // Cleared first so that both failure returns leave it FALSE; it alone tells a failure from a
  // real 0.
  if (translated) *translated = FALSE;
  HWND control = GetDlgItem(dialog, id);
  if (control == HWND{}) return 0;
  long value = 0;
  if (!ParseInt(ItemText(control), isSigned != FALSE, value)) return 0;
  if (translated) *translated = TRUE;
  // A negative number is sign-extended, so casting the result back to int gives, say, -5 again.
  return static_cast<UINT>(static_cast<int>(value));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  HWND control = GetDlgItem(dialog, id);
  if (control == HWND{}) return FALSE;
  SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(check), 0);
  return TRUE;
}

// Checks checkId and unchecks every other button whose id lies in firstId..lastId.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  if (!IsWindow(dialog)) return FALSE;
  for (HWND h = GetWindow(dialog, GW_CHILD); h != HWND{}; h = GetWindow(h, GW_HWNDNEXT)) {
    WORD id = static_cast<WORD>(GetDlgCtrlID(h));
    // The bounds compare as unsigned words, both ends included. A checkId outside them leaves the
    // whole range unchecked.
    if (id < static_cast<WORD>(firstId) || id > static_cast<WORD>(lastId)) continue;
    SendMessage(h, BM_SETCHECK, id == static_cast<WORD>(checkId) ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  if (control == HWND{}) return 0;
  return static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0));
}

}  // extern "C"
