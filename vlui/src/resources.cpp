// VLUI's own resources, registered under its module when the library loads. The bitmaps are
// drawn here as character grids (one character a pixel, from the 16 colours below) and
// written as 4-bit .BMP files.
#include "resources.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "vlplatform/resources.h"
#include "vlui/library.h"

namespace vlui {

namespace {

using platform::res::Bytes;

// Registers bitmaps, strings, two dialog templates and one button table under the given module
// instance. AddLibraryResources drives it: each grid from Art goes through BmpFile, which writes
// headers, colour table and pixels into one byte vector. The order of kColours matters twice, as a
// colour's position is both the pixel value from IndexOf and its slot in the written colour table.
// The button table uses the record layout that UIQMDialog reads.
struct PaletteChar {
  char c;
  BYTE r, g, b;
};

// Light grey ('.') is the faces' transparent colour.
constexpr PaletteChar kColours[16] = {
    {'k', 0, 0, 0},       {'m', 128, 0, 0},     {'g', 0, 128, 0},     {'b', 0, 0, 128},
    {'d', 128, 128, 128}, {'.', 192, 192, 192}, {'R', 255, 0, 0},     {'G', 0, 255, 0},
    {'y', 255, 255, 0},   {'B', 0, 0, 255},     {'w', 255, 255, 255}, {'c', 192, 223, 192},
    {'l', 164, 200, 240}, {'p', 255, 255, 127}, {'o', 240, 202, 166}, {'v', 159, 159, 191},
};

int IndexOf(char c) {
  for (int i = 0; i < 16; ++i)
    if (kColours[i].c == c) return i;
  // An unknown character becomes 5, the place of '.', so a slip in a grid shows as background.
  return 5;
}

// Low byte first, as .BMP files and the button table need: 0x1234 is written as 34 12.
void Put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, unsigned v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// A 4-bit .BMP file of the grid (rows top first).
Bytes BmpFile(const std::vector<std::string>& rows) {
  const unsigned h = static_cast<unsigned>(rows.size());
  // The first row sets the width, so a grid needs at least one row. Longer rows are cut at that
  // width and shorter ones filled with '.'.
  const unsigned w = static_cast<unsigned>(rows[0].size());
  // Rows are padded to a multiple of 4 bytes. A width of 20 takes 80 bits, and (80 + 31) / 32
  // gives 3 units, or 12 bytes; a width of 8 takes 4.
  const unsigned stride = ((w * 4 + 31) / 32) * 4;
  // File header, info header and 16 four-byte colours make 118, where the pixels start. A grid of
  // 20 by 14 then gives a file of 118 + 12 * 14 = 286 bytes.
  const unsigned offBits = 14 + 40 + 16 * 4;
  const unsigned size = offBits + stride * h;
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, size);
  Put32(b, 0);
  Put32(b, offBits);
  // The info header starts with its own size. The height is written positive, which means the
  // bottom row comes first.
  Put32(b, 40);
  Put32(b, w);
  Put32(b, h);
  Put16(b, 1);
  Put16(b, 4);
  Put32(b, 0);
  Put32(b, stride * h);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 16);
  Put32(b, 0);
  for (const PaletteChar& p : kColours) {
    // The colour table stores blue, green, red and a spare byte.
    b.push_back(p.b);
    b.push_back(p.g);
    b.push_back(p.r);
    b.push_back(0);
  }
  // With 14 rows y goes from 13 down to 0. It is unsigned, so a test of y >= 0 would never end the
  // loop.
  for (unsigned y = h; y-- > 0;) {
    // Zero fill covers the padding and lets the nibbles be ORed in.
    Bytes row(stride, 0);
    for (unsigned x = 0; x < w; ++x) {
      int v = IndexOf(x < rows[y].size() ? rows[y][x] : '.');
      // The left pixel of a pair takes the high nibble: "wG" has values 10 and 7 and becomes 0xA7.
      row[x / 2] |= static_cast<uint8_t>(x % 2 ? v : v << 4);
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

const std::vector<std::pair<int, std::vector<std::string>>>& Art() {
  // Built on the first call. The library registers itself during static initialisation, when a
  // namespace-level table here might not exist yet.
  static const std::vector<std::pair<int, std::vector<std::string>>> art = {
      {kBmpEmail,
       {"....................", ".kkkkkkkkkkkkkkkkkk.", ".kwkwwwwwwwwwwwwkwk.",
        ".kwwkwwwwwwwwwwkwwk.", ".kwwwkwwwwwwwwkwwwk.", ".kwwwwkwwwwwwkwwwwk.",
        ".kwwwwwkwwwwkwwwwwk.", ".kwwwwkwkwwkwkwwwwk.", ".kwwwkwwwkkwwwkwwwk.",
        ".kwwkwwwwwwwwwwkwwk.", ".kwkwwwwwwwwwwwwkwk.", ".kkwwwwwwwwwwwwwwkk.",
        ".kkkkkkkkkkkkkkkkkk.", "...................."}},
      {kBmpPastelGreen,
       {"wGwwwGww", "wwwwwwww", "wwGwwwGw", "wwwwwwww", "wGwwwGww", "wwwwwwww", "wwGwwwGw",
        "wwwwwwww"}},
      {kBmpPastelBlue,
       {"wBwwwBww", "wwwwwwww", "wwwBwwwB", "wwwwwwww", "wBwwwBww", "wwwwwwww", "wwwBwwwB",
        "wwwwwwww"}},
      {kBmpPastelYellow,
       {"wywywywy", "ywywywyw", "wywywywy", "ywywywyw", "wywywywy", "ywywywyw", "wywywywy",
        "ywywywyw"}},
      {kBmpMonthBack,
       {"................", "......k.....k...", ".....kk....kk...", "....kkk...kkk...",
        "...kkkk..kkkk...", "..kkkkk.kkkkk...", "...kkkk..kkkk...", "....kkk...kkk...",
        ".....kk....kk...", "......k.....k...", "................", "................"}},
      {kBmpWeekBack,
       {"................", "........k.......", ".......kk.......", "......kkk.......",
        ".....kkkk.......", "....kkkkk.......", ".....kkkk.......", "......kkk.......",
        ".......kk.......", "........k.......", "................", "................"}},
      {kBmpToday,
       {"................", "...kkkkkkkkkk...", "...kRRRRRRRRk...", "...kkkkkkkkkk...",
        "...kwwwwwwwwk...", "...kwwwkkwwwk...", "...kwwkwkwwwk...", "...kwwwwkwwwk...",
        "...kwwwwkwwwk...", "...kwwkkkkwwk...", "...kkkkkkkkkk...", "................"}},
      {kBmpWeekOn,
       {"................", ".......k........", ".......kk.......", ".......kkk......",
        ".......kkkk.....", ".......kkkkk....", ".......kkkk.....", ".......kkk......",
        ".......kk.......", ".......k........", "................", "................"}},
      {kBmpMonthOn,
       {"................", "...k.....k......", "...kk....kk.....", "...kkk...kkk....",
        "...kkkk..kkkk...", "...kkkkk.kkkkk..", "...kkkk..kkkk...", "...kkk...kkk....",
        "...kk....kk.....", "...k.....k......", "................", "................"}},
      {kBmpScrollRight,
       {"................", "........k.......", "........kk......", "........kkk.....",
        "..kkkkkkkkkk....", "..kkkkkkkkkkk...", "..kkkkkkkkkk....", "........kkk.....",
        "........kk......", "........k.......", "................", "................"}},
      {kBmpScrollLeft,
       {"................", ".......k........", "......kk........", ".....kkk........",
        "....kkkkkkkkkk..", "...kkkkkkkkkkk..", "....kkkkkkkkkk..", ".....kkk........",
        "......kk........", ".......k........", "................", "................"}},
      {kBmpOk,
       {"................", "..............g.", ".............gg.", "............ggg.",
        "...........ggg..", "..........ggg...", ".g.......ggg....", ".gg.....ggg.....",
        ".ggg...ggg......", "..ggg.ggg.......", "...ggggg........", "....ggg.........",
        ".....g..........", "................", "................", "................"}},
      {kBmpCancel,
       {"................", "..RR........RR..", "..RRR......RRR..", "...RRR....RRR...",
        "....RRR..RRR....", ".....RRRRRR.....", "......RRRR......", "......RRRR......",
        ".....RRRRRR.....", "....RRR..RRR....", "...RRR....RRR...", "..RRR......RRR..",
        "..RR........RR..", "................", "................", "................"}},
      {kBmpHelp,
       {"................", ".....bbbbbb.....", "....bbb..bbb....", "....bb....bb....",
        "..........bb....", ".........bbb....", "........bbb.....", ".......bbb......",
        ".......bb.......", ".......bb.......", "................", ".......bb.......",
        ".......bb.......", "................", "................", "................"}},
      {kBmpClear,
       {"................", "..........kk....", ".........kwwk...", "........kwwwwk..",
        ".......kwwwwwwk.", "......kRkwwwwk..", ".....kRRRkwwk...", "....kRRRRRkk....",
        "...kRRRRRRk.....", "..kRRRRRRk......", "...kRRRRk.......", "....kkkk........",
        "................", "..dddddddddddd..", "................", "................"}},
  };
  return art;
}

Bytes WordsOf(std::initializer_list<uint16_t> words) {
  Bytes b;
  for (uint16_t w : words) Put16(b, w);
  return b;
}

}  // namespace

void AddLibraryResources(HINSTANCE instance) {
  using platform::res::AddResource;
  using platform::res::DialogBuilder;
  for (const auto& [id, rows] : Art()) platform::res::AddBitmapFile(instance, id, BmpFile(rows));

  // The OK, Cancel, Help and Clear texts are also named in the button table below, as help string
  // ids.
  platform::res::AddStrings(instance, {
                                          {kStrMonthOn, "Move forward by one month"},
                                          {kStrMonthBack, "Move backward by one month"},
                                          {kStrWeekOn, "Move forward by one week"},
                                          {kStrWeekBack, "Move backward by one week"},
                                          {kStrToday, "Move to today"},
                                          {kStrOk, "Save changes and close window"},
                                          {kStrCancel, "Discard changes and close window"},
                                          {kStrHelp, "Show more help text"},
                                          {kStrClear, "Clear time fields"},
                                      });

  DialogBuilder date(WS_POPUP | WS_BORDER, 0, 0, 140, 122, "Date Selection");
  date.Font(8, "MS Sans Serif");
  date.Label("", 502, 4, 4, 132, 10, SS_CENTER);
  // The calendar is a custom class, which must be registered before the dialog is created, or
  // creation fails. Its width of 132 leaves 4 units on each side of the 140.
  date.Item("VLOCalendarControl", "", 520, WS_TABSTOP, 4, 16, 132, 84);
  AddResource(instance, RT_DIALOG, kDlgDateSelection, date.Build());

  DialogBuilder range(WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 236, 120, "Time Range Dialog");
  range.Font(8, "MS Sans Serif");
  // The shade is listed before the controls on it, and controls are created in that order. The
  // time control and both arrow buttons fit in its box, which ends at 232,46.
  range.Item("BorShade", "", 120, 0, 4, 4, 228, 42);
  range.Item("VLOTimeControl", "", 107, 0, 24, 10, 188, 30);
  range.PushButton("<-", 100, 6, 18, 16, 14).PushButton("->", 101, 214, 18, 16, 14);
  range.Item("BorShade", "", 121, 0, 4, 50, 228, 36);
  range.Label("Start time", -1, 10, 56, 50, 8).Edit(102, 10, 66, 60, 12);
  range.Label("End time", -1, 90, 56, 50, 8).Edit(103, 90, 66, 60, 12);
  range.Item("Edit", "", 104, WS_BORDER, 160, 56, 10, 10).Hidden();
  range.Item("Edit", "", 105, WS_BORDER, 172, 56, 10, 10).Hidden();
  range.Item("Edit", "", 106, WS_BORDER, 184, 56, 10, 10).Hidden();
  // Buttons are 54 wide at steps of 58, ending at 232 in line with the shades. Their ids are those
  // listed in the button table, so change both together.
  range.DefPushButton("OK", IDOK, 4, 96, 54, 18).PushButton("Cancel", IDCANCEL, 62, 96, 54, 18);
  range.PushButton("&Clear", 108, 120, 96, 54, 18).PushButton("&Help", kIdHelp, 178, 96, 54, 18);
  AddResource(instance, RT_DIALOG, kDlgTimeRange, range.Build());

  // Each record is kind, control id, help string and bitmap. No zero record ends the table: 32
  // bytes divided by 8 give 4 records. UIQMDialog looks it up by the dialog's id, so the map id
  // has to equal that.
  AddResource(instance, kSmartButtonMapType, kMapTimeRange,
              WordsOf({kMapBitmapTextButton, IDOK, kStrOk, kBmpOk,                //
                       kMapBitmapTextButton, IDCANCEL, kStrCancel, kBmpCancel,    //
                       kMapBitmapTextButton, kIdHelp, kStrHelp, kBmpHelp,         //
                       kMapBitmapTextButton, 108, kStrClear, kBmpClear}));
}

}  // namespace vlui
