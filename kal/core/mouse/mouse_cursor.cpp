// The mouse cursor shape: the drag object under the pointer chooses its own shape; over the
// text a hyperlink shows the hand, editable text the I-beam, and everything else the arrow.
#include <algorithm>

#include "core/layout/geometry.h"
#include "core/mouse/hyperlink_font.h"
#include "core/library/library_state.h"
#include "core/mouse/mouse.h"
#include "core/editing/typing.h"
#include "core/library/narrowing.h"

namespace kal {

namespace {

// Indexes of Lib().sharedCursors, loaded by the first control window.
enum SharedCursor { kTable1, kTab1, kHyperlink, kPlus };
constexpr const char* kSharedCursorName[] = {"Table1", "Tab1", "Hyperlink", "Plus"};

constexpr uint16_t kFrameDrawingLine = 0x0100;

HCURSOR LibraryCursor(SharedCursor which) {
  LibraryState& lib = Lib();
  if (lib.sharedCursors[which] == HCURSOR{})
    lib.sharedCursors[which] = LoadCursor(lib.hLibInstance, kSharedCursorName[which]);
  return lib.sharedCursors[which];
}

HCURSOR SystemCursor(LPCSTR id) { return LoadCursor(HINSTANCE{}, id); }

// The shape of a drag object's handle; none for an unknown type.
HCURSOR DragObjectCursor(WindowState* state, const DragObject& drag, int16_t handle) {
  switch (drag.type) {
    case 9:
    case 10:
      return LibraryCursor(kTable1);
    case 8:
      return LibraryCursor(kTab1);
    case 5:
    case 6:
    case 7:
      return SystemCursor(IDC_SIZEWE);
    case 1:
    case 2: {
      const Table<ParaFrame>& frames = state->paraFrames;
      const int16_t frame = drag.markerIndex;
      if (drag.type == 2 && frames.items && frame >= 0 && frame < frames.count &&
          frame < frames.capacity && (frames.items[frame].frameFlags & kFrameDrawingLine))
        return SystemCursor(IDC_CROSS);
      return SystemCursor(handle == 0 || handle == 1 ? IDC_SIZEWE : IDC_SIZENS);
    }
    case 3:
      return LibraryCursor(kPlus);
    default:
      return HCURSOR{};
  }
}

const DragObject* CurrentDragObject(const WindowState* state) {
  const Table<DragObject>& table = state->dragObjects;
  const int16_t i = state->curDragObject;
  if (!table.items || i < 0 || i >= table.count || i >= table.capacity) return nullptr;
  return &table.items[i];
}

// The shape over the text: the arrow outside the text column (the page frame less the
// paragraph's indents), on protected text and on pictures; else the I-beam.
HCURSOR TextCursor(WindowState* state, const PageFrame& frame, int docX, int docY) {
  if (state->readOnly) return SystemCursor(IDC_ARROW);
  if (docY < state->scrollY || docY > state->scrollY + state->textHeight)
    return SystemCursor(IDC_ARROW);
  const ParaFormat* format = LineParaFormat(state, state->mouseLine);
  const int leftIndent = format ? format->leftPx : 0;
  const int rightIndent = format ? format->rightPx : 0;
  if (docX < frame.screenX + leftIndent) return SystemCursor(IDC_ARROW);
  if (docX < frame.screenX + frame.width - rightIndent) {
    const uint16_t style = FontStyle(state, CharFontIdAt(state, state->mouseLine, state->mouseCol));
    if (style & (CS_PROTECTED | CS_PICTURE)) return SystemCursor(IDC_ARROW);
    return SystemCursor(IDC_IBEAM);
  }
  return SystemCursor(IDC_ARROW);
}

}  // namespace

int16_t TrackMouseCursor(WindowState* state, int16_t x, int16_t y, int16_t afterRelease) {
  const int docX = x - state->textRect.left + state->scrollX;
  const int docY = y - state->textRect.top + state->scrollY;
  HCURSOR shape{};
  if (!afterRelease && !state->readOnly) {
    const POINT doc{Saturate16(docX), Saturate16(docY)};
    int16_t object = -1, handle = -1;
    if (HitTestDragObject(state, doc, &object, &handle))
      shape = DragObjectCursor(state, state->dragObjects.items[object], handle);
  }
  if (shape == HCURSOR{}) {
    MouseToTextPos(state, x, y, 0);
    const int16_t frameIndex = FrameOfLine(state, state->mouseLine);
    const PageFrame* frame = frameIndex >= 0 ? LaidOutFrame(state, frameIndex) : nullptr;
    if (!frame) return 1;  // no frame holds the line: the shape stays as it is
    if (state->hyperlinkCursor && !afterRelease) {
      if (!state->mouseOnRuler && !CurrentDragObject(state) &&
          IsHyperlinkFont(state, CharFontIdAt(state, state->mouseLine, state->mouseCol)))
        shape = LibraryCursor(kHyperlink);
      // Hovering makes nothing current: only a press does.
      state->mouseOnRuler = 0;
      state->curDragObject = -1;
    }
    if (shape == HCURSOR{}) shape = TextCursor(state, *frame, docX, docY);
  }
  SetCursor(shape != HCURSOR{} ? shape : SystemCursor(IDC_ARROW));
  return 1;
}

}  // namespace kal
