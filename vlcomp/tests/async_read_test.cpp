// Reads on worker threads: the call returns at once and the client's callback arrives on
// the client's own thread, in its message loop.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "vlcomp_test_support.h"
#include "vlplatform/threads.h"
#include "winuser.h"

namespace vlcomp_test {
namespace {

// The client's callback object: records each cookie and the thread it came on.
class Callback final : public IVLKReadCallback {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    *object = nullptr;
    if (riid != IID_IUnknown && riid != IID_IDispatch) return E_NOINTERFACE;
    *object = this;
    AddRef();
    return S_OK;
  }
  // The count starts at 1 for the test itself and never deletes, as the object lives on the test's
  // stack. A later refs() of 1 therefore shows that the server gave back each reference it took.
  ULONG AddRef() override { return static_cast<ULONG>(++refs_); }
  ULONG Release() override { return static_cast<ULONG>(--refs_); }
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // Nothing is recorded here, so a cookie seen by a test can only have come through ReadComplete.
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT ReadComplete(LONG cookie) override {
    // A callback wrongly made on a worker thread would run beside the test's own reads; the lock
    // lets it be recorded and then fail the thread check, without a data race.
    std::lock_guard<std::mutex> g(lock_);
    cookies_.push_back(cookie);
    threads_.push_back(std::this_thread::get_id());
    return E_FAIL;  // ignored by the server
  }

  std::vector<LONG> cookies() {
    std::lock_guard<std::mutex> g(lock_);
    return cookies_;
  }
  std::vector<std::thread::id> threads() {
    std::lock_guard<std::mutex> g(lock_);
    return threads_;
  }
  int refs() const { return refs_; }

 private:
  std::atomic<int> refs_{1};
  std::mutex lock_;
  std::vector<LONG> cookies_;
  std::vector<std::thread::id> threads_;
};

// Runs the client's message loop until `done` or ten seconds have passed.
template <class Done>
bool PumpUntil(Done done) {
  // Each turn drains the queue and sleeps at least 1 ms, so 10000 turns give the ten seconds. The
  // condition is asked once more at the end, so a callback delivered in the last turn still
  // counts.
  for (int i = 0; i < 10000 && !done(); i++) {
    MSG msg;
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    Sleep(1);
  }
  return done();
}

class AsyncReadTest : public ServerTest {
 protected:
  void TearDown() override {
    // Workers may still be running when a test body ends, so they are waited for before the base
    // fixture takes its state down.
    EXPECT_TRUE(platform::threads::WaitForAll(10000));
    ServerTest::TearDown();
  }
};

TEST_F(AsyncReadTest, TheCallbackComesOnTheClientsThreadAfterTheRead) {
  Callback cb;
  IVLKCollection* c = NewCollection(kRootContacts);
  // ReadAsyncData answers 1 when the read was started and 0 when it was not, so S_OK, which is 0,
  // would be the wrong value to compare with.
  EXPECT_EQ(c->ReadAsyncData(&cb, 1234), 1);
  ASSERT_TRUE(PumpUntil([&] { return cb.cookies().size() == 1; }));
  EXPECT_EQ(cb.cookies(), std::vector<LONG>{1234});
  EXPECT_EQ(cb.threads(), std::vector<std::thread::id>{std::this_thread::get_id()});
  LONG n = 0;
  EXPECT_EQ(c->get_Count(&n), 1);
  EXPECT_EQ(n, 3);
  // Items read on the worker still write through to the mail client.
  IVLKContactItem* k = Element<IVLKContactItem>(c, 1);
  Var name = Text(u"Thomas");
  EXPECT_EQ(k->put_FirstName(name.v.bstrVal), S_OK);
  EXPECT_NE(Store().find("Thomas"), std::string::npos);
  k->Release();
  c->Release();
  // The callback can arrive before the worker has finished with its references, so the thread must
  // end before the count is checked.
  ASSERT_TRUE(platform::threads::WaitForAll(10000));
  EXPECT_EQ(cb.refs(), 1);
}

TEST_F(AsyncReadTest, TwoReadsEachCallBackWithTheirOwnCookie) {
  Callback cb;
  IVLKCollection* c = NewCollection(kRootNotes);
  EXPECT_EQ(c->ReadAsyncData(&cb, 1), 1);
  EXPECT_EQ(c->ReadAsyncData(&cb, 2), 1);
  ASSERT_TRUE(PumpUntil([&] { return cb.cookies().size() == 2; }));
  std::vector<LONG> cookies = cb.cookies();
  // The two workers may finish in either order, so the cookies are sorted before they are
  // compared.
  std::sort(cookies.begin(), cookies.end());
  EXPECT_EQ(cookies, (std::vector<LONG>{1, 2}));
  LONG n = 0;
  c->get_Count(&n);
  // Both reads append to the same collection: 3 notes from each make 6.
  EXPECT_EQ(n, 6);
  c->Release();
}

TEST_F(AsyncReadTest, AReleasedCollectionStillCallsBack) {
  Callback cb;
  IVLKCollection* c = NewCollection(kRootTask);
  EXPECT_EQ(c->ReadAsyncData(&cb, 7), 1);
  // The client's reference goes while the read may still be running; the server has to keep the
  // collection alive by itself until the callback is made.
  c->Release();
  ASSERT_TRUE(PumpUntil([&] { return cb.cookies().size() == 1; }));
  ASSERT_TRUE(platform::threads::WaitForAll(10000));
  EXPECT_EQ(vlcomp::LiveObjects(), 1);  // the root alone
}

TEST_F(AsyncReadTest, WithoutACallbackNothingIsCalled) {
  IVLKCollection* c = NewCollection(kRootNotes);
  EXPECT_EQ(c->ReadAsyncData(nullptr, 0), 1);
  // No message loop is run here: the worker fills the collection itself, so waiting for the thread
  // is enough to see the 3 notes.
  ASSERT_TRUE(platform::threads::WaitForAll(10000));
  LONG n = 0;
  c->get_Count(&n);
  EXPECT_EQ(n, 3);
  c->Release();
}

TEST_F(AsyncReadTest, NoThreadNoReadNoCallback) {
  Callback cb;
  IVLKCollection* c = NewCollection(kRootNotes);
  platform::faults::FailAlways(platform::faults::Fault::CreateThread);
  EXPECT_EQ(c->ReadAsyncData(&cb, 5), 0);
  platform::faults::ClearAll();
  EXPECT_EQ(cb.refs(), 1);
  // Starting from -1 shows that get_Count really wrote the 0.
  LONG n = -1;
  c->get_Count(&n);
  EXPECT_EQ(n, 0);
  c->Release();
  EXPECT_TRUE(cb.cookies().empty());
}

TEST_F(AsyncReadTest, AFailedReadStillCallsBack) {
  Callback cb;
  // The mail client fails, not the thread, so the read still starts and answers 1. The callback
  // means finished, not succeeded; here the client sees a count of 0.
  mailclient::FailCreate(true);
  IVLKCollection* c = NewCollection(kRootMessages);
  EXPECT_EQ(c->ReadAsyncData(&cb, 9), 1);
  ASSERT_TRUE(PumpUntil([&] { return cb.cookies().size() == 1; }));
  LONG n = -1;
  c->get_Count(&n);
  EXPECT_EQ(n, 0);
  c->Release();
}

TEST_F(AsyncReadTest, MailAndPhoneListsReadNothing) {
  IVLKCollection* c = Read(kRootContacts);
  IVLKContactItem* k = Element<IVLKContactItem>(c, 0);
  IVLKCollection* phones = nullptr;
  k->get_PhoneList(&phones);
  Callback cb;
  // A phone list refuses the read outright: it answers 0, keeps no reference to the callback and
  // starts nothing to wait for.
  EXPECT_EQ(phones->ReadAsyncData(&cb, 3), 0);
  EXPECT_EQ(phones->ReadData(), 0);
  EXPECT_EQ(cb.refs(), 1);
  phones->Release();
  k->Release();
  c->Release();
}

}  // namespace
}  // namespace vlcomp_test
