// What kind of handle each clipboard format carries, whether a handle is one the format can
// take, and how the clipboard frees the data it owns.
#pragma once

#include <cstdint>

#include "windows.h"

namespace platform::clipboard {

enum class DataKind {
  GlobalBlock,   // a global memory block (text, DIBs, registered and most standard formats)
  MetafilePict,  // a global block holding a METAFILEPICT; its metafile belongs with it
  Bitmap,        // CF_BITMAP, CF_DSPBITMAP
  Palette,       // CF_PALETTE
  GdiObject,     // the CF_GDIOBJ range: any GDI object
  OwnerKept,     // the CF_PRIVATE range: any value, freed by the owner, never here
  OwnerDisplay,  // CF_OWNERDISPLAY: no data; the owner paints the viewer itself
};

DataKind KindOf(UINT format);

// Format numbers run from 1 to 0xFFFF.
bool ValidFormat(UINT format);

// A live object of the kind the format takes (any value for the kinds the clipboard does
// not free).
bool Accepts(UINT format, uint16_t handle);

// Whether the clipboard frees the format's data when it lets it go.
bool Owned(UINT format);

// Whether a null handle of the format waits for the owner to render it.
bool Renderable(UINT format);

// Frees data of an owned format (a value that is no longer live is left alone).
void FreeData(UINT format, uint16_t handle);

}  // namespace platform::clipboard
