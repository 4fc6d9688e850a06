// AnsiToOem and OemToAnsi between Windows-1252 and code page 437. Characters that one page
// lacks take the nearest look-alike (the letter without its accent, a plain quote or
// dash, '+' '-' '|' for box drawing) or '?' when there is none, as the system's own
// tables did. Control characters and ASCII pass unchanged.
#include <array>
#include <cstdint>

#include "core/code_pages.h"
#include "winbase.h"

namespace {

uint16_t Unicode1252(unsigned c) { return platform::UnicodeOf1252(static_cast<unsigned char>(c)); }

// The nearest plain character for one that the other page lacks.
char LookAlike(uint16_t u) {
  struct Pair {
    uint16_t from;
    char to;
  };
  static constexpr Pair kPairs[] = {
      // Latin-1 letters whose accented form is missing from code page 437
      {0xC0, 'A'},
      {0xC1, 'A'},
      {0xC2, 'A'},
      {0xC3, 'A'},
      {0xC8, 'E'},
      {0xCA, 'E'},
      {0xCB, 'E'},
      {0xCC, 'I'},
      {0xCD, 'I'},
      {0xCE, 'I'},
      {0xCF, 'I'},
      {0xD0, 'D'},
      {0xD2, 'O'},
      {0xD3, 'O'},
      {0xD4, 'O'},
      {0xD5, 'O'},
      {0xD8, 'O'},
      {0xD9, 'U'},
      {0xDA, 'U'},
      {0xDB, 'U'},
      {0xDD, 'Y'},
      {0xDE, 'T'},
      {0xE3, 'a'},
      {0xF0, 'd'},
      {0xF5, 'o'},
      {0xF8, 'o'},
      {0xFD, 'y'},
      {0xFE, 't'},
      {0x160, 'S'},
      {0x161, 's'},
      {0x17D, 'Z'},
      {0x17E, 'z'},
      {0x178, 'Y'},
      {0x152, 'O'},
      {0x153, 'o'},
      // Latin-1 and Windows-1252 signs
      {0xA4, 'o'},
      {0xA6, '|'},
      {0xA8, '"'},
      {0xA9, 'c'},
      {0xAD, '-'},
      {0xAE, 'r'},
      {0xAF, '-'},
      {0xB3, '3'},
      {0xB4, '\''},
      {0xB8, ','},
      {0xB9, '1'},
      {0xBE, '_'},
      {0xD7, 'x'},
      {0x201A, ','},
      {0x201E, '"'},
      {0x2026, '.'},
      {0x2020, '+'},
      {0x2021, '+'},
      {0x02C6, '^'},
      {0x2030, '%'},
      {0x2039, '<'},
      {0x203A, '>'},
      {0x2018, '\''},
      {0x2019, '\''},
      {0x201C, '"'},
      {0x201D, '"'},
      {0x2022, '\xF9'},
      {0x2013, '-'},
      {0x2014, '-'},
      {0x02DC, '~'},
      {0x2122, 'T'},
      {0x20AC, 'E'},
      // code page 437 signs and Greek letters
      {0x20A7, 'P'},
      {0x2310, '\xAC'},
      {0x2591, '#'},
      {0x2592, '#'},
      {0x2593, '#'},
      {0x2588, '#'},
      {0x2584, '#'},
      {0x258C, '#'},
      {0x2590, '#'},
      {0x2580, '#'},
      {0x25A0, '#'},
      {0x03B1, 'a'},
      {0x0393, 'G'},
      {0x03C0, 'p'},
      {0x03A3, 'S'},
      {0x03C3, 's'},
      {0x03C4, 't'},
      {0x03A6, 'F'},
      {0x0398, 'T'},
      {0x03A9, 'O'},
      {0x03B4, 'd'},
      {0x221E, '8'},
      {0x03C6, 'f'},
      {0x03B5, 'e'},
      {0x2229, 'n'},
      {0x2261, '='},
      {0x2265, '>'},
      {0x2264, '<'},
      {0x2320, '|'},
      {0x2321, '|'},
      {0x2248, '='},
      {0x2219, '\xB7'},
      {0x221A, 'v'},
      {0x207F, 'n'},
  };
  for (const Pair& p : kPairs) {
    if (p.from == u) return p.to;
  }
  // Box drawing: straight lines and corners.
  if (u == 0x2500 || u == 0x2550) return '-';
  if (u == 0x2502 || u == 0x2551) return '|';
  if (u >= 0x2500 && u <= 0x257F) return '+';
  return '?';
}

struct Tables {
  std::array<unsigned char, 256> toOem{};
  std::array<unsigned char, 256> toAnsi{};
};

Tables Build() {
  Tables t;
  for (unsigned c = 0; c < 0x80; ++c) t.toOem[c] = t.toAnsi[c] = static_cast<unsigned char>(c);
  for (unsigned a = 0x80; a < 0x100; ++a) {
    uint16_t u = Unicode1252(a);
    int found = -1;
    for (unsigned o = 0; o < 128 && found < 0; ++o) {
      if (u && platform::UnicodeOf437(static_cast<unsigned char>(o + 0x80)) == u)
        found = static_cast<int>(o + 0x80);
    }
    // Code page 437 keeps the section and paragraph signs among its control-code glyphs.
    if (u == 0xA7) found = 0x15;
    if (u == 0xB6) found = 0x14;
    t.toOem[a] = static_cast<unsigned char>(found >= 0 ? found : LookAlike(u));
  }
  for (unsigned o = 0x80; o < 0x100; ++o) {
    uint16_t u = platform::UnicodeOf437(static_cast<unsigned char>(o));
    int found = -1;
    for (unsigned a = 0x80; a < 0x100 && found < 0; ++a) {
      if (Unicode1252(a) == u) found = static_cast<int>(a);
    }
    t.toAnsi[o] = static_cast<unsigned char>(found >= 0 ? found : LookAlike(u));
  }
  return t;
}

const Tables& T() {
  static const Tables t = Build();
  return t;
}

void Convert(const std::array<unsigned char, 256>& table, const char* from, char* to,
             size_t length) {
  for (size_t i = 0; i < length; ++i) {
    to[i] = static_cast<char>(table[static_cast<unsigned char>(from[i])]);
  }
}

size_t Length(const char* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

}  // namespace

extern "C" {

// The source and the target may be the same buffer.
void AnsiToOem(LPCSTR ansi, LPSTR oem) {
  if (!ansi || !oem) return;
  size_t n = Length(ansi);
  Convert(T().toOem, ansi, oem, n);
  oem[n] = 0;
}

void OemToAnsi(LPCSTR oem, LPSTR ansi) {
  if (!oem || !ansi) return;
  size_t n = Length(oem);
  Convert(T().toAnsi, oem, ansi, n);
  ansi[n] = 0;
}

// A length of 0 converts nothing (the 16-bit call read it as 64 KB).
void AnsiToOemBuff(LPCSTR ansi, LPSTR oem, UINT length) {
  if (ansi && oem) Convert(T().toOem, ansi, oem, length);
}

void OemToAnsiBuff(LPCSTR oem, LPSTR ansi, UINT length) {
  if (oem && ansi) Convert(T().toAnsi, oem, ansi, length);
}

}  // extern "C"
