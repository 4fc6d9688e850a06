// Resources the tests and the fuzz programs make: .BMP files and smart-button maps.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "vlplatform/resources.h"

namespace vltest {

using Bytes = std::vector<uint8_t>;

inline void Put(Bytes& b, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A bitmap file: `headerSize` 12 (core), 40, or another size; pixels all colour index 1 (or
// RGB 10,20,30 for 24 bits).
inline Bytes BmpFile(int w, int h, int bits, uint32_t headerSize = 40, uint32_t clrUsed = 0) {
  const bool core = headerSize == 12;
  const int colours = bits == 24 ? 0 : (clrUsed ? clrUsed : 1u << bits);
  const int entry = core ? 3 : 4;
  const uint32_t stride = ((w * bits + 31) / 32) * 4;
  const uint32_t off = 14 + headerSize + colours * entry;
  Bytes b = {'B', 'M'};
  Put(b, off + stride * h, 4);
  Put(b, 0, 4);
  Put(b, off, 4);
  Put(b, headerSize, 4);
  if (core) {
    Put(b, w, 2);
    Put(b, h, 2);
    Put(b, 1, 2);
    Put(b, bits, 2);
  } else {
    Bytes info;
    Put(info, w, 4);
    Put(info, h, 4);
    Put(info, 1, 2);
    Put(info, bits, 2);
    Put(info, 0, 4);
    Put(info, stride * h, 4);
    Put(info, 0, 8);
    Put(info, clrUsed, 4);
    Put(info, 0, 4);
    info.resize(headerSize - 4, 0);
    b.insert(b.end(), info.begin(), info.end());
  }
  for (int i = 0; i < colours; ++i) {
    b.push_back(static_cast<uint8_t>(i * 40));  // blue
    b.push_back(0);
    b.push_back(static_cast<uint8_t>(200 - i));  // red
    if (!core) b.push_back(0);
  }
  for (int y = 0; y < h; ++y) {
    Bytes row(stride, 0);
    for (int x = 0; x < w; ++x) {
      if (bits == 24) {
        row[3 * x] = 30;
        row[3 * x + 1] = 20;
        row[3 * x + 2] = 10;
      } else if (bits == 8) {
        row[x] = 1;
      } else if (bits == 4) {
        row[x / 2] |= x % 2 ? 1 : 0x10;
      } else {
        row[x / 8] |= 0x80 >> (x % 8);
      }
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

// The little-endian words of a map.
inline Bytes Words(std::initializer_list<uint16_t> words) {
  Bytes b;
  for (uint16_t w : words) {
    b.push_back(static_cast<uint8_t>(w));
    b.push_back(static_cast<uint8_t>(w >> 8));
  }
  return b;
}

constexpr int kPlaceholder = 50;

// A dialog whose group box is the placeholder pages are poured into, and OK.
inline Bytes MergeHostTemplate() {
  platform::res::DialogBuilder host(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 200, 120, "Options");
  host.GroupBox("", kPlaceholder, 10, 10, 180, 80).DefPushButton("OK", IDOK, 10, 96, 50, 16);
  return host.Build();
}

// A page: the placeholder's own item (not made), a check box 61 and a push button 62.
inline Bytes MergePageTemplate() {
  platform::res::DialogBuilder page(WS_CHILD, 0, 0, 180, 80);
  page.Label("", kPlaceholder, 0, 0, 180, 80).CheckBox("Wrap", 61, 10, 10, 60, 10);
  page.PushButton("More", 62, 10, 30, 50, 14);
  return page.Build();
}

}  // namespace vltest
