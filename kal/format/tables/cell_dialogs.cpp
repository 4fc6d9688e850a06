// The dialogs of the cell and row calls: cell border, cell shading, row height, row position
// and cell width type. Border and shading hand their values back through the caret cell's
// record, the others through the dialog exchange members; each ends with a range code.
#include <algorithm>
#include <cstdlib>

#include "core/resources/param_dialog.h"
#include "core/text/line_store.h"
#include "format/tables/cell_targets.h"
#include "format/tables/table_records.h"
#include "kal.h"
#include "kal_dlg.h"

namespace kal {

namespace {

constexpr int kBorderTextSize = 19;  // characters read from a width edit, with its end

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void SetNumber(HWND dialog, int id, int value) {
  SetDlgItemInt(dialog, id, static_cast<UINT>(value), TRUE);
}

// The record of the cell a line lies in; null for a line outside tables.
const CellRecord* CellOfLine(WindowState* state, int32_t line) {
  return CellAt(state, LineCellId(state, line));
}

// The selection block's lines in document order: the first, the last, and the column the
// block ends at on the last.
struct BlockLines {
  int32_t first, last;
  int16_t endCol;
};
BlockLines OrderedBlock(const WindowState* state) {
  if (state->blockBeginLine <= state->blockEndLine)
    return {state->blockBeginLine, state->blockEndLine, state->blockEndCol};
  return {state->blockEndLine, state->blockBeginLine, state->blockBeginCol};
}

// The row of the caret cell; null outside tables.
const RowRecord* CaretRow(WindowState* state) {
  const CellRecord* cell = CellAt(state, CaretCellId(state));
  return cell ? RowAt(state, cell->row) : nullptr;
}

// The shading the Cell Shading dialog shows for a block: the one every cell of its lines has
// (0 when none of them is in a table), -1 when they differ.
int ShadingOfBlock(WindowState* state) {
  const BlockLines b = OrderedBlock(state);
  const int32_t last = std::min(b.endCol == 0 ? b.last - 1 : b.last, state->lineCount - 1);
  int shading = -2;
  for (int32_t line = std::max(b.first, 0); line <= last; ++line) {
    const CellRecord* cell = CellOfLine(state, line);
    if (!cell) continue;
    if (shading == -2) shading = cell->shading;
    if (cell->shading != shading) return -1;
  }
  return shading == -2 ? 0 : shading;
}

// The frame of these dialogs. Initialisation keeps the state and lets `init` fill the
// controls; OK goes to `ok`, which ends the dialog or leaves it open; Cancel ends with 0; any
// other command goes to `other`.
struct Handlers {
  void (*init)(HWND dialog, WindowState* state);
  void (*ok)(HWND dialog, WindowState* state);
  void (*other)(HWND dialog, int id, int code) = nullptr;
};

BOOL DialogFrame(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, const Handlers& h) {
  if (message == WM_INITDIALOG) {
    if (WindowState* state = KeepDialogState(dialog, lParam)) h.init(dialog, state);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  WindowState* state = DialogState(dialog);
  if (!state) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      h.ok(dialog, state);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      if (!h.other) return FALSE;
      h.other(dialog, LOWORD(wParam), HIWORD(lParam));
      return TRUE;
  }
}

int16_t AllRowsOrRows(HWND dialog) {
  return Checked(dialog, IDC_RANGE_ALL_ROWS) ? IDC_RANGE_ALL_ROWS : IDC_RANGE_ROWS;
}

// ---- Set Cell Border ----

void BorderInit(HWND dialog, WindowState* state) {
  const CellRecord* shown = state->blockMode ? CellOfLine(state, OrderedBlock(state).first)
                                             : CellAt(state, CaretCellId(state));
  if (!shown) shown = &state->cells.items[0];
  for (const BorderSide& e : kBorderSides)
    SetNumber(dialog, e.edit, (shown->borderSides & e.bit) ? shown->*e.width : 0);
  CheckRange(dialog, state->blockMode ? IDC_RANGE_SELECTED : IDC_RANGE_ALL_CELLS);
}

void BorderOk(HWND dialog, WindowState* state) {
  // Sides left empty stay -1: the call leaves them as they are. A width that fails its check
  // keeps the dialog open; the call puts the cell's own widths back in any case.
  CellRecord& caret = CaretTemplate(state);
  for (const BorderSide& e : kBorderSides) caret.*e.width = -1;
  for (const BorderSide& e : kBorderSides) {
    char text[kBorderTextSize] = {};
    GetDlgItemText(dialog, e.edit, text, kBorderTextSize);
    TrimString(text);
    if (!text[0]) continue;
    double width = 0;
    if (!GetDlgReal(dialog, e.edit, 'I', 0, 720, &width)) return;
    caret.*e.width = static_cast<int16_t>(width);
  }
  EndDialog(dialog, CheckedRange(dialog));
}

// Columns and rows start from empty widths.
void BorderClick(HWND dialog, int id, int code) {
  if (code == BN_CLICKED && (id == IDC_RANGE_COLUMNS || id == IDC_RANGE_ROWS))
    for (const BorderSide& e : kBorderSides) SetDlgItemText(dialog, e.edit, "");
}

// ---- Cell Shading Parameters ----

void ShadingInit(HWND dialog, WindowState* state) {
  // Cells of different shadings show no value.
  const int shading = state->blockMode ? ShadingOfBlock(state) : CaretTemplate(state).shading;
  if (shading >= 0) SetNumber(dialog, IDC_CELLSHADING_PERCENT, shading);
  CheckRange(dialog, state->blockMode ? IDC_RANGE_SELECTED : IDC_RANGE_ALL_CELLS);
}

void ShadingOk(HWND dialog, WindowState* state) {
  if (IsDlgItemEmpty(dialog, IDC_CELLSHADING_PERCENT)) {
    EndDialog(dialog, 0);  // nothing to apply
    return;
  }
  double percent = 0;
  if (!GetDlgReal(dialog, IDC_CELLSHADING_PERCENT, 'I', 0, 100, &percent)) return;
  CaretTemplate(state).shading = static_cast<int16_t>(percent);
  EndDialog(dialog, CheckedRange(dialog));
}

// ---- Row Height Parameters ----

void HeightInit(HWND dialog, WindowState* state) {
  const RowRecord* row = CaretRow(state);
  const int height = row ? row->height : 0;
  // A zero height shows 0, so that OK with "Auto" has a number to read.
  SetNumber(dialog, IDC_ROWHEIGHT_TWIPS, std::abs(height));
  if (height != 0) {
    CheckDlgButton(dialog, height < 0 ? IDC_ROWHEIGHT_EXACT : IDC_ROWHEIGHT_MINIMUM,
                   BST_CHECKED);
  } else {
    EnableWindow(GetDlgItem(dialog, IDC_ROWHEIGHT_LABEL), FALSE);
    CheckDlgButton(dialog, IDC_ROWHEIGHT_AUTO, BST_CHECKED);
  }
}

void HeightOk(HWND dialog, WindowState* state) {
  uint16_t typed = 0;
  if (!GetDlgInt(dialog, IDC_ROWHEIGHT_TWIPS, &typed)) return;
  int16_t height = static_cast<int16_t>(typed);
  if (height < 0) return;  // beyond what a row height holds
  if (Checked(dialog, IDC_ROWHEIGHT_AUTO)) height = 0;
  if (Checked(dialog, IDC_ROWHEIGHT_EXACT)) height = static_cast<int16_t>(-height);
  state->dialogValue = height;
  EndDialog(dialog, AllRowsOrRows(dialog));
}

// The label of the height goes grey with "Auto" and comes back with the other two.
void HeightClick(HWND dialog, int id, int code) {
  if (code != BN_CLICKED || !Checked(dialog, id)) return;
  const HWND label = GetDlgItem(dialog, IDC_ROWHEIGHT_LABEL);
  if (id == IDC_ROWHEIGHT_AUTO) EnableWindow(label, FALSE);
  if (id == IDC_ROWHEIGHT_MINIMUM || id == IDC_ROWHEIGHT_EXACT) EnableWindow(label, TRUE);
}

// ---- Table Row Position Parameters ----

void PositionInit(HWND dialog, WindowState* state) {
  const RowRecord* row = CaretRow(state);
  const uint16_t flags = row ? row->rowFlags : 0;
  const int shown = (flags & kRowCentred) ? IDC_ROWPOS_CENTERED
                    : (flags & kRowRight) ? IDC_ROWPOS_RIGHT
                                          : IDC_ROWPOS_LEFT;
  CheckDlgButton(dialog, shown, BST_CHECKED);
  CheckDlgButton(dialog, IDC_RANGE_ALL_ROWS, BST_CHECKED);
}

void PositionOk(HWND dialog, WindowState* state) {
  state->dialogValue = Checked(dialog, IDC_ROWPOS_CENTERED) ? 1
                       : Checked(dialog, IDC_ROWPOS_RIGHT)  ? 2
                                                            : 0;
  EndDialog(dialog, AllRowsOrRows(dialog));
}

// ---- Cell Width Type ----

void WidthTypeInit(HWND dialog, WindowState* state) {
  const uint16_t flags = static_cast<uint16_t>(state->dialogValue);
  const int shown = (flags & kCellFixedWidth)     ? IDC_CELLWIDTH_CURRENT
                    : (flags & kCellPercentWidth) ? IDC_CELLWIDTH_PERCENT
                                                  : IDC_CELLWIDTH_BEST_FIT;
  CheckDlgButton(dialog, shown, BST_CHECKED);
  CheckRange(dialog, state->blockMode ? IDC_RANGE_SELECTED : IDC_RANGE_COLUMNS);
}

void WidthTypeOk(HWND dialog, WindowState* state) {
  state->dialogValue = Checked(dialog, IDC_CELLWIDTH_CURRENT)   ? kCellFixedWidth
                       : Checked(dialog, IDC_CELLWIDTH_PERCENT) ? kCellPercentWidth
                                                                : 0;
  EndDialog(dialog, CheckedRange(dialog));
}

}  // namespace

}  // namespace kal

using namespace kal;

extern "C" {

BOOL CELLBORDERPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogFrame(dialog, message, wParam, lParam, {BorderInit, BorderOk, BorderClick});
}

BOOL CELLSHADINGPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogFrame(dialog, message, wParam, lParam, {ShadingInit, ShadingOk});
}

BOOL ROWHEIGHTPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogFrame(dialog, message, wParam, lParam, {HeightInit, HeightOk, HeightClick});
}

BOOL ROWPOSITIONPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogFrame(dialog, message, wParam, lParam, {PositionInit, PositionOk});
}

BOOL CELLWIDTHFLAGPARAM(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return DialogFrame(dialog, message, wParam, lParam, {WidthTypeInit, WidthTypeOk});
}

}  // extern "C"
