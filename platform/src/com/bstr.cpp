// Automation strings: the byte length in the four bytes before the text, the text, a zero
// character. Blocks come from the heap through one allocation per string.
#include <cstdlib>
#include <cstring>

#include "oleauto.h"
#include "vlplatform/dispatch.h"
#include "vlplatform/faults.h"

namespace {

constexpr size_t kHead = sizeof(uint32_t);

BSTR Make(const void* bytes, size_t byteLength) {
  if (byteLength > 0x7FFFFFF0u) return nullptr;
  if (platform::faults::ShouldFail(platform::faults::Fault::SysAllocString)) return nullptr;
  auto* block = static_cast<char*>(std::malloc(kHead + byteLength + sizeof(OLECHAR) + 1));
  if (!block) return nullptr;
  uint32_t n = static_cast<uint32_t>(byteLength);
  std::memcpy(block, &n, kHead);
  char* text = block + kHead;
  if (bytes) std::memcpy(text, bytes, byteLength);
  // Two zero bytes end the text even when its byte length is odd.
  text[byteLength] = 0;
  text[byteLength + 1] = 0;
  if (byteLength % 2) text[byteLength + 2] = 0;
  return reinterpret_cast<BSTR>(text);
}

}  // namespace

namespace platform::com {

BSTR AllocBstr(const std::u16string& text) {
  return Make(text.data(), text.size() * sizeof(OLECHAR));
}

std::u16string BstrText(BSTR text) {
  return text ? std::u16string(text, SysStringLen(text)) : std::u16string();
}

}  // namespace platform::com

extern "C" {

BSTR SysAllocString(const OLECHAR* text) {
  if (!text) return nullptr;
  return Make(text, std::char_traits<char16_t>::length(text) * sizeof(OLECHAR));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  return Make(text, static_cast<size_t>(length) * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(LPCSTR text, UINT length) { return Make(text, length); }

INT SysReAllocString(BSTR* target, const OLECHAR* text) {
  if (!target) return FALSE;
  BSTR fresh = SysAllocString(text);
  if (!fresh && text) return FALSE;
  SysFreeString(*target);
  *target = fresh;
  return TRUE;
}

void SysFreeString(BSTR text) {
  if (text) std::free(reinterpret_cast<char*>(text) - kHead);
}

UINT SysStringByteLen(BSTR text) {
  if (!text) return 0;
  uint32_t n;
  std::memcpy(&n, reinterpret_cast<char*>(text) - kHead, kHead);
  return n;
}

UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

}  // extern "C"
