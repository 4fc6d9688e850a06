// Values through the dual interfaces.
#include "items/proxy_values.h"

#include "vlplatform/dispatch.h"

namespace vlcomp {

// Converts between the snapshot's VARIANTs and the raw pointers of the dual interfaces. A get
// passes a stored value through OutValue, which sends text on to OutText; a put has its argument
// wrapped by InValue. What goes out belongs to the caller, while what comes in stays the caller's.
HRESULT OutText(const std::u16string& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = platform::com::AllocBstr(text);
  return *out ? S_OK : E_OUTOFMEMORY;
}

// A number, date, BOOL or object stored under another type than the one asked for comes out as
// zero or null with S_OK, not as an error.
HRESULT OutValue(const VARIANT& value, VARTYPE type, void* out) {
  if (!out) return E_POINTER;
  switch (type) {
    case VT_BSTR:
      return OutText(platform::com::BstrText(value.vt == VT_BSTR ? value.bstrVal : nullptr),
                     static_cast<BSTR*>(out));
    case VT_DATE:
      *static_cast<DATE*>(out) = value.vt == VT_DATE ? value.date : 0.0;
      return S_OK;
    case VT_I4:
      *static_cast<LONG*>(out) = value.vt == VT_I4 ? value.lVal : 0;
      return S_OK;
    case VT_BOOL:
      *static_cast<BOOL*>(out) = value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE ? 1 : 0;
      return S_OK;
    default: {
      IDispatch* d = value.vt == VT_DISPATCH ? value.pdispVal : nullptr;
      if (d) d->AddRef();
      *static_cast<IDispatch**>(out) = d;
      return S_OK;
    }
  }
}

VARIANT InValue(VARTYPE type, const void* in) {
  VARIANT v;
  VariantInit(&v);
  v.vt = type;
  switch (type) {
    case VT_BSTR:
      v.bstrVal = *static_cast<const BSTR*>(in);
      break;
    case VT_DATE:
      v.date = *static_cast<const DATE*>(in);
      break;
    case VT_I4:
      v.lVal = *static_cast<const LONG*>(in);
      break;
    case VT_BOOL:
      v.boolVal = *static_cast<const BOOL*>(in) ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    default:
      // Other types, such as VT_DISPATCH, go in as VT_EMPTY and `in` is not read.
      v.vt = VT_EMPTY;
      break;
  }
  return v;
}

}  // namespace vlcomp
