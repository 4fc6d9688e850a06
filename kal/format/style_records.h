// The record of a style item, in the exact layout documents store (packed, with size checks).
#pragma once

#include <cstddef>
#include <cstdint>

#include "windows.h"

namespace kal {

#pragma pack(push, 1)
struct StyleItem {
  int16_t inUse;
  char name[64];
  int16_t kind;  // 1 character, 2 paragraph
  char face[31];
  uint8_t charSetPitch;
  int16_t pointSize;
  uint16_t styleBits;
  COLORREF textColor;
  COLORREF bkColor;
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
static_assert(sizeof(StyleItem) == 158);
static_assert(offsetof(StyleItem, pointSize) == 100);
static_assert(offsetof(StyleItem, paraFlags2) == 138);
#pragma pack(pop)

}  // namespace kal
