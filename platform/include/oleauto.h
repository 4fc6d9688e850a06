// OLE Automation calls: automation strings, variants and their conversions, dates.
//
// A BSTR points at UTF-16 text that follows its byte length (a 32-bit count) and ends with
// a zero character; it may hold zeros of its own. A null BSTR is the empty string.
#pragma once

#include "oaidl.h"
#include "vlplatform/export.h"

typedef struct _SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
} SYSTEMTIME, *LPSYSTEMTIME;

// VariantChangeType flags
#define VARIANT_NOVALUEPROP 0x01
#define VARIANT_ALPHABOOL 0x02

extern "C" {

VLPLATFORM_API BSTR SysAllocString(const OLECHAR* text);
VLPLATFORM_API BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
// `length` bytes of `text` (uninitialised when null), plus an ending zero character.
VLPLATFORM_API BSTR SysAllocStringByteLen(LPCSTR text, UINT length);
VLPLATFORM_API INT SysReAllocString(BSTR* target, const OLECHAR* text);
VLPLATFORM_API void SysFreeString(BSTR text);
VLPLATFORM_API UINT SysStringLen(BSTR text);
VLPLATFORM_API UINT SysStringByteLen(BSTR text);

VLPLATFORM_API void VariantInit(VARIANTARG* v);
// Frees what the variant holds (its string, its interface reference) and empties it.
VLPLATFORM_API HRESULT VariantClear(VARIANTARG* v);
VLPLATFORM_API HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* src);
// Converts among VT_EMPTY, VT_I2, VT_I4, VT_R4, VT_R8, VT_DATE, VT_BSTR, VT_BOOL, VT_UI1,
// VT_DISPATCH and VT_UNKNOWN (a source VT_BYREF is followed first). DISP_E_TYPEMISMATCH for a
// conversion that makes no sense, DISP_E_OVERFLOW for a number that does not fit.
// `dest` may be `src`.
VLPLATFORM_API HRESULT VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags,
                                            VARTYPE type);

// DATE: days since 30 December 1899 (the fraction the time of day; before that date the
// fraction counts forward from the negative day). Answer FALSE outside years 100 to 9999.
VLPLATFORM_API INT SystemTimeToVariantTime(LPSYSTEMTIME time, DATE* date);
VLPLATFORM_API INT VariantTimeToSystemTime(DATE date, LPSYSTEMTIME time);

}  // extern "C"
