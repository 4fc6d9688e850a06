// The palette manager: the base palette, registered palettes and windows, and the answers to
// the main window's palette messages.
#include <cstdlib>
#include <new>
#include <vector>

#include "vlui/palette.h"

namespace {

// Holds a seven-colour base palette, plus lists of further palettes and of windows to repaint.
// Adding or removing a palette sends the main window WM_QUERYNEWPALETTE; QueryNewPalette and
// PaletteChanged realize palettes and, when system entries changed, invalidate the listed windows.
// The manager owns the palettes it creates and deletes them with itself, but it only stores window
// handles. A walk carries no iterator of its own, so it must finish before another starts on the
// same list.
struct PaletteNode {
  VLListNode link;
  HPALETTE palette;
};
struct WindowNode {
  VLListNode link;
  HWND hwnd;
};

constexpr PALETTEENTRY kBase[7] = {{192, 223, 192, 0}, {164, 200, 240, 0}, {225, 159, 191, 0},
                                   {255, 255, 127, 0}, {159, 159, 191, 0}, {240, 202, 166, 0},
                                   {192, 192, 192, 0}};

// A LOGPALETTE of `count` entries in memory of its own.
struct LogPalette {
  // LOGPALETTE already contains one entry, so 7 colours need room for 6 more.
  explicit LogPalette(int count)
      : bytes(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (count > 0 ? count - 1 : 0)) {
    get()->palVersion = 0x300;
    get()->palNumEntries = static_cast<WORD>(count);
  }
  LOGPALETTE* get() { return reinterpret_cast<LOGPALETTE*>(bytes.data()); }
  std::vector<uint8_t> bytes;
};

// The cast is valid only while link is the first member of the node type.
template <class Node, class F>
void ForEach(VLList& list, F f) {
  ListReset(&list);
  while (VLListNode* n = ListNext(&list)) f(reinterpret_cast<Node*>(n));
}

}  // namespace

QMPaletteMgr::QMPaletteMgr(owl::TApplication& app) : app_(&app) {
  LogPalette lp(7);
  for (int i = 0; i < 7; ++i) lp.get()->palPalEntry[i] = kBase[i];
  basePalette_ = CreatePalette(lp.get());
  ListInit(&palettes_);
  ListInit(&windows_);
}

QMPaletteMgr::~QMPaletteMgr() {
  ListReset(&palettes_);
  while (VLListNode* n = ListNext(&palettes_)) {
    // Unlinked before it is freed, so the list does not keep a dangling node.
    ListRemove(&palettes_, n);
    DeleteObject(reinterpret_cast<PaletteNode*>(n)->palette);
    delete reinterpret_cast<PaletteNode*>(n);
  }
  ListReset(&windows_);
  while (VLListNode* n = ListNext(&windows_)) {
    ListRemove(&windows_, n);
    delete reinterpret_cast<WindowNode*>(n);
  }
  DeleteObject(basePalette_);
}

HPALETTE QMPaletteMgr::Realize(HDC dc, HPALETTE palette) {
  // A null palette means the base one. The caller gets the old palette so it can select it back
  // before releasing the DC.
  HPALETTE previous = SelectPalette(dc, palette != HPALETTE{} ? palette : basePalette_, TRUE);
  RealizePalette(dc);
  return previous;
}

HPALETTE QMPaletteMgr::RegisterPalette(PALETTEENTRY* entries, int count, int rgbQuads) {
  if (!entries || count <= 0 || count > 256) return HPALETTE{};
  LogPalette lp(count);
  for (int i = 0; i < count; ++i) {
    PALETTEENTRY e = entries[i];
    if (rgbQuads) {
      // An RGBQUAD has the same size but stores blue first: bytes 10, 20, 30 become red 30, green
      // 20, blue 10.
      const auto* q = reinterpret_cast<const RGBQUAD*>(&entries[i]);
      e = PALETTEENTRY{q->rgbRed, q->rgbGreen, q->rgbBlue, 0};
    }
    lp.get()->palPalEntry[i] = e;
  }
  HPALETTE pal = CreatePalette(lp.get());
  if (pal == HPALETTE{}) return pal;
  auto* node = new (std::nothrow) PaletteNode{{}, pal};
  if (!node) {
    DeleteObject(pal);
    return HPALETTE{};
  }
  ListAppend(&palettes_, &node->link);
  AskMainWindow();
  // The manager still owns this handle; hand it to UnregisterPalette rather than deleting it.
  return pal;
}

void QMPaletteMgr::UnregisterPalette(HPALETTE palette) {
  PaletteNode* found = nullptr;
  ForEach<PaletteNode>(palettes_, [&](PaletteNode* n) {
    if (!found && n->palette == palette) found = n;
  });
  if (found) {
    ListRemove(&palettes_, &found->link);
    DeleteObject(found->palette);
    delete found;
  }
  AskMainWindow();
}

void QMPaletteMgr::RegisterWindow(HWND hwnd) {
  // Registering a window twice gives it two nodes, and UnregisterWindow removes one per call.
  if (auto* node = new (std::nothrow) WindowNode{{}, hwnd}) ListAppend(&windows_, &node->link);
}

void QMPaletteMgr::UnregisterWindow(HWND hwnd) {
  WindowNode* found = nullptr;
  ForEach<WindowNode>(windows_, [&](WindowNode* n) {
    if (!found && n->hwnd == hwnd) found = n;
  });
  if (found) {
    ListRemove(&windows_, &found->link);
    delete found;
  }
}

void QMPaletteMgr::SetupSysColors(LOGPALETTE& palette) {
  HDC screen = GetDC(HWND{});
  if (screen == HDC{}) return;
  const int n = palette.palNumEntries;
  // Ten entries go to each end, so with fewer than 20 the blocks would overlap. For 256 entries
  // the last block fills 246 to 255.
  if (n >= 20) {
    GetSystemPaletteEntries(screen, 0, 10, palette.palPalEntry);
    GetSystemPaletteEntries(screen, 246, 10, palette.palPalEntry + n - 10);
  }
  ReleaseDC(HWND{}, screen);
}

void QMPaletteMgr::InvalidateWindows() {
  ForEach<WindowNode>(windows_, [](WindowNode* n) { InvalidateRect(n->hwnd, nullptr, FALSE); });
}

void QMPaletteMgr::AskMainWindow() {
  owl::TWindow* main = app_ ? app_->GetMainWindow() : nullptr;
  if (main && main->HWindow != HWND{}) SendMessage(main->HWindow, WM_QUERYNEWPALETTE, 0, 0);
}

void QMPaletteMgr::PaletteChanged(HWND window, HWND changer) {
  HDC dc = GetDC(window);
  if (dc == HDC{}) return;
  HPALETTE first{};
  bool haveFirst = false;
  UINT changed = 0;
  auto keep = [&](HPALETTE previous) {
    // Only the first selection returns the DC's original palette; later ones return a palette
    // selected here.
    if (!haveFirst) {
      first = previous;
      haveFirst = true;
    }
  };
  // The base is skipped when the window caused the change itself, since realizing it again could
  // set off the same message.
  if (window != changer) {
    keep(SelectPalette(dc, basePalette_, FALSE));
    changed += RealizePalette(dc);
  }
  ForEach<PaletteNode>(palettes_, [&](PaletteNode* n) {
    keep(SelectPalette(dc, n->palette, TRUE));
    changed += RealizePalette(dc);
  });
  if (changed) InvalidateWindows();
  if (haveFirst) SelectPalette(dc, first, TRUE);
  ReleaseDC(window, dc);
}

UINT QMPaletteMgr::QueryNewPalette(HWND window) {
  HDC dc = GetDC(window);
  if (dc == HDC{}) return 0;
  // Makes the next realization map the colours afresh instead of reusing the earlier mapping.
  UnrealizeObject(basePalette_);
  HPALETTE previous = SelectPalette(dc, basePalette_, FALSE);
  UINT changed = RealizePalette(dc);
  SelectPalette(dc, previous, TRUE);
  ReleaseDC(window, dc);
  if (changed)
    InvalidateWindows();
  else
    SendMessage(window, WM_PALETTECHANGED, HandleValue(window), 0);
  return changed;
}

int QMPaletteMgr::PaletteCount() const { return palettes_.count; }
int QMPaletteMgr::WindowCount() const { return windows_.count; }
