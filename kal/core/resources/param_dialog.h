// The control's own modal dialogs: the block a dialog procedure receives, the runner that
// opens a template of the library owned by the control window, and the input routines the
// procedures check typed values with.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "windows.h"

namespace kal {

// Handed to a dialog procedure as the parameter of WM_INITDIALOG.
struct DialogParams {
  WindowState* state;
  int32_t value;   // 0 when the caller gives none; otherwise per dialog
  int16_t result;  // the end value, filled when the dialog has ended (-1: not created)
};

// Runs the library's template `name` modally with `proc`, owned by the control window; the
// dialog's end value, -1 when it cannot be created. dialogShown is 1 while it runs; the focus
// goes back to the control window and the caret is placed afterwards.
int16_t RunParamDialog(WindowState* state, const char* name, DLGPROC proc, int32_t value);

// The WindowState a procedure stored in its dialog's user long at initialisation.
WindowState* DialogState(HWND dialog);
// Takes the state from the DialogParams block of WM_INITDIALOG and stores it in the user long.
WindowState* KeepDialogState(HWND dialog, LPARAM initParam);

// Reads control `id` as an unsigned integer (0..65535) into *value; a text that is no such
// number shows message 80 owned by the dialog, puts the focus on the control and answers 0.
int16_t GetDlgInt(HWND dialog, int id, uint16_t* value);

// Reads control `id` as a value between `minimum` and `maximum` into *value: kind 'I' as an
// unsigned integer (no number: message 80 captioned with message 111), any other kind as a
// decimal text (at most 99 characters, also left in the first scratch buffer; no number
// counts as 0). Out of range: message 80 captioned with message 111. A failure puts the focus
// on the control and answers 0.
int16_t GetDlgReal(HWND dialog, int id, int16_t kind, double minimum, double maximum,
                   double* value);
// 1 when the control's text (at most 99 characters) is only blanks.
int16_t IsDlgItemEmpty(HWND dialog, int id);
// Adds a text with its item value to list box `id`; 0 (after message 16 or 17) on failure.
int16_t AddListItem(HWND dialog, int id, const char* text, int32_t itemValue);
// The item value of the selected entry of list box `id`; -1 with nothing selected.
int16_t SelectedListValue(HWND dialog, int id);
// The commands of a dialog that picks one entry of list box `id`: OK or a double click ends
// it with the entry's value, Cancel with -1. FALSE for any other command.
BOOL PickFromListCommand(HWND dialog, int id, WPARAM wParam, LPARAM lParam);
// Remove blanks (the space character only) at both ends, at the start, at the end.
void TrimString(char* text);
void TrimLeft(char* text);
void TrimRight(char* text);

// Measures as the dialogs show them: inches, or centimetres when `metric`, with two decimals;
// and a typed measure back in twips (truncated).
bool IsMetric(const WindowState* state);  // window flag 0x2
char* MeasureToText(int32_t twips, bool metric, char* buffer);
int32_t MeasureToTwips(const char* text, bool metric);

// Message `code` of the message table in a box owned by the dialog, with an OK button, and
// captioned with message `captionCode` when one is named.
void DialogMessage(HWND dialog, int16_t code, int16_t captionCode = 0);

}  // namespace kal
