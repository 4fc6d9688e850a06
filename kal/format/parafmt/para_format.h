// Paragraph formats: the window's shared table of paragraph formats, the paragraphs a
// formatting call works on, and the paragraph calls.
#pragma once

#include <cstdint>

#include "core/window/window_state.h"
#include "format/format.h"
#include "windows.h"

namespace kal {

constexpr int16_t kParaTableStart = 200;      // entries of a new table
constexpr int16_t kParaTableMax = 2000;       // the table grows by half up to this
constexpr int16_t kMaxParaIndent = 5760;      // twips
constexpr uint16_t kParaTableReported = 0x2;  // fullTableReported: message 109 was shown

// The id of a format with the given fields: the hint or the lowest equal entry (unless
// reuseEqual is 0, a one-shot request for a new entry), a new entry, or one that no line uses
// when the full table may be reclaimed. With the table exhausted, message 109 once per window
// and the hint; -1 when memory for growth cannot be had. `ignored` is not stored.
int16_t FindOrAddParaId(WindowState* state, int16_t hint, int16_t left, int16_t right,
                        int16_t first, int16_t tabId, int16_t ignored, int16_t auxId,
                        int16_t styleId, int16_t shading, uint16_t flags2, int16_t spaceBefore,
                        int16_t spaceAfter, int16_t lineSpacing, uint16_t flags);

// FindOrAddParaId with the fields in a record made by WantedParaFormat: the per-run callers
// hand the record over whole instead of as fifteen arguments.
int16_t FindOrAddParaFormat(WindowState* state, int16_t hint, ParaFormat want);

// The format record with the given fields (pixel fields and the reserved word 0), as
// FindOrAddParaId compares and stores it.
ParaFormat WantedParaFormat(int16_t left, int16_t right, int16_t first, int16_t tabId,
                            int16_t auxId, int16_t styleId, int16_t shading, uint16_t flags2,
                            int16_t spaceBefore, int16_t spaceAfter, int16_t lineSpacing,
                            uint16_t flags);

// Two formats with equal fields (the pixel fields and the reserved word do not count).
bool SameParaFields(const ParaFormat& a, const ParaFormat& b);

// Gives the line the id of format `f` (an equal entry or a new one); a format that cannot be
// had leaves the line with its old id.
void StoreLineFormat(WindowState* state, int32_t line, const ParaFormat& f);
// The end of a paragraph call: a repaint (and the ruler when it is out of date and
// `rulerWhenDirty`), or only a rewrap of the changed lines and nine beyond; 1.
int16_t FinishParaChange(WindowState* state, int32_t first, int32_t last, int16_t repaint,
                         bool rulerWhenDirty);

// The window of a paragraph or tab call: a control window in word-wrap mode, else null.
WindowState* WrapWindow(HWND hwnd);

// The first and last line of the paragraphs the selection (or the cursor line) touches.
void GetSelectedParaRange(WindowState* state, int32_t* first, int32_t* last);

// The paragraph style being recorded (style-edit mode with a valid item), else null.
StyleItem* EditedParaStyle(const WindowState* state);

// The paragraph values the menu and the dialogs show: those of the paragraph style being
// recorded, else of the cursor line's paragraph format (all 0 when it has none).
struct ParaValues {
  uint16_t flags = 0, flags2 = 0;
  int16_t left = 0, right = 0, first = 0, shading = 0;
  int16_t spaceBefore = 0, spaceAfter = 0, lineSpacing = 0;
};
ParaValues ParaValuesInEffect(WindowState* state);

}  // namespace kal
