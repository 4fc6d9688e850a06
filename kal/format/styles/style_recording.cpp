// Recording a style: KALEDITSTYLE opens a style item, the formatting calls then change the
// item instead of the text, and closing the recording pushes the item into every font slot
// and paragraph format that carries it.
#include "core/layout/geometry.h"
#include "core/layout/word_wrap.h"
#include "core/library/library_state.h"
#include "core/render/paint.h"
#include "core/render/paint_cache.h"
#include "core/render/ruler.h"
#include "core/resources/param_dialog.h"
#include "core/window/control_window.h"
#include "format/fonts/font_internal.h"
#include "format/parafmt/para_format.h"
#include "format/styles/style_sheet.h"
#include "kal.h"

namespace kal {

namespace {

// The slots a recording changed get their fonts made anew; the default font follows slot 0.
class FontRemaker {
 public:
  explicit FontRemaker(WindowState* state) : state_(state) {}
  ~FontRemaker() {
    SelectDefaultFont(state_);
    if (slot0_) TakeNewDefaultFont(state_);
  }
  void Remake(int16_t slot) {
    CreateSlotFont(state_, state_->hDC, slot, 1);
    slot0_ = slot0_ || slot == 0;
  }

 private:
  WindowState* state_;
  bool slot0_ = false;
};

// Every slot in use that is not a picture and that `carries` picks out, in place.
template <class Carries, class Change>
void ForEachStyledSlot(WindowState* state, int16_t from, Carries carries, Change change) {
  Table<FontEntry>& t = state->fontTable;
  FontRemaker remaker(state);
  for (int16_t i = from; t.items && i < t.count && i < t.capacity; ++i) {
    FontEntry& f = t.items[i];
    if (!f.inUse || IsPictureSlot(f) || !carries(f)) continue;
    change(f);
    remaker.Remake(i);
  }
}

// A new item from the font in effect and, for a paragraph style, the cursor paragraph.
void FillNewStyle(WindowState* state, StyleItem& item, const char* name, int16_t kind) {
  item.inUse = 1;
  lstrcpyn(item.name, name, sizeof item.name);
  item.kind = kind == kCharStyle ? kCharStyle : kParaStyle;
  const bool para = item.kind == kParaStyle;
  const FontEntry* f = SlotOf(state, GetEffectiveFontId(state));
  const FontEntry* slot0 = SlotOf(state, 0);
  if (!f) f = slot0;
  if (f) {
    // A character style at the default face keeps no face, so each text keeps its own.
    if (para || !SameFaceName(f->face, state->fontName)) {
      CopyFaceName(item.face, f->face);
      item.charSetPitch = f->familyByte;
    } else if (slot0) {
      item.charSetPitch = slot0->familyByte;
    }
    if (para || f->pointSize != state->pointSize) item.pointSize = f->pointSize;
    item.styleBits = f->styleBits & kStyleCharBits;
    item.textColor = f->textColor;
    item.bkColor = f->bkColor;
  }
  if (para) {
    if (const ParaFormat* p = LineParaFormat(state, state->curLine)) {
      item.leftIndent = p->leftIndent;
      item.rightIndent = p->rightIndent;
      item.firstIndent = p->firstIndent;
      item.paraFlags = p->flags & kStyleParaFlags;
      item.paraFlags2 = p->flags2 & kStyleParaFlags2;
      item.shading = p->shading;
      item.spaceBefore = p->spaceBefore;
      item.spaceAfter = p->spaceAfter;
      item.lineSpacing = p->lineSpacing;
      item.tabId = p->tabId;
    }
  }
  item.styleFlags |= kStyleAdditive;
  item.createdAsChar = para ? 0 : 1;
}

int16_t BeginRecording(WindowState* state, const char* name, int16_t create, int16_t kind) {
  if (!name || !*name) {
    if (RunParamDialog(state, "EditStyleParam", EDITSTYLEPARAM, 0) <= 0) return -1;
    name = Lib().scratchText[0];
    create = state->dialogValue;
    kind = state->dialogValue2;
  }
  // The name is cut in a copy: the caller's string stays as it was given.
  char wanted[kStyleNameChars + 1];
  lstrcpyn(wanted, name, sizeof wanted);
  // Creating a name an item in use has opens that item.
  int16_t index = FindStyleByName(state, wanted);
  if (index < 0 && create) {
    index = NewStyleItem(state);
    if (index < 0) return -1;
    FillNewStyle(state, state->styleItems.items[index], wanted, kind);
  }
  const StyleItem* item = StyleAt(state, index);
  if (!item) return -1;
  state->styleEditSaved = *item;
  state->editStyleItem = index;
  state->styleEditMode = item->kind == kParaStyle ? 1 : 0;
  state->blockMode = 0;
  PaintRuler(state, 1);  // the ruler shows the recorded style's stops and indents
  PaintWindow(state);
  return index;
}

int16_t EndRecording(WindowState* state, int16_t repaint) {
  const int16_t index = state->editStyleItem;
  if (state->styleEditMode)
    ApplyStyleChanges(state, index);
  else
    UpdateCharStyleFonts(state, index);
  state->editStyleItem = -1;
  state->styleEditMode = 0;
  state->modifyCount++;
  // Slots and formats changed in place: nothing painted before may be reused.
  FlushPaintCache(state, 0);
  PaintRuler(state, 1);
  if (repaint)
    PaintWindow(state);
  else
    WordWrap(state, 0, state->lineCount);
  return index;
}

}  // namespace

void UpdateCharStyleFonts(WindowState* state, int16_t s) {
  const StyleItem* item = StyleAt(state, s);
  if (!item) return;
  const StyleItem saved = state->styleEditSaved;
  const StyleItem now = *item;
  ForEachStyledSlot(
      state, 0, [s](const FontEntry& f) { return f.charStyleId == s; },
      [&](FontEntry& f) {
        const StyleItem q = StyleOrBlank(state, f.paraStyleId);
        TakeParaStyleOff(state, f, q);
        CopyStyleToFontEntry(state, f, saved, now, false);
        CopyStyleToFontEntry(state, f, q, q, false);
      });
}

void ApplyStyleChanges(WindowState* state, int16_t s) {
  StyleItem* item = StyleAt(state, s);
  if (!item) return;
  const StyleItem v = state->styleEditSaved;
  if (!item->face[0]) CopyFaceName(item->face, v.face);
  if (item->pointSize == 0) item->pointSize = v.pointSize;
  const StyleItem now = *item;

  // The text of the style takes the change; what a character style of its own sets stays.
  // A character style that sets no face, size or colour (empty, 0, automatic, none) keeps
  // the change too.
  ForEachStyledSlot(
      state, 1, [s](const FontEntry& f) { return f.paraStyleId == s; },
      [&](FontEntry& f) {
        CopyStyleToFontEntry(state, f, v, now, false);
        const StyleItem k = StyleOrBlank(state, f.charStyleId);
        if (k.face[0] && SameFaceName(k.face, v.face)) CopyFaceName(f.face, k.face);
        if (k.pointSize > 0 && k.pointSize == v.pointSize) f.pointSize = k.pointSize;
        if (k.textColor != 0 && k.textColor == v.textColor) f.textColor = k.textColor;
        if (k.bkColor != 0x00FFFFFF && k.bkColor == v.bkColor) f.bkColor = k.bkColor;
        f.styleBits |= StyleBitsOf(k) & StyleBitsOf(v);
      });

  if (s == kStyleNormal && state->fontTable.items && state->fontTable.count > 0) {
    // "Normal" is the window's default font.
    FontRemaker remaker(state);
    FontEntry& f = state->fontTable.items[0];
    if (now.face[0]) {
      CopyFaceName(f.face, now.face);
      lstrcpyn(state->fontName, f.face, sizeof state->fontName);
    }
    if (now.pointSize > 0) state->pointSize = f.pointSize = now.pointSize;
    f.styleBits = StyleBitsOf(now);
    f.textColor = now.textColor;
    f.bkColor = now.bkColor;
    remaker.Remake(0);
  }

  Table<ParaFormat>& formats = state->paraFormats;
  for (int16_t i = 1; formats.items && i < formats.count && i < formats.capacity; ++i)
    if (formats.items[i].styleId == s) ApplyStyleToParaFormat(state, formats.items[i], v, now);
  if (s == kStyleNormal && formats.items && formats.count > 0) {
    ParaFormat& e = formats.items[0];
    e.leftIndent = now.leftIndent;
    e.rightIndent = now.rightIndent;
    e.firstIndent = now.firstIndent;
    e.flags = ParaFlagsOf(now);
    e.flags2 = ParaFlags2Of(now);
    e.shading = now.shading;
    e.spaceBefore = now.spaceBefore;
    e.spaceAfter = now.spaceAfter;
    e.lineSpacing = now.lineSpacing;
    e.tabId = now.tabId;
    DeriveParaPixels(state, &e);
  }
}

}  // namespace kal

extern "C" int16_t KALEDITSTYLE(HWND hwnd, int16_t begin, const char* name, int16_t create,
                                int16_t kind, int16_t repaint) {
  using namespace kal;
  WindowState* state = GetWindowState(hwnd);
  if (!state) return -1;
  const bool recording = state->editStyleItem >= 0;
  // Without a name the call toggles: it begins when nothing is recorded and ends otherwise.
  const bool beginning = (!name || !*name) ? !recording : begin != 0;
  if (beginning == recording) return -1;
  return beginning ? BeginRecording(state, name, create, kind) : EndRecording(state, repaint);
}
