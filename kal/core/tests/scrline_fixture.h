// A control window whose screen lines the tests draw directly, as the repaint driver would:
// frame 0 of the normal layout (or a laid-out frame) is set up, DrawScreenLine runs with the
// window's drawing log on, and the text runs, fills and lines drawn are read back.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/render/paint_cache.h"
#include "core/render/screen_line.h"
#include "core/tests/geometry_fixture.h"
#include "vlplatform/fonts.h"
#include "vlplatform/gdi.h"

namespace scrline {

struct Run {
  std::string text;
  platform::gdi::TextLogRun run;
  COLORREF textColor, bkColor;
  std::string face;
};

class LineWindow : public geomtest::GeometryWindow {
 public:
  explicit LineWindow(uint32_t style = KAL_WORD_WRAP) : GeometryWindow(Options(style)) {}

  static wndproc::Options Options(uint32_t style) {
    wndproc::Options o;
    o.kalStyle = style;
    o.width = 500;
    o.height = 300;
    return o;
  }

  // Frame 0 of the normal layout showing the document from line 0.
  void NormalFrame() const {
    kal::PageFrame& f = s()->pageFrames.items[0];
    f.kind = 0;
    f.firstLine = 0;
    f.lastLine = s()->lineCount - 1;
    f.firstLineShown = 0;
    f.lastLineShown = -1;
    f.screenX = 0;
    f.screenY = 0;
    f.visibleWidth = 9999;
    f.visibleHeight = s()->textHeight;
    f.firstScreenLine = 0;
    f.textXOffset = 0;
    s()->curFrame = 0;
    s()->topLine = 0;
  }

  // Draws the rows of the current frame and keeps what was logged.
  void Draw(int32_t first = 0, int32_t last = 99) {
    platform::gdi::StartWindowLog(hwnd());
    kal::DrawScreenLine(s(), first, last);
    log_ = platform::gdi::WindowLog(hwnd());
    platform::gdi::StopWindowLog(hwnd());
  }
  // Draws frame 0 of the normal layout whole.
  void DrawAll() {
    NormalFrame();
    Draw();
  }

  const std::vector<platform::gdi::DrawLogEntry>& log() const { return log_; }

  // The text calls drawn, with their runs (empty fills left out).
  std::vector<Run> Texts() const {
    std::vector<Run> out;
    for (const auto& e : log_) {
      auto r = platform::gdi::ReadTextRun(e);
      if (!r || e.text.empty()) continue;
      out.push_back({e.text, *r, e.textColor, e.bkColor, e.face});
    }
    return out;
  }
  // The empty opaque fills drawn (ExtTextOut without text).
  std::vector<Run> Fills() const {
    std::vector<Run> out;
    for (const auto& e : log_) {
      auto r = platform::gdi::ReadTextRun(e);
      if (!r || !e.text.empty() || !r->hasRect) continue;
      out.push_back({e.text, *r, e.textColor, e.bkColor, e.face});
    }
    return out;
  }
  std::optional<Run> FindText(const std::string& text) const {
    for (const Run& r : Texts())
      if (r.text == text) return r;
    return std::nullopt;
  }
  bool Has(const std::string& text) const { return FindText(text).has_value(); }
  size_t CountCalls(const std::string& call) const {
    size_t n = 0;
    for (const auto& e : log_) n += e.call == call;
    return n;
  }

  // The line's flags, set as word wrap leaves them.
  void Flags(int32_t line, uint32_t flags) const { kal::Line(s(), line)->lineFlags = flags; }
  void Para(int32_t line, int16_t id) const { kal::Line(s(), line)->paraId = id; }

 private:
  std::vector<platform::gdi::DrawLogEntry> log_;
};

}  // namespace scrline
