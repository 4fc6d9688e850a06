// COM as a client uses it: apartments per thread, objects created by class or program id
// from the registry and an in-process server, class objects registered at run time, and
// calls into another thread's apartment running on that thread.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "com_lib/com_sample.h"
#include "objbase.h"
#include "vlplatform/dispatch.h"
#include "vlplatform/modules.h"
#include "vlplatform/threads.h"
#include "windows.h"
#include "winreg.h"

namespace {

// The tests call the COM functions as a client would and check both the answers and the side
// effects: which library is loaded, which reference counts change and which thread a call ran on.
// Class tests write registry entries with RegisterSample, then create objects through the sample
// server or a factory of their own. Apartment tests start threads that hand out an
// IContextCallback, and RecordThread reports where a call through it ran. Each successful
// CoInitialize is paired with a CoUninitialize, except where a worker leaves it out on purpose.
// Registry entries are shared, so tests that need the sample server register it again first.
constexpr char kSampleKey[] = "CLSID\\{5A3E0C11-7B2D-4E60-9A41-0C2B7710E53D}";
// An id that these tests never register, for the class-not-found answer.
constexpr CLSID kUnknownClass = {0x11111111, 0x2222, 0x3333, {4, 4, 5, 5, 5, 5, 5, 5}};

// Registers the sample server under its class id and the program id "Sample.Server".
void RegisterSample(const char* server = "C:\\WINDOWS\\SYSTEM\\COMSAMP.DLL") {
  // Maps the Windows file name to the shared library that is actually loaded.
  platform::AddLibraryName("COMSAMP.DLL", "libcom_sample.so");
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, (std::string(kSampleKey) + "\\InprocServer32").c_str(),
                        REG_SZ, server, 0),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Sample.Server\\CLSID", REG_SZ,
                        "{5A3E0C11-7B2D-4E60-9A41-0C2B7710E53D}", 0),
            ERROR_SUCCESS);
}

TEST(ComApartments, EachThreadInitialisesItsOwn) {
  // Starts as a non-null pointer, so that the null found afterwards shows that the failing call
  // cleared it.
  void* object = &object;
  EXPECT_EQ(CoCreateInstance(CLSID_ComSample, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
            CO_E_NOTINITIALIZED);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(CoGetObjectContext(IID_IContextCallback, &object), CO_E_NOTINITIALIZED);
  int reserved = 0;
  EXPECT_EQ(CoInitialize(&reserved), E_INVALIDARG);
  // The calls are counted per thread. From here the count goes 1, 2, stays 2 for the refused
  // change of mode, then 1, 2, 1, 0.
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "each further call wants its own CoUninitialize";
  // A refused change of mode does not count as an initialisation, so it gets no CoUninitialize.
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
  CoUninitialize();
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE) << "still initialised";
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(CoGetObjectContext(IID_IContextCallback, &object), CO_E_NOTINITIALIZED);
  // The count is back to 0, so the thread is free to choose the other kind of apartment.
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK) << "the mode may change after";
  CoUninitialize();
}

TEST(ComClasses, CreatedByProgramIdThroughTheRegistry) {
  RegisterSample();
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  CLSID clsid{};
  // The id was registered as "Sample.Server"; the lower case shows that the lookup ignores case.
  ASSERT_EQ(CLSIDFromProgID(u"sample.server", &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_ComSample);

  IComSample* sample = nullptr;
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IComSample,
                             reinterpret_cast<void**>(&sample)),
            S_OK);
  LONG twice = 0;
  EXPECT_EQ(sample->Twice(21, &twice), S_OK);
  EXPECT_EQ(twice, 42);
  ASSERT_NE(GetModuleHandle("COMSAMP.DLL"), HMODULE{});
  // Asks for unused libraries to be unloaded while the sample is alive. The server counts one
  // object and answers S_FALSE, so it has to stay.
  CoFreeUnusedLibraries();
  EXPECT_NE(GetModuleHandle("COMSAMP.DLL"), HMODULE{}) << "kept while its object lives";

  void* other = &other;
  // The server does make a sample here, but it lacks the interface and is deleted at once, so it
  // does not keep the library loaded later on.
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr);
  // Passing an outer object asks for aggregation, which the sample's factory turns down.
  EXPECT_EQ(CoCreateInstance(clsid, sample, CLSCTX_ALL, IID_IUnknown, &other),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &other),
            REGDB_E_CLASSNOTREG)
      << "only in-process servers are found in the registry";
  EXPECT_EQ(CoCreateInstance(kUnknownClass, nullptr, CLSCTX_ALL, IID_IUnknown, &other),
            REGDB_E_CLASSNOTREG);

  // This was the last living sample. The server now answers S_OK, and the next
  // CoFreeUnusedLibraries can unload it.
  sample->Release();
  CoFreeUnusedLibraries();
  EXPECT_EQ(GetModuleHandle("COMSAMP.DLL"), HMODULE{}) << "unloaded once nothing of it is used";
  ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IComSample,
                             reinterpret_cast<void**>(&sample)),
            S_OK)
      << "and loaded again when wanted";
  sample->Release();
  CoUninitialize();
}

TEST(ComClasses, ServersThatCannotServe) {
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  void* object = nullptr;
  // Overwrites the server path under the same class id. Each of the three registrations in this
  // test leads to a different failure.
  RegisterSample("C:\\NOWHERE\\MISSING.DLL");
  EXPECT_EQ(CoCreateInstance(CLSID_ComSample, nullptr, CLSCTX_ALL, IID_IUnknown, &object),
            CO_E_DLLNOTFOUND);
  platform::AddLibraryName("KPLAIN.DLL", "libkernel_plain.so");
  RegisterSample("KPLAIN.DLL");
  EXPECT_EQ(CoCreateInstance(CLSID_ComSample, nullptr, CLSCTX_ALL, IID_IUnknown, &object),
            CO_E_ERRORINDLL)
      << "a library without DllGetClassObject";
  EXPECT_EQ(GetModuleHandle("KPLAIN.DLL"), HMODULE{}) << "and not kept loaded";
  // An empty path counts as no server at all, so the answer is that the class is not registered,
  // not that a library is missing.
  RegisterSample("");
  EXPECT_EQ(CoCreateInstance(CLSID_ComSample, nullptr, CLSCTX_ALL, IID_IUnknown, &object),
            REGDB_E_CLASSNOTREG);
  CoUninitialize();
}

TEST(ComClasses, ProgramIdsThatNameNoClass) {
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Bad.Text\\CLSID", REG_SZ, "{not an id}", 0),
            ERROR_SUCCESS);
  std::string longText(100, 'A');
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Long.Text\\CLSID", REG_SZ, longText.c_str(), 0),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, "Outer\\Inner\\CLSID", REG_SZ,
                        "{5A3E0C11-7B2D-4E60-9A41-0C2B7710E53D}", 0),
            ERROR_SUCCESS);
  // The names cover an empty id, one without an entry, text that is not a class id, text too long
  // for one, a path with a backslash and a letter outside ASCII. "Outer\Inner" has a valid class
  // id stored under it and is still refused.
  const char16_t* names[] = {u"", u"Not.Registered", u"Bad.Text", u"Long.Text", u"Outer\\Inner",
                             u"Caf\u00E9"};
  for (const char16_t* name : names) {
    // Starts as a valid id, so that GUID_NULL afterwards shows that the failure cleared it.
    CLSID clsid = CLSID_ComSample;
    EXPECT_EQ(CLSIDFromProgID(name, &clsid), CO_E_CLASSSTRING) << platform::com::Utf8(name);
    EXPECT_EQ(clsid, GUID_NULL);
  }
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromProgID(nullptr, &clsid), E_INVALIDARG);
}

// A class object registered by the program itself, counting what it makes.
struct LocalFactory : IClassFactory {
  // The test keeps the factory on its stack and holds this first reference, so Release only counts
  // and never deletes.
  LONG refs = 1;
  int made = 0;
  HRESULT QueryInterface(REFIID riid, void** out) override {
    *out = nullptr;
    if (riid != IID_IUnknown && riid != IID_IClassFactory) return E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT CreateInstance(IUnknown*, REFIID, void** out) override {
    // Counting the call and then failing with E_NOTIMPL marks this factory: the sample server's
    // factory never gives that answer, so a test can tell which of the two was asked.
    made++;
    *out = nullptr;
    return E_NOTIMPL;
  }
  HRESULT LockServer(BOOL) override { return S_OK; }
};

TEST(ComClasses, RegisteredClassObjectsComeBeforeTheRegistry) {
  RegisterSample();
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  LocalFactory factory;
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_ComSample, &factory, CLSCTX_INPROC_SERVER,
                                  REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  EXPECT_EQ(factory.refs, 2) << "the registration holds a reference";
  void* object = nullptr;
  // The sample server is in the registry too and would have succeeded, so E_NOTIMPL shows that the
  // registered factory came first.
  EXPECT_EQ(CoCreateInstance(CLSID_ComSample, nullptr, CLSCTX_ALL, IID_IUnknown, &object),
            E_NOTIMPL);
  EXPECT_EQ(factory.made, 1);
  EXPECT_EQ(CoCreateInstance(CLSID_ComSample, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &object),
            E_NOTIMPL)
      << "whatever the context asked for";
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  EXPECT_EQ(factory.refs, 1);
  // The cookie was used up by the first revoke and names nothing any more.
  EXPECT_EQ(CoRevokeClassObject(cookie), E_INVALIDARG);
  ASSERT_EQ(CoCreateInstance(CLSID_ComSample, nullptr, CLSCTX_ALL, IID_IUnknown, &object), S_OK)
      << "the registry's server again";
  static_cast<IUnknown*>(object)->Release();
  // Still 2, one for each creation while registered; the creation after the revoke did not come
  // here.
  EXPECT_EQ(factory.made, 2);
  CoUninitialize();
}

// Calls into an apartment: each records the thread it ran on.
HRESULT RecordThread(ComCallData* data) {
  // dwReserved carries the thread id back to the caller, and dwDispid chooses the HRESULT to
  // answer, so a test can check both directions.
  data->dwReserved = GetCurrentThreadId();
  return static_cast<HRESULT>(data->dwDispid);
}
HRESULT Quit(ComCallData*) {
  // Posts the quit message to the thread this runs on, which is why it has to be called through
  // the worker's context to end the worker's loop.
  PostQuitMessage(0);
  return S_OK;
}

// Shared between a test and the thread it starts. It lives on the test's stack, so the test has to
// wait for the thread before it goes out of scope.
struct Worker {
  std::promise<IContextCallback*> context;
  bool uninitialise = true;
  DWORD id = 0;
};

// A thread with its own apartment that takes calls until one tells it to quit.
DWORD ApartmentThread(LPVOID parameter) {
  auto* w = static_cast<Worker*>(parameter);
  // Written before the promise is set, so a test that has received the context can read the id
  // without further locking.
  w->id = GetCurrentThreadId();
  IContextCallback* context = nullptr;
  if (CoInitialize(nullptr) != S_OK ||
      CoGetObjectContext(IID_IContextCallback, reinterpret_cast<void**>(&context)) != S_OK) {
    // The promise is fulfilled on failure as well; otherwise the test would wait for the context
    // without end.
    w->context.set_value(nullptr);
    return 1;
  }
  w->context.set_value(context);
  // Calls from other threads are taken while this loop runs. GetMessage answers 0 for the quit
  // message, which ends it.
  MSG msg;
  while (GetMessage(&msg, HWND{}, 0, 0)) DispatchMessage(&msg);
  if (w->uninitialise) CoUninitialize();
  return 0;
}

TEST(ComApartments, CallsRunOnTheApartmentsOwnThreadUntilItEnds) {
  // The apartment ends in two ways, by CoUninitialize or by its thread simply ending, and later
  // calls must be refused in both.
  for (bool uninitialise : {true, false}) {
    Worker w;
    w.uninitialise = uninitialise;
    HANDLE thread = CreateThread(nullptr, 0, ApartmentThread, &w, 0, nullptr);
    ASSERT_NE(thread, HANDLE{});
    IContextCallback* context = w.context.get_future().get();
    ASSERT_NE(context, nullptr);

    ComCallData data{};
    data.dwDispid = 7;
    // The worker's RecordThread returns dwDispid, so the 7 set above comes back as the result of
    // the call.
    EXPECT_EQ(context->ContextCallback(RecordThread, &data, IID_IUnknown, 3, nullptr), 7)
        << "answers what the call answered";
    EXPECT_EQ(data.dwReserved, w.id) << "ran on the apartment's thread";
    EXPECT_EQ(context->ContextCallback(nullptr, &data, IID_IUnknown, 3, nullptr), E_INVALIDARG);

    EXPECT_EQ(context->ContextCallback(Quit, &data, IID_IUnknown, 3, nullptr), S_OK);
    // Only after the thread has ended is it certain that the apartment is gone, so the next call
    // cannot still reach it.
    ASSERT_EQ(WaitForSingleObject(thread, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    // Cleared because it still holds the worker's id from the first call; a value other than 0
    // below would mean that the function ran.
    data.dwReserved = 0;
    EXPECT_EQ(context->ContextCallback(RecordThread, &data, IID_IUnknown, 3, nullptr),
              RPC_E_DISCONNECTED)
        << (uninitialise ? "after CoUninitialize" : "after its thread ended");
    EXPECT_EQ(data.dwReserved, 0u) << "nothing ran";
    // The context object outlives its apartment and still needs its reference released.
    context->Release();
    CloseHandle(thread);
  }
  EXPECT_TRUE(platform::threads::WaitForAll(10000));
}

// Set by the test before the worker runs CallBack. It is a global because CallBack receives
// nothing but the ComCallData.
IContextCallback* g_mainContext = nullptr;

// Runs on the worker and calls back into the main thread's apartment meanwhile.
HRESULT CallBack(ComCallData* data) {
  ComCallData inner{};
  // The main thread is still waiting for CallBack to return. If it took no calls while waiting,
  // the two threads would block each other here.
  HRESULT hr = g_mainContext->ContextCallback(RecordThread, &inner, IID_IUnknown, 3, nullptr);
  // Passes on the thread id recorded by the inner call, so the test learns where that one ran and
  // not where CallBack did.
  data->dwReserved = inner.dwReserved;
  return hr;
}

TEST(ComApartments, AWaitingCallerTakesCallsBack) {
  ASSERT_EQ(CoInitialize(nullptr), S_OK);
  ASSERT_EQ(CoGetObjectContext(IID_IContextCallback, reinterpret_cast<void**>(&g_mainContext)),
            S_OK);
  ComCallData data{};
  EXPECT_EQ(g_mainContext->ContextCallback(RecordThread, &data, IID_IUnknown, 3, nullptr), S_OK);
  EXPECT_EQ(data.dwReserved, GetCurrentThreadId()) << "its own apartment: called directly";

  Worker w;
  HANDLE thread = CreateThread(nullptr, 0, ApartmentThread, &w, 0, nullptr);
  IContextCallback* context = w.context.get_future().get();
  ASSERT_NE(context, nullptr);
  // The direct call above already stored this thread's id. Without clearing it, the check after
  // the nested call could pass although nothing had run.
  data.dwReserved = 0;
  EXPECT_EQ(context->ContextCallback(CallBack, &data, IID_IUnknown, 3, nullptr), S_OK);
  EXPECT_EQ(data.dwReserved, GetCurrentThreadId()) << "ran here while this thread waited";
  // Ends the worker's message loop; the wait that follows keeps w alive until the thread has
  // stopped using it.
  context->ContextCallback(Quit, &data, IID_IUnknown, 3, nullptr);
  WaitForSingleObject(thread, 10000);
  CloseHandle(thread);
  context->Release();
  g_mainContext->Release();
  CoUninitialize();
}

TEST(ComApartments, ThreadsStartApartmentsWhileWindowsAreMade) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "ComPlain";
  RegisterClass(&wc);
  std::atomic<int> started{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; t++) {
    threads.emplace_back([&] {
      for (int i = 0; i < 50; i++) {
        // S_OK rather than S_FALSE means the thread had no apartment left over, so each round
        // starts a new one.
        if (CoInitialize(nullptr) == S_OK) started++;
        CoUninitialize();
      }
    });
  }
  // The main thread makes and destroys windows at the same time, so that starting apartments and
  // making windows overlap.
  for (int i = 0; i < 50; i++) {
    HWND w = CreateWindow("ComPlain", "", WS_POPUP, 0, 0, 10, 10, HWND{}, HMENU{}, HINSTANCE{},
                          nullptr);
    DestroyWindow(w);
  }
  for (std::thread& t : threads) t.join();
  // 4 threads with 50 rounds each give 200, provided that each CoInitialize started afresh.
  EXPECT_EQ(started.load(), 200);
}

TEST(ComApartments, TheMultithreadedApartmentRunsCallsOnTheCaller) {
  std::promise<IContextCallback*> made;
  std::promise<void> done;
  std::thread mta([&] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IContextCallback* context = nullptr;
    CoGetObjectContext(IID_IContextCallback, reinterpret_cast<void**>(&context));
    made.set_value(context);
    // Keeps the multithreaded apartment alive until the main thread has made its call; done is set
    // only after that.
    done.get_future().wait();
    CoUninitialize();
  });
  IContextCallback* context = made.get_future().get();
  ASSERT_NE(context, nullptr);
  ComCallData data{};
  // This thread never initialised COM itself. The call runs directly on it, while the thread that
  // made the context is blocked and takes no messages.
  EXPECT_EQ(context->ContextCallback(RecordThread, &data, IID_IUnknown, 3, nullptr), S_OK);
  EXPECT_EQ(data.dwReserved, GetCurrentThreadId());
  done.set_value();
  mta.join();
  context->Release();
}

}  // namespace
