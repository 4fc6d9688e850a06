// Making and keeping metafiles: CreateMetaFile, CloseMetaFile, DeleteMetaFile, GetMetaFile,
// CopyMetaFile, and the Win16 GetMetaFileBits / SetMetaFileBits that turn a metafile into a
// global block of its bits and back.
#include <cstring>

#include "gdi/dc.h"
#include "gdi/metafile_bits.h"
#include "gdi/metafile_file_io.h"
#include "gdi/metafile_recorder.h"
#include "winbase.h"

using namespace platform;
using namespace platform::gdi;
using namespace platform::gdi::meta;

namespace {

// A metafile DC has no device: GetDeviceCaps answers DT_METAFILE for TECHNOLOGY and 0 for
// every other index, as on Windows 3.1.
DeviceCaps MetafileCaps() {
  DeviceCaps c;
  c.driverVersion = 0;
  c.technology = DT_METAFILE;
  c.horzSize = c.vertSize = c.horzRes = c.vertRes = 0;
  c.logPixelsX = c.logPixelsY = 0;
  c.bitsPixel = c.planes = 0;
  c.numBrushes = c.numPens = c.numMarkers = c.numFonts = c.numColors = 0;
  c.pdeviceSize = 0;
  c.curveCaps = c.lineCaps = c.polygonalCaps = c.textCaps = c.clipCaps = c.rasterCaps = 0;
  c.aspectX = c.aspectY = c.aspectXY = 0;
  c.sizePalette = c.numReserved = c.colorRes = 0;
  return c;
}

// Bits from outside (a block, a file): the header checked, the bytes past mtSize left out.
bool TakeBits(const uint8_t* data, size_t size, std::vector<uint8_t>* bits) {
  Header header;
  if (!ReadHeader(data, size, &header)) return false;
  const size_t bytes = static_cast<size_t>(header.sizeWords) * 2;
  if (bytes > kMaxMetafileBytes) return false;
  bits->assign(data, data + bytes);
  return true;
}

}  // namespace

extern "C" {

// A null (or empty) name records into memory; a named file is created now and written when
// the metafile is closed.
HDC CreateMetaFile(LPCSTR file) {
  std::string path;
  if (file && *file) {
    std::optional<std::string> mapped = MetafilePath(file);
    if (!mapped || !CreateMetafileFile(*mapped)) return HDC{};
    path = *mapped;
  }
  auto dc = std::make_unique<DC>();
  dc->kind = DCKind::Metafile;
  dc->caps = MetafileCaps();
  dc->colorBits = 24;
  dc->deviceBits = 24;
  dc->metafile = std::make_shared<MetafileRecorder>(path);
  return NewDC(std::move(dc));
}

// The DC goes away whatever happens; a disk metafile that cannot be written answers null.
HMETAFILE CloseMetaFile(HDC dc) {
  DC* d = LookupDC(dc);
  if (!d || d->kind != DCKind::Metafile || !d->metafile) return HMETAFILE{};
  std::shared_ptr<MetafileRecorder> recorder = d->metafile;
  const std::string file = recorder->File();
  std::vector<uint8_t> bits = recorder->Finish(file.empty() ? kMemoryMetafile : kDiskMetafile);
  DestroyDC(dc);
  if (!file.empty() && !WriteMetafileFile(file, bits)) return HMETAFILE{};
  return NewMetaFile(std::move(bits), file);
}

// The handle goes; a disk metafile's file stays.
BOOL DeleteMetaFile(HMETAFILE metafile) {
  return ReleaseHandle(HandleValue(metafile), HandleKind::MetaFile) ? TRUE : FALSE;
}

// Reads a disk metafile. A placeable metafile's header is not a metafile header: those
// files are the caller's to read.
HMETAFILE GetMetaFile(LPCSTR file) {
  std::optional<std::string> path = MetafilePath(file);
  if (!path) return HMETAFILE{};
  std::vector<uint8_t> data, bits;
  if (!ReadMetafileFile(*path, kMaxMetafileBytes, &data)) return HMETAFILE{};
  if (!TakeBits(data.data(), data.size(), &bits)) return HMETAFILE{};
  return NewMetaFile(std::move(bits), *path);
}

// To memory with a null name (mtType 1), else to the file (mtType 2), which it replaces.
HMETAFILE CopyMetaFile(HMETAFILE metafile, LPCSTR file) {
  MetaFileObject* source = LookupMetaFile(metafile);
  if (!source) return HMETAFILE{};
  std::vector<uint8_t> bits = source->bits;
  if (!file) {
    SetType(bits, kMemoryMetafile);
    return NewMetaFile(std::move(bits), std::string());
  }
  std::optional<std::string> path = MetafilePath(file);
  if (!path) return HMETAFILE{};
  SetType(bits, kDiskMetafile);
  if (!WriteMetafileFile(*path, bits)) return HMETAFILE{};
  return NewMetaFile(std::move(bits), *path);
}

// A movable block of the metafile's bits, byte for byte; the metafile handle is gone after
// (and stays when no block can be had).
HGLOBAL GetMetaFileBits(HMETAFILE metafile) {
  MetaFileObject* mf = LookupMetaFile(metafile);
  if (!mf) return HGLOBAL{};
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(mf->bits.size()));
  if (block == HGLOBAL{}) return HGLOBAL{};
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return HGLOBAL{};
  }
  std::memcpy(p, mf->bits.data(), mf->bits.size());
  GlobalUnlock(block);
  ReleaseHandle(HandleValue(metafile), HandleKind::MetaFile);
  return block;
}

// Takes the block: on success it is freed and its bits live in the metafile; a block whose
// bits are not a metafile (or are shorter than their header says) stays the caller's.
HMETAFILE SetMetaFileBits(HGLOBAL bits) {
  const DWORD size = GlobalSize(bits);
  const void* p = GlobalLock(bits);
  if (!p) return HMETAFILE{};
  std::vector<uint8_t> copy;
  const bool good = TakeBits(static_cast<const uint8_t*>(p), size, &copy);
  GlobalUnlock(bits);
  if (!good) return HMETAFILE{};
  HMETAFILE metafile = NewMetaFile(std::move(copy), std::string());
  if (metafile != HMETAFILE{}) GlobalFree(bits);
  return metafile;
}

// Windows 3.1's form that also makes GDI the metafile's owner; here they are one.
HMETAFILE SetMetaFileBitsBetter(HGLOBAL bits) { return SetMetaFileBits(bits); }

}  // extern "C"
