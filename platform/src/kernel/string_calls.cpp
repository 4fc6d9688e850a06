// The string calls over Windows-1252 text.
#include <cstdint>
#include <cstring>

#include "kernel/ansi_chars.h"
#include "winbase.h"

using namespace platform::kernel;

namespace {

unsigned char U(char c) { return static_cast<unsigned char>(c); }

}  // namespace

extern "C" {

LPSTR lstrcpy(LPSTR dest, LPCSTR src) {
  if (!dest || !src) return nullptr;
  std::memmove(dest, src, std::strlen(src) + 1);
  return dest;
}

LPSTR lstrcpyn(LPSTR dest, LPCSTR src, int size) {
  if (!dest || !src) return nullptr;
  if (size <= 0) return dest;
  size_t n = 0;
  while (n + 1 < static_cast<size_t>(size) && src[n]) ++n;
  std::memmove(dest, src, n);
  dest[n] = 0;
  return dest;
}

LPSTR lstrcat(LPSTR dest, LPCSTR src) {
  if (!dest || !src) return nullptr;
  std::memmove(dest + std::strlen(dest), src, std::strlen(src) + 1);
  return dest;
}

int lstrlen(LPCSTR s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

// Windows orders words as a dictionary does rather than by code: letters compare without
// case first, and only strings equal but for case are ordered by the first difference,
// lower case before upper case ("a" < "A" < "b").
int lstrcmp(LPCSTR a, LPCSTR b) {
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  int primary = AnsiCompareNoCase(a, b);
  if (primary != 0) return primary;
  for (size_t i = 0; a[i]; ++i) {
    if (a[i] != b[i]) return AnsiIsLower(U(a[i])) ? -1 : 1;
  }
  return 0;
}

int lstrcmpi(LPCSTR a, LPCSTR b) {
  if (!a || !b) return a == b ? 0 : (a ? 1 : -1);
  return AnsiCompareNoCase(a, b);
}

// A pointer whose high word is 0 carries one character in its low byte; the answer then
// carries the converted character the same way.
LPSTR AnsiUpper(LPSTR s) {
  if (IS_INTRESOURCE(s)) {
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(
        AnsiToUpperChar(static_cast<unsigned char>(reinterpret_cast<uintptr_t>(s) & 0xFF))));
  }
  for (char* p = s; *p; ++p) *p = static_cast<char>(AnsiToUpperChar(U(*p)));
  return s;
}

LPSTR AnsiLower(LPSTR s) {
  if (IS_INTRESOURCE(s)) {
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(
        AnsiToLowerChar(static_cast<unsigned char>(reinterpret_cast<uintptr_t>(s) & 0xFF))));
  }
  for (char* p = s; *p; ++p) *p = static_cast<char>(AnsiToLowerChar(U(*p)));
  return s;
}

// A length of 0 converts nothing (the 16-bit call took it as 64 KB; nothing here relies on
// that and it would run past the caller's buffer).
UINT AnsiUpperBuff(LPSTR s, UINT length) {
  if (!s) return 0;
  for (UINT i = 0; i < length; ++i) s[i] = static_cast<char>(AnsiToUpperChar(U(s[i])));
  return length;
}

UINT AnsiLowerBuff(LPSTR s, UINT length) {
  if (!s) return 0;
  for (UINT i = 0; i < length; ++i) s[i] = static_cast<char>(AnsiToLowerChar(U(s[i])));
  return length;
}

LPSTR AnsiNext(LPCSTR s) {
  if (!s) return nullptr;
  return const_cast<LPSTR>(*s ? s + 1 : s);
}

LPSTR AnsiPrev(LPCSTR start, LPCSTR s) {
  if (!start || !s) return const_cast<LPSTR>(s);
  return const_cast<LPSTR>(s > start ? s - 1 : start);
}

BOOL IsCharAlpha(char c) { return AnsiIsAlpha(U(c)); }
BOOL IsCharAlphaNumeric(char c) { return AnsiIsAlpha(U(c)) || (c >= '0' && c <= '9'); }
BOOL IsCharUpper(char c) { return AnsiIsUpper(U(c)); }
BOOL IsCharLower(char c) { return AnsiIsLower(U(c)); }

}  // extern "C"
