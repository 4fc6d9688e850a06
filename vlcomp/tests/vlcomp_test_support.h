// The server as its tests meet it: the mail client registered over a copy of the test store,
// the root object made through the class factory, collections read through the dual
// interface, and a check that every object is gone at the end.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/server_object.h"
#include "mailclient.h"
#include "vlcomp.h"
#include "vlplatform/faults.h"
#include "vltest.h"
#include "vltest_automation.h"

namespace vlcomp_test {

using namespace vltest;

// The root's members.
constexpr DISPID kRootAppointments = 1;
constexpr DISPID kRootContacts = 4;
constexpr DISPID kRootNotes = 5;
constexpr DISPID kRootMessages = 6;
constexpr DISPID kRootTask = 7;

// The mail client's item properties the tests look at.
constexpr DISPID kMailSubject = 0x37;
constexpr DISPID kMailRequiredAttendees = 0xE04;
constexpr DISPID kMailReminderBefore = 0x8501;
constexpr DISPID kMailFirstName = 0x3A06;

class ServerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    ASSERT_EQ(mailclient::RegisterServer(), S_OK);
    storePath_ = MakeScratchDir("store") + "/store.json";
    std::filesystem::copy_file(std::string(VL_TEST_DATA) + "/store.json", storePath_);
    ASSERT_TRUE(mailclient::UseStoreFile(storePath_));
    mailclient::ClearFaults();
    mailclient::ClearCalls();
    IClassFactory* factory = nullptr;
    ASSERT_EQ(DllGetClassObject(CLSID_VLKComponent, IID_IClassFactory,
                                reinterpret_cast<void**>(&factory)),
              S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&root_)),
              S_OK);
    factory->Release();
  }

  void TearDown() override {
    if (root_) root_->Release();
    platform::faults::ClearAll();
    mailclient::ClearFaults();
    CoUninitialize();
    EXPECT_EQ(vlcomp::LiveObjects(), 0);
    EXPECT_EQ(mailclient::LiveObjects(), 0);
  }

  // A new, empty collection from the root, as its dual interface.
  IVLKCollection* NewCollection(DISPID rootMember) {
    Var made = Call(root_, rootMember, {});
    if (!made.dispatch()) return nullptr;
    IVLKCollection* c = nullptr;
    made.dispatch()->QueryInterface(IID_IVLKCollection, reinterpret_cast<void**>(&c));
    return c;
  }

  // A collection of the root's member, read.
  IVLKCollection* Read(DISPID rootMember) {
    IVLKCollection* c = NewCollection(rootMember);
    if (c) c->ReadData();
    return c;
  }

  // Element `index` of a collection as interface I (the caller releases it).
  template <class I>
  static I* Element(IVLKCollection* c, LONG index) {
    IDispatch* d = nullptr;
    c->Item(index, &d);
    return static_cast<I*>(d);
  }

  // The store as the mail client now holds it.
  static std::string Store() { return mailclient::StoreText(); }

  // Puts the mail client was asked to make, of one of its dispatch ids.
  static std::vector<mailclient::Call> PutsOf(DISPID id) {
    std::vector<mailclient::Call> puts;
    for (const mailclient::Call& c : mailclient::Calls()) {
      if (c.dispid == id && c.flags == DISPATCH_PROPERTYPUT) puts.push_back(c);
    }
    return puts;
  }

  IDispatch* root_ = nullptr;
  std::string storePath_;
};

// A dual get of text as text (freeing the string).
inline std::u16string TextOf(HRESULT hr, BSTR text) {
  std::u16string s = SUCCEEDED(hr) ? platform::com::BstrText(text) : u"<failed>";
  SysFreeString(text);
  return s;
}

}  // namespace vlcomp_test
