// The clipboard owns what is set on it: replacing a format, emptying the clipboard and the
// owner's going free exactly what they should, and handles it cannot take stay the caller's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "clipboard_test_support.h"
#include "windows.h"

using namespace cliptest;
using platform::HandleKind;

namespace {

// The tests put handles of several kinds on the clipboard and then ask the handle table which of
// them still exist. The New... helpers make the handles, Kinds pairs each with its format, and
// IsLive and the Live counts show what was freed. A handle that SetClipboardData accepts passes to
// the clipboard, while a refused one must be freed by the test. Private-range data is the
// exception: it stays with the window that set it. Counts are taken before a test makes its
// objects and compared once the clipboard is emptied, so an object left over shows as a
// difference.
bool IsLive(HANDLE h) { return platform::KindOfHandle(HandleValue(h)) != HandleKind::None; }

HANDLE NewBitmap() { return static_cast<HANDLE>(CreateBitmap(8, 8, 1, 1, nullptr)); }

HANDLE NewPalette() {
  // LOGPALETTE declares room for a single entry, so a local struct with the same leading fields
  // holds two and is passed by cast.
  struct {
    WORD version, count;
    PALETTEENTRY entries[2];
  } lp{0x300, 2, {{255, 0, 0, 0}, {0, 0, 255, 0}}};
  return static_cast<HANDLE>(CreatePalette(reinterpret_cast<const LOGPALETTE*>(&lp)));
}

// Closing the metafile device context ends the recording and yields the handle; the context itself
// is then gone and needs no deleting.
HMETAFILE NewMetafile() {
  HDC dc = CreateMetaFile(nullptr);
  MoveTo(dc, 0, 0);
  LineTo(dc, 10, 10);
  return CloseMetaFile(dc);
}

// The block holds only the metafile's handle, not its records, so two objects have to be freed for
// one picture: the block and the metafile it names.
HANDLE NewPicture() {
  METAFILEPICT mfp{MM_ANISOTROPIC, 2540, 2540, NewMetafile()};
  return static_cast<HANDLE>(Block(std::string(reinterpret_cast<const char*>(&mfp), sizeof mfp)));
}

// The metafile a METAFILEPICT block names.
HMETAFILE MetafileIn(HANDLE picture) {
  METAFILEPICT mfp{};
  std::string bytes = BytesOf(picture);
  // A block too small for the structure leaves mfp zeroed, so the answer is a null metafile rather
  // than one read from stray bytes.
  if (bytes.size() >= sizeof mfp) std::memcpy(&mfp, bytes.data(), sizeof mfp);
  return mfp.hMF;
}

// make is a function and not a handle because each test needs fresh objects: the clipboard frees
// the ones it is given.
struct Kind {
  const char* name;
  UINT format;
  std::function<HANDLE()> make;
};

const std::vector<Kind>& Kinds() {
  // The list is built on the first call, and that is also when the registered format gets its
  // number.
  static const std::vector<Kind> kinds = {
      {"text", CF_TEXT, [] { return static_cast<HANDLE>(TextBlock("abc")); }},
      {"dib", CF_DIB, [] { return static_cast<HANDLE>(Block(std::string(48, '\0'))); }},
      {"registered", RegisterClipboardFormat("Rich Text Format"),
       [] { return static_cast<HANDLE>(TextBlock("{\\rtf1}")); }},
      {"bitmap", CF_BITMAP, NewBitmap},
      {"display bitmap", CF_DSPBITMAP, NewBitmap},
      {"palette", CF_PALETTE, NewPalette},
      {"metafile picture", CF_METAFILEPICT, NewPicture},
      {"gdi object range", CF_GDIOBJFIRST + 5,
       [] { return static_cast<HANDLE>(CreateSolidBrush(RGB(1, 2, 3))); }},
  };
  return kinds;
}

TEST(ClipboardOwnership, ReplacingAndEmptyingFreeWhatTheClipboardOwns) {
  HWND w = MakeWindow();
  for (const Kind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    // Taken before the two handles are made, so that the comparison at the end of the loop covers
    // both of them.
    const Counts start = Live();
    HANDLE first = k.make(), second = k.make();
    ASSERT_TRUE(IsLive(first) && IsLive(second));
    // The metafile's handle has to be read now: once the picture is replaced, its block is freed
    // and can no longer be asked.
    HMETAFILE firstMetafile = k.format == CF_METAFILEPICT ? MetafileIn(first) : HMETAFILE{};
    ASSERT_TRUE(OpenClipboard(w));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(k.format, first), first);
    EXPECT_EQ(GetClipboardData(k.format), first);
    // The replaced data goes (with the metafile of a picture); setting the same handle again
    // keeps it.
    EXPECT_EQ(SetClipboardData(k.format, second), second);
    EXPECT_FALSE(IsLive(first));
    if (firstMetafile != HMETAFILE{}) {
      EXPECT_FALSE(IsLive(static_cast<HANDLE>(firstMetafile)));
    }
    // If replacing freed the old handle without comparing it to the new one, this call would leave
    // the clipboard holding freed data.
    EXPECT_EQ(SetClipboardData(k.format, second), second);
    EXPECT_TRUE(IsLive(second));
    EXPECT_EQ(GetClipboardData(k.format), second);
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsLive(second));
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_TRUE(CloseClipboard());
    // Both handles are gone by now, the first through replacement and the second through emptying,
    // so the counts are back where they began.
    EXPECT_EQ(Live(), start);
  }
  DestroyWindow(w);
}

TEST(ClipboardOwnership, HandlesTheFormatCannotTakeStayTheCallers) {
  HWND w = MakeWindow();
  // This handle was valid once but is freed before it is offered, to show that a stale block is
  // refused as well.
  HGLOBAL freed = TextBlock("gone");
  GlobalFree(freed);
  struct Case {
    const char* why;
    UINT format;
    std::function<HANDLE()> make;
  };
  const Case cases[] = {
      {"text in a bitmap", CF_TEXT, NewBitmap},
      {"bitmap in a block", CF_BITMAP, [] { return static_cast<HANDLE>(TextBlock("x")); }},
      {"palette in a bitmap", CF_PALETTE, NewBitmap},
      {"picture too small", CF_METAFILEPICT, [] { return static_cast<HANDLE>(Block("1234")); }},
      {"no format", 0, [] { return static_cast<HANDLE>(TextBlock("x")); }},
      {"gdi range with a block", CF_GDIOBJFIRST,
       [] { return static_cast<HANDLE>(TextBlock("x")); }},
  };
  ASSERT_TRUE(OpenClipboard(w));
  ASSERT_TRUE(EmptyClipboard());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    HANDLE h = c.make();
    EXPECT_EQ(SetClipboardData(c.format, h), HANDLE{});
    // Refusing must not free the handle: the caller still owns it and would otherwise free it a
    // second time.
    EXPECT_TRUE(IsLive(h));
    EXPECT_EQ(CountClipboardFormats(), 0);
    // The cases mix global blocks and GDI objects, and each kind has its own freeing call, so the
    // handle table is asked which one applies.
    if (platform::KindOfHandle(HandleValue(h)) == HandleKind::Global) {
      GlobalFree(static_cast<HGLOBAL>(h));
    } else {
      DeleteObject(static_cast<HGDIOBJ>(h));
    }
  }
  EXPECT_EQ(SetClipboardData(CF_TEXT, freed), HANDLE{});
  // One block under two formats would be freed twice: the second is refused.
  HGLOBAL text = TextBlock("once");
  // The clipboard owns the block from here on. The refusal on the next line leaves that ownership
  // as it was, and emptying frees the block once.
  EXPECT_EQ(SetClipboardData(CF_TEXT, text), static_cast<HANDLE>(text));
  EXPECT_EQ(SetClipboardData(CF_DSPTEXT, text), HANDLE{});
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_DSPTEXT));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsLive(static_cast<HANDLE>(text)));
  CloseClipboard();
  DestroyWindow(w);
}

// Data of the private range is the owner's to free when it hears the clipboard is emptied.
TEST(ClipboardOwnership, PrivateFormatsAreLeftToTheOwner) {
  HWND owner = MakeWindow(), other = MakeWindow();
  HGLOBAL mine = TextBlock("private");
  bool liveWhenTold = false;
  On(owner, WM_DESTROYCLIPBOARD,
     [&](HWND, WPARAM, LPARAM) { liveWhenTold = IsLive(static_cast<HANDLE>(mine)); });
  ASSERT_TRUE(OpenClipboard(owner));
  // Emptying makes the window that opened the clipboard its owner, and it is the owner that hears
  // WM_DESTROYCLIPBOARD later.
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_TRUE(MessagesOf(owner).empty());  // it owned nothing before
  EXPECT_EQ(SetClipboardData(CF_PRIVATEFIRST + 1, mine), static_cast<HANDLE>(mine));
  ASSERT_TRUE(CloseClipboard());

  ASSERT_TRUE(OpenClipboard(other));
  // The former owner is told during this call. Its handler notes whether the block still exists at
  // that moment, since an owner could not free data that was already gone.
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(MessagesOf(owner), (std::vector<UINT>{WM_DESTROYCLIPBOARD}));
  EXPECT_TRUE(liveWhenTold);
  EXPECT_TRUE(IsLive(static_cast<HANDLE>(mine)));
  EXPECT_EQ(GetClipboardOwner(), other);
  CloseClipboard();
  // The clipboard has let go of the private block without freeing it, so the test does what an
  // owner would do.
  GlobalFree(mine);
  DestroyWindow(owner);
  DestroyWindow(other);
}

// The owner's going leaves its data on the clipboard, no one's but the clipboard's, until
// the next opener empties it.
TEST(ClipboardOwnership, DataOutlivesItsOwner) {
  const Counts start = Live();
  HWND owner = MakeWindow(), later = MakeWindow();
  ASSERT_TRUE(OpenClipboard(owner));
  ASSERT_TRUE(EmptyClipboard());
  SetClipboardData(CF_TEXT, TextBlock("kept"));
  SetClipboardData(CF_BITMAP, NewBitmap());
  SetClipboardData(CF_METAFILEPICT, NewPicture());
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardOwner(), owner);

  DestroyWindow(owner);
  EXPECT_EQ(GetClipboardOwner(), HWND{});
  // Three formats were set and two are made from them: 3 + 2 = 5.
  EXPECT_EQ(CountClipboardFormats(), 5);  // with CF_OEMTEXT and CF_DIB made from the others
  ASSERT_TRUE(OpenClipboard(later));
  EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "kept");
  ASSERT_TRUE(EmptyClipboard());
  // The owner was destroyed before the emptying, so no WM_DESTROYCLIPBOARD is sent to it.
  EXPECT_TRUE(MessagesOf(owner).empty());
  CloseClipboard();
  DestroyWindow(later);
  // Emptying freed the text, the bitmap and the picture with its metafile, although the window
  // that set them no longer exists.
  EXPECT_EQ(Live(), start);
}

}  // namespace
