// Variants: initialising, clearing, copying and converting between the types automation
// members pass.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "com/variant_time.h"
#include "oleauto.h"
#include "vlplatform/dispatch.h"

namespace {

using platform::com::AllocBstr;
using platform::com::BstrText;
using platform::com::Utf16;
using platform::com::Utf8;

bool IsNumber(VARTYPE vt) {
  switch (vt) {
    // An empty variant counts as a number and reads as 0 in NumberOf. VT_NULL and VT_ERROR do not
    // count, so Convert refuses to turn them into numbers or text.
    case VT_EMPTY:
    case VT_I2:
    case VT_I4:
    case VT_UI1:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
    case VT_BOOL:
    case VT_I1:
    case VT_UI2:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
      return true;
    default:
      return false;
  }
}

double NumberOf(const VARIANT& v) {
  switch (v.vt) {
    case VT_I2:
      return v.iVal;
    case VT_I4:
      return v.lVal;
    case VT_UI1:
      return v.bVal;
    case VT_R4:
      return v.fltVal;
    case VT_R8:
      return v.dblVal;
    case VT_DATE:
      return v.date;
    case VT_BOOL:
      // True is -1 in automation, so converting it to VT_I4 gives -1 and converting it to VT_UI1
      // overflows.
      return v.boolVal ? -1 : 0;
    case VT_I1:
      return v.cVal;
    case VT_UI2:
      return v.uiVal;
    case VT_UI4:
      return v.ulVal;
    case VT_INT:
      return v.intVal;
    case VT_UINT:
      return v.uintVal;
    default:
      return 0;
  }
}

// A plain copy of what a by-reference variant points at (no reference added).
bool Deref(const VARIANT& src, VARIANT& out) {
  out = VARIANT{};
  if (!(src.vt & VT_BYREF)) {
    // out borrows the string or interface of src: it must not be cleared and must not outlive src.
    out = src;
    return true;
  }
  if (!src.byref) return false;
  VARTYPE base = src.vt & ~VT_BYREF;
  out.vt = base;
  switch (base) {
    case VT_I2:
      out.iVal = *src.piVal;
      break;
    case VT_I4:
      out.lVal = *src.plVal;
      break;
    case VT_UI1:
      out.bVal = *src.pbVal;
      break;
    case VT_R4:
      out.fltVal = *src.pfltVal;
      break;
    case VT_R8:
      out.dblVal = *src.pdblVal;
      break;
    case VT_DATE:
      out.date = *src.pdate;
      break;
    case VT_BOOL:
      out.boolVal = *src.pboolVal;
      break;
    case VT_ERROR:
      out.scode = *src.pscode;
      break;
    case VT_BSTR:
      out.bstrVal = *src.pbstrVal;
      break;
    case VT_DISPATCH:
      out.pdispVal = *src.ppdispVal;
      break;
    case VT_UNKNOWN:
      out.punkVal = *src.ppunkVal;
      break;
    case VT_VARIANT:
      // The variant pointed at may itself be a reference; the recursion follows the chain down to
      // a plain value.
      return Deref(*src.pvarVal, out);
    default:
      return false;
  }
  return true;
}

std::string TextOfNumber(const VARIANT& v) {
  char buffer[64];
  if (v.vt == VT_BOOL) return v.boolVal ? "True" : "False";
  if (v.vt == VT_DATE) {
    SYSTEMTIME t;
    if (!VariantTimeToSystemTime(v.date, &t)) return "";
    std::snprintf(buffer, sizeof(buffer), "%04u-%02u-%02u %02u:%02u:%02u", t.wYear, t.wMonth,
                  t.wDay, t.wHour, t.wMinute, t.wSecond);
    return buffer;
  }
  if (v.vt == VT_R4 || v.vt == VT_R8) {
    // The digits the type holds: a float widened to double shows noise past its seventh.
    std::snprintf(buffer, sizeof(buffer), v.vt == VT_R4 ? "%.7g" : "%.15g", NumberOf(v));
    return buffer;
  }
  // The integer types that remain have at most 32 bits, which a double holds exactly.
  std::snprintf(buffer, sizeof(buffer), "%.0f", NumberOf(v));
  return buffer;
}

// Reads "YYYY-MM-DD", optionally followed by " HH:MM" or "THH:MM[:SS]".
bool ParseDate(const std::string& s, double& date) {
  unsigned y, mo, d, h = 0, mi = 0, sec = 0;
  char sep = 0;
  int used = 0;
  if (std::sscanf(s.c_str(), "%4u-%2u-%2u%n", &y, &mo, &d, &used) != 3) return false;
  if (static_cast<size_t>(used) < s.size()) {
    int more = 0;
    // %n stores the length read so far: for " 14:30" more is 6, and when seconds follow, the
    // second %n raises it to 9. A trailing colon without seconds leaves it at 6, and the length
    // check below refuses the text.
    int got = std::sscanf(s.c_str() + used, "%c%2u:%2u%n:%2u%n", &sep, &h, &mi, &more, &sec, &more);
    if (got < 3 || (sep != 'T' && sep != ' ')) return false;
    if (static_cast<size_t>(used + more) != s.size()) return false;
  }
  // Field ranges are left to SystemTimeToVariantTime, which refuses a month 13 or an hour 24.
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(mo);
  t.wDay = static_cast<WORD>(d);
  t.wHour = static_cast<WORD>(h);
  t.wMinute = static_cast<WORD>(mi);
  t.wSecond = static_cast<WORD>(sec);
  return SystemTimeToVariantTime(&t, &date) != 0;
}

HRESULT NumberFromText(BSTR text, VARTYPE type, double& out) {
  std::string s = Utf8(BstrText(text));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t start = s.find_first_not_of(' ');
  s = start == std::string::npos ? "" : s.substr(start);
  // Words are accepted for VT_BOOL alone; other text falls through to the number below, so "2"
  // becomes true.
  if (type == VT_BOOL) {
    if (s == "True" || s == "true" || s == "#TRUE#") return out = -1, S_OK;
    if (s == "False" || s == "false" || s == "#FALSE#") return out = 0, S_OK;
  }
  // Text that is no calendar date may still be a day count, such as "2.5".
  if (type == VT_DATE && ParseDate(s, out)) return S_OK;
  if (s.empty()) return DISP_E_TYPEMISMATCH;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use. The whole text must be consumed, so "12abc"
  // is a mismatch and not 12.
  if (end != s.c_str() + s.size()) return DISP_E_TYPEMISMATCH;
  // A number too large for any type overflows; one too small to tell from zero is zero.
  if (errno == ERANGE && std::isinf(out)) return DISP_E_OVERFLOW;
  if (!std::isfinite(out)) return DISP_E_TYPEMISMATCH;  // "inf", "nan"
  if (errno == ERANGE) out = 0;
  return S_OK;
}

// A number in the target type; DISP_E_OVERFLOW when it does not fit.
HRESULT StoreNumber(double n, VARTYPE type, VARIANT& out) {
  auto whole = [&](double lo, double hi, auto store) -> HRESULT {
    // Halves go to the even number in the default rounding mode: 2.5 gives 2 and 3.5 gives 4. The
    // range is checked after rounding, so 32767.4 fits VT_I2 and 32767.5 overflows.
    double r = std::nearbyint(n);
    // Written as a negation so that NaN fails too.
    if (!(r >= lo && r <= hi)) return DISP_E_OVERFLOW;
    store(r);
    return S_OK;
  };
  out.vt = type;
  switch (type) {
    case VT_I2:
      return whole(-32768, 32767, [&](double r) { out.iVal = static_cast<SHORT>(r); });
    case VT_I4:
    case VT_INT:
      // VT_INT and VT_I4 share storage in the variant's union, as do VT_UINT and VT_UI4, so one
      // store serves both.
      return whole(-2147483648.0, 2147483647.0, [&](double r) { out.lVal = static_cast<LONG>(r); });
    case VT_UI1:
      return whole(0, 255, [&](double r) { out.bVal = static_cast<BYTE>(r); });
    case VT_UI2:
      return whole(0, 65535, [&](double r) { out.uiVal = static_cast<USHORT>(r); });
    case VT_UI4:
    case VT_UINT:
      return whole(0, 4294967295.0, [&](double r) { out.ulVal = static_cast<ULONG>(r); });
    case VT_I1:
      return whole(-128, 127, [&](double r) { out.cVal = static_cast<CHAR>(r); });
    case VT_R4:
      if (std::fabs(n) > 3.402823466e38) return DISP_E_OVERFLOW;
      out.fltVal = static_cast<FLOAT>(n);
      return S_OK;
    case VT_R8:
      out.dblVal = n;
      return S_OK;
    case VT_DATE:
      if (!platform::com::DateInRange(n)) return DISP_E_OVERFLOW;
      out.date = n;
      return S_OK;
    case VT_BOOL:
      out.boolVal = n != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return S_OK;
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

// The value property of an object, for converting it to a plain type.
HRESULT ValueOf(IDispatch* object, VARIANT& out) {
  if (!object) return DISP_E_TYPEMISMATCH;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VariantInit(&out);
  HRESULT hr = object->Invoke(DISPID_VALUE, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &out, nullptr,
                              nullptr);
  return FAILED(hr) ? DISP_E_TYPEMISMATCH : S_OK;
}

// in must already be free of VT_BYREF, as Deref leaves it. On success out owns what it holds,
// independently of in; on failure it is left empty, so the caller has nothing to clear.
HRESULT Convert(const VARIANT& in, USHORT flags, VARTYPE type, VARIANT& out) {
  out = VARIANT{};
  if (type == in.vt) return VariantCopy(&out, &in);
  if (type == VT_EMPTY) return S_OK;
  if (in.vt == VT_DISPATCH && type != VT_UNKNOWN) {
    if (flags & VARIANT_NOVALUEPROP) return DISP_E_TYPEMISMATCH;
    VARIANT value;
    HRESULT hr = ValueOf(in.pdispVal, value);
    if (FAILED(hr)) return hr;
    // An object whose value is again an object is refused, which limits the recursion below to one
    // step.
    if (value.vt == VT_DISPATCH) {
      VariantClear(&value);
      return DISP_E_TYPEMISMATCH;
    }
    hr = Convert(value, flags, type, out);
    VariantClear(&value);
    return hr;
  }
  if (type == VT_DISPATCH || type == VT_UNKNOWN) {
    if (in.vt != VT_DISPATCH && in.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
    out.vt = type;
    // A null interface converts to a null one of the other kind.
    if (!in.punkVal) return S_OK;
    void* p = nullptr;
    if (FAILED(
            in.punkVal->QueryInterface(type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &p))) {
      out.vt = VT_EMPTY;
      return DISP_E_TYPEMISMATCH;
    }
    // The reference that QueryInterface added now belongs to out.
    out.punkVal = static_cast<IUnknown*>(p);
    return S_OK;
  }
  if (type == VT_BSTR) {
    if (!IsNumber(in.vt)) return DISP_E_TYPEMISMATCH;
    out.vt = VT_BSTR;
    out.bstrVal = AllocBstr(in.vt == VT_EMPTY ? u"" : Utf16(TextOfNumber(in)));
    if (!out.bstrVal) {
      out.vt = VT_EMPTY;
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }
  double n = 0;
  if (in.vt == VT_BSTR) {
    HRESULT hr = NumberFromText(in.bstrVal, type, n);
    if (FAILED(hr)) return hr;
  } else if (IsNumber(in.vt)) {
    n = NumberOf(in);
  } else {
    return DISP_E_TYPEMISMATCH;
  }
  HRESULT hr = StoreNumber(n, type, out);
  // StoreNumber sets vt before its range check, so a failure must wipe the half-made result.
  if (FAILED(hr)) out = VARIANT{};
  return hr;
}

}  // namespace

extern "C" {

void VariantInit(VARIANTARG* v) {
  if (v) *v = VARIANT{};
}

HRESULT VariantClear(VARIANTARG* v) {
  if (!v) return E_INVALIDARG;
  // A by-reference variant does not own its target, so only the variant itself is reset.
  if (!(v->vt & VT_BYREF)) {
    switch (v->vt) {
      case VT_BSTR:
        SysFreeString(v->bstrVal);
        break;
      case VT_DISPATCH:
      case VT_UNKNOWN:
        if (v->punkVal) v->punkVal->Release();
        break;
      default:
        break;
    }
  }
  *v = VARIANT{};
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* src) {
  if (!dest || !src) return E_INVALIDARG;
  if (dest == src) return S_OK;
  VARIANT copy = *src;
  if (!(src->vt & VT_BYREF)) {
    if (src->vt == VT_BSTR && src->bstrVal) {
      // Copies by byte length, so embedded zeros and an odd byte count survive.
      copy.bstrVal = SysAllocStringByteLen(reinterpret_cast<LPCSTR>(src->bstrVal),
                                           SysStringByteLen(src->bstrVal));
      if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if ((src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) && src->punkVal) {
      src->punkVal->AddRef();
    }
  }
  // The old contents go only after the copy is complete: a failed allocation leaves dest
  // unchanged, and an object held by both variants is kept alive by the reference just added.
  VariantClear(dest);
  *dest = copy;
  return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags, VARTYPE type) {
  if (!dest || !src) return E_INVALIDARG;
  VARIANT plain;
  if (!Deref(*src, plain)) return DISP_E_BADVARTYPE;
  VARIANT out;
  // plain only borrows from src, so it is not cleared. The result is built in out first, which
  // lets dest and src be the same variant and leaves dest unchanged on failure.
  HRESULT hr = Convert(plain, flags, type, out);
  if (FAILED(hr)) return hr;
  VariantClear(dest);
  *dest = out;
  return S_OK;
}

}  // extern "C"
