// The server module: the class object, creation by interface, the module lock and the
// registration.
#include "server/server_app.h"
#include "vlcomp_test_support.h"
#include "vlplatform/registry.h"
#include "winreg.h"

namespace vlcomp_test {
namespace {

using ModuleTest = ServerTest;

// The caller releases the factory. The result is null if the class object could not be had, since
// f starts as null.
IClassFactory* Factory() {
  IClassFactory* f = nullptr;
  DllGetClassObject(CLSID_VLKComponent, IID_IClassFactory, reinterpret_cast<void**>(&f));
  return f;
}

// The out pointer is preset to 1 so that the null checks prove the server cleared it on failure.
// An unknown class and an unknown interface give different errors: IID_IDispatch stands in as a
// class id that the server does not have and gives E_FAIL, while a known class with the wrong
// interface gives E_NOINTERFACE.
TEST_F(ModuleTest, TheClassObject) {
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(DllGetClassObject(IID_IDispatch, IID_IClassFactory, &out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  out = reinterpret_cast<void*>(1);
  EXPECT_EQ(DllGetClassObject(CLSID_VLKComponent, IID_IDispatch, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(DllGetClassObject(CLSID_VLKComponent, IID_IUnknown, &out), S_OK);
  static_cast<IUnknown*>(out)->Release();
}

// The interface asked for chooses the object that is made: IDispatch and IUnknown give the root,
// and the interface of a kind gives that kind's collection. IVLKCollection is refused although the
// collections answer to it, as are the mail list and the contact item. `answers` is an interface
// that the new object must support; rows that fail leave it as IID_NULL and never use it.
TEST_F(ModuleTest, CreationByInterface) {
  IClassFactory* f = Factory();
  const struct {
    const IID& iid;
    HRESULT result;
    const IID& answers;
  } kCases[] = {
      {IID_IDispatch, S_OK, IID_IVLKComponent},
      {IID_IUnknown, S_OK, IID_IVLKComponent},
      {IID_IVLKComponent, S_OK, IID_IVLKComponent},
      {IID_IVLKContacts, S_OK, IID_IVLKContacts},
      {IID_IVLKAppointments, S_OK, IID_IVLKCollection},
      {IID_IVLKNotes, S_OK, IID_IVLKCollection},
      {IID_IVLKMessages, S_OK, IID_IVLKCollection},
      {IID_IVLKTasks, S_OK, IID_IVLKCollection},
      {IID_IVLKCollection, E_NOINTERFACE, IID_NULL},
      {IID_IVLKMailList, E_NOINTERFACE, IID_NULL},
      {IID_IVLKContactItem, E_NOINTERFACE, IID_NULL},
  };
  for (const auto& k : kCases) {
    // Preset to a non-null value so that a refused creation has to clear it.
    IUnknown* made = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(f->CreateInstance(nullptr, k.iid, reinterpret_cast<void**>(&made)), k.result);
    if (FAILED(k.result)) {
      EXPECT_EQ(made, nullptr);
      continue;
    }
    IUnknown* other = nullptr;
    EXPECT_EQ(made->QueryInterface(k.answers, reinterpret_cast<void**>(&other)), S_OK);
    // Two references are held here, one from CreateInstance and one from QueryInterface, and both
    // must go or TearDown finds a live object.
    other->Release();
    made->Release();
  }
  // A contacts collection answers as one.
  IVLKCollection* contacts = nullptr;
  f->CreateInstance(nullptr, IID_IVLKContacts, reinterpret_cast<void**>(&contacts));
  contacts->ReadData();
  IDispatch* first = nullptr;
  // Item answers 1, not S_OK, when it hands out an element; a caller comparing with S_OK would
  // take this for a failure.
  EXPECT_EQ(contacts->Item(0, &first), 1);
  IVLKContactItem* item = nullptr;
  EXPECT_EQ(first->QueryInterface(IID_IVLKContactItem, reinterpret_cast<void**>(&item)), S_OK);
  item->Release();
  first->Release();
  contacts->Release();

  // Any non-null outer object is refused, and the out pointer is cleared. The root serves as the
  // outer object only because it is at hand.
  IUnknown* made = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(f->CreateInstance(root_, IID_IDispatch, reinterpret_cast<void**>(&made)),
            CLASS_E_NOAGGREGATION);
  EXPECT_EQ(made, nullptr);
  // Set directly before the call it is meant for, so that the creation itself meets the failed
  // allocation.
  vlcomp::FailAllocation();
  EXPECT_EQ(f->CreateInstance(nullptr, IID_IDispatch, reinterpret_cast<void**>(&made)),
            E_OUTOFMEMORY);
  f->Release();
}

// LockServer adds to a count that is already held: it reads 2 after one lock, so it stood at 1
// before. Giving the lock back returns it to 1, and the module still refuses to unload because the
// count is not zero.
TEST_F(ModuleTest, TheModuleStaysWhileItsFactoryLives) {
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  IClassFactory* f = Factory();
  EXPECT_EQ(f->LockServer(TRUE), S_OK);
  EXPECT_EQ(vlcomp::ServerLockCount, 2);
  EXPECT_EQ(f->LockServer(FALSE), S_OK);
  EXPECT_EQ(vlcomp::ServerLockCount, 1);
  EXPECT_EQ(DllCanUnloadNow(), S_FALSE);
  f->Release();
}

std::string DefaultValue(const std::string& key) {
  char text[1024] = {};
  // The size goes in as the buffer's capacity in bytes and comes back as the length of the value.
  LONG size = sizeof(text);
  if (RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), text, &size) != ERROR_SUCCESS) return "<none>";
  return text;
}

// kKeys is both the expected order of the key log and the expected default values, so a key added
// to the registration needs its entry at the right place and the two counts of 15 raised.
TEST_F(ModuleTest, RegistrationWritesItsKeysInOrder) {
  const std::string cls = "CLSID\\{AD3A3850-02BA-11D1-A8CF-0000C02461EF}";
  const std::string lib = "TypeLib\\{AD3A3851-02BA-11D1-A8CF-0000C02461EF}";
  const std::pair<std::string, std::string> kKeys[] = {
      {cls, "Vantelo Outlook Component"},
      {cls + "\\InprocServer32", "VLCOMP.DLL"},
      {cls + "\\ProgID", "VLKOutLook.Comp.1"},
      {cls + "\\VersionIndependentProgID", "VLKOutLook.Comp"},
      {"VLKOutLook.Comp", "Vantelo Outlook Component"},
      {"VLKOutLook.Comp\\CLSID", "{AD3A3850-02BA-11D1-A8CF-0000C02461EF}"},
      {"VLKOutLook.Comp\\CurVer", "VLKOutLook.Comp.1"},
      {"VLKOutLook.Comp.1", "Vantelo Outlook Component"},
      {"VLKOutLook.Comp.1\\CLSID", "{AD3A3850-02BA-11D1-A8CF-0000C02461EF}"},
      {lib, ""},
      {lib + "\\1.0", "Vantelo Outlook Component"},
      {lib + "\\1.0\\0", ""},
      {lib + "\\1.0\\0\\Win32", "c:\\vantelo\\dlls\\vlcomp.tlb"},
      {lib + "\\1.0\\FLAGS", "0"},
      {lib + "\\1.0\\HELPDIR", ""},
  };
  for (int pass = 0; pass < 2; pass++) {  // registering again writes the same
    // Without this the second pass would find 30 entries in the log.
    platform::sysreg::ClearKeyLog();
    EXPECT_EQ(DllRegisterServer(), S_OK);
    std::vector<std::string> log = platform::sysreg::KeyLog();
    // A log of another length stops the test here, before the loop indexes past its end.
    ASSERT_EQ(log.size(), 15u);
    for (size_t i = 0; i < 15; i++) {
      EXPECT_EQ(log[i], "HKEY_CLASSES_ROOT\\" + kKeys[i].first);
      EXPECT_EQ(DefaultValue(kKeys[i].first), kKeys[i].second) << kKeys[i].first;
    }
  }
  // Each key opened for writing or reading must have been closed again, on both passes.
  EXPECT_EQ(platform::sysreg::OpenKeys(), 0u);
  CLSID clsid;
  // Looks the class up as a client would, from the program name through its CLSID key, which shows
  // that the written keys work together.
  EXPECT_EQ(CLSIDFromProgID(u"VLKOutLook.Comp", &clsid), S_OK);
  EXPECT_EQ(clsid, CLSID_VLKComponent);
}

// A failed write does not stop the registration: the remaining keys are still tried, and the
// failure is reported at the end as SELFREG_E_CLASS. The key checked below is the eighth in the
// order, well past the fault.
TEST_F(ModuleTest, RegistryFailuresAreReported) {
  platform::faults::FailAfter(platform::faults::Fault::RegistryWrite, 3);
  EXPECT_EQ(DllRegisterServer(), SELFREG_E_CLASS);
  platform::faults::ClearAll();
  // The keys after the failure were still written.
  EXPECT_EQ(DefaultValue("VLKOutLook.Comp.1"), "Vantelo Outlook Component");
  EXPECT_EQ(platform::sysreg::OpenKeys(), 0u);
}

// Whatever follows the last backslash or colon is replaced by the library's name, so
// "D:VLCOMP.DLL" keeps its "D:". A module name with no folder part, or an empty one, gives the
// fixed default path.
TEST(TypeLibPathTest, FromTheModulesFolder) {
  EXPECT_EQ(vlcomp::TypeLibPath("C:\\APPS\\VLCOMP.DLL"), "C:\\APPS\\vlcomp.tlb");
  EXPECT_EQ(vlcomp::TypeLibPath("D:VLCOMP.DLL"), "D:vlcomp.tlb");
  EXPECT_EQ(vlcomp::TypeLibPath("VLCOMP.DLL"), "c:\\vantelo\\dlls\\vlcomp.tlb");
  EXPECT_EQ(vlcomp::TypeLibPath(""), "c:\\vantelo\\dlls\\vlcomp.tlb");
}

}  // namespace
}  // namespace vlcomp_test
