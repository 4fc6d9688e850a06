// The records of the font, picture and object slots, their character style bits, and the
// entries of the font cache that all windows share.
#pragma once

#include <cstdint>

#include "windows.h"

namespace kal {

struct FontEntry {
  HFONT hFont;
  int16_t cacheIndex;  // shared cache entry owning hFont, -1: the slot made it itself
  char face[31];
  uint8_t familyByte;
  int16_t pointSize;
  COLORREF textColor;
  COLORREF bkColor;  // 0x00FFFFFF: none
  int16_t charStyleId;
  int16_t paraStyleId;
  void* oleObject;
  int16_t objectKind;
  uint8_t objectWords[8];
  void* clientSite;
  HWND controlWnd;
  int16_t pictKind;  // 0 DIB, 1 metafile, 2 control window, 3 isotropic metafile
  HBITMAP hBitmap;
  HMETAFILE hMetafile;
  uint32_t pictBitsSize;
  uint32_t dibBitsSize;
  HGLOBAL hDibInfo;
  HGLOBAL hDibBits;
  int16_t pictWords1[2];
  int16_t pictHeight;  // points
  int16_t pictWidth;
  int16_t pictWords2[2];
  int16_t pictAlign;  // 0 bottom on the base line, 1 centred, 2 top with the default font
  int16_t pictX, pictY;
  void* pictData;
  char* linkName;
  int16_t pictWord3;
  HPALETTE hPalette;
  int16_t lineHeight;  // pixels
  int16_t ascent;
  int16_t baseShift;
  uint16_t styleBits;
  int16_t inUse;
  int16_t* widths;  // 256 widths in pixels (512 bytes)
  int16_t fieldKind;
  int16_t charAuxId;
  int16_t aux1Id;
  uint16_t fontFlags;
  int16_t extLeading;
};

// The slot's metrics on the second device (the printer in print view).
struct FontEntryExtra {
  int16_t height;
  int16_t ascent;
  int16_t* widths;
  int16_t extLeading;
};

// Character style bits (FontEntry styleBits).
constexpr uint16_t CS_UNDERLINE = 0x0001;
constexpr uint16_t CS_BOLD = 0x0002;
constexpr uint16_t CS_ITALIC = 0x0004;
constexpr uint16_t CS_STRIKE = 0x0008;
constexpr uint16_t CS_SUPERSCRIPT = 0x0010;
constexpr uint16_t CS_SUBSCRIPT = 0x0020;
constexpr uint16_t CS_HIDDEN = 0x0040;
constexpr uint16_t CS_PICTURE = 0x0080;
constexpr uint16_t CS_DOUBLE_UNDERLINE = 0x0100;
constexpr uint16_t CS_PROTECTED = 0x0200;
constexpr uint16_t CS_FOOTNOTE_MARK = 0x0400;
constexpr uint16_t CS_FOOTNOTE_TEXT = 0x0800;
constexpr uint16_t CS_FOOTNOTE_MARK_REST = 0x1000;
constexpr uint16_t CS_BOXED = 0x2000;
constexpr uint16_t CS_HYPERLINK = 0x4000;

// A slot that holds a picture or an object rather than a font.
inline bool IsPictureSlot(const FontEntry& f) { return (f.styleBits & CS_PICTURE) != 0; }

// One entry of the library-wide font cache.
struct FontCacheEntry {
  int16_t useCount;
  HFONT hFont;  // 0: free
  LOGFONT logFont;
};

constexpr int kFontCacheEntries = 500;
// The font/picture/object table of a window holds at most this many slots.
constexpr int16_t kMaxFontSlots = 450;

}  // namespace kal
