// wsprintf and wvsprintf: the Windows formatting routine. %c %d %i %u %x %X %s with the
// l (and h) size letters, flags '-', '#' and '0', a width and a precision; no floating
// point. Output stops at 1024 bytes including the ending zero.
#include <cstdint>
#include <cstring>

#include "winbase.h"

namespace {

constexpr size_t kLimit = 1024;

class Out {
 public:
  explicit Out(char* buffer) : buffer_(buffer) {}
  void Put(char c) {
    if (length_ + 1 < kLimit) buffer_[length_++] = c;
  }
  void Repeat(char c, int n) {
    for (int i = 0; i < n; ++i) Put(c);
  }
  void Text(const char* s, size_t n) {
    for (size_t i = 0; i < n; ++i) Put(s[i]);
  }
  int Finish() {
    buffer_[length_] = 0;
    return static_cast<int>(length_);
  }

 private:
  char* buffer_;
  size_t length_ = 0;
};

struct Spec {
  bool left = false;
  bool alternate = false;
  bool zero = false;
  int width = 0;
  int precision = -1;
};

int ReadNumber(const char*& p) {
  int n = 0;
  while (*p >= '0' && *p <= '9') {
    if (n < 10000) n = n * 10 + (*p - '0');  // widths beyond the output bound mean nothing
    ++p;
  }
  return n;
}

// Pads a field's body to the width: blanks on the left (or right with '-'), or zeros
// between the sign or prefix and the digits with '0'.
void Field(Out& out, const Spec& field, const char* prefix, const char* body, size_t bodyLength,
           bool numeric) {
  size_t prefixLength = std::strlen(prefix);
  int pad = field.width - static_cast<int>(prefixLength + bodyLength);
  if (pad < 0) pad = 0;
  bool zeros = numeric && field.zero && !field.left && field.precision < 0;
  if (!field.left && !zeros) out.Repeat(' ', pad);
  out.Text(prefix, prefixLength);
  if (zeros) out.Repeat('0', pad);
  out.Text(body, bodyLength);
  if (field.left) out.Repeat(' ', pad);
}

void Integer(Out& out, const Spec& field, char type, int32_t value) {
  const char* digits = type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
  uint32_t base = (type == 'x' || type == 'X') ? 16 : 10;
  bool negative = (type == 'd' || type == 'i') && value < 0;
  uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char raw[16];
  size_t n = 0;
  do {
    raw[n++] = digits[magnitude % base];
    magnitude /= base;
  } while (magnitude);
  // A precision is the least number of digits, as in C; precision 0 prints 0 as nothing.
  if (field.precision == 0 && value == 0) n = 0;
  char body[48];
  size_t length = 0;
  for (int i = static_cast<int>(n); i < field.precision && length < 32; ++i) body[length++] = '0';
  while (n) body[length++] = raw[--n];
  const char* prefix = "";
  if (negative) prefix = "-";
  // As in C, '#' gives 0x or 0X before a nonzero hexadecimal value.
  else if (field.alternate && base == 16 && value != 0)
    prefix = type == 'X' ? "0X" : "0x";
  Field(out, field, prefix, body, length, true);
}

}  // namespace

extern "C" {

int wvsprintf(LPSTR buffer, LPCSTR format, va_list args) {
  if (!buffer) return 0;
  Out out(buffer);
  if (!format) return out.Finish();
  va_list ap;
  va_copy(ap, args);
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      out.Put(*p);
      continue;
    }
    const char* start = p++;
    Spec field;
    for (;; ++p) {
      if (*p == '-')
        field.left = true;
      else if (*p == '#')
        field.alternate = true;
      else if (*p == '0')
        field.zero = true;
      else
        break;
    }
    field.width = ReadNumber(p);
    if (*p == '.') {
      ++p;
      field.precision = ReadNumber(p);
    }
    while (*p == 'l' || *p == 'L' || *p == 'h') ++p;  // every integer is 32 bits here
    switch (*p) {
      case 'c': {
        char c = static_cast<char>(va_arg(ap, int));
        Field(out, field, "", &c, 1, false);
        break;
      }
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X':
        Integer(out, field, *p, static_cast<int32_t>(va_arg(ap, int)));
        break;
      case 's': {
        const char* s = va_arg(ap, const char*);
        if (!s) s = "(null)";
        size_t n = 0;
        while (s[n] && (field.precision < 0 || n < static_cast<size_t>(field.precision))) ++n;
        Field(out, field, "", s, n, false);
        break;
      }
      case '%':
        out.Put('%');
        break;
      case 0:
        // A format ending inside a conversion: what was there is copied as text.
        out.Text(start, static_cast<size_t>(p - start));
        --p;
        break;
      default:
        // An unknown conversion letter is copied as it stands.
        out.Put(*p);
        break;
    }
  }
  va_end(ap);
  return out.Finish();
}

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  int n = wvsprintf(buffer, format, args);
  va_end(args);
  return n;
}

}  // extern "C"
