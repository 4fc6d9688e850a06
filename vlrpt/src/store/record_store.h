// Growable arrays of fixed-size records: one memory block while it stays below 65500
// bytes, then a temporary file of the store's own.
#pragma once

#include "vlrpt/view_pass.h"

namespace vlrpt {

constexpr int32_t kStoreMemoryLimit = 65500;

void InitRecordStore(RecordStore* store, uint16_t recordSize);
// A copy of record `index` in the store's scratch record (valid until the next read of the
// same store), or null when the index is out of range.
void* GetStoredRecord(RecordStore* store, int32_t index);
// The index used, or -1 (the store is left as it was). A negative index appends; an index
// past the end fills the gap with zero records.
int32_t InsertStoredRecord(RecordStore* store, int32_t index, const void* record);
void* ReplaceStoredRecord(RecordStore* store, int32_t index, const void* record);
using RecordCompare = int (*)(const void*, const void*);
void SortStore(RecordStore* store, RecordCompare compare);
void FreeRecordStore(RecordStore* store);

// A new temporary file, created exclusively, opened for reading and writing; its name goes
// into a 516-byte buffer stored at *name first. 0 when it cannot be made.
HFILE CreatePageFile(char** name);
// Closes and deletes a temporary file and frees its name.
void DeleteTempFile(HFILE* file, char** name);

}  // namespace vlrpt
