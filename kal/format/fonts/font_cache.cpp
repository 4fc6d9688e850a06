// The GDI font cache that every control window of the library shares: made by the first
// window, emptied and freed by the last one's close.
#include <cstddef>
#include <cstring>

#include "core/library/library_state.h"
#include "format/fonts/font_slots.h"

namespace kal {

namespace {

// Every LOGFONT field before the face name, compared as bytes (the record is packed).
constexpr size_t kLogFontHead = offsetof(LOGFONT, lfFaceName);

bool SameFont(const LOGFONT& a, const LOGFONT& b) {
  if (std::memcmp(&a, &b, kLogFontHead) != 0) return false;
  char faceA[LF_FACESIZE + 1] = {};
  char faceB[LF_FACESIZE + 1] = {};
  std::memcpy(faceA, a.lfFaceName, LF_FACESIZE);
  std::memcpy(faceB, b.lfFaceName, LF_FACESIZE);
  return lstrcmpi(faceA, faceB) == 0;
}

}  // namespace

int16_t AllocFontCache() {
  LibraryState& lib = Lib();
  if (lib.fontCache) return 1;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT,
                              kFontCacheEntries * sizeof(FontCacheEntry));
  if (!block) return 0;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return 0;
  }
  lib.fontCacheBlock = block;
  lib.fontCache = static_cast<FontCacheEntry*>(p);
  lib.fontCacheCount = 0;
  return 1;
}

int16_t FreeFontCache() {
  LibraryState& lib = Lib();
  if (lib.fontCache) {
    for (int i = 0; i < lib.fontCacheCount && i < kFontCacheEntries; ++i) {
      FontCacheEntry& e = lib.fontCache[i];
      if (!!e.hFont) DeleteObject(e.hFont);
      e.hFont = HFONT{};
      e.useCount = 0;
    }
  }
  if (!!lib.fontCacheBlock) {
    GlobalUnlock(lib.fontCacheBlock);
    GlobalFree(lib.fontCacheBlock);
  }
  lib.fontCacheBlock = HGLOBAL{};
  lib.fontCache = nullptr;
  lib.fontCacheCount = 0;
  return 1;
}

int16_t GetSharedFont(WindowState*, const LOGFONT* logFont) {
  LibraryState& lib = Lib();
  if (!lib.fontCache || !logFont) return -1;
  int count = lib.fontCacheCount;
  if (count > kFontCacheEntries) count = kFontCacheEntries;
  for (int i = 0; i < count; ++i) {
    FontCacheEntry& e = lib.fontCache[i];
    if (!!e.hFont && SameFont(e.logFont, *logFont)) {
      ++e.useCount;
      return static_cast<int16_t>(i);
    }
  }
  int index = -1;
  for (int i = 0; i < count; ++i) {
    if (!lib.fontCache[i].hFont) {
      index = i;
      break;
    }
  }
  if (index < 0) {
    if (count >= kFontCacheEntries) return -1;
    index = count;
  }
  FontCacheEntry& e = lib.fontCache[index];
  std::memset(&e, 0, sizeof e);
  HFONT font = CreateFontIndirect(logFont);
  if (!font) return -1;
  if (index == lib.fontCacheCount) ++lib.fontCacheCount;
  e.hFont = font;
  e.logFont = *logFont;
  e.useCount = 1;
  return static_cast<int16_t>(index);
}

int16_t ReleaseSharedFont(int16_t index) {
  LibraryState& lib = Lib();
  if (!lib.fontCache || index < 0 || index >= lib.fontCacheCount) return 1;
  // The font stays in the cache, so that the next equal request revives it.
  if (lib.fontCache[index].useCount > 0) --lib.fontCache[index].useCount;
  return 1;
}

}  // namespace kal

extern "C"  // The fonts stay in the cache entries' records, so a later use makes them again.
    int16_t
    KALSHRINKFONTTABLE() {
  kal::LibraryState& lib = kal::Lib();
  if (!lib.fontCache) return 1;
  for (int16_t i = 0; i < lib.fontCacheCount; ++i) {
    kal::FontCacheEntry& entry = lib.fontCache[i];
    if (entry.useCount != 0 || !entry.hFont) continue;
    DeleteObject(entry.hFont);
    entry.hFont = HFONT{};
  }
  return 1;
}
