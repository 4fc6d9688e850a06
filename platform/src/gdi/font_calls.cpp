// Font objects and the font-table calls: CreateFont, CreateFontIndirect, SetMapperFlags,
// AddFontResource and RemoveFontResource.
#include <cstring>
#include <mutex>

#include "gdi/dc.h"
#include "gdi/metafile_record.h"
#include "vlplatform/fonts.h"

namespace platform::gdi {

namespace {

std::mutex& ResourceLock() {
  static std::mutex m;
  return m;
}

std::vector<FontResourceCall>& ResourceCalls() {
  static std::vector<FontResourceCall> calls;
  return calls;
}

void Note(const char* call, LPCSTR file, int answer) {
  FontResourceCall c;
  c.call = call;
  if (!file)
    c.file = "";
  else if (IS_INTRESOURCE(file))
    c.file = "#" + std::to_string(static_cast<unsigned>(reinterpret_cast<uintptr_t>(file)));
  else
    c.file = file;
  c.answer = answer;
  std::lock_guard<std::mutex> hold(ResourceLock());
  ResourceCalls().push_back(std::move(c));
}

}  // namespace

std::vector<FontResourceCall> FontResourceCalls() {
  std::lock_guard<std::mutex> hold(ResourceLock());
  return ResourceCalls();
}

}  // namespace platform::gdi

using namespace platform;
using namespace platform::gdi;

extern "C" {

HFONT CreateFontIndirect(const LOGFONT* font) {
  if (!font) return HFONT{};
  auto f = std::make_unique<Font>();
  f->log = *font;
  return NewHandle<HFONT>(HandleKind::Font, std::move(f));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                 BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR face) {
  LOGFONT lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = static_cast<int16_t>(height);
  lf.lfWidth = static_cast<int16_t>(width);
  lf.lfEscapement = static_cast<int16_t>(escapement);
  lf.lfOrientation = static_cast<int16_t>(orientation);
  lf.lfWeight = static_cast<int16_t>(weight);
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfOutPrecision = outPrecision;
  lf.lfClipPrecision = clipPrecision;
  lf.lfQuality = quality;
  lf.lfPitchAndFamily = pitchAndFamily;
  if (face && !IS_INTRESOURCE(face)) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

// Every face here is realized for the device it draws on, so aspect filtering
// (ASPECT_FILTERING) never leaves a face out; the flags are kept and answered.
DWORD SetMapperFlags(HDC hdc, DWORD flags) {
  meta::Record(hdc, META_SETMAPPERFLAGS,
               {static_cast<int>(HIWORD(flags)), static_cast<int>(LOWORD(flags))});
  DC* dc = LookupDC(hdc);
  if (!dc) return 0;
  DWORD previous = dc->state.mapperFlags;
  dc->state.mapperFlags = flags;
  return previous;
}

// Windows 3.1 adds fonts from font resource files (.FON, and .FOT for TrueType); the faces
// here come only from the installed font folders, so every file is one this layer cannot
// load: the call is noted and answers 0 fonts added, as Windows does for such a file.
int AddFontResource(LPCSTR file) {
  Note("AddFontResource", file, 0);
  return 0;
}

// Nothing was ever added, so there is nothing to remove.
BOOL RemoveFontResource(LPCSTR file) {
  Note("RemoveFontResource", file, FALSE);
  return FALSE;
}

}  // extern "C"
