// Loading, checking and writing back the data file; the call log and the faults.
#include "store.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include "vlplatform/dispatch.h"
#include "vlplatform/kernel.h"
#include "winbase.h"

namespace mailclient {

namespace {

// Serves one current store, loaded on first use and replaced or dropped whole, so objects still
// holding the earlier shared pointer keep working on the earlier data. Text from a file, the
// sample or a test passes through ParseStore, which bounds its nesting and brings it to the five
// folders named here. The pointer, each store's data and the test hooks have separate locks;
// StoreText gets the pointer first and takes the data lock only after the pointer's lock is
// released.
constexpr const char* kFolders[] = {"inbox", "calendar", "contacts", "notes", "tasks"};

struct Current {
  std::mutex lock;
  std::shared_ptr<Store> store;
};
Current& current() {
  // Allocated once and never deleted, so a call made while static objects are being destroyed
  // still finds a valid lock.
  static auto* c = new Current;
  return *c;
}

struct Hooks {
  std::mutex lock;
  std::vector<Call> calls;
  struct Failing {
    DISPID dispid;
    // Matching calls still to pass before the one that fails; 0 fails the next.
    int successes;
  };
  std::vector<Failing> failing;
  bool createFails = false;
  // Taken from the front, one for each CountOffset call.
  std::vector<int> offsets;
};
Hooks& hooks() {
  static auto* h = new Hooks;
  return *h;
}

// Atomic because objects come and go without taking either the store's or the hooks' lock.
std::atomic<long> g_live{0};

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  // An empty file yields an empty text rather than nullopt; ParseStore then refuses it.
  text << in.rdbuf();
  return text.str();
}

std::shared_ptr<Store> MakeStore(nlohmann::json data, std::string path) {
  auto store = std::make_shared<Store>();
  store->data = std::move(data);
  store->path = std::move(path);
  return store;
}

// The store WIN.INI names; the sample when it names none, or a file that cannot be used.
std::shared_ptr<Store> LoadConfigured() {
  char name[512];
  GetProfileString("MailClient", "DataFile", "", name, sizeof(name));
  if (name[0]) {
    std::optional<std::string> path = platform::MapDosName(name);
    if (path) {
      if (std::optional<std::string> text = ReadFile(*path)) {
        if (std::optional<nlohmann::json> data = ParseStore(*text)) {
          return MakeStore(std::move(*data), *path);
        }
      }
    }
    // Reached only when a name was given but mapping, reading or parsing it failed; with no name
    // the sample serves silently.
    OutputDebugString("MailClient: the data file cannot be read; the sample serves\n");
  }
  // The sample is dereferenced unchecked, so an edit to it must keep it acceptable to ParseStore.
  // The empty path makes SaveStore leave it in memory only.
  return MakeStore(*ParseStore(kSampleStore), "");
}

}  // namespace

const char* FolderName(LONG number) {
  switch (number) {
    case kInbox:
      return "inbox";
    case kCalendar:
      return "calendar";
    case kContacts:
      return "contacts";
    case kNotes:
      return "notes";
    case kTasks:
      return "tasks";
    default:
      return "";
  }
}

namespace {

// A data file holds the store, its folders, their items and the items' values, a few levels
// deep. Text nested deeper than this is no data file, and copying or writing it would take
// a recursion as deep as its nesting.
constexpr int kMaxDepth = 64;

// Scans in a loop without recursion, so it can judge text of any depth before the parser sees it.
// It only counts brackets; whether they match is left to the parser.
bool NestsWithin(const std::string& text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so that \" does not end the string and expose its brackets
        // to the count.
        i++;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With a limit of 64, an item's value sits inside three levels already (store, folder,
      // item): 61 nested arrays reach 64 and pass, 62 reach 65 and are refused.
      if (++depth > limit) return false;
    } else if (c == ']' || c == '}') {
      depth--;
    }
  }
  return true;
}

}  // namespace

std::optional<nlohmann::json> ParseStore(const std::string& text) {
  if (!NestsWithin(text, kMaxDepth)) return std::nullopt;
  nlohmann::json data = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // A syntax error gives a discarded value instead of an exception; that is not an object either,
  // so this test covers both.
  if (!data.is_object()) return std::nullopt;
  // Members other than the folders are dropped; a folder must be an array of items.
  nlohmann::json store = nlohmann::json::object();
  // The result holds all five folders: one missing from the text becomes an empty array. A single
  // item that is not an object refuses the whole text.
  for (const char* folder : kFolders) {
    auto it = data.find(folder);
    nlohmann::json items = nlohmann::json::array();
    if (it != data.end()) {
      if (!it->is_array()) return std::nullopt;
      for (const nlohmann::json& item : *it) {
        if (!item.is_object()) return std::nullopt;
        items.push_back(item);
      }
    }
    store[folder] = std::move(items);
  }
  return store;
}

void SaveStore(Store& store) {
  if (store.path.empty()) return;
  std::ofstream out(store.path, std::ios::binary | std::ios::trunc);
  out << store.data.dump(2) << "\n";
  // A failed open also leaves the stream in a failed state, so one test after the writing covers
  // both.
  if (!out) OutputDebugString("MailClient: the data file cannot be written\n");
}

std::shared_ptr<Store> CurrentStore() {
  Current& c = current();
  std::lock_guard<std::mutex> g(c.lock);
  // Loading under the lock keeps two first callers from each making a store of their own.
  if (!c.store) c.store = LoadConfigured();
  return c.store;
}

// Reading and checking come before the lock and the swap, so a file that is refused leaves the
// current store as it was.
bool UseStoreFile(const std::string& path) {
  std::optional<std::string> text = ReadFile(path);
  if (!text) return false;
  std::optional<nlohmann::json> data = ParseStore(*text);
  if (!data) return false;
  Current& c = current();
  std::lock_guard<std::mutex> g(c.lock);
  c.store = MakeStore(std::move(*data), path);
  return true;
}

void ResetStore() {
  Current& c = current();
  std::lock_guard<std::mutex> g(c.lock);
  c.store.reset();
}

std::string StoreText() {
  std::shared_ptr<Store> store = CurrentStore();
  std::lock_guard<std::mutex> g(store->lock);
  return store->data.dump(2);
}

// An empty answer means refusal, since even "{}" is written out with its five folders.
std::string ParseAndWrite(const std::string& text) {
  std::optional<nlohmann::json> data = ParseStore(text);
  // Text that is not valid UTF-8 cannot be written out again: the dump replaces it.
  return data ? data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "";
}

void LogCall(const char* object, DISPID dispid, WORD flags, const DISPPARAMS* params) {
  Call call;
  call.object = object;
  call.dispid = dispid;
  call.flags = flags;
  if (params && params->cArgs > 0 && params->rgvarg) {
    // The first argument is the last one in rgvarg.
    const VARIANT& v = params->rgvarg[params->cArgs - 1];
    call.argType = v.vt;
    // The conversion goes into a variant of its own, leaving the caller's argument untouched. It
    // must be initialised first, as VariantClear runs on it even when no conversion took place.
    VARIANT n;
    VariantInit(&n);
    if (v.vt == VT_BSTR) {
      call.text = platform::com::BstrText(v.bstrVal);
    } else if (SUCCEEDED(VariantChangeType(&n, &v, 0, VT_R8))) {
      // An argument that is neither text nor convertible to a number leaves only its type in the
      // log.
      call.number = n.dblVal;
    }
    VariantClear(&n);
  }
  Hooks& h = hooks();
  std::lock_guard<std::mutex> g(h.lock);
  h.calls.push_back(std::move(call));
}

std::vector<Call> Calls() {
  Hooks& h = hooks();
  std::lock_guard<std::mutex> g(h.lock);
  return h.calls;
}

void ClearCalls() {
  Hooks& h = hooks();
  std::lock_guard<std::mutex> g(h.lock);
  h.calls.clear();
}

void FailCall(DISPID dispid, int successes) {
  Hooks& h = hooks();
  std::lock_guard<std::mutex> g(h.lock);
  h.failing.push_back({dispid, successes});
}

bool CallFails(DISPID dispid) {
  Hooks& h = hooks();
  std::lock_guard<std::mutex> g(h.lock);
  for (auto it = h.failing.begin(); it != h.failing.end(); ++it) {
    if (it->dispid != dispid) continue;
    // With successes at 1, the first call lowers it to 0 and passes, the second fails and removes
    // the entry, and the third finds none and passes. Only the first entry for an id is consulted,
    // so a second one for the same id waits until that is used up.
    if (it->successes-- > 0) return false;
    h.failing.erase(it);
    return true;
  }
  return false;
}

void FailCreate(bool fail) {
  Hooks& h = hooks();
  std::lock_guard<std::mutex> g(h.lock);
  h.createFails = fail;
}

bool CreateFails() {
  Hooks& h = hooks();
  std::lock_guard<std::mutex> g(h.lock);
  return h.createFails;
}

void OffsetCounts(std::vector<int> offsets) {
  Hooks& h = hooks();
  std::lock_guard<std::mutex> g(h.lock);
  h.offsets = std::move(offsets);
}

int CountOffset() {
  Hooks& h = hooks();
  std::lock_guard<std::mutex> g(h.lock);
  // Once the list is used up, counts are reported unchanged.
  if (h.offsets.empty()) return 0;
  int offset = h.offsets.front();
  h.offsets.erase(h.offsets.begin());
  return offset;
}

// The call log is kept; ClearCalls empties that.
void ClearFaults() {
  Hooks& h = hooks();
  std::lock_guard<std::mutex> g(h.lock);
  h.failing.clear();
  h.createFails = false;
  h.offsets.clear();
}

void ObjectMade() { g_live++; }
void ObjectGone() { g_live--; }
long LiveObjects() { return g_live.load(); }

}  // namespace mailclient
