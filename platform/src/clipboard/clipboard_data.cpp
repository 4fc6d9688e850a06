/*
 * Sorts clipboard formats into kinds of data, and lets every other decision follow from the kind.
 * KindOf does the sorting; Accepts uses it to check a handle offered for a format, Owned and
 * Renderable to answer questions about the format alone, and FreeData to pick the call that
 * releases the data. Handles travel as plain 16-bit values, so their actual kind is looked up in
 * the handle table before they are used or freed. No state is kept here.
 */
#include "clipboard/clipboard_data.h"

#include <cstring>

#include "core/handle_table.h"
#include "wingdi.h"

namespace platform::clipboard {

namespace {

bool IsKind(uint16_t handle, HandleKind kind) { return KindOfHandle(handle) == kind; }

bool IsGdiObject(uint16_t handle) {
  switch (KindOfHandle(handle)) {
    case HandleKind::Pen:
    case HandleKind::Brush:
    case HandleKind::Font:
    case HandleKind::Bitmap:
    case HandleKind::Palette:
    case HandleKind::Region:
      return true;
    default:
      return false;
  }
}

// The metafile a METAFILEPICT block names, 0 when the block is too small to hold one.
uint16_t MetafileOf(HGLOBAL block) {
  // A smaller block would be read past its end by the copy below.
  if (GlobalSize(block) < sizeof(METAFILEPICT)) return 0;
  const void* p = GlobalLock(block);
  if (!p) return 0;
  METAFILEPICT mfp;
  // Copied out, so the block can be unlocked before the metafile is used.
  std::memcpy(&mfp, p, sizeof mfp);
  GlobalUnlock(block);
  return HandleValue(mfp.hMF);
}

}  // namespace

DataKind KindOf(UINT format) {
  switch (format) {
    case CF_BITMAP:
    case CF_DSPBITMAP:
      return DataKind::Bitmap;
    case CF_PALETTE:
      return DataKind::Palette;
    case CF_METAFILEPICT:
    case CF_DSPMETAFILEPICT:
      return DataKind::MetafilePict;
    case CF_OWNERDISPLAY:
      return DataKind::OwnerDisplay;
    default:
      break;
  }
  if (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST) return DataKind::OwnerKept;
  // Windows 3.1 deletes the handles of this range with DeleteObject rather than GlobalFree.
  if (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST) return DataKind::GdiObject;
  // Whatever matched nothing above, text and registered formats included, is taken to be a global
  // memory block.
  return DataKind::GlobalBlock;
}

bool ValidFormat(UINT format) { return format >= 1 && format <= 0xFFFF; }

bool Accepts(UINT format, uint16_t handle) {
  switch (KindOf(format)) {
    case DataKind::GlobalBlock:
      return IsKind(handle, HandleKind::Global);
    // The metafile inside is not checked: a picture naming no live metafile still goes on
    // the clipboard, and whoever pastes it finds out.
    case DataKind::MetafilePict:
      // The size is asked for only once the handle is known to be a global block.
      return IsKind(handle, HandleKind::Global) &&
             GlobalSize(static_cast<HGLOBAL>(handle)) >= sizeof(METAFILEPICT);
    case DataKind::Bitmap:
      return IsKind(handle, HandleKind::Bitmap);
    case DataKind::Palette:
      return IsKind(handle, HandleKind::Palette);
    case DataKind::GdiObject:
      return IsGdiObject(handle);
    case DataKind::OwnerKept:
    case DataKind::OwnerDisplay:
      // The clipboard never frees these values, so it has no need to know what they are.
      return true;
  }
  return false;
}

bool Owned(UINT format) {
  DataKind kind = KindOf(format);
  return kind != DataKind::OwnerKept && kind != DataKind::OwnerDisplay;
}

bool Renderable(UINT format) { return KindOf(format) != DataKind::OwnerDisplay; }

void FreeData(UINT format, uint16_t handle) {
  // A null handle stands for data still to be rendered, so there is nothing to free.
  if (handle == 0) return;
  switch (KindOf(format)) {
    case DataKind::GlobalBlock:
      if (IsKind(handle, HandleKind::Global)) GlobalFree(static_cast<HGLOBAL>(handle));
      return;
    case DataKind::MetafilePict: {
      if (!IsKind(handle, HandleKind::Global)) return;
      // The metafile's handle is stored inside the block, so it must be read and the metafile
      // deleted before the block is freed.
      uint16_t metafile = MetafileOf(static_cast<HGLOBAL>(handle));
      if (metafile && IsKind(metafile, HandleKind::MetaFile)) {
        DeleteMetaFile(static_cast<HMETAFILE>(metafile));
      }
      GlobalFree(static_cast<HGLOBAL>(handle));
      return;
    }
    case DataKind::Bitmap:
    case DataKind::Palette:
    case DataKind::GdiObject:
      // A handle that is no longer a live GDI object is left alone.
      if (IsGdiObject(handle)) DeleteObject(static_cast<HGDIOBJ>(handle));
      return;
    case DataKind::OwnerKept:
    case DataKind::OwnerDisplay:
      return;
  }
}

}  // namespace platform::clipboard
