// Paragraph, border and tab words of the RTF reader: they set the group's paragraph state,
// which becomes a paragraph format when a run is inserted.
#include <cstring>

#include "format/parafmt/para_records.h"
#include "interchange/rtf/rtf_controls.h"

namespace kal {

namespace {

// ParaFormat flags the words set.
constexpr uint16_t kCentred = 0x0001;
constexpr uint16_t kRight = 0x0002;
constexpr uint16_t kDoubleSpaced = 0x0004;
constexpr uint16_t kJustified = 0x0800;
constexpr uint16_t kAlignments = kCentred | kRight | PF_LEFT | kJustified;
constexpr uint16_t kBorderTop = 0x0010;
constexpr uint16_t kBorderBottom = 0x0020;
constexpr uint16_t kBorderLeft = 0x0040;
constexpr uint16_t kBorderRight = 0x0080;
constexpr uint16_t kDoubleBorder = 0x0100;
constexpr uint16_t kThickBorder = 0x0200;
constexpr int16_t kHeavyBorderWidth = 50;  // "brdrth" and "brdrdb"
constexpr int32_t kThickFrom = 21;         // "brdrw" widths from here on are thick
constexpr int16_t kDoubleLineSpacing = 480;
// Second flags a paragraph reset keeps.
constexpr uint16_t kResetKeeps2 = 0x000F;
constexpr int kMaxTabs = 20;

int16_t Pard(WindowState* state, RtfReader* reader, RtfGroup* group, const RtfControlWord&) {
  ResetRtfParaState(state, reader, group);
  return kRtfContinue;
}

int16_t Align(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord& word) {
  group->paraFlags &= static_cast<uint16_t>(~kAlignments);
  group->paraFlags |= static_cast<uint16_t>(word.arg);
  return kRtfContinue;
}

int16_t SetParaFlag(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord& word) {
  group->paraFlags |= static_cast<uint16_t>(word.arg);
  return kRtfContinue;
}

// "sl": line spacing N, where 1 (also no parameter) means single.
int16_t LineSpacing(WindowState*, RtfReader* reader, RtfGroup* group, const RtfControlWord&) {
  group->paraFlags &= static_cast<uint16_t>(~kDoubleSpaced);
  group->lineSpacing = reader->param == 1 ? 0 : RtfParam16(reader);
  return kRtfContinue;
}

// "slmult" 1 after "sl" 480 is double spacing.
int16_t LineSpacingMultiple(WindowState*, RtfReader* reader, RtfGroup* group,
                            const RtfControlWord&) {
  if (group->lineSpacing == kDoubleLineSpacing && reader->param == 1) {
    group->lineSpacing = 0;
    group->paraFlags |= kDoubleSpaced;
  }
  return kRtfContinue;
}

int16_t WidowControl(WindowState*, RtfReader* reader, RtfGroup* group, const RtfControlWord&) {
  reader->widowControl = 1;
  group->paraFlags2 |= PF2_WIDOW_CONTROL;
  return kRtfContinue;
}

int16_t SetFlag2(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord& word) {
  group->paraFlags2 |= static_cast<uint16_t>(word.arg);
  return kRtfContinue;
}

int16_t ClearFlag2(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord& word) {
  group->paraFlags2 &= static_cast<uint16_t>(~word.arg);
  return kRtfContinue;
}

int16_t Bullets(WindowState* state, RtfReader* reader, RtfGroup*, const RtfControlWord&) {
  return ReadRtfBulletGroup(state, reader);
}

// ---- Borders ----
// "box", "brdrt" ...: the border the next border words describe.
int16_t BorderKind(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord& word) {
  group->borderKind = static_cast<int16_t>(word.arg);
  return kRtfContinue;
}

// The border kind whose width the next width word sets, -1 none.
int16_t CurrentBorderKind(const RtfGroup* group) {
  return group->borderKind >= 0 && group->borderKind < kRtfBorderKinds
             ? group->borderKind
             : static_cast<int16_t>(-1);
}

int16_t SingleBorder(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord&) {
  SetRtfBorderKind(group, group->borderKind);
  return kRtfContinue;
}

// "brdrth", "brdrdb" (arg: the flag) and "brdrw" (arg 0: the width is N). The width belongs to
// whichever border kind is current, cell and row borders included.
int16_t HeavyBorder(WindowState*, RtfReader* reader, RtfGroup* group, const RtfControlWord& word) {
  SetRtfBorderKind(group, group->borderKind);
  int16_t width = kHeavyBorderWidth;
  if (word.arg) {
    group->paraFlags |= static_cast<uint16_t>(word.arg);
  } else {
    if (reader->param >= kThickFrom) group->paraFlags |= kThickBorder;
    width = RtfParam16(reader);
  }
  if (const int16_t kind = CurrentBorderKind(group); kind >= 0) group->borderWidths[kind] = width;
  return kRtfContinue;
}

// "cbpat": shading as light as the red of colour N.
int16_t PatternShading(WindowState* state, RtfReader* reader, RtfGroup* group,
                       const RtfControlWord&) {
  if (const COLORREF* c = RtfColorAt(state, reader, reader->param))
    group->shading = static_cast<int16_t>(MulDiv(255 - GetRValue(*c), 10000, 255));
  return kRtfContinue;
}

// ---- Tabs ----
int16_t TabKind(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord& word) {
  group->tabKind = static_cast<int16_t>(word.arg);
  return kRtfContinue;
}

int16_t TabLeader(WindowState*, RtfReader*, RtfGroup* group, const RtfControlWord& word) {
  group->tabLeader = static_cast<uint8_t>(word.arg);
  return kRtfContinue;
}

// "tx": a stop at N of the pending kind and leader, unless the group has one there of that
// kind or already holds twenty.
int16_t TabStop(WindowState*, RtfReader* reader, RtfGroup* group, const RtfControlWord&) {
  TabTable& tabs = group->tabs;
  const int16_t position = RtfParam16(reader);
  const int count = tabs.count < 0 ? 0 : (tabs.count > kMaxTabs ? kMaxTabs : tabs.count);
  bool present = false;
  for (int i = 0; i < count && !present; ++i)
    present = tabs.positions[i] == position && tabs.types[i] == group->tabKind;
  if (count < kMaxTabs && !present) {
    tabs.positions[count] = position;
    tabs.types[count] = group->tabKind;
    tabs.leaders[count] = group->tabLeader;
    tabs.count = static_cast<int16_t>(count + 1);
  }
  group->tabKind = 0;
  group->tabLeader = 0;
  return kRtfContinue;
}

constexpr RtfControlWord kWords[] = {
    {"pard", Pard},
    {"ql", Align, PF_LEFT},
    {"qr", Align, kRight},
    {"qc", Align, kCentred},
    {"qj", Align, kJustified},
    {"fi", SetRtfGroupField, 0, &RtfGroup::firstIndent},
    {"li", SetRtfGroupField, 0, &RtfGroup::leftIndent},
    {"ri", SetRtfGroupField, 0, &RtfGroup::rightIndent},
    {"sb", SetRtfGroupField, 0, &RtfGroup::spaceBefore},
    {"sa", SetRtfGroupField, 0, &RtfGroup::spaceAfter},
    {"sl", LineSpacing},
    {"slmult", LineSpacingMultiple},
    {"keep", SetParaFlag, PF_KEEP_TOGETHER},
    {"keepn", SetParaFlag, PF_KEEP_WITH_NEXT},
    {"widowctrl", WidowControl},
    {"widctlpar", SetFlag2, PF2_WIDOW_CONTROL},
    {"nowidctlpar", ClearFlag2, PF2_WIDOW_CONTROL},
    {"pn", Bullets},
    {"box", BorderKind, kRtfBorderBox},
    {"brdrt", BorderKind, kRtfBorderTop},
    {"brdrb", BorderKind, kRtfBorderBottom},
    {"brdrl", BorderKind, kRtfBorderLeft},
    {"brdrr", BorderKind, kRtfBorderRight},
    {"brdrs", SingleBorder},
    {"brdrth", HeavyBorder, kThickBorder},
    {"brdrw", HeavyBorder, 0},
    {"brdrdb", HeavyBorder, kDoubleBorder},
    {"brsp", SetRtfGroupField, 0, &RtfGroup::borderSpacing},
    {"shading", SetRtfGroupField, 0, &RtfGroup::shading},
    {"cbpat", PatternShading},
    // Tabs.
    {"tqr", TabKind, 1},
    {"tqdec", TabKind, 3},
    {"tqc", TabKind, 2},
    {"tldot", TabLeader, 1},
    {"tlhyph", TabLeader, 2},
    {"tlul", TabLeader, 4},
    {"tx", TabStop, 0, nullptr, true},
};

}  // namespace

std::span<const RtfControlWord> RtfParaWords() { return kWords; }

void SetRtfBorderKind(RtfGroup* group, int16_t kind) {
  static constexpr uint16_t kSides[] = {kBorderTop, kBorderBottom, kBorderLeft, kBorderRight};
  if (kind >= kRtfBorderTop && kind <= kRtfBorderRight)
    group->paraFlags |= kSides[kind];
  else if (kind == kRtfBorderBox)
    group->paraFlags |= kBorderTop | kBorderBottom | kBorderLeft | kBorderRight;
}

void ResetRtfParaState(WindowState* state, RtfReader* reader, RtfGroup* group) {
  group->leftIndent = group->rightIndent = group->firstIndent = 0;
  group->paraFlags = state->rtfHdrFtrKind;
  std::memset(&group->tabs, 0, sizeof group->tabs);
  group->tabKind = 0;
  group->borderSpacing = 0;
  group->shading = 0;
  group->cellShading = 0;
  group->cellBackground = kRtfNoColor;
  group->spaceBefore = group->spaceAfter = group->lineSpacing = 0;
  group->paraStyle = 0;
  group->paraFlags2 &= kResetKeeps2;
  if (reader->widowControl) group->paraFlags2 |= PF2_WIDOW_CONTROL;
  std::memset(group->borderWidths, 0, sizeof group->borderWidths);
  // Text inserted into a frame, and a text box's own text, stay in their frame.
  if (!reader->frameAtStart && !(group->groupFlags & RGF_TEXT_BOX_TEXT)) {
    std::memset(group->framePos, 0, sizeof group->framePos);
    group->frameFlags = 0;
    group->textBoxMargin = 0;
    group->frameInUse = 0;
    group->groupFlags &= static_cast<uint16_t>(~(RGF_OWN_FRAME_WORDS | RGF_FRAME_WORDS));
  }
  if (!reader->cellAtStart) group->inTable = 0;
}

}  // namespace kal
