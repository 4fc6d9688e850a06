// Shared by the font and text tests: a white true-colour screen DC that logs its calls,
// fonts by face and height, and reading back where pixels of a colour were drawn.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <utility>

#include "gdi/dc.h"
#include "vlplatform/fonts.h"
#include "vlplatform/gdi.h"
#include "windows.h"

namespace fonts_test {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The screen as a DC: 24 bits, wiped white, logging. Resolutions other than 96 dpi are
// given to the DC as a device of that resolution would have them.
inline HDC ScreenDC(int dpi = 96) {
  platform::gdi::SetScreenDepth(24);
  HDC dc = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  EXPECT_NE(dc, HDC{});
  PatBlt(dc, 0, 0, 640, 480, WHITENESS);
  if (dpi != 96) {
    platform::gdi::DC* d = platform::gdi::LookupDC(dc);
    d->caps.logPixelsX = dpi;
    d->caps.logPixelsY = dpi;
  }
  platform::gdi::StartDCLog(dc);
  return dc;
}

inline LOGFONT Describe(const char* face, int height, BYTE charSet = DEFAULT_CHARSET,
                        BYTE pitchAndFamily = 0, int weight = FW_NORMAL, int escapement = 0) {
  LOGFONT lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = static_cast<int16_t>(height);
  lf.lfWeight = static_cast<int16_t>(weight);
  lf.lfEscapement = static_cast<int16_t>(escapement);
  lf.lfCharSet = charSet;
  lf.lfPitchAndFamily = pitchAndFamily;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

inline HFONT MakeFont(const char* face, int height, BYTE charSet = DEFAULT_CHARSET,
                      BYTE pitchAndFamily = 0, int weight = FW_NORMAL, int escapement = 0) {
  LOGFONT lf = Describe(face, height, charSet, pitchAndFamily, weight, escapement);
  return CreateFontIndirect(&lf);
}

// Pixels of the DC's surface, device coordinates of the DC.
inline uint32_t PixelAt(HDC dc, int x, int y) {
  platform::gdi::DC* d = platform::gdi::LookupDC(dc);
  return d->surface->Get(x + d->originX, y + d->originY);
}

struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // right, bottom exclusive
  int count = 0;
  bool Empty() const { return count == 0; }
};

// Where pixels other than white lie (or, with a colour, pixels of that colour).
inline Box InkBox(HDC dc, int onlyColor = -1) {
  platform::gdi::DC* d = platform::gdi::LookupDC(dc);
  const platform::gdi::Surface& s = *d->surface;
  Box b;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      uint32_t p = s.Get(x, y) & 0xFFFFFF;
      bool hit = onlyColor < 0 ? p != 0xFFFFFF : p == static_cast<uint32_t>(onlyColor);
      if (!hit) continue;
      b.left = std::min(b.left, x - d->originX);
      b.top = std::min(b.top, y - d->originY);
      b.right = std::max(b.right, x - d->originX + 1);
      b.bottom = std::max(b.bottom, y - d->originY + 1);
      ++b.count;
    }
  return b;
}

inline std::set<std::pair<int, int>> PixelsOf(HDC dc, uint32_t pixel) {
  platform::gdi::DC* d = platform::gdi::LookupDC(dc);
  const platform::gdi::Surface& s = *d->surface;
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x)
      if ((s.Get(x, y) & 0xFFFFFF) == pixel) out.insert({x - d->originX, y - d->originY});
  return out;
}

inline void Wipe(HDC dc) { PatBlt(dc, 0, 0, 640, 480, WHITENESS); }

// The text runs logged on the DC, in order.
inline std::vector<platform::gdi::TextLogRun> Runs(HDC dc) {
  std::vector<platform::gdi::TextLogRun> runs;
  for (const auto& e : platform::gdi::DCLog(dc))
    if (auto r = platform::gdi::ReadTextRun(e)) runs.push_back(*r);
  return runs;
}

inline std::vector<platform::gdi::DrawLogEntry> TextEntries(HDC dc) {
  std::vector<platform::gdi::DrawLogEntry> out;
  for (const auto& e : platform::gdi::DCLog(dc))
    if (platform::gdi::ReadTextRun(e)) out.push_back(e);
  return out;
}

// A test-name part made of a face name and numbers ("Times New Roman", -16 -> TimesNewRoman_m16).
inline std::string NamePart(const std::string& text) {
  std::string out;
  for (char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      out += c;
    else if (c == '-')
      out += 'm';
  }
  return out.empty() ? "empty" : out;
}

inline std::string FaceOf(HDC dc) {
  char face[LF_FACESIZE] = {};
  GetTextFace(dc, sizeof face, face);
  return face;
}

}  // namespace fonts_test
