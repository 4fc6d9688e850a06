// DrawText: formatted text in a rectangle. The text is laid out in the DC's device pixels
// (so mapping modes whose y axis runs up lay lines downward on the page as well): '&'
// prefixes become underlined characters, lines break at CR, LF and CR LF and, with
// DT_WORDBREAK, between words (a word wider than the rectangle is broken where it stops
// fitting), tabs expand with DT_EXPANDTABS, and each line is placed by DT_LEFT/CENTER/RIGHT
// (DT_VCENTER and DT_BOTTOM for a single line). Lines are drawn top-left aligned whatever
// the DC's text alignment, clipped to the rectangle unless DT_NOCLIP.
#include <algorithm>
#include <cstring>

#include "gdi/dc.h"
#include "gdi/metafile_record.h"
#include "gdi/text_render.h"
#include "gdi/text_tabs.h"

namespace platform::gdi::text {

namespace {

struct Display {
  std::string chars;
  std::vector<uint8_t> marked;  // one a character: shown underlined (an '&' prefix)
};

Display StripPrefixes(const char* text, int count, bool prefixes) {
  Display d;
  for (int i = 0; i < count; ++i) {
    char c = text[i];
    bool mark = false;
    if (prefixes && c == '&') {
      if (i + 1 >= count) break;  // a last '&' shows nothing
      c = text[++i];
      mark = c != '&';
    }
    d.chars.push_back(c);
    d.marked.push_back(mark ? 1 : 0);
  }
  return d;
}

struct Line {
  size_t begin = 0, end = 0;
  std::vector<int> advances;
  std::vector<uint8_t> hidden;
  int width = 0;
};

class Layout {
 public:
  Layout(DC& dc, const RealizedFont& font, const Display& d, bool expandTabs, const TabStops& stops)
      : font_(font), d_(d), expand_(expandTabs), stops_(stops) {
    base_ = SpacedAdvances(dc, font, d.chars.data(), static_cast<int>(d.chars.size()), false);
  }

  // The advances of a stretch as one line (tabs counted from the line's start).
  Line Measure(size_t b, size_t e) const {
    Line l;
    l.begin = b;
    l.end = e;
    l.advances.assign(base_.begin() + static_cast<ptrdiff_t>(b),
                      base_.begin() + static_cast<ptrdiff_t>(e));
    if (expand_) {
      TabStops s = stops_;
      s.origin = 0;
      ExpandTabs(font_, d_.chars.data() + b, static_cast<int>(e - b), 0, s, l.advances, l.hidden);
    }
    l.width = Total(l.advances);
    return l;
  }

  // Breaks one paragraph into lines no wider than `limit` where it can.
  void Wrap(size_t b, size_t e, int limit, std::vector<Line>& out) const {
    size_t pos = b;
    do {
      Line whole = Measure(pos, e);
      size_t lastSpace = e;  // none yet
      size_t cut = e;
      int pen = 0;
      for (size_t k = pos; k < e; ++k) {
        const char c = d_.chars[k];
        if (c == ' ') {
          if (pen <= limit) lastSpace = k;
        } else if (pen + whole.advances[k - pos] > limit) {
          cut = k;
          break;
        }
        pen += whole.advances[k - pos];
      }
      if (cut == e) {
        out.push_back(std::move(whole));
        return;
      }
      size_t end, next;
      if (lastSpace != e && lastSpace > pos) {
        end = lastSpace;
        while (end > pos && d_.chars[end - 1] == ' ') --end;
        next = lastSpace;
        while (next < e && d_.chars[next] == ' ') ++next;
      } else {
        end = next = std::max(cut, pos + 1);
      }
      out.push_back(Measure(pos, end));
      pos = next;
    } while (pos < e);
  }

 private:
  const RealizedFont& font_;
  const Display& d_;
  bool expand_;
  TabStops stops_;
  std::vector<int> base_;
};

std::vector<Line> Lines(const Layout& layout, const Display& d, bool single, bool wrap, int limit) {
  std::vector<Line> lines;
  const size_t n = d.chars.size();
  if (single) {
    lines.push_back(layout.Measure(0, n));
    return lines;
  }
  size_t b = 0;
  while (true) {
    size_t e = b;
    while (e < n && d.chars[e] != '\r' && d.chars[e] != '\n') ++e;
    if (wrap && e > b)
      layout.Wrap(b, e, limit, lines);
    else
      lines.push_back(layout.Measure(b, e));
    if (e >= n) break;
    b = e + ((d.chars[e] == '\r' && e + 1 < n && d.chars[e + 1] == '\n') ? 2 : 1);
    if (b >= n) break;  // a break at the end starts no new line
  }
  return lines;
}

}  // namespace

int FormatText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  if (!text || !rect) return 0;
  if (count == -1) count = static_cast<int>(std::strlen(text));
  if (count <= 0 || count > 0xFFFF) return 0;
  DC* dc = LookupDC(hdc);
  if (!dc) return 0;
  const bool metafile = meta::IsMetafileDC(hdc);
  // DT_TABSTOP puts the characters per tab stop in the high byte, where the flags that
  // cannot go with it would be.
  int tabChars = 8;
  if (format & DT_TABSTOP) {
    tabChars = (format >> 8) & 0xFF;
    if (tabChars == 0) tabChars = 8;
    format &= 0x00FF;
  }
  auto font = fonts::FontOfDC(*dc);
  const TEXTMETRIC& tm = font->metrics;
  const int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  const IRect box = TextDeviceRect(*dc, *rect);

  Display d = StripPrefixes(text, count, !(format & DT_NOPREFIX));
  TabStops stops;
  stops.interval = std::max(1, tabChars * tm.tmAveCharWidth);
  Layout layout(*dc, *font, d, (format & DT_EXPANDTABS) != 0, stops);
  const bool single = (format & DT_SINGLELINE) != 0;
  std::vector<Line> lines =
      Lines(layout, d, single, (format & DT_WORDBREAK) != 0, box.right - box.left);
  const int height = lineHeight * static_cast<int>(lines.size());

  if (format & DT_CALCRECT) {
    // One line: the rectangle's right side moves to the text's end; several: the width stays
    // and the bottom moves to the last line.
    int32_t lx = 0, ly = 0;
    const int right = lines.size() == 1 ? box.left + lines[0].width : box.right;
    DeviceToLogical(*dc, right, box.top + height, &lx, &ly);
    if (lines.size() == 1) rect->right = static_cast<int16_t>(lx);
    rect->bottom = static_cast<int16_t>(ly);
    return LogicalLengthY(*dc, height);
  }

  int top = box.top;
  if (single && (format & DT_VCENTER))
    top = box.top + (box.bottom - box.top - lineHeight) / 2;
  else if (single && (format & DT_BOTTOM))
    top = box.bottom - lineHeight;
  const bool clip = !(format & DT_NOCLIP);
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    int left = box.left;
    if ((format & DT_CENTER) == DT_CENTER)
      left = box.left + (box.right - box.left - l.width) / 2;
    else if (format & DT_RIGHT)
      left = box.right - l.width;
    const int lineTop = top + lineHeight * static_cast<int>(i);
    if (metafile) {
      int32_t lx = 0, ly = 0;
      DeviceToLogical(*dc, left, lineTop, &lx, &ly);
      meta::RecordExtTextOut(hdc, lx, ly, clip ? ETO_CLIPPED : 0, clip ? rect : nullptr,
                             d.chars.data() + l.begin, static_cast<UINT>(l.end - l.begin), nullptr);
      continue;
    }
    Run run;
    run.font = font;
    run.text = d.chars.substr(l.begin, l.end - l.begin);
    run.advances = l.advances;
    run.hidden = l.hidden;
    int pen = 0;
    for (size_t k = l.begin; k < l.end; ++k) {
      int a = l.advances[k - l.begin];
      if (d.marked[k]) run.marks.emplace_back(pen, pen + a);
      pen += a;
    }
    run.x = left;
    run.y = lineTop + tm.tmAscent;
    if (clip) {
      run.options = ETO_CLIPPED;
      run.rect = box;
    }
    run.opaqueCell = dc->state.bkMode == OPAQUE;
    DrawRun(*dc, run, "DrawText");
  }
  return LogicalLengthY(*dc, height);
}

}  // namespace platform::gdi::text

extern "C" int DrawText(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format) {
  return platform::gdi::text::FormatText(dc, text, count, rect, format);
}
