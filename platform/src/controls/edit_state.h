// The "Edit" class's state and the routines its files share: layout and caret (edit_view),
// changes with their notifications (edit_changes), the text's memory block (edit_block),
// the EM_ messages (edit_messages), keys and mouse (edit_input), the clipboard commands
// (edit_clipboard), painting (edit_paint); the window procedure is edit_control.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controls/attached_state.h"
#include "controls/edit_text.h"
#include "windows.h"

namespace platform::controls {

// Windows' default limit for text typed into an edit control.
constexpr size_t kDefaultEditLimit = 30000;

struct EditState : AttachedState {
  EditText text;
  EditLayout layout;
  bool multiline = false;
  size_t limit = kDefaultEditLimit;
  bool modified = false;
  bool focus = false;
  bool tracking = false;  // the left button is down in the text
  bool inCombo = false;   // the edit field of a combo box
  bool fmtLines = false;  // EM_FMTLINES: soft breaks read as CR CR LF
  bool redraw = true;
  char passwordChar = 0;
  HFONT font{};
  HLOCAL block{};      // the local block the text is kept in (EM_GETHANDLE)
  size_t topLine = 0;  // first line shown (multi-line)
  int xOffset = 0;     // pixels scrolled to the left
  int wantX = -1;      // the column Up and Down keep to, -1 none
  RECT formatRect{};
  bool formatRectSet = false;  // EM_SETRECT gave one; else the client area
  std::vector<int> tabStops;   // dialog units; empty for every 32
};

std::shared_ptr<EditState> EditStateOf(HWND hwnd);
LONG_PTR EditStyle(HWND hwnd);

// ---- edit_view.cpp
int LineHeight(const EditState& st);
// Width of the first `count` characters of a line (tabs go to the tab stops).
int MeasureLine(const EditState& st, const char* line, size_t count);
// Lays the text out again for the current format rectangle and font.
void Relayout(HWND hwnd, EditState& st);
size_t VisibleLines(const EditState& st);
// Scrolls so the caret shows, moves the system caret there, updates the scroll bars.
void ShowCaretPosition(HWND hwnd, EditState& st);
void PlaceCaret(HWND hwnd, EditState& st);
void UpdateScrollThumbs(HWND hwnd, EditState& st);
// The vertical thumb, 0 to 100 (EM_GETTHUMB).
int VerticalThumb(const EditState& st);
// Scrolls by lines (multi-line) and average characters (without word wrap).
void ScrollBy(HWND hwnd, EditState& st, long long lines, long long chars);
// Client point <-> text position; the position of a line nearest to x (pixels from the
// line's start).
size_t PositionAt(const EditState& st, POINT p);
size_t PositionInLine(const EditState& st, size_t line, int x);
int XOfPosition(const EditState& st, size_t pos);
void Redraw(HWND hwnd, EditState& st);
// The text as WM_GETTEXT and the block give it.
std::string ReadableText(const EditState& st);

// ---- edit_paint.cpp
// Draws the visible lines on the paint DC: the background in `brush`, the text in the DC's
// colours (grey when disabled), the selection inverted while it shows.
void PaintEdit(HWND hwnd, EditState& st, HDC dc, HBRUSH brush);

// ---- edit_changes.cpp
// Case styles applied, and a single-line edit's text cut at its first line break.
std::string FilterInserted(HWND hwnd, const EditState& st, std::string text);
// A change made by the user or by EM_REPLACESEL: the selection (or start..end) replaced,
// cut to the limit (EN_MAXTEXT when anything was cut; nothing done when nothing fits), then
// EN_UPDATE and EN_CHANGE. Answers whether the text changed.
bool UserReplace(HWND hwnd, EditState& st, const std::string& with, EditText::Run run);
bool UserReplaceRange(HWND hwnd, EditState& st, size_t start, size_t end, const std::string& with,
                      EditText::Run run);
// Replaces the whole text (WM_SETTEXT, EM_SETHANDLE): nothing to undo, not modified.
bool ResetText(HWND hwnd, EditState& st, std::string text);
// Undo, with the notifications of a change.
bool UndoChange(HWND hwnd, EditState& st);

// ---- edit_block.cpp
// A fresh block for a new edit; false when memory is short.
bool AllocBlock(EditState& st);
// Makes the block hold the text as read; false (the block unchanged) when it cannot grow.
bool SyncBlock(EditState& st, const std::string& readable);
void FreeBlock(EditState& st);
// EM_SETHANDLE: the text of the given block; nullopt when it is not a live local block.
bool ReadBlock(HLOCAL block, std::string& text);

// ---- edit_messages.cpp
LRESULT EditMessage(HWND hwnd, EditState& st, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- edit_input.cpp
void EditChar(HWND hwnd, EditState& st, WPARAM ch);
void EditKeyDown(HWND hwnd, EditState& st, WPARAM key);
void EditMouse(HWND hwnd, EditState& st, UINT msg, WPARAM keys, LPARAM lParam);

// ---- edit_clipboard.cpp
void EditCut(HWND hwnd, EditState& st);
void EditCopy(HWND hwnd, EditState& st);
void EditPaste(HWND hwnd, EditState& st);
void EditClear(HWND hwnd, EditState& st);

}  // namespace platform::controls
