// The spool folder's files and the list of jobs written.
#include "printers/spool_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>

#include "wingdi.h"

namespace platform::printers {

namespace {

// Made on first use and never deleted, so code that runs during static destruction can still take
// the lock.
std::mutex& ListLock() {
  static auto* m = new std::mutex;
  return *m;
}

std::vector<SpoolJob>& List() {
  static auto* jobs = new std::vector<SpoolJob>;
  return *jobs;
}

std::atomic<int> g_cancelGeneration{0};
std::atomic<unsigned> g_nextName{0};

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take just part of the bytes, so the next round goes on from `done`.
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A name of the spool folder not yet taken, created empty: ~SPLnnnn.PDF.
int CreateSpoolFile(std::string& path) {
  const std::string folder = SpoolFolder();
  for (int tries = 0; tries < 0x10000; ++tries) {
    char name[16];
    // The counter wraps at 16 bits: 0xFFFF gives ~SPLFFFF.PDF, 0x10000 gives ~SPL0000.PDF again.
    // Twelve characters and the ending zero fit in 16.
    std::snprintf(name, sizeof name, "~SPL%04X.PDF", g_nextName.fetch_add(1) & 0xFFFF);
    path = folder + "/" + name;
    // O_EXCL makes the test for a taken name and its creation one step, so two processes cannot
    // get the same file.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

int WriteJobFile(const std::string& bytes, const std::string& output, std::string& path) {
  int fd = -1;
  if (output.empty()) {
    fd = CreateSpoolFile(path);
  } else {
    path = output;
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  }
  if (fd < 0) return SP_OUTOFDISK;
  bool ok = WriteAll(fd, bytes);
  // The close comes first in the expression so that it happens even after a failed write; it can
  // itself report a late write error.
  ok = close(fd) == 0 && ok;
  if (!ok) {
    unlink(path.c_str());
    return SP_OUTOFDISK;
  }
  return 1;
}

void AddSpoolJob(SpoolJob job) {
  std::lock_guard<std::mutex> hold(ListLock());
  List().push_back(std::move(job));
}

int CancelGeneration() { return g_cancelGeneration.load(); }

std::vector<SpoolJob> SpoolJobs() {
  std::lock_guard<std::mutex> hold(ListLock());
  return List();
}

void ClearSpoolJobs() {
  std::lock_guard<std::mutex> hold(ListLock());
  List().clear();
}

void CancelPrintJobs() { g_cancelGeneration.fetch_add(1); }

}  // namespace platform::printers
