// The record functions a metafile can hold, each with the fewest parameter words it needs
// and its player. Calls of fixed parameters are played here; the parameters are in reverse
// order of the call's arguments, a DWORD (colour, raster operation) low word first.
// Records that make objects take any size: a record too short for its object still holds
// its slot (see the object players), so that the later objects keep theirs.
#include <algorithm>
#include <iterator>

#include "gdi/metafile_player.h"

namespace platform::gdi::meta {

namespace {

// Ties a record's function number to the code that plays it, through one constant table searched
// for every record. PlayRecord finds the entry, checks the record's length against it, and calls
// the player with the target DC and the object table. Players that create objects hand them to
// Place, which fills slots in the caller's array; later records name those slots by index, and a
// delete record empties one through Take. Records therefore have to be played in their stored
// order, or the indexes point at other objects.
struct RecordKind {
  WORD function;
  // Covers only the words a player reads without checking for itself. Text output needs 1, its
  // count, because PlayTextOut then measures the rest against that count.
  size_t minWords;
  RecordPlayer play;
};

using P = const RecordParams&;
using T = ObjectTable&;

// Four words: the rectangle of the shapes and clip calls, right to left.
#define VL_RECT(p) (p).S(3), (p).S(2), (p).S(1), (p).S(0)

// U, S and D do no bounds check, so an entry's minimum must exceed the highest word index its
// lambda reads, counting two words for D. META_SETPIXEL reads the colour from words 0 and 1, y
// from word 2 and x from word 3, hence 4. A line to x = 10, y = 20 is stored as 20, 10, which is
// why S(1) is passed before S(0).
constexpr RecordKind kRecords[] = {
    {0x0000, 0, [](HDC, T, P) {}},  // the closing record
    {META_SETBKCOLOR, 2, [](HDC dc, T, P p) { SetBkColor(dc, p.D(0)); }},
    {META_SETBKMODE, 1, [](HDC dc, T, P p) { SetBkMode(dc, p.S(0)); }},
    {META_SETMAPMODE, 1, [](HDC dc, T, P p) { SetMapMode(dc, p.S(0)); }},
    {META_SETROP2, 1, [](HDC dc, T, P p) { SetROP2(dc, p.S(0)); }},
    // Relative and absolute coordinates were never more than a flag: nothing to play.
    {META_SETRELABS, 0, [](HDC, T, P) {}},
    {META_SETPOLYFILLMODE, 1, [](HDC dc, T, P p) { SetPolyFillMode(dc, p.S(0)); }},
    {META_SETSTRETCHBLTMODE, 1, [](HDC dc, T, P p) { SetStretchBltMode(dc, p.S(0)); }},
    {META_SETTEXTCHAREXTRA, 1, [](HDC dc, T, P p) { SetTextCharacterExtra(dc, p.S(0)); }},
    {META_SETTEXTCOLOR, 2, [](HDC dc, T, P p) { SetTextColor(dc, p.D(0)); }},
    {META_SETTEXTJUSTIFICATION, 2,
     [](HDC dc, T, P p) { SetTextJustification(dc, p.S(1), p.S(0)); }},
    {META_SETWINDOWORG, 2, [](HDC dc, T, P p) { SetWindowOrg(dc, p.S(1), p.S(0)); }},
    {META_SETWINDOWEXT, 2, [](HDC dc, T, P p) { SetWindowExt(dc, p.S(1), p.S(0)); }},
    {META_SETVIEWPORTORG, 2, [](HDC dc, T, P p) { SetViewportOrg(dc, p.S(1), p.S(0)); }},
    {META_SETVIEWPORTEXT, 2, [](HDC dc, T, P p) { SetViewportExt(dc, p.S(1), p.S(0)); }},
    {META_OFFSETWINDOWORG, 2, [](HDC dc, T, P p) { OffsetWindowOrg(dc, p.S(1), p.S(0)); }},
    {META_SCALEWINDOWEXT, 4, [](HDC dc, T, P p) { ScaleWindowExt(dc, VL_RECT(p)); }},
    {META_OFFSETVIEWPORTORG, 2, [](HDC dc, T, P p) { OffsetViewportOrg(dc, p.S(1), p.S(0)); }},
    {META_SCALEVIEWPORTEXT, 4, [](HDC dc, T, P p) { ScaleViewportExt(dc, VL_RECT(p)); }},
    {META_LINETO, 2, [](HDC dc, T, P p) { LineTo(dc, p.S(1), p.S(0)); }},
    {META_MOVETO, 2, [](HDC dc, T, P p) { MoveTo(dc, p.S(1), p.S(0)); }},
    {META_EXCLUDECLIPRECT, 4, [](HDC dc, T, P p) { ExcludeClipRect(dc, VL_RECT(p)); }},
    {META_INTERSECTCLIPRECT, 4, [](HDC dc, T, P p) { IntersectClipRect(dc, VL_RECT(p)); }},
    {META_ARC, 8, [](HDC dc, T, P p) { Arc(dc, p.S(7), p.S(6), p.S(5), p.S(4), VL_RECT(p)); }},
    {META_ELLIPSE, 4, [](HDC dc, T, P p) { Ellipse(dc, VL_RECT(p)); }},
    {META_FLOODFILL, 4, [](HDC dc, T, P p) { FloodFill(dc, p.S(3), p.S(2), p.D(0)); }},
    {META_PIE, 8, [](HDC dc, T, P p) { Pie(dc, p.S(7), p.S(6), p.S(5), p.S(4), VL_RECT(p)); }},
    {META_RECTANGLE, 4, [](HDC dc, T, P p) { Rectangle(dc, VL_RECT(p)); }},
    {META_ROUNDRECT, 6,
     [](HDC dc, T, P p) { RoundRect(dc, p.S(5), p.S(4), p.S(3), p.S(2), p.S(1), p.S(0)); }},
    {META_PATBLT, 6, [](HDC dc, T, P p) { PatBlt(dc, p.S(5), p.S(4), p.S(3), p.S(2), p.D(0)); }},
    {META_SAVEDC, 0, [](HDC dc, T, P) { SaveDC(dc); }},
    {META_SETPIXEL, 4, [](HDC dc, T, P p) { SetPixel(dc, p.S(3), p.S(2), p.D(0)); }},
    {META_OFFSETCLIPRGN, 2, [](HDC dc, T, P p) { OffsetClipRgn(dc, p.S(1), p.S(0)); }},
    {META_TEXTOUT, 1, PlayTextOut},
    {META_BITBLT, 8, PlayBitBlt},
    {META_STRETCHBLT, 10, PlayStretchBlt},
    {META_POLYGON, 1, PlayPolygon},
    {META_POLYLINE, 1, PlayPolyline},
    {META_ESCAPE, 2, PlayEscape},
    {META_RESTOREDC, 1, [](HDC dc, T, P p) { RestoreDC(dc, p.S(0)); }},
    {META_FILLREGION, 2, PlayFillRegion},
    {META_FRAMEREGION, 4, PlayFrameRegion},
    {META_INVERTREGION, 1, PlayInvertRegion},
    {META_PAINTREGION, 1, PlayPaintRegion},
    {META_SELECTCLIPREGION, 1, PlaySelectClipRegion},
    {META_SELECTOBJECT, 1, PlaySelectObject},
    {META_SETTEXTALIGN, 1, [](HDC dc, T, P p) { SetTextAlign(dc, p.U(0)); }},
    {META_CHORD, 8, [](HDC dc, T, P p) { Chord(dc, p.S(7), p.S(6), p.S(5), p.S(4), VL_RECT(p)); }},
    {META_SETMAPPERFLAGS, 2, [](HDC dc, T, P p) { SetMapperFlags(dc, p.D(0)); }},
    {META_EXTTEXTOUT, 4, PlayExtTextOut},
    {META_SETDIBTODEV, 9, PlaySetDibToDev},
    {META_SELECTPALETTE, 1, PlaySelectPalette},
    {META_REALIZEPALETTE, 0, [](HDC dc, T, P) { RealizePalette(dc); }},
    {META_ANIMATEPALETTE, 2, PlayAnimatePalette},
    {META_SETPALENTRIES, 2, PlaySetPalEntries},
    {META_POLYPOLYGON, 1, PlayPolyPolygon},
    {META_RESIZEPALETTE, 1, PlayResizePalette},
    {META_DIBBITBLT, 8, PlayDibBitBlt},
    {META_DIBSTRETCHBLT, 10, PlayDibStretchBlt},
    {META_DIBCREATEPATTERNBRUSH, 0, PlayDibCreatePatternBrush},
    {META_STRETCHDIB, 11, PlayStretchDib},
    {META_EXTFLOODFILL, 5,
     [](HDC dc, T, P p) { ExtFloodFill(dc, p.S(4), p.S(3), p.D(1), p.U(0)); }},
    {META_DELETEOBJECT, 1, PlayDeleteObject},
    {META_CREATEPALETTE, 0, PlayCreatePalette},
    {META_CREATEPATTERNBRUSH, 0, PlayCreatePatternBrush},
    {META_CREATEPENINDIRECT, 0, PlayCreatePen},
    {META_CREATEFONTINDIRECT, 0, PlayCreateFont},
    {META_CREATEBRUSHINDIRECT, 0, PlayCreateBrush},
    {META_CREATEREGION, 0, PlayCreateRegion},
};

#undef VL_RECT

}  // namespace

// A null handle is what marks a slot free, so null cannot be stored; the creating players pass a
// stock object when creation fails. With slots {pen, null, font} a new brush lands in slot 1; once
// slot 0 is emptied, the next object goes there.
void ObjectTable::Place(HGDIOBJ object) {
  if (object == HGDIOBJ{}) return;
  for (UINT i = 0; i < count_; ++i) {
    if (slots_[i] == HGDIOBJ{}) {
      slots_[i] = object;
      return;
    }
  }
  // The creating player keeps no handle of its own, so an object left without a slot would leak.
  DeleteObject(object);
}

// Does not delete the object: the handle passes to the caller, and the slot is open to the next
// Place. PlayDeleteObject first releases the object from the DC, then takes it, then deletes it.
HGDIOBJ ObjectTable::Take(size_t index) {
  if (index >= count_) return HGDIOBJ{};
  HGDIOBJ object = slots_[index];
  slots_[index] = HGDIOBJ{};
  return object;
}

// True means the player was called, not that anything was drawn: a player can still return early
// when its counted data overrun the record.
bool PlayRecord(HDC dc, ObjectTable& objects, WORD function, const RecordParams& p) {
  auto it = std::find_if(std::begin(kRecords), std::end(kRecords),
                         [function](const RecordKind& k) { return k.function == function; });
  // The end test has to come first, since the second test reads through the iterator. Three words
  // for META_SETPIXEL are refused here, before word 3 is read; surplus words are accepted.
  if (it == std::end(kRecords) || p.Words() < it->minWords) return false;
  it->play(dc, objects, p);
  return true;
}

}  // namespace platform::gdi::meta
