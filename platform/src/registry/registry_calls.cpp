// The Reg calls over the registry tree. An open key's handle holds its path, looked up
// again on every call, so a key deleted meanwhile answers ERROR_KEY_DELETED. The tree is
// read from REG.DAT in the Windows directory on first use (and again when the Windows
// directory changes) and written back whole after every change.
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include "core/handle_table.h"
#include "registry/registry_tree.h"
#include "vlplatform/faults.h"
#include "vlplatform/kernel.h"
#include "vlplatform/registry.h"
#include "winreg.h"

namespace platform::sysreg {

namespace {

// Holds names rather than a Key pointer, so a reload in Loaded or a deletion leaves nothing
// dangling in an open handle.
struct OpenKey : HandleObject {
  int root = 0;
  std::vector<std::string> path;
};

// The lock guards the tree, `loadedFrom` and the key log alike. `loadedFrom` starts empty, which
// no RegistryFile result equals, so the first Loaded call reads the file.
struct Registry {
  std::mutex lock;
  Tree tree;
  std::string loadedFrom;
  std::vector<std::string> keyLog;
};

Registry& reg() {
  static auto* r = new Registry;
  return *r;
}

// Under the lock: the tree of the current Windows directory.
Tree& Loaded(Registry& r) {
  std::string file = RegistryFile();
  if (file != r.loadedFrom) {
    r.loadedFrom = file;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened leaves the text empty, and ReadTree then leaves four empty
    // roots. Keys of the former Windows directory do not linger.
    if (in) text << in.rdbuf();
    ReadTree(text.str(), r.tree);
  }
  return r.tree;
}

// Called under the lock. The text goes to a side file that is then renamed over REG.DAT, so a
// write that fails halfway leaves the former file whole.
LONG Save(Registry& r) {
  std::string file = RegistryFile();
  std::string temp = file + ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << WriteTree(r.tree);
    // Flushing here brings a full disk to light before the rename. The block's end then closes the
    // file, so the rename moves a finished one.
    if (!out.flush()) return ERROR_CANTWRITE;
  }
  return std::rename(temp.c_str(), file.c_str()) == 0 ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

// A key handle's root and path; nullopt for a handle that is no key.
struct Place {
  int root;
  std::vector<std::string> path;
};

// Handle values 1 to 4 are the roots themselves and have no entry in the handle table: value 3
// gives index 2, HKEY_LOCAL_MACHINE, with an empty path. Other values must be registry key handles
// there.
std::optional<Place> PlaceOf(HKEY key) {
  uint16_t v = HandleValue(key);
  if (v >= 1 && v <= kRoots) return Place{v - 1, {}};
  OpenKey* k = Lookup<OpenKey>(key, HandleKind::RegistryKey);
  if (!k) return std::nullopt;
  return Place{k->root, k->path};
}

// The pointer points into the tree, so it is good just while the lock is held and until the key is
// deleted or the tree is read again.
Key* Walk(Tree& tree, const Place& place) {
  Key* key = &tree.roots[place.root];
  for (const std::string& part : place.path) {
    key = key->Sub(part);
    if (!key) return nullptr;
  }
  return key;
}

// The key a handle names, in the loaded tree; the caller holds the registry's lock.
LONG KeyOf(Registry& r, HKEY key, Key** out) {
  std::optional<Place> place = PlaceOf(key);
  if (!place) return ERROR_INVALID_HANDLE;
  *out = Walk(Loaded(r), *place);
  return *out ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

std::string FullPath(const Place& place) {
  std::string s = RootName(place.root);
  for (const std::string& part : place.path) s += '\\' + part;
  return s;
}

LONG HandleFor(const Place& place, PHKEY result) {
  auto k = std::make_unique<OpenKey>();
  k->root = place.root;
  k->path = place.path;
  HKEY h = platform::NewHandle<HKEY>(HandleKind::RegistryKey, std::move(k));
  if (!h) return ERROR_OUTOFMEMORY;
  *result = h;
  return ERROR_SUCCESS;
}

// Opens, or with `create` makes, key\subKey.
LONG OpenOrCreate(HKEY key, LPCSTR subKey, bool create, PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = HKEY{};
  // Checked before the tree is touched, so a simulated failure changes nothing. Plain opens are
  // not subject to it.
  if (create && faults::ShouldFail(faults::Fault::RegistryWrite)) return ERROR_ACCESS_DENIED;
  Registry& r = reg();
  std::lock_guard<std::mutex> g(r.lock);
  std::optional<Place> place = PlaceOf(key);
  if (!place) return ERROR_INVALID_HANDLE;
  Tree& tree = Loaded(r);
  Key* k = Walk(tree, *place);
  if (!k) return ERROR_KEY_DELETED;
  bool made = false;
  std::vector<std::string> parts = SplitPath(subKey);
  // The whole depth is checked before the first AddSub, so a refused call leaves no half-made
  // branch. From a key at level 510 two more parts are accepted (512), three are not.
  if (create && place->path.size() + parts.size() > kMaxDepth) return ERROR_INVALID_PARAMETER;
  for (const std::string& part : parts) {
    Key* next = k->Sub(part);
    if (!next) {
      if (!create) return ERROR_FILE_NOT_FOUND;
      next = k->AddSub(part);
      made = true;
    }
    // Takes the stored spelling, not the caller's, so the new handle and the key log show the name
    // as the key was first made.
    place->path.push_back(next->name);
    k = next;
  }
  if (made) {
    // Opening keys that all exist does not rewrite the file.
    if (LONG rc = Save(r)) return rc;
  }
  if (disposition) *disposition = made ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  // Create calls are logged even when the key was already there; plain opens are not.
  if (create) r.keyLog.push_back(FullPath(*place));
  return HandleFor(*place, result);
}

// Copies `data` out as RegQueryValueEx does.
LONG CopyOut(const std::vector<uint8_t>& data, LPBYTE out, LPDWORD size) {
  // Without a size there is no telling how large the buffer is, so that is accepted just when no
  // buffer is given either.
  if (!size) return out ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  // The caller's capacity must be read before the needed size overwrites it. With 10 bytes stored
  // and room for 4, the caller gets ERROR_MORE_DATA and a size of 10 to retry with.
  DWORD have = *size;
  *size = static_cast<DWORD>(data.size());
  if (!out) return ERROR_SUCCESS;
  if (have < data.size()) return ERROR_MORE_DATA;
  std::copy(data.begin(), data.end(), out);
  return ERROR_SUCCESS;
}

}  // namespace

std::string RegistryFile() { return WindowsDirectory() + "/REG.DAT"; }

std::vector<std::string> KeyLog() {
  std::lock_guard<std::mutex> g(reg().lock);
  return reg().keyLog;
}

void ClearKeyLog() {
  std::lock_guard<std::mutex> g(reg().lock);
  reg().keyLog.clear();
}

size_t OpenKeys() { return LiveHandleCount(HandleKind::RegistryKey); }

// Works on a tree of its own, so it needs no lock and leaves the loaded registry alone. Lines that
// do not parse are missing from the answer.
std::string ParseAndWrite(const std::string& fileText) {
  Tree tree;
  ReadTree(fileText, tree);
  return WriteTree(tree);
}

}  // namespace platform::sysreg

using namespace platform;
using namespace platform::sysreg;

extern "C" {

LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result) {
  return OpenOrCreate(key, subKey, true, result, nullptr);
}

// The unnamed arguments are ignored, so neither options nor access rights change the outcome.
LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                    PHKEY result, LPDWORD disposition) {
  return OpenOrCreate(key, subKey, true, result, disposition);
}

LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result) {
  return OpenOrCreate(key, subKey, false, result, nullptr);
}

LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
  return OpenOrCreate(key, subKey, false, result, nullptr);
}

LONG RegCloseKey(HKEY key) {
  uint16_t v = HandleValue(key);
  // A root has nothing to release and stays usable after being closed.
  if (v >= 1 && v <= kRoots) return ERROR_SUCCESS;
  return ReleaseHandle(v, HandleKind::RegistryKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// Each change is saved before its call returns, so there is nothing to write here and just the
// handle is checked.
LONG RegFlushKey(HKEY key) { return PlaceOf(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

LONG RegDeleteKey(HKEY key, LPCSTR subKey) {
  std::vector<std::string> parts = SplitPath(subKey);
  // An empty name would mean the key itself; refusing it also keeps the roots from being deleted.
  if (parts.empty()) return ERROR_ACCESS_DENIED;
  Registry& r = reg();
  std::lock_guard<std::mutex> g(r.lock);
  Key* parent = nullptr;
  if (LONG rc = KeyOf(r, key, &parent)) return rc;
  for (size_t i = 0; i + 1 < parts.size(); i++) {
    parent = parent->Sub(parts[i]);
    if (!parent) return ERROR_FILE_NOT_FOUND;
  }
  Key* victim = parent->Sub(parts.back());
  if (!victim) return ERROR_FILE_NOT_FOUND;
  // A key with sub-keys is refused, so a branch has to be deleted from its leaves up. Values do
  // not stand in the way.
  if (!victim->subkeys.empty()) return ERROR_ACCESS_DENIED;
  std::erase_if(parent->subkeys, [&](const auto& k) { return k.get() == victim; });
  return Save(r);
}

LONG RegDeleteValue(HKEY key, LPCSTR valueName) {
  Registry& r = reg();
  std::lock_guard<std::mutex> g(r.lock);
  Key* k = nullptr;
  if (LONG rc = KeyOf(r, key, &k)) return rc;
  Value* v = k->Find(valueName ? valueName : "");
  if (!v) return ERROR_FILE_NOT_FOUND;
  // Find points into the vector, so the difference from its start is the value's index.
  k->values.erase(k->values.begin() + (v - k->values.data()));
  return Save(r);
}

LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
  // Null data with size 0 is allowed and stores an empty value.
  if (!data && size) return ERROR_INVALID_PARAMETER;
  if (faults::ShouldFail(faults::Fault::RegistryWrite)) return ERROR_ACCESS_DENIED;
  Registry& r = reg();
  std::lock_guard<std::mutex> g(r.lock);
  Key* k = nullptr;
  if (LONG rc = KeyOf(r, key, &k)) return rc;
  std::string name = valueName ? valueName : "";
  Value* v = k->Find(name);
  if (!v) {
    // The pointer is taken after the push, since growing the vector may move its values. An
    // existing value keeps the spelling of its name.
    k->values.push_back(Value{name, REG_NONE, {}});
    v = &k->values.back();
  }
  v->type = type;
  v->data.assign(data, data + size);
  return Save(r);
}

LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  Registry& r = reg();
  std::lock_guard<std::mutex> g(r.lock);
  Key* k = nullptr;
  if (LONG rc = KeyOf(r, key, &k)) return rc;
  Value* v = k->Find(valueName ? valueName : "");
  if (!v) return ERROR_FILE_NOT_FOUND;
  // The type is given even when CopyOut then answers ERROR_MORE_DATA.
  if (type) *type = v->type;
  return CopyOut(v->data, data, size);
}

// Built from the public calls, each of which takes the lock by itself. The lock is not recursive,
// so it must not be held here.
LONG RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD) {
  if (type != REG_SZ || !data) return ERROR_INVALID_PARAMETER;
  HKEY sub{};
  if (LONG rc = RegCreateKey(key, subKey, &sub)) return rc;
  // The length comes from the text, not from the caller's last argument: "abc" is stored as 4
  // bytes with its ending zero.
  LONG rc = RegSetValueEx(sub, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                          static_cast<DWORD>(std::strlen(data) + 1));
  RegCloseKey(sub);
  return rc;
}

LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, LONG* size) {
  HKEY sub{};
  if (LONG rc = RegOpenKey(key, subKey, &sub)) return rc;
  DWORD type = REG_SZ;
  std::vector<uint8_t> data;
  DWORD bytes = 0;
  // The first call has no buffer and just learns the size; the second fills a buffer of that size.
  LONG rc = RegQueryValueEx(sub, nullptr, nullptr, &type, nullptr, &bytes);
  if (rc == ERROR_SUCCESS) {
    data.resize(bytes);
    rc = RegQueryValueEx(sub, nullptr, nullptr, &type, data.data(), &bytes);
  }
  RegCloseKey(sub);
  // A key without a default value reads as an empty text, so the caller gets one zero byte and a
  // size of 1. A missing key has already returned above.
  if (rc == ERROR_FILE_NOT_FOUND) {
    data.clear();
  } else if (rc != ERROR_SUCCESS) {
    return rc;
  } else if (type != REG_SZ) {
    return ERROR_INVALID_PARAMETER;
  }
  // A text stored without its ending zero gets one here, so 3 stored bytes "abc" are answered as
  // 4.
  if (data.empty() || data.back() != 0) data.push_back(0);
  if (!size) return value ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  LONG have = *size;
  *size = static_cast<LONG>(data.size());
  if (!value) return ERROR_SUCCESS;
  if (have < static_cast<LONG>(data.size())) return ERROR_MORE_DATA;
  std::memcpy(value, data.data(), data.size());
  return ERROR_SUCCESS;
}

LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD size) {
  Registry& r = reg();
  std::lock_guard<std::mutex> g(r.lock);
  Key* k = nullptr;
  if (LONG rc = KeyOf(r, key, &k)) return rc;
  // Indexes follow the order of creation, and deleting a key moves the later ones down by one. A
  // caller that deletes while enumerating should ask for index 0 again or count downwards.
  if (index >= k->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  const std::string& sub = k->subkeys[index]->name;
  // The size must leave room for the ending zero: "Fonts" needs 6.
  if (!name || size < sub.size() + 1) return ERROR_MORE_DATA;
  std::memcpy(name, sub.c_str(), sub.size() + 1);
  return ERROR_SUCCESS;
}

}  // extern "C"
