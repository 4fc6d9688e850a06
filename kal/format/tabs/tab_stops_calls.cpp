// The tab-stop calls: setting, clearing and reading the stops of the selected paragraphs, or
// of the paragraph style being recorded.
#include <algorithm>
#include <cstdlib>

#include "core/window/control_window.h"
#include "core/text/line_store.h"
#include "core/resources/param_dialog.h"
#include "core/render/paint.h"
#include "core/library/report.h"
#include "core/render/ruler.h"
#include "core/editing/undo.h"
#include "core/layout/word_wrap.h"
#include "format/parafmt/para_format.h"
#include "format/tabs/tab_stops.h"
#include "core/library/message_codes.h"

namespace kal {

namespace {

// The format of a line, or null for a line outside the text or an id outside the table.
const ParaFormat* FormatOf(WindowState* state, int32_t line) {
  const LineRecord* rec = Line(state, line);
  const Table<ParaFormat>& formats = state->paraFormats;
  if (!rec || !formats.items || rec->paraId < 0 || rec->paraId >= formats.count) return nullptr;
  return &formats.items[rec->paraId];
}

// Gives the line's paragraph the tab id through an equal or new format; a format that cannot
// be had leaves the line as it was.
void StoreTabId(WindowState* state, int32_t line, int16_t tabId) {
  const ParaFormat* current = FormatOf(state, line);
  if (!current || current->tabId == tabId) return;
  const ParaFormat f = *current;  // the table may move while it grows
  LineRecord* rec = Line(state, line);
  const int16_t id = FindOrAddParaId(state, rec->paraId, f.leftIndent, f.rightIndent, f.firstIndent,
                                     tabId, f.reserved, f.auxId, f.styleId, f.shading, f.flags2,
                                     f.spaceBefore, f.spaceAfter, f.lineSpacing, f.flags);
  if (id >= 0) rec->paraId = id;
}

int16_t FinishStyleChange(WindowState* state) {
  PaintRuler(state, 1);
  return 1;
}

// The insertion rule: the first stop within 30 twips of P is replaced, one beyond P by more
// than 30 makes room, else the stop is appended. The table has fewer than 20 stops.
void InsertStop(TabTable& t, int16_t type, int16_t position, uint8_t leader) {
  int16_t j = 0;
  while (j < t.count && std::abs(t.positions[j] - position) > kTabReplaceDistance &&
         t.positions[j] < position)
    ++j;
  const bool replace = j < t.count && std::abs(t.positions[j] - position) <= kTabReplaceDistance;
  if (!replace) {
    for (int16_t k = t.count; k > j; --k) {
      t.positions[k] = t.positions[k - 1];
      t.types[k] = t.types[k - 1];
      t.leaders[k] = t.leaders[k - 1];
    }
    ++t.count;
  }
  t.positions[j] = position;
  t.types[j] = type;
  t.leaders[j] = leader;
}

// Removes every stop closer than 45 twips to P, closing the gaps; true when one went.
bool RemoveStops(TabTable& t, int16_t position) {
  int16_t kept = 0;
  for (int16_t i = 0; i < t.count; ++i) {
    if (std::abs(t.positions[i] - position) < kTabClearDistance) continue;
    t.positions[kept] = t.positions[i];
    t.types[kept] = t.types[i];
    t.leaders[kept] = t.leaders[i];
    ++kept;
  }
  const bool removed = kept != t.count;
  t.count = kept;
  return removed;
}

}  // namespace

}  // namespace kal

extern "C" {

int16_t KALSETTAB(HWND hwnd, int16_t type, int16_t position, int16_t leader, int16_t repaint) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;
  if (position < 0) {
    // Asked with the Set Tab dialog; cancelled (0), or not shown at all (-1), sets nothing.
    if (RunParamDialog(state, "SetTabParam", SETTABPARAM, 0) <= 0) return 0;
    position = state->dialogValue;
    type = state->dialogValue2;
    leader = state->dialogValue3;
  }
  if (position < 0) position = 0;
  if (type < 0 || type > 3) type = 0;
  const uint8_t lead = static_cast<uint8_t>(leader & 0xFF);

  FreeUndo(state);
  int32_t first = 0, last = 0;
  GetSelectedParaRange(state, &first, &last);
  if (StyleItem* style = EditedParaStyle(state)) {
    TabTable t = CopyTabTable(state, style->tabId);
    if (t.count >= kMaxTabStops) return ReportError(state, kMsgTooManyTabs, "Set Tab");
    InsertStop(t, type, position, lead);
    style->tabId = FindOrMakeTabId(state, style->tabId, &t);
    return FinishStyleChange(state);
  }
  int32_t line = first;  // the lines before it have the stop
  for (; line <= last; ++line) {
    const int16_t tabId = LineTabId(state, line);
    TabTable t = CopyTabTable(state, tabId);
    if (t.count >= kMaxTabStops) break;
    InsertStop(t, type, position, lead);
    StoreTabId(state, line, FindOrMakeTabId(state, tabId, &t));
  }
  if (line > first) {
    state->modifyCount++;
    MarkUnpaginatedFrom(state, first);
  }
  if (line <= last) {
    // A paragraph that holds 20 stops ends the call; the paragraphs before it keep the stop
    // they were given and are rewrapped, though nothing is repainted.
    if (line > first) WordWrap(state, first, line - first + 10);
    return ReportError(state, kMsgTooManyTabs, "Set Tab");
  }
  return FinishParaChange(state, first, last, repaint, true);
}

int16_t SETTAB(HWND hwnd, int16_t type, int16_t position, int16_t repaint) {
  return KALSETTAB(hwnd, type, position, 0, repaint);
}

int16_t CLEARTAB(HWND hwnd, int16_t position, int16_t repaint) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;
  if (position < 0) position = 0;

  FreeUndo(state);
  int32_t first = 0, last = 0;
  GetSelectedParaRange(state, &first, &last);
  if (StyleItem* style = EditedParaStyle(state)) {
    TabTable t = CopyTabTable(state, style->tabId);
    if (t.count == 0) {
      state->modifyCount++;
      return FinishParaChange(state, first, last, repaint, true);
    }
    if (RemoveStops(t, position)) style->tabId = FindOrMakeTabId(state, style->tabId, &t);
    return FinishStyleChange(state);
  }
  for (int32_t line = first; line <= last; ++line) {
    const int16_t tabId = LineTabId(state, line);
    TabTable t = CopyTabTable(state, tabId);
    if (t.count == 0 || !RemoveStops(t, position)) continue;
    StoreTabId(state, line, FindOrMakeTabId(state, tabId, &t));
  }
  state->modifyCount++;
  return FinishParaChange(state, first, last, repaint, true);
}

int16_t CLEARALLTABS(HWND hwnd, int16_t repaint) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return 0;

  FreeUndo(state);
  int32_t first = 0, last = 0;
  GetSelectedParaRange(state, &first, &last);
  if (StyleItem* style = EditedParaStyle(state)) {
    style->tabId = 0;
    return FinishStyleChange(state);
  }
  for (int32_t line = first; line <= last; ++line) StoreTabId(state, line, 0);
  state->modifyCount++;
  return FinishParaChange(state, first, last, repaint, true);
}

int16_t KALGETTABSTOP(HWND hwnd, int32_t line, int16_t index, int16_t* position, int16_t* type,
                      uint8_t* leader) {
  using namespace kal;
  WindowState* state = WrapWindow(hwnd);
  if (!state) return -1;
  if (line < 0) line = state->curLine;
  if (line >= state->lineCount) return -1;
  const TabTable t = CopyTabTable(state, LineTabId(state, line));
  if (index < 0) return t.count;
  if (index >= t.count) return -1;
  if (position) *position = t.positions[index];
  if (type) *type = t.types[index];
  if (leader) *leader = t.leaders[index];
  return t.count;
}

}  // extern "C"
