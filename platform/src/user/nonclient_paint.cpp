// The non-client area, drawn with the system colours and metrics:
//  - a border is one line of COLOR_WINDOWFRAME;
//  - a thick frame and a dialog frame are a band between two such lines: the border colour
//    (active or inactive) for a thick frame, with the sizing marks across it, and the
//    caption colour for a dialog frame, as Windows 3.1 drew modal frames;
//  - the caption bar (SM_CYCAPTION, sharing its top line with the frame) in the active or
//    inactive caption colour with a line below it, the system-menu box at its left, the
//    minimize and maximize (or restore) boxes at its right, and the text centred between in
//    the System font;
//  - the menu bar (SM_CYMENU and a line below it) with each item's text;
//  - the window's scroll bars (scroll_paint.cpp).
// The positions are the ones hit testing reads (nonclient.cpp).
#include "user/nonclient_paint.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "user/menu_object.h"
#include "user/nonclient.h"
#include "user/rect_math.h"
#include "user/scroll_paint.h"
#include "user/ui_drawing.h"
#include "user/window_record.h"

namespace platform::window {

namespace {

using uidraw::Fill;

struct Frame {
  int width = 0, height = 0;  // the window's size
  int fx = 0, fy = 0;         // the frame on each side
  bool active = false;
};

int CaptionHeight() { return GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER); }

void DrawFrame(HDC dc, const Window& w, const Frame& f) {
  if (f.fx <= 0 && f.fy <= 0) return;
  const int W = f.width, H = f.height, fx = f.fx, fy = f.fy;
  uidraw::Frame(dc, MakeRect(0, 0, W, H), COLOR_WINDOWFRAME);
  if (fx <= 1 && fy <= 1) return;
  const bool thick = (w.style & WS_THICKFRAME) != 0;
  const int band = thick ? (f.active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                         : (f.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  Fill(dc, 1, 1, W - 1, fy - 1, band);
  Fill(dc, 1, H - fy + 1, W - 1, H - 1, band);
  Fill(dc, 1, fy - 1, fx - 1, H - fy + 1, band);
  Fill(dc, W - fx + 1, fy - 1, W - 1, H - fy + 1, band);
  uidraw::Frame(dc, MakeRect(fx - 1, fy - 1, W - fx + 1, H - fy + 1), COLOR_WINDOWFRAME);
  if (!thick) return;
  // The sizing marks: where a corner's part of the frame ends.
  const int corner = GetSystemMetrics(SM_CXSIZE) + fx;
  for (int x : {corner, W - corner - 1}) {
    Fill(dc, x, 0, x + 1, fy, COLOR_WINDOWFRAME);
    Fill(dc, x, H - fy, x + 1, H, COLOR_WINDOWFRAME);
  }
  for (int y : {corner, H - corner - 1}) {
    Fill(dc, 0, y, fx, y + 1, COLOR_WINDOWFRAME);
    Fill(dc, W - fx, y, W, y + 1, COLOR_WINDOWFRAME);
  }
}

// The system-menu box: a bar with its shadow on the face, a line at its right.
void DrawSystemBox(HDC dc, const RECT& box) {
  Fill(dc, box.left, box.top, box.right - 1, box.bottom, COLOR_BTNFACE);
  Fill(dc, box.right - 1, box.top, box.right, box.bottom, COLOR_WINDOWFRAME);
  const int w = 13, h = 4;
  const int x = box.left + (box.right - 1 - box.left - w) / 2;
  const int y = box.top + (box.bottom - box.top - h) / 2;
  Fill(dc, x + 1, y + 1, x + w + 1, y + h + 1, COLOR_BTNSHADOW);
  uidraw::Frame(dc, MakeRect(x, y, x + w, y + h), COLOR_WINDOWFRAME);
  Fill(dc, x + 1, y + 1, x + w - 1, y + h - 1, COLOR_BTNHIGHLIGHT);
}

enum class SizeGlyph { Minimize, Maximize, Restore };

// A minimize, maximize or restore box: a line at its left and a raised face with the arrows.
void DrawSizeBox(HDC dc, const RECT& box, SizeGlyph glyph) {
  Fill(dc, box.left, box.top, box.left + 1, box.bottom, COLOR_WINDOWFRAME);
  RECT face = MakeRect(box.left + 1, box.top, box.right, box.bottom);
  uidraw::RaisedFace(dc, face, 1, 2);
  switch (glyph) {
    case SizeGlyph::Minimize:
      uidraw::DrawArrow(dc, face, uidraw::Arrow::Down, COLOR_BTNTEXT);
      break;
    case SizeGlyph::Maximize:
      uidraw::DrawArrow(dc, face, uidraw::Arrow::Up, COLOR_BTNTEXT);
      break;
    case SizeGlyph::Restore: {
      // Both arrows, one above the other.
      const int mid = (face.top + face.bottom) / 2, size = 3;
      uidraw::DrawArrow(dc, MakeRect(face.left, mid - 2 * size, face.right, mid), uidraw::Arrow::Up,
                        COLOR_BTNTEXT, size);
      uidraw::DrawArrow(dc, MakeRect(face.left, mid, face.right, mid + 2 * size),
                        uidraw::Arrow::Down, COLOR_BTNTEXT, size);
      break;
    }
  }
}

void DrawCaption(HDC dc, const Window& w, const Frame& f) {
  const int top = f.fy, bottom = f.fy + CaptionHeight();  // the last row is the line below
  const int left = f.fx, right = f.width - f.fx;
  if (right <= left || bottom <= top) return;
  Fill(dc, left, top, right, bottom - 1, f.active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  Fill(dc, left, bottom - 1, right, bottom, COLOR_WINDOWFRAME);
  const int box = GetSystemMetrics(SM_CXSIZE);
  int textLeft = left, textRight = right;
  if (w.style & WS_SYSMENU) {
    DrawSystemBox(dc, MakeRect(left, top, left + box, bottom - 1));
    textLeft += box;
  }
  if (w.style & WS_MAXIMIZEBOX) {
    SizeGlyph g = (w.style & WS_MAXIMIZE) ? SizeGlyph::Restore : SizeGlyph::Maximize;
    DrawSizeBox(dc, MakeRect(textRight - box, top, textRight, bottom - 1), g);
    textRight -= box;
  }
  if (w.style & WS_MINIMIZEBOX) {
    DrawSizeBox(dc, MakeRect(textRight - box, top, textRight, bottom - 1), SizeGlyph::Minimize);
    textRight -= box;
  }
  if (w.text.empty() || textRight <= textLeft) return;
  // Centred where it fits, else from the left and cut at the right, in the System font.
  HGDIOBJ font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  const int count = static_cast<int>(w.text.size() < 0x7FFF ? w.text.size() : 0x7FFF);
  SIZE extent{};
  GetTextExtentPoint(dc, w.text.data(), count, &extent);
  RECT area = MakeRect(textLeft, top, textRight, bottom - 1);
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  format |= extent.cx <= textRight - textLeft ? DT_CENTER : DT_LEFT;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(f.active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  DrawText(dc, w.text.data(), count, &area, format);
  SelectObject(dc, font);
}

struct BarItem {
  std::string text;
  UINT flags = 0;
};

std::vector<BarItem> MenuBarItems(HWND hwnd) {
  std::vector<BarItem> out;
  menu::Menu* m = menu::Get(GetMenu(hwnd));
  if (!m) return out;
  for (const menu::MenuItem& item : m->items) {
    if (item.flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) continue;
    BarItem b;
    b.text = item.text.substr(0, item.text.find('\t'));
    b.flags = item.flags;
    out.push_back(std::move(b));
  }
  return out;
}

// The menu bar's row: its items from the left, each with an average character's room on
// either side of its text, greyed items in COLOR_GRAYTEXT and a highlighted one inverted.
void DrawMenuRow(HDC dc, HWND hwnd, const Window& w, const Frame& f) {
  const int top = f.fy + (HasCaption(w.style) ? CaptionHeight() : 0);
  const int bottom = top + GetSystemMetrics(SM_CYMENU);
  const int left = f.fx, right = f.width - f.fx;
  if (right <= left) return;
  Fill(dc, left, top, right, bottom, COLOR_MENU);
  Fill(dc, left, bottom, right, bottom + 1, COLOR_WINDOWFRAME);
  HGDIOBJ font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int pad = tm.tmAveCharWidth;
  SetBkMode(dc, TRANSPARENT);
  int x = left;
  for (const BarItem& item : MenuBarItems(hwnd)) {
    if (x >= right) break;
    const int count = static_cast<int>(item.text.size() < 0x7FFF ? item.text.size() : 0x7FFF);
    RECT measure = MakeRect(0, 0, 0, 0);
    DrawText(dc, item.text.data(), count, &measure, DT_SINGLELINE | DT_CALCRECT);
    RECT cell = MakeRect(x, top, x + measure.right + 2 * pad, bottom);
    int text = COLOR_MENUTEXT;
    if (item.flags & MF_HILITE) {
      Fill(dc, cell, COLOR_HIGHLIGHT);
      text = COLOR_HIGHLIGHTTEXT;
    }
    if (item.flags & MF_GRAYED) text = COLOR_GRAYTEXT;
    SetTextColor(dc, GetSysColor(text));
    RECT textRect = MakeRect(cell.left + pad, top, cell.right < right ? cell.right : right, bottom);
    DrawText(dc, item.text.data(), count, &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    x = cell.right;
  }
  SelectObject(dc, font);
}

// The windows whose frames have been painted, each kept by its record so that a new window
// reusing a handle value starts unpainted.
struct Shown {
  std::mutex lock;
  std::unordered_map<uint16_t, std::weak_ptr<Window>> windows;
};

Shown& shown() {
  static Shown* s = new Shown;  // outlives windows destroyed during exit
  return *s;
}

void MarkShown(const WindowPtr& w) {
  Shown& s = shown();
  std::lock_guard<std::mutex> g(s.lock);
  if (s.windows.size() > 256) {
    for (auto it = s.windows.begin(); it != s.windows.end();)
      it = it->second.expired() ? s.windows.erase(it) : std::next(it);
  }
  s.windows[HandleValue(w->hwnd)] = w;
}

// The window and the frame it shows; null when nothing is to be drawn.
WindowPtr Drawable(HWND hwnd, Frame& f) {
  WindowPtr w = Find(hwnd);
  if (!w || w->isDesktop || (w->style & WS_MINIMIZE) || !IsWindowVisible(hwnd)) return nullptr;
  f.width = Width(w->rect);
  f.height = Height(w->rect);
  f.fx = FrameWidth(w->style, w->exStyle);
  f.fy = FrameHeight(w->style, w->exStyle);
  f.active = w->ncActive;
  return w;
}

}  // namespace

void PaintNonClient(HWND hwnd) {
  Frame f;
  WindowPtr w = Drawable(hwnd, f);
  if (!w) return;
  HDC dc = GetWindowDC(hwnd);
  if (dc == HDC{}) return;
  DrawFrame(dc, *w, f);
  if (HasCaption(w->style)) DrawCaption(dc, *w, f);
  if (HasMenuBar(hwnd)) DrawMenuRow(dc, hwnd, *w, f);
  scroll::DrawWindowBars(hwnd, dc);
  ReleaseDC(hwnd, dc);
  MarkShown(w);
}

bool FrameShown(HWND hwnd) {
  WindowPtr w = Find(hwnd);
  if (!w) return false;
  Shown& s = shown();
  std::lock_guard<std::mutex> g(s.lock);
  auto it = s.windows.find(HandleValue(hwnd));
  return it != s.windows.end() && it->second.lock() == w;
}

bool RefreshNonClient(HWND hwnd) {
  if (!FrameShown(hwnd) || !IsWindowVisible(hwnd)) return false;
  PaintNonClient(hwnd);
  return true;
}

void PaintMenuBar(HWND hwnd) {
  Frame f;
  WindowPtr w = Drawable(hwnd, f);
  if (!w || !HasMenuBar(hwnd) || !FrameShown(hwnd)) return;
  HDC dc = GetWindowDC(hwnd);
  if (dc == HDC{}) return;
  DrawMenuRow(dc, hwnd, *w, f);
  ReleaseDC(hwnd, dc);
}

}  // namespace platform::window
