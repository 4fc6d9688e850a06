// The view switches of print view: page mode, fitted view, the header and footer display and
// editing header and footer text in place.
#include <algorithm>

#include "core/library/narrowing.h"
#include "core//dispatch/command_routines.h"
#include "core/layout/geometry.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "core/window/repaint_modes.h"
#include "pages/page_layout.h"
#include "pages/pages.h"

namespace kal {

namespace {

constexpr int32_t kLongDocument = 5000;

char FirstChar(WindowState* state, int32_t line) {
  const LineRecord* rec = Line(state, line);
  return rec && rec->text && rec->length > 0 ? rec->text[0] : 0;
}

bool IsMarker(WindowState* state, int32_t line) {
  const char c = FirstChar(state, line);
  return c == kPageHeaderChar || c == kPageFooterChar;
}

void Repaint(WindowState* state) {
  state->repaintMode = kRepaintWindow;
  PaintWindow(state);
}

// Empty footer and header blocks for a section that has none of its own; false when the line
// table could not take one.
bool AddMissingBlocks(WindowState* state, int16_t section, bool* added) {
  if (state->sectionPages.items[section].ftrFirstLine < 0) {
    if (!AddHdrFtrBlock(state, 512, section)) return false;
    *added = true;
  }
  if (state->sectionPages.items[section].hdrFirstLine < 0) {
    if (!AddHdrFtrBlock(state, 256, section)) return false;
    *added = true;
  }
  return true;
}

// After blocks were added or removed: the section table anew, and a repagination of
// documents that are not long.
void SectionsChanged(WindowState* state) {
  RebuildSectionTable(state);
  if (state->lineCount < kLongDocument) Repaginate(state, 0, 0, 0, 1);
}

// The view changed: the thumb's page indicator (page mode without fitted view), the status
// ribbon when asked and the window are brought up to date; 1.
int16_t ViewChanged(WindowState* state, bool ribbon) {
  state->thumbPageIndicator = state->pageMode && !state->fittedView ? 1 : 0;
  if (ribbon) PaintStatusRibbon(state);
  Repaint(state);
  return 1;
}

// Headers and footers hidden, header/footer editing left first.
void HideHdrFtr(WindowState* state) {
  if (state->hdrFtrEditing) ToggleHdrFtrEditing(state);
  state->hdrFtrMode = 0;
}

}  // namespace

int16_t TogglePageMode(WindowState* state) {
  WindowState& s = *state;
  if (!s.printView) return 0;
  if (s.pageMode) {
    HideHdrFtr(state);
    const int y = ScreenLineY(state, s.curLine) - s.scrollY;
    s.pageMode = 0;
    s.fittedView = 0;
    CreateFrames(state, 0, s.curPage, s.curPage);
    // The caret line stays at the same height in the window.
    int remaining = std::clamp<int>(y, 0, std::max<int>(s.textHeight, 0));
    int32_t top = s.curLine;
    while (top > 0) {
      const int h = LineHeightPix(state, top - 1);
      if (h > remaining) break;
      remaining -= h;
      --top;
    }
    s.topLine = top;
    s.scrollY = 0;
    SetTextArea(state);
    s.curRow = static_cast<int16_t>(std::min<int32_t>(s.curLine - s.topLine, 0x7FFF));
  } else {
    const int y = ScreenLineY(state, s.curLine);
    s.pageMode = 1;
    GetLinePage(state, s.curLine);
    CreateFrames(state, 0, s.curPage, s.curPage);
    s.scrollY = static_cast<int16_t>(std::max(0, ScreenLineY(state, s.curLine) - y));
  }
  RefreshScrollOrigin(state);
  return ViewChanged(state, false);
}

int16_t ToggleFittedView(WindowState* state) {
  WindowState& s = *state;
  if (!s.printView) return 0;
  s.linesPaginated = 0;
  // The caret line keeps its height in the window across the new layout.
  const int y = s.pageMode ? ScreenLineY(state, s.curLine) - s.scrollY : 0;
  if (s.fittedView) {
    s.fittedView = 0;
  } else {
    s.fittedView = 1;
    if (!s.pageMode) return TogglePageMode(state);
    if (s.hdrFtrMode) return ToggleHdrFtrDisplay(state);
  }
  Repaginate(state, 0, 0, 0, 0);
  GetLinePage(state, s.curLine);
  CreateFrames(state, 0, s.curPage, s.curPage);
  s.scrollY = static_cast<int16_t>(std::clamp(ScreenLineY(state, s.curLine) - y, 0, 0x7FFF));
  RefreshScrollOrigin(state);
  return ViewChanged(state, true);
}

int16_t ToggleHdrFtrDisplay(WindowState* state) {
  WindowState& s = *state;
  if (!s.printView) return 0;
  if (s.hdrFtrMode) {
    HideHdrFtr(state);
  } else {
    RebuildSectionTable(state);
    bool added = false;
    if (!AddMissingBlocks(state, GetLineSection(state, 0), &added)) return 0;
    s.hdrFtrMode = 1;
    if (added) SectionsChanged(state);
  }
  if (s.pageMode)
    Repaint(state);
  else
    TogglePageMode(state);
  return 1;
}

int16_t ToggleHdrFtrEditing(WindowState* state) {
  WindowState& s = *state;
  if (!s.pageMode) return 0;
  RebuildSectionTable(state);
  if (s.hdrFtrEditing) {
    // Empty blocks go, except in the section that begins the document.
    bool deleted = false;
    for (int32_t l = 0; l < s.lineCount;) {
      const uint16_t kind = HdrFtrKind(state, l);
      if (!kind) {
        ++l;
        continue;
      }
      int32_t end = l;
      while (end + 1 < s.lineCount && HdrFtrKind(state, end + 1) == kind) ++end;
      const int16_t section = GetLineSection(state, l);
      if (end - l + 1 == 3 && LineLength(state, l + 1) == 1 && IsMarker(state, l) &&
          IsMarker(state, end) && s.sections.items[section].firstLine != 0) {
        MoveLineSlots(state, l, 3, 'D');
        if (s.blockBeginLine > end) s.blockBeginLine -= 3;
        if (s.blockEndLine > end) s.blockEndLine -= 3;
        if (s.curLine > end) s.curLine -= 3;
        deleted = true;
        continue;
      }
      l = end + 1;
    }
    if (deleted) {
      s.curLine = std::clamp<int32_t>(s.curLine, 0, s.lineCount - 1);
      SectionsChanged(state);
    }
    s.hdrFtrEditing = 0;
  } else {
    bool added = false;
    for (int16_t i = 0; i < s.sections.capacity && i < kMaxSections; ++i) {
      if (s.sections.items[i].inUse && !AddMissingBlocks(state, i, &added)) return 0;
    }
    if (added) SectionsChanged(state);
    s.hdrFtrEditing = 1;
    s.hdrFtrMode = 1;
  }
  Repaint(state);
  return 1;
}

}  // namespace kal
