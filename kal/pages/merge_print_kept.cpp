// The one document KALMERGEPRINT keeps laid out between calls. A host prints a long text as a
// loop of calls over NextStart; each call finds the document already read and paginated for
// the same device and rectangle and prints just its page. The kept window holds a seeded
// 128-bit hash of the host's bytes (the host's block is never kept), and every call compares
// the document and all that shapes the layout before it is used; anything else drops the kept
// window first. A host block that no one has locked since it was hashed is not read again.
#include <xxh_x86dispatch.h>
#include <xxhash.h>

#include <cstring>
#include <mutex>
#include <random>

#include "core/library/library_state.h"
#include "core/library/utilities.h"
#include "core/window/control_window.h"
#include "pages/merge_print.h"
#include "vlplatform/kernel.h"

namespace kal {

namespace {

// What the layout of the hidden window depends on besides the document's bytes.
struct KeptKey {
  char source;
  char fileName[131];
  char lineDelimiter;
  int16_t light;
  int16_t printHidden;
  HINSTANCE instance;
  HWND parent;
  int16_t dpiX, dpiY, technology;
  RECT rect;
  uint32_t libraryFlags;
  // The printer a full window opens for itself (light windows open none).
  char defaultPrinter[3][60];
  char deviceEntry[128];
};

KeptKey KeyOf(const MergePrintParams& p) {
  KeptKey key;
  std::memset(&key, 0, sizeof key);  // the key is compared byte for byte
  key.source = p.Source;
  CopyFileName(p, key.fileName);
  key.lineDelimiter = p.LineDelimiter;
  key.light = p.Light;
  key.printHidden = p.PrintHidden;
  key.instance = p.Instance;
  key.parent = p.Parent;
  key.dpiX = static_cast<int16_t>(GetDeviceCaps(p.DeviceDC, LOGPIXELSX));
  key.dpiY = static_cast<int16_t>(GetDeviceCaps(p.DeviceDC, LOGPIXELSY));
  key.technology = static_cast<int16_t>(GetDeviceCaps(p.DeviceDC, TECHNOLOGY));
  key.rect = *p.PrintRect;
  const LibraryState& lib = Lib();
  key.libraryFlags = lib.defaultFlags;
  if (p.Light == 0) {
    lstrcpyn(key.defaultPrinter[0], lib.defPrinterDevice, 60);
    lstrcpyn(key.defaultPrinter[1], lib.defPrinterDriver, 60);
    lstrcpyn(key.defaultPrinter[2], lib.defPrinterPort, 60);
    GetProfileString("windows", "device", "", key.deviceEntry, sizeof key.deviceEntry);
  }
  return key;
}

// The document's bytes for the length of a call: the host's block (no more than it holds),
// or the whole file read into a block of our own.
class DocumentBytes {
 public:
  explicit DocumentBytes(const MergePrintParams& p) {
    if (p.Source == 'B') {
      block_ = p.TextHandle;
      const DWORD size = !!block_ ? GlobalSize(block_) : 0;
      data_ = size ? static_cast<const char*>(GlobalLock(block_)) : nullptr;
      if (!data_) block_ = HGLOBAL{};
      const DWORD wanted = p.TextLength > 0 ? static_cast<DWORD>(p.TextLength) : 0;
      length_ = data_ ? static_cast<int32_t>(wanted < size ? wanted : size) : 0;
      ok_ = data_ || p.TextLength <= 0;
    } else {
      char name[sizeof p.FileName];
      CopyFileName(p, name);
      int32_t size = 0;
      file_ = KALFILETOMEM(name, &size);
      data_ = !!file_ ? static_cast<const char*>(GlobalLock(file_)) : nullptr;
      length_ = data_ ? size : 0;
      ok_ = data_ != nullptr;
    }
  }
  ~DocumentBytes() {
    if (!!block_) GlobalUnlock(block_);
    if (!!file_) {
      GlobalUnlock(file_);
      GlobalFree(file_);
    }
  }
  DocumentBytes(const DocumentBytes&) = delete;
  DocumentBytes& operator=(const DocumentBytes&) = delete;

  bool ok() const { return ok_; }
  const char* data() const { return data_; }
  int32_t length() const { return length_; }

 private:
  HGLOBAL block_{};
  HGLOBAL file_{};
  const char* data_ = nullptr;
  int32_t length_ = 0;
  bool ok_ = false;
};

// A block the hidden window reads the document from (it frees it); 0 for an empty document.
HGLOBAL BlockOf(const DocumentBytes& doc, bool* failed) {
  *failed = false;
  if (doc.length() <= 0) return HGLOBAL{};
  const size_t size = static_cast<size_t>(doc.length());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(size) + 1);
  char* p = !!block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!p) {
    if (!!block) GlobalFree(block);
    *failed = true;
    return HGLOBAL{};
  }
  std::memcpy(p, doc.data(), size);
  GlobalUnlock(block);
  return block;
}

// The document as the kept window compares it: its length and a seeded 128-bit hash of its
// bytes. Hashing reads the host's bytes once, where comparing with a kept copy read them and
// the copy; the seed is drawn once a process, so no text can be made to match another's hash.
struct Digest {
  size_t length = 0;
  XXH128_hash_t hash{};
};

Digest DigestOf(const DocumentBytes& doc) {
  static const XXH64_hash_t seed = [] {
    std::random_device random;
    return (static_cast<XXH64_hash_t>(random()) << 32) ^ random();
  }();
  Digest d;
  d.length = static_cast<size_t>(doc.length());
  // The library picks the widest vector instructions the processor has.
  d.hash = XXH3_128bits_withSeed_dispatch(d.length ? doc.data() : "", d.length, seed);
  return d;
}

struct KeptWindow {
  WindowState* state = nullptr;
  KeptKey key{};
  Digest digest;
  uint64_t stamp = 0;  // the host block's change stamp when it was hashed; 0 none
};

// The host block's change stamp while this call alone holds it locked, or 0.
uint64_t StampWhileHeld(const MergePrintParams& p) {
  if (p.Source != 'B' || (GlobalFlags(p.TextHandle) & GMEM_LOCKCOUNT) != 1) return 0;
  return platform::GlobalChangeStamp(p.TextHandle);
}

// True when the host's block is the one the kept window hashed and no one has locked it
// since (a block's bytes are reached only through a lock): its bytes are the ones hashed.
bool Untouched(const KeptWindow& k, const MergePrintParams& p) {
  if (!k.state || k.stamp == 0 || p.Source != 'B' ||
      (GlobalFlags(p.TextHandle) & GMEM_LOCKCOUNT) != 0 ||
      platform::GlobalChangeStamp(p.TextHandle) != k.stamp)
    return false;
  const DWORD size = GlobalSize(p.TextHandle);
  const DWORD wanted = p.TextLength > 0 ? static_cast<DWORD>(p.TextLength) : 0;
  return (wanted < size ? wanted : size) == k.digest.length;
}

// Guards the kept window: hosts on several threads may print at once.
std::recursive_mutex& KeptLock() {
  static std::recursive_mutex lock;
  return lock;
}

KeptWindow& Kept() {
  static KeptWindow kept;
  return kept;
}

bool Fits(const KeptWindow& k, const KeptKey& key, const Digest& doc) {
  return k.state && std::memcmp(&k.key, &key, sizeof key) == 0 &&
         k.digest.length == doc.length && XXH128_isEqual(k.digest.hash, doc.hash) &&
         LookupWindowState(k.state->hWnd) == k.state;
}

void DropKept(KeptWindow& k) {
  WindowState* state = k.state;
  k.state = nullptr;
  k.digest = Digest{};
  k.stamp = 0;
  if (!state) return;
  // A window destroyed with its parent left its state behind; it goes without the window.
  if (LookupWindowState(state->hWnd) == state)
    CloseHiddenWindow(state);
  else
    ReleaseWindowState(state, false);
}

// Prints the page at Start from the kept window that `run` holds the device for (`result`
// 0: taking the device or laying out failed).
int16_t PrintKeptPage(MergeRun& run, KeptWindow& k, int16_t result) {
  MergePrintParams& p = run.p;
  if (result) {
    const WaitCursor wait(run.state);
    int32_t start = p.Start;
    const int16_t page = KeptPageOf(run.state, &start);
    if (page < 0) {
      // Not a page of the whole document: the text before Start goes in a window of its own.
      GiveBackDevice(run);
      return -1;
    }
    p.Start = start;
    result = PrintLaidPage(run, page, 0, nullptr);
  }
  GiveBackDevice(run);
  // A layout that printed nothing is not kept: the same record would fail again.
  if (!result) DropKept(k);
  return result;
}

int16_t PrintFromNewKeptWindow(MergePrintParams& p, const KeptKey& key, const DocumentBytes& doc,
                               const Digest& digest) {
  KeptWindow& k = Kept();
  MergeRun run{p};
  int16_t result = 1;
  {
    bool failed = false;
    HGLOBAL block = p.Source == 'B' ? BlockOf(doc, &failed) : HGLOBAL{};
    WindowState* state = failed ? nullptr : OpenHiddenWindow(p, block, p.Source == 'B' ? doc.length() : 0);
    if (!state) return 0;
    k.state = state;
    k.key = key;
    k.digest = digest;
    k.stamp = StampWhileHeld(p);
    run.state = state;
    const WaitCursor wait(state);
    result = TakeDevice(run, true);
    if (result) result = LayOutDocument(run, nullptr);
  }
  return PrintKeptPage(run, k, result);
}

}  // namespace

int16_t PrintFromKeptWindow(MergePrintParams& p) {
  if (!p.DeviceDC || (p.FieldNames && p.FieldData)) return -1;
  std::lock_guard<std::recursive_mutex> guard(KeptLock());
  KeptWindow& k = Kept();
  const KeptKey key = KeyOf(p);
  // A long text printed page by page is read and hashed once, not once a page.
  if (!Untouched(k, p) || !Fits(k, key, k.digest)) {
    const DocumentBytes doc(p);
    if (!doc.ok()) return -1;
    const Digest digest = DigestOf(doc);
    if (!Fits(k, key, digest)) DropKept(k);
    if (!k.state) return PrintFromNewKeptWindow(p, key, doc, digest);
    k.stamp = StampWhileHeld(p);
  }
  MergeRun run{p};
  run.state = k.state;
  return PrintKeptPage(run, k, TakeDevice(run, false));
}

void FreeKeptMergeWindow() {
  std::lock_guard<std::recursive_mutex> guard(KeptLock());
  DropKept(Kept());
}

void ForgetKeptMergeWindow(const WindowState* state) {
  std::lock_guard<std::recursive_mutex> guard(KeptLock());
  KeptWindow& k = Kept();
  if (k.state != state) return;
  k.state = nullptr;
  k.digest = Digest{};
  k.stamp = 0;
}

}  // namespace kal
