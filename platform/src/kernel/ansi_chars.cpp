#include "kernel/ansi_chars.h"

#include <array>

namespace platform::kernel {

namespace {

enum : unsigned char { kUpper = 1, kLower = 2, kAlpha = 4 };

struct Tables {
  std::array<unsigned char, 256> upper{};
  std::array<unsigned char, 256> lower{};
  std::array<unsigned char, 256> kind{};
};

void Pair(Tables& t, unsigned up, unsigned low) {
  t.upper[low] = static_cast<unsigned char>(up);
  t.lower[up] = static_cast<unsigned char>(low);
  t.kind[up] = kUpper | kAlpha;
  t.kind[low] = kLower | kAlpha;
}

Tables Build() {
  Tables t;
  for (unsigned c = 0; c < 256; ++c) {
    t.upper[c] = t.lower[c] = static_cast<unsigned char>(c);
  }
  for (unsigned c = 'A'; c <= 'Z'; ++c) Pair(t, c, c + 32);
  // Latin-1 letters: 0xC0-0xDE pair with 0xE0-0xFE, except the multiplication and
  // division signs.
  for (unsigned c = 0xC0; c <= 0xDE; ++c) {
    if (c != 0xD7) Pair(t, c, c + 32);
  }
  Pair(t, 0x8A, 0x9A);  // S caron
  Pair(t, 0x8C, 0x9C);  // OE
  Pair(t, 0x8E, 0x9E);  // Z caron
  Pair(t, 0x9F, 0xFF);  // Y diaeresis
  // Lower-case letters without an upper-case form, and the ordinal indicators (letters of
  // neither case).
  t.kind[0xDF] = kLower | kAlpha;  // sharp s
  t.kind[0x83] = kLower | kAlpha;  // f hook
  t.kind[0xAA] = kAlpha;
  t.kind[0xBA] = kAlpha;
  return t;
}

const Tables& T() {
  static const Tables t = Build();
  return t;
}

}  // namespace

unsigned char AnsiToUpperChar(unsigned char c) { return T().upper[c]; }
unsigned char AnsiToLowerChar(unsigned char c) { return T().lower[c]; }
bool AnsiIsAlpha(unsigned char c) { return T().kind[c] & kAlpha; }
bool AnsiIsUpper(unsigned char c) { return T().kind[c] & kUpper; }
bool AnsiIsLower(unsigned char c) { return T().kind[c] & kLower; }

int AnsiCompareNoCase(std::string_view a, std::string_view b) {
  const Tables& t = T();
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int ca = t.lower[static_cast<unsigned char>(a[i])];
    int cb = t.lower[static_cast<unsigned char>(b[i])];
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int AnsiCompareNoCase(const char* a, const char* b) {
  // Only NUL folds to 0: a text that ends first compares lower, as a shorter one does.
  const Tables& t = T();
  for (size_t i = 0;; ++i) {
    const int ca = t.lower[static_cast<unsigned char>(a[i])];
    const int cb = t.lower[static_cast<unsigned char>(b[i])];
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

std::string AnsiUpperString(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(AnsiToUpperChar(static_cast<unsigned char>(c)));
  return out;
}

std::string AnsiFoldString(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(AnsiToLowerChar(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace platform::kernel
