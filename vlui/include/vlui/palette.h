// The palette manager: the base palette of seven pastels, the palettes of bitmaps read from
// disk and the windows that repaint when palettes change.
#pragma once

#include "owl/applicat.h"
#include "vlos/vlos.h"
#include "vlui_export.h"

class VLUI_API QMPaletteMgr {
 public:
  explicit QMPaletteMgr(owl::TApplication& app);
  ~QMPaletteMgr();
  QMPaletteMgr(const QMPaletteMgr&) = delete;
  QMPaletteMgr& operator=(const QMPaletteMgr&) = delete;

  // Selects the palette (the base palette for 0) in the background and realizes it;
  // answers the previous palette.
  HPALETTE Realize(HDC dc, HPALETTE palette);
  // A new palette of `count` entries, given as RGBQUADs when rgbQuads is set; answers it.
  HPALETTE RegisterPalette(PALETTEENTRY* entries, int count, int rgbQuads);
  void UnregisterPalette(HPALETTE palette);
  void RegisterWindow(HWND hwnd);
  void UnregisterWindow(HWND hwnd);
  // Fills the first and last ten entries with the system's static colours.
  void SetupSysColors(LOGPALETTE& palette);
  void PaletteChanged(HWND window, HWND changer);
  UINT QueryNewPalette(HWND window);

  HPALETTE BasePalette() const { return basePalette_; }
  int PaletteCount() const;
  int WindowCount() const;

 private:
  void InvalidateWindows();
  void AskMainWindow();

  HPALETTE basePalette_;
  VLList palettes_;
  VLList windows_;
  owl::TApplication* app_;
};
