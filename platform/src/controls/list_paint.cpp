/*
 * Draws the visible rows of a list, either by itself or by sending WM_DRAWITEM to the parent.
 * DrawListItems walks down from `top`, and DrawListItem sets the font and picks the way of drawing
 * for each row. An owner may destroy the window while it draws, so the window is checked again
 * after each row.
 */
#include "controls/list_paint.h"

#include <algorithm>

#include "controls/control_notify.h"
#include "controls/text_metrics.h"
#include "user/ui_drawing.h"

namespace platform::controls {

namespace {

// Pixels from the cell's left edge to its text.
constexpr int kTextIndent = 2;

void SendDrawItem(HDC dc, const ListModel& list, const ListPaint& how, int index, const RECT& cell,
                  UINT state) {
  HWND parent = GetParent(how.window);
  if (parent == HWND{}) return;
  DRAWITEMSTRUCT dis{};
  dis.CtlType = how.ctlType;
  dis.CtlID = ControlId(how.window);
  dis.itemID = static_cast<UINT>(index);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = state;
  dis.hwndItem = how.window;
  dis.hDC = dc;
  dis.rcItem = cell;
  dis.itemData = list.Valid(index) ? list.At(index).data : 0;
  SendMessage(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void DrawTextItem(HDC dc, const ListModel& list, const ListPaint& how, int index, const RECT& cell,
                  UINT state) {
  const bool selected = (state & ODS_SELECTED) != 0;
  // Kept so that one row's highlight or gray doesn't carry over to the next.
  COLORREF text = GetTextColor(dc), back = GetBkColor(dc);
  if (selected) {
    uidraw::Fill(dc, cell, COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
  } else if (state & ODS_DISABLED) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  if (list.Valid(index) && list.hasStrings) {
    const std::string& s = list.At(index).text;
    const int count = static_cast<int>(std::min<size_t>(s.size(), 0x7FFF));
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    const int x = cell.left + kTextIndent;
    // Centres the line: a 13-pixel font in a 16-pixel row starts 1 pixel down. A font taller than
    // the row starts at its top.
    const int y = cell.top + std::max(0, (cell.bottom - cell.top - tm.tmHeight) / 2);
    int saved = SaveDC(dc);
    IntersectClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
    if (how.tabStops) {
      // Tab stops in dialog units of the list's font, as LB_SETTABSTOPS gives them.
      std::vector<int> stops;
      // A dialog unit is a quarter of the average character width: 32 units at 8 pixels give 64.
      // Multiplying first keeps the fraction until the end.
      for (int du : *how.tabStops) stops.push_back(du * tm.tmAveCharWidth / 4);
      if (stops.empty()) stops.push_back(32 * tm.tmAveCharWidth / 4);
      // The last `x` makes the stops count from the start of the text, not from the edge of the
      // window.
      TabbedTextOut(dc, x, y, s.data(), count, static_cast<int>(stops.size()), stops.data(), x);
    } else {
      TextOut(dc, x, y, s.data(), count);
    }
    // Takes the cell's clipping off again. The colours go back to those at SaveDC, possibly the
    // highlight, so they are still reset below.
    RestoreDC(dc, saved);
  }
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  if (state & ODS_FOCUS) DrawFocusRect(dc, &cell);
}

}  // namespace

void DrawListItem(HDC dc, const ListModel& list, const ListPaint& how, int index, const RECT& cell,
                  UINT state) {
  if (!how.enabled) state |= ODS_DISABLED;
  HGDIOBJ font = SelectObject(dc, static_cast<HGDIOBJ>(DrawingFont(how.font)));
  if (how.ownerDraw)
    SendDrawItem(dc, list, how, index, cell, state);
  else
    DrawTextItem(dc, list, how, index, cell, state);
  // The font is put back only while the window exists, as the owner may have destroyed it in
  // WM_DRAWITEM.
  if (font != HGDIOBJ{} && IsWindow(how.window)) SelectObject(dc, font);
}

void DrawListItems(HDC dc, const ListModel& list, const ListPaint& how, const RECT& area,
                   HBRUSH brush, int caret) {
  FillRect(dc, &area, brush);
  int y = area.top;
  // A row cut off by the bottom edge is drawn too: an area 40 high with 16-pixel rows gets three,
  // at 0, 16 and 32.
  for (int i = list.top; i < list.Count() && y < area.bottom; ++i) {
    const int h = list.HeightOf(i);
    RECT cell = uidraw::MakeRect(area.left, y, area.right, y + h);
    UINT state = (list.IsSelected(i) ? ODS_SELECTED : 0) | (i == caret ? ODS_FOCUS : 0);
    DrawListItem(dc, list, how, i, cell, state);
    if (!IsWindow(how.window)) return;
    y += h;
  }
}

}  // namespace platform::controls
