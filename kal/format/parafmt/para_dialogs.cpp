// The paragraph dialogs: Paragraph Box (borders and shading) and Paragraph Spacing, their
// procedures and the commands that run them and apply the answers.
#include <algorithm>
#include <cstdlib>

#include "core/blocks/block_delete.h"
#include "core/layout/geometry.h"
#include "core/library/library_state.h"
#include "core/text/line_store.h"
#include "core/resources/param_dialog.h"
#include "kal.h"
#include "kal_dlg.h"
#include "format/parafmt/para_format.h"
#include "core/library/narrowing.h"

namespace kal {

namespace {

// The six border boxes with the paragraph flag each one stands for.
struct BoxBit {
  int id;
  uint16_t bit;
};
constexpr BoxBit kBoxBits[] = {
    {IDC_PARABOX_TOP, 0x0010},   {IDC_PARABOX_BOTTOM, 0x0020}, {IDC_PARABOX_LEFT, 0x0040},
    {IDC_PARABOX_RIGHT, 0x0080}, {IDC_PARABOX_DOUBLE, 0x0100}, {IDC_PARABOX_THICK, 0x0200},
};

bool IsBoxId(int id) {
  for (const BoxBit& b : kBoxBits)
    if (b.id == id) return true;
  return false;
}

// The values a paragraph dialog starts from: the recorded paragraph style, or the cursor
// line's format. `uniform` is false when a shown block spans lines of different formats.
struct ShownFormat : ParaValues {
  bool uniform = true;
};

ShownFormat FormatToShow(WindowState* state) {
  ShownFormat shown;
  static_cast<ParaValues&>(shown) = ParaValuesInEffect(state);
  if (EditedParaStyle(state) || !state->blockMode) return shown;
  const int32_t from = std::min(state->blockBeginLine, state->blockEndLine);
  const int32_t to =
      std::min(std::max(state->blockBeginLine, state->blockEndLine), state->lineCount - 1);
  const LineRecord* head = Line(state, from);
  for (int32_t line = from + 1; head && line <= to; ++line) {
    const LineRecord* rec = Line(state, line);
    if (rec && rec->paraId != head->paraId) {
      shown.uniform = false;
      break;
    }
  }
  return shown;
}

void SetDlgNumber(HWND dialog, int id, int value) {
  SetDlgItemInt(dialog, id, static_cast<UINT>(value), TRUE);
}

// A number of points as the dialog hands it over: at most what an i16 holds.
int16_t PointsAnswer(uint16_t points) {
  return static_cast<int16_t>(std::min<uint16_t>(points, INT16_MAX));
}

// Points to twips for the spacing call, kept inside what the call's i16 arguments hold (the
// call itself then limits them to its ranges).
int16_t PointsToTwips(int16_t points) { return Saturate16(points * 20); }

void NormalizeShownBlock(WindowState* state) {
  if (state->blockMode) NormalizeBlock(state);
}

}  // namespace

int16_t ParaBoxDialog(WindowState* state) {
  if (!state) return 0;
  NormalizeShownBlock(state);
  const int16_t ended = RunParamDialog(state, "ParaBoxParam", PARABOXPARAM, 0);
  if (ended <= 0) return 0;  // cancelled, or the dialog could not be shown
  const HWND hwnd = state->hWnd;
  const uint16_t on = state->dialogSetFlags;
  const uint16_t off = state->dialogClearFlags;
  const char* shading = Lib().scratchText[0];
  if (shading[0]) {
    const long percent = std::clamp(std::atol(shading), 0L, 100L);
    KALSETPARASHADING(hwnd, static_cast<int16_t>(percent * 100), on == 0 && off == 0);
  }
  if (on && off) {
    SETKALPARAFMT(hwnd, on, 1, 0);
    SETKALPARAFMT(hwnd, off, 0, 1);
  } else if (on) {
    SETKALPARAFMT(hwnd, on, 1, 1);
  } else if (off) {
    SETKALPARAFMT(hwnd, off, 0, 1);
  }
  return 1;
}

int16_t ParaSpaceDialog(WindowState* state) {
  if (!state) return 0;
  NormalizeShownBlock(state);
  const int16_t ended = RunParamDialog(state, "ParaSpaceParam", PARASPACEPARAM, 0);
  if (ended <= 0) return 0;
  KALSETPARASPACING(state->hWnd, PointsToTwips(state->dialogValue),
                    PointsToTwips(state->dialogValue2), PointsToTwips(state->dialogValue3), 1);
  return 1;
}

}  // namespace kal

extern "C" {

BOOL PARABOXPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace kal;
  if (message == WM_INITDIALOG) {
    WindowState* state = KeepDialogState(dialog, lParam);
    if (!state) return TRUE;
    const ShownFormat shown = FormatToShow(state);
    for (const BoxBit& b : kBoxBits) {
      const UINT check = !shown.uniform          ? BST_INDETERMINATE
                         : (shown.flags & b.bit) ? BST_CHECKED
                                                 : BST_UNCHECKED;
      CheckDlgButton(dialog, b.id, check);
    }
    if (shown.uniform) SetDlgNumber(dialog, IDC_PARABOX_SHADING, shown.shading / 100);
    state->dialogValue = shown.uniform ? 1 : 0;
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  WindowState* state = DialogState(dialog);
  if (!state) return FALSE;
  const int id = LOWORD(wParam);
  if (IsBoxId(id)) {
    // Over one format a box has no "mixed" state: the click goes on to clear.
    if (HIWORD(lParam) == BN_CLICKED && state->dialogValue &&
        IsDlgButtonChecked(dialog, id) == BST_INDETERMINATE)
      CheckDlgButton(dialog, id, BST_UNCHECKED);
    return TRUE;
  }
  if (id == IDOK) {
    state->dialogSetFlags = 0;
    state->dialogClearFlags = 0;
    for (const BoxBit& b : kBoxBits) {
      const UINT check = IsDlgButtonChecked(dialog, b.id);
      if (check == BST_CHECKED) state->dialogSetFlags |= b.bit;
      if (check == BST_UNCHECKED) state->dialogClearFlags |= b.bit;
    }
    char* shading = Lib().scratchText[0];
    GetDlgItemText(dialog, IDC_PARABOX_SHADING, shading, sizeof Lib().scratchText[0]);
    TrimString(shading);
    EndDialog(dialog, 1);
    return TRUE;
  }
  if (id == IDCANCEL) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return FALSE;
}

BOOL PARASPACEPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  using namespace kal;
  if (message == WM_INITDIALOG) {
    WindowState* state = KeepDialogState(dialog, lParam);
    if (!state) return TRUE;
    const ShownFormat shown = FormatToShow(state);
    if (shown.uniform) {
      SetDlgNumber(dialog, IDC_PARASPACE_BEFORE, shown.spaceBefore / 20);
      SetDlgNumber(dialog, IDC_PARASPACE_AFTER, shown.spaceAfter / 20);
      const int lines = shown.lineSpacing / 20;
      SetDlgNumber(dialog, IDC_PARASPACE_LINES, lines < 0 ? -lines : lines);
      CheckDlgButton(dialog, IDC_PARASPACE_EXACTLY, lines < 0 ? BST_CHECKED : BST_UNCHECKED);
    }
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  WindowState* state = DialogState(dialog);
  if (!state) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK: {
      uint16_t before = 0, after = 0, lines = 0;
      if (!GetDlgInt(dialog, IDC_PARASPACE_BEFORE, &before) ||
          !GetDlgInt(dialog, IDC_PARASPACE_AFTER, &after) ||
          !GetDlgInt(dialog, IDC_PARASPACE_LINES, &lines))
        return TRUE;
      state->dialogValue = PointsAnswer(before);
      state->dialogValue2 = PointsAnswer(after);
      state->dialogValue3 = PointsAnswer(lines);
      if (IsDlgButtonChecked(dialog, IDC_PARASPACE_EXACTLY) == BST_CHECKED)
        state->dialogValue3 = static_cast<int16_t>(-state->dialogValue3);
      EndDialog(dialog, 1);
      return TRUE;
    }
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // extern "C"
