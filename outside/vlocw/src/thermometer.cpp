// The thermometer window "VLOThermo": a sunken bar filled from the minimum up to the current
// value, out of the maximum, with its label (or the percentage) centred on it.
#include <cstdio>
#include <cstring>
#include <vector>

#include "vlocw/vlocw.h"
#include "vlplatform/modules.h"

namespace {

// The state of one window. ThermoProc creates it at WM_NCCREATE, keeps its address in the window's
// extra bytes and deletes it at WM_NCDESTROY; the messages change it and Paint only reads it.
struct Thermo {
  // The three numbers are unsigned, so the code compares them before subtracting; a negative
  // difference would wrap to a huge one.
  DWORD minimum = 0;
  DWORD maximum = 100;
  DWORD value = 0;
  char label[100] = {};
};

constexpr int kStateLong = 0;
constexpr COLORREF kBarColour = RGB(0, 0, 128);

// Null before WM_NCCREATE has stored the state and again after WM_NCDESTROY.
Thermo* StateOf(HWND hwnd) { return reinterpret_cast<Thermo*>(GetWindowLong(hwnd, kStateLong)); }

DWORD ValueOf(WPARAM wParam, LPARAM lParam) { return wParam ? wParam : static_cast<DWORD>(lParam); }

// The filled width of `width` pixels.
int FilledWidth(const Thermo& t, int width) {
  // Also keeps the division below from a zero or wrapped range.
  if (t.maximum <= t.minimum || t.value <= t.minimum) return 0;
  DWORD done = (t.value > t.maximum ? t.maximum : t.value) - t.minimum;
  // The product is taken in 64 bits because a large value times the width can pass 32. From 0 to
  // 200, a value of 50 in 98 pixels gives 4900 / 200 = 24, rounded down.
  return static_cast<int>(static_cast<uint64_t>(done) * width / (t.maximum - t.minimum));
}

void Paint(HWND hwnd, const Thermo& t) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  // Sunken edge: shadow above and left, white below and right.
  HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  // The former pen is kept so that it can go back before `shadow` is deleted; a pen still selected
  // must not be deleted.
  HPEN old = SelectObject(dc, shadow);
  MoveTo(dc, r.left, r.bottom - 1);
  LineTo(dc, r.left, r.top);
  LineTo(dc, r.right - 1, r.top);
  // The white lines go on from the top right corner, where the last shadow line ended.
  SelectObject(dc, static_cast<HPEN>(GetStockObject(WHITE_PEN)));
  LineTo(dc, r.right - 1, r.bottom - 1);
  LineTo(dc, r.left, r.bottom - 1);
  SelectObject(dc, old);
  DeleteObject(shadow);

  RECT inside = {static_cast<int16_t>(r.left + 1), static_cast<int16_t>(r.top + 1),
                 static_cast<int16_t>(r.right - 1), static_cast<int16_t>(r.bottom - 1)};
  int filled = FilledWidth(t, inside.right - inside.left);
  RECT bar = inside, rest = inside;
  // The bar ends where the rest begins, so together they cover the inside without a gap. That
  // matters because the background is never erased.
  bar.right = rest.left = static_cast<int16_t>(inside.left + filled);
  HBRUSH barBrush = CreateSolidBrush(kBarColour);
  FillRect(dc, &bar, barBrush);
  DeleteObject(barBrush);
  FillRect(dc, &rest, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

  char text[110];
  if (t.label[0]) {
    lstrcpyn(text, t.label, sizeof text);
  } else {
    DWORD span = t.maximum > t.minimum ? t.maximum - t.minimum : 1;
    // The percentage is worked out from the value, not the pixels: 50 of 200 gives 25%. With no
    // pixel filled it's 0%, which also keeps a value below the minimum out of the subtraction.
    std::snprintf(
        text, sizeof text, "%d%%",
        filled ? static_cast<int>(static_cast<uint64_t>(
                                      (t.value > t.maximum ? t.maximum : t.value) - t.minimum) *
                                  100 / span)
               : 0);
  }
  // Lets the bar show through behind the letters.
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(128, 128, 128));
  DrawText(dc, text, -1, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EndPaint(hwnd, &ps);
}

LRESULT ThermoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Thermo* t = StateOf(hwnd);
  switch (msg) {
    case WM_NCCREATE:
      SetWindowLong(hwnd, kStateLong, reinterpret_cast<LONG_PTR>(new Thermo));
      return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_NCDESTROY:
      delete t;
      // Cleared so that any later message finds no state and goes to the default handling.
      SetWindowLong(hwnd, kStateLong, 0);
      return DefWindowProc(hwnd, msg, wParam, lParam);
    default:
      break;
  }
  // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when there is no state
  // yet.
  if (!t) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case vlocw::kThermoGetMax:
      return static_cast<LRESULT>(t->maximum);
    case vlocw::kThermoGetValue:
      return static_cast<LRESULT>(t->value);
    case vlocw::kThermoSetValue:
      // Nothing is repainted here, nor for the maximum and minimum; a caller can set several and
      // then send kThermoRedraw once. A new label does ask for a repaint.
      t->value = ValueOf(wParam, lParam);
      return 0;
    case vlocw::kThermoSetMax:
      t->maximum = ValueOf(wParam, lParam);
      return 0;
    case vlocw::kThermoSetMin:
      t->minimum = wParam;
      return 0;
    case vlocw::kThermoRedraw:
      InvalidateRect(hwnd, nullptr, FALSE);
      // Sends WM_PAINT now instead of waiting for the message queue to run empty.
      UpdateWindow(hwnd);
      return 0;
    case vlocw::kThermoSetLabel: {
      const char* text = reinterpret_cast<const char*>(lParam);
      lstrcpyn(t->label, text ? text : "", sizeof t->label);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint covers everything
    case WM_PAINT:
      Paint(hwnd, *t);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

// Declared ahead because InitControls needs the module, while the module's export table needs the
// address of InitControls.
HINSTANCE Module();

}  // namespace

extern "C" BOOL InitControls() {
  WNDCLASS wc{};
  // A class that is already registered is found here, so repeated calls answer TRUE without
  // registering again.
  if (GetClassInfo(Module(), vlocw::kThermoClass, &wc)) return TRUE;
  // The redraw styles repaint the whole window on a size change, since the filled width depends on
  // the window's width.
  wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ThermoProc;
  // Room for the state pointer that ThermoProc stores at kStateLong.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = Module();
  wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
  wc.lpszClassName = vlocw::kThermoClass;
  return RegisterClass(&wc) != 0;
}

namespace {

HINSTANCE Module() {
  // The static local registers the module once, whether the load-time variable below or a call to
  // InitControls gets here first.
  static const HINSTANCE module = platform::RegisterModule(
      vlocw::kModuleName,
      {platform::Export("InitControls", &InitControls, vlocw::kOrdInitControls)});
  return module;
}

// Registered when the library loads, so that callers find the entry by ordinal.
[[maybe_unused]] const HINSTANCE g_module = Module();

}  // namespace
