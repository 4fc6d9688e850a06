// Drawing a run of text on a DC: where it starts for the DC's alignment, the background of
// its cell, its glyphs, underline and strike-out, clipping to a rectangle, the drawing log
// and, on a printer, the page's text.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gdi/dc.h"
#include "gdi/font_engine.h"
#include "gdi/region_shape.h"

namespace platform::gdi::text {

using fonts::RealizedFont;

struct Run {
  std::shared_ptr<const RealizedFont> font;
  std::string text;
  std::vector<int> advances;    // device pixels, one a byte
  std::vector<uint8_t> hidden;  // empty, or one a byte: 1 draws nothing there (a tab's gap)
  std::vector<std::pair<int, int>> marks;  // more underlined spans (mnemonic prefixes), pixels
                                           // along the baseline from its start
  int x = 0, y = 0;                        // device point where the baseline starts
  UINT options = 0;                        // ETO_OPAQUE, ETO_CLIPPED
  std::optional<IRect> rect;               // their rectangle, device pixels
  bool opaqueCell = false;                 // fill the text cell with the background colour
  // GrayString: the text drawn in this colour through a 50% dither instead of the DC's
  // text colour.
  std::optional<uint32_t> grayInk;
};

// A device point, not cut to 16 bits.
struct DevicePoint {
  int x = 0, y = 0;
};

// The baseline start for text `width` pixels long whose reference point (device) is placed
// by alignment flags (TA_LEFT/RIGHT/CENTER, TA_TOP/BASELINE/BOTTOM), along the font's
// escapement.
DevicePoint AlignedStart(const RealizedFont& font, int refX, int refY, int width, UINT align);
// The point `distance` pixels along the font's baseline from a start.
DevicePoint AlongBaseline(const RealizedFont& font, int x, int y, int distance);

// Draws the run and logs it under `call`. The log's arguments are
// {x, y, options, has rectangle, left, top, right, bottom, count, advances...}.
void DrawRun(DC& dc, const Run& run, const char* call);

// The text rectangle of TextOut and DrawText in device pixels, sorted, its corners cut to 16
// bits as the device points of those calls are.
IRect TextDeviceRect(const DC& dc, const RECT& r);

// Fills a device rectangle of the DC with a colour (ETO_OPAQUE).
void FillDeviceRect(DC& dc, const IRect& rect, uint32_t pixel);

}  // namespace platform::gdi::text
