// Playing metafile records: each record's function is looked up in one table and played
// through the public GDI calls on the target DC, with the metafile's object table. Nothing
// in a record is trusted: parameter counts are checked against the record's size, object
// indexes against the table, and data counts against the bytes there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gdi/metafile_bits.h"
#include "windows.h"
#include "wingdi.h"

namespace platform::gdi::meta {

// The table of objects a metafile's records make, as HANDLETABLE holds it.
class ObjectTable {
 public:
  ObjectTable(HGDIOBJ* slots, UINT count) : slots_(slots), count_(slots ? count : 0) {}
  UINT Count() const { return count_; }
  // The object in a slot, null for an empty slot or an index outside the table.
  HGDIOBJ At(size_t index) const { return index < count_ ? slots_[index] : HGDIOBJ{}; }
  // A new object goes to the lowest free slot, as the recorder gave it; with no slot free
  // it is deleted again.
  void Place(HGDIOBJ object);
  // Empties a slot and answers what it held.
  HGDIOBJ Take(size_t index);

 private:
  HGDIOBJ* slots_;
  UINT count_;
};

// The parameter words of one record.
class RecordParams {
 public:
  RecordParams(const uint8_t* data, size_t words) : data_(data), words_(data ? words : 0) {}
  size_t Words() const { return words_; }
  // Word i (unsigned, signed) and the DWORD of words i and i + 1; the player has checked
  // that they are there.
  WORD U(size_t i) const { return WordAt(data_ + 2 * i); }
  int S(size_t i) const { return static_cast<int16_t>(U(i)); }
  DWORD D(size_t i) const { return DwordAt(data_ + 2 * i); }
  // The bytes from word i to the end of the record.
  const uint8_t* BytesAt(size_t i) const { return data_ + 2 * i; }
  size_t BytesFrom(size_t i) const { return i < words_ ? 2 * (words_ - i) : 0; }

 private:
  const uint8_t* data_;
  size_t words_;
};

using RecordPlayer = void (*)(HDC dc, ObjectTable& objects, const RecordParams& p);

// Plays one record. Answers false for a function it does not know or parameters too short
// for it (the record is passed over).
bool PlayRecord(HDC dc, ObjectTable& objects, WORD function, const RecordParams& p);

// Before an object of the table is deleted: when the target DC has it selected, the stock
// object of its kind takes its place, so that the deletion is not refused.
void ReleaseFromDC(HDC dc, HGDIOBJ object);

// The players of the other files, by record function.
void PlayTextOut(HDC, ObjectTable&, const RecordParams&);
void PlayExtTextOut(HDC, ObjectTable&, const RecordParams&);
void PlayPolyline(HDC, ObjectTable&, const RecordParams&);
void PlayPolygon(HDC, ObjectTable&, const RecordParams&);
void PlayPolyPolygon(HDC, ObjectTable&, const RecordParams&);
void PlayEscape(HDC, ObjectTable&, const RecordParams&);

void PlayCreatePen(HDC, ObjectTable&, const RecordParams&);
void PlayCreateBrush(HDC, ObjectTable&, const RecordParams&);
void PlayCreateFont(HDC, ObjectTable&, const RecordParams&);
void PlayCreatePalette(HDC, ObjectTable&, const RecordParams&);
void PlayCreateRegion(HDC, ObjectTable&, const RecordParams&);
void PlayCreatePatternBrush(HDC, ObjectTable&, const RecordParams&);  // the old device form
void PlayDeleteObject(HDC, ObjectTable&, const RecordParams&);
void PlaySelectObject(HDC, ObjectTable&, const RecordParams&);
void PlaySelectClipRegion(HDC, ObjectTable&, const RecordParams&);
void PlaySelectPalette(HDC, ObjectTable&, const RecordParams&);
void PlaySetPalEntries(HDC, ObjectTable&, const RecordParams&);
void PlayAnimatePalette(HDC, ObjectTable&, const RecordParams&);
void PlayResizePalette(HDC, ObjectTable&, const RecordParams&);
void PlayFillRegion(HDC, ObjectTable&, const RecordParams&);
void PlayFrameRegion(HDC, ObjectTable&, const RecordParams&);
void PlayInvertRegion(HDC, ObjectTable&, const RecordParams&);
void PlayPaintRegion(HDC, ObjectTable&, const RecordParams&);

void PlayDibBitBlt(HDC, ObjectTable&, const RecordParams&);
void PlayDibStretchBlt(HDC, ObjectTable&, const RecordParams&);
void PlayStretchDib(HDC, ObjectTable&, const RecordParams&);
void PlaySetDibToDev(HDC, ObjectTable&, const RecordParams&);
void PlayDibCreatePatternBrush(HDC, ObjectTable&, const RecordParams&);
void PlayBitBlt(HDC, ObjectTable&, const RecordParams&);  // the old device-bitmap forms
void PlayStretchBlt(HDC, ObjectTable&, const RecordParams&);

}  // namespace platform::gdi::meta
