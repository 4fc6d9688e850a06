// Class objects: those registered by CoRegisterClassObject, and in-process servers named
// in the registry, loaded once and kept until CoFreeUnusedLibraries finds them unused.
#include <mutex>
#include <string>
#include <vector>

#include "com/apartment.h"
#include "objbase.h"
#include "vlplatform/modules.h"

namespace platform::com {

namespace {

// The list owns one reference to each object, taken on registration and given up on revocation.
struct Registered {
  DWORD cookie;
  CLSID clsid;
  IUnknown* object;
};

// Each entry stands for one held use of its library. canUnloadNow may be null, and such a server
// stays loaded.
struct Server {
  HINSTANCE module;
  LPFNGETCLASSOBJECT getClassObject;
  LPFNCANUNLOADNOW canUnloadNow;
};

// One mutex guards both lists and the cookie counter.
struct Classes {
  std::mutex lock;
  std::vector<Registered> registered;
  DWORD nextCookie = 1;
  std::vector<Server> servers;
};

Classes& classes() {
  static auto* c = new Classes;
  return *c;
}

std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

std::string KeyText(REFCLSID clsid) {
  // A GUID in braces takes 38 characters, plus the terminator.
  OLECHAR text[39];
  StringFromGUID2(clsid, text, 39);
  return Narrow(text);
}

// The server's DllGetClassObject, loading its library on first use.
HRESULT ServerEntry(REFCLSID clsid, LPFNGETCLASSOBJECT& entry) {
  std::string key = "CLSID\\" + KeyText(clsid) + "\\InprocServer32";
  char path[512];
  LONG size = sizeof(path);
  if (RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), path, &size) != ERROR_SUCCESS || !path[0]) {
    return REGDB_E_CLASSNOTREG;
  }
  HINSTANCE module = LoadLibrary(path);
  // LoadLibrary reports failure as a value below 32, so a null test alone would let error codes
  // through as modules.
  if (HandleValue(module) < 32) return CO_E_DLLNOTFOUND;
  Classes& c = classes();
  std::lock_guard<std::mutex> g(c.lock);
  for (const Server& s : c.servers) {
    if (s.module == module) {
      // LoadLibrary counted another use although the library is listed already, for instance
      // because two classes share it. Giving that use back keeps the count at one per entry, so a
      // single FreeLibrary can later unload it.
      FreeLibrary(module);  // one use of the library is held for as long as it is listed
      entry = s.getClassObject;
      return S_OK;
    }
  }
  auto* get = platform::ProcAs<HRESULT(REFCLSID, REFIID, void**)>(
      GetProcAddress(module, "DllGetClassObject"));
  auto* unload = platform::ProcAs<HRESULT()>(GetProcAddress(module, "DllCanUnloadNow"));
  // Only DllGetClassObject is required; without it the library is released and not listed, so the
  // next request tries again.
  if (!get) {
    FreeLibrary(module);
    return CO_E_ERRORINDLL;
  }
  c.servers.push_back(Server{module, get, unload});
  entry = get;
  return S_OK;
}

}  // namespace

}  // namespace platform::com

using namespace platform::com;

extern "C" {

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID, REFIID riid, LPVOID* object) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  if (!CurrentApartment()) return CO_E_NOTINITIALIZED;
  IUnknown* found = nullptr;
  {
    Classes& c = classes();
    std::lock_guard<std::mutex> g(c.lock);
    // Registered objects come before registry servers, whatever the context flags say. If a class
    // is registered twice, the earlier registration wins.
    for (const Registered& r : c.registered) {
      if (r.clsid == clsid) {
        found = r.object;
        // Taken under the lock so that a revocation on another thread can't destroy the object
        // before it is queried. The query itself runs unlocked, since the object's code may call
        // back into these functions.
        found->AddRef();
        break;
      }
    }
  }
  if (found) {
    HRESULT hr = found->QueryInterface(riid, object);
    found->Release();
    return hr;
  }
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  LPFNGETCLASSOBJECT entry = nullptr;
  HRESULT hr = ServerEntry(clsid, entry);
  if (FAILED(hr)) return hr;
  return entry(clsid, riid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID riid,
                         LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  IClassFactory* factory = nullptr;
  HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory,
                                reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  hr = factory->CreateInstance(outer, riid, object);
  // The factory is needed only for this one creation, so its reference goes whether or not
  // CreateInstance succeeded.
  factory->Release();
  return hr;
}

HRESULT CoRegisterClassObject(REFCLSID clsid, LPUNKNOWN classObject, DWORD, DWORD, LPDWORD cookie) {
  if (!classObject || !cookie) return E_INVALIDARG;
  if (!CurrentApartment()) return CO_E_NOTINITIALIZED;
  Classes& c = classes();
  std::lock_guard<std::mutex> g(c.lock);
  // The context and flags arguments are ignored, so an object serves repeated requests until its
  // cookie is revoked. Cookies count up from 1.
  classObject->AddRef();
  *cookie = c.nextCookie++;
  c.registered.push_back(Registered{*cookie, clsid, classObject});
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  IUnknown* gone = nullptr;
  {
    Classes& c = classes();
    std::lock_guard<std::mutex> g(c.lock);
    for (auto it = c.registered.begin(); it != c.registered.end(); ++it) {
      if (it->cookie == cookie) {
        gone = it->object;
        c.registered.erase(it);
        break;
      }
    }
  }
  if (!gone) return E_INVALIDARG;
  // Released after the lock is gone, because a last release runs the object's destructor, which
  // may itself use the class list.
  gone->Release();
  return S_OK;
}

void CoFreeUnusedLibraries() {
  std::vector<HINSTANCE> unused;
  {
    Classes& c = classes();
    std::lock_guard<std::mutex> g(c.lock);
    // Only servers that answer S_OK leave the list. Their modules are gathered here and freed
    // after unlocking, as unloading runs library code that could need the same mutex.
    std::erase_if(c.servers, [&](const Server& s) {
      if (!s.canUnloadNow || s.canUnloadNow() != S_OK) return false;
      unused.push_back(s.module);
      return true;
    });
  }
  for (HINSTANCE m : unused) FreeLibrary(m);
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid) {
  if (!progId || !clsid) return E_INVALIDARG;
  *clsid = GUID_NULL;
  std::u16string id = progId;
  if (id.empty() || id.size() > 200) return CO_E_CLASSSTRING;
  std::string key;
  for (char16_t ch : id) {
    // A backslash would reach into a subkey, and non-ASCII characters have no place in the narrow
    // key, so both are refused. "App.Doc" becomes "App.Doc\CLSID".
    if (ch >= 0x80 || ch == u'\\') return CO_E_CLASSSTRING;
    key += static_cast<char>(ch);
  }
  key += "\\CLSID";
  char text[64];
  LONG size = sizeof(text);
  if (RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), text, &size) != ERROR_SUCCESS) {
    return CO_E_CLASSSTRING;
  }
  OLECHAR wide[64];
  size_t i = 0;
  // Stops at 63 characters so the terminator fits in the last slot. The cast to unsigned char
  // keeps bytes of 0x80 and above from being sign-extended.
  for (; text[i] && i < 63; i++) wide[i] = static_cast<unsigned char>(text[i]);
  wide[i] = 0;
  return CLSIDFromString(wide, clsid);
}

}  // extern "C"
