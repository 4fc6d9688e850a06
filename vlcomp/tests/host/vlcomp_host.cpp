// An automation client in a process of its own: it knows the server only by its program id
// in the registry of its Windows directory. It reads the contacts, then the notes on a worker
// thread with a callback, and prints what it found:
//   contacts <n>
//   callback <cookie> <same thread: 1 or 0>
//   notes <n>
#include <cstdio>
#include <thread>

#include "vlcomp.h"
#include "vltest_automation.h"
#include "winuser.h"

namespace {

class Callback final : public IVLKReadCallback {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    *object = nullptr;
    if (riid != IID_IUnknown && riid != IID_IDispatch) return E_NOINTERFACE;
    *object = this;
    return S_OK;
  }
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT ReadComplete(LONG cookie) override {
    cookie_ = cookie;
    sameThread_ = std::this_thread::get_id() == client_;
    done_ = true;
    return S_OK;
  }
  std::thread::id client_ = std::this_thread::get_id();
  LONG cookie_ = 0;
  bool sameThread_ = false;
  bool done_ = false;
};

IVLKCollection* Collection(IDispatch* root, DISPID member, const IID& iid) {
  vltest::Var made = vltest::Call(root, member, {});
  IVLKCollection* c = nullptr;
  if (made.dispatch()) made.dispatch()->QueryInterface(iid, reinterpret_cast<void**>(&c));
  return c;
}

}  // namespace

int main() {
  if (FAILED(CoInitialize(nullptr))) return 2;
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(u"VLKOutLook.Comp", &clsid))) return 3;
  IDispatch* root = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                              reinterpret_cast<void**>(&root)))) {
    return 4;
  }
  IVLKCollection* contacts = Collection(root, 4, IID_IVLKContacts);
  if (!contacts) return 5;
  contacts->ReadData();
  LONG n = 0;
  contacts->get_Count(&n);
  std::printf("contacts %d\n", static_cast<int>(n));
  contacts->Release();

  IVLKCollection* notes = Collection(root, 5, IID_IVLKNotes);
  if (!notes) return 6;
  Callback cb;
  if (notes->ReadAsyncData(&cb, 42) != 1) return 7;
  for (int i = 0; i < 10000 && !cb.done_; i++) {
    MSG msg;
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    Sleep(1);
  }
  std::printf("callback %d %d\n", static_cast<int>(cb.cookie_), cb.sameThread_ ? 1 : 0);
  notes->get_Count(&n);
  std::printf("notes %d\n", static_cast<int>(n));
  notes->Release();
  root->Release();
  Sleep(100);  // the worker ends after its callback
  CoUninitialize();
  return 0;
}
