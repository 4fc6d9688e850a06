// Painting an edit control: the lines the layout made, from the first one shown, scrolled
// left by the view's offset and clipped to the format rectangle. Each line is drawn in runs
// between tabs and selection ends, each run where the view's own measuring puts it, so the
// text shows exactly where the caret and the mouse find it.
#include <algorithm>
#include <string>
#include <vector>

#include "controls/edit_state.h"
#include "controls/text_metrics.h"
#include "user/ui_drawing.h"

namespace platform::controls {

namespace {

struct Colors {
  COLORREF text, back;
};

// The cuts of a line [0, length): tab characters stand alone, and the selection's ends.
std::vector<size_t> Cuts(const char* line, size_t length, bool tabs, size_t selFrom, size_t selTo) {
  std::vector<size_t> cuts{0, length};
  for (size_t i = 0; tabs && i < length; ++i) {
    if (line[i] == '\t') {
      cuts.push_back(i);
      cuts.push_back(i + 1);
    }
  }
  for (size_t c : {selFrom, selTo})
    if (c > 0 && c < length) cuts.push_back(c);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  return cuts;
}

void DrawLine(HDC dc, const EditState& st, size_t index, int top, int height, bool showSel,
              const Colors& normal) {
  const EditLine& line = st.layout.Line(index);
  const char* chars = st.text.text().data() + line.start;
  // The selection within this line, in characters from its start.
  size_t selFrom = 0, selTo = 0;
  if (showSel) {
    size_t a = std::clamp(st.text.selStart(), line.start, line.start + line.length);
    size_t b = std::clamp(st.text.selEnd(), line.start, line.start + line.length);
    selFrom = a - line.start;
    selTo = b - line.start;
  }
  const int origin = st.formatRect.left - st.xOffset;
  const std::vector<size_t> cuts = Cuts(chars, line.length, st.multiline, selFrom, selTo);
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    const size_t a = cuts[k], b = cuts[k + 1];
    const int x0 = origin + MeasureLine(st, chars, a);
    const int x1 = origin + MeasureLine(st, chars, b);
    const bool selected = a >= selFrom && b <= selTo && selFrom < selTo;
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : normal.text);
    SetBkColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHT) : normal.back);
    RECT cell = uidraw::MakeRect(x0, top, x1, top + height);
    const bool tab = st.multiline && chars[a] == '\t';
    if (tab) {
      if (selected) uidraw::Fill(dc, cell, COLOR_HIGHLIGHT);
      continue;
    }
    std::string shown = st.passwordChar && !st.multiline ? std::string(b - a, st.passwordChar)
                                                         : std::string(chars + a, b - a);
    ExtTextOut(dc, x0, top, selected ? ETO_OPAQUE : 0, selected ? &cell : nullptr, shown.data(),
               static_cast<UINT>(shown.size()), nullptr);
  }
}

}  // namespace

void PaintEdit(HWND hwnd, EditState& st, HDC dc, HBRUSH brush) {
  RECT client{};
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, brush);
  if (st.layout.Count() == 0) return;
  HGDIOBJ font = SelectObject(dc, static_cast<HGDIOBJ>(DrawingFont(st.font)));
  Colors normal{GetTextColor(dc), GetBkColor(dc)};
  if (!IsWindowEnabled(hwnd)) normal.text = GetSysColor(COLOR_GRAYTEXT);
  const bool showSel = st.text.hasSelection() && (st.focus || (EditStyle(hwnd) & ES_NOHIDESEL));
  const int height = LineHeight(st);
  int saved = SaveDC(dc);
  IntersectClipRect(dc, st.formatRect.left, st.formatRect.top, st.formatRect.right,
                    st.formatRect.bottom);
  const size_t first = st.multiline ? std::min(st.topLine, st.layout.Count() - 1) : 0;
  const size_t last = st.multiline ? st.layout.Count() : 1;
  for (size_t i = first; i < last; ++i) {
    const long long top = st.formatRect.top + static_cast<long long>(i - first) * height;
    if (top >= st.formatRect.bottom) break;
    DrawLine(dc, st, i, static_cast<int>(top), height, showSel, normal);
  }
  RestoreDC(dc, saved);
  if (font != HGDIOBJ{}) SelectObject(dc, font);
}

}  // namespace platform::controls
