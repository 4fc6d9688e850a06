// The ordinals of VLOS.DLL's export table. Class members are exported as thunks that take
// the object first ("VLFile::Open" (VLFile*, path, mode, share) ...).
#pragma once

namespace vlos {

constexpr const char* kModuleName = "VLOS.DLL";

enum Ordinal : unsigned short {
  kOrdMessageBoxObjectCtor = 2,
  kOrdMessageBoxObjectShow = 8,
  kOrdVLFileCtor = 42,
  kOrdVLFileDtor = 43,
  kOrdVLFileClose = 44,
  kOrdVLFileIsOpen = 45,
  kOrdVLFileOpen = 50,
  kOrdVLFileRead = 65,
  kOrdTodaysDate = 100,
  kOrdSubtractFromDate = 101,
  kOrdCompareDates = 102,
  kOrdAddToDate = 104,
  kOrdDecodeDate = 105,
  kOrdDaysInMonth = 106,
  kOrdFormatDate = 108,
  kOrdFormatTime = 109,
  kOrdListAppend = 127,
  kOrdListInit = 129,
  kOrdListReset = 130,
  kOrdListNext = 131,
  kOrdListRemove = 135,
};

}  // namespace vlos
