// The record of a style item, in the exact layout documents store (packed, with every offset
// checked), and what of a font or paragraph format a style item keeps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "windows.h"

namespace kal {

#pragma pack(push, 1)
struct StyleItem {
  int16_t inUse;
  char name[64];
  int16_t kind;   // 1 character, 2 paragraph
  char face[31];  // empty: not set
  uint8_t charSetPitch;
  int16_t pointSize;  // 0: not set
  uint16_t styleBits;
  COLORREF textColor;  // 0: automatic
  COLORREF bkColor;    // 0x00FFFFFF: none
  int16_t leftIndent, rightIndent, firstIndent;
  uint16_t paraFlags;
  int16_t shading;
  int16_t spaceBefore, spaceAfter;
  int16_t lineSpacing;
  int16_t tabId;
  uint16_t styleFlags;
  int16_t createdAsChar;
  int16_t zero;
  int16_t rtfNumber;
  uint16_t paraFlags2;
  uint8_t spare[18];
};
#pragma pack(pop)

static_assert(sizeof(StyleItem) == 158);
static_assert(offsetof(StyleItem, inUse) == 0 && offsetof(StyleItem, name) == 2);
static_assert(offsetof(StyleItem, kind) == 66 && offsetof(StyleItem, face) == 68);
static_assert(offsetof(StyleItem, charSetPitch) == 99 && offsetof(StyleItem, pointSize) == 100);
static_assert(offsetof(StyleItem, styleBits) == 102 && offsetof(StyleItem, textColor) == 104);
static_assert(offsetof(StyleItem, bkColor) == 108 && offsetof(StyleItem, leftIndent) == 112);
static_assert(offsetof(StyleItem, rightIndent) == 114 && offsetof(StyleItem, firstIndent) == 116);
static_assert(offsetof(StyleItem, paraFlags) == 118 && offsetof(StyleItem, shading) == 120);
static_assert(offsetof(StyleItem, spaceBefore) == 122 && offsetof(StyleItem, spaceAfter) == 124);
static_assert(offsetof(StyleItem, lineSpacing) == 126 && offsetof(StyleItem, tabId) == 128);
static_assert(offsetof(StyleItem, styleFlags) == 130 && offsetof(StyleItem, createdAsChar) == 132);
static_assert(offsetof(StyleItem, zero) == 134 && offsetof(StyleItem, rtfNumber) == 136);
static_assert(offsetof(StyleItem, paraFlags2) == 138 && offsetof(StyleItem, spare) == 140);

constexpr int16_t kCharStyle = 1;
constexpr int16_t kParaStyle = 2;
constexpr int16_t kStyleNormal = 0;          // the paragraph style every window starts with
constexpr int16_t kStyleTableStart = 5;      // items of a new table
constexpr int16_t kStyleTableMax = 225;      // the table grows by half up to this
constexpr int kStyleNameChars = 63;          // a name holds at most 63 characters
constexpr uint16_t kStyleAdditive = 0x0001;  // styleFlags
// What an item keeps of a font's style bits: no picture, footnote or boxed bits.
constexpr uint16_t kStyleCharBits = 0xC37F;
// What it keeps of the paragraph flags (no page header or footer) and of the second flags
// (not the low four bits, which are page layout's markers).
constexpr uint16_t kStyleParaFlags = 0xCFFF;
constexpr uint16_t kStyleParaFlags2 = 0xFFF0;

}  // namespace kal
