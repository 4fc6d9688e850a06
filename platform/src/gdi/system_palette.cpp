// The static colours and the system palette of the 8-bit screen.
#include "gdi/system_palette.h"

#include <array>
#include <mutex>

namespace platform::gdi {

namespace {

// Keeps one shared table of 256 system colours, each entry marked free, static or owned by a
// palette's handle value, and finds the nearest colour for a pixel. Realizing a palette claims
// entries and stores the resulting positions in its systemIndex, which animation later follows
// back into the table. The functions that touch the table take its lock, and none of them calls
// another that does, as the mutex is not recursive.
constexpr PALETTEENTRY kStatic[kStaticColors] = {
    {0x00, 0x00, 0x00, 0}, {0x80, 0x00, 0x00, 0}, {0x00, 0x80, 0x00, 0}, {0x80, 0x80, 0x00, 0},
    {0x00, 0x00, 0x80, 0}, {0x80, 0x00, 0x80, 0}, {0x00, 0x80, 0x80, 0}, {0xC0, 0xC0, 0xC0, 0},
    {0xC0, 0xDC, 0xC0, 0}, {0xA6, 0xCA, 0xF0, 0}, {0xFF, 0xFB, 0xF0, 0}, {0xA0, 0xA0, 0xA4, 0},
    {0x80, 0x80, 0x80, 0}, {0xFF, 0x00, 0x00, 0}, {0x00, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0x00, 0},
    {0x00, 0x00, 0xFF, 0}, {0xFF, 0x00, 0xFF, 0}, {0x00, 0xFF, 0xFF, 0}, {0xFF, 0xFF, 0xFF, 0},
};

constexpr uint32_t kVga[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Other owner values are palette handles, so a handle must equal neither marker: under 0 its
// entries would count as free at once.
constexpr uint16_t kFree = 0;
constexpr uint16_t kStaticOwner = 0xFFFF;

// Freeing an entry resets only the owner; the colour stays until the entry is claimed again, so
// check the owner before using it.
struct SystemEntry {
  PALETTEENTRY color{};
  uint16_t owner = kFree;
};

struct SystemPalette {
  std::mutex lock;
  std::array<SystemEntry, kSystemPaletteSize> entries;
  // Entries 10 to 245 start free. The search for room in RealizeIntoSystem uses the same bounds.
  SystemPalette() {
    for (int i = 0; i < 10; ++i) entries[i] = SystemEntry{kStatic[i], kStaticOwner};
    for (int i = 0; i < 10; ++i) entries[246 + i] = SystemEntry{kStatic[10 + i], kStaticOwner};
  }
};

// The table is never destroyed, so it can still be used while other statics are torn down at exit.
SystemPalette& system() {
  static SystemPalette* p = new SystemPalette;
  return *p;
}

// The differences are signed ints before squaring; the largest sum, 3 * 255 * 255 = 195075, fits
// easily.
uint32_t Distance(uint32_t a, uint32_t b) {
  int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
  int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
  int db = int(a & 0xFF) - int(b & 0xFF);
  return uint32_t(dr * dr + dg * dg + db * db);
}

bool SameColor(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}

}  // namespace

const PALETTEENTRY* StaticColors() { return kStatic; }
const uint32_t* VgaPixels() { return kVga; }

// An empty list also answers 0, so a caller must not use the index without knowing there are
// entries.
int NearestIndex(const uint32_t* pixels, int count, uint32_t pixel) {
  int best = 0;
  uint32_t bestDistance = UINT32_MAX;
  for (int i = 0; i < count; ++i) {
    uint32_t d = Distance(pixels[i], pixel);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

int NearestEntry(const std::vector<PALETTEENTRY>& entries, uint32_t pixel) {
  int best = 0;
  uint32_t bestDistance = UINT32_MAX;
  for (size_t i = 0; i < entries.size(); ++i) {
    uint32_t d = Distance(PixelOf(entries[i]), pixel);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

uint32_t NearestStaticPixel(uint32_t pixel) {
  std::vector<PALETTEENTRY> statics(kStatic, kStatic + kStaticColors);
  return PixelOf(statics[static_cast<size_t>(NearestEntry(statics, pixel))]);
}

// Free entries are skipped because they may still hold the colour of a palette that gave them up.
// The static entries guarantee a match.
uint32_t NearestSystemPixel(uint32_t pixel) {
  SystemPalette& p = system();
  std::lock_guard<std::mutex> g(p.lock);
  uint32_t best = 0, bestDistance = UINT32_MAX;
  for (const SystemEntry& e : p.entries) {
    if (e.owner == kFree) continue;
    uint32_t d = Distance(PixelOf(e.color), pixel);
    if (d < bestDistance) {
      bestDistance = d;
      best = PixelOf(e.color);
    }
  }
  return best;
}

// Works in steps under one lock: snapshot the table, free what may be taken, map each colour, then
// compare with the old mapping and the snapshot.
UINT RealizeIntoSystem(Palette& palette, uint16_t owner, bool background, bool* systemChanged) {
  SystemPalette& p = system();
  std::lock_guard<std::mutex> g(p.lock);
  std::array<SystemEntry, kSystemPaletteSize> before = p.entries;
  for (SystemEntry& e : p.entries) {
    if (e.owner == kStaticOwner) continue;
    if (e.owner == owner || !background) e.owner = kFree;
  }
  std::vector<int> mapped;
  mapped.reserve(palette.entries.size());
  for (const PALETTEENTRY& want : palette.entries) {
    if (want.peFlags & PC_EXPLICIT) {
      // An explicit entry names a system index instead of a colour. The mask keeps it inside the
      // table: red 0x12 with green 0x01 gives 0x112, then 0x12.
      mapped.push_back((want.peRed | (want.peGreen << 8)) & 0xFF);
      continue;
    }
    int index = -1;
    // Entries claimed earlier in this same call match too, so a colour listed twice takes one
    // slot. Reserved entries are passed over, since their owner may animate them.
    if (!(want.peFlags & (PC_RESERVED | PC_NOCOLLAPSE))) {
      for (int i = 0; i < kSystemPaletteSize && index < 0; ++i) {
        const SystemEntry& e = p.entries[static_cast<size_t>(i)];
        if (e.owner != kFree && !(e.color.peFlags & PC_RESERVED) && SameColor(e.color, want))
          index = i;
      }
    }
    for (int i = 10; i < kSystemPaletteSize - 10 && index < 0; ++i) {
      SystemEntry& e = p.entries[static_cast<size_t>(i)];
      if (e.owner != kFree) continue;
      e.owner = owner;
      e.color = want;
      // Only PC_RESERVED is kept, as the sharing test above reads it from the table.
      e.color.peFlags &= PC_RESERVED;
      index = i;
    }
    // The table is full: settle for the nearest colour in use. The static entries are always
    // there, so an index is found.
    if (index < 0) {
      uint32_t bestDistance = UINT32_MAX;
      for (int i = 0; i < kSystemPaletteSize; ++i) {
        const SystemEntry& e = p.entries[static_cast<size_t>(i)];
        if (e.owner == kFree) continue;
        uint32_t d = Distance(PixelOf(e.color), PixelOf(want));
        if (d < bestDistance) {
          bestDistance = d;
          index = i;
        }
      }
    }
    mapped.push_back(index < 0 ? 0 : index);
  }
  UINT changed = 0;
  for (size_t i = 0; i < mapped.size(); ++i) {
    // Positions beyond the old mapping count as changed: {10,11} becoming {10,12,13} answers 2,
    // and a first realization counts every entry.
    if (i >= palette.systemIndex.size() || palette.systemIndex[i] != mapped[i]) ++changed;
  }
  palette.systemIndex = std::move(mapped);
  bool different = false;
  for (size_t i = 0; i < before.size() && !different; ++i) {
    const SystemEntry& a = before[i];
    const SystemEntry& b = p.entries[i];
    // Owners are compared only as free or taken. A palette that gives up its entries and claims
    // the same colours in the same places reports no change.
    different =
        (a.owner == kFree) != (b.owner == kFree) ||
        (b.owner != kFree && (!SameColor(a.color, b.color) || a.color.peFlags != b.color.peFlags));
  }
  if (systemChanged) *systemChanged = different;
  return changed;
}

void ReleaseSystemEntries(uint16_t owner) {
  SystemPalette& p = system();
  std::lock_guard<std::mutex> g(p.lock);
  for (SystemEntry& e : p.entries) {
    if (e.owner == owner) e.owner = kFree;
  }
}

void CopySystemEntries(UINT start, UINT count, PALETTEENTRY* out) {
  SystemPalette& p = system();
  std::lock_guard<std::mutex> g(p.lock);
  for (UINT i = 0; i < count; ++i) {
    // Free entries are copied as well, with whatever colour they last held; the flags are cleared
    // because they are internal marks here.
    out[i] = p.entries[start + i].color;
    out[i].peFlags = 0;
  }
}

// The new colours are read from palette.entries, so they must be stored there first. A palette
// without a mapping changes nothing.
void AnimateSystemEntries(const Palette& palette, uint16_t owner, UINT start, UINT count) {
  SystemPalette& p = system();
  std::lock_guard<std::mutex> g(p.lock);
  for (UINT i = start; i < start + count && i < palette.systemIndex.size(); ++i) {
    SystemEntry& e = p.entries[static_cast<size_t>(palette.systemIndex[i])];
    // The mapping may be out of date, as another palette can have claimed the slot since, so
    // ownership is checked before writing.
    if (e.owner == owner && (palette.entries[i].peFlags & PC_RESERVED)) {
      e.color = palette.entries[i];
      e.color.peFlags &= PC_RESERVED;
    }
  }
}

}  // namespace platform::gdi
