// Late-bound calls on the mail client's objects.
#include "common/outlook_calls.h"

#include <vector>

namespace vlcomp {

namespace {

// Common path of the three public calls. The arguments are not cleared here, so strings and
// objects inside them remain the responsibility of whoever built them.
HRESULT Invoke(IDispatch* object, DISPID id, WORD flags, std::vector<VARIANT> args,
               VARIANT* result) {
  if (!object) return E_POINTER;
  std::vector<VARIANT> given(args.rbegin(), args.rend());  // passed last first
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{given.data(), nullptr, static_cast<UINT>(given.size()), 0};
  // Automation expects the value of a property put to be named DISPID_PROPERTYPUT; gets and method
  // calls pass no named arguments.
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put;
    params.cNamedArgs = 1;
  }
  EXCEPINFO exception{};
  UINT argError = 0;
  // Clearing reads the old type tag, so the caller must hand in an initialised VARIANT.
  if (result) VariantClear(result);
  HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, flags, &params, result,
                              &exception, &argError);
  // The caller of Invoke owns these strings. Those never filled in are still null from the zeroed
  // structure, which SysFreeString accepts.
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  // The mail client's own failure, when it gave one, says more than DISP_E_EXCEPTION.
  if (hr == DISP_E_EXCEPTION && FAILED(exception.scode)) return exception.scode;
  return hr;
}

}  // namespace

HRESULT OutlookGet(IDispatch* object, DISPID id, VARIANT* result) {
  return Invoke(object, id, DISPATCH_PROPERTYGET, {}, result);
}

HRESULT OutlookPut(IDispatch* object, DISPID id, const VARIANT& value) {
  return Invoke(object, id, DISPATCH_PROPERTYPUT, {value}, nullptr);
}

HRESULT OutlookCall(IDispatch* object, DISPID id, std::initializer_list<VARIANT> args,
                    VARIANT* result) {
  return Invoke(object, id, DISPATCH_METHOD, std::vector<VARIANT>(args), result);
}

// Emptying the variant moves its reference to the caller, so a later VariantClear on it cannot
// release the object a second time.
IDispatch* TakeDispatch(VARIANT* result) {
  if (result->vt != VT_DISPATCH) {
    VariantClear(result);
    return nullptr;
  }
  IDispatch* d = result->pdispVal;
  result->vt = VT_EMPTY;
  result->pdispVal = nullptr;
  return d;
}

}  // namespace vlcomp
