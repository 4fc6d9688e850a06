// MultiByteToWideChar and WideCharToMultiByte over Windows-1252, code page 437 and UTF-8,
// and the UTF-8 / UTF-16 helpers of the automation layer.
#include <string>

#include "core/code_pages.h"
#include "stringapiset.h"
#include "vlplatform/dispatch.h"

namespace {

using platform::com::Utf16;
using platform::com::Utf8;

// An 8-bit code page's byte for a UTF-16 character, -1 when it has none.
int ByteOf(UINT codePage, char16_t c) {
  // The pages share ASCII, so only the upper half is searched. codePage must have gone through
  // Normal: a plain 437 would be searched in the 1252 table. U+00E9 is 0xE9 in 1252 and 0x82 in
  // 437.
  if (c < 0x80) return c;
  for (int b = 0x80; b < 0x100; b++) {
    uint16_t u = codePage == CP_OEMCP ? platform::UnicodeOf437(static_cast<unsigned char>(b))
                                      : platform::UnicodeOf1252(static_cast<unsigned char>(b));
    if (u == c) return b;
  }
  return -1;
}

bool Known(UINT codePage) {
  return codePage == CP_ACP || codePage == CP_OEMCP || codePage == CP_UTF8 || codePage == 1252 ||
         codePage == 437;
}

UINT Normal(UINT codePage) {
  if (codePage == 1252) return CP_ACP;
  if (codePage == 437) return CP_OEMCP;
  return codePage;
}

}  // namespace

namespace platform::com {

std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = s[i];
    // Stays the replacement character, with a length of one, for a stray continuation byte or an
    // invalid lead byte.
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
    }
    if (len > 1) {
      // A sequence cut off by the end of the text is refused before its missing bytes are read.
      bool ok = i + len <= n;
      // The mask keeps the payload bits of the lead byte. For E2 82 AC, v starts at 2, then
      // becomes 0x82 and finally 0x20AC.
      char32_t v = c & (0x7F >> len);
      for (size_t k = 1; ok && k < len; k++) {
        if ((s[i + k] & 0xC0) != 0x80) ok = false;
        v = (v << 6) | (s[i + k] & 0x3F);
      }
      static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      // kMin refuses overlong forms: C0 80 decodes to 0, below 0x80, and becomes two replacement
      // characters. Surrogate code points and values past U+10FFFF are refused as well.
      if (ok && v >= kMin[len] && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) {
        cp = v;
      } else {
        len = 1;  // a broken sequence: one replacement character per byte
      }
    }
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += len;
  }
  return out;
}

std::string Utf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Reverses the split made in Utf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      i++;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace platform::com

extern "C" {

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR wide, int wideSize) {
  if (!text || !Known(codePage) || wideSize < 0) return 0;
  // A negative length means terminated text, and the terminator is converted and counted: "ab"
  // gives 3. With an explicit length none is added.
  std::string in = length < 0 ? std::string(text, std::char_traits<char>::length(text) + 1)
                              : std::string(text, static_cast<size_t>(length));
  std::u16string out;
  if (Normal(codePage) == CP_UTF8) {
    out = Utf16(in);
  } else {
    for (unsigned char c : in) {
      uint16_t u =
          Normal(codePage) == CP_OEMCP ? platform::UnicodeOf437(c) : platform::UnicodeOf1252(c);
      // A byte for which the table gives 0 keeps its own value, so only a zero byte produces a
      // zero character.
      out += static_cast<char16_t>(c && !u ? c : u);
    }
  }
  // A size of 0 asks for the room needed; otherwise the text is written whole or not at all.
  if (wideSize == 0) return static_cast<int>(out.size());
  if (!wide || out.size() > static_cast<size_t>(wideSize)) return 0;
  std::copy(out.begin(), out.end(), wide);
  return static_cast<int>(out.size());
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR wide, int length, LPSTR text, int size,
                        LPCSTR defaultChar, LPBOOL usedDefault) {
  if (!wide || !Known(codePage) || size < 0) return 0;
  std::u16string in = length < 0
                          ? std::u16string(wide, std::char_traits<char16_t>::length(wide) + 1)
                          : std::u16string(wide, static_cast<size_t>(length));
  std::string out;
  // Stays FALSE throughout the UTF-8 branch, even when a lone surrogate is replaced there.
  if (usedDefault) *usedDefault = FALSE;
  if (Normal(codePage) == CP_UTF8) {
    out = Utf8(in);
  } else {
    for (char16_t c : in) {
      // Each UTF-16 unit is looked up alone, so a surrogate pair becomes two default characters.
      // Only the first byte of defaultChar is used.
      int b = ByteOf(Normal(codePage), c);
      if (b < 0) {
        b = static_cast<unsigned char>(defaultChar ? *defaultChar : '?');
        if (usedDefault) *usedDefault = TRUE;
      }
      out += static_cast<char>(b);
    }
  }
  if (size == 0) return static_cast<int>(out.size());
  if (!text || out.size() > static_cast<size_t>(size)) return 0;
  std::copy(out.begin(), out.end(), text);
  return static_cast<int>(out.size());
}

}  // extern "C"
