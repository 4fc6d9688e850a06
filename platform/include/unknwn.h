// IUnknown and IClassFactory: the interfaces every COM object and class object answers.
//
// Interfaces are abstract classes whose virtual functions, in declaration order, make the
// vtable: IUnknown's three first, then each derived interface's own. They have no virtual
// destructor, so that an object's vtable holds exactly the interface's members.
#pragma once

#include "guiddef.h"
#include "windef.h"
#include "winerror.h"

struct IUnknown {
  virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
};
typedef IUnknown* LPUNKNOWN;

struct IClassFactory : IUnknown {
  virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
  virtual HRESULT LockServer(BOOL lock) = 0;
};
typedef IClassFactory* LPCLASSFACTORY;

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IClassFactory = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
