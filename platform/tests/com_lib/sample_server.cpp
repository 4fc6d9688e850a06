// A small in-process server: one class whose objects double numbers, its class object, and
// DllCanUnloadNow answering S_OK once no object and no lock is left.
#include <atomic>

#include "com_sample.h"

namespace {

// A client enters through DllGetClassObject, gets the single class object, and has it create
// Sample objects that count their own references. g_live ties the parts together: it counts living
// samples plus server locks, and DllCanUnloadNow reads it to decide whether the library may go.
// References to the class object are not counted there, so a client that keeps only the class
// object must hold a lock to keep the library loaded.
std::atomic<long> g_live{0};

class Sample final : public IComSample {
 public:
  Sample() { g_live++; }
  ~Sample() { g_live--; }
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (riid != IID_IUnknown && riid != IID_IComSample) return E_NOINTERFACE;
    *object = static_cast<IComSample*>(this);
    // The caller receives a reference of its own and must release it.
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    // The new count is kept in a local because refs_ no longer exists after the delete.
    ULONG n = --refs_;
    if (n == 0) delete this;
    return n;
  }
  HRESULT Twice(LONG in, LONG* out) override {
    if (!out) return E_POINTER;
    *out = 2 * in;
    return S_OK;
  }

 private:
  // Starts at 1, the reference held by whoever called new.
  std::atomic<ULONG> refs_{1};
};

class Factory final : public IClassFactory {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    return S_OK;
  }
  // The one class object lives as long as the library.
  ULONG AddRef() override { return 2; }
  // The fixed answer never reaches 0, and nothing is deleted, because the factory is a static
  // object.
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    auto* sample = new Sample;
    HRESULT hr = sample->QueryInterface(riid, object);
    // Drops the reference from new. On success the count goes 1, 2, 1 and the caller holds the
    // last one; if the interface is unknown it goes 1, 0 and the sample is deleted.
    sample->Release();
    return hr;
  }
  HRESULT LockServer(BOOL lock) override {
    // Locks are counted together with objects, so each lock needs a matching unlock before the
    // library can be unloaded.
    lock ? g_live++ : g_live--;
    return S_OK;
  }
};

Factory g_factory;

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid,
                                                                            REFIID riid,
                                                                            void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != CLSID_ComSample) return CLASS_E_CLASSNOTAVAILABLE;
  return g_factory.QueryInterface(riid, object);
}

extern "C" __attribute__((visibility("default"))) HRESULT DllCanUnloadNow() {
  return g_live == 0 ? S_OK : S_FALSE;
}
