// Base types of the Windows interface the libraries are written against.
//
// Integer types keep their 16-bit Windows widths where records are stored byte for byte
// (RECT, POINT and SIZE hold 16-bit coordinates, every handle is a 16-bit value).
// Pointers are native: LPARAM, LRESULT and window longs are pointer-wide so that a
// far pointer of the original (a 32-bit value) still fits wherever it was passed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vlplatform/export.h"

#define FAR
#define NEAR
#define far
#define near
#define PASCAL
#define CDECL
#define WINAPI
#define CALLBACK
#define APIENTRY
#define EXPORT
#define _export

#ifndef NULL
#define NULL 0
#endif
#define FALSE 0
#define TRUE 1

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef unsigned int UINT;
typedef int INT;
typedef char CHAR;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef uint32_t ULONG;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;

// Win16 message parameters: wParam is one 16-bit word, lParam carries 32-bit packings
// (MAKELONG) in its low half and native pointers in full.
typedef uint16_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

typedef uint16_t ATOM;
typedef DWORD COLORREF;

typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* PSTR;
typedef char* NPSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef int* LPINT;
typedef BOOL* LPBOOL;
typedef COLORREF* LPCOLORREF;

// Handles. Each kind is its own 16-bit type so that one kind cannot be passed for another
// by mistake; casts convert between them as the original's casts did. 0 is null, and
// `!h` tests for it as in the original.
#define VL_DECLARE_HANDLE(name)  \
  enum class name : uint16_t {}; \
  constexpr bool operator!(name h) { return static_cast<uint16_t>(h) == 0; }
VL_DECLARE_HANDLE(HANDLE);
VL_DECLARE_HANDLE(HWND);
VL_DECLARE_HANDLE(HGLOBAL);
VL_DECLARE_HANDLE(HLOCAL);
VL_DECLARE_HANDLE(HINSTANCE);
VL_DECLARE_HANDLE(HTASK);
VL_DECLARE_HANDLE(HMENU);
VL_DECLARE_HANDLE(HACCEL);
VL_DECLARE_HANDLE(HCURSOR);
VL_DECLARE_HANDLE(HICON);
VL_DECLARE_HANDLE(HRSRC);
VL_DECLARE_HANDLE(HDC);
VL_DECLARE_HANDLE(HGDIOBJ);
VL_DECLARE_HANDLE(HPEN);
VL_DECLARE_HANDLE(HBRUSH);
VL_DECLARE_HANDLE(HFONT);
VL_DECLARE_HANDLE(HBITMAP);
VL_DECLARE_HANDLE(HPALETTE);
VL_DECLARE_HANDLE(HRGN);
VL_DECLARE_HANDLE(HMETAFILE);
VL_DECLARE_HANDLE(HDROP);
VL_DECLARE_HANDLE(HHOOK);
#undef VL_DECLARE_HANDLE
typedef HINSTANCE HMODULE;
typedef HANDLE* LPHANDLE;
typedef HANDLE GLOBALHANDLE;
typedef HANDLE LOCALHANDLE;

// A DOS file handle, as _lopen answers it.
typedef int HFILE;
#define HFILE_ERROR ((HFILE)-1)

typedef intptr_t (*FARPROC)();
typedef intptr_t (*NEARPROC)();

#define MAKEWORD(lo, hi) ((WORD)(((BYTE)(lo)) | (((WORD)((BYTE)(hi))) << 8)))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define MAKELPARAM(lo, hi) ((LPARAM)MAKELONG(lo, hi))
#define MAKELRESULT(lo, hi) ((LRESULT)MAKELONG(lo, hi))
#define LOWORD(l) ((WORD)((DWORD)(l)&0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w)&0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)((WORD)(i)))
#define MAKEINTATOM(i) ((LPCSTR)(uintptr_t)((WORD)(i)))
// A resource or atom name given as a number has its value in the low word of the pointer.
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)

#define RGB(r, g, b) \
  ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))

#pragma pack(push, 1)

// 16-bit coordinates, as every stored record holds them.
typedef struct tagRECT {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
} RECT, *PRECT, *LPRECT, *NPRECT;
typedef const RECT* LPCRECT;

typedef struct tagPOINT {
  int16_t x;
  int16_t y;
} POINT, *PPOINT, *LPPOINT, *NPPOINT;

typedef struct tagSIZE {
  int16_t cx;
  int16_t cy;
} SIZE, *PSIZE, *LPSIZE;

#pragma pack(pop)

static_assert(sizeof(RECT) == 8);
static_assert(sizeof(POINT) == 4);
static_assert(sizeof(SIZE) == 4);

// The point packed in a mouse message's lParam (x low word, y high word, both signed).
inline POINT MAKEPOINT(LPARAM l) {
  POINT p;
  p.x = static_cast<int16_t>(LOWORD(l));
  p.y = static_cast<int16_t>(HIWORD(l));
  return p;
}

// Handle values as plain numbers, for the places that store or compare them.
template <class H>
constexpr uint16_t HandleValue(H h) {
  return static_cast<uint16_t>(h);
}
