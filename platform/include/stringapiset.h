// Conversions between 8-bit text and UTF-16 (OLECHAR) text.
#pragma once

#include "vlplatform/export.h"
#include "windef.h"

typedef char16_t WCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;

#define CP_ACP 0    // the ANSI code page: Windows-1252
#define CP_OEMCP 1  // code page 437
#define CP_UTF8 65001

extern "C" {

// Lengths are in characters of each side; -1 for a zero-ended source (the ending zero is
// then converted too). A size of 0 asks for the length needed. Answers the characters
// written, 0 on failure (an unknown code page, a buffer too small). A UTF-16 character that
// the 8-bit code page lacks becomes `defaultChar` (else '?') and sets *usedDefault.
VLPLATFORM_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length,
                                          LPWSTR wide, int wideSize);
VLPLATFORM_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wide, int length,
                                          LPSTR text, int size, LPCSTR defaultChar,
                                          LPBOOL usedDefault);

}  // extern "C"
