// Test support for automation clients: variants that clean up after themselves and late-bound
// calls by dispatch id, as a host calls an object.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "oleauto.h"
#include "vlplatform/dispatch.h"

namespace vltest {

// A VARIANT that clears itself.
struct Var {
  VARIANT v;
  Var() { VariantInit(&v); }
  Var(const Var& other) {
    // VariantCopy clears its destination first, so v must be a valid empty variant before the
    // copy.
    VariantInit(&v);
    VariantCopy(&v, &other.v);
  }
  Var& operator=(const Var& other) {
    // The overloaded & is not const, so on the const `other` this is the built-in address, and
    // self-assignment is recognised.
    if (this != &other) VariantCopy(&v, &other.v);
    return *this;
  }
  ~Var() { VariantClear(&v); }
  // Lets a Var be passed wherever a VARIANT* is wanted, as Get and Call do with their result.
  VARIANT* operator&() { return &v; }

  std::u16string text() const { return v.vt == VT_BSTR ? platform::com::BstrText(v.bstrVal) : u""; }
  // Like i4 and boolean, this reads the union without checking vt, so the caller must know which
  // type is held.
  double date() const { return v.date; }
  LONG i4() const { return v.lVal; }
  bool boolean() const { return v.boolVal != VARIANT_FALSE; }
  // The pointer is borrowed: no reference is added, so it must not be released and holds only
  // while this Var keeps the object.
  IDispatch* dispatch() const { return v.vt == VT_DISPATCH ? v.pdispVal : nullptr; }
};

inline Var I2(SHORT n) {
  Var x;
  x.v.vt = VT_I2;
  x.v.iVal = n;
  return x;
}
inline Var I4(LONG n) {
  Var x;
  x.v.vt = VT_I4;
  x.v.lVal = n;
  return x;
}
inline Var Date(DATE d) {
  Var x;
  x.v.vt = VT_DATE;
  x.v.date = d;
  return x;
}
inline Var Bool(bool b) {
  Var x;
  x.v.vt = VT_BOOL;
  x.v.boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
  return x;
}
inline Var Text(const std::u16string& s) {
  Var x;
  x.v.vt = VT_BSTR;
  // The Var owns the new string, and its destructor frees it.
  x.v.bstrVal = platform::com::AllocBstr(s);
  return x;
}
// Holds its own reference to the object.
inline Var Object(IDispatch* d) {
  Var x;
  x.v.vt = VT_DISPATCH;
  x.v.pdispVal = d;
  if (d) d->AddRef();
  return x;
}

// Calls member `id` with the arguments in declared order (they are passed last first).
inline HRESULT Invoke(IDispatch* object, DISPID id, WORD flags, std::vector<Var> args,
                      VARIANT* result = nullptr, EXCEPINFO* exception = nullptr) {
  std::vector<VARIANT> given;
  // These are shallow copies: args keeps ownership and outlives the call, so `given` must not be
  // cleared. Arguments (A, B) go out as B, A.
  for (auto it = args.rbegin(); it != args.rend(); ++it) given.push_back(it->v);
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{given.data(), nullptr, static_cast<UINT>(given.size()), 0};
  // A property put must name its new value with DISPID_PROPERTYPUT. Named arguments come first in
  // the array, and the reversal has put the last of args, the new value, there.
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put;
    params.cNamedArgs = 1;
  }
  EXCEPINFO scratch{};
  UINT argError = 0;
  HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result,
                              exception ? exception : &scratch, &argError);
  // With no EXCEPINFO from the caller, the strings the object filled in are freed here; otherwise
  // the caller owns them.
  if (!exception) {
    SysFreeString(scratch.bstrSource);
    SysFreeString(scratch.bstrDescription);
    SysFreeString(scratch.bstrHelpFile);
  }
  return hr;
}

// A failure shows only through `hr`; without it, a failed get can look the same as an empty value.
inline Var Get(IDispatch* object, DISPID id, HRESULT* hr = nullptr) {
  Var out;
  HRESULT r = Invoke(object, id, DISPATCH_PROPERTYGET, {}, &out);
  if (hr) *hr = r;
  return out;
}
inline Var Call(IDispatch* object, DISPID id, std::vector<Var> args, HRESULT* hr = nullptr) {
  Var out;
  HRESULT r = Invoke(object, id, DISPATCH_METHOD, std::move(args), &out);
  if (hr) *hr = r;
  return out;
}
inline HRESULT Put(IDispatch* object, DISPID id, Var value, EXCEPINFO* exception = nullptr) {
  return Invoke(object, id, DISPATCH_PROPERTYPUT, {std::move(value)}, nullptr, exception);
}

inline DISPID DispidOf(IDispatch* object, const char16_t* name) {
  // Stays the answer when the lookup does not set an id, as the HRESULT is dropped.
  DISPID id = DISPID_UNKNOWN;
  auto* names = const_cast<LPOLESTR>(name);
  object->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id);
  return id;
}

}  // namespace vltest
