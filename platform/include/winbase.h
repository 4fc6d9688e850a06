// KERNEL: global and local memory, files, settings files, modules and libraries,
// resources, atoms, time and the string calls.
#pragma once

#include <cstdarg>

#include "windef.h"

extern "C" {

// ---- Global memory ----------------------------------------------------------------------
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_LOWER GMEM_NOT_BANKED
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_NOTIFY 0x4000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
// GlobalFlags answers
#define GMEM_DISCARDED 0x4000
#define GMEM_LOCKCOUNT 0x00FF
#define GMEM_INVALID_HANDLE 0x8000

VLPLATFORM_API HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
VLPLATFORM_API HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
// Answers null when the block was freed, else the handle.
VLPLATFORM_API HGLOBAL GlobalFree(HGLOBAL mem);
VLPLATFORM_API void* GlobalLock(HGLOBAL mem);
// Answers TRUE while the block stays locked.
VLPLATFORM_API BOOL GlobalUnlock(HGLOBAL mem);
VLPLATFORM_API DWORD GlobalSize(HGLOBAL mem);
VLPLATFORM_API UINT GlobalFlags(HGLOBAL mem);
// The handle of the block a pointer lies in (anywhere inside it), null when none.
VLPLATFORM_API HGLOBAL GlobalHandle(LPCVOID p);
VLPLATFORM_API HGLOBAL GlobalDiscard(HGLOBAL mem);
VLPLATFORM_API DWORD GlobalCompact(DWORD minFree);

// ---- Local memory -----------------------------------------------------------------------
#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_NOCOMPACT 0x0010
#define LMEM_NODISCARD 0x0020
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LMEM_DISCARDABLE 0x0F00
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)
#define NONZEROLHND LMEM_MOVEABLE
#define NONZEROLPTR LMEM_FIXED

VLPLATFORM_API HLOCAL LocalAlloc(UINT flags, UINT bytes);
VLPLATFORM_API HLOCAL LocalReAlloc(HLOCAL mem, UINT bytes, UINT flags);
VLPLATFORM_API HLOCAL LocalFree(HLOCAL mem);
VLPLATFORM_API void* LocalLock(HLOCAL mem);
VLPLATFORM_API BOOL LocalUnlock(HLOCAL mem);
VLPLATFORM_API UINT LocalSize(HLOCAL mem);
VLPLATFORM_API HLOCAL LocalHandle(LPCVOID p);
// LocalFlags answers
#define LMEM_DISCARDED 0x4000
#define LMEM_LOCKCOUNT 0x00FF
#define LMEM_INVALID_HANDLE 0x8000
VLPLATFORM_API UINT LocalFlags(HLOCAL mem);
VLPLATFORM_API HLOCAL LocalDiscard(HLOCAL mem);

// number * numerator / denominator in 64 bits, rounded to nearest (halves away from zero);
// -1 when the denominator is 0 or the result does not fit in an int.
VLPLATFORM_API int MulDiv(int number, int numerator, int denominator);

// ---- Files ------------------------------------------------------------------------------
#define OF_READ 0x0000
#define OF_WRITE 0x0001
#define OF_READWRITE 0x0002
#define OF_SHARE_COMPAT 0x0000
#define OF_SHARE_EXCLUSIVE 0x0010
#define OF_SHARE_DENY_WRITE 0x0020
#define OF_SHARE_DENY_READ 0x0030
#define OF_SHARE_DENY_NONE 0x0040
#define OF_PARSE 0x0100
#define OF_DELETE 0x0200
#define OF_VERIFY 0x0400
#define OF_SEARCH 0x0400
#define OF_CANCEL 0x0800
#define OF_CREATE 0x1000
#define OF_PROMPT 0x2000
#define OF_EXIST 0x4000
#define OF_REOPEN 0x8000

#define READ 0
#define WRITE 1
#define READ_WRITE 2

#define OFS_MAXPATHNAME 128

#pragma pack(push, 1)
typedef struct tagOFSTRUCT {
  BYTE cBytes;
  BYTE fFixedDisk;
  WORD nErrCode;  // DOS error code when the call fails
  BYTE reserved[4];
  char szPathName[OFS_MAXPATHNAME];
} OFSTRUCT, *LPOFSTRUCT;
#pragma pack(pop)
static_assert(sizeof(OFSTRUCT) == 136);

VLPLATFORM_API HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT style);
VLPLATFORM_API HFILE _lopen(LPCSTR name, int mode);
VLPLATFORM_API HFILE _lcreat(LPCSTR name, int attributes);
VLPLATFORM_API UINT _lread(HFILE file, void* buffer, UINT bytes);
VLPLATFORM_API LONG _hread(HFILE file, void* buffer, LONG bytes);
VLPLATFORM_API UINT _lwrite(HFILE file, const void* buffer, UINT bytes);
VLPLATFORM_API LONG _hwrite(HFILE file, const void* buffer, LONG bytes);
VLPLATFORM_API LONG _llseek(HFILE file, LONG offset, int origin);
VLPLATFORM_API HFILE _lclose(HFILE file);
// The C run-time's rename and remove over DOS names.
VLPLATFORM_API BOOL MoveFile(LPCSTR from, LPCSTR to);
VLPLATFORM_API BOOL DeleteFile(LPCSTR name);

#define TF_FORCEDRIVE ((BYTE)0x80)
VLPLATFORM_API BYTE GetTempDrive(char driveLetter);
VLPLATFORM_API int GetTempFileName(BYTE drive, LPCSTR prefix, UINT unique, LPSTR tempFileName);

VLPLATFORM_API void AnsiToOem(LPCSTR ansi, LPSTR oem);
VLPLATFORM_API void OemToAnsi(LPCSTR oem, LPSTR ansi);
VLPLATFORM_API void AnsiToOemBuff(LPCSTR ansi, LPSTR oem, UINT length);
VLPLATFORM_API void OemToAnsiBuff(LPCSTR oem, LPSTR ansi, UINT length);

VLPLATFORM_API UINT GetWindowsDirectory(LPSTR buffer, UINT size);
VLPLATFORM_API UINT GetSystemDirectory(LPSTR buffer, UINT size);

#define SEM_FAILCRITICALERRORS 0x0001
#define SEM_NOGPFAULTERRORBOX 0x0002
#define SEM_NOOPENFILEERRORBOX 0x8000
VLPLATFORM_API UINT SetErrorMode(UINT mode);

// ---- Settings files ---------------------------------------------------------------------
VLPLATFORM_API int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                    int size);
VLPLATFORM_API UINT GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
VLPLATFORM_API BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
VLPLATFORM_API int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                                           LPSTR buffer, int size, LPCSTR file);
VLPLATFORM_API UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file);
VLPLATFORM_API BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value,
                                              LPCSTR file);

// ---- Modules and libraries --------------------------------------------------------------
// LoadLibrary answers a value below 32 on failure, as an error code in the handle.
VLPLATFORM_API HINSTANCE LoadLibrary(LPCSTR name);
VLPLATFORM_API void FreeLibrary(HINSTANCE module);
VLPLATFORM_API FARPROC GetProcAddress(HINSTANCE module, LPCSTR name);
VLPLATFORM_API HMODULE GetModuleHandle(LPCSTR name);
VLPLATFORM_API int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size);
VLPLATFORM_API int GetModuleUsage(HINSTANCE module);
VLPLATFORM_API DWORD GetVersion();
#define WF_PMODE 0x0001
#define WF_CPU286 0x0002
#define WF_CPU386 0x0004
#define WF_CPU486 0x0008
#define WF_STANDARD 0x0010
#define WF_ENHANCED 0x0020
#define WF_80x87 0x0400
VLPLATFORM_API DWORD GetWinFlags();
VLPLATFORM_API void OutputDebugString(LPCSTR text);

// ---- Resources --------------------------------------------------------------------------
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

// Names may be strings (case-insensitive, "#123" meaning id 123) or MAKEINTRESOURCE ids.
// One handle per resource: repeated finds answer the same one.
VLPLATFORM_API HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type);
// A new moveable global block holding a copy of the resource's bytes.
VLPLATFORM_API HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
VLPLATFORM_API void* LockResource(HGLOBAL resource);
// Frees the block; answers FALSE when it was freed, as Windows 3.1 does.
VLPLATFORM_API BOOL FreeResource(HGLOBAL resource);
VLPLATFORM_API DWORD SizeofResource(HINSTANCE module, HRSRC resource);
#define UnlockResource(h) GlobalUnlock(h)

// ---- Atoms ------------------------------------------------------------------------------
// String atoms are 0xC000 to 0xFFFF; MAKEINTATOM values below 0xC000 stand for themselves.
VLPLATFORM_API ATOM GlobalAddAtom(LPCSTR name);
VLPLATFORM_API ATOM GlobalFindAtom(LPCSTR name);
VLPLATFORM_API ATOM GlobalDeleteAtom(ATOM atom);
VLPLATFORM_API UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);
VLPLATFORM_API ATOM AddAtom(LPCSTR name);
VLPLATFORM_API ATOM FindAtom(LPCSTR name);
VLPLATFORM_API ATOM DeleteAtom(ATOM atom);
VLPLATFORM_API UINT GetAtomName(ATOM atom, LPSTR buffer, int size);

// ---- Time -------------------------------------------------------------------------------
// Milliseconds from the layer's one clock (real, or virtual under test).
VLPLATFORM_API DWORD GetTickCount();
VLPLATFORM_API DWORD GetCurrentTime();

// ---- Strings (Windows-1252 text) --------------------------------------------------------
VLPLATFORM_API LPSTR lstrcpy(LPSTR dest, LPCSTR src);
// Copies at most size-1 characters and always ends the copy.
VLPLATFORM_API LPSTR lstrcpyn(LPSTR dest, LPCSTR src, int size);
VLPLATFORM_API LPSTR lstrcat(LPSTR dest, LPCSTR src);
VLPLATFORM_API int lstrlen(LPCSTR s);
VLPLATFORM_API int lstrcmp(LPCSTR a, LPCSTR b);
VLPLATFORM_API int lstrcmpi(LPCSTR a, LPCSTR b);
VLPLATFORM_API LPSTR AnsiUpper(LPSTR s);
VLPLATFORM_API LPSTR AnsiLower(LPSTR s);
VLPLATFORM_API UINT AnsiUpperBuff(LPSTR s, UINT length);
VLPLATFORM_API UINT AnsiLowerBuff(LPSTR s, UINT length);
VLPLATFORM_API LPSTR AnsiNext(LPCSTR s);
VLPLATFORM_API LPSTR AnsiPrev(LPCSTR start, LPCSTR s);
VLPLATFORM_API BOOL IsCharAlpha(char c);
VLPLATFORM_API BOOL IsCharAlphaNumeric(char c);
VLPLATFORM_API BOOL IsCharUpper(char c);
VLPLATFORM_API BOOL IsCharLower(char c);
// Formats into at most 1024 bytes (including the ending zero) and answers the length.
// Integer arguments are read as 32-bit values whatever their size letter.
VLPLATFORM_API int wsprintf(LPSTR out, LPCSTR format, ...);
VLPLATFORM_API int wvsprintf(LPSTR out, LPCSTR format, va_list args);

}  // extern "C"
