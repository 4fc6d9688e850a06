// Recording drawing and state calls into a metafile DC. A record holds the call's 16-bit
// parameters in reverse order of the call's arguments (as Win16 pushed them), except the
// variable parts (points, text, data), which follow their counts in order. A call made on
// a metafile DC is the metafile's: it is recorded (or, with arguments a record cannot hold,
// left out) and never drawn.
#include "gdi/metafile_record.h"

#include <vector>

#include "gdi/metafile_recorder.h"

namespace platform::gdi::meta {

namespace {

// How many leading arguments of a call are GDI objects, recorded by their slot.
size_t ObjectArguments(WORD function) {
  switch (function) {
    case META_FILLREGION:
    case META_FRAMEREGION:
      return 2;  // region, brush
    case META_INVERTREGION:
    case META_PAINTREGION:
      return 1;  // region
    default:
      return 0;
  }
}

constexpr int kMaxCount = 0x7FFF;  // a Win16 int

}  // namespace

bool IsMetafileDC(HDC dc) { return RecorderOf(dc) != nullptr; }

bool Record(HDC dc, WORD function, std::initializer_list<int> args) {
  MetafileRecorder* recorder = RecorderOf(dc);
  if (!recorder) return false;
  std::vector<int> values(args);
  const size_t objects = ObjectArguments(function);
  for (size_t i = 0; i < objects && i < values.size(); ++i) {
    const int slot = ObjectSlot(*recorder, static_cast<HGDIOBJ>(static_cast<uint16_t>(values[i])));
    if (slot < 0) return true;
    values[i] = slot;
  }
  Params p;
  for (auto it = values.rbegin(); it != values.rend(); ++it) Word(p, *it);
  recorder->Append(function, p.Take());
  return true;
}

bool RecordPoints(HDC dc, WORD function, const POINT* points, int count) {
  MetafileRecorder* recorder = RecorderOf(dc);
  if (!recorder) return false;
  if (!points || count < 1 || count > kMaxCount) return true;
  Params p;
  Word(p, count);
  for (int i = 0; i < count; ++i) {
    Word(p, points[i].x);
    Word(p, points[i].y);
  }
  recorder->Append(function, p.Take());
  return true;
}

bool RecordPolyPolygon(HDC dc, const POINT* points, const int* counts, int polygons) {
  MetafileRecorder* recorder = RecorderOf(dc);
  if (!recorder) return false;
  if (!points || !counts || polygons < 1 || polygons > kMaxCount) return true;
  long total = 0;
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 1 || counts[i] > kMaxCount) return true;
    total += counts[i];
  }
  Params p;
  Word(p, polygons);
  for (int i = 0; i < polygons; ++i) Word(p, counts[i]);
  for (long i = 0; i < total; ++i) {
    Word(p, points[i].x);
    Word(p, points[i].y);
  }
  recorder->Append(META_POLYPOLYGON, p.Take());
  return true;
}

bool RecordTextOut(HDC dc, int x, int y, LPCSTR text, int count) {
  MetafileRecorder* recorder = RecorderOf(dc);
  if (!recorder) return false;
  if (count < 0 || count > kMaxCount || (count > 0 && !text)) return true;
  Params p;
  Word(p, count);
  PaddedBytes(p, text, static_cast<size_t>(count));
  Word(p, y);
  Word(p, x);
  recorder->Append(META_TEXTOUT, p.Take());
  return true;
}

// y, x, count, options, the rectangle when the options use one, the text, the advances.
bool RecordExtTextOut(HDC dc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count,
                      const int* advances) {
  MetafileRecorder* recorder = RecorderOf(dc);
  if (!recorder) return false;
  if (count > static_cast<UINT>(kMaxCount) || (count > 0 && !text)) return true;
  // Without a rectangle the options that need one mean nothing; the record says so.
  if (!rect) options &= ~static_cast<UINT>(ETO_OPAQUE | ETO_CLIPPED);
  Params p;
  Word(p, y);
  Word(p, x);
  Word(p, static_cast<int>(count));
  Word(p, static_cast<int>(options & 0xFFFF));
  if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
    const RECT r = *rect;
    Word(p, r.left);
    Word(p, r.top);
    Word(p, r.right);
    Word(p, r.bottom);
  }
  PaddedBytes(p, text, count);
  if (advances) {
    for (UINT i = 0; i < count; ++i) Word(p, advances[i]);
  }
  recorder->Append(META_EXTTEXTOUT, p.Take());
  return true;
}

// The escape number, the byte count and the bytes.
bool RecordEscape(HDC dc, int escape, int size, LPCSTR data) {
  MetafileRecorder* recorder = RecorderOf(dc);
  if (!recorder) return false;
  if (size < 0 || size > kMaxCount || (size > 0 && !data)) return true;
  Params p;
  Word(p, escape);
  Word(p, size);
  PaddedBytes(p, data, static_cast<size_t>(size));
  recorder->Append(META_ESCAPE, p.Take());
  return true;
}

}  // namespace platform::gdi::meta
