// Values as the dual interfaces hand them out and take them in.
#pragma once

#include <string>

#include "oleauto.h"

namespace vlcomp {

// A new automation string for the caller: S_OK, or E_OUTOFMEMORY (and null) when it cannot
// be made.
HRESULT OutText(const std::u16string& text, BSTR* out);

// A value of the snapshot, of VARIANT type `type`, out through a dual get: text as a new
// string, a BOOL as 1 or 0, an object with a reference for the caller.
HRESULT OutValue(const VARIANT& value, VARTYPE type, void* out);
// A dual put's argument as a VARIANT of `type` (a BOOL: any non-zero value is true). Text is
// borrowed, not copied: the result must not be cleared.
VARIANT InValue(VARTYPE type, const void* in);

}  // namespace vlcomp
