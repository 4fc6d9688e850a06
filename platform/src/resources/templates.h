// Readers of the 16-bit resource layouts. Each checks every count and string against the
// bytes it is given and answers nullopt for data that end early or make no sense.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "windows.h"

namespace platform::res {

// A name field of a template: absent, a text, or 0xFF and an ordinal.
struct NameOrOrdinal {
  bool present = false;
  bool isOrdinal = false;
  uint16_t ordinal = 0;
  std::string text;
};

struct DialogItemTemplate {
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  uint16_t id = 0;
  DWORD style = 0;
  std::string className;  // byte codes read as "Button", "Edit", "Static", "ListBox",
                          // "ScrollBar", "ComboBox"
  NameOrOrdinal text;
  std::vector<uint8_t> extra;
};

struct DialogTemplate {
  DWORD style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;
  NameOrOrdinal menu;
  std::string className;  // empty: the dialog class
  std::string caption;
  uint16_t pointSize = 0;  // with DS_SETFONT
  std::string faceName;
  std::vector<DialogItemTemplate> items;
};

// A copy of a resource's bytes without going through a global block; nullopt when the module
// has no such resource. Names and types as for FindResource.
std::optional<std::vector<uint8_t>> ResourceBytes(HINSTANCE module, LPCSTR name, LPCSTR type);

// size may be SIZE_MAX for a template handed over by pointer alone.
std::optional<DialogTemplate> ParseDialogTemplate(const void* data, size_t size);

struct MenuItemTemplate {
  uint16_t flags = 0;  // MF_ flags as stored, MF_END taken out
  uint16_t id = 0;     // 0 for popups
  std::string text;
  std::vector<MenuItemTemplate> popup;  // items of an MF_POPUP item
};

std::optional<std::vector<MenuItemTemplate>> ParseMenuTemplate(const void* data, size_t size);

struct AcceleratorEntry {
  uint8_t flags = 0;  // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT
  uint16_t key = 0;
  uint16_t command = 0;
};

std::optional<std::vector<AcceleratorEntry>> ParseAcceleratorTable(const void* data, size_t size);

// One cursor or icon image: monochrome AND and XOR masks, rows top first, one bool a pixel.
struct CursorImage {
  int width = 0, height = 0;
  int hotX = 0, hotY = 0;  // 0 for icons
  std::vector<bool> andMask;
  std::vector<bool> xorMask;
};

// Finds the image a group resource (RT_GROUP_CURSOR or RT_GROUP_ICON) names in the module
// and reads it.
std::optional<CursorImage> LoadCursorImage(HINSTANCE module, LPCSTR name, bool icon);

}  // namespace platform::res
