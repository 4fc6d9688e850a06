// The formats the clipboard makes itself: CF_OEMTEXT and CF_TEXT from each other, CF_DIB and
// CF_BITMAP from each other.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "clipboard_test_support.h"
#include "windows.h"

using namespace cliptest;

namespace {

TEST(ClipboardConversion, TextAndOemTextAreMadeFromEachOther) {
  struct Case {
    const char* what;
    UINT setFormat;
    std::string bytes;  // the block as set
    UINT askFormat;
    std::string text;  // what comes back, up to its 0
  };
  // The lengths are given because the texts hold zeros, at which a std::string made from a plain
  // literal would stop. "Caf\xE9 \xC4!" is seven characters and its 0 makes eight.
  const Case cases[] = {
      {"ANSI to OEM", CF_TEXT, std::string("Caf\xE9 \xC4!\0", 8), CF_OEMTEXT, "Caf\x82 \x8E!"},
      {"OEM to ANSI", CF_OEMTEXT, std::string("Caf\x82\0", 5), CF_TEXT, "Caf\xE9"},
      {"box drawing has no ANSI form", CF_OEMTEXT, std::string("\xC4\xB3\0", 3), CF_TEXT, "-|"},
      {"text without its 0 ends at the block", CF_TEXT, "ab\xE9", CF_OEMTEXT, "ab\x82"},
      {"text ends at its first 0", CF_TEXT, std::string("ab\0cd", 5), CF_OEMTEXT, "ab"},
      {"the set text as it is", CF_TEXT, std::string("\xE9\0", 2), CF_TEXT, "\xE9"},
  };
  HWND w = MakeWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted with the window already made and compared again after the clipboard is emptied, so
    // both the block that was set and the one made from it must be gone by then.
    const Counts start = Live();
    ASSERT_TRUE(OpenClipboard(w));
    EmptyClipboard();
    SetClipboardData(c.setFormat, Block(c.bytes));
    EXPECT_TRUE(IsClipboardFormatAvailable(c.askFormat));
    HANDLE got = GetClipboardData(c.askFormat);
    std::string bytes = BytesOf(got);
    // Without a 0, find gives npos and substr takes the whole block, so this compares the text
    // alone. The next check is the one that demands the terminator, also for the case whose source
    // has none.
    EXPECT_EQ(bytes.substr(0, bytes.find('\0')), c.text);
    EXPECT_NE(bytes.find('\0'), std::string::npos);  // always ended
    EXPECT_EQ(GetClipboardData(c.askFormat), got);   // made once
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(Live(), start);
  }
  DestroyWindow(w);
}

TEST(ClipboardConversion, AMadeCopyGoesWithItsSource) {
  HWND w = MakeWindow();
  const Counts start = Live();
  ASSERT_TRUE(OpenClipboard(w));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, TextBlock("first"));
  HANDLE made = GetClipboardData(CF_OEMTEXT);
  ASSERT_NE(made, HANDLE{});
  SetClipboardData(CF_TEXT, TextBlock("second"));
  // Setting CF_TEXT again drops the CF_OEMTEXT made from "first". This is checked before
  // CF_OEMTEXT is asked for again, since that makes a new block, which might get the same handle
  // value.
  EXPECT_EQ(platform::KindOfHandle(HandleValue(made)), platform::HandleKind::None);
  EXPECT_EQ(TextOf(GetClipboardData(CF_OEMTEXT)), "second");
  // Both set by the owner: nothing is made.
  SetClipboardData(CF_OEMTEXT, TextBlock("own"));
  EXPECT_EQ(TextOf(GetClipboardData(CF_OEMTEXT)), "own");
  EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "second");
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(Live(), start);
  DestroyWindow(w);
}

// A 24-bit packed DIB, rows bottom first.
std::string Dib24(int width, int height, const std::vector<COLORREF>& topDownPixels) {
  // Rows are padded to 32 bits: three pixels are 72 bits, (72 + 31) / 32 gives 3, so a row takes
  // 12 bytes, 9 of colour and 3 of padding.
  const size_t rowBytes = (static_cast<size_t>(width) * 24 + 31) / 32 * 4;
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  std::string dib(reinterpret_cast<const char*>(&h), sizeof h);
  // The pixels come top row first but a positive biHeight means bottom row first, so the loop runs
  // backwards. For a 3 by 2 picture pixels 3 to 5 are written before 0 to 2.
  for (int row = height - 1; row >= 0; --row) {
    std::string line(rowBytes, '\0');
    for (int x = 0; x < width; ++x) {
      COLORREF c = topDownPixels[static_cast<size_t>(row * width + x)];
      line[x * 3] = static_cast<char>(GetBValue(c));
      line[x * 3 + 1] = static_cast<char>(GetGValue(c));
      line[x * 3 + 2] = static_cast<char>(GetRValue(c));
    }
    dib += line;
  }
  return dib;
}

// The colour of a pixel of a packed DIB of up to 8 bits with an RGBQUAD table.
COLORREF DibPixel(const std::string& dib, int x, int yFromTop) {
  BITMAPINFOHEADER h;
  std::memcpy(&h, dib.data(), sizeof h);
  // A biClrUsed of 0 stands for a full table, 16 entries at 4 bits. The pixel bits start right
  // after it, so a wrong count would shift every pixel read.
  const size_t colors = h.biClrUsed ? h.biClrUsed : size_t{1} << h.biBitCount;
  const size_t rowBytes = (static_cast<size_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
  const size_t bits = h.biSize + colors * sizeof(RGBQUAD);
  const size_t row = static_cast<size_t>(h.biHeight - 1 - yFromTop);
  const size_t bit = static_cast<size_t>(x) * h.biBitCount;
  unsigned byte = static_cast<unsigned char>(dib[bits + row * rowBytes + bit / 8]);
  // The leftmost pixel sits in the highest bits of its byte. At 4 bits, x = 1 gives bit 4 and a
  // shift of 8 - 4 - 4 = 0, the low half; at 1 bit, x = 2 gives a shift of 5.
  unsigned index = (byte >> (8 - h.biBitCount - bit % 8)) & ((1u << h.biBitCount) - 1);
  RGBQUAD q;
  std::memcpy(&q, dib.data() + h.biSize + index * sizeof(RGBQUAD), sizeof q);
  return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

TEST(ClipboardConversion, BitmapsAndDibsAreMadeFromEachOther) {
  const COLORREF red = RGB(255, 0, 0), white = RGB(255, 255, 255), black = RGB(0, 0, 0);
  // Two rows of three, red white black over black red white. Neither a vertical flip nor a
  // mirroring gives the same picture, and red shows up swapped colour bytes.
  const std::vector<COLORREF> pixels{red, white, black, black, red, white};
  HWND w = MakeWindow();
  HDC screen = GetDC(HWND{});
  HDC mem = CreateCompatibleDC(screen);
  const Counts start = Live();

  // DIB to bitmap, at the screen's depth.
  ASSERT_TRUE(OpenClipboard(w));
  EmptyClipboard();
  SetClipboardData(CF_DIB, Block(Dib24(3, 2, pixels)));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  HBITMAP bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  ASSERT_NE(bitmap, HBITMAP{});
  BITMAP info{};
  ASSERT_NE(GetObject(bitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 3);
  EXPECT_EQ(info.bmHeight, 2);
  // Multiplied because a device bitmap may spread its depth over several planes instead of holding
  // it in one.
  EXPECT_EQ(info.bmBitsPixel * info.bmPlanes, GetDeviceCaps(screen, BITSPIXEL));
  HBITMAP old = SelectObject(mem, bitmap);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(GetPixel(mem, x, y), pixels[static_cast<size_t>(y * 3 + x)]) << x << "," << y;
  // The clipboard owns the bitmap and deletes it when emptied, which cannot work while it is still
  // selected into a DC.
  SelectObject(mem, old);
  EmptyClipboard();
  EXPECT_EQ(Live(), start);

  // Bitmap to DIB, at the bitmap's depth.
  HBITMAP drawn = CreateCompatibleBitmap(screen, 3, 2);
  old = SelectObject(mem, drawn);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) SetPixel(mem, x, y, pixels[static_cast<size_t>(y * 3 + x)]);
  SelectObject(mem, old);
  // From here the clipboard owns the bitmap, so the test never deletes it. It was taken out of the
  // memory DC first for that reason.
  SetClipboardData(CF_BITMAP, drawn);
  HANDLE dib = GetClipboardData(CF_DIB);
  ASSERT_NE(dib, HANDLE{});
  std::string bytes = BytesOf(dib);
  BITMAPINFOHEADER h;
  ASSERT_GE(bytes.size(), sizeof h);
  std::memcpy(&h, bytes.data(), sizeof h);
  EXPECT_EQ(h.biWidth, 3);
  EXPECT_EQ(h.biHeight, 2);
  EXPECT_EQ(h.biBitCount, GetDeviceCaps(screen, BITSPIXEL));
  // DibPixel looks colours up in a table, which deeper DIBs lack, so on a deeper screen only the
  // header is checked.
  if (h.biBitCount <= 8) {
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(DibPixel(bytes, x, y), pixels[static_cast<size_t>(y * 3 + x)]) << x << "," << y;
  }
  // A DIB the clipboard cannot read is offered as a bitmap but makes none.
  SetClipboardData(CF_DIB, Block("not a DIB"));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
  // The bitmap was set by the owner, not made, so replacing CF_DIB leaves it in place and no
  // conversion is tried. Only after the next emptying does the unreadable DIB have to serve as the
  // source.
  EXPECT_EQ(GetClipboardData(CF_BITMAP), static_cast<HANDLE>(drawn));
  EmptyClipboard();
  SetClipboardData(CF_DIB, Block("not a DIB"));
  // Availability goes by the formats present and not by their contents, so a caller must still be
  // ready for a null handle from GetClipboardData.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_EQ(GetClipboardData(CF_BITMAP), HANDLE{});
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(Live(), start);
  DeleteDC(mem);
  ReleaseDC(HWND{}, screen);
  DestroyWindow(w);
}

}  // namespace
