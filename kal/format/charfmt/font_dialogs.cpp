// The Fonts and Zoom dialogs: the "FontParam" procedure that picks a face and a point size,
// the "Fonts..." command that runs it over the selection, and the "ZoomParam" procedure that
// asks for a zoom percent.
#include <cstdlib>
#include <cstring>

#include "core/text/line_store.h"
#include "core/resources/param_dialog.h"
#include "format/charfmt/char_format.h"
#include "format/fonts/font_internal.h"
#include "kal.h"
#include "kal_dlg.h"

namespace kal {

namespace {

constexpr int kFaceCombo = IDC_FONT_FACE;
constexpr int kSizeCombo = IDC_FONT_SIZE;
constexpr int kZoomEdit = IDC_ZOOM_PERCENT;
constexpr int16_t kZoomMin = 25;
constexpr int16_t kZoomMax = 200;

// The leading decimal number of a text (blanks before it allowed); 0 when there is none.
int16_t LeadingNumber(const char* text) {
  while (*text == ' ') ++text;
  long n = 0;
  while (*text >= '0' && *text <= '9' && n <= 32767) n = n * 10 + (*text++ - '0');
  return static_cast<int16_t>(n > 32767 ? 32767 : n);
}

// Lists every face of the window's device context in the (sorted) face combo box.
void ListFaces(WindowState* state, HWND dialog) {
  EnumFontsRecord record{};
  record.mode = 1;
  record.listFaces = 1;
  if (!!state->hDC) EnumFonts(state->hDC, nullptr, KALENUMFONTS, reinterpret_cast<LPARAM>(&record));
  const int16_t count = record.faceCount < 0 ? 0 : (record.faceCount > 50 ? 50 : record.faceCount);
  state->dialogFaceCount = count;
  for (int i = 0; i < count; ++i)
    SendDlgItemMessage(dialog, kFaceCombo, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(record.faces[i]));
}

// Selects the face combo's entry that matches `face`, looking from the last entry down to
// the second; the first entry when none does. A face the list lacks stays in the combo
// box's text, so that OK without a new choice keeps it.
void SelectFace(HWND dialog, const char* face) {
  const LRESULT count = SendDlgItemMessage(dialog, kFaceCombo, CB_GETCOUNT, 0, 0);
  LRESULT match = 0;
  bool matched = false;
  for (LRESULT i = count - 1; i >= 1; --i) {
    char entry[64] = {};
    const LRESULT length =
        SendDlgItemMessage(dialog, kFaceCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    if (length < 0 || length >= static_cast<LRESULT>(sizeof entry)) continue;
    SendDlgItemMessage(dialog, kFaceCombo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(entry));
    if (lstrcmpi(entry, face) == 0) {
      match = i;
      matched = true;
      break;
    }
  }
  if (count > 0)
    SendDlgItemMessage(dialog, kFaceCombo, CB_SETCURSEL, static_cast<WPARAM>(match), 0);
  if (!matched && count > 0) {
    char first[64] = {};
    SendDlgItemMessage(dialog, kFaceCombo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    if (lstrcmpi(first, face) != 0) SetDlgItemText(dialog, kFaceCombo, face);
  } else if (count == 0) {
    SetDlgItemText(dialog, kFaceCombo, face);
  }
}

void InitFontDialog(HWND dialog, LPARAM lParam) {
  WindowState* state = KeepDialogState(dialog, lParam);
  if (!state) return;
  const auto* params = reinterpret_cast<const DialogParams*>(lParam);
  ListFaces(state, dialog);
  const char* face = "";
  int16_t points = 0;
  if (const StyleItem* item = EditedStyleItem(state)) {
    face = item->face;
    points = item->pointSize;
  } else if (const FontEntry* slot = SlotOf(state, params->value)) {
    face = slot->face;
    points = slot->pointSize;
  } else if (const FontEntry* slot0 = SlotOf(state, 0)) {
    face = slot0->face;
    points = slot0->pointSize;
  }
  // An edited style without a face of its own selects none and leaves the face empty.
  if (*face) SelectFace(dialog, face);
  lstrcpyn(state->dialogFace, face, sizeof state->dialogFace);
  state->dialogPointSize = points;
  SetPointSizes(state, dialog, face, points);
}

// The text of the selected entry of a combo box; false when none is selected.
bool SelectedText(HWND dialog, int id, char* out, size_t size) {
  const LRESULT index = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
  if (index < 0) return false;
  const LRESULT length =
      SendDlgItemMessage(dialog, id, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length < 0 || static_cast<size_t>(length) >= size) return false;
  SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(out));
  return true;
}

void FontDialogOk(WindowState* state, HWND dialog) {
  // The face as typed or chosen (at most 29 characters); an empty text keeps the face shown
  // when the dialog opened.
  char face[30] = {};
  GetDlgItemText(dialog, kFaceCombo, face, sizeof face);
  TrimString(face);
  if (*face) lstrcpyn(state->dialogFace, face, sizeof state->dialogFace);
  // The size: the leading number of the text; a text without a size above 0 keeps the last
  // size chosen rather than asking for fonts of no height.
  char size[32] = {};
  GetDlgItemText(dialog, kSizeCombo, size, sizeof size);
  const int16_t points = LeadingNumber(size);
  if (points > 0) state->dialogPointSize = points;
  EndDialog(dialog, 1);
}

}  // namespace

int16_t SelectFontDialog(WindowState* state) {
  if (!state) return 0;
  int32_t line = state->curLine;
  int16_t col = state->curCol;
  if (state->blockMode == 2) {
    line = state->blockBeginLine;
    col = state->blockBeginCol;
  } else if (state->blockMode == 1) {
    line = state->blockBeginLine;
    col = 0;
  }
  if (RunParamDialog(state, "FontParam", FONTPARAM, TextFontAt(state, line, col)) != 1) return 0;
  // A face left empty (an edited style without one) changes no face.
  if (state->dialogFace[0]) SETKALFONT(state->hTextWnd, state->dialogFace, 0);
  SETKALPOINTSIZE(state->hTextWnd, state->dialogPointSize, 1);
  return 1;
}

}  // namespace kal

using namespace kal;

extern "C" BOOL FONTPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    InitFontDialog(dialog, lParam);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  WindowState* state = DialogState(dialog);
  if (!state) return FALSE;
  const int id = LOWORD(wParam);
  const int code = HIWORD(lParam);
  if (id == kFaceCombo && code == CBN_SELCHANGE) {
    char face[64] = {};
    if (SelectedText(dialog, kFaceCombo, face, sizeof face))
      SetPointSizes(state, dialog, face, state->dialogPointSize);
    return TRUE;
  }
  if (id == kSizeCombo && code == CBN_SELCHANGE) {
    char size[32] = {};
    if (SelectedText(dialog, kSizeCombo, size, sizeof size)) {
      const int16_t points = LeadingNumber(size);
      if (points > 0) state->dialogPointSize = points;
    }
    return TRUE;
  }
  if (id == IDOK) {
    FontDialogOk(state, dialog);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}

extern "C" BOOL ZOOMPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    WindowState* state = KeepDialogState(dialog, lParam);
    if (state) SetDlgItemInt(dialog, kZoomEdit, static_cast<UINT>(state->zoomPercent), FALSE);
    // The edit takes the focus with its text selected, ready to be typed over.
    HWND edit = GetDlgItem(dialog, kZoomEdit);
    SetFocus(edit);
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(0, -1));
    return FALSE;  // the focus is set
  }
  if (message != WM_COMMAND) return FALSE;
  if (!DialogState(dialog)) return FALSE;
  const int id = LOWORD(wParam);
  if (id == IDOK) {
    uint16_t percent = 0;
    if (!GetDlgInt(dialog, kZoomEdit, &percent)) return TRUE;  // message shown, stays open
    if (percent < kZoomMin || percent > kZoomMax) {
      MessageBeep(0);
      SetFocus(GetDlgItem(dialog, kZoomEdit));
      return TRUE;
    }
    EndDialog(dialog, percent);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, -1);
    return TRUE;
  }
  return FALSE;
}
