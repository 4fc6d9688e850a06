// The defaults of a new window's state, and of a section.
#include <cstring>

#include "core/window/control_window.h"
#include "core/library/library_state.h"
#include "core/window/repaint_modes.h"

namespace kal {

namespace {

// The line that separates the text part of a native document from its formatting part.
constexpr char kFormatSeparator[] = "~`!@#$%^&*()-+|=-KaCfMt";
// The 23 characters and the closing zero are copied as a block into the state, so an edit that
// changes the length stops the build here.
static_assert(sizeof kFormatSeparator == 24);

// The closing zero is part of the array and is copied with it, so the state's copy is terminated
// too.
constexpr char kBreakChars[7] = {12, 20, 22, 18, 17, 16, 0};

}  // namespace

// Sets mainly the nonzero defaults and relies on the caller having zeroed the state. InitKal calls
// it after copying in the creation arguments, whose values it must not overwrite, and before
// AllocArrayMem, so that the capacities are already set.
int16_t InitDefaults(WindowState* state) {
  WindowState& s = *state;
  s.flags = Lib().defaultFlags;

  s.lineCount = 1;
  s.lineCapacity = 200;
  s.wantedCol = -1;
  s.repaintMode = kRepaintWindow;
  s.scrollShiftLine = -1;
  s.controlCommandId = -1;
  s.mouseReleased = 1;
  s.pageCount = 1;
  // The modification count starts at 0, so -1 makes the two differ from the outset.
  s.paginationModifyCount = -1;
  s.newFrameDefaults[0] = 2160;
  s.newFrameDefaults[1] = 1440;
  s.newFrameDefaults[2] = -1;
  s.newFrameDefaults[3] = -1;
  s.presetFontId = -1;
  s.pendingFontId = -1;
  // In twips, 1440 to the inch: half an inch.
  s.defTabWidth = 720;
  s.paraFormats.capacity = 200;
  // Table blocks hold capacity + 1 entries, so 25 means slots 0 to 25; InitWinProp clears them all
  // up to and including the capacity.
  s.fontTable.capacity = 25;
  s.styleItems.capacity = kStyleTableStart;
  s.editStyleItem = -1;
  s.reclaimUnused = 1;
  s.crlfLineEnds = 1;
  s.protectionLock = 1;
  s.caretInView = 1;
  s.caretHidden = 1;
  s.caretOnProtected = 1;
  s.hyperlinkOnDoubleClick = 1;
  s.showProtected = 1;
  s.hyperlinkStyles = 0x100;
  s.wrapScope = 3;
  s.wrapGrowLines = 1;
  s.zoomPercent = 100;
  s.toolBarFontId = -1;
  s.toolBarParaId = -1;
  s.windowBackColor = RGB(255, 255, 255);
  s.borderColor = RGB(255, 255, 255);
  s.frameBackColor = RGB(255, 255, 255);
  s.ribbonTextColor = RGB(8, 8, 8);
  s.ribbonBackColor = RGB(175, 175, 175);
  s.frameRuleColor = RGB(143, 143, 143);
  // A value no colour can have: nothing is selected into the device context yet.
  s.dcTextColor = 0x10000000;
  s.dcBackColor = 0x10000000;
  s.paintCache.capacity = 50;
  s.paintCacheValid = 1;
  s.pageScrollOverlap = 1;
  s.maxLineLength = kMaxLineLength;
  s.paletteForeground = 1;
  s.paraEndChar = 21;
  lstrcpy(s.defaultExtension, ".DOC");
  s.defPageWidth = 8.5f;
  s.defPageHeight = 11.0f;
  s.insertMode = 1;
  s.rtfColorCapacity = 200;
  s.fieldWordCount = 200;
  s.searchString[0] = s.replaceString[0] = s.searchString3[0] = 0;
  s.searchFlags = 0x0010;
  lstrcpy(s.helpFile, "kal.hlp");
  std::memcpy(s.formatSeparator, kFormatSeparator, sizeof kFormatSeparator);
  s.partMarkers[0] = 0xBF;
  s.partMarkers[1] = 0xBE;
  s.paperSize = 1;
  s.defOrientation = 1;
  s.previewPages = 1;
  s.rulerDirty = 1;
  s.refreshOn = 1;
  s.reuseEqual = 1;
  s.snapToGrid = 1;
  s.pagePositioning = 1;
  s.curDragObject = -1;
  s.dragObjects.capacity = 50;
  s.rows.capacity = 100;
  s.cells.capacity = 200;
  s.paraFrames.capacity = 50;
  s.cellEndChar = 19;
  s.showGridLines = 1;
  s.charsetOverride = 1;
  std::memcpy(s.breakChars, kBreakChars, sizeof kBreakChars);
  // Each entry is one byte, so memset turns every speed key on until KALENABLESPEEDKEY changes it.
  std::memset(s.speedKeys, 1, sizeof s.speedKeys);
  s.createdHidden = (s.style & KAL_CREATE_HIDDEN) ? 1 : 0;

  // Not in the table, but what the window's own bookkeeping starts from.
  s.markFont8Cache = -1;
  // These stay at -1 in a light window, for which InitWinProp makes no mark fonts.
  s.markFont9Cache = -1;
  s.thumbPageShown = -1;
  return 1;
}

// Resets one section and its page record together. It does not touch the section count, which the
// caller keeps, and answers 0 when the index is out of range or either table has no memory.
int16_t InitSection(WindowState* state, int16_t index) {
  if (index < 0 || index >= state->sections.capacity || !state->sections.items ||
      !state->sectionPages.items) {
    return 0;
  }
  SectionRecord& section = state->sections.items[index];
  std::memset(&section, 0, sizeof section);
  section.inUse = 1;
  section.leftMargin = 1.25f;
  section.rightMargin = 1.25f;
  section.topMargin = 1.0f;
  section.bottomMargin = 1.0f;
  section.columns = 1;
  section.columnSpacing = 0.5f;
  section.firstLine = 0;
  section.lastLine = state->lineCount - 1;
  section.orientation = state->defOrientation;
  section.sectFlags = 0x01;
  section.firstPageNo = 1;

  SectionPageInfo& info = state->sectionPages.items[index];
  std::memset(&info, 0, sizeof info);
  info.hdrFirstLine = info.hdrLastLine = -1;
  info.ftrFirstLine = info.ftrLastLine = -1;
  // With the default 8.5 inch page and two 1.25 inch margins, 6 inches remain for text. InitKal
  // calls SectionPageSizes once the printer has been dealt with.
  info.pageWidth = state->defPageWidth;
  info.pageHeight = state->defPageHeight;
  return 1;
}

}  // namespace kal
