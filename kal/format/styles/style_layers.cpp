// Re-layering a font or a paragraph format from one style to another: what still holds the old
// style's value (or the default) takes the new style's, what the user set directly stays.
#include "core/layout/geometry.h"
#include "format/fonts/font_slots.h"
#include "format/parafmt/para_format.h"
#include "format/styles/style_sheet.h"

namespace kal {

namespace {

constexpr COLORREF kNoBackground = 0x00FFFFFF;
// The plain style bits a forced re-layering clears: underline, bold, italic, strike-through,
// superscript, subscript and double underline.
constexpr uint16_t kPlainStyleBits = CS_UNDERLINE | CS_BOLD | CS_ITALIC | CS_STRIKE |
                                     CS_SUPERSCRIPT | CS_SUBSCRIPT | CS_DOUBLE_UNDERLINE;
// The alignment bits a paragraph loses when it takes a style.
constexpr uint16_t kAlignBits = 0x0001 | 0x0002 | PF_LEFT | 0x0800;

}  // namespace

void CopyStyleToFontEntry(const WindowState* state, FontEntry& f, const StyleItem& from,
                          const StyleItem& to, bool force) {
  if (force || SameFaceName(f.face, from.face) || SameFaceName(f.face, state->fontName))
    CopyFaceName(f.face, to.face[0] ? to.face : state->fontName);
  if (force || f.pointSize == from.pointSize || f.pointSize == state->pointSize)
    f.pointSize = to.pointSize > 0 ? to.pointSize : state->pointSize;
  uint16_t bits = f.styleBits & ~StyleBitsOf(from);
  if (force) bits &= ~kPlainStyleBits;
  f.styleBits = bits | StyleBitsOf(to);
  if (force || f.textColor == from.textColor || f.textColor == 0) f.textColor = to.textColor;
  if (force || f.bkColor == from.bkColor || f.bkColor == kNoBackground) f.bkColor = to.bkColor;
}

void TakeParaStyleOff(const WindowState* state, FontEntry& f, const StyleItem& style) {
  if (SameFaceName(f.face, style.face)) CopyFaceName(f.face, state->fontName);
  if (f.pointSize == style.pointSize) f.pointSize = state->pointSize;
  f.styleBits &= ~StyleBitsOf(style);
  if (f.textColor == style.textColor) f.textColor = 0;
  if (f.bkColor == style.bkColor) f.bkColor = kNoBackground;
}

void ApplyStyleToParaFormat(WindowState* state, ParaFormat& p, const StyleItem& from,
                            const StyleItem& to) {
  const ParaFormat* entry0 = ParaFormatOf(state, int16_t{0});
  const ParaFormat e = entry0 ? *entry0 : ParaFormat{};  // p may be the table's own entry
  // A value still the old style's (or the default's, where the old style set none) follows.
  auto follow = [](int16_t& value, int16_t old, int16_t defaultValue, int16_t wanted) {
    if (value == old || (old == 0 && value == defaultValue)) value = wanted;
  };
  follow(p.leftIndent, from.leftIndent, e.leftIndent, to.leftIndent);
  follow(p.rightIndent, from.rightIndent, e.rightIndent, to.rightIndent);
  follow(p.firstIndent, from.firstIndent, e.firstIndent, to.firstIndent);
  follow(p.shading, from.shading, e.shading, to.shading);
  follow(p.spaceBefore, from.spaceBefore, e.spaceBefore, to.spaceBefore);
  follow(p.spaceAfter, from.spaceAfter, e.spaceAfter, to.spaceAfter);
  follow(p.lineSpacing, from.lineSpacing, e.lineSpacing, to.lineSpacing);
  follow(p.tabId, from.tabId, e.tabId, to.tabId);
  DeriveParaPixels(state, &p);
  p.flags = static_cast<uint16_t>((p.flags & ~ParaFlagsOf(from) & ~kAlignBits) | ParaFlagsOf(to));
  p.flags2 = static_cast<uint16_t>((p.flags2 & ~ParaFlags2Of(from)) | ParaFlags2Of(to));
}

int16_t SetFontParaStyle(WindowState* state, int16_t fontId, int16_t paraStyle) {
  const FontEntry* slot = state ? SlotOf(state, fontId) : nullptr;
  const StyleItem* style = StyleAt(state, paraStyle);
  if (!slot || !style) return fontId;
  if (IsPictureSlot(*slot)) {
    state->fontTable.items[fontId].paraStyleId = paraStyle;
    return fontId;
  }
  FontEntry copy = *slot;  // the slot may move while a new one is made
  CopyStyleToFontEntry(state, copy, StyleOrBlank(state, slot->paraStyleId), *style, true);
  const int16_t id = FindOrAddFont(state, state->hDC, fontId, copy.face, copy.pointSize,
                                   copy.styleBits, copy.textColor, copy.bkColor, copy.fieldKind,
                                   copy.charAuxId, copy.aux1Id, copy.charStyleId, paraStyle);
  return id < 0 ? fontId : id;
}

}  // namespace kal
