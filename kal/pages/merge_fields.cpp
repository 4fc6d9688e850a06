// Mail merge: the double-underlined runs of the text name fields, which are replaced by the
// values the host gives (or its parent window answers) and lose their double underline.
#include <cstring>

#include "core/editing/typing.h"
#include "core/library/memory.h"
#include "core/library/message_codes.h"
#include "core/library/report.h"
#include "core/render/paint.h"
#include "core/text/line_store.h"
#include "core/text/offsets.h"
#include "core/window/control_window.h"
#include "core/window/repaint_modes.h"
#include "format/fonts/font_records.h"
#include "kal.h"
#include "pages/pages.h"

using namespace kal;

namespace {

constexpr int16_t kTableStep = 100;   // entries the working table starts with and grows by
constexpr int kLongValue = 100;       // longer values need a rewrap (or are refused)
constexpr int kNameChars = 300;       // a field name is one run of one line

// One field: its name and its value, pointing into the caller's strings.
struct MergeFieldEntry {
  const char* name;
  const char* value;
  int16_t nameLength;
  int16_t valueLength;
};

struct FieldTable {
  MergeFieldEntry* items = nullptr;
  int16_t capacity = 0;
  int16_t count = 0;
  ~FieldTable() {
    if (items) OurFree(items);
  }
};

// Splits a '|'-separated list into the name (names) or value half of the table entries. The
// list ends at its NUL; a separator right before the NUL ends it too, except that for values
// it stands for an empty last value when the names still lack one. 0 when memory runs out.
bool SplitList(WindowState* state, FieldTable& table, const char* text, bool names,
               int16_t* count) {
  int16_t n = 0;
  const char* p = text;
  auto add = [&](const char* begin, int16_t length) {
    if (n >= table.capacity) {
      void* items = table.items;
      if (!GrowTable(state, sizeof(MergeFieldEntry), &items, &table.capacity,
                     static_cast<int16_t>(table.capacity + kTableStep), 0))
        return false;
      table.items = static_cast<MergeFieldEntry*>(items);
    }
    MergeFieldEntry& e = table.items[n++];
    if (names) {
      e.name = begin;
      e.nameLength = length;
    } else {
      e.value = begin;
      e.valueLength = length;
    }
    return true;
  };
  while (*p) {
    const char* begin = p;
    while (*p && *p != '|') ++p;
    const auto length = static_cast<int16_t>(p - begin > 0x7FFF ? 0x7FFF : p - begin);
    if (!add(begin, length)) return false;
    if (*p == '|') {
      ++p;
      if (!*p && !names && n < table.count && !add(p, 0)) return false;
    }
  }
  *count = n;
  return true;
}

char UpperOf(char c) {
  AnsiUpperBuff(&c, 1);
  return c;
}

// Same length, equal letter by letter in any case.
bool SameName(const MergeFieldEntry& e, const char* name, int16_t length) {
  if (e.nameLength != length) return false;
  for (int16_t i = 0; i < length; ++i) {
    if (UpperOf(e.name[i]) != UpperOf(name[i])) return false;
  }
  return true;
}

bool IsBreakMark(const WindowState* state, char c) {
  if (c == state->paraEndChar) return true;
  for (const char* b = state->breakChars; *b; ++b) {
    if (*b == c) return true;
  }
  return false;
}

// The value the parent window answers for a field the data do not name, or null.
const char* AskParent(WindowState* state, const char* name) {
  if (!state->hParent) return nullptr;
  const BOOL enabled = IsWindowEnabled(state->hWnd);
  EnableWindow(state->hWnd, FALSE);
  const LRESULT answer = SendMessage(state->hParent, KAL_MERGE_FIELD_VALUE,
                                     static_cast<WPARAM>(HandleValue(state->hWnd)),
                                     reinterpret_cast<LPARAM>(name));
  if (enabled) EnableWindow(state->hWnd, TRUE);
  return reinterpret_cast<const char*>(answer);
}

}  // namespace

namespace kal {

int32_t MergeShifts::Unmerged(int32_t offset) const {
  int32_t result = offset;
  for (const Shift& s : items) {
    if (s.end <= offset) result -= s.added;
  }
  return result;
}

int16_t MergeFields(WindowState* state, const char* names, const char* data, int16_t repaint,
                    MergeShifts* shifts) {
  if (!names || !data) return 1;
  const HWND hwnd = state->hWnd;

  FieldTable table;
  void* items = nullptr;
  if (!GrowTable(state, sizeof(MergeFieldEntry), &items, &table.capacity, kTableStep, 0))
    return ReportError(state, kMsgOutOfMemory, nullptr);
  table.items = static_cast<MergeFieldEntry*>(items);

  int16_t nameCount = 0;
  if (!SplitList(state, table, names, true, &nameCount))
    return ReportError(state, kMsgOutOfMemory, nullptr);
  // An empty name: an empty list, a leading separator or two in a row.
  bool emptyName = nameCount == 0;
  for (int16_t i = 0; i < nameCount; ++i) emptyName = emptyName || table.items[i].nameLength == 0;
  if (emptyName) return ReportError(state, kMsgEmptyMergeFieldName, nullptr);
  table.count = nameCount;
  int16_t valueCount = 0;
  if (!SplitList(state, table, data, false, &valueCount))
    return ReportError(state, kMsgOutOfMemory, nullptr);
  if (valueCount != nameCount) return ReportError(state, kMsgMergeFieldCountMismatch, nullptr);

  bool rewrap = false;
  int32_t line = 0;
  uint16_t col = 0;
  int16_t runLength = 0;
  while (KALLOCATESTYLE(hwnd, static_cast<int16_t>(CS_DOUBLE_UNDERLINE), &line, &col,
                        &runLength)) {
    LineRecord* rec = Line(state, line);
    const char* text = rec->text;
    // The run without break marks at its ends, then without spaces.
    int16_t begin = static_cast<int16_t>(col);
    int16_t end = static_cast<int16_t>(col + runLength);
    while (begin < end && IsBreakMark(state, text[begin])) ++begin;
    while (end > begin && IsBreakMark(state, text[end - 1])) --end;
    const int16_t outerBegin = begin, outerEnd = end;
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    const auto nameLength = static_cast<int16_t>(end - begin);
    if (nameLength == 0 || nameLength >= kNameChars) {
      col = static_cast<uint16_t>(col + runLength);
      continue;
    }

    const char* value = nullptr;
    int32_t valueLength = 0;
    for (int16_t i = 0; i < nameCount && !value; ++i) {
      if (SameName(table.items[i], text + begin, nameLength)) {
        value = table.items[i].value;
        valueLength = table.items[i].valueLength;
      }
    }
    if (!value) {
      char name[kNameChars];
      std::memcpy(name, text + begin, static_cast<size_t>(nameLength));
      name[nameLength] = 0;
      value = AskParent(state, name);
      if (value) valueLength = lstrlen(value);
      // The parent may have changed the text: take the line again.
      rec = Line(state, line);
      if (!rec || LineLength(rec) < end) break;
      text = rec->text;
    }
    if (!value) {
      col = static_cast<uint16_t>(col + runLength);
      continue;
    }

    const int32_t newLength = LineLength(rec) - nameLength + valueLength;
    if (!state->wordWrap && (valueLength > kLongValue || newLength > state->maxLineLength)) {
      // Without word wrap nothing could make room: the line is never cut.
      return ReportError(state, kMsgMergeDataTooLong, nullptr);
    }
    if (newLength > kMaxStoredLineLength) return ReportError(state, kMsgMergeDataTooLong, nullptr);
    if (valueLength > kLongValue || newLength > state->maxLineLength) rewrap = true;

    // The new characters take the font of the name's last character.
    const int16_t fontId = CharFontIdAt(state, line, static_cast<int16_t>(end - 1));
    const auto vlen = static_cast<int16_t>(valueLength);
    if (vlen > nameLength) {
      MoveLineChars(state, line, end, static_cast<int16_t>(vlen - nameLength), 'B');
    } else if (vlen < nameLength) {
      MoveLineChars(state, line, static_cast<int16_t>(begin + vlen),
                    static_cast<int16_t>(nameLength - vlen), 'D');
    }
    for (int16_t i = 0; i < vlen; ++i) {
      PutCharAt(state, line, static_cast<int16_t>(begin + i), value[i], fontId);
    }
    LineLengthsChanged(state, line);

    // The value and the spaces around it lose the double underline.
    const auto selEnd = static_cast<int16_t>(outerEnd - nameLength + vlen);
    if (selEnd > outerBegin) {
      state->blockMode = 2;
      state->blockBeginLine = state->blockEndLine = line;
      state->blockBeginCol = outerBegin;
      state->blockEndCol = selEnd;
      SETKALCHARSTYLE(hwnd, CS_DOUBLE_UNDERLINE, 0, 0);
      state->blockMode = 0;
    }
    ++state->modifyCount;
    col = static_cast<uint16_t>(begin + vlen);
    if (shifts && vlen != nameLength) {
      shifts->items.push_back({LineColToOffset(state, line, static_cast<int16_t>(col)),
                               static_cast<int32_t>(vlen) - nameLength});
    }
  }

  if (rewrap) KALREWRAP(hwnd);
  if (repaint) {
    state->repaintMode = kRepaintWindow;
    PaintWindow(state);
  }
  return 1;
}

}  // namespace kal

extern "C" int16_t KALMERGEFIELDS(HWND hwnd, const char* names, const char* data,
                                  int16_t repaint) {
  WindowState* state = GetWindowState(hwnd);
  if (!state) return 0;
  return MergeFields(state, names, data, repaint, nullptr);
}
