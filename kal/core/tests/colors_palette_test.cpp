// The window palette of the non-standard colours and the order of palette selections: the
// first selection of a whole-window pass is realised in the foreground, later ones in the
// background, for colours and for the palettes metafile pictures select.
//
// The screen is a palette device. A second window first realises a palette that takes every
// free system entry; a palette realised in the foreground then takes entries back, one
// realised in the background finds none, so what reaches the system palette shows the order.
#include <gtest/gtest.h>

#include <vector>

#include "core/render/draw_colors.h"
#include "core/library/library_state.h"
#include "kal.h"
#include "vlplatform/faults.h"
#include "vlplatform/modules.h"
#include "testsupport/wndproc_fixture.h"
#include "core/window/repaint_modes.h"

namespace {

constexpr int kFreeEntries = 236;  // 256 less the 20 static colours

class ColorsPalette : public ::testing::Test {
 protected:
  void SetUp() override {
    savedColorCount_ = kal::Lib().colorCount;
    s_ = window_.state();
    ASSERT_NE(s_, nullptr);
    other_ = CreateWindow("WndprocHost", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100,
                          HWND{}, HMENU{}, platform::ProgramInstance(), nullptr);
    otherDC_ = GetDC(other_);
    std::vector<BYTE> block(sizeof(LOGPALETTE) + kFreeEntries * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = kFreeEntries;
    for (int i = 0; i < kFreeEntries; ++i)
      log->palPalEntry[i] = {static_cast<BYTE>(i), 3, 250, PC_RESERVED};
    filler_ = CreatePalette(log);
    ASSERT_TRUE(!!filler_);
    SelectPalette(otherDC_, filler_, FALSE);
  }
  void TearDown() override {
    SelectPalette(otherDC_, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
    DeleteObject(filler_);
    ReleaseDC(other_, otherDC_);
    DestroyWindow(other_);
    kal::Lib().colorCount = savedColorCount_;
    platform::faults::ClearAll();
  }

  // The other window takes every free entry of the system palette.
  void FillSystemPalette() { RealizePalette(otherDC_); }
  bool InSystemPalette(COLORREF c) {
    PALETTEENTRY e[256];
    const UINT n = GetSystemPaletteEntries(s_->hDC, 0, 256, e);
    for (UINT i = 0; i < n; ++i)
      if (RGB(e[i].peRed, e[i].peGreen, e[i].peBlue) == (c & 0xFFFFFF)) return true;
    return false;
  }
  int16_t Slot(COLORREF text) {
    return KALCREATEFONT(window_.hwnd(), -1, 1, "Arial", 12, 0, text, 0x00FFFFFF, 0, 0);
  }
  // A whole-window pass begins: its first palette selection takes the foreground.
  void BeginWholeWindowPass() {
    s_->repaintMode = kal::kRepaintWindow;
    s_->paletteForeground = 1;
  }

  wndproc::ControlWindow window_;
  kal::WindowState* s_ = nullptr;
  HWND other_{};
  HDC otherDC_{};
  HPALETTE filler_{};
  int16_t savedColorCount_ = 0;
};

TEST_F(ColorsPalette, NewColoursRebuildTheWindowPalette) {
  const COLORREF a = RGB(201, 77, 133), b = RGB(77, 201, 133);
  kal::SetDrawColors(s_, s_->hDC, 'T', Slot(a));
  const HPALETTE first = s_->hPalette;
  ASSERT_TRUE(!!first);
  kal::SetDrawColors(s_, s_->hDC, 'T', Slot(b));
  ASSERT_TRUE(!!s_->hPalette);
  EXPECT_NE(s_->hPalette, first) << "a new colour makes a new palette";
  // The palette holds every non-standard colour of the table, reserved for animation.
  const kal::LibraryState& lib = kal::Lib();
  std::vector<PALETTEENTRY> entries(lib.colorCount);
  ASSERT_EQ(GetPaletteEntries(s_->hPalette, 0, lib.colorCount, entries.data()),
            static_cast<UINT>(lib.colorCount - kal::kStdColors));
  bool foundA = false, foundB = false;
  for (int i = 0; i < lib.colorCount - kal::kStdColors; ++i) {
    const COLORREF c = RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
    EXPECT_EQ(c, lib.colorTable[kal::kStdColors + i]);
    EXPECT_EQ(entries[i].peFlags, PC_RESERVED);
    foundA |= c == a;
    foundB |= c == b;
  }
  EXPECT_TRUE(foundA && foundB);
  // A known colour changes nothing.
  const HPALETTE second = s_->hPalette;
  kal::SetDrawColors(s_, s_->hDC, 'T', Slot(a));
  EXPECT_EQ(s_->hPalette, second);
  // Without a palette (a picture dropped it) the next selection makes one again.
  DeleteObject(s_->hPalette);
  s_->hPalette = HPALETTE{};
  kal::SetDrawColors(s_, s_->hDC, 'T', 0);
  EXPECT_TRUE(!!s_->hPalette);
}

TEST_F(ColorsPalette, FirstSelectionOfAWholeWindowPassIsInTheForeground) {
  const COLORREF first = RGB(201, 77, 133), later = RGB(77, 201, 133);
  const COLORREF partPass = RGB(133, 77, 201), nextPass = RGB(133, 201, 77);
  // Slots are made first: making one may run a pass of its own.
  const int16_t firstSlot = Slot(first), laterSlot = Slot(later);
  const int16_t partSlot = Slot(partPass), nextSlot = Slot(nextPass);
  FillSystemPalette();
  BeginWholeWindowPass();
  kal::SetDrawColors(s_, s_->hDC, 'T', firstSlot);
  EXPECT_TRUE(InSystemPalette(first)) << "realised in the foreground";
  EXPECT_EQ(s_->paletteForeground, 0);

  FillSystemPalette();
  kal::SetDrawColors(s_, s_->hDC, 'T', laterSlot);
  EXPECT_FALSE(InSystemPalette(later)) << "a later selection is in the background";

  // A pass that draws only part of the window keeps the foreground for a whole one.
  FillSystemPalette();
  s_->repaintMode = kal::kRepaintCursorLine;
  s_->paletteForeground = 1;
  kal::SetDrawColors(s_, s_->hDC, 'T', partSlot);
  EXPECT_FALSE(InSystemPalette(partPass));
  EXPECT_EQ(s_->paletteForeground, 1);

  FillSystemPalette();
  BeginWholeWindowPass();
  kal::SetDrawColors(s_, s_->hDC, 'T', nextSlot);
  EXPECT_TRUE(InSystemPalette(nextPass));
}

TEST_F(ColorsPalette, PaletteBlockFailureKeepsTheOldPalette) {
  kal::SetDrawColors(s_, s_->hDC, 'T', Slot(RGB(201, 77, 133)));
  const HPALETTE old = s_->hPalette;
  ASSERT_TRUE(!!old);
  const int16_t slot = Slot(RGB(77, 201, 133));
  const int16_t count = kal::Lib().colorCount;
  platform::faults::FailAlways(platform::faults::Fault::GlobalAlloc);
  kal::SetDrawColors(s_, s_->hDC, 'T', slot);
  platform::faults::ClearAll();
  EXPECT_EQ(s_->hPalette, old);
  EXPECT_EQ(kal::Lib().colorCount, count + 1) << "the colour is in the table all the same";
  EXPECT_EQ(GetTextColor(s_->hDC), RGB(77, 201, 133) | 0x02000000);
}

// A metafile that selects and realises a palette of two colours.
HMETAFILE PaletteMetafile(COLORREF a, COLORREF b) {
  HDC mf = CreateMetaFile(nullptr);
  BYTE block[sizeof(LOGPALETTE) + sizeof(PALETTEENTRY)];
  auto* log = reinterpret_cast<LOGPALETTE*>(block);
  log->palVersion = 0x300;
  log->palNumEntries = 2;
  log->palPalEntry[0] = {GetRValue(a), GetGValue(a), GetBValue(a), PC_RESERVED};
  log->palPalEntry[1] = {GetRValue(b), GetGValue(b), GetBValue(b), PC_RESERVED};
  HPALETTE palette = CreatePalette(log);
  SelectPalette(mf, palette, FALSE);
  RealizePalette(mf);
  HMETAFILE made = CloseMetaFile(mf);
  DeleteObject(palette);
  return made;
}

TEST_F(ColorsPalette, MetafilePalettesFollowTheForegroundRule) {
  const COLORREF a = RGB(211, 99, 180), b = RGB(99, 211, 180);
  HMETAFILE mf = PaletteMetafile(a, b);
  ASSERT_TRUE(!!mf);
  FillSystemPalette();
  s_->paletteForeground = 1;
  EXPECT_TRUE(EnumMetaFile(s_->hDC, mf, &SCRENUMMETAFILE, reinterpret_cast<LPARAM>(s_)));
  EXPECT_TRUE(InSystemPalette(a) && InSystemPalette(b)) << "the pass's first palette";
  EXPECT_EQ(s_->paletteForeground, 0);

  FillSystemPalette();
  EXPECT_TRUE(EnumMetaFile(s_->hDC, mf, &SCRENUMMETAFILE, reinterpret_cast<LPARAM>(s_)));
  EXPECT_FALSE(InSystemPalette(a) || InSystemPalette(b)) << "later ones are in the background";
  DeleteMetaFile(mf);
}

TEST_F(ColorsPalette, CallbackIsExportedAndTakesBadRecords) {
  HINSTANCE lib = GetModuleHandle("VLKAL16.DLL");
  ASSERT_TRUE(!!lib);
  EXPECT_EQ(GetProcAddress(lib, MAKEINTRESOURCE(229)), GetProcAddress(lib, "SCRENUMMETAFILE"));
  auto* proc = platform::ProcAs<int(HDC, HANDLETABLE*, METARECORD*, int, LPARAM)>(
      GetProcAddress(lib, "SCRENUMMETAFILE"));
  ASSERT_NE(proc, nullptr);

  // A palette selection naming slot 5 of a table of one, one too short to name any slot, and
  // none at all: nothing is selected and enumeration goes on.
  HGDIOBJ slots[1] = {static_cast<HGDIOBJ>(filler_)};
  auto* handles = reinterpret_cast<HANDLETABLE*>(slots);
  WORD beyond[4] = {4, 0, META_SELECTPALETTE, 5};
  WORD tooShort[3] = {3, 0, META_SELECTPALETTE};
  s_->paletteForeground = 1;
  EXPECT_EQ(proc(s_->hDC, handles, reinterpret_cast<METARECORD*>(beyond), 1,
                 reinterpret_cast<LPARAM>(s_)),
            1);
  EXPECT_EQ(proc(s_->hDC, handles, reinterpret_cast<METARECORD*>(tooShort), 1,
                 reinterpret_cast<LPARAM>(s_)),
            1);
  EXPECT_EQ(proc(s_->hDC, nullptr, reinterpret_cast<METARECORD*>(beyond), 1,
                 reinterpret_cast<LPARAM>(s_)),
            1);
  EXPECT_EQ(proc(s_->hDC, handles, nullptr, 1, reinterpret_cast<LPARAM>(s_)), 1);
  EXPECT_EQ(s_->paletteForeground, 1) << "no palette was selected";
  // Without a window state a palette is selected in the background.
  WORD first[4] = {4, 0, META_SELECTPALETTE, 0};
  EXPECT_EQ(proc(s_->hDC, handles, reinterpret_cast<METARECORD*>(first), 1, 0), 1);
  EXPECT_EQ(s_->paletteForeground, 1);
  SelectPalette(s_->hDC, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), TRUE);
}

}  // namespace
