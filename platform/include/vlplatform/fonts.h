// What tests read of fonts and text that the calls do not show: text calls in the drawing log
// read back as runs, and the font-resource calls made.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "vlplatform/gdi.h"
#include "windows.h"
#include "wingdi.h"

namespace platform::gdi {

// A text call of the drawing log ("TextOut", "ExtTextOut", "TabbedTextOut", "DrawText",
// "GrayString"), in device units of its DC.
struct TextLogRun {
  int x = 0, y = 0;      // where the text's baseline starts (the first character's origin)
  UINT options = 0;      // ETO_OPAQUE and ETO_CLIPPED as drawn
  bool hasRect = false;  // the options' rectangle
  int left = 0, top = 0, right = 0, bottom = 0;
  std::vector<int> advances;  // each character's advance, pixels
  int Width() const {
    int w = 0;
    for (int a : advances) w += a;
    return w;
  }
};

// The run of a logged text call; nullopt for other calls.
VLPLATFORM_API std::optional<TextLogRun> ReadTextRun(const DrawLogEntry& entry);

struct FontResourceCall {
  std::string call;  // "AddFontResource" or "RemoveFontResource"
  std::string file;  // as given ("#n" for a module handle)
  int answer = 0;
};
VLPLATFORM_API std::vector<FontResourceCall> FontResourceCalls();

}  // namespace platform::gdi
