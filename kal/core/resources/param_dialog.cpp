// Running the control's own dialogs and the input routines their procedures share.
#include "core/resources/param_dialog.h"

#include <cstdlib>
#include <cstring>

#include "core/navigation/caret.h"
#include "core/library/library_state.h"
#include "core/library/report.h"
#include "core/library/utilities.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

// Procedures travel as FARPROC through the instance thunk; the cast goes by way of the
// generic function type, which carries no signature.
using AnyFunction = void (*)();

}  // namespace

// A missing state, name or procedure gives -1, the same answer as a dialog that cannot be created.
// The parameter block lives on this stack frame, which is enough because DialogBoxParam does not
// return until the dialog has ended.
int16_t RunParamDialog(WindowState* state, const char* name, DLGPROC proc, int32_t value) {
  if (!state || !name || !proc) return -1;
  const HINSTANCE instance = Lib().hLibInstance;
  FARPROC thunk =
      MakeProcInstance(reinterpret_cast<FARPROC>(reinterpret_cast<AnyFunction>(proc)), instance);
  DialogParams params{state, value, -1};
  // Set before the dialog opens, because messages for other windows are still dispatched while the
  // modal loop runs.
  state->dialogShown = 1;
  const int ended = DialogBoxParam(instance, name, state->hTextWnd,
                                   reinterpret_cast<DLGPROC>(reinterpret_cast<AnyFunction>(thunk)),
                                   reinterpret_cast<LPARAM>(&params));
  // Only 16 bits of the end value survive, so a procedure must end its dialog with a value in that
  // range: 65537 would come back as 1.
  params.result = static_cast<int16_t>(ended);
  state->dialogShown = 0;
  // The dialog calls its procedure through the thunk until it closes, so the thunk can be released
  // only now.
  FreeProcInstance(thunk);
  // This also runs when no dialog could be created.
  SetFocus(state->hTextWnd);
  PositionCaret(state);
  return params.result;
}

// Null until KeepDialogState has run. Windows sends some messages, such as WM_SETFONT, before
// WM_INITDIALOG, so a procedure must be ready for a null state.
WindowState* DialogState(HWND dialog) {
  return reinterpret_cast<WindowState*>(GetWindowLong(dialog, DWL_USER));
}

// Only the state is kept. A procedure that needs the block's value must read it while handling
// WM_INITDIALOG. A null block stores and returns null.
WindowState* KeepDialogState(HWND dialog, LPARAM initParam) {
  const auto* params = reinterpret_cast<const DialogParams*>(initParam);
  WindowState* state = params ? params->state : nullptr;
  SetWindowLong(dialog, DWL_USER, reinterpret_cast<LONG_PTR>(state));
  return state;
}

// With captionCode 0 the caption is null, and Windows then shows its default error title.
void DialogMessage(HWND dialog, int16_t code, int16_t captionCode) {
  const char* text = MessageText(code);
  MessageBox(dialog, text ? text : "", captionCode ? MessageText(captionCode) : nullptr, MB_OK);
}

namespace {

// The control's text as an unsigned integer 0..65535 (blanks around the digits allowed).
bool ReadUnsigned(HWND dialog, int id, uint16_t* value) {
  BOOL ok = FALSE;
  // Zero is returned both for a typed 0 and for a failure, so only the flag tells them apart. The
  // last argument asks for an unsigned reading, which makes a minus sign fail.
  const UINT n = GetDlgItemInt(dialog, id, &ok, FALSE);
  if (!ok) return false;
  *value = static_cast<uint16_t>(n);
  return true;
}

// The focus is moved after the message box has closed, since closing the box activates the dialog
// again. The constant 0 lets callers return this call directly as their own failure.
int16_t Refuse(HWND dialog, int id, int16_t code, int16_t captionCode) {
  DialogMessage(dialog, code, captionCode);
  SetFocus(GetDlgItem(dialog, id));
  return 0;
}

}  // namespace

// On failure *value keeps its old content. A null value makes this a pure check of the input.
int16_t GetDlgInt(HWND dialog, int id, uint16_t* value) {
  uint16_t n = 0;
  if (!ReadUnsigned(dialog, id, &n)) return Refuse(dialog, id, kMsgValidNumberWanted, 0);
  if (value) *value = n;
  return 1;
}

// Both bounds are inclusive, and *value is written only after the range check has passed. With
// bounds 1 and 10, a typed 10 is accepted and a typed 0 is refused.
int16_t GetDlgReal(HWND dialog, int id, int16_t kind, double minimum, double maximum,
                   double* value) {
  double v = 0;
  if (kind == 'I') {
    uint16_t n = 0;
    if (!ReadUnsigned(dialog, id, &n))
      return Refuse(dialog, id, kMsgValidNumberWanted, kMsgValueOutOfRange);
    v = n;
  } else {
    // The buffer is shared through the library state, so a caller must not expect earlier text in
    // it to survive this call. Reading stops at the first character that cannot belong to a
    // number: "2.5 in" gives 2.5.
    char* text = Lib().scratchText[0];
    GetDlgItemText(dialog, id, text, 100);
    v = std::strtod(text, nullptr);
  }
  if (v < minimum || v > maximum)
    return Refuse(dialog, id, kMsgValidNumberWanted, kMsgValueOutOfRange);
  if (value) *value = v;
  return 1;
}

// Trimming works on a local copy, so the control's own text is unchanged. A tab is not a blank
// here and makes the item count as filled.
int16_t IsDlgItemEmpty(HWND dialog, int id) {
  char text[100] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  TrimString(text);
  return text[0] == 0 ? 1 : 0;
}

int16_t AddListItem(HWND dialog, int id, const char* text, int32_t itemValue) {
  // The returned index is where the text landed, which in a sorted list box need not be the end.
  // The item value must therefore be attached by this index.
  const LRESULT index =
      SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  if (index == LB_ERR || index == LB_ERRSPACE) {
    MessageBox(HWND{}, MessageText(kMsgListBoxStringError), nullptr, MB_OK);
    return 0;
  }
  if (SendDlgItemMessage(dialog, id, LB_SETITEMDATA, static_cast<WPARAM>(index), itemValue) ==
      LB_ERR) {
    MessageBox(HWND{}, MessageText(kMsgListBoxValueError), nullptr, MB_OK);
    return 0;
  }
  return 1;
}

int16_t SelectedListValue(HWND dialog, int id) {
  const LRESULT entry = SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0);
  if (entry == LB_ERR) return -1;
  // Item values have to fit in 16 bits: 70000 would come back as 4464. A stored -1 cannot be told
  // from an empty selection.
  const LRESULT value =
      SendDlgItemMessage(dialog, id, LB_GETITEMDATA, static_cast<WPARAM>(entry), 0);
  return value == LB_ERR ? int16_t{-1} : static_cast<int16_t>(value);
}

BOOL PickFromListCommand(HWND dialog, int id, WPARAM wParam, LPARAM lParam) {
  const int command = LOWORD(wParam);
  // The control id is taken from wParam and the notification code from the high word of lParam. OK
  // with nothing selected ends the dialog with -1, just as Cancel does.
  if (command == IDOK || (command == id && HIWORD(lParam) == LBN_DBLCLK)) {
    EndDialog(dialog, SelectedListValue(dialog, id));
    return TRUE;
  }
  if (command == IDCANCEL) {
    EndDialog(dialog, -1);
    return TRUE;
  }
  // Other notifications of the list box, such as a selection change, are reported as handled
  // although nothing is done.
  return command == id ? TRUE : FALSE;
}

void TrimLeft(char* text) {
  if (!text) return;
  const size_t lead = std::strspn(text, " ");
  // Source and target overlap, hence memmove. The extra 1 carries the terminator along, so a text
  // of blanks alone becomes empty.
  if (lead) std::memmove(text, text + lead, std::strlen(text + lead) + 1);
}

void TrimRight(char* text) {
  if (!text) return;
  size_t n = std::strlen(text);
  while (n > 0 && text[n - 1] == ' ') text[--n] = 0;
}

// Cutting the right end first leaves fewer characters for TrimLeft to move.
void TrimString(char* text) {
  TrimRight(text);
  TrimLeft(text);
}

bool IsMetric(const WindowState* state) { return state && (state->flags & 0x2); }

// An inch is 1440 twips, so 720 gives 0.5 inch or 1.27 cm. The two decimals are coarser than a
// twip, so a measure converted to text and back may change slightly.
char* MeasureToText(int32_t twips, bool metric, char* buffer) {
  double inches = twips / 1440.0;
  return RealToText(metric ? inches * 2.54 : inches, 2, buffer);
}

// Null or unreadable text counts as 0. A metric "2.54" becomes 1 inch and so 1440 twips.
int32_t MeasureToTwips(const char* text, bool metric) {
  double v = text ? std::strtod(text, nullptr) : 0;
  if (metric) v /= 2.54;
  // A hair more than the product, so that 0.7 inch is 1008 twips and not 1007.99...
  const double twips = v * 1440 + (v < 0 ? -1e-7 : 1e-7);
  // The limits are applied before the cast, because converting a double outside the int32_t range
  // is undefined. They are symmetric, so negating a result cannot overflow.
  if (twips >= 2147483647.0) return 2147483647;
  if (twips <= -2147483647.0) return -2147483647;
  return static_cast<int32_t>(twips);
}

}  // namespace kal
