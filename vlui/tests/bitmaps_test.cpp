// Bitmaps on pixels: the disabled form, transparent drawing, and reading .BMP files with
// every answer the reader gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "test_resources.h"
#include "ui_fixture.h"
#include "vlplatform/gdi.h"
#include "vltest.h"
#include "vlui/bitmap.h"
#include "vlui/vl_gdi.h"

namespace {

using Bytes = std::vector<uint8_t>;
using vltest::BmpFile;

// Checks UIQMBitmap, VLGdi and the fixture's palettes object by their visible results: pixels read
// back with GetPixel, the reader's answer codes, and the messages logged by the main window.
// Pictures come from two sources: rows of letters painted into a bitmap, and byte buffers that are
// damaged on purpose, written to a scratch directory and read back by path. The tests share the
// process-wide screen depth, so one that changes it sets it back to 8 before it ends. They also
// share the fixture's message log, which is cleared before the step whose messages matter.
std::string Write(const std::string& name, const Bytes& bytes) {
  std::string path = vltest::MakeScratchDir("bmp") + "/" + name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Stores v low byte first, the order .BMP headers use, whatever the byte order of the host. For
// example, 250 at offset 46 writes 250, 0, 0, 0. The buffer must already reach at + 4 bytes,
// because nothing is appended or checked.
void Set32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A colour bitmap made from rows of 'w' white, '.' light grey, 'y' yellow, 'k' black.
HBITMAP Paint(const std::vector<std::string>& rows) {
  HDC screen = GetDC(HWND{});
  // Made from the screen DC, not the memory DC: a new memory DC holds a monochrome bitmap, and a
  // bitmap compatible with it would lose the colours. The first row sets the width, so rows must
  // not be empty and the others should be no longer than it.
  HBITMAP b = CreateCompatibleBitmap(screen, static_cast<int>(rows[0].size()),
                                     static_cast<int>(rows.size()));
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP old = SelectObject(mem, b);
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) {
      char c = rows[y][x];
      // 'B' gives blue. 'k' has no branch of its own: it is black because every unlisted letter
      // is.
      COLORREF col = c == 'w'   ? RGB(255, 255, 255)
                     : c == '.' ? RGB(192, 192, 192)
                     : c == 'y' ? RGB(255, 255, 0)
                     : c == 'B' ? RGB(0, 0, 255)
                                : RGB(0, 0, 0);
      SetPixel(mem, static_cast<int>(x), static_cast<int>(y), col);
    }
  // The bitmap must leave this DC before it is returned, since GDI does not let a bitmap be
  // selected into two DCs at once and PixelOf selects it again. The caller receives the handle.
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(HWND{}, screen);
  return b;
}

// Borrows the bitmap for one read through a temporary memory DC, so b must not be selected into
// another DC at that moment.
COLORREF PixelOf(HBITMAP b, int x, int y) {
  HDC mem = CreateCompatibleDC(HDC{});
  HBITMAP old = SelectObject(mem, b);
  COLORREF c = GetPixel(mem, x, y);
  SelectObject(mem, old);
  DeleteDC(mem);
  return c;
}

class Bitmaps : public vltest::UiFixture {};

}  // namespace

TEST_F(Bitmaps, TheDisabledFormTurnsLightColoursLightGreyAndDarkOnesGrey) {
  // The letters cover both sides of the split. White, light grey and yellow must come out as 192
  // grey although yellow has no blue at all, and black must come out as 128 grey.
  HBITMAP b = Paint({"w.yk", "kkw."});
  HBITMAP grey = VLGdi::CreateDisabledBitmap(b);
  ASSERT_NE(grey, HBITMAP{});
  const COLORREF light = RGB(192, 192, 192), dark = RGB(128, 128, 128);
  EXPECT_EQ(PixelOf(grey, 0, 0), light);
  EXPECT_EQ(PixelOf(grey, 1, 0), light);
  EXPECT_EQ(PixelOf(grey, 2, 0), light);
  EXPECT_EQ(PixelOf(grey, 3, 0), dark);
  EXPECT_EQ(PixelOf(grey, 0, 1), dark);
  EXPECT_EQ(PixelOf(grey, 2, 1), light);
  DeleteObject(grey);
  DeleteObject(b);
  // A null bitmap gives a null answer instead of an empty picture.
  EXPECT_EQ(VLGdi::CreateDisabledBitmap(HBITMAP{}), HBITMAP{});
}

TEST_F(Bitmaps, TransparentDrawingKeepsTheBackgroundWhereTheKeyIsAndLeavesTheBitmapAlone) {
  UIQMBitmap face(Paint({".kk.", "Bkk."}), palettes.get(), SRCCOPY);
  HDC screen = GetDC(HWND{});
  HDC target = CreateCompatibleDC(screen);
  HBITMAP surface = CreateCompatibleBitmap(screen, 10, 10);
  HBITMAP old = SelectObject(target, surface);
  RECT all{0, 0, 10, 10};
  // This green occurs nowhere in the painted rows, so a target pixel that still has it was not
  // drawn on.
  HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
  FillRect(target, &all, green);
  // Pixel (x, y) of the bitmap lands on (x + 2, y + 2). The '.' at (0, 0) is the key and leaves
  // (2, 2) green, the 'B' at (0, 1) turns (2, 3) blue, and the last '.' at (3, 1) leaves (5, 3)
  // green.
  face.DrawTransparentBitmap(target, 2, 2, RGB(192, 192, 192));
  EXPECT_EQ(GetPixel(target, 2, 2), RGB(0, 128, 0)) << "key colour: the fill shows";
  EXPECT_EQ(GetPixel(target, 3, 2), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(target, 2, 3), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(target, 5, 3), RGB(0, 128, 0));
  EXPECT_EQ(PixelOf(face.Handle(), 0, 0), RGB(192, 192, 192)) << "the bitmap is restored";
  // Disabled drawing shows the grey form.
  face.DrawDisabledBitmap(target, 6, 6);
  // Here light grey is painted and not treated as a key: the '.' at (0, 0) covers the green at (6,
  // 6), and the 'k' beside it becomes dark grey.
  EXPECT_EQ(GetPixel(target, 6, 6), RGB(192, 192, 192));
  EXPECT_EQ(GetPixel(target, 7, 6), RGB(128, 128, 128));
  // The surface is taken out of the DC before it is deleted, as GDI does not delete a bitmap that
  // is still selected.
  SelectObject(target, old);
  DeleteObject(surface);
  DeleteObject(green);
  DeleteDC(target);
  ReleaseDC(HWND{}, screen);
}

TEST_F(Bitmaps, ReadingFilesAnswersZeroOrTheErrorAndKeepsTheOldBitmapOnFailure) {
  struct Case {
    const char* name;
    Bytes bytes;
    int answer;
  };
  Bytes notBm = BmpFile(4, 4, 4);
  // Spoils the second letter of the "BM" signature and leaves the rest of the file intact.
  notBm[1] = 'X';
  Bytes badHeader = BmpFile(4, 4, 4);
  // Offset 14 is the first field after the 14-byte file header: the size of the information
  // header. 13 is neither the 12 of the core form nor the 40 of the common one.
  Set32(badHeader, 14, 13);
  Bytes offsetBeyond = BmpFile(4, 4, 4);
  // Offset 10 says where the pixels start, here far behind the end of the file.
  Set32(offsetBeyond, 10, 100000);
  Bytes imageBeyond = BmpFile(4, 4, 4);
  // At 4 bits a pixel, a width of 4000 needs 2000 bytes a row, much more than a file made for 4 by
  // 4 pixels holds.
  Set32(imageBeyond, 18, 4000);  // width
  Bytes hugeFileSize = BmpFile(4, 4, 8);
  Set32(hugeFileSize, 2, 0x7FFFFFFF);  // the header's size is not what is allocated
  Bytes paletteBeyond = BmpFile(4, 4, 4, 40);
  // 250 colours of 4 bytes each would need 1000 bytes of palette.
  Set32(paletteBeyond, 14 + 32, 250);  // used colours past the end
  // Four bytes are less than a file header and count as a read error. The header-only case has all
  // 14 bytes, cut from the buffer with the spoiled signature, and is answered as not usable
  // instead.
  const std::vector<Case> cases = {
      {"ok4.bmp", BmpFile(5, 3, 4), 0},
      {"core.bmp", BmpFile(4, 2, 8, 12), 0},
      {"mono.bmp", BmpFile(9, 2, 1), 0},
      {"large-size.bmp", hugeFileSize, 0},
      {"short.bmp", Bytes{'B', 'M', 0, 0}, kBmpReadError},
      {"notbm.bmp", notBm, kBmpNotUsable},
      {"header13.bmp", badHeader, kBmpNotUsable},
      {"offset.bmp", offsetBeyond, kBmpNotUsable},
      {"image.bmp", imageBeyond, kBmpNotUsable},
      {"palette.bmp", paletteBeyond, kBmpNotUsable},
      {"header-only.bmp", Bytes(notBm.begin(), notBm.begin() + 14), kBmpNotUsable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = Write(c.name, c.bytes);
    // Each case starts from a bitmap loaded out of the library's resources, so there is a real
    // handle to be replaced on success or kept on failure.
    UIQMBitmap b(vlui::kBmpOk, vlui::Instance(), palettes.get(), SRCCOPY);
    HBITMAP before = b.Handle();
    // The reader takes a non-const char pointer, hence data() on a non-const string here and the
    // array for the missing path below.
    int r = b.ReadFromDisk(path.data());
    EXPECT_EQ(r, c.answer);
    if (c.answer == 0) {
      EXPECT_NE(b.Handle(), before);
      EXPECT_EQ(b.Width(), c.name == std::string("ok4.bmp") ? 5 : b.Width());
    } else {
      EXPECT_EQ(b.Handle(), before) << "the old bitmap stays";
    }
  }
  UIQMBitmap none(vlui::kBmpOk, vlui::Instance(), palettes.get(), SRCCOPY);
  char missing[] = "/no/such/file.bmp";
  EXPECT_EQ(none.ReadFromDisk(missing), kBmpReadError);
  // A constructor cannot return a code, so a resource id with no bitmap is reported through
  // Error().
  EXPECT_EQ(UIQMBitmap(999, vlui::Instance(), palettes.get(), SRCCOPY).Error(), kBmpNoMemory);
}

TEST_F(Bitmaps, A24BitFileRegistersA256EntryPaletteAndDeletingUnregistersIt) {
  const int before = palettes->PaletteCount();
  // A row takes 32 * 3 = 96 bytes, already a multiple of 4, and 12 rows make 1152. That is enough
  // for 256 palette entries of 4 bytes, 1024 in all.
  std::string path = Write("deep.bmp", BmpFile(32, 12, 24));  // 1152 bytes of pixels
  {
    UIQMBitmap b(HBITMAP{}, palettes.get(), SRCCOPY);
    ASSERT_EQ(b.ReadFromDisk(path.data()), 0);
    ASSERT_NE(b.Palette(), HPALETTE{});
    WORD entries = 0;
    // For a palette, GetObject writes only the number of entries, as a WORD.
    GetObject(b.Palette(), sizeof entries, &entries);
    EXPECT_EQ(entries, 256);
    EXPECT_EQ(palettes->PaletteCount(), before + 1);
    EXPECT_EQ(PixelOf(b.Handle(), 0, 0), RGB(10, 20, 30));
  }
  // The block above has ended and destroyed the bitmap, which took its palette off the list with
  // it.
  EXPECT_EQ(palettes->PaletteCount(), before);
  // A small 24-bit file has no 256 entries' worth of bytes after its header.
  std::string small = Write("small24.bmp", BmpFile(2, 2, 24));
  // Two rows of 6 bytes, padded to 8, give 16 bytes of pixels, far below 1024.
  UIQMBitmap s(HBITMAP{}, palettes.get(), SRCCOPY);
  EXPECT_EQ(s.ReadFromDisk(small.data()), kBmpNotUsable);
}

TEST_F(Bitmaps, PaletteRegistrationAsksTheMainWindowToRealizeAgain) {
  main->messages.clear();
  RGBQUAD quads[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
  // The quads are in blue, green, red order. With 1 as the last argument the entries are turned
  // round: the first quad, 1, 2, 3, comes back with peRed 3 and peBlue 1.
  HPALETTE p = palettes->RegisterPalette(reinterpret_cast<PALETTEENTRY*>(quads), 2, 1);
  ASSERT_NE(p, HPALETTE{});
  PALETTEENTRY e[2];
  GetPaletteEntries(p, 0, 2, e);
  EXPECT_EQ(e[0].peRed, 3);
  EXPECT_EQ(e[0].peBlue, 1);
  palettes->UnregisterPalette(p);
  palettes->UnregisterPalette(p);  // never registered (any more): only the request
  int asks = 0;
  for (UINT m : main->messages) asks += m == WM_QUERYNEWPALETTE;
  // One request from registering and one from each of the two unregister calls.
  EXPECT_EQ(asks, 3);
  EXPECT_EQ(palettes->PaletteCount(), 0);
}

TEST_F(Bitmaps, PastelBrushesArePatternsBelow256ColoursAndSolidFrom256) {
  struct Case {
    COLORREF colour;
    int pattern;  // the bitmap of the 16-colour pattern, 0 for a solid brush
  } cases[] = {
      {RGB(192, 223, 192), vlui::kBmpPastelGreen},
      {PALETTERGB(192, 223, 192), vlui::kBmpPastelGreen},
      {RGB(164, 200, 240), vlui::kBmpPastelBlue},
      {RGB(159, 159, 191), vlui::kBmpPastelBlue},
      {RGB(255, 255, 127), vlui::kBmpPastelYellow},
      {RGB(240, 202, 166), vlui::kBmpPastelYellow},
      {RGB(225, 159, 191), vlui::kBmpPastelYellow},
      {RGB(192, 192, 192), 0},
      {RGB(10, 20, 30), 0},
  };
  // Of these depths only 4 bits is below 256 colours, so the pattern column counts in the first
  // pass and is replaced by 0 in the other two.
  for (int depth : {4, 8, 24}) {
    platform::gdi::SetScreenDepth(depth);
    HDC screen = GetDC(HWND{});
    for (const Case& c : cases) {
      const int pattern = depth < 8 ? c.pattern : 0;
      HBRUSH brush = VLGdi::CreatePastelBrush(screen, c.colour);
      ASSERT_NE(brush, HBRUSH{});
      LOGBRUSH lb{};
      GetObject(brush, sizeof lb, &lb);
      EXPECT_EQ(lb.lbStyle, UINT(pattern ? BS_PATTERN : BS_SOLID)) << depth << " " << c.colour;
      if (pattern) {
        // The brush paints the bitmap's pixels.
        vltest::Canvas painted(8, 8, RGB(0, 0, 0)), drawn(8, 8, RGB(0, 0, 0));
        RECT all{0, 0, 8, 8};
        FillRect(painted.dc, &all, brush);
        // Both canvases start black and are 8 by 8, so the brush and the directly drawn bitmap
        // must agree at every pixel, including any that one of them leaves unpainted.
        UIQMBitmap(pattern, vlui::Instance(), palettes.get(), SRCCOPY).DrawBitmap(drawn.dc, 0, 0);
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 8; ++x)
            EXPECT_EQ(painted.At(x, y), drawn.At(x, y)) << c.colour << " at " << x << "," << y;
      }
      DeleteObject(brush);
    }
    ReleaseDC(HWND{}, screen);
  }
  // The last pass leaves the depth at 24, where the palette tests would find no palette device.
  platform::gdi::SetScreenDepth(8);
}

TEST_F(Bitmaps, PaletteMessagesRealizeAndRepaintTheRegisteredWindowsWhenEntriesChange) {
  palettes->RegisterWindow(main->HWindow);
  // Reports whether an update region is pending and then validates the window, so each call
  // answers only for what happened since the previous one.
  auto repainted = [&] {
    RECT update{};
    const bool any = GetUpdateRect(main->HWindow, &update, FALSE) != 0;
    ValidateRect(main->HWindow, nullptr);
    return any;
  };
  // Works the same way on the message log: it answers and then empties it.
  auto heardPaletteChanged = [&] {
    const bool heard =
        std::count(main->messages.begin(), main->messages.end(), UINT(WM_PALETTECHANGED)) > 0;
    main->messages.clear();
    return heard;
  };
  HWND other = GetDesktopWindow();
  // These two calls only throw away what creation and registration left behind; their answers are
  // not used.
  repainted();
  heardPaletteChanged();

  // On a palette device the base palette's seven entries are mapped afresh each time.
  EXPECT_EQ(palettes->QueryNewPalette(main->HWindow), 7u);
  EXPECT_TRUE(repainted());
  EXPECT_FALSE(heardPaletteChanged());

  // Another window changed the system palette: the base palette is realized again, but its
  // entries stay where they are; a palette registered since is realized for the first time.
  palettes->PaletteChanged(main->HWindow, other);
  EXPECT_FALSE(repainted()) << "nothing moved";
  PALETTEENTRY fresh[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
  HPALETTE p = palettes->RegisterPalette(fresh, 2, 0);
  // The window is named as the source of the change itself, and the new palette is realized all
  // the same.
  palettes->PaletteChanged(main->HWindow, main->HWindow);
  EXPECT_TRUE(repainted()) << "the new palette's entries were mapped";
  // By now the new palette's entries are mapped too, so a repeat moves nothing and asks for no
  // repaint.
  palettes->PaletteChanged(main->HWindow, main->HWindow);
  EXPECT_FALSE(repainted());
  palettes->UnregisterPalette(p);

  // Without a palette device nothing changes: the window is told the palette changed.
  platform::gdi::SetScreenDepth(24);
  heardPaletteChanged();
  // Zero mapped entries means no repaint, in contrast to the seven above.
  EXPECT_EQ(palettes->QueryNewPalette(main->HWindow), 0u);
  EXPECT_FALSE(repainted());
  EXPECT_TRUE(heardPaletteChanged());
  palettes->PaletteChanged(main->HWindow, other);
  EXPECT_FALSE(repainted());
  platform::gdi::SetScreenDepth(8);
  palettes->UnregisterWindow(main->HWindow);
}
