// A word-wrapped window whose styles are recorded and applied through the host calls, with the
// paragraph formats and fonts read back as a host reads them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "testsupport/typing_fixture.h"
#include "kal.h"

namespace styles {

// What a host reads of a line's paragraph.
struct Para {
  int16_t id = -1, style = -1, left = -1, first = -1, before = -1;
  uint16_t flags = 0xEEEE;
};

// What a host reads of a font slot.
struct Font {
  std::string face;
  int16_t size = -1;
  uint16_t bits = 0xEEEE;
  uint32_t color = 0xEEEEEEEE, back = 0xEEEEEEEE;
  int16_t charStyle = -1;
};

class StylesTest : public ::testing::Test {
 protected:
  typing::Window w{KAL_WORD_WRAP};
  kal::WindowState* s = w.s();
  HWND h = w.hwnd();

  FieldExchange Fields() const {
    FieldExchange r{};
    EXPECT_EQ(GETKALFIELDS(h, &r), 1);
    return r;
  }
  int16_t StyleCount() const { return Fields().styleCount; }
  int16_t FormatCount() const { return Fields().paraFormatCount; }
  // The style items are read from the window: no host call reads them back.
  const kal::StyleItem& Item(int16_t index) const { return s->styleItems.items[index]; }

  Para ParaOf(int32_t line) const {
    Para p;
    int16_t right = 0, tab = 0, aux = 0, shading = 0, after = 0, spacing = 0;
    uint16_t flags2 = 0;
    EXPECT_EQ(KALGETPARAINFO(h, line, &p.left, &right, &p.first, &tab, &p.style, &aux, &shading,
                             &flags2, &p.before, &after, &spacing, &p.flags),
              1);
    EXPECT_EQ(KALGETLINEINFO(h, line, &p.id, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr),
              1);
    return p;
  }
  int16_t FontIdAt(int32_t line, int16_t col) const { return KALGETCURFONT(h, line, col); }
  Font FontOf(int16_t id) const {
    Font f;
    char face[32] = {};
    EXPECT_EQ(GETFONTINFO(h, id, face, &f.size, &f.bits), 1) << "font " << id;
    f.face = face;
    EXPECT_EQ(KALGETTEXTCOLOR(h, id, &f.color, &f.back), 1);
    f.charStyle = KALGETFONTSTYLEID(h, id);
    return f;
  }
  Font FontAt(int32_t line, int16_t col) const { return FontOf(FontIdAt(line, col)); }

  // Begins recording a new style (or the one in use with the name); its index.
  int16_t Begin(const char* name, int16_t kind) { return KALEDITSTYLE(h, 1, name, 1, kind, 1); }
  int16_t Open(const char* name) { return KALEDITSTYLE(h, 1, name, 0, 0, 1); }
  int16_t End() { return KALEDITSTYLE(h, 0, nullptr, 0, 0, 1); }
  // The cursor paragraph's indents set directly (snap to grid is on: multiples of 90).
  void Indents(int16_t left, int16_t first) {
    const Para p = ParaOf(s->curLine);
    ASSERT_EQ(PARAINDENTTWIPS(h, left - p.left, 0, first - p.first, 0), 1);
  }
};

}  // namespace styles
