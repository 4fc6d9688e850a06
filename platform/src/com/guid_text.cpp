// Identifiers as registry text, and task memory.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "objbase.h"

namespace {

std::string Format(REFGUID g) {
  // The text has 38 characters, 39 with the terminator.
  char buffer[40];
  std::snprintf(buffer, sizeof(buffer), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1],
                g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return buffer;
}

int Hex(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

bool Parse(LPCOLESTR text, GUID& g) {
  if (!text) return false;
  std::u16string s = text;
  // Braces at 0 and 37 and dashes at 9, 14, 19 and 24 leave groups of 8, 4, 4, 4 and 12 digits.
  // The length check also keeps the fixed offsets below inside the string.
  if (s.size() != 38 || s[0] != u'{' || s[37] != u'}' || s[9] != u'-' || s[14] != u'-' ||
      s[19] != u'-' || s[24] != u'-') {
    return false;
  }
  auto read = [&](size_t at, size_t digits, uint64_t& v) {
    v = 0;
    for (size_t i = 0; i < digits; i++) {
      int h = Hex(s[at + i]);
      if (h < 0) return false;
      v = v * 16 + static_cast<uint64_t>(h);
    }
    return true;
  };
  uint64_t v;
  if (!read(1, 8, v)) return false;
  g.Data1 = static_cast<uint32_t>(v);
  if (!read(10, 4, v)) return false;
  g.Data2 = static_cast<uint16_t>(v);
  if (!read(15, 4, v)) return false;
  g.Data3 = static_cast<uint16_t>(v);
  // Places of the two-digit bytes; the step from 22 to 25 jumps over the dash at 24.
  static const size_t kAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; i++) {
    if (!read(kAt[i], 2, v)) return false;
    g.Data4[i] = static_cast<uint8_t>(v);
  }
  return true;
}

}  // namespace

extern "C" {

// size counts characters with the terminator, as does the result: 39 on success, or 0 with nothing
// written when text is null or too short.
int StringFromGUID2(REFGUID guid, LPOLESTR text, int size) {
  std::string s = Format(guid);
  if (!text || size < static_cast<int>(s.size()) + 1) return 0;
  for (size_t i = 0; i < s.size(); i++) text[i] = static_cast<char16_t>(s[i]);
  text[s.size()] = 0;
  return static_cast<int>(s.size()) + 1;
}

// The caller owns the text and releases it with CoTaskMemFree.
HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text) {
  if (!text) return E_INVALIDARG;
  *text = static_cast<LPOLESTR>(CoTaskMemAlloc(39 * sizeof(OLECHAR)));
  if (!*text) return E_OUTOFMEMORY;
  StringFromGUID2(clsid, *text, 39);
  return S_OK;
}

HRESULT StringFromIID(REFIID iid, LPOLESTR* text) { return StringFromCLSID(iid, text); }

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid) {
  if (!clsid) return E_INVALIDARG;
  // Parse may fail with some fields already filled, so it works on a local and a failure hands out
  // GUID_NULL instead.
  GUID g{};
  if (!Parse(text, g)) {
    *clsid = GUID_NULL;
    return CO_E_CLASSSTRING;
  }
  *clsid = g;
  return S_OK;
}

HRESULT IIDFromString(LPCOLESTR text, LPIID iid) {
  HRESULT hr = CLSIDFromString(text, iid);
  // Malformed or null text is E_INVALIDARG for an interface id, where a class id gives
  // CO_E_CLASSSTRING.
  return hr == CO_E_CLASSSTRING ? E_INVALIDARG : hr;
}

// malloc(0) may return null, which callers would take for lack of memory; asking for one byte
// avoids that.
LPVOID CoTaskMemAlloc(SIZE_T bytes) { return std::malloc(bytes ? bytes : 1); }
LPVOID CoTaskMemRealloc(LPVOID block, SIZE_T bytes) {
  return std::realloc(block, bytes ? bytes : 1);
}
void CoTaskMemFree(LPVOID block) { std::free(block); }

}  // extern "C"
