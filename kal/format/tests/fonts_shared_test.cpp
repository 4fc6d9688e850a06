// Fonts shared by windows through the library's cache, face substitution, character sets
// and the font enumeration callback.
#include <algorithm>

#include "format/tests/fonts_fixture.h"

using namespace fonts;

namespace {

// Differs from the ANSI, DEFAULT, SYMBOL and OEM values, so a font that carries it can only have
// taken it from the override.
constexpr int16_t kOtherCharset = 238;

class FontShared : public FontWindows {};

// Both windows ask for the same face, size and style, so their slots hold one handle and one cache
// index, and the entry counts one use for each slot.
TEST_F(FontShared, TwoWindowsShareOneFontWhichOutlivesTheFirst) {
  HWND one = Window();
  HWND two = Window();
  kal::WindowState* a = State(one);
  kal::WindowState* b = State(two);
  int16_t ia = Find(a, {"Times New Roman", 15, kal::CS_ITALIC});
  int16_t ib = Find(b, {"Times New Roman", 15, kal::CS_ITALIC});
  HFONT font = Slot(a, ia).hFont;
  ASSERT_NE(font, HFONT{});
  EXPECT_EQ(Slot(b, ib).hFont, font);
  int16_t entry = Slot(a, ia).cacheIndex;
  ASSERT_GE(entry, 0);
  EXPECT_EQ(Slot(b, ib).cacheIndex, entry);
  EXPECT_EQ(kal::Lib().fontCache[entry].useCount, 2);

  // Closing a window gives back only its own use: the count falls from 2 to 1 and the handle still
  // answers GetObject.
  EXPECT_EQ(CLOSEKAL(one, 0), 1);
  ASSERT_NE(kal::Lib().fontCache, nullptr);
  EXPECT_EQ(kal::Lib().fontCache[entry].useCount, 1);
  EXPECT_EQ(MadeFrom(font).lfItalic, 1);
  EXPECT_EQ(Slot(b, ib).hFont, font);
  // A font given back stays for the next request.
  kal::FreeFontSlot(b, ib);
  EXPECT_EQ(kal::Lib().fontCache[entry].useCount, 0);
  EXPECT_EQ(Slot(b, Find(b, {"Times New Roman", 15, kal::CS_ITALIC})).hFont, font);

  // The cache goes with the last window and deletes its fonts, even one kept at a count of 0, so
  // GetObject on the old handle gives 0.
  EXPECT_EQ(CLOSEKAL(two, 0), 1);
  made_.clear();
  EXPECT_EQ(kal::Lib().fontCache, nullptr);
  LOGFONT lf{};
  EXPECT_EQ(GetObject(font, sizeof lf, &lf), 0);
}

TEST_F(FontShared, OldFacesAreReplacedOnTheScreen) {
  struct Case {
    const char* face;
    const char* made;
  } cases[] = {{"Helv", "Arial"},
               {"HELVETICA", "Arial"},
               {"courier", "Courier New"},
               {"Times New Roman", "Times New Roman"},
               {"Tms Rmn", "Tms Rmn"}};
  HWND w = Window();
  kal::WindowState* s = State(w);
  for (const Case& c : cases) {
    // The slot keeps the name as it was asked for; only the LOGFONT gets the replacement. Names
    // match whatever their case, and "Tms Rmn" is left alone.
    int16_t id = Find(s, {c.face, 12});
    EXPECT_STREQ(Slot(s, id).face, c.face);
    EXPECT_EQ(FaceOf(MadeFrom(Slot(s, id).hFont)), c.made) << c.face;
  }
  // The buffer is written only when a face is replaced, so a caller must look at the result before
  // using it.
  char out[31] = "untouched";
  EXPECT_EQ(kal::SubstituteFaceName(s, "Arial", out), 0);
  EXPECT_STREQ(out, "untouched");
  EXPECT_EQ(kal::SubstituteFaceName(s, "Helv", out), 1);
  EXPECT_STREQ(out, "Arial");
}

TEST_F(FontShared, CharacterSetsComeFromTheFaceAndTheOverride) {
  HWND w = Window();
  kal::WindowState* s = State(w);
  // With DEFAULT_CHARSET as the override, the face alone decides the answer.
  s->charsetOverride = DEFAULT_CHARSET;
  EXPECT_EQ(kal::GetFaceCharset(s, s->hDC, "Symbol", nullptr, nullptr), SYMBOL_CHARSET);
  EXPECT_EQ(kal::GetFaceCharset(s, s->hDC, "Terminal", nullptr, nullptr), OEM_CHARSET);
  uint8_t pitch = 0;
  int16_t scalable = -1;
  EXPECT_EQ(kal::GetFaceCharset(s, s->hDC, "Arial", &pitch, &scalable), ANSI_CHARSET);
  // The high four bits hold the font family; the low four are pitch flags and are masked off.
  EXPECT_EQ(pitch & 0xF0, FF_SWISS);
  EXPECT_EQ(scalable, 1);
  EXPECT_EQ(kal::GetFaceCharset(s, s->hDC, "MS Sans Serif", &pitch, &scalable), ANSI_CHARSET);
  EXPECT_EQ(scalable, 0);
  // A face no device has: 0 on the screen, 255 elsewhere, 2 for "Symbol" wherever.
  EXPECT_EQ(kal::GetFaceCharset(s, s->hDC, "No Such Face", &pitch, &scalable), ANSI_CHARSET);
  EXPECT_EQ(scalable, 0);
  // A memory DC is a different handle from the window's own, so an unknown face gets 255 here
  // instead of 0, while a face that exists answers the same on both.
  HDC other = CreateCompatibleDC(s->hDC);
  EXPECT_EQ(kal::GetFaceCharset(s, other, "No Such Face", nullptr, nullptr), OEM_CHARSET);
  EXPECT_EQ(kal::GetFaceCharset(s, other, "Arial", nullptr, nullptr), ANSI_CHARSET);
  DeleteDC(other);

  int16_t before = Find(s, {"Arial", 12});
  // The override doesn't touch fonts already made. The next request is for 13 points so that it
  // can't reuse the 12 point slot; RecreateFonts then brings that older slot over too.
  EXPECT_EQ(KALSETCHARSET(w, kOtherCharset), 1);
  EXPECT_EQ(s->charsetOverride, kOtherCharset);
  // Fonts made afterwards take it; "Symbol" keeps its own.
  EXPECT_EQ(MadeFrom(Slot(s, before).hFont).lfCharSet, ANSI_CHARSET);
  EXPECT_EQ(MadeFrom(Slot(s, Find(s, {"Arial", 13})).hFont).lfCharSet, kOtherCharset);
  EXPECT_EQ(MadeFrom(Slot(s, Find(s, {"Symbol", 13})).hFont).lfCharSet, SYMBOL_CHARSET);
  kal::RecreateFonts(s);
  EXPECT_EQ(MadeFrom(Slot(s, before).hFont).lfCharSet, kOtherCharset);
  EXPECT_EQ(KALSETCHARSET(host_, 0), 0);
}

TEST_F(FontShared, TheEnumerationCallbackTellsOrCollects) {
  HWND w = Window();
  HDC dc = State(w)->hDC;
  EnumFontsRecord r{};
  // A nonzero start shows that the callback resets the count. In this mode it returns 0 after the
  // first font, which ends the enumeration.
  r.faceCount = 7;
  EXPECT_EQ(EnumFonts(dc, "MS Sans Serif", KALENUMFONTS, reinterpret_cast<LPARAM>(&r)), 0);
  EXPECT_EQ(r.found, 1);
  EXPECT_EQ(r.faceCount, 0);
  EXPECT_EQ(r.scalable, 0);
  EXPECT_EQ(r.charset, ANSI_CHARSET);

  // Both enumerations fill one record, and Arial is offered in each, yet it must be listed once.
  EnumFontsRecord faces{};
  faces.mode = 1;
  faces.listFaces = 1;
  EnumFonts(dc, nullptr, KALENUMFONTS, reinterpret_cast<LPARAM>(&faces));
  EnumFonts(dc, "Arial", KALENUMFONTS, reinterpret_cast<LPARAM>(&faces));
  std::vector<std::string> listed(faces.faces, faces.faces + faces.faceCount);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "Arial"), 1);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "Symbol"), 1);

  EnumFontsRecord sizes{};
  sizes.mode = 1;
  EnumFonts(dc, "MS Sans Serif", KALENUMFONTS, reinterpret_cast<LPARAM>(&sizes));
  EnumFonts(dc, "MS Sans Serif", KALENUMFONTS, reinterpret_cast<LPARAM>(&sizes));
  ASSERT_GT(sizes.sizeCount, 1);
  for (int i = 1; i < sizes.sizeCount; ++i) EXPECT_NE(sizes.sizes[i], sizes.sizes[i - 1]);

  // A full list stops the enumeration.
  EnumFontsRecord full{};
  full.mode = 1;
  full.listFaces = 1;
  full.faceCount = 50;
  EXPECT_EQ(EnumFonts(dc, "Arial", KALENUMFONTS, reinterpret_cast<LPARAM>(&full)), 0);
  EXPECT_EQ(full.found, 0);

  // A face longer than a slot's is cut to 30 characters.
  LOGFONT lf{};
  // All of lfFaceName is filled, with no terminating zero, so the callback has to limit the copy
  // itself.
  std::memset(lf.lfFaceName, 'z', LF_FACESIZE);
  TEXTMETRIC tm{};
  EnumFontsRecord cut{};
  cut.mode = 1;
  cut.listFaces = 1;
  EXPECT_EQ(KALENUMFONTS(&lf, &tm, TRUETYPE_FONTTYPE, reinterpret_cast<LPARAM>(&cut)), 1);
  EXPECT_EQ(std::string(cut.faces[0]), std::string(30, 'z'));
  // The character set in the cleared LOGFONT is 0, so SYMBOL_CHARSET comes from the name, in lower
  // case too. The face is added after the cut one, making two.
  lf = LOGFONT{};
  std::strcpy(lf.lfFaceName, "symbol");
  EXPECT_EQ(KALENUMFONTS(&lf, &tm, RASTER_FONTTYPE, reinterpret_cast<LPARAM>(&cut)), 1);
  EXPECT_EQ(cut.charset, SYMBOL_CHARSET);
  EXPECT_EQ(cut.faceCount, 2);
  // Without a record to fill, the callback returns 0 and stops the enumeration.
  EXPECT_EQ(KALENUMFONTS(&lf, &tm, 0, 0), 0);
}

}  // namespace
