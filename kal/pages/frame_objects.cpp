// Paragraph frames and drawing objects as the editing keys reach them: the Delete key on a
// selected frame asks before the frame and its lines go.
#include <algorithm>

#include "core/blocks/block_delete.h"
#include "core/text/line_store.h"
#include "pages/page_layout.h"
#include "pages/pages.h"

namespace kal {

int16_t ConfirmDeleteObject(WindowState* state) {
  WindowState& s = *state;
  if (!s.frameHandlesWanted) return 1;
  if (HdrFtrKind(state, s.curLine) != 0 && !s.hdrFtrEditing) {
    MessageBeep(0);
    return 1;
  }
  const LineRecord* rec = Line(state, s.curLine);
  if (!rec || rec->paraFrameId <= 0) return 1;
  const int16_t id = rec->paraFrameId;
  const ParaFrame* pf = ParaFrameAt(state, id);
  const bool drawing = pf && (pf->frameFlags & PFR_DRAWING_OBJECT);
  MessageBeep(0);
  const int answer = MessageBox(
      s.hWnd, drawing ? "Delete current drawing object?" : "Delete current frame and its contents?",
      "Irreversible Delete", MB_YESNO);
  if (answer == IDNO) return 1;
  // The frame's whole run of lines around the caret, as a line block.
  int32_t first = s.curLine, last = s.curLine;
  while (first > 0 && Line(state, first - 1) && Line(state, first - 1)->paraFrameId == id) --first;
  while (last + 1 < s.lineCount && Line(state, last + 1) && Line(state, last + 1)->paraFrameId == id)
    ++last;
  s.blockBeginLine = first;
  s.blockBeginCol = 0;
  s.blockEndLine = last;
  s.blockEndCol = LineLength(state, last);
  s.blockMode = 1;
  DeleteLineBlock(state, 0);
  s.blockMode = 0;
  s.curLine = std::clamp<int32_t>(first, 0, std::max<int32_t>(s.lineCount - 1, 0));
  s.curCol = 0;
  Repaginate(state, 0, 1, 0, 1);
  return 1;
}

}  // namespace kal
