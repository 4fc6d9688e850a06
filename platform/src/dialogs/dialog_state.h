// What the dialog manager keeps for each dialog, and the routines its files share. The
// state's key lies in the dialog's extra bytes just past DWL_USER, inside DLGWINDOWEXTRA,
// so any class registered with DLGWINDOWEXTRA bytes whose procedure calls DefDlgProc works.
#pragma once

#include <memory>

#include "controls/attached_state.h"
#include "resources/templates.h"
#include "windows.h"

namespace platform::dialogs {

constexpr int kDialogStateOffset = DWL_USER + 4;
// The class Windows gives dialogs when the template names none.
constexpr const char* kDialogClassName = "#32770";

struct DialogState : controls::AttachedState {
  bool modal = false;
  bool ended = false;  // EndDialog was called
  int result = -1;     // what EndDialog gave
  HWND owner{};        // a modal dialog's owner, disabled while it runs
  bool ownerDisabled = false;
  HWND focus{};           // the control that had the focus when the dialog last lost it
  WORD defId = 0;         // DM_SETDEFID's id, 0 for none
  HFONT font{};           // WM_SETFONT's font
  HFONT ownedFont{};      // the DS_SETFONT font the dialog made, deleted with it
  SIZE baseUnits{8, 16};  // the font's dialog base units (pixels per 4 x and 8 y units)
};

std::shared_ptr<DialogState> DialogStateOf(HWND dialog);

// ---- dialog_class.cpp
// Registers "#32770" once; answers whether it is there.
bool RegisterDialogClass();

// ---- dialog_units.cpp
// The base units (average character width, height) of a dialog font measured on the
// screen; the System font's for a null font.
SIZE BaseUnitsOfFont(HFONT font);
// The font a DS_SETFONT template names (null for no face); the dialog owns it.
HFONT DialogFont(const char* face, int pointSize);
// Deletes the font the dialog made, when it is destroyed.
void DeleteDialogFont(DialogState& st);
// Dialog units to pixels.
int UnitsToPixelsX(const DialogState& st, int x);
int UnitsToPixelsY(const DialogState& st, int y);

// ---- dialog_paint.cpp
// DefDlgProc's WM_ERASEBKGND: the client area in the brush the dialog gives itself for
// CTLCOLOR_DLG.
BOOL EraseDialog(HWND dialog, HDC dc);

// ---- dialog_focus.cpp
// Gives a control the focus as the keyboard does: an edit's text is selected, and the
// default push button follows.
void DlgSetFocus(HWND dialog, HWND control);
// The focus kept per dialog: saved when it deactivates or hides, restored when it
// activates or itself gets the focus.
void SaveFocus(HWND dialog, DialogState& st);
void RestoreFocus(HWND dialog, DialogState& st);
// BS_DEFPUSHBUTTON goes to the push button with the focus, else to the default id's.
void ShowDefaultButton(HWND dialog, const DialogState& st, HWND focus);
void SetDefaultId(HWND dialog, DialogState& st, WORD id);
// WM_NEXTDLGCTL.
void NextDlgCtl(HWND dialog, WPARAM wParam, LPARAM lParam);

// ---- dialog_create.cpp
// Makes a dialog from a parsed template; null when the window or any control cannot be
// made (or the dialog procedure destroyed the dialog while it started).
HWND CreateDialogFromTemplate(HINSTANCE instance, const res::DialogTemplate& t, HWND owner,
                              DLGPROC proc, LPARAM initParam, bool modal);
// The template of a module's dialog resource, or of a block a caller gives.
std::optional<res::DialogTemplate> TemplateByName(HINSTANCE instance, LPCSTR name);

}  // namespace platform::dialogs
