#include "kernel/dos_file_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>

#include "vlplatform/kernel.h"
#include "winbase.h"

namespace platform::kernel {

namespace {

constexpr int kFirstDosFile = 5;
// Small reads are served from a block read ahead, so that a reader asking for a few hundred
// bytes at a time makes one system call per block rather than one per read.
constexpr long kReadAhead = 32768;

struct OpenFileEntry {
  int fd = -1;
  dev_t dev = 0;
  ino_t ino = 0;
  int access = 0;
  int share = 0;
  bool regular = false;  // only regular files are read ahead: a device's bytes cannot be given back
  // Bytes read ahead: ahead[aheadPos..aheadFill) come next; the descriptor's own position is
  // past them.
  std::unique_ptr<char[]> ahead;
  long aheadFill = 0;
  long aheadPos = 0;
};

struct FileTable {
  std::mutex lock;
  std::map<int, OpenFileEntry> files;
};

FileTable& T() {
  static FileTable* t = new FileTable;
  return *t;
}

bool Reads(int access) { return access == READ || access == READ_WRITE; }
bool Writes(int access) { return access == WRITE || access == READ_WRITE; }

// What a sharing mode refuses to later opens (and what existing opens a new mode refuses):
// exclusive refuses reading and writing, deny-write writing, deny-read reading;
// compatibility and deny-none refuse nothing among the opens of one program.
bool Denies(int share, int access) {
  switch (share & 0x70) {
    case OF_SHARE_EXCLUSIVE:
      return true;
    case OF_SHARE_DENY_WRITE:
      return Writes(access);
    case OF_SHARE_DENY_READ:
      return Reads(access);
    default:
      return false;
  }
}

// Gives back the bytes read ahead and not yet taken: the descriptor's position becomes the
// handle's own again. False when the seek back fails.
bool DropReadAhead(OpenFileEntry& e) {
  const long unread = e.aheadFill - e.aheadPos;
  e.aheadFill = e.aheadPos = 0;
  return unread == 0 || lseek(e.fd, -static_cast<off_t>(unread), SEEK_CUR) >= 0;
}

// Before a write: every handle on the file forgets what it read ahead, so that its next read
// sees the new bytes.
bool DropReadAheadOfFile(FileTable& t, const OpenFileEntry& writer) {
  bool ok = true;
  for (auto& [number, e] : t.files)
    if (e.dev == writer.dev && e.ino == writer.ino && !DropReadAhead(e)) ok = false;
  return ok;
}

// read() of up to `bytes`, again after an interruption; -1 on error.
long ReadSome(int fd, char* to, long bytes) {
  for (;;) {
    ssize_t n = read(fd, to, static_cast<size_t>(bytes));
    if (n < 0 && errno == EINTR) continue;
    return n < 0 ? -1 : static_cast<long>(n);
  }
}

int LowestFreeNumber(const std::map<int, OpenFileEntry>& files) {
  int n = kFirstDosFile;
  for (const auto& [number, entry] : files) {
    if (number != n) break;
    ++n;
  }
  return n;
}

}  // namespace

int DosErrorFor(int error, const std::string& path) {
  switch (error) {
    case ENOENT: {
      size_t slash = path.find_last_of('/');
      std::string folder = slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
      struct stat st;
      return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? kDosFileNotFound
                                                                   : kDosPathNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
      return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
      return kDosTooManyOpenFiles;
    default:
      return kDosAccessDenied;
  }
}

HFILE OpenDosFile(const DosOpenRequest& request, int* dosError) {
  int error = 0;
  int& out = dosError ? *dosError : error;
  out = 0;
  if (request.access < READ || request.access > READ_WRITE) {
    out = kDosAccessDenied;  // DOS's "invalid access code" is reported as access denied
    return HFILE_ERROR;
  }
  int flags = O_CLOEXEC | (request.access == READ    ? O_RDONLY
                           : request.access == WRITE ? O_WRONLY
                                                     : O_RDWR);
  if (request.create) flags |= O_CREAT;
  mode_t mode = request.readOnlyFile ? 0444 : 0666;
  int fd = open(request.path.c_str(), flags, mode);
  if (fd < 0) {
    out = DosErrorFor(errno, request.path);
    return HFILE_ERROR;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    out = kDosAccessDenied;
    return HFILE_ERROR;
  }
  FileTable& t = T();
  std::lock_guard<std::mutex> g(t.lock);
  for (const auto& [number, other] : t.files) {
    if (other.dev != st.st_dev || other.ino != st.st_ino) continue;
    if (Denies(other.share, request.access) || Denies(request.share, other.access)) {
      close(fd);
      out = kDosSharingViolation;
      return HFILE_ERROR;
    }
  }
  if (static_cast<int>(t.files.size()) >= kMaxDosFiles) {
    close(fd);
    out = kDosTooManyOpenFiles;
    return HFILE_ERROR;
  }
  // Emptied only once the sharing check passed, so a refused open changes nothing.
  if (request.truncate && ftruncate(fd, 0) != 0) {
    out = DosErrorFor(errno, request.path);
    close(fd);
    return HFILE_ERROR;
  }
  int number = LowestFreeNumber(t.files);
  OpenFileEntry& entry = t.files[number];
  entry = OpenFileEntry{};
  entry.fd = fd;
  entry.dev = st.st_dev;
  entry.ino = st.st_ino;
  entry.access = request.access;
  entry.share = request.share;
  entry.regular = S_ISREG(st.st_mode);
  return number;
}

HFILE CloseDosFile(HFILE file) {
  FileTable& t = T();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.files.find(file);
  if (it == t.files.end()) return HFILE_ERROR;
  close(it->second.fd);
  t.files.erase(it);
  return 0;
}

// The table stays locked through each transfer so that a handle closed (and its number
// given out again) by another thread cannot be read from half way.
long ReadDosFile(HFILE file, void* buffer, long bytes) {
  FileTable& t = T();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.files.find(file);
  if (it == t.files.end() || bytes < 0 || (!buffer && bytes > 0)) return -1;
  OpenFileEntry& e = it->second;
  char* to = static_cast<char*>(buffer);
  long done = 0;
  while (done < bytes) {
    if (e.aheadPos < e.aheadFill) {
      const long n = std::min(e.aheadFill - e.aheadPos, bytes - done);
      std::memcpy(to + done, e.ahead.get() + e.aheadPos, static_cast<size_t>(n));
      e.aheadPos += n;
      done += n;
      continue;
    }
    if (!e.regular || bytes - done >= kReadAhead) {
      // A large read goes straight into the caller's buffer.
      const long n = ReadSome(e.fd, to + done, bytes - done);
      if (n < 0) return -1;
      if (n == 0) break;
      done += n;
      continue;
    }
    if (!e.ahead) e.ahead = std::make_unique<char[]>(kReadAhead);
    const long n = ReadSome(e.fd, e.ahead.get(), kReadAhead);
    if (n < 0) return -1;
    if (n == 0) break;
    e.aheadPos = 0;
    e.aheadFill = n;
  }
  return done;
}

long WriteDosFile(HFILE file, const void* buffer, long bytes) {
  FileTable& t = T();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.files.find(file);
  if (it == t.files.end() || bytes < 0 || (!buffer && bytes > 0)) return -1;
  int fd = it->second.fd;
  if (!DropReadAheadOfFile(t, it->second)) return -1;
  if (bytes == 0) {
    // DOS: writing nothing sets the file's end at the current position.
    if (!Writes(it->second.access)) return -1;
    off_t at = lseek(fd, 0, SEEK_CUR);
    return at >= 0 && ftruncate(fd, at) == 0 ? 0 : -1;
  }
  long done = 0;
  while (done < bytes) {
    ssize_t n =
        write(fd, static_cast<const char*>(buffer) + done, static_cast<size_t>(bytes - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done > 0 ? done : -1;
    done += n;
  }
  return done;
}

long SeekDosFile(HFILE file, long offset, int origin) {
  if (origin < 0 || origin > 2) return -1;
  FileTable& t = T();
  std::lock_guard<std::mutex> g(t.lock);
  auto it = t.files.find(file);
  if (it == t.files.end()) return -1;
  if (!DropReadAhead(it->second)) return -1;
  int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
  off_t at = lseek(it->second.fd, static_cast<off_t>(offset), whence);
  if (at < 0 || at > LONG_MAX || at > INT32_MAX) return -1;
  return static_cast<long>(at);
}

bool IsDosFileOpen(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  FileTable& t = T();
  std::lock_guard<std::mutex> g(t.lock);
  for (const auto& [number, entry] : t.files) {
    if (entry.dev == st.st_dev && entry.ino == st.st_ino) return true;
  }
  return false;
}

bool DosFileTime(const std::string& path, WORD* date, WORD* time) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  struct tm tm;
  if (!localtime_r(&st.st_mtime, &tm)) return false;
  int year = tm.tm_year + 1900 - 1980;
  if (year < 0) year = 0;
  if (year > 127) year = 127;
  *date = static_cast<WORD>((year << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
  *time = static_cast<WORD>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
  return true;
}

size_t OpenDosFileCount() {
  FileTable& t = T();
  std::lock_guard<std::mutex> g(t.lock);
  return t.files.size();
}

}  // namespace platform::kernel

namespace platform {

size_t OpenDosFiles() { return kernel::OpenDosFileCount(); }

}  // namespace platform
