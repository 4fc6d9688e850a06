// The tool-bar pictures: twelve 16 x 16 bitmaps in 16 colours, drawn here as BMP files (the
// rows are constant data, ready before any start-up code runs). The
// "on" pictures of the character-style buttons show the button pressed (darker face).
#include "core/library/report.h"
#include "vlplatform/resources.h"
#include "windows.h"

namespace kal {

namespace {

using platform::res::Bytes;

// Width and height of each picture. It has to stay even, because BmpFile packs two pixels into a
// byte, and each row table needs this many strings of at least this many characters, since their
// lengths are not checked.
constexpr int kSize = 16;

// Palette: 0 black, 1 button face (light grey), 2 pressed face (grey), 3 white, 4 dark blue.
constexpr uint8_t kPalette[16][3] = {
    {0, 0, 0}, {192, 192, 192}, {128, 128, 128}, {255, 255, 255}, {0, 0, 128},
};

// '#' black, 'b' dark blue, '-' white; any other character is the face colour.
uint8_t ColourOf(char c, bool pressed) {
  // The results are indices into kPalette, so the two must change together. Pressing alters only
  // the face; the strokes keep their colours.
  switch (c) {
    case '#':
      return 0;
    case 'b':
      return 4;
    case '-':
      return 3;
    default:
      return pressed ? 2 : 1;
  }
}

// BMP fields are stored low byte first. Writing by shifts gives that order on any host: 0x1234
// becomes 34 12.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
// The low half goes first for the same reason: 118 becomes 76 00 00 00 in hexadecimal.
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A 4-bit BMP file of the 16 rows (top row first).
Bytes BmpFile(const char* const* rows, bool pressed) {
  // BMP rows are padded to a multiple of 4 bytes. No padding is written below, so a size that
  // breaks this would need some.
  constexpr uint32_t kRowBytes = kSize / 2;  // 8: already a multiple of 4
  // File header, info header and 16 palette entries of 4 bytes each put the pixels at byte 118.
  constexpr uint32_t kBitsOffset = 14 + 40 + 16 * 4;
  // 118 + 8 * 16 = 246 bytes.
  constexpr uint32_t kFileSize = kBitsOffset + kRowBytes * kSize;
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, kFileSize);
  // The two reserved 16-bit fields, written as one zero.
  Put32(b, 0);
  Put32(b, kBitsOffset);
  // The info header starts here and opens with its own size.
  Put32(b, 40);
  Put32(b, kSize);
  // A positive height declares the rows to be stored bottom up, which the pixel loop below must
  // match.
  Put32(b, kSize);
  // One plane, then 4 bits per pixel.
  Put16(b, 1);
  Put16(b, 4);
  Put32(b, 0);  // BI_RGB
  Put32(b, kRowBytes * kSize);
  // Horizontal and vertical resolution, left unspecified.
  Put32(b, 0);
  Put32(b, 0);
  // The number of palette entries that follow; the next field, 0, marks them all as important.
  Put32(b, 16);
  Put32(b, 0);
  // All 16 entries are written, including the eleven that kPalette leaves zero, so that the pixels
  // begin at kBitsOffset.
  for (const auto& rgb : kPalette) {
    // BMP stores a colour as blue, green, red and a zero byte, so dark blue {0, 0, 128} is written
    // as 128, 0, 0, 0.
    b.push_back(rgb[2]);
    b.push_back(rgb[1]);
    b.push_back(rgb[0]);
    b.push_back(0);
  }
  for (int y = kSize - 1; y >= 0; y--) {  // bottom row first
    for (int x = 0; x < kSize; x += 2) {
      uint8_t hi = ColourOf(rows[y][x], pressed);
      uint8_t lo = ColourOf(rows[y][x + 1], pressed);
      // The left pixel takes the high four bits. The pair "b." gives 0x41 normally and 0x42 when
      // pressed.
      b.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
  }
  return b;
}

// The dots in these tables have no case of their own in ColourOf; they fall through to the face
// colour, which is why one table can serve both button states.
constexpr const char* kBold[kSize] = {
    "................", "................", "....#######.....", ".....##...##....",
    ".....##...##....", ".....##...##....", ".....######.....", ".....##....##...",
    ".....##....##...", ".....##....##...", ".....##....##...", "....########....",
    "................", "................", "................", "................"};
constexpr const char* kItalic[kSize] = {
    "................", "................", ".......#####....", ".........##.....",
    ".........##.....", "........##......", "........##......", ".......##.......",
    ".......##.......", "......##........", "......##........", "....#####.......",
    "................", "................", "................", "................"};
constexpr const char* kUnderline[kSize] = {
    "................", "................", "....###...###...", ".....#.....#....",
    ".....#.....#....", ".....#.....#....", ".....#.....#....", ".....#.....#....",
    ".....#.....#....", "......#...#.....", ".......###......", "................",
    "...##########...", "................", "................", "................"};
constexpr const char* kJustRight[kSize] = {
    "................", "................", "..############..", "................",
    "......########..", "................", "..############..", "................",
    "......########..", "................", "..############..", "................",
    "......########..", "................", "................", "................"};
// Differs from kJustRight only in the short lines, which start two columns further left and so sit
// in the middle.
constexpr const char* kJustCenter[kSize] = {
    "................", "................", "..############..", "................",
    "....########....", "................", "..############..", "................",
    "....########....", "................", "..############..", "................",
    "....########....", "................", "................", "................"};
// Three blank rows separate the lines here, against one in the alignment pictures.
constexpr const char* kDoubleSpace[kSize] = {
    "................", "................", "..############..", "................",
    "................", "................", "..############..", "................",
    "................", "................", "..############..", "................",
    "................", "................", "................", "................"};
// The blue marks form an arrowhead pointing at the indented lines, with its tip on the middle row.
constexpr const char* kIndentLeft[kSize] = {
    "................", "................", "......########..", "................",
    "..b...########..", "..bb............", "..bbb.########..", "..bb............",
    "..b...########..", "................", "......########..", "................",
    "................", "................", "................", "................"};
// The mirror image of kIndentLeft, so a change to one usually belongs in the other too.
constexpr const char* kIndentRight[kSize] = {
    "................", "................", "..########......", "................",
    "..########...b..", "............bb..", "..########.bbb..", "............bb..",
    "..########...b..", "................", "..########......", "................",
    "................", "................", "................", "................"};
// Two paragraphs, each a full line followed by two lines that start four columns further in.
constexpr const char* kIndentHanging[kSize] = {
    "................", "................", "..############..", "................",
    "......########..", "................", "......########..", "................",
    "..############..", "................", "......########..", "................",
    "......########..", "................", "................", "................"};

}  // namespace

// Builds each picture as a complete BMP file in memory and adds it to the given instance under its
// name.
void RegisterBitmapResources(HINSTANCE instance) {
  struct Picture {
    const char* name;
    // Points at one of the constant tables above, so nothing is copied or released.
    const char* const* rows;
    bool pressed;
  };
  // Nine tables yield twelve pictures, because each character style appears twice, pressed for
  // "On" and unpressed for "Off".
  const Picture pictures[] = {
      {"BoldOnBM", kBold, true},
      {"BoldOffBM", kBold, false},
      {"ItalicOnBM", kItalic, true},
      {"ItalicOffBM", kItalic, false},
      {"UlineOnBM", kUnderline, true},
      {"UlineOffBM", kUnderline, false},
      {"JustRightBM", kJustRight, false},
      {"JustCenterBM", kJustCenter, false},
      {"DoubleSpaceBM", kDoubleSpace, false},
      {"IndentLeftBM", kIndentLeft, false},
      {"IndentRightBM", kIndentRight, false},
      {"IndentHangingBM", kIndentHanging, false},
  };
  for (const Picture& p : pictures)
    platform::res::AddBitmapFile(instance, p.name, BmpFile(p.rows, p.pressed));
}

}  // namespace kal
