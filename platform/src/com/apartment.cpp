// CoInitialize, CoUninitialize, calls into apartments and CoGetObjectContext.
#include "com/apartment.h"

#include <optional>

#include "objbase.h"

namespace platform::com {

namespace {

// One record for the whole process, held by a pointer that is not deleted, so it outlasts the
// threads that join and leave. Its alive flag stays true because End clears that flag only for
// single-threaded apartments.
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

  // Object contexts may still share the record after this thread lets go, so alive is cleared
  // first to make their later calls fail. The null test makes a second End harmless, as when the
  // thread exits after its last CoUninitialize.
  void End() {
    if (!apartment) return;
    if (apartment->singleThreaded) apartment->alive = false;
    apartment.reset();
    inits = 0;
  }
  ~ComThread() { End(); }
};
thread_local ComThread t_com;

// Keeps the apartment record, not the apartment itself, alive: a context may outlast its thread's
// COM use and then answers RPC_E_DISCONNECTED.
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
    // Multithreaded apartments, and callers already on the apartment's thread, run the callback
    // directly; other callers have it run on the owning thread through its queue.
    if (!apartment_->singleThreaded || apartment_->thread == std::this_thread::get_id()) {
      return callback(data);
    }
    std::optional<LRESULT> result = window::SendToThread(
        apartment_->queue, [&]() -> LRESULT { return callback(data); });
    // An empty result means the callback gave no answer, which is reported as a disconnection.
    return result ? static_cast<HRESULT>(*result) : RPC_E_DISCONNECTED;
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
    // A refused mode change leaves the count alone, so it must not be matched by a CoUninitialize.
    // Two successful calls return S_OK then S_FALSE, bring inits to 2, and need two CoUninitialize
    // calls.
    if (t.apartment->singleThreaded != single) return RPC_E_CHANGED_MODE;
    t.inits++;
    return S_FALSE;
  }
  if (!single) {
    t.apartment = TheMultithreaded();
  } else {
    auto a = std::make_shared<Apartment>();
    a->thread = std::this_thread::get_id();
    a->queue = platform::window::CurrentQueue();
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
  // Gives up the reference the context was created with. After a successful query the caller's
  // reference remains; after a failed one the count reaches 0 and the context deletes itself.
  context->Release();
  return hr;
}

}  // extern "C"
