// A control window for the measuring tests: helpers to give lines fonts, layout records and
// paragraph formats, to lay out page frames as page layout would, and to ask the window's
// device context what the real faces measure.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pages/printer.h"
#include "core/layout/geometry.h"
#include "core/text/line_store.h"
#include "kal.h"
#include "testsupport/wndproc_fixture.h"

namespace geomtest {

class GeometryWindow : public wndproc::ControlWindow {
 public:
  explicit GeometryWindow(const wndproc::Options& options = {}) : ControlWindow(options) {}

  kal::WindowState* s() const { return state(); }

  // A font slot with the format, through the host's call.
  int16_t Font(const char* face, int16_t points, uint16_t style = 0) const {
    const int16_t id = KALCREATEFONT(hwnd(), -1, 0, face, points, style, 0, 0x00FFFFFF, 0, 0);
    EXPECT_GE(id, 0) << face << " " << points;
    return id;
  }

  // Gives every character of the line its font id.
  void SetIds(int32_t line, const std::vector<int16_t>& ids) const {
    kal::LineRecord* rec = kal::Line(s(), line);
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(ids.size(), static_cast<size_t>(rec->length));
    ASSERT_EQ(kal::ExpandLineCfmt(s(), line), 1);
    for (size_t i = 0; i < ids.size(); ++i) rec->fontIds[i] = ids[i];
  }
  // A compact line in one font.
  void SetLineFont(int32_t line, int16_t id) const {
    kal::LineRecord* rec = kal::Line(s(), line);
    ASSERT_NE(rec, nullptr);
    kal::CompactLineCfmt(s(), line);
    ASSERT_EQ(rec->fontIds, nullptr);
    rec->lineFontId = id;
  }

  // The line's layout record, made when it has none.
  kal::LineInfo* Info(int32_t line) const {
    kal::LineRecord* rec = kal::Line(s(), line);
    EXPECT_NE(rec, nullptr);
    if (!rec) return nullptr;
    if (!rec->lineInfo) {
      EXPECT_EQ(kal::AllocLineInfo(s(), line), 1);
    }
    return rec->lineInfo;
  }

  // A paragraph format entry; its id.
  int16_t AddFormat(const kal::ParaFormat& format) const {
    kal::Table<kal::ParaFormat>& t = s()->paraFormats;
    EXPECT_LT(t.count, t.capacity);
    t.items[t.count] = format;
    return t.count++;
  }

  // Paints the window, so that the screen-line tables hold the lines shown.
  // Paints the lines as the test laid them out: no rewrap moves their breaks or heights.
  void Paint() const {
    s()->wrapScope = 0;
    KALREPAINT(hwnd(), 0);
  }

  // What the window's device context measures for text in a slot's font.
  int TextWidth(int16_t slot, const std::string& text) const {
    HDC dc = s()->hDC;
    HFONT old = SelectObject(dc, s()->fontTable.items[slot].hFont);
    const int w = LOWORD(GetTextExtent(dc, text.data(), static_cast<int>(text.size())));
    SelectObject(dc, old);
    return w;
  }
  int CharWidth(int16_t slot, char c) const {
    HDC dc = s()->hDC;
    HFONT old = SelectObject(dc, s()->fontTable.items[slot].hFont);
    int w = 0;
    const auto code = static_cast<unsigned char>(c);
    GetCharWidth(dc, code, code, &w);
    SelectObject(dc, old);
    return w;
  }
  TEXTMETRIC Metrics(int16_t slot) const {
    HDC dc = s()->hDC;
    HFONT old = SelectObject(dc, s()->fontTable.items[slot].hFont);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    return tm;
  }

  // Page mode: makes the laid-out frames exactly these (as page layout leaves them).
  void SetFrames(const std::vector<kal::PageFrame>& frames) const {
    for (size_t i = 0; i < frames.size(); ++i) {
      ASSERT_EQ(kal::NewPageFrame(s(), static_cast<int16_t>(i)), 1);
      s()->pageFrames.items[i] = frames[i];
    }
    s()->pageFrames.count = static_cast<int16_t>(frames.size());
    s()->framesBuilt = 1;
    // Frames made by hand stay: the page view lays out no pages of its own.
    s()->pagePositioning = 0;
    s()->pageEndFrame = 0;
    s()->firstPageBottom = 0;
  }
  // Stores page-layout heights (printer pixels) that show as `screenPx` each on the screen.
  void SetLayoutHeights(const std::vector<int16_t>& screenPx) const {
    for (size_t i = 0; i < screenPx.size(); ++i) {
      kal::LineRecord* rec = kal::Line(s(), static_cast<int32_t>(i));
      ASSERT_NE(rec, nullptr);
      rec->lineHeight =
          static_cast<int16_t>(MulDiv(screenPx[i], s()->printerPxPerInchY, s()->pxPerInchY));
      ASSERT_EQ(kal::LineHeightPix(s(), static_cast<int32_t>(i)), screenPx[i])
          << "the printer resolution cannot carry this height";
    }
  }
};

// A text frame of a page.
inline kal::PageFrame TextFrame(int32_t first, int32_t last, int16_t x, int16_t y, int16_t width,
                                int16_t height) {
  kal::PageFrame f{};
  f.firstLine = first;
  f.lastLine = last;
  f.firstLineShown = f.lastLineShown = -1;
  // As page layout leaves a frame: its place in screen pixels in both pairs.
  f.pageX = f.screenX = x;
  f.pageY = f.screenY = y;
  f.width = width;
  f.height = height;
  f.background = 0x00FFFFFF;
  return f;
}

}  // namespace geomtest
