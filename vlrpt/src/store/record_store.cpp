/*
 * Keeps arrays of fixed-size records in one memory block and moves them to a temporary file once
 * an insertion would bring them to the memory limit. A nonzero `spill` handle is what tells the
 * functions which of the two holds the records. InitRecordStore must come first, and
 * FreeRecordStore gives back the block, the scratch buffer and the file. Reads hand out one
 * scratch copy per store, so a record lasts only until the next read, and edits reach the store
 * only through ReplaceStoredRecord.
 */
#include "store/record_store.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "viewpass/allocator.h"

namespace vlrpt {

namespace {

constexpr size_t kNameBuffer = 516;

bool Seek(HFILE file, int32_t offset) { return _llseek(file, offset, 0) == offset; }

// A short transfer counts as failure here and in WriteAt, so a partly read record is not passed
// on.
bool ReadAt(const RecordStore* s, int32_t index, void* out) {
  return Seek(s->spill, index * s->recordSize) &&
         _lread(s->spill, out, s->recordSize) == s->recordSize;
}

bool WriteAt(const RecordStore* s, int32_t index, const void* in) {
  return Seek(s->spill, index * s->recordSize) &&
         _lwrite(s->spill, in, s->recordSize) == s->recordSize;
}

// Moves the records into a new spill file; on failure the store stays in memory.
bool Spill(RecordStore* s) {
  char* name = nullptr;
  HFILE file = CreatePageFile(&name);
  if (!file) {
    Release(name);
    return false;
  }
  const LONG bytes = s->count * s->recordSize;
  // An empty store has nothing to write and may have no block yet.
  if (bytes && _hwrite(file, s->block, bytes) != bytes) {
    DeleteTempFile(&file, &name);
    return false;
  }
  // The store changes over only after the whole block is on file; until then the block remains the
  // valid copy.
  s->spill = file;
  s->spillName = name;
  Release(s->block);
  s->block = nullptr;
  return true;
}

int32_t InsertOnFile(RecordStore* s, int32_t index, const void* record) {
  const uint16_t size = s->recordSize;
  std::vector<uint8_t> buffer(size);
  // Records move up from the last one down, so none is overwritten before it is copied. Inserting
  // at 2 among 5 moves 4 to 5, 3 to 4 and 2 to 3, then writes 2. The cost grows with the number of
  // records behind the insertion point.
  if (index < s->count) {
    // The last record goes one place up first: that write grows the file, and when it fails
    // nothing has changed yet.
    for (int32_t i = s->count - 1; i >= index; --i)
      if (!ReadAt(s, i, buffer.data()) || !WriteAt(s, i + 1, buffer.data())) {
        if (i == s->count - 1) return -1;
        // Put back the records already moved.
        for (int32_t k = i + 1; k < s->count; ++k)
          if (ReadAt(s, k + 1, buffer.data())) WriteAt(s, k, buffer.data());
        return -1;
      }
    if (!WriteAt(s, index, record)) return -1;
    ++s->count;
    return index;
  }
  // Inserting at 6 in a store of 3 writes zero records at 3, 4 and 5 first. The count changes only
  // after the last write, so a failure halfway leaves the store at its old length.
  std::fill(buffer.begin(), buffer.end(), 0);
  for (int32_t i = s->count; i < index; ++i)
    if (!WriteAt(s, i, buffer.data())) return -1;
  if (!WriteAt(s, index, record)) return -1;
  s->count = index + 1;
  return index;
}

}  // namespace

// Clears the pointers without releasing them, so it must not be used on a store that still holds
// records.
void InitRecordStore(RecordStore* store, uint16_t recordSize) {
  std::memset(store, 0, sizeof(*store));
  store->recordSize = recordSize;
}

void* GetStoredRecord(RecordStore* s, int32_t index) {
  if (!s || index < 0 || index >= s->count) return nullptr;
  if (!s->scratch) s->scratch = static_cast<uint8_t*>(Allocate(s->recordSize));
  if (!s->scratch) return nullptr;
  if (s->spill) {
    if (!ReadAt(s, index, s->scratch)) return nullptr;
  } else {
    // Memory records are copied out as well, so a result survives the block moving when the store
    // grows.
    std::memcpy(s->scratch, s->block + static_cast<size_t>(index) * s->recordSize, s->recordSize);
  }
  return s->scratch;
}

// A negative index appends. Returns the index where the record was put, or -1.
int32_t InsertStoredRecord(RecordStore* s, int32_t index, const void* record) {
  if (!s || !record || s->recordSize == 0) return -1;
  if (index < 0) index = s->count;
  const uint16_t size = s->recordSize;
  if (!s->spill) {
    // With 3 records, inserting at 1 needs room for 4 and inserting at 6 needs room for 7. The
    // 64-bit sums keep a large index from overflowing before the limit is tested.
    const int64_t records = index < s->count ? s->count + 1 : int64_t{index} + 1;
    const int64_t bytes = records * size;
    if (bytes < kStoreMemoryLimit) {
      // The block may move here, so `record` must not point into it; a scratch copy from
      // GetStoredRecord is separate memory.
      auto* grown = static_cast<uint8_t*>(Reallocate(s->block, static_cast<size_t>(bytes)));
      if (!grown) return -1;
      s->block = grown;
      if (index < s->count) {
        std::memmove(grown + static_cast<size_t>(index + 1) * size,
                     grown + static_cast<size_t>(index) * size,
                     static_cast<size_t>(s->count - index) * size);
      } else {
        std::memset(grown + static_cast<size_t>(s->count) * size, 0,
                    static_cast<size_t>(index - s->count) * size);
      }
      std::memcpy(grown + static_cast<size_t>(index) * size, record, size);
      s->count = static_cast<int32_t>(records);
      return index;
    }
    if (!Spill(s)) return -1;
  }
  return InsertOnFile(s, index, record);
}

// The returned pointer is only a success sign: it is the caller's own `record`, not a place in the
// store.
void* ReplaceStoredRecord(RecordStore* s, int32_t index, const void* record) {
  if (!s || !record || index < 0 || index >= s->count) return nullptr;
  if (s->spill) return WriteAt(s, index, record) ? const_cast<void*>(record) : nullptr;
  std::memcpy(s->block + static_cast<size_t>(index) * s->recordSize, record, s->recordSize);
  return const_cast<void*>(record);
}

void SortStore(RecordStore* s, RecordCompare compare) {
  if (!s || !compare || s->count < 2) return;
  const size_t size = s->recordSize;
  std::vector<uint8_t> all(static_cast<size_t>(s->count) * size);
  for (int32_t i = 0; i < s->count; ++i) {
    const void* r = GetStoredRecord(s, i);
    if (!r) return;  // an unreadable store is left in its order
    std::memcpy(all.data() + i * size, r, size);
  }
  // Positions are sorted instead of the records, whose size is known only at run time. Keys 3, 1,
  // 2 give the order 1, 2, 0, and equal records keep their sequence. Writing back reads from
  // `all`, so no source is overwritten.
  std::vector<int32_t> order(static_cast<size_t>(s->count));
  for (int32_t i = 0; i < s->count; ++i) order[static_cast<size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return compare(all.data() + a * size, all.data() + b * size) < 0;
  });
  for (int32_t i = 0; i < s->count; ++i)
    ReplaceStoredRecord(s, i, all.data() + static_cast<size_t>(order[static_cast<size_t>(i)]) * size);
}

void FreeRecordStore(RecordStore* s) {
  if (!s) return;
  DeleteTempFile(&s->spill, &s->spillName);
  Release(s->block);
  Release(s->scratch);
  s->block = s->scratch = nullptr;
  // The record size stays, so the emptied store can be filled again without InitRecordStore.
  s->count = 0;
}

// The name buffer goes to the caller even on failure, so the caller must release it in both cases.
HFILE CreatePageFile(char** name) {
  auto* buffer = static_cast<char*>(Allocate(kNameBuffer));
  if (name) *name = buffer;
  if (!buffer) return 0;
  // The platform makes the name and creates the file exclusively, so no other process can
  // take the name between the two.
  if (!GetTempFileName('c', "vlo", 0, buffer)) return 0;
  AnsiToOem(buffer, buffer);
  HFILE file = _lopen(buffer, READ_WRITE);
  if (file == HFILE_ERROR) {
    DeleteFile(buffer);
    // The emptied name tells DeleteTempFile that there is no file left to delete.
    buffer[0] = 0;
    return 0;
  }
  return file;
}

void DeleteTempFile(HFILE* file, char** name) {
  // Closed before the deletion, since Windows does not normally delete a file that is still open.
  // A store that never spilled has a zero handle and no name, and skips both steps.
  if (*file) _lclose(*file);
  *file = 0;
  if (*name && (*name)[0]) DeleteFile(*name);
  Release(*name);
  *name = nullptr;
}

}  // namespace vlrpt
