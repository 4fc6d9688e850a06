// The application object, the class factory, the exported entry points and the module's
// registration with the platform.
#include "server/server_app.h"

#include "collections/folder_collections.h"
#include "root/vlk_component.h"
#include "vlplatform/modules.h"

namespace vlcomp {

// Constant-initialized, so it already holds 0 when g_libraryLoad's constructor runs during static
// initialization and brings the factory into being; that increment is not overwritten.
LONG ServerLockCount = 0;

// The application object holds the factory as a member, so the first TheApp() call raises the
// count from 0 to 1.
CComponentFactory::CComponentFactory() { InterlockedIncrement(&ServerLockCount); }
CComponentFactory::~CComponentFactory() { InterlockedDecrement(&ServerLockCount); }

HRESULT CComponentFactory::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IClassFactory) {
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG CComponentFactory::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
ULONG CComponentFactory::Release() { return static_cast<ULONG>(InterlockedDecrement(&refs_)); }

// Nulling *object before the aggregation test leaves the caller with null beside
// CLASS_E_NOAGGREGATION, and also when CreateObjectForIID gives up before it queries anything.
HRESULT CComponentFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  return CreateObjectForIID(riid, object);
}

HRESULT CComponentFactory::LockServer(BOOL lock) {
  if (lock) {
    InterlockedIncrement(&ServerLockCount);
  } else {
    InterlockedDecrement(&ServerLockCount);
  }
  return S_OK;
}

namespace {

enum class Made { None, Contacts, Appointments, Notes, Messages, Tasks, Root };

// The interface asked for picks the class to make. A client that creates the server with
// IID_IDispatch or IID_IUnknown gets the root, while IID_IVLKNotes makes a notes collection
// directly, without a root.
Made ObjectFor(REFIID riid) {
  const struct {
    const IID& iid;
    Made made;
  } kTable[] = {
      {IID_IVLKContacts, Made::Contacts}, {IID_IVLKAppointments, Made::Appointments},
      {IID_IVLKNotes, Made::Notes},       {IID_IVLKMessages, Made::Messages},
      {IID_IVLKTasks, Made::Tasks},       {IID_IDispatch, Made::Root},
      {IID_IUnknown, Made::Root},         {IID_IVLKComponent, Made::Root},
  };
  for (const auto& row : kTable) {
    if (riid == row.iid) return row.made;
  }
  return Made::None;
}

// The result carries its creation reference. Null can mean None or a failed allocation, so
// CreateObjectForIID rules out None first and can then report null as E_OUTOFMEMORY.
IUnknown* Make(Made made) {
  switch (made) {
    case Made::Contacts:
      return NewObject<CVLKContacts>();
    case Made::Appointments:
      return NewObject<CVLKAppointments>();
    case Made::Notes:
      return NewObject<CVLKNotes>();
    case Made::Messages:
      return NewObject<CVLKMessages>();
    case Made::Tasks:
      return NewObject<CVLKTask>();
    case Made::Root:
      return NewObject<VLKComponent>(&TheApp());
    default:
      return nullptr;
  }
}

HRESULT GetClassObject(REFCLSID clsid, REFIID riid, LPVOID* object) {
  return DllGetClassObject(clsid, riid, object);
}
HRESULT CanUnloadNow() { return DllCanUnloadNow(); }
HRESULT RegisterServer() { return DllRegisterServer(); }

// Registers the module when the library is loaded, so that LoadLibrary("VLCOMP.DLL") finds
// it and GetProcAddress its entry points.
struct LibraryLoad {
  LibraryLoad() {
    // The instance is kept because DllRegisterServer later asks for the module's file name with
    // it, and from that name come the InprocServer32 and type library paths.
    TheApp().SetInstance(platform::RegisterModule(
        "VLCOMP.DLL", {platform::Export("DllGetClassObject", &GetClassObject),
                       platform::Export("DllCanUnloadNow", &CanUnloadNow),
                       platform::Export("DllRegisterServer", &RegisterServer)}));
  }
};

const LibraryLoad g_libraryLoad;

}  // namespace

CServerApp& TheApp() {
  // A function-local static is built on first use, so it is ready even when g_libraryLoad's
  // constructor calls here during static initialization.
  static CServerApp app;
  return app;
}

HRESULT CreateObjectForIID(REFIID riid, void** object) {
  Made made = ObjectFor(riid);
  if (made == Made::None) return E_NOINTERFACE;
  IUnknown* created = Make(made);
  if (!created) return E_OUTOFMEMORY;
  HRESULT hr = created->QueryInterface(riid, object);
  // QueryInterface has taken the caller's own reference, so the creation reference is dropped
  // here. The same line covers a failed query, where nothing is handed out to hold the object.
  created->Release();
  return hr;
}

}  // namespace vlcomp

using vlcomp::TheApp;

extern "C" {

HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (clsid != CLSID_VLKComponent) return E_FAIL;
  vlcomp::CComponentFactory& factory = TheApp().factory();
  HRESULT hr = factory.QueryInterface(riid, object);
  factory.Release();
  return hr;
}

HRESULT DllCanUnloadNow() {
  // Adding 0 reads the count atomically and leaves it unchanged. The factory's own lock counts
  // too, so the answer is S_FALSE while it exists.
  return InterlockedExchangeAdd(&vlcomp::ServerLockCount, 0) == 0 ? S_OK : S_FALSE;
}

}  // extern "C"
