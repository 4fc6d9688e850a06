// CoInitialize, CoUninitialize, the apartments' windows and CoGetObjectContext.
#include "com/apartment.h"

#include <mutex>

#include "objbase.h"

namespace platform::com {

namespace {

constexpr UINT kApartmentCall = WM_USER + 1;
constexpr char kWindowClass[] = "VLComApartment";

struct Call {
  PFNCONTEXTCALL callback = nullptr;
  ComCallData* data = nullptr;
  HRESULT result = S_OK;
  bool ran = false;
};

LRESULT CALLBACK ApartmentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kApartmentCall) {
    auto* call = reinterpret_cast<Call*>(lParam);
    call->result = call->callback(call->data);
    call->ran = true;
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

bool RegisterWindowClass() {
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = ApartmentProc;
    wc.lpszClassName = kWindowClass;
    ok = RegisterClass(&wc) != 0;
  });
  return ok;
}

std::shared_ptr<Apartment> TheMultithreaded() {
  static auto* mta = new std::shared_ptr<Apartment>([] {
    auto a = std::make_shared<Apartment>();
    a->singleThreaded = false;
    return a;
  }());
  return *mta;
}

// The thread's COM state; a thread that ends without its last CoUninitialize still ends
// its apartment.
struct ComThread {
  int inits = 0;
  std::shared_ptr<Apartment> apartment;

  void End() {
    if (!apartment) return;
    if (apartment->singleThreaded) {
      apartment->alive = false;
      if (HandleValue(apartment->window)) DestroyWindow(apartment->window);
    }
    apartment.reset();
    inits = 0;
  }
  ~ComThread() { End(); }
};
thread_local ComThread t_com;

class ObjectContext final : public IContextCallback {
 public:
  explicit ObjectContext(std::shared_ptr<Apartment> apartment) : apartment_(std::move(apartment)) {}

  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (riid != IID_IUnknown && riid != IID_IContextCallback) return E_NOINTERFACE;
    *object = static_cast<IContextCallback*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG Release() override {
    LONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }

  HRESULT ContextCallback(PFNCONTEXTCALL callback, ComCallData* data, REFIID, int,
                          IUnknown*) override {
    if (!callback) return E_INVALIDARG;
    if (!apartment_->alive) return RPC_E_DISCONNECTED;
    if (!apartment_->singleThreaded || apartment_->thread == std::this_thread::get_id()) {
      return callback(data);
    }
    Call call;
    call.callback = callback;
    call.data = data;
    SendMessage(apartment_->window, kApartmentCall, 0, reinterpret_cast<LPARAM>(&call));
    return call.ran ? call.result : RPC_E_DISCONNECTED;
  }

 private:
  std::shared_ptr<Apartment> apartment_;
  LONG refs_ = 1;
};

}  // namespace

std::shared_ptr<Apartment> CurrentApartment() { return t_com.apartment; }

}  // namespace platform::com

using namespace platform::com;

extern "C" {

HRESULT CoInitialize(LPVOID reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit) {
  if (reserved) return E_INVALIDARG;
  bool single = (coInit & COINIT_APARTMENTTHREADED) != 0;
  ComThread& t = t_com;
  if (t.apartment) {
    if (t.apartment->singleThreaded != single) return RPC_E_CHANGED_MODE;
    t.inits++;
    return S_FALSE;
  }
  if (!single) {
    t.apartment = TheMultithreaded();
  } else {
    auto a = std::make_shared<Apartment>();
    a->thread = std::this_thread::get_id();
    if (!RegisterWindowClass()) return E_OUTOFMEMORY;
    a->window =
        CreateWindow(kWindowClass, "", WS_POPUP, 0, 0, 0, 0, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    if (!a->window) return E_OUTOFMEMORY;
    t.apartment = a;
  }
  t.inits = 1;
  return S_OK;
}

void CoUninitialize() {
  ComThread& t = t_com;
  if (!t.apartment) return;
  if (--t.inits == 0) t.End();
}

HRESULT CoGetObjectContext(REFIID riid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  std::shared_ptr<Apartment> a = CurrentApartment();
  if (!a) return CO_E_NOTINITIALIZED;
  auto* context = new ObjectContext(a);
  HRESULT hr = context->QueryInterface(riid, object);
  context->Release();
  return hr;
}

}  // extern "C"
