// The standard control classes the layer registers at start-up ("Button", "Edit", "Static",
// "ListBox", "ComboBox"), each a global class whose extra bytes hold the key of its state.
#pragma once

#include "windows.h"

namespace platform::controls {

// Offset of the state key in a control's extra bytes, and the bytes each class asks for.
constexpr int kStateOffset = 0;
constexpr int kControlExtraBytes = 4;

LRESULT ButtonWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT EditWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Registers the classes once (further calls do nothing); answers whether all are there.
bool RegisterControlClasses();

}  // namespace platform::controls
