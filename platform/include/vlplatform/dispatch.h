// Late-bound dispatch tables and the base of an automation object, in place of a class
// library's dispatch maps.
//
// A DispatchTable lists an object's members: name, DISPID, property or method, value type,
// parameter types, and the routines that get, put or call. Invoke checks the call against
// the entry (argument count, named arguments, the put's DISPID_PROPERTYPUT), converts each
// argument to its declared type and hands the routine the converted values in declared
// order. A routine's failure reaches the caller as DISP_E_EXCEPTION with the failure in
// EXCEPINFO's scode.
//
// DISPIDs: an entry given DISPID_UNKNOWN takes its place in its table, counted from 1. A
// table may sit above a base table (a derived class's own members above its base's): the
// base's members then answer MAKELONG(place, 1), its base's MAKELONG(place, 2), and so on,
// and an id's high word says which table it looks in.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "oleauto.h"
#include "synchapi.h"
#include "vlplatform/export.h"

namespace platform::com {

struct DispEntry;

// A member routine: `entry` is the member called, `args` holds the converted arguments in
// declared order (a put: the value), `result` an empty VARIANT to fill (null for a put).
using DispRoutine = HRESULT (*)(void* self, const DispEntry& entry, VARIANT* args,
                                VARIANT* result);

enum class PutRule {
  None,      // a method, or a property without a put
  Write,     // the put routine runs
  Ignored,   // accepted, does nothing
  ReadOnly,  // fails with the exception "The property cannot be set."
};

struct DispEntry {
  const char* name = "";
  DISPID dispid = DISPID_UNKNOWN;
  bool method = false;
  VARTYPE type = VT_EMPTY;      // property type, method result (VT_EMPTY: none)
  std::vector<VARTYPE> params;  // method parameters; VT_VARIANT takes any value
  DispRoutine get = nullptr;    // property get, or the method's call
  DispRoutine put = nullptr;
  PutRule putRule = PutRule::None;
};

// A property with a get routine and a put rule (Write takes `put`).
VLPLATFORM_API DispEntry Property(const char* name, VARTYPE type, DispRoutine get,
                                     PutRule rule = PutRule::ReadOnly, DispRoutine put = nullptr,
                                     DISPID dispid = DISPID_UNKNOWN);
VLPLATFORM_API DispEntry Method(const char* name, VARTYPE result,
                                   std::initializer_list<VARTYPE> params, DispRoutine call,
                                   DISPID dispid = DISPID_UNKNOWN);

class VLPLATFORM_API DispatchTable {
 public:
  explicit DispatchTable(std::vector<DispEntry> entries, const DispatchTable* base = nullptr);

  // Names match without regard to case; only the member name is looked up (a further name
  // is a parameter name, answered DISPID_UNKNOWN with DISP_E_UNKNOWNNAME).
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, DISPID* ids) const;
  HRESULT Invoke(void* self, DISPID member, REFIID riid, WORD flags, DISPPARAMS* params,
                 VARIANT* result, EXCEPINFO* exception, UINT* argError) const;

  // The entry an id names, null when none.
  const DispEntry* Find(DISPID member) const;

 private:
  std::vector<DispEntry> entries_;
  const DispatchTable* base_;
};

// Fills EXCEPINFO (when given) for a failure `scode` with the description, and answers
// DISP_E_EXCEPTION.
VLPLATFORM_API HRESULT RaiseException(EXCEPINFO* exception, SCODE scode,
                                         const char16_t* description);

// The base of an automation object answering interface `Dual` (IDispatch itself, or a dual
// interface derived from it): the reference count (1 for its creator, atomic), IUnknown
// and IDispatch. QueryInterface answers IUnknown, IDispatch and whatever Answers accepts
// with the one `Dual` pointer; IDispatch's members go to the object's table. An object
// keeps no type information: GetTypeInfoCount answers 0 and GetTypeInfo DISP_E_BADINDEX.
template <class Dual>
class AutomationObject : public Dual {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (riid == IID_IUnknown || riid == IID_IDispatch || Answers(riid)) {
      *object = static_cast<Dual*>(this);
      this->AddRef();
      return S_OK;
    }
    return AnswerOther(riid, object);
  }
  ULONG AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG Release() override {
    LONG n = InterlockedDecrement(&refs_);
    if (n == 0) {
      LastReleased();
      delete this;
    }
    return static_cast<ULONG>(n);
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return Table().GetIDsOfNames(riid, names, count, ids);
  }
  HRESULT Invoke(DISPID member, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argError) override {
    return Table().Invoke(TableSelf(), member, riid, flags, params, result, exception, argError);
  }

 protected:
  AutomationObject() = default;
  virtual ~AutomationObject() = default;
  AutomationObject(const AutomationObject&) = delete;
  AutomationObject& operator=(const AutomationObject&) = delete;

  // The interface ids beyond IUnknown and IDispatch that answer `Dual`.
  virtual bool Answers(REFIID riid) const = 0;
  // Any other interface (E_NOINTERFACE unless overridden; *object is null on entry).
  virtual HRESULT AnswerOther(REFIID, void**) { return E_NOINTERFACE; }
  virtual const DispatchTable& Table() const = 0;
  // The pointer the table's routines are given.
  virtual void* TableSelf() = 0;
  // Runs once when the last reference goes, before the object is destroyed.
  virtual void LastReleased() {}

 private:
  LONG refs_ = 1;
};

// Automation strings and text.
VLPLATFORM_API BSTR AllocBstr(const std::u16string& text);
VLPLATFORM_API std::u16string BstrText(BSTR text);
VLPLATFORM_API std::u16string Utf16(const std::string& utf8);
VLPLATFORM_API std::string Utf8(const std::u16string& text);

}  // namespace platform::com
