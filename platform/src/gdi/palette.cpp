// Logical palettes: creating and changing them, selecting and realizing them, and the
// system palette as programs read it.
#include <algorithm>

#include "gdi/dc.h"
#include "gdi/metafile_record.h"
#include "gdi/selection.h"
#include "gdi/system_palette.h"

using namespace platform;
using namespace platform::gdi;

namespace {

// Windows' logical palettes hold at most this many entries.
constexpr UINT kMaxEntries = 1024;

Palette* Find(HPALETTE palette) { return LookupGdi<Palette>(palette, HandleKind::Palette); }

bool IsScreen(const DC& d) { return d.kind == DCKind::Window || d.kind == DCKind::Display; }

}  // namespace

extern "C" {

HPALETTE CreatePalette(const LOGPALETTE* log) {
  if (!log || log->palVersion != 0x300 || log->palNumEntries == 0 ||
      log->palNumEntries > kMaxEntries) {
    return HPALETTE{};
  }
  auto palette = std::make_unique<Palette>();
  palette->entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
  return NewHandle<HPALETTE>(HandleKind::Palette, std::move(palette));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL background) {
  if (meta::RecordSelectPalette(dc, palette)) return palette;
  DC* d = LookupDC(dc);
  if (!d || !Find(palette)) return HPALETTE{};
  HPALETTE old = d->state.palette;
  if (old != palette) {
    CountSelection(static_cast<HGDIOBJ>(old), -1);
    d->state.palette = palette;
    CountSelection(static_cast<HGDIOBJ>(palette), +1);
  }
  d->state.paletteBackground = background != FALSE;
  return old;
}

// Only the screen of a palette device has a system palette to realize into; the default
// palette's colours are the static ones, always there. When the system palette took other
// colours, every top-level window hears of it (WM_PALETTECHANGED, posted, wParam the window
// that realized).
UINT RealizePalette(HDC dc) {
  if (meta::Record(dc, META_REALIZEPALETTE, {})) return 0;
  DC* d = LookupDC(dc);
  if (!d) return 0;
  Palette* p = Find(d->state.palette);
  if (!p || p->stock || d->colorBits != 8 || !IsScreen(*d)) return 0;
  bool systemChanged = false;
  UINT changed = RealizeIntoSystem(*p, HandleValue(d->state.palette), d->state.paletteBackground,
                                   &systemChanged);
  if (systemChanged) {
    PostMessage(HWND_BROADCAST, WM_PALETTECHANGED, HandleValue(d->window), 0);
  }
  return changed;
}

UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color) {
  Palette* p = Find(palette);
  if (!p || p->entries.empty()) return CLR_INVALID;
  return static_cast<UINT>(NearestEntry(p->entries, PixelFromColor(color & 0xFFFFFF)));
}

// With no buffer, answers the number of entries.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  Palette* p = Find(palette);
  if (!p) return 0;
  if (!entries) return static_cast<UINT>(p->entries.size());
  if (start >= p->entries.size()) return 0;
  count = std::min<UINT>(count, static_cast<UINT>(p->entries.size()) - start);
  std::copy_n(p->entries.begin() + start, count, entries);
  return count;
}

// The palette must be realized again for the new colours to reach the system palette.
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
  Palette* p = Find(palette);
  if (!p || p->stock || !entries || start >= p->entries.size()) return 0;
  count = std::min<UINT>(count, static_cast<UINT>(p->entries.size()) - start);
  std::copy_n(entries, count, p->entries.begin() + start);
  return count;
}

// New entries are black with no flags.
BOOL ResizePalette(HPALETTE palette, UINT entries) {
  Palette* p = Find(palette);
  if (!p || p->stock || entries == 0 || entries > kMaxEntries) return FALSE;
  p->entries.resize(entries, PALETTEENTRY{0, 0, 0, 0});
  if (p->systemIndex.size() > entries) p->systemIndex.resize(entries);
  return TRUE;
}

// Changes the PC_RESERVED entries of the range, in the palette and where it holds the
// system palette.
void AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
  Palette* p = Find(palette);
  if (!p || p->stock || !entries || start >= p->entries.size()) return;
  count = std::min<UINT>(count, static_cast<UINT>(p->entries.size()) - start);
  for (UINT i = 0; i < count; ++i) {
    PALETTEENTRY& e = p->entries[start + i];
    if (!(e.peFlags & PC_RESERVED)) continue;
    e = entries[i];
    e.peFlags |= PC_RESERVED;
  }
  AnimateSystemEntries(*p, HandleValue(palette), start, count);
}

// Only a palette device has a system palette; with no buffer answers its size.
UINT GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries) {
  DC* d = LookupDC(dc);
  if (!d || !(d->caps.rasterCaps & RC_PALETTE)) return 0;
  if (!entries) return kSystemPaletteSize;
  if (start >= kSystemPaletteSize) return 0;
  count = std::min<UINT>(count, kSystemPaletteSize - start);
  CopySystemEntries(start, count, entries);
  return count;
}

UINT GetSystemPaletteUse(HDC dc) {
  DC* d = LookupDC(dc);
  if (!d) return SYSPAL_ERROR;
  return SYSPAL_STATIC;
}

}  // extern "C"
