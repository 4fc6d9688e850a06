// The recording side of a metafile DC: the records written so far and the metafile's object
// table (which GDI object holds which slot). Every open recorder is known, so that deleting
// an object can write META_DELETEOBJECT into each metafile that recorded it.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "gdi/dc.h"
#include "resources/byte_io.h"

namespace platform::gdi {

class MetafileRecorder {
 public:
  // `file` is the Linux path a disk metafile goes to when closed, empty for memory.
  explicit MetafileRecorder(std::string file);
  ~MetafileRecorder();
  MetafileRecorder(const MetafileRecorder&) = delete;
  MetafileRecorder& operator=(const MetafileRecorder&) = delete;

  const std::string& File() const { return file_; }

  // Appends a record: the function and its parameter bytes (padded to a word here).
  void Append(WORD function, const std::vector<uint8_t>& params);

  // The object's slot in the object table, -1 when this metafile has not recorded it.
  int SlotOf(HGDIOBJ object);
  // Writes the object's creation record and gives it the lowest free slot.
  int AddObject(HGDIOBJ object, WORD function, const std::vector<uint8_t>& params);
  // An object being deleted: its slot is freed and META_DELETEOBJECT written.
  void ObjectDeleted(HGDIOBJ object);

  // The pen, brush or font the records select now (the stock ones before any, and again
  // once the selected one is deleted, as playing it gives).
  void Selected(HGDIOBJ object);
  HGDIOBJ SelectedOf(HandleKind kind);

  // Ends recording: the header (mtType `type`), the records and the closing record. Nothing
  // is recorded after this, and the recorder no longer hears of deleted objects.
  std::vector<uint8_t> Finish(WORD type);

  // Every open recorder hears of a deleted object.
  static void ObjectDeletedEverywhere(HGDIOBJ object);

 private:
  void AppendLocked(WORD function, const std::vector<uint8_t>& params);
  void Unregister();

  std::mutex lock_;
  std::string file_;
  std::vector<uint8_t> records_;
  std::vector<HGDIOBJ> slots_;  // HGDIOBJ{} marks a free slot; the size is mtNoObjects
  DWORD maxRecord_ = 3;         // the closing record counts
  HGDIOBJ pen_{}, brush_{}, font_{};
  bool finished_ = false;
  bool registered_ = false;
};

namespace meta {

// The recorder of a metafile DC that is still recording, else null.
MetafileRecorder* RecorderOf(HDC dc);

// The slot of an object in the metafile, writing its creation record the first time; -1
// for an object a metafile cannot hold (a bitmap, a dead handle).
int ObjectSlot(MetafileRecorder& recorder, HGDIOBJ object);

// Parameter bytes of a record as little-endian words.
using Params = platform::res::ByteWriter;
inline void Word(Params& p, int v) { p.U16(static_cast<uint16_t>(v)); }
inline void Dword(Params& p, DWORD v) { p.U32(v); }
// Bytes padded to a whole number of words, as records keep text and data.
void PaddedBytes(Params& p, const void* data, size_t size);

}  // namespace meta

}  // namespace platform::gdi
