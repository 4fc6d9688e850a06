// Push buttons: the parent's brush at the cut corners, a black frame (two lines for the
// default button), a raised face in COLOR_BTNFACE with COLOR_BTNHIGHLIGHT and COLOR_BTNSHADOW
// edges (sunk, its text one pixel down and right, while pushed), the text centred in
// COLOR_BTNTEXT (COLOR_GRAYTEXT when disabled) and the focus rectangle around it.
// Check boxes and radio buttons: the background in the parent's brush, a 13-pixel box (an X
// when checked, grey when indeterminate) or circle (a dot when checked) at the left (at the
// right for BS_LEFTTEXT), the text beside it in the DC's colours and the focus rectangle
// around the text. Group boxes: a frame whose top runs through the middle of the caption,
// the caption cutting into it at the left; the inside is left to the controls in the group.
#include "controls/button_paint.h"

#include <algorithm>
#include <string>

#include "controls/text_metrics.h"
#include "user/ui_drawing.h"

namespace platform::controls {

namespace {

using uidraw::Fill;
using uidraw::MakeRect;

constexpr int kBox = 13;     // the check box's and radio button's square
constexpr int kTextGap = 4;  // between the box and the text

int Count(const std::string& s) { return static_cast<int>(std::min<size_t>(s.size(), 0x7FFF)); }

// The rectangle DrawText fills with `format` placed in `area` (for focus rectangles).
RECT TextBounds(HDC dc, const std::string& text, const RECT& area, UINT format) {
  RECT calc = area;
  DrawText(dc, text.data(), Count(text), &calc, (format & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
  const int w = calc.right - calc.left, h = calc.bottom - calc.top;
  int left = area.left;
  if (format & DT_CENTER)
    left = area.left + (area.right - area.left - w) / 2;
  else if (format & DT_RIGHT)
    left = area.right - w;
  int top = area.top;
  if (format & DT_VCENTER) top = area.top + (area.bottom - area.top - h) / 2;
  return MakeRect(left, top, left + w, top + h);
}

void FocusAround(HDC dc, const RECT& text, const RECT& limit) {
  RECT r = window::Intersect(uidraw::Inset(text, -1, -1), limit);
  if (!window::IsEmpty(r)) DrawFocusRect(dc, &r);
}

void DrawPushButton(HWND hwnd, HDC dc, const ButtonLook& look, const RECT& client, HBRUSH brush) {
  const int w = client.right, h = client.bottom;
  FillRect(dc, &client, brush);
  if (w < 2 || h < 2) return;
  // The frame: corners cut, a second full line inside it for the default button.
  Fill(dc, 1, 0, w - 1, 1, COLOR_WINDOWFRAME);
  Fill(dc, 1, h - 1, w - 1, h, COLOR_WINDOWFRAME);
  Fill(dc, 0, 1, 1, h - 1, COLOR_WINDOWFRAME);
  Fill(dc, w - 1, 1, w, h - 1, COLOR_WINDOWFRAME);
  int border = 1;
  if (look.type == BS_DEFPUSHBUTTON) {
    uidraw::Frame(dc, uidraw::Inset(client, 1, 1), COLOR_WINDOWFRAME);
    border = 2;
  }
  RECT face = uidraw::Inset(client, border, border);
  if (window::IsEmpty(face)) return;
  int shift = 0;
  if (look.pushed) {
    uidraw::PressedFace(dc, face);
    shift = 1;
  } else {
    uidraw::RaisedFace(dc, face, 1, 2);
  }
  std::string text = uidraw::WindowTextOf(hwnd);
  if (text.empty() && !look.focus) return;
  RECT area = window::Offset(face, shift, shift);
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  DrawText(dc, text.data(), Count(text), &area, format);
  if (look.focus) FocusAround(dc, TextBounds(dc, text, area, format), uidraw::Inset(face, 1, 1));
}

// A radio button's circle, 12 pixels across within the 13-pixel box: '#' the frame, '.' the
// inside, 'o' the dot of a checked button.
constexpr const char* kRadio[12] = {
    "    ####    ", "  ##....##  ", " #........# ", " #........# ", "#....oo....#", "#...oooo...#",
    "#...oooo...#", "#....oo....#", " #........# ", " #........# ", "  ##....##  ", "    ####    ",
};

void DrawRadio(HDC dc, int x, int y, const ButtonLook& look) {
  const int inside = look.pushed ? COLOR_BTNFACE : COLOR_WINDOW;
  for (int row = 0; row < 12; ++row) {
    for (int col = 0; col < 12; ++col) {
      char c = kRadio[row][col];
      if (c == ' ') continue;
      int color = c == '#'                                ? COLOR_WINDOWFRAME
                  : c == 'o' && look.check == BST_CHECKED ? COLOR_WINDOWTEXT
                                                          : inside;
      Fill(dc, x + col, y + row, x + col + 1, y + row + 1, color);
    }
  }
}

void DrawCheckBox(HDC dc, int x, int y, const ButtonLook& look) {
  RECT box = MakeRect(x, y, x + kBox, y + kBox);
  uidraw::Frame(dc, box, COLOR_WINDOWFRAME);
  RECT inside = uidraw::Inset(box, 1, 1);
  if (look.check == BST_INDETERMINATE) {
    Fill(dc, inside, COLOR_BTNFACE);
  } else {
    Fill(dc, inside, look.pushed ? COLOR_BTNFACE : COLOR_WINDOW);
  }
  if (look.pushed) uidraw::Frame(dc, inside, COLOR_WINDOWFRAME);
  if (look.check != BST_CHECKED) return;
  // The X, corner to corner of the inside.
  const int n = kBox - 2;
  for (int i = 0; i < n; ++i) {
    Fill(dc, x + 1 + i, y + 1 + i, x + 2 + i, y + 2 + i, COLOR_WINDOWTEXT);
    Fill(dc, x + n - i, y + 1 + i, x + n - i + 1, y + 2 + i, COLOR_WINDOWTEXT);
  }
}

bool IsRadio(LONG_PTR t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

void DrawCheckKind(HWND hwnd, HDC dc, const ButtonLook& look, const RECT& client, HBRUSH brush) {
  FillRect(dc, &client, brush);
  const int w = client.right, h = client.bottom;
  const int boxX = look.leftText ? w - kBox : 0;
  const int boxY = (h - kBox) / 2;
  if (IsRadio(look.type))
    DrawRadio(dc, boxX, boxY, look);
  else
    DrawCheckBox(dc, boxX, boxY, look);
  std::string text = uidraw::WindowTextOf(hwnd);
  RECT area =
      look.leftText ? MakeRect(0, 0, w - kBox - kTextGap, h) : MakeRect(kBox + kTextGap, 0, w, h);
  const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  if (!look.enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  if (!text.empty()) DrawText(dc, text.data(), Count(text), &area, format);
  if (look.focus && !text.empty()) FocusAround(dc, TextBounds(dc, text, area, format), client);
}

void DrawGroupBox(HWND hwnd, HDC dc, const ButtonLook& look, const RECT& client, HBRUSH brush) {
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int w = client.right, h = client.bottom;
  uidraw::Frame(dc, MakeRect(0, tm.tmHeight / 2, w, h), COLOR_WINDOWFRAME);
  std::string text = uidraw::WindowTextOf(hwnd);
  if (text.empty()) return;
  const int left = tm.tmAveCharWidth;
  RECT area = MakeRect(left, 0, std::max(left, w - left), tm.tmHeight);
  const UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE;
  RECT cut = window::Intersect(uidraw::Inset(TextBounds(dc, text, area, format), -1, 0), client);
  if (!window::IsEmpty(cut)) FillRect(dc, &cut, brush);
  if (!look.enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(dc, text.data(), Count(text), &area, format);
}

}  // namespace

void DrawButton(HWND hwnd, HDC dc, const ButtonLook& look, HBRUSH brush) {
  RECT client{};
  GetClientRect(hwnd, &client);
  if (window::IsEmpty(client)) return;
  HGDIOBJ font = SelectObject(dc, static_cast<HGDIOBJ>(DrawingFont(look.font)));
  switch (look.type) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      DrawPushButton(hwnd, dc, look, client, brush);
      break;
    case BS_GROUPBOX:
      DrawGroupBox(hwnd, dc, look, client, brush);
      break;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      DrawCheckKind(hwnd, dc, look, client, brush);
      break;
    default:  // user buttons are drawn by their parent; unknown types as push buttons do
      if (look.type != BS_USERBUTTON && look.type != BS_OWNERDRAW)
        DrawPushButton(hwnd, dc, look, client, brush);
      break;
  }
  if (font != HGDIOBJ{}) SelectObject(dc, font);
}

}  // namespace platform::controls
