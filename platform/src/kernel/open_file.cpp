// OpenFile: opens, creates, tests, deletes or names a file, reporting in an OFSTRUCT.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "kernel/dos_file_table.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "winbase.h"

using namespace platform::kernel;

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A bare file name (no drive, no folder) is looked for in the current folder, then the
// Windows directory, then its SYSTEM folder; any other name is only mapped. When a bare
// name is found nowhere the answer is its place in the current folder.
std::optional<std::string> Locate(const char* name, bool search) {
  std::optional<std::string> here = platform::MapDosName(name);
  if (!search || !here || std::strpbrk(name, ":\\/")) return here;
  if (IsRegularFile(*here)) return here;
  for (const std::string& folder : {platform::WindowsDirectory(), platform::SystemDirectory()}) {
    std::optional<std::string> there = platform::MapDosNameIn(folder, name);
    if (there && IsRegularFile(*there)) return there;
  }
  return here;
}

HFILE Fail(OFSTRUCT* of, int error) {
  of->nErrCode = static_cast<WORD>(error);
  return HFILE_ERROR;
}

void StoreTime(OFSTRUCT* of, const std::string& path) {
  WORD date = 0, time = 0;
  DosFileTime(path, &date, &time);
  of->reserved[0] = LOBYTE(date);
  of->reserved[1] = HIBYTE(date);
  of->reserved[2] = LOBYTE(time);
  of->reserved[3] = HIBYTE(time);
}

}  // namespace

extern "C" {

// OF_REOPEN opens the name kept in the OFSTRUCT; with OF_VERIFY it also checks that the
// file's date and time are those kept from the last open (a changed file fails with
// access denied). OF_PROMPT's "insert disk" box cannot come up here: the request is written
// to the debug output and the call fails as if the user cancelled it.
HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT style) {
  if (!of) return HFILE_ERROR;
  std::string given;
  if (style & OF_REOPEN) {
    given.assign(of->szPathName, strnlen(of->szPathName, sizeof(of->szPathName)));
  } else if (name && !IS_INTRESOURCE(name)) {
    given = name;
  }
  BYTE kept[4];
  std::memcpy(kept, of->reserved, sizeof(kept));
  of->cBytes = sizeof(OFSTRUCT);
  of->fFixedDisk = 1;
  of->nErrCode = 0;
  if (given.empty()) return Fail(of, platform::kDosFileNotFound);

  bool creating = style & OF_CREATE;
  bool search = !(style & (OF_PARSE | OF_CREATE | OF_REOPEN));
  std::optional<std::string> path = Locate(given.c_str(), search);
  if (!path) return Fail(of, platform::kDosPathNotFound);
  size_t n = path->size() < OFS_MAXPATHNAME - 1 ? path->size() : OFS_MAXPATHNAME - 1;
  std::memset(of->szPathName, 0, sizeof(of->szPathName));
  std::memcpy(of->szPathName, path->data(), n);
  if (style & OF_PARSE) return 0;

  if (platform::faults::ShouldFail(platform::faults::Fault::FileOpen)) {
    return Fail(of, platform::kDosAccessDenied);
  }

  if (style & OF_DELETE) {
    if (!IsRegularFile(*path)) {
      struct stat st;
      return Fail(of, stat(path->c_str(), &st) == 0 ? platform::kDosAccessDenied
                                                    : DosErrorFor(ENOENT, *path));
    }
    if (IsDosFileOpen(*path)) return Fail(of, platform::kDosSharingViolation);
    if (unlink(path->c_str()) != 0) return Fail(of, DosErrorFor(errno, *path));
    return 1;
  }

  DosOpenRequest request;
  request.path = *path;
  request.access = style & 0x03;
  request.share = style & 0x70;
  if (creating) {
    // DOS creates a file for reading and writing, whatever access was asked.
    request.access = READ_WRITE;
    request.create = true;
    request.truncate = true;
  }
  if (style & OF_EXIST) request.access = READ;
  int error = 0;
  HFILE file = OpenDosFile(request, &error);
  if (file == HFILE_ERROR) {
    if ((style & OF_PROMPT) && error == platform::kDosFileNotFound) {
      OutputDebugString(("OpenFile: cannot find " + given + "\n").c_str());
    }
    return Fail(of, error);
  }
  if ((style & OF_REOPEN) && (style & OF_VERIFY)) {
    BYTE now[4];
    StoreTime(of, *path);
    std::memcpy(now, of->reserved, sizeof(now));
    if (std::memcmp(now, kept, sizeof(now)) != 0) {
      std::memcpy(of->reserved, kept, sizeof(kept));
      CloseDosFile(file);
      return Fail(of, platform::kDosAccessDenied);
    }
  }
  StoreTime(of, *path);
  if (style & OF_EXIST) {
    // Opened and closed again; the answer is the handle the file had.
    CloseDosFile(file);
  }
  return file;
}

}  // extern "C"
