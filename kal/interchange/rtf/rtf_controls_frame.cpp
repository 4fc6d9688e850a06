// Paragraph-frame and drawing-object words of the RTF reader. Frame words build the group's
// frame position and flags, which the next inserted line turns into a paragraph frame;
// drawing-object words that come after the object's line set the fields of the frame in use.
#include <cstdint>
#include <cstdlib>

#include "interchange/rtf/rtf_controls.h"

namespace kal {

namespace {

constexpr uint16_t kFrameGroupFlags = RGF_OWN_FRAME_WORDS | RGF_FRAME_WORDS;
constexpr uint16_t kBoxKinds = PFR_TEXT_BOX | PFR_RECTANGLE;  // objects sized by dpxsize/dpysize
constexpr uint16_t kDottedLine = 0x0C00;
constexpr uint32_t kUseLineWidth = 0x2000;  // window flag: "dpxsize" also sizes lines
constexpr int32_t kTwipsPerInch = 1440;

enum FramePosIndex : int32_t { kX, kY, kWidth, kHeight, kDistance };

int16_t Low16(int64_t v) { return static_cast<int16_t>(v); }

// Frame words do nothing while a table row is defined; the others mark the group as giving
// a frame position.
bool FrameWordApplies(RtfReader* reader, RtfGroup* group, bool positions = true) {
  if (reader->flags & RTF_ROW_OPEN) return false;
  if (positions) {
    group->frameFlags |= RFF_POSITIONED;
    group->groupFlags |= kFrameGroupFlags;
  }
  return true;
}

int16_t FrameFlag(WindowState*, RtfReader* reader, RtfGroup* group, const RtfControlWord& word) {
  if (FrameWordApplies(reader, group)) group->frameFlags |= static_cast<uint16_t>(word.arg);
  return kRtfContinue;
}

int16_t FramePos(WindowState*, RtfReader* reader, RtfGroup* group, const RtfControlWord& word) {
  if (FrameWordApplies(reader, group)) group->framePos[word.arg] = RtfParam16(reader);
  return kRtfContinue;
}

int16_t FrameTop(WindowState*, RtfReader* reader, RtfGroup* group, const RtfControlWord&) {
  if (!FrameWordApplies(reader, group)) return kRtfContinue;
  group->framePos[kY] = 0;
  group->frameFlags |= PFR_Y_FROM_MARGIN;
  return kRtfContinue;
}

// "absw": a frame of its own width takes its text out of the table.
int16_t FrameWidth(WindowState*, RtfReader* reader, RtfGroup* group, const RtfControlWord&) {
  if (!FrameWordApplies(reader, group)) return kRtfContinue;
  group->framePos[kWidth] = RtfParam16(reader);
  group->inTable = 0;
  reader->cellAtStart = 0;
  return kRtfContinue;
}

int16_t FrameHeight(WindowState*, RtfReader* reader, RtfGroup* group, const RtfControlWord&) {
  if (FrameWordApplies(reader, group))
    group->framePos[kHeight] = Low16(std::llabs(int64_t{reader->param}));
  return kRtfContinue;
}

int16_t FrameDistance(WindowState*, RtfReader* reader, RtfGroup* group, const RtfControlWord&) {
  if (FrameWordApplies(reader, group, false))
    group->framePos[kDistance] = Low16(std::llabs(int64_t{reader->param}));
  return kRtfContinue;
}

// ---- Drawing objects ----
// The frame the words after an object's line describe, null when there is none.
ParaFrame* FrameInUse(WindowState* state) {
  const int16_t slot = state->rtfFrameInUse;
  if (slot <= 0 || !state->paraFrames.items || slot >= state->paraFrames.count) return nullptr;
  ParaFrame* frame = &state->paraFrames.items[slot];
  return frame->inUse ? frame : nullptr;
}

// "do": the object's text starts a frame of its own; the groups that gave the frame in use
// keep it for the text after the object.
int16_t DrawingObject(WindowState* state, RtfReader* reader, RtfGroup* group,
                      const RtfControlWord&) {
  group->groupFlags |= kFrameGroupFlags | RGF_DRAWING_OBJECT;
  reader->flags |= RTF_NEW_DRAWING;
  if (state->rtfFrameInUse && reader->depth > 0 &&
      (reader->groups[reader->depth - 1].groupFlags & RGF_FRAME_WORDS)) {
    for (int d = reader->depth - 1; d >= 0; --d) {
      RtfGroup& g = reader->groups[d];
      g.frameInUse = state->rtfFrameInUse;
      if (g.groupFlags & RGF_OWN_FRAME_WORDS) break;
    }
  }
  state->rtfFrameInUse = 0;
  return kRtfContinue;
}

int16_t ObjectFlag(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord& word) {
  group->frameFlags |= static_cast<uint16_t>(word.arg);
  return kRtfContinue;
}

int16_t TextBoxText(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord&) {
  group->groupFlags |= RGF_TEXT_BOX_TEXT;
  return kRtfContinue;
}

// "dpline" and "dprect": the object's kind, and the line that carries it.
int16_t ObjectLine(WindowState* state, RtfReader* reader, RtfGroup* group,
                   const RtfControlWord& word) {
  group->frameFlags |= static_cast<uint16_t>(word.arg);
  if (InsertRtfChar(state, reader, state->paraEndChar) != kRtfContinue) return kRtfNoInsert;
  if (!(word.arg & PFR_LINE)) return kRtfContinue;
  if (ParaFrame* f = FrameInUse(state)) {
    // The points that follow set the line's ends.
    f->x = -1;
    f->y = -1;
    f->heightOnPage = 1;
    f->width = 1;
    f->lineDirection = 0;
  }
  return kRtfContinue;
}

// "dpptx": the line's first x, then its second, which gives the width.
int16_t PointX(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  ParaFrame* f = FrameInUse(state);
  if (!f) return kRtfContinue;
  if (f->x < 0) {
    f->x = RtfParam16(reader);
    return kRtfContinue;
  }
  const int64_t width = int64_t{reader->param} - f->x;
  if (width < 0) f->x = RtfParam16(reader);
  f->width = Low16(std::llabs(width));
  return kRtfContinue;
}

// "dppty": the line's first y, then its second, which gives the height and direction.
int16_t PointY(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  ParaFrame* f = FrameInUse(state);
  if (!f) return kRtfContinue;
  if (f->y < 0) {
    f->y = RtfParam16(reader);
    return kRtfContinue;
  }
  const int64_t d = int64_t{reader->param} - f->y;
  f->lineDirection = 3;
  if (d < 0) {
    f->y = RtfParam16(reader);
    f->lineDirection = 2;
  }
  f->height = f->heightOnPage = Low16(std::llabs(d));
  if (f->height == 0)
    f->lineDirection = 0;
  else if (f->width == 0)
    f->lineDirection = 1;
  return kRtfContinue;
}

int16_t ObjectX(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  ParaFrame* f = FrameInUse(state);
  if (!f) return kRtfContinue;
  int64_t x = (f->frameFlags & kBoxKinds) ? 0 : f->x;
  x += reader->param;
  if (f->frameFlags & PFR_X_FROM_PAGE) {
    x -= static_cast<int64_t>(double{reader->section.leftMargin} * kTwipsPerInch);
    f->frameFlags &= static_cast<uint16_t>(~PFR_X_FROM_PAGE);
  }
  f->x = Low16(x);
  return kRtfContinue;
}

int16_t ObjectY(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  ParaFrame* f = FrameInUse(state);
  if (!f) return kRtfContinue;
  const int64_t y = (f->frameFlags & kBoxKinds) ? 0 : f->y;
  f->y = Low16(y + reader->param);
  return kRtfContinue;
}

int16_t ObjectWidth(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  ParaFrame* f = FrameInUse(state);
  if (f && ((f->frameFlags & kBoxKinds) || (state->flags & kUseLineWidth)))
    f->width = RtfParam16(reader);
  return kRtfContinue;
}

int16_t ObjectHeight(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  ParaFrame* f = FrameInUse(state);
  if (f && (f->frameFlags & kBoxKinds)) f->height = f->heightOnPage = RtfParam16(reader);
  return kRtfContinue;
}

int16_t LineStyle(WindowState* state, RtfReader*, RtfGroup*, const RtfControlWord& word) {
  if (ParaFrame* f = FrameInUse(state)) f->frameFlags |= static_cast<uint16_t>(word.arg);
  return kRtfContinue;
}

int16_t LineWidth(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  if (ParaFrame* f = FrameInUse(state)) f->lineWidth = RtfParam16(reader);
  return kRtfContinue;
}

// One byte of a colour (arg: its shift, 0 red, 8 green, 16 blue) becomes the low byte of N.
COLORREF WithByte(COLORREF c, int32_t shift, int32_t value) {
  const COLORREF mask = COLORREF{0xFF} << shift;
  return (c & ~mask) | ((static_cast<COLORREF>(value) & 0xFF) << shift);
}

int16_t LineColor(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord& word) {
  if (ParaFrame* f = FrameInUse(state))
    f->lineColor = WithByte(f->lineColor, word.arg, reader->param);
  return kRtfContinue;
}

int16_t FillColor(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord& word) {
  if (ParaFrame* f = FrameInUse(state))
    f->fillColor = WithByte(f->fillColor, word.arg, reader->param);
  return kRtfContinue;
}

// "dpfillbggray": N of 200 parts grey.
int16_t FillGrey(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  ParaFrame* f = FrameInUse(state);
  if (!f) return kRtfContinue;
  const auto v = static_cast<int32_t>(int64_t{reader->param} * 255 / 200);
  const auto level = static_cast<uint8_t>(255 - v);
  f->fillColor = RGB(level, level, level);
  return kRtfContinue;
}

int16_t FillPattern(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  if (ParaFrame* f = FrameInUse(state)) f->fillOn = RtfParam16(reader);
  return kRtfContinue;
}

constexpr RtfControlWord kWords[] = {
    // Paragraph frames.
    {"phpg", FrameFlag, PFR_X_FROM_PAGE},
    {"pvpg", FrameFlag, PFR_Y_FROM_PAGE},
    {"pvmrg", FrameFlag, PFR_Y_FROM_MARGIN},
    {"posxr", FrameFlag, RFF_RIGHT},
    {"posxc", FrameFlag, RFF_CENTRED},
    {"posx", FramePos, kX},
    {"posnegx", FramePos, kX},
    {"posy", FramePos, kY},
    {"posnegy", FramePos, kY},
    {"posyt", FrameTop},
    {"absw", FrameWidth},
    {"absh", FrameHeight},
    {"dfrmtxtx", FrameDistance},
    // Drawing objects.
    {"do", DrawingObject},
    {"dobxpage", ObjectFlag, PFR_X_FROM_PAGE},
    {"dobypage", ObjectFlag, PFR_Y_FROM_PAGE},
    {"dptxbxmar", SetRtfGroupField, 0, &RtfGroup::textBoxMargin},
    {"dptxbx", ObjectFlag, PFR_TEXT_BOX | RFF_POSITIONED},
    {"dpline", ObjectLine, PFR_LINE | RFF_POSITIONED},
    {"dprect", ObjectLine, PFR_RECTANGLE | RFF_POSITIONED},
    {"dptxbxtext", TextBoxText},
    {"dpptx", PointX},
    {"dppty", PointY},
    {"dpx", ObjectX},
    {"dpy", ObjectY},
    {"dpxsize", ObjectWidth},
    {"dpysize", ObjectHeight},
    {"dplinesolid", LineStyle, PFR_OUTLINE},
    {"dplinedot", LineStyle, kDottedLine},
    {"dplinew", LineWidth},
    {"dplinecor", LineColor, 0},
    {"dplinecog", LineColor, 8},
    {"dplinecob", LineColor, 16},
    {"dpfillbgcr", FillColor, 0},
    {"dpfillbgcg", FillColor, 8},
    {"dpfillbgcb", FillColor, 16},
    {"dpfillbggray", FillGrey},
    {"dpfillpat", FillPattern},
};

}  // namespace

std::span<const RtfControlWord> RtfFrameWords() { return kWords; }

}  // namespace kal
