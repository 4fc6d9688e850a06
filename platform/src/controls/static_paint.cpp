/*
 * Paints a static control by the type number in its style: a filled rectangle, a frame, an icon or
 * a text. Text goes through DrawText with a format derived from the style. An icon is looked up
 * again in its module's resources, and its two masks are turned into monochrome bitmaps and
 * blitted one after the other. Nothing is kept between calls, and the colours and font changed on
 * the caller's DC for an icon or a font selection are put back.
 */
#include "controls/static_paint.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "controls/text_metrics.h"
#include "resources/templates.h"
#include "user/ui_drawing.h"
#include "vlplatform/ui_state.h"

namespace platform::controls {

namespace {

constexpr LONG_PTR kTypeMask = 0x0F;

// DrawText's format for each text style.
UINT TextFormat(LONG_PTR style) {
  UINT format = DT_EXPANDTABS;
  switch (style & kTypeMask) {
    case SS_CENTER:
      format |= DT_CENTER | DT_WORDBREAK;
      break;
    case SS_RIGHT:
      format |= DT_RIGHT | DT_WORDBREAK;
      break;
    case SS_SIMPLE:
      // Assigned rather than added, so this type alone loses DT_EXPANDTABS. The SS_NOPREFIX test
      // after the switch still applies to it.
      format = DT_LEFT | DT_SINGLELINE;
      break;
    case SS_LEFTNOWORDWRAP:
      format |= DT_LEFT;
      break;
    default:
      format |= DT_LEFT | DT_WORDBREAK;
      break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  return format;
}

void DrawStaticText(HWND hwnd, HDC dc, LONG_PTR style, HFONT font, const RECT& client) {
  std::string text = uidraw::WindowTextOf(hwnd);
  if (text.empty()) return;
  HGDIOBJ previous = SelectObject(dc, static_cast<HGDIOBJ>(DrawingFont(font)));
  // Comes after the parent has set its colours on the DC, so a disabled control is grey whatever
  // the parent chose.
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  RECT area = client;
  ::DrawText(dc, text.data(), static_cast<int>(std::min<size_t>(text.size(), 0x7FFF)), &area,
             TextFormat(style));
  if (previous != HGDIOBJ{}) SelectObject(dc, previous);
}

// The masks of an icon loaded from a module's resources; system icons have none to draw.
std::optional<res::CursorImage> IconImage(HICON icon) {
  ui::CursorInfo info = ui::DescribeIcon(icon);
  if (!info.valid || info.system || info.name.empty()) return std::nullopt;
  return res::LoadCursorImage(info.module, info.name.c_str(), true);
}

// A monochrome bitmap of a mask (1 white), rows padded to words as CreateBitmap reads them.
HBITMAP MaskBitmap(const res::CursorImage& image, const std::vector<bool>& mask) {
  // Bytes per row, rounded up to whole 16-bit words: a width of 20 gives 35 / 16 = 2 words, or 4
  // bytes.
  const int stride = (image.width + 15) / 16 * 2;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * image.height, 0);
  // The leftmost pixel is the highest bit of its byte: x 10 lands in byte 1 as 0x80 >> 2, or 0x20.
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (mask[static_cast<size_t>(y) * image.width + x])
        bits[static_cast<size_t>(y) * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  return CreateBitmap(image.width, image.height, 1, 1, bits.data());
}

// Draws an icon as the screen shows one: the AND mask keeps what is beneath, the XOR mask
// then paints or inverts.
void DrawIconAt(HDC dc, HICON icon, int x, int y) {
  std::optional<res::CursorImage> image = IconImage(icon);
  if (!image || image->width <= 0 || image->height <= 0) return;
  const size_t pixels = static_cast<size_t>(image->width) * image->height;
  // MaskBitmap reads one entry per pixel without checking, so shorter masks must be turned away
  // here.
  if (image->andMask.size() < pixels || image->xorMask.size() < pixels) return;
  HDC mem = CreateCompatibleDC(dc);
  if (mem == HDC{}) return;
  // Blitting a monochrome bitmap to a colour DC paints 0 bits in the text colour and 1 bits in the
  // background colour. Black and white turn the masks into all-zero and all-one pixels, as the
  // raster operations need.
  COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
  COLORREF back = SetBkColor(dc, RGB(255, 255, 255));
  struct Pass {
    const std::vector<bool>* mask;
    DWORD rop;
  };
  // The AND pass has to come first. AND 0 with XOR 1 then gives white, AND 1 with XOR 0 leaves the
  // pixel beneath, and 1 with 1 inverts it.
  for (const Pass& pass : {Pass{&image->andMask, SRCAND}, Pass{&image->xorMask, SRCINVERT}}) {
    HBITMAP bitmap = MaskBitmap(*image, *pass.mask);
    if (bitmap == HBITMAP{}) continue;
    HBITMAP old = SelectObject(mem, bitmap);
    BitBlt(dc, x, y, image->width, image->height, mem, 0, 0, pass.rop);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(mem, old);
    DeleteObject(bitmap);
  }
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  DeleteDC(mem);
}

}  // namespace

void DrawStatic(HWND hwnd, HDC dc, HICON icon, HFONT font, HBRUSH brush) {
  RECT client{};
  GetClientRect(hwnd, &client);
  if (window::IsEmpty(client)) return;
  const LONG_PTR style = GetWindowLong(hwnd, GWL_STYLE);
  switch (style & kTypeMask) {
    case SS_BLACKRECT:
      uidraw::Fill(dc, client, COLOR_WINDOWFRAME);
      return;
    case SS_GRAYRECT:
      uidraw::Fill(dc, client, COLOR_BACKGROUND);
      return;
    case SS_WHITERECT:
      uidraw::Fill(dc, client, COLOR_WINDOW);
      return;
    case SS_BLACKFRAME:
      uidraw::Frame(dc, client, COLOR_WINDOWFRAME);
      return;
    case SS_GRAYFRAME:
      uidraw::Frame(dc, client, COLOR_BACKGROUND);
      return;
    case SS_WHITEFRAME:
      uidraw::Frame(dc, client, COLOR_WINDOW);
      return;
    case SS_ICON:
      FillRect(dc, &client, brush);
      if (icon != HICON{}) DrawIconAt(dc, icon, 0, 0);
      return;
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
      FillRect(dc, &client, brush);
      DrawStaticText(hwnd, dc, style, font, client);
      return;
    default:
      return;  // styles Windows 3.1 has no drawing for
  }
}

}  // namespace platform::controls
