// The face catalogue. TrueType faces come from metric-compatible installed faces; raster faces
// keep the sizes and cell metrics of the Windows 3.1 screen fonts for a 96 dpi (VGA) display
// and are drawn from a scalable face at the em height of each size.
#include "gdi/font_catalogue.h"

#include "gdi/font_engine.h"
#include "kernel/ansi_chars.h"

namespace platform::gdi::fonts {

namespace {

// points, cell height, ascent, internal leading, external leading, average width.
// MS Sans Serif's average widths are those its dialogs were laid out with.
constexpr RasterSize kSansSerif[] = {{8, 13, 11, 2, 0, 6},   {10, 16, 13, 3, 0, 7},
                                     {12, 20, 16, 4, 0, 8},  {14, 24, 19, 5, 0, 10},
                                     {18, 29, 23, 5, 0, 12}, {24, 37, 29, 5, 0, 16}};
// Each row's cell height less its internal leading is the em height in pixels at 96 dpi. For 8
// points, 13 - 2 = 11, which is 8 * 96 / 72 rounded; a changed height needs its leading changed
// with it. The average widths here are 0, and scaling leaves them 0.
constexpr RasterSize kSerif[] = {{8, 13, 11, 2, 0, 0},  {10, 16, 13, 3, 0, 0},
                                 {12, 19, 15, 3, 0, 0}, {14, 21, 17, 2, 0, 0},
                                 {18, 27, 22, 3, 0, 0}, {24, 35, 28, 3, 0, 0}};
// The System font: 16 pixels high, dialog base units 8 x 16.
constexpr RasterSize kSystem[] = {{10, 16, 13, 3, 0, 8}};
// No internal leading, so the em fills the whole cell: 10 points gives 13 pixels.
constexpr RasterSize kCourier[] = {
    {10, 13, 11, 0, 0, 8}, {12, 16, 13, 0, 0, 9}, {15, 20, 16, 0, 0, 12}};
constexpr RasterSize kSmall[] = {{2, 3, 2, 0, 0, 0}, {3, 5, 4, 1, 0, 0},  {4, 6, 5, 1, 0, 0},
                                 {5, 8, 7, 1, 0, 0}, {6, 10, 8, 2, 0, 0}, {7, 11, 9, 2, 0, 0}};
constexpr RasterSize kTerminal[] = {{9, 12, 10, 0, 0, 8}};
constexpr RasterSize kFixedsys[] = {{9, 15, 12, 3, 0, 8}};

// Pitch sits in the low bits and family in the high ones, so the two combine into one byte without
// overlapping.
constexpr BYTE kSwiss = VARIABLE_PITCH | FF_SWISS;
constexpr BYTE kRoman = VARIABLE_PITCH | FF_ROMAN;
constexpr BYTE kModern = FIXED_PITCH | FF_MODERN;

// Raster entries carry a size table and, last, the name of a TrueType entry in this same table, so
// renaming one of those means changing the raster entries too. TrueType entries have no sizes and
// a null there. The second installed family can also be null, as for Symbol.
const CatalogueFace kFaces[] = {
    {"Arial",
     false,
     ANSI_CHARSET,
     kSwiss,
     CodePage::Ansi,
     {"Liberation Sans", "DejaVu Sans"},
     0,
     {},
     nullptr},
    {"Courier New",
     false,
     ANSI_CHARSET,
     kModern,
     CodePage::Ansi,
     {"Liberation Mono", "DejaVu Sans Mono"},
     0,
     {},
     nullptr},
    {"Symbol",
     false,
     SYMBOL_CHARSET,
     kRoman,
     CodePage::Symbol,
     {"DejaVu Sans", nullptr},
     0,
     {},
     nullptr},
    {"Times New Roman",
     false,
     ANSI_CHARSET,
     kRoman,
     CodePage::Ansi,
     {"Liberation Serif", "DejaVu Serif"},
     0,
     {},
     nullptr},
    {"Courier",
     true,
     ANSI_CHARSET,
     kModern,
     CodePage::Ansi,
     {"Liberation Mono", "DejaVu Sans Mono"},
     0,
     kCourier,
     "Courier New"},
    {"Fixedsys",
     true,
     ANSI_CHARSET,
     kModern,
     CodePage::Ansi,
     {"Liberation Mono", "DejaVu Sans Mono"},
     0,
     kFixedsys,
     "Courier New"},
    {"MS Sans Serif",
     true,
     ANSI_CHARSET,
     kSwiss,
     CodePage::Ansi,
     {"Liberation Sans", "DejaVu Sans"},
     0,
     kSansSerif,
     "Arial"},
    {"MS Serif",
     true,
     ANSI_CHARSET,
     kRoman,
     CodePage::Ansi,
     {"Liberation Serif", "DejaVu Serif"},
     0,
     kSerif,
     "Times New Roman"},
    {"Small Fonts",
     true,
     ANSI_CHARSET,
     kSwiss,
     CodePage::Ansi,
     {"Liberation Sans", "DejaVu Sans"},
     0,
     kSmall,
     "Arial"},
    {"System",
     true,
     ANSI_CHARSET,
     kSwiss,
     CodePage::Ansi,
     {"Liberation Sans", "DejaVu Sans"},
     FW_BOLD,
     kSystem,
     "Arial"},
    {"Terminal",
     true,
     OEM_CHARSET,
     kModern,
     CodePage::Oem,
     {"DejaVu Sans Mono", "Liberation Mono"},
     0,
     kTerminal,
     "Courier New"},
};

// MulDiv rounds to the nearest pixel instead of truncating: 13 at 120 dpi is 16.25 and gives 16,
// while 2 is 2.5 and gives 3.
int Scale(int value, int dpi) { return MulDiv(value, dpi, 96); }

}  // namespace

std::span<const CatalogueFace> Catalogue() { return kFaces; }

// The search ignores case and answers null for a name not in the table. The pointer is into the
// static table, so callers never free it.
const CatalogueFace* FindFace(std::string_view name) {
  for (const CatalogueFace& f : kFaces)
    if (kernel::AnsiEqualNoCase(name, f.name)) return &f;
  return nullptr;
}

// Vertical metrics follow dpiY and the average width dpiX, so a device with unequal resolutions
// keeps its proportions. The point size is copied unscaled.
RasterSize ScaleRasterSize(const RasterSize& s, int dpiX, int dpiY) {
  if (dpiX == 96 && dpiY == 96) return s;
  RasterSize r = s;
  r.height = Scale(s.height, dpiY);
  r.ascent = Scale(s.ascent, dpiY);
  r.internalLeading = Scale(s.internalLeading, dpiY);
  r.externalLeading = Scale(s.externalLeading, dpiY);
  r.aveWidth = Scale(s.aveWidth, dpiX);
  // The height is floored first because the two checks below compare against it. Together they
  // keep the ascent inside the cell and the em height, height less internal leading, at one pixel
  // or more.
  if (r.height < 1) r.height = 1;
  if (r.ascent > r.height) r.ascent = r.height;
  if (r.internalLeading >= r.height) r.internalLeading = 0;
  return r;
}

// The 16 pixels match the System font's cell at 96 dpi; 120 dpi gives 20. The floor matters only
// below 3 dpi, where rounding reaches 0.
int DefaultCellHeight(int dpiY) {
  int h = Scale(16, dpiY);
  return h < 1 ? 1 : h;
}

}  // namespace platform::gdi::fonts
