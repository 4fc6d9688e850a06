// Late-bound dispatch through a member table: id and name look-up, argument checks and
// conversion, property puts and their rules, exceptions.
#include <string>

#include "vlplatform/dispatch.h"

namespace platform::com {

namespace {

constexpr char16_t kCannotSet[] = u"The property cannot be set.";

char16_t Fold(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// Stops at the shorter name, so the test at the end refuses "Cap" for "Caption". Only ASCII
// letters are folded; other characters must match exactly.
bool SameName(const char* name, const OLECHAR* given) {
  for (; *name && *given; name++, given++) {
    if (Fold(static_cast<unsigned char>(*name)) != Fold(*given)) return false;
  }
  return *name == 0 && *given == 0;
}

// Converts the arguments (given last first) into declared order; on a failure *argError
// is the failing argument's place in rgvarg.
HRESULT ConvertArgs(const std::vector<VARTYPE>& types, DISPPARAMS* params, VARIANT* out,
                    UINT* argError) {
  UINT n = static_cast<UINT>(types.size());
  for (UINT i = 0; i < n; i++) {
    // DISPPARAMS holds the arguments in reverse: with three of them, i = 0 reads rgvarg[2] and i =
    // 2 reads rgvarg[0]. The caller must have checked that cArgs equals the number of types and
    // must have initialised out.
    UINT at = n - 1 - i;
    const VARIANT& given = params->rgvarg[at];
    HRESULT hr;
    if (types[i] == VT_VARIANT) {
      // A reference to a variant is unwrapped one level, so the routine gets the value itself;
      // other by-reference arguments are copied as they are and still point at the caller's data.
      bool nested = given.vt == (VT_VARIANT | VT_BYREF) && given.pvarVal;
      hr = VariantCopy(&out[i], nested ? given.pvarVal : &given);
    } else {
      hr = VariantChangeType(&out[i], &given, 0, types[i]);
    }
    if (FAILED(hr)) {
      if (argError) *argError = at;
      // Overflow is reported as a mismatch too. Elements converted before this one stay filled,
      // for the caller to clear.
      return hr == E_OUTOFMEMORY ? hr : DISP_E_TYPEMISMATCH;
    }
  }
  return S_OK;
}

void ClearAll(VARIANT* v, size_t n) {
  for (size_t i = 0; i < n; i++) VariantClear(&v[i]);
}

// A routine's own failure, as the caller sees it.
HRESULT Failure(HRESULT hr, EXCEPINFO* exception) { return RaiseException(exception, hr, nullptr); }

}  // namespace

DispEntry Property(const char* name, VARTYPE type, DispRoutine get, PutRule rule, DispRoutine put,
                   DISPID dispid) {
  DispEntry e;
  e.name = name;
  e.dispid = dispid;
  e.type = type;
  e.get = get;
  e.put = put;
  e.putRule = rule;
  return e;
}

DispEntry Method(const char* name, VARTYPE result, std::initializer_list<VARTYPE> params,
                 DispRoutine call, DISPID dispid) {
  DispEntry e;
  e.name = name;
  e.dispid = dispid;
  e.method = true;
  e.type = result;
  e.params = params;
  // A method's routine sits in get, so Invoke runs methods and property reads through one path.
  e.get = call;
  return e;
}

// Returns DISP_E_EXCEPTION whatever scode is; the real code travels in exception and is lost to a
// caller that passed none. The description is a fresh BSTR that the receiver frees.
HRESULT RaiseException(EXCEPINFO* exception, SCODE scode, const char16_t* description) {
  if (exception) {
    *exception = EXCEPINFO{};
    exception->scode = scode;
    if (description) exception->bstrDescription = SysAllocString(description);
  }
  return DISP_E_EXCEPTION;
}

DispatchTable::DispatchTable(std::vector<DispEntry> entries, const DispatchTable* base)
    : entries_(std::move(entries)), base_(base) {
  for (size_t i = 0; i < entries_.size(); i++) {
    // Numbering starts at 1 because 0 is DISPID_VALUE. The number follows the entry's place, so
    // inserting an entry shifts the later ones.
    if (entries_[i].dispid == DISPID_UNKNOWN) entries_[i].dispid = static_cast<DISPID>(i + 1);
  }
}

// Walks from this table to its bases, so a match here wins over one further down. Id 3 in the
// direct base is known as 0x00010003; negative ids, zero and ids above 0xFFFF keep their value at
// any level.
const DispEntry* DispatchTable::Find(DISPID member) const {
  const DispatchTable* table = this;
  for (int level = 0; table; level++, table = table->base_) {
    for (const DispEntry& e : table->entries_) {
      DISPID id = e.dispid;
      // Ids counted by place carry the table's level in their high word.
      if (level > 0 && id > 0 && id < 0x10000) id = static_cast<DISPID>(MAKELONG(id, level));
      if (id == member) return &e;
    }
  }
  return nullptr;
}

HRESULT DispatchTable::GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, DISPID* ids) const {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (!names || !ids || count == 0) return E_INVALIDARG;
  for (UINT i = 0; i < count; i++) ids[i] = DISPID_UNKNOWN;
  const DispatchTable* table = this;
  for (int level = 0; table; level++, table = table->base_) {
    for (const DispEntry& e : table->entries_) {
      if (!names[0] || !SameName(e.name, names[0])) continue;
      DISPID id = e.dispid;
      // Must build the id exactly as Find does, or the name would resolve to an id that Invoke
      // cannot look up.
      if (level > 0 && id > 0 && id < 0x10000) id = static_cast<DISPID>(MAKELONG(id, level));
      ids[0] = id;
      // Further names would be argument names, which the table does not keep; ids[0] is filled all
      // the same.
      return count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
    }
  }
  return DISP_E_UNKNOWNNAME;
}

HRESULT DispatchTable::Invoke(void* self, DISPID member, REFIID riid, WORD flags,
                              DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                              UINT* argError) const {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (!params) return E_INVALIDARG;
  if (params->cArgs && !params->rgvarg) return E_INVALIDARG;
  if (params->cNamedArgs > params->cArgs || (params->cNamedArgs && !params->rgdispidNamedArgs)) {
    return E_INVALIDARG;
  }
  const DispEntry* e = Find(member);
  if (!e) return DISP_E_MEMBERNOTFOUND;

  bool putting = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  if (putting) {
    if (e->method) return DISP_E_MEMBERNOTFOUND;
    if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
      return DISP_E_PARAMNOTFOUND;
    }
    switch (e->putRule) {
      case PutRule::Ignored:
        // Reports success without converting the value, so even one of the wrong type is accepted.
        return S_OK;
      case PutRule::Write:
        break;
      default:
        return RaiseException(exception, CTL_E_SETNOTSUPPORTED, kCannotSet);
    }
    VARIANT value;
    VariantInit(&value);
    std::vector<VARTYPE> type{e->type};
    HRESULT hr = ConvertArgs(type, params, &value, argError);
    // Nothing to clear: a failed conversion leaves value empty.
    if (FAILED(hr)) return hr;
    hr = e->put ? e->put(self, *e, &value, nullptr) : E_NOTIMPL;
    VariantClear(&value);
    return FAILED(hr) ? Failure(hr, exception) : S_OK;
  }

  if (!(flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET))) return DISP_E_MEMBERNOTFOUND;
  if (params->cNamedArgs) return DISP_E_NONAMEDARGS;
  if (!e->get) return DISP_E_MEMBERNOTFOUND;
  const std::vector<VARTYPE> none;
  const std::vector<VARTYPE>& types = e->method ? e->params : none;
  if (params->cArgs != types.size()) return DISP_E_BADPARAMCOUNT;
  std::vector<VARIANT> args(types.size());
  for (VARIANT& a : args) VariantInit(&a);
  HRESULT hr = ConvertArgs(types, params, args.data(), argError);
  if (FAILED(hr)) {
    // Arguments before the failing one may already own strings or references; the rest are still
    // empty, and clearing them does nothing.
    ClearAll(args.data(), args.size());
    return hr;
  }
  VARIANT out;
  VariantInit(&out);
  hr = e->get(self, *e, args.data(), &out);
  ClearAll(args.data(), args.size());
  if (FAILED(hr)) {
    VariantClear(&out);
    return Failure(hr, exception);
  }
  if (result) {
    // Ownership of out moves to the caller by plain assignment, so out must not be cleared on this
    // path. result must hold a valid variant on entry, because its old contents are released
    // first.
    VariantClear(result);
    *result = out;
  } else {
    VariantClear(&out);
  }
  return S_OK;
}

}  // namespace platform::com
