// E-mail address and phone number objects.
#include "items/value_objects.h"

#include "items/proxy_values.h"

namespace vlcomp {

using platform::com::DispEntry;

// Serves a contact's addresses and numbers from strings held in the objects themselves, so no call
// here goes to the mail client. The address has an empty late-bound table; the number is reached
// both ways, and its late-bound put runs through put_Number, so both paths share number_.
HRESULT CVLKEMailAddress::get_Address(BSTR* value) {
  if (!value) return E_POINTER;
  *value = platform::com::AllocBstr(address_);
  return *value ? 1 : E_OUTOFMEMORY;
}

const platform::com::DispatchTable& CVLKEMailAddress::Table() const {
  static const platform::com::DispatchTable table({});
  return table;
}

HRESULT CVLKPhoneNumber::get_Number(BSTR* value) { return OutText(number_, value); }

HRESULT CVLKPhoneNumber::put_Number(BSTR value) {
  number_ = platform::com::BstrText(value);
  return S_OK;
}

const platform::com::DispatchTable& CVLKPhoneNumber::Table() const {
  static const platform::com::DispatchTable table({
      platform::com::Property(
          "Number", VT_BSTR,
          [](void* self, const DispEntry&, VARIANT*, VARIANT* result) -> HRESULT {
            // The type is set first: if OutText fails, the result is VT_BSTR with a null string,
            // which is still a valid VARIANT.
            result->vt = VT_BSTR;
            return OutText(static_cast<CVLKPhoneNumber*>(self)->number_, &result->bstrVal);
          },
          platform::com::PutRule::Write,
          [](void* self, const DispEntry&, VARIANT* value, VARIANT*) -> HRESULT {
            return static_cast<CVLKPhoneNumber*>(self)->put_Number(value->bstrVal);
          }),
  });
  return table;
}

}  // namespace vlcomp
