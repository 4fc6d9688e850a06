// The record of a painted segment, kept by the cache of painted segments.
#pragma once

#include <cstdint>

#include "windows.h"

namespace kal {

struct PaintCacheEntry {
  int16_t inUse;
  char* text;
  HGLOBAL textBlock;
  int16_t count;
  int16_t x, y;
  RECT rect;
  COLORREF textColor;
  COLORREF background;
  int16_t fontSlot;
  int16_t borderBits;
  uint8_t tabLeader;
  int16_t paraId;
  int16_t shading;
  int16_t frameShade;
  int16_t boxLeft, boxRight;
  int16_t bulletWanted, bulletX;
  int16_t cellId, rowId;
  int16_t frameHeight, frameY;
  int16_t besideFrame;
  int16_t pass;
  int16_t paraFrame;
  int16_t windowX, windowY;
  HBITMAP savedBackground;
};

}  // namespace kal
