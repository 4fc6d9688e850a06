// The server module: the one application object, its class factory and the module lock.
#pragma once

#include <string>

#include "vlcomp.h"

namespace vlcomp {

// The module lock: 1 while the class factory exists, and 1 for each LockServer(TRUE) not
// yet undone.
extern LONG ServerLockCount;

class CComponentFactory final : public IClassFactory {
 public:
  CComponentFactory();
  ~CComponentFactory();

  HRESULT QueryInterface(REFIID riid, void** object) override;
  // The count says how many hold the factory; it is never destroyed by them (it lives as
  // long as the module).
  ULONG AddRef() override;
  ULONG Release() override;
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
  HRESULT LockServer(BOOL lock) override;

 private:
  LONG refs_ = 1;
};

class CServerApp {
 public:
  CComponentFactory& factory() { return factory_; }
  HINSTANCE instance() const { return instance_; }
  void SetInstance(HINSTANCE instance) { instance_ = instance; }

 private:
  CComponentFactory factory_;
  HINSTANCE instance_{};
};

CServerApp& TheApp();

// Makes the object an interface id asks for (the table of ids, in order) and queries it.
HRESULT CreateObjectForIID(REFIID riid, void** object);

// The type library's file: vlcomp.tlb in the folder of the module's file name, or the
// installed default when the name has no folder.
std::string TypeLibPath(const std::string& moduleFileName);

}  // namespace vlcomp
