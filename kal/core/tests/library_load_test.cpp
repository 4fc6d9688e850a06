// What loading the library sets up: the module and its exports, the window class, the colour
// table, the control menu, the accelerator table, the bitmaps and the cursors.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/dispatch/command_ids.h"
#include "core/library/library_state.h"
#include "core/library/report.h"
#include "kal.h"
#include "vlplatform/modules.h"
#include "vlplatform/ui_state.h"
#include "windows.h"

using namespace kal::command_names;

namespace {

// Read from the library state at each call. Nothing here loads the library, so it must have been
// started before the first test runs.
HINSTANCE Instance() { return kal::Lib().hLibInstance; }

TEST(LibraryLoad, TheModuleIsRegisteredWithItsExports) {
  ASSERT_NE(Instance(), HINSTANCE{});
  EXPECT_EQ(GetModuleHandle("VLKAL16.DLL"), Instance());
  // The export is called through the pointer found by name, which shows that the name leads to a
  // working function and not just to some address.
  auto version = platform::ProcAs<int16_t()>(GetProcAddress(Instance(), "KALDATAVERSION"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version(), 101);
  // MAKEINTRESOURCE passes an ordinal in place of a name. A host linked by ordinal holds only the
  // number, so renumbering an export would send it to another function. The casts bring both sides
  // to one pointer type, and only the addresses are compared.
  EXPECT_EQ(GetProcAddress(Instance(), MAKEINTRESOURCE(5)),
            reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&KALWNDPROC)));
  EXPECT_EQ(GetProcAddress(Instance(), MAKEINTRESOURCE(45)),
            reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&VBXPROCESSMESSAGE)));
  EXPECT_EQ(GetProcAddress(Instance(), MAKEINTRESOURCE(92)),
            reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&KALSETPRINTER)));
  EXPECT_EQ(GetProcAddress(Instance(), MAKEINTRESOURCE(176)),
            reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&KALSETDEFPRINTER)));
  for (const char* name : {"KALGETLASTMESSAGE", "KALRESETLASTMESSAGE", "LOADKALCONTROL",
                           "KALSETFLAGS", "CREATEKALWINDOW", "CLOSEKAL", "KALROWCOLTOABS",
                           "KALABSTOROWCOL", "KALREPAINT", "KALGETPAGESECT"})
    EXPECT_NE(GetProcAddress(Instance(), name), nullptr) << name;
}

TEST(LibraryLoad, SmallLibraryCalls) {
  EXPECT_EQ(KALDATAVERSION(), 101);
  EXPECT_EQ(LOADKALCONTROL(), 1);
}

TEST(LibraryLoad, TheWindowClassIsApplicationGlobal) {
  WNDCLASS wc{};
  ASSERT_TRUE(GetClassInfo(Instance(), KAL_CLASS_NAME, &wc));
  // The style is compared as a whole, so adding or dropping a single class style bit fails here.
  EXPECT_EQ(wc.style, 0x402Bu);
  EXPECT_EQ(wc.lpfnWndProc, &KALWNDPROC);
  EXPECT_EQ(wc.cbClsExtra, 0);
  EXPECT_EQ(wc.cbWndExtra, 4);
  EXPECT_EQ(wc.hbrBackground, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(wc.hCursor, LoadCursor(HINSTANCE{}, IDC_ARROW));
  EXPECT_EQ(wc.lpszMenuName, nullptr);
}

// Windows refuses to register a class name that the module already has, so a repeated start must
// accept the existing class and still return 1.
TEST(LibraryLoad, ASecondStartKeepsTheRegisteredClass) {
  WNDCLASS before{};
  ASSERT_TRUE(GetClassInfo(Instance(), KAL_CLASS_NAME, &before));
  EXPECT_EQ(kal::InitLibrary(Instance()), 1);
  WNDCLASS after{};
  ASSERT_TRUE(GetClassInfo(Instance(), KAL_CLASS_NAME, &after));
  EXPECT_EQ(after.style, before.style);
  EXPECT_EQ(after.lpfnWndProc, before.lpfnWndProc);
}

TEST(LibraryLoad, ExitDestroysTheMenuAndUnregistersTheClass) {
  // The handle is copied first because ExitLibrary clears the field in the library state, and the
  // copy is needed to ask whether the menu itself is gone.
  HMENU menu = kal::Lib().hControlMenu;
  ASSERT_NE(menu, HMENU{});
  EXPECT_EQ(kal::ExitLibrary(), 1);
  EXPECT_EQ(kal::Lib().hControlMenu, HMENU{});
  EXPECT_LT(GetMenuItemCount(menu), 0);  // destroyed
  WNDCLASS wc{};
  EXPECT_FALSE(GetClassInfo(Instance(), KAL_CLASS_NAME, &wc));
  // The library state is shared by the whole process. Without this restart the tests that run
  // later would find neither the menu nor the class.
  EXPECT_EQ(kal::InitLibrary(Instance()), 1);  // and starts again
  EXPECT_TRUE(GetClassInfo(Instance(), KAL_CLASS_NAME, &wc));
}

TEST(LibraryLoad, TheStandardColours) {
  const kal::LibraryState& lib = kal::Lib();
  EXPECT_EQ(lib.stdColorCount, 20);
  EXPECT_EQ(lib.colorCount, 20);
  EXPECT_EQ(lib.colorTable[0], RGB(0, 0, 0));
  EXPECT_EQ(lib.colorTable[1], RGB(255, 255, 255));
  EXPECT_EQ(lib.colorTable[7], RGB(255, 0, 255));
  EXPECT_EQ(lib.colorTable[13], RGB(0, 128, 128));
  EXPECT_EQ(lib.colorTable[16], RGB(192, 220, 192));
  EXPECT_EQ(lib.colorTable[17], RGB(166, 202, 240));
  EXPECT_EQ(lib.colorTable[18], RGB(255, 251, 240));
  EXPECT_EQ(lib.colorTable[19], RGB(160, 160, 164));
  // With 20 colours in use the valid indexes are 0 to 19, so this is the first unused slot, and it
  // must be zero.
  EXPECT_EQ(lib.colorTable[20], 0u);
  EXPECT_EQ(lib.defaultFlags, 0u);
  // Holds only if every window opened earlier in the process has been closed again.
  EXPECT_EQ(lib.openWindowCount, 0);
}

// The buffer starts empty, so a position without text gives an empty string. A caption longer than
// 79 characters would be cut.
std::string ItemText(HMENU menu, int position) {
  char text[80] = "";
  GetMenuString(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
  return text;
}

TEST(LibraryLoad, TheControlMenu) {
  HMENU menu = kal::Lib().hControlMenu;
  ASSERT_NE(menu, HMENU{});
  const char* popups[] = {"&File", "&Edit", "&View", "&Insert", "Fo&nt", "&Paragraph", "&Other"};
  ASSERT_EQ(GetMenuItemCount(menu), 8);
  for (int i = 0; i < 7; i++) EXPECT_EQ(ItemText(menu, i), popups[i]);
  EXPECT_EQ(ItemText(menu, 7), "&Help");
  // GetMenuItemID answers -1 for a popup, so a match here also shows that Help is a plain command,
  // unlike the seven entries before it.
  EXPECT_EQ(GetMenuItemID(menu, 7), kCmdHelp);

  HMENU file = GetSubMenu(menu, 0);
  // The zeros at positions 4 and 9 are separators, which take up a position and have id 0. Nine
  // commands and two separators make the 11 entries.
  const UINT fileIds[] = {kCmdNew,        kCmdOpen,         kCmdSave,  kCmdSaveAs,       0,
                          kCmdPageLayout, kCmdPrinterSetup, kCmdPrint, kCmdPrintPreview, 0,
                          kCmdExit};
  ASSERT_EQ(GetMenuItemCount(file), 11);
  for (int i = 0; i < 11; i++) EXPECT_EQ(GetMenuItemID(file, i), fileIds[i]) << i;
  EXPECT_EQ(ItemText(file, 2), "&Save\tF3");

  HMENU edit = GetSubMenu(menu, 1);
  // The submenu is found as the last entry of Edit, so an item added after it would break these
  // checks.
  HMENU lineEdit = GetSubMenu(edit, GetMenuItemCount(edit) - 1);
  ASSERT_NE(lineEdit, HMENU{});
  EXPECT_EQ(ItemText(edit, GetMenuItemCount(edit) - 1), "&Line Edit...");
  EXPECT_EQ(ItemText(lineEdit, 5), "&Split Line\tAlt+S");
  EXPECT_EQ(GetMenuItemID(lineEdit, 5), kCmdSplitLine);

  char text[80] = "";
  struct Item {
    UINT id;
    const char* caption;
  };
  const Item items[] = {
      {kCmdInsertLineAfter, "Insert Line &After\tF9"},
      {kCmdSearchBackward, "Search &Backward\tCtrl+Shift+F"},
      {kCmdSaveAs, "Save&As...\tShift+F3"},
      {kCmdShowGridlines, "Show &Gridlines"},
      {kCmdEditDrawingObject, "Edit Drawing Object..."},
      {kCmdLinkPicture, "Link Picture...\tAlt+F8"},
      {kCmdNoBreakDash, "Non-breaking Dash"},
      {kCmdSectionBreak, "&Section Break"},
  };
  for (const Item& item : items) {
    // A lookup by command also searches the submenus, so these items are found in whichever popup
    // they sit.
    ASSERT_GT(GetMenuString(menu, item.id, text, sizeof text, MF_BYCOMMAND), 0) << item.id;
    EXPECT_STREQ(text, item.caption);
  }
  GetMenuString(GetSubMenu(menu, 4), 11, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Style...");
  EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 4), 11), kCmdCharStyle);
}

// An entry in decoded form. It can't be laid over the resource bytes, because alignment puts a
// padding byte after flags and makes it six bytes long, while a stored entry has five.
struct AccelEntry {
  uint8_t flags;
  uint16_t key, command;
};

// Decodes the resource by hand: one flags byte, then key and command as 16-bit values with the low
// byte first, so bytes 0x34 0x12 give 0x1234. Each value is copied out before the block is
// unlocked and freed.
std::vector<AccelEntry> AccelTable() {
  HRSRC res = FindResource(Instance(), "KalAccTable", RT_ACCELERATOR);
  EXPECT_NE(res, HRSRC{});
  HGLOBAL block = LoadResource(Instance(), res);
  auto* bytes = static_cast<const uint8_t*>(LockResource(block));
  DWORD size = SizeofResource(Instance(), res);
  std::vector<AccelEntry> entries;
  // A tail shorter than five bytes is ignored: 91 entries take 455 bytes, and any size from 455 to
  // 459 still gives 91.
  for (DWORD i = 0; i + 5 <= size; i += 5)
    entries.push_back({bytes[i], static_cast<uint16_t>(bytes[i + 1] | bytes[i + 2] << 8),
                       static_cast<uint16_t>(bytes[i + 3] | bytes[i + 4] << 8)});
  GlobalUnlock(block);
  FreeResource(block);
  return entries;
}

// The first match wins. Shift, Ctrl and Alt must match exactly, while the other flag bits are
// masked off, so an entry for the bare key does not answer for the shifted one. 0 means no entry.
uint16_t CommandFor(const std::vector<AccelEntry>& table, uint16_t key, uint8_t mods) {
  for (const AccelEntry& e : table)
    if (e.key == key && (e.flags & (FSHIFT | FCONTROL | FALT)) == mods) return e.command;
  return 0;
}

TEST(LibraryLoad, TheAcceleratorTable) {
  EXPECT_NE(LoadAccelerators(Instance(), "KalAccTable"), HACCEL{});
  std::vector<AccelEntry> table = AccelTable();
  ASSERT_EQ(table.size(), 91u);
  for (size_t i = 0; i < table.size(); i++) {
    EXPECT_EQ(table[i].flags & (FVIRTKEY | FNOINVERT), FVIRTKEY | FNOINVERT) << i;
    // Bit 0x80 marks the end of the table, so it must be set on index 90 and on no entry before
    // it.
    EXPECT_EQ((table[i].flags & 0x80) != 0, i + 1 == table.size()) << i;
  }
  struct Key {
    uint16_t key;
    uint8_t mods;
    uint16_t command;
  };
  // Because modifiers match exactly, a command that works with and without Shift needs two
  // entries, as Page Up and Ctrl+Down have.
  const Key keys[] = {
      {VK_PRIOR, 0, kCmdPageUp},
      {VK_PRIOR, FSHIFT, kCmdPageUp},
      {VK_HOME, FCONTROL | FSHIFT, kCmdFileTop},
      {VK_DOWN, FCONTROL, kCmdNextLineStart},
      {VK_DOWN, FCONTROL | FSHIFT, kCmdNextLineStart},
      {'S', FALT, kCmdEditStyle},  // Edit Style, not Split Line
      {VK_F8, FALT, kCmdEmbedPicture},
      {'F', FCONTROL | FSHIFT, kCmdSearchBackward},
      {VK_BACK, FALT, kCmdUndo},
      {'Z', FCONTROL, kCmdUndo},
      {VK_RETURN, FCONTROL, kCmdPageBreak},
      {VK_TAB, FCONTROL, kCmdCtrlTab},
      {'T', FCONTROL, kCmdTab},
      {VK_F9, FSHIFT, kCmdDeleteLine},
      {VK_INSERT, 0, kCmdInsertMode},
      {VK_DELETE, FSHIFT, kCmdCut},
      {'3', FALT, kCmdProtect},
      {VK_BACK, FCONTROL, kCmdDeletePrevWord},
      {VK_TAB, FSHIFT, kCmdPrevTabStop},
      {VK_F1, 0, kCmdHelp},
  };
  for (const Key& k : keys)
    EXPECT_EQ(CommandFor(table, k.key, k.mods), k.command) << k.key << " " << int{k.mods};
  EXPECT_EQ(CommandFor(table, VK_DELETE, FCONTROL), 0);
  // Shift+Tab and Ctrl+Tab each have an entry, but holding both modifiers matches neither.
  EXPECT_EQ(CommandFor(table, VK_TAB, FSHIFT | FCONTROL), 0);
}

TEST(LibraryLoad, TheToolBarBitmapsAndCursors) {
  for (const char* name : {"BoldOnBM", "BoldOffBM", "ItalicOnBM", "ItalicOffBM", "UlineOnBM",
                           "UlineOffBM", "JustRightBM", "JustCenterBM", "DoubleSpaceBM",
                           "IndentLeftBM", "IndentRightBM", "IndentHangingBM"}) {
    HBITMAP bm = LoadBitmap(Instance(), name);
    ASSERT_NE(bm, HBITMAP{}) << name;
    // Zeroed first, so a GetObject that fills nothing fails the size checks below.
    BITMAP info{};
    GetObject(bm, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 16) << name;
    EXPECT_EQ(info.bmHeight, 16) << name;
    // Each LoadBitmap makes a new object that the caller owns. The cursors below are shared and
    // are not destroyed.
    DeleteObject(bm);
  }
  for (const char* name : {"Table1", "Tab1", "Hyperlink", "Plus"}) {
    HCURSOR cursor = LoadCursor(Instance(), name);
    ASSERT_NE(cursor, HCURSOR{}) << name;
    platform::ui::CursorInfo info = platform::ui::DescribeCursor(cursor);
    EXPECT_TRUE(info.valid) << name;
    // The module shows that the cursor came from the library's own resources and is not a system
    // cursor.
    EXPECT_EQ(info.module, Instance());
    EXPECT_EQ(info.width, 32);
    EXPECT_EQ(info.height, 32);
  }
}

}  // namespace
