// The system registry (ADVAPI32's Reg calls): a tree of keys with named values, kept in the
// file REG.DAT in the Windows directory and written through on every change.
#pragma once

#include "processthreadsapi.h"
#include "vlplatform/export.h"
#include "windef.h"
#include "winerror.h"

enum class HKEY : uint16_t {};
constexpr bool operator!(HKEY h) { return static_cast<uint16_t>(h) == 0; }
typedef HKEY* PHKEY;

// The roots. Their values lie below the layer's first handle, so no open key is one.
#define HKEY_CLASSES_ROOT ((HKEY)1)
#define HKEY_CURRENT_USER ((HKEY)2)
#define HKEY_LOCAL_MACHINE ((HKEY)3)
#define HKEY_USERS ((HKEY)4)

typedef DWORD REGSAM;
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_READ 0x00020019
#define KEY_WRITE 0x00020006
#define KEY_ALL_ACCESS 0x000F003F

#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_OPTION_VOLATILE 0x00000001
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7

extern "C" {

// Key names are paths of parts separated by backslashes, matched without regard to case;
// a null or empty sub-key names the key itself (a new handle to it). A key lies at most 512
// levels below its root: creating a deeper one answers ERROR_INVALID_PARAMETER.
VLPLATFORM_API LONG RegCreateKey(HKEY key, LPCSTR subKey, PHKEY result);
VLPLATFORM_API LONG RegCreateKeyEx(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass,
                                      DWORD options, REGSAM access, LPSECURITY_ATTRIBUTES security,
                                      PHKEY result, LPDWORD disposition);
VLPLATFORM_API LONG RegOpenKey(HKEY key, LPCSTR subKey, PHKEY result);
VLPLATFORM_API LONG RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access,
                                    PHKEY result);
VLPLATFORM_API LONG RegCloseKey(HKEY key);
VLPLATFORM_API LONG RegFlushKey(HKEY key);
// Deletes a key that has no sub-keys (ERROR_ACCESS_DENIED while it has some).
VLPLATFORM_API LONG RegDeleteKey(HKEY key, LPCSTR subKey);
VLPLATFORM_API LONG RegDeleteValue(HKEY key, LPCSTR valueName);

// The sub-key's default value as text (the sub-key is created for RegSetValue, which takes
// REG_SZ only). `*size` is in bytes with the ending zero; ERROR_MORE_DATA when it is too
// small (the size needed is then in `*size`), a missing default value reads as "".
VLPLATFORM_API LONG RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR data, DWORD size);
VLPLATFORM_API LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, LONG* size);

// A named value (null or "" names the default value).
VLPLATFORM_API LONG RegSetValueEx(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type,
                                     const BYTE* data, DWORD size);
VLPLATFORM_API LONG RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD reserved, LPDWORD type,
                                       LPBYTE data, LPDWORD size);

// The sub-keys in the order they were made; ERROR_NO_MORE_ITEMS past the last.
VLPLATFORM_API LONG RegEnumKey(HKEY key, DWORD index, LPSTR name, DWORD size);

}  // extern "C"
