// The stock objects, the stock bitmap of memory DCs and the system colours' brushes. They
// are made on first use, marked stock (never deleted) and answer the same handle each time.
#include <cstring>
#include <map>
#include <mutex>

#include "gdi/gdi_objects.h"
#include "gdi/system_palette.h"

namespace platform::gdi {

namespace {

constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;

struct Stock {
  std::mutex lock;
  bool made = false;
  uint16_t objects[kStockCount] = {};
  HBITMAP bitmap{};
  std::map<COLORREF, HBRUSH> sysBrushes;
};

Stock& stock() {
  static Stock* s = new Stock;
  return *s;
}

template <class T>
uint16_t Register(HandleKind kind, std::unique_ptr<T> object) {
  object->stock = true;
  return AllocHandle(kind, std::move(object));
}

uint16_t StockBrush(UINT style, COLORREF color) {
  auto b = std::make_unique<Brush>();
  b->log.lbStyle = static_cast<WORD>(style);
  b->log.lbColor = color;
  return Register(HandleKind::Brush, std::move(b));
}

uint16_t StockPen(UINT style, COLORREF color) {
  auto p = std::make_unique<Pen>();
  p->log.lopnStyle = static_cast<WORD>(style);
  p->log.lopnWidth.x = 1;
  p->log.lopnColor = color;
  return Register(HandleKind::Pen, std::move(p));
}

// The fonts Windows 3.1 keeps at 96 dpi: their LOGFONTs as GetObject answers them.
uint16_t StockFont(int height, int width, int weight, BYTE charSet, BYTE pitchAndFamily,
                   const char* face) {
  auto f = std::make_unique<Font>();
  f->log.lfHeight = static_cast<int16_t>(height);
  f->log.lfWidth = static_cast<int16_t>(width);
  f->log.lfWeight = static_cast<int16_t>(weight);
  f->log.lfCharSet = charSet;
  f->log.lfPitchAndFamily = pitchAndFamily;
  f->log.lfOutPrecision = OUT_DEFAULT_PRECIS;
  f->log.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  f->log.lfQuality = DEFAULT_QUALITY;
  std::strncpy(f->log.lfFaceName, face, LF_FACESIZE - 1);
  return Register(HandleKind::Font, std::move(f));
}

void MakeStock(Stock& s) {
  if (s.made) return;
  s.made = true;
  s.objects[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
  s.objects[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
  s.objects[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
  s.objects[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
  s.objects[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
  s.objects[NULL_BRUSH] = StockBrush(BS_NULL, 0);
  s.objects[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
  s.objects[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
  s.objects[NULL_PEN] = StockPen(PS_NULL, 0);
  s.objects[OEM_FIXED_FONT] =
      StockFont(12, 8, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, "Terminal");
  s.objects[ANSI_FIXED_FONT] =
      StockFont(13, 8, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Courier");
  s.objects[ANSI_VAR_FONT] =
      StockFont(13, 5, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
  s.objects[SYSTEM_FONT] =
      StockFont(16, 7, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System");
  s.objects[DEVICE_DEFAULT_FONT] =
      StockFont(16, 7, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "System");
  s.objects[SYSTEM_FIXED_FONT] =
      StockFont(15, 8, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, "Fixedsys");
  auto palette = std::make_unique<Palette>();
  palette->entries.assign(StaticColors(), StaticColors() + kStaticColors);
  s.objects[DEFAULT_PALETTE] = Register(HandleKind::Palette, std::move(palette));
  auto bitmap = std::make_unique<Bitmap>();
  bitmap->bitsPixel = 1;
  bitmap->surface = std::make_shared<Surface>(1, 1, 0x000000);
  s.bitmap = static_cast<HBITMAP>(Register(HandleKind::Bitmap, std::move(bitmap)));
  // The system colours' brushes are made with the rest, so that a count of live brushes
  // does not change when a window first erases its background.
  for (int i = 0; i <= COLOR_ENDCOLORS; ++i) {
    COLORREF color = GetSysColor(i);
    if (!s.sysBrushes.count(color))
      s.sysBrushes[color] = static_cast<HBRUSH>(StockBrush(BS_SOLID, color));
  }
}

}  // namespace

HGDIOBJ StockObject(int index) {
  if (index < 0 || index >= kStockCount) return HGDIOBJ{};
  Stock& s = stock();
  std::lock_guard<std::mutex> g(s.lock);
  MakeStock(s);
  return static_cast<HGDIOBJ>(s.objects[index]);
}

HBITMAP StockBitmap() {
  Stock& s = stock();
  std::lock_guard<std::mutex> g(s.lock);
  MakeStock(s);
  return s.bitmap;
}

// One brush per colour a system colour has had: a brush handed out stays valid after the
// colour changes, as the program may still hold it.
HBRUSH SysColorBrush(int index) {
  if (index < 0 || index > COLOR_ENDCOLORS) return HBRUSH{};
  COLORREF color = GetSysColor(index);
  Stock& s = stock();
  std::lock_guard<std::mutex> g(s.lock);
  MakeStock(s);
  auto it = s.sysBrushes.find(color);
  if (it != s.sysBrushes.end()) return it->second;
  auto brush = static_cast<HBRUSH>(StockBrush(BS_SOLID, color));
  if (brush != HBRUSH{}) s.sysBrushes[color] = brush;
  return brush;
}

HBRUSH BrushFromArgument(HBRUSH brush) {
  uint16_t value = HandleValue(brush);
  if (value >= 1 && value <= COLOR_ENDCOLORS + 1) return SysColorBrush(value - 1);
  return brush;
}

}  // namespace platform::gdi

extern "C" {

HGDIOBJ GetStockObject(int index) { return platform::gdi::StockObject(index); }

}  // extern "C"
