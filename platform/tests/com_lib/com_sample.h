// The sample server's class and interface, as a client of it knows them.
#pragma once

#include "unknwn.h"

inline constexpr CLSID CLSID_ComSample = {
    0x5A3E0C11, 0x7B2D, 0x4E60, {0x9A, 0x41, 0x0C, 0x2B, 0x77, 0x10, 0xE5, 0x3D}};
inline constexpr IID IID_IComSample = {
    0x5A3E0C12, 0x7B2D, 0x4E60, {0x9A, 0x41, 0x0C, 0x2B, 0x77, 0x10, 0xE5, 0x3D}};

struct IComSample : IUnknown {
  virtual HRESULT Twice(LONG in, LONG* out) = 0;
};
