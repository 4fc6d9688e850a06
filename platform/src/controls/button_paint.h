// How the "Button" class looks: push buttons, check boxes, radio buttons and group boxes,
// drawn as Windows 3.1 drew them with the system colours and the button's font.
#pragma once

#include "windows.h"

namespace platform::controls {

struct ButtonLook {
  LONG_PTR type = BS_PUSHBUTTON;  // the BS_ type of the style
  bool leftText = false;          // BS_LEFTTEXT
  UINT check = BST_UNCHECKED;
  bool pushed = false;
  bool focus = false;
  bool enabled = true;
  HFONT font{};  // null: the System font
};

// Draws the button on its paint DC; `brush` is the background WM_CTLCOLOR gave (the DC
// holds the text and background colours set with it).
void DrawButton(HWND hwnd, HDC dc, const ButtonLook& look, HBRUSH brush);

}  // namespace platform::controls
