// The file class over the DOS file calls.
#include "vlos/vlos.h"

// Wraps one DOS file handle, with HFILE_ERROR standing for closed. The object owns the handle:
// Open closes an earlier one first, and the destructor closes whatever is left. Calls answer 0 or
// a DOS error number, except Length and IsOpen.
VLFile::VLFile() : file_(HFILE_ERROR) {}

VLFile::~VLFile() { Close(); }

int16_t VLFile::Open(const char* path, uint16_t mode, uint16_t share) {
  Close();
  if (!path || !*path) return 2;
  // Keeps just the OF_SHARE_ bits, so a caller's share value cannot alter the access mode chosen
  // below.
  UINT style = share & 0x70;
  if (mode & kVLFileCreate)
    style |= OF_CREATE | OF_READWRITE;
  else if ((mode & kVLFileRead) && (mode & kVLFileWrite))
    style |= OF_READWRITE;
  else if (mode & kVLFileWrite)
    style |= OF_WRITE;
  else
    style |= OF_READ;
  OFSTRUCT of{};
  HFILE f = OpenFile(path, &of, style);
  if (f == HFILE_ERROR) return of.nErrCode ? static_cast<int16_t>(of.nErrCode) : 2;
  file_ = f;
  return 0;
}

int16_t VLFile::Read(void* buffer, uint16_t count, uint16_t* done) {
  if (done) *done = 0;
  if (!IsOpen() || (!buffer && count)) return 6;  // DOS: invalid handle
  UINT n = _lread(file_, buffer, count);
  if (n == static_cast<UINT>(HFILE_ERROR)) return 30;  // DOS: read fault
  if (done) *done = static_cast<uint16_t>(n);
  return 0;
}

int16_t VLFile::Write(const void* buffer, uint16_t count, uint16_t* done) {
  if (done) *done = 0;
  if (!IsOpen() || (!buffer && count)) return 6;
  UINT n = _lwrite(file_, buffer, count);
  if (n == static_cast<UINT>(HFILE_ERROR)) return 29;  // DOS: write fault
  if (done) *done = static_cast<uint16_t>(n);
  // A short write counts as a fault, though `done` still tells how much was written.
  return n == count ? 0 : 29;
}

int16_t VLFile::Seek(int32_t offset) {
  if (!IsOpen() || offset < 0) return 6;
  return _llseek(file_, offset, 0) == offset ? 0 : 25;  // DOS: seek error
}

int32_t VLFile::Length() {
  if (!IsOpen()) return -1;
  // Measuring moves the file position to the end, so it is noted first and put back.
  LONG here = _llseek(file_, 0, 1);
  LONG end = _llseek(file_, 0, 2);
  _llseek(file_, here, 0);
  return end;
}

void VLFile::Close() {
  if (file_ != HFILE_ERROR) _lclose(file_);
  file_ = HFILE_ERROR;
}
