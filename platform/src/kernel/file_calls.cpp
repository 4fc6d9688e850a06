// The DOS file calls: _lopen, _lcreat, _lread, _hread, _lwrite, _hwrite, _llseek, _lclose,
// and the C run-time's rename and remove as MoveFile and DeleteFile.
#include <sys/stat.h>

#include <cstdio>
#include <optional>
#include <string>

#include "kernel/dos_file_table.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "winbase.h"

using platform::faults::Fault;
using platform::faults::ShouldFail;
using namespace platform::kernel;

extern "C" {

HFILE _lopen(LPCSTR name, int mode) {
  if (ShouldFail(Fault::FileOpen)) return HFILE_ERROR;
  std::optional<std::string> path = platform::MapDosName(name);
  if (!path) return HFILE_ERROR;
  DosOpenRequest request;
  request.path = *path;
  request.access = mode & 0x0F;
  request.share = mode & 0x70;
  return OpenDosFile(request, nullptr);
}

// Attributes: 0 normal, 1 read-only (the new file is read-only; this handle may still
// write it), 2 hidden and 4 system (nothing on Linux stands for them).
HFILE _lcreat(LPCSTR name, int attributes) {
  if (ShouldFail(Fault::FileOpen)) return HFILE_ERROR;
  std::optional<std::string> path = platform::MapDosName(name);
  if (!path) return HFILE_ERROR;
  DosOpenRequest request;
  request.path = *path;
  request.access = READ_WRITE;
  request.create = true;
  request.truncate = true;
  request.readOnlyFile = attributes & 1;
  return OpenDosFile(request, nullptr);
}

UINT _lread(HFILE file, void* buffer, UINT bytes) {
  if (ShouldFail(Fault::FileRead)) return static_cast<UINT>(HFILE_ERROR);
  long n = ReadDosFile(file, buffer, static_cast<long>(bytes));
  return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

LONG _hread(HFILE file, void* buffer, LONG bytes) {
  if (ShouldFail(Fault::FileRead)) return HFILE_ERROR;
  long n = ReadDosFile(file, buffer, bytes);
  return n < 0 ? HFILE_ERROR : static_cast<LONG>(n);
}

UINT _lwrite(HFILE file, const void* buffer, UINT bytes) {
  if (ShouldFail(Fault::FileWrite)) return static_cast<UINT>(HFILE_ERROR);
  long n = WriteDosFile(file, buffer, static_cast<long>(bytes));
  return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

LONG _hwrite(HFILE file, const void* buffer, LONG bytes) {
  if (ShouldFail(Fault::FileWrite)) return HFILE_ERROR;
  long n = WriteDosFile(file, buffer, bytes);
  return n < 0 ? HFILE_ERROR : static_cast<LONG>(n);
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  long at = SeekDosFile(file, offset, origin);
  return at < 0 ? HFILE_ERROR : static_cast<LONG>(at);
}

HFILE _lclose(HFILE file) { return CloseDosFile(file); }

// As DOS's rename: refused when the new name exists or the old one is open.
BOOL MoveFile(LPCSTR from, LPCSTR to) {
  std::optional<std::string> a = platform::MapDosName(from);
  std::optional<std::string> b = platform::MapDosName(to);
  if (!a || !b) return FALSE;
  struct stat st;
  if (stat(a->c_str(), &st) != 0 || lstat(b->c_str(), &st) == 0) return FALSE;
  if (IsDosFileOpen(*a)) return FALSE;
  return std::rename(a->c_str(), b->c_str()) == 0;
}

// As DOS's remove: files only, and not while open.
BOOL DeleteFile(LPCSTR name) {
  std::optional<std::string> path = platform::MapDosName(name);
  if (!path) return FALSE;
  struct stat st;
  if (lstat(path->c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return FALSE;
  if (IsDosFileOpen(*path)) return FALSE;
  return std::remove(path->c_str()) == 0;
}

}  // extern "C"
