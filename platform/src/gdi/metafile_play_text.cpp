// Playing the records with counted data: text, points and escapes. Every count is checked
// against the words the record really has.
#include <vector>

#include "gdi/metafile_player.h"

namespace platform::gdi::meta {

namespace {

// Words that `bytes` bytes padded to a word take.
size_t WordsOf(size_t bytes) { return (bytes + 1) / 2; }

std::vector<POINT> Points(const RecordParams& p, size_t first, size_t count) {
  std::vector<POINT> points(count);
  for (size_t i = 0; i < count; ++i) {
    points[i].x = static_cast<int16_t>(p.S(first + 2 * i));
    points[i].y = static_cast<int16_t>(p.S(first + 2 * i + 1));
  }
  return points;
}

}  // namespace

// count, the text, y, x.
void PlayTextOut(HDC dc, ObjectTable&, const RecordParams& p) {
  const size_t count = p.U(0);
  const size_t textWords = WordsOf(count);
  if (p.Words() < 1 + textWords + 2) return;
  const auto* text = reinterpret_cast<const char*>(p.BytesAt(1));
  TextOut(dc, p.S(1 + textWords + 1), p.S(1 + textWords), text, static_cast<int>(count));
}

// y, x, count, options, the rectangle when the options use one, the text, and the advances
// when the record has room for them.
void PlayExtTextOut(HDC dc, ObjectTable&, const RecordParams& p) {
  const int y = p.S(0), x = p.S(1);
  const size_t count = p.U(2);
  const UINT options = p.U(3);
  size_t at = 4;
  RECT rect{};
  const bool hasRect = (options & (ETO_OPAQUE | ETO_CLIPPED)) != 0;
  if (hasRect) {
    if (p.Words() < at + 4) return;
    rect.left = static_cast<int16_t>(p.S(at));
    rect.top = static_cast<int16_t>(p.S(at + 1));
    rect.right = static_cast<int16_t>(p.S(at + 2));
    rect.bottom = static_cast<int16_t>(p.S(at + 3));
    at += 4;
  }
  if (p.BytesFrom(at) < count) return;
  const auto* text = reinterpret_cast<const char*>(p.BytesAt(at));
  at += WordsOf(count);
  std::vector<int> advances;
  if (count > 0 && p.Words() >= at + count) {
    advances.resize(count);
    for (size_t i = 0; i < count; ++i) advances[i] = p.S(at + i);
  }
  ExtTextOut(dc, x, y, options, hasRect ? &rect : nullptr, text, static_cast<UINT>(count),
             advances.empty() ? nullptr : advances.data());
}

// count, then the points.
void PlayPolyline(HDC dc, ObjectTable&, const RecordParams& p) {
  const size_t count = p.U(0);
  if (p.Words() < 1 + 2 * count) return;
  std::vector<POINT> points = Points(p, 1, count);
  Polyline(dc, points.data(), static_cast<int>(count));
}

void PlayPolygon(HDC dc, ObjectTable&, const RecordParams& p) {
  const size_t count = p.U(0);
  if (p.Words() < 1 + 2 * count) return;
  std::vector<POINT> points = Points(p, 1, count);
  Polygon(dc, points.data(), static_cast<int>(count));
}

// The polygon count, each polygon's point count, then all the points.
void PlayPolyPolygon(HDC dc, ObjectTable&, const RecordParams& p) {
  const size_t polygons = p.U(0);
  if (polygons == 0 || p.Words() < 1 + polygons) return;
  std::vector<int> counts(polygons);
  size_t total = 0;
  for (size_t i = 0; i < polygons; ++i) {
    counts[i] = p.U(1 + i);
    total += static_cast<size_t>(counts[i]);
  }
  if (p.Words() < 1 + polygons + 2 * total) return;
  std::vector<POINT> points = Points(p, 1 + polygons, total);
  PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(polygons));
}

// The escape number, the byte count, the bytes.
void PlayEscape(HDC dc, ObjectTable&, const RecordParams& p) {
  const size_t size = p.U(1);
  if (p.BytesFrom(2) < size) return;
  Escape(dc, p.S(0), static_cast<int>(size), reinterpret_cast<LPCSTR>(p.BytesAt(2)), nullptr);
}

}  // namespace platform::gdi::meta
