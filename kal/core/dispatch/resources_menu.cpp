// The control menu "KalMenu" and the accelerator table "KalAccTable": the menu's layout, with
// the captions and keys the command table gives the commands.
#include <cstdint>

#include "core/dispatch/commands.h"
#include "core/library/report.h"
#include "vlplatform/resources.h"
#include "windows.h"

namespace kal {

namespace {

// Looks the caption up in the command table and gives a non-null fallback when the id has no row
// or the row's caption is null, so the menu builder never gets a null pointer from here. The key
// text after the tab is part of this string, while the working keys come from the row's key list.
// A changed key therefore has to be changed in both places.
const char* CaptionOf(uint16_t id) {
  const CommandRow* row = FindCommand(id);
  return row && row->caption ? row->caption : "";
}

// Adds the item even when the table has no row for the id. InitControlMenu then passes over such
// an item and RunCommand answers kNone for it.
void Command(platform::res::MenuBuilder& m, uint16_t id) { m.Item(CaptionOf(id), id); }

// Call order is menu order, and each Popup needs its own EndPopup, because items and separators go
// to the innermost open popup. No grey or check state is set here. InitControlMenu finds items by
// id at any level used here, so a command can move to another popup without a change there.
platform::res::Bytes BuildMenu() {
  platform::res::MenuBuilder m;
  m.Popup("&File");
  Command(m, kCmdNew);
  Command(m, kCmdOpen);
  Command(m, kCmdSave);
  Command(m, kCmdSaveAs);
  m.Separator();
  Command(m, kCmdPageLayout);
  Command(m, kCmdPrinterSetup);
  Command(m, kCmdPrint);
  Command(m, kCmdPrintPreview);
  m.Separator();
  Command(m, kCmdExit);
  m.EndPopup();
  m.Popup("&Edit");
  Command(m, kCmdCut);
  Command(m, kCmdCopy);
  Command(m, kCmdPaste);
  Command(m, kCmdPasteSpecial);
  m.Separator();
  Command(m, kCmdEditPicture);
  Command(m, kCmdUndo);
  m.Separator();
  Command(m, kCmdSelectAll);
  m.Separator();
  Command(m, kCmdRepaginate);
  Command(m, kCmdEditSection);
  Command(m, kCmdEditStyle);
  // Opens inside the still open Edit popup: the next two commands land one level deeper, and the
  // separator after its EndPopup belongs to Edit again.
  m.Popup("&Edit Frame/Drawing Object");
  Command(m, kCmdEditDrawingObject);
  Command(m, kCmdVertBasePosition);
  m.EndPopup();
  m.Separator();
  m.Popup("&Table");
  Command(m, kCmdInsertTable);
  m.Separator();
  Command(m, kCmdInsertRow);
  Command(m, kCmdInsertColumn);
  Command(m, kCmdMergeCells);
  Command(m, kCmdSplitCell);
  Command(m, kCmdDeleteCells);
  m.Separator();
  Command(m, kCmdRowPosition);
  Command(m, kCmdRowHeight);
  Command(m, kCmdCellBorder);
  Command(m, kCmdCellShading);
  m.Separator();
  Command(m, kCmdShowGridlines);
  m.EndPopup();
  m.Separator();
  Command(m, kCmdCopyLineBlock);
  Command(m, kCmdMoveLineBlock);
  m.Separator();
  Command(m, kCmdEditHdrFtr);
  Command(m, kCmdFootnoteText);
  Command(m, kCmdEditOleObject);
  m.Separator();
  m.Popup("&Line Edit...");
  Command(m, kCmdInsertLineAfter);
  Command(m, kCmdInsertLineBefore);
  Command(m, kCmdDeleteLine);
  m.Separator();
  Command(m, kCmdJoinLine);
  Command(m, kCmdSplitLine);
  m.EndPopup();
  // The second close in a row ends Edit itself. Without it View and the popups after it would nest
  // inside Edit.
  m.EndPopup();
  m.Popup("&View");
  Command(m, kCmdPageMode);
  Command(m, kCmdFittedView);
  m.Separator();
  Command(m, kCmdRuler);
  Command(m, kCmdToolBar);
  Command(m, kCmdStatusRibbon);
  Command(m, kCmdParaMarker);
  m.Separator();
  Command(m, kCmdHiddenText);
  Command(m, kCmdHyperlinkCursor);
  m.Separator();
  Command(m, kCmdPageHdrFtr);
  Command(m, kCmdPageBorder);
  m.Separator();
  Command(m, kCmdZoom);
  m.EndPopup();
  m.Popup("&Insert");
  m.Popup("&Insert Break...");
  Command(m, kCmdPageBreak);
  Command(m, kCmdSectionBreak);
  Command(m, kCmdColumnBreak);
  m.EndPopup();
  m.Separator();
  Command(m, kCmdEmbedPicture);
  Command(m, kCmdLinkPicture);
  Command(m, kCmdOleObject);
  m.Separator();
  Command(m, kCmdFrame);
  Command(m, kCmdDrawingObject);
  m.Separator();
  Command(m, kCmdPageNumber);
  Command(m, kCmdFootnote);
  m.Separator();
  Command(m, kCmdNoBreakSpace);
  Command(m, kCmdNoBreakDash);
  m.EndPopup();
  m.Popup("Fo&nt");
  Command(m, kCmdCharNormal);
  m.Separator();
  Command(m, kCmdBold);
  Command(m, kCmdUnderline);
  Command(m, kCmdDoubleUnderline);
  Command(m, kCmdItalic);
  Command(m, kCmdSuperscript);
  Command(m, kCmdSubscript);
  Command(m, kCmdStrike);
  m.Separator();
  Command(m, kCmdFonts);
  Command(m, kCmdCharStyle);
  m.Separator();
  Command(m, kCmdTextColor);
  Command(m, kCmdBackColor);
  Command(m, kCmdHidden);
  Command(m, kCmdBoxed);
  Command(m, kCmdProtect);
  Command(m, kCmdHyperlink);
  m.EndPopup();
  m.Popup("&Paragraph");
  Command(m, kCmdParaNormal);
  m.Separator();
  Command(m, kCmdCenter);
  Command(m, kCmdRightJustify);
  Command(m, kCmdJustifyBoth);
  Command(m, kCmdDoubleSpace);
  m.Separator();
  Command(m, kCmdIndentLeft);
  Command(m, kCmdIndentRight);
  Command(m, kCmdHangingIndent);
  m.Separator();
  Command(m, kCmdKeepTogether);
  Command(m, kCmdKeepWithNext);
  Command(m, kCmdWidowOrphan);
  m.Separator();
  Command(m, kCmdBorderShading);
  Command(m, kCmdParaSpacing);
  Command(m, kCmdBullet);
  m.Separator();
  Command(m, kCmdSetTab);
  Command(m, kCmdClearTab);
  Command(m, kCmdClearAllTabs);
  m.Separator();
  Command(m, kCmdParaStyle);
  m.EndPopup();
  m.Popup("&Other");
  Command(m, kCmdSearch);
  Command(m, kCmdSearchForward);
  Command(m, kCmdSearchBackward);
  Command(m, kCmdReplace);
  m.Separator();
  Command(m, kCmdJump);
  Command(m, kCmdProtectionLock);
  Command(m, kCmdSnapToGrid);
  Command(m, kCmdBackgroundPicture);
  m.Separator();
  Command(m, kCmdSpellCheck);
  m.EndPopup();
  // Added with every popup closed, so it is a command directly on the menu bar.
  Command(m, kCmdHelp);
  return m.Build();
}

// Every key of every command; the Shift form of a movement key reaches the same command.
platform::res::Bytes BuildAccelerators() {
  // Captions are not looked at, so a command without a menu item still gets its keys.
  platform::res::AcceleratorBuilder a;
  for (const CommandRow& row : Commands()) {
    for (const CommandKey& key : row.keys) {
      // A row with fewer than three keys stops here, one without keys at once; a full row ends
      // with the array.
      if (!key.vk) break;
      // FVIRTKEY has the key matched as a virtual key together with its modifiers. A Ctrl key
      // gives 1 | 2 | 8 = 0x0B.
      const uint8_t flags = FVIRTKEY | FNOINVERT | key.mods;
      a.Key(key.vk, row.id, flags);
      // Modifiers must match exactly, so Ctrl+Shift needs its own entry: 0x0B | 4 = 0x0F. Both
      // entries send the same id, and the routine receives only the window state, not which entry
      // matched.
      if (row.shiftToo) a.Key(key.vk, row.id, static_cast<uint8_t>(flags | FSHIFT));
    }
  }
  return a.Build();
}

}  // namespace

void RegisterMenuResources(HINSTANCE instance) {
  platform::res::AddResource(instance, RT_MENU, "KalMenu", BuildMenu());
  platform::res::AddResource(instance, RT_ACCELERATOR, "KalAccTable", BuildAccelerators());
}

}  // namespace kal
