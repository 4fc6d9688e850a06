// PlayMetaFile, EnumMetaFile and PlayMetaFileRecord. A metafile plays from a copy of its
// bits (a callback may delete the metafile meanwhile) with an object table of mtNoObjects
// slots. The target DC's state is saved before and restored after, and every object the
// records made is deleted once playing ends.
#include <cstring>
#include <vector>

#include "gdi/dc.h"
#include "gdi/metafile_player.h"
#include "gdi/metafile_record.h"

namespace platform::gdi::meta {

namespace {

class Playing {
 public:
  Playing(HDC dc, UINT objects) : dc_(dc), slots_(objects > 0 ? objects : 1) {
    count_ = objects;
    if (LookupDC(dc_)) saved_ = SaveDC(dc_);
  }
  ~Playing() {
    // A metafile DC answers 1 for every SaveDC: its restore is the newest one.
    if (saved_ > 0) RestoreDC(dc_, IsMetafileDC(dc_) ? -1 : saved_);
    for (HGDIOBJ object : slots_) {
      if (object == HGDIOBJ{}) continue;
      ReleaseFromDC(dc_, object);
      DeleteObject(object);
    }
  }
  Playing(const Playing&) = delete;
  Playing& operator=(const Playing&) = delete;

  HANDLETABLE* Handles() { return reinterpret_cast<HANDLETABLE*>(slots_.data()); }
  ObjectTable Table() { return ObjectTable(slots_.data(), count_); }
  UINT Count() const { return count_; }

 private:
  HDC dc_;
  std::vector<HGDIOBJ> slots_;
  UINT count_ = 0;
  int saved_ = 0;
};

// A copy of a metafile's bits with its header, false for a dead handle.
bool Snapshot(HMETAFILE metafile, std::vector<uint8_t>* bits, Header* header) {
  MetaFileObject* mf = LookupMetaFile(metafile);
  if (!mf) return false;
  *bits = mf->bits;
  return ReadHeader(bits->data(), bits->size(), header);
}

RecordParams ParamsOf(const std::vector<uint8_t>& bits, const RecordView& r) {
  return RecordParams(bits.data() + r.offset + kRecordWords * 2, r.words - kRecordWords);
}

}  // namespace

}  // namespace platform::gdi::meta

using namespace platform::gdi;
using namespace platform::gdi::meta;

extern "C" {

// FALSE for a dead DC or metafile, or when a malformed record cut the playing short.
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile) {
  std::vector<uint8_t> bits;
  Header header;
  if (!LookupDC(dc) || !Snapshot(metafile, &bits, &header)) return FALSE;
  RecordWalker walk(bits, header);
  int records = 0;
  {
    Playing playing(dc, header.objects);
    ObjectTable table = playing.Table();
    RecordView record;
    while (walk.Next(&record)) {
      PlayRecord(dc, table, record.function, ParamsOf(bits, record));
      ++records;
    }
  }
  // The records logged themselves as they drew; the playing is logged after them with the
  // metafile and the number of records played.
  if (DC* d = LookupDC(dc)) LogCall(*d, "PlayMetaFile", {HandleValue(metafile), records});
  return walk.Malformed() ? FALSE : TRUE;
}

// The callback gets every record, the closing one too, with the object table; answering 0
// stops. A null DC enumerates without a target. TRUE when every record was given.
BOOL EnumMetaFile(HDC dc, HMETAFILE metafile, MFENUMPROC proc, LPARAM data) {
  std::vector<uint8_t> bits;
  Header header;
  if (!proc || (dc != HDC{} && !LookupDC(dc)) || !Snapshot(metafile, &bits, &header)) return FALSE;
  RecordWalker walk(bits, header);
  Playing playing(dc, header.objects);
  RecordView record;
  while (walk.Next(&record)) {
    auto* r = reinterpret_cast<METARECORD*>(bits.data() + record.offset);
    if (proc(dc, playing.Handles(), r, static_cast<int>(playing.Count()), data) == 0) return FALSE;
  }
  return walk.Malformed() ? FALSE : TRUE;
}

// The record's own size is all there is to go by: its parameters are taken as its size says.
void PlayMetaFileRecord(HDC dc, HANDLETABLE* handles, METARECORD* record, UINT objects) {
  if (!record) return;
  const auto* bytes = reinterpret_cast<const uint8_t*>(record);
  const DWORD words = DwordAt(bytes);
  if (words < kRecordWords) return;
  ObjectTable table(handles ? handles->objectHandle : nullptr, handles ? objects : 0);
  PlayRecord(dc, table, WordAt(bytes + 4),
             RecordParams(bytes + kRecordWords * 2, words - kRecordWords));
}

}  // extern "C"
