// DOS file handles: small numbers from 5 (0 to 4 are DOS's own devices) over Linux file
// descriptors, with DOS sharing modes checked between the opens of this process.
#pragma once

#include <cstddef>
#include <string>

#include "windef.h"

namespace platform::kernel {

constexpr int kMaxDosFiles = 255;  // as many as SetHandleCount could give a program

struct DosOpenRequest {
  std::string path;           // a mapped Linux path
  int access = 0;             // READ, WRITE or READ_WRITE
  int share = 0;              // OF_SHARE_ bits
  bool create = false;        // make the file when missing
  bool truncate = false;      // empty it
  bool readOnlyFile = false;  // a new file gets the read-only attribute
};

// Answers the handle, or HFILE_ERROR with the DOS error code in *dosError.
HFILE OpenDosFile(const DosOpenRequest& request, int* dosError);
// 0, or HFILE_ERROR for a handle that is not open.
HFILE CloseDosFile(HFILE file);
// Bytes read or written, -1 on error. A write of 0 bytes truncates at the position.
long ReadDosFile(HFILE file, void* buffer, long bytes);
long WriteDosFile(HFILE file, const void* buffer, long bytes);
long SeekDosFile(HFILE file, long offset, int origin);
// Handles open now.
size_t OpenDosFileCount();
// Whether any handle has the file at this path open.
bool IsDosFileOpen(const std::string& path);
// The DOS error for a failed Linux call on `path` (errno given).
int DosErrorFor(int error, const std::string& path);
// DOS date and time words of a file's last change (0 when it cannot be read).
bool DosFileTime(const std::string& path, WORD* date, WORD* time);

}  // namespace platform::kernel
