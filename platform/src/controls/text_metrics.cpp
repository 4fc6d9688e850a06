#include "controls/text_metrics.h"

#include <climits>

namespace platform::controls {

namespace {

// One information context of the screen per thread, kept for measuring. A font is selected
// only for the length of one measurement, so the program may delete it at any time.
class ScreenIC {
 public:
  ~ScreenIC() {
    if (ic_ != HDC{}) DeleteDC(ic_);
  }
  HDC Get() {
    if (ic_ == HDC{}) ic_ = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    return ic_;
  }

 private:
  HDC ic_{};
};

thread_local ScreenIC t_screen;

// Selects the font into the thread's context for one measurement.
class Selected {
 public:
  explicit Selected(HFONT font) : dc_(t_screen.Get()) {
    if (dc_ != HDC{}) previous_ = SelectObject(dc_, DrawingFont(font));
  }
  ~Selected() {
    if (dc_ != HDC{} && previous_ != HFONT{}) SelectObject(dc_, previous_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HFONT previous_{};
};

}  // namespace

HFONT DrawingFont(HFONT font) {
  return font != HFONT{} ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

FontBox MeasureFont(HFONT font) {
  Selected s(font);
  TEXTMETRIC tm{};
  if (s.dc() == HDC{} || !GetTextMetrics(s.dc(), &tm) || tm.tmHeight <= 0) return FontBox{8, 16};
  return FontBox{tm.tmAveCharWidth > 0 ? tm.tmAveCharWidth : 1, tm.tmHeight};
}

int TextWidth(HFONT font, const char* text, size_t count) {
  if (!text || count == 0) return 0;
  Selected s(font);
  if (s.dc() == HDC{}) return 0;
  // Extents are 16-bit: long text is measured a short piece at a time.
  constexpr size_t kPiece = 64;
  long long width = 0;
  while (count > 0) {
    int piece = static_cast<int>(count < kPiece ? count : kPiece);
    SIZE size{};
    if (!GetTextExtentPoint(s.dc(), text, piece, &size)) break;
    width += static_cast<uint16_t>(size.cx);
    text += piece;
    count -= static_cast<size_t>(piece);
  }
  return width > INT_MAX ? INT_MAX : static_cast<int>(width);
}

}  // namespace platform::controls
