// Pictures pasted from the clipboard: a metafile picture, a packed DIB or a device bitmap
// becomes a picture slot inserted at the caret as one character; the formats' order, and
// picture data that cannot be read.
#include <cstring>
#include <string>

#include "core/dispatch/command_ids.h"
#include "format/fonts/font_slots.h"
#include "interchange/picture_paste.h"
#include "testsupport/clip_support.h"
#include "testsupport/typing_fixture.h"
#include "vlplatform/kernel.h"

using namespace kal::command_names;

namespace {

using platform::input::kCtrl;
using typing::Window;

// A packed 24-bit DIB of 2 x 2 pixels; `claimedHeight` may claim more rows than it holds.
std::string PackedDib(int32_t claimedHeight = 2) {
  BITMAPINFOHEADER h{};
  h.biSize = sizeof h;
  h.biWidth = 2;
  h.biHeight = claimedHeight;
  h.biPlanes = 1;
  h.biBitCount = 24;
  h.biCompression = BI_RGB;
  std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
  bytes += std::string(16, '\x7F');  // two rows of 8 bytes
  return bytes;
}

HGLOBAL MetafilePict(int16_t mm, int16_t xExt, int16_t yExt) {
  HDC mf = CreateMetaFile(nullptr);
  Rectangle(mf, 0, 0, 100, 50);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT));
  auto* p = static_cast<METAFILEPICT*>(GlobalLock(block));
  p->mm = mm;
  p->xExt = xExt;
  p->yExt = yExt;
  p->hMF = CloseMetaFile(mf);
  GlobalUnlock(block);
  return block;
}

int InUseSlots(kal::WindowState* s) {
  int n = 0;
  for (int16_t i = 0; i < s->fontTable.count; ++i) n += s->fontTable.items[i].inUse ? 1 : 0;
  return n;
}

class ClipPicture : public ::testing::Test {
 protected:
  void SetUp() override { clip::EmptyIt(); }
  void TearDown() override { platform::clipboard::ReleaseByOtherApplication(); }

  // The picture slot of the character at the position, or null.
  const kal::FontEntry* PictureAt(Window& w, int32_t line, int16_t col) {
    const int16_t id = kal::CharFontIdAt(w.s(), line, col);
    const kal::FontEntry& f = w.s()->fontTable.items[id];
    return id > 0 && f.inUse && (f.styleBits & 0x0080) ? &f : nullptr;
  }
};

TEST_F(ClipPicture, ABitmapAlonePastesAPicture) {
  Window w;
  w.Set({"ab"});
  w.At(0, 1);
  HBITMAP bitmap = CreateCompatibleBitmap(w.s()->hDC, 4, 3);
  ASSERT_TRUE(!!bitmap);
  clip::PutHandle(CF_BITMAP, static_cast<HANDLE>(bitmap));
  w.Command(kCmdPaste);
  EXPECT_EQ(w.Text(0), "a_b");
  const kal::FontEntry* f = PictureAt(w, 0, 1);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->pictKind, 0);
  EXPECT_TRUE(!!f->hDibInfo);
  EXPECT_TRUE(!!f->hDibBits);
  // The clipboard may hand the bitmap over as a DIB of its own depth: the bits are whole
  // rows of it.
  const auto* h = static_cast<const BITMAPINFOHEADER*>(GlobalLock(f->hDibInfo));
  EXPECT_EQ(h->biWidth, 4);
  EXPECT_EQ(h->biHeight, 3);
  EXPECT_EQ(f->dibBitsSize, 3u * ((4u * h->biBitCount + 31) / 32 * 4));
  GlobalUnlock(f->hDibInfo);
  EXPECT_EQ(f->widths['_'], 4);
  EXPECT_EQ(f->lineHeight, 3);
  EXPECT_EQ(w.s()->curCol, 2);
  EXPECT_TRUE(w.Boxes().empty());
  // One Undo takes it out again.
  w.Command(kCmdUndo);
  EXPECT_EQ(w.Text(0), "ab");
}

TEST_F(ClipPicture, APackedDibIsSplitIntoHeaderAndBits) {
  Window w;
  w.Set({""});
  ASSERT_TRUE(platform::clipboard::PutFromOtherApplication(CF_DIB, PackedDib()));
  w.Command(kCmdPaste);
  const kal::FontEntry* f = PictureAt(w, 0, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(GlobalSize(f->hDibInfo), sizeof(BITMAPINFOHEADER));
  EXPECT_EQ(f->dibBitsSize, 16u);
  const int ppi = w.s()->pxPerInchX;
  EXPECT_EQ(f->pictWidth, 2 * 72 / ppi);
}

TEST_F(ClipPicture, AMetafilePictureComesFirstAndIsSizedByItsExtent) {
  Window w;
  w.Set({""});
  // An inch by half an inch, in the 2500-per-inch units the picture code uses.
  clip::PutHandle(CF_METAFILEPICT, static_cast<HANDLE>(MetafilePict(MM_ANISOTROPIC, 2500, 1250)));
  HBITMAP bitmap = CreateCompatibleBitmap(w.s()->hDC, 4, 3);
  clip::PutHandle(CF_BITMAP, static_cast<HANDLE>(bitmap), false);
  w.Command(kCmdPaste);
  const kal::FontEntry* f = PictureAt(w, 0, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->pictKind, 1);
  EXPECT_TRUE(!!f->hMetafile);
  EXPECT_EQ(f->pictWidth, 72);
  EXPECT_EQ(f->pictHeight, 36);
  EXPECT_GT(f->pictBitsSize, 0u);
  EXPECT_EQ(f->widths['_'], w.s()->pxPerInchX);
}

TEST_F(ClipPicture, PictureDataThatCannotBeReadGivesMessage11) {
  struct Case {
    const char* what;
    UINT format;
  } cases[] = {{"a DIB claiming more rows than it holds", CF_DIB},
               {"a metafile picture with a zero extent", CF_METAFILEPICT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window w;
    w.Set({"ab"});
    const int slots = InUseSlots(w.s());
    if (c.format == CF_DIB)
      ASSERT_TRUE(platform::clipboard::PutFromOtherApplication(CF_DIB, PackedDib(40)));
    else
      clip::PutHandle(CF_METAFILEPICT, static_cast<HANDLE>(MetafilePict(MM_ANISOTROPIC, 0, 100)));
    w.Command(kCmdPaste);
    EXPECT_EQ(w.Text(0), "ab");
    EXPECT_EQ(InUseSlots(w.s()), slots);
    EXPECT_EQ(w.Boxes(),
              (std::vector<std::string>{
                  "KalPastePicture|Clipboard does not contain Specified Formatted Data"}));
  }
}

TEST_F(ClipPicture, ProtectedPositionAndBusyClipboard) {
  Window w;
  w.Set({"xPPx"});
  w.SetFonts(0, 1, 3, w.Font(0x0200));
  w.At(0, 2);
  ASSERT_TRUE(platform::clipboard::PutFromOtherApplication(CF_DIB, PackedDib()));
  const int slots = InUseSlots(w.s());
  const size_t beeps = w.Beeps();
  w.Command(kCmdPaste);
  EXPECT_EQ(w.Beeps(), beeps + 1);
  EXPECT_EQ(w.Text(0), "xPPx");
  EXPECT_EQ(InUseSlots(w.s()), slots);  // the picture was let go

  w.At(0, 0);
  ASSERT_TRUE(platform::clipboard::HoldByOtherApplication());
  EXPECT_EQ(KALPASTEPICTURE(w.hwnd(), CF_DIB, HANDLE{}, 0, 0, 1), 0);
  platform::clipboard::ReleaseByOtherApplication();
  EXPECT_EQ(w.Boxes(), (std::vector<std::string>{"|Clipboard in use by another application"}));
  EXPECT_EQ(w.Text(0), "xPPx");
}

TEST_F(ClipPicture, HostCalls) {
  Window w;
  w.Set({""});
  // No picture on offer: 0 without a message.
  EXPECT_EQ(KALPASTEPICTURE(w.hwnd(), 0, HANDLE{}, 0, 0, 1), 0);
  EXPECT_TRUE(w.Boxes().empty());
  // A handle of the host's own: the clipboard is not needed, and without insert only the
  // slot is made.
  const std::string dib = PackedDib();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(dib.size()));
  std::memcpy(GlobalLock(block), dib.data(), dib.size());
  GlobalUnlock(block);
  ASSERT_TRUE(platform::clipboard::HoldByOtherApplication());
  const int16_t slot = KALPASTEPICTURE(w.hwnd(), CF_DIB, static_cast<HANDLE>(block), 0, 0, 0);
  platform::clipboard::ReleaseByOtherApplication();
  GlobalFree(block);
  ASSERT_GT(slot, 0);
  EXPECT_EQ(w.s()->fontTable.items[slot].styleBits & 0x0080, 0x0080);
  EXPECT_EQ(w.Text(0), "");
  EXPECT_EQ(KALPASTEPICTURE(HWND{}, CF_DIB, HANDLE{}, 0, 0, 1), 0);

  // A device bitmap of the host's is read out as a 24-bit DIB and inserted.
  HBITMAP bitmap = CreateCompatibleBitmap(w.s()->hDC, 4, 3);
  const int16_t fromBitmap =
      KALPASTEPICTURE(w.hwnd(), CF_BITMAP, static_cast<HANDLE>(bitmap), 0, 0, 1);
  DeleteObject(bitmap);
  ASSERT_GT(fromBitmap, 0);
  EXPECT_EQ(w.Text(0), "_");
  EXPECT_EQ(kal::CharFontIdAt(w.s(), 0, 0), fromBitmap);
  const kal::FontEntry& f = w.s()->fontTable.items[fromBitmap];
  const auto* h = static_cast<const BITMAPINFOHEADER*>(GlobalLock(f.hDibInfo));
  EXPECT_EQ(h->biBitCount, 24);
  GlobalUnlock(f.hDibInfo);
  EXPECT_EQ(f.dibBitsSize, 36u);  // rows of 4 x 3 bytes
}

}  // namespace

namespace {

// Every block a pasted picture took goes back with the window.
TEST(ClipPictureBlocks, PastedPicturesAreGivenBackWithTheWindow) {
  clip::EmptyIt();
  const size_t before = platform::GlobalLiveBlocks();
  {
    Window w;
    w.Set({""});
    clip::PutHandle(CF_METAFILEPICT, static_cast<HANDLE>(MetafilePict(MM_TEXT, 100, 50)));
    w.Command(kCmdPaste);
    ASSERT_TRUE(platform::clipboard::PutFromOtherApplication(CF_DIB, PackedDib()));
    w.Command(kCmdPaste);
    HBITMAP bitmap = CreateCompatibleBitmap(w.s()->hDC, 4, 3);
    EXPECT_GT(KALPASTEPICTURE(w.hwnd(), CF_BITMAP, static_cast<HANDLE>(bitmap), 0, 0, 1), 0);
    DeleteObject(bitmap);
    EXPECT_EQ(w.Text(0), "___");
    EXPECT_TRUE(w.Boxes().empty());
  }
  clip::EmptyIt();
  EXPECT_EQ(platform::GlobalLiveBlocks(), before);
}

}  // namespace
