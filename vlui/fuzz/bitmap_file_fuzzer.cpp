// .BMP files from disk (pictures a user picks): read by UIQMBitmap::ReadFromDisk and, when
// accepted, drawn plainly, disabled and transparently.
#include <cstdlib>
#include <fstream>
#include <string>

#include "test_resources.h"
#include "ui_host.h"
#include "vlfuzz.h"
#include "vlui/bitmap.h"

namespace vlfuzz {

// Puts each input on disk, has a UIQMBitmap read it back, and draws an accepted picture three ways
// into a 16 by 16 memory bitmap. An answer other than 0 or the three kBmp codes aborts the
// program. Host::Run carries out the whole body twice and compares the live window and GDI object
// counts, so anything a pass leaves behind also counts as a failure.
std::vector<Bytes> Seeds() {
  using vltest::BmpFile;
  return {BmpFile(5, 3, 4),    BmpFile(4, 2, 8, 12),    BmpFile(9, 2, 1),
          BmpFile(32, 12, 24), BmpFile(4, 4, 8, 40, 2), BmpFile(3, 3, 4, 64)};
}

}  // namespace vlfuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vluifuzz::Host& host = vluifuzz::Host::Get();
  static std::string path = std::string(std::getenv("VL_WINDIR")) + "/picked.bmp";
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before ReadFromDisk opens the path.
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  host.Run([&] {
    UIQMBitmap bitmap(HBITMAP{}, &host.palettes, SRCCOPY);
    const int answer = bitmap.ReadFromDisk(path.data());
    if (answer != 0 && answer != kBmpReadError && answer != kBmpNoMemory && answer != kBmpNotUsable)
      std::abort();
    if (answer == 0) {
      HDC screen = GetDC(HWND{});
      HDC mem = CreateCompatibleDC(screen);
      HBITMAP target = CreateCompatibleBitmap(screen, 16, 16);
      HBITMAP old = SelectObject(mem, target);
      bitmap.DrawBitmap(mem, 0, 0);
      bitmap.DrawDisabledBitmap(mem, 1, 1);
      bitmap.DrawTransparentBitmap(mem, 2, 2, RGB(192, 192, 192));
      // GDI does not delete a bitmap still selected into a DC, so the old one goes back first.
      SelectObject(mem, old);
      DeleteObject(target);
      DeleteDC(mem);
      ReleaseDC(HWND{}, screen);
    }
  });
  return 0;
}
