// Calls on the mail client's objects: late-bound, by dispatch id only.
#pragma once

#include <initializer_list>

#include "oleauto.h"

namespace vlcomp {

// A property get; `result` is cleared first.
HRESULT OutlookGet(IDispatch* object, DISPID id, VARIANT* result);
// A property put of `value`.
HRESULT OutlookPut(IDispatch* object, DISPID id, const VARIANT& value);
// A method call with the arguments in declared order.
HRESULT OutlookCall(IDispatch* object, DISPID id, std::initializer_list<VARIANT> args,
                    VARIANT* result);

// The dispatch reference a call answered, taken out of `result` (null when it holds none).
IDispatch* TakeDispatch(VARIANT* result);

}  // namespace vlcomp
