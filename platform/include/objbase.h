// COM: library initialisation and apartments, class objects and object creation from the
// system registry, class and program identifiers, task memory.
//
// Each thread that calls CoInitialize gets a single-threaded apartment: calls made into it
// from other threads (IContextCallback) run on its own thread, inside its message waits.
// An in-process server is found under HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32; its
// library is loaded through LoadLibrary (by the last part of the name given there) and its
// DllGetClassObject is called. Objects are created in the calling thread's apartment.
#pragma once

#include "ctxtcall.h"
#include "processthreadsapi.h"
#include "guiddef.h"
#include "stringapiset.h"
#include "unknwn.h"
#include "vlplatform/export.h"
#include "windef.h"
#include "winerror.h"

typedef WCHAR OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
#define OLESTR(text) u##text

typedef enum tagCLSCTX {
  CLSCTX_INPROC_SERVER = 0x1,
  CLSCTX_INPROC_HANDLER = 0x2,
  CLSCTX_LOCAL_SERVER = 0x4,
  CLSCTX_REMOTE_SERVER = 0x10,
} CLSCTX;
#define CLSCTX_INPROC (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define CLSCTX_SERVER (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)
#define CLSCTX_ALL \
  (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER)

typedef enum tagCOINIT {
  COINIT_MULTITHREADED = 0x0,
  COINIT_APARTMENTTHREADED = 0x2,
} COINIT;

typedef enum tagREGCLS {
  REGCLS_SINGLEUSE = 0,
  REGCLS_MULTIPLEUSE = 1,
} REGCLS;

// The entry points an in-process server exports.
typedef HRESULT (*LPFNGETCLASSOBJECT)(REFCLSID clsid, REFIID riid, void** object);
typedef HRESULT (*LPFNCANUNLOADNOW)();

extern "C" {

// S_OK for the thread's first call, S_FALSE for each further one (each wants its own
// CoUninitialize), RPC_E_CHANGED_MODE when the thread is already in the other kind of
// apartment. The reserved argument must be null (E_INVALIDARG otherwise).
VLPLATFORM_API HRESULT CoInitialize(LPVOID reserved);
VLPLATFORM_API HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
// The last call for the thread ends its apartment: calls into it from elsewhere answer
// RPC_E_DISCONNECTED from then on.
VLPLATFORM_API void CoUninitialize();

// Classes registered by CoRegisterClassObject come first, then in-process servers of the
// registry. CO_E_NOTINITIALIZED on a thread without COM, REGDB_E_CLASSNOTREG for a class
// that is nowhere, CO_E_DLLNOTFOUND / CO_E_ERRORINDLL for a server that cannot be loaded
// or lacks DllGetClassObject.
VLPLATFORM_API HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, LPVOID serverInfo,
                                           REFIID riid, LPVOID* object);
VLPLATFORM_API HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context,
                                           REFIID riid, LPVOID* object);
VLPLATFORM_API HRESULT CoRegisterClassObject(REFCLSID clsid, LPUNKNOWN classObject,
                                                DWORD context, DWORD flags, LPDWORD cookie);
VLPLATFORM_API HRESULT CoRevokeClassObject(DWORD cookie);
// Unloads the servers that answer S_OK from DllCanUnloadNow.
VLPLATFORM_API void CoFreeUnusedLibraries();

// The calling thread's apartment as an IContextCallback (CO_E_NOTINITIALIZED without COM).
VLPLATFORM_API HRESULT CoGetObjectContext(REFIID riid, LPVOID* object);

// Identifiers in the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
// StringFromGUID2 answers the characters written with the ending zero (39), 0 when the
// buffer is too small; StringFromCLSID's text is freed with CoTaskMemFree.
VLPLATFORM_API int StringFromGUID2(REFGUID guid, LPOLESTR text, int size);
VLPLATFORM_API HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text);
VLPLATFORM_API HRESULT StringFromIID(REFIID iid, LPOLESTR* text);
// CO_E_CLASSSTRING for text that is no identifier in that form.
VLPLATFORM_API HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
VLPLATFORM_API HRESULT IIDFromString(LPCOLESTR text, LPIID iid);
// HKEY_CLASSES_ROOT\<progid>\CLSID; CO_E_CLASSSTRING when the program id is not registered.
VLPLATFORM_API HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid);

VLPLATFORM_API LPVOID CoTaskMemAlloc(SIZE_T bytes);
VLPLATFORM_API LPVOID CoTaskMemRealloc(LPVOID block, SIZE_T bytes);
VLPLATFORM_API void CoTaskMemFree(LPVOID block);

}  // extern "C"
