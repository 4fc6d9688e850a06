// What the font tests share: a host with control windows, the LOGFONT a slot's font was made
// from, and a short way to ask for a format.
#pragma once

#include <cstring>
#include <string>

#include "testsupport/create_support.h"
#include "format/fonts/font_slots.h"
#include "vlplatform/printers.h"

namespace fonts {

using create::State;

inline LOGFONT MadeFrom(HFONT font) {
  LOGFONT lf{};
  EXPECT_EQ(GetObject(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
  return lf;
}

inline std::string FaceOf(const LOGFONT& lf) {
  char face[LF_FACESIZE + 1] = {};
  std::memcpy(face, lf.lfFaceName, LF_FACESIZE);
  return face;
}

struct Format {
  const char* face = "Arial";
  int16_t points = 12;
  uint16_t bits = 0;
  COLORREF text = 0;
  COLORREF back = 0x00FFFFFF;
};

// The id FindOrAddFont answers for the format, starting from `current`.
inline int16_t Find(kal::WindowState* s, const Format& f, int16_t current = 0) {
  return kal::FindOrAddFont(s, s->hDC, current, f.face, f.points, f.bits, f.text, f.back, 0, 0, 0,
                            1, 0);
}

inline const kal::FontEntry& Slot(kal::WindowState* s, int16_t id) {
  return s->fontTable.items[id];
}

class FontWindows : public create::HostedWindows {
 protected:
  void SetUp() override {
    create::HostedWindows::SetUp();
    platform::user::ClearLog();
    KALRESETLASTMESSAGE();
  }
  void TearDown() override {
    create::HostedWindows::TearDown();
    KALSETFLAGS(HWND{}, 0, 0x4);
  }
  HWND Window(uint32_t bits = KAL_WORD_WRAP) {
    CreateArgs a = create::Args(host_, bits);
    HWND w = Make(a);
    EXPECT_NE(w, HWND{});
    if (kal::WindowState* s = State(w)) s->reuseEqual = 1;
    return w;
  }
  // Errors are recorded rather than shown.
  static void Silence(HWND w) { KALSETFLAGS(w, 1, 0x4); }
  static int16_t LastMessage() {
    char text[200] = {};
    char tag[100] = {};
    return KALGETLASTMESSAGE(text, tag);
  }
};

}  // namespace fonts
