// The cache of painted segments: what each segment of the screen was drawn with, so that a
// later pass draws again only what changed. Entries live across passes; an entry of an
// earlier pass goes when a new segment covers its place. Frames that let the background
// show keep the pixels under each segment, to be put back before other text is drawn
// there transparently. The text copies live in one block with a slot per entry, taken at
// the first segment recorded after a flush and given back by the next flush, so that a
// pass costs no allocation per segment.
#include "core/render/paint_cache.h"

#include <algorithm>
#include <cstring>

#include "core/layout/geometry.h"
#include "core/library/library_state.h"
#include "core/render/frames_draw.h"
#include "core/window/repaint_modes.h"
#include "pages/pages.h"

namespace kal {

namespace {

constexpr int16_t kMaxEntries = 100;
constexpr int16_t kTextSlot = 301;  // a run holds at most 300 characters, and the NUL
constexpr uint16_t kStylePicture = 0x0080;
constexpr int16_t kPictControl = 2;

int16_t EntriesOf(const Table<PaintCacheEntry>& t) {
  return t.items ? std::min(t.count, t.capacity) : int16_t{0};
}

// The slot when it holds an embedded control window, else null.
const FontEntry* ControlSlot(const WindowState* state, int16_t slot) {
  const Table<FontEntry>& t = state->fontTable;
  if (!t.items || slot < 0 || slot >= std::min(t.count, t.capacity)) return nullptr;
  const FontEntry& f = t.items[slot];
  return f.inUse && (f.styleBits & kStylePicture) && f.pictKind == kPictControl ? &f : nullptr;
}

bool HoldsControl(const WindowState* state) {
  const int16_t slots = state->fontTable.items
                            ? std::min(state->fontTable.count, state->fontTable.capacity)
                            : int16_t{0};
  for (int16_t i = 0; i < slots; ++i)
    if (ControlSlot(state, i)) return true;
  return false;
}

bool EmptyRect(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Overlaps(const RECT& a, const RECT& b) {
  return a.top < b.bottom && b.top < a.bottom && a.left < b.right && b.left < a.right;
}

// The key of equality: everything that decides the segment's pixels, cheap fields first.
bool SameSegment(const PaintCacheEntry& e, const WindowState* s, int16_t x, int16_t y,
                 const RECT& rect, int16_t count, const char* text) {
  if (!e.inUse || e.count != count || e.x != x || e.y != y || !SameRect(e.rect, rect))
    return false;
  if (e.textColor != s->dcTextColor || e.background != s->dcBackColor ||
      e.borderBits != static_cast<int16_t>(s->lineBorderBits) || e.tabLeader != s->tabLeader ||
      e.bulletWanted != s->bulletWanted || e.bulletX != s->bulletX ||
      e.paraId != s->rulerParaId || e.shading != s->paraShading ||
      e.besideFrame != s->besideFrame || e.frameShade != s->frameShade ||
      e.boxLeft != s->paraBoxLeft || e.boxRight != s->paraBoxRight || e.cellId != s->segCellId ||
      e.rowId != s->segRowId || e.frameY != s->segFrameY ||
      e.frameHeight != s->segFrameHeight || e.fontSlot != s->curFontSlot)
    return false;
  if (count <= 0) return true;
  return e.text && text && std::memcmp(e.text, text, static_cast<size_t>(count)) == 0;
}

int16_t CurrentParaFrame(const WindowState* state) {
  const PageFrame* frame = LaidOutFrame(state, state->curFrame);
  return frame && frame->paraFrameId > 0 ? frame->paraFrameId : int16_t{0};
}

// The window margins a rectangle reaches into: 4 above the window top, 8 below its bottom,
// 1 left of it, 2 right of it.
uint16_t MarginsReached(const WindowState* state, const RECT& r) {
  uint16_t bits = 0;
  if (r.top < state->scrollY) bits |= 4;
  if (r.bottom > state->scrollY + state->textHeight) bits |= 8;
  if (r.left < state->scrollX) bits |= 1;
  if (r.right > state->scrollX + state->textWidth) bits |= 2;
  return bits;
}

// Copies the window's pixels under the rectangle into a bitmap one pixel larger each way;
// null when the bitmap cannot be had.
HBITMAP SaveBackground(WindowState* state, const RECT& r) {
  HDC memory = Lib().sharedMemDC;
  if (!state->hDC || !memory) return HBITMAP{};
  const int width = r.right - r.left, height = r.bottom - r.top;
  HBITMAP bitmap = CreateCompatibleBitmap(state->hDC, width + 1, height + 1);
  if (!bitmap) return HBITMAP{};
  auto before = SelectObject(memory, bitmap);
  const bool caretShown = state->caretCreated && !state->caretHidden && !!state->hWnd;
  if (caretShown) HideCaret(state->hWnd);
  BitBlt(memory, 0, 0, width, height, state->hDC, r.left, r.top, SRCCOPY);
  if (caretShown) ShowCaret(state->hWnd);
  SelectObject(memory, before);
  return bitmap;
}

void RestoreBackground(WindowState* state, const PaintCacheEntry& e) {
  HDC memory = Lib().sharedMemDC;
  if (!state->hDC || !memory) return;
  auto before = SelectObject(memory, e.savedBackground);
  BitBlt(state->hDC, e.rect.left, e.rect.top, e.rect.right - e.rect.left,
         e.rect.bottom - e.rect.top, memory, 0, 0, SRCCOPY);
  SelectObject(memory, before);
}

// The text slot of an entry; null when the block of copies cannot be had.
char* TextSlot(WindowState* state, int16_t index) {
  if (!state->paintCacheText) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(kMaxEntries) * kTextSlot);
    char* text = !!block ? static_cast<char*>(GlobalLock(block)) : nullptr;
    if (!text) {
      if (!!block) GlobalFree(block);
      return nullptr;
    }
    state->paintCacheTextBlock = block;
    state->paintCacheText = text;
  }
  return state->paintCacheText + static_cast<size_t>(index) * kTextSlot;
}

// The index of a slot for a new entry: `free` when there is one, else one appended while
// fewer than the most entries exist (the table grown by a third when full); -1 when none.
int16_t SlotForEntry(WindowState* state, int16_t free) {
  if (free >= 0) return free;
  Table<PaintCacheEntry>& t = state->paintCache;
  if (!t.items || t.count >= kMaxEntries) return -1;
  if (t.count >= t.capacity) {
    void* items = t.items;
    if (!GrowTable(state, sizeof(PaintCacheEntry), &items, &t.capacity, -1, kMaxEntries))
      return -1;
    t.items = static_cast<PaintCacheEntry*>(items);
  }
  if (t.count >= t.capacity) return -1;
  t.items[t.count] = PaintCacheEntry{};
  return t.count++;
}

}  // namespace

int16_t CachePaintedSegment(WindowState* state, int16_t x, int16_t y, const RECT* rect,
                            int16_t count, const char* text) {
  if (!state || !rect) return 0;
  // The page view is being scrolled as a bitmap: the screen is not what the entries say.
  if (!!state->scrollBitmap) return 0;
  if (!state->paintCacheValid) {
    // After a scroll the entries are kept only where they must be released one by one:
    // embedded controls to hide, or a background picture to put back under old text.
    if (!HoldsControl(state) && state->bkPictId <= 0) {
      FlushPaintCache(state, 1);
      return 0;
    }
    state->paintCacheValid = 1;
  }
  const RECT r = *rect;
  if (EmptyRect(r)) return 1;
  if (!text) count = 0;
  if (count < 0) count = 0;

  // One scan: an equal entry answers at once; what earlier passes drew where this segment
  // goes is no longer on the screen once it is drawn. Entries of this pass stay, so the
  // segments of one line or frame do not evict each other; the band beside a paragraph
  // frame stays under the frame drawn over it.
  Table<PaintCacheEntry>& t = state->paintCache;
  const int16_t entries = std::min(EntriesOf(t), kMaxEntries);
  const int16_t paraFrame = CurrentParaFrame(state);
  int16_t free = -1;
  int16_t stale[kMaxEntries];
  int16_t staleCount = 0;
  for (int16_t i = 0; i < entries; ++i) {
    const PaintCacheEntry& e = t.items[i];
    if (!e.inUse) {
      if (free < 0) free = i;
      continue;
    }
    // Entries are never empty, so one that does not overlap is neither equal nor stale.
    if (!Overlaps(e.rect, r)) continue;
    if (SameSegment(e, state, x, y, r, count, text)) return 1;
    if (e.pass != state->paintPass && !(e.besideFrame && paraFrame > 0))
      stale[staleCount++] = i;
  }
  for (int16_t k = 0; k < staleCount; ++k)
    ReleasePaintCacheEntry(state, stale[k], state->frameTransparent);
  if (staleCount > 0 && (free < 0 || stale[0] < free)) free = stale[0];
  if (count >= kTextSlot) return 0;  // longer than any run: drawn, not remembered

  const int16_t index = SlotForEntry(state, free);
  if (index < 0) return 0;
  char* copy = TextSlot(state, index);
  if (!copy) {
    // The slot stays free: a slot appended for it is given back.
    if (index == t.count - 1) t.count = static_cast<int16_t>(t.count - 1);
    return 0;
  }
  if (count > 0) std::memcpy(copy, text, static_cast<size_t>(count));
  copy[count] = 0;

  PaintCacheEntry& e = t.items[index];
  e = PaintCacheEntry{};
  e.inUse = 1;
  e.text = count > 0 ? copy : nullptr;
  e.textBlock = state->paintCacheTextBlock;
  e.count = count;
  e.x = x;
  e.y = y;
  e.rect = r;
  e.textColor = state->dcTextColor;
  e.background = state->dcBackColor;
  e.fontSlot = state->curFontSlot;
  e.borderBits = static_cast<int16_t>(state->lineBorderBits);
  e.tabLeader = state->tabLeader;
  e.paraId = state->rulerParaId;
  e.shading = state->paraShading;
  e.frameShade = state->frameShade;
  e.boxLeft = state->paraBoxLeft;
  e.boxRight = state->paraBoxRight;
  e.bulletWanted = state->bulletWanted;
  e.bulletX = state->bulletX;
  e.cellId = state->segCellId;
  e.rowId = state->segRowId;
  e.frameHeight = state->segFrameHeight;
  e.frameY = state->segFrameY;
  e.besideFrame = state->besideFrame;
  e.pass = state->paintPass;
  e.paraFrame = paraFrame;
  e.windowX = static_cast<int16_t>(x - state->scrollX);
  e.windowY = static_cast<int16_t>(y - state->scrollY);
  if (state->frameTransparent) e.savedBackground = SaveBackground(state, r);
  return 0;
}

int16_t FlushPaintCache(WindowState* state, int16_t redraw) {
  Table<PaintCacheEntry>& t = state->paintCache;
  const int16_t entries = EntriesOf(t);
  for (int16_t i = 0; i < entries; ++i) ReleasePaintCacheEntry(state, i, 0);
  t.count = 0;
  if (!!state->paintCacheTextBlock) {
    GlobalUnlock(state->paintCacheTextBlock);
    GlobalFree(state->paintCacheTextBlock);
  }
  state->paintCacheTextBlock = HGLOBAL{};
  state->paintCacheText = nullptr;
  if (redraw && !!state->hDC) DrawBackgroundPicture(state, state->hDC);
  state->repaintMode = kRepaintWindow;
  return 1;
}

int16_t ReleasePaintCacheEntry(WindowState* state, int16_t index, int16_t restore) {
  Table<PaintCacheEntry>& t = state->paintCache;
  if (!t.items || index < 0 || index >= EntriesOf(t)) return 1;
  PaintCacheEntry& e = t.items[index];
  if (!e.inUse) return 1;
  if (restore && !!e.savedBackground) RestoreBackground(state, e);
  // The text slot is the entry's own: freeing the entry frees it.
  if (const FontEntry* f = ControlSlot(state, e.fontSlot); f && !!f->controlWnd) {
    // The control's place now shows something else. Hiding it would ask for a repaint of
    // the window, which the pass is already drawing.
    if (IsWindow(f->controlWnd)) ShowWindow(f->controlWnd, SW_HIDE);
    if (!!state->hWnd) ValidateRect(state->hWnd, nullptr);
    state->marginRepaint = static_cast<uint16_t>(state->marginRepaint | MarginsReached(state, e.rect));
  }
  if (!!e.savedBackground) DeleteObject(e.savedBackground);
  e = PaintCacheEntry{};
  return 1;
}

}  // namespace kal
