// Tab stops: the window's array of shared tab tables, the stops of the selected paragraphs
// and of the paragraph style being recorded, and the Set Tab and Clear Tab commands.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "format/format.h"
#include "windows.h"

namespace kal {

constexpr int16_t kMaxTabStops = 20;
constexpr int16_t kTabReplaceDistance = 30;  // twips: a new stop this close replaces the old one
constexpr int16_t kTabClearDistance = 45;    // twips: a stop closer than this is cleared

// Two tables are equal when their counts and their used slots are equal.
bool TabTablesEqual(const TabTable& a, const TabTable& b);
// A copy of table `tabId`, its count kept within 0..20; the empty table for an id outside the
// array.
TabTable CopyTabTable(const WindowState* state, int16_t tabId);

// The tab id of the line's paragraph; 0 for a line outside the text or an unknown format.
int16_t LineTabId(WindowState* state, int32_t line);

// The id of a table equal to `table`: 0 for an empty one, else an equal table already there,
// a new one, or one reclaimed from tables no paragraph format or style item names. With the
// array exhausted, message 115 and `currentId`, so the change is not applied.
int16_t FindOrMakeTabId(WindowState* state, int16_t currentId, const TabTable* table);

// The tab id the window's paragraph calls change: that of the paragraph style being recorded,
// or -1 when no paragraph style is being recorded.
int16_t EditedStyleTabId(const WindowState* state);

}  // namespace kal
